/*
 * Implements a tree view control drawn one row per shown node. Each TTreeNode owns its children.
 * TTreeNodes holds an unseen root whose children are the top-level nodes. Every change to a node
 * ends in TTreeNodes::Changed, which calls the view's NodesChanged to clamp the scroll position,
 * update the scroll bars and repaint, unless a BeginUpdate/EndUpdate pair is open. Layout works in
 * rows: VisibleNodes lists the root's descendants in order, skipping the children of collapsed
 * nodes. A row index times ItemHeight, shifted by FTopRow and FHorzOffset, gives where it is drawn
 * and hit-tested. Keys, scroll messages and clicks become selection, expand and collapse calls,
 * and NodeDeleting clears the selection before a node is freed.
 */
#include "platform/vcl/TCustomTreeView.h"

#include <algorithm>

#include "platform/gfx/Drawing.h"
#include "platform/gfx/Text.h"
#include "platform/vcl/TCustomImageList.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/VclClasses.h"

// ---- TTreeNode ----

TTreeNode::~TTreeNode()
{
    // Only frees the subtree. Delete unlinks the node and sends the selection and deletion notices
    // before it gets here, and the TTreeNodes destructor uses it directly on top-level nodes.
    for (TTreeNode* child : FChildren) delete child;
}

// The view is reached through the owning TTreeNodes, so every node of one tree reports the same
// view.
TCustomTreeView* TTreeNode::TreeView() const { return FOwner->Owner(); }

// Each setter returns early on an equal value, so assigning the current value causes no Changed,
// and thus no scroll update or repaint.
void TTreeNode::SetText(const std::string& Value)
{
    if (Value == FText) return;
    FText = Value;
    FOwner->Changed();
}

void TTreeNode::SetImageIndex(int Value)
{
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    FOwner->Changed();
}

void TTreeNode::SetSelectedIndex(int Value)
{
    if (Value == FSelectedIndex) return;
    FSelectedIndex = Value;
    FOwner->Changed();
}

void TTreeNode::SetHasChildren(bool Value)
{
    if (Value == FHasChildren) return;
    FHasChildren = Value;
    FOwner->Changed();
}

// Out-of-range indexes give nullptr rather than failing, which GetNextSibling relies on past the
// last child.
TTreeNode* TTreeNode::Item(int Index) const
{
    if (Index < 0 || Index >= Count()) return nullptr;
    return FChildren[static_cast<size_t>(Index)];
}

