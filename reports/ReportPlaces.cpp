/*
 * Builds the places report in one of two forms. Build writes a bare list of names when neither
 * events nor notes are wanted, else one section per place. The sections take two passes: the
 * persons' events are first gathered into one array per chosen place, then the places are walked
 * in name order and each array is sorted by date and written as a table. The place's display name
 * is the key that ties both passes together. Source marks made while the tables are written fill
 * the list that Build prints last, so that order must stay.
 */
#include "reports/ReportPlaces.h"

#include "reports/ReportPlacesPages.h"

#include "app/Doc.h"
#include "dates/Date.h"
#include "foundation/AVLTree.h"
#include "foundation/Exception.h"
#include "foundation/Language.h"
#include "foundation/Registry.h"
#include "foundation/RichText.h"
#include "foundation/TextHelpers.h"
#include "layout/Layout.h"
#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Place.h"
#include "model/Source.h"

#include <memory>
#include <new>

namespace Tolvhus {

namespace {

using EntryArray = CPointerArray<CReportPlaces::PersonEventType>;

// One chooser serves the whole process, created empty at the first call. While it is empty,
// PrepareBuild shows the real dialog.
CReportPlaces::PlacesChooser& Chooser()
{
    static CReportPlaces::PlacesChooser chooser;
    return chooser;
}

// Gives a new entry that the caller must put into an array at once: nothing else frees it, and the
// arrays of WritePlaces do so through DeleteAll. The person, event and partner are only pointed to
// and stay with the document.
CReportPlaces::PersonEventType* NewPersonEventType(CPerson* person, CEvent* event, CPerson* partner)
{
    auto* entry = new (std::nothrow) CReportPlaces::PersonEventType;
    // The nothrow form of new gives null instead of throwing, so the failure has to be turned into
    // the program's own exception here.
    if (!entry)
        ThrowOutOfMemory();
    entry->m_pPerson = person;
    entry->m_pEvent = event;
    entry->m_pPartner = partner;
    return entry;
}

EntryArray* NewPersonEventArray()
{
    auto* array = new (std::nothrow) EntryArray;
    if (!array)
        ThrowOutOfMemory();
    return array;
}

// Appends an entry when the event's place has an entry array.
void Collect(const CAVLTree& arrays, CPerson* person, CEvent* event, CPerson* partner)
{
    // An event without a place can't belong to any section, so it is dropped before its name is
    // asked for.
    if (!event || !event->GetPlace())
        return;
    EntryArray* entries = nullptr;
    // The lookup goes by display name, not by place pointer. A place that was not chosen has no
    // array, so its events fall out here and the callers needn't test IsChosen.
    if (arrays.Lookup(event->GetPlace()->GetDisplayName(), entries) && entries)
        entries->Add(NewPersonEventType(person, event, partner));
}

} // namespace

CReportPlaces::CReportPlaces()
{
    SetType(TypePlaces);
    // Build ignores the persons handed to it and walks all those of the document, and
    // EditProperties leaves out the person filter page, so this value stays at everyone.
    m_nPersonFilter = FilterAll;
    m_nOrientation = 0;
    SetName(GetReportTypeName(TypePlaces, g_nProgramLanguage));
}

void CReportPlaces::SetPlacesChooser(PlacesChooser chooser)
{
    Chooser() = std::move(chooser);
}

bool CReportPlaces::IsChosen(const CPlace* place) const
{
    // A null place counts as not chosen, so callers may use the pointer freely once this returns
    // true. With all places wanted, the chosen bits are not looked at.
    return place && (m_bAllPlaces || (place->m_nFlags & PlaceChosen) != 0);
}

void CReportPlaces::LoadSettings(const QString& identity)
{
    LoadBaseSettings(identity);
    const QString section = GetSection();
    // The flag's present value is passed as the default, so a setting missing from the registry
    // keeps what the constructor or an earlier load gave it. The result is stored as 0 or 1.
    const auto read = [&](StringType<char16_t> name, uint8_t& flag) {
        flag = RegReadBool(section, name, flag != 0) ? 1 : 0;
    };
    read(MakeStringType(u"AllPlaces"), m_bAllPlaces);
    read(MakeStringType(u"ShowNotes"), m_bShowNotes);
    read(MakeStringType(u"ShowEventNotes"), m_bShowEventNotes);
    read(MakeStringType(u"ShowEventConfidentialNotes"), m_bShowEventConfidentialNotes);
    read(MakeStringType(u"ShowEvents"), m_bShowEvents);
    read(MakeStringType(u"ShowSources"), m_bShowSources);
    read(MakeStringType(u"ShowSourceCitations"), m_bShowSourceCitations);
}

void CReportPlaces::SaveSettings()
{
    SaveBaseSettings();
    const QString section = GetSection();
    // The value names must be spelled as in LoadSettings, or a setting would be written and never
    // read back.
    RegWriteBool(section, MakeStringType(u"AllPlaces"), m_bAllPlaces != 0);
    RegWriteBool(section, MakeStringType(u"ShowNotes"), m_bShowNotes != 0);
    RegWriteBool(section, MakeStringType(u"ShowEvents"), m_bShowEvents != 0);
    RegWriteBool(section, MakeStringType(u"ShowEventNotes"), m_bShowEventNotes != 0);
    RegWriteBool(section, MakeStringType(u"ShowEventConfidentialNotes"), m_bShowEventConfidentialNotes != 0);
    RegWriteBool(section, MakeStringType(u"ShowSources"), m_bShowSources != 0);
    RegWriteBool(section, MakeStringType(u"ShowSourceCitations"), m_bShowSourceCitations != 0);
}

bool CReportPlaces::DeleteSettings()
{
    return CReport::DeleteSettings();
}

// Lets the user tick the places before a build, unless all are printed. The dialog hands its
// answer back through the places' chosen bits, which IsChosen reads during Build, not through this
// object. Any result but IDOK gives false.
bool CReportPlaces::PrepareBuild()
{
    if (m_bAllPlaces)
        return true;
    CReportSettingsPlacesDialog dialog;
    // A set chooser gets the constructed dialog before it has been run, and its return value takes
    // the place of DoModal's.
    const int result = Chooser() ? Chooser()(dialog) : dialog.DoModal();
    return result == Platform::IDOK;
}

void CReportPlaces::Build(CLayout* layout, CPersons* /*selected*/)
{
    AddTitle(layout);
    layout->AddEmptyParagraphs(2, false);
    // Sources don't count in this test, since their marks are made only in the event tables.
    if (!m_bShowEvents && !m_bShowNotes) {
        WritePlaceList(layout);
        return;
    }
    CSourceNoteList notes;
    WritePlaces(layout, notes);
    if (m_bShowSources) {
        // The page break is asked for only when at least one mark was made. With events off the
        // list stays empty even if sources are on, and no blank page follows.
        if (notes.GetCount() > 0)
            layout->m_bPageBreakPending = 1;
        WriteSourceNotes(notes, m_bShowSourceCitations != 0);
    }
}

void CReportPlaces::WritePlaceList(CLayout* layout)
{
    SetStep(2, QString());
    // The tree serves only to sort: the names are its keys and carry no data.
    const std::unique_ptr<CAVLTree> names = NewAVLTree(false, true);
    CPlaces* places = GetPlaces();
    for (uint32_t i = 0; places && i < places->GetCount(); ++i) {
        const CPlace* place = places->GetAt(i);
        if (IsChosen(place))
            names->Insert(place->GetDisplayName(), nullptr);
    }
    SetProgress(1);
    // A cancelled build adds no names, yet the progress still runs to its end below.
    if (!IsCancelled()) {
        const CStrings sorted = names->ToStrings();
        for (int32_t i = 0; i < sorted.GetCount(); ++i)
            layout->AddElement(NewBoldLayoutParagraph(sorted.GetAt(i)));
    }
    SetProgress(2);
}

// Writes a section for each chosen place: a rule, the name in bold, the public note and the table
// of events, the last two as the settings ask. Cancelling is checked between persons and between
// places, so what was already written stays in the layout.
void CReportPlaces::WritePlaces(CLayout* layout, CSourceNoteList& notes)
{
    CPersons* persons = GetPersons();
    CPlaces* places = GetPlaces();
    const uint32_t personCount = persons ? persons->GetCount() : 0;
    // With events the progress first counts persons and later starts afresh to count places.
    // Without them there are only three fixed steps.
    SetStep(m_bShowEvents ? personCount : 3, QString());

    const std::unique_ptr<CAVLTree> placeTree = NewAVLTree(true, true);
    const std::unique_ptr<CAVLTree> arrayTree = NewAVLTree(true, true);
    // Owns the entry arrays (and through them the entries) for the build.
    std::vector<std::unique_ptr<EntryArray>> arrays;
    // The unique pointers free the arrays but not the entries the arrays point to, so DeleteAll
    // must run on both ways out, the normal and the throwing one.
    const auto release = [&] {
        for (auto& array : arrays)
            array->DeleteAll();
    };
    try {
        for (uint32_t i = 0; places && i < places->GetCount(); ++i) {
            CPlace* place = places->GetAt(i);
            if (!IsChosen(place))
                continue;
            const QString name = place->GetDisplayName();
            // A place whose name the tree refuses, as one already taken, gets no section or array
            // of its own. Collect looks up by name, so its events land in the array held under
            // that name.
            if (!placeTree->Insert(name, place))
                continue;
            if (m_bShowEvents) {
                arrays.emplace_back(NewPersonEventArray());
                // The tree keeps a plain pointer. It stays valid when the vector grows, because
                // only the unique pointers move, not the arrays they own.
                arrayTree->Insert(name, arrays.back().get());
            }
        }
        if (!IsCancelled()) {
            if (!m_bShowEvents)
                SetProgress(1);
            for (uint32_t i = 0; m_bShowEvents && i < personCount && !IsCancelled(); ++i) {
                SetProgress(i);
                CPerson* person = persons->GetAt(i);
                if (!person)
                    continue;
                const CEvents& events = person->GetEvents();
                for (uint32_t k = 0; k < events.GetCount(); ++k)
                    Collect(*arrayTree, person, events.GetAt(k), nullptr);
                // Family events are reached only through the man, so a couple's wedding is listed
                // once, with him as the person and the wife as partner, and not again under her. A
                // family without a wife is passed over.
                const CFamilies* families = person->GetSex() == CPerson::Man ? person->GetOwnFamilies() : nullptr;
                for (uint32_t f = 0; families && f < families->GetCount(); ++f) {
                    CFamily* family = families->GetAt(f);
                    if (!family || !family->GetWife())
                        continue;
                    const CEvents& familyEvents = family->GetEvents();
                    for (uint32_t k = 0; k < familyEvents.GetCount(); ++k)
                        Collect(*arrayTree, person, familyEvents.GetAt(k), family->GetWife());
                }
            }
        }
        if (m_bShowEvents)
            SetStep(placeTree->GetCount(), QString());
        else
            SetProgress(2);

        const CLanguage language(m_nLanguage);
        CPointerArray<CPlace> sorted;
        // After a cancel the array stays empty, so the loop below writes nothing.
        if (!IsCancelled())
            placeTree->GetDataArray(0, sorted);
        for (uint32_t p = 0; p < sorted.GetCount() && !IsCancelled(); ++p) {
            if (m_bShowEvents)
                SetProgress(p);
            CPlace* place = sorted.GetAt(p);
            const QString name = place->GetDisplayName();
            layout->AddEmptyParagraphs(1, false);
            layout->AddElement(NewLayoutHorizontalLine(), true);
            layout->AddElement(NewBoldLayoutParagraph(name));
            layout->AddEmptyParagraphs(1, false);
            if (m_bShowNotes) {
                const CNote note = place->GetNote();
                // Only the public part of a place's note is printed; the confidential setting
                // concerns event notes alone. The test also spares the extra blank line for an
                // empty note.
                if (!note.IsEmpty(NotePublic)) {
                    const CArray<CText> lines = note.GetParagraphs(NotePublic);
                    for (uint32_t k = 0; k < lines.GetCount(); ++k)
                        layout->AddElement(NewLayoutParagraph(lines.GetAt(k)));
                    layout->AddEmptyParagraphs(1, false);
                }
            }
            if (!m_bShowEvents)
                continue;
            CLayoutTable* table = NewLayoutTable();
            // The padding follows the font size, so the columns keep their distance in larger
            // type.
            table->m_nCellPadding = m_nFontSize;
            EntryArray* entries = nullptr;
            if (arrayTree->Lookup(name, entries) && entries) {
                // Sorting comes before the rows are written because the index in the array becomes
                // the table row.
                SortByDate(*entries, 0);
                for (uint32_t k = 0; k < entries->GetCount(); ++k) {
                    PersonEventType* entry = entries->GetAt(k);
                    const int32_t row = static_cast<int32_t>(k);
                    table->AddText(row, 0, entry->m_pPerson->GetNumberTitleAndName());
                    CLayoutParagraph* date = NewLayoutParagraph(entry->m_pEvent->GetDateText(language));
                    date->m_bSplittable = 0;
                    table->AddElement(row, 1, date);
                    CText what(entry->m_pEvent->GetTypeName(language));
                    // A family event names the partner after the event type, parted by a comma; a
                    // personal event has only the type. The source mark, if wanted, is added last
                    // so that it ends the whole text.
                    if (entry->m_pPartner) {
                        what.AppendString(QStringLiteral(", "));
                        what.Append(entry->m_pPartner->GetNumberTitleAndName());
                    }
                    if (m_bShowSources)
                        what.AppendItem(GetSourceNoteMark(notes, entry->m_pEvent, m_bShowSourceCitations != 0));
                    table->AddText(row, 2, what);
                    // The fourth column is filled only when event notes are on. Confidential text
                    // joins the public text only if its own setting is on too.
                    if (m_bShowEventNotes)
                        table->AddText(row, 3,
                                       entry->m_pEvent->GetNote().GetSingleLineRichText(
                                           m_bShowEventConfidentialNotes ? NoteBoth : NotePublic));
                }
                // The entries are finished with once their rows are written. The later call of
                // release then finds this array already empty.
                entries->DeleteAll();
            }
            layout->AddElement(table, false);
            layout->AddEmptyParagraphs(1, false);
        }
    } catch (...) {
        release();
        throw;
    }
    release();
}

// Sorts by way of a tree whose keys are texts, then refills the array with the same entry
// pointers, so ownership doesn't change.
void CReportPlaces::SortByDate(CPointerArray<PersonEventType>& entries, int order)
{
    const std::unique_ptr<CAVLTree> tree = NewAVLTree(false, true);
    for (uint32_t i = 0; i < entries.GetCount(); ++i) {
        PersonEventType* entry = entries.GetAt(i);
        // The event's identity follows the date key, so two events of the same day still have
        // different keys and keep the same order from one build to the next.
        tree->Insert(entry->m_pEvent->GetDate().GetSortKey()
                         + FormatInteger(static_cast<int>(entry->m_pEvent->GetIdentity()), 1, 8, true),
                     entry);
    }
    tree->GetDataArray(order, entries);
}

bool CReportPlaces::EditProperties()
{
    CReportSettingsPlacesFilterPage filter;
    CReportSettingsPlacesContentsPage contents;
    filter.SetAllPlaces(m_bAllPlaces != 0);
    contents.SetShowNotes(m_bShowNotes != 0);
    contents.SetShowEvents(m_bShowEvents != 0);
    contents.SetShowEventNotes(m_bShowEventNotes != 0);
    contents.SetShowEventConfidentialNotes(m_bShowEventConfidentialNotes != 0);
    contents.SetShowSources(m_bShowSources != 0);
    contents.SetShowSourceCitations(m_bShowSourceCitations != 0);
    // The report has no person filter page, and its language can be chosen. The pages are filled
    // beforehand, and the lambda copies them back only after OK, so Cancel leaves every flag as it
    // was.
    return RunPropertiesSheet(false, true, m_nLanguage, {&filter, &contents}, [&] {
        m_bAllPlaces = filter.GetAllPlaces() ? 1 : 0;
        m_bShowNotes = contents.GetShowNotes() ? 1 : 0;
        m_bShowEvents = contents.GetShowEvents() ? 1 : 0;
        m_bShowEventNotes = contents.GetShowEventNotes() ? 1 : 0;
        m_bShowEventConfidentialNotes = contents.GetShowEventConfidentialNotes() ? 1 : 0;
        m_bShowSources = contents.GetShowSources() ? 1 : 0;
        m_bShowSourceCitations = contents.GetShowSourceCitations() ? 1 : 0;
    });
}

} // namespace Tolvhus
