#pragma once

#include <filesystem>

namespace vel
{

// Where the game keeps the player's data and its configuration. Folders are created on
// first use; a folder that cannot be created is logged once and still answered.
class Paths
{
public:
    // XDG_DATA_HOME/velocitra, else ~/.local/share/velocitra, unless SetDataDir chose one.
    static std::filesystem::path DataDir();
    // For --data-dir; an empty path restores the default.
    static void SetDataDir(const std::filesystem::path& aDir);

    // XDG_CONFIG_HOME/velocitra, else ~/.config/velocitra, unless SetConfigDir chose one.
    static std::filesystem::path ConfigDir();
    static void SetConfigDir(const std::filesystem::path& aDir);

    static std::filesystem::path DataFile(const std::filesystem::path& aName) { return DataDir() / aName; }
    static std::filesystem::path ConfigFile(const std::filesystem::path& aName)
    {
        return ConfigDir() / aName;
    }
};

} // namespace vel
