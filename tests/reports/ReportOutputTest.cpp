// A report's outputs: the printed pages with their footer, the preview,
// the PDF and RTF files, the save dialog and the question after it, and
// margins that leave no room.
#include "tests/reports/ReportTestSupport.h"

#include "app/Application.h"
#include "foundation/Resources.h"
#include "layout/LayoutPage.h"
#include "layout/LayoutParagraph.h"
#include "model/Submitter.h"
#include "reports/ReportKinds.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/SystemErrorTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// A to-do report over persons with notes of a line each; at 16 points
// kThreePages persons fill three pages.
constexpr int kThreePages = 24;

// Builds archives of any size together with the text their report must give, so the tests can
// choose a page count and need no stored files of expected text.
class ReportOutput : public ReportFixture {
protected:
    void Persons(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The number is padded to three digits so that sorting by name gives the same order as
            // counting: Person002 comes before Person010. The expected text relies on this.
            CPerson* p = AddPerson(QStringLiteral("Person%1").arg(i, 3, 10, QLatin1Char('0')), i % 2, u"Ek"_qs);
            SetToDo(p, QStringLiteral("Uppgift %1").arg(i));
        }
    }
    // The expected text of the to-do report of Persons(count), Swedish.
    static QString ExpectedToDo(int count, const QString& title = u"Att göra"_qs)
    {
        // For two persons this gives "Att göra Ek, Person000. Uppgift 0 Ek, Person001. Uppgift 1".
        // There is no subtitle in it, so it fits a report made without an active person. The
        // double blank after the title is left to Collapse.
        QString text = title + u' ';
        for (int i = 0; i < count; ++i)
            text += QStringLiteral(" Ek, Person%1. Uppgift %2").arg(i, 3, 10, QLatin1Char('0')).arg(i);
        return Collapse(text);
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
};

