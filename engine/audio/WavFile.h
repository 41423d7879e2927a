#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vel
{

// Reads and writes RIFF WAVE data. Written files are 16-bit PCM, the format every player reads.
class WavFile
{
public:
    struct Data
    {
        int channels = 0;
        int frequency = 0;
        std::vector<float> samples; // interleaved, in [-1, 1]
    };

    static std::vector<uint8_t> Encode(std::span<const float> aInterleaved, int aChannels, int aFrequency);
    // False (and one log line) when the bytes are not a WAVE file this reader knows.
    static bool Decode(std::span<const uint8_t> aBytes, Data& aOut);
    static bool Save(const std::string& aPath, std::span<const float> aInterleaved, int aChannels,
                     int aFrequency);
    static bool Load(const std::string& aPath, Data& aOut);
};

} // namespace vel
