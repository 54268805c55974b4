// The archive check's page "Resultat": "Kontrollera" runs every check over
// the archive as a job behind the progress strip; the remarks are listed by
// person, and from a row the user opens the person dialog at the event or
// picture, makes the person current, or copies the whole list.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "foundation/Worker.h"
#include "tools/ArchiveConsistencyChecker.h"

#include <functional>
#include <memory>
#include <optional>

namespace Tolvhus {

class CAdvancedToolbar;
class CConsistencyResultList;
struct CArchiveConsistencyOptions;

// Opens the person dialog for a row: the person, the start page ("General",
// "Events", "Photos" or "Links"), the event and the picture or link to
// select; true when the person was changed.
using ConsistencyPersonEditor = std::function<bool(CPerson*, const QString&, CEvent*, CMultimedia*)>;
// Installs the editor the rows use (tests install a fake person dialog);
// an empty one restores the person dialog of the person layer.
void SetConsistencyPersonEditor(ConsistencyPersonEditor editor);

class CArchiveConsistencyResultPage : public CResizablePropertyPage, public CWorker {
    Q_OBJECT
public:
    CArchiveConsistencyResultPage();
    ~CArchiveConsistencyResultPage() override;

    void SetOptions(CArchiveConsistencyOptions* options) { m_pOptions = options; }

    bool OnInitDialog() override;
    // "Kontrollera": empties the list and runs the whole check.
    bool OnApply() override;
    bool Run(CProgressDialog* dialog, int32_t argument, void* data) override;

    void OnEditPerson();
    void OnMakeCurrentPerson();
    void OnCopy();
    // The text the copy puts on the clipboard.
    QString GetCopyText() const;

    CConsistencyResultList* GetList() const { return m_pList; }
    CAdvancedToolbar* GetToolbar() const { return m_pToolbar; }
    Platform::CCommandActions* GetActions() const { return m_pActions; }

protected:
    void OnSize(int cx, int cy) override;

private:
    void ShowResult();
    void PlaceToolbar();
    bool HasSelection() const;

    CArchiveConsistencyOptions* m_pOptions = nullptr;
    CConsistencyResultList* m_pList = nullptr;
    CAdvancedToolbar* m_pToolbar = nullptr;
    Platform::CCommandActions* m_pActions = nullptr;
    ConsistencyRows m_rows;
    std::optional<CArchiveConsistencyChecker> m_checker;
};

} // namespace Tolvhus
