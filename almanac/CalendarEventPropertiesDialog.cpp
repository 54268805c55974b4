/*
 * Writes what the almanac knows of one name into a rich edit and sizes the dialog to the result.
 * The caller sets the almanac and the name before the dialog runs; OnInitDialog prepares the
 * colours and font, and FillText then looks the name up and writes heading, dates, notes and other
 * spellings in turn. The resize comes last because it measures the finished text.
 */
#include "almanac/CalendarEventPropertiesDialog.h"

#include "almanac/Almanac.h"
#include "almanac/AlmanacIds.h"
#include "almanac/CalendarDayPropertiesDialog.h"
#include "app/controls/StaticRichEdit.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/TextHelpers.h"

namespace Tolvhus {

namespace {

const QColor kRed(163, 21, 21);

} // namespace

CCalendarEventPropertiesDialog::CCalendarEventPropertiesDialog(QWidget* parent)
    : Platform::CDialog(IDD_CALENDAR_EVENT_PROPERTIES, parent)
{
    SubclassControl(int(IDC_EVENT_TEXT), &m_pText);
}

CCalendarEventPropertiesDialog::~CCalendarEventPropertiesDialog() = default;

bool CCalendarEventPropertiesDialog::OnInitDialog()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    setPalette(palette);
    setAutoFillBackground(true);
    if (m_pText)
        UsePointSizedFont(m_pText);
    FillText();
    return true;
}

void CCalendarEventPropertiesDialog::FillText()
{
    if (!m_pText)
        return;
    RunGuarded([&] {
        if (m_pAlmanac) {
            CStaticRichEdit* text = m_pText;
            text->SetLeftIndent(10);
            text->SetRightIndent(20);
            const AlmanacNameInfoType info = m_pAlmanac->FindNameOccurrences(m_name);
            bool red = false;
            // One red occurrence is enough to make the heading red; the date lines below are
            // coloured one by one.
            for (const CAlmanacOccurrence& occurrence : info.m_occurrences)
                red = red || occurrence.m_entry.m_nRed;

            text->AppendLine(QString());
            text->SetFontSize(12);
            text->SetBold(true);
            if (red)
                text->SetTextColor(kRed);
            text->AppendLine(ToCString(m_name));
            text->ResetFontSize();
            text->ResetTextColor();
            text->SetBold(false);
            text->AppendLine(QString());

            // The date lines come from a separate list that is sorted and merged, while info is
            // const and still supplies the notes and spellings further down.
            CAlmanacOccurrences merged(info.m_occurrences);
            merged.SortByFirstYear();
            merged.MergeRanges();
            text->SetTabStop(1200);
            for (const CAlmanacOccurrence& occurrence : merged) {
                // The years are written before the colour is set, so only the place after the tab
                // turns red.
                text->AppendText(occurrence.m_entry.FormatYearRange());
                if (occurrence.m_entry.m_nRed)
                    text->SetTextColor(kRed);
                QString place;
                // A movable feast has no single date to print, so its kind stands in the place of
                // day and month.
                if (occurrence.m_nMovable)
                    place = occurrence.m_entry.m_nRed ? QStringLiteral("Rörlig helgdag") : QStringLiteral("Rörlig dag");
                else
                    place = QStringLiteral("%1 %2").arg(occurrence.m_nDay).arg(
                        ToCString(m_pAlmanac->GetMonthName(occurrence.m_nMonth)));
                text->AppendLine(QLatin1Char('\t') + place);
                text->ResetTextColor();
            }
            if (!info.m_notes.isEmpty()) {
                text->AppendLine(QString());
                text->AppendLine(info.m_notes);
            }
            const CArray<StringType<char16_t>> spellings = info.GetSpellings();
            if (!spellings.IsEmpty()) {
                text->AppendLine(QString());
                text->SetBold(true);
                text->AppendLine(QStringLiteral("Andra beteckningar:"));
                text->SetBold(false);
                for (const StringType<char16_t>& form : spellings)
                    text->AppendLine(ToCString(form));
            }
        }
    });
    // Runs without an almanac too, so that the dialog is fitted even to an empty text.
    OnRequestResize();
}

void CCalendarEventPropertiesDialog::OnRequestResize()
{
    QRect rect = m_pText->geometry();
    rect.setHeight(CalendarRichEditHeight(m_pText));
    m_pText->setGeometry(rect);
    QWidget* close = GetDlgItem(Platform::IDOK);
    const int buttonHeight = close ? close->height() : 0;
    // Leaves two and a half button heights below the text: a button 24 high adds 48 + 12 = 60,
    // which is 24 above the button, the button itself and 12 beneath it. QRect's bottom is the
    // last row inside, hence the + 1.
    FitCalendarDialog(this, m_pText, rect.bottom() + 1 + 2 * buttonHeight + buttonHeight / 2, close);
}

} // namespace Tolvhus
