/*
 * Keeps a table of window records behind slot-and-generation handles and implements the window
 * calls on top of it: classes, creation and destruction, procedures and per-window data, the
 * parent tree, coordinates, showing, moving, z-order and hit testing. NewHandle and FreeHandle
 * hand out handles, and Find turns a handle back into its record only while slot and generation
 * both match, so a stale handle yields null rather than a reused window. Children sit in each
 * parent's Children vector ordered by Order, with an optional index by top edge for long lists,
 * while top-level windows live in Table().Top, topmost first. Any SendMessage may run a handler
 * that destroys or re-parents windows, so records are fetched again with Find after each such
 * call. Each change to where windows are bumps a places counter, so results stamped with an older
 * count can be recognised as stale.
 */
#include "platform/win/Window.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <unordered_map>

#include <unistd.h>

#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WinInternal.h"

using namespace WinInternal;

namespace {

// Handle = generation << 32 | slot. The live generation of every slot is also kept in atomics, in
// chunks that never move, so that other threads can tell a live handle without taking the GUI
// thread's structures.
constexpr std::size_t ChunkBits = 12;
// Each chunk holds 4096 generations; with MaxChunks chunks the atomics cover 4096 * 1024 = 4194304
// slots, and a slot past that has no atomic, so IsWindow reports it as no window.
constexpr std::size_t ChunkSize = std::size_t(1) << ChunkBits;
constexpr std::size_t MaxChunks = 1024;

struct TGenChunk {
    // Zero means no live window in that slot; generations handed out by NewHandle skip 0.
    std::array<std::atomic<std::uint32_t>, ChunkSize> Gen{};
};

// Chunk pointers start null and are each set at most once, under GenChunkLock; readers load them
// without the lock.
std::array<std::atomic<TGenChunk*>, MaxChunks> GenChunks{};
std::mutex GenChunkLock;

// Returns the atomic generation for a slot, allocating its chunk when create is set; with create
// false, a slot whose chunk was never made gives null. The acquire load lets readers see a fully
// built chunk, and the second load under the lock keeps two creators from both allocating.
std::atomic<std::uint32_t>* GenSlot(std::uint32_t slot, bool create)
{
    std::size_t c = slot >> ChunkBits;
    if (c >= MaxChunks)
        return nullptr;
    TGenChunk* chunk = GenChunks[c].load(std::memory_order_acquire);
    if (!chunk && create) {
        std::lock_guard lock(GenChunkLock);
        chunk = GenChunks[c].load(std::memory_order_relaxed);
        if (!chunk) {
            chunk = new TGenChunk;   // lives for the process: other threads may read it at any time
            GenChunks[c].store(chunk, std::memory_order_release);
        }
    }
    // slot & (ChunkSize - 1) is the entry within the chunk: slot 4100 is chunk 1, entry 4.
    return chunk ? &chunk->Gen[slot & (ChunkSize - 1)] : nullptr;
}

struct TSlot {
    // Bumped on each reuse of the slot; it wraps from the maximum to 1, so a live handle never
    // carries generation 0.
    std::uint32_t Generation = 0;
    std::unique_ptr<TWindowRec> Rec;
};

struct TWindowTable {
    std::vector<TSlot> Slots = std::vector<TSlot>(1);   // slot 0 is never used: handle 0 is "no window"
    // Slots whose records were freed; reused last-in first-out before the table grows.
    std::vector<std::uint32_t> Free;
    std::vector<HWND> Top;   // top-level windows, top first
    std::unordered_map<std::string, std::shared_ptr<TClassRec>> Classes;
    // Procedure boxes by token; the token is what GWLP_WNDPROC reads and writes and what
    // CallWindowProc looks up.
    std::unordered_map<LONG_PTR, std::shared_ptr<TProcBox>> Instances;
    LONG_PTR NextToken = 0x10001;
};

TWindowTable& Table()
{
    static TWindowTable* t = new TWindowTable;   // never freed: windows may be touched during exit
    return *t;
}

// The low 32 bits of a handle are the slot and the high 32 the generation: handle 0x300000005 is
// slot 5, generation 3.
std::uint32_t SlotOf(HWND h) { return static_cast<std::uint32_t>(h & 0xFFFFFFFFu); }
std::uint32_t GenOf(HWND h) { return static_cast<std::uint32_t>(h >> 32); }

// Class names match without regard to case; only ASCII A to Z are folded, so "MyClass" and
// "MYCLASS" share one key.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Registers a procedure under a fresh token from NextToken; Instances keeps a shared reference, so
// the box lives until FreeObjectInstance erases it and every window or caller holding it lets go.
std::shared_ptr<TProcBox> NewProc(WNDPROC proc)
{
    auto box = std::make_shared<TProcBox>();
    box->Proc = std::move(proc);
    box->Token = Table().NextToken++;
    Table().Instances[box->Token] = box;
    return box;
}

// Puts rec in a free or new slot, bumps that slot's generation so older handles to it stop
// matching, and publishes the generation for IsWindow. Example: slot 5 freed at generation 3 and
// reused gets generation 4 and handle 0x400000005; the old 0x300000005 then fails Find.
HWND NewHandle(std::unique_ptr<TWindowRec> rec)
{
    TWindowTable& t = Table();
    std::uint32_t slot;
    if (!t.Free.empty()) {
        slot = t.Free.back();
        t.Free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.Slots.size());
        t.Slots.emplace_back();
    }
    TSlot& s = t.Slots[slot];
    if (++s.Generation == 0)
        s.Generation = 1;
    HWND h = (static_cast<HWND>(s.Generation) << 32) | slot;
    rec->Handle = h;
    s.Rec = std::move(rec);
    // A slot past the atomic chunks gets no published generation: Find still finds the window, but
    // IsWindow answers FALSE for it.
    if (auto* g = GenSlot(slot, true))
        g->store(s.Generation, std::memory_order_release);
    return h;
}

void FreeHandle(HWND h)
{
    TWindowTable& t = Table();
    std::uint32_t slot = SlotOf(h);
    // The atomic generation is cleared first, so other threads see the handle dead before the
    // record goes away.
    if (auto* g = GenSlot(slot, false))
        g->store(0, std::memory_order_release);
    // The record is moved out first: its destructor may reach the table (a backend window going away).
    std::unique_ptr<TWindowRec> rec = std::move(t.Slots[slot].Rec);
    // The slot is already empty and free when the record's destructor runs, so a window created
    // from that destructor may take this slot under a new generation.
    t.Free.push_back(slot);
    rec.reset();
}

// This is the key under which a child sits in its parent's by-place set: rectangle, order, handle
// and visibility. An entry must be erased with these same values before any of them changes.
TChildPlace PlaceOf(const TWindowRec& c) { return {c.Rect, c.Order, c.Handle, (c.Style & WS_VISIBLE) != 0}; }

