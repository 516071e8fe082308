/*
 * Lays out and draws the glyph-and-caption face of skinned buttons, shortens captions to a pixel
 * width, wraps canvas text measuring, and draws the small fallback glyphs and a 3D frame.
 * CalcButtonLayout places the glyph and text. DrawButtonFace measures the caption, takes positions
 * from CalcButtonLayout and draws through a callback that DrawImageAndText and DrawGlyphAndText
 * supply for their kind of glyph. Shortening works on whole UTF-8 code points and re-measures each
 * candidate on the canvas. Several glyph helpers change the canvas brush style or colour and leave
 * them changed for later drawing.
 */
#include "skin/data/SkinDrawUtils.h"

#include <algorithm>
#include <vector>

#include "platform/gfx/Text.h"
#include "platform/rtl/TStringList.h"
#include "platform/win/Messages.h"
#include "platform/vcl/TCustomImageList.h"
#include "platform/vcl/TForm.h"
#include "platform/vcl/TWinControl.h"
#include "process/OxUtils.h"
#include "skin/data/SkinImages.h"

void CalcButtonLayout(int Layout, const TRect& R, int GlyphWidth, int GlyphHeight, int TextWidth, int TextHeight,
    int Margin, int Spacing, TPoint& GlyphPos, TPoint& TextPos)
{
    // Clamping here keeps the switch defaults below from treating an unknown code as layout 3.
    if (Layout < 0 || Layout > 3)
        Layout = 0;
    if (GlyphWidth == 0)
        Spacing = 0;
    const int cx = R.Left + WidthOfRect(R) / 2;
    const int cy = R.Top + HeightOfRect(R) / 2;
    // Layouts 0 and 1 put the pair side by side, so only the cross axis can be centred now; the
    // main axis is set below.
    const bool horizontal = Layout <= 1;
    if (horizontal) {
        GlyphPos.Y = cy - GlyphHeight / 2;
        TextPos.Y = cy - TextHeight / 2;
    } else {
        GlyphPos.X = cx - GlyphWidth / 2;
        TextPos.X = cx - TextWidth / 2;
    }
    if (Margin == -1) {
        // hw is half the pair's total extent. Example: a 100-wide R at Left 0, a glyph of 16, text
        // of 40 and spacing 4 give cx 50 and hw 30. Layout 0 then puts the glyph at 20 and the
        // text at 40, so it ends at 80.
        const int hw = (TextWidth + GlyphWidth + Spacing) / 2;
        const int hh = (TextHeight + GlyphHeight + Spacing) / 2;
        switch (Layout) {
        case 0: GlyphPos.X = cx - hw; TextPos.X = cx + hw - TextWidth; break;
        case 1: TextPos.X = cx - hw; GlyphPos.X = cx + hw - GlyphWidth; break;
        case 2: GlyphPos.Y = cy - hh; TextPos.Y = cy + hh - TextHeight; break;
        default: TextPos.Y = cy - hh; GlyphPos.Y = cy + hh - GlyphHeight; break;
        }
        return;
    }
    switch (Layout) {
    case 0: GlyphPos.X = R.Left + Margin; TextPos.X = GlyphPos.X + GlyphWidth + Spacing; break;
    case 1: GlyphPos.X = R.Right - GlyphWidth - Margin; TextPos.X = GlyphPos.X - Spacing - TextWidth; break;
    case 2: GlyphPos.Y = R.Top + Margin; TextPos.Y = GlyphPos.Y + GlyphHeight + Spacing; break;
    default: GlyphPos.Y = R.Bottom - GlyphHeight - Margin; TextPos.Y = GlyphPos.Y - Spacing - TextHeight; break;
    }
}

