// The history of current persons and its menu window.
#include "app/BrowseHistory.h"

#include "model/Person.h"
#include "platform/Command.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <memory>

using namespace Tolvhus;

namespace {

class BrowseHistoryTest : public ::testing::Test {
protected:
    // The pool grows on demand, so P(3) on an empty pool makes persons 0 to 3. Growing the vector
    // moves the owning pointers and not the persons, so a pointer handed out earlier stays valid.
    CPerson* P(int i)
    {
        while (static_cast<int>(persons.size()) <= i) {
            persons.push_back(std::make_unique<CPerson>(false));
            // The size is read after the push, which makes the number in the name equal to the
            // index: the first person is P0.
            persons.back()->SetGivenNames(QStringLiteral("P%1").arg(persons.size() - 1));
            persons.back()->SetSurnames(QStringLiteral("Holm"));
        }
        return persons[i].get();
    }
    // Translates the pointers in the history back to pool indexes, so that an expectation can be
    // written as {0, 3}. A person who occurs twice gives his index twice.
    std::vector<int> Entries() const
    {
        std::vector<int> out;
        for (uint32_t i = 0; i < history.GetCount(); ++i)
            for (size_t j = 0; j < persons.size(); ++j)
                if (persons[j].get() == history.GetAt(i))
                    out.push_back(static_cast<int>(j));
        return out;
    }
    std::vector<std::unique_ptr<CPerson>> persons;
    CBrowseHistory history{10};
};

} // namespace

// Two steps back from P(2) leave the position on P(0) with two entries ahead. Adding P(3) there
// drops both, and the position moves on to the new last entry.
TEST_F(BrowseHistoryTest, GoingSomewhereNewDropsTheEntriesAhead)
{
    history.Add(P(0));
    history.Add(P(1));
    history.Add(P(2));
    EXPECT_EQ(history.GoPrevious(), P(1));
    EXPECT_EQ(history.GoPrevious(), P(0));
    EXPECT_TRUE(history.CanGoNext());
    history.Add(P(3));
    EXPECT_EQ(Entries(), (std::vector<int>{0, 3}));
    EXPECT_EQ(history.GetPosition(), 1u);
    EXPECT_FALSE(history.CanGoNext());
}

// The comparison is with the entry at the current position and not with the whole history, so P(0)
// may return once P(1) has come between.
TEST_F(BrowseHistoryTest, TheCurrentPersonAgainAddsNothing)
{
    history.Add(P(0));
    history.Add(P(0));
    EXPECT_EQ(Entries(), (std::vector<int>{0}));
    history.Add(P(1));
    history.Add(P(0));
    EXPECT_EQ(Entries(), (std::vector<int>{0, 1, 0}));
}

// At the limit the oldest entry gives way. After 101 additions index 0 holds P(1) and index 99
// holds P(100), and one more pushes out P(1).
TEST_F(BrowseHistoryTest, AtMostAHundredEntries)
{
    for (int i = 0; i < 101; ++i)
        history.Add(P(i));
    EXPECT_EQ(history.GetCount(), 100u);
    EXPECT_EQ(history.GetAt(0), P(1));
    EXPECT_EQ(history.GetAt(99), P(100));
    EXPECT_EQ(history.GetPosition(), 99u);
    history.Add(P(101));
    EXPECT_EQ(history.GetCount(), 100u);
    EXPECT_EQ(history.GetAt(0), P(2));
}

// The entries are 0, 1, 0, 2 and three steps back put the position on index 0. Removing P(0) takes
// out both of his entries, after which the position is expected on index 1, the last one left.
TEST_F(BrowseHistoryTest, RemovingAPersonRemovesEveryEntry)
{
    history.Add(P(0));
    history.Add(P(1));
    history.Add(P(0));
    history.Add(P(2));
    history.GoPrevious();
    history.GoPrevious();
    history.GoPrevious();
    history.Remove(P(0));
    EXPECT_EQ(Entries(), (std::vector<int>{1, 2}));
    EXPECT_EQ(history.GetPosition(), 1u);
    history.Remove(P(3)); // absent: nothing moves
    EXPECT_EQ(history.GetPosition(), 1u);
    // An empty history also reports position 0, so the position alone does not tell it from a
    // history with one entry.
    history.Remove(P(1));
    history.Remove(P(2));
    EXPECT_EQ(history.GetCount(), 0u);
    EXPECT_EQ(history.GetPosition(), 0u);
}

