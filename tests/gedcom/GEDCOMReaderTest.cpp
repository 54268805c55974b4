#include "gedcom/GEDCOMNameGrammar.h"
#include "gedcom/GEDCOMReader.h"
#include "gedcom/GEDCOMWriter.h"
#include "tests/gedcom/ImportSupport.h"

#include "dates/Date.h"
#include "foundation/ProgressDialog.h"
#include "model/Multimedia.h"

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <map>
#include <thread>

using namespace Tolvhus;
using GedcomTest::Gedcom;
using Stream = CGEDCOMStream;

namespace {

// Gives each import test its own set of temporary files. GoogleTest builds a new fixture object
// for every test and destroys it after the test body, so the files object outlives the import
// results held in the test's local variables.
class GedcomReaderTest : public ::testing::Test {
protected:
    // Forwards to the shared helper with the fixture's files filled in. The defaults mean no
    // archive, mode 0 and no source name; a test that needs a progress dialog has to call the
    // helper itself, as the cancel test does.
    std::unique_ptr<GedcomTest::Imported> Import(const QByteArray& bytes, GedcomTest::ArchiveCollections* archive = nullptr,
                                                 int mode = 0, const QString& sourceName = QString())
    {
        return GedcomTest::ImportBytes(m_files, bytes, archive, mode, sourceName);
    }

    GedcomTest::TempFiles m_files;
};

// Part 0 is the ordinary text of a note and part 1 takes what the file gives under _CONF_NOTE, as
// the checks on persons, events and families below show.
QString Text(const CNote& note, int part = 0)
{
    return note.GetText(part);
}

} // namespace

// Calls the grammar directly, without a reader. The return value tells which form matched: 0 for a
// surname with nothing after it, 1 for a suffix, 2 for no surname at all, 3 for an extra part
// closed by a third slash, and -1 for a refused value.
TEST(GedcomNameGrammar, SplitsGivenNamesSurnameAndSuffix)
{
    struct Case {
        QString value;
        int alternative;
        const char* given;
        const char* surname;
        const char* third; // suffix or extra part
    };
    // The parts keep their spaces: "Karl /Berg/ jr" gives "Karl " and " jr". A missing closing
    // slash is still form 0. The last two rows sit on either side of the length limit: a given
    // part of 120 characters is accepted, one of 121 is refused.
    const Case cases[] = {
        {u"Anna Maria /Svensson/"_qs, 0, "Anna Maria ", "Svensson", ""},
        {u"Anna /Svensson"_qs, 0, "Anna ", "Svensson", ""},
        {u"/Svensson/"_qs, 0, "", "Svensson", ""},
        {u"Karl /Berg/ jr"_qs, 1, "Karl ", "Berg", " jr"},
        {u"Karl Johan"_qs, 2, "Karl Johan", "", ""},
        {u""_qs, 2, "", "", ""},
        {u"Karl /Berg/ af/"_qs, 3, "Karl ", "Berg", " af"},
        {u"Karl /Berg/ af/x/"_qs, -1, "", "", ""},
        {QString(120, u'a') + u" /B/"_qs.mid(1), 0, "", "B", ""},
        {QString(121, u'a') + u"/B/"_qs, -1, "", "", ""},
    };
    for (const Case& c : cases) {
        // The grammar takes UTF-16 text with an explicit length. The pointer comes from the
        // QString in the table, which stays alive and unchanged through the loop.
        const int32_t alternative =
            MatchGEDCOMName(StringType<char16_t>(reinterpret_cast<const char16_t*>(c.value.utf16()), int32_t(c.value.size())));
        EXPECT_EQ(alternative, c.alternative) << c.value.toStdString();
        // A refused value has no parts to compare. The accepted value of 123 characters is left
        // out as well, because its row leaves the given part blank instead of repeating 120
        // letters; for it only the returned form counts.
        if (alternative < 0 || c.value.size() > 100)
            continue;
        // The parts come back in a global object, not in the return value, so they have to be read
        // before the grammar is called for the next row.
        const GEDCOMNameResultType& r = g_gedcomNameResult;
        EXPECT_EQ(QString::fromUtf16(r.NameGivenPart), QString::fromUtf8(c.given));
        // Only the parts that belong to the matched form are compared. For a name without slashes
        // nothing is asserted about the surname field, and the suffix and extra fields are looked
        // at only for forms 1 and 3.
        if (alternative != 2) {
            EXPECT_EQ(QString::fromUtf16(r.NameSurnamePart), QString::fromUtf8(c.surname));
        }
        if (alternative == 1) {
            EXPECT_EQ(QString::fromUtf16(r.NameSuffixPart), QString::fromUtf8(c.third));
        }
        if (alternative == 3) {
            EXPECT_EQ(QString::fromUtf16(r.NameExtraPart), QString::fromUtf8(c.third));
        }
    }
}

TEST_F(GedcomReaderTest, ANameTheGrammarRefusesKeepsItsTextReadAtTheSlashes)
{
    // Each value is refused by the grammar (a part over 120 characters, or
    // more slashes than it takes): the line gets its syntax error, whose log
    // line says that the name is split at its slashes, and the person still
    // gets the text as the grammar reads a value of that form, what follows
    // the last slash as a suffix and what comes before it as an extra part
    // of the surname.
    struct Case {
        QString value;
        QString given;
        QString surnames;
    };
    // One character over the limit for a part, so each row that uses it is refused for length even
    // when its slashes are in order.
    const QString a121(121, u'a');
    const QString s200 = QString(199, u'S') + u'ö';
    // The first slash ends the given names and, when there are several, the last one starts the
    // suffix. "A /B/ C /D" is cut into "A ", "B/ C " and "D": the given names become "A D" and the
    // surname, trimmed, "B/ C". Spaces inside the joined given names stay, so "Per " and " Al"
    // make "Per  Al" with two spaces. A value ending in a slash has no suffix, as "a/b/c/d/"
    // shows.
    const Case cases[] = {
        {a121 + u" /Berg/"_qs, a121, u"Berg"_qs},
        {u"Anna Maria /"_qs + s200 + u'/', u"Anna Maria"_qs, s200},
        {u"Anna /"_qs + s200, u"Anna"_qs, s200},
        {u"Karl /Berg/ "_qs + a121, u"Karl  "_qs + a121, u"Berg"_qs},
        {u"Karl /Berg/ "_qs + a121 + u'/', u"Karl"_qs, u"Berg/ "_qs + a121},
        {a121, a121, QString()},
        {u"a/b/c/d/"_qs, u"a"_qs, u"b/c/d"_qs},
        {u"A /B/ C /D"_qs, u"A D"_qs, u"B/ C"_qs},
        {u"Per /Lind/ Berg /Ek/ Al"_qs, u"Per  Al"_qs, u"Lind/ Berg /Ek"_qs},
        {u"<script>&amp; /x/y/z"_qs, u"<script>&amp; z"_qs, u"x/y"_qs},
    };
    // All rows go into one file, one person each, with ids numbered in table order. The second
    // loop restarts the counter and so finds row 1 under @I1@, row 2 under @I2@ and so on.
    QString records;
    int n = 0;
    for (const Case& c : cases)
        records += QStringLiteral("0 @I%1@ INDI\n1 NAME %2\n").arg(++n).arg(c.value);
    auto in = Import(Gedcom(records));
    // A refused name must not cost the person: there are as many persons as rows.
    ASSERT_EQ(in->persons.GetCount(), uint32_t(n));
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const CPerson* person = in->Person(QStringLiteral("@I%1@").arg(++n));
        ASSERT_TRUE(person);
        EXPECT_EQ(person->GetGivenNames(), c.given);
        EXPECT_EQ(person->GetSurnames(), c.surnames);
        // The line is looked up by its full text, which also shows that the stored line still
        // holds the value as the file wrote it.
        const auto* line = in->LineOf(u"1 NAME "_qs + c.value);
        EXPECT_EQ(line->Error(), Stream::ErrorSyntax);
        EXPECT_EQ(line->GetMessage(), u"Namnet delas upp vid snedstrecken"_qs);
    }
}

