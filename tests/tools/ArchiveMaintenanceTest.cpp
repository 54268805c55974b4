// The maintenance sheet "Underhåll av arkivet" offscreen: the letter case of
// names, the removal of unused places and sources through their list
// dialogs, and the reversal of place names.
#include "foundation/Icons.h"
#include "tests/tools/ToolTestSupport.h"

#include "app/Doc.h"
#include "app/controls/ListControls.h"
#include "model/AutoComplete.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/Place.h"
#include "model/Source.h"
#include "platform/Document.h"
#include "tests/app/AppTestSupport.h"
#include "tools/ArchiveMaintenanceDialog.h"
#include "tools/ArchiveMaintenanceNamesPage.h"
#include "tools/ArchiveMaintenancePlacesAndSourcesPage.h"
#include "tools/ToolIds.h"
#include "tools/UnusedPlacesDialog.h"
#include "tools/UnusedSourcesDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Tolvhus;
using namespace ToolTest;

namespace {

using Names = CArchiveMaintenanceNamesPage;

// Records what each update sent through the document carries, so a test can compare the whole list
// and notice a missing or an extra notification as well as a wrong one.
struct RecordingView : Platform::CView {
    void OnUpdate(Platform::CView*, int32_t, CObject* data) override
    {
        // The cast gives null both when no data came along and when the data is of another type;
        // either way -1 is stored, so such an update still counts and breaks an exact comparison.
        auto* h = dynamic_cast<CUpdateHint*>(data);
        kinds.push_back(h ? h->m_nKind : -1);
    }
    std::vector<int32_t> kinds;
};

// Runs `act` on the next modal window that opens; fails the test when none
// opens within a few seconds.
using AppTest::OnNextModal;

using AppTest::SavedScreenshot;

// Gives each test the document of the base fixture with a recording view attached and a plain
// widget as main window and parent of the sheets. The helpers add records straight to the
// document's collections, so a new place or source counts as unused until the test ties it to an
// event.
class Maintenance : public AppTest::DocFixture {
protected:
    // The base runs first because `doc` is used right after it. The view is attached before the
    // test body, so updates sent from there are recorded.
    void SetUp() override
    {
        DocFixture::SetUp();
        Platform::SetMainWindow(&owner);
        doc->AddView(&view);
    }
    // Undoes SetUp in reverse: the view leaves the document while both still exist, and the main
    // window pointer is cleared before `owner` is destroyed along with the fixture.
    void TearDown() override
    {
        doc->RemoveView(&view);
        Platform::SetMainWindow(nullptr);
        DocFixture::TearDown();
    }

    // Appends in call order, which the tests on collection order rely on. The pointer returned is
    // for tying the place to an event; the collection keeps the record.
    CPlace* Place(const QString& name)
    {
        auto* place = NewPlace();
        place->SetName(name);
        GetPlaces()->Add(place);
        return place;
    }
    CSource* Source(const QString& name)
    {
        auto* source = NewSource();
        source->SetName(name);
        GetSources()->Add(source);
        return source;
    }
    // Returns the event it was given, so that a place can be set in the same expression.
    static CEvent* Cite(CEvent* event, CSource* source)
    {
        CSourceCitation citation;
        citation.SetSource(source);
        event->SetCitation(citation);
        return event;
    }
    // The names of the places (or sources) in collection order.
    template <typename Collection>
    static QStringList NamesOf(const Collection* records)
    {
        QStringList names;
        for (auto* record : *records)
            names << record->GetName();
        return names;
    }
    template <typename Collection>
    static bool AnyMarked(const Collection* records)
    {
        // The mark is a flag bit kept in the records themselves, so one left behind would outlive
        // the search or dialog that set it. The tests call this afterwards to see that none
        // remains.
        for (auto* record : *records)
            if (record->m_nFlags & CArchiveMaintenancePlacesAndSourcesPage::RemovalMark)
                return true;
        return false;
    }

