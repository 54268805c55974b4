// A diagram leaving the program: its metafile checked record by record and
// by outside readers (emf2svg, LibreOffice), the PDF export checked with
// qpdf and poppler, "Spara som..." with its question and remembered
// filter, failures that leave earlier files alone, and the clipboard copy.
#include "tests/diagrams/DiagramTestSupport.h"

#include "app/AppIds.h"
#include "diagrams/DiagramAncestors.h"
#include "diagrams/TabPageAncestors.h"
#include "foundation/Version.h"
#include "model/EventType.h"
#include "platform/Command.h"
#include "platform/EmfDC.h"
#include "platform/MessageBoxService.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/PrintTestSupport.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace DiagramTest;
using namespace PrintTest;

namespace {

// The tests here build a small pedigree, lay it out as an ancestor diagram and check what leaves
// it as a metafile, a PDF, a saved file or a clipboard copy. ExportFixture sets the fonts, the
// persons and the main window, and the tests then call the diagram's export methods and read the
// bytes back through U32 and S32. Those two read little-endian values at any byte offset and check
// no bounds, so a test must establish the size first. External programs are optional: a test that
// lacks one is skipped from that point on.
uint32_t U32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<uint32_t>(b.constData() + at);
}

int32_t S32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<int32_t>(b.constData() + at);
}

// A full pedigree of `generations` generations above the returned person.
CPerson* Pedigree(Archive& archive, int generations)
{
    CPerson* p = archive.Person(u"Ana%1"_qs.arg(generations), CPerson::Man);
    if (generations > 1)
        archive.Family(Pedigree(archive, generations - 1), Pedigree(archive, generations - 1), {p});
    return p;
}

// An ancestor diagram of three generations with names to look for.
struct ExportFixture {
    // Members are destroyed in reverse order, so owner goes before archive and scope. Keep scope
    // first: it must exist before the constructor body changes g_diagramSettings.
    SettingsScope scope;
    Archive archive;
    QTemporaryDir dir;
    QWidget owner;
    CDiagramAncestors* diagram = nullptr;
    QStringList names = {u"Anna"_qs, u"Karl"_qs, u"Greta"_qs, u"Olof"_qs, u"Stina"_qs, u"Erik"_qs, u"Brita"_qs};
    ExportFixture()
    {
        g_diagramSettings.m_strFontFace = u"Liberation Sans"_qs;
        g_diagramSettings.m_nFontSize = 9;
        Platform::SetMainWindow(&owner);
        std::vector<CPerson*> p;
        for (int i = 0; i < 7; ++i) {
            // Persons are numbered so that the parents of i are 2i + 1 and 2i + 2: odd numbers are
            // fathers, even ones mothers, and 0 is the woman the diagram starts from.
            p.push_back(archive.Person(names[i], i == 0 ? CPerson::Woman : (i % 2 ? CPerson::Man : CPerson::Woman)));
            // Each generation is 30 years older than the next: 1920 for person 0, 1890 for 1 and
            // 2, 1860 for 3 to 6.
            p.back()->GetEvents().Add(Dated(EventBirth, int16_t(1920 - 30 * (i > 0) - 30 * (i > 2))));
        }
        archive.Family(p[1], p[2], {p[0]});
        archive.Family(p[3], p[4], {p[1]});
        archive.Family(p[5], p[6], {p[2]});
        // The current person has to be set before OnUpdate, which lays the diagram out for that
        // person.
        archive.doc.SetCurrentPerson(nullptr, p[0]);
        diagram = new CDiagramAncestors(&owner);
        diagram->resize(600, 400);
        diagram->OnUpdate(nullptr);
    }
    ~ExportFixture()
    {
        // The save dialog hook is static and a test's lambda captures its locals by reference, so
        // it must not stay installed for the next test. The main window is cleared here too, while
        // owner still exists, because members are destroyed only after this body.
        CDiagram::SetSaveDialog(nullptr);
        Platform::SetMainWindow(nullptr);
    }
};