TEST(GedcomIdIndex, TellsEveryIdFromEveryOther)
{
    // Short ASCII ids, bare or between two "@", are kept as numbers, others
    // as texts: ids that differ only in a leading character, a zero, their
    // length, their "@" or a character beyond ASCII must all stay apart, and
    // none is found before it is added.
    const QString ids[] = {
        u"@I1@"_qs, u"@I01@"_qs, u"@I10@"_qs, u"@1I@"_qs, u"I1@"_qs, u"@I1"_qs, u"A"_qs, u"B"_qs,
        QString(QChar(1)) + u"A"_qs, QString(QChar(0x7F)), u"@I12345@"_qs, u"@I123456@"_qs,
        u"@I1234567@"_qs, u"@I1234568@"_qs, u"@I123456789012@"_qs, u"@Å1@"_qs, u"@A1@"_qs,
        QString(QChar(0x100 + u'A')), QString(), u"@F1@"_qs, u"@A@"_qs, u"@@"_qs, u"@@@"_qs, u"@"_qs,
        u"@A@B@"_qs, u"AB"_qs, u"@I12345678@"_qs, u"I12345678"_qs, u"@I1234567"_qs, u"I1234567@"_qs,
        u"@I123456789@"_qs, u"@I12345678 @"_qs, u"@Å12345678@"_qs, u"@I3320012@"_qs, u"@I3320021@"_qs,
        u"@F3320012@"_qs,
    };
    // Reserving room for 4 when 36 ids follow makes the index go beyond its reserved size, so
    // entries must survive that.
    CGEDCOMIdIndex<int> index;
    index.Reserve(4);
    int value = 0;
    // The check before each insert covers two things at once: the id is not yet there, and no
    // earlier id is mistaken for it. The character 0x100 + 'A' is 0x141, whose low byte equals
    // that of 'A', so an index that kept only low bytes would fail here against the bare "A".
    for (const QString& id : ids) {
        EXPECT_FALSE(index.Contains(id)) << id.toStdString();
        index.Insert(id, value++);
    }
    value = 0;
    for (const QString& id : ids) {
        const int* found = index.Find(QString(id)); // another copy of the text
        ASSERT_NE(found, nullptr) << id.toStdString();
        EXPECT_EQ(*found, value++) << id.toStdString();
    }
    // Inserting an id that is already there replaces its value. Its near neighbour @I01@ was
    // second in the list and must still give 1.
    index.Insert(u"@I1@"_qs, 100);
    EXPECT_EQ(*index.Find(u"@I1@"_qs), 100);
    EXPECT_EQ(*index.Find(u"@I01@"_qs), 1);
    // After clearing, numeric and text entries must both be gone, hence the pass over every id.
    index.Clear();
    for (const QString& id : ids)
        EXPECT_FALSE(index.Contains(id)) << id.toStdString();
}

TEST_F(GedcomReaderTest, ReadsDateValuesIntoDatesAndMarksWhatItChanges)
{
    struct Case {
        const char* value;
        int kind;
        int year, month, day;
        const char* text;
        int error, warning, notice;
        const char* message;
    };
    // A part the value leaves out is 0, and a year before Christ is negative: "15 MAR 44 (B.C.)"
    // gives -44. Text in parentheses is a proper free-text date and gets no mark, while the same
    // words without them are an error, though the text is kept. The unsupported calendar gives an
    // empty date with a warning. For a period the year checked is the first one, 1850 in FROM 1850
    // TO 1860.
    const Case cases[] = {
        {"12 jan 1900", CDate::Exact, 1900, 1, 12, "", 0, 0, 0, ""},
        {"ABT 1850", CDate::About, 1850, 0, 0, "", 0, 0, 0, ""},
        {"EST 1850", CDate::Estimated, 1850, 0, 0, "", 0, 0, 0, ""},
        {"CAL 1850", CDate::Estimated, 1850, 0, 0, "", 0, 0, 0, ""},
        {"BEF MAR 1700", CDate::Before, 1700, 3, 0, "", 0, 0, 0, ""},
        {"15 MAR 44 (B.C.)", CDate::Exact, -44, 3, 15, "", 0, 0, 0, ""},
        {"FROM ABT 1850 TO 1860", CDate::FromTo, 1850, 0, 0, "", 0, 0, Stream::NoticeNonStandardValue,
         "Tolkas här som FROM 1850 TO 1860"},
        {"1 JAN 2101", CDate::TextOnly, 0, 0, 0, "1 JAN 2101", Stream::ErrorValue, 0, 0, "Importeras som fri text"},
        {"@#DJULIAN@ 1 JAN 1700", CDate::Empty, 0, 0, 0, "", 0, Stream::WarningUnsupportedValue, 0, ""},
        {"(ABOUT 1850)", CDate::TextOnly, 0, 0, 0, "ABOUT 1850", 0, 0, 0, ""},
        {"ABOUT 1850", CDate::TextOnly, 0, 0, 0, "ABOUT 1850", Stream::ErrorValue, 0, 0, "Importeras som fri text"},
        // Text dates keep their letters as written.
        {"INT 1 JAN 1900 (osäkert)", CDate::Interpreted, 1900, 1, 1, "osäkert", 0, 0, 0, ""},
        {"(vid Krigets slut)", CDate::TextOnly, 0, 0, 0, "vid Krigets slut", 0, 0, 0, ""},
        {"omkring (år) 1850", CDate::TextOnly, 0, 0, 0, "omkring år 1850", Stream::ErrorValue, 0, 0,
         "Importeras som fri text"},
        {"", CDate::Empty, 0, 0, 0, "", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto in = Import(Gedcom(QStringLiteral("0 @I1@ INDI\n1 BIRT\n2 DATE %1").arg(QString::fromUtf8(c.value))));
        ASSERT_EQ(in->persons.GetCount(), 1u);
        const CDate& d = in->persons[0]->GetEvents()[0]->GetDate();
        EXPECT_EQ(d.GetKind(), c.kind);
        EXPECT_EQ(d.GetYear(), c.year);
        EXPECT_EQ(d.GetMonth(), c.month);
        EXPECT_EQ(d.GetDay(), c.day);
        EXPECT_EQ(d.GetText(), QString::fromUtf8(c.text));
        const auto* line = in->Line(5);
        // All three kinds of mark are compared on each row, with 0 for none, so a row also fails
        // when the reader marks a value it should take silently.
        EXPECT_EQ(line->Error(), c.error);
        EXPECT_EQ(line->Warning(), c.warning);
        EXPECT_EQ(line->Notice(), c.notice);
        EXPECT_EQ(line->GetMessage(), QString::fromUtf8(c.message));
    }
    // A second DATE, and CAUS under a birth.
    auto in = Import(Gedcom(u"0 @I1@ INDI\n1 BIRT\n2 DATE 1900\n2 DATE 1901\n3 TIME 12:00\n2 CAUS feber\n1 DEAT\n2 CAUS feber"_qs));
    const CPerson* p = in->persons[0];
    EXPECT_EQ(p->GetEvents()[0]->GetDate().GetYear(), 1900);
    EXPECT_EQ(in->Line(6)->Error(), Stream::ErrorOnlyOnce);
    EXPECT_EQ(in->LineOf(u"3 TIME 12:00"_qs)->Warning(), Stream::WarningSkipped);
    // The same CAUS line is judged by the event above it: under the birth it is marked and its
    // text dropped, under the death it becomes the event's extra text.
    EXPECT_EQ(in->Line(8)->Warning(), Stream::WarningUnsupportedHere);
    EXPECT_TRUE(p->GetEvents()[0]->GetExtraText().isEmpty());
    EXPECT_EQ(p->GetEvents()[1]->GetExtraText(), u"feber"_qs);
}

TEST(GedcomTextTable, FindsEveryTextAddedAndNoOther)
{
    // Enough texts to make the table grow several times; texts that are
    // prefixes of others, differ only in length or case, or are empty.
    QStringList texts{QString(), u"a"_qs, u"A"_qs, u"aa"_qs, u"a "_qs, u" a"_qs, u"Åsa"_qs};
    for (int i = 0; i < 2000; ++i)
        texts << QStringLiteral("%1 JAN %2").arg(i % 31 + 1).arg(1700 + i);
    // Nothing is reserved here, and looking in a table that has never held anything must simply
    // find nothing.
    CGEDCOMTextTable<int> table;
    EXPECT_EQ(table.Find(u"a"_qs), nullptr);
    int made = 0;
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(table.Find(texts[i]), nullptr) << texts[i].toStdString();
        // The function passed in makes the value and is called only when the text is absent.
        // Counting its calls in "made" tells a value that was found from one that was made again.
        EXPECT_EQ(table.FindOrAdd(texts[i], [&] { ++made; return i; }), i);
    }
    EXPECT_EQ(made, texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        // Built from pointer and length, this QString has its own character buffer. A plain copy
        // would share the buffer with the original, and a table comparing addresses could then
        // pass unnoticed.
        const QString copy = QString(texts[i].constData(), texts[i].size()); // another copy of the text
        ASSERT_NE(table.Find(copy), nullptr) << texts[i].toStdString();
        EXPECT_EQ(*table.Find(copy), i);
        // The function would give -1 if it were called, so getting i back, together with the
        // unchanged count below, shows that the stored value was used.
        EXPECT_EQ(table.FindOrAdd(copy, [&] { ++made; return -1; }), i);
    }
    EXPECT_EQ(made, texts.size()); // nothing made for a text already there
    // Near misses after the table is full: "1 JAN 1700" is in it, but not with a space at the end,
    // and "aa" is in it, but not "aaa".
    EXPECT_EQ(table.Find(u"1 JAN 1700 "_qs), nullptr);
    EXPECT_EQ(table.Find(u"aaa"_qs), nullptr);
    table.Add(u"b"_qs, 7);
    EXPECT_EQ(*table.Find(u"b"_qs), 7);
    // The empty text was added as an ordinary key, so it too has to be gone after clearing.
    table.Clear();
    EXPECT_EQ(table.Find(u"a"_qs), nullptr);
    EXPECT_EQ(table.Find(QString()), nullptr);
}

