// Archives written to GEDCOM and read back: what GEDCOM carries comes back
// equal, in each character set.
#include "gedcom/GEDCOMReader.h"
#include "gedcom/GEDCOMWriter.h"
#include "tests/gedcom/ImportSupport.h"

#include "dates/Date.h"
#include "foundation/SimpleFile.h"
#include "model/ExportOptions.h"
#include "model/Multimedia.h"

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

namespace {

// Reads one of a note's two texts. The Note helper below puts the open text in part 0 and the
// confidential text in part 1, and comparisons that use both show whether the two have been mixed
// up.
QString NoteText(const CNote& note, int part)
{
    return note.GetText(part);
}

// Everything GEDCOM carries of an event, as one text.
QString Describe(const CEvent* e)
{
    // The fields are joined with '|' so that one string comparison covers the event and a failure
    // prints the whole of it. Dates go through FormatGEDCOMDate, so they are compared as the text
    // GEDCOM would carry, not as CDate values.
    QString text = QStringList{QString::number(e->GetType()), e->GetText(), FormatGEDCOMDate(e->GetDate()),
                               e->GetPlaceName(), e->GetPlaceNoteText(), e->GetExtraText(),
                               NoteText(e->GetNote(), 0), NoteText(e->GetNote(), 1)}
                       .join(u'|');
    // The citation adds five more fields, and only when it names a source. An event without one
    // ends after the confidential note.
    const CSourceCitation c = e->GetCitation();
    if (c.GetSource()) {
        text += QStringLiteral("|%1|%2|%3|%4|%5")
                    .arg(c.GetSource()->GetName(), c.GetReference(), FormatGEDCOMDate(c.GetDate()))
                    .arg(c.GetQuality())
                    .arg(NoteText(c.GetNote(), 0));
    }
    return text;
}

QStringList Describe(const CEvents& events)
{
    // Keeps the order of the events, so two lists are equal only with the same events in the same
    // order. One string per event lets a failure show which of them differs.
    QStringList out;
    for (const CEvent* e : events)
        out << Describe(e);
    return out;
}

int IndexOf(const CPersons& persons, const CPerson* p)
{
    // The two archives hold different CPerson objects, so pointers can't be compared across them.
    // The position in the person's own list stands in for the person, and -1 for none, as for a
    // father who isn't known.
    return p ? int(persons.Find(p)) : -1;
}

// Compares two lists of persons and families that should be the same.
void ExpectSameArchive(const CPersons& ap, const CFamilies& af, const CPersons& bp, const CFamilies& bf,
                       const std::function<QString(const QString&)>& pictureFile = nullptr)
{
    // The loops below use one index for both archives, so unequal counts must end the function
    // here. ASSERT returns from this function only; the calling test goes on.
    ASSERT_EQ(ap.GetCount(), bp.GetCount());
    ASSERT_EQ(af.GetCount(), bf.GetCount());
    for (uint32_t i = 0; i < ap.GetCount(); ++i) {
        const CPerson* a = ap[i];
        const CPerson* b = bp[i];
        // Adds the person's name to any failure in this turn of the loop, since the index alone
        // would say little in an archive of thousands.
        SCOPED_TRACE(a->GetGivenNames().toStdString() + " " + a->GetSurnames().toStdString());
        EXPECT_EQ(a->GetGivenNames(), b->GetGivenNames());
        EXPECT_EQ(a->GetSurnames(), b->GetSurnames());
        EXPECT_EQ(a->GetSex(), b->GetSex());
        EXPECT_EQ(a->GetTitle(), b->GetTitle());
        EXPECT_EQ(a->GetOccupations(), b->GetOccupations());
        EXPECT_EQ(a->GetReferenceNumber(), b->GetReferenceNumber());
        EXPECT_EQ(NoteText(a->GetNote(), 0), NoteText(b->GetNote(), 0));
        EXPECT_EQ(NoteText(a->GetNote(), 1), NoteText(b->GetNote(), 1));
        EXPECT_EQ(NoteText(a->GetToDoNote(), 0), NoteText(b->GetToDoNote(), 0));
        EXPECT_EQ(FormatGEDCOMDate(a->GetLastChanged()), FormatGEDCOMDate(b->GetLastChanged()));
        EXPECT_EQ(Describe(a->GetEvents()), Describe(b->GetEvents()));
        EXPECT_EQ(IndexOf(ap, a->GetFather()), IndexOf(bp, b->GetFather()));
        EXPECT_EQ(IndexOf(ap, a->GetMother()), IndexOf(bp, b->GetMother()));
        // Partners are compared as lists of positions, so their order has to survive as well as
        // who they are.
        QList<int> pa, pb;
        for (const CPerson* p : a->GetPartners())
            pa << IndexOf(ap, p);
        for (const CPerson* p : b->GetPartners())
            pb << IndexOf(bp, p);
        EXPECT_EQ(pa, pb);
        // Another count that must hold before both lists are indexed with k.
        ASSERT_EQ(a->GetMultimedias().GetCount(), b->GetMultimedias().GetCount());
        for (uint32_t k = 0; k < a->GetMultimedias().GetCount(); ++k) {
            const CMultimedia* ma = a->GetMultimedias()[k];
            const CMultimedia* mb = b->GetMultimedias()[k];
            EXPECT_EQ(ma->IsDocument(), mb->IsDocument());
            // A picture or document without a title is expected to come back with its file title
            // as the title, so the left side falls back to GetFileTitle in that case.
            EXPECT_EQ(ma->GetTitle().isEmpty() ? ma->GetFileTitle() : ma->GetTitle(), mb->GetTitle());
            // A web address is a document that is also a link. It must come back whole, so
            // pictureFile isn't applied to it. For the other files the caller's function gives the
            // expected name: "C:\Dokument\brev.pdf" becomes "brev.pdf" with the one passed in the
            // field test below. Without a function the name must be unchanged.
            const bool address = ma->IsDocument() && ma->IsWebLink();
            const QString file = pictureFile && !address ? pictureFile(ma->GetFile()) : ma->GetFile();
            EXPECT_EQ(file, mb->GetFile());
            EXPECT_EQ(FormatGEDCOMDate(ma->GetDate()), FormatGEDCOMDate(mb->GetDate()));
            EXPECT_EQ(NoteText(ma->GetNote(), 0), NoteText(mb->GetNote(), 0));
        }
    }
    for (uint32_t i = 0; i < af.GetCount(); ++i) {
        const CFamily* a = af[i];
        const CFamily* b = bf[i];
        EXPECT_EQ(IndexOf(ap, a->GetHusband()), IndexOf(bp, b->GetHusband()));
        EXPECT_EQ(IndexOf(ap, a->GetWife()), IndexOf(bp, b->GetWife()));
        // Children, like partners, must keep their order.
        QList<int> ca, cb;
        for (const CPerson* c : a->GetChildren())
            ca << IndexOf(ap, c);
        for (const CPerson* c : b->GetChildren())
            cb << IndexOf(bp, c);
        EXPECT_EQ(ca, cb);
        EXPECT_EQ(a->GetReferenceNumber(), b->GetReferenceNumber());
        EXPECT_EQ(Describe(a->GetEvents()), Describe(b->GetEvents()));
        EXPECT_EQ(NoteText(a->GetNote(), 0), NoteText(b->GetNote(), 0));
        EXPECT_EQ(NoteText(a->GetNote(), 1), NoteText(b->GetNote(), 1));
        EXPECT_EQ(FormatGEDCOMDate(a->GetLastChanged()), FormatGEDCOMDate(b->GetLastChanged()));
    }
}

class GedcomRoundTripTest : public ::testing::Test {
protected:
    // RoundTrip changes the global options, which outlive the fixture. Resetting them keeps one
    // test's character set from reaching the next.
    void TearDown() override { g_gedcomOptions = GEDCOMOptionsType(); }

