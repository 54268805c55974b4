/*
 * Exercises the calendar window's feast list and index list, and the pages printed from them,
 * through the same commands the program's menus send. Rows are checked by drawing them on a
 * recording device context and reading back the texts, colours and weights, so the expectations
 * concern what a user would see. The fixtures open the window for a date, switch it to a view and
 * hand the test that view's list. Current day, window position, print dialogs and default printer
 * are program-wide state, which is why set-up and tear-down reset them around a test. Modal
 * dialogs are answered by a timer queued before the command that opens them, and a failing almanac
 * shows what survives an error in mid-fill.
 */
#include "almanac/AlmanacIds.h"
#include "almanac/AlmanacIndex.h"
#include "almanac/AlmanacSwedish.h"
#include "almanac/CalendarAlmanacView.h"
#include "almanac/CalendarEventPropertiesDialog.h"
#include "almanac/CalendarFeastsView.h"
#include "almanac/CalendarFrame.h"
#include "almanac/CalendarIndexView.h"
#include "almanac/CalendarPrinting.h"
#include "foundation/Icons.h"
#include "foundation/Exception.h"
#include "platform/AppIdentity.h"
#include "platform/MessageBoxService.h"
#include "platform/RecordingDC.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QDir>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using namespace Tolvhus;

namespace {

// The helpers hand this colour to the drawing calls and then look for it in the records, so a red
// flag means the list chose the highlight colour it was given.
constexpr COLORREF kRed = RGB(255, 0, 0);

// One entry per text drawn, in drawing order. The three lists run in parallel: red[i] and bold[i]
// describe texts[i], so an index into one is valid in the others.
struct DrawnRow {
    QStringList texts;
    std::vector<bool> red;
    std::vector<bool> bold;
    QString Joined() const { return texts.join(QString()); }
};

DrawnRow Drawn(const CRecordingDC& dc)
{
    DrawnRow row;
    for (const auto& t : dc.GetRecords(CRecordingDC::Kind::Text)) {
        row.texts << t.text;
        row.red.push_back(t.textColor == kRed);
        // 700 is the Win32 FW_BOLD weight; anything heavier counts as bold too.
        row.bold.push_back(t.font.lfWeight >= 700);
    }
    return row;
}

// Draws a single row without the list being on the screen. The result has one text per column,
// which lets tests address the name as texts[3].
DrawnRow FeastRow(const CCalendarFeastListCtrl* list, int row)
{
    CRecordingDC dc;
    list->DrawFeastItem(&dc, row, CRect(0, 0, 600, 20), kRed);
    return Drawn(dc);
}

// The caller names the row taken to be above, since an index row leaves out a name that its
// predecessor already shows. Passing -1 means nothing is above, so the row is drawn in full.
DrawnRow IndexRow(const CCalendarIndexListCtrl* list, int row, int previous)
{
    CRecordingDC dc;
    list->DrawIndexItem(&dc, row, previous, CRect(0, 0, 600, 20), kRed);
    return Drawn(dc);
}

// The print dialog answered without showing it.
class CAnsweredPrintDialogs : public Platform::CPrintDialogs {
public:
    // Leaves the printer and the print info untouched, so a print job runs with whatever settings
    // the program had prepared. The counter lets a test tell that the dialog was reached at all.
    bool AskPrint(QPrinter*, Platform::CPrintInfo*) override
    {
        ++asked;
        return answer;
    }
    void ShowPreview(QPrinter*, int, const Platform::PreviewPainter&) override {}
    bool answer = true;
    int asked = 0;
};

// Gives a test a fresh owner widget and a calendar that remembers nothing from the test before.
// Tests open the window themselves through Show or Feasts.
class AlmanacViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpIconTheme(); // as the program does at start-up
        Platform::SetAppIdentity({QStringLiteral("Ovrelund"), QStringLiteral("Tolvhus"), QStringLiteral("Ovrelund")});
        // Both calls return references to state that outlives a window. Without the reset, a test
        // would start at the day and position left by the one run before it.
        CalendarCurrentDay() = 0;
        CalendarWindowRect() = QRect();
        m_owner = new QWidget;
    }
    void TearDown() override
    {
        // Back to the program's own dialogs and printer, so that a later test cannot reach a
        // dialog object that lived in an earlier test's body.
        Platform::SetPrintDialogs(nullptr);
        Platform::SetDefaultPrinter(nullptr);
        if (CCalendarFrame* window = GetCalendarWindow())
            window->close();
        // Deletion by deleteLater waits for an event loop, and none is running here. Sending the
        // deferred deletes by hand lets them happen before the owner widget is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_owner;
        Platform::ClearAppIdentity();
    }

    CCalendarFrame* Show(int year, int month, int day) { return ShowCalendarWindow(m_owner, year, month, day); }
    // The window has to be switched to the feasts view before its list is used; the year shown is
    // that of the date passed in.
    CCalendarFeastListCtrl* Feasts(int year, int month, int day)
    {
        CCalendarFrame* window = Show(year, month, day);
        window->Execute(ID_CALENDAR_FEASTS_VIEW);
        return window->GetFeastsView()->GetList();
    }
    // Turns the shared day number back into year, month and day by the Swedish calendar, so tests
    // can compare plain dates.
    static CCalendarDate Current() { return CCalendarSwedish().DayNumberToDate(CalendarCurrentDay()); }
    // Searches by the name as drawn, in the fourth column, so the result depends on whether modern
    // names are switched on. Gives the first match, or -1 when no row shows the text.
    static int FindFeast(const CCalendarFeastListCtrl* list, const QString& text)
    {
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (FeastRow(list, row).texts.value(3) == text)
                return row;
        return -1;
    }
    // Folds the list's success flag and row number into one value, with -1 for no selection.
    static int Selected(const CSingleSelectionListCtrl* list)
    {
        int row = -1;
        return list->GetSelectedItem(row) ? row : -1;
    }

    QWidget* m_owner = nullptr;
};

