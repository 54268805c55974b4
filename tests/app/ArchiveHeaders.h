// Archive headers of every version, written field by field as the file
// format lays them out, for building archives of older versions in code (the
// document tests and the archive reader's fuzz seeds).
#pragma once

#include "platform/Archive.h"

#include <QString>

#include <cstdint>

namespace AppTest {

// Fields present in the header of an archive version.
struct HeaderFields {
    const char* version;
    bool header;      // submitter, main person, fields 6..: above "0.1"
    bool current;     // current person: "4.0" or above
    bool oldByte;     // the ignored byte: above "0.1" and below "3.0"
    bool ident;       // person identification: "3.0" or above
    bool modeFolder;  // indexing mode and picture folder: above "0.5"
    bool flag;        // one number per person: above "1.0"
    bool further;     // further text: "4.0" or above
    bool bookmarks;   // bookmark list: "3.0" or above
    int note;         // the submitter's note: 0 one text (up to "0.6"), 1 a text and a
                      // confidential flag (below "3.0"), 2 two texts
};

// Every version the program reads, oldest first.
inline constexpr HeaderFields kArchiveVersions[] = {
    {"0.1", false, false, false, false, false, false, false, false, 0},
    {"0.4", true, false, true, false, false, false, false, false, 0},
    {"0.5", true, false, true, false, false, false, false, false, 0},
    {"0.6", true, false, true, false, true, false, false, false, 0},
    {"1.0", true, false, true, false, true, false, false, false, 1},
    {"1.1", true, false, true, false, true, true, false, false, 1},
    {"2.2", true, false, true, false, true, true, false, false, 1},
    {"3.0", true, false, false, true, true, true, false, true, 2},
    {"3.5", true, false, false, true, true, true, false, true, 2},
    {"4.0", true, true, false, true, true, true, true, true, 2},
};

// The header up to the persons, every present field filled: submitter "Eva"
// with the note "Anteckning", the main person given (also as the current
// person), indexing mode 2, flag 0, picture folder "C:\Bilder\", further
// text "Mer".
inline void WriteArchiveHeader(Tolvhus::CArchive& ar, const HeaderFields& f,
                               const QString& product = QStringLiteral("Ovrelund"),
                               const Tolvhus::CObject* mainPerson = nullptr)
{
    ar << product << QString::fromLatin1(f.version);
    if (!f.header)
        return;
    ar << QStringLiteral("Eva") << QString() << QString() << uint32_t(0) << QString(); // name, address, language
    ar << QStringLiteral("Anteckning");
    if (f.note == 1)
        ar << int32_t(0);
    else if (f.note == 2)
        ar << QString();
    ar.WriteObject(mainPerson);
    if (f.current)
        ar.WriteObject(mainPerson);
    if (f.oldByte)
        ar << uint8_t(7);
    if (f.ident)
        ar << int32_t(1) << int32_t(2);
    if (f.modeFolder) {
        ar << uint8_t(2);
        if (f.flag)
            ar << uint8_t(0);
        ar << QStringLiteral("C:\\Bilder\\");
        if (f.further)
            ar << QStringLiteral("Mer");
    }
}

} // namespace AppTest
