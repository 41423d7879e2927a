#pragma once

#include "engine/platform/IniFile.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace vel
{

// The deployment settings of velocitra.ini in the config folder, read once on first use. A
// missing file leaves every setting at its built-in default. Every key the game reads is a row
// of Table(); a key or section the table does not know is logged once with its nearest match.
class SettingsFile
{
public:
    static constexpr std::string_view FILE_NAME = "velocitra.ini";

    enum class EType
    {
        eText,
        eWhole,
        eNumber,
        eSwitch
    };

    struct Setting
    {
        std::string_view Section;
        std::string_view Key;
        EType Type;
        // As written in the file; "" is empty, and a text in parentheses stands for a built-in value.
        std::string_view Default;
        std::string_view Range;
        std::string_view Description;
    };

    static std::span<const Setting> Table();
    // The row of a key (sections and keys without regard to ASCII case), else nullptr.
    static const Setting* Find(std::string_view aSection, std::string_view aKey);
    static std::string_view TypeName(EType aType);

    static const IniFile& Get();
    // Reads aPath now (tests); a missing file gives empty settings.
    static void Load(const std::filesystem::path& aPath);
    // Takes the settings from a text (tests).
    static void SetText(std::string_view aText);

    // A declared key's value, else its row's default.
    static std::string GetString(std::string_view aSection, std::string_view aKey);
    static int GetInt(std::string_view aSection, std::string_view aKey);
    static float GetFloat(std::string_view aSection, std::string_view aKey);
    static bool GetBool(std::string_view aSection, std::string_view aKey);

    // Logs one line for every key or section of aFile that the table does not know, naming the
    // nearest known one; answers how many.
    static int WarnUnknown(const IniFile& aFile, std::string_view aSource);
    // A commented velocitra.ini holding every row at its default (velocitra --print-settings).
    static std::string ExampleText();
};

} // namespace vel