void RemoveFrom(std::vector<HWND>& list, HWND h) { list.erase(std::remove(list.begin(), list.end(), h), list.end()); }

// Null when the child has no parent, the parent is gone, or the parent keeps no by-place index.
TChildPlaces* PlacesOfParent(const TWindowRec& child)
{
    TWindowRec* p = child.Parent ? Find(child.Parent) : nullptr;
    return p ? p->Places.get() : nullptr;
}

void NotePlace(TChildPlaces* places, const TWindowRec& child)
{
    if (!places)
        return;
    places->ByTop.insert(PlaceOf(child));
    // Tallest only grows here; it is the height bound ChildrenMeeting uses to start its search
    // above the area.
    places->Tallest = std::max(places->Tallest, child.Rect.Height());
}

// Changes a child's rectangle or style (no message goes out meanwhile), keeping its parent's list of
// children by place up to date.
template <class TChange>
void ChangePlace(TWindowRec& child, TChange&& change)
{
    TChildPlaces* places = PlacesOfParent(child);
    // The old entry is erased while the record still holds the old place; erasing after change()
    // would miss it and leave a stale entry behind.
    if (places)
        places->ByTop.erase(PlaceOf(child));
    change();
    NotePlace(places, child);
}

// A parent's children stand in the order of their Order, so that one is found by a binary search: a
// long list of rows loses one after the other without a walk over the rest each time.
std::vector<HWND>::iterator ChildSlot(TWindowRec& parent, const TWindowRec& child)
{
    auto& kids = parent.Children;
    // The search relies on kids being sorted by Order; a handle whose record is gone counts as not
    // less and stops the search there.
    auto it = std::lower_bound(kids.begin(), kids.end(), child.Order, [](HWND c, std::int64_t order) {
        const TWindowRec* r = Find(c);
        return r && r->Order < order;
    });
    // When the binary search lands on another window with an equal order, or on a dead entry, a
    // linear find is the fallback.
    return it != kids.end() && *it == child.Handle ? it : std::find(kids.begin(), kids.end(), child.Handle);
}

// Removes the child from the parent's Children and index; the remaining siblings keep their Order
// values, and gaps do no harm because the binary search needs only sorted order.
void Unlink(TWindowRec& parent, TWindowRec& child)
{
    if (auto it = ChildSlot(parent, child); it != parent.Children.end())
        parent.Children.erase(it);
    if (parent.Places)
        parent.Places->ByTop.erase(PlaceOf(child));
}

// Puts the child on top of its siblings, at the bottom, or just below `after` (on top when `after` is
// not among them).
void Link(TWindowRec& parent, TWindowRec& child, bool bottom, HWND after = 0)
{
    auto& kids = parent.Children;
    auto at = kids.begin();
    if (bottom)
        at = kids.end();
    else if (after)
        if (auto it = std::find(kids.begin(), kids.end(), after); it != kids.end())
            at = it + 1;
    // At either end the child's Order is one past its neighbour's, which keeps the list sorted
    // without renumbering: on top before a front sibling of Order 0 it gets -1, at the bottom
    // after Order 7 it gets 8. With no siblings the child keeps the Order it has.
    if (at == kids.end() && !kids.empty())
        child.Order = Find(kids.back())->Order + 1;
    else if (at == kids.begin() && !kids.empty())
        child.Order = Find(kids.front())->Order - 1;
    at = kids.insert(at, child.Handle);
    // An insert between two siblings has no free order number, so every child is renumbered 0, 1,
    // 2, ... in list order. The by-place index, whose keys hold the old orders, is dropped;
    // ChildrenMeeting rebuilds it the next time it needs it.
    if (kids.size() > 1 && at != kids.begin() && at + 1 != kids.end()) {
        // Between two siblings: numbered anew, and the list by place with them.
        for (std::size_t i = 0; i < kids.size(); ++i)
            Find(kids[i])->Order = static_cast<std::int64_t>(i);
        parent.Places.reset();
        return;
    }
    // At either end only the new entry is added; with no index this does nothing.
    NotePlace(parent.Places.get(), child);
}

// The z-order place of a new or re-ordered top-level window: topmost ones stay above the others.
void InsertTop(HWND h, bool atBottom)
{
    // firstPlain is the first window that is not topmost (or a dead handle), the boundary between
    // the topmost band and the rest. A topmost window goes to the very front, or to the bottom of
    // the topmost band; a plain one goes to the top of the plain band, or to the very end.
    // Example: Top = [T1, P1, P2] with only T1 topmost; raising P2 gives [T1, P2, P1].
    auto& top = Table().Top;
    RemoveFrom(top, h);
    TWindowRec* w = Find(h);
    bool topMost = w && (w->ExStyle & WS_EX_TOPMOST);
    auto firstPlain = std::find_if(top.begin(), top.end(), [](HWND o) {
        TWindowRec* r = Find(o);
        return !r || !(r->ExStyle & WS_EX_TOPMOST);
    });
    if (topMost)
        top.insert(atBottom ? firstPlain : top.begin(), h);
    else
        top.insert(atBottom ? top.end() : firstPlain, h);
}

// A child's Rect is relative to its parent's client area, so each ancestor's position and client
// offset are added; a top-level Rect is already in screen coordinates. The walk stops at a parent
// that no longer exists. Example: a child at (10,5) in a parent at (100,200) whose client starts
// at (4,30) gives (114,235).
TPoint ScreenOrigin(const TWindowRec& w)
{
    TPoint p = w.Rect.TopLeft();
    const TWindowRec* cur = &w;
    while (cur->Parent) {
        const TWindowRec* parent = Find(cur->Parent);
        if (!parent)
            break;
        p.X += parent->Client.Left + parent->Rect.Left;
        p.Y += parent->Client.Top + parent->Rect.Top;
        cur = parent;
    }
    return p;
}

// Asks the window through WM_NCCALCSIZE how much of windowRect is client area, then turns the
// answer into window coordinates clamped into the window. Example: windowRect (100,100)-(300,250)
// and a reply of (104,130)-(296,246) give client (4,30)-(196,146).
TRect ComputeClient(HWND h, const TRect& windowRect)
{
    NCCALCSIZE_PARAMS p;
    p.rgrc[0] = windowRect;
    SendMessage(h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&p.rgrc[0]));
    TRect c = p.rgrc[0];
    // Client in window coordinates, never outside the window and never negative.
    c.Left = std::clamp(c.Left - windowRect.Left, 0, std::max(0, windowRect.Width()));
    c.Top = std::clamp(c.Top - windowRect.Top, 0, std::max(0, windowRect.Height()));
    // Right and Bottom are held at or past Left and Top, so the client size never goes negative,
    // even when the handler returns an inverted rectangle.
    c.Right = std::clamp(c.Right - windowRect.Left, c.Left, std::max(c.Left, windowRect.Width()));
    c.Bottom = std::clamp(c.Bottom - windowRect.Top, c.Top, std::max(c.Top, windowRect.Height()));
    return c;
}

}  // namespace

