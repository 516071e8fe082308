#include "app/Unit1.h"

#include "app/TSystemServices.h"
#include "app/om_functions.h"
#include "app/om_progress.h"
#include "app/om_queue.h"
#include "app/om_runcontrol.h"
#include "app/om_scan.h"
#include "app/om_session.h"
#include "app/om_tables.h"
#include "app/om_tracks.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/Folders.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/TTimer.h"
#include "process/TOxCreateProcess.h"

#include <algorithm>

namespace {

// Holds text, detail and bounds in fields only; nothing is drawn. The range starts at 0 of 100.
class TPlainGauge : public IOmGauge {
public:
    std::string ProgressText() const override { return FText; }
    void SetProgressText(const std::string& Value) override { FText = Value; }
    int MaxValue() const override { return FMax; }
    void SetMaxValue(int Value) override { FMax = Value; }
    int Value() const override { return FValue; }
    void SetValue(int Value) override { FValue = Value; }
    std::string Detail() const override { return FDetail; }
    void SetDetail(const std::string& Value) override { FDetail = Value; }

private:
    std::string FText;
    std::string FDetail;
    int FMax = 100;
    int FValue = 0;
};

class TPlainCheckBox : public IOmCheckBox {
public:
    bool Checked() const override { return FChecked; }
    void SetChecked(bool Value) override { FChecked = Value; }

private:
    bool FChecked = false;
};

// A language list as stored: every language, "EN (English)" shown.
class TPlainComboBox : public IOmComboBox {
public:
    // When the list lacks "EN (English)", IndexOf leaves FIndex at -1 and Text gives "".
    TPlainComboBox()
    {
        FillLanguageList(FItems);
        FIndex = FItems.IndexOf("EN (English)");
    }
    // Guards both ends, so -1, or an index left past a list that has since shrunk, gives "".
    std::string Text() const override { return FIndex >= 0 && FIndex < FItems.Count() ? FItems.Strings(FIndex) : ""; }
    int ItemIndex() const override { return FIndex; }
    void SetItemIndex(int Value) override { FIndex = Value; }
    TStrings& Items() override { return FItems; }

private:
    TStringList FItems;
    int FIndex = -1;
};

class TPlainSelectDirectory : public IOmSelectDirectory {
public:
    void SetTitle(const std::string&) override {}
    std::string Directory() const override { return FDirectory; }
    void SetDirectory(const std::string& Value) override { FDirectory = Value; }
    bool Execute() override { return false; }

private:
    std::string FDirectory;
};

} // namespace

struct TForm1::TStandIns {
    TPlainGauge status;
    TPlainGauge skskinlabel1;
    TPlainCheckBox checkbox4, checkbox5, checkbox8;
    TPlainComboBox combobox4, combobox5, combobox6, combobox7;
    TPlainSelectDirectory OxSelectDirectory1;
};

TForm1::TForm1(TComponent* AOwner, TSystemServices& System)
    : TForm(AOwner), FSession(std::make_unique<TOmSession>(this)), FSystem(System), FStandIns(std::make_unique<TStandIns>())
{
    // Filled only when empty, so a list the session already holds stays; FormCreate builds the
    // add-files filter from it.
    if (TStrings& extensions = *FSession->Tables.subVid; extensions.Count() == 0)
        FillVideoExtensions(extensions);

    // Set before ReadStoredForm so no handler meets a null control; the form's own gauges and
    // folder dialog then replace these where found.
    status = &FStandIns->status;
    skskinlabel1 = &FStandIns->skskinlabel1;
    checkbox4 = &FStandIns->checkbox4;
    checkbox5 = &FStandIns->checkbox5;
    checkbox8 = &FStandIns->checkbox8;
    combobox4 = &FStandIns->combobox4;
    combobox5 = &FStandIns->combobox5;
    combobox6 = &FStandIns->combobox6;
    combobox7 = &FStandIns->combobox7;
    OxSelectDirectory1 = &FStandIns->OxSelectDirectory1;

    // Through SetStatusText, so each new text drops the previous detail, while a detail alone
    // leaves the text.
    FSession->OnStatus = [this](const std::string& Text) { SetStatusText(Text); };
    FSession->OnStatusDetail = [this](const std::string& Detail) { status->SetDetail(Detail); };
    TOxCreateProcess& runner = FSession->Runner();
    // Forwarded to the window; the destructor clears both before anything else goes.
    runner.OnRead = [this](TObject* Sender, const std::string& S, bool StartsOnNewLine, bool EndsLine) {
        OxCreateProcess1Read(Sender, S, StartsOnNewLine, EndsLine);
    };
    runner.OnTerminate = [this](TObject* Sender, DWORD ExitCode) { OxCreateProcess1Terminate(Sender, ExitCode); };

    FScan = std::make_unique<TSourceScan>(*FSession, FSystem);
    // The queue takes the scan's new rows itself (TOmQueue), and shows them with their pictures.
    FScan->RowsHavePictures = [this] { return Queue && FScan->OnAddItem; };
    FScan->TrackPreferences = [this] { return TrackPreferences(); };
    FScan->OnPreviewSize = [this](int Width, int Height) {
        if (OnPreviewSize)
            OnPreviewSize(Width, Height);
    };

    // Off at start; fires 2000 ms after being enabled.
    ScanTimer = new TTimer(this);
    ScanTimer->SetName("ScanTimer");
    ScanTimer->SetEnabled(false);
    ScanTimer->SetInterval(2000);
    ScanTimer->OnTimer = [this](TObject* Sender) { ScanTimerTimer(Sender); };

    // Enabled by ShowStepRunning while a step runs, turned off by ShowQueueEnded.
    converttimer = new TTimer(this);
    converttimer->SetName("converttimer");
    converttimer->SetEnabled(false);
    converttimer->SetInterval(1000);
    converttimer->OnTimer = [this](TObject* Sender) { converttimerTimer(Sender); };

    // Given before FormCreate, which sets it again and falls back to the program folder when
    // empty.
    FSession->WorkFolder = ::WorkFolder();
    ReadStoredForm();
}

