// The statistics report: what each chart counts, the pair rule, a cancel
// during the charts, the summary and frequency tables, and the settings.
#include "tests/reports/ReportTestSupport.h"

#include "foundation/Language.h"
#include "foundation/ProgressDialog.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Collections.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/PersonSettings.h"
#include "model/Source.h"
#include "platform/Collation.h"
#include "reports/ReportStatistics.h"

#include <climits>

using namespace Tolvhus;
using namespace ReportTest;
using Chart = CReportStatistics::CChart;

namespace {

// The charts in the order the report makes them.
enum ChartIndex {
    // These values index the vector from Charts, so they must follow the layout's order. A new
    // chart needs its place both here and in kTitles.
    MenAge, WomenAge, MenMarriage, WomenMarriage, MenFirstChild, WomenFirstChild, MenLastChild, WomenLastChild,
    BirthMonth, DeathMonth, MarriageMonth, Children, LifeSpans
};
// Word numbers of the titles, one per ChartIndex value in the same order, looked up through
// CLanguage::GetWord.
constexpr int32_t kTitles[] = {123, 211, 125, 213, 124, 212, 126, 214, 141, 142, 143, 149, 111};

// The pointers belong to the layout. When a test assigns a new layout to the same variable the old
// charts are gone, so the charts must be fetched again after each Build.
std::vector<Chart*> Charts(const CLayout* layout)
{
    std::vector<Chart*> charts;
    for (uint32_t i = 0; i < layout->GetElementCount(); ++i)
        if (auto* chart = dynamic_cast<Chart*>(layout->GetElement(i)))
            charts.push_back(chart);
    return charts;
}

// In layout order the tests find the counts at 0, the average ages at 1, the early deaths at 2,
// then titles, occupations, causes of death and names at 3 to 6.
std::vector<CLayoutTable*> Tables(const CLayout* layout)
{
    std::vector<CLayoutTable*> tables;
    for (uint32_t i = 0; i < layout->GetElementCount(); ++i)
        if (auto* table = dynamic_cast<CLayoutTable*>(layout->GetElement(i)))
            tables.push_back(table);
    return tables;
}

// A cell's paragraphs joined by "/"; a right-aligned cell starts with ">".
QString Cell(CLayoutTable* table, int32_t row, int32_t column)
{
    // A row or column past the end gives an empty string, so a table that is too small fails a
    // comparison instead of reading outside it.
    if (row >= int32_t(table->GetRowCount()) || column >= int32_t(table->GetRow(row)->GetCellCount()))
        return QString();
    CLayoutTableCell* cell = table->GetRow(row)->GetCell(column);
    if (cell == nullptr)
        return QString();
    QStringList texts;
    for (uint32_t k = 0; k < cell->m_elements.GetCount(); ++k)
        if (auto* p = dynamic_cast<CLayoutParagraph*>(cell->m_elements.GetAt(k)))
            texts << p->GetText().ToString();
    // The mark stands before the joined text even when there is none, so an empty right-aligned
    // cell reads ">" and not as empty.
    return (cell->m_nHorzAlign == CLayoutTableCell::AlignRight ? u">"_qs : QString()) + texts.join(u'/');
}

// The data rows of a frequency table from `first` on as "text count" in
// the column pair.
QStringList Column(CLayoutTable* table, int32_t first, int32_t column)
{
    // The count sits one column to the right of its text and is right-aligned, so mid(1) takes off
    // the ">" that Cell puts there: "Karl" and ">2" become "Karl 2".
    QStringList rows;
    for (int32_t r = first; r < int32_t(table->GetRowCount()); ++r) {
        const QString text = Cell(table, r, column);
        // Lists side by side in one table can differ in length; the rows below the shorter one are
        // empty in its columns and are skipped.
        if (!text.isEmpty())
            rows << text + u' ' + Cell(table, r, column + 1).mid(1);
    }
    return rows;
}

class StatisticsReport : public ReportFixture {
protected:
    // Year 0 means no such event, and a given year without a month means 1 January. Birth is added
    // before death, so with both given the tests reach them as events 0 and 1.
    CPerson* Person(const QString& given, int32_t sex, int16_t born = 0, uint8_t bornMonth = 1,
                    int16_t died = 0, uint8_t diedMonth = 1)
    {
        CPerson* p = AddPerson(given, sex);
        if (born)
            AddEvent(p, 6, born, bornMonth, 1);
        if (died)
            AddEvent(p, 17, died, diedMonth, 1);
        return p;
    }
    static CFamily* Married(CFamily* family, int16_t year, uint8_t month = 6)
    {
        // The marriage falls on the first of the month, so ages at marriage can be worked out from
        // the birth month: born March 1850 and married June 1862 gives 12.
        CEvent* marriage = NewEvent(39);
        marriage->GetDate().SetExact(year, month, 1);
        family->GetEvents().Add(marriage);
        return family;
    }
    // Builds into a new layout over the persons, marked as selected.
    std::unique_ptr<CLayout> Build(CReportStatistics& report, std::initializer_list<CPerson*> chosen)
    {
        // Marks from an earlier Build would stay on the persons and widen the next selection, so
        // they are cleared first. The selection then goes to the report both as marks and as a
        // list, and the two must agree.
        for (CPerson* p : *GetPersons())
            p->ClearMark(CReport::ReportMark);
        CPersons selected;
        for (CPerson* p : chosen) {
            p->SetMark(CReport::ReportMark);
            selected.Add(p);
        }
        std::unique_ptr<CLayout> layout(NewLayout());
        report.Build(layout.get(), &selected);
        return layout;
    }
    // No clearing is needed here, since everyone in the archive gets the mark.
    std::unique_ptr<CLayout> BuildAll(CReportStatistics& report)
    {
        std::unique_ptr<CLayout> layout;
        CPersons all;
        for (CPerson* p : *GetPersons()) {
            p->SetMark(CReport::ReportMark);
            all.Add(p);
        }
        layout.reset(NewLayout());
        report.Build(layout.get(), &all);
        return layout;
    }
};

} // namespace

