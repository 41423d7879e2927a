#include "game/data/SettingsFile.h"

#include "engine/platform/Paths.h"

#include <system_error>

namespace vel
{
namespace
{
struct State
{
    IniFile File;
    bool Loaded = false;
};

State& Settings()
{
    static State sState;
    return sState;
}
} // namespace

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
    state.Loaded = true;
    state.File = IniFile();
    std::error_code error;
    if (std::filesystem::exists(aPath, error))
        state.File.Load(aPath);
}

void SettingsFile::SetText(std::string_view aText)
{
    State& state = Settings();
    state.Loaded = true;
    state.File = IniFile();
    state.File.Parse(aText);
}

} // namespace vel
