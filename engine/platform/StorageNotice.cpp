/*
 * Holds the run's first storage fault as one text behind a mutex; an empty text means no notice,
 * so Clear lets the next Raise set it again.
 */
#include "engine/platform/StorageNotice.h"

#include <mutex>

namespace vel
{
namespace
{
std::mutex gMutex;
std::string gText;
} // namespace

void StorageNotice::Raise(const std::string& aReason)
{
    std::lock_guard lock(gMutex);
    if (gText.empty())
        gText = PREFIX + aReason;
}

std::string StorageNotice::Text()
{
    std::lock_guard lock(gMutex);
    return gText;
}

bool StorageNotice::Raised()
{
    std::lock_guard lock(gMutex);
    return !gText.empty();
}

void StorageNotice::Clear()
{
    std::lock_guard lock(gMutex);
    gText.clear();
}

} // namespace vel
