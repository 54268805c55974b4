/*
 * Reads the controls of the search pages into plain settings and starts the matching search
 * routine with them. For each search a page goes through Prepare, Search and Finish in that order:
 * Prepare copies the controls into members, Search works from those members alone, and Finish
 * updates the history or ends the coupling of the dates. Whatever Search needs from a control must
 * therefore be copied in Prepare. Tables of control numbers fix which box fills which entry of the
 * settings.
 */
#include "tools/FindPages.h"

#include "app/controls/EditControls.h"
#include "app/controls/EventTypeCheckListBox.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/MessageBox.h"
#include "foundation/Registry.h"
#include "foundation/Resources.h"
#include "model/EventType.h"
#include "model/PersonSettings.h"
#include "model/Persons.h"
#include "tools/ToolIds.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace Tolvhus {

namespace {

const char16_t kHistorySection[] = u"FindDialog\\SearchStrings";

// The position in this table is the index into m_bPersonFields: box 1293 fills entry 0 and box
// 1285 entry 9. A new field needs its box at the position of its setting.
const uint32_t kPersonFields[CFindTextSettings::PersonFieldCount] = {1293, 1290, 1289, 1292, 1280,
                                                                     1281, 1284, 1287, 1286, 1285};
// Paired by position with m_bEventFields. The numbers hold within one page only: 1604 and 1605
// also stand in kStatementBoxes for boxes of the relations page.
const uint32_t kEventFields[CFindTextSettings::EventFieldCount] = {1593, 1594, 1591, 1603, 1592,
                                                                   1601, 1602, 1605, 1604};

// Setting a box from code emits toggled but not clicked, so the handlers connected to clicked in
// the pages below do not run. Callers must leave a consistent set of boxes themselves. A number
// with no button behind it is skipped.
void SetChecked(const QWidget* page, uint32_t id, bool on)
{
    if (auto* box = Platform::GetDlgItemAs<QAbstractButton>(page, int(id)))
        box->setChecked(on);
}

bool IsChecked(const QWidget* page, uint32_t id)
{
    auto* box = Platform::GetDlgItemAs<QAbstractButton>(page, int(id));
    return box && box->isChecked();
}

// Gives the first entry equal to the text apart from case, so Lund and lund are one query, or -1.
int FindNoCase(const QComboBox* combo, const QString& text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Both fields of a period take exact dates only; the end field follows the
// start field while `coupled` is on.
void InitPeriod(QObject* page, CDateEdit* start, CDateEdit* end, const bool* coupled)
{
    if (!start || !end)
        return;
    start->SetExactOnly(true);
    end->SetExactOnly(true);
    // The flag is read through the pointer at each change, so a page ends the coupling by clearing
    // its member, without a disconnect.
    QObject::connect(start, &QLineEdit::textChanged, page, [end, coupled](const QString& text) {
        if (*coupled)
            end->setText(text);
    });
}

// The dates of a period's two fields; message 40066 and false when either
// is not a valid date.
bool ReadPeriod(QWidget* page, CDateEdit* start, CDateEdit* end, CDate& from, CDate& to)
{
    // Both fields are checked before either date is written, so a refused period leaves from and
    // to as they were.
    if (!start || !end || !start->IsValid() || !end->IsValid()) {
        ShowInfoBoxFor(page, LoadResString(IDS_FIND_BAD_DATE));
        return false;
    }
    from = start->GetDate();
    to = end->GetDate();
    return true;
}

} // namespace

// ---------------------------------------------------------------- event types

CFindEventTypesPage::CFindEventTypesPage(uint32_t templateId) : CFindPage(templateId)
{
    SubclassControl(int(IDC_FIND_EVENT_TYPES), &m_pTypes);
}

// The text and missing pages call this before Reset, so that Reset finds the entries it has to
// untick.
void CFindEventTypesPage::InitEventTypes()
{
    AddAnchor(int(IDC_FIND_EVENT_TYPES), CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    UpdateEventTypes(true);
}

bool CFindEventTypesPage::OnSetActive()
{
    UpdateEventTypes(false);
    return CFindPage::OnSetActive();
}

void CFindEventTypesPage::FillEventTypes(bool whole)
{
    if (!m_pTypes)
        return;
    if (whole)
        m_pTypes->FillEventTypes();
    else
        m_pTypes->AddOwnEventTypes();
}

// The virtual call sits inside the guard, so an override of FillEventTypes is covered as well.
void CFindEventTypesPage::UpdateEventTypes(bool whole)
{
    RunGuarded([&] { FillEventTypes(whole); });
}

// ---------------------------------------------------------------- text

CFindTextPage::CFindTextPage() : CFindEventTypesPage(IDD_FIND_TEXT_PAGE) {}

CFindTextPage::~CFindTextPage() = default;

QComboBox* CFindTextPage::GetSearchWords() const
{
    return GetDlgItemAs<QComboBox>(int(IDC_FIND_WORDS));
}

QStringList CFindTextPage::GetHistory() const
{
    QStringList history;
    if (const QComboBox* combo = GetSearchWords()) {
        for (int i = 0; i < combo->count(); ++i)
            history << combo->itemText(i);
    }
    return history;
}

bool CFindTextPage::OnInitDialog()
{
    AddAnchor(int(IDC_FIND_WORDS), CResizableLayout::AnchorStretch, CResizableLayout::AnchorFixed);
    AddAnchor(1844, CResizableLayout::AnchorFixed, CResizableLayout::AnchorStretch);
    AddAnchor(1845, CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    for (uint32_t id : kEventFields)
        AddAnchor(int(id), CResizableLayout::AnchorFixed, CResizableLayout::AnchorFar);
    InitEventTypes();
    Reset();
    RunGuarded([&] {
        if (QComboBox* combo = GetSearchWords()) {
            // Otherwise Qt would add the typed text itself on Enter, past the case check and the
            // limit kept in Prepare.
            combo->setInsertPolicy(QComboBox::NoInsert);
            for (const QString& text : RegEnumValueStrings(MakeStringType(kHistorySection)))
                combo->addItem(text);
            // A combo box makes the first item added to it the current one, so choice and text are
            // cleared to let the page open with an empty query.
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        }
    });
    return true;
}

void CFindTextPage::SelectAll()
{
    for (uint32_t id : kPersonFields)
        SetChecked(this, id, true);
    for (uint32_t id : kEventFields)
        SetChecked(this, id, true);
    if (m_pTypes)
        m_pTypes->SetCheckAll(true);
}

void CFindTextPage::Reset()
{
    const CFindTextSettings defaults;
    for (int i = 0; i < CFindTextSettings::PersonFieldCount; ++i)
        SetChecked(this, kPersonFields[i], defaults.m_bPersonFields[i]);
    for (uint32_t id : kEventFields)
        SetChecked(this, id, false);
    if (m_pTypes)
        m_pTypes->SetCheckAll(false);
}

void CFindTextPage::FocusSearchText()
{
    if (QComboBox* combo = GetSearchWords())
        combo->setFocus(Qt::OtherFocusReason);
}

// Returns true for an empty or faulty query too: Search then adds no hits, and IsRefused tells the
// faulty one apart.
bool CFindTextPage::Prepare()
{
    // The flag remains from the previous search, so it is cleared before any return.
    m_bRefused = false;
    QComboBox* combo = GetSearchWords();
    m_strText = combo ? combo->currentText() : QString();
    // A page without the combo box also leaves here, which is why combo is used unchecked further
    // down.
    if (m_strText.isEmpty())
        return true;
    // A new query enters the history at once, also when it is refused.
    if (FindNoCase(combo, m_strText) < 0) {
        // With 25 entries the one at index 24 goes first, so the insertion brings the count back
        // to 25.
        if (combo->count() >= HistorySize)
            combo->removeItem(HistorySize - 1);
        combo->insertItem(0, m_strText);
        combo->setCurrentIndex(0);
    }
    m_query.Parse(m_strText);
    if (m_query.HasError()) {
        ShowInfoBoxFor(this, LoadResString(IDS_FIND_BAD_QUERY));
        m_bRefused = true;
        return true;
    }
    for (int i = 0; i < CFindTextSettings::PersonFieldCount; ++i)
        m_settings.m_bPersonFields[i] = IsChecked(this, kPersonFields[i]);
    for (int i = 0; i < CFindTextSettings::EventFieldCount; ++i)
        m_settings.m_bEventFields[i] = IsChecked(this, kEventFields[i]);
    m_settings.m_eventTypes = m_pTypes ? m_pTypes->GetEventClasses() : CEventClasses();
    return true;
}

bool CFindTextPage::Search(const CPersons& candidates, CPersons& hits, CSearchProgress* progress)
{
    if (m_strText.isEmpty() || m_bRefused)
        return true;
    return SearchText(m_query, m_settings, candidates, hits, progress);
}

// Prepare leaves a repeated query in its place, and it is moved here. With Oslo, Lund in the
// history, a completed search for lund finds index 1, removes it and inserts the new spelling at
// 0, giving lund, Oslo. A cancelled search keeps the order.
void CFindTextPage::Finish(bool completed)
{
    QComboBox* combo = GetSearchWords();
    if (!completed || m_bRefused || m_strText.isEmpty() || !combo)
        return;
    // The query moves to the top of the history, as it was typed.
    const int old = FindNoCase(combo, m_strText);
    if (old >= 0)
        combo->removeItem(old);
    combo->insertItem(0, m_strText);
    combo->setCurrentIndex(0);
}

void CFindTextPage::SaveHistory()
{
    // Without the combo box the stored history stays as it is; going on would delete the section
    // and write nothing.
    if (!GetSearchWords())
        return;
    // The old section goes first, or a shorter history would leave higher numbered values of the
    // previous run behind.
    RegDeleteSection(MakeStringType(kHistorySection));
    int index = 0;
    // A query of 129 characters needs (129 + 1) * 2 = 260 bytes and is written; one of 130 needs
    // 262 and is passed over.
    for (const QString& text : GetHistory()) {
        // The history is read back through a buffer of 260 bytes, which
        // stops at the first longer text: such a query is kept for this run
        // only, so that the older ones are not lost.
        if ((text.size() + 1) * 2 > 260)
            continue;
        // The number advances only for queries that are written, so the names have no gaps. Two
        // digits make the names sort like the numbers: String02 comes before String10.
        RegWriteString(MakeStringType(kHistorySection), QStringLiteral("String%1").arg(index++, 2, 10, QLatin1Char('0')),
                       text);
    }
}

// ---------------------------------------------------------------- date

CFindDatePage::CFindDatePage() : CFindEventTypesPage(IDD_FIND_DATE_PAGE)
{
    SubclassControl(int(IDC_FIND_START_DATE), &m_pStart);
    SubclassControl(int(IDC_FIND_END_DATE), &m_pEnd);
}

bool CFindDatePage::OnInitDialog()
{
    InitPeriod(this, m_pStart, m_pEnd, &m_bCoupled);
    if (m_pStart && m_pEnd) {
        // Copying the start field also changes the end field, but then both texts are equal and
        // the coupling stays. A different text typed into the end field breaks it, and later
        // changes of the start leave the end alone.
        connect(m_pEnd, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (m_bCoupled && text != m_pStart->text())
                m_bCoupled = false;
        });
    }
    InitEventTypes();
    return true;
}

void CFindDatePage::SelectAll()
{
    if (m_pTypes)
        m_pTypes->SetCheckAll(true);
}

void CFindDatePage::Reset()
{
    if (m_pTypes)
        m_pTypes->SetCheckAll(false);
}

bool CFindDatePage::Prepare()
{
    if (!ReadPeriod(this, m_pStart, m_pEnd, m_settings.m_start, m_settings.m_end))
        return false;
    m_settings.m_eventTypes = m_pTypes ? m_pTypes->GetEventClasses() : CEventClasses();
    return true;
}

bool CFindDatePage::Search(const CPersons& candidates, CPersons& hits, CSearchProgress* progress)
{
    return SearchDates(m_settings, candidates, hits, progress);
}

// Runs after a cancelled search as well: once a period has been used, changing its start no longer
// overwrites its end until CoupleEndDate is called.
void CFindDatePage::Finish(bool)
{
    m_bCoupled = false;
}

// ---------------------------------------------------------------- relations

namespace {

// The boxes in the order of the statements, and what a click on each clears.
const uint32_t kStatementBoxes[CFindRelationsSettings::StatementCount] = {
    1604, 1607, 1608, 1605, 1609, 1606, 1610, 1611, 1612, 1613, 1614, 1615};

// A click on box unticks those in clears. A 0 fills an unused second slot.
struct Exclusion {
    uint32_t box;
    uint32_t clears[2];
};

// The rules are mutual and divide the boxes into five groups with at most one tick each: 1604,
// 1607, 1608; 1605, 1609; 1606, 1610; 1611, 1612; 1613, 1614, 1615. A box added to a group must be
// named by the other boxes of that group too.
const Exclusion kExclusions[] = {
    {1604, {1607, 1608}}, {1607, {1604, 1608}}, {1608, {1604, 1607}}, {1605, {1609, 0}},
    {1609, {1605, 0}},    {1606, {1610, 0}},    {1610, {1606, 0}},    {1611, {1612, 0}},
    {1612, {1611, 0}},    {1613, {1614, 1615}}, {1614, {1613, 1615}}, {1615, {1613, 1614}},
};

} // namespace

CFindRelationsPage::CFindRelationsPage() : CFindPage(IDD_FIND_RELATIONS_PAGE) {}

bool CFindRelationsPage::OnInitDialog()
{
    for (const Exclusion& e : kExclusions) {
        auto* box = GetDlgItemAs<QAbstractButton>(int(e.box));
        if (!box)
            continue;
        connect(box, &QAbstractButton::clicked, this, [this, e] {
            for (uint32_t other : e.clears) {
                if (other != 0)
                    SetChecked(this, other, false);
            }
        });
    }
    Reset();
    return true;
}

// Ticking all boxes would combine statements that exclude each other, and the click handlers do
// not step in for SetChecked. One box is taken from each of the first four groups of kExclusions
// and none from the group of 1613.
void CFindRelationsPage::SelectAll()
{
    // The four statements of a person without any relation.
    for (uint32_t id : kStatementBoxes)
        SetChecked(this, id, id == 1604 || id == 1605 || id == 1606 || id == 1611);
}

void CFindRelationsPage::Reset()
{
    for (uint32_t id : kStatementBoxes)
        SetChecked(this, id, false);
}

bool CFindRelationsPage::Prepare()
{
    for (int i = 0; i < CFindRelationsSettings::StatementCount; ++i)
        m_settings.m_bStatements[i] = IsChecked(this, kStatementBoxes[i]);
    // The limit is copied with the boxes, so the settings keep the value that held when the search
    // began.
    m_settings.m_nMaxDaysBetweenMultipleChildbirths = g_nMaxDaysBetweenMultipleChildbirths;
    return true;
}

bool CFindRelationsPage::Search(const CPersons& candidates, CPersons& hits, CSearchProgress* progress)
{
    return SearchRelations(m_settings, candidates, hits, progress);
}

// ---------------------------------------------------------------- changes

CFindModifiedPage::CFindModifiedPage() : CFindPage(IDD_FIND_MODIFIED_PAGE)
{
    SubclassControl(int(IDC_FIND_START_DATE), &m_pStart);
    SubclassControl(int(IDC_FIND_END_DATE), &m_pEnd);
}

// The coupling of this page ends only in Finish: until then a change of the start field is copied
// to the end field, even over a date typed there.
bool CFindModifiedPage::OnInitDialog()
{
    InitPeriod(this, m_pStart, m_pEnd, &m_bCoupled);
    return true;
}

bool CFindModifiedPage::Prepare()
{
    return ReadPeriod(this, m_pStart, m_pEnd, m_start, m_end);
}

bool CFindModifiedPage::Search(const CPersons& candidates, CPersons& hits, CSearchProgress* progress)
{
    return SearchChanges(m_start, m_end, candidates, hits, progress);
}

void CFindModifiedPage::Finish(bool)
{
    m_bCoupled = false;
}

// ---------------------------------------------------------------- missing data

namespace {

// The detail boxes in the order of CFindMissingSettings::Detail.
const uint32_t kDetailBoxes[CFindMissingSettings::DetailCount] = {
    IDC_MISSING_NO_DATE, IDC_MISSING_INEXACT_DATE, IDC_MISSING_NO_PLACE,
    IDC_MISSING_NO_SOURCE, IDC_MISSING_NO_NOTES, IDC_MISSING_NO_CAUSE};

} // namespace

CFindMissingPage::CFindMissingPage() : CFindEventTypesPage(IDD_FIND_MISSING_PAGE) {}

bool CFindMissingPage::OnInitDialog()
{
    InitEventTypes();
    for (uint32_t id : {IDC_MISSING_EVENT_ABSENT, IDC_MISSING_EVENT_EXISTS}) {
        if (auto* radio = GetDlgItemAs<QAbstractButton>(int(id)))
            connect(radio, &QAbstractButton::clicked, this, [this] { UpdateControls(); });
    }
    // A date that is missing cannot be inexact, and the other way round.
    const auto exclusive = [this](uint32_t box, uint32_t other) {
        if (auto* button = GetDlgItemAs<QAbstractButton>(int(box)))
            connect(button, &QAbstractButton::clicked, this, [this, other](bool ticked) {
                // Only ticking clears the other box; after unticking, both may be off.
                if (ticked)
                    SetChecked(this, other, false);
            });
    };
    exclusive(IDC_MISSING_NO_DATE, IDC_MISSING_INEXACT_DATE);
    exclusive(IDC_MISSING_INEXACT_DATE, IDC_MISSING_NO_DATE);
    Reset();
    return true;
}

void CFindMissingPage::UpdateControls()
{
    const bool exists = IsChecked(this, IDC_MISSING_EVENT_EXISTS);
    for (uint32_t id : kDetailBoxes) {
        if (QWidget* box = GetDlgItem(int(id)))
            box->setEnabled(exists);
    }
}

// Leaves out the box for no date, because it and the one for an inexact date exclude each other.
// The radio button is set from code, which runs no click handler, so UpdateControls is called here
// to enable the boxes.
void CFindMissingPage::SelectAll()
{
    SetChecked(this, IDC_MISSING_EVENT_EXISTS, true);
    for (uint32_t id : kDetailBoxes)
        SetChecked(this, id, id != IDC_MISSING_NO_DATE);
    if (m_pTypes)
        m_pTypes->SetCheckAll(true);
    UpdateControls();
}

void CFindMissingPage::Reset()
{
    SetChecked(this, IDC_MISSING_EVENT_ABSENT, true);
    for (uint32_t id : kDetailBoxes)
        SetChecked(this, id, false);
    if (m_pTypes)
        m_pTypes->SetCheckAll(false);
    UpdateControls();
}

bool CFindMissingPage::Prepare()
{
    m_settings.m_eventTypes = m_pTypes ? m_pTypes->GetEventClasses() : CEventClasses();
    m_settings.m_bEventExists = IsChecked(this, IDC_MISSING_EVENT_EXISTS);
    for (int i = 0; i < CFindMissingSettings::DetailCount; ++i)
        m_settings.m_bDetails[i] = IsChecked(this, kDetailBoxes[i]);
    return true;
}

bool CFindMissingPage::Search(const CPersons& candidates, CPersons& hits, CSearchProgress* progress)
{
    return SearchMissing(m_settings, candidates, hits, progress);
}

} // namespace Tolvhus
