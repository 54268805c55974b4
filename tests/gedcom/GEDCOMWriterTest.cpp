/*
 * Exports small archives built in memory through ExportGEDCOM and compares the written text, line
 * by line or byte by byte, with literal expectations; FormatGEDCOMDate is checked on its own with
 * a table. A test fills an Archive, sets the export options, calls Export, which writes a
 * temporary file and reads it back, and then cuts out single records with RecordOf. The writer
 * also reads the global g_gedcomOptions, so the fixture resets it around each test. The last test
 * calls ExportGEDCOM directly, since it needs a progress dialog, a worker thread and a file that
 * refuses writes.
 */
#include "gedcom/GEDCOMWriter.h"
#include "tests/gedcom/GedcomTestSupport.h"

#include "dates/Date.h"
#include "foundation/Exception.h"
#include "foundation/ProgressDialog.h"
#include "foundation/SimpleFile.h"
#include "foundation/Version.h"
#include "model/Event.h"
#include "model/ExportOptions.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <memory>
#include <thread>
#include <vector>

using namespace Tolvhus;

namespace {

// Slot 0 holds the open text and slot 1 the confidential one; for a person they come out as NOTE
// and _CONF_NOTE lines.
CNote Note(const QString& text, const QString& confidential = QString())
{
    CNote note;
    note.SetText(0, text);
    note.SetText(1, confidential);
    return note;
}

// A small archive built in code; it owns its records.
struct Archive {
    // The three lists are what the exporter walks. They hold plain pointers to records that the
    // owned vectors below keep alive.
    CPersons persons;
    CFamilies families;
    CSources sources;
    // Records sit behind unique_ptr so that the raw pointers handed out stay valid when a vector
    // grows.
    std::vector<std::unique_ptr<CPlace>> places;
    std::vector<std::unique_ptr<CPerson>> ownedPersons;
    std::vector<std::unique_ptr<CFamily>> ownedFamilies;
    std::vector<std::unique_ptr<CSource>> ownedSources;

    // A person with marked set to false stays in the list and still takes up an id, but gets no
    // INDI record. Sex 1 is written as F.
    CPerson* AddPerson(const QString& given, const QString& surname, int sex = 0, bool marked = true)
    {
        ownedPersons.push_back(std::make_unique<CPerson>(false));
        CPerson* p = ownedPersons.back().get();
        p->SetGivenNames(given);
        p->SetSurnames(surname);
        p->SetSex(sex);
        if (marked)
            p->SetMark(CPerson::MarkExport);
        persons.Add(p);
        return p;
    }
    CFamily* AddFamily(CPerson* husband, CPerson* wife, std::initializer_list<CPerson*> children = {})
    {
        ownedFamilies.push_back(std::make_unique<CFamily>());
        CFamily* f = ownedFamilies.back().get();
        f->SetHusband(husband);
        f->SetWife(wife);
        f->m_nFlags = 1;
        // An empty change date makes the record end in a bare "1 CHAN" line, so expected texts do
        // not depend on the clock.
        f->SetLastChanged(CDate());
        // Links are set from both sides: the family knows its spouses and children, and each of
        // them knows the family. The person side gives the FAMS and FAMC lines, the family side
        // WIFE and CHIL.
        if (husband)
            husband->AddFamily(f);
        if (wife)
            wife->AddFamily(f);
        for (CPerson* c : children) {
            f->AddChild(c);
            c->SetFamilyAsChild(f);
        }
        families.Add(f);
        return f;
    }
    CPlace* AddPlace(const QString& name, const QString& note = QString())
    {
        places.push_back(std::make_unique<CPlace>());
        places.back()->SetName(name);
        places.back()->SetNote(Note(note));
        return places.back().get();
    }
    CSource* AddSource(const QString& name)
    {
        ownedSources.push_back(std::make_unique<CSource>());
        ownedSources.back()->SetName(name);
        sources.Add(ownedSources.back().get());
        return ownedSources.back().get();
    }
    // An empty date gives no DATE line and a null place no PLAC line. The event is returned so
    // that a test can add text or a citation after it has joined the list.
    static CEvent* AddEvent(CEvents& events, int type, const CDate& date = CDate(), CPlace* place = nullptr)
    {
        CEvent* e = NewEvent(type);
        e->SetDate(date);
        e->SetPlace(place);
        events.Add(e);
        return e;
    }
    ~Archive()
    {
        // The destructor body runs before the members are destroyed, so all records are still
        // alive while their links are cut. Families are then freed before persons, because members
        // go in reverse order of declaration, and no person may still point at a family by then.
        for (auto& p : ownedPersons) {
            p->SetFamilyAsChild(nullptr);
            p->GetOwnFamilies()->RemoveAll();
        }
        for (auto& f : ownedFamilies)
            f->GetChildren().RemoveAll();
    }
};

// A month or day of 0 means that part is unknown and is dropped from the text, as in Exact(1900,
// 0, 0), which gives "1900". Negative years are B.C. The casts narrow silently, so keep the year
// within 16 bits.
CDate Exact(int y, int m, int d)
{
    CDate date;
    date.SetExact(int16_t(y), uint8_t(m), uint8_t(d));
    return date;
}

class GedcomWriterTest : public ::testing::Test {
protected:
    // The options are global to the process. Without the reset on both sides, a test that turns
    // off links or changes the character set would affect those run after it.
    void SetUp() override { g_gedcomOptions = GEDCOMOptionsType(); }
    void TearDown() override { g_gedcomOptions = GEDCOMOptionsType(); }

