// The archive forms of a date, byte for byte, in both archive versions.
#include "dates/ArchiveVersion.h"
#include "dates/Date.h"
#include "tests/dates/DateTestSupport.h"

#include "platform/Archive.h"

#include <gtest/gtest.h>

using namespace Tolvhus;
using DateTest::ExpectFields;

namespace {

// Sets the version of the archive being read for one test and puts the
// program's own version back afterwards.
class VersionScope {
public:
    explicit VersionScope(const QString& version) : m_old(g_strArchiveVersion) { g_strArchiveVersion = version; }
    ~VersionScope() { g_strArchiveVersion = m_old; }

private:
    QString m_old;
};

QByteArray Store(CDate& date)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    date.Serialize(ar);
    ar.Close();
    return bytes;
}

// Loads into the date; false when the archive ran out.
bool Load(CDate& date, const QByteArray& bytes, bool withoutQualifier = false)
{
    QByteArray in = bytes;
    CArchive ar(&in, CArchive::load);
    try {
        if (withoutQualifier)
            date.LoadWithoutQualifier(ar);
        else
            date.Serialize(ar);
    } catch (const Platform::CArchiveException& e) {
        EXPECT_EQ(e.m_cause, Platform::CArchiveException::endOfFile);
        return false;
    }
    return true;
}

} // namespace

TEST(DateArchive, SerialClass)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName(QByteArray("CDate"));
    EXPECT_EQ(cls, CDate::GetThisClass());
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->m_lpszClassName, "CDate");
    EXPECT_EQ(cls->m_wSchema, 1);
    CObject* made = cls->CreateObject();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->IsKindOf(CDate::GetThisClass()));
    EXPECT_EQ(static_cast<CDate*>(made)->GetKind(), 0);
    delete made;
}

TEST(DateArchive, StoresTheFullFormByteExactly)
{
    const struct {
        CDate date;
        QByteArray bytes;
        const char* what;
    } cases[] = {
        {[] { CDate d; d.SetBetween(1900, 5, 0, 1901, 0, 0); return d; }(),
         QByteArray::fromHex("07" "6c07" "05" "00" "6d07" "00" "00" "fffeff00"), "between 1900-05 and 1901"},
        {CDate(), QByteArray::fromHex("00" "0000" "00" "00" "0000" "00" "00" "fffeff00"), "empty"},
        {[] { CDate d; d.SetInterpreted(-44, 3, 15, QStringLiteral("Ab")); return d; }(),
         QByteArray::fromHex("0a" "d4ff" "03" "0f" "0000" "00" "00" "fffeff02" "4100" "6200"), "interpreted"},
        {[] { CDate d; d.SetText(QStringLiteral("å")); return d; }(),
         QByteArray::fromHex("0b" "0000" "00" "00" "0000" "00" "00" "fffeff01" "e500"), "text only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDate date = c.date;
        const QByteArray bytes = Store(date);
        EXPECT_EQ(bytes.toHex().toStdString(), c.bytes.toHex().toStdString());
        // And back, in an archive of the current version.
        CDate back;
        ASSERT_TRUE(Load(back, bytes));
        ExpectFields(back, c.date.GetKind(), c.date.GetYear(), c.date.GetMonth(), c.date.GetDay(),
                     c.date.GetSecondYear(), c.date.GetSecondMonth(), c.date.GetSecondDay(), c.date.GetText());
    }
}

TEST(DateArchive, UnknownKindByteLoadsAsEmpty)
{
    for (const char* kind : {"0c", "c8", "ff"}) {
        SCOPED_TRACE(kind);
        const QByteArray bytes = QByteArray::fromHex(QByteArray(kind) + "6c07" "05" "00" "0000" "00" "00" "fffeff00");
        CDate date;
        date.SetExact(1, 1, 1);
        ASSERT_TRUE(Load(date, bytes));
        ExpectFields(date, 0, 1900, 5, 0, 0, 0, 0, QString());
    }
}

TEST(DateArchive, VersionGateComparesAsText)
{
    const struct {
        const char* version;
        bool old;
    } cases[] = {{"0.1", true}, {"1.0", true}, {"2.1", true}, {"2", true},
                 {"2.2", false}, {"2.20", false}, {"3.0", false}, {"4.0", false}};
    const QByteArray full = QByteArray::fromHex("08" "6c07" "00" "00" "0000" "00" "00" "fffeff00");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        VersionScope scope(QString::fromLatin1(c.version));
        CDate date;
        QByteArray in = full;
        CArchive ar(&in, CArchive::load);
        date.Serialize(ar);
        // The old form reads 08 6C as the year 0x6C08 and the rest as a triple
        // and qualifier; the full form reads about 1900.
        if (c.old)
            EXPECT_EQ(date.GetYear(), 0x6c08);
        else
            ExpectFields(date, 8, 1900, 0, 0, 0, 0, 0, QString());
    }
}

