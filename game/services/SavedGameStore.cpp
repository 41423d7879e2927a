/*
 * Keeps each saved game as one file: a magic line, key=value header lines, a checksum line, an
 * empty line, then the raw data and cover bytes. Commit writes over the main file or, when the
 * disk holds a newer version than the caller opened, to a conflict file beside it. Open reads the
 * versions of a name, picks one and folds the others into it. Reads go through ReadFile and Parse,
 * which accept only bytes whose sizes and checksum agree. A caller must pass the Version it got
 * from Open back to Commit as the base, since conflicts are found by that number.
 */
#include "game/services/SavedGameStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/TextFile.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

namespace vel
{

namespace
{
// The line break belongs to the magic: Parse starts reading header lines right after it.
constexpr std::string_view MAGIC = "VELOCITRA-SAVE 1\n";
constexpr std::string_view CONFLICT_MARK = ".conflict-";

// Xors each byte in and then multiplies, wrapping at 64 bits, over the header, the data and the
// cover in that order. The order and both constants are part of the file format: changing one
// makes existing saves fail their checksum.
std::uint64_t Checksum(const std::vector<std::uint8_t>& aData, const std::vector<std::uint8_t>& aCover,
                       std::string_view aHeader)
{
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint8_t aByte)
    {
        hash ^= aByte;
        hash *= 1099511628211ull;
    };
    for (char c : aHeader)
        mix(static_cast<std::uint8_t>(c));
    for (std::uint8_t b : aData)
        mix(b);
    for (std::uint8_t b : aCover)
        mix(b);
    return hash;
}

// The description on one line: "\" and line breaks escaped.
std::string Escape(std::string_view aText)
{
    // A raw line break in the description would start a new header line, and two in a row would
    // end the header early. The backslash is escaped too, so that a description holding a
    // backslash followed by n comes back as those two characters.
    std::string out;
    for (char c : aText)
    {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Undoes Escape: after a backslash, n and r become line breaks and any other character stands for
// itself. A single backslash at the very end has nothing to pair with and is kept.
std::string Unescape(std::string_view aText)
{
    std::string out;
    for (std::size_t i = 0; i < aText.size(); ++i)
    {
        if (aText[i] != '\\' || i + 1 == aText.size())
        {
            out += aText[i];
            continue;
        }
        const char next = aText[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// Builds the header lines the checksum covers, without the checksum line itself. Parse calls this
// again on what it has read, so the fields, their order and their spelling must come out byte for
// byte as Format wrote them. The name is not among them; it comes from the file name.
std::string HeaderText(const SavedGameStore::SavedGame& aGame)
{
    std::ostringstream header;
    header << "description=" << Escape(aGame.Meta.Description) << "\n"
           << "playtime_ms=" << aGame.Meta.PlayTimeMs << "\n"
           << "modified=" << aGame.Meta.ModifiedUnix << "\n"
           << "version=" << aGame.Meta.Version << "\n"
           << "data_size=" << aGame.Data.size() << "\n"
           << "cover_size=" << aGame.Meta.CoverPng.size() << "\n";
    return header.str();
}

// Takes decimal digits with an optional leading minus. Empty text, a lone minus or any other
// character gives nullopt.
std::optional<std::int64_t> ParseInt(std::string_view aText)
{
    if (aText.empty())
        return std::nullopt;
    std::int64_t value = 0;
    std::size_t i = 0;
    const bool negative = aText[0] == '-';
    if (negative)
        i = 1;
    if (i == aText.size())
        return std::nullopt;
    for (; i < aText.size(); ++i)
    {
        // The limit is tested before the next digit is added, so value * 10 + 9 cannot pass
        // INT64_MAX. The largest number accepted is 9223372036854775799.
        if (aText[i] < '0' || aText[i] > '9' || value > (INT64_MAX - 9) / 10)
            return std::nullopt;
        value = value * 10 + (aText[i] - '0');
    }
    return negative ? -value : value;
}

std::int64_t NowUnix()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
} // namespace

SavedGameStore::SavedGameStore(std::filesystem::path aFolder) : mFolder(std::move(aFolder)) {}

const std::filesystem::path& SavedGameStore::Folder() const
{
    // The data folder is found (and made) only when saved games are first used.
    if (mFolder.empty())
        mFolder = DefaultFolder();
    return mFolder;
}

std::filesystem::path SavedGameStore::DefaultFolder()
{
    return Paths::DataDir() / "savedgames";
}

bool SavedGameStore::IsValidName(std::string_view aName)
{
    if (aName.empty() || aName.size() > 64)
        return false;
    // The dot is refused along with the slash, so a valid name cannot contain the conflict mark
    // and be taken for another name's conflict file.
    return std::all_of(aName.begin(), aName.end(),
                       [](char c)
                       {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9') || c == '_' || c == '-';
                       });
}

// Joins the name as it stands; the callers check it with IsValidName first, which keeps the path
// inside the folder.
std::filesystem::path SavedGameStore::PathOf(std::string_view aName) const
{
    return Folder() / (std::string(aName) + std::string(EXTENSION));
}

std::vector<std::uint8_t> SavedGameStore::Format(const SavedGame& aGame)
{
    const std::string header = HeaderText(aGame);
    std::ostringstream checksum;
    // The checksum is taken before its own line exists, then added in hex as the last header line.
    // Data and cover follow with no mark between them; data_size and cover_size tell where one
    // ends and the other starts.
    checksum << std::hex << Checksum(aGame.Data, aGame.Meta.CoverPng, header);
    std::string head = std::string(MAGIC) + header + "checksum=" + checksum.str() + "\n\n";
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), aGame.Data.begin(), aGame.Data.end());
    bytes.insert(bytes.end(), aGame.Meta.CoverPng.begin(), aGame.Meta.CoverPng.end());
    return bytes;
}

// Checks the magic, reads the header lines, cuts the body by the two sizes and compares the
// checksum last, giving up at the first mismatch. Meta.Name stays empty here; List and Open fill
// it in.
std::optional<SavedGameStore::SavedGame> SavedGameStore::Parse(const std::vector<std::uint8_t>& aBytes)
{
    const std::string_view text(reinterpret_cast<const char*>(aBytes.data()), aBytes.size());
    if (!text.starts_with(MAGIC))
        return std::nullopt;
    // Escape keeps line breaks out of the description, so the first empty line ends the header.
    // The body may hold the same two bytes, but it comes later.
    const std::size_t end = text.find("\n\n", MAGIC.size());
    if (end == std::string_view::npos)
        return std::nullopt;
    SavedGame game;
    std::optional<std::int64_t> dataSize, coverSize;
    std::string checksum;
    // The cut keeps the first of the two line breaks, so the last line ends in one as well and the
    // find in the loop cannot miss.
    std::string_view lines = text.substr(MAGIC.size(), end + 1 - MAGIC.size());
    while (!lines.empty())
    {
        const std::size_t cut = lines.find('\n');
        const std::string_view line = lines.substr(0, cut);
        lines.remove_prefix(cut + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        // Description and checksum are taken as text. Any other line must hold a whole number or
        // the file is refused; an unknown key with a number is passed over.
        if (key == "description")
            game.Meta.Description = Unescape(value);
        else if (key == "checksum")
            checksum = value;
        else if (auto number = ParseInt(value))
        {
            if (key == "playtime_ms")
                game.Meta.PlayTimeMs = *number;
            else if (key == "modified")
                game.Meta.ModifiedUnix = *number;
            else if (key == "version")
                game.Meta.Version = *number;
            else if (key == "data_size")
                dataSize = number;
            else if (key == "cover_size")
                coverSize = number;
        }
        else
            return std::nullopt;
    }
    // The body starts after both line breaks and must be filled exactly by the two sizes: with end
    // at 200 in a file of 1202 bytes, 1000 remain, which 700 of data and 300 of cover fit.
    // Negative sizes are refused before the casts, and two non-negative 64-bit values cannot
    // overflow the unsigned sum.
    const std::size_t bodyStart = end + 2;
    if (!dataSize || !coverSize || *dataSize < 0 || *coverSize < 0 ||
        static_cast<std::uint64_t>(*dataSize) + static_cast<std::uint64_t>(*coverSize) !=
            aBytes.size() - bodyStart)
        return std::nullopt;
    game.Data.assign(aBytes.begin() + static_cast<std::ptrdiff_t>(bodyStart),
                     aBytes.begin() + static_cast<std::ptrdiff_t>(bodyStart + *dataSize));
    game.Meta.CoverPng.assign(aBytes.begin() + static_cast<std::ptrdiff_t>(bodyStart + *dataSize),
                              aBytes.end());
    std::ostringstream expected;
    // Building the header again from the parsed fields puts them under the checksum too, so a
    // changed play time or version is noticed like a changed data byte.
    expected << std::hex << Checksum(game.Data, game.Meta.CoverPng, HeaderText(game));
    if (expected.str() != checksum)
        return std::nullopt;
    return game;
}

// Tells two failures apart: the entry could not be taken in at all (aRefused is set), or its bytes
// were read but are no saved game (aRefused stays false). List leaves out the first kind and shows
// the second as unreadable.
std::optional<SavedGameStore::SavedGame> SavedGameStore::ReadFile(const std::filesystem::path& aPath,
                                                                  bool* aRefused)
{
    if (aRefused != nullptr)
        *aRefused = false;
    std::string reason;
    const std::optional<std::string> text = TextFile::Read(aPath, reason, MAX_FILE_BYTES, false);
    if (!text)
    {
        if (aRefused != nullptr)
            *aRefused = true;
        Log::Warning("SavedGameStore: " + Log::Quote(aPath.filename().string()) + " " + reason +
                     "; it is not read as a saved game");
        return std::nullopt;
    }
    std::optional<SavedGame> game = Parse(std::vector<std::uint8_t>(text->begin(), text->end()));
    if (!game)
        Log::Warning("SavedGameStore: " + Log::Quote(aPath.filename().string()) +
                     " is not a readable saved game; it is left as it is");
    return game;
}

// Writes the whole file under a temporary name and renames it over the target, so the old save
// stays in place until the new one is complete. A failed write or rename removes the temporary
// file and returns false.
bool SavedGameStore::WriteFile(const std::filesystem::path& aPath, const SavedGame& aGame) const
{
    std::error_code error;
    // The result is not tested here: without a folder the temporary file cannot be opened, and the
    // stream test below reports it.
    std::filesystem::create_directories(Folder(), error);
    const std::vector<std::uint8_t> bytes = Format(aGame);
    if (bytes.size() > MAX_FILE_BYTES)
    {
        // Never written: it could not be read back.
        Log::Warning("SavedGameStore: a save of " + std::to_string(bytes.size()) +
                     " bytes is larger than a saved game can be; nothing was written");
        return false;
    }
    const std::filesystem::path temporary = aPath.string() + ".tmp";
    {
        // The inner block closes the stream before the rename. The flush comes before the test so
        // that an error in writing buffered bytes shows in the stream's state.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
        {
            Log::Warning("SavedGameStore: cannot write '" + temporary.string() + "'");
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, aPath, error);
    if (error)
    {
        Log::Warning("SavedGameStore: cannot replace '" + aPath.string() + "': " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// Collects the main file and the files named "<name>.conflict-<k>.vsave". Temporary files do not
// match, as they end in ".tmp". A folder that cannot be opened gives an empty list.
std::vector<std::filesystem::path> SavedGameStore::VersionsOf(std::string_view aName) const
{
    std::vector<std::filesystem::path> versions;
    std::error_code error;
    const std::string main = std::string(aName) + std::string(EXTENSION);
    const std::string conflict = std::string(aName) + std::string(CONFLICT_MARK);
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error))
    {
        const std::string file = entry.path().filename().string();
        if (file == main || (file.starts_with(conflict) && file.ends_with(EXTENSION)))
            versions.push_back(entry.path());
    }
    // Directory order is not fixed, so sorting makes Open's choice repeatable when versions tie.
    // Names compare as text: conflict files come before the main file, and number 10 before number
    // 2.
    std::sort(versions.begin(), versions.end());
    return versions;
}

std::vector<SavedGameStore::Metadata> SavedGameStore::List(std::size_t aMax) const
{
    std::vector<Metadata> list;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error))
    {
        const std::string file = entry.path().filename().string();
        // Conflict files are left out, so a name shows once, with its main file's figures, even
        // when Open would choose a conflict copy.
        if (!file.ends_with(EXTENSION) || file.find(CONFLICT_MARK) != std::string::npos)
            continue;
        const std::string name = file.substr(0, file.size() - EXTENSION.size());
        if (!IsValidName(name))
            continue;
        bool refused = false;
        std::optional<SavedGame> game = ReadFile(entry.path(), &refused);
        if (refused)
            continue;
        Metadata meta;
        // A file that was read but did not parse keeps the default metadata; its date of 0 sorts
        // it behind the dated saves.
        if (game)
            meta = std::move(game->Meta);
        else
            meta.Readable = false;
        meta.Name = name;
        list.push_back(std::move(meta));
    }
    std::sort(list.begin(), list.end(),
              [](const Metadata& aA, const Metadata& aB)
              {
                  if (aA.ModifiedUnix != aB.ModifiedUnix)
                      return aA.ModifiedUnix > aB.ModifiedUnix;
                  return aA.Name < aB.Name;
              });
    // The cut follows the sort, so the newest aMax remain. The files have all been read by then,
    // however small aMax is.
    if (list.size() > aMax)
        list.resize(aMax);
    return list;
}

// Looks at the entry itself without following a link, so a link to nothing still counts as
// present. Only the main file is looked for; a conflict copy alone gives false, and so does an
// error.
bool SavedGameStore::Exists(std::string_view aName) const
{
    if (!IsValidName(aName))
        return false;
    std::error_code error;
    return std::filesystem::symlink_status(PathOf(aName), error).type() !=
               std::filesystem::file_type::not_found &&
           !error;
}

// Settling a conflict changes the disk: with more than one version, the chosen one is written to
// the main file and the others are removed.
std::optional<SavedGameStore::SavedGame> SavedGameStore::Open(std::string_view aName)
{
    if (!IsValidName(aName))
    {
        Log::Warning("SavedGameStore: refused the saved-game name " + Log::Quote(aName));
        return std::nullopt;
    }
    const std::vector<std::filesystem::path> versions = VersionsOf(aName);
    if (versions.empty())
    {
        // With no file on disk the game starts at Version 0, so the first Commit over it writes
        // version 1.
        SavedGame fresh;
        fresh.Meta.Name = std::string(aName);
        return fresh;
    }
    std::optional<SavedGame> best;
    std::optional<std::filesystem::path> bestPath;
    for (const std::filesystem::path& path : versions)
    {
        std::optional<SavedGame> game = ReadFile(path);
        if (!game)
            continue;
        // Play time decides first and the date only breaks a tie: 5000 ms beats 4000 ms whatever
        // the dates. When both are equal, the version that comes first in path order stays.
        const bool better = !best || game->Meta.PlayTimeMs > best->Meta.PlayTimeMs ||
                            (game->Meta.PlayTimeMs == best->Meta.PlayTimeMs &&
                             game->Meta.ModifiedUnix > best->Meta.ModifiedUnix);
        if (better)
        {
            best = std::move(game);
            bestPath = path;
        }
    }
    if (!best)
        return std::nullopt;
    best->Meta.Name = std::string(aName);
    if (versions.size() > 1)
    {
        // The conflict is settled: the kept version becomes the saved game, above every other.
        std::int64_t top = 0;
        // The settled save must stand above each readable version, or a holder of an older one
        // could write over it unnoticed. A main file at 4 and a conflict at 3 give 5, so a later
        // Commit with base 4 finds 5 on disk and makes a conflict.
        for (const std::filesystem::path& path : versions)
            if (std::optional<SavedGame> game = ReadFile(path))
                top = std::max(top, game->Meta.Version);
        best->Meta.Version = top + 1;
        // The write comes before the removals: if it fails, the versions all stay on disk and the
        // next Open can try again.
        if (!WriteFile(PathOf(aName), *best))
            return std::nullopt;
        std::error_code error;
        for (const std::filesystem::path& path : versions)
            if (path != PathOf(aName))
                std::filesystem::remove(path, error);
        Log::Info("SavedGameStore: conflict of '" + std::string(aName) +
                  "' settled by the longest play time");
    }
    return best;
}

// Compares the version on disk with the one the caller opened. With base 3, a main file still at 3
// is replaced by version 4; one already at 4 stays, and this game goes to a conflict file.
bool SavedGameStore::Commit(std::string_view aName, std::int64_t aBaseVersion,
                            const std::vector<std::uint8_t>& aData, std::string_view aDescription,
                            const std::vector<std::uint8_t>& aCoverPng, std::int64_t aPlayTimeMs)
{
    if (!IsValidName(aName))
        return false;
    SavedGame game;
    game.Meta.Name = std::string(aName);
    game.Meta.Description = std::string(aDescription);
    game.Meta.PlayTimeMs = aPlayTimeMs;
    game.Meta.ModifiedUnix = mClock ? mClock() : NowUnix();
    game.Meta.CoverPng = aCoverPng;
    game.Meta.Version = aBaseVersion + 1;
    game.Data = aData;

    // A missing or unreadable main file counts as version 0, so a base of 0 or more writes to the
    // main path.
    std::int64_t onDisk = 0;
    std::error_code error;
    if (std::filesystem::exists(PathOf(aName), error))
    {
        std::optional<SavedGame> current = ReadFile(PathOf(aName));
        onDisk = current ? current->Meta.Version : 0;
    }
    if (onDisk <= aBaseVersion)
        return WriteFile(PathOf(aName), game);
    // Someone wrote since this version was opened: both are kept until the next open.
    for (int k = 1; k < 1000; ++k)
    {
        // Takes the first free number from 1 to 999, so an earlier conflict copy is not
        // overwritten. With all of them taken, nothing is written and the result is false.
        const std::filesystem::path path = Folder() / (std::string(aName) + std::string(CONFLICT_MARK) +
                                                       std::to_string(k) + std::string(EXTENSION));
        if (!std::filesystem::exists(path, error))
            return WriteFile(path, game);
    }
    return false;
}

bool SavedGameStore::Delete(std::string_view aName)
{
    if (!IsValidName(aName))
        return false;
    // True when at least one version went. The remove call stands left of the || so that it runs
    // for each file; the other way round, the first success would skip the remaining ones.
    bool removed = false;
    std::error_code error;
    for (const std::filesystem::path& path : VersionsOf(aName))
        removed = std::filesystem::remove(path, error) || removed;
    return removed;
}

} // namespace vel