TEST_F(GedcomReaderTest, AValueReadAgainGivesTheSameRecordsAndMarks)
{
    // Each value twice, on lines of different persons: the second reading
    // must give what the first gave, marks and messages included.
    const QString dates[] = {u"12 JAN 1900"_qs, u"FROM ABT 1850 TO 1860"_qs, u"1 JAN 2101"_qs,
                             u"@#DJULIAN@ 1 JAN 1700"_qs, u"omkring (år) 1850"_qs, u"INT 1 JAN 1900 (osäkert)"_qs};
    const QString names[] = {u"Anna /Berg/"_qs, u"Anna /Berg/ d.y."_qs, u"Anna"_qs, u"A /B/ C /D"_qs, u"a/b/c/d/"_qs};
    QString records;
    int n = 0;
    // Each round writes 6 persons with dates and then 5 with names, 22 in all. Person i of the
    // first round therefore has its twin at i + 11.
    for (int round = 0; round < 2; ++round) {
        for (const QString& date : dates)
            records += QStringLiteral("0 @I%1@ INDI\n1 BIRT\n2 DATE %2\n2 PLAC Berga\n").arg(++n).arg(date);
        for (const QString& name : names)
            records += QStringLiteral("0 @I%1@ INDI\n1 NAME %2\n1 DEAT\n2 PLAC Berga\n3 NOTE Kyrkan\n").arg(++n).arg(name);
    }
    auto in = Import(Gedcom(records));
    ASSERT_EQ(in->persons.GetCount(), uint32_t(n));
    const int half = n / 2;
    // Compares the first and second line with the same text and returns the sum of the first
    // line's marks, which is 0 only when there are none. The caller adds these up to be sure that
    // some of the values were marked at all; otherwise equal marks would prove little.
    const auto sameMarks = [&](const QString& text) {
        const auto* first = in->LineOf(text, 0);
        const auto* second = in->LineOf(text, 1);
        EXPECT_EQ(first->Error(), second->Error()) << text.toStdString();
        EXPECT_EQ(first->Warning(), second->Warning()) << text.toStdString();
        EXPECT_EQ(first->Notice(), second->Notice()) << text.toStdString();
        EXPECT_EQ(first->GetMessage(), second->GetMessage()) << text.toStdString();
        return first->Error() + first->Warning() + first->Notice();
    };
    int marked = 0;
    for (int i = 0; i < int(std::size(dates)); ++i) {
        marked += sameMarks(u"2 DATE "_qs + dates[i]);
        const CDate& a = in->persons[i]->GetEvents()[0]->GetDate();
        const CDate& b = in->persons[i + half]->GetEvents()[0]->GetDate();
        EXPECT_EQ(a.GetKind(), b.GetKind());
        EXPECT_EQ(a.GetYear(), b.GetYear());
        EXPECT_EQ(a.GetText(), b.GetText());
        // The formatted date brings in what the getters above leave out, such as the end of a
        // period.
        EXPECT_EQ(FormatGEDCOMDate(a), FormatGEDCOMDate(b));
    }
    EXPECT_GT(marked, 0); // the marked cases are among them
    for (int i = 0; i < int(std::size(names)); ++i) {
        marked += sameMarks(u"1 NAME "_qs + names[i]);
        // The persons with names come after the six with dates, so their index is shifted by the
        // size of the date list.
        const CPerson* a = in->persons[int(std::size(dates)) + i];
        const CPerson* b = in->persons[int(std::size(dates)) + i + half];
        EXPECT_EQ(a->GetGivenNames(), b->GetGivenNames());
        EXPECT_EQ(a->GetSurnames(), b->GetSurnames());
    }
    EXPECT_EQ(in->LineOf(u"1 NAME a/b/c/d/"_qs, 1)->Error(), Stream::ErrorSyntax);
    // One place without a note and one with it, each reused.
    QStringList places;
    for (CPlace* p : in->places)
        places << p->GetName();
    // The births name Berga without a note and the deaths name it with one. That makes two places,
    // and the second gets "(1)" to keep the names apart, however many events use them.
    EXPECT_EQ(places, (QStringList{u"Berga"_qs, u"Berga(1)"_qs}));
    for (int i = 0; i < n; ++i) {
        // The position within a round decides the kind of event: i = 16 gives 5, a birth at
        // places[0], while i = 17 gives 6, a death at places[1].
        const bool death = i % half >= int(std::size(dates));
        EXPECT_EQ(in->persons[i]->GetEvents()[0]->GetPlace(), in->places[death ? 1 : 0]) << i;
    }
}

TEST_F(GedcomReaderTest, ReusesPlacesAndSourcesByNameAndNote)
{
    // Declared before the import, so it is destroyed after the events that point to its places and
    // sources.
    GedcomTest::ArchiveCollections archive;
    CPlace* uppsala = NewPlace();
    uppsala->SetName(u"Uppsala"_qs);
    CNote placeNote;
    placeNote.SetText(0, u"Domkyrkan"_qs);
    uppsala->SetNote(placeNote);
    archive.places.Add(uppsala);
    CPlace* lund = NewPlace();
    lund->SetName(u"Lund"_qs);
    archive.places.Add(lund);
    CSource* archived = NewSource();
    archived->SetName(u"Kyrkbok"_qs);
    archive.sources.Add(archived);

    // A place is matched on name and note together, a source on its name, which is the ABBR if
    // there is one and otherwise the TITL. A source record without either is named "Namnlös". The
    // events are read back below in file order: BIRT, DEAT, BURI, CHR, RESI.
    auto in = Import(Gedcom(u"0 @S1@ SOUR\n1 TITL Husförhör\n0 @S2@ SOUR\n1 TITL Husförhör\n"
                            "0 @S3@ SOUR\n1 ABBR Kyrkbok\n1 TITL Annan titel\n0 @S4@ SOUR\n0 @S5@ SOUR\n1 AUTH x\n"
                            "0 @I1@ INDI\n1 BIRT\n2 PLAC Uppsala\n2 SOUR @S3@\n3 QUAY 4\n"
                            "1 DEAT\n2 PLAC Uppsala\n2 SOUR @S2@\n3 QUAY 03\n"
                            "1 BURI\n2 PLAC Uppsala\n3 NOTE Domkyrkan\n2 SOUR @S9@\n"
                            "1 CHR\n2 PLAC Lund\n2 SOUR Dopbok\n3 CONT del 2\n3 CONT del 3\n3 QUAY 2\n"
                            "1 RESI\n2 PLAC Lund\n2 SOUR @S1@\n3 PAGE s. 5\n3 QUAY 1\n3 DATA\n4 DATE 1901\n4 TEXT Citat"_qs),
                     &archive);
    QStringList places, sources;
    for (CPlace* p : in->places)
        places << p->GetName();
    for (CSource* s : in->sources)
        sources << s->GetName();
    // The archive's Uppsala has a note, so the two events that name it without one need a new
    // place, and the name already taken in the archive gives it "(1)". Lund and the Uppsala with
    // the matching note come from the archive and are not listed.
    EXPECT_EQ(places, QStringList{u"Uppsala(1)"_qs});
    // Two records with the same title stay two sources, so the second is numbered. S3 is missing
    // because its ABBR names the archive's source. The citation by text comes last, its CONT lines
    // joined with spaces to form one name.
    EXPECT_EQ(sources, (QStringList{u"Husförhör"_qs, u"Husförhör(1)"_qs, u"Namnlös"_qs, u"Namnlös(1)"_qs,
                                    u"Dopbok del 2 del 3"_qs}));
    EXPECT_EQ(Text(in->sources[0]->GetTitleNote()), u"Husförhör"_qs);
    EXPECT_EQ(Text(in->sources[3]->GetAuthorNote()), u"x"_qs);
    EXPECT_FALSE(archived->HasTitleNote()); // the archive's source stays untouched

    const CEvents& events = in->persons[0]->GetEvents();
    EXPECT_EQ(events[0]->GetPlace(), in->places[0]);
    EXPECT_EQ(events[1]->GetPlace(), in->places[0]);
    EXPECT_EQ(events[2]->GetPlace(), uppsala);
    EXPECT_EQ(events[3]->GetPlace(), lund);
    EXPECT_EQ(events[0]->GetSource(), archived);
    // A QUAY of 4 is marked as an error, yet the number is kept in the citation.
    EXPECT_EQ(events[0]->GetCitation().GetQuality(), 4);
    EXPECT_EQ(in->LineOf(u"3 QUAY 4"_qs)->Error(), Stream::ErrorValue);
    EXPECT_EQ(in->LineOf(u"3 QUAY 03"_qs)->Error(), Stream::ErrorValue);
    EXPECT_EQ(events[1]->GetSource(), in->sources[1]);
    // An id that no source record carries leaves the event without a source; none is made up for
    // it.
    EXPECT_EQ(events[2]->GetSource(), nullptr);
    EXPECT_EQ(in->LineOf(u"2 SOUR @S9@"_qs)->Error(), Stream::ErrorUndefinedReference);
    EXPECT_EQ(events[3]->GetSource(), in->sources[4]);
    EXPECT_EQ(in->LineOf(u"3 QUAY 2"_qs)->Warning(), Stream::WarningUnsupportedHere); // QUAY under a text citation
    // The lines below the SOUR pointer belong to this citation and not to the source: PAGE becomes
    // the reference, and DATE and TEXT under DATA its date and note.
    const CSourceCitation c = events[4]->GetCitation();
    EXPECT_EQ(c.GetSource(), in->sources[0]);
    EXPECT_EQ(c.GetReference(), u"s. 5"_qs);
    EXPECT_EQ(c.GetQuality(), 1);
    EXPECT_EQ(c.GetDate().GetYear(), 1901);
    EXPECT_EQ(Text(c.GetNote()), u"Citat"_qs);
}

