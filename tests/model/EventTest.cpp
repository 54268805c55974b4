/*
 * Checks event types and events: names, groups and icons of the type codes, selection, sort order,
 * ownership of notes and citations, and the reading of older stream layouts. For the old layouts
 * the bytes are put together by hand from OldGroup, OldEvent and null references, and LoadEvent
 * reads them under the version that the case is about. Some results land in program-wide state,
 * namely the own event names, the conversion log and the name of the person being loaded. Tests
 * that use this state clear it before and after, so that they do not depend on the order in which
 * they run.
 */
#include "ModelTestSupport.h"

#include "foundation/Icons.h"
#include "foundation/Language.h"
#include "foundation/RichText.h"
#include "model/LoadingState.h"
#include "model/Collections.h"
#include "model/Event.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

#include <algorithm>
#include <memory>

using namespace Tolvhus;
using namespace ModelTest;

namespace {

// The old date form: year, month, day and qualifier.
QByteArray OldGroup(int16_t year, uint8_t month, uint8_t day, uint8_t qualifier)
{
    // The parameter types set the stored widths, two bytes for the year and one for each of the
    // others. Widening one of them to int would change the layout.
    return Store([&](CArchive& ar) { ar << year << month << day << qualifier; });
}

// A null object reference takes two bytes in the stream, whatever class was expected there.
const QByteArray kNullTag = QByteArray(2, '\0');

// An event of an archive older than "1.0": type byte, old date, then null
// place, note and source references.
QByteArray OldEvent(uint8_t type, const QByteArray& dateGroups)
{
    // A birth takes one date group here, while residence and education take two, a start and an
    // end.
    return QByteArray(1, char(type)) + dateGroups + kNullTag + kNullTag + kNullTag;
}

struct Loaded {
    std::unique_ptr<CEvent> event;
};

// The event is read directly, not as an object reference, so the bytes begin with the type byte
// and have no class tag in front.
std::unique_ptr<CEvent> LoadEvent(const QByteArray& bytes, const QString& version)
{
    auto event = std::make_unique<CEvent>();
    Load(bytes, version, [&](CArchive& ar) { event->Serialize(ar); });
    return event;
}

} // namespace

TEST(EventType, CodesNamesAndGroups)
{
    // The numbers stand at the edges of the valid ranges, 1 to 76 and 200 to 201. Anything outside
    // becomes 0 instead of raising an error.
    for (int32_t code : {0, 77, 199, 202})
        EXPECT_EQ(ValidEventType(code), 0) << code;
    for (int32_t code : {1, 76, 200, 201})
        EXPECT_EQ(ValidEventType(code), code) << code;
    EXPECT_FALSE(IsFamilyEventType(17));
    EXPECT_FALSE(IsFamilyEventType(200));
    EXPECT_TRUE(IsFamilyEventType(201));
    EXPECT_TRUE(IsFamilyEventType(39));

    const CLanguage sv(CLanguage::Swedish);
    const CLanguage en(CLanguage::English);
    EXPECT_EQ(GetEventTypeName(39, sv), QStringLiteral("Vigsel"));
    EXPECT_EQ(GetEventTypeName(39, en), QStringLiteral("Marriage"));
    EXPECT_EQ(GetEventTypeParticiple(17, sv), QStringLiteral("Död"));
    EXPECT_EQ(GetEventTypeParticiple(39, sv), QString());
    EXPECT_EQ(GetEventTypeName(200, sv), QStringLiteral("Egen personlig händelse"));
    EXPECT_EQ(GetEventTypeName(201, sv), QStringLiteral("Egen familjehändelse"));
    for (int32_t lang : {1053, 1033, 1044, 2068, 1030, 1035}) {
        // Code 3 is valid but has no name in any of these languages; the icon test uses it as the
        // example of a nameless type.
        EXPECT_EQ(GetEventTypeName(3, CLanguage(lang)), QString());
        EXPECT_FALSE(GetEventTypeName(6, CLanguage(lang)).isEmpty()) << lang;
    }
    EXPECT_EQ(GetEventTypeIconId(3), 181);
    EXPECT_EQ(GetEventTypeIconId(200), 500);

    CEvent own(EventOwnPersonal);
    // The event answers with its own text, which is still empty, although the type itself has a
    // general name, as checked above.
    EXPECT_EQ(own.GetTypeName(sv), QString());

    CEvent marriage(EventMarriage);
    // A marriage has a phrase of its own for the partner, an own event puts its text before the
    // name, and a birth has no partner phrase at all.
    EXPECT_EQ(marriage.GetPartnerPhrase(CText(QStringLiteral("Per")), sv).ToString(), QStringLiteral("Gift med Per"));
    own.SetText(QStringLiteral("Flytt"));
    EXPECT_EQ(own.GetPartnerPhrase(CText(QStringLiteral("Per")), sv).ToString(), QStringLiteral("Flytt Per"));
    EXPECT_TRUE(CEvent(EventBirth).GetPartnerPhrase(CText(QStringLiteral("Per")), sv).IsEmpty());
}

