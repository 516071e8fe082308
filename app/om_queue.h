#pragma once
// The queue rows: every source record of StringGrid1 is shown as a nest of skinned controls in the
// scroll box skSkinScrollpanel1, each control named by a prefix and the record's row number and
// carrying that number in its Tag. The row shows the convert check box, the thumbnail, the length,
// the editable output name, the audio and subtitle choices, the size estimate and the progress bar;
// its handlers write the user's choices back into the record. A row's panel and separator line are
// kept by row number (and forgotten as they are freed); below the row panel, lookups walk the named
// children level by level, so a row that is gone is simply not found.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/TComponent.h"

class IOmSlider;
class TControl;
class TForm1;
class TImage;
class TOmSession;
class TPopupMenu;
class TWinControl;
class TskSkinData;
class TskSkinPanel;
enum class TSelection;

class TOmQueue : public TComponent {
public:
    // Owned by the window and freed with it. Registers itself as Form->Queue, and takes the records
    // the window's scan completes (TSourceScan::OnAddItem) and the records' selection changes
    // (TOmSession::OnSelectionChanged).
    explicit TOmQueue(TForm1* Form);
    ~TOmQueue() override;

    // What the rows are built in and painted from; set before the first row is made. Without the
    // scroll box AddItem builds nothing. The skins and the menu may stay null (plain looks, no menu).
    TWinControl* skSkinScrollpanel1 = nullptr; // the scroll box of the queue rows
    TskSkinData* skSkinData1 = nullptr; // panels
    TskSkinData* skSkinData2 = nullptr; // check boxes, combo boxes, gauge
    TskSkinData* skSkinData3 = nullptr; // the flat buttons that serve as labels
    TskSkinData* skSkinData4 = nullptr; // the name edit
    TPopupMenu* PopupMenu1 = nullptr;   // the rows' menu (closed captions)
    IOmSlider* vq = nullptr;            // quality slider: kbit/s div 10 (0 without it)

    // A click on a row's thumbnail, with the row (the preview window opens on it).
    std::function<void(int Row)> OnImageClick;

    // Builds row r's nest; a row that exists already is left as it is.
    void AddItem(int r);
    // Frees row r's controls (the row and its separator line); a row that is not there is ignored.
    void RemoveItem(int r);
    // Frees every row, as one batch.
    void Clear();
    // Hold the rows' layout while a batch of rows comes or goes (a scan round, Clear): a new row takes
    // its place below the others as it is made, and the box lays its rows out and sets its bar once, at
    // the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    // True when row r has its controls.
    bool HasRow(int r) const;
    // A record is converted only once its row shows (its outcome has a place then); a queue without
    // its scroll box shows no rows and holds none back.
    bool MayConvert(int r) const;

    // The audio choice shown in row r ("" when the row has no audio combo).
    std::string getAID(int r) const;
    // The subtitle choice of row r when its "Subs:" box is checked, else "".
    std::string getSID(int r) const;
    // Refreshes every row's size estimate from the quality and the source length.
    void SetFilesize();
    // Row r's gauge shows a position in seconds (the driver keeps the position itself).
    void setProgress(int r, int Seconds);
    // Every row's progress back to 0: a new run starts with no bar of an earlier one.
    void ClearProgress();
    // Unchecks row r's convert box (a part of it converted well).
    void setChk0(int r);
    // Row r's gauge shows Text in place of its percentage ("Failed"); "" brings the percentage back.
    void setNote(int r, const std::string& Text);
    // While a queue runs, every row's choices (its convert box, name and tracks) are greyed, also in a
    // row made meanwhile: the run's jobs were built from them at Start.
    void HoldChoices(bool Held);
    // The convert box follows the record's selection (checked when chosen, else not).
    void SelectionChanged(int r, TSelection Value);

    // Row r's thumbnail control (nullptr when the row is not there).
    TImage* RowPicture(int r) const;
    // Finds a row's control by the names of its levels: Find({"pnl0_", "pnl2_", "edt0_"}, r).
    TControl* Find(const std::vector<std::string>& Path, int r) const;

    // The row handlers; the row is the Sender's Tag.
    void checkboxClick(TObject* Sender);
    void aidChange(TObject* Sender);
    void sidChange(TObject* Sender);
    void sidClick(TObject* Sender);
    void editChange(TObject* Sender);
    void ImageClick(TObject* Sender);

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void BuildRow(int r);
    // Where the rows end in the box: a row made there is where the layout puts it.
    int RowsEnd() const;
    // The parts of row r, in the order they are made: Row is the row's panel, Tracks the panel of its
    // audio and subtitle choices, Spacer the strip above them that a shown choice takes the place of.
    void BuildCheckColumn(int r, TskSkinPanel* Row);
    void BuildThumbnail(int r, TskSkinPanel* Row);
    void BuildNameAndTracks(int r, TskSkinPanel* Row);
    void BuildAudioChoice(int r, TskSkinPanel* Tracks, TskSkinPanel* Spacer);
    void BuildSubtitleChoice(int r, TskSkinPanel* Tracks, TskSkinPanel* Spacer);
    void BuildSizeAndProgress(int r, TskSkinPanel* Row);
    void EnableChoices(int r, bool Enabled);
    TNotifyEvent Handler(void (TOmQueue::*Method)(TObject*));
    TForm1* FForm;
    // The tables and run state the rows show and change (the window's session).
    TOmSession& FSession;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
    // Each row's panel and separator line by row number (null once freed).
    struct TRowPanels {
        TControl* Row = nullptr;
        TControl* Separator = nullptr;
    };
    std::vector<TRowPanels> FRows;
    int FUpdating = 0;
    bool FChoicesHeld = false;
    // The box whose layout BeginUpdate holds (the scroll box may be changed meanwhile).
    TComponentLink<TWinControl> FHeldBox{this};
};
