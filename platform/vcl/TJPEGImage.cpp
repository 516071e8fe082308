#include "platform/vcl/TJPEGImage.h"

#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/gfx/Blits.h"
#include "platform/gfx/Jpeg.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/rtl/TStream.h"
#include "platform/vcl/TReader.h"

namespace {

// Runs Draw with a memory context that has Surface selected, and lets the context go afterwards.
void WithSurfaceContext(TSurface& Surface, const std::function<void(HDC)>& Draw)
{
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, &Surface);
    const TScopeExit release([dc] { DeleteDC(dc); });
    Draw(dc);
}

// The size and the time of writing that tell a file is still the one read.
struct TFileState {
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type Written;
    bool operator==(const TFileState&) const = default;
};

// False when the file cannot be looked at (gone, say).
bool ReadFileState(const std::string& Path, TFileState& State)
{
    std::error_code error;
    State.Size = std::filesystem::file_size(Path, error);
    if (error) return false;
    State.Written = std::filesystem::last_write_time(Path, error);
    return !error;
}

} // namespace

struct TJPEGImage::TFileLink {
    std::string Path;
    TFileState State;
};

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

bool TJPEGImage::Empty() const { return !HasBytes() && (!FBitmap || FBitmap->Empty()); }

int TJPEGImage::Width() const
{
    if (FBitmap) return FBitmap->Width();
    return HasBytes() ? FWidth : 0;
}

int TJPEGImage::Height() const
{
    if (FBitmap) return FBitmap->Height();
    return HasBytes() ? FHeight : 0;
}

const std::string& TJPEGImage::Bytes(std::string& Buffer) const
{
    if (!FFile) return FData;
    Buffer.clear();
    TFileState now;
    if (!ReadFileState(FFile->Path, now) || !(now == FFile->State)) return Buffer;
    try {
        TFileStream stream(FFile->Path, fmOpenRead | fmShareDenyWrite);
        Buffer.resize(static_cast<size_t>(stream.Size()));
        if (!Buffer.empty()) stream.ReadBuffer(Buffer.data(), static_cast<int64_t>(Buffer.size()));
    } catch (const Exception&) {
        Buffer.clear();
    }
    return Buffer;
}

std::unique_ptr<TBitmap> TJPEGImage::Decoded() const
{
    std::string buffer;
    const std::string& bytes = Bytes(buffer);
    // A linked file that changed or went gives an empty picture; held bytes were checked when loaded.
    if (bytes.empty()) return std::make_unique<TBitmap>();
    TSurface decoded;
    DecodeJpeg(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), decoded);
    auto bmp = std::make_unique<TBitmap>(decoded.Width(), decoded.Height());
    bmp->SetPixelFormat(pf24bit);
    for (int y = 0; y < decoded.Height(); ++y) std::memcpy(bmp->ScanLine(y), decoded.ScanLine(y), static_cast<size_t>(decoded.Width()) * 4);
    return bmp;
}

void TJPEGImage::DIBNeeded()
{
    if (FBitmap || !HasBytes()) return;
    FBitmap = Decoded();
}

TBitmap* TJPEGImage::Bitmap()
{
    DIBNeeded();
    if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
    return FBitmap.get();
}

