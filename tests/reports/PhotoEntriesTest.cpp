// The distinct pictures of a set of persons with the persons shown on each,
// sorted by date (estimated for undated pictures) or by name.
#include "tests/common/FixedToday.h"
#include "tests/diagrams/DiagramTestSupport.h"

#include "dates/Date.h"
#include "model/Event.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Person.h"
#include "reports/PhotoEntries.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

namespace {

// Year 0 leaves the picture undated and an empty note leaves it without one; a given year becomes
// a date without month and day. The picture is returned so that a caller can change it further, as
// with the document flag below.
CMultimedia* AddPicture(CPerson* person, const QString& file, int16_t year = 0, const QString& note = QString())
{
    CMultimedia* picture = NewMultimedia();
    picture->SetFile(file);
    if (year != 0) {
        CDate date;
        date.SetExact(year, 0, 0);
        picture->SetDate(date);
    }
    if (!note.isEmpty()) {
        CNote n;
        n.SetText(NotePublic, note);
        picture->SetNote(n);
    }
    person->GetMultimedias().Add(picture);
    return picture;
}

// Event type 6 is the birth, from which the dates of undated pictures are estimated.
void Born(CPerson* person, int16_t year)
{
    CEvent* birth = NewEvent(6);
    birth->GetDate().SetExact(year, 0, 0);
    person->GetEvents().Add(birth);
}

QStringList Names(const PhotoEntryType& entry)
{
    QStringList names;
    for (const CPerson* p : *entry.Persons)
        names << p->GetGivenNames();
    return names;
}

} // namespace

TEST(PhotoEntries, OnePictureFileWithOneDateAndNoteIsOneEntry)
{
    DiagramTest::Archive archive;
    CPersons persons;
    // The twelve pictures are separate objects with equal file, date and note, so they must fold
    // into one entry, listing ten of the twelve persons. P0's second picture differs from the
    // first only in its note and makes the second entry.
    for (int i = 0; i < 12; ++i) {
        CPerson* p = archive.Person("P" + QString::number(i), CPerson::Man);
        AddPicture(p, "hus.jpg", 1900, "Huset");
        persons.Add(p);
    }
    AddPicture(persons.GetAt(0), "hus.jpg", 1900, "Annan text");
    AddPicture(persons.GetAt(0), "brev.pdf")->SetDocumentFlag(1);

    const CPhotoEntries all(persons, false, 0, false);
    ASSERT_EQ(all.GetCount(), 2u) << "another note is another entry; a document is none";
    EXPECT_EQ(Names(all.GetAt(0)).size(), 10) << "at most ten persons are listed";
    EXPECT_EQ(Names(all.GetAt(0)).first(), "P0");
    EXPECT_EQ(Names(all.GetAt(0)).at(1), "P1");

    // With the last argument true the shared entry names P0 alone, while the number of entries
    // stays two.
    const CPhotoEntries once(persons, false, 0, true);
    ASSERT_EQ(once.GetCount(), 2u);
    EXPECT_EQ(Names(once.GetAt(0)), QStringList({"P0"}));

    // With the second argument true P0's later picture is left out, so only the entry with the
    // note Huset remains.
    const CPhotoEntries first(persons, true, 0, false);
    ASSERT_EQ(first.GetCount(), 1u);
    EXPECT_EQ(first.GetAt(0).Picture->GetNote().GetText(NotePublic), "Huset");
}

TEST(PhotoEntries, UndatedPicturesSortByTheirPersonsEstimates)
{
    // A picture of a person without dates is taken as of today.
    const OvlTest::FixedToday today;
    DiagramTest::Archive archive;
    CPerson* own = archive.Person("Egen", CPerson::Man);
    Born(own, 1850);
    CPerson* father = archive.Person("Far", CPerson::Man);
    Born(father, 1820);
    CPerson* child = archive.Person("Barn", CPerson::Man);
    // The child has no dates, so the estimate rests on the father: 1820 + 25 = 1845. The father is
    // not in the set himself.
    archive.Family(father, nullptr, {child});
    CPerson* nobody = archive.Person("Ingen", CPerson::Man);
    CPerson* dated = archive.Person("Daterad", CPerson::Man);
    CPersons persons;
    for (CPerson* p : {own, child, nobody, dated})
        persons.Add(p);
    AddPicture(own, "own.jpg");
    AddPicture(child, "child.jpg");
    AddPicture(nobody, "nobody.jpg");
    AddPicture(dated, "dated.jpg", 1830);

    const CPhotoEntries entries(persons, false, 0, false);
    ASSERT_EQ(entries.GetCount(), 4u);
    QStringList order;
    for (const PhotoEntryType& e : entries)
        order << e.Picture->GetFile() + ":" + QString::number(e.SortDate->GetYear());
    // The dated picture keeps its own year; the others follow by estimate: the father's birth plus
    // 25, the person's own birth, and the fixed year of today.
    EXPECT_EQ(order, QStringList({"dated.jpg:1830", "child.jpg:1845", "own.jpg:1850", "nobody.jpg:2024"}));

    // Sort order 1 goes by the person's name and ignores the years.
    const CPhotoEntries byName(persons, false, 1, false);
    QStringList names;
    for (const PhotoEntryType& e : byName)
        names << e.Persons->GetAt(0)->GetGivenNames();
    EXPECT_EQ(names, QStringList({"Barn", "Daterad", "Egen", "Ingen"}));
}
