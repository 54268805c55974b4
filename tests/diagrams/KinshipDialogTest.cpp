// The kinship dialog and its detail dialog, offscreen: preselection, both
// directions recomputed on selection, the detail commands, the family lines
// of the detail text, copying, resizing, and screenshots for a human look.
#include "KinshipTestSupport.h"
#include "tests/app/AppTestSupport.h"
#include "tests/model/PersonTestSupport.h"

#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/controls/StaticRichEdit.h"
#include "app/controls/Toolbars.h"
#include "diagrams/DiagramIds.h"
#include "diagrams/DiagramParts.h"
#include "diagrams/KinshipDialog.h"
#include "foundation/Icons.h"
#include "foundation/Resources.h"
#include "model/KinshipHooks.h"
#include "app/CommandTable.h"
#include "person/PersonListCtrl.h"
#include "platform/MessageBoxService.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace DiagramTest;
using ModelTest::TestArchive;

namespace {

// Records the detail dialogs asked for instead of showing them.
class RecordingKinshipDialog : public CKinshipDialog {
public:
    // Kept by value and in call order, so a test can tell by index which command asked for which
    // direction, even after the selection has moved on.
    std::vector<CKinship> opened;

protected:
    // Overriding here means no nested modal loop starts, so a key click or a triggered action
    // returns to the test at once.
    void OpenDetail(const CKinship& kinship) override { opened.push_back(kinship); }
};

// Grandparents G and H with sons F and U; F's child A, U's child C; F's
// mother's other child (no father recorded) is M, and M's son N.
struct Cousins {
    TestArchive archive;
    CPerson *g, *h, *f, *u, *a, *c, *m, *n, *ulla;
    Cousins()
    {
        g = archive.Man(u"Gustav"_qs);
        h = archive.Woman(u"Hedvig"_qs);
        f = archive.Man(u"Fredrik"_qs);
        u = archive.Man(u"Ulf"_qs);
        // F and U share both parents, which makes their children A and C full cousins.
        archive.Family(g, h, {f, u});
        a = archive.Woman(u"Anna"_qs);
        archive.Family(f, archive.Woman(u"Frida"_qs), {a});
        c = archive.Man(u"Carl"_qs);
        ulla = archive.Woman(u"Ulla"_qs);
        archive.Family(u, ulla, {c});
        m = archive.Man(u"Mårten"_qs);
        // With a null father, M shares just Hedvig with F and U. That makes him a half brother,
        // and his son N a half cousin of A and C.
        archive.Family(nullptr, h, {m});
        n = archive.Man(u"Nils"_qs);
        archive.Family(m, archive.Woman(u"Nanna"_qs), {n});
    }
};

using AppTest::SavedScreenshot;

TEST(KinshipDialog, PreselectsAndShowsBothDirections)
{
    Cousins family;
    ModelTest::InstallScope installed(family.archive.archive);
    RecordingKinshipDialog dialog;
    dialog.SetPersons(family.a, family.c); // main person A, active person C
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), u"Släktskap"_qs);
    // The arguments of SetPersons cross over: the second person is preselected in list 1 and the
    // first in list 2.
    EXPECT_EQ(dialog.GetList1()->GetSelectedPerson(), family.c);
    EXPECT_EQ(dialog.GetList2()->GetSelectedPerson(), family.a);
    // The lists hold the whole archive, not just relatives: the eleven persons of Cousins include
    // the wives Frida, Ulla and Nanna.
    EXPECT_EQ(dialog.GetList1()->GetItemCount(), int(family.archive.persons.GetCount()));
    auto* text1 = dialog.GetDlgItemAs<QPlainTextEdit>(IDC_KINSHIP_TEXT_1);
    auto* text2 = dialog.GetDlgItemAs<QPlainTextEdit>(IDC_KINSHIP_TEXT_2);
    ASSERT_TRUE(text1 && text2);
    // Text 1 says what the person of list 1 is to the person of list 2, and text 2 says the
    // reverse. Carl's father Ulf is the brother of Anna's father Fredrik, hence "farbrors son".
    EXPECT_EQ(text1->toPlainText(), u"Carl Holm är farbrors son (kusin) till Anna Holm."_qs);
    EXPECT_EQ(text2->toPlainText(), u"Anna Holm är farbrors dotter (kusin) till Carl Holm."_qs);

    // A new row in either list recomputes both directions.
    dialog.GetList1()->SelectItem(dialog.GetList1()->FindPerson(family.g));
    // List 2 still has Anna selected. Gustav is the father of her father Fredrik, so one direction
    // gives "farfar" and the other "sondotter".
    EXPECT_EQ(text1->toPlainText(), u"Gustav Holm är farfar till Anna Holm."_qs);
    EXPECT_EQ(text2->toPlainText(), u"Anna Holm är sondotter (barnbarn) till Gustav Holm."_qs);
    dialog.GetList2()->SelectItem(dialog.GetList2()->FindPerson(family.f));
    EXPECT_EQ(text1->toPlainText(), u"Gustav Holm är far till Fredrik Holm."_qs);
    EXPECT_EQ(text2->toPlainText(), u"Fredrik Holm är son till Gustav Holm."_qs);

    // Unrelated persons: no detail.
    dialog.GetList1()->SelectItem(dialog.GetList1()->FindPerson(family.ulla));
    // Ulla is tied to the family by marriage and by her son Carl alone, and neither counts as
    // kinship with Fredrik. This sentence ends without a full stop, unlike the ones for related
    // persons.
    EXPECT_EQ(text1->toPlainText(), u"Ulla Holm är inte släkt med Fredrik Holm"_qs);
    // The command is sent directly, past the state of any button, and must still not reach
    // OpenDetail when there is no path.
    dialog.SendCommand(ID_KINSHIP_DETAIL_1);
    EXPECT_TRUE(dialog.opened.empty());
}

