// CAVLTree: a set of texts kept in sorted order (a height-balanced tree),
// each text with one data pointer. It sorts record collections (a record's
// sort text as key, the record as data), removes duplicates, counts
// occurrences and backs the completion lists. The order is one of four
// comparisons chosen when the tree is made. Nodes come from one free list
// shared by all trees and keep their key buffers there for reuse; the list
// keeps at most kMaxFreeNodes of them (the rest are freed as their tree
// lets them go), and FreeNodePool frees them all.
#pragma once

#include "foundation/Array.h"
#include "foundation/Strings.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Tolvhus {

class CAVLTree {
public:
    // Compares two zero-terminated texts: negative, zero or positive.
    using CompareFunction = int (*)(const char16_t*, const char16_t*);

    struct CNode {
        char16_t* m_pKey;          // the key, zero-terminated
        int32_t m_nKeyCapacity;    // size of the key buffer in characters
        intptr_t m_nValue;         // the data pointer on insertion; callers may use it as a counter
        void* m_pData;             // the data pointer given on insertion
        int32_t m_nBalance;        // +1: left subtree higher, -1: right subtree higher
        CNode* m_pLeft;
        CNode* m_pRight;
        CNode* m_pNextFree;        // link in the free list while not in a tree

        QString GetKey() const { return QStringView(m_pKey).toString(); }
    };

    // A tree that compares without regard to case in the locale's order.
    CAVLTree();
    explicit CAVLTree(CompareFunction compare);
    CAVLTree(const CAVLTree&) = delete;
    CAVLTree& operator=(const CAVLTree&) = delete;
    ~CAVLTree();

    // Inserts a copy of the key with the data pointer. False, and nothing
    // changed, when a key comparing equal is present already.
    bool Insert(const char16_t* key, void* data);
    bool Insert(const QString& key, void* data);

    // The node whose key compares equal, or null.
    CNode* Find(const char16_t* text) const;
    CNode* Find(const QString& text) const { return Find(Utf16(text)); }
    bool Contains(const char16_t* text) const { return Find(text) != nullptr; }
    bool Contains(const QString& text) const { return Find(text) != nullptr; }

    // The data of the node whose key compares equal.
    bool Lookup(const char16_t* text, void*& data) const;
    bool Lookup(const QString& text, void*& data) const { return Lookup(Utf16(text), data); }

    template <typename T>
    bool Lookup(const QString& text, T*& data) const
    {
        void* p = nullptr;
        const bool found = Lookup(Utf16(text), p);
        if (found)
            data = static_cast<T*>(p);
        return found;
    }

    // All keys in ascending order.
    CStrings ToStrings() const;

    // All nodes in ascending order; the array's count becomes the node count.
    void GetNodes(CPointerArray<CNode>& nodes) const;

    // The data pointers of all nodes in the array's first slots, ascending
    // (order 0) or descending (order 1). An array shorter than the node
    // count is first extended with null slots; a longer one keeps its count
    // and its later slots.
    template <typename T>
    void GetDataArray(int order, CPointerArray<T>& array) const
    {
        if (array.GetCount() < m_nCount)
            array.SetSize(m_nCount);
        int64_t next = order == 1 ? int64_t(m_nCount) - 1 : 0;
        const int64_t step = order == 1 ? -1 : 1;
        Walk(m_pRoot, [&](CNode* node) {
            array.SetAt(next, static_cast<T*>(node->m_pData));
            next += step;
        });
    }

    // Returns every node to the free list; the comparison stays.
    void RemoveAll();

    uint32_t GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    CNode* GetRoot() const { return m_pRoot; }
    CompareFunction GetComparison() const { return m_pCompare; }

    // The most nodes the shared free list keeps.
    static constexpr uint32_t kMaxFreeNodes = 4096;
    // Frees every node on the shared free list with its key buffer.
    static void FreeNodePool();
    // The number of nodes waiting on the free list.
    static uint32_t GetFreeNodeCount();

    // The zero-terminated UTF-16 units of a text.
    static const char16_t* Utf16(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

private:
    template <typename F>
    static void Walk(CNode* node, F&& visit)
    {
        while (node) {
            Walk(node->m_pLeft, visit);
            visit(node);
            node = node->m_pRight;
        }
    }

    CompareFunction m_pCompare;
    CNode* m_pRoot = nullptr;
    uint32_t m_nCount = 0;
};

// A new empty tree comparing with wcscoll (case-sensitive, locale), wcscmp
// (case-sensitive, code units), _wcsicoll (locale, ignoring case) or
// _wcsicmp (code units folded to lower case).
std::unique_ptr<CAVLTree> NewAVLTree(bool caseSensitive, bool localeCollation);

} // namespace Tolvhus