    // Writes the lists (every person and family chosen) in a set and reads
    // the file back.
    std::unique_ptr<GedcomTest::Imported> RoundTrip(CPersons& persons, CFamilies& families, CSources& sources, int set,
                                                    bool* lost)
    {
        // Marks the persons for export, and the loop after it sets the lowest flag bit on the
        // families. Both are set on the caller's own objects and stay set after the call, which
        // does no harm when the same lists are written again in another set.
        for (CPerson* p : persons)
            p->SetMark(CPerson::MarkExport);
        for (CFamily* f : families)
            f->m_nFlags |= 1;
        // The character set isn't an argument of ExportGEDCOM; it's handed over through the global
        // options, so it must be set before the export.
        g_gedcomOptions.CharacterSet = set;
        const QString path = m_files.Path(QStringLiteral("round%1.ged").arg(set));
        {
            CSimpleFile file;
            // The inner block ends the writing before the file is read: it is closed here, and
            // only then does the import below open it by its path.
            file.Create(path, CSimpleFile::ModeBytes);
            const ExportOptionsType options;
            // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
            EXPECT_TRUE(ExportGEDCOM(&file, nullptr, &options, &persons, &families, &sources, lost));
            file.Close();
        }
        return GedcomTest::ImportBytes(m_files, GedcomTest::TempFiles::Read(path));
    }