    // Exports and returns the file's lines, decoded as UTF-8 or Latin-1.
    QStringList Export(Archive& a, const ExportOptionsType& options, int characterSet = 1, bool* lost = nullptr,
                       bool* result = nullptr)
    {
        // Only the character set is overwritten here, so other global options a test has set stay
        // in force for the export. The values are 0 for ANSEL, 1 for UTF-8 and 2 for ANSI.
        g_gedcomOptions.CharacterSet = characterSet;
        const QString path = m_files.Path(u"export.ged"_qs);
        bool charactersLost = false;
        {
            CSimpleFile file;
            file.Create(path, CSimpleFile::ModeBytes);
            const bool ok = ExportGEDCOM(&file, nullptr, &options, &a.persons, &a.families, &a.sources, &charactersLost);
            if (result)
                *result = ok;
            // The file is closed before it is read back below, so that everything written is on
            // disk by then.
            file.Close();
        }
        if (lost)
            *lost = charactersLost;
        // The same path is used for every call, so m_bytes holds the latest export only.
        m_bytes = GedcomTest::TempFiles::Read(path);
        // Latin-1 turns each byte into one character, so nothing is lost for sets 0 and 2, but an
        // accented ANSEL letter appears as two characters. Tests that care about encoding compare
        // m_bytes instead.
        const QString text = characterSet == 1 ? QString::fromUtf8(m_bytes) : QString::fromLatin1(m_bytes);
        // A non-fatal check is needed because the fatal ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(text.endsWith(u"\r\n"_qs));
        QStringList lines = text.split(u"\r\n"_qs);
        // The text ends in a line break, so the split leaves one empty string at the end.
        lines.removeLast();
        return lines;
    }

    // The lines from the first one that starts with the text, up to the
    // next level-0 line.
    static QStringList RecordOf(const QStringList& lines, const QString& start)
    {
        QStringList out;
        for (const QString& line : lines) {
            // The end test applies only once the record has begun, since its own first line is
            // also at level 0. The result is empty when no line matches, which tests use to show
            // that a record was not written. Include the closing @ in the start text, or "0 @I1"
            // would also match @I10@.
            if (!out.isEmpty() && line.startsWith(u"0 "_qs))
                break;
            if (!out.isEmpty() || line.startsWith(start))
                out << line;
        }
        return out;
    }

    // Google Test builds a new fixture object for each test, so these members start from their
    // defaults every time.
    GedcomTest::TempFiles m_files;
    QByteArray m_bytes;
    ExportOptionsType m_options;
};

} // namespace

