/*
 * Stores persons and families to bytes, loads them back and checks the family class beside that. A
 * graph of linked records goes through the archive into a second graph, and the two are compared
 * as text, by pointer and byte for byte. Older layouts are written by hand, field by field, and
 * loaded under their version text to show which defaults fill the fields they lack. The archive
 * version, the name of the person being loaded and the completion lists are globals, so the tests
 * clear or reset them around a load.
 */
#include "ModelTestSupport.h"
#include "PersonTestSupport.h"

#include "foundation/Language.h"
#include "foundation/Version.h"
#include "model/LoadingState.h"
#include "model/AutoComplete.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/Multimedia.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <vector>

using namespace Tolvhus;
using namespace ModelTest;

namespace {

// The archive writes a null object pointer as a 16-bit zero; the expected layout below uses it for
// each absent family, list and note.
const QByteArray kNullTag = QByteArray(2, '\0');

// A missing note gives a dash and a note with two empty texts a bare bar, so the two cases stay
// apart in a comparison.
QString NoteText(const CNote* note)
{
    return note ? note->GetText(0) + u'|' + note->GetText(1) : u"-"_qs;
}

// The whole graph as text, with records named by their position, so that
// two graphs compare equal exactly when they hold the same data and links.
QString Describe(const CPersons& persons, const CFamilies& families)
{
    // Pointers differ between two graphs, so a link is written as the position in its list, or as
    // a dash for null. In the graph built below, Anna is 1.
    auto personIndex = [&](const CPerson* p) { return p ? QString::number(persons.Find(p)) : u"-"_qs; };
    auto familyIndex = [&](const CFamily* f) { return f ? QString::number(families.Find(f)) : u"-"_qs; };
    // A null place, note or citation turns into a dash, so that the fields after it keep their
    // positions. A citation must have a source, since its name is read without a null check.
    auto events = [&](const CEvents& list) {
        QStringList out;
        for (const CEvent* e : list) {
            const CSourceCitation* c = e->GetCitationPtr();
            out << QString::number(e->GetType()) + u':' + e->GetText() + u':' + e->GetDate().GetSortKey() + u':'
                       + (e->GetPlace() ? e->GetPlace()->GetName() : u"-"_qs) + u':' + NoteText(e->GetNotePtr())
                       + u':' + (c ? c->GetSource()->GetName() + u'/' + c->GetReference() + u'/'
                                        + QString::number(c->GetQuality()) + u'/' + NoteText(c->GetNotePtr())
                                   : u"-"_qs)
                       + u':' + e->GetExtraText();
        }
        return out.join(u';');
    };
    QStringList lines;
    for (const CPerson* p : persons) {
        QStringList own;
        // The list of own families can be null, as it is for CPerson(true), and then the field
        // stays empty.
        if (p->GetOwnFamilies())
            for (const CFamily* f : *p->GetOwnFamilies())
                own << familyIndex(f);
        QStringList media;
        for (const CMultimedia* m : p->GetMultimedias())
            media << m->GetTitle() + u'@' + m->GetFile() + u'@' + NoteText(m->GetNotePtr()) + u'@'
                         + QString::number(m->GetDocumentFlag());
        lines << QStringList{p->GetReferenceNumber(), QString::number(p->GetSex()), p->GetGivenNames(),
                             p->GetSurnames(), p->GetTitle(), p->GetOccupations(),
                             familyIndex(p->GetFamilyAsChild()), own.join(u','), NoteText(p->GetNotePtr()),
                             p->GetLastChanged().GetSortKey(), events(p->GetEvents()), media.join(u','),
                             NoteText(p->GetToDoNotePtr()), QString::number(p->GetFlags())}
                     .join(u" | ");
    }
    // Children are listed in the family's own order, so a changed order counts as a difference.
    for (const CFamily* f : families) {
        QStringList children;
        for (const CPerson* c : f->GetChildren())
            children << personIndex(c);
        lines << QStringList{f->GetReferenceNumber(), personIndex(f->GetHusband()), personIndex(f->GetWife()),
                             children.join(u','), events(f->GetEvents()), NoteText(f->GetNotePtr()),
                             f->GetLastChanged().GetSortKey()}
                     .join(u" | ");
    }
    return lines.join(u'\n');
}

CNote MakeNote(const QString& text, const QString& confidential = QString())
{
    CNote note;
    note.SetText(0, text);
    note.SetText(1, confidential);
    return note;
}

// The document's order: persons, families, places, sources.
struct Graph {
    TestArchive archive;
    CPlaces places;
    CSources sources;
    // The body runs before the members are destroyed, so places and sources go while the persons
    // in archive still exist. Tearing down a person or family must therefore not follow an event
    // to its place or a citation to its source.
    ~Graph()
    {
        places.DeleteAll();
        sources.DeleteAll();
    }
    // Storing and loading both come through here, so one order serves both ways. Uppsala is met
    // first through Per's birth, and the later events and the place list have to lead back to that
    // same object.
    void Serialize(CArchive& ar)
    {
        archive.persons.Serialize(ar);
        archive.families.Serialize(ar);
        places.Serialize(ar);
        sources.Serialize(ar);
    }
};

// Expects an empty graph. The order of the calls fixes the positions by which Describe names the
// records: Per 0, Anna 1, Olof 2, Karin 3 and Erik 4.
void BuildGraph(Graph& g)
{
    TestArchive& a = g.archive;
    CPlace* uppsala = new CPlace;
    uppsala->SetName(u"Uppsala"_qs);
    uppsala->SetNote(MakeNote(u"Domkyrkan"_qs));
    g.places.Add(uppsala);
    CSource* book = new CSource;
    book->SetName(u"Husförhör"_qs);
    g.sources.Add(book);

    CPerson* per = a.Man(u"Per*"_qs);
    per->SetReferenceNumber(u"I:1, 2"_qs);
    per->SetTitle(u"Bonde"_qs);
    per->SetOccupations(u"bonde, nämndeman"_qs);
    per->SetNote(MakeNote(u"Född på gården"_qs, u"hemligt"_qs));
    per->SetToDoNote(MakeNote(u"Leta i bouppteckningen"_qs));
    per->SetFlags(CPerson::FlagColour);
    CDate changed;
    changed.SetExact(2001, 2, 3);
    per->SetLastChanged(changed);
    CEvent* birth = NewEvent(EventBirth);
    birth->GetDate().SetAbout(1850, 3, 0);
    birth->SetPlace(uppsala);
    birth->SetNote(MakeNote(u"enligt prästen"_qs));
    CSourceCitation citation;
    citation.SetSource(book);
    citation.SetReference(u"s. 12"_qs);
    citation.SetQuality(3);
    citation.SetNote(MakeNote(u"tydlig"_qs));
    birth->SetCitation(citation);
    per->GetEvents().Add(birth);
    CEvent* death = NewEvent(EventDeath);
    death->GetDate().SetExact(1920, 5, 6);
    death->SetPlace(uppsala);
    death->SetExtraText(u"lunginflammation"_qs);
    per->GetEvents().Add(death);
    CEvent* own = NewEvent(200);
    own->SetText(u"Flyttade"_qs);
    per->GetEvents().Add(own);
    CMultimedia* picture = NewMultimedia();
    picture->SetTitle(u"Porträtt"_qs);
    picture->SetFile(u"bilder\\per.jpg"_qs);
    picture->SetNote(MakeNote(u"ateljé"_qs));
    per->GetMultimedias().Add(picture);
    CMultimedia* link = NewMultimedia();
    link->SetTitle(u"Webb"_qs);
    link->SetFile(u"https://example.org/per"_qs);
    link->SetDocumentFlag(1);
    per->GetMultimedias().Add(link);

    CPerson* anna = a.Woman(u"Anna"_qs);
    // The bookmark goes into the stored bytes but does not come back from them; the reload test
    // depends on Anna having it.
    anna->SetFlags(CPerson::FlagColour | CPerson::FlagBookmark);
    CPerson* olof = a.Man(u"Olof"_qs);
    CPerson* karin = a.Woman(u"Karin"_qs);
    CPerson* erik = a.Man(u"Erik"_qs);
    CFamily* f = a.Family(per, anna, {olof, karin});
    f->SetReferenceNumber(u"  F1 "_qs);
    f->SetNote(MakeNote(u"Vigda i kyrkan"_qs));
    CEvent* marriage = NewEvent(EventMarriage);
    marriage->GetDate().SetExact(1875, 6, 1);
    marriage->SetPlace(uppsala);
    f->GetEvents().Add(marriage);
    f->SetLastChanged(changed);
    // Anna gets a second family, and Karin, a child in the first, becomes the wife in one without
    // a husband. This covers several own families, links both up and down, and a null partner.
    a.Family(erik, anna);
    a.Family(nullptr, karin);
}

TEST(PersonArchive, AFullGraphReloadsEqual)
{
    Graph original;
    BuildGraph(original);
    const QByteArray bytes = Store([&](CArchive& ar) { original.Serialize(ar); });
    // The bookmark bit is not taken from the file.
    original.archive.persons.GetAt(1)->SetFlags(CPerson::FlagColour);
    const QString before = Describe(original.archive.persons, original.archive.families);

    Graph loaded;
    Load(bytes, u"4.0"_qs, [&](CArchive& ar) { loaded.Serialize(ar); });
    ExpectConsistent(loaded.archive);
    EXPECT_EQ(Describe(loaded.archive.persons, loaded.archive.families), before);
    EXPECT_EQ(loaded.archive.persons.GetAt(1)->GetFlags(), CPerson::FlagColour);
    // Shared records arrive once.
    ASSERT_EQ(loaded.places.GetCount(), 1u);
    const CPerson* per = loaded.archive.persons.GetAt(0);
    // These compare pointers, because Describe writes a place's name and would not notice two
    // separate places both called Uppsala.
    EXPECT_EQ(per->GetEvents().GetAt(0)->GetPlace(), loaded.places.GetAt(0));
    EXPECT_EQ(per->GetEvents().GetAt(1)->GetPlace(), loaded.places.GetAt(0));
    EXPECT_EQ(per->GetEvents().GetAt(0)->GetSource(), loaded.sources.GetAt(0));
    // Writing the loaded graph again gives the same bytes (but the bookmark).
    loaded.archive.persons.GetAt(1)->SetFlags(CPerson::FlagColour | CPerson::FlagBookmark);
    // The bookmark had to be put back because the first bytes hold it. Equal bytes also cover what
    // Describe leaves out, such as the note of the place.
    EXPECT_EQ(Store([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
}

TEST(PersonArchive, StoredLayoutOfAnEmptyPerson)
{
    // CPerson(true) has no list of own families, so a null tag stands for it in the layout.
    CPerson person(true);
    person.SetSex(7);
    person.SetGivenNames(u"Ab"_qs);
    CDate changed;
    changed.SetExact(2000, 1, 2);
    person.SetLastChanged(changed);
    const QByteArray bytes = Store([&](CArchive& ar) { person.Serialize(ar); });
    // In order: reference number, sex, given names, surnames, title and occupations; null tags for
    // the family as child, the own families and the note; the last change; 32-bit counts of zero
    // for events and multimedia; the null to-do note and the flag byte.
    QByteArray expected = WideText(QString()) + QByteArray(1, '\0') + WideText(u"Ab"_qs) + WideText(QString())
                          + WideText(QString()) + WideText(QString()) + kNullTag + kNullTag + kNullTag
                          + Store([&](CArchive& ar) { changed.Serialize(ar); }) + QByteArray(4, '\0')
                          + QByteArray(4, '\0') + kNullTag + QByteArray(1, '\0');
    EXPECT_EQ(bytes.toHex(), expected.toHex()) << "a sex other than 0 and 1 is stored as 0";
}

// A person in the layout of an older version, written field by field.
struct OldPerson {
    uint8_t sex = 1;
    // Matters below "0.4", where the layout has a place field; true puts a whole CPlace there
    // instead of a null tag.
    bool placeReference = false;
    bool withPhoto = false;
    // Loads as FlagColour alone, so the value also shows that another bit in the byte is dropped.
    uint8_t flags = 0x11;
};

// The fields must come in the order CPerson::Serialize reads for the given version. For "0.3" that
// means a place field, the date as three numbers and an end after the events; for "4.0", no place,
// a stored CDate, a multimedia count, a to-do note and flags.
QByteArray WriteOldPerson(const QString& version, const OldPerson& p)
{
    return Store([&](CArchive& ar) {
        ar << u"12"_qs << p.sex << u"Greta-Lena"_qs << u"Holm"_qs << u"Fru"_qs << u"sömmerska"_qs;
        // The other checks compare the version texts directly, which orders them rightly while
        // each has one digit on either side of the point.
        const bool oldest = CompareArchiveVersion(version, u"0.1"_qs) <= 0;
        if (oldest || version < u"0.4"_qs) {
            if (p.placeReference) {
                CPlace place;
                place.SetName(u"Gamla stan"_qs);
                // The place layout of archives below "3.0": its name only.
                ar << uint16_t(0xFFFF) << uint16_t(1) << uint16_t(6);
                ar.Write("CPlace", 6);
                ar << place.GetName();
            } else {
                ar << uint16_t(0);
            }
        }
        ar << uint16_t(0); // family as child
        // An empty list is stored as an object, so the loaded person has a list, while a null tag
        // leaves it without one.
        CFamilies families;
        if (p.placeReference)
            ar << uint16_t(0); // the hand-written place took map numbers the writer does not know of
        else
            ar.WriteObject(&families);
        ar << uint16_t(0); // note
        if (!oldest) {
            // Below "2.2" the date is a 16-bit year and a byte each for month and day; from "2.2"
            // on it is a whole CDate.
            if (version < u"2.2"_qs) {
                ar << int16_t(1901) << uint8_t(2) << uint8_t(3);
            } else {
                CDate changed;
                changed.SetExact(1901, 2, 3);
                changed.Serialize(ar);
            }
        }
        ar << uint32_t(0); // events
        if (oldest)
            return;
        // Version "0.5" keeps photos here and later versions multimedia, while versions below
        // "0.5" have nothing, not even a count.
        if (version == u"0.5"_qs) {
            ar << uint32_t(p.withPhoto ? 1 : 0);
            if (p.withPhoto) {
                ar << uint16_t(0xFFFF) << uint16_t(1) << uint16_t(6);
                ar.Write("CPhoto", 6);
                ar << u"Foto"_qs << u"a.bmp"_qs << uint16_t(0);
                ar << int16_t(1900) << uint8_t(0) << uint8_t(0) << uint8_t(0);
            }
        } else if (version > u"0.5"_qs) {
            ar << uint32_t(0);
        }
        if (version > u"2.2"_qs) {
            ar << uint16_t(0) << p.flags;
        }
    });
}

TEST(PersonArchive, OlderVersionsLoadWithTheirDefaults)
{
    struct Case {
        const char* version;
        bool hasLastChanged;
        bool hasFlags;
    };
    // The versions lie on both sides of the writer's switches: "0.3" still has the place field,
    // "0.4" does not, "1.0" keeps the bare date, "2.2" has a CDate but no flags, and "3.0" has
    // both.
    const Case cases[] = {{"0.1", false, false}, {"0.3", true, false}, {"0.4", true, false},
                          {"0.5", true, false}, {"1.0", true, false}, {"2.2", true, false},
                          {"3.0", true, true}, {"4.0", true, true}};
    for (const Case& k : cases) {
        const QString version = QString::fromLatin1(k.version);
        OldPerson p;
        // The object count below adds one whenever this is set, so it may be true just for the
        // version that writes the photo.
        p.withPhoto = version == u"0.5"_qs;
        const QByteArray bytes = WriteOldPerson(version, p);
        g_strArchiveVersion = GetFileVersionText();
        CPerson person(true);
        // The name and the completion lists keep what an earlier load left in them, so they are
        // emptied before each version.
        g_strLoadingPersonName.clear();
        ClearAutoCompleteLists();
        Load(bytes, version, [&](CArchive& ar) {
            person.Serialize(ar);
            // The list of own families is one object and the photo of "0.5" a second. The person
            // is not counted, because it is serialized directly and not read through a pointer.
            EXPECT_EQ(ar.GetLoadedObjectsOfClass(CObject::GetThisClass()).size(), 1u + (p.withPhoto ? 1u : 0u))
                << k.version;
        });
        EXPECT_EQ(person.GetReferenceNumber(), u"12"_qs) << k.version;
        EXPECT_EQ(person.GetSex(), CPerson::Woman);
        EXPECT_EQ(person.GetOccupations(), u"sömmerska"_qs);
        EXPECT_EQ(g_strLoadingPersonName, u"Greta-Lena Holm"_qs) << k.version;
        // Every layout offers the person's texts to the completion sets.
        EXPECT_EQ(GetSurnameList().GetList(), QStringList{u"Holm"_qs}) << k.version;
        EXPECT_EQ(GetTitleList().GetList(), QStringList{u"Fru"_qs}) << k.version;
        EXPECT_EQ(GetOccupationList().GetList(), QStringList{u"sömmerska"_qs}) << k.version;
        ClearAutoCompleteLists();
        ASSERT_NE(person.GetOwnFamilies(), nullptr) << k.version;
        EXPECT_TRUE(person.GetMultimedias().IsEmpty()) << k.version << ": photos of 0.5 are dropped";
        if (k.hasLastChanged)
            EXPECT_EQ(person.GetLastChanged().GetYear(), 1901) << k.version;
        else
            EXPECT_EQ(person.GetLastChanged().GetSortKey(), CDate::TodayCached().GetSortKey()) << k.version;
        EXPECT_EQ(person.GetFlags(), k.hasFlags ? CPerson::FlagColour : 0) << k.version;
        EXPECT_EQ(person.GetToDoNotePtr(), nullptr);
    }
    // The version is shared with the other tests, so the current one is put back and an old one
    // does not leak into the next.
    g_strArchiveVersion = GetFileVersionText();
}

TEST(PersonArchive, AnOldPlaceReferenceIsReadAndDropped)
{
    for (const char* v : {"0.1", "0.3"}) {
        const QString version = QString::fromLatin1(v);
        OldPerson p;
        p.placeReference = true;
        const QByteArray bytes = WriteOldPerson(version, p);
        CPerson person(true);
        std::vector<CObject*> loaded;
        Load(bytes, version, [&](CArchive& ar) {
            person.Serialize(ar);
            loaded = ar.GetLoadedObjectsOfClass(CPlace::GetThisClass());
        });
        // This stands ahead of the ASSERT lines, because a failing ASSERT leaves the test at once
        // and would skip a reset at the end.
        g_strArchiveVersion = GetFileVersionText();
        ASSERT_EQ(loaded.size(), 1u) << v;
        // Nothing keeps the place; the document's place list would own it.
        const CPlace* place = dynamic_cast<CPlace*>(loaded[0]);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->GetName(), u"Gamla stan"_qs);
        delete place;
        EXPECT_EQ(person.GetOwnFamilies(), nullptr);
        EXPECT_EQ(person.GetTitle(), u"Fru"_qs);
    }
}

// Counterpart of the layout test: there a sex of 7 is stored as 0, here an unknown byte already in
// the data becomes Man.
TEST(PersonArchive, SexBytesOtherThanOneLoadAsMan)
{
    for (const uint8_t sex : {uint8_t(0), uint8_t(2), uint8_t(255)}) {
        OldPerson p;
        p.sex = sex;
        const QByteArray bytes = WriteOldPerson(u"4.0"_qs, p);
        CPerson person(true);
        Load(bytes, u"4.0"_qs, [&](CArchive& ar) { person.Serialize(ar); });
        EXPECT_EQ(person.GetSex(), CPerson::Man) << int(sex);
    }
    g_strArchiveVersion = GetFileVersionText();
}

TEST(PersonArchive, NoteSetters)
{
    CPerson person(true);
    // The public text is blank, so what a setter does with this note depends on whether the
    // confidential text counts. It does for SetNote and does not for SetToDoNote.
    const CNote confidentialOnly = MakeNote(u" \r\n"_qs, u"hemligt"_qs);
    person.SetNote(confidentialOnly);
    EXPECT_NE(person.GetNotePtr(), nullptr);
    // A real to-do note is set first, so that the next call shows the old one being removed and
    // not merely a new one being refused.
    person.SetToDoNote(MakeNote(u"göra"_qs));
    ASSERT_NE(person.GetToDoNotePtr(), nullptr);
    person.SetToDoNote(confidentialOnly);
    EXPECT_EQ(person.GetToDoNotePtr(), nullptr);
    // With both texts blank even SetNote drops the note, and the one set before goes with it.
    person.SetNote(MakeNote(u"\r\n"_qs));
    EXPECT_EQ(person.GetNotePtr(), nullptr);
    CPerson withList(false);
    EXPECT_NE(withList.GetOwnFamilies(), nullptr);
    EXPECT_EQ(person.GetOwnFamilies(), nullptr);
    EXPECT_EQ(person.GetLastChanged().GetSortKey(), CDate::TodayCached().GetSortKey());
}

TEST(FamilyArchive, OldVersionsAndCurrentLayout)
{
    // Up to "0.1": partners, children and events only.
    const QByteArray oldest = Store([](CArchive& ar) { ar << uint16_t(0) << uint16_t(0) << uint32_t(0) << uint32_t(0); });
    // The bytes are two null partners and two zero counts. The fields the layout lacks take their
    // defaults: no reference number, no note and today's date.
    CFamily a;
    Load(oldest, u"0.1"_qs, [&](CArchive& ar) { a.Serialize(ar); });
    EXPECT_TRUE(a.GetReferenceNumber().isEmpty());
    EXPECT_EQ(a.GetNotePtr(), nullptr);
    EXPECT_EQ(a.GetLastChanged().GetSortKey(), CDate::TodayCached().GetSortKey());

    // Above "0.1" and below "2.2": a bare triple, exact when any part is set.
    for (const int16_t year : {int16_t(1850), int16_t(0)}) {
        const QByteArray bytes = Store([&](CArchive& ar) {
            // The reference number now comes first and a null note follows the counts. The two
            // years give 1850-0-0, which loads as Exact, and 0-0-0, which loads as Empty.
            ar << u"F7"_qs << uint16_t(0) << uint16_t(0) << uint32_t(0) << uint32_t(0) << uint16_t(0);
            ar << year << uint8_t(0) << uint8_t(0);
        });
        CFamily f;
        Load(bytes, u"1.0"_qs, [&](CArchive& ar) { f.Serialize(ar); });
        EXPECT_EQ(f.GetReferenceNumber(), u"F7"_qs);
        EXPECT_EQ(f.GetLastChanged().GetKind(), year ? CDate::Exact : CDate::Empty);
        EXPECT_EQ(f.GetLastChanged().GetYear(), year);
    }
    g_strArchiveVersion = GetFileVersionText();
}

TEST(Family, ReferenceNumberNotesAndEvents)
{
    CFamily f;
    f.SetReferenceNumber(u" \tF 12\t "_qs);
    EXPECT_EQ(f.GetReferenceNumber(), u"F 12"_qs);
    f.SetReferenceNumber(u"  \t"_qs);
    EXPECT_TRUE(f.GetReferenceNumber().isEmpty());
    f.SetNote(MakeNote(u"x"_qs));
    EXPECT_TRUE(f.HasAnyNotes());
    f.SetNote(MakeNote(u"\r\n\r\n"_qs));
    EXPECT_EQ(f.GetNotePtr(), nullptr);
    EXPECT_FALSE(f.HasAnyNotes());

    // The later marriage is added first: GetEventDate gives 1840, the first in the list, not 1830,
    // the earliest.
    CEvent* first = NewEvent(EventMarriage);
    first->GetDate().SetExact(1840, 1, 1);
    CEvent* second = NewEvent(EventMarriage);
    second->GetDate().SetExact(1830, 1, 1);
    f.GetEvents().Add(first);
    f.GetEvents().Add(second);
    EXPECT_EQ(f.GetEventDate(EventMarriage).GetYear(), 1840);
    EXPECT_TRUE(f.HasEvent(EventMarriage));
    EXPECT_FALSE(f.HasEvent(EventDivorce));
    EXPECT_TRUE(f.GetEventDate(EventDivorce).IsEmpty());

    // A citation note counts only by its public text.
    CSource source;
    CSourceCitation citation;
    citation.SetSource(&source);
    citation.SetNote(MakeNote(QString(), u"bara hemligt"_qs));
    first->SetCitation(citation);
    // The family's own note was removed above, so the citation alone decides the answer.
    EXPECT_FALSE(f.HasAnyNotes());
    citation.SetNote(MakeNote(u"offentligt"_qs));
    first->SetCitation(citation);
    EXPECT_TRUE(f.HasAnyNotes());
}

// Children that their dates do not order keep the order in which the family
// lists them, also when the archive is written and read again, whenever and
// in whatever order the persons were made.
TEST(Family, ChildrenSortByTheirDatesAndOtherwiseKeepTheirOrder)
{
    struct Child {
        const char* name;
        int32_t type; // the event that dates the child, 0 for none
        // Read when type is not 0. Month and day are the same for every child, so equal years mean
        // the same day.
        int16_t year;
    };
    struct Case {
        const char* what;
        std::vector<Child> listed;
        QStringList expected;
    };
    // The sort has to be stable. In the third case Bo, 1890, and Anna, 1900, move to the front by
    // date, and Utan1 and Utan2 follow in the order they had.
    const Case cases[] = {
        {"no dates: as listed", {{"Malcolm", 0, 0}, {"William", 0, 0}, {"David", 0, 0}},
         {u"Malcolm"_qs, u"William"_qs, u"David"_qs}},
        {"all born: by the dates", {{"Anna", EventBirth, 1900}, {"Bo", EventBirth, 1890}, {"Cilla", EventBirth, 1880}},
         {u"Cilla"_qs, u"Bo"_qs, u"Anna"_qs}},
        {"the undated after the dated, as listed",
         {{"Utan1", 0, 0}, {"Anna", EventBirth, 1900}, {"Utan2", 0, 0}, {"Bo", EventBirth, 1890}},
         {u"Bo"_qs, u"Anna"_qs, u"Utan1"_qs, u"Utan2"_qs}},
        {"born the same day: as listed", {{"Tvilling1", EventBirth, 1900}, {"Tvilling2", EventBirth, 1900},
                                          {"Bo", EventBirth, 1890}},
         {u"Bo"_qs, u"Tvilling1"_qs, u"Tvilling2"_qs}},
        {"a christening stands in for the birth", {{"Utan", 0, 0}, {"Bo", EventBirth, 1900}, {"Döpt", EventChristening, 1895}},
         {u"Döpt"_qs, u"Bo"_qs, u"Utan"_qs}},
        {"christened and born the same day: as listed",
         {{"Döpt", EventChristening, 1900}, {"Född", EventBirth, 1900}},
         {u"Döpt"_qs, u"Född"_qs}},
    };
    const auto names = [](const CFamily* family) {
        QStringList out;
        for (const CPerson* child : family->GetChildren())
            out << child->GetGivenNames();
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The children are made last first, so that their order of making
        // is the reverse of the family's.
        Graph g;
        std::vector<CPerson*> made;
        // Inserting at the front leaves made in the listed order while the persons list is
        // reversed. Of Malcolm, William and David it is David who is made first, so a sort that
        // broke ties by position in the archive would fail.
        for (auto it = c.listed.rbegin(); it != c.listed.rend(); ++it) {
            CPerson* child = g.archive.Man(QString::fromUtf8(it->name));
            if (it->type) {
                CEvent* event = NewEvent(it->type);
                event->GetDate().SetExact(it->year, 5, 1);
                child->GetEvents().Add(event);
            }
            made.insert(made.begin(), child);
        }
        CFamily* family = g.archive.Family(nullptr, nullptr);
        for (CPerson* child : made) {
            family->AddChild(child);
            child->SetFamilyAsChild(family);
        }
        family->SortChildren();
        EXPECT_EQ(names(family), c.expected);
        family->SortChildren();
        EXPECT_EQ(names(family), c.expected) << "sorted twice";

        const QByteArray bytes = Store([&](CArchive& ar) { g.Serialize(ar); });
        Graph loaded;
        Load(bytes, u"4.0"_qs, [&](CArchive& ar) { loaded.Serialize(ar); });
        ASSERT_EQ(loaded.archive.families.GetCount(), 1u);
        CFamily* read = loaded.archive.families.GetAt(0);
        // Checked before sorting, since this shows that the order itself was stored and not just
        // worked out again.
        EXPECT_EQ(names(read), c.expected) << "read back";
        read->SortChildren();
        EXPECT_EQ(names(read), c.expected) << "read back and sorted again";
    }
}

TEST(Families, SortByDateAndChildren)
{
    TestArchive a;
    auto withEvent = [&](int32_t type, int16_t year) {
        CFamily* f = a.Family(nullptr, nullptr);
        CEvent* e = NewEvent(type);
        if (year)
            e->GetDate().SetExact(year, 1, 1);
        f->GetEvents().Add(e);
        return f;
    };
    CFamily* undated = a.Family(nullptr, nullptr);
    CFamily* byChild = withEvent(EventMarriage, 0);
    // The family's marriage has no date, so the birth of this child in 1850 places it, after the
    // banns of 1845.
    CPerson* child = a.Man(u"Barn"_qs);
    CEvent* birth = NewEvent(EventBirth);
    birth->GetDate().SetExact(1850, 1, 1);
    child->GetEvents().Add(birth);
    byChild->AddChild(child);
    child->SetFamilyAsChild(byChild);
    CFamily* married = withEvent(EventMarriage, 1840);
    CFamily* banns = withEvent(EventMarriageBanns, 1845);
    CFamily* divorced = withEvent(EventDivorce, 1800);
    a.families.SortByDate();
    ASSERT_EQ(a.families.GetCount(), 5u);
    // A divorce date counts as well as a marriage date, so the order runs 1800, 1840, 1845, 1850
    // and then the undated family.
    EXPECT_EQ(a.families.GetAt(0), divorced);
    EXPECT_EQ(a.families.GetAt(1), married);
    EXPECT_EQ(a.families.GetAt(2), banns);
    EXPECT_EQ(a.families.GetAt(3), byChild);
    EXPECT_EQ(a.families.GetAt(4), undated);

    CPerson* older = a.Man(u"Äldre"_qs);
    // Without a birth the christening of 1849 dates this child, which puts it ahead of the one
    // born in 1850 although it is added later.
    CEvent* christening = NewEvent(EventChristening);
    christening->GetDate().SetExact(1849, 1, 1);
    older->GetEvents().Add(christening);
    byChild->AddChild(older);
    byChild->AddChild(older);
    older->SetFamilyAsChild(byChild);
    EXPECT_EQ(byChild->GetChildren().GetCount(), 2u) << "a child is added once";
    a.families.SortAllChildren();
    EXPECT_EQ(byChild->GetChildren().GetAt(0), older);
    EXPECT_EQ(byChild->GetChildren().GetAt(1), child);
}

} // namespace
