/*
 * Font, pen and brush objects describe drawing tools and create their graphics object lazily in
 * Handle(), keeping it until a setter or Assign changes a property that shapes it. Handle() builds
 * a description from the fields and asks a per-type shared table for an object matching it, so
 * tools with equal descriptions get the same stock object. Each setter that really changes a value
 * ends with Changed(), which reports the change to OnChange. RegisterGraphicsClasses registers the
 * enums, published properties, colour names and charset names for stored values once per process.
 */
#include "platform/vcl/Graphics.h"

#include <cmath>
#include <mutex>
#include <vector>

#include "platform/vcl/TypInfo.h"

namespace {

// The graphics objects of the tools, shared by description: controls paint with a handful of fonts,
// pens and brushes, and a canvas's tools change for each control it paints, so making a new object at
// each change cost a heap allocation and its release per change. A shared object is a stock object
// (deleting it does nothing) and lives as long as the program; past a bound, objects are made one per
// tool as before, so that a program that draws with ever new colours does not collect them. The tables
// are never destroyed: tools still alive while the program ends may hold their objects.
template <class TObjectType, class TDescription>
class TSharedToolObjects {
public:
    // Searches linearly for an object whose Data equals Description and returns it when found.
    // Otherwise Make creates a new one, which joins the table as a stock object while fewer than
    // kMaxShared are held. Once 64 are held, the 65th distinct description gets a fresh object
    // that is not stock and is not recorded, so its owner's DeleteObject really releases it.
    template <class TMake>
    TObjectType* Get(const TDescription& Description, TMake Make)
    {
        // The lock spans both the search and the insertion, so two callers with the same new
        // description cannot both add it.
        const std::lock_guard<std::mutex> lock(FLock);
        for (TObjectType* o : FObjects)
            if (o->Data == Description) return o;
        TObjectType* made = Make();
        if (FObjects.size() >= kMaxShared) return made;
        // Marked stock before it is shared, so a FreeHandle by any one tool leaves it alive for
        // the others.
        made->MakeStock();
        FObjects.push_back(made);
        return made;
    }

private:
    static constexpr std::size_t kMaxShared = 64;
    std::mutex FLock;
    std::vector<TObjectType*> FObjects;
};

}  // namespace

// Runs only after a setter or Assign has changed something; with no OnChange set it does nothing.
void TGraphicsObject::Changed()
{
    if (OnChange) OnChange(this);
}

// ---- TFont ----

TFont::~TFont() { FreeHandle(); }

void TFont::FreeHandle()
{
    // A font still selected into a device context is only marked; the graphics layer frees it later.
    if (FHandle != nullptr) DeleteObject(FHandle);
    // Cleared so that the next Handle() builds a description again from the current fields.
    FHandle = nullptr;
}

void TFont::Assign(TPersistent* Source)
{
    auto* f = dynamic_cast<TFont*>(Source);
    if (f == nullptr)
        TGraphicsObject::Assign(Source);
    else
        Assign(*f);
}

void TFont::Assign(const TFont& Source)
{
    const TFont* f = &Source;
    // Assigning a font to itself changes nothing and raises no change notice.
    if (f == this) return;
    // The same description keeps the graphics object it has.
    if (f->FName != FName || f->FHeight != FHeight || f->FStyle != FStyle || f->FCharset != FCharset) FreeHandle();
    FName = f->FName;
    FHeight = f->FHeight;
    FStyle = f->FStyle;
    FColor = f->FColor;
    FCharset = f->FCharset;
    FPitch = f->FPitch;
    // Raised even when every copied field was already equal.
    Changed();
}

void TFont::SetName(const std::string& Value)
{
    // An empty name is ignored, so a font always keeps a face name once it has one.
    if (Value == FName || Value.empty()) return;
    FName = Value;
    FreeHandle();
    Changed();
}

void TFont::SetHeight(int Value)
{
    if (Value == FHeight) return;
    FHeight = Value;
    FreeHandle();
    Changed();
}

int TFont::Size() const
{
    // Size = -Height * 72 / PixelsPerInch, rounded as MulDiv does.
    return static_cast<int>(std::lround(-FHeight * 72.0 / PixelsPerInch()));
}

// Example at 96 pixels per inch: SetSize(10) gives 10*96/72 = 13.33, rounded to 13, so Height
// becomes -13. Size() then gives 13*72/96 = 9.75, rounded back to 10.
void TFont::SetSize(int Value) { SetHeight(-static_cast<int>(std::lround(Value * PixelsPerInch() / 72.0))); }

