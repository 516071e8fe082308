/*
 * Tests for the popup windows of a skinned menu: how their size follows the items and the skin
 * picture, where they open near screen edges and beside a parent, how long menus scroll with
 * markers, what they draw in the default and skinned looks, and which items they show after
 * separators and actions are resolved. Each test fills or changes the fixture's menu, opens it
 * with PopupAt (optionally with skin data from MenuSkin), then inspects the opened windows through
 * Window(n) and their pixels through At. Window(0) is the menu first opened and Window(1) the
 * submenu opened from it.
 */
#include "skin/form/TskSkinPopupWindow.h"

#include <gtest/gtest.h>

#include "SkinMenuTestSupport.h"
#include "platform/vcl/TAction.h"
#include "skin/data/TskDataSkinPopupWindow.h"
#include "skin/data/TskResourceStrData.h"

using namespace menutest;

namespace {

// ColorToRGB turns system colour constants into the real RGB value, so the expected pixel matches
// what was painted with that system colour.
TPixel Sys(TColor c) { return Px(ColorToRGB(c)); }

} // namespace

struct SkinPopupWindowTest : SkinMenuTest {
    // Owned by the fixture so the skin data handed to the menu lives as long as the test; a second
    // MenuSkin call replaces and frees the earlier skin.
    std::unique_ptr<TMenuSkin> Skin;
    // Returns a raw pointer into Skin; the flags choose a skin whose items morph and one whose
    // picture carries a mask.
    TskSkinData* MenuSkin(bool morphing = false, bool mask = false)
    {
        Skin = std::make_unique<TMenuSkin>(MenuTestSkin(morphing, mask));
        return Skin->Skin.get();
    }
    void AddPlainItems(int n)
    {
        // Clearing first leaves exactly n items, captioned "Item 0" to "Item n-1", with no
        // separator or submenu among them.
        PM->Items()->Clear();
        for (int i = 0; i < n; ++i) AddItem(PM->Items(), "Item " + std::to_string(i));
    }
};

// ---- size and layout ----

TEST_F(SkinPopupWindowTest, DefaultLook_HeightIsTheItemsPlusTheFrame)
{
    PopupAt(100, 100);
    TskSkinPopupWindow* w = Window(0);
    // Five items of 20 and a separator of 4, inside a frame of 3 on each side.
    EXPECT_EQ(w->Height(), 5 * 20 + 4 + 6);
    // The item area is the window inset by the frame of 3 on every side.
    EXPECT_EQ(w->ItemsRect(), Rect(3, 3, w->Width() - 3, w->Height() - 3));
    // Item 2 is the separator: items 0 and 1 take 20 each from the top at 3, so it spans 43 to 47.
    EXPECT_EQ(w->Items(2)->ObjectRect, Rect(3, 43, w->Width() - 3, 47));
    // The last item ends where the bottom frame begins: 3 + 5*20 + 4 = 107, the height of 110 less
    // 3.
    EXPECT_EQ(w->Items(5)->ObjectRect.Bottom, w->Height() - 3);
}

TEST_F(SkinPopupWindowTest, Width_FollowsTheWidestCaptionWithItsShortcut)
{
    PopupAt(100, 100);
    const int before = Window(0)->Width();
    // Closing first makes the next popup build a new window, so Window(0) measures the width after
    // the shortcut change.
    Menu->HideAll();
    // All three modifiers give the longest shortcut text, which widens the widest item.
    Save->SetShortCut(ShortCut('S', true, true, true));
    PopupAt(100, 100);
    EXPECT_GT(Window(0)->Width(), before);
}

TEST_F(SkinPopupWindowTest, DefaultItemHeight_ComesFromTheMenu)
{
    Menu->SetDefaultMenuItemHeight(30);
    // The zero is not taken, so 30 remains: 5*30 + 4 + 6 = 160.
    Menu->SetDefaultMenuItemHeight(0); // refused
    PopupAt(100, 100);
    EXPECT_EQ(Window(0)->Height(), 5 * 30 + 4 + 6);
}

TEST_F(SkinPopupWindowTest, SkinnedLook_SizesFromThePictureAndTheItemObject)
{
    PopupAt(100, 100, MenuSkin());
    TskSkinPopupWindow* w = Window(0);
    ASSERT_TRUE(w->Skinned());
    // Items of 20, a divider of 4, and the picture's border of 4 round the item area.
    EXPECT_EQ(w->Height(), 5 * 20 + 4 + 8);
    EXPECT_EQ(w->ItemsRect(), Rect(4, 4, w->Width() - 4, w->Height() - 4));
}

