// Background jobs: a job derives from CWorker, implements Run and calls
// Execute, which runs Run on a worker thread while the user-interface thread
// waits in the modal progress dialog.
#pragma once

#include <QString>

#include <atomic>
#include <cstdint>

namespace Tolvhus {

class CProgressDialog;

// True while a job runs (the main window shows the wait cursor meanwhile).
extern std::atomic<bool> g_bJobRunning;

// The interface language of the calling thread: 1053 Swedish or 1033 US
// English; the worker thread sets its own from the program's language string.
int GetThreadInterfaceLanguage();
void SetThreadInterfaceLanguage(int language);

class CWorker {
public:
    CWorker() = default;
    virtual ~CWorker();
    CWorker(const CWorker&) = delete;
    CWorker& operator=(const CWorker&) = delete;

    // Runs the job behind the progress dialog; true when it succeeded.
    // Failure, cancellation and an exception from Run all give false.
    bool Execute(int32_t argument, void* data);

    // The job: on the worker thread with the dialog, or directly on the
    // caller's thread with a null dialog. True for success.
    virtual bool Run(CProgressDialog* dialog, int32_t argument, void* data) = 0;

    void SetProgressDialog(CProgressDialog* dialog) { m_pProgressDialog = dialog; }
    CProgressDialog* GetProgressDialog() const { return m_pProgressDialog; }
    // Forwarded to the dialog; nothing (false) without one.
    void SetStep(uint32_t total, const QString& text);
    void SetProgress(uint32_t done);
    bool IsCancelled() const;

    // The worker thread's body (runs Run and posts its result).
    static void ThreadProc(CWorker* worker, CProgressDialog* dialog);

protected:
    // The dialog of the run in progress (Execute owns it); null otherwise.
    CProgressDialog* m_pProgressDialog = nullptr;
    int32_t m_nArgument = 0;
    void* m_pData = nullptr;
};

} // namespace Tolvhus
