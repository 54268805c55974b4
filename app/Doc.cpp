#include "app/Doc.h"

#include "app/AppIds.h"
#include "app/CommandTable.h"
#include "app/DiagramHooks.h"
#include "app/GedcomHooks.h"
#include "app/ToolHooks.h"
#include "foundation/AVLTree.h"
#include "foundation/Exception.h"
#include "foundation/FoundationIds.h"
#include "foundation/Guard.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "foundation/Paths.h"
#include "foundation/WaitCursor.h"
#include "foundation/Worker.h"
#include "foundation/Version.h"
#include "dates/ArchiveVersion.h"
#include "model/LoadingState.h"
#include "model/AutoComplete.h"
#include "model/EventType.h"
#include "model/FamilyArchive.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/PersonIdentification.h"
#include "model/PersonNames.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"
#include "model/Submitter.h"
#include "platform/Archive.h"
#include "platform/InstanceRegistry.h"
#include "platform/MessageBoxService.h"
#include "platform/PlatformIds.h"

#include <QFile>
#include <QFileInfo>

#include <new>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace Tolvhus {


namespace {

// The document of the program and what it knows beside its records.
struct DocumentState {
    CDoc* doc = nullptr;
    bool readOnly = false;
};

DocumentState& State()
{
    static DocumentState state;
    return state;
}

// The records of the open archive. Before the document is made and after it
// is gone, an empty archive answers, which nothing ever fills.
FamilyArchive& Records()
{
    if (CDoc* doc = State().doc)
        return doc->GetArchive();
    static FamilyArchive idle;
    return idle;
}

// A refused archive: the message is shown by the open that catches it.
struct ArchiveRefused {
    QString message;
};

// The document's messages are shown also before the main window exists
// (while the program starts).
void ShowWarning(const QString& text)
{
    ShowMessageBox(GetMessageBoxOwner(), text, MessageIcon::Warning, BoxPlacement::OrDesktop);
}

void ShowInformation(const QString& text)
{
    ShowMessageBox(GetMessageBoxOwner(), text, MessageIcon::Information, BoxPlacement::OrDesktop);
}

void ShowError(const QString& text)
{
    ShowMessageBox(GetMessageBoxOwner(), text, MessageIcon::Error, BoxPlacement::OrDesktop);
}

CDoc::ConversionLogViewer& ViewerSlot()
{
    static CDoc::ConversionLogViewer viewer;
    return viewer;
}

} // namespace

// --- accessors ---------------------------------------------------------------

CDoc* GetDoc()
{
    return State().doc;
}

CPersons* GetPersons()
{
    return State().doc ? &Records().Persons() : nullptr;
}

CFamilies* GetFamilies()
{
    return State().doc ? &Records().Families() : nullptr;
}

CPlaces* GetPlaces()
{
    return State().doc ? &Records().Places() : nullptr;
}

CSources* GetSources()
{
    return State().doc ? &Records().Sources() : nullptr;
}

CPersons* GetBookmarks()
{
    return &Records().Bookmarks();
}

CPersons* GetSearchResult()
{
    return &Records().SearchResult();
}

CPerson* GetActivePerson()
{
    const FamilyArchive& s = Records();
    if (s.GetCurrentPerson() == nullptr)
        return nullptr;
    return s.GetMarkedPerson() != nullptr ? s.GetMarkedPerson() : s.GetCurrentPerson();
}

CPerson* GetCurrentPerson()
{
    return Records().GetCurrentPerson();
}

CPerson* GetMarkedPerson()
{
    return Records().GetMarkedPerson();
}

bool IsReadOnly()
{
    return State().readOnly;
}

void SetReadOnly(bool readOnly)
{
    State().readOnly = readOnly;
}

bool IsBookmarked(const CPerson* person)
{
    return person != nullptr && Records().Bookmarks().Contains(person);
}

