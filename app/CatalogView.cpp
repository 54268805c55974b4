/*
 * Puts two person lists, the catalog and the search result, in one place above a tab strip and
 * keeps them in step with the document. OnUpdate turns the document's hints into changes of the
 * lists, and the selection handlers report the selected person back through SetCurrentPerson.
 * m_pVisible names the list that is shown, and ShowTabList is where it changes; other code sets
 * the tab with its signals blocked and then calls ShowTabList itself. Column widths are read from
 * the settings on construction, shared between the lists on a switch and written on destruction. A
 * long catalog fills in steps, so choosing its start row may wait for FillFinished.
 */
#include "app/CatalogView.h"

#include "app/AppIds.h"
#include "app/CatalogListCtrl.h"
#include "app/Doc.h"
#include "app/InvertedTabCtrl.h"
#include "app/ProgramSettings.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/Registry.h"
#include "foundation/Resources.h"
#include "foundation/Screens.h"
#include "model/KinshipHooks.h"
#include "model/Person.h"
#include "model/PersonIdentification.h"
#include "model/PersonPopupHooks.h"
#include "model/PersonStatisticsHooks.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "platform/Command.h"
#include "platform/PlatformIds.h"
#include "platform/ResourceScript.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>
#include <memory>
#include <utility>

namespace Tolvhus {

namespace {

const QString kCatalog = QStringLiteral("Catalog");

// The title's resource id and a text whose measured width gives the column's default width.
struct ColumnInfo {
    uint32_t title;
    const char16_t* sample;
};

// Indexed by column in the order of CatalogColumn. Birth place and death place share one title.
const ColumnInfo kColumns[9] = {
    {IDS_CATALOG_PERSON, u"Karl Johan (Kalle) Ericson Lindberg (1850-1920"},
    {IDS_CATALOG_REFERENCE, u"XXXX:9999"},
    {IDS_CATALOG_BIRTH, u"omkring 9999-99-99"},
    {IDS_CATALOG_PLACE, u"Prästbordet, Anundsjö"},
    {IDS_CATALOG_DEATH, u"omkring 9999-99-99"},
    {IDS_CATALOG_PLACE, u"Prästbordet, Anundsjö"},
    {IDS_CATALOG_TITLE, u"TITLEX"},
    {IDS_CATALOG_OCCUPATION, u"OCCUPATION"},
    {IDS_CATALOG_LAST_CHANGED, u"Senast ändrad"},
};

QString ColumnWidthName(int column)
{
    // The column number is part of the stored name, for example ColumnWidth3, so reordering the
    // columns would give stored widths to the wrong ones.
    return QStringLiteral("ColumnWidth%1").arg(column);
}

} // namespace

int32_t& CCatalogView::PaneWidth()
{
    // One value shared by the views, returned by reference: resizeEvent writes the width through
    // it, and it outlives the view.
    static int32_t width = 170;
    return width;
}

namespace {

// The width of a column's title in the list's header, with room for the
// sort mark, as the header draws it.
int HeaderTitleWidth(const QString& title)
{
    QStyle* style = QApplication::style();
    QStyleOptionHeader option;
    option.text = title;
    option.fontMetrics = QFontMetrics(QApplication::font("QHeaderView"));
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.orientation = Qt::Horizontal;
    const QSize size = style->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), nullptr);
    // The section's height serves as the width of the sort mark. A section of 60 by 20 with a
    // header margin of 4 gives 84.
    return size.width() + size.height() + style->pixelMetric(QStyle::PM_HeaderMargin, &option, nullptr);
}

} // namespace

