/*
 * Turns lines such as "frame 10 key tap Space" into events and replays them as calls on Input.
 * Load hands a file's text to Parse, which splits each line with Words, checks it in ParseEvent
 * and appends the good ones to mEvents. Poll then walks mEvents once with the cursor mNext and
 * passes each due event to Fire, which makes the matching Feed call. A tap takes two polls: Fire
 * sends the press and queues the release in mPendingReleases, and the next Poll sends that.
 */
#include "engine/input/InputScript.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/TextFile.h"
#include "engine/platform/WarningLimiter.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace vel
{

namespace
{

// Added to a script's pointer number to form the source id given to FeedTouch: pointer 3 becomes
// 1003.
constexpr long long SCRIPT_POINTER_BASE = 1000;
// Pointer ids are the script's own names for fingers; kept small so source ids never overlap.
constexpr long long MAX_POINTER = 1000000;

// Finite numbers only: "nan" or "inf" would never come due, or come due at once.
bool ToNumber(const std::string& aText, double& aValue)
{
    // from_chars stops at the first character it cannot use, so ptr == end is what rejects
    // leftovers: "1.5s" yields 1.5 but fails. An empty text fails through ec.
    const char* end = aText.data() + aText.size();
    auto [ptr, ec] = std::from_chars(aText.data(), end, aValue);
    return ec == std::errc() && ptr == end && std::isfinite(aValue);
}

// Whole numbers only: "12.5" stops at the dot and fails, and a value too large for long long fails
// through ec.
bool ToInteger(const std::string& aText, long long& aValue)
{
    const char* end = aText.data() + aText.size();
    auto [ptr, ec] = std::from_chars(aText.data(), end, aValue);
    return ec == std::errc() && ptr == end;
}

// One line's words, with a trailing quoted text kept whole.
std::vector<std::string> Words(const std::string& aLine, std::string& aQuoted)
{
    std::vector<std::string> words;
    std::string rest = aLine;
    if (auto quote = rest.find('"'); quote != std::string::npos)
    {
        // The last quote on the line closes the text, so quotes inside it are kept. With a single
        // quote, close equals quote and the text runs to the end of the line.
        auto close = rest.rfind('"');
        aQuoted = close > quote ? rest.substr(quote + 1, close - quote - 1) : rest.substr(quote + 1);
        rest = rest.substr(0, quote);
    }
    std::istringstream stream(rest);
    std::string word;
    while (stream >> word)
        words.push_back(word);
    return words;
}

// On failure aError is set and aEvent may be half filled, so the caller must drop it.
bool ParseEvent(const std::vector<std::string>& aWords, const std::string& aQuoted, ScriptEvent& aEvent,
                std::string& aError)
{
    // The shortest valid line has three words, as in "time 2 quit". The reads of aWords[0] to
    // aWords[2] and the begin() + 3 below rely on this check.
    if (aWords.size() < 3)
    {
        aError = "expected 'frame N' or 'time S' and an event";
        return false;
    }
    if (aWords[0] == "frame")
    {
        aEvent.byFrame = true;
        if (!ToInteger(aWords[1], aEvent.frame) || aEvent.frame < 0)
        {
            aError = "bad frame '" + aWords[1] + "'";
            return false;
        }
    }
    else if (aWords[0] == "time")
    {
        aEvent.byFrame = false;
        if (!ToNumber(aWords[1], aEvent.time) || aEvent.time < 0)
        {
            aError = "bad time '" + aWords[1] + "'";
            return false;
        }
    }
    else
    {
        aError = "a line starts with 'frame' or 'time'";
        return false;
    }
    const std::string& verb = aWords[2];
    std::vector<std::string> args(aWords.begin() + 3, aWords.end());
    // Reads aCount numbers from args, starting at aFrom. Fails when there are too few words or one
    // is not a number.
    auto numbers = [&](std::size_t aFrom, std::size_t aCount, double* aOut)
    {
        if (args.size() < aFrom + aCount)
            return false;
        for (std::size_t i = 0; i < aCount; ++i)
            if (!ToNumber(args[aFrom + i], aOut[i]))
                return false;
        return true;
    };
    if (verb == "key")
    {
        if (args.size() != 2)
        {
            aError = "key takes down|up|tap and a key name";
            return false;
        }
        // The name is resolved while parsing, not at replay, so an unknown key is reported with
        // its line number.
        aEvent.key = KeyFromName(args[1]);
        if (aEvent.key == EKeyCode::eNone)
        {
            aError = "unknown key " + Log::Quote(args[1]);
            return false;
        }
        if (args[0] == "down")
            aEvent.action = EScriptAction::eKeyDown;
        else if (args[0] == "up")
            aEvent.action = EScriptAction::eKeyUp;
        else if (args[0] == "tap")
            aEvent.action = EScriptAction::eKeyTap;
        else
        {
            aError = "key takes down, up or tap";
            return false;
        }
        return true;
    }
    if (verb == "touch")
    {
        long long pointer = 0;
        double xy[2] = {0, 0};
        if (args.size() < 2 || !ToInteger(args[1], pointer) || pointer < 0 || pointer > MAX_POINTER)
        {
            aError = "touch takes down|move|up|tap, a pointer id and x y";
            return false;
        }
        aEvent.pointer = static_cast<int>(pointer);
        // args[0] is the action and args[1] the pointer, so x y start at 2. Missing coordinates
        // are no error yet, because an up may leave them out.
        bool hasXy = numbers(2, 2, xy);
        aEvent.position = Vector2{static_cast<float>(xy[0]), static_cast<float>(xy[1])};
        if (args[0] == "down" && hasXy)
            aEvent.action = EScriptAction::eTouchDown;
        else if (args[0] == "move" && hasXy)
            aEvent.action = EScriptAction::eTouchMove;
        else if (args[0] == "tap" && hasXy)
            aEvent.action = EScriptAction::eTouchTap;
        else if (args[0] == "up")
            aEvent.action = EScriptAction::eTouchUp;
        else
        {
            aError = "touch takes down|move|up|tap, a pointer id and x y";
            return false;
        }
        // An up without a position ends where the finger is.
        if (aEvent.action == EScriptAction::eTouchUp && !hasXy)
            aEvent.position = Vector2{-1, -1};
        return true;
    }
    if (verb == "tilt")
    {
        double xyz[3] = {0, 0, 0};
        if (!numbers(0, 3, xyz))
        {
            aError = "tilt takes x y z";
            return false;
        }
        aEvent.action = EScriptAction::eTilt;
        aEvent.tilt =
            Vector3{static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2])};
        return true;
    }
    if (verb == "text")
    {
        // The text comes from the quoted part, not from args, so its spaces survive the splitting
        // into words.
        aEvent.action = EScriptAction::eText;
        aEvent.text = aQuoted;
        return true;
    }
    if (verb == "pause" || verb == "resume" || verb == "quit")
    {
        aEvent.action = verb == "pause"    ? EScriptAction::ePause
                        : verb == "resume" ? EScriptAction::eResume
                                           : EScriptAction::eQuit;
        return true;
    }
    aError = "unknown event " + Log::Quote(verb);
    return false;
}

} // namespace

