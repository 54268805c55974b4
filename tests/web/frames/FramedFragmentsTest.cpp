// The pieces of the framed pages: indentation, notes, addresses as links,
// person links, endnote references and sentence ends.
#include "tests/web/frames/FramedTestSupport.h"

#include "model/Event.h"
#include "model/Note.h"
#include "model/Source.h"
#include "web/frames/FramedFragments.h"
#include "web/frames/SiteFiles.h"

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace FramedTest;

// Only spaces count as blanks here: in the first case the two spaces go, while the tab after them
// stays. An empty text gets no full stop, so a missing part leaves no stray ". " in a page.
TEST(FramedFragments, StripLeadingBlanksAndSentences)
{
    EXPECT_EQ(StripLeadingBlanks("  \tx y"), "\tx y");
    EXPECT_EQ(StripLeadingBlanks("   "), "");
    EXPECT_EQ(StripLeadingBlanks(""), "");
    EXPECT_EQ(TerminateSentence(""), "");
    EXPECT_EQ(TerminateSentence("Född"), "Född. ");
}

TEST(FramedFragments, NotesAsParagraphsAndLines)
{
    CNote note;
    // Each \r\n turns into one line break, so the empty line between the words gives two.
    note.SetText(NotePublic, "Ett\r\n\r\nTre");
    EXPECT_EQ(BuildNoteParagraph(note, false), "<p>Ett<br/><br/>Tre</p>");
    EXPECT_EQ(BuildNoteLines(note, false), "Ett<br/><br/>Tre<br/>&nbsp;");
    // The public text stays in the note; the confidential one follows it after a line break when
    // the second argument is true.
    note.SetText(NoteConfidential, "Hemligt");
    EXPECT_EQ(BuildNoteLines(note, true), "Ett<br/><br/>Tre<br/><br/>Hemligt<br/>&nbsp;");
    CNote one;
    one.SetText(NotePublic, "Bara <en>");
    // A note of a single line gets no closing break and hard space, unlike the longer ones above.
    EXPECT_EQ(BuildNoteLines(one, false), "Bara &lt;en&gt;");
    EXPECT_EQ(BuildNoteParagraph(CNote(), true), "");
    EXPECT_EQ(BuildNoteLines(CNote(), true), "");
}

TEST(FramedFragments, AddressesBecomeLinks)
{
    struct Case {
        QString line, html;
    };
    // A scheme is found in either letter case and even in the middle of a word, and the shown text
    // drops it. An apostrophe stays as it is in plain text but is escaped in an address, since the
    // href itself stands in apostrophes and a raw one would end it early.
    const Case cases[] = {
        {"Skriv mailto:a@b.se nu", "Skriv <a href='mailto:a@b.se' target='_new'>a@b.se</a> nu"},
        {"Se HTTP://X.SE/~ek", "Se <a href='HTTP://X.SE/~ek' target='_new'>X.SE/~ek</a>"},
        {"ordhttps://x.se/a?b=1&c=2 slut",
         "ord<a href='https://x.se/a?b=1&amp;c=2' target='_new'>x.se/a?b=1&amp;c=2</a> slut"},
        {"a < b & \"c\" ~ 'd'", "a &lt; b &amp; &quot;c&quot; ~ 'd'"},
        {"http://x'><script>alert(1)</script>",
         "<a href='http://x&#39;&gt;&lt;script&gt;alert(1)&lt;/script&gt;' "
         "target='_new'>x&#39;&gt;&lt;script&gt;alert(1)&lt;/script&gt;</a>"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkifyText(c.line), c.html) << c.line.toStdString();
}

TEST(FramedFragments, PersonLinksAndSourceReferences)
{
    SiteScope site;
    SiteArchive archive;
    CPerson* shown = archive.Exported("Anna", CPerson::Woman);
    CPerson* plain = archive.Person("Bo", CPerson::Man);
    // Stems must be given out before the links are built, because a link takes its file name from
    // m_strTransientText.
    AssignPersonStems(*GetPersons(), true);
    EXPECT_EQ(BuildPersonLink(shown), "<a href='p" + shown->m_strTransientText + ".html'>Anna Ek</a>");
    EXPECT_EQ(BuildPersonLink(plain), "Bo Ek");
    EXPECT_EQ(BuildPersonLink(nullptr), "");
    EXPECT_EQ(BuildPersonLinkWithYears(archive.job, plain), plain->GetNumberTitleNameWithYears(4).ToHtml());

    CSource* source = NewSource();
    source->SetName("Bok");
    CSourceCitation citation;
    citation.SetSource(source);
    std::unique_ptr<CEvent> a(NewEvent(6)), b(NewEvent(17)), none(NewEvent(6));
    a->SetCitation(citation);
    b->SetCitation(citation);
    CSourceNoteList endnotes;
    // There is no reference without a list to number it in, nor for an event that cites no source.
    EXPECT_EQ(BuildSourceReference(archive.job, a.get(), nullptr), "");
    EXPECT_EQ(BuildSourceReference(archive.job, none.get(), &endnotes), "");
    const QString first = BuildSourceReference(archive.job, a.get(), &endnotes);
    EXPECT_TRUE(first.startsWith(" <a href='#Source1' title='")) << first.toStdString();
    EXPECT_TRUE(first.endsWith("'>[1]</a>"));
    // The second event carries the same citation, so it gets number 1 again and not a new number.
    EXPECT_EQ(BuildSourceReference(archive.job, b.get(), &endnotes), first);
    delete source;

    // This name also lands in an href within apostrophes, so its own apostrophe has to be escaped.
    GetHTMLOptions().StartPage = "it's.html";
    const QString footer = BuildPageFooter();
    EXPECT_TRUE(footer.startsWith("\r\n<div class='start_page'>\r\n<a href='it&#39;s.html' target='_parent'>&lt;&lt; "))
        << footer.toStdString();
    EXPECT_TRUE(footer.contains("<div class='footer'>\r\nSkapad av "));
}
