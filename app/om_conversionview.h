#pragma once
// What the conversion driver shows while the queue runs: the status line, the progress of the job
// and of the whole queue, and what became of each source's row. The driver reads and writes the
// session and tells the view; the main window is the view the program runs with.
#include <string>

// What became of a source's row, as its queue row shows it.
enum class TRowOutcome {
    Started,       // its job starts: the row's gauge shows its percentage again
    PartConverted, // a part was converted and judged whole: its convert box is cleared
    Done,          // every part converted (the driver has marked the record done)
    NameShortened, // done, under a name cut to fit a file name
    Skipped,       // the part that ran was skipped; the row keeps its mark
    Failed,        // nothing usable came of it (the driver has given the record up)
};

class TConversionView {
public:
    virtual ~TConversionView() = default;

    // Whether the source's row shows: a source is converted only then, so that its outcome has a
    // place. A view that shows no rows holds none back.
    virtual bool ShowsSource(int SourceRow) const = 0;
    virtual void ShowStatus(const std::string& Text) = 0;
    // The running job stands at Seconds of its length (its source's row shows it).
    virtual void ShowJobPosition(int SourceRow, int Seconds) = 0;
    // A tool step runs (true) or has ended: while it runs, the view shows how far the job and the
    // queue are from the run state's latest progress line.
    virtual void ShowStepRunning(bool Running) = 0;
    // The queue's progress gauge back at its start (before a queue, and after one that ran through).
    virtual void ClearQueueProgress() = 0;
    // The queue has returned, however it ended: nothing shows a run's progress any more.
    virtual void ShowQueueEnded() = 0;
    virtual void ShowRowOutcome(int SourceRow, TRowOutcome Outcome) = 0;
};
