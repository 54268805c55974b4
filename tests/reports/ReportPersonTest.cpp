// The person sheet: its sections in order, the families, the personal
// history, pictures, the endnotes after one or many sheets, its contents
// page, and the same text in every output.
#include "tests/reports/ReportTestSupport.h"

#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutImage.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Collections.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Source.h"
#include "reports/ReportPerson.h"
#include "reports/ReportPersonPages.h"
#include "tests/layout/LayoutTestSupport.h"

#include <QAbstractButton>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

QString CellText(CLayoutTableCell* cell)
{
    QStringList texts;
    for (uint32_t k = 0; cell && k < cell->m_elements.GetCount(); ++k) {
        CLayoutElement* e = cell->m_elements.GetAt(k);
        if (auto* p = dynamic_cast<CLayoutParagraph*>(e))
            texts.append(p->GetText().ToString());
        else if (auto* image = dynamic_cast<CLayoutImage*>(e))
            texts.append(u"<bild "_qs + QString::number(image->m_nWidth) + u'>');
    }
    return texts.join(u'/');
}

// The layout as lines: a paragraph's text ("*" in front when bold, "" when
// empty), "----" for a rule, "#" in front of a page break, and a table as
// "[" then one line per row with its cells joined by " | ", then "]".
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
                for (uint32_t c = 0; c < t->GetRow(r)->GetCellCount(); ++c)
                    cells.append(CellText(t->GetCell(r, c)));
                lines.append(cells.join(u" | "_qs));
            }
            lines.append(u"]"_qs);
        }
    }
    return lines;
}

// The element that is the paragraph of the text, and the n-th table.
int ElementOf(const CLayout* layout, const QString& text)
{
    for (uint32_t i = 0; i < layout->GetElementCount(); ++i)
        if (auto* p = dynamic_cast<CLayoutParagraph*>(layout->GetElement(i)); p && p->GetText().ToString() == text)
            return int(i);
    return -1;
}

CLayoutTable* TableOf(const CLayout* layout, int n)
{
    for (uint32_t i = 0; i < layout->GetElementCount(); ++i)
        if (auto* t = dynamic_cast<CLayoutTable*>(layout->GetElement(i)); t && n-- == 0)
            return t;
    return nullptr;
}

class PersonReport : public ReportFixture {
protected:
    CEvent* Event(CEvents& events, int32_t type, int16_t year = 0, uint8_t month = 0, uint8_t day = 0,
                  CPlace* place = nullptr)
    {
        CEvent* event = NewEvent(type);
        if (year != 0)
            event->GetDate().SetExact(year, month, day);
        event->SetPlace(place);
        events.Add(event);
        return event;
    }
    CPlace* Place(const QString& name)
    {
        CPlace* place = NewPlace();
        place->SetName(name);
        GetPlaces()->Add(place);
        return place;
    }
    void Cite(CEvent* event, const QString& page)
    {
        if (!kyrkbok) {
            kyrkbok = NewSource();
            kyrkbok->SetName(u"Kyrkbok"_qs);
            GetSources()->Add(kyrkbok);
        }
        CSourceCitation citation;
        citation.SetSource(kyrkbok);
        citation.SetReference(page);
        event->SetCitation(citation);
    }
    static CNote Note(const QString& text, const QString& confidential = QString())
    {
        CNote note;
        note.SetText(NotePublic, text);
        note.SetText(NoteConfidential, confidential);
        return note;
    }

