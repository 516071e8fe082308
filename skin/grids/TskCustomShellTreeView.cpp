/*
 * Shows a shell namespace as a tree below one root folder; each node owns a TskShellFolder in its
 * Data, which the items' deletion handler frees however the node goes. ReplaceRoot clears the tree
 * and builds one top node for the root, and deeper levels are read only when a node first expands,
 * through CanExpand and FillNode. A selection change tells the linked views the new folder.
 * FUpdatingLinks is held whenever code moves the selection itself, so those changes are not
 * handled twice. Rename, new folder, trash and properties act on the selected node and re-read its
 * parent branch through ReselectChild, and an optional notifier follows the selected folder.
 */
#include "skin/grids/TskCustomShellTreeView.h"

#include "platform/rtl/ScopeGuards.h"
#include "skin/grids/ShellPictures.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/TCustomImageList.h"
#include "platform/vcl/TMenu.h"
#include "platform/win/Input.h"
#include "skin/data/SkinStrings.h"
#include "skin/data/TskSkinData.h"
#include "skin/grids/ShellLabelEdit.h"
#include "skin/grids/ShellVerbs.h"
#include "platform/sys/Desktop.h"
#include "platform/vcl/TScreen.h"
#include "platform/vcl/TypInfo.h"
#include "skin/grids/TskCustomShellComboBox.h"
#include "skin/grids/TskCustomShellListView.h"
#include "skin/grids/TskShellChangeNotifier.h"

namespace {

// The ID list a path names; "Error setting path" when it names nothing.
TItemIDList ParsePath(const std::string& Path)
{
    // The same resolution as a root gives the same answers for names, "~" and bad paths.
    return CreateRootFolder(Path)->FullID();
}

// The node of the root folder: the tree's own, never renamed or thrown away.
bool IsTopNode(const TTreeNode* Node)
{
    return Node->Level() <= 1;
}

// Nulls the node's data after deleting its folder, so NodeFolder on that node gives null instead
// of a freed pointer.
void FreeNodeFolder(TTreeNode* Node)
{
    delete static_cast<TskShellFolder*>(Node->Data());
    Node->SetData(nullptr);
}

// True when List starts with Prefix's items. List is walked with NextItem once per item of Prefix
// to find the byte length of that many leading items, and those bytes are compared. An empty
// Prefix (0 items) gives offset 0 and is a prefix of any list, while a Prefix of 3 items against a
// List of 2 is refused before the walk.
bool IsPrefixOf(const TItemIDList& Prefix, const TItemIDList& List)
{
    const int n = ItemCount(Prefix);
    if (n > ItemCount(List))
        return false;
    std::size_t offset = 0;
    for (int i = 0; i < n; ++i)
        offset = NextItem(List, offset);
    return std::equal(Prefix.begin(), Prefix.begin() + static_cast<std::ptrdiff_t>(offset), List.begin());
}

} // namespace

TskCustomShellTreeView::TskCustomShellTreeView(TComponent* AOwner) : TskSkinCustomTreeView(AOwner), TskShellView(svTree)
{
    // The root folder is the single top node, so no root lines are drawn before it.
    SetShowRoot(false);
    SetRightClickSelect(true);
    // Every node's folder goes with its node, however the node goes.
    Items()->OnDeletion = [this](TTreeNode* Node) {
        // A node waiting for a rename or a slow-click edit is forgotten here, so a later OnRename
        // or OnSlowClick never reaches a deleted node.
        if (Node == FLabelNode)
            FLabelNode = nullptr;
        if (Node == FSlowClickNode)
            FSlowClickNode = nullptr;
        FreeNodeFolder(Node);
    };
    FLabelEdit = std::make_unique<TShellLabelEdit>(this);
    // The rename lands only while the node given to the editor still exists; the deletion handler
    // clears FLabelNode otherwise.
    FLabelEdit->OnRename = [this](const std::string& Name) {
        if (FLabelNode != nullptr)
            RenameNode(FLabelNode, Name);
    };
    // A slow click edits only when its node is still the selected one, and it is disarmed either
    // way, so each arming gives at most one edit.
    FLabelEdit->OnSlowClick = [this] {
        if (FSlowClickNode != nullptr && FSlowClickNode == Selected())
            EditNode(FSlowClickNode);
        FSlowClickNode = nullptr;
    };
}