    GedcomTest::TempFiles m_files;
};

CDate Exact(int y, int m, int d)
{
    CDate date;
    // Month and day may be 0 when only the year is given, as in Exact(1851, 0, 0). The casts
    // narrow without a check, so callers must pass values that fit.
    date.SetExact(int16_t(y), uint8_t(m), uint8_t(d));
    return date;
}

CNote Note(const QString& text, const QString& confidential = QString())
{
    CNote note;
    note.SetText(0, text);
    note.SetText(1, confidential);
    return note;
}

} // namespace

TEST_F(GedcomRoundTripTest, TheRoyalFileComesBackTheSameInEachCharacterSet)
{
    const QByteArray royal = OvlTest::ReadAll(OvlTest::DataPath(u"royal92.ged"_qs));
    ASSERT_FALSE(royal.isEmpty()) << "tests/data/royal92.ged is missing";
    auto first = GedcomTest::ImportBytes(m_files, royal);
    // Guards against an import that yields little or nothing, which would otherwise compare equal
    // to its own copy and pass.
    ASSERT_GT(first->persons.GetCount(), 3000u);
    // Each round starts from the first import, not from the round before, so a difference belongs
    // to the set named in the trace.
    for (int set : {1, 0, 2}) {
        SCOPED_TRACE(set);
        // Starts as true so that the check below passes only if the export itself clears it.
        bool lost = true;
        auto again = RoundTrip(first->persons, first->families, first->sources, set, &lost);
        EXPECT_FALSE(lost);
        EXPECT_TRUE(again->result);
        // The places aren't handed to RoundTrip. They reach the file through the events that use
        // them, and the count shows that they were neither dropped nor doubled.
        EXPECT_EQ(again->places.GetCount(), first->places.GetCount());
        EXPECT_EQ(again->sources.GetCount(), first->sources.GetCount());
        ExpectSameArchive(first->persons, first->families, again->persons, again->families);
        // Nothing in the written file is marked when it is read back, but
        // for the note that code page 1252 is not a GEDCOM character set.
        CGEDCOMStream& s = again->reader->GetStream();
        // Collects the text of the marked lines instead of counting them, so a failure shows which
        // lines the reader objected to.
        QStringList marked;
        for (uint32_t i = 0; i < s.GetRecordCount(); ++i) {
            const auto* r = s.GetRecord(i);
            if (r->Error() != 0 || r->Warning() != 0 || r->Notice() != 0)
                marked << r->GetLineText();
        }
        EXPECT_EQ(marked, set == 2 ? QStringList{u"1 CHAR ANSI"_qs} : QStringList());
    }
}

