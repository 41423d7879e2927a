#include "engine/platform/DataFolderLock.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vel
{

DataFolderLock::DataFolderLock(const std::filesystem::path& aFolder)
{
    std::error_code error;
    std::filesystem::create_directories(aFolder, error);
    const std::filesystem::path path = aFolder / FILE_NAME;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
    {
        mReason = std::string("has no usable lock file (") + std::strerror(errno) + ")";
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        if (errno != EWOULDBLOCK)
        {
            // A folder that cannot be locked at all (some network file systems) is still the
            // player's: saving goes on, only a second run would not be noticed.
            Log::Warning("DataFolderLock: " + aFolder.string() + " cannot be locked (" +
                         std::strerror(errno) + "); a second run on it would not be noticed");
            mFd = fd;
            return;
        }
        char owner[32] = {};
        const ssize_t got = ::pread(fd, owner, sizeof owner - 1, 0);
        std::string pid = got > 0 ? std::string(owner, static_cast<std::size_t>(got)) : std::string();
        pid.resize(std::min(pid.size(), pid.find_first_not_of("0123456789")));
        // A number left by an earlier owner that has gone names nobody.
        if (!pid.empty() && pid.size() < 10 && ::kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 &&
            errno == ESRCH)
            pid.clear();
        mReason =
            "is in use by another run of the game" + (pid.empty() ? std::string() : " (process " + pid + ")");
        ::close(fd);
        return;
    }
    const std::string pid = std::to_string(::getpid());
    if (::ftruncate(fd, 0) == 0)
    {
        [[maybe_unused]] const ssize_t wrote = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    mFd = fd;
}

DataFolderLock::~DataFolderLock()
{
    if (mFd >= 0)
        ::close(mFd);
}

} // namespace vel