TEST_F(SkinPopupWindowTest, PopupPictureMissing_KeepsThePlainLook)
{
    TskSkinData* skin = MenuSkin();
    // No picture has this index in the test skin, so the window falls back to the default look and
    // its frame of 3.
    skin->PopupWindow->WindowPictureIndex = 7;
    PopupAt(100, 100, skin);
    EXPECT_FALSE(Window(0)->Skinned());
    EXPECT_EQ(Window(0)->Height(), 5 * 20 + 4 + 6);
}

// ---- placement ----

// Skinned items keep the default item font's character set, also with the skin's face switched off; the
// plain look inside a skin takes the set of the skin's strings.
TEST_F(SkinPopupWindowTest, ItemFontCharset_SkinnedKeepsTheDefaultFonts_PlainTakesTheSkinStrings)
{
    TskSkinData* skin = MenuSkin();
    TskResourceStrData strings(nullptr);
    strings.SetCharSet(RUSSIAN_CHARSET);
    skin->SetResourceStrData(&strings);
    Menu->DefaultMenuItemFont()->SetCharset(EASTEUROPE_CHARSET);
    // Both settings of the skin's face must still leave the default item font's character set on
    // the skinned canvas.
    for (const bool useSkinFont : {true, false}) {
        Menu->SetUseSkinFont(useSkinFont);
        PopupAt(100, 100, skin);
        ASSERT_TRUE(Window(0)->Skinned());
        EXPECT_EQ(Window(0)->Canvas()->Font()->Charset(), EASTEUROPE_CHARSET) << "skin font " << useSkinFont;
        Menu->HideAll();
    }
    // Breaking the picture index forces the plain look inside the same skin, which takes the
    // strings' set instead.
    skin->PopupWindow->WindowPictureIndex = 7;
    PopupAt(100, 100, skin);
    ASSERT_FALSE(Window(0)->Skinned());
    EXPECT_EQ(Window(0)->Canvas()->Font()->Charset(), RUSSIAN_CHARSET);
    Menu->HideAll();
    skin->SetResourceStrData(nullptr);
}

TEST_F(SkinPopupWindowTest, NearTheBottomRightCorner_OpensAboveAndShiftsLeft)
{
    // On the 1280 by 800 screen the menu fits neither right nor below the point: its right edge is
    // pinned to 1280 and its bottom to the anchor's 790.
    PopupAt(1270, 790);
    TskSkinPopupWindow* w = Window(0);
    EXPECT_EQ(w->WindowPos(), Point(1280 - w->Width(), 790 - w->Height()));
}

TEST_F(SkinPopupWindowTest, PopupToUp_OpensAboveTheRectangleWhenItFits)
{
    // The last argument asks for opening upwards; the window's bottom then sits on the rectangle's
    // top at 400.
    Menu->Popup(nullptr, nullptr, 0, Rect(200, 400, 260, 420), PM->Items(), true);
    EXPECT_EQ(Window(0)->WindowPos(), Point(200, 400 - Window(0)->Height()));
}

TEST_F(SkinPopupWindowTest, SubmenuThatDoesNotFitRight_OpensLeftOfItsParent)
{
    PopupAt(1270, 100);
    Driver.Click(ItemPoint(0, 3));
    ASSERT_EQ(Menu->WindowCount(), 2);
    const TskSkinPopupWindow* parent = Window(0);
    const TskSkinPopupWindow* sub = Window(1);
    // The submenu's right edge stops one pixel left of the parent's item area.
    EXPECT_EQ(sub->WindowPos().X + sub->Width(), parent->WindowPos().X + parent->ItemsRect().Left - 1);
}

TEST_F(SkinPopupWindowTest, SubmenuInTheLowerHalfThatDoesNotFitBelow_IsBottomAlignedWithItsItem)
{
    // Twenty more items make the submenu too tall to fit below an item at y 500 or so.
    for (int i = 0; i < 20; ++i) AddItem(More, "Deep " + std::to_string(i));
    PopupAt(100, 500);
    Driver.Click(ItemPoint(0, 3));
    ASSERT_EQ(Menu->WindowCount(), 2);
    const TskSkinPopupWindow* sub = Window(1);
    const TRect& item = Window(0)->Items(3)->ObjectRect;
    // The submenu's bottom, less its frame, lines up with the bottom of item 3 on the screen.
    EXPECT_EQ(sub->WindowPos().Y + sub->Height() - sub->ItemsRect().Top, Window(0)->WindowPos().Y + item.Bottom);
}

