// A cancel request while a report builds: the build stops, the report
// keeps no layout, and what the kind writes anyway is written.
#include "tests/reports/ReportTestSupport.h"

#include "foundation/ProgressDialog.h"
#include "layout/LayoutParagraph.h"
#include "model/Family.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportEvents.h"
#include "reports/ReportPerson.h"
#include "reports/ReportPlaces.h"
#include "reports/ReportSources.h"

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// The kind with the cancel button pressed as its build starts; records the
// paragraphs the build wrote before the base discards the layout.
template <class Kind>
class CCancelled : public Kind {
public:
    void Build(CLayout* layout, CPersons* selected) override
    {
        if (this->GetProgressDialog())
            this->GetProgressDialog()->OnCancel();
        Kind::Build(layout, selected);
        for (uint32_t i = 0; i < layout->GetElementCount(); ++i)
            if (auto* p = dynamic_cast<CLayoutParagraph*>(layout->GetElement(i)))
                m_written.append(p->GetText().ToString());
        m_nElements = layout->GetElementCount();
    }
    QStringList m_written;
    uint32_t m_nElements = 0;
};

class ReportCancel : public ReportFixture {};

TEST_F(ReportCancel, ACancelledBuildLeavesNoLayout)
{
    CPerson* per = Man(u"Per"_qs);
    per->SetNote([] {
        CNote note;
        note.SetText(NotePublic, u"Ägde gården"_qs);
        return note;
    }());
    AddEvent(per, 6, 1900, 5, 1, u"Ålund"_qs);
    AddEvent(Woman(u"Anna"_qs), 6, 1902, 3, 3, u"Berga"_qs);
    doc->SetCurrentPerson(nullptr, per);

    const auto check = [](auto& report, const char* kind, const QStringList& written) {
        SCOPED_TRACE(kind);
        report.SetLanguage(1053);
        EXPECT_FALSE(report.CreateLayout());
        EXPECT_EQ(report.GetLayout(), nullptr);
        EXPECT_EQ(report.m_written, written);
    };
    {
        CCancelled<CReportCatalog> report;
        // The title, the subtitle and a blank line stay; no table.
        check(report, "catalog", {u"Katalog"_qs, u"Alla personer"_qs, u""_qs});
        EXPECT_EQ(report.m_nElements, 3u);
    }
    {
        CCancelled<CReportEvents> report;
        report.SetEventClasses(CEventClasses());
        CReportEvents::SetEventsDialog([](CEventClasses&) { return true; });
        check(report, "events", {u"Händelser"_qs, u"Alla personer"_qs, u""_qs});
        EXPECT_EQ(report.m_nElements, 3u);
        CReportEvents::SetEventsDialog(nullptr);
    }
    {
        CCancelled<CReportPerson> report;
        // No sheet is begun and no endnotes follow.
        check(report, "person", {});
        EXPECT_EQ(report.m_nElements, 0u);
    }
    {
        CCancelled<CReportPlaces> report;
        check(report, "places", {u"Platser"_qs, u""_qs, u""_qs});
    }
    {
        CCancelled<CReportSources> report;
        check(report, "sources", {u"Källor"_qs, u""_qs, u""_qs});
    }
}

} // namespace