    // The page made and shown in a sheet of its own, without a modal loop.
    template <typename Page>
    std::unique_ptr<Platform::CPropertySheet> Show(Page& page)
    {
        // The sheet refers to the caller's page and doesn't copy it, so callers declare the page
        // before the sheet; locals are destroyed in reverse order, and the sheet then goes first.
        auto sheet = std::make_unique<Platform::CPropertySheet>(QStringLiteral("Underhåll av arkivet"), &owner);
        sheet->AddPage(&page);
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and can't be used
        // in a function that returns one.
        EXPECT_TRUE(sheet->Create());
        sheet->show();
        return sheet;
    }
    // Clicks as a user would. The click is synchronous: a modal dialog or message that the button
    // opens is over when this returns. A failed assertion here leaves only this helper, not the
    // calling test.
    static void Press(Platform::CPropertyPage& page, uint32_t id)
    {
        auto* button = page.GetDlgItemAs<QAbstractButton>(int(id));
        ASSERT_NE(button, nullptr);
        // Qt ignores click() on a disabled button, so without this check the test would go on as
        // if the command had run.
        ASSERT_TRUE(button->isEnabled());
        button->click();
    }

    QWidget owner;
    RecordingView view;
};

} // namespace

// ---------------------------------------------------------------- name case

TEST(NameCase, WordsAndTheirCase)
{
    // With `wordEnd` 0 every word is converted; otherwise only words whose last character is
    // `wordEnd`, and the rest keep their case.
    struct Case {
        const char16_t* text;
        int mode;
        char16_t wordEnd;
        const char16_t* expected;
    };
    // The star is no separator but part of its word. "nils*kalle" is thus one word ending in e,
    // and "*nils" one ending in s, so neither is converted for '*'. A colon does separate, so
    // "3:e" holds the word "e", which becomes "E".
    const Case cases[] = {
        {u"anna-lena", Names::ModeCapitalised, 0, u"Anna-Lena"},
        {u"d'artagnan", Names::ModeCapitalised, 0, u"D'Artagnan"},
        {u"von essen", Names::ModeCapitalised, 0, u"Von Essen"},
        {u"mcdonald", Names::ModeCapitalised, 0, u"Mcdonald"},
        {u"ÅSA", Names::ModeCapitalised, 0, u"Åsa"},
        {u"per2", Names::ModeUpper, 0, u"PER2"},
        {u"åsa-öberg", Names::ModeUpper, 0, u"ÅSA-ÖBERG"},
        {u"britt-marie nils*", Names::ModeUpper, u'*', u"britt-marie NILS*"},
        {u"BRITT-MARIE NILS*", Names::ModeCapitalised, u'*', u"BRITT-MARIE Nils*"},
        {u"*nils", Names::ModeUpper, u'*', u"*nils"},
        {u"nils*kalle", Names::ModeUpper, u'*', u"nils*kalle"},
        {u"3:e NILS", Names::ModeCapitalised, 0, u"3:E Nils"},
        {u"", Names::ModeUpper, 0, u""},
    };
    // Parallel arrays: word i begins at starts[i] and has lengths[i] characters, so "anna-lena"
    // gives starts 0 and 5, lengths 4 and 4. They are reused for all cases, so SplitWords has to
    // drop the words of the previous text.
    CArray<uint32_t> starts;
    CArray<uint32_t> lengths;
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        Names::SplitWords(text, starts, lengths);
        EXPECT_EQ(Names::ConvertWordCase(text, starts, lengths, c.mode, c.wordEnd), QString::fromUtf16(c.expected));
    }
}

TEST(NameCase, TheThirtySevenSeparatorsAndNothingElseSplitWords)
{
    // 32 ASCII characters and five from Latin-1. The star is left out, which is what lets it stay
    // at the end of a word and mark it.
    const QString separators = QStringLiteral(" !\"#$%&'()+,-./:;<=>?@[\\]^_`{|}~") + QChar(0xA3) + QChar(0xA4) +
                               QChar(0xA7) + QChar(0xA8) + QChar(0xBD);
    CArray<uint32_t> starts;
    CArray<uint32_t> lengths;
    for (char16_t c = 1; c < 0x300; ++c) {
        // The character under test sits at index 2 of five. If it separates, the words are "ab" at
        // 0 and "cd" at 3; if not, the whole text is one word of length 5.
        const QString text = QStringLiteral("ab") + QChar(c) + QStringLiteral("cd");
        Names::SplitWords(text, starts, lengths);
        if (separators.contains(QChar(c))) {
            // Fatal, because the lines after it index the second word.
            ASSERT_EQ(starts.GetCount(), 2u) << int(c);
            EXPECT_EQ(starts[1], 3u);
            EXPECT_EQ(lengths[0], 2u);
            EXPECT_EQ(lengths[1], 2u);
        } else {
            ASSERT_EQ(starts.GetCount(), 1u) << int(c);
            EXPECT_EQ(lengths[0], 5u);
        }
    }
    // Runs of separators at both ends give no empty words.
    Names::SplitWords(QStringLiteral("--a  b.."), starts, lengths);
    // In "--a  b.." the letters stand at 2 and 5; the doubled hyphens, blanks and full stops add
    // no entries.
    ASSERT_EQ(starts.GetCount(), 2u);
    EXPECT_EQ(starts[0], 2u);
    EXPECT_EQ(starts[1], 5u);
}

