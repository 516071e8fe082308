#pragma once
// What the converter works on apart from its window: the tables, the run state, the one console-tool
// runner with its run control, the work folder, the status line and the records' selection (told to
// whoever shows it). The main window owns one and hands it out as TForm1::Session(). The units that
// grab pictures, play a preview or detect a crop, the scan chain and the scan-ahead take only the
// session (the scan chain the system's services too); the queue rows and the preview window take the
// main window and work on its session. The queue driver takes the session and a view of what it
// shows (app/om_conversionview.h), which the window is.
#include <functional>
#include <memory>
#include <string>

#include "app/om_runstate.h"
#include "app/om_tables.h"

class TComponent;
class TOxCreateProcess;
class TRunControl;

class TOmSession {
public:
    // The tables' grids and the runner are components of Owner, and go with it.
    explicit TOmSession(TComponent* Owner);
    ~TOmSession();
    TOmSession(const TOmSession&) = delete;
    TOmSession& operator=(const TOmSession&) = delete;

    TOmTables Tables;
    // The flags and counters of the tool runs and of the conversion.
    TRunState RunState;
    // The work folder (with a trailing "/"); tools run there when it exists.
    std::string WorkFolder;

    // The one console-tool runner, and the control every run of it goes through.
    TOxCreateProcess& Runner() { return *FRunner; }
    TRunControl& RunControl() { return *FRunControl; }

    // The status line; says nothing until the window sets it. A text that stands for more than the
    // line can show comes with its detail (OnStatusDetail), which a new text clears.
    std::function<void(const std::string& Text)> OnStatus;
    std::function<void(const std::string& Detail)> OnStatusDetail;
    void SetStatusText(const std::string& Text) const;
    void SetStatusText(const std::string& Text, const std::string& Detail) const;

    // A record's selection changed (by the intake, the user or the driver); the queue rows take it.
    std::function<void(int Row, TSelection Value)> OnSelectionChanged;
    // Marks the record of Row and tells OnSelectionChanged.
    void SetSourceSelected(int Row, TSelection Value);

private:
    TOxCreateProcess* FRunner = nullptr;
    std::unique_ptr<TRunControl> FRunControl;
};