TEST_F(StatisticsReport, ChartsCountWithinTheLimitsOnePairOneScale)
{
    // Ages at death: 0 in the first year, 40, 130 (the limit: left out).
    Person(u"Adam"_qs, CPerson::Man, 1900, 1, 1900, 6);
    // March 1850 to June 1890 makes 40 whole years. Bo, January 1700 to February 1830, reaches
    // 130, and Frida, January 1800 to June 1895, reaches 95.
    CPerson* carl = Person(u"Carl"_qs, CPerson::Man, 1850, 3, 1890, 6);
    Person(u"Bo"_qs, CPerson::Man, 1700, 1, 1830, 2);
    Person(u"Frida"_qs, CPerson::Woman, 1800, 1, 1895, 6);
    // First marriages at exactly 12 and 110 are left out, 25 is counted.
    Married(Family(carl, nullptr), 1862, 6);
    // January 1800 to June 1910 is 110 years, the upper limit for a first marriage, as Carl's 12
    // is the lower one.
    CPerson* dan = Person(u"Dan"_qs, CPerson::Man, 1800);
    Married(Family(dan, nullptr), 1910, 6);
    CPerson* erik = Person(u"Erik"_qs, CPerson::Man, 1800);
    CPerson* gun = Person(u"Gun"_qs, CPerson::Woman, 1805);
    // One marriage feeds two charts: Erik is 25 and Gun is 20.
    Married(Family(erik, gun), 1825, 9);
    // Births by month: "about" and without month add nothing.
    CPerson* hugo = AddPerson(u"Hugo"_qs, CPerson::Man);
    // The event is made without a date first, because the date has to be an "about" one; its
    // month, May, must stay at zero among the births.
    CEvent* about = AddEvent(hugo, 6);
    about->GetDate().SetAbout(1900, 5, 1);
    AddEvent(AddPerson(u"Ivar"_qs, CPerson::Man), 6, 1900, 0, 0);

    CReportStatistics report;
    const std::unique_ptr<CLayout> layout = BuildAll(report);
    const std::vector<Chart*> charts = Charts(layout.get());
    // The tests below index by ChartIndex, so a wrong number of charts has to stop the test here.
    ASSERT_EQ(charts.size(), std::size(kTitles));
    const CLanguage language(0);
    for (size_t i = 0; i < charts.size(); ++i)
        EXPECT_EQ(charts[i]->GetTitle(), language.GetWord(kTitles[i])) << i;

    Chart* men = charts[MenAge];
    EXPECT_EQ(men->GetValue(0), 1) << "dead in the first year: class 0";
    EXPECT_EQ(men->GetValue(40), 1);
    EXPECT_EQ(men->GetValue(130), 0) << "dead at exactly the maximum age";
    EXPECT_EQ(charts[WomenAge]->GetValue(95), 1);
    // The pair: both x axes to 95, one y scale.
    EXPECT_EQ(men->GetLastClass(), 95);
    // The oldest man counted is 40, so the men's axis reaches 95 only because the women's chart
    // does.
    EXPECT_EQ(charts[WomenAge]->GetLastClass(), 95);
    EXPECT_EQ(men->GetMaxValue(), charts[WomenAge]->GetMaxValue());

    // Both limits are exclusive: Carl at 12 and Dan at 110 add nothing, which leaves Erik as the
    // one man counted.
    EXPECT_EQ(charts[MenMarriage]->GetValue(12), 0);
    EXPECT_EQ(charts[MenMarriage]->GetValue(110), 0);
    EXPECT_EQ(charts[MenMarriage]->GetValue(25), 1);
    // The axis ends at the highest age counted in the pair, 25 against 20 for the women; Dan's 110
    // must not stretch it.
    EXPECT_EQ(charts[MenMarriage]->GetLastClass(), 25);
    EXPECT_EQ(charts[WomenMarriage]->GetValue(20), 1);

    Chart* births = charts[BirthMonth];
    // The axis covers the twelve months whatever the data; here just January and March have
    // births.
    EXPECT_EQ(births->GetFirstClass(), 1);
    EXPECT_EQ(births->GetLastClass(), 12);
    EXPECT_EQ(births->GetValue(1), 6) << "Adam, Bo, Frida, Dan, Erik, Gun";
    EXPECT_EQ(births->GetValue(3), 1) << "Carl";
    EXPECT_EQ(births->GetValue(5), 0) << "an about date adds nothing";
    EXPECT_EQ(births->GetValue(0), 0) << "a date without month adds nothing";
    // The months of death peak at 3, in June, and the births at 6 in January, so equal maxima show
    // that the scale is shared.
    EXPECT_EQ(charts[DeathMonth]->GetMaxValue(), births->GetMaxValue()) << "births and deaths on one scale";
    // Erik and Gun are both selected, yet their marriage counts once.
    EXPECT_EQ(charts[MarriageMonth]->GetValue(9), 1);

    for (size_t i = 0; i < charts.size(); ++i)
        EXPECT_EQ(charts[i]->GetType(), i == LifeSpans ? 0 : 1) << "the lifespans always in lines";
}

