/*
 * Searches the archive, or the last search result, by the criteria of one of five pages in a
 * property sheet embedded in the dialog. Search narrows the input by scope and sex to
 * m_candidates, using a mark on the persons. Then the active page prepares itself, Execute leads
 * to Run, and Run lets the page fill m_hits. Only a successful run puts the hits into the shared
 * search result and tells the views. Cancel merely hides the dialog, so the pages live on until it
 * is destroyed.
 */
#include "tools/FindDialog.h"

#include "app/Doc.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/Resources.h"
#include "foundation/WaitCursor.h"
#include "model/Person.h"
#include "model/PersonMarking.h"
#include "tools/FindPages.h"
#include "tools/ToolIds.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace Tolvhus {

namespace {

// Lies outside the class so that it can be asked without a dialog at hand. showEvent sets it;
// hiding, cancelling and destroying clear it.
bool g_bFindDialogVisible = false;

// The position is the value kept in m_nScope, which Search switches on, so the order here and the
// cases there must change together.
const char* const kScopes[] = {"Alla personer", "Anor till markerad person", "Ättlingar till markerad person",
                               "Nyligen importerade", "Bokmärken"};
// Search tests the position here too: 1 keeps men, 2 keeps women, 0 filters nothing.
const char* const kSexes[] = {"Både män och kvinnor", "Bara män", "Bara kvinnor"};

// Whatever is out of range becomes 0, the choice without a restriction. With a count of 5, 4 stays
// 4 while 5 becomes 0, as does the -1 a combo box reports when it has no current item.
int InRange(int value, int count)
{
    return value >= 0 && value < count ? value : 0;
}

} // namespace

bool IsFindDialogVisible()
{
    return g_bFindDialogVisible;
}

CFindDialog::CFindDialog(QWidget* owner) : CResizableDialog(IDD_FIND_DIALOG, owner)
{
    MapCommand(IDC_FIND_ARCHIVE, [this] { SearchArchive(); });
    MapCommand(IDC_FIND_LAST_RESULT, [this] { SearchLastResult(); });
    // Scope and sex belong to the dialog and are set back for all pages, but only the active page
    // is told; the others keep their criteria. The reset command below differs just in what it
    // asks of the page.
    MapCommand(IDC_FIND_SELECT_ALL, [this] {
        SetScope(0);
        SetSexFilter(0);
        if (CFindPage* page = ActivePage())
            page->SelectAll();
    });
    MapCommand(IDC_FIND_RESET, [this] {
        SetScope(0);
        SetSexFilter(0);
        if (CFindPage* page = ActivePage())
            page->Reset();
    });
}

CFindDialog::~CFindDialog()
{
    g_bFindDialogVisible = false;
    // The dialog can be destroyed before OnInitDialog has made the page, or before the page has
    // its window, so both are tested.
    if (m_pText && m_pText->IsCreated())
        m_pText->SaveHistory();
    m_pProgressDialog = nullptr;
}

