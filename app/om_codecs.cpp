/*
 * Copies the built-in codec and device tables into grid rows and turns one device row, with the
 * codec row its key names, into a filled option template for the encoder. FillCodecProfiles and
 * FillDeviceProfiles append the rows and list the device names; LoadProfile and the
 * TProfileHandlers then read those rows, so they only find anything once the grids are filled. The
 * handlers keep the quality slider, the bit-rate label and the screen-size box in step with the
 * chosen device, and end by refreshing the size estimates.
 */
#include "app/om_codecs.h"

#include "app/om_functions.h"
#include "app/om_tables.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "skin/grids/TskSkinStringGrid.h"

namespace {

// One codec row; Key is what a device row's CodecKey must equal, and Template holds the $
// placeholders LoadProfile fills.
struct TCodecDefinition {
    const char* Key;
    const char* Encoder;
    const char* Template;
    const char* Extension;
};

// The MPEG-4 and WMV rows have the encoder write the shape the picture is shown in (the MPEG-4
// stream's pixel aspect, the ASF aspect): the fit into a screen rounds a side up to whole macroblocks
// (a wide picture's 180 lines become 192), and a stored picture of non-square pixels is kept as it is
// stored. Without it every player would take the pixels for square.
const TCodecDefinition CodecDefinitions[] = {
    {"3gp1_amr-nb", "mencoder",
     "-ovc lavc -oac lavc -lavcopts aglobal=1:vglobal=1:vcodec=h263:acodec=libamr_nb:$vm1:subq=1:vbitrate=$vbr:abitrate=12200 "
     "-of lavf -lavfopts format=3gp -af channels=1,volume=$vol:resample=8000 -srate 8000",
     "3gp"},
    {"divx5_mp3", "mencoder",
     "-ovc lavc -oac mp3lame -lameopts vbr=0:cbr:aq=9:fast:br=$abr -lavcopts vcodec=mpeg4:$vm1:subq=1:vbitrate=$vbr:autoaspect "
     "-ffourcc DX50 -af channels=$ac,volume=$vol",
     "avi"},
    {"h264_ipod", "mencoder",
     "-ovc x264 -x264encopts turbo=2:threads=auto:$vm1:bitrate=$vbr:vbv_maxrate=$vbr:vbv_bufsize=2000:nocabac:level_idc=13:"
     "global_header:subq=1:frameref=1:me=dia -oac faac -faacopts br=$abr:mpeg=4:object=2:raw -of lavf -lavfopts format=mp4 "
     "-af channels=$ac,volume=$vol",
     "mp4"},
    {"audio_mp3", "mencoder", "-ovc copy -oac mp3lame -lameopts vbr=0:cbr:aq=9:br=$abr -of rawaudio", "mp3"},
    {"h264_psp", "mencoder",
     "-ovc x264 -x264encopts threads=auto:bitrate=$vbr:global_header:vbv_maxrate=$vbr:vbv_bufsize=2000:$vm1:level_idc=30:"
     "subq=1:frameref=1:me=dia -oac faac -faacopts br=$abr:mpeg=4:object=2:raw -of lavf -lavfopts format=psp "
     "-af channels=$ac,volume=$vol",
     "mp4"},
    {"wmv_wma", "mencoder",
     "-ovc lavc -oac lavc -lavcopts subq=1:vcodec=wmv2:$vm1:vbitrate=$vbr:autoaspect:acodec=wmav2:abitrate=$abr -of lavf "
     "-lavfopts format=asf -af channels=$ac,volume=$vol",
     "wmv"},
};

// One device row, all cells as text as the grid holds them; ScreenSize is a "W x H" text that
// SplitSize reads.
struct TDeviceDefinition {
    const char* Name;
    const char* ScreenSize;
    const char* VideoBitrate;
    const char* AudioBitrate;
    const char* CodecKey;
    const char* Vendor;
    const char* MaxFps;
    const char* AudioChannels;
};

const TDeviceDefinition DeviceDefinitions[] = {
    {"iPhone / iPod Touch", "480x320", "500", "128", "h264_ipod", "Apple", "30", "2"},
    {"iPod Classic/Nano/Video", "320x240", "300", "128", "h264_ipod", "Apple", "30", "2"},
    {"3gpp Cellphone", "176x144", "120", "32", "3gp1_amr-nb", "Generic", "12", "1"},
    {"Zune 4/8/80", "320x240", "300", "128", "h264_ipod", "Zune", "30", "2"},
    {"Zune 30", "320x240", "500", "128", "wmv_wma", "Zune", "30", "2"},
    {"Playstation Portable", "480x272", "500", "128", "h264_psp", "Sony", "30", "2"},
    {"Windows Mobile", "320x240", "300", "64", "divx5_mp3", "Generic", "30", "1"},
    {"Windows Mobile VGA", "640x480", "700", "64", "divx5_mp3", "PocketPC", "25", "1"},
    {"Palm Treo / Centro", "320x240", "300", "64", "divx5_mp3", "PocketPC", "25", "1"},
};

// Replaces the first occurrence only, then trims, as every placeholder is filled.
std::string Fill(const std::string& Template, const std::string& Placeholder, const std::string& Value)
{
    // StringReplace is called without flags, so only the first match changes; a placeholder that
    // appears twice needs as many calls.
    return Trim(StringReplace(Template, Placeholder, Value));
}

// Width and height of a size text "W x H" (each part trimmed); false when it is no such text.
bool SplitSize(const std::string& Text, std::string& Width, std::string& Height)
{
    // Pos is 1-based and gives 0 when there is no 'x'. For "480x320" x is 4, Width is Copy(1, 3) =
    // "480" and Height is everything after the 'x', "320".
    const int x = Pos('x', Text);
    if (x == 0)
        return false;
    Width = Trim(Copy(Text, 1, x - 1));
    Height = Trim(Copy(Text, x + 1, static_cast<int64_t>(Text.size())));
    return true;
}

} // namespace

