// The duplicates report: the rules by which two persons pair, the table of
// pairs with notes and to-do notes, its settings and pages, and a cancel.
#include "tests/reports/ReportTestSupport.h"

#include "app/controls/Pickers.h"
#include "foundation/ProgressDialog.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Collections.h"
#include "model/Family.h"
#include "reports/ReportDuplicates.h"
#include "reports/ReportDuplicatesPages.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// The layout as lines: paragraphs ("*" in front when bold), and a table's
// rows with their cells joined by " | ".
QStringList Lines(const CLayout* layout)
{
    QStringList lines;
    for (uint32_t i = 0; i < layout->GetElementCount(); ++i) {
        CLayoutElement* e = layout->GetElement(i);
        if (auto* p = dynamic_cast<CLayoutParagraph*>(e)) {
            lines.append((p->GetBold(false) ? u"*"_qs : QString()) + p->GetText().ToString());
        } else if (auto* t = dynamic_cast<CLayoutTable*>(e)) {
            for (uint32_t r = 0; r < t->GetRowCount(); ++r) {
                QStringList cells;
                for (uint32_t c = 0; c < t->GetRow(r)->GetCellCount(); ++c) {
                    QStringList texts;
                    CLayoutTableCell* cell = t->GetCell(int32_t(r), int32_t(c));
                    for (uint32_t k = 0; cell && k < cell->m_elements.GetCount(); ++k)
                        if (auto* p = dynamic_cast<CLayoutParagraph*>(cell->m_elements.GetAt(k)))
                            texts.append((p->GetText().GetCount() && p->GetText().GetAt(0).GetBold(false) ? u"*"_qs
                                                                                                       : QString())
                                         + p->GetText().ToString());
                    cells.append(texts.join(u'/'));
                }
                lines.append(cells.join(u" | "_qs));
            }
        }
    }
    return lines;
}

class DuplicatesReport : public ReportFixture {
protected:
    CPerson* Person(const QString& given, const QString& surname, int32_t sex = CPerson::Man)
    {
        return AddPerson(given, sex, surname);
    }
    static CDate Exact(int16_t year, uint8_t month, uint8_t day)
    {
        CDate date;
        date.SetExact(year, month, day);
        return date;
    }
    static CDate About(int16_t year, uint8_t month, uint8_t day)
    {
        CDate date;
        date.SetAbout(year, month, day);
        return date;
    }
    static void Born(CPerson* person, const CDate& date)
    {
        CEvent* event = NewEvent(6);
        event->SetDate(date);
        person->GetEvents().Add(event);
    }
    static void Died(CPerson* person, const CDate& date)
    {
        CEvent* event = NewEvent(17);
        event->SetDate(date);
        person->GetEvents().Add(event);
    }
};