TskCustomShellTreeView::~TskCustomShellTreeView()
{
    LeaveNavigator();
    // The nodes go before the folder objects' root does, and nothing of this tree is asked after it.
    Items()->OnDeletion = FreeNodeFolder;
    Items()->Clear();
}

// Null for a null node, so Selected() can be passed even when nothing is selected.
TskShellFolder* TskCustomShellTreeView::NodeFolder(const TTreeNode* Node)
{
    return Node != nullptr ? static_cast<TskShellFolder*>(Node->Data()) : nullptr;
}

TskShellFolder* TskCustomShellTreeView::SelectedFolder() const { return NodeFolder(Selected()); }

// Empty when nothing is selected.
std::string TskCustomShellTreeView::Path() const
{
    const TskShellFolder* folder = SelectedFolder();
    return folder != nullptr ? folder->Path() : std::string();
}

// The root name goes to TakeRoot together with whether a root is built yet and whether the
// component is loading; a folder it resolves is installed through ReplaceRoot.
void TskCustomShellTreeView::SetRoot(const std::string& Value)
{
    TakeRoot(FRoot, FRootFolder != nullptr, Loading(), Value,
        [this](std::unique_ptr<TskShellFolder> Folder) { ReplaceRoot(std::move(Folder)); });
}

// The filter decides which children are listed and which nodes show an expand button, so once a
// root exists the whole tree is rebuilt from it.
void TskCustomShellTreeView::SetObjectTypes(TShellObjectTypes Value)
{
    TakeObjectTypes(FObjectTypes, Value, Loading(), [this] {
        if (FRootFolder != nullptr)
            RootChanged();
    });
}

void TskCustomShellTreeView::RootChanged()
{
    // Resolved first: a root that names nothing leaves the tree as it was.
    if (!FInRootChange)
        ReplaceRoot(CreateRootFolder(FRoot));
}

// FInRootChange is held for the whole call, TellRoot included, so a RootChanged or ReplaceRoot
// reached from inside does not start a second rebuild.
void TskCustomShellTreeView::ReplaceRoot(std::unique_ptr<TskShellFolder> Root)
{
    if (FInRootChange)
        return;
    TValueGuard guard(FInRootChange);
    {
        Items()->BeginUpdate();
        // EndUpdate runs even when reading the root throws, so the tree is never left locked.
        TScopeExit endUpdate([this] { Items()->EndUpdate(); });
        // Clearing first frees the old nodes' folders before the root they came from is replaced.
        Items()->Clear();
        FRootFolder = std::move(Root);
        // The top node gets its own folder for the root's ID, apart from FRootFolder, since every
        // node's folder is deleted with its node.
        auto top = std::make_unique<TskShellFolder>(TskShellFolder::Desktop(), FRootFolder->FullID());
        TTreeNode* node = Items()->AddChildObject(nullptr, FRootFolder->DisplayName(), top.get());
        // Ownership passes to the node only after it is added; if adding throws, the unique_ptr
        // still frees the folder.
        TskShellFolder* folder = top.release();
        SetNodeImages(node, *folder);
        node->SetHasChildren(FolderHasChildren(*folder));
        // Expanding fills the first level at once through CanExpand.
        node->Expand(false);
        SetSelected(node);
    }
    // The linked views hear of the root, and the notifier moves, only after the update block has
    // ended and the top node is selected.
    TellRoot(FRoot);
    UpdateNotifierRoot();
}

// Nothing changes while shell images are off. Otherwise the shell image list is installed if the
// tree has none, and the node gets one icon for normal and one for selected.
void TskCustomShellTreeView::SetNodeImages(TTreeNode* Node, const TskShellFolder& Folder)
{
    if (!FUseShellImages)
        return;
    if (Images() == nullptr)
        SetImages(ShellImages(false));
    Node->SetImageIndex(Folder.IconIndex(false));
    Node->SetSelectedIndex(Folder.IconIndex(true));
}