bool InputScript::Load(const std::string& aPath)
{
    std::string reason;
    const std::optional<std::string> text = TextFile::Read(aPath, reason);
    if (!text)
    {
        Log::Error("InputScript: " + Log::Quote(aPath, 200) + " " + reason + "; no input is replayed");
        return false;
    }
    Parse(*text);
    return true;
}

// Appends to the events already held and leaves mNext alone, so a second call adds its lines after
// the first one's.
int InputScript::Parse(const std::string& aText)
{
    int errors = 0;
    WarningLimiter warnings("InputScript");
    std::istringstream lines(aText);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        // A '#' starts a comment only if no quote stands before it, so text "#1" keeps its hash.
        // Without a quote find gives npos, the largest value, and the comparison holds.
        if (auto hash = line.find('#'); hash != std::string::npos && line.find('"') > hash)
            line.resize(hash);
        std::string quoted;
        std::vector<std::string> words = Words(line, quoted);
        if (words.empty())
            continue;
        ScriptEvent event;
        event.line = number;
        std::string error;
        if (!ParseEvent(words, quoted, event, error))
        {
            warnings.Warn("line " + std::to_string(number) + ": " + error);
            ++errors;
            continue;
        }
        mEvents.push_back(event);
    }
    return errors;
}

void InputScript::Poll(long long aFrame, double aTime)
{
    // Last poll's releases are taken out first, so taps fired below queue theirs in an empty list
    // and wait for the next poll.
    std::vector<ScriptEvent> releases = std::move(mPendingReleases);
    mPendingReleases.clear();
    for (const ScriptEvent& release : releases)
        Fire(release);
    // Events fire in file order; one that is not yet due holds back the ones after it.
    while (mNext < mEvents.size())
    {
        const ScriptEvent& event = mEvents[mNext];
        // Using >= lets an event fire late if its exact frame or time was stepped over. The small
        // tolerance absorbs rounding: 0.1 added ten times gives just under 1.0, yet an event at
        // time 1 is due.
        bool due = event.byFrame ? aFrame >= event.frame : aTime + 1e-9 >= event.time;
        if (!due)
            break;
        Fire(event);
        ++mNext;
    }
}

