#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/DemoScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/data/GameScenario.h"

namespace
{

struct AppOptions
{
    bool Headless = false;
    long Frames = -1;
    std::optional<double> FixedDelta;
    std::optional<unsigned> Seed;
    std::string DataDir;
    std::string Script;
    std::string Screenshot;
    std::string Scene;
    std::string Mode;
    std::string TimeOfDay;
};

// Race modes by their command-line names.
struct ModeName
{
    std::string_view Name;
    vel::GameScenario::EModeType Mode;
};
constexpr ModeName MODE_NAMES[] = {{"career", vel::GameScenario::EModeType::eCARRIER},
                                   {"endless", vel::GameScenario::EModeType::eINFINITE},
                                   {"timed", vel::GameScenario::EModeType::eTIME},
                                   {"free", vel::GameScenario::EModeType::eFREE}};

void PrintUsage()
{
    std::puts("usage: velocitra [--headless] [--frames N] [--fixed-dt S] [--seed N] [--data-dir DIR]\n"
              "                 [--script FILE] [--screenshot FILE] [--scene NAME]\n"
              "                 [--mode career|endless|timed|free] [--time morning|evening|midnight]");
}

// Answers nothing when the command line is unusable; the reason is logged.
std::optional<AppOptions> ParseOptions(int aArgc, char** aArgv)
{
    AppOptions options;
    for (int i = 1; i < aArgc; ++i)
    {
        const std::string_view arg = aArgv[i];
        auto value = [&]() -> std::optional<std::string>
        {
            if (i + 1 >= aArgc)
            {
                vel::Log::Error("velocitra: " + std::string(arg) + " needs a value");
                return std::nullopt;
            }
            return std::string(aArgv[++i]);
        };
        if (arg == "--headless")
            options.Headless = true;
        else if (arg == "--help" || arg == "-h")
            return std::nullopt;
        else if (arg == "--frames" || arg == "--fixed-dt" || arg == "--seed" || arg == "--data-dir" ||
                 arg == "--script" || arg == "--screenshot" || arg == "--scene" || arg == "--mode" ||
                 arg == "--time")
        {
            const auto text = value();
            if (!text)
                return std::nullopt;
            char* end = nullptr;
            if (arg == "--frames")
            {
                options.Frames = std::strtol(text->c_str(), &end, 10);
                if (*end != '\0' || options.Frames < 0)
                {
                    vel::Log::Error("velocitra: --frames takes a whole number, not '" + *text + "'");
                    return std::nullopt;
                }
            }
            else if (arg == "--fixed-dt")
            {
                const double delta = std::strtod(text->c_str(), &end);
                if (*end != '\0' || !(delta > 0.0 && delta <= 1.0))
                {
                    vel::Log::Error("velocitra: --fixed-dt takes seconds in (0, 1], not '" + *text + "'");
                    return std::nullopt;
                }
                options.FixedDelta = delta;
            }
            else if (arg == "--seed")
            {
                const unsigned long seed = std::strtoul(text->c_str(), &end, 10);
                if (*end != '\0')
                {
                    vel::Log::Error("velocitra: --seed takes a whole number, not '" + *text + "'");
                    return std::nullopt;
                }
                options.Seed = static_cast<unsigned>(seed);
            }
            else if (arg == "--data-dir")
                options.DataDir = *text;
            else if (arg == "--script")
                options.Script = *text;
            else if (arg == "--screenshot")
                options.Screenshot = *text;
            else if (arg == "--time")
            {
                if (*text != "morning" && *text != "evening" && *text != "midnight")
                {
                    vel::Log::Error("velocitra: --time takes morning, evening or midnight, not '" + *text +
                                    "'");
                    return std::nullopt;
                }
                options.TimeOfDay = *text;
            }
            else if (arg == "--mode")
            {
                bool known = false;
                for (const ModeName& mode : MODE_NAMES)
                    known = known || mode.Name == *text;
                if (!known)
                {
                    vel::Log::Error("velocitra: --mode takes career, endless, timed or free, not '" + *text +
                                    "'");
                    return std::nullopt;
                }
                options.Mode = *text;
            }
            else
                options.Scene = *text;
        }
        else
        {
            vel::Log::Error("velocitra: unknown option '" + std::string(arg) + "'");
            return std::nullopt;
        }
    }
    return options;
}

void LoadFirstScene(const AppOptions& aOptions)
{
    for (const ModeName& mode : MODE_NAMES)
        if (mode.Name == aOptions.Mode)
            vel::GameScenario::Instance().SetModeType(mode.Mode);
    using ETime = vel::GameScenario::ETimeOfDayType;
    if (!aOptions.TimeOfDay.empty())
        vel::GameScenario::Instance().SetTimeOfDayType(aOptions.TimeOfDay == "morning"   ? ETime::eMORNING
                                                       : aOptions.TimeOfDay == "evening" ? ETime::eEVENING
                                                                                         : ETime::eMIDNIGHT);
    if (!aOptions.Scene.empty())
    {
        if (!vel::SceneManager::LoadScene(aOptions.Scene))
            vel::Log::Error("velocitra: starting on an empty scene");
        return;
    }
    const std::string first = vel::SceneManager::SceneNameByBuildIndex(0);
    if (first.empty())
    {
        vel::Log::Info("velocitra: no scenes registered; showing the renderer's demo scene");
        vel::BuildRenderDemoScene();
        return;
    }
    vel::SceneManager::LoadScene(first);
}

} // namespace