TEST_F(StatisticsReport, ChildrenAndMarriagesCountThroughTheSelectedPartner)
{
    CPerson* olle = Person(u"Olle"_qs, CPerson::Man);
    CPerson* stina = Person(u"Stina"_qs, CPerson::Woman);
    CPerson* kid1 = Person(u"Kid"_qs, CPerson::Man);
    CPerson* kid2 = Person(u"Kid"_qs, CPerson::Woman);
    // The children are not selected in the builds below; they count through their parents' family.
    Married(Family(olle, stina, {kid1, kid2}), 1920, 4);
    CPerson* per = Person(u"Per"_qs, CPerson::Man);
    CPerson* anna = Person(u"Anna"_qs, CPerson::Woman);
    Married(Family(per, anna), 1930, 7);
    CEvent* own = NewEvent(201);
    // This family has no husband, so its event can be reached through Anna alone.
    Family(nullptr, anna)->GetEvents().Add(own);

    CReportStatistics report;
    // The husband alone: his family counts with its two children and its marriage.
    std::unique_ptr<CLayout> layout = Build(report, {olle});
    std::vector<Chart*> charts = Charts(layout.get());
    // Class 2 stands for families with two children, and Olle's is the one family in the
    // selection.
    EXPECT_EQ(charts[Children]->GetValue(2), 1);
    EXPECT_EQ(charts[MarriageMonth]->GetValue(4), 1);
    // The wife alone: the family counts among families with children, but
    // her marriage is not counted (only through a selected husband).
    layout = Build(report, {anna});
    charts = Charts(layout.get());
    EXPECT_EQ(charts[Children]->GetValue(0), 2) << "both of Anna's families, childless";
    EXPECT_EQ(charts[MarriageMonth]->GetValue(7), 0);
    // The events row holds the events and, below, the user defined ones: a
    // type-201 event of a family whose wife alone is selected counts.
    CLayoutTable* counts = Tables(layout.get()).front();
    EXPECT_EQ(Cell(counts, 7, 0), u"Händelser/Egna händelser"_qs);
    // The first figure includes the second: Anna has no events of her own, so the 2 are her
    // marriage and the type-201 event, and the 1 is that latter event again.
    EXPECT_EQ(Cell(counts, 7, 1), u">2/1"_qs) << "the marriage and the own event";
}

