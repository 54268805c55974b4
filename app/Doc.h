// CDoc: the document of the single open archive. It keeps the archive in
// memory as one FamilyArchive (model/FamilyArchive.h), which owns the
// records; the document reads and writes the archive file, titles the main
// window, runs the commands and tells the views what changed with a
// CUpdateHint.
//
// The free accessors below (GetPersons, GetMainPerson, IsReadOnly, ...) read
// the open archive without a document pointer; they forward to the
// document's FamilyArchive.
#pragma once

#include "app/BrowseHistory.h"
#include "model/InstalledArchive.h"
#include "model/Persons.h"
#include "platform/Document.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

class QMenu;
class QWidget;

namespace Tolvhus {

class CEvent;
class CFamilies;
class FamilyArchive;
class CMultimedia;
class CPerson;
class CPlaces;
class CSources;
class CSubmitter;
struct CPersonDialogOptions;
using Platform::CArchive;

// What changed, sent to the views as the hint of UpdateAllViews, with a
// CUpdateHint as the data. An update with hint 0 and no data at all asks a
// view to rebuild itself entirely (after the archive was cleared or an
// import finished).
enum UpdateHintKind : int32_t {
    HintTextsChanged = 0,      // texts of records changed in place
    HintAll = 1,               // everything changed
    HintSearchResult = 2,      // the search result changed
    HintCurrentPerson = 3,     // the current person changed (the person)
    HintPersonCreated = 4,     // a person was created (the person)
    HintFamilyMemberCreated = 5, // a family member was created (the new person)
    HintPersonEdited = 6,      // a person was edited (the person)
    HintPersonDeleted = 7,     // a person was deleted (the person)
    HintBookmarkToggled = 8,   // a bookmark was set or removed (the person)
};

class CUpdateHint : public CObject {
public:
    CUpdateHint(int32_t kind, CPerson* data) : m_nKind(kind), m_pData(data) {}
    ~CUpdateHint() override { m_pData = nullptr; }

    int32_t m_nKind;
    CPerson* m_pData;
};

class CDoc : public Platform::CDocument {
public:
    CDoc();
    ~CDoc() override;

    CDoc(const CDoc&) = delete;
    CDoc& operator=(const CDoc&) = delete;

    // The archive file.
    void Serialize(CArchive& ar) override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;
    void DeleteContents() override;
    void SetPathName(const QString& path, bool addToRecentFiles = true) override;
    bool IsModified() override;
    void SetModifiedFlag(bool modified = true) override;
    // Also publishes the main window's title for other instances.
    void SetTitle(const QString& title) override;

    // The title: the full path or "Namnlös", with " (skrivskyddad)" for a
    // read-only archive. The main window shows "Ovrelund - " and the title.
    void UpdateTitle();
    // "Ovrelund - " and the title: the main window's title, by which other
    // instances recognise the archive.
    QString GetFrameTitle() const;

    // Sends a CUpdateHint of the kind and person to every view but the sender.
    void UpdateAllViewsWithHint(Platform::CView* sender, int32_t kind, CPerson* person);

    // Commands 32863 ("Startup") and 33031 ("Diagram"): the settings sheet on
    // that page; after OK the persons are sorted again when the naming
    // changed. Every view then lays itself out anew (hint 1), after Cancel
    // too, since the reloaded settings may differ from what they showed.
    void OnProgramSettings(const QString& page);

    // Person selection.
    void SetCurrentPerson(Platform::CView* sender, CPerson* person);
    void SetMarkedPerson(CPerson* person);

    // The marked person becomes current (hint 3); with `record` it joins
    // the history. A box dropped on a diagram calls it so.
    void MakeMarkedPersonCurrent(bool record);

    // The archive settings command: the sheet shows the submitter, the note,
    // the reference-number indexing and the picture folder; on OK they are
    // applied (renumbering after a question), the views get hint 1 and the
    // archive is modified.
    void OnArchiveSettings(QWidget* parent);
    // The objects dialog (also for a read-only archive); after any change
    // the archive is modified and the views get hint 1.
    void OnObjects(QWidget* parent);

