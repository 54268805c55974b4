// The new event dialog and the event type choice: the types offered, the
// type preselected, the partner list, the fields kept across type changes,
// and OK.
#include "EventEditTestSupport.h"

#include "app/ProgramSettings.h"
#include "app/controls/EditControls.h"
#include "app/controls/ListControls.h"
#include "model/AutoComplete.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "person/NewEventDialog.h"
#include "person/NoteEdit.h"
#include "person/PersonIds.h"
#include "person/PersonListCtrl.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace EventTest;
using AppTest::BoxScript;

namespace {

// Fixture for the new event dialog. `events` stands for the events a person already has, and the
// tests hand its address to SetEvents, so it is filled before Create. The dialogs are locals of
// the test bodies and are gone by the time TearDown frees the events.
class NewEventDialogTest : public EditFixture {
protected:
    void TearDown() override
    {
        // The fixture owns the events through bare pointers: they are deleted first, then the list
        // drops the pointers. RemoveAll without the deletes would leak them.
        for (CEvent* e : events)
            delete e;
        events.RemoveAll();
        // Own event names and completion lists live outside the fixture. Left filled, what one
        // test adds would turn up in the combo counts of the next.
        ClearOwnEventNames();
        ClearAutoCompleteLists();
        EditFixture::TearDown();
    }
    void Have(std::initializer_list<int32_t> types)
    {
        for (int32_t type : types)
            events.Add(NewEvent(type));
    }
    // Changes the dialog's type the way a user does, by selecting the row whose item data is the
    // type. A type that is not listed leaves the selection alone and reports nothing, so callers
    // check the dialog's state afterwards.
    void SelectTypeRow(CNewEventDialog& dialog, int32_t type)
    {
        CAdvancedListCtrl* list = dialog.GetTypeList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (int32_t(list->GetItemData(row)) == type)
                list->SelectItem(row);
    }

    CEvents events;
};

// The types that stand between birth and the family types in the list. The order matters, because
// the lists are compared whole.
const QList<int32_t> kAllPersonal = {2, 10, 13, 24, 33, 75, 25, 34};

} // namespace

TEST_F(NewEventDialogTest, TypesOfferedAndPreselected)
{
    // The rows walk through the preselection. No events gives birth, birth alone gives death, both
    // plus a partner give marriage, and those with marriage and christening present give
    // residence. Without a partner, birth and death lead past marriage to christening, and the
    // family types are missing.
    const struct {
        std::initializer_list<int32_t> have;
        int partners;
        int32_t preselected;
        bool birth, death, family;
    } cases[] = {
        {{}, 0, EventBirth, true, true, false},
        {{EventBirth}, 0, EventDeath, false, true, false},
        {{EventBirth, EventDeath}, 1, EventMarriage, false, false, true},
        {{EventBirth, EventDeath, EventMarriage, EventChristening}, 1, EventResidence, false, false, true},
        {{EventBirth, EventDeath, EventMarriage}, 2, EventChristening, false, false, true},
        {{EventBirth, EventDeath}, 0, EventChristening, false, false, false},
    };
    CPerson* partner = Man(QStringLiteral("Per"));
    for (const auto& c : cases) {
        // The dialog of the previous case went out of scope at the end of its pass, so nothing
        // holds these events when they are freed.
        for (CEvent* e : events)
            delete e;
        events.RemoveAll();
        Have(c.have);
        CNewEventDialog dialog;
        dialog.SetEvents(&events);
        // The second partner is null, as for a family where the other partner is missing; it goes
        // into the list as well.
        for (int i = 0; i < c.partners; ++i)
            dialog.AddPartner(i == 0 ? partner : nullptr);
        dialog.Create();
        // Built in the order of the dialog's list. With no events and no partner that is birth,
        // the 8 personal types, 76, death and the last four: 15 rows. With birth and death present
        // and a partner it is 8 + 4 + 1 + 4 + 1 = 18.
        QList<int32_t> expected;
        if (c.birth)
            expected << EventBirth;
        expected << kAllPersonal;
        if (c.family)
            expected << QList<int32_t>{27, 40, 39, 20};
        expected << 76;
        if (c.death)
            expected << EventDeath;
        expected << QList<int32_t>{5, 74, 64, 200};
        if (c.family)
            expected << 201;
        EXPECT_EQ(dialog.GetListedTypes(), expected) << c.preselected;
        // The preselection has to show in two places, the event being made and the selected row.
        EXPECT_EQ(dialog.GetEvent().GetType(), c.preselected);
        int row = -1;
        ASSERT_TRUE(dialog.GetTypeList()->GetSelectedItem(row));
        EXPECT_EQ(int32_t(dialog.GetTypeList()->GetItemData(row)), c.preselected);
    }
    // The names of the rows.
    for (CEvent* e : events)
        delete e;
    // Emptied again so that birth is on offer and stands in row 0. No partner is added, so 201 is
    // missing and the last row is type 200.
    events.RemoveAll();
    CNewEventDialog dialog;
    dialog.SetEvents(&events);
    dialog.Create();
    EXPECT_EQ(dialog.GetTypeList()->topLevelItem(0)->text(0), QString::fromUtf8("Födelse"));
    EXPECT_EQ(dialog.GetTypeList()->topLevelItem(dialog.GetTypeList()->GetItemCount() - 1)->text(0),
              QStringLiteral("Egen personlig händelse"));
    EXPECT_TRUE(dialog.GetPartnerList()->isHidden());
    EXPECT_FALSE(SavedScreenshot(dialog, QStringLiteral("new-event-dialog.png")).isEmpty());
}