TEST_F(StatisticsReport, LifeSpansRunFromBirthToTheYearBeforeDeathOrToday)
{
    // The cap for persons without a death is a global setting, so it is fixed here; the year 1979
    // below is worked out from it.
    g_nMaxMaleAge = 130;
    // Today is 2024-06-15: a man born 1900 without death counts 1900-2023.
    CPerson* nils = Person(u"Nils"_qs, CPerson::Man, 1900);
    // Left out of the first build: were he counted there, the axis would begin at 1850 instead of
    // 1880.
    CPerson* old = Person(u"Old"_qs, CPerson::Man, 1850);
    CPerson* ruth = Person(u"Ruth"_qs, CPerson::Woman, 1880, 1, 1882);
    CReportStatistics report;
    std::unique_ptr<CLayout> layout = Build(report, {nils, ruth});
    Chart* spans = Charts(layout.get())[LifeSpans];
    EXPECT_EQ(spans->GetFirstClass(), 1880);
    EXPECT_EQ(spans->GetValue(1880), 1);
    EXPECT_EQ(spans->GetValue(1881), 1);
    EXPECT_EQ(spans->GetValue(1882), 0) << "the death year itself does not count";
    EXPECT_EQ(spans->GetValue(1900), 1);
    EXPECT_EQ(spans->GetValue(2023), 1);
    EXPECT_EQ(spans->GetValue(2024), 0);
    // The last year comes from Nils, who has no death: 1900 + 130 would pass today, so today's
    // year ends his span and is itself not counted.
    EXPECT_EQ(spans->GetLastClass(), 2023);

    // A man born 1850 without death: at most 1850 + 130 − 1.
    layout = Build(report, {old});
    spans = Charts(layout.get())[LifeSpans];
    // 1850 + 130 is 1980, and the end year is not counted, so the last class is 1979. Without the
    // cap he would run on to 2023.
    EXPECT_EQ(spans->GetLastClass(), 1979);

    // Nobody born: no value at all.
    layout = Build(report, {});
    // An empty selection still gets its full set of charts, so the index stays valid and the chart
    // is there but holds nothing.
    EXPECT_TRUE(Charts(layout.get())[LifeSpans]->IsEmptyChart());
}

TEST_F(StatisticsReport, ACancelLeavesTheRemainingChartsOutButNotTheTables)
{
    Person(u"Adam"_qs, CPerson::Man, 1900, 1, 1950, 1);
    CReportStatistics report;
    CProgressDialog progress;
    report.SetProgressDialog(&progress);
    // Cancelled before the build starts, so the report meets the cancel the first time it asks the
    // dialog.
    progress.OnCancel();
    const std::unique_ptr<CLayout> layout = BuildAll(report);
    // The dialog is declared after the report and is destroyed before it, so the report must let
    // go of the pointer.
    report.SetProgressDialog(nullptr);
    const std::vector<Chart*> charts = Charts(layout.get());
    ASSERT_EQ(charts.size(), 1u) << "the first chart is made before the question";
    EXPECT_EQ(charts[0]->GetTitle(), CLanguage(0).GetWord(123));
    // Three summary tables and four frequency tables, the same number as in a build that is not
    // cancelled.
    EXPECT_EQ(Tables(layout.get()).size(), 3u + 4u) << "the summary and the frequency tables";
}

