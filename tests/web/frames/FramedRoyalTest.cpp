// The framed site of a real archive: royal92.ged imported, every person
// exported. Every page is valid against the DTD it declares (when xmllint
// and the DTDs are installed), and a second run rewrites nothing but
// revision.txt.
#include "tests/common/TestSupport.h"
#include "tests/gedcom/ImportSupport.h"
#include "tests/web/frames/FramedTestSupport.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace FramedTest;

TEST(FramedRoyal, PagesAreValidAndASecondRunChangesNothing)
{
    const QString path = OvlTest::DataPath("royal92.ged");
    ASSERT_TRUE(QFileInfo::exists(path)) << "royal92.ged is missing: " << path.toStdString();
    SiteScope site;
    GedcomTest::TempFiles files;
    const std::unique_ptr<GedcomTest::Imported> imported = GedcomTest::ImportBytes(files, OvlTest::ReadAll(path));
    ASSERT_TRUE(imported->result);
    for (CPerson* p : imported->persons)
        p->SetMark(CPerson::MarkExport);
    // Both values hold characters that markup must escape, so a writer that puts them out raw
    // fails the validation at the end.
    GetHTMLOptions().Title = "Royal & <Ancient>";
    GetHTMLOptions().HomePage = "http://example.org/?a=1&b=2";
    // With cleaning on, the second run would delete the files and write them anew, and the old
    // times checked below could not survive.
    GetHTMLOptions().CleanOutputFolder = false;
    ExportOptionsType job;
    ASSERT_TRUE(CHTMLExport().ExportSite(&job, nullptr, &imported->persons, &imported->places));
    EXPECT_EQ(site.Text("personlist.html").count("target='TopicFrame'"), qsizetype(imported->persons.GetCount()));
    // No empty entry: a person without a name (NAME //) is listed by title.
    EXPECT_FALSE(site.Text("personlist.html").contains("target='TopicFrame'></a>"));
    EXPECT_TRUE(site.Text("personlist.html").contains("Earl Howe I (") &&
                site.Text("personlist.html").contains("Alencon</a>"));
    EXPECT_EQ(site.Text("gendex.txt").count("\r\n"), qsizetype(imported->persons.GetCount()) + 2);

    // Times two days back make a rewrite visible at once, without waiting for the clock to move
    // on.
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    for (const QString& name : site.Files()) {
        QFile f(site.Path(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(CHTMLExport().ExportSite(&job, nullptr, &imported->persons, &imported->places));
    // Two truth values are compared: a file keeps its old time exactly when it is not
    // revision.txt, so the test also fails if revision.txt is left untouched. Whole seconds are
    // enough for a gap of two days.
    for (const QString& name : site.Files())
        EXPECT_EQ(QFileInfo(site.Path(name)).lastModified().toSecsSinceEpoch() == old.toSecsSinceEpoch(),
                  name != "revision.txt")
            << name.toStdString();

    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    // The tools are looked for last, so that everything above is tested even where the validation
    // has to be skipped.
    if (xmllint.isEmpty() || !QFileInfo::exists("/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-frameset.dtd"))
        GTEST_SKIP() << "xmllint or the XHTML DTDs (libxml2-utils, w3c-sgml-lib) are not installed: "
                        "the pages were not validated";
    for (const QString& name : site.Files()) {
        if (!name.endsWith(".html"))
            continue;
        QProcess check;
        // With --nonet the DTDs must come from the local installation, and with --valid a page
        // that breaks its DTD gives an exit code other than 0.
        check.start(xmllint, {"--noout", "--valid", "--nonet", site.Path(name)});
        ASSERT_TRUE(check.waitForFinished(60000));
        EXPECT_EQ(check.exitCode(), 0) << name.toStdString() << ": " << check.readAllStandardError().toStdString();
    }
}
