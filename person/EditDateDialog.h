// CEditDateDialog ("Datum"): explains and builds the eleven kinds of date.
// A radio button per kind, labelled with the kind's pattern in the current
// input format, and a date field with the example in the chosen kind; the
// year, month and day of the field's date are shown beside it as the user
// types. Switching kinds rebuilds the date from the parts remembered from
// the field, so a typed year survives every switch.
#pragma once

#include "dates/Date.h"
#include "platform/Dialog.h"

#include <QString>

#include <cstdint>

class QLineEdit;
class QRadioButton;

namespace Tolvhus {

class CDateEdit;

class CEditDateDialog : public Platform::CDialog {
    Q_OBJECT
public:
    explicit CEditDateDialog(QWidget* parent = nullptr);
    ~CEditDateDialog() override;

    // The date to show, before DoModal; after IDOK the result.
    void SetDate(const CDate& date) { m_date.Copy(date); }
    const CDate& GetDate() const { return m_date; }

    // Rebuilds the date field in the kind (1 to 11) from the remembered parts,
    // which the field's present date updates first when it parses.
    void SetKind(int32_t kind);
    // The year, month and day fields from the date field's text.
    void UpdateParts();

    // The zero-based index of the checked kind.
    int GetKindIndex() const { return m_nKindIndex; }
    CDateEdit* GetDateField() const { return m_pDateEdit; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void RememberParts(const CDate& date);

    CDate m_date;
    QRadioButton* m_pKinds[11] = {};
    QLineEdit* m_pDay = nullptr;
    CDateEdit* m_pDateEdit = nullptr;
    int m_nKindIndex = -1;
    QLineEdit* m_pMonth = nullptr;
    QLineEdit* m_pYear = nullptr;
    int32_t m_nYear = 0;
    int32_t m_nMonth = 0;
    int32_t m_nDay = 0;
    int32_t m_nYear2 = 0;
    int32_t m_nMonth2 = 0;
    int32_t m_nDay2 = 0;
    QString m_strText;
};

} // namespace Tolvhus
