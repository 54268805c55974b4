// Sources, the citations that events make of them, and the numbered endnote
// list of a report or web page.
#pragma once

#include "dates/Date.h"
#include "foundation/Array.h"
#include "model/Note.h"
#include "model/RecordIdentity.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tolvhus {

class CEvent;

class CSource : public CObject {
    OVL_DECLARE_SERIAL(CSource)
public:
    CSource() = default;
    CSource(const CSource&) = delete;
    CSource& operator=(const CSource& other);
    ~CSource() override;

    const QString& GetName() const { return m_strName; }
    // Stores the name trimmed of white space at both ends.
    void SetName(const QString& name);

    CNote GetTitleNote() const { return CopyOfNote(m_pTitleNote); }
    CNote GetAuthorNote() const { return CopyOfNote(m_pAuthorNote); }
    CNote GetPublicationNote() const { return CopyOfNote(m_pPublicationNote); }
    void SetTitleNote(const CNote& note) { SetOwnedNote(m_pTitleNote, note); }
    void SetAuthorNote(const CNote& note) { SetOwnedNote(m_pAuthorNote, note); }
    void SetPublicationNote(const CNote& note) { SetOwnedNote(m_pPublicationNote, note); }
    bool HasTitleNote() const { return m_pTitleNote != nullptr; }
    bool HasAuthorNote() const { return m_pAuthorNote != nullptr; }
    bool HasPublicationNote() const { return m_pPublicationNote != nullptr; }

    QString GetUniqueSortKey() const;
    uint32_t GetIdentity() const { return m_nIdentity; }

    void Serialize(CArchive& ar) override;

    // Not archived: the GEDCOM writer's cross-reference identifier, and a
    // mark of the archive maintenance.
    QString m_strWorkingText;
    int32_t m_nFlags = 0;

private:
    QString m_strName;
    std::unique_ptr<CNote> m_pTitleNote;
    std::unique_ptr<CNote> m_pAuthorNote;
    std::unique_ptr<CNote> m_pPublicationNote;
    uint32_t m_nIdentity = NextRecordIdentity();
};

class CSourceCitation : public CObject {
    OVL_DECLARE_SERIAL(CSourceCitation)
public:
    // Quality 4: not given.
    static constexpr int32_t QualityUnknown = 4;

    CSourceCitation() = default;
    CSourceCitation(const CSourceCitation& other);
    CSourceCitation& operator=(const CSourceCitation& other);
    ~CSourceCitation() override;

    // Like assignment, but the other citation's note moves here. Never throws.
    void MoveFrom(CSourceCitation& other) noexcept;

    CSource* GetSource() const { return m_pSource; }
    void SetSource(CSource* source) { m_pSource = source; }
    const CDate& GetDate() const { return m_date; }
    void SetDate(const CDate& date) { m_date.Copy(date); }
    const QString& GetReference() const { return m_strReference; }
    void SetReference(const QString& text) { m_strReference = text; }
    int32_t GetQuality() const { return m_nQuality; }
    void SetQuality(int32_t quality) { m_nQuality = quality; }

    CNote GetNote() const { return CopyOfNote(m_pNote); }
    const CNote* GetNotePtr() const { return m_pNote.get(); }
    void SetNote(const CNote& note) { SetOwnedNote(m_pNote, note); }

    bool HasNoDetails() const;
    QString GetFullText() const;
    QString GetDetailText() const;
    QString GetUniqueSortKey() const;

    void Serialize(CArchive& ar) override;

private:
    CSource* m_pSource = nullptr;
    CDate m_date;
    QString m_strReference;
    int32_t m_nQuality = QualityUnknown;
    std::unique_ptr<CNote> m_pNote;
    uint32_t m_nIdentity = NextRecordIdentity();
};

// A new source without name or notes; throws CException code 1 when memory
// runs out.
CSource* NewSource();

// A new citation (none, or a copy); throws CException code 1 when memory
// runs out.
CSourceCitation* NewSourceCitation();
CSourceCitation* NewSourceCitation(const CSourceCitation& citation);

// Same source object, date, reference, quality and note. Never throws.
bool SameCitation(const CSourceCitation& a, const CSourceCitation& b) noexcept;

// The events whose citations become a report's endnotes; position i is
// endnote i + 1. It does not own the events.
class CSourceNoteList : public CPointerArray<CEvent> {
public:
    // The endnote number of the event's citation, appending it when no entry
    // matches; 0 for a null event or a citation without source.
    // Every earlier entry that can match has the same full text, so Add
    // looks only at the entries of that text: the numbers are those of a
    // walk over the whole list.
    int Add(CEvent* event, bool exact);
    CSourceCitation GetCitation(int index) const;

private:
    // Brings the index up to the list: entries appended by other means are
    // indexed, and a list that shrank or changed under it is indexed anew.
    void SyncIndex();

    // Positions by full text, ascending; the event indexed at each position.
    QHash<QString, std::vector<uint32_t>> m_byText;
    std::vector<const CEvent*> m_indexed;
};

} // namespace Tolvhus
