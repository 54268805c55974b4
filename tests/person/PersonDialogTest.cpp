// The person dialog on a real document: start pages, loading, the cancel
// question, applying the general page (texts, parents, partner families),
// the note and to-do pages, read-only archives, the parent candidates, and
// the document's new father and mother.
#include "PersonEditingTestSupport.h"

#include "app/AppIds.h"
#include "app/PersonDialogHooks.h"
#include "app/ProgramSettings.h"
#include "app/controls/EditControls.h"
#include "app/controls/ListControls.h"
#include "app/controls/Toolbars.h"
#include "foundation/Language.h"
#include "model/AutoComplete.h"
#include "model/InstalledArchive.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Multimedia.h"
#include "person/EditEventDialog.h"
#include "person/FamilyListCtrl.h"
#include "person/LinkListCtrl.h"
#include "person/NewFamilyDialog.h"
#include "person/NoteEdit.h"
#include "person/PersonComboBox.h"
#include "person/PersonEventPage.h"
#include "person/EventListCtrl.h"
#include "person/PersonDialog.h"
#include "person/PersonGeneralPage.h"
#include "person/PersonIds.h"
#include "person/PersonLinkPage.h"
#include "person/PersonPhotoPage.h"
#include "person/PersonListCtrl.h"
#include "person/PersonNotePage.h"
#include "person/PersonParts.h"
#include "person/PersonToDoPage.h"
#include "person/PhotoCtrl.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace Tolvhus;
using AppTest::BoxScript;
using Platform::BoxButton;
using PersonTest::AnswerModal;
using PersonTest::SavedScreenshot;

namespace {

// Fixed to 1 June, so two dates made from the same year format alike and can be compared as text.
CDate Year(int16_t year)
{
    CDate date;
    date.SetExact(year, 6, 1);
    return date;
}

// Adds a birth in the given year. The event goes into the person's list and is not deleted here.
void Born(CPerson* person, int16_t year)
{
    CEvent* event = NewEvent(EventBirth);
    event->SetDate(Year(year));
    person->GetEvents().Add(event);
}

// Stands in as a view of the document and records the hints it is sent. The tests keep it on the
// stack, so RemoveView has to come before it goes out of scope.
class HintView : public Platform::CView {
public:
    void OnUpdate(Platform::CView*, int32_t hint, CObject* data) override
    {
        // The cast yields null both for missing data and for data of another class. `last` is then
        // cleared, so it speaks for the latest update alone, while `hints` collects them in order.
        auto* h = dynamic_cast<CUpdateHint*>(data);
        hints << hint;
        last = h ? h->m_pData : nullptr;
    }
    QList<int32_t> hints;
    CPerson* last = nullptr;
};

// Presses the dialog's button once the next modal dialog other than `except`
// is up (a dialog opened from within another modal dialog).
void AnswerNextDialog(QWidget* except, std::function<void(Platform::CDialog&)> answer)
{
    // Has to be called before the command that opens the second dialog, because that command
    // returns only when the dialog is closed. The timer has no parent and outlives this call; it
    // removes itself once it has answered. For that reason the lambda copies what it captures.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, except, answer] {
        // Polls for the topmost modal dialog. Until the new one is up this is still the person
        // dialog, passed as `except`; without that test the answer would be given to the wrong
        // dialog.
        auto* dialog = qobject_cast<Platform::CDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == except)
            return;
        // Stopped before the answer runs: the answer may let events through, and another tick
        // would answer a second time. The deletion is deferred since the timer's own signal is
        // still being delivered.
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
    });
    timer->start();
}

// Fixture with Anna in a document. SetUp registers the photo and link tabs without a page, which
// leaves the sheet with general, note and to-do pages at 0, 1 and 2. Tests that call
// InstallPersonParts get six pages, and the note and to-do pages move to 2 and 5.
class PersonDialogFixture : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        // Kept because tests change the global setting; TearDown writes it back.
        m_nInputSupport = g_nInputSupport;
        anna = Woman(u"Anna"_qs);
        // The sheet's own pages; the pictures and links pages have tests of their own.
        for (int tab : {CPersonDialog::TabPhotos, CPersonDialog::TabLinks})
            CPersonDialog::RegisterPage(tab, QString(), nullptr);
    }
    void TearDown() override
    {
        g_nInputSupport = m_nInputSupport;
        // Done here and not just in the tests, since a test that stops at a failed ASSERT would
        // leave the archive read-only.
        SetReadOnly(false);
        AppTest::DocFixture::TearDown();
    }

    // Runs the dialog on the person; `act` works on the open sheet and
    // closes it.
    int Run(CPerson* person, const QString& startPage, const std::function<void(CPersonDialog&)>& act,
            bool allowAll = true)
    {
        // Person, start page and permissions are set before DoModal, which builds the sheet and
        // blocks until it closes. AnswerModal calls `act` while the sheet is up, so an `act` that
        // does not close it would keep Run from returning. The result is the value DoModal gives.
        CPersonDialog dialog(u"Personuppgifter"_qs);
        dialog.SetPerson(person);
        dialog.SetStartPage(startPage);
        dialog.SetAllowSexChange(allowAll);
        dialog.SetAllowParentChange(allowAll);
        dialog.SetAllowFamilyChange(allowAll);
        return AnswerModal<int>([&] { return dialog.DoModal(); },
                                [&](Platform::CDialog& d) { act(static_cast<CPersonDialog&>(d)); });
    }
    // The general page is page 0 with or without the extra pages. The cast gives null if something
    // else stands there.
    static CPersonGeneralPage* General(CPersonDialog& d) { return dynamic_cast<CPersonGeneralPage*>(d.GetPage(0)); }
    static QLineEdit* GivenNames(CPersonDialog& d) { return General(d)->GetDlgItemAs<QLineEdit>(IDC_GIVEN_NAMES); }
    // Clicks as a user would: click() does nothing on a disabled button. The ASSERT leaves just
    // this helper, not the test that called it.
    static void Press(CPersonDialog& d, int id)
    {
        auto* button = d.GetDlgItemAs<QAbstractButton>(id);
        ASSERT_NE(button, nullptr);
        button->click();
    }
    // The whole document as bytes. Comparing two of these shows any stored change, also in places
    // the test does not name, such as families and partners.
    QByteArray Saved() const
    {
        return ModelTest::Store([&](CArchive& ar) { doc->Serialize(ar); });
    }

    CPerson* anna = nullptr;
    int32_t m_nInputSupport = 0;
};

} // namespace

TEST_F(PersonDialogFixture, StartPagesAndButtons)
{
    // The sheet's own pages only.
    CPersonDialog::RegisterPage(CPersonDialog::TabEvents, QString(), nullptr);
    // Without a person the dialog refuses: DoModal returns IDCANCEL and no window is created.
    CPersonDialog none(u"x"_qs);
    EXPECT_EQ(none.DoModal(), Platform::IDCANCEL);
    EXPECT_FALSE(none.IsCreated());

    // The page name must match exactly. "Note" opens the note page, while the lower-case "note",
    // the empty name and the other entries here fall back to the general page.
    const std::pair<const char16_t*, bool> pages[] = {
        {u"Note", true}, {u"General", false}, {u"Name", false}, {u"", false}, {u"events", false}, {u"note", false}};
    for (const auto& page : pages) {
        // Not a structured binding: clang 14 cannot capture one in a lambda.
        const char16_t* const name = page.first;
        const bool note = page.second;
        const int result = Run(anna, QString::fromUtf16(name), [&](CPersonDialog& d) {
            EXPECT_EQ(dynamic_cast<CPersonNotePage*>(d.GetActivePage()) != nullptr, note);
            EXPECT_EQ(dynamic_cast<CPersonGeneralPage*>(d.GetActivePage()) != nullptr, !note);
            EXPECT_EQ(d.GetDlgItemAs<QAbstractButton>(Platform::IDCANCEL)->text(), u"Avbryt"_qs);
            EXPECT_EQ(d.GetDlgItemAs<QAbstractButton>(Platform::ID_APPLY_NOW)->text(), u"Verkställ"_qs);
            EXPECT_EQ(d.GetDlgItemAs<QAbstractButton>(Platform::IDHELP)->text(), u"Hjälp"_qs);
            EXPECT_EQ(d.GetPageCount(), 3);
            // Nothing was changed, so Cancel closes without a question and gives IDCANCEL.
            Press(d, Platform::IDCANCEL);
        });
        EXPECT_EQ(result, Platform::IDCANCEL) << QString::fromUtf16(name).toStdString();
    }
}

