#include "app/om_crop.h"

#include <algorithm>

#include "app/om_functions.h"
#include "app/om_jobplan.h"
#include "app/om_shape.h"
#include "app/om_tables.h"
#include "platform/gfx/TSurface.h"
#include "platform/rtl/Strings.h"

namespace {

// A line of Count pixels is a bar when nearly all of them have the colour of its pixel 1.
template <class PixelAt>
bool IsBar(int Count, PixelAt At)
{
    const TPixel reference = At(1) & 0x00FFFFFF;
    int same = 0;
    for (int i = 0; i < Count; ++i)
        same += (At(i) & 0x00FFFFFF) == reference ? 1 : 0;
    return same > Round(Count / 100.0 * 97);
}

int Quantise(int Margin)
{
    return static_cast<int>(Round(std::max(Margin, 4) / 4.0) * 4);
}

} // namespace

bool ScanFrameMargins(const TSurface& Frame, TMargins& Margins)
{
    const int W = Frame.Width(), H = Frame.Height();
    if (W < 2 || H < 2)
        return false;
    const auto column = [&Frame, H](int x) { return IsBar(H, [&Frame, x](int y) { return Frame.Pixel(x, y); }); };
    const auto row = [&Frame, W](int y) { return IsBar(W, [&Frame, y](int x) { return Frame.Pixel(x, y); }); };

    // A picture of one shade (a flash, a fade's black, the grey a decoder shows before its first key
    // picture) is bars from edge to edge: it says nothing of where the picture's edges are.
    if (column(W / 2) && row(H / 2))
        return false;
    int left = 0;
    for (int x = 0; x <= W / 3 && column(x); ++x)
        left = x;
    // Index W lies outside the picture and counts as a bar without being read.
    int lastRight = W;
    for (int x = W - 1; x >= (W / 3) * 2 && column(x); --x)
        lastRight = x;
    int top = 0;
    for (int y = 0; y <= H / 3 && row(y); ++y)
        top = y;
    int lastBottom = H;
    for (int y = H - 1; y >= (H / 3) * 2 && row(y); --y)
        lastBottom = y;

    Margins.Left = Quantise(left);
    Margins.Right = Quantise(W - lastRight);
    Margins.Top = Quantise(top);
    Margins.Bottom = Quantise(H - lastBottom);
    return true;
}

int VoteMargin(const std::vector<int>& Samples)
{
    int best = 0, bestCount = 0;
    for (const int v : Samples) {
        const int count = static_cast<int>(std::count(Samples.begin(), Samples.end(), v));
        if (count > bestCount) {
            best = v;
            bestCount = count;
        }
    }
    return best;
}

std::vector<int> CropPositions(const std::string& LengthText, const std::string& SourceArg)
{
    const double length = ParseFloatDot(LengthText);
    int step = static_cast<int>(std::min<std::int64_t>(length > 0 ? Round(length / 8.5) : 0, 300));
    const bool dvrms = Pos("dvr-ms", SourceArg) > 0;
    if (dvrms && step >= 16)
        step = 15;
    std::vector<int> positions;
    for (int n = 1; n <= 5; ++n)
        positions.push_back(dvrms ? std::min(n * step, 200) : n * step);
    return positions;
}

void WidenToFill(int FrameW, int FrameH, int DisplayW, int DisplayH, int BoxW, int BoxH, TMargins& m)
{
    if (FrameW <= 0 || FrameH <= 0 || DisplayW <= 0 || DisplayH <= 0 || BoxW <= 0 || BoxH <= 0)
        return;
    const double ax = static_cast<double>(DisplayW) / FrameW;
    const double ay = static_cast<double>(DisplayH) / FrameH;
    const double cw = static_cast<double>(Round((FrameW - (m.Left + m.Right)) * ax));
    const double ch = static_cast<double>(Round((FrameH - (m.Top + m.Bottom)) * ay));
    if (cw <= 0 || ch <= 0)
        return;
    // The shapes themselves are compared: a fit into the screen rounds its sides up to whole
    // macroblocks, and a picture a twelfth narrower than the screen fitted it as well, was left uncut
    // and came out stretched.
    if (cw * BoxH < ch * BoxW) {
        const int extra = static_cast<int>(Round((ch - Round(Int(cw / BoxW * BoxH))) / (2 * ay)));
        m.Top += extra;
        m.Bottom += extra;
    } else if (cw * BoxH > ch * BoxW) {
        const int extra = static_cast<int>(Round((cw - Round(Int(ch / BoxH * BoxW))) / (2 * ax)));
        m.Left += extra;
        m.Right += extra;
    }
    m.Left = std::max(0, m.Left);
    m.Right = std::max(0, m.Right);
    m.Top = std::max(0, m.Top);
    m.Bottom = std::max(0, m.Bottom);
}

