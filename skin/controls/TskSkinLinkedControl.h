#pragma once
// What the windowed and the windowless skinned controls share: the link to a skin (SkinData) and to
// an entry there (SkinDataName), the hint and blending properties, and the painting protocol: an
// off-screen bitmap filled from the skin (DrawSkinImage) or in a plain default look
// (DrawDefaultImage), shown blended over the parent's background when AlphaBlend is on. TBase is the
// component library's TCustomControl or TGraphicControl.
#include <memory>
#include <string>

#include "platform/vcl/TBitmap.h"
#include "platform/vcl/TCustomControl.h"
#include "skin/controls/SkinLink.h"
#include "skin/data/SkinMessages.h"

class TCustomImageList;

template <class TBase> class TskSkinLinkedControl : public TBase {
public:
    explicit TskSkinLinkedControl(TComponent* AOwner);

    const std::string& HintTitle() const { return FSeldomSet ? FSeldomSet->HintTitle : NoText(); }
    void SetHintTitle(const std::string& Value) { SeldomSet().HintTitle = Value; }
    int HintImageIndex() const { return FSeldomSet ? FSeldomSet->HintImageIndex : 0; }
    void SetHintImageIndex(int Value) { SeldomSet().HintImageIndex = Value; }
    TCustomImageList* HintImageList() const { return FSeldomSet ? FSeldomSet->HintImageList.get() : nullptr; }
    void SetHintImageList(TCustomImageList* Value);
    bool DrawDefault() const { return FDrawDefault; }
    void SetDrawDefault(bool Value) { FDrawDefault = Value; }
    TskSkinData* SkinData() const { return FSkinLink.Data(); }
    virtual void SetSkinData(TskSkinData* Value);
    const std::string& AreaName() const { return FSeldomSet ? FSeldomSet->AreaName : NoText(); }
    void SetAreaName(const std::string& Value) { SeldomSet().AreaName = Value; }
    const std::string& SkinDataName() const { return FSkinLink.Name(); }
    // Only stores the name: the entry is looked up at the next paint or RefreshSkin.
    virtual void SetSkinDataName(const std::string& Value) { FSkinLink.SetName(Value); }
    bool AlphaBlend() const { return FAlphaBlend; }
    virtual void SetAlphaBlend(bool Value);
    BYTE AlphaBlendValue() const { return FAlphaBlendValue; }
    virtual void SetAlphaBlendValue(BYTE Value);
    bool UseSkinCursor() const { return FUseSkinCursor; }
    void SetUseSkinCursor(bool Value) { FUseSkinCursor = Value; }

    // The entry's index in the skin's control list (the link keeps it); -1 for none.
    int SkinIndex() const { return FSkinLink.Index(); }
    // The entry itself, or nullptr; as the control's own entry type E, or nullptr when it is another.
    TskDataSkinControl* SkinEntry() const { return FSkinLink.Entry(SkinIndex()); }
    template <class E> E* SkinEntryAs() const { return FSkinLink.template EntryAs<E>(SkinIndex()); }
    // The entry as E, or a blank E without one: see TskSkinLink::EntryOrBlank.
    template <class E> const E& SkinEntryOrBlank() const { return FSkinLink.template EntryOrBlank<E>(SkinIndex()); }
    // True when SkinData is set and holds a loaded skin.
    bool SkinLoaded() const { return FSkinLink.Loaded(); }

    virtual void FindSkinObject() { FSkinLink.Locate(); }
    virtual void RefreshSkin();
    virtual void ResetSkinIndex() { FSkinLink.Forget(); }
    // The background under the control changed (WM_SKPARENTBGCHANGED): a blended control shows it again.
    virtual void ParentBackgroundChanged()
    {
        if (FAlphaBlend) this->Repaint();
    }

protected:
    virtual void DrawDefaultImage(TBitmap*) {}
    virtual void DrawSkinImage(TBitmap*) {}
    // Paints the skin's look straight onto the control's canvas where the control can (its look covers it
    // whole, and it reads back only what it drew there itself), so that the pixels reach the window's
    // picture once and no picture of the control's own is made; false when it paints through one.
    virtual bool DrawSkinImageOnCanvas() { return false; }
    void Paint() override;
    void WndProc(TMessage& Message) override;
    // Puts a finished picture of the control's size on its canvas at (0, 0), blended over the parent's
    // background by AlphaBlendValue when AlphaBlend is on.
    void ShowImage(TBitmap* B);
    bool Designing() const { return this->ComponentState().Contains(csDesigning); }
    TBitmap* SkinPicture(int Index) const { return FSkinLink.Picture(Index); }
    // The skin's cursor for the entry, when UseSkinCursor asks for it.
    void ApplySkinCursor();
    // The entry's cursor index that ApplySkinCursor shows; -1 (the default cursor) for a kind of control
    // that takes no cursor from its entry.
    virtual int SkinCursorIndex() const { return -1; }

    TskSkinLink FSkinLink{this, ""};

private:
    // The hint's title and picture and the form area the control stands for: set on few controls, so
    // made only when one is (a long list of rows has thousands of controls and sets none of them).
    struct TSeldomSet {
        explicit TSeldomSet(TComponent* Holder) : HintImageList(Holder) {}
        std::string HintTitle;
        int HintImageIndex = 0;
        TComponentLink<TCustomImageList> HintImageList;
        std::string AreaName;
    };
    TSeldomSet& SeldomSet()
    {
        if (!FSeldomSet) FSeldomSet = std::make_unique<TSeldomSet>(this);
        return *FSeldomSet;
    }
    static const std::string& NoText()
    {
        static const std::string none;
        return none;
    }
    std::unique_ptr<TSeldomSet> FSeldomSet;
    bool FDrawDefault = true;
    bool FAlphaBlend = false;
    BYTE FAlphaBlendValue = 200;
    bool FUseSkinCursor = false;
};

extern template class TskSkinLinkedControl<TCustomControl>;
extern template class TskSkinLinkedControl<TGraphicControl>;