int CCatalogView::MeasureDefaultColumnWidth(int column)
{
    if (column < 0 || column >= 9)
        return 0;
    // The sample as a cell shows it: in the status-bar font with the cell's
    // margins (column 0 also with room for two small icons).
    const QFontMetrics metrics(GetStatusQFont());
    // A sample 300 wide with icons of 16 needs 300 + 4 + 2 = 306 pixels, and 338 in column 0,
    // unless the title is wider.
    int width = metrics.horizontalAdvance(QString::fromUtf16(kColumns[column].sample)) + GetIconWidth(1) / 4 + 2;
    if (column == 0)
        width += 2 * GetIconWidth(1);
    // The title is never cut short either.
    return std::max(width, HeaderTitleWidth(LoadResString(kColumns[column].title)));
}

CCatalogView::CCatalogView(QWidget* parent) : QWidget(parent)
{
    auto& widths = m_columnWidths;
    bool missing = false;
    for (int n = 0; n < 9; ++n) {
        const QString name = ColumnWidthName(n);
        // The present member value is the fallback. A width of 0 counts as not set and is measured
        // below, while the other stored widths are kept.
        widths[size_t(n)] = RegReadInt(kCatalog, RegName(reinterpret_cast<const char16_t*>(name.utf16()), int32_t(name.size())),
                                       widths[size_t(n)]);
        missing = missing || widths[size_t(n)] == 0;
    }
    if (missing) {
        for (int n = 0; n < 9; ++n) {
            if (widths[size_t(n)] == 0)
                widths[size_t(n)] = MeasureDefaultColumnWidth(n);
        }
    }

    m_pTabs = new CInvertedTabCtrl(this);
    m_pCatalog = new CCatalogListCtrl(this);
    m_pSearch = new CCatalogListCtrl(this);
    m_pSearch->hide();
    for (CCatalogListCtrl* list : {m_pCatalog, m_pSearch}) {
        list->SetMainPersonSource([] { return GetMainPerson(); });
        connect(list, &CCatalogListCtrl::RowDoubleClicked, this, [this] { OnDoubleClick(); });
    }
    connect(m_pCatalog, &CCatalogListCtrl::RowSelected, this, [this] { OnCatalogSelectionChanged(); });
    // Only a fill that FillLists left pending continues here. The flag is cleared before the call,
    // so the rest of the filling runs once per fill.
    connect(m_pCatalog, &CCatalogListCtrl::FillFinished, this, [this] {
        if (std::exchange(m_bFillPending, false))
            FinishFillLists();
    });
    connect(m_pSearch, &CCatalogListCtrl::RowSelected, this, [this] { OnSearchResultSelectionChanged(); });
    connect(m_pTabs, &QTabBar::currentChanged, this, [this] { ShowTabList(); });
    // The catalog's keys come before the main window's while a list has the focus.
    for (CCatalogListCtrl* list : {m_pCatalog, m_pSearch})
        Platform::SetKeyScope(list, [this](int key, Qt::KeyboardModifiers modifiers) { return TranslateKey(key, modifiers); });
    MapPopupCommands();
}

namespace {

// The person popups of the catalog: the command, what the selected person
// must have for it, the layers it needs, and the popup.
struct PopupCommand {
    uint32_t id;
    // Decides whether the command is enabled for the selected person.
    bool (*available)(const CPerson& person);
    // Called with global screen coordinates, as GetPopupPoint returns them.
    void (CPerson::*show)(int32_t x, int32_t y);
};

const PopupCommand kPopupCommands[] = {
    {ID_SHOW_EVENTS, [](const CPerson& p) { return p.HasAnyEvents() || p.HasAnyNotes(); },
     &CPerson::ShowEventsAndNotesPopup},
    {ID_SHOW_PICTURE, [](const CPerson& p) { return p.HasPictures(); }, &CPerson::ShowPhotosPopup},
    {ID_SHOW_LINKS, [](const CPerson& p) { return p.HasLinks(); }, &CPerson::ShowLinksPopup},
    {ID_SHOW_KINSHIP, [](const CPerson&) { return GetKinshipHooks() != nullptr; }, &CPerson::ShowKinshipPopup},
    {ID_SHOW_STATISTICS, [](const CPerson&) { return GetPersonStatisticsHooks() != nullptr; },
     &CPerson::ShowStatisticsPopup},
    {ID_SHOW_TODO, [](const CPerson& p) { return p.HasToDo(); }, &CPerson::ShowToDoPopup},
};

} // namespace