TEST_F(PersonDialogFixture, LoadingLeavesTheSheetUnmodified)
{
    anna->SetSurnames(u"Berg"_qs);
    anna->SetTitle(u"Mamsell"_qs);
    anna->SetLastChanged(Year(2001));
    CPerson* other = Man(u"Olof"_qs);
    other->SetSurnames(u"Ahl"_qs);
    other->SetTitle(u"Bonde"_qs);
    // Emptied and then filled from two people, which is where the count of 2 for surnames and
    // titles comes from.
    ClearAutoCompleteLists();
    for (CPerson* p : {anna, other})
        p->AddToAutoCompleteLists();
    // The three levels of input support: 0 leaves the combos empty, 1 fills them, 2 also completes
    // while typing. The person's own values must show at all three, also when the list is empty.
    for (int32_t support : {0, 1, 2}) {
        g_nInputSupport = support;
        Run(anna, u"Name"_qs, [&](CPersonDialog& d) {
            CPersonGeneralPage* page = General(d);
            // Filling the fields sets off change signals. If they counted as edits, the sheet
            // would open as modified and Cancel would ask about nothing.
            EXPECT_FALSE(d.IsPersonModified());
            EXPECT_FALSE(page->IsModified());
            EXPECT_FALSE(d.GetDlgItem(Platform::ID_APPLY_NOW)->isEnabled());
            EXPECT_EQ(page->GetDlgItemAs<QLineEdit>(IDC_LAST_CHANGED)->text(), Year(2001).Format(CLanguage()));
            EXPECT_FALSE(page->GetDlgItemAs<QLabel>(IDC_SEX_ICON)->pixmap().isNull());
            EXPECT_TRUE(page->GetDlgItemAs<QRadioButton>(IDC_SEX_WOMAN)->isChecked());
            auto* surnames = page->GetDlgItemAs<CAdvancedComboBox>(IDC_SURNAMES);
            auto* title = page->GetDlgItemAs<CAdvancedComboBox>(IDC_TITLE);
            EXPECT_EQ(surnames->count(), support == 0 ? 0 : 2) << support;
            EXPECT_EQ(title->count(), support == 0 ? 0 : 2) << support;
            if (support > 0) {
                // The entries are sorted, so Ahl comes first although Anna was added before Olof;
                // her own Berg is then index 1.
                EXPECT_EQ(surnames->itemText(0), u"Ahl"_qs);
                EXPECT_EQ(surnames->currentIndex(), 1);
            }
            EXPECT_EQ(surnames->GetCompletion(), support == 2);
            EXPECT_EQ(surnames->currentText(), u"Berg"_qs);
            EXPECT_EQ(title->currentText(), u"Mamsell"_qs);
            EXPECT_TRUE(page->GetDlgItem(IDC_FAMILY_REFERENCE)->isEnabled());
            Press(d, Platform::IDCANCEL);
        });
    }
    // Numbers given by the archive cannot be typed.
    SetIndexingMode(IndexingHager);
    Run(anna, u"Name"_qs, [&](CPersonDialog& d) {
        EXPECT_FALSE(General(d)->GetDlgItem(IDC_FAMILY_REFERENCE)->isEnabled());
        Press(d, Platform::IDCANCEL);
    });
    // The mode outlives the test and TearDown does not reset it, so it is put back here.
    SetIndexingMode(IndexingNone);
}

TEST_F(PersonDialogFixture, CancelAsksWhetherToSave)
{
    // Answers the message boxes in the order given and records them, so both the answers and the
    // number of questions can be checked.
    BoxScript boxes;
    // No: the person as before, the clicked sex included.
    boxes.answers = {BoxButton::No};
    int result = Run(anna, u"Name"_qs, [&](CPersonDialog& d) {
        GivenNames(d)->setText(u"Annika"_qs);
        // setText does not send textEdited, which Qt keeps for changes by the user. It is emitted
        // by hand so that the sheet sees the text as typed.
        emit GivenNames(d)->textEdited(u"Annika"_qs);
        // The sex is the one edit that goes straight to the person. Cancel therefore has to put it
        // back, while the name was never written.
        General(d)->GetDlgItemAs<QRadioButton>(IDC_SEX_MAN)->click();
        EXPECT_EQ(anna->GetSex(), CPerson::Man); // at once
        Press(d, Platform::IDCANCEL);
    });
    EXPECT_EQ(result, Platform::IDCANCEL);
    EXPECT_EQ(anna->GetGivenNames(), u"Anna"_qs);
    EXPECT_EQ(anna->GetSex(), CPerson::Woman);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The question uses the stored name: it says Anna although the field reads Annika.
    EXPECT_EQ(boxes.boxes[0].text, u"Vill du spara ändringarna av Anna Holm?"_qs);
    EXPECT_EQ(boxes.boxes[0].defaultButton, BoxButton::Yes);

    // Cancel keeps the sheet open with the edits; Yes then writes them.
    boxes.answers = {BoxButton::Cancel, BoxButton::Yes};
    result = Run(anna, u"Name"_qs, [&](CPersonDialog& d) {
        GivenNames(d)->setText(u"Annika"_qs);
        emit GivenNames(d)->textEdited(u"Annika"_qs);
        // The first press meets the answer Cancel and leaves the sheet open; the second meets Yes.
        // The edits are then written, and the result is IDOK although the sheet was closed by its
        // Cancel button.
        Press(d, Platform::IDCANCEL);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(GivenNames(d)->text(), u"Annika"_qs);
        Press(d, Platform::IDCANCEL);
    });
    EXPECT_EQ(result, Platform::IDOK);
    EXPECT_EQ(anna->GetGivenNames(), u"Annika"_qs);

    // Apply, then Cancel: the applied state stays and the result is IDOK.
    result = Run(anna, u"Name"_qs, [&](CPersonDialog& d) {
        GivenNames(d)->setText(u"Anna Maria"_qs);
        emit GivenNames(d)->textEdited(u"Anna Maria"_qs);
        Press(d, Platform::ID_APPLY_NOW);
        // Apply has written the name and cleared the modified state, so Cancel has nothing to ask
        // about. The result is still IDOK, which tells the caller that the person changed.
        EXPECT_FALSE(d.IsPersonModified());
        Press(d, Platform::IDCANCEL);
    });
    EXPECT_EQ(result, Platform::IDOK);
    EXPECT_EQ(anna->GetGivenNames(), u"Anna Maria"_qs);

    // OK without changes stamps today.
    anna->SetLastChanged(Year(2001));
    result = Run(anna, u"Name"_qs, [&](CPersonDialog& d) { Press(d, Platform::IDOK); });
    EXPECT_EQ(result, Platform::IDOK);
    EXPECT_EQ(anna->GetLastChanged().Format(CLanguage()), CDate::Today().Format(CLanguage()));
}