void InputScript::Fire(const ScriptEvent& aEvent)
{
    long long source = SCRIPT_POINTER_BASE + aEvent.pointer;
    if (aEvent.action == EScriptAction::eTouchDown || aEvent.action == EScriptAction::eTouchMove ||
        aEvent.action == EScriptAction::eTouchTap)
        mLastPositions[aEvent.pointer] = aEvent.position;
    switch (aEvent.action)
    {
    case EScriptAction::eKeyDown:
        Input::FeedKey(aEvent.key, true);
        break;
    case EScriptAction::eKeyUp:
        Input::FeedKey(aEvent.key, false);
        break;
    case EScriptAction::eKeyTap:
    {
        // The key stays down until the next Poll sends the queued copy, which differs only in its
        // action.
        Input::FeedKey(aEvent.key, true);
        ScriptEvent release = aEvent;
        release.action = EScriptAction::eKeyUp;
        mPendingReleases.push_back(release);
        break;
    }
    case EScriptAction::eTouchDown:
        Input::FeedTouch(source, ETouchPhase::eBegan, aEvent.position);
        break;
    case EScriptAction::eTouchMove:
        Input::FeedTouch(source, ETouchPhase::eMoved, aEvent.position);
        break;
    case EScriptAction::eTouchUp:
    {
        Vector2 at = aEvent.position;
        // Two negative coordinates mark an up written without a position. A pointer that had no
        // down, move or tap before gets a default Vector2 from the map.
        if (at.x < 0 && at.y < 0)
            at = mLastPositions[aEvent.pointer];
        Input::FeedTouch(source, ETouchPhase::eEnded, at);
        break;
    }
    case EScriptAction::eTouchTap:
    {
        Input::FeedTouch(source, ETouchPhase::eBegan, aEvent.position);
        // The copy keeps the position, so the finger lifts where it landed.
        ScriptEvent release = aEvent;
        release.action = EScriptAction::eTouchUp;
        mPendingReleases.push_back(release);
        break;
    }
    case EScriptAction::eTilt:
        Input::FeedTilt(aEvent.tilt);
        break;
    case EScriptAction::eText:
        Input::FeedText(aEvent.text);
        break;
    case EScriptAction::ePause:
        Input::FeedPause(true);
        break;
    case EScriptAction::eResume:
        Input::FeedPause(false);
        break;
    case EScriptAction::eQuit:
        Input::FeedQuit();
        break;
    }
}

} // namespace vel
