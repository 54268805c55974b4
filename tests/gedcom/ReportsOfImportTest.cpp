// A real file imported through the import command, then the statistics
// report and the pedigree chart of its archive, saved as PDF.
#include "tests/app/AppTestSupport.h"
#include "tests/common/FixedToday.h"
#include "tests/common/TestSupport.h"
#include "tests/gedcom/GedcomTestSupport.h"
#include "tests/gedcom/WizardTestSupport.h"

#include "app/AppIds.h"
#include "app/GedcomHooks.h"
#include "app/controls/Toolbars.h"
#include "foundation/Registry.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GEDCOMInformationDialog.h"
#include "gedcom/GEDCOMReader.h"
#include "gedcom/GedcomParts.h"
#include "layout/Layout.h"
#include "layout/LayoutCustomPage.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Person.h"
#include "platform/Command.h"
#include "platform/MessageBoxService.h"
#include "platform/PlatformIds.h"
#include "reports/ReportAncestors.h"
#include "reports/ReportDescendants.h"
#include "reports/ReportParts.h"
#include "reports/ReportPedigree.h"
#include "reports/ReportStatistics.h"

#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace Tolvhus;
using namespace GedcomTest;

namespace {

// A checker's output, null when it failed.
QByteArray RunChecker(const QString& program, const QStringList& arguments)
{
    // The child runs to its end before any output is read, so these calls suit only programs that
    // stop by themselves. A program that cannot be started fails in waitForFinished, and the exit
    // code is looked at only after a normal exit, since it means nothing after a crash.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    QByteArray out = process.readAllStandardOutput();
    // A checker that succeeds without printing may leave a null array, which callers would take
    // for failure; the empty literal is not null.
    return out.isNull() ? QByteArray("") : out;
}

// Paragraph texts of one cell joined by "/", so paragraphs "a" and "b" read "a/b". A row past the
// end, or a cell without paragraphs, gives an empty string, so a missing row shows up as a failed
// comparison and not as a crash.
QString Cell(CLayoutTable* table, int32_t row, int32_t column)
{
    CLayoutTableCell* cell = row < int32_t(table->GetRowCount()) ? table->GetCell(row, column) : nullptr;
    QStringList texts;
    for (uint32_t k = 0; cell && k < cell->m_elements.GetCount(); ++k)
        if (auto* p = dynamic_cast<CLayoutParagraph*>(cell->m_elements.GetAt(k)))
            texts << p->GetText().ToString();
    return texts.join(u'/');
}

class ReportsOfImport : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        // The environment belongs to the whole process, so the old value is kept for TearDown. The
        // change comes before RegInitApplication so that everything started from here on sees the
        // temporary directory.
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        RegInitApplication();
        InstallGedcomParts();
        InstallReportParts();
        Platform::SetMainWindow(&m_window);
    }
    void TearDown() override
    {
        // The window is a member of the fixture, so the pointer to it must be withdrawn before the
        // fixture is destroyed.
        Platform::SetMainWindow(nullptr);
        SetGEDCOMFilePrompt(nullptr);
        SetGedcomHooks(nullptr);
        RegExitApplication();
        qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
        AppTest::DocFixture::TearDown();
    }
    // The import command over the file, its wizard finished as it stands.
    bool Import(const QString& path)
    {
        // The path is captured by value because the prompt stays installed after Import returns,
        // until TearDown clears it.
        SetGEDCOMFilePrompt([path](QWidget*) { return path; });
        // The script must exist before the command runs: ExecuteCommand returns only when the
        // modal windows are done, and the script's timer fires inside their event loops.
        ModalScript script([&](QWidget* w) {
            if (auto* wizard = qobject_cast<CSimpleWizard*>(w)) {
                // Both clicks belong to one run, since ModalScript visits each window once; a
                // wizard left open here would wait for the safety timer and fail the test.
                for (const uint32_t id : {uint32_t(Platform::ID_WIZNEXT), uint32_t(Platform::ID_WIZFINISH)})
                    QTest::mouseClick(wizard->GetDlgItemAs<QPushButton>(int(id)), Qt::LeftButton);
            } else if (auto* info = qobject_cast<CGEDCOMInformationDialog*>(w)) {
                info->reject();
            }
        });
        return Platform::ExecuteCommand(doc.get(), ID_IMPORT);
    }
    // The log is read as UTF-16 in the machine's byte order after its first two bytes. The guard
    // matters for an empty file: (0 - 2) / 2 is -1, which fromUtf16 takes as "read up to a
    // terminator".
    static QString ReadLog(int level)
    {
        const QByteArray bytes = TempFiles::Read(CGEDCOMReader::GetLogPath(level));
        if (bytes.size() < 2)
            return QString();
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }

    QTemporaryDir m_runtime;
    QByteArray m_previousRuntime;
    OvlTest::FixedToday m_today;
    QWidget m_window;
};

} // namespace

