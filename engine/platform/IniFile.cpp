/*
 * Turns INI text into a lookup map and a record of the names met. Load reads a file and hands its
 * text to Parse, which fills the map, the entries and the duplicate count; the getters go through
 * Find, which builds its key the same way as Parse. A getter answers the caller's default when the
 * key is missing, and the typed ones also do so, with a warning, when the text does not convert.
 * SetString changes the map alone, so Entries and Duplicates still describe the last parse.
 */
#include "engine/platform/IniFile.h"

#include "engine/core/Log.h"
#include "engine/platform/TextFile.h"
#include "engine/platform/TextUtils.h"
#include "engine/platform/WarningLimiter.h"

namespace vel
{
namespace
{
// Only A to Z change, whatever the locale; the bytes of UTF-8 letters beyond ASCII pass through
// untouched.
std::string LowerAscii(std::string_view aText)
{
    std::string out(aText);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A value in matching double quotes keeps its inner spaces.
std::string_view Unquote(std::string_view aValue)
{
    // The size test keeps a lone quote from serving as both ends. Only the outer pair is removed;
    // quotes inside the value stay as they are.
    if (aValue.size() >= 2 && aValue.front() == '"' && aValue.back() == '"')
        return aValue.substr(1, aValue.size() - 2);
    return aValue;
}
} // namespace

// Parse splits its text at newlines, so a newline cannot occur in a parsed name and makes a clear
// separator: section "a" with key "bc" never meets section "ab" with key "c". " Video " and
// "Width" give "video\nwidth".
std::string IniFile::MakeKey(std::string_view aSection, std::string_view aKey)
{
    return LowerAscii(TextUtils::Trim(aSection)) + '\n' + LowerAscii(TextUtils::Trim(aKey));
}

bool IniFile::Parse(std::string_view aText)
{
    mValues.clear();
    mEntries.clear();
    mDuplicates = 0;
    // A UTF-8 byte order mark would otherwise stick to the first line and hide a '[' or become
    // part of a key.
    if (aText.substr(0, 3) == "\xEF\xBB\xBF")
        aText.remove_prefix(3);
    WarningLimiter warnings("IniFile: " + mSource);
    std::map<std::string, size_t, std::less<>> keyLines;
    std::map<std::string, size_t, std::less<>> sectionLines;
    std::string section;
    bool clean = true;
    size_t lineNumber = 0;
    while (!aText.empty())
    {
        const size_t end = aText.find('\n');
        const std::string_view raw = aText.substr(0, end);
        // The last line may lack a newline. npos + 1 wraps to 0, which would remove nothing and
        // keep the loop running forever, so that case takes all the rest.
        aText.remove_prefix(end == std::string_view::npos ? aText.size() : end + 1);
        ++lineNumber;
        const std::string_view line = TextUtils::Trim(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        if (line[0] == '[')
        {
            // "[]" and "[video" both fail here and end at the warning below. They are not tried as
            // keys, even with a '=' inside, and the current section stays in force for the lines
            // that follow.
            if (line.back() == ']' && line.size() > 2)
            {
                section = TextUtils::Trim(line.substr(1, line.size() - 2));
                mEntries.push_back({section, {}, lineNumber});
                const auto [seen, fresh] = sectionLines.emplace(LowerAscii(section), lineNumber);
                if (!fresh)
                {
                    ++mDuplicates;
                    warnings.Warn("line " + std::to_string(lineNumber) + ": section [" +
                                  Log::Escape(section) + "] is given again (first at line " +
                                  std::to_string(seen->second) + "); its keys join the earlier ones");
                }
                continue;
            }
        }
        else if (const size_t equals = line.find('='); equals != std::string_view::npos)
        {
            // The first '=' splits the line, so "url = a=b" gives key "url" and value "a=b".
            const std::string_view key = TextUtils::Trim(line.substr(0, equals));
            if (!key.empty())
            {
                std::string name = MakeKey(section, key);
                mEntries.push_back({section, std::string(key), lineNumber});
                const auto [seen, fresh] = keyLines.emplace(name, lineNumber);
                if (!fresh)
                {
                    ++mDuplicates;
                    // The key's name only: values may be secrets.
                    warnings.Warn("line " + std::to_string(lineNumber) + ": key '" + Log::Escape(key) +
                                  "' of [" + Log::Escape(section) + "] is given again (first at line " +
                                  std::to_string(seen->second) + "); the later value is used");
                    seen->second = lineNumber;
                }
                // Trimming comes before unquoting, so spaces outside the quotes go and those
                // inside stay. Assigning through the index is what lets a later value replace an
                // earlier one.
                mValues[std::move(name)] = Unquote(TextUtils::Trim(line.substr(equals + 1)));
                continue;
            }
        }
        // Bad headers, lines without '=' and lines with nothing before it arrive here; parsing
        // goes on, so the good lines still count.
        clean = false;
        // Never the line itself: it may hold a password.
        warnings.Warn("line " + std::to_string(lineNumber) +
                      " skipped: it is neither '[section]' nor 'key = value' (" +
                      std::to_string(line.size()) + " characters)");
    }
    return clean;
}

bool IniFile::Load(const std::filesystem::path& aPath)
{
    // Parse is not reached when the read fails, so the old contents have to be dropped here.
    mValues.clear();
    mEntries.clear();
    mDuplicates = 0;
    std::string reason;
    const std::optional<std::string> text = TextFile::Read(aPath, reason);
    if (!text)
    {
        Log::Warning("IniFile: " + Log::Escape(aPath.string(), 200) + " " + reason + "; it is not read");
        return false;
    }
    // Parse puts this name in its warnings; it is set back afterwards so that a later direct Parse
    // does not blame this file.
    mSource = aPath.string();
    // False here means skipped lines, with the good values kept, so a false from Load does not by
    // itself mean empty contents.
    const bool clean = Parse(*text);
    mSource = "text";
    return clean;
}

// The pointer leads into mValues and dies when Parse or Load clears the map, so the getters use it
// at once.
const std::string* IniFile::Find(std::string_view aSection, std::string_view aKey) const
{
    const auto it = mValues.find(MakeKey(aSection, aKey));
    return it == mValues.end() ? nullptr : &it->second;
}

bool IniFile::Has(std::string_view aSection, std::string_view aKey) const
{
    return Find(aSection, aKey) != nullptr;
}

std::string IniFile::GetString(std::string_view aSection, std::string_view aKey,
                               std::string_view aDefault) const
{
    const std::string* value = Find(aSection, aKey);
    return value ? *value : std::string(aDefault);
}

int IniFile::GetInt(std::string_view aSection, std::string_view aKey, int aDefault) const
{
    const std::string* value = Find(aSection, aKey);
    if (!value)
        return aDefault;
    if (const auto number = TextUtils::ParseInt(*value))
        return *number;
    Log::Warning("IniFile: [" + std::string(aSection) + "] " + std::string(aKey) + " = " +
                 Log::Quote(*value) + " is not a whole number");
    return aDefault;
}

float IniFile::GetFloat(std::string_view aSection, std::string_view aKey, float aDefault) const
{
    const std::string* value = Find(aSection, aKey);
    if (!value)
        return aDefault;
    if (const auto number = TextUtils::ParseFloat(*value))
        return *number;
    Log::Warning("IniFile: [" + std::string(aSection) + "] " + std::string(aKey) + " = " +
                 Log::Quote(*value) + " is not a number");
    return aDefault;
}

bool IniFile::GetBool(std::string_view aSection, std::string_view aKey, bool aDefault) const
{
    const std::string* value = Find(aSection, aKey);
    if (!value)
        return aDefault;
    const std::string word = LowerAscii(*value);
    if (word == "true" || word == "yes" || word == "on" || word == "1")
        return true;
    if (word == "false" || word == "no" || word == "off" || word == "0")
        return false;
    Log::Warning("IniFile: [" + std::string(aSection) + "] " + std::string(aKey) + " = " +
                 Log::Quote(*value) + " is not true or false");
    return aDefault;
}

void IniFile::SetString(std::string_view aSection, std::string_view aKey, std::string_view aValue)
{
    // The value is stored as given, neither trimmed nor unquoted, unlike one read by Parse.
    mValues[MakeKey(aSection, aKey)] = aValue;
}

} // namespace vel