TEST_F(GedcomRoundTripTest, EveryFieldTheWriterWritesComesBack)
{
    CPersons persons;
    CFamilies families;
    CSources sources;
    CPlaces places;
    // The helpers below create an object, add it to its list and return the pointer for further
    // filling. The lists are emptied with DeleteAll at the end of the test.
    auto person = [&](const QString& given, const QString& surname, int sex) {
        CPerson* p = NewPerson();
        p->SetGivenNames(given);
        p->SetSurnames(surname);
        p->SetSex(sex);
        persons.Add(p);
        return p;
    };
    auto place = [&](const QString& name, const QString& note) {
        CPlace* p = NewPlace();
        p->SetName(name);
        p->SetNote(Note(note));
        places.Add(p);
        return p;
    };
    auto source = [&](const QString& name, const QString& title, const QString& author, const QString& publication) {
        CSource* s = NewSource();
        s->SetName(name);
        s->SetTitleNote(Note(title));
        s->SetAuthorNote(Note(author));
        s->SetPublicationNote(Note(publication));
        sources.Add(s);
        return s;
    };
    auto event = [](CEvents& events, int type, const CDate& date, CPlace* where) {
        CEvent* e = NewEvent(type);
        e->SetDate(date);
        e->SetPlace(where);
        events.Add(e);
        return e;
    };
    // The citation is filled as a local value and set on the event last, when it is complete.
    auto cite = [](CEvent* e, CSource* s, int quality, const QString& page, const CDate& date, const QString& text) {
        CSourceCitation c;
        c.SetSource(s);
        c.SetQuality(quality);
        c.SetReference(page);
        c.SetDate(date);
        c.SetNote(Note(text));
        e->SetCitation(c);
    };
    CSource* church = source(u"Husförhör Öja"_qs, u"Husförhörslängd\r\nÖja församling"_qs, u"Kyrkoherden"_qs,
                             u"Landsarkivet"_qs);
    // A source with a name only, to show that its empty notes come back empty: "Bouppteckning|||"
    // in the list checked below.
    CSource* bare = source(u"Bouppteckning"_qs, QString(), QString(), QString());
    CPlace* oja = place(u"Öja, Uppland"_qs, u"Socken i Uppland"_qs);
    CPlace* lund = place(u"Lund"_qs, QString());

    CPerson* karl = person(u"Karl Johan"_qs, u"Åberg"_qs, CPerson::Man);
    karl->SetReferenceNumber(u"1"_qs);
    karl->SetTitle(u"Kyrkvärd"_qs);
    karl->SetOccupations(u"bonde, smed"_qs);
    // The note has a single line break, an empty line between paragraphs and a run of 130 letters
    // without a space, so both line breaks and long lines must be put together again exactly.
    karl->SetNote(Note(u"Första stycket\r\nandra raden\r\n\r\nAndra stycket "_qs + QString(130, u'x'), u"Hemligt"_qs));
    karl->SetToDoNote(Note(u"Leta i mantalslängden"_qs));
    karl->SetLastChanged(Exact(2024, 5, 17));
    CEvent* birth = event(karl->GetEvents(), EventBirth, Exact(1850, 3, 4), oja);
    cite(birth, church, 3, u"s. 12"_qs, Exact(1851, 0, 0), u"Född i byn"_qs);
    birth->SetNote(Note(u"Tvilling"_qs, u"Oäkta?"_qs));
    CEvent* death = event(karl->GetEvents(), EventDeath, CDate(), lund);
    // The four dates that follow the exact one differ in kind: a range with a month missing at one
    // end, an interpreted date with its phrase, and plain text, beside events with no date of
    // their own.
    CDate between;
    between.SetBetween(1910, 0, 0, 1912, 6, 0);
    death->SetDate(between);
    death->SetExtraText(u"lunginflammation"_qs);
    // Only the source and the quality are given, so the page, date and text must come back empty.
    cite(death, bare, 2, QString(), CDate(), QString());
    CEvent* own = event(karl->GetEvents(), EventOwnPersonal, CDate(), nullptr);
    own->SetText(u"Soldattorp"_qs);
    CDate interpreted;
    interpreted.SetInterpreted(1880, 0, 0, u"enligt Sägen"_qs);
    own->SetDate(interpreted);
    CDate text;
    text.SetText(u"vid Krigets slut"_qs);
    event(karl->GetEvents(), EventResidence, text, oja);
    // Three media for the three cases in ExpectSameArchive: a picture in a folder, a web link with
    // a title, and a document with a full path and no title.
    CMultimedia* picture = NewMultimedia();
    picture->SetFile(u"bilder\\karl.jpg"_qs);
    picture->SetNote(Note(u"Vid gården"_qs));
    picture->SetDate(Exact(1890, 0, 0));
    karl->GetMultimedias().Add(picture);
    CMultimedia* link = NewMultimedia();
    link->SetFile(u"https://example.org/karl?id=1"_qs);
    link->SetDocumentFlag(1);
    link->SetTitle(u"Webbsida"_qs);
    karl->GetMultimedias().Add(link);
    CMultimedia* document = NewMultimedia();
    document->SetFile(u"C:\\Dokument\\brev.pdf"_qs);
    document->SetDocumentFlag(1);
    karl->GetMultimedias().Add(document);

    CPerson* anna = person(u"Anna"_qs, u"Öberg"_qs, CPerson::Woman);
    anna->SetLastChanged(Exact(2024, 1, 2));
    CPerson* lisa = person(u"Lisa"_qs, u"Åberg"_qs, CPerson::Woman);
    // An empty change date, which must come back empty and not as the day of the export or import.
    lisa->SetLastChanged(CDate());
    CFamily* family = NewFamily();
    // The links are made in both directions, from the family to its members and from each member
    // back to the family.
    family->SetHusband(karl);
    family->SetWife(anna);
    family->AddChild(lisa);
    lisa->SetFamilyAsChild(family);
    karl->AddFamily(family);
    anna->AddFamily(family);
    family->SetReferenceNumber(u"F1"_qs);
    family->SetNote(Note(u"Gifta i Öja"_qs, u"Trolovade tidigt"_qs));
    family->SetLastChanged(Exact(2024, 2, 3));
    CEvent* marriage = event(family->GetEvents(), EventMarriage, Exact(1875, 10, 1), oja);
    cite(marriage, church, 1, u"s. 40"_qs, CDate(), QString());
    event(family->GetEvents(), EventOwnFamily, Exact(1876, 0, 0), nullptr)->SetText(u"Flyttade"_qs);
    families.Add(family);

    for (int set : {1, 0, 2}) {
        SCOPED_TRACE(set);
        bool lost = true;
        auto back = RoundTrip(persons, families, sources, set, &lost);
        EXPECT_FALSE(lost);
        // The picture and the document lose their folders, as files of an
        // import do; the web address stays.
        ExpectSameArchive(persons, families, back->persons, back->families,
                          [](const QString& file) { return file.mid(file.lastIndexOf(u'\\') + 1); });
        // ExpectSameArchive sees sources only through citations, so their title, author and
        // publication notes are checked here, in list order.
        QStringList names;
        for (const CSource* s : back->sources)
            names << s->GetName() + u'|' + NoteText(s->GetTitleNote(), 0) + u'|' + NoteText(s->GetAuthorNote(), 0) +
                         u'|' + NoteText(s->GetPublicationNote(), 0);
        EXPECT_EQ(names, (QStringList{u"Husförhör Öja|Husförhörslängd\r\nÖja församling|Kyrkoherden|Landsarkivet"_qs,
                                      u"Bouppteckning|||"_qs}));
        // Place notes are already part of each event's text; this also checks that Öja, used by
        // several events, comes back as one place.
        QStringList placeNames;
        for (const CPlace* p : back->places)
            placeNames << p->GetName() + u'|' + NoteText(p->GetNote(), 0);
        EXPECT_EQ(placeNames, (QStringList{u"Öja, Uppland|Socken i Uppland"_qs, u"Lund|"_qs}));
    }

    // Frees what the helpers made, after the last round has used it. The archives read back are
    // held by their own pointers and are gone with each turn of the loop.
    families.DeleteAll();
    persons.DeleteAll();
    places.DeleteAll();
    sources.DeleteAll();
}

