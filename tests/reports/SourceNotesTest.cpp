// The numbered endnotes: which citations share a number, the marks, and
// the heading and table written after a report's last section.
#include "tests/reports/ReportTestSupport.h"

#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Collections.h"
#include "model/Source.h"

#include <random>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// A report whose layout the test starts, so the endnotes can be written.
class NotesReport : public CReport {
public:
    // WriteSourceNotes has no layout to write into until this has run, so each test that calls it
    // directly starts the layout first and reads the result through GetLayout.
    void StartLayout() { m_pLayout = NewLayout(); }
    using CReport::GetSourceNoteMark;
    using CReport::WriteSourceNotes;
    // A build of nothing but the endnotes of these events.
    void Build(CLayout*, CPersons*) override
    {
        // The list must hold every citation before WriteSourceNotes runs, since the table is
        // written from it in one go.
        CSourceNoteList notes;
        // The returned mark is dropped here. The call is made because it enters the event in the
        // list, so the order of m_cited decides the numbers.
        for (CEvent* event : m_cited)
            GetSourceNoteMark(notes, event, false);
        WriteSourceNotes(notes, true);
    }
    // Has to be filled before a save, because Build reads it while the file is being made.
    std::vector<CEvent*> m_cited;
};

class SourceNotes : public ReportFixture {
protected:
    CSource* Source(const QString& name)
    {
        CSource* source = NewSource();
        source->SetName(name);
        GetSources()->Add(source);
        return source;
    }
    // With the defaults the citation carries nothing but its source and quality 4. The tests vary
    // one detail at a time from there.
    CEvent* Cite(CSource* source, const QString& page = QString(), int16_t year = 0, int32_t quality = 4,
                 const QString& quotation = QString())
    {
        // The person is made by the first call and reused by the later ones, so all cited events
        // of a test belong to the same person.
        CEvent* event = AddEvent(m_person ? m_person : (m_person = Man(u"Per"_qs)), 6);
        CSourceCitation citation;
        citation.SetSource(source);
        citation.SetReference(page);
        citation.SetQuality(quality);
        // Year 0 leaves the citation undated; any other year becomes 1 January of that year.
        if (year != 0) {
            CDate date;
            date.SetExact(year, 1, 1);
            citation.SetDate(date);
        }
        if (!quotation.isEmpty()) {
            CNote note;
            note.SetText(NotePublic, quotation);
            citation.SetNote(note);
        }
        event->SetCitation(citation);
        return event;
    }
    // The texts of a table cell's paragraphs, italic ones in slashes.
    static QStringList Cell(CLayoutTable* table, int row, int column)
    {
        QStringList texts;
        CLayoutTableCell* cell = table->GetCell(row, column);
        // The cell is part of the loop condition, so a missing cell gives an empty list and the
        // comparison fails instead of the test crashing.
        for (uint32_t i = 0; cell && i < cell->m_elements.GetCount(); ++i) {
            // An element that is not a paragraph becomes "?", which no expected list contains, so
            // it shows up as a difference.
            auto* p = dynamic_cast<CLayoutParagraph*>(cell->m_elements.GetAt(i));
            const QString text = p ? p->GetText().ToString() : u"?"_qs;
            texts.append(p && p->GetItalic(false) ? u"/"_qs + text + u"/"_qs : text);
        }
        return texts;
    }
    // Null until the first Cite of a test; the fixture is made anew for each test.
    CPerson* m_person = nullptr;
};

