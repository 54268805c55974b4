/*
 * Finds raw resources by id and type and hands out pointers to their bytes, reading a file when it
 * is first asked for. LoadResourceBlockFrom does the work: the scripts turn id and type into a
 * path, root and path form the file name, and that name is the key into a cache shared by the
 * whole process. LoadResourceBlock and LoadResourceData are thin forms of it for the embedded
 * resources. Cache entries are not replaced or removed, which keeps the pointers valid.
 */
#include "foundation/ResourceData.h"

#include "platform/ResourceScript.h"

#include <QFile>

#include <memory>
#include <mutex>
#include <unordered_map>

namespace Tolvhus {

namespace {

// Loaded resources by root and key; kept until the program ends, so that the
// pointers handed out stay valid.
struct CRawCache {
    std::mutex m_mutex;
    std::unordered_map<std::u16string, std::unique_ptr<QByteArray>> m_loaded;
};

CRawCache& Cache()
{
    static CRawCache* cache = new CRawCache; // never destroyed: pointers outlive static destruction
    return *cache;
}

QString TypeText(StringType<char16_t> type)
{
    const char16_t* p = type.GetData();
    if (p == nullptr)
        return {};
    qsizetype n = 0;
    while (n < type.GetLength() && p[n] != 0)
        ++n;
    return QString::fromUtf16(p, n);
}

} // namespace

ResourceBlockType LoadResourceBlockFrom(const Platform::CResourceScripts& scripts, const QString& root,
                                        uint32_t id, StringType<char16_t> type)
{
    const QString typeText = TypeText(type);
    if (typeText.isEmpty())
        return {};
    const QString path = scripts.FindRawData(id, typeText);
    if (path.isEmpty())
        return {};
    const QString file = root + u'/' + path;
    CRawCache& cache = Cache();
    // Held through the file read as well, so two threads asking for the same file load it once.
    std::lock_guard lock(cache.m_mutex);
    const std::u16string key = file.toStdU16String();
    auto it = cache.m_loaded.find(key);
    if (it == cache.m_loaded.end()) {
        QFile f(file);
        // A failure is not cached; a later call tries the file again.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        auto bytes = std::make_unique<QByteArray>(f.readAll());
        if (bytes->size() > static_cast<qsizetype>(UINT32_MAX))
            return {};
        it = cache.m_loaded.emplace(key, std::move(bytes)).first;
    }
    const QByteArray& bytes = *it->second;
    return {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<uint32_t>(bytes.size())};
}

ResourceBlockType LoadResourceBlock(uint32_t id, StringType<char16_t> type)
{
    return LoadResourceBlockFrom(Platform::CResourceScripts::Instance(), QStringLiteral(":"), id, type);
}

const uint8_t* LoadResourceData(uint32_t id, StringType<char16_t> type, uint32_t* pSize)
{
    const ResourceBlockType block = LoadResourceBlock(id, type);
    // An empty file still counts as found: constData of an empty QByteArray is not null, so the
    // caller gets a pointer and size 0.
    if (block.m_pData == nullptr)
        return nullptr;
    if (pSize != nullptr)
        *pSize = block.m_nSize;
    return block.m_pData;
}

} // namespace Tolvhus
