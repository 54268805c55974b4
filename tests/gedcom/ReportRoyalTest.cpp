// Reports of the royal pedigree (tests/data/royal92.ged) read through the
// import command: the places report of all places, the person sheet of
// the person of INDI @I52@, the catalog, events and duplicates reports of
// all persons, each saved as PDF and RTF and printed, with the same text in
// all three and a sound PDF file.
#include "tests/reports/ReportTestSupport.h"

#include "app/AppIds.h"
#include "app/GedcomHooks.h"
#include "app/controls/Toolbars.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GEDCOMInformationDialog.h"
#include "gedcom/GedcomParts.h"
#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Collections.h"
#include "platform/Command.h"
#include "platform/PlatformIds.h"
#include "model/Family.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDuplicates.h"
#include "reports/ReportEvents.h"
#include "reports/ReportPerson.h"
#include "reports/ReportPlaces.h"
#include "tests/gedcom/WizardTestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <map>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// Empty when the two texts hold each character as often, white space
// aside; else the characters whose counts differ ("x 3/2").
QString CharacterCountsApart(const QString& a, const QString& b)
{
    std::map<char32_t, std::pair<int, int>> counts;
    for (const char32_t c : a.toUcs4())
        if (!QChar::isSpace(c))
            ++counts[c].first;
    for (const char32_t c : b.toUcs4())
        if (!QChar::isSpace(c))
            ++counts[c].second;
    QStringList apart;
    for (const auto& [c, n] : counts)
        if (n.first != n.second)
            apart.append(QString::fromUcs4(&c, 1) + u' ' + QString::number(n.first) + u'/' + QString::number(n.second));
    return apart.join(u", "_qs);
}

class RoyalReports : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        royalPath = OvlTest::DataPath(QStringLiteral("royal92.ged"));
        ASSERT_TRUE(QFileInfo::exists(royalPath)) << "tests/data/royal92.ged is missing";
        InstallGedcomParts();
        SetGEDCOMFilePrompt([this](QWidget*) { return royalPath; });
    }
    void TearDown() override
    {
        SetGEDCOMFilePrompt(nullptr);
        SetGedcomHooks(nullptr);
        ReportFixture::TearDown();
    }
    bool Import()
    {
        GedcomTest::ModalScript script([](QWidget* w) {
            if (auto* wizard = qobject_cast<CSimpleWizard*>(w)) {
                QTest::mouseClick(wizard->GetDlgItemAs<QPushButton>(Platform::ID_WIZNEXT), Qt::LeftButton);
                QTest::mouseClick(wizard->GetDlgItemAs<QPushButton>(Platform::ID_WIZFINISH), Qt::LeftButton);
            } else if (auto* information = qobject_cast<CGEDCOMInformationDialog*>(w)) {
                information->reject();
            }
        });
        return Platform::ExecuteCommand(doc.get(), ID_IMPORT);
    }

    // The report saved as PDF and RTF and printed: a clean PDF with its
    // fonts embedded, and the same text in all three: in the same order, or
    // (for long tables) the same characters. A PDF gives the lines of a row's
    // cells in turn, first lines first, where the RTF file gives each cell
    // whole, and a word too long for its column goes on in the next line.
    enum Agreement { SameOrder, SameCharacters };
    void CheckOutputs(CReport& report, Agreement agreement = SameOrder)
    {
        const QString pdf = Path(u"rapport.pdf"_qs);
        ASSERT_TRUE(report.SaveAsPDF(pdf, u"Ovrelund 4.10"_qs, QString()));
        const QString rtf = Path(u"rapport.rtf"_qs);
        ASSERT_TRUE(report.SaveAsRTF(rtf, u"Ovrelund 4.10"_qs, QString()));
        if (!OvlTest::HaveTool(u"pdftotext"_qs) || !OvlTest::HaveTool(u"qpdf"_qs) || !OvlTest::HaveTool(u"pdffonts"_qs))
            GTEST_SKIP() << "pdftotext, qpdf or pdffonts is not installed";
        int code = -1;
        QByteArray checked;
        EXPECT_TRUE(OvlTest::RunTool(u"qpdf"_qs, {u"--check"_qs, pdf}, &checked, &code) && code == 0)
            << checked.toStdString();
        QByteArray fonts;
        OvlTest::RunTool(u"pdffonts"_qs, {pdf}, &fonts);
        const QList<QByteArray> rows = fonts.split('\n').mid(2);
        for (const QByteArray& row : rows) {
            if (!row.trimmed().isEmpty()) {
                EXPECT_TRUE(row.contains(" yes ")) << "a font not embedded: " << row.toStdString();
            }
        }
        const QString generated = PdfText(pdf);
        ASSERT_FALSE(Collapse(generated).isEmpty());
        ASSERT_FALSE(RtfToText(OvlTest::ReadAll(rtf)).trimmed().isEmpty());
        const auto agree = [agreement](const QString& expected, const QString& actual, const char* what) {
            if (agreement == SameOrder) {
                EXPECT_SAME_TEXT(expected, actual) << what;
                return;
            }
            EXPECT_EQ(CharacterCountsApart(expected, actual), QString()) << what;
        };
        agree(generated, RtfToText(OvlTest::ReadAll(rtf)), "the RTF file");
        const QString printed = Path(u"utskrift.pdf"_qs);
        ASSERT_TRUE(PrintToPdf(report, printed, 72));
        const QStringList pages = PdfPages(printed);
        QString body;
        const CLanguage language(report.GetLanguage());
        for (int i = 0; i < pages.size(); ++i)
            body += u' ' + TakeOffFooter(pages[i], language.GetWord(153), i + 1, int(pages.size()), u"2024-06-15"_qs);
        agree(generated, body, "the printed pages");
    }

    QString royalPath;
};

