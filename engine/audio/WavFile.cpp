/*
 * Writes float samples as 16-bit PCM WAV and reads 8-bit PCM, 16-bit PCM and 32-bit float WAV back
 * into floats. Save has Encode build the whole file in memory before opening the path, and Load
 * reads the whole file before Decode walks through its chunks. Numbers are put together byte by
 * byte, lowest first, so the machine's own byte order does not matter for them. Save, Load and
 * Decode log a line and return false when they fail.
 */
#include "engine/audio/WavFile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vel
{
namespace
{
void PutU32(std::vector<uint8_t>& aOut, uint32_t aValue)
{
    for (int i = 0; i < 4; ++i)
        aOut.push_back(static_cast<uint8_t>(aValue >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& aOut, uint16_t aValue)
{
    aOut.push_back(static_cast<uint8_t>(aValue));
    aOut.push_back(static_cast<uint8_t>(aValue >> 8));
}

void PutTag(std::vector<uint8_t>& aOut, const char* aTag)
{
    for (int i = 0; i < 4; ++i)
        aOut.push_back(static_cast<uint8_t>(aTag[i]));
}

uint32_t GetU32(const uint8_t* aBytes)
{
    return static_cast<uint32_t>(aBytes[0]) | static_cast<uint32_t>(aBytes[1]) << 8 |
           static_cast<uint32_t>(aBytes[2]) << 16 | static_cast<uint32_t>(aBytes[3]) << 24;
}

uint16_t GetU16(const uint8_t* aBytes)
{
    return static_cast<uint16_t>(aBytes[0] | aBytes[1] << 8);
}

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
} // namespace

std::vector<uint8_t> WavFile::Encode(std::span<const float> aInterleaved, int aChannels, int aFrequency)
{
    // Two bytes per sample: one second of stereo at 48000 Hz is 96000 samples and 192000 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(aInterleaved.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it counts 44 - 8 = 36 header bytes
    // plus the data.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, FORMAT_PCM);
    PutU16(out, static_cast<uint16_t>(aChannels));
    PutU32(out, static_cast<uint32_t>(aFrequency));
    // Bytes per second, then bytes per frame: stereo at 48000 Hz gives 192000 and 4.
    PutU32(out, static_cast<uint32_t>(aFrequency * aChannels * 2));
    PutU16(out, static_cast<uint16_t>(aChannels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : aInterleaved)
    {
        // Without the clamp, a mix louder than 1 would wrap round to the opposite sign as int16.
        // Scaling by 32767 lets +1 fit, and -1 becomes -32767.
        const float c = std::clamp(s, -1.0f, 1.0f);
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

bool WavFile::Decode(std::span<const uint8_t> aBytes, Data& aOut)
{
    const uint8_t* b = aBytes.data();
    if (aBytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
    {
        Log::Warning("WavFile: not a RIFF WAVE header");
        return false;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t frequency = 0;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= aBytes.size())
    {
        const uint32_t size = GetU32(b + pos + 4);
        const size_t body = pos + 8;
        // Written as a subtraction so that a huge size cannot overflow a sum; body is never past
        // the end because of the loop condition. A chunk that claims more bytes than remain ends
        // the search.
        if (size > aBytes.size() - body)
            break;
        if (std::memcmp(b + pos, "fmt ", 4) == 0 && size >= 16)
        {
            format = GetU16(b + body);
            channels = GetU16(b + body + 2);
            frequency = GetU32(b + body + 4);
            bits = GetU16(b + body + 14);
            // An extensible header keeps the real format code in the first two bytes of its
            // sub-format, at offset 24, hence the 26 bytes needed.
            if (format == FORMAT_EXTENSIBLE && size >= 26)
                format = GetU16(b + body + 24);
            haveFormat = true;
        }
        else if (std::memcmp(b + pos, "data", 4) == 0 && haveFormat)
        {
            const bool known =
                (format == FORMAT_PCM && (bits == 8 || bits == 16)) || (format == FORMAT_FLOAT && bits == 32);
            if (!known || channels == 0 || frequency == 0)
                break;
            const size_t width = bits / 8;
            // Rounds down, so a stray last byte in 16-bit data is dropped.
            const size_t count = size / width;
            // aOut is written only once the format is accepted; a failed Decode leaves it as it
            // was.
            aOut.channels = channels;
            aOut.frequency = static_cast<int>(frequency);
            aOut.samples.resize(count);
            for (size_t i = 0; i < count; ++i)
            {
                const uint8_t* s = b + body + i * width;
                // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255 about
                // 0.992.
                if (bits == 8)
                    aOut.samples[i] = (static_cast<float>(s[0]) - 128.0f) / 128.0f;
                else if (bits == 16)
                    aOut.samples[i] = static_cast<float>(static_cast<int16_t>(GetU16(s))) / 32768.0f;
                else
                {
                    const uint32_t raw = GetU32(s);
                    std::memcpy(&aOut.samples[i], &raw, sizeof(float));
                }
            }
            return true;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte chunk
        // takes 6. Unknown chunks, and data that comes before the format, are skipped here too.
        pos = body + size + (size & 1);
    }
    Log::Warning("WavFile: no readable format and data chunks");
    return false;
}

bool WavFile::Save(const std::string& aPath, std::span<const float> aInterleaved, int aChannels,
                   int aFrequency)
{
    const std::vector<uint8_t> bytes = Encode(aInterleaved, aChannels, aFrequency);
    std::ofstream file(aPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers both opening
    // and writing.
    if (!file)
    {
        Log::Error("WavFile: cannot write " + aPath);
        return false;
    }
    return true;
}

bool WavFile::Load(const std::string& aPath, Data& aOut)
{
    std::ifstream file(aPath, std::ios::binary);
    if (!file)
    {
        Log::Error("WavFile: cannot open " + aPath);
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    return Decode(bytes, aOut);
}

} // namespace vel
