// CEditLinkDialog: one document link of a person: an existing file (chosen
// or typed; stored with its full path as the file system spells it) or a web
// or mail address, and a description. Text in one of the two fields
// disables the other.
#pragma once

#include "app/controls/ResizableDialog.h"

#include <QString>

namespace Tolvhus {

class CDialogToolbar;

class CEditLinkDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CEditLinkDialog(QWidget* parent = nullptr);
    ~CEditLinkDialog() override;

    void SetCaption(const QString& caption) { m_strCaption = caption; }
    void SetDescription(const QString& description) { m_strDescription = description; }
    const QString& GetDescription() const { return m_strDescription; }
    void SetLink(const QString& link) { m_strLink = link; }
    const QString& GetLink() const { return m_strLink; }

    // Only one of the file and web-address fields can hold text.
    void EnableFields();
    // The file field's file chosen in the file chooser.
    void OnChooseFile();

    // The file a typed path names: the exact name, else (file names being
    // case-sensitive here) the first name in name order that differs only
    // in letter case, or for a pattern its first match in name order; the
    // full path as the file system spells it, or empty.
    static QString FindTypedFile(const QString& typed);

    CDialogToolbar* GetToolbar() const { return m_pToolbar; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnKickIdle() override;
    void OnSize(int cx, int cy) override;
    // The file chooser; empty when cancelled. Tests answer it.
    virtual QString ChooseFile(const QString& name, const QString& folder);

private:
    QString m_strCaption;
    QString m_strDescription;
    QString m_strLink;
    CDialogToolbar* m_pToolbar = nullptr;
};

} // namespace Tolvhus