TEST_F(GedcomReaderTest, ReadsHeaderSubmitterAndNotes)
{
    struct Case {
        const char* name;
        const char* vers;
        const char* separator;
    };
    // SOUR is the same in every row, so NAME and VERS alone decide how a continued note is joined.
    // For Ovrelund before V2.2, or with no version, CONT gives a space; for later versions and
    // other programs it gives a line break.
    const Case cases[] = {
        {"Ovrelund", "V2.1", " "}, {"Ovrelund", nullptr, " "}, {"Ovrelund", "V2.2", "\r\n"},
        {"Ovrelund", "V3.0", "\r\n"}, {"Other", "V1.0", "\r\n"},
    };
    for (const Case& c : cases) {
        QString head = u"1 SOUR X\n2 NAME "_qs + QString::fromLatin1(c.name) + u"\n"_qs;
        if (c.vers)
            head += u"2 VERS "_qs + QString::fromLatin1(c.vers) + u"\n"_qs;
        // The separator varies only for the note written under the person. The shared note record
        // N1 keeps its line break between "a" and "b" in every row, and separate notes are always
        // joined with a blank line.
        auto in = Import(Gedcom(u"0 @N1@ NOTE a\n1 CONT b\n0 @I1@ INDI\n1 NOTE x\n2 CONT y\n1 NOTE @N1@"_qs, head));
        EXPECT_EQ(Text(in->persons[0]->GetNote()), u"x"_qs + QString::fromLatin1(c.separator) + u"y\r\n\r\na\r\nb"_qs)
            << c.name << " " << (c.vers ? c.vers : "-");
    }

    // The two SUBM records feed one submitter. The name and language come from the first and stay,
    // as the second gives neither, while the extra header text sits after the CHAR line that
    // Gedcom() writes itself.
    auto in = Import(Gedcom(u"0 @U1@ SUBM\n1 PHON 123\n1 ADDR Gatan 1\n2 CONT 123 45 Ort\n2 CITY Ort\n1 NAME Åsa\n"
                            "1 LANG Swedish\n1 RIN 7\n0 @U2@ SUBM\n1 ADDR Vägen 2\n1 PHON 456\n"
                            "0 @I1@ INDI\n1 NOTE @N9@\n1 _CONF_NOTE hemligt\n1 REMA anmärkning"_qs,
                            u"1 SOUR OVRELUND 5.0\n2 VERS V5.0\n2 NAME Ovrelund\n2 CORP Tolvhus\n3 ADDR x\n"
                            "1 DEST Mottagare\n1 DATE 1 JAN 2000\n1 FILE C:\\a.ged\n1 COPR (c)\n"
                            "1 GEDC\n2 VERS 5.5\n2 FORM LINEAGE-LINKED\n1 LANG Swedish\n1 NOTE Hej\n1 CHAR ansi\n"_qs));
    const CGEDCOMInformation& info = in->information;
    EXPECT_EQ(info.Source, u"OVRELUND 5.0"_qs);
    EXPECT_EQ(info.Version, u"V5.0"_qs);
    EXPECT_EQ(info.ProductName, u"Ovrelund"_qs);
    EXPECT_EQ(info.Corporation, u"Tolvhus"_qs);
    EXPECT_EQ(info.Destination, u"Mottagare"_qs);
    EXPECT_EQ(info.Date, u"1 JAN 2000"_qs);
    EXPECT_EQ(info.File, u"C:\\a.ged"_qs);
    EXPECT_EQ(info.Copyright, u"(c)"_qs);
    EXPECT_EQ(info.GEDCOMVersion, u"5.5"_qs);
    EXPECT_EQ(info.GEDCOMForm, u"LINEAGE-LINKED"_qs);
    EXPECT_EQ(info.Language, u"Swedish"_qs);
    EXPECT_EQ(info.CharacterSet, u"UTF-8"_qs); // the first CHAR counts
    EXPECT_EQ(Text(info.Submitter.GetNote()), u"Hej"_qs);
    // The second SUBM replaces the address; a PHON before ADDR is lost.
    EXPECT_EQ(info.Submitter.GetName(), u"Åsa"_qs);
    EXPECT_EQ(info.Submitter.GetLanguage(), u"Swedish"_qs);
    EXPECT_EQ(info.Submitter.GetAddress().GetLines().GetCount(), 1);
    EXPECT_EQ(info.Submitter.GetAddress().GetPhone(), u"456"_qs);
    const CPerson* p = in->persons[0];
    // The pointer to the undefined @N9@ adds nothing, not even an empty block, so the text read
    // from REMA stands alone.
    EXPECT_EQ(Text(p->GetNote(), 0), u"anmärkning"_qs);
    EXPECT_EQ(Text(p->GetNote(), 1), u"hemligt"_qs);
    // Marks: the lines below CORP are not read, the second CHAR is skipped,
    // the pointer names nothing, REMA is read as a note.
    EXPECT_EQ(in->LineOf(u"3 ADDR x"_qs)->Warning(), 0);
    EXPECT_EQ(in->LineOf(u"1 CHAR ansi"_qs)->Warning(), Stream::WarningOnlyOneSupported);
    EXPECT_EQ(in->LineOf(u"1 RIN 7"_qs)->Warning(), Stream::WarningUnsupportedHere);
    EXPECT_EQ(in->LineOf(u"1 NOTE @N9@"_qs)->Error(), Stream::ErrorUndefinedReference);
    EXPECT_EQ(in->LineOf(u"1 REMA anmärkning"_qs)->Notice(), Stream::NoticeNonStandardTag);
    EXPECT_EQ(in->LineOf(u"1 REMA anmärkning"_qs)->GetMessage(), u"Tolkas här som NOTE"_qs);

    // A header naming a set the program does not take as such says how the
    // file was read.
    auto ansi = Import(QByteArray("0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n1 NAME \xC5sa\r\n0 TRLR\r\n"));
    // Byte 0xC5 is "Å" in code page 1252. The header's own word is kept as the character set,
    // while the mark on the CHAR line tells how the bytes were really read.
    EXPECT_EQ(ansi->Line(2)->Warning(), Stream::WarningUnsupportedValue);
    EXPECT_EQ(ansi->Line(2)->GetMessage(),
              u"Filen antas vara kodad med Windows code page 1252 (ISO Latin-1 Western European)"_qs);
    EXPECT_EQ(ansi->information.CharacterSet, u"ANSI"_qs);
    EXPECT_EQ(ansi->persons[0]->GetGivenNames(), u"Åsa"_qs);
}

