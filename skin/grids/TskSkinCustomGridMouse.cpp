/*
 * Handles the grid's mouse input. A left press starts one of three drags and records it in
 * FGridState: sizing a line (found by CalcSizingState), selecting cells, or moving a fixed line.
 * MouseMove updates the anchor, the move target or the sizing line for that state, and MouseUp
 * finishes the drag and returns the state to gsNormal. Sizing lines and move markers are drawn by
 * inverting pixels, so each one is erased by drawing it again before every change. While selecting
 * or moving, a 60 ms window timer drives TimerTick, which scrolls the view while the pointer stays
 * beyond the cells.
 */
#include "skin/grids/TskSkinCustomGrid.h"

#include "platform/rtl/ScopeGuards.h"

// The grid and the mouse: selecting, sizing and moving lines, and the timer that scrolls while the
// pointer is held beyond the cells.
#include <algorithm>

#include "platform/gfx/Drawing.h"
#include "platform/vcl/ScrollInfo.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"
#include "skin/grids/TskSkinInplaceEdit.h"

void TskSkinCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The editor's focus is the grid's own.
    auto hasFocus = [this] { return Focused() || (FInplaceEdit != nullptr && FInplaceEdit->Focused()); };
    // A press on an unfocused grid first takes the focus; if the focus still does not arrive, the
    // mouse capture is released and the press is dropped.
    if (!Designing() && CanFocus() && FHandle != 0 && !hasFocus()) {
        SetFocus();
        if (!hasFocus()) {
            SetCaptureControl(nullptr);
            return;
        }
    }
    // Double clicks and other buttons go straight to the base handler.
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        // A press near a line boundary in the fixed area starts sizing; the sizing line is shown
        // at once and the press goes no further.
        CalcSizingState(X, Y);
        if (FGridState != gsNormal) {
            DrawSizingLine();
            TskSkinControl::MouseDown(Button, Shift, X, Y);
            return;
        }
        const TGridCoord hit = MouseCoord(X, Y);
        // The cell's handlers (selecting, scrolling, the click) may free the grid.
        const auto alive = FAlive.Watch();
        if (hit.X >= FFixedCols && hit.Y >= FFixedRows) {
            if (FOptions.Contains(goEditing)) {
                // With editing on, a second click on the current cell opens the editor; a click on
                // another cell makes that cell current first and then lets the editor follow it.
                if (hit == FCurrent)
                    SetEditorMode(true);
                else {
                    MoveColRow(hit.X, hit.Y, true, true);
                    if (*alive)
                        UpdateEdit();
                }
                if (!*alive)
                    return;
                Click();
                if (!*alive)
                    return;
            } else {
                // Without editing, the press starts a selection drag; with Shift only the anchor
                // moves, so the selection grows from the current cell.
                FGridState = gsSelecting;
                StartTimer();
                if (Shift.Contains(ssShift)) {
                    MoveAnchor(hit);
                    if (!*alive)
                        return;
                } else {
                    MoveColRow(hit.X, hit.Y, true, true);
                    if (!*alive)
                        return;
                    // A cell that SelectCell refused starts no selection either: dragging on would
                    // select the refused cell after all.
                    if (FCurrent.Y != hit.Y || (!FOptions.Contains(goRowSelect) && FCurrent.X != hit.X)) {
                        FGridState = gsNormal;
                        StopTimer();
                    }
                }
            }
        } else {
            // Rows are moved from the fixed columns and columns from the fixed rows; a corner cell
            // or a point outside the cells (-1) starts neither, and no Begin handler is asked.
            const bool rows = FOptions.Contains(goRowMoving) && hit.X >= 0 && hit.X < FFixedCols && hit.Y >= FFixedRows;
            const bool cols =
                !rows && FOptions.Contains(goColMoving) && hit.Y >= 0 && hit.Y < FFixedRows && hit.X >= FFixedCols;
            int origin = rows ? hit.Y : hit.X;
            int destination = origin;
            const TPoint pt{X, Y};
            if ((rows && BeginRowDrag(origin, destination, pt)) || (cols && BeginColumnDrag(origin, destination, pt))) {
                FGridState = rows ? gsRowMoving : gsColMoving;
                FMoveIndex = origin;
                FMovePos = destination;
                // Pending painting is finished first, so the inverted marker lies over final
                // pixels and is erased exactly when it is drawn again.
                Update();
                DrawMoveMarker();
                StartTimer();
            }
        }
    }
    TskSkinControl::MouseDown(Button, Shift, X, Y);
}

void TskSkinCustomGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    const auto alive = FAlive.Watch();
    switch (FGridState) {
    // Only a new cell in the scrollable area moves the anchor; the current cell stays where the
    // press put it.
    case gsSelecting: {
        const TGridCoord hit = MouseCoord(X, Y);
        if (hit.X >= FFixedCols && hit.Y >= FFixedRows && hit != FAnchor)
            MoveAnchor(hit);
        if (!*alive)
            return;
        break;
    }
    case gsColMoving:
    case gsRowMoving: {
        const TGridCoord hit = MouseCoord(X, Y);
        const bool cols = FGridState == gsColMoving;
        const int fixed = cols ? FFixedCols : FFixedRows;
        int target = cols ? hit.X : hit.Y;
        // A new target beyond the fixed lines erases the marker and asks the drag handler, which
        // may change the target; on refusal FMovePos keeps its old value, and the marker is
        // redrawn there.
        if (target >= 0 && target >= fixed && target != FMovePos) {
            DrawMoveMarker();
            const TPoint pt{X, Y};
            if (cols ? CheckColumnDrag(FMoveIndex, target, pt) : CheckRowDrag(FMoveIndex, target, pt))
                FMovePos = target;
            DrawMoveMarker();
        }
        break;
    }
    case gsColSizing:
    case gsRowSizing:
        DrawSizingLine();
        // The line follows the pointer plus the offset taken at the press, so it keeps its
        // distance from the pointer; X is mirrored into the left-to-right layout the geometry
        // uses.
        FSizingPos = (FGridState == gsRowSizing ? Y : FlipX(X)) + FSizingOfs;
        DrawSizingLine();
        break;
    default: break;
    }
    TskSkinControl::MouseMove(Shift, X, Y);
}

void TskSkinCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The state is read and cleared at once; each case restores it only for the calls that depend
    // on it (MouseMove and the inverted drawing) and then clears it again.
    const TGridState state = FGridState;
    FGridState = gsNormal;
    // The selecting handlers and the click may free the grid.
    const auto alive = FAlive.Watch();
    {
        // A handler that raises leaves the grid in no drag of any kind.
        const TScopeExit normal([this, &alive] {
            if (*alive)
                FGridState = gsNormal;
        });
        switch (state) {
        case gsSelecting:
            // A last MouseMove adds the release point to the selection.
            FGridState = gsSelecting;
            MouseMove(Shift, X, Y);
            if (!*alive)
                return;
            FGridState = gsNormal;
            StopTimer();
            UpdateEdit();
            if (!*alive)
                return;
            Click();
            if (!*alive)
                return;
            break;
        case gsColSizing:
        case gsRowSizing: {
            FGridState = state;
            // Drawing again in the sizing state erases the line that is still shown.
            DrawSizingLine();
            FGridState = gsNormal;
            const bool cols = state == gsColSizing;
            // The new size is the released line's position minus the start of the sized cell; for
            // example, a column starting at 100 that is released at 160 gets a width of 60.
            const int start = AxisLineStart(cols ? HorzAxis() : VertAxis(), FSizingIndex);
            const int size = FSizingPos - start;
            // A line dragged onto or before the start of its cell leaves the size alone.
            if (start >= 0 && size > 1) {
                if (cols)
                    SetColWidths(FSizingIndex, size);
                else
                    SetRowHeights(FSizingIndex, size);
            }
            UpdateEdit();
            break;
        }
        case gsColMoving:
        case gsRowMoving:
            FGridState = state;
            DrawMoveMarker();
            FGridState = gsNormal;
            StopTimer();
            {
                const TPoint pt{X, Y};
                const bool agreed = state == gsColMoving ? EndColumnDrag(FMoveIndex, FMovePos, pt)
                                                         : EndRowDrag(FMoveIndex, FMovePos, pt);
                // The line moves only when the end handler agrees and the target differs from the
                // origin.
                if (agreed && FMoveIndex != FMovePos) {
                    if (state == gsColMoving)
                        MoveColumn(FMoveIndex, FMovePos);
                    else
                        MoveRow(FMoveIndex, FMovePos);
                }
            }
            UpdateEdit();
            break;
        default:
            UpdateEdit();
            break;
        }
    }
    if (*alive)
        TskSkinControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinCustomGrid::CalcSizingState(int X, int Y)
{
    // The geometry works left to right, so the point is mirrored first in right-to-left layout.
    X = FlipX(X);
    FGridState = gsNormal;
    FSizingIndex = -1;
    const bool colSizing = FOptions.Contains(goColSizing);
    const bool rowSizing = FOptions.Contains(goRowSizing);
    if (!colSizing && !rowSizing)
        return;
    const TGridAxisInfo h = HorzAxis();
    const TGridAxisInfo v = VertAxis();
    // Columns are sized in the fixed rows, rows in the fixed columns.
    const auto axisState = [&](const TGridAxisInfo& a, int pos, TGridState state) {
        int line = 0;
        // A negative index means no sizable line is near pos; FSizingOfs keeps the pointer's
        // distance from the line that was found.
        const int index = AxisSizingCell(a, pos, line);
        if (index < 0)
            return;
        FGridState = state;
        FSizingPos = line;
        FSizingOfs = line - pos;
        FSizingIndex = index;
    };
    // Because of the else-if, a point right of the fixed columns never reaches the row-sizing test
    // while column sizing is on, even below the fixed rows.
    if (X > h.FixedBoundary && colSizing) {
        if (Y < v.FixedBoundary)
            axisState(h, X, gsColSizing);
    } else if (Y > v.FixedBoundary && rowSizing) {
        if (X < h.FixedBoundary)
            axisState(v, Y, gsRowSizing);
    }
}

void TskSkinCustomGrid::DrawSizingLine()
{
    if (FHandle == 0)
        return;
    // An inverted line: drawn a second time at the same place it is gone again.
    const HDC dc = Canvas()->Handle();
    // Column lines are mirrored into client coordinates; row lines need no mirroring.
    if (FGridState == gsColSizing)
        InvertRect(dc, FlipRect(Rect(FSizingPos, 0, FSizingPos + 1, ClientH())));
    else if (FGridState == gsRowSizing)
        InvertRect(dc, Rect(0, FSizingPos, ClientW(), FSizingPos + 1));
}

void TskSkinCustomGrid::DrawMoveMarker()
{
    if (FHandle == 0 || FMovePos < 0)
        return;
    const HDC dc = Canvas()->Handle();
    // A band 5 pixels wide at the edge where the moved line will land.
    if (FGridState == gsColMoving) {
        const TRect r = LtrBoxRect({FMovePos, 0, FMovePos, 0});
        if (r.IsEmpty())
            return;
        // The marker sits at the target's right edge when the line moves rightwards and at its
        // left edge otherwise; for example, moving column 2 to 5 marks the right edge of column 5.
        const int x = FMovePos > FMoveIndex ? r.Right : r.Left;
        InvertRect(dc, FlipRect(Rect(x - 2, 0, x + 3, ClientH())));
    } else if (FGridState == gsRowMoving) {
        // Column 0's rectangle supplies the target row's top and bottom.
        const TRect r = CellRect(0, FMovePos);
        if (r.IsEmpty())
            return;
        const int y = FMovePos > FMoveIndex ? r.Bottom : r.Top;
        InvertRect(dc, Rect(0, y - 2, ClientW(), y + 3));
    }
}