// Linear search in the parent's list; the root, having no parent, answers -1.
int TTreeNode::Index() const
{
    if (!FParent) return -1;
    const auto& s = FParent->FChildren;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// For the last child Index()+1 equals Count(), so Item returns nullptr and there is no next
// sibling.
TTreeNode* TTreeNode::GetNextSibling() const { return FParent ? FParent->Item(Index() + 1) : nullptr; }

// Walks the ancestors but stops before the root, whose own expanded flag is not consulted, so a
// top-level node always counts as visible; one collapsed ancestor anywhere above makes the node
// hidden.
bool TTreeNode::IsVisible() const
{
    for (TTreeNode* p = FParent; p && p->FParent; p = p->FParent)
        if (!p->FExpanded) return false;
    return true;
}

bool TTreeNode::Selected() const { return TreeView()->Selected() == this; }

// Passing false clears the view's selection only when this node is the selected one, so
// deselecting another node leaves the current selection alone.
void TTreeNode::SetSelected(bool Value)
{
    if (Value)
        TreeView()->SetSelected(this);
    else if (Selected())
        TreeView()->SetSelected(nullptr);
}

void TTreeNode::Expand(bool Recurse)
{
    TCustomTreeView* view = TreeView();
    // OnExpanding may veto through CanExpand. Changed and OnExpanded still fire when the handler
    // left the node empty, though FExpanded stays false. Recurse walks the children whether or not
    // this node expanded.
    if (!FExpanded && HasChildren() && view->CanExpand(this)) {
        // The handler may have filled the node, or found nothing to show.
        if (!FChildren.empty()) FExpanded = true;
        FOwner->Changed();
        view->Expand(this);
    }
    if (Recurse)
        for (size_t i = 0; i < FChildren.size(); ++i) FChildren[i]->Expand(true);
}

void TTreeNode::Collapse(bool Recurse)
{
    TCustomTreeView* view = TreeView();
    // No Changed call here: the view's Collapse ends in NodesChanged itself. With Recurse the
    // parent is collapsed before its children, so the children are already hidden when their
    // events fire.
    if (FExpanded && view->CanCollapse(this)) {
        FExpanded = false;
        view->Collapse(this);
    }
    if (Recurse)
        for (TTreeNode* child : FChildren) child->Collapse(true);
}

void TTreeNode::DeleteChildren()
{
    // Children are taken out one at a time so a handler that reads the tree sees it consistent.
    while (!FChildren.empty()) FChildren.back()->Delete();
    // A node with no children left is shown collapsed, so a later Expand goes through OnExpanding
    // again and can refill it.
    FExpanded = false;
}

void TTreeNode::Delete()
{
    if (!FParent) return; // the unseen root is never deleted
    // Order matters: children go first, then the view drops the selection, then OnDeletion sees
    // the node while it is still linked into its parent, and only then is it unlinked and freed.
    DeleteChildren();
    TCustomTreeView* view = TreeView();
    view->NodeDeleting(this);
    if (FOwner->OnDeletion) FOwner->OnDeletion(this);
    auto& s = FParent->FChildren;
    s.erase(std::find(s.begin(), s.end(), this));
    // FOwner lives in the object being freed, so it is read out first for the Changed call that
    // follows the delete.
    TTreeNodes* owner = FOwner;
    delete this;
    owner->Changed();
}

// Sorts only the direct children. A negative result puts the first node before the second; stable
// sorting keeps nodes that compare equal in their old order. An empty comparer leaves the order as
// it is and sends no notice.
void TTreeNode::CustomSort(const std::function<int(TTreeNode*, TTreeNode*)>& Compare)
{
    if (!Compare) return;
    std::stable_sort(FChildren.begin(), FChildren.end(), [&](TTreeNode* a, TTreeNode* b) { return Compare(a, b) < 0; });
    FOwner->Changed();
}

// ---- TTreeNodes ----

TTreeNodes::TTreeNodes(TCustomTreeView* AOwner) : FOwner(AOwner), FRoot(this, nullptr)
{
    // The root starts expanded, and Clear sets it back after DeleteChildren has cleared the flag.
    FRoot.FExpanded = true;
}

TTreeNodes::~TTreeNodes()
{
    // Plain delete rather than Delete: during teardown no deletion notices, selection updates or
    // Changed calls are made.
    for (TTreeNode* n : FRoot.FChildren) delete n;
    FRoot.FChildren.clear();
}

// Width in pixels of S in whatever font is selected into dc.
static int TextExtentOf(HDC dc, const std::string& S)
{
    TSize size{};
    GetTextExtentPoint32(dc, S, size);
    return size.cx;
}

// Counts descendants only, not the node itself: a root with two children, one of which has three,
// gives 2 + 3 = 5.
static int CountBelow(const TTreeNode* Node)
{
    int n = Node->Count();
    for (int i = 0; i < Node->Count(); ++i) n += CountBelow(Node->Item(i));
    return n;
}

int TTreeNodes::Count() const { return CountBelow(&FRoot); }

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const std::string& S, void* Data)
{
    // A null Parent means the top level; the new node is appended as the last child of its parent.
    TTreeNode* parent = Parent ? Parent : &FRoot;
    auto* node = new TTreeNode(this, parent);
    node->FText = S;
    node->FData = Data;
    parent->FChildren.push_back(node);
    Changed();
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const std::string& S)
{
    // The new node becomes the last child of Sibling's parent; a top-level sibling, or none, gives
    // a new top-level node.
    return AddChild(Sibling && Sibling->Parent() != &FRoot ? Sibling->Parent() : nullptr, S);
}

// Places the new node just before Sibling under the same parent; unlike AddChildObject, no Data is
// set.
TTreeNode* TTreeNodes::Insert(TTreeNode* Sibling, const std::string& S)
{
    if (!Sibling) return AddChild(nullptr, S);
    TTreeNode* parent = Sibling->FParent;
    auto* node = new TTreeNode(this, parent);
    node->FText = S;
    auto& s = parent->FChildren;
    s.insert(std::find(s.begin(), s.end(), Sibling), node);
    Changed();
    return node;
}