TEST(EventType, OwnEventNames)
{
    // The names are kept for the whole program and SetText adds to them, so any left by earlier
    // tests would spoil the counts.
    ClearOwnEventNames();
    CEvent a(EventOwnPersonal);
    a.SetText(QStringLiteral("Flytt"));
    CEvent b(EventOwnPersonal);
    b.SetText(QStringLiteral("flytt"));
    CEvent c(EventOwnFamily);
    c.SetText(QStringLiteral("Bröllopsresa"));
    // Adding ignores case: "flytt" is taken as the "Flytt" already there, which is kept as first
    // written. Removing, below, wants the exact spelling.
    EXPECT_EQ(GetOwnPersonEventNames().GetCount(), 1);
    EXPECT_EQ(GetOwnFamilyEventNames().GetCount(), 1);
    RemoveOwnPersonEventName(QStringLiteral("flytt")); // differs in case: kept
    EXPECT_EQ(GetOwnPersonEventNames().GetCount(), 1);
    RemoveOwnPersonEventName(QStringLiteral("Flytt"));
    EXPECT_EQ(GetOwnPersonEventNames().GetCount(), 0);
    ClearOwnEventNames();
    EXPECT_EQ(GetOwnFamilyEventNames().GetCount(), 0);
}

TEST(EventType, Selections)
{
    CEventClasses classes;
    classes.Add({EventBirth, QString(), true});
    classes.Add({EventOwnPersonal, QStringLiteral("Flytt"), false});
    classes.Add({EventDeath, QString(), false});
    CEvent family(EventOwnFamily);
    family.SetText(QStringLiteral("Flytt"));
    EXPECT_FALSE(classes.IsSelected(&family)); // matched by text, the type-200 entry's flag
    EXPECT_TRUE(classes.IsSelected(EventBirth, QString()));
    // A type that is not in the list counts as not selected.
    EXPECT_FALSE(classes.IsSelected(EventMarriage, QString()));
    EXPECT_FALSE(classes.IsSelected(nullptr));
    EXPECT_FALSE(classes.AreAllSelected());
    classes.SelectAll();
    EXPECT_TRUE(classes.IsSelected(&family));
    // With no entries there is none that is unselected, so the empty list counts as fully
    // selected.
    EXPECT_TRUE(CEventClasses().AreAllSelected());
    CEventClasses copy;
    copy.Copy(classes);
    EXPECT_EQ(copy.GetCount(), 3u);
    EXPECT_EQ(copy[1].m_strText, QStringLiteral("Flytt"));
}

TEST(Event, SortKeysOrderEventsNaturally)
{
    CEvent birth(EventBirth);
    CDate d1900;
    d1900.SetExact(1900, 1, 1);
    birth.SetDate(d1900);
    CEvent christening(EventChristening);
    CEvent death(EventDeath);
    CDate d1850;
    d1850.SetExact(1850, 1, 1);
    death.SetDate(d1850);
    EXPECT_TRUE(birth.GetSortKey().startsWith(QStringLiteral("A") + d1900.GetSortKey()));
    // An undated event has 24 zeros where the date key would stand.
    EXPECT_TRUE(christening.GetSortKey().startsWith(QStringLiteral("E") + QString(24, u'0')));
    // The leading letter decides before the date does. The birth's A puts it ahead of the undated
    // christening's E, and the death comes after both although its year, 1850, is earlier than the
    // birth's 1900.
    EXPECT_LT(birth.GetSortKey(), christening.GetSortKey());
    EXPECT_LT(christening.GetSortKey(), death.GetSortKey());

    // Events of one day: christening (A0), emigration (G0), retirement (R0),
    // death (X0), burial (X1).
    CEvents events;
    // The collection only points at its events, so something else has to own them while it is in
    // use.
    std::vector<std::unique_ptr<CEvent>> owned;
    // The events are added in exactly the reverse of the expected order, so a sort that did
    // nothing would fail at once.
    for (int32_t type : {EventBurial, EventDeath, EventRetirement, EventEmigration, EventChristening}) {
        owned.push_back(std::make_unique<CEvent>(type));
        owned.back()->SetDate(d1850);
        events.Add(owned.back().get());
    }
    events.Sort();
    const int32_t expected[] = {EventChristening, EventEmigration, EventRetirement, EventDeath, EventBurial};
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(events[i]->GetType(), expected[i]) << i;
    // The argument 1 turns the order round, which brings the burial to the front.
    events.Sort(1);
    EXPECT_EQ(events[0]->GetType(), EventBurial);
}

