#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace vel::test
{

// Measurements of rendered sound for audio tests. Interleaved stereo unless a channel is taken out.
std::vector<float> Channel(std::span<const float> aInterleaved, int aChannels, int aChannel);
float Rms(std::span<const float> aSamples);
// Mean distance in samples between upward zero crossings; 0 when there are fewer than two.
float MeanPeriod(std::span<const float> aSamples);

} // namespace vel::test