void TJPEGImage::Assign(TPersistent* Source)
{
    if (auto* j = dynamic_cast<TJPEGImage*>(Source)) {
        if (j == this) return;
        FData = j->FData;
        FFile = j->FFile;
        FWidth = j->FWidth;
        FHeight = j->FHeight;
        FBitmap.reset();
        FShown.reset();
        if (!HasBytes() && j->FBitmap) {
            FBitmap = std::make_unique<TBitmap>();
            FBitmap->Assign(j->FBitmap.get());
        }
        FQuality = j->FQuality;
        Changed();
        return;
    }
    if (auto* b = dynamic_cast<TBitmap*>(Source)) {
        // Compress now so that saving gives the same bytes every time.
        std::vector<std::uint8_t> bytes = EncodeJpeg(*b->Handle(), FQuality);
        FData.assign(bytes.begin(), bytes.end());
        FFile.reset();
        FWidth = b->Width();
        FHeight = b->Height();
        FBitmap.reset();
        FShown.reset();
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

void TJPEGImage::AssignTo(TPersistent* Dest)
{
    if (auto* b = dynamic_cast<TBitmap*>(Dest)) {
        DIBNeeded();
        if (FBitmap)
            b->Assign(FBitmap.get());
        else
            b->FreeImage();
        return;
    }
    TGraphic::AssignTo(Dest);
}

void TJPEGImage::Draw(TCanvas* ACanvas, const TRect& Rect)
{
    if (Empty()) return;
    const int w = Rect.Width(), h = Rect.Height();
    // Decoded already (asked for, or drawn at its own size), the picture is drawn from what it holds.
    if (FBitmap || !HasBytes() || (w == Width() && h == Height()) || w <= 0 || h <= 0) {
        DIBNeeded();
        FBitmap->Draw(ACanvas, Rect);
        return;
    }
    // A picture drawn at another size keeps only what it shows: a long list of thumbnails would otherwise
    // hold every picture decoded at its full size. The stretch is the one drawing it directly makes (each
    // pixel taken from the same source pixel), so the copy at the drawn size gives the same picture.
    // The copy is kept as bare pixels and drawn through a context made for the draw: a bitmap would keep a
    // canvas (a context with its font, pen and brush) beside every thumbnail of the list once it is seen.
    if (!FShown || FShown->Width() != w || FShown->Height() != h) {
        const std::unique_ptr<TBitmap> full = Decoded();
        if (full->Empty()) return; // its linked file changed or went
        auto shown = std::make_unique<TSurface>(w, h);
        WithSurfaceContext(*shown, [&](HDC Shown) {
            StretchBlt(Shown, 0, 0, w, h, full->Canvas()->Handle(), 0, 0, full->Width(), full->Height(), cmSrcCopy);
        });
        FShown = std::move(shown);
    }
    WithSurfaceContext(*FShown, [&](HDC Shown) { BitBlt(ACanvas->Handle(), Rect.Left, Rect.Top, w, h, Shown, 0, 0, ACanvas->CopyMode()); });
}

void TJPEGImage::LoadFromStream(TStream& Stream)
{
    const int64_t size = Stream.Size() - Stream.Position();
    std::string data(static_cast<size_t>(std::max<int64_t>(0, size)), '\0');
    if (!data.empty()) Stream.ReadBuffer(data.data(), static_cast<int64_t>(data.size()));
    // Decode at once so that a broken file is reported where it is loaded.
    TSurface probe;
    DecodeJpeg(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), probe);
    FData = std::move(data);
    FFile.reset();
    FWidth = probe.Width();
    FHeight = probe.Height();
    FBitmap.reset();
    FShown.reset();
    Changed();
}

void TJPEGImage::LinkToFile(const std::string& FileName)
{
    // The state is taken before the read: a file written meanwhile then no longer matches it.
    TFileLink link{FileName, {}};
    const bool known = ReadFileState(FileName, link.State);
    LoadFromFile(FileName);
    if (!known || link.State.Size != FData.size()) return; // the bytes stay held
    FFile = std::make_shared<const TFileLink>(std::move(link));
    std::string().swap(FData);
}

void TJPEGImage::SaveToStream(TStream& Stream)
{
    if (!HasBytes() && FBitmap && !FBitmap->Empty()) {
        std::vector<std::uint8_t> bytes = EncodeJpeg(*FBitmap->Handle(), FQuality);
        FData.assign(bytes.begin(), bytes.end());
    }
    std::string buffer;
    const std::string& bytes = Bytes(buffer);
    if (!bytes.empty()) Stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TJPEGImage::DefineProperties(TFiler* Filer)
{
    Filer->DefineBinaryProperty(
        "Data",
        [this](TStream& s) {
            const auto size = s.ReadValue<std::int32_t>();
            if (size <= 0 || size > s.Size() - s.Position()) throw EInvalidGraphic("JPEG data is shorter than its stated size");
            TMemoryStream part;
            part.CopyFrom(s, size);
            part.SetPosition(0);
            LoadFromStream(part);
        },
        nullptr, !Empty());
}