TEST_F(Maintenance, ButtonsConvertTheirFieldTrimTheBlanksAndTellTheViews)
{
    // The star marks one word of the given names, and only that word reacts to the two CALL
    // buttons. Per has no star, so those buttons leave his names alone. The outer blanks are there
    // to be trimmed.
    CPerson* anna = AddPerson(QStringLiteral("  anna-lena britt* "), CPerson::Woman, QStringLiteral("von essen"));
    CPerson* per = AddPerson(QStringLiteral("PER"), CPerson::Man, QStringLiteral(" ström "));
    CArchiveMaintenanceNamesPage page;
    auto sheet = Show(page);
    AppTest::BoxScript boxes;

    struct Step {
        uint32_t button;
        const char* annaGiven;
        const char* annaSurname;
        const char* perGiven;
        const char* perSurname;
    };
    // The steps build on each other: each row is the state after its button, starting from the row
    // above. Per's surname keeps its blanks through four steps, since a button trims only the
    // field it converts, and loses them at the first surname button.
    const Step steps[] = {
        {IDC_MAINTENANCE_CALL_UPPER, "anna-lena BRITT*", "von essen", "PER", " ström "},
        {IDC_MAINTENANCE_GIVEN_LOWER, "Anna-Lena Britt*", "von essen", "Per", " ström "},
        {IDC_MAINTENANCE_GIVEN_UPPER, "ANNA-LENA BRITT*", "von essen", "PER", " ström "},
        {IDC_MAINTENANCE_CALL_LOWER, "ANNA-LENA Britt*", "von essen", "PER", " ström "},
        {IDC_MAINTENANCE_SURNAMES_LOWER, "ANNA-LENA Britt*", "Von Essen", "PER", "Ström"},
        {IDC_MAINTENANCE_SURNAMES_UPPER, "ANNA-LENA Britt*", "VON ESSEN", "PER", "STRÖM"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        // Hints, modified flag and messages are reset before each press, so the checks below see
        // this button alone. One hint is expected per press, not one per person.
        view.kinds.clear();
        doc->SetModifiedFlag(false);
        boxes.boxes.clear();
        Press(page, s.button);
        EXPECT_EQ(anna->GetGivenNames(), QString::fromUtf8(s.annaGiven));
        EXPECT_EQ(anna->GetSurnames(), QString::fromUtf8(s.annaSurname));
        EXPECT_EQ(per->GetGivenNames(), QString::fromUtf8(s.perGiven));
        EXPECT_EQ(per->GetSurnames(), QString::fromUtf8(s.perSurname));
        EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Konverteringen är utförd")});
        EXPECT_EQ(view.kinds, std::vector<int32_t>{HintTextsChanged});
        EXPECT_TRUE(doc->IsModified());
    }
    // The completion lists know the new surnames only.
    EXPECT_TRUE(GetSurnameList().GetList().contains(QStringLiteral("STRÖM")));
    EXPECT_FALSE(GetSurnameList().GetList().contains(QStringLiteral("von essen")));
}

TEST_F(Maintenance, LastSearchResultIsTheScopeOnlyWhenChosenAndNotEmpty)
{
    CPerson* anna = Woman(QStringLiteral("anna"));
    CPerson* per = Man(QStringLiteral("per"));
    {
        // With an empty search result the choice of the last result is disabled and all persons
        // are preselected.
        CArchiveMaintenanceNamesPage page;
        auto sheet = Show(page);
        EXPECT_TRUE(page.GetDlgItemAs<QAbstractButton>(int(IDC_MAINTENANCE_ALL_PERSONS))->isChecked());
        EXPECT_FALSE(page.GetDlgItem(int(IDC_MAINTENANCE_LAST_RESULT))->isEnabled());
    }
    // Only Per is in the search result; Anna is there to show that persons outside it stay
    // untouched. A new page is made after the result has been filled.
    GetSearchResult()->Add(per);
    CArchiveMaintenanceNamesPage page;
    auto sheet = Show(page);
    AppTest::BoxScript boxes;
    auto* last = page.GetDlgItemAs<QAbstractButton>(int(IDC_MAINTENANCE_LAST_RESULT));
    ASSERT_TRUE(last->isEnabled());
    last->click();
    Press(page, IDC_MAINTENANCE_GIVEN_UPPER);
    EXPECT_EQ(per->GetGivenNames(), QStringLiteral("PER"));
    EXPECT_EQ(anna->GetGivenNames(), QStringLiteral("anna"));
    // Emptied again so that no pointer to Per stays in the search result after the test.
    GetSearchResult()->RemoveAll();
}

TEST_F(Maintenance, SheetHasOnlyStaengWhichClosesIt)
{
    SetUpIconTheme(); // as the program does at start-up: the pages' icons
    Man(QStringLiteral("Per"));
    CArchiveMaintenanceDialog dialog(&owner);
    // Set inside the callback, so the check at the end proves that the callback got past its
    // assertions; a fatal one would leave only the lambda.
    bool checked = false;
    // Registered before DoModal, which blocks until the sheet is closed.
    OnNextModal([&](QWidget& window) {
        // A cast to a reference throws if another kind of window has opened.
        auto& sheet = dynamic_cast<CArchiveMaintenanceDialog&>(window);
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Underhåll av arkivet"));
        EXPECT_EQ(sheet.GetDlgItem(Platform::IDOK), nullptr);
        EXPECT_EQ(sheet.GetDlgItem(Platform::IDCANCEL), nullptr);
        auto* close = sheet.GetDlgItemAs<QPushButton>(Platform::ID_APPLY_NOW);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), QStringLiteral("Stäng"));
        EXPECT_TRUE(close->isEnabled());
        EXPECT_EQ(sheet.GetPageCount(), 2);
        EXPECT_FALSE(SavedScreenshot(sheet, QStringLiteral("maintenance-names.png")).isEmpty());
        sheet.SetActivePage(1);
        EXPECT_FALSE(SavedScreenshot(sheet, QStringLiteral("maintenance-places.png")).isEmpty());
        checked = true;
        close->click();
    });
    // The sheet has no OK button, yet closing it through "Stäng" gives IDOK.
    EXPECT_EQ(dialog.DoModal(), Platform::IDOK);
    EXPECT_TRUE(checked);
}