    // Per Holm, no. 12, farmer: born at Ålund (cited), christened ten days
    // later, a residence three months after his birth and one undated, dead
    // at Berga (cited on the same page, with a note) and buried a week
    // later. His parents Olof (no. 1, dead 1930) and Karin; his marriage with
    // Anna and their children Lisa and Erik (who died as a baby), Lisa's
    // daughter Maja; a second family without partner with the son Nils.
    // Notes, a to-do note and a document link.
    void Archive()
    {
        CPlace* alund = Place(u"Ålund"_qs);
        CPlace* berga = Place(u"Berga"_qs);
        per = Man(u"Per"_qs);
        per->SetReferenceNumber(u"12"_qs);
        per->SetOccupations(u"Bonde"_qs);
        Cite(Event(per->GetEvents(), 6, 1900, 5, 1, alund), u"s. 4"_qs);
        CEvent* death = Event(per->GetEvents(), 17, 1970, 3, 1, berga);
        Cite(death, u"s. 4"_qs);
        death->SetNote(Note(u"Hastigt"_qs));
        Event(per->GetEvents(), 5, 1970, 3, 8, berga);
        Event(per->GetEvents(), 75);
        Event(per->GetEvents(), 75, 1900, 8, 1);
        Event(per->GetEvents(), 10, 1900, 5, 11);
        per->SetNote(Note(u"Ägde gården"_qs, u"Skuld"_qs));
        SetToDo(per, u"Leta bouppteckning"_qs);
        CMultimedia* link = NewMultimedia();
        link->SetDocumentFlag(1);
        link->SetTitle(u"Bouppteckning"_qs);
        link->SetFile(u"https://example.org/bou"_qs);
        per->GetMultimedias().Add(link);

        CPerson* olof = Man(u"Olof"_qs);
        olof->SetReferenceNumber(u"1"_qs);
        Event(olof->GetEvents(), 6, 1870, 1, 1);
        Event(olof->GetEvents(), 17, 1930, 1, 10);
        CPerson* karin = Woman(u"Karin"_qs);
        Event(karin->GetEvents(), 6, 1875, 2, 2);
        Family(olof, karin, {per});

        CPerson* anna = Woman(u"Anna"_qs);
        Event(anna->GetEvents(), 6, 1902, 3, 3);
        CPerson* lisa = Woman(u"Lisa"_qs);
        Event(lisa->GetEvents(), 6, 1926, 2, 1);
        CPerson* erik = Man(u"Erik"_qs);
        Event(erik->GetEvents(), 6, 1928, 4, 1);
        Event(erik->GetEvents(), 17, 1929, 1, 1);
        CFamily* marriage = Family(per, anna, {lisa, erik});
        Event(marriage->GetEvents(), 39, 1925, 6, 1, alund);
        marriage->SetNote(Note(u"Gården köptes"_qs));
        CPerson* maja = Woman(u"Maja"_qs);
        Event(maja->GetEvents(), 6, 1950, 7, 7);
        Family(AddPerson(u"Johan"_qs, CPerson::Man, u"Berg"_qs), lisa, {maja});
        CPerson* nils = Man(u"Nils"_qs);
        Event(nils->GetEvents(), 6, 1940, 9, 9);
        Family(per, nullptr, {nils});
        doc->SetCurrentPerson(nullptr, per);
    }

    CSource* kyrkbok = nullptr;
    CPerson* per = nullptr;
};