// The bold headings that follow a rule.
QStringList Headings(const CLayout* layout)
{
    QStringList headings;
    for (uint32_t i = 1; i < layout->GetElementCount(); ++i) {
        auto* p = dynamic_cast<CLayoutParagraph*>(layout->GetElement(i));
        if (p && p->GetBold(false) && dynamic_cast<CLayoutHorizontalLine*>(layout->GetElement(i - 1)))
            headings.append(p->GetText().ToString());
    }
    return headings;
}

// The catalog with its pagination callable, as saving it as PDF runs it.
class CPagedCatalog : public CReportCatalog {
public:
    bool Paginate(CDC* dc, const CRect& area)
    {
        PhaseData data{dc, area};
        return Execute(3, &data);
    }
};

QString WithoutSpaces(QString text)
{
    text.remove(QRegularExpression(u"\\s"_qs));
    return text;
}

QString CellText(CLayoutTable* table, uint32_t row, uint32_t column)
{
    QStringList texts;
    CLayoutTableCell* cell = row < table->GetRowCount() ? table->GetCell(int32_t(row), int32_t(column)) : nullptr;
    for (uint32_t k = 0; cell && k < cell->m_elements.GetCount(); ++k)
        if (auto* p = dynamic_cast<CLayoutParagraph*>(cell->m_elements.GetAt(k)))
            texts.append(p->GetText().ToString());
    return texts.join(u'/');
}

} // namespace

// Every place name of the file (each "2 PLAC" line) is one heading, each
// once; nothing else is headed.
TEST_F(RoyalReports, PlacesReportHasOneHeadingPerPlaceName)
{
    ASSERT_TRUE(Import());
    QSet<QString> names;
    for (const QByteArray& line : OvlTest::ReadAll(royalPath).split('\n'))
        if (line.startsWith("2 PLAC "))
            names.insert(QString::fromLatin1(line.mid(7)).trimmed());
    ASSERT_FALSE(names.isEmpty());
    CReportPlaces report;
    report.SetLanguage(1053);
    ASSERT_TRUE(report.CreateLayout());
    const QStringList headings = Headings(report.GetLayout());
    const QSet<QString> headed(headings.begin(), headings.end());
    EXPECT_EQ(headed.size(), headings.size()) << "a place headed twice";
    EXPECT_EQ(headed - names, QSet<QString>());
    EXPECT_EQ(names - headed, QSet<QString>());
    CheckOutputs(report);
}