TEST(KinshipDialog, DetailCommandsOnlyWithAPath)
{
    SetUpIconTheme();
    Cousins family;
    ModelTest::InstallScope installed(family.archive.archive);
    RecordingKinshipDialog dialog;
    // The same person on both sides gives the text for oneself and no path, so the test starts
    // with both detail commands disabled.
    dialog.SetPersons(family.a, family.a);
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* text1 = dialog.GetDlgItemAs<QPlainTextEdit>(IDC_KINSHIP_TEXT_1);
    auto* text2 = dialog.GetDlgItemAs<QPlainTextEdit>(IDC_KINSHIP_TEXT_2);
    EXPECT_EQ(text1->toPlainText(), LoadResString(IDS_KINSHIP_SELF));
    EXPECT_EQ(text2->toPlainText(), LoadResString(IDS_KINSHIP_SELF));

    // Makes a new CCmdUI for each question, so the answer follows the selection at that moment and
    // not an earlier update.
    auto enabled = [&](uint32_t id) {
        Platform::CCmdUI ui(id);
        ui.DoUpdate(&dialog, true);
        return ui.IsEnabled();
    };
    EXPECT_FALSE(enabled(ID_KINSHIP_DETAIL_1));
    EXPECT_FALSE(enabled(ID_KINSHIP_DETAIL_2));
    EXPECT_EQ(dialog.GetList1()->GetColumnTitle(0), u"Person 1"_qs);
    EXPECT_EQ(dialog.GetList2()->GetColumnTitle(0), u"Person 2"_qs);
    // The shortcut has to respect the disabled state too: Ctrl+1 records nothing here, while the
    // same key opens a detail further down.
    QTest::keyClick(&dialog, Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(dialog.opened.empty());

    // Anna stays selected in list 2. One new row in list 1 is enough to enable both commands,
    // since both directions are recomputed.
    dialog.GetList1()->SelectItem(dialog.GetList1()->FindPerson(family.n));
    EXPECT_TRUE(enabled(ID_KINSHIP_DETAIL_1));
    EXPECT_TRUE(enabled(ID_KINSHIP_DETAIL_2));
    QCoreApplication::processEvents();

    // The keys, the toolbar buttons and the double-clicks.
    QTest::keyClick(&dialog, Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(&dialog, Qt::Key_2, Qt::ControlModifier);
    ASSERT_EQ(dialog.opened.size(), 2u);
    // Person B is the one the sentence is about. Ctrl+1 gives Nils as B and Anna as A; Ctrl+2
    // swaps them.
    EXPECT_EQ(dialog.opened[0].GetPersonB(), family.n);
    EXPECT_EQ(dialog.opened[1].GetPersonB(), family.a);
    for (int i = 0; i < 2; ++i) {
        CDialogToolbar* toolbar = dialog.GetToolbar(i);
        ASSERT_NE(toolbar, nullptr);
        // Brings the button state up to date with the selection directly, without waiting for an
        // idle pass.
        toolbar->OnIdleUpdateCmdUI(true);
        ASSERT_EQ(toolbar->actions().size(), 1);
        EXPECT_TRUE(toolbar->actions()[0]->isEnabled());
        toolbar->actions()[0]->trigger();
    }
    ASSERT_EQ(dialog.opened.size(), 4u);
    // Toolbar 0 opens the same direction as Ctrl+1 and toolbar 1 the same as Ctrl+2; this time
    // person A is checked.
    EXPECT_EQ(dialog.opened[2].GetPersonA(), family.a);
    EXPECT_EQ(dialog.opened[3].GetPersonA(), family.n);
    // The signal is emitted for the row already selected, so the persons stay the same. A
    // double-click in list 2 opens the second direction, with Anna as B.
    emit dialog.GetList2()->RowDoubleClicked(dialog.GetList2()->FindPerson(family.a));
    ASSERT_EQ(dialog.opened.size(), 5u);
    EXPECT_EQ(dialog.opened[4].GetPersonB(), family.a);
    // Anna is Nils's father's half sister: farmor's other son's line.
    EXPECT_EQ(dialog.opened[0].GetText(1), u"Nils Holm är fars halvbrors son (halvkusin) till Anna Holm."_qs);

    // Anchors: the lists share the added width, the fields and the
    // toolbars move down, the buttons keep to the corner.
    QWidget* list1 = dialog.GetList1();
    QWidget* list2 = dialog.GetList2();
    QWidget* close = dialog.GetDlgItem(Platform::IDOK);
    // Taken before the resize, as a baseline both for the offsets below and for the check that
    // shrinking back restores the layout.
    const QRect l1 = list1->geometry(), l2 = list2->geometry(), t1 = text1->geometry(), c = close->geometry();
    const QPoint bar = dialog.GetToolbar(1)->pos();
    dialog.resize(dialog.size() + QSize(200, 100));
    QCoreApplication::processEvents();
    // The 200 added pixels are split evenly, 100 to each list. One pixel of rounding is allowed
    // across, but heights and vertical moves must match exactly.
    EXPECT_NEAR(list1->width(), l1.width() + 100, 1);
    EXPECT_EQ(list1->height(), l1.height() + 100);
    EXPECT_NEAR(list2->x(), l2.x() + 100, 1);
    EXPECT_EQ(text1->y(), t1.y() + 100);
    EXPECT_EQ(close->geometry().topLeft(), c.topLeft() + QPoint(200, 100));
    EXPECT_NEAR(dialog.GetToolbar(1)->x(), bar.x() + 100, 1);
    EXPECT_EQ(dialog.GetToolbar(1)->y(), bar.y() + 100);
    dialog.resize(dialog.size() - QSize(200, 100));
    // The picture once the controls are back in place.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return close->geometry() == c && list1->geometry() == l1 && dialog.GetToolbar(1)->pos() == bar;
    }));
    EXPECT_FALSE(SavedScreenshot(dialog, u"kinship-dialog.png"_qs).isEmpty());
}