TEST_F(GedcomRoundTripTest, ANameReadFromAnyNAMEValueIsWrittenSoThatItReadsBackTheSame)
{
    // NAME values the grammar takes and values it refuses (too many slashes,
    // a part over 120 characters): what the reader makes of each is written
    // as given names, " /", surnames and "/", and reads back as the same
    // name. No slash is left in the given names, where it would end them.
    const QString a121(121, u'a');
    const QString values[] = {
        u"Anna Maria /Svensson/"_qs,
        u"Anna /Svensson"_qs,
        u"/Svensson/"_qs,
        u"Karl /Berg/ jr"_qs,
        u"Karl Johan"_qs,
        u"Karl /Berg/ af/"_qs,
        u"Karl /Berg//"_qs,
        u"/"_qs,
        u"A /B/ C /D"_qs,
        u"Per /Lind/ Berg /Ek/ Al"_qs,
        u"A /B/ C /D/ E"_qs,
        u"a/b/c/d/"_qs,
        u"a/b/c/d/e"_qs,
        u"A ///"_qs,
        u"A ////x"_qs,
        a121 + u" /Berg/ jr"_qs,
        u"Karl /Berg/ "_qs + a121,
        u"Karl /Berg/ "_qs + a121 + u"/ jr"_qs,
        u"Anna /"_qs + a121 + u"/x/y"_qs,
    };
    QString records;
    int n = 0;
    // Gives one INDI record for each value, numbered from @I1@. The value is put in last, so
    // nothing in it can be taken for a place marker.
    for (const QString& value : values)
        records += QStringLiteral("0 @I%1@ INDI\n1 NAME %2\n").arg(++n).arg(value);
    auto first = GedcomTest::ImportBytes(m_files, GedcomTest::Gedcom(records));
    // A refused NAME value must still give a person; none may be skipped.
    ASSERT_EQ(first->persons.GetCount(), uint32_t(n));
    for (const CPerson* p : first->persons)
        EXPECT_FALSE(p->GetGivenNames().contains(u'/')) << p->GetGivenNames().toStdString();
    bool lost = true;
    // The persons stand alone, so empty lists are written, and the comparison then also requires
    // that no family appears on reading.
    CFamilies families;
    CSources sources;
    auto back = RoundTrip(first->persons, families, sources, 1, &lost);
    EXPECT_FALSE(lost);
    ExpectSameArchive(first->persons, families, back->persons, back->families);
}

