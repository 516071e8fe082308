/*
 * Tree and list views built on this template give up their native scroll bars for linked skinned
 * TskSkinScrollBar controls, and take their font and colours from a skin entry of type TEntry.
 * LinkBar wires a bar's OnChange to the view's vertical or horizontal handler and starts the bar
 * hidden. SetVScrollBar and SetHScrollBar then call UpdateScrollBars. The skin look is applied
 * through RefreshViewSkin when the skin data is set and again after loading; with no entry, the
 * default font and colour take its place. Messages for the native frame are swallowed, so only the
 * skinned frame and the bars show.
 */
#include "skin/controls/TskSkinScrolledView.h"

#include "platform/rtl/ScopeGuards.h"
#include "platform/vcl/TCustomListView.h"
#include "platform/vcl/TCustomTreeView.h"
#include "skin/data/SkinMessages.h"
#include "skin/data/SkinEntryFont.h"
#include "skin/data/TskDataSkinEditControl.h"
#include "skin/data/TskResourceStrData.h"
#include "skin/data/TskSkinData.h"

template <class TBase, class TEntry>
TskSkinScrolledView<TBase, TEntry>::TskSkinScrolledView(TComponent* AOwner, const std::string& ASkinDataName)
    : TBase(AOwner), FSkinLink(this, ASkinDataName), FDefaultFont(std::make_unique<TFont>())
{
    // This font serves when there is no skin entry or skin fonts are off. ApplySkinLook also
    // always takes the charset from it.
    FDefaultFont->SetName("Arial");
    FDefaultFont->SetHeight(14);
}

template <class TBase, class TEntry> TskSkinScrolledView<TBase, TEntry>::~TskSkinScrolledView()
{
    // A bar that outlives the view must not call into it afterwards.
    LinkBar(FVScrollBar, nullptr, true);
    LinkBar(FHScrollBar, nullptr, false);
}

template <class TBase, class TEntry> void TskSkinScrolledView<TBase, TEntry>::CreateParams(TCreateParams& Params)
{
    TBase::CreateParams(Params);
    // The linked skinned bars take the place of the native ones.
    Params.Style &= ~(WS_HSCROLL | WS_VSCROLL);
}

template <class TBase, class TEntry> void TskSkinScrolledView<TBase, TEntry>::SetSkinData(TskSkinData* Value)
{
    // The same skin is written again to re-read one that was reloaded in place.
    if (FSkinLink.SetData(Value) && !this->ComponentState().Contains(csDesigning)) RefreshViewSkin();
}

template <class TBase, class TEntry> void TskSkinScrolledView<TBase, TEntry>::SetDefaultFont(TFont* Value)
{
    // A copy of the font, which may be the same one changed in place: it is applied again.
    FDefaultFont->Assign(Value);
    // Only while SkinIndex() is -1 does the copy reach Font() at once. Otherwise ApplySkinLook
    // picks it up whenever it finds no entry or FUseSkinFont is off.
    if (SkinIndex() == -1) this->Font()->Assign(Value);
}

template <class TBase, class TEntry> void TskSkinScrolledView<TBase, TEntry>::SetDefaultColor(TColor Value)
{
    if (Value == FDefaultColor) return;
    FDefaultColor = Value;
    if (SkinIndex() == -1) this->SetColor(Value);
}

template <class TBase, class TEntry> void TskSkinScrolledView<TBase, TEntry>::ApplySkinLook()
{
    TFont* font = this->Font();
    auto* entry = FSkinLink.template EntryAs<TEntry>(FSkinLink.Locate());
    // SelectEntryFont gets exactly one source: the entry when one is found and skin fonts are
    // wanted, else the default font.
    const bool skinFace = entry != nullptr && FUseSkinFont;
    SelectEntryFont(font, skinFace ? nullptr : FDefaultFont.get(), skinFace ? entry : nullptr, FSkinLink.Data(),
        FDefaultFont->Charset());
    // With no entry the link is forgotten and the default colour is used. With one, the entry's
    // FontColor overrides whatever colour SelectEntryFont gave, and BGColor becomes the view's
    // colour.
    if (!entry) {
        FSkinLink.Forget();
        this->SetColor(FDefaultColor);
    } else {
        font->SetColor(entry->FontColor);
        this->SetColor(entry->BGColor);
    }
}

