// PersonEdit: the person dialog's working copy of one person. It holds the
// person's texts, sex and parents, its note and to-do note, copies of its
// events, pictures and links, and every family in which the person is a
// partner (with or without the other partner) with copies of the family's
// events. The dialog's pages start from it and write into it at OK or Apply;
// FamilyArchive::CommitPersonEdit then writes the parts that were written
// into the person and its families in one step. Dropping the copy (Cancel)
// leaves the person and its families as the last commit left them.
//
// The family list of the copy changes at once when the general page makes
// or removes a family: a family made in the dialog belongs to the copy until
// a commit links it into the archive; a stored family taken off the list is
// discarded by the commit.
#pragma once

#include "model/Collections.h"
#include "model/Families.h"
#include "model/Note.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tolvhus {

class CFamily;
class CPerson;
class FamilyArchive;

class PersonEdit {
public:
    // The general page's part.
    struct Texts {
        int32_t m_nSex = 0;
        QString m_strGivenNames;
        QString m_strSurnames;
        QString m_strReferenceNumber;
        QString m_strTitle;
        QString m_strOccupations;
        CPerson* m_pFather = nullptr;
        CPerson* m_pMother = nullptr;
    };

    // A copy of the person as it is now; a null person gives an empty copy
    // that commits nothing.
    explicit PersonEdit(CPerson* person);
    ~PersonEdit();

    PersonEdit(const PersonEdit&) = delete;
    PersonEdit& operator=(const PersonEdit&) = delete;

    CPerson* GetPerson() const { return m_pPerson; }

    const Texts& GetTexts() const { return m_texts; }
    void SetTexts(const Texts& texts);

    // Every family of the person in the copy, in the person's order, those
    // made in the dialog after them. A view: change it only through the
    // members below.
    CFamilies& Families() { return m_families; }
    // A family made in the dialog, its partner in place; the copy owns it
    // until a commit.
    CFamily* AddFamily(std::unique_ptr<CFamily> family);
    // Takes the family off the list; one made in the dialog is freed at once.
    void RemoveFamily(CFamily* family);
    // Whether the family was made in the dialog and is not yet linked.
    bool IsMadeFamily(const CFamily* family) const;

    // The copies of the person's own events, and of a listed family's events
    // (null for a family the copy does not list). The copy owns them.
    CEvents& OwnEvents() { return m_ownEvents; }
    CEvents* FamilyEvents(const CFamily* family);
    // The person's or family's event a copy was made from while the events
    // part is unwritten; else null.
    CEvent* OriginalOf(const CEvent* copy) const { return m_originals.value(copy); }
    // Frees the copies of the own events and of the listed family's events.
    void ClearOwnEvents();
    void ClearFamilyEvents(const CFamily* family);
    // The events page wrote its working list: the lists are sorted by date.
    void SetEventsWritten();

    const CNote& GetNote() const { return m_note; }
    void SetNote(const CNote& note);
    const CNote& GetToDoNote() const { return m_toDoNote; }
    void SetToDoNote(const CNote& note);

    // The copies of the pictures and links in the person's order.
    const CMultimedias& Multimedias() const { return m_multimedias; }
    // Replaces the pictures (the links) by copies of the items, after the
    // links (the pictures), as the person's list will hold them.
    void SetPictures(const CMultimedias& pictures);
    void SetLinks(const CMultimedias& links);

    // Whether any part was written since the copy was made or committed.
    bool IsWritten() const;

private:
    friend class FamilyArchive;

    struct FamilyCopy {
        CFamily* m_pFamily = nullptr;
        std::unique_ptr<CFamily> m_made;
        std::unique_ptr<CEvents> m_events;
    };

    FamilyCopy* Find(const CFamily* family);
    void SetItems(const CMultimedias& items, bool documents);
    // Frees every copy the copy holds and the families made in it.
    void FreeCopies();
    // After a commit: the written parts are the person's now.
    void Committed();

    CPerson* m_pPerson = nullptr;
    Texts m_texts;
    CFamilies m_families;
    CFamilies m_committedFamilies;
    std::vector<FamilyCopy> m_familyCopies;
    CEvents m_ownEvents;
    QHash<const CEvent*, CEvent*> m_originals;
    CNote m_note;
    CNote m_toDoNote;
    CMultimedias m_multimedias;
    bool m_bTexts = false;
    bool m_bEvents = false;
    bool m_bNote = false;
    bool m_bToDo = false;
    bool m_bPictures = false;
    bool m_bLinks = false;
};

} // namespace Tolvhus