TEST_F(GedcomReaderTest, ReadsPersonsAndFamiliesWithTheirLinks)
{
    auto in = Import(Gedcom(u"0 @I1@ INDI\n1 NAME Anna Maria /Svensson/\n1 SEX F\n1 REFN  12 \n1 TITL  Fru \n"
                            "1 OCCU  piga \n1 BIRT\n2 DATE 1850\n1 BIRT\n2 DATE 1851\n1 BURI\n1 BURI\n"
                            "1 NAME Other /Name/\n1 _TODO_NOTE leta\n1 SSN 1\n1 SEX M\n"
                            "0 @I2@ INDI\n1 NAME Karl /Berg/ jr\n1 SEX Male\n"
                            "0 @I3@ INDI\n1 NAME Lisa\n1 SEX m\n"
                            "0 @I4@ INDI\n1 OBJE\n2 FILE C:\\Bilder\\a.pdf\n1 OBJE\n2 FILE C:\\Bilder\\a.jpg\n2 TITL Porträtt\n"
                            "1 OBJE\n2 TYPE photo\n2 FILE x.doc\n1 OBJE @O1@\n"
                            "0 @I1@ INDI\n1 NAME Dubbel\n"
                            "0 @F1@ FAM\n1 MARR\n1 WIFE @I1@\n"
                            "0 @F2@ FAM\n1 CHIL @I4@\n"
                            "0 @F3@ FAM\n1 HUSB @I2@\n"
                            "0 @F4@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I3@\n1 REFN F4\n1 DIV N\n1 ENGA\n2 DATE 1870\n"
                            "0 @F5@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I4@\n1 CHIL @I3@\n"
                            "0 @F6@ FAM\n1 WIFE @I2@\n1 CHIL @I9@"_qs));
    const CPerson* anna = in->Person(u"@I1@"_qs);
    const CPerson* karl = in->Person(u"@I2@"_qs);
    const CPerson* lisa = in->Person(u"@I3@"_qs);
    const CPerson* doc = in->Person(u"@I4@"_qs);
    ASSERT_TRUE(anna && karl && lisa && doc);
    EXPECT_EQ(anna->GetGivenNames(), u"Anna Maria"_qs);
    EXPECT_EQ(anna->GetSurnames(), u"Svensson"_qs);
    // The first SEX counts. The "SEX M" further down is an error and changes nothing, or Anna
    // could not be a wife in the families below.
    EXPECT_EQ(anna->GetSex(), CPerson::Woman);
    // REFN, TITL and OCCU are written with spaces around their values, which are trimmed off.
    EXPECT_EQ(anna->GetReferenceNumber(), u"12"_qs);
    EXPECT_EQ(anna->GetTitle(), u"Fru"_qs);
    EXPECT_EQ(anna->GetOccupations(), u"piga"_qs);
    EXPECT_EQ(Text(anna->GetToDoNote()), u"leta"_qs);
    // A second birth is refused together with its DATE line, but a burial may be repeated.
    ASSERT_EQ(anna->GetEvents().GetCount(), 3u); // one birth, two burials
    EXPECT_EQ(anna->GetEvents()[0]->GetDate().GetYear(), 1850);
    EXPECT_EQ(in->Line(11)->Warning(), Stream::WarningUnsupportedValue);
    EXPECT_EQ(in->Line(12)->Warning(), Stream::WarningSkipped);
    EXPECT_EQ(in->Line(15)->Warning(), Stream::WarningOnlyOneSupported);
    EXPECT_EQ(in->Line(17)->Warning(), Stream::WarningUnsupportedHere);
    EXPECT_EQ(in->Line(18)->Error(), Stream::ErrorOnlyOnce);
    EXPECT_EQ(karl->GetGivenNames(), u"Karl  jr"_qs); // given part and suffix as they stand
    EXPECT_EQ(karl->GetSex(), CPerson::Man);
    EXPECT_EQ(lisa->GetGivenNames(), u"Lisa"_qs);
    EXPECT_EQ(in->Line(24)->Error(), Stream::ErrorValue);
    // The kind follows from the file's ending unless TYPE says otherwise: a.pdf is a document and
    // a.jpg a picture, while x.doc counts as a picture because of "TYPE photo". The fourth OBJE is
    // a pointer, is marked and adds nothing.
    ASSERT_EQ(doc->GetMultimedias().GetCount(), 3u);
    EXPECT_TRUE(doc->GetMultimedias()[0]->IsDocument());
    EXPECT_FALSE(doc->GetMultimedias()[1]->IsDocument());
    EXPECT_EQ(doc->GetMultimedias()[1]->GetTitle(), u"Porträtt"_qs);
    EXPECT_FALSE(doc->GetMultimedias()[2]->IsDocument());
    EXPECT_EQ(in->Line(34)->Warning(), Stream::WarningUnsupportedHere);
    // The second record with an id already used is refused as a whole, and the lines below it are
    // skipped, so Anna keeps her name.
    EXPECT_EQ(in->Line(35)->Error(), Stream::ErrorAlreadyDefined);
    EXPECT_EQ(in->Line(36)->Warning(), Stream::WarningSkipped);

    // F1: a marriage with only a wife gets a placeholder husband.
    const CFamily* f1 = in->Family(u"@F1@"_qs);
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->GetWife(), anna);
    ASSERT_NE(f1->GetHusband(), nullptr);
    EXPECT_EQ(f1->GetHusband()->GetGivenNames(), u"Okänd"_qs);
    EXPECT_EQ(f1->GetHusband()->GetSex(), CPerson::Man);
    // The placeholder is an ordinary imported person and must be in the list, not merely hang on
    // the family.
    EXPECT_TRUE(in->persons.Contains(f1->GetHusband()));
    // F2 (a lone child) and F3 (a lone husband) are dropped without a mark.
    EXPECT_EQ(in->Family(u"@F2@"_qs), nullptr);
    EXPECT_EQ(in->Family(u"@F3@"_qs), nullptr);
    EXPECT_EQ(in->Line(43)->Error(), 0);
    // F4: "DIV N" is no divorce; F5 is the same couple: refused, but its
    // child joins the couple's family.
    const CFamily* f4 = in->Family(u"@F4@"_qs);
    ASSERT_NE(f4, nullptr);
    EXPECT_EQ(f4->GetReferenceNumber(), u"F4"_qs);
    ASSERT_EQ(f4->GetEvents().GetCount(), 1u);
    EXPECT_EQ(f4->GetEvents()[0]->GetType(), EventEngagement);
    EXPECT_EQ(in->LineOf(u"1 DIV N"_qs)->Warning(), Stream::WarningUnsupportedValue);
    EXPECT_EQ(in->Family(u"@F5@"_qs), nullptr);
    EXPECT_EQ(in->LineOf(u"0 @F5@ FAM"_qs)->Error(), Stream::ErrorAlreadyDefined);
    EXPECT_EQ(in->LineOf(u"0 @F5@ FAM"_qs)->GetMessage(), u"Makarna ingår redan familj @F4@"_qs);
    // This line text occurs twice, in F4 and then in F5. The index 1 picks the one in F5.
    EXPECT_EQ(in->LineOf(u"1 CHIL @I3@"_qs, 1)->Error(), Stream::ErrorAlreadyDefined); // I3 is F4's child already
    EXPECT_EQ(f4->GetChildren().GetCount(), 2u);
    // I4 was first named as a child in F2. It can belong to F4 only because the dropped F2 let it
    // go.
    EXPECT_EQ(doc->GetFamilyAsChild(), f4);
    EXPECT_EQ(lisa->GetFamilyAsChild(), f4);
    // F6: a man named as wife is refused; the unknown child is made.
    EXPECT_EQ(in->LineOf(u"1 WIFE @I2@"_qs)->Error(), Stream::ErrorValue);
    const CFamily* f6 = in->Family(u"@F6@"_qs);
    EXPECT_EQ(f6, nullptr); // a child and no partner
    const CPerson* unknown = in->Person(u"@I9@"_qs);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetFamilyAsChild(), nullptr);
    // No person lists a family that is not kept.
    for (const CPerson* p : in->persons) {
        // Dropped and refused families must also vanish from their members, or a person would
        // point to a family that the import does not hold.
        for (const CFamily* f : *p->GetOwnFamilies())
            EXPECT_TRUE(in->families.Contains(f)) << p->m_strTransientText.toStdString();
        if (p->GetFamilyAsChild()) {
            EXPECT_TRUE(in->families.Contains(p->GetFamilyAsChild()));
        }
    }
    // Karl is named in F3, F4, F5 and F6 but keeps only F4. Anna keeps F1 and F4.
    EXPECT_EQ(karl->GetOwnFamilies()->GetCount(), 1u);
    EXPECT_EQ(anna->GetOwnFamilies()->GetCount(), 2u);
}

