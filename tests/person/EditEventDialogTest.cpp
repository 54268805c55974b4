// The event dialog: what it shows for each kind of event and input support,
// OK's handling of the date, place, source, citation, cause and note, the
// place, source and citation commands, a read-only archive, and the quick
// edit of an event by its type.
#include "EventEditTestSupport.h"

#include "app/ProgramSettings.h"
#include "app/controls/EditControls.h"
#include "app/controls/ListControls.h"
#include "app/controls/Pickers.h"
#include "app/controls/Toolbars.h"
#include "model/AutoComplete.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "person/EditEventDialog.h"
#include "person/NoteEdit.h"
#include "person/PersonIds.h"
#include "person/PersonParts.h"
#include "app/PersonDialogHooks.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace EventTest;
using AppTest::BoxScript;

namespace {

// Holds the global input support at one value for a scope and restores the earlier value on the
// way out, also when an ASSERT ends the test early. Inside a loop each pass restores it before the
// next pass sets its own.
struct InputSupport {
    explicit InputSupport(int32_t value) : m_nOld(g_nInputSupport) { g_nInputSupport = value; }
    ~InputSupport() { g_nInputSupport = m_nOld; }
    int32_t m_nOld;
};

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
// An empty combo gives an empty list.
QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

bool OkEnabled(Platform::CDialog& dialog)
{
    return dialog.GetDlgItem(Platform::IDOK)->isEnabled();
}

QPlainTextEdit* NoteText(Platform::CDialog& dialog, int part)
{
    // Part 0 is the general note, and every other number gives the confidential one.
    return dialog.GetDlgItemAs<QPlainTextEdit>(part == 0 ? IDC_NOTE_GENERAL : IDC_NOTE_CONFIDENTIAL);
}

QImage IconImage(const QIcon& icon)
{
    // QIcon has no comparison of its own, so icons are drawn at one fixed size and compared as
    // images.
    return icon.pixmap(16, 16).toImage();
}

// Adds to the Uppsala and Kyrkbok of the base fixture, which makes three places and two sources.
// Tests below count on these numbers, for instance when a new place is expected at index 3. Örebro
// goes in before Arboga, so a list in the right order must have been sorted.
class EditEventDialogTest : public EditFixture {
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        AddPlace(QStringLiteral("Örebro"));
        AddPlace(QStringLiteral("Arboga"));
        AddSource(QStringLiteral("Bouppteckning"));
    }
    void TearDown() override
    {
        // The own event names and completion lists are reached through free functions, not through
        // the fixture. Without clearing them, a name added by one test could turn up in the lists
        // another test compares.
        ClearOwnEventNames();
        ClearAutoCompleteLists();
        EditFixture::TearDown();
    }

    // An event at Uppsala citing Kyrkbok, page 4, quality 2, with a note.
    CEvent PlacedEvent(int32_t type)
    {
        CEvent event(type);
        CDate date;
        date.Parse(QStringLiteral("1850-03-04"));
        event.SetDate(date);
        event.SetPlace(uppsala);
        CSourceCitation citation;
        citation.SetSource(kyrkbok);
        citation.SetReference(QStringLiteral("sid 4"));
        citation.SetQuality(2);
        citation.SetNote(PublicNote(QStringLiteral("Citat")));
        event.SetCitation(citation);
        event.SetNote(PublicNote(QStringLiteral("Allmän")));
        return event;
    }
};

} // namespace

