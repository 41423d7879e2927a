/*
 * Opens the path once, then checks type and size and reads through that same descriptor, so the
 * file examined is the file read even if the path is replaced in between. The size limit is tested
 * before the buffer is allocated. Each failure fills aReason and leaves the result empty, and
 * every way out after a successful open reaches the one close at the end.
 */
#include "engine/platform/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel
{
namespace
{
// 16777216 gives "16 MB"; 1000 is no whole number of megabytes and gives "1000 bytes".
std::string SizeText(std::size_t aBytes)
{
    if (aBytes % (1024u * 1024u) == 0)
        return std::to_string(aBytes / (1024u * 1024u)) + " MB";
    return std::to_string(aBytes) + " bytes";
}
} // namespace

std::optional<std::string> TextFile::Read(const std::filesystem::path& aPath, std::string& aReason,
                                          std::size_t aMaxBytes, bool aFollowLinks)
{
    // Non-blocking, so a pipe with no writer cannot hold the game; checked on the open file.
    const int fd = ::open(aPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (aFollowLinks ? 0 : O_NOFOLLOW));
    if (fd < 0)
    {
        // O_NOFOLLOW reports a link as ELOOP. With links followed, ELOOP means too many of them,
        // so it gets the general text.
        aReason = errno == ENOENT ? "does not exist"
                  : errno == ELOOP && !aFollowLinks
                      ? "is a link, not a file"
                      : std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info = {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) != 0)
        aReason = std::string("cannot be examined: ") + std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        aReason = "is a folder, not a file";
    else if (!S_ISREG(info.st_mode))
        aReason = "is not a regular file (a device, pipe or socket)";
    else if (static_cast<unsigned long long>(info.st_size) > aMaxBytes)
        aReason = "is larger than " + SizeText(aMaxBytes);
    else
    {
        std::string bytes;
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        bool failed = false;
        while (done < bytes.size())
        {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
            {
                aReason = std::string("cannot be read: ") + std::strerror(errno);
                failed = true;
                break;
            }
            // The file shrank since fstat; the shorter text is returned, not an error. Bytes added
            // after fstat are not read.
            if (got == 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        if (!failed)
        {
            bytes.resize(done);
            text = std::move(bytes);
        }
    }
    ::close(fd);
    return text;
}

} // namespace vel
