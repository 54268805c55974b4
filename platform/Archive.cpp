#include "platform/Archive.h"

#include <QFileDevice>
#include <QHashFunctions>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace Tolvhus::Platform {

namespace {

// Bytes read from or written to the device at a time.
constexpr qsizetype kBufferSize = 64 * 1024;
// Characters of a text read at a time, so that a damaged length cannot make
// the reader allocate more than the stream holds.
constexpr uint64_t kTextChunk = 1 << 20;
// Texts that ReadSharedText shares: at most this long, and at most this many
// different ones an archive (beyond them it reads copies).
constexpr uint64_t kMaxSharedTextLength = 64;
constexpr size_t kMaxSharedTexts = size_t(1) << 16;
// Class names of 64 characters and more are refused when read.
constexpr uint16_t kMaxClassNameBuffer = 64;
// Walks in steps nested in one another. A stepped record that a record read
// or written whole names starts a walk of its own; records that are not
// stepped are few and do not name stepped ones but in a fixed chain, so a
// deeper nesting is a damaged stream.
constexpr uint32_t kMaxWalkNesting = 16;

// Code page 1252 at 0x80..0x9F; the rest of the page is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Store marks (CStoreMark) serve one storing archive at a time: the first
// that opens while no other holds them takes a new stamp, any other archive
// keeps its numbers in its own map. Stamps are never given twice, so a mark
// left by an earlier archive never holds for a later one; once they run out,
// every archive uses its map.
std::atomic<bool> s_bStoreMarksTaken{false};
uint32_t s_nLastStoreStamp = 0; // changed only by the holder of the marks

uint32_t TakeStoreStamp()
{
    bool taken = false;
    if (!s_bStoreMarksTaken.compare_exchange_strong(taken, true, std::memory_order_acquire))
        return 0;
    if (s_nLastStoreStamp == std::numeric_limits<uint32_t>::max()) {
        s_bStoreMarksTaken.store(false, std::memory_order_release);
        return 0;
    }
    return ++s_nLastStoreStamp;
}

void ReleaseStoreStamp()
{
    s_bStoreMarksTaken.store(false, std::memory_order_release);
}

char NarrowChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString WidenCp1252(const char* data, qsizetype length)
{
    QString s(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(s.data());
    for (qsizetype i = 0; i < length; ++i) {
        const auto b = static_cast<uint8_t>(data[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
    }
    return s;
}

QByteArray NarrowCp1252(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = NarrowChar(text[i].unicode());
    return out;
}

// ---------------------------------------------------------------------------
// CArchiveException

const char* CArchiveException::GetCauseName(int32_t cause)
{
    switch (cause) {
    case none: return "none";
    case genericException: return "genericException";
    case readOnly: return "readOnly";
    case endOfFile: return "endOfFile";
    case writeOnly: return "writeOnly";
    case badIndex: return "badIndex";
    case badClass: return "badClass";
    case badSchema: return "badSchema";
    default: return "unknown";
    }
}

QString CArchiveException::GetErrorMessage() const
{
    QString what;
    switch (m_cause) {
    case none: what = QStringLiteral("No error occurred"); break;
    case readOnly: what = QStringLiteral("An archive opened for reading was written to"); break;
    case endOfFile: what = QStringLiteral("The file ended unexpectedly"); break;
    case writeOnly: what = QStringLiteral("An archive opened for writing was read from"); break;
    case badIndex: what = QStringLiteral("The file refers to an object that it does not hold"); break;
    case badClass: what = QStringLiteral("The file holds an object of an unknown or unexpected kind"); break;
    case badSchema: what = QStringLiteral("The file holds an object of an unsupported version"); break;
    default: what = QStringLiteral("The file could not be read or written"); break;
    }
    if (!m_strFileName.isEmpty())
        what += QStringLiteral(" (%1)").arg(m_strFileName);
    return what + QLatin1Char('.');
}

// ---------------------------------------------------------------------------
// CArchive

// The texts that ReadSharedText hands out again: open addressing in one
// array of a power of two slots, at most three in four taken; a null text
// is a free slot (shared texts are never empty).
struct CArchive::CSharedTexts {
    struct Slot {
        size_t m_nHash = 0;
        QString m_text;
    };
    std::vector<Slot> m_slots;
    size_t m_nCount = 0;

    // The slot of the text, or the free slot where it belongs.
    Slot& Find(QStringView text, size_t hash)
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.m_text.isNull())
                return slot;
            if (slot.m_nHash == hash && slot.m_text.size() == text.size() &&
                std::memcmp(slot.m_text.constData(), text.data(), size_t(text.size()) * 2) == 0)
                return slot;
        }
    }

    void Grow()
    {
        std::vector<Slot> old(m_slots.empty() ? size_t(1024) : 2 * m_slots.size());
        std::swap(old, m_slots);
        for (Slot& slot : old) {
            if (!slot.m_text.isNull())
                Find(slot.m_text, slot.m_nHash) = std::move(slot);
        }
    }
};


CArchive::CArchive(QIODevice* device, Mode mode) : m_mode(mode), m_pDevice(device)
{
    if (auto* file = qobject_cast<QFileDevice*>(device))
        m_strFileName = file->fileName();
    m_loadArray.push_back(LoadEntry{}); // number 0 is the null reference
    if (IsStoring())
        PrepareStoreBuffer();
}

CArchive::CArchive(QByteArray* bytes, Mode mode) : m_mode(mode), m_pBytes(bytes)
{
    m_loadArray.push_back(LoadEntry{});
    if (IsLoading())
        m_buffer = *bytes; // shared, not copied
    else
        PrepareStoreBuffer();
}

void CArchive::PrepareStoreBuffer()
{
    // A storing archive fills a fixed buffer from m_nPos on and hands it to
    // the target when it is full.
    m_buffer.resize(kBufferSize);
    m_pStore = m_buffer.data();
    m_nPos = 0;
    m_nStoreLimit = kBufferSize;
    m_nStoreStamp = TakeStoreStamp();
}

void CArchive::ReleaseStoreMarks()
{
    // Only once nothing more can be written: the numbers given so far are
    // on the objects, not in the map.
    if (m_nStoreStamp != 0) {
        m_nStoreStamp = 0;
        ReleaseStoreStamp();
    }
}

void CArchive::StoreBytes(const char* data, qsizetype count)
{
    if (m_pBytes) {
        // The target grows by doubling.
        const qsizetype need = m_pBytes->size() + count;
        if (need > m_pBytes->capacity())
            m_pBytes->reserve(std::max(need, 2 * m_pBytes->capacity()));
        m_pBytes->append(data, count);
    } else if (m_pDevice) {
        qsizetype done = 0;
        while (done < count) {
            const qint64 n = m_pDevice->write(data + done, count - done);
            if (n <= 0)
                Throw(CArchiveException::genericException);
            done += n;
        }
    }
}

CArchive::~CArchive()
{
    if (!m_bClosed && IsStoring()) {
        try {
            FlushStore();
        } catch (...) {
            // A destructor cannot report it; Close does.
        }
    }
    ReleaseStoreMarks();
}

[[noreturn]] void CArchive::Throw(int32_t cause) const
{
    throw CArchiveException(cause, m_strFileName);
}

void CArchive::CheckLoading() const
{
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
    if (m_bClosed)
        Throw(CArchiveException::genericException);
}

void CArchive::CheckStoring() const
{
    if (!IsStoring())
        Throw(CArchiveException::readOnly);
    if (m_bClosed)
        Throw(CArchiveException::genericException);
}

void CArchive::FlushStore()
{
    if (m_nPos == 0)
        return;
    const qsizetype count = m_nPos;
    m_nPos = 0; // what failed to go out is dropped, not written twice
    StoreBytes(m_pStore, count);
}

void CArchive::Flush()
{
    if (m_bClosed)
        return;
    if (IsStoring()) {
        FlushStore();
        return;
    }
    // Give the bytes read ahead back to the device.
    const qsizetype unread = m_buffer.size() - m_nPos;
    if (m_pDevice && unread > 0 && !m_pDevice->isSequential())
        m_pDevice->seek(m_pDevice->pos() - unread);
    if (m_pDevice) {
        m_buffer.clear();
        m_nPos = 0;
    }
}

void CArchive::Close()
{
    if (m_bClosed)
        return;
    m_nStoreLimit = 0;
    Flush();
    m_bClosed = true;
    ReleaseStoreMarks();
}

bool CArchive::FillBuffer(qsizetype wanted)
{
    if (m_buffer.size() - m_nPos >= wanted)
        return true;
    if (!m_pDevice)
        return false;
    // The bytes not read yet move to the front of the buffer, which keeps
    // its memory: a buffer made anew for every block would take fresh
    // pages from the system again and again.
    if (m_nPos > 0) {
        const qsizetype rest = m_buffer.size() - m_nPos;
        std::memmove(m_buffer.data(), m_buffer.constData() + m_nPos, size_t(rest));
        m_buffer.resize(rest);
        m_nPos = 0;
    }
    while (m_buffer.size() < wanted) {
        const qsizetype have = m_buffer.size();
        const qsizetype ask = std::max(kBufferSize, wanted - have);
        m_buffer.resize(have + ask);
        const qint64 n = m_pDevice->read(m_buffer.data() + have, ask);
        if (n < 0) {
            m_buffer.resize(have);
            Throw(CArchiveException::genericException);
        }
        m_buffer.resize(have + n);
        if (n == 0)
            return false;
    }
    return true;
}

uint32_t CArchive::Read(void* data, uint32_t count)
{
    CheckLoading();
    FillBuffer(count);
    const auto n = static_cast<uint32_t>(std::min<qsizetype>(count, m_buffer.size() - m_nPos));
    if (n > 0)
        std::memcpy(data, m_buffer.constData() + m_nPos, n);
    m_nPos += n;
    return n;
}

void CArchive::ReadExact(void* data, qsizetype count)
{
    CheckLoading();
    if (count <= 0)
        return;
    if (!FillBuffer(count)) {
        // Consume what is there, as a reader that runs out would.
        m_nPos = m_buffer.size();
        Throw(CArchiveException::endOfFile);
    }
    std::memcpy(data, m_buffer.constData() + m_nPos, static_cast<size_t>(count));
    m_nPos += count;
}

void CArchive::WriteThroughBuffer(const void* data, qsizetype count)
{
    CheckStoring();
    if (count <= 0)
        return;
    if (m_nPos + count > kBufferSize) {
        FlushStore();
        if (count > kBufferSize) {
            StoreBytes(static_cast<const char*>(data), count);
            return;
        }
    }
    std::memcpy(m_pStore + m_nPos, data, static_cast<size_t>(count));
    m_nPos += count;
}

template <typename T>
CArchive& CArchive::ReadLE(T& v)
{
    T le;
    ReadExact(&le, sizeof le);
    v = qFromLittleEndian(le);
    return *this;
}

template CArchive& CArchive::ReadLE(uint8_t&);
template CArchive& CArchive::ReadLE(uint16_t&);
template CArchive& CArchive::ReadLE(uint32_t&);
template CArchive& CArchive::ReadLE(uint64_t&);

CArchive& CArchive::operator<<(float v)
{
    uint32_t bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    return WriteLE(bits);
}

CArchive& CArchive::operator<<(double v)
{
    uint64_t bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    return WriteLE(bits);
}

CArchive& CArchive::operator>>(bool& v)
{
    uint8_t b;
    ReadLE(b);
    v = b != 0;
    return *this;
}

CArchive& CArchive::operator>>(float& v)
{
    uint32_t bits;
    ReadLE(bits);
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

CArchive& CArchive::operator>>(double& v)
{
    uint64_t bits;
    ReadLE(bits);
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

// ---------------------------------------------------------------------------
// Texts

namespace {

// The length prefix of a text, at most 18 bytes, into `out`; returns its size.
int EncodeStringLength(uint64_t length, bool wide, uint8_t* out)
{
    int n = 0;
    auto put = [&](auto v) {
        const auto le = qToLittleEndian(v);
        std::memcpy(out + n, &le, sizeof le);
        n += int(sizeof le);
    };
    if (wide) {
        put(uint8_t(0xFF));
        put(uint16_t(0xFFFE));
    }
    if (length < 0xFF) {
        put(static_cast<uint8_t>(length));
        return n;
    }
    put(uint8_t(0xFF));
    if (length < 0xFFFE) {
        put(static_cast<uint16_t>(length));
        return n;
    }
    put(uint16_t(0xFFFF));
    if (length < 0xFFFFFFFF) {
        put(static_cast<uint32_t>(length));
        return n;
    }
    put(uint32_t(0xFFFFFFFF));
    put(length);
    return n;
}

} // namespace

void CArchive::WriteStringLength(uint64_t length, bool wide)
{
    uint8_t prefix[18];
    Write(prefix, EncodeStringLength(length, wide, prefix));
}

uint64_t CArchive::ReadStringLength(bool* wide)
{
    *wide = false;
    uint8_t b;
    *this >> b;
    if (b < 0xFF)
        return b;
    uint16_t w;
    *this >> w;
    if (w == 0xFFFE) {
        *wide = true;
        *this >> b;
        if (b < 0xFF)
            return b;
        *this >> w;
    }
    if (w < 0xFFFF)
        return w;
    uint32_t dw;
    *this >> dw;
    if (dw < 0xFFFFFFFF)
        return dw;
    uint64_t qw;
    *this >> qw;
    return qw;
}

// Texts are read in chunks: a damaged length then ends in endOfFile when the
// stream runs out, not in an allocation of its full size.
static_assert(kTextChunk * 2 < uint64_t(std::numeric_limits<qsizetype>::max()));

QByteArray CArchive::ReadNarrowData(uint64_t length)
{
    QByteArray bytes;
    if (length > 0 && length <= kTextChunk) {
        // One allocation of the exact size: a growing one would round up,
        // and an archive holds millions of short texts.
        bytes = QByteArray(static_cast<qsizetype>(length), Qt::Uninitialized);
        ReadExact(bytes.data(), bytes.size());
        return bytes;
    }
    for (uint64_t done = 0; done < length;) {
        const uint64_t chunk = std::min(length - done, kTextChunk);
        if (done + chunk > uint64_t(std::numeric_limits<qsizetype>::max() / 4))
            Throw(CArchiveException::endOfFile);
        const auto start = static_cast<qsizetype>(done);
        bytes.resize(start + static_cast<qsizetype>(chunk));
        ReadExact(bytes.data() + start, static_cast<qsizetype>(chunk));
        done += chunk;
    }
    return bytes;
}

QString CArchive::ReadWideData(uint64_t length)
{
    QString text;
    if (length > 0 && length <= kTextChunk) {
        // Exact size, as ReadNarrowData.
        text = QString(static_cast<qsizetype>(length), Qt::Uninitialized);
        ReadExact(text.data(), text.size() * 2);
    }
    for (uint64_t done = uint64_t(text.size()); done < length;) {
        const uint64_t chunk = std::min(length - done, kTextChunk);
        if (done + chunk > uint64_t(std::numeric_limits<qsizetype>::max() / 4))
            Throw(CArchiveException::endOfFile);
        const auto start = static_cast<qsizetype>(done);
        text.resize(start + static_cast<qsizetype>(chunk));
        ReadExact(text.data() + start, static_cast<qsizetype>(chunk) * 2);
        done += chunk;
    }
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        for (QChar& c : text)
            c = QChar(qFromLittleEndian(c.unicode()));
    }
    return text;
}

CArchive& CArchive::operator<<(const QString& text)
{
    WriteStringLength(static_cast<uint64_t>(text.size()), true);
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        Write(text.constData(), text.size() * 2);
    } else {
        for (QChar c : text)
            *this << c.unicode();
    }
    return *this;
}

CArchive& CArchive::operator>>(QString& text)
{
    bool wide = false;
    const uint64_t length = ReadStringLength(&wide);
    text = ReadTextData(length, wide);
    return *this;
}

QString CArchive::ReadTextData(uint64_t length, bool wide)
{
    if (wide)
        return ReadWideData(length);
    const QByteArray bytes = ReadNarrowData(length);
    return WidenCp1252(bytes.constData(), bytes.size());
}

void CArchive::ReadSharedText(QString& text)
{
    bool wide = false;
    const uint64_t length = ReadStringLength(&wide);
    if (!wide || length == 0 || length > kMaxSharedTextLength) {
        text = ReadTextData(length, wide);
        return;
    }
    char16_t chars[kMaxSharedTextLength];
    ReadExact(chars, static_cast<qsizetype>(length) * 2);
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        for (uint64_t i = 0; i < length; ++i)
            chars[i] = qFromLittleEndian(chars[i]);
    }
    const QStringView view(chars, static_cast<qsizetype>(length));
    if (!m_pSharedTexts)
        m_pSharedTexts = std::make_unique<CSharedTexts>();
    CSharedTexts& shared = *m_pSharedTexts;
    if (4 * (shared.m_nCount + 1) > 3 * shared.m_slots.size())
        shared.Grow();
    const size_t hash = qHash(view);
    CSharedTexts::Slot& slot = shared.Find(view, hash);
    if (!slot.m_text.isNull()) {
        text = slot.m_text;
        return;
    }
    text = view.toString();
    if (shared.m_nCount < kMaxSharedTexts) {
        slot.m_nHash = hash;
        slot.m_text = text;
        ++shared.m_nCount;
    }
}

