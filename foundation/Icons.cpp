#include "foundation/Icons.h"

#include "platform/Theme.h"

#include "platform/ImageList.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>

namespace Tolvhus {

namespace {

struct IconSource {
    QString themeName;
    QString file;
    bool greyed = false; // the disabled look of the picture
};

// The table in resources/icons/icons.txt: "id [theme:name] [file] [greyed]".
const QHash<uint32_t, IconSource>& IconTable()
{
    static const QHash<uint32_t, IconSource> table = [] {
        QHash<uint32_t, IconSource> t;
        QFile f(QStringLiteral(":/icons/icons.txt"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return t;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
            bool ok = false;
            const uint32_t id = fields.value(0).toUInt(&ok);
            if (!ok)
                continue;
            IconSource source;
            for (qsizetype i = 1; i < fields.size(); ++i) {
                if (fields[i].startsWith(QStringLiteral("theme:")))
                    source.themeName = fields[i].mid(6);
                else if (fields[i] == QStringLiteral("greyed"))
                    source.greyed = true;
                else
                    source.file = QStringLiteral(":/icons/") + fields[i];
            }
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

QIcon LoadIconAtEdge(uint32_t id, int edge)
{
    if (edge <= 0)
        return {};
    static QMutex mutex;
    static QHash<quint64, QIcon> shared;
    const quint64 key = (static_cast<quint64>(id) << 32) | static_cast<uint32_t>(edge);
    QMutexLocker lock(&mutex);
    auto it = shared.constFind(key);
    if (it != shared.constEnd())
        return it.value();
    QIcon icon;
    const auto source = IconTable().constFind(id);
    if (source != IconTable().constEnd()) {
        QIcon base;
        if (!source->themeName.isEmpty())
            base = QIcon::fromTheme(source->themeName);
        if (base.isNull() && !source->file.isEmpty())
            base = QIcon(source->file);
        const QPixmap pixmap = base.isNull() ? QPixmap()
                                             : base.pixmap(QSize(edge, edge),
                                                           source->greyed ? QIcon::Disabled : QIcon::Normal);
        if (!pixmap.isNull())
            icon = QIcon(pixmap.width() == edge ? pixmap : pixmap.scaled(edge, edge, Qt::IgnoreAspectRatio,
                                                                           Qt::SmoothTransformation));
    }
    shared.insert(key, icon);
    return icon;
}

void SetUpIconTheme()
{
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QStringList iconPaths = QIcon::themeSearchPaths();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = data + QStringLiteral("/icons");
        if (!iconPaths.contains(icons) && QFileInfo(icons).isDir())
            iconPaths << icons;
    }
    QIcon::setThemeSearchPaths(iconPaths);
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
