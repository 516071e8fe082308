#include "app/om_queue.h"

#include "app/Unit1.h"
#include "app/om_buttons.h"
#include "app/om_controls.h"
#include "app/om_functions.h"
#include "app/om_preview.h"
#include "app/om_scan.h"
#include "app/om_session.h"
#include "app/om_tables.h"
#include "app/om_thumbs.h"
#include "app/om_tracks.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TJPEGImage.h"
#include "platform/vcl/TMenu.h"
#include "skin/controls/TskSkinCheckRadioBox.h"
#include "skin/controls/TskSkinCustomComboBox.h"
#include "skin/controls/TskSkinEdit.h"
#include "skin/controls/TskSkinGauge.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinScrollBox.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/grids/TskSkinStringGrid.h"

#include <algorithm>

namespace {

using TRowComboBox = TskSkinComboBox;

constexpr int RowHeight = 45;
// A left position far beyond any real one puts a control last among its aligned siblings.
constexpr int LastLeft = 20000;

std::string RowName(const std::string& Prefix, int r)
{
    return Prefix + IntToStr(r);
}

TControl* NamedChild(const TWinControl* Parent, const std::string& Name)
{
    for (int i = 0; i < Parent->ControlCount(); ++i)
        if (TControl* c = Parent->Controls(i); c->Name() == Name)
            return c;
    return nullptr;
}

// The selected item's text ("" when none is selected).
std::string ComboText(const TRowComboBox* Box)
{
    const int i = Box->ItemIndex();
    return i >= 0 && i < Box->Items()->Count() ? Box->Items()->Strings(i) : std::string();
}

// Fills a track box from the record's stream lines, each text once, and selects the stored choice
// (the first item when the stored index is missing or out of range).
void FillTracks(TRowComboBox* Box, TStrings& Lines, int StoredIndex)
{
    for (int i = 0; i < Lines.Count(); ++i) {
        const std::string item = DescribeStream(Lines.Strings(i));
        if (Box->Items()->IndexOf(item) < 0)
            Box->Items()->Add(item);
    }
    int index = StoredIndex;
    if (index < 0 || index >= Box->Items()->Count())
        index = 0;
    Box->SetItemIndex(Box->Items()->Count() > 0 ? index : -1);
}

// A track box of row Sender->Tag() with at least FewestItems items chose: the text and the index go into
// the record as its choice (SetChoice), and a running preview switches to the track's stream at once
// with SwitchCommand.
void StoreTrackChoice(TForm1& Form, TObject* Sender, int FewestItems,
                      void (TSourceRow::*SetChoice)(const std::string& Stream, int Index),
                      const std::string& SwitchCommand)
{
    const auto* box = dynamic_cast<TRowComboBox*>(Sender);
    if (!box || box->Items()->Count() < FewestItems || box->ItemIndex() < 0)
        return;
    TSourceRow source = Form.Session().Tables.Source(box->Tag());
    const std::string text = ComboText(box);
    (source.*SetChoice)(text, box->ItemIndex());
    // SlaveCommand never writes into an encoder's input.
    if (Form.Session().RunState.ToolRunning)
        if (const std::string id = TrackStreamId(text); !id.empty())
            SlaveCommand(Form.Session(), SwitchCommand + id);
}

} // namespace

TOmQueue::TOmQueue(TForm1* Form) : TComponent(Form), FForm(Form), FSession(Form->Session())
{
    FForm->Queue = this;
    // A record the scan completes gets its row here, and a record's convert box follows its
    // selection, without the window in between.
    FForm->Scan().OnAddItem = [this](int r) { AddItem(r); };
    FSession.OnSelectionChanged = [this](int r, TSelection Value) { SelectionChanged(r, Value); };
}

TNotifyEvent TOmQueue::Handler(void (TOmQueue::*Method)(TObject*))
{
    // A row outliving its queue (the queue freed on its own) does nothing when clicked.
    return [this, Method, alive = FAlive](TObject* Sender) {
        if (*alive)
            (this->*Method)(Sender);
    };
}

TOmQueue::~TOmQueue()
{
    *FAlive = false;
    // Freed with the window (the usual way), the window's own parts may be gone already: only its
    // component state is still there to read. Freed on its own, the queue takes its place and its
    // events back.
    if (FForm->ComponentState().Contains(csDestroying))
        return;
    if (FForm->Queue == this) {
        FForm->Queue = nullptr;
        FForm->Scan().OnAddItem = nullptr;
        FSession.OnSelectionChanged = nullptr;
    }
}

