#pragma once

#include "engine/core/Ref.h"
#include "game/shell/singletons/ZQVSingleManager.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace vel
{

class OutputNode;

// The bus of numbered value channels: producers publish, every enabled node bound to the
// channel converts the value for the member it drives. Every one of the 24 channels has a
// slot, so the unused channels 21 to 23 work like the others; a node destroyed while
// registered is skipped and forgotten.
class OutputManager : public ZQVSingleManager<OutputManager>
{
public:
    enum class EOutputChannel
    {
        ZERO = 0,
        ONE,
        TWO,
        THREE,
        FOUR,
        FIVE,
        SIX,
        SEVEN,
        EIGHT,
        NINE,
        TEN,
        ELEVEN,
        TWELVE,
        THIRTEEN,
        FOURTEEN,
        FIVTEEN,
        SIXTEEN,
        SEVENTEEN,
        EIGHTEEN,
        NINETEEN,
        TWENTY,
        TWENTYONE,
        TWENTYTWO,
        TWENTYTHREE
    };
    static constexpr int CHANNEL_COUNT = 24;

    void SetData(EOutputChannel aChannel, const std::string& aValue);
    void SetData(EOutputChannel aChannel, const char* aValue) { SetData(aChannel, std::string(aValue)); }
    void SetData(EOutputChannel aChannel, int aValue);
    void SetData(EOutputChannel aChannel, float aValue);
    void SetData(EOutputChannel aChannel, bool aValue);
    void SetData(EOutputChannel aChannel);

    // Called by nodes when they start; a node is kept once per channel.
    void RegisterOutputNode(OutputNode& aNode);

    // Registered nodes still alive on a channel (tests, diagnostics).
    int NodeCount(EOutputChannel aChannel) const;

private:
    using NodeList = std::vector<Ref<OutputNode>>;

    static bool ValidChannel(EOutputChannel aChannel);
    static void AddOnce(NodeList& aList, OutputNode& aNode);
    NodeList* ArraySlot(EOutputChannel aChannel);
    NodeList* MapEntry(EOutputChannel aChannel);
    template <class F>
    static void Deliver(NodeList* aList, F&& aDeliver);

    std::map<EOutputChannel, NodeList> mOutputNodes;
    std::array<NodeList, CHANNEL_COUNT> mOutputNodeListArray;
};

} // namespace vel