TEST(Event, CitationQualityAndTexts)
{
    CEvent plain(EventDeath);
    // An event without a citation meets level 4 but not level 0. One with a citation of quality 0
    // meets level 0 and fails at 1.
    EXPECT_TRUE(plain.MeetsCitationQuality(4));
    EXPECT_FALSE(plain.MeetsCitationQuality(0));
    CSource source;
    CSourceCitation citation;
    citation.SetSource(&source);
    citation.SetQuality(0);
    CEvent cited(EventDeath);
    cited.SetCitation(citation);
    EXPECT_TRUE(cited.MeetsCitationQuality(0));
    EXPECT_FALSE(cited.MeetsCitationQuality(1));
    // Setting an empty citation removes the stored one, so the pointer becomes null and does not
    // lead to a blank object.
    cited.SetCitation(CSourceCitation());
    EXPECT_EQ(cited.GetCitationPtr(), nullptr);

    plain.SetExtraText(QStringLiteral("Lunginflammation"));
    // For a death the extra text is shown as the cause, with a label in front. When there is a
    // place as well, it comes first and ends with a full stop.
    EXPECT_EQ(plain.GetDatePlaceCauseText(CLanguage(CLanguage::Swedish)), QStringLiteral("Dödsorsak: Lunginflammation"));
    CPlace place;
    place.SetName(QStringLiteral("Uppsala"));
    plain.SetPlace(&place);
    EXPECT_EQ(plain.GetDatePlaceCauseText(CLanguage(CLanguage::Swedish)),
              QStringLiteral("Uppsala. Dödsorsak: Lunginflammation"));
}

TEST(Event, CopyAndMove)
{
    CSource source;
    CSourceCitation citation;
    citation.SetSource(&source);
    auto from = std::make_unique<CEvent>(EventDeath);
    CNote note;
    note.SetText(0, QStringLiteral("not"));
    from->SetNote(note);
    from->SetCitation(citation);

    CEvent copy(*from);
    // The event owns its note, so a copy needs a note of its own; with a shared one, both
    // destructors would free it.
    EXPECT_NE(copy.GetNotePtr(), from->GetNotePtr());
    EXPECT_EQ(copy.GetNote().GetText(0), QStringLiteral("not"));

    CEvent moved;
    // The address has to be taken before the move, which leaves null in the old event.
    const CNote* movedNote = from->GetNotePtr();
    moved.MoveFrom(*from);
    EXPECT_EQ(from->GetNotePtr(), nullptr);
    EXPECT_EQ(from->GetCitationPtr(), nullptr);
    // The old event is destroyed before the moved one is examined, so a note still owned by both
    // would already be gone here.
    from.reset();
    EXPECT_EQ(moved.GetNotePtr(), movedNote);
    EXPECT_EQ(moved.GetNote().GetText(0), QStringLiteral("not"));
    // The source belongs to neither event, so the move only passes its address on.
    EXPECT_EQ(moved.GetSource(), &source);
}

