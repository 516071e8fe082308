/*
 * Builds and caches pixel-sized fonts. Get turns a font description into a string key. It resolves
 * the family through fontconfig to a file, opens that face once with FreeType and shares it
 * between instances, then derives the pixel metrics from the face's tables. Each instance owns its
 * own FT_Size, which Glyph activates before loading, so instances sharing a face keep separate
 * pixel sizes. Glyphs are rendered on first request and kept for the instance's life; ASCII ones
 * are also published in an atomic array that readers check without the lock.
 */
#include "platform/gfx/TFontCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

namespace {

// What Resolve found: Face is null when fontconfig matched nothing or the file would not open, and
// the flags say which styles the matched face lacks.
struct TFace {
    FT_Face Face = nullptr;
    bool SyntheticBold = false;
    bool SyntheticItalic = false;
};

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The name is lowercased so "Arial" and "arial" share one instance; the separator keeps the name
// apart from the numbers that follow, e.g. "arial", then "-13,400,...".
std::string FontKey(const TLogFont& f)
{
    return Lower(f.FaceName) + '\x01' + std::to_string(f.Height) + ',' + std::to_string(f.Weight) + ',' +
           std::to_string(f.Italic) + ',' + std::to_string(f.Underline) + ',' + std::to_string(f.StrikeOut) + ',' +
           std::to_string(f.Escapement) + ',' + std::to_string(f.CharSet) + ',' + std::to_string(f.Width);
}

}  // namespace

// Rotation is a 16.16 fixed-point matrix whose identity is 0x10000 on the diagonal; Glyph applies
// it only when Rotated is set.
struct TFontInstance::TImpl {
    FT_Face Face = nullptr;
    FT_Size Size = nullptr;
    bool SyntheticBold = false;
    bool SyntheticItalic = false;
    int Em = 0;
    FT_Matrix Rotation{0x10000, 0, 0, 0x10000};
    bool Rotated = false;
};

struct TFontCache::TImpl {
    FT_Library Library = nullptr;
    std::map<std::string, FT_Face> Faces;   // by file and index
    std::unordered_map<std::string, std::unique_ptr<TFontInstance>> Instances;
    // Points at the Font stored inside the cached instance; the unique_ptr keeps that address
    // fixed even when Instances rehashes.
    const TLogFont* LastFont = nullptr;
    TFontInstance* LastInstance = nullptr;

    // Failures are cached too, as null, so a file that will not open is tried only once; every
    // face stays open until the cache is destroyed.
    FT_Face OpenFace(const std::string& file, int index)
    {
        const std::string key = file + '#' + std::to_string(index);
        auto it = Faces.find(key);
        if (it != Faces.end())
            return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(Library, file.c_str(), index, &face) != 0)
            face = nullptr;
        Faces[key] = face;
        return face;
    }

    // Asks fontconfig for the family with the weight and slant; marks what the match lacks so it is made up.
    TFace Resolve(const TLogFont& lf)
    {
        TFace result;
        // E.g. weight 700 asks for bold, 400 or 0 for regular.
        const bool bold = lf.Weight >= 600;
        FcPattern* pattern = FcPatternCreate();
        const std::string family = MappedFamily(lf.FaceName);
        // Families in order of preference: the mapped name, then Liberation Sans, then the generic
        // sans-serif alias, so an unknown name still matches something.
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Liberation Sans"));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, lf.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // Configuration and default substitutions must run before FcFontMatch to fill the pattern
        // in.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult res = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &res);
        if (match) {
            FcChar8* file = nullptr;
            int index = 0;
            int weight = FC_WEIGHT_REGULAR;
            int slant = FC_SLANT_ROMAN;
            // If the match lacks a property, the defaults set above stay.
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(match, FC_SLANT, 0, &slant);
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                result.Face = OpenFace(reinterpret_cast<const char*>(file), index);
                // Only a face lighter than demibold gets emboldened, e.g. asking for 700 and
                // matching a regular face; only an upright face gets slanted, so an oblique match
                // counts as italic.
                result.SyntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
                result.SyntheticItalic = lf.Italic && slant == FC_SLANT_ROMAN;
            }
            // The file name belongs to match, so it is used by OpenFace before match is destroyed.
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        return result;
    }
};

TFontCache& TFontCache::Instance()
{
    static TFontCache cache;
    return cache;
}

TFontCache::TFontCache() : FImpl(std::make_unique<TImpl>())
{
    // If FreeType fails to start, Library stays null and Get builds fallback boxes for every font.
    FcInit();
    if (FT_Init_FreeType(&FImpl->Library) != 0)
        FImpl->Library = nullptr;
}

TFontCache::~TFontCache()
{
    // Instances go first: each one's destructor frees an FT_Size belonging to a face closed just
    // below.
    FImpl->Instances.clear();
    for (auto& [key, face] : FImpl->Faces)
        if (face)
            FT_Done_Face(face);
    if (FImpl->Library)
        FT_Done_FreeType(FImpl->Library);
    // Fontconfig keeps its configuration until told to let go; at exit it is told, so that leak checkers
    // see only real leaks.
    FcFini();
}