CPerson* GetFirstBookmark()
{
    const CPersons& b = Records().Bookmarks();
    return b.IsEmpty() ? nullptr : b.GetAt(0);
}

void RemoveBookmark(CPerson* person)
{
    Records().ToggleBookmark(person);
}

CPerson* GetBookmarkPosition()
{
    return Records().GetBookmarkPosition();
}

void SetBookmarkPosition(CPerson* person)
{
    Records().SetBookmarkPosition(person);
}

QString GetArchiveFileName()
{
    if (State().doc == nullptr)
        return {};
    // A never-saved archive is named as the window title names it ("Namnlös").
    if (State().doc->GetPathName().isEmpty())
        return LoadResString(Platform::IDS_UNTITLED);
    QString title;
    QString extension;
    SplitPath(State().doc->GetPathName(), nullptr, &title, &extension);
    return title + u'.' + extension;
}

QString GetPhotoFolderSetting()
{
    return Records().GetPhotoFolder();
}

void SetPhotoFolder(const QString& folder)
{
    // Pictures loaded from the old folder are not shown any more.
    Records().SetPhotoFolder(folder);
}

QString GetFurtherHeaderText()
{
    return Records().GetFurtherText();
}

void SetIndexingMode(int32_t mode)
{
    Records().SetIndexingMode(mode);
}

bool IsOneReferenceNumberPerPerson()
{
    return Records().IsOneNumberPerPerson();
}

void SetOneReferenceNumberPerPerson(bool on)
{
    Records().SetOneNumberPerPerson(on);
}

// --- CDoc --------------------------------------------------------------------

CDoc::CDoc() : m_pSubmitter(std::make_unique<CSubmitter>()), m_pArchive(std::make_unique<FamilyArchive>())
{
    State().doc = this;
    m_pArchive->Install();
    // The document's commands are entries of the command table.
    SetCommandRules();
    MapCreationCommands();
    MapEditingCommands();
    MapLayerCommands();
    MapNavigationCommands();
    Register(ID_PROGRAM_SETTINGS, [this] { OnProgramSettings(QStringLiteral("Startup")); });
    Register(ID_DIAGRAM_SETTINGS, [this] { OnProgramSettings(QStringLiteral("Diagram")); });
    Register(Platform::ID_FILE_SAVE, [this] { CDocument::OnCmdMsg(Platform::ID_FILE_SAVE, Platform::CN_COMMAND, nullptr); });
    Register(Platform::ID_FILE_SAVE_AS,
             [this] { CDocument::OnCmdMsg(Platform::ID_FILE_SAVE_AS, Platform::CN_COMMAND, nullptr); });
}

CDoc::~CDoc()
{
    GetCommandTable().UnregisterAll(this);
    try {
        CWaitCursor wait;
        m_pArchive->Uninstall();
        m_pArchive->Clear();
    } catch (...) {
        // Release what is left whatever happened.
    }
    State().readOnly = false;
    if (CToolHooks* tools = GetToolHooks()) {
        try {
            tools->DestroyFindDialog();
        } catch (...) {
            // A destructor: the search window's failure cannot stop the
            // document from going, and nobody is left to tell.
        }
    }
    Platform::CInstanceRegistry::Withdraw();
    if (State().doc == this)
        State().doc = nullptr;
}

bool CDoc::OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui)
{
    if (GetCommandTable().OnCmdMsg(id, code, ui))
        return true;
    return CDocument::OnCmdMsg(id, code, ui);
}

void CDoc::Register(uint32_t id, std::function<void()> run, std::function<bool()> available)
{
    GetCommandTable().Register(id, std::move(run), std::move(available), {}, this);
}

bool CDoc::HasPersons()
{
    return State().doc != nullptr && !Records().Persons().IsEmpty();
}

