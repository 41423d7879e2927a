#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// "key = value" lines under "[section]" headers; lines starting with '#' or ';' are comments.
// Sections and keys match without regard to ASCII case; a later key replaces an earlier one,
// and a key or section given twice is logged. Keys before the first header belong to the section
// "". A malformed line is logged by its number (never its text) and skipped. A file that is not
// a regular file of at most 16 MB is refused.
class IniFile
{
public:
    // A section header (Key empty) or a key, spelt as written, in the order read.
    struct Entry
    {
        std::string Section;
        std::string Key;
        size_t Line = 0;
    };

    // Replaces the contents with the parsed text; answers false when a line was skipped.
    bool Parse(std::string_view aText);
    // False (and empty contents) when the file cannot be read.
    bool Load(const std::filesystem::path& aPath);

    bool Has(std::string_view aSection, std::string_view aKey) const;
    std::string GetString(std::string_view aSection, std::string_view aKey,
                          std::string_view aDefault = {}) const;
    int GetInt(std::string_view aSection, std::string_view aKey, int aDefault = 0) const;
    float GetFloat(std::string_view aSection, std::string_view aKey, float aDefault = 0.0f) const;
    // true/false, yes/no, on/off, 1/0.
    bool GetBool(std::string_view aSection, std::string_view aKey, bool aDefault = false) const;

    void SetString(std::string_view aSection, std::string_view aKey, std::string_view aValue);
    size_t Count() const { return mValues.size(); }
    // Keys and sections the last Parse or Load met a second time.
    int Duplicates() const { return mDuplicates; }
    // What the last Parse or Load met, duplicates included, so callers can check names.
    const std::vector<Entry>& Entries() const { return mEntries; }

private:
    const std::string* Find(std::string_view aSection, std::string_view aKey) const;
    static std::string MakeKey(std::string_view aSection, std::string_view aKey);

    std::map<std::string, std::string, std::less<>> mValues; // "section\nkey" in lower case
    std::vector<Entry> mEntries;
    std::string mSource = "text";
    int mDuplicates = 0;
};

} // namespace vel
