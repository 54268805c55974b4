// The kinship dialog: two lists of every person, the relationship of the
// selected persons both ways, and for each direction a detail dialog that
// writes every path as an indented family line.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "diagrams/Kinship.h"
#include "foundation/Array.h"

#include <cstdint>
#include <memory>

namespace Tolvhus {

class CDialogToolbar;
class CKinshipGraph;
class CPerson;
class CPersonListCtrl;
class CStaticRichEdit;
class CText;

class CKinshipDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CKinshipDialog(QWidget* parent = nullptr);
    ~CKinshipDialog() override;

    // Argument 1 preselects "Person 2" (the main person), argument 2
    // "Person 1" (the active person).
    void SetPersons(CPerson* person2, CPerson* person1)
    {
        SetArgument1(person2);
        SetArgument2(person1);
    }

    // Runs both searches for the selected persons and fills the fields.
    void UpdateKinship();

    CPersonListCtrl* GetList1() const { return m_pList1; }
    CPersonListCtrl* GetList2() const { return m_pList2; }
    // The search from "Person 2" to "Person 1", and the other way.
    const CKinship& GetFirstSearch() const { return m_first; }
    const CKinship& GetSecondSearch() const { return m_second; }
    CDialogToolbar* GetToolbar(int i) const { return i == 0 ? m_pToolbar1 : m_pToolbar2; }

protected:
    bool OnInitDialog() override;
    void OnSize(int cx, int cy) override;
    void OnKickIdle() override;
    // Shows the detail dialog with a copy of the search.
    virtual void OpenDetail(const CKinship& kinship);

private:
    void OnDetail(const CKinship& kinship);
    bool CanShowDetail(const CKinship& kinship) const;

    CPersonListCtrl* m_pList1 = nullptr;
    CPersonListCtrl* m_pList2 = nullptr;
    CDialogToolbar* m_pToolbar1 = nullptr;
    CDialogToolbar* m_pToolbar2 = nullptr;
    CKinship m_first;
    CKinship m_second;
    // The links of the archive's persons for every search while the dialog
    // is open: it is modal and changes no record, so they stay as copied.
    std::unique_ptr<CKinshipGraph> m_pGraph;
};

class CKinshipDetailDialog : public CResizableDialog {
    Q_OBJECT
public:
    // One line of the detail list: the person, its label code (0 none,
    // 1 father, 2 mother, 3 son, 4 daughter) and its generation level.
    struct RelativeType {
        CPerson* m_pPerson = nullptr;
        int32_t m_nRelation = 0;
        int32_t m_nLevel = 0;
    };
    using DetailList = CArray<RelativeType>;

    // The most paths written.
    static constexpr uint32_t kMaxPaths = 20;

    explicit CKinshipDetailDialog(QWidget* parent = nullptr);
    ~CKinshipDetailDialog() override;

    void SetKinship(const CKinship& kinship) { m_kinship = kinship; }
    const CKinship& GetKinship() const { return m_kinship; }

    // The family line of a path: A, each step up with its parents, the
    // parents of a sibling, and the steps down; the lowest generation at 0.
    static DetailList BuildDetailList(const CKinship::Path& path);

    CStaticRichEdit* GetTextField() const { return m_pText; }
    // "Kopiera": the whole text to the clipboard.
    void OnCopyAll();

protected:
    bool OnInitDialog() override;

private:
    void WritePath(const CKinship::Path& path);
    void WriteText(const CText& text);
    void WriteIndented(int32_t level, const QString& label);

    CKinship m_kinship;
    CStaticRichEdit* m_pText = nullptr;
};

} // namespace Tolvhus