TEST_F(NewEventDialogTest, PartnersAndFieldsAcrossTypeChanges)
{
    // With birth and death taken, a partner makes marriage the preselected type, so the partner
    // list counts from the start.
    Have({EventBirth, EventDeath});
    CPerson* per = Man(QStringLiteral("Per"));
    CPerson* olof = Man(QStringLiteral("Olof"));
    {
        CNewEventDialog one;
        one.SetEvents(&events);
        one.AddPartner(per);
        one.Create();
        EXPECT_EQ(one.GetEvent().GetType(), EventMarriage);
        // isHidden tells the list's own state; isVisible would also depend on the dialog being
        // shown. A single partner is displayed but leaves nothing to choose, hence the disabled
        // list, and he is set on the event without a click.
        EXPECT_FALSE(one.GetPartnerList()->isHidden());
        EXPECT_FALSE(one.GetPartnerList()->isEnabled());
        EXPECT_EQ(one.GetEvent().m_pPartner, per);
    }
    CNewEventDialog dialog;
    dialog.SetEvents(&events);
    // The rows of the partner list follow the order of these calls: Per is 0, the empty one 1,
    // Olof 2. The first is preselected.
    dialog.AddPartner(per);
    dialog.AddPartner(nullptr); // a family without the other partner
    dialog.AddPartner(olof);
    dialog.show();
    dialog.Create();
    CPersonListCtrl* partners = dialog.GetPartnerList();
    EXPECT_TRUE(partners->isEnabled());
    EXPECT_EQ(partners->GetItemCount(), 3);
    EXPECT_EQ(dialog.GetEvent().m_pPartner, per);
    partners->SelectItem(2);
    EXPECT_EQ(dialog.GetEvent().m_pPartner, olof);
    partners->SelectItem(1); // the empty row leaves the partner
    EXPECT_EQ(dialog.GetEvent().m_pPartner, olof);

    // Filled in while the type is marriage, then checked after two changes of type, to residence
    // and on to the own personal event.
    dialog.GetDateField()->setText(QStringLiteral("1880"));
    dialog.GetPlaceCombo()->setEditText(QStringLiteral("Uppsala"));
    dialog.GetDlgItemAs<QPlainTextEdit>(IDC_NOTE_GENERAL)->setPlainText(QStringLiteral("Anteckning"));
    SelectTypeRow(dialog, EventResidence);
    EXPECT_EQ(dialog.GetEvent().GetType(), EventResidence);
    // Residence is no family event: the partner chosen before is taken off the event and the list
    // disappears.
    EXPECT_EQ(dialog.GetEvent().m_pPartner, nullptr);
    EXPECT_TRUE(partners->isHidden());
    SelectTypeRow(dialog, EventOwnPersonal);
    EXPECT_FALSE(dialog.GetOwnTypeCombo()->isHidden());
    EXPECT_EQ(dialog.GetDateField()->text(), QStringLiteral("1880"));
    EXPECT_EQ(dialog.GetPlaceCombo()->currentText(), QStringLiteral("Uppsala"));
    // The blanks around the name are there to be trimmed; the event's text below is "Flytt".
    dialog.GetOwnTypeCombo()->setEditText(QStringLiteral(" Flytt "));
    dialog.SendCommand(Platform::IDOK);
    ASSERT_EQ(dialog.result(), Platform::IDOK);
    const CEvent& result = dialog.GetEvent();
    EXPECT_EQ(result.GetType(), EventOwnPersonal);
    EXPECT_EQ(result.GetText(), QStringLiteral("Flytt"));
    // The typed name has to lead to the place the fixture already holds under it.
    EXPECT_EQ(result.GetPlace(), uppsala);
    EXPECT_EQ(result.GetDate().GetYear(), 1880);
    EXPECT_EQ(result.GetNote().GetText(NotePublic), QStringLiteral("Anteckning"));
}