void TTreeNodes::Clear()
{
    // The update bracket turns the many deletions into a single notice when EndUpdate brings the
    // count to zero.
    BeginUpdate();
    FRoot.DeleteChildren();
    FRoot.FExpanded = true;
    EndUpdate();
}

void TTreeNodes::EndUpdate()
{
    // Only the outermost EndUpdate notifies: after two BeginUpdate calls the count goes 2→1
    // silently, then 1→0 with Changed. A call at zero does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TTreeNodes::Changed()
{
    if (FUpdateCount == 0) FOwner->NodesChanged();
}

// ---- TCustomTreeView ----

TCustomTreeView::TCustomTreeView(TComponent* AOwner) : TCustomControl(AOwner), FTreeNodes(new TTreeNodes(this))
{
    // Default size is 121×97 pixels, and the control can take the focus through Tab.
    FControlStyle = {csSetCaption, csDoubleClicks, csOpaque, csCaptureMouse};
    FWidth = 121;
    FHeight = 97;
    FTabStop = true;
    FColor = clWindow;
    FParentColor = false;
}

TCustomTreeView::~TCustomTreeView()
{
    // Deletion handlers must not call back into a half-destroyed view.
    FTreeNodes->OnDeletion = nullptr;
    // The selection is dropped before the nodes it points into are freed.
    FSelected = nullptr;
    delete FTreeNodes;
}

void TCustomTreeView::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    // Both scroll bars are requested up front; UpdateScrollInfo sets their ranges later.
    Params.Style |= WS_VSCROLL | WS_HSCROLL;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// Measured on a memory DC with the control font on every call. A row is the font height plus 2,
// raised to the image height when images are set: a 13-pixel font with 16-pixel images gives 16.
// The floor of 1 keeps the divisions by it well defined.
int TCustomTreeView::ItemHeight() const
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT old = SelectObject(dc, FFont->Handle());
    TEXTMETRIC tm;
    GetTextMetrics(dc, tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    int h = static_cast<int>(tm.tmHeight) + 2;
    if (FImages) h = std::max(h, FImages->Height());
    return std::max(1, h);
}

// Depth-first, in child order. The start node itself is not added, and children of collapsed nodes
// are skipped.
static void CollectShown(TTreeNode* Node, std::vector<TTreeNode*>& Out)
{
    for (int i = 0; i < Node->Count(); ++i) {
        TTreeNode* child = Node->Item(i);
        Out.push_back(child);
        if (child->Expanded()) CollectShown(child, Out);
    }
}

std::vector<TTreeNode*> TCustomTreeView::VisibleNodes() const
{
    std::vector<TTreeNode*> out;
    CollectShown(&FTreeNodes->FRoot, out);
    return out;
}

// Whole rows that fit, at least 1: 97 pixels of client height at 15 per row gives 6.
int TCustomTreeView::VisibleCount() const { return std::max(1, ClientHeight() / ItemHeight()); }

// -1 for a node hidden under a collapsed ancestor or not in the list at all.
int TCustomTreeView::RowOf(TTreeNode* Node) const
{
    const auto rows = VisibleNodes();
    auto it = std::find(rows.begin(), rows.end(), Node);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

// The last top row that still fills the view: 20 shown rows with 6 fitting gives 14.
int TCustomTreeView::MaxTopRow() const
{
    return std::max(0, static_cast<int>(VisibleNodes().size()) - VisibleCount());
}

int TCustomTreeView::NodeLeft(TTreeNode* Node) const
{
    // Without ShowRoot the top level sits at the left edge, with no button column.
    const int level = Node->Level() - 1 + (FShowRoot ? 1 : 0);
    // With ShowRoot and an indent of 19, a level-2 node starts at 2 + 2·19 = 40 before the
    // horizontal scroll is subtracted; without ShowRoot a top-level node starts at 2.
    return 2 + level * FIndent - FHorzOffset;
}

TRect TCustomTreeView::NodeRect(TTreeNode* Node) const
{
    const int row = Node ? RowOf(Node) : -1;
    // A null or hidden node has an empty rectangle. A row scrolled above the top gets a negative
    // Top rather than an empty one.
    if (row < 0) return {};
    const int h = ItemHeight();
    return Rect(0, (row - FTopRow) * h, ClientWidth(), (row - FTopRow + 1) * h);
}

TRect TCustomTreeView::ButtonRect(TTreeNode* Node) const
{
    const TRect r = NodeRect(Node);
    // A 9×9 box centred in the indent column just left of the node: with indent 19 and NodeLeft
    // 40, x = 40 − 19 + 5 = 26.
    const int x = NodeLeft(Node) - FIndent + (FIndent - 9) / 2;
    const int y = r.Top + (r.Height() - 9) / 2;
    return Rect(x, y, x + 9, y + 9);
}

int TCustomTreeView::ContentWidth() const
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT old = SelectObject(dc, FFont->Handle());
    int w = 0;
    const int imageWidth = FImages ? FImages->Width() + 2 : 0;
    for (TTreeNode* n : VisibleNodes()) {
        const int level = n->Level() - 1 + (FShowRoot ? 1 : 0);
        // Same indentation as NodeLeft but without the horizontal offset, plus image, text and 6
        // pixels of padding, so the width is that of the unscrolled content.
        w = std::max(w, 2 + level * FIndent + imageWidth + TextExtentOf(dc, n->Text()) + 6);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return w;
}

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) const
{
    // Hit-testing is by row only: any X inside the client width picks the row's node. For example
    // Y = 35 at 15 pixels per row with top row 4 gives row 6.
    if (Y < 0 || X < 0 || X >= ClientWidth()) return nullptr;
    const int row = FTopRow + Y / ItemHeight();
    const auto rows = VisibleNodes();
    return row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : nullptr;
}

void TCustomTreeView::UpdateScrollInfo()
{
    // Without a window there are no scroll bars to update; later calls from NodesChanged or Resize
    // catch up.
    if (!HandleAllocated()) return;
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    si.nMin = 0;
    // The vertical bar counts rows and pages by the visible count; the horizontal bar below counts
    // pixels and pages by the client width.
    si.nMax = std::max(0, static_cast<int>(VisibleNodes().size()) - 1);
    si.nPage = static_cast<UINT>(VisibleCount());
    si.nPos = FTopRow;
    SetScrollInfo(FHandle, SB_VERT, si);
    SCROLLINFO sh;
    sh.fMask = SIF_ALL;
    sh.nMin = 0;
    sh.nMax = std::max(0, ContentWidth() - 1);
    sh.nPage = static_cast<UINT>(std::max(1, ClientWidth()));
    sh.nPos = FHorzOffset;
    SetScrollInfo(FHandle, SB_HORZ, sh);
}

void TCustomTreeView::SetTopRow(int Value)
{
    // Clamped into 0..MaxTopRow. The scroll bars are updated even when the row is unchanged, so a
    // dragged thumb snaps back to the clamped position.
    Value = std::max(0, std::min(Value, MaxTopRow()));
    if (Value != FTopRow) {
        FTopRow = Value;
        Invalidate();
    }
    UpdateScrollInfo();
}

void TCustomTreeView::SetHorzOffset(int Value)
{
    // When the content is narrower than the client the upper bound is negative, and the outer max
    // makes the offset 0.
    Value = std::max(0, std::min(Value, ContentWidth() - ClientWidth()));
    if (Value != FHorzOffset) {
        FHorzOffset = Value;
        Invalidate();
    }
    UpdateScrollInfo();
}

void TCustomTreeView::MakeVisible(TTreeNode* Node)
{
    if (!Node) return;
    // Collapsed ancestors are expanded first. If a handler vetoes one, RowOf returns -1 and the
    // method stops without scrolling.
    for (TTreeNode* p = Node->Parent(); p && p->Parent(); p = p->Parent())
        if (!p->Expanded()) p->Expand(false);
    const int row = RowOf(Node);
    if (row < 0) return;
    // Scrolls as little as possible: with top row 0 and 6 rows fitting, row 10 makes row 5 the
    // top, leaving row 10 as the last shown.
    if (row < FTopRow)
        SetTopRow(row);
    else if (row >= FTopRow + VisibleCount())
        SetTopRow(row - VisibleCount() + 1);
}

void TCustomTreeView::SetSelected(TTreeNode* Value)
{
    if (Value == FSelected) return;
    FSelected = Value;
    // MakeVisible may expand ancestors, so their expand events fire before OnChange.
    if (Value) MakeVisible(Value);
    Invalidate();
    Change(Value);
}

void TCustomTreeView::Change(TTreeNode* Node)
{
    if (OnChange) OnChange(this, Node);
}

bool TCustomTreeView::CanExpand(TTreeNode* Node)
{
    // Expansion is allowed unless the handler sets the flag false.
    bool allow = true;
    if (OnExpanding) OnExpanding(this, Node, allow);
    return allow;
}

void TCustomTreeView::Expand(TTreeNode* Node)
{
    if (OnExpanded) OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node)
{
    bool allow = true;
    if (OnCollapsing) OnCollapsing(this, Node, allow);
    return allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node)
{
    // A selection hidden inside the collapsed branch moves up to the branch.
    if (FSelected && FSelected != Node && !FSelected->IsVisible()) {
        // Only a selection inside the collapsed branch moves; a hidden selection elsewhere is left
        // as it is.
        for (TTreeNode* p = FSelected->Parent(); p; p = p->Parent())
            if (p == Node) {
                SetSelected(Node);
                break;
            }
    }
    if (OnCollapsed) OnCollapsed(this, Node);
    NodesChanged();
}

void TCustomTreeView::NodeDeleting(TTreeNode* Node)
{
    // During the view's own destruction no OnChange is raised for the cleared selection.
    if (FSelected == Node) {
        // The selection never points at a freed node.
        FSelected = nullptr;
        if (!(ComponentState().Contains(csDestroying))) Change(nullptr);
    }
}

void TCustomTreeView::NodesChanged()
{
    // Clamped directly when rows have shrunk (after a collapse or a deletion), so the view does
    // not sit past the end.
    if (FTopRow > MaxTopRow()) FTopRow = MaxTopRow();
    UpdateScrollInfo();
    Invalidate();
}

void TCustomTreeView::SetImages(TCustomImageList* Value)
{
    if (Value == FImages) return;
    FImages = Value;
    NodesChanged();
}

// State images are not part of the row height or content width, so a repaint is enough; Images
// changes layout and goes through NodesChanged.
void TCustomTreeView::SetStateImages(TCustomImageList* Value)
{
    if (Value == FStateImages) return;
    FStateImages = Value;
    Invalidate();
}


void TCustomTreeView::SetShowRoot(bool Value)
{
    if (Value == FShowRoot) return;
    FShowRoot = Value;
    NodesChanged();
}

void TCustomTreeView::SetShowButtons(bool Value)
{
    if (Value == FShowButtons) return;
    FShowButtons = Value;
    Invalidate();
}

void TCustomTreeView::SetHideSelection(bool Value)
{
    if (Value == FHideSelection) return;
    FHideSelection = Value;
    Invalidate();
}

void TCustomTreeView::SetIndent(int Value)
{
    // Values below 1 are ignored.
    if (Value == FIndent || Value < 1) return;
    FIndent = Value;
    NodesChanged();
}

void TCustomTreeView::Resize()
{
    // A larger client fits more rows, which can lower MaxTopRow below the current top row.
    if (FTopRow > MaxTopRow()) FTopRow = MaxTopRow();
    UpdateScrollInfo();
    TCustomControl::Resize();
}

// ---- painting ----

void TCustomTreeView::Paint()
{
    TCanvas* c = Canvas();
    HDC dc = c->Handle();
    c->Font()->Assign(FFont);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FColor);
    c->FillRect(ClientRect());
    const auto rows = VisibleNodes();
    const int h = ItemHeight();
    // Starts at the top row and stops at the first row whose top falls below the client area.
    for (int row = FTopRow; row < static_cast<int>(rows.size()); ++row) {
        TTreeNode* n = rows[static_cast<size_t>(row)];
        const int top = (row - FTopRow) * h;
        if (top >= ClientHeight()) break;
        int x = NodeLeft(n);
        // Without ShowRoot the top level has no button column, so only deeper nodes get a button.
        if (FShowButtons && n->HasChildren() && (FShowRoot || n->Level() > 1)) {
            const TRect b = ButtonRect(n);
            c->Pen()->SetColor(clGray);
            c->Brush()->SetColor(FColor);
            c->Rectangle(b);
            c->Pen()->SetColor(FFont->Color());
            // The horizontal bar is always drawn; the vertical bar is added for a collapsed node,
            // giving a plus sign.
            c->MoveTo(b.Left + 2, b.Top + 4);
            c->LineTo(b.Right - 2, b.Top + 4);
            if (!n->Expanded()) {
                c->MoveTo(b.Left + 4, b.Top + 2);
                c->LineTo(b.Left + 4, b.Bottom - 2);
            }
        }
        if (FImages) {
            // The selected image is used only for the selected node and only when its
            // SelectedIndex is not negative.
            const int index = n == FSelected && n->SelectedIndex() >= 0 ? n->SelectedIndex() : n->ImageIndex();
            if (index >= 0 && index < FImages->Count()) FImages->Draw(c, x, top + (h - FImages->Height()) / 2, index, FEnabled);
            // The image width is reserved even when the index is out of range, so texts stay
            // aligned across rows.
            x += FImages->Width() + 2;
        }
        // Only the text cell, 4 pixels wider than the text, is filled and highlighted, not the
        // whole row.
        const int textWidth = c->TextWidth(n->Text()) + 4;
        const TRect tr = Rect(x, top, x + textWidth, top + h);
        // When the control lacks the focus, HideSelection leaves the selected node drawn like any
        // other.
        const bool showSelected = n == FSelected && (Focused() || !FHideSelection);
        c->Brush()->SetColor(showSelected ? clHighlight : FColor);
        c->Font()->SetColor(showSelected ? clHighlightText : FFont->Color());
        c->FillRect(tr);
        // Transparent text keeps the cell fill already painted beneath it.
        c->Brush()->SetStyle(bsClear);
        c->TextOut(x + 2, top + (h - c->TextHeight("Wg")) / 2, n->Text());
        c->Brush()->SetStyle(bsSolid);
        if (n == FSelected && Focused()) DrawFocusRect(dc, tr);
    }
}

