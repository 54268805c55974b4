// The sources report: the chosen sources with their notes, the events that
// cite them as sentences, and the cited passages.
#include "tests/reports/ReportTestSupport.h"

#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutParagraph.h"
#include "model/Collections.h"
#include "model/Family.h"
#include "model/Source.h"
#include "reports/ReportSources.h"
#include "reports/ReportSourcesPages.h"
#include "app/controls/SimpleCheckListBox.h"

#include <QAbstractButton>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// The layout as lines: "*" marks bold, "/" italic, "----" a rule.
QStringList Lines(const CLayout* layout)
{
    // Elements keep their layout order and give one string apiece, so a missing, extra or moved
    // paragraph shifts the list and fails the comparison.
    QStringList lines;
    for (uint32_t i = 0; i < layout->GetElementCount(); ++i) {
        CLayoutElement* e = layout->GetElement(i);
        if (auto* p = dynamic_cast<CLayoutParagraph*>(e)) {
            QString text = p->GetText().ToString();
            if (p->GetItalic(false))
                text = u"/"_qs + text;
            if (p->GetBold(false))
                text = u"*"_qs + text;
            lines.append(text);
        } else if (dynamic_cast<CLayoutHorizontalLine*>(e)) {
            lines.append(u"----"_qs);
        } else {
            // An element of another kind becomes "?" instead of being skipped, so it shows up in
            // the comparison.
            lines.append(u"?"_qs);
        }
    }
    return lines;
}

class SourcesReport : public ReportFixture {
protected:
    // An empty title or author leaves that note unset, and a null name makes a nameless source.
    // One CNote serves both texts in turn; the expected line "Titel: Födde. Författare: Präst."
    // holds only if the title note keeps its text when the author is written.
    CSource* Source(const QString& name, const QString& title = QString(), const QString& author = QString())
    {
        CSource* source = NewSource();
        source->SetName(name);
        CNote note;
        if (!title.isEmpty()) {
            note.SetText(NotePublic, title);
            source->SetTitleNote(note);
        }
        if (!author.isEmpty()) {
            note.SetText(NotePublic, author);
            source->SetAuthorNote(note);
        }
        // Sources enter the archive in the order of the calls, which the test of nameless sources
        // relies on.
        GetSources()->Add(source);
        return source;
    }
    // Year 0 leaves the event undated; any other year gives 1 May of that year, so 1900 is printed
    // as 1900-05-01. The types used here are 6 for birth, 17 for death and 39 for marriage.
    static CEvent* Cited(CEvents& events, int32_t type, CSource* source, int16_t year, const QString& page,
                         const QString& quotation = QString())
    {
        CEvent* event = NewEvent(type);
        if (year != 0)
            event->GetDate().SetExact(year, 5, 1);
        CSourceCitation citation;
        citation.SetSource(source);
        citation.SetReference(page);
        if (!quotation.isEmpty()) {
            CNote note;
            note.SetText(NotePublic, quotation);
            citation.SetNote(note);
        }
        event->SetCitation(citation);
        events.Add(event);
        return event;
    }
    // Kyrkbok (title and author) is cited by Per's birth (s. 4, a quotation
    // of two lines), Anna's undated death (s. 4), Per and Anna's marriage
    // (s. 9) and Olle's marriage without wife; Mantal is cited by nobody;
    // a source without name comes last.
    void Archive()
    {
        CSource* kyrkbok = Source(u"Kyrkbok"_qs, u"Födde"_qs, u"Präst"_qs);
        // Added before Mantal on purpose: its last place in the expected lines must then come from
        // the report's sorting, not from the archive's order.
        Source(QString());
        Source(u"Mantal"_qs);
        CPerson* per = Man(u"Per"_qs);
        // The number is printed before the name, as in "12 Per Holm"; Anna has none and starts
        // with her name.
        per->SetReferenceNumber(u"12"_qs);
        CPerson* anna = Woman(u"Anna"_qs);
        // The line break inside the quotation must give two italic paragraphs, "/Rad ett" and
        // "/Rad två", not one.
        Cited(per->GetEvents(), 6, kyrkbok, 1900, u"s. 4"_qs, u"Rad ett\r\nRad två"_qs);
        // Same page as Per's birth but no quotation, so the two citations differ and "s. 4" is
        // expected twice. The two marriages on "s. 9" have equal citations and share one entry.
        Cited(anna->GetEvents(), 17, kyrkbok, 0, u"s. 4"_qs);
        Cited(Family(per, anna)->GetEvents(), 39, kyrkbok, 1920, u"s. 9"_qs);
        // No expected list has a sentence for this marriage, though its citation matches that of
        // Per and Anna.
        Cited(Family(Man(u"Olle"_qs), nullptr)->GetEvents(), 39, kyrkbok, 1921, u"s. 9"_qs);
    }
};

