// The ancestors, descendants and cousins reports: the person entry writers
// they share, the numbering of each kind, the repeats that keep pedigree
// collapse and marriages between descendants finite, the cousin sections
// with their kinship phrases, the contents pages, and the same text in
// every output.
#include "tests/reports/ReportTestSupport.h"

#include "app/Doc.h"
#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Family.h"
#include "model/Source.h"
#include "reports/ReportAncestors.h"
#include "reports/ReportCousins.h"
#include "reports/ReportDescendants.h"
#include "reports/ReportGenealogyPages.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// The layout as lines: a paragraph's text, "----" for a rule, "#" before
// an element that begins a page; an entry's table gives the lines of its
// cells in order, each prefixed with "> ".
void AddLines(QStringList& lines, CLayoutElement* e, const QString& prefix)
{
    // The flag is read before the kind of element is known, so paragraphs, rules and tables share
    // it. The mark stands after the prefix: a heading that begins a page reads "#Personer", and
    // inside a cell it would read "> #Personer".
    const QString mark = e->m_bPageBreakBefore ? u"#"_qs : QString();
    if (auto* p = dynamic_cast<CLayoutParagraph*>(e)) {
        lines.append(prefix + mark + p->GetText().ToString());
    } else if (dynamic_cast<CLayoutHorizontalLine*>(e)) {
        lines.append(prefix + mark + u"----"_qs);
    } else if (auto* t = dynamic_cast<CLayoutTable*>(e)) {
        // A table has no text of its own to carry the mark, so a page break before it becomes a
        // separate line in front of its cells.
        if (!mark.isEmpty())
            lines.append(prefix + mark);
        for (uint32_t r = 0; r < t->GetRowCount(); ++r)
            for (uint32_t c = 0; c < t->GetRow(r)->GetCellCount(); ++c) {
                // The cell may be null, and the loop condition then skips it without a line.
                // Elements inside a cell go through AddLines again with a longer prefix, so a
                // paragraph in a table within a table reads "> > text".
                CLayoutTableCell* cell = t->GetCell(r, c);
                for (uint32_t k = 0; cell && k < cell->m_elements.GetCount(); ++k)
                    AddLines(lines, cell->m_elements.GetAt(k), prefix + u"> "_qs);
            }
    }
}

// Empty paragraphs are kept here as empty strings, so a test that compares these lines also checks
// the spacing. Tests that care about the wording alone use Texts instead.
QStringList Lines(const CLayout* layout)
{
    QStringList lines;
    for (uint32_t i = 0; i < layout->GetElementCount(); ++i)
        AddLines(lines, layout->GetElement(i), QString());
    return lines;
}

// The lines without the empty ones, which only space the entries.
QStringList Texts(const CLayout* layout)
{
    QStringList lines = Lines(layout);
    // An empty paragraph in a cell leaves the bare prefix, so the prefixes of the first two table
    // levels count as empty too. A lone "#" stays, since it stands for a page break.
    lines.removeIf([](const QString& line) { return line.isEmpty() || line == u"> "_qs || line == u"> > "_qs; });
    return lines;
}

// Shared ground for the ancestors, descendants and cousins tests. A test builds its persons and
// families, makes one person active, creates a report and compares the lines of its layout. The
// cousins and output fixtures derive from it and add an archive of their own.
class GenealogyReports : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // The indexing mode is not a setting of the report object. Every test therefore starts
        // from mode 1, with numbers such as I:1, and a test that expects 2, 3 and so on sets mode
        // 2 itself before the build.
        SetIndexingMode(1);
    }
    // The reports take their root from the document's current person, so this has to come before
    // CreateLayout.
    void Active(CPerson* person) { doc->SetCurrentPerson(nullptr, person); }
    static void Note(CEvent* event, const QString& text, const QString& confidential = QString())
    {
        CNote note;
        note.SetText(NotePublic, text);
        note.SetText(NoteConfidential, confidential);
        event->SetNote(note);
    }
    static void Note(CPerson* person, const QString& text)
    {
        CNote note;
        note.SetText(NotePublic, text);
        person->SetNote(note);
    }
    static CEvent* FamilyEvent(CFamily* family, int32_t type, int16_t year)
    {
        CEvent* event = NewEvent(type);
        // Zero for month and day leaves a date of the year alone, which the expected lines show as
        // "Vigsel 1920."
        event->GetDate().SetExact(year, 0, 0);
        family->GetEvents().Add(event);
        return event;
    }
    // The text of the information boxes shown during the build.
    static QString LimitText(int n)
    {
        // The wording is Swedish whatever the report's language; the descendants test expects it
        // from a report set to 1033. For n = 2 it reads "Endast de 2 första generationerna kommer
        // att skrivas ut."
        return u"Endast de %1 första generationerna kommer att skrivas ut."_qs.arg(n);
    }
};

// ------------------------------------------------------------------ writers

