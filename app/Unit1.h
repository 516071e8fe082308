#pragma once
// Unit1 is the main window's unit.
// The main window: TForm1 with its controls, their events and the timers that drive intake, the scan
// rounds and the progress display. What it works on (the run state, the hidden tables and work lists,
// the one console-tool runner) is its session's (app/om_session.h), reached through Session(); the
// window keeps no other names for them.
// Visible controls are reached through small interfaces (app/om_controls.h and the ones below), so
// the window can hand the handlers a skinned control, and a test a double of its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/om_controls.h"
#include "app/om_conversionview.h"
#include "app/om_session.h"
#include "platform/rtl/Types.h"
#include "platform/sys/Volumes.h"
#include "platform/vcl/TForm.h"

enum class TSelection;
class TSystemServices;
class TStrings;
class TTimer;
class IOmButton;              // run buttons (app/om_buttons.h)
class TOmQueue;               // queue rows (app/om_queue.h)
class TSourceScan;            // the scan chain and identification (app/om_scan.h)
struct TTrackPreferences;     // track choice (app/om_tracks.h)
struct TConvertOptions;       // run buttons (app/om_convert.h)
struct TSettingsControls;     // settings file (app/om_settings.h)

// What the window asks the desktop to open, as its status line names it.
enum class TDesktopTarget { Help, WebPage, Folder };

// A gauge that shows a text (the status line, the destination label).
class IOmGauge {
public:
    virtual ~IOmGauge() = default;
    virtual std::string ProgressText() const = 0;
    virtual void SetProgressText(const std::string& Value) = 0;
    virtual int MaxValue() const = 0;
    virtual void SetMaxValue(int Value) = 0;
    virtual int Value() const = 0;
    virtual void SetValue(int Value) = 0;
    // What the text stands for in full, shown when the pointer rests on the gauge ("" for none).
    virtual std::string Detail() const { return std::string(); }
    virtual void SetDetail(const std::string&) {}
};

class IOmCheckBox {
public:
    virtual ~IOmCheckBox() = default;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool Value) = 0;
};

// The open dialog as the add-files handler uses it.
class IOmOpenDialog {
public:
    virtual ~IOmOpenDialog() = default;
    virtual void SetTitle(const std::string& Value) = 0;
    virtual void SetFileName(const std::string& Value) = 0;
    virtual void SetInitialDir(const std::string& Value) = 0;
    virtual bool Execute() = 0;
    virtual std::vector<std::string> Files() const = 0;
};

// The folder dialog; its Directory is the "last folder" both add handlers share.
class IOmSelectDirectory {
public:
    virtual ~IOmSelectDirectory() = default;
    virtual void SetTitle(const std::string& Value) = 0;
    virtual std::string Directory() const = 0;
    virtual void SetDirectory(const std::string& Value) = 0;
    virtual bool Execute() = 0;
};

// TForm1 is the program's main window: the source queue, the device and quality choice, Start and Stop.
// It is the view the conversion driver shows a queue's run on.
class TForm1 : public TForm, public TConversionView {
public:
    // System answers what the window asks of the machine (tool runs, drives, the desktop); it must
    // outlive the window.
    TForm1(TComponent* AOwner, TSystemServices& System);
    ~TForm1() override;

private:
    // Outlives the destructor's body, which cuts the runner's calls into the window.
    std::unique_ptr<TOmSession> FSession;

public:
    // The tables, the run state, the tool runner with its run control and the work folder the
    // window's units work on; the window keeps no other name for them.
    TOmSession& Session() { return *FSession; }

    TTimer* ScanTimer = nullptr;    // starts a scan round of the pending names a moment after names were added
    TTimer* converttimer = nullptr; // while a conversion step runs: shows its last progress line

    // The window's controls the settings file is read into and written from.
    TSettingsControls SettingsControls();

