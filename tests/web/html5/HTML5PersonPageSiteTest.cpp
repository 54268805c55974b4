// Whole HTML5 sites with person pages: a hand-made archive using every
// section and royal92.ged with pictures and documents added. Every href and
// src names a file of the folder or an anchor of its page, and the pages pass
// the HTML checker when it is installed.
#include "tests/common/TestSupport.h"
#include "tests/gedcom/ImportSupport.h"
#include "tests/web/html5/Html5PageSupport.h"

#include "model/Family.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

namespace {

// Checks the links of every page; returns the pages' paths.
QStringList CheckLinks(const SiteScope& site)
{
    const QStringList names = site.Files();
    // Targets are looked up as whole file names, case included, so a link such as
    // "p1.html#Source1" would fail even when p1.html exists.
    const QSet<QString> present(names.cbegin(), names.cend());
    // The pages use both quote styles, href='p...' and href="l...", so either is accepted. The
    // capture is the raw text between the quotes, with entities left undecoded.
    const QRegularExpression reference("(?:href|src)=[\"']([^\"']*)[\"']");
    QStringList pages;
    for (const QString& name : names) {
        if (!name.endsWith(".html"))
            continue;
        pages << site.Path(name);
        const QString text = site.Text(name);
        for (auto m = reference.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            if (target.startsWith("http://") || target.startsWith("https://") || target.startsWith("mailto:"))
                continue;
            // A target "#Source1" needs id="Source1", in double quotes, in the same page. EXPECT
            // lets the scan go on after a broken link; ASSERT would not compile here, since the
            // function returns a value.
            if (target.startsWith('#'))
                EXPECT_TRUE(text.contains("id=\"" + target.mid(1) + "\"")) << name.toStdString() << ": " << target.toStdString();
            else
                EXPECT_TRUE(present.contains(target)) << name.toStdString() << ": " << target.toStdString();
        }
    }
    return pages;
}

// Hands the pages to the checker in one process. The skip and the ASSERT leave this helper alone
// and not the test, so both tests call it last, after their own expectations.
void CheckHtml(const QStringList& pages)
{
    const QString java = QStandardPaths::findExecutable("java");
    const QString jar = HtmlCheckerJar();
    if (java.isEmpty() || jar.isEmpty())
        GTEST_SKIP() << "the HTML checker (java and vnu.jar) is not installed: the pages were not checked";
    QProcess checker;
    checker.start(java, QStringList({"-jar", jar, "--errors-only"}) + pages);
    // The limit is ten minutes. The call also returns false when java could not be started.
    ASSERT_TRUE(checker.waitForFinished(600000));
    EXPECT_EQ(checker.exitCode(), 0) << checker.readAllStandardError().toStdString();
}

} // namespace

