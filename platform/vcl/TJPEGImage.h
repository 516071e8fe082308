#pragma once
// A JPEG picture: the file's bytes, decoded into a bitmap when it is first asked for. Drawn smaller than it
// is (a thumbnail in a row of a long list), it keeps only the picture at the size drawn; taken with
// LinkToFile, it leaves even the bytes in their file.
#include <memory>
#include <string>

#include "platform/vcl/TBitmap.h"

class TJPEGImage : public TGraphic {
public:
    TJPEGImage();
    ~TJPEGImage() override;

    bool Empty() const override;
    int Width() const override;
    int Height() const override;
    // A JPEG cannot be resized in place; these are accepted and ignored, as the original does.
    void SetWidth(int) override {}
    void SetHeight(int) override {}

    // Assigning a bitmap compresses it (quality 90); AssignTo a bitmap decodes.
    void Assign(TPersistent* Source) override;
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    // Reads from the stream's position to its end (a JPEG file has no trustworthy length).
    void LoadFromStream(TStream& Stream) override;
    // Takes the picture in FileName as LoadFromFile does (a broken file raises the same errors), but
    // leaves its bytes there: they are read again whenever they are needed (decoded, drawn at another
    // size, copied, saved), so a long list of thumbnails holds only what it shows. A copy is linked to
    // the file as well. The file must stay as it was: once its size or time of writing differ, or it is
    // gone, the picture draws and copies as an empty one.
    void LinkToFile(const std::string& FileName);
    void SaveToStream(TStream& Stream) override;
    void DefineProperties(TFiler* Filer) override;
    // Decodes now; raises EInvalidGraphic for a broken file.
    void DIBNeeded();
    TBitmap* Bitmap();

protected:
    void AssignTo(TPersistent* Dest) override;

private:
    struct TFileLink;
    std::unique_ptr<TBitmap> Decoded() const;
    // The picture has compressed bytes, held or in its linked file.
    bool HasBytes() const { return !FData.empty() || FFile; }
    // The compressed bytes: FData, or those of the linked file read into Buffer ("" when the file has
    // changed or gone).
    const std::string& Bytes(std::string& Buffer) const;

    std::string FData;
    // Where the bytes are instead of FData (see LinkToFile); null when they are held.
    std::shared_ptr<const TFileLink> FFile;
    // The picture's size, known from loading without keeping it decoded.
    int FWidth = 0;
    int FHeight = 0;
    mutable std::unique_ptr<TBitmap> FBitmap;
    // The picture as last drawn at another size than its own (see Draw).
    std::unique_ptr<TSurface> FShown;
    int FQuality = 90;
};
