// An object stream in MFC's persistent format: the archive files of the
// program are interchangeable with those of the Windows program.
//
// All numbers are little-endian. Texts carry MFC's length prefix (with the
// wide-text mark FF FE FF for UTF-16 texts). Object references share one
// counter for classes and objects; a class is written by name and schema the
// first time and by its number afterwards, an object by its number once it
// has been written.
//
// Records write their data in Serialize(CArchive&):
//
//     void CPlace::Serialize(CArchive& ar)
//     {
//         if (ar.IsStoring()) {
//             ar << m_strName;
//             ar.WriteObject(m_pNote);
//         } else {
//             ar >> m_strName;
//             ar >> m_pNote;          // operator>> of CNote: an object reference
//         }
//     }
//
// A damaged stream raises CArchiveException. An object that ReadObject made
// and whose Serialize fails is deleted before the exception goes on (its
// destructor frees what it owns), so a reader whose objects own what they
// read leaks nothing. An object read completely belongs to whoever took it;
// a shared object that a failed owner only referred to, and that its own
// collection was not yet read to take, is the caller's to free
// (GetLoadedObjectsOfClass names them).
#pragma once

#include <memory>

#include "platform/Object.h"
#include "platform/Pages.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <exception>
#include <type_traits>
#include <vector>

class QIODevice;

namespace Tolvhus::Platform {

class CArchiveException : public std::exception {
public:
    // The causes, numbered as MFC numbers them.
    enum : int32_t {
        none = 0,
        genericException = 1,
        readOnly = 2,   // a write to an archive opened for loading
        endOfFile = 3,  // reading past the end of the stream
        writeOnly = 4,  // a read from an archive opened for storing
        badIndex = 5,   // a reference to an object or class that was never read
        badClass = 6,   // an unknown class, or an object of an unexpected class
        badSchema = 7,  // a class stored with a schema other than its own
    };

    explicit CArchiveException(int32_t cause = none, QString fileName = {})
        : m_cause(cause), m_strFileName(std::move(fileName))
    {
    }

    int32_t m_cause;
    QString m_strFileName;

    // The cause's name ("endOfFile", "badIndex", ...).
    static const char* GetCauseName(int32_t cause);
    const char* what() const noexcept override { return GetCauseName(m_cause); }

    // A sentence naming the cause and, when known, the file.
    QString GetErrorMessage() const;
};

// Where a record written or read in steps stands (CObject::SerializeStep):
// the record's own phase, and the element and count of a collection that it
// walks one element a step.
struct CArchiveStep {
    uint32_t m_nPhase = 0;
    uint32_t m_nIndex = 0;
    uint32_t m_nCount = 0;
    bool m_bCounted = false;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // Tags of object references.
    static constexpr uint16_t wNullTag = 0x0000;
    static constexpr uint16_t wNewClassTag = 0xFFFF;
    static constexpr uint16_t wClassTag = 0x8000;
    static constexpr uint16_t wBigObjectTag = 0x7FFF;
    static constexpr uint32_t dwBigClassTag = 0x80000000;

    // An archive over an open device, which it does not own. Loading reads
    // ahead of what it hands out; Close puts a seekable device back at the
    // first byte not consumed.
    CArchive(QIODevice* device, Mode mode);
    // An archive that appends to (storing) or reads from (loading) bytes in
    // memory; the array must outlive the archive.
    CArchive(QByteArray* bytes, Mode mode);
    // Flushes what a storing archive still holds (errors are lost here: call
    // Close to see them).
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    QIODevice* GetFile() const { return m_pDevice; }
    QString GetFileName() const { return m_strFileName; }

    // Writes buffered bytes to the device (storing) or gives unread bytes
    // back to a seekable device (loading).
    void Flush();
    // Flushes and detaches the archive from its device.
    void Close();