// ---------------------------------------------------------------- places and sources

TEST_F(Maintenance, UseThroughPersonsPartnersAndFamiliesWithoutPartners)
{
    // Each place and source but one is used in its own way: through a person's event, through the
    // event of a couple, or through a family without partners. If one of these routes were not
    // searched, its record would turn up among the unused.
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* per = Man(QStringLiteral("Per"));
    CFamily* married = Family(per, anna);
    CFamily* orphanFamily = Family(nullptr, nullptr);
    CPlace* birth = Place(QStringLiteral("Umeå"));
    CPlace* wedding = Place(QStringLiteral("Lövånger"));
    CPlace* lonely = Place(QStringLiteral("Kåge"));
    CPlace* unused = Place(QStringLiteral("Skellefteå"));
    CSource* church = Source(QStringLiteral("Husförhör"));
    CSource* familySource = Source(QStringLiteral("Lysning"));
    CSource* unusedSource = Source(QStringLiteral("Bouppteckning"));
    AddEvent(anna, 1, Exact(1900))->SetPlace(birth);
    Cite(AddEvent(per, 1, Exact(1898)), church);
    AddFamilyEvent(married, 3, Exact(1920))->SetPlace(wedding);
    // A family whose events no partner reaches still uses its place and source.
    CEvent* orphanEvent = AddFamilyEvent(orphanFamily, 3, Exact(1930));
    orphanEvent->SetPlace(lonely);
    Cite(orphanEvent, familySource);

    const CPointerArray<CPlace> places = CArchiveMaintenancePlacesAndSourcesPage::FindUnusedPlaces();
    ASSERT_EQ(places.GetCount(), 1u);
    EXPECT_EQ(places[0], unused);
    const CPointerArray<CSource> sources = CArchiveMaintenancePlacesAndSourcesPage::FindUnusedSources();
    ASSERT_EQ(sources.GetCount(), 1u);
    EXPECT_EQ(sources[0], unusedSource);
    // The searches must clear their marks on used and unused records alike.
    EXPECT_FALSE(AnyMarked(GetPlaces()));
    EXPECT_FALSE(AnyMarked(GetSources()));
}

