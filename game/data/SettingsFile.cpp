/*
 * Holds the table of the settings velocitra.ini may carry and answers reads of them from one
 * process-wide parsed file. The first read loads the file from the config folder, unless Load or
 * SetText has already filled the shared state. Each typed getter looks its key up in the table for
 * the default and hands that to the IniFile, which answers with the file's value or the default.
 * After a file or text is taken in, its entries are checked against the same table, and unknown
 * names are reported with the nearest match by edit distance. The example file is generated from
 * the table too, so a new row reaches reading, checking and documentation together.
 */
#include "game/data/SettingsFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/WarningLimiter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>
#include <vector>

namespace vel
{
namespace
{
using T = SettingsFile::EType;

// Every key of velocitra.ini. A new setting is one row here.
constexpr SettingsFile::Setting TABLE[] = {
    {"display", "RefreshRate", T::eWhole, "0", "0, or 1 to 1000 Hz",
     "Frame rate the game paces to; 0 follows the display, else 60 Hz"},
    {"display", "RenderScale", T::eNumber, "0", "0, or 0.25 to 1",
     "3D scene's share of the window's size; 0 draws up to 1280x720's pixel count and stretches"},
    {"display", "RasteriserThreads", T::eWhole, "0", "0 to 64",
     "Software rasteriser's drawing threads; 0 leaves one core for the game (LP_NUM_THREADS wins)"},
    {"store", "password", T::eText, "(built in)", "1 to 64 printable ASCII characters",
     "Password of the player's store; a store written with another one is never overwritten"},
    {"store", "symbols", T::eText, "(built in)", "65 distinct printable ASCII characters",
     "Symbol table the store's values are written in; only for a store made with it"},
    {"online", "server", T::eText, "127.0.0.1:7777", "HOST:PORT",
     "Room server of online races (--rooms wins)"},
    {"services", "enabled", T::eSwitch, "true", "true or false", "false: no advert is ever ready"},
    {"services", "picture_host", T::eText, "", "a host name",
     "Host opponents' pictures are fetched from, over https; empty: none, the guest picture shows"},
    {"ads.admob", "load_delay", T::eNumber, "2", "0 or more seconds",
     "Time the simulated network takes to load a video"},
    {"ads.admob", "fill_rate", T::eNumber, "0.8", "0 to 1", "Share of loads that bring a video"},
    {"ads.admob", "video_seconds", T::eNumber, "8", "0 or more seconds", "Length of the simulated video"},
    {"ads.chartboost", "load_delay", T::eNumber, "3", "0 or more seconds", "As [ads.admob] load_delay"},
    {"ads.chartboost", "fill_rate", T::eNumber, "0.6", "0 to 1", "As [ads.admob] fill_rate"},
    {"ads.chartboost", "video_seconds", T::eNumber, "8", "0 or more seconds", "As [ads.admob] video_seconds"},
    {"ads.vundra", "load_delay", T::eNumber, "4", "0 or more seconds", "As [ads.admob] load_delay"},
    {"ads.vundra", "fill_rate", T::eNumber, "0.7", "0 to 1", "As [ads.admob] fill_rate"},
    {"ads.vundra", "video_seconds", T::eNumber, "8", "0 or more seconds", "As [ads.admob] video_seconds"},
    {"ads", "AdmobGoogleAppID", T::eText, "", "any", "Advert identifier (Android app)"},
    {"ads", "AdmobGoogleBannerID", T::eText, "", "any", "Advert identifier (Android banner)"},
    {"ads", "AdmobGoogleInterstitialID", T::eText, "", "any", "Advert identifier (Android interstitial)"},
    {"ads", "AdmobGoogleRewardedVidoeID", T::eText, "", "any", "Advert identifier (Android rewarded video)"},
    {"ads", "AdmobIOSAppID", T::eText, "", "any", "Advert identifier (iOS app; unused here)"},
    {"ads", "AdmobIOSBannerID", T::eText, "", "any", "Advert identifier (iOS banner; unused here)"},
    {"ads", "AdmobIOSInterstitialID", T::eText, "", "any",
     "Advert identifier (iOS interstitial; unused here)"},
    {"ads", "AdmobIOSRewardedVidoeID", T::eText, "", "any",
     "Advert identifier (iOS rewarded video; unused here)"},
    {"ads", "VundraAdsAndroidID", T::eText, "", "any", "Advert identifier (Vundra, Android)"},
    {"ads", "VundraAdsiOSID", T::eText, "", "any", "Advert identifier (Vundra, iOS; unused here)"},
    {"links", "RmtcfgAndroidLink", T::eText, "", "URL",
     "Remote configuration fetched once a run; empty: none"},
    {"links", "ServerTimeLink", T::eText, "", "URL",
     "Server time for the daily bonus; empty: the local clock"},
    {"links", "PrivacyPolicyLink", T::eText, "(built in)", "URL", "Privacy policy the consent dialog opens"},
    {"links", "VelocitraAndroidLink", T::eText, "https://velocitra.example/store", "URL",
     "Store page that sharing copies"},
    {"links", "TovilaneAndroidLink", T::eText, "", "URL", "Store page of the other game in the menu"},
    {"links", "CheckInternetConnectionLink", T::eText, "", "URL", "Unused here"},
    {"links", "ExitGameTVLTextureLink", T::eText, "", "URL", "Unused here"},
    {"links", "RmtcfgIosroidLink", T::eText, "", "URL", "Unused here (iOS)"},
    {"links", "TovilaneIosLink", T::eText, "", "URL", "Unused here (iOS)"},
    {"links", "VelocitraIOSLink", T::eText, "", "URL", "Unused here (iOS)"},
    {"links", "ZQVGamesPageLinkAndroid", T::eText, "", "URL", "Unused here"},
    {"links", "ZQVGamesPageLinkIOS", T::eText, "", "URL", "Unused here (iOS)"},
};

// The one set of settings the process uses, filled by Load or SetText and read through Get.
struct State
{
    IniFile File;
    // Kept apart from File because an empty File is a valid result: with a missing ini file this
    // is true and File has no entries.
    bool Loaded = false;
};

// A function-local static is built on the first call, so a setting can be read during another
// file's static initialisation without depending on the order of globals.
State& Settings()
{
    static State sState;
    return sState;
}

// Folds A to Z and passes other characters through, independent of the locale, unlike
// std::tolower.
char Lower(char aChar)
{
    return aChar >= 'A' && aChar <= 'Z' ? static_cast<char>(aChar - 'A' + 'a') : aChar;
}

// Names of different length compare unequal, so a prefix such as "ad" does not match "ads".
bool SameName(std::string_view aLeft, std::string_view aRight)
{
    return std::ranges::equal(aLeft, aRight, [](char a, char b) { return Lower(a) == Lower(b); });
}

// Edits (insert, delete, replace) between two names, ASCII case aside.
size_t Distance(std::string_view aLeft, std::string_view aRight)
{
    // One row of the edit-distance table is enough, as each row depends on the one before it. It
    // starts as the cost of building each prefix of aRight from nothing. For "ad" against "ads" it
    // goes from 0 1 2 3 to 1 0 1 2 after the "a" and 2 1 0 1 after the "d"; the last cell, 1, is
    // the answer.
    std::vector<size_t> row(aRight.size() + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= aLeft.size(); ++i)
    {
        // Keeps the previous row's value at j - 1, which the in-place update is about to overwrite
        // and the replace cost needs.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= aRight.size(); ++j)
        {
            // Read before row[j] is replaced: it is the cost of a deletion now and the diagonal of
            // the next column.
            const size_t above = row[j];
            const size_t replace = diagonal + (Lower(aLeft[i - 1]) == Lower(aRight[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, replace});
            diagonal = above;
        }
    }
    return row.back();
}

// Sections have no list of their own; one is known when at least one table row belongs to it, so
// removing a section's last row makes it unknown.
bool KnownSection(std::string_view aSection)
{
    return std::ranges::any_of(TABLE, [&](const SettingsFile::Setting& aRow)
                               { return SameName(aRow.Section, aSection); });
}

// Finds the section name with the fewest edits, such as "store" for "stor" at one edit. The strict
// comparison keeps the earlier row on a tie. There is no upper limit on the distance, so even a
// far-off name gets a suggestion; an empty section yields "ads", the shortest name, at three
// edits.
std::string NearestSection(std::string_view aSection)
{
    std::string_view best;
    size_t bestDistance = SIZE_MAX;
    for (const SettingsFile::Setting& row : TABLE)
        if (const size_t distance = Distance(aSection, row.Section); distance < bestDistance)
        {
            best = row.Section;
            bestDistance = distance;
        }
    return std::string(best);
}

// The nearest key of the section, else of the whole table, as "[section] key".
std::string NearestKey(std::string_view aSection, std::string_view aKey)
{
    // Null only until the first row is compared: any distance is below SIZE_MAX and TABLE is not
    // empty, so the dereference at the end relies on the table keeping at least one row.
    const SettingsFile::Setting* best = nullptr;
    size_t bestDistance = SIZE_MAX;
    for (const SettingsFile::Setting& row : TABLE)
    {
        // A key of another section is one edit further away.
        const size_t distance = Distance(aKey, row.Key) + (SameName(row.Section, aSection) ? 0 : 1);
        // Strict, so the earlier row wins a tie. For "fill_rat" in [ads.vundra] the section's own
        // fill_rate scores 1 and the same key in [ads.admob] scores 1 + 1 = 2, so the suggestion
        // stays in the section the player was editing.
        if (distance < bestDistance)
        {
            best = &row;
            bestDistance = distance;
        }
    }
    return "[" + std::string(best->Section) + "] " + std::string(best->Key);
}

// Undeclared keys are a programming fault: said once each, then read with an empty default.
const SettingsFile::Setting& Declared(std::string_view aSection, std::string_view aKey)
{
    // Static because it is returned by reference and must outlive the call. Its empty default
    // makes the getters fall back to an empty text, 0 or false.
    static constexpr SettingsFile::Setting UNDECLARED{"", "", T::eText, "", "", ""};
    const SettingsFile::Setting* row = SettingsFile::Find(aSection, aKey);
    if (!row)
    {
        Log::Error("SettingsFile: [" + std::string(aSection) + "] " + std::string(aKey) +
                   " is read but not declared in the settings table");
        return UNDECLARED;
    }
    return *row;
}

// A row's default as the file would give it; "(built in)" values are the reader's own.
std::string_view DefaultText(const SettingsFile::Setting& aRow)
{
    return aRow.Default.starts_with('(') ? std::string_view{} : aRow.Default;
}

// Turns a default's text into a number: "0.8" as a float gives 0.8. from_chars ignores the locale
// and leaves the value alone when nothing parses, so an empty default gives 0.
template <class N> N ParseDefault(std::string_view aText)
{
    N value{};
    std::from_chars(aText.data(), aText.data() + aText.size(), value);
    return value;
}
} // namespace

// The span refers to the constant table itself, so callers may keep it, and pointers to its rows,
// for the whole run.
std::span<const SettingsFile::Setting> SettingsFile::Table()
{
    return TABLE;
}

// A linear search in which both section and key must match, since keys such as load_delay occur in
// several sections. The first matching row wins; the pointer leads into the table and is not the
// caller's to free.
const SettingsFile::Setting* SettingsFile::Find(std::string_view aSection, std::string_view aKey)
{
    for (const Setting& row : TABLE)
        if (SameName(row.Section, aSection) && SameName(row.Key, aKey))
            return &row;
    return nullptr;
}

std::string_view SettingsFile::TypeName(EType aType)
{
    // Without a default label, compilers that warn about unhandled enumerators can point here when
    // EType grows. The return after the switch covers a value outside the enumerators.
    switch (aType)
    {
    case EType::eText:
        return "text";
    case EType::eWhole:
        return "whole number";
    case EType::eNumber:
        return "number";
    case EType::eSwitch:
        return "true/false";
    }
    return "text";
}

// Loads on demand, so the first read of a setting may touch the disk and log unknown names. The
// reference is to the shared state: a later Load or SetText replaces the contents behind it.
const IniFile& SettingsFile::Get()
{
    State& state = Settings();
    if (!state.Loaded)
        Load(Paths::ConfigFile(FILE_NAME));
    return state.File;
}

void SettingsFile::Load(const std::filesystem::path& aPath)
{
    State& state = Settings();
    // Set whether or not the file turns out to exist, so a missing file is looked for once and not
    // again at each read.
    state.Loaded = true;
    // Starts from an empty file so that a second load does not mix with the entries of the first,
    // and a missing file really clears them.
    state.File = IniFile();
    std::error_code error;
    // The error_code form does not throw; a path that cannot be examined gives false and is
    // treated like a missing file.
    if (std::filesystem::exists(aPath, error))
    {
        state.File.Load(aPath);
        WarnUnknown(state.File, aPath.string());
    }
}

void SettingsFile::SetText(std::string_view aText)
{
    State& state = Settings();
    // Marks the state as loaded so that the next Get keeps this text instead of reading the config
    // folder over it.
    state.Loaded = true;
    state.File = IniFile();
    state.File.Parse(aText);
    WarnUnknown(state.File, FILE_NAME);
}

// The table is consulted even when the file holds the key, so reading an undeclared key is logged
// either way. A row marked as built in falls back to an empty text, and the caller has to supply
// the real value.
std::string SettingsFile::GetString(std::string_view aSection, std::string_view aKey)
{
    return Get().GetString(aSection, aKey, DefaultText(Declared(aSection, aKey)));
}

// The default comes from the row's text, such as 0 for RefreshRate. The row's Range is not applied
// here, so keeping the number within it is left to the caller.
int SettingsFile::GetInt(std::string_view aSection, std::string_view aKey)
{
    return Get().GetInt(aSection, aKey, ParseDefault<int>(DefaultText(Declared(aSection, aKey))));
}

// Works as GetInt does, with a float default: video_seconds, written as "8", falls back to 8.0.
// Range is not applied here either.
float SettingsFile::GetFloat(std::string_view aSection, std::string_view aKey)
{
    return Get().GetFloat(aSection, aKey, ParseDefault<float>(DefaultText(Declared(aSection, aKey))));
}

// The default is true for the exact lower-case text "true" alone; a switch row spelled another
// way, or an undeclared key, falls back to false.
bool SettingsFile::GetBool(std::string_view aSection, std::string_view aKey)
{
    return Get().GetBool(aSection, aKey, DefaultText(Declared(aSection, aKey)) == "true");
}

// Checks the section first and the key second, since a key can be judged only inside a known
// section. An unknown section counts once however many keys it holds: one such section with three
// keys and two misspelt keys in [ads] give 3.
int SettingsFile::WarnUnknown(const IniFile& aFile, std::string_view aSource)
{
    int unknown = 0;
    std::vector<std::string> sectionsSaid;
    WarningLimiter warnings("SettingsFile: " + std::string(aSource));
    for (const IniFile::Entry& entry : aFile.Entries())
    {
        const std::string where = "line " + std::to_string(entry.Line) + ": ";
        if (!KnownSection(entry.Section))
        {
            // Said once a section, at its first header or key.
            std::string lower;
            // Lower-cased because section names ignore case: [Foo] and [FOO] are the same section
            // and share one warning.
            for (char c : entry.Section)
                lower += Lower(c);
            // Later entries of a section already reported are passed over without being counted.
            if (std::ranges::find(sectionsSaid, lower) != sectionsSaid.end())
                continue;
            sectionsSaid.push_back(lower);
            ++unknown;
            warnings.Warn(where +
                          (entry.Section.empty() ? "key '" + entry.Key + "' is outside any section"
                                                 : "unknown section [" + entry.Section + "]") +
                          " (nearest known: [" + NearestSection(entry.Section) + "]); ignored");
            continue;
        }
        // An entry with an empty key has no key to check, and its section is known by this point.
        if (entry.Key.empty() || Find(entry.Section, entry.Key))
            continue;
        ++unknown;
        warnings.Warn(where + "unknown key '" + entry.Key + "' in [" + entry.Section +
                      "] (nearest known: " + NearestKey(entry.Section, entry.Key) + "); ignored");
    }
    return unknown;
}

// Walks the table in order and writes a header, a description line and a commented assignment for
// the rows, so the output follows the table without a second list to maintain.
std::string SettingsFile::ExampleText()
{
    std::string text =
        "# velocitra.ini: the game's settings, every one at its default (velocitra --print-settings).\n"
        "# Put the file in the config folder ($XDG_CONFIG_HOME/velocitra or ~/.config/velocitra);\n"
        "# remove the '# ' before a key to set it. Sections and keys ignore case.\n";
    std::string_view section;
    for (const Setting& row : TABLE)
    {
        // A header is written whenever the section differs from the previous row's, so rows of one
        // section must stay next to each other or its header appears twice. The empty starting
        // value makes the first row write its own.
        if (row.Section != section)
        {
            section = row.Section;
            text += "\n[" + std::string(section) + "]\n";
        }
        // A built-in value is not written out: uncommented as it stands, the line changes nothing.
        const bool builtIn = row.Default.starts_with('(');
        text += "# " + std::string(row.Description) + " (" + std::string(TypeName(row.Type)) + ", " +
                std::string(row.Range) + (builtIn ? "; default built in" : "") + ")\n";
        // The key stays commented out, so the text as generated sets nothing. The first row ends
        // as "# RefreshRate = 0", and a built-in row ends after the equals sign.
        text += "# " + std::string(row.Key) + " = " + std::string(DefaultText(row)) + "\n";
    }
    return text;
}

} // namespace vel