TEST_F(SkinPopupWindowTest, TallerThanTheWorkArea_TakesItsHeightAtTheTopBesideTheAnchor)
{
    // Sixty items of 20 need 1200 pixels, more than the 800 of the work area.
    AddPlainItems(60);
    PopupAt(300, 300);
    TskSkinPopupWindow* w = Window(0);
    EXPECT_EQ(w->Height(), 800);
    // Clamped to the whole height it must start at the top, one pixel right of the anchor's x.
    EXPECT_EQ(w->WindowPos(), Point(301, 0));
    EXPECT_TRUE(w->Scrolling());
    // Markers of 10 at the top and bottom of the item area.
    EXPECT_EQ(w->Items(0)->ObjectRect.Top, w->ItemsRect().Top + 10);
    const TskSkinMenuItem* last = w->Items(w->VisibleCount() - 1);
    EXPECT_LE(last->ObjectRect.Bottom, w->ItemsRect().Bottom - 10);
    // The item just after the last visible one is hidden until scrolling reaches it.
    EXPECT_FALSE(w->Items(w->VisibleCount())->Visible);
}

TEST_F(SkinPopupWindowTest, MaxMenuItemsInWindow_ShowsThatManyWithMarkersUnderTheAnchor)
{
    AddPlainItems(8);
    Menu->SetMaxMenuItemsInWindow(5);
    // The negative count is not taken, so the limit stays at 5.
    Menu->SetMaxMenuItemsInWindow(-1); // refused
    PopupAt(300, 300);
    TskSkinPopupWindow* w = Window(0);
    EXPECT_TRUE(w->Scrolling());
    EXPECT_EQ(w->VisibleCount(), 5);
    // Five items of 20, the frame of 6 and two markers of 10: 100 + 6 + 20 = 126.
    EXPECT_EQ(w->Height(), 5 * 20 + 6 + 20);
    // That height fits under the anchor, so the window opens right at it.
    EXPECT_EQ(w->WindowPos(), Point(300, 300));
}

// ---- scrolling ----

TEST_F(SkinPopupWindowTest, DownPastTheLastVisibleItem_ScrollsOneStepAndWrapsAtTheEnd)
{
    AddPlainItems(8);
    Menu->SetMaxMenuItemsInWindow(5);
    PopupAt(300, 300);
    TskSkinPopupWindow* w = Window(0);
    // Four presses move the highlight from item 0 to item 4, still inside the first five, so
    // nothing scrolls.
    for (int i = 0; i < 4; ++i) Driver.Press(VK_DOWN);
    EXPECT_EQ(w->TopIndex(), 0);
    // Item 5 is below the visible range, so the top moves by one to keep it in view.
    Driver.Press(VK_DOWN);
    EXPECT_EQ(w->TopIndex(), 1);
    EXPECT_EQ(w->ActiveItem(), 5);
    EXPECT_TRUE(w->Items(5)->Visible);
    EXPECT_FALSE(w->Items(0)->Visible);
    Driver.Press(VK_DOWN);
    Driver.Press(VK_DOWN);
    // Items 6 and 7 push the top to 3, the last top that still fills five rows of eight.
    EXPECT_EQ(w->TopIndex(), 3);
    Driver.Press(VK_DOWN);
    // Down from the last item wraps to the first and scrolls back to the top.
    EXPECT_EQ(w->TopIndex(), 0);
    EXPECT_EQ(w->ActiveItem(), 0);
    Driver.Press(VK_UP);
    // Up from the first wraps to item 7, showing items 3 to 7.
    EXPECT_EQ(w->TopIndex(), 3);
    EXPECT_EQ(w->ActiveItem(), 7);
}

