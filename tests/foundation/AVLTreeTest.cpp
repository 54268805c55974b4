/*
 * Tests the string-keyed AVL tree: its order, its balance, the four comparisons it can be made
 * with and the reuse of its nodes. The shape is checked from outside, by walking down from the
 * root, working out the real heights and comparing them with the balances stored in the nodes; the
 * order is checked by reading the keys out as a list. Free nodes lie in one list shared by the
 * trees, so the tests that count them empty it first and leave it empty.
 */
#include "foundation/AVLTree.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <set>

using namespace Tolvhus;

namespace {

// Checks the ordering and the stored balances against the real subtree
// heights; returns the height.
int CheckSubtree(const CAVLTree& tree, const CAVLTree::CNode* node, uint32_t& count)
{
    if (!node)
        return 0;
    ++count;
    // Children are compared with their parent alone; a key further down on the wrong side shows in
    // the key lists that tests compare.
    if (node->m_pLeft) {
        EXPECT_LT(tree.GetComparison()(node->m_pLeft->m_pKey, node->m_pKey), 0);
    }
    if (node->m_pRight) {
        EXPECT_GT(tree.GetComparison()(node->m_pRight->m_pKey, node->m_pKey), 0);
    }
    const int left = CheckSubtree(tree, node->m_pLeft, count);
    const int right = CheckSubtree(tree, node->m_pRight, count);
    // Left minus right, so a node higher on the left has a positive balance. How large it may be
    // is left to the height limits in the tests.
    EXPECT_EQ(node->m_nBalance, left - right) << node->GetKey().toStdString();
    return std::max(left, right) + 1;
}

int CheckTree(const CAVLTree& tree)
{
    uint32_t count = 0;
    const int height = CheckSubtree(tree, tree.GetRoot(), count);
    EXPECT_EQ(count, tree.GetCount());
    return height;
}

QStringList Keys(const CAVLTree& tree)
{
    return tree.ToStrings().GetList();
}

} // namespace

TEST(AVLTree, InsertRefusesDuplicatesAndKeepsOrder)
{
    CAVLTree tree;
    int b = 0, a = 0, c = 0, again = 0;
    EXPECT_TRUE(tree.Insert(QStringLiteral("b"), &b));
    EXPECT_TRUE(tree.Insert(QStringLiteral("a"), &a));
    EXPECT_TRUE(tree.Insert(QStringLiteral("c"), &c));
    EXPECT_FALSE(tree.Insert(QStringLiteral("a"), &again));
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(Keys(tree), QStringList({u"a"_qs, u"b"_qs, u"c"_qs}));

    int* found = nullptr;
    ASSERT_TRUE(tree.Lookup(QStringLiteral("a"), found));
    EXPECT_EQ(found, &a); // the first insertion keeps its data
    EXPECT_FALSE(tree.Lookup(QStringLiteral("d"), found));
    EXPECT_TRUE(tree.Contains(QStringLiteral("c")));
    EXPECT_EQ(tree.Find(QStringLiteral("x")), nullptr);
    EXPECT_EQ(tree.Find(u"b")->m_nValue, reinterpret_cast<intptr_t>(&b));
}

