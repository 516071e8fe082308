/*
 * Checks a VCL-style control tree run on a headless driver: how aligned and anchored children
 * share a parent's client area, when window handles are made, what freeing a parent removes,
 * z-order and tab order, and what painting and messages do. Fixture gives each test a borderless
 * form at (10, 10), 300 by 200, and frees it in TearDown. MakePanel is the usual way to add a
 * child, so most tests only place panels and read their bounds back. The test-local controls
 * further down paint or log in set ways, so each paint and message test can compare what it sees
 * against a plain expectation.
 */
#include "platform/vcl/TWinControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/THeadlessDriver.h"
#include "platform/vcl/TBitmap.h"
#include "platform/vcl/TCustomPanel.h"
#include "platform/vcl/TForm.h"

namespace {

// The panel's owner is the parent's form, or the parent itself when it has no form. The bounds are
// set before the parent and the alignment, so alignment starts from the given width and height.
// With no bevel, the panel's client area is its whole bounds, which the nested rectangles below
// rely on.
TPanel* MakePanel(TWinControl* parent, TAlign align, int w, int h, const std::string& name = "")
{
    TComponent* owner = parent->GetParentForm() != nullptr ? static_cast<TComponent*>(parent->GetParentForm()) : parent;
    auto* p = new TPanel(owner);
    if (!name.empty()) p->SetName(name);
    p->SetBounds(0, 0, w, h);
    p->SetBevelOuter(TBevelCut::bvNone);
    p->SetParent(parent);
    p->SetAlign(align);
    return p;
}

struct Fixture : ::testing::Test {
    THeadlessDriver Driver;
    TForm* Form = nullptr;
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetBorderStyle(bsNone);
        // With no border, the client area is exactly 300 by 200, and client (0, 0) lies at screen
        // (10, 10). The rectangles and the click coordinates below both depend on this.
        Form->SetBounds(10, 10, 300, 200);
    }
    void TearDown() override { Form->Free(); }
};

} // namespace

using TWinControlAlign = Fixture;

// Top takes rows 0..30 and bottom takes 180..200. Left gets the height between them, 30..180, and
// client gets the rest, 40..300 by 30..180, which is 260 by 150. Inside client, the 25-wide
// alRight panel sits at 235..260, and innerFill takes 0..235.
TEST_F(TWinControlAlign, NestedPanelsShareTheClientAreaInAlignOrder)
{
    TPanel* top = MakePanel(Form, alTop, 50, 30);
    TPanel* bottom = MakePanel(Form, alBottom, 50, 20);
    TPanel* left = MakePanel(Form, alLeft, 40, 10);
    TPanel* client = MakePanel(Form, alClient, 10, 10);
    TPanel* inner = MakePanel(client, alRight, 25, 10);
    TPanel* innerFill = MakePanel(client, alClient, 5, 5);
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 300, 30));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 180, 300, 200));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 30, 40, 180));
    EXPECT_EQ(client->BoundsRect(), Rect(40, 30, 300, 180));
    EXPECT_EQ(inner->BoundsRect(), Rect(235, 0, 260, 150));
    EXPECT_EQ(innerFill->BoundsRect(), Rect(0, 0, 235, 150));

    // At 400 by 300, client becomes 360 by 250, so the alRight child moves to 335..360.
    Form->SetBounds(10, 10, 400, 300);
    EXPECT_EQ(client->BoundsRect(), Rect(40, 30, 400, 280));
    EXPECT_EQ(inner->BoundsRect(), Rect(335, 0, 360, 250));
}

TEST_F(TWinControlAlign, SiblingsOfOneAlignmentKeepTheirStoredOrder)
{
    // A control placed far to the left of its siblings goes last among alLeft ones.
    TPanel* b = MakePanel(Form, alLeft, 20, 10);
    TPanel* a = MakePanel(Form, alNone, 30, 10);
    a->SetLeft(20000);
    a->SetAlign(alLeft);
    // Adding an alClient sibling afterwards must not reorder the two alLeft panels. So b stays at
    // 0, and a follows at b's width, 20.
    MakePanel(Form, alClient, 10, 10);
    EXPECT_EQ(b->Left(), 0);
    EXPECT_EQ(a->Left(), 20);
}

