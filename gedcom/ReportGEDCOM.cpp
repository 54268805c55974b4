/*
 * Compares the open archive with a GEDCOM file and sets out, in two columns, either the persons
 * that differ or those that may be the same. PrepareBuild has to come first: it asks for the kind
 * of comparison, its settings and the file, and keeps them in members and the registry. Build then
 * reads the file into a scratch archive and hands both person lists to BuildDifferences, which
 * pairs persons by full equality, or to BuildSimilarities, which looks for shared name words. The
 * scratch records are gone when Build returns, so the layout must not point at them.
 */
#include "gedcom/ReportGEDCOM.h"

#include "app/Doc.h"
#include "app/controls/Toolbars.h"
#include "dates/Date.h"
#include "foundation/AVLTree.h"
#include "foundation/Exception.h"
#include "foundation/FoundationIds.h"
#include "foundation/Language.h"
#include "foundation/MessageBox.h"
#include "foundation/Registry.h"
#include "foundation/Resources.h"
#include "foundation/RichText.h"
#include "foundation/SimpleFile.h"
#include "foundation/Strings.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GEDCOMReader.h"
#include "gedcom/GedcomIds.h"
#include "gedcom/ReportGEDCOMPages.h"
#include "layout/Layout.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "model/Event.h"
#include "model/FamilyArchive.h"
#include "model/GEDCOMInformation.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Source.h"
#include "platform/MessageBoxService.h"
#include "platform/PlatformIds.h"

#include <QFileDialog>

#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Tolvhus {