TEST(Event, VersionGates)
{
    // Type byte outside the codes is stored and read as 0.
    for (int32_t type : {0, 150}) {
        CEvent e(type);
        const QByteArray bytes = Store([&](CArchive& ar) { e.Serialize(ar); });
        // The type is the first byte of the stream. 150 would fit in a byte, but it is not a valid
        // code and is therefore written as 0.
        EXPECT_EQ(uint8_t(bytes[0]), 0);
        EXPECT_EQ(LoadEvent(bytes, QStringLiteral("4.0"))->GetType(), 0);
    }
    CEvent full(EventDeath);
    full.SetText(QStringLiteral("t"));
    full.SetExtraText(QStringLiteral("orsak"));
    const QByteArray stored = Store([&](CArchive& ar) { full.Serialize(ar); });
    auto current = LoadEvent(stored, QStringLiteral("4.0"));
    EXPECT_EQ(current->GetText(), QStringLiteral("t"));
    EXPECT_EQ(current->GetExtraText(), QStringLiteral("orsak"));

    // "3.0": no cause of death in the layout.
    const QByteArray v30 = stored.left(stored.size() - WideText(QStringLiteral("orsak")).size());
    // The cause of death is the last field, so cutting off exactly the length of its stored text
    // leaves a complete "3.0" event. Reading it must not ask for more bytes.
    auto three = LoadEvent(v30, QStringLiteral("3.0"));
    EXPECT_EQ(three->GetText(), QStringLiteral("t"));
    EXPECT_EQ(three->GetExtraText(), QString());

    // "0.6": a source reference becomes a citation of quality 4.
    CSource source;
    source.SetName(QStringLiteral("Kyrkbok"));
    // Type, date, null place and null note come first, and the source is written as an object with
    // its class tag where OldEvent would put the third null reference.
    const QByteArray withSource = QByteArray(1, char(EventBirth)) + OldGroup(1850, 1, 1, 0) + kNullTag + kNullTag
                                  + Store([&](CArchive& ar) { ar.WriteObject(&source); });
    auto old = LoadEvent(withSource, QStringLiteral("0.6"));
    ASSERT_NE(old->GetCitationPtr(), nullptr);
    EXPECT_EQ(old->GetCitation().GetQuality(), 4);
    EXPECT_EQ(old->GetSource()->GetName(), QStringLiteral("Kyrkbok"));
    EXPECT_EQ(old->GetText(), QString());
    // An event does not free its source, so the one read from the stream is deleted here, after
    // its last use.
    delete old->GetSource();
    // A null source reference gives no citation at all, not an empty one of quality 4.
    EXPECT_EQ(LoadEvent(OldEvent(EventBirth, OldGroup(1850, 1, 1, 0)), QStringLiteral("0.6"))->GetCitationPtr(),
              nullptr);
}