    // --- visible controls; plain stand-ins until the window hands its own ---
    IOmGauge* status = nullptr;        // status line
    IOmGauge* skskinlabel1 = nullptr;  // destination folder (ProgressText)
    IOmCheckBox* checkbox4 = nullptr;  // choose audio by language
    IOmCheckBox* checkbox5 = nullptr;  // choose subtitles by language
    IOmCheckBox* checkbox8 = nullptr;  // always use subtitles
    IOmComboBox* combobox4 = nullptr;  // preferred audio languages
    IOmComboBox* combobox5 = nullptr;  // second preferred audio language
    IOmComboBox* combobox6 = nullptr;  // preferred subtitle languages
    IOmComboBox* combobox7 = nullptr;  // second preferred subtitle language
    IOmOpenDialog* oxOpenDialog1 = nullptr;           // the add-files dialog
    IOmSelectDirectory* OxSelectDirectory1 = nullptr; // the folder dialog (add a folder, destination)

    // The queue rows (owned by the window as a component; null until the window makes them).
    TOmQueue* Queue = nullptr;

    // --- seams to parts of the window built elsewhere ---
    // The player reported the picture size of a preview.
    std::function<void(int Width, int Height)> OnPreviewSize;

    // A new status text, without the detail of the one before.
    void SetStatusText(const std::string& Text);
    // The selection of a record, with its queue row's check box kept in step.
    void SetSourceSelected(int Row, TSelection Value);
    // The queue row of a source record, when the window has a queue.
    void AddItem(int Row);
    // The running job's position moves to Position seconds (held within its length) and its queue
    // row's gauge shows it.
    void SetJobPosition(int Position);

    // --- what a conversion shows (TConversionView) ---
    bool ShowsSource(int SourceRow) const override;
    void ShowStatus(const std::string& Text) override { SetStatusText(Text); }
    void ShowJobPosition(int SourceRow, int Seconds) override;
    void ShowStepRunning(bool Running) override;
    void ClearQueueProgress() override;
    void ShowQueueEnded() override;
    void ShowRowOutcome(int SourceRow, TRowOutcome Outcome) override;

    // --- source intake ---
    void WMDropFiles(TMessage& Msg);
    void DropFiles(const std::vector<std::string>& Names);
    // WParam: DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE; LParam: a TOpticalVolume* when sent, or
    // 0 when posted by PostVolumeChange (the volume then waits in the window's mailbox).
    void WMDeviceChange(TMessage& Msg);
    void DeviceChange(const TOpticalVolume& Volume, bool Arrived);
    void skSkinSpeedButton5Click(TObject* Sender);
    void skSkinSpeedButton4Click(TObject* Sender);
    void ScanDVDs();

    // --- scan chain ---
    // The scan of the pending names and the identification of each source, on the session.
    TSourceScan& Scan() { return *FScan; }
    // A round of the scan: the work panel covers the queue and Start waits while the scan runs.
    void ScanTimerTimer(TObject* Sender);
    // The end of a round that brought sources: the estimates follow the new rows, Start may be used,
    // the queue shows.
    void ShowScannedSources();
    // The track preferences the window's check boxes and language lists hold.
    TTrackPreferences TrackPreferences() const;

    // --- output routing and progress ---
    void OxCreateProcess1Read(TObject* Sender, const std::string& Line, bool StartsOnNewLine, bool EndsLine);
    void OxCreateProcess1Terminate(TObject* Sender, DWORD ExitCode);
    void GetLine(const std::string& Line);
    void converttimerTimer(TObject* Sender);

    // --- run buttons: Start/Stop, Skip and the destination (om_buttons.cpp) ---
    // The hidden Start/Stop button: its caption ("Start" / "Stop") is the run state. Without it the
    // state is taken from whether a conversion runs.
    IOmButton* skSkinSpeedButton1 = nullptr; // the hidden Start/Stop button
    IOmButton* go_button = nullptr;     // shows the Start or Stop glyph
    IOmButton* skip_button = nullptr;   // ends the running part, the queue goes on
    IOmButton* file_button = nullptr;   // add files
    IOmButton* folder_button = nullptr; // add a folder
    // The paths of the files produced so far (the hidden playlist's items); may be null.
    TStrings* playlist = nullptr;
    // Told what Start hands the conversion driver (StartOptions) before the queue starts, and may
    // change it: where the tray, the file manager or the command display lead elsewhere.
    std::function<void(TConvertOptions& Options)> OnConvertOptions;
    void skSkinSpeedButton1Click(TObject* Sender);
    void skSkinSpeedButton2Click(TObject* Sender);
    void skSkinSpeedButton3Click(TObject* Sender);
    // --- end of run buttons ---

