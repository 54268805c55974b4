/*
 * Checks the text, sort and archive rules of notes, places, sources, citations, submitters and
 * name settings. Most archive tests write an object with Store and read the bytes back with Load
 * under a version string, so that string decides which layout is expected. Older layouts are put
 * together by hand from WideText pieces. The tests that switch the global g_nPlaceDisplayMode set
 * it back to 0 at their end, since every test in the process shares it.
 */
#include "ModelTestSupport.h"

#include "foundation/Registry.h"
#include "model/Event.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Place.h"
#include "model/Source.h"
#include "model/Submitter.h"
#include "model/PersonIdentification.h"

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace ModelTest;

namespace {

// Part 0 of a note is its public text and part 1 its confidential text. Both go through SetText,
// so what is read back can differ from the argument, for instance where it holds tabs.
CNote MakeNote(const QString& text, const QString& confidential = {})
{
    CNote n;
    n.SetText(0, text);
    n.SetText(1, confidential);
    return n;
}

} // namespace

TEST(Model, SerialClassesAreRegisteredWithSchemaOne)
{
    const char* names[] = {"CNote", "CPlace", "CSource", "CSourceCitation", "CEvent", "CMultimedia",
                           "CPhoto", "CEvents", "CPlaces", "CSources", "CMultimedias", "CPhotos",
                           "CSubmitter", "CAddress", "CDate"};
    // Referencing the classes keeps their files linked in.
    ASSERT_NE(CEvent::GetThisClass(), nullptr);
    for (const char* name : names) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(QByteArray(name));
        // The fatal form is needed here, because the next check reads through the pointer.
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_EQ(cls->m_wSchema, 1) << name;
    }
    // The lookup result is used without a null check, since the loop has already asserted that
    // CPhoto is registered.
    EXPECT_TRUE(CRuntimeClass::FromName(QByteArray("CPhoto"))->IsDerivedFrom(CMultimedia::GetThisClass()));
}