void CCatalogView::MapPopupCommands()
{
    // The handlers keep a reference to the table entry. That works because the table is static and
    // outlives them; a local table would leave the references dangling.
    for (const PopupCommand& command : kPopupCommands) {
        MapCommand(command.id, [this, &command] {
            CPerson* person = m_pVisible ? m_pVisible->GetSelectedPerson() : nullptr;
            if (!person || !GetPersonPopupHooks())
                return;
            const QPoint at = GetPopupPoint();
            (person->*command.show)(at.x(), at.y());
        });
        MapUpdateCommandUI(command.id, [this, &command](Platform::CCmdUI* ui) {
            // Disabled first, so the command stays off when no person is selected, the popup hooks
            // are absent or the person has nothing to show.
            ui->Enable(false);
            const CPerson* person = m_pVisible ? m_pVisible->GetSelectedPerson() : nullptr;
            if (person && GetPersonPopupHooks() && command.available(*person))
                ui->Enable(true);
        });
    }
}

CCatalogView::~CCatalogView()
{
    auto& widths = m_columnWidths;
    // The child lists still exist here, as QWidget deletes its children after this body. Without
    // nine columns the list was never set up, and the widths read by the constructor are written
    // back instead.
    if (m_pCatalog && m_pCatalog->GetColumnCount() == 9) {
        for (int n = 0; n < 9; ++n)
            widths[size_t(n)] = m_pCatalog->GetColumnWidth(n);
    }
    for (int n = 0; n < 9; ++n) {
        const QString name = ColumnWidthName(n);
        RegWriteInt(kCatalog, RegName(reinterpret_cast<const char16_t*>(name.utf16()), int32_t(name.size())), widths[size_t(n)]);
    }
}

int CCatalogView::GetDefaultPaneWidth(int windowWidth) const
{
    const auto& widths = m_columnWidths;
    const int chrome = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    const int name = widths[0] + chrome;
    const int first = widths[0] + widths[1] + widths[2] + chrome;
    // At most 55 percent of the window, but never less than the name column. With columns of 300,
    // 80 and 120 and a scroll bar of 16, a window of 1200 gives 520, one of 800 gives 440 and one
    // of 500 gives 320.
    return std::max(name, std::min(first, windowWidth * 11 / 20));
}

void CCatalogView::SetCommandActions(Platform::CCommandActions* actions)
{
    m_pActions = actions;
    m_pCatalog->SetCommandActions(actions);
    m_pSearch->SetCommandActions(actions);
}

CDoc* CCatalogView::GetDocument() const
{
    // Null when there is no document or it is of another type, so callers test the result.
    return dynamic_cast<CDoc*>(Platform::CView::GetDocument());
}

int CCatalogView::GetPersonCount() const
{
    // During a stepped fill this is the number of rows shown so far, not the full count;
    // PersonCountChanged is sent again when the fill ends.
    return m_pVisible ? m_pVisible->GetItemCount() : 0;
}

