/*
 * Helpers for the person dialogs, chiefly the choice of working copy: one handed in through Set
 * wins, otherwise Get makes one and keeps it.
 */
#include "person/PersonDialogSupport.h"

#include "foundation/Icons.h"
#include "foundation/RichText.h"
#include "model/FamilyArchive.h"
#include "model/Person.h"
#include "model/PersonEdit.h"
#include "person/PersonIds.h"

#include <QWidget>

namespace Tolvhus::PersonDialogs {

void SetPersonDialogIcon(QWidget* window)
{
    if (window)
        window->setWindowIcon(LoadIconOfClass(IDI_PERSON_DIALOGS, 1));
}

QString NameOf(const CPerson* person)
{
    return person ? person->GetNameText().ToString() : QString();
}

CPageEdit::CPageEdit() = default;
CPageEdit::~CPageEdit() = default;

PersonEdit* CPageEdit::Get(CPerson* person)
{
    // Set has to come before the first Get, because an own copy made earlier would still be
    // written by CommitOwn.
    if (m_pEdit)
        return m_pEdit;
    if (!m_own && person)
        m_own = std::make_unique<PersonEdit>(person);
    return m_own.get();
}

void CPageEdit::CommitOwn()
{
    if (!m_own)
        return;
    if (FamilyArchive* archive = GetInstalledArchive())
        archive->CommitPersonEdit(*m_own);
}

} // namespace Tolvhus::PersonDialogs