TEST_F(GenealogyReports, WritersFollowTheReportLanguageAndFlags)
{
    CPerson* per = Man(u"Per"_qs);
    // The arguments are the event type, year, month, day and place, with 0 for an unknown month or
    // day. In the expected texts type 6 is the birth and type 17 the death.
    AddEvent(per, 6, 1900, 0, 0, u"Ålund"_qs);
    CEvent* death = AddEvent(per, 17, 1970, 0, 0, u"Berga"_qs);
    Note(death, u"Stilla"_qs, u"I hemlighet"_qs);
    CPerson* olle = Man(u"Olle"_qs);
    // A death without date or place leaves the word alone, "Dead." or "Död.", which tells the
    // report that the person is not living.
    AddEvent(olle, 17);
    CSourceNoteList notes;

    struct Case {
        int32_t language;
        int32_t program;
        bool confidential;
        const char* events;
        const char* italic;
        const char* olle;
    };
    // Language 0 makes the report follow the program's language: with program 1033 the second case
    // is in English, though with "Dead" for the dated death. In the other two cases the report's
    // own language wins over a different program language.
    const Case cases[] = {
        // Only the report's own English setting writes "Died".
        {1033, 1053, false, " Born 1900 Ålund. Died 1970 Berga.", " Stilla", "Dead."},
        {0, 1033, false, " Born 1900 Ålund. Dead 1970 Berga.", " Stilla", "Dead."},
        {1053, 1033, true, " Född 1900 Ålund. Död 1970 Berga.", " Stilla I hemlighet", "Död."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        // This is a global that outlives the turn. The reports made after the loop set language
        // 1053 themselves, so they do not depend on the value the last case leaves here.
        g_nProgramLanguage = c.program;
        CReportAncestors report;
        report.SetLanguage(c.language);
        report.SetShowConfidentialNotes(c.confidential);
        const CText text = report.GetEventsText(per->GetEvents(), notes);
        // The events text begins with a space because it is written to follow a name. The note
        // comes after the full stop of the last event and has no full stop added.
        EXPECT_EQ(text.ToString(), QString::fromUtf8(c.events) + QString::fromUtf8(c.italic));
        // The event note is the last run, in italic, after the full stop.
        ASSERT_GE(text.GetCount(), 2u);
        EXPECT_EQ(text.GetAt(text.GetCount() - 1).m_strText, QString::fromUtf8(c.italic));
        EXPECT_TRUE(text.GetAt(text.GetCount() - 1).GetItalic(false));
        EXPECT_FALSE(text.GetAt(0).GetItalic(false));
        // Without a date the English word is "Dead." even in the first case, where Per's dated
        // death reads "Died 1970". There is no leading space here, unlike in the events text.
        EXPECT_EQ(report.GetBirthDeathText(olle, notes).ToString(), QString::fromUtf8(c.olle));
    }
    CReportAncestors report;
    report.SetShowEventNotes(false);
    report.SetShowAllEvents(false);
    report.SetLanguage(1053);
    AddEvent(per, 75, 1930); // a residence: not a birth or death
    // With SetShowAllEvents(false) the residence added just above is left out, while birth and
    // death remain; with event notes off, "Stilla" is gone as well.
    EXPECT_EQ(report.GetEventsText(per->GetEvents(), notes).ToString(), u" Född 1900 Ålund. Död 1970 Berga."_qs);
    // A child line is the name in bold, the birth and death, and a trailing space. The same space
    // recurs in the layout tests, as in "> Nils Holm. Född 1925. ", and tells a child line from an
    // entry.
    EXPECT_EQ(report.GetChildLine(per, notes).ToString(), u"Per Holm. Född 1900 Ålund. Död 1970 Berga. "_qs);
    EXPECT_TRUE(report.GetChildLine(per, notes).GetAt(0).GetBold(false));
    // The age sentence of a dead person, in lower case after the name.
    CPerson* karl = Man(u"Karl"_qs);
    karl->SetOccupations(u"Smed"_qs);
    // From 1 March 1900 to 1 May 1970 the birthday of the last year has passed, so the age is the
    // full 70 years.
    AddEvent(karl, 6, 1900, 3, 1);
    AddEvent(karl, 17, 1970, 5, 1);
    EXPECT_EQ(report.GetPersonDetails(karl, notes).ToString(), u" Smed. Född 1900-03-01. Död 1970-05-01. Karl Holm blev 70 år."_qs);
    // Turning the age off drops the last sentence and leaves occupation, birth and death as they
    // were.
    report.SetShowAge(false);
    EXPECT_EQ(report.GetPersonDetails(karl, notes).ToString(), u" Smed. Född 1900-03-01. Död 1970-05-01."_qs);
}

TEST_F(GenealogyReports, FamilyLinesNameThePartnerOrAQuestionMark)
{
    CPerson* per = Man(u"Per"_qs);
    CPerson* anna = Woman(u"Anna"_qs);
    AddEvent(anna, 6, 1890);
    AddEvent(anna, 17, 1960);
    CPerson* karin = Woman(u"Karin"_qs);
    CPerson* lisa = Woman(u"Lisa"_qs);
    CPerson* nils = Man(u"Nils"_qs);
    AddEvent(nils, 6, 1925);
    // The type 39 event is what makes this family read "Äktenskap" with "Vigsel 1950." after it.
    // Anna's and Lisa's families have no such event and read "Sambo", and the family without a
    // partner reads "Barn med ?."
    FamilyEvent(Family(per, karin), 39, 1950);
    Family(per, anna);
    Family(per, nullptr, {nils});
    Family(per, lisa, {});
    // Partner families are ordered by date; the two without date keep
    // their order after the dated ones.
    Active(per);
    CReportAncestors report;
    report.SetLanguage(1053);
    report.SetShowAge(false);
    ASSERT_TRUE(report.CreateLayout());
    const QStringList lines = Texts(report.GetLayout());
    // The partner's birth and death stand in parentheses after the name. Lisa has neither, so her
    // line ends directly after the name, without empty parentheses.
    EXPECT_TRUE(lines.contains(u"> Sambo med Anna Holm (Född 1890. Död 1960.)."_qs)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"> Sambo med Lisa Holm."_qs));
    EXPECT_TRUE(lines.contains(u"> Äktenskap med Karin Holm. Vigsel 1950."_qs));
    EXPECT_TRUE(lines.contains(u"> Barn med ?."_qs));
    EXPECT_TRUE(lines.contains(u"> Nils Holm. Född 1925. "_qs));
}

TEST_F(GenealogyReports, APersonWithoutDetailsIsTheNameAndAFullStop)
{
    CPerson* erik = Man(u"Erik"_qs);
    Active(erik);
    CReportAncestors report;
    report.SetLanguage(1053);
    ASSERT_TRUE(report.CreateLayout());
    // Lines is used and not Texts, so the three empty paragraphs after the root's name and the one
    // on each side of the index heading count. The last "> " is the number cell of the index,
    // empty because the root has no number in mode 1.
    EXPECT_EQ(Lines(report.GetLayout()),
              (QStringList{u"Anor"_qs, u"Erik Holm"_qs, QString(), QString(), QString(), u"> Erik Holm."_qs,
                           QString(), u"#Personer"_qs, QString(), u"> Holm, Erik"_qs, u"> "_qs}));
}

// ------------------------------------------------------------------ ancestors

