/*
 * Fills and reads a job record: StartFrom copies a source record and then writes the job's own
 * columns over that copy, while the setters store the crop, the id and what a run writes.
 */
#include "app/om_jobrow.h"

#include "platform/rtl/Strings.h"

void TJobRow::StartFrom(const TSourceRow& Source)
{
    // The copy comes first, so the lines after it replace whatever it put in the job's own
    // columns.
    CopyFields(Source);
    CopyText(JobRecord::FrameWidth, Source, SourceRecord::VideoWidth);
    CopyText(JobRecord::FrameHeight, Source, SourceRecord::VideoHeight);
    CopyText(JobRecord::SizeText, Source, SourceRecord::VideoAspect);
    CopyText(JobRecord::Aspect, Source, SourceRecord::VideoAspect);
    CopyText(JobRecord::SourceArg, Source, SourceRecord::SourceArg);
    CopyText(JobRecord::LengthSeconds, Source, SourceRecord::RoundedLength);
}

bool TJobRow::HasJobId() const
{
    return !Text(JobRecord::JobId).empty();
}

void TJobRow::SetJobId()
{
    // Zero-padded to five digits: row 7 gives "00007".
    SetText(JobRecord::JobId, Format("%5.5d", {Index()}));
}

TMargins TJobRow::Crop() const
{
    return {Int(JobRecord::CropLeft), Int(JobRecord::CropRight), Int(JobRecord::CropTop), Int(JobRecord::CropBottom)};
}

void TJobRow::SetCrop(const TMargins& Margins)
{
    SetInt(JobRecord::CropLeft, Margins.Left);
    SetInt(JobRecord::CropRight, Margins.Right);
    SetInt(JobRecord::CropTop, Margins.Top);
    SetInt(JobRecord::CropBottom, Margins.Bottom);
}

void TJobRow::SetCroppedSize(int Width, int Height)
{
    // A crop always leaves a picture; no crop leaves the fields empty.
    SetText(JobRecord::CroppedWidth, Width > 0 ? IntToStr(Width) : "");
    SetText(JobRecord::CroppedHeight, Height > 0 ? IntToStr(Height) : "");
}

void TJobRow::ClearRunFields()
{
    // Only what a run writes is emptied; the planned columns stay as they were.
    SetSizeText("");
    SetStartTime("");
    SetStatusText("");
    SetEndTime("");
}
