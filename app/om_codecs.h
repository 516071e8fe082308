#pragma once
// The built-in conversion targets: the device profile table (what the user picks) and the codec
// profile table (how the encoder is told), and the filled option template a job is built from.
#include <functional>
#include <string>

#include "app/om_controls.h"
#include "app/om_profilerows.h"

class TObject;
class TStrings;
class TskSkinStringGrid;
class TOmTables;

// What LoadProfile leaves for the job builder and the conversion driver.
struct TProfileState {
    std::string DeviceName;  // cleaned by CleanTitleText
    std::string ScreenSize;
    std::string Destination; // destination folder
    std::string Option1;     // the device's two job options
    std::string Option2;
    int Budget = 0;          // pixel-rate budget, 0 = none
    std::string Encoder;     // "mencoder", "wmencoder" or "ffmpeg"
    std::string Template;    // the filled option template
    std::string Extension;
    double MaxFps = 0;
};

// Appends the six codec rows to codecgrid, then the device rows (FillDeviceProfiles).
void FillCodecProfiles(TskSkinStringGrid& codecgrid, TskSkinStringGrid& devices, TStrings& DeviceItems);
// Appends the nine device rows, fills the empty option cells of every row with their defaults, and
// lists every device name once in DeviceItems (the items of devicebox).
void FillDeviceProfiles(TskSkinStringGrid& devices, TStrings& DeviceItems);

// Fills the template of row Row of dq with its codec profile. Quality is the slider value (kbit/s
// divided by 10). Two-pass encoding is not offered: a Passes value of "2" encodes in one pass, like
// "1", so the output is always the whole, finished encode.
TProfileState LoadProfile(const TskSkinStringGrid& dq, const TskSkinStringGrid& codecgrid, int Row, int Quality,
                          const std::string& Destination);

// The Windows Media script's audio token for a bit rate (kbit/s text) and channel count.
std::string WindowsMediaAudioToken(const std::string& AudioKbps, const std::string& Channels);

// The main window's device, quality and screen-size handlers.
class TProfileHandlers {
public:
    TProfileHandlers(TOmTables& Tables, IOmComboBox& devicebox, IOmSlider& vq, IOmComboBox& screensize,
                     IOmLabel& QualityLabel, IOmLabel& res);

    // Copies the chosen device into dq, sets the slider's range and value and the screen size.
    void deviceboxChange(TObject* Sender);
    // Shows the bit rate and the quality number, then refreshes the size estimates.
    void vqChange(TObject* Sender);
    void screensizeChange(TObject* Sender);

    // Refreshes every queue row's size estimate (the window's SetFilesize).
    std::function<void()> SetFilesize;

private:
    TOmTables& FTables;
    IOmComboBox& Fdevicebox;
    IOmSlider& Fvq;
    IOmComboBox& Fscreensize;
    IOmLabel& FQualityLabel; // skSkinStdLabel1
    IOmLabel& Fres;
};