TEST_F(GenealogyReports, AncestorsAreNumberedWithPathsAndCouplesShareTheirFamily)
{
    CPerson* erik = Man(u"Erik"_qs);
    CPerson* per = Man(u"Per"_qs);
    CPerson* anna = Woman(u"Anna"_qs);
    CPerson* olof = Man(u"Olof"_qs);
    CPerson* sven = Man(u"Sven"_qs);
    // The couple's family is written under Per, with the marriage and the children. Anna's entry
    // does not repeat it and shows her family with Olof alone.
    CFamily* parents = Family(per, anna, {erik});
    FamilyEvent(parents, 39, 1920);
    Family(olof, anna);             // Anna's other family
    // A family record without parents must add nothing: Per's entry has no "Far:" and no "Mor:",
    // and generation II goes straight to Anna's father.
    Family(nullptr, nullptr, {per}); // Per's unknown parents: no one
    Family(sven, nullptr, {anna});  // Anna's father only
    Active(erik);
    struct Case {
        int32_t mode;
        int32_t language;
        QStringList expected;
    };
    // In mode 2 the father of n is 2n and the mother 2n + 1: Erik 1, Per 2, Anna 3, and Anna's
    // father Sven 2 * 3 = 6. In mode 1 the places are counted within a generation, with room kept
    // for unknown persons, so Sven is third of four, II:3, and the root has no number. The letters
    // give the path from the root: "mf" is the mother's father.
    const std::vector<Case> cases = {
        {2, 1053,
         {u"Anor"_qs, u"Erik Holm"_qs, u"> Erik Holm. Far: 2 Per Holm. Mor: 3 Anna Holm."_qs, u"----"_qs,
          u"Generation I"_qs, u"> 2  f"_qs, u"> Per Holm."_qs,
          u"> Äktenskap med Anna Holm. Vigsel 1920."_qs, u"> Barn:"_qs, u"> 1 Erik Holm. "_qs, u"> ----"_qs,
          u"> 3  m"_qs, u"> Anna Holm. Far: 6 Sven Holm."_qs, u"> Sambo med Olof Holm."_qs, u"----"_qs,
          u"Generation II"_qs, u"> 6  mf"_qs, u"> Sven Holm."_qs, u"> Barn med ?."_qs, u"> Barn:"_qs,
          u"> 3 Anna Holm. "_qs, u"#Personer"_qs, u"> Holm, Anna"_qs, u"> 3"_qs, u"> Holm, Erik"_qs, u"> 1"_qs,
          u"> Holm, Per"_qs, u"> 2"_qs, u"> Holm, Sven"_qs, u"> 6"_qs}},
        {1, 1033,
         {u"Ancestors"_qs, u"Erik Holm"_qs, u"> Erik Holm. Father: I:1 Per Holm. Mother: I:2 Anna Holm."_qs,
          u"----"_qs, u"Generation I"_qs, u"> I:1  f"_qs, u"> Per Holm."_qs,
          u"> Marriage with Anna Holm. Marriage 1920."_qs, u"> Children:"_qs, u"> Erik Holm. "_qs, u"> ----"_qs,
          u"> I:2  m"_qs, u"> Anna Holm. Father: II:3 Sven Holm."_qs, u"> Partner with Olof Holm."_qs,
          u"----"_qs, u"Generation II"_qs, u"> II:3  mf"_qs, u"> Sven Holm."_qs, u"> Children with ?."_qs,
          u"> Children:"_qs, u"> I:2 Anna Holm. "_qs, u"#Persons"_qs, u"> Holm, Anna"_qs, u"> I:2"_qs,
          u"> Holm, Erik"_qs, u"> Holm, Per"_qs, u"> I:1"_qs, u"> Holm, Sven"_qs, u"> II:3"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetIndexingMode(c.mode);
        CReportAncestors report;
        // The first line of the layout is the report's name. Word 18 is "Anor" in 1053 and
        // "Ancestors" in 1033.
        report.SetName(CLanguage(c.language).GetWord(18));
        report.SetLanguage(c.language);
        report.SetShowAge(false);
        ASSERT_TRUE(report.CreateLayout());
        // The lists are joined to one string with line breaks because GoogleTest then shows a
        // failure as a difference line by line.
        EXPECT_EQ(Texts(report.GetLayout()).join(u'\n').toStdString(), c.expected.join(u'\n').toStdString());
    }
}

TEST_F(GenealogyReports, PedigreeCollapseWritesAnAncestorOnceAndRefersBack)
{
    // Erik's parents are cousins: Gustav and Maria are the grandparents of
    // both, so each has two numbers in generation III.
    CPerson* erik = Man(u"Erik"_qs);
    CPerson* per = Man(u"Per"_qs);
    CPerson* anna = Woman(u"Anna"_qs);
    CPerson* karl = Man(u"Karl"_qs);
    CPerson* stina = Woman(u"Stina"_qs);
    CPerson* gustav = Man(u"Gustav"_qs);
    CPerson* maria = Woman(u"Maria"_qs);
    Note(gustav, u"Bonde i Berga"_qs);
    Family(per, anna, {erik});
    // Karl is 2 * 2 = 4 and Stina 2 * 3 + 1 = 7. Their common father Gustav is therefore both 2 *
    // 4 = 8 and 2 * 7 = 14, and Maria is 9 and 15. The unknown parents, 5 and 6, leave gaps in the
    // numbers.
    Family(karl, nullptr, {per});
    Family(nullptr, stina, {anna});
    Family(gustav, maria, {karl, stina});
    Active(erik);
    SetIndexingMode(2);
    {
        CReportAncestors report;
        report.SetLanguage(1053);
        report.SetShowAge(false);
        // This removes the "Barn:" lists but not the family lines, so "Barn med Maria Holm." is
        // still expected under Gustav.
        report.SetShowChildren(false);
        ASSERT_TRUE(report.CreateLayout());
        const QStringList lines = Texts(report.GetLayout());
        const qsizetype third = lines.indexOf(u"Generation III"_qs);
        ASSERT_GE(third, 0);
        // Note and family are written under the lower number; 14 and 15 have just the name and "Se
        // 8." or "Se 9." The index names a person once, with both numbers.
        EXPECT_EQ(lines.mid(third).join(u'\n').toStdString(),
                  QStringList({u"Generation III"_qs, u"> 8  ff f"_qs, u"> Gustav Holm."_qs, u"> Bonde i Berga"_qs,
                               u"> Barn med Maria Holm."_qs, u"> ----"_qs, u"> 9  ff m"_qs,
                               u"> Maria Holm."_qs, u"> ----"_qs, u"> 14  mm f"_qs, u"> Gustav Holm. Se 8."_qs,
                               u"> ----"_qs, u"> 15  mm m"_qs, u"> Maria Holm. Se 9."_qs, u"#Personer"_qs,
                               u"> Holm, Anna"_qs, u"> 3"_qs, u"> Holm, Erik"_qs, u"> 1"_qs, u"> Holm, Gustav"_qs,
                               u"> 8, 14"_qs, u"> Holm, Karl"_qs, u"> 4"_qs, u"> Holm, Maria"_qs, u"> 9, 15"_qs,
                               u"> Holm, Per"_qs, u"> 2"_qs, u"> Holm, Stina"_qs, u"> 7"_qs})
                      .join(u'\n')
                      .toStdString());
        // The details name a parent by all its numbers.
        EXPECT_TRUE(lines.contains(u"> Karl Holm. Far: 8, 14 Gustav Holm. Mor: 9, 15 Maria Holm."_qs));
    }
    {
        CReportAncestors report;
        report.SetLanguage(1053);
        report.SetShowAge(false);
        report.SetShowChildren(false);
        // With one number per person the second entry and its reference disappear, and the
        // parents' numbers in the details and in the index shrink to the first one.
        report.SetShowOneID(true);
        ASSERT_TRUE(report.CreateLayout());
        const QStringList lines = Texts(report.GetLayout());
        EXPECT_FALSE(lines.contains(u"> 14  mm f"_qs));
        // The filter finds "Se " anywhere in a line, so a name or note with these letters in the
        // archive would make this check fail.
        EXPECT_FALSE(lines.filter(u"Se "_qs).size() > 0) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.contains(u"> Karl Holm. Far: 8 Gustav Holm. Mor: 9 Maria Holm."_qs));
        // Stina is 7, so by her own line her parents would be 14 and 15. She has to name them by
        // the numbers they kept, 8 and 9, since 14 and 15 have no entries to look up.
        EXPECT_TRUE(lines.contains(u"> Stina Holm. Far: 8 Gustav Holm. Mor: 9 Maria Holm."_qs));
        const qsizetype index = lines.indexOf(u"#Personer"_qs);
        ASSERT_GE(index, 0);
        EXPECT_EQ(lines.mid(index).join(u'|'), u"#Personer|> Holm, Anna|> 3|> Holm, Erik|> 1|> Holm, Gustav|> 8|> Holm, Karl|> 4|"
                                               u"> Holm, Maria|> 9|> Holm, Per|> 2|> Holm, Stina|> 7"_qs);
    }
}

TEST_F(GenealogyReports, APersonWhoIsHisOwnAncestorIsARepeatAndTheLineEndsThere)
{
    // A data error: Anders's parents Bengt and Cecilia are both children of
    // Anders and Wilma.
    CPerson* anders = Man(u"Anders"_qs);
    CPerson* bengt = Man(u"Bengt"_qs);
    CPerson* cecilia = Woman(u"Cecilia"_qs);
    CPerson* wilma = Woman(u"Wilma"_qs);
    // The two families close a circle: Anders is a parent in this one and a child in the next.
    // Following parents without a check for repeats would go round without end.
    Family(anders, wilma, {bengt, cecilia});
    Family(bengt, cecilia, {anders});
    struct Case {
        const char* name;
        CPerson* root;
        int32_t mode;
        int32_t maxGenerations;
        QStringList expected; // from generation II on
    };
    // A repeat is not followed upwards. Anders at 4 would have Bengt at 8 and Cecilia at 9, and
    // the same circle would begin again; instead generation II is the last one when he is the
    // root.
    const Case cases[] = {
        // Anders meets himself on both lines; Wilma is an ordinary repeat.
        {"Anders, Kekule", anders, 2, 999,
         {u"Generation II"_qs, u"> 4  ff"_qs, u"> Anders Holm. Se 1."_qs, u"> ----"_qs, u"> 5  fm"_qs,
          u"> Wilma Holm."_qs, u"> ----"_qs, u"> 6  mf"_qs, u"> Anders Holm. Se 1."_qs, u"> ----"_qs,
          u"> 7  mm"_qs, u"> Wilma Holm. Se 5."_qs, u"#Personer"_qs, u"> Holm, Anders"_qs, u"> 1, 4, 6"_qs,
          u"> Holm, Bengt"_qs, u"> 2"_qs, u"> Holm, Cecilia"_qs, u"> 3"_qs, u"> Holm, Wilma"_qs, u"> 5, 7"_qs}},
        // With Hager numbers the root has no number to refer to.
        {"Anders, Hager", anders, 1, 999,
         {u"Generation II"_qs, u"> II:1  ff"_qs, u"> Anders Holm."_qs, u"> ----"_qs, u"> II:2  fm"_qs,
          u"> Wilma Holm."_qs, u"> ----"_qs, u"> II:3  mf"_qs, u"> Anders Holm."_qs, u"> ----"_qs,
          u"> II:4  mm"_qs, u"> Wilma Holm. Se II:2."_qs, u"#Personer"_qs, u"> Holm, Anders"_qs,
          u"> II:1, II:3"_qs, u"> Holm, Bengt"_qs, u"> I:1"_qs, u"> Holm, Cecilia"_qs, u"> I:2"_qs,
          u"> Holm, Wilma"_qs, u"> II:2, II:4"_qs}},
        // The loop need not pass the root: Bengt, Anders, Cecilia, Anders.
        {"Bengt", bengt, 2, 999,
         {u"Generation II"_qs, u"> 4  ff"_qs, u"> Bengt Holm. Se 1."_qs, u"> ----"_qs, u"> 5  fm"_qs,
          u"> Cecilia Holm. Far: 2, 10 Anders Holm. Mor: 3, 11 Wilma Holm."_qs, u"----"_qs, u"Generation III"_qs, u"> 10  fm f"_qs, u"> Anders Holm. Se 2."_qs,
          u"> ----"_qs, u"> 11  fm m"_qs, u"> Wilma Holm. Se 3."_qs, u"#Personer"_qs, u"> Holm, Anders"_qs,
          u"> 2, 10"_qs, u"> Holm, Bengt"_qs, u"> 1, 4"_qs, u"> Holm, Cecilia"_qs, u"> 5"_qs, u"> Holm, Wilma"_qs,
          u"> 3, 11"_qs}},
        // A limit below the loop's end is still a limit.
        {"Anders, one generation", anders, 2, 1,
         {u"#Personer"_qs, u"> Holm, Anders"_qs, u"> 1"_qs, u"> Holm, Bengt"_qs, u"> 2"_qs, u"> Holm, Cecilia"_qs,
          u"> 3"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIndexingMode(c.mode);
        Active(c.root);
        // Made anew for each turn, before the build, so that it holds the boxes of this case
        // alone.
        AppTest::BoxScript boxes;
        CReportAncestors report;
        report.SetLanguage(1053);
        report.SetShowAge(false);
        report.SetShowChildren(false);
        report.SetMaxGenerations(c.maxGenerations);
        ASSERT_TRUE(report.CreateLayout());
        // The information box belongs to a limit that cuts somebody off. With 999 the lines end by
        // themselves at the repeats, so no box may appear even though the archive has a loop.
        EXPECT_EQ(boxes.Texts(), c.maxGenerations < 2 ? QStringList{LimitText(c.maxGenerations)} : QStringList());
        const QStringList lines = Texts(report.GetLayout());
        const qsizetype second = lines.indexOf(u"Generation II"_qs);
        // With a limit of one generation there is no "Generation II", and the comparison begins at
        // the index instead.
        const qsizetype from = second >= 0 ? second : lines.indexOf(u"#Personer"_qs);
        ASSERT_GE(from, 0) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.mid(from).join(u'\n').toStdString(), c.expected.join(u'\n').toStdString());
        EXPECT_TRUE(report.GetGenerations().GetCount() == 0) << "the working list is emptied";
    }
    // One number per person: the repeats are left out, the loop ends too.
    SetIndexingMode(2);
    // The last case happens to leave the same mode and root. Setting both again keeps this part
    // independent of the order of the cases.
    Active(anders);
    CReportAncestors report;
    report.SetLanguage(1053);
    report.SetShowOneID(true);
    ASSERT_TRUE(report.CreateLayout());
    const QStringList lines = Texts(report.GetLayout());
    EXPECT_TRUE(lines.filter(u"Se "_qs).isEmpty()) << lines.join(u'\n').toStdString();
    // Wilma keeps 5, the first number she is met with; 4 and 6 for Anders and 7 for Wilma are gone
    // from the index.
    EXPECT_EQ(lines.mid(lines.indexOf(u"#Personer"_qs)).join(u'|'),
              u"#Personer|> Holm, Anders|> 1|> Holm, Bengt|> 2|> Holm, Cecilia|> 3|> Holm, Wilma|> 5"_qs);
}

TEST_F(GenealogyReports, AncestorsStopAtTheGenerationLimitAndAtTheLastNumberThatCanBeFormed)
{
    // A line of 70 fathers above Erik: chain[g] is generation g.
    CPerson* erik = Man(u"Erik"_qs);
    std::vector<CPerson*> chain{erik};
    // After push_back the new father is chain[g] and chain[g - 1] is his child, so an index into
    // chain is also the generation.
    for (int g = 1; g <= 70; ++g) {
        chain.push_back(Man(u"F%1"_qs.arg(g)));
        Family(chain.back(), nullptr, {chain[g - 1]});
    }
    Active(erik);
    struct Case {
        int32_t mode;
        int32_t maxGenerations;
        int last;
        const char* lastHeading;
        const char* nextHeading;
    };
    // MaxGenerations 2 of 70; then no limit of the user's: Hager numbers go
    // to generation 63, Kekule numbers to 62.
    const Case cases[] = {{1, 2, 2, "Generation II", "Generation III"},
                          {1, 999, 63, "Generation LXIII", "Generation LXIV"},
                          {2, 999, 62, "Generation LXII", "Generation LXIII"}};
    // In mode 2 generation g holds the numbers 2^g to 2^(g+1) - 1, so generation 62 ends at 2^63 -
    // 1, the largest signed 64-bit number. In mode 1 the count starts again at 1 in each
    // generation, and one generation more is reached.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        SetIndexingMode(c.mode);
        AppTest::BoxScript boxes;
        CReportAncestors report;
        report.SetLanguage(1053);
        report.SetMaxGenerations(c.maxGenerations);
        ASSERT_TRUE(report.CreateLayout());
        // One box is expected, and it names the last generation really written: 63 or 62 when the
        // user's limit is 999.
        EXPECT_EQ(boxes.Texts(), QStringList{LimitText(c.last)});
        const QStringList lines = Texts(report.GetLayout());
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.lastHeading)));
        EXPECT_FALSE(lines.contains(QString::fromUtf8(c.nextHeading)));
        // The transient text holds the number a person got in the build. The third case expects
        // chain[63] to be empty although the second case numbered it, so numbers must not survive
        // from one build to the next.
        EXPECT_FALSE(chain[c.last]->m_strTransientText.isEmpty());
        EXPECT_TRUE(chain[c.last + 1]->m_strTransientText.isEmpty());
        EXPECT_FALSE(lines.join(u'\n').contains(u"*"_qs)) << "a number that could not be formed";
    }
}