TEST_F(NewEventDialogTest, DoubleClickActsAsOkAndABadDateKeepsItOpen)
{
    // Without events and partners, birth is both row 0 and the preselected type, so the double
    // clicks below do not change the type.
    CNewEventDialog dialog;
    dialog.SetEvents(&events);
    dialog.show();
    dialog.Create();
    dialog.GetDateField()->setText(QStringLiteral("18xx"));
    // Records the message boxes from here on, so it has to exist before the double click that
    // brings one up.
    BoxScript boxes;
    CAdvancedListCtrl* list = dialog.GetTypeList();
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Felaktigt datum.")});
    EXPECT_TRUE(dialog.isVisible());
    dialog.GetDateField()->setText(QStringLiteral("1801"));
    // The cause is typed although the type is birth. OK must leave it out of the event, which the
    // empty extra text at the end shows.
    dialog.GetCauseCombo()->setEditText(QStringLiteral("x"));
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    EXPECT_EQ(dialog.result(), Platform::IDOK);
    EXPECT_EQ(dialog.GetEvent().GetType(), EventBirth);
    EXPECT_TRUE(dialog.GetEvent().GetExtraText().isEmpty()); // not a death
}

TEST_F(NewEventDialogTest, InputSupportZeroStartsEmpty)
{
    // The setting is global and put back on the last line. The checks are EXPECT, which carry on
    // after a failure; a failed ASSERT would return before the restore.
    const int32_t old = g_nInputSupport;
    g_nInputSupport = 0;
    // Puts one cause into the completion list, so the count of 0 below comes from the setting and
    // not from an empty list. The same entry gives the count of 1 once the setting is 1.
    ReplaceCauseOfDeathCompletion(QString(), QStringLiteral("Kolera"));
    Have({EventBirth});
    CNewEventDialog dialog;
    dialog.SetEvents(&events);
    dialog.Create();
    EXPECT_EQ(dialog.GetEvent().GetType(), EventDeath);
    EXPECT_EQ(dialog.GetPlaceCombo()->count(), 0);
    EXPECT_EQ(dialog.GetSourceCombo()->count(), 0);
    EXPECT_EQ(dialog.GetCauseCombo()->count(), 0);
    g_nInputSupport = 1;
    // A second dialog is created after the change of setting, so its combos are filled under the
    // new value.
    CNewEventDialog listed;
    listed.SetEvents(&events);
    listed.Create();
    EXPECT_EQ(listed.GetPlaceCombo()->count(), 1);
    EXPECT_EQ(listed.GetCauseCombo()->count(), 1);
    // The combo has an entry, yet none is chosen: a new event starts without a place.
    EXPECT_EQ(listed.GetPlaceCombo()->currentIndex(), -1);
    g_nInputSupport = old;
}

TEST(SelectEventTypeDialog, OffersTypesOfTheSameKind)
{
    // The kind of the present type decides the list: a marriage gets family types, a birth or
    // residence personal ones. Note that 40 comes before 27 here, while the new event dialog has
    // them the other way round. In the birth case birth itself is not allowed, so the present type
    // is missing from the list.
    const struct {
        int32_t type;
        bool birth, death;
        QList<int32_t> expected;
    } cases[] = {
        {EventMarriage, true, true, {40, 27, 39, 20, 201}},
        {EventBirth, false, false, {2, 10, 13, 24, 33, 75, 25, 34, 76, 5, 74, 64, 200}},
        {EventResidence, true, true, {6, 2, 10, 13, 24, 33, 75, 25, 34, 76, 17, 5, 74, 64, 200}},
    };
    for (const auto& c : cases) {
        CSelectEventTypeDialog dialog;
        dialog.SetType(c.type);
        dialog.SetBirthAllowed(c.birth);
        dialog.SetDeathAllowed(c.death);
        dialog.Create();
        EXPECT_EQ(dialog.GetListedTypes(), c.expected) << c.type;
        int row = -1;
        const bool selected = dialog.GetTypeList()->GetSelectedItem(row);
        // A row is selected exactly when the present type is listed, and it must be the row of
        // that type. The birth case therefore expects no selection.
        EXPECT_EQ(selected, c.expected.contains(c.type)) << c.type;
        if (selected) {
            EXPECT_EQ(c.expected[row], c.type);
        }
    }
    CSelectEventTypeDialog dialog;
    dialog.SetType(EventMarriage);
    dialog.Create();
    EXPECT_FALSE(SavedScreenshot(dialog, QStringLiteral("select-event-type-dialog.png")).isEmpty());
    // Row 3 of the marriage list 40, 27, 39, 20, 201 is type 20, which GetType must report as
    // divorce after OK.
    dialog.GetTypeList()->SelectItem(3);
    dialog.SendCommand(Platform::IDOK);
    EXPECT_EQ(dialog.GetType(), EventDivorce);
    // A type without a name (from an older archive) selects no row.
    CSelectEventTypeDialog unnamed;
    unnamed.SetType(50);
    unnamed.Create();
    int row = -1;
    EXPECT_FALSE(unnamed.GetTypeList()->GetSelectedItem(row));
}
