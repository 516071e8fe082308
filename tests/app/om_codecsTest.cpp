/*
 * These tests check how a device profile becomes the encoder's options. The fixture builds the
 * tables, fills the device list from the codec profiles, and ties the profile handlers to small
 * in-memory combo, slider and label classes. A test picks a device by name, fires deviceboxChange,
 * and reads back the LoadProfile result or what the handlers put on the slider and labels.
 * Separate tests cover WindowsMediaAudioToken's table and FillDeviceProfiles run twice.
 */
#include "app/om_codecs.h"

#include <gtest/gtest.h>

#include <map>

#include "app/om_tables.h"
#include "platform/rtl/TStringList.h"
#include "skin/grids/TskSkinStringGrid.h"

namespace {

class FakeCombo : public IOmComboBox {
public:
    TStringList List;
    int Index = -1;
    // Any index out of range, including -1, gives empty text; the "no screen size" test relies on
    // this.
    std::string Text() const override { return Index >= 0 && Index < List.Count() ? List[Index] : std::string(); }
    int ItemIndex() const override { return Index; }
    void SetItemIndex(int Value) override { Index = Value; }
    TStrings& Items() override { return List; }
};

class FakeSlider : public IOmSlider {
public:
    // Value and maximum are stored as given, with no clamping.
    int FValue = 0;
    int FMax = 0;
    int Value() const override { return FValue; }
    void SetValue(int v) override { FValue = v; }
    int MaxValue() const override { return FMax; }
    void SetMaxValue(int v) override { FMax = v; }
};

class FakeLabel : public IOmLabel {
public:
    std::string Text;
    std::string Caption() const override { return Text; }
    void SetCaption(const std::string& v) override { Text = v; }
};

// Members are built in the order they are declared, so handlers, declared after the tables and
// controls, gets references to objects that already exist.
struct Profiles : ::testing::Test {
    TComponent owner{nullptr};
    TOmTables tables{&owner};
    FakeCombo devicebox;
    FakeCombo screensize;
    FakeSlider vq;
    FakeLabel quality;
    FakeLabel res;
    TProfileHandlers handlers{tables, devicebox, vq, screensize, quality, res};
    // sizeRefreshes counts calls to SetFilesize, which a device change should make once.
    int sizeRefreshes = 0;

    void SetUp() override
    {
        FillCodecProfiles(*tables.codecgrid, *tables.devices, devicebox.Items());
        // The sizes use the "W x H" text that a device change selects, such as "480 x 320".
        for (const char* size : {"176 x 144", "320 x 240", "480 x 272", "480 x 320", "640 x 480"})
            screensize.List.Add(size);
        handlers.SetFilesize = [this] { ++sizeRefreshes; };
    }