// ------------------------------------------------------------------ descendants

TEST_F(GenealogyReports, DescendantsAreNumberedByTheirLineOfDescent)
{
    CPerson* erik = Man(u"Erik"_qs);
    CPerson* anna = Woman(u"Anna"_qs);
    CPerson* britta = Woman(u"Britta"_qs);
    CPerson* c1 = Man(u"Carl"_qs);
    CPerson* c2 = Woman(u"Cecilia"_qs);
    CPerson* c3 = Man(u"Conrad"_qs);
    AddEvent(c1, 6, 1921);
    AddEvent(c2, 6, 1923);
    AddEvent(c3, 6, 1931);
    CPerson* g1 = Man(u"Gunnar"_qs);
    CPerson* g2 = Woman(u"Greta"_qs);
    CPerson* g3 = Man(u"Gösta"_qs);
    AddEvent(g1, 6, 1950);
    AddEvent(g2, 6, 1952);
    // The family of 1930 is added before that of 1920, yet its child Conrad is number 3: the
    // children of the earlier marriage come first.
    FamilyEvent(Family(erik, britta, {c3}), 39, 1930);
    FamilyEvent(Family(erik, anna, {c2, c1}), 39, 1920);
    // Greta is listed before Gunnar, but he was born in 1950 and she in 1952, so he becomes 1.1
    // and she 1.2.
    Family(c1, nullptr, {g2, g1});
    Family(c3, nullptr, {g3});
    Active(erik);
    for (const bool children : {true, false}) {
        SCOPED_TRACE(children);
        CReportDescendants report;
        report.SetLanguage(1053);
        report.SetShowAge(false);
        report.SetShowChildren(children);
        ASSERT_TRUE(report.CreateLayout());
        const QStringList lines = Texts(report.GetLayout());
        const qsizetype first = lines.indexOf(u"Generation 1"_qs);
        const qsizetype second = lines.indexOf(u"Generation 2"_qs);
        const qsizetype index = lines.indexOf(u"#Personer"_qs);
        // The order is asserted before the list is cut, because a missing heading would give -1
        // and a meaningless range for mid.
        ASSERT_TRUE(first > 0 && second > first && index > second) << lines.join(u'\n').toStdString();
        // A line counts as numbered when digits and dots are followed by a space, as in "> 1.1
        // Gunnar Holm." Lines such as "> Barn:" and "> Barn med ?." fall out.
        const QRegularExpression numbered(u"^> [0-9.]+ "_qs);
        // Without child lines, the generation holds the entries alone;
        // with them, each parent's entry is followed by its children.
        EXPECT_EQ(lines.mid(first, second - first).filter(numbered).join(u'|'),
                  children ? u"> 1 Carl Holm. Född 1921.|> 1.1 Gunnar Holm. Född 1950.|> 1.2 Greta Holm. Född 1952.|"
                             u"> 2 Cecilia Holm. Född 1923.|> 3 Conrad Holm. Född 1931.|> 3.1 Gösta Holm. "_qs
                           : u"> 1 Carl Holm. Född 1921.|> 2 Cecilia Holm. Född 1923.|> 3 Conrad Holm. Född 1931."_qs);
        // Generation 2 is the same for both settings. Gösta shows the two kinds of line: "> 3.1
        // Gösta Holm. " with a trailing space as a child line in generation 1, and without it as
        // an entry here.
        EXPECT_EQ(lines.mid(second, index - second).filter(numbered).join(u'|'),
                  u"> 1.1 Gunnar Holm. Född 1950.|> 1.2 Greta Holm. Född 1952.|> 3.1 Gösta Holm."_qs);
        EXPECT_EQ(lines.contains(u"> Barn:"_qs), children);
        EXPECT_FALSE(lines.contains(u"Generation II"_qs));
        // The root's entry has no number; its children are 1 to 3 over both families.
        EXPECT_TRUE(lines.contains(u"> Erik Holm."_qs));
    }
}