TControl* TOmQueue::Find(const std::vector<std::string>& Path, int r) const
{
    if (!skSkinScrollpanel1)
        return nullptr;
    const TWinControl* level = skSkinScrollpanel1;
    TControl* found = nullptr;
    for (const std::string& prefix : Path) {
        if (!level)
            return nullptr;
        // The box's own children, a row's panel and line, are kept by row: a long queue is not walked.
        const bool kept = level == skSkinScrollpanel1 && (prefix == "pnl0_" || prefix == "pnl11_");
        if (kept) {
            const bool inIndex = r >= 0 && r < static_cast<int>(FRows.size());
            found = !inIndex ? nullptr : prefix == "pnl0_" ? FRows[static_cast<size_t>(r)].Row : FRows[static_cast<size_t>(r)].Separator;
            if (found && found->Parent() != level)
                found = nullptr;
        } else {
            found = NamedChild(level, RowName(prefix, r));
        }
        if (!found)
            return nullptr;
        level = dynamic_cast<TWinControl*>(found);
    }
    return found;
}

bool TOmQueue::HasRow(int r) const
{
    return Find({"pnl0_"}, r) != nullptr;
}

bool TOmQueue::MayConvert(int r) const
{
    return !skSkinScrollpanel1 || HasRow(r);
}

TImage* TOmQueue::RowPicture(int r) const
{
    return dynamic_cast<TImage*>(Find({"pnl0_", "pic0_"}, r));
}

void TOmQueue::AddItem(int r)
{
    if (IOmButton* go = FForm->go_button) {
        // A row built during a scan round leaves Start to the round's end: the records still to come
        // would be converted unseen.
        go->SetEnabled(!FSession.RunState.Runs(TActivity::ScanRound));
        go->SetGlyph("go_glyph");
        go->SetHint("Start conversion");
        go->SetShowHint(true);
    }
    FForm->SetStatusText("");
    if (!skSkinScrollpanel1 || r < 0)
        return;
    if (Find({"pnl0_"}, r) || Find({"pnl11_"}, r))
        return;
    // While a folder is scanned, the pictures are made beside the identifications, before the rows.
    if (!FForm->Scan().Ahead())
        MakeScanThumbnail(FSession, r);
    skSkinScrollpanel1->SetPopupMenu(PopupMenu1);
    BuildRow(r);
}

namespace {

// Makes the controls of one queue row, each named by its prefix and the row and carrying the row in
// its Tag.
class TRowControls {
public:
    TRowControls(const TOmQueue& Queue, TComponent* Owner, int Row) : FQueue(Queue), FOwner(Owner), FRow(Row)
    {
        // A click on a row's empty place (or on its labels, which take no clicks) gives the queue the
        // keyboard, so that the arrow and page keys scroll it from there.
        TWinControl* box = Queue.skSkinScrollpanel1;
        FFocusQueue = [box](TObject*, TMouseButton, TShiftState, int, int) {
            if (box->CanFocus())
                box->SetFocus();
        };
    }

    TComponent* Owner() const { return FOwner; }

    TskSkinPanel* Panel(const std::string& Prefix, TWinControl* Parent, TAlign Align, int Top, int Height) const
    {
        auto* p = new TskSkinPanel(FOwner);
        p->SetName(RowName(Prefix, FRow));
        p->SetTag(FRow);
        p->OnMouseDown = FFocusQueue;
        p->SetBorderStyle(bvNone);
        p->SetSkinData(FQueue.skSkinData1);
        p->SetBounds(0, Top, std::max(Parent->ClientWidth(), 1), Height);
        p->SetAlign(Align);
        p->SetParent(Parent);
        p->Show();
        return p;
    }

    TskSkinSpeedButton* Label(const std::string& Prefix, TWinControl* Parent, int Left, int Width,
                              const std::string& Caption) const
    {
        auto* b = new TskSkinSpeedButton(FOwner);
        b->SetName(RowName(Prefix, FRow));
        b->SetTag(FRow);
        b->SetSkinData(FQueue.skSkinData3);
        b->SetFlat(true);
        b->SetEnabled(false);
        b->SetCaption(Caption);
        b->SetBounds(Left, 0, Width, Parent->ClientHeight());
        b->SetAlign(alLeft);
        b->SetParent(Parent);
        return b;
    }

