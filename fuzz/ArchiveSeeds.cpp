// Seeds of the archive reader's fuzz target, made in code: an archive with
// records of every kind (places, sources, citations, notes, pictures and
// links, own events, bookmarks) under the header of every version the
// program reads, the same with a main and current person, and two graphs
// that nest deep (intermarrying generations and a chain of generations),
// and two persons whose names are equal up to a null character.
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"
#include "tests/app/ArchiveHeaders.h"
#include "tests/model/GenerationsSupport.h"

#include <QByteArray>

#include <vector>

using namespace Tolvhus;

namespace {

// Builds graphs of linked records in memory and serializes them into byte arrays, one array for a
// seed. A Records object holds one graph: Person and BuildEveryKind fill it by hand, while the
// generation builders fill it through Sink. Bytes then writes a header and the lists, leaving the
// graph as it was, so one graph can give several seeds. A record belongs to the list it was added
// to, and the links between records are plain pointers that free nothing. MakeFuzzSeeds keeps a
// graph inside its own block, so its records are gone before the next one is built.
struct Records {
    CPersons persons;
    CFamilies families;
    CPlaces places;
    CSources sources;
    CPersons bookmarks;
    ~Records()
    {
        // The bookmarks are left out because they point at persons that also stand in the persons
        // list; deleting through both lists would free those persons twice.
        families.DeleteAll();
        persons.DeleteAll();
        places.DeleteAll();
        sources.DeleteAll();
    }

    ModelTest::GenerationsSink Sink()
    {
        // The callbacks capture this object's address, so the sink must not outlive the Records it
        // came from. Their order is person, family, place.
        return {[this](CPerson* p) { persons.Add(p); }, [this](CFamily* f) { families.Add(f); },
                [this](CPlace* p) { places.Add(p); }};
    }

    QByteArray Bytes(const AppTest::HeaderFields& f, const CPerson* mainPerson = nullptr)
    {
        QByteArray bytes;
        CArchive ar(&bytes, CArchive::store);
        // The header comes first, then persons, families, places, sources and, for headers with
        // the bookmarks field set, the bookmarks. The main person is passed as a pointer and
        // should be one from this graph.
        AppTest::WriteArchiveHeader(ar, f, QStringLiteral("Ovrelund"), mainPerson);
        persons.Serialize(ar);
        families.Serialize(ar);
        places.Serialize(ar);
        sources.Serialize(ar);
        if (f.bookmarks)
            bookmarks.Serialize(ar);
        // The archive writes into the local array, so it is closed before the array is returned.
        ar.Close();
        return bytes;
    }
};

CNote Note(const QString& text, const QString& confidential = QString())
{
    CNote note;
    // Text 0 is the ordinary text and text 1 the confidential one, which is set to a null string
    // when the caller gives none.
    note.SetText(0, text);
    note.SetText(1, confidential);
    return note;
}

CPerson* Person(Records& r, const QString& given, int32_t sex)
{
    CPerson* p = NewPerson();
    p->SetGivenNames(given);
    p->SetSurnames(QStringLiteral("von Holm"));
    p->SetSex(sex);
    // From here the list owns the person, so callers keep the pointer just for setting further
    // fields and links.
    r.persons.Add(p);
    return p;
}

void BuildEveryKind(Records& r)
{
    CPlace* uppsala = new CPlace;
    uppsala->SetName(QStringLiteral("Uppsala"));
    uppsala->SetNote(Note(QStringLiteral("Domkyrkan")));
    r.places.Add(uppsala);
    CPlace* lund = new CPlace;
    lund->SetName(QStringLiteral("Lund"));
    r.places.Add(lund);
    CSource* book = new CSource;
    book->SetName(QStringLiteral("Husförhör"));
    book->SetTitleNote(Note(QStringLiteral("Uppsala domkyrkoförsamling")));
    r.sources.Add(book);

    CPerson* per = Person(r, QStringLiteral("Per*"), CPerson::Man);
    per->SetReferenceNumber(QStringLiteral("I:1, 2"));
    per->SetTitle(QStringLiteral("Bonde"));
    per->SetOccupations(QStringLiteral("bonde, nämndeman"));
    per->SetNote(Note(QStringLiteral("Född på gården"), QStringLiteral("hemligt")));
    per->SetToDoNote(Note(QStringLiteral("Leta i bouppteckningen")));
    per->SetFlags(CPerson::FlagColour);
    CEvent* birth = NewEvent(EventBirth);
    // The last argument is 0 where the exact dates below pass a day, so the seeds also hold a date
    // without one.
    birth->GetDate().SetAbout(1850, 3, 0);
    // Uppsala is shared: the marriage below points at the same place, so the archive has to carry
    // two references to one record.
    birth->SetPlace(uppsala);
    birth->SetNote(Note(QStringLiteral("enligt prästen")));
    CSourceCitation citation;
    citation.SetSource(book);
    citation.SetReference(QStringLiteral("s. 12"));
    citation.SetQuality(3);
    citation.SetNote(Note(QStringLiteral("tydlig")));
    birth->SetCitation(citation);
    per->GetEvents().Add(birth);
    CEvent* death = NewEvent(EventDeath);
    death->GetDate().SetExact(1920, 5, 6);
    death->SetPlace(lund);
    death->SetExtraText(QStringLiteral("lunginflammation"));
    per->GetEvents().Add(death);
    CEvent* own = NewEvent(EventOwnPersonal);
    own->SetText(QStringLiteral("Flyttade"));
    per->GetEvents().Add(own);
    CMultimedia* picture = NewMultimedia();
    picture->SetTitle(QStringLiteral("Porträtt"));
    picture->SetFile(QStringLiteral("bilder\\per.jpg"));
    picture->SetNote(Note(QStringLiteral("ateljé")));
    per->GetMultimedias().Add(picture);
    CMultimedia* link = NewMultimedia();
    link->SetTitle(QStringLiteral("Webb"));
    link->SetFile(QStringLiteral("https://example.org/per"));
    link->SetDocumentFlag(1);
    per->GetMultimedias().Add(link);

    CPerson* anna = Person(r, QStringLiteral("Anna"), CPerson::Woman);
    CPerson* olof = Person(r, QStringLiteral("Olof"), CPerson::Man);
    CPerson* karin = Person(r, QStringLiteral("Karin"), CPerson::Woman);
    CFamily* family = NewFamily();
    r.families.Add(family);
    family->SetReferenceNumber(QStringLiteral("F1"));
    // Family links are set by hand on both sides: the family names its husband, wife and children,
    // and those persons name the family.
    family->SetHusband(per);
    family->SetWife(anna);
    per->AddFamily(family);
    anna->AddFamily(family);
    for (CPerson* child : {olof, karin}) {
        family->AddChild(child);
        child->SetFamilyAsChild(family);
    }
    family->SetNote(Note(QStringLiteral("Vigda i kyrkan")));
    CEvent* marriage = NewEvent(EventMarriage);
    marriage->GetDate().SetExact(1875, 6, 1);
    marriage->SetPlace(uppsala);
    family->GetEvents().Add(marriage);
    CFamily* alone = NewFamily();
    r.families.Add(alone);
    // A family with a wife but no husband or children. Karin is thus a child in one family and a
    // wife in another.
    alone->SetWife(karin);
    karin->AddFamily(alone);
    // Sorting waits until the names are set, and it decides which person GetAt returns for a given
    // index later.
    r.persons.Sort(0, 1);
    r.bookmarks.Add(anna);
    r.bookmarks.Add(per);
}

} // namespace