// A folder shows an expand button when it holds anything the filter lists. Files count only when
// otNonFolders is listed and the item is a folder; otherwise the filter is cut to folders and
// hidden. Example: with {otFolders, otNonFolders}, a folder holding only files can expand, while
// with {otFolders} it cannot.
bool TskCustomShellTreeView::FolderHasChildren(const TskShellFolder& Folder) const
{
    if (FObjectTypes.Contains(otNonFolders) && Folder.IsFolder())
        return Folder.HasChildren(FObjectTypes);
    return Folder.HasChildren(FObjectTypes * TShellObjectTypes{otFolders, otHidden});
}

// The node owns the folder from the moment it is added, so the raw pointer stays valid for the
// handler. A vetoed node is deleted again, its folder freed by the deletion handler, and null is
// returned.
TTreeNode* TskCustomShellTreeView::AddFolderNode(TTreeNode* Parent, std::unique_ptr<TskShellFolder> Folder)
{
    TskShellFolder* folder = Folder.get();
    TTreeNode* node = Items()->AddChildObject(Parent, folder->DisplayName(), Folder.release());
    node->SetHasChildren(FolderHasChildren(*folder));
    SetNodeImages(node, *folder);
    bool canAdd = true;
    if (OnAddFolder)
        OnAddFolder(this, folder, canAdd);
    if (!canAdd) {
        node->Delete();
        return nullptr;
    }
    return node;
}

void TskCustomShellTreeView::FillNode(TTreeNode* Node)
{
    TskShellFolder* folder = NodeFolder(Node);
    if (folder == nullptr)
        return;
    // A busy cursor and one batched update cover the whole read of the folder.
    TBusyCursor busy;
    Items()->BeginUpdate();
    TScopeExit endUpdate([this] { Items()->EndUpdate(); });
    // The folder model gives them in the namespace's order: folders first, each by name.
    for (auto& child : folder->Children(FObjectTypes))
        AddFolderNode(Node, std::move(child));
}

// Reads a folder's children on its first expansion. At design time a node that already has
// children expands without reading, and the base class can still refuse.
bool TskCustomShellTreeView::CanExpand(TTreeNode* Node)
{
    if (ComponentState().Contains(csDesigning) && Node->Count() > 0)
        return true;
    if (!TskSkinCustomTreeView::CanExpand(Node))
        return false;
    TskShellFolder* folder = NodeFolder(Node);
    if (folder != nullptr && folder->IsFolder()) {
        // Only a node marked as having children but not yet filled is read, so expanding it again
        // adds no duplicates.
        if (Node->HasChildren() && Node->Count() == 0)
            FillNode(Node);
    } else if (folder != nullptr) {
        // A file (listed with otNonFolders) is opened in the user's program for it instead.
        OpenWithDesktop(folder->Path());
    }
    // The flag follows what was really added, so a folder whose children were all filtered out or
    // vetoed loses its expand button. A file also returns true, and its expansion then shows
    // nothing.
    Node->SetHasChildren(Node->Count() > 0);
    return true;
}

void TskCustomShellTreeView::Change(TTreeNode* Node)
{
    TskSkinCustomTreeView::Change(Node);
    // Skipped while code sets the selection and moves the views itself, for no node, and while the
    // tree is being destroyed.
    if (FUpdatingLinks || Node == nullptr || ComponentState().Contains(csDestroying))
        return;
    TskShellFolder* folder = NodeFolder(Node);
    // A file (shown with otNonFolders) moves the views to the folder holding it.
    if (folder != nullptr && !folder->IsFolder() && Node->Parent() != nullptr)
        folder = NodeFolder(Node->Parent());
    if (folder == nullptr)
        return;
    // Held while the views move, so a selection change they cause on this tree is not handled
    // again here.
    TValueGuard updating(FUpdatingLinks);
    MoveLinkedViews(folder);
    UpdateNotifierRoot();
}

void TskCustomShellTreeView::MoveLinkedViews(TskShellFolder* Folder)
{
    if (Folder != nullptr)
        TellFolder(Folder->FullID());
}

TskCustomShellListView* TskCustomShellTreeView::ShellListView() const { return LinkedViewAs<TskCustomShellListView>(svList); }

TskCustomShellComboBox* TskCustomShellTreeView::ShellComboBox() const { return LinkedViewAs<TskCustomShellComboBox>(svPathBox); }

