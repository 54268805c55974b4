// The note editor, the family dialogs and the change-sex dialog on a real
// document: titles, the partner candidates, OK and Cancel, read-only
// archives, and a screenshot of each dialog for a human look.
#include "PersonEditingTestSupport.h"

#include "app/controls/EditControls.h"
#include "foundation/Language.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "person/ChangeSexDialog.h"
#include "person/EditFamilyDialog.h"
#include "person/NewFamilyDialog.h"
#include "person/NoteEdit.h"
#include "person/PersonIds.h"
#include "person/PersonListCtrl.h"
#include "person/PersonParts.h"
#include "person/SelectSecondParentDialog.h"
#include "person/SelectSpouseDialog.h"
#include "model/PersonDialogHooks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tolvhus;
using PersonTest::AnswerModal;
using PersonTest::SavedScreenshot;

namespace {

// Drives the family dialogs on a small document where Karl and Lisa are a couple, adding people
// and families where a test needs more. Persons and families are handed to a dialog before Create,
// which fills its title, texts and list from them. The tests then work the controls, send commands
// or emit list signals, and look at both the dialog's result and the model objects behind it.
// Calls that block in a modal dialog are given their answer in advance.
CDate Year(int16_t year)
{
    CDate date;
    // Month and day are fixed, so dates made here differ only by year.
    date.SetExact(year, 6, 1);
    return date;
}

void AddEvent(CPerson* person, int32_t type, int16_t year)
{
    CEvent* event = NewEvent(type);
    event->SetDate(Year(year));
    person->GetEvents().Add(event);
}

// False both for a disabled control and for an id that has no control in the dialog.
bool IsEnabled(const Platform::CDialog& dialog, int id)
{
    QWidget* w = dialog.GetDlgItem(id);
    return w && w->isEnabled();
}

// Each test starts with one family, Karl as husband and Lisa as wife. Families added later come
// after it, and the expected row orders below rely on that.
class FamilyDialogs : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        karl = Man(u"Karl"_qs);
        lisa = Woman(u"Lisa"_qs);
        family = Family(karl, lisa);
    }
    CPerson* karl = nullptr;
    CPerson* lisa = nullptr;
    CFamily* family = nullptr;
};

} // namespace

