/*
 * Stores key and value pairs in a red-black tree whose comparer looks at the key alone. Lookups
 * wrap the key in a pair with a default value and search the tree with it, so TValue must be
 * default constructible. Iterators, ranges and the key and value views hold pointers into the map
 * instead of copies, so the map must outlive them. Removing a pair may delete the node that held
 * the pair before it, so iterators must not be kept across Remove.
 */
#pragma once

#include "game/shell/containers/RedBlackTree.h"

#include <iterator>
#include <optional>
#include <span>
#include <utility>

namespace vel::RedBlack
{

// Ordered map over the red-black tree. It never throws: reads of an absent key give no
// value, a duplicate Add and a CopyTo that does not fit answer false with one log line and
// change nothing.
template <class TKey, class TValue, class KeyCompare = std::less<TKey>>
class SortedMap
{
public:
    using Pair = std::pair<TKey, TValue>;

    // Values take no part in the order, so two pairs with the same key are duplicates whatever
    // their values, and a value may be changed in place.
    struct KeyValuePairComparer
    {
        KeyCompare mComparer{};
        bool operator()(const Pair& aLeft, const Pair& aRight) const { return mComparer(aLeft.first, aRight.first); }
    };

    using Tree = RedBlackTree<Pair, KeyValuePairComparer>;
    using Node = typename Tree::TreeNode;

    // Walks the pairs in key order from a first node; may be walked any number of times.
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Pair;
        using difference_type = std::ptrdiff_t;
        using pointer = const Pair*;
        using reference = const Pair&;

        Iterator() = default;
        Iterator(const Tree* aTree, const Node* aNode) : mTree(aTree), mNode(aNode) {}

        reference operator*() const { return mNode->Item; }
        pointer operator->() const { return &mNode->Item; }
        Iterator& operator++()
        {
            // Next answers null after the last node, which makes this equal to the end iterator.
            // Advancing the end iterator of a map logs an error line and leaves it at the end.
            mNode = mTree->Next(mNode);
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator& aOther) const { return mNode == aOther.mNode; }

    private:
        const Tree* mTree = nullptr;
        const Node* mNode = nullptr;
    };

    // Half-open range for a range-based for; it is empty when the bound found no node, as both
    // ends then hold null.
    struct Range
    {
        Iterator mBegin;
        Iterator mEnd;
        Iterator begin() const { return mBegin; }
        Iterator end() const { return mEnd; }
        bool Empty() const { return mBegin == mEnd; }
    };

    // A live view of the keys or the values: always shows the map's current content.
    template <bool kKeys>
    class SortedMapCollection
    {
    public:
        using Element = std::conditional_t<kKeys, TKey, TValue>;

        // Wraps a pair iterator and shows just one half of each pair, chosen at compile time by
        // kKeys.
        class ElementIterator
        {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Element;
            using difference_type = std::ptrdiff_t;
            using pointer = const Element*;
            using reference = const Element&;

            ElementIterator() = default;
            explicit ElementIterator(Iterator aIt) : mIt(aIt) {}
            reference operator*() const
            {
                if constexpr (kKeys)
                    return mIt->first;
                else
                    return mIt->second;
            }
            // The first star gives this iterator and the second calls operator*, so the result is
            // the address of the element inside the node.
            pointer operator->() const { return &**this; }
            ElementIterator& operator++()
            {
                ++mIt;
                return *this;
            }
            ElementIterator operator++(int)
            {
                ElementIterator old = *this;
                ++mIt;
                return old;
            }
            bool operator==(const ElementIterator& aOther) const { return mIt == aOther.mIt; }

        private:
            Iterator mIt;
        };

        explicit SortedMapCollection(const SortedMap& aMap) : mSortedMap(&aMap) {}

        bool IsReadOnly() const { return true; }
        int Count() const { return mSortedMap->Count(); }
        ElementIterator begin() const { return ElementIterator(mSortedMap->begin()); }
        ElementIterator end() const { return ElementIterator(mSortedMap->end()); }

        // Keys are found through the tree's search; values have no order, so they are compared one
        // by one from the smallest key on.
        bool Contains(const Element& aElement) const
        {
            if constexpr (kKeys)
                return mSortedMap->ContainsKey(aElement);
            else
            {
                for (const Element& value : *this)
                    if (value == aElement)
                        return true;
                return false;
            }
        }

        bool CopyTo(std::span<Element> aDestination, int aIndex) const
        {
            // The room is checked up front, so a refused copy leaves the destination untouched.
            if (!mSortedMap->CheckCopyTo(aDestination.size(), aIndex))
                return false;
            std::size_t slot = static_cast<std::size_t>(aIndex);
            for (const Element& element : *this)
                aDestination[slot++] = element;
            return true;
        }

    private:
        const SortedMap* mSortedMap;
    };

    using SortedMapKeyCollection = SortedMapCollection<true>;
    using SortedMapValueCollection = SortedMapCollection<false>;

    SortedMap() = default;
    explicit SortedMap(KeyCompare aComparer) : mTree(KeyValuePairComparer{std::move(aComparer)}) {}

