#pragma once
// A scroll bar painted by the skin engine: a track with a thumb and two step buttons. Scrollable skinned
// controls hide their own bars and drive one of these: they set the range with SetRange, follow their own
// scrolling with SetPositionQuiet and react to OnChange. The button at the left or top end always steps
// back (smaller positions); the one at the right or bottom end steps forward.
#include <string>

#include "platform/vcl/TScrollBox.h"
#include "skin/controls/TskSkinControl.h"

class TskDataSkinScrollBarControl;

class TskSkinScrollBar : public TskSkinCustomControl {
public:
    // The parts a press can land on.
    enum class TPart {
        Thumb,
        UpButton,   // steps forward; right or bottom end
        DownButton, // steps back; left or top end
        None,
    };

    explicit TskSkinScrollBar(TComponent* AOwner);
    ~TskSkinScrollBar() override;

    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    int Min() const { return FMin; }
    void SetMin(int Value);
    int Max() const { return FMax; }
    void SetMax(int Value);
    int Position() const { return FPosition; }
    // Held within Min .. the top limit; fires OnChange when the stored value changes.
    void SetPosition(int Value);
    // The same without OnChange: owners follow their own scrolling with it.
    void SetPositionQuiet(int Value);
    void SetRange(int AMin, int AMax, int APageSize, int APosition);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value);
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int Value);
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int Value);
    bool CanFocused() const { return FCanFocused; }
    void SetCanFocused(bool Value);
    bool Both() const { return FBoth; }
    void SetBoth(bool Value);
    int BothMarkerWidth() const { return FBothMarkerWidth; }
    void SetBothMarkerWidth(int Value);
    const std::string& BothSkinDataName() const { return FBothSkinDataName; }
    void SetBothSkinDataName(const std::string& Value) { FBothSkinDataName = Value; }

    TNotifyEvent OnChange;
    TNotifyEvent OnLastChange;
    TNotifyEvent OnUpButtonClick;
    TNotifyEvent OnDownButtonClick;
    TNotifyEvent OnPageUp;
    TNotifyEvent OnPageDown;

    // Geometry at the present size and position (client coordinates), as painting and hit testing
    // use it.
    TRect PartRect(TPart Part) const;
    TRect TrackRect() const { return Layout().Track; }
    // The part under a client point (None off every part).
    TPart PartAt(const TPoint& P) const;

    void FindSkinObject() override;

protected:
    void DrawSkinImage(TBitmap* B) override;
    void DrawDefaultImage(TBitmap* B) override;
    void WndProc(TMessage& Message) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    // What a held press repeats: a step back or forward (a button), a page back or forward (the track).
    enum class TRepeat { None, StepBack, StepForward, PageBack, PageForward };

    // Where every part lies at the present size and position.
    struct TLayout {
        TRect Track;
        TRect Parts[3]; // by TPart
        int TravelStart = 0; // the thumb's centre at Min ..
        int TravelEnd = 0;   // .. and at the top limit
        int Offset = 0;      // the thumb's centre from TravelStart
        const TRect& Part(TPart P) const { return Parts[static_cast<int>(P)]; }
    };
    struct TPartState {
        bool MouseIn = false;
        bool Down = false;
    };

    int TopLimit() const;
    int Clamped(int Value) const;
    TLayout Layout() const;
    int CalcValue(int Offset) const;
    void TestActive(int X, int Y);
    void ButtonDown(TPart P);
    void ButtonUp(TPart P);
    void ButtonEnter(TPart P);
    void ButtonLeave(TPart P);
    TPartState& State(TPart P) { return FParts[static_cast<int>(P)]; }
    const TPartState& State(TPart P) const { return FParts[static_cast<int>(P)]; }
    void StartTimer(UINT Interval);
    void StopTimer();
    void TimerTick();
    void StepUp();
    void StepDown();
    // Ends a held press: no repeat, no drag, no part down (the bar was disabled under it).
    void ReleasePress();
    void DrawDefaultPart(TCanvas* C, const TLayout& L, TPart P);
    void DrawSkinPart(TCanvas* C, const TLayout& L, TPart P);
    void DrawSkinThumb(TCanvas* C, const TRect& Thumb);
    bool Horizontal() const { return FKind == sbHorizontal; }
    // The scroll bar entry the parts are read from; a blank one without it.
    const TskDataSkinScrollBarControl& BarEntry() const;

    TScrollBarKind FKind = sbHorizontal;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FPageSize = 0;
    int FSmallChange = 1;
    int FLargeChange = 1;
    bool FCanFocused = false;
    bool FBoth = false;
    int FBothMarkerWidth = 0;
    std::string FBothSkinDataName = "bothhscrollbar";
    std::string FSavedSkinDataName;

    TPartState FParts[3]; // by TPart
    TPart FActivePart = TPart::None;
    TPart FDownPart = TPart::None;
    bool FDragging = false;
    int FDragStart = 0;
    int FDragOffset = 0;
    TPoint FLastPoint;
    bool FMouseDownFlag = false;
    TRepeat FRepeat = TRepeat::None;
    bool FFirstTick = true;
    bool FTimerSet = false;
};

// Tells the form reader about TskSkinScrollBar (after the skinned bases are registered).
void RegisterSkinScrollBarClass();