namespace {

template <size_t N>
RegName Name(const char16_t (&literal)[N])
{
    return MakeStringType(literal);
}

// One prompt shared by all comparison reports. It is a local static, so it exists as soon as
// somebody asks for it, and it is empty until SetFilePrompt fills it.
CReportGEDCOM::FilePrompt& FilePromptHook()
{
    static CReportGEDCOM::FilePrompt s_prompt;
    return s_prompt;
}

// An installed prompt replaces the file dialog altogether. An empty result means that no file was
// chosen, and PrepareBuild then gives up the build.
QString PromptForFile(QWidget* parent, const QString& proposed)
{
    if (FilePromptHook())
        return FilePromptHook()(parent, proposed);
    QFileDialog dialog(parent, QString(), QString(), GetGEDCOMFileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The stored name is offered whole, however long it is.
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

// A missing note reads as an empty text, so a record without a note equals one whose note is
// empty.
QString NoteText(const CNote* note, int part)
{
    return note ? note->GetTextWithoutBlanks(part) : QString();
}

// Neither this nor GivenNames checks for null; the callers have tested the person before.
QString Surname(const CPerson* person)
{
    return person->GetSurnameText().ToString();
}

QString GivenNames(const CPerson* person)
{
    return person->GetGivenNamesRichText().ToString();
}

// Both parents missing, or both there with the same names.
bool ParentsEqual(const CPerson* a, const CPerson* b)
{
    // With one parent missing the result is false: a father known on one side alone makes the two
    // persons different.
    if (!a || !b)
        return !a && !b;
    return Surname(a) == Surname(b) && GivenNames(a) == GivenNames(b);
}

// Every event of the one list has an equal event in the other.
bool AllFound(const CEvents& from, const CEvents& in)
{
    // Looks in one direction only, and extra events in the second list go unnoticed; PersonsEqual
    // therefore calls it both ways. A null event equals nothing, so one in the first list makes
    // the result false.
    for (const CEvent* event : from) {
        bool found = false;
        for (const CEvent* other : in) {
            if (CReportGEDCOM::EventsEqual(event, other)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// One common word is enough: "Anna Maria" and "Maria Elisabet" share "Maria". An empty list shares
// nothing, not even with another empty one.
bool ShareWord(const CStrings& a, const CStrings& b)
{
    for (const QString& word : a)
        if (b.GetList().contains(word))
            return true;
    return false;
}

// An empty face or a size of 0 leaves the paragraph's own font setting untouched.
CLayoutParagraph* Paragraph(const QString& text, bool bold, const QString& face, int32_t size)
{
    CLayoutParagraph* paragraph = NewLayoutParagraph(text);
    if (bold)
        paragraph->SetBold(true);
    if (!face.isEmpty())
        paragraph->SetFontName(face);
    if (size > 0)
        paragraph->SetFontSize(size);
    return paragraph;
}

// A person's entry: name and dates.
CLayoutParagraph* Entry(const CPerson* person, bool bold)
{
    CLayoutParagraph* paragraph = NewLayoutParagraph(person->GetDisplayNameWithDates(4));
    if (bold)
        paragraph->SetBold(true);
    return paragraph;
}

// The reason of a file error: the file layer's message names the file
// itself (in the system's form), the comparison's warning names it once.
QString ReasonOf(const CException& e, const QString& path)
{
    // Rebuilds the start of the file layer's message by formatting it with an empty reason. If the
    // text begins so, the rest is the reason: a start of 30 characters in a text of 45 leaves the
    // last 15. A text that matches neither message is returned whole.
    const QString text = e.GetText();
    for (uint32_t id : {IDS_CANNOT_OPEN_FILE, IDS_CANNOT_READ_FILE}) {
        const QString head = FormatResString2(id, CSimpleFile::ToSystemPath(path), QString());
        // Every text starts with an empty string, so an empty head would end the loop before the
        // second message is tried. The size test keeps the result from being empty.
        if (!head.isEmpty() && text.startsWith(head) && text.size() > head.size())
            return text.mid(head.size());
    }
    return text;
}

// The key that PersonsEqual needs to be equal: the surname and given-name
// texts.
QString NameKey(const CPerson* person)
{
    // Must not be stricter than the name test in PersonsEqual, or MatchPersons would miss equal
    // persons that lie in different groups. The separator keeps names apart that would read alike
    // when joined.
    return Surname(person) + QChar(0x1f) + GivenNames(person);
}

// The name keys and dates of a file person, worked out once per build.
struct FileKeys {
    CStrings given;
    CStrings surnames;
};

using PersonList = std::vector<CPerson*>;

} // namespace

CReportGEDCOM::CReportGEDCOM()
{
    SetType(TypeGEDCOM);
    m_nPersonFilter = FilterAll;
    m_nOrientation = 0;
    SetName(GetReportTypeName(TypeGEDCOM, g_nProgramLanguage));
}

CReportGEDCOM::~CReportGEDCOM() = default;

// Takes effect for every later prompt, in all reports of this kind; an empty function brings the
// file dialog back.
void CReportGEDCOM::SetFilePrompt(FilePrompt prompt)
{
    FilePromptHook() = std::move(prompt);
}

bool CReportGEDCOM::EditProperties()
{
    // Only the common values: the texts are fixed, so the language is too.
    return RunPropertiesSheet(false, false, m_nLanguage, {}, [] {});
}

void CReportGEDCOM::LoadSettings(const QString& identity)
{
    // The comparison's own values are the wizard's, read before each build.
    LoadBaseSettings(identity);
}

void CReportGEDCOM::SaveSettings()
{
    SaveBaseSettings();
}

// The registry's values fill the pages, with the members as defaults. After Finish the choices go
// to the members and back to the registry, and then the file is asked for. False when the wizard
// or the file prompt is left without a choice; in the second case the wizard's choices are already
// stored.
bool CReportGEDCOM::PrepareBuild()
{
    const QString section = GetSection();
    CReportGEDCOMTypePage type;
    CReportGEDCOMDifferencesPage differences;
    CReportGEDCOMSimilaritiesPage similarities;
    // Stored as 1 for similarities and 0 for differences; another stored number, such as 7, counts
    // as 0.
    type.SetChoice(RegReadInt(section, Name(u"Check"), m_nCheck == CheckSimilarities ? 1 : 0) == 1 ? 1 : 0);
    similarities.SetMatchYears(RegReadBool(section, Name(u"MatchYears"), m_bMatchYears != 0));
    similarities.SetYearTolerance(RegReadInt(section, Name(u"YearTolerance"), m_nYearTolerance));
    similarities.SetMatchParents(RegReadBool(section, Name(u"MatchParents"), m_bMatchParents != 0));

    QWidget* parent = Platform::GetMainWindow();
    CSimpleWizard wizard(QStringLiteral("Rapport GEDCOM"), parent);
    wizard.SetWizardMode();
    wizard.AddPage(&type);
    wizard.AddPage(&differences);
    wizard.AddPage(&similarities);
    if (wizard.DoModal() != Platform::ID_WIZFINISH)
        return false;

    // The similarities' values as the page holds them, also when the user
    // went through the differences page.
    SetCheck(type.GetChoice());
    m_bMatchYears = similarities.GetMatchYears() ? 1 : 0;
    m_nYearTolerance = similarities.GetYearTolerance();
    m_bMatchParents = similarities.GetMatchParents() ? 1 : 0;
    RegWriteInt(section, Name(u"Check"), m_nCheck == CheckSimilarities ? 1 : 0);
    RegWriteBool(section, Name(u"MatchYears"), m_bMatchYears != 0);
    RegWriteInt(section, Name(u"YearTolerance"), m_nYearTolerance);
    RegWriteBool(section, Name(u"MatchParents"), m_bMatchParents != 0);

    const QString path = PromptForFile(parent, RegReadString(section, Name(u"FileName"), m_strFileName));
    if (path.isEmpty())
        return false;
    // Set after the test above, so a cancelled prompt leaves the former file name to be offered
    // next time.
    m_strFileName = path;
    RegWriteString(section, Name(u"FileName"), m_strFileName);
    return true;
}

// Compares what the events say, not which records they point to: the two come from different
// archives, where places and sources are separate objects. Two null events are not equal.
bool CReportGEDCOM::EventsEqual(const CEvent* a, const CEvent* b)
{
    if (!a || !b)
        return false;
    if (a->GetText() != b->GetText())
        return false;
    // Both dates are put into words with the same language object; otherwise equal dates could
    // give different texts.
    const CLanguage language;
    if (a->GetDateText(language) != b->GetDateText(language))
        return false;
    if (a->GetPlaceName() != b->GetPlaceName() || a->GetCitationText() != b->GetCitationText())
        return false;
    const CSourceCitation* ca = a->GetCitationPtr();
    const CSourceCitation* cb = b->GetCitationPtr();
    const QString quotationA = ca ? NoteText(ca->GetNotePtr(), NotePublic) : QString();
    const QString quotationB = cb ? NoteText(cb->GetNotePtr(), NotePublic) : QString();
    if (quotationA != quotationB)
        return false;
    return NoteText(a->GetNotePtr(), NoteBoth) == NoteText(b->GetNotePtr(), NoteBoth);
}

// The name test has to stay as strict as it is, because MatchPersons compares only persons with
// the same NameKey.
bool CReportGEDCOM::PersonsEqual(const CPerson* a, const CPerson* b)
{
    if (!a || !b)
        return false;
    if (Surname(a) != Surname(b) || GivenNames(a) != GivenNames(b))
        return false;
    if (a->GetReferenceNumber() != b->GetReferenceNumber() || a->GetTitle() != b->GetTitle()
        || a->GetOccupations() != b->GetOccupations())
        return false;
    if (NoteText(a->GetNotePtr(), NoteBoth) != NoteText(b->GetNotePtr(), NoteBoth))
        return false;
    // Parents are compared by name alone. A full comparison would climb through the ancestors and
    // let one changed forefather mark all his descendants as different.
    if (!ParentsEqual(a->GetFather(), b->GetFather()) || !ParentsEqual(a->GetMother(), b->GetMother()))
        return false;
    const CEvents ea = a->GetAllEvents();
    const CEvents eb = b->GetAllEvents();
    if (ea.GetCount() != eb.GetCount())
        return false;
    // Both directions are needed even with equal counts: the events x, x are all found in x, y,
    // but y is not found in x, x.
    return AllFound(ea, eb) && AllFound(eb, ea);
}

// Rules a pair out only on firm evidence: both dates must be exact and their years further apart
// than the tolerance. With a tolerance of 2, 1850 and 1852 still match, while 1850 and 1853 do
// not. A missing or inexact date counts as a match, and each of the two event dates can rule the
// pair out by itself.
bool CReportGEDCOM::YearsMatch(const CPerson* a, const CPerson* b) const
{
    const auto apart = [this](const CDate& x, const CDate& y) {
        return x.GetKind() == CDate::Exact && y.GetKind() == CDate::Exact
               && std::abs(int32_t(x.GetYear()) - int32_t(y.GetYear())) > m_nYearTolerance;
    };
    if (apart(a->GetEventDate(6), b->GetEventDate(6)))
        return false;
    return !apart(a->GetEventDate(17), b->GetEventDate(17));
}

// Looser than ParentsEqual: one shared given name and one shared surname will do. A person without
// either kind of name matches nobody.
bool CReportGEDCOM::NamesMatch(const CPerson* a, const CPerson* b)
{
    if (!a || !b)
        return false;
    return ShareWord(a->GetGivenNameWords(true, true), b->GetGivenNameWords(true, true))
           && ShareWord(a->GetSurnameWords(true, true), b->GetSurnameWords(true, true));
}

// Pairs each archive person with at most one file person and the other way round. The result has
// one place per archive person, in the archive's order, and null where nothing matched. After a
// cancel the remaining places are null as well, so the caller has to ask whether the run was
// cancelled before it trusts them.
std::vector<CPerson*> CReportGEDCOM::MatchPersons(const CPersons& archive, const CPersons& file,
                                                  const std::function<bool(uint32_t)>& cancelled)
{
    // PersonsEqual accepts no pair whose surname or given-name texts differ,
    // so each archive person needs to look only at the file persons with its
    // own texts. Each group keeps the file's order and gives up its members
    // as they are matched: the first equal member of the group is the first
    // equal member of the whole list.
    struct Group {
        PersonList members;
        size_t first = 0; // before it, every member is taken
    };
    std::unordered_map<QString, Group> groups;
    groups.reserve(file.GetCount());
    for (CPerson* person : file)
        if (person)
            groups[NameKey(person)].members.push_back(person);

    std::vector<CPerson*> matched(archive.GetCount(), nullptr);
    for (uint32_t i = 0; i < archive.GetCount(); ++i) {
        // Asked before the null test, so the progress also moves on over empty places.
        if (cancelled && cancelled(i))
            break;
        CPerson* person = archive.GetAt(i);
        if (!person)
            continue;
        const auto found = groups.find(NameKey(person));
        if (found == groups.end())
            continue;
        Group& group = found->second;
        for (size_t k = group.first; k < group.members.size(); ++k) {
            CPerson* candidate = group.members[k];
            if (!candidate || !PersonsEqual(person, candidate))
                continue;
            matched[i] = candidate;
            // A taken member becomes null instead of being erased, which keeps the indexes and the
            // order. In a group A, B, C, taking B leaves first at 0; taking A next moves it past
            // both, to 2.
            group.members[k] = nullptr;
            while (group.first < group.members.size() && !group.members[group.first])
                ++group.first;
            break;
        }
    }
    return matched;
}

// Fills rows 0 to 2 with the headings, the explanations and a blank line, so the callers put their
// entries from row 3 on. The caller owns the table; until the release it is freed if something
// throws.
CLayoutTable* CReportGEDCOM::NewComparisonTable(const QString& archiveText, const QString& fileText) const
{
    std::unique_ptr<CLayoutTable> table(NewLayoutTable());
    table->m_nCellPadding = m_nFontSize;
    // Integer arithmetic: a font size of 11 gives 13 for the headings and 8 for the explanations.
    const int32_t heading = m_nFontSize * 13 / 11;
    table->AddElement(0, 0, Paragraph(QStringLiteral("Arkivet"), true, m_strFontFace, heading));
    table->AddElement(0, 1, Paragraph(QStringLiteral("GEDCOM"), true, m_strFontFace, heading));
    table->AddElement(1, 0, Paragraph(archiveText, false, QString(), m_nFontSize * 4 / 5));
    table->AddElement(1, 1, Paragraph(fileText, false, QString(), m_nFontSize * 4 / 5));
    table->AddText(2, 0, QStringLiteral(" "));
    table->AddText(2, 1, QStringLiteral(" "));
    return table.release();
}

// Lists the persons of either side that have no equal on the other. Null after a cancel, since an
// unfinished matching would show equal persons as different.
CLayoutTable* CReportGEDCOM::BuildDifferences(CPersons& archive, CPersons& file)
{
    const uint32_t count = archive.GetCount();
    SetStep(count, QStringLiteral("Jämför personer"));
    // The working marks: 0x100 an archive person with an identical person in
    // the file, 0x400 a person of the file.
    for (CPerson* person : archive) {
        // The archive's persons outlive the report and may carry marks from an earlier build. A
        // MarkCompared left over would put an archive person in the file's column below.
        if (person) {
            person->ClearMark(CPerson::MarkReport);
            person->ClearMark(CPerson::MarkCompared);
        }
    }
    const std::vector<CPerson*> matched = MatchPersons(archive, file, [this](uint32_t i) {
        SetProgress(i);
        return IsCancelled();
    });
    if (IsCancelled())
        return nullptr;

    CPersons all;
    all.SetSize(archive.GetCount() + file.GetCount());
    all.SetSize(0);
    std::unordered_set<const CPerson*> taken;
    for (uint32_t i = 0; i < count; ++i) {
        CPerson* person = archive.GetAt(i);
        if (!person)
            continue;
        // Matched archive persons stay in the list and are passed over by their mark later, while
        // matched file persons are left out by means of this set.
        if (matched[i]) {
            person->SetMark(CPerson::MarkReport);
            taken.insert(matched[i]);
        }
        all.Add(person);
    }
    for (CPerson* person : file) {
        if (!person || taken.count(person))
            continue;
        person->SetMark(CPerson::MarkCompared);
        all.Add(person);
    }
    // Both sides are sorted as one list, which brings an archive person and a file person of the
    // same name next to each other.
    all.Sort(0, 1);

    std::unique_ptr<CLayoutTable> table(NewComparisonTable(
        QStringLiteral("Personer som inte finns i GEDCOM-filen eller som på något sätt skiljer sig från "
                       "motsvarande person i GEDCOM-filen."),
        QStringLiteral("Personer som inte finns i arkivet eller som på något sätt skiljer sig från motsvarande "
                       "person i arkivet.")));
    SetStep(all.GetCount(), LoadResString(IDS_REPORT_BUILDING));
    QString previous;
    int32_t row = 2;
    for (uint32_t i = 0; i < all.GetCount(); ++i) {
        SetProgress(i);
        if (IsCancelled())
            return nullptr;
        CPerson* person = all.GetAt(i);
        const bool fromFile = person->HasMark(CPerson::MarkCompared);
        if (!fromFile && person->HasMark(CPerson::MarkReport))
            continue;
        // A text equal to the previous one stays on the same row, so the two versions of a person
        // stand side by side. If "A" comes from the archive and then from the file, both get row
        // 3, in columns 0 and 1, and a following "B" gets row 4.
        const QString text = person->GetDisplayNameWithDates(4).ToString();
        // Entries begin below the head rows, also one without a text.
        if (row < 3 || text != previous)
            ++row;
        previous = text;
        table->AddElement(row, fromFile ? 1 : 0, Entry(person, true));
    }
    return table.release();
}

// Indexes the file's persons by name word, looks up each archive person's words and lists those
// who pass the tests on sex, given names, years and parents. A file person may turn up under
// several archive persons, as nothing is taken out once found.
CLayoutTable* CReportGEDCOM::BuildSimilarities(CPersons& archive, CPersons& file)
{
    std::unique_ptr<CLayoutTable> table(
        NewComparisonTable(QStringLiteral("Personer i arkivet som kanske också finns i GEDCOM-filen."),
                           QStringLiteral("Personer i GEDCOM-filen som kanske också finns i arkivet")));

    // The file's persons by each of their given-name and surname keys, in
    // the file's order.
    const std::unique_ptr<CAVLTree> givenIndex = NewAVLTree(false, true);
    const std::unique_ptr<CAVLTree> surnameIndex = NewAVLTree(false, true);
    // Owns the lists whose plain pointers the two trees hold. Each list is allocated separately,
    // so it stays in place when this vector grows.
    std::vector<std::unique_ptr<PersonList>> lists;
    std::unordered_map<const CPerson*, FileKeys> keys;
    keys.reserve(file.GetCount());
    // Finds the key's list or starts a new one; persons are added at the end.
    const auto add = [&lists](CAVLTree& index, const QString& key, CPerson* person) {
        PersonList* list = nullptr;
        if (!index.Lookup(key, list) || !list) {
            lists.push_back(std::make_unique<PersonList>());
            list = lists.back().get();
            index.Insert(key, list);
        }
        list->push_back(person);
    };
    SetStep(file.GetCount(), QStringLiteral("Förbereder jämförelsen"));
    for (uint32_t i = 0; i < file.GetCount() && !IsCancelled(); ++i) {
        SetProgress(i);
        CPerson* person = file.GetAt(i);
        if (!person)
            continue;
        FileKeys& own = keys[person];
        own.given = person->GetGivenNameWords(true, true);
        own.surnames = person->GetSurnameWords(true, true);
        for (const QString& key : own.given)
            add(*givenIndex, key, person);
        for (const QString& key : own.surnames)
            add(*surnameIndex, key, person);
    }

    const auto parentsPass = [](const CPerson* a, const CPerson* b) {
        const CPerson* fa = a->GetFather();
        const CPerson* fb = b->GetFather();
        // A parent missing on either side rules nothing out. Only two known parents without a
        // common given name and surname do.
        if (fa && fb && !NamesMatch(fa, fb))
            return false;
        const CPerson* ma = a->GetMother();
        const CPerson* mb = b->GetMother();
        return !(ma && mb && !NamesMatch(ma, mb));
    };

    if (!IsCancelled())
        SetStep(archive.GetCount(), QStringLiteral("Jämför personer"));
    int32_t row = 3;
    for (uint32_t i = 0; i < archive.GetCount() && !IsCancelled(); ++i) {
        SetProgress(i);
        CPerson* person = archive.GetAt(i);
        if (!person)
            continue;
        const CStrings given = person->GetGivenNameWords(true, true);
        const CStrings surnames = person->GetSurnameWords(true, true);
        PersonList candidates;
        // A person who shares two surnames with the archive person is found twice but must be
        // listed once.
        std::unordered_set<const CPerson*> seen;
        const auto consider = [&](const CAVLTree& index, const QString& key, bool byGivenName) {
            PersonList* list = nullptr;
            if (!index.Lookup(key, list) || !list)
                return;
            for (CPerson* other : *list) {
                // Whether a person qualifies does not depend on the key
                // that found it.
                if (!seen.insert(other).second)
                    continue;
                if (other->GetSex() != person->GetSex())
                    continue;
                // Found by surname, the persons must also share a given name, unless one of them
                // has none: "Anna Maria" goes with "Maria" but not with "Karin". Found by given
                // name, they share one already.
                if (!byGivenName && !given.IsEmpty()) {
                    const CStrings& otherGiven = keys[other].given;
                    if (!otherGiven.IsEmpty() && !ShareWord(given, otherGiven))
                        continue;
                }
                if (m_bMatchYears && !YearsMatch(person, other))
                    continue;
                if (m_bMatchParents && !parentsPass(person, other))
                    continue;
                candidates.push_back(other);
            }
        };
        // Given names are the fallback for an archive person without a surname. File persons
        // without a surname are therefore found only by such archive persons.
        if (!surnames.IsEmpty()) {
            for (const QString& key : surnames)
                consider(*surnameIndex, key, false);
        } else {
            for (const QString& key : given)
                consider(*givenIndex, key, true);
        }
        if (candidates.empty())
            continue;
        // The archive person stands beside the first candidate. With two candidates from row 3 on,
        // they take rows 3 and 4, the blank line row 5, and the next archive person begins at row
        // 6.
        table->AddElement(row, 0, Entry(person, false));
        for (const CPerson* candidate : candidates)
            table->AddElement(row++, 1, Entry(candidate, false));
        table->AddText(row, 0, QString());
        table->AddText(row, 1, QString());
        ++row;
    }
    // What was compared stays, also after a cancel.
    return table.release();
}

// Uses the archive's own persons, not the list handed in. When the file cannot be read or the
// reading does not complete, the layout gets nothing.
void CReportGEDCOM::Build(CLayout* layout, CPersons*)
{
    // The records read from the file go, whatever happens below.
    struct Scratch {
        // Holds a reference to the member, so the records are dropped on an early return and on
        // exceptions that the handler below does not catch.
        std::unique_ptr<FamilyArchive>& records;
        ~Scratch() { records.reset(); }
    } scratch{m_pScratch};
    m_pScratch = std::make_unique<FamilyArchive>();

    CDoc* doc = GetDoc();
    bool read = false;
    try {
        CSimpleFile file;
        file.Open(m_strFileName, CSimpleFile::ModeBytes);
        const std::unique_ptr<CGEDCOMInformation> information(NewGEDCOMInformation());
        GEDCOMImportOptions options;
        // The file's names and event types are not the archive's: they stay
        // out of the program's lists.
        options.FeedLists = false;
        read = ImportGEDCOM(&file, GetProgressDialog(), information.get(), doc ? &doc->GetArchive() : nullptr,
                            *m_pScratch, options);
    } catch (const CException& e) {
        // The report names the file it could not compare with and stays
        // empty; the build itself goes on to its end.
        ShowWarningBox(FormatResString2(IDS_CANNOT_READ_FILE, m_strFileName, ReasonOf(e, m_strFileName)));
        return;
    }
    // Checked before the first heading is added, so an unfinished reading does not leave a
    // half-written report.
    if (!read || !layout)
        return;

    const int32_t size = m_nFontSize;
    layout->AddElement(Paragraph(m_strName, true, m_strFontFace, size * 7 / 4));
    layout->AddElement(Paragraph(m_nCheck == CheckSimilarities ? QStringLiteral("Likheter")
                                                               : QStringLiteral("Skillnader"),
                                 true, m_strFontFace, size * 13 / 11));
    layout->AddEmptyParagraphs(2);
    std::unique_ptr<CLayoutTable> files(NewLayoutTable());
    files->AddElement(0, 0, Paragraph(QStringLiteral("Arkiv-fil:"), true, QString(), 0));
    files->AddText(0, 1, doc ? doc->GetPathName() : QString());
    files->AddElement(1, 0, Paragraph(QStringLiteral("GEDCOM-fil:"), true, QString(), 0));
    files->AddText(1, 1, m_strFileName);
    layout->AddElement(files.release());
    layout->AddEmptyParagraphs(2);

    CPersons* persons = GetPersons();
    // Stands in when there is no archive. A comparison for differences then lists all the file's
    // persons.
    CPersons none;
    CPersons& archive = persons ? *persons : none;
    CLayoutTable* table = m_nCheck == CheckSimilarities ? BuildSimilarities(archive, m_pScratch->Persons())
                                                        : BuildDifferences(archive, m_pScratch->Persons());
    // BuildDifferences gives null after a cancel; the headings and file names above stay in the
    // layout.
    if (table)
        layout->AddElement(table);
}

} // namespace Tolvhus
