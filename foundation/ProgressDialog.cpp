#include "foundation/ProgressDialog.h"

#include "foundation/Screens.h"
#include "platform/DC.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSizeGrip>
#include <QStatusBar>
#include <QThread>

#include "platform/MessageBoxService.h"

#include <algorithm>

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
    // Both texts in the status bar's font, in which they are measured.
    const QFont font = GetStatusQFont();
    if (m_pStep != nullptr)
        m_pStep->setFont(font);
    if (m_pHint != nullptr)
        m_pHint->setFont(font);
    PlaceStrip();
    // The strip reads right from the start: the hint and an empty bar.
    RecalcLayout();
    if (m_pThread != nullptr) {
        m_pThread->start();
        if (!m_pThread->isRunning() && !m_pThread->isFinished()) {
            // The worker could not start: do not wait for it.
            QMetaObject::invokeMethod(this, [this] { EndDialog(Platform::IDCANCEL); }, Qt::QueuedConnection);
        }
    }
    return true;
}

void CProgressDialog::PlaceStrip()
{
    QRect strip;
    if (auto* frame = qobject_cast<QMainWindow*>(Platform::GetMainWindow())) {
        QStatusBar* bar = frame->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (bar != nullptr && bar->isVisible()) {
            // The first pane is the leftmost one the bar shows.
            QWidget* first = nullptr;
            for (QWidget* pane : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (pane->isWindow() || !pane->isVisible() || qobject_cast<QSizeGrip*>(pane) != nullptr)
                    continue;
                if (first == nullptr || pane->x() < first->x())
                    first = pane;
            }
            QWidget* under = first != nullptr ? first : bar;
            strip = QRect(under->mapToGlobal(QPoint(0, 0)), under->size());
        }
    }
    if (strip.isEmpty()) {
        // No status bar to lie over: a strip of a pane's height, as wide as
        // the template, in the middle of the main window (or the screen).
        strip = QRect(0, 0, width(), QFontMetrics(GetStatusQFont()).height() + 6);
        QWidget* main = Platform::GetMainWindow();
        if (main != nullptr && main->isVisible())
            strip.moveCenter(main->frameGeometry().center());
        else if (QScreen* where = screen())
            strip.moveCenter(where->availableGeometry().center());
    }
    // The template's size was fixed when the dialog was made.
    setFixedSize(strip.size());
    move(strip.topLeft());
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
    if (QThread::currentThread() == thread()) {
        ApplyStep(text);
        return;
    }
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
    if (QThread::currentThread() == thread()) {
        ApplyPosition(position);
        return;
    }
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
    const int barLeft = 3 * s + w1;
    // A pane too narrow for the texts and a short bar: the strip reaches
    // over the next panes.
    const int needed = barLeft + 10 * s + s + s + w2 + s;
    if (width() < needed)
        setFixedWidth(needed);
    const int W = width();
    const int H = height();
    // Half the strip for the bar, less what a narrow pane needs for the hint.
    const int barWidth = std::max(0, std::min(W / 2, W - barLeft - (s + s + w2)));
    m_pStep->setGeometry(s, 0, s + w1, H);
    m_pBar->setGeometry(barLeft, 2, barWidth, H - 4);
    m_pHint->setGeometry(barLeft + barWidth + s, 0, s + w2, H);
    update();
}

// ------------------------------------------------------------ preview progress

CPreviewProgressStrip::CPreviewProgressStrip(int delayMs) : m_nDelayMs(delayMs) {}

CPreviewProgressStrip::~CPreviewProgressStrip()
{
    if (m_pDialog)
        m_pDialog->EndDialog(Platform::IDCANCEL);
}

void CPreviewProgressStrip::Begin(uint32_t pages)
{
    // Told again once the view knows how many pages it has.
    m_nPages = pages;
    if (!m_started.isValid())
        m_started.start();
    if (m_pDialog)
        m_pDialog->SetStep(pages, QString());
}

void CPreviewProgressStrip::PageDrawn(uint32_t drawn)
{
    if (!m_pDialog) {
        if (!m_started.isValid() || m_started.elapsed() < m_nDelayMs)
            return;
        m_pDialog.reset(NewProgressDialog());
        if (!m_pDialog)
            return;
        m_pDialog->Create();
        m_pDialog->show();
        m_pDialog->activateWindow();
        m_pDialog->SetStep(m_nPages, QString());
    }
    m_pDialog->SetProgress(drawn);
    // The strip repaints, and Esc reaches it, between the pages.
    QCoreApplication::processEvents();
}

bool CPreviewProgressStrip::IsCancelled() const
{
    return m_pDialog && m_pDialog->IsCancelled();
}

} // namespace Tolvhus