TEST_F(GedcomReaderTest, PartnersTakeTheirRoleWhenTheFileStatesNoSex)
{
    // Neither a missing SEX nor "SEX U" states a sex, so the first role given decides. The ids
    // @I3@ to @I7@ have no INDI record and are made when a family names them.
    auto in = Import(Gedcom(u"0 @I1@ INDI\n1 NAME A\n0 @I2@ INDI\n1 NAME B\n1 SEX U\n"
                            "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 WIFE @I7@\n"
                            "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I7@\n1 HUSB @I4@\n1 MARR\n"
                            "0 @F3@ FAM\n1 WIFE @I7@\n1 HUSB @I5@\n1 CHIL @I6@"_qs));
    const CPerson* a = in->Person(u"@I1@"_qs);
    const CPerson* b = in->Person(u"@I2@"_qs);
    // I1 stays a woman although the next WIFE line takes her place in F1; the sex set by the role
    // is not undone.
    EXPECT_EQ(a->GetSex(), CPerson::Woman);
    EXPECT_EQ(b->GetSex(), CPerson::Man);
    // A WIFE naming an id no INDI carries makes a woman, so the same id can
    // be a wife again.
    const CPerson* i7 = in->Person(u"@I7@"_qs);
    ASSERT_NE(i7, nullptr);
    EXPECT_EQ(i7->GetSex(), CPerson::Woman);
    const CFamily* f1 = in->Family(u"@F1@"_qs);
    EXPECT_EQ(f1->GetWife(), i7); // the later WIFE line wins ...
    EXPECT_FALSE(a->GetOwnFamilies()->Contains(f1)); // ... and the earlier one lets go
    const CFamily* f2 = in->Family(u"@F2@"_qs);
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f2->GetHusband(), in->Person(u"@I4@"_qs));
    // The husband replaced by the later HUSB line still exists as a person, but without any
    // family.
    EXPECT_EQ(in->Person(u"@I3@"_qs)->GetOwnFamilies()->GetCount(), 0u);
    const CFamily* f3 = in->Family(u"@F3@"_qs);
    ASSERT_NE(f3, nullptr);
    EXPECT_EQ(f3->GetWife(), i7);
    // F1, F2 and F3 all count, though F3 names its wife before its husband.
    EXPECT_EQ(i7->GetOwnFamilies()->GetCount(), 3u);
}

TEST_F(GedcomReaderTest, TakesOffTheWritersEscapeOfLeadingAtSigns)
{
    // The "!" is removed from the start of a NOTE, CONC, TITL or TEXT value but not from a CONT
    // line: "!@abc", "def" and "!@ghi" join to "@abcdef@ghi", and the continued line stays
    // "!@jkl".
    auto in = Import(Gedcom(u"0 @S1@ SOUR\n1 TITL !@titel\n1 ABBR kort\n0 @I1@ INDI\n1 NOTE !@abc\n2 CONC def\n"
                            "2 CONC !@ghi\n2 CONT !@jkl\n1 BIRT\n2 SOUR @S1@\n3 DATA\n4 TEXT !@citat"_qs));
    EXPECT_EQ(Text(in->persons[0]->GetNote()), u"@abcdef@ghi\r\n!@jkl"_qs);
    EXPECT_EQ(Text(in->sources[0]->GetTitleNote()), u"@titel"_qs);
    EXPECT_EQ(Text(in->persons[0]->GetEvents()[0]->GetCitation().GetNote()), u"@citat"_qs);
}

TEST_F(GedcomReaderTest, StripsTheCommonPictureFolderAndAppliesSourceModes)
{
    struct Case {
        QStringList archivePictures;
        QStringList files;
        QStringList expected;
    };
    // Folders are compared without regard to case. "C:\Bilder\" and "c:\bilder\x\" share the first
    // folder, which leaves "A.jpg" and "x\B.jpg". The archive's pictures count too, so one on
    // another drive leaves no common folder.
    const Case cases[] = {
        {{}, {u"C:\\Bilder\\A.jpg"_qs, u"c:\\bilder\\x\\B.jpg"_qs}, {u"A.jpg"_qs, u"x\\B.jpg"_qs}},
        {{}, {u"C:\\Bilder\\A.jpg"_qs}, {u"A.jpg"_qs}},
        // No common folder to take off; a path with a drive cannot stay a
        // picture path and keeps only its file name.
        {{u"D:\\Foto\\z.jpg"_qs}, {u"C:\\Bilder\\A.jpg"_qs}, {u"A.jpg"_qs}},
        {{u"c:\\bilder\\z.jpg"_qs}, {u"C:\\Bilder\\A.jpg"_qs}, {u"A.jpg"_qs}},
        {{}, {u"A.jpg"_qs, u"B.jpg"_qs}, {u"A.jpg"_qs, u"B.jpg"_qs}},
    };
    for (const Case& c : cases) {
        // A new archive for every row, so the pictures of one row cannot affect the common folder
        // of the next.
        GedcomTest::ArchiveCollections archive;
        CPerson* kept = NewPerson();
        archive.persons.Add(kept);
        for (const QString& file : c.archivePictures) {
            CMultimedia* m = NewMultimedia();
            m->SetFile(file);
            kept->GetMultimedias().Add(m);
        }
        // The document keeps its path whatever is taken off the pictures'.
        QString records = u"0 @I1@ INDI\n1 OBJE\n2 FILE Dokument\\brev.pdf"_qs;
        for (const QString& file : c.files)
            records += u"\n1 OBJE\n2 FILE "_qs + file;
        auto in = Import(Gedcom(records), &archive);
        QStringList files;
        for (const CMultimedia* m : in->persons[0]->GetMultimedias())
            files << m->GetFile();
        // The document comes first because its OBJE is written first; the pictures follow in file
        // order.
        EXPECT_EQ(files, QStringList{u"Dokument\\brev.pdf"_qs} + c.expected);
        if (!c.archivePictures.isEmpty()) {
            // The archive's pictures take part in the comparison but must keep their own paths.
            EXPECT_EQ(kept->GetMultimedias()[0]->GetFile(), c.archivePictures[0]);
        }
    }

    const QByteArray file = Gedcom(u"0 @S1@ SOUR\n1 TITL Egen\n0 @I1@ INDI\n1 BIRT\n2 SOUR @S1@\n1 DEAT\n"
                                   "0 @F1@ FAM\n1 HUSB @I1@\n1 MARR"_qs);
    {
        // Filling in touches only events without a source, those of families included. The chosen
        // name is trimmed, and as no source has it, one is made after the file's own.
        auto fill = Import(file, nullptr, SOURCES_FILL_MISSING, u"  Vald källa "_qs);
        ASSERT_EQ(fill->sources.GetCount(), 2u);
        EXPECT_EQ(fill->sources[1]->GetName(), u"Vald källa"_qs);
        EXPECT_EQ(fill->persons[0]->GetEvents()[0]->GetSource(), fill->sources[0]);
        EXPECT_EQ(fill->persons[0]->GetEvents()[1]->GetSource(), fill->sources[1]);
        EXPECT_EQ(fill->families[0]->GetEvents()[0]->GetSource(), fill->sources[1]);
    }
    {
        GedcomTest::ArchiveCollections archive;
        CSource* chosen = NewSource();
        chosen->SetName(u"Vald"_qs);
        archive.sources.Add(chosen);
        // Here the name matches a source in the archive, so that one is used for every event and
        // the import makes none, not even from the file's SOUR record.
        auto all = Import(file, &archive, SOURCES_REPLACE_ALL, u"Vald"_qs);
        EXPECT_EQ(all->sources.GetCount(), 0u);
        for (const CEvent* e : all->persons[0]->GetEvents())
            EXPECT_EQ(e->GetSource(), chosen);
        EXPECT_EQ(all->Line(3)->Warning(), 0); // the SOUR record passed over without a mark
        EXPECT_EQ(all->Line(7)->Warning(), 0);
    }
}

TEST_F(GedcomReaderTest, BrokenFilesImportNothingOrWhatIsReadableAndNeverThrow)
{
    // A file must start at level 0. With HEAD at level 1 nothing is imported, yet the result is
    // still true: a false result is seen only for the cancelled import.
    auto first = Import(QByteArray("1 HEAD\r\n0 @I1@ INDI\r\n1 NAME A\r\n0 TRLR\r\n"));
    EXPECT_TRUE(first->result);
    EXPECT_EQ(first->persons.GetCount(), 0u);
    EXPECT_EQ(first->Line(1)->Error(), Stream::ErrorLevel);

    // Record kinds that are not imported are marked in different ways, and the person after them
    // is read as usual.
    auto wrong = Import(Gedcom(u"0 @X1@ XYZ\n1 NAME A\n0 @O1@ OBJE\n1 FILE a\n0 SUBN\n1 X y\n0 @I1@ INDI\n1 NAME A /B/"_qs));
    EXPECT_EQ(wrong->persons.GetCount(), 1u);
    EXPECT_EQ(wrong->Line(3)->Warning(), Stream::WarningNonStandardTag);
    EXPECT_EQ(wrong->Line(5)->Warning(), Stream::WarningUnsupportedHere);
    EXPECT_EQ(wrong->Line(6)->Warning(), Stream::WarningSkipped);
    EXPECT_EQ(wrong->Line(7)->Warning(), Stream::WarningUnsupportedValue);
    EXPECT_EQ(wrong->Line(8)->Warning(), Stream::WarningNonStandardTag);

    QByteArray garbage;
    for (int i = 0; i < 20000; ++i)
        garbage.append(char("0123 @IFAMC/\r\n\x80\xE8"[(i * 7919) % 17]));
    auto junk = Import(garbage);
    EXPECT_TRUE(junk->result);
}