TEST_F(PersonReport, SheetSectionsInOrder)
{
    Archive();
    CReportPerson report;
    report.SetLanguage(1053);
    ASSERT_TRUE(report.CreateLayout());
    const QStringList expected = {
        u"["_qs, u"Personakt/12 Per Holm/"_qs, u"]"_qs, u""_qs, u""_qs,
        u"["_qs, u"Bonde. Blev 69 år. "_qs, u"]"_qs, u""_qs,
        u"["_qs, u"Far | 1 Olof Holm. Född 1870-01-01. Död 1930-01-10. "_qs, u"Mor | Karin Holm. Född 1875-02-02. "_qs,
        u"]"_qs, u""_qs,
        // The events in date order (undated after the birth); a row with a
        // note gets a blank line unless it is the last.
        u"["_qs, u"Född | 1900-05-01 Ålund [1]. "_qs, u"Bosatt | "_qs, u"Döpt | 1900-05-11. "_qs,
        u"Bosatt | 1900-08-01. "_qs, u"Död | 1970-03-01 Berga [1]. /Hastigt/"_qs, u"Begravd | 1970-03-08 Berga. "_qs,
        u"]"_qs, u""_qs,
        u""_qs, u"----"_qs, u"*Äktenskap med Anna Holm"_qs, u""_qs,
        u"["_qs, u"Maka | Anna Holm. Född 1902-03-03. "_qs, u" | "_qs, u"Vigsel | 1925-06-01 Ålund. "_qs, u" | "_qs,
        u"Dotter | Lisa Holm. Född 1926-02-01. "_qs, u"Son | Erik Holm. Född 1928-04-01. Död 1929-01-01. "_qs,
        u"]"_qs, u""_qs, u"Gården köptes"_qs, u""_qs,
        // A family without partner: "?" and no partner row.
        u""_qs, u"----"_qs, u"*Barn med ?"_qs, u""_qs, u"["_qs, u"Son | Nils Holm. Född 1940-09-09. "_qs, u"]"_qs,
        u""_qs,
        u""_qs, u"----"_qs, u"*Noteringar"_qs, u""_qs, u"Ägde gården"_qs, u""_qs, u"Skuld"_qs, u""_qs,
        // Undated events are left out; no age for the birth itself (0
        // days), days and months under a year, none after the death; the
        // grandchild with her mother.
        u""_qs, u"----"_qs, u"*Personhistoria"_qs, u""_qs, u"["_qs, u"Årtal | Ålder | Händelse"_qs,
        u"1900 |  | Födelse 1900-05-01 Ålund [1]"_qs, u"1900 | 10 dagar | Dop 1900-05-11"_qs,
        u"1900 | 3 mån | Bosatt 1900-08-01"_qs, u"1902 | 1 år | Makan Anna Holm föds 1902-03-03"_qs,
        u"1925 | 25 år | Vigsel Anna Holm 1925-06-01 Ålund"_qs, u"1926 | 25 år | Dottern Lisa Holm föds 1926-02-01"_qs,
        u"1928 | 27 år | Sonen Erik Holm föds 1928-04-01"_qs, u"1929 | 28 år | Sonen Erik Holm dör 1929-01-01"_qs,
        u"1930 | 29 år | Fadern 1 Olof Holm dör 1930-01-10"_qs, u"1940 | 40 år | Sonen Nils Holm föds 1940-09-09"_qs,
        u"1950 | 50 år | Barnbarnet Maja Holm föds 1950-07-07, dotter till Lisa Holm"_qs,
        u"1970 | 69 år | Död 1970-03-01 Berga [1]"_qs, u"1970 |  | Begravning 1970-03-08 Berga"_qs, u"]"_qs, u""_qs,
        u""_qs, u"----"_qs, u"*Dokument"_qs, u""_qs, u"["_qs, u"Bouppteckning | https://example.org/bou"_qs, u"]"_qs,
        u""_qs,
        u""_qs, u"----"_qs, u"*Att göra"_qs, u""_qs, u"Leta bouppteckning"_qs, u""_qs,
        // One sheet: the endnotes after a blank line and a rule; both
        // citations on one page share a number.
        u""_qs, u"----"_qs, u"*Källor"_qs, u""_qs, u"["_qs, u"[1] | Kyrkbok, s. 4/"_qs, u"]"_qs};
    EXPECT_EQ(Lines(report.GetLayout()), expected);

    // The header: the full width, the title at 7/4 and the name at 13/11 of
    // the font size; the family heading's blank line kept with the table.
    CLayout* layout = report.GetLayout();
    auto* header = dynamic_cast<CLayoutTable*>(layout->GetElement(0));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->m_nWidth, -100);
    EXPECT_EQ(header->m_nCellPadding, 70);
    auto* title = dynamic_cast<CLayoutParagraph*>(header->GetCell(0, 0)->m_elements.GetAt(0));
    auto* name = dynamic_cast<CLayoutParagraph*>(header->GetCell(0, 0)->m_elements.GetAt(1));
    ASSERT_TRUE(title && name);
    EXPECT_EQ(title->GetFontSize(0), 175);
    EXPECT_EQ(name->GetFontSize(0), 118);
    EXPECT_TRUE(title->GetBold(false) && name->GetBold(false));
    const int heading = ElementOf(layout, u"Äktenskap med Anna Holm"_qs);
    ASSERT_GT(heading, 0);
    EXPECT_TRUE(layout->GetElement(heading - 1)->m_bKeepWithNext) << "the rule";
    EXPECT_TRUE(layout->GetElement(heading)->m_bKeepWithNext);
    EXPECT_TRUE(layout->GetElement(heading + 1)->m_bKeepWithNext) << "the blank line after a family heading";
    const int notes = ElementOf(layout, u"Noteringar"_qs);
    ASSERT_GT(notes, 0);
    EXPECT_FALSE(layout->GetElement(notes + 1)->m_bKeepWithNext);
    CLayoutTable* parents = TableOf(layout, 2);
    CLayoutTable* events = TableOf(layout, 3);
    ASSERT_TRUE(parents && events);
    EXPECT_TRUE(parents->m_bKeepTogether);
    EXPECT_FALSE(events->GetRow(4)->m_bKeepTogether) << "the row with a note may be cut";
    EXPECT_TRUE(events->GetRow(5)->m_bKeepTogether);
}