namespace {

// The bookmarks dialog on a copy of the list; after OK on a writable archive
// the copy becomes the list and the bookmark bit follows it.
void EditBookmarks(CDoc* doc, QWidget* parent)
{
    CPersons edited;
    if (!GetToolHooks()->EditBookmarks(parent, *GetBookmarks(), edited) || IsReadOnly())
        return;
    RunGuarded([&] {
        CPersons* bookmarks = GetBookmarks();
        bookmarks->RemoveAll();
        *bookmarks = edited;
        for (CPerson* person : *GetPersons()) {
            if (person)
                person->SetFlags(person->GetFlags() & ~CPerson::FlagBookmark);
        }
        for (CPerson* person : *bookmarks) {
            if (person)
                person->SetFlags(person->GetFlags() | CPerson::FlagBookmark);
        }
    });
    doc->SetModifiedFlag();
    doc->UpdateAllViewsWithHint(nullptr, HintAll, nullptr);
}

} // namespace

void CDoc::MapLayerCommands()
{
    // The document's own commands that open a dialog of tools/: there only
    // while tools/ is installed. Import, export, search, check, maintenance
    // and the kinship dialog are registered by the installers of their folders.
    QWidget* (*parent)() = &Platform::GetMainWindow;
    auto tools = [] { return GetToolHooks() != nullptr; };
    Register(ID_ARCHIVE_SETTINGS, [this, parent] { OnArchiveSettings(parent()); }, tools);
    Register(ID_OBJECTS, [this, parent] { OnObjects(parent()); }, tools);
    Register(ID_BOOKMARKS, [this, parent] { EditBookmarks(this, parent()); }, tools);
}

void CDoc::GoToPerson(CPerson* person, bool record)
{
    m_pArchive->SetCurrentPerson(person);
    SetMarkedPerson(person);
    UpdateAllViewsWithHint(nullptr, HintCurrentPerson, person);
    if (record)
        m_history.Add(person);
}

void CDoc::MakeMarkedPersonCurrent(bool record)
{
    CPerson* marked = GetMarkedPerson();
    m_pArchive->SetCurrentPerson(marked);
    UpdateAllViewsWithHint(nullptr, HintCurrentPerson, marked);
    if (record && marked != nullptr)
        m_history.Add(marked);
}

void CDoc::UpdateHistoryMenu(Platform::CCmdUI* ui, QMenu* menu, Platform::CCommandActions* actions)
{
    // A job changes the records behind its progress dialog: the names are
    // not read meanwhile.
    if (g_bJobRunning.load()) {
        if (ui)
            ui->Enable(false);
        return;
    }
    try {
        m_history.UpdateMenu(ui, menu, actions);
    } catch (const CException& e) {
        // The document's messages have a placement of their own (also
        // before the main window exists), which the one guard lacks.
        ShowError(e.GetText());
    } catch (const std::bad_alloc&) {
        ShowError(LoadResString(IDS_OUT_OF_MEMORY));
    }
}

void CDoc::SetConversionLogViewer(ConversionLogViewer viewer)
{
    ViewerSlot() = std::move(viewer);
}

QString CDoc::GetArchiveVersion() const
{
    return g_strArchiveVersion;
}

void CDoc::DeleteContents()
{
    CWaitCursor wait;
    g_strArchiveVersion = GetFileVersionText();
    try {
        SetMarkedPerson(nullptr);
        *m_pSubmitter = CSubmitter();
    } catch (const CException& e) {
        // Clearing goes on whatever failed; the message is the document's
        // own, shown also while the program starts.
        ShowError(e.GetText());
    }
    // Freeing the records and forgetting every pointer and setting runs
    // whatever happened above, so that nothing refers to a freed record.
    m_personsCopy = {};
    m_pArchive->Clear();
    m_history.Clear();
    try {
        ClearAutoCompleteLists();
        ClearOwnEventNames();
    } catch (const CException& e) {
        // As above: clearing goes on, with the document's own message.
        ShowError(e.GetText());
    }
    if (CGedcomHooks* gedcom = GetGedcomHooks())
        gedcom->ClearImportInformation();
    CAVLTree::FreeNodePool();
    UpdateAllViews(nullptr, 0, nullptr);
}