TEST(KinshipDetailDialog, FamilyLinesOfEachPath)
{
    Cousins family;
    using Entry = std::tuple<CPerson*, int32_t, int32_t>;
    // Flattens the list to tuples of person, relation and level, so that one comparison covers
    // content, length and order.
    auto entries = [](const CKinshipDetailDialog::DetailList& list) {
        std::vector<Entry> out;
        for (const auto& e : list)
            out.emplace_back(e.m_pPerson, e.m_nRelation, e.m_nLevel);
        return out;
    };
    // The level rises by one towards a parent and falls by one towards a child. The sibling step
    // with code 5 expands to three lines: Gustav and Hedvig at level 2, then Ulf as their son at
    // level 1. The whole path gives levels 0, 1, 2, 2, 1, 0.
    CKinship::Path cousin;
    cousin.Add({family.a, 0});
    cousin.Add({family.f, 1});
    cousin.Add({family.u, 5});
    cousin.Add({family.c, 3});
    EXPECT_EQ(entries(CKinshipDetailDialog::BuildDetailList(cousin)),
              (std::vector<Entry>{{family.a, 0, 0}, {family.f, 1, 1}, {family.g, 1, 2}, {family.h, 2, 2},
                                  {family.u, 3, 1}, {family.c, 3, 0}}));

    // Down from A's grandmother's side: the half brother through a mother
    // without a recorded father shows the shared mother; the path ends
    // below A, so levels are raised to start at 0.
    CKinship::Path half;
    // Counted from Fredrik at 0, Hedvig is at 1, Mårten at 0 and Nils at -1. Raising all by one
    // gives the expected 1, 2, 1, 0. Code 7 adds a line for the mother alone.
    half.Add({family.f, 0});
    half.Add({family.m, 7});
    half.Add({family.n, 3});
    EXPECT_EQ(entries(CKinshipDetailDialog::BuildDetailList(half)),
              (std::vector<Entry>{{family.f, 0, 1}, {family.h, 2, 2}, {family.m, 3, 1}, {family.n, 3, 0}}));

    // Null persons and codes outside 0..8 are passed over.
    CKinship::Path odd;
    // Each of the two bad steps has one fault: a null person with a valid code, and a valid person
    // with code 12. Both checks are thus tested separately, and Anna's line remains.
    odd.Add({family.a, 0});
    odd.Add({nullptr, 1});
    odd.Add({family.f, 12});
    EXPECT_EQ(entries(CKinshipDetailDialog::BuildDetailList(odd)), (std::vector<Entry>{{family.a, 0, 0}}));
}