TEST_F(SourcesReport, BlocksByFlags)
{
    Archive();
    // The parts before and after the entries are the same for the four flag pairs, so a case holds
    // just what its flags add between them.
    const QStringList head = {u"*Källor"_qs, u""_qs, u""_qs, u""_qs, u"----"_qs, u"*Kyrkbok"_qs, u""_qs,
                              u"Titel: Födde. Författare: Präst."_qs, u""_qs};
    // Uncited Mantal with its rule and name only; the nameless source last.
    const QStringList tail = {u""_qs, u"----"_qs, u"*Mantal"_qs, u""_qs, u""_qs, u"----"_qs, u"*"_qs, u""_qs};
    struct Case {
        bool events, citations;
        QStringList entries;
    };
    // With events alone the sentences run by date and the undated death comes last: 1900, 1920,
    // then Anna. With citations too, the sentences move under the passage they cite, and a blank
    // line closes each group.
    const Case cases[] = {
        {false, false, {}},
        {false, true, {u"*s. 4"_qs, u"/Rad ett"_qs, u"/Rad två"_qs, u""_qs, u"*s. 4"_qs, u"*s. 9"_qs}},
        {true, false,
         {u"12 Per Holm. Född 1900-05-01."_qs, u"12 Per Holm. Gift med Anna Holm 1920-05-01."_qs,
          u"Anna Holm. Död."_qs}},
        {true, true,
         {u"*s. 4"_qs, u"/Rad ett"_qs, u"/Rad två"_qs, u""_qs, u"12 Per Holm. Född 1900-05-01."_qs, u""_qs,
          u"*s. 4"_qs, u"Anna Holm. Död."_qs, u""_qs, u"*s. 9"_qs, u"12 Per Holm. Gift med Anna Holm 1920-05-01."_qs,
          u""_qs}},
    };
    for (const Case& c : cases) {
        // A new report for each case keeps the flags of the case before from carrying over.
        CReportSources report;
        report.SetLanguage(1053);
        report.SetShowEvents(c.events);
        report.SetShowSourceCitations(c.citations);
        ASSERT_TRUE(report.CreateLayout());
        // The two flags are added to a failure message to tell which case broke.
        EXPECT_EQ(Lines(report.GetLayout()), head + c.entries + tail) << c.events << c.citations;
    }
}

// Events of one day citing one page are told apart by the events
// themselves: twins born on one day are both listed.
TEST_F(SourcesReport, EventsOfOneDayCitingOnePageAreAllListed)
{
    CSource* kyrkbok = Source(u"Kyrkbok"_qs);
    Cited(Man(u"Per"_qs)->GetEvents(), 6, kyrkbok, 1900, u"s. 4"_qs);
    Cited(Woman(u"Anna"_qs)->GetEvents(), 6, kyrkbok, 1900, u"s. 4"_qs);
    // The events flag is not set here, so the sentences depend on the report showing events by
    // default. Both layouts are tried because events are listed directly under the source in one
    // and under the cited page in the other.
    for (const bool citations : {false, true}) {
        CReportSources report;
        report.SetLanguage(1053);
        report.SetShowSourceCitations(citations);
        ASSERT_TRUE(report.CreateLayout());
        const QStringList lines = Lines(report.GetLayout());
        EXPECT_TRUE(lines.contains(u"Per Holm. Född 1900-05-01."_qs)) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.contains(u"Anna Holm. Född 1900-05-01."_qs));
    }
}