namespace {

void HLine(TCanvas* C, int X1, int X2, int Y)
{
    C->MoveTo(X1, Y);
    C->LineTo(X2, Y);
}

// The part DrawImageAndText and DrawGlyphAndText share once the glyph's size is known; DrawGlyphCell
// draws the glyph at its place.
template <class F>
void DrawButtonFace(TCanvas* C, const TRect& R, int Margin, int Spacing, int Layout, const std::string& Caption,
    int gw, int gh, TColor MarkerColor, bool DrawMarker, bool Pressed, F DrawGlyphCell)
{
    int tw = 0, th = 0;
    if (!Caption.empty()) {
        TRect m{0, 0, WidthOfRect(R), HeightOfRect(R)};
        if (Layout == 2 || Layout == 3)
            m.Bottom -= gh;
        else
            m.Right -= gw;
        // The caption is measured in the button's size less the glyph's extent on the layout's
        // axis, so word breaks fall in the room left beside the glyph. Unknown codes take the
        // width branch, as CalcButtonLayout treats them as layout 0.
        C->TextRect(m, Caption, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
        tw = WidthOfRect(m);
        th = HeightOfRect(m);
    }
    // A clear brush keeps the button background behind the caption; it stays set on the canvas
    // afterwards.
    C->Brush()->SetStyle(bsClear);
    TPoint gp, tp;
    CalcButtonLayout(Layout, R, gw, gh, tw, th, Margin, Spacing, gp, tp);
    if (Pressed) {
        gp = {gp.X + 1, gp.Y + 1};
        tp = {tp.X + 1, tp.Y + 1};
    }
    if (!Caption.empty()) {
        TRect tr{tp.X, tp.Y, tp.X + tw + 2, tp.Y + th};
        C->TextRect(tr, Caption, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS);
    }
    // The callback never runs for a zero-sized glyph, so callers may pass it a list or bitmap that
    // is null when the size is 0.
    const bool glyph = gw > 0 && gh > 0;
    if (glyph)
        DrawGlyphCell(gp.X, gp.Y);
    if (!DrawMarker)
        return;
    C->Pen()->SetColor(MarkerColor);
    if (glyph) {
        // Three rows ending at gp.Y + gh, the last just under the glyph; the caption marker's rows
        // straddle the text's bottom instead.
        for (int d = -2; d <= 0; ++d)
            HLine(C, gp.X, gp.X + gw, gp.Y + gh + d);
    } else if (!Caption.empty()) {
        for (int d = -1; d <= 1; ++d)
            HLine(C, tp.X, tp.X + tw + 2, tp.Y + th + d);
    } else {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(MarkerColor);
        // With neither glyph nor caption, the bar fills the button inset. Pressed shifts its top
        // and bottom down by one, matching the pixel shift above.
        C->FillRect({R.Left + 4, R.Top + (Pressed ? 5 : 4), R.Right - 2, R.Bottom - (Pressed ? 3 : 4)});
    }
}

// Removes the last code point of a UTF-8 string (a stray byte counts as one).
void DropLastCodePoint(std::string& S)
{
    if (S.empty())
        return;
    std::size_t i = S.size() - 1;
    int back = 0;
    // Walks back over at most three continuation bytes (10xxxxxx), the most a four-byte sequence
    // has, and never past index 0.
    while (i > 0 && back < 3 && (static_cast<unsigned char>(S[i]) & 0xC0) == 0x80) {
        --i;
        ++back;
    }
    const unsigned char lead = static_cast<unsigned char>(S[i]);
    const int len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A lead byte whose length does not match what follows it: only the last byte goes.
    if (len != back + 1)
        i = S.size() - 1;
    S.erase(i);
}

// Where each code point of a UTF-8 string starts (a stray byte counts as one), and the string's end.
std::vector<std::size_t> CodePointStarts(const std::string& S)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < S.size(); ++i)
        if ((static_cast<unsigned char>(S[i]) & 0xC0) != 0x80 || starts.empty())
            starts.push_back(i);
    // The trailing S.size() lets starts[count] mark the end, which CorrectTextByWidthInMiddle uses
    // for a tail of 0.
    starts.push_back(S.size());
    return starts;
}

template <class Measure>
void ShortenToWidth(std::string& S, int Width, Measure width)
{
    if (width(S) <= Width)
        return;
    // A do-while because the string is known to be too wide: at least one code point goes before
    // the "..." candidate is measured. The loop measures once per removed code point.
    do
        DropLastCodePoint(S);
    while (!S.empty() && width(S + "...") > Width);
    // When S emptied without fitting, the result is "..." alone even if that is wider than Width.
    S += "...";
}

}  // namespace

