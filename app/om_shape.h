#pragma once
// How a job shapes a picture the encoder cannot take as it is: the turn every player gives it (phones
// store an upright clip lying on its side with a flag), and the copy of the file it reads instead when
// its pictures come unevenly (phone and screen recordings), start late or mid-group, or change shape.
// The encoder honours none of these, so a job turns the picture itself and reads such a file through
// a copy.
#include <string>

struct TPictureShape {
    int Rotation = 0;          // degrees a player turns the picture counter-clockwise: 0, 90, 180 or 270
    double Rate = 0;           // the nominal picture rate; 0 when unknown
    bool VariableRate = false; // the pictures' mean rate is not the nominal one
};

// True when the picture lies on its side: the width and height it shows are swapped.
bool LiesOnItsSide(const TPictureShape& Shape);
// The encoder's filters (each with a trailing ",") that turn the picture as a player does; "" for none.
std::string UprightFilters(const TPictureShape& Shape);

// The multiple an output picture's sides must be of: the profiles' codecs store the colour at half
// the size each way, so a side must be even (x264 refuses an odd one). The fit into a device's screen
// gives whole macroblocks anyway.
constexpr int PictureSizeStep = 2;
// X brought to the nearest multiple of Step (at least one Step); 0 for no size.
int RoundToStep(int X, int Step);

// How a source is read through a copy of its own when the encoder cannot read it as it is: at a
// steady rate, from its first whole picture, with its picture held from where the sound starts, or
// with every stretch of a picture that changes shape fitted into one size.
struct TReadCopy {
    double Rate = 0;        // pictures a second, each repeated or dropped as its time asks (0: as they come)
    double Seek = 0;        // seconds from the file's start to begin at (its first whole picture)
    double PictureLead = 0; // seconds the sound starts before the picture: the first picture held so long
    int FitWidth = 0;       // every stretch fitted into this size of square pixels, framed in black
    int FitHeight = 0;
    bool Timed = false;     // a raw stream's pictures get their times (at their rate) in the copy
    bool Deinterlace = false; // a picture stored as fields is made whole in the copy
    // Whether the file must be read through the copy for anything but its rate.
    bool Shapes() const { return Seek > 0 || PictureLead > 0 || (FitWidth > 0 && FitHeight > 0) || Timed; }
};

// The filters that bring each picture to square pixels and fit it into Width x Height, centred and
// framed in black, whatever shape each picture has: the copy's, and the judge's view of what the
// encoder read from it.
std::string FittedPictureFilters(int Width, int Height);

// The step that writes Path, read as Copy says, into Scratch, every sound stream decoded. The
// picture is stored losslessly and left as stored (not turned; its fields made whole only when asked),
// so the encoder's step reads it as it would read the file itself.
std::string ReadCopyCommand(const std::string& Path, const TReadCopy& Copy, const std::string& Scratch);
