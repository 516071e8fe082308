/*
 * Keeps one drawing state (pen, brush, font, bitmap, clip, colours, modes, viewport and current
 * position) plus a stack of saved copies, and wraps it in handle functions that each check for a
 * null DC first. Select and Save add a selection hold on the objects they keep, and Restore and
 * the destructor release them, so a DeleteObject in between only marks the object. Points go from
 * logical to device coordinates by adding the viewport origin, and from device to surface
 * coordinates by adding the DC's origin. The clip is kept in device coordinates; the rectangles
 * actually drawn through are worked out in surface coordinates and cached until the bitmap, origin
 * or clip changes.
 */
#include "platform/gfx/TDeviceContext.h"

#include "platform/gfx/Raster.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

HPEN DefaultPen() { return static_cast<HPEN>(GetStockObject(BLACK_PEN)); }
HBRUSH DefaultBrush() { return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }
HFONT DefaultFont() { return static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

}  // namespace

TDeviceContext::TDeviceContext()
{
    FState.Pen = DefaultPen();
    FState.Brush = DefaultBrush();
    FState.Font = DefaultFont();
}

TDeviceContext::TDeviceContext(TSurface* surface, TPoint origin, std::optional<TRegionShape> baseClip)
    : TDeviceContext()
{
    FOrigin = origin;
    FBaseClip = std::move(baseClip);
    FState.Bitmap = surface;
    Hold(surface);
}

// Saved states were held by Save, so each is released here along with the current one.
TDeviceContext::~TDeviceContext()
{
    for (const TState& s : FSaved)
        DropState(s);
    DropState(FState);
}

void TDeviceContext::Hold(TGdiObject* o)
{
    if (o)
        o->AddSelection();
}

void TDeviceContext::Drop(TGdiObject* o)
{
    if (o)
        o->ReleaseSelection();
}

void TDeviceContext::HoldState(const TState& s)
{
    Hold(s.Pen);
    Hold(s.Brush);
    Hold(s.Font);
    Hold(s.Bitmap);
}

void TDeviceContext::DropState(const TState& s)
{
    Drop(s.Pen);
    Drop(s.Brush);
    Drop(s.Font);
    Drop(s.Bitmap);
}

namespace {

// Coordinates far outside any surface are held at a bound, so that adding origins can never overflow.
int Shift(int v, std::int64_t by) { return raster::Tame(v + by); }

}  // namespace

// Viewport origin is added in 64 bits before Shift bounds the result, so a large origin cannot
// overflow an int.
TPoint TDeviceContext::LogicalToDevice(TPoint p) const
{
    return {Shift(p.X, FState.ViewportOrg.X), Shift(p.Y, FState.ViewportOrg.Y)};
}

TRect TDeviceContext::LogicalToDevice(const TRect& r) const
{
    const std::int64_t dx = FState.ViewportOrg.X, dy = FState.ViewportOrg.Y;
    return {Shift(r.Left, dx), Shift(r.Top, dy), Shift(r.Right, dx), Shift(r.Bottom, dy)};
}

TPoint TDeviceContext::DeviceToSurface(TPoint p) const { return {Shift(p.X, FOrigin.X), Shift(p.Y, FOrigin.Y)}; }

// The answer is in surface coordinates. The surface is moved into device space, cut by the base
// clip and the DC's clip, then moved back. For example, a 100x50 surface with origin (10,20)
// becomes (-10,-20,90,30) in device space before the clips apply. With no bitmap, or an empty one,
// the list is empty, so nothing is drawn.
const std::vector<TRect>& TDeviceContext::SurfaceClipRects() const
{
    // The clip is asked for by every drawing call, so it is worked out once per change.
    if (FClipValid && FClipSurface == FState.Bitmap && FClipOrigin == FOrigin)
        return FClipRects;
    FClipRects.clear();
    if (FState.Bitmap && !FState.Bitmap->Empty()) {
        TRect surf = FState.Bitmap->Bounds();
        OffsetRect(surf, -FOrigin.X, -FOrigin.Y);   // the surface in device coordinates
        TRegionShape area(surf);
        if (FBaseClip)
            area = area.Intersect(*FBaseClip);
        if (FState.Clip)
            area = area.Intersect(*FState.Clip);
        area.Offset(FOrigin.X, FOrigin.Y);
        FClipRects.assign(area.Rects().begin(), area.Rects().end());
    }
    FClipValid = true;
    FClipSurface = FState.Bitmap;
    FClipOrigin = FOrigin;
    return FClipRects;
}

HPEN TDeviceContext::Select(HPEN pen)
{
    HPEN old = FState.Pen;
    // A null pen changes nothing and returns null; reselecting the current pen returns it without
    // touching its hold count.
    if (!pen || pen == old)
        return pen ? old : nullptr;
    Hold(pen);
    FState.Pen = pen;
    Drop(old);
    return old;
}

