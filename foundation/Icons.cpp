/*
 * Turns a resource id into a picture through a table read once from the embedded icons.txt: an id
 * names a theme icon, a file or both, and the theme is tried first. Size classes and wanted sizes
 * are reduced to a pixel edge, then the loaders meet in LoadIconAtEdge, which keeps finished icons
 * in a cache behind a mutex. SetUpIconTheme has to run before the first load, because a picture
 * that is missing then stays cached as a null icon.
 */
#include "foundation/Icons.h"

#include "platform/Theme.h"

#include "platform/ImageList.h"
#include "platform/Window.h"

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>

#include <algorithm>

namespace Tolvhus {

namespace {

struct IconSource {
    QString themeName;
    QString file;
    bool greyed = false; // the disabled look of the picture
};

// One line of the table in resources/icons/icons.txt:
// "id [theme:name] [file] [greyed]", the file relative to the folder.
bool ParseIconLine(const QString& text, const QString& folder, uint32_t& id, IconSource& source)
{
    const QString line = text.trimmed();
    if (line.isEmpty() || line.startsWith(u'#'))
        return false;
    const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
    bool ok = false;
    id = fields.value(0).toUInt(&ok);
    if (!ok)
        return false;
    source = IconSource();
    // The fields after the id may stand in any order, and of two file names the last wins. With
    // the folder ":/icons", "12 theme:edit-copy copy.png greyed" gives the theme name "edit-copy",
    // the file ":/icons/copy.png" and the greyed look.
    for (qsizetype i = 1; i < fields.size(); ++i) {
        if (fields[i].startsWith(QStringLiteral("theme:")))
            source.themeName = fields[i].mid(6);
        else if (fields[i] == QStringLiteral("greyed"))
            source.greyed = true;
        else
            source.file = folder + u'/' + fields[i];
    }
    return true;
}

const QHash<uint32_t, IconSource>& IconTable()
{
    // Filled on first use; the language makes this initialisation safe between threads, and the
    // table is only read afterwards. If the resource cannot be opened the table stays empty, and a
    // repeated id keeps its last line.
    static const QHash<uint32_t, IconSource> table = [] {
        QHash<uint32_t, IconSource> t;
        QFile f(QStringLiteral(":/icons/icons.txt"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return t;
        while (!f.atEnd()) {
            uint32_t id = 0;
            IconSource source;
            if (ParseIconLine(QString::fromUtf8(f.readLine()), QStringLiteral(":/icons"), id, source))
                t.insert(id, source);
        }
        return t;
    }();
    return table;
}

} // namespace

int GetSystemIconMetric()
{
    return Platform::SystemIconMetric();
}

int GetIconEdgeForMetric(uint32_t sizeClass, int cx)
{
    static const int edges[4][4] = {
        {8, 16, 20, 32},  // below 40
        {10, 20, 24, 40}, // 40 to 47
        {12, 24, 32, 48}, // 48 to 63
        {16, 32, 40, 64}, // 64 and more
    };
    if (sizeClass > 3)
        return 0;
    // Each limit belongs to the row above it: a metric of 48 is not below 48, so it selects row 2,
    // where class 1 gives 24.
    const int row = cx < 40 ? 0 : cx < 48 ? 1 : cx < 64 ? 2 : 3;
    return edges[row][sizeClass];
}

int GetIconWidth(uint32_t sizeClass)
{
    return GetIconEdgeForMetric(sizeClass, GetSystemIconMetric());
}

int GetIconHeight(uint32_t sizeClass)
{
    return GetIconWidth(sizeClass);
}

int GetIconEdgeForSize(int wanted)
{
    // The edges must stay ascending, since the first one that is large enough is taken: 25 gives
    // 32, and zero or a negative size gives 16.
    for (int edge : {16, 20, 24, 32, 40, 48})
        if (wanted <= edge)
            return edge;
    return 64;
}

bool CreateIconImageList(CImageList* list, uint32_t sizeClass, int count)
{
    if (list == nullptr)
        return false;
    const int edge = GetIconWidth(sizeClass);
    return list->Create(edge, edge, ILC_COLOR32, count, count);
}

namespace {

// The colour in which symbolic theme icons are drawn: the window text colour,
// so that they read on light and dark backgrounds alike.
QColor SymbolicColour()
{
    // The palette belongs to a GUI application; with a plain core application, or none at all, the
    // fixed dark grey below is used.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    return QColor(0x2e, 0x34, 0x36);
}

// The picture of an icon source at an edge; a null pixmap when neither the
// theme nor our own file gives one (a missing or damaged file).
QPixmap SourcePixmap(const IconSource& source, int edge, const QColor& symbolic)
{
    QIcon base;
    bool tint = false;
    if (!source.themeName.isEmpty()) {
        base = QIcon::fromTheme(source.themeName);
        tint = !base.isNull() && source.themeName.endsWith(QStringLiteral("-symbolic"));
    }
    if (base.isNull() && !source.file.isEmpty() && QFile::exists(source.file))
        base = QIcon(source.file);
    if (base.isNull())
        return {};
    // A damaged file can pass the test above, because QIcon reads it only when a pixmap is asked
    // for; the failure then shows as a null pixmap.
    QPixmap pixmap = base.pixmap(QSize(edge, edge));
    if (pixmap.isNull())
        return {};
    // QIcon may return a smaller pixmap than requested, while callers rely on the exact edge.
    if (pixmap.width() != edge || pixmap.height() != edge)
        pixmap = pixmap.scaled(edge, edge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (tint) {
        QPainter painter(&pixmap);
        // SourceIn keeps the alpha of the picture and replaces its colour, so the shape survives
        // the fill.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), symbolic);
    }
    // Greying comes after the tint, so that the disabled look is made from the final colour.
    if (source.greyed)
        pixmap = QIcon(pixmap).pixmap(QSize(edge, edge), QIcon::Disabled);
    return pixmap;
}

} // namespace

QIcon LoadIconAtEdge(uint32_t id, int edge)
{
    if (edge <= 0)
        return {};
    static QMutex mutex;
    static QHash<QString, QIcon> shared;
    const QColor symbolic = SymbolicColour();
    // The colour is part of the key, so a change of palette makes new icons instead of returning
    // old tints. Id 12 at edge 24 in the fallback grey has the key "12/24/4281218102".
    const QString key = QStringLiteral("%1/%2/%3").arg(id).arg(edge).arg(symbolic.rgba());
    // The lock is held while the picture is made, so two threads cannot make the same one twice.
    // The mutex is not recursive: nothing called below may come back into this function.
    QMutexLocker lock(&mutex);
    auto it = shared.constFind(key);
    if (it != shared.constEnd())
        return it.value();
    QIcon icon;
    const auto source = IconTable().constFind(id);
    if (source != IconTable().constEnd()) {
        const QPixmap pixmap = SourcePixmap(source.value(), edge, symbolic);
        if (!pixmap.isNull())
            icon = QIcon(pixmap);
    }
    shared.insert(key, icon);
    return icon;
}

QPixmap GetIconTablePicture(const QString& line, const QString& folder, int edge)
{
    uint32_t id = 0;
    IconSource source;
    // The line needs a valid id to parse, but the id is not used further; neither the table nor
    // the cache is touched.
    if (edge <= 0 || !ParseIconLine(line, folder, id, source))
        return {};
    return SourcePixmap(source, edge, SymbolicColour());
}

QList<uint32_t> GetIconIds()
{
    QList<uint32_t> ids = IconTable().keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}

void SetUpIconTheme()
{
    // "hicolor" is only the common fallback theme, so it counts as no theme; a real one already
    // set is kept.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QStringList iconPaths = QIcon::themeSearchPaths();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = data + QStringLiteral("/icons");
        if (!iconPaths.contains(icons) && QFileInfo(icons).isDir())
            iconPaths << icons;
    }
    QIcon::setThemeSearchPaths(iconPaths);
    // The icon statics of the dialog templates show the program's icons.
    Platform::SetIconPictureProvider([](uint32_t id, int edge) {
        const QIcon icon = LoadIconAtEdge(id, edge);
        return icon.isNull() ? QPixmap() : icon.pixmap(edge, edge);
    });
}

QIcon LoadIconOfClass(uint32_t id, uint32_t sizeClass)
{
    return LoadIconAtEdge(id, GetIconWidth(sizeClass));
}

QIcon LoadIconForSize(uint32_t id, int wanted)
{
    return LoadIconAtEdge(id, GetIconEdgeForSize(wanted));
}

} // namespace Tolvhus