namespace WinInternal {

// Null for slot 0, a slot never allocated, a generation mismatch (the slot was freed or reused) or
// an emptied slot. Unlike IsWindow, it reads the table itself rather than the atomics.
TWindowRec* Find(HWND h)
{
    std::uint32_t slot = SlotOf(h);
    TWindowTable& t = Table();
    if (slot == 0 || slot >= t.Slots.size())
        return nullptr;
    TSlot& s = t.Slots[slot];
    if (s.Generation != GenOf(h) || !s.Rec)
        return nullptr;
    return s.Rec.get();
}

const std::vector<HWND>& TopLevels() { return Table().Top; }

namespace {

// Counts the changes to where windows are; what was worked out from them at another count is stale.
std::uint64_t& PlacesGeneration()
{
    // Starts at 1 and only ever grows; a stamp taken earlier that no longer equals it marks a
    // stale result.
    static std::uint64_t generation = 1;
    return generation;
}

// Below this many children a look at each costs less than keeping them by place.
constexpr std::size_t LongListOfChildren = 64;

// Builds the by-place index from scratch over the current children, skipping dead handles; runs
// when the index was never built or Link's renumbering dropped it.
void MakePlaces(TWindowRec& w)
{
    w.Places = std::make_unique<TChildPlaces>();
    for (HWND h : w.Children)
        if (const TWindowRec* c = Find(h)) {
            w.Places->ByTop.insert(PlaceOf(*c));
            w.Places->Tallest = std::max(w.Places->Tallest, c->Rect.Height());
        }
}

}  // namespace

void PlacesChanged() { ++PlacesGeneration(); }

std::uint64_t PlacesStamp() { return PlacesGeneration(); }

std::vector<TChildPlace> ChildrenMeeting(TWindowRec& w, const TRect& area, bool hidden)
{
    std::vector<TChildPlace> meeting;
    ChildrenMeeting(w, area, hidden, meeting);
    return meeting;
}

// Collects the children whose rectangle intersects area, hidden ones too when hidden is set. Short
// lists are walked in z-order, so results come top first. Long lists go through the index, from
// the first child that could reach the area up to the first whose top is at or below area.Bottom,
// and are then sorted by Z to give the same top-first order.
void ChildrenMeeting(TWindowRec& w, const TRect& area, bool hidden, std::vector<TChildPlace>& meeting)
{
    meeting.clear();
    TRect hit;
    if (w.Children.size() < LongListOfChildren) {
        for (HWND h : w.Children) {
            const TWindowRec* c = Find(h);
            if (c && (hidden || (c->Style & WS_VISIBLE)) && IntersectRect(hit, c->Rect, area))
                meeting.push_back(PlaceOf(*c));
        }
        return;
    }
    if (!w.Places)
        MakePlaces(w);
    const auto& places = w.Places->ByTop;
    // A child whose top lies the tallest child's height or more above the area ends above it.
    TChildPlace from;
    // A child whose top lies at area.Top - Tallest ends exactly at area.Top and does not
    // intersect, so the scan starts one pixel lower. Example: with area.Top 500 and Tallest 40 it
    // starts at 461; a child with top 460 and height 40 ends at 500.
    from.Rect.Top = area.Top - w.Places->Tallest + 1;
    for (auto it = places.lower_bound(from); it != places.end() && it->Rect.Top < area.Bottom; ++it)
        if ((hidden || it->Shown) && IntersectRect(hit, it->Rect, area))
            meeting.push_back(*it);
    std::sort(meeting.begin(), meeting.end(), [](const TChildPlace& a, const TChildPlace& b) { return a.Z < b.Z; });
}

// Gives the visible siblings above w that intersect area. For a long list it reuses
// ChildrenMeeting and keeps only the children with a smaller Order than w.
void SiblingsAbove(TWindowRec& parent, const TWindowRec& w, const TRect& area, std::vector<TChildPlace>& above)
{
    above.clear();
    if (parent.Children.size() >= LongListOfChildren) {
        ChildrenMeeting(parent, area, false, above);
        std::erase_if(above, [&w](const TChildPlace& c) { return c.Z >= w.Order; });
        return;
    }
    // A short list is in z-order: those above w come before it, and the walk ends there.
    TRect hit;
    for (HWND h : parent.Children) {
        if (h == w.Handle)
            break;
        const TWindowRec* c = Find(h);
        if (c && (c->Style & WS_VISIBLE) && IntersectRect(hit, c->Rect, area))
            above.push_back(PlaceOf(*c));
    }
}

// Any window without WS_CHILD counts as top-level, whether or not it has an owner.
bool IsTopLevel(const TWindowRec& w) { return !(w.Style & WS_CHILD); }

TPoint WindowScreenOrigin(const TWindowRec& w) { return ScreenOrigin(w); }

void RaiseTopLevel(HWND h) { InsertTop(h, false); }

}  // namespace WinInternal

// ---- classes ----

BOOL RegisterClass(const WNDCLASS& wc)
{
    // Fails on an empty name or on a name already registered in any letter case. A class without a
    // procedure gets DefWindowProc, so every class has a procedure box; a negative WndExtra
    // becomes 0.
    WinInternal::ClaimGuiThread();
    TWindowTable& t = Table();
    std::string key = Lower(wc.ClassName);
    if (key.empty() || t.Classes.count(key))
        return FALSE;
    auto c = std::make_shared<TClassRec>();
    c->Name = wc.ClassName;
    c->Style = wc.Style;
    c->WndExtra = std::max(0, wc.WndExtra);
    c->Background = wc.Background;
    c->Cursor = wc.Cursor;
    c->Proc = NewProc(wc.WndProc ? wc.WndProc : WNDPROC(DefWindowProc));
    t.Classes[key] = c;
    return TRUE;
}

// WndProc is filled with the procedure object itself, not a token, and ClassName with the name as
// registered rather than as asked.
BOOL GetClassInfo(HINSTANCE, const std::string& className, WNDCLASS& out)
{
    auto it = Table().Classes.find(Lower(className));
    if (it == Table().Classes.end())
        return FALSE;
    const TClassRec& c = *it->second;
    out = {};
    out.Style = c.Style;
    out.WndProc = c.Proc->Proc;
    out.WndExtra = c.WndExtra;
    out.Cursor = c.Cursor;
    out.Background = c.Background;
    out.ClassName = c.Name;
    return TRUE;
}