TEST(DiagramExport, TheMetafileIsSoundAndHoldsTheDiagram)
{
    ExportFixture f;
    const QString application = GetProductNameAndVersion();
    const QString title = f.diagram->GetTitle();
    const QByteArray emf = f.diagram->CreateEnhMetaFile(application, title);
    // This also guards the fixed offsets read below, the highest being the four bytes at 64.
    ASSERT_GT(emf.size(), 200);

    // The header: type 1, " EMF", version, the file's size and record count.
    EXPECT_EQ(U32(emf, 0), EMR_HEADER);
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
    EXPECT_EQ(U32(emf, 44), 0x10000u);
    EXPECT_EQ(U32(emf, 48), uint32_t(emf.size()));
    uint32_t records = 0, last = 0, texts = 0;
    // Every record starts with its type and its size in bytes, and the condition keeps both reads
    // inside the buffer. The size is asserted to be at least 8 before it is added, since a size of
    // 0 would never move the loop on.
    for (qsizetype at = 0; at + 8 <= emf.size();) {
        const uint32_t size = U32(emf, at + 4);
        ASSERT_EQ(size % 4, 0u) << "record at " << at;
        ASSERT_GE(size, 8u);
        last = U32(emf, at);
        texts += last == EMR_EXTTEXTOUTW;
        ++records;
        at += size;
    }
    EXPECT_EQ(U32(emf, 52), records);
    EXPECT_EQ(last, uint32_t(EMR_EOF));
    // Seven persons are drawn, each with a name, so fewer than seven text records means that a box
    // lost its text.
    EXPECT_GE(texts, 7u);

    // Bounds from (0, 0): the diagram's mode-2 extent moved to the origin;
    // the frame in hundredths of a millimetre of the 96 dpi reference.
    const CRect extent = f.diagram->GetExportBounds();
    EXPECT_EQ(S32(emf, 8), 0);
    EXPECT_EQ(S32(emf, 12), 0);
    // The right edge in the header is inclusive and may fall up to two units short: an extent 500
    // wide accepts 498 to 500.
    EXPECT_LE(S32(emf, 16), extent.Width());
    EXPECT_GE(S32(emf, 16), extent.Width() - 2);
    CDC screen;
    // Multiplying before dividing keeps the integer result precise. With a screen of 320 mm over
    // 1280 pixels, a width of 300 gives 300 * 320 * 100 / 1280 = 7500, which is 75 mm.
    EXPECT_EQ(S32(emf, 32), extent.Width() * screen.GetDeviceCaps(HORZSIZE) * 100 / screen.GetDeviceCaps(HORZRES));
    EXPECT_EQ(S32(emf, 36), extent.Height() * screen.GetDeviceCaps(VERTSIZE) * 100 / screen.GetDeviceCaps(VERTRES));
    // The description: the application text and the title.
    const uint32_t chars = U32(emf, 60), offset = U32(emf, 64);
    // The offset counts bytes and the length counts UTF-16 units. Passing the length keeps the
    // embedded null characters, which would otherwise end the string after the application text.
    const QString description = QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + offset), chars);
    EXPECT_EQ(description, application + QChar(0) + title + QChar(0) + QChar(0));

    // Outside readers: emf2svg turns it into an SVG with every name.
    if (!HasTool("emf2svg-conv"))
        GTEST_SKIP() << "emf2svg-conv is not installed";
    const QString path = f.dir.filePath(u"diagram.emf"_qs);
    ASSERT_TRUE(f.diagram->ExportEMF(path, application, title));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().size(), emf.size());
    const QString svg = f.dir.filePath(u"diagram.svg"_qs);
    // The tool's result is not looked at here; the SVG file opening below is what shows that it
    // ran.
    RunTool(u"emf2svg-conv"_qs, {u"-i"_qs, path, u"-o"_qs, svg});
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly)) << "emf2svg-conv wrote nothing";
    const QString text = QString::fromUtf8(svgFile.readAll());
    for (const QString& name : f.names)
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
}

// Whether LibreOffice has its drawing program, which opens metafiles.
bool HasOfficeDraw()
{
    // The command on the path may be a link, so it is resolved to the real program, whose folder
    // holds the library. If nothing is found the path stays empty and the answer is false.
    const QString soffice = QFileInfo(QStandardPaths::findExecutable(u"soffice"_qs)).canonicalFilePath();
    return !soffice.isEmpty() && QFile::exists(QFileInfo(soffice).dir().filePath(u"libsdlo.so"_qs));
}

