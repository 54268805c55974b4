// The resource script of the window-layer tests (tests/data/winplat-dialogs.rc).
#pragma once

#include "platform/ResourceScript.h"
#include "tests/common/TestSupport.h"

namespace OvlTest {

inline const Tolvhus::Platform::CResourceScripts& WindowScripts()
{
    // Parsed on the first call and kept until the program ends, so references to its templates
    // stay valid between tests.
    static const Tolvhus::Platform::CResourceScripts scripts = [] {
        Tolvhus::Platform::CResourceScripts s;
        const QString path = DataPath(QStringLiteral("winplat-dialogs.rc"));
        s.ParseScript(path, QString::fromUtf8(ReadAll(path)));
        return s;
    }();
    return scripts;
}

inline const Tolvhus::Platform::CDialogTemplate& WindowTemplate(uint32_t id)
{
    // Returned for an unknown id, so callers get an empty template by reference and need no null
    // check.
    static const Tolvhus::Platform::CDialogTemplate none;
    const auto* t = WindowScripts().FindDialog(id);
    return t ? *t : none;
}

} // namespace OvlTest