std::string GetClassName(HWND h)
{
    TWindowRec* w = Find(h);
    return w ? w->Class->Name : std::string();
}

// ---- creation and destruction ----

HWND CreateWindowEx(DWORD exStyle, const std::string& className, const std::string& windowName, DWORD style, int x,
    int y, int width, int height, HWND parent, LONG_PTR menuOrId, HINSTANCE instance, void* param)
{
    WinInternal::ClaimGuiThread();
    auto it = Table().Classes.find(Lower(className));
    if (it == Table().Classes.end())
        return 0;
    // A child needs a live parent. For a top-level window a dead parent is dropped and a live one
    // is replaced by its root, which becomes the owner.
    bool child = style & WS_CHILD;
    if (child && !Find(parent))
        return 0;
    if (!child && parent && !Find(parent))
        parent = 0;
    if (!child) {
        // An owned window's owner is always a top-level window.
        parent = parent ? GetAncestorRoot(parent) : 0;
    }
    // CW_USEDEFAULT in x zeroes y as well, and in width zeroes height as well; no default position
    // or size is worked out.
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (width == CW_USEDEFAULT) {
        width = 0;
        height = 0;
    }

    auto rec = std::make_unique<TWindowRec>();
    rec->Class = it->second;
    rec->Text = windowName;
    rec->Style = style & ~WS_VISIBLE;   // shown below, after WM_CREATE, like the window system does
    rec->ExStyle = exStyle;
    rec->Rect = Bounds(x, y, std::max(0, width), std::max(0, height));
    rec->Client = {0, 0, rec->Rect.Width(), rec->Rect.Height()};
    rec->Proc = rec->Class->Proc;
    rec->Id = child ? menuOrId : 0;
    rec->ShowState = SW_SHOWNORMAL;
    if (child)
        rec->Parent = parent;
    else
        rec->Owner = parent;
    // The window is in the table and linked on top of its siblings or top-level windows before the
    // first message, so WM_NCCREATE handlers can already find it.
    HWND h = NewHandle(std::move(rec));
    if (child)
        Link(*Find(parent), *Find(h), false);
    else
        InsertTop(h, false);
    WinInternal::PlacesChanged();

    CREATESTRUCT cs;
    cs.CreateParams = param;
    cs.Instance = instance;
    cs.Menu = menuOrId;
    cs.Parent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.Style = style;
    cs.Name = windowName;
    cs.ClassName = className;
    cs.ExStyle = exStyle;
    // A zero from WM_NCCREATE, or -1 from WM_CREATE, destroys the half-built window and makes
    // creation return 0.
    if (!SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(h);
        return 0;
    }
    // Until here Client covers the whole window; WM_NCCALCSIZE now gives the real client area.
    if (TWindowRec* w = Find(h)) {
        w->Client = ComputeClient(h, w->Rect);
        WinInternal::PlacesChanged();
    }
    // Each message may have destroyed the window, so Find is checked after every send, and a
    // destroyed window makes creation return 0.
    if (!Find(h))
        return 0;
    if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(h);
        return 0;
    }
    TWindowRec* w = Find(h);
    if (!w)
        return 0;
    // The first WM_SIZE and WM_MOVE, as the window system sends them after creation.
    SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->Client.Width(), w->Client.Height()));
    if ((w = Find(h)))
        SendMessage(h, WM_MOVE, 0, MAKELPARAM(w->Rect.Left + w->Client.Left, w->Rect.Top + w->Client.Top));
    // The parent hears of the new child unless WS_EX_NOPARENTNOTIFY is set; the low word is
    // WM_CREATE and the high word the id.
    if (child && Find(h) && !(exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessage(parent, WM_PARENTNOTIFY, MAKELPARAM(WM_CREATE, static_cast<int>(menuOrId)), static_cast<LPARAM>(h));
    // WS_VISIBLE was kept out of the stored style, so the requested visibility is applied last
    // through ShowWindow.
    if (Find(h) && (style & WS_VISIBLE))
        ShowWindow(h, SW_SHOW);
    return Find(h) ? h : 0;
}

BOOL DestroyWindow(HWND h)
{
    TWindowRec* w = Find(h);
    if (!w)
        return FALSE;
    if (w->Destroying)
        return TRUE;   // already on its way (a handler destroying its own window again)
    // Set before any message goes out, so a nested DestroyWindow of the same window from a handler
    // returns TRUE at once.
    w->Destroying = true;

    // A window inside a hidden or going parent is not on the screen: hiding it would only expose, piece
    // by piece, what the parent has already given back.
    const TWindowRec* parent = w->Parent ? Find(w->Parent) : nullptr;
    if ((w->Style & WS_VISIBLE) && !(parent && (parent->Destroying || !IsWindowVisible(w->Parent))))
        SetWindowPos(h, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Owned windows first, then the window itself, then its children.
    for (HWND o : std::vector<HWND>(Table().Top)) {
        TWindowRec* r = Find(o);
        if (r && r->Owner == h)
            DestroyWindow(o);
    }
    if ((w = Find(h)) && w->Parent && !(w->ExStyle & WS_EX_NOPARENTNOTIFY))
        SendMessage(w->Parent, WM_PARENTNOTIFY, MAKELPARAM(WM_DESTROY, static_cast<int>(w->Id)), static_cast<LPARAM>(h));
    WinInternal::ForgetWindow(h);
    // WM_DESTROY reaches the window before its children are destroyed and WM_NCDESTROY only after,
    // so by WM_NCDESTROY the children are gone.
    SendMessage(h, WM_DESTROY, 0, 0);
    if ((w = Find(h)))
        for (HWND c : std::vector<HWND>(w->Children))
            DestroyWindow(c);
    WinInternal::ForgetWindow(h);
    SendMessage(h, WM_NCDESTROY, 0, 0);

    // If the record is gone by now, there is nothing left to unlink or free.
    w = Find(h);
    if (!w)
        return TRUE;
    if (w->Parent) {
        if (TWindowRec* p = Find(w->Parent))
            Unlink(*p, *w);
    } else {
        RemoveFrom(Table().Top, h);
    }
    WinInternal::PlacesChanged();
    // Children that a handler created during destruction go with it.
    for (HWND c : std::vector<HWND>(w->Children))
        if (TWindowRec* cr = Find(c))
            cr->Parent = 0, DestroyWindow(c);
    WinInternal::ForgetTimers(h);
    WinInternal::ForgetTrayIcons(h);
    // FreeHandle comes last: it clears the slot's generation and destroys the record, after which
    // every copy of h fails both Find and IsWindow.
    FreeHandle(h);
    return TRUE;
}

// Reads only the atomic generation, never the table; it agrees with Find for any slot covered by
// the chunks once NewHandle or FreeHandle has published.
BOOL IsWindow(HWND h)
{
    std::uint32_t slot = SlotOf(h);
    if (slot == 0)
        return FALSE;
    auto* g = GenSlot(slot, false);
    return g && g->load(std::memory_order_acquire) == GenOf(h) && GenOf(h) != 0;
}

// ---- procedures ----

LONG_PTR MakeObjectInstance(WNDPROC proc) { return NewProc(std::move(proc))->Token; }

// Only drops the table's reference: a window or a running CallWindowProc that holds the box keeps
// it alive, but the token no longer resolves.
void FreeObjectInstance(LONG_PTR instance) { Table().Instances.erase(instance); }

// An unknown or freed token falls back to DefWindowProc.
LRESULT CallWindowProc(LONG_PTR prevProc, HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto it = Table().Instances.find(prevProc);
    if (it == Table().Instances.end())
        return DefWindowProc(h, msg, wParam, lParam);
    std::shared_ptr<TProcBox> box = it->second;   // stays alive even if freed during the call
    return box->Proc ? box->Proc(h, msg, wParam, lParam) : DefWindowProc(h, msg, wParam, lParam);
}

LRESULT CallWindowProc(const WNDPROC& proc, HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(h, msg, wParam, lParam) : DefWindowProc(h, msg, wParam, lParam);
}

// Calls from other threads go to SendFromOtherThread; on the GUI thread the window's current
// procedure is called directly, with no queue. A dead handle returns 0 without any call.
LRESULT SendMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!WinInternal::OnGuiThread())
        return WinInternal::SendFromOtherThread(h, msg, wParam, lParam);
    TWindowRec* w = Find(h);
    if (!w)
        return 0;
    std::shared_ptr<TProcBox> box = w->Proc;   // the window may be destroyed or re-hooked by its own handler
    if (!box->Proc)
        return DefWindowProc(h, msg, wParam, lParam);
    return box->Proc(h, msg, wParam, lParam);
}