void DrawImageAndText(TCanvas* Cnvs, const TRect& R, int Margin, int Spacing, int Layout, const std::string& Caption,
    TCustomImageList* IL, int ImageIndex, TColor MarkerColor, bool DrawMarker, bool Enabled, bool Pressed)
{
    if (!Cnvs)
        return;
    // An index outside the list zeroes the glyph size, so the caption takes the whole face.
    const bool has = IL && ImageIndex >= 0 && ImageIndex < IL->Count();
    const int gw = has ? IL->Width() : 0, gh = has ? IL->Height() : 0;
    DrawButtonFace(Cnvs, R, Margin, Spacing, Layout, Caption, gw, gh, MarkerColor, DrawMarker, Pressed,
        [&](int x, int y) { IL->Draw(Cnvs, x, y, ImageIndex, Enabled); });
}

void DrawGlyphAndText(TCanvas* Cnvs, const TRect& R, int Margin, int Spacing, int Layout, const std::string& Caption,
    TBitmap* Glyph, int GlyphCount, int GlyphIndex, TColor MarkerColor, bool DrawMarker, bool Pressed)
{
    if (!Cnvs)
        return;
    // A count below 1 means no glyph at all; an index outside the cells keeps the glyph's place but draws
    // nothing there (DrawGlyph refuses it).
    const bool has = Glyph && !Glyph->Empty() && GlyphCount >= 1;
    // Example: a 64-wide bitmap with 4 cells gives cells 16 wide. A bitmap narrower than the count
    // gives gw 0, and gh is then forced to 0 too, so no glyph place is kept.
    const int gw = has ? Glyph->Width() / GlyphCount : 0, gh = has && gw > 0 ? Glyph->Height() : 0;
    DrawButtonFace(Cnvs, R, Margin, Spacing, Layout, Caption, gw, gh, MarkerColor, DrawMarker, Pressed,
        [&](int x, int y) { DrawGlyph(Cnvs, x, y, Glyph, GlyphCount, GlyphIndex); });
}

void CorrectTextByWidth(TCanvas* C, std::string& S, int Width)
{
    if (!C)
        return;
    // Both Correct variants share ShortenToWidth and differ only in how a candidate's width is
    // taken.
    ShortenToWidth(S, Width, [C](const std::string& s) { return C->TextWidth(s); });
}

void CorrectWideTextByWidth(TCanvas* C, std::string& S, int Width)
{
    if (!C)
        return;
    ShortenToWidth(S, Width, [C](const std::string& s) { return WideTextWidth(C, s); });
}

void CorrectTextByWidthInMiddle(TCanvas* C, std::string& S, int Width)
{
    if (!C || C->TextWidth(S) <= Width)
        return;
    const std::vector<std::size_t> starts = CodePointStarts(S);
    // count excludes the end sentinel that CodePointStarts appends.
    const int count = static_cast<int>(starts.size()) - 1;
    // Keep code points of the start and of the end, the start's half rounded up.
    const auto kept = [&](int Keep) {
        // Example: Keep 5 keeps the first 3 and the last 2 code points.
        const int head = (Keep + 1) / 2;
        const int tail = Keep - head;
        return S.substr(0, starts[static_cast<std::size_t>(head)]) + "..." +
               S.substr(starts[static_cast<std::size_t>(count - tail)]);
    };
    // The widest that fits, found by halving: the width grows with what is kept.
    int fits = 0, tooWide = count;
    while (tooWide - fits > 1) {
        const int keep = (fits + tooWide) / 2;
        (C->TextWidth(kept(keep)) <= Width ? fits : tooWide) = keep;
    }
    S = kept(fits);
}

int DrawWideText(TCanvas* C, const std::string& S, TRect& R, UINT Flags)
{
    // Without a canvas nothing is drawn, R is untouched and 0 comes back.
    return C ? C->TextRect(R, S, Flags) : 0;
}

int WideTextWidth(TCanvas* C, const std::string& S)
{
    TRect r{};
    // DT_CALCRECT makes DrawText grow the empty rectangle to the text's extent without drawing it,
    // so a null canvas measures as 0.
    DrawWideText(C, S, r, DT_CALCRECT);
    return WidthOfRect(r);
}

int WideTextHeight(TCanvas* C, const std::string& S)
{
    TRect r{};
    DrawWideText(C, S, r, DT_CALCRECT);
    return HeightOfRect(r);
}

