#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SoftwareRasteriser.h"
#include "engine/platform/StorageNotice.h"
#include "engine/platform/TextFile.h"
#include "engine/platform/Window.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "game/content/CarMeshes.h"
#include "game/content/InterfaceAtlas.h"
#include "game/content/InterfaceSounds.h"
#include "game/content/VehicleSoundBank.h"
#include "game/data/GameScenario.h"
#include "game/data/SettingsFile.h"
#include "game/data/StoreCheck.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/multiplayer/RtmImplRooms.h"
#include "game/race/GameManager.h"
#include "game/services/PlatformServicesHost.h"
#include "game/startup/Entrence.h"
#include "game/startup/GameLoader.h"
#include "game/vehicle/car/VehicleDrivingData.h"

namespace
{

struct AppOptions
{
    bool Headless = false;
    long Frames = -1;
    std::optional<double> FixedDelta;
    int PaceHz = 0;
    std::optional<int> Traffic;
    std::optional<unsigned> Seed;
    std::string DataDir;
    std::string Script;
    std::string Screenshot;
    std::string Scene;
    std::string Mode;
    std::string TimeOfDay;
    int Width = 1280;
    int Height = 720;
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

// Searches a quick race at once and races it on --scene (default "Highway").
constexpr std::string_view ONLINE_MODE = "online";
constexpr const char* ONLINE_DEFAULT_SCENE = "Highway";
constexpr int MAX_PACE_HZ = 1000;
constexpr float ONLINE_TRAFFIC = 10.0f;
constexpr int MAX_TRAFFIC = 40;

constexpr long long MAX_FRAMES = 1000000000LL;
constexpr unsigned long long MAX_SEED = 4294967295ULL;

std::string SceneList()
{
    std::string list;
    for (const std::string& name : vel::SceneManager::SceneNames())
        list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? "(none registered)" : list;
}

void PrintUsage(std::FILE* aOut)
{
    std::fputs("usage: velocitra [--headless] [--frames N] [--fixed-dt S] [--seed N] [--data-dir DIR]\n"
               "                 [--script FILE] [--screenshot FILE] [--scene NAME] [--size WxH]\n"
               "                 [--mode career|endless|timed|free|online] [--rooms HOST:PORT]\n"
               "                 [--time morning|evening|midnight] [--pace HZ] [--traffic N]\n"
               "                 [--print-settings] [--version] [--help]\n",
               aOut);
}

void PrintHelp()
{
    PrintUsage(stdout);
    std::printf(
        "\n"
        "  --headless         run without a window or sound (a fixed 1/60 s step unless --fixed-dt)\n"
        "  --frames N         stop after N frames (0 to %lld); without it the game runs until it quits\n"
        "  --fixed-dt S       step the game by S seconds a frame (0 < S <= 1) instead of the clock\n"
        "  --pace HZ          with --fixed-dt (or --headless): run at most HZ frames a second of\n"
        "                     the wall clock (1 to %d), so that two runs racing online keep step\n"
        "  --seed N           seed of the shared random sequence (0 to %llu)\n"
        "  --data-dir DIR     keep the player's progress in DIR (one run owns a folder at a time)\n"
        "  --script FILE      replay timed input from FILE (docs/script-format.md; at most 16 MB)\n"
        "  --screenshot FILE  write the last frame as a PNG (needs a window: use\n"
        "                     SDL_VIDEODRIVER=offscreen rather than --headless)\n"
        "  --scene NAME       start on scene NAME instead of the first one\n"
        "  --mode MODE        race mode of a track scene: career, endless, timed or free\n"
        "                     (career races the stored mission on its own track); online searches\n"
        "                     a quick race on the room server at once and races it on --scene\n"
        "  --traffic N        traffic cars per 400 m of an online race (0 to %d, default 10)\n"
        "  --time TIME        time of day of the race: morning, evening or midnight (midnight on\n"
        "                     Highway, Desert or City races as its Night scene does)\n"
        "  --size WxH         window or offscreen size in pixels (default 1280x720)\n"
        "  --rooms HOST:PORT  the room server of online races (else [online] server of velocitra.ini)\n"
        "  --print-settings   print every velocitra.ini setting at its default, commented\n"
        "  --version          print the version and build\n"
        "  --help, -h         print this help\n"
        "  Options with a value take it as --opt value or --opt=value.\n"
        "\n"
        "scenes: %s\n"
        "\n"
        "keys: Up accelerate, Down brake, Left/Right steer, Q hand brake, W/D shift up/down,\n"
        "      E selector, F nitro, C camera, J/L and I/K tilt (without a sensor),\n"
        "      Escape (or Back) pause and back,\n"
        "      F5 cloud save, F6 leaderboards, F7 achievements, F8 sign in or out\n"
        "\n"
        "settings: velocitra.ini in $XDG_CONFIG_HOME/velocitra (else ~/.config/velocitra)\n"
        "\n"
        "exit codes: 0 done, 1 no window could open, 2 unusable command line or file\n",
        MAX_FRAMES, MAX_PACE_HZ, MAX_SEED, MAX_TRAFFIC, SceneList().c_str());
}

// The whole text must be a number within [aMin, aMax]; never wrapped.
template <class T> std::optional<T> ParseNumber(std::string_view aText, T aMin, T aMax)
{
    T value{};
    const char* end = aText.data() + aText.size();
    const auto [ptr, error] = std::from_chars(aText.data(), end, value);
    if (error != std::errc() || ptr != end || !(value >= aMin && value <= aMax))
        return std::nullopt;
    return value;
}

// What a run that does not start prints instead.
enum class EPrint
{
    eNothing,
    eHelp,
    eVersion,
    eSettings
};

struct ParseResult
{
    std::optional<AppOptions> Options;
    int ExitCode = 2;
    EPrint Print = EPrint::eNothing;
};

std::string VersionLine()
{
    return "velocitra " VELOCITRA_VERSION " (build " VELOCITRA_BUILD ")";
}

// Answers no options when the run should not start: --help, --version, --print-settings (exit
// 0) or an unusable command line (exit 2, the reason logged).
ParseResult ParseOptions(int aArgc, char** aArgv)
{
    AppOptions options;
    const auto refuse = [](const std::string& aReason)
    {
        vel::Log::Error("velocitra: " + aReason);
        return ParseResult{std::nullopt, 2};
    };
    // "--opt=value" is split into "--opt" "value"; joined marks the options given that way.
    std::vector<std::string> args;
    std::vector<bool> joined;
    for (int i = 1; i < aArgc; ++i)
    {
        const std::string_view arg = aArgv[i];
        const size_t equals = arg.find('=');
        if (arg.starts_with("--") && equals != std::string_view::npos)
        {
            args.emplace_back(arg.substr(0, equals));
            args.emplace_back(arg.substr(equals + 1));
            joined.insert(joined.end(), {true, false});
        }
        else
        {
            args.emplace_back(arg);
            joined.push_back(false);
        }
    }
    const int count = static_cast<int>(args.size());
    for (int i = 0; i < count; ++i)
    {
        const std::string_view arg = args[i];
        const bool flag = arg == "--headless" || arg == "--help" || arg == "-h" || arg == "--version" ||
                          arg == "--print-settings";
        if (flag && joined[i])
            return refuse(std::string(arg) + " takes no value");
        if (arg == "--headless")
            options.Headless = true;
        else if (arg == "--help" || arg == "-h")
            return ParseResult{std::nullopt, 0, EPrint::eHelp};
        else if (arg == "--version")
            return ParseResult{std::nullopt, 0, EPrint::eVersion};
        else if (arg == "--print-settings")
            return ParseResult{std::nullopt, 0, EPrint::eSettings};
        else if (arg == "--frames" || arg == "--fixed-dt" || arg == "--seed" || arg == "--data-dir" ||
                 arg == "--script" || arg == "--screenshot" || arg == "--scene" || arg == "--mode" ||
                 arg == "--size" || arg == "--time" || arg == "--pace" || arg == "--traffic")
        {
            if (i + 1 >= count || args[i + 1].empty())
                return refuse(std::string(arg) + " needs a value");
            const std::string text = args[++i];
            if (arg == "--frames")
            {
                const auto frames = ParseNumber<long long>(text, 0, MAX_FRAMES);
                if (!frames)
                    return refuse("--frames takes a whole number from 0 to " + std::to_string(MAX_FRAMES) +
                                  ", not '" + text + "'");
                options.Frames = static_cast<long>(*frames);
            }
            else if (arg == "--fixed-dt")
            {
                const auto delta = ParseNumber<double>(text, 0.0, 1.0);
                if (!delta || !(*delta > 0.0))
                    return refuse("--fixed-dt takes seconds in (0, 1], not '" + text + "'");
                options.FixedDelta = *delta;
            }
            else if (arg == "--pace")
            {
                const auto hz = ParseNumber<int>(text, 1, MAX_PACE_HZ);
                if (!hz)
                    return refuse("--pace takes frames a second from 1 to " + std::to_string(MAX_PACE_HZ) +
                                  ", not '" + text + "'");
                options.PaceHz = *hz;
            }
            else if (arg == "--traffic")
            {
                const auto traffic = ParseNumber<int>(text, 0, MAX_TRAFFIC);
                if (!traffic)
                    return refuse("--traffic takes a density from 0 to " + std::to_string(MAX_TRAFFIC) +
                                  ", not '" + text + "'");
                options.Traffic = *traffic;
            }
            else if (arg == "--seed")
            {
                const auto seed = ParseNumber<unsigned long long>(text, 0, MAX_SEED);
                if (!seed)
                    return refuse("--seed takes a whole number from 0 to " + std::to_string(MAX_SEED) +
                                  ", not '" + text + "'");
                options.Seed = static_cast<unsigned>(*seed);
            }
            else if (arg == "--data-dir")
                options.DataDir = text;
            else if (arg == "--script")
                options.Script = text;
            else if (arg == "--screenshot")
                options.Screenshot = text;
            else if (arg == "--size")
            {
                int width = 0;
                int height = 0;
                char tail = 0;
                if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width < 320 ||
                    height < 240 || width > 7680 || height > 4320)
                    return refuse("--size takes WIDTHxHEIGHT in pixels, not '" + text + "'");
                options.Width = width;
                options.Height = height;
            }
            else if (arg == "--time")
            {
                if (text != "morning" && text != "evening" && text != "midnight")
                    return refuse("--time takes morning, evening or midnight, not '" + text + "'");
                options.TimeOfDay = text;
            }
            else if (arg == "--mode")
            {
                bool known = false;
                for (const ModeName& mode : MODE_NAMES)
                    known = known || mode.Name == text;
                if (!known && text != ONLINE_MODE)
                    return refuse("--mode takes career, endless, timed, free or online, not '" + text + "'");
                options.Mode = text;
            }
            else
                options.Scene = text;
        }
        else if (arg == "--rooms")
        {
            std::string host;
            std::uint16_t port = 0;
            if (i + 1 >= count || !vel::RtmImplRooms::ParseAddress(args[i + 1], host, port))
                return refuse("--rooms takes HOST:PORT of the room server");
            vel::RtmImplRooms::SetServerAddress(args[++i]);
        }
        else
            return refuse("unknown option '" + std::string(arg) + "'");
    }
    if (options.Headless && !options.Screenshot.empty())
        return refuse("--screenshot needs a window and a headless run draws nothing; use "
                      "SDL_VIDEODRIVER=offscreen without --headless");
    if (!options.Scene.empty() && !vel::SceneManager::IsRegistered(options.Scene))
        return refuse("there is no scene '" + options.Scene + "'; scenes: " + SceneList());
    if (!options.Script.empty())
    {
        std::string reason;
        if (!vel::TextFile::Read(options.Script, reason))
            return refuse("--script " + options.Script + " " + reason);
    }
    return ParseResult{std::move(options), 0};
}

// While the player's progress is not being saved, a line at the top of the screen says so. It
// lives under the scene's interface root and comes back after every scene load.
class StorageNoticeLine
{
public:
    void Update()
    {
        if (mLabel.Get() || !vel::StorageNotice::Raised())
            return;
        vel::UIRoot* root = vel::Object::FindObjectOfType<vel::UIRoot>();
        if (!root)
            return;
        vel::GameObject* object = vel::GameObject::Create("Storage Notice", root->GetTransform());
        auto* panel = object->AddComponent<vel::UIPanel>();
        panel->SetDepth(10000);
        vel::GameObject* text = vel::GameObject::Create("Text", object->GetTransform());
        auto* label = text->AddComponent<vel::UILabel>();
        label->SetDimensions(static_cast<int>(root->Width()) - 40, 30);
        label->SetFontSize(22);
        label->SetAlignment(vel::EUITextAlignment::eCenter);
        label->SetColor(vel::Color(1.0f, 0.85f, 0.2f, 1.0f));
        label->SetEffect(vel::EUILabelEffect::eOutline);
        label->SetEffectColor(vel::Color(0.0f, 0.0f, 0.0f, 1.0f));
        label->SetSupportEncoding(false);
        label->SetText(vel::LocalizedStringBuilder::ProgressNotSaved());
        text->GetTransform()->SetLocalPosition(vel::Vector3(0.0f, root->Height() * 0.5f - 24.0f, 0.0f));
        mLabel = label;
    }

private:
    vel::Ref<vel::UILabel> mLabel;
};

// An online run: search a quick race now and load the track once the room is set up. Later
// set-ups (a rematch) are the race's own to load.
void StartOnlineSearch(const AppOptions& aOptions)
{
    vel::GameScenario& scenario = vel::GameScenario::Instance();
    const std::string scene = aOptions.Scene.empty() ? ONLINE_DEFAULT_SCENE : aOptions.Scene;
    scenario.SetModeType(vel::GameScenario::EModeType::eMULTIPLAYER);
    scenario.SetWayType(vel::GameScenario::EWayType::eTWO_WAY);
    scenario.SetTrafficDensity(aOptions.Traffic ? static_cast<float>(*aOptions.Traffic) : ONLINE_TRAFFIC);
    scenario.SetLevel(vel::GameManager::LevelNameOfScene(scene));
    if (scene.ends_with("Night"))
        scenario.SetTimeOfDayType(vel::GameScenario::ETimeOfDayType::eMIDNIGHT);
    vel::MultiplayerManager& match = vel::MultiplayerManager::Instance();
    auto launched = std::make_shared<bool>(false);
    match.OnLoadGameEvent.Add(
        [launched, scene]
        {
            if (*launched)
                return;
            *launched = true;
            vel::Log::Info("velocitra: the room is set up; loading " + scene);
            vel::SceneManager::LoadSceneAsync(scene);
        });
    match.OnLeftRoomEvent.Add(
        [launched]
        {
            // Without the race nothing else would say the search is over.
            if (!*launched)
                vel::Log::Warning("velocitra: the online search ended without a race");
        });
    vel::Log::Info("velocitra: searching a quick online race");
    match.CreateRoom(0, "", "", "");
}

// The main thread's CPU time: a frame's own work, apart from the time others took the core.
double ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void LoadFirstScene(const AppOptions& aOptions)
{
    if (aOptions.Mode == ONLINE_MODE)
    {
        StartOnlineSearch(aOptions);
        return;
    }
    // The race settings are only made when asked for: making them marks the first run, and the
    // first scene must still see a fresh folder as one (its language follows the system's).
    if (!aOptions.Mode.empty() || !aOptions.TimeOfDay.empty())
    {
        for (const ModeName& mode : MODE_NAMES)
            if (mode.Name == aOptions.Mode)
                vel::GameScenario::Instance().SetModeType(mode.Mode);
        using ETime = vel::GameScenario::ETimeOfDayType;
        if (!aOptions.TimeOfDay.empty())
            vel::GameScenario::Instance().SetTimeOfDayType(aOptions.TimeOfDay == "morning" ? ETime::eMORNING
                                                           : aOptions.TimeOfDay == "evening"
                                                               ? ETime::eEVENING
                                                               : ETime::eMIDNIGHT);
        // A career race is the stored mission, on its own track, in its own light and traffic.
        if (vel::GameScenario::Instance().ModeType() == vel::GameScenario::EModeType::eCARRIER &&
            !aOptions.Mode.empty())
        {
            vel::GameScenario::Instance().Init();
            if (vel::GameLoader::ApplyCarrierSettings())
            {
                const std::string scene = vel::GameLoader::GameSceneName();
                if (!aOptions.Scene.empty() && aOptions.Scene != scene)
                    vel::Log::Info("velocitra: the career mission races on '" + scene + "', not '" +
                                   aOptions.Scene + "'");
                if (!vel::SceneManager::LoadScene(scene))
                    vel::Log::Error("velocitra: starting on an empty scene");
                return;
            }
        }
    }
    if (!aOptions.Scene.empty())
    {
        if (!vel::SceneManager::LoadScene(aOptions.Scene))
            vel::Log::Error("velocitra: starting on an empty scene");
        return;
    }
    const std::string first = vel::SceneManager::SceneNameByBuildIndex(0);
    if (first.empty())
    {
        vel::Log::Error("velocitra: no scenes registered");
        return;
    }
    vel::SceneManager::LoadScene(first);
}

} // namespace