bool CFindDialog::OnInitDialog()
{
    AddAnchor(int(IDC_FIND_FRAME), CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    for (uint32_t id : {IDC_FIND_SCOPE_LABEL, IDC_FIND_SCOPE, IDC_FIND_SEX})
        AddAnchor(int(id), CResizableLayout::AnchorFar, CResizableLayout::AnchorFixed);
    for (uint32_t id : {IDC_FIND_ARCHIVE, IDC_FIND_LAST_RESULT, IDC_FIND_SELECT_ALL, IDC_FIND_RESET,
                        uint32_t(Platform::IDCANCEL), IDC_FIND_HELP})
        AddAnchor(int(id), CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    CResizableDialog::OnInitDialog();

    // The text page is added first and so has index 0, the page showEvent activates.
    m_pText = std::make_unique<CFindTextPage>();
    m_pDate = std::make_unique<CFindDatePage>();
    m_pRelations = std::make_unique<CFindRelationsPage>();
    m_pModified = std::make_unique<CFindModifiedPage>();
    m_pMissing = std::make_unique<CFindMissingPage>();
    m_pSheet = std::make_unique<CResizablePropertySheet>();
    m_pSheet->AddPage(m_pText.get());
    m_pSheet->AddPage(m_pDate.get());
    m_pSheet->AddPage(m_pRelations.get());
    m_pSheet->AddPage(m_pModified.get());
    m_pSheet->AddPage(m_pMissing.get());
    // With the Qt::Widget flag the sheet becomes an area inside the dialog instead of a window of
    // its own. The unique_ptr still owns it: members go before the base class deletes its
    // children, and a deleted child leaves its parent's list.
    m_pSheet->setParent(this, Qt::Widget);
    m_pSheet->Create();
    // The sheet's own buttons are not used: the dialog has its own.
    for (int id : {int(Platform::IDOK), int(Platform::IDCANCEL), int(Platform::ID_APPLY_NOW), int(Platform::IDHELP)}) {
        if (QWidget* button = m_pSheet->GetDlgItem(id))
            button->hide();
    }
    m_pSheet->show();
    // The pages are dialogs of their own, which would keep Enter and Esc.
    for (QWidget* page : std::initializer_list<QWidget*>{m_pText.get(), m_pDate.get(), m_pRelations.get(),
                                                        m_pModified.get(), m_pMissing.get()})
        page->installEventFilter(this);
    // The dialog grows until the sheet fits its frame.
    if (QWidget* frame = GetDlgItem(int(IDC_FIND_FRAME))) {
        // Only a shortage counts: a frame of 400 x 300 and a sheet of 450 x 280 give 50 x 0, so
        // the dialog gets 50 wider and no higher. The frame is anchored to stretch and takes up
        // the growth.
        const QSize extra(std::max(0, m_pSheet->width() - frame->width()),
                          std::max(0, m_pSheet->height() - frame->height()));
        if (!extra.isNull()) {
            resize(size() + extra);
            NotifySize();
        }
    }
    // Has to follow the resizing, because it copies the geometry the frame has now.
    PlaceSheet();

    if (auto* scope = GetDlgItemAs<QComboBox>(int(IDC_FIND_SCOPE))) {
        for (const char* text : kScopes)
            scope->addItem(QString::fromUtf8(text));
        // Carries the user's choice into the member; SetScope covers the other direction by
        // setting both.
        connect(scope, &QComboBox::currentIndexChanged, this,
                [this](int index) { m_nScope = InRange(index, int(std::size(kScopes))); });
    }
    if (auto* sex = GetDlgItemAs<QComboBox>(int(IDC_FIND_SEX))) {
        for (const char* text : kSexes)
            sex->addItem(QString::fromUtf8(text));
        connect(sex, &QComboBox::currentIndexChanged, this,
                [this](int index) { m_nSexFilter = InRange(index, int(std::size(kSexes))); });
    }
    SetScope(0);
    SetSexFilter(0);
    for (uint32_t id : {IDC_FIND_ARCHIVE, IDC_FIND_LAST_RESULT}) {
        if (QWidget* button = GetDlgItem(int(id))) {
            QFont bold = button->font();
            bold.setWeight(QFont::Bold);
            button->setFont(bold);
        }
    }
    // The help has no topics of its own in this program.
    if (QWidget* help = GetDlgItem(int(IDC_FIND_HELP)))
        help->hide();
    UpdateSearchResultButton();
    setWindowIcon(LoadIconOfClass(IDI_FIND, 1));
    return true;
}

void CFindDialog::OnSize(int cx, int cy)
{
    CResizableDialog::OnSize(cx, cy);
    PlaceSheet();
}

void CFindDialog::PlaceSheet()
{
    QWidget* frame = GetDlgItem(int(IDC_FIND_FRAME));
    // A size change can come before OnInitDialog has made the sheet.
    if (m_pSheet && frame)
        m_pSheet->setGeometry(frame->geometry());
}

CFindPage* CFindDialog::ActivePage() const
{
    // Null without a sheet, and also when the active page is not a CFindPage, so callers test the
    // result.
    return m_pSheet ? dynamic_cast<CFindPage*>(m_pSheet->GetActivePage()) : nullptr;
}

void CFindDialog::SetScope(int scope)
{
    m_nScope = InRange(scope, int(std::size(kScopes)));
    // If this changes the index, the box's signal comes back with the same value, so the member
    // stays as set above.
    if (auto* list = GetDlgItemAs<QComboBox>(int(IDC_FIND_SCOPE)))
        list->setCurrentIndex(m_nScope);
}

void CFindDialog::SetSexFilter(int filter)
{
    m_nSexFilter = InRange(filter, int(std::size(kSexes)));
    if (auto* list = GetDlgItemAs<QComboBox>(int(IDC_FIND_SEX)))
        list->setCurrentIndex(m_nSexFilter);
}

void CFindDialog::UpdateSearchResultButton()
{
    const CPersons* result = GetSearchResult();
    if (QWidget* button = GetDlgItem(int(IDC_FIND_LAST_RESULT)))
        button->setEnabled(result && !result->IsEmpty());
}

void CFindDialog::SearchArchive()
{
    if (const CPersons* persons = GetPersons())
        Search(*persons);
}

void CFindDialog::SearchLastResult()
{
    if (const CPersons* result = GetSearchResult()) {
        // A copy: the search replaces the result it reads.
        const CPersons input(*result);
        Search(input);
    }
}

bool CFindDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter anywhere on a page searches like the default button, Esc closes.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries the keypad modifier and still counts as plain. With
        // Shift, Ctrl or Alt the key is left to the page.
        const bool plain = key->modifiers() == Qt::NoModifier
                           || (key->modifiers() == Qt::KeypadModifier && key->key() == Qt::Key_Enter);
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            SendCommand(Platform::IDOK);
            // True ends the event here, so the page does not act on the same key as well.
            return true;
        }
        if (plain && key->key() == Qt::Key_Escape) {
            SendCommand(Platform::IDCANCEL);
            return true;
        }
    }
    return CResizableDialog::eventFilter(watched, event);
}

