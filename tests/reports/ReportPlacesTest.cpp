// The places report: the chosen places with their notes and the events at
// them, the plain list of names, and the endnotes of the events' sources.
#include "tests/reports/ReportTestSupport.h"

#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Collections.h"
#include "model/Family.h"
#include "model/Source.h"
#include "reports/ReportPlaces.h"
#include "reports/ReportPlacesPages.h"
#include "app/controls/SimpleCheckListBox.h"

#include <QAbstractButton>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// The layout as lines: a paragraph's text ("" when empty), "----" for a
// rule, "#" + a page break, and a table as "[" then one line per row with
// its cells joined by " | ", then "]".
QStringList Lines(const CLayout* layout)
{
    QStringList lines;
    for (uint32_t i = 0; i < layout->GetElementCount(); ++i) {
        CLayoutElement* e = layout->GetElement(i);
        const QString prefix = e->m_bPageBreakBefore ? u"#"_qs : QString();
        if (auto* p = dynamic_cast<CLayoutParagraph*>(e)) {
            lines.append(prefix + (p->GetBold(false) ? u"*"_qs : QString()) + p->GetText().ToString());
        } else if (dynamic_cast<CLayoutHorizontalLine*>(e)) {
            lines.append(prefix + u"----"_qs);
        } else if (auto* t = dynamic_cast<CLayoutTable*>(e)) {
            lines.append(prefix + u"["_qs);
            for (uint32_t r = 0; r < t->GetRowCount(); ++r) {
                QStringList cells;
                for (uint32_t c = 0; c < t->GetRow(r)->GetCellCount(); ++c) {
                    QStringList texts;
                    CLayoutTableCell* cell = t->GetCell(r, c);
                    for (uint32_t k = 0; cell && k < cell->m_elements.GetCount(); ++k)
                        if (auto* p = dynamic_cast<CLayoutParagraph*>(cell->m_elements.GetAt(k)))
                            texts.append(p->GetText().ToString());
                    cells.append(texts.join(u'/'));
                }
                lines.append(cells.join(u" | "_qs));
            }
            lines.append(u"]"_qs);
        }
    }
    return lines;
}

class PlacesReport : public ReportFixture {
protected:
    CPlace* Place(const QString& name, const QString& note = QString())
    {
        CPlace* place = NewPlace();
        place->SetName(name);
        if (!note.isEmpty()) {
            CNote n;
            n.SetText(NotePublic, note);
            place->SetNote(n);
        }
        GetPlaces()->Add(place);
        return place;
    }
    static CEvent* At(CEvents& events, int32_t type, CPlace* place, int16_t year = 0)
    {
        CEvent* event = NewEvent(type);
        if (year != 0)
            event->GetDate().SetExact(year, 5, 1);
        event->SetPlace(place);
        events.Add(event);
        return event;
    }
    // Ålund with a note of two lines, "ålund", two places named Berga, and
    // Tomta without events. Per and Anna are born at Ålund (Per's birth
    // cites a source), marry there, and die at the two Bergas, Per without
    // a date; Olle has a family without wife and Karin one without husband,
    // both married at Ålund.
    void Archive()
    {
        alund = Place(u"Ålund"_qs, u"Kyrka\r\nSkola"_qs);
        Place(u"ålund"_qs);
        berga1 = Place(u"Berga"_qs);
        berga2 = Place(u"Berga"_qs);
        Place(u"Tomta"_qs);
        CPerson* per = Man(u"Per"_qs);
        CPerson* anna = Woman(u"Anna"_qs);
        CEvent* birth = At(per->GetEvents(), 6, alund, 1900);
        CSource* source = NewSource();
        source->SetName(u"Kyrkbok"_qs);
        GetSources()->Add(source);
        CSourceCitation citation;
        citation.SetSource(source);
        citation.SetReference(u"s. 4"_qs);
        birth->SetCitation(citation);
        At(per->GetEvents(), 17, berga2);
        At(anna->GetEvents(), 6, alund, 1890);
        At(anna->GetEvents(), 17, berga1, 1970);
        At(Family(per, anna)->GetEvents(), 39, alund, 1920);
        At(Family(Man(u"Olle"_qs), nullptr)->GetEvents(), 39, alund, 1921);
        At(Family(nullptr, Woman(u"Karin"_qs))->GetEvents(), 39, alund, 1922);
    }
    CPlace* alund = nullptr;
    CPlace* berga1 = nullptr;
    CPlace* berga2 = nullptr;
};

TEST_F(PlacesReport, DetailedPlacesWithEventsAndEndnotes)
{
    Archive();
    CReportPlaces report;
    report.SetLanguage(1053);
    report.SetShowEventNotes(false);
    report.SetShowSourceCitations(false);
    ASSERT_TRUE(report.CreateLayout());
    // Both Bergas under one heading, undated last; the marriage once under
    // the husband; the two Ålunds apart; the endnotes on a new page.
    const QStringList berga = {u"----"_qs, u"*Berga"_qs, u""_qs, u"["_qs, u"Anna Holm | 1970-05-01 | Död"_qs,
                               u"Per Holm |  | Död"_qs, u"]"_qs, u""_qs, u""_qs};
    const QStringList lines = Lines(report.GetLayout());
    EXPECT_EQ(lines.mid(0, 4), (QStringList{u"*Platser"_qs, u""_qs, u""_qs, u""_qs}));
    EXPECT_EQ(lines.mid(4, 9), berga);
    EXPECT_EQ(lines.mid(13, 6), (QStringList{u"----"_qs, u"*Tomta"_qs, u""_qs, u"["_qs, u"]"_qs, u""_qs}));
    const int upper = int(lines.indexOf(u"*Ålund"_qs));
    ASSERT_GT(upper, 0);
    EXPECT_TRUE(lines.contains(u"*ålund"_qs));
    EXPECT_EQ(lines.mid(upper, 11),
              (QStringList{u"*Ålund"_qs, u""_qs, u"Kyrka"_qs, u"Skola"_qs, u""_qs, u"["_qs,
                           u"Anna Holm | 1890-05-01 | Födelse"_qs, u"Per Holm | 1900-05-01 | Födelse [1]"_qs,
                           u"Per Holm | 1920-05-01 | Vigsel, Anna Holm"_qs, u"]"_qs, u""_qs}));
    EXPECT_EQ(lines.mid(upper + 11), (QStringList{u"#*Källor"_qs, u""_qs, u"["_qs, u"[1] | Kyrkbok, s. 4"_qs,
                                                  u"]"_qs}));
}

