/*
 * Keeps distinct items in sorted order in heap nodes that the tree owns. Add and Remove descend by
 * comparison, change a link, then run a fix-up that recolours and rotates until two rules hold
 * again: no red node has a red parent, and each path from the root to a missing child passes the
 * same number of black nodes. Lookups and Next only follow links. Visitors walk the nodes, which
 * is how IsValid checks the count and the rules.
 */
#pragma once

#include "engine/core/Log.h"

#include <functional>
#include <utility>
#include <vector>

namespace vel::RedBlack
{

// Balanced search tree of distinct items. The root is not forced black: the first item
// of an empty tree is a red root. Structural faults and duplicate items log one line
// and change nothing, so a caller's mistake never takes the game down.
template <class T, class Compare = std::less<T>>
class RedBlackTree
{
public:
    enum class NodeColor
    {
        Black = 0,
        Red = 1
    };

    struct TreeNode
    {
        explicit TreeNode(T aItem) : Item(std::move(aItem)) {}

        TreeNode* Parent = nullptr;
        TreeNode* LeftChild = nullptr;
        TreeNode* RightChild = nullptr;
        // A new node starts red, as a red leaf adds no black node to its path; at worst it sits
        // under a red parent, which FixAfterAdd repairs.
        NodeColor Color = NodeColor::Red;
        T Item;

        TreeNode* GrandParent() const { return Parent ? Parent->Parent : nullptr; }
        TreeNode* Uncle() const
        {
            TreeNode* grand = GrandParent();
            if (!grand)
                return nullptr;
            return Parent->IsLeftChild() ? grand->RightChild : grand->LeftChild;
        }
        bool IsBlack() const { return Color == NodeColor::Black; }
        bool IsRed() const { return Color == NodeColor::Red; }
        bool IsLeftChild() const { return Parent && Parent->LeftChild == this; }
        bool IsRightChild() const { return Parent && Parent->RightChild == this; }
    };

    class ITreeVisitor
    {
    public:
        virtual ~ITreeVisitor() = default;
        // Answers whether the traversal goes on.
        virtual bool Visit(const TreeNode& aNode) = 0;
    };

    class CountVisitor : public ITreeVisitor
    {
    public:
        bool Visit(const TreeNode&) override
        {
            ++mCount;
            return true;
        }
        int Count() const { return mCount; }

    private:
        int mCount = 0;
    };

    // Checks links and colours node by node. Each walk needs a fresh instance, because
    // mBlackHeight keeps the count of the first path measured, with -1 for none yet.
    class ValidatorVisitor : public ITreeVisitor
    {
    public:
        bool Visit(const TreeNode& aNode) override
        {
            for (const TreeNode* child : {aNode.LeftChild, aNode.RightChild})
                if (child && child->Parent != &aNode)
                    return false;
            if (aNode.IsRed() && aNode.Parent && aNode.Parent->IsRed())
                return false;
            // Only a node with a missing child ends a path, so the black count is taken there,
            // from the node up to the root. With a black 20 over red 10 and 30, both leaves count
            // 1.
            if (aNode.LeftChild && aNode.RightChild)
                return true;
            int blacks = 0;
            for (const TreeNode* node = &aNode; node; node = node->Parent)
                blacks += node->IsBlack() ? 1 : 0;
            if (mBlackHeight < 0)
                mBlackHeight = blacks;
            return blacks == mBlackHeight;
        }

    private:
        int mBlackHeight = -1;
    };

    RedBlackTree() = default;
    explicit RedBlackTree(Compare aComparer) : mComparer(std::move(aComparer)) {}
    ~RedBlackTree() { Clear(); }

    RedBlackTree(const RedBlackTree&) = delete;
    RedBlackTree& operator=(const RedBlackTree&) = delete;
    RedBlackTree(RedBlackTree&& aOther) noexcept { Swap(aOther); }
    RedBlackTree& operator=(RedBlackTree&& aOther) noexcept
    {
        if (this != &aOther)
        {
            // Clearing before the swap hands aOther an empty tree instead of the old nodes.
            Clear();
            Swap(aOther);
        }
        return *this;
    }

    int Count() const { return mCount; }
    const TreeNode* Root() const { return mRoot; }
    const Compare& Comparer() const { return mComparer; }

