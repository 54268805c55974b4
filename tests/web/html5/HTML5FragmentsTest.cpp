// The shared pieces of the HTML5 pages: head, footer, notes, rich text,
// person links, citation markers, relatives' events and the exported-ancestor
// test.
#include "tests/web/html5/Html5TestSupport.h"

#include "foundation/Strings.h"
#include "foundation/Version.h"
#include "model/Event.h"
#include "model/Note.h"
#include "model/Source.h"

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

// Follows a page from its first line to its last: head, footer and end. The line ends are part of
// the expected text, since the pages are written with CR and LF.
TEST(Html5Fragments, HeadFooterAndEnd)
{
    SiteScope site;
    ExportOptionsType job;
    // The ampersand and the quotes have to be escaped, because the name ends up inside a quoted
    // attribute.
    job.Submitter.SetName("Eva & \"Bo\"");
    const QString plain = MakeHtml5PageHeadPlain(job, "A<B");
    EXPECT_TRUE(plain.startsWith("<!DOCTYPE html>\r\n<html lang=\"sv-se\">\r\n  <head>\r\n    <meta charset=\"UTF-8\">\r\n"));
    EXPECT_TRUE(plain.contains("    <meta name=\"author\" content=\"Eva &amp; &quot;Bo&quot;\">\r\n"));
    EXPECT_TRUE(plain.contains("    <meta name=\"generator\" content=\"" + GetProductNameAndVersion() + "\">\r\n"));
    // The plain head leaves the keywords tag out altogether instead of writing an empty one.
    EXPECT_FALSE(plain.contains("keywords"));
    EXPECT_TRUE(plain.contains("    <title>A&lt;B</title>\r\n"));
    EXPECT_TRUE(plain.endsWith("  <body onload='onLoad()'>\r\n    <div id=\"header\" class=\"header\"></div>\r\n"));

    CStrings keywords;
    keywords.Add("Ek");
    keywords.Add("A&B");
    // The last argument is markup and goes in unescaped, between the style sheet link and the
    // script. The keywords are text: they are escaped and joined by commas, so "Ek" and "A&B"
    // become Ek,A&amp;B.
    const QString head = MakeHtml5PageHead(job, "T", keywords, "    <style>x</style>\r\n");
    EXPECT_TRUE(head.contains("    <meta name=\"keywords\" content=\"Ek,A&amp;B\">\r\n"));
    EXPECT_TRUE(head.contains("<link rel=\"stylesheet\" href=\"style.css\">\r\n    <style>x</style>\r\n    <script src=\"script.js\">"));

    EXPECT_EQ(MakeHtml5Footer(job), "\r\n      <div class=\"footer\">\r\n        Skapad av " + GetProductNameAndVersion() +
                                        "\r\n      </div>\r\n");
    EXPECT_EQ(MakeHtml5PageEnd(), "  </body>\r\n</html>\r\n");
}

TEST(Html5Fragments, NotesAndRichText)
{
    CNote note;
    // The blank line in the note becomes two <br> tags, one for each line end. The ampersand of
    // the address is escaped both in the link target and in the text shown.
    note.SetText(NotePublic, "Första <b>\r\n\r\nSe http://x.se/?a=1&b=2 nu");
    note.SetText(NoteConfidential, "Hemligt");
    // The flag decides whether the confidential text follows the public one. The exact comparison
    // here also shows that nothing of it is written when the flag is false.
    EXPECT_EQ(MakeHtml5NoteText(note, false),
              "Första &lt;b&gt;<br><br>Se <a href=\"http://x.se/?a=1&amp;b=2\">http://x.se/?a=1&amp;b=2</a> nu");
    EXPECT_TRUE(MakeHtml5NoteText(note, true).endsWith("Hemligt"));
    EXPECT_TRUE(MakeHtml5NoteParagraph(note, false).startsWith("<p>Första"));
    EXPECT_TRUE(MakeHtml5NoteParagraph(note, false).endsWith("nu</p>"));
    // An empty note gives no paragraph tags at all, so the page gets no empty paragraph.
    EXPECT_EQ(MakeHtml5NoteParagraph(CNote(), true), "");

    // A link run whose address would end the attribute stays one address.
    CText text;
    text.AddItem(CTextItem(QString("a'b")));
    // The quote and the angle brackets would close the attribute and then the tag. They are
    // escaped in both places where the address is written.
    CTextItem link(QString("http://x/\"><script>"));
    link.SetHyperlink(true);
    text.AddItem(link);
    EXPECT_EQ(MakeHtml5RichText(text),
              "a&#39;b<a href=\"http://x/&quot;&gt;&lt;script&gt;\">http://x/&quot;&gt;&lt;script&gt;</a>");
    // The link attribute of a parent counts when the run sets none.
    CTextAttributes parent;
    parent.SetHyperlink(true);
    CTextItem inherited(QString("http://y"));
    inherited.SetParent(&parent);
    EXPECT_EQ(MakeHtml5RichText(CText(inherited)), "<a href=\"http://y\">http://y</a>");
    // The tilde is written as a character number although HTML gives it no special meaning.
    EXPECT_EQ(MakeHtml5RichText(CText(QString("<~>"))), "&lt;&#126;&gt;");
}

