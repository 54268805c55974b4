// The HTML5 site of a real archive: royal92.ged imported, every person
// exported. The pages pass the HTML checker (when it is installed), the
// person list and gendex.txt hold every person, and every link names a file
// of the folder or an exported person's page.
#include "tests/common/TestSupport.h"
#include "tests/gedcom/ImportSupport.h"
#include "tests/web/html5/Html5TestSupport.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

// Imports a large GEDCOM file, marks every person for export and runs the whole generator once.
// The results are then checked from the folder: the counts in the person list and gendex.txt, the
// target of each href and src, and at last the HTML itself by an outside checker. The file names
// come from stems that are read after the run.
TEST(Html5Royal, EveryPersonListedAndEveryLinkLeadsToTheSite)
{
    const QString path = OvlTest::DataPath(QStringLiteral("royal92.ged"));
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString() << " is missing";
    SiteScope site;
    GedcomTest::TempFiles files;
    const std::unique_ptr<GedcomTest::Imported> imported = GedcomTest::ImportBytes(files, OvlTest::ReadAll(path));
    ASSERT_TRUE(imported->result);
    // Guards the counts below, which would also agree for an import that stopped early.
    ASSERT_GT(imported->persons.GetCount(), 3000u);
    QSet<QString> pages;
    for (CPerson* p : imported->persons)
        p->SetMark(CPerson::MarkExport);
    ExportOptionsType job;
    CProgressDialog progress;
    // The & and the quotes would spoil the markup if they went into a page unescaped.
    GetHTML5Options().Title = "Royal & \"Ancient\"";
    ASSERT_TRUE(GenerateHTML5Site(&progress, &job, &imported->persons, &imported->places));
    for (CPerson* p : imported->persons)
        pages.insert("p" + p->m_strTransientText + ".html");
    // A set drops duplicates, so equal sizes mean that no two persons share a page name.
    EXPECT_EQ(pages.size(), qsizetype(imported->persons.GetCount())) << "every stem differs";

    EXPECT_EQ(site.Text("persons.html").count("<div><a href=\"p"), qsizetype(imported->persons.GetCount()));
    // No empty entry: a person without a name (NAME //) is listed by title.
    EXPECT_FALSE(site.Text("persons.html").contains(QRegularExpression("<a href=\"p[0-9a-f]{8}\\.html\"[^>]*></a>")));
    // The apostrophe may be escaped or not; both forms are valid HTML.
    EXPECT_TRUE(site.Text("persons.html").contains(QRegularExpression(";duc d(&#39;|')\\s+Alencon</a>")))
        << "the title of a person without a name";
    // Two lines besides the persons', the same two that an export without persons has.
    EXPECT_EQ(site.Text("gendex.txt").count("\r\n"), qsizetype(imported->persons.GetCount()) + 2);

    const QStringList names = site.Files();
    const QSet<QString> present(names.cbegin(), names.cend());
    const QRegularExpression reference("(?:href|src)=[\"']([^\"']*)[\"']");
    QStringList htmlFiles;
    for (const QString& name : names) {
        if (!name.endsWith(".html"))
            continue;
        htmlFiles << site.Path(name);
        const QString text = site.Text(name);
        for (auto m = reference.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            // An empty target is in neither set and fails as well.
            EXPECT_TRUE(present.contains(target) || pages.contains(target))
                << name.toStdString() << ": " << target.toStdString();
        }
    }

    const QString java = QStandardPaths::findExecutable("java");
    const QString jar = HtmlCheckerJar();
    // Stands after the link checks, so those count even where the checker is missing.
    if (java.isEmpty() || jar.isEmpty())
        GTEST_SKIP() << "the HTML checker (java and vnu.jar) is not installed: the pages were not checked";
    QProcess checker;
    checker.start(java, QStringList({"-jar", jar, "--errors-only"}) + htmlFiles);
    // Five minutes, given in milliseconds, for all pages in one call.
    ASSERT_TRUE(checker.waitForFinished(300000));
    EXPECT_EQ(checker.exitCode(), 0) << checker.readAllStandardError().toStdString();
}