// Sources without a name are not one source: each has its block with its
// own author and citations, after the named ones in the archive's order.
TEST_F(SourcesReport, NamelessSourcesKeepTheirOwnBlocks)
{
    // The nameless sources are told apart by their authors, and the named one is added last
    // although it must come first.
    CSource* first = Source(QString(), QString(), u"Präst"_qs);
    CSource* second = Source(QString(), QString(), u"Klockare"_qs);
    CSource* named = Source(u"Mantal"_qs);
    // The second source is cited by the earlier event, 1900 against 1901, so ordering the blocks
    // by event date would swap them and fail.
    Cited(Man(u"Per"_qs)->GetEvents(), 6, second, 1900, u"s. 2"_qs);
    Cited(Woman(u"Anna"_qs)->GetEvents(), 6, first, 1901, u"s. 1"_qs);
    Cited(Man(u"Olle"_qs)->GetEvents(), 6, named, 1902, u"s. 3"_qs);
    CReportSources report;
    report.SetLanguage(1053);
    report.SetShowEvents(true);
    report.SetShowSourceCitations(true);
    ASSERT_TRUE(report.CreateLayout());
    QStringList lines = Lines(report.GetLayout());
    // Blank lines are dropped because the order of the blocks and what belongs to each is the
    // point here, not the spacing.
    lines.removeAll(QString());
    EXPECT_EQ(lines.join(u'|'), u"*Källor|----|*Mantal|*s. 3|Olle Holm. Född 1902-05-01."
                                u"|----|*|Författare: Präst.|*s. 1|Anna Holm. Född 1901-05-01."
                                u"|----|*|Författare: Klockare.|*s. 2|Per Holm. Född 1900-05-01."_qs);
}

TEST_F(SourcesReport, ChosenSourcesAndTheReportsOwnLanguage)
{
    Archive();
    CReportSources report;
    // With this off, preparing the report asks which sources to include, and the chooser below
    // answers in place of a user.
    report.SetAllSources(false);
    report.SetShowEvents(false);
    report.SetShowSourceCitations(false);
    CReportSources::SetSourcesChooser([](CReportSettingsSourcesDialog& dialog) {
        dialog.Create();
        CSimpleCheckListBox* list = dialog.GetList();
        // Each entry is set explicitly, to 0 as well as to 1, so the result does not depend on
        // what was ticked when the dialog opened.
        for (int i = 0; i < list->GetCount(); ++i)
            list->SetCheck(i, list->GetText(i) == u"Mantal"_qs ? 1 : 0);
        AppTest::SavedScreenshot(dialog, u"report-sources-choose.png"_qs);
        dialog.SendCommand(Platform::IDOK);
        return int(Platform::IDOK);
    });
    ASSERT_TRUE(report.PrepareAndCreateLayout());
    // The chooser is static and would otherwise answer for later reports too.
    CReportSources::SetSourcesChooser(nullptr);
    // The first three lines, the title and two blanks, are skipped. What remains is the Mantal
    // block alone, with neither Kyrkbok nor the nameless source.
    EXPECT_EQ(Lines(report.GetLayout()).mid(3), (QStringList{u""_qs, u"----"_qs, u"*Mantal"_qs, u""_qs}));

    // An English report stays English through OK on its sheet; its own
    // pages show and store which sources and what of them.
    report.SetLanguage(1033);
    // The handler must be in place before EditProperties opens the sheet.
    AppTest::OnNextModal([](QWidget& window) {
        auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(2);
        const auto filter = [&](int id) { return sheet->GetPage(2)->GetDlgItemAs<QAbstractButton>(id); };
        ASSERT_TRUE(filter(1479) && filter(1478));
        EXPECT_TRUE(filter(1479)->isChecked()) << "chosen sources";
        AppTest::SavedScreenshot(*sheet, u"report-sources-filter.png"_qs);
        // This click moves the choice from chosen sources to all sources, which GetAllSources
        // confirms after OK.
        filter(1478)->click();
        sheet->SetActivePage(3);
        const auto contents = [&](int id) { return sheet->GetPage(3)->GetDlgItemAs<QAbstractButton>(id); };
        ASSERT_TRUE(contents(1586) && contents(1736));
        // Both boxes must start unticked, as the two flags were turned off above. Just 1736 is
        // then clicked, so afterwards citations are on and events still off.
        EXPECT_FALSE(contents(1586)->isChecked() || contents(1736)->isChecked());
        AppTest::SavedScreenshot(*sheet, u"report-sources-contents.png"_qs);
        contents(1736)->click();
        sheet->SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(report.EditProperties());
    EXPECT_EQ(report.GetLanguage(), 1033);
    EXPECT_TRUE(report.GetAllSources());
    EXPECT_FALSE(report.GetShowEvents());
    EXPECT_TRUE(report.GetShowSourceCitations());
}

// The report in the generator's PDF, the RTF file and the printed pages.
TEST_F(SourcesReport, SameTextInEveryOutput)
{
    Archive();
    for (const auto& [language, file] : {std::pair{1053, u"sources-sv.txt"_qs}, std::pair{1033, u"sources-en.txt"_qs}}) {
        // The content flags keep their defaults here; the language and its file are what change
        // between the two runs.
        CReportSources report;
        report.SetLanguage(language);
        ExpectSameTextEverywhere(report, file);
    }
}

} // namespace