// A step past either end returns null and leaves the position where it was.
TEST_F(BrowseHistoryTest, StepsStopAtTheEnds)
{
    EXPECT_EQ(history.GoNext(), nullptr);
    EXPECT_EQ(history.GoPrevious(), nullptr);
    EXPECT_FALSE(history.CanGoNext());
    EXPECT_FALSE(history.CanGoPrevious());
    history.Add(P(0));
    history.Add(P(1));
    EXPECT_EQ(history.GoNext(), nullptr);
    EXPECT_EQ(history.GetPosition(), 1u);
    EXPECT_EQ(history.GoPrevious(), P(0));
    EXPECT_EQ(history.GoPrevious(), nullptr);
    EXPECT_EQ(history.GetPosition(), 0u);
    EXPECT_EQ(history.GoNext(), P(1));
    history.Clear();
    EXPECT_EQ(history.GetCount(), 0u);
    EXPECT_EQ(history.GetPosition(), 0u);
}

// The window has five entries before the position and four after it: 12 of 30 gives 7 to 16. Near
// an end it is shifted and not cut, so 28 gives 20 to 29, and it is shorter than ten only when the
// history is.
TEST_F(BrowseHistoryTest, MenuWindowAroundThePosition)
{
    const struct {
        int entries;
        uint32_t position;
        uint32_t first;
        uint32_t last;
    } cases[] = {
        {30, 12, 7, 16}, {30, 28, 20, 29}, {30, 2, 0, 9}, {30, 5, 0, 9}, {30, 6, 1, 10}, {3, 1, 0, 2}, {10, 9, 0, 9},
    };
    for (const auto& c : cases) {
        history.Clear();
        for (int i = 0; i < c.entries; ++i)
            history.Add(P(i));
        // Adding leaves the position on the last entry, so a case is reached by walking backwards
        // from there.
        while (history.GetPosition() > c.position)
            history.GoPrevious();
        const std::vector<uint32_t> window = history.GetMenuWindow();
        ASSERT_FALSE(window.empty());
        EXPECT_EQ(window.front(), c.first) << c.entries << "/" << c.position;
        EXPECT_EQ(window.back(), c.last) << c.entries << "/" << c.position;
        EXPECT_EQ(window.size(), c.last - c.first + 1);
    }
}

TEST_F(BrowseHistoryTest, MenuShowsTheWindowAndRestoresThePlaceholder)
{
    QWidget owner;
    Platform::CCmdTarget route;
    Platform::CCommandActions actions(&owner, &route);
    QMenu menu;
    // This action belongs to the first menu command and becomes the first entry as well. Its text
    // is overwritten then, so the history has to save it to be able to put it back.
    QAction* placeholder = actions.Action(CBrowseHistory::FirstMenuCommand);
    placeholder->setText(QStringLiteral("Personlista"));
    QAction* before = menu.addAction(QStringLiteral("Före"));
    menu.addAction(placeholder);
    QAction* after = menu.addAction(QStringLiteral("Efter"));

    for (int i = 0; i < 30; ++i)
        history.Add(P(i));
    while (history.GetPosition() > 12)
        history.GoPrevious();
    Platform::CCmdUI ui(CBrowseHistory::FirstMenuCommand);
    history.UpdateMenu(&ui, &menu, &actions);
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items.front(), before);
    EXPECT_EQ(items.back(), after);
    for (int k = 0; k < 10; ++k) {
        QAction* entry = items[k + 1];
        EXPECT_EQ(entry, actions.FindAction(CBrowseHistory::FirstMenuCommand + k));
        // The window for position 12 starts at index 7, so entry k shows person 7 + k and the tick
        // falls on k = 5.
        EXPECT_EQ(entry->text(), QStringLiteral("Holm, P%1\t").arg(7 + k));
        EXPECT_EQ(entry->isChecked(), k == 5) << k;
    }
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_EQ(history.GetSavedPlaceholderText(), QStringLiteral("Personlista"));

    // A menu entry makes its history index the position.
    EXPECT_EQ(history.GoToMenuEntry(8), P(15));
    // The map is the one made by the last UpdateMenu(). A window around the new position 15 would
    // run from 10 to 19, yet the next call still ends at 16.
    EXPECT_EQ(history.GetPosition(), 15u);
    EXPECT_EQ(history.GoToMenuEntry(42), P(16)); // beyond the map: its last entry

    // Emptied (another archive was opened): the disabled placeholder again.
    history.Clear();
    Platform::CCmdUI empty(CBrowseHistory::FirstMenuCommand);
    history.UpdateMenu(&empty, &menu, &actions);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions()[1], placeholder);
    EXPECT_EQ(placeholder->text(), QStringLiteral("Personlista"));
    EXPECT_FALSE(placeholder->isChecked());
    EXPECT_FALSE(empty.IsEnabled());
    EXPECT_EQ(history.GoToMenuEntry(0), nullptr);
}
