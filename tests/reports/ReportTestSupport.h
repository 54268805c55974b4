// What the report tests share, and what the tests of every later report
// kind reuse: a document with a settings store and a fixed today, the three
// outputs of a report read back as text (the PDF file through poppler's
// pdftotext, the RTF file through a reader of our own and through
// LibreOffice, the printed pages of the virtual printer), the footer of a
// printed page checked and taken off, and the comparison with a text
// written by hand in tests/data/reports/.
#pragma once

#include "foundation/Icons.h"
#include "foundation/Language.h"
#include "app/Doc.h"
#include "dates/Date.h"
#include "foundation/Registry.h"
#include "foundation/Version.h"
#include "layout/Layout.h"
#include "model/Event.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Place.h"
#include "platform/MessageBoxService.h"
#include "platform/Print.h"
#include "platform/PrintInfo.h"
#include "platform/Settings.h"
#include "reports/Report.h"
#include "reports/ReportParts.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/PrintTestSupport.h"
#include "tests/reports/ReportPrintView.h"
#include "tests/common/FixedToday.h"
#include "tests/common/TestSupport.h"
#include "tests/layout/PdfTestSupport.h"
#include "tests/layout/RtfTestSupport.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace ReportTest {

using namespace Tolvhus;

// A document (AppTest::DocFixture) with an empty Reports section, the
// report kinds installed and today fixed at 2024-06-15.
class ReportFixture : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        SetUpIconTheme(); // as the program does at start-up: the pages' icons
        RegInitApplication();
        RegOpenAppKey().DeleteTree(QStringLiteral("Reports"));
        InstallReportParts();
        m_nLanguage = g_nProgramLanguage;
        CReport::SetSaveFilterIndex(1);
        // Message boxes need a window to belong to.
        Platform::SetMainWindow(&m_window);
    }
    void TearDown() override
    {
        Platform::SetMainWindow(nullptr);
        CReport::SetSaveDialog(nullptr);
        g_nProgramLanguage = m_nLanguage;
        RegExitApplication();
        AppTest::DocFixture::TearDown();
    }

    static CEvent* AddEvent(CPerson* person, int32_t type, int16_t year = 0, uint8_t month = 0, uint8_t day = 0,
                            const QString& place = QString())
    {
        CEvent* event = NewEvent(type);
        if (year != 0)
            event->GetDate().SetExact(year, month, day);
        if (!place.isEmpty()) {
            CPlace* p = NewPlace();
            p->SetName(place);
            GetPlaces()->Add(p);
            event->SetPlace(p);
        }
        person->GetEvents().Add(event);
        return event;
    }
    static void SetToDo(CPerson* person, const QString& text, const QString& confidential = QString())
    {
        CNote note;
        note.SetText(0, text);
        note.SetText(1, confidential);
        person->SetToDoNote(note);
    }

    // The report saved as PDF by the generator, as RTF, and printed on the
    // virtual printer: each gives the text of tests/data/reports/<file>
    // (the printed pages without their footers). Skips without pdftotext.
    void ExpectSameTextEverywhere(CReport& report, const QString& file);

    int32_t m_nLanguage = 0;
    OvlTest::FixedToday m_today;
    QWidget m_window;
};

// Blanks of every kind collapsed into one, none at the ends.
inline QString Collapse(const QString& text)
{
    return text.simplified();
}

// The expected text of tests/data/reports/<name>, collapsed.
inline QString Expected(const QString& name)
{
    return Collapse(QString::fromUtf8(OvlTest::ReadAll(OvlTest::DataPath(QStringLiteral("reports/") + name))));
}

// Collapsed texts equal; a mismatch prints both.
#define EXPECT_SAME_TEXT(expected, actual)                                                                   \
    EXPECT_EQ(ReportTest::Collapse(expected).toStdString(), ReportTest::Collapse(actual).toStdString())

