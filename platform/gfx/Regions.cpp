#include "platform/gfx/Regions.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

struct TSpan {
    int L;
    int R;
    friend bool operator==(const TSpan&, const TSpan&) = default;
};

// A band of a region in canonical form: the run of its rectangles that share a top (and so a bottom),
// read in place. The window layer combines regions for every window it paints; copying each band's spans
// into lists of their own cost an allocation per band, more than the sweep itself.
struct TBand {
    int Top = 0;
    int Bottom = 0;
    const TRect* First = nullptr;
    const TRect* Last = nullptr;
};

// The band that starts at `at`, or an empty one (First == Last) at the end.
TBand BandAt(const TRectList& rects, std::size_t at)
{
    TBand band;
    if (at >= rects.size())
        return band;
    const TRect* first = rects.data() + at;
    const TRect* last = first + 1;
    const TRect* end = rects.data() + rects.size();
    while (last != end && last->Top == first->Top)
        ++last;
    return {first->Top, first->Bottom, first, last};
}

// Writes the slices of a sweep as rectangles: a slice right below the last one with the same spans
// lengthens it instead, which gives the canonical form.
struct TSliceWriter {
    TRectList& Out;
    std::vector<TSpan>& LastSpans;
    int LastBottom = INT_MIN;
    std::size_t LastStart = 0;

    void Add(const std::vector<TSpan>& spans, int y, int below)
    {
        if (LastBottom == y && spans == LastSpans) {
            for (std::size_t k = LastStart; k < Out.size(); ++k)
                Out[k].Bottom = below;
        } else {
            LastStart = Out.size();
            for (const TSpan& s : spans)
                Out.push_back({s.L, y, s.R, below});
            LastSpans = spans;
        }
        LastBottom = below;
    }
};

// Combines two sorted, disjoint span lists (the rectangles' left and right edges); keep(inA, inB) says
// which parts stay.
template <typename Keep>
void CombineSpans(const TRect* a, const TRect* aEnd, const TRect* b, const TRect* bEnd, Keep keep, std::vector<TSpan>& out)
{
    out.clear();
    int x = INT_MIN;
    while (a != aEnd || b != bEnd) {
        // The next edge after x of either list decides the next piece.
        const bool inA = a != aEnd && a->Left <= x;
        const bool inB = b != bEnd && b->Left <= x;
        int next = INT_MAX;
        if (a != aEnd)
            next = std::min(next, inA ? a->Right : a->Left);
        if (b != bEnd)
            next = std::min(next, inB ? b->Right : b->Left);
        if (keep(inA, inB) && x != INT_MIN && next > x) {
            if (!out.empty() && out.back().R == x)
                out.back().R = next;
            else
                out.push_back({x, next});
        }
        x = next;
        if (a != aEnd && a->Right <= x)
            ++a;
        if (b != bEnd && b->Right <= x)
            ++b;
    }
}

// Sweeps the bands of both regions from top to bottom and keeps, in every horizontal slice, the spans the
// operation keeps; equal neighbouring slices merge, which gives the canonical form.
template <typename Keep>
TRectList Combine(const TRectList& ra, const TRectList& rb, Keep keep)
{
    TBand a = BandAt(ra, 0);
    TBand b = BandAt(rb, 0);
    TRectList out;
    // Working lists kept between calls (per thread), as the sweep below keeps its own: only the answer
    // is a list of its own.
    thread_local std::vector<TSpan> spans, lastSpans;
    spans.clear();
    lastSpans.clear();
    TSliceWriter slices{out, lastSpans};
    const bool aLeft = a.First != a.Last, bLeft = b.First != b.Last;
    int y = INT_MIN;
    if (aLeft)
        y = a.Top;
    if (bLeft)
        y = aLeft ? std::min(y, b.Top) : b.Top;
    while (a.First != a.Last || b.First != b.Last) {
        const bool hasA = a.First != a.Last, hasB = b.First != b.Last;
        const bool inA = hasA && a.Top <= y;
        const bool inB = hasB && b.Top <= y;
        int next = INT_MAX;
        if (hasA)
            next = std::min(next, inA ? a.Bottom : a.Top);
        if (hasB)
            next = std::min(next, inB ? b.Bottom : b.Top);
        if (next > y) {
            CombineSpans(inA ? a.First : nullptr, inA ? a.Last : nullptr, inB ? b.First : nullptr,
                inB ? b.Last : nullptr, keep, spans);
            if (!spans.empty())
                slices.Add(spans, y, next);
        }
        y = next;
        if (hasA && a.Bottom <= y)
            a = BandAt(ra, static_cast<std::size_t>(a.Last - ra.data()));
        if (hasB && b.Bottom <= y)
            b = BandAt(rb, static_cast<std::size_t>(b.Last - rb.data()));
    }
    return out;
}

