// CEventDialogBase: what the event dialog and the new event dialog share.
// The fields of one event (the own type's name, the date, the place, the
// source with its citation, the cause of a death and the note), the three
// toolbars beside the date, place and source fields and their keys, and the
// handling of places and sources: a typed name that the archive lacks
// becomes a new place or source when OK is pressed, with the details the
// properties commands gathered in a scratch place or source meanwhile.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "model/Event.h"
#include "model/Place.h"
#include "model/Source.h"

#include <QString>

#include <cstdint>

class QComboBox;

namespace Tolvhus {

class CAdvancedComboBox;
class CDateEdit;
class CDialogToolbar;
class CNoteEdit;
class CStrings;

class CEventDialogBase : public CResizableDialog {
    Q_OBJECT
public:
    ~CEventDialogBase() override;

    // The dialog's event; the caller reads it after IDOK.
    const CEvent& GetEvent() const { return m_event; }
    CEvent& GetEvent() { return m_event; }
    void SetTitle(const QString& title) { m_strTitle = title; }
    const QString& GetTitle() const { return m_strTitle; }

    // The details of a place or source that does not exist yet, and the
    // citation being built.
    const CPlace& GetScratchPlace() const { return m_scratchPlace; }
    const CSource& GetScratchSource() const { return m_scratchSource; }
    const CSourceCitation& GetWorkingCitation() const { return m_citation; }

    // The controls.
    CAdvancedComboBox* GetOwnTypeCombo() const { return m_pOwnType; }
    CDateEdit* GetDateField() const { return m_pDate; }
    CAdvancedComboBox* GetPlaceCombo() const { return m_pPlace; }
    CAdvancedComboBox* GetSourceCombo() const { return m_pSource; }
    CAdvancedComboBox* GetCauseCombo() const { return m_pCause; }
    CNoteEdit* GetNoteEdit() const { return m_pNote; }
    CDialogToolbar* GetDateToolbar() const { return m_pDateToolbar; }
    CDialogToolbar* GetPlaceToolbar() const { return m_pPlaceToolbar; }
    CDialogToolbar* GetSourceToolbar() const { return m_pSourceToolbar; }

    // The commands of the place and source toolbars.
    void OnEditPlace();
    void OnEditSource();
    void OnEditCitation();

protected:
    explicit CEventDialogBase(uint32_t templateId, QWidget* parent);

    // The anchors of the fields and buttons that both templates share.
    void AddFieldAnchors();
    // The input support (Program\InputSupport) and the combos' completion,
    // icons and sort locale.
    void PrepareCombos();
    // The toolbars in their place controls, their tooltips and the keys.
    void CreateToolbars();
    // Fills a combo with the names in the locale's order, each with its data.
    static void FillCombo(QComboBox* combo, const CStrings& names);
    void FillPlaces(bool all);
    void FillSources(bool all);
    void ShowOwnTypeFields(bool show);
    void ShowCauseFields(bool show);
    // Enables OK on every later change of a field (the date only while it parses).
    void ConnectChanges();

    // Steps of OK: the own type's name, the date, place, source and
    // citation, cause and note into the event. False (after "Felaktigt
    // datum.") when the date does not parse; then nothing is stored.
    bool ApplyFields();
    void OnOK() override;
    void OnKickIdle() override;
    void OnSize(int cx, int cy) override;
    bool OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui) override;

    // The dialogs of the properties commands; tests answer them.
    virtual int RunPlaceDialog(CPlace& place);
    virtual int RunSourceDialog(CSource& source);
    virtual int RunCitationDialog(CSourceCitation& citation);

    CEvent m_event;
    QString m_strTitle;
    int32_t m_nInputSupport = 2;

    CAdvancedComboBox* m_pOwnType = nullptr;
    CDateEdit* m_pDate = nullptr;
    CAdvancedComboBox* m_pPlace = nullptr;
    CAdvancedComboBox* m_pSource = nullptr;
    CAdvancedComboBox* m_pCause = nullptr;
    CNoteEdit* m_pNote = nullptr;
    CDialogToolbar* m_pDateToolbar = nullptr;
    CDialogToolbar* m_pPlaceToolbar = nullptr;
    CDialogToolbar* m_pSourceToolbar = nullptr;

    CPlace m_scratchPlace;
    CSource m_scratchSource;
    CSourceCitation m_citation;

private:
    void ApplyPlace();
    void ApplySource();
};

} // namespace Tolvhus