// The sheet of Elizabeth (INDI @I52@): her birth, her parents (F12), her
// marriage with Philip (F14) and their four children, and her life among
// them in the personal history.
TEST_F(RoyalReports, PersonSheetOfI52)
{
    ASSERT_TRUE(Import());
    CPerson* elizabeth = nullptr;
    for (uint32_t i = 0; i < GetPersons()->GetCount(); ++i) {
        CPerson* p = GetPersons()->GetAt(i);
        if (p->GetSurnames() == u"Windsor"_qs && p->GetGivenNames().startsWith(u"Elizabeth"_qs)
            && p->GetTitle() == u"Queen of England"_qs)
            elizabeth = p;
    }
    ASSERT_NE(elizabeth, nullptr);
    doc->SetCurrentPerson(nullptr, elizabeth);
    CReportPerson report;
    report.SetLanguage(1053);
    ASSERT_TRUE(report.CreateLayout());
    CLayout* layout = report.GetLayout();
    std::vector<CLayoutTable*> tables;
    for (uint32_t i = 0; i < layout->GetElementCount(); ++i)
        if (auto* t = dynamic_cast<CLayoutTable*>(layout->GetElement(i)))
            tables.push_back(t);
    // Header, parents, events, the family, the personal history.
    ASSERT_EQ(tables.size(), 5u);
    const QString name = elizabeth->GetTitleAndName().ToString();
    EXPECT_EQ(CellText(tables[0], 0, 0), u"Personakt/"_qs + name + u'/');
    EXPECT_EQ(CellText(tables[1], 0, 0), u"Far"_qs);
    EXPECT_TRUE(CellText(tables[1], 0, 1).contains(u"King of England"_qs));
    EXPECT_TRUE(CellText(tables[1], 0, 1).endsWith(u"Död 1952-02-06 Sandringham,Norfolk,England. "_qs));
    EXPECT_EQ(CellText(tables[1], 1, 0), u"Mor"_qs);
    EXPECT_TRUE(CellText(tables[1], 1, 1).contains(u"Född 1900-08-04 ,,London,England. "_qs));
    EXPECT_EQ(CellText(tables[2], 0, 0), u"Född"_qs);
    EXPECT_EQ(CellText(tables[2], 0, 1), u"1926-04-21 17 Bruton St.,London,W1,England. "_qs);
    const QStringList headings = Headings(layout);
    ASSERT_FALSE(headings.isEmpty());
    EXPECT_TRUE(headings.first().startsWith(u"Äktenskap med Prince Philip"_qs)) << headings.first().toStdString();
    EXPECT_TRUE(headings.contains(u"Personhistoria"_qs));
    CLayoutTable* family = tables[3];
    EXPECT_EQ(CellText(family, 0, 0), u"Make"_qs);
    EXPECT_EQ(CellText(family, 2, 0), u"Vigsel"_qs);
    EXPECT_EQ(CellText(family, 2, 1), u"1947-11-20 Westminster,Abbey,London,England. "_qs);
    const QStringList children = {u"Son|Prince Charles Philip Arthur Windsor. Född 1948-11-14 "_qs,
                                  u"Dotter|Princess Anne Elizabeth Alice Windsor. Född 1950-08-15 "_qs,
                                  u"Son|Duke of York Andrew Albert Christian Windsor. Född 1960-02-19 "_qs,
                                  u"Son|Prince Edward Anthony Richard Windsor. Född 1964-03-10 "_qs};
    ASSERT_EQ(family->GetRowCount(), 4u + children.size());
    for (int c = 0; c < children.size(); ++c) {
        EXPECT_EQ(CellText(family, 4 + c, 0), children[c].section(u'|', 0, 0));
        EXPECT_TRUE(CellText(family, 4 + c, 1).startsWith(children[c].section(u'|', 1)))
            << CellText(family, 4 + c, 1).toStdString();
    }
    // Her father's death in 1952 at her age of 25.
    bool father = false;
    for (uint32_t r = 1; r < tables[4]->GetRowCount(); ++r)
        if (CellText(tables[4], r, 2).contains(u"dör 1952-02-06"_qs))
            father = CellText(tables[4], r, 0) == u"1952"_qs && CellText(tables[4], r, 1) == u"25 år"_qs;
    EXPECT_TRUE(father);
    CheckOutputs(report);
}

