/*
 * Draws on a device context of the graphics layer with the canvas's own font, pen and brush, which
 * it creates and deletes. Handle asks CreateHandle for a DC and throws when there is none. Each
 * drawing call calls Changing, then RequireTools, then draws, then Changed. RequireTools selects
 * the current tools into the DC and records what the DC held before, once. DeselectHandles puts
 * those originals back when the DC is replaced, on Refresh and in the destructor.
 */
#include "platform/vcl/TCanvas.h"

#include "platform/gfx/Blits.h"
#include "platform/gfx/Drawing.h"
#include "platform/gfx/Text.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/TBitmap.h"

// The three tools are made here and deleted in the destructor. Copying is deleted, so two canvases
// never share them.
TCanvas::TCanvas() : FFont(new TFont), FPen(new TPen), FBrush(new TBrush) {}

TCanvas::~TCanvas()
{
    // Clearing the handle first puts the DC's original objects back before the tools, whose
    // handles may still be selected, are deleted.
    SetHandle(nullptr);
    delete FFont;
    delete FPen;
    delete FBrush;
}

HDC TCanvas::Handle()
{
    if (FHandle == nullptr) CreateHandle();
    // The base CreateHandle does nothing, so a plain canvas that has no handle set throws here on
    // any drawing call.
    if (FHandle == nullptr) throw EInvalidOperation("Canvas does not allow drawing");
    return FHandle;
}

void TCanvas::DeselectHandles()
{
    if (FHandle == nullptr) return;
    if (FOldFont != nullptr) SelectObject(FHandle, FOldFont);
    if (FOldPen != nullptr) SelectObject(FHandle, FOldPen);
    if (FOldBrush != nullptr) SelectObject(FHandle, FOldBrush);
    // Resetting to null lets the next RequireTools record the DC's own objects again.
    FOldFont = nullptr;
    FOldPen = nullptr;
    FOldBrush = nullptr;
}

void TCanvas::SetHandle(HDC Value)
{
    // Setting the same DC keeps the current selections. A new DC first makes the old one get its
    // originals back. The old DC itself is not freed here.
    if (Value == FHandle) return;
    DeselectHandles();
    FHandle = Value;
}

void TCanvas::RequireTools()
{
    HDC dc = Handle();
    // The tools' handles are remade after every change, so selecting them each time is what keeps the
    // DC up to date; the graphics layer keeps a selected object alive until it is deselected.
    HFONT oldFont = SelectObject(dc, FFont->Handle());
    // Only the first selection's previous object is kept. Later calls return this canvas's own
    // earlier tool handles, and keeping one of those as the original would restore a tool instead
    // of the DC's own object.
    if (FOldFont == nullptr) FOldFont = oldFont;
    HPEN oldPen = SelectObject(dc, FPen->Handle());
    if (FOldPen == nullptr) FOldPen = oldPen;
    HBRUSH oldBrush = SelectObject(dc, FBrush->Handle());
    if (FOldBrush == nullptr) FOldBrush = oldBrush;
    SetTextColor(dc, ColorToRGB(FFont->Color()));
    SetBkColor(dc, ColorToRGB(FBrush->Color()));
    // Only bsSolid draws an opaque background behind text and hatches. bsClear and every hatch
    // style are transparent.
    SetBkMode(dc, FBrush->Style() == bsSolid ? OPAQUE : TRANSPARENT);
    // The table is indexed by TPenMode, so its sixteen entries follow that enum's order.
    static const int rop2[] = {1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10};
    SetROP2(dc, rop2[FPen->Mode()]);
}