TEST_F(StatisticsReport, SummaryTablesCountWhatTheSelectionUses)
{
    // Seven years lies between the limits tested below: too young for the average from 10 years
    // up, but too old for the deaths before 5.
    CPerson* per = Person(u"Per"_qs, CPerson::Man, 1900, 1, 1907, 6); // dead at 7
    CPerson* anna = Person(u"Anna"_qs, CPerson::Woman, 1900, 1, 1960, 6);
    // If this man were counted, the men's average would drop from 7,0 to 4,0 and the deaths before
    // 5 would no longer be 0.
    Person(u"Other"_qs, CPerson::Man, 1900, 1, 1901, 6); // not selected
    CNote note;
    note.SetText(NotePublic, u"Bonde"_qs);
    // One note with both texts counts once as a note and once as a confidential note.
    note.SetText(NoteConfidential, u"Hemligt"_qs);
    per->SetNote(note);
    // A citation without source, one with a source but no details, one with a page.
    CSource* used = NewSource();
    CSource* bare = NewSource();
    CSource* unused = NewSource();
    for (CSource* s : {used, bare, unused})
        GetSources()->Add(s);
    CSourceCitation withPage;
    withPage.SetSource(used);
    withPage.SetReference(u"s. 4"_qs);
    // Events 0 and 1 are the birth and the death added by Person. The three citations give two
    // sources in use and one cited passage: a source without details counts as a source only, and
    // a page without a source counts as neither.
    per->GetEvents().GetAt(0)->SetCitation(withPage);
    CSourceCitation noDetails;
    noDetails.SetSource(bare);
    anna->GetEvents().GetAt(0)->SetCitation(noDetails);
    CSourceCitation noSource;
    noSource.SetReference(u"s. 9"_qs);
    anna->GetEvents().GetAt(1)->SetCitation(noSource);
    // An undated event that brings the one place. It also lifts the events to five, two for Per
    // and three for Anna, without changing Anna's age of 60.
    AddEvent(anna, 6, 0, 0, 0, u"Berga"_qs);
    CMultimedia* photo = NewMultimedia();
    photo->SetFile(u"a.jpg"_qs);
    anna->GetMultimedias().Add(photo);
    CMultimedia* link = NewMultimedia();
    link->SetFile(u"b.pdf"_qs);
    // The document flag decides the row: this file counts under "Länkar" and the photo without it
    // under "Bilder".
    link->SetDocumentFlag(1);
    anna->GetMultimedias().Add(link);
    // The statistics use the same bit to mark sources in use. It is set beforehand to show that a
    // choice already there is cleared as well.
    GetSources()->GetAt(0)->m_nFlags |= 1; // a choice of the sources report

    CReportStatistics report;
    const std::unique_ptr<CLayout> layout = Build(report, {per, anna});
    const std::vector<CLayoutTable*> tables = Tables(layout.get());
    ASSERT_GE(tables.size(), 3u);
    QStringList counts;
    // The heading row and twelve counts, each joined as "name=value"; the ">" in the values shows
    // that the figures are right-aligned.
    for (int32_t r = 0; r < 13; ++r)
        counts << Cell(tables[0], r, 0) + u'=' + Cell(tables[0], r, 1);
    EXPECT_EQ(counts, (QStringList{u"=>Antal"_qs, u"Personer=>2"_qs, u"Män=>1"_qs,
                                   u"Kvinnor=>1"_qs, u"Familjer=>0"_qs, u"Noteringar=>1"_qs,
                                   u"Konfidentiella noteringar=>1"_qs, u"Händelser/Egna händelser=>5/0"_qs,
                                   u"Platser=>1"_qs, u"Källor=>2"_qs, u"Citat ur källor=>1"_qs, u"Bilder=>1"_qs,
                                   u"Länkar=>1"_qs}));
    for (CSource* s : {used, bare, unused})
        EXPECT_EQ(s->m_nFlags & 1, 0) << "the in-use marks are left cleared";

    // Average ages: all deaths, and those of at least 10 (Per at 7 left out).
    EXPECT_EQ(Cell(tables[1], 1, 1), u">7,0/0,0"_qs);
    // Anna is the one woman and passes 10 years, so both averages are 60,0. No selected man does,
    // and the men's second average is then 0,0.
    EXPECT_EQ(Cell(tables[1], 1, 2), u">60,0/60,0"_qs);
    EXPECT_EQ(Cell(tables[1], 1, 0), u"Medellivslängd (alla personer)/Medellivslängd (personer som blev minst 10 år)"_qs);
    // Dead at 7: before 10 but not before 5.
    EXPECT_EQ(Cell(tables[2], 1, 1), u">0"_qs);
    EXPECT_EQ(Cell(tables[2], 2, 1), u">0"_qs);
    EXPECT_EQ(Cell(tables[2], 3, 1), u">1"_qs);
    // The share is taken of both deaths, Per's and Anna's: one of two is 50,0 %.
    EXPECT_EQ(Cell(tables[2], 3, 2), u">50,0 %"_qs);
}