TEST_F(TWinControlAlign, HiddenControlsTakeNoSpaceAndBorderWidthInsets)
{
    TPanel* top = MakePanel(Form, alTop, 10, 30);
    TPanel* fill = MakePanel(Form, alClient, 10, 10);
    // A hidden alTop panel gives up its 30 rows, so fill starts at the top.
    top->SetVisible(false);
    EXPECT_EQ(fill->Top(), 0);
    // BorderWidth 5 insets every side, so fill spans 5..295 by 5..195.
    Form->SetBorderWidth(5);
    EXPECT_EQ(fill->BoundsRect(), Rect(5, 5, 295, 195));
}

TEST_F(TWinControlAlign, AnchorsFollowTheParentsSize)
{
    Form->HandleNeeded();
    auto* right = new TPanel(Form);
    right->SetParent(Form);
    right->SetBounds(250, 10, 40, 20);
    right->SetAnchors({akTop, akRight});
    auto* stretch = new TPanel(Form);
    stretch->SetParent(Form);
    stretch->SetBounds(10, 150, 280, 40);
    stretch->SetAnchors({akLeft, akRight, akBottom});
    // Each anchored side keeps its distance to the parent's edge. Right keeps 10 pixels on the
    // right, so it moves from 250 to 350. Stretch keeps 10 on the right and 10 at the bottom, so
    // it grows to 390 and, without akTop, moves down to 200 while keeping its 40 height.
    Form->SetBounds(10, 10, 400, 250);
    EXPECT_EQ(right->BoundsRect(), Rect(350, 10, 390, 30));
    EXPECT_EQ(stretch->BoundsRect(), Rect(10, 200, 390, 240));
}

TEST_F(TWinControlAlign, DisableAlignDefersTheLayout)
{
    TPanel* top = MakePanel(Form, alTop, 10, 30);
    Form->DisableAlign();
    TPanel* second = MakePanel(Form, alTop, 10, 30);
    // With alignment disabled, a manual Top of 100 stays put. EnableAlign then stacks it under the
    // first panel, at 30.
    second->SetTop(100);
    EXPECT_EQ(second->Top(), 100);
    Form->EnableAlign();
    EXPECT_EQ(top->Top(), 0);
    EXPECT_EQ(second->Top(), 30);
}

using TWinControlTree = Fixture;

TEST_F(TWinControlTree, WindowsAreMadeOnDemandWithTheirParents)
{
    TPanel* outer = MakePanel(Form, alNone, 100, 100);
    TPanel* inner = MakePanel(outer, alNone, 50, 50);
    EXPECT_FALSE(Form->HandleAllocated());
    // Asking for the innermost handle creates the whole chain of parent windows. FindControl maps
    // that HWND back to its control.
    HWND h = inner->Handle();
    EXPECT_TRUE(Form->HandleAllocated());
    EXPECT_EQ(GetParent(h), outer->Handle());
    EXPECT_EQ(TWinControl::FindControl(h), inner);
    // A child added under a parent that already has a window gets its own window at once.
    TPanel* later = MakePanel(outer, alNone, 10, 10);
    EXPECT_TRUE(later->HandleAllocated());
}

// Freed while shown, with the form's active control inside it: its windows and its children go, the
// form points at none of them, and the sibling left keeps its place.
TEST_F(TWinControlTree, ParentFreesItsChildrenAndOwnerForgetsThem)
{
    TPanel* outer = MakePanel(Form, alTop, 100, 100, "Outer");
    TPanel* inner = MakePanel(outer, alLeft, 50, 50, "Inner");
    TPanel* below = MakePanel(Form, alTop, 100, 20, "Below");
    Form->Show();
    Form->SetActiveControl(inner);
    // The handles are read before Free so that afterwards the test can show the windows were
    // destroyed.
    const HWND outerWindow = outer->Handle(), innerWindow = inner->Handle();
    EXPECT_NE(Form->FindComponent("Inner"), nullptr);
    outer->Free();
    EXPECT_EQ(Form->FindComponent("Inner"), nullptr);
    EXPECT_EQ(Form->ControlCount(), 1);
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_FALSE(IsWindow(outerWindow));
    EXPECT_FALSE(IsWindow(innerWindow));
    // Only below is left, so ControlCount is 1, and below, being alTop, moves up from 100 to 0.
    EXPECT_EQ(below->Top(), 0);
}

TEST_F(TWinControlTree, ControlsAreInZOrderAndBringToFrontMovesOneUp)
{
    TPanel* a = MakePanel(Form, alNone, 10, 10);
    TPanel* b = MakePanel(Form, alNone, 10, 10);
    // Controls indexes run from the bottom of the z-order. So BringToFront moves a to index 1, and
    // after SendToBack, b is the one found at (5, 5).
    EXPECT_EQ(Form->Controls(0), a);
    a->BringToFront();
    EXPECT_EQ(Form->Controls(1), a);
    a->SendToBack();
    EXPECT_EQ(Form->Controls(0), a);
    EXPECT_EQ(Form->ControlAtPos({5, 5}, false), b);
}

