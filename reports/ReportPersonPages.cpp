/*
 * Moves the person sheet's options between the option set and the dialog controls. One exchange
 * method serves both directions, and the page writes straight into the set it was given, which
 * must therefore outlive it.
 */
#include "reports/ReportPersonPages.h"

#include "reports/ReportPersonOptions.h"
#include "reports/ReportSettingsPages.h"

#include "platform/DataExchange.h"

namespace Tolvhus {

namespace {

enum : int {
    IDD_PERSON_CONTENTS = 403,
    IDC_PERSON_NO_PHOTOS = 1747,
    IDC_PERSON_REFERENCE_NO = 1190,
    IDC_PERSON_CONFIDENTIAL = 1630,
    IDC_PERSON_HISTORY = 1632,
    IDC_PERSON_TODO = 1633,
    IDC_PERSON_NO_SOURCES = 1749,
};

} // namespace

CReportSettingsPersonContentsPage::CReportSettingsPersonContentsPage(CReportPersonOptions& options)
    : CPropertyPage(IDD_PERSON_CONTENTS), m_options(options)
{
}

void CReportSettingsPersonContentsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    // The radios stand for pairs of flags: none, the first, all pictures;
    // no sources, sources, sources with their citations.
    int photos = m_options.m_bShowPhoto ? (m_options.m_bShowAllPhotos ? 2 : 1) : 0;
    // The radio index is worked out before the exchange and split into flags after it. When the
    // controls are being filled the index comes back unchanged, so flags 1 and 0 become 1 and
    // return as 1 and 0. A set second flag without the first is cleared.
    Platform::DDX_Radio(pDX, IDC_PERSON_NO_PHOTOS, photos);
    m_options.m_bShowPhoto = photos >= 1 ? 1 : 0;
    m_options.m_bShowAllPhotos = photos == 2 ? 1 : 0;
    int sources = m_options.m_bShowSources ? (m_options.m_bSourceCitations ? 2 : 1) : 0;
    Platform::DDX_Radio(pDX, IDC_PERSON_NO_SOURCES, sources);
    m_options.m_bShowSources = sources >= 1 ? 1 : 0;
    m_options.m_bSourceCitations = sources == 2 ? 1 : 0;
    DDX_Flag(pDX, IDC_PERSON_REFERENCE_NO, m_options.m_bShowReferenceNo);
    DDX_Flag(pDX, IDC_PERSON_CONFIDENTIAL, m_options.m_bShowConfidentialNotes);
    DDX_Flag(pDX, IDC_PERSON_HISTORY, m_options.m_bShowPersonalHistory);
    DDX_Flag(pDX, IDC_PERSON_TODO, m_options.m_bShowToDoNotes);
}

} // namespace Tolvhus