TForm1::~TForm1()
{
    // The runner must not call back into a half-destroyed window.
    TOxCreateProcess& runner = FSession->Runner();
    runner.OnRead = nullptr;
    runner.OnTerminate = nullptr;
    // Only a tool still being waited on is ended; an exception from Terminate is dropped so
    // destruction carries on, and StopWaiting runs either way.
    if (runner.Waiting()) {
        try {
            runner.Terminate();
        } catch (const Exception&) {
        }
        runner.StopWaiting();
    }
    // The components go while the window's own parts still exist: a handler bound by the stored
    // form may still be called while its control is freed.
    Destroying();
    DestroyComponents();
}

void TForm1::SetStatusText(const std::string& Text)
{
    status->SetProgressText(Text);
    // Cleared so the hint does not describe an older text.
    status->SetDetail(std::string());
}

void TForm1::SetSourceSelected(int Row, TSelection Value)
{
    FSession->SetSourceSelected(Row, Value);
}

void TForm1::AddItem(int Row)
{
    if (Queue)
        Queue->AddItem(Row);
}

TTrackPreferences TForm1::TrackPreferences() const
{
    TTrackPreferences preferences;
    preferences.AudioByLanguage = checkbox4->Checked();
    preferences.SubtitlesByLanguage = checkbox5->Checked();
    preferences.AlwaysSubtitles = checkbox8->Checked();
    preferences.Audio = combobox4->Text();
    preferences.SecondAudio = combobox5->Text();
    preferences.Subtitles = combobox6->Text();
    preferences.SecondSubtitles = combobox7->Text();
    return preferences;
}

void TForm1::SetJobPosition(int Position)
{
    MoveJobPosition(FSession->RunState, Position);
    // Shows the state's position after the move, which may differ from Position.
    ShowJobPosition(FSession->RunState.ConvertingRow, FSession->RunState.CurrentPos);
}

bool TForm1::ShowsSource(int SourceRow) const
{
    // Without a queue every source counts as shown.
    return !Queue || Queue->MayConvert(SourceRow);
}

void TForm1::ShowJobPosition(int SourceRow, int Seconds)
{
    if (Queue)
        Queue->setProgress(SourceRow, Seconds);
}

void TForm1::ShowStepRunning(bool Running)
{
    converttimer->SetEnabled(Running);
}

void TForm1::ClearQueueProgress()
{
    if (status)
        status->SetValue(0);
}

void TForm1::ShowQueueEnded()
{
    converttimer->SetEnabled(false);
    // The progress display wrote into the application's title; the program's own comes back.
    Application->SetTitle(FSession->RunState.MainTitle);
}

void TForm1::ShowRowOutcome(int SourceRow, TRowOutcome Outcome)
{
    if (!Queue)
        return;
    switch (Outcome) {
    case TRowOutcome::Started: Queue->setNote(SourceRow, ""); break;
    case TRowOutcome::PartConverted: Queue->setChk0(SourceRow); break;
    // The convert box follows the record, which the driver marked (TOmSession::OnSelectionChanged).
    case TRowOutcome::Done: break;
    case TRowOutcome::NameShortened: Queue->setNote(SourceRow, "Name shortened"); break;
    case TRowOutcome::Skipped: Queue->setNote(SourceRow, "Skipped"); break;
    case TRowOutcome::Failed: Queue->setNote(SourceRow, "Failed"); break;
    }
}

std::string TForm1::VolumeTitle(const TOpticalVolume& Volume) const
{
    // An empty label takes the title from the root path. Only the first '*' goes: "MY*DISC*"
    // becomes "MYDISC*".
    std::string title = Volume.Label.empty() ? GetVolumeTitle(Volume.RootPath) : CleanTitleText(Volume.Label);
    if (const int star = Pos('*', title); star > 0)
        Delete(title, star, 1);
    return title;
}