TEST(AVLTree, StaysBalancedUnderAnyInsertionOrder)
{
    // The temporary tree dies at the end of this statement; what is wanted is its comparison, by
    // code units with case kept apart.
    CAVLTree ascending(Tolvhus::NewAVLTree(true, false)->GetComparison());
    for (char16_t k = u'a'; k < u'a' + 7; ++k) {
        const char16_t key[] = {k, 0};
        ascending.Insert(key, nullptr);
    }
    // Seven keys fill three levels exactly, 1 + 2 + 4, so a greater height would mean a missed
    // rotation.
    EXPECT_EQ(CheckTree(ascending), 3);

    // Random and descending orders exercise all four rotations.
    QRandomGenerator random(4711);
    // The random rounds draw 2000 numbers below 3000, so keys repeat. Round 2 goes down from
    // 005000 to 003001, padded with zeros so that text order is number order.
    for (int round = 0; round < 3; ++round) {
        CAVLTree tree(round == 0 ? nullptr : ascending.GetComparison());
        std::set<QString> reference;
        for (int i = 0; i < 2000; ++i) {
            const QString key = round == 2 ? QString::asprintf("%06d", 5000 - i)
                                           : QString::number(random.bounded(3000));
            EXPECT_EQ(tree.Insert(key, nullptr), reference.insert(key).second);
        }
        const int height = CheckTree(tree);
        // An AVL tree of n nodes is at most about 1.44 * log2(n + 2) high. For 2000 nodes the
        // limit here is 15.9, so 15 levels.
        EXPECT_LE(height, 1.45 * std::log2(double(tree.GetCount()) + 2));
        // Round 0 is given no comparison, so its order is not measured against std::set, which
        // sorts by code units.
        if (round > 0) {
            EXPECT_EQ(Keys(tree), QStringList(reference.begin(), reference.end()));
        }
    }
}

