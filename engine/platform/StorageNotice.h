#pragma once

#include <string>

namespace vel
{

// The short line the screen shows while the player's progress is not being saved (the store is
// locked, unreadable, full, written with other settings, or owned by another run). The first
// fault of a run sets it; the shell draws it until the run ends.
class StorageNotice
{
public:
    static constexpr const char* PREFIX = "Progress is not being saved: ";

    // Keeps the first notice of the run; later ones are already in the log.
    static void Raise(const std::string& aReason);
    // Empty while progress is saved.
    static std::string Text();
    static bool Raised();
    static void Clear();
};

} // namespace vel