TFontInstance::~TFontInstance()
{
    if (FImpl && FImpl->Size)
        FT_Done_Size(FImpl->Size);
}

std::string TFontCache::MappedFamily(const std::string& faceName)
{
    // The classic families the skins and forms name, onto the metric-compatible fonts Debian ships.
    static const std::map<std::string, std::string> map = {
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},
        {"verdana", "DejaVu Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"},
        {"ms shell dlg", "Liberation Sans"},
        {"ms shell dlg 2", "Liberation Sans"},
        {"segoe ui", "Liberation Sans"},
        {"system", "Liberation Sans"},
        {"default", "Liberation Sans"},
        {"", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},
        {"ms serif", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
        {"fixedsys", "Liberation Mono"},
        {"lucida console", "Liberation Mono"},
    };
    // Names not in the table pass through in their original case.
    const auto it = map.find(Lower(faceName));
    return it != map.end() ? it->second : faceName;
}

TFontInstance& TFontCache::Get(const TLogFont& lf)
{
    std::lock_guard lock(Lock);
    // Repeated calls with an equal description skip building the key and the hash lookup.
    if (FImpl->LastFont && *FImpl->LastFont == lf)
        return *FImpl->LastInstance;
    const std::string key = FontKey(lf);
    auto it = FImpl->Instances.find(key);
    if (it == FImpl->Instances.end()) {
        auto inst = std::make_unique<TFontInstance>();
        inst->FImpl = std::make_unique<TFontInstance::TImpl>();
        inst->Font = lf;
        // The remainder keeps its sign, e.g. 4500 gives 900 and -900 stays -900.
        inst->Escapement = lf.Escapement % 3600;
        TFace face = FImpl->Library ? FImpl->Resolve(lf) : TFace{};
        auto& impl = *inst->FImpl;
        impl.Face = face.Face;
        impl.SyntheticBold = face.SyntheticBold;
        impl.SyntheticItalic = face.SyntheticItalic;
        // A sane size in pixels whatever the description says.
        const int requested = static_cast<int>(std::clamp<std::int64_t>(std::llabs(lf.Height), 1, 2000));
        // requested is |Height| clamped to 1..2000; a zero height is treated apart below.
        if (impl.Face) {
            FT_Face f = impl.Face;
            const TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
            // The Windows ascent and descent from the OS/2 table are preferred; otherwise the
            // face's ascender and its negative descender are used.
            const double upem = f->units_per_EM ? f->units_per_EM : 2048;
            double asc = os2 && os2->usWinAscent ? os2->usWinAscent : f->ascender;
            double desc = os2 && os2->usWinDescent ? os2->usWinDescent : -f->descender;
            // A face reporting no vertical extent gets 0.9 and 0.2 of its em.
            if (asc + desc <= 0) {
                asc = upem * 0.9;
                desc = upem * 0.2;
            }
            int em;
            if (lf.Height > 0) {
                // A positive height is the whole cell: the em is what makes ascent + descent that tall.
                em = std::max(1, static_cast<int>(std::lround(requested * upem / (asc + desc))));
                inst->Height = requested;
                inst->Ascent = static_cast<int>(std::lround(requested * asc / (asc + desc)));
                inst->Descent = requested - inst->Ascent;
            } else {
                // A negative height is the em itself, and zero means 13. E.g. -12 with the metrics
                // above gives Ascent 11, Descent 2, Height 13.
                em = lf.Height < 0 ? requested : 13;
                inst->Ascent = static_cast<int>(std::lround(em * asc / upem));
                inst->Descent = static_cast<int>(std::lround(em * desc / upem));
                inst->Height = inst->Ascent + inst->Descent;
            }
            impl.Em = em;
            inst->InternalLeading = std::max(0, inst->Height - em);
            // If FT_New_Size fails, Size stays null, and Glyph then gives half-em advances with no
            // bitmaps.
            if (FT_New_Size(f, &impl.Size) == 0) {
                FT_Activate_Size(impl.Size);
                FT_Set_Pixel_Sizes(f, 0, em);
            }
            // Zero here is filled in further down from the measured 'x'.
            inst->AveCharWidth = os2 && os2->xAvgCharWidth > 0 ? static_cast<int>(std::lround(os2->xAvgCharWidth * em / upem)) : 0;
            inst->MaxCharWidth = static_cast<int>(std::lround(f->max_advance_width * em / upem));
            const double ut = std::max(1.0, std::round(f->underline_thickness * em / upem));
            inst->UnderlineThickness = static_cast<int>(ut);
            // underline_position is negative below the baseline; subtracting half the thickness
            // gives the bar's top row, at least 1. E.g. position -100, thickness 50, em 15, upem
            // 1000: ut = 1, pos = round(1.5 - 0.5) = 1.
            inst->UnderlinePos = std::max(1, static_cast<int>(std::lround(-f->underline_position * em / upem - ut / 2)));
            inst->StrikeOutPos = static_cast<int>(std::lround((os2 && os2->yStrikeoutPosition ? os2->yStrikeoutPosition : asc / 3) * em / upem));
        } else {
            // No font at all on this machine: boxes of a plausible size, so layout still works.
            impl.Em = lf.Height == 0 ? 13 : requested;
            inst->Ascent = impl.Em * 9 / 10;
            inst->Descent = impl.Em - inst->Ascent + 1;
            inst->Height = inst->Ascent + inst->Descent;
            inst->MaxCharWidth = impl.Em;
        }
        if (inst->Escapement != 0) {
            // Tenths of a degree become radians; the matrix turns glyphs counterclockwise for
            // positive escapements.
            const double a = inst->Escapement * M_PI / 1800.0;
            impl.Rotated = true;
            impl.Rotation = {static_cast<FT_Fixed>(std::lround(std::cos(a) * 0x10000)),
                static_cast<FT_Fixed>(std::lround(-std::sin(a) * 0x10000)),
                static_cast<FT_Fixed>(std::lround(std::sin(a) * 0x10000)),
                static_cast<FT_Fixed>(std::lround(std::cos(a) * 0x10000))};
        }
        // Measured last because Advance goes through Glyph, which needs the face, size and em set
        // above; Glyph takes the recursive lock this thread already holds.
        if (inst->AveCharWidth == 0)
            inst->AveCharWidth = std::max(1, inst->Advance('x'));
        it = FImpl->Instances.emplace(key, std::move(inst)).first;
    }
    // Points at the stored copy, not the caller's lf, which may change or go away.
    FImpl->LastFont = &it->second->Font;
    FImpl->LastInstance = it->second.get();
    return *it->second;
}

