// What the HTML5 site tests share: the site options kept to a test with an
// output folder of its own, an archive in a document, and the files of the
// written folder.
#pragma once

#include "tests/diagrams/DiagramTestSupport.h"

#include "app/Doc.h"
#include "foundation/ProgressDialog.h"
#include "model/Collections.h"
#include "model/ExportOptions.h"
#include "model/Person.h"
#include "web/frames/SiteFiles.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/HTML5Site.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace Html5Test {

using namespace Tolvhus;

// Catches the pages the end question opens.
class CUrlCatcher : public QObject {
    Q_OBJECT
public:
    CUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~CUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

// The options and page writers as a fresh program has them, with a new
// output folder; restored afterwards. The start page the end question
// opens is caught.
class SiteScope {
public:
    SiteScope() : m_options(GetHTML5Options()), m_writers(GetHtml5PageWriters())
    {
        GetHTML5Options() = HTML5OptionsType();
        GetHTML5Options().OutputFolder = m_dir.path();
        GetHtml5PageWriters() = Html5PageWritersType();
    }
    ~SiteScope()
    {
        GetHTML5Options() = m_options;
        GetHtml5PageWriters() = m_writers;
    }
    QString Folder() const { return m_dir.path(); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QByteArray Bytes(const QString& name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Text(const QString& name) const { return QString::fromUtf8(Bytes(name)); }
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    CUrlCatcher urls;

private:
    QTemporaryDir m_dir;
    HTML5OptionsType m_options;
    Html5PageWritersType m_writers;
};

// A document's archive with persons for the site.
struct SiteArchive : DiagramTest::Archive {
    ExportOptionsType job;
    CPerson* Exported(const QString& name, int32_t sex)
    {
        CPerson* p = Person(name, sex);
        p->SetMark(CPerson::MarkExport);
        return p;
    }
    bool Generate(CProgressDialog* progress = nullptr)
    {
        CProgressDialog own;
        return GenerateHTML5Site(progress ? progress : &own, &job, GetPersons(), GetPlaces());
    }
};

} // namespace Html5Test