TEST(AVLTree, EachComparisonOrdersAndDeduplicates)
{
    const QStringList input = {u"Östen"_qs, u"anna"_qs, u"Zacke"_qs, u"Anna"_qs, u"Åke"_qs, u"ärla"_qs, u"Bo"_qs};
    struct Case {
        bool caseSensitive;
        bool locale;
        QStringList expected;
    };
    // In code units Å (U+00C5) and Ö (U+00D6) come before ä (U+00E4); folded to lower case the
    // order is ä, å (U+00E5), ö (U+00F6), which puts ärla ahead of Åke.
    const Case cases[] = {
        // wcscoll: Swedish order, case kept apart (lower case first).
        {true, true, {u"anna"_qs, u"Anna"_qs, u"Bo"_qs, u"Zacke"_qs, u"Åke"_qs, u"ärla"_qs, u"Östen"_qs}},
        // wcscmp: code units.
        {true, false, {u"Anna"_qs, u"Bo"_qs, u"Zacke"_qs, u"anna"_qs, u"Åke"_qs, u"Östen"_qs, u"ärla"_qs}},
        // _wcsicoll: Swedish order, Anna and anna one key (the first kept).
        {false, true, {u"anna"_qs, u"Bo"_qs, u"Zacke"_qs, u"Åke"_qs, u"ärla"_qs, u"Östen"_qs}},
        // _wcsicmp: code units folded to lower case.
        {false, false, {u"anna"_qs, u"Bo"_qs, u"Zacke"_qs, u"ärla"_qs, u"Åke"_qs, u"Östen"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.caseSensitive << c.locale);
        auto tree = NewAVLTree(c.caseSensitive, c.locale);
        for (const QString& key : input)
            tree->Insert(key, nullptr);
        EXPECT_EQ(Keys(*tree), c.expected);
        EXPECT_EQ(tree->GetCount(), uint32_t(c.expected.size()));
        // Holds for a key refused as a duplicate too, since its equal is in the tree.
        for (const QString& key : input)
            EXPECT_TRUE(tree->Contains(key));
        EXPECT_EQ(tree->Contains(QStringLiteral("ANNA")), !c.caseSensitive);
    }
}

TEST(AVLTree, GetDataArrayAndGetNodes)
{
    CAVLTree tree;
    int values[4];
    const char16_t* keys[] = {u"c", u"a", u"d", u"b"};
    for (int i = 0; i < 4; ++i)
        tree.Insert(keys[i], &values[i]);

    CPointerArray<int> descending;
    // 1 asks for descending order, 0 below for ascending. The empty array grows to just the four
    // slots needed.
    tree.GetDataArray(1, descending);
    ASSERT_EQ(descending.GetCount(), 4u);
    EXPECT_EQ(descending.GetCapacity(), 4u);
    EXPECT_EQ(descending[0], &values[2]); // d
    EXPECT_EQ(descending[1], &values[0]); // c
    EXPECT_EQ(descending[2], &values[3]); // b
    EXPECT_EQ(descending[3], &values[1]); // a

    // A longer array keeps its count and the slots beyond the node count.
    int extra = 0;
    CPointerArray<int> longer;
    for (int i = 0; i < 6; ++i)
        longer.Add(&extra);
    tree.GetDataArray(0, longer);
    EXPECT_EQ(longer.GetCount(), 6u);
    EXPECT_EQ(longer[0], &values[1]);
    EXPECT_EQ(longer[3], &values[2]);
    EXPECT_EQ(longer[4], &extra);

    CPointerArray<CAVLTree::CNode> nodes;
    // This null must be gone afterwards: GetNodes replaces the contents, where GetDataArray above
    // wrote over the first slots.
    nodes.Add(nullptr);
    tree.GetNodes(nodes);
    ASSERT_EQ(nodes.GetCount(), 4u);
    EXPECT_EQ(nodes[0]->GetKey(), u"a"_qs);
    EXPECT_EQ(nodes[3]->GetKey(), u"d"_qs);
}

TEST(AVLTree, NodesAndKeyBuffersAreRecycled)
{
    // Other tests may have left nodes in the shared list, and the counts below start from 0.
    CAVLTree::FreeNodePool();
    EXPECT_EQ(CAVLTree::GetFreeNodeCount(), 0u);

    std::set<const char16_t*> buffers;
    {
        CAVLTree tree;
        tree.Insert(u"longer key one", nullptr);
        tree.Insert(u"longer key two", nullptr);
        tree.Insert(u"longer key three", nullptr);
        CPointerArray<CAVLTree::CNode> nodes;
        tree.GetNodes(nodes);
        // Addresses, not texts: they show whether a later key lies in a buffer used before.
        for (auto* node : nodes)
            buffers.insert(node->m_pKey);
        tree.RemoveAll();
        EXPECT_EQ(tree.GetCount(), 0u);
        EXPECT_EQ(tree.GetRoot(), nullptr);
        EXPECT_EQ(CAVLTree::GetFreeNodeCount(), 3u);

        // Two of the three free nodes are taken, and the new keys are shorter than the old ones,
        // so the old buffers have room.
        tree.Insert(u"short", nullptr);
        tree.Insert(u"key", nullptr);
        EXPECT_EQ(CAVLTree::GetFreeNodeCount(), 1u);
        tree.GetNodes(nodes);
        for (auto* node : nodes)
            EXPECT_TRUE(buffers.count(node->m_pKey)) << node->GetKey().toStdString();
        EXPECT_EQ(Keys(tree), QStringList({u"key"_qs, u"short"_qs}));
    } // the destructor returns the nodes too
    EXPECT_EQ(CAVLTree::GetFreeNodeCount(), 3u);
    CAVLTree::FreeNodePool();
    EXPECT_EQ(CAVLTree::GetFreeNodeCount(), 0u);
}

// A large tree emptied gives its nodes beyond the free list's room back to
// the heap, whether it is emptied or destroyed; a later tree still takes
// its nodes from the list first.
TEST(AVLTree, TheFreeListKeepsNoMoreThanItsRoom)
{
    CAVLTree::FreeNodePool();
    const uint32_t large = CAVLTree::kMaxFreeNodes + 500;
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "emptied");
        auto tree = std::make_unique<CAVLTree>();
        for (uint32_t i = 0; i < large; ++i)
            tree->Insert(CAVLTree::Utf16(QString::number(i)), nullptr);
        ASSERT_EQ(tree->GetCount(), large);
        if (destroy)
            tree.reset();
        else
            tree->RemoveAll();
        EXPECT_EQ(CAVLTree::GetFreeNodeCount(), CAVLTree::kMaxFreeNodes);

        // next gives its two nodes back at the end of the pass, so the list is full when the
        // second pass starts.
        CAVLTree next;
        next.Insert(u"one", nullptr);
        next.Insert(u"two", nullptr);
        EXPECT_EQ(CAVLTree::GetFreeNodeCount(), CAVLTree::kMaxFreeNodes - 2);
    }
    CAVLTree::FreeNodePool();
}
