#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace vel
{

// Reads a whole text file given by the player (a script, the settings). Only a regular file of
// at most MAX_BYTES is read; a folder, a device, a pipe or a larger file is refused without
// waiting on it. A file read without following links refuses a link itself.
class TextFile
{
public:
    static constexpr std::size_t MAX_BYTES = 16u * 1024u * 1024u;

    // The file's bytes, or nullopt with aReason set ("is a folder", "is larger than 16 MB", ...).
    static std::optional<std::string> Read(const std::filesystem::path& aPath, std::string& aReason,
                                           std::size_t aMaxBytes = MAX_BYTES, bool aFollowLinks = true);
};

} // namespace vel