    TRowComboBox* Combo(const std::string& Prefix, TWinControl* Parent, TAlign Align, int Left, int Width) const
    {
        auto* c = new TRowComboBox(FOwner);
        c->SetName(RowName(Prefix, FRow));
        c->SetTag(FRow);
        c->SetStyle(skcbFixedStyle);
        c->SetSkinData(FQueue.skSkinData2);
        c->SetBounds(Left, 0, Width, Parent->ClientHeight());
        c->SetAlign(Align);
        c->SetPopupMenu(FQueue.PopupMenu1);
        c->SetParent(Parent);
        return c;
    }

    // A check box of the row, reached by Tab like its other controls (check boxes are made without a
    // tab stop).
    TskSkinCheckRadioBox* CheckBox(const std::string& Prefix, const std::string& Caption) const
    {
        auto* c = new TskSkinCheckRadioBox(FOwner);
        c->SetName(RowName(Prefix, FRow));
        c->SetTag(FRow);
        c->SetSkinData(FQueue.skSkinData2);
        c->SetCaption(Caption);
        c->SetTabStop(true);
        return c;
    }

private:
    const TOmQueue& FQueue;
    TComponent* FOwner;
    int FRow;
    TMouseEvent FFocusQueue;
};

} // namespace

int TOmQueue::RowsEnd() const
{
    TWinControl* box = skSkinScrollpanel1;
    if (auto* scrolled = dynamic_cast<TskSkinScrollBox*>(box))
        scrolled->PlaceChildren();
    // Rows are added at the end of the box's children, below those before them.
    for (int i = box->ControlCount() - 1; i >= 0; --i)
        if (const TControl* c = box->Controls(i); c->Visible() && c->Align() == alTop)
            return c->Top() + c->Height();
    return 0;
}

void TOmQueue::BuildRow(int r)
{
    const TRowControls make(*this, FForm, r);
    // The row and its separator line, below the rows before them: where the layout puts them, so that
    // a row made while the layout is held shows in its place.
    const int end = RowsEnd();
    TskSkinPanel* pnl0 = make.Panel("pnl0_", skSkinScrollpanel1, alTop, end, RowHeight);
    TskSkinPanel* pnl11 = make.Panel("pnl11_", skSkinScrollpanel1, alTop, end + RowHeight, 2);
    if (static_cast<int>(FRows.size()) <= r)
        FRows.resize(static_cast<size_t>(r) + 1);
    FRows[static_cast<size_t>(r)] = {pnl0, pnl11};
    pnl0->FreeNotification(this);
    pnl11->FreeNotification(this);
    BuildCheckColumn(r, pnl0);
    BuildThumbnail(r, pnl0);
    make.Label("lbl0_", pnl0, LastLeft, 50, FSession.Tables.Source(r).LengthText());
    BuildNameAndTracks(r, pnl0);
    BuildSizeAndProgress(r, pnl0);
    if (FChoicesHeld)
        EnableChoices(r, false);
}

void TOmQueue::HoldChoices(bool Held)
{
    FChoicesHeld = Held;
    for (int r = 0; r < static_cast<int>(FRows.size()); ++r)
        EnableChoices(r, !Held);
}

void TOmQueue::EnableChoices(int r, bool Enabled)
{
    static const std::vector<std::vector<std::string>> choices{
        {"pnl0_", "pnl7_", "chk0_"},
        {"pnl0_", "pnl2_", "edt0_"},
        {"pnl0_", "pnl2_", "pnl9_", "aidbox_"},
        {"pnl0_", "pnl2_", "pnl9_", "chk2_"},
        {"pnl0_", "pnl2_", "pnl9_", "sidbox_"},
    };
    for (const std::vector<std::string>& path : choices)
        if (TControl* control = Find(path, r))
            control->SetEnabled(Enabled);
}

