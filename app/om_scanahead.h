#pragma once
// The video files of a scan round, identified with every processor. The chain still identifies the
// files one after another, so the records, the rows and the messages come in the order of the names;
// but every tool run of the files still to come (the player's looks and the probing tool's record) is
// made beforehand, side by side (TToolPool), and each row's picture is made beside the
// identifications that follow it, ahead of the later files' runs. A tool wait of the chain takes the
// report the pool kept for the same command line, handed to the scan line by line as the session's
// runner hands it. A row is built once its picture is there and every row before it is built.
// Stop (the abort flag) or the end of the program ends every tool of the pool at once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/om_runcontrol.h"
#include "app/om_sourcefacts.h"
#include "app/om_toolpool.h"

class TOmSession;

class TScanAhead {
public:
    // A complete line of a tool's report, handed to the scan.
    using TReadLine = std::function<void(const std::string& Line)>;
    // Builds the queue row of a record.
    using TAddRow = std::function<void(int Row)>;

    // Starts the identification runs of those of Files the chain will identify, in their order.
    // Files open for writing as the round begins get no run: they are likely still being written.
    // That is only a guess of what to run ahead; the chain asks again at each file's turn, and runs
    // the tools itself for a file that is closed by then. Without AddRow (no queue to show pictures
    // in) rows are never held.
    TScanAhead(TOmSession& Session, const std::vector<std::string>& Files, TReadLine ReadLine, TAddRow AddRow);

    // A tool wait of the chain. True when the pool has the run of CommandLine: waits for its end
    // serving messages and hands its lines to the scan. A run still going LimitMs after its start is
    // ended and nothing of it handed (End says GaveUp). Also true, with nothing handed, once Stop
    // has come: no tool starts after it. False when the pool has no such run, or could not start it:
    // the chain runs the tool itself.
    bool Replay(const std::string& CommandLine, int LimitMs, TToolEnd& End);
    // The chain's wait for the probing tool's record of File. True when the pool makes it: waits,
    // serving messages, until it is done and gives it in Facts. Each of its runs still going LimitMs
    // after its start is ended, as is every run once Stop has come; the record then is what a
    // given-up probe gives. False when the pool has no such record: the chain probes the file itself.
    bool Facts(const std::string& File, int LimitMs, TSourceFacts& Facts);
    // Record Row is complete: its picture is started and the row held until the picture is there.
    // False when there is no queue to show it (no AddRow).
    bool HoldRow(int Row);
    // Builds the held rows whose pictures are done, in order, up to the first one still waiting.
    void BuildReadyRows();
    // Waits, serving messages, until every held row is built; after Stop the rest are built at once.
    void Finish();
    // True once Stop was asked for or the program is ending; the pool's tools are ended then.
    bool Stopped();

private:
    // A probe of the pool: its runs are made one after another, each as the one before has ended.
    struct TFactsLook {
        explicit TFactsLook(const std::string& File) : Probe(File) {}
        TFactsProbe Probe;
        const TPoolRun* Run = nullptr; // the run under way or queued
        int LimitMs = 0;               // the bound of each of its runs
    };
    void AddIdentify(const std::string& File, int Rank);
    void AddFactsRun(TFactsLook& Look, int Rank);
    // Waits, serving messages, until Run has ended or Stop has come. A run still going LimitMs after
    // its start is ended and waited for: true then.
    bool WaitForRun(const TPoolRun& Run, int LimitMs);
    void PictureDone(int Row, const std::string& Scratch);

    // The tables, the run state and the work folder the round reads and writes.
    TOmSession& FSession;
    TReadLine FReadLine;
    TAddRow FAddRow;
    // The probes, before the pool: the pool's runs call back into them until it is gone.
    std::map<std::string, std::unique_ptr<TFactsLook>> FFacts; // by file
    TToolPool FPool;
    std::map<int, bool> FHeld; // held rows, and whether their picture is done
    int FRank = 0;             // the rank of the file being identified, for its picture's runs
    bool FStopped = false;
};