    // Uses an explicit stack instead of recursion. Children are pushed before the delete, as the
    // node's links cannot be read after it.
    void Clear()
    {
        std::vector<TreeNode*> pending;
        if (mRoot)
            pending.push_back(mRoot);
        while (!pending.empty())
        {
            TreeNode* node = pending.back();
            pending.pop_back();
            if (node->LeftChild)
                pending.push_back(node->LeftChild);
            if (node->RightChild)
                pending.push_back(node->RightChild);
            delete node;
        }
        mRoot = nullptr;
        mCount = 0;
    }

    // False (and one log line) when an equal item is present; the tree is unchanged.
    bool Add(T aItem)
    {
        if (!mRoot)
        {
            mRoot = new TreeNode(std::move(aItem));
            ++mCount;
            return true;
        }
        TreeNode* parent = mRoot;
        for (;;)
        {
            const int order = CompareItems(aItem, parent->Item);
            if (order == 0)
            {
                InternalError("an equal item is already present");
                return false;
            }
            TreeNode* next = order < 0 ? parent->LeftChild : parent->RightChild;
            if (!next)
                break;
            parent = next;
        }
        // The item is moved only here, after the search has ruled out a duplicate, so the
        // comparison below must read node->Item instead of aItem.
        auto* node = new TreeNode(std::move(aItem));
        node->Parent = parent;
        if (CompareItems(node->Item, parent->Item) < 0)
            parent->LeftChild = node;
        else
            parent->RightChild = node;
        FixAfterAdd(node);
        ++mCount;
        return true;
    }

    // False when no equal item is present.
    bool Remove(const T& aItem)
    {
        TreeNode* node = FindNode(aItem, true);
        if (!node)
            return false;
        TreeNode* substitute = nullptr;
        if (!node->LeftChild)
            substitute = node->RightChild;
        else if (!node->RightChild)
            substitute = node->LeftChild;
        else
        {
            // A node with two children is not unlinked itself. It takes the item of its in-order
            // predecessor, which has no right child, and that node is removed instead. Pointers to
            // the predecessor's node dangle afterwards, and a pointer to the found node sees a
            // different item.
            TreeNode* predecessor = FindRightmostNode(node->LeftChild);
            node->Item = std::move(predecessor->Item);
            node = predecessor;
            substitute = predecessor->LeftChild;
        }
        if (!RemoveNode(node, substitute))
            return false;
        --mCount;
        return true;
    }

    // The returned node is writable, but changing how its item compares would break the search
    // order.
    TreeNode* Find(const T& aItem) const { return FindNode(aItem, true); }
    TreeNode* FindGreaterEqual(const T& aItem) const { return FindNode(aItem, false); }
    TreeNode* First() const { return mRoot ? FindLeftmostNode(mRoot) : nullptr; }

    // The successor is the leftmost node of the right subtree or, without one, the parent of the
    // first left child met on the way up. From the last node the climb ends at the root, whose
    // null Parent is the answer.
    TreeNode* Next(const TreeNode* aNode) const
    {
        if (!aNode)
        {
            InternalError("Next of an empty node");
            return nullptr;
        }
        if (aNode->RightChild)
            return FindLeftmostNode(aNode->RightChild);
        const TreeNode* node = aNode;
        while (node->IsRightChild())
            node = node->Parent;
        return node->Parent;
    }

    // Pre-order; stops at the first visit that answers false.
    bool TravelTree(ITreeVisitor& aVisitor) const { return Travel(mRoot, aVisitor); }

    bool IsValid() const
    {
        CountVisitor counter;
        TravelTree(counter);
        if (counter.Count() != mCount)
            return false;
        if (mRoot && mRoot->Parent)
            return false;
        ValidatorVisitor validator;
        return TravelTree(validator);
    }

private:
    // Builds a three-way result from a less-than test; items are equal when neither comes before
    // the other, so Compare must be a strict ordering.
    int CompareItems(const T& aLeft, const T& aRight) const
    {
        if (mComparer(aLeft, aRight))
            return -1;
        return mComparer(aRight, aLeft) ? 1 : 0;
    }

    static void InternalError(const char* aWhat) { Log::Error(std::string("RedBlackTree: internal error: ") + aWhat); }

    void Swap(RedBlackTree& aOther) noexcept
    {
        std::swap(mRoot, aOther.mRoot);
        std::swap(mCount, aOther.mCount);
        std::swap(mComparer, aOther.mComparer);
    }

    static bool Travel(const TreeNode* aNode, ITreeVisitor& aVisitor)
    {
        if (!aNode)
            return true;
        return aVisitor.Visit(*aNode) && Travel(aNode->LeftChild, aVisitor) && Travel(aNode->RightChild, aVisitor);
    }