TEST_F(FamilyDialogs, NoteEditTabsAndTexts)
{
    CEditFamilyDialog dialog;
    dialog.SetArgument1(karl);
    dialog.SetArgument2(family);
    ASSERT_TRUE(dialog.Create());
    CNoteEdit* note = dialog.GetNoteEdit();
    // Fatal, because everything after this works through the pointer.
    ASSERT_NE(note, nullptr);
    ASSERT_EQ(note->count(), 2);
    EXPECT_EQ(note->tabText(0), u"    Allmänt    "_qs);
    EXPECT_EQ(note->tabText(1), u"    Konfidentiellt    "_qs);
    CEdit2* general = note->GetGeneralEdit();
    CEdit2* confidential = note->GetConfidentialEdit();
    ASSERT_TRUE(general && confidential);
    // The two edits answer to the ids directly after that of the tab control, so those two numbers
    // must not be given to other controls.
    EXPECT_EQ(dialog.GetDlgItem(IDC_NOTE_TABS + 1), general);
    EXPECT_EQ(dialog.GetDlgItem(IDC_NOTE_TABS + 2), confidential);
    // Next in the tab order after the tab control: the dialog's own
    // controls that follow it in the focus chain.
    auto nextControl = [&](QWidget* from) {
        // The focus chain is a ring, so the search ends when it is back at its start. Only direct
        // children of the dialog count, which also shows that both edits are children of the
        // dialog and not of the tab control.
        for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
            if (w->parentWidget() == &dialog)
                return w;
        return static_cast<QWidget*>(nullptr);
    };
    EXPECT_EQ(nextControl(note), general);
    EXPECT_EQ(nextControl(general), confidential);
    dialog.show();
    dialog.activateWindow();
    // Visibility depends on a shown window, and the focus set further down needs an active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(general->isVisible());
    EXPECT_FALSE(confidential->isVisible());
    // The edits lie above the tab row, inside the control.
    EXPECT_TRUE(note->geometry().contains(general->geometry()));
    // The edit ends at least one tab row above the bottom of the control, which leaves the tabs
    // free underneath it.
    EXPECT_LE(general->geometry().bottom(), note->geometry().bottom() - note->GetTabRowHeight());

    // Texts: CR LF kept, tabs become blanks, trailing breaks dropped.
    general->setPlainText(u"Rad ett\tmed tabb\nRad två\n\n\t"_qs);
    confidential->setPlainText(u"Hemligt\n"_qs);
    const CNote got = note->GetNote();
    // The last tab goes too: it is turned into a blank and dropped together with the breaks before
    // it. The inner line break comes out as CR LF.
    EXPECT_EQ(got.GetText(NotePublic), u"Rad ett med tabb\r\nRad två"_qs);
    EXPECT_EQ(got.GetText(NoteConfidential), u"Hemligt"_qs);
    CNote back;
    back.SetText(NotePublic, u"A\r\nB"_qs);
    note->SetNote(back);
    EXPECT_EQ(general->toPlainText(), u"A\nB"_qs);
    // SetNote replaces both texts. The new note has no confidential part, so the edit that held
    // Hemligt is emptied.
    EXPECT_TRUE(confidential->toPlainText().isEmpty());

    // Each edit keeps its own selection when the tabs switch.
    confidential->setPlainText(u"abcdef"_qs);
    general->setFocus();
    // The general text is A, a line break and B at this point, so positions 0 to 1 select just the
    // A.
    SetPlainTextSelection(general, 0, 1);
    note->setCurrentIndex(1);
    EXPECT_TRUE(confidential->isVisible());
    EXPECT_FALSE(general->isVisible());
    SetPlainTextSelection(confidential, 2, 5);
    // Away and back again: both selections must survive while their edit is hidden.
    note->setCurrentIndex(0);
    note->setCurrentIndex(1);
    EXPECT_EQ(confidential->textCursor().selectionStart(), 2);
    EXPECT_EQ(confidential->textCursor().selectionEnd(), 5);
    note->setCurrentIndex(0);
    EXPECT_EQ(general->textCursor().selectedText(), u"A"_qs);

    // The tabs: trapezoids narrow at the bottom, the selected one last and bold.
    EXPECT_EQ(CNoteEdit::GetSlant(13), 5);
    const QPolygon outline = CNoteEdit::GetTabOutline(QRect(QPoint(10, 0), QPoint(60, 13)));
    // The slant of 5 widens the top from 10..60 to 5..65 and narrows the bottom to 15..55. The
    // outlines reach outside their rectangles, so neighbouring tabs can overlap.
    EXPECT_EQ(outline, QPolygon({QPoint(5, 0), QPoint(15, 13), QPoint(55, 13), QPoint(65, 0)}));
    // Because of that overlap the selected tab is painted last, on top of the other.
    EXPECT_EQ(note->GetPaintOrder(), QList<int>({1, 0}));
    EXPECT_TRUE(note->GetTabFont(0).bold());
    EXPECT_FALSE(note->GetTabFont(1).bold());
    // A click on the second tab selects it.
    QTest::mouseClick(note, Qt::LeftButton, {}, note->GetTabRect(1).center());
    EXPECT_EQ(note->currentIndex(), 1);
    EXPECT_EQ(note->GetPaintOrder(), QList<int>({0, 1}));
}

