/*
 * Holds one event while its fields are edited and writes the fields back into it when OK is
 * pressed. The constructor binds the controls and commands; the protected helpers then prepare,
 * fill and connect them, and CreateToolbars has to run before idle calls and resizing have
 * toolbars to refresh or move. OnOK runs ApplyFields, which resolves the typed place and source
 * names against the archive. The properties commands change an existing place or source directly,
 * but gather details for an unknown name in m_scratchPlace or m_scratchSource, where ApplyPlace
 * and ApplySource pick them up. The working citation is kept apart in m_citation and enters the
 * event after its source has been settled.
 */
#include "person/EventDialogBase.h"

#include "app/Doc.h"
#include "app/ProgramSettings.h"
#include "app/controls/EditControls.h"
#include "app/controls/ListControls.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/Strings.h"
#include "model/Collections.h"
#include "model/FamilyArchive.h"
#include "person/EditPlaceDialog.h"
#include "person/EditSourceCitationDialog.h"
#include "person/EditSourceDialog.h"
#include "person/EditSupport.h"
#include "person/NoteEdit.h"
#include "person/PersonIds.h"
#include "platform/Collation.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <memory>
#include <vector>

namespace Tolvhus {

namespace {

void FillComboSorted(QComboBox* combo, std::vector<std::pair<QString, QVariant>> items)
{
    // The order of a sorted combo box: the locale's, without regard to case;
    // equal names keep the order they came in.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return Platform::WcsIColl(a.first, b.first) < 0; });
    // Filling must not look like a change by the user: with signals on, the first item added to an
    // empty combo becomes current and would announce a new text.
    const QSignalBlocker block(combo);
    for (const auto& item : items)
        combo->addItem(item.first, item.second);
    // Undoes the selection that Qt makes by itself when the first item is added, so a filled combo
    // starts with nothing chosen.
    combo->setCurrentIndex(-1);
}

} // namespace

// Binds the controls first, since the command handlers below read the same members when they run.
CEventDialogBase::CEventDialogBase(uint32_t templateId, QWidget* parent) : CResizableDialog(templateId, parent)
{
    SubclassControl(IDC_OWN_TYPE, &m_pOwnType);
    SubclassControl(IDC_DATE, &m_pDate);
    SubclassControl(IDC_PLACE, &m_pPlace);
    SubclassControl(IDC_SOURCE, &m_pSource);
    SubclassControl(IDC_CAUSE_OF_DEATH, &m_pCause);
    SubclassControl(IDC_NOTE, &m_pNote);

    // The address of the member is passed, not its value, so the date commands find the field that
    // is bound when they run.
    MapDateFieldCommands(this, &m_pDate);
    MapCommand(ID_EDIT_PLACE_PROPERTIES, [this] { OnEditPlace(); });
    MapCommand(ID_EDIT_SOURCE_PROPERTIES, [this] { OnEditSource(); });
    MapCommand(ID_EDIT_CITATION, [this] { OnEditCitation(); });
    // The properties commands need a name to work on. The text is trimmed first, so a field
    // holding nothing but blanks leaves the button disabled.
    MapUpdateCommandUI(ID_EDIT_PLACE_PROPERTIES,
                       [this](Platform::CCmdUI* ui) { ui->Enable(!GetTrimmedComboText(m_pPlace).isEmpty()); });
    const auto sourceTyped = [this](Platform::CCmdUI* ui) { ui->Enable(!GetTrimmedComboText(m_pSource).isEmpty()); };
    MapUpdateCommandUI(ID_EDIT_SOURCE_PROPERTIES, sourceTyped);
    MapUpdateCommandUI(ID_EDIT_CITATION, sourceTyped);
    // OnKickIdle has the toolbars run the update handlers mapped above, which is how the buttons
    // follow the typing.
    SetKickIdle(true);
}

CEventDialogBase::~CEventDialogBase() = default;

// The first value rules the horizontal direction and the second the vertical one. The note is the
// one field that grows both ways; the place controls of the toolbars move with the right edge, and
// OnSize then brings the toolbars after them.
void CEventDialogBase::AddFieldAnchors()
{
    const int stretch = CResizableLayout::AnchorStretch;
    const int far = CResizableLayout::AnchorFar;
    const int fixed = CResizableLayout::AnchorFixed;
    AddAnchor(IDC_OWN_TYPE, stretch, fixed);
    AddAnchor(IDC_DATE, stretch, fixed);
    AddAnchor(IDC_DATE_TOOLBAR, far, fixed);
    AddAnchor(IDC_PLACE, stretch, fixed);
    AddAnchor(IDC_PLACE_TOOLBAR, far, fixed);
    AddAnchor(IDC_SOURCE, stretch, fixed);
    AddAnchor(IDC_SOURCE_TOOLBAR, far, fixed);
    AddAnchor(IDC_CAUSE_OF_DEATH, stretch, fixed);
    AddAnchor(IDC_NOTE, stretch, stretch);
    AddAnchor(Platform::IDOK, far, far);
    AddAnchor(Platform::IDCANCEL, far, far);
    AddAnchor(IDC_EDIT_HELP, far, far);
}

void CEventDialogBase::PrepareCombos()
{
    m_nInputSupport = ToInputSupport(g_nInputSupport);
    // Completion is switched on for the value 2 alone; with other values the combos are told to
    // leave the text as typed.
    const bool completion = m_nInputSupport == 2;
    for (CAdvancedComboBox* combo : {m_pPlace, m_pSource, m_pOwnType, m_pCause})
        if (combo)
            combo->SetCompletion(completion);
    if (m_pPlace)
        m_pPlace->SetIcon(LoadIconOfClass(IDI_PLACE, 1));
    if (m_pSource)
        m_pSource->SetIcon(LoadIconOfClass(IDI_SOURCE, 1));
}

// In each CreateHorizontal call the icons, disabled icons and commands match by position, so a new
// button needs an entry in all three lists. Reposition lays the finished toolbar over its place
// control.
void CEventDialogBase::CreateToolbars()
{
    m_pDateToolbar = CreateDateToolbar(this, IDC_DATE_TOOLBAR);

    m_pPlaceToolbar = new CDialogToolbar(this);
    m_pPlaceToolbar->CreateHorizontal(this, CDialogToolbar::CornerTopLeft, {IDI_PROPERTIES}, {IDI_PROPERTIES_DISABLED},
                                      {ID_EDIT_PLACE_PROPERTIES});
    m_pPlaceToolbar->SetToolTip(ID_EDIT_PLACE_PROPERTIES, LoadResString(IDS_TIP_PLACE_PROPERTIES));
    m_pPlaceToolbar->Reposition(GetDlgItem(IDC_PLACE_TOOLBAR));

    m_pSourceToolbar = new CDialogToolbar(this);
    m_pSourceToolbar->CreateHorizontal(this, CDialogToolbar::CornerTopLeft, {IDI_PROPERTIES, IDI_CITATION},
                                       {IDI_PROPERTIES_DISABLED, IDI_CITATION_DISABLED},
                                       {ID_EDIT_SOURCE_PROPERTIES, ID_EDIT_CITATION});
    m_pSourceToolbar->SetToolTip(ID_EDIT_SOURCE_PROPERTIES, LoadResString(IDS_TIP_SOURCE_PROPERTIES));
    m_pSourceToolbar->SetToolTip(ID_EDIT_CITATION, LoadResString(IDS_TIP_CITATION));
    m_pSourceToolbar->Reposition(GetDlgItem(IDC_SOURCE_TOOLBAR));

    LoadAccelerators(IDR_EDIT_EVENT_KEYS);
}

// These names stand for themselves, so the items carry no data. A dialog without the combo is
// accepted and nothing is filled.
void CEventDialogBase::FillCombo(QComboBox* combo, const CStrings& names)
{
    if (!combo)
        return;
    std::vector<std::pair<QString, QVariant>> items;
    items.reserve(size_t(names.GetCount()));
    for (const QString& name : names)
        items.emplace_back(name, QVariant());
    FillComboSorted(combo, std::move(items));
}

// With `all` the whole archive is offered, otherwise just the event's own place, if it has one.
// Items carry the place's pointer, but ApplyPlace goes by the text of the field, so a typed name
// and a chosen one are treated alike.
void CEventDialogBase::FillPlaces(bool all)
{
    if (!m_pPlace)
        return;
    std::vector<std::pair<QString, QVariant>> items;
    if (all) {
        if (CPlaces* places = GetPlaces())
            for (CPlace* place : *places)
                if (place)
                    items.emplace_back(place->GetName(), PointerData(place));
    } else if (CPlace* own = m_event.GetPlace()) {
        items.emplace_back(own->GetName(), PointerData(own));
    }
    FillComboSorted(m_pPlace, std::move(items));
}

// Works as FillPlaces does, except that the single source comes from the working citation and not
// from the event. m_citation must therefore be set before this is called with false.
void CEventDialogBase::FillSources(bool all)
{
    if (!m_pSource)
        return;
    std::vector<std::pair<QString, QVariant>> items;
    if (all) {
        if (CSources* sources = GetSources())
            for (CSource* source : *sources)
                if (source)
                    items.emplace_back(source->GetName(), PointerData(source));
    } else if (CSource* own = m_citation.GetSource()) {
        items.emplace_back(own->GetName(), PointerData(own));
    }
    FillComboSorted(m_pSource, std::move(items));
}

void CEventDialogBase::ShowOwnTypeFields(bool show)
{
    if (QWidget* label = GetDlgItem(IDC_OWN_TYPE_LABEL))
        label->setVisible(show);
    if (m_pOwnType)
        m_pOwnType->setVisible(show);
}

void CEventDialogBase::ShowCauseFields(bool show)
{
    if (QWidget* label = GetDlgItem(IDC_CAUSE_OF_DEATH_LABEL))
        label->setVisible(show);
    if (m_pCause)
        m_pCause->setVisible(show);
}

// Call this after the fields have been given their first values: Qt's text signals also fire when
// the program sets a text, and OK would be enabled before the user had changed anything.
void CEventDialogBase::ConnectChanges()
{
    if (m_pDate)
        connect(m_pDate, &QLineEdit::textChanged, this, [this] {
            // A date that does not parse leaves the button as it was and does not disable it, so
            // ApplyFields has to check the date again.
            if (m_pDate->IsValid())
                EnableOkButton(this);
        });
    for (QComboBox* combo : {static_cast<QComboBox*>(m_pOwnType), static_cast<QComboBox*>(m_pPlace),
                             static_cast<QComboBox*>(m_pSource), static_cast<QComboBox*>(m_pCause)})
        if (combo)
            connect(combo, &QComboBox::currentTextChanged, this, [this] { EnableOkButton(this); });
    for (int id : {int(IDC_NOTE_GENERAL), int(IDC_NOTE_CONFIDENTIAL)})
        if (auto* edit = GetDlgItemAs<QPlainTextEdit>(id))
            connect(edit, &QPlainTextEdit::textChanged, this, [this] { EnableOkButton(this); });
}

// ---------------------------------------------------------------- OK

bool CEventDialogBase::ApplyFields()
{
    // The own type's name is stored for the two own types; an event of another type keeps its
    // text.
    const int32_t type = m_event.GetType();
    if ((type == EventOwnPersonal || type == EventOwnFamily) && m_pOwnType)
        m_event.SetText(GetTrimmedComboText(m_pOwnType));

    // The date is checked before the place and source are applied because those steps can add to
    // the archive. A refused date thus creates no place or source, and the dialog stays open.
    if (m_pDate && !m_pDate->IsValid()) {
        ShowInfoBoxFor(this, LoadResString(IDS_INVALID_DATE));
        return false;
    }
    if (m_pDate)
        m_event.SetDate(m_pDate->GetDate());
    ApplyPlace();
    ApplySource();
    // Must follow ApplySource, which settles the source inside m_citation; stored earlier, the
    // event would get the source from before.
    m_event.SetCitation(m_citation);
    if (type == EventDeath && m_pCause)
        m_event.SetExtraText(GetTrimmedComboText(m_pCause));
    if (m_pNote)
        m_event.SetNote(m_pNote->GetNote());
    return true;
}

// A blank field takes the place from the event. Otherwise the name is compared with the event's
// own place first and then looked up in the archive, which creates the place if it is missing.
void CEventDialogBase::ApplyPlace()
{
    const QString name = GetTrimmedComboText(m_pPlace);
    if (name.isEmpty()) {
        m_event.SetPlace(nullptr);
        return;
    }
    // The event's own place keeps its place even when another place of the
    // archive bears the same name.
    if (CPlace* own = m_event.GetPlace(); own && own->GetName() == name)
        return;
    CDoc* doc = GetDoc();
    if (!doc)
        return;
    bool created = false;
    CPlace* place = doc->GetArchive().FindOrCreatePlace(name, created);
    // Only a newly created place takes the note from the scratch place; a place that was already
    // there keeps its own.
    if (created)
        place->SetNote(m_scratchPlace.GetNote());
    m_event.SetPlace(place);
}

// Resolves the typed name in a fixed order: blank clears the source, then the citation's own
// source, then a source of that name in the archive, and last a new one. The result goes into
// m_citation, not into the event.
void CEventDialogBase::ApplySource()
{
    const QString name = GetTrimmedComboText(m_pSource);
    if (name.isEmpty()) {
        m_citation.SetSource(nullptr);
        return;
    }
    CSources* sources = GetSources();
    if (!sources)
        return;
    // Likewise the event's own source (never the scratch source, which the
    // citation command lends the citation).
    if (CSource* own = m_citation.GetSource();
        own && own != &m_scratchSource && own->GetName() == name && sources->Find(own) >= 0)
        return;
    if (CSource* found = sources->FindByName(name)) {
        m_citation.SetSource(found);
        return;
    }
    // The new source takes the details gathered in the scratch source; it
    // joins the archive only when it is complete.
    std::unique_ptr<CSource> source(NewSource());
    // The scratch source may never have been opened, or may bear an earlier name, so it gets the
    // typed name before it is copied.
    m_scratchSource.SetName(name);
    *source = m_scratchSource;
    // The archive takes over ownership here, and the citation keeps the plain pointer that put
    // returns.
    m_citation.SetSource(GetDoc()->GetArchive().put(std::move(source)));
}

// The dialog ends only after ApplyFields has returned true. A refused date or an exception on the
// way skips EndDialog, and the user can correct the fields.
void CEventDialogBase::OnOK()
{
    RunGuarded([&] {
        if (ApplyFields())
            EndDialog(Platform::IDOK);
    });
}

// ---------------------------------------------------------------- commands

int CEventDialogBase::RunPlaceDialog(CPlace& place)
{
    // The caller's place is assigned only after IDOK, so callers need no copy of their own to
    // guard against Cancel. The source and citation dialogs below follow the same pattern.
    CEditPlaceDialog dialog;
    dialog.SetPlace(place);
    const int result = dialog.DoModal();
    if (result == Platform::IDOK)
        place = dialog.GetPlace();
    return result;
}

int CEventDialogBase::RunSourceDialog(CSource& source)
{
    CEditSourceDialog dialog;
    dialog.SetSource(source);
    const int result = dialog.DoModal();
    if (result == Platform::IDOK)
        source = dialog.GetSource();
    return result;
}

int CEventDialogBase::RunCitationDialog(CSourceCitation& citation)
{
    CEditSourceCitationDialog dialog;
    dialog.SetCitation(citation);
    const int result = dialog.DoModal();
    if (result == Platform::IDOK)
        citation = dialog.GetCitation();
    return result;
}

void CEventDialogBase::OnEditPlace()
{
    RunGuarded([&] {
        const QString name = GetTrimmedComboText(m_pPlace);
        if (name.isEmpty())
            return;
        CPlaces* places = GetPlaces();
        if (CPlace* place = places ? places->FindByName(name) : nullptr) {
            // An existing place changes at once, whatever becomes of the event.
            if (RunPlaceDialog(*place) == Platform::IDOK)
                if (CDoc* doc = GetDoc())
                    doc->SetModifiedFlag(true);
            return;
        }
        // An unknown name is edited in the scratch place. The result needs no check, since
        // RunPlaceDialog has already copied the details back after OK, and they wait there for
        // ApplyPlace.
        m_scratchPlace.SetName(name);
        RunPlaceDialog(m_scratchPlace);
    });
}

// As with places, a source found in the archive is changed in place and marks the document
// modified, while an unknown one is built up in m_scratchSource until ApplySource copies it.
void CEventDialogBase::OnEditSource()
{
    RunGuarded([&] {
        const QString name = GetTrimmedComboText(m_pSource);
        if (name.isEmpty())
            return;
        CSources* sources = GetSources();
        if (CSource* source = sources ? sources->FindByName(name) : nullptr) {
            if (RunSourceDialog(*source) == Platform::IDOK)
                if (CDoc* doc = GetDoc())
                    doc->SetModifiedFlag(true);
            return;
        }
        m_scratchSource.SetName(name);
        RunSourceDialog(m_scratchSource);
    });
}

void CEventDialogBase::OnEditCitation()
{
    RunGuarded([&] {
        const QString name = GetTrimmedComboText(m_pSource);
        if (!name.isEmpty()) {
            // The citation dialog gets a source with the typed name even if the archive has none.
            // The citation goes on pointing to the scratch source after the dialog closes, which
            // is why ApplySource must not mistake it for a source of the archive.
            m_scratchSource.SetName(name);
            m_citation.SetSource(&m_scratchSource);
        }
        // A citation has no field here whose change signal could enable OK, so it is done by hand.
        if (RunCitationDialog(m_citation) == Platform::IDOK)
            EnableOkButton(this);
    });
}

void CEventDialogBase::OnKickIdle()
{
    CResizableDialog::OnKickIdle();
    for (CDialogToolbar* toolbar : {m_pDateToolbar, m_pPlaceToolbar, m_pSourceToolbar})
        if (toolbar)
            toolbar->OnIdleUpdateCmdUI(true);
}

// The base class has to move the anchored place controls first; repositioned before that, the
// toolbars would land where the controls used to be. The toolbars are null until CreateToolbars
// has run.
void CEventDialogBase::OnSize(int cx, int cy)
{
    CResizableDialog::OnSize(cx, cy);
    if (m_pDateToolbar)
        m_pDateToolbar->Reposition(GetDlgItem(IDC_DATE_TOOLBAR));
    if (m_pPlaceToolbar)
        m_pPlaceToolbar->Reposition(GetDlgItem(IDC_PLACE_TOOLBAR));
    if (m_pSourceToolbar)
        m_pSourceToolbar->Reposition(GetDlgItem(IDC_SOURCE_TOOLBAR));
}

// The dialog's own commands come first; the almanac and calculator commands are offered to the
// main window only if the dialog did not handle the id.
bool CEventDialogBase::OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui)
{
    return CResizableDialog::OnCmdMsg(id, code, ui) || RouteProgramCommand(id, code, ui);
}

} // namespace Tolvhus
