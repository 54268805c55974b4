/*
 * Runs a modal sheet of pages over one working copy of a person. DoModal makes the copy, builds
 * the pages around it, opens the wanted one and finally drops the copy; the way back into the
 * archive goes through OnPagesApplied. Two flags carry the state: m_bModified decides whether
 * QueryCancel asks, m_bApplied decides what DoModal returns. The person, the permissions and the
 * start page have to be set, and further pages registered, before DoModal is called.
 */
#include "person/PersonDialog.h"

#include "app/Doc.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "model/FamilyArchive.h"
#include "model/Person.h"
#include "model/PersonEdit.h"
#include "person/PersonGeneralPage.h"
#include "person/PersonIds.h"
#include "person/PersonNotePage.h"
#include "person/PersonToDoPage.h"

#include <QAbstractButton>
#include <QHash>

#include <memory>
#include <vector>

namespace Tolvhus {

namespace {

struct RegisteredPage {
    QString m_strStartPage;
    CPersonDialog::PageFactory m_factory;
};

// A static inside the function is built at the first call, so registering works even during the
// static initialisation of other sources.
QHash<int, RegisteredPage>& Registered()
{
    static QHash<int, RegisteredPage> pages;
    return pages;
}

// The sheet's own key for its remembered size: the general page's template.
constexpr uint32_t kSizeKey = IDD_PERSON_GENERAL_PAGE;

} // namespace

void CPersonDialog::RegisterPage(int tab, const QString& startPageName, PageFactory factory)
{
    // DoModal looks up tabs 2, 4 and 5 only; an entry stored under another number is not shown.
    if (factory)
        Registered().insert(tab, {startPageName, std::move(factory)});
    else
        Registered().remove(tab);
}

CPersonDialog::CPersonDialog(const QString& caption, QWidget* parent)
    : CResizablePropertySheet(kSizeKey, caption, parent, 0)
{
    SetKickIdle(true);
}

// Defined here because unique_ptr needs the complete PersonEdit to delete it, and the header only
// declares that class.
CPersonDialog::~CPersonDialog() = default;

CPersonDialog* CPersonDialog::Of(const Platform::CPropertyPage* page)
{
    return page ? dynamic_cast<CPersonDialog*>(page->GetSheet()) : nullptr;
}

int CPersonDialog::DoModal()
{
    if (!m_pPerson)
        return Platform::IDCANCEL;
    // The copy must exist before the pages, which receive its bare pointer.
    if (!RunGuarded([&] { m_pEdit = std::make_unique<PersonEdit>(m_pPerson); }))
        return Platform::IDCANCEL;
    CPersonGeneralPage general;
    CPersonNotePage note;
    CPersonToDoPage toDo;
    general.SetPerson(m_pPerson);
    general.SetEdit(m_pEdit.get());
    general.SetAllowSexChange(m_bAllowSexChange);
    general.SetAllowParentChange(m_bAllowParentChange);
    general.SetAllowFamilyChange(m_bAllowFamilyChange);
    note.SetPerson(m_pPerson);
    note.SetEdit(m_pEdit.get());
    toDo.SetEdit(m_pEdit.get());

    // The registered pages at their tabs.
    PageContext context{m_pPerson, m_pEdit.get(), nullptr, nullptr};
    // These pages, like the three local ones above, are destroyed when the function returns, after
    // m_pEdit was reset. A page's destructor must therefore not touch the working copy.
    std::vector<std::unique_ptr<Platform::CPropertyPage>> owned;
    QHash<int, Platform::CPropertyPage*> byTab{{TabGeneral, &general}, {TabNote, &note}, {TabToDo, &toDo}};
    QHash<QString, int> tabOfName{{QStringLiteral("Note"), TabNote}};
    for (int tab : {TabEvents, TabPhotos, TabLinks}) {
        const auto it = Registered().constFind(tab);
        if (it == Registered().constEnd())
            continue;
        PageContext pageContext = context;
        // Only the page the sheet opens at gets the preselection; the others receive null
        // pointers.
        if (it->m_strStartPage == m_strStartPage) {
            pageContext.m_pSelectedEvent = m_pSelectedEvent;
            pageContext.m_pSelectedMultimedia = m_pSelectedMultimedia;
        }
        Platform::CPropertyPage* page = it->m_factory(pageContext);
        // A factory may decline by returning null. The tab is then left out and its name stays
        // unknown, so a start page of that name opens the general page.
        if (!page)
            continue;
        owned.emplace_back(page);
        byTab.insert(tab, page);
        tabOfName.insert(it->m_strStartPage, tab);
    }
    // The hash has no order of its own; counting through the tab numbers gives the order and skips
    // the gaps.
    for (int tab = TabGeneral; tab <= TabToDo; ++tab)
        if (Platform::CPropertyPage* page = byTab.value(tab))
            AddPage(page);
    const int startTab = tabOfName.value(m_strStartPage, TabGeneral);
    // A tab number is not a page index: with no registered pages the note is tab 3 but sits at
    // index 1.
    SetActivePage(GetPageIndex(byTab.value(startTab)));
    toDo.SetPerson(m_pPerson);

    CResizablePropertySheet::DoModal();
    // The sheet's own result is ignored, since Apply followed by Cancel has still written
    // something and must report IDOK.
    const int result = m_bApplied ? Platform::IDOK : Platform::IDCANCEL;
    // The pages end here, in reverse order: the sheet forgets them first.
    while (GetPageCount() > 0)
        RemovePage(GetPage(GetPageCount() - 1));
    // What was not committed is dropped.
    m_pEdit.reset();
    return result;
}

bool CPersonDialog::OnInitDialog()
{
    const bool result = CResizablePropertySheet::OnInitDialog();
    if (IsReadOnly())
        if (QWidget* ok = GetDlgItem(Platform::IDOK))
            ok->setEnabled(false);
    const std::pair<int, uint32_t> captions[] = {{Platform::IDCANCEL, IDS_BUTTON_CANCEL},
                                                 {Platform::ID_APPLY_NOW, IDS_BUTTON_APPLY},
                                                 {Platform::IDHELP, IDS_BUTTON_HELP}};
    for (auto [id, text] : captions)
        if (auto* button = GetDlgItemAs<QAbstractButton>(id))
            button->setText(LoadResString(text));
    return result;
}

void CPersonDialog::OnKickIdle()
{
    CResizablePropertySheet::OnKickIdle();
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* general = dynamic_cast<CPersonGeneralPage*>(GetPage(i)); general && general->IsCreated())
            general->OnKickIdle();
}

void CPersonDialog::OnPagesApplied()
{
    FamilyArchive* archive = GetInstalledArchive();
    if (!m_pEdit || !archive)
        return;
    // Stays false when the commit reports no success. The changes then remain pending and
    // QueryCancel goes on asking about them.
    bool written = false;
    RunGuarded([&] { written = archive->CommitPersonEdit(*m_pEdit); });
    if (written)
        OnPageApplied();
}

void CPersonDialog::OnPageApplied()
{
    m_bModified = false;
    m_bApplied = true;
}

bool CPersonDialog::QueryCancel()
{
    if (!m_pPerson)
        return false;
    if (!m_bModified)
        return true;
    QString name;
    RunGuarded([&] { name = m_pPerson->GetNameText().ToString(); });
    switch (AskYesNoCancelFor(this, FormatResString1(IDS_ASK_SAVE_PERSON, name), AnswerYes)) {
    case AnswerYes:
        // Writes every opened page and closes the sheet.
        SendCommand(Platform::IDOK);
        // The cancel is refused because the OK command sent above has already taken over the
        // closing.
        return false;
    case AnswerNo:
        return true;
    default:
        return false;
    }
}

} // namespace Tolvhus