bool CDoc::OnNewDocument()
{
    SetTitle(LoadResString(Platform::IDS_UNTITLED));
    State().readOnly = false;
    g_strArchiveVersion = GetFileVersionText();
    return CDocument::OnNewDocument();
}

void CDoc::SetPathName(const QString& path, bool addToRecentFiles)
{
    CDocument::SetPathName(path, addToRecentFiles);
    UpdateTitle();
}

bool CDoc::IsModified()
{
    return CDocument::IsModified();
}

void CDoc::SetModifiedFlag(bool modified)
{
    CDocument::SetModifiedFlag(modified);
}

void CDoc::SetTitle(const QString& title)
{
    CDocument::SetTitle(title);
    Platform::CInstanceRegistry::Publish(GetFrameTitle());
}

void CDoc::UpdateTitle()
{
    QString title = GetPathName();
    if (title.isEmpty())
        title = LoadResString(Platform::IDS_UNTITLED);
    if (State().readOnly)
        title += QStringLiteral(" (") + LoadResString(IDS_READ_ONLY).toLower() + u')';
    SetTitle(title);
}

QString CDoc::GetFrameTitle() const
{
    return GetProductNameText() + QStringLiteral(" - ") + GetTitle();
}

void CDoc::OfferPersonsCopy(std::unique_ptr<CPersons> copy)
{
    m_personsCopy = {std::move(copy), m_pArchive->Persons().GetState()};
}

std::unique_ptr<CPersons> CDoc::TakePersonsCopy()
{
    PersonsCopy offered = std::move(m_personsCopy);
    m_personsCopy = {};
    if (!offered.List || offered.From != m_pArchive->Persons().GetState())
        return nullptr;
    return std::move(offered.List);
}

void CDoc::UpdateAllViewsWithHint(Platform::CView* sender, int32_t kind, CPerson* person)
{
    CUpdateHint hint(kind, person);
    UpdateAllViews(sender, kind, &hint);
}

void CDoc::SetCurrentPerson(Platform::CView* sender, CPerson* person)
{
    m_pArchive->SetCurrentPerson(person);
    SetMarkedPerson(person);
    UpdateAllViewsWithHint(sender, HintCurrentPerson, person);
    if (person != nullptr)
        m_history.Add(person);
}

void CDoc::SetMarkedPerson(CPerson* person)
{
    m_pArchive->SetMarkedPerson(person);
    if (m_mainPersonMenu)
        m_mainPersonMenu(person == m_pArchive->GetMainPerson() ? ID_NO_MAIN_PERSON : ID_MAKE_MAIN_PERSON);
}

// --- main person and reference numbers ---------------------------------------

void CDoc::SetMainPerson(CPerson* person, bool sendHint)
{
    CWaitCursor wait;
    if (m_pArchive->SetMainPerson(person))
        SetModifiedFlag(true);
    if (sendHint)
        UpdateAllViewsWithHint(nullptr, HintAll, nullptr);
    if (m_pArchive->GetMarkedPerson() != nullptr)
        SetMarkedPerson(m_pArchive->GetMarkedPerson());
}

void CDoc::ClearReferenceNumbers()
{
    if (m_pArchive->ClearReferenceNumbers())
        SetModifiedFlag(true);
}

void CDoc::OnObjects(QWidget* parent)
{
    CToolHooks* tools = GetToolHooks();
    // The dialog reports one change for all it did.
    if (tools && tools->EditObjects(parent)) {
        SetModifiedFlag(true);
        UpdateAllViewsWithHint(nullptr, HintAll, nullptr);
    }
}

