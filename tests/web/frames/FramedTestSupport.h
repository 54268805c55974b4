// What the framed site tests share: the options kept to a test with an
// output folder of its own, the start page the end question opens, and an
// archive in a document.
#pragma once

#include "tests/web/frames/SiteTestSupport.h"

#include "app/Doc.h"
#include "foundation/ProgressDialog.h"
#include "web/frames/FramedOptions.h"
#include "web/frames/HTMLExport.h"

namespace FramedTest {

using namespace Tolvhus;

using WebTest::CUrlCatcher;

// The options and page writers as a fresh program has them, with a new
// output folder; restored afterwards.
class SiteScope : public WebTest::SiteFolder {
public:
    SiteScope() : m_options(GetHTMLOptions()), m_writers(GetFramedPageWriters())
    {
        GetHTMLOptions() = HTMLOptionsType();
        GetHTMLOptions().OutputFolder = Folder();
        GetFramedPageWriters() = FramedPageWritersType();
    }
    ~SiteScope()
    {
        GetHTMLOptions() = m_options;
        GetFramedPageWriters() = m_writers;
    }

private:
    HTMLOptionsType m_options;
    FramedPageWritersType m_writers;
};

struct SiteArchive : WebTest::ExportArchive {
    bool Export(CProgressDialog* progress = nullptr)
    {
        CHTMLExport site;
        return site.ExportSite(&job, progress, GetPersons(), GetPlaces());
    }
};

} // namespace FramedTest
