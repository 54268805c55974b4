/*
 * Keeps a single calculator window for the program and switches it between four calculation pages.
 * The free functions at the end make it on demand and hold it in one guarded pointer; the dialog
 * creates its pages together and shows one at a time. A radio button's command reaches OnCmdMsg,
 * which picks the page by its position in the id range, and ShowPage carries calendar and date
 * across. Commands that the dialog does not handle go on to the main window.
 */
#include "almanac/CalendarCalculatorDialog.h"

#include "almanac/AlmanacIds.h"
#include "app/MainFrame.h"
#include "dates/Date.h"
#include "foundation/Exception.h"
#include "foundation/Icons.h"
#include "foundation/Screens.h"
#include "platform/MessageBoxService.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPointer>
#include <QStyle>

#include <memory>
#include <new>

namespace Tolvhus {

namespace {

// Guarded: the calculator goes with the window that owns it (the almanac
// window when that is the program's main window).
QPointer<CCalendarCalculatorDialog> g_pCalculator;

// Breaks each line of a button's text between words to fit the button, as
// a multi-line button does.
void WrapButtonText(QAbstractButton* button)
{
    // Line breaks already in the text are kept, and each line is wrapped by itself. A word joins
    // the current line if both fit: with 60 pixels, words of 35 and 30 end up on two lines.
    const QFontMetrics metrics(button->font());
    // The text shares the button with the radio indicator and the gap after it, so their widths,
    // and 2 pixels more, are taken off.
    const int indicator = button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                          button->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button) + 2;
    const int width = button->width() - indicator;
    QStringList wrapped;
    for (const QString& line : button->text().split(u'\n')) {
        QString current;
        for (const QString& word : line.split(u' ')) {
            const QString longer = current.isEmpty() ? word : current + u' ' + word;
            // The ampersand marks the shortcut letter and is not drawn, so it is left out of the
            // measuring but kept in the text. A single word that is too wide stays whole on its
            // own line.
            if (!current.isEmpty() && metrics.horizontalAdvance(QString(longer).remove(u'&')) > width) {
                wrapped << current;
                current = word;
            } else {
                current = longer;
            }
        }
        wrapped << current;
    }
    button->setText(wrapped.join(u'\n'));
}

} // namespace

// The pages are members and also Qt children of the dialog. They are destroyed before the QWidget
// base and leave its child list as they go, so Qt does not delete them a second time.
CCalendarCalculatorDialog::CCalendarCalculatorDialog(QWidget* owner)
    : CDialog(IDD_CALENDAR_CALCULATOR, owner), m_plusPage(this), m_minusPage(this), m_diffPage(this),
      m_convPage(this)
{
}

bool CCalendarCalculatorDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The pages fill the frame, less 10 pixels on every side.
    QRect frame;
    if (QWidget* box = GetDlgItem(int(IDC_CALCULATOR_FRAME)))
        frame = box->geometry().adjusted(10, 10, -10, -10);
    for (CCalendarCalculatorPage* page :
         std::initializer_list<CCalendarCalculatorPage*>{&m_plusPage, &m_minusPage, &m_diffPage, &m_convPage}) {
        // The pages are created up front and hidden, so switching never has to build one and each
        // keeps its other inputs while out of sight.
        page->Create();
        page->setGeometry(frame);
        page->hide();
    }
    // The loop relies on the four button ids being consecutive, from plus to convert.
    for (uint32_t id = IDC_CALCULATOR_PLUS; id <= IDC_CALCULATOR_CONVERT; ++id) {
        if (auto* button = GetDlgItemAs<QAbstractButton>(int(id)))
            WrapButtonText(button);
    }
    if (auto* plus = GetDlgItemAs<QAbstractButton>(int(IDC_CALCULATOR_PLUS)))
        plus->setChecked(true);
    // No page is current yet, so nothing is carried over on this first call.
    ShowPage(&m_plusPage);
    LoadAccelerators(IDR_CALCULATOR_ACCELERATORS);
    // The tab key passes through the page before the two buttons.
    QWidget* close = GetDlgItem(Platform::IDCANCEL);
    QWidget* help = GetDlgItem(int(IDC_CALCULATOR_HELP));
    if (close && help) {
        setTabOrder(&m_convPage, close);
        setTabOrder(close, help);
    }
    setWindowIcon(LoadIconOfClass(IDI_CALCULATOR, 1));
    return true;
}