TEST_F(AlmanacViews, TheFeastsOfTheYearInDateOrderInFourColumns)
{
    CCalendarFeastListCtrl* list = Feasts(2026, 1, 1);
    // Easter Day serves as the sample because it is a red day whose date moves: in 2026 it falls
    // on Sunday 5 April. The day number is padded to two places, hence the blank in \" 5\".
    const int easter = FindFeast(list, QStringLiteral("Påskdagen"));
    ASSERT_NE(easter, -1);
    const DrawnRow row = FeastRow(list, easter);
    EXPECT_EQ(row.texts, QStringList({QStringLiteral("Sö"), QStringLiteral(" 5"), QStringLiteral("Apr"),
                                      QStringLiteral("Påskdagen")}));
    // A red day is red in all four columns, not only in its name.
    EXPECT_EQ(row.red, std::vector<bool>(4, true));
    EXPECT_FALSE(FeastRow(list, FindFeast(list, QStringLiteral("Alla Hjärtans dag"))).red[3]);
    // Rows follow the dates; a day's movable feasts before its fixed days.
    int32_t previous = 0;
    for (int r = 0; r < list->GetItemCount(); ++r) {
        // Equal day numbers are allowed, since several feasts can share a day and each has a row
        // of its own.
        EXPECT_GE(list->GetItemDayNumber(r), previous);
        previous = list->GetItemDayNumber(r);
    }
    list = Feasts(2025, 2, 2);
    const int candlemas = FindFeast(list, QStringLiteral("Kyndelsmässodagen"));
    ASSERT_NE(candlemas, -1);
    // Kyndelsmässodagen falls on 2 February itself in 2025, so that day holds a movable feast with
    // a fixed day right after it. This pins the order within a single day.
    EXPECT_EQ(list->GetOccurrence(candlemas)->m_nMovable, 1);
    EXPECT_EQ(list->GetOccurrence(candlemas + 1)->m_nMovable, 0);
    EXPECT_EQ(Selected(list), candlemas); // the first row of the current day
    // Red name days come last on their day: 24 February 1700 was red.
    list = Feasts(1700, 2, 24);
    const int matthias = FindFeast(list, QStringLiteral("Mattias"));
    ASSERT_NE(matthias, -1);
    EXPECT_EQ(list->GetOccurrence(matthias)->m_nDay, 24);
}

TEST_F(AlmanacViews, ModernNamesShowTheCanonicalNames)
{
    CCalendarFeastListCtrl* list = Feasts(2025, 1, 1);
    EXPECT_NE(FindFeast(list, QStringLiteral("Sönd. e. nyår")), -1);
    // The switch must act on the list already shown: the same list pointer is searched before and
    // after, and the abbreviated name has to be gone, not merely joined by the full one.
    GetCalendarWindow()->Execute(ID_CALENDAR_MODERN_NAMES);
    EXPECT_EQ(FindFeast(list, QStringLiteral("Sönd. e. nyår")), -1);
    EXPECT_NE(FindFeast(list, QStringLiteral("Söndagen efter Nyår")), -1);
}

