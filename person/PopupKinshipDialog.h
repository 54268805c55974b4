// The popup with a person's relationship to the main person: the short
// wording, and on "Mera >>" the detailed one.
#pragma once

#include "person/PopupDialog.h"

#include <QSize>
#include <QString>

class QPlainTextEdit;

namespace Tolvhus {

class CLinkCtrl;

class CPopupKinshipDialog : public CPopupDialog {
    Q_OBJECT
public:
    explicit CPopupKinshipDialog(QWidget* parent = nullptr);
    ~CPopupKinshipDialog() override;

    void SetContent(int x, int y, const QString& shortText, const QString& detailText, bool found);

    // Shows the detailed wording in place of the short one ("Mera >>").
    void ShowDetails();
    bool IsShowingDetails() const { return m_bShowDetails; }
    QPlainTextEdit* GetTextControl() const { return m_pEdit; }
    CLinkCtrl* GetMoreLink() const { return m_pLink; }
    // The size of a text wrapped at a third of the work area's width.
    QSize MeasureText(const QString& text) const;

protected:
    bool OnInitDialog() override;
    void OnClientSize(int cx, int cy) override;

private:
    int m_nX = 0;
    int m_nY = 0;
    QString m_strShort;
    QString m_strDetail;
    bool m_bFound = false;
    int m_nMarginX = 0;
    int m_nMarginY = 0;
    QSize m_shortSize;
    QSize m_detailSize;
    QSize m_linkSize;
    bool m_bShowDetails = false;
    QPlainTextEdit* m_pEdit = nullptr;
    CLinkCtrl* m_pLink = nullptr;
};

} // namespace Tolvhus