    // --- the stored form: start-up, closing, device and quality, banner (Unit1Form.cpp) ---
    IOmComboBox* devicebox = nullptr;  // the device profile chosen
    IOmSlider* vq = nullptr;           // quality: video kbit/s div 10
    IOmComboBox* screensize = nullptr; // the output screen size of the chosen device
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDestroy(TObject* Sender);
    void deviceboxChange(TObject* Sender);
    void vqChange(TObject* Sender);
    void screensizeChange(TObject* Sender);
    void bannertimerTimer(TObject* Sender);
    void bannerClick(TObject* Sender);
    void eyesClick(TObject* Sender);
    void skskinlabel1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // What closing does (both close handlers): settings saved, every tool of ours ended.
    void SaveAndEndTools();
    // Opens Target with the desktop's program for it. The status line says so when the desktop has
    // no opener (then false), and later, when the opener ends in failure (no program for the target).
    bool OpenOnDesktop(const std::string& Target, TDesktopTarget What);
    // --- end of the stored form ---

private:
    // Moves a window that would open centred away from the place of Others copies already running.
    void OpenBesideOtherCopies(int Others);

    TSystemServices& FSystem; // what the window asks of the machine (tool runs, drives, the desktop)
    // The menu item "Use Closed Captions when available".
    bool ClosedCaptions() const;
    void SetClosedCaptions(bool Value);
    std::string VolumeTitle(const TOpticalVolume& Volume) const;
    // What Start hands the conversion driver: the device, quality and check boxes as the window shows
    // them, the crop group read at each job's turn, and the window's own tray, playlist and command
    // display. What the run shows goes to the window as its view (TConversionView).
    TConvertOptions StartOptions();
    // The source records of the table.
    int SourceCount();
    std::unique_ptr<TSourceScan> FScan;

    struct TStandIns;
    std::unique_ptr<TStandIns> FStandIns;       // the plain controls that serve until the stored form hands its own
    // Adapters over the stored form's controls, and the profile handlers and banner they serve.
    struct TFormParts;
    struct TFormPartsDeleter {
        void operator()(TFormParts* Parts) const;
    };
    std::unique_ptr<TFormParts, TFormPartsDeleter> FParts;
    void ReadStoredForm();
    // The queue rows, built in the scroll box of the stored form.
    void MakeQueue();

    // --- the window side of source intake: dropped files and the volume watcher ---
public:
    // Any thread: hands a volume that came or went to the window, which handles it on its own thread
    // (as the device-change message). False when the window has no handle to take it.
    bool PostVolumeChange(const TOpticalVolume& Volume, bool Arrived);
    void WndProc(TMessage& Message) override;

protected:
    // The window accepts dropped files and watches the volumes while it has a handle.
    void CreateWnd() override;
    void DestroyWnd() override;

private:
    struct TVolumeMail;
    static std::shared_ptr<TVolumeMail> NewVolumeMail();
    void TakeVolumeChange();
    // The window's part of OpenOnDesktop: an opener's failure posted back; false for other messages.
    bool TakeOpenerFailed(TMessage& Message);
    // Declared last, so destroyed first: the watcher's thread is stopped before the mailbox it
    // posts into, and both before the rest of the window goes.
    std::shared_ptr<TVolumeMail> FVolumeMail = NewVolumeMail();
    std::unique_ptr<TVolumeWatcher> FVolumeWatcher; // watches the mount table while the window has a handle
};
