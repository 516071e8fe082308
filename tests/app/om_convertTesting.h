#pragma once
// What the conversion tests against the real tools share: choosing a device as the device box does,
// and a window with the built-in profiles converting into a scratch destination.
#include <cctype>
#include <cstdint>
#include <ostream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "om_recordsTesting.h"
#include "om_testing.h"

#include "app/Unit1.h"
#include "app/om_codecs.h"
#include "app/om_convert.h"
#include "app/om_jobplan.h"
#include "app/om_runcontrol.h"
#include "app/om_tables.h"
#include "platform/rtl/TStringList.h"
#include "platform/vcl/TTimer.h"
#include "skin/grids/TskSkinStringGrid.h"

namespace omtest {

// The device chosen as the device box chooses it, its default quality into the options.
inline void ChooseDevice(TForm1& Form, TConvertOptions& Options, const std::string& Device)
{
    Options.Quality = ChooseDeviceProfile(Form.Session().Tables, Device);
    Options.DeviceText = Device;
}

// The window with the built-in profiles; every command the driver shows is kept.
struct ConvertFixture : FormTest {
    struct NoLauncher : ILauncher {
        void OpenFolder(const std::string&) override {}
    };
    TempFolder Dir;
    std::string Dest;
    NoLauncher Launcher;
    TConvertOptions Options;
    std::vector<std::string> Commands;

    void SetUp() override
    {
        FormTest::SetUp();
        Dest = Dir / "out/";
        fs::create_directories(Dest);
        TStringList items;
        FillCodecProfiles(*Form->Session().Tables.codecgrid, *Form->Session().Tables.devices, items);
        Options.Destination = Dest;
        Options.Launcher = &Launcher;
        Options.ShowCommand = [this](const std::string& c) { Commands.push_back(c); };
    }
    void Choose(const std::string& Device) { ChooseDevice(*Form, Options, Device); }
    // Converts the queue; a run that never ends is stopped after Milliseconds, a bound no sound run
    // comes near, so the checks after it fail instead of the test hanging.
    void ConvertWithin(int Milliseconds)
    {
        TTimer guard(nullptr);
        guard.SetInterval(Milliseconds);
        guard.OnTimer = [this](TObject*) {
            if (Form->Session().RunState.Runs(TActivity::Conversion))
                Form->Session().RunControl().Stop();
        };
        guard.SetEnabled(true);
        ConvertQueue(Form->Session(), *Form, Options);
    }
    std::string AllCommands() const
    {
        std::string all;
        for (const std::string& c : Commands)
            all += c + "\n";
        return all;
    }
};

// A built-in device as the matrices of sync and of new source kinds convert for it: its file's
// extension and the highest picture rate it plays.
struct TMatrixDevice {
    const char* Device;
    const char* Ext;
    double MaxFps;
};

inline const TMatrixDevice MatrixDevices[] = {
    {"iPhone / iPod Touch", "mp4", 30}, {"iPod Classic/Nano/Video", "mp4", 30}, {"3gpp Cellphone", "3gp", 12},
    {"Zune 4/8/80", "mp4", 30},         {"Zune 30", "wmv", 30},                 {"Playstation Portable", "mp4", 30},
    {"Windows Mobile", "avi", 30},      {"Windows Mobile VGA", "avi", 25},      {"Palm Treo / Centro", "avi", 25},
};

// One cell of a matrix: a source converted for a device.
template <class Source, class Device>
struct TMatrixCase {
    Source From;
    Device To;
};

template <class Source, class Device>
void PrintTo(const TMatrixCase<Source, Device>& Case, std::ostream* Out)
{
    *Out << Case.From.Name << " for " << Case.To.Device;
}

// Every source with every device, as a matrix converts them.
template <class Source, class Device, std::size_t Sources, std::size_t Devices>
std::vector<TMatrixCase<Source, Device>> EveryPair(const Source (&From)[Sources], const Device (&To)[Devices])
{
    std::vector<TMatrixCase<Source, Device>> cases;
    for (const Source& source : From)
        for (const Device& device : To)
            cases.push_back({source, device});
    return cases;
}

// A cell's test name: the source's name, "_", and the letters and digits of the device's.
template <class Source, class Device>
std::string MatrixCaseName(const ::testing::TestParamInfo<TMatrixCase<Source, Device>>& Info)
{
    std::string name = std::string(Info.param.From.Name) + "_";
    for (const char* c = Info.param.To.Device; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

// A source made once for every test of the build (each test runs in its own process) by the shell
// commands Make gives for a path: it is written in a private folder and renamed into place, so a
// parallel test never sees half of one. Its folder is named after the commands, so a changed recipe
// makes it anew. Beside (when given) writes side files into the private folder, then moves them into
// the source's folder. "" when the commands failed.
inline std::string SharedSource(const std::string& Name, const std::string& Ext,
                                const std::function<std::string(const std::string& Path)>& Make,
                                const std::function<void(const std::string& Scratch, const std::string& Dir)>& Beside = {})
{
    std::uint32_t recipe = 2166136261u;
    for (const char c : Make("source"))
        recipe = (recipe ^ static_cast<unsigned char>(c)) * 16777619u;
    const std::string root = std::string(OMBRIX_BINARY_DIR) + "/matrix-sources/";
    const std::string dir = root + Name + "-" + std::to_string(recipe) + "/";
    const std::string file = Name + "." + Ext;
    if (fs::exists(dir + file))
        return dir + file;
    const std::string scratch = root + "making-" + std::to_string(getpid()) + "/";
    fs::create_directories(scratch);
    fs::create_directories(dir);
    const bool made = RunQuiet(Make(scratch + file));
    if (made && Beside)
        Beside(scratch, dir);
    if (made)
        fs::rename(scratch + file, dir + file);
    fs::remove_all(scratch);
    return made ? dir + file : std::string();
}

} // namespace omtest