TEST_F(AlmanacViews, SteppingTheYearFollowsTheSelectedFeast)
{
    CCalendarFeastListCtrl* list = Feasts(2025, 4, 20); // Easter Day 2025
    CCalendarFrame* window = GetCalendarWindow();
    ASSERT_EQ(FeastRow(list, Selected(list)).texts.value(3), QStringLiteral("Påskdagen"));
    // Easter moves from 20 April 2025 to 5 April 2026. A step that kept the date instead of the
    // feast would land on 20 April and fail the date checks below.
    EXPECT_TRUE(window->Execute(ID_CALENDAR_NEXT_YEAR));
    EXPECT_EQ(FeastRow(list, Selected(list)).texts.value(3), QStringLiteral("Påskdagen"));
    const CCalendarDate easter = Current();
    EXPECT_EQ(easter.m_nYear, 2026);
    EXPECT_EQ(easter.m_nMonth, 4u);
    EXPECT_EQ(easter.m_nDay, 5u);
    EXPECT_EQ(window->GetYearField()->text(), QStringLiteral("2026"));
    // A date asked for while a feast is remembered is the date shown.
    Show(1990, 7, 7);
    EXPECT_EQ(Current().m_nYear, 1990);
    EXPECT_EQ(Current().m_nMonth, 7u);
    EXPECT_EQ(Current().m_nDay, 7u);

    // "Svenska Flaggans dag" ends with 1982 (then the day has another
    // name): no row in 1983, the name is kept and the day is the one the
    // step gave.
    Show(1982, 6, 6);
    window->Execute(ID_CALENDAR_FEASTS_VIEW);
    list->SelectItem(FindFeast(list, QStringLiteral("Svenska Flaggans dag")));
    ASSERT_EQ(FeastRow(list, Selected(list)).texts.value(3), QStringLiteral("Svenska Flaggans dag"));
    window->Execute(ID_CALENDAR_NEXT_YEAR);
    // With no row of that name in the new year nothing is selected, yet the name stays remembered,
    // which is what lets the step back to 1982 find the row again.
    EXPECT_EQ(Selected(list), -1);
    EXPECT_EQ(QString::fromUtf16(list->GetRememberedName().GetData(), list->GetRememberedName().GetLength()),
              QStringLiteral("Svenska Flaggans dag"));
    EXPECT_EQ(Current().m_nYear, 1983);
    EXPECT_EQ(Current().m_nDay, 6u);
    // Back in 1982 it is found again; hiding the view forgets it.
    window->Execute(ID_CALENDAR_PREV_YEAR);
    EXPECT_EQ(FeastRow(list, Selected(list)).texts.value(3), QStringLiteral("Svenska Flaggans dag"));
    window->Execute(ID_CALENDAR_ALMANAC_VIEW);
    // Leaving the feasts view drops the remembered name, so later year steps in another view are
    // not steered by a feast picked here.
    EXPECT_TRUE(list->GetRememberedName().IsEmpty());
}

TEST_F(AlmanacViews, SelectingAFeastMakesItsDateCurrentAndCopyDateCopiesIt)
{
    CCalendarFeastListCtrl* list = Feasts(2026, 1, 1);
    CCalendarFrame* window = GetCalendarWindow();
    // Stepping by month is switched off while the feasts of a whole year are listed.
    EXPECT_FALSE(window->IsCommandEnabled(ID_CALENDAR_NEXT_MONTH));
    list->SelectItem(FindFeast(list, QStringLiteral("Påskdagen")));
    EXPECT_EQ(Current().m_nMonth, 4u);
    EXPECT_EQ(Current().m_nDay, 5u);
    // The month list counts from 0, so index 3 is April, the same month as m_nMonth 4.
    EXPECT_EQ(window->GetMonthList()->currentIndex(), 3);
    // Emptied first, so text left from elsewhere cannot pass for the copied date.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(window->Execute(ID_CALENDAR_COPY_DATE));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2026-04-05"));
    EXPECT_TRUE(window->IsCommandEnabled(ID_CALENDAR_PROPERTIES));
}

// Runs a modal dialog's command and hands the dialog to the check, then closes it.
template <class Dialog, class Check>
bool RunModal(CCalendarFrame* window, uint32_t command, Check check)
{
    bool seen = false;
    // Must be queued before the command runs: a modal dialog blocks Execute in its own event loop,
    // and that loop is what fires this timer.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            seen = true;
            check(dialog);
            // As the user does it: the OK (or "Stäng") button.
            dialog->template GetDlgItemAs<QAbstractButton>(Platform::IDOK)->click();
        }
    });
    window->Execute(command);
    return seen;
}

TEST_F(AlmanacViews, PropertiesOfAFeastDescribeItsName)
{
    CCalendarFeastListCtrl* list = Feasts(2026, 1, 1);
    list->SelectItem(FindFeast(list, QStringLiteral("Påskdagen")));
    QString name;
    EXPECT_TRUE(RunModal<CCalendarEventPropertiesDialog>(GetCalendarWindow(), ID_CALENDAR_PROPERTIES,
                                                         [&](CCalendarEventPropertiesDialog* d) {
                                                             // The name is copied into a QString while the dialog
                                                             // is still open; after RunModal returns, the dialog
                                                             // pointer must not be used.
                                                             name = QString::fromUtf16(d->GetName().GetData(),
                                                                                       d->GetName().GetLength());
                                                         }));
    EXPECT_EQ(name, QStringLiteral("Påskdagen"));
}

