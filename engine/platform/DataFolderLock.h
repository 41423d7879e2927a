#pragma once

#include <filesystem>
#include <string>

namespace vel
{

// One run of the game owns a data folder at a time: an exclusive lock on "<folder>/velocitra.lock"
// held for as long as this object lives (the system drops it when the process dies, even by a
// kill). The owner's process id is written into the file so a second run can name it.
class DataFolderLock
{
public:
    static constexpr const char* FILE_NAME = "velocitra.lock";

    explicit DataFolderLock(const std::filesystem::path& aFolder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Owned() const { return mFd >= 0; }
    // Why the folder is not owned ("is in use by another run of the game (process 123)").
    const std::string& Reason() const { return mReason; }

private:
    int mFd = -1;
    std::string mReason;
};

} // namespace vel