// Does nothing before the dialog is initialised, as there is no current page until then.
void CCalendarCalculatorDialog::SetDayNumber(int32_t dayNumber)
{
    if (m_pCurrentPage)
        m_pCurrentPage->SetDayNumber(dayNumber);
}

void CCalendarCalculatorDialog::ShowPage(CCalendarCalculatorPage* page)
{
    for (CCalendarCalculatorPage* p :
         std::initializer_list<CCalendarCalculatorPage*>{&m_plusPage, &m_minusPage, &m_diffPage, &m_convPage})
        p->hide();
    if (m_pCurrentPage && page) {
        // The calendar must go first, because SetDayNumber turns the number into a date in the
        // calendar the page has at that moment. An empty date travels as 0 and empties the new
        // page's field.
        page->SetCalendar(m_pCurrentPage->GetCalendar());
        page->SetDayNumber(m_pCurrentPage->GetDayNumber());
    }
    m_pCurrentPage = page;
    if (page)
        page->show();
}

bool CCalendarCalculatorDialog::OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui)
{
    CCalendarCalculatorPage* pages[] = {&m_plusPage, &m_minusPage, &m_diffPage, &m_convPage};
    // The order of the array must match the order of the ids. Other notifications for these
    // buttons count as handled but do not switch the page.
    if (id >= IDC_CALCULATOR_PLUS && id <= IDC_CALCULATOR_CONVERT) {
        if (code == Platform::CN_COMMAND)
            ShowPage(pages[id - IDC_CALCULATOR_PLUS]);
        return true;
    }
    if (CDialog::OnCmdMsg(id, code, ui))
        return true;
    // The calculator's command (Ctrl+K) and help belong to the main window;
    // without one (the almanac alone) they do nothing.
    if (auto* frame = qobject_cast<CMainFrame*>(Platform::GetMainWindow()))
        return frame->GetRoute().OnCmdMsg(id, code, ui);
    return false;
}

CCalendarCalculatorDialog* GetCalendarCalculator()
{
    return g_pCalculator;
}

namespace {

CCalendarCalculatorDialog* MakeCalculator()
{
    if (!g_pCalculator) {
        std::unique_ptr<CCalendarCalculatorDialog> made;
        try {
            // The pointer owns the window until it is created and centred. An exception before
            // that deletes it and leaves g_pCalculator null, so a later call starts afresh.
            made.reset(new CCalendarCalculatorDialog(Platform::GetMainWindow()));
            made->Create();
            CentreWindowFrame(made.get(), nullptr);
        } catch (const std::bad_alloc&) {
            ThrowOutOfMemory();
        }
        g_pCalculator = made.release();
    }
    return g_pCalculator;
}

// The window may already be open behind others, and show alone would not bring it forward.
void BringToFront(CCalendarCalculatorDialog* calculator)
{
    calculator->show();
    calculator->raise();
    calculator->activateWindow();
}

} // namespace

void ShowCalendarCalculator()
{
    BringToFront(MakeCalculator());
}

void ShowCalendarCalculatorForDate(const CDate& date)
{
    CCalendarCalculatorDialog* calculator = MakeCalculator();
    static const CCalendarSwedish swedish;
    // Day number 0 stays for a date without month or day. The page gets a number and not a date,
    // so it shows the day in whichever calendar is chosen there.
    int32_t dayNumber = 0;
    if (date.GetMonth() != 0 && date.GetDay() != 0)
        dayNumber = swedish.DateToDayNumber({date.GetYear(), date.GetMonth(), date.GetDay()});
    calculator->SetDayNumber(dayNumber);
    BringToFront(calculator);
}

void HideCalendarCalculator()
{
    if (g_pCalculator)
        g_pCalculator->hide();
}

bool IsCalendarCalculatorVisible()
{
    return g_pCalculator && g_pCalculator->isVisible();
}

// Deleting null is harmless, so this may be called when the calculator was never made.
void DestroyCalendarCalculator()
{
    delete g_pCalculator;
    g_pCalculator = nullptr;
}

} // namespace Tolvhus