TEST_F(PersonDialogFixture, ApplyWritesTextsParentsAndFamilies)
{
    CPerson* karl = Man(u"Karl"_qs);
    CPerson* kerstin = Woman(u"Kerstin"_qs);
    CPerson* old = Man(u"Gammal"_qs);
    CPerson* nils = Man(u"Nils"_qs);
    CFamily* stored = Family(old, anna);
    // Taken after the family with `old` exists, so that family is part of the count.
    const uint32_t families = GetFamilies()->GetCount();
    BoxScript boxes;
    boxes.answers = {BoxButton::Yes}; // remove the stored family
    const int result = Run(anna, u"Name"_qs, [&](CPersonDialog& d) {
        CPersonGeneralPage* page = General(d);
        // Partners: the stored family goes, one with Nils comes.
        EXPECT_FALSE(page->GetDlgItem(IDC_SEX_MAN)->isEnabled()); // she has a partner
        // The removal asks first and gets the scripted Yes. It empties the dialog's list; the
        // stored family is taken apart at OK.
        page->GetFamilyList()->SelectItem(0);
        EXPECT_TRUE(page->SendCommand(ID_REMOVE_FAMILY));
        EXPECT_EQ(page->GetFamilyList()->topLevelItemCount(), 0);
        // Armed before ID_NEW_FAMILY is sent, as the command opens the chooser and does not return
        // until it is closed. Passing `d` keeps the answer from going to the person dialog.
        AnswerNextDialog(&d, [&](Platform::CDialog& chooser) {
            auto* list = dynamic_cast<CNewFamilyDialog&>(chooser).GetList();
            list->SelectItem(list->FindPerson(nils));
            chooser.SendCommand(Platform::IDOK);
        });
        EXPECT_TRUE(page->SendCommand(ID_NEW_FAMILY));
        EXPECT_EQ(page->GetFamilyList()->topLevelItemCount(), 1);

        // Texts beyond their lengths.
        const QString longText = u"  "_qs + QString(125, u'x');
        GivenNames(d)->setText(longText);
        emit GivenNames(d)->textEdited(longText);
        page->GetDlgItemAs<QComboBox>(IDC_SURNAMES)->setEditText(u" Berg "_qs);
        // The reference is cut from 95 to 90 characters and the title from 130 to 120, while an
        // occupation of nothing but blanks counts as empty.
        page->GetDlgItemAs<QLineEdit>(IDC_FAMILY_REFERENCE)->setText(QString(95, u'7'));
        page->GetDlgItemAs<QComboBox>(IDC_TITLE)->setEditText(QString(130, u't'));
        page->GetDlgItemAs<QComboBox>(IDC_OCCUPATION)->setEditText(u"   "_qs);

        // Parents from the candidates.
        page->FillParentCandidates(true);
        page->FillParentCandidates(false);
        page->GetFatherBox()->SelectPerson(karl);
        page->GetMotherBox()->SelectPerson(kerstin);
        Press(d, Platform::IDOK);
    });
    EXPECT_EQ(result, Platform::IDOK);
    EXPECT_EQ(anna->GetGivenNames(), QString(118, u'x'));
    EXPECT_EQ(anna->GetSurnames(), u"Berg"_qs);
    EXPECT_EQ(anna->GetReferenceNumber(), QString(90, u'7'));
    EXPECT_EQ(anna->GetTitle(), QString(120, u't'));
    EXPECT_TRUE(anna->GetOccupations().isEmpty());
    EXPECT_EQ(anna->GetFather(), karl);
    EXPECT_EQ(anna->GetMother(), kerstin);
    // The stored family is gone from both partners and the archive; the new
    // one is linked from both sides.
    EXPECT_FALSE(old->GetOwnFamilies()->Contains(stored));
    ASSERT_EQ(anna->GetOwnFamilies()->GetCount(), 1u);
    CFamily* added = anna->GetOwnFamilies()->GetAt(0);
    // Anna is a woman and so takes the wife's place in the new family; Nils becomes the husband.
    EXPECT_EQ(added->GetWife(), anna);
    EXPECT_EQ(added->GetHusband(), nils);
    EXPECT_TRUE(nils->GetOwnFamilies()->Contains(added));
    EXPECT_TRUE(GetFamilies()->Contains(added));
    // From N families the stored one goes (N - 1), the one with Nils comes (N), and so does one
    // for Karl and Kerstin as parents (N + 1).
    EXPECT_EQ(GetFamilies()->GetCount(), families + 1); // the parents' family came, the stored one went
    // OK also adds the new surname to the archive's list of surnames, in its trimmed form.
    const CStrings surnames = GetSurnameList();
    bool listed = false;
    for (int32_t i = 0; i < surnames.GetCount(); ++i)
        listed = listed || surnames.GetAt(i) == u"Berg"_qs;
    EXPECT_TRUE(listed);
    EXPECT_EQ(anna->GetLastChanged().Format(CLanguage()), CDate::Today().Format(CLanguage()));
    // The graph holds together.
    for (CFamily* family : *GetFamilies()) {
        // Each partner named by a family must list that family in turn. Either place can be empty
        // and is then skipped.
        for (CPerson* partner : {family->GetHusband(), family->GetWife()})
            if (partner) {
                EXPECT_TRUE(partner->GetOwnFamilies()->Contains(family));
            }
    }
}

TEST_F(PersonDialogFixture, CancelLeavesTheArchiveAsItWas)
{
    CPerson* karl = Man(u"Karl"_qs);
    CPerson* kerstin = Woman(u"Kerstin"_qs);
    CPerson* old = Man(u"Gammal"_qs);
    Man(u"Nils"_qs);
    Family(old, anna);
    CNote note;
    note.SetText(NotePublic, u"Gammal notering"_qs);
    anna->SetNote(note);
    // Taken when all the people, the family and the note are in place, so the comparison at the
    // end covers nothing but the dialog's work.
    const QByteArray before = Saved();
    BoxScript boxes;
    boxes.answers = {BoxButton::Yes, BoxButton::No}; // remove the family; do not save
    Run(anna, u"Name"_qs, [&](CPersonDialog& d) {
        CPersonGeneralPage* page = General(d);
        GivenNames(d)->setText(u"Annika"_qs);
        emit GivenNames(d)->textEdited(u"Annika"_qs);
        page->GetDlgItemAs<QComboBox>(IDC_SURNAMES)->setEditText(u"Berg"_qs);
        // From here the test touches parents, families, note and to-do text. All of it has to stay
        // in the dialog, since the archive is compared byte for byte afterwards.
        page->FillParentCandidates(true);
        page->FillParentCandidates(false);
        page->GetFatherBox()->SelectPerson(karl);
        page->GetMotherBox()->SelectPerson(kerstin);
        page->GetFamilyList()->SelectItem(0);
        page->SendCommand(ID_REMOVE_FAMILY);
        // Accepts whatever the chooser has selected; who the new partner is does not matter, as
        // the family must vanish again.
        AnswerNextDialog(&d, [](Platform::CDialog& chooser) { chooser.SendCommand(Platform::IDOK); });
        page->SendCommand(ID_NEW_FAMILY);
        d.SetActivePage(1);
        auto* notePage = dynamic_cast<CPersonNotePage*>(d.GetActivePage());
        notePage->GetNoteEdit()->GetGeneralEdit()->setPlainText(u"Ny"_qs);
        d.SetActivePage(2);
        dynamic_cast<CPersonToDoPage*>(d.GetActivePage())->GetEdit()->setPlainText(u"Leta i husförhör"_qs);
        Press(d, Platform::IDCANCEL);
    });
    EXPECT_EQ(Saved(), before);
    // One question for removing the family and one for saving. The edits on the other pages bring
    // up none of their own.
    EXPECT_EQ(boxes.boxes.size(), 2u);
}