TEST_F(Maintenance, AllUsedTellsSoAndDisablesTheButtonForGood)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    // One event carries both the citation and the place, which is enough to make both records
    // used.
    Cite(AddEvent(anna, 1, Exact(1900)), Source(QStringLiteral("Husförhör")))->SetPlace(Place(QStringLiteral("Umeå")));
    CArchiveMaintenancePlacesAndSourcesPage page;
    auto sheet = Show(page);
    AppTest::BoxScript boxes;
    Press(page, IDC_MAINTENANCE_REMOVE_PLACES);
    Press(page, IDC_MAINTENANCE_REMOVE_SOURCES);
    // No list dialog opens when nothing is unused, just a message for each button, in the order
    // pressed.
    EXPECT_EQ(boxes.Texts(), (QStringList{QStringLiteral("Alla platser används."), QStringLiteral("Alla källor används.")}));
    EXPECT_FALSE(page.GetDlgItem(int(IDC_MAINTENANCE_REMOVE_PLACES))->isEnabled());
    EXPECT_FALSE(page.GetDlgItem(int(IDC_MAINTENANCE_REMOVE_SOURCES))->isEnabled());
    // The flag isn't reset earlier in this test, so neither the setup nor the two presses may set
    // it.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(Maintenance, OkDeletesExactlyTheRemovedPlaces)
{
    Woman(QStringLiteral("Anna"));
    // Added out of alphabetical order, so that the sorted rows of the dialog can be told from the
    // collection, which keeps the order of adding.
    for (const char* name : {"Eda", "Bjurholm", "Arvidsjaur", "Dorotea", "Claesborg"})
        Place(QString::fromUtf8(name));
    doc->SetModifiedFlag(false);
    CArchiveMaintenancePlacesAndSourcesPage page;
    auto sheet = Show(page);
    OnNextModal([&](QWidget& window) {
        auto& dialog = dynamic_cast<CUnusedPlacesDialog&>(window);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Oanvända platser"));
        CAdvancedListCtrl* list = dialog.GetList();
        ASSERT_EQ(list->GetItemCount(), 5);
        EXPECT_TRUE(list->isHeaderHidden());
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Arvidsjaur"));
        EXPECT_EQ(list->topLevelItem(4)->text(0), QStringLiteral("Eda"));
        // OK stays disabled until something has been removed from the list.
        EXPECT_FALSE(dialog.GetDlgItem(Platform::IDOK)->isEnabled());
        EXPECT_FALSE(SavedScreenshot(dialog, QStringLiteral("unused-places.png")).isEmpty());
        // "Ta bort" on the first row: the new first row is selected.
        dialog.OnRemove();
        int row = -1;
        ASSERT_TRUE(list->GetSelectedItem(row));
        EXPECT_EQ(row, 0);
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Bjurholm"));
        // The Delete key on the third row (Dorotea): the row before follows.
        list->SelectItem(2);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        // sendEvent delivers at once, so the row is already gone on the next line, and the event
        // can live on the stack.
        QApplication::sendEvent(list, &del);
        ASSERT_TRUE(list->GetSelectedItem(row));
        EXPECT_EQ(list->topLevelItem(row)->text(0), QStringLiteral("Claesborg"));
        EXPECT_TRUE(dialog.GetDlgItem(Platform::IDOK)->isEnabled());
        dialog.GetDlgItemAs<QPushButton>(Platform::IDOK)->click();
    });
    Press(page, IDC_MAINTENANCE_REMOVE_PLACES);
    // Arvidsjaur and Dorotea are gone; the other three keep their order in the collection, not
    // that of the dialog.
    EXPECT_EQ(NamesOf(GetPlaces()), (QStringList{QStringLiteral("Eda"), QStringLiteral("Bjurholm"), QStringLiteral("Claesborg")}));
    EXPECT_FALSE(AnyMarked(GetPlaces()));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(Maintenance, RemoveAllThenCancelDeletesNothingAndLeavesTheArchiveAsItWas)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    AddEvent(anna, 1, Exact(1900))->SetPlace(Place(QStringLiteral("Umeå")));
    Source(QStringLiteral("Husförhör"));
    Source(QStringLiteral("Mantalslängd"));
    doc->SetModifiedFlag(false);
    // The stored bytes serve as a snapshot: a change to anything that is serialised shows up, not
    // just a missing source.
    const QByteArray before = AppTest::Store([&](CArchive& ar) { doc->Serialize(ar); });
    CArchiveMaintenancePlacesAndSourcesPage page;
    auto sheet = Show(page);
    // First the Cancel button, then reject(), which is what Escape calls in a Qt dialog. The
    // second round also shows that a cancelled removal leaves the page's button enabled and lists
    // both sources again.
    for (bool escape : {false, true}) {
        OnNextModal([&](QWidget& window) {
            auto& dialog = dynamic_cast<CUnusedSourcesDialog&>(window);
            EXPECT_EQ(dialog.GetList()->GetItemCount(), 2);
            dialog.OnRemoveAll();
            EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
            EXPECT_FALSE(dialog.GetDlgItem(int(IDC_UNUSED_REMOVE))->isEnabled());
            EXPECT_FALSE(dialog.GetDlgItem(int(IDC_UNUSED_REMOVE_ALL))->isEnabled());
            // An empty list leaves nothing to remove, but the removals made still await
            // confirmation, so OK is enabled.
            EXPECT_TRUE(dialog.GetDlgItem(Platform::IDOK)->isEnabled());
            if (escape)
                dialog.reject();
            else
                dialog.GetDlgItemAs<QPushButton>(Platform::IDCANCEL)->click();
        });
        Press(page, IDC_MAINTENANCE_REMOVE_SOURCES);
        EXPECT_EQ(GetSources()->GetCount(), 2u);
        EXPECT_FALSE(AnyMarked(GetSources()));
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(AppTest::Store([&](CArchive& ar) { doc->Serialize(ar); }), before);
    }
}