    // The template of a device at its default quality, as the job builder gets it.
    std::string TemplateFor(const std::string& Device)
    {
        // IndexOf gives -1 for a name not on the list.
        devicebox.Index = devicebox.List.IndexOf(Device);
        handlers.deviceboxChange(nullptr);
        // Row 0 of dq, the slider's current value, and "/dest/" as the destination.
        return LoadProfile(*tables.dq, *tables.codecgrid, 0, vq.Value(), "/dest/").Template;
    }
};

TEST_F(Profiles, EveryDeviceIsListedOnceInItsOrder_WithItsOptionDefaults)
{
    ASSERT_EQ(devicebox.List.Count(), tables.devices->RowCount());
    for (int row = 0; row < tables.devices->RowCount(); ++row) {
        const TDeviceRow device = tables.Device(row);
        // The list index equals the table row, so the names keep table order.
        EXPECT_EQ(devicebox.List.IndexOf(device.Name()), row);
        EXPECT_EQ(device.Option1(), "0");
        EXPECT_EQ(device.Option2(), "0");
        EXPECT_EQ(device.Volume(), "8");
    }
}

TEST_F(Profiles, EveryDeviceGivesItsFilledTemplateVerbatim)
{
    const std::map<std::string, std::string> expected = {
        {"iPhone / iPod Touch",
         "-ovc x264 -x264encopts turbo=2:threads=auto:bitrate=500:vbv_maxrate=500:vbv_bufsize=2000:nocabac:level_idc=13:"
         "global_header:subq=1:frameref=1:me=dia -oac faac -faacopts br=128:mpeg=4:object=2:raw -of lavf -lavfopts "
         "format=mp4 -af channels=2,volume=8"},
        {"iPod Classic/Nano/Video",
         "-ovc x264 -x264encopts turbo=2:threads=auto:bitrate=300:vbv_maxrate=300:vbv_bufsize=2000:nocabac:level_idc=13:"
         "global_header:subq=1:frameref=1:me=dia -oac faac -faacopts br=128:mpeg=4:object=2:raw -of lavf -lavfopts "
         "format=mp4 -af channels=2,volume=8"},
        {"3gpp Cellphone",
         "-ovc lavc -oac lavc -lavcopts aglobal=1:vglobal=1:vcodec=h263:acodec=libamr_nb:subq=1:vbitrate=120:"
         "abitrate=12200 -of lavf -lavfopts format=3gp -af channels=1,volume=8:resample=8000 -srate 8000"},
        {"Zune 4/8/80",
         "-ovc x264 -x264encopts turbo=2:threads=auto:bitrate=300:vbv_maxrate=300:vbv_bufsize=2000:nocabac:level_idc=13:"
         "global_header:subq=1:frameref=1:me=dia -oac faac -faacopts br=128:mpeg=4:object=2:raw -of lavf -lavfopts "
         "format=mp4 -af channels=2,volume=8"},
        {"Zune 30",
         "-ovc lavc -oac lavc -lavcopts subq=1:vcodec=wmv2:vbitrate=500:autoaspect:acodec=wmav2:abitrate=128 -of lavf -lavfopts "
         "format=asf -af channels=2,volume=8"},
        {"Playstation Portable",
         "-ovc x264 -x264encopts threads=auto:bitrate=500:global_header:vbv_maxrate=500:vbv_bufsize=2000:level_idc=30:"
         "subq=1:frameref=1:me=dia -oac faac -faacopts br=128:mpeg=4:object=2:raw -of lavf -lavfopts format=psp "
         "-af channels=2,volume=8"},
        {"Windows Mobile",
         "-ovc lavc -oac mp3lame -lameopts vbr=0:cbr:aq=9:fast:br=64 -lavcopts vcodec=mpeg4:subq=1:vbitrate=300:autoaspect "
         "-ffourcc DX50 -af channels=1,volume=8"},
        {"Windows Mobile VGA",
         "-ovc lavc -oac mp3lame -lameopts vbr=0:cbr:aq=9:fast:br=64 -lavcopts vcodec=mpeg4:subq=1:vbitrate=700:autoaspect "
         "-ffourcc DX50 -af channels=1,volume=8"},
        {"Palm Treo / Centro",
         "-ovc lavc -oac mp3lame -lameopts vbr=0:cbr:aq=9:fast:br=64 -lavcopts vcodec=mpeg4:subq=1:vbitrate=300:autoaspect "
         "-ffourcc DX50 -af channels=1,volume=8"},
    };
    // The map runs in name order, not table order; each device is checked on its own.
    for (const auto& [device, filled] : expected)
        EXPECT_EQ(TemplateFor(device), filled) << device;
}

TEST_F(Profiles, ProfileStateCarriesTheDeviceFacts)
{
    devicebox.Index = devicebox.List.IndexOf("Windows Mobile VGA");
    handlers.deviceboxChange(nullptr);
    const TProfileState state = LoadProfile(*tables.dq, *tables.codecgrid, 0, vq.Value(), "/dest/");
    // The state's device name is spelled "Windows Mobile Vga", unlike the list's "Windows Mobile
    // VGA".
    EXPECT_EQ(state.DeviceName, "Windows Mobile Vga");
    EXPECT_EQ(state.ScreenSize, "640x480");
    EXPECT_EQ(state.Encoder, "mencoder");
    EXPECT_EQ(state.Extension, "avi");
    EXPECT_DOUBLE_EQ(state.MaxFps, 25.0);
    EXPECT_EQ(state.Budget, 0);
    EXPECT_EQ(state.Destination, "/dest/");
}

TEST_F(Profiles, UnknownCodecKeyFallsBackToTheFirstRow)
{
    tables.CurrentProfile().SetCodecKey("nothing");
    // "nothing" matches no codec row, so the first row's extension, 3gp, is used.
    const TProfileState state = LoadProfile(*tables.dq, *tables.codecgrid, 0, 12, "");
    EXPECT_EQ(state.Extension, "3gp");
}

// No pass count is read: a profile asking for two passes (none of the built-in ones does) gets one.
TEST_F(Profiles, TemplateEncodesInOnePass)
{
    TemplateFor("iPhone / iPod Touch");
    const std::string t = LoadProfile(*tables.dq, *tables.codecgrid, 0, 50, "").Template;
    EXPECT_EQ(t.find("pass"), std::string::npos);
    // The "$vm1" placeholder must not remain in the filled template.
    EXPECT_EQ(t.find("$vm1"), std::string::npos);
}

TEST_F(Profiles, NoScaleFlagGoesInFront)
{
    TemplateFor("Zune 30");
    // No built-in profile has the flag; a stored one may.
    tables.dq->SetCells(DeviceProfile::NoScale, 0, "YES");
    // rfind with position 0 tests for a prefix: the template must start with "noscale-ovc".
    EXPECT_EQ(LoadProfile(*tables.dq, *tables.codecgrid, 0, 50, "").Template.rfind("noscale-ovc", 0), 0u);
}

TEST_F(Profiles, WindowsMediaScriptGetsItsAudioToken)
{
    // Codec row 5 is the one Zune 30 selects. Here it becomes a wmencoder row so that $abr, $vm3
    // and $vbr fill as "128_44_2", "0" and "500".
    TCodecRow codec = tables.Codec(5);
    codec.SetEncoder("wmencoder");
    codec.SetOptionTemplate("-a_setting $abr -v_passes $vm3 -v_bitrate $vbr");
    devicebox.Index = devicebox.List.IndexOf("Zune 30");
    handlers.deviceboxChange(nullptr);
    EXPECT_EQ(LoadProfile(*tables.dq, *tables.codecgrid, 0, 50, "").Template,
              "-a_setting 128_44_2 -v_passes 0 -v_bitrate 500");
}

TEST(WindowsMediaAudioToken, TableAndFallback)
{
    // Each bitrate maps to a token prefix, and the channel count is appended; "256" and "" both
    // fall back to "64_44_".
    const std::map<std::string, std::string> tokens = {
        {"16", "16_16_"},   {"32", "20_22_"},   {"48", "32_44_"},   {"64", "48_44_"},   {"80", "64_44_"},
        {"96", "80_44_"},   {"112", "96_48_"},  {"128", "128_44_"}, {"144", "128_44_"}, {"160", "160_44_"},
        {"176", "160_44_"}, {"192", "192_44_"}, {"256", "64_44_"},  {"", "64_44_"}};
    for (const auto& [kbps, token] : tokens)
        EXPECT_EQ(WindowsMediaAudioToken(kbps, "2"), token + "2") << kbps;
    EXPECT_EQ(WindowsMediaAudioToken("64", "1"), "48_44_1");
    // An unlisted channel count, here "6", becomes "1", as "1" itself does.
    EXPECT_EQ(WindowsMediaAudioToken("64", "6"), "48_44_1");
}

TEST_F(Profiles, DeviceChangeSetsSliderScreenSizeAndLabel)
{
    devicebox.Index = 0; // iPhone / iPod Touch
    handlers.deviceboxChange(nullptr);
    EXPECT_EQ(vq.FMax, 100);
    // The handlers give the slider a maximum of 100 and the device default of 50, and the label
    // shows ten times the slider: 500 Kbps.
    EXPECT_EQ(vq.FValue, 50);
    EXPECT_EQ(screensize.Text(), "480 x 320");
    // 50 x 10000 / (480 x 320) x 2.5 = 8.14
    EXPECT_EQ(quality.Text, "500 Kbps (Q8)");
    EXPECT_EQ(tables.CurrentProfile().CodecKey(), "h264_ipod");
    EXPECT_EQ(sizeRefreshes, 1);
}

TEST_F(Profiles, ScreenSizeChangeShowsTheCleanedSize)
{
    screensize.Index = 1;
    vq.FValue = 30;
    handlers.screensizeChange(nullptr);
    EXPECT_EQ(res.Text, "320 X 240");
    // The size's "x" shows as "X". The slider 30 gives 300 Kbps, and 30*10000/(320*240)*2.5 =
    // 9.77, shown as Q10.
    EXPECT_EQ(quality.Text, "300 Kbps (Q10)");
}

TEST_F(Profiles, NoScreenSizeSelectedShowsQualityZero)
{
    vq.FValue = 30;
    handlers.vqChange(nullptr);
    // With no size chosen the size text is empty, and the quality shows as Q0.
    EXPECT_EQ(quality.Text, "300 Kbps (Q0)");
}

TEST(DeviceList, NameOfTwoRowsIsListedOnce)
{
    TComponent owner(nullptr);
    TOmTables tables(&owner);
    TStringList items;
    FillDeviceProfiles(*tables.devices, items);
    const int once = tables.devices->RowCount();
    FillDeviceProfiles(*tables.devices, items); // every row now twice
    // The count after two fills equals the count after one, so no name is listed twice.
    EXPECT_EQ(items.Count(), once);
}

} // namespace
