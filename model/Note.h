// CNote: the free text of persons, families, events, places, sources,
// citations, pictures and the submitter, with a public and a confidential
// part. Every operation takes a part selector (NotePart): the public text,
// the confidential text, or both.
#pragma once

#include <memory>

#include "foundation/Array.h"
#include "foundation/RichText.h"
#include "foundation/Strings.h"
#include "platform/Archive.h"
#include "platform/Object.h"

#include <QString>

namespace Tolvhus {

// The parts of a note that an operation works on.
enum NotePart : int { NotePublic = 0, NoteConfidential = 1, NoteBoth = 2 };

class CNote : public CObject {
    OVL_DECLARE_SERIAL(CNote)
public:
    CNote() = default;
    CNote(const CNote& other);
    CNote& operator=(const CNote& other) noexcept;
    ~CNote() override = default;

    // The copy that the owners' set-note operations use.
    void Assign(const CNote& other);

    bool IsEmpty(int part) const;
    void SetText(int part, const QString& text);
    QString GetText(int part) const;
    CStrings GetLines(int part) const;
    // One rich text a line, with web and mail addresses as link runs.
    CArray<CText> GetParagraphs(int part) const;
    QString GetSingleLineText(int part) const;
    CText GetSingleLineRichText(int part) const;
    QString GetTextWithoutBlanks(int part) const;

    void Serialize(CArchive& ar) override;

    // The text rules the operations share.
    static bool IsBlank(const QString& text);
    static QString RemoveTrailingLineBreaks(const QString& text);
    static CStrings SplitLines(const QString& text);
    static QString ToSingleLine(const QString& text);
    static QString WithoutBlanks(const QString& text);

private:
    QString m_strText;
    QString m_strConfidentialText;
};

// A new copy of a note; throws CException code 1 when memory runs out.
CNote* NewNote(const CNote& note);

// The set-note rule of the records that own a note: the note is deleted when
// the given one is blank in the part tested (2: both parts), else the given
// one is copied into it, or a copy is made when there is none.
void SetOwnedNote(std::unique_ptr<CNote>& target, const CNote& note, int blankPart = NoteBoth);
// A copy of an owned note, an empty note for none.
inline CNote CopyOfNote(const std::unique_ptr<CNote>& note) { return note ? *note : CNote(); }
// A record's own copy of another record's note; null for none.
std::unique_ptr<CNote> CloneNote(const std::unique_ptr<CNote>& note);

// Both parts equal once their trailing line breaks are removed.
bool NotesEqual(const CNote& a, const CNote& b) noexcept;

} // namespace Tolvhus
