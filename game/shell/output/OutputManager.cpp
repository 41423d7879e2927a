/*
 * Passes published values to the nodes registered on a channel. Registration puts a node in both
 * an array slot and a map entry; string, int and float values travel through the array, bool and
 * empty signals through the map. All five paths end in Deliver, which skips disabled nodes and
 * removes dead references from the list it walked.
 */
#include "game/shell/output/OutputManager.h"

#include "engine/core/Log.h"
#include "game/shell/output/OutputNode.h"

#include <algorithm>

namespace vel
{

// Guards the array index: an enum value cast from a bad number is logged and refused.
bool OutputManager::ValidChannel(EOutputChannel aChannel)
{
    const int index = static_cast<int>(aChannel);
    if (index >= 0 && index < CHANNEL_COUNT)
        return true;
    Log::Warning("OutputManager: no channel " + std::to_string(index));
    return false;
}

void OutputManager::AddOnce(NodeList& aList, OutputNode& aNode)
{
    // Dead references yield null and so never match a live node.
    const bool present = std::any_of(aList.begin(), aList.end(),
                                     [&](const Ref<OutputNode>& aRef) { return aRef.Get() == &aNode; });
    if (!present)
        aList.emplace_back(&aNode);
}

OutputManager::NodeList* OutputManager::ArraySlot(EOutputChannel aChannel)
{
    if (!ValidChannel(aChannel))
        return nullptr;
    return &mOutputNodeListArray[static_cast<std::size_t>(aChannel)];
}

// Looks up without inserting, so publishing to a channel with no nodes adds no entry and logs
// nothing.
OutputManager::NodeList* OutputManager::MapEntry(EOutputChannel aChannel)
{
    auto it = mOutputNodes.find(aChannel);
    return it == mOutputNodes.end() ? nullptr : &it->second;
}

void OutputManager::RegisterOutputNode(OutputNode& aNode)
{
    const EOutputChannel channel = aNode.channel;
    if (!ValidChannel(channel))
        return;
    // Both lists need the node: with only one, it would miss either the bool and empty signals or
    // the other values.
    AddOnce(mOutputNodeListArray[static_cast<std::size_t>(channel)], aNode);
    AddOnce(mOutputNodes[channel], aNode);
}

int OutputManager::NodeCount(EOutputChannel aChannel) const
{
    if (!ValidChannel(aChannel))
        return 0;
    const NodeList& list = mOutputNodeListArray[static_cast<std::size_t>(aChannel)];
    // Dead references stay in the list until the next delivery, so the list's size could be too
    // high.
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [](const Ref<OutputNode>& aRef) { return aRef.Get() != nullptr; }));
}

template <class F> void OutputManager::Deliver(NodeList* aList, F&& aDeliver)
{
    if (!aList)
        return;
    // A delivery may destroy nodes or register new ones: walk the nodes there at the start by
    // index (no copy on this per-frame path), prune afterwards.
    const std::size_t count = aList->size();
    // The second test covers a nested delivery on the same channel that prunes the list: if 3
    // entries shrink to 2, the walk stops at index 2. Indexing also survives a reallocation when a
    // node registers.
    for (std::size_t i = 0; i < count && i < aList->size(); ++i)
    {
        OutputNode* node = (*aList)[i].Get();
        if (node && node->Enabled())
            aDeliver(*node);
    }
    std::erase_if(*aList, [](const Ref<OutputNode>& aRef) { return aRef.Get() == nullptr; });
}

void OutputManager::SetData(EOutputChannel aChannel, const std::string& aValue)
{
    Deliver(ArraySlot(aChannel), [&](OutputNode& aNode) { aNode.SetData(aValue); });
}

void OutputManager::SetData(EOutputChannel aChannel, int aValue)
{
    Deliver(ArraySlot(aChannel), [&](OutputNode& aNode) { aNode.SetData(aValue); });
}

void OutputManager::SetData(EOutputChannel aChannel, float aValue)
{
    Deliver(ArraySlot(aChannel), [&](OutputNode& aNode) { aNode.SetData(aValue); });
}

void OutputManager::SetData(EOutputChannel aChannel, bool aValue)
{
    Deliver(MapEntry(aChannel), [&](OutputNode& aNode) { aNode.SetData(aValue); });
}

void OutputManager::SetData(EOutputChannel aChannel)
{
    Deliver(MapEntry(aChannel), [](OutputNode& aNode) { aNode.SetData(); });
}

} // namespace vel