    // An inexact search that misses ends at a direct neighbour of the item. With 20 over 10 and
    // 30, seeking 15 ends at 10 and Next gives 20; seeking 25 ends at 30 itself; seeking 35 ends
    // at 30 and Next gives null.
    TreeNode* FindNode(const T& aItem, bool aExact) const
    {
        TreeNode* node = mRoot;
        TreeNode* last = nullptr;
        while (node)
        {
            last = node;
            const int order = CompareItems(aItem, node->Item);
            if (order == 0)
                return node;
            node = order < 0 ? node->LeftChild : node->RightChild;
        }
        if (aExact || !last)
            return nullptr;
        return CompareItems(aItem, last->Item) < 0 ? last : Next(last);
    }

    static TreeNode* FindLeftmostNode(TreeNode* aNode)
    {
        while (aNode->LeftChild)
            aNode = aNode->LeftChild;
        return aNode;
    }

    static TreeNode* FindRightmostNode(TreeNode* aNode)
    {
        while (aNode->RightChild)
            aNode = aNode->RightChild;
        return aNode;
    }

    // A missing child counts as black.
    static bool NodeIsBlack(const TreeNode* aNode) { return !aNode || aNode->IsBlack(); }

    static TreeNode* FindSibling(const TreeNode* aNode, const TreeNode* aParent)
    {
        if (!aParent)
            return nullptr;
        return aParent->LeftChild == aNode ? aParent->RightChild : aParent->LeftChild;
    }

    void ReplaceInParent(TreeNode* aOld, TreeNode* aNew)
    {
        aNew->Parent = aOld->Parent;
        if (!aOld->Parent)
            mRoot = aNew;
        else if (aOld->IsLeftChild())
            aOld->Parent->LeftChild = aNew;
        else
            aOld->Parent->RightChild = aNew;
    }

    // Lifts the right child above aNode. The pivot's left subtree lies between the two in order,
    // so it becomes aNode's right child. Colours stay as they are; callers set them.
    void LeftRotate(TreeNode* aNode)
    {
        TreeNode* pivot = aNode->RightChild;
        if (!pivot)
        {
            InternalError("left rotation without a right child");
            return;
        }
        aNode->RightChild = pivot->LeftChild;
        if (pivot->LeftChild)
            pivot->LeftChild->Parent = aNode;
        ReplaceInParent(aNode, pivot);
        pivot->LeftChild = aNode;
        aNode->Parent = pivot;
    }

    void RightRotate(TreeNode* aNode)
    {
        TreeNode* pivot = aNode->LeftChild;
        if (!pivot)
        {
            InternalError("right rotation without a left child");
            return;
        }
        aNode->LeftChild = pivot->RightChild;
        if (pivot->RightChild)
            pivot->RightChild->Parent = aNode;
        ReplaceInParent(aNode, pivot);
        pivot->RightChild = aNode;
        aNode->Parent = pivot;
    }

    // Repairs a red node under a red parent, moving up two levels at a time while the uncle is
    // red. Adding 10, 20 and 30 makes 10 a red child of a black root 20; adding 40 then paints 10
    // and 30 black and 20 red.
    void FixAfterAdd(TreeNode* aNode)
    {
        TreeNode* node = aNode;
        for (;;)
        {
            TreeNode* parent = node->Parent;
            if (!parent || parent->IsBlack())
                return;
            // A red root may simply turn black, since that adds one black node to all paths alike.
            // Past this check the parent is not the root, so a grandparent exists.
            if (parent == mRoot)
            {
                parent->Color = NodeColor::Black;
                return;
            }
            TreeNode* uncle = node->Uncle();
            TreeNode* grand = node->GrandParent();
            if (uncle && uncle->IsRed())
            {
                parent->Color = NodeColor::Black;
                uncle->Color = NodeColor::Black;
                grand->Color = NodeColor::Red;
                node = grand;
                continue;
            }
            // A bent path is straightened first: adding 10, 30 and 20 rotates 30 to the right
            // under 20, so that one rotation at 10 can finish. node then names the lower of the
            // two.
            if (node->IsRightChild() && parent->IsLeftChild())
            {
                node = parent;
                LeftRotate(node);
            }
            else if (node->IsLeftChild() && parent->IsRightChild())
            {
                node = parent;
                RightRotate(node);
            }
            if (node->IsLeftChild() != node->Parent->IsLeftChild())
            {
                InternalError("insertion fix-up found a bent path");
                return;
            }
            if (node->IsLeftChild())
                RightRotate(grand);
            else
                LeftRotate(grand);
            grand->Color = NodeColor::Red;
            node->Parent->Color = NodeColor::Black;
            return;
        }
    }