void CFindDialog::OnOK()
{
    // The base class's OnOK is not called, so the dialog stays open after a search.
    SearchArchive();
}

void CFindDialog::OnCancel()
{
    g_bFindDialogVisible = false;
    hide();
}

void CFindDialog::showEvent(QShowEvent* event)
{
    CResizableDialog::showEvent(event);
    // The text page must be in front before its field is given the focus, since a widget on a
    // hidden page cannot take it at once.
    if (m_pSheet)
        m_pSheet->SetActivePage(0);
    if (m_pText)
        m_pText->FocusSearchText();
    if (m_pDate)
        m_pDate->CoupleEndDate();
    g_bFindDialogVisible = true;
}

void CFindDialog::hideEvent(QHideEvent* event)
{
    CResizableDialog::hideEvent(event);
    g_bFindDialogVisible = false;
}

void CFindDialog::Search(const CPersons& input)
{
    RunGuarded([&] {
        CWaitCursor wait;
        // Emptied before anything can fail, so no hit of an earlier search gets into this one.
        m_candidates.RemoveAll();
        m_hits.RemoveAll();
        CPersons* archive = GetPersons();
        const uint32_t mark = CPerson::MarkSearchScope;
        CPerson* active = GetActivePerson();
        // Marks the persons in scope. Ancestors and descendants are marked from the active person,
        // whatever the input is. The loop after the switch keeps those who are also in the input,
        // so scope 1 on the last result finds only ancestors who were in that result.
        switch (m_nScope) {
        case 1:
            MarkAncestors(active, mark, AncestorMarkOptionsType(), 160);
            break;
        case 2:
            MarkDescendants(active, mark, false, 160);
            break;
        case 3:
        case 4:
            for (CPerson* person : input) {
                // The two scopes differ only in the flag bit: 0x01 for scope 3, 0x10 for scope 4.
                if (person && (person->GetFlags() & (m_nScope == 3 ? 0x01 : 0x10)))
                    person->SetMark(mark);
            }
            break;
        default:
            // Scope 0 marks the archive's persons, not the input's, so someone in the input who is
            // not in the archive's list gets no mark here.
            if (archive) {
                for (CPerson* person : *archive) {
                    if (person)
                        person->SetMark(mark);
                }
            }
            break;
        }
        for (CPerson* person : input) {
            if (!person || !person->HasMark(mark))
                continue;
            // A person whose sex is neither Man nor Woman passes only with filter 0.
            if ((m_nSexFilter == 1 && person->GetSex() != CPerson::Man)
                || (m_nSexFilter == 2 && person->GetSex() != CPerson::Woman))
                continue;
            m_candidates.CPointerArray<CPerson>::Add(person);
        }
        // The mark has to be off again before the next search, which would otherwise take these
        // persons to be in scope. Archive and input are both gone through, as a person may be in
        // one and not in the other.
        if (archive) {
            for (CPerson* person : *archive) {
                if (person)
                    person->ClearMark(mark);
            }
        }
        for (CPerson* person : input) {
            if (person)
                person->ClearMark(mark);
        }

        CFindPage* page = ActivePage();
        m_strSearching = LoadResString(IDS_FIND_SEARCHING);
        if (page && page->Prepare()) {
            // Run finds the page through this member, because Execute is called with no data of
            // its own. It is set only for the length of the run.
            m_pSearching = page;
            // A refused search skips the run but counts as done. m_hits is still empty from above,
            // so the last result is replaced by an empty one.
            const bool ok = page->IsRefused() || Execute(0, nullptr);
            m_pSearching = nullptr;
            page->Finish(ok);
            // After a run that did not succeed the former result stays, and the views are not told
            // anything.
            if (ok) {
                if (CPersons* result = GetSearchResult()) {
                    result->RemoveAll();
                    for (CPerson* person : m_hits)
                        result->CPointerArray<CPerson>::Add(person);
                    // The hits are in the order the page found them, so the result is sorted the
                    // way the archive is.
                    if (archive)
                        result->Sort(archive->GetSortOrder(), archive->GetSortKind());
                }
                if (CDoc* doc = GetDoc())
                    doc->UpdateAllViewsWithHint(nullptr, HintSearchResult, nullptr);
            }
        }
        // Also reached when there was no page or Prepare said no; the button then shows whether
        // the former result can still be searched.
        UpdateSearchResultButton();
        if (m_pText && ActivePage() == m_pText.get())
            m_pText->FocusSearchText();
    });
}

void CFindDialog::SetStep(uint32_t total)
{
    // A page gives only the total; the text was loaded once in Search, before the run.
    CWorker::SetStep(total, m_strSearching);
}

bool CFindDialog::Run(CProgressDialog* dialog, int32_t, void*)
{
    if (!dialog || !m_pSearching)
        return false;
    // The hits go to m_hits and not to the shared result, so breaking off halfway leaves that
    // result untouched.
    return m_pSearching->Search(m_candidates, m_hits, this);
}

} // namespace Tolvhus
