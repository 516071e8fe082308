#pragma once
// The job record: one row of the job table (convertgrid) per output file to make, the chosen device
// profile applied to one selected source. A job starts as a copy of its source record, so the
// source's columns not listed here keep their meaning; the driver writes the job's times and status
// into it as it runs.
#include <string>

#include "app/om_sourcerow.h"

// The columns of a job record.
namespace JobRecord {
enum Column : int {
    JobId = 0,          // "%5.5d"
    Encoder = 1,        // "mencoder", "wmencoder", "ffmpeg"
    OptionTemplate = 2, // filled template (+ " -mc 0" for ".mkv" sources)
    OutputExt = 3,
    JobOptions = 4,     // per-job options
    VideoCodec = 5,     // copied; a job with this empty is passed over
    SourceArg = 6,      // tool input argument
    OutputFolder = 7,   // with a trailing "/"
    OutputName = 8,     // output base name, made unique by the driver
    DeviceName = 9,
    SizeText = 10,      // output picture size "W x H" (driver)
    OutputFile = 11,    // base name + "." + extension
    StartTime = 12,
    StatusText = 13,
    EndTime = 14,       // "part k of n" while converting, then the end time
    LengthSeconds = 15,
    ScreenSize = 16,
    GroupKey = 21,      // the source location
    FrameWidth = 27,
    FrameHeight = 28,
    ProfileOption1 = 32,
    ProfileOption2 = 33,
    FrameRate = 36,     // this job's output frame rate ("" when the template sets its own)
    PictureTurn = 37,   // copied
    UnevenRate = 38,    // copied
    CropLeft = 42,
    CropRight = 43,
    CropTop = 44,
    CropBottom = 45,
    CropFilter = 46,
    CroppedWidth = 47,
    CroppedHeight = 48,
    DisplayWidth = 53,
    DisplayHeight = 54,
    SourceRow = 58,
    ClipOptions = 67,
    FfmpegCrop = 68,
    Aspect = 69,
    FieldCoded = 76,    // copied
};
}

// The stored column count of the job table.
constexpr int JobTableColumns = 69;

class TJobRow : public TTableRow {
public:
    TJobRow(TskSkinStringGrid& Grid, int Row) : TTableRow(Grid, Row) {}
    // A row of a table the caller only reads.
    static const TJobRow Of(const TskSkinStringGrid& Grid, int Row) { return TJobRow(ReadOnly(Grid), Row); }

    // Every field of the source record, then those the job keeps under names of its own: the frame
    // size, the aspect (also as the size text until the driver writes the output's), the tool
    // argument and the rounded length.
    void StartFrom(const TSourceRow& Source);

