// The open archive as the records reach it. The document installs its
// FamilyArchive (FamilyArchive::Install); these answers read that archive.
// While none is installed there is no main person, no person collection,
// no indexing and no picture folder. The header stays light: it names the
// archive without its class.
#pragma once

#include <cstdint>

namespace Tolvhus {

class CPerson;
class CPersons;
class FamilyArchive;

// The installed archive, or null.
FamilyArchive* GetInstalledArchive();

// The installed archive's main person, person collection and indexing mode,
// or null, null and IndexingNone.
CPerson* GetMainPerson();
CPersons* GetArchivePersons();
int32_t GetIndexingMode();

enum : int32_t { IndexingNone = 0, IndexingHager = 1, IndexingKekule = 2 };

} // namespace Tolvhus