TEST_F(PlacesReport, PlainListAndChosenPlaces)
{
    Archive();
    CReportPlaces report;
    report.SetShowEvents(false);
    report.SetShowNotes(false);
    ASSERT_TRUE(report.CreateLayout());
    // Names equal but for case once; both Bergas once.
    const QStringList lines = Lines(report.GetLayout()).mid(3);
    EXPECT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.contains(u"*Berga"_qs) && lines.contains(u"*Tomta"_qs));
    EXPECT_EQ(lines.filter(u"lund"_qs, Qt::CaseInsensitive).size(), 1);

    // Only chosen places: the dialog ticks Berga, Cancel builds nothing and
    // keeps the choice, OK keeps it for the next print.
    report.SetAllPlaces(false);
    report.SetShowEvents(true);
    int shown = 0;
    CReportPlaces::SetPlacesChooser([&](CReportSettingsPlacesDialog& dialog) {
        dialog.Create();
        ++shown;
        CSimpleCheckListBox* list = dialog.GetList();
        EXPECT_EQ(list->GetCount(), 5);
        for (int i = 0; i < list->GetCount(); ++i)
            list->SetCheck(i, list->GetText(i) == u"Tomta"_qs ? 1 : 0);
        if (shown == 1)
            return int(Platform::IDCANCEL);
        AppTest::SavedScreenshot(dialog, u"report-places-choose.png"_qs);
        dialog.SendCommand(Platform::IDOK);
        return int(Platform::IDOK);
    });
    EXPECT_FALSE(report.PrepareAndCreateLayout());
    EXPECT_EQ(report.GetLayout() ? Lines(report.GetLayout()).size() : 0, 6) << "the plain list stays";
    for (uint32_t i = 0; i < GetPlaces()->GetCount(); ++i)
        EXPECT_EQ(GetPlaces()->GetAt(i)->m_nFlags & CReportPlaces::PlaceChosen, 0) << "Cancel chose nothing";
    EXPECT_TRUE(report.PrepareAndCreateLayout());
    EXPECT_EQ(Lines(report.GetLayout()).mid(3),
              (QStringList{u""_qs, u"----"_qs, u"*Tomta"_qs, u""_qs, u"["_qs, u"]"_qs, u""_qs}));
    CReportPlaces::SetPlacesChooser(nullptr);
}

TEST_F(PlacesReport, ContentsPageEnablesByTheEventsBoxAndMapsTheRadios)
{
    CReportPlaces report;
    report.SetShowSourceCitations(false);
    AppTest::OnNextModal([](QWidget& window) {
        auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(3);
        Platform::CPropertyPage* page = sheet->GetPage(3);
        const auto button = [&](uint32_t id) { return page->GetDlgItemAs<QAbstractButton>(int(id)); };
        ASSERT_TRUE(button(1452));
        EXPECT_TRUE(button(1452)->isChecked());
        EXPECT_TRUE(button(1760)->isEnabled());
        AppTest::SavedScreenshot(*sheet, u"report-places-contents.png"_qs);
        button(1586)->click();
        for (const uint32_t id : {1589u, 1760u, 1749u, 1452u, 1736u})
            EXPECT_FALSE(button(id)->isEnabled()) << id;
        button(1586)->click();
        button(1749)->click();
        sheet->SetActivePage(2);
        sheet->GetPage(2)->GetDlgItemAs<QAbstractButton>(1477)->click();
        sheet->SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(report.EditProperties());
    EXPECT_FALSE(report.GetShowSources());
    EXPECT_FALSE(report.GetShowSourceCitations());
    EXPECT_FALSE(report.GetAllPlaces());
    EXPECT_TRUE(report.GetShowEvents());
}

// Events of one day at one place are told apart by the events themselves:
// twins born at Ålund are both listed.
TEST_F(PlacesReport, EventsOfOneDayAtOnePlaceAreAllListed)
{
    CPlace* place = Place(u"Ålund"_qs);
    At(Man(u"Per"_qs)->GetEvents(), 6, place, 1900);
    At(Woman(u"Anna"_qs)->GetEvents(), 6, place, 1900);
    CReportPlaces report;
    report.SetLanguage(1053);
    report.SetShowEventNotes(false);
    ASSERT_TRUE(report.CreateLayout());
    const QStringList lines = Lines(report.GetLayout());
    EXPECT_TRUE(lines.contains(u"Anna Holm | 1900-05-01 | Födelse"_qs)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"Per Holm | 1900-05-01 | Födelse"_qs));
}

// The report in the generator's PDF, the RTF file and the printed pages.
TEST_F(PlacesReport, SameTextInEveryOutput)
{
    Archive();
    for (const auto& [language, file] : {std::pair{1053, u"places-sv.txt"_qs}, std::pair{1033, u"places-en.txt"_qs}}) {
        CReportPlaces report;
        report.SetLanguage(language);
        ExpectSameTextEverywhere(report, file);
    }
}

} // namespace