TEST_F(GenealogyReports, ChildrenThatTheirDatesDoNotOrderComeInTheirFamilysOrder)
{
    // Made in the reverse of the family's order; one child is dated.
    CPerson* erik = Man(u"Erik"_qs);
    CPerson* cilla = Woman(u"Cilla"_qs);
    CPerson* bo = Man(u"Bo"_qs);
    CPerson* ada = Woman(u"Ada"_qs);
    CPerson* dated = Man(u"Dan"_qs);
    AddEvent(dated, 6, 1925);
    // Dan moves from third place to first because he has a birth date. The other three keep the
    // order of this list, Ada, Bo, Cilla, and get the numbers 2 to 4.
    Family(erik, nullptr, {ada, bo, dated, cilla});
    Active(erik);
    CReportDescendants report;
    report.SetLanguage(1053);
    report.SetShowAge(false);
    // Without child lines a numbered line in generation 1 is an entry, so each child is matched
    // once by the filter below.
    report.SetShowChildren(false);
    ASSERT_TRUE(report.CreateLayout());
    const QStringList lines = Texts(report.GetLayout());
    const qsizetype first = lines.indexOf(u"Generation 1"_qs);
    const qsizetype index = lines.indexOf(u"#Personer"_qs);
    ASSERT_TRUE(first > 0 && index > first) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(first, index - first).filter(QRegularExpression(u"^> [0-9.]+ "_qs)).join(u'|'),
              u"> 1 Dan Holm. Född 1925.|> 2 Ada Holm.|> 3 Bo Holm.|> 4 Cilla Holm."_qs);
}

TEST_F(GenealogyReports, ADescendantsRootWithoutFamiliesIsTheRootAndTheIndex)
{
    CPerson* erik = Man(u"Erik"_qs);
    AddEvent(erik, 6, 1950);
    Active(erik);
    CReportDescendants report;
    report.SetLanguage(1033);
    report.SetName(u"Descendants"_qs);
    ASSERT_TRUE(report.CreateLayout());
    // No generation heading is written when there is nobody to put under it. The index adds the
    // years to the name, with the death left open as in "(1950 - )".
    EXPECT_EQ(Texts(report.GetLayout()), (QStringList{u"Descendants"_qs, u"Erik Holm"_qs,
                                                      u"> Erik Holm. Born 1950."_qs, // no age: he lives
                                                      u"#Persons"_qs, u"> Holm, Erik (1950 - )"_qs}));
}

TEST_F(GenealogyReports, DescendantsMarriedToEachOtherShareOneFamily)
{
    CPerson* erik = Man(u"Erik"_qs);
    CPerson* adam = Man(u"Adam"_qs);
    CPerson* bodil = Woman(u"Bodil"_qs);
    CPerson* cilla = Woman(u"Cilla"_qs);
    CPerson* david = Man(u"David"_qs);
    CPerson* child = Man(u"Ebbe"_qs);
    // The birth years fix the numbers that the checks rely on: Adam is 1 and Bodil 2, which makes
    // Cilla 1.1 and David 2.1.
    AddEvent(adam, 6, 1920);
    AddEvent(bodil, 6, 1922);
    Family(erik, nullptr, {adam, bodil});
    Family(adam, nullptr, {cilla});
    FamilyEvent(Family(david, cilla, {child}), 39, 1970); // David is no descendant
    // Through Bodil, David is Erik's grandson. Both partners of the 1970 marriage are thus
    // descendants, and the family is reached from each of them.
    Family(nullptr, bodil, {david});
    Active(erik);
    CReportDescendants report;
    report.SetLanguage(1053);
    report.SetShowAge(false);
    ASSERT_TRUE(report.CreateLayout());
    const QStringList lines = Texts(report.GetLayout());
    // Cilla (1.1) and David (2.1) are cousins who married: their family is
    // written in full under the one written first, and under the other it
    // is the family line and "Se" with the first partner's number.
    EXPECT_TRUE(lines.contains(u"> Äktenskap med David Holm. Vigsel 1970."_qs)) << lines.join(u'\n').toStdString();
    // The second time, the family line has neither the marriage event nor the children, just the
    // reference to Cilla's number, with no full stop after it.
    EXPECT_TRUE(lines.contains(u"> Äktenskap med Cilla Holm. Se 1.1"_qs));
    EXPECT_EQ(lines.filter(u"Ebbe Holm."_qs).size(), 2); // the child line and the entry, once each
    // Ebbe gets his number through Cilla, where the family is written in full. The way through
    // David would have given 2.1.1.
    EXPECT_EQ(child->m_strTransientText, u"1.1.1"_qs);
    const qsizetype index = lines.indexOf(u"#Personer"_qs);
    ASSERT_GE(index, 0);
    EXPECT_EQ(lines.mid(index).filter(u"Ebbe"_qs).size(), 1);
}