// Takes one report object through printing, PDF, RTF and preview in turn. The layout is gone after
// printing, after the PDF and after the preview, so the later outputs cannot depend on what an
// earlier one left behind.
TEST_F(ReportOutput, ThreePagesPrintedPreviewedAndSavedShowTheSameText)
{
    Persons(kThreePages);
    // Without an active person the subtitle is empty, as the expected text needs, but all the
    // persons are still listed.
    doc->SetCurrentPerson(nullptr, nullptr);
    CReportToDo report;
    // 160 is 16 pt in tenths of a point. The size and the number of persons belong together:
    // changing either can change the three pages that the checks below count on.
    report.SetFontSize(160);
    const QString expected = ExpectedToDo(kThreePages);

    // Printed on the virtual printer.
    const QString printed = Path(u"utskrift.pdf"_qs);
    ASSERT_TRUE(PrintToPdf(report, printed));
    EXPECT_EQ(report.GetLayout(), nullptr) << "the layout goes when printing ends";
    const QStringList pages = PdfPages(printed);
    // An empty list of pages is taken to mean that the tool is missing, and everything after this
    // point is skipped with it, the PDF, RTF and preview checks included.
    if (pages.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(pages.size(), 3);
    QString body;
    for (int i = 0; i < pages.size(); ++i)
        body += u' ' + TakeOffFooter(pages[i], u"Sida"_qs, i + 1, 3, u"2024-06-15"_qs);
    EXPECT_SAME_TEXT(expected, body);

    // Saved as PDF: the same pages.
    const QString pdf = Path(u"rapport.pdf"_qs);
    ASSERT_TRUE(report.SaveAsPDF(pdf, u"Ovrelund 4.10"_qs, u"Anna Ek"_qs));
    EXPECT_EQ(report.GetLayout(), nullptr);
    // The file written by the report's own PDF output must break into as many pages as the printed
    // one, though the two are made in different ways.
    EXPECT_EQ(PrintTest::PdfPageCount(pdf), 3);
    EXPECT_SAME_TEXT(expected, PdfText(pdf));

    // Saved as RTF: our reader and LibreOffice.
    const QString rtf = Path(u"rapport.rtf"_qs);
    ASSERT_TRUE(report.SaveAsRTF(rtf, u"Ovrelund 4.10"_qs, u"Anna Ek"_qs));
    EXPECT_SAME_TEXT(expected, RtfToText(OvlTest::ReadAll(rtf)));
    const QString soffice = OvlTest::Tool(u"soffice"_qs);
    if (soffice.isEmpty()) {
        std::cout << "LibreOffice is not installed: the RTF file is read by our reader only\n";
    } else {
        QTemporaryDir out;
        const QString txt = OvlTest::ConvertWithOffice(soffice, rtf, u"txt:Text (encoded):UTF8"_qs, u"txt"_qs, out);
        ASSERT_FALSE(txt.isEmpty());
        EXPECT_SAME_TEXT(expected, QString::fromUtf8(OvlTest::ReadAll(txt)).remove(QChar(0xFEFF)));
    }

    // The preview draws the same pages.
    PrintTest::CAnsweringDialogs dialogs;
    int paints = 0;
    // This function takes the place of the preview window: it is handed the callback that paints
    // the pages and lets it paint on a PDF printer at 150 dpi, so the preview can be read back as
    // text.
    dialogs.m_previewTarget = [&](const std::function<void(QPrinter*)>& paint) {
        ++paints;
        const QString file = Path(u"vorschau0.pdf"_qs);
        auto printer = Platform::MakePdfPrinter(file, 150);
        paint(printer.get());
        // The printer is released before the file is read, so that the PDF is finished and closed
        // by then.
        printer.reset();
        const QStringList shown = PdfPages(file);
        // A failed ASSERT inside the lambda returns from the lambda and not from the test, so the
        // checks after PreviewView still run.
        ASSERT_EQ(shown.size(), 3);
        QString previewed;
        for (int i = 0; i < shown.size(); ++i)
            previewed += u' ' + TakeOffFooter(shown[i], u"Sida"_qs, i + 1, 3, u"2024-06-15"_qs);
        EXPECT_SAME_TEXT(expected, previewed);
    };
    // The view draws from the report's layout, so the layout must be made before the preview
    // starts. The view gets a pointer to the report, which has to outlive it.
    ASSERT_TRUE(report.PrepareAndCreateLayout());
    CReportPrintView view(&report);
    EXPECT_TRUE(Platform::PreviewView(&view, 1, {}));
    // The preview must ask for its pages once; none at all would mean that the checks inside the
    // lambda never ran.
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(report.GetLayout(), nullptr);
    // A page of the preview and of the saved PDF as pictures for a human look.
    OvlTest::RunTool(u"pdftoppm"_qs, {u"-png"_qs, u"-r"_qs, u"60"_qs, u"-f"_qs, u"1"_qs, u"-l"_qs, u"1"_qs,
                                      Path(u"vorschau0.pdf"_qs), OvlTest::ScreenshotDir() + u"/report-preview"_qs}, nullptr);
    // Just page 1 is drawn, at 60 dpi. The result of the call is not looked at, so a missing
    // pdftoppm leaves the test unaffected.
    OvlTest::RunTool(u"pdftoppm"_qs, {u"-png"_qs, u"-r"_qs, u"60"_qs, u"-f"_qs, u"1"_qs, u"-l"_qs, u"1"_qs, pdf,
                                      OvlTest::ScreenshotDir() + u"/report-pdf"_qs}, nullptr);
}

// Goes through the steps of a print job by hand, so that the print information and the view are
// still there to be asked about the page count after the loop.
TEST_F(ReportOutput, FootersInSwedishAndEnglishAndPrintingStopsAfterTheLastPage)
{
    Persons(kThreePages);
    struct Case {
        int32_t language;
        QString word;
    };
    for (const Case& c : {Case{1053, u"Sida"_qs}, Case{1033, u"Page"_qs}}) {
        SCOPED_TRACE(c.word.toStdString());
        CReportToDo report;
        report.SetFontSize(160);
        report.SetLanguage(c.language);
        const QString printed = Path(u"sidfot.pdf"_qs);
        std::unique_ptr<QPrinter> printer = Platform::MakePdfPrinter(printed, 300);
        // The layout comes first, then the view over the report, then the preparation with the
        // job's printer in the print information, and last the loop.
        ASSERT_TRUE(report.PrepareAndCreateLayout());
        CReportPrintView view(&report);
        Platform::CPrintInfo info;
        info.m_pPrinter = printer.get();
        view.OnPreparePrinting(&info);
        ASSERT_TRUE(Platform::RunPrintLoop(&view, printer.get(), info));
        // The printer has to let go of the file before pdftotext can read a complete PDF.
        printer.reset();
        EXPECT_EQ(info.m_nMaxPage, 3u);
        EXPECT_EQ(view.m_nPrinted, 3) << "no page after the last";
        const QStringList pages = PdfPages(printed);
        if (pages.isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        ASSERT_EQ(pages.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // The page text with three blanks after it, on a line of its
            // own in the layout reading.
            const QString layoutText = PrintTest::PdfPageText(printed, i + 1);
            // For the first Swedish page the text looked for is "Sida 1 (3)". The layout reading
            // keeps the words of a line together, so the page word, the number and the count are
            // found as one string.
            EXPECT_TRUE(layoutText.contains(c.word + QStringLiteral(" %1 (3)").arg(i + 1))) << layoutText.toStdString();
            TakeOffFooter(pages[i], c.word, i + 1, 3, u"2024-06-15"_qs);
        }
    }
}

// Draws the footer straight onto a recording device context, without making a layout, and checks
// the texts, their positions and their weight from the records.
TEST_F(ReportOutput, FooterTextsAndTheirPlacesOnTheBand)
{
    CReportToDo report;
    report.SetFontSize(100);
    // The report is made bold to show that three of the texts follow its font while the product
    // name does not.
    report.SetBold(true);
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    Platform::CPrintInfo info;
    info.m_nCurPage = 2;
    info.m_nMaxPage = 3;
    // In twips mode y grows upwards, so the lower edge is the smaller number. With the bottom at
    // -14000 the footer's band runs from -14400 to -14800, and the middle between left and right
    // is (1000 + 9000) / 2 = 5000.
    const CRect content(1000, -1000, 9000, -14000);
    report.PrintHeaderFooter(&dc, &info, content);
    const auto texts = dc.GetRecords(CRecordingDC::Kind::Text);
    // The order of drawing is fixed here: product, file name, date, page. The checks below address
    // the texts by these indexes.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, GetProductNameAndVersion());
    EXPECT_EQ(texts[1].text, u"Namnlös"_qs) << "a never-saved archive is named as in the window title";
    EXPECT_EQ(texts[2].text, u"2024-06-15"_qs);
    EXPECT_EQ(texts[3].text, u"Sida 2 (3)   "_qs);
    // The band lies 400 to 800 twips below the content: the product at its
    // bottom left, the file name, the date and the page at its top, left,
    // centred and right.
    auto width = [](const CRecordingDC::Record& r) {
        // The width of a drawn text is the sum of the advances of its characters, trailing blanks
        // included.
        double w = 0;
        for (double a : r.advances)
            w += a;
        return w;
    };
    EXPECT_EQ(texts[0].x, 1000);
    EXPECT_LT(texts[0].y, -14400);
    EXPECT_GT(texts[0].y, -14800);
    // y is the top of the text, so taking away the font height gives its lower edge. The height
    // may be stored as a negative number, hence the absolute value, and 60 twips are allowed as a
    // margin.
    EXPECT_NEAR(texts[0].y - std::abs(texts[0].font.lfHeight), -14800, 60) << "the product sits on the band's bottom";
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(texts[i].y, -14400) << i;
    EXPECT_EQ(texts[1].x, 1000);
    EXPECT_NEAR(texts[2].x + width(texts[2]) / 2, 5000, 2);
    // The right edge is reached with the three blanks counted in, so the visible page number ends
    // a little to the left of 9000.
    EXPECT_NEAR(texts[3].x + width(texts[3]), 9000, 2);
    // The product is never bold, the others follow the report.
    EXPECT_LT(texts[0].font.lfWeight, 700);
    // 700 is the weight of a bold font in a Windows font description.
    EXPECT_GE(texts[3].font.lfWeight, 700);

    // With the page count unknown only the page number.
    dc.Clear();
    // 0xFFFF marks a page count that is not known. The part in brackets is then left out but the
    // three blanks remain, and the current page is still the 2 set above.
    info.m_nMaxPage = 0xFFFF;
    report.SetLanguage(1033);
    report.PrintHeaderFooter(&dc, &info, content);
    EXPECT_EQ(dc.GetRecords(CRecordingDC::Kind::Text).back().text, u"Page 2   "_qs);
}

// Orientation 1 is landscape and 0 is portrait. Both the printer of the job and the default
// printer must follow the report.
TEST_F(ReportOutput, PreparingSetsTheOrientationAlsoOnTheJobsPrinter)
{
    CApplication* app = CApplication::Instance();
    for (int32_t orientation : {1, 0}) {
        CReportToDo report;
        report.SetOrientation(orientation);
        QPrinter printer(QPrinter::HighResolution);
        // The printer starts with the opposite orientation, so the check can pass only if
        // preparing really changed it.
        printer.setPageOrientation(orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
        Platform::CPrintInfo info;
        info.m_pPrinter = &printer;
        report.OnPreparePrinting(&info);
        EXPECT_EQ(printer.pageLayout().orientation(),
                  orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        // There may be no application object or no default printer where the test runs; then the
        // job's own printer is the one thing checked.
        if (app != nullptr && Platform::GetDefaultPrinter() != nullptr) {
            EXPECT_EQ(Platform::GetDefaultPrinter()->pageLayout().orientation(),
                      printer.pageLayout().orientation());
        }
    }
}

// No layout is ever made here, so the view meets a report whose layout is null. The loop must
// still succeed and stop by itself, with one page counted.
TEST_F(ReportOutput, PrintingWithoutALayoutDrawsNothingAndEndsAfterPageOne)
{
    CReportToDo report;
    CReportPrintView view(&report);
    const QString printed = Path(u"tom.pdf"_qs);
    std::unique_ptr<QPrinter> printer = Platform::MakePdfPrinter(printed, 150);
    Platform::CPrintInfo info;
    info.m_pPrinter = printer.get();
    ASSERT_TRUE(Platform::RunPrintLoop(&view, printer.get(), info));
    EXPECT_EQ(view.m_nPrinted, 1);
}

TEST_F(ReportOutput, MarginsThatLeaveNoRoomAreRefusedBeforeMeasuring)
{
    Persons(3);
    struct Case {
        int left, right, top, bottom;
    };
    // The margins are in millimetres and come as left, right, top, bottom. On an A4 page of 210 by
    // 297 mm, 200 + 200 = 400 leaves nothing of the width in the first case and nothing of the
    // height in the second.
    for (const Case& m : {Case{200, 200, 15, 10}, Case{15, 10, 200, 200}}) {
        CReportToDo report;
        report.SetMargins(m.left, m.right, m.top, m.bottom);
        // The script collects the message boxes of one case, so the counts below start from zero
        // for each set of margins.
        AppTest::BoxScript boxes;
        // Answers the save dialog without showing it: filter 2 means PDF and filter 1 means RTF.
        CReport::SetSaveDialog([&](QWidget*, const QString&, QString& path, int& filter) {
            path = Path(u"ingen.pdf"_qs);
            filter = 2;
            return true;
        });
        report.SaveAs(u"Ovrelund"_qs, QString());
        // The dialog function is static and stays in place until another is set, so the RTF save
        // needs its own.
        CReport::SetSaveDialog([&](QWidget*, const QString&, QString& path, int& filter) {
            path = Path(u"ingen.rtf"_qs);
            filter = 1;
            return true;
        });
        report.SaveAs(u"Ovrelund"_qs, QString());
        // One warning for each of the two saves, and no question about opening a file, because
        // none was written.
        EXPECT_EQ(boxes.Texts(), QStringList(2, u"Marginalerna lämnar ingen plats för rapporten på sidan."_qs));
        EXPECT_FALSE(QFile::exists(Path(u"ingen.pdf"_qs)));
        EXPECT_FALSE(QFile::exists(Path(u"ingen.rtf"_qs)));

        // Printing: one warning, no page drawn, the loop ends.
        const QString printed = Path(u"ingen-utskrift.pdf"_qs);
        std::unique_ptr<QPrinter> printer = Platform::MakePdfPrinter(printed, 150);
        // Making the layout succeeds even with these margins; the refusal comes later, when the
        // pages are to be measured.
        ASSERT_TRUE(report.PrepareAndCreateLayout());
        CReportPrintView view(&report);
        Platform::CPrintInfo info;
        info.m_pPrinter = printer.get();
        Platform::RunPrintLoop(&view, printer.get(), info);
        EXPECT_EQ(view.m_nPrinted, 1);
        // The boxes are counted over the whole case: two from the saves and one from printing. A
        // warning repeated for another page would make the number larger.
        EXPECT_EQ(boxes.boxes.size(), 3u);
    }
}

// Checks the saved PDF from the outside, first in its bytes and then with the PDF tools, once in
// portrait and once in landscape.
TEST_F(ReportOutput, PdfPageSizesMarginsAndInformation)
{
    Persons(2);
    doc->GetSubmitter().SetName(u"Anna Ek"_qs);
    for (int32_t orientation : {0, 1}) {
        CReportToDo report;
        report.SetName(u"Min lista"_qs);
        report.SetOrientation(orientation);
        const QString pdf = Path(QStringLiteral("sida%1.pdf").arg(orientation));
        ASSERT_TRUE(report.SaveAsPDF(pdf, u"Ovrelund 4.10"_qs, u"Anna Ek"_qs));
        const QByteArray bytes = OvlTest::ReadAll(pdf);
        // A4 in points is 595.28 by 841.89, and the page box holds these cut to whole numbers.
        // Landscape swaps the two.
        EXPECT_TRUE(bytes.contains(orientation == 1 ? "/MediaBox [0 0 841 595]" : "/MediaBox [0 0 595 841]"))
            << orientation;
        // The title in the file's metadata.
        EXPECT_TRUE(bytes.contains("<rdf:li xml:lang=\"x-default\">Min lista</rdf:li>"));
        // The checks on the bytes above have run by now. The skip ends the whole test, so the
        // second orientation and the margin check are left out too.
        if (!OvlTest::HaveTool(u"pdfinfo"_qs))
            GTEST_SKIP() << "pdfinfo is not installed";
        QByteArray info;
        OvlTest::RunTool(u"pdfinfo"_qs, {pdf}, &info);
        const QString text = QString::fromUtf8(info);
        // The third argument of SaveAsPDF becomes the author, and the second becomes both creator
        // and producer. The blanks after the labels are the columns of pdfinfo's output and must
        // match exactly.
        EXPECT_TRUE(text.contains(u"Author:          Anna Ek"_qs)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Creator:         Ovrelund 4.10"_qs)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Producer:        Ovrelund 4.10"_qs)) << text.toStdString();
        int code = -1;
        // The code starts at -1, so a run that never sets it does not pass as the 0 of a file
        // without errors.
        EXPECT_TRUE(OvlTest::RunTool(u"qpdf"_qs, {u"--check"_qs, pdf}, nullptr, &code) && code == 0);
        QByteArray fonts;
        OvlTest::RunTool(u"pdffonts"_qs, {pdf}, &fonts);
        EXPECT_TRUE(fonts.contains(" yes ")) << "embedded fonts:\n" << fonts.toStdString();
    }
    // The first element sits at the margins: 15 mm = 850 twips = 42 pt from
    // the left, 15 mm from the top.
    CReportToDo report;
    const QString pdf = Path(u"marginal.pdf"_qs);
    ASSERT_TRUE(report.SaveAsPDF(pdf, u"Ovrelund"_qs, QString()));
    const QByteArray page = OvlTest::PdfPageContents(OvlTest::ReadAll(pdf), 0);
    EXPECT_TRUE(page.contains(" 42 ") || page.contains("42 ")) << page.left(400).toStdString();
}

// Millimetres become twips by 1440 / 25.4 and are cut, not rounded: 15 gives 850.39 and so 850, 10
// gives 566.93 and so 566, 20 gives 1133.86 and so 1133. Rounding would turn 566 into 567 and fail
// here.
TEST_F(ReportOutput, RtfIsMeasuredWithMarginsInTwipsAndLandscape)
{
    Persons(2);
    CReportToDo report;
    report.SetMargins(15, 10, 20, 10);
    report.SetOrientation(1);
    const QString rtf = Path(u"liggande.rtf"_qs);
    ASSERT_TRUE(report.SaveAsRTF(rtf, u"Ovrelund 4.10"_qs, u"Anna Ek"_qs));
    const QByteArray bytes = OvlTest::ReadAll(rtf);
    for (const char* word : {"\\margl850", "\\margr566", "\\margt1133", "\\margb566", "\\landscape"})
        EXPECT_TRUE(bytes.contains(word)) << word;
    // The RTF output uses the second argument as its author, unlike the PDF, where the author is
    // the third.
    EXPECT_TRUE(bytes.contains("{\\*\\author Ovrelund 4.10}")) << "the creator text is the author";
}

// Follows SaveAs through a finished save and a cancelled one with the same report, recording what
// the dialog was offered each time.
TEST_F(ReportOutput, SaveAsAsksTheDialogRemembersTheFilterAndOffersToOpen)
{
    Persons(2);
    CReportToDo report;
    report.SetName(u"Att göra nu"_qs);
    QStringList offeredNames;
    QList<int> offeredFilters;
    // The dialog function reads these variables by reference when it is called, so a block sets
    // its answers before it calls SaveAs.
    QString answerPath;
    int answerFilter = 0;
    bool answerOk = true;
    CReport::SetSaveDialog([&](QWidget*, const QString& name, QString& path, int& filter) {
        // The offered name and filter are noted before the answer overwrites the filter.
        offeredNames.append(name);
        offeredFilters.append(filter);
        path = answerPath;
        filter = answerFilter;
        return answerOk;
    });
    // PDF, answered No.
    {
        AppTest::BoxScript boxes;
        // The answer No ends the save without opening the file in another program.
        boxes.answers = {Platform::BoxButton::No};
        answerPath = Path(u"lista.pdf"_qs);
        answerFilter = 2;
        report.SaveAs(u"Ovrelund"_qs, QString());
        ASSERT_EQ(boxes.boxes.size(), 1u);
        // The question gives the file's name without its folder. Yes is the default button,
        // although the script answers No.
        EXPECT_EQ(boxes.boxes[0].text, u"Klart!\n\nVill du öppna filen lista.pdf nu?"_qs);
        EXPECT_EQ(boxes.boxes[0].defaultButton, Platform::BoxButton::Yes);
        EXPECT_TRUE(QFile::exists(answerPath));
    }
    // Cancelled: nothing written, the dialog started with PDF.
    {
        AppTest::BoxScript boxes;
        answerOk = false;
        answerPath = Path(u"avbruten.rtf"_qs);
        report.SaveAs(u"Ovrelund"_qs, QString());
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_FALSE(QFile::exists(answerPath));
    }
    EXPECT_EQ(offeredNames, QStringList(2, u"Att göra nu"_qs));
    // The first dialog starts with filter 1. The save as PDF stores filter 2, which the second
    // dialog is then offered, and it is still 2 after the cancelled save.
    EXPECT_EQ(offeredFilters, (QList<int>{1, 2}));
    EXPECT_EQ(CReport::GetSaveFilterIndex(), 2);
}

// Both formats must fail with one error box each, drop the layout, and leave the file that is in
// the way as it was.
TEST_F(ReportOutput, AFileThatCannotBeCreatedIsReportedWithoutTheQuestion)
{
    Persons(2);
    CReportToDo report;
    // A path beneath a file: no folder can hold it.
    const QString blocker = Path(u"fil.txt"_qs);
    ASSERT_TRUE(DocFixture::WriteFile(blocker, "tidigare"));
    for (int filter : {1, 2}) {
        SCOPED_TRACE(filter);
        AppTest::BoxScript boxes;
        CReport::SetSaveDialog([&](QWidget*, const QString&, QString& path, int& f) {
            // The path uses fil.txt as if it were a folder, for example "fil.txt/rapport.pdf", so
            // creating the file has to fail.
            path = blocker + (filter == 2 ? u"/rapport.pdf"_qs : u"/rapport.rtf"_qs);
            f = filter;
            return true;
        });
        report.SaveAs(u"Ovrelund"_qs, QString());
        ASSERT_EQ(boxes.boxes.size(), 1u) << "the error, and no question";
        EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Critical);
        // A failed save must drop its layout just as a finished one does, so that the next round
        // starts without it.
        EXPECT_EQ(report.GetLayout(), nullptr);
    }
    EXPECT_EQ(OvlTest::ReadAll(blocker), QByteArray("tidigare"));
}

TEST_F(ReportOutput, ASaveOverAnEarlierFileKeepsItsBitsOrTheWholeFile)
{
    // A report saved over an earlier file of the user's own (0640, bits the
    // writer's temporary does not start with): finished,
    // the file keeps its bits; refused part-way, the earlier file stays byte
    // for byte, the message names it, and nothing is left beside it.
    Persons(kThreePages);
    CReportToDo report;
    // The earlier content is much longer than the size limit below and starts like neither format,
    // so a file cut short, overwritten in part or not replaced shows in the comparisons.
    const QByteArray earlier(100000, 'e');
    const struct {
        const char* name;
        const char* start;
        // SaveAsPDF and SaveAsRTF have the same signature, so a pointer to the member function
        // lets one loop put both through the same steps.
        bool (CReport::*save)(const QString&, const QString&, const QString&);
    } cases[] = {{"rapport.pdf", "%PDF-", &CReport::SaveAsPDF}, {"rapport.rtf", "{\\rtf1", &CReport::SaveAsRTF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QString::fromUtf8(c.name));
        ASSERT_TRUE(DocFixture::WriteFile(path, earlier));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        {
            AppTest::BoxScript boxes;
            // Writing beyond 2000 bytes fails from here to the end of the block, which breaks off
            // the save part-way. The limit has to be gone before the second save, and the block
            // sees to that.
            OvlTest::CFileSizeLimit limit(2000);
            EXPECT_FALSE((report.*c.save)(path, u"Ovrelund"_qs, QString()));
            ASSERT_EQ(boxes.boxes.size(), 1u);
            // The message must name the path that was asked for and not a temporary file, and give
            // the system's text for EFBIG, the error for a file that grows too large.
            EXPECT_EQ(boxes.boxes[0].text, FormatResString2(40051, path, OvlTest::SystemErrorText(EFBIG)));
        }
        EXPECT_EQ(OvlTest::ReadAll(path), earlier);
        // Hidden entries are listed too, so a temporary file whose name starts with a dot would
        // also be found.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QString::fromUtf8(c.name)});

        // The same report is saved again after the failure, which shows that the broken save left
        // nothing in it that stops the next one.
        ASSERT_TRUE((report.*c.save)(path, u"Ovrelund"_qs, QString()));
        EXPECT_TRUE(OvlTest::ReadAll(path).startsWith(c.start));
        // The mask drops the file type from the mode and keeps the permission bits, so the
        // comparison is with plain 0640.
        EXPECT_EQ(OvlTest::ModeOf(path) & 07777, mode_t(0640));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QString::fromUtf8(c.name)});
    }
}

