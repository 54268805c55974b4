// The to-do report and the birthdays report: their contents, their
// settings, and the same text in every output and language.
#include "tests/reports/ReportTestSupport.h"

#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutParagraph.h"
#include "model/PersonSettings.h"
#include "reports/ReportKinds.h"

#include <iostream>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// The layout's elements as lines: a paragraph's text, "----" for a rule,
// "" for an empty paragraph.
QStringList Lines(const CLayout* layout)
{
    QStringList lines;
    for (uint32_t i = 0; i < layout->GetElementCount(); ++i) {
        // The two casts tell the kinds apart at run time. An element of another kind becomes "?",
        // so that it shows up as a difference in a comparison and does not shift the lines after
        // it.
        CLayoutElement* e = layout->GetElement(i);
        if (auto* p = dynamic_cast<CLayoutParagraph*>(e))
            lines.append(p->GetText().ToString());
        else if (dynamic_cast<CLayoutHorizontalLine*>(e))
            lines.append(u"----"_qs);
        else
            lines.append(u"?"_qs);
    }
    return lines;
}

// The two archives are filled by calls from the tests and not in a set-up step, so a test can also
// start from an empty document or put both archives in the same one.
class ReportKinds : public ReportFixture {
protected:
    // The small archive of the to-do report: Anna Holm (12) with birth and
    // death and a note of three lines with a confidential part, Bo Berg
    // without number or events, Dan Ek (7) with a birth without date or
    // place, and Cilla Dahl without a note.
    void ToDoArchive()
    {
        // The events are added by type number: in the Swedish report type 6 comes out as "Född"
        // and type 17 as "Död".
        CPerson* anna = Woman(u"Anna"_qs);
        anna->SetReferenceNumber(u"12"_qs);
        AddEvent(anna, 6, 1901, 1, 5, u"Ålund"_qs);
        AddEvent(anna, 17, 1970, 3, 2, u"Västerås"_qs);
        // The line breaks of the first text divide the note into three paragraphs of the report.
        // The second text is the confidential part, which must not reach the layout; the test
        // searches for "Hemlig" to prove it.
        SetToDo(anna, u"Leta i husförhören\r\nFråga moster Karin\r\nBeställ bouppteckningen"_qs, u"Hemlig uppgift"_qs);
        CPerson* bo = AddPerson(u"Bo"_qs, CPerson::Man, u"Berg"_qs);
        SetToDo(bo, u"Kolla kyrkboken"_qs);
        CPerson* dan = AddPerson(u"Dan"_qs, CPerson::Man, u"Ek"_qs);
        dan->SetReferenceNumber(u"7"_qs);
        // An event with nothing but its type still gives a word in the heading: "7 Ek, Dan. Född."
        AddEvent(dan, 6);
        SetToDo(dan, u"Sök dopet"_qs);
        // Cilla has an event but no note, so the to-do report must leave her out altogether,
        // heading and rule included.
        CPerson* cilla = AddPerson(u"Cilla"_qs, CPerson::Woman, u"Dahl"_qs);
        AddEvent(cilla, 6, 1950, 4, 4);
        doc->SetCurrentPerson(nullptr, anna);
    }
    // The birthdays archive (today is 2024-06-15): two persons born on the
    // fifth of January (40 and 70), one on the 29th of February (28), a man
    // of 131 and a woman of 130, a dead man, one born this year, one about
    // 1950 and one born in May without a day.
    void BirthdaysArchive()
    {
        // The age is counted to 2024: 2024 - 1984 = 40 for Eva and 2024 - 1954 = 70 for Olle. Both
        // ages are even tens, so this day also stays when just the ten-year ages are asked for.
        AddEvent(AddPerson(u"Eva"_qs, CPerson::Woman, u"Lund"_qs), 6, 1984, 1, 5);
        AddEvent(AddPerson(u"Olle"_qs, CPerson::Man, u"Lund"_qs), 6, 1954, 1, 5);
        AddEvent(AddPerson(u"Per"_qs, CPerson::Man, u"Nord"_qs), 6, 1996, 2, 29);
        // Gustaf and Greta stand on either side of the age limit. With living persons only, Greta
        // at 130 is still listed and Gustaf at 131 is not, although neither has a death event.
        AddEvent(AddPerson(u"Gustaf"_qs, CPerson::Man, u"Gammal"_qs), 6, 1893, 3, 1);
        AddEvent(AddPerson(u"Greta"_qs, CPerson::Woman, u"Gammal"_qs), 6, 1894, 3, 1);
        CPerson* dead = AddPerson(u"Döde"_qs, CPerson::Man, u"Sten"_qs);
        AddEvent(dead, 6, 1950, 5, 5);
        // The death event has no date; its presence alone is enough to keep the man out of the
        // list of living persons.
        AddEvent(dead, 17);
        // The last three persons appear in no expected list, not even in the one for everybody:
        // the age would be 0, the date is approximate, or the day is missing (0).
        AddEvent(AddPerson(u"Nyfödd"_qs, CPerson::Woman, u"Vik"_qs), 6, 2024, 1, 1);
        CEvent* about = AddEvent(AddPerson(u"Ungefär"_qs, CPerson::Man, u"Ås"_qs), 6);
        about->GetDate().SetAbout(1950, 7, 7);
        AddEvent(AddPerson(u"Dagslös"_qs, CPerson::Man, u"Ås"_qs), 6, 1950, 5, 0);
        doc->SetCurrentPerson(nullptr, GetPersons()->GetAt(0));
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
};

// Checks the whole layout as text first, then the fonts and page-break flags of a few elements
// found by index. The persons were added as Anna, Bo, Dan and Cilla, but the report lists Berg, Ek
// and Holm, so it does its own ordering.
TEST_F(ReportKinds, ToDoHeadingsNotesAndRules)
{
    ToDoArchive();
    CReportToDo report;
    report.SetLanguage(1053);
    ASSERT_TRUE(report.CreateLayout());
    const QStringList lines = Lines(report.GetLayout());
    // Title, subtitle, a blank line; then per person with a note a blank
    // line, a rule, the heading, a blank line and the note's lines.
    const QStringList expected = {
        u"Att göra"_qs, u"Alla personer"_qs, u""_qs,
        u""_qs, u"----"_qs, u"Berg, Bo."_qs, u""_qs, u"Kolla kyrkboken"_qs,
        u""_qs, u"----"_qs, u"7 Ek, Dan. Född."_qs, u""_qs, u"Sök dopet"_qs,
        u""_qs, u"----"_qs, u"12 Holm, Anna. Född 1901-01-05 Ålund. Död 1970-03-02 Västerås."_qs, u""_qs,
        u"Leta i husförhören"_qs, u"Fråga moster Karin"_qs, u"Beställ bouppteckningen"_qs,
    };
    EXPECT_EQ(lines, expected);
    // The heading: number and name bold, the events not; it may break.
    auto* heading = dynamic_cast<CLayoutParagraph*>(report.GetLayout()->GetElement(15));
    // Element 15 is Anna's heading: three elements open the report (0 to 2), Bo and Dan take five
    // each (3 to 12), then come her blank line (13) and her rule (14). A change to the expected
    // list above moves these indexes.
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->m_bKeepTogether, 0);
    const CText& runs = heading->GetText();
    // At least two runs are needed, since the first must be bold and the last plain. The last run
    // holds all the events in one piece, with the blank that parts them from the name.
    ASSERT_GE(runs.GetCount(), 2u);
    EXPECT_TRUE(runs.GetAt(0).GetBold(false));
    EXPECT_EQ(runs.GetAt(runs.GetCount() - 1).GetText(), u" Född 1901-01-05 Ålund. Död 1970-03-02 Västerås."_qs);
    EXPECT_FALSE(runs.GetAt(runs.GetCount() - 1).GetBold(false));
    // The rule stays with the heading; the title is bold at 7/4 of 10 pt.
    EXPECT_EQ(report.GetLayout()->GetElement(14)->m_bKeepWithNext, 1);
    auto* title = dynamic_cast<CLayoutParagraph*>(report.GetLayout()->GetElement(0));
    EXPECT_EQ(title->GetFontSize(0), 175);
    EXPECT_TRUE(title->GetBold(false));
    auto* subtitle = dynamic_cast<CLayoutParagraph*>(report.GetLayout()->GetElement(1));
    // Font sizes are in tenths of a point, so the subtitle is 11.8 pt against 17.5 pt for the
    // title.
    EXPECT_EQ(subtitle->GetFontSize(0), 118);
    EXPECT_FALSE(lines.join(u'\n').contains(u"Hemlig"_qs)) << "no confidential text";
}

