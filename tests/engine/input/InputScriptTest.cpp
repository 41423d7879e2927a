/*
 * Plays small text scripts into the engine's static Input state and checks what a game would read
 * back on each frame. The fixture's Run parses a script, then for each frame begins the input
 * frame, polls the script and records one string, and the test compares the list with the expected
 * one. Other tests feed Input directly, or check the parser's error count and the key name table.
 * Input outlives a single test, so the tests that feed it also reset it.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

#include <string>
#include <vector>

namespace vel
{

namespace
{

// A key or touch left down by one test would show up in the next, so the state is reset on both
// sides of each test.
class ScriptedInput : public ::testing::Test
{
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Runs the script for aFrames frames at 60 frames a second and records one line a frame.
    std::vector<std::string> Run(const std::string& aScript, int aFrames,
                                 const std::function<std::string()>& aRecord)
    {
        InputScript script;
        // Parse returns the number of rejected lines, so a typo in a test's script fails here and
        // not as a puzzling frame mismatch.
        EXPECT_EQ(script.Parse(aScript), 0);
        std::vector<std::string> lines;
        for (int frame = 0; frame < aFrames; ++frame)
        {
            // BeginFrame must come before Poll: it drops the last frame's edges and text, so what
            // Poll feeds is still there when aRecord reads it.
            Input::BeginFrame();
            script.Poll(frame, frame / 60.0);
            lines.push_back(aRecord());
        }
        return lines;
    }

    // Three fixed columns, down edge, held and up edge: "DH-" is the frame of the press, "-H-" a
    // later held frame and "--U" the release, where the key no longer counts as held.
    static std::string KeyState(EKeyCode aKey)
    {
        std::string s;
        s += Input::GetKeyDown(aKey) ? "D" : "-";
        s += Input::GetKey(aKey) ? "H" : "-";
        s += Input::GetKeyUp(aKey) ? "U" : "-";
        return s;
    }

    // Lists the touches as "id:phase@x,y" joined by spaces, with positions cut to whole numbers so
    // that the strings compare exactly.
    static std::string TouchState()
    {
        if (Input::TouchCount() == 0)
            return "none";
        // Indexed by the numeric value of the phase, so the order here has to follow the order of
        // ETouchPhase.
        const char* PHASES[] = {"began", "moved", "stationary", "ended", "canceled"};
        std::string s;
        for (const Touch& t : Input::Touches())
            s += (s.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" +
                 PHASES[static_cast<int>(t.phase)] + "@" + std::to_string(static_cast<int>(t.position.x)) +
                 "," + std::to_string(static_cast<int>(t.position.y));
        return s;
    }
};

} // namespace

// A tap spreads over two frames: pressed in frame 5 and released in frame 6, so a game sees both
// edges.
TEST_F(ScriptedInput, KeyEdgesFrameByFrame)
{
    const std::string script = "frame 1 key down Up\n"
                               "frame 3 key up Up\n"
                               "frame 5 key tap up   # names are case-blind\n";
    auto lines = Run(script, 8, [] { return KeyState(EKeyCode::eUpArrow); });
    EXPECT_EQ(lines, (std::vector<std::string>{"---", "DH-", "-H-", "--U", "---", "DH-", "--U", "---"}));
}

// BackPressed reports the press and not the hold: Escape stays down through frames 1 to 3 and
// gives one "B" at frame 0. A press of Back counts in the same way.
TEST_F(ScriptedInput, BackKeyOncePerPress)
{
    const std::string script = "frame 0 key down Escape\n"
                               "frame 4 key up Escape\n"
                               "frame 5 key down Back\n"
                               "frame 6 key up Back\n";
    auto lines = Run(script, 7, [] { return std::string(Input::BackPressed() ? "B" : "."); });
    EXPECT_EQ(lines, (std::vector<std::string>{"B", ".", ".", ".", ".", "B", "."}));
}

// An ended touch stays listed for the frame in which it ends and is gone in the next. An up
// without coordinates keeps the last position (110,55), while one with coordinates moves there
// first (305,60). Script finger 2 is reported as id 0, since no other touch is down by then, while
// finger 1 keeps its id after finger 0 has left.
TEST_F(ScriptedInput, TouchesMoveThroughTheirPhases)
{
    const std::string script = "frame 1 touch down 0 100 50\n"
                               "frame 2 touch down 1 300 60\n"
                               "frame 3 touch move 0 110 55\n"
                               "frame 4 touch up 0\n"
                               "frame 6 touch up 1 305 60\n"
                               "frame 8 touch tap 2 10 20\n";
    auto lines = Run(script, 11, [] { return TouchState(); });
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "none",
                         "0:began@100,50",
                         "0:stationary@100,50 1:began@300,60",
                         "0:moved@110,55 1:stationary@300,60",
                         "0:ended@110,55 1:stationary@300,60",
                         "1:stationary@300,60",
                         "1:ended@305,60",
                         "none",
                         "0:began@10,20",
                         "0:ended@10,20",
                         "none",
                     }));
}

// A timed event fires in the first frame whose time has reached it: frame 2 is at 0.033 s and
// frame 3 at 3/60 = 0.05 s. The tilt stays in force afterwards, the text lasts one frame, and a #
// inside quotes does not start a comment.
TEST_F(ScriptedInput, TimedEventsTiltAndText)
{
    const std::string script = "time 0.05 tilt 0.25 -0.5 -0.8\n"
                               "time 0.05 text \"plate #1\"\n";
    // Text is dropped unless text input has been started, so this has to come before Run.
    Input::StartTextInput();
    auto lines = Run(script, 5,
                     [] {
                         return std::to_string(static_cast<int>(Input::Acceleration().x * 100)) + "|" +
                                Input::InputString();
                     });
    Input::StopTextInput();
    EXPECT_EQ(lines, (std::vector<std::string>{"0|", "0|", "0|", "25|plate #1", "25|"}));
}

// Comments and empty lines are no errors. A bad number, a negative frame, an unknown verb or key
// and a missing argument each count as one.
TEST_F(ScriptedInput, BadLinesAreSkippedAndCounted)
{
    struct Case
    {
        const char* line;
        int errors;
    };
    const Case cases[] = {
        {"frame 1 key down Space", 0},
        {"# only a comment", 0},
        {"", 0},
        {"frame x key down Space", 1},
        {"frame -1 key down Space", 1},
        {"time 0.5 key press Space", 1},
        {"frame 1 key down NoSuchKey", 1},
        {"frame 1 touch down 0 10", 1},
        {"frame 1 tilt 1 2", 1},
        {"later 1 key down A", 1},
        {"frame 1 jump", 1},
        {"time 2.5 pause", 0},
        {"time 2.5 quit", 0},
    };
    for (const Case& c : cases)
    {
        // A new script for each case keeps one line's events and errors out of the next.
        InputScript script;
        EXPECT_EQ(script.Parse(c.line), c.errors) << c.line;
    }
}

// With no sensor data the device reads as lying flat, (0, 0, -1), and J and L tilt it to negative
// and positive x.
TEST(Input, KeysStandInForTheAccelerometer)
{
    Input::Reset();
    EXPECT_EQ(Input::Acceleration(), (Vector3{0, 0, -1}));
    Input::FeedKey(EKeyCode::eJ, true);
    EXPECT_LT(Input::Acceleration().x, 0.0f);
    // J is released before L is pressed, so that the sign of x comes from L alone.
    Input::FeedKey(EKeyCode::eJ, false);
    Input::FeedKey(EKeyCode::eL, true);
    EXPECT_GT(Input::Acceleration().x, 0.0f);
    // L is still held here, so x = 0.1 shows that the sensor value replaces the key tilt and is
    // not added to it.
    Input::FeedSensor({0.1f, -0.9f, -0.2f});
    EXPECT_FLOAT_EQ(Input::Acceleration().x, 0.1f) << "a real sensor wins over the keys";
    Input::Reset();
}

// Follows one left-button drag as a touch: press at x = 20, move to 25 for a delta of 5, then
// release. The touch disappears at the BeginFrame after the release.
TEST(Input, MouseIsATouchAndPauseIsReportedOncePerChange)
{
    Input::Reset();
    std::vector<bool> pauses;
    int handler = Input::AddPauseHandler([&](bool aPaused) { pauses.push_back(aPaused); });
    Input::BeginFrame();
    Input::FeedMouseButton(0, true, {20, 30});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::eBegan);
    Input::BeginFrame();
    Input::FeedMouseMove({25, 30});
    EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::eMoved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 5.0f);
    Input::BeginFrame();
    Input::FeedMouseButton(0, false, {25, 30});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::eEnded);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0) << "out of range answers a default touch";

    Input::FeedPause(true);
    // A repeated pause is no change, so the handler must not run a second time.
    Input::FeedPause(true);
    Input::FeedPause(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // The handler holds a reference to the local vector, so it has to be unregistered before the
    // test returns.
    Input::RemovePauseHandler(handler);
    Input::FeedText("ignored");
    EXPECT_EQ(Input::InputString(), "") << "text arrives only while an edit field asked for it";
    Input::Reset();
}

TEST(KeyCode, NamesRoundTrip)
{
    // Covers the codes from 1 up to eCount, so a new key needs a name that leads back to it; two
    // keys sharing one name would fail. A name that matches no key gives eNone.
    for (int k = 1; k < static_cast<int>(EKeyCode::eCount); ++k)
    {
        auto key = static_cast<EKeyCode>(k);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("f13"), EKeyCode::eNone);
}

} // namespace vel