void TskCustomShellTreeView::SetShellComboBox(TskCustomShellComboBox* Value) { SetLinkedView(svPathBox, Value); }

// Only direct children are searched, comparing full IDs; the first match wins, and null means the
// ID is not shown under Parent.
TTreeNode* TskCustomShellTreeView::FindChild(TTreeNode* Parent, const TItemIDList& ID)
{
    for (TTreeNode* child = Parent->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        if (NodeFolder(child) != nullptr && NodeFolder(child)->FullID() == ID)
            return child;
    return nullptr;
}

// Selects the node for an ID by walking down from the root. Nothing happens while loading, when
// the ID is already selected, when the tree is empty or when the ID is not under the root.
void TskCustomShellTreeView::SetPathFromID(const TItemIDList& ID)
{
    if (Loading())
        return;
    if (SelectedFolder() != nullptr && SelectedFolder()->FullID() == ID)
        return;
    TTreeNode* node = Items()->GetFirstNode();
    if (node == nullptr || FRootFolder == nullptr || !IsPrefixOf(FRootFolder->FullID(), ID))
        return;
    TValueGuard updating(FUpdatingLinks);
    {
        Items()->BeginUpdate();
        TScopeExit endUpdate([this] { Items()->EndUpdate(); });
        // Steps no longer than the root's ID are the root and its ancestors, which the top node
        // already stands for. Example: with a root of 2 items and an ID of 4 items, only the steps
        // of 3 and 4 items are walked, each expanding the current node (which fills it) before its
        // child is looked up.
        const int rootLevel = ItemCount(FRootFolder->FullID());
        for (const TItemIDList& step : ParentChain(ID)) {
            if (ItemCount(step) <= rootLevel)
                continue;
            node->Expand(false);
            TTreeNode* child = FindChild(node, step);
            if (child == nullptr)
                break; // not shown in this tree (hidden, vetoed or gone): the nearest folder is selected
            node = child;
        }
        SetSelected(node);
    }
    // Change was silenced by FUpdatingLinks, so the views are moved here once, for the final
    // selection.
    MoveLinkedViews(SelectedFolder());
    UpdateNotifierRoot();
}

// ParsePath throws before anything changes when the path names nothing. The path is kept so that
// CreateWnd can select it again once the window exists, since SetPathFromID does nothing while
// loading.
void TskCustomShellTreeView::SetPath(const std::string& Value)
{
    const TItemIDList id = ParsePath(Value);
    SetPathFromID(id);
    if (Selected() != nullptr)
        Selected()->Expand(false);
    FPendingPath = Value;
}

// Has an effect only when the computer folder lies under this tree's root; its node is then
// opened.
void TskCustomShellTreeView::SelectComputerFolder()
{
    SetPathFromID(CreateRootFolder(RootFolderName(rfMyComputer))->FullID());
    if (Selected() != nullptr)
        Selected()->Expand(false);
}

void TskCustomShellTreeView::RefreshNode(TTreeNode* Node)
{
    TskShellFolder* folder = NodeFolder(Node);
    if (folder == nullptr)
        return;
    // The selected ID, the open children and the scroll row are recorded first, since deleting the
    // children frees their folders.
    const TItemIDList selected = SelectedFolder() != nullptr ? SelectedFolder()->FullID() : TItemIDList{};
    // Which children were open, to open them again after the folder was read anew.
    std::vector<TItemIDList> expanded;
    for (TTreeNode* child = Node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        if (child->Expanded() && NodeFolder(child) != nullptr)
            expanded.push_back(NodeFolder(child)->FullID());
    const bool wasExpanded = Node->Expanded();
    const int top = TopRow();
    TValueGuard updating(FUpdatingLinks);
    {
        Items()->BeginUpdate();
        TScopeExit endUpdate([this] { Items()->EndUpdate(); });
        TBusyCursor busy;
        // Deleting the children frees their folders and drops the selection when it was among
        // them.
        Node->DeleteChildren();
        Node->SetHasChildren(FolderHasChildren(*folder));
        if (wasExpanded) {
            Node->Expand(false);
            // Only children that were open directly below Node are opened again, matched by ID
            // since the nodes are new.
            for (const TItemIDList& id : expanded)
                if (TTreeNode* child = FindChild(Node, id))
                    child->Expand(false);
        }
    }
    if (Selected() == nullptr && !selected.empty()) {
        // The selection was inside the re-read branch: back to it, or to the branch when it is gone.
        FUpdatingLinks = false;
        SetPathFromID(selected);
        if (Selected() == nullptr)
            SetSelected(Node);
    }
    // The top row is put back last, after the branch has grown or shrunk.
    SetTopRow(top);
}

// A list linked at run time gets this tree's root and is moved to the selected folder.
// FUpdatingLinks is held meanwhile, so the selection changes this causes are not handled as new
// ones.
void TskCustomShellTreeView::SetShellListView(TskCustomShellListView* Value)
{
    if (Value == ShellListView())
        return;
    SetLinkedView(svList, Value);
    if (Value != nullptr && !Loading() && FRootFolder != nullptr) {
        Value->SetRoot(FRoot);
        if (SelectedFolder() != nullptr) {
            TValueGuard updating(FUpdatingLinks);
            MoveLinkedViews(SelectedFolder());
        }
    }
}

// While loading, the value is only stored and Loaded applies it. Otherwise the watch starts at the
// selected folder, else at the root, and each change re-reads the selected node.
void TskCustomShellTreeView::SetAutoRefresh(bool Value)
{
    if (Value == FAutoRefresh)
        return;
    FAutoRefresh = Value;
    if (Loading())
        return;
    const TskShellFolder* folder = SelectedFolder() != nullptr ? SelectedFolder() : FRootFolder.get();
    SwitchFolderWatch(FNotifier, this, Value, folder != nullptr ? folder->Path() : std::string(), [this] {
        if (Selected() != nullptr)
            RefreshNode(Selected());
    });
}

// The watch follows the selected folder, else the root; without a notifier nothing is done.
void TskCustomShellTreeView::UpdateNotifierRoot()
{
    if (FNotifier == nullptr)
        return;
    const TskShellFolder* folder = SelectedFolder() != nullptr ? SelectedFolder() : FRootFolder.get();
    if (folder != nullptr)
        FNotifier->SetRoot(folder->Path());
}

void TskCustomShellTreeView::CreateWnd()
{
    TskSkinCustomTreeView::CreateWnd();
    if (Loading())
        return;
    if (FRootFolder == nullptr || Items()->Count() == 0) {
        try {
            RootChanged();
        } catch (const Exception&) {
            // A stored root that no longer exists leaves an empty tree; the window itself is fine.
            return;
        }
    }
    // A pending path that no longer resolves is dropped, so a later window does not try it again.
    if (!FPendingPath.empty()) {
        try {
            SetPath(FPendingPath);
        } catch (const Exception&) {
            FPendingPath.clear();
        }
    }
}

// AutoRefresh is held off while the root is read and then set back. SetAutoRefresh(true) differs
// from the false stored meanwhile, so the watch starts once, at the folder selected after the
// build.
void TskCustomShellTreeView::Loaded()
{
    TskSkinCustomTreeView::Loaded();
    const bool autoRefresh = FAutoRefresh;
    FAutoRefresh = false;
    try {
        RootChanged();
    } catch (const Exception&) {
        // A stored root that names nothing here: the tree stays empty until Root is set.
    }
    SetAutoRefresh(autoRefresh);
}

// The static is initialised once, so however often this is called, the classes, the enum and their
// properties are registered a single time. Root defaults to "rfDesktop" and ObjectTypes to folders
// only.
void RegisterShellTreeViewClasses()
{
    static const bool done = [] {
        RegisterSkinTreeViewClass();
        RegisterEnum<TShellObjectType>({"otFolders", "otNonFolders", "otHidden"});
        using T = TskCustomShellTreeView;
        RegisterClass<T, TskSkinCustomTreeView>("TskCustomShellTreeView")
            .Prop("Root", &T::Root, &T::SetRoot, std::string("rfDesktop"))
            .Prop("ObjectTypes", &T::ObjectTypes, &T::SetObjectTypes, TShellObjectTypes{otFolders})
            .Prop("AutoContextMenus", &T::AutoContextMenus, &T::SetAutoContextMenus, true)
            .Prop("AutoRefresh", &T::AutoRefresh, &T::SetAutoRefresh, false)
            .Prop("UseShellImages", &T::UseShellImages, &T::SetUseShellImages, true)
            .Prop("ShellListView", &T::ShellListView, &T::SetShellListView)
            .Event("OnAddFolder", &T::OnAddFolder);
        RegisterClass<TskSkinDirTreeView, T>("TskSkinDirTreeView");
        return true;
    }();
    (void)done;
}

// ---------------------------------------------------------------------------------------------
// Verbs

TWinControl* TskCustomShellTreeView::LabelEditor() const { return FLabelEdit->Editor(); }

// Context-menu messages are handled first, with a right-button release carrying the shift state
// from WParam; all others go to the base.
void TskCustomShellTreeView::WndProc(TMessage& Message)
{
    const auto release = [this, &Message](TPoint P) { return RightButtonReleased(P, KeysToShiftState(Message.WParam)); };
    if (ContextMenuMessage(this, Message, FAutoContextMenus, release, [this](TPoint P) { ShowContextMenu(P); }))
        return;
    TskSkinCustomTreeView::WndProc(Message);
}

// F2 renames the selected node and Alt+Enter shows properties. Either key is zeroed after the base
// has seen it, so nothing else acts on it.
void TskCustomShellTreeView::KeyDown(WORD& Key, TShiftState Shift)
{
    TskSkinCustomTreeView::KeyDown(Key, Shift);
    if (Key == VK_F2 && Selected() != nullptr) {
        EditNode(Selected());
        Key = 0;
    } else if (Key == VK_RETURN && Shift.Contains(ssAlt)) {
        ShowProperties();
        Key = 0;
    }
}

void TskCustomShellTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A plain press on the node already selected, in the focused tree, may be a slow second click.
    TTreeNode* node = GetNodeAt(X, Y);
    const bool plain = Button == mbLeft && !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssDouble);
    // Worked out before the base handler, which may change the selection, so a first click on
    // another node does not count as a second click.
    const bool arms = plain && Focused() && node != nullptr && node == Selected();
    FSlowClickNode = arms ? node : nullptr;
    FLabelEdit->MouseDown(arms);
    TskSkinCustomTreeView::MouseDown(Button, Shift, X, Y);
}

