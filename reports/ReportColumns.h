// CReportColumns: the column set of a table report (which columns exist, in
// which order, whether each is printed, may wrap, and how wide it is), kept
// under the report's section as Column0, Column1, ...; and the page
// "Uppgifter" that edits a copy of it.
#pragma once

#include "platform/PropertySheet.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

namespace Tolvhus {

class CLayoutTable;
class CNumericEdit;
class CSimpleCheckListBox;

class CReportColumns {
public:
    static constexpr int32_t MaxColumns = 20;

    struct ColumnType {
        int32_t m_nType = 0;
        uint8_t m_bInclude = 0;
        uint8_t m_bMultiline = 0;
        uint8_t m_bAutoWidth = 0;
        int32_t m_nFixedWidth = 0;
    };

    // No columns, twenty empty titles.
    CReportColumns();

    // Appends a column while fewer than twenty exist; the title becomes the
    // title of its type (a type outside the titles goes to the first).
    void AddColumn(int32_t type, const QString& title, bool include, bool multiline, bool autoWidth,
                   int32_t fixedWidth);

    // A table as wide as the page, with borders, the given cell padding and a
    // bold title row of the included columns; a fixed width in millimetres
    // becomes the column's width in twips.
    std::unique_ptr<CLayoutTable> NewTableWithTitles(int32_t cellPadding) const;

    int32_t GetCount() const { return m_nCount; }
    // By position; above 19 they read 0, false or empty and setters do nothing.
    int32_t GetType(int32_t position) const;
    bool GetInclude(int32_t position) const;
    bool GetMultiline(int32_t position) const;
    bool GetAutoWidth(int32_t position) const;
    int32_t GetFixedWidth(int32_t position) const;
    QString GetTitle(int32_t position) const;
    void SetInclude(int32_t position, bool on);
    void SetMultiline(int32_t position, bool on);
    void SetAutoWidth(int32_t position, bool on);
    void SetFixedWidth(int32_t position, int32_t mm);

    void MoveUp(int32_t position);
    void MoveDown(int32_t position);

    // Reads the stored order and values under the report's section; the set's
    // own count decides how many positions are read.
    void Load(const QString& identity);
    void Save(const QString& identity) const;

private:
    bool Valid(int32_t position) const { return position >= 0 && position < MaxColumns; }

    std::array<ColumnType, MaxColumns> m_columns{};
    int32_t m_nCount = 0;
    QStringList m_titles;
};

// "Uppgifter": the columns as a check list in print order, the width of the
// selected one, whether it may wrap, and buttons that move it.
class CReportSettingsCatalogColumnsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsCatalogColumnsPage();

    void SetSortNote(const QString& note) { m_strSortNote = note; }
    void SetColumns(const CReportColumns& columns) { m_columns = columns; }
    const CReportColumns& GetColumns() const { return m_columns; }

    // The list's selection changed (also after a check mark changed).
    void OnSelectionChanged();
    void OnMoveUp();
    void OnMoveDown();
    void UpdateMoveButtons();

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    void FillList();
    int32_t Selected() const;
    void Select(int32_t position);

    QString m_strSortNote;
    CReportColumns m_columns;
    int m_nWidthRadio = 0;
    int32_t m_nFixedWidth = 50;
    int m_bMultiline = 1;
    CSimpleCheckListBox* m_pList = nullptr;
    CNumericEdit* m_pWidth = nullptr;
    bool m_bFilling = false;
};

} // namespace Tolvhus
