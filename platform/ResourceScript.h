// Resource scripts: the program's string tables, raw resources, menus,
// accelerator tables and dialog templates (the last three: DialogScript.h),
// kept as .rc-like text files under resources/ and embedded with Qt's
// resource system.
//
// String tables look like this:
//
//     STRINGTABLE
//     BEGIN
//         40009 "Det går inte att aktivera %1\n\nOrsak: %2"
//     END
//
// Raw resources (templates, tips, pictures) are files under resources/,
// reached by id and type:
//
//     RAWDATA
//     BEGIN
//         220 TEXT "tips/tips.txt"
//         301 PNG "web/icon_male.png"
//     END
//
// The type is a name or a number (a number n stands for the type "#n").
//
// Texts are UTF-8 with the C escapes \n \t \r \" \\ and \xHHHH; "//" starts
// a comment outside a text. Every *.rc file found under the resource root is
// read once, on first use, by one loader; a malformed script or an id given
// twice is recorded as an error, which a test checks stays empty.
#pragma once

#include "platform/DialogScript.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace Tolvhus::Platform {

class CResourceScripts {
public:
    // The scripts embedded in the program, loaded on first use (thread-safe).
    static const CResourceScripts& Instance();

    // Parses one script's text into this set; errors name the source.
    void ParseScript(const QString& source, const QString& text);

    bool HasString(uint32_t id) const { return m_strings.contains(id); }
    QString GetString(uint32_t id) const { return m_strings.value(id); }
    const QHash<uint32_t, QString>& GetStrings() const { return m_strings; }
    // Menus, accelerator tables and dialog templates (DialogScript.h).
    const CWindowResources& GetWindowResources() const { return m_windows; }
    const CDialogTemplate* FindDialog(uint32_t id) const
    {
        auto it = m_windows.m_dialogs.constFind(id);
        return it == m_windows.m_dialogs.constEnd() ? nullptr : &it.value();
    }
    const CMenuResource* FindMenu(uint32_t id) const
    {
        auto it = m_windows.m_menus.constFind(id);
        return it == m_windows.m_menus.constEnd() ? nullptr : &it.value();
    }
    const CAcceleratorTable* FindAccelerators(uint32_t id) const
    {
        auto it = m_windows.m_accelerators.constFind(id);
        return it == m_windows.m_accelerators.constEnd() ? nullptr : &it.value();
    }
    // Raw resources: files under the resource root reached by id and type.
    // A type is a name (compared without regard to case) or "#" and a number.
    // The path of (id, type), empty when there is none.
    QString FindRawData(uint32_t id, const QString& type) const;
    const QHash<QString, QString>& GetRawData() const { return m_rawData; }
    static QString RawDataKey(uint32_t id, const QString& type);

    const QStringList& GetErrors() const { return m_errors; }
    const QStringList& GetSources() const { return m_sources; }

private:
    QHash<uint32_t, QString> m_strings;
    QStringList m_errors;
    QStringList m_sources;
    CWindowResources m_windows;
    QHash<QString, QString> m_rawData; // RawDataKey -> path under the root
};

} // namespace Tolvhus::Platform