void CDoc::OnArchiveSettings(QWidget* parent)
{
    CToolHooks* tools = GetToolHooks();
    if (tools == nullptr)
        return;
    CSubmitter& submitter = GetSubmitter();
    CArchiveSettingsValues values;
    values.m_strName = submitter.GetName();
    values.m_addressLines = submitter.GetAddress().GetLines();
    values.m_strPhone = submitter.GetAddress().GetPhone();
    values.m_note.Assign(submitter.GetNote());
    values.m_nIndexingMode = m_pArchive->GetIndexingMode();
    values.m_bMaxOneIndex = m_pArchive->IsOneNumberPerPerson();
    values.m_strPhotoFolder = m_pArchive->GetPhotoFolder();
    if (!tools->EditArchiveSettings(parent, values))
        return;

    submitter.SetName(values.m_strName);
    CAddress address;
    address.SetLines(values.m_addressLines);
    address.SetPhone(values.m_strPhone);
    submitter.SetAddress(address);
    submitter.SetNote(values.m_note);

    const int32_t mode =
        (values.m_nIndexingMode == IndexingHager || values.m_nIndexingMode == IndexingKekule) ? values.m_nIndexingMode
                                                                                              : IndexingNone;
    if (mode == IndexingNone && values.m_bDeleteReferenceNumbers) {
        for (CPerson* p : m_pArchive->Persons())
            p->SetReferenceNumber(QString());
        SetModifiedFlag(true);
    }
    if (mode != m_pArchive->GetIndexingMode() || values.m_bMaxOneIndex != m_pArchive->IsOneNumberPerPerson()) {
        if (mode == IndexingNone) {
            SetIndexingMode(mode);
        } else if (m_pArchive->GetMainPerson() != nullptr) {
            if (AskOkCancelFor(parent, LoadResString(IDS_ASK_RENUMBER), AnswerCancel) == AnswerOk) {
                SetIndexingMode(mode);
                SetOneReferenceNumberPerPerson(values.m_bMaxOneIndex);
                RegenerateReferenceNumbers();
            }
        } else {
            SetIndexingMode(mode);
            SetOneReferenceNumberPerPerson(values.m_bMaxOneIndex);
            ShowInfoBoxFor(parent, LoadResString(IDS_NO_MAIN_PERSON_NUMBERS));
        }
    }
    // A new folder also drops the pictures loaded from the old one.
    if (values.m_strPhotoFolder != m_pArchive->GetPhotoFolder())
        SetPhotoFolder(values.m_strPhotoFolder);
    UpdateAllViewsWithHint(nullptr, HintAll, nullptr);
    SetModifiedFlag(true);
}

void CDoc::RegenerateReferenceNumbers()
{
    if (m_pArchive->GetMainPerson() == nullptr)
        return;
    CWaitCursor wait;
    if (m_pArchive->NumberFromMainPerson())
        SetModifiedFlag(true);
}

void CDoc::AssignHagerNumbers(CPerson* person, uint32_t generation, uint64_t index)
{
    m_pArchive->AssignNumbers(person, generation, index, false);
}

void CDoc::AssignKekuleNumbers(CPerson* person, uint32_t generation, uint64_t index)
{
    m_pArchive->AssignNumbers(person, generation, index, true);
}

// --- the archive file ----------------------------------------------------------

void CDoc::Serialize(CArchive& ar)
{
    CWaitCursor wait;
    if (ar.IsStoring())
        WriteArchive(ar);
    else
        ReadArchive(ar);
}

void CDoc::WriteArchive(CArchive& ar)
{
    FamilyArchive& s = *m_pArchive;
    ar << GetProductNameText();
    ar << GetFileVersionText();
    m_pSubmitter->Serialize(ar);
    ar.WriteObject(m_pArchive->GetMainPerson());
    ar.WriteObject(m_pArchive->GetCurrentPerson());
    CPersonIdentification identification = g_personIdentification;
    identification.Serialize(ar);
    const int32_t mode = m_pArchive->GetIndexingMode();
    ar << static_cast<uint8_t>(mode == IndexingHager || mode == IndexingKekule ? mode : IndexingNone);
    ar << static_cast<uint8_t>(m_pArchive->IsOneNumberPerPerson() ? 1 : 0);
    ar << m_pArchive->GetPhotoFolder();
    ar << m_pArchive->GetFurtherText();
    s.Persons().Serialize(ar);
    s.Families().Serialize(ar);
    s.Places().Serialize(ar);
    s.Sources().Serialize(ar);
    s.Bookmarks().Serialize(ar);
    g_strArchiveVersion = GetFileVersionText();
}

