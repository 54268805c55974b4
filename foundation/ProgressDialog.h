// The modal strip that a running job shows over the first pane of the main
// window's status bar: the current step's text, a progress bar and the hint
// "Tryck ESC för att avbryta". The job (on the worker thread) begins steps
// and reports progress; the dialog's widgets are changed only on the
// user-interface thread, through queued calls from other threads. Esc and
// Enter raise the cancel request, which the job polls; the dialog stays open
// until the job's result arrives. The buttons of the template lie below the
// strip, out of sight.
#pragma once

#include "foundation/FoundationIds.h"
#include "platform/Dialog.h"
#include "platform/Print.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;

namespace Tolvhus {

// Made from dialog template 567.
class CProgressDialog : public Platform::CDialog {
    Q_OBJECT

public:
    // Control ids of the dialog, also the widgets' object names.
    enum : int {
        IDD = IDD_PROGRESS,
        IDC_PROGRESS = IDC_PROGRESS_BAR,
        IDC_STEP_TEXT = IDC_PROGRESS_STEP,
        IDC_HINT_TEXT = IDC_PROGRESS_HINT,
        IDC_ABORT = IDC_PROGRESS_ABORT,
    };

    CProgressDialog();
    ~CProgressDialog() override;

    // The worker thread that the dialog starts once it is shown (not owned).
    void SetThread(QThread* thread) { m_pThread = thread; }

    // Worker side: begin a step of total items (an empty text keeps the text
    // shown), report items done, poll the cancel request.
    void SetStep(uint32_t total, const QString& text);
    void SetProgress(uint32_t done);
    // Virtual so that a test can raise the cancel at the moment it chooses.
    virtual bool IsCancelled() const { return m_bCancel.load(); }

    // Raises the cancel request; the dialog stays open. Esc, Enter (the
    // default button IDCANCEL) and the job itself reach it.
    void OnCancel() override;
    // Ends the dialog with IDOK (true) or through the abort command 3, which
    // ends it with IDCANCEL (false).
    // Safe from any thread: queued to the dialog.
    void PostResult(bool ok);

    // Lays the three controls out in the strip after the step's text; the
    // bar gives up width so that the hint shows whole.
    void RecalcLayout();

    QString GetStepText() const { return m_strStep; }
    int GetBarPosition() const;

signals:
    // Emitted on the user-interface thread each time the bar's position is
    // set, and each time a step's text is shown.
    void BarPositionSet(int position);
    void StepShown(const QString& text);

protected:
    // Lays the dialog over the first pane of the main window's status bar
    // (without one, a strip of a pane's height), sets the status-bar font on
    // the texts, lays them out and starts the worker thread.
    bool OnInitDialog() override;

private:
    void PlaceStrip();
    void ApplyStep(const QString& text);
    void ApplyPosition(int position);

    QLabel* m_pStep = nullptr;
    QLabel* m_pHint = nullptr;
    QProgressBar* m_pBar = nullptr;
    QThread* m_pThread = nullptr;
    QString m_strStep;
    std::atomic<uint32_t> m_nTotal{0};
    std::atomic<uint32_t> m_nLastPercent{0};
    std::atomic<bool> m_bCancel{false};
};

// A new dialog for a job; null when it cannot be made.
CProgressDialog* NewProgressDialog();

// The progress of a print preview that draws its pages on the user-interface
// thread: once the drawing has taken `delayMs` the strip shows, until the
// object goes; Esc or Enter in it stops the drawing. A quick preview (a
// diagram's page) shows no strip.
class CPreviewProgressStrip : public Platform::CPreviewProgress {
public:
    explicit CPreviewProgressStrip(int delayMs = 250);
    ~CPreviewProgressStrip() override;
    void Begin(uint32_t pages) override;
    void PageDrawn(uint32_t drawn) override;
    bool IsCancelled() const override;
    CProgressDialog* GetDialog() const { return m_pDialog.get(); }

private:
    std::unique_ptr<CProgressDialog> m_pDialog;
    QElapsedTimer m_started;
    int m_nDelayMs;
    uint32_t m_nPages = 0;
};

} // namespace Tolvhus