std::vector<QByteArray> MakeFuzzSeeds()
{
    std::vector<QByteArray> seeds;
    {
        Records r;
        BuildEveryKind(r);
        // The same graph is written once for each header, and the block adds one more seed with a
        // main person: five headers would give six seeds here.
        for (const AppTest::HeaderFields& f : AppTest::kArchiveVersions)
            seeds.push_back(r.Bytes(f));
        const AppTest::HeaderFields& current = AppTest::kArchiveVersions[std::size(AppTest::kArchiveVersions) - 1];
        // Index 1 exists because BuildEveryKind adds four persons; it means the second in sorted
        // order, not the second created.
        seeds.push_back(r.Bytes(current, r.persons.GetAt(1)));
    }
    const AppTest::HeaderFields& current = AppTest::kArchiveVersions[std::size(AppTest::kArchiveVersions) - 1];
    {
        Records r;
        ModelTest::MakeIntermarryingGenerations(r.Sink(), 400, 40);
        r.persons.Sort(0, 1);
        seeds.push_back(r.Bytes(current, r.persons.GetAt(0)));
    }
    {
        // Two sisters whose names are equal up to a null character (a
        // damaged file): their sort keys compare equal, yet both are persons.
        Records r;
        CPerson* father = Person(r, QStringLiteral("Nils"), CPerson::Man);
        CFamily* family = NewFamily();
        r.families.Add(family);
        family->SetHusband(father);
        father->AddFamily(family);
        for (const char* rest : {"a", "b"}) {
            CPerson* sister = Person(r, QStringLiteral("Anna"), CPerson::Woman);
            // This replaces the surname that Person set. QString keeps its length apart from its
            // text, so both surnames have four characters, "Ek", a null and then "a" or "b"; a
            // comparison that stops at the null sees "Ek" twice.
            sister->SetSurnames(QStringLiteral("Ek") + QChar(0) + QLatin1String(rest));
            family->AddChild(sister);
            sister->SetFamilyAsChild(family);
        }
        // The list is not sorted here, so the father and the two sisters are written in the order
        // they were added.
        seeds.push_back(r.Bytes(current));
    }
    {
        Records r;
        ModelTest::MakeChainOfGenerations(r.Sink(), 60);
        r.persons.Sort(0, 1);
        seeds.push_back(r.Bytes(current));
    }
    return seeds;
}