TEST_F(PersonDialogFixture, ParentCandidatesAtTheFirstDropDown)
{
    // The years decide who can be a parent: Karl was born 30 years before her and fits, while the
    // man stored as her father was born 50 years after her and does not.
    Born(anna, 1900);
    CPerson* karl = Man(u"Karl"_qs);
    Born(karl, 1870);
    CPerson* eva = Woman(u"Eva"_qs);
    Born(eva, 1872);
    CPerson* son = Man(u"Son"_qs); // a descendant without dates
    Family(nullptr, anna, {son});
    CPerson* young = Man(u"Ung"_qs);
    Born(young, 1950); // born after her: no father, but stored as one
    Family(young, nullptr, {anna});
    Run(anna, u"Name"_qs, [&](CPersonDialog& d) {
        CPersonGeneralPage* page = General(d);
        // Before the first drop-down the box holds the stored father alone; the search for
        // candidates has not run yet.
        CPersonComboBox* fathers = page->GetFatherBox();
        ASSERT_EQ(fathers->count(), 1);
        EXPECT_EQ(fathers->GetSelectedPerson(), young);
        page->FillParentCandidates(true);
        QList<CPerson*> listed;
        for (int i = 0; i < fathers->count(); ++i)
            listed << fathers->GetItemPerson(i);
        // Row 0 is the empty choice, for no father.
        EXPECT_EQ(listed.first(), nullptr);
        EXPECT_TRUE(listed.contains(karl));
        // He stays on offer despite his year because he is the stored father. Dropping him would
        // change the selection just by opening the list.
        EXPECT_TRUE(listed.contains(young));
        EXPECT_FALSE(listed.contains(anna));
        // The son has no dates that could rule him out; he is missing because he descends from
        // her.
        EXPECT_FALSE(listed.contains(son));
        EXPECT_FALSE(listed.contains(eva));
        EXPECT_EQ(fathers->GetSelectedPerson(), young);
        // Searched once: a later person is not offered at a second drop-down.
        const int count = fathers->count();
        // He has no dates and is no relative, so a new search could turn him up. The unchanged
        // count shows that the first result is kept.
        Man(u"Senare"_qs);
        page->FillParentCandidates(true);
        EXPECT_EQ(fathers->count(), count);
        page->FillParentCandidates(false);
        CPersonComboBox* mothers = page->GetMotherBox();
        // Starts at 1 because row 0 is the empty choice and has no person to ask.
        for (int i = 1; i < mothers->count(); ++i)
            EXPECT_EQ(mothers->GetItemPerson(i)->GetSex(), CPerson::Woman);
        // The search must not leave its marks behind; people still marked would disturb the next
        // one.
        for (CPerson* p : *GetPersons())
            EXPECT_FALSE(p->HasMark(CPerson::MarkDownward));
        Press(d, Platform::IDCANCEL);
    });
}

TEST_F(PersonDialogFixture, FamilyCommandsAndTheirRules)
{
    CPerson* karl = Man(u"Karl"_qs);
    CPerson* child = Woman(u"Barn"_qs);
    CFamily* withChild = Family(karl, anna, {child});
    BoxScript boxes;
    Run(anna, u"Name"_qs, [&](CPersonDialog& d) {
        CPersonGeneralPage* page = General(d);
        // Asks the page for the state of a command the way the toolbar does. The state is worked
        // out at each call, so it follows SetReadOnly while the sheet is open.
        auto enabled = [&](uint32_t id) {
            Platform::CCmdUI ui(id);
            ui.DoUpdate(page, false);
            return ui.IsEnabled();
        };
        EXPECT_TRUE(enabled(ID_NEW_FAMILY));
        EXPECT_TRUE(enabled(ID_REMOVE_FAMILY));
        EXPECT_TRUE(enabled(ID_EDIT_FAMILY));
        ASSERT_NE(page->GetToolbar(), nullptr);
        EXPECT_EQ(page->GetToolbar()->GetCommands(), QList<uint32_t>({ID_NEW_FAMILY, ID_REMOVE_FAMILY, ID_EDIT_FAMILY}));
        // At the lower right corner of its place on the page.
        EXPECT_TRUE(page->GetToolbar()->isVisible());
        // The toolbar may be smaller than the place kept for it; the lower right corners have to
        // coincide.
        EXPECT_EQ(page->GetToolbar()->geometry().bottomRight(),
                  page->GetDlgItem(IDC_FAMILY_TOOLBAR)->geometry().bottomRight());
        bool handled = false;
        EXPECT_EQ(page->GetToolbar()->GetToolTipText(ID_NEW_FAMILY, handled),
                  u"Skapa en ny familjerelation (Ctrl+N)"_qs);
        // Common children: the information, and the family stays.
        page->SendCommand(ID_REMOVE_FAMILY);
        EXPECT_EQ(page->GetFamilyList()->topLevelItemCount(), 1);
        // In a read-only archive families can be opened but neither made nor removed, so editing
        // is the one command left enabled. The flag is taken back before the sheet is closed.
        SetReadOnly(true);
        EXPECT_FALSE(enabled(ID_NEW_FAMILY));
        EXPECT_FALSE(enabled(ID_REMOVE_FAMILY));
        EXPECT_TRUE(enabled(ID_EDIT_FAMILY));
        SetReadOnly(false);
        Press(d, Platform::IDCANCEL);
    });
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, u"Karl Holm kan inte tas bort som maka/make till\n Anna Holm eftersom de har barn tillsammans."_qs);
    EXPECT_TRUE(anna->GetOwnFamilies()->Contains(withChild));

    // Without children: 40108 with No as default; No keeps it.
    CPerson* per = Man(u"Per"_qs);
    // Added after the family with the child, so it stands in row 1 of the list.
    CFamily* childless = Family(per, anna);
    // The first attempt to remove is refused, the second accepted, and the last No declines to
    // save. The family thus leaves the dialog's list but remains in the archive.
    boxes.answers = {BoxButton::No, BoxButton::Yes, BoxButton::No};
    Run(anna, u"Name"_qs, [&](CPersonDialog& d) {
        CPersonGeneralPage* page = General(d);
        page->GetFamilyList()->SelectItem(1);
        page->SendCommand(ID_REMOVE_FAMILY);
        EXPECT_EQ(page->GetFamilyList()->topLevelItemCount(), 2);
        // Sent without selecting again: the refused removal left row 1 selected.
        page->SendCommand(ID_REMOVE_FAMILY);
        EXPECT_EQ(page->GetFamilyList()->topLevelItemCount(), 1);
        EXPECT_EQ(page->GetFamilyList()->GetFamilyAt(0), withChild);
        Press(d, Platform::IDCANCEL); // and do not save
    });
    // `boxes` still holds the message from the first run at index 0, so the first question of this
    // run is number 1.
    EXPECT_EQ(boxes.boxes[1].text, u"Vill du ta bort familjerelationen?"_qs);
    EXPECT_EQ(boxes.boxes[1].defaultButton, BoxButton::No);
    // The accepted removal reached the list alone. After Cancel both partners must still have the
    // family.
    EXPECT_TRUE(anna->GetOwnFamilies()->Contains(childless));
    EXPECT_TRUE(per->GetOwnFamilies()->Contains(childless));
}

TEST_F(PersonDialogFixture, NoteAndToDoPages)
{
    CNote note;
    note.SetText(NotePublic, u"Notering"_qs);
    anna->SetNote(note);
    // An old date, so that the stamp at the end can be told from it.
    anna->SetLastChanged(Year(2001));
    int result = Run(anna, u"Note"_qs, [&](CPersonDialog& d) {
        auto* page = dynamic_cast<CPersonNotePage*>(d.GetActivePage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetNoteEdit()->GetGeneralEdit()->toPlainText(), u"Notering"_qs);
        // A line break and a tab count as no text. OK then removes the note as a whole instead of
        // storing an empty one, hence the null pointer below.
        page->GetNoteEdit()->GetGeneralEdit()->setPlainText(u"\n\t"_qs);
        EXPECT_TRUE(d.IsPersonModified());
        d.SetActivePage(2);
        auto* toDo = dynamic_cast<CPersonToDoPage*>(d.GetActivePage());
        ASSERT_NE(toDo, nullptr);
        // The to-do text is shown in the colours of a tooltip, taken from the current palette.
        EXPECT_EQ(toDo->GetEdit()->GetBackgroundColor(), QToolTip::palette().color(QPalette::ToolTipBase));
        EXPECT_EQ(toDo->GetEdit()->GetTextColor(), QToolTip::palette().color(QPalette::ToolTipText));
        // The line break at the end is trimmed when the text is stored.
        toDo->GetEdit()->setPlainText(u"Leta i husförhör\n"_qs);
        SavedScreenshot(d, u"person-dialog-todo.png"_qs);
        Press(d, Platform::IDOK);
    });
    EXPECT_EQ(result, Platform::IDOK);
    EXPECT_EQ(anna->GetNotePtr(), nullptr);
    EXPECT_EQ(anna->GetToDoNote().GetText(NotePublic), u"Leta i husförhör"_qs);
    EXPECT_EQ(anna->GetLastChanged().Format(CLanguage()), CDate::Today().Format(CLanguage()));
}