void WidenShownToFill(int FrameW, int FrameH, int DisplayW, int DisplayH, int BoxW, int BoxH, bool OnItsSide,
                      TMargins& m)
{
    if (!OnItsSide) {
        WidenToFill(FrameW, FrameH, DisplayW, DisplayH, BoxW, BoxH, m);
        return;
    }
    // A quarter turn makes the stored left and right the upright top and bottom. Which of the two is
    // which does not matter: both sides of an axis grow alike, and the margins go back the same way.
    TMargins upright{m.Top, m.Bottom, m.Left, m.Right};
    WidenToFill(FrameH, FrameW, DisplayH, DisplayW, BoxW, BoxH, upright);
    m = {upright.Top, upright.Bottom, upright.Left, upright.Right};
}

void BuildCropOptions(TskSkinStringGrid& convertgrid, TskSkinStringGrid& StringGrid1, int j, int FrameWidth,
                      int FrameHeight)
{
    TJobRow job(convertgrid, j);
    // A margin never measured is written as none.
    job.SetCrop(job.Crop());
    const bool given = FrameWidth > 0 && FrameHeight > 0;
    const int FW = given ? FrameWidth : job.FrameWidth();
    const int FH = given ? FrameHeight : job.FrameHeight();
    const TMargins m = job.Crop();
    const int L = m.Left, R = m.Right, T = m.Top, B = m.Bottom;
    int cw = static_cast<int>(Round((FW - (L + R)) / 16.0) * 16);
    int ch = static_cast<int>(Round((FH - (T + B)) / 16.0) * 16);
    const int x = static_cast<int>(Round(L / 8.0) * 8);
    const int y = static_cast<int>(Round(T / 8.0) * 8);
    if (x + cw > FW)
        cw = FW - x;
    if (y + ch > FH)
        ch = FH - y;
    // A crop of nothing (or of no known frame) is no crop.
    const bool crop = FW > 0 && FH > 0 && cw > 0 && ch > 0 && !(cw < 1 && ch < 1 && x < 1 && y < 1);
    job.SetCropFilter(crop ? "crop=" + IntToStr(cw) + ":" + IntToStr(ch) + ":" + IntToStr(x) + ":" + IntToStr(y) : "");
    job.SetClipOptions(crop ? "-v_clip " + IntToStr(L) + " " + IntToStr(T) + " " + IntToStr(R) + " " + IntToStr(B) : "");
    job.SetFfmpegCrop(crop ? "-croptop " + IntToStr(T) + " -cropbottom " + IntToStr(B) + " -cropleft " + IntToStr(L) +
                                 " -cropright " + IntToStr(R)
                           : "");
    if (const int s = job.SourceRow(); s >= 0)
        TSourceRow(StringGrid1, s).SetCrop(TMargins());
    job.SetCroppedSize(crop ? cw : 0, crop ? ch : 0);
}

// --- detection with the tools -------------------------------------------------------------------------

#include <fstream>
#include <iterator>

#include "app/om_runcontrol.h"
#include "app/om_session.h"
#include "app/om_workfiles.h"
#include "platform/gfx/Jpeg.h"
#include "platform/rtl/Files.h"
#include "platform/sys/CommandLine.h"

