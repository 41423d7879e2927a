/*
 * Takes one channel out of interleaved samples and measures level and period, each function
 * working from its arguments alone.
 */
#include "support/SignalMeasure.h"

#include <cmath>

namespace vel::test
{

// With two channels, channel 1 takes samples 1, 3, 5 and so on; aChannels must be above zero.
std::vector<float> Channel(std::span<const float> aInterleaved, int aChannels, int aChannel)
{
    std::vector<float> out;
    out.reserve(aInterleaved.size() / static_cast<size_t>(aChannels));
    for (size_t i = static_cast<size_t>(aChannel); i < aInterleaved.size();
         i += static_cast<size_t>(aChannels))
        out.push_back(aInterleaved[i]);
    return out;
}

float Rms(std::span<const float> aSamples)
{
    if (aSamples.empty())
        return 0.0f;
    double sum = 0.0;
    for (float s : aSamples)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(aSamples.size())));
}

float MeanPeriod(std::span<const float> aSamples)
{
    // Interpolated crossings, so the period is measured to a fraction of a sample.
    double first = -1.0, last = -1.0;
    int count = 0;
    for (size_t i = 1; i < aSamples.size(); ++i)
    {
        const float a = aSamples[i - 1], b = aSamples[i];
        if (a < 0.0f && b >= 0.0f)
        {
            // A straight line between the samples crosses zero at a / (a - b) of the step: -1 and
            // 3 give 0.25.
            const double at = static_cast<double>(i - 1) + a / (a - b);
            if (first < 0.0)
                first = at;
            last = at;
            ++count;
        }
    }
    // Crossings at 10, 20 and 30 enclose two periods, so the mean is 20 / 2 = 10.
    return count < 2 ? 0.0f : static_cast<float>((last - first) / (count - 1));
}

} // namespace vel::test