// Only a left release over the armed node completes a slow click.
void TskCustomShellTreeView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TskSkinCustomTreeView::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft)
        FLabelEdit->MouseUp(FSlowClickNode != nullptr && GetNodeAt(X, Y) == FSlowClickNode);
}

void TskCustomShellTreeView::ShowContextMenu(TPoint ScreenPos)
{
    if (ScreenPos.X == -1 && ScreenPos.Y == -1) {
        // From the keyboard: at the selected node, else the tree's corner.
        const TRect r = Selected() != nullptr ? NodeRect(Selected()) : TRect{0, 0, 0, 0};
        ScreenPos = ClientToScreen(TPoint{r.Left + 8, r.Bottom});
    }
    // The menu is made once and kept, and is filled from this call's verbs each time.
    if (FMenu == nullptr) {
        FMenu = NewShellMenu(this);
        FMenu->SetPopupComponent(this);
    }
    TShellMenuVerbs verbs;
    if (const TskShellFolder* folder = SelectedFolder()) {
        // The top node can be opened and asked for its properties, but not renamed or trashed.
        const bool top = IsTopNode(Selected());
        verbs.Open = [this] { OpenSelected(); };
        if (!top && folder->CanRename())
            verbs.Rename = [this] { EditNode(Selected()); };
        if (folder->IsFolder() && !folder->ReadOnly()) {
            // Skin texts are passed only when the skin has resource strings; otherwise null goes
            // to SkinResString.
            const TskSkinData* texts = SkinData() != nullptr && SkinData()->ResourceStrData() != nullptr ? SkinData() : nullptr;
            verbs.NewFolder = [this, texts] { CreateNewFolder(SkinResString(texts, "MSG_NEWFOLDER")); };
        }
        if (!top && folder->CanDelete())
            verbs.Trash = [this] { TrashSelected(); };
        verbs.Properties = [this] { ShowProperties(); };
    }
    // With nothing selected, every verb is left empty.
    FillShellMenu(FMenu, SkinData(), verbs);
    FMenu->Popup(ScreenPos.X, ScreenPos.Y);
}

