/*
 * Checks how clips are built from float samples, 16-bit samples and WAV bytes, and which input is
 * refused with an empty result. The fixture collects log text for the length of a case, so a
 * refusal can be checked by its message too. WAV data goes from encoder to bytes or disk and back,
 * and is compared with what went in.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vel
{
namespace
{

class QuietLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sink captures this, so TearDown has to put the old one back before the fixture and
        // its vector are gone.
        mOld = Log::SetSink([this](ELogLevel, std::string_view aText) { lines.emplace_back(aText); });
    }
    void TearDown() override { Log::SetSink(mOld); }
    std::vector<std::string> lines;

private:
    Log::Sink mOld;
};

using AudioClipTest = QuietLog;

struct BadClip
{
    size_t samples;
    int channels;
    int frequency;
};

TEST_F(AudioClipTest, RejectsDataThatIsNotASoundWithOneLine)
{
    // In turn: no samples, three samples that do not fill two channels, three channels, and a rate
    // of zero.
    for (const BadClip c :
         {BadClip{0, 1, 44100}, BadClip{3, 2, 44100}, BadClip{4, 3, 44100}, BadClip{4, 1, 0}})
    {
        lines.clear();
        EXPECT_FALSE(AudioClip::CreateFloat("bad", std::vector<float>(c.samples), c.channels, c.frequency));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("AudioClip: ", 0), 0u);
    }
}

TEST_F(AudioClipTest, Int16AndFloatReadTheSame)
{
    // 16384 / 32768 is 0.5 and -32768 / 32768 is -1, the same values the float clip is given.
    const auto a = AudioClip::CreateInt16("a", {0, 16384, -32768, 32767}, 2, 8000);
    const auto b = AudioClip::CreateFloat("b", {0.0f, 0.5f, -1.0f, 2.0f}, 2, 8000);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Samples(), 2);
    EXPECT_NE(a->Id(), b->Id());
    EXPECT_FLOAT_EQ(a->SampleAt(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(b->SampleAt(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(a->SampleAt(1, 0), -1.0f);
    EXPECT_FLOAT_EQ(b->SampleAt(1, 1), 1.0f); // clamped
    // Two frames exist, 0 and 1; reading past the end gives silence.
    EXPECT_EQ(b->SampleAt(2, 0), 0.0f);
    EXPECT_EQ(a->DataBytes(), 8u);
}

TEST_F(AudioClipTest, WavRoundTripKeepsShapeAndRate)
{
    std::vector<float> samples;
    for (int i = 0; i < 200; ++i)
        samples.push_back(static_cast<float>(i % 20 - 10) / 10.0f);
    const std::vector<uint8_t> bytes = WavFile::Encode(samples, 2, 22050);
    // A 44-byte header, then 200 samples of two bytes each.
    EXPECT_EQ(bytes.size(), 44u + 400u);
    const auto clip = AudioClip::FromWav("round", bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Samples(), 100);
    // Index i * 2 + 1 picks the second channel; the tolerance is about two 16-bit steps.
    for (int i = 0; i < 100; ++i)
        EXPECT_NEAR(clip->SampleAt(i, 1), samples[static_cast<size_t>(i) * 2 + 1], 1.0f / 16000.0f);
}

TEST_F(AudioClipTest, WavFileOnDisk)
{
    const std::string path = ::testing::TempDir() + "/clip_roundtrip.wav";
    ASSERT_TRUE(WavFile::Save(path, std::vector<float>{0.25f, -0.25f}, 1, 8000));
    WavFile::Data data;
    ASSERT_TRUE(WavFile::Load(path, data));
    EXPECT_EQ(data.channels, 1);
    EXPECT_NEAR(data.samples[1], -0.25f, 1e-4f);
    std::remove(path.c_str());
}

TEST_F(AudioClipTest, TruncatedWavIsRefused)
{
    std::vector<uint8_t> bytes = WavFile::Encode(std::vector<float>(10, 0.1f), 1, 8000);
    // Thirty bytes end inside the 44-byte header.
    bytes.resize(30);
    EXPECT_FALSE(AudioClip::FromWav("cut", bytes));
    bytes = {'R', 'I', 'F', 'F'};
    EXPECT_FALSE(AudioClip::FromWav("tiny", bytes));
}

} // namespace
} // namespace vel
