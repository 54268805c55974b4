/*
 * Shows and stores the limits of the age and day checks, driven by one table that ties each row's
 * switch and edits to fields of the options record. The constructor and OnInitDialog walk that
 * table in the same order, which is how an edit finds its value. Clicks on a row switch, an edit
 * losing the focus and leaving the page all end in StoreValues, which writes straight into the
 * shared options and stops at the first bad value. A flag keeps the message box and the focus
 * change of a failed store from starting another one.
 */
#include "tools/ArchiveConsistencyLimitsPage.h"

#include "app/controls/EditControls.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "tools/ArchiveConsistencyOptions.h"
#include "tools/ToolIds.h"

#include <QAbstractButton>
#include <QEvent>

#include <iterator>

namespace Tolvhus {

namespace {

using O = CArchiveConsistencyOptions;

// The rows of the page: the switch, the edits (men, women; the second 0 for
// a single value), the record's fields and the range.
struct LimitRow {
    uint32_t check;
    int32_t O::*rowSwitch;
    uint32_t edits[2];
    int32_t O::*values[2];
    int32_t minimum;
    int32_t maximum;
};

// The order of the rows and of the two edits in each is also the order of m_pEdits. Seven rows
// have two edits and two have one, which makes the sixteen fields. A single value has edit id 0
// and a null member pointer, so the id must be tested before values[1] is used.
constexpr LimitRow kRows[] = {
    {IDC_CHECK_MAX_AGE, &O::m_nCheckMaxAge, {IDC_LIMIT_MAX_AGE_MEN, IDC_LIMIT_MAX_AGE_WOMEN},
     {&O::m_nMaxMaleAge, &O::m_nMaxFemaleAge}, 1, 200},
    {IDC_CHECK_MAX_AGE_CHRISTENING, &O::m_nCheckMaxAgeAtChristening,
     {IDC_LIMIT_CHRISTENING_MEN, IDC_LIMIT_CHRISTENING_WOMEN},
     {&O::m_nMaxMaleAgeAtChristening, &O::m_nMaxFemaleAgeAtChristening}, 1, 200},
    {IDC_CHECK_MIN_AGE_MARRIAGE, &O::m_nCheckMinAgeAtMarriage,
     {IDC_LIMIT_MIN_MARRIAGE_MEN, IDC_LIMIT_MIN_MARRIAGE_WOMEN},
     {&O::m_nMinMaleAgeAtMarriage, &O::m_nMinFemaleAgeAtMarriage}, 1, 200},
    {IDC_CHECK_MAX_AGE_MARRIAGE, &O::m_nCheckMaxAgeAtMarriage,
     {IDC_LIMIT_MAX_MARRIAGE_MEN, IDC_LIMIT_MAX_MARRIAGE_WOMEN},
     {&O::m_nMaxMaleAgeAtMarriage, &O::m_nMaxFemaleAgeAtMarriage}, 1, 200},
    {IDC_CHECK_AGE_DIFFERENCE, &O::m_nCheckMaxAgeDifferenceBetweenPartners, {IDC_LIMIT_AGE_DIFFERENCE, 0},
     {&O::m_nMaxAgeDifferenceBetweenPartners, nullptr}, 1, 200},
    {IDC_CHECK_MIN_AGE_CHILDBIRTH, &O::m_nCheckMinAgeAtChildbirth,
     {IDC_LIMIT_MIN_CHILDBIRTH_MEN, IDC_LIMIT_MIN_CHILDBIRTH_WOMEN},
     {&O::m_nMinMaleAgeAtChildbirth, &O::m_nMinFemaleAgeAtChildbirth}, 1, 200},
    {IDC_CHECK_MAX_AGE_CHILDBIRTH, &O::m_nCheckMaxAgeAtChildbirth,
     {IDC_LIMIT_MAX_CHILDBIRTH_MEN, IDC_LIMIT_MAX_CHILDBIRTH_WOMEN},
     {&O::m_nMaxMaleAgeAtChildbirth, &O::m_nMaxFemaleAgeAtChildbirth}, 1, 200},
    {IDC_CHECK_DAYS_CHILDBIRTHS, &O::m_nCheckMinDaysBetweenChildbirths, {IDC_LIMIT_DAYS_CHILDBIRTHS, 0},
     {&O::m_nMinDaysBetweenChildbirths, nullptr}, 1, 500},
    {IDC_CHECK_DAYS_BURIAL, &O::m_nCheckMaxDaysBetweenDeathAndBurial,
     {IDC_LIMIT_DAYS_BURIAL_MEN, IDC_LIMIT_DAYS_BURIAL_WOMEN},
     {&O::m_nMaxMaleDaysBetweenDeathAndBurial, &O::m_nMaxFemaleDaysBetweenDeathAndBurial}, 1, 10000},
};

// The whole-number text of a field: optional blanks, an optional sign and
// digits, nothing else.
bool ParseWholeNumber(const QString& text, int32_t& value)
{
    // Parsing in 64 bits lets a number too large for the field be told apart and refused:
    // "3000000000" parses but is above INT32_MAX. Empty text fails in the parse itself. On failure
    // the caller's value is left untouched.
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = int32_t(v);
    return true;
}

} // namespace

constexpr int CountFields()
{
    int n = 0;
    for (const LimitRow& row : kRows)
        n += (row.edits[0] ? 1 : 0) + (row.edits[1] ? 1 : 0);
    return n;
}

CArchiveConsistencyLimitsPage::CArchiveConsistencyLimitsPage() : CPropertyPage(IDD_CHECK_LIMITS_PAGE)
{
    // Checked while compiling, so a row added to the table without enlarging m_pEdits stops the
    // build instead of writing past the array.
    static_assert(CountFields() == std::size(decltype(m_pEdits){}), "a field for every value");
    int n = 0;
    for (const LimitRow& row : kRows) {
        for (uint32_t id : row.edits) {
            // An unused edit id takes no place in m_pEdits, so n counts real fields and not table
            // cells.
            if (id != 0)
                SubclassControl(int(id), &m_pEdits[n++]);
        }
    }
}

CArchiveConsistencyLimitsPage::~CArchiveConsistencyLimitsPage() = default;

bool CArchiveConsistencyLimitsPage::OnInitDialog()
{
    if (!m_pOptions)
        return true;
    auto box = [this](uint32_t id) { return GetDlgItemAs<QAbstractButton>(int(id)); };
    if (QAbstractButton* perform = box(IDC_CHECK_PERFORM)) {
        perform->setChecked(m_pOptions->m_bPerformChecks);
        connect(perform, &QAbstractButton::clicked, this, [this] { OnPerformChecks(); });
    }
    int n = 0;
    for (const LimitRow& row : kRows) {
        if (QAbstractButton* check = box(row.check)) {
            // Any stored number other than 1 shows as unticked, and the next store then writes it
            // back as 0.
            check->setChecked(CArchiveConsistencyOptions::IsOn(m_pOptions->*row.rowSwitch));
            connect(check, &QAbstractButton::clicked, this, [this] { OnCheckBoxClicked(); });
        }
        for (int i = 0; i < 2; ++i) {
            if (row.edits[i] == 0)
                continue;
            // n moves on only for a real edit, also when its pointer is null, so it stays in step
            // with the numbering made in the constructor.
            if (CNumericEdit* edit = m_pEdits[n++]) {
                edit->SetValue(m_pOptions->*row.values[i]);
                // Seen before the field rewrites its own text.
                edit->installEventFilter(this);
            }
        }
    }
    // Setting a check box from code emits no clicked signal, so the enabling has to be brought up
    // to date by hand.
    UpdateControls();
    return true;
}

void CArchiveConsistencyLimitsPage::UpdateControls()
{
    auto box = [this](uint32_t id) { return GetDlgItemAs<QAbstractButton>(int(id)); };
    QAbstractButton* perform = box(IDC_CHECK_PERFORM);
    // If the main switch is not found it counts as off, and every row is disabled.
    const bool on = perform && perform->isChecked();
    for (const LimitRow& row : kRows) {
        QAbstractButton* check = box(row.check);
        if (check)
            check->setEnabled(on);
        const bool rowOn = on && check && check->isChecked();
        for (uint32_t id : row.edits) {
            if (QWidget* edit = id ? GetDlgItem(int(id)) : nullptr)
                edit->setEnabled(rowOn);
        }
    }
}

void CArchiveConsistencyLimitsPage::OnPerformChecks()
{
    // Only the main switch is stored here; the limits are neither read nor checked, so no message
    // can appear on this click.
    UpdateControls();
    if (!m_pOptions)
        return;
    if (auto* perform = GetDlgItemAs<QAbstractButton>(int(IDC_CHECK_PERFORM)))
        m_pOptions->m_bPerformChecks = perform->isChecked();
}

void CArchiveConsistencyLimitsPage::OnCheckBoxClicked()
{
    UpdateControls();
    StoreValues();
}

void CArchiveConsistencyLimitsPage::OnEditKillFocus()
{
    StoreValues();
}

bool CArchiveConsistencyLimitsPage::StoreValues()
{
    // The message box and setFocus below move the focus while a store is still running. The flag
    // makes such a nested call return true at once without touching the options.
    if (!m_pOptions || !IsCreated() || m_bStoring)
        return true;
    m_bStoring = true;
    bool ok = true;
    for (const LimitRow& row : kRows) {
        // A row's switch is stored before its values are read, so it is kept even when one of them
        // fails. The values are checked whether the switch is on or off. The rows after a failing
        // one are not reached and keep what the options held.
        if (auto* check = GetDlgItemAs<QAbstractButton>(int(row.check)))
            m_pOptions->*row.rowSwitch = check->isChecked() ? 1 : 0;
        for (int i = 0; i < 2 && ok; ++i) {
            auto* edit = row.edits[i] ? GetDlgItemAs<CNumericEdit>(int(row.edits[i])) : nullptr;
            if (!edit)
                continue;
            int32_t value = 0;
            // Text that is no number leaves the old option in place. A number out of range does
            // not: 250 as a maximum age is stored, then reported against 1 to 200, and the result
            // is false.
            if (!ParseWholeNumber(edit->text(), value)) {
                ShowMessageBox(this, LoadResString(IDS_ENTER_INTEGER), MessageIcon::Warning);
                ok = false;
            } else {
                // An out-of-range value is kept in the options until corrected.
                m_pOptions->*row.values[i] = value;
                if (value < row.minimum || value > row.maximum) {
                    ShowMessageBox(this,
                                   FormatResString2(IDS_ENTER_INTEGER_RANGE, QString::number(row.minimum),
                                                    QString::number(row.maximum)),
                                   MessageIcon::Warning);
                    ok = false;
                }
            }
            if (!ok) {
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
            }
        }
        if (!ok)
            break;
    }
    m_bStoring = false;
    return ok;
}

bool CArchiveConsistencyLimitsPage::OnKillActive()
{
    return StoreValues();
}

bool CArchiveConsistencyLimitsPage::eventFilter(QObject* watched, QEvent* event)
{
    // The event is always passed on to the base class afterwards, so the filter only adds the
    // store and does not swallow the focus change.
    if (event->type() == QEvent::FocusOut && !m_bStoring) {
        for (CNumericEdit* edit : m_pEdits) {
            if (edit == watched) {
                OnEditKillFocus();
                break;
            }
        }
    }
    return CPropertyPage::eventFilter(watched, event);
}

} // namespace Tolvhus
