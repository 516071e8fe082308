#pragma once
// A container whose children scroll, with no bars of its own: it drives the skinned scroll bars linked
// through VScrollBar and HScrollBar, keeping each bar's range equal to the extent of its children and its
// page equal to the visible extent. Painted from the entry "scrollbox", whose frame becomes the window's
// non-client border, or with a plain one-pixel frame.
#include <utility>
#include <vector>

#include "skin/controls/TskSkinControl.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinScrollBar.h"

class TskSkinScrollBox : public TskSkinCustomControl {
public:
    explicit TskSkinScrollBox(TComponent* AOwner);
    ~TskSkinScrollBox() override;

    TskSkinScrollBar* VScrollBar() const { return FVScrollBar; }
    void SetVScrollBar(TskSkinScrollBar* Value);
    TskSkinScrollBar* HScrollBar() const { return FHScrollBar; }
    void SetHScrollBar(TskSkinScrollBar* Value);
    TskSkinBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TskSkinBorderStyle Value);
    bool CanFocused() const { return FCanFocused; }
    void SetCanFocused(bool Value) { FCanFocused = Value; }

    // Bring each linked bar in line with the children: shown with the content's range when the content
    // is larger than the client, hidden (and the content moved back) when it fits.
    void UpdateVScrollBar();
    void UpdateHScrollBar();
    // Scrolling moves only the children that meet the view; the others keep their places until they
    // come into view. This puts every child where the content has it, so that its place can be read.
    void PlaceChildren();

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void RefreshSkin() override;

protected:
    void DrawDefaultImage(TBitmap* B) override;
    void DrawSkinImage(TBitmap* B) override;
    void Paint() override;
    void AdjustClientRect(TRect& Rect) override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void WndProc(TMessage& Message) override;

private:
    // The bar, unless there is none or it is being freed.
    TskSkinScrollBar* WholeBar(bool Vertical) const;
    // The box's background over Area of C: the skin's client texture (or its background picture), else
    // a plain fill in Color.
    void DrawBackground(TCanvas* C, const TRect& Area);
    void FillBackground(TCanvas* C, const TRect& Area);
    // The entry's background picture index; -1 for none, or without a "scrollbox" entry.
    int BGPictureIndex() const;
    bool HasFrame();
    void PaintFrame(HDC DC);
    void VScrollChanged(TObject* Sender);
    void HScrollChanged(TObject* Sender);
    void RepaintStretchedBackground();
    void UpdateBar(bool Vertical);
    // The bar the wheel and the keys move: the vertical one when it shows, else the horizontal one.
    TskSkinScrollBar* ScrollingBar() const;
    static bool IsScrollKey(WORD Key);
    bool ScrollByWheel(int Delta);
    bool ScrollByKey(WORD Key);
    // Moves the content so that Control, a control inside the box, shows: the whole of the box's child
    // that holds it (a queue row) when that fits, else Control itself.
    void ScrollInView(TControl* Control);
    void ShowBar(TskSkinScrollBar* Bar, bool Show);
    // Moves the content by DeltaX, DeltaY: only the children that meet the view before or after the
    // move when they are a stack of rows, else every child.
    void ScrollContent(int DeltaX, int DeltaY);
    bool ScrollStack(int DeltaY);
    // Takes the children's places as the stack when they are one (see FStack).
    bool BuildStack();
    // The entries of FStack [first, end) that meet the client when the content's top is at Origin.
    std::pair<size_t, size_t> StackInView(int Origin) const;
    void MoveStacked(size_t Index, int Top);
    // Moves the entries [First, End) out of the way, far above or below the view.
    void Park(size_t First, size_t End, bool Above);
    // Forgets the stack once every child is in its place: the children are about to change.
    void DropStack();

    // A box of rows (the queue) scrolls by moving the rows in view only. The stack holds the children
    // in their order when every one is a visible window aligned to the top, each with its top and bottom
    // in the content (whose top is at FStackOrigin in the client). While scrolled that way, a child out
    // of view waits parked FParkDistance above or below its place (FParked), outside the client, so
    // that neither painting nor hit testing sees it; any change to the children puts them in place first.
    struct TStacked {
        TWinControl* Control;
        int Top;
        int Bottom;
    };
    std::vector<TStacked> FStack;
    bool FStackValid = false;
    int FStackOrigin = 0;
    int FParkDistance = 0;
    bool FParked = false;

    TComponentLink<TskSkinScrollBar> FVScrollBar{this};
    TComponentLink<TskSkinScrollBar> FHScrollBar{this};
    TskSkinBorderStyle FBorderStyle = bvFrame;
    bool FCanFocused = false;
    int FOldVPos = 0;
    int FOldHPos = 0;
    int FVSizeOffset = 0;
    int FHSizeOffset = 0;
    bool FUpdatingBars = false;
    bool FInBoxSetBounds = false;
};

// Tells the form reader about TskSkinScrollBox (after the skinned bases and the scroll bar).
void RegisterSkinScrollBoxClass();
