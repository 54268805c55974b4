// The web layer's installer: the export jobs reach both site generators
// through the installed hooks.
#include "tests/web/html5/Html5TestSupport.h"

#include "app/WebExportHooks.h"
#include "web/frames/FramedOptions.h"
#include "web/html5/WebParts.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

// Runs one small archive's job through the HTML5 hook with a progress dialog and the framed hook
// with a null one; each must return true and leave its person page on disk. The framed folder is
// set in the global options, so these are copied first and written back after the checks.
TEST(WebParts, HooksWriteBothSites)
{
    // Emptying the slot first makes the null check below prove that InstallWebParts filled it; the
    // hooks returned here go back in at the end.
    CWebExportHooks* previous = SetWebExportHooks(nullptr);
    InstallWebParts();
    CWebExportHooks* hooks = GetWebExportHooks();
    ASSERT_NE(hooks, nullptr);

    SiteScope site;
    SiteArchive archive;
    archive.Exported("Anna", CPerson::Woman);
    CProgressDialog progress;
    EXPECT_TRUE(hooks->ExportHTML5Site(&progress, archive.job, *GetPersons(), *GetPlaces()));
    EXPECT_TRUE(QFileInfo::exists(site.Path("persons.html")));

    QTemporaryDir framed;
    const HTMLOptionsType saved = GetHTMLOptions();
    GetHTMLOptions().OutputFolder = framed.path();
    EXPECT_TRUE(hooks->ExportFramedSite(nullptr, archive.job, *GetPersons(), *GetPlaces()));
    EXPECT_TRUE(QFileInfo::exists(framed.filePath("personlist.html")));
    GetHTMLOptions() = saved;
    SetWebExportHooks(previous);
}