TEST_F(SourceNotes, CitationsShareANumberOnlyWhenTheyMatch)
{
    struct Case {
        const char* what;
        // Citation A only ever has a page. All other details are set on B, so each row shows what
        // one difference does.
        QString pageA, pageB;
        int16_t yearB;
        int32_t qualityB;
        QString quotationB;
        // The expected outcome with exact false and exact true. Loosely, a page or a date
        // separates two citations but quality and a quotation do not; exactly, each of them does.
        bool shareLoose, shareExact;
    };
    const Case cases[] = {
        {"no details", {}, {}, 0, 4, {}, true, true},
        {"same page", u"s. 4"_qs, u"s. 4"_qs, 0, 4, {}, true, true},
        {"other page", u"s. 4"_qs, u"s. 5"_qs, 0, 4, {}, false, false},
        {"same page, other quality", u"s. 4"_qs, u"s. 4"_qs, 0, 1, {}, true, false},
        {"a quotation on one", {}, {}, 0, 4, u"Citat"_qs, true, false},
        {"a date on one", {}, {}, 1900, 4, {}, false, false},
    };
    // One source serves all rows, so a different number can only come from the details.
    CSource* source = Source(u"Husförhör"_qs);
    for (const Case& c : cases) {
        CEvent* a = Cite(source, c.pageA);
        CEvent* b = Cite(source, c.pageB, c.yearB, c.qualityB, c.quotationB);
        for (const bool exact : {false, true}) {
            // Each comparison starts from an empty list, which is why the first citation must get
            // 1.
            CSourceNoteList notes;
            EXPECT_EQ(notes.Add(a, exact), 1) << c.what;
            // For the row with another quality, the loose list answers 1 for B and the exact list
            // answers 2.
            EXPECT_EQ(notes.Add(b, exact), (exact ? c.shareExact : c.shareLoose) ? 1 : 2) << c.what << exact;
            // Adding A again must find its old entry, whether or not B took a number in between.
            EXPECT_EQ(notes.Add(a, exact), 1) << c.what;
        }
    }
    CSourceNoteList notes;
    // A null event and an event without a source both give 0 and leave no entry behind, so the
    // count stays 0.
    EXPECT_EQ(notes.Add(nullptr, false), 0);
    EXPECT_EQ(notes.Add(AddEvent(Man(u"Utan"_qs), 6), false), 0);
    EXPECT_EQ(notes.GetCount(), 0u);
}

// The numbers of a walk over every earlier entry, as the list once worked.
int WalkNumber(std::vector<CEvent*>& entries, CEvent* event, bool exact)
{
    const CSourceCitation citation = event->GetCitation();
    if (!citation.GetSource())
        return 0;
    // The search runs from the front and stops at the first match, so an event gets the lowest
    // number that fits it. The number is the index plus one.
    for (size_t i = 0; i < entries.size(); ++i) {
        const CSourceCitation other = entries[i]->GetCitation();
        // Equal full texts are enough for a loose match. An exact match needs the same event,
        // SameCitation, or equal texts where neither citation has details.
        const bool same = citation.GetFullText() == other.GetFullText();
        const bool match = entries[i] == event
                           || (exact ? SameCitation(citation, other)
                                           || (same && citation.HasNoDetails() && other.HasNoDetails())
                                     : same);
        if (match)
            return static_cast<int>(i) + 1;
    }
    entries.push_back(event);
    return static_cast<int>(entries.size());
}

TEST_F(SourceNotes, IndexGivesTheNumbersOfTheWalk)
{
    // The fixed seed repeats the same events on each run, so a failure can be reproduced.
    std::mt19937 random(68);
    std::vector<CSource*> sources = {Source(u"A"_qs), Source(u"B"_qs), Source(u"C"_qs)};
    std::vector<CEvent*> events;
    for (int i = 0; i < 300; ++i) {
        // A third of the pages are empty and the rest are "0" to "3". With three sources and so
        // few values, many citations coincide.
        const QString page = random() % 3 == 0 ? QString() : QString::number(random() % 4);
        events.push_back(Cite(sources[random() % 3], page, random() % 5 == 0 ? 1900 : 0, 1 + random() % 4,
                              random() % 6 == 0 ? u"Citat"_qs : QString()));
    }
    for (const bool exact : {false, true}) {
        CSourceNoteList notes;
        std::vector<CEvent*> walk;
        // With 600 draws from 300 events at least 300 are repeats, so finding an old entry is
        // tested as much as adding a new one.
        for (int i = 0; i < 600; ++i) {
            CEvent* event = events[random() % events.size()];
            // Both lists grow in step, so the first difference ends the test; later numbers would
            // only repeat the error.
            ASSERT_EQ(notes.Add(event, exact), WalkNumber(walk, event, exact)) << i << exact;
        }
        // A list emptied by its owner numbers from 1 again.
        notes.RemoveAll();
        // The walk is emptied along with the list, or its old entries would keep giving the old
        // numbers.
        walk.clear();
        EXPECT_EQ(notes.Add(events[7], exact), WalkNumber(walk, events[7], exact));
        EXPECT_EQ(notes.Add(events[7], exact), 1);
    }
}