// The expected figures are not written into the test: persons and families come from the import's
// log, titles from the lines of the file itself.
TEST_F(ReportsOfImport, RoyalFileStatisticsAndPedigreeChart)
{
    const QString royal = OvlTest::DataPath(QStringLiteral("royal92.ged"));
    const QByteArray bytes = OvlTest::ReadAll(royal);
    ASSERT_FALSE(bytes.isEmpty()) << "tests/data/royal92.ged is missing";
    Platform::CMessageBoxService::SetResponder([](QMessageBox& box) {
        if (QAbstractButton* ok = Platform::CMessageBoxService::FindButton(box, Platform::BoxButton::Ok))
            ok->click();
        else
            box.reject();
    });
    ASSERT_TRUE(Import(royal));
    // The captures stay strings, so they compare directly with the text of the report's cells.
    const QRegularExpressionMatch counts =
        QRegularExpression(QStringLiteral("Importerade (\\d+) personer, (\\d+) familjer")).match(ReadLog(0));
    ASSERT_TRUE(counts.hasMatch()) << ReadLog(0).right(400).toStdString();

    // The statistics of all persons count what the import reported.
    CReportStatistics statistics;
    ASSERT_TRUE(statistics.CreateLayout());
    // Only tables are collected, so the indexes below count tables and not layout elements; the
    // assertion on their number protects those indexes.
    std::vector<CLayoutTable*> tables;
    for (uint32_t i = 0; i < statistics.GetLayout()->GetElementCount(); ++i)
        if (auto* t = dynamic_cast<CLayoutTable*>(statistics.GetLayout()->GetElement(i)))
            tables.push_back(t);
    ASSERT_EQ(tables.size(), 7u);
    EXPECT_EQ(Cell(tables[0], 1, 1), counts.captured(1)) << "persons";
    EXPECT_EQ(Cell(tables[0], 4, 1), counts.captured(2)) << "families";
    // The titles, commonest first: as the file's TITL lines count them.
    QMap<QString, int> inFile;
    // "\r\n" stands first in the pattern so that it counts as one line break. The prefix is seven
    // characters long, hence mid(7), and lower case merges spellings: "1 TITL Queen of England"
    // counts under "queen of england".
    for (const QString& line : QString::fromLatin1(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (line.startsWith(QStringLiteral("1 TITL ")))
            ++inFile[line.mid(7).trimmed().toLower()];
    int most = 0;
    for (const int n : inFile)
        most = std::max(most, n);
    // The title's count is compared, not its name, so when several titles share the highest count
    // any of them may come first.
    const QString first = Cell(tables[3], 1, 0);
    EXPECT_EQ(inFile.value(first.toLower()), most) << first.toStdString();
    EXPECT_EQ(Cell(tables[3], 1, 1), QString::number(most));
    const QString statisticsPdf = Path(QStringLiteral("statistik.pdf"));
    ASSERT_TRUE(statistics.SaveAsPDF(statisticsPdf, QStringLiteral("Ovrelund 4.10"), QString()));

    // The pedigree chart of Elizabeth II (@I52@) with its continuation pages.
    CPerson* queen = nullptr;
    // The loop goes on after a hit, so the last match would win if there were several.
    for (CPerson* p : *GetPersons())
        if (p->GetTitle() == QStringLiteral("Queen of England") && p->GetGivenNames().startsWith(u"Elizabeth"))
            queen = p;
    ASSERT_NE(queen, nullptr);
    // The report is handed no person itself, so the current person has to be set before the layout
    // is created.
    doc->SetCurrentPerson(nullptr, queen);
    CReportPedigree pedigree;
    ASSERT_TRUE(pedigree.CreateLayout());
    const uint32_t pages = pedigree.GetLayout()->GetElementCount();
    EXPECT_GT(pages, 1u) << "her sixth generation has parents";
    for (uint32_t i = 0; i < pages; ++i)
        EXPECT_NE(dynamic_cast<CLayoutCustomPage*>(pedigree.GetLayout()->GetElement(i)), nullptr);
    const QString pedigreePdf = Path(QStringLiteral("antavla.pdf"));
    ASSERT_TRUE(pedigree.SaveAsPDF(pedigreePdf, QStringLiteral("Ovrelund 4.10"), QString()));
    Platform::CMessageBoxService::SetResponder(nullptr);

    // Both files pass the checks.
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    // Without qpdf this check is passed over and the test goes on.
    for (const QString& pdf : {statisticsPdf, pedigreePdf})
        if (!qpdf.isEmpty()) {
            EXPECT_FALSE(RunChecker(qpdf, {QStringLiteral("--check"), pdf}).isNull()) << pdf.toStdString();
        }
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The skip stands after everything that needs no text extraction, so those checks have already
    // run on a machine without the tool.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // "-" sends the text to standard output, where RunChecker picks it up. A failed run becomes an
    // empty string and fails the expectations below.
    const QString chart = QString::fromUtf8(RunChecker(pdftotext, {pedigreePdf, QStringLiteral("-")}));
    EXPECT_TRUE(chart.contains(QStringLiteral("Elizabeth"))) << chart.left(300).toStdString();
    EXPECT_TRUE(chart.contains(QStringLiteral("»2")));
    // pdftotext ends every page with a form feed, so their number is the number of pages.
    EXPECT_EQ(chart.count(u'\f'), int(pages)) << "one page per chart";
    const QString figures = QString::fromUtf8(RunChecker(pdftotext, {statisticsPdf, QStringLiteral("-")}));
    EXPECT_TRUE(figures.contains(QStringLiteral("Levnadsperioder"))) << "the charts' texts";
}

TEST_F(ReportsOfImport, RoyalFileLabelsStayWithWhatTheyIntroduceAndFilesNameTheirReport)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // Every check of this test reads extracted text or file information, so the skip comes before
    // the import.
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        GTEST_SKIP() << "poppler's tools are not installed";
    Platform::CMessageBoxService::SetResponder([](QMessageBox& box) {
        if (QAbstractButton* ok = Platform::CMessageBoxService::FindButton(box, Platform::BoxButton::Ok))
            ok->click();
        else
            box.reject();
    });
    ASSERT_TRUE(Import(OvlTest::DataPath(QStringLiteral("royal92.ged"))));
    Platform::CMessageBoxService::SetResponder(nullptr);

    // The last line of every page of the ancestors report of Elizabeth II
    // and the descendants report of Victoria: never a label ("Barn:") nor an
    // ancestor's number ("III:8  mm m") that introduces the next page.
    const auto find = [](const QString& given, const QString& title) {
        for (CPerson* p : *GetPersons())
            if (p->GetTitle() == title && p->GetGivenNames().startsWith(given))
                return p;
        // The cast gives both returns the same type, which the deduced return type of the lambda
        // requires.
        return static_cast<CPerson*>(nullptr);
    };
    CPerson* queen = find(QStringLiteral("Elizabeth"), QStringLiteral("Queen of England"));
    CPerson* victoria = find(QStringLiteral("Victoria"), QStringLiteral("Queen of England"));
    ASSERT_NE(queen, nullptr);
    ASSERT_NE(victoria, nullptr);
    // Matches a line holding nothing but the number and its letters: in "III:8  mm m" the groups
    // are "  mm" and " m". With a name after them the line no longer matches.
    const QRegularExpression number(QStringLiteral("^[IVXLCDM]+:\\d+(\\s+[mf]+)+$"));
    CReportAncestors ancestors;
    CReportDescendants descendants;
    for (CReport* report : {static_cast<CReport*>(&ancestors), static_cast<CReport*>(&descendants)}) {
        // Set before SaveAsPDF, which is called here without a CreateLayout before it.
        doc->SetCurrentPerson(nullptr, report == &ancestors ? queen : victoria);
        const QString pdf = Path(report->GetName() + QStringLiteral(".pdf"));
        ASSERT_TRUE(report->SaveAsPDF(pdf, QStringLiteral("Ovrelund 4.10"), QString()));
        // The last form feed leaves an empty piece behind it: two pages "a\fb\f" split into "a",
        // "b" and "". More than two pieces therefore means at least two pages, so there is a page
        // break to examine.
        const QStringList pages = QString::fromUtf8(RunChecker(pdftotext, {pdf, QStringLiteral("-")})).split(u'\f');
        ASSERT_GT(pages.size(), 2) << report->GetName().toStdString();
        for (int p = 0; p < pages.size(); ++p) {
            QStringList lines = pages[p].split(u'\n');
            // Trailing blank lines would hide the last printed one; the empty piece after the
            // final form feed loses all its lines and is passed over.
            while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
                lines.removeLast();
            if (lines.isEmpty())
                continue;
            const QString last = lines.last().trimmed();
            EXPECT_NE(last, QStringLiteral("Barn:")) << report->GetName().toStdString() << " page " << p + 1;
            EXPECT_FALSE(number.match(last).hasMatch())
                << report->GetName().toStdString() << " page " << p + 1 << ": " << last.toStdString();
        }
        // Viewers show the report's name as the file's title.
        const QString info = QString::fromUtf8(RunChecker(pdfinfo, {pdf}));
        // The spaces are pdfinfo's column padding, and the line break keeps a longer title from
        // passing.
        EXPECT_TRUE(info.contains(QStringLiteral("Title:           ") + report->GetName() + u'\n'))
            << info.toStdString();
    }
}