// The acquire load pairs with the release store at the end, so a reader that sees the pointer sees
// the finished glyph; code points from 128 up always go through the lock and the map.
const TGlyph& TFontInstance::Glyph(char32_t cp)
{
    // A glyph once made stays as it is: the common ones are read without the lock, as Advance does.
    if (const TGlyph* made = cp < 128 ? FAscii[cp].load(std::memory_order_acquire) : nullptr)
        return *made;
    std::lock_guard lock(TFontCache::Instance().Lock);
    // Checked again under the lock, since another thread may have made the glyph meanwhile; the
    // lock orders this load, so relaxed is enough.
    if (const TGlyph* made = cp < 128 ? FAscii[cp].load(std::memory_order_relaxed) : nullptr)
        return *made;
    auto found = FGlyphs.find(cp);
    if (found != FGlyphs.end())
        return *found->second;
    auto g = std::make_unique<TGlyph>();
    TImpl& impl = *FImpl;
    if (cp == '\n' || cp == '\r') {
        // Line ends take no room and show nothing.
    } else if (!impl.Face || !impl.Size) {
        g->Advance = std::max(1, impl.Em / 2);
    } else {
        FT_Face f = impl.Face;
        // The face is shared, so this instance's pixel size must be made current first.
        FT_Activate_Size(impl.Size);
        // A code point the face lacks gives index 0, the face's missing-glyph box.
        const FT_UInt index = FT_Get_Char_Index(f, cp);
        // The advance comes from the upright glyph, so measuring does not depend on the rotation.
        FT_Set_Transform(f, nullptr, nullptr);
        if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
            if (impl.SyntheticBold)
                FT_GlyphSlot_Embolden(f->glyph);
            // The advance is 26.6 fixed point, rounded to the nearest pixel, e.g. 480 gives (480 +
            // 32) >> 6 = 8.
            g->Advance = static_cast<int>((f->glyph->advance.x + 32) >> 6);
        }
        if (impl.Rotated)
            FT_Set_Transform(f, &impl.Rotation, nullptr);
        if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
            if (impl.SyntheticItalic)
                FT_GlyphSlot_Oblique(f->glyph);
            if (impl.SyntheticBold)
                FT_GlyphSlot_Embolden(f->glyph);
            if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) == 0) {
                const FT_Bitmap& bm = f->glyph->bitmap;
                // Anything else, such as a space with no bitmap, keeps its advance and an empty
                // box.
                if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer) {
                    g->Left = f->glyph->bitmap_left;
                    g->Top = f->glyph->bitmap_top;
                    g->Width = static_cast<int>(bm.width);
                    g->Height = static_cast<int>(bm.rows);
                    g->Coverage.resize(static_cast<std::size_t>(g->Width) * g->Height);
                    // Copied row by row because the bitmap's pitch may differ from its width.
                    for (int y = 0; y < g->Height; ++y)
                        std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch, g->Width,
                            g->Coverage.begin() + static_cast<std::ptrdiff_t>(y) * g->Width);
                }
            }
        }
        // Reset so the next user of the shared face loads untransformed.
        FT_Set_Transform(f, nullptr, nullptr);
    }
    const TGlyph* result = g.get();
    // Stored in the map before being published, so the pointer in FAscii always refers to a glyph
    // the map owns.
    FGlyphs.emplace(cp, std::move(g));
    if (cp < 128)
        FAscii[cp].store(result, std::memory_order_release);
    return *result;
}
