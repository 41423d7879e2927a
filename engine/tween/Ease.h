#pragma once

#include <string_view>

namespace vel
{

// The easing curves of the tween library; each maps the elapsed fraction t in 0..1 to progress.
enum class EEase
{
    eLinear,
    eQuadIn,
    eQuadOut,
    eQuadInOut,
    eCubicIn,
    eCubicOut,
    eCubicInOut,
    eQuartIn,
    eQuartOut,
    eQuartInOut,
    eQuintIn,
    eQuintOut,
    eQuintInOut,
    eSineIn,
    eSineOut,
    eSineInOut,
    eExpoIn,
    eExpoOut,
    eExpoInOut,
    eCircIn,
    eCircOut,
    eCircInOut,
    eBackIn,
    eBackOut,
    eBackInOut,
    eElasticIn,
    eElasticOut,
    eElasticInOut,
    eBounceIn,
    eBounceOut,
    eBounceInOut,
    eCount
};

class Ease
{
public:
    // Progress for the elapsed fraction aT (clamped to 0..1). Every curve gives 0 at 0 and 1 at 1.
    static float Evaluate(EEase aEase, float aT);

    // "easeOutCubic", "linear", ...; the lower camel case names used in data. Unknown names give
    // aFallback and one log line.
    static EEase FromName(std::string_view aName, EEase aFallback = EEase::eExpoOut);
    static std::string_view Name(EEase aEase);
};

} // namespace vel