TEST_F(SkinPopupWindowTest, PointerOnTheDownMarker_ScrollsEvery100msUntilTheEnd)
{
    AddPlainItems(8);
    Menu->SetMaxMenuItemsInWindow(5);
    PopupAt(300, 300);
    TskSkinPopupWindow* w = Window(0);
    // Five pixels above the bottom of the item area lies on the down marker.
    Driver.MoveTo(Point(w->WindowPos().X + 30, w->WindowPos().Y + w->ItemsRect().Bottom - 5));
    Driver.AdvanceClock(SkinPopupCursorInterval);
    // After one cursor check the window starts scrolling; state 2 is downwards and state 1 upwards
    // here.
    EXPECT_EQ(w->ScrollState(), 2);
    Driver.AdvanceClock(SkinPopupScrollInterval);
    EXPECT_EQ(w->TopIndex(), 1);
    // Ten more steps would pass the end, but scrolling stops at top 3 and the state returns to 0.
    Driver.AdvanceClock(10 * SkinPopupScrollInterval);
    EXPECT_EQ(w->TopIndex(), 3);
    EXPECT_EQ(w->ScrollState(), 0);
    // Up marker: back to the top, then leaving the window stops nothing that is not running.
    Driver.MoveTo(Point(w->WindowPos().X + 30, w->WindowPos().Y + w->ItemsRect().Top + 5));
    Driver.AdvanceClock(SkinPopupCursorInterval);
    EXPECT_EQ(w->ScrollState(), 1);
    // Leaving the window while the top is already 0 ends the up state at the next check.
    Driver.MoveTo(Point(10, 10));
    Driver.AdvanceClock(SkinPopupCursorInterval);
    EXPECT_EQ(w->ScrollState(), 0);
}

// ---- pixels ----

TEST_F(SkinPopupWindowTest, DefaultLook_Pixels)
{
    Save->SetChecked(true);
    PopupAt(100, 100);
    TskSkinPopupWindow* w = Window(0);
    const int W = w->Width();
    Driver.SaveWindow(w->Handle(), "skinmenu-default", OMBRIX_TEST_PICTURES);
    EXPECT_EQ(At(0, 0, 0), Sys(clBtnShadow));
    EXPECT_EQ(At(0, 1, 1), Sys(clWindow));
    EXPECT_EQ(At(0, 2, 60), Sys(clBtnFace));
    // The first item is highlighted: the hot fill inside a navy frame.
    EXPECT_EQ(At(0, 3, 3), Sys(clNavy));
    EXPECT_EQ(At(0, W - 6, 6), Px(static_cast<TColor>(13811126)));
    // The second item rests: the image column, the white rest, the tick in the column.
    EXPECT_EQ(At(0, 5, 24), Sys(clBtnFace));
    EXPECT_EQ(At(0, W - 13, 24), Sys(clWindow));
    // Counts text-coloured pixels in item 1's image column, rows 23 to 42; more than five means
    // the check mark was drawn for the checked Save item.
    int tick = 0;
    for (int y = 23; y < 43; ++y)
        for (int x = 3; x < 22; ++x) tick += At(0, x, y) == Sys(clWindowText);
    EXPECT_GT(tick, 5);
    // The separator line from the column to the right edge.
    EXPECT_EQ(At(0, 40, 45), Sys(clBtnShadow));
    EXPECT_EQ(At(0, 10, 45), Sys(clBtnFace));
    // The submenu arrow of More.
    EXPECT_EQ(At(0, W - 16, 57), Sys(clWindowText));
}

TEST_F(SkinPopupWindowTest, SkinnedLook_Pixels)
{
    Save->SetChecked(true);
    PopupAt(100, 100, MenuSkin());
    TskSkinPopupWindow* w = Window(0);
    const int W = w->Width();
    Driver.SaveWindow(w->Handle(), "skinmenu-skinned", OMBRIX_TEST_PICTURES);
    // With the skin's border of 4, rows 5, 25, 46 and 58 fall in item 0, item 1, the divider and
    // the More item; (16,34) lies in checked item 1's image area.
    EXPECT_EQ(At(0, 0, 0), Px(cFrame));
    EXPECT_EQ(At(0, 1, w->Height() / 2), Px(cFrame));
    EXPECT_EQ(At(0, W - 6, 5), Px(cActive));
    EXPECT_EQ(At(0, W - 6, 25), Px(cNormal));
    EXPECT_EQ(At(0, W / 2, 46), Px(cDivider));
    EXPECT_EQ(At(0, W - 10, 58), Px(cArrow));
    EXPECT_EQ(At(0, 16, 34), Px(cCheck));
}

TEST_F(SkinPopupWindowTest, MaskPicture_ShapesTheWindow)
{
    PopupAt(100, 100, MenuSkin(false, true));
    TskSkinPopupWindow* w = Window(0);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(w->Handle(), rgn), RGN_ERROR);
    // The mask cuts the top-left corner away, while (5,1) and the far corner stay part of the
    // window.
    EXPECT_FALSE(PtInRegion(rgn, 1, 1));
    EXPECT_TRUE(PtInRegion(rgn, 5, 1));
    EXPECT_TRUE(PtInRegion(rgn, w->Width() - 1, w->Height() - 1));
    DeleteObject(rgn);
}