TEST_F(SourceNotes, MarksAndTable)
{
    CSource* kyrkbok = Source(u"Kyrkbok"_qs);
    CNote author;
    // The text ends in a line break, yet the table is expected to show "Anna Berg. " on one line.
    author.SetText(NotePublic, u"Anna Berg\r\n"_qs);
    kyrkbok->SetAuthorNote(author);
    CSource* web = Source(u"Arkiv https://arkiv.se"_qs);
    CNote title, publication;
    title.SetText(NotePublic, u"Rullor"_qs);
    publication.SetText(NotePublic, u"Stockholm 1901"_qs);
    web->SetTitleNote(title);
    web->SetPublicationNote(publication);
    // The first citation has a page and a quotation of three lines, the second only its source,
    // and the third event no source at all.
    CEvent* first = Cite(kyrkbok, u"s. 4"_qs, 0, 4, u"Rad ett\r\nRad två\r\nRad tre"_qs);
    CEvent* second = Cite(web);
    CEvent* none = AddEvent(Man(u"Utan"_qs), 6);

    struct Case {
        int32_t language;
        bool detailed;
        QString heading;
        QStringList first, second;
    };
    // A blank follows the ". " of the title before the publication.
    const Case cases[] = {
        {1053, false, u"Källor"_qs, {u"Kyrkbok, s. 4"_qs}, {u"Arkiv https://arkiv.se"_qs}},
        {1033, false, u"Sources"_qs, {u"Kyrkbok, s. 4"_qs}, {u"Arkiv https://arkiv.se"_qs}},
        {1053, true, u"Källor"_qs,
         {u"Kyrkbok, s. 4"_qs, u""_qs, u"/Rad ett/"_qs, u"/Rad två/"_qs, u"/Rad tre/"_qs, u""_qs,
          u"Författare: Anna Berg. "_qs, u""_qs},
         {u"Arkiv https://arkiv.se"_qs, u""_qs, u"Titel: Rullor.  Publicering: Stockholm 1901. "_qs, u""_qs}},
        {1033, true, u"Sources"_qs,
         {u"Kyrkbok, s. 4"_qs, u""_qs, u"/Rad ett/"_qs, u"/Rad två/"_qs, u"/Rad tre/"_qs, u""_qs,
          u"Author: Anna Berg. "_qs, u""_qs},
         {u"Arkiv https://arkiv.se"_qs, u""_qs, u"Title: Rullor.  Publication: Stockholm 1901. "_qs, u""_qs}},
    };
    for (const Case& c : cases) {
        NotesReport report;
        report.SetLanguage(c.language);
        report.StartLayout();
        // A new list for each case makes the marks start at [1] again.
        CSourceNoteList notes;
        const CTextItem mark = report.GetSourceNoteMark(notes, first, false);
        EXPECT_EQ(mark.GetText(), u" [1]"_qs);
        // The mark sets no bold, italic or size of its own.
        EXPECT_FALSE(mark.m_bold.IsSet() || mark.m_italic.IsSet() || mark.m_nSize != 0);
        EXPECT_EQ(report.GetSourceNoteMark(notes, second, false).GetText(), u" [2]"_qs);
        // An event without a source gets an empty mark and uses up no number, hence two table rows
        // for three events.
        EXPECT_EQ(report.GetSourceNoteMark(notes, none, false).GetText(), QString());
        report.WriteSourceNotes(notes, c.detailed);

        CLayout* layout = report.GetLayout();
        // The heading is element 0 and the table element 2.
        ASSERT_EQ(layout->GetElementCount(), 3u);
        auto* heading = dynamic_cast<CLayoutParagraph*>(layout->GetElement(0));
        ASSERT_TRUE(heading);
        EXPECT_EQ(heading->GetText().ToString(), c.heading);
        EXPECT_TRUE(heading->GetBold(false));
        // Integer division: 1300 / 11 gives 118.
        EXPECT_EQ(heading->m_nSize, 100 * 13 / 11);
        EXPECT_TRUE(heading->m_bKeepWithNext);
        auto* table = dynamic_cast<CLayoutTable*>(layout->GetElement(2));
        ASSERT_TRUE(table);
        ASSERT_EQ(table->GetRowCount(), 2u);
        EXPECT_EQ(Cell(table, 0, 0), QStringList{u"[1]"_qs});
        EXPECT_EQ(Cell(table, 1, 0), QStringList{u"[2]"_qs});
        EXPECT_EQ(Cell(table, 0, 1), c.first);
        EXPECT_EQ(Cell(table, 1, 1), c.second);
        // Only the row with a quotation may be split across pages.
        EXPECT_EQ(table->GetRow(0)->m_bKeepTogether, c.detailed ? 0 : 1);
        EXPECT_EQ(table->GetRow(1)->m_bKeepTogether, 1);
        // The web address of the source's name is a link.
        auto* name = dynamic_cast<CLayoutParagraph*>(table->GetCell(1, 1)->m_elements.GetAt(0));
        // The name may be split into several runs, and one linked run is enough.
        bool link = false;
        for (uint32_t i = 0; i < name->GetRunCount(); ++i)
            link = link || name->GetText().GetAt(i).GetHyperlink(false);
        EXPECT_TRUE(link);
    }

    // In the files the addresses of the citations' texts are links.
    CSource* mail = Source(u"Brev mailto:anna@arkiv.se"_qs);
    NotesReport saved;
    // One citation has a web address and the other a mail address, so both kinds of link pass
    // through the two file formats.
    saved.m_cited = {second, Cite(mail)};
    const QString pdf = Path(u"noter.pdf"_qs);
    const QString rtf = Path(u"noter.rtf"_qs);
    ASSERT_TRUE(saved.SaveAsPDF(pdf, u"Ovrelund 4.10"_qs, QString()));
    ASSERT_TRUE(saved.SaveAsRTF(rtf, u"Ovrelund 4.10"_qs, QString()));
    const QByteArray pdfBytes = OvlTest::ReadAll(pdf);
    const QByteArray rtfBytes = OvlTest::ReadAll(rtf);
    for (const char* link : {"https://arkiv.se", "mailto:anna@arkiv.se"}) {
        // PDF stores a link's target as a /URI string and RTF as a HYPERLINK field, so the raw
        // bytes are searched for each form.
        EXPECT_TRUE(pdfBytes.contains(QByteArray("/URI (") + link + ')')) << link;
        EXPECT_TRUE(rtfBytes.contains(QByteArray("HYPERLINK \"") + link + '"')) << link;
    }

    NotesReport nothing;
    nothing.StartLayout();
    CSourceNoteList empty;
    // The only event offered has no source, so the list stays empty and neither heading nor table
    // is written, even with details asked for.
    nothing.GetSourceNoteMark(empty, none, true);
    nothing.WriteSourceNotes(empty, true);
    EXPECT_EQ(nothing.GetLayout()->GetElementCount(), 0u);
}

} // namespace