// The rules one at a time: each case builds two persons and says whether
// they pair.
TEST_F(DuplicatesReport, WhenTwoPersonsPair)
{
    struct Case {
        const char* what;
        QString given1, surname1, given2, surname2;
        CDate birth1, birth2;
        CDate death1;
        int32_t sex2;
        std::function<void(CReportDuplicates&)> rules;
        bool pair;
    };
    const auto none = [](CReportDuplicates&) {};
    const std::vector<Case> cases = {
        {"Johan and Johann", u"Johan"_qs, u"Ek"_qs, u"Johann"_qs, u"Ek"_qs, Exact(1900, 5, 1), Exact(1900, 5, 1), {},
         CPerson::Man, none, true},
        {"Johan and Johann exactly", u"Johan"_qs, u"Ek"_qs, u"Johann"_qs, u"Ek"_qs, Exact(1900, 5, 1),
         Exact(1900, 5, 1), {}, CPerson::Man, [](CReportDuplicates& r) { r.SetExactSpelling(true); }, false},
        {"Olsson and Olofsson", u"Per"_qs, u"Olsson"_qs, u"Per"_qs, u"Olofsson"_qs, Exact(1900, 5, 1),
         Exact(1900, 5, 1), {}, CPerson::Man, [](CReportDuplicates& r) { r.SetAllLastNamesMustMatch(false); }, false},
        {"a second surname on one side", u"Per"_qs, u"Ek"_qs, u"Per"_qs, u"Ek Berg"_qs, Exact(1900, 5, 1),
         Exact(1900, 5, 1), {}, CPerson::Man, none, false},
        {"one common surname word suffices", u"Per"_qs, u"Ek"_qs, u"Per"_qs, u"Ek Berg"_qs, Exact(1900, 5, 1),
         Exact(1900, 5, 1), {}, CPerson::Man, [](CReportDuplicates& r) { r.SetAllLastNamesMustMatch(false); }, true},
        {"about six years, tolerance 6", u"Per"_qs, u"Ek"_qs, u"Per"_qs, u"Ek"_qs, About(1900, 5, 1), Exact(1906, 5, 1), {},
         CPerson::Man, [](CReportDuplicates& r) { r.SetAboutYearTolerance(6); }, true},
        {"about six years, tolerance 5", u"Per"_qs, u"Ek"_qs, u"Per"_qs, u"Ek"_qs, About(1900, 5, 1), Exact(1906, 5, 1), {},
         CPerson::Man, [](CReportDuplicates& r) { r.SetAboutYearTolerance(5); }, false},
        {"two days, tolerance 2", u"Per"_qs, u"Ek"_qs, u"Per"_qs, u"Ek"_qs, Exact(1900, 5, 1), Exact(1900, 5, 3), {},
         CPerson::Man, [](CReportDuplicates& r) { r.SetDayTolerance(2); }, true},
        {"two days, tolerance 1", u"Per"_qs, u"Ek"_qs, u"Per"_qs, u"Ek"_qs, Exact(1900, 5, 1), Exact(1900, 5, 3), {},
         CPerson::Man, [](CReportDuplicates& r) { r.SetDayTolerance(1); }, false},
        {"born after the other's death", u"Per"_qs, u"Ek"_qs, u"Per"_qs, u"Ek"_qs, Exact(1900, 5, 1),
         Exact(1950, 5, 1), Exact(1940, 1, 1), CPerson::Man,
         [](CReportDuplicates& r) {
             r.SetDayTolerance(10000);
             r.SetAboutYearTolerance(1000);
         },
         false},
        {"a man and a woman", u"Kim"_qs, u"Ek"_qs, u"Kim"_qs, u"Ek"_qs, Exact(1900, 5, 1), Exact(1900, 5, 1), {},
         CPerson::Woman, none, false},
        {"no birth date", u"Per"_qs, u"Ek"_qs, u"Per"_qs, u"Ek"_qs, Exact(1900, 5, 1), CDate(), {}, CPerson::Man, none,
         false},
        {"no birth date allowed", u"Per"_qs, u"Ek"_qs, u"Per"_qs, u"Ek"_qs, Exact(1900, 5, 1), CDate(), {},
         CPerson::Man, [](CReportDuplicates& r) { r.SetBirthDatesMustExist(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new empty archive for each case; the records of the last case
        // go with the old one.
        ASSERT_TRUE(doc->OnNewDocument());
        CPerson* a = Person(c.given1, c.surname1);
        Born(a, c.birth1);
        if (c.death1.GetKind() != CDate::Empty)
            Died(a, c.death1);
        CPerson* b = Person(c.given2, c.surname2, c.sex2);
        if (c.birth2.GetKind() != CDate::Empty)
            Born(b, c.birth2);
        CReportDuplicates report;
        c.rules(report);
        ASSERT_TRUE(report.CreateLayout());
        const QStringList lines = Lines(report.GetLayout());
        EXPECT_EQ(lines.last(), c.pair ? u"Totalt antal möjliga dubbletter: 1"_qs
                                       : u"Totalt antal möjliga dubbletter: 0"_qs);
        if (c.pair) {
            // The one pair in collection order, then the spacer row.
            const CPerson* first = GetPersons()->GetAt(0);
            const CPerson* second = GetPersons()->GetAt(1);
            EXPECT_EQ(lines.mid(4, 2), (QStringList{first->GetDisplayNameWithDates(4).ToString() + u" | "_qs
                                                        + second->GetDisplayNameWithDates(4).ToString(),
                                                    u"  | "_qs}));
        }
    }
}

// With the parents rule, fathers that do not match part a pair; a father
// missing on one side does not count against it.
TEST_F(DuplicatesReport, ParentsMustMatchWhenBothHaveThem)
{
    struct Case {
        const char* what;
        QString otherFather; // empty: no father
        bool rule;
        bool pair;
    };
    for (const Case& c : {Case{"other fathers, no rule", u"Nils"_qs, false, true},
                          Case{"other fathers", u"Nils"_qs, true, false},
                          Case{"the same father's name", u"Olof"_qs, true, true},
                          Case{"one father missing", QString(), true, true}}) {
        SCOPED_TRACE(c.what);
        // A new empty archive for each case; the records of the last case
        // go with the old one.
        ASSERT_TRUE(doc->OnNewDocument());
        CPerson* a = Person(u"Per"_qs, u"Ek"_qs);
        Born(a, Exact(1900, 5, 1));
        CPerson* b = Person(u"Per"_qs, u"Ek"_qs);
        Born(b, Exact(1900, 5, 1));
        CPerson* olof = Person(u"Olof"_qs, u"Ek"_qs);
        Born(olof, Exact(1860, 1, 1));
        Family(olof, nullptr, {a});
        if (!c.otherFather.isEmpty()) {
            CPerson* father = Person(c.otherFather, u"Ek"_qs);
            Born(father, Exact(1860, 1, 1));
            Family(father, nullptr, {b});
        }
        CReportDuplicates report;
        report.SetParentsMustMatch(c.rule);
        ASSERT_TRUE(report.CreateLayout());
        const QStringList lines = Lines(report.GetLayout());
        // Olof and a father of the same name pair as well.
        const bool fathersPair = c.otherFather == u"Olof"_qs;
        EXPECT_EQ(lines.last(), u"Totalt antal möjliga dubbletter: "_qs + QString::number((c.pair ? 1 : 0) + (fathersPair ? 1 : 0)));
    }
}

// A pair is listed once though found from both sides; the further matches of
// one person follow under it with the first column empty; notes and to-do
// notes below each pair, cut at 200 characters.
TEST_F(DuplicatesReport, TheTableOfPairs)
{
    CPerson* johan = Person(u"Johan"_qs, u"Ek"_qs);
    Born(johan, Exact(1900, 5, 1));
    CNote note;
    note.SetText(NotePublic, QString(250, u'x'));
    johan->SetNote(note);
    CPerson* johann = Person(u"Johann"_qs, u"Ek"_qs);
    Born(johann, Exact(1900, 5, 1));
    SetToDo(johann, u"Kolla dopet"_qs);
    CPerson* jon = Person(u"Johan"_qs, u"Eek"_qs);
    Born(jon, Exact(1900, 5, 1));
    CReportDuplicates report;
    report.SetShowPersonalNotes(true);
    report.SetShowToDoNotes(true);
    ASSERT_TRUE(report.CreateLayout());
    const QString a = johan->GetDisplayNameWithDates(4).ToString();
    const QString b = johann->GetDisplayNameWithDates(4).ToString();
    const QString c = jon->GetDisplayNameWithDates(4).ToString();
    const QString cut = QString(200, u'x') + u"..."_qs;
    // The persons in collection order: Johan Eek, Johan Ek, Johann Ek.
    ASSERT_EQ(GetPersons()->GetAt(0), jon);
    // A row holding only the spacer " " in its first cell reads "  | ".
    const QString spacer = u"  | "_qs;
    const QStringList expected = {u"*Dubbletter"_qs, u""_qs, u""_qs, u"*Person | *Möjlig dubblett"_qs,
                                  // Johan Eek and Johan Ek: the second one's note, no to-do notes.
                                  c + u" | "_qs + a, u" | "_qs + cut, spacer, spacer,
                                  // Johan Eek and Johann Ek, under the first: no notes, the second
                                  // one's to-do note after a spacer.
                                  u" | "_qs + b, spacer, u" | Kolla dopet"_qs, spacer,
                                  // Johan Ek and Johann Ek (found from both sides, listed once).
                                  a + u" | "_qs + b, cut + u" | "_qs, spacer, spacer, u" | Kolla dopet"_qs, spacer,
                                  u""_qs, u""_qs, u"Totalt antal möjliga dubbletter: 3"_qs};
    EXPECT_EQ(Lines(report.GetLayout()), expected) << Lines(report.GetLayout()).join(u'\n').toStdString();
}

TEST_F(DuplicatesReport, NoPairGivesTheHeaderAndZero)
{
    Born(Person(u"Per"_qs, u"Ek"_qs), Exact(1900, 5, 1));
    CReportDuplicates report;
    report.SetLanguage(1033);
    ASSERT_TRUE(report.CreateLayout());
    EXPECT_EQ(Lines(report.GetLayout()),
              (QStringList{u"*Dubbletter"_qs, u""_qs, u""_qs, u"*Person | *Möjlig dubblett"_qs, u""_qs, u""_qs,
                           u"Totalt antal möjliga dubbletter: 0"_qs}));
}

// A cancel request leaves the table out; the total line is still written.
class CCancellingDuplicates : public CReportDuplicates {
public:
    void Build(CLayout* layout, CPersons* selected) override
    {
        if (GetProgressDialog())
            GetProgressDialog()->OnCancel();
        CReportDuplicates::Build(layout, selected);
        m_lines = Lines(layout);
    }
    QStringList m_lines;
};

TEST_F(DuplicatesReport, ACancelLeavesNoLayoutButWritesTheTotal)
{
    for (int i = 0; i < 3; ++i)
        Born(Person(u"Per"_qs, u"Ek"_qs), Exact(1900, 5, 1));
    CCancellingDuplicates report;
    EXPECT_FALSE(report.CreateLayout());
    EXPECT_EQ(report.GetLayout(), nullptr);
    EXPECT_EQ(report.m_lines,
              (QStringList{u"*Dubbletter"_qs, u""_qs, u""_qs, u""_qs, u""_qs, u"Totalt antal möjliga dubbletter: 0"_qs}));
}

TEST_F(DuplicatesReport, SettingsKeepThePersonFilterAll)
{
    CReportDuplicates saved;
    EXPECT_EQ(saved.GetType(), 12);
    EXPECT_EQ(saved.GetPersonFilter(), CReport::FilterAll);
    saved.SetPersonFilter(CReport::FilterActivePerson);
    saved.SetExactSpelling(true);
    saved.SetFirstNamesMustExist(false);
    saved.SetDayTolerance(7);
    saved.SetAboutYearTolerance(3);
    saved.SetShowToDoNotes(true);
    saved.SaveSettings();
    CReportDuplicates loaded;
    loaded.LoadSettings(saved.GetIdentity());
    EXPECT_EQ(loaded.GetPersonFilter(), CReport::FilterAll);
    EXPECT_TRUE(loaded.GetExactSpelling());
    EXPECT_FALSE(loaded.GetFirstNamesMustExist());
    EXPECT_TRUE(loaded.GetLastNamesMustExist());
    EXPECT_EQ(loaded.GetDayTolerance(), 7);
    EXPECT_EQ(loaded.GetAboutYearTolerance(), 3);
    EXPECT_TRUE(loaded.GetShowToDoNotes());
    EXPECT_FALSE(loaded.GetShowPersonalNotes());
}

// The rules page keeps the user on it while a tolerance is out of range;
// the general page shows the report's own language, disabled, and OK
// keeps it.
TEST_F(DuplicatesReport, PropertiesSheetPagesAndTolerances)
{
    CReportDuplicates report;
    report.SetLanguage(1033);
    AppTest::BoxScript boxes;
    AppTest::OnNextModal([&](QWidget& window) {
        auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
        ASSERT_NE(sheet, nullptr);
        Platform::CPropertyPage* general = sheet->GetPage(0);
        auto* language = general->findChild<CLanguageComboBox*>();
        ASSERT_NE(language, nullptr);
        EXPECT_FALSE(language->isEnabled());
        EXPECT_EQ(language->GetLanguage(), 1033) << "the report's own language";
        sheet->SetActivePage(3);
        Platform::CPropertyPage* rules = sheet->GetPage(3);
        AppTest::SavedScreenshot(*sheet, u"report-duplicates-rules.png"_qs);
        auto* days = rules->GetDlgItemAs<QLineEdit>(1720);
        auto* years = rules->GetDlgItemAs<QLineEdit>(1730);
        ASSERT_TRUE(days && years);
        EXPECT_EQ(days->text(), u"0"_qs);
        EXPECT_EQ(years->text(), u"10"_qs);
        rules->GetDlgItemAs<QAbstractButton>(1716)->click();
        for (const auto& [edit, bad, good] : {std::tuple{days, u"10001"_qs, u"10000"_qs},
                                              std::tuple{years, u"1001"_qs, u"1000"_qs}}) {
            edit->setText(bad);
            sheet->SendCommand(Platform::IDOK);
            EXPECT_TRUE(sheet->isVisible()) << "refused " << bad.toStdString();
            edit->setText(good);
        }
        sheet->SetActivePage(2);
        AppTest::SavedScreenshot(*sheet, u"report-duplicates-contents.png"_qs);
        sheet->GetPage(2)->GetDlgItemAs<QAbstractButton>(1587)->click();
        sheet->SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(report.EditProperties());
    EXPECT_EQ(boxes.boxes.size(), 2u) << "one message per refused tolerance";
    EXPECT_EQ(report.GetDayTolerance(), 10000);
    EXPECT_EQ(report.GetAboutYearTolerance(), 1000);
    EXPECT_TRUE(report.GetExactSpelling());
    EXPECT_TRUE(report.GetShowPersonalNotes());
    EXPECT_EQ(report.GetLanguage(), 1033);
}

// The fixed Swedish texts also in an English report, in the generator's
// PDF, the RTF file and the printed pages.
TEST_F(DuplicatesReport, SameTextInEveryOutput)
{
    for (const auto& [given, surname] : {std::pair{u"Johan"_qs, u"Ek"_qs}, std::pair{u"Johann"_qs, u"Ek"_qs},
                                         std::pair{u"Johan"_qs, u"Eek"_qs}})
        Born(Person(given, surname), Exact(1900, 5, 1));
    CReportDuplicates report;
    report.SetLanguage(1033);
    ExpectSameTextEverywhere(report, u"duplicates.txt"_qs);
}

TEST(DuplicatesText, TruncateText)
{
    EXPECT_EQ(TruncateText(u"abc"_qs, 3), u"abc"_qs);
    EXPECT_EQ(TruncateText(u"abcd"_qs, 3), u"abc..."_qs);
    EXPECT_EQ(TruncateText(QString(), 0), QString());
}

} // namespace
