#pragma once

namespace vel
{

// Output turns true once the input has been true for the delay. The previous input
// starts true, so an input true from the first call gives true at once.
class ZQVOnDelayTimer
{
public:
    explicit ZQVOnDelayTimer(float aValue) : mCurrentValue(aValue), mInitialValue(aValue) {}

    bool Run(bool aInput, float aDT)
    {
        if ((aInput && !mOldState) || mCurrentValue < mInitialValue)
            mCurrentValue -= aDT;
        mOldState = aInput;
        if (!aInput)
            return false;
        if (mCurrentValue == mInitialValue)
            return true;
        if (mCurrentValue < 0.0f)
        {
            mCurrentValue = mInitialValue;
            return true;
        }
        return false;
    }

private:
    float mCurrentValue;
    float mInitialValue;
    bool mOldState = true;
};

} // namespace vel
