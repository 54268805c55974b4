// The remark list of the archive check: two columns, the person (its display
// name with dates) and the remark, one row per remark, kept in the order of
// the persons' names. The rows live in a plain array behind a model, so that
// a hundred thousand remarks need no item object each.
#pragma once

#include "tools/ArchiveConsistencyChecker.h"

#include <QTreeView>

#include <memory>

namespace Tolvhus {

class CConsistencyResultModel;

class CConsistencyResultList : public QTreeView {
    Q_OBJECT
public:
    explicit CConsistencyResultList(QWidget* parent = nullptr);
    ~CConsistencyResultList() override;

    // No rows, and the two column titles.
    void Initialize(const QString& personTitle, const QString& remarkTitle);
    // Replaces the rows; they are shown sorted by the persons' names (rows of
    // equal names keep the order they came in).
    void SetRows(ConsistencyRows rows);
    void DeleteAllRows();
    // Replaces the rows of the person by the given ones (a fresh check after
    // the person was edited) and drops, from every other row, an event or a
    // picture that its person no longer has. The selection stays on the
    // same person where it can.
    void ReplaceRowsOf(CPerson* person, ConsistencyRows rows);

    int GetRowCount() const;
    // The rows in the order shown.
    const ConsistencyRows& GetRows() const;
    CPerson* GetPersonAt(int row) const;
    QString GetPersonText(int row) const;
    QString GetRowText(int row) const;
    CEvent* GetRowEvent(int row) const;
    CMultimedia* GetRowMultimedia(int row) const;

    // The selected row, -1 when none.
    int GetSelectedRow() const;
    void SelectRow(int row);

signals:
    void RowActivated();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<CConsistencyResultModel> m_pModel;
};

// The person's name as the list shows and the copy writes it.
QString ConsistencyPersonText(const CPerson* person);

} // namespace Tolvhus