void TOmQueue::BuildCheckColumn(int r, TskSkinPanel* Row)
{
    const TRowControls make(*this, FForm, r);
    TskSkinPanel* pnl7 = make.Panel("pnl7_", Row, alLeft, 0, RowHeight);
    pnl7->SetWidth(20);
    make.Panel("pnl8_", pnl7, alTop, 0, 12);
    TskSkinCheckRadioBox* chk0 = make.CheckBox("chk0_", "");
    chk0->SetBounds(0, 100, 20, 20);
    chk0->SetAlign(alTop);
    chk0->SetParent(pnl7);
    chk0->SetChecked(FSession.Tables.Source(r).Selected() == TSelection::Chosen);
    chk0->OnClick = Handler(&TOmQueue::checkboxClick);
}

void TOmQueue::BuildThumbnail(int r, TskSkinPanel* Row)
{
    // A picture the tools could not make (or that cannot be read) leaves the place empty; the rest of
    // the row is built all the same.
    auto* pic0 = new TImage(FForm);
    pic0->SetName(RowName("pic0_", r));
    pic0->SetTag(r);
    pic0->SetBounds(20, 0, static_cast<int>(Round(RowHeight / 240.0 * 320)) - 4, RowHeight);
    pic0->SetAlign(alLeft);
    pic0->SetCenter(true);
    pic0->SetProportional(true);
    pic0->SetParent(Row);
    if (const std::string path = ScanThumbnailPath(*FSession.Tables.StringGrid1, r, FSession.WorkFolder);
        !path.empty() && FileExists(path)) {
        // The picture's bytes stay in its file until the row is drawn or previewed: a queue of
        // thousands of rows holds only the pictures it has shown, at the size shown.
        try {
            TJPEGImage picture;
            picture.LinkToFile(path);
            pic0->Picture()->SetGraphic(&picture);
        } catch (const Exception&) {
        }
    }
    pic0->OnClick = Handler(&TOmQueue::ImageClick);
}

void TOmQueue::BuildNameAndTracks(int r, TskSkinPanel* Row)
{
    const TRowControls make(*this, FForm, r);
    TskSkinPanel* pnl2 = make.Panel("pnl2_", Row, alClient, 0, RowHeight);
    TskSkinPanel* pnl3 = make.Panel("pnl3_", pnl2, alTop, 0, 12);
    auto* edt0 = new TskSkinEdit(FForm);
    edt0->SetName(RowName("edt0_", r));
    edt0->SetTag(r);
    edt0->SetSkinData(skSkinData4);
    edt0->SetBounds(0, 20, std::max(pnl2->ClientWidth(), 1), 18);
    edt0->SetAlign(alTop);
    edt0->SetPopupMenu(PopupMenu1);
    edt0->SetParent(pnl2);
    edt0->SetText(FSession.Tables.Source(r).OutputName());
    edt0->OnChange = Handler(&TOmQueue::editChange);
    TskSkinPanel* pnl9 = make.Panel("pnl9_", pnl2, alClient, 0, 20);
    BuildAudioChoice(r, pnl9, pnl3);
    BuildSubtitleChoice(r, pnl9, pnl3);
}

void TOmQueue::BuildAudioChoice(int r, TskSkinPanel* Tracks, TskSkinPanel* Spacer)
{
    const TSourceRow source = FSession.Tables.Source(r);
    TStrings& memo1 = *FSession.Tables.Memo1;
    memo1.SetText(source.AudioStreams());
    if (memo1.Count() == 0)
        return;
    const TRowControls make(*this, FForm, r);
    TskSkinSpeedButton* lbl3 = make.Label("lbl3_", Tracks, LastLeft, 44, "Audio:");
    TRowComboBox* aid = make.Combo("aidbox_", Tracks, alLeft, LastLeft + 1, 86);
    FillTracks(aid, memo1, source.AudioIndex());
    aid->OnChange = Handler(&TOmQueue::aidChange);
    if (aid->Items()->Count() < 2) {
        aid->Hide();
        lbl3->Hide();
    } else {
        Spacer->Hide();
    }
}

void TOmQueue::BuildSubtitleChoice(int r, TskSkinPanel* Tracks, TskSkinPanel* Spacer)
{
    const TSourceRow source = FSession.Tables.Source(r);
    TStrings& memo2 = *FSession.Tables.Memo2;
    memo2.SetText(source.SubtitleStreams());
    if (memo2.Count() == 0)
        return;
    const TRowControls make(*this, FForm, r);
    TskSkinCheckRadioBox* chk2 = make.CheckBox("chk2_", "Subs:");
    chk2->SetBounds(0, 0, 52, Tracks->ClientHeight());
    chk2->SetAlign(alRight);
    chk2->SetPopupMenu(PopupMenu1);
    chk2->SetParent(Tracks);
    chk2->SetChecked(source.SubtitlesOn());
    chk2->OnClick = Handler(&TOmQueue::sidClick);
    TRowComboBox* sid = make.Combo("sidbox_", Tracks, alRight, 10 * LastLeft, 80);
    FillTracks(sid, memo2, source.SubtitleIndex());
    sid->OnChange = Handler(&TOmQueue::sidChange);
    if (sid->Items()->Count() >= 1)
        Spacer->Hide();
}