TEST_F(FamilyDialogs, EditFamilyStoresOnlyAfterAChange)
{
    // An old date, so that a new stamp from the dialog can be told from it.
    const CDate old = Year(1999);
    family->SetLastChanged(old);
    family->SetReferenceNumber(u"12"_qs);
    CNote note;
    note.SetText(NotePublic, u"Vigda i Uppsala"_qs);
    family->SetNote(note);
    // Building the test data may have marked the document as modified. Clearing the flag here
    // means that a later mark comes from the dialog.
    doc->SetModifiedFlag(false);

    CEditFamilyDialog dialog;
    dialog.SetArgument1(lisa);
    dialog.SetArgument2(family);
    ASSERT_TRUE(dialog.Create());
    // The person given as first argument is named first. The read-only test below passes Karl and
    // gets the names the other way round.
    EXPECT_EQ(dialog.windowTitle(), u"Familjeuppgifter om Lisa Holm och Karl Holm"_qs);
    auto* reference = dialog.GetDlgItemAs<QLineEdit>(IDC_FAMILY_REFERENCE);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->text(), u"12"_qs);
    EXPECT_EQ(dialog.GetNoteEdit()->GetGeneralEdit()->toPlainText(), u"Vigda i Uppsala"_qs);
    EXPECT_EQ(dialog.GetDlgItemAs<QLineEdit>(IDC_LAST_CHANGED)->text(), old.Format(CLanguage()));
    EXPECT_FALSE(IsEnabled(dialog, Platform::IDOK));
    // A refused OK changes nothing.
    dialog.SendCommand(Platform::IDOK);
    // OK was disabled and the command was sent all the same, so the refusal lies in the handling
    // of the command and not just in the button.
    EXPECT_EQ(family->GetLastChanged().Format(CLanguage()), old.Format(CLanguage()));
    EXPECT_FALSE(doc->IsModified());

    // A blank note in both texts removes the note; the number is cut and trimmed.
    dialog.GetNoteEdit()->GetGeneralEdit()->setPlainText(u"  \n"_qs);
    // Any edit enables OK, even one that leaves only blanks.
    EXPECT_TRUE(IsEnabled(dialog, Platform::IDOK));
    // Two blanks, 88 sevens and five more characters make 95. A cut at 90 with the blanks counted
    // leaves the blanks and the sevens, and trimming then gives the 88 expected below. Trimming
    // first under the same limit would have kept the 89 as well.
    const QString longNumber = u"  "_qs + QString(88, u'7') + u"89XYZ"_qs;
    reference->setText(longNumber);
    dialog.SendCommand(Platform::IDOK);
    EXPECT_EQ(dialog.result(), Platform::IDOK);
    // The note is gone altogether, not stored as an empty one.
    EXPECT_EQ(family->GetNotePtr(), nullptr);
    EXPECT_EQ(family->GetReferenceNumber(), QString(88, u'7'));
    EXPECT_EQ(family->GetLastChanged().Format(CLanguage()), CDate::Today().Format(CLanguage()));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(FamilyDialogs, EditFamilyInAReadOnlyArchiveAndWithoutFamily)
{
    // Set before Create, so the dialog is built for a read-only archive from the start.
    SetReadOnly(true);
    CEditFamilyDialog dialog;
    dialog.SetArgument1(karl);
    dialog.SetArgument2(family);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), u"Familjeuppgifter om Karl Holm och Lisa Holm"_qs);
    EXPECT_TRUE(dialog.GetDlgItemAs<QLineEdit>(IDC_FAMILY_REFERENCE)->isReadOnly());
    CEdit2* general = dialog.GetNoteEdit()->GetGeneralEdit();
    EXPECT_TRUE(general->isReadOnly());
    // Read-only text can still be selected with the mouse, for instance to copy it.
    EXPECT_TRUE(general->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(dialog.GetNoteEdit()->GetConfidentialEdit()->isReadOnly());
    EXPECT_FALSE(IsEnabled(dialog, Platform::IDOK));
    // Writable again, so that the second dialog differs from a normal one only by its missing
    // family.
    SetReadOnly(false);

    // Without a family the dialog stops after the base and changes nothing.
    CEditFamilyDialog empty;
    empty.SetArgument1(karl);
    ASSERT_TRUE(empty.Create());
    // Create still succeeds without a family, but the title names no one and the fields stay
    // empty.
    EXPECT_EQ(empty.windowTitle(), u"Familj"_qs);
    EXPECT_TRUE(empty.GetDlgItemAs<QLineEdit>(IDC_FAMILY_REFERENCE)->text().isEmpty());
}

