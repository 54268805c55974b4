/*
 * Extends Qt's file chooser with a preview pane built from a dialog template and added to the
 * chooser's grid layout. When the current file changes, OnCurrentChanged turns its path into one
 * relative to the picture folder and hands it to the preview, which draws it at the next paint. A
 * path that fails this step arrives as an empty string and blanks the preview. The preview reads
 * its on/off switch from the registry when it is built and writes it back when it is destroyed. A
 * file-wide pointer gives access to the preview of the open chooser.
 */
#include "person/PhotoFileDialog.h"

#include "foundation/Exception.h"
#include "foundation/Paths.h"
#include "foundation/Registry.h"
#include "foundation/SimpleFile.h"
#include "foundation/WaitCursor.h"
#include "person/PersonIds.h"
#include "platform/PainterDC.h"
#include "platform/ResourceScript.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QPainter>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace Tolvhus {

namespace {

// Set by the chooser's constructor. The destructor clears it only if it still points to that
// chooser's own preview, so a newer chooser's entry is left alone. Not owned.
CPhotoPreview* g_pActivePreview = nullptr;

constexpr char16_t kPhotoSection[] = u"Photo";
constexpr char16_t kFilePreview[] = u"FilePreview";

// "Text|*.a;*.b|...||" as the chooser's filters: each text as it is, the
// patterns after it for the chooser to read (not shown).
QStringList NameFilters(const QString& filter)
{
    QStringList filters;
    const QStringList parts = filter.split(u'|');
    // Takes the parts in pairs of text and patterns; a last part without a partner is left out.
    // "Bilder|*.jpg;*.png||" splits into "Bilder", "*.jpg;*.png" and two empty parts. The first
    // pair becomes "Bilder (*.jpg *.png)", the form Qt reads, and the empty text of the second
    // pair ends the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

} // namespace

// ---------------------------------------------------------------- preview

CPhotoPreview::CPhotoPreview(QWidget* parent) : QWidget(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("Static"));
    m_bShowPreview = RegReadInt(MakeStringType(kPhotoSection), MakeStringType(kFilePreview), 1) != 0;
}

CPhotoPreview::~CPhotoPreview()
{
    RegWriteInt(MakeStringType(kPhotoSection), MakeStringType(kFilePreview), m_bShowPreview ? 1 : 0);
}

void CPhotoPreview::SetFile(const QString& relativePath)
{
    // The old file's bitmap is dropped before the name changes, so it cannot be drawn under the
    // new name.
    m_picture.FreePicture();
    m_picture.SetFile(relativePath);
    update();
}

void CPhotoPreview::SetShowPreview(bool show)
{
    m_bShowPreview = show;
    update();
}

QRect CPhotoPreview::GetDrawnRect()
{
    // The file's existence is tested at every call, so a file removed while the chooser is open is
    // simply no longer drawn.
    if (!m_bShowPreview || m_picture.GetFile().isEmpty() || !FileExists(m_picture.GetFullPath()))
        return {};
    const CRect fit = m_picture.GetFitRect(CRect(0, 0, width(), height()));
    return QRect(fit.left, fit.top, fit.Width(), fit.Height());
}