TEST_F(GenealogyReports, DescendantsStopAfterMaxGenerationsWithTheInformation)
{
    CPerson* erik = Man(u"Erik"_qs);
    CPerson* son = Man(u"Sune"_qs);
    CPerson* grandson = Man(u"Gert"_qs);
    Family(erik, nullptr, {son});
    Family(son, nullptr, {grandson});
    Active(erik);
    AppTest::BoxScript boxes;
    CReportDescendants report;
    report.SetLanguage(1033);
    // Sune is generation 1 and Gert generation 2, so the limit really cuts somebody off and the
    // information box is due.
    report.SetMaxGenerations(1);
    ASSERT_TRUE(report.CreateLayout());
    EXPECT_EQ(boxes.Texts(), QStringList{LimitText(1)});
    const QStringList lines = Texts(report.GetLayout());
    EXPECT_TRUE(lines.contains(u"Generation 1"_qs));
    EXPECT_FALSE(lines.contains(u"Generation 2"_qs));
    // The children of the last generation are still listed under their parent, with their numbers,
    // though they get no entries of their own.
    EXPECT_EQ(lines.filter(u"Gert"_qs), QStringList{u"> 1.1 Gert Holm. "_qs}); // only Sune's child line
}

// ------------------------------------------------------------------ cousins

class CousinsReport : public GenealogyReports {
protected:
    // Erik's father Per has a brother Olof and a half brother Ture (same
    // father, other mother); Erik's mother Anna has a sister Stina who
    // married Olof, so Olof's children are double first cousins.
    void Archive()
    {
        erik = Man(u"Erik"_qs);
        CPerson* per = Man(u"Per"_qs);
        CPerson* anna = Woman(u"Anna"_qs);
        CPerson* olof = Man(u"Olof"_qs);
        CPerson* stina = Woman(u"Stina"_qs);
        CPerson* ture = Man(u"Ture"_qs);
        CPerson* gustav = Man(u"Gustav"_qs);
        CPerson* maria = Woman(u"Maria"_qs);
        CPerson* lena = Woman(u"Lena"_qs);
        CPerson* axel = Man(u"Axel"_qs);
        CPerson* eva = Woman(u"Eva"_qs);
        dubbel = Man(u"Dan"_qs);
        half = Woman(u"Hanna"_qs);
        Family(per, anna, {erik});
        // Per and Olof share both parents, while Ture below shares just Gustav with them. This
        // difference decides whether a cousin lands under "Kusiner" or "Halvkusiner".
        Family(gustav, maria, {per, olof});
        Family(gustav, lena, {ture});
        Family(axel, eva, {anna, stina});
        // Dan's father is the brother of Erik's father and his mother the sister of Erik's mother,
        // so there are two separate paths to him.
        Family(olof, stina, {dubbel});
        Family(ture, nullptr, {half});
    }
    // Null until a test calls Archive.
    CPerson* erik = nullptr;
    CPerson* dubbel = nullptr;
    CPerson* half = nullptr;
};

TEST_F(CousinsReport, WithoutCousinsOnlyTheRootIsWritten)
{
    // This local person hides the fixture's member of the same name, which stays null because
    // Archive is not called here.
    CPerson* erik = Man(u"Erik"_qs);
    Family(Man(u"Per"_qs), nullptr, {erik});
    Active(erik);
    CReportCousins report;
    report.SetLanguage(1053);
    report.SetShowHalfCousins(true);
    ASSERT_TRUE(report.CreateLayout());
    // A section without cousins gets no heading, even with half cousins switched on. This report
    // has no index of persons either, so the lines end after the root's entry.
    EXPECT_EQ(Lines(report.GetLayout()), (QStringList{u"Kusiner"_qs, u"Erik Holm"_qs, QString(), QString(), QString(),
                                                      u"> Erik Holm. Far: Per Holm."_qs, QString()}));
}

TEST_F(CousinsReport, SectionsWithPhrasesDoubleCousinsTwiceHalfCousinsWithout)
{
    Archive();
    Active(erik);
    CReportCousins report;
    report.SetLanguage(1053);
    report.SetShowAge(false);
    report.SetShowHalfCousins(true);
    ASSERT_TRUE(report.CreateLayout());
    const QStringList lines = Texts(report.GetLayout());
    // The first rule with a page break marks the start of the sections. The comparison begins
    // there and leaves out the title, which is also "Kusiner", and the root's entry.
    const qsizetype first = lines.indexOf(u"#----"_qs);
    ASSERT_GE(first, 0) << lines.join(u'\n').toStdString();
    // Each section begins a page with its rule; its first entry has no rule
    // of its own. Dan is reached through the father and through the mother
    // and written twice, each time with the phrase of the last of his paths.
    const QString phrase = GetCousinRelationText(erik, dubbel, 1);
    // Either phrase is right for Dan, and the test does not fix which path comes last. What it
    // fixes is that the report writes the phrase this function returns, in both of his entries.
    EXPECT_TRUE(phrase == u"farbrors son (kusin)"_qs || phrase == u"mosters son (kusin)"_qs) << phrase.toStdString();
    EXPECT_EQ(lines.mid(first).join(u'\n').toStdString(),
              QStringList({u"#----"_qs, u"Kusiner"_qs, u"> "_qs + phrase,
                           u"> Dan Holm. Far: Olof Holm. Mor: Stina Holm."_qs, u"> ----"_qs, u"> "_qs + phrase,
                           u"> Dan Holm. Far: Olof Holm. Mor: Stina Holm."_qs, u"#----"_qs, u"Halvkusiner"_qs,
                           u"> Hanna Holm. Far: Ture Holm."_qs})
                  .join(u'\n')
                  .toStdString());
    // Without half cousins, and with no second cousins in the archive, the
    // other headings never appear.
    CReportCousins plain;
    // No call for half cousins here, so the heading "Halvkusiner" must be absent although Hanna is
    // in the archive.
    plain.SetLanguage(1053);
    ASSERT_TRUE(plain.CreateLayout());
    const QStringList plainLines = Texts(plain.GetLayout());
    EXPECT_FALSE(plainLines.contains(u"Halvkusiner"_qs));
    EXPECT_FALSE(plainLines.join(u'\n').contains(u"Sysslingar"_qs));
}

