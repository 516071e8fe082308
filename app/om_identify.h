#pragma once
// Identification of a source by the player's "-identify" report: the command lines and time bounds of
// its runs, the readers of single report lines (a playback status line, a key line, the file's own
// text, an audio stream line), and what a video file's name and bytes tell (its title, its side
// subtitle files, whether it is a transport stream). The scan's handling of one output line and the
// completion of a video file's record (TSourceScan::ParseScanLine, IdentifyVideoFile, CompleteRecord
// in app/om_scan.h) are in app/om_identify.cpp.
#include <cstdint>
#include <string>

class TStrings;

// --- identification ---
// A playback status line ("A:  12.3 V:  12.3 A-V: ..." or "V:   0.0   1/  1 ..."): the only line that
// ends an identification. Echoed names and clip data that merely contain "A:" do not.
bool IsPlaybackStatusLine(const std::string& Line);
// The size "W x H" of a video-output line (the text after ">", up to the first blank). False, and
// nothing set, when it is missing or not two positive numbers.
bool ParseVideoOutputSize(const std::string& Line, int& Width, int& Height);
// The title of a video file: its name without its own extension; ".dvr-ms", ".tivo", ".ts" and ".tp"
// files get the name lower-cased.
std::string VideoFileTitle(const std::string& Path);
// The path without the extension of its file name (a folder's dots are never touched).
std::string PathWithoutExtension(const std::string& Path);
// Appends the side subtitle files of a video file ("SRT File:" / "SUB File:" + path) to Lines.
void AddSideSubtitleFiles(const std::string& Path, TStrings& Lines);
// Where the player's report stands. A file's own text (its clip info, a chapter's name) is printed
// raw: a value holding a line break runs over several lines, and none of them is the player's.
enum class TReportSection { Keys, ClipInfo, ChapterName };
// True when Line (as the player wrote it) is the file's own text; Section follows the report from one
// line to the next and starts at Keys for every run.
bool IsMetadataLine(TReportSection& Section, const std::string& Line);
// True when Line is a key line the player writes ("ID_...=" from its first character on).
bool IsKeyLine(const std::string& Line);
// The value of the last log line holding Key ("" when none does).
std::string LastValue(const TStrings& Log, const std::string& Key);
// A transport stream by what the file holds (packets of 188 bytes, or 192 with a time code ahead of
// each, every one starting with the sync byte), whatever it is named: the tools' own reader takes it
// for twice its picture rate and gives no length (it counts fields), so the player and the encoder
// read it with the general reader, and the stream ids they use are that reader's.
bool IsTransportStream(const std::string& Path);
// The player's command line for identifying a file, and a DVD location. With a WorkFolder, a file
// whose name the player would print as more than one line is handed over under a plain name there.
std::string IdentifyFileCommand(const std::string& Path, const std::string& WorkFolder = std::string());
// The player's second look at a file its own reader could only estimate: the general reader, which
// takes the length from the times in the file, and no picture decoded.
std::string RefineFileCommand(const std::string& Path, const std::string& WorkFolder = std::string());
// True when the reader the player chose (its "ID_DEMUXER" value) estimates what the general reader
// reads: an MPEG program stream's length from its bitrate, an ASF's picture rate from its clock.
// A transport stream's own reader gives a length of 0 and the field rate; a length of 0 from any
// reader is a guess too.
bool NeedsSecondLook(const std::string& Demuxer, const std::string& Length = "1");
std::string IdentifyDvdCommand(const std::string& Location, const std::string& WorkFolder = std::string());
// How long one identifying run may take, in proportion to what it may read (Bytes): a quarter of a
// minute, and a second more for every 25 MB. A run still going then is stuck (a pipe, a hung drive).
int IdentifyLimitMs(std::uintmax_t Bytes);
// The bound of every run made for the file at Path (its looks, its record, its picture): by its size.
int FileRunLimitMs(const std::string& Path);
// The same for a disc's runs: a drive spins up and seeks, so they get four times the least bound.
int DiscLimitMs();
// A file name as a tool argument: one that starts with "-" is made "./-..." so it can never be read
// as an option.
std::string SafePathArg(const std::string& Path);
// Appends an audio stream line of the identify report to Lines, one line per stream id: a line that
// tells more of a stream already listed takes its place, one that tells less is dropped.
void AddAudioStreamLine(TStrings& Lines, const std::string& Line);