// GWLP_WNDPROC gives the procedure's token, which SetWindowLongPtr and CallWindowProc accept;
// GWLP_HWNDPARENT gives the parent of a child or the owner of a top-level window.
LONG_PTR GetWindowLongPtr(HWND h, int index)
{
    TWindowRec* w = Find(h);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return w->Proc->Token;
    case GWLP_HINSTANCE:
        return 0;
    case GWLP_HWNDPARENT:
        return static_cast<LONG_PTR>(w->Parent ? w->Parent : w->Owner);
    case GWLP_ID:
        return w->Id;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w->Style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w->ExStyle);
    case GWLP_USERDATA:
        return w->UserData;
    default:
        // Other non-negative indexes read the class's extra space, and the 4 bytes from index must
        // fit in WndExtra: with WndExtra 8, indexes 0 through 4 are valid. Values are kept per
        // index in a map, not in a byte buffer, so overlapping indexes share no bytes, and an
        // unset index reads 0.
        if (index < 0 || index + 4 > w->Class->WndExtra)
            return 0;
        if (!w->Stored)
            return 0;
        auto it = w->Stored->Extra.find(index);
        return it == w->Stored->Extra.end() ? 0 : it->second;
    }
}

namespace {

// Creates the per-window store on first write; readers treat a missing store as all zeros.
WinInternal::TWindowRec::TStored& StoredOf(WinInternal::TWindowRec& w)
{
    if (!w.Stored)
        w.Stored = std::make_unique<WinInternal::TWindowRec::TStored>();
    return *w.Stored;
}

}  // namespace

LONG_PTR SetWindowLongPtr(HWND h, int index, LONG_PTR value)
{
    TWindowRec* w = Find(h);
    if (!w)
        return 0;
    // The old value is read through GetWindowLongPtr before anything changes, so each case returns
    // it in the same form that call gives.
    LONG_PTR old = GetWindowLongPtr(h, index);
    switch (index) {
    case GWLP_WNDPROC: {
        auto it = Table().Instances.find(value);
        if (it == Table().Instances.end())
            return 0;   // not a procedure this layer knows: the window keeps its own
        w->Proc = it->second;
        return old;
    }
    case GWLP_HWNDPARENT:
        if (IsTopLevel(*w))
            w->Owner = Find(static_cast<HWND>(value)) ? GetAncestorRoot(static_cast<HWND>(value)) : 0;
        return old;
    case GWLP_ID:
        w->Id = value;
        return old;
    case GWL_STYLE: {
        DWORD s = static_cast<DWORD>(value);
        DWORD visible = w->Style & WS_VISIBLE;
        const DWORD before = w->Style;
        // Visibility changes go through ShowWindow; the bit itself is kept honest here.
        w->Style = (s & ~WS_VISIBLE) | visible;
        // StyleChanged receives the old style and may send messages, so the record is looked up
        // again before ShowWindow applies the requested visibility; SW_SHOWNA shows without
        // activating.
        WinInternal::StyleChanged(h, before);
        if (!(w = Find(h)))
            return old;
        if ((s & WS_VISIBLE) && !visible)
            ShowWindow(h, SW_SHOWNA);
        else if (!(s & WS_VISIBLE) && visible)
            ShowWindow(h, SW_HIDE);
        return old;
    }
    case GWL_EXSTYLE: {
        DWORD before = w->ExStyle;
        w->ExStyle = static_cast<DWORD>(value);
        WinInternal::ExStyleChanged(h, before);
        return old;
    }
    case GWLP_USERDATA:
        w->UserData = value;
        return old;
    default:
        // Same bounds as the read: an index out of range returns 0 and stores nothing.
        if (index < 0 || index + 4 > w->Class->WndExtra)
            return 0;
        StoredOf(*w).Extra[index] = value;
        return old;
    }
}

// Properties are keyed by exact, case-sensitive name in the same lazily made store. A stored 0
// cannot be told apart from a missing property by GetProp or RemoveProp.
BOOL SetProp(HWND h, const std::string& name, LONG_PTR value)
{
    TWindowRec* w = Find(h);
    if (!w)
        return FALSE;
    StoredOf(*w).Props[name] = value;
    return TRUE;
}

LONG_PTR GetProp(HWND h, const std::string& name)
{
    TWindowRec* w = Find(h);
    if (!w || !w->Stored)
        return 0;
    auto it = w->Stored->Props.find(name);
    return it == w->Stored->Props.end() ? 0 : it->second;
}

LONG_PTR RemoveProp(HWND h, const std::string& name)
{
    TWindowRec* w = Find(h);
    if (!w || !w->Stored)
        return 0;
    auto it = w->Stored->Props.find(name);
    if (it == w->Stored->Props.end())
        return 0;
    LONG_PTR v = it->second;
    w->Stored->Props.erase(it);
    return v;
}