void CCatalogView::OnInitialUpdate()
{
    // The tabs and the columns exist before the lists are filled, so that
    // the start row can be selected.
    if (m_pTabs->count() == 0) {
        // Adding the first tab makes it current and sends currentChanged, which would run
        // ShowTabList before the lists have columns.
        const QSignalBlocker block(m_pTabs);
        m_pTabs->addTab(QStringLiteral("  ") + LoadResString(IDS_CATALOG) + QStringLiteral("  "));
        m_pTabs->addTab(QStringLiteral("  ") + LoadResString(IDS_SEARCH_RESULT) + QStringLiteral("  "));
    }
    for (CCatalogListCtrl* list : {m_pCatalog, m_pSearch}) {
        if (list->GetColumnCount() == 0) {
            for (int n = 0; n < 9; ++n)
                list->InsertCatalogColumn(n, LoadResString(kColumns[n].title), m_columnWidths[size_t(n)]);
        }
    }
    Platform::CView::OnInitialUpdate();
    // The keys are looked up once, even when the resource is not found.
    if (!m_bKeysLoaded) {
        if (const auto* keys = Platform::CResourceScripts::Instance().FindAccelerators(IDR_CATALOG_KEYS))
            m_keys = *keys;
        m_bKeysLoaded = true;
    }
    // Starts on the catalog tab. ShowTabList is called directly because the tab's signal is
    // blocked.
    if (m_pVisible != m_pCatalog) {
        {
            const QSignalBlocker block(m_pTabs);
            m_pTabs->setCurrentIndex(TabCatalog);
        }
        ShowTabList();
    }
    int row = 0;
    if (m_pCatalog->GetSelectedItem(row))
        m_pCatalog->scrollTo(m_pCatalog->model()->index(row, 0), QAbstractItemView::EnsureVisible);
    LayoutChildren();
}

void CCatalogView::FillLists()
{
    // Cleared first, so that a FillFinished belonging to the previous fill is not taken for this
    // one.
    m_bFillPending = false;
    RunGuarded([&] {
        // A copy made beforehand saves copying the archive's list here.
        CDoc* doc = GetDocument();
        // The ready copy is moved into the list, otherwise the document's persons are copied, and
        // with neither the list becomes empty.
        std::unique_ptr<CPersons> copy = doc ? doc->TakePersonsCopy() : nullptr;
        if (copy)
            m_pCatalog->TakePersons(*copy);
        else if (CPersons* persons = GetPersons())
            m_pCatalog->SetPersons(*persons);
        else
            m_pCatalog->SetPersons(CPersons());
        if (CPersons* found = GetSearchResult())
            m_pSearch->SetPersons(*found);
        else
            m_pSearch->SetPersons(CPersons());
    });
    // Records the settings the sort order was made with; OnUpdate compares them later to see
    // whether a new sort is needed.
    m_nNameOrder = g_personIdentification.m_nNameOrder;
    m_nDateMode = g_personIdentification.m_nDateMode;
    m_nPlaceDisplayMode = g_nPlaceDisplayMode;
    // A long catalog is selected in once all its rows are in.
    if (m_pCatalog->IsFilling()) {
        // The lambda connected to FillFinished goes on from here. A fill done at once sends no
        // such signal, which is why the short case calls FinishFillLists itself.
        m_bFillPending = true;
        emit PersonCountChanged();
        return;
    }
    FinishFillLists();
}

void CCatalogView::FinishFillLists()
{
    // The row is selected before the catalog is shown. If the search result was visible,
    // OnCatalogSelectionChanged ignored that selection, and the switch in ShowList reports it to
    // the document.
    SelectStartRow();
    ShowList(m_pCatalog);
    emit PersonCountChanged();
}

void CCatalogView::SelectStartRow()
{
    if (m_pCatalog->GetItemCount() == 0)
        return;
    CPerson* chosen = nullptr;
    switch (g_nAutoSelect) {
    case AutoSelectMainPerson:
        chosen = GetMainPerson();
        break;
    case AutoSelectCurrentPerson:
        chosen = GetCurrentPerson();
        break;
    case AutoSelectFirstBookmark:
        chosen = GetFirstBookmark();
        break;
    default:
        break;
    }
    int row = 0;
    // With no chosen person, or one not in the catalog, FindPerson sets row to 0 and the first row
    // is selected.
    m_pCatalog->FindPerson(chosen, row);
    m_pCatalog->SelectItem(row);
}

