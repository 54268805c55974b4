// The submitter of the archive (who compiled it) and its postal address;
// both are written inline in the archive header.
#pragma once

#include "foundation/Strings.h"
#include "model/Note.h"

#include <QString>

namespace Tolvhus {

// A postal address: a text, a list of separate lines and a phone number. The three are kept
// independently, so changing the lines leaves the text as it was.
class CAddress : public CObject {
    OVL_DECLARE_SERIAL(CAddress)
public:
    CAddress() = default;
    CAddress(const CAddress& other) = default;
    CAddress& operator=(const CAddress& other);
    ~CAddress() override = default;

    // The text has no setter; it changes only by assignment from another address or by loading.
    const QString& GetText() const { return m_strText; }
    const CStrings& GetLines() const { return m_lines; }
    const QString& GetPhone() const { return m_strPhone; }

    // Appends a line unless it is empty.
    void AddLine(const QString& line);
    void RemoveAllLines() { m_lines.RemoveAll(); }
    // Replaces the whole list as given; the test for empty lines is in AddLine alone.
    void SetLines(const CStrings& lines) { m_lines = lines; }
    void SetPhone(const QString& phone) { m_strPhone = phone; }

    void Serialize(CArchive& ar) override;

private:
    QString m_strText;
    CStrings m_lines;
    QString m_strPhone;
};

// The getters return references to the submitter's own members, so they last no longer than the
// submitter and show later changes. To edit the address, copy it, change the copy and pass that to
// SetAddress.
class CSubmitter : public CObject {
    OVL_DECLARE_SERIAL(CSubmitter)
public:
    CSubmitter() = default;
    CSubmitter(const CSubmitter& other) = default;
    CSubmitter& operator=(const CSubmitter& other);
    ~CSubmitter() override = default;

    const QString& GetName() const { return m_strName; }
    const CAddress& GetAddress() const { return m_address; }
    const QString& GetLanguage() const { return m_strLanguage; }
    const CNote& GetNote() const { return m_note; }

    void SetName(const QString& name) { m_strName = name; }
    void SetAddress(const CAddress& address) { m_address = address; }
    void SetLanguage(const QString& language) { m_strLanguage = language; }
    void SetNote(const CNote& note) { m_note.Assign(note); }

    void Serialize(CArchive& ar) override;

private:
    QString m_strName;
    CAddress m_address;
    QString m_strLanguage;
    CNote m_note;
};

} // namespace Tolvhus