void FillCodecProfiles(TskSkinStringGrid& codecgrid, TskSkinStringGrid& devices, TStrings& DeviceItems)
{
    // Each definition becomes one appended row, in table order, so a row's index matches the
    // definition's place only when codecgrid starts empty.
    for (const TCodecDefinition& codec : CodecDefinitions) {
        TCodecRow row(codecgrid, AppendRow(codecgrid));
        row.SetKey(codec.Key);
        row.SetEncoder(codec.Encoder);
        row.SetOptionTemplate(codec.Template);
        row.SetExtension(codec.Extension);
    }
    FillDeviceProfiles(devices, DeviceItems);
}

void FillDeviceProfiles(TskSkinStringGrid& devices, TStrings& DeviceItems)
{
    for (const TDeviceDefinition& device : DeviceDefinitions) {
        TDeviceRow row(devices, AppendRow(devices));
        row.SetName(device.Name);
        row.SetScreenSize(device.ScreenSize);
        row.SetVideoBitrate(device.VideoBitrate);
        row.SetAudioBitrate(device.AudioBitrate);
        row.SetCodecKey(device.CodecKey);
        row.SetVendor(device.Vendor);
        row.SetMaxFps(device.MaxFps);
        row.SetAudioChannels(device.AudioChannels);
    }
    // Defaults are filled on every row of the grid, including rows that were there before this
    // call.
    for (int row = 0; row < devices.RowCount(); ++row)
        TDeviceRow(devices, row).SetMissingDefaults();
    // The list is rebuilt whole inside one update; a name met twice is listed once, at its first
    // row.
    DeviceItems.BeginUpdate();
    DeviceItems.Clear();
    for (int row = 0; row < devices.RowCount(); ++row) {
        const std::string name = TDeviceRow(devices, row).Name();
        if (NotInList(name, DeviceItems))
            DeviceItems.Add(name);
    }
    DeviceItems.EndUpdate();
}

std::string WindowsMediaAudioToken(const std::string& AudioKbps, const std::string& Channels)
{
    static const struct {
        const char* Kbps;
        const char* Token;
    } tokens[] = {{"16", "16_16_"},    {"32", "20_22_"},    {"48", "32_44_"},    {"64", "48_44_"},
                  {"80", "64_44_"},    {"96", "80_44_"},    {"112", "96_48_"},   {"128", "128_44_"},
                  {"144", "128_44_"},  {"160", "160_44_"},  {"176", "160_44_"},  {"192", "192_44_"}};
    // A rate not in the table gets the default token; the channel digit is "2" only for exactly
    // "2" channels. For example "128", "2" gives "128_44_2", while "100", "6" gives "64_44_1".
    std::string token = "64_44_";
    for (const auto& t : tokens)
        if (AudioKbps == t.Kbps)
            token = t.Token;
    return token + (Channels == "2" ? "2" : "1");
}