    // Raw bytes. Read returns how many bytes were there (fewer at the end of
    // the stream); ReadExact raises endOfFile instead.
    uint32_t Read(void* data, uint32_t count);
    void ReadExact(void* data, qsizetype count);
    void Write(const void* data, qsizetype count)
    {
        // Most writes are a few bytes that fit in the buffer.
        if (count > 0 && count <= m_nStoreLimit - m_nPos) {
            std::memcpy(m_pStore + m_nPos, data, static_cast<size_t>(count));
            m_nPos += count;
            return;
        }
        WriteThroughBuffer(data, count);
    }

    // Numbers.
    CArchive& operator<<(uint8_t v) { return WriteLE(v); }
    CArchive& operator<<(int8_t v) { return WriteLE(static_cast<uint8_t>(v)); }
    CArchive& operator<<(char v) { return WriteLE(static_cast<uint8_t>(v)); }
    CArchive& operator<<(bool v) { return WriteLE(static_cast<uint8_t>(v ? 1 : 0)); }
    CArchive& operator<<(uint16_t v) { return WriteLE(v); }
    CArchive& operator<<(int16_t v) { return WriteLE(static_cast<uint16_t>(v)); }
    CArchive& operator<<(char16_t v) { return WriteLE(static_cast<uint16_t>(v)); }
    CArchive& operator<<(uint32_t v) { return WriteLE(v); }
    CArchive& operator<<(int32_t v) { return WriteLE(static_cast<uint32_t>(v)); }
    CArchive& operator<<(uint64_t v) { return WriteLE(v); }
    CArchive& operator<<(int64_t v) { return WriteLE(static_cast<uint64_t>(v)); }
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    // qint64 and quint64 are long long here, a type of their own beside int64_t.
    template <typename T>
        requires(std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long>) &&
                (!std::is_same_v<T, int64_t> && !std::is_same_v<T, uint64_t>)
    CArchive& operator<<(T v)
    {
        return WriteLE(static_cast<uint64_t>(v));
    }

    CArchive& operator>>(uint8_t& v) { return ReadLE(v); }
    CArchive& operator>>(int8_t& v) { return ReadAs<uint8_t>(v); }
    CArchive& operator>>(char& v) { return ReadAs<uint8_t>(v); }
    CArchive& operator>>(bool& v);
    CArchive& operator>>(uint16_t& v) { return ReadLE(v); }
    CArchive& operator>>(int16_t& v) { return ReadAs<uint16_t>(v); }
    CArchive& operator>>(char16_t& v) { return ReadAs<uint16_t>(v); }
    CArchive& operator>>(uint32_t& v) { return ReadLE(v); }
    CArchive& operator>>(int32_t& v) { return ReadAs<uint32_t>(v); }
    CArchive& operator>>(uint64_t& v) { return ReadLE(v); }
    CArchive& operator>>(int64_t& v) { return ReadAs<uint64_t>(v); }
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    template <typename T>
        requires(std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long>) &&
                (!std::is_same_v<T, int64_t> && !std::is_same_v<T, uint64_t>)
    CArchive& operator>>(T& v)
    {
        return ReadAs<uint64_t>(v);
    }

    // A pointer or a literal would otherwise be written as a bool.
    CArchive& operator<<(const char*) = delete;
    CArchive& operator<<(const char16_t*) = delete;

    // Texts. A QString is written as a wide text; reading takes a wide text
    // as it is and widens a narrow one from code page 1252. A QByteArray is
    // a narrow text (code page 1252 bytes); a wide text read into one is
    // narrowed to code page 1252, with "?" for what it lacks.
    CArchive& operator<<(const QString& text);
    CArchive& operator>>(QString& text);
    CArchive& operator<<(const QByteArray& text);
    CArchive& operator>>(QByteArray& text);
    // Reads a text as operator>> does, sharing the storage of an equal short
    // text that this archive read the same way before: names recur over
    // thousands of records, and a copy each would take memory each.
    void ReadSharedText(QString& text);

    // The length prefix of a text (exposed for the tests and for records
    // that store lengths the same way). WriteStringLength writes the wide
    // mark first when `wide` is set; ReadStringLength reports it.
    void WriteStringLength(uint64_t length, bool wide);
    uint64_t ReadStringLength(bool* wide);

