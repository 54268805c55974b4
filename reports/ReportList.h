// The list of saved reports on the reports page, and the dialog that
// offers a template of every installed kind for a new report.
//
// CReportListControl owns its reports: each row is one report, its name and
// description in the two columns and its kind's icon. It shows them as large
// icons, small icons, a list or details (ReportList\View), sorted by name
// without regard to case; it creates, edits, deletes and saves reports.
#pragma once

#include "app/controls/ResizableDialog.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QAbstractItemView;
class QListView;
class QStackedLayout;
class QStandardItemModel;
class QTreeView;

namespace Tolvhus {

class CReport;

class CReportListControl : public QWidget {
    Q_OBJECT
public:
    // Reads the view from ReportList\View (1 to 3 stay, anything else 0).
    explicit CReportListControl(QWidget* parent = nullptr);
    // Deletes every report and writes the view back.
    ~CReportListControl() override;

    // Adds a row at the end for the report (null is ignored), then sorts.
    void AddReport(CReport* report);
    // The selected report; null when none is.
    CReport* GetSelectedReport() const;
    int GetItemCount() const;
    CReport* GetReport(int row) const;
    QString GetItemText(int row, int column) const;
    void SelectItem(int row);
    int GetSelectedIndex() const;

    // 0 large icons, 1 small icons, 2 list, 3 details; sorts the list.
    void SetView(int view);
    int GetViewMode() const { return m_nView; }
    // The name itself when no report has exactly it, else the first of
    // name(1), name(2), ... that none has.
    QString MakeUniqueName(const QString& name) const;
    // Sorts by name, ignoring the case of A to Z as the system's wide
    // comparison does.
    void Sort();

    // The commands.
    void NewReport();
    void OnDelete();
    void OnProperties();
    void OnSaveAs();
    // The context menu at the point (global), or at the list's corner for a
    // null point.
    void ShowContextMenu(const QPoint& global);

    QTreeView* GetDetailsView() const { return m_pDetails; }
    QAbstractItemView* GetItemView() const;
    QStandardItemModel* GetModel() const { return m_pModel; }

    // The two texts of a row from its report again.
    void UpdateItem(int row);

signals:
    void selectionChanged();
    void activated();
    // A command the list passes to its page (print, preview).
    void commandForPage(uint32_t id);

private:
    int RowOf(const CReport* report) const;

    QStandardItemModel* m_pModel = nullptr;
    QListView* m_pIcons = nullptr;
    QTreeView* m_pDetails = nullptr;
    QStackedLayout* m_pStack = nullptr;
    int m_nView = 0;
};

// "Ny rapport": one template per installed kind; a click chooses, a
// double-click chooses and closes with OK.
class CNewReportDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CNewReportDialog(QWidget* parent = nullptr);

    int GetKind() const { return m_nKind; }
    // The kind of the row (tests).
    void ChooseRow(int row, bool doubleClick);
    int GetTemplateCount() const;

    // The dialog that NewReport shows; tests answer it (the kind, or -1 for
    // Cancel).
    using Chooser = std::function<int(CNewReportDialog& dialog)>;
    static void SetChooser(Chooser chooser);
    static const Chooser& GetChooser();

protected:
    bool OnInitDialog() override;

private:
    QListView* m_pList = nullptr;
    QStandardItemModel* m_pModel = nullptr;
    int m_nKind = 0;
};

} // namespace Tolvhus
