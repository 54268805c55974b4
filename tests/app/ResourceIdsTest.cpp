// Every named id of every folder's Ids header has its entry in the resource
// scripts: a mistyped number would otherwise give an empty text, a missing
// menu or a blank icon without any message.
#include "app/MainFrame.h"
#include "platform/ResourceScript.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace Tolvhus::Platform;
using Tolvhus::CMainFrame;

namespace {

struct NamedId {
    QString header;
    QString name;
    uint32_t id;
};

// The ids that the *Ids.h headers of the source tree name.
QList<NamedId> NamedIds()
{
    static const QRegularExpression definition(
        QStringLiteral(R"(inline\s+constexpr\s+uint32_t\s+(ID[A-Z]?_\w+)\s*=\s*(0[xX][0-9A-Fa-f]+|\d+)\s*;)"));
    QList<NamedId> ids;
    const QString root = OvlTest::SourceDir();
    QDirIterator it(root, {QStringLiteral("*Ids.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        if (relative.startsWith(QStringLiteral("build")) || relative.startsWith(QStringLiteral("tests/"))
            || relative.startsWith(u'.'))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = definition.globalMatch(text); match.hasNext();) {
            const auto m = match.next();
            bool ok = false;
            const uint32_t id = m.captured(2).toUInt(&ok, 0);
            ids.append({relative, m.captured(1), ok ? id : 0});
        }
    }
    return ids;
}

void CollectMenuCommands(const QList<CMenuItem>& items, QSet<uint32_t>& commands)
{
    for (const CMenuItem& item : items) {
        if (item.m_kind == CMenuItem::Command)
            commands.insert(item.m_nID);
        CollectMenuCommands(item.m_items, commands);
    }
}

// The icons that resources/icons names: a line of icons.txt that begins
// with the id, or a picture file named by the id.
QSet<uint32_t> IconIds()
{
    QSet<uint32_t> ids;
    QFile table(QStringLiteral(":/icons/icons.txt"));
    if (table.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : table.readAll().split('\n')) {
            bool ok = false;
            const uint32_t id = line.trimmed().split(' ').value(0).toUInt(&ok);
            if (ok)
                ids.insert(id);
        }
    }
    QDirIterator it(QStringLiteral(":/icons"), QDir::Files);
    while (it.hasNext()) {
        bool ok = false;
        const uint32_t id = QFileInfo(it.next()).completeBaseName().toUInt(&ok);
        if (ok)
            ids.insert(id);
    }
    return ids;
}

} // namespace

TEST(ResourceIds, EveryNamedIdHasAnEntryOfItsKind)
{
    const CResourceScripts& scripts = CResourceScripts::Instance();
    ASSERT_TRUE(scripts.GetErrors().isEmpty()) << scripts.GetErrors().join(u'\n').toStdString();
    const QList<NamedId> ids = NamedIds();
    // The headers of the folders that exist are found (the framework's and
    // the application's at least).
    QSet<QString> headers;
    for (const NamedId& n : ids)
        headers.insert(n.header);
    ASSERT_TRUE(headers.contains(QStringLiteral("platform/PlatformIds.h")));
    ASSERT_TRUE(headers.contains(QStringLiteral("app/AppIds.h")));

    const CWindowResources& windows = scripts.GetWindowResources();
    QSet<uint32_t> commands;
    for (const CMenuResource& menu : windows.m_menus)
        CollectMenuCommands(menu.m_items, commands);
    for (const CAcceleratorTable& table : windows.m_accelerators)
        for (const CAccelerator& key : table.m_entries)
            commands.insert(key.m_nCommand);
    // The main toolbar's buttons (one of them is on no menu).
    for (uint32_t id : CMainFrame::ToolbarCommands())
        commands.insert(id);
    QSet<uint32_t> rawData;
    for (auto it = scripts.GetRawData().cbegin(); it != scripts.GetRawData().cend(); ++it)
        rawData.insert(it.key().section(u'/', -1).toUInt());
    const QSet<uint32_t> icons = IconIds();

    for (const NamedId& n : ids) {
        const QString kind = n.name.section(u'_', 0, 0);
        bool found = true;
        if (kind == QStringLiteral("IDS"))
            found = scripts.HasString(n.id);
        else if (kind == QStringLiteral("ID")) // a menu item, a key, a toolbar button (or a prompt text)
            found = commands.contains(n.id) || scripts.HasString(n.id);
        else if (kind == QStringLiteral("IDD"))
            found = scripts.FindDialog(n.id) != nullptr;
        else if (kind == QStringLiteral("IDI") || kind == QStringLiteral("IDB"))
            found = icons.contains(n.id) || rawData.contains(n.id);
        else if (kind == QStringLiteral("IDR"))
            found = windows.m_menus.contains(n.id) || windows.m_accelerators.contains(n.id) || rawData.contains(n.id)
                    || scripts.HasString(n.id);
        // IDC_ ids name controls, which dialogs may also make in code.
        EXPECT_TRUE(found) << n.header.toStdString() << ": " << n.name.toStdString() << " = " << n.id
                           << " has no entry of its kind";
    }
}