TEST_F(TWinControlTree, TabOrderDecidesTheNextControl)
{
    TPanel* a = MakePanel(Form, alNone, 10, 10);
    TPanel* b = MakePanel(Form, alNone, 10, 10);
    TPanel* c = MakePanel(Form, alNone, 10, 10);
    for (TPanel* p : {a, b, c}) p->SetTabStop(true);
    // Tab order becomes c, a, b. Stepping forward from c gives a, and stepping back from a gives
    // c. Once b is disabled, stepping forward from a skips b and wraps to c.
    c->SetTabOrder(0);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(Form->FindNextControl(c, true, true, false), a);
    EXPECT_EQ(Form->FindNextControl(a, false, true, false), c);
    b->SetEnabled(false);
    EXPECT_EQ(Form->FindNextControl(a, true, true, false), c);
}

TEST_F(TWinControlTree, GraphicChildGetsMouseMessagesInItsOwnCoordinates)
{
    struct TProbe : TGraphicControl {
        using TGraphicControl::TGraphicControl;
        TPoint Down{-1, -1};
        void MouseDown(TMouseButton, TShiftState, int X, int Y) override { Down = {X, Y}; }
    };
    auto* probe = new TProbe(Form);
    probe->SetParent(Form);
    probe->SetBounds(50, 40, 20, 20);
    Form->Show();
    Driver.ProcessMessages();
    // Screen (65, 57) is form client (55, 47). That is (5, 7) inside the probe, which sits at (50,
    // 40).
    Driver.Click({10 + 55, 10 + 47});
    EXPECT_EQ(probe->Down, (TPoint{5, 7}));
}

TEST_F(TWinControlTree, PaintToDrawsTheControlAndItsChildrenIntoAnyContext)
{
    Form->SetColor(clYellow);
    auto* child = new TPanel(Form);
    child->SetParent(Form);
    child->SetBevelOuter(TBevelCut::bvNone);
    child->SetColor(clNavy);
    child->SetBounds(20, 20, 30, 30);
    Form->HandleNeeded();
    TBitmap picture(300, 200);
    Form->PaintTo(picture.Canvas()->Handle(), 0, 0);
    EXPECT_EQ(picture.Canvas()->Pixels(5, 5), static_cast<TColor>(ColorToRGB(clYellow)));
    EXPECT_EQ(picture.Canvas()->Pixels(30, 30), clNavy);
    TBitmap shifted(300, 200);
    // The offset moves the child's picture only. Its corner lands at (100, 100), and (90, 90)
    // keeps the new bitmap's white.
    child->PaintTo(shifted.Canvas()->Handle(), 100, 100);
    EXPECT_EQ(shifted.Canvas()->Pixels(110, 110), clNavy);
    EXPECT_EQ(shifted.Canvas()->Pixels(90, 90), clWhite);
}

namespace {

// A control whose painting moves, clips and recolours the DC it is given.
struct TMessyPainter : TCustomControl {
    using TCustomControl::TCustomControl;
    // The painting changes the DC's origin, clip and text colour, and restores none of them. This
    // is what the WM_PRINTCLIENT test below checks the caller is protected from.
    void Paint() override
    {
        HDC dc = Canvas()->Handle();
        SetViewportOrgEx(dc, 50, 50, nullptr);
        IntersectClipRect(dc, 0, 0, 5, 5);
        SetTextColor(dc, 0x123456);
        Canvas()->TextOut(0, 0, "x");
    }
};

// A control that paints with tools of its own: a bold red font, a navy brush, a wide pen.
struct TToolChanger : TCustomControl {
    using TCustomControl::TCustomControl;
    void Paint() override
    {
        Canvas()->Font()->SetStyle(TFontStyles{fsBold});
        Canvas()->Font()->SetColor(clRed);
        Canvas()->Brush()->SetColor(clNavy);
        Canvas()->Pen()->SetWidth(3);
        Canvas()->FillRect(Rect(0, 0, Width(), Height()));
    }
};

// A control that notes the tools its canvas has when its paint starts, and paints with them.
struct TToolNoter : TCustomControl {
    using TCustomControl::TCustomControl;
    std::vector<std::string> Seen;
    void Paint() override
    {
        TCanvas* c = Canvas();
        // Each entry records the tools the canvas had before this paint changed anything.
        Seen.push_back(std::string(c->Font()->Style().Contains(fsBold) ? "bold" : "plain") + " font " + std::to_string(c->Font()->Color()) +
                       ", brush " + std::to_string(c->Brush()->Color()) + ", pen " + std::to_string(c->Pen()->Width()));
        c->FillRect(Rect(0, 0, Width(), Height()));
    }
};

// A parent that logs the changes of its list of children.
struct TListWatcher : TPanel {
    using TPanel::TPanel;
    std::vector<std::string> Log;
    void WndProc(TMessage& Message) override
    {
        // WParam carries the control, and a nonzero LParam marks an insertion. The message still
        // reaches TPanel's handler afterwards, so normal handling is kept.
        if (Message.Msg == CM_CONTROLLISTCHANGE || Message.Msg == CM_CONTROLCHANGE)
            Log.push_back(std::string(Message.Msg == CM_CONTROLLISTCHANGE ? "list" : "control") + (Message.LParam ? "+" : "-")
                          + reinterpret_cast<TControl*>(Message.WParam)->Name());
        TPanel::WndProc(Message);
    }
};

} // namespace