TEST_F(FamilyDialogs, NewFamilyOffersThePlausiblePartners)
{
    CPerson* anna = Woman(u"Anna"_qs);
    CPerson* old = Woman(u"Gamla"_qs);
    CPerson* other = Man(u"Olle"_qs);
    AddEvent(karl, EventBirth, 1900);
    AddEvent(old, EventDeath, 1850); // dead before Karl was born
    // NewFamily does not enter the family in the document's collection, so the test owns it and
    // deletes it at the end.
    CFamily* fresh = NewFamily();

    CNewFamilyDialog dialog;
    dialog.SetArgument1(karl);
    dialog.SetArgument2(fresh);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), u"Ny maka/partner till Karl Holm"_qs);
    CPersonListCtrl* list = dialog.GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetColumnTitle(0), u"Partner"_qs);
    // Lisa is already his wife, Gamla died before him, Olle is a man.
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetPersonAt(0), anna);
    EXPECT_EQ(list->GetSelectedPerson(), anna);
    EXPECT_EQ(fresh->GetWife(), anna); // put in at once
    // Only the partner is filled in. Karl himself is not put in the husband's slot, so code that
    // uses the dialog must not expect a complete couple.
    EXPECT_EQ(fresh->GetHusband(), nullptr);
    emit list->RowDoubleClicked(0);
    EXPECT_EQ(dialog.result(), Platform::IDOK);
    // The family itself is linked to no one.
    EXPECT_FALSE(anna->GetOwnFamilies()->Contains(fresh));
    EXPECT_FALSE(karl->GetOwnFamilies()->Contains(fresh));
    EXPECT_FALSE(GetFamilies()->Contains(fresh));

    // For a woman the husband's slot, in collection order.
    CFamily* second = NewFamily();
    CNewFamilyDialog forAnna;
    forAnna.SetArgument1(anna);
    forAnna.SetArgument2(second);
    ASSERT_TRUE(forAnna.Create());
    EXPECT_EQ(forAnna.windowTitle(), u"Ny make/partner till Anna Holm"_qs);
    // Karl is offered although he is married to Lisa: being someone else's partner does not rule a
    // person out. He is not Anna's partner either, as the family from the first dialog was never
    // linked to them.
    ASSERT_EQ(forAnna.GetList()->GetItemCount(), 2);
    EXPECT_EQ(forAnna.GetList()->GetPersonAt(0), karl);
    EXPECT_EQ(forAnna.GetList()->GetPersonAt(1), other);
    forAnna.GetList()->SelectItem(1);
    forAnna.SendCommand(Platform::IDOK);
    // The slot follows the selection, so it holds the man from row 1 and not the one from row 0.
    EXPECT_EQ(second->GetHusband(), other);
    EXPECT_EQ(second->GetWife(), nullptr);

    // Nobody to offer: an empty list and OK disabled.
    CFamily* third = NewFamily();
    CNewFamilyDialog forOld;
    // The pair from the first part seen from the other side: a death in 1850 and a birth in 1900
    // exclude each other whichever of the two is asked for.
    forOld.SetArgument1(old);
    forOld.SetArgument2(third);
    ASSERT_TRUE(forOld.Create());
    EXPECT_EQ(forOld.GetList()->GetItemCount(), 1); // Olle only; Karl was born after her death
    CNewFamilyDialog forOther;
    CFamily* fourth = NewFamily();
    // With every other person turned into a man there is nobody of the opposite sex left for Olle.
    // This has to happen before Create, which builds the list.
    for (CPerson* w : {lisa, anna, old})
        w->SetSex(CPerson::Man);
    forOther.SetArgument1(other);
    forOther.SetArgument2(fourth);
    ASSERT_TRUE(forOther.Create());
    EXPECT_EQ(forOther.GetList()->GetItemCount(), 0);
    EXPECT_FALSE(IsEnabled(forOther, Platform::IDOK));
    forOther.SendCommand(Platform::IDOK);
    EXPECT_NE(forOther.result(), Platform::IDOK);
    // None of the four belongs to the document, so the test frees them itself.
    for (CFamily* f : {fresh, second, third, fourth})
        delete f;
}

TEST_F(FamilyDialogs, SpouseChoice)
{
    CPerson* eva = Woman(u"Eva"_qs);
    Family(karl, nullptr); // skipped: no partner
    Family(karl, eva);
    CSelectSpouseDialog dialog;
    dialog.SetPerson(karl);
    ASSERT_TRUE(dialog.Create());
    CPersonListCtrl* list = dialog.GetList();
    EXPECT_EQ(list->GetColumnTitle(0), u"Partner"_qs);
    EXPECT_FALSE(list->GetSlots().m_bBookmark);
    EXPECT_FALSE(list->GetSlots().m_bRelation);
    EXPECT_TRUE(list->GetSlots().m_bSex);
    // Three families give two rows, so a row number is not an index into the person's families:
    // Eva is in the third family but on row 1.
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetPersonAt(1), eva);
    // The first row is selected from the start, so there is an answer even if the user only
    // presses OK.
    EXPECT_EQ(dialog.GetSpouse(), lisa);
    list->SelectItem(1);
    EXPECT_EQ(dialog.GetSpouse(), eva);
    emit list->RowDoubleClicked(1);
    EXPECT_EQ(dialog.result(), Platform::IDOK);

    CSelectSpouseDialog cancelled;
    cancelled.SetPerson(karl);
    // DoModal does not return until the dialog is closed, so the cancelling step is passed in
    // along with the call.
    const int result = AnswerModal<int>([&] { return cancelled.DoModal(); },
                                        [](Platform::CDialog& d) { d.SendCommand(Platform::IDCANCEL); });
    EXPECT_EQ(result, Platform::IDCANCEL);
}

