#include "app/om_sourcecontent.h"

#include "platform/rtl/Strings.h"
#include "platform/sys/TOwnedFd.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;
// The start read whole when it holds nothing, and the probes across the rest of the file.
constexpr std::uintmax_t kHeadBytes = 4 * 1024 * 1024;
constexpr int kProbes = 16;
// A video is packed data (headers, coded pictures and sound): far more than one byte in a thousand is
// not zero anywhere in it. A file with fewer has no video to find.
constexpr std::uintmax_t kBytesPerDataByte = 1024;
// Enough data to tell a video from nothing, whatever was looked at.
constexpr std::uintmax_t kEnoughData = (kHeadBytes + kProbes * kBlockBytes) / kBytesPerDataByte;

// Reads up to Into's size from At; the bytes read (0 at the end or on a failure).
std::size_t ReadAt(int Fd, std::uintmax_t At, std::vector<char>& Into)
{
    std::size_t got = 0;
    while (got < Into.size()) {
        const ssize_t n = ::pread(Fd, Into.data() + got, Into.size() - got, static_cast<off_t>(At + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

std::uintmax_t DataBytes(const std::vector<char>& Block, std::size_t Size)
{
    return static_cast<std::uintmax_t>(Size - std::count(Block.begin(), Block.begin() + static_cast<std::ptrdiff_t>(Size), '\0'));
}

// Looks at the start of the file and, when that holds nothing, at probes spread across the rest:
// the bytes looked at and the data among them, stopping as soon as there is enough of it.
void LookForData(int Fd, std::uintmax_t Size, std::uintmax_t& Looked, std::uintmax_t& Data)
{
    std::vector<char> block(kBlockBytes);
    Looked = Data = 0;
    for (std::uintmax_t at = 0; at < std::min(Size, kHeadBytes) && Data < kEnoughData; at += kBlockBytes) {
        const std::size_t got = ReadAt(Fd, at, block);
        if (got == 0)
            return;
        Looked += got;
        Data += DataBytes(block, got);
    }
    if (Size <= kHeadBytes)
        return;
    for (int probe = 1; probe <= kProbes && Data < kEnoughData; ++probe) {
        const std::uintmax_t at = kHeadBytes + (Size - kHeadBytes) / (kProbes + 1) * static_cast<std::uintmax_t>(probe);
        const std::size_t got = ReadAt(Fd, at, block);
        Looked += got;
        Data += DataBytes(block, got);
    }
}

// The start of a text: no control bytes but line ends, tabs and form feeds, and well-formed UTF-8
// (a sequence cut by the end of what was read counts as whole). Coded pictures and sound always hold
// other bytes within their first kilobytes.
bool IsText(const std::string& Head, bool Cut)
{
    for (std::size_t i = 0; i < Head.size();) {
        const auto c = static_cast<unsigned char>(Head[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F)
                return false;
            ++i;
            continue;
        }
        std::size_t length = 0;
        if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            length = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            length = 4;
        if (length == 0)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= Head.size())
                return Cut;
            if ((static_cast<unsigned char>(Head[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

// A text that names other things to read: the first line of the playlist kinds the tools know, or a
// line that is a path or an address.
bool NamesOtherFiles(const std::string& Text)
{
    const std::string lower = LowerCase(Text);
    for (const char* mark : {"#extm3u", "ffconcat", "[playlist]", "<asx", "<smil", "<?xml", "<playlist", "rtsp:", "v=0"})
        if (lower.rfind(mark, 0) == 0)
            return true;
    std::size_t from = 0;
    while (from < lower.size()) {
        std::size_t end = lower.find_first_of("\r\n", from);
        if (end == std::string::npos)
            end = lower.size();
        const std::string line = Trim(lower.substr(from, end - from));
        if (!line.empty() && line[0] != '#' &&
            (line.find('/') != std::string::npos || line.find('\\') != std::string::npos || line.rfind("file ", 0) == 0))
            return true;
        from = end + 1;
    }
    return false;
}

} // namespace

std::string SourceContentFault(const std::string& Path)
{
    const TOwnedFd file(::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st {};
    if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
        return std::string();
    const auto size = static_cast<std::uintmax_t>(st.st_size);

    std::vector<char> start(std::min<std::uintmax_t>(size, kBlockBytes));
    std::string head(start.data(), ReadAt(file.Get(), 0, start));
    if (head.rfind("\xEF\xBB\xBF", 0) == 0)
        head.erase(0, 3);
    // Any other text is left to the tools: they find nothing in it, and follow nothing from it.
    if (!head.empty() && IsText(head, size > kBlockBytes) && NamesOtherFiles(head))
        return "a playlist, not a video";

    std::uintmax_t looked = 0, data = 0;
    LookForData(file.Get(), size, looked, data);
    if (looked == 0 || data * kBytesPerDataByte >= looked)
        return std::string();
    return data == 0 ? "holds nothing but zeros" : "holds almost nothing but zeros";
}
