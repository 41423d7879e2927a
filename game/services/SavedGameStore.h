#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// The saved games of the local game services: one file per saved game in a folder
// ("<name>.vsave": description, play time, date, PNG cover and data, with a checksum), written
// through a temporary file and a rename so a crash never leaves half a save. A commit made
// over a version other than the one opened is kept beside it as a conflict; the next open
// keeps the version with the longest play time. Only plain files up to MAX_FILE_BYTES are read,
// never through a link: a folder, pipe, device, link or oversized entry is refused with one line.
class SavedGameStore
{
public:
    struct Metadata
    {
        std::string Name;
        std::string Description = std::string(NEVER_WRITTEN);
        std::int64_t PlayTimeMs = 0;
        std::int64_t ModifiedUnix = 0;
        std::int64_t Version = 0;
        std::vector<std::uint8_t> CoverPng;
        bool Readable = true;
    };

    struct SavedGame
    {
        Metadata Meta;
        std::vector<std::uint8_t> Data;
    };

    // The description of a saved game never written.
    static constexpr std::string_view NEVER_WRITTEN = "(null)";
    static constexpr std::string_view EXTENSION = ".vsave";
    // The largest saved game: 3 MB of data and an 800 KB cover, as the game services allow, fit.
    static constexpr std::size_t MAX_FILE_BYTES = 4u * 1024u * 1024u;

    // An empty folder means the default one, found at first use.
    explicit SavedGameStore(std::filesystem::path aFolder = {});
    // <data folder>/savedgames.
    static std::filesystem::path DefaultFolder();
    const std::filesystem::path& Folder() const;

    // Letters, digits, "_" and "-", 1..64 characters: never a path.
    static bool IsValidName(std::string_view aName);

    // Every saved game, newest first (unreadable ones too, marked), at most aMax. Entries that are
    // no plain file of a save's size are left out.
    std::vector<Metadata> List(std::size_t aMax) const;
    // Whether anything at all goes by the name (a refused entry too), without reading it.
    bool Exists(std::string_view aName) const;
    // Opens by name, resolving conflicts; a name never written opens empty ("(null)").
    // nullopt when the name is invalid or the saved game cannot be read.
    std::optional<SavedGame> Open(std::string_view aName);
    // Writes a new version over aBaseVersion (the version opened); false when nothing was written.
    bool Commit(std::string_view aName, std::int64_t aBaseVersion, const std::vector<std::uint8_t>& aData,
                std::string_view aDescription, const std::vector<std::uint8_t>& aCoverPng,
                std::int64_t aPlayTimeMs);
    bool Delete(std::string_view aName);

    // The file's bytes as a saved game; nullopt when they are not one (bad magic, short, checksum).
    static std::optional<SavedGame> Parse(const std::vector<std::uint8_t>& aBytes);
    static std::vector<std::uint8_t> Format(const SavedGame& aGame);

    // The clock of the saves' dates (seconds since 1970); tests script it.
    void SetClock(std::function<std::int64_t()> aClock) { mClock = std::move(aClock); }

private:
    std::filesystem::path PathOf(std::string_view aName) const;
    std::vector<std::filesystem::path> VersionsOf(std::string_view aName) const;
    // aRefused (when given) tells an entry that is not read at all from one that is no save.
    static std::optional<SavedGame> ReadFile(const std::filesystem::path& aPath, bool* aRefused = nullptr);
    bool WriteFile(const std::filesystem::path& aPath, const SavedGame& aGame) const;

    mutable std::filesystem::path mFolder;
    std::function<std::int64_t()> mClock;
};

} // namespace vel
