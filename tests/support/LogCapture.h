/*
 * Swaps the log sink for one that copies each text into a list, and puts the earlier sink back on
 * destruction, so nested captures must end in reverse order.
 */
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace vel::test
{

// Collects the log lines written while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        mPrevious = Log::SetSink([this](ELogLevel, std::string_view aText) { Lines.emplace_back(aText); });
    }
    ~LogCapture() { Log::SetSink(mPrevious); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Counts lines, not occurrences: a line holding aPart twice adds one.
    int Count(std::string_view aPart) const
    {
        int count = 0;
        for (const std::string& line : Lines)
            count += line.find(aPart) != std::string::npos ? 1 : 0;
        return count;
    }

    std::vector<std::string> Lines;

private:
    Log::Sink mPrevious;
};

} // namespace vel::test