TEST(Note, TextRules)
{
    CNote n;
    // The inner tab turns into one space, and the closing line break and tab are dropped. The two
    // spaces in front of them stay, so trailing spaces count as text.
    n.SetText(0, QStringLiteral("a\tb  \r\n\t"));
    EXPECT_EQ(n.GetText(0), QStringLiteral("a b  "));
    // A part index out of range is ignored without an error and must not spill over into part 1.
    n.SetText(5, QStringLiteral("ignored"));
    EXPECT_EQ(n.GetText(1), QString());

    // Index 2 asks about both parts together. A lone tab and a lone line feed each leave nothing
    // behind.
    EXPECT_TRUE(MakeNote(QStringLiteral("\t"), QStringLiteral("\n")).IsEmpty(2));
    // An unknown index reports empty even though part 0 holds text.
    EXPECT_TRUE(MakeNote(QStringLiteral("x")).IsEmpty(3));

    // The blank before a line break goes, but the one at the very end of the text stays. The empty
    // line between keeps its own entry, which makes the count 3.
    const CStrings lines = MakeNote(QStringLiteral("a \r\n\r\nb ")).GetLines(0);
    ASSERT_EQ(lines.GetCount(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("a"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("b "));

    // A public part of blanks only adds neither a line nor a separator, so just the confidential
    // line is left. When both parts hold text, as in the next case, an empty line is put between
    // them.
    EXPECT_EQ(MakeNote(QStringLiteral(" \r\n"), QStringLiteral("hemligt")).GetLines(2).GetCount(), 1);
    const CStrings both = MakeNote(QStringLiteral("a"), QStringLiteral("b")).GetLines(2);
    ASSERT_EQ(both.GetCount(), 3);
    EXPECT_EQ(both[1], QString());

    // GetText(2) is less strict than GetLines(2): the lone space counts as a public part here and
    // is joined to the confidential one by two line breaks.
    EXPECT_EQ(MakeNote(QStringLiteral(" "), QStringLiteral("c")).GetText(2), QStringLiteral(" \r\n\r\nc"));
    EXPECT_EQ(MakeNote(QStringLiteral("ett\r\ntvå")).GetSingleLineText(0), QStringLiteral("ett två"));
    EXPECT_EQ(MakeNote(QStringLiteral("\r\n\r\n")).GetSingleLineText(0), QString());
    // Spaces and line breaks vanish from both parts, and no separator is put between them.
    EXPECT_EQ(MakeNote(QStringLiteral("a b\r\n"), QStringLiteral("c d")).GetTextWithoutBlanks(2), QStringLiteral("abcd"));

    CNote withBreaks;
    withBreaks.Assign(MakeNote(QStringLiteral("x")));
    // A closing line break makes no difference to the comparison, while a closing space does.
    EXPECT_TRUE(NotesEqual(withBreaks, MakeNote(QStringLiteral("x\r\n"))));
    EXPECT_FALSE(NotesEqual(withBreaks, MakeNote(QStringLiteral("x "))));
}

TEST(Note, LoadsEveryArchiveForm)
{
    const QByteArray text = WideText(QStringLiteral("text"));
    auto flag = [](int32_t v) { return Store([&](CArchive& ar) { ar << v; }); };
    // The rows cover three layouts. "0.6" holds one text, "1.0" and "2.2" add a 32-bit flag, and
    // "3.0" holds two texts. Only flag 1 moves the single text to the confidential part: 0 and 7
    // both leave it public.
    const struct {
        const char* version;
        QByteArray bytes;
        const char* publicText;
        const char* confidential;
    } cases[] = {
        {"0.6", text, "text", ""},
        {"2.2", text + flag(1), "", "text"},
        {"2.2", text + flag(0), "text", ""},
        {"1.0", text + flag(7), "text", ""},
        {"3.0", text + WideText(QStringLiteral("c")), "text", "c"},
    };
    for (const auto& c : cases) {
        CNote n;
        Load(c.bytes, QString::fromLatin1(c.version), [&](CArchive& ar) { n.Serialize(ar); });
        EXPECT_EQ(n.GetText(0), QString::fromUtf8(c.publicText)) << c.version;
        EXPECT_EQ(n.GetText(1), QString::fromUtf8(c.confidential)) << c.version;
    }
}

TEST(Place, ReversedNamesAndSortKeys)
{
    // The name is split at commas, the pieces are trimmed and their order is turned round. A comma
    // at the end adds no empty piece, but one at the start does, so ",Uppsala" becomes "Uppsala, "
    // with the empty piece last.
    const struct {
        const char* name;
        const char* reversed;
    } cases[] = {
        {"Ovansjö , Gävleborg,  Sverige ", "Sverige, Gävleborg, Ovansjö"},
        {"Uppsala, Sverige,", "Sverige, Uppsala"},
        {",Uppsala", "Uppsala, "},
        {"  Uppsala ", "Uppsala"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReversePlaceName(QString::fromUtf8(c.name)), QString::fromUtf8(c.reversed)) << c.name;

    CPlace place;
    place.SetName(QStringLiteral("Ovansjö, Sverige"));
    // Mode 0 shows the name as entered and mode 1 shows it reversed. The sort key follows the
    // displayed form, so a change of mode also changes the order of places.
    g_nPlaceDisplayMode = 0;
    EXPECT_EQ(place.GetDisplayName(), QStringLiteral("Ovansjö, Sverige"));
    EXPECT_EQ(place.GetSortKey(), QStringLiteral("aOvansjö, Sverige"));
    g_nPlaceDisplayMode = 1;
    EXPECT_EQ(place.GetDisplayName(), QStringLiteral("Sverige, Ovansjö"));
    EXPECT_TRUE(place.GetUniqueSortKey().startsWith(QStringLiteral("aSverige, Ovansjö")));
    // One marker letter, the 16 characters of "Sverige, Ovansjö" and a suffix of 8 characters.
    EXPECT_EQ(place.GetUniqueSortKey().size(), 1 + 16 + 8);
    g_nPlaceDisplayMode = 0;
    // A place without a name gets the marker "b" in place of "a", which sorts it after the named
    // ones, and it has no suffix even in the unique key.
    CPlace empty;
    EXPECT_EQ(empty.GetSortKey(), QStringLiteral("b"));
    EXPECT_EQ(empty.GetUniqueSortKey(), QStringLiteral("b"));
}

TEST(Place, DisplaySettingOnlyKnowsOneAndZero)
{
    RegInitApplication(QStringLiteral("Tolvhus"), QStringLiteral("Ovrelund 4"));
    // The stored 2 is no known mode. The global is set to 1 before loading, so the 0 seen
    // afterwards must come from LoadPlaceSettings and not from an earlier value.
    RegWriteInt(MakeStringType(u"Place"), MakeStringType(u"Identification"), 2);
    g_nPlaceDisplayMode = 1;
    LoadPlaceSettings();
    EXPECT_EQ(g_nPlaceDisplayMode, 0);
    SavePlaceSettings();
    // The fallback 9 tells a stored 0 apart from a missing entry.
    EXPECT_EQ(RegReadInt(MakeStringType(u"Place"), MakeStringType(u"Identification"), 9), 0);
    RegWriteInt(MakeStringType(u"Place"), MakeStringType(u"Identification"), 1);
    LoadPlaceSettings();
    EXPECT_EQ(g_nPlaceDisplayMode, 1);
    g_nPlaceDisplayMode = 0;
    RegExitApplication();
}

TEST(Place, NoteOnlyFromVersionThree)
{
    CPlace place;
    place.SetName(QStringLiteral("Uppsala"));
    place.SetNote(MakeNote(QStringLiteral("domkyrka")));
    const QByteArray bytes = Store([&](CArchive& ar) { place.Serialize(ar); });
    CPlace fromNew;
    Load(bytes, QStringLiteral("3.0"), [&](CArchive& ar) { fromNew.Serialize(ar); });
    EXPECT_EQ(fromNew.GetNote().GetText(0), QStringLiteral("domkyrka"));
    CPlace fromOld;
    // The layout before "3.0" ends after the name. Reading a note there would run past the end of
    // these bytes.
    Load(WideText(QStringLiteral("Uppsala")), QStringLiteral("2.2"), [&](CArchive& ar) { fromOld.Serialize(ar); });
    EXPECT_EQ(fromOld.GetName(), QStringLiteral("Uppsala"));
    EXPECT_EQ(fromOld.GetNotePtr(), nullptr);

    // Setting a note of blanks only removes the earlier note, so a null pointer means that there
    // is nothing to show.
    place.SetNote(MakeNote(QStringLiteral(" \r\n")));
    EXPECT_EQ(place.GetNotePtr(), nullptr);
}

TEST(Source, CitationQualityAndTexts)
{
    CSource source;
    source.SetName(QStringLiteral("  Husförhör  "));
    EXPECT_EQ(source.GetName(), QStringLiteral("Husförhör"));

    const struct {
        int32_t quality;
        const char* reference;
        int32_t loaded;
    } cases[] = {
        {0, "", 4},      // nothing given: not given
        {0, "s. 12", 0}, // a page text keeps the stated 0
        {7, "s. 12", 0}, // out of range in memory is stored as 0
        {3, "", 3},
    };
    for (const auto& c : cases) {
        CSourceCitation citation;
        citation.SetQuality(c.quality);
        citation.SetReference(QString::fromUtf8(c.reference));
        const QByteArray bytes = Store([&](CArchive& ar) { citation.Serialize(ar); });
        CSourceCitation loaded;
        Load(bytes, QStringLiteral("4.0"), [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.GetQuality(), c.loaded) << c.quality << c.reference;
    }

    CSourceCitation citation;
    citation.SetReference(QStringLiteral("s. 12"));
    CDate date;
    date.SetExact(1850, 1, 2);
    citation.SetDate(date);
    // Without a source the full text stays empty, although both a reference and a date are set.
    EXPECT_EQ(citation.GetFullText(), QString());
    citation.SetDate(CDate());
    citation.SetSource(&source);
    EXPECT_EQ(citation.GetFullText(), QStringLiteral("Husförhör, s. 12"));
    // The detail text leaves out the source name, which the full text puts first.
    EXPECT_EQ(citation.GetDetailText(), QStringLiteral("s. 12"));
    EXPECT_TRUE(citation.GetUniqueSortKey().startsWith(QStringLiteral("aHusförhör, s. 12")));
}

TEST(Source, QualityByteOutOfRangeLoadsAsZero)
{
    // The reference keeps this case away from the rule that loads quality 0 without details as 4.
    // The 0 expected below can then only come from the range check on the byte 9.
    CSourceCitation citation;
    citation.SetReference(QStringLiteral("x"));
    QByteArray bytes = Store([&](CArchive& ar) { citation.Serialize(ar); });
    // The quality byte stands right before the null note tag (two bytes).
    bytes[bytes.size() - 3] = 9;
    CSourceCitation loaded;
    Load(bytes, QStringLiteral("4.0"), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetQuality(), 0);
}

TEST(Source, NotesOnlyFromVersionThree)
{
    CSource source;
    source.SetName(QStringLiteral("Kyrkbok"));
    source.SetTitleNote(MakeNote(QStringLiteral("Titel")));
    const QByteArray bytes = Store([&](CArchive& ar) { source.Serialize(ar); });
    CSource loaded;
    Load(bytes, QStringLiteral("3.0"), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetTitleNote().GetText(0), QStringLiteral("Titel"));
    // A note that was never set is still absent after the round trip.
    EXPECT_FALSE(loaded.HasAuthorNote());
    CSource old;
    Load(WideText(QStringLiteral("Kyrkbok")), QStringLiteral("2.2"), [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_FALSE(old.HasTitleNote());
    // Reading an absent note gives empty text, so callers need not ask HasTitleNote first.
    EXPECT_EQ(old.GetTitleNote().GetText(0), QString());
}

TEST(Source, EndnoteNumbers)
{
    CSource source;
    source.SetName(QStringLiteral("Kyrkbok"));
    // Builds a birth event that cites the shared source. The caller must delete it, as the end of
    // the test does.
    auto event = [&](int32_t quality, const QString& page) {
        auto* e = new CEvent(EventBirth);
        CSourceCitation c;
        c.SetSource(&source);
        c.SetQuality(quality);
        c.SetReference(page);
        e->SetCitation(c);
        return e;
    };
    CEvent* a = event(1, {});
    CEvent* b = event(3, {});
    CEvent* c = event(1, QStringLiteral("s. 4"));
    CEvent none(EventBirth);
    for (bool exact : {true, false}) {
        CSourceNoteList list;
        // Numbers start at 1 and belong to the citation, not the event: a and b share 1, the page
        // text of c opens 2, and adding a again returns 1.
        EXPECT_EQ(list.Add(a, exact), 1);
        EXPECT_EQ(list.Add(b, exact), 1) << exact; // no details: same note despite quality
        EXPECT_EQ(list.Add(c, exact), 2);
        EXPECT_EQ(list.Add(a, exact), 1);
        // An event without a citation and a null event both give 0, meaning no note.
        EXPECT_EQ(list.Add(&none, exact), 0);
        EXPECT_EQ(list.Add(nullptr, exact), 0);
        // GetCitation counts from 0, so index 1 is the note numbered 2.
        EXPECT_EQ(list.GetCitation(1).GetReference(), QStringLiteral("s. 4"));
    }
    delete a;
    delete b;
    delete c;
}

TEST(Submitter, AddressLinesAndNote)
{
    CSubmitter submitter;
    submitter.SetName(QStringLiteral("Anna"));
    CAddress address;
    address.AddLine(QStringLiteral("Storgatan 1"));
    // AddLine skips an empty line, which is why the count below is 1. SetLines keeps one, as the
    // round trip with its empty middle line shows.
    address.AddLine(QString());
    CStrings lines;
    lines.Add(QStringLiteral("Storgatan 1"));
    lines.Add(QString());
    lines.Add(QStringLiteral("Uppsala"));
    EXPECT_EQ(address.GetLines().GetCount(), 1);
    address.SetLines(lines);
    submitter.SetAddress(address);
    submitter.SetNote(MakeNote(QStringLiteral("öppet"), QStringLiteral("hemligt")));

    const QByteArray bytes = Store([&](CArchive& ar) { submitter.Serialize(ar); });
    CSubmitter loaded;
    Load(bytes, QStringLiteral("4.0"), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetAddress().GetLines(), lines);
    EXPECT_EQ(loaded.GetNote().GetText(1), QStringLiteral("hemligt"));

    CSubmitter copy;
    copy = submitter;
    EXPECT_EQ(copy.GetNote().GetText(1), QStringLiteral("hemligt"));

    CAddress empty;
    // These bytes are used twice: for the check of their four closing zero bytes, and as the
    // address part of the hand-built old archive below.
    const QByteArray emptyBytes = Store([&](CArchive& ar) { empty.Serialize(ar); });
    EXPECT_EQ(emptyBytes.right(4), QByteArray(4, '\0'));

    // An archive of "0.6" holds the note's public text only.
    QByteArray old = WideText(QStringLiteral("Anna")) + emptyBytes + WideText(QString()) + WideText(QStringLiteral("n"));
    CSubmitter fromOld;
    Load(old, QStringLiteral("0.6"), [&](CArchive& ar) { fromOld.Serialize(ar); });
    EXPECT_EQ(fromOld.GetNote().GetText(0), QStringLiteral("n"));
    EXPECT_EQ(fromOld.GetNote().GetText(1), QString());
}

TEST(PersonIdentification, StoresOnlyKnownValues)
{
    CPersonIdentification id(5, 3);
    const QByteArray bytes = Store([&](CArchive& ar) { id.Serialize(ar); });
    // Both values are out of range and are stored as 0, each in four bytes.
    EXPECT_EQ(bytes, QByteArray::fromHex("0000000000000000"));
    CPersonIdentification loaded;
    // The bytes are two little-endian 32-bit numbers, 1 for the name order and then 2 for the date
    // mode.
    Load(QByteArray::fromHex("0100000002000000"), QStringLiteral("4.0"), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_nNameOrder, 1);
    EXPECT_EQ(loaded.m_nDateMode, 2);
}

TEST(Note, RichTextFormsMarkLinks)
{
    const CNote note = MakeNote(QStringLiteral("Se https://exempel.se\r\nrad två"), QStringLiteral("mailto:a@b.se"));
    const CArray<CText> paragraphs = note.GetParagraphs(2);
    // Two public lines, the empty paragraph between the parts and one confidential line make four.
    ASSERT_EQ(paragraphs.GetCount(), 4u);
    EXPECT_EQ(paragraphs[0].ToString(), QStringLiteral("Se https://exempel.se"));
    // Element 0 is the plain "Se " and element 1 the address, which carries the link.
    EXPECT_TRUE(paragraphs[0].GetAt(1).GetHyperlink(false));
    EXPECT_TRUE(paragraphs[2].IsEmpty());
    const CText single = note.GetSingleLineRichText(2);
    // The line break and the gap between the parts each shrink to one space.
    EXPECT_EQ(single.ToString(), QStringLiteral("Se https://exempel.se rad två mailto:a@b.se"));
}