TEST_F(GedcomRoundTripTest, ANameOfAnyLengthComesBackWithItsLogLine)
{
    // The writer puts a name of any length on its NAME line; the grammar
    // refuses a part of more than 120 characters, and the import keeps the
    // name all the same and logs the line as a syntax error that says the
    // name is split at its slashes.
    QString given;
    // Repeats 29 letters, so the index stays between 0 and 28. The changing letters reveal a piece
    // that is lost or moved, which a run of one letter would hide, and å, ä and ö take more than
    // one byte in UTF-8.
    for (int i = 0; given.size() < 10000; ++i)
        given += QChar(u"abcdefghijklmnopqrstuvwxyzåäö"[i % 29]);
    ASSERT_EQ(given.size(), 10000);
    CPersons persons;
    CFamilies families;
    CSources sources;
    // Puts the long text once in the given names and once in the surnames, since either part can
    // break the limit.
    for (const auto& [first, last] : {std::pair{given, u"Berg"_qs}, std::pair{u"Anna Maria"_qs, given}}) {
        CPerson* p = NewPerson();
        p->SetGivenNames(first);
        p->SetSurnames(last);
        persons.Add(p);
    }
    bool lost = true;
    auto back = RoundTrip(persons, families, sources, 1, &lost);
    EXPECT_FALSE(lost);
    ExpectSameArchive(persons, families, back->persons, back->families);
    CGEDCOMStream& stream = back->reader->GetStream();
    QStringList expected;
    // Finds the two long lines by size: "1 NAME " with 10000 letters, " /Berg/" and nothing more
    // is 10014 characters. Their line numbers go into the expected log text, so the test doesn't
    // depend on how many lines the header takes.
    for (uint32_t i = 0; i < stream.GetRecordCount(); ++i) {
        const auto* r = stream.GetRecord(i);
        // The persons' NAME lines, not the submitter's.
        if (r->GetLineText().startsWith(u"1 NAME "_qs) && r->GetLineText().size() > 10000) {
            EXPECT_EQ(r->Error(), CGEDCOMStream::ErrorSyntax);
            expected << QStringLiteral("*** FEL rad %1 - Syntax fel. Namnet delas upp vid snedstrecken\r\n")
                            .arg(r->LineNumber());
        }
    }
    // Without this, an empty list would let the loop over the log lines pass with nothing checked.
    ASSERT_EQ(expected.size(), 2);
    // The same argument goes to WriteLogFile and GetLogPath, so the file read is the one just
    // written.
    back->reader->WriteLogFile(0);
    const QByteArray log = GedcomTest::TempFiles::Read(CGEDCOMReader::GetLogPath(0));
    // The log is read as bytes but holds UTF-16, two bytes to a unit, hence the halved size.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(log.constData()), log.size() / 2);
    for (const QString& line : expected)
        EXPECT_EQ(text.count(line), 1) << line.toStdString();
    // The totals of two errors, no warnings and no notices show that nothing else in the file was
    // logged.
    EXPECT_TRUE(text.contains(u" - 2 fel, 0 varning(ar), 0 påpekande"_qs));
    persons.DeleteAll();
}
