/*
 * Builds the report that lists sources and, under each, the events that cite them. WriteSources
 * does the main work in three passes: it indexes the wanted sources in sorted order, walks the
 * persons and their families to attach events to those sources, and then writes header and entries
 * source by source. PrepareBuild may first ask which sources to include. Three flags, stored in
 * the registry and edited on property pages, steer what is collected and printed.
 */
#include "reports/ReportSources.h"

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
#include "model/Collections.h"
#include "model/Event.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Source.h"
#include "reports/ReportSourcesPages.h"

#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

namespace Tolvhus {

namespace {

using EntryArray = CPointerArray<CReportSources::PersonEventType>;

CReportSources::SourcesChooser& Chooser()
{
    // Stays empty until SetSourcesChooser is called; PrepareBuild then shows the real dialog.
    static CReportSources::SourcesChooser chooser;
    return chooser;
}

// The caller takes over the entry and must delete it. The entry only borrows its three pointers,
// so deleting it leaves person, event and partner alone.
CReportSources::PersonEventType* NewPersonEventType(CPerson* person, CEvent* event, CPerson* partner)
{
    auto* entry = new (std::nothrow) CReportSources::PersonEventType;
    if (!entry)
        ThrowOutOfMemory();
    entry->m_pPerson = person;
    entry->m_pEvent = event;
    entry->m_pPartner = partner;
    return entry;
}

using ListMap = std::unordered_map<const CSource*, EntryArray*>;

// Adds an entry only when the event's source was indexed by WriteSources; events without a source,
// or with one that was not chosen, are dropped before anything is allocated.
void Collect(const ListMap& lists, CPerson* person, CEvent* event, CPerson* partner)
{
    const CSource* source = event ? event->GetSource() : nullptr;
    if (!source)
        return;
    const auto found = lists.find(source);
    if (found != lists.end())
        found->second->Add(NewPersonEventType(person, event, partner));
}

// The source's place in the report: by name, nameless sources last in the
// archive's order, each its own entry.
QString SourceKey(const CSource* source, uint32_t position)
{
    if (!source->GetName().isEmpty())
        return source->GetUniqueSortKey();
    // The position keeps the keys of nameless sources apart. With equal keys they could not each
    // have an entry, since WriteSources skips a source that the tree refuses.
    return QStringLiteral("b") + FormatInteger(static_cast<int>(position), 0, 10, true);
}

// The identity follows the date so that events on the same day get different keys and a fixed
// order.
QString DateKey(const CEvent* event)
{
    return event->GetDate().GetSortKey()
           + FormatInteger(static_cast<int>(event->GetIdentity()), 1, 8, true);
}

// Sorts in place: the entries go into a temporary tree under text keys and are read back into the
// same array. Each entry must have an event, which Collect guarantees.
void SortBy(CPointerArray<CReportSources::PersonEventType>& entries, int order, bool citation)
{
    const std::unique_ptr<CAVLTree> tree = NewAVLTree(false, true);
    for (uint32_t i = 0; i < entries.GetCount(); ++i) {
        CReportSources::PersonEventType* entry = entries.GetAt(i);
        QString key = DateKey(entry->m_pEvent);
        // The cited passage goes in front of the date key, so events are grouped by passage and
        // run by date within it.
        if (citation)
            key.prepend(entry->m_pEvent->GetCitation().GetDetailText());
        tree->Insert(key, entry);
    }
    tree->GetDataArray(order, entries);
}

// Picks the event types whose line is worded with the partner's name in WriteEventLine; other
// types use a participle.
bool IsPartnerEvent(int32_t type)
{
    return type == 20 || type == 27 || type == 39 || type == 40 || type == 201;
}

} // namespace

CReportSources::CReportSources()
{
    SetType(TypeSources);
    m_nPersonFilter = FilterAll;
    m_nOrientation = 0;
    // The default name is in the program's language, not the report's own.
    SetName(GetReportTypeName(TypeSources, g_nProgramLanguage));
}

void CReportSources::SetSourcesChooser(SourcesChooser chooser)
{
    Chooser() = std::move(chooser);
}

void CReportSources::LoadSettings(const QString& identity)
{
    LoadBaseSettings(identity);
    const QString section = GetSection();
    const auto read = [&](StringType<char16_t> name, uint8_t& flag) {
        // The current value is passed as the default, and the result is stored as exactly 0 or 1.
        flag = RegReadBool(section, name, flag != 0) ? 1 : 0;
    };
    read(MakeStringType(u"AllSources"), m_bAllSources);
    read(MakeStringType(u"ShowSourceCitations"), m_bShowSourceCitations);
    read(MakeStringType(u"ShowEvents"), m_bShowEvents);
}

// The value names must match those in LoadSettings, or a saved choice is not found again.
void CReportSources::SaveSettings()
{
    SaveBaseSettings();
    const QString section = GetSection();
    RegWriteBool(section, MakeStringType(u"AllSources"), m_bAllSources != 0);
    RegWriteBool(section, MakeStringType(u"ShowSourceCitations"), m_bShowSourceCitations != 0);
    RegWriteBool(section, MakeStringType(u"ShowEvents"), m_bShowEvents != 0);
}

bool CReportSources::DeleteSettings()
{
    return CReport::DeleteSettings();
}

// Returning false stops the build from going ahead; that happens on any dialog result except IDOK.
// The result does not say which sources were picked: WriteSources looks at each source's
// SourceChosen bit.
bool CReportSources::PrepareBuild()
{
    if (m_bAllSources)
        return true;
    CReportSettingsSourcesDialog dialog;
    const int result = Chooser() ? Chooser()(dialog) : dialog.DoModal();
    return result == Platform::IDOK;
}

// The flags are copied into two local pages and copied back only in the callback. The callback
// refers to those locals, so it must not be kept after this method returns.
bool CReportSources::EditProperties()
{
    CReportSettingsSourcesFilterPage filter;
    CReportSettingsSourcesContentsPage contents;
    filter.SetAllSources(m_bAllSources != 0);
    contents.SetShowEvents(m_bShowEvents != 0);
    contents.SetShowSourceCitations(m_bShowSourceCitations != 0);
    // The general page shows and keeps the report's own language.
    return RunPropertiesSheet(false, true, m_nLanguage, {&filter, &contents}, [&] {
        m_bAllSources = filter.GetAllSources() ? 1 : 0;
        m_bShowEvents = contents.GetShowEvents() ? 1 : 0;
        m_bShowSourceCitations = contents.GetShowSourceCitations() ? 1 : 0;
    });
}

// The person selection is ignored, because the report is arranged by source and searches all
// persons itself.
void CReportSources::Build(CLayout* layout, CPersons* /*selected*/)
{
    AddTitle(layout);
    layout->AddEmptyParagraphs(2, false);
    WriteSources(layout);
}

void CReportSources::WriteSources(CLayout* layout)
{
    SetStep(3, QString());
    const std::unique_ptr<CAVLTree> sourceTree = NewAVLTree(false, true);
    ListMap listOf;
    // Owns the arrays that listOf points to. Growing the vector moves only the owning pointers, so
    // the addresses in the map stay valid.
    std::vector<std::unique_ptr<EntryArray>> lists;
    // Destroying an array does not by itself account for its entries, so this has to run on each
    // way out: cancel, exception and normal end.
    const auto release = [&] {
        for (auto& list : lists)
            list->DeleteAll();
    };
    try {
        CSources* sources = GetSources();
        for (uint32_t i = 0; sources && i < sources->GetCount(); ++i) {
            CSource* source = sources->GetAt(i);
            if (!source || (!m_bAllSources && (source->m_nFlags & SourceChosen) == 0))
                continue;
            // A source that occurs twice in the archive is taken once; the map is asked first, so
            // the repeat never reaches the tree.
            if (listOf.contains(source) || !sourceTree->Insert(SourceKey(source, i), source))
                continue;
            lists.emplace_back(new (std::nothrow) EntryArray);
            if (!lists.back())
                ThrowOutOfMemory();
            listOf.emplace(source, lists.back().get());
        }
        SetProgress(1);
        // With both flags off only source headers are printed, and the walk through all persons is
        // skipped.
        const bool collect = m_bShowEvents || m_bShowSourceCitations;
        CPersons* persons = GetPersons();
        for (uint32_t i = 0; collect && persons && i < persons->GetCount(); ++i) {
            CPerson* person = persons->GetAt(i);
            if (!person)
                continue;
            const CEvents& events = person->GetEvents();
            for (uint32_t k = 0; k < events.GetCount(); ++k)
                Collect(listOf, person, events.GetAt(k), nullptr);
            // Family events are gathered from the man's side only, otherwise a couple's marriage
            // would be listed once for each spouse. The wife is then passed along as partner.
            const CFamilies* families = person->GetSex() == CPerson::Man ? person->GetOwnFamilies() : nullptr;
            for (uint32_t f = 0; families && f < families->GetCount(); ++f) {
                CFamily* family = families->GetAt(f);
                if (!family || !family->GetWife())
                    continue;
                const CEvents& familyEvents = family->GetEvents();
                for (uint32_t k = 0; k < familyEvents.GetCount(); ++k)
                    Collect(listOf, person, familyEvents.GetAt(k), family->GetWife());
            }
        }
        SetProgress(2);
        // Cancelling is checked after collecting and before the first source is written, so the
        // entries must be freed here.
        if (IsCancelled()) {
            release();
            return;
        }
        CPointerArray<CSource> sorted;
        sourceTree->GetDataArray(0, sorted);
        for (uint32_t s = 0; s < sorted.GetCount(); ++s) {
            const CSource* source = sorted.GetAt(s);
            layout->AddEmptyParagraphs(1, false);
            layout->AddElement(NewLayoutHorizontalLine(), true);
            WriteSourceHeader(layout, source);
            if (!collect)
                continue;
            const auto found = listOf.find(source);
            if (found == listOf.end())
                continue;
            EntryArray* entries = found->second;
            // With passages shown the entries are grouped by passage; otherwise they simply run by
            // date.
            if (m_bShowSourceCitations)
                SortByCitation(*entries, 0);
            else
                SortByDate(*entries, 0);
            for (uint32_t k = 0; k < entries->GetCount(); ++k) {
                const PersonEventType* entry = entries->GetAt(k);
                const CSourceCitation citation = entry->m_pEvent->GetCitation();
                // Written for each entry, so two events citing the same passage both repeat it.
                if (m_bShowSourceCitations)
                    WriteCitation(layout, citation);
                if (m_bShowEvents)
                    WriteEventLine(layout, entry);
                // The blank line separates pairs of passage and event; lines of events alone stay
                // close together.
                if (m_bShowSourceCitations && m_bShowEvents)
                    layout->AddEmptyParagraphs(1, false);
            }
            // Frees entries as soon as their source is written. The later release goes over the
            // same lists, which relies on DeleteAll leaving them empty.
            entries->DeleteAll();
        }
        SetProgress(2);
    } catch (...) {
        // Frees what was collected so far, then passes the same exception on.
        release();
        throw;
    }
    release();
}

void CReportSources::WriteSourceHeader(CLayout* layout, const CSource* source) const
{
    CLayoutParagraph* name = NewLayoutParagraph(MarkLinks(source->GetName()));
    name->SetBold(true);
    layout->AddElement(name, false);
    const CLanguage language(m_nLanguage);
    QString text;
    // Joins the non-empty notes into one paragraph, each as label, colon, text and full stop, with
    // a space between parts.
    const auto part = [&](const CNote& note, int32_t word) {
        if (note.IsEmpty(NotePublic))
            return;
        if (!text.isEmpty())
            text += u' ';
        text += language.GetWord(word) + QStringLiteral(": ") + note.GetText(NotePublic) + u'.';
    };
    part(source->GetTitleNote(), 204);
    part(source->GetAuthorNote(), 23);
    part(source->GetPublicationNote(), 172);
    // Without any notes the paragraph and its leading blank line are both left out, so only one
    // blank line follows the name.
    if (!text.isEmpty()) {
        layout->AddEmptyParagraphs(1, false);
        layout->AddElement(NewLayoutParagraph(text), false);
    }
    layout->AddEmptyParagraphs(1, false);
}

// Puts the line together as person, full stop, event wording, date, place, full stop. Date and
// place bring their own leading space, so a missing one leaves no gap.
void CReportSources::WriteEventLine(CLayout* layout, const PersonEventType* entry) const
{
    const CLanguage language(m_nLanguage);
    const CEvent* event = entry->m_pEvent;
    CText line = entry->m_pPerson->GetNumberTitleAndName();
    line.AppendString(QStringLiteral(". "));
    // A partner event can come from a person's own events, where no partner was recorded; the
    // phrase is then built with an empty name.
    if (IsPartnerEvent(event->GetType()))
        line.Append(event->GetPartnerPhrase(
            entry->m_pPartner ? entry->m_pPartner->GetNumberTitleAndName() : CText(), language));
    else
        line.AppendString(event->GetParticiple(language));
    const QString date = event->GetDateText(language);
    if (!date.isEmpty())
        line.AppendString(u' ' + date);
    const QString place = event->GetPlaceName();
    if (!place.isEmpty())
        line.AppendString(u' ' + place);
    line.AppendString(QStringLiteral("."));
    layout->AddElement(NewLayoutParagraph(line), false);
}

void CReportSources::WriteCitation(CLayout* layout, const CSourceCitation& citation) const
{
    const QString detail = citation.GetDetailText();
    if (!detail.isEmpty())
        layout->AddElement(NewBoldLayoutParagraph(detail), true);
    const CNote note = citation.GetNote();
    // Passage and quotation are independent: a citation may print either, both or neither. Without
    // a quotation the closing blank line is skipped too.
    if (note.IsEmpty(NotePublic))
        return;
    const CArray<CText> lines = note.GetParagraphs(NotePublic);
    for (uint32_t i = 0; i < lines.GetCount(); ++i) {
        CLayoutParagraph* line = NewLayoutParagraph(lines.GetAt(i));
        line->SetItalic(true);
        line->m_bKeepTogether = 1;
        layout->AddElement(line, false);
    }
    layout->AddEmptyParagraphs(1, false);
}

// Both sorts reorder the caller's array and keep the same entry objects, so ownership does not
// change.
void CReportSources::SortByDate(CPointerArray<PersonEventType>& entries, int order)
{
    SortBy(entries, order, false);
}

void CReportSources::SortByCitation(CPointerArray<PersonEventType>& entries, int order)
{
    SortBy(entries, order, true);
}

} // namespace Tolvhus