    // Main person and reference numbers.
    void SetMainPerson(CPerson* person, bool sendHint);
    void RegenerateReferenceNumbers();
    void ClearReferenceNumbers();
    void AssignHagerNumbers(CPerson* person, uint32_t generation, uint64_t index);
    void AssignKekuleNumbers(CPerson* person, uint32_t generation, uint64_t index);

    // A new father or mother of the child, edited in the person dialog: on
    // OK the new parent joins the archive at its sorted place, also as the
    // parent of the child's full siblings (hint 5); on Cancel no trace is
    // left. False without a child, for a child who has that parent already,
    // or on Cancel.
    bool CreateFatherFor(CPerson* child);
    bool CreateMotherFor(CPerson* child);

    // The commands that create persons: each new person is edited in the
    // person dialog on its general page before it joins the archive, and
    // Cancel leaves no trace of it. CreateFather and CreateMother take the
    // child (null: the active person) and return true when the parent was
    // kept; the others work on the active person. The sex is 0 for a son or
    // brother, 1 for a daughter or sister.
    void CreatePerson();
    bool CreateFather(CPerson* person);
    bool CreateMother(CPerson* person);
    void CreatePartner();
    void CreateChild(int32_t sex);
    void CreateSibling(int32_t sex);
    // Deletes the active person after the question (default No).
    void DeleteActivePerson();

    // The person dialog on the person at the start page ("Name", "Events",
    // "Note", "Photos", "Links"), with the event or picture to preselect; an
    // empty caption is "Personuppgifter - <name>". On OK the person takes
    // its sorted place, its siblings are sorted, the marks and numbers are
    // recomputed when its parents changed, and the views get hint 6. True
    // after OK; false at once without a person.
    bool EditPerson(CPerson* person, const QString& caption, const QString& startPage, CEvent* event = nullptr,
                    CMultimedia* multimedia = nullptr);
    // The general page, the default caption, nothing preselected.
    bool EditPerson(CPerson* person);
    bool EditActivePerson();
    // The event dialog on the active person's first event of the type (5
    // burial, 6 birth, 10 christening, 17 death; other types give false), or
    // a new one appended on OK. True when an event was changed.
    bool EditPersonEvent(int32_t eventType);
    // The same for the marriage (type 39 only) of the active person and a
    // partner, chosen by the user when there are several.
    bool EditMarriage(int32_t eventType);

    // When each command of the document is available: a rule over the
    // archive's state per command, set in the command table. A rule may
    // also give its menu item's text. While a job runs no command is enabled.
    struct CommandRule {
        uint32_t m_nID;
        bool (*m_pEnabled)();
        const char16_t* m_pszText = nullptr;
    };
    static std::span<const CommandRule> GetCommandRules();

    // The command table comes first: the document's commands are entries.
    bool OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui) override;

    // Members.
    CBrowseHistory& GetHistory() { return m_history; }
    // The update handler of the history entries (command 32850) for a menu
    // about to open: rebuilds the entries of the "Gå till" menu; a failure
    // is shown and the entries made so far stay.
    void UpdateHistoryMenu(Platform::CCmdUI* ui, QMenu* menu, Platform::CCommandActions* actions);
    CSubmitter& GetSubmitter() { return *m_pSubmitter; }
    // The records of the open archive; the document owns them through it.
    FamilyArchive& GetArchive() { return *m_pArchive; }
    // A copy of the archive's list of persons made beforehand (by an
    // import, on its worker thread), which the catalog takes instead of
    // copying the list while the window waits. It is given out only while
    // the archive's list is the one it was copied from, and only once.
    void OfferPersonsCopy(std::unique_ptr<CPersons> copy);
    std::unique_ptr<CPersons> TakePersonsCopy();

    // The main window's Person menu carries one main-person item, 32831
    // ("Gör till huvudperson") or 32832 ("Gör inte till huvudperson");
    // SetMarkedPerson tells the frame which one it is to be.
    using MainPersonMenuHandler = std::function<void(uint32_t commandId)>;
    void SetMainPersonMenuHandler(MainPersonMenuHandler handler) { m_mainPersonMenu = std::move(handler); }

    // The archive's version text as the file gave it (the program's version
    // for a new or saved archive).
    QString GetArchiveVersion() const;