// The canonical form of any rectangles, by one sweep down their edges: in each slice between two edges
// the rectangles that span it give its spans, sorted and joined where they touch or overlap. The children
// a window clips away are a handful of rectangles, and merging them pair by pair cost a list per step.
TRectList Banded(const std::vector<TRect>& given)
{
    // Working lists kept between calls (per thread): the sweep runs for every window painted.
    thread_local std::vector<TRect> rects, active;
    thread_local std::vector<int> edges;
    thread_local std::vector<TSpan> spans, lastSpans;
    rects.clear();
    for (const TRect& r : given)
        if (!r.IsEmpty())
            rects.push_back(r);
    TRectList out;
    if (rects.empty())
        return out;
    std::sort(rects.begin(), rects.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
    edges.clear();
    for (const TRect& r : rects) {
        edges.push_back(r.Top);
        edges.push_back(r.Bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    active.clear();
    lastSpans.clear();
    TSliceWriter slices{out, lastSpans};
    std::size_t next = 0;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        const int y = edges[k], below = edges[k + 1];
        std::erase_if(active, [y](const TRect& r) { return r.Bottom <= y; });
        while (next < rects.size() && rects[next].Top <= y)
            active.push_back(rects[next++]);
        if (active.empty())
            continue;
        spans.clear();
        for (const TRect& r : active)
            spans.push_back({r.Left, r.Right});
        std::sort(spans.begin(), spans.end(), [](const TSpan& a, const TSpan& b) { return a.L < b.L; });
        std::size_t joined = 0;
        for (std::size_t i = 1; i < spans.size(); ++i) {
            if (spans[i].L <= spans[joined].R)
                spans[joined].R = std::max(spans[joined].R, spans[i].R);
            else
                spans[++joined] = spans[i];
        }
        spans.resize(joined + 1);
        slices.Add(spans, y, below);
    }
    return out;
}

}  // namespace

TRectList& TRectList::operator=(const TRectList& Other)
{
    if (this != &Other)
        Assign(Other.begin(), Other.end());
    return *this;
}

TRectList& TRectList::operator=(TRectList&& Other) noexcept
{
    if (this != &Other) {
        Free();
        Take(Other);
    }
    return *this;
}

void TRectList::push_back(const TRect& R)
{
    if (FSize == (FCapacity ? FCapacity : 1))
        Reserve(std::max<std::size_t>(4, 2 * std::size_t(FSize)));
    data()[FSize++] = R;
}

void TRectList::Assign(const TRect* First, const TRect* Last)
{
    const std::size_t count = static_cast<std::size_t>(Last - First);
    FSize = 0;
    if (count > (FCapacity ? FCapacity : 1))
        Reserve(count);
    std::copy(First, Last, data());
    FSize = static_cast<std::uint32_t>(count);
}

void TRectList::Reserve(std::size_t Count)
{
    auto* more = new TRect[Count];
    std::copy(begin(), end(), more);
    const std::uint32_t size = FSize;
    Free();
    FHeap = more;
    FCapacity = static_cast<std::uint32_t>(Count);
    FSize = size;
}

void TRectList::Take(TRectList& Other)
{
    if (Other.FCapacity)
        FHeap = Other.FHeap;
    else
        FOne = Other.FOne;
    FCapacity = Other.FCapacity;
    FSize = Other.FSize;
    Other.FCapacity = 0;
    Other.FSize = 0;
}

void TRectList::Free()
{
    if (FCapacity)
        delete[] FHeap;
    FCapacity = 0;
}

bool operator==(const TRectList& A, const TRectList& B)
{
    return std::equal(A.begin(), A.end(), B.begin(), B.end());
}

TRegionShape::TRegionShape(const TRect& r)
{
    if (!r.IsEmpty())
        FRects.push_back(r);
}

TRegionShape TRegionShape::FromRects(const std::vector<TRect>& rects)
{
    TRegionShape s;
    if (!rects.empty())
        s.FRects = Banded(rects);
    return s;
}

TRect TRegionShape::Box() const
{
    if (FRects.empty())
        return {};
    TRect box = FRects.front();
    for (const TRect& r : FRects) {
        box.Left = std::min(box.Left, r.Left);
        box.Right = std::max(box.Right, r.Right);
    }
    box.Bottom = FRects.back().Bottom;
    return box;
}

bool TRegionShape::Contains(TPoint p) const
{
    for (const TRect& r : FRects) {
        if (r.Top > p.Y)
            break;
        if (r.Contains(p))
            return true;
    }
    return false;
}

bool TRegionShape::Intersects(const TRect& q) const
{
    TRect dummy;
    for (const TRect& r : FRects) {
        if (r.Top >= q.Bottom)
            break;
        if (IntersectRect(dummy, r, q))
            return true;
    }
    return false;
}

// The window layer combines regions for every window it paints, mostly plain rectangles and regions
// that do not meet: those cases are answered without the sweep (its answer would be the same).
namespace {

bool Covers(const TRect& outer, const TRect& inner)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right && inner.Bottom <= outer.Bottom;
}

bool BoxesMeet(const TRegionShape& a, const TRegionShape& b)
{
    TRect dummy;
    return !a.IsEmpty() && !b.IsEmpty() && IntersectRect(dummy, a.Box(), b.Box());
}

// One rectangle of `region` holds all of `box`: the usual answer when a window meets the rounded
// outline of its top-level window, whose big middle band covers everything but the corners.
bool OneRectCovers(const TRegionShape& region, const TRect& box)
{
    for (const TRect& r : region.Rects()) {
        if (r.Top > box.Top)
            break;
        if (Covers(r, box))
            return true;
    }
    return false;
}

}  // namespace

