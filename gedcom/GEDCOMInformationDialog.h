// The GEDCOM information dialog: what the last import kept about its file
// (header texts and submitter) and its three logs.
#pragma once

#include "app/controls/ResizableDialog.h"

#include <QString>

#include <optional>

namespace Tolvhus {

class CDialogToolbar;
class CGEDCOMInformation;
class CGEDCOMLogCtrl;

class CGEDCOMInformationDialog : public CResizableDialog {
    Q_OBJECT
public:
    // The record may be absent (no import yet); the dialog does not own it.
    explicit CGEDCOMInformationDialog(const CGEDCOMInformation* information, QWidget* parent = nullptr);
    ~CGEDCOMInformationDialog() override;

    // The text of a topic (0 to 8) of a record; empty without one.
    static QString GetTopicText(const CGEDCOMInformation* information, int topic);

    void OnTopicChange();
    void OnLogKindChange();
    // "gedcom<level>.log" in the user's temporary folder for the chosen level.
    QString GetLogPath() const;
    void LoadLog();
    // The text of the log of the first level, read beforehand (by the
    // import's job): the dialog shows it instead of reading the file.
    void SetFirstLogText(const QString& text) { m_firstLogText = text; }
    void CopyLog();

    CGEDCOMLogCtrl* GetLogCtrl() const { return m_pLog; }
    CDialogToolbar* GetToolbar() const { return m_pToolbar; }

protected:
    bool OnInitDialog() override;
    void OnSize(int cx, int cy) override;
    void OnKickIdle() override;

private:
    const CGEDCOMInformation* m_pInformation;
    CGEDCOMLogCtrl* m_pLog = nullptr;
    CDialogToolbar* m_pToolbar = nullptr;
    // Given once, for the first showing of the first level's log.
    std::optional<QString> m_firstLogText;
};

} // namespace Tolvhus
