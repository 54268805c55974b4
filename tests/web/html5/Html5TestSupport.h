// What the HTML5 site tests share: the site options kept to a test with an
// output folder of its own, an archive in a document, and the files of the
// written folder.
#pragma once

#include "tests/web/frames/SiteTestSupport.h"

#include "app/Doc.h"
#include "foundation/ProgressDialog.h"
#include "web/frames/SiteFiles.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/HTML5Site.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace Html5Test {

using namespace Tolvhus;

using WebTest::CUrlCatcher;

// The jar of the HTML checker: OVL_VNU_JAR, else where scripts/install-deps
// puts the npm package vnu-jar, in the user's cache folder. Empty when it is
// not there.
inline QString HtmlCheckerJar()
{
    const QString given = qEnvironmentVariable("OVL_VNU_JAR");
    const QString jar = !given.isEmpty() ? given
                                         : QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                                               + "/ovrelund/node_modules/vnu-jar/build/dist/vnu.jar";
    return QFileInfo::exists(jar) ? jar : QString();
}

// The options and page writers as a fresh program has them, with a new
// output folder; restored afterwards. The start page the end question
// opens is caught.
class SiteScope : public WebTest::SiteFolder {
public:
    SiteScope() : m_options(GetHTML5Options()), m_writers(GetHtml5PageWriters())
    {
        GetHTML5Options() = HTML5OptionsType();
        GetHTML5Options().OutputFolder = Folder();
        GetHtml5PageWriters() = Html5PageWritersType();
    }
    ~SiteScope()
    {
        GetHTML5Options() = m_options;
        GetHtml5PageWriters() = m_writers;
    }

private:
    HTML5OptionsType m_options;
    Html5PageWritersType m_writers;
};

// A document's archive with persons for the site.
struct SiteArchive : WebTest::ExportArchive {
    bool Generate(CProgressDialog* progress = nullptr)
    {
        CProgressDialog own;
        return GenerateHTML5Site(progress ? progress : &own, &job, GetPersons(), GetPlaces());
    }
};

} // namespace Html5Test