BOOL SetWindowText(HWND h, const std::string& text)
{
    if (!Find(h))
        return FALSE;
    // The text goes through WM_SETTEXT, so the window's procedure decides what is kept; the
    // pointer is valid only during the call.
    return SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) ? TRUE : FALSE;
}

// ---- the tree ----

HWND GetParent(HWND h)
{
    TWindowRec* w = Find(h);
    if (!w)
        return 0;
    return w->Parent ? w->Parent : w->Owner;
}

// Follows parent links, not owners, up to the top-level window; a dead parent ends the walk at the
// last live window, and a dead h gives 0.
HWND GetAncestorRoot(HWND h)
{
    TWindowRec* w = Find(h);
    while (w && w->Parent) {
        TWindowRec* p = Find(w->Parent);
        if (!p)
            break;
        w = p;
    }
    return w ? w->Handle : 0;
}

// Refuses a dead child or new parent, the child itself as parent, and any of the child's
// descendants, which would close a loop. A visible window is hidden first and shown again
// afterwards, without activation, at its new place.
HWND SetParent(HWND child, HWND newParent)
{
    TWindowRec* w = Find(child);
    if (!w || (newParent && !Find(newParent)) || newParent == child || IsChild(child, newParent))
        return 0;
    HWND old = w->Parent;
    bool visible = w->Style & WS_VISIBLE;
    if (visible)
        ShowWindow(child, SW_HIDE);
    if (!(w = Find(child)))
        return 0;
    // The screen position is taken before unlinking, because ScreenOrigin needs the old parent
    // chain. A window made top-level gets it as its Rect and stays where it was on screen; under a
    // new parent, Rect keeps its numbers, now relative to the new parent's client area.
    TPoint screen = ScreenOrigin(*w);
    if (w->Parent) {
        if (TWindowRec* p = Find(w->Parent))
            Unlink(*p, *w);
    } else {
        RemoveFrom(Table().Top, child);
    }
    if (newParent) {
        w->Parent = newParent;
        // A child has no owner, and WS_CHILD and WS_POPUP are kept exclusive.
        w->Owner = 0;
        w->Style |= WS_CHILD;
        w->Style &= ~WS_POPUP;
        Link(*Find(newParent), *w, false);
    } else {
        w->Parent = 0;
        w->Style &= ~WS_CHILD;
        w->Rect = Bounds(screen.X, screen.Y, w->Rect.Width(), w->Rect.Height());
        InsertTop(child, false);
    }
    WinInternal::PlacesChanged();
    if (visible)
        ShowWindow(child, SW_SHOWNA);
    return old;
}

// True for any descendant, not only direct children; a window is not its own child.
BOOL IsChild(HWND parent, HWND h)
{
    TWindowRec* w = Find(h);
    while (w && w->Parent) {
        if (w->Parent == parent)
            return TRUE;
        w = Find(w->Parent);
    }
    return FALSE;
}

// Returns a copy in z-order, top first, so callers can destroy or reorder windows while they
// iterate.
std::vector<HWND> GetChildWindows(HWND parent)
{
    TWindowRec* w = Find(parent);
    return w ? w->Children : std::vector<HWND>();
}

std::vector<HWND> GetTopLevelWindows() { return Table().Top; }

// Depth-first, each child before its own children. The list is a copy, so children destroyed by
// the callback are skipped, and a FALSE from the callback stops the whole walk.
BOOL EnumChildWindows(HWND parent, const std::function<BOOL(HWND)>& callback)
{
    for (HWND c : GetChildWindows(parent)) {
        if (!Find(c))
            continue;
        if (!callback(c))
            return FALSE;
        if (!EnumChildWindows(c, callback))
            return FALSE;
    }
    return TRUE;
}

// ---- geometry ----

BOOL GetWindowRect(HWND h, TRect& out)
{
    TWindowRec* w = Find(h);
    if (!w)
        return FALSE;
    TPoint o = ScreenOrigin(*w);
    out = Bounds(o.X, o.Y, w->Rect.Width(), w->Rect.Height());
    return TRUE;
}

BOOL GetClientRect(HWND h, TRect& out)
{
    TWindowRec* w = Find(h);
    if (!w)
        return FALSE;
    // The origin is always (0,0); where Client sits inside the window is dropped.
    out = {0, 0, w->Client.Width(), w->Client.Height()};
    return TRUE;
}

BOOL ClientToScreen(HWND h, TPoint& p)
{
    TWindowRec* w = Find(h);
    if (!w)
        return FALSE;
    TPoint o = ScreenOrigin(*w);
    // The window's screen origin plus the client's offset inside it; ScreenToClient subtracts the
    // same sum.
    p.X += o.X + w->Client.Left;
    p.Y += o.Y + w->Client.Top;
    return TRUE;
}

BOOL ScreenToClient(HWND h, TPoint& p)
{
    TWindowRec* w = Find(h);
    if (!w)
        return FALSE;
    TPoint o = ScreenOrigin(*w);
    p.X -= o.X + w->Client.Left;
    p.Y -= o.Y + w->Client.Top;
    return TRUE;
}

// Shifts the points by the difference between the two client origins on screen; 0, or a dead
// handle, stands for the screen. Returns dx in the low word and dy in the high word, each cut to
// 16 bits: dx -3 and dy 10 give 0x000AFFFD.
int MapWindowPoints(HWND from, HWND to, TPoint* points, int count)
{
    TPoint a{0, 0}, b{0, 0};
    if (from)
        ClientToScreen(from, a);
    if (to)
        ClientToScreen(to, b);
    int dx = a.X - b.X, dy = a.Y - b.Y;
    for (int i = 0; i < count; ++i) {
        points[i].X += dx;
        points[i].Y += dy;
    }
    return static_cast<int>(static_cast<WORD>(dx)) | (static_cast<int>(static_cast<WORD>(dy)) << 16);
}

// Grows a client rectangle by the default frame for these styles; the menu flag is ignored.
BOOL AdjustWindowRectEx(TRect& r, DWORD style, BOOL, DWORD exStyle)
{
    TRect inset = WinInternal::DefaultFrameInsets(style, exStyle);
    r.Left -= inset.Left;
    r.Top -= inset.Top;
    r.Right += inset.Right;
    r.Bottom += inset.Bottom;
    return TRUE;
}

// ---- showing and moving ----

BOOL IsWindowVisible(HWND h)
{
    // Visible only when the window and each ancestor up to its top-level window have WS_VISIBLE; a
    // dead ancestor gives FALSE.
    TWindowRec* w = Find(h);
    while (w) {
        if (!(w->Style & WS_VISIBLE))
            return FALSE;
        if (!w->Parent)
            return TRUE;
        w = Find(w->Parent);
    }
    return FALSE;
}