void CCatalogView::OnUpdate(Platform::CView*, int32_t, CObject* data)
{
    auto* hint = dynamic_cast<CUpdateHint*>(data);
    if (!hint) {
        // No hint, or data of another type, means that everything is filled afresh. FillLists
        // sends PersonCountChanged on its own.
        FillLists();
        return;
    }
    CPerson* person = hint->m_pData;
    switch (hint->m_nKind) {
    case HintTextsChanged:
    case HintBookmarkToggled:
        // The cells take their text from the persons when painted, so a repaint is enough here.
        m_pCatalog->viewport()->update();
        m_pSearch->viewport()->update();
        break;
    case HintAll: {
        ShowList(m_pCatalog);
        RunGuarded([&] {
            if (CPersons* found = GetSearchResult()) {
                // Empties the shared search result itself, not just the list's copy of it.
                found->RemoveAll();
                m_pSearch->SetPersons(*found);
            }
        });
        RunGuarded([&] {
            const int32_t key = m_pCatalog->GetSortKey();
            // Sorting a large catalog is costly, so it happens only when the list is sorted by a
            // key the changed setting affects. The remembered setting moves on only together with
            // such a sort.
            if (key == 1 && (g_personIdentification.m_nNameOrder != m_nNameOrder
                             || g_personIdentification.m_nDateMode != m_nDateMode)) {
                m_pCatalog->Resort();
                m_nNameOrder = g_personIdentification.m_nNameOrder;
                m_nDateMode = g_personIdentification.m_nDateMode;
            } else if ((key == 7 || key == 10) && g_nPlaceDisplayMode != m_nPlaceDisplayMode) {
                m_pCatalog->Resort();
                m_nPlaceDisplayMode = g_nPlaceDisplayMode;
            }
        });
        m_pCatalog->viewport()->update();
        break;
    }
    case HintSearchResult:
        RunGuarded([&] {
            if (CPersons* found = GetSearchResult()) {
                // Sorted before it is handed over, as SetPersons copies the array in the order it
                // has.
                found->Resort();
                m_pSearch->SetPersons(*found);
            }
        });
        ShowList(m_pSearch);
        if (m_pSearch->GetItemCount() > 0)
            m_pSearch->SelectItem(0);
        // Called directly so that the document also hears of an empty result, where no row gets
        // selected.
        OnSearchResultSelectionChanged();
        break;
    case HintCurrentPerson:
        // When the change began with a selection in this view, the person is already selected and
        // nothing happens.
        if (m_pVisible && m_pVisible->GetSelectedPerson() != person)
            m_pVisible->SelectPerson(person);
        break;
    case HintPersonCreated:
        // The catalog is shown first, so that selecting the new row in InsertPerson passes the
        // visibility test in OnCatalogSelectionChanged and the person becomes current.
        ShowList(m_pCatalog);
        RunGuarded([&] { m_pCatalog->InsertPerson(person); });
        break;
    case HintFamilyMemberCreated:
        RunGuarded([&] { m_pCatalog->InsertPersonKeepSelection(person); });
        break;
    case HintPersonEdited:
        RunGuarded([&] {
            int row = 0;
            // UpdatePerson rebuilds the rows even for a person it does not find, so a list without
            // this person is left alone.
            if (m_pCatalog->FindPerson(person, row))
                m_pCatalog->UpdatePerson(person);
        });
        RunGuarded([&] {
            int row = 0;
            if (m_pSearch->FindPerson(person, row))
                m_pSearch->UpdatePerson(person);
        });
        break;
    case HintPersonDeleted:
        RemovePersonFromLists(person);
        break;
    default:
        break;
    }
    emit PersonCountChanged();
}