TSurface GrabCropFrame(TOmSession& Session, int Seconds, int j)
{
    TJobRow job = Session.Tables.Job(j);
    if (Pos("dvr-ms", job.SourceArg()) > 0)
        Seconds = std::min(Seconds, 200);
    job.SetCrop(TMargins());
    TRunControl& run = Session.RunControl();
    if (Session.RunState.ToolRunning)
        run.KillTools();
    run.WaitForTool();

    TSurface frame;
    int W = job.DisplayWidth(), H = job.DisplayHeight();
    if (W <= 0 || H <= 0) {
        W = job.FrameWidth();
        H = job.FrameHeight();
    }
    if (W <= 0 || H <= 0)
        return frame; // a scale to ":" would only make the tool fail
    const std::string scratch = RunScratchFolder(Session.WorkFolder);
    const std::string avi = scratch + "crop.avi";
    const std::string jpg = scratch + "crop.jpg";
    DeleteFile(avi);
    DeleteFile(jpg);
    std::string grab = QuoteArg("mencoder") + " -vf scale=" + IntToStr(W) + ":" + IntToStr(H) + "  -frames 5 -ss " +
                       IntToStr(Seconds) + " -oac mp3lame -ovc lavc -lavcopts vcodec=mpeg4 " + job.SourceArg() +
                       " -o " + QuoteArg(avi);
    const std::string aspect = Trim(job.Aspect());
    if (!aspect.empty() && aspect[0] != '0' && IsFloat(aspect))
        grab += " -aspect " + aspect;
    {
        const TActivityGuard grabbing = Session.RunState.Begin(TActivity::Grab);
        if (run.RunTool(grab, TToolKind::Crop, Session.WorkFolder)) {
            run.WaitForTool();
            if (FileExists(avi) && run.RunTool(QuoteArg("ffmpeg") + " -nostdin -y -i " + QuoteArg(avi) +
                                                   " " + OnePictureOutputArgs(jpg),
                                               TToolKind::Crop, Session.WorkFolder))
                run.WaitForTool();
        }
    }
    if (FileExists(jpg)) {
        std::ifstream in(jpg, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            DecodeJpeg(bytes.data(), bytes.size(), frame);
        } catch (const std::exception&) {
            frame = TSurface(); // a broken picture is no picture
        }
    }
    DeleteFile(avi);
    DeleteFile(jpg);
    return frame;
}

void DetectCrop(TOmSession& Session, int j, TCropMode Mode)
{
    TOmTables& tables = Session.Tables;
    TJobRow job = tables.Job(j);
    job.SetStatusText("Cropdetection");
    ClearTable(*tables.cropgrid);
    std::vector<int> left, right, top, bottom;
    const std::vector<int> positions = CropPositions(IntToStr(job.LengthSeconds()), job.SourceArg());
    for (int n = 1; n <= 5 && !Session.RunState.AbortRequested; ++n) {
        Session.SetStatusText("Crop detection : scanning position " + IntToStr(n) + " of 5");
        TMargins m;
        if (!ScanFrameMargins(GrabCropFrame(Session, positions[static_cast<std::size_t>(n - 1)], j), m))
            continue;
        left.push_back(m.Left);
        right.push_back(m.Right);
        top.push_back(m.Top);
        bottom.push_back(m.Bottom);
        tables.CropSample(n - 1).SetMargins(m);
    }
    const TFit fitted = job.SourceRow() >= 0 ? FittedPicture(job, TSourceRow::Of(*tables.StringGrid1, job.SourceRow())) : TFit();
    TMargins m;
    if (Mode != TCropMode::None && !left.empty() && fitted.Width <= 0) {
        m = {std::max(0, VoteMargin(left)), std::max(0, VoteMargin(right)), std::max(0, VoteMargin(top)),
             std::max(0, VoteMargin(bottom))};
    }
    if (Mode == TCropMode::FillDevice) {
        int SW = 0, SH = 0;
        const std::string screen = job.ScreenSize();
        if (const std::size_t x = LowerCase(screen).find('x'); x != std::string::npos) {
            SW = CellInt(screen.substr(0, x));
            SH = CellInt(screen.substr(x + 1));
        }
        // H.263 stores no shape of its own: players show its fixed sizes with pixels 12:11 wide, so
        // the screen it fills is that much wider than its pixels.
        if (Pos("vcodec=h263", job.OptionTemplate()) > 0)
            SW = SW * 12 / 11;
        TPictureShape shape;
        shape.Rotation = job.PictureTurn();
        // The fitted copy's pixels are square: it is shown at its own size.
        if (fitted.Width > 0)
            WidenShownToFill(fitted.Width, fitted.Height, fitted.Width, fitted.Height, SW, SH, LiesOnItsSide(shape), m);
        else
            WidenShownToFill(job.FrameWidth(), job.FrameHeight(), job.DisplayWidth(), job.DisplayHeight(), SW, SH,
                             LiesOnItsSide(shape), m);
    }
    job.SetCrop(m);
    BuildCropOptions(*tables.convertgrid, *tables.StringGrid1, j, fitted.Width, fitted.Height);
    Session.SetStatusText("");
}
