/*
 * Fills and lays out a dialog for one almanac day: a calendar leaf in the upper box and, below it,
 * the texts the date has carried over the almanac's years. FillText reads the day from the
 * almanac, hands it to FillSheet and FillHistory, and then measures both boxes. The order of the
 * two resizes matters: the sheet's height places the history, and the history's bottom edge then
 * sets the height of the dialog. FitCalendarDialog finally trims the history if the window would
 * outgrow the work area.
 */
#include "almanac/CalendarDayPropertiesDialog.h"

#include "almanac/Almanac.h"
#include "almanac/AlmanacIds.h"
#include "app/controls/StaticRichEdit.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Screens.h"
#include "foundation/TextHelpers.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextDocument>

#include <cmath>

namespace Tolvhus {

namespace {

const QColor kRed(163, 21, 21);
const QString kSheetFace = QStringLiteral("MS Shell Dlg 2");

bool AnyRed(const CAlmanacTexts& texts)
{
    for (const CAlmanacText& text : texts)
        if (text.m_nRed)
            return true;
    return false;
}

// Order and red marks count as well as wording, because FillHistory merges years by this test and
// prints the texts and colours of a run's first year for the whole run.
bool SameTexts(const CAlmanacTexts& a, const CAlmanacTexts& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (uint32_t i = 0; i < a.GetCount(); ++i) {
        if (a[i].m_nRed != b[i].m_nRed || ToCString(a[i].m_text) != ToCString(b[i].m_text))
            return false;
    }
    return true;
}

// The dialog and its text boxes share the window colour.
void PaintLikeItsText(QWidget* dialog)
{
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}

} // namespace

void UsePointSizedFont(CStaticRichEdit* edit)
{
    QFont font = edit->font();
    // A font set in pixels reports a point size of -1, and only such a font is converted: 16
    // pixels at 96 dpi become 16 * 72 / 96 = 12 points.
    if (font.pointSizeF() > 0 || font.pixelSize() <= 0)
        return;
    font.setPointSizeF(font.pixelSize() * 72.0 / std::max(1, edit->logicalDpiY()));
    edit->setFont(font);
}

int CalendarRichEditHeight(CStaticRichEdit* edit)
{
    // The viewport of a window not yet shown has no size of its own yet.
    int width = edit->contentsRect().width();
    if (edit->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        width -= edit->verticalScrollBar()->sizeHint().width();
    QTextDocument* document = edit->document();
    // The document is wrapped at the box's inner width, so its height is the one needed on screen.
    // A height of 100.2 with a frame of 1 gives 101 + 2 = 103.
    document->setTextWidth(std::max(1, width));
    const int frame = edit->frameWidth();
    return static_cast<int>(std::ceil(document->size().height())) + 2 * frame;
}

CCalendarDayPropertiesDialog::CCalendarDayPropertiesDialog(QWidget* parent)
    : Platform::CDialog(IDD_CALENDAR_DAY_PROPERTIES, parent)
{
    SubclassControl(int(IDC_DAY_SHEET), &m_pSheet);
    SubclassControl(int(IDC_DAY_HISTORY), &m_pHistory);
}

CCalendarDayPropertiesDialog::~CCalendarDayPropertiesDialog() = default;

bool CCalendarDayPropertiesDialog::OnInitDialog()
{
    PaintLikeItsText(this);
    if (m_pSheet && m_pHistory) {
        UsePointSizedFont(m_pSheet);
        UsePointSizedFont(m_pHistory);
    }
    FillText();
    return true;
}

void CCalendarDayPropertiesDialog::FillText()
{
    // The resize steps at the end use both boxes unchecked, so a missing one has to stop the
    // method here.
    if (!m_pSheet || !m_pHistory)
        return;
    RunGuarded([&] {
        if (m_pAlmanac) {
            const CCalendar* calendar = m_pAlmanac->GetCalendar();
            const CCalendarDate date = calendar->DayNumberToDate(m_nDayNumber);
            const int weekday = calendar->GetWeekday(m_nDayNumber);
            // This flag colours the day number and the weekday; weekday 0, one red feast or one
            // red name day is enough.
            const bool red = weekday == 0 || AnyRed(m_pAlmanac->GetFeastTexts(m_nDayNumber, m_bModernNames)) ||
                             AnyRed(m_pAlmanac->GetNameDayTexts(m_nDayNumber, m_bModernNames));
            FillSheet(date.m_nYear, date.m_nMonth, date.m_nDay, weekday, red);
            FillHistory(date.m_nMonth, date.m_nDay,
                        m_pAlmanac->IsLeapDay(date) || m_pAlmanac->IsShiftedByLeapDay(date));
        }
    });
    OnRequestResizeSheet();
    OnRequestResizeHistory();
}

void CCalendarDayPropertiesDialog::FillSheet(int32_t year, uint32_t month, uint32_t day, int weekday, bool red)
{
    CStaticRichEdit* sheet = m_pSheet;
    sheet->SetAlignment(1);
    sheet->SetLeftIndent(0);
    sheet->SetFontName(kSheetFace);
    sheet->SetBold(true);
    sheet->SetFontSize(9);
    QString heading = ToCString(m_pAlmanac->GetMonthName(static_cast<int32_t>(month))) + QLatin1Char(' ') +
                      QString::number(year);
    // Week number 0 leaves out the second line of the heading.
    if (const int32_t week = m_pAlmanac->GetWeekNumber(m_nDayNumber))
        heading += QStringLiteral("\nv ") + QString::number(week);
    sheet->AppendLine(heading);

    sheet->SetFontSize(40);
    sheet->SetFontName(QStringLiteral("Times New Roman"));
    if (red)
        sheet->SetTextColor(kRed);
    sheet->AppendLine(QString::number(day));
    sheet->ResetTextColor();
    sheet->ResetFontName();
    sheet->ResetFontSize();

    sheet->SetFontSize(10);
    sheet->SetBold(true);
    if (red)
        sheet->SetTextColor(kRed);
    sheet->AppendLine(ToCString(m_bModernNames ? m_pAlmanac->GetWeekdayName(weekday)
                                               : m_pAlmanac->GetWeekdayHeading(weekday, year)));
    sheet->ResetTextColor();
    sheet->SetBold(false);
    sheet->ResetFontSize();

    sheet->SetFontSize(9);
    const CAlmanacTexts names = m_pAlmanac->GetNameDayTexts(m_nDayNumber, m_bModernNames);
    QStringList joined;
    for (const CAlmanacText& name : names)
        joined << ToCString(name.m_text);
    // The names share one line and so one colour: a single red name reddens them all, while each
    // feast below has its own line and colour.
    if (AnyRed(names))
        sheet->SetTextColor(kRed);
    sheet->AppendLine(joined.join(QStringLiteral("  ")));
    sheet->ResetTextColor();

    for (const CAlmanacText& feast : m_pAlmanac->GetFeastTexts(m_nDayNumber, m_bModernNames)) {
        if (feast.m_nRed)
            sheet->SetTextColor(kRed);
        sheet->AppendLine(ToCString(feast.m_text));
        sheet->ResetTextColor();
    }
}

void CCalendarDayPropertiesDialog::FillHistory(uint32_t month, uint32_t day, bool leapDay)
{
    CStaticRichEdit* history = m_pHistory;
    history->SetFontName(kSheetFace);
    history->SetAlignment(0);
    history->SetLeftIndent(0);
    history->AppendLine(QString());
    // The flag also covers days shifted by a leap day; for both, the box gets only the empty line
    // above.
    if (leapDay)
        return;

    const CAlmanacDay* record = m_pAlmanac->GetNameDay(static_cast<int32_t>(month), static_cast<int32_t>(day));
    if (record && !record->GetText().IsEmpty()) {
        history->SetBold(true);
        history->AppendLine(QStringLiteral("Medeltida kalendarier:"));
        history->SetBold(false);
        history->AppendLine(ToCString(record->GetText()));
        history->AppendLine(QString());
    }
    history->SetBold(true);
    history->AppendLine(QStringLiteral("Svenska almanackan:"));
    history->SetBold(false);
    history->SetTabStop(1200);

    const CCalendar* calendar = m_pAlmanac->GetCalendar();
    // The texts of the date in a year; false when the year has no such
    // date or no name-day record for it.
    auto textsOf = [&](int32_t year, CAlmanacTexts& texts) {
        const int32_t dayNumber = calendar->DateToDayNumber(CCalendarDate(year, month, day));
        if (dayNumber == 0)
            return false;
        const CAlmanacDay* names = m_pAlmanac->GetNameDayOf(dayNumber);
        if (!names)
            return false;
        texts = names->GetTexts(*m_pAlmanac, year, m_bModernNames);
        return true;
    };
    const int32_t firstYear = m_pAlmanac->GetMinDate().m_nYear;
    const int32_t lastYear = m_pAlmanac->GetMaxDate().m_nYear;
    int32_t year = firstYear;
    // Joins years with equal texts into runs. A year without the date or a record is passed over
    // and does not end a run, but a year whose record has no texts does. With text A in 1901 and
    // 1902, nothing for 1903, A in 1904 and B in 1905, runLast reaches 1904, the line reads 1901 -
    // 1904, and the loop goes on at 1905.
    while (year <= lastYear) {
        CAlmanacTexts run;
        if (!textsOf(year, run) || run.IsEmpty()) {
            ++year;
            continue;
        }
        int32_t runLast = year;
        int32_t next = year + 1;
        for (; next <= lastYear; ++next) {
            CAlmanacTexts texts;
            if (!textsOf(next, texts))
                continue;
            if (!SameTexts(texts, run))
                break;
            runLast = next;
        }
        AppendYearRangeLine(year, runLast, run);
        year = next;
    }
}

void CCalendarDayPropertiesDialog::AppendYearRangeLine(int32_t firstYear, int32_t lastYear,
                                                       const CAlmanacTexts& texts)
{
    CStaticRichEdit* history = m_pHistory;
    const QString years = firstYear == lastYear ? QString::number(firstYear)
                                                : QStringLiteral("%1 - %2").arg(firstYear).arg(lastYear);
    // The tab goes to the stop set in FillHistory, so the texts line up after a single year as
    // after a range.
    history->AppendText(years + QLatin1Char('\t'));
    for (const CAlmanacText& text : texts) {
        if (text.m_nRed)
            history->SetTextColor(kRed);
        history->AppendText(ToCString(text.m_text) + QLatin1Char(' '));
        history->ResetTextColor();
    }
    history->AppendLine(QString());
}

void CCalendarDayPropertiesDialog::OnRequestResizeSheet()
{
    QRect sheet = m_pSheet->geometry();
    sheet.setHeight(CalendarRichEditHeight(m_pSheet));
    m_pSheet->setGeometry(sheet);
    if (QWidget* frame = GetDlgItem(int(IDC_DAY_FRAME)))
        frame->setGeometry(sheet.adjusted(-1, -11, 1, 6));
    QRect history = m_pHistory->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A sheet at 20 with
    // height 100 ends at row 119, so the history starts at 135, clear of the frame, which ends at
    // 125.
    history.moveTop(sheet.bottom() + 1 + 15);
    m_pHistory->setGeometry(history);
}

void CCalendarDayPropertiesDialog::OnRequestResizeHistory()
{
    QRect history = m_pHistory->geometry();
    history.setHeight(CalendarRichEditHeight(m_pHistory));
    m_pHistory->setGeometry(history);
    QWidget* close = GetDlgItem(Platform::IDOK);
    const int buttonHeight = close ? close->height() : 0;
    // Leaves room for the button and half its height below it. With the text ending at row 399 and
    // a button 24 high, the height is 400 + 12 + 24 = 436; FitCalendarDialog takes the same 36 off
    // again and puts the button at 400, right under the text.
    FitCalendarDialog(this, m_pHistory, history.bottom() + 1 + buttonHeight / 2 + buttonHeight, close);
}

void FitCalendarDialog(QWidget* dialog, QWidget* text, int height, QWidget* close)
{
    const QRect work = GetWorkAreaOfWindow(dialog);
    // The height passed in leaves out the title bar and borders, so they are added before
    // comparing with the work area.
    const int frame = std::max(0, dialog->frameGeometry().height() - dialog->geometry().height());
    if (height + frame > work.height()) {
        const int excess = height + frame - work.height();
        // Text and dialog lose the same amount, which keeps the button right under the text,
        // unless the excess is larger than the text and its height stops at 0.
        text->resize(text->width(), std::max(0, text->height() - excess));
        height -= excess;
        // The window now fills the height of the work area, so it fits only when it starts at the
        // top edge.
        dialog->move(dialog->x(), work.top());
    }
    dialog->setFixedSize(dialog->width(), height);
    if (close)
        close->move((dialog->width() - close->width()) / 2, height - close->height() / 2 - close->height());
}

} // namespace Tolvhus
