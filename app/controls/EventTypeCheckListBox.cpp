/*
 * Lists event types with check marks and keeps the marks in the settings. An item carries its type
 * as item data and its name as text; own events share a type code, so there the name tells them
 * apart. LoadSettings rebuilds the list and finds the item for a stored entry by a key made of
 * both. SaveSettings writes what GetEventClasses returns, which is the live list or, once the
 * dialog has finished, the copy taken at that moment. Showing the list again switches back to the
 * live items.
 */
#include "app/controls/EventTypeCheckListBox.h"

#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Registry.h"

#include <QDialog>
#include <QHash>
#include <QSet>

namespace Tolvhus {

namespace {

// The fixed event types in the order the lists show them.
const int32_t kFixedTypes[] = {
    EventBirth,      EventAdoption,     EventChristening, EventConfirmation, EventEducation, EventGraduation,
    EventResidence,  EventEmigration,   EventImmigration, EventMarriageBanns, EventEngagement, EventMarriage,
    EventDivorce,    EventRetirement,   EventDeath,       EventBurial,        EventWill,       EventProbate,
};

bool IsOwnType(int32_t type)
{
    return type == EventOwnPersonal || type == EventOwnFamily;
}

// The code in ten digits, for own types followed by the name.
QString MatchKey(int32_t type, const QString& name)
{
    // An own personal event (200) named "Flytt" gives "0000000200Flytt". A fixed type gives its
    // digits alone, because SaveSettings stores no name for it and the lookup must still match.
    QString key = QStringLiteral("%1").arg(type, 10, 10, QLatin1Char('0'));
    if (IsOwnType(type))
        key += name;
    return key;
}

QString TypesSection(const QString& ownerKey)
{
    return ownerKey + QStringLiteral("\\Types");
}

} // namespace

CEventTypeCheckListBox::CEventTypeCheckListBox(QWidget* parent) : CSimpleCheckListBox(parent) {}

void CEventTypeCheckListBox::AddEventType(int32_t type)
{
    const int index = AddString(GetEventTypeName(type, CLanguage()));
    SetItemData(index, quintptr(uint32_t(type)));
}

void CEventTypeCheckListBox::FillEventTypes()
{
    ResetContent();
    for (int32_t type : kFixedTypes)
        AddEventType(type);
    AddOwnEventTypes();
}

void CEventTypeCheckListBox::AddOwnEventTypes()
{
    // Names are compared only with items of the same type, so a personal and a family event may
    // bear the same name. Adding each new name to the set also drops repeats within the given
    // names.
    const auto addNames = [this](const CStrings& names, int32_t type) {
        QSet<QString> shown;
        for (int i = 0; i < GetCount(); ++i) {
            if (ValidEventType(int32_t(GetItemData(i))) == type)
                shown.insert(GetText(i));
        }
        for (const QString& name : names) {
            if (shown.contains(name))
                continue;
            shown.insert(name);
            SetItemData(AddString(name), quintptr(uint32_t(type)));
        }
    };
    addNames(GetOwnPersonEventNames(), EventOwnPersonal);
    addNames(GetOwnFamilyEventNames(), EventOwnFamily);
}

CEventClasses CEventTypeCheckListBox::GetEventClasses() const
{
    if (m_bDestroyed) {
        CEventClasses copy;
        copy.Copy(m_storedCopy);
        return copy;
    }
    CEventClasses classes;
    for (int i = 0; i < GetCount(); ++i)
        classes.Add(CEventClass{ValidEventType(int32_t(GetItemData(i))), GetText(i), GetCheck(i) == 1});
    return classes;
}

void CEventTypeCheckListBox::LoadSettings(const QString& ownerKey, bool checkAll)
{
    FillEventTypes();
    // This is the starting state; items without a stored entry below keep it.
    if (checkAll)
        SetCheckAll(true);
    m_storedCopy = CEventClasses();

    QHash<QString, int> items;
    for (int i = 0; i < GetCount(); ++i)
        items.insert(MatchKey(ValidEventType(int32_t(GetItemData(i))), GetText(i)), i);

    const QString section = TypesSection(ownerKey);
    for (const QString& subkey : RegEnumSubkeys(section)) {
        const QString entry = section + u'\\' + subkey;
        const int32_t type = ValidEventType(RegReadInt(entry, MakeStringType(u"Type"), 0));
        const QString name = RegReadString(entry, MakeStringType(u"UserDefinedType"), QString());
        // An entry without a "Checked" value counts as checked.
        const bool checked = RegReadBool(entry, MakeStringType(u"Checked"), true);
        // A stored own event that the archive no longer has finds no item and is passed over.
        const auto found = items.constFind(MatchKey(type, name));
        if (found != items.constEnd())
            SetCheck(found.value(), checked ? 1 : 0);
    }
}

void CEventTypeCheckListBox::SaveSettings(const QString& ownerKey)
{
    const QString section = TypesSection(ownerKey);
    // Old entries go first, or a shorter list would leave the tail of a longer one: 18 items
    // written over 20 would keep 00018 and 00019.
    for (const QString& subkey : RegEnumSubkeys(section))
        RegDeleteSection(section + u'\\' + subkey);

    // While the window exists the list itself is written, so that every
    // save holds the clicks made up to it.
    const CEventClasses classes = GetEventClasses();
    for (int i = 0; i < int(classes.GetCount()); ++i) {
        const CEventClass& entry = classes[i];
        // The item's position, padded to five digits: the eighth item goes to "\00007".
        const QString key = section + QStringLiteral("\\%1").arg(i, 5, 10, QLatin1Char('0'));
        const int32_t type = ValidEventType(entry.m_nType);
        RegWriteInt(key, MakeStringType(u"Type"), type);
        if (IsOwnType(type))
            RegWriteString(key, MakeStringType(u"UserDefinedType"), entry.m_strText);
        RegWriteInt(key, MakeStringType(u"Checked"), entry.m_bSelected ? 1 : 0);
    }
}

void CEventTypeCheckListBox::OnDestroy()
{
    if (m_bDestroyed)
        return;
    // The copy must be taken before the flag is set, since GetEventClasses reads the old copy as
    // soon as the flag is true.
    RunGuarded([&] { m_storedCopy = GetEventClasses(); });
    m_bDestroyed = true;
}

void CEventTypeCheckListBox::showEvent(QShowEvent* event)
{
    // A dialog run again brings the window back.
    m_bDestroyed = false;
    // The dialog is looked up on showing, when the list has its place in a window; in the
    // constructor it might not have one yet.
    WatchDialog();
    CSimpleCheckListBox::showEvent(event);
}

void CEventTypeCheckListBox::WatchDialog()
{
    auto* dialog = qobject_cast<QDialog*>(window());
    // Repeated shows in the same dialog stop here, so the finished signal is not connected twice.
    if (!dialog || dialog == m_pWatched)
        return;
    if (m_pWatched)
        disconnect(m_pWatched, nullptr, this, nullptr);
    m_pWatched = dialog;
    connect(dialog, &QDialog::finished, this, &CEventTypeCheckListBox::OnDestroy);
}

} // namespace Tolvhus