CArchive& CArchive::operator<<(const QByteArray& text)
{
    WriteStringLength(static_cast<uint64_t>(text.size()), false);
    Write(text.constData(), text.size());
    return *this;
}

CArchive& CArchive::operator>>(QByteArray& text)
{
    bool wide = false;
    const uint64_t length = ReadStringLength(&wide);
    text = wide ? NarrowCp1252(ReadWideData(length)) : ReadNarrowData(length);
    return *this;
}

void CArchive::WriteCount(uint32_t count)
{
    if (count < 0xFFFF) {
        *this << static_cast<uint16_t>(count);
    } else {
        *this << uint16_t(0xFFFF);
        *this << count;
    }
}

qint64 CArchive::GetBytesLeft() const
{
    const qint64 buffered = m_buffer.size() - m_nPos;
    if (m_pDevice == nullptr)
        return buffered;
    if (m_pDevice->isSequential())
        return -1;
    return buffered + std::max<qint64>(0, m_pDevice->bytesAvailable());
}

uint32_t CArchive::ReadCount()
{
    uint16_t w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    uint32_t dw;
    *this >> dw;
    return dw;
}

// ---------------------------------------------------------------------------
// Object references

size_t CArchive::CStoreMap::SlotOf(const void* key) const
{
    // Fibonacci hashing: the top bits of the address times 2^64 / phi.
    return size_t((reinterpret_cast<uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> m_nShift);
}

uint32_t CArchive::CStoreMap::Find(const void* key) const
{
    if (m_nCount == 0)
        return 0;
    const size_t mask = m_keys.size() - 1;
    for (size_t i = SlotOf(key);; i = (i + 1) & mask) {
        if (m_keys[i] == key)
            return m_numbers[i];
        if (m_keys[i] == nullptr)
            return 0;
    }
}

void CArchive::CStoreMap::Insert(const void* key, uint32_t number)
{
    // At most three slots in four taken, so that a search meets a free slot soon.
    if (4 * (m_nCount + 1) > 3 * m_keys.size())
        Grow();
    const size_t mask = m_keys.size() - 1;
    size_t i = SlotOf(key);
    while (m_keys[i] != nullptr)
        i = (i + 1) & mask;
    m_keys[i] = key;
    m_numbers[i] = number;
    ++m_nCount;
}

void CArchive::CStoreMap::Grow()
{
    WorkVector<const void*> keys(m_keys.empty() ? size_t(1024) : 2 * m_keys.size(), nullptr);
    WorkVector<uint32_t> numbers(keys.size(), 0);
    std::swap(keys, m_keys);
    std::swap(numbers, m_numbers);
    m_nShift = uint32_t(64 - std::countr_zero(m_keys.size()));
    const size_t mask = m_keys.size() - 1;
    for (size_t j = 0; j < keys.size(); ++j) {
        if (keys[j] == nullptr)
            continue;
        size_t i = SlotOf(keys[j]);
        while (m_keys[i] != nullptr)
            i = (i + 1) & mask;
        m_keys[i] = keys[j];
        m_numbers[i] = numbers[j];
    }
}

void CArchive::CLoadArray::push_back(const LoadEntry& entry)
{
    if (m_blocks.empty() || m_blocks.back().size() == kBlockSize) {
        m_blocks.emplace_back();
        if (m_blocks.size() > 1)
            m_blocks.back().reserve(kBlockSize);
    }
    m_blocks.back().push_back(entry);
    ++m_nCount;
}

uint16_t CArchive::LoadClassIndex(const CRuntimeClass* cls)
{
    // Few distinct classes make objects, however many numbers a stream
    // gives its classes.
    for (size_t c = 0; c < m_loadClasses.size(); ++c) {
        if (m_loadClasses[c] == cls)
            return static_cast<uint16_t>(c + 1);
    }
    if (m_loadClasses.size() >= 0xFFFF)
        Throw(CArchiveException::badClass);
    m_loadClasses.push_back(cls);
    return static_cast<uint16_t>(m_loadClasses.size());
}

uint32_t CArchive::NextMapNumber()
{
    // A number with the top bit set would read as a class tag.
    if (m_nMapCount >= dwBigClassTag)
        Throw(CArchiveException::badIndex);
    return m_nMapCount++;
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    if (m_nStoreLimit == 0) // not an open storing archive
        CheckStoring();
    if (cls == nullptr || !cls->IsSerial())
        Throw(CArchiveException::badClass);
    if (const uint32_t c = m_storeMap.Find(cls); c != 0) {
        if (c < wBigObjectTag) {
            *this << static_cast<uint16_t>(wClassTag | c);
        } else {
            *this << wBigObjectTag;
            *this << (dwBigClassTag | c);
        }
        return;
    }
    const auto length = static_cast<qsizetype>(std::strlen(cls->m_lpszClassName));
    if (length >= kMaxClassNameBuffer)
        Throw(CArchiveException::badClass);
    *this << wNewClassTag;
    *this << cls->m_wSchema;
    *this << static_cast<uint16_t>(length);
    Write(cls->m_lpszClassName, length);
    m_storeMap.Insert(cls, NextMapNumber());
}

void CArchive::WriteObject(const CObject* object)
{
    WriteObject(object, false);
}

void CArchive::WriteObjectEndingStep(const CObject* object)
{
    WriteObject(object, m_bInStep);
}

void CArchive::WriteObject(const CObject* object, bool endingStep)
{
    if (m_nStoreLimit == 0) // not an open storing archive
        CheckStoring();
    if (m_bStepEnded)
        CheckStepNotEnded();
    if (object == nullptr) {
        *this << wNullTag;
        return;
    }
    // The number of an object written before: on the object while this
    // archive holds the store marks and the object has one, else in the map.
    CStoreMark* const mark = m_nStoreStamp != 0 ? object->GetStoreMark() : nullptr;
    const uint32_t k = mark ? (mark->m_nStamp == m_nStoreStamp ? mark->m_nNumber : 0) : m_storeMap.Find(object);
    if (k != 0) {
        if (k < wBigObjectTag) {
            *this << static_cast<uint16_t>(k);
        } else {
            *this << wBigObjectTag;
            *this << k;
        }
        return;
    }
    WriteClass(object->GetRuntimeClass());
    // The number is taken before the data, so that references back to the
    // object from inside its own data resolve.
    const uint32_t number = NextMapNumber();
    if (mark) {
        mark->m_nStamp = m_nStoreStamp;
        mark->m_nNumber = number;
    } else {
        m_storeMap.Insert(object, number);
    }
    if (endingStep) {
        m_walk.push_back(WalkEntry{const_cast<CObject*>(object), {}, 0, NoSchema, false, false});
        m_bStepEnded = true;
        return;
    }
    SerializeNow(const_cast<CObject*>(object));
}

void CArchive::SerializeNow(CObject* object)
{
    // A record written or read whole is no step: what it names is handled
    // before it goes on.
    const bool inStep = std::exchange(m_bInStep, false);
    const bool stepEnded = std::exchange(m_bStepEnded, false);
    auto restore = [&] {
        m_bInStep = inStep;
        m_bStepEnded = stepEnded;
    };
    try {
        object->Serialize(*this);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void CArchive::CheckStepNotEnded() const
{
    // A step that named its ending object reads or writes nothing more: the
    // object's data comes next in the stream.
    if (m_bInStep && m_bStepEnded)
        Throw(CArchiveException::genericException);
}

void CArchive::SerializeInSteps(CObject* object)
{
    if (m_nWalkNesting >= kMaxWalkNesting)
        Throw(CArchiveException::badClass);
    const size_t base = m_walk.size();
    const bool inStep = m_bInStep;
    const bool stepEnded = m_bStepEnded;
    const uint16_t schema = m_nObjectSchema;
    m_walk.push_back(WalkEntry{object, {}, 0, schema, false, false});
    ++m_nWalkNesting;
    try {
        while (m_walk.size() > base) {
            const size_t top = m_walk.size() - 1;
            if (m_walk[top].m_bDone) {
                if (top > base && IsLoading())
                    m_loadArray[m_walk[top].m_nLoadIndex].m_bComplete = true;
                m_walk.pop_back();
                continue;
            }
            CArchiveStep step = m_walk[top].m_step;
            m_nObjectSchema = m_walk[top].m_nSchema;
            m_bInStep = true;
            m_bStepEnded = false;
            const bool more = m_walk[top].m_pObject->SerializeStep(*this, step);
            m_bInStep = false;
            // The step may have added an entry: index, not reference.
            m_walk[top].m_step = step;
            m_walk[top].m_bDone = !more;
        }
    } catch (...) {
        // Objects made by the walk and not finished die with the failure and
        // can no longer be named; one that its namer owns goes with the
        // namer. The walk's first object is its caller's.
        if (IsLoading()) {
            for (size_t i = m_walk.size(); i-- > base + 1;) {
                const WalkEntry& e = m_walk[i];
                m_loadArray[e.m_nLoadIndex].m_p = nullptr;
                if (!e.m_bOwned)
                    delete e.m_pObject;
            }
        }
        m_walk.resize(base);
        --m_nWalkNesting;
        m_bInStep = inStep;
        m_bStepEnded = stepEnded;
        m_nObjectSchema = schema;
        throw;
    }
    --m_nWalkNesting;
    m_bInStep = inStep;
    m_bStepEnded = stepEnded;
    m_nObjectSchema = schema;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, uint32_t* objectTag)
{
    CheckLoading();
    CheckStepNotEnded();
    uint16_t wTag;
    *this >> wTag;
    uint32_t obTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<uint32_t>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if ((obTag & dwBigClassTag) == 0) {
        *objectTag = obTag;
        return nullptr;
    }
    *objectTag = 0;

    const CRuntimeClass* cls = nullptr;
    uint16_t schema = NoSchema;
    if (wTag == wNewClassTag) {
        uint16_t length;
        *this >> schema >> length;
        if (length >= kMaxClassNameBuffer)
            Throw(CArchiveException::badClass);
        char name[kMaxClassNameBuffer];
        ReadExact(name, length);
        cls = CRuntimeClass::FromName(name, length);
        if (cls == nullptr)
            Throw(CArchiveException::badClass);
        if (cls->m_wSchema != schema)
            Throw(CArchiveException::badSchema);
        const uint32_t number = NextMapNumber();
        Q_ASSERT(number == m_loadArray.size());
        (void)number;
        m_loadArray.push_back(LoadEntry{cls, 0, false});
    } else {
        const uint32_t index = obTag & ~dwBigClassTag;
        if (index == 0 || index >= m_loadArray.size() || m_loadArray[index].GetClass() == nullptr)
            Throw(CArchiveException::badIndex);
        cls = m_loadArray[index].GetClass();
        schema = cls->m_wSchema;
    }
    if (requested != nullptr && !cls->IsDerivedFrom(requested))
        Throw(CArchiveException::badClass);
    m_nObjectSchema = schema;
    return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested)
{
    return ReadObject(requested, false, false);
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* requested)
{
    return ReadObject(requested, true, false);
}

CObject* CArchive::ReadObjectEndingStep(const CRuntimeClass* requested)
{
    return ReadObject(requested, false, m_bInStep);
}

CObject* CArchive::ReadOwnedObjectEndingStep(const CRuntimeClass* requested)
{
    return ReadObject(requested, true, m_bInStep);
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested, bool owned, bool endingStep)
{
    uint32_t obTag = 0;
    const CRuntimeClass* cls = ReadClass(requested, &obTag);
    if (cls == nullptr) {
        if (obTag == 0)
            return nullptr;
        // A number of a class, of nothing yet, or of an object whose reading
        // failed is no object.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].GetObject() == nullptr)
            Throw(CArchiveException::badIndex);
        // An object that belongs to one owner cannot be named twice: two
        // owners would both free it.
        if (owned)
            Throw(CArchiveException::badIndex);
        const LoadEntry& entry = m_loadArray[obTag];
        CObject* object = entry.GetObject();
        // Judged by the class it was read as: the object itself may belong
        // to an owner by now.
        if (requested != nullptr && !m_loadClasses[entry.m_nObjectClass - 1]->IsDerivedFrom(requested))
            Throw(CArchiveException::badClass);
        return object;
    }

    std::unique_ptr<CObject> object(cls->CreateObject());
    if (!object)
        Throw(CArchiveException::badClass);
    const size_t index = m_loadArray.size();
    NextMapNumber();
    m_loadArray.push_back(LoadEntry{object.get(), LoadClassIndex(cls), false});
    if (endingStep) {
        // Read by the walk once the step has returned.
        try {
            m_walk.push_back(
                WalkEntry{object.get(), {}, static_cast<uint32_t>(index), m_nObjectSchema, owned, false});
        } catch (...) {
            m_loadArray[index].m_p = nullptr;
            throw;
        }
        m_nObjectSchema = NoSchema;
        m_bStepEnded = true;
        return object.release();
    }
    try {
        SerializeNow(object.get());
    } catch (...) {
        // The object dies with the failure; nothing may find it afterwards.
        m_loadArray[index].m_p = nullptr;
        m_nObjectSchema = NoSchema;
        throw;
    }
    m_nObjectSchema = NoSchema;
    m_loadArray[index].m_bComplete = true;
    return object.release();
}

template <typename Found>
void CArchive::ForEachLoadedObjectOfClass(const CRuntimeClass* cls, Found found) const
{
    std::vector<bool> wanted(m_loadClasses.size());
    for (size_t c = 0; c < m_loadClasses.size(); ++c)
        wanted[c] = m_loadClasses[c]->IsDerivedFrom(cls);
    for (size_t i = 0; i < m_loadArray.size(); ++i) {
        const LoadEntry& e = m_loadArray[i];
        if (e.m_nObjectClass != 0 && e.m_p != nullptr && e.m_bComplete && wanted[e.m_nObjectClass - 1])
            found(e.GetObject());
    }
}

std::vector<CObject*> CArchive::GetLoadedObjectsOfClass(const CRuntimeClass* cls) const
{
    std::vector<CObject*> objects;
    ForEachLoadedObjectOfClass(cls, [&objects](CObject* object) { objects.push_back(object); });
    return objects;
}

size_t CArchive::CountLoadedObjectsOfClass(const CRuntimeClass* cls) const
{
    size_t count = 0;
    ForEachLoadedObjectOfClass(cls, [&count](CObject*) { ++count; });
    return count;
}

CArchive& operator<<(CArchive& ar, const CObject* object)
{
    ar.WriteObject(object);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& object)
{
    object = ar.ReadObject(nullptr);
    return ar;
}

} // namespace Tolvhus::Platform