template <class TBase, class TEntry> void TskSkinScrolledView<TBase, TEntry>::RealignBars()
{
    UpdateScrollBars();
    if (FVScrollBar) FVScrollBar->SetAlign(FVScrollBar->Align());
    if (FHScrollBar) FHScrollBar->SetAlign(FHScrollBar->Align());
}

template <class TBase, class TEntry>
void TskSkinScrolledView<TBase, TEntry>::LinkBar(TComponentLink<TskSkinScrollBar>& Field, TskSkinScrollBar* Value, bool Vertical)
{
    // The old bar stops calling into this view once another bar, or none, replaces it. The
    // destructor depends on this, because the handlers capture this.
    if (Field && Field != Value) Field->OnChange = nullptr;
    Field = Value;
    if (!Value) return;
    // Every newly linked bar starts enabled but hidden, whatever state it had before.
    Value->SetEnabled(true);
    Value->SetVisible(false);
    if (Vertical)
        Value->OnChange = [this](TObject* Sender) { OnVScrollBarChange(Sender); };
    else
        Value->OnChange = [this](TObject* Sender) { OnHScrollBarChange(Sender); };
}

template <class TBase, class TEntry> void TskSkinScrolledView<TBase, TEntry>::SetVScrollBar(TskSkinScrollBar* Value)
{
    if (Value == FVScrollBar) return;
    LinkBar(FVScrollBar, Value, true);
    UpdateScrollBars();
}

template <class TBase, class TEntry> void TskSkinScrolledView<TBase, TEntry>::SetHScrollBar(TskSkinScrollBar* Value)
{
    if (Value == FHScrollBar) return;
    LinkBar(FHScrollBar, Value, false);
    UpdateScrollBars();
}

template <class TBase, class TEntry> bool TskSkinScrolledView<TBase, TEntry>::ShowBar(TskSkinScrollBar* Bar, bool Show)
{
    // Returns true only when a bar exists and its visibility actually flipped. A null or unchanged
    // bar gives false.
    if (!Bar || Bar->Visible() == Show) return false;
    Bar->SetVisible(Show);
    return true;
}

template <class TBase, class TEntry> void TskSkinScrolledView<TBase, TEntry>::RealignForBars(bool Changed)
{
    // A realign is only worth doing when a bar's visibility changed and the view is aligned inside
    // a parent. TValueGuard scopes FUpdatingBars to the parent's Realign call.
    if (!Changed || this->Align() == alNone || !this->Parent()) return;
    TValueGuard updatingBars(FUpdatingBars);
    this->Parent()->Realign();
}

template <class TBase, class TEntry> void TskSkinScrolledView<TBase, TEntry>::Loaded()
{
    TBase::Loaded();
    // Properties arrive in stream order, so the skin look is applied once they are all read.
    RefreshViewSkin();
}

template <class TBase, class TEntry> void TskSkinScrolledView<TBase, TEntry>::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    // No native border or bar is ever painted.
    case WM_NCCALCSIZE:
    case WM_NCPAINT: return;
    // Its frame is the bars' and the skin's, never the native one: it answers as painted.
    case CM_PAINTSKINFRAME: AnswerPaintSkinFrame(Message, [](HDC, bool) { return true; }); return;
    // A bar stays visible only if both it and the view are visible. Hiding the view therefore
    // hides its bars, but showing the view does not show them back.
    case CM_VISIBLECHANGED:
        TBase::WndProc(Message);
        if (FVScrollBar) FVScrollBar->SetVisible(this->Visible() && FVScrollBar->Visible());
        if (FHScrollBar) FHScrollBar->SetVisible(this->Visible() && FHScrollBar->Visible());
        UpdateScrollBars();
        return;
    default: TBase::WndProc(Message);
    }
}

// The member definitions live only in this file, so each base and entry pair used elsewhere must
// be instantiated here.
template class TskSkinScrolledView<TCustomTreeView, TskDataSkinTreeView>;
template class TskSkinScrolledView<TCustomListView, TskDataSkinListView>;