// A person with events but no note adds nothing, and the layout still succeeds. The subtitle keeps
// its element even when its text is empty, so the elements after it have the same indexes as in
// other reports.
TEST_F(ReportKinds, ToDoWithoutNotesHoldsOnlyTitleAndSubtitle)
{
    AddEvent(Woman(u"Utan"_qs), 6, 1901, 1, 5);
    doc->SetCurrentPerson(nullptr, nullptr);
    CReportToDo report;
    report.SetLanguage(1053);
    ASSERT_TRUE(report.CreateLayout());
    EXPECT_EQ(Lines(report.GetLayout()), (QStringList{u"Att göra"_qs, u""_qs, u""_qs}))
        << "no active person: an empty subtitle";
}

// Filters 0, 2 and 3 build the subtitle around the active person, so one must be set before the
// layout is made. Anna has no death event, which leaves the end of her years open: "(1901 - )".
TEST_F(ReportKinds, SubtitlesOfTheFilters)
{
    CPerson* anna = Woman(u"Anna"_qs);
    AddEvent(anna, 6, 1901, 1, 5);
    doc->SetCurrentPerson(nullptr, anna);
    const std::vector<std::pair<int, QString>> cases = {
        {0, u"Anna Holm (1901 - )"_qs},
        {1, u"Alla personer"_qs},
        {2, u"Ana till Anna Holm (1901 - )"_qs},
        {3, u"Ättlingar till Anna Holm (1901 - )"_qs},
        {4, u""_qs},
    };
    for (const auto& [filter, subtitle] : cases) {
        CReportToDo report;
        report.SetLanguage(1053);
        report.SetPersonFilter(filter);
        ASSERT_TRUE(report.CreateLayout());
        // Element 1 is the subtitle. value() returns an empty string beyond the end of the list,
        // where the index operator must not be used.
        EXPECT_EQ(Lines(report.GetLayout()).value(1), subtitle) << filter;
    }
}