TEST(Html5Fragments, PersonLinksCitationMarkersAndRelativeEvents)
{
    SiteScope site;
    SiteArchive archive;
    // Only the child is marked for the export. The child's name therefore becomes a link, while
    // the mother, who has no page, is written as plain text.
    CPerson* child = archive.Exported("Barn", CPerson::Man);
    CPerson* mother = archive.Person("Mor", CPerson::Woman);
    archive.Family(nullptr, mother, {child});
    // The stems have to be assigned before any link is made, as a link's address is "p", the
    // person's stem and ".html".
    AssignPersonStems(*GetPersons(), false);
    EXPECT_EQ(MakeHtml5PersonLink(child), "<a href='p" + child->m_strTransientText + ".html'>Barn Ek</a>");
    EXPECT_EQ(MakeHtml5PersonLink(mother), "Mor Ek");
    EXPECT_EQ(MakeHtml5PersonLink(nullptr), "");

    CSource* source = NewSource();
    source->SetName("Kyrkbok 'A'");
    CSourceCitation citation;
    citation.SetSource(source);
    // The events belong to no person, so the test owns them. The last has the same type as the
    // first but gets neither date nor citation, which makes it the event without a source.
    std::unique_ptr<CEvent> birth(NewEvent(6)), death(NewEvent(17)), burial(NewEvent(18)), bare(NewEvent(6));
    for (CEvent* e : {birth.get(), death.get(), burial.get()}) {
        e->GetDate().SetExact(1900, 5, 1);
        e->SetCitation(citation);
    }
    ExportOptionsType job;
    CSourceNoteList sources;
    // Without a list of sources there is nothing to number against, so the marker is empty.
    EXPECT_EQ(MakeHtml5CitationMarker(job, birth.get(), nullptr), "");
    // This call must not use up a number, or the marker made next would read [2] and not [1].
    EXPECT_EQ(MakeHtml5CitationMarker(job, bare.get(), &sources), "") << "no source, no number";
    const QString first = MakeHtml5CitationMarker(job, birth.get(), &sources);
    EXPECT_TRUE(first.startsWith(" <a href='#Source1' title='")) << first.toStdString();
    EXPECT_TRUE(first.endsWith("'>[1]</a>"));
    EXPECT_TRUE(first.contains("&#39;A&#39;")) << "the apostrophe cannot end the attribute";
    // Death carries the same citation as birth, so the list finds it again and the whole marker is
    // equal, title included.
    EXPECT_EQ(MakeHtml5CitationMarker(job, death.get(), &sources), first) << "equal citations share a number";

    const QString born = MakeHtml5RelativeEventText(job, child, mother, birth.get(), &sources);
    const QString died = MakeHtml5RelativeEventText(job, child, mother, death.get(), &sources);
    const QString buried = MakeHtml5RelativeEventText(job, child, mother, burial.get(), &sources);
    // The relation word is asked for in the site's own language, so the test holds whatever word
    // the model chooses.
    const QString relation = child->GetRelationWord(GetHtml5Language(), mother);
    EXPECT_TRUE(born.startsWith(relation + " Mor Ek föds ")) << born.toStdString();
    EXPECT_TRUE(died.startsWith(relation + " Mor Ek dör ")) << died.toStdString();
    // Burial has no verb of its own here as birth and death have. Its date and place text follows
    // the name directly.
    EXPECT_TRUE(buried.startsWith(relation + " Mor Ek " + burial->GetDatePlaceText(GetHtml5Language())))
        << buried.toStdString();
    EXPECT_TRUE(born.endsWith("[1]</a>"));
    // With sources turned off the marker is dropped, even though a list is still passed in.
    job.IncludeSources = false;
    EXPECT_FALSE(MakeHtml5RelativeEventText(job, child, mother, birth.get(), &sources).contains("Source"));
    EXPECT_EQ(MakeHtml5RelativeEventText(job, child, nullptr, birth.get(), &sources), "");
    EXPECT_EQ(MakeHtml5RelativeEventText(job, child, mother, nullptr, &sources), "");
    delete source;
}

