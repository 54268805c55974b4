// A diagram leaving the program: the metafile of its boxes and lines, the
// clipboard copy, and the EMF and PDF files of "Spara som...".
#include "diagrams/Diagram.h"

#include "app/DiagramSettings.h"
#include "diagrams/DiagramIds.h"
#include "foundation/Exception.h"
#include "foundation/FontCache.h"
#include "foundation/Guard.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/Paths.h"
#include "foundation/WaitCursor.h"
#include "foundation/Version.h"
#include "layout/EnhancedMetaFile.h"
#include "layout/PDFFile.h"
#include "platform/EmfDC.h"
#include "platform/PainterDC.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>

namespace Tolvhus {

namespace {

// The filter chosen last in the run: 1 PDF, 2 EMF.
int g_nSaveFilter = 1;
CDiagram::SaveDialog g_saveDialog;

const char* const kEmfMimeTypes[] = {"image/emf", "image/x-emf"};

// The platform's save dialog: "Diagram" by default, the extension of the
// chosen filter, the question before a file is replaced.
bool AskSavePath(QWidget* owner, QString& path, int& filter)
{
    const QString pdf = QStringLiteral("PDF (*.pdf)");
    const QString emf = QStringLiteral("Enhanced Metafile (*.emf)");
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({pdf, emf});
    dialog.selectNameFilter(filter == 2 ? emf : pdf);
    dialog.setDefaultSuffix(filter == 2 ? QStringLiteral("emf") : QStringLiteral("pdf"));
    dialog.selectFile(QStringLiteral("Diagram"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, emf](const QString& chosen) {
        dialog.setDefaultSuffix(chosen == emf ? QStringLiteral("emf") : QStringLiteral("pdf"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().first();
    filter = dialog.selectedNameFilter() == emf ? 2 : 1;
    return true;
}

// "application\0title\0\0" in at most 512 wide characters.
QString MakeDescription(const QString& application, const QString& title)
{
    constexpr int kLength = 512;
    const QString app = application.left(kLength - 3);
    const QString name = title.left(kLength - 3 - app.size());
    return app + QChar(0) + name + QChar(0) + QChar(0);
}

} // namespace

void CDiagram::SetSaveDialog(SaveDialog dialog)
{
    g_saveDialog = std::move(dialog);
}

int CDiagram::GetSaveFilterIndex()
{
    return g_nSaveFilter;
}

CRect CDiagram::GetExportBounds() const
{
    CRect bounds;
    bool any = false;
    auto unite = [&](const CRect& r) {
        if (!any) {
            bounds = r;
            any = true;
            return;
        }
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    };
    for (const CDiagramBox* box : m_boxes)
        unite(box->GetRect(DiagramMetafile));
    for (const CDiagramLine* line : m_lines)
        unite(line->GetRect());
    return bounds;
}

void CDiagram::DrawForExport(CDC* pDC, const CRect& bounds) const
{
    const CRect clip(0, 0, bounds.Width(), bounds.Height());
    CFont font;
    CreateDiagramFont(font, pDC);
    CFont* oldFont = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    CFontFactory fonts;
    const int32_t penWidth = GetDiagramPenWidth(pDC);
    CPen pen(PS_SOLID, penWidth, kDiagramLineColor);
    CPen* oldPen = pDC->SelectObject(&pen);
    for (const CDiagramLine* line : m_lines)
        line->Draw(pDC, -bounds.left, -bounds.top, penWidth, clip);
    pDC->SelectObject(oldPen);
    // Mode 2 draws every box and releases the pictures it loaded.
    for (const CDiagramBox* box : m_boxes)
        box->Draw(DiagramMetafile, nullptr, pDC, &fonts, -bounds.left, -bounds.top, clip);
    pDC->SelectObject(oldFont);
}

QByteArray CDiagram::CreateEnhMetaFile(const QString& application, const QString& title)
{
    // The screen as reference: 96 dpi with millimetres that agree, so the
    // frame does not depend on the machine's monitor.
    CDC reference;
    const CRect B = GetExportBounds();
    const int32_t W = B.Width(), H = B.Height();
    const CRect frame(0, 0, W * reference.GetDeviceCaps(HORZSIZE) * 100 / reference.GetDeviceCaps(HORZRES),
                      H * reference.GetDeviceCaps(VERTSIZE) * 100 / reference.GetDeviceCaps(VERTRES));
    CEnhMetaFileDC metafile(&reference, frame, MakeDescription(application, title));
    metafile.SetWindowExt(W, H);
    metafile.SetViewportExt(W, H);
    DrawForExport(&metafile, B);
    return metafile.Close();
}

QImage CDiagram::RenderPicture()
{
    const CRect B = GetExportBounds();
    CImageDC dc(std::max(1, B.Width()), std::max(1, B.Height()));
    DrawForExport(&dc, B);
    return dc.GetImage();
}

void CDiagram::Copy()
{
    const QString title = GetTitle();
    CWaitCursor wait;
    bool copied = false;
    const auto copy = [&] {
        const QByteArray emf = CreateEnhMetaFile(GetProductNameAndVersion(), title);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!emf.isEmpty() && clipboard) {
            // No metafile format on this desktop: the bytes go under the
            // EMF types, with a picture beside them for programs without
            // metafiles.
            auto* data = new QMimeData;
            for (const char* type : kEmfMimeTypes)
                data->setData(QString::fromLatin1(type), emf);
            data->setImageData(RenderPicture());
            clipboard->setMimeData(data);
            const QMimeData* now = clipboard->mimeData();
            copied = now && now->data(QString::fromLatin1(kEmfMimeTypes[0])) == emf;
        }
    };
    if (!RunGuarded(copy))
        return;
    if (!copied)
        ShowWarningBoxFor(this, LoadResString(IDS_DIAGRAM_CANNOT_COPY));
}

void CDiagram::SaveAs()
{
    const QString title = GetTitle();
    QString path;
    int filter = g_nSaveFilter;
    const bool chosen = g_saveDialog ? g_saveDialog(this, path, filter) : AskSavePath(nullptr, path, filter);
    if (!chosen || path.isEmpty())
        return;
    const QString application = GetProductNameAndVersion();
    const bool saved = filter == 2 ? ExportEMF(path, application, title) : ExportPDF(path, application, title);
    g_nSaveFilter = filter == 2 ? 2 : 1;
    if (!saved)
        return;
    // 0 is Yes; No is the default answer.
    if (AskYesNoFor(this, LoadResString(IDS_DIAGRAM_OPEN_FILE).arg(QFileInfo(path).fileName()), 1) == 0)
        OpenLink(this, path);
}

bool CDiagram::ExportEMF(const QString& path, const QString& application, const QString& title)
{
    CWaitCursor wait;
    bool written = false;
    const bool ended = RunGuarded([&] {
        const QByteArray emf = CreateEnhMetaFile(application, title);
        // Written beside the file and moved into place at the end: a failure
        // leaves an earlier file as it was.
        QSaveFile file(path);
        written = !emf.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(emf) == emf.size() && file.commit();
    });
    if (ended && !written)
        ShowWarningBoxFor(this, LoadResString(IDS_DIAGRAM_CANNOT_COPY));
    return written;
}

bool CDiagram::ExportPDF(const QString& path, const QString& application, const QString& title)
{
    CWaitCursor wait;
    bool written = false;
    RunGuarded([&] {
        const QByteArray emf = CreateEnhMetaFile(application, title);
        if (emf.size() < 24) {
            ShowWarningBoxFor(this, LoadResString(IDS_DIAGRAM_CANNOT_COPY));
            return;
        }
        // The drawing's size from the header's bounds, one unit a point,
        // with a margin of a fortieth on every side.
        const uint32_t W = uint32_t(std::max(0, qFromLittleEndian<int32_t>(emf.constData() + 16)));
        const uint32_t H = uint32_t(std::max(0, qFromLittleEndian<int32_t>(emf.constData() + 20)));
        const uint32_t mx = W / 40, my = H / 40;
        const uint32_t width = W + 2 * mx, height = H + 2 * my;
        CDC reference;
        CPDFFile pdf;
        pdf.Open(path, width, height, 1, false);
        pdf.SetCreator(application);
        pdf.SetProducer(application);
        pdf.SetTitle(title);
        pdf.BeginPage();
        CEnhancedMetaFile player;
        player.Play(&pdf, emf, &reference, int32_t(width), int32_t(height), int32_t(mx), int32_t(my));
        pdf.EndPage();
        bool notEmbedded = false;
        pdf.Close(&reference, notEmbedded);
        written = true;
        if (notEmbedded)
            ShowInfoBoxFor(this, LoadResString(IDS_DIAGRAM_FONT_NOT_EMBEDDED));
    });
    return written;
}

} // namespace Tolvhus