TEST(DiagramExport, LibreOfficeReadsTheMetafile)
{
    if (!HasTool("soffice") || !HasTool("pdftotext") || !HasOfficeDraw())
        GTEST_SKIP() << "LibreOffice Draw (libreoffice-draw-nogui) or pdftotext is not installed";
    ExportFixture f;
    const QString path = f.dir.filePath(u"diagram.emf"_qs);
    ASSERT_TRUE(f.diagram->ExportEMF(path, GetProductNameAndVersion(), f.diagram->GetTitle()));
    // A profile folder of its own, so that parallel runs do not collide.
    const QString profile =
        u"-env:UserInstallation="_qs + QUrl::fromLocalFile(f.dir.filePath(u"profile"_qs)).toString();
    // The part after the colon names the export filter. The output takes the base name of the
    // input, hence diagram.pdf and diagram.png below.
    for (const char* format : {"pdf:draw_pdf_Export", "png:draw_png_Export"})
        RunTool(u"soffice"_qs, {profile, u"--headless"_qs, u"--convert-to"_qs, QString::fromLatin1(format),
                                u"--outdir"_qs, f.dir.path(), path});
    const QString pdf = f.dir.filePath(u"diagram.pdf"_qs);
    ASSERT_TRUE(QFile::exists(pdf)) << "LibreOffice made no PDF";
    const QString text = PdfPageText(pdf, 1);
    for (const QString& name : f.names)
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
    QImage png(f.dir.filePath(u"diagram.png"_qs));
    ASSERT_FALSE(png.isNull()) << "LibreOffice made no picture";
    // LibreOffice centres the drawing on a page: what it drew has the
    // diagram's proportions.
    QRect drawn;
    const QImage rgb = png.convertToFormat(QImage::Format_RGB32);
    // Grows a rectangle around every pixel darker than 200 of 255, so the white page and very
    // faint edges do not count.
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (qGray(rgb.pixel(x, y)) < 200)
                drawn |= QRect(x, y, 1, 1);
    ASSERT_FALSE(drawn.isEmpty()) << "the picture is blank";
    const CRect bounds = f.diagram->GetExportBounds();
    const double expected = double(bounds.Width()) / bounds.Height();
    // Five percent leaves room for line widths and rounding: bounds of 600 by 400 expect 1.5 and
    // accept 1.425 to 1.575.
    EXPECT_NEAR(double(drawn.width()) / drawn.height(), expected, expected * 0.05);
    png.save(ScreenshotPath(u"diagram-emf-libreoffice.png"_qs));
}

TEST(DiagramExport, PdfFileOfTheDiagram)
{
    ExportFixture f;
    const QString application = GetProductNameAndVersion();
    const QString title = f.diagram->GetTitle();
    const QString path = f.dir.filePath(u"diagram.pdf"_qs);
    ASSERT_TRUE(f.diagram->ExportPDF(path, application, title));
    const QByteArray emf = f.diagram->CreateEnhMetaFile(application, title);
    // The page size is checked against the metafile's right and bottom bounds, not against
    // GetExportBounds, which can differ by a unit or two.
    const int32_t W = S32(emf, 16), H = S32(emf, 20);
    if (!HasTool("pdfinfo") || !HasTool("pdftotext") || !HasTool("qpdf") || !HasTool("pdffonts"))
        GTEST_SKIP() << "poppler-utils or qpdf are not installed";
    const QString info = RunTool(u"pdfinfo"_qs, {path});
    // The colon is part of the match, so a key finds only its own whole label. A missing line
    // gives an empty string, which is why the Author check passes when the file names none.
    auto field = [&](const QString& key) {
        for (const QString& line : info.split(u'\n'))
            if (line.startsWith(key + u':'))
                return line.mid(key.size() + 1).trimmed();
        return QString();
    };
    EXPECT_EQ(field(u"Pages"_qs), u"1"_qs);
    // The margin is a fortieth on each side, rounded down before it is doubled. A width of 630
    // gives 630 / 40 = 15 and a page of 660, where 630 / 20 would give 661.
    EXPECT_EQ(field(u"Page size"_qs), u"%1 x %2 pts"_qs.arg(W + 2 * (W / 40)).arg(H + 2 * (H / 40)));
    EXPECT_EQ(field(u"Creator"_qs), application);
    EXPECT_EQ(field(u"Producer"_qs), application);
    EXPECT_TRUE(RunTool(u"pdfinfo"_qs, {u"-meta"_qs, path}).contains(title)) << "the title in the metadata";
    EXPECT_EQ(field(u"Author"_qs), QString());
    QProcess check;
    check.start(u"qpdf"_qs, {u"--check"_qs, path});
    check.waitForFinished(60000);
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    // The first two lines of pdffonts are the column heads and a rule, so the fonts start at the
    // third.
    const QStringList fonts = RunTool(u"pdffonts"_qs, {path}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(u" yes "_qs)) << font.toStdString();
    const QString text = PdfPageText(path, 1);
    for (const QString& name : f.names)
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
    RunTool(u"pdftoppm"_qs, {u"-r"_qs, u"100"_qs, u"-png"_qs, u"-singlefile"_qs, path,
                             ScreenshotPath(u"diagram-exported-pdf"_qs)});
}

