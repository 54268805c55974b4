#include "foundation/AVLTree.h"

#include "foundation/Allocation.h"
#include "foundation/Exception.h"
#include "foundation/MessageBox.h"
#include "platform/Collation.h"

#include <mutex>
#include <string>

namespace Tolvhus {

namespace {

// The program-wide free list of nodes. Trees are used by one thread at a
// time, but the list is shared by all of them, so taking and returning
// nodes is serialised.
struct NodePool {
    std::mutex mutex;
    CAVLTree::CNode* first = nullptr;
    uint32_t count = 0;
};

NodePool& Pool()
{
    static NodePool pool;
    return pool;
}

// The free list keeps enough nodes for the small trees that are made and
// emptied over and over (a person's events sorted, a page's names); the
// nodes of a large tree beyond that go back to the heap when it is emptied.
// Kept for good, they would hold the heap at the size of the largest tree
// the session ever made, in small pieces between which all later work
// would have to find its room.
void ReturnNode(CAVLTree::CNode* node)
{
    {
        NodePool& pool = Pool();
        std::lock_guard lock(pool.mutex);
        if (pool.count < CAVLTree::kMaxFreeNodes) {
            node->m_pLeft = node->m_pRight = nullptr;
            node->m_pNextFree = pool.first;
            pool.first = node;
            ++pool.count;
            return;
        }
    }
    FreeMemory(node->m_pKey);
    FreeMemory(node);
}

// A node holding a copy of the key, from the free list when it has one.
CAVLTree::CNode* TakeNode(const char16_t* key, void* data)
{
    CAVLTree::CNode* node = nullptr;
    {
        NodePool& pool = Pool();
        std::lock_guard lock(pool.mutex);
        if (pool.first) {
            node = pool.first;
            pool.first = node->m_pNextFree;
            node->m_pNextFree = nullptr;
            --pool.count;
        }
    }
    if (!node)
        node = AllocateZeroedArray<CAVLTree::CNode>(1);

    const std::size_t length = std::char_traits<char16_t>::length(key);
    try {
        if (length + 1 > std::size_t(INT32_MAX))
            ThrowOutOfMemory();
        const auto needed = static_cast<int32_t>(length + 1);
        if (!node->m_pKey || node->m_nKeyCapacity < needed) {
            FreeMemory(node->m_pKey);
            node->m_pKey = nullptr;
            node->m_nKeyCapacity = 0;
            node->m_pKey = AllocateArray<char16_t>(std::size_t(needed));
            node->m_nKeyCapacity = needed;
        }
    } catch (...) {
        ReturnNode(node);
        throw;
    }
    std::char_traits<char16_t>::copy(node->m_pKey, key, length + 1);
    node->m_nValue = reinterpret_cast<intptr_t>(data);
    node->m_pData = data;
    node->m_nBalance = 0;
    node->m_pLeft = node->m_pRight = nullptr;
    return node;
}

int DefaultCompare(const char16_t* a, const char16_t* b)
{
    return Platform::WcsIColl(a, b);
}

// Deeper than any tree of 2^32 nodes can be (about 1.44 log2 n).
constexpr int kMaxDepth = 96;

} // namespace

CAVLTree::CAVLTree() : m_pCompare(DefaultCompare) {}

CAVLTree::CAVLTree(CompareFunction compare) : m_pCompare(compare ? compare : DefaultCompare) {}

CAVLTree::~CAVLTree()
{
    RemoveAll();
    m_pCompare = nullptr;
}

bool CAVLTree::Insert(const QString& key, void* data)
{
    return Insert(Utf16(key), data);
}

bool CAVLTree::Insert(const char16_t* key, void* data)
{
    if (!key)
        key = u"";
    if (!m_pRoot) {
        m_pRoot = TakeNode(key, data);
        m_nCount = 1;
        return true;
    }

    // Walk down, remembering the path, the side taken at each node (+1 left,
    // -1 right) and the deepest node whose balance is not 0.
    CNode* path[kMaxDepth];
    int side[kMaxDepth];
    int depth = 0;
    int critical = 0;
    for (CNode* p = m_pRoot; p;) {
        const int cmp = m_pCompare(key, p->m_pKey);
        if (cmp == 0)
            return false;
        if (depth == kMaxDepth)
            return false; // cannot happen in a balanced tree
        path[depth] = p;
        side[depth] = cmp < 0 ? 1 : -1;
        if (p->m_nBalance != 0)
            critical = depth;
        p = cmp < 0 ? p->m_pLeft : p->m_pRight;
        ++depth;
    }

    CNode* node = TakeNode(key, data);
    CNode* leafParent = path[depth - 1];
    (side[depth - 1] == 1 ? leafParent->m_pLeft : leafParent->m_pRight) = node;
    ++m_nCount;

    // The nodes below the critical one were balanced and now lean towards
    // the new node.
    for (int i = critical + 1; i < depth; ++i)
        path[i]->m_nBalance = side[i];

    CNode* s = path[critical];
    const int a = side[critical];
    if (s->m_nBalance == 0) {
        s->m_nBalance = a;
        return true;
    }
    if (s->m_nBalance == -a) {
        s->m_nBalance = 0;
        return true;
    }

    // The critical node is now two levels out of balance: rotate.
    CNode* c = a == 1 ? s->m_pLeft : s->m_pRight;
    CNode* top = nullptr;
    if (c->m_nBalance == a) {
        if (a == 1) {
            s->m_pLeft = c->m_pRight;
            c->m_pRight = s;
        } else {
            s->m_pRight = c->m_pLeft;
            c->m_pLeft = s;
        }
        s->m_nBalance = 0;
        c->m_nBalance = 0;
        top = c;
    } else {
        CNode* m = a == 1 ? c->m_pRight : c->m_pLeft;
        if (!m) {
            // Only a tree with corrupt balances gets here.
            ShowErrorBox(a == 1 ? QStringLiteral("*** LR - C is null ***") : QStringLiteral("*** RL - C is null ***"));
            return false;
        }
        if (a == 1) {
            c->m_pRight = m->m_pLeft;
            m->m_pLeft = c;
            s->m_pLeft = m->m_pRight;
            m->m_pRight = s;
        } else {
            c->m_pLeft = m->m_pRight;
            m->m_pRight = c;
            s->m_pRight = m->m_pLeft;
            m->m_pLeft = s;
        }
        if (m->m_nBalance == a) {
            s->m_nBalance = -a;
            c->m_nBalance = 0;
        } else if (m->m_nBalance == -a) {
            s->m_nBalance = 0;
            c->m_nBalance = a;
        } else {
            s->m_nBalance = 0;
            c->m_nBalance = 0;
        }
        m->m_nBalance = 0;
        top = m;
    }

    if (critical == 0) {
        m_pRoot = top;
    } else {
        CNode* parent = path[critical - 1];
        (parent->m_pLeft == s ? parent->m_pLeft : parent->m_pRight) = top;
    }
    return true;
}

CAVLTree::CNode* CAVLTree::Find(const char16_t* text) const
{
    if (!text)
        text = u"";
    CNode* p = m_pRoot;
    while (p) {
        const int cmp = m_pCompare(text, p->m_pKey);
        if (cmp == 0)
            return p;
        p = cmp < 0 ? p->m_pLeft : p->m_pRight;
    }
    return nullptr;
}

bool CAVLTree::Lookup(const char16_t* text, void*& data) const
{
    CNode* node = Find(text);
    if (!node)
        return false;
    data = node->m_pData;
    return true;
}

CStrings CAVLTree::ToStrings() const
{
    CStrings strings;
    Walk(m_pRoot, [&](CNode* node) { strings.Add(node->GetKey()); });
    return strings;
}

void CAVLTree::GetNodes(CPointerArray<CNode>& nodes) const
{
    nodes.RemoveAll();
    nodes.SetSize(m_nCount);
    int64_t next = 0;
    Walk(m_pRoot, [&](CNode* node) { nodes.SetAt(next++, node); });
}

void CAVLTree::RemoveAll()
{
    // Children first, so each node is returned after its subtrees are read.
    struct Local {
        static void Return(CNode* node)
        {
            if (!node)
                return;
            Return(node->m_pLeft);
            Return(node->m_pRight);
            ReturnNode(node);
        }
    };
    Local::Return(m_pRoot);
    m_pRoot = nullptr;
    m_nCount = 0;
}

void CAVLTree::FreeNodePool()
{
    NodePool& pool = Pool();
    std::lock_guard lock(pool.mutex);
    while (pool.first) {
        CNode* node = pool.first;
        pool.first = node->m_pNextFree;
        FreeMemory(node->m_pKey);
        FreeMemory(node);
    }
    pool.count = 0;
}

uint32_t CAVLTree::GetFreeNodeCount()
{
    NodePool& pool = Pool();
    std::lock_guard lock(pool.mutex);
    return pool.count;
}

std::unique_ptr<CAVLTree> NewAVLTree(bool caseSensitive, bool localeCollation)
{
    CAVLTree::CompareFunction compare = nullptr;
    if (caseSensitive)
        compare = localeCollation ? static_cast<CAVLTree::CompareFunction>(&Platform::WcsColl)
                                  : static_cast<CAVLTree::CompareFunction>(&Platform::WcsCmp);
    else
        compare = localeCollation ? static_cast<CAVLTree::CompareFunction>(&Platform::WcsIColl)
                                  : static_cast<CAVLTree::CompareFunction>(&Platform::WcsICmp);
    try {
        return std::make_unique<CAVLTree>(compare);
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
}

} // namespace Tolvhus
