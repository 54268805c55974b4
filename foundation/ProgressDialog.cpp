#include "foundation/ProgressDialog.h"

#include "foundation/Screens.h"
#include "platform/DC.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QThread>

#include "platform/MessageBoxService.h"

namespace Tolvhus {

CProgressDialog::CProgressDialog() : CDialog(IDD, Platform::GetMainWindow())
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    // The abort command ends the dialog as the base's cancel handling does.
    MapCommand(IDC_ABORT, [this] { EndDialog(Platform::IDCANCEL); });
}

CProgressDialog::~CProgressDialog() = default;

CProgressDialog* NewProgressDialog()
{
    try {
        return new CProgressDialog;
    } catch (...) {
        // No room for the dialog: the job does not start, and its caller
        // hears that it did not run.
        return nullptr;
    }
}

int CProgressDialog::GetBarPosition() const
{
    return m_pBar != nullptr ? m_pBar->value() : 0;
}

bool CProgressDialog::OnInitDialog()
{
    m_pStep = GetDlgItemAs<QLabel>(IDC_STEP_TEXT);
    m_pHint = GetDlgItemAs<QLabel>(IDC_HINT_TEXT);
    m_pBar = GetDlgItemAs<QProgressBar>(IDC_PROGRESS);
    if (m_pBar != nullptr)
        m_pBar->setTextVisible(false);
    // Lie over the status bar of the main window when it has one.
    if (auto* frame = qobject_cast<QMainWindow*>(Platform::GetMainWindow())) {
        QStatusBar* bar = frame->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (bar != nullptr && bar->isVisible())
            setGeometry(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()));
    }
    if (m_pStep != nullptr)
        m_pStep->setFont(GetStatusQFont());
    if (m_pThread != nullptr) {
        m_pThread->start();
        if (!m_pThread->isRunning() && !m_pThread->isFinished()) {
            // The worker could not start: do not wait for it.
            QMetaObject::invokeMethod(this, [this] { EndDialog(Platform::IDCANCEL); }, Qt::QueuedConnection);
        }
    }
    return true;
}

void CProgressDialog::OnCancel()
{
    m_bCancel.store(true);
}

void CProgressDialog::PostResult(bool ok)
{
    QPointer<CProgressDialog> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, ok] {
            if (!self)
                return;
            if (ok)
                self->EndDialog(Platform::IDOK);
            else
                self->SendCommand(IDC_ABORT);
        },
        Qt::QueuedConnection);
}

void CProgressDialog::SetStep(uint32_t total, const QString& text)
{
    m_nTotal.store(total);
    m_nLastPercent.store(0);
    QPointer<CProgressDialog> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, text] {
            if (self)
                self->ApplyStep(text);
        },
        Qt::QueuedConnection);
}

void CProgressDialog::SetProgress(uint32_t done)
{
    const uint32_t total = m_nTotal.load();
    int position = -1;
    if (total == 0) {
        m_nLastPercent.store(0);
        position = 0;
    } else {
        // The percentage in 64 bits, so that a large count cannot wrap.
        const uint32_t p = static_cast<uint32_t>(static_cast<uint64_t>(done) * 100 / total);
        if (p > m_nLastPercent.load()) {
            m_nLastPercent.store(p);
            position = static_cast<int>(p) - 1;
        }
    }
    if (position < 0)
        return;
    QPointer<CProgressDialog> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, position] {
            if (self)
                self->ApplyPosition(position);
        },
        Qt::QueuedConnection);
}

void CProgressDialog::ApplyPosition(int position)
{
    if (m_pBar == nullptr)
        return;
    m_pBar->setValue(position);
    emit BarPositionSet(position);
}

void CProgressDialog::ApplyStep(const QString& text)
{
    ApplyPosition(0);
    if (m_pStep == nullptr)
        return;
    if (!text.isEmpty())
        m_strStep = text;
    m_pStep->setText(m_strStep);
    RecalcLayout();
    emit StepShown(m_strStep);
}

void CProgressDialog::RecalcLayout()
{
    CDC dc;
    dc.SelectObject(&GetStatusFont());
    const int s = dc.GetTextExtent(QStringLiteral(" ")).cx;
    const int w1 = dc.GetTextExtent(m_strStep).cx;
    if (m_pStep == nullptr || m_pBar == nullptr || m_pHint == nullptr)
        return;
    const int w2 = dc.GetTextExtent(m_pHint->text()).cx;
    const int W = width();
    const int H = height();
    m_pStep->setGeometry(s, 0, s + w1, H);
    m_pBar->setGeometry(3 * s + w1, 2, W / 2, H - 4);
    m_pHint->setGeometry(3 * s + w1 + W / 2 + s, 0, s + w2, H);
    update();
}

} // namespace Tolvhus
