#pragma once

#include <string>
#include <string_view>

namespace vel
{

// Logs the first few warnings of one source, then one line saying the rest are not shown, and
// only counts them, so a hostile file of a million bad lines gives a bounded log. The count of
// the unshown ones is logged at Finish (or at the end of the limiter's life).
class WarningLimiter
{
public:
    static constexpr int DEFAULT_LIMIT = 20;

    explicit WarningLimiter(std::string aSource, int aLimit = DEFAULT_LIMIT);
    ~WarningLimiter();
    WarningLimiter(const WarningLimiter&) = delete;
    WarningLimiter& operator=(const WarningLimiter&) = delete;

    // aText is logged as "<source>: <text>" while under the limit.
    void Warn(std::string_view aText);
    void Finish();
    // Starts counting again (a new run of the same source).
    void Reset()
    {
        mCount = 0;
        mFinished = false;
    }
    int Count() const { return mCount; }

private:
    std::string mSource;
    int mLimit;
    int mCount = 0;
    bool mFinished = false;
};

} // namespace vel
