#include "ModelTestSupport.h"

#include "model/Collections.h"
#include "model/Submitter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tolvhus;
using namespace ModelTest;

namespace {

// A small archive of every record kind, the way the document lays them out:
// events first (places and sources appear inside them), then the places and
// sources collections.
struct Fixture {
    CPlace place;
    CSource source;
    CEvent birth{EventBirth};
    CEvent death{EventDeath};
    CMultimedia picture;
    CSubmitter submitter;

    Fixture()
    {
        place.SetName(QStringLiteral("Uppsala"));
        CNote note;
        note.SetText(0, QStringLiteral("domkyrka"));
        note.SetText(1, QStringLiteral("hemligt"));
        place.SetNote(note);
        source.SetName(QStringLiteral("Kyrkbok"));
        source.SetTitleNote(note);
        CDate date;
        date.SetExact(1850, 3, 4);
        birth.SetDate(date);
        birth.SetPlace(&place);
        CSourceCitation citation;
        citation.SetSource(&source);
        citation.SetReference(QStringLiteral("s. 12"));
        citation.SetNote(note);
        birth.SetCitation(citation);
        death.SetPlace(&place);
        death.SetExtraText(QStringLiteral("Ålder"));
        death.SetNote(note);
        picture.SetFile(QStringLiteral("mor.jpg"));
        picture.SetNote(note);
        submitter.SetName(QStringLiteral("Anna"));
    }

    QByteArray Bytes()
    {
        CEvents events;
        events.Add(&birth);
        events.Add(&death);
        CMultimedias pictures;
        pictures.Add(&picture);
        CPlaces places;
        places.Add(&place);
        CSources sources;
        sources.Add(&source);
        return Store([&](CArchive& ar) {
            submitter.Serialize(ar);
            events.Serialize(ar);
            pictures.Serialize(ar);
            places.Serialize(ar);
            sources.Serialize(ar);
        });
    }
};

// Reads the fixture's layout; whatever was read is freed again, also when
// reading fails half-way.
void ReadAll(const QByteArray& bytes)
{
    VersionScope scope(QStringLiteral("4.0"));
    QByteArray copy = bytes;
    CArchive ar(&copy, CArchive::load);
    CSubmitter submitter;
    CEvents events;
    CMultimedias pictures;
    CPlaces places;
    CSources sources;
    auto cleanUp = [&] {
        // Events and pictures own their notes and citations; places and
        // sources belong to the collections, which may not have been read.
        events.DeleteAll();
        pictures.DeleteAll();
        for (CObject* o : ar.GetLoadedObjectsOfClass(CPlace::GetThisClass()))
            delete o;
        for (CObject* o : ar.GetLoadedObjectsOfClass(CSource::GetThisClass()))
            delete o;
    };
    try {
        submitter.Serialize(ar);
        events.Serialize(ar);
        pictures.Serialize(ar);
        places.Serialize(ar);
        sources.Serialize(ar);
    } catch (...) {
        cleanUp();
        throw;
    }
    EXPECT_EQ(events.GetCount(), 2u);
    EXPECT_EQ(places[0], events[0]->GetPlace());
    EXPECT_EQ(sources[0], events[0]->GetSource());
    EXPECT_EQ(events[0]->GetCitation().GetNote().GetText(1), QStringLiteral("hemligt"));
    EXPECT_EQ(pictures[0]->GetFile(), QStringLiteral("mor.jpg"));
    cleanUp();
}

} // namespace

TEST(DamagedArchive, RoundTripIsByteExact)
{
    Fixture fixture;
    const QByteArray bytes = fixture.Bytes();
    ReadAll(bytes);

    // Reading and writing again gives the same bytes.
    VersionScope scope(QStringLiteral("4.0"));
    QByteArray copy = bytes;
    CArchive ar(&copy, CArchive::load);
    CSubmitter submitter;
    CEvents events;
    CMultimedias pictures;
    CPlaces places;
    CSources sources;
    submitter.Serialize(ar);
    events.Serialize(ar);
    pictures.Serialize(ar);
    places.Serialize(ar);
    sources.Serialize(ar);
    const QByteArray again = Store([&](CArchive& out) {
        submitter.Serialize(out);
        events.Serialize(out);
        pictures.Serialize(out);
        places.Serialize(out);
        sources.Serialize(out);
    });
    EXPECT_EQ(again, bytes);
    events.DeleteAll();
    pictures.DeleteAll();
    places.DeleteAll();
    sources.DeleteAll();
}

TEST(DamagedArchive, EveryTruncationRaisesTheArchiveException)
{
    Fixture fixture;
    const QByteArray bytes = fixture.Bytes();
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(ReadAll(bytes.left(n)), CArchiveException) << "cut at " << n;
}

TEST(DamagedArchive, WrongClassBadIndexAndSchema)
{
    // Where an event is expected a note stands.
    CNote note;
    CEvents notEvents;
    const QByteArray wrongClass = Store([&](CArchive& ar) {
        ar << uint32_t(1);
        ar.WriteObject(&note);
    });
    auto read = [](const QByteArray& bytes) {
        CEvents events;
        try {
            Load(bytes, QStringLiteral("4.0"), [&](CArchive& ar) { events.Serialize(ar); });
        } catch (...) {
            events.DeleteAll();
            throw;
        }
        events.DeleteAll();
    };
    try {
        read(wrongClass);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
    // A reference to object 5, which was never read.
    try {
        read(QByteArray::fromHex("010000000500"));
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
    // CEvent with schema 2.
    QByteArray badSchema = QByteArray::fromHex("01000000FFFF0200") + QByteArray::fromHex("0600") + "CEvent";
    try {
        read(badSchema);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
}

TEST(DamagedArchive, AnOwnedRecordNamedTwiceIsRefused)
{
    // Two events that name one note object: both would own it. A stream
    // written by the program never does this, so the stream is damaged.
    CNote note;
    note.SetText(0, QStringLiteral("delad"));
    CEvent first(EventBirth);
    first.SetNote(note);
    CEvents one;
    one.Add(&first);
    QByteArray bytes = Store([&](CArchive& ar) { one.Serialize(ar); });
    // The same event again, whose note slot refers back to the first note.
    // Classes and objects are numbered in order: CEvent 1, the event 2,
    // CNote 3, the note 4.
    bytes[0] = 2;
    bytes += QByteArray::fromHex("0180") + QByteArray(1, char(EventDeath)) + WideText(QString())
             + Store([&](CArchive& ar) { CDate().Serialize(ar); }) + QByteArray::fromHex("0000")
             + QByteArray::fromHex("0400") + QByteArray::fromHex("0000") + WideText(QString());
    CEvents events;
    try {
        Load(bytes, QStringLiteral("4.0"), [&](CArchive& ar) { events.Serialize(ar); });
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
    events.DeleteAll();
}