void TOmQueue::BuildSizeAndProgress(int r, TskSkinPanel* Row)
{
    const TRowControls make(*this, FForm, r);
    TskSkinPanel* pnl4 = make.Panel("pnl4_", Row, alRight, 0, RowHeight);
    pnl4->SetWidth(168);
    make.Label("lbl2_", pnl4, 0, 70, "0.00MB");
    TskSkinPanel* pnl5 = make.Panel("pnl5_", pnl4, alClient, 0, RowHeight);
    make.Panel("pnl6_", pnl5, alTop, 0, 15);
    auto* progress = new TskSkinGauge(FForm);
    progress->SetName(RowName("progress_", r));
    progress->SetTag(r);
    progress->SetSkinData(skSkinData2);
    progress->SetBounds(0, 20, std::max(pnl5->ClientWidth(), 1), 16);
    progress->SetAlign(alTop);
    progress->SetShowPercent(true);
    progress->SetMinValue(0);
    const double length = FSession.Tables.Source(r).Length();
    progress->SetMaxValue(std::max(0, static_cast<int>(Round(length))));
    progress->SetValue(0);
    progress->SetParent(pnl5);
}

void TOmQueue::RemoveItem(int r)
{
    // The separator goes with its row; freeing the row panel frees every control of the nest.
    for (const char* prefix : {"pnl11_", "pnl0_"})
        if (TControl* c = Find({prefix}, r))
            c->Free();
}

void TOmQueue::Clear()
{
    BeginUpdate();
    const TScopeExit laidOut([this] { EndUpdate(); });
    // Last first, as they were made.
    for (int r = static_cast<int>(FRows.size()) - 1; r >= 0; --r)
        RemoveItem(r);
}

void TOmQueue::BeginUpdate()
{
    if (FUpdating++ > 0 || !skSkinScrollpanel1)
        return;
    FHeldBox = skSkinScrollpanel1;
    skSkinScrollpanel1->DisableAlign();
}

void TOmQueue::EndUpdate()
{
    if (FUpdating == 0 || --FUpdating > 0)
        return;
    if (TWinControl* box = FHeldBox.get()) {
        FHeldBox = nullptr;
        box->EnableAlign();
    }
}

void TOmQueue::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove || AComponent == nullptr)
        return;
    // A row's panels carry the row in their Tag.
    const int r = AComponent->Tag();
    if (r < 0 || r >= static_cast<int>(FRows.size()))
        return;
    TRowPanels& row = FRows[static_cast<size_t>(r)];
    if (AComponent == row.Row)
        row.Row = nullptr;
    if (AComponent == row.Separator)
        row.Separator = nullptr;
    while (!FRows.empty() && !FRows.back().Row && !FRows.back().Separator)
        FRows.pop_back();
}

std::string TOmQueue::getAID(int r) const
{
    const auto* box = dynamic_cast<TRowComboBox*>(Find({"pnl0_", "pnl2_", "pnl9_", "aidbox_"}, r));
    return box ? ComboText(box) : std::string();
}

std::string TOmQueue::getSID(int r) const
{
    const auto* on = dynamic_cast<TskSkinCheckRadioBox*>(Find({"pnl0_", "pnl2_", "pnl9_", "chk2_"}, r));
    const auto* box = dynamic_cast<TRowComboBox*>(Find({"pnl0_", "pnl2_", "pnl9_", "sidbox_"}, r));
    return on && box && on->Checked() ? ComboText(box) : std::string();
}