// The text of an RTF file as a reader sees it: paragraphs and cells end in
// a line break, \uN and \'hh (code page 1252) become their characters, a
// link shows its result; destination groups ({\* ...}, the font, colour and
// style tables, the information group, pictures) are skipped.
inline QString RtfToText(const QByteArray& rtf)
{
    static const QSet<QByteArray> kDestinations = {"fonttbl", "colortbl", "stylesheet", "info", "pict",
                                                   "header", "footer", "fldinst", "listtable", "listoverridetable"};
    QString out;
    struct Group {
        bool skip = false;
        int uc = 1;
    };
    std::vector<Group> stack{Group{}};
    int pendingSkip = 0; // characters to drop after a \uN
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n;) {
        const char c = rtf[i];
        Group& g = stack.back();
        if (c == '{') {
            stack.push_back(g);
            ++i;
            if (i + 1 < n && rtf[i] == '\\' && rtf[i + 1] == '*')
                stack.back().skip = true;
            continue;
        }
        if (c == '}') {
            if (stack.size() > 1)
                stack.pop_back();
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (pendingSkip > 0)
                --pendingSkip;
            else if (!g.skip)
                out += QLatin1Char(c);
            ++i;
            continue;
        }
        // A control symbol or word.
        ++i;
        if (i >= n)
            break;
        const char s = rtf[i];
        if (s == '\'') {
            const QByteArray hex = rtf.mid(i + 1, 2);
            i += 3;
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            if (!g.skip) {
                const QByteArray byte = QByteArray::fromHex(hex);
                out += QString::fromLatin1(byte); // the writer's 1252 letters are those of Latin-1 here
            }
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(s))) {
            ++i;
            if (!g.skip && (s == '\\' || s == '{' || s == '}'))
                out += QChar::fromLatin1(s);
            else if (!g.skip && s == '~')
                out += u' ';
            continue;
        }
        qsizetype start = i;
        while (i < n && std::isalpha(static_cast<unsigned char>(rtf[i])))
            ++i;
        const QByteArray word = rtf.mid(start, i - start);
        qsizetype numStart = i;
        if (i < n && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i]))))
            ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(rtf[i])))
            ++i;
        const bool hasNumber = i > numStart;
        const int number = hasNumber ? rtf.mid(numStart, i - numStart).toInt() : 0;
        if (i < n && rtf[i] == ' ')
            ++i;
        if (kDestinations.contains(word)) {
            g.skip = true;
            continue;
        }
        if (g.skip)
            continue;
        if (word == "uc")
            g.uc = number;
        else if (word == "u") {
            out += QChar(char16_t(number < 0 ? number + 65536 : number));
            pendingSkip = g.uc;
        } else if (word == "par" || word == "line" || word == "cell" || word == "row" || word == "page")
            out += u'\n';
        else if (word == "tab")
            out += u'\t';
    }
    return out;
}

// The report built and printed on the virtual printer into the file; the
// loop's result.
inline bool PrintToPdf(CReport& report, const QString& path, int dpi = 300)
{
    std::unique_ptr<QPrinter> printer = Platform::MakePdfPrinter(path, dpi);
    if (!report.PrepareAndCreateLayout())
        return false;
    CReportPrintView view(&report);
    Platform::CPrintInfo info;
    info.m_pPrinter = printer.get();
    view.OnPreparePrinting(&info);
    return Platform::RunPrintLoop(&view, printer.get(), info);
}

// The text of a PDF file through pdftotext (-raw, UTF-8); the pages parted
// by form feeds. Empty when the tool is missing.
inline QString PdfText(const QString& path)
{
    QByteArray out;
    if (!OvlTest::RunTool(QStringLiteral("pdftotext"),
                          {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                           QStringLiteral("-")},
                          &out))
        return QString();
    return QString::fromUtf8(out);
}

inline QStringList PdfPages(const QString& path)
{
    QStringList pages = PdfText(path).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The footer that a printed page ends with: the product, the archive's
// file name, today's date and "<page word> n (count)". Checks that the
// page's text holds each of them and returns the text without them.
inline QString TakeOffFooter(const QString& pageText, const QString& pageWord, int page, int count,
                             const QString& date)
{
    QString text = Collapse(pageText);
    const QStringList parts = {GetProductNameAndVersion(), GetArchiveFileName(), date,
                               pageWord + u' ' + QString::number(page) + QStringLiteral(" (") +
                                   QString::number(count) + u')'};
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        const qsizetype at = text.lastIndexOf(part);
        EXPECT_GE(at, 0) << "the footer of page " << page << " lacks \"" << part.toStdString() << "\" in\n"
                         << text.toStdString();
        if (at >= 0)
            text.remove(at, part.size());
    }
    return Collapse(text);
}

inline void ReportFixture::ExpectSameTextEverywhere(CReport& report, const QString& file)
{
    SCOPED_TRACE(file.toStdString());
    if (!OvlTest::HaveTool(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext is not installed";
    const QString expected = Expected(file);
    ASSERT_FALSE(expected.isEmpty());
    const QString pdf = Path(QStringLiteral("rapport.pdf"));
    ASSERT_TRUE(report.SaveAsPDF(pdf, QStringLiteral("Ovrelund 4.10"), QString()));
    EXPECT_SAME_TEXT(expected, PdfText(pdf));
    const QString rtf = Path(QStringLiteral("rapport.rtf"));
    ASSERT_TRUE(report.SaveAsRTF(rtf, QStringLiteral("Ovrelund 4.10"), QString()));
    EXPECT_SAME_TEXT(expected, RtfToText(OvlTest::ReadAll(rtf)));
    const QString printed = Path(QStringLiteral("utskrift.pdf"));
    ASSERT_TRUE(PrintToPdf(report, printed));
    const QStringList pages = PdfPages(printed);
    QString body;
    for (int i = 0; i < pages.size(); ++i)
        body += u' ' + TakeOffFooter(pages[i], CLanguage(report.GetLanguage()).GetWord(153), i + 1,
                                     int(pages.size()), QStringLiteral("2024-06-15"));
    EXPECT_SAME_TEXT(expected, body);
}

} // namespace ReportTest