    // Unlinks a node with at most one child, aSubstitute, and deletes it. Dropping a red node
    // changes no black count; after a black one, a red substitute turns black to make up for it,
    // and otherwise FixAfterRemove has to.
    bool RemoveNode(TreeNode* aNode, TreeNode* aSubstitute)
    {
        TreeNode* parent = aNode->Parent;
        if (!parent && aNode != mRoot)
        {
            InternalError("removal of a detached node");
            return false;
        }
        if (aSubstitute)
            aSubstitute->Parent = parent;
        if (!parent)
            mRoot = aSubstitute;
        else if (parent->LeftChild == aNode)
            parent->LeftChild = aSubstitute;
        else
            parent->RightChild = aSubstitute;

        if (aNode->IsBlack())
        {
            if (aSubstitute && aSubstitute->IsRed())
                aSubstitute->Color = NodeColor::Black;
            else
                FixAfterRemove(aSubstitute, parent);
        }
        delete aNode;
        return true;
    }

    // Restores the black count on the side of aNode, which is one short. aNode may be null, so its
    // parent is carried separately. Take a red 20 over black 10 and 30, with a red 40 under 30:
    // removing 10 rotates 20 to the left, and 30 becomes the red root over black 20 and 40.
    void FixAfterRemove(TreeNode* aNode, TreeNode* aParent)
    {
        TreeNode* node = aNode;
        TreeNode* parent = aParent;
        TreeNode* sibling = nullptr;
        bool foundRedNephew = false;
        while (parent)
        {
            sibling = FindSibling(node, parent);
            if (!sibling)
            {
                InternalError("removal fix-up without a sibling");
                return;
            }
            // A red sibling has black children, so after the rotation and recolouring the new
            // sibling is black and the cases below apply.
            if (sibling->IsRed())
            {
                RotateTowards(parent, sibling);
                sibling->Color = NodeColor::Black;
                parent->Color = NodeColor::Red;
                sibling = FindSibling(node, parent);
                if (!sibling)
                {
                    InternalError("removal fix-up without a sibling");
                    return;
                }
            }
            if (!NodeIsBlack(sibling->LeftChild) || !NodeIsBlack(sibling->RightChild))
            {
                foundRedNephew = true;
                break;
            }
            // With no red nephew the sibling turns red, so both sides are one short. A red parent
            // turning black settles that; a black one passes the shortage up.
            sibling->Color = NodeColor::Red;
            if (parent->IsRed())
            {
                parent->Color = NodeColor::Black;
                return;
            }
            node = parent;
            parent = node->Parent;
        }
        if (!foundRedNephew)
        {
            if (node != mRoot)
                InternalError("removal fix-up climbed past the root");
            return;
        }
        const bool siblingIsRight = parent->RightChild == sibling;
        // The final rotation needs a red nephew on the far side; a red one on the near side is
        // first rotated up to become the sibling.
        if (NodeIsBlack(siblingIsRight ? sibling->RightChild : sibling->LeftChild))
        {
            if (siblingIsRight)
                RightRotate(sibling);
            else
                LeftRotate(sibling);
            sibling->Color = NodeColor::Red;
            sibling->Parent->Color = NodeColor::Black;
            sibling = FindSibling(node, parent);
        }
        RotateTowards(parent, sibling);
        TreeNode* far = siblingIsRight ? sibling->RightChild : sibling->LeftChild;
        if (far)
            far->Color = NodeColor::Black;
        // The risen sibling takes the parent's colour, so the nodes above see no change, while the
        // parent turns black and fills the short side.
        sibling->Color = parent->Color;
        parent->Color = NodeColor::Black;
    }

    // Rotates at aParent so that aSibling takes its place.
    void RotateTowards(TreeNode* aParent, const TreeNode* aSibling)
    {
        if (aParent->RightChild == aSibling)
            LeftRotate(aParent);
        else
            RightRotate(aParent);
    }

    TreeNode* mRoot = nullptr;
    int mCount = 0;
    Compare mComparer{};
};

} // namespace vel::RedBlack
