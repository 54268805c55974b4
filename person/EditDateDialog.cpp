/*
 * Builds a date of a chosen kind from remembered parts and shows it in one date field. SetKind
 * first takes over what the field holds, then composes a date of the new kind and writes it back;
 * the field's textChanged signal runs UpdateParts, which refreshes the year, month and day boxes.
 * Parts that the present kind does not use stay remembered for a later switch. m_date is the
 * starting value, and OnOK overwrites it only from a valid field.
 */
#include "person/EditDateDialog.h"

#include "app/controls/EditControls.h"
#include "foundation/Icons.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/TextHelpers.h"
#include "person/EditSupport.h"
#include "person/PersonIds.h"

#include <QLineEdit>
#include <QRadioButton>

namespace Tolvhus {

namespace {

// Equals the size of m_pKinds; kinds run from 1 to 11 and indexes from 0 to 10.
constexpr int kKindCount = 11;
// The example an empty date shows, and the text of a date that has none.
constexpr int32_t kExampleYear = 1999;
constexpr int32_t kExampleMonth = 12;
constexpr int32_t kExampleDay = 24;

QString PartText(int32_t value)
{
    return value != 0 ? FormatInt(value, 0) : QString();
}

} // namespace

CEditDateDialog::CEditDateDialog(QWidget* parent) : Platform::CDialog(IDD_EDIT_DATE, parent)
{
    SubclassControl(IDC_DATE, &m_pDateEdit);
    // The buttons need consecutive identifiers: IDC_DATE_KIND_FIRST + 2 stands for kind 3. Each
    // handler copies i, since the loop variable is gone when it runs.
    for (int i = 0; i < kKindCount; ++i)
        MapCommand(IDC_DATE_KIND_FIRST + uint32_t(i), [this, i] { SetKind(i + 1); });
}

CEditDateDialog::~CEditDateDialog() = default;

bool CEditDateDialog::OnInitDialog()
{
    m_nKindIndex = CDate::ToKind(m_date.GetKind()) - 1;
    // A kind that converts to 0 gives -1 above, so the first button is used.
    if (m_nKindIndex < 0)
        m_nKindIndex = 0;

    for (int i = 0; i < kKindCount; ++i)
        m_pKinds[i] = GetDlgItemAs<QRadioButton>(int(IDC_DATE_KIND_FIRST) + i);
    m_pYear = GetDlgItemAs<QLineEdit>(IDC_DATE_YEAR);
    m_pMonth = GetDlgItemAs<QLineEdit>(IDC_DATE_MONTH);
    m_pDay = GetDlgItemAs<QLineEdit>(IDC_DATE_DAY);
    if (m_pKinds[m_nKindIndex])
        m_pKinds[m_nKindIndex]->setChecked(true);
    setWindowIcon(LoadIconOfClass(IDI_DATE_DIALOG, 1));
    ShowTemplateIcons(this);

    for (int i = 0; i < kKindCount; ++i)
        if (m_pKinds[i])
            m_pKinds[i]->setText(CDate::GetKindPattern(i + 1));
    if (!m_pDateEdit)
        return true;
    connect(m_pDateEdit, &QLineEdit::textChanged, this, [this] { UpdateParts(); });
    m_pDateEdit->SetDate(m_date);

    RememberParts(m_date);
    // Only a date without a year takes the example, and then as a whole, so the example year is
    // not mixed with a real month or day.
    if (m_nYear == 0) {
        m_nYear = kExampleYear;
        m_nMonth = kExampleMonth;
        m_nDay = kExampleDay;
    }
    // Without a second year the second date starts equal to the first: a plain 1850 switched to
    // FromTo becomes 1850 to 1850.
    if (m_nYear2 == 0) {
        m_nYear2 = m_nYear;
        m_nMonth2 = m_nMonth;
        m_nDay2 = m_nDay;
    }
    if (m_strText.isEmpty())
        m_strText = QStringLiteral("valfri text");
    // The field still holds m_date here; if that is empty, SetKind leaves the example parts alone
    // and writes them into the field.
    SetKind(CDate::ToKind(m_nKindIndex + 1));
    // Needed as well as the signal, which is not sent when the new text equals the old.
    UpdateParts();
    return true;
}

void CEditDateDialog::RememberParts(const CDate& date)
{
    m_nYear = date.GetYear();
    m_nMonth = date.GetMonth();
    m_nDay = date.GetDay();
    m_nYear2 = date.GetSecondYear();
    m_nMonth2 = date.GetSecondMonth();
    m_nDay2 = date.GetSecondDay();
    m_strText = date.GetText();
}

void CEditDateDialog::SetKind(int32_t kind)
{
    if (!m_pDateEdit)
        return;
    // While the field does not parse, its text is ignored and the parts from before are used.
    if (m_pDateEdit->IsValid()) {
        const CDate present = m_pDateEdit->GetDate();
        const auto first = [&] {
            m_nYear = present.GetYear();
            m_nMonth = present.GetMonth();
            m_nDay = present.GetDay();
        };
        switch (present.GetKind()) {
        case CDate::FromTo:
        case CDate::Between:
            first();
            m_nYear2 = present.GetSecondYear();
            m_nMonth2 = present.GetSecondMonth();
            m_nDay2 = present.GetSecondDay();
            break;
        case CDate::Interpreted:
            first();
            m_strText = present.GetText();
            break;
        case CDate::TextOnly:
            m_strText = present.GetText();
            break;
        // An empty date brings no parts, so the remembered ones are kept.
        case CDate::Empty:
            break;
        default:
            first();
            break;
        }
    }

    const auto y = int16_t(m_nYear);
    const auto m = uint8_t(m_nMonth);
    const auto d = uint8_t(m_nDay);
    const auto y2 = int16_t(m_nYear2);
    const auto m2 = uint8_t(m_nMonth2);
    const auto d2 = uint8_t(m_nDay2);
    CDate date;
    switch (kind) {
    case CDate::From: date.SetFrom(y, m, d); break;
    case CDate::To: date.SetTo(y, m, d); break;
    case CDate::FromTo: date.SetFromTo(y, m, d, y2, m2, d2); break;
    case CDate::Before: date.SetBefore(y, m, d); break;
    case CDate::After: date.SetAfter(y, m, d); break;
    case CDate::Between: date.SetBetween(y, m, d, y2, m2, d2); break;
    case CDate::About: date.SetAbout(y, m, d); break;
    case CDate::Estimated: date.SetEstimated(y, m, d); break;
    case CDate::Interpreted: date.SetInterpreted(y, m, d, m_strText); break;
    case CDate::TextOnly: date.SetText(m_strText); break;
    default: date.SetExact(y, m, d); break;
    }
    // Keeps the index within m_pKinds. A kind outside the range still builds an exact date through
    // the default branch, but leaves the checked button as it was.
    if (kind >= 1 && kind <= kKindCount) {
        m_nKindIndex = kind - 1;
        if (m_pKinds[m_nKindIndex] && !m_pKinds[m_nKindIndex]->isChecked())
            m_pKinds[m_nKindIndex]->setChecked(true);
    }
    m_pDateEdit->SetDate(date);
}

void CEditDateDialog::UpdateParts()
{
    if (!m_pDateEdit)
        return;
    QString year;
    QString month;
    QString day;
    if (m_pDateEdit->IsValid()) {
        const CDate date = m_pDateEdit->GetDate();
        year = PartText(date.GetYear());
        month = PartText(date.GetMonth());
        day = PartText(date.GetDay());
    }
    if (m_pYear)
        m_pYear->setText(year);
    if (m_pMonth)
        m_pMonth->setText(month);
    if (m_pDay)
        m_pDay->setText(day);
}

void CEditDateDialog::OnOK()
{
    // An invalid date leaves m_date untouched and the dialog open.
    if (m_pDateEdit && m_pDateEdit->IsValid()) {
        m_date.Copy(m_pDateEdit->GetDate());
        EndDialog(Platform::IDOK);
        return;
    }
    ShowInfoBoxFor(this, LoadResString(IDS_INVALID_DATE));
}

} // namespace Tolvhus
