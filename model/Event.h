// CEvent: one dated happening in a person's or a family's life.
#pragma once

#include "dates/Date.h"
#include "foundation/Language.h"
#include "model/EventType.h"
#include "model/Note.h"
#include "model/Place.h"
#include "model/RecordIdentity.h"
#include "model/Source.h"
#include "foundation/Allocation.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Tolvhus {

class CPerson;
class CText;

class CEvent : public CObject, public CPooledRecord<CEvent> {
    OVL_DECLARE_SERIAL(CEvent)
public:
    CEvent() = default;
    explicit CEvent(int32_t type) : m_nType(type) {}
    CEvent(const CEvent& other);
    CEvent& operator=(const CEvent& other);
    ~CEvent() override;

    // Like assignment, but the other event's note and citation move here.
    // Never throws.
    void MoveFrom(CEvent& other) noexcept;

    int32_t GetType() const { return m_nType; }
    void SetType(int32_t type) { m_nType = type; }
    const QString& GetText() const { return m_strText; }
    // Sets the text; an own type's text joins the own event names unless
    // `joinOwnNames` is false (a record read only to be looked at).
    void SetText(const QString& text, bool joinOwnNames = true);
    const CDate& GetDate() const { return m_date; }
    CDate& GetDate() { return m_date; }
    void SetDate(const CDate& date) { m_date.Copy(date); }
    CPlace* GetPlace() const { return m_pPlace; }
    void SetPlace(CPlace* place) { m_pPlace = place; }
    const QString& GetExtraText() const { return m_strExtraText; }
    void SetExtraText(const QString& text) { m_strExtraText = text; }

    CNote GetNote() const { return CopyOfNote(m_pNote); }
    const CNote* GetNotePtr() const { return m_pNote.get(); }
    void SetNote(const CNote& note) { SetOwnedNote(m_pNote, note); }
    bool HasNote() const;

    CSourceCitation GetCitation() const;
    const CSourceCitation* GetCitationPtr() const { return m_pCitation.get(); }
    void SetCitation(const CSourceCitation& citation);
    CSource* GetSource() const;
    QString GetCitationText() const;
    QString GetCitationNoteText() const;
    QString GetCitationSortKey() const;
    bool MeetsCitationQuality(int32_t required) const;

    QString GetPlaceName() const;
    QString GetPlaceDisplayName() const;
    QString GetPlaceSortKey() const;
    QString GetPlaceNoteText() const;

    QString GetDateText(const CLanguage& language) const;
    QString GetDatePlaceText(const CLanguage& language) const;
    QString GetDatePlaceCauseText(const CLanguage& language) const;

    QString GetTypeName(const CLanguage& language) const;
    QString GetParticiple(const CLanguage& language) const;
    CText GetPartnerPhrase(const CText& partner, const CLanguage& language) const;
    int32_t GetIconId() const { return GetEventTypeIconId(m_nType); }
    QIcon GetIcon(uint32_t sizeClass) const { return GetEventTypeIcon(m_nType, sizeClass); }

    QString GetSortKey() const;
    uint32_t GetIdentity() const { return m_nIdentity; }

    void Serialize(CArchive& ar) override;
    // Where a storing archive keeps this record's number.
    CStoreMark* GetStoreMark() const override { return &m_storeMark; }

    // Working pointers, not archived: the person an event is listed for, and
    // for a family event in a person's list the other partner.
    CPerson* m_pPerson = nullptr;
    CPerson* m_pPartner = nullptr;

private:
    // Everything but the note and the citation.
    void CopyPlainFields(const CEvent& other);
    void LoadOldDate(CArchive& ar);

    int32_t m_nType = EventBirth;
    uint32_t m_nIdentity = NextRecordIdentity();
    QString m_strText;
    CDate m_date;
    CPlace* m_pPlace = nullptr;
    std::unique_ptr<CNote> m_pNote;
    std::unique_ptr<CSourceCitation> m_pCitation;
    QString m_strExtraText;
    mutable CStoreMark m_storeMark;
};

// A new event; throws CException code 1 when memory runs out.
CEvent* NewEvent();
CEvent* NewEvent(int32_t type);

} // namespace Tolvhus