TEST_F(SkinPopupWindowTest, SystemMenuItemNames_ShowTheCaptionButtonGlyphs)
{
    // With this name the item draws a caption-button glyph in its image column, counted the same
    // way as the check mark.
    Save->SetName("SKF_CLOSE");
    PopupAt(100, 100);
    int glyph = 0;
    for (int y = 23; y < 43; ++y)
        for (int x = 3; x < 22; ++x) glyph += At(0, x, y) == Sys(clWindowText);
    EXPECT_GT(glyph, 5);
}

TEST_F(SkinPopupWindowTest, HeaderItem_ShowsItsCaptionWithoutTheDashes)
{
    Off->SetCaption("-Files-");
    PopupAt(100, 100, MenuSkin());
    const TRect r = Window(0)->Items(4)->ObjectRect;
    // The caption is centred: text pixels on both sides of the middle, none at the far left.
    int left = 0, right = 0;
    for (int y = r.Top; y < r.Bottom; ++y) {
        // Any pixel unlike the item fill counts as text: none in the first 12 columns, more than
        // ten in the middle 20.
        for (int x = r.Left; x < r.Left + 12; ++x) left += At(0, x, y) != Px(cNormal);
        for (int x = r.Left + r.Width() / 2 - 10; x < r.Left + r.Width() / 2 + 10; ++x)
            right += At(0, x, y) != Px(cNormal);
    }
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 10);
}

TEST_F(SkinPopupWindowTest, Hover_MovesTheHighlightFromItemToItem)
{
    PopupAt(100, 100, MenuSkin());
    const int W = Window(0)->Width();
    HoverItem(0, 1);
    EXPECT_EQ(At(0, W - 6, 25), Px(cActive));
    EXPECT_EQ(At(0, W - 6, 5), Px(cNormal));
    EXPECT_TRUE(Window(0)->Items(1)->MouseIn);
    EXPECT_FALSE(Window(0)->Items(0)->MouseIn);
}

TEST_F(SkinPopupWindowTest, MorphingItems_CrossFadeInFiveSteps)
{
    PopupAt(100, 100, MenuSkin(true));
    TskSkinPopupWindow* w = Window(0);
    // 200 ms lets the opening highlight finish its morph, so item 0 starts fully lit.
    Driver.AdvanceClock(200);
    ASSERT_DOUBLE_EQ(w->Items(0)->MorphKf, 1.0);
    HoverItem(0, 1);
    // Two steps into the five, both items are between the rest and the lit look.
    Driver.AdvanceClock(2 * SkinMenuMorphInterval);
    EXPECT_GT(w->Items(1)->MorphKf, 0.0);
    EXPECT_LT(w->Items(1)->MorphKf, 1.0);
    EXPECT_LT(w->Items(0)->MorphKf, 1.0);
    // Five more steps finish both fades: item 1 fully lit, item 0 fully at rest.
    Driver.AdvanceClock(5 * SkinMenuMorphInterval);
    EXPECT_DOUBLE_EQ(w->Items(1)->MorphKf, 1.0);
    EXPECT_DOUBLE_EQ(w->Items(0)->MorphKf, 0.0);
}

TEST_F(SkinPopupWindowTest, AlphaBlendWithoutAnimation_IsTranslucentAtOnce)
{
    Menu->SetAlphaBlend(true);
    Menu->SetAlphaBlendValue(150);
    PopupAt(100, 100);
    BYTE alpha = 0;
    // Without animation the layered attribute is set to the chosen value when the window opens.
    ASSERT_TRUE(GetLayeredWindowAttributes(Window(0)->Handle(), nullptr, &alpha, nullptr));
    EXPECT_EQ(alpha, 150);
}