// ---- input ----

void TCustomTreeView::ToggleNode(TTreeNode* Node)
{
    if (!Node) return;
    if (Node->Expanded())
        Node->Collapse(false);
    else
        Node->Expand(false);
}

void TCustomTreeView::TreeKeyDown(WORD Key)
{
    // With no selection row is -1, so Down and Up both land on row 0. Every target is clamped into
    // 0..last by go.
    const auto rows = VisibleNodes();
    if (rows.empty()) return;
    int row = FSelected ? RowOf(FSelected) : -1;
    const int last = static_cast<int>(rows.size()) - 1;
    auto go = [&](int r) { SetSelected(rows[static_cast<size_t>(std::max(0, std::min(r, last)))]); };
    switch (Key) {
    case VK_UP: go(row < 0 ? 0 : row - 1); break;
    case VK_DOWN: go(row + 1); break;
    case VK_HOME: go(0); break;
    case VK_END: go(last); break;
    // Page keys move one row less than a screenful: with 6 rows fitting, Page Down from row 2 goes
    // to row 7.
    case VK_PRIOR: go(row - std::max(1, VisibleCount() - 1)); break;
    case VK_NEXT: go(row + std::max(1, VisibleCount() - 1)); break;
    case VK_RIGHT:
    case VK_ADD:
        if (!FSelected) break;
        // Right and numpad plus expand a collapsed node. Only Right then moves into the first
        // child of a node that is already expanded.
        if (!FSelected->Expanded() && FSelected->HasChildren())
            FSelected->Expand(false);
        else if (Key == VK_RIGHT && FSelected->GetFirstChild())
            SetSelected(FSelected->GetFirstChild());
        break;
    case VK_LEFT:
    case VK_SUBTRACT:
        if (!FSelected) break;
        // Left and numpad minus collapse an expanded node. Only Left then moves to the parent, and
        // not from a top-level node.
        if (FSelected->Expanded())
            FSelected->Collapse(false);
        else if (Key == VK_LEFT && FSelected->Parent() && FSelected->Parent()->Parent())
            SetSelected(FSelected->Parent());
        break;
    default: break;
    }
}