void CDoc::ReadArchive(CArchive& ar)
{
    FamilyArchive& s = *m_pArchive;
    QString product;
    ar >> product;
    if (product != GetProductNameText())
        throw ArchiveRefused{FormatResString1(IDS_FOREIGN_FILE, GetProductNameText())};
    QString version;
    ar >> version;
    g_strArchiveVersion = version;
    if (CompareArchiveVersion(version, GetFileVersionText()) > 0)
        throw ArchiveRefused{
            FormatResString3(IDS_NEWER_ARCHIVE, GetProductNameText(), version, GetFileVersionText())};

    CPerson* mainPerson = nullptr;
    CPerson* currentPerson = nullptr;
    if (ArchiveVersionAbove(u"0.1")) {
        m_pSubmitter->Serialize(ar);
        ReadPersonObject(ar, mainPerson);
        if (ArchiveVersionFrom(u"4.0"))
            ReadPersonObject(ar, currentPerson);
        if (ArchiveVersionBelow(u"3.0")) {
            uint8_t ignored = 0;
            ar >> ignored;
        } else {
            CPersonIdentification scratch;
            scratch.Serialize(ar);
        }
        if (ArchiveVersionAbove(u"0.5")) {
            uint8_t mode = 0;
            ar >> mode;
            s.SetIndexingMode(mode);
            if (ArchiveVersionAbove(u"1.0")) {
                uint8_t flag = 0;
                ar >> flag;
                s.SetOneNumberPerPerson(flag != 0);
            }
            QString photoFolder;
            ar >> photoFolder;
            s.SetPhotoFolder(photoFolder);
            if (ArchiveVersionFrom(u"4.0")) {
                QString furtherText;
                ar >> furtherText;
                s.SetFurtherText(furtherText);
            }
        }
    }

    // Older archives do not hold the flag: they get the program's default,
    // not the value of the archive that was open before.
    if (!ArchiveVersionAbove(u"1.0"))
        m_pArchive->SetOneNumberPerPerson(true);

    // The sort lists a person named twice once.
    s.FreeRecords();
    s.Persons().Serialize(ar);
    s.Persons().Sort(0, SortByName);
    if (mainPerson != nullptr)
        SetMainPerson(mainPerson, false);

    // The collections own their records: a damaged file that names a record
    // twice (or names none in a slot) gets it once.
    s.Families().Serialize(ar);
    RemoveRepeatedSlots(s.Families(), true);
    UpgradeOldArchive();

    s.Places().Serialize(ar);
    RemoveRepeatedSlots(s.Places(), true);
    s.Sources().Serialize(ar);
    RemoveRepeatedSlots(s.Sources(), true);

    if (ArchiveVersionFrom(u"3.0")) {
        s.Bookmarks().Serialize(ar);
        for (CPerson* p : s.Bookmarks())
            if (p != nullptr)
                p->SetFlags(p->GetFlags() | CPerson::FlagBookmark);
    }
    m_pArchive->SetCurrentPerson(currentPerson);

    if (AdoptUnlistedRecords(ar) && mainPerson != nullptr) {
        // Persons that joined now are numbered as if they had been listed.
        SetMainPerson(mainPerson, false);
    }
}