TEST_F(EditEventDialogTest, OpeningShowsTheEventsFields)
{
    InputSupport support(2);
    CEditEventDialog dialog;
    dialog.SetEvent(PlacedEvent(EventBirth));
    dialog.SetTitle(QString::fromUtf8("Födelse - Anna Holm"));
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Födelse - Anna Holm"));
    EXPECT_EQ(IconImage(dialog.windowIcon()), IconImage(GetEventTypeIcon(EventBirth, 1)));
    EXPECT_TRUE(dialog.GetOwnTypeCombo()->isHidden());
    EXPECT_TRUE(dialog.GetDlgItem(IDC_OWN_TYPE_LABEL)->isHidden());
    EXPECT_TRUE(dialog.GetCauseCombo()->isHidden());
    EXPECT_EQ(dialog.GetDateField()->text(), QStringLiteral("1850-03-04"));
    // Every place and source of the archive, in Swedish order, the event's selected.
    EXPECT_EQ(Items(dialog.GetPlaceCombo()), (QStringList{"Arboga", "Uppsala", QString::fromUtf8("Örebro")}));
    EXPECT_EQ(dialog.GetPlaceCombo()->currentText(), QStringLiteral("Uppsala"));
    EXPECT_EQ(Items(dialog.GetSourceCombo()), (QStringList{"Bouppteckning", "Kyrkbok"}));
    EXPECT_EQ(dialog.GetSourceCombo()->currentText(), QStringLiteral("Kyrkbok"));
    EXPECT_TRUE(dialog.GetPlaceCombo()->GetCompletion());
    EXPECT_FALSE(dialog.GetPlaceCombo()->GetIcon().isNull());
    EXPECT_FALSE(dialog.GetSourceCombo()->GetIcon().isNull());
    EXPECT_EQ(NoteText(dialog, 0)->toPlainText(), QString::fromUtf8("Allmän"));
    EXPECT_FALSE(OkEnabled(dialog));
    EXPECT_FALSE(SavedScreenshot(dialog, QStringLiteral("edit-event-dialog.png")).isEmpty());

    // A first change enables OK; a date that does not parse does not.
    dialog.GetDateField()->setText(QStringLiteral("1850-13-03"));
    // The text has changed, but month 13 does not parse, so the change alone is not enough for OK.
    EXPECT_FALSE(OkEnabled(dialog));
    dialog.GetDateField()->setText(QStringLiteral("1850-02-03"));
    EXPECT_TRUE(OkEnabled(dialog));

    // A fresh dialog is needed because OK is already enabled in the first one. Here the
    // confidential note is the only change, so it alone must enable the button.
    CEditEventDialog noteChange;
    noteChange.SetEvent(PlacedEvent(EventBirth));
    noteChange.Create();
    NoteText(noteChange, 1)->setPlainText(QStringLiteral("hemligt"));
    EXPECT_TRUE(OkEnabled(noteChange));
}

TEST_F(EditEventDialogTest, InputSupportDecidesWhatTheListsOffer)
{
    AddOwnPersonEventName(QStringLiteral("Vaccination"));
    AddOwnPersonEventName(QStringLiteral("Mönstring"));
    // There is no old text to replace, so each call adds its cause. Both are expected in the list
    // further down.
    ReplaceCauseOfDeathCompletion(QString(), QStringLiteral("Kolera"));
    ReplaceCauseOfDeathCompletion(QString(), QStringLiteral("Lungsot"));
    // At 0 the lists offer at most what the event itself holds, at 1 they are filled from the
    // archive and the own names, and at 2 the place field completes typed text as well.
    for (int32_t support : {0, 1, 2}) {
        InputSupport scope(support);
        CEvent own = PlacedEvent(EventOwnPersonal);
        own.SetText(QStringLiteral("Mönstring"));
        CEditEventDialog dialog;
        dialog.SetEvent(own);
        dialog.Create();
        EXPECT_FALSE(dialog.GetOwnTypeCombo()->isHidden());
        EXPECT_FALSE(dialog.GetDlgItem(IDC_OWN_TYPE_LABEL)->isHidden());
        // Holds at support 0 too, where the list is empty: the shown text comes from the event and
        // need not be an item in the list.
        EXPECT_EQ(dialog.GetOwnTypeCombo()->currentText(), QString::fromUtf8("Mönstring")) << support;
        EXPECT_EQ(dialog.GetPlaceCombo()->GetCompletion(), support == 2);
        if (support == 0) {
            EXPECT_EQ(dialog.GetOwnTypeCombo()->count(), 0);
            EXPECT_EQ(Items(dialog.GetPlaceCombo()), QStringList{"Uppsala"});
            EXPECT_EQ(Items(dialog.GetSourceCombo()), QStringList{"Kyrkbok"});
        } else {
            // The names were added in the opposite order, so this also checks that the list is
            // sorted.
            EXPECT_EQ(Items(dialog.GetOwnTypeCombo()), (QStringList{QString::fromUtf8("Mönstring"), "Vaccination"}));
            EXPECT_EQ(dialog.GetPlaceCombo()->count(), 3);
        }

        CEvent death = PlacedEvent(EventDeath);
        death.SetExtraText(QStringLiteral("Kolera"));
        CEditEventDialog deathDialog;
        deathDialog.SetEvent(death);
        deathDialog.Create();
        EXPECT_FALSE(deathDialog.GetCauseCombo()->isHidden());
        EXPECT_FALSE(deathDialog.GetDlgItem(IDC_CAUSE_OF_DEATH_LABEL)->isHidden());
        EXPECT_TRUE(deathDialog.GetOwnTypeCombo()->isHidden());
        EXPECT_EQ(deathDialog.GetCauseCombo()->currentText(), QStringLiteral("Kolera"));
        // With support 0 even the event's own cause is missing from the list, although it is the
        // current text.
        EXPECT_EQ(Items(deathDialog.GetCauseCombo()),
                  support == 0 ? QStringList{} : (QStringList{"Kolera", "Lungsot"}));
    }
    // The family's own type lists the own family names.
    InputSupport listed(1);
    // The two person names added above are still there, so the single item expected below shows
    // that person and family names are kept apart.
    AddOwnFamilyEventName(QStringLiteral("Silverbröllop"));
    CEvent family(EventOwnFamily);
    family.SetText(QString::fromUtf8("Silverbröllop"));
    CEditEventDialog dialog;
    dialog.SetEvent(family);
    dialog.Create();
    EXPECT_EQ(Items(dialog.GetOwnTypeCombo()), QStringList{QString::fromUtf8("Silverbröllop")});
}