TEST(Event, OldDatesConvertAndLogWhatTheyLose)
{
    const CLanguage program(0);
    // Lets each row of the table build its expected date in place, through whichever setter fits.
    auto date = [](auto set) {
        CDate d;
        set(d);
        return d;
    };
    // Two groups become one from-to date, which has no room for qualifiers: an end of 1860-02-03
    // with qualifier 3 keeps its day but loses "före", and the log quotes the lost wording. If
    // only one side is filled, its qualifier can survive, but then "från" or "till" is lost: 1850
    // with qualifier 1 and no end becomes about 1850 and is logged. A birth with the unknown
    // qualifier 7, or with a qualifier but no date, becomes an empty date without a log line.
    const struct {
        uint8_t type;
        QByteArray groups;
        CDate expected;
        const char* lost; // empty: no log line
    } cases[] = {
        {EventResidence, OldGroup(1850, 1, 1, 0) + OldGroup(1860, 12, 31, 0),
         date([](CDate& d) { d.SetFromTo(1850, 1, 1, 1860, 12, 31); }), ""},
        {EventResidence, OldGroup(1850, 0, 0, 1) + OldGroup(0, 0, 0, 0),
         date([](CDate& d) { d.SetAbout(1850, 0, 0); }), "från omkring 1850-00-00"},
        {EventResidence, OldGroup(1850, 1, 1, 0) + OldGroup(1860, 2, 3, 3),
         date([](CDate& d) { d.SetFromTo(1850, 1, 1, 1860, 2, 3); }), " till före 1860-02-03"},
        {EventEducation, OldGroup(0, 0, 0, 0) + OldGroup(1860, 2, 3, 0),
         date([](CDate& d) { d.SetTo(1860, 2, 3); }), ""},
        {EventEducation, OldGroup(0, 0, 0, 0) + OldGroup(1860, 2, 3, 4),
         date([](CDate& d) { d.SetEstimated(1860, 2, 3); }), "till beräknat 1860-02-03"},
        {EventEducation, OldGroup(1850, 1, 1, 2) + OldGroup(1860, 2, 3, 1),
         date([](CDate& d) { d.SetFromTo(1850, 1, 1, 1860, 2, 3); }), "från efter 1850-01-01 till omkring 1860-02-03"},
        {EventEducation, OldGroup(0, 0, 0, 0) + OldGroup(0, 0, 0, 0), CDate(), ""},
        {EventBirth, OldGroup(1850, 0, 0, 7), CDate(), ""},
        {EventBirth, OldGroup(0, 0, 0, 1), CDate(), ""},
        {EventBirth, OldGroup(1850, 3, 0, 2), date([](CDate& d) { d.SetAfter(1850, 3, 0); }), ""},
    };
    for (const auto& c : cases) {
        // The log is shared by the whole program and only grows, so it is emptied for each case to
        // make the counts of 0 and 1 hold.
        g_conversionLog.RemoveAll();
        // The log line begins with this name, which normally tells whose event was being read.
        g_strLoadingPersonName = QStringLiteral("Anna Berg");
        auto e = LoadEvent(OldEvent(c.type, c.groups), QStringLiteral("1.0"));
        const CDate& d = e->GetDate();
        EXPECT_EQ(d.GetKind(), c.expected.GetKind()) << c.lost;
        EXPECT_EQ(d.GetYear(), c.expected.GetYear()) << c.lost;
        EXPECT_EQ(d.GetSecondYear(), c.expected.GetSecondYear()) << c.lost;
        EXPECT_EQ(d.GetSecondDay(), c.expected.GetSecondDay()) << c.lost;
        if (*c.lost == 0) {
            EXPECT_EQ(g_conversionLog.GetCount(), 0) << int(c.type);
        } else {
            ASSERT_EQ(g_conversionLog.GetCount(), 1) << c.lost;
            // The line is put together as person, event type, old wording and new date, with the
            // last taken from the expected date, so the log must describe the date that was really
            // stored.
            const QString expected = QStringLiteral("Anna Berg, ") + GetEventTypeName(c.type, program)
                                     + QStringLiteral(", Datum konverterat från \"") + QString::fromUtf8(c.lost)
                                     + QStringLiteral("\" till \"") + c.expected.Format(program) + u'"';
            EXPECT_EQ(g_conversionLog[0], expected);
        }
    }
    g_conversionLog.RemoveAll();
    g_strLoadingPersonName.clear();
}

TEST(EventTypes, EveryTypeHasAnIconAtBothSizes)
{
    // The named types have pictures of their own, told apart at a glance;
    // the valid codes without a name share the general icon.
    const int32_t named[] = {2, 5, 6, 10, 13, 17, 20, 24, 25, 27, 33, 34, 39, 40, 64, 74, 75, 76, 200, 201};
    for (uint32_t sizeClass : {1u, 3u}) {
        const int edge = GetIconWidth(sizeClass);
        QSet<qint64> pictures;
        for (int32_t code : named) {
            const QIcon icon = GetEventTypeIcon(code, sizeClass);
            ASSERT_FALSE(icon.isNull()) << code << " class " << sizeClass;
            const QImage image = icon.pixmap(edge).toImage();
            EXPECT_EQ(image.size(), QSize(edge, edge)) << code;
            // Pictures are told apart by a hash of their pixels. Two equal pictures give one
            // entry, and the set would then end up smaller than the list of 20 named types.
            pictures.insert(qHash(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())));
        }
        EXPECT_EQ(pictures.size(), qsizetype(std::size(named))) << "two event types share a picture";
        // The range also takes in codes that are not valid, such as 0, 77 to 199 and 202. They too
        // must get an icon, the same as that of code 3.
        for (int32_t code = 0; code <= 202; ++code) {
            const QIcon icon = GetEventTypeIcon(code, sizeClass);
            ASSERT_FALSE(icon.isNull()) << code;
            if (std::find(std::begin(named), std::end(named), code) == std::end(named)) {
                // Each call may return a different icon object, so the drawn pixels are compared.
                EXPECT_EQ(icon.pixmap(edge).toImage(), GetEventTypeIcon(3, sizeClass).pixmap(edge).toImage()) << code;
            }
        }
        // An own event shows its type's icon whatever its text.
        CEvent own(EventOwnFamily);
        own.SetText(QStringLiteral("Silverbröllop"));
        EXPECT_EQ(own.GetIcon(sizeClass).pixmap(edge).toImage(), GetEventTypeIcon(201, sizeClass).pixmap(edge).toImage());
    }
}