TRegionShape TRegionShape::Union(const TRegionShape& o) const
{
    if (o.IsEmpty())
        return *this;
    if (IsEmpty())
        return o;
    // Most often one holds the other: a window invalidated whole again, or a part of what waits already.
    if (OneRectCovers(o, Box()))
        return o;
    if (OneRectCovers(*this, o.Box()))
        return *this;
    TRegionShape s;
    s.FRects = Combine(FRects, o.FRects, [](bool a, bool b) { return a || b; });
    return s;
}

TRegionShape TRegionShape::Intersect(const TRegionShape& o) const
{
    if (!BoxesMeet(*this, o))
        return {};
    if (IsRect() && o.IsRect()) {
        TRect r;
        IntersectRect(r, FRects.front(), o.FRects.front());
        return TRegionShape(r);
    }
    if (OneRectCovers(o, Box()))
        return *this;
    if (OneRectCovers(*this, o.Box()))
        return o;
    TRegionShape s;
    s.FRects = Combine(FRects, o.FRects, [](bool a, bool b) { return a && b; });
    return s;
}

TRegionShape TRegionShape::Subtract(const TRegionShape& o) const
{
    if (!BoxesMeet(*this, o))
        return *this;
    if (OneRectCovers(o, Box()))
        return {};
    TRegionShape s;
    s.FRects = Combine(FRects, o.FRects, [](bool a, bool b) { return a && !b; });
    return s;
}

TRegionShape TRegionShape::Xor(const TRegionShape& o) const
{
    TRegionShape s;
    s.FRects = Combine(FRects, o.FRects, [](bool a, bool b) { return a != b; });
    return s;
}

void TRegionShape::Offset(int dx, int dy)
{
    // Saturating, so that a wild offset cannot overflow; regions that far out are meaningless anyway.
    auto move = [](int v, int d) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t(v) + d, -(std::int64_t(1) << 30), std::int64_t(1) << 30));
    };
    for (TRect& r : FRects)
        r = {move(r.Left, dx), move(r.Top, dy), move(r.Right, dx), move(r.Bottom, dy)};
    FRects.RemoveIf([](const TRect& r) { return r.IsEmpty(); });
}

int RegionKind(const TRegionShape& s)
{
    if (s.IsEmpty())
        return NULLREGION;
    return s.IsRect() ? SIMPLEREGION : COMPLEXREGION;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    // Like the window system, a rectangle given the wrong way round is put right.
    return new TGdiRegion(TRegionShape(Rect(std::min(left, right), std::min(top, bottom), std::max(left, right),
        std::max(top, bottom))));
}

HRGN CreateRectRgnIndirect(const TRect& r) { return CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom); }

HRGN ExtCreateRegion(const XFORM* xform, DWORD count, const void* data)
{
    if (xform || !data || count < sizeof(RGNDATAHEADER))
        return nullptr;
    RGNDATAHEADER h;
    std::memcpy(&h, data, sizeof h);
    if (h.dwSize != sizeof(RGNDATAHEADER) || h.iType != RDH_RECTANGLES)
        return nullptr;
    if (h.nCount > (count - sizeof(RGNDATAHEADER)) / sizeof(TRect))
        return nullptr;
    std::vector<TRect> rects(h.nCount);
    if (h.nCount)
        std::memcpy(rects.data(), static_cast<const std::uint8_t*>(data) + sizeof h, h.nCount * sizeof(TRect));
    return new TGdiRegion(TRegionShape::FromRects(rects));
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode)
{
    if (!dest || !src1)
        return RGN_ERROR;
    if (mode == RGN_COPY) {
        dest->Shape = src1->Shape;
        return RegionKind(dest->Shape);
    }
    if (!src2)
        return RGN_ERROR;
    switch (mode) {
    case RGN_AND: dest->Shape = src1->Shape.Intersect(src2->Shape); break;
    case RGN_OR: dest->Shape = src1->Shape.Union(src2->Shape); break;
    case RGN_XOR: dest->Shape = src1->Shape.Xor(src2->Shape); break;
    case RGN_DIFF: dest->Shape = src1->Shape.Subtract(src2->Shape); break;
    default: return RGN_ERROR;
    }
    return RegionKind(dest->Shape);
}

BOOL PtInRegion(HRGN rgn, int x, int y) { return rgn && rgn->Shape.Contains({x, y}); }