// Runs the same archive through four settings and compares the paragraph of each day, so the order
// of days, the order of persons within a day, the ages and the limits are all checked together.
TEST_F(ReportKinds, BirthdaysByDayWithAgesAndLimits)
{
    BirthdaysArchive();
    // The two flags go straight to the report's setters, and days holds the expected paragraphs in
    // calendar order, one per day.
    struct Case {
        const char* what;
        bool living, tens;
        int32_t language;
        QStringList days;
    };
    // Within a day the persons do not come in the order they were added: Greta stands before
    // Gustaf. Of the ages 40, 70, 28, 130, 131 and 74 the ten-year setting keeps 40, 70 and 130,
    // so 29 February and 5 May lose their whole paragraph. In English the word after the age
    // changes to "years".
    const std::vector<Case> cases = {
        {"living persons, every age", true, false, 1053,
         {u"5 jan. Eva Lund, 40 år. Olle Lund, 70 år."_qs, u"29 feb. Per Nord, 28 år."_qs,
          u"1 mar. Greta Gammal, 130 år."_qs}},
        {"everybody", false, false, 1053,
         {u"5 jan. Eva Lund, 40 år. Olle Lund, 70 år."_qs, u"29 feb. Per Nord, 28 år."_qs,
          u"1 mar. Greta Gammal, 130 år. Gustaf Gammal, 131 år."_qs, u"5 maj. Döde Sten, 74 år."_qs}},
        {"ten-year ages", false, true, 1053,
         {u"5 jan. Eva Lund, 40 år. Olle Lund, 70 år."_qs, u"1 mar. Greta Gammal, 130 år."_qs}},
        {"English months", true, false, 1033,
         {u"5 jan. Eva Lund, 40 years. Olle Lund, 70 years."_qs,
          u"29 feb. Per Nord, 28 years."_qs, u"1 mar. Greta Gammal, 130 years."_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CReportBirthdays report;
        report.SetLanguage(c.language);
        report.SetShowOnlyLivingPersons(c.living);
        report.SetShowOnlyEven10Years(c.tens);
        ASSERT_TRUE(report.CreateLayout());
        const QStringList lines = Lines(report.GetLayout());
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0], u"Födelsedagar"_qs) << "the name stays in the interface language";
        QStringList days;
        // After the title, the subtitle and a blank line (0 to 2) the elements come in pairs: a
        // blank one at 3, 5, 7 and the day's paragraph at 4, 6, 8. Three days thus make nine
        // lines.
        for (int i = 3; i < lines.size(); i += 2) {
            EXPECT_EQ(lines[i], u""_qs) << "an empty paragraph before each day";
            days.append(lines.value(i + 1));
        }
        EXPECT_EQ(days, c.days);
    }
}