BOOL IsIconic(HWND h)
{
    TWindowRec* w = Find(h);
    return w && (w->Style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND h)
{
    TWindowRec* w = Find(h);
    return w && (w->Style & WS_MAXIMIZE) ? TRUE : FALSE;
}

// While minimized or maximized, NormalRect holds the restored rectangle; otherwise the current
// Rect is it. Only showCmd and rcNormalPosition are filled in.
BOOL GetWindowPlacement(HWND h, WINDOWPLACEMENT* placement)
{
    TWindowRec* w = Find(h);
    if (!w || !placement)
        return FALSE;
    const bool normal = !(w->Style & (WS_MINIMIZE | WS_MAXIMIZE));
    placement->showCmd = (w->Style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (w->Style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->rcNormalPosition = normal ? w->Rect : w->NormalRect;
    return TRUE;
}

BOOL EnableWindow(HWND h, BOOL enable)
{
    TWindowRec* w = Find(h);
    if (!w)
        return FALSE;
    BOOL wasDisabled = (w->Style & WS_DISABLED) ? TRUE : FALSE;
    // The return value is whether the window was disabled before, and WM_ENABLE goes out only on a
    // real change.
    if (wasDisabled == !enable)
        return wasDisabled;
    if (enable) {
        w->Style &= ~WS_DISABLED;
    } else {
        w->Style |= WS_DISABLED;
        // WindowDisabled runs only when disabling, before WM_ENABLE goes out.
        WinInternal::WindowDisabled(h);
    }
    SendMessage(h, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND h)
{
    TWindowRec* w = Find(h);
    return w && !(w->Style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND h, int cmd)
{
    TWindowRec* w = Find(h);
    if (!w)
        return FALSE;
    BOOL wasVisible = (w->Style & WS_VISIBLE) ? TRUE : FALSE;
    bool top = IsTopLevel(*w);
    // Hiding sends WM_SHOWWINDOW FALSE and then hides through SetWindowPos; a window that is
    // already hidden is left alone and gives FALSE.
    if (cmd == SW_HIDE) {
        if (!wasVisible)
            return FALSE;
        SendMessage(h, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(h, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return wasVisible;
    }
    // Only top-level windows are activated, and never by the no-activate or minimize commands or
    // when WS_EX_NOACTIVATE is set.
    bool activate = top && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE
        && cmd != SW_MINIMIZE && !(w->ExStyle & WS_EX_NOACTIVATE);
    if (!wasVisible) {
        SendMessage(h, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = Find(h)))
            return FALSE;
    }
    // Without activation the z-order is kept as well; with it the window is raised to HWND_TOP.
    UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE | SWP_NOZORDER);
    switch (cmd) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        WinInternal::SetShowState(h, SW_SHOWMINIMIZED);
        break;
    case SW_SHOWMAXIMIZED:
        WinInternal::SetShowState(h, SW_SHOWMAXIMIZED);
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        WinInternal::SetShowState(h, SW_SHOWNORMAL);
        break;
    default:
        break;
    }
    if (!Find(h))
        return FALSE;
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, flags);   // activates the window unless SWP_NOACTIVATE
    // Returns whether the window was visible before, not whether the call succeeded.
    return wasVisible;
}

BOOL MoveWindow(HWND h, int x, int y, int width, int height, BOOL repaint)
{
    // A repaint of FALSE becomes SWP_NOREDRAW; z-order and activation are left alone.
    return SetWindowPos(h, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND h) { return SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL SetWindowPos(HWND h, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    TWindowRec* w = Find(h);
    if (!w)
        return FALSE;
    // SWP_MOVEDWITHPICTURE and SWP_DISPLAYSAID are read here and stripped before
    // WM_WINDOWPOSCHANGING, so handlers never see them. With SWP_DISPLAYSAID, x, y, cx and cy are
    // also kept as the rectangle handed to SyncTopLevel.
    const bool carried = (flags & WinInternal::SWP_MOVEDWITHPICTURE) && !IsTopLevel(*w);
    std::optional<TRect> displaySaid;
    if (flags & WinInternal::SWP_DISPLAYSAID)
        displaySaid = TRect{x, y, x + cx, y + cy};
    flags &= ~(WinInternal::SWP_MOVEDWITHPICTURE | WinInternal::SWP_DISPLAYSAID);
    WINDOWPOS pos;
    pos.hwnd = h;
    pos.hwndInsertAfter = insertAfter;
    // With NOMOVE or NOSIZE, pos is filled from the current Rect, so the handler sees the full
    // target; negative sizes become 0.
    pos.x = (flags & SWP_NOMOVE) ? w->Rect.Left : x;
    pos.y = (flags & SWP_NOMOVE) ? w->Rect.Top : y;
    pos.cx = (flags & SWP_NOSIZE) ? w->Rect.Width() : std::max(0, cx);
    pos.cy = (flags & SWP_NOSIZE) ? w->Rect.Height() : std::max(0, cy);
    pos.flags = flags;
    if (!(flags & SWP_NOSENDCHANGING)) {
        SendMessage(h, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!(w = Find(h)))
            return FALSE;
        // The handler may rewrite pos: sizes are clamped again, and its flags replace the
        // caller's.
        pos.cx = std::max(0, pos.cx);
        pos.cy = std::max(0, pos.cy);
    }
    flags = pos.flags;

    const TRect oldRect = w->Rect;
    const TRect oldClient = w->Client;
    const bool wasVisible = w->Style & WS_VISIBLE;
    TRect newRect = Bounds(pos.x, pos.y, pos.cx, pos.cy);
    // The flags are corrected to what really changes. A call to the same place gets NOMOVE added,
    // so later steps skip repainting for it and WM_WINDOWPOSCHANGED reports no move.
    if (newRect == oldRect)
        flags |= SWP_NOMOVE | SWP_NOSIZE;
    else {
        if (newRect.TopLeft() == oldRect.TopLeft())
            flags |= SWP_NOMOVE;
        if (newRect.Width() == oldRect.Width() && newRect.Height() == oldRect.Height())
            flags |= SWP_NOSIZE;
    }
    pos.flags = flags;

    // Whatever showed before the change needs painting again (the parent, the siblings below).
    const bool movedOrSized = (flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
    // carriedMove is a child only moving along with a picture that has already moved, with no
    // size, show, hide, frame or z-order change. Its pixels are already right, so neither what was
    // behind it nor the child itself is exposed.
    const bool carriedMove = carried && (flags & SWP_NOSIZE) && !(flags & (SWP_HIDEWINDOW | SWP_SHOWWINDOW | SWP_FRAMECHANGED)) &&
                             (flags & SWP_NOZORDER);
    // What was behind the window is exposed while the old rectangle is still in place, when the
    // window moves, resizes, hides, changes frame or changes z-order.
    if (wasVisible && !carriedMove && (movedOrSized || (flags & (SWP_HIDEWINDOW | SWP_FRAMECHANGED)) || !(flags & SWP_NOZORDER)))
        WinInternal::ExposeBehind(h);

    if (!(w = Find(h)))
        return FALSE;
    if (newRect != oldRect) {
        // ChangePlace keeps the parent's by-place index in step with the new rectangle.
        ChangePlace(*w, [&] { w->Rect = newRect; });
        WinInternal::PlacesChanged();
    }
    // The client area is recomputed through WM_NCCALCSIZE only on a size or frame change; a pure
    // move keeps the same client offsets.
    if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED)) {
        TRect client = ComputeClient(h, newRect);
        if (!(w = Find(h)))
            return FALSE;
        if (w->Client != client)
            WinInternal::PlacesChanged();
        w->Client = client;
    }
    if (!(flags & SWP_NOZORDER)) {
        // HWND_TOPMOST and HWND_NOTOPMOST set or clear WS_EX_TOPMOST on a top-level window before
        // InsertTop places it by that bit.
        if (!w->Parent && insertAfter == HWND_TOPMOST)
            w->ExStyle |= WS_EX_TOPMOST;
        else if (!w->Parent && insertAfter == HWND_NOTOPMOST)
            w->ExStyle &= ~WS_EX_TOPMOST;
        if (!w->Parent && (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
            InsertTop(h, false);
        } else if (!w->Parent && insertAfter == HWND_BOTTOM) {
            InsertTop(h, true);
        } else if (!w->Parent) {
            // Any other insertAfter puts the window right after that window in Top, or at the
            // front when it is not there; this path places by list position only, without looking
            // at WS_EX_TOPMOST.
            std::vector<HWND>& list = Table().Top;
            RemoveFrom(list, h);
            auto it = std::find(list.begin(), list.end(), insertAfter);
            list.insert(it == list.end() ? list.begin() : it + 1, h);
        } else if (TWindowRec* p = Find(w->Parent)) {
            // A child is unlinked and linked again: on top for HWND_TOP and the topmost values, at
            // the bottom for HWND_BOTTOM, and otherwise just below insertAfter.
            Unlink(*p, *w);
            const bool top = insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST;
            Link(*p, *w, insertAfter == HWND_BOTTOM, top || insertAfter == HWND_BOTTOM ? 0 : insertAfter);
        }
    }
    if (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))
        ChangePlace(*w, [&] {
            if (flags & SWP_SHOWWINDOW)
                w->Style |= WS_VISIBLE;
            if (flags & SWP_HIDEWINDOW)
                w->Style &= ~WS_VISIBLE;
        });
    if (!(flags & SWP_NOZORDER) || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)))
        WinInternal::PlacesChanged();

    const bool nowVisible = w->Style & WS_VISIBLE;
    if (!(flags & SWP_NOREDRAW) && nowVisible) {
        // The window itself is repainted when its size, frame or client area changed or it has
        // just been shown; a child also when it moved or was re-ordered, unless it was carried.
        bool reshaped = !(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED) || w->Client != oldClient || !wasVisible;
        // A top-level window has its own picture: moving or raising it needs no painting.
        bool child = !IsTopLevel(*w);
        if (reshaped || (child && !carriedMove && (movedOrSized || !(flags & SWP_NOZORDER))))
            WinInternal::ExposeWindow(h, true);
    }
    // WindowHidden runs only on a change from visible to hidden.
    if (wasVisible != nowVisible && !nowVisible)
        WinInternal::WindowHidden(h);
    WinInternal::SyncTopLevel(h, flags, wasVisible, displaySaid ? &*displaySaid : nullptr);

    if (!Find(h))
        return FALSE;
    // WM_WINDOWPOSCHANGED carries the corrected flags; after it, a visible top-level window is
    // activated unless SWP_NOACTIVATE is set.
    SendMessage(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(flags & SWP_NOACTIVATE) && nowVisible && Find(h) && IsTopLevel(*Find(h)))
        SetActiveWindow(h);
    return TRUE;
}

// ---- hit testing by position ----

HWND ChildWindowFromPointEx(HWND parent, TPoint client, UINT flags)
{
    // client is in the parent's client coordinates. The result is 0 outside the client area,
    // otherwise the first child in z-order that passes the skip flags and whose rectangle and
    // window region contain the point, or parent itself when none does. The region is tested in
    // the child's window coordinates.
    TWindowRec* w = Find(parent);
    if (!w)
        return 0;
    if (!TRect{0, 0, w->Client.Width(), w->Client.Height()}.Contains(client))
        return 0;
    for (HWND c : w->Children) {
        TWindowRec* cr = Find(c);
        if (!cr)
            continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(cr->Style & WS_VISIBLE))
            continue;
        if ((flags & CWP_SKIPDISABLED) && (cr->Style & WS_DISABLED))
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (cr->ExStyle & WS_EX_TRANSPARENT))
            continue;
        TPoint p{client.X - cr->Rect.Left, client.Y - cr->Rect.Top};
        if (!cr->Rect.Contains(client))
            continue;
        if (cr->WindowRgn && !cr->WindowRgn->Contains(p))
            continue;
        return c;
    }
    return parent;
}