void CCatalogView::RemovePersonFromLists(CPerson* person)
{
    // Read before the removal, since afterwards the lists cannot tell whether this person was the
    // selected one.
    CPerson* s1 = m_pCatalog->GetSelectedPerson();
    CPerson* s2 = m_pSearch->GetSelectedPerson();
    m_bSelecting = true; // the selections below are settled at the end
    for (CCatalogListCtrl* list : {m_pCatalog, m_pSearch}) {
        RunGuarded([&] {
            int selected = 0;
            const bool had = list->GetSelectedItem(selected);
            const bool wasSelected = list->GetSelectedPerson() == person;
            list->RemovePerson(person);
            // The next person has moved up into the freed row: removing row 4 of 10 selects row 4
            // again, the former row 5. Removing the last row, 9, leaves 9 rows, so the index no
            // longer fits and the selection is cleared.
            if (had && wasSelected && list->GetItemCount() > 0 && selected < list->GetItemCount())
                list->SelectItem(selected);
            else if (wasSelected)
                list->ClearSelection();
        });
    }
    m_bSelecting = false;
    // The document gets one change, after both lists are settled, and only if the deleted person
    // was selected in the visible list.
    if ((m_pVisible == m_pCatalog && s1 == person) || (m_pVisible == m_pSearch && s2 == person)) {
        if (CDoc* doc = GetDocument())
            RunGuarded([&] { doc->SetCurrentPerson(this, m_pVisible->GetSelectedPerson()); });
    }
}

void CCatalogView::OnCatalogSelectionChanged()
{
    if (m_bSelecting)
        return;
    CDoc* doc = GetDocument();
    // A selection made while the catalog is hidden must not change the current person; ShowTabList
    // calls this again once the catalog is visible.
    if (!doc || m_pVisible != m_pCatalog)
        return;
    CPerson* selected = m_pCatalog->GetSelectedPerson();
    // Comparing first breaks the circle in which a selection sets the current person and the
    // current person sets the selection.
    if (selected != GetCurrentPerson())
        RunGuarded([&] { doc->SetCurrentPerson(this, selected); });
}

void CCatalogView::OnSearchResultSelectionChanged()
{
    if (m_bSelecting)
        return;
    CDoc* doc = GetDocument();
    if (!doc)
        return;
    RunGuarded([&] { doc->SetCurrentPerson(this, m_pSearch->GetSelectedPerson()); });
}

void CCatalogView::OnDoubleClick()
{
    // The person dialog opens on the selected person.
    CDoc* doc = GetDocument();
    if (m_pVisible && m_pVisible->GetSelectedPerson() && doc)
        RunGuarded([&] { doc->EditPerson(m_pVisible->GetSelectedPerson()); });
}

void CCatalogView::ShowList(CCatalogListCtrl* list)
{
    // Showing the list that is already visible does nothing, so callers need not check.
    if (!list || list == m_pVisible)
        return;
    {
        const QSignalBlocker block(m_pTabs);
        m_pTabs->setCurrentIndex(list == m_pCatalog ? TabCatalog : TabSearchResult);
    }
    ShowTabList();
}

void CCatalogView::CopyColumnWidths(CCatalogListCtrl* from, CCatalogListCtrl* to)
{
    for (int n = 0; n < 8; ++n)
        to->SetColumnWidth(n, from->GetColumnWidth(n));
}

void CCatalogView::ShowTabList()
{
    // A catalog still filling is whole, and selected in, before the other
    // list shows: its start row is chosen first, as for a short catalog.
    if (m_pCatalog->IsFilling()) {
        // Finishing the fill can run FinishFillLists, which switches the tab to the catalog. The
        // tab the user chose is kept here and set again afterwards, without a second signal.
        const int index = m_pTabs->currentIndex();
        m_pCatalog->FinishFill();
        const QSignalBlocker block(m_pTabs);
        m_pTabs->setCurrentIndex(index);
    }
    const bool catalog = m_pTabs->currentIndex() != TabSearchResult;
    CCatalogListCtrl* show = catalog ? m_pCatalog : m_pSearch;
    CCatalogListCtrl* hide = catalog ? m_pSearch : m_pCatalog;
    if (m_pVisible == show)
        return;
    // The widths come from the list being hidden, so columns the user dragged there look the same
    // in the other one.
    CopyColumnWidths(hide, show);
    hide->hide();
    show->show();
    // Set before the handlers below, because OnCatalogSelectionChanged does nothing unless the
    // catalog is m_pVisible.
    m_pVisible = show;
    if (catalog)
        OnCatalogSelectionChanged();
    else
        OnSearchResultSelectionChanged();
    show->setFocus();
    emit PersonCountChanged();
}