TEST(KinshipDetailDialog, WritesEveryPathAndCopies)
{
    Cousins family;
    CKinship kinship;
    kinship.Compute(family.archive.persons, family.a, family.c);
    CKinshipDetailDialog dialog;
    // The kinship must be in place before Create, because the text is read straight after it,
    // before the dialog is shown.
    dialog.SetKinship(kinship);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), u"Släktskap i detalj"_qs);
    const QString text = dialog.GetTextField()->GetText();
    // Each level indents by three spaces, and the label comes from the relation: 1 is "far", 2 is
    // "mor", 3 is "son". The starting person has no label, and lines end in CR LF.
    EXPECT_EQ(text, u"Carl Holm är farbrors son (kusin) till Anna Holm:\r\n\r\n"
                    "Holm, Anna\r\n"
                    "   far:  Holm, Fredrik\r\n"
                    "      far:  Holm, Gustav\r\n"
                    "      mor:  Holm, Hedvig\r\n"
                    "   son:  Holm, Ulf\r\n"
                    "son:  Holm, Carl\r\n"_qs);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(SavedScreenshot(dialog, u"kinship-detail-dialog.png"_qs).isEmpty());
    // Emptied first, so that text left from earlier cannot make the copy check pass.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(dialog.SendCommand(IDC_KINSHIP_COPY));
    // The clipboard text is expected with bare line feeds, so these are turned back into CR LF
    // before the comparison with the field.
    EXPECT_EQ(QApplication::clipboard()->text().replace(u"\n"_qs, u"\r\n"_qs), text);
    // The field takes the added size, "Kopiera" moves down at the left,
    // "Stäng" keeps to the corner.
    QWidget* copy = dialog.GetDlgItem(IDC_KINSHIP_COPY);
    QWidget* close = dialog.GetDlgItem(Platform::IDOK);
    const QRect copyBefore = copy->geometry(), closeBefore = close->geometry();
    const QSize fieldBefore = dialog.GetTextField()->size();
    dialog.resize(dialog.size() + QSize(100, 60));
    QCoreApplication::processEvents();
    // Comparing whole rectangles checks that the buttons keep their size as well as where they
    // move.
    EXPECT_EQ(copy->geometry(), copyBefore.translated(0, 60));
    EXPECT_EQ(close->geometry(), closeBefore.translated(100, 60));
    EXPECT_EQ(dialog.GetTextField()->size(), fieldBefore + QSize(100, 60));
}