TEST_F(PersonReport, ManySheetsPublicNotesAndNoSources)
{
    Archive();
    CReportPerson report;
    report.SetLanguage(1053);
    report.SetPersonFilter(CReport::FilterAll);
    report.SetShowConfidentialNotes(false);
    report.SetShowReferenceNo(false);
    report.SetShowPersonalHistory(false);
    report.SetShowToDoNotes(false);
    ASSERT_TRUE(report.CreateLayout());
    QStringList lines = Lines(report.GetLayout());
    const uint32_t count = report.GetSelectedPersons().GetCount();
    ASSERT_GT(count, 2u);
    // Each sheet after the first and the endnotes begin on a new page.
    EXPECT_EQ(lines.filter(QRegularExpression(u"^#\\[$"_qs)).size(), qsizetype(count - 1));
    EXPECT_EQ(lines.first(), u"["_qs);
    EXPECT_EQ(lines.mid(lines.size() - 5, 2), (QStringList{u"#*Källor"_qs, u""_qs}));
    EXPECT_FALSE(lines.contains(u"Skuld"_qs));
    EXPECT_FALSE(lines.contains(u"*Personhistoria"_qs));
    EXPECT_FALSE(lines.contains(u"*Att göra"_qs));
    EXPECT_TRUE(lines.contains(u"Personakt/Per Holm/"_qs)) << "no reference number";

    report.SetShowSources(false);
    ASSERT_TRUE(report.CreateLayout());
    lines = Lines(report.GetLayout());
    EXPECT_TRUE(lines.contains(u"Född | 1900-05-01 Ålund. "_qs));
    EXPECT_TRUE(lines.filter(u"["_qs).filter(u"]"_qs).isEmpty()) << "no marks";
    EXPECT_FALSE(lines.contains(u"#*Källor"_qs));
}

// English: a dated death reads "Died", an undated one "Dead"; a family with
// children but no marriage is headed "Children with" and names a partner.
TEST_F(PersonReport, EnglishDeathWordsAndPartnerLabels)
{
    CPerson* sven = Man(u"Sven"_qs);
    Event(sven->GetEvents(), 6, 1900, 1, 1);
    Event(sven->GetEvents(), 17);
    CPerson* karin = Woman(u"Karin"_qs);
    Event(karin->GetEvents(), 17, 1950, 2, 2);
    CPerson* ola = Man(u"Ola"_qs);
    Family(sven, karin, {ola});
    CPerson* britt = Woman(u"Britt"_qs);
    Family(sven, britt);
    Family(nullptr, nullptr, {sven});
    doc->SetCurrentPerson(nullptr, sven);
    CReportPerson report;
    report.SetLanguage(1033);
    report.SetShowPersonalHistory(false);
    ASSERT_TRUE(report.CreateLayout());
    const QStringList lines = Lines(report.GetLayout());
    // The report's name stays as it was given (in the interface language).
    EXPECT_TRUE(lines.contains(u"Personakt/Sven Holm/"_qs)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"Dead | "_qs));
    EXPECT_TRUE(lines.contains(u"*Children with Karin Holm"_qs));
    EXPECT_TRUE(lines.contains(u"Partner | Karin Holm. Died 1950-02-02. "_qs));
    EXPECT_TRUE(lines.contains(u"*Partner with Britt Holm"_qs));
    EXPECT_TRUE(lines.contains(u"Partner | Britt Holm. "_qs));
    // A family as child without parents: no parents table.
    EXPECT_TRUE(lines.filter(u"Father"_qs).isEmpty() && lines.filter(u"Mother"_qs).isEmpty());

    doc->SetCurrentPerson(nullptr, ola);
    ASSERT_TRUE(report.CreateLayout());
    const QStringList olas = Lines(report.GetLayout());
    const int parents = int(olas.indexOf(u"Father | Sven Holm. Born 1900-01-01. Dead . "_qs));
    ASSERT_GT(parents, 0) << olas.join(u'\n').toStdString();
    EXPECT_EQ(olas.at(parents + 1), u"Mother | Karin Holm. Died 1950-02-02. "_qs);
}