TEST_F(EditEventDialogTest, OkStoresTheFields)
{
    InputSupport support(2);
    CEvent own = PlacedEvent(EventOwnPersonal);
    CEditEventDialog dialog;
    dialog.SetEvent(own);
    dialog.Create();
    // The spaces around the name are trimmed before it is stored in the event and added to the own
    // person event names.
    dialog.GetOwnTypeCombo()->setEditText(QStringLiteral("  Husförhör "));
    dialog.GetDateField()->setText(QStringLiteral("omkring 1851"));
    // A lower-case variant of an existing name is another place.
    dialog.GetPlaceCombo()->setEditText(QStringLiteral("  uppsala "));
    dialog.GetSourceCombo()->setEditText(QStringLiteral("Bouppteckning"));
    // A note of nothing but white space counts as empty, so the "Allmän" note the event came with
    // is removed and no empty note stays behind.
    NoteText(dialog, 0)->setPlainText(QStringLiteral(" \n"));
    // Clicking a disabled button does nothing, so the test stops here if the changes have not
    // enabled OK.
    ASSERT_TRUE(OkEnabled(dialog));
    dialog.GetDlgItemAs<QPushButton>(Platform::IDOK)->click();
    ASSERT_EQ(dialog.result(), Platform::IDOK);
    const CEvent& result = dialog.GetEvent();
    EXPECT_EQ(result.GetText(), QString::fromUtf8("Husförhör"));
    EXPECT_TRUE(GetOwnPersonEventNames().GetList().contains(QString::fromUtf8("Husförhör")));
    EXPECT_EQ(result.GetDate().FormatForInput(CLanguage()), QStringLiteral("omkring 1851"));
    // The name is read through this pointer below, so a null place must end the test here.
    ASSERT_NE(result.GetPlace(), nullptr);
    EXPECT_NE(result.GetPlace(), uppsala);
    EXPECT_EQ(result.GetPlace()->GetName(), QStringLiteral("uppsala"));
    // Three places from the fixture and the new "uppsala" make four, with the new one last, at
    // index 3.
    EXPECT_EQ(GetPlaces()->GetCount(), 4u);
    EXPECT_EQ(GetPlaces()->GetAt(3), result.GetPlace());
    EXPECT_EQ(result.GetSource(), GetSources()->FindByName(QStringLiteral("Bouppteckning")));
    // The citation's details stay with the new source.
    EXPECT_EQ(result.GetCitation().GetReference(), QStringLiteral("sid 4"));
    EXPECT_FALSE(result.HasNote());
    EXPECT_EQ(result.GetNotePtr(), nullptr);
}