    // --- what is made ---
    // A row without its id ends the jobs.
    bool HasJobId() const;
    // The id is the row's own number.
    void SetJobId();
    // The source row the job was made from; -1 when it names none.
    int SourceRow() const { return Int(JobRecord::SourceRow, -1); }
    void SetSourceRow(int Value) { SetInt(JobRecord::SourceRow, Value); }
    std::string Encoder() const { return Text(JobRecord::Encoder); }
    void SetEncoder(const std::string& Value) { SetText(JobRecord::Encoder, Value); }
    std::string OptionTemplate() const { return Text(JobRecord::OptionTemplate); }
    void SetOptionTemplate(const std::string& Value) { SetText(JobRecord::OptionTemplate, Value); }
    std::string JobOptions() const { return Text(JobRecord::JobOptions); }
    void SetJobOptions(const std::string& Value) { SetText(JobRecord::JobOptions, Value); }
    std::string ProfileOption1() const { return Text(JobRecord::ProfileOption1); }
    void SetProfileOption1(const std::string& Value) { SetText(JobRecord::ProfileOption1, Value); }
    std::string ProfileOption2() const { return Text(JobRecord::ProfileOption2); }
    void SetProfileOption2(const std::string& Value) { SetText(JobRecord::ProfileOption2, Value); }
    void SetDeviceName(const std::string& Value) { SetText(JobRecord::DeviceName, Value); }
    // The device's screen, "480x320".
    std::string ScreenSize() const { return Text(JobRecord::ScreenSize); }
    void SetScreenSize(const std::string& Value) { SetText(JobRecord::ScreenSize, Value); }
    // The output rate as the encoder is told it; "" when the template sets its own.
    std::string FrameRate() const { return Text(JobRecord::FrameRate); }
    void SetFrameRate(const std::string& Value) { SetText(JobRecord::FrameRate, Value); }
    std::string OutputFolder() const { return Text(JobRecord::OutputFolder); }
    void SetOutputFolder(const std::string& Value) { SetText(JobRecord::OutputFolder, Value); }
    std::string OutputName() const { return Text(JobRecord::OutputName); }
    void SetOutputName(const std::string& Value) { SetText(JobRecord::OutputName, Value); }
    std::string OutputExt() const { return Text(JobRecord::OutputExt); }
    void SetOutputExt(const std::string& Value) { SetText(JobRecord::OutputExt, Value); }
    std::string OutputFile() const { return Text(JobRecord::OutputFile); }
    void SetOutputFile(const std::string& Value) { SetText(JobRecord::OutputFile, Value); }
    // The output picture size "w x h".
    void SetSizeText(const std::string& Value) { SetText(JobRecord::SizeText, Value); }

    // --- what the source is, as copied ---
    std::string SourceArg() const { return Text(JobRecord::SourceArg); }
    // The source's location: the file, or the disc's folder.
    std::string GroupKey() const { return Text(JobRecord::GroupKey); }
    std::string VideoCodec() const { return Text(JobRecord::VideoCodec); }
    int LengthSeconds() const { return Int(JobRecord::LengthSeconds); }
    int FrameWidth() const { return Int(JobRecord::FrameWidth); }
    int FrameHeight() const { return Int(JobRecord::FrameHeight); }
    int DisplayWidth() const { return Int(JobRecord::DisplayWidth); }
    int DisplayHeight() const { return Int(JobRecord::DisplayHeight); }
    std::string Aspect() const { return Text(JobRecord::Aspect); }
    int PictureTurn() const { return Int(JobRecord::PictureTurn); }
    double UnevenRate() const { return Number(JobRecord::UnevenRate); }
    bool FieldCoded() const { return Flag(JobRecord::FieldCoded); }

    // --- the crop ---
    TMargins Crop() const;
    void SetCrop(const TMargins& Margins);
    // The encoders' crop options: mencoder's filter, the script's clip option and ffmpeg's options.
    std::string CropFilter() const { return Text(JobRecord::CropFilter); }
    void SetCropFilter(const std::string& Value) { SetText(JobRecord::CropFilter, Value); }
    std::string ClipOptions() const { return Text(JobRecord::ClipOptions); }
    void SetClipOptions(const std::string& Value) { SetText(JobRecord::ClipOptions, Value); }
    std::string FfmpegCrop() const { return Text(JobRecord::FfmpegCrop); }
    void SetFfmpegCrop(const std::string& Value) { SetText(JobRecord::FfmpegCrop, Value); }
    // The cropped picture; 0 x 0 when there is no crop.
    int CroppedWidth() const { return Int(JobRecord::CroppedWidth); }
    int CroppedHeight() const { return Int(JobRecord::CroppedHeight); }
    void SetCroppedSize(int Width, int Height);

    // --- how the run went ---
    // The output size, the times and the status of an earlier run, emptied for the run to come.
    void ClearRunFields();
    void SetStartTime(const std::string& Value) { SetText(JobRecord::StartTime, Value); }
    // What became of the job ("Stopped Conversion", "Skipped Conversion", ...).
    std::string StatusText() const { return Text(JobRecord::StatusText); }
    void SetStatusText(const std::string& Value) { SetText(JobRecord::StatusText, Value); }
    void SetEndTime(const std::string& Value) { SetText(JobRecord::EndTime, Value); }
};
