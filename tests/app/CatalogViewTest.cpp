/*
 * Runs a catalog view on a document beside a second view that records the hints it receives.
 * Selecting a row makes that person current in the document, which tells the other views; in the
 * other direction, hints make the catalog fill, sort, insert or remove rows and choose a new
 * selection. The persons, the current person and the search result are reached through global
 * functions, so the tests change them first and then send the matching hint. Column widths go by
 * way of the stored settings, and popups and dialogs are replaced by hooks that note the calls.
 */
#include "app/AppIds.h"
#include "app/CatalogListCtrl.h"
#include "app/CatalogView.h"
#include "app/Doc.h"
#include "app/InvertedTabCtrl.h"
#include "app/PersonDialogHooks.h"
#include "app/ProgramSettings.h"
#include "model/Multimedia.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/Note.h"
#include "model/PersonIdentification.h"
#include "model/PersonPopupHooks.h"
#include "model/PersonStatisticsHooks.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "platform/Command.h"
#include "platform/MessageBoxService.h"
#include "platform/ResourceScript.h"
#include "platform/Window.h"
#include "tests/app/FakeLayers.h"
#include "tests/app/MainWindowTestSupport.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QTest>

#include <memory>

using namespace Tolvhus;

namespace {

// Another view of the document: records the hints it is sent.
class CRecordingView : public Platform::CView {
public:
    // The data may be null, as in a plain update of all views. The person is then cleared, so that
    // m_pLast belongs to the latest hint and not to an earlier one.
    void OnUpdate(Platform::CView*, int32_t hint, CObject* data) override
    {
        auto* h = dynamic_cast<CUpdateHint*>(data);
        m_hints << hint;
        m_pLast = h ? h->m_pData : nullptr;
    }
    QList<int32_t> m_hints;
    CPerson* m_pLast = nullptr;
};

// Sets up a new document with four persons and attaches two views to it: the catalog under test
// and the recorder.
class CatalogView : public MainWindowTest::SettingsFixture {
protected:
    void SetUp() override
    {
        MainWindowTest::SettingsFixture::SetUp();
        m_savedIdentification = g_personIdentification;
        g_personIdentification = CPersonIdentification(CPersonIdentification::SurnameFirst, CPersonIdentification::LifeYears);
        m_nSavedAutoSelect = g_nAutoSelect;
        doc = std::make_unique<CDoc>();
        doc->OnNewDocument();
        for (const auto& [given, surname] : {std::pair{"Anna", "Berg"}, {"Bo", "Ek"}, {"Carl", "Al"}, {"Dora", "Dal"}})
            Add(QString::fromUtf8(given), QString::fromUtf8(surname));
        view = std::make_unique<CCatalogView>();
        view->resize(400, 500);
        // Attaching does not fill the catalog. A test calls OnInitialUpdate() itself, after it has
        // set the sort order, the start choice or further persons.
        doc->AddView(view.get());
        doc->AddView(&other);
    }
    void TearDown() override
    {
        // The document keeps pointers to its views, so both are detached before the catalog view
        // is destroyed, and the document goes last.
        doc->RemoveView(&other);
        doc->RemoveView(view.get());
        view.reset();
        doc.reset();
        g_personIdentification = m_savedIdentification;
        g_nAutoSelect = m_nSavedAutoSelect;
        // Entries left in m_boxes fail the test here, and the failure message lists them.
        EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(u'|').toStdString();
        MainWindowTest::SettingsFixture::TearDown();
    }
    // The person goes straight into the archive's list and no hint is sent, so a view that is
    // already filled does not know of him until the test tells it.
    CPerson* Add(const QString& given, const QString& surname)
    {
        auto* person = new CPerson(false);
        person->SetGivenNames(given);
        person->SetSurnames(surname);
        GetPersons()->InsertSorted(person);
        return person;
    }
    // Returns the first person with these given names, or null. The given names in the fixture are
    // all different, so they serve as keys.
    CPerson* Named(const QString& given) const
    {
        for (CPerson* p : *GetPersons())
            if (p->GetGivenNames() == given)
                return p;
        return nullptr;
    }
    CCatalogListCtrl* Catalog() const { return view->GetCatalogList(); }

