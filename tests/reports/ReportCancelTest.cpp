// A cancel request while a report builds: the build stops, the report
// keeps no layout, and what the kind writes anyway is written. And an empty
// slot in a selection, which the person, places and sources reports pass over.
#include "tests/reports/ReportTestSupport.h"

#include "foundation/ProgressDialog.h"
#include "layout/LayoutParagraph.h"
#include "model/Collections.h"
#include "model/Family.h"
#include "model/Source.h"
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

namespace {

// The kind with an empty slot at the head of its selection.
template <class Kind>
class CWithNulls : public Kind {
public:
    void Build(CLayout* layout, CPersons* selected) override
    {
        selected->InsertAt(0, nullptr);
        Kind::Build(layout, selected);
        selected->RemoveAt(0);
    }
};

// An empty slot among the selected persons is passed over: the report is
// the one without it.
TEST_F(ReportCancel, AnEmptySlotInTheSelectionIsPassedOver)
{
    CPerson* per = Man(u"Per"_qs);
    CSource* source = NewSource();
    source->SetName(u"Kyrkbok"_qs);
    GetSources()->Add(source);
    CSourceCitation citation;
    citation.SetSource(source);
    AddEvent(per, 6, 1900, 5, 1, u"Ålund"_qs)->SetCitation(citation);
    CFamily* family = Family(per, Woman(u"Anna"_qs));
    CEvent* wedding = NewEvent(39);
    wedding->GetDate().SetExact(1925, 6, 1);
    family->GetEvents().Add(wedding);
    doc->SetCurrentPerson(nullptr, per);
    const auto text = [](CReport& report) {
        report.SetLanguage(1053);
        report.SetPersonFilter(CReport::FilterAll);
        QStringList lines;
        if (!report.CreateLayout())
            return QStringList{u"(no layout)"_qs};
        for (uint32_t i = 0; i < report.GetLayout()->GetElementCount(); ++i)
            if (auto* p = dynamic_cast<CLayoutParagraph*>(report.GetLayout()->GetElement(i)))
                lines.append(p->GetText().ToString());
        return lines;
    };
    const auto same = [&](auto& plain, auto& withNulls, const char* kind) {
        SCOPED_TRACE(kind);
        const QStringList expected = text(plain);
        EXPECT_GT(expected.size(), 3);
        EXPECT_EQ(text(withNulls), expected);
    };
    {
        CReportPerson plain;
        CWithNulls<CReportPerson> withNulls;
        same(plain, withNulls, "person");
    }
    {
        CReportPlaces plain;
        CWithNulls<CReportPlaces> withNulls;
        same(plain, withNulls, "places");
    }
    {
        CReportSources plain;
        CWithNulls<CReportSources> withNulls;
        same(plain, withNulls, "sources");
    }
}

} // namespace