TEST_F(PersonReport, AMotherAloneIsTheSecondRow)
{
    CPerson* karin = Woman(u"Karin"_qs);
    CPerson* ola = Man(u"Ola"_qs);
    Family(nullptr, karin, {ola});
    doc->SetCurrentPerson(nullptr, ola);
    CReportPerson report;
    report.SetLanguage(1053);
    ASSERT_TRUE(report.CreateLayout());
    auto* parents = dynamic_cast<CLayoutTable*>(report.GetLayout()->GetElement(3));
    ASSERT_NE(parents, nullptr) << Lines(report.GetLayout()).join(u'\n').toStdString();
    ASSERT_EQ(parents->GetRowCount(), 2u);
    EXPECT_TRUE(CellText(parents->GetCell(0, 0)).isEmpty() && CellText(parents->GetCell(0, 1)).isEmpty());
    EXPECT_EQ(CellText(parents->GetCell(1, 0)), u"Mor"_qs);
    EXPECT_EQ(CellText(parents->GetCell(1, 1)), u"Karin Holm. "_qs);
}

// The first picture at the top, 2850 twips wide with its caption; the grid
// only with two pictures or more; a missing file still builds.
TEST_F(PersonReport, PicturesAtTheTopAndInTheGrid)
{
    OvlTest::TestPicture first(40, 30, u"forsta.png"_qs);
    CPerson* per = Man(u"Per"_qs);
    CMultimedia* photo = NewMultimedia();
    photo->SetFile(first.GetPath());
    CDate taken;
    taken.SetExact(1950, 1, 2);
    photo->SetDate(taken);
    photo->SetNote(Note(u"På gården\r\nVid ladan"_qs, u"Hemligt"_qs));
    per->GetMultimedias().Add(photo);
    doc->SetCurrentPerson(nullptr, per);
    CReportPerson report;
    report.SetLanguage(1053);
    report.SetShowAllPhotos(true);
    ASSERT_TRUE(report.CreateLayout());
    QStringList lines = Lines(report.GetLayout());
    // No blank lines after a header with a picture.
    EXPECT_EQ(lines, (QStringList{u"["_qs, u"Personakt/Per Holm/ | <bild 2850>"_qs,
                                  u" | 1950-01-02. På gården/Vid ladan"_qs, u"]"_qs}));
    EXPECT_TRUE(lines.filter(u"<bild 0>"_qs).isEmpty()) << "one picture makes no grid";
    auto* header = dynamic_cast<CLayoutTable*>(report.GetLayout()->GetElement(0));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetColumnWidth(1), 2850);

    CMultimedia* missing = NewMultimedia();
    missing->SetFile(Path(u"finns-inte.jpg"_qs));
    missing->SetNote(Note(u"Borta"_qs));
    per->GetMultimedias().Add(missing);
    ASSERT_TRUE(report.CreateLayout());
    lines = Lines(report.GetLayout());
    const int grid = int(lines.lastIndexOf(u"["_qs));
    ASSERT_GT(grid, 3);
    EXPECT_EQ(lines.mid(grid - 1), (QStringList{u""_qs, u"["_qs,
                                                u"<bild 0>/1950-01-02/På gården/Vid ladan/ | <bild 0>/Borta/"_qs,
                                                u"]"_qs}));
    auto* table = dynamic_cast<CLayoutTable*>(report.GetLayout()->GetElement(report.GetLayout()->GetElementCount() - 1));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_nWidth, -100);
    EXPECT_EQ(table->m_nCellPadding, 283);
    EXPECT_EQ(table->GetColumnWidth(0), -50);
    EXPECT_EQ(table->GetColumnWidth(1), -50);
    // The missing picture takes no room in the saved file.
    EXPECT_TRUE(report.SaveAsPDF(Path(u"bilder.pdf"_qs), u"Ovrelund 4.10"_qs, QString()));

    report.SetShowPhoto(false);
    report.SetShowAllPhotos(false);
    ASSERT_TRUE(report.CreateLayout());
    EXPECT_EQ(Lines(report.GetLayout()).mid(0, 5),
              (QStringList{u"["_qs, u"Personakt/Per Holm/"_qs, u"]"_qs, u""_qs, u""_qs}));
}