    // MFC's element count: a WORD, or 0xFFFF and a DWORD.
    void WriteCount(uint32_t count);
    uint32_t ReadCount();
    // Loading: the bytes not read yet, as far as the source can tell (bytes
    // in memory, a file); -1 when it cannot (a pipe). A count read from a
    // damaged file may stand for more elements than these bytes can hold.
    qint64 GetBytesLeft() const;

    // Object references.
    void WriteObject(const CObject* object);
    // Reads one object reference: null, an object read before, or a new
    // object made by its class's factory, which then reads its own data.
    // When `requested` is given, the object must be of that class or derived
    // from it (otherwise badClass).
    CObject* ReadObject(const CRuntimeClass* requested);
    // The same for an object that its reader will own: a reference to an
    // object read before is a damaged stream (badIndex).
    CObject* ReadOwnedObject(const CRuntimeClass* requested);

    // Records that refer to one another without bound.
    //
    // A reference to an object not yet in the stream is followed by the
    // object's data at once, so the stream nests as deep as the first visit
    // of the record graph goes: person, the family in which the person is a
    // child, its husband, his family as child, and on. In a family archive
    // that path is not the number of generations but can take in most of the
    // archive (a million persons in intermarrying generations, a chain of a
    // hundred thousand generations), far too deep for a Serialize that calls
    // Serialize on the thread's stack.
    //
    // Such records therefore serialize in steps, and the archive walks them
    // with a work list of its own on the heap instead of the stack. A step
    // may end with one reference (ReadObjectEndingStep, WriteObjectEndingStep
    // and the like): when it names an object that is new in the stream, the
    // object is made (or its class and number written) at once, and its data
    // follows as the next entry of the work list; the step that named it
    // goes on after the object is complete. The bytes are those of the
    // recursive walk. The work list holds 32 bytes a level, where a level
    // takes at least 6 bytes of the file, so any nesting that a file can hold
    // is walked in memory of the order of the file's size: nothing nests on
    // the stack but the fixed chain of records that are not stepped (an event
    // in a person, its place, the place's note). Every new object takes a
    // number, so a file that nests deeper than any stream can number (and so
    // than any archive the program can write) ends in the damaged-stream
    // exception (badIndex), and so do walks nested in one another beyond a
    // few levels (only records that are not stepped start a walk inside a
    // walk, and none of them leads back to a stepped record but in a fixed
    // chain). A step that reads or writes a further reference after its
    // ending one is a fault of the record's code (genericException).
    //
    // On a failure every object that the walk made and had not finished is
    // freed (unless the object that was reading it owns it, in which case it
    // goes with its owner) and can no longer be named, as with ReadObject.
    //
    // SerializeInSteps runs the steps of `object` and of everything its steps
    // name, to the end; a stepped record's Serialize calls it.
    void SerializeInSteps(CObject* object);
    // Inside a step: one object reference that ends the step (outside a step,
    // the same as ReadObject, ReadOwnedObject and WriteObject). A new
    // object's data is read or written after the step returns.
    CObject* ReadObjectEndingStep(const CRuntimeClass* requested);
    CObject* ReadOwnedObjectEndingStep(const CRuntimeClass* requested);
    void WriteObjectEndingStep(const CObject* object);

    // The class part of a reference. ReadClass returns null (and the object
    // number in *objectTag) when the tag names an object rather than a class.
    void WriteClass(const CRuntimeClass* cls);
    const CRuntimeClass* ReadClass(const CRuntimeClass* requested, uint32_t* objectTag);

    // The schema stored with the class of the object being read; NoSchema
    // outside ReadObject.
    uint16_t GetObjectSchema() const { return m_nObjectSchema; }

    // Numbers given so far to classes and objects (the next one to give).
    uint32_t GetMapCount() const { return m_nMapCount; }