TEST_F(SkinPopupWindowTest, Window_NeverTakesTheActivation)
{
    const HWND before = GetActiveWindow();
    PopupAt(100, 100);
    Driver.Click(ItemPoint(0, 2));
    EXPECT_EQ(GetActiveWindow(), before);
    // Answering MA_NOACTIVATE keeps the clicked popup from taking activation from the window that
    // was active.
    EXPECT_EQ(SendMessage(Window(0)->Handle(), WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
}

// ---- what the items say before the window is built ----

TEST_F(SkinPopupWindowTest, RepeatedSeparatorsAndSeparatorsAtTheEnds_AreNotShown)
{
    PM->Items()->Clear();
    // Leading, trailing and doubled separators are all present in the item list.
    for (const char* caption : {"-", "A", "-", "-", "B", "-"}) AddItem(PM->Items(), caption);
    PopupAt(100, 100);
    std::vector<std::string> shown;
    for (int i = 0; i < Window(0)->ItemCount(); ++i) shown.push_back(Window(0)->Items(i)->MenuItem->Caption());
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "-", "B"}));
}

TEST_F(SkinPopupWindowTest, AutoLineReduction_OnlyAutomaticDropsTheLinesAnActionLeftSideBySide)
{
    // "B" is hidden by its action only when the menu opens: the two lines around it meet then.
    TAction hide(nullptr);
    hide.SetCaption("B");
    hide.OnUpdate = [&](TObject*) { hide.SetVisible(false); };
    struct TCase {
        TMenuAutoFlag Flag;
        std::vector<std::string> Shown;
    };
    // Automatic reduction drops one of the two separators that meet around the hidden B; manual
    // keeps both.
    for (const TCase& c : {TCase{maAutomatic, {"A", "-", "C"}}, TCase{maManual, {"A", "-", "-", "C"}}}) {
        PM->Items()->Clear();
        AddItem(PM->Items(), "A");
        AddItem(PM->Items(), "-");
        auto* hidden = new TMenuItem(PM);
        hidden->SetAction(&hide);
        PM->Items()->Add(hidden);
        AddItem(PM->Items(), "-");
        AddItem(PM->Items(), "C");
        PM->SetAutoLineReduction(c.Flag);
        PopupAt(100, 100);
        std::vector<std::string> shown;
        for (int i = 0; i < Window(0)->ItemCount(); ++i) shown.push_back(Window(0)->Items(i)->MenuItem->Caption());
        EXPECT_EQ(shown, c.Shown) << (c.Flag == maAutomatic ? "automatic" : "manual");
        // Escape closes the menu so the next case builds a fresh Window(0).
        Driver.Press(VK_ESCAPE);
        Driver.ProcessMessages();
    }
}

TEST_F(SkinPopupWindowTest, ItemActions_UpdateFirst_AndRunWhenTheItemHasNoClick)
{
    TAction hide(nullptr);
    hide.SetCaption("Hidden");
    hide.OnUpdate = [&](TObject*) { hide.SetVisible(false); };
    TAction run(nullptr);
    run.SetCaption("Run it");
    int ran = 0;
    run.OnExecute = [&](TObject*) { ++ran; };
    PM->Items()->Clear();
    AddItem(PM->Items(), "First");
    AddItem(PM->Items(), "-");
    auto* hidden = new TMenuItem(PM);
    hidden->SetAction(&hide);
    PM->Items()->Add(hidden);
    auto* running = new TMenuItem(PM);
    running->SetAction(&run);
    PM->Items()->Add(running);
    PopupAt(100, 100);
    // The action's update runs before the window is built, so the hidden item is left out: First,
    // the separator and Run it.
    ASSERT_EQ(Window(0)->ItemCount(), 3);
    EXPECT_EQ(Window(0)->Items(2)->MenuItem->Caption(), "Run it");
    Driver.Click(ItemPoint(0, 2));
    Driver.ProcessMessages();
    // The item has no click handler, so clicking it runs its action once and closes the menu.
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(Menu->Active());
}

TEST_F(SkinPopupWindowTest, OnDrawItem_InTheSkinnedLook_DrawsInsteadOfTheItemsText)
{
    std::vector<bool> selected;
    // Records whether each drawn item is the active one and paints the whole given rectangle red.
    Open->OnDrawItem = [&](TObject*, TCanvas* c, const TRect& r, bool active) {
        selected.push_back(active);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clRed);
        c->FillRect(r);
    };
    PopupAt(100, 100, MenuSkin());
    ASSERT_FALSE(selected.empty());
    // The first item opens highlighted.
    EXPECT_TRUE(selected.back());
    const TRect& item = Window(0)->Items(0)->ObjectRect;
    EXPECT_EQ(At(0, item.Left + 10, (item.Top + item.Bottom) / 2), Px(clRed));
    // The skin's item background is still under it, beside the text area.
    EXPECT_EQ(At(0, item.Left + 1, (item.Top + item.Bottom) / 2), Px(cActive));
}
