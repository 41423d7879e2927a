#pragma once

#include <array>
#include <string>
#include <variant>

#include "engine/core/Behaviour.h"
#include "game/shell/ZQVSingleManager.h"

namespace vel
{

// The bus of numbered value channels from the input manager and the race to labels and gauges.
// Each channel keeps the last value written, so a headless run can read what a gauge would show.
class OutputManager : public Behaviour, public ZQVSingleManager<OutputManager>
{
public:
    static constexpr const char* SINGLETON_NAME = "OutputManager";
    static constexpr int CHANNEL_COUNT = 24;

    enum class EOutputChannel
    {
        ZERO, ONE, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, TEN, ELEVEN, TWELVE, THIRTEEN,
        FOURTEEN, FIVTEEN, SIXTEEN, SEVENTEEN, EIGHTEEN, NINETEEN, TWENTY, TWENTYONE, TWENTYTWO, TWENTYTHREE
    };
    using Value = std::variant<std::monostate, float, int, std::string, bool>;

    void SetData(EOutputChannel aChannel, float aValue) { Store(aChannel, aValue); }
    void SetData(EOutputChannel aChannel, int aValue) { Store(aChannel, aValue); }
    void SetData(EOutputChannel aChannel, const std::string& aValue) { Store(aChannel, aValue); }
    void SetData(EOutputChannel aChannel, bool aValue) { Store(aChannel, aValue); }

    const Value& LastValue(EOutputChannel aChannel) const { return mLast[static_cast<int>(aChannel)]; }

private:
    void Store(EOutputChannel aChannel, Value aValue)
    {
        const int index = static_cast<int>(aChannel);
        if (index >= 0 && index < CHANNEL_COUNT)
            mLast[index] = std::move(aValue);
    }
    std::array<Value, CHANNEL_COUNT> mLast{};
};

} // namespace vel