    // The objects that ReadObject made of `cls` or a class derived from it
    // and read completely, judged by the class they were read as so that the
    // objects themselves are not touched: after a failed load, objects owned
    // by other objects may already be gone with their owners, while objects
    // that only a collection owns (shared places, sources, persons,
    // families) are still there for the caller to free.
    std::vector<CObject*> GetLoadedObjectsOfClass(const CRuntimeClass* cls) const;
    // How many objects GetLoadedObjectsOfClass gives, without a list.
    size_t CountLoadedObjectsOfClass(const CRuntimeClass* cls) const;

    // Free for the document that drives the archive.
    void* m_pDocument = nullptr;

private:
    template <typename T>
    CArchive& WriteLE(T v)
    {
        const T le = qToLittleEndian(v);
        Write(&le, sizeof le);
        return *this;
    }
    template <typename T>
    CArchive& ReadLE(T& v);
    template <typename U, typename T>
    CArchive& ReadAs(T& v)
    {
        U u;
        ReadLE(u);
        v = static_cast<T>(u);
        return *this;
    }

    void CheckLoading() const;
    void CheckStoring() const;
    [[noreturn]] void Throw(int32_t cause) const;
    bool FillBuffer(qsizetype wanted);
    void FlushStore();
    CObject* ReadObject(const CRuntimeClass* requested, bool owned, bool endingStep);
    void WriteObject(const CObject* object, bool endingStep);
    // Runs an object's Serialize outside any step.
    void SerializeNow(CObject* object);
    void CheckStepNotEnded() const;
    void PrepareStoreBuffer();
    void WriteThroughBuffer(const void* data, qsizetype count);
    void StoreBytes(const char* data, qsizetype count);
    uint32_t NextMapNumber();
    void ReleaseStoreMarks();
    QByteArray ReadNarrowData(uint64_t length);
    QString ReadWideData(uint64_t length);
    QString ReadTextData(uint64_t length, bool wide);

    // Loading: what a number stands for. A class number holds its class and
    // no object class; an object number holds its object (null once its
    // reading failed) and the class it was made of.
    struct LoadEntry {
        const void* m_p = nullptr;    // the class, or the object
        uint16_t m_nObjectClass = 0;  // 1 + the index in m_loadClasses; 0 for a class number
        bool m_bComplete = false;     // the object's data was read

        const CRuntimeClass* GetClass() const
        {
            return m_nObjectClass == 0 ? static_cast<const CRuntimeClass*>(m_p) : nullptr;
        }
        CObject* GetObject() const
        {
            return m_nObjectClass != 0 ? static_cast<CObject*>(const_cast<void*>(m_p)) : nullptr;
        }
    };
    // The entries in blocks of a fixed size: an archive numbers millions of
    // objects, and an array that grows by copying would hold them twice for
    // a moment and leave up to half its room unused.
    class CLoadArray {
    public:
        size_t size() const { return m_nCount; }
        LoadEntry& operator[](size_t i) { return m_blocks[i >> kBlockShift][i & (kBlockSize - 1)]; }
        const LoadEntry& operator[](size_t i) const { return m_blocks[i >> kBlockShift][i & (kBlockSize - 1)]; }
        void push_back(const LoadEntry& entry);

    private:
        // Blocks of 2 MiB: an archive of millions of objects takes them as
        // huge pages. The first block grows as it fills.
        static constexpr uint32_t kBlockShift = 17;
        static constexpr size_t kBlockSize = size_t(1) << kBlockShift;
        std::vector<WorkVector<LoadEntry>> m_blocks;
        size_t m_nCount = 0;
    };
    // The class number of `cls` among the classes objects were made of.
    uint16_t LoadClassIndex(const CRuntimeClass* cls);
    // Calls found(object) for every object GetLoadedObjectsOfClass gives.
    template <typename Found>
    void ForEachLoadedObjectOfClass(const CRuntimeClass* cls, Found found) const;

    Mode m_mode;
    QIODevice* m_pDevice = nullptr;
    QByteArray* m_pBytes = nullptr;
    QString m_strFileName;
    bool m_bClosed = false;