// The pages of a view printed on a recording context whose page holds
// `rows` rows below the title (one logical unit a hundredth of a millimetre).
int PrintPages(CCalendarPrintView* view, CRecordingDC& dc, int lineHimetric, int rows, QStringList* titles = nullptr,
               const QString& title = QString())
{
    // 2540 units to the inch make one unit a hundredth of a millimetre, so the positions in the
    // records can be read as lengths: 2000 is 20 mm.
    dc.SetDeviceCaps(LOGPIXELSX, 2540);
    dc.SetDeviceCaps(LOGPIXELSY, 2540);
    Platform::CPrintInfo info;
    // The height is made of two margins of 2000, two lines for the title and the gap under it, and
    // the rows. With lines of 423 and 40 rows that is 4000 + 42 * 423 = 21766.
    info.m_rectDraw = QRect(0, 0, 21000, 4000 + (2 + rows) * lineHimetric);
    // The pages as the print loop asks for them.
    int pages = 0;
    // The last page number is read again before each page, so a view may set it while printing.
    // The page counter rises only after a page was drawn, so a page refused in OnPrepareDC is not
    // counted.
    for (info.m_nCurPage = 1; info.m_nCurPage <= info.m_nMaxPage; ++info.m_nCurPage, ++pages) {
        view->OnPrepareDC(&dc, &info);
        // The view can end the job here, and this has to be looked at before OnPrint, or a page
        // past the end would be drawn and counted.
        if (!info.m_bContinuePrinting)
            break;
        view->OnPrint(&dc, &info);
    }
    // Collects one entry per heading drawn, so the caller can compare the number of headings with
    // the number of pages.
    if (titles)
        for (const auto& t : dc.GetRecords(CRecordingDC::Kind::Text))
            if (t.text == title)
                *titles << t.text;
    return pages;
}

TEST_F(AlmanacViews, TheFeastsPrintAsPagesEachWithTheTitle)
{
    CCalendarFeastListCtrl* list = Feasts(2026, 1, 1);
    const int rows = list->GetItemCount();
    // More than 80 rows at 40 a page means at least three pages, so there is a page between the
    // first and the last.
    ASSERT_GT(rows, 80);
    CRecordingDC dc;
    QStringList titles;
    const int pages = PrintPages(GetCalendarWindow()->GetFeastsView(), dc, 423, 40, &titles,
                                 QStringLiteral("Årets dagar 2026"));
    // Rounds up, as the last page may be partly filled: 81 rows give (81 + 39) / 40 = 3 pages.
    EXPECT_EQ(pages, (rows + 39) / 40);
    EXPECT_EQ(titles.size(), pages);
    // The title in Arial 12 points at the margins' corner (20 mm), the rows
    // in Arial 10 points from two lines (4.23 mm each) below it.
    const auto records = dc.GetRecords(CRecordingDC::Kind::Text);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].text, QStringLiteral("Årets dagar 2026"));
    EXPECT_EQ(records[0].x, 2000);
    EXPECT_EQ(records[0].y, 2000);
    EXPECT_EQ(records[0].font.GetFaceName(), QStringLiteral("Arial"));
    // A negative lfHeight gives the character height without internal leading. 12 points are 12 /
    // 72 of 2540 units, about 423, and 10 points come to about 352.
    EXPECT_EQ(records[0].font.lfHeight, -423);
    ASSERT_GT(records.size(), 4u);
    EXPECT_EQ(records[1].font.GetFaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(records[1].font.lfHeight, -352);
    EXPECT_GE(records[1].x, 2000);
    // The first row has to start within the third line from the margin, between 2846 and 3269.
    EXPECT_GE(records[1].y, 2000 + 2 * 423);
    EXPECT_LT(records[1].y, 2000 + 3 * 423);
    // Every row once, red ones in printer red.
    int easter = 0;
    for (const auto& t : dc.GetRecords(CRecordingDC::Kind::Text))
        if (t.text == QStringLiteral("Påskdagen")) {
            ++easter;
            EXPECT_EQ(t.textColor, kRed);
        }
    // A count of one across all pages shows that this row was neither lost nor repeated at a page
    // break.
    EXPECT_EQ(easter, 1);
    // A page too small for one row still prints one.
    CRecordingDC tiny;
    // With no room for rows the page is 4846 high. The view has to put one row on it regardless,
    // or printing would never advance, so there are as many pages as rows.
    EXPECT_EQ(PrintPages(GetCalendarWindow()->GetFeastsView(), tiny, 423, 0), rows);
}

