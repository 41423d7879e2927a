/*
 * Holds an output true for a while after its input falls, by counting the delay down on each Run
 * call.
 */
#pragma once

namespace vel
{

// Output stays true for the delay after the input falls.
class ZQVOffDelayTimer
{
public:
    explicit ZQVOffDelayTimer(float aValue) : mCurrentValue(aValue), mInitialValue(aValue) {}

    bool Run(bool aInput, float aDT)
    {
        if ((!aInput && mOldState) || mCurrentValue < mInitialValue)
            mCurrentValue -= aDT;
        mOldState = aInput;
        if (aInput)
            return true;
        // The exact starting value means no delay is counting. With delay 0.5 and steps of 0.2, a
        // fall gives 0.3 and 0.1 (true), then below zero (false).
        if (mCurrentValue == mInitialValue)
            return false;
        if (mCurrentValue < 0.0f)
        {
            mCurrentValue = mInitialValue;
            return false;
        }
        return true;
    }

private:
    float mCurrentValue;
    float mInitialValue;
    bool mOldState = false;
};

} // namespace vel