// Xenia descends from Gustav's father through his other wife: she is a
// half second cousin of Rut, written only beside the second cousins.
TEST_F(CousinsReport, HalfCousinsOnlyBesideADegreeShown)
{
    CPerson* rut = Woman(u"Rut"_qs);
    CPerson* gustav = Man(u"Gustav"_qs);
    CPerson* harald = Man(u"Harald"_qs);
    CPerson* hugo = Man(u"Hugo"_qs);
    CPerson* xenia = Woman(u"Xenia"_qs);
    CPerson* ulf = Man(u"Ulf"_qs);
    CPerson* per = Man(u"Per"_qs);
    // Gustav and Harald share Ulf but have different mothers and are half brothers. Their sons Per
    // and Hugo are then half first cousins, and the grandchildren Rut and Xenia half second
    // cousins.
    Family(ulf, Woman(u"Ada"_qs), {gustav});
    Family(ulf, Woman(u"Bea"_qs), {harald});
    Family(gustav, nullptr, {per});
    Family(per, nullptr, {rut});
    Family(harald, nullptr, {hugo});
    Family(hugo, nullptr, {xenia});
    Active(rut);
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second);
        CReportCousins report;
        report.SetLanguage(1053);
        report.SetShowAge(false);
        report.SetShowHalfCousins(true);
        report.SetShowSecondCousins(second);
        ASSERT_TRUE(report.CreateLayout());
        const QStringList lines = Texts(report.GetLayout());
        const qsizetype heading = lines.indexOf(u"Hallvsysslingar (halvtremänningar)"_qs);
        // Half cousins are switched on in both turns. The heading still depends on the second
        // cousins being shown, so the first turn must not have it.
        EXPECT_EQ(heading >= 0, second) << lines.join(u'\n').toStdString();
        if (second) {
            // The range runs to the end of the layout, so Xenia's entry must be the last thing
            // written, and it has no kinship phrase above it.
            EXPECT_EQ(lines.mid(heading + 1), QStringList{u"> Xenia Holm. Far: Hugo Holm."_qs});
        }
    }
}

// Each build searches the archive as it then is: Ture made a full brother
// of Per between two builds makes Hanna a first cousin with a phrase.
TEST_F(CousinsReport, ABuildAfterAChangeSearchesTheChangedLinks)
{
    Archive();
    Active(erik);
    CReportCousins report;
    report.SetLanguage(1053);
    report.SetShowHalfCousins(true);
    ASSERT_TRUE(report.CreateLayout());
    // Before the change Hanna is a half cousin, and half cousins get no phrase.
    EXPECT_FALSE(Texts(report.GetLayout()).contains(u"> farbrors dotter (kusin)"_qs));
    CPerson* ture = half->GetFather();
    // Lena's family is fetched before the links change, since afterwards Ture no longer leads to
    // it. The link is held at both ends, in the family's list of children and in the child's own
    // family, and the lines below bring both into agreement.
    CFamily* lenas = ture->GetFamilyAsChild();
    CFamily* marias = erik->GetFather()->GetFamilyAsChild();
    lenas->GetChildren().Remove(ture);
    marias->AddChild(ture);
    ture->SetFamilyAsChild(marias);
    // The same report object builds a second time, so nothing it found in the first build may be
    // reused.
    ASSERT_TRUE(report.CreateLayout());
    const QStringList lines = Texts(report.GetLayout());
    EXPECT_TRUE(lines.contains(u"> farbrors dotter (kusin)"_qs)) << lines.join(u'\n').toStdString();
}

TEST_F(CousinsReport, APhraseNeedsAFullSiblingPath)
{
    Archive();
    // An empty string means that there is no such path. Hanna is related through a half brother,
    // Dan is a first cousin and not one of degree 2, and a null person is accepted and gives an
    // empty phrase too.
    EXPECT_EQ(GetCousinRelationText(erik, half, 1), QString());
    EXPECT_EQ(GetCousinRelationText(erik, dubbel, 2), QString());
    EXPECT_FALSE(GetCousinRelationText(erik, dubbel, 1).isEmpty());
    EXPECT_EQ(GetCousinRelationText(erik, nullptr, 1), QString());
}

// ------------------------------------------------------------------ pages

