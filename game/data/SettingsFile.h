#pragma once

#include "engine/platform/IniFile.h"

#include <filesystem>
#include <string_view>

namespace vel
{

// The deployment settings of velocitra.ini in the config folder, read once on first use. A
// missing file leaves every setting at its built-in default.
class SettingsFile
{
public:
    static constexpr std::string_view FILE_NAME = "velocitra.ini";

    static const IniFile& Get();
    // Reads aPath now (tests, --config); a missing file gives empty settings.
    static void Load(const std::filesystem::path& aPath);
    // Takes the settings from a text (tests).
    static void SetText(std::string_view aText);
};

} // namespace vel
