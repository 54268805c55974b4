// Event type codes: their names and words in the report languages, icons,
// which belong to families, the user's own event types, and selections of
// event types (the event filter of reports and exports).
#pragma once

#include "foundation/Array.h"
#include "foundation/Language.h"
#include "foundation/Strings.h"

#include <QIcon>
#include <QString>

#include <cstdint>

namespace Tolvhus {

class CEvent;

enum : int32_t {
    EventAdoption = 2,
    EventBurial = 5,
    EventBirth = 6,
    EventChristening = 10,
    EventConfirmation = 13,
    EventDeath = 17,
    EventDivorce = 20,
    EventEducation = 24,
    EventEmigration = 25,
    EventEngagement = 27,
    EventGraduation = 33,
    EventImmigration = 34,
    EventMarriage = 39,
    EventMarriageBanns = 40,
    EventProbate = 64,
    EventWill = 74,
    EventResidence = 75,
    EventRetirement = 76,
    EventOwnPersonal = 200,
    EventOwnFamily = 201,
};

// The code itself when it is 1 to 76, 200 or 201, else 0.
int32_t ValidEventType(int32_t code);
bool IsFamilyEventType(int32_t code);

QString GetEventTypeName(int32_t code, const CLanguage& language);
QString GetEventTypeParticiple(int32_t code, const CLanguage& language);
// The word number of the partner phrase ("Married to %1"), or -1.
int32_t GetEventTypePartnerWord(int32_t code);
// The two-character group that orders events of the same date.
QString GetEventTypeSortGroup(int32_t code);
// The icon resource id of a type, and the icon at a size class.
int32_t GetEventTypeIconId(int32_t code);
QIcon GetEventTypeIcon(int32_t code, uint32_t sizeClass);

// The texts of the user's own personal (type 200) and family (type 201)
// event types that occur in the archive, in sorted order.
CStrings GetOwnPersonEventNames();
CStrings GetOwnFamilyEventNames();
void AddOwnPersonEventName(const QString& name);
void AddOwnFamilyEventName(const QString& name);
void RemoveOwnPersonEventName(const QString& name);
void RemoveOwnFamilyEventName(const QString& name);
void ClearOwnEventNames();

struct CEventClass {
    int32_t m_nType = 0;
    QString m_strText;
    bool m_bSelected = false;
};

// A selection of event types.
class CEventClasses : public CArray<CEventClass> {
public:
    bool IsSelected(int32_t type, const QString& text) const;
    bool IsSelected(const CEvent* event) const;
    bool AreAllSelected() const;
    void SelectAll();
    void Copy(const CEventClasses& other);
};

} // namespace Tolvhus
