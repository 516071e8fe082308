#pragma once
// The profile records: a device profile (a row of `devices`, what the user picks; row 0 of `dq`
// holds the chosen one with the same columns) and a codec profile (a row of `codecgrid`, how the
// encoder is told). The profiles are the converter's own data: every field is text as the built-in
// tables give it, and a few are read as numbers or flags.
#include <string>

#include "app/om_tablerow.h"

// The columns of a device profile.
namespace DeviceProfile {
enum Column : int {
    Name = 0,          // shown in devicebox
    ScreenSize = 1,    // width "x" height, no blanks
    VideoBitrate = 2,  // default video kbit/s
    AudioBitrate = 3,  // kbit/s, fills "$abr"
    CodecKey = 4,      // key of the codec profile row
    Vendor = 5,
    MaxFps = 6,
    Option1 = 7,       // copied into each job (default "0")
    Option2 = 8,       // copied into each job (default "0")
    AudioChannels = 9, // "$ac", default "2"
    Volume = 10,       // "$vol", default "8"
    Passes = 11,       // default "1"
    BudgetOn = 13,     // "YES" switches the pixel-rate budget on
    PixelBudget = 14,  // pixels per second
    NoScale = 20,      // dq only: "YES" puts "noscale" in front of the template
};
}

// The columns of a codec profile.
namespace CodecProfile {
enum Column : int { Key = 0, Encoder = 1, OptionTemplate = 2, Extension = 3 };
}

// The stored column counts of the profile tables.
constexpr int DeviceTableColumns = 15;
constexpr int CurrentProfileColumns = 21;
constexpr int CodecTableColumns = 4;

class TDeviceRow : public TTableRow {
public:
    TDeviceRow(TskSkinStringGrid& Grid, int Row) : TTableRow(Grid, Row) {}
    // A row of a table the caller only reads.
    static const TDeviceRow Of(const TskSkinStringGrid& Grid, int Row) { return TDeviceRow(ReadOnly(Grid), Row); }

    std::string Name() const { return Text(DeviceProfile::Name); }
    void SetName(const std::string& Value) { SetText(DeviceProfile::Name, Value); }
    // "480x320".
    std::string ScreenSize() const { return Text(DeviceProfile::ScreenSize); }
    void SetScreenSize(const std::string& Value) { SetText(DeviceProfile::ScreenSize, Value); }
    // The default video kbit/s; 0 when it is no number.
    int VideoBitrate() const;
    void SetVideoBitrate(const std::string& Value) { SetText(DeviceProfile::VideoBitrate, Value); }
    // kbit/s as the template takes it.
    std::string AudioBitrate() const { return Text(DeviceProfile::AudioBitrate); }
    void SetAudioBitrate(const std::string& Value) { SetText(DeviceProfile::AudioBitrate, Value); }
    std::string CodecKey() const { return Text(DeviceProfile::CodecKey); }
    void SetCodecKey(const std::string& Value) { SetText(DeviceProfile::CodecKey, Value); }
    void SetVendor(const std::string& Value) { SetText(DeviceProfile::Vendor, Value); }
    // The highest picture rate the device plays; 0 when it names none.
    double MaxFps() const { return Number(DeviceProfile::MaxFps); }
    void SetMaxFps(const std::string& Value) { SetText(DeviceProfile::MaxFps, Value); }
    std::string Option1() const { return Text(DeviceProfile::Option1); }
    std::string Option2() const { return Text(DeviceProfile::Option2); }
    std::string AudioChannels() const { return Text(DeviceProfile::AudioChannels); }
    void SetAudioChannels(const std::string& Value) { SetText(DeviceProfile::AudioChannels, Value); }
    std::string Volume() const { return Text(DeviceProfile::Volume); }
    // The pixel-rate budget, pixels a second; 0 when it is off or no number.
    int PixelBudget() const;
    // The template is taken as it is, without scaling.
    bool NoScale() const { return Flag(DeviceProfile::NoScale); }

    // The option fields left empty get their defaults.
    void SetMissingDefaults();
    // Every field of a device profile into this one (the chosen device into dq).
    void TakeDevice(const TDeviceRow& Device);
};

class TCodecRow : public TTableRow {
public:
    TCodecRow(TskSkinStringGrid& Grid, int Row) : TTableRow(Grid, Row) {}
    // A row of a table the caller only reads.
    static const TCodecRow Of(const TskSkinStringGrid& Grid, int Row) { return TCodecRow(ReadOnly(Grid), Row); }

    std::string Key() const { return Text(CodecProfile::Key); }
    void SetKey(const std::string& Value) { SetText(CodecProfile::Key, Value); }
    // "mencoder", "wmencoder" or "ffmpeg".
    std::string Encoder() const { return Text(CodecProfile::Encoder); }
    void SetEncoder(const std::string& Value) { SetText(CodecProfile::Encoder, Value); }
    // The options with their placeholders ("$vbr", "$abr", ...).
    std::string OptionTemplate() const { return Text(CodecProfile::OptionTemplate); }
    void SetOptionTemplate(const std::string& Value) { SetText(CodecProfile::OptionTemplate, Value); }
    std::string Extension() const { return Text(CodecProfile::Extension); }
    void SetExtension(const std::string& Value) { SetText(CodecProfile::Extension, Value); }
};