void TskSkinCustomGrid::StartTimer()
{
    if (FHandle == 0)
        return;
    SetTimer(FHandle, GridTimerId, 60);
    FTimerSet = true;
}

void TskSkinCustomGrid::StopTimer()
{
    if (FTimerSet && FHandle != 0)
        KillTimer(FHandle, GridTimerId);
    FTimerSet = false;
}

void TskSkinCustomGrid::TimerTick()
{
    // Only selecting and moving drags scroll.
    if (FGridState != gsSelecting && FGridState != gsColMoving && FGridState != gsRowMoving)
        return;
    // The cursor is read directly because a pointer held still sends no mouse moves.
    TPoint p = ScreenToClient(GetCursorPos());
    p.X = FlipX(p.X);
    const TGridAxisInfo h = HorzAxis();
    const TGridAxisInfo v = VertAxis();
    if (FGridState == gsSelecting) {
        // A selection scrolls one line in each direction where the pointer is before the fixed
        // boundary or past the last fully visible line.
        TimedScroll(p.X < h.FixedBoundary, p.X > h.FullVisBoundary, p.Y < v.FixedBoundary, p.Y > v.FullVisBoundary);
        return;
    }
    // Moving a line: the view follows the pointer past its edges and the marker with it.
    const bool cols = FGridState == gsColMoving;
    const TGridAxisInfo& a = cols ? h : v;
    const int pos = cols ? p.X : p.Y;
    int target = FMovePos;
    if (pos < a.FixedBoundary) {
        // The marker is erased before scrolling; otherwise the scroll would carry the inverted
        // band along with the picture.
        DrawMoveMarker();
        ScrollMessage(cols, SB_LINEUP, 0);
        Update();
        target = cols ? FTopLeft.X : FTopLeft.Y;
    } else if (pos >= a.FullVisBoundary) {
        DrawMoveMarker();
        ScrollMessage(cols, SB_LINEDOWN, 0);
        Update();
        // The axis is read again after the scroll, so the target is the newly revealed last fully
        // visible line.
        target = (cols ? HorzAxis() : VertAxis()).LastFullVisibleCell;
    } else {
        return;
    }
    // The target is kept among the movable lines; for example, with 1 fixed line and 10 lines in
    // all, a target of 0 becomes 1.
    target = std::clamp(target, a.FixedCellCount, a.GridCellCount - 1);
    // Drag handlers get client coordinates, so X is mirrored back.
    const TPoint pt{FlipX(p.X), p.Y};
    if (cols ? CheckColumnDrag(FMoveIndex, target, pt) : CheckRowDrag(FMoveIndex, target, pt))
        FMovePos = target;
    DrawMoveMarker();
}

void TskSkinCustomGrid::TimedScroll(bool Left, bool Right, bool Up, bool Down)
{
    const TGridCoord maxTopLeft = CalcMaxTopLeft();
    TGridCoord topLeft = FTopLeft;
    TGridCoord anchor = FAnchor;
    // Each allowed direction moves the first visible line and the anchor together by one, so the
    // selection grows with the scroll; the limits are the first scrollable line and
    // CalcMaxTopLeft.
    if (Left && FTopLeft.X > FFixedCols) {
        --topLeft.X;
        --anchor.X;
    }
    if (Right && FTopLeft.X < maxTopLeft.X) {
        ++topLeft.X;
        ++anchor.X;
    }
    if (Up && FTopLeft.Y > FFixedRows) {
        --topLeft.Y;
        --anchor.Y;
    }
    if (Down && FTopLeft.Y < maxTopLeft.Y) {
        ++topLeft.Y;
        ++anchor.Y;
    }
    if (topLeft == FTopLeft)
        return;
    MoveTopLeft(topLeft.X, topLeft.Y);
    // The anchor is kept inside the scrollable cells; for example, with 10 columns an anchor that
    // would reach 10 stays at 9.
    MoveAnchor({std::clamp(anchor.X, FFixedCols, FColCount - 1), std::clamp(anchor.Y, FFixedRows, FRowCount - 1)});
}