TEST(GedcomDates, FormatsEveryKindAsAGedcomDateValue)
{
    struct Case {
        CDate date;
        const char* text;
    };
    // Wraps the setters that return no date, so that each table row can build its value in place.
    auto make = [](auto setter) {
        CDate d;
        setter(d);
        return d;
    };
    // Unknown parts are dropped on each side of a range separately: from 1850-0-0 to 1860-2-29
    // gives "FROM 1850 TO 29 FEB 1860". Free text goes in parentheses, after the date for an
    // interpreted one and alone for a text-only one.
    const Case cases[] = {
        {CDate(), ""},
        {Exact(1900, 1, 5), "5 JAN 1900"},
        {Exact(1900, 0, 0), "1900"},
        {Exact(-44, 3, 15), "15 MAR 44 (B.C.)"},
        {Exact(0, 12, 0), "DEC 0"},
        {make([](CDate& d) { d.SetFrom(1850, 6, 0); }), "FROM JUN 1850"},
        {make([](CDate& d) { d.SetTo(1850, 0, 0); }), "TO 1850"},
        {make([](CDate& d) { d.SetFromTo(1850, 0, 0, 1860, 2, 29); }), "FROM 1850 TO 29 FEB 1860"},
        {make([](CDate& d) { d.SetBefore(1700, 0, 0); }), "BEF 1700"},
        {make([](CDate& d) { d.SetAfter(1700, 11, 2); }), "AFT 2 NOV 1700"},
        {make([](CDate& d) { d.SetBetween(1900, 0, 0, 1905, 0, 0); }), "BET 1900 AND 1905"},
        {make([](CDate& d) { d.SetAbout(1850, 0, 0); }), "ABT 1850"},
        {make([](CDate& d) { d.SetEstimated(1850, 0, 0); }), "EST 1850"},
        {make([](CDate& d) { d.SetInterpreted(1900, 1, 1, u"osäkert"_qs); }), "INT 1 JAN 1900 (osäkert)"},
        {make([](CDate& d) { d.SetText(u"vid krigets slut"_qs); }), "(vid krigets slut)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGEDCOMDate(c.date), QString::fromUtf8(c.text));
}

// With no persons, families or sources, what remains is the frame of the file: the header, the
// submitter record and the trailer.
TEST_F(GedcomWriterTest, WritesHeaderSubmitterAndTrailerAroundEmptyLists)
{
    Archive a;
    CAddress address;
    for (const char* line : {"Storgatan 1", "123 45 Uppsala", "Sverige"})
        address.AddLine(QString::fromUtf8(line));
    address.SetPhone(u"018-12 34 56"_qs);
    m_options.Submitter.SetName(u"Åsa Öberg"_qs);
    m_options.Submitter.SetAddress(address);
    // An ordinary line break continues the note with CONT, while an empty line ends the paragraph
    // and starts a new NOTE. The text lands in the header, and the confidential part must not
    // appear anywhere.
    m_options.Submitter.SetNote(Note(u"Första stycket\r\nrad två\r\n\r\nAndra stycket"_qs, u"hemligt"_qs));
    const QStringList lines = Export(a, m_options);
    const QString path = m_files.Path(u"export.ged"_qs);
    const QStringList expected = {
        u"0 HEAD"_qs, u"1 SOUR Ovrelund"_qs, u"2 VERS V"_qs + GetProductVersionText(), u"2 NAME Ovrelund"_qs,
        u"1 DEST Ovrelund"_qs, u"1 DATE "_qs + FormatGEDCOMDate(CDate::Today()), u"1 SUBM @SUBM1@"_qs,
        u"1 FILE "_qs + path, u"1 GEDC"_qs, u"2 VERS 5.5"_qs, u"2 FORM LINEAGE-LINKED"_qs, u"1 CHAR UTF-8"_qs,
        u"1 LANG Swedish"_qs, u"1 NOTE Första stycket"_qs, u"2 CONT rad två"_qs, u"1 NOTE Andra stycket"_qs,
        u"0 @SUBM1@ SUBM"_qs, u"1 NAME Åsa Öberg"_qs, u"1 ADDR Storgatan 1"_qs, u"2 CONT 123 45 Uppsala"_qs,
        u"2 CONT Sverige"_qs, u"1 PHON 018-12 34 56"_qs, u"0 TRLR"_qs};
    EXPECT_EQ(lines, expected);
    // Index 5 is the header's date line. The pattern checks its shape independently of
    // FormatGEDCOMDate, which the expected list itself relies on.
    EXPECT_TRUE(QRegularExpression(u"^1 DATE \\d{1,2} [A-Z]{3} \\d{4}$"_qs).match(lines[5]).hasMatch()) << lines[5].toStdString();
    // UTF-8 output carries no byte order mark.
    EXPECT_FALSE(m_bytes.startsWith("\xEF\xBB\xBF"));

    // No submitter at all: the record still stands, with empty values.
    m_options.Submitter = CSubmitter();
    const QStringList bare = Export(a, m_options, 2);
    // The last five lines are the submitter record and the trailer. An empty NAME or PHON keeps
    // the blank after its tag, whereas an empty ADDR does not.
    EXPECT_EQ(bare.mid(bare.size() - 5),
              (QStringList{u"0 @SUBM1@ SUBM"_qs, u"1 NAME "_qs, u"1 ADDR"_qs, u"1 PHON "_qs, u"0 TRLR"_qs}));
    EXPECT_TRUE(bare.contains(u"1 CHAR ANSI"_qs));
    EXPECT_TRUE(Export(a, m_options, 0).contains(u"1 CHAR ANSEL"_qs));
}

TEST_F(GedcomWriterTest, WritesOnlyChosenPersonsWithIdsOverTheWholeListAnewEachRun)
{
    Archive a;
    // Only the second and fourth persons are marked. Ids follow the position in the whole list, so
    // they become @I2@ and @I4@ and not 1 and 2.
    for (int i = 1; i <= 5; ++i)
        a.AddPerson(QStringLiteral("P%1").arg(i), u"X"_qs, 0, i == 2 || i == 4);
    QStringList indi;
    for (const QString& line : Export(a, m_options))
        if (line.endsWith(u" INDI"_qs))
            indi << line;
    EXPECT_EQ(indi, (QStringList{u"0 @I2@ INDI"_qs, u"0 @I4@ INDI"_qs}));
    // Even an unmarked person is given an id, kept in m_strTransientText.
    EXPECT_EQ(a.persons[4]->m_strTransientText, u"@I5@"_qs);

    // A second run over a shorter list numbers from 1 again; the person
    // left out keeps its old id.
    Archive b;
    // The order is swapped on purpose: P4 comes first and becomes @I1@, P2 becomes @I2@, whatever
    // they were called in the run before.
    b.persons.Add(a.persons[3]);
    b.persons.Add(a.persons[1]);
    indi.clear();
    for (const QString& line : Export(b, m_options))
        if (line.endsWith(u" INDI"_qs))
            indi << line;
    EXPECT_EQ(indi, (QStringList{u"0 @I1@ INDI"_qs, u"0 @I2@ INDI"_qs}));
    EXPECT_EQ(a.persons[4]->m_strTransientText, u"@I5@"_qs);
    // These persons belong to the first archive; the second one only borrowed them, so its list is
    // emptied before it goes away.
    b.persons.RemoveAll();
}

TEST_F(GedcomWriterTest, WritesPersonAndFamilyRecordsByTheOptions)
{
    Archive a;
    // The husband is not marked for export, so he gets no record and the family record below has
    // no HUSB line.
    CPerson* husband = a.AddPerson(u"Karl"_qs, u"Berg"_qs, 0, false);
    CPerson* wife = a.AddPerson(QString(), QString(), 1);
    CPerson* child = a.AddPerson(u"Lisa"_qs, u"Berg"_qs, 1);
    CFamily* family = a.AddFamily(husband, wife, {child});
    // The blanks around the number are there to be trimmed: the record shows "REFN F7".
    family->SetReferenceNumber(u" F7 "_qs);
    wife->SetReferenceNumber(u"12"_qs);
    wife->SetTitle(u"Fru"_qs);
    wife->SetOccupations(u"sömmerska, bonde"_qs);
    wife->SetNote(Note(u"Öppen"_qs, u"Dold"_qs));
    wife->SetToDoNote(Note(u"Leta i kyrkboken"_qs));
    wife->SetLastChanged(Exact(2020, 2, 3));
    CEvent* death = Archive::AddEvent(wife->GetEvents(), EventDeath, Exact(1901, 4, 2), a.AddPlace(u"Uppsala"_qs, u"Stad"_qs));
    death->SetExtraText(u"lunginflammation"_qs);
    // A place without a name gives no PLAC line, and its note goes with it. The extra text is also
    // dropped, because only the death event writes it as a cause.
    Archive::AddEvent(wife->GetEvents(), EventBurial, Exact(1901, 4, 9), a.AddPlace(QString(), u"Utan namn"_qs))
        ->SetExtraText(u"ingen orsak"_qs);
    CEvent* own = Archive::AddEvent(wife->GetEvents(), EventOwnPersonal);
    own->SetText(u"Utvandring"_qs);
    Archive::AddEvent(wife->GetEvents(), 3, Exact(1880, 0, 0));   // a type the program never makes
    Archive::AddEvent(family->GetEvents(), EventMarriage, Exact(1880, 6, 1));

    const QStringList all = Export(a, m_options);
    EXPECT_TRUE(RecordOf(all, u"0 @I1@"_qs).isEmpty());
    // Events come in the order they were added, ahead of title, occupation, family links and
    // notes. The unknown type 3 is written as a general EVEN with its type name, just like an
    // event named by the user.
    EXPECT_EQ(RecordOf(all, u"0 @I2@"_qs),
              (QStringList{u"0 @I2@ INDI"_qs, u"1 NAME  //"_qs, u"1 REFN 12"_qs, u"1 SEX F"_qs, u"1 DEAT"_qs,
                           u"2 DATE 2 APR 1901"_qs, u"2 CAUS lunginflammation"_qs, u"2 PLAC Uppsala"_qs,
                           u"3 NOTE Stad"_qs, u"1 BURI"_qs, u"2 DATE 9 APR 1901"_qs, u"1 EVEN"_qs,
                           u"2 TYPE Utvandring"_qs, u"1 EVEN"_qs,
                           u"2 TYPE "_qs + GetEventTypeName(3, CLanguage()), u"2 DATE 1880"_qs, u"1 TITL Fru"_qs,
                           u"1 OCCU sömmerska, bonde"_qs, u"1 FAMS @F1@"_qs, u"1 NOTE Öppen"_qs,
                           u"1 _CONF_NOTE Dold"_qs, u"1 _TODO_NOTE Leta i kyrkboken"_qs, u"1 CHAN"_qs,
                           u"2 DATE 3 FEB 2020"_qs}));
    EXPECT_EQ(RecordOf(all, u"0 @F1@"_qs),
              (QStringList{u"0 @F1@ FAM"_qs, u"1 REFN F7"_qs, u"1 WIFE @I2@"_qs, u"1 CHIL @I3@"_qs, u"1 MARR"_qs,
                           u"2 DATE 1 JUN 1880"_qs, u"1 CHAN"_qs}));
    EXPECT_TRUE(RecordOf(all, u"0 @I3@"_qs).contains(u"1 FAMC @F1@"_qs));

    // Everything optional off; only deaths chosen.
    ExportOptionsType o;
    o.IncludeReferenceNumbers = o.IncludeTitles = o.IncludeOccupations = o.IncludeNotes = false;
    o.IncludeToDoNotes = o.IncludeCauseOfDeath = o.IncludePlaceNotes = false;
    // Once classes are listed, a type is written only if its entry is chosen. Marriage is listed
    // but off, and burial and type 3 are not listed, so all three disappear. Events of the user's
    // own kind are matched by name as well.
    o.EventClasses.Add(CEventClass{EventDeath, QString(), true});
    o.EventClasses.Add(CEventClass{EventMarriage, QString(), false});
    o.EventClasses.Add(CEventClass{EventOwnPersonal, u"Utvandring"_qs, true});
    const QStringList some = Export(a, o);
    EXPECT_EQ(RecordOf(some, u"0 @I2@"_qs),
              (QStringList{u"0 @I2@ INDI"_qs, u"1 NAME  //"_qs, u"1 SEX F"_qs, u"1 DEAT"_qs, u"2 DATE 2 APR 1901"_qs,
                           u"2 PLAC Uppsala"_qs, u"1 EVEN"_qs, u"2 TYPE Utvandring"_qs, u"1 FAMS @F1@"_qs,
                           u"1 CHAN"_qs, u"2 DATE 3 FEB 2020"_qs}));
    EXPECT_FALSE(some.contains(u"1 MARR"_qs));
    // Confidential parts follow their own switches.
    o = ExportOptionsType();
    o.IncludeConfidentialNotes = false;
    EXPECT_FALSE(Export(a, o).contains(u"1 _CONF_NOTE Dold"_qs));
}

TEST_F(GedcomWriterTest, WritesCitationsAndOnlyCitedSources)
{
    Archive a;
    CPerson* p = a.AddPerson(u"Per"_qs, u"Ek"_qs);
    CSource* church = a.AddSource(u"Husförhör"_qs);
    // The title note supplies TITL and the source name goes to ABBR. A source without a title
    // note, like the second one, uses its name for both.
    church->SetTitleNote(Note(u"Husförhörslängd\r\nVol. 3"_qs));
    church->SetAuthorNote(Note(u"Pastor"_qs));
    CSource* onlyQuality = a.AddSource(u"Bouppteckning"_qs);
    CSource* leftOut = a.AddSource(u"Mantal"_qs);
    CSource* never = a.AddSource(u"Aldrig"_qs);
    (void)never;
    auto cite = [](CEvent* e, CSource* s, int quality, const QString& page, const CDate& date, const QString& text) {
        CSourceCitation c;
        c.SetSource(s);
        c.SetQuality(quality);
        c.SetReference(page);
        c.SetDate(date);
        c.SetNote(Note(text));
        e->SetCitation(c);
    };
    // Citation text that starts with @ is written with a ! in front, so that it cannot be read as
    // a GEDCOM pointer.
    cite(Archive::AddEvent(p->GetEvents(), EventBirth, Exact(1800, 1, 1)), church, 3, u"s. 12"_qs, Exact(1801, 0, 0),
         u"@född@ i byn"_qs);
    // An empty page still gives a "3 PAGE " line, but an empty date and text together leave out
    // the whole DATA group.
    cite(Archive::AddEvent(p->GetEvents(), EventChristening), onlyQuality, 2, QString(), CDate(), QString());
    cite(Archive::AddEvent(p->GetEvents(), EventResidence), leftOut, 1, u"s. 1"_qs, CDate(), QString());
    cite(Archive::AddEvent(p->GetEvents(), EventDeath), church, 4, u"s. 99"_qs, CDate(), QString());

    // The quality decides whether the whole event is written, not just its citation. With the
    // limit at 2, the events citing quality 3 and 2 stay, and those with 1 and 4 are dropped.
    m_options.Quality = 2;
    const QStringList lines = Export(a, m_options);
    // The first three lines, INDI, NAME and SEX, are skipped. CHAN straight after the christening
    // shows that neither the residence nor the death was written.
    EXPECT_EQ(RecordOf(lines, u"0 @I1@"_qs).mid(3, 13),
              (QStringList{u"1 BIRT"_qs, u"2 DATE 1 JAN 1800"_qs, u"2 SOUR @S1@"_qs, u"3 PAGE s. 12"_qs,
                           u"3 DATA"_qs, u"4 DATE 1801"_qs, u"4 TEXT !@född@ i byn"_qs, u"3 QUAY 3"_qs,
                           u"1 CHR"_qs, u"2 SOUR @S2@"_qs, u"3 PAGE "_qs, u"3 QUAY 2"_qs, u"1 CHAN"_qs}));
    EXPECT_EQ(RecordOf(lines, u"0 @S1@"_qs),
              (QStringList{u"0 @S1@ SOUR"_qs, u"1 TITL Husförhörslängd"_qs, u"2 CONT Vol. 3"_qs,
                           u"1 ABBR Husförhör"_qs, u"1 AUTH Pastor"_qs}));
    EXPECT_EQ(RecordOf(lines, u"0 @S2@"_qs),
              (QStringList{u"0 @S2@ SOUR"_qs, u"1 TITL Bouppteckning"_qs, u"1 ABBR Bouppteckning"_qs}));
    EXPECT_TRUE(RecordOf(lines, u"0 @S3@"_qs).isEmpty()); // cited only by a left-out event
    EXPECT_TRUE(RecordOf(lines, u"0 @S4@"_qs).isEmpty());
    // The export leaves its marks in the low two bits of the source's flags: both set for a source
    // that was written, both clear for one that was not.
    EXPECT_EQ(leftOut->m_nFlags & 3, 0);
    EXPECT_EQ(church->m_nFlags & 3, 3);

    // Without sources no citation and no SOUR record appear.
    m_options.Quality = 4;
    m_options.IncludeSources = false;
    // The first pattern catches citations and the second source records such as "0 @S1@ SOUR". The
    // header's "1 SOUR Ovrelund" matches neither, so it may stay.
    for (const QString& line : Export(a, m_options))
        EXPECT_FALSE(line.contains(u"SOUR @S"_qs) || line.endsWith(u" SOUR"_qs)) << line.toStdString();
    // Without citation details only the SOUR line is written.
    m_options.IncludeSources = true;
    m_options.IncludeSourceCitations = false;
    const QStringList plain = RecordOf(Export(a, m_options), u"0 @I1@"_qs);
    // CHR directly after the SOUR line shows that PAGE, DATA and QUAY are gone.
    EXPECT_EQ(plain.mid(3, 4), (QStringList{u"1 BIRT"_qs, u"2 DATE 1 JAN 1800"_qs, u"2 SOUR @S1@"_qs, u"1 CHR"_qs}));
}

TEST_F(GedcomWriterTest, WritesPicturesAndLinksByTheProgramOptions)
{
    Archive a;
    CPerson* p = a.AddPerson(u"Per"_qs, u"Ek"_qs);
    // The items are allocated here and deleted at the end of the test; the archive does not own
    // them.
    auto add = [&](const QString& file, bool document, const QString& title) {
        CMultimedia* m = NewMultimedia();
        m->SetFile(file);
        m->SetDocumentFlag(document);
        m->SetTitle(title);
        p->GetMultimedias().Add(m);
        return m;
    };
    // With no title given, the file name without folder and extension is used, here "p1", and the
    // extension in capitals becomes FORM.
    add(u"pictures\\p1.jpg"_qs, false, QString())->SetNote(Note(u"Vid huset"_qs));
    // A web address has URL as its form, whatever follows the last dot in it.
    add(u"https://example.org/a?b=1"_qs, true, u"Webbsida"_qs)->SetDate(Exact(2001, 0, 0));
    // A file name without an extension gives an empty FORM value, and the line is still written.
    add(u"C:\\Dokument\\brev"_qs, true, QString());
    const QStringList lines = RecordOf(Export(a, m_options), u"0 @I1@"_qs);
    EXPECT_EQ(lines.mid(3, 17),
              (QStringList{u"1 OBJE "_qs, u"2 TYPE PHOTO"_qs, u"2 FORM JPG"_qs, u"2 TITL p1"_qs,
                           u"2 FILE pictures\\p1.jpg"_qs, u"2 NOTE Vid huset"_qs, u"1 OBJE "_qs,
                           u"2 TYPE DOCUMENT"_qs, u"2 FORM URL"_qs, u"2 TITL Webbsida"_qs,
                           u"2 FILE https://example.org/a?b=1"_qs, u"2 DATE 2001"_qs, u"1 OBJE "_qs,
                           u"2 TYPE DOCUMENT"_qs, u"2 FORM "_qs, u"2 TITL brev"_qs, u"2 FILE C:\\Dokument\\brev"_qs}));
    g_gedcomOptions = GEDCOMOptionsType();
    g_gedcomOptions.ExportLinks = false;
    QStringList noLinks;
    {
        const GEDCOMOptionsType keep = g_gedcomOptions;
        noLinks = RecordOf(Export(a, m_options), u"0 @I1@"_qs);
        // The export must leave the global option as it found it.
        EXPECT_EQ(keep.ExportLinks, g_gedcomOptions.ExportLinks);
    }
    // Of the three items, one remains with links off; with photos off below, two remain and none
    // is a PHOTO.
    EXPECT_EQ(noLinks.count(u"1 OBJE "_qs), 1);
    // Links are turned on again so that the next count shows the effect of the photo option alone.
    g_gedcomOptions.ExportLinks = true;
    g_gedcomOptions.ExportPhotos = false;
    const QStringList noPhotos = RecordOf(Export(a, m_options), u"0 @I1@"_qs);
    EXPECT_EQ(noPhotos.count(u"1 OBJE "_qs), 2);
    EXPECT_FALSE(noPhotos.contains(u"2 TYPE PHOTO"_qs));
    for (CMultimedia* m : p->GetMultimedias())
        delete m;
    // The pointers in the list are dead after the loop, so the list is emptied before the person
    // is destroyed.
    p->GetMultimedias().RemoveAll();
}

TEST_F(GedcomWriterTest, SplitsLongValuesAndNotesIntoContAndConcLines)
{
    Archive a;
    CPerson* p = a.AddPerson(u"Per"_qs, u"Ek"_qs);
    // Values are cut at 120 characters, so 250 letters give pieces of 120, 120 and 10.
    const QString letters250 = QString(250, u'x');
    // A cut after 120 characters would leave the blank at the start of the next piece, where a
    // reader might strip it. The cut moves back one place, giving 119 letters and then "a " with
    // the nine b's.
    const QString blankAt121 = QString(120, u'a') + u' ' + QString(9, u'b');
    // Several empty lines in a row count as one paragraph break, and the final line break adds
    // nothing. The ! is put before @ only where a NOTE begins, not on a CONT line.
    const QString note = letters250 + u"\r\n"_qs + blankAt121 + u"\r\n@abc\r\n\r\n\r\n\r\n@first\r\n"_qs;
    p->SetNote(Note(note));
    p->SetToDoNote(Note(u" \r\n\t "_qs));
    const QStringList lines = RecordOf(Export(a, m_options), u"0 @I1@"_qs);
    const int at = int(lines.indexOf(u"1 NOTE "_qs + QString(120, u'x')));
    // This check is fatal because the comparison below needs a valid start index.
    ASSERT_GE(at, 0);
    const QStringList expected = {
        u"1 NOTE "_qs + QString(120, u'x'), u"2 CONC "_qs + QString(120, u'x'), u"2 CONC "_qs + QString(10, u'x'),
        // the cut moves back off the blank: neither side of it is a blank
        u"2 CONT "_qs + QString(119, u'a'), u"2 CONC a "_qs + QString(9, u'b'),
        u"2 CONT @abc"_qs, u"1 NOTE !@first"_qs, u"1 CHAN"_qs};
    EXPECT_EQ(lines.mid(at, expected.size()), expected);
    EXPECT_FALSE(lines.join(u'\n').contains(u"_TODO_NOTE"_qs)); // a blank note writes nothing
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 7 + 121);
}

TEST_F(GedcomWriterTest, WritesTheSameArchiveByteForByteInEachCharacterSet)
{
    Archive a;
    CPerson* p = a.AddPerson(u"Åsa"_qs, u"Öberg"_qs, 1);
    p->SetLastChanged(CDate());
    Archive::AddEvent(p->GetEvents(), EventBirth, Exact(1900, 1, 5), a.AddPlace(u"Göteborg"_qs));
    m_options.Submitter.SetName(u"Ö"_qs);
    struct Form {
        int set;
        const char* charName;
        QByteArray A, O, o;  // Å, Ö, ö
    };
    // ANSEL puts the accent byte before the base letter, so Å is EA followed by a plain A (41).
    // UTF-8 also takes two bytes here, and ANSI one.
    const Form forms[] = {
        {0, "ANSEL", OvlTest::Hex("EA 41"), OvlTest::Hex("E8 4F"), OvlTest::Hex("E8 6F")},
        {1, "UTF-8", OvlTest::Hex("C3 85"), OvlTest::Hex("C3 96"), OvlTest::Hex("C3 B6")},
        {2, "ANSI", OvlTest::Hex("C5"), OvlTest::Hex("D6"), OvlTest::Hex("F6")},
    };
    for (const Form& f : forms) {
        bool lost = true;
        Export(a, m_options, f.set, &lost);
        EXPECT_FALSE(lost);
        const QByteArray path = m_files.Path(u"export.ged"_qs).toUtf8();
        QByteArray expected = "0 HEAD\r\n1 SOUR Ovrelund\r\n2 VERS V" + GetProductVersionText().toLatin1() +
                              "\r\n2 NAME Ovrelund\r\n1 DEST Ovrelund\r\n1 DATE \r\n1 SUBM @SUBM1@\r\n1 FILE " + path +
                              "\r\n1 GEDC\r\n2 VERS 5.5\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR " + f.charName +
                              "\r\n1 LANG Swedish\r\n0 @I1@ INDI\r\n1 NAME " + f.A + "sa /" + f.O +
                              "berg/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 5 JAN 1900\r\n2 PLAC G" + f.o +
                              "teborg\r\n1 CHAN\r\n0 @SUBM1@ SUBM\r\n1 NAME " + f.O +
                              "\r\n1 ADDR\r\n1 PHON \r\n0 TRLR\r\n";
        // Today's date is the one line that changes from run to run.
        QByteArray actual = m_bytes;
        // 7 is the length of "1 DATE ". The first match is the header's line, since the birth date
        // is at level 2; its value is removed up to the line end.
        const qsizetype at = actual.indexOf("1 DATE ") + 7;
        actual.remove(at, actual.indexOf('\r', at) - at);
        EXPECT_EQ(actual, expected) << f.charName;
    }
    // A character the set cannot hold becomes its question mark and is
    // reported; UTF-8 holds everything.
    p->SetGivenNames(u"Ősa"_qs);
    bool lost = false;
    Export(a, m_options, 0, &lost);
    EXPECT_TRUE(lost);
    // Each set has its own code for the inverted question mark: C5 in ANSEL and BF in ANSI.
    EXPECT_TRUE(m_bytes.contains("1 NAME \xC5sa /"));
    Export(a, m_options, 2, &lost);
    EXPECT_TRUE(lost);
    EXPECT_TRUE(m_bytes.contains("1 NAME \xBFsa /"));
    Export(a, m_options, 1, &lost);
    EXPECT_FALSE(lost);
}

TEST_F(GedcomWriterTest, CancelStopsBeforeTheTrailerAndWriteFailuresThrow)
{
    Archive a;
    for (int i = 0; i < 3; ++i)
        a.AddPerson(QStringLiteral("P%1").arg(i), u"X"_qs);
    // One per cent of 300000 families is 3000, which leaves a long stretch after the cancel where
    // the export can stop before the last one.
    for (int i = 0; i < 300000; ++i)
        a.AddFamily(nullptr, nullptr);
    CProgressDialog dialog;
    ASSERT_TRUE(dialog.Create());
    // The bar reaches 1 % of the families' step only after thousands of them
    // were written, so the cancel falls inside that step whatever the load.
    QObject::connect(&dialog, &CProgressDialog::BarPositionSet, &dialog, [&](int position) {
        if (dialog.GetStepText() == u"Exporterar familjer"_qs && position >= 1)
            dialog.OnCancel();
    });
    const QString path = m_files.Path(u"cancel.ged"_qs);
    CSimpleFile file;
    file.Create(path, CSimpleFile::ModeBytes);
    // Both flags start with the value the test does not expect, so the checks below show that the
    // export really set them.
    bool lost = true;
    bool result = true;
    // The export runs in its own thread because this one has to process the dialog's events. The
    // locals are captured by reference and may be read only after the join.
    std::thread worker([&] {
        result = ExportGEDCOM(&file, &dialog, &m_options, &a.persons, &a.families, &a.sources, &lost);
    });
    QElapsedTimer timer;
    timer.start();
    // The time limit keeps the loop from running forever if the cancel never comes.
    while (!dialog.IsCancelled() && timer.elapsed() < 20000)
        QCoreApplication::processEvents();
    worker.join();
    file.Close();
    EXPECT_FALSE(result);
    EXPECT_FALSE(lost);
    const QByteArray bytes = GedcomTest::TempFiles::Read(path);
    EXPECT_TRUE(bytes.contains("0 @I3@ INDI"));
    EXPECT_TRUE(bytes.contains("0 @F1@ FAM"));
    EXPECT_FALSE(bytes.contains("0 @F300000@ FAM"));
    EXPECT_FALSE(bytes.contains("0 TRLR"));
    // The submitter record is written after the families, so a cancel among them leaves it out
    // along with the trailer.
    EXPECT_FALSE(bytes.contains("SUBM1@ SUBM"));
    EXPECT_TRUE(bytes.endsWith("1 CHAN\r\n")); // ends after the last family written, with whole lines

    // /dev/full is a Linux device on which every write fails as if the disk were full. Elsewhere
    // the rest is skipped, after the cancel checks have already run.
    if (!QFile::exists(u"/dev/full"_qs))
        GTEST_SKIP() << "no /dev/full";
    CSimpleFile full;
    full.Create(u"/dev/full"_qs, CSimpleFile::ModeBytes);
    // A plain try block is used so that both the code and the text of the exception can be
    // checked. Only the start of the message is compared, up to the file name.
    try {
        ExportGEDCOM(&full, nullptr, &m_options, &a.persons, &a.families, &a.sources, &lost);
        ADD_FAILURE() << "no write error";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), CException::FileError);
        EXPECT_TRUE(e.GetText().startsWith(u"Kan inte skriva till filen /dev/full"_qs)) << e.GetText().toStdString();
    }
}
