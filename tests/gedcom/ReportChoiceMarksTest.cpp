// The places and sources chosen for their reports live in a transient mark
// of each place and source that the statistics report and a GEDCOM export
// use as well: a statistics build clears every choice, an export leaves the
// sources it wrote chosen.
#include "tests/reports/ReportTestSupport.h"

#include "foundation/SimpleFile.h"
#include "gedcom/GEDCOMWriter.h"
#include "layout/LayoutParagraph.h"
#include "model/Collections.h"
#include "model/ExportOptions.h"
#include "model/Source.h"
#include "reports/ReportPlaces.h"
#include "reports/ReportSources.h"
#include "reports/ReportStatistics.h"

using namespace Tolvhus;
using namespace ReportTest;

namespace {

class ReportChoiceMarks : public ReportFixture {
protected:
    CSource* Source(const QString& name)
    {
        CSource* source = NewSource();
        source->SetName(name);
        GetSources()->Add(source);
        return source;
    }
    // The bold names below the title of a report of the chosen places or
    // sources only, without events, notes or citations.
    static QStringList Chosen(CReport& report)
    {
        QStringList names;
        if (!report.CreateLayout())
            return {u"(no layout)"_qs};
        CLayout* layout = report.GetLayout();
        for (uint32_t i = 1; i < layout->GetElementCount(); ++i)
            if (auto* p = dynamic_cast<CLayoutParagraph*>(layout->GetElement(i)); p && p->GetBold(false))
                names.append(p->GetText().ToString());
        return names;
    }
};

TEST_F(ReportChoiceMarks, StatisticsClearAndExportRewriteTheChoices)
{
    CPerson* per = Man(u"Per"_qs);
    CEvent* birth = AddEvent(per, 6, 1900, 5, 1, u"Ålund"_qs);
    AddEvent(per, 17, 1970, 1, 1, u"Berga"_qs);
    CSource* kyrkbok = Source(u"Kyrkbok"_qs);
    CSource* mantal = Source(u"Mantal"_qs);
    CSourceCitation citation;
    citation.SetSource(kyrkbok);
    birth->SetCitation(citation);
    doc->SetCurrentPerson(nullptr, per);

    CReportPlaces places;
    places.SetAllPlaces(false);
    places.SetShowEvents(false);
    places.SetShowNotes(false);
    CReportSources sources;
    sources.SetAllSources(false);
    sources.SetShowEvents(false);
    sources.SetShowSourceCitations(false);
    // As the choice dialogs leave them: Berga and Mantal.
    for (CPlace* place : *GetPlaces())
        if (place->GetName() == u"Berga"_qs)
            place->m_nFlags |= CReportPlaces::PlaceChosen;
    mantal->m_nFlags |= CReportSources::SourceChosen;
    EXPECT_EQ(Chosen(places), QStringList{u"Berga"_qs});
    EXPECT_EQ(Chosen(sources), QStringList{u"Mantal"_qs});

    CReportStatistics statistics;
    statistics.SetPersonFilter(CReport::FilterAll);
    ASSERT_TRUE(statistics.CreateLayout());
    EXPECT_EQ(Chosen(places), QStringList());
    EXPECT_EQ(Chosen(sources), QStringList());

    // An export marks the sources it writes, the cited ones, and unmarks
    // the others.
    mantal->m_nFlags |= CReportSources::SourceChosen;
    per->SetMark(CPerson::MarkExport);
    const ExportOptionsType options;
    bool lost = false;
    CSimpleFile file;
    file.Create(Path(u"export.ged"_qs), CSimpleFile::ModeBytes);
    ASSERT_TRUE(ExportGEDCOM(&file, nullptr, &options, GetPersons(), GetFamilies(), GetSources(), &lost));
    file.Close();
    EXPECT_EQ(Chosen(sources), QStringList{u"Kyrkbok"_qs});
    per->ClearMark(CPerson::MarkExport);
}

} // namespace