int main(int aArgc, char** aArgv)
{
    const ParseResult parsed = ParseOptions(aArgc, aArgv);
    if (!parsed.Options)
    {
        if (parsed.Print == EPrint::eHelp)
            PrintHelp();
        else if (parsed.Print == EPrint::eVersion)
            std::printf("%s\n", VersionLine().c_str());
        else if (parsed.Print == EPrint::eSettings)
            std::fputs(vel::SettingsFile::ExampleText().c_str(), stdout);
        else
            PrintUsage(stderr);
        return parsed.ExitCode;
    }
    const AppOptions& options = *parsed.Options;
    vel::Log::Info(VersionLine());

    if (options.Seed)
        vel::Random::SetShared(*options.Seed);
    // [display] RasteriserThreads: the software rasteriser's drawing threads (0 or absent:
    // automatic). Before the GL driver loads, and before any other thread: it sets the
    // environment.
    if (!options.Headless)
        vel::SoftwareRasteriser::Configure(vel::SettingsFile::GetInt("display", "RasteriserThreads"));
    // The interface's pictures and sounds are made while the window, the sound and the
    // services start.
    vel::InterfaceAtlas::Prepare();
    vel::InterfaceSounds::Prepare();
    // The cars' sounds too, under the logo of a windowed run: the menu's car is then built
    // without making them. Headless runs (tests, online bots) make them when a car needs them.
    if (!options.Headless)
    {
        std::vector<int> cylinderCounts;
        for (const vel::VehicleDrivingData& car : vel::VehicleDrivingTable())
            if (std::find(cylinderCounts.begin(), cylinderCounts.end(), car.CylinderCount) ==
                cylinderCounts.end())
                cylinderCounts.push_back(car.CylinderCount);
        vel::VehicleSoundBank::Prepare(std::move(cylinderCounts));
    }

    // Headless runs step a fixed frame time unless told otherwise, so they repeat exactly.
    std::optional<double> fixedDelta = options.FixedDelta;
    if (!fixedDelta && options.Headless)
        fixedDelta = 1.0 / 60.0;
    if (fixedDelta)
        vel::Time::SetRealtimeSource([] { return vel::Time::UnscaledTime(); });

    // Headless runs have no sound; a window without a sound card goes silent with one log line.
    // Before the platform starts its worker threads: opening OpenAL sets its log level.
    vel::AudioSystem::Create(options.Headless ? vel::EAudioBackend::eSilent : vel::EAudioBackend::eDevice);
    // [display] RenderScale: the 3D scene's share of the window's size (0 or absent: automatic).
    // Read before the services' worker starts: it reads the settings too.
    const float renderScale = vel::SettingsFile::GetFloat("display", "RenderScale");
    // The player's store opens (and is checked before anything is written: a store from other
    // [store] settings is left alone) while a windowed run opens its window and GL context,
    // which touch neither.
    const auto startServices = [&options]
    {
        vel::PlatformServices::Start({options.Headless, options.DataDir});
        vel::StoreCheck::Verify();
    };
    std::future<void> services;
    if (options.Headless)
        startServices();
    else
        services = std::async(std::launch::async, startServices);
    vel::Engine& engine = vel::Engine::Instance();
    vel::RenderSetup renderSetup;
    renderSetup.headless = options.Headless;
    renderSetup.width = options.Width;
    renderSetup.height = options.Height;
    renderSetup.renderScale = renderScale;
    const std::shared_ptr<vel::RenderSystem> renderer = vel::RenderSystem::Setup(renderSetup);
    if (services.valid())
        services.get();
    // The workers started first are done before anything they use is torn down.
    const auto finish = [&engine]
    {
        vel::InterfaceAtlas::Get();
        vel::InterfaceSounds::FinishPreparing();
        vel::VehicleSoundBank::FinishPreparing();
        vel::CarMeshes::FinishPreparing();
        engine.Shutdown();
        vel::PlatformServices::Shutdown();
    };
    // Running on invisibly would look like a hang: say how to run without a display instead.
    if (!options.Headless && !renderer->GetWindow())
    {
        vel::Log::Error("velocitra: no window could open; run with --headless, or with "
                        "SDL_VIDEODRIVER=offscreen to draw without a display");
        finish();
        return 1;
    }
    if (!options.Screenshot.empty())
        renderer->SetFinalScreenshot(options.Screenshot, options.Frames);
    vel::InputSystem::Setup({!options.Headless, options.Script});
    // After input (touches reach widgets in the same frame) and the renderer (its overlay draws them).
    vel::UISystem::Install();
    vel::PlatformServicesHost::Install();
    LoadFirstScene(options);

    StorageNoticeLine notice;
    // A scene's first frame, once presented, is logged: start-up is measured to the menu on
    // screen, not to its objects being made.
    std::string shownScene;
    if (renderer->GetWindow())
        shownScene = vel::SceneManager::ActiveScene()->Name();
    const auto loadedHandler = vel::SceneManager::OnSceneLoaded().Add(
        [&shownScene, &renderer](vel::Scene& aScene)
        {
            if (renderer->GetWindow())
                shownScene = aScene.Name();
        });
    // A real-time run paces to the display's refresh ([display] RefreshRate of velocitra.ini
    // overrides it); fixed-step runs (tests, benchmarks) go flat out, and the renderer keeps
    // the driver's queue to one frame either way.
    std::optional<vel::FramePacer> pacer;
    if (fixedDelta && options.PaceHz > 0)
        pacer.emplace(options.PaceHz);
    else if (!fixedDelta)
    {
        const vel::Window* window = renderer->GetWindow();
        pacer.emplace(vel::FramePacer::ChooseHz(vel::SettingsFile::GetInt("display", "RefreshRate"),
                                                window ? window->RefreshRate() : 0));
    }
    // A windowed real-time run took a moment to open its window: the logo's lead-in counts it.
    if (!fixedDelta && renderer->GetWindow())
        vel::Entrence::SetOpeningTime(static_cast<float>(vel::Time::RealtimeSinceStartup()));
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
        const Clock::time_point stepStart = Clock::now();
        const double stepCpuStart = ThreadCpuMilliseconds();
        engine.Step(delta);
        if (!shownScene.empty())
        {
            const double stepMs = std::chrono::duration<double, std::milli>(Clock::now() - stepStart).count();
            vel::Log::Info("velocitra: '" + shownScene + "' on screen (frame " + std::to_string(frame) +
                           ", " + std::to_string(static_cast<int>(stepMs)) + " ms, " +
                           std::to_string(static_cast<int>(ThreadCpuMilliseconds() - stepCpuStart)) +
                           " ms of CPU)");
            shownScene.clear();
        }
        // The cars' meshes are made on a worker once the first frame is out, so the menu's
        // showroom is built without making them.
        if (frame == 0 && !options.Headless)
            vel::CarMeshes::Prepare();
        notice.Update();
        // A scene about to activate (the menu after the logo) starts its frame at once. On the
        // logo, a still picture, a frame also runs when a timed step falls due between two
        // refreshes, so the logo's steps keep their times to the millisecond, not the frame.
        // Fixed-step runs paced with --pace keep every period: two racing online keep step.
        if (pacer && (fixedDelta || !vel::SceneManager::ActivationDue()))
        {
            const double wake = vel::World::Instance().NextRealTimeWake();
            if (!fixedDelta && wake >= 0.0 && vel::SceneManager::ActiveScene()->BuildIndex() == 0)
                pacer->Wait(Clock::now() +
                            std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(wake - vel::Time::RealtimeSinceStartup())));
            else
                pacer->Wait();
        }
        const bool quitAsked = vel::PlatformServices::Frame();
        if (engine.QuitRequested() || quitAsked)
            break;
        if (options.Headless && options.Frames < 0 && vel::SceneManager::SceneCountInBuildSettings() == 0)
            break;
    }
    vel::SceneManager::OnSceneLoaded().Remove(loadedHandler);
    vel::Log::Info("velocitra: stopped after " + std::to_string(vel::Time::FrameCount()) + " frames");
    finish();
    return 0;
}