TEST_F(GedcomReaderTest, CancelDuringPersonsKeepsWhatWasRead)
{
    QString records;
    // Enough persons to leave time for the cancel. The family at the end shows that the step after
    // the persons was not carried out.
    for (int i = 1; i <= 100000; ++i)
        records += QStringLiteral("0 @I%1@ INDI\n1 NAME A /B/\n1 OBJE\n2 FILE C:\\Bilder\\p%1.jpg\n").arg(i);
    records += u"0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@"_qs;
    const QByteArray file = Gedcom(records);
    CProgressDialog dialog;
    ASSERT_TRUE(dialog.Create());
    // The bar moves to 1 % of the persons' step only after the reader has
    // passed the first thousand persons, so some are read whatever the load.
    QObject::connect(&dialog, &CProgressDialog::BarPositionSet, &dialog, [&](int position) {
        // The step text is checked as well because the position alone does not tell which step the
        // bar belongs to. The test is for 1 or more, in case that exact value is never seen.
        if (dialog.GetStepText() == u"Läser personer"_qs && position >= 1)
            dialog.OnCancel();
    });
    std::unique_ptr<GedcomTest::Imported> in;
    // Runs the reader off the main thread, which stays free to handle the dialog's events. The
    // worker writes to "in", so nothing may read it before the join. No ASSERT may stand in
    // between either: it would leave the test with the thread still running, and destroying such a
    // std::thread ends the program.
    std::thread worker([&] { in = GedcomTest::ImportBytes(m_files, file, nullptr, SOURCES_FILL_MISSING, u"Vald"_qs, &dialog); });
    QElapsedTimer timer;
    timer.start();
    // Handles events until the cancel has gone through. The limit of 30 seconds ends the waiting
    // if it never does, and the checks on the result then fail.
    while (!dialog.IsCancelled() && timer.elapsed() < 30000)
        QCoreApplication::processEvents();
    worker.join();
    ASSERT_TRUE(in);
    EXPECT_FALSE(in->result);
    ASSERT_GT(in->persons.GetCount(), 0u);
    EXPECT_LT(in->persons.GetCount(), 100000u);
    // The persons' step was cut short, so the family record on the last lines was never turned
    // into a family.
    EXPECT_EQ(in->families.GetCount(), 0u);
    // The picture step and the source mode still ran.
    EXPECT_EQ(in->persons[0]->GetMultimedias()[0]->GetFile(), u"p1.jpg"_qs);
    // None of these persons has an event, yet the chosen source has been made, so it does not
    // depend on finding something to fill in.
    EXPECT_EQ(in->sources.GetCount(), 1u);
}

TEST_F(GedcomReaderTest, ReadsTheRoyalFile)
{
    const QByteArray bytes = OvlTest::ReadAll(OvlTest::DataPath(u"royal92.ged"_qs));
    // Tells a missing data file from a reader that imports nothing.
    ASSERT_FALSE(bytes.isEmpty()) << "tests/data/royal92.ged is missing";
    auto in = Import(bytes);
    EXPECT_TRUE(in->result);
    // 3,010 INDI records and one placeholder wife for a married man whose
    // family names none; 1,422 FAM records less three with one partner and
    // neither children nor events; one place per distinct PLAC text; no
    // source record or citation.
    EXPECT_EQ(in->persons.GetCount(), 3011u);
    EXPECT_EQ(in->families.GetCount(), 1419u);
    EXPECT_EQ(in->places.GetCount(), 715u);
    EXPECT_EQ(in->sources.GetCount(), 0u);
    // Events of persons and families are counted together by type. The whole map is compared, so
    // an event of a type not listed below fails the test as surely as a wrong number.
    std::map<int, int> events;
    for (const CPerson* p : in->persons)
        for (const CEvent* e : p->GetEvents())
            ++events[e->GetType()];
    for (const CFamily* f : in->families)
        for (const CEvent* e : f->GetEvents())
            ++events[e->GetType()];
    // Nine families say "DIV N": not divorced.
    EXPECT_EQ(events, (std::map<int, int>{{EventBirth, 1739}, {EventDeath, 1692}, {EventBurial, 187},
                                          {EventChristening, 20}, {EventMarriage, 556}, {EventDivorce, 74}}));

    const CGEDCOMInformation& info = in->information;
    EXPECT_EQ(info.Source, u"PAF 2.2"_qs);
    EXPECT_EQ(info.Destination, u"PAF"_qs);
    EXPECT_EQ(info.Date, u"20 NOV 1992"_qs);
    EXPECT_EQ(info.File, u"ROYALS.GED"_qs);
    EXPECT_EQ(info.CharacterSet, u"ANSEL"_qs);
    EXPECT_EQ(info.Submitter.GetName(), u"Denis R. Reid"_qs);
    EXPECT_EQ(info.Submitter.GetAddress().GetLines().GetAt(0), u"149 Kimrose Lane"_qs);
    EXPECT_EQ(info.Submitter.GetAddress().GetLines().GetAt(1), u"Broadview Heights, Ohio 44147-1258"_qs);
    EXPECT_EQ(info.Submitter.GetAddress().GetPhone(), u"(216) 237-5364"_qs);

    const CPerson* victoria = in->Person(u"@I1@"_qs);
    ASSERT_NE(victoria, nullptr);
    EXPECT_EQ(victoria->GetGivenNames(), u"Victoria"_qs);
    EXPECT_EQ(victoria->GetSurnames(), u"Hanover"_qs);
    EXPECT_EQ(victoria->GetTitle(), u"Queen of England"_qs);
    EXPECT_EQ(victoria->GetSex(), CPerson::Woman);
    EXPECT_EQ(victoria->GetReferenceNumber(), u"1"_qs);
    ASSERT_EQ(victoria->GetEvents().GetCount(), 3u);
    const CEvent* birth = victoria->GetEvents()[0];
    EXPECT_EQ(birth->GetType(), EventBirth);
    EXPECT_EQ(FormatGEDCOMDate(birth->GetDate()), u"24 MAY 1819"_qs);
    // The place keeps its commas exactly as in the file, with no spaces added.
    EXPECT_EQ(birth->GetPlaceName(), u"Kensington,Palace,London,England"_qs);
    EXPECT_EQ(FormatGEDCOMDate(victoria->GetEvents()[1]->GetDate()), u"22 JAN 1901"_qs);
    EXPECT_EQ(victoria->GetEvents()[2]->GetType(), EventBurial);
    // A burial with a place but no date is still an event, and its date is empty rather than an
    // error.
    EXPECT_TRUE(victoria->GetEvents()[2]->GetDate().IsEmpty());
    EXPECT_EQ(victoria->GetEvents()[2]->GetPlaceName(), u"Royal Mausoleum,Frogmore,Berkshire,England"_qs);
    const CPerson* albert = in->Person(u"@I2@"_qs);
    EXPECT_EQ(albert->GetGivenNames(), u"Albert Augustus Charles"_qs);
    // A name without slashes gives only given names; no surname is taken from its last word.
    EXPECT_TRUE(albert->GetSurnames().isEmpty());
    EXPECT_EQ(albert->GetTitle(), u"Prince"_qs);
    const CFamily* f1 = in->Family(u"@F1@"_qs);
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->GetHusband(), albert);
    EXPECT_EQ(f1->GetWife(), victoria);
    EXPECT_EQ(f1->GetChildren().GetCount(), 9u);
    EXPECT_EQ(f1->GetChildren()[0], in->Person(u"@I3@"_qs));
    ASSERT_EQ(f1->GetEvents().GetCount(), 1u);
    EXPECT_EQ(FormatGEDCOMDate(f1->GetEvents()[0]->GetDate()), u"10 FEB 1840"_qs);
    EXPECT_EQ(f1->GetEvents()[0]->GetPlaceName(), u"Chapel Royal,St. James Palace,England"_qs);
    // The parents are reached through the family in which she is a child, so this checks that the
    // link was made in both directions.
    EXPECT_EQ(victoria->GetFather(), in->Person(u"@I133@"_qs));
    EXPECT_EQ(victoria->GetMother(), in->Person(u"@I138@"_qs));
}

