#include "platform/vcl/TCustomControl.h"

#include <vector>

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::FreeHandle()
{
    if (FOwnDC == nullptr) return;
    HDC dc = FOwnDC;
    FOwnDC = nullptr;
    SetHandle(nullptr);
    ReleaseDC(FWindow, dc);
    FWindow = 0;
}

void TControlCanvas::CreateHandle()
{
    // Outside a paint: draw straight onto the window (what is drawn lasts until the next paint).
    // Asking for the window may create it, and a control that measures or draws while its window
    // is made comes back here first: the DC that nested call got is the one kept.
    if (auto* w = dynamic_cast<TWinControl*>(FControl)) {
        const HWND window = w->Handle();
        if (FOwnDC != nullptr) return;
        FWindow = window;
        FOwnDC = GetDC(FWindow);
    } else if (FControl->Parent() != nullptr) {
        const HWND window = FControl->Parent()->Handle();
        if (FOwnDC != nullptr) return;
        FWindow = window;
        FOwnDC = GetDC(FWindow);
        SetViewportOrgEx(FOwnDC, FControl->Left(), FControl->Top(), nullptr);
        IntersectClipRect(FOwnDC, 0, 0, FControl->Width(), FControl->Height());
    }
    if (FOwnDC != nullptr) SetHandle(FOwnDC);
}

TControlCanvasSlot::~TControlCanvasSlot()
{
    if (FCanvas) FCanvas->FreeHandle();
}

TControlCanvas* TControlCanvasSlot::Get() const
{
    if (!FCanvas) FCanvas = std::make_unique<TControlCanvas>(FControl);
    return FCanvas.get();
}

namespace {

// Canvases lent to paints: a control's canvas lives only while it paints (a row of a long list keeps
// none between paints), and making one with its font, pen and brush for each of the thousands of
// paints of a repaint was a good share of its cost. One lent canvas per paint in progress at once.
std::vector<std::unique_ptr<TControlCanvas>>& SpareCanvases()
{
    thread_local std::vector<std::unique_ptr<TControlCanvas>> spares;
    return spares;
}

}  // namespace

void TControlCanvasSlot::PaintOn(HDC DC, const std::function<void()>& Paint)
{
    // One asked for outside a paint (to measure text) stays with the control; otherwise the paint
    // borrows one.
    const bool borrowed = !FCanvas;
    if (borrowed) {
        auto& spares = SpareCanvases();
        if (spares.empty()) {
            FCanvas = std::make_unique<TControlCanvas>(FControl);
        } else {
            FCanvas = std::move(spares.back());
            spares.pop_back();
            FCanvas->SetControl(FControl);
        }
    }
    TControlCanvas* canvas = FCanvas.get();
    canvas->FreeHandle();
    canvas->SetHandle(DC);
    // Also when Paint raises: the DC goes with the paint, and a borrowed canvas goes back as new.
    struct TGiveBack {
        TControlCanvasSlot& Slot;
        TControlCanvas* Canvas;
        bool Borrowed;
        ~TGiveBack()
        {
            Canvas->SetHandle(nullptr);
            if (!Borrowed || Slot.FCanvas.get() != Canvas) return;
            Canvas->FreeHandle();
            Canvas->RestoreTools();
            Canvas->SetControl(nullptr);
            SpareCanvases().push_back(std::move(Slot.FCanvas));
        }
    } giveBack{*this, canvas, borrowed};
    Paint();
}

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(HDC DC)
{
    FCanvas.PaintOn(DC, [this] { Paint(); });
}

void TGraphicControl::Paint() {}

void TGraphicControl::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_PAINT && Message.WParam != 0) {
        FCanvas.PaintOn(reinterpret_cast<HDC>(Message.WParam), [this] { Paint(); });
        return;
    }
    TControl::WndProc(Message);
}
