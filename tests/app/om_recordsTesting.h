#pragma once
// What the tests that make records of their own share: a video file's source record as the
// identification leaves it, and a device profile chosen as the device box chooses it. Both go
// through the typed rows, so the tests never name a table's columns.
#include <string>

#include "app/om_codecs.h"
#include "app/om_tables.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/CommandLine.h"
#include "skin/grids/TskSkinStringGrid.h"

namespace omtest {

// A video file's record, chosen for conversion: its picture Width x Height at Rate a second (shown
// at that size), Seconds long, no subtitles shown, the output named after Title. Returns its row.
inline int AddVideoSource(TOmTables& Tables, const std::string& Path, const std::string& Title, int Width = 320,
                          int Height = 240, const std::string& Seconds = "20.00", const std::string& Rate = "25.000")
{
    const int row = AppendRow(*Tables.StringGrid1);
    TSourceRow source = Tables.Source(row);
    source.SetRowId();
    source.SetKind(TScanKind::Video);
    source.SetTitle(Title);
    source.SetOutputName(Title);
    source.SetLength(Seconds);
    source.SetVideoCodec("ffodivx");
    source.SetVideoWidth(IntToStr(Width));
    source.SetVideoHeight(IntToStr(Height));
    source.SetDisplaySize(Width, Height);
    source.SetFrameRate(Rate);
    source.SetSourcePath(Path);
    source.SetSourceArg(QuoteArg(Path));
    source.SetSubtitlesOn(false);
    source.SetSelected(TSelection::Chosen);
    return row;
}

// A source record as its queue row shows it, without a picture size (so no thumbnail tools run): Name
// as its title and output name, Seconds long, its audio and subtitle stream lines, chosen. Returns its row.
inline int AddListedSource(TOmTables& Tables, const std::string& Name, const std::string& Seconds = "20.00",
                           const std::string& Audio = "", const std::string& Subtitles = "")
{
    const int row = AppendRow(*Tables.StringGrid1);
    TSourceRow source = Tables.Source(row);
    source.SetRowId();
    source.SetTitle(Name);
    source.SetOutputName(Name);
    source.SetLength(Seconds);
    source.SetAudioStreams(Audio);
    source.SetSubtitleStreams(Subtitles);
    source.SetSelected(TSelection::Chosen);
    return row;
}

// The built-in profiles (filled when the tables have none yet), and the device named Device made the
// chosen one. Returns the device's default quality (the slider's value), 0 when there is no such device.
inline int ChooseDeviceProfile(TOmTables& Tables, const std::string& Device)
{
    TStringList names;
    if (TCodecRow::Of(*Tables.codecgrid, 0).Key().empty())
        FillCodecProfiles(*Tables.codecgrid, *Tables.devices, names);
    ClearTable(*Tables.dq);
    for (int row = 0; row < Tables.devices->StoredRowCount(); ++row)
        if (const TDeviceRow device = TDeviceRow::Of(*Tables.devices, row); device.Name() == Device) {
            Tables.CurrentProfile().TakeDevice(device);
            return device.VideoBitrate() / 10;
        }
    return 0;
}

} // namespace omtest
