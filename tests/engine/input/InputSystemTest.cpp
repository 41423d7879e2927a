/*
 * Runs the engine loop with a script file as its input and checks that key, pause and quit events
 * reach a component and the engine. The script is written to disk first, the input system is set
 * up from its path, and each Step then plays one script frame while Listener logs what it sees.
 */
#include "support/EngineFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"

#include <filesystem>
#include <fstream>

namespace vel::test
{

namespace
{

class InputSystemRun : public EngineFixture
{
};

struct Listener : Behaviour
{
    std::vector<std::string> seen;
    void Update() override
    {
        // The frame number is logged too, which pins down when the press arrived and that it was
        // seen once.
        if (Input::GetKeyDown(EKeyCode::eSpace))
            seen.push_back("space@" + std::to_string(Time::FrameCount()));
    }
    void OnApplicationPause(bool aPaused) override { seen.push_back(aPaused ? "pause" : "resume"); }
};

} // namespace

TEST_F(InputSystemRun, ScriptDrivesFramesPauseAndQuit)
{
    std::filesystem::path path = std::filesystem::path(VELOCITRA_BINARY_DIR) / "input-system.script";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Setup is given its path.
    std::ofstream(path) << "frame 2 key tap Space\nframe 3 pause\nframe 4 resume\nframe 6 quit\n";
    auto system = InputSystem::Setup({false, path.string()});
    auto* listener = GameObject::Create("listener")->AddComponent<Listener>();
    int frames = 0;
    // The limit of 20 ends the loop if the quit event does not arrive.
    while (!Engine::Instance().QuitRequested() && frames < 20)
    {
        Step();
        ++frames;
    }
    // Script frames count from 0, so a quit in frame 6 takes seven steps. Time::FrameCount runs
    // one ahead, which is why the tap of frame 2 is logged as space@3.
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"space@3", "pause", "resume"}));
    EXPECT_TRUE(system->Script().Finished());
    EXPECT_TRUE(Device::QuitRequested());
    // The quit request is held by Device and not by this test, so it is cleared for those that run
    // later.
    Device::ClearQuit();
}

} // namespace vel::test