int main(int aArgc, char** aArgv)
{
    const std::optional<AppOptions> parsed = ParseOptions(aArgc, aArgv);
    if (!parsed)
    {
        PrintUsage();
        return 2;
    }
    const AppOptions& options = *parsed;

    if (options.Seed)
        vel::Random::SetShared(*options.Seed);

    // Headless runs step a fixed frame time unless told otherwise, so they repeat exactly.
    std::optional<double> fixedDelta = options.FixedDelta;
    if (!fixedDelta && options.Headless)
        fixedDelta = 1.0 / 60.0;
    if (fixedDelta)
        vel::Time::SetRealtimeSource([] { return vel::Time::UnscaledTime(); });

    // Headless runs have no sound; a window without a sound card goes silent with one log line.
    // Before the platform starts its worker threads: opening OpenAL sets its log level.
    vel::AudioSystem::Create(options.Headless ? vel::EAudioBackend::eSilent : vel::EAudioBackend::eDevice);
    vel::PlatformServices::Start({options.Headless, options.DataDir});
    vel::Engine& engine = vel::Engine::Instance();
    vel::Device::SetHeadless(options.Headless);
    vel::RenderSetup renderSetup;
    renderSetup.headless = options.Headless;
    const std::shared_ptr<vel::RenderSystem> renderer = vel::RenderSystem::Setup(renderSetup);
    if (!options.Screenshot.empty())
        renderer->SetFinalScreenshot(options.Screenshot, options.Frames);
    vel::InputSystem::Setup({!options.Headless, options.Script});
    // After input (touches reach widgets in the same frame) and the renderer (its overlay draws them).
    vel::UISystem::Install();
    LoadFirstScene(options);

    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (long frame = 0; options.Frames < 0 || frame < options.Frames; ++frame)
    {
        double delta = 0.0;
        if (fixedDelta)
        {
            delta = *fixedDelta;
        }
        else
        {
            const Clock::time_point now = Clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        engine.Step(delta);
        const bool quitAsked = vel::PlatformServices::Frame();
        if (engine.QuitRequested() || quitAsked)
            break;
        if (options.Headless && options.Frames < 0 && vel::SceneManager::SceneCountInBuildSettings() == 0)
            break;
    }
    vel::Log::Info("velocitra: stopped after " + std::to_string(vel::Time::FrameCount()) + " frames");
    engine.Shutdown();
    vel::PlatformServices::Shutdown();
    return 0;
}