TEST_F(FamilyDialogs, SecondParentChoiceWithAFamilyWithoutPartner)
{
    // A family without a husband. The spouse dialog skips such a family, while this one gives it a
    // row of its own.
    Family(nullptr, lisa);
    CSelectSecondParentDialog dialog;
    dialog.SetParent(lisa);
    ASSERT_TRUE(dialog.Create());
    CPersonListCtrl* list = dialog.GetList();
    EXPECT_EQ(list->GetColumnTitle(0), CLanguage().GetWord(kWordFather));
    // The line above ties the title to the word table, this one to the actual Swedish word.
    EXPECT_EQ(list->GetColumnTitle(0), u"Far"_qs);
    // The row without a person gets the icon of the sex the missing parent would have: a man here,
    // a woman when the father is given below.
    EXPECT_EQ(list->GetNoPersonIcon(), CPersonListCtrl::NoPersonMan);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(dialog.GetSecondParent(), karl);
    list->SelectItem(1);
    EXPECT_EQ(dialog.GetSecondParent(), nullptr);
    dialog.SendCommand(Platform::IDOK);
    EXPECT_EQ(dialog.result(), Platform::IDOK);
    // Null is a real choice here, the family without a known partner. Code that uses the dialog
    // has to look at the result to tell it from a cancelled dialog.
    EXPECT_EQ(dialog.GetSecondParent(), nullptr);

    CSelectSecondParentDialog forFather;
    forFather.SetParent(karl);
    ASSERT_TRUE(forFather.Create());
    EXPECT_EQ(forFather.GetList()->GetColumnTitle(0), u"Mor"_qs);
    EXPECT_EQ(forFather.GetList()->GetNoPersonIcon(), CPersonListCtrl::NoPersonWoman);
    const int result = AnswerModal<int>([&] { return forFather.DoModal(); },
                                        [](Platform::CDialog& d) { d.SendCommand(Platform::IDCANCEL); });
    EXPECT_EQ(result, Platform::IDCANCEL);
}