// Element 4 is the first day: three opening elements, the blank one before the day, then the day
// itself. The date with its full stop is a run of its own, so it can be bold while the names and
// ages after it stay plain.
TEST_F(ReportKinds, BirthdaysDayHeadingIsBoldAndTheListIsNot)
{
    BirthdaysArchive();
    CReportBirthdays report;
    report.SetLanguage(1053);
    ASSERT_TRUE(report.CreateLayout());
    auto* day = dynamic_cast<CLayoutParagraph*>(report.GetLayout()->GetElement(4));
    ASSERT_NE(day, nullptr);
    const CText& runs = day->GetText();
    EXPECT_EQ(runs.GetAt(0).GetText(), u"5 jan."_qs);
    EXPECT_TRUE(runs.GetAt(0).GetBold(false));
    for (uint32_t i = 1; i < runs.GetCount(); ++i)
        EXPECT_FALSE(runs.GetAt(i).GetBold(false)) << runs.GetAt(i).GetText().toStdString();
}

// With no persons the layout is still made and reported as a success. It has the three opening
// elements and no text saying that the list is empty.
TEST_F(ReportKinds, BirthdaysOverAnEmptyArchive)
{
    doc->SetCurrentPerson(nullptr, nullptr);
    CReportBirthdays report;
    ASSERT_TRUE(report.CreateLayout());
    EXPECT_EQ(Lines(report.GetLayout()), (QStringList{u"Födelsedagar"_qs, u""_qs, u""_qs}));
}

// Saves the settings from one report and loads them into another through the identity, then looks
// at the stored values themselves to fix their order.
TEST_F(ReportKinds, BirthdaysSettingsAfterTheBaseValues)
{
    CReportBirthdays report;
    report.SetShowOnlyLivingPersons(false);
    report.SetShowOnlyEven10Years(true);
    report.SaveSettings();
    CReportBirthdays loaded;
    // A new report starts with living persons only. The saved value is the opposite, so the false
    // read after loading can come only from the store.
    EXPECT_TRUE(loaded.GetShowOnlyLivingPersons());
    loaded.LoadSettings(report.GetIdentity());
    EXPECT_FALSE(loaded.GetShowOnlyLivingPersons());
    EXPECT_TRUE(loaded.GetShowOnlyEven10Years());
    EXPECT_EQ(loaded.GetType(), CReport::TypeBirthdays);
    QString name;
    uint32_t type = 0;
    QByteArray data;
    const Platform::CRegKey key = RegOpenAppKey().OpenKey(report.GetSection());
    // Indexes 17 and 18 place the two birthday settings after the values before them, in this
    // order. A value added or removed earlier in the section shifts both and fails the test.
    ASSERT_TRUE(key.EnumValue(17, &name, &type, &data));
    EXPECT_EQ(name, u"ShowOnlyLivingPersons"_qs);
    ASSERT_TRUE(key.EnumValue(18, &name, &type, &data));
    EXPECT_EQ(name, u"ShowOnlyEven10Years"_qs);
}

// Words 17 ("all persons") and 153 ("page") of each language's column, a
// stored Finnish report included.
TEST_F(ReportKinds, ToDoInSixLanguages)
{
    // The language is not set on the report that is laid out: it is saved by one report and loaded
    // by another, so the stored number is tested along with the words.
    ToDoArchive();
    // 1044 and 2068 differ here just in "personer" and "personar", which shows that the two have
    // separate words.
    const std::vector<std::pair<int32_t, QStringList>> cases = {
        {1033, {u"All persons"_qs, u"Page"_qs}},       {1053, {u"Alla personer"_qs, u"Sida"_qs}},
        {1044, {u"Alle personer"_qs, u"Side"_qs}},     {2068, {u"Alle personar"_qs, u"Side"_qs}},
        {1030, {u"Alle personer"_qs, u"Side"_qs}},     {1035, {u"Kaikki henkilöt"_qs, u"Sivu"_qs}},
    };
    for (const auto& [language, words] : cases) {
        SCOPED_TRACE(language);
        CReportToDo saved;
        saved.SetLanguage(language);
        saved.SaveSettings();
        CReportToDo report;
        report.LoadSettings(saved.GetIdentity());
        ASSERT_EQ(report.GetLanguage(), language);
        EXPECT_EQ(CLanguage(language).GetWord(17), words[0]);
        EXPECT_EQ(CLanguage(language).GetWord(153), words[1]);
        ASSERT_TRUE(report.CreateLayout());
        EXPECT_EQ(Lines(report.GetLayout()).value(1), words[0]);
        // The footer is drawn on a recording device context, so its text can be read without a
        // printer. In twips mode y grows upwards, hence the negative bottom of the rectangle.
        CRecordingDC dc;
        dc.SetMapMode(MM_TWIPS);
        Platform::CPrintInfo info;
        info.m_nMaxPage = 1;
        report.PrintHeaderFooter(&dc, &info, CRect(0, 0, 9000, -9000));
        // The page text is the last one the footer draws. It ends in three blanks, which belong to
        // the text and must be in the expected string.
        EXPECT_EQ(dc.GetRecords(CRecordingDC::Kind::Text).back().text, words[1] + u" 1 (1)   "_qs);
    }
}