void CPhotoPreview::paintEvent(QPaintEvent*)
{
    CWaitCursor wait;
    const QRect fit = GetDrawnRect();
    if (fit.isEmpty())
        return;
    QPainter painter(this);
    {
        CPainterDC dc(&painter);
        m_picture.Draw(&dc, CRect(fit.left(), fit.top(), fit.right() + 1, fit.bottom() + 1));
    }
    // No bitmap is kept between paints: browsing a folder of large pictures does not leave one in
    // memory.
    m_picture.FreePicture();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(fit.adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------- file dialog

CPhotoFileDialog::CPhotoFileDialog(bool open, const QString& defaultExtension, const QString& fileName,
                                   const QString& filter, QWidget* parent)
    : QFileDialog(parent)
{
    // Qt's own chooser: the desktop's cannot carry the preview pane.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::HideNameFilterDetails);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!defaultExtension.isEmpty())
        setDefaultSuffix(defaultExtension);
    m_filters = NameFilters(filter);
    if (!m_filters.isEmpty())
        setNameFilters(m_filters);
    setSizeGripEnabled(true);

    // Built without a parent, because its place is known only once the pane is built. It must get
    // a parent below, or it would be a window of its own.
    m_pPreview = new CPhotoPreview;
    g_pActivePreview = m_pPreview;

    // The pane of template 607 at the right of the chooser's own controls.
    auto* pane = new QWidget(this);
    if (const Platform::CDialogTemplate* tmpl = Platform::CResourceScripts::Instance().FindDialog(IDD_PHOTO_FILE_PANE))
        Platform::BuildDialogControls(*tmpl, pane, [this](const Platform::CDialogItem& item, QWidget* parent) -> QWidget* {
            // The template's picture item is filled with the existing preview; for other items
            // null is returned.
            if (item.m_nID != IDC_PHOTO)
                return nullptr;
            m_pPreview->setParent(parent);
            return m_pPreview;
        });
    pane->setMinimumSize(pane->size());
    m_pSwitch = Platform::GetDlgItemAs<QCheckBox>(pane, int(IDC_PHOTO_PREVIEW_SWITCH));
    // Covers a missing template, or one without the picture item: the preview then goes straight
    // into the pane.
    if (!m_pPreview->parentWidget())
        m_pPreview->setParent(pane);
    // Columns count from 0, so columnCount() is the first free one: a grid with columns 0 to 2
    // gets the pane in column 3. It spans all the rows.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);

    // The sizes show whole beside the preview pane, and the places read whole.
    if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView")))
        details->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Raises the size to at least 860 by 440; a chooser that is already larger keeps its size.
    resize(std::max(width(), 860), std::max(height(), 440));
    if (auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({150, std::max(300, splitter->width() - 150)});
    // The switch is null when the template does not supply it. Its state is set before the signal
    // is connected, so this first setting does not run through SetShowPreview.
    if (m_pSwitch) {
        m_pSwitch->setChecked(m_pPreview->GetShowPreview());
        connect(m_pSwitch, &QAbstractButton::toggled, this, [this](bool on) { m_pPreview->SetShowPreview(on); });
    }
    // Connected before the preselection below, so that a change of current file caused by it
    // reaches the preview.
    connect(this, &QFileDialog::currentChanged, this, &CPhotoFileDialog::OnCurrentChanged);
    if (!fileName.isEmpty())
        selectFile(CSimpleFile::ToSystemPath(fileName));
}

CPhotoFileDialog::~CPhotoFileDialog()
{
    if (g_pActivePreview == m_pPreview)
        g_pActivePreview = nullptr;
    // Deleting a child widget takes it out of its parent, so Qt does not delete it a second time.
    // The null pointer makes OnCurrentChanged do nothing from here on.
    delete m_pPreview;
    m_pPreview = nullptr;
}

CPhotoPreview* CPhotoFileDialog::GetActivePreview()
{
    return g_pActivePreview;
}

void CPhotoFileDialog::SetFilterIndex(int index)
{
    // Index 1 is the first entry, m_filters[0]. An index outside the list leaves the current
    // filter as it is.
    if (index >= 1 && index <= m_filters.size())
        selectNameFilter(m_filters[index - 1]);
}

QString CPhotoFileDialog::RelativeToPhotoFolder(const QString& path)
{
    const QString folder = GetPhotoFolder();
    if (folder.isEmpty() || path.isEmpty())
        return {};
    const QDir base(QDir::cleanPath(CSimpleFile::ToSystemPath(folder)));
    // A relative path is resolved against the picture folder, an absolute one stays as it is.
    // Cleaning folds the ".." steps before the test below: "sub/../a.jpg" becomes "a.jpg" in the
    // folder, while "sub/../../a.jpg" is seen to lie outside it.
    const QString absolute = QDir::cleanPath(QFileInfo(base, CSimpleFile::ToSystemPath(path)).absoluteFilePath());
    const QString relative = base.relativeFilePath(absolute);
    // "." is the folder itself, and a leading ".." means outside it. An absolute result comes when
    // no relative path exists, as between two Windows drives.
    if (relative.isEmpty() || relative == QLatin1String(".") || relative.startsWith(QLatin1String("../")) ||
        relative == QLatin1String("..") || QDir::isAbsolutePath(relative))
        return {};
    QString stored = relative;
    stored.replace(u'/', u'\\');
    return stored;
}

// A folder, or a name with no file behind it, clears the preview as well.
void CPhotoFileDialog::OnCurrentChanged(const QString& path)
{
    // A selection outside the picture folder (a typed path) is not previewed.
    if (m_pPreview)
        m_pPreview->SetFile(QFileInfo(CSimpleFile::ToSystemPath(path)).isFile() ? RelativeToPhotoFolder(path)
                                                                               : QString());
}

} // namespace Tolvhus