TEST_F(EditEventDialogTest, BadDateStoresNothingAndEmptySourceRemovesTheCitation)
{
    InputSupport support(1);
    CEditEventDialog dialog;
    dialog.SetEvent(PlacedEvent(EventDeath));
    dialog.Create();
    // The bad date comes together with an emptied source and a typed cause. The event must keep
    // its source and stay without a cause, so the date has to be checked before any field is
    // stored.
    dialog.GetDateField()->setText(QStringLiteral("1850-14-01"));
    dialog.GetSourceCombo()->setEditText(QString());
    dialog.GetCauseCombo()->setEditText(QStringLiteral(" Lungsot  "));
    BoxScript boxes;
    dialog.SendCommand(Platform::IDOK);
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Felaktigt datum.")});
    EXPECT_NE(dialog.result(), Platform::IDOK);
    EXPECT_EQ(dialog.GetEvent().GetSource(), kyrkbok);
    EXPECT_TRUE(dialog.GetEvent().GetExtraText().isEmpty());

    // Only the date is corrected and the place blanked. The empty source and the cause typed
    // before the refused OK are still in their fields, and this time they are stored.
    dialog.GetDateField()->setText(QStringLiteral("1850-12-01"));
    dialog.GetPlaceCombo()->setEditText(QStringLiteral(" "));
    dialog.SendCommand(Platform::IDOK);
    ASSERT_EQ(dialog.result(), Platform::IDOK);
    const CEvent& result = dialog.GetEvent();
    // Without a source the whole citation goes, including its page, quality and note.
    EXPECT_EQ(result.GetCitationPtr(), nullptr);
    EXPECT_EQ(result.GetPlace(), nullptr);
    EXPECT_EQ(result.GetExtraText(), QStringLiteral("Lungsot"));
    // The blank place name removes the place from the event but must not create a place without a
    // name, so the count stays at three.
    EXPECT_EQ(GetPlaces()->GetCount(), 3u);
}