// Takes the first top-level window in z-order that is visible, not minimized, contains the point
// in its rectangle and region, and is not a click-through layered window. It then descends through
// child windows, converting the screen point into each level's client coordinates; 0 means no
// top-level window was hit.
HWND WindowFromPoint(TPoint screen)
{
    for (HWND t : Table().Top) {
        TWindowRec* w = Find(t);
        if (!w || !(w->Style & WS_VISIBLE) || (w->Style & WS_MINIMIZE) || !w->Rect.Contains(screen))
            continue;
        TPoint local{screen.X - w->Rect.Left, screen.Y - w->Rect.Top};
        if (w->WindowRgn && !w->WindowRgn->Contains(local))
            continue;
        if (w->ExStyle & WS_EX_TRANSPARENT && (w->ExStyle & WS_EX_LAYERED))
            continue;   // click-through layers
        HWND cur = t;
        for (;;) {
            TPoint p = screen;
            ScreenToClient(cur, p);
            HWND next = ChildWindowFromPointEx(cur, p, CWP_SKIPINVISIBLE);
            // ChildWindowFromPointEx gives cur itself when no child is hit, and 0 when the point
            // lies outside the client area, on the frame; either ends the descent at cur.
            if (!next || next == cur)
                break;
            cur = next;
        }
        return cur;
    }
    return 0;
}