using TWinControlMessages = Fixture;

TEST_F(TWinControlMessages, PrintingIntoACallersDcLeavesItAsItWas)
{
    auto* painter = new TMessyPainter(Form);
    painter->SetParent(Form);
    painter->SetBounds(0, 0, 40, 40);
    Form->Show();
    TBitmap target;
    target.SetSize(60, 60);
    HDC dc = target.Canvas()->Handle();
    SetViewportOrgEx(dc, 3, 4, nullptr);
    SetTextColor(dc, 0x00FF00);
    TRect clipBefore;
    GetClipBox(dc, clipBefore);
    // The caller's DC travels in WParam. Its origin, text colour and clip must be restored after
    // the painter's changes.
    painter->Perform(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), 0);
    TPoint origin;
    GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin, (TPoint{3, 4}));
    EXPECT_EQ(GetTextColor(dc), 0x00FF00u);
    TRect clipAfter;
    GetClipBox(dc, clipAfter);
    EXPECT_EQ(clipAfter, clipBefore);
}

TEST_F(TWinControlMessages, AParentHearsOfChildrenComingAndGoing)
{
    auto* parent = new TListWatcher(Form);
    parent->SetParent(Form);
    auto* child = new TPanel(Form);
    child->SetName("Child");
    child->SetParent(parent);
    child->SetParent(nullptr);
    // On insertion the list change comes before the control change, and on removal the order is
    // reversed.
    EXPECT_EQ(parent->Log, (std::vector<std::string>{"list+Child", "control+Child", "control-Child", "list-Child"}));
    child->Free();
}

TEST_F(TWinControlMessages, EachPaintStartsWithTheToolsOfANewCanvas)
{
    // Painted in turn, again and again: what one control's paint did to its tools never reaches another's.
    for (int i = 0; i < 3; ++i) {
        // The three changers stack at 0, 50 and 100 and leave a bold red font, a navy brush and a
        // 3-wide pen on their canvases.
        auto* changer = new TToolChanger(Form);
        changer->SetParent(Form);
        changer->SetBounds(0, i * 50, 40, 40);
    }
    auto* noter = new TToolNoter(Form);
    noter->SetParent(Form);
    noter->SetBounds(100, 0, 40, 40);
    Form->Show();
    Driver.ProcessMessages();
    noter->Invalidate();
    Driver.ProcessMessages();
    const TCanvas fresh;
    const std::string expected = std::string("plain font ") + std::to_string(fresh.Font()->Color()) + ", brush " +
                                 std::to_string(fresh.Brush()->Color()) + ", pen " + std::to_string(fresh.Pen()->Width());
    // The noter paints at least twice: once when the form is shown and again after Invalidate.
    // Every one of those paints must start with the defaults of a new canvas.
    ASSERT_GE(noter->Seen.size(), 2u);
    for (const std::string& seen : noter->Seen) EXPECT_EQ(seen, expected);
    TBitmap picture;
    picture.SetSize(300, 200);
    Form->PaintTo(picture.Canvas()->Handle(), 0, 0);
    // (20, 20) lies inside the first changer. (120, 20) lies inside the noter, which fills with
    // the default brush.
    EXPECT_EQ(picture.Canvas()->Pixels(20, 20), clNavy);
    EXPECT_EQ(picture.Canvas()->Pixels(120, 20), fresh.Brush()->Color());
}
