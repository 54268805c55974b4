/*
 * Runs the modal dialogs that ask for a record's new name or edit a record. The place, source and
 * citation editors work on values: the caller's record goes into the dialog and is overwritten
 * only after OK, while a picture is edited through its pointer. Callers reach these methods
 * through GetObjectEditors, so a set installed with SetObjectEditors replaces them all.
 */
#include "tools/ObjectEditors.h"

#include "model/Place.h"
#include "model/Source.h"
#include "person/EditPhotoDialog.h"
#include "person/EditPlaceDialog.h"
#include "person/EditSourceCitationDialog.h"
#include "person/EditSourceDialog.h"
#include "person/NewPlaceDialog.h"
#include "platform/Window.h"

namespace Tolvhus {

namespace {

// Returns a reference so that the getter and the setter below share one static pointer.
CObjectEditors*& InstalledEditors()
{
    static CObjectEditors* editors = nullptr;
    return editors;
}

template <class Dialog>
bool AskName(QWidget* owner, QString& name)
{
    Dialog dialog(owner);
    // A name of blanks alone counts as a cancel, and name keeps its old value.
    if (dialog.DoModal() != Platform::IDOK || dialog.m_strText.trimmed().isEmpty())
        return false;
    name = dialog.m_strText.trimmed();
    return true;
}

} // namespace

bool CObjectEditors::AskNewPlaceName(QWidget* owner, QString& name)
{
    return AskName<CNewPlaceDialog>(owner, name);
}

bool CObjectEditors::AskNewSourceName(QWidget* owner, QString& name)
{
    return AskName<CNewSourceDialog>(owner, name);
}

bool CObjectEditors::EditPlace(QWidget* owner, CPlace& place)
{
    CEditPlaceDialog dialog(owner);
    dialog.SetPlace(place);
    if (dialog.DoModal() != Platform::IDOK)
        return false;
    place = dialog.GetPlace();
    return true;
}

bool CObjectEditors::EditSource(QWidget* owner, CSource& source)
{
    CEditSourceDialog dialog(owner);
    dialog.SetSource(source);
    if (dialog.DoModal() != Platform::IDOK)
        return false;
    source = dialog.GetSource();
    return true;
}

bool CObjectEditors::EditCitation(QWidget* owner, CSourceCitation& citation)
{
    CEditSourceCitationDialog dialog(owner);
    dialog.SetCitation(citation);
    if (dialog.DoModal() != Platform::IDOK)
        return false;
    citation = dialog.GetCitation();
    return true;
}

bool CObjectEditors::EditPicture(QWidget* owner, CMultimedia* picture)
{
    CEditPhotoDialog dialog(owner);
    dialog.SetArgument1(picture);
    return dialog.DoModal() == Platform::IDOK;
}

CObjectEditors* GetObjectEditors()
{
    static CObjectEditors defaults;
    // The pointer is not owned: an installed set must outlive its use here.
    return InstalledEditors() ? InstalledEditors() : &defaults;
}

void SetObjectEditors(CObjectEditors* editors)
{
    InstalledEditors() = editors;
}

} // namespace Tolvhus