TEST(Html5PersonPageSite, AnArchiveUsingEverySection)
{
    PageRun page;
    SiteArchive& archive = page.archive;
    GetHTML5Options().PedigreeChart = 0;
    GetHTML5Options().ExportDocuments = true;
    GetHTML5Options().ExportFirstPhoto = false;
    GetHTML5Options().ExportAllPhotos = true;
    // The &, <, > and quotes in the names, places, titles and notes of this archive would give the
    // HTML checker something to reject if a text reached a page unescaped.
    CPerson* anna = archive.Exported("Anna <&>", CPerson::Woman);
    CPerson* far = archive.Exported("Per", CPerson::Man);
    CPerson* bo = archive.Exported("Bo", CPerson::Man);
    CPerson* kid = archive.Exported("Kid", CPerson::Man);
    // Made with Person and not Exported, so he gets no page: a link to him from Anna's family
    // section would fail in CheckLinks.
    CPerson* hidden = archive.Person("Dold", CPerson::Man);
    archive.Family(far, nullptr, {anna});
    CFamily* family = archive.Family(bo, anna, {kid});
    family->SetNote(Note("Familjen", "hemlig"));
    archive.Family(hidden, anna, {});
    AddEvent(family->GetEvents(), 39, 1920, AddPlace("Kyrkan", "Gammal"));
    AddEvent(far->GetEvents(), 6, 1870);
    CEvent* birth = AddEvent(anna->GetEvents(), 6, 1900, AddPlace("Uppsala & Co"));
    Cite(birth, AddSource("Bok"), "http://bok.se/?a=1&b=2", Note("Citat"));
    CEvent* death = AddEvent(anna->GetEvents(), 17, 1970);
    death->SetExtraText("Feber");
    death->SetNote(Note("Dog <hemma>"));
    CEvent* own = AddEvent(anna->GetEvents(), EventOwnPersonal, 1950);
    own->SetText("Resa \"<i>\"");
    anna->SetOccupations("Lärare & <rektor>");
    anna->SetNote(Note("Om Anna: http://anna.se"));
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        page.Picture(anna, name)->SetNote(Note("Bild <x>"));
    page.Document(anna, "https://example.se/?a=1&b=2", "Webben");
    // The folder is deleted with this object, so it has to live until the site is generated. The
    // inner block closes the file, which puts its bytes on disk before it is used as a document.
    QTemporaryDir docs;
    {
        QFile f(docs.filePath("Brev.PDF"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }
    page.Document(anna, docs.filePath("Brev.PDF"), "Brev");

    ASSERT_TRUE(archive.Generate(&page.progress));
    EXPECT_TRUE(page.site.Files().contains("photos1.html"));
    EXPECT_TRUE(page.site.Text("script.js").contains("photos1.html"));
    const QString annaPage = page.site.Text("p" + anna->m_strTransientText + ".html");
    for (const char* section : {"<h1>Personhistoria</h1>", "<h1>Dokument</h1>", "<h1>Bilder</h1>", "<h1>Källor</h1>",
                                "<h1>Noteringar</h1>", "<h2>Barn:</h2>", "<h2>Far:</h2>"})
        EXPECT_TRUE(annaPage.contains(section)) << section;
    // The links are checked before the checker is looked for, so they are tested even where it is
    // not installed.
    CheckHtml(CheckLinks(page.site));
}

TEST(Html5PersonPageSite, Royal92WithPicturesAndDocuments)
{
    const QString path = OvlTest::DataPath("royal92.ged");
    ASSERT_TRUE(QFileInfo::exists(path)) << "royal92.ged is missing: " << path.toStdString();
    PageRun page;
    GetHTML5Options().PedigreeChart = 0;
    GetHTML5Options().ExportDocuments = true;
    GetHTML5Options().ExportAllPhotos = true;
    GetHTML5Options().ExportFirstPhoto = false;
    GedcomTest::TempFiles files;
    const std::unique_ptr<GedcomTest::Imported> imported = GedcomTest::ImportBytes(files, OvlTest::ReadAll(path));
    ASSERT_TRUE(imported->result);
    QTemporaryDir docs;
    {
        QFile f(docs.filePath("Akt.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("akt");
    }
    uint32_t i = 0;
    for (CPerson* p : imported->persons) {
        // Everyone imported is marked for export, which is why each of them is expected to have a
        // page below.
        p->SetMark(CPerson::MarkExport);
        // Persons 0, 40, 80, 120 and so on get a picture. The name uses i % 120, so only r0, r40
        // and r80 occur and person 120 uses r0.bmp again.
        if (i % 40 == 0)
            page.Picture(p, "r" + QString::number(i % 120) + ".bmp", 12, 9);
        // Persons 0, 97, 194 and so on share one file under different titles, such as "Akt <97>",
        // whose brackets need escaping.
        if (i % 97 == 0)
            page.Document(p, docs.filePath("Akt.TXT"), "Akt <" + QString::number(i) + ">");
        ++i;
    }
    ASSERT_TRUE(GenerateHTML5Site(&page.progress, &page.archive.job, &imported->persons, &imported->places));
    for (CPerson* p : imported->persons)
        EXPECT_TRUE(QFileInfo::exists(page.site.Path("p" + p->m_strTransientText + ".html")));
    // The document was added as Akt.TXT; the lookup heeds case, so the copy must have a lower-case
    // name.
    EXPECT_TRUE(page.site.Files().contains("akt.txt"));
    EXPECT_TRUE(page.site.Files().contains("photos1.html"));
    CheckHtml(CheckLinks(page.site));
}
