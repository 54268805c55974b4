// What the records ask of the open archive: its main person, its person
// collection and how it indexes reference numbers. The open FamilyArchive
// answers once it is installed (FamilyArchive::Install, done by the
// document); while none is installed there is no main person, no person
// collection and no indexing. (The picture folder comes through
// SetPhotoFolderProvider, Multimedia.h.)
#pragma once

#include <cstdint>

namespace Tolvhus {

class CPerson;
class CPersons;

class CDocumentHooks {
public:
    virtual ~CDocumentHooks() = default;

    // The archive's main person, or null when none is set.
    virtual CPerson* GetMainPerson() const = 0;
    // The archive's person collection, or null while no archive is open.
    virtual CPersons* GetArchivePersons() const = 0;
    // 0 none, 1 Hager, 2 Kekule.
    virtual int32_t GetIndexingMode() const = 0;
};

// Installs the hooks (null removes them); returns the previous ones.
CDocumentHooks* SetDocumentHooks(CDocumentHooks* hooks);
CDocumentHooks* GetDocumentHooks();

// The answers of the installed hooks, or null, null and 0.
CPerson* GetMainPerson();
CPersons* GetArchivePersons();
int32_t GetIndexingMode();

enum : int32_t { IndexingNone = 0, IndexingHager = 1, IndexingKekule = 2 };

} // namespace Tolvhus