    std::unique_ptr<CDoc> doc;
    std::unique_ptr<CCatalogView> view;
    CRecordingView other;
    CPersonIdentification m_savedIdentification;
    int32_t m_nSavedAutoSelect = 0;
};

} // namespace

TEST_F(CatalogView, TheFirstUpdateFillsTheListsAndSelectsTheStartRow)
{
    GetPersons()->Sort(0, 1);
    // Without a main person this choice falls back to row 0, which by name is Carl Al.
    g_nAutoSelect = AutoSelectMainPerson; // no main person: row 0
    view->OnInitialUpdate();
    EXPECT_EQ(view->GetVisibleList(), Catalog());
    EXPECT_EQ(view->GetPersonCount(), 4);
    EXPECT_EQ(view->GetTabCtrl()->count(), 2);
    EXPECT_EQ(view->GetTabCtrl()->tabText(0), QStringLiteral("  Katalog  "));
    EXPECT_EQ(view->GetTabCtrl()->tabText(1), QStringLiteral("  Sökresultat  "));
    EXPECT_EQ(Catalog()->GetColumnCount(), 9);
    EXPECT_EQ(Catalog()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Plats"));
    EXPECT_EQ(Catalog()->GetSelectedPerson(), Named(QStringLiteral("Carl")));
    // The selection made the person current and told the other views.
    EXPECT_EQ(GetCurrentPerson(), Named(QStringLiteral("Carl")));
    // Taking the last element of an empty list is not allowed, so the test stops here if no hint
    // came.
    ASSERT_FALSE(other.m_hints.isEmpty());
    EXPECT_EQ(other.m_hints.last(), HintCurrentPerson);
    EXPECT_EQ(other.m_pLast, Named(QStringLiteral("Carl")));
}

// The catalog takes a copy of the persons made beforehand (by an import)
// instead of copying the list, but never one the archive's list has moved on
// from; and a long catalog is selected in once its last row is in.
TEST_F(CatalogView, AnOfferedCopyIsTakenOnlyWhileCurrentAndALongCatalogIsSelectedInWhenFull)
{
    GetPersons()->Sort(0, 1);
    g_nAutoSelect = AutoSelectMainPerson; // no main person: row 0
    view->OnInitialUpdate();
    auto names = [&] {
        QStringList shown;
        for (int row = 0; row < Catalog()->GetItemCount(); ++row)
            shown << Catalog()->GetPersons().GetAt(row)->GetGivenNames();
        return shown;
    };

    // Taken once: the copy's slots are the catalog's now.
    auto copy = std::make_unique<CPersons>(*GetPersons());
    // The address of the array is remembered. Finding the same address in the catalog afterwards
    // proves that the array was taken over and not copied again.
    CPerson* const* copied = copy->GetData();
    doc->OfferPersonsCopy(std::move(copy));
    doc->UpdateAllViews(nullptr, 0, nullptr);
    EXPECT_EQ(Catalog()->GetPersons().GetData(), copied);
    EXPECT_EQ(names(), QStringList({"Carl", "Anna", "Dora", "Bo"}));
    // The update above used the offer up, so there is nothing left to take.
    EXPECT_EQ(doc->TakePersonsCopy(), nullptr);

    // A copy made before a person joined is not taken.
    doc->OfferPersonsCopy(std::make_unique<CPersons>(*GetPersons()));
    // Eva joins after the copy was made. Had the catalog used that copy, she would be missing from
    // the five names below.
    Add(QStringLiteral("Eva"), QStringLiteral("Berg"));
    doc->UpdateAllViews(nullptr, 0, nullptr);
    EXPECT_EQ(names(), QStringList({"Carl", "Anna", "Eva", "Dora", "Bo"}));
    doc->OfferPersonsCopy(std::make_unique<CPersons>(*GetPersons()));
    // The same persons in another order also make a copy out of date, since the catalog would show
    // its rows in the old order.
    GetPersons()->Sort(0, CatalogColumnSortKey(CatalogColumnBirthDate));
    EXPECT_EQ(doc->TakePersonsCopy(), nullptr) << "sorted otherwise since";

    // In steps: no row is selected, nobody made current, until the last row.
    const int savedStep = CCatalogListCtrl::GetRowsAStep();
    CCatalogListCtrl::SetRowsAStep(2);
    GetPersons()->Sort(0, 1);
    // Without a current person beforehand, the checks below can tell that the filling itself makes
    // nobody current until it is done.
    doc->SetCurrentPerson(nullptr, nullptr);
    doc->OfferPersonsCopy(std::make_unique<CPersons>(*GetPersons()));
    doc->UpdateAllViews(nullptr, 0, nullptr);
    EXPECT_EQ(Catalog()->GetItemCount(), 2);
    EXPECT_EQ(Catalog()->GetSelectedPerson(), nullptr);
    EXPECT_EQ(GetCurrentPerson(), nullptr);
    // Two of the five rows are in view, so two passes, to 4 and 5, finish the filling. The limit
    // of ten keeps a filling that never ends from hanging the test.
    for (int i = 0; i < 10 && Catalog()->IsFilling(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(view->GetPersonCount(), 5);
    EXPECT_EQ(names(), QStringList({"Carl", "Anna", "Eva", "Dora", "Bo"}));
    EXPECT_EQ(Catalog()->GetSelectedPerson(), Named(QStringLiteral("Carl")));
    EXPECT_EQ(GetCurrentPerson(), Named(QStringLiteral("Carl")));

    // A search result shown meanwhile stays shown; the catalog is whole and
    // was selected in before it.
    doc->OfferPersonsCopy(std::make_unique<CPersons>(*GetPersons()));
    doc->UpdateAllViews(nullptr, 0, nullptr);
    ASSERT_TRUE(Catalog()->IsFilling());
    GetSearchResult()->Add(Named(QStringLiteral("Dora")));
    // The hint arrives while the catalog is half full. The catalog is completed and selects Carl
    // first, and then the search result comes forward and makes Dora current. In the opposite
    // order Carl would end up as the current person.
    doc->UpdateAllViewsWithHint(nullptr, HintSearchResult, nullptr);
    CCatalogListCtrl::SetRowsAStep(savedStep);
    EXPECT_FALSE(Catalog()->IsFilling());
    EXPECT_EQ(Catalog()->GetSelectedPerson(), Named(QStringLiteral("Carl")));
    EXPECT_EQ(view->GetVisibleList(), view->GetSearchList());
    EXPECT_EQ(view->GetTabCtrl()->currentIndex(), CCatalogView::TabSearchResult);
    EXPECT_EQ(GetCurrentPerson(), Named(QStringLiteral("Dora")));
}

TEST_F(CatalogView, StartRowByTheStartupChoice)
{
    GetPersons()->Sort(0, 1);
    doc->SetMainPerson(Named(QStringLiteral("Bo")), false);
    g_nAutoSelect = AutoSelectMainPerson;
    view->OnInitialUpdate();
    EXPECT_EQ(Catalog()->GetSelectedPerson(), Named(QStringLiteral("Bo")));

    // Bo is still the main person, but this choice does not fall back on him: without bookmarks it
    // goes to row 0.
    g_nAutoSelect = AutoSelectFirstBookmark; // no bookmarks: row 0
    view->OnInitialUpdate();
    EXPECT_EQ(Catalog()->GetSelectedPerson(), Named(QStringLiteral("Carl")));
}

TEST_F(CatalogView, SelectingARowMakesThePersonCurrentAndSendsHintThree)
{
    view->OnInitialUpdate();
    // The first update has already sent hints. They are cleared so that the exact list below holds
    // just what the selection sends.
    other.m_hints.clear();
    CPerson* dora = Named(QStringLiteral("Dora"));
    Catalog()->SelectPerson(dora);
    EXPECT_EQ(GetCurrentPerson(), dora);
    EXPECT_EQ(GetMarkedPerson(), dora);
    EXPECT_EQ(other.m_hints, QList<int32_t>({HintCurrentPerson}));
    EXPECT_EQ(other.m_pLast, dora);

    // A current person set elsewhere is selected here without a new hint.
    other.m_hints.clear();
    CPerson* anna = Named(QStringLiteral("Anna"));
    // The change is made in the document and not in the catalog, which has to pick it up and move
    // its own selection.
    doc->SetCurrentPerson(&other, anna);
    EXPECT_EQ(Catalog()->GetSelectedPerson(), anna);
}

TEST_F(CatalogView, ACreatedPersonIsInsertedAndSelectedAndADeletedOneGivesWayToTheNext)
{
    view->OnInitialUpdate();
    CPerson* eva = Add(QStringLiteral("Eva"), QStringLiteral("Cronstedt"));
    CUpdateHint created(HintPersonCreated, eva);
    // Add() has put Eva in the archive's list, and this hint makes the catalog insert her as well
    // and select her.
    view->OnUpdate(nullptr, HintPersonCreated, &created);
    EXPECT_EQ(view->GetPersonCount(), 5);
    EXPECT_EQ(Catalog()->GetSelectedPerson(), eva);

    // Deleting the selected person selects the row that followed it and makes it current.
    int row = -1;
    ASSERT_TRUE(Catalog()->GetSelectedItem(row));
    // The row that follows is read before the deletion, because that person moves up into the
    // freed row.
    CPerson* next = Catalog()->GetPersons().GetAt(row + 1);
    // The order matters: out of the archive's list first, then the hint, and the object is deleted
    // last. The view still has to find the person's row from the pointer, so the object must exist
    // while the hint is handled.
    GetPersons()->Remove(eva);
    CUpdateHint deleted(HintPersonDeleted, eva);
    view->OnUpdate(nullptr, HintPersonDeleted, &deleted);
    delete eva;
    EXPECT_EQ(view->GetPersonCount(), 4);
    EXPECT_EQ(Catalog()->GetSelectedPerson(), next);
    EXPECT_EQ(GetCurrentPerson(), next);

    // The person on the last row: nothing is selected afterwards.
    CPerson* last = Catalog()->GetPersons().GetAt(3);
    Catalog()->SelectPerson(last);
    GetPersons()->Remove(last);
    CUpdateHint deletedLast(HintPersonDeleted, last);
    view->OnUpdate(nullptr, HintPersonDeleted, &deletedLast);
    EXPECT_EQ(Catalog()->GetSelectedPerson(), nullptr);
    EXPECT_EQ(GetCurrentPerson(), nullptr);
    delete last;
}

TEST_F(CatalogView, AnEmptySearchResultShowsItsTabAndLeavesNoCurrentPerson)
{
    view->OnInitialUpdate();
    ASSERT_NE(GetCurrentPerson(), nullptr);
    GetSearchResult()->RemoveAll();
    CUpdateHint searched(HintSearchResult, nullptr);
    // The tab changes even though nothing was found. The empty list has no selection, so the
    // current person from the catalog must not remain.
    view->OnUpdate(nullptr, HintSearchResult, &searched);
    EXPECT_EQ(view->GetVisibleList(), view->GetSearchList());
    EXPECT_EQ(view->GetTabCtrl()->currentIndex(), CCatalogView::TabSearchResult);
    EXPECT_EQ(view->GetPersonCount(), 0);
    EXPECT_EQ(GetCurrentPerson(), nullptr);

    // Back on the catalog tab its selected person is current again.
    view->GetTabCtrl()->setCurrentIndex(CCatalogView::TabCatalog);
    EXPECT_EQ(view->GetVisibleList(), Catalog());
    EXPECT_EQ(GetCurrentPerson(), Catalog()->GetSelectedPerson());
    EXPECT_NE(GetCurrentPerson(), nullptr);
}

TEST_F(CatalogView, HintOneEmptiesTheSearchResultAndResortsANameSortedCatalog)
{
    view->OnInitialUpdate();
    GetSearchResult()->Add(Named(QStringLiteral("Bo")));
    CUpdateHint searched(HintSearchResult, nullptr);
    view->OnUpdate(nullptr, HintSearchResult, &searched);
    EXPECT_EQ(view->GetPersonCount(), 1);

    // With given names first Anna comes before Bo, Carl and Dora, whereas Carl Al was first by
    // surname. Row 0 therefore shows whether the catalog was sorted again.
    g_personIdentification.m_nNameOrder = CPersonIdentification::GivenNamesFirst;
    CUpdateHint all(HintAll, nullptr);
    view->OnUpdate(nullptr, HintAll, &all);
    EXPECT_EQ(view->GetVisibleList(), Catalog());
    EXPECT_EQ(view->GetSearchList()->GetItemCount(), 0);
    // Both the rows in the search list and the document's search result have to be emptied, or the
    // next search would begin with old persons.
    EXPECT_EQ(GetSearchResult()->GetCount(), 0u);
    EXPECT_EQ(Catalog()->GetPersons().GetAt(0), Named(QStringLiteral("Anna")));
}

TEST_F(CatalogView, NarrowingThePaneShrinksTheLastColumnsFirstButNeverColumnEight)
{
    view->OnInitialUpdate();
    for (int c = 0; c < 9; ++c)
        Catalog()->SetColumnWidth(c, 100);
    // Nine columns of 100 fill 900 exactly, so nothing has to shrink.
    view->FitColumns(900);
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(Catalog()->GetColumnWidth(c), 100) << c;
    // The pane is 40 too narrow. Column 7 gives up all of it, going from 100 to 60, and column 6
    // is not touched. The search list gets the same widths.
    view->FitColumns(860);
    EXPECT_EQ(Catalog()->GetColumnWidth(7), 60);
    EXPECT_EQ(view->GetSearchList()->GetColumnWidth(7), 60);
    EXPECT_EQ(Catalog()->GetColumnWidth(6), 100);
    // Far too little room takes columns 0 to 7 down to the minimum and no further. Column 8 keeps
    // its 100 even though the columns then do not fit.
    view->FitColumns(100);
    const int minimum = GetCatalogMinimumColumnWidth();
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(Catalog()->GetColumnWidth(c), minimum) << c;
    EXPECT_EQ(Catalog()->GetColumnWidth(8), 100);
}

TEST_F(CatalogView, ColumnWidthsAreMeasuredWhenMissingAndStoredWhenTheViewGoes)
{
    // The widths are already there before the first update: with nothing stored, the view measures
    // its defaults when it is made.
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(view->GetColumnWidths()[size_t(c)], CCatalogView::MeasureDefaultColumnWidth(c)) << c;
    view->OnInitialUpdate();
    EXPECT_GT(CCatalogView::MeasureDefaultColumnWidth(0), CCatalogView::MeasureDefaultColumnWidth(1));
    Catalog()->SetColumnWidth(2, 123);
    // The changed width is written when the view goes away, so the test detaches and destroys it
    // before it reads the stored value.
    doc->RemoveView(view.get());
    view.reset();
    EXPECT_EQ(MainWindowTest::ReadDword(QStringLiteral("Catalog"), QStringLiteral("ColumnWidth2")), 123);
    // A view made later takes what is stored, and with nothing stored
    // measures again: it inherits nothing of the view before it.
    {
        CCatalogView again;
        EXPECT_EQ(again.GetColumnWidths()[2], 123);
        // This takes away the stored 123, so the next view has to measure its widths.
        MainWindowTest::Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        CCatalogView fresh;
        EXPECT_EQ(fresh.GetColumnWidths()[2], CCatalogView::MeasureDefaultColumnWidth(2));
    }
}

TEST_F(CatalogView, MeasuredColumnsShowTheirTitlesAndTypicalValuesWhole)
{
    // A person with the longest usual dates and places.
    CPerson* person = Add(QStringLiteral("Karl"), QStringLiteral("Lind"));
    CPlace* place = NewPlace();
    place->SetName(QStringLiteral("Prästbordet, Anundsjö"));
    GetPlaces()->Add(place);
    // The person gets a birth and a death, both with a date and a place, so that the four columns
    // for them have long values.
    for (const auto& [type, year] : {std::pair{EventBirth, 1850}, {EventDeath, 1920}}) {
        CEvent* event = NewEvent(type);
        CDate date;
        date.SetAbout(int16_t(year), 11, 30); // "omkring 1850-11-30"
        event->SetDate(date);
        event->SetPlace(place);
        person->GetEvents().Add(event);
    }
    view->OnInitialUpdate();
    CCatalogListCtrl* list = Catalog();
    for (int c = 0; c < 9; ++c) {
        // A width must hold the title with the header's own margins, which is what the size hint
        // of the section gives.
        EXPECT_GE(list->GetColumnWidth(c), list->header()->sectionSizeHint(c)) << c;
        // Just the columns with dates and places are compared with the person. The defaults are
        // measured from a column number alone, without any person, so they have to allow for such
        // values in advance.
        if (c >= 2 && c <= 5) {
            EXPECT_GE(list->GetColumnWidth(c), list->MeasureCell(c, person)) << c;
        }
    }
}

// The modifiers have to match as well as the key: F6 is known with Alt and with Shift, but not
// with Ctrl. A plain letter must be refused, or it would never reach the type-ahead search of the
// list.
TEST_F(CatalogView, TheCatalogsOwnKeysAreRecognisedWhileItHasTheFocus)
{
    view->OnInitialUpdate();
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool known;
    };
    const Case cases[] = {
        {Qt::Key_Delete, Qt::NoModifier, true},     // delete person
        {Qt::Key_Return, Qt::NoModifier, true},     // edit person
        {Qt::Key_Enter, Qt::NoModifier, true},
        {Qt::Key_Z, Qt::ControlModifier, true},     // previous person
        {Qt::Key_F6, Qt::AltModifier, true},        // kinship popup
        {Qt::Key_F6, Qt::ShiftModifier, true},      // christening
        {Qt::Key_F6, Qt::ControlModifier, false},
        {Qt::Key_Q, Qt::ControlModifier, false},
        {Qt::Key_A, Qt::NoModifier, false},         // type-ahead, not a key of the table
    };
    for (const Case& c : cases)
        EXPECT_EQ(view->TranslateKey(c.key, c.modifiers), c.known) << c.key;
}

namespace {

// The popup layer of the tests: notes which popup opened for whom and where.
class CNotedPopups : public CPersonPopupHooks {
public:
    // The object installs itself and remembers the layer it replaces, which the destructor puts
    // back. The popups are thus noted for as long as the object is in scope.
    CNotedPopups() { m_pPrevious = SetPersonPopupHooks(this); }
    ~CNotedPopups() override { SetPersonPopupHooks(m_pPrevious); }
    void ShowEventsAndNotes(int32_t x, int32_t y, CPerson*) override { Note("events", x, y); }
    void ShowStatistics(int32_t x, int32_t y, CPerson*) override { Note("statistics", x, y); }
    void ShowPhotos(int32_t x, int32_t y, const CMultimedias&) override { Note("photos", x, y); }
    void ShowLinks(int32_t x, int32_t y, const CMultimedias&) override { Note("links", x, y); }
    void ShowToDo(int32_t x, int32_t y, const CNote&) override { Note("todo", x, y); }
    void ShowKinship(int32_t x, int32_t y, const QString& text1, const QString& text2, int32_t) override
    {
        Note("kinship", x, y);
        m_kinshipTexts = {text1, text2};
    }

    QStringList m_shown;
    QPoint m_at;
    QStringList m_kinshipTexts;

private:
    // The names add up over several calls, while the point is that of the latest popup.
    void Note(const char* popup, int32_t x, int32_t y)
    {
        m_shown << QString::fromUtf8(popup);
        m_at = QPoint(x, y);
    }
    CPersonPopupHooks* m_pPrevious = nullptr;
};

} // namespace

TEST_F(CatalogView, PersonPopupsFollowTheSelectedPersonAndReachThePopupLayer)
{
    struct Popup {
        uint32_t id;
        const char* shown;
    };
    const Popup popups[] = {{ID_SHOW_EVENTS, "events"},   {ID_SHOW_PICTURE, "photos"},
                            {ID_SHOW_LINKS, "links"},     {ID_SHOW_KINSHIP, "kinship"},
                            {ID_SHOW_STATISTICS, "statistics"}, {ID_SHOW_TODO, "todo"}};
    // Sends the update message for a command through the view, as a menu does before it opens, and
    // reads back the state the view has set.
    auto enabled = [&](uint32_t id) {
        Platform::CCmdUI ui(id);
        view->OnCmdMsg(id, Platform::CN_UPDATE_COMMAND_UI, &ui);
        return ui.IsEnabled();
    };
    view->OnInitialUpdate();
    view->show();
    CPerson* bo = Named(QStringLiteral("Bo"));
    // Nothing without the popup layer, even with a selected person who has everything.
    Catalog()->SelectPerson(bo);
    for (const Popup& p : popups)
        EXPECT_FALSE(enabled(p.id)) << p.shown;

    CNotedPopups layer;
    QStringList calls;
    // A person with nothing: kinship and statistics only once their layers are there.
    for (const Popup& p : popups)
        EXPECT_FALSE(enabled(p.id)) << p.shown;
    {
        // The fake lives in this block, so the command is enabled here by the kinship layer alone,
        // with no data added to Bo.
        AppTest::FakeKinship kinship(calls);
        EXPECT_TRUE(enabled(ID_SHOW_KINSHIP));
    }
    // Everything the popups show.
    CNote note;
    note.SetText(NotePublic, QStringLiteral("Leta i bouppteckningen"));
    bo->SetToDoNote(note);
    CMultimedia* picture = NewMultimedia();
    // The document flag decides which command an item belongs to: 0 makes it a picture for the
    // photos popup, and 1 in the next item makes it a link.
    picture->SetDocumentFlag(0);
    bo->GetMultimedias().Add(picture);
    CMultimedia* link = NewMultimedia();
    link->SetDocumentFlag(1);
    bo->GetMultimedias().Add(link);
    bo->SetNote(note);
    // The results are empty on purpose. The statistics command needs a layer to be installed, and
    // the numbers do not matter to this test.
    struct Counting : CPersonStatisticsHooks {
        AncestorStatisticsType GetAncestorStatistics(CPerson*) override { return {}; }
        RelativeStatisticsType GetRelativeStatistics(CPerson*) override { return {}; }
        uint32_t GetAncestorGenerationCount(CPerson*) override { return 0; }
        uint32_t CountAncestorsInGeneration(CPerson*, uint32_t) override { return 0; }
        uint32_t CountDistinctAncestorsInGeneration(CPerson*, CPersons&, uint32_t) override { return 0; }
    } counting;
    CPersonStatisticsHooks* previous = SetPersonStatisticsHooks(&counting);
    AppTest::FakeKinship kinship(calls);
    // The kinship popup needs someone to be related to.
    doc->SetMainPerson(Named(QStringLiteral("Anna")), false);
    // Taken once before the loop, so that the popups are all compared with the same point.
    const QPoint at = view->GetPopupPoint();
    EXPECT_NE(at, QPoint(0, 0));
    for (const Popup& p : popups) {
        SCOPED_TRACE(p.shown);
        // Cleared for each command, so the exact list below shows that one command opens its own
        // popup and no other.
        layer.m_shown.clear();
        EXPECT_TRUE(enabled(p.id));
        EXPECT_TRUE(Platform::ExecuteCommand(view.get(), p.id));
        EXPECT_EQ(layer.m_shown, QStringList{QString::fromUtf8(p.shown)});
        EXPECT_EQ(layer.m_at, at);
    }
    SetPersonStatisticsHooks(previous);
}

// The lack of a main person does not disable the command. It opens the same popup at the same
// point, with an explanation as the first text and nothing in the second.
TEST_F(CatalogView, TheKinshipCommandWithoutAMainPersonSaysThereIsNone)
{
    view->OnInitialUpdate();
    view->show();
    CNotedPopups layer;
    QStringList calls;
    AppTest::FakeKinship kinship(calls);
    // The case depends on this: with a main person the popup would have a kinship to show.
    ASSERT_EQ(GetMainPerson(), nullptr);
    Catalog()->SelectPerson(Named(QStringLiteral("Bo")));
    Platform::CCmdUI ui(ID_SHOW_KINSHIP);
    view->OnCmdMsg(ID_SHOW_KINSHIP, Platform::CN_UPDATE_COMMAND_UI, &ui);
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_TRUE(Platform::ExecuteCommand(view.get(), ID_SHOW_KINSHIP));
    EXPECT_EQ(layer.m_shown, QStringList{QStringLiteral("kinship")});
    EXPECT_EQ(layer.m_at, view->GetPopupPoint());
    EXPECT_EQ(layer.m_kinshipTexts, (QStringList{QStringLiteral("Arkivet har ingen huvudperson."), QString()}));
}

// Reads the key table itself and checks that F6 to F11 with Alt alone lead to the six popup
// commands.
TEST_F(CatalogView, ThePopupKeysAreTheCatalogs)
{
    const auto* keys = Platform::CResourceScripts::Instance().FindAccelerators(IDR_CATALOG_KEYS);
    ASSERT_NE(keys, nullptr);
    struct Key {
        int key;
        uint32_t command;
    };
    const Key expected[] = {{Qt::Key_F6, ID_SHOW_KINSHIP},   {Qt::Key_F7, ID_SHOW_EVENTS},
                            {Qt::Key_F8, ID_SHOW_PICTURE},   {Qt::Key_F9, ID_SHOW_LINKS},
                            {Qt::Key_F10, ID_SHOW_TODO},     {Qt::Key_F11, ID_SHOW_STATISTICS}};
    for (const Key& k : expected) {
        bool found = false;
        // Alt must be the sole modifier. Shift and F6 is a key of the catalog too, so the key code
        // by itself would not tell the entries apart.
        for (const auto& entry : keys->m_entries)
            found = found || (entry.m_nKey == k.key && entry.m_bAlt && !entry.m_bControl && !entry.m_bShift
                              && entry.m_nCommand == k.command);
        EXPECT_TRUE(found) << k.command;
    }
}

TEST_F(CatalogView, DoubleClickOpensTheSelectedPersonInThePersonDialog)
{
    // Stands in for the person dialog while the test runs. It notes the person and the start page
    // and answers with cancel, so no dialog opens and nothing is edited.
    struct Dialogs : CPersonDialogHooks {
        Dialogs() { previous = SetPersonDialogHooks(this); }
        ~Dialogs() override { SetPersonDialogHooks(previous); }
        int RunPersonDialog(CPerson* person, const CPersonDialogOptions& options) override
        {
            opened << person;
            pages << options.m_strStartPage;
            return Platform::IDCANCEL;
        }
        int SelectSpouse(CPerson*, CPerson*&) override { return Platform::IDCANCEL; }
        int SelectSecondParent(CPerson*, CPerson*&) override { return Platform::IDCANCEL; }
        QList<CPerson*> opened;
        QStringList pages;
        CPersonDialogHooks* previous = nullptr;
    } dialogs;
    view->show();
    view->OnInitialUpdate();
    CPerson* dora = Named(QStringLiteral("Dora"));
    Catalog()->SelectPerson(dora);
    // The click has to land on the selected row, so its place is asked for after the view has been
    // shown and filled. An invalid rectangle would mean that the row is not in view.
    const QRect row = Catalog()->visualRect(Catalog()->currentIndex());
    ASSERT_TRUE(row.isValid());
    // The mouse events of an item view go to its viewport, and the row rectangle is in the
    // viewport's coordinates.
    QTest::mouseDClick(Catalog()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(dialogs.opened, QList<CPerson*>({dora}));
    EXPECT_EQ(dialogs.pages, QStringList({QStringLiteral("Name")}));
}
