#include "app/om_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/om_functions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/sys/CommandLine.h"


bool LiesOnItsSide(const TPictureShape& Shape)
{
    return Shape.Rotation == 90 || Shape.Rotation == 270;
}

std::string UprightFilters(const TPictureShape& Shape)
{
    switch (Shape.Rotation) {
    case 90:
        return "rotate=2,"; // a quarter turn counter-clockwise
    case 270:
        return "rotate=1,"; // a quarter turn clockwise
    case 180:
        return "flip,mirror,";
    default:
        return std::string();
    }
}

int RoundToStep(int X, int Step)
{
    if (X <= 0 || Step <= 0)
        return 0;
    return static_cast<int>(std::max<std::int64_t>(1, Round(static_cast<double>(X) / Step))) * Step;
}

std::string FittedPictureFilters(int Width, int Height)
{
    // A stretch is first brought to square pixels, then fitted: each stretch keeps the shape a player
    // shows it in, framed in black where it differs from the size of the whole.
    // The reader rebuilds its filters when the stored size changes, not when only the pixels' shape
    // does (a recording going from 4:3 to 16:9 at one size): every filter here sizes each picture by
    // its own shape, and the black frame is taken from the picture itself (a padding filter keeps the
    // place it found for the first stretch, a frame of its own would set the picture rate).
    const std::string w = IntToStr(Width), h = IntToStr(Height);
    return "scale=w='trunc(iw*sar/2)*2':h=ih:eval=frame,setsar=1,split[picture][frame];[frame]scale=" + w + ":" + h +
           ",drawbox=t=fill:c=black[black];[picture]scale=w=" + w + ":h=" + h +
           ":force_original_aspect_ratio=decrease:eval=frame[fitted];"
           "[black][fitted]overlay=x='trunc((W-w)/4)*2':y='trunc((H-h)/4)*2':eval=frame,setsar=1";
}

std::string ReadCopyCommand(const std::string& Path, const TReadCopy& Copy, const std::string& Scratch)
{
    std::string filters;
    const auto add = [&filters](const std::string& Filter) { filters += (filters.empty() ? "" : ",") + Filter; };
    // Fields are made whole first, before anything sizes the picture. The copy's deinterlacer gives
    // the last picture too, which the encoder's own held back waiting for one after it.
    if (Copy.Deinterlace)
        add("yadif");
    if (Copy.FitWidth > 0 && Copy.FitHeight > 0)
        add(FittedPictureFilters(Copy.FitWidth, Copy.FitHeight));
    // The copy starts where the sound starts: the picture is held on its first picture until its own
    // start, so both keep their places against each other.
    if (Copy.PictureLead > 0)
        add("setpts=PTS-STARTPTS,tpad=start_duration=" + FloatToStr(Copy.PictureLead) + ":start_mode=clone");
    // Each picture of the new rate is the one nearest its time: the output's rate option took the
    // one before, and at a phone's 12 pictures a second that put the picture a tenth of a second
    // behind its sound.
    if (Copy.Rate > 0)
        add("fps=" + FloatToStr(Copy.Rate));
    // -noautorotate: the copy keeps the stored picture, so the job's own turn is done once, not twice.
    // The encoder reads NUT through its general reader; the lossless picture and plain PCM sound lose
    // nothing it would have had from the file, whatever codecs a phone wrote (a copied sound stream
    // could be one NUT cannot hold). Every sound stream is kept in its order, so the job's stream
    // choice still names the same one. A seek before the input lands on the key picture there.
    return QuoteArg("ffmpeg") + " -hide_banner -nostdin -y -noautorotate" +
           (Copy.Seek > 0 ? " -ss " + FloatToStr(Copy.Seek) : std::string()) + " -i " + QuoteArg(Path) +
           " -map 0:v:0 -map 0:a?" + (filters.empty() ? std::string() : " -vf " + filters) +
           (Copy.PictureLead > 0 ? " -af asetpts=PTS-STARTPTS" : "") +
           (Copy.Rate > 0 ? " -fps_mode cfr" : std::string()) +
           " -c:v libx264 -preset ultrafast -qp 0 -c:a pcm_s16le -f nut " + QuoteArg(Scratch);
}