TEST(DateArchive, OldFormConvertsTheQualifier)
{
    VersionScope scope(QStringLiteral("2.1"));
    const struct {
        uint8_t qualifier;
        int32_t kind;
    } cases[] = {{0, 1}, {1, 8}, {2, 6}, {3, 5}, {4, 9}, {5, 1}, {6, 0}, {7, 0}, {255, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qualifier);
        QByteArray bytes = QByteArray::fromHex("3a07" "00" "00");
        bytes.append(static_cast<char>(c.qualifier));
        CDate date;
        ASSERT_TRUE(Load(date, bytes));
        // The year stays in place even where the kind becomes empty.
        ExpectFields(date, c.kind, 1850, 0, 0, 0, 0, 0, QString());
    }
    // All zeros: empty, whatever the qualifier.
    for (uint8_t qualifier : {0, 1, 3, 7}) {
        QByteArray bytes = QByteArray::fromHex("0000" "00" "00");
        bytes.append(static_cast<char>(qualifier));
        CDate date;
        ASSERT_TRUE(Load(date, bytes));
        EXPECT_EQ(date.GetKind(), 0) << int(qualifier);
    }
    // The second date and the text keep what they held.
    CDate date;
    date.SetInterpreted(1, 2, 3, QStringLiteral("kvar"));
    ASSERT_TRUE(Load(date, QByteArray::fromHex("3a07" "05" "06" "03")));
    ExpectFields(date, 5, 1850, 5, 6, 0, 0, 0, QStringLiteral("kvar"));
    // Nothing further is read: the next record's bytes stay in the archive.
    QByteArray in = QByteArray::fromHex("3a07" "05" "06" "03" "99");
    CArchive ar(&in, CArchive::load);
    date.Serialize(ar);
    uint8_t next = 0;
    ar >> next;
    EXPECT_EQ(next, 0x99);
    // Storing always writes the full form.
    CDate about;
    about.SetAbout(1850, 0, 0);
    EXPECT_EQ(Store(about).toHex(), QByteArray("083a07000000000000fffeff00"));
}

TEST(DateArchive, LoadWithoutQualifier)
{
    {
        VersionScope scope(QStringLiteral("2.1"));
        CDate date;
        date.SetBetween(1, 2, 3, 4, 5, 6);
        ASSERT_TRUE(Load(date, QByteArray::fromHex("6c07" "05" "00"), true));
        ExpectFields(date, 1, 1900, 5, 0, 0, 0, 0, QString());
        date.SetInterpreted(1, 2, 3, QStringLiteral("x"));
        ASSERT_TRUE(Load(date, QByteArray::fromHex("0000" "00" "00"), true));
        ExpectFields(date, 0, 0, 0, 0, 0, 0, 0, QString());
        // Only the day given still counts as a date.
        ASSERT_TRUE(Load(date, QByteArray::fromHex("0000" "00" "07"), true));
        EXPECT_EQ(date.GetKind(), 1);
    }
    // From "2.2" on it reads the full form.
    CDate date;
    ASSERT_TRUE(Load(date, QByteArray::fromHex("07" "6c07" "05" "00" "6d07" "00" "00" "fffeff00"), true));
    ExpectFields(date, 7, 1900, 5, 0, 1901, 0, 0, QString());
    // Storing writes nothing.
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::store);
        date.LoadWithoutQualifier(ar);
        ar.Close();
    }
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(DateArchive, TruncatedArchiveKeepsWhatWasRead)
{
    const QByteArray full = QByteArray::fromHex("07" "6c07" "05" "00" "6d07" "00" "00" "fffeff02" "4100" "6200");
    // Cut after the kind, the first date and the second year.
    CDate date;
    EXPECT_FALSE(Load(date, full.left(7)));
    EXPECT_EQ(date.GetKind(), 7);
    EXPECT_EQ(date.GetYear(), 1900);
    EXPECT_EQ(date.GetMonth(), 5);
    EXPECT_EQ(date.GetSecondYear(), 1901);
    for (int n = 0; n < full.size(); ++n) {
        CDate d;
        EXPECT_FALSE(Load(d, full.left(n))) << n;
    }
    VersionScope scope(QStringLiteral("1.0"));
    CDate old;
    EXPECT_FALSE(Load(old, QByteArray::fromHex("3a07" "05")));
    EXPECT_EQ(old.GetYear(), 1850);
    EXPECT_EQ(old.GetMonth(), 5);
}