bool CDoc::AdoptUnlistedRecords(CArchive& ar)
{
    // A file can reach a record only through a reference: a main person or a
    // bookmark that the persons list lacks, a family, a place of the oldest
    // person records, a source behind a citation. Such records join their
    // collection in the order they were read, so that the document owns
    // every record it read and the next save lists them.
    //
    // By now each collection lists a record once and has no empty slot, and
    // every record it lists was read completely from this file as one of its
    // class: when it lists as many as the file holds of that class, it lists
    // them all, and no set of the listed ones is made to find the others.
    FamilyArchive& s = *m_pArchive;
    auto adopt = [&ar](auto* collection) {
        using Record = std::remove_pointer_t<typename std::remove_reference_t<decltype(*collection)>::value_type>;
        if (ar.CountLoadedObjectsOfClass(Record::GetThisClass()) == collection->GetCount())
            return 0u;
        const std::vector<CObject*> loaded = ar.GetLoadedObjectsOfClass(Record::GetThisClass());
        const std::unordered_set<const void*> listed(collection->begin(), collection->end());
        uint32_t added = 0;
        for (CObject* object : loaded) {
            if (!listed.contains(object)) {
                collection->CPointerArray<Record>::Add(static_cast<Record*>(object));
                ++added;
            }
        }
        return added;
    };
    const bool persons = adopt(&s.Persons()) > 0;
    adopt(&s.Families());
    adopt(&s.Places());
    adopt(&s.Sources());
    if (persons)
        s.Persons().Sort(0, SortByName);
    return persons;
}

void UpgradeOldArchive()
{
    if (ArchiveVersionAbove(u"0.4"))
        return;
    FamilyArchive& s = Records();
    CPersons named;
    // A person the collection already holds is not added a second time: the
    // collection owns its persons, and one listed twice would be freed twice.
    std::unordered_set<const CPerson*> seen(s.Persons().begin(), s.Persons().end());
    auto take = [&](CPerson* p) {
        if (p != nullptr && seen.insert(p).second)
            named.Add(p);
    };
    for (CFamily* family : s.Families()) {
        if (family == nullptr)
            continue;
        take(family->GetHusband());
        take(family->GetWife());
        for (CPerson* child : family->GetChildren())
            take(child);
    }
    s.Persons().Append(0, named);
}

void CDoc::FreeAfterFailedLoad(CArchive& ar)
{
    // What was read completely but not yet taken by a collection goes with
    // what the collections hold; records that other records own went with
    // their owners.
    std::vector<CObject*> loose;
    for (const CRuntimeClass* cls : {CPerson::GetThisClass(), CFamily::GetThisClass(), CPlace::GetThisClass(),
                                     CSource::GetThisClass()}) {
        for (CObject* object : ar.GetLoadedObjectsOfClass(cls))
            loose.push_back(object);
    }
    m_pArchive->ClearAfterFailedRead(loose);
}

void CDoc::ReadFrom(QIODevice* device, const QString& path)
{
    Q_UNUSED(path);
    if (device->size() == 0)
        return;
    CArchive ar(device, CArchive::load);
    ar.m_pDocument = this;
    try {
        Serialize(ar);
        ar.Close();
    } catch (...) {
        FreeAfterFailedLoad(ar);
        throw;
    }
}

void CDoc::ReportException(const QString& path, bool saving, std::exception_ptr error)
{
    // An open or save tells its failure in words of its own (a refused or
    // damaged archive, the file that could not be written), which the one
    // guard does not know.
    try {
        std::rethrow_exception(error);
    } catch (const ArchiveRefused& refused) {
        ShowWarning(refused.message);
    } catch (const std::bad_alloc&) {
        ShowError(LoadResString(IDS_OUT_OF_MEMORY));
    } catch (const CException& e) {
        if (e.GetCode() == CException::OutOfMemory)
            ShowError(LoadResString(IDS_OUT_OF_MEMORY));
        else if (saving)
            CDocument::ReportException(path, saving, error);
        else
            ShowWarning(LoadResString(IDS_DAMAGED_ARCHIVE));
    } catch (...) {
        if (saving)
            CDocument::ReportException(path, saving, error);
        else
            ShowWarning(LoadResString(IDS_DAMAGED_ARCHIVE));
    }
}

