// The pages of the search dialog: "Text", "Datum" and "Ändringar". Each
// takes a snapshot of its settings on the user-interface thread before the
// search job, which then runs the window-free search routine.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "tools/PersonSearch.h"
#include "tools/StringQuery.h"

class QComboBox;

namespace Tolvhus {

class CDateEdit;
class CEventTypeCheckListBox;
class CPersons;

// A page of the search dialog: what the dialog's buttons and its job ask.
class CFindPage : public CResizablePropertyPage {
    Q_OBJECT
public:
    using CResizablePropertyPage::CResizablePropertyPage;

    virtual void SelectAll() {}
    virtual void Reset() {}
    // On the user-interface thread before the job: reads the settings;
    // false (after the page's message) when the search is refused.
    virtual bool Prepare() = 0;
    // The search routine (on the worker thread).
    virtual bool Search(const CPersons& candidates, CPersons& hits, CSearchProgress* progress) = 0;
    // After the job, on the user-interface thread.
    virtual void Finish(bool completed) { (void)completed; }
    // A refused query counts as a search with no hits.
    bool IsRefused() const { return m_bRefused; }

protected:
    bool m_bRefused = false;
};

// A page with the event-type list: the list is filled when the page is made
// and takes the new own event names whenever the page becomes active. An
// exception of the program's own kind meanwhile is shown and the page goes
// on with the list as far as it got.
class CFindEventTypesPage : public CFindPage {
    Q_OBJECT
public:
    explicit CFindEventTypesPage(uint32_t templateId);
    bool OnSetActive() override;
    CEventTypeCheckListBox* GetEventTypes() const { return m_pTypes; }

protected:
    // Anchors the list to both far edges and fills it.
    void InitEventTypes();
    // The whole list of types, or only the own event names not yet listed.
    virtual void FillEventTypes(bool whole);

    CEventTypeCheckListBox* m_pTypes = nullptr;

private:
    void UpdateEventTypes(bool whole);
};

class CFindTextPage : public CFindEventTypesPage {
    Q_OBJECT
public:
    enum : int { HistorySize = 25 };
    CFindTextPage();
    ~CFindTextPage() override;

    bool OnInitDialog() override;
    void SelectAll() override;
    void Reset() override;
    bool Prepare() override;
    bool Search(const CPersons& candidates, CPersons& hits, CSearchProgress* progress) override;
    void Finish(bool completed) override;
    void FocusSearchText();
    // Writes the history to the settings store (the dialog's end).
    void SaveHistory();

    QComboBox* GetSearchWords() const;
    QStringList GetHistory() const;

private:
    CStringQuery m_query;
    CFindTextSettings m_settings;
    QString m_strText;
};

class CFindDatePage : public CFindEventTypesPage {
    Q_OBJECT
public:
    CFindDatePage();
    bool OnInitDialog() override;
    void SelectAll() override;
    void Reset() override;
    bool Prepare() override;
    bool Search(const CPersons& candidates, CPersons& hits, CSearchProgress* progress) override;
    void Finish(bool completed) override;
    // The end field follows the start field again (the dialog is shown).
    void CoupleEndDate() { m_bCoupled = true; }
    bool IsCoupled() const { return m_bCoupled; }

private:
    CDateEdit* m_pStart = nullptr;
    CDateEdit* m_pEnd = nullptr;
    CFindDateSettings m_settings;
    bool m_bCoupled = true;
};

class CFindRelationsPage : public CFindPage {
    Q_OBJECT
public:
    CFindRelationsPage();
    bool OnInitDialog() override;
    void SelectAll() override;
    void Reset() override;
    bool Prepare() override;
    bool Search(const CPersons& candidates, CPersons& hits, CSearchProgress* progress) override;

private:
    CFindRelationsSettings m_settings;
};

class CFindModifiedPage : public CFindPage {
    Q_OBJECT
public:
    CFindModifiedPage();
    bool OnInitDialog() override;
    bool Prepare() override;
    bool Search(const CPersons& candidates, CPersons& hits, CSearchProgress* progress) override;
    void Finish(bool completed) override;
    bool IsCoupled() const { return m_bCoupled; }

private:
    CDateEdit* m_pStart = nullptr;
    CDateEdit* m_pEnd = nullptr;
    CDate m_start;
    CDate m_end;
    bool m_bCoupled = true;
};

class CFindMissingPage : public CFindEventTypesPage {
    Q_OBJECT
public:
    CFindMissingPage();
    bool OnInitDialog() override;
    void SelectAll() override;
    void Reset() override;
    bool Prepare() override;
    bool Search(const CPersons& candidates, CPersons& hits, CSearchProgress* progress) override;
    // The six detail boxes are enabled while "Händelsen finns, men..." is chosen.
    void UpdateControls();

private:
    CFindMissingSettings m_settings;
};

} // namespace Tolvhus