TProfileState LoadProfile(const TskSkinStringGrid& dq, const TskSkinStringGrid& codecgrid, int Row, int Quality,
                          const std::string& Destination)
{
    const TDeviceRow device = TDeviceRow::Of(dq, Row);
    TProfileState state;
    state.DeviceName = CleanTitleText(device.Name());
    state.ScreenSize = device.ScreenSize();
    state.Destination = Destination;
    state.Option1 = device.Option1();
    state.Option2 = device.Option2();
    state.Budget = device.PixelBudget();

    // The last row with the key wins; an unknown key falls back to the first row.
    const std::string key = device.CodecKey();
    int codecRow = 0;
    for (int r = 0; r < codecgrid.RowCount(); ++r)
        if (TCodecRow::Of(codecgrid, r).Key() == key)
            codecRow = r;
    const TCodecRow codec = TCodecRow::Of(codecgrid, codecRow);
    state.Encoder = codec.Encoder();
    std::string t = codec.OptionTemplate();
    state.Extension = codec.Extension();
    state.MaxFps = device.MaxFps();

    // The slider counts tens of kbit/s: Quality 50 gives "500".
    const std::string videoKbps = IntToStr(static_cast<int64_t>(Quality) * 10);
    // Three calls fill up to three "$vbr" slots; the h264 templates use it for bitrate and
    // vbv_maxrate.
    for (int i = 0; i < 3; ++i)
        t = Fill(t, "$vbr", videoKbps);

    const std::string audioKbps = device.AudioBitrate();
    const std::string channels = device.AudioChannels();
    // Only one pass is ever run, so every two-pass slot stays empty (a first pass alone would be
    // presented as the result).
    if (state.Encoder == "mencoder") {
        t = Fill(t, "$abr", audioKbps);
        t = Fill(t, "$ac", channels);
        t = Fill(t, "$vol", device.Volume());
        // The colon is removed with the placeholder, so "vcodec=mpeg4:$vm1:subq=1" becomes
        // "vcodec=mpeg4:subq=1" and no empty option is left.
        t = Fill(t, "$vm1:", "");
    } else if (state.Encoder == "wmencoder") {
        t = Fill(t, "$vm3", "0");
        t = Fill(t, "$abr", WindowsMediaAudioToken(audioKbps, channels));
    } else if (state.Encoder == "ffmpeg") {
        t = Fill(t, "$abr", audioKbps);
        t = Fill(t, "$ac", channels);
        t = Fill(t, "$vm2", "");
    }
    // The marker is put in front of the filled template with no separator.
    if (device.NoScale())
        t = "noscale" + t;
    state.Template = t;
    return state;
}

// ---------------------------------------------------------------------------------------------
// TProfileHandlers

TProfileHandlers::TProfileHandlers(TOmTables& Tables, IOmComboBox& devicebox, IOmSlider& vq, IOmComboBox& screensize,
                                   IOmLabel& QualityLabel, IOmLabel& res)
    : FTables(Tables), Fdevicebox(devicebox), Fvq(vq), Fscreensize(screensize), FQualityLabel(QualityLabel), Fres(res)
{
}

void TProfileHandlers::deviceboxChange(TObject* /*Sender*/)
{
    const std::string chosen = Fdevicebox.Text();
    // The loop does not stop at a match: every row with the chosen name is applied in turn, so the
    // last one's values stay.
    for (int row = 0; row < FTables.devices->RowCount(); ++row) {
        const TDeviceRow device = FTables.Device(row);
        if (device.Name() != chosen)
            continue;
        FTables.CurrentProfile().TakeDevice(device);
        const int videoKbps = device.VideoBitrate();
        // The slider's largest value is twice the device's rate in its units of ten: 500 kbit/s
        // gives a maximum of 100 and, below, a value of 50.
        Fvq.SetMaxValue(static_cast<int>(Round(videoKbps / 5.0)));
        std::string width;
        std::string height;
        if (SplitSize(device.ScreenSize(), width, height)) {
            TStrings& sizes = Fscreensize.Items();
            // Only an item of the same width and height text is selected; with none, the box keeps
            // its current item.
            for (int i = 0; i < sizes.Count(); ++i) {
                std::string w;
                std::string h;
                if (SplitSize(sizes.Strings(i), w, h) && w == width && h == height)
                    Fscreensize.SetItemIndex(i);
            }
        }
        Fvq.SetValue(videoKbps / 10);
        // Called directly so the label and the size estimates follow the value just set.
        vqChange(nullptr);
    }
}

void TProfileHandlers::vqChange(TObject* /*Sender*/)
{
    const int value = Fvq.Value();
    // Without a readable screen size there is no quality number to show: Q0.
    int64_t quality = 0;
    std::string width;
    std::string height;
    int w = 0;
    int h = 0;
    // The quality number is the bit rate per pixel, scaled. For value 50 at 480x320: 50 × 10000 /
    // 153600 × 2.5 ≈ 8.14, shown as "500 Kbps (Q8)". A size text that does not split into two
    // numbers, or a zero area, leaves Q0.
    if (SplitSize(Fscreensize.Text(), width, height) && TryStrToInt(width, w) && TryStrToInt(height, h) &&
        static_cast<int64_t>(w) * h > 0)
        quality = Round(value * 10000.0 / (static_cast<double>(w) * h) * 2.5);
    FQualityLabel.SetCaption(IntToStr(static_cast<int64_t>(value) * 10) + " Kbps" + " (Q" + IntToStr(quality) + ")");
    if (SetFilesize)
        SetFilesize();
}

void TProfileHandlers::screensizeChange(TObject* /*Sender*/)
{
    // A new screen size changes the pixel count the quality number divides by, so the label is
    // recomputed before the size is shown in Fres.
    vqChange(nullptr);
    Fres.SetCaption(Trim(CleanTitleText(Fscreensize.Text())));
}
