/*
 * Switches to the configured time scale for a button click and puts the wanted scale back
 * afterwards.
 */
#include "game/race/ButtonClickTimeScale.h"

#include "engine/core/Time.h"
#include "game/data/Config.h"
#include "game/shell/time/DelayedInvoke.h"

namespace vel
{

void ButtonClickTimeScale::Click(Behaviour& aHost)
{
    // Only the first of overlapping clicks saves the scale; a later one would save the click's
    // own.
    if (!msPending)
        msRestore = Time::TimeScale();
    msPending = true;
    const std::uint64_t click = ++msSerial;
    Time::SetTimeScale(Config::Game::TimeScale);
    DelayedInvoke(aHost, CLICK_SECONDS,
                  [click]
                  {
                      // A newer click or a Reset changes msSerial, which turns this callback into
                      // a no-op.
                      if (click != msSerial || !msPending)
                          return;
                      msPending = false;
                      Time::SetTimeScale(msRestore);
                  });
}

void ButtonClickTimeScale::Set(float aScale)
{
    msRestore = aScale;
    Time::SetTimeScale(aScale);
}

void ButtonClickTimeScale::Reset()
{
    msPending = false;
    ++msSerial;
}

} // namespace vel