// The table reports of the whole pedigree: the catalog has a row per person
// (the import adds a placeholder partner), the events report of every type
// found a row per event (a family's events once), the duplicates report
// runs to its total; the catalog with its default columns and with four.
TEST_F(RoyalReports, TableReportsOfTheWholeArchive)
{
    ASSERT_TRUE(Import());
    const auto rows = [](CReport& report) {
        CLayout* layout = report.GetLayout();
        for (uint32_t i = 0; layout && i < layout->GetElementCount(); ++i)
            if (auto* table = dynamic_cast<CLayoutTable*>(layout->GetElement(i)))
                return int64_t(table->GetRowCount()) - 1;
        return int64_t(-1);
    };
    {
        CReportCatalog catalog;
        catalog.SetLanguage(1053);
        catalog.SetPersonFilter(CReport::FilterAll);
        ASSERT_TRUE(catalog.CreateLayout());
        EXPECT_EQ(rows(catalog), int64_t(GetPersons()->GetCount()));
        CheckOutputs(catalog, SameCharacters);
    }
    {
        CReportCatalog catalog;
        catalog.SetLanguage(1053);
        catalog.SetPersonFilter(CReport::FilterAll);
        CReportColumns& columns = catalog.GetColumns();
        for (int32_t n = 0; n < columns.GetCount(); ++n) {
            const int32_t type = columns.GetType(n);
            columns.SetInclude(n, type == CReportCatalog::ColumnGivenNames || type == CReportCatalog::ColumnSurname
                                      || type == CReportCatalog::ColumnBirthDate
                                      || type == CReportCatalog::ColumnDeathDate);
        }
        ASSERT_TRUE(catalog.CreateLayout());
        EXPECT_EQ(rows(catalog), int64_t(GetPersons()->GetCount()));
        CheckOutputs(catalog, SameCharacters);
    }
    {
        CEventClasses classes;
        int64_t events = 0;
        const auto offer = [&](const CEvent* event) {
            ++events;
            if (classes.IsSelected(event))
                return;
            CEventClass c;
            c.m_nType = event->GetType();
            c.m_strText = event->GetText();
            c.m_bSelected = true;
            classes.Add(c);
        };
        for (uint32_t i = 0; i < GetPersons()->GetCount(); ++i)
            for (const CEvent* event : GetPersons()->GetAt(i)->GetEvents())
                offer(event);
        for (uint32_t i = 0; i < GetFamilies()->GetCount(); ++i) {
            const CFamily* family = GetFamilies()->GetAt(i);
            if (family->GetHusband() || family->GetWife())
                for (const CEvent* event : family->GetEvents())
                    offer(event);
        }
        ASSERT_GT(events, 0);
        CReportEvents report;
        report.SetLanguage(1053);
        report.SetPersonFilter(CReport::FilterAll);
        report.SetEventClasses(classes);
        CReportEvents::SetEventsDialog([&](CEventClasses& chosen) {
            chosen.Copy(classes);
            return true;
        });
        ASSERT_TRUE(report.CreateLayout());
        EXPECT_EQ(rows(report), events);
        CheckOutputs(report, SameCharacters);
        CReportEvents::SetEventsDialog(nullptr);
    }
    {
        CReportDuplicates report;
        ASSERT_TRUE(report.CreateLayout());
        CLayout* layout = report.GetLayout();
        auto* total = dynamic_cast<CLayoutParagraph*>(layout->GetElement(layout->GetElementCount() - 1));
        ASSERT_NE(total, nullptr);
        EXPECT_TRUE(total->GetText().ToString().startsWith(u"Totalt antal möjliga dubbletter: "_qs));
        CheckOutputs(report);
    }
}