HBRUSH TDeviceContext::Select(HBRUSH brush)
{
    HBRUSH old = FState.Brush;
    if (!brush || brush == old)
        return brush ? old : nullptr;
    Hold(brush);
    FState.Brush = brush;
    Drop(old);
    return old;
}

HFONT TDeviceContext::Select(HFONT font)
{
    HFONT old = FState.Font;
    if (!font || font == old)
        return font ? old : nullptr;
    Hold(font);
    FState.Font = font;
    Drop(old);
    return old;
}

// Unlike pens, a null bitmap is accepted and deselects the surface. The clip cache is invalidated
// because the surface bounds feed it.
HBITMAP TDeviceContext::Select(HBITMAP bitmap)
{
    HBITMAP old = FState.Bitmap;
    if (bitmap == old)
        return old;
    Hold(bitmap);
    FState.Bitmap = bitmap;
    Drop(old);
    FClipValid = false;
    return old;
}

// Returns the new depth, 1 for the first save; the copy on the stack takes its own holds.
int TDeviceContext::Save()
{
    FSaved.push_back(FState);
    HoldState(FState);
    return static_cast<int>(FSaved.size());
}

// A negative level counts back from the top: with depth 3, -1 means 3 and -2 means 2. Restore(2)
// at depth 3 releases entry 3, then entry 2 replaces the current state, leaving one saved. The
// current state is released first because the restored one keeps the holds it took in Save.
bool TDeviceContext::Restore(int level)
{
    const int depth = static_cast<int>(FSaved.size());
    if (level < 0)
        level = depth + 1 + level;
    if (level < 1 || level > depth)
        return false;
    while (static_cast<int>(FSaved.size()) > level) {
        DropState(FSaved.back());
        FSaved.pop_back();
    }
    DropState(FState);
    FState = std::move(FSaved.back());
    FSaved.pop_back();
    FClipValid = false;
    return true;
}

// The argument is ignored; the new DC has no bitmap until one is selected.
HDC CreateCompatibleDC(HDC) { return new TDeviceContext(); }

HDC CreateSurfaceDC(TSurface* surface, TPoint origin, const TRegionShape* baseClip)
{
    return new TDeviceContext(surface, origin, baseClip ? std::optional<TRegionShape>(*baseClip) : std::nullopt);
}

BOOL DeleteDC(HDC dc)
{
    if (!dc)
        return false;
    delete dc;
    return true;
}

// Declared ahead because SelectObject routes regions to it.
int SelectClipRgn(HDC dc, HRGN rgn);

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    if (!dc || !object)
        return nullptr;
    switch (object->Kind()) {
    case TGdiKind::Pen: return dc->Select(static_cast<HPEN>(object));
    case TGdiKind::Brush: return dc->Select(static_cast<HBRUSH>(object));
    case TGdiKind::Font: return dc->Select(static_cast<HFONT>(object));
    case TGdiKind::Bitmap: return dc->Select(static_cast<HBITMAP>(object));
    case TGdiKind::Region:
        // The window system answers a region with its kind cast to a handle; callers only test it.
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SelectClipRgn(dc, static_cast<HRGN>(object))));
    }
    return nullptr;
}

HPEN SelectObject(HDC dc, HPEN pen) { return dc ? dc->Select(pen) : nullptr; }
HBRUSH SelectObject(HDC dc, HBRUSH brush) { return dc ? dc->Select(brush) : nullptr; }
HFONT SelectObject(HDC dc, HFONT font) { return dc ? dc->Select(font) : nullptr; }
HBITMAP SelectObject(HDC dc, HBITMAP bitmap) { return dc ? dc->Select(bitmap) : nullptr; }

int SaveDC(HDC dc) { return dc ? dc->Save() : 0; }
BOOL RestoreDC(HDC dc, int level) { return dc && dc->Restore(level); }

// Only the low 24 bits are stored, so 0x01FF0000 is kept as 0x00FF0000. A null DC returns
// 0xFFFFFFFF.
COLORREF SetTextColor(HDC dc, COLORREF color)
{
    if (!dc)
        return 0xFFFFFFFF;
    return std::exchange(dc->State().TextColor, color & 0xFFFFFF);
}
COLORREF GetTextColor(HDC dc) { return dc ? dc->State().TextColor : 0; }
COLORREF SetBkColor(HDC dc, COLORREF color)
{
    if (!dc)
        return 0xFFFFFFFF;
    return std::exchange(dc->State().BkColor, color & 0xFFFFFF);
}
int SetBkMode(HDC dc, int mode)
{
    // Any mode other than TRANSPARENT or OPAQUE returns 0 and leaves the mode as it was.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(dc->State().BkMode, mode);
}
int SetStretchBltMode(HDC dc, int mode) { return dc ? std::exchange(dc->State().StretchMode, mode) : 0; }
int SetROP2(HDC dc, int rop2) { return dc ? std::exchange(dc->State().Rop2, rop2) : 0; }