QPoint CCatalogView::GetPopupPoint() const
{
    int row = 0;
    if (!m_pVisible || !m_pVisible->GetSelectedItem(row))
        return {0, 0};
    const QRect r = m_pVisible->visualRect(m_pVisible->model()->index(row, 0));
    const QPoint viewport = m_pVisible->viewport()->mapToGlobal(QPoint(0, 0));
    // The point is the right edge of the name column at the top of the selected row. With the
    // viewport at 200, 100, a row at 0, 40 and a name column of 150 it is 350, 140; scrolling
    // sideways makes r.left() negative and moves it along.
    return {viewport.x() + r.left() + m_pVisible->GetColumnWidth(0), viewport.y() + r.top()};
}

void CCatalogView::FitColumns(int available)
{
    int sum = 0;
    for (int n = 0; n < 9; ++n)
        sum += m_pCatalog->GetColumnWidth(n);
    int excess = sum - available;
    const int minimum = GetCatalogMinimumColumnWidth();
    // Narrows from column 7 leftwards until the excess is gone, so the name gives way last. With
    // an excess of 100 and a minimum of 32, a column of 80 goes to 32 and leaves 52, and the next
    // one of 90 goes to 38. Columns are never widened, and once they reach the minimum the rest is
    // scrolled.
    for (int n = 7; n >= 0 && excess > 0; --n) {
        const int width = m_pCatalog->GetColumnWidth(n);
        const int narrowed = std::max(width - excess, minimum);
        if (narrowed >= width)
            continue;
        m_pCatalog->SetColumnWidth(n, narrowed);
        m_pSearch->SetColumnWidth(n, narrowed);
        excess -= width - narrowed;
    }
}

void CCatalogView::LayoutChildren()
{
    const int w = width();
    const int h = height();
    const int edge = 2;
    // The strip is as high as an icon with its edges or as the tabs ask for, whichever is more.
    // Both lists get the same rectangle above it, since one of them is hidden.
    const int strip = std::max(GetIconHeight(1) + 2 * edge, m_pTabs->sizeHint().height());
    m_pTabs->setGeometry(0, std::max(0, h - strip), w + 1, strip);
    for (CCatalogListCtrl* list : {m_pCatalog, m_pSearch})
        list->setGeometry(0, 0, w, std::max(0, h - strip));
}

void CCatalogView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The columns fit the window the catalog lives in (the splitter, both
    // panes), not the pane itself: the user scrolls the catalog sideways.
    // Only sizes the user can see count: a window that is being built or
    // is hidden passes through sizes that nobody chose.
    if (isVisible()) {
        const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (m_pCatalog->GetColumnCount() == 9 && parentWidget() && parentWidget()->width() > 0)
            FitColumns(parentWidget()->width() - 2 * (1 + scroll));
        // Remembered only while visible, for the same reason as the columns: sizes during building
        // would overwrite the user's width.
        PaneWidth() = width();
    }
    LayoutChildren();
}

bool CCatalogView::TranslateKey(int key, Qt::KeyboardModifiers modifiers)
{
    const uint32_t command =
        Platform::FindAccelerator(m_keys.m_entries, key == Qt::Key_Enter ? int(Qt::Key_Return) : key, modifiers);
    // False lets the key go on to the main window. A key found in the table counts as handled even
    // when no actions are set.
    if (command == 0)
        return false;
    if (m_pActions)
        m_pActions->Execute(command);
    return true;
}

} // namespace Tolvhus
