#include "foundation/ProgressDialog.h"

#include "foundation/SystemHelpers.h"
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

namespace {

// Dialog units of the dialog's font ("MS Shell Dlg 2", 8 points) in pixels.
struct DialogUnits {
    int baseX = 6;
    int baseY = 13;
    QRect Rect(int x, int y, int cx, int cy) const
    {
        return QRect(x * baseX / 4, y * baseY / 8, cx * baseX / 4, cy * baseY / 8);
    }
};

DialogUnits UnitsOfDialogFont()
{
    CDC dc;
    CFont font;
    LOGFONTW lf;
    lf.lfHeight = -(8 * dc.GetDeviceCaps(LOGPIXELSY) / 72 + ((8 * dc.GetDeviceCaps(LOGPIXELSY)) % 72 >= 36 ? 1 : 0));
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.SetFaceName(QStringLiteral("MS Shell Dlg 2"));
    font.CreateFontIndirect(lf);
    dc.SelectObject(&font);
    const CSize letters = dc.GetTextExtent(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits u;
    u.baseX = std::max(1, (letters.cx / 26 + 1) / 2);
    u.baseY = std::max(1, letters.cy);
    return u;
}

} // namespace

CProgressDialog::CProgressDialog() : QDialog(Platform::GetMainWindow(), Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    const DialogUnits du = UnitsOfDialogFont();
    resize(du.Rect(0, 0, 441, 66).size());

    m_pCancel = new QPushButton(QStringLiteral("IDCANCEL"), this);
    m_pCancel->setObjectName(QStringLiteral("2"));
    m_pCancel->setGeometry(du.Rect(103, 45, 50, 14));
    m_pCancel->setDefault(true);
    m_pCancel->setAutoDefault(true);
    connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    m_pAbort = new QPushButton(QStringLiteral("IDC_ABORT"), this);
    m_pAbort->setObjectName(QString::number(IDC_ABORT));
    m_pAbort->setGeometry(du.Rect(189, 45, 50, 14));
    m_pAbort->setEnabled(false);

    m_pBar = new QProgressBar(this);
    m_pBar->setObjectName(QString::number(IDC_PROGRESS));
    m_pBar->setGeometry(du.Rect(41, 29, 270, 10));
    m_pBar->setRange(0, 100);
    m_pBar->setValue(0);
    m_pBar->setTextVisible(false);

    m_pStep = new QLabel(this);
    m_pStep->setObjectName(QString::number(IDC_STEP_TEXT));
    m_pStep->setGeometry(du.Rect(40, 15, 95, 8));
    m_pStep->setWordWrap(false);
    m_pStep->setTextFormat(Qt::PlainText);

    m_pHint = new QLabel(QStringLiteral("Tryck ESC för att avbryta"), this);
    m_pHint->setObjectName(QString::number(IDC_HINT_TEXT));
    m_pHint->setGeometry(du.Rect(333, 31, 80, 8));
    m_pHint->setTextFormat(Qt::PlainText);
}

CProgressDialog::~CProgressDialog() = default;

CProgressDialog* NewProgressDialog()
{
    try {
        return new CProgressDialog;
    } catch (...) {
        return nullptr;
    }
}

int CProgressDialog::GetBarPosition() const
{
    return m_pBar->value();
}

void CProgressDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_bStarted)
        return;
    m_bStarted = true;
    // Lie over the status bar of the main window when it has one.
    if (auto* frame = qobject_cast<QMainWindow*>(Platform::GetMainWindow())) {
        QStatusBar* bar = frame->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (bar != nullptr && bar->isVisible())
            setGeometry(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()));
    }
    const QFont font = GetStatusQFont();
    m_pStep->setFont(font);
    m_pHint->setFont(font);
    if (m_pThread != nullptr) {
        m_pThread->start();
        if (!m_pThread->isRunning() && !m_pThread->isFinished()) {
            // The worker could not start: do not wait for it.
            QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
        }
    }
}

void CProgressDialog::OnCancel()
{
    m_bCancel.store(true);
}

void CProgressDialog::reject()
{
    // Esc (and Enter, through the default button) only ask the job to stop.
    OnCancel();
}

void CProgressDialog::closeEvent(QCloseEvent* event)
{
    OnCancel();
    event->ignore();
}

void CProgressDialog::PostResult(bool ok)
{
    QPointer<CProgressDialog> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, ok] {
            if (self)
                self->done(ok ? QDialog::Accepted : QDialog::Rejected);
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
    m_pBar->setValue(position);
    emit BarPositionSet(position);
}

void CProgressDialog::ApplyStep(const QString& text)
{
    ApplyPosition(0);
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
    const int w2 = dc.GetTextExtent(m_pHint->text()).cx;
    const int W = width();
    const int H = height();
    m_pStep->setGeometry(s, 0, s + w1, H);
    m_pBar->setGeometry(3 * s + w1, 2, W / 2, H - 4);
    m_pHint->setGeometry(3 * s + w1 + W / 2 + s, 0, s + w2, H);
    update();
}

} // namespace Tolvhus
