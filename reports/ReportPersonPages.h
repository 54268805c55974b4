// The person sheet's own page of its properties sheet: which pictures and
// sources it shows, and its other contents. It edits a set of options that
// the report takes over on OK.
#pragma once

#include "platform/PropertySheet.h"

namespace Tolvhus {

class CReportPersonOptions;

class CReportSettingsPersonContentsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    explicit CReportSettingsPersonContentsPage(CReportPersonOptions& options);

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    CReportPersonOptions& m_options;
};

} // namespace Tolvhus