TEST_F(GenealogyReports, ContentsPageKeepsConfidentialNotesWithANoteBoxOnly)
{
    CReportDescendants report;
    report.SetShowConfidentialNotes(true);
    report.SetShowSourceCitations(false);
    AppTest::OnNextModal([](QWidget& window) {
        auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(3);
        Platform::CPropertyPage* page = sheet->GetPage(3);
        const auto button = [&](uint32_t id) { return page->GetDlgItemAs<QAbstractButton>(int(id)); };
        ASSERT_TRUE(button(1630));
        EXPECT_TRUE(button(1452)->isChecked());
        EXPECT_TRUE(button(1630)->isChecked());
        AppTest::SavedScreenshot(*sheet, u"report-descendants-contents.png"_qs);
        // Box 1630, the confidential notes, stays enabled while one of the note boxes 1587, 1590
        // and 1589 is still ticked. The third click clears the last of them, which both disables
        // 1630 and unticks it.
        button(1587)->click();
        button(1590)->click();
        EXPECT_TRUE(button(1630)->isEnabled());
        button(1589)->click();
        EXPECT_FALSE(button(1630)->isEnabled());
        EXPECT_FALSE(button(1630)->isChecked());
        button(1630)->click(); // a disabled box does not change
        EXPECT_FALSE(button(1630)->isChecked());
        // The source citations were switched off before the sheet opened and have to read back as
        // on after this click and OK.
        button(1736)->click();
        sheet->SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(report.EditProperties());
    // The report came in with confidential notes on. The box that was unticked along with the note
    // boxes is stored as off, not left at its earlier value.
    EXPECT_FALSE(report.GetShowConfidentialNotes());
    EXPECT_FALSE(report.GetShowPersonalNotes());
    EXPECT_TRUE(report.GetShowSources());
    EXPECT_TRUE(report.GetShowSourceCitations());
}

TEST_F(GenealogyReports, AncestorsSheetStoresTheGenerationLimitAndOneNumber)
{
    CReportAncestors report;
    AppTest::OnNextModal([](QWidget& window) {
        auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(2);
        auto* limit = sheet->GetPage(2)->GetDlgItemAs<QLineEdit>(1105);
        ASSERT_NE(limit, nullptr);
        EXPECT_EQ(limit->text(), u"999"_qs);
        // The text is typed on one page and OK is sent from another, so the value has to survive
        // the change of page.
        limit->setText(u"5"_qs);
        AppTest::SavedScreenshot(*sheet, u"report-ancestors-filter.png"_qs);
        sheet->SetActivePage(3);
        auto* one = sheet->GetPage(3)->GetDlgItemAs<QAbstractButton>(1192);
        ASSERT_NE(one, nullptr);
        EXPECT_FALSE(one->isChecked());
        one->click();
        AppTest::SavedScreenshot(*sheet, u"report-ancestors-contents.png"_qs);
        sheet->SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(report.EditProperties());
    EXPECT_EQ(report.GetMaxGenerations(), 5);
    EXPECT_TRUE(report.GetShowOneID());
    EXPECT_TRUE(report.GetShowSourceCitations());
}

TEST_F(GenealogyReports, SettingsRoundTripAndTheCousinsLanguageFollowsTheInterface)
{
    {
        CReportAncestors report;
        report.SetShowOneID(true);
        report.SetMaxGenerations(7);
        report.SetShowPhoto(false);
        // This setting does not survive: after loading, the filter is the active person again,
        // because the report is built from one root.
        report.SetPersonFilter(CReport::FilterAll);
        report.SaveSettings();
        CReportAncestors loaded;
        // The identity of the saved report tells the new object which stored settings to read;
        // values such as 7 generations must then replace its defaults.
        loaded.LoadSettings(report.GetIdentity());
        EXPECT_TRUE(loaded.GetShowOneID());
        EXPECT_EQ(loaded.GetMaxGenerations(), 7);
        EXPECT_FALSE(loaded.GetShowPhoto());
        EXPECT_EQ(loaded.GetPersonFilter(), CReport::FilterActivePerson);
    }
    {
        CReportCousins report;
        report.SetShowHalfCousins(true);
        report.SetShowThirdCousins(false);
        report.SaveSettings();
        CReportCousins loaded;
        loaded.LoadSettings(report.GetIdentity());
        EXPECT_TRUE(loaded.GetShowHalfCousins());
        EXPECT_FALSE(loaded.GetShowThirdCousins());
    }
    // The interface is Swedish while the report is set to English. After OK the report is expected
    // in 1053, although the user cannot touch the language box, which is disabled.
    g_nProgramLanguage = 1053;
    CReportCousins report;
    report.SetLanguage(1033);
    AppTest::OnNextModal([](QWidget& window) {
        auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
        ASSERT_NE(sheet, nullptr);
        QWidget* language = sheet->GetPage(0)->GetDlgItem(1535);
        ASSERT_NE(language, nullptr);
        EXPECT_FALSE(language->isEnabled());
        sheet->SetActivePage(2);
        AppTest::SavedScreenshot(*sheet, u"report-cousins-filter.png"_qs);
        // Half cousins are off in a new report, so one click turns them on.
        sheet->GetPage(2)->GetDlgItemAs<QAbstractButton>(1853)->click();
        sheet->SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(report.EditProperties());
    EXPECT_EQ(report.GetLanguage(), 1053);
    EXPECT_TRUE(report.GetShowHalfCousins());
}

// ------------------------------------------------------------------ output

class GenealogyOutput : public GenealogyReports {
protected:
    // Erik (born 1950 at Ålund, the birth cited) with his parents Per and
    // Anna, married 1940; Per's brother Olof has a son Dan.
    void Archive()
    {
        erik = Man(u"Erik"_qs);
        CEvent* birth = AddEvent(erik, 6, 1950, 0, 0, u"Ålund"_qs);
        CSource* source = NewSource();
        source->SetName(u"Födelsebok"_qs);
        // The source goes into the archive's own collection before the citation refers to it. The
        // citation on Erik's birth is what gives the reports an endnote to write.
        GetSources()->Add(source);
        CSourceCitation citation;
        citation.SetSource(source);
        citation.SetReference(u"s. 12"_qs);
        birth->SetCitation(citation);
        CPerson* per = Man(u"Per"_qs);
        CPerson* anna = Woman(u"Anna"_qs);
        CPerson* olof = Man(u"Olof"_qs);
        gustav = Man(u"Gustav"_qs);
        FamilyEvent(Family(per, anna, {erik}), 39, 1940);
        // Gustav gives the ancestors report a second generation, and he is the root of the
        // descendants report, where his line runs through Per and Olof to Erik and Dan.
        Family(gustav, nullptr, {per, olof});
        Family(olof, nullptr, {Man(u"Dan"_qs)});
        Active(erik);
    }
    CPerson* erik = nullptr;
    CPerson* gustav = nullptr;
};

// The headings of generations, the index and the endnotes in the report's
// language, for each of the six.
TEST_F(GenealogyOutput, HeadingsInEveryLanguage)
{
    Archive();
    SetIndexingMode(2);
    for (const int32_t language : {1033, 1053, 1044, 2068, 1030, 1035}) {
        SCOPED_TRACE(language);
        // The expected headings come from the same word table for the same language. The test thus
        // checks that the report uses its own language, not how the words are translated.
        const CLanguage words(language);
        CReportAncestors report;
        report.SetLanguage(language);
        ASSERT_TRUE(report.CreateLayout());
        const QStringList lines = Texts(report.GetLayout());
        EXPECT_TRUE(lines.contains(words.GetWord(101) + u" II"_qs)) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.contains(u"#"_qs + words.GetWord(164)));
        // Index and endnotes each begin a page, hence the "#". The endnotes appear because Erik's
        // birth has a citation.
        EXPECT_TRUE(lines.contains(u"#"_qs + words.GetWord(185)));
    }
}

// The same text in the generator's PDF, in the RTF file (our reader, and
// LibreOffice once) and on the printed pages without footers.
TEST_F(GenealogyOutput, SameContentInEveryOutput)
{
    Archive();
    SetIndexingMode(2);
    // The PDF comparisons need this tool, so without it the whole test is skipped. A missing
    // soffice just leaves out the one comparison that uses it.
    if (!OvlTest::HaveTool(u"pdftotext"_qs))
        GTEST_SKIP() << "pdftotext is not installed";
    const QString soffice = OvlTest::Tool(u"soffice"_qs);
    struct Case {
        const char* file;
        int32_t type;
        int32_t language;
        bool office;
    };
    const Case cases[] = {
        {"ancestors-sv.txt", CReport::TypeAncestors, 1053, true},
        {"descendants-en.txt", CReport::TypeDescendants, 1033, false},
        {"cousins-sv.txt", CReport::TypeCousins, 1053, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // CreateReport hands over a new object, and the unique_ptr deletes it at the end of the
        // turn.
        std::unique_ptr<CReport> report(CreateReport(c.type));
        ASSERT_TRUE(report);
        report->SetLanguage(c.language);
        report->SetName(CLanguage(c.language).GetWord(c.type == CReport::TypeAncestors ? 18
                                                      : c.type == CReport::TypeDescendants ? 80 : 52));
        // Erik has no children, so a descendants report needs Gustav as its root; the other two
        // start from Erik.
        Active(c.type == CReport::TypeDescendants ? gustav : erik);
        const QString expected = Expected(QString::fromLatin1(c.file));
        // An empty expected text stops the test here, since a comparison with it would say nothing
        // about the outputs.
        ASSERT_FALSE(expected.isEmpty());

        const QString pdf = Path(u"rapport.pdf"_qs);
        ASSERT_TRUE(report->SaveAsPDF(pdf, u"Ovrelund 4.10"_qs, QString()));
        EXPECT_SAME_TEXT(expected, PdfText(pdf));
        // Kept for the printed copy further down, which must come out with the same number of
        // pages.
        const int pdfPages = PrintTest::PdfPageCount(pdf);

        const QString rtf = Path(u"rapport.rtf"_qs);
        ASSERT_TRUE(report->SaveAsRTF(rtf, u"Ovrelund 4.10"_qs, QString()));
        EXPECT_SAME_TEXT(expected, RtfToText(OvlTest::ReadAll(rtf)));
        if (c.office && !soffice.isEmpty()) {
            QTemporaryDir out;
            const QString txt =
                OvlTest::ConvertWithOffice(soffice, rtf, u"txt:Text (encoded):UTF8"_qs, u"txt"_qs, out);
            ASSERT_FALSE(txt.isEmpty());
            // The byte order mark that can open a UTF-8 text file is not part of the report and
            // would otherwise count as a difference.
            EXPECT_SAME_TEXT(expected, QString::fromUtf8(OvlTest::ReadAll(txt)).remove(QChar(0xFEFF)));
        }

        const QString printed = Path(u"utskrift.pdf"_qs);
        ASSERT_TRUE(PrintToPdf(*report, printed));
        const QStringList pages = PdfPages(printed);
        EXPECT_EQ(pages.size(), pdfPages);
        QString body;
        // Each page loses its footer, checked against its own page number and the total. The space
        // in front keeps the last word of one page from joining the first word of the next.
        for (int i = 0; i < pages.size(); ++i)
            body += u' ' + TakeOffFooter(pages[i], CLanguage(c.language).GetWord(153), i + 1, int(pages.size()),
                                         u"2024-06-15"_qs);
        EXPECT_SAME_TEXT(expected, body);
    }
}

} // namespace
