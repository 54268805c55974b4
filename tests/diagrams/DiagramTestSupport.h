// What the diagram tests share: the diagram settings kept to a test, a
// recording context with a fixed measurer, dated events and an archive.
#pragma once

#include "tests/model/PersonTestSupport.h"

#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "foundation/Registry.h"
#include "model/Event.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/RecordingDC.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>

namespace DiagramTest {

using namespace Tolvhus;

// Keeps the diagram settings of a test to itself, with an empty section
// "Diagram" in the settings store.
class SettingsScope {
public:
    SettingsScope() : m_saved(g_diagramSettings)
    {
        g_diagramSettings = DiagramSettingsType();
        RegInitApplication();
        Platform::CSettingsStore::Instance().CurrentUser().DeleteTree(
            QStringLiteral("Software\\Tolvhus\\Ovrelund 4\\Diagram"));
    }
    ~SettingsScope()
    {
        RegExitApplication();
        g_diagramSettings = m_saved;
    }

private:
    DiagramSettingsType m_saved;
};

// A recording context whose text is 12 units high and 6 wide a character.
struct FixedDC {
    CRecordingDC dc;
    Platform::CFixedMeasurer measurer{6, 12};
    CFont font;
    FixedDC()
    {
        dc.SetTextMeasurer(&measurer);
        LOGFONTW lf;
        lf.lfHeight = -12;
        font.CreateFontIndirect(lf);
        dc.SelectObject(&font);
    }
};

inline CEvent* Dated(int32_t type, int16_t year)
{
    CEvent* event = NewEvent(type);
    event->GetDate().SetExact(year, 5, 17);
    return event;
}

// A document with an archive for the diagram's persons.
struct Archive {
    CDoc doc;
    Archive() { doc.OnNewDocument(); }
    CPerson* Person(const QString& name, int32_t sex)
    {
        CPerson* p = NewPerson();
        p->SetGivenNames(name);
        p->SetSurnames(u"Ek"_qs);
        p->SetSex(sex);
        GetPersons()->Add(p);
        return p;
    }
    CFamily* Family(CPerson* husband, CPerson* wife, std::initializer_list<CPerson*> children)
    {
        CFamily* family = NewFamily();
        GetFamilies()->Add(family);
        return ModelTest::LinkFamily(family, husband, wife, children);
    }
};

// The folder of the screenshots for a human look.
inline QString ScreenshotPath(const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

} // namespace DiagramTest