TEST(Html5Fragments, ExportedAncestors)
{
    ModelTest::TestArchive archive;
    CPerson* child = archive.Man("Barn");
    CPerson* father = archive.Man("Far");
    CPerson* mother = archive.Woman("Mor");
    CPerson* grandmother = archive.Woman("Mormor");
    CPerson* greatGrandmother = archive.Woman("Mormorsmor");
    // The line to the marked person runs only through mothers: Barn, Mor, Mormor, Mormorsmor. The
    // upper two families have no father, so the search must cope with a missing partner.
    archive.Family(father, mother, {child});
    archive.Family(nullptr, grandmother, {mother});
    archive.Family(nullptr, greatGrandmother, {grandmother});
    EXPECT_FALSE(HasExportedAncestor(nullptr));
    EXPECT_FALSE(HasExportedAncestor(child));
    greatGrandmother->SetMark(CPerson::MarkExport);
    EXPECT_TRUE(HasExportedAncestor(child));
    // The father has no parents recorded, and a mark among his wife's ancestors does not count for
    // him.
    EXPECT_FALSE(HasExportedAncestor(father));

    // A person among his own ancestors: the walk ends, and each answer
    // still counts every line.
    CPerson* a = archive.Man("A");
    CPerson* b = archive.Man("B");
    CPerson* m = archive.Woman("M");
    // Together the two families make a ring: b is a's father, and a is b's father.
    archive.Family(b, m, {a});
    archive.Family(a, nullptr, {b});
    CExportedAncestors run;
    EXPECT_FALSE(run.Has(a));
    EXPECT_FALSE(run.Has(b));
    m->SetMark(CPerson::MarkExport);
    // A new object is used once the mark is set, so no answer given before it can be carried over.
    CExportedAncestors second;
    EXPECT_TRUE(second.Has(a));
    EXPECT_TRUE(second.Has(b)) << "b's ancestor a has the exported mother";

    // A collapsed pedigree of 80 generations, each person the child of the
    // same two of the generation before: a walk of every line would never end.
    std::vector<std::pair<CPerson*, CPerson*>> generations;
    generations.push_back({archive.Man("F0"), archive.Woman("M0")});
    // Every step up doubles the number of lines, so from the last generation about 2 to the power
    // of 79 lines lead to the first. The test ends in reasonable time only if a person reached by
    // many lines is not searched anew for each.
    for (int g = 1; g < 80; ++g) {
        CPerson* f = archive.Man("F");
        CPerson* w = archive.Woman("M");
        // The last pair is still the generation before at this point. The new pair is added only
        // after the son has been placed as its child.
        archive.Family(generations.back().first, generations.back().second, {f});
        generations.push_back({f, w});
        // The wife is the husband's sister.
        generations.back().first->GetFamilyAsChild()->AddChild(w);
        // The tie is made from both sides: the family lists her as a child, and she points back to
        // the family.
        w->SetFamilyAsChild(generations.back().first->GetFamilyAsChild());
    }
    EXPECT_FALSE(HasExportedAncestor(generations.back().first));
    // The mark sits on the woman of the first generation, as far from the person asked about as
    // possible.
    generations.front().second->SetMark(CPerson::MarkExport);
    EXPECT_TRUE(HasExportedAncestor(generations.back().second));
}
