/*
 * Compares each input with the previous one; a true input on the first call counts as a rise.
 */
#pragma once

namespace vel
{

// Rising-edge detector.
class ZQVREdge
{
public:
    bool IsRised(bool aVal)
    {
        const bool rised = aVal && !mVal;
        mVal = aVal;
        return rised;
    }

private:
    bool mVal = false;
};

} // namespace vel