// The same text in the generator's PDF, in the RTF file (our reader, and
// LibreOffice once per kind) and on the printed pages without footers.
TEST_F(ReportKinds, SameContentInEveryOutput)
{
    struct Case {
        const char* file;
        bool todo;
        int32_t language;
        bool office;
    };
    const std::vector<Case> cases = {
        {"todo-sv.txt", true, 1053, true},
        {"todo-en.txt", true, 1033, false},
        {"birthdays-sv.txt", false, 1053, false},
        {"birthdays-en.txt", false, 1033, true},
    };
    // Both archives go into the same document, so the expected texts are for the two together: a
    // birthdays report meets the persons of the to-do archive as well.
    ToDoArchive();
    BirthdaysArchive();
    doc->SetCurrentPerson(nullptr, GetPersons()->GetAt(0));
    // Without pdftotext no PDF can be compared and the whole test is skipped. A missing
    // LibreOffice just leaves out its own step further down.
    if (!OvlTest::HaveTool(u"pdftotext"_qs))
        GTEST_SKIP() << "pdftotext is not installed";
    const QString soffice = OvlTest::Tool(u"soffice"_qs);
    if (soffice.isEmpty())
        std::cout << "LibreOffice is not installed: the RTF files are read by our reader only\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The casts are needed because the two branches have different pointer types, and the
        // conditional operator does not look for a common base class.
        std::unique_ptr<CReport> report(c.todo ? static_cast<CReport*>(new CReportToDo)
                                               : static_cast<CReport*>(new CReportBirthdays));
        report->SetLanguage(c.language);
        const QString expected = Expected(QString::fromLatin1(c.file));
        // An empty expected text ends the test here, before any output is compared with nothing.
        ASSERT_FALSE(expected.isEmpty());

        const QString pdf = Path(u"rapport.pdf"_qs);
        ASSERT_TRUE(report->SaveAsPDF(pdf, u"Ovrelund 4.10"_qs, QString()));
        // The saved PDF is compared as it stands, while the printed pages further down must first
        // lose their footers. The page count is kept to check that printing breaks the report into
        // as many pages.
        EXPECT_SAME_TEXT(expected, PdfText(pdf));
        const int pdfPages = PrintTest::PdfPageCount(pdf);

        const QString rtf = Path(u"rapport.rtf"_qs);
        ASSERT_TRUE(report->SaveAsRTF(rtf, u"Ovrelund 4.10"_qs, QString()));
        EXPECT_SAME_TEXT(expected, RtfToText(OvlTest::ReadAll(rtf)));
        if (c.office && !soffice.isEmpty()) {
            QTemporaryDir out;
            const QString txt =
                OvlTest::ConvertWithOffice(soffice, rtf, u"txt:Text (encoded):UTF8"_qs, u"txt"_qs, out);
            ASSERT_FALSE(txt.isEmpty());
            // A byte order mark (U+FEFF) in the converted text is removed, since it would
            // otherwise count as a difference from the expected text.
            EXPECT_SAME_TEXT(expected, QString::fromUtf8(OvlTest::ReadAll(txt)).remove(QChar(0xFEFF)));
        }

        const QString printed = Path(u"utskrift.pdf"_qs);
        ASSERT_TRUE(PrintToPdf(*report, printed));
        const QStringList pages = PdfPages(printed);
        EXPECT_EQ(pages.size(), pdfPages);
        QString body;
        // The footer is taken off page by page, before the pages are joined; otherwise its words
        // would stand in the middle of the report's text at each page break. The word for "page"
        // follows the report's language.
        for (int i = 0; i < pages.size(); ++i)
            body += u' ' + TakeOffFooter(pages[i], CLanguage(c.language).GetWord(153), i + 1, int(pages.size()),
                                         u"2024-06-15"_qs);
        EXPECT_SAME_TEXT(expected, body);
    }
}

} // namespace