// The catalog's eight default columns on landscape A4 fit inside the
// margins: in the PDF file the mother column (the last) holds every mother's
// name, a word of a name is cut only where it is wider than the column, and
// no cell of the RTF file ends beyond the margin.
TEST_F(RoyalReports, DefaultCatalogFitsThePageWithEveryMother)
{
    ASSERT_TRUE(Import());
    // Landscape A4 inside the default margins of 15 and 10 mm.
    const int32_t left = 850, right = 566, top = 850, bottom = 566;
    const CRect area(left, -top, 16837 - right, bottom - 11905);
    CPagedCatalog catalog;
    catalog.SetLanguage(1053);
    catalog.SetPersonFilter(CReport::FilterAll);
    ASSERT_EQ(catalog.GetOrientation(), 1);
    CDC dc;
    dc.SetMapMode(MM_TWIPS);
    ASSERT_TRUE(catalog.CreateLayout());
    ASSERT_TRUE(catalog.Paginate(&dc, area));
    CLayoutTable* table = nullptr;
    for (uint32_t i = 0; !table && i < catalog.GetLayout()->GetElementCount(); ++i)
        table = dynamic_cast<CLayoutTable*>(catalog.GetLayout()->GetElement(i));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetColumnCount(), 8u);
    EXPECT_EQ(CellText(table, 0, 7), u"Mor"_qs);
    int32_t before = 0; // the mother column's left edge in the content area
    for (uint32_t i = 0; i < 7; ++i)
        before += table->GetColumnWidth(i);
    const int32_t motherWidth = table->GetColumnWidth(7);
    EXPECT_LE(before + motherWidth, area.Width());
    // The words of every mother's name, and the widest a line of the
    // column holds.
    QSet<QString> names;
    for (uint32_t i = 0; i < GetPersons()->GetCount(); ++i)
        if (const CPerson* mother = GetPersons()->GetAt(i)->GetMother())
            names.insert(mother->GetNumberTitleAndName().ToString());
    names.remove(QString());
    ASSERT_GT(names.size(), 100);
    const int32_t inner = motherWidth - 2 * catalog.GetFontSize();
    CLayoutTableCell* cell = table->GetCell(1, 7);
    ASSERT_NE(cell, nullptr);
    ASSERT_GT(cell->m_elements.GetCount(), 0u);
    CFontFactory fonts;
    cell->m_elements.GetAt(0)->GetFont(&dc, &fonts);
    catalog.OnEndPrinting();

    const QString pdf = Path(u"katalog.pdf"_qs);
    ASSERT_TRUE(catalog.SaveAsPDF(pdf, u"Ovrelund 4.10"_qs, QString()));
    const QString rtf = Path(u"katalog.rtf"_qs);
    ASSERT_TRUE(catalog.SaveAsRTF(rtf, u"Ovrelund 4.10"_qs, QString()));
    int32_t rightmost = 0;
    QRegularExpressionMatchIterator bounds = QRegularExpression(u"\\\\cellx(\\d+)"_qs).globalMatch(
        QString::fromLatin1(OvlTest::ReadAll(rtf)));
    while (bounds.hasNext())
        rightmost = std::max(rightmost, bounds.next().captured(1).toInt());
    EXPECT_GT(rightmost, 0);
    EXPECT_LE(rightmost, 16837 - left - right) << "the RTF table is wider than the page";

    if (!OvlTest::HaveTool(u"pdftotext"_qs))
        GTEST_SKIP() << "pdftotext is not installed";
    // The mother column alone: pdftotext's crop box in points.
    QByteArray out;
    ASSERT_TRUE(OvlTest::RunTool(u"pdftotext"_qs,
                                 {u"-raw"_qs, u"-enc"_qs, u"UTF-8"_qs, u"-x"_qs, QString::number((left + before) / 20),
                                  u"-y"_qs, u"0"_qs, u"-W"_qs, QString::number(motherWidth / 20 + 1), u"-H"_qs,
                                  QString::number(11905 / 20), pdf, u"-"_qs},
                                 &out));
    const QString column = QString::fromUtf8(out);
    const QString joined = WithoutSpaces(column);
    const QStringList tokens = column.split(QRegularExpression(u"\\s+"_qs), Qt::SkipEmptyParts);
    const QSet<QString> whole(tokens.begin(), tokens.end());
    QStringList missing, cut;
    QSet<QString> words;
    for (const QString& name : names) {
        if (!joined.contains(WithoutSpaces(name)))
            missing.append(name);
        for (const QString& word : name.split(u' ', Qt::SkipEmptyParts))
            words.insert(word);
    }
    for (const QString& word : words)
        if (!whole.contains(word) && dc.GetTextExtent(word).cx <= inner)
            cut.append(word);
    EXPECT_EQ(missing, QStringList()) << "mothers not in the PDF's mother column";
    EXPECT_EQ(cut, QStringList()) << "words cut although the column (" << inner << " twips) holds them";
}
