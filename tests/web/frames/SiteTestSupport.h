// What the web-site tests share: the start page the end question opens, a
// folder of its own for the written site with its files read back, and an
// archive in a document whose persons are marked for the site.
#pragma once

#include "tests/diagrams/DiagramTestSupport.h"

#include "model/Collections.h"
#include "model/ExportOptions.h"
#include "model/Person.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

namespace WebTest {

using namespace Tolvhus;

// Notes the pages the end question opens. The desktop calls a signal of a
// text browser that carries the address, so no class of the tests' own
// needs the meta-object compiler.
class CUrlCatcher {
public:
    CUrlCatcher()
    {
        QObject::connect(&m_browser, &QTextBrowser::anchorClicked, [this](const QUrl& url) { opened << url; });
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "anchorClicked");
    }
    ~CUrlCatcher() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    CUrlCatcher(const CUrlCatcher&) = delete;
    CUrlCatcher& operator=(const CUrlCatcher&) = delete;
    QList<QUrl> opened;

private:
    QTextBrowser m_browser;
};

// A new folder for the site and the pages the end question opens.
class SiteFolder {
public:
    QString Folder() const { return m_dir.path(); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QByteArray Bytes(const QString& name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Text(const QString& name) const { return QString::fromUtf8(Bytes(name)); }
    QStringList Lines(const QString& name) const { return Text(name).split(QStringLiteral("\r\n")); }
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    CUrlCatcher urls;

private:
    QTemporaryDir m_dir;
};

// A document's archive with persons for the site.
struct ExportArchive : DiagramTest::Archive {
    ExportOptionsType job;
    CPerson* Exported(const QString& name, int32_t sex)
    {
        CPerson* p = Person(name, sex);
        p->SetMark(CPerson::MarkExport);
        return p;
    }
};

} // namespace WebTest