TEST_F(GedcomReaderTest, AFileWithEveryTagTheReaderTakesGivesExactlyItsRecords)
{
    // Unlike the tests for faulty input, this file uses the tags as intended, and the last check
    // demands that nothing is marked beyond three notes. Any tag added here must therefore be
    // read, or passed over, without a mark.
    auto in = Import(Gedcom(u"0 @N1@ NOTE Delad notering\n1 CONC  fortsätter\n1 CONT ny rad\n"
                            "0 @S1@ SOUR\n1 TITL Kyrkbok\n2 CONT del 2\n1 ABBR KB\n1 AUTH Prästen\n1 PUBL Arkivet\n"
                            "0 @I1@ INDI\n1 NAME Per /Ek/\n1 SEX M\n1 REFN 7\n1 TITL Bonde\n1 OCCU smed\n"
                            "1 NOTE @N1@\n1 NOTE egen\n1 _CONF_NOTE dold\n1 _TODO_NOTE att göra\n1 INFO info\n"
                            "1 MISC diverse\n1 CHAN\n2 DATE 3 FEB 2020\n3 TIME 10:00\n"
                            "1 BIRT\n2 DATE 1 JAN 1850\n2 PLAC Öja\n3 NOTE Socken\n2 SOUR @S1@\n3 PAGE s. 3\n3 QUAY 2\n"
                            "3 DATA\n4 DATE 1851\n4 TEXT Citat\n5 CONT rad två\n2 NOTE händelse\n2 _CONF_NOTE hemlig\n"
                            "2 COMM kommentar\n"
                            "1 DEAT\n2 DATE 1900\n2 CAUS ålder\n2 SOUR Fri källa\n3 TEXT ur boken\n"
                            "1 EVEN\n2 TYPE Soldat\n2 DATE FROM 1870 TO 1875\n"
                            "1 OBJE\n2 FILE bilder\\per.jpg\n2 TITL Per\n2 FORM jpg\n2 DATE 1890\n2 NOTE Foto\n"
                            "0 @I2@ INDI\n1 NAME Eva /Ek/\n1 SEX F\n"
                            "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 REFN  F1 \n1 NOTE familj\n1 _CONF_NOTE dold familj\n"
                            "1 CHAN\n2 DATE 4 MAR 2021\n1 EVEN Flytt\n2 TYPE Flyttade\n1 MARR\n2 DATE 1875\n1 NCHI 0"_qs));
    ASSERT_EQ(in->persons.GetCount(), 2u);
    ASSERT_EQ(in->families.GetCount(), 1u);
    ASSERT_EQ(in->sources.GetCount(), 2u);
    ASSERT_EQ(in->places.GetCount(), 1u);
    const CSource* source = in->sources[0];
    // ABBR gives the name even though TITL comes first; the title, with its continued line, goes
    // to the title note.
    EXPECT_EQ(source->GetName(), u"KB"_qs);
    EXPECT_EQ(Text(source->GetTitleNote()), u"Kyrkbok\r\ndel 2"_qs);
    EXPECT_EQ(Text(source->GetAuthorNote()), u"Prästen"_qs);
    EXPECT_EQ(Text(source->GetPublicationNote()), u"Arkivet"_qs);
    EXPECT_EQ(in->places[0]->GetName(), u"Öja"_qs);
    EXPECT_EQ(Text(in->places[0]->GetNote()), u"Socken"_qs);

    const CPerson* per = in->persons[0];
    EXPECT_EQ(per->GetReferenceNumber(), u"7"_qs);
    EXPECT_EQ(per->GetTitle(), u"Bonde"_qs);
    EXPECT_EQ(per->GetOccupations(), u"smed"_qs);
    // The notes are joined in file order, whether pointer, own text or another tag. CONC adds no
    // space of its own: the one before "fortsätter" is the second of the two in the file, as the
    // first only separates tag and value.
    EXPECT_EQ(Text(per->GetNote(), 0),
              u"Delad notering fortsätter\r\nny rad\r\n\r\negen\r\n\r\ninfo\r\n\r\ndiverse"_qs);
    EXPECT_EQ(Text(per->GetNote(), 1), u"dold"_qs);
    EXPECT_EQ(Text(per->GetToDoNote()), u"att göra"_qs);
    EXPECT_EQ(FormatGEDCOMDate(per->GetLastChanged()), u"3 FEB 2020"_qs);
    ASSERT_EQ(per->GetEvents().GetCount(), 3u);
    const CEvent* birth = per->GetEvents()[0];
    EXPECT_EQ(FormatGEDCOMDate(birth->GetDate()), u"1 JAN 1850"_qs);
    EXPECT_EQ(birth->GetPlace(), in->places[0]);
    // COMM under an event is read as a note and joined to the event's own, while _CONF_NOTE goes
    // to the other part.
    EXPECT_EQ(Text(birth->GetNote(), 0), u"händelse\r\n\r\nkommentar"_qs);
    EXPECT_EQ(Text(birth->GetNote(), 1), u"hemlig"_qs);
    const CSourceCitation c = birth->GetCitation();
    EXPECT_EQ(c.GetSource(), source);
    EXPECT_EQ(c.GetReference(), u"s. 3"_qs);
    EXPECT_EQ(c.GetQuality(), 2);
    EXPECT_EQ(FormatGEDCOMDate(c.GetDate()), u"1851"_qs);
    EXPECT_EQ(Text(c.GetNote()), u"Citat\r\nrad två"_qs);
    EXPECT_EQ(per->GetEvents()[1]->GetExtraText(), u"ålder"_qs);
    const CSourceCitation free = per->GetEvents()[1]->GetCitation();
    EXPECT_EQ(free.GetSource(), in->sources[1]);
    EXPECT_EQ(in->sources[1]->GetName(), u"Fri källa"_qs);
    // A citation by text has its TEXT directly below SOUR, without a DATA line, and it becomes the
    // citation's note in the same way.
    EXPECT_EQ(Text(free.GetNote()), u"ur boken"_qs);
    EXPECT_EQ(per->GetEvents()[2]->GetType(), EventOwnPersonal);
    EXPECT_EQ(per->GetEvents()[2]->GetText(), u"Soldat"_qs);
    EXPECT_EQ(FormatGEDCOMDate(per->GetEvents()[2]->GetDate()), u"FROM 1870 TO 1875"_qs);
    ASSERT_EQ(per->GetMultimedias().GetCount(), 1u);
    const CMultimedia* photo = per->GetMultimedias()[0];
    EXPECT_EQ(photo->GetFile(), u"per.jpg"_qs); // the common folder goes
    EXPECT_EQ(photo->GetTitle(), u"Per"_qs);
    EXPECT_FALSE(photo->IsDocument());
    EXPECT_EQ(FormatGEDCOMDate(photo->GetDate()), u"1890"_qs);
    EXPECT_EQ(Text(photo->GetNote()), u"Foto"_qs);

    const CFamily* f = in->families[0];
    EXPECT_EQ(f->GetHusband(), per);
    EXPECT_EQ(f->GetWife(), in->persons[1]);
    EXPECT_EQ(f->GetReferenceNumber(), u"F1"_qs);
    EXPECT_EQ(Text(f->GetNote(), 0), u"familj"_qs);
    EXPECT_EQ(Text(f->GetNote(), 1), u"dold familj"_qs);
    EXPECT_EQ(FormatGEDCOMDate(f->GetLastChanged()), u"4 MAR 2021"_qs);
    ASSERT_EQ(f->GetEvents().GetCount(), 2u);
    EXPECT_EQ(f->GetEvents()[0]->GetType(), EventOwnFamily);
    // TYPE is used as the event's text even when EVEN has a value of its own, here "Flytt".
    EXPECT_EQ(f->GetEvents()[0]->GetText(), u"Flyttade"_qs);
    EXPECT_EQ(f->GetEvents()[1]->GetType(), EventMarriage);

    // Only the notes under other names are marked; the lines below CHAN's
    // date are not read.
    CGEDCOMStream& s = in->reader->GetStream();
    QStringList marked;
    // Goes over every stored line, with an index from 0 where the Line() checks count from 1, so
    // an unexpected mark anywhere in the file shows up with its text.
    for (uint32_t i = 0; i < s.GetRecordCount(); ++i) {
        const auto* r = s.GetRecord(i);
        if (r->Error() || r->Warning() || r->Notice())
            marked << r->GetLineText();
    }
    EXPECT_EQ(marked, (QStringList{u"1 INFO info"_qs, u"1 MISC diverse"_qs, u"2 COMM kommentar"_qs}));
}
