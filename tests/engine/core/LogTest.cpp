#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel
{

TEST(Log, SinkReceivesLinesAtOrAboveMinimumLevel)
{
    std::vector<std::string> lines;
    Log::Sink old = Log::SetSink([&](ELogLevel, std::string_view aText) { lines.emplace_back(aText); });
    const ELogLevel oldLevel = Log::MinimumLevel();
    Log::SetMinimumLevel(ELogLevel::eInfo);
    Log::Debug("hidden");
    Log::Info("shown");
    Log::Error("also shown");
    Log::SetMinimumLevel(oldLevel);
    Log::SetSink(old);
    EXPECT_EQ(lines, (std::vector<std::string>{"shown", "also shown"}));
}

} // namespace vel