bool CDoc::IsOpenInOtherInstance(const QString& path) const
{
    return Platform::CInstanceRegistry::IsPathOpenElsewhere(GetProductNameText(), QFileInfo(path).absoluteFilePath());
}

bool CDoc::OnOpenDocument(const QString& path)
{
    g_conversionLog.RemoveAll();
    // A folder is no archive, whatever its name.
    if (QFileInfo(path).isDir()) {
        ShowWarning(FormatResString1(IDS_FOREIGN_FILE, GetProductNameText()));
        return false;
    }
    // A failed open that cleared the document reset the version with the
    // contents (DeleteContents); one that never got to read (a missing file)
    // keeps the open archive, and with it its version, so that its next save
    // still asks and makes the backup copy.
    if (!CDocument::OnOpenDocument(path))
        return false;
    if (!IsOpenInOtherInstance(path)) {
        State().readOnly = false;
        if (!g_conversionLog.IsEmpty()) {
            SetModifiedFlag(true);
            OfferConversionLog();
        }
        return true;
    }
    if (AskOkCancelFor(GetMessageBoxOwner(), LoadResString(IDS_OPEN_READ_ONLY), AnswerCancel,
                       BoxPlacement::OrDesktop) == AnswerOk) {
        State().readOnly = true;
        return true;
    }
    DeleteContents();
    SetModifiedFlag(false);
    return false;
}

void CDoc::OfferConversionLog()
{
    if (AskYesNoFor(GetMessageBoxOwner(), LoadResString(IDS_OFFER_CONVERSION_LOG), AnswerYes,
                    BoxPlacement::OrDesktop) != AnswerYes)
        return;
    const QString path = GetTempFilePath(QStringLiteral("_Serialization.txt"));
    try {
        CSimpleFile file;
        file.Create(path, CSimpleFile::ModeText);
        for (const QString& line : g_conversionLog)
            file.WriteText(line + QStringLiteral("\r\n"));
        file.Close();
    } catch (const CException& e) {
        // The log is offered while an archive opens, possibly before the
        // main window exists: the document's own message, then no viewer.
        ShowError(e.GetText());
        return;
    }
    if (ViewerSlot())
        ViewerSlot()(path);
    else
        OpenLink(Platform::GetMainWindow(), path);
}

QString BackupPathFor(const QString& path, const QString& version)
{
    return path.left(path.size() - 4) + QStringLiteral("-BackupV") + version + QStringLiteral(".ovl");
}

bool CDoc::OnSaveDocument(const QString& path)
{
    const QString version = g_strArchiveVersion;
    if (path == GetPathName() && CompareArchiveVersion(version, GetFileVersionText()) < 0) {
        const QString product = GetProductNameText();
        if (AskYesNoFor(GetMessageBoxOwner(), FormatResString3(IDS_CONVERT_OLD_ARCHIVE, product, product, GetFileVersionText()),
                        AnswerYes, BoxPlacement::OrDesktop) != AnswerYes)
            return false;
        const bool isBackup =
            path.toLower().endsWith(QStringLiteral("-backupv") + version.toLower() + QStringLiteral(".ovl"));
        const QString backup = BackupPathFor(path, version);
        if (!isBackup && !QFileInfo::exists(backup)) {
            QFile original(path);
            if (!original.copy(backup)) {
                ShowWarning(FormatResString3(IDS_CANNOT_COPY, path, backup, original.errorString()));
                return false;
            }
            QFile::setPermissions(backup, QFile::permissions(backup) &
                                              ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup |
                                                QFile::WriteOther));
            ShowInformation(FormatResString1(IDS_BACKUP_MADE, backup));
        }
    }
    return CDocument::OnSaveDocument(path);
}

} // namespace Tolvhus