TEST_F(EditEventDialogTest, PlacePropertiesOfAnExistingPlaceChangeItAtOnce)
{
    InputSupport support(2);
    // Cleared first, so that the flag checked below can only have been set by the change to the
    // place.
    doc->SetModifiedFlag(false);
    CEditEventDialog dialog;
    dialog.SetEvent(PlacedEvent(EventBirth));
    dialog.show();
    dialog.Create();
    // The handler must be set before the command that opens the dialog: that call does not return
    // until the modal dialog has closed, so the handler is the only chance to work in it.
    OnNextModal([](Platform::CDialog& place) {
        EXPECT_EQ(place.windowTitle(), QStringLiteral("Redigera plats"));
        place.GetDlgItemAs<QPlainTextEdit>(IDC_NOTE)->setPlainText(QStringLiteral("Ny anteckning"));
        place.SendCommand(Platform::IDOK);
    });
    // The key goes to the date field and still opens the place's properties, so the shortcut does
    // not depend on the place field having the focus.
    QTest::keyClick(dialog.GetDateField(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(uppsala->GetNote().GetText(NotePublic), QStringLiteral("Ny anteckning"));
    EXPECT_TRUE(doc->IsModified());
    // Cancelling the event does not take back the note, because OK in the place dialog already
    // wrote it to the archive's place.
    dialog.SendCommand(Platform::IDCANCEL);
    EXPECT_EQ(uppsala->GetNote().GetText(NotePublic), QStringLiteral("Ny anteckning"));
}

TEST_F(EditEventDialogTest, DetailsOfNewNamesGoToTheCreatedRecordsOnly)
{
    InputSupport support(2);
    {
        // Cancel creates nothing.
        CEditEventDialog dialog;
        dialog.SetEvent(CEvent(EventBirth));
        dialog.show();
        dialog.Create();
        // No place has this name yet, so the details typed in the place dialog have no record to
        // go to. They wait in the dialog's scratch place until the event is confirmed.
        dialog.GetPlaceCombo()->setEditText(QStringLiteral("Nyby"));
        OnNextModal([](Platform::CDialog& place) {
            EXPECT_EQ(place.GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD)->text(), QStringLiteral("Nyby"));
            place.GetDlgItemAs<QPlainTextEdit>(IDC_NOTE)->setPlainText(QStringLiteral("By vid sjön"));
            place.SendCommand(Platform::IDOK);
        });
        ASSERT_TRUE(dialog.SendCommand(ID_EDIT_PLACE_PROPERTIES));
        EXPECT_EQ(dialog.GetScratchPlace().GetNote().GetText(NotePublic), QStringLiteral("By vid sjön"));
        dialog.SendCommand(Platform::IDCANCEL);
        EXPECT_EQ(GetPlaces()->FindByName(QStringLiteral("Nyby")), nullptr);
    }
    CEditEventDialog dialog;
    dialog.SetEvent(CEvent(EventBirth));
    dialog.show();
    dialog.Create();
    // Without text the properties and citation commands are greyed.
    EXPECT_FALSE(dialog.SendCommand(ID_EDIT_PLACE_PROPERTIES));
    EXPECT_FALSE(dialog.SendCommand(ID_EDIT_SOURCE_PROPERTIES));
    EXPECT_FALSE(dialog.SendCommand(ID_EDIT_CITATION));
    dialog.GetPlaceCombo()->setEditText(QStringLiteral("Nyby"));
    // The spaces are trimmed on every path: the source and citation dialogs show the bare title,
    // and the created source is found by it.
    dialog.GetSourceCombo()->setEditText(QStringLiteral("  Mantalslängd "));
    // Each handler serves one dialog only, so a new one is set just before every command that
    // opens the next.
    OnNextModal([](Platform::CDialog& place) {
        place.GetDlgItemAs<QPlainTextEdit>(IDC_NOTE)->setPlainText(QStringLiteral("By vid sjön"));
        place.SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(dialog.SendCommand(ID_EDIT_PLACE_PROPERTIES));
    OnNextModal([](Platform::CDialog& source) {
        EXPECT_EQ(source.GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD)->text(), QString::fromUtf8("Mantalslängd"));
        source.GetDlgItemAs<QPlainTextEdit>(IDC_SOURCE_AUTHOR_NOTE)->setPlainText(QStringLiteral("Kronan"));
        source.SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(dialog.SendCommand(ID_EDIT_SOURCE_PROPERTIES));
    // The citation dialog shows the typed title; its OK enables the event's.
    OnNextModal([](Platform::CDialog& citation) {
        EXPECT_EQ(citation.GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD)->text(), QString::fromUtf8("Mantalslängd"));
        citation.GetDlgItemAs<QLineEdit>(IDC_CITATION_REFERENCE)->setText(QStringLiteral("fol. 7"));
        citation.SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(dialog.SendCommand(ID_EDIT_CITATION));
    // This OK creates the place and the source from the typed names, moves the waiting details
    // into them and points the event at both.
    dialog.SendCommand(Platform::IDOK);
    ASSERT_EQ(dialog.result(), Platform::IDOK);
    CPlace* nyby = GetPlaces()->FindByName(QStringLiteral("Nyby"));
    ASSERT_NE(nyby, nullptr);
    EXPECT_EQ(nyby->GetNote().GetText(NotePublic), QStringLiteral("By vid sjön"));
    CSource* created = GetSources()->FindByName(QString::fromUtf8("Mantalslängd"));
    ASSERT_NE(created, nullptr);
    // A new source is added at the end of the archive's list, whatever its place in the alphabet.
    EXPECT_EQ(GetSources()->GetAt(GetSources()->GetCount() - 1), created);
    EXPECT_EQ(created->GetAuthorNote().GetText(NotePublic), QStringLiteral("Kronan"));
    EXPECT_EQ(dialog.GetEvent().GetPlace(), nyby);
    EXPECT_EQ(dialog.GetEvent().GetSource(), created);
    EXPECT_EQ(dialog.GetEvent().GetCitation().GetReference(), QStringLiteral("fol. 7"));
}

TEST_F(EditEventDialogTest, ConfirmedCitationDialogEnablesOk)
{
    CEditEventDialog dialog;
    dialog.SetEvent(PlacedEvent(EventBirth));
    dialog.show();
    dialog.Create();
    EXPECT_FALSE(OkEnabled(dialog));
    // SendCommand is true below although the dialog is cancelled: it tells that the command ran,
    // not that something was confirmed. Only the event's OK button shows the difference.
    OnNextModal([](Platform::CDialog& citation) { citation.SendCommand(Platform::IDCANCEL); });
    ASSERT_TRUE(dialog.SendCommand(ID_EDIT_CITATION));
    EXPECT_FALSE(OkEnabled(dialog));
    OnNextModal([](Platform::CDialog& citation) {
        // Nothing changed, but OK confirms it.
        citation.GetDlgItem(Platform::IDOK)->setEnabled(true);
        citation.SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(dialog.SendCommand(ID_EDIT_CITATION));
    EXPECT_TRUE(OkEnabled(dialog));
}

TEST_F(EditEventDialogTest, ReadOnlyArchive)
{
    // Set before the dialog is made, since its controls are expected read-only or disabled from
    // the start. The test uses no ASSERT, so it always reaches the line that sets the archive
    // back.
    SetReadOnly(true);
    CEvent own = PlacedEvent(EventOwnPersonal);
    CEditEventDialog dialog;
    dialog.SetEvent(own);
    dialog.show();
    dialog.Create();
    // The date and notes are read-only rather than disabled, so their text can still be selected
    // and copied. The combo boxes are disabled altogether.
    EXPECT_TRUE(dialog.GetDateField()->isReadOnly());
    EXPECT_FALSE(dialog.GetOwnTypeCombo()->isEnabled());
    EXPECT_FALSE(dialog.GetPlaceCombo()->isEnabled());
    EXPECT_FALSE(dialog.GetSourceCombo()->isEnabled());
    EXPECT_TRUE(NoteText(dialog, 0)->isReadOnly());
    EXPECT_TRUE(NoteText(dialog, 1)->isReadOnly());
    EXPECT_FALSE(OkEnabled(dialog));
    // Refused here, unlike the place command below, which still runs so that the details can be
    // looked at.
    EXPECT_FALSE(dialog.SendCommand(ID_DATE_FORMAT_HELP));
    // The place dialog opens read-only.
    OnNextModal([](Platform::CDialog& place) {
        EXPECT_TRUE(place.GetDlgItemAs<QPlainTextEdit>(IDC_NOTE)->isReadOnly());
        place.SendCommand(Platform::IDCANCEL);
    });
    EXPECT_TRUE(dialog.SendCommand(ID_EDIT_PLACE_PROPERTIES));
    SetReadOnly(false);
}

TEST_F(EditEventDialogTest, QuickEditByTypeThroughTheInstalledHooks)
{
    // Installs the hooks that EditPersonEventOfType works through. They are taken out again at the
    // end of the test.
    InstallPersonParts();
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CEvent* first = NewEvent(EventBirth);
    CDate d1;
    d1.Parse(QStringLiteral("1850"));
    first->SetDate(d1);
    // A second birth without a date. The dialog is expected to show 1850, so the first event of
    // the type is the one edited.
    CEvent* second = NewEvent(EventBirth);
    anna->GetEvents().Add(first);
    anna->GetEvents().Add(second);
    OnNextModal([](Platform::CDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Födelse - Anna Holm"));
        // The cast is not checked at run time. It holds because the quick edit opens an event
        // dialog and the handler takes the first modal dialog that appears.
        EXPECT_EQ(static_cast<CEditEventDialog&>(dialog).GetDateField()->text(), QStringLiteral("1850"));
        static_cast<CEditEventDialog&>(dialog).GetDateField()->setText(QStringLiteral("1849"));
        dialog.SendCommand(Platform::IDOK);
    });
    EXPECT_TRUE(EditPersonEventOfType(anna, EventBirth));
    // The pointer from before the edit shows the new year, so the event was changed in place and
    // not exchanged for another.
    EXPECT_EQ(first->GetDate().GetYear(), 1849);
    EXPECT_EQ(anna->GetLastChanged().GetSortKey(), CDate::Today().GetSortKey());

    // Without a burial, OK appends one and the events are sorted again.
    OnNextModal([](Platform::CDialog& dialog) {
        // 1840 lies before the birth in 1849, yet a birth is expected first after the sorting. The
        // date alone therefore does not decide the order.
        static_cast<CEditEventDialog&>(dialog).GetDateField()->setText(QStringLiteral("1840"));
        dialog.SendCommand(Platform::IDOK);
    });
    EXPECT_TRUE(EditPersonEventOfType(anna, EventBurial));
    ASSERT_EQ(anna->GetEvents().GetCount(), 3u);
    EXPECT_EQ(anna->GetEvents().GetAt(0)->GetType(), EventBirth);
    // Cancel for a type the person lacks gives false and leaves no new event behind, so the count
    // stays at three.
    OnNextModal([](Platform::CDialog& dialog) { dialog.SendCommand(Platform::IDCANCEL); });
    EXPECT_FALSE(EditPersonEventOfType(anna, EventDeath));
    EXPECT_EQ(anna->GetEvents().GetCount(), 3u);
    // Later tests must not run with the hooks of this one.
    SetPersonDialogHooks(nullptr);
}