void TCustomTreeView::ScrollMessage(bool Vertical, int Code, int Pos)
{
    // Vertical scrolling counts rows and horizontal scrolling counts pixels, in 10-pixel lines
    // with a page 10 pixels short of the client width.
    const int page = Vertical ? std::max(1, VisibleCount() - 1) : std::max(1, ClientWidth() - 10);
    const int line = Vertical ? 1 : 10;
    const int cur = Vertical ? FTopRow : FHorzOffset;
    int next = cur;
    switch (Code) {
    case SB_LINEUP: next = cur - line; break;
    case SB_LINEDOWN: next = cur + line; break;
    case SB_PAGEUP: next = cur - page; break;
    case SB_PAGEDOWN: next = cur + page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = Pos; break;
    case SB_TOP: next = 0; break;
    // A deliberately huge target that the setters clamp to the end.
    case SB_BOTTOM: next = 1 << 30; break;
    // Codes not listed, such as the end-of-scroll notice, change nothing.
    default: return;
    }
    if (Vertical)
        SetTopRow(next);
    else
        SetHorzOffset(next);
}

void TCustomTreeView::DefaultHandler(TMessage& Message)
{
    // Key-downs stop here and never reach the base default handling.
    if (Message.Msg == WM_KEYDOWN) {
        TreeKeyDown(static_cast<WORD>(Message.WParam));
        return;
    }
    TCustomControl::DefaultHandler(Message);
}

