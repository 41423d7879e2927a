/*
 * Gives the platform tests two scope-bound helpers: one diverts the process-wide log sink into a
 * list, the other owns a temporary folder.
 */
#pragma once

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vel::test
{

// Collects log lines while alive.
class LogCapture
{
public:
    // The sink holds this object's address, so a capture must stay where it was built. Nested
    // captures have to end in reverse order, since each puts back the sink it found.
    LogCapture()
    {
        mOld = Log::SetSink([this](ELogLevel, std::string_view aText) { mLines.emplace_back(aText); });
    }
    ~LogCapture() { Log::SetSink(mOld); }

    const std::vector<std::string>& Lines() const { return mLines; }
    size_t CountContaining(std::string_view aText) const
    {
        size_t count = 0;
        for (const std::string& line : mLines)
            count += line.find(aText) != std::string::npos ? 1 : 0;
        return count;
    }

private:
    Log::Sink mOld;
    std::vector<std::string> mLines;
};

// A fresh folder, removed with everything in it at the end.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp fills in the X characters in place. If it fails, mPath stays empty and the
        // destructor removes nothing.
        std::string pattern = (std::filesystem::temp_directory_path() / "velocitra-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            mPath = pattern;
    }
    ~TempFolder()
    {
        std::error_code error;
        if (!mPath.empty())
            std::filesystem::remove_all(mPath, error);
    }
    const std::filesystem::path& Path() const { return mPath; }
    std::filesystem::path operator/(const std::string& aName) const { return mPath / aName; }

private:
    std::filesystem::path mPath;
};

} // namespace vel::test
