#include "foundation/Worker.h"

#include "foundation/Exception.h"
#include "foundation/FoundationIds.h"
#include "foundation/Guard.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Resources.h"

#include <QThread>

#include <memory>
#include <new>

namespace Tolvhus {

std::atomic<bool> g_bJobRunning{false};

namespace {
constexpr uint32_t kJobStackSize = 64u * 1024 * 1024;
} // namespace

namespace {
thread_local int t_nInterfaceLanguage = 1053;
} // namespace

int GetThreadInterfaceLanguage()
{
    return t_nInterfaceLanguage;
}

void SetThreadInterfaceLanguage(int language)
{
    t_nInterfaceLanguage = language;
}

CWorker::~CWorker() = default;

void CWorker::SetStep(uint32_t total, const QString& text)
{
    if (m_pProgressDialog != nullptr)
        m_pProgressDialog->SetStep(total, text);
}

void CWorker::SetProgress(uint32_t done)
{
    if (m_pProgressDialog != nullptr)
        m_pProgressDialog->SetProgress(done);
}

bool CWorker::IsCancelled() const
{
    return m_pProgressDialog != nullptr && m_pProgressDialog->IsCancelled();
}

bool CWorker::Execute(int32_t argument, void* data)
{
    m_nArgument = argument;
    m_pData = data;
    std::unique_ptr<CProgressDialog> dialog(NewProgressDialog());
    if (!dialog)
        return false;
    g_bJobRunning.store(true);
    CProgressDialog* pDialog = dialog.get();
    // The run's own dialog, reached through SetStep, SetProgress and
    // IsCancelled while the job runs.
    m_pProgressDialog = pDialog;
    struct Forget {
        CWorker* worker;
        ~Forget() { worker->m_pProgressDialog = nullptr; }
    } forget{this};
    std::unique_ptr<QThread> thread(QThread::create([this, pDialog] { ThreadProc(this, pDialog); }));
    // The jobs walk family lines recursively (a thousand generations of
    // ancestors and their relatives); give them room well beyond the
    // platform's default thread stack.
    thread->setStackSize(kJobStackSize);
    dialog->SetThread(thread.get());
    const int result = dialog->DoModal();
    // The result is the worker's last act; let the thread end before its
    // dialog goes away.
    if (thread->isRunning())
        thread->wait();
    thread.reset();
    g_bJobRunning.store(false);
    return result == Platform::IDOK;
}

void CWorker::ThreadProc(CWorker* worker, CProgressDialog* dialog)
{
    QThread::msleep(100);
    SetThreadInterfaceLanguage(LoadResString(IDS_LANGUAGE) == QStringLiteral("Swedish") ? 1053 : 1033);
    if (worker == nullptr)
        return;
    bool ok = false;
    try {
        ok = worker->Run(dialog, worker->m_nArgument, worker->m_pData);
    } catch (...) {
        // The job's boundary: any failure is shown and fails the job.
        ReportCurrentException();
        ok = false;
    }
    if (dialog != nullptr)
        dialog->PostResult(ok);
}

} // namespace Tolvhus