void TFont::SetStyle(TFontStyles Value)
{
    if (Value == FStyle) return;
    FStyle = Value;
    FreeHandle();
    Changed();
}

// Colour is not part of the font's description, so changing it keeps the graphics object.
void TFont::SetColor(TColor Value)
{
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

void TFont::SetCharset(TFontCharset Value)
{
    if (Value == FCharset) return;
    FCharset = Value;
    FreeHandle();
    Changed();
}

void TFont::SetPitch(TFontPitch Value)
{
    if (Value == FPitch) return;
    FPitch = Value;
    FreeHandle();
    Changed();
}

TLogFont TFont::LogFont() const
{
    TLogFont lf;
    lf.Height = FHeight;
    // Weight is only bold or normal; no weight in between can come from the style set.
    lf.Weight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.Italic = FStyle.Contains(fsItalic);
    lf.Underline = FStyle.Contains(fsUnderline);
    lf.StrikeOut = FStyle.Contains(fsStrikeOut);
    lf.CharSet = FCharset;
    lf.FaceName = FName;
    return lf;
}

// The table is made on first use and never destroyed. The description is computed once and used
// both to search and, inside Make, to create.
HFONT TFont::Handle()
{
    if (FHandle == nullptr) {
        static auto* shared = new TSharedToolObjects<TGdiFont, TLogFont>;
        const TLogFont description = LogFont();
        FHandle = shared->Get(description, [&] { return CreateFontIndirect(description); });
    }
    return FHandle;
}

// ---- TPen ----

TPen::~TPen() { FreeHandle(); }

void TPen::FreeHandle()
{
    if (FHandle != nullptr) DeleteObject(FHandle);
    FHandle = nullptr;
}

void TPen::Assign(TPersistent* Source)
{
    auto* p = dynamic_cast<TPen*>(Source);
    if (p == nullptr)
        TGraphicsObject::Assign(Source);
    else
        Assign(*p);
}

void TPen::Assign(const TPen& Source)
{
    const TPen* p = &Source;
    if (p == this) return;
    if (p->FColor != FColor || p->FWidth != FWidth || p->FStyle != FStyle) FreeHandle();
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    FMode = p->FMode;
    Changed();
}

void TPen::SetColor(TColor Value)
{
    if (Value == FColor) return;
    FColor = Value;
    FreeHandle();
    Changed();
}

void TPen::SetWidth(int Value)
{
    // Negative widths are ignored and leave the pen as it was.
    if (Value < 0 || Value == FWidth) return;
    FWidth = Value;
    FreeHandle();
    Changed();
}

void TPen::SetStyle(TPenStyle Value)
{
    if (Value == FStyle) return;
    FStyle = Value;
    FreeHandle();
    Changed();
}

// Mode is not in the pen's description, so changing it keeps the graphics object.
void TPen::SetMode(TPenMode Value)
{
    if (Value == FMode) return;
    FMode = Value;
    Changed();
}

HPEN TPen::Handle()
{
    if (FHandle == nullptr) {
        // Indexed by FStyle, so the order of this table has to match the order of TPenStyle's
        // values.
        static const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
        static auto* shared = new TSharedToolObjects<TGdiPen, TLogPen>;
        // As the graphics layer keeps it: only the colour's red, green and blue.
        const TLogPen description{styles[FStyle], FWidth, ColorToRGB(FColor) & 0xFFFFFF};
        FHandle = shared->Get(description, [&] { return CreatePen(description.Style, description.Width, description.Color); });
    }
    return FHandle;
}

// ---- TBrush ----

TBrush::~TBrush() { FreeHandle(); }

void TBrush::FreeHandle()
{
    if (FHandle != nullptr) DeleteObject(FHandle);
    FHandle = nullptr;
}

void TBrush::Assign(TPersistent* Source)
{
    auto* b = dynamic_cast<TBrush*>(Source);
    if (b == nullptr)
        TGraphicsObject::Assign(Source);
    else
        Assign(*b);
}

void TBrush::Assign(const TBrush& Source)
{
    const TBrush* b = &Source;
    if (b == this) return;
    if (b->FColor != FColor || b->FStyle != FStyle) FreeHandle();
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
}

void TBrush::SetColor(TColor Value)
{
    // A clear brush given a colour, even its current one, still goes on. For example, with FColor
    // clWhite and style bsClear, SetColor(clWhite) makes the style bsSolid, frees the object and
    // raises Changed.
    if (Value == FColor && FStyle != bsClear) return;
    FColor = Value;
    if (FStyle == bsClear) FStyle = bsSolid;
    FreeHandle();
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value)
{
    if (Value == FStyle) return;
    FStyle = Value;
    FreeHandle();
    Changed();
}

HBRUSH TBrush::Handle()
{
    if (FHandle == nullptr) {
        static auto* shared = new TSharedToolObjects<TGdiBrush, TLogBrush>;
        // Only the style and colour are set here; both go into the shared table's description.
        TLogBrush lb;
        // Hatched styles are painted solid: nothing here draws hatches.
        lb.Style = FStyle == bsClear ? BS_NULL : BS_SOLID;
        lb.Color = ColorToRGB(FColor) & 0xFFFFFF;
        FHandle = shared->Get(lb, [&] { return CreateBrushIndirect(lb); });
    }
    return FHandle;
}

void RegisterGraphicsClasses()
{
    // The lambda runs on the first call only, because of the static local's one-time
    // initialisation; later calls return at once.
    static const bool done = [] {
        RegisterEnum<TFontStyle>({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
        RegisterEnum<TFontPitch>({"fpDefault", "fpVariable", "fpFixed"});
        RegisterEnum<TPenStyle>({"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
        RegisterEnum<TPenMode>({"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
                                "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"});
        RegisterEnum<TBrushStyle>({"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"});
        RegisterClass<TFont>("TFont")
            .Prop("Charset", &TFont::Charset, &TFont::SetCharset)
            .Prop("Color", &TFont::Color, &TFont::SetColor)
            .Prop("Height", &TFont::Height, &TFont::SetHeight)
            .Prop("Name", &TFont::Name, &TFont::SetName)
            .Prop("Pitch", &TFont::Pitch, &TFont::SetPitch, fpDefault)
            .Prop("Size", &TFont::Size, &TFont::SetSize)
            .Prop("Style", &TFont::Style, &TFont::SetStyle);
        RegisterClass<TPen>("TPen")
            .Prop("Color", &TPen::Color, &TPen::SetColor, clBlack)
            .Prop("Mode", &TPen::Mode, &TPen::SetMode, pmCopy)
            .Prop("Style", &TPen::Style, &TPen::SetStyle, psSolid)
            .Prop("Width", &TPen::Width, &TPen::SetWidth, 1);
        RegisterClass<TBrush>("TBrush").Prop("Color", &TBrush::Color, &TBrush::SetColor, clWhite).Prop("Style", &TBrush::Style, &TBrush::SetStyle, bsSolid);
        // Colour names in stored values.
        const std::pair<const char*, TColor> colors[] = {
            {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive}, {"clNavy", clNavy},
            {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray}, {"clSilver", clSilver}, {"clRed", clRed},
            {"clLime", clLime}, {"clYellow", clYellow}, {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
            {"clWhite", clWhite}, {"clLtGray", clLtGray}, {"clDkGray", clDkGray}, {"clNone", clNone}, {"clDefault", clDefault},
            {"clScrollBar", clScrollBar}, {"clBackground", clBackground}, {"clActiveCaption", clActiveCaption},
            {"clInactiveCaption", clInactiveCaption}, {"clMenu", clMenu}, {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame},
            {"clMenuText", clMenuText}, {"clWindowText", clWindowText}, {"clCaptionText", clCaptionText},
            {"clActiveBorder", clActiveBorder}, {"clInactiveBorder", clInactiveBorder}, {"clAppWorkSpace", clAppWorkSpace},
            {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace},
            {"clBtnShadow", clBtnShadow}, {"clGrayText", clGrayText}, {"clBtnText", clBtnText},
            {"clInactiveCaptionText", clInactiveCaptionText}, {"clBtnHighlight", clBtnHighlight}, {"cl3DDkShadow", cl3DDkShadow},
            {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText}, {"clInfoBk", clInfoBk}, {"clHotLight", clHotLight},
            {"clGradientActiveCaption", clGradientActiveCaption}, {"clGradientInactiveCaption", clGradientInactiveCaption}};
        for (auto& [name, value] : colors) RegisterIntegerIdent(name, value);
        // Charset names let stored values give a font's Charset by name rather than by number.
        const std::pair<const char*, int> charsets[] = {{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                                        {"SYMBOL_CHARSET", SYMBOL_CHARSET}, {"RUSSIAN_CHARSET", RUSSIAN_CHARSET},
                                                        {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET}};
        for (auto& [name, value] : charsets) RegisterIntegerIdent(name, value);
        return true;
    }();
    (void)done;
}