TEST_F(AlmanacViews, PrintingFromTheMenuGivesPagesOnThePrinter)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are needed to read the printed pages";
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
    CAnsweredPrintDialogs dialogs;
    Platform::SetPrintDialogs(&dialogs);
    Platform::SetDefaultPrinter(Platform::MakePdfPrinter(pdf));
    // Runs a tool to its end and returns what it wrote to standard output. The text is read as
    // UTF-8, which the Swedish letters in the checks need.
    auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    CCalendarFrame* window = Show(2025, 12, 24);
    EXPECT_TRUE(window->Execute(ID_CALENDAR_PRINT));
    EXPECT_EQ(dialogs.asked, 1);
    // The line break after the 1 matters: without it, 10 or 12 pages would match as well.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("Julafton")));

    window->Execute(ID_CALENDAR_FEASTS_VIEW);
    // Removes the first result, so the checks that follow cannot read the almanac page printed
    // above.
    QFile::remove(pdf);
    EXPECT_TRUE(window->Execute(ID_CALENDAR_PRINT));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    const int count = pages.captured(1).toInt();
    EXPECT_GE(count, 2);
    // Extracts the last page alone by giving its number as both first and last page. Finding the
    // title there shows that it is repeated, and Nyårsafton, 31 December, that the list was
    // printed to the end of the year.
    const QString last = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(count),
                                                           QStringLiteral("-l"), QString::number(count), pdf,
                                                           QStringLiteral("-")});
    EXPECT_TRUE(last.contains(QStringLiteral("Årets dagar 2025")));
    EXPECT_TRUE(last.contains(QStringLiteral("Nyårsafton")));

    // A cancelled dialog prints nothing.
    QFile::remove(pdf);
    dialogs.answer = false;
    window->Execute(ID_CALENDAR_PRINT);
    EXPECT_FALSE(QFile::exists(pdf));
}

// Adds the index helpers to the set-up, tear-down and feast helpers of the base fixture.
class AlmanacIndex : public AlmanacViews {
protected:
    // The date is only needed to open the window. The index spans many years, so its rows do not
    // depend on the 2025 given here.
    CCalendarIndexListCtrl* Index()
    {
        CCalendarFrame* window = Show(2025, 6, 1);
        window->Execute(ID_CALENDAR_INDEX_VIEW);
        return window->GetIndexView()->GetList();
    }
    // The rows of the text; of one kind when asked.
    static std::vector<int> RowsOf(const CCalendarIndexListCtrl* list, const QString& text, int kind = -1)
    {
        std::vector<int> rows;
        for (int r = 0; r < list->GetItemCount(); ++r) {
            const CAlmanacIndex* row = list->GetIndexItem(r);
            // Compares through a view with an explicit length, so the row's text is neither copied
            // nor expected to end in a zero. A negative kind matches rows of whatever kind.
            if (QStringView(row->m_text.GetData(), row->m_text.GetLength()) == text &&
                (kind < 0 || row->m_nKind == kind))
                rows.push_back(r);
        }
        return rows;
    }
};

TEST_F(AlmanacIndex, IsBuiltOnceWithTheFirstRowSelected)
{
    CCalendarIndexListCtrl* list = Index();
    ASSERT_GT(list->GetItemCount(), 1000);
    EXPECT_EQ(Selected(list), 0);
    // The address of the first item is kept, not its text: a rebuilt index would show the same
    // text but hold new items.
    const CAlmanacIndex* first = list->GetIndexItem(0);
    CCalendarFrame* window = GetCalendarWindow();
    window->Execute(ID_CALENDAR_ALMANAC_VIEW);
    window->Execute(ID_CALENDAR_INDEX_VIEW);
    EXPECT_EQ(list->GetIndexItem(0), first); // not built again
    EXPECT_EQ(window->GetIndexView()->GetBuiltFor(), window->GetAlmanac());
}

TEST_F(AlmanacIndex, RowsMergeTouchingSpansAndPointOlderFormsToTheModernName)
{
    CCalendarIndexListCtrl* list = Index();
    const struct {
        const char16_t* name;
        const char* details; // of its first row
        bool red;
    } cases[] = {
        {u"Hugo", "   1 Apr (1691-1750)", false},       // 1691-1701, 1702 and 1703-1750
        {u"Viktor", "   29 Feb (1712)", false},          // a single year
        {u"Påskdagen", "   rörlig helgdag (1585-2026)", true},
        {u"Fettisdagen", "   rörlig helgdag (1585-1686)", true}, // then black: another row
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        const std::vector<int> rows = RowsOf(list, name, CAlmanacIndex::kName);
        ASSERT_FALSE(rows.empty());
        // The row above belongs to another name, so the name is drawn here, followed by its
        // details as a second text.
        const DrawnRow row = IndexRow(list, rows.front(), rows.front() - 1);
        EXPECT_EQ(row.texts, QStringList({name, QString::fromUtf8(c.details)}));
        EXPECT_TRUE(row.bold[0]);
        EXPECT_FALSE(row.bold[1]);
        EXPECT_EQ(row.red[0], c.red);
    }
    // Fettisdagen's black span follows, its name not drawn again.
    const std::vector<int> fat = RowsOf(list, QStringLiteral("Fettisdagen"), CAlmanacIndex::kName);
    ASSERT_GE(fat.size(), 2u);
    EXPECT_EQ(fat[1], fat[0] + 1);
    // Told that the row above has the same name, the drawing yields the details alone, one text
    // instead of two.
    EXPECT_EQ(IndexRow(list, fat[1], fat[0]).texts, QStringList({QStringLiteral("   rörlig dag (1687-2026)")}));

    // One reference row per period form, with its first occurrence's target.
    const std::vector<int> forms = RowsOf(list, QStringLiteral("Paschedagh"));
    ASSERT_EQ(forms.size(), 1u);
    const DrawnRow reference = IndexRow(list, forms[0], -1);
    EXPECT_EQ(reference.texts, QStringList({QStringLiteral("Paschedagh   se "), QStringLiteral("Påskdagen")}));
    // The weights are the reverse of a name row: the old form is plain and the modern name it
    // points to is bold.
    EXPECT_FALSE(reference.bold[0]);
    EXPECT_TRUE(reference.bold[1]);
    EXPECT_TRUE(reference.red[0]);
}