// Opening a folder expands its node; a file goes to the program the desktop opens it with.
void TskCustomShellTreeView::OpenSelected()
{
    TTreeNode* node = Selected();
    TskShellFolder* folder = NodeFolder(node);
    if (folder == nullptr)
        return;
    if (folder->IsFolder())
        node->Expand(false);
    else
        OpenWithDesktop(folder->Path());
}

// Only a folder node gets a new folder, and an empty path from MakeNewFolder means nothing was
// made. The branch is re-read and the new child selected. The rename editor starts only when that
// child was found, since otherwise the parent stays selected.
void TskCustomShellTreeView::CreateNewFolder(const std::string& BaseName)
{
    TTreeNode* node = Selected();
    const TskShellFolder* folder = NodeFolder(node);
    if (folder == nullptr || !folder->IsFolder())
        return;
    const std::string path = MakeNewFolder(folder->Path(), BaseName, FNewFolderCount);
    if (path.empty())
        return;
    ReselectChild(node, ExtractFileName(path));
    if (Selected() != node)
        EditNode(Selected());
}

// Re-reads Parent, opens it and selects the last child whose display name equals Name, or Parent
// itself when none does, so an empty Name selects Parent.
void TskCustomShellTreeView::ReselectChild(TTreeNode* Parent, const std::string& Name)
{
    RefreshNode(Parent);
    Parent->Expand(false);
    TTreeNode* found = Parent;
    for (TTreeNode* child = Parent->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        if (NodeFolder(child) != nullptr && NodeFolder(child)->DisplayName() == Name)
            found = child;
    SetSelected(found);
    MakeVisible(found);
}

// The top node is never trashed. A failure leaves the tree as it is and shows the user the path.
void TskCustomShellTreeView::TrashSelected()
{
    TTreeNode* node = Selected();
    TskShellFolder* folder = NodeFolder(node);
    if (folder == nullptr || IsTopNode(node))
        return;
    const std::string path = folder->Path();
    if (!MoveToTrash(path)) {
        TellUser("Could not move to the trash:\n" + path);
        return;
    }
    // The node goes with its folder; its parent is selected.
    ReselectChild(node->Parent(), std::string());
}

void TskCustomShellTreeView::ShowProperties()
{
    if (TskShellFolder* folder = SelectedFolder())
        TellUser(ShellItemProperties(*folder));
}

// Starts the in-place editor over a node that can be renamed, never over the top node.
void TskCustomShellTreeView::EditNode(TTreeNode* Node)
{
    TskShellFolder* folder = NodeFolder(Node);
    if (folder == nullptr || IsTopNode(Node) || !folder->CanRename())
        return;
    MakeVisible(Node);
    // The text starts where the tree draws it: after the indent of its level and its picture.
    const TRect row = NodeRect(Node);
    const int level = Node->Level() - 1 + (ShowRoot() ? 1 : 0);
    // Example: Level 2 without root lines gives 1 indent, so with Indent 19, no horizontal scroll
    // and 16-pixel images the text starts at 2 + 19 + 18 = 39. The box is at least 80 pixels wide.
    const int left = 2 + level * Indent() - HorzOffset() + (Images() != nullptr ? Images()->Width() + 2 : 0);
    FLabelNode = Node;
    FLabelEdit->Start(folder->DisplayName(), Rect(left, row.Top, std::max(left + 80, row.Right - 2), row.Bottom));
}

// A failed rename shows the error and leaves the tree as it was. The parent is taken before
// renaming, since re-reading it deletes Node.
void TskCustomShellTreeView::RenameNode(TTreeNode* Node, const std::string& Name)
{
    TskShellFolder* folder = NodeFolder(Node);
    TTreeNode* parent = Node->Parent();
    if (folder == nullptr || IsTopNode(Node))
        return;
    try {
        // Never over an existing name: the folder model refuses it.
        folder->Rename(Name);
    } catch (const Exception& e) {
        TellUser(e.Message());
        return;
    }
    // The folders below it have new paths too: the branch is read again.
    ReselectChild(parent, Name);
}