TEST_F(PersonReport, SettingsAreSavedAndLoaded)
{
    CReportPerson saved;
    saved.SetShowPhoto(false);
    saved.SetShowAllPhotos(true);
    saved.SetShowReferenceNo(false);
    saved.SetShowConfidentialNotes(false);
    saved.SetShowPersonalHistory(false);
    saved.SetShowToDoNotes(false);
    saved.SetShowSources(false);
    saved.SetSourceCitations(false);
    saved.SaveSettings();
    CReportPerson loaded;
    EXPECT_TRUE(loaded.GetShowPhoto() && loaded.GetShowReferenceNo() && loaded.GetSourceCitations());
    EXPECT_EQ(loaded.GetType(), 0);
    EXPECT_EQ(loaded.GetPersonFilter(), CReport::FilterActivePerson);
    loaded.LoadSettings(saved.GetIdentity());
    EXPECT_FALSE(loaded.GetShowPhoto());
    EXPECT_TRUE(loaded.GetShowAllPhotos());
    EXPECT_FALSE(loaded.GetShowReferenceNo() || loaded.GetShowConfidentialNotes() || loaded.GetShowPersonalHistory()
                 || loaded.GetShowToDoNotes() || loaded.GetShowSources() || loaded.GetSourceCitations());
}

// The radios show and store pairs of flags; a later checked radio wins.
TEST_F(PersonReport, ContentsPageMapsTheRadiosToFlagPairs)
{
    struct Case {
        bool photo, all, sources, citations;
        int photoRadio, sourceRadio;
        int clickPhoto, clickSource;
    };
    for (const Case& c : {Case{true, false, true, true, 1748, 1736, 1453, 1749},
                          Case{true, true, true, false, 1453, 1452, 1747, 1736},
                          Case{false, true, false, true, 1747, 1749, 1748, 1452}}) {
        CReportPerson report;
        report.SetShowPhoto(c.photo);
        report.SetShowAllPhotos(c.all);
        report.SetShowSources(c.sources);
        report.SetSourceCitations(c.citations);
        AppTest::OnNextModal([&](QWidget& window) {
            auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
            ASSERT_NE(sheet, nullptr);
            sheet->SetActivePage(3);
            Platform::CPropertyPage* page = sheet->GetPage(3);
            const auto button = [&](int id) { return page->GetDlgItemAs<QAbstractButton>(id); };
            ASSERT_TRUE(button(c.photoRadio) && button(c.sourceRadio));
            EXPECT_TRUE(button(c.photoRadio)->isChecked());
            EXPECT_TRUE(button(c.sourceRadio)->isChecked());
            EXPECT_TRUE(button(1632)->isChecked());
            if (c.photoRadio == 1748)
                AppTest::SavedScreenshot(*sheet, u"report-person-contents.png"_qs);
            button(c.clickPhoto)->click();
            button(c.clickSource)->click();
            button(1632)->click();
            sheet->SendCommand(Platform::IDOK);
        });
        ASSERT_TRUE(report.EditProperties());
        EXPECT_EQ(report.GetShowPhoto(), c.clickPhoto != 1747);
        EXPECT_EQ(report.GetShowAllPhotos(), c.clickPhoto == 1453);
        EXPECT_EQ(report.GetShowSources(), c.clickSource != 1749);
        EXPECT_EQ(report.GetSourceCitations(), c.clickSource == 1736);
        EXPECT_FALSE(report.GetShowPersonalHistory());
        EXPECT_TRUE(report.GetShowToDoNotes());
    }
}

// The sheet in the generator's PDF, the RTF file and the printed pages.
TEST_F(PersonReport, SameTextInEveryOutput)
{
    Archive();
    for (const auto& [language, file] : {std::pair{1053, u"person-sv.txt"_qs}, std::pair{1033, u"person-en.txt"_qs}}) {
        CReportPerson report;
        report.SetLanguage(language);
        ExpectSameTextEverywhere(report, file);
    }
}

} // namespace