void DrawTextVCenter(TCanvas* C, const std::string& S, const TRect& R)
{
    if (!C || S.empty())
        return;
    // A copy, since TextRect may adjust the rectangle it is given and R is const. DT_VCENTER has
    // effect only together with DT_SINGLELINE.
    TRect r = R;
    C->TextRect(r, S, DT_SINGLELINE | DT_VCENTER);
}

void DrawTextRectVCenter(TCanvas* C, const std::string& S, const TRect& R)
{
    DrawTextRectVCenterOffset(C, S, R, 0);
}

void DrawTextRectVCenterOffset(TCanvas* C, const std::string& S, const TRect& R, int Offset)
{
    if (!C || S.empty())
        return;
    // Example: R.Top 10, height 20 and a text height of 13 put the text at y 10 + 10 - 6 = 14. The
    // text is clipped to R.
    C->TextRect(R, R.Left + 2 + Offset, R.Top + HeightOfRect(R) / 2 - C->TextHeight(S) / 2, S);
}

namespace {


}  // namespace

void PaintParentBackground(TControl* Control, TCanvas* C)
{
    CopyParentImage(Control, C, TParentImageSiblings::GraphicOnly);
}

// ---------------------------------------------------------------------------------------------------------
// Plain glyphs

namespace {

void Line(TCanvas* C, int X1, int Y1, int X2, int Y2)
{
    C->MoveTo(X1, Y1);
    C->LineTo(X2, Y2);
}

void Outline(TCanvas* C, int L, int T, int R, int B)
{
    C->Brush()->SetStyle(bsClear);
    // The clear brush leaves the inside untouched, so overlapping outlines (as in the restore
    // glyph) all stay visible.
    C->Rectangle(L, T, R, B);
}

void Filled(TCanvas* C, int L, int T, int R, int B, TColor Color)
{
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
    // Rectangle uses the pen for the border and the brush inside, so both take Color only if the
    // caller set the pen to it.
    C->Rectangle(L, T, R, B);
}

}  // namespace

void DrawCloseImage(TCanvas* C, int X, int Y, TColor Color)
{
    C->Pen()->SetColor(Color);
    Line(C, X + 1, Y + 1, X + 9, Y + 9);
    Line(C, X + 9, Y + 1, X + 1, Y + 9);
    // Each diagonal is drawn again one pixel sideways, making both strokes two pixels wide.
    Line(C, X + 2, Y + 1, X + 10, Y + 9);
    Line(C, X + 8, Y + 1, X, Y + 9);
}

void DrawSysMenuImage(TCanvas* C, int X, int Y, TColor Color)
{
    C->Pen()->SetColor(Color);
    Outline(C, X + 1, Y + 3, X + 9, Y + 6);
}

void DrawMinimizeImage(TCanvas* C, int X, int Y, TColor Color)
{
    C->Pen()->SetColor(Color);
    HLine(C, X + 1, X + 9, Y + 8);
    HLine(C, X + 1, X + 9, Y + 9);
}

void DrawMaximizeImage(TCanvas* C, int X, int Y, TColor Color)
{
    C->Pen()->SetColor(Color);
    Outline(C, X, Y, X + 11, Y + 10);
    // The second outline doubles the top edge into a two-row title bar.
    Outline(C, X, Y, X + 11, Y + 2);
}

void DrawRestoreImage(TCanvas* C, int X, int Y, TColor Color)
{
    C->Pen()->SetColor(Color);
    Outline(C, X + 2, Y, X + 10, Y + 6);
    Outline(C, X + 2, Y, X + 10, Y + 2);
    Outline(C, X, Y + 4, X + 7, Y + 10);
    Outline(C, X, Y + 4, X + 7, Y + 6);
}

void DrawRollDownImage(TCanvas* C, int X, int Y, TColor Color)
{
    C->Pen()->SetColor(Color);
    // Rows of 8, 6, 4 and 2 pixels: the lines stop before their end pixel.
    for (int i = 0; i < 4; ++i)
        HLine(C, X + 1 + i, X + 9 - i, Y + 2 + i);
}

void DrawRollUpImage(TCanvas* C, int X, int Y, TColor Color)
{
    C->Pen()->SetColor(Color);
    // Rows 2, 4, 6 and 8 pixels wide going down, so the point is at the top.
    for (int i = 0; i < 4; ++i)
        HLine(C, X + 4 - i, X + 6 + i, Y + 3 + i);
}