TEST(KinshipDetailDialog, ShowsTwentyPathsThenTheNote)
{
    // A with 25 sons, each (by a damage of the archive) in a family that
    // lists B: 25 paths.
    TestArchive archive;
    CPerson* a = archive.Man(u"Anders"_qs);
    CPerson* b = archive.Man(u"Bo"_qs);
    CFamily* own = archive.Family(a, archive.Woman(u"Anna"_qs));
    for (int i = 0; i < 25; ++i) {
        CPerson* son = archive.Man(u"Son%1"_qs.arg(i));
        // Each son is linked to the family from both sides. Bo is just added as a child to 25
        // separate families, which gives one path from Anders through each son.
        own->AddChild(son);
        son->SetFamilyAsChild(own);
        archive.Family(son, nullptr)->AddChild(b);
    }
    CKinship kinship;
    kinship.Compute(archive.persons, a, b);
    // The rest of the test means something only with more than 20 paths, so it stops here if the
    // archive did not produce them.
    ASSERT_EQ(kinship.GetPathCount(), 25u);

    QWidget owner;
    Platform::SetMainWindow(&owner);
    QStringList shown;
    // The note comes up while Create runs. The responder must therefore be set beforehand, and
    // accepting the box lets Create go on.
    Platform::CMessageBoxService::SetResponder([&](QMessageBox& box) {
        shown << box.text();
        box.accept();
    });
    CKinshipDetailDialog dialog;
    dialog.SetKinship(kinship);
    ASSERT_TRUE(dialog.Create());
    // The responder refers to the local list and the main window is a local widget, so both are
    // taken back before the test ends.
    Platform::CMessageBoxService::SetResponder(nullptr);
    Platform::SetMainWindow(nullptr);
    EXPECT_EQ(shown, QStringList{LoadResString(IDS_KINSHIP_FIRST_20)});
    // Each path is headed by one sentence containing " är ", and the family lines do not contain
    // it, so the count is the number of paths written: 20 of 25.
    EXPECT_EQ(dialog.GetTextField()->GetText().count(u" är "_qs), 20);
}

TEST(KinshipDialog, DocumentCommandOpensItThroughTheInstaller)
{
    CDoc doc;
    doc.OnNewDocument();
    auto enabled = [&] {
        Platform::CCmdUI ui(ID_KINSHIP);
        ui.DoUpdate(&doc, true);
        return ui.IsEnabled();
    };
    CPerson* person = NewPerson();
    GetPersons()->Add(person);
    doc.SetCurrentPerson(nullptr, person);
    // The command may already be registered in this process, so it is removed first to make the
    // disabled check independent of test order.
    GetCommandTable().Unregister(ID_KINSHIP, nullptr);
    EXPECT_FALSE(enabled()) << "nothing installed";
    InstallDiagramParts();
    // Checked before SetMainPerson is called: a current person and the installed parts are enough
    // to enable the command.
    EXPECT_TRUE(enabled());
    // The dialog between the main person and the active person.
    doc.SetMainPerson(person, false);
    bool shown = false;
    // Has to be set up before ExecuteCommand, which does not return while the modal dialog is
    // open. Any modal is closed, so a wrong dialog leaves the flag false and fails the test
    // instead of hanging it.
    AppTest::OnNextModal([&](QWidget& modal) {
        shown = qobject_cast<CKinshipDialog*>(&modal) != nullptr;
        modal.close();
    });
    EXPECT_TRUE(Platform::ExecuteCommand(&doc, ID_KINSHIP));
    EXPECT_TRUE(shown);
}

} // namespace