TEST_F(Maintenance, ReversingTwiceRestoresTheNames)
{
    // The parts between commas are trimmed, reversed and joined with a comma and a blank. An empty
    // part in the middle is kept, so "a,,b" becomes "b, , a", while the one after the last comma
    // is dropped, so "Ö," becomes "Ö".
    Place(QStringLiteral("Kåsböle 5, Lövånger, Västerbotten"));
    Place(QStringLiteral("a,,b"));
    Place(QStringLiteral("  Umeå  "));
    Place(QStringLiteral("Ö,"));
    CArchiveMaintenancePlacesAndSourcesPage page;
    auto sheet = Show(page);
    AppTest::BoxScript boxes;
    Press(page, IDC_MAINTENANCE_REVERSE_PLACES);
    EXPECT_EQ(NamesOf(GetPlaces()), (QStringList{QStringLiteral("Västerbotten, Lövånger, Kåsböle 5"),
                                                 QStringLiteral("b, , a"), QStringLiteral("Umeå"), QStringLiteral("Ö")}));
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Konverteringen är utförd")});
    // One hint for the whole conversion, not one for each of the four places.
    EXPECT_EQ(view.kinds, std::vector<int32_t>{HintTextsChanged});
    EXPECT_TRUE(doc->IsModified());
    // The second pass starts from the tidied names. It brings back the order of the parts but not
    // the original spacing: "a,,b" ends as "a, , b", and "Umeå" stays without its blanks.
    Press(page, IDC_MAINTENANCE_REVERSE_PLACES);
    EXPECT_EQ(NamesOf(GetPlaces()), (QStringList{QStringLiteral("Kåsböle 5, Lövånger, Västerbotten"),
                                                 QStringLiteral("a, , b"), QStringLiteral("Umeå"), QStringLiteral("Ö")}));
}