void TCustomTreeView::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    // Asking for the arrow keys keeps a dialog from using them to move between controls.
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS; return;
    // Paint fills the whole client area, so the background erase is skipped.
    case WM_ERASEBKGND: Message.Result = 1; return;
    // The thumb position is read as a signed 16-bit value.
    case WM_VSCROLL: ScrollMessage(true, LOWORD(Message.WParam), static_cast<short>(HIWORD(Message.WParam))); return;
    case WM_HSCROLL: ScrollMessage(false, LOWORD(Message.WParam), static_cast<short>(HIWORD(Message.WParam))); return;
    case WM_MOUSEWHEEL: {
        const int delta = static_cast<short>(HIWORD(Message.WParam));
        // Three rows per wheel event, whatever the size of the delta.
        SetTopRow(FTopRow + (delta > 0 ? -3 : 3));
        return;
    }
    case TVM_GETCOUNT: Message.Result = FTreeNodes->Count(); return;
    case TVM_GETVISIBLECOUNT: Message.Result = VisibleCount(); return;
    // The highlight and focus rectangle depend on focus, so every gain or loss of focus repaints.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TCustomControl::WndProc(Message);
        Invalidate();
        return;
    case CM_FONTCHANGED:
        TCustomControl::WndProc(Message);
        // A new font changes the row height and text widths, so layout and scroll bars are redone.
        NodesChanged();
        return;
    default: TCustomControl::WndProc(Message);
    }
}

void TCustomTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) TakeFocusForPress();
    TTreeNode* n = GetNodeAt(X, Y);
    // The change handler may free the view.
    const auto alive = FAlive.Watch();
    if (n && Button == mbLeft) {
        const TRect b = ButtonRect(n);
        // The button is hit within 2 pixels of its sides; the row is already known, so only X is
        // tested.
        const bool onButton = FShowButtons && n->HasChildren() && X >= b.Left - 2 && X < b.Right + 2;
        // A double-click anywhere on the row toggles the node rather than selecting it.
        if (onButton || Shift.Contains(ssDouble))
            ToggleNode(n);
        else
            SetSelected(n);
    } else if (n && Button == mbRight && FRightClickSelect) {
        SetSelected(n);
    }
    if (*alive) TCustomControl::MouseDown(Button, Shift, X, Y);
}

void RegisterTreeViewClasses()
{
    // The static initializer runs the registration once. Form classes are registered first so that
    // TCustomControl exists as the base class.
    static const bool done = [] {
        RegisterFormClasses();
        RegisterClass<TCustomTreeView, TCustomControl>("TCustomTreeView")
            .Prop("Images", &TCustomTreeView::Images, &TCustomTreeView::SetImages)
            .Prop("StateImages", &TCustomTreeView::StateImages, &TCustomTreeView::SetStateImages)
            .Prop("ShowRoot", &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot, true)
            .Prop("ShowButtons", &TCustomTreeView::ShowButtons, &TCustomTreeView::SetShowButtons, true)
            .Prop("RightClickSelect", &TCustomTreeView::RightClickSelect, &TCustomTreeView::SetRightClickSelect, false)
            .Prop("HideSelection", &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection, true)
            .Prop("Indent", &TCustomTreeView::Indent, &TCustomTreeView::SetIndent, 19)
            .Ignored({"BorderStyle", "ReadOnly", "ShowLines", "HotTrack", "RowSelect", "ToolTips", "ChangeDelay",
                "AutoExpand", "SortType", "BevelInner", "BevelOuter", "BevelKind"});
        RegisterClass<TTreeView, TCustomTreeView>("TTreeView");
        return true;
    }();
    (void)done;
}