TEST_F(AlmanacIndex, IsInSwedishAlphabeticalOrder)
{
    CCalendarIndexListCtrl* list = Index();
    const int maarten = RowsOf(list, QStringLiteral("Mårten")).front();
    const int maerit = RowsOf(list, QStringLiteral("Märit")).front();
    const int zacharias = RowsOf(list, QStringLiteral("Zakarias")).empty() ? -1 : RowsOf(list, QStringLiteral("Zakarias")).front();
    // By character code ä (U+00E4) comes before å (U+00E5), so this check fails under a plain code
    // comparison and needs the Swedish order.
    EXPECT_LT(maarten, maerit); // å before ä
    const int aake = RowsOf(list, QStringLiteral("Åke")).front();
    EXPECT_GT(aake, zacharias);
    // Folding Å to A would put Åke near the top of the index; in Swedish the letter stands after
    // Z.
    EXPECT_GT(aake, RowsOf(list, QStringLiteral("Yvonne")).front()); // å after z
    // Equal texts: name rows by first year.
    for (int r = 1; r < list->GetItemCount(); ++r) {
        const CAlmanacIndex* a = list->GetIndexItem(r - 1);
        const CAlmanacIndex* b = list->GetIndexItem(r);
        // The list's own comparison is applied to neighbouring rows, and a result of 0 is
        // accepted. The row number is printed on failure to show where the order breaks.
        EXPECT_LE(CCalendarIndexListCtrl::CompareItems(a, b), 0) << r;
    }
}

TEST_F(AlmanacIndex, PropertiesOfAReferenceRowDescribeItsTarget)
{
    CCalendarIndexListCtrl* list = Index();
    list->SelectItem(RowsOf(list, QStringLiteral("Paschedagh")).front());
    QString name;
    QString text;
    EXPECT_TRUE(RunModal<CCalendarEventPropertiesDialog>(GetCalendarWindow(), ID_CALENDAR_PROPERTIES,
                                                         [&](CCalendarEventPropertiesDialog* d) {
                                                             name = QString::fromUtf16(d->GetName().GetData(),
                                                                                       d->GetName().GetLength());
                                                         }));
    EXPECT_EQ(name, QStringLiteral("Påskdagen"));
}