    // Storing: bytes not yet written. Loading: bytes read ahead, consumed
    // from m_nPos.
    QByteArray m_buffer;
    qsizetype m_nPos = 0;
    char* m_pStore = nullptr; // m_buffer's bytes while storing
    // The buffer's size while the archive stores and is open, 0 otherwise:
    // Write then takes the checked way.
    qsizetype m_nStoreLimit = 0;

    uint32_t m_nMapCount = 1;
    uint16_t m_nObjectSchema = NoSchema;

    // Storing: the numbers given to classes and to objects that keep none
    // themselves (see CStoreMark), by address. Open addressing in one array:
    // an archive may number millions of objects, and a node a number would
    // cost an allocation each.
    class CStoreMap {
    public:
        // The number of `key`, or 0 (no class or object has number 0).
        uint32_t Find(const void* key) const;
        // Adds `key`, which is not in the map yet.
        void Insert(const void* key, uint32_t number);

    private:
        size_t SlotOf(const void* key) const;
        void Grow();

        // Parallel arrays of a power of two slots; a null key is a free slot.
        WorkVector<const void*> m_keys;
        WorkVector<uint32_t> m_numbers;
        size_t m_nCount = 0;
        uint32_t m_nShift = 64; // 64 - log2 of the slot count
    };
    CStoreMap m_storeMap;
    // Storing: the stamp of the store marks while this archive holds them
    // (see CStoreMark), else 0.
    uint32_t m_nStoreStamp = 0;
    CLoadArray m_loadArray;
    struct CSharedTexts;
    std::unique_ptr<CSharedTexts> m_pSharedTexts; // made by the first ReadSharedText
    std::vector<const CRuntimeClass*> m_loadClasses;

    // The work list of SerializeInSteps (see there).
    struct WalkEntry {
        CObject* m_pObject = nullptr;
        CArchiveStep m_step;
        uint32_t m_nLoadIndex = 0; // loading: the object's entry; 0 for the walk's first object
        uint16_t m_nSchema = NoSchema;
        bool m_bOwned = false;    // belongs to the object that named it
        bool m_bDone = false;     // no steps remain
    };
    WorkVector<WalkEntry> m_walk;
    uint32_t m_nWalkNesting = 0;
    bool m_bInStep = false;      // a step of the innermost walk is running
    bool m_bStepEnded = false;   // and it has named its ending object
};

// MFC's operators for object references.
CArchive& operator<<(CArchive& ar, const CObject* object);
CArchive& operator>>(CArchive& ar, CObject*& object);

// Reads one object reference into a pointer that will own the object; the
// object must be of T's class (or derived from it) and new in this stream.
template <typename T>
void ReadOwned(CArchive& ar, T*& object)
{
    object = static_cast<T*>(ar.ReadOwnedObject(T::GetThisClass()));
}
template <typename T>
void ReadOwned(CArchive& ar, std::unique_ptr<T>& object)
{
    object.reset(static_cast<T*>(ar.ReadOwnedObject(T::GetThisClass())));
}

// The same inside a step, as the reference that ends it (see
// CArchive::SerializeInSteps): the object may still be being read.
template <typename T>
void ReadEndingStep(CArchive& ar, T*& object)
{
    object = static_cast<T*>(ar.ReadObjectEndingStep(T::GetThisClass()));
}
template <typename T>
void ReadOwnedEndingStep(CArchive& ar, T*& object)
{
    object = static_cast<T*>(ar.ReadOwnedObjectEndingStep(T::GetThisClass()));
}
template <typename T>
void ReadOwnedEndingStep(CArchive& ar, std::unique_ptr<T>& object)
{
    object.reset(static_cast<T*>(ar.ReadOwnedObjectEndingStep(T::GetThisClass())));
}

// Code page 1252, the narrow character set of archives.
QString WidenCp1252(const char* data, qsizetype length);
QByteArray NarrowCp1252(const QString& text);

} // namespace Tolvhus::Platform

namespace Tolvhus {
using Platform::CArchive;
using Platform::CArchiveException;
using Platform::CArchiveStep;
using Platform::ReadEndingStep;
using Platform::ReadOwned;
using Platform::ReadOwnedEndingStep;
} // namespace Tolvhus
