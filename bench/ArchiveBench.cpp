// Writing and reading an object stream of many small records with texts and
// shared references, the shape of a large family archive.
#include "platform/Archive.h"

#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace Tolvhus::Bench {

// Stores a batch of linked records into a byte array and loads them back, timing each direction.
// main builds the records, writes a count and then the objects, and reads them back in that order.
// Serialize serves both directions, so its two branches must keep the same field order.
class CBenchRecord : public CObject {
    OVL_DECLARE_SERIAL(CBenchRecord)
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_nNumber << m_strName << m_strNote;
            ar.WriteObject(m_pShared);
        } else {
            ar >> m_nNumber >> m_strName >> m_strNote;
            ar >> m_pShared;
        }
    }
    int32_t m_nNumber = 0;
    QString m_strName;
    QString m_strNote;
    CBenchRecord* m_pShared = nullptr; // not owned
};
OVL_IMPLEMENT_SERIAL(CBenchRecord, CObject, 1)

} // namespace Tolvhus::Bench

int main()
{
    using namespace Tolvhus;
    using Tolvhus::Bench::CBenchRecord;
    constexpr int kRecords = 300000;
    std::vector<std::unique_ptr<CBenchRecord>> records;
    for (int i = 0; i < kRecords; ++i) {
        auto r = std::make_unique<CBenchRecord>();
        r->m_nNumber = i;
        r->m_strName = QStringLiteral("Anna Maria Andersdotter %1").arg(i);
        r->m_strNote = QString(i % 10 == 0 ? 300 : 20, u'x');
        // Since i / 2 is below i, the target already exists and is written earlier in the stream:
        // record 7 points to record 3. Record 0 has no target.
        r->m_pShared = i > 0 ? records[i / 2].get() : nullptr;
        records.push_back(std::move(r));
    }

    QByteArray bytes;
    QElapsedTimer timer;
    timer.start();
    {
        CArchive ar(&bytes, CArchive::store);
        ar << static_cast<uint32_t>(records.size());
        for (const auto& r : records)
            ar.WriteObject(r.get());
        // Closing inside the block puts its cost into the store time and completes the stream
        // before the loading archive opens the same bytes.
        ar.Close();
    }
    const qint64 storeMs = timer.restart();

    std::vector<std::unique_ptr<CObject>> read;
    {
        CArchive ar(&bytes, CArchive::load);
        uint32_t n = 0;
        ar >> n;
        read.reserve(n);
        for (uint32_t i = 0; i < n; ++i)
            read.emplace_back(ar.ReadObject(CBenchRecord::GetThisClass()));
    }
    const qint64 loadMs = timer.elapsed();
    const double mb = bytes.size() / (1024.0 * 1024.0);
    std::printf("records: %d, stream: %.1f MiB\n", kRecords, mb);
    // The lower bound of 1 ms keeps a run too short for the timer from dividing by zero.
    std::printf("store: %lld ms (%.0f MiB/s)\n", static_cast<long long>(storeMs), mb * 1000.0 / std::max<qint64>(storeMs, 1));
    std::printf("load:  %lld ms (%.0f MiB/s)\n", static_cast<long long>(loadMs), mb * 1000.0 / std::max<qint64>(loadMs, 1));
    return read.size() == records.size() ? 0 : 1;
}