TEST_F(AlmanacIndex, PrintsTheWholeIndexOrTheVisibleRows)
{
    CCalendarIndexListCtrl* list = Index();
    CCalendarFrame* window = GetCalendarWindow();
    CCalendarIndexView* view = window->GetIndexView();
    // The options start at the visible part; OK with the whole index.
    CAnsweredPrintDialogs dialogs;
    // The print dialog that follows the options is refused, so no pages go to a printer. The range
    // chosen in the options must reach the view even so.
    dialogs.answer = false;
    Platform::SetPrintDialogs(&dialogs);
    // Starts at -1 so that a check that never ran differs from both possible answers, 1 for the
    // visible part and 0 for the whole index.
    int range = -1;
    EXPECT_TRUE(RunModal<CCalendarIndexPrintOptionsDialog>(window, ID_CALENDAR_PRINT,
                                                           [&](CCalendarIndexPrintOptionsDialog* d) {
                                                               range = d->GetDlgItemAs<QAbstractButton>(
                                                                            int(IDC_INDEX_PRINT_VISIBLE))
                                                                           ->isChecked()
                                                                           ? 1
                                                                           : 0;
                                                               d->GetDlgItemAs<QAbstractButton>(
                                                                    int(IDC_INDEX_PRINT_WHOLE))
                                                                   ->setChecked(true);
                                                           }));
    EXPECT_EQ(range, 1);
    ASSERT_TRUE(view->GetPrintWhole());

    const int rows = list->GetItemCount();
    CRecordingDC dc;
    QStringList headings;
    const int pages = PrintPages(view, dc, 352, 100, &headings, QStringLiteral("Index"));
    EXPECT_EQ(pages, (rows + 99) / 100);
    EXPECT_EQ(headings.size(), pages);
    const auto printed = dc.GetRecords(CRecordingDC::Kind::Text);
    ASSERT_GT(printed.size(), 2u);
    EXPECT_EQ(printed[0].font.GetFaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(printed[1].font.GetFaceName(), QStringLiteral("MS Shell Dlg 2"));
    // Centred in a line of 3.52 mm, two lines below the margin; the 10-point
    // cell is a little higher than the line.
    EXPECT_GE(printed[1].y, 2000 + 2 * 352 - 352 / 2);
    // A window from 2528 to 3056: two lines of 352 below the margin, with half a line allowed
    // upwards for the centring.
    EXPECT_LT(printed[1].y, 2000 + 3 * 352);
    // Every page begins with its row drawn in full: page 2's first row is
    // row 100, drawn as a first row.
    const auto texts = dc.GetRecords(CRecordingDC::Kind::Text);
    int page2 = -1;
    // The counter rises only on a heading, thanks to the short-circuit, and equals 2 just once, so
    // page2 ends up as the record index of the second page's heading.
    for (size_t i = 0, seen = 0; i < texts.size(); ++i)
        if (texts[i].text == QStringLiteral("Index") && ++seen == 2)
            page2 = int(i);
    ASSERT_GT(page2, 0);
    // Rows count from 0, so 100 rows on page 1 are rows 0 to 99. The row's texts follow the
    // heading directly in the records, hence page2 + 1 + i.
    const DrawnRow row100 = IndexRow(list, 100, -1);
    for (int i = 0; i < row100.texts.size(); ++i)
        EXPECT_EQ(texts[size_t(page2 + 1 + i)].text, row100.texts[i]);
    // A name row under a row of the same name leaves its name out on the
    // screen and prints it at the top of a page.
    int repeated = -1;
    // Looks for the first pair of neighbouring name rows with equal texts and stops there; the
    // pair is found in the data rather than fixed by number.
    for (int r = 1; r < rows && repeated < 0; ++r)
        if (list->GetIndexItem(r)->m_nKind == CAlmanacIndex::kName &&
            list->GetIndexItem(r - 1)->m_nKind == CAlmanacIndex::kName &&
            CCalendarIndexListCtrl::CompareItems(list->GetIndexItem(r), list->GetIndexItem(r - 1)) >= 0 &&
            QStringView(list->GetIndexItem(r)->m_text.GetData(), list->GetIndexItem(r)->m_text.GetLength()) ==
                QStringView(list->GetIndexItem(r - 1)->m_text.GetData(), list->GetIndexItem(r - 1)->m_text.GetLength()))
            repeated = r;
    ASSERT_GT(repeated, 0);
    EXPECT_EQ(IndexRow(list, repeated, repeated - 1).texts.size(), 1);
    EXPECT_EQ(IndexRow(list, repeated, -1).texts.size(), 2);

    // The visible part: the rows the list shows, on one page.
    window->resize(400, 500);
    window->show();
    QApplication::processEvents();
    list->scrollToItem(list->topLevelItem(500), QAbstractItemView::PositionAtTop);
    int first = 0, last = 0;
    ASSERT_TRUE(list->GetVisibleRows(first, last));
    // Row 500 was scrolled to the top; a few rows of slack are allowed above it.
    EXPECT_GE(first, 495);
    EXPECT_GT(last, first);
    window->Execute(ID_CALENDAR_INDEX_VIEW);
    // Nothing is changed in the dialog, only OK is clicked. The result shows that the options
    // start at the visible part again, although the whole index was chosen last time.
    RunModal<CCalendarIndexPrintOptionsDialog>(window, ID_CALENDAR_PRINT, [](CCalendarIndexPrintOptionsDialog*) {});
    ASSERT_FALSE(view->GetPrintWhole());
    CRecordingDC visible;
    QStringList oneHeading;
    EXPECT_EQ(PrintPages(view, visible, 352, 100, &oneHeading, QStringLiteral("Index")), 1);
    EXPECT_EQ(oneHeading.size(), 1);
    CRecordingDC expected;
    list->DrawIndexItem(&expected, first, -1, CRect(0, 0, 100, 10), kRed);
    // Record 0 of the page is the heading, so record 1 is the first row's first text. Only texts
    // are compared, as the two drawings use different rectangles.
    EXPECT_EQ(visible.GetRecords(CRecordingDC::Kind::Text)[1].text,
              expected.GetRecords(CRecordingDC::Kind::Text)[0].text);
}

// The Swedish almanac, failing for want of memory from March's name days on.
class CFailingAlmanac : public CAlmanacSwedish {
public:
    CFailingAlmanac() : CAlmanacSwedish(new CCalendarSwedish) {}
    // The test depends on the fill asking for name days in date order: January and February
    // succeed, and the first request for March throws. Everything else behaves as in the ordinary
    // almanac.
    const CAlmanacDay* GetNameDay(int32_t month, int32_t day) const override
    {
        if (month >= 3)
            throw CException(1, CaptureStackTrace());
        return CAlmanacSwedish::GetNameDay(month, day);
    }
};

// Error boxes answered and counted.
class ErrorBoxes {
public:
    // The responder clicks OK in code, since a modal box would otherwise hold up the test. It
    // captures this object, so it may stay installed only as long as the object lives.
    ErrorBoxes()
    {
        Platform::SetMainWindow(&m_main);
        Platform::CMessageBoxService::SetResponder([this](QMessageBox& box) {
            ++shown;
            Platform::CMessageBoxService::FindButton(box, Platform::BoxButton::Ok)->click();
        });
    }
    // Both registrations are withdrawn before m_main is destroyed, which happens after this body
    // has run.
    ~ErrorBoxes()
    {
        Platform::CMessageBoxService::SetResponder(nullptr);
        Platform::SetMainWindow(nullptr);
    }
    int shown = 0;

private:
    QWidget m_main;
};

TEST_F(AlmanacViews, AFailedFillShowsTheErrorAndKeepsTheRowsMadeSoFar)
{
    ErrorBoxes boxes;
    CCalendarFrame* window = Show(2025, 6, 1);
    const int32_t day = CalendarCurrentDay();
    CFailingAlmanac failing;
    // A list with no window around it, so the exception from FillYear reaches the test directly
    // instead of being turned into an error box.
    CCalendarFeastListCtrl feasts;
    int32_t out = 0;
    EXPECT_THROW(feasts.FillYear(&failing, failing.DateToDayNumber({2025, 1, 10}), out), CException);
    EXPECT_GT(feasts.GetItemCount(), 0);                // January and February
    EXPECT_EQ(feasts.GetOccurrence(feasts.GetItemCount() - 1)->m_nMonth, 2); // before 1 March failed
    // Filling must restore painting and signals on the way out of an exception too, or the list
    // would stay frozen with its partial rows.
    EXPECT_TRUE(feasts.updatesEnabled());
    EXPECT_FALSE(feasts.signalsBlocked());

    // The index: one error box, the rows made so far sorted, not tried again.
    window->SetAlmanac(&failing);
    window->Execute(ID_CALENDAR_INDEX_VIEW);
    CCalendarIndexListCtrl* index = window->GetIndexView()->GetList();
    EXPECT_EQ(boxes.shown, 1);
    ASSERT_GT(index->GetItemCount(), 0);
    for (int r = 1; r < index->GetItemCount(); ++r)
        EXPECT_LE(CCalendarIndexListCtrl::CompareItems(index->GetIndexItem(r - 1), index->GetIndexItem(r)), 0);
    EXPECT_TRUE(index->updatesEnabled());
    window->Execute(ID_CALENDAR_ALMANAC_VIEW);
    // Setting a day and coming back to the index gives it an occasion to build again. The count
    // staying at one shows that a failed build still counts as done for this almanac.
    window->SetCurrentDay(day);
    window->Execute(ID_CALENDAR_INDEX_VIEW);
    EXPECT_EQ(boxes.shown, 1);
    EXPECT_EQ(CalendarCurrentDay(), day);
    // The failing almanac is a local object, so the window has to let go of it before the test
    // body ends; tear-down would come too late.
    window->SetAlmanac(nullptr);
    window->close();
}

TEST_F(AlmanacViews, Screenshots)
{
    CCalendarFeastListCtrl* list = Feasts(2025, 4, 20);
    CCalendarFrame* window = GetCalendarWindow();
    window->resize(420, 600);
    QApplication::processEvents();
    EXPECT_GE(Selected(list), 0);
    EXPECT_FALSE(OvlTest::SavedScreenshot(*window, QStringLiteral("almanac-feasts.png")).isEmpty());
    window->Execute(ID_CALENDAR_INDEX_VIEW);
    QApplication::processEvents();
    CCalendarIndexListCtrl* index = window->GetIndexView()->GetList();
    // Selects the first row for Easter Day, so that the picture shows the index around a selected
    // row and not just its beginning.
    for (int r = 0; r < index->GetItemCount(); ++r)
        if (QStringView(index->GetIndexItem(r)->m_text.GetData(), index->GetIndexItem(r)->m_text.GetLength()) ==
            QStringLiteral("Påskdagen")) {
            index->SelectItem(r);
            break;
        }
    QApplication::processEvents();
    EXPECT_FALSE(OvlTest::SavedScreenshot(*window, QStringLiteral("almanac-index.png")).isEmpty());
    CCalendarIndexPrintOptionsDialog options;
    // Created without being run as a modal dialog, so control returns at once and the picture can
    // be taken with no timer.
    options.Create();
    EXPECT_FALSE(OvlTest::SavedScreenshot(options, QStringLiteral("almanac-index-print-options.png")).isEmpty());
}

} // namespace