TEST_F(StatisticsReport, NobodyWithAnAgeGivesZerosInTheLanguagesSeparator)
{
    // A birth without a death gives no age, so the averages and shares below have nothing to
    // divide by and must come out as zero.
    Person(u"Per"_qs, CPerson::Man, 1900);
    CReportStatistics report;
    for (const auto& [locale, zero] : {std::pair{"sv-SE", u"0,0"_qs}, std::pair{"en-US", u"0.0"_qs}}) {
        // The decimal separator follows this locale, so the same report is built once for the
        // comma and once for the point.
        Platform::SetCollationLocale(QString::fromLatin1(locale));
        const std::unique_ptr<CLayout> layout = BuildAll(report);
        const std::vector<CLayoutTable*> tables = Tables(layout.get());
        EXPECT_EQ(Cell(tables[1], 1, 1), u">"_qs + zero + u'/' + zero) << locale;
        EXPECT_EQ(Cell(tables[1], 1, 2), u">"_qs + zero + u'/' + zero) << locale;
        EXPECT_EQ(Cell(tables[2], 1, 2), u">"_qs + zero + u" %"_qs) << locale;
    }
    // The locale is global, and the other tests expect a decimal comma.
    Platform::SetCollationLocale(QStringLiteral("sv-SE"));
}

TEST_F(StatisticsReport, FrequencyTablesCountWithoutRegardToCase)
{
    // The given names are split into words, so this man adds to both Karl and Johan; the surname
    // differs from the next man's in case alone.
    CPerson* a = AddPerson(u"Karl Johan"_qs, CPerson::Man, u"Berg"_qs);
    CPerson* b = AddPerson(u"Karl"_qs, CPerson::Man, u"BERG"_qs);
    CPerson* c = AddPerson(u"Anna"_qs, CPerson::Woman, u"Ek"_qs);
    CPerson* d = AddPerson(u"Stina"_qs, CPerson::Woman, u"Al"_qs);
    a->SetTitle(u"Kyrkoherde"_qs);
    b->SetTitle(u"kyrkoherde"_qs);
    c->SetTitle(u"Fru"_qs);
    // The occupations are split at the comma, and the two spellings of "bonde" count together. The
    // expected entry is "Bonde" although the lower-case form is met first.
    a->SetOccupations(u"bonde, Smed"_qs);
    b->SetOccupations(u"Bonde"_qs);
    AddEvent(a, 17, 1900, 1, 1)->SetExtraText(u"Lunginflammation"_qs);
    AddEvent(c, 17, 1900, 1, 1)->SetExtraText(u"Kolera"_qs);
    AddEvent(d, 17, 1900, 1, 1)->SetExtraText(u"Kolera"_qs);

    CReportStatistics report;
    const std::unique_ptr<CLayout> layout = Build(report, {a, b, c, d});
    const std::vector<CLayoutTable*> tables = Tables(layout.get());
    // The fixed places used below, 3 to 6, hold only when the three summary tables come first and
    // no frequency table is missing.
    ASSERT_EQ(tables.size(), 7u);
    CLayoutTable* titles = tables[3];
    EXPECT_EQ(Cell(titles, 0, 0), u"Titel"_qs);
    EXPECT_EQ(Column(titles, 1, 0), (QStringList{u"Kyrkoherde 2"_qs, u"Fru 1"_qs})) << "the form met first";
    EXPECT_EQ(Column(tables[4], 1, 0), (QStringList{u"Bonde 2"_qs, u"Smed 1"_qs}));
    CLayoutTable* causes = tables[5];
    // Causes and names have two heading rows, so their data starts at row 2, while titles and
    // occupations start at row 1. Men stand in columns 0 and 1, women in 3 and 4.
    EXPECT_EQ(Column(causes, 2, 0), (QStringList{u"Lunginflammation 1"_qs}));
    EXPECT_EQ(Column(causes, 2, 3), (QStringList{u"Kolera 2"_qs}));
    // Column 2 is the gap between the two lists and holds two spaces.
    EXPECT_EQ(Cell(causes, 0, 2), u"  "_qs);
    CLayoutTable* names = tables[6];
    EXPECT_EQ(Column(names, 2, 0), (QStringList{u"Karl 2"_qs, u"Johan 1"_qs}));
    EXPECT_EQ(Column(names, 2, 3), (QStringList{u"Anna 1"_qs, u"Stina 1"_qs})) << "equal counts in collation order";
    // Surnames count for both sexes together. Al comes before Ek although Ek was added first, so
    // equal counts are not left in the order met.
    EXPECT_EQ(Column(names, 2, 6), (QStringList{u"Berg 2"_qs, u"Al 1"_qs, u"Ek 1"_qs}));
    // Each frequency table begins a new page with its heading.
    for (uint32_t i = 0; i < layout->GetElementCount(); ++i)
        if (layout->GetElement(i) == titles) {
            // The heading stands two elements before its table, and the page break is set on the
            // heading so that it stays with the table.
            EXPECT_TRUE(layout->GetElement(i - 2)->m_bPageBreakBefore) << "the heading starts the page";
        }
}
