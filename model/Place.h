// CPlace: a named place that events share. The document's place collection
// owns every place; renaming a place renames it for every event.
#pragma once

#include "model/Note.h"
#include "model/RecordIdentity.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Tolvhus {

// How lists show place names: 0 as entered, 1 with the comma-separated parts
// reversed. Setting "Identification" of section "Place".
extern int32_t g_nPlaceDisplayMode;

class CPlace : public CObject {
    OVL_DECLARE_SERIAL(CPlace)
public:
    CPlace() = default;
    CPlace(const CPlace&) = delete;
    CPlace& operator=(const CPlace& other);
    ~CPlace() override;

    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }

    CNote GetNote() const;
    const CNote* GetNotePtr() const { return m_pNote.get(); }
    void SetNote(const CNote& note);

    QString GetReversedName() const;
    QString GetDisplayName() const;
    QString GetSortKey() const;
    QString GetUniqueSortKey() const;

    void Serialize(CArchive& ar) override;

    // Not archived: a mark of the archive maintenance, and the page name stem
    // of the web-site exports.
    int32_t m_nFlags = 0;
    QString m_strPageStem;

    // A serial number given to each place when it is made; the sort keys end
    // in it.
    uint32_t GetIdentity() const { return m_nIdentity; }

private:
    QString m_strName;
    std::unique_ptr<CNote> m_pNote;
    uint32_t m_nIdentity = NextRecordIdentity();
};

// A new place without name or note; throws CException code 1 when memory
// runs out.
CPlace* NewPlace();

// The name's parts between commas, trimmed, from the last to the first.
QString ReversePlaceName(const QString& name);

// Nothing stored keeps the mode in memory.
void LoadPlaceSettings();
void SavePlaceSettings();
// Back to "as entered".
void ResetPlaceSettings();

} // namespace Tolvhus