void TCanvas::RestoreTools()
{
    static const TFont font;
    static const TPen pen;
    static const TBrush brush;
    // Handlers are cleared before Assign, so resetting the tools notifies no one.
    FFont->OnChange = nullptr;
    FPen->OnChange = nullptr;
    FBrush->OnChange = nullptr;
    FFont->Assign(font);
    FPen->Assign(pen);
    FBrush->Assign(brush);
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TCanvas::Refresh()
{
    // Only deselects; the next drawing call selects the tools again.
    DeselectHandles();
}

void TCanvas::Changing()
{
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed()
{
    if (OnChange) OnChange(this);
}

TRect TCanvas::ClipRect()
{
    TRect r;
    GetClipBox(Handle(), r);
    return r;
}

// Nothing is drawn, so no tools are selected and no change events fire.
void TCanvas::MoveTo(int X, int Y) { MoveToEx(Handle(), X, Y, nullptr); }

void TCanvas::LineTo(int X, int Y)
{
    Changing();
    // RequireTools calls Handle, so FHandle is set from here on, or an exception has already left
    // the method.
    RequireTools();
    ::LineTo(FHandle, X, Y);
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points)
{
    // An empty point list returns without drawing and without firing change events.
    if (Points.empty()) return;
    Changing();
    RequireTools();
    ::Polyline(FHandle, Points.data(), static_cast<int>(Points.size()));
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& Points)
{
    if (Points.empty()) return;
    Changing();
    RequireTools();
    ::Polygon(FHandle, Points.data(), static_cast<int>(Points.size()));
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    Changing();
    RequireTools();
    ::Rectangle(FHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    Changing();
    RequireTools();
    ::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3);
    Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    Changing();
    RequireTools();
    ::Ellipse(FHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::FillRect(const TRect& R)
{
    Changing();
    RequireTools();
    ::FillRect(FHandle, R, FBrush->Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& R)
{
    Changing();
    RequireTools();
    ::FrameRect(FHandle, R, FBrush->Handle());
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& R)
{
    Changing();
    RequireTools();
    ::DrawFocusRect(FHandle, R);
    Changed();
}

TColor TCanvas::Pixels(int X, int Y)
{
    COLORREF c = GetPixel(Handle(), X, Y);
    // CLR_INVALID becomes clNone. Any other COLORREF is returned as a TColor without conversion.
    return c == CLR_INVALID ? clNone : static_cast<TColor>(c);
}

void TCanvas::SetPixels(int X, int Y, TColor Value)
{
    Changing();
    ::SetPixel(Handle(), X, Y, ColorToRGB(Value));
    Changed();
}

void TCanvas::TextOut(int X, int Y, const std::string& Text)
{
    Changing();
    RequireTools();
    ::TextOut(FHandle, X, Y, Text);
    // The pen moves to the end of the text, as on the original canvas.
    TSize s;
    // Example: text at (10, 5) that is 42 pixels wide leaves the current position at (52, 5).
    GetTextExtentPoint32(FHandle, Text, s);
    MoveToEx(FHandle, X + s.cx, Y, nullptr);
    Changed();
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const std::string& Text)
{
    Changing();
    RequireTools();
    UINT options = ETO_CLIPPED;
    // With any style but bsClear, Rect is filled with the background colour that RequireTools took
    // from Brush's colour.
    if (FBrush->Style() != bsClear) options |= ETO_OPAQUE;
    ExtTextOut(FHandle, X, Y, options, &Rect, Text);
    Changed();
}

int TCanvas::TextRect(TRect& Rect, const std::string& Text, UINT Format)
{
    Changing();
    RequireTools();
    // Rect is passed by reference, so any change DrawText makes to it under Format reaches the
    // caller.
    int h = DrawText(FHandle, Text, Rect, Format);
    Changed();
    return h;
}

TSize TCanvas::TextExtent(const std::string& Text)
{
    // Selecting the tools makes the measurement use the current font. No change events fire,
    // because nothing is drawn.
    RequireTools();
    TSize s;
    GetTextExtentPoint32(FHandle, Text, s);
    return s;
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic)
{
    // A null or empty graphic is skipped with no events.
    if (Graphic == nullptr || Graphic->Empty()) return;
    Changing();
    RequireTools();
    // Draws at the graphic's own size with its top-left at (X, Y).
    Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
    Changed();
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic)
{
    if (Graphic == nullptr || Graphic->Empty()) return;
    Changing();
    RequireTools();
    Graphic->Draw(this, Rect);
    Changed();
}

bool TCanvas::TileRect(const TRect& DestRect, TCanvas* Source, const TRect& SourceRect)
{
    // A null source or a copy mode other than cmSrcCopy returns false with no events. Otherwise
    // the result is whatever TileBlt reports.
    if (Source == nullptr || FCopyMode != cmSrcCopy) return false;
    Changing();
    RequireTools();
    const bool done = TileBlt(FHandle, DestRect, Source->Handle(), SourceRect);
    Changed();
    return done;
}

void TCanvas::CopyRect(const TRect& DestRect, TCanvas* Source, const TRect& SourceRect)
{
    if (Source == nullptr) return;
    Changing();
    RequireTools();
    HDC src = Source->Handle();
    // Equal sizes use a plain copy; any difference scales. Example: a 16×16 SourceRect into a
    // 32×32 DestRect is stretched to twice the size.
    if (DestRect.Width() == SourceRect.Width() && DestRect.Height() == SourceRect.Height())
        BitBlt(FHandle, DestRect.Left, DestRect.Top, DestRect.Width(), DestRect.Height(), src, SourceRect.Left, SourceRect.Top, FCopyMode);
    else
        StretchBlt(FHandle, DestRect.Left, DestRect.Top, DestRect.Width(), DestRect.Height(), src, SourceRect.Left, SourceRect.Top,
                   SourceRect.Width(), SourceRect.Height(), FCopyMode);
    Changed();
}

void TCanvas::BrushCopy(const TRect& DestRect, TBitmap* Source, const TRect& SourceRect, TColor Color)
{
    if (Source == nullptr || Source->Empty()) return;
    Changing();
    RequireTools();
    // Color goes through ColorToRGB before it is used as the colour to leave out.
    TransparentBlt(FHandle, DestRect.Left, DestRect.Top, DestRect.Width(), DestRect.Height(), Source->Canvas()->Handle(), SourceRect.Left,
                   SourceRect.Top, SourceRect.Width(), SourceRect.Height(), ColorToRGB(Color));
    Changed();
}