    int Count() const { return mTree.Count(); }
    bool IsReadOnly() const { return false; }

    Iterator begin() const { return Iterator(&mTree, mTree.First()); }
    Iterator end() const { return Iterator(&mTree, nullptr); }

    SortedMapKeyCollection Keys() const { return SortedMapKeyCollection(*this); }
    SortedMapValueCollection Values() const { return SortedMapValueCollection(*this); }

    bool ContainsKey(const TKey& aKey) const { return FindKey(aKey) != nullptr; }

    // The key's value; none when the key is absent.
    std::optional<TValue> Item(const TKey& aKey) const
    {
        const Node* node = FindKey(aKey);
        if (!node)
            return std::nullopt;
        return node->Item.second;
    }

    // A present key keeps its stored key and gets the new value; an absent key is added.
    void SetItem(const TKey& aKey, TValue aValue)
    {
        // Writing the value through the node leaves the key alone, so the tree order holds and no
        // fix-up is needed.
        if (Node* node = FindKey(aKey))
            node->Item.second = std::move(aValue);
        else
            mTree.Add(Pair(aKey, std::move(aValue)));
    }

    // aValue is overwritten in either case: an absent key leaves a default TValue in it.
    bool TryGetValue(const TKey& aKey, TValue& aValue) const
    {
        const Node* node = FindKey(aKey);
        aValue = node ? node->Item.second : TValue{};
        return node != nullptr;
    }

    bool Add(const TKey& aKey, TValue aValue) { return mTree.Add(Pair(aKey, std::move(aValue))); }
    bool Add(Pair aPair) { return mTree.Add(std::move(aPair)); }
    bool Remove(const TKey& aKey) { return mTree.Remove(Pair(aKey, TValue{})); }

    bool Contains(const Pair& aPair) const
    {
        const Node* node = FindKey(aPair.first);
        return node && node->Item.second == aPair.second;
    }

    // Removes the key only when its stored value equals the given one too; a different value
    // answers false and keeps the pair.
    bool Remove(const Pair& aPair) { return Contains(aPair) && Remove(aPair.first); }
    void Clear() { mTree.Clear(); }

    bool CopyTo(std::span<Pair> aDestination, int aIndex) const
    {
        if (!CheckCopyTo(aDestination.size(), aIndex))
            return false;
        std::size_t slot = static_cast<std::size_t>(aIndex);
        for (const Pair& pair : *this)
            aDestination[slot++] = pair;
        return true;
    }

    // Value of the first pair whose key is not less than aKey; none when there is none.
    std::optional<TValue> LowerBound(const TKey& aKey) const { return ValueOf(LowerNode(aKey)); }
    // Value of the first pair whose key is greater than aKey.
    std::optional<TValue> UpperBound(const TKey& aKey) const { return ValueOf(UpperNode(aKey)); }
    // With keys 10, 20 and 30, the lower bound of 20 starts at 20 and the upper bound at 30; for
    // 15 both start at 20, and for 35 both ranges are empty.
    Range LowerBoundItems(const TKey& aKey) const { return {Iterator(&mTree, LowerNode(aKey)), end()}; }
    Range UpperBoundItems(const TKey& aKey) const { return {Iterator(&mTree, UpperNode(aKey)), end()}; }

    const Tree& GetTree() const { return mTree; }

private:
    Node* FindKey(const TKey& aKey) const { return mTree.Find(Pair(aKey, TValue{})); }
    const Node* LowerNode(const TKey& aKey) const { return mTree.FindGreaterEqual(Pair(aKey, TValue{})); }

    // Starts from the first key not less than aKey and steps past it when it equals aKey. One step
    // is enough because keys are distinct.
    const Node* UpperNode(const TKey& aKey) const
    {
        const Node* node = LowerNode(aKey);
        if (!node)
            return nullptr;
        const KeyCompare& less = mTree.Comparer().mComparer;
        const bool equal = !less(aKey, node->Item.first) && !less(node->Item.first, aKey);
        return equal ? mTree.Next(node) : node;
    }

    // Hands out a copy, so the optional itself does not depend on the node staying in the tree.
    static std::optional<TValue> ValueOf(const Node* aNode)
    {
        if (!aNode)
            return std::nullopt;
        return aNode->Item.second;
    }

    // Tests that aIndex plus the count fits in the destination: with length 5 and 3 pairs, index 2
    // fits exactly and index 3 does not.
    bool CheckCopyTo(std::size_t aLength, int aIndex) const
    {
        // A negative index must be caught before the cast: -1 would become the largest size, and
        // adding 3 pairs would wrap to 2 and pass the test for a length of 5.
        if (aIndex < 0)
        {
            Log::Warning("SortedMap: CopyTo with a negative index");
            return false;
        }
        if (aLength < static_cast<std::size_t>(aIndex) + static_cast<std::size_t>(Count()))
        {
            Log::Warning("SortedMap: CopyTo destination too small");
            return false;
        }
        return true;
    }

    Tree mTree;
};

} // namespace vel::RedBlack