TEST_F(PersonDialogFixture, ReadOnlyArchive)
{
    CPerson* karl = Man(u"Karl"_qs);
    Family(karl, anna);
    SetReadOnly(true);
    BoxScript boxes; // nothing may be asked
    const int result = Run(anna, u"Name"_qs, [&](CPersonDialog& d) {
        CPersonGeneralPage* page = General(d);
        // With OK disabled, Cancel is the way out. It asks nothing, because nothing could be
        // changed.
        EXPECT_FALSE(d.GetDlgItem(Platform::IDOK)->isEnabled());
        for (int id : {IDC_GIVEN_NAMES, IDC_SURNAMES, IDC_TITLE, IDC_OCCUPATION, IDC_FAMILY_REFERENCE, IDC_FATHER,
                       IDC_MOTHER, IDC_SEX_MAN, IDC_SEX_WOMAN})
            EXPECT_FALSE(page->GetDlgItem(id)->isEnabled()) << id;
        d.SetActivePage(1);
        auto* note = dynamic_cast<CPersonNotePage*>(d.GetActivePage());
        // The texts are read-only rather than disabled, unlike the fields of the general page.
        EXPECT_TRUE(note->GetNoteEdit()->GetGeneralEdit()->isReadOnly());
        d.SetActivePage(2);
        EXPECT_TRUE(dynamic_cast<CPersonToDoPage*>(d.GetActivePage())->GetEdit()->isReadOnly());
        Press(d, Platform::IDCANCEL);
    });
    EXPECT_EQ(result, Platform::IDCANCEL);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(PersonDialogFixture, NewFatherThroughTheDocument)
{
    // The hooks are global. They are replaced by the real person parts for this test and put back
    // at its end.
    CPersonDialogHooks* previous = GetPersonDialogHooks();
    InstallPersonParts();
    HintView view;
    doc->AddView(&view);
    CPerson* mother = Woman(u"Maria"_qs);
    CPerson* first = Man(u"Erik"_qs);
    CPerson* third = Woman(u"Stina"_qs);
    // A family with a mother and three children but no father, with Anna in the middle. The new
    // father has to join this family, so her brother and sister get him too.
    CFamily* family = Family(nullptr, mother, {first, anna, third});
    // Makes Anna the main person, which is why the new father must carry the ancestor mark
    // afterwards.
    doc->SetMainPerson(anna, false);

    // Cancel: no trace at all.
    const QByteArray before = Saved();
    const uint32_t count = GetPersons()->GetCount();
    EXPECT_FALSE(AnswerModal<bool>([&] { return doc->CreateFatherFor(anna); },
                                   [](Platform::CDialog& d) { d.SendCommand(Platform::IDCANCEL); }));
    // The dialog edits a person who is new to the archive. Cancel has to take him out again, with
    // no change to the saved bytes and no hint to the views.
    EXPECT_EQ(GetPersons()->GetCount(), count);
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(view.hints.isEmpty());

    // OK: one family of him, the mother and all three children.
    EXPECT_TRUE(AnswerModal<bool>([&] { return doc->CreateFatherFor(anna); },
                                  [](Platform::CDialog& d) {
                                      auto& sheet = static_cast<CPersonDialog&>(d);
                                      EXPECT_EQ(sheet.windowTitle(), u"Far till Anna Holm"_qs);
                                      EXPECT_TRUE(dynamic_cast<CPersonGeneralPage*>(sheet.GetActivePage()));
                                      auto* given = sheet.GetActivePage()->GetDlgItemAs<QLineEdit>(IDC_GIVEN_NAMES);
                                      given->setText(u"Adam"_qs);
                                      emit given->textEdited(u"Adam"_qs);
                                      SavedScreenshot(sheet, u"person-dialog-general.png"_qs);
                                      sheet.SendCommand(Platform::IDOK);
                                  }));
    CPerson* father = anna->GetFather();
    ASSERT_NE(father, nullptr);
    EXPECT_EQ(father->GetGivenNames(), u"Adam"_qs);
    EXPECT_EQ(father->GetSex(), CPerson::Man);
    for (CPerson* child : {first, anna, third})
        EXPECT_EQ(child->GetFather(), father);
    // The three share one family; separate families with the same father would pass the check
    // above but not this one.
    EXPECT_EQ(first->GetFamilyAsChild(), anna->GetFamilyAsChild());
    EXPECT_EQ(third->GetFamilyAsChild(), anna->GetFamilyAsChild());
    EXPECT_EQ(anna->GetMother(), mother);
    EXPECT_EQ(father->GetOwnFamilies()->GetCount(), 1u);
    EXPECT_TRUE(father->HasMark(CPerson::MarkAncestorOfMain)); // of the main person
    const int64_t at = GetPersons()->Find(father);
    ASSERT_GE(at, 0);
    // He is filed under the name typed in the dialog. Searching the sorted list for his key must
    // lead to the place where he stands; otherwise later searches by name would miss him.
    EXPECT_EQ(GetPersons()->FindInsertPosition(father->GetSortKey(GetPersons()->GetSortKind()), 0,
                                               GetPersons()->GetCount() - 1),
              at);
    EXPECT_TRUE(doc->IsModified());
    // One hint for the whole operation, not one for each child or link, and it carries the father.
    ASSERT_EQ(view.hints, QList<int32_t>({HintFamilyMemberCreated}));
    EXPECT_EQ(view.last, father);
    (void)family;
    // The view is a local object, so the document has to let go of it before the test ends.
    doc->RemoveView(&view);
    SetPersonDialogHooks(previous);
}

TEST_F(PersonDialogFixture, EventsPageInTheSheet)
{
    CPersonDialogHooks* previous = GetPersonDialogHooks();
    InstallPersonParts();
    Born(anna, 1850);
    CEvent* death = NewEvent(EventDeath);
    anna->GetEvents().Add(death);
    CPerson* per = Man(u"Per"_qs);
    CFamily* family = Family(per, anna);
    family->GetEvents().Add(NewEvent(EventMarriage));

    // Opened on the events page with the death preselected; the tabs in
    // their order.
    CPersonDialogOptions options;
    // Caption, start page and selected event travel in the options, so the caller needs no access
    // to the sheet.
    options.m_strCaption = u"Personuppgifter - Anna Holm"_qs;
    options.m_strStartPage = u"Events"_qs;
    options.m_pSelectedEvent = death;
    BoxScript boxes;
    boxes.answers = {BoxButton::Yes};
    const int result = AnswerModal<int>([&] { return RunPersonDialog(anna, options); },
                                        [&](Platform::CDialog& d) {
                                            auto& sheet = static_cast<CPersonDialog&>(d);
                                            // With the parts installed the order is general,
                                            // events, note, photos, links and to-do.
                                            ASSERT_EQ(sheet.GetPageCount(), 6);
                                            EXPECT_TRUE(dynamic_cast<CPersonGeneralPage*>(sheet.GetPage(0)));
                                            EXPECT_TRUE(dynamic_cast<CPersonPhotoPage*>(sheet.GetPage(3)));
                                            EXPECT_TRUE(dynamic_cast<CPersonLinkPage*>(sheet.GetPage(4)));
                                            auto* page = dynamic_cast<CPersonEventPage*>(sheet.GetActivePage());
                                            ASSERT_NE(page, nullptr);
                                            EXPECT_EQ(sheet.GetActiveIndex(), 1);
                                            CEvent* selected = page->GetList()->GetSelectedEvent();
                                            ASSERT_NE(selected, nullptr);
                                            // The type is compared and not the pointer, since the
                                            // sheet's edits are kept apart from the archive's
                                            // events until OK or Apply.
                                            EXPECT_EQ(selected->GetType(), EventDeath);
                                            // A change on the page is the sheet's change.
                                            EXPECT_FALSE(sheet.IsPersonModified());
                                            // Uses up the one scripted Yes. OK afterwards asks
                                            // nothing.
                                            ASSERT_TRUE(page->Execute(ID_DELETE_EVENT));
                                            EXPECT_TRUE(sheet.IsPersonModified());
                                            SavedScreenshot(sheet, u"person-dialog-events.png"_qs);
                                            sheet.SendCommand(Platform::IDOK);
                                        });
    EXPECT_EQ(result, Platform::IDOK);
    ASSERT_EQ(anna->GetEvents().GetCount(), 1u);
    EXPECT_EQ(anna->GetEvents().GetAt(0)->GetType(), EventBirth);
    // Deleting her death leaves the marriage alone, which belongs to the family and not to her own
    // events.
    EXPECT_EQ(family->GetEvents().GetCount(), 1u);

    // Cancel after a change asks whether to save; No keeps the person.
    boxes.answers = {BoxButton::Yes, BoxButton::No};
    options.m_pSelectedEvent = anna->GetEvents().GetAt(0);
    EXPECT_EQ(AnswerModal<int>([&] { return RunPersonDialog(anna, options); },
                               [&](Platform::CDialog& d) {
                                   auto& sheet = static_cast<CPersonDialog&>(d);
                                   auto* page = dynamic_cast<CPersonEventPage*>(sheet.GetActivePage());
                                   ASSERT_NE(page, nullptr);
                                   ASSERT_TRUE(page->Execute(ID_DELETE_EVENT));
                                   sheet.SendCommand(Platform::IDCANCEL);
                               }),
              Platform::IDCANCEL);
    EXPECT_EQ(anna->GetEvents().GetCount(), 1u);
    // One question in the first run and two in the second, as `boxes` spans both.
    EXPECT_EQ(boxes.boxes.size(), 3u);
    SetPersonDialogHooks(previous);
}

TEST_F(PersonDialogFixture, NewFatherAndEditByCommand)
{
    CPersonDialogHooks* previous = GetPersonDialogHooks();
    InstallPersonParts();
    HintView view;
    doc->AddView(&view);
    doc->SetCurrentPerson(nullptr, anna);
    // Choosing the current person may itself send hints. They are cleared so that the lists below
    // hold the hints of the command alone.
    view.hints.clear();
    // F in a diagram: the father of the active person.
    EXPECT_TRUE(AnswerModal<bool>([&] { return Platform::ExecuteCommand(doc.get(), ID_NEW_FATHER); },
                                  [](Platform::CDialog& d) {
                                      EXPECT_EQ(d.windowTitle(), u"Far till Anna Holm"_qs);
                                      auto& sheet = static_cast<CPersonDialog&>(d);
                                      auto* given = sheet.GetActivePage()->GetDlgItemAs<QLineEdit>(IDC_GIVEN_NAMES);
                                      ASSERT_NE(given, nullptr);
                                      given->setText(u"Adam"_qs);
                                      emit given->textEdited(u"Adam"_qs);
                                      d.SendCommand(Platform::IDOK);
                                  }));
    ASSERT_NE(anna->GetFather(), nullptr);
    EXPECT_EQ(anna->GetFather()->GetGivenNames(), u"Adam"_qs);
    EXPECT_EQ(view.hints, QList<int32_t>({HintFamilyMemberCreated}));
    // He is there: the command is refused now.
    EXPECT_FALSE(Platform::ExecuteCommand(doc.get(), ID_NEW_FATHER));

    // Ctrl+E: the person dialog on the general page; a new name files her anew.
    view.hints.clear();
    EXPECT_TRUE(AnswerModal<bool>([&] { return Platform::ExecuteCommand(doc.get(), ID_EDIT_PERSON); },
                                  [](Platform::CDialog& d) {
                                      EXPECT_EQ(d.windowTitle(), u"Personuppgifter - Anna Holm"_qs);
                                      auto& sheet = static_cast<CPersonDialog&>(d);
                                      EXPECT_TRUE(dynamic_cast<CPersonGeneralPage*>(sheet.GetActivePage()));
                                      auto* given = sheet.GetActivePage()->GetDlgItemAs<QLineEdit>(IDC_GIVEN_NAMES);
                                      ASSERT_NE(given, nullptr);
                                      given->setText(u"Annika"_qs);
                                      emit given->textEdited(u"Annika"_qs);
                                      d.SendCommand(Platform::IDOK);
                                  }));
    EXPECT_EQ(anna->GetGivenNames(), u"Annika"_qs);
    EXPECT_EQ(view.hints, QList<int32_t>({HintPersonEdited}));
    EXPECT_TRUE(doc->IsModified());
    doc->RemoveView(&view);
    SetPersonDialogHooks(previous);
}

namespace {

// Puts a dated event into the list, which keeps it; the returned pointer is for further use and
// not to be deleted.
CEvent* AddDated(CEvents& events, int32_t type, int16_t year)
{
    CEvent* event = NewEvent(type);
    event->SetDate(Year(year));
    events.Add(event);
    return event;
}

// Turns the events into texts of the form type/year, so that number, order, types and years are
// checked in one comparison.
QStringList TypesAndYears(const CEvents& events)
{
    QStringList listed;
    for (const CEvent* event : events)
        listed << QString::number(event->GetType()) + u'/' + QString::number(event->GetDate().GetYear());
    return listed;
}

// Anna with a birth and a death, a note, a picture and a link; married to
// Per (a marriage) and in a family without a partner (an engagement). The
// dialog's edits touch every page and both families.
class PersonWorkingCopy : public PersonDialogFixture {
protected:
    // The base SetUp registers the photo and link tabs without pages, so InstallPersonParts has to
    // come after it. The other way round these two pages would be lost and the page numbers used
    // below would be wrong.
    void SetUp() override
    {
        PersonDialogFixture::SetUp();
        previousHooks = GetPersonDialogHooks();
        InstallPersonParts();
        AddDated(anna->GetEvents(), EventBirth, 1850);
        AddDated(anna->GetEvents(), EventDeath, 1920);
        per = Man(u"Per"_qs);
        nils = Man(u"Nils"_qs);
        withPer = Family(per, anna);
        AddDated(withPer->GetEvents(), EventMarriage, 1875);
        alone = Family(nullptr, anna);
        AddDated(alone->GetEvents(), EventEngagement, 1872);
        CNote note;
        note.SetText(NotePublic, u"Gammal notering"_qs);
        anna->SetNote(note);
        CMultimedia* picture = NewMultimedia();
        picture->SetFile(u"stor.bmp"_qs);
        anna->GetMultimedias().Add(picture);
        CMultimedia* link = NewMultimedia();
        // The flag is what separates a link from a picture: ExpectEdited checks that the first
        // entry, made without it, is no document.
        link->SetDocumentFlag(1);
        link->SetTitle(u"Hemsida"_qs);
        link->SetFile(u"https://example.org"_qs);
        anna->GetMultimedias().Add(link);
        anna->SetLastChanged(Year(2001));
    }
    void TearDown() override
    {
        // The hooks go back before the base class takes down the document.
        SetPersonDialogHooks(previousHooks);
        PersonDialogFixture::TearDown();
    }

    // Name, families (Per's goes, one with Nils comes), events (the birth
    // goes, the engagement of the family without a partner moves to 1874),
    // note, picture text, link title and to-do note. The archive is the
    // same as before while the dialog shows them.
    void EditEveryPage(CPersonDialog& d, const QByteArray& before)
    {
        // A failed ASSERT in here ends this method alone. The tests that call it press a button
        // afterwards, so the sheet still closes and Run returns.
        CPersonGeneralPage* general = General(d);
        GivenNames(d)->setText(u"Annika"_qs);
        emit GivenNames(d)->textEdited(u"Annika"_qs);
        // Anna is in two families, but the one without a partner gets no row here. It still has
        // its engagement on the events page.
        ASSERT_EQ(general->GetFamilyList()->topLevelItemCount(), 1); // Per's only
        general->GetFamilyList()->SelectItem(0);
        ASSERT_TRUE(general->SendCommand(ID_REMOVE_FAMILY));
        // Set up before ID_NEW_FAMILY opens the chooser, which blocks until it is answered.
        AnswerNextDialog(&d, [&](Platform::CDialog& chooser) {
            auto* list = dynamic_cast<CNewFamilyDialog&>(chooser).GetList();
            list->SelectItem(list->FindPerson(nils));
            chooser.SendCommand(Platform::IDOK);
        });
        ASSERT_TRUE(general->SendCommand(ID_NEW_FAMILY));

        d.SetActivePage(1);
        auto* events = dynamic_cast<CPersonEventPage*>(d.GetActivePage());
        ASSERT_NE(events, nullptr);
        CEventListCtrl* rows = events->GetList();
        // Gives false when no row has the type, which serves both to select an event and to show
        // that one is gone.
        const auto select = [&](int32_t type) { return PersonTest::SelectEventOfType(rows, type); };
        // Per's marriage left with his family.
        EXPECT_FALSE(select(EventMarriage));
        ASSERT_TRUE(select(EventBirth));
        // Asks for confirmation and takes the second scripted answer; the removal of the family
        // took the first.
        ASSERT_TRUE(events->Execute(ID_DELETE_EVENT));
        ASSERT_TRUE(select(EventEngagement));
        // Prepared before ID_EDIT_EVENT, since the event dialog runs inside that call.
        AppTest::OnNextModal([](QWidget& w) {
            auto& edit = static_cast<CEditEventDialog&>(w);
            edit.GetDateField()->setText(u"1874"_qs);
            edit.SendCommand(Platform::IDOK);
        });
        ASSERT_TRUE(events->Execute(ID_EDIT_EVENT));

        d.SetActivePage(2);
        auto* note = dynamic_cast<CPersonNotePage*>(d.GetActivePage());
        ASSERT_NE(note, nullptr);
        note->GetNoteEdit()->GetGeneralEdit()->setPlainText(u"Ny notering"_qs);
        d.SetActivePage(3);
        auto* photos = dynamic_cast<CPersonPhotoPage*>(d.GetActivePage());
        ASSERT_NE(photos, nullptr);
        photos->GetTextField()->setPlainText(u"Huset"_qs);
        d.SetActivePage(4);
        auto* links = dynamic_cast<CPersonLinkPage*>(d.GetActivePage());
        ASSERT_NE(links, nullptr);
        // Row 0 of the link page is the second entry of her multimedia list: the picture in front
        // of it is shown on the photo page.
        ASSERT_TRUE(links->GetList()->RenameItem(0, u"Webben"_qs));
        d.SetActivePage(5);
        auto* toDo = dynamic_cast<CPersonToDoPage*>(d.GetActivePage());
        ASSERT_NE(toDo, nullptr);
        toDo->GetEdit()->setPlainText(u"Leta i husförhör"_qs);
        // Back and forth changes nothing either.
        d.SetActivePage(0);
        // Leaving and entering pages moves their contents to and from the sheet. The sheet has to
        // count as modified while the saved bytes are still the old ones.
        d.SetActivePage(1);
        EXPECT_TRUE(d.IsPersonModified());
        EXPECT_EQ(Saved(), before);
    }

    // Exactly the edits, on the person in memory or read back.
    static void ExpectEdited(CPerson* person, CPerson* nilsNow, CFamily* perFamily)
    {
        // The people come in as parameters because the same checks run on the people in memory and
        // on those read from a file. They also cover what must not change, such as the death in
        // 1920.
        EXPECT_EQ(person->GetGivenNames(), u"Annika"_qs);
        EXPECT_EQ(TypesAndYears(person->GetEvents()), QStringList{QString::number(EventDeath) + u"/1920"_qs});
        ASSERT_EQ(person->GetOwnFamilies()->GetCount(), 2u);
        // With Per's family gone, the one without a partner moves up to index 0 and the new one
        // stands behind it.
        CFamily* partnerless = person->GetOwnFamilies()->GetAt(0);
        CFamily* withNils = person->GetOwnFamilies()->GetAt(1);
        EXPECT_EQ(partnerless->GetHusband(), nullptr);
        EXPECT_EQ(partnerless->GetWife(), person);
        EXPECT_EQ(TypesAndYears(partnerless->GetEvents()), QStringList{QString::number(EventEngagement) + u"/1874"_qs});
        EXPECT_EQ(withNils->GetHusband(), nilsNow);
        EXPECT_EQ(withNils->GetWife(), person);
        EXPECT_TRUE(withNils->GetEvents().IsEmpty());
        EXPECT_TRUE(nilsNow->GetOwnFamilies()->Contains(withNils));
        EXPECT_TRUE(GetFamilies()->Contains(withNils));
        // Null after reading back, because the old pointer says nothing about the families that
        // were loaded.
        if (perFamily) {
            EXPECT_FALSE(GetFamilies()->Contains(perFamily));
        }
        EXPECT_EQ(person->GetNote().GetText(NotePublic), u"Ny notering"_qs);
        EXPECT_EQ(person->GetToDoNote().GetText(NotePublic), u"Leta i husförhör"_qs);
        const CMultimedias& items = person->GetMultimedias();
        ASSERT_EQ(items.GetCount(), 2u);
        // The order is kept: first the picture with its new text, then the renamed link.
        EXPECT_FALSE(items.GetAt(0)->IsDocument());
        EXPECT_EQ(items.GetAt(0)->GetNote().GetText(NotePublic), u"Huset"_qs);
        EXPECT_EQ(items.GetAt(1)->GetTitle(), u"Webben"_qs);
        EXPECT_EQ(person->GetLastChanged().Format(CLanguage()), CDate::Today().Format(CLanguage()));
    }

    CPersonDialogHooks* previousHooks = nullptr;
    CPerson *per = nullptr, *nils = nullptr;
    CFamily *withPer = nullptr, *alone = nullptr;
};

} // namespace

TEST_F(PersonWorkingCopy, CancelLeavesPersonAndFamiliesAsTheyWere)
{
    const QByteArray before = Saved();
    BoxScript boxes;
    // The order of the answers is the order of the steps in EditEveryPage, with the question from
    // Cancel as the last.
    boxes.answers = {BoxButton::Yes, BoxButton::Yes, BoxButton::No}; // remove, delete; do not save
    const int result = Run(anna, u"Name"_qs, [&](CPersonDialog& d) {
        EditEveryPage(d, before);
        Press(d, Platform::IDCANCEL);
    });
    EXPECT_EQ(result, Platform::IDCANCEL);
    EXPECT_EQ(boxes.boxes.size(), 3u);
    // The byte comparison covers the archive as a whole; the two checks after it look at the
    // partners' own lists in memory.
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(per->GetOwnFamilies()->Contains(withPer));
    EXPECT_TRUE(nils->GetOwnFamilies()->IsEmpty());
}

TEST_F(PersonWorkingCopy, OkWritesExactlyTheEditsAndTheyAreSavedAndRead)
{
    const QByteArray before = Saved();
    BoxScript boxes;
    // Two answers are enough, one for the family and one for the birth: OK saves without asking.
    boxes.answers = {BoxButton::Yes, BoxButton::Yes};
    const int result = Run(anna, u"Name"_qs, [&](CPersonDialog& d) {
        EditEveryPage(d, before);
        Press(d, Platform::IDOK);
    });
    EXPECT_EQ(result, Platform::IDOK);
    ExpectEdited(anna, nils, withPer);
    EXPECT_TRUE(per->GetOwnFamilies()->IsEmpty());

    const QString path = Path(u"edited.ovl"_qs);
    // Saved and opened in the same document. Anna, Nils and the families from before belong to the
    // replaced contents and are not used from here on.
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(doc->OnOpenDocument(path));
    CPerson* read = nullptr;
    CPerson* readNils = nullptr;
    // The people are found again by name. "Annika" is the edited name, so finding her already
    // shows that it was saved.
    for (CPerson* p : *GetPersons()) {
        if (p->GetGivenNames() == u"Annika"_qs)
            read = p;
        if (p->GetGivenNames() == u"Nils"_qs)
            readNils = p;
    }
    ASSERT_NE(read, nullptr);
    ASSERT_NE(readNils, nullptr);
    ExpectEdited(read, readNils, nullptr);
    // The family without a partner and the one with Nils; Per's was not written to the file.
    EXPECT_EQ(GetFamilies()->GetCount(), 2u);
}

TEST_F(PersonWorkingCopy, ApplyThenCancelKeepsWhatWasApplied)
{
    BoxScript boxes;
    // One answer is enough: changing a date asks nothing, and neither does Apply.
    boxes.answers = {BoxButton::No}; // do not save the later edits
    const int result = Run(anna, u"Events"_qs, [&](CPersonDialog& d) {
        auto* events = dynamic_cast<CPersonEventPage*>(d.GetActivePage());
        ASSERT_NE(events, nullptr);
        CEventListCtrl* rows = events->GetList();
        for (int row = 0; row < rows->GetItemCount(); ++row)
            if (rows->GetEventAt(row)->GetType() == EventEngagement)
                rows->SelectItem(row);
        AppTest::OnNextModal([](QWidget& w) {
            auto& edit = static_cast<CEditEventDialog&>(w);
            edit.GetDateField()->setText(u"1874"_qs);
            edit.SendCommand(Platform::IDOK);
        });
        ASSERT_TRUE(events->Execute(ID_EDIT_EVENT));
        d.SetActivePage(0);
        GivenNames(d)->setText(u"Annika"_qs);
        emit GivenNames(d)->textEdited(u"Annika"_qs);
        // Apply writes edits from two pages at once, the name on the general page and the date of
        // an event that belongs to a family. Both are checked in the archive while the sheet is
        // still open.
        Press(d, Platform::ID_APPLY_NOW);
        EXPECT_EQ(anna->GetGivenNames(), u"Annika"_qs);
        EXPECT_EQ(TypesAndYears(alone->GetEvents()), QStringList{QString::number(EventEngagement) + u"/1874"_qs});
        // Later edits stay in the dialog until Cancel drops them.
        GivenNames(d)->setText(u"Anna Maria"_qs);
        emit GivenNames(d)->textEdited(u"Anna Maria"_qs);
        // Pages 2 and 0 are changed after Apply, so the sheet counts as modified again and Cancel
        // asks.
        d.SetActivePage(2);
        dynamic_cast<CPersonNotePage*>(d.GetActivePage())->GetNoteEdit()->GetGeneralEdit()->setPlainText(u"Ny"_qs);
        EXPECT_EQ(anna->GetGivenNames(), u"Annika"_qs);
        Press(d, Platform::IDCANCEL);
    });
    // IDOK because something was applied, even though the later edits were declined. Cancel goes
    // back to the state at Apply, not to the one at opening.
    EXPECT_EQ(result, Platform::IDOK);
    EXPECT_EQ(anna->GetGivenNames(), u"Annika"_qs);
    EXPECT_EQ(anna->GetNote().GetText(NotePublic), u"Gammal notering"_qs);
    EXPECT_EQ(TypesAndYears(alone->GetEvents()), QStringList{QString::number(EventEngagement) + u"/1874"_qs});
    // The family nobody edited has its event as before, although Apply has been through the
    // person's families.
    EXPECT_EQ(TypesAndYears(withPer->GetEvents()), QStringList{QString::number(EventMarriage) + u"/1875"_qs});
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// The sex shows on the person at once (the partner choice follows it); OK
// keeps it, Cancel puts it back, and Cancel after an Apply keeps the applied
// one. A family made after the change has the person in the new sex's slot.
TEST_F(PersonWorkingCopy, SexIsKeptByOkAndApplyAndPutBackByCancel)
{
    // One way of closing the sheet: whether Apply comes first, which button closes it, and the sex
    // and result expected then. The third case ends with Cancel but expects the applied sex and
    // IDOK.
    struct Case {
        const char* name;
        bool apply;
        int close;
        int32_t expectedSex;
        int expectedResult;
    };
    const Case cases[] = {
        {"ok", false, Platform::IDOK, CPerson::Woman, Platform::IDOK},
        {"cancel", false, Platform::IDCANCEL, CPerson::Man, Platform::IDCANCEL},
        {"apply, then back and cancel", true, Platform::IDCANCEL, CPerson::Woman, Platform::IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New people for each case, as a case leaves its family and sex behind. Both start as men,
        // so Olof can be chosen only after the change.
        CPerson* person = Man(u"Kim"_qs);
        CPerson* partner = Man(u"Olof"_qs);
        // Declared inside the loop, so the count of questions starts at zero for each case.
        BoxScript boxes;
        if (c.close == Platform::IDCANCEL)
            boxes.answers = {BoxButton::No}; // do not save
        const int result = Run(person, u"Name"_qs, [&](CPersonDialog& d) {
            General(d)->GetDlgItemAs<QRadioButton>(IDC_SEX_WOMAN)->click();
            EXPECT_EQ(person->GetSex(), CPerson::Woman);
            AnswerNextDialog(&d, [&](Platform::CDialog& chooser) {
                auto* list = dynamic_cast<CNewFamilyDialog&>(chooser).GetList();
                // A negative result means not found: the chooser already goes by the new sex,
                // although nothing has been applied.
                EXPECT_LT(list->FindPerson(anna), 0); // men only now
                list->SelectItem(list->FindPerson(partner));
                chooser.SendCommand(Platform::IDOK);
            });
            ASSERT_TRUE(General(d)->SendCommand(ID_NEW_FAMILY));
            if (c.apply) {
                Press(d, Platform::ID_APPLY_NOW);
                // The sex cannot change now that there is a partner.
                EXPECT_FALSE(General(d)->GetDlgItem(IDC_SEX_MAN)->isEnabled());
                // An edit after Apply, without which Cancel would have nothing to ask. It is
                // declined, so the name remains Kim in this case as in the others.
                GivenNames(d)->setText(u"Kim Maria"_qs);
                emit GivenNames(d)->textEdited(u"Kim Maria"_qs);
            }
            Press(d, c.close);
        });
        EXPECT_EQ(result, c.expectedResult);
        EXPECT_EQ(person->GetSex(), c.expectedSex);
        EXPECT_EQ(person->GetGivenNames(), u"Kim"_qs);
        // The family exists exactly when the result is IDOK. After a plain Cancel neither partner
        // may have a trace of it.
        const bool linked = c.expectedResult == Platform::IDOK;
        ASSERT_EQ(person->GetOwnFamilies()->GetCount(), linked ? 1u : 0u);
        if (linked) {
            CFamily* family = person->GetOwnFamilies()->GetAt(0);
            // The person was a man when the sheet opened but stands in the wife's place, as the
            // family follows the sex at the time it was made.
            EXPECT_EQ(family->GetWife(), person);
            EXPECT_EQ(family->GetHusband(), partner);
            EXPECT_TRUE(partner->GetOwnFamilies()->Contains(family));
            EXPECT_TRUE(GetFamilies()->Contains(family));
        } else {
            EXPECT_TRUE(partner->GetOwnFamilies()->IsEmpty());
        }
        // Each Cancel asks once, in the third case because of the later name; OK asks nothing.
        EXPECT_EQ(boxes.boxes.size(), c.close == Platform::IDCANCEL ? 1u : 0u);
    }
}