void TOmQueue::SetFilesize()
{
    const TskSkinStringGrid& g = *FSession.Tables.StringGrid1;
    const int quality = vq ? vq->Value() : 0;
    for (int i = 0; i < g.RowCount(); ++i)
        if (auto* lbl = dynamic_cast<TskSkinSpeedButton*>(Find({"pnl0_", "pnl4_", "lbl2_"}, i))) {
            // The length as it stands: a clip shorter than half a second still makes a file of some size.
            const double seconds = TSourceRow::Of(g, i).Length();
            lbl->SetCaption(FormatSizeMB(quality * 10, 128, std::max(seconds, 0.0)));
        }
}

void TOmQueue::setProgress(int r, int Seconds)
{
    if (auto* gauge = dynamic_cast<TskSkinGauge*>(Find({"pnl0_", "pnl4_", "pnl5_", "progress_"}, r)))
        gauge->SetValue(Seconds);
}

void TOmQueue::ClearProgress()
{
    for (int i = 0; i < FSession.Tables.StringGrid1->RowCount(); ++i)
        if (auto* gauge = dynamic_cast<TskSkinGauge*>(Find({"pnl0_", "pnl4_", "pnl5_", "progress_"}, i)))
            gauge->SetValue(gauge->MinValue());
}

void TOmQueue::setChk0(int r)
{
    if (auto* chk = dynamic_cast<TskSkinCheckRadioBox*>(Find({"pnl0_", "pnl7_", "chk0_"}, r)))
        chk->SetChecked(false);
}

void TOmQueue::setNote(int r, const std::string& Text)
{
    auto* gauge = dynamic_cast<TskSkinGauge*>(Find({"pnl0_", "pnl4_", "pnl5_", "progress_"}, r));
    if (!gauge)
        return;
    gauge->SetProgressText(Text);
    gauge->SetShowProgressText(!Text.empty());
    gauge->SetShowPercent(Text.empty());
    if (!Text.empty())
        gauge->SetValue(0);
}

void TOmQueue::SelectionChanged(int r, TSelection Value)
{
    if (auto* chk = dynamic_cast<TskSkinCheckRadioBox*>(Find({"pnl0_", "pnl7_", "chk0_"}, r)))
        chk->SetChecked(Value == TSelection::Chosen);
}

void TOmQueue::checkboxClick(TObject* Sender)
{
    const auto* chk = dynamic_cast<TskSkinCheckRadioBox*>(Sender);
    if (!chk)
        return;
    TSourceRow source = FSession.Tables.Source(chk->Tag());
    // The box fires its click also when it follows the record; a "Done" or given-up record the driver
    // wrote must not turn into an unticked one that way (an unchecked box already means "not to convert").
    const TSelection now = source.Selected();
    if (chk->Checked())
        source.SetSelected(TSelection::Chosen);
    else if (now != TSelection::Done && now != TSelection::GivenUp)
        source.SetSelected(TSelection::Unticked);
}

void TOmQueue::aidChange(TObject* Sender)
{
    // A box of a single audio track offers no choice.
    StoreTrackChoice(*FForm, Sender, 2, &TSourceRow::SetAudioChoice, "switch_audio ");
}

void TOmQueue::sidChange(TObject* Sender)
{
    StoreTrackChoice(*FForm, Sender, 1, &TSourceRow::SetSubtitleChoice, "sub_select ");
}

void TOmQueue::sidClick(TObject* Sender)
{
    const auto* chk = dynamic_cast<TskSkinCheckRadioBox*>(Sender);
    if (!chk)
        return;
    const int r = chk->Tag();
    TSourceRow source = FSession.Tables.Source(r);
    source.SetSubtitlesOn(chk->Checked());
    // Ticking the box means the subtitle the list shows: with no choice made yet (the list starts on
    // its first entry, and picking that entry again changes nothing) it would convert without any.
    const auto* box = dynamic_cast<TRowComboBox*>(Find({"pnl0_", "pnl2_", "pnl9_", "sidbox_"}, r));
    if (chk->Checked() && box && box->ItemIndex() >= 0) {
        source.SetSubtitleChoice(ComboText(box), box->ItemIndex());
    }
}

void TOmQueue::editChange(TObject* Sender)
{
    if (const auto* edit = dynamic_cast<TskSkinEdit*>(Sender))
        FSession.Tables.Source(edit->Tag()).SetOutputName(edit->Text());
}

void TOmQueue::ImageClick(TObject* Sender)
{
    if (const auto* image = dynamic_cast<TImage*>(Sender); image && OnImageClick)
        OnImageClick(image->Tag());
}