    // Shows the conversion log file; by default the program that the desktop
    // associates with text files opens it.
    using ConversionLogViewer = std::function<void(const QString& path)>;
    static void SetConversionLogViewer(ConversionLogViewer viewer);

protected:
    void ReadFrom(QIODevice* device, const QString& path) override;
    void ReportException(const QString& path, bool saving, std::exception_ptr error) override;

private:
    bool CreateParentFor(CPerson* child, bool father);
    // Runs the person dialog on a new person of the archive, which stands in
    // the person collection meanwhile: true after OK (the person then out of
    // the collection again, to be inserted at its new place); after Cancel
    // the archive removes the person (unlinked by the couple rule).
    bool RunNewPersonDialog(CPerson* person, const CPersonDialogOptions& options, int32_t cancelRule);
    void OnChangeSex();
    void OnToggleBookmark();
    void OnNextBookmark();
    void OnClearColourMark();
    static void SetCommandRules();
    // Registers one of the document's handlers in the command table, for
    // as long as the document lives.
    void Register(uint32_t id, std::function<void()> run, std::function<bool()> available = {});
    void MapCreationCommands();
    void MapEditingCommands();
    // The commands that open a dialog or a job of a higher layer.
    void MapLayerCommands();
    // Moving among persons (marked, main person, history, bookmarks) and
    // making or unmaking the main person.
    void MapNavigationCommands();
    // The person becomes current and marked and the views hear of it; the
    // history grows only with `record`.
    void GoToPerson(CPerson* person, bool record);
    void OnMakeMainPerson();
    void OnUnmakeMainPerson();
    static bool HasPersons();
    void ReadArchive(CArchive& ar);
    // Adds the records read that no collection lists; true when persons were
    // among them.
    bool AdoptUnlistedRecords(CArchive& ar);
    void WriteArchive(CArchive& ar);
    void FreeAfterFailedLoad(CArchive& ar);
    void OfferConversionLog();
    bool IsOpenInOtherInstance(const QString& path) const;

    CBrowseHistory m_history{10};
    std::unique_ptr<CSubmitter> m_pSubmitter;
    std::unique_ptr<FamilyArchive> m_pArchive;
    MainPersonMenuHandler m_mainPersonMenu;
    // The offered copy and the archive's list it was copied from.
    struct PersonsCopy {
        std::unique_ptr<CPersons> List;
        CPersons::State From;
    } m_personsCopy;
};

// Completes an archive of version "0.4" or older after its families were
// read: the persons that only the families name join the person collection.
void UpgradeOldArchive();
// The read-only copy made before an archive of an older version is saved
// over: "<path less .ovl>-BackupV<version>.ovl".
QString BackupPathFor(const QString& path, const QString& version);

// The document, or null before it is made and after it is gone.
CDoc* GetDoc();

// The archive state.
CPersons* GetPersons();
CFamilies* GetFamilies();
CPlaces* GetPlaces();
CSources* GetSources();
CPersons* GetBookmarks();
CPersons* GetSearchResult();
// The marked person when there is a current person and a marked one, else
// the current person, or null.
CPerson* GetActivePerson();
CPerson* GetCurrentPerson();
CPerson* GetMarkedPerson();
bool IsReadOnly();
void SetReadOnly(bool readOnly);
bool IsBookmarked(const CPerson* person);
CPerson* GetFirstBookmark();
// Toggles the person's bookmark: a bookmarked person leaves the list, loses
// its bookmark flag and empties the bookmark cursor that pointed at it;
// another joins the list once and gets the flag.
void RemoveBookmark(CPerson* person);
CPerson* GetBookmarkPosition();
void SetBookmarkPosition(CPerson* person);
// The file title and extension of the archive ("Familj.ovl"); empty without a
// document.
QString GetArchiveFileName();
// The picture folder as stored (GetPhotoFolder gives it without a trailing
// backslash).
QString GetPhotoFolderSetting();
void SetPhotoFolder(const QString& folder);
QString GetFurtherHeaderText();
void SetIndexingMode(int32_t mode);
bool IsOneReferenceNumberPerPerson();
void SetOneReferenceNumberPerPerson(bool on);

} // namespace Tolvhus