BOOL SetViewportOrgEx(HDC dc, int x, int y, TPoint* old)
{
    if (!dc)
        return false;
    if (old)
        *old = dc->State().ViewportOrg;
    dc->State().ViewportOrg = {x, y};
    return true;
}

BOOL GetViewportOrgEx(HDC dc, TPoint* out)
{
    if (!dc || !out)
        return false;
    *out = dc->State().ViewportOrg;
    return true;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, TPoint* old)
{
    if (!dc)
        return false;
    TPoint& v = dc->State().ViewportOrg;
    if (old)
        *old = v;
    v = {v.X + dx, v.Y + dy};
    return true;
}

BOOL MoveToEx(HDC dc, int x, int y, TPoint* old)
{
    if (!dc)
        return false;
    if (old)
        *old = dc->State().CurrentPos;
    dc->State().CurrentPos = {x, y};
    return true;
}

namespace {

// The area a DC may draw on when it has no clip of its own, in device coordinates.
TRegionShape WholeArea(HDC dc)
{
    // With no surface this stays empty, and intersecting with the base clip keeps it empty.
    TRegionShape whole;
    if (dc->Surface()) {
        TRect r = dc->Surface()->Bounds();
        OffsetRect(r, -dc->Origin().X, -dc->Origin().Y);
        whole = TRegionShape(r);
    }
    if (dc->BaseClip())
        whole = dc->BaseClip()->Intersect(whole);
    return whole;
}

// Stands for "no clip" when a clip is combined with something: larger than any surface.
TRegionShape Everything() { return TRegionShape(Rect(-(1 << 29), -(1 << 29), 1 << 29, 1 << 29)); }

// Reports the kind of the area the DC can really draw on, so a clip lying wholly outside the
// surface reports NULLREGION.
int ClipKind(HDC dc)
{
    const auto& clip = dc->State().Clip;
    return RegionKind(clip ? clip->Intersect(WholeArea(dc)) : WholeArea(dc));
}

TRect NormalRect(int l, int t, int r, int b)
{
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

}  // namespace

// The region is copied, so later changes to rgn do not reach the DC; null removes the clip. Unlike
// the rectangle calls, the region is taken as already in device coordinates, with no viewport
// shift.
int SelectClipRgn(HDC dc, HRGN rgn)
{
    if (!dc)
        return RGN_ERROR;
    auto& clip = dc->State().Clip;
    if (rgn)
        clip = rgn->Shape;
    else
        clip.reset();
    dc->ClipChanged();
    return ClipKind(dc);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    if (!dc)
        return RGN_ERROR;
    // The rectangle is put right way round, then shifted by the viewport origin, because the clip
    // is stored in device coordinates.
    const TRegionShape r(dc->LogicalToDevice(NormalRect(left, top, right, bottom)));
    auto& clip = dc->State().Clip;
    clip = clip ? clip->Intersect(r) : r;
    dc->ClipChanged();
    return ClipKind(dc);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    if (!dc)
        return RGN_ERROR;
    const TRegionShape r(dc->LogicalToDevice(NormalRect(left, top, right, bottom)));
    auto& clip = dc->State().Clip;
    // With no clip yet, the rectangle is cut from a huge rectangle, so the clip becomes everything
    // except it. On a 100x100 surface at origin 0, excluding (0,0,10,10) gives COMPLEXREGION.
    clip = clip ? clip->Subtract(r) : Everything().Subtract(r);
    dc->ClipChanged();
    return ClipKind(dc);
}

int GetClipBox(HDC dc, TRect& box)
{
    box = {};
    if (!dc)
        return RGN_ERROR;
    const auto& clip = dc->State().Clip;
    // The box is found in device coordinates and returned in logical ones. With viewport origin
    // (5,5), a device box of (0,0,100,100) comes back as (-5,-5,95,95). An empty area leaves the
    // box zeroed.
    const TRegionShape area = clip ? clip->Intersect(WholeArea(dc)) : WholeArea(dc);
    box = area.Box();
    const TPoint v = dc->State().ViewportOrg;
    if (!area.IsEmpty()) {
        const std::int64_t dx = -std::int64_t(v.X), dy = -std::int64_t(v.Y);
        box = {raster::Tame(box.Left + dx), raster::Tame(box.Top + dy), raster::Tame(box.Right + dx), raster::Tame(box.Bottom + dy)};
    }
    return RegionKind(area);
}

int GetDeviceCaps(HDC dc, int index)
{
    switch (index) {
    // Colour depth, planes and resolution are fixed values; only the width and height come from
    // the selected surface, and they are 0 without one.
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return dc && dc->Surface() ? dc->Surface()->Width() : 0;
    case VERTRES: return dc && dc->Surface() ? dc->Surface()->Height() : 0;
    default: return 0;
    }
}