void DrawMinimizeToTrayImage(TCanvas* C, int X, int Y, TColor Color)
{
    C->Pen()->SetColor(Color);
    Filled(C, X + 2, Y + 2, X + 7, Y + 7, Color);
}

void DrawDownArrowImage(TCanvas* C, const TRect& R, TColor Color)
{
    C->Pen()->SetColor(Color);
    const int cx = R.Left + WidthOfRect(R) / 2;
    const int y0 = R.Top + HeightOfRect(R) / 2 + 2;
    // Rows 5, 3 and 1 pixels wide, the tip two pixels below R's centre.
    HLine(C, cx - 2, cx + 3, y0 - 2);
    HLine(C, cx - 1, cx + 2, y0 - 1);
    HLine(C, cx, cx + 1, y0);
}

void DrawArrowImage(TCanvas* C, const TRect& R, TColor Color, int Code)
{
    if (Code < 1 || Code > 4)
        return;
    C->Pen()->SetColor(Color);
    const int cx = R.Left + WidthOfRect(R) / 2;
    const int cy = R.Top + HeightOfRect(R) / 2;
    for (int i = 0; i <= 3; ++i) {
        switch (Code) {
        // Vertical lines of length 2i + 1 moving right from cx - 2, so the tip is on the left. The
        // other codes mirror or turn this.
        case 1: Line(C, cx - 2 + i, cy - i, cx - 2 + i, cy + i + 1); break;
        case 2: Line(C, cx + 2 - i, cy - i, cx + 2 - i, cy + i + 1); break;
        case 3: Line(C, cx - i, cy - 2 + i, cx + i + 1, cy - 2 + i); break;
        default: Line(C, cx - i, cy + 2 - i, cx + i + 1, cy + 2 - i); break;
        }
    }
}

void DrawRadioImage(TCanvas* C, int X, int Y, TColor Color)
{
    C->Pen()->SetColor(Color);
    Filled(C, X, Y, X + 6, Y + 6, Color);
}

void DrawCheckImage(TCanvas* C, int X, int Y, TColor Color)
{
    C->Pen()->SetColor(Color);
    for (int i = 0; i <= 2; ++i) {
        // Each pass draws the two-stroke tick one row higher, giving strokes three pixels thick.
        C->MoveTo(X, Y + 5 - i);
        C->LineTo(X + 2, Y + 7 - i);
        C->LineTo(X + 7, Y + 2 - i);
    }
}

void DrawFrame3D(TCanvas* C, const TRect& R, TColor TopLeftColor, TColor BottomRightColor)
{
    C->Pen()->SetWidth(1);
    // The last pixel inside R, since Rectangle-style right and bottom edges are exclusive.
    const int right = R.Right - 1, bottom = R.Bottom - 1;
    C->Pen()->SetColor(TopLeftColor);
    C->Polyline({{R.Left, bottom}, {R.Left, R.Top}, {right, R.Top}});
    C->Pen()->SetColor(BottomRightColor);
    // LineTo skips end points. The second polyline starts on the top-right pixel and runs to
    // R.Left - 1, so both the top-right and the bottom-left corner pixels take BottomRightColor.
    C->Polyline({{right, R.Top}, {right, bottom}, {R.Left - 1, bottom}});
}

int ParseTabStops(TStrings* Tabs, int* Stops)
{
    // Wider than any screen; keeps the text layout's sums far from overflowing.
    constexpr long long MaxTabWidth = 32767;
    int n = 0;
    // Stops must hold MaxTabStops ints. A null list gives 0 stops, and entries past the tenth are
    // ignored.
    for (int i = 0; Tabs != nullptr && i < Tabs->Count() && n < MaxTabStops; ++i) {
        const std::string s = Tabs->Strings(i);
        long long v = 0;
        bool digits = !s.empty();
        for (char ch : s) {
            if (ch < '0' || ch > '9') {
                digits = false;
                break;
            }
            // Capping at each step keeps v at or below 32767, so no digit string can overflow.
            // Example: "99999" gives 32767, and "12a" gives 0.
            v = std::min<long long>(v * 10 + (ch - '0'), MaxTabWidth);
        }
        Stops[n++] = digits ? static_cast<int>(v) : 0;
    }
    return n;
}