TEST_F(FamilyDialogs, ChangeSexThroughTheInstalledHook)
{
    // Kept so that the hooks can be put back at the end and later tests do not run with those
    // installed here.
    CPersonDialogHooks* previous = GetPersonDialogHooks();
    InstallPersonParts();
    auto press = [](int button) {
        // The returned function gives back nothing, as ASSERT_NE requires. A failed assertion
        // leaves only this function, not the test around it.
        return [button](Platform::CDialog& d) {
            auto* dialog = dynamic_cast<CChangeSexDialog*>(&d);
            ASSERT_NE(dialog, nullptr);
            // The list only shows who will be affected. There is nothing to choose in it, so it is
            // disabled and has no header.
            EXPECT_FALSE(dialog->GetList()->isEnabled());
            EXPECT_TRUE(dialog->GetList()->isHeaderHidden());
            d.SendCommand(button);
        };
    };
    // Alone: the only row, and OK toggles the sex.
    CPerson* solo = Man(u"Sune"_qs);
    // ChangeSex returns true when the dialog ends with OK and, as the cancelled call further down
    // shows, false otherwise.
    EXPECT_TRUE(AnswerModal<bool>([&] { return solo->ChangeSex(); },
                                  [](Platform::CDialog& d) {
                                      auto* dialog = dynamic_cast<CChangeSexDialog*>(&d);
                                      ASSERT_NE(dialog, nullptr);
                                      EXPECT_EQ(dialog->GetList()->GetItemCount(), 1);
                                      d.SendCommand(Platform::IDOK);
                                  }));
    EXPECT_EQ(solo->GetSex(), CPerson::Woman);

    // A chain of three partnerships: Karl - Lisa - Mats - Nora.
    CPerson* mats = Man(u"Mats"_qs);
    CPerson* nora = Woman(u"Nora"_qs);
    Family(mats, lisa);
    // Lisa links Karl to Mats, and Mats links on to Nora. Changing one of them must change all
    // four, or some couple would end up with two of the same sex.
    Family(mats, nora);
    QList<CPerson*> listed;
    EXPECT_FALSE(AnswerModal<bool>([&] { return karl->ChangeSex(); }, press(Platform::IDCANCEL)));
    // Cancel leaves both the sex and the slots of the family as they were.
    EXPECT_EQ(karl->GetSex(), CPerson::Man);
    EXPECT_EQ(family->GetHusband(), karl);
    EXPECT_TRUE(AnswerModal<bool>([&] { return karl->ChangeSex(); },
                                  [&](Platform::CDialog& d) {
                                      auto* dialog = dynamic_cast<CChangeSexDialog*>(&d);
                                      ASSERT_NE(dialog, nullptr);
                                      for (int i = 0; i < dialog->GetList()->GetItemCount(); ++i)
                                          listed << dialog->GetList()->GetPersonAt(i);
                                      // Taken before OK is sent, while the dialog is still open.
                                      SavedScreenshot(d, u"change-sex-dialog.png"_qs);
                                      d.SendCommand(Platform::IDOK);
                                  }));
    // The list starts with the person asked about and follows the partnerships outwards, so it
    // reaches people Karl has no family with.
    EXPECT_EQ(listed, QList<CPerson*>({karl, lisa, mats, nora}));
    EXPECT_EQ(karl->GetSex(), CPerson::Woman);
    EXPECT_EQ(lisa->GetSex(), CPerson::Man);
    EXPECT_EQ(mats->GetSex(), CPerson::Woman);
    EXPECT_EQ(nora->GetSex(), CPerson::Man);
    // The slots change places along with the sexes, so the husband is still a man and the wife a
    // woman.
    EXPECT_EQ(family->GetHusband(), lisa);
    EXPECT_EQ(family->GetWife(), karl);
    SetPersonDialogHooks(previous);
}

TEST_F(FamilyDialogs, Screenshots)
{
    CPerson* anna = Woman(u"Anna"_qs);
    // Gives Karl a second partner for the spouse dialog. The next line gives Lisa a family without
    // a husband for the second-parent dialog.
    Family(karl, anna);
    Family(nullptr, lisa);
    CFamily* fresh = NewFamily();
    auto shoot = [](Platform::CDialog& dialog, const QString& name) {
        dialog.show();
        // The window has to be on screen before it is pictured. A failure here leaves only the
        // lambda, and the remaining dialogs are still tried.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_FALSE(SavedScreenshot(dialog, name).isEmpty()) << name.toStdString();
        // Anchored controls follow a larger window.
        QWidget* ok = dialog.GetDlgItem(Platform::IDOK);
        const QPoint at = ok->pos();
        dialog.resize(dialog.size() + QSize(40, 30));
        // Lets pending resize and layout events run before the position is read.
        QCoreApplication::processEvents();
        // The window grew by 40 x 30 and OK moved by exactly as much, so it keeps its distance to
        // the lower right corner.
        EXPECT_EQ(ok->pos(), at + QPoint(40, 30)) << name.toStdString();
    };
    CNewFamilyDialog newFamily;
    newFamily.SetArgument1(lisa);
    newFamily.SetArgument2(fresh);
    ASSERT_TRUE(newFamily.Create());
    shoot(newFamily, u"new-family-dialog.png"_qs);
    CEditFamilyDialog edit;
    edit.SetArgument1(karl);
    edit.SetArgument2(family);
    ASSERT_TRUE(edit.Create());
    shoot(edit, u"edit-family-dialog.png"_qs);
    CSelectSpouseDialog spouse;
    spouse.SetPerson(karl);
    ASSERT_TRUE(spouse.Create());
    shoot(spouse, u"select-spouse-dialog.png"_qs);
    CSelectSecondParentDialog parent;
    parent.SetParent(lisa);
    ASSERT_TRUE(parent.Create());
    shoot(parent, u"select-second-parent-dialog.png"_qs);
    // Never added to the document, so it is deleted here.
    delete fresh;
}
