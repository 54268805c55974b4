// The duplicates report's own pages of its properties sheet: what it shows
// under each pair, and the rules by which two persons count as a pair. Both
// edit one set of options that the report takes over on OK.
#pragma once

#include "platform/PropertySheet.h"

namespace Tolvhus {

class CReportDuplicatesOptions;

class CReportSettingsDuplicatesContentsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    explicit CReportSettingsDuplicatesContentsPage(CReportDuplicatesOptions& options);

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    CReportDuplicatesOptions& m_options;
};

class CReportSettingsDuplicatesRulesPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    explicit CReportSettingsDuplicatesRulesPage(CReportDuplicatesOptions& options);

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    CReportDuplicatesOptions& m_options;
};

} // namespace Tolvhus