TEST(DiagramExport, SaveAsAsksAndRemembersTheFilterAndFailuresLeaveFilesAlone)
{
    ExportFixture f;
    QList<int> offered;
    QString answerPath;
    int answerFilter = 1;
    // Stands in for the user. It notes the filter offered before overwriting it, and returning
    // true accepts the dialog. The answers are captured by reference, so changing the variables
    // between calls changes the next reply.
    CDiagram::SetSaveDialog([&](QWidget*, QString& path, int& filter) {
        offered << filter;
        path = answerPath;
        filter = answerFilter;
        return true;
    });
    AppTest::BoxScript boxes;

    // PDF first (the default filter), then the question with No.
    answerPath = f.dir.filePath(u"Diagram.pdf"_qs);
    boxes.answers = {Platform::BoxButton::No};
    f.diagram->SaveAs();
    EXPECT_TRUE(QFile::exists(answerPath));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, u"Klart!\n\nVill du öppna filen Diagram.pdf nu?"_qs);
    EXPECT_EQ(boxes.boxes[0].defaultButton, Platform::BoxButton::No);

    // The EMF filter chosen once is offered again in the run.
    answerPath = f.dir.filePath(u"Diagram.emf"_qs);
    answerFilter = 2;
    boxes.answers = {Platform::BoxButton::No};
    f.diagram->SaveAs();
    EXPECT_TRUE(QFile::exists(answerPath));
    answerPath = f.dir.filePath(u"saknas/Diagram.emf"_qs); // a folder that does not exist
    f.diagram->SaveAs();
    // Each call is offered what the one before chose: 1 at first, 1 again after the PDF, then 2
    // after the EMF.
    EXPECT_EQ(offered, QList<int>({1, 1, 2}));
    EXPECT_EQ(CDiagram::GetSaveFilterIndex(), 2);
    // The failed EMF export: 40012 and no question.
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[2].text, u"Kan inte kopiera diagrammet."_qs);
    EXPECT_EQ(boxes.boxes[2].icon, QMessageBox::Warning);
    // The path still points into the missing folder, so this repeats the failure for the PDF
    // filter. The filter stays 1 for the large diagram below.
    answerFilter = 1;
    f.diagram->SaveAs();

    // A diagram too large for a PDF page: the writer's message, no
    // question, and the earlier file at the path as it was.
    g_diagramSettings.m_nFontSize = 36;
    // Eight full generations put 128 persons in the oldest one, which at this font size makes the
    // diagram very tall.
    g_diagramSettings.m_nMaxGenerations = 8;
    f.archive.doc.SetCurrentPerson(nullptr, Pedigree(f.archive, 8));
    f.diagram->OnUpdate(nullptr);
    const QString earlier = f.dir.filePath(u"Diagram.pdf"_qs);
    QFile before(earlier);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    // Counted afresh, so that boxes from the earlier calls do not matter and exactly one new box
    // is expected.
    const size_t shown = boxes.boxes.size();
    answerPath = earlier;
    f.diagram->SaveAs();
    ASSERT_EQ(boxes.boxes.size(), shown + 1);
    EXPECT_NE(boxes.boxes.back().icon, QMessageBox::Information);
    QFile after(earlier);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
}

TEST(DiagramExport, CopyPutsTheMetafileAndAPictureOnTheClipboard)
{
    ExportFixture f;
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    // Emptied first, so that data left by something else cannot satisfy the checks.
    clipboard->clear();
    f.diagram->Copy();
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray emf = data->data(u"image/emf"_qs);
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
    // The same bytes are offered under two type names, as programs differ in which one they ask
    // for.
    EXPECT_EQ(data->data(u"image/x-emf"_qs), emf);
    ASSERT_TRUE(data->hasImage());
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    // The picture has one pixel for each unit of the export bounds.
    EXPECT_EQ(picture.width(), f.diagram->GetExportBounds().Width());
    picture.save(ScreenshotPath(u"diagram-copied.png"_qs));
}

TEST(DiagramExport, CopyAndSaveAsNeedAnActivePerson)
{
    SettingsScope scope;
    Archive archive;
    CTabPageAncestors page;
    // The same two command objects are passed before and after a person becomes current, so the
    // handlers have to set the state both ways. No diagram update is needed in between.
    Platform::CCmdUI copy(ID_COPY), save(ID_SAVE_AS);
    page.OnUpdateCopy(&copy);
    page.OnUpdateSaveAs(&save);
    EXPECT_FALSE(copy.IsEnabled());
    EXPECT_FALSE(save.IsEnabled());
    archive.doc.SetCurrentPerson(nullptr, archive.Person(u"Per"_qs, CPerson::Man));
    page.OnUpdateCopy(&copy);
    page.OnUpdateSaveAs(&save);
    EXPECT_TRUE(copy.IsEnabled());
    EXPECT_TRUE(save.IsEnabled());
}

} // namespace