TEST_F(ReportOutput, ASaveThroughALinkReplacesTheFileItNames)
{
    // The user's report file is a link into another folder (a synced one),
    // to a file there (0640) or to one not there yet: the file the link
    // names is replaced whole, or made, in its own folder, with its bits,
    // and the link stays as it was.
    Persons(kThreePages);
    CReportToDo report;
    for (const bool there : {true, false}) {
        SCOPED_TRACE(there ? "a link to a file" : "a link to a file not there yet");
        // The link and its target lie in separate folders, so it can be seen in which of them the
        // file was made.
        QTemporaryDir folder, synced;
        const QString link = folder.filePath(u"rapport.pdf"_qs);
        const QString target = synced.filePath(u"rapport.pdf"_qs);
        if (there) {
            ASSERT_TRUE(DocFixture::WriteFile(target, QByteArray(100000, 'e')));
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
        }
        // A symbolic link can be made before its target exists; in the second case it points to
        // nothing until the report is saved.
        ASSERT_TRUE(QFile::link(target, link));
        ASSERT_TRUE(report.SaveAsPDF(link, u"Ovrelund"_qs, QString()));
        // Moving a finished file onto the link's own path would replace the link with a plain
        // file, so the writer has to find the target first and replace that.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
        const QByteArray written = OvlTest::ReadAll(target);
        EXPECT_TRUE(written.startsWith("%PDF-"));
        // A PDF ends with "%%EOF", so finding the marker at the end shows that the file was
        // written to its last line. Trimming removes the line break that may follow it.
        EXPECT_TRUE(written.trimmed().endsWith("%%EOF"));
        if (there) {
            // Just the first case has earlier bits to keep; for a file made anew no mode is
            // expected.
            EXPECT_EQ(OvlTest::ModeOf(target) & 07777, mode_t(0640));
        }
        // The target's folder must hold the report and nothing else, hidden files included, so no
        // temporary file may remain there.
        EXPECT_EQ(QDir(synced.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{u"rapport.pdf"_qs});
    }
}

} // namespace
