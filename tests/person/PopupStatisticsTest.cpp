/*
 * Checks the text, tab stops and bold type that WriteStatistics produces, and the popup that shows
 * them. The counts are not computed from relatives: a fake installed as the statistics hooks
 * returns numbers that the test has filled in. Two paths are used: Write calls the writer directly
 * on a control of the fixture, while the popup tests go through the person's ShowStatisticsPopup
 * and read the text back from the open dialog. The popup tests install the person popup hooks
 * themselves and must put the previous ones back.
 */
#include "app/controls/StaticRichEdit.h"
#include "foundation/Exception.h"
#include "foundation/Screens.h"
#include "model/Person.h"
#include "model/PersonPopupHooks.h"
#include "model/PersonStatisticsHooks.h"
#include "person/PersonPopups.h"
#include "person/PopupStatisticsDialog.h"
#include "platform/MessageBoxService.h"
#include "tests/app/AppTestSupport.h"
#include "tests/person/PopupTestSupport.h"

#include <QTextBlock>

#include <gtest/gtest.h>

#include <map>

using namespace Tolvhus;

namespace {

// Counts given as data, installed for the test's lifetime.
class FakeCounting : public CPersonStatisticsHooks {
public:
    // Installing in the constructor and restoring in the destructor ties the fake to the fixture
    // that holds it, so a test needs no cleanup of its own for it.
    FakeCounting() { m_pPrevious = SetPersonStatisticsHooks(this); }
    ~FakeCounting() override { SetPersonStatisticsHooks(m_pPrevious); }
    AncestorStatisticsType GetAncestorStatistics(CPerson*) override { return ancestors; }
    RelativeStatisticsType GetRelativeStatistics(CPerson*) override { return relatives; }
    uint32_t GetAncestorGenerationCount(CPerson*) override { return ancestors.m_nAncestorGenerations; }
    uint32_t CountAncestorsInGeneration(CPerson*, uint32_t g) override
    {
        // The default 0 never fails here, as the table's generations are numbered from 1.
        if (g == failingGeneration)
            throw CException(CException::InvalidParameter, QStringLiteral("räknefel"), CaptureStackTrace());
        // A generation that the test did not fill is created by the lookup and counts as 0.
        return perGeneration[g].first;
    }
    uint32_t CountDistinctAncestorsInGeneration(CPerson*, CPersons&, uint32_t g) override
    {
        return perGeneration[g].second;
    }

    RelativeStatisticsType relatives;
    AncestorStatisticsType ancestors;
    // Keyed by generation; {4, 3} means four places filled by three different persons.
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> perGeneration; // filled, distinct
    uint32_t failingGeneration = 0; // counting this generation throws

private:
    CPersonStatisticsHooks* m_pPrevious = nullptr;
};

// The tab stops of a paragraph in twips, right-aligned ones marked "r".
QStringList TabStops(const CStaticRichEdit& control, int line)
{
    QStringList stops;
    // The stops are stored in pixels, and an inch is 1440 twips. Converting back with the
    // control's own resolution makes the expected numbers independent of the screen.
    const double dpi = control.logicalDpiX();
    for (const QTextOption::Tab& tab : control.document()->findBlockByNumber(line).blockFormat().tabPositions())
        stops << QString::number(qRound(tab.position * 1440 / dpi)) + (tab.type == QTextOption::RightTab ? "r" : "");
    return stops;
}

bool IsBold(const CStaticRichEdit& control, int line)
{
    QTextCursor cursor(control.document()->findBlockByNumber(line));
    // charFormat describes the character before the cursor, so the cursor first steps past the
    // first one. Only that character is examined, and the paragraph must not be empty, or the step
    // would lead into the next one.
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.charFormat().fontWeight() == QFont::Bold;
}

class StatisticsFixture : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        anna = Woman(QStringLiteral("Anna"));
    }
    // Writes the current counts into the fixture's control and returns its paragraphs, one entry
    // for each, so an index in the list is also the line number that TabStops and IsBold take. The
    // counts have to be filled in before the call.
    QStringList Write()
    {
        WriteStatistics(text, anna, counting.relatives, counting.ancestors, counting);
        return text.GetText().split(QStringLiteral("\r\n"));
    }
    CPerson* anna = nullptr;
    FakeCounting counting;
    CStaticRichEdit text;
};

} // namespace

// Zero takes the plural, as in "0 kusiner". Without children the lines for later descendants are
// left out, and without ancestor generations so is the whole table.
TEST_F(StatisticsFixture, APersonWithoutRelativesGetsZerosInThePlural)
{
    const QStringList lines = Write();
    const QStringList expected = {
        "Anna Holm", "",
        "\t0\tsyskon", "\t0\thalvsyskon", "",
        "\t0\tkusiner", "\t0\thalvkusiner", "",
        "\t0\tsysslingar (tremänningar)", "\t0\thalvsysslingar (halvtremänningar)", "",
        "\t0\tbryllingar (fyrmänningar)", "\t0\thalvbryllingar (halvfyrmänningar)", "",
        "\t0\tpysslingar (femmänningar)", "\t0\thalvpysslingar (halvfemmänningar)", "",
        "\t0\tbarn", "",
        "\t0\tanfäder", "\t0\tanmödrar", "",
    };
    EXPECT_EQ(lines, expected);
    // The counts are right-aligned at the first stop and the words begin at the second, 60 twips
    // further on.
    EXPECT_EQ(TabStops(text, 2), (QStringList{"230r", "290"}));
    EXPECT_TRUE(IsBold(text, 0));
    EXPECT_FALSE(IsBold(text, 2));
}

TEST_F(StatisticsFixture, CountsTakeTheSingularOnlyForOneAndTheTableShowsTheCollapse)
{
    RelativeStatisticsType& r = counting.relatives;
    r.m_nSiblings = 1;
    r.m_nFirstCousins = 1;
    r.m_nHalfFirstCousins = 2;
    r.m_nChildren = 3;
    r.m_nGrandchildren = 10; // the largest count: two digits
    r.m_nGreatGrandchildren = 1;
    // The sum of the three counts above, 3 + 10 + 1. The fake adds nothing up, so the numbers have
    // to be kept consistent by hand.
    r.m_nDescendants = 14;
    r.m_nDescendantGenerations = 3;
    // One male ancestor, four female ones and two generations; the last number decides how many
    // rows the table gets.
    counting.ancestors = {1, 4, 2};
    counting.perGeneration[1] = {2, 2};
    // Three different persons in four places is a loss of one in four, shown as 25,0 %.
    counting.perGeneration[2] = {4, 3}; // the parents are half-siblings
    const QStringList lines = Write();
    const QStringList expected = {
        "Anna Holm", "",
        "\t1\tsyskon", "\t0\thalvsyskon", "",
        "\t1\tkusin", "\t2\thalvkusiner", "",
        "\t0\tsysslingar (tremänningar)", "\t0\thalvsysslingar (halvtremänningar)", "",
        "\t0\tbryllingar (fyrmänningar)", "\t0\thalvbryllingar (halvfyrmänningar)", "",
        "\t0\tpysslingar (femmänningar)", "\t0\thalvpysslingar (halvfemmänningar)", "",
        "\t3\tbarn", "\t10\tbarnbarn", "\t1\tbarnbarnsbarn", "\t14\tättlingar", "\t3\tgenerationer ättlingar", "",
        "\t1\tanfader", "\t4\tanmödrar", "",
        "Anor per generation:", "",
        "\tGen\tMöjliga\tAntal\tUnika\tAnförlust",
        "\t1\t2\t2\t2\t   0,0 %",
        "\t2\t4\t4\t3\t  25,0 %",
    };
    EXPECT_EQ(lines, expected);
    // A second digit in the widest count moves both stops 30 twips to the right, from 230 and 290
    // to 260 and 320.
    EXPECT_EQ(TabStops(text, 2), (QStringList{"260r", "320"}));
    const int table = int(expected.indexOf("\tGen\tMöjliga\tAntal\tUnika\tAnförlust"));
    // B = 20 × 2 + 1000.
    EXPECT_EQ(TabStops(text, table), (QStringList{"300r", "1040r", "1640r", "2240r", "3040r"}));
    // Two lines above the column titles stands the heading of the table, which is bold, while the
    // titles are not.
    EXPECT_TRUE(IsBold(text, table - 2));
    EXPECT_FALSE(IsBold(text, table));
}

TEST_F(StatisticsFixture, GrandchildrenOnlyWithChildren)
{
    // With children present the grandchildren get a line even when there are none, but the 5
    // great-grandchildren are dropped because that line depends on the grandchildren.
    counting.relatives.m_nChildren = 2;
    counting.relatives.m_nGrandchildren = 0;
    counting.relatives.m_nGreatGrandchildren = 5; // not shown without grandchildren
    const QStringList lines = Write();
    const int children = int(lines.indexOf("\t2\tbarn"));
    ASSERT_GE(children, 0);
    // The empty entry right after the grandchildren shows that the group ends there.
    EXPECT_EQ(lines.mid(children, 3), (QStringList{"\t2\tbarn", "\t0\tbarnbarn", ""}));
}

TEST_F(StatisticsFixture, ThePopupOpensOnlyWithCountingInstalled)
{
    CPersonPopupHooks* previous = SetPersonPopupHooks(&GetPersonPopups());
    counting.ancestors = {1, 1, 1};
    counting.perGeneration[1] = {2, 2};
    QString shown;
    const QRect work = GetWorkAreaAtPoint(QPoint(0, 0));
    const bool opened = PopupTest::WithPopup([&] { anna->ShowStatisticsPopup(work.left() + 5, work.top() + 5); },
                                             [&](CPopupDialog& popup) {
                                                 shown = dynamic_cast<CPopupStatisticsDialog&>(popup)
                                                             .GetDisplay()
                                                             ->GetText();
                                                 PopupTest::SavedScreenshot(popup, "popup-statistics.png");
                                                 PopupTest::PressEscape(popup);
                                             });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(shown.contains(QStringLiteral("\t1\t2\t2\t2\t   0,0 %")));

    {
        // With no counting installed the popup must not open at all. The lambda below closes it if
        // it does, so that the test fails instead of waiting for the safety timer. The fake is put
        // back afterwards, because its destructor expects to be the one installed.
        const CPersonStatisticsHooks* installed = SetPersonStatisticsHooks(nullptr);
        EXPECT_FALSE(PopupTest::WithPopup([&] { anna->ShowStatisticsPopup(10, 10); },
                                          [](CPopupDialog& popup) { PopupTest::PressEscape(popup); }));
        SetPersonStatisticsHooks(const_cast<CPersonStatisticsHooks*>(installed));
    }
    SetPersonPopupHooks(previous);
}

TEST_F(StatisticsFixture, AFailureWhileWritingIsShownAndThePopupOpensWithWhatWasWritten)
{
    CPersonPopupHooks* previous = SetPersonPopupHooks(&GetPersonPopups());
    AppTest::BoxScript boxes;
    QWidget mainWindow; // the owner of the error box
    Platform::SetMainWindow(&mainWindow);
    // Three generations are announced and the second throws, so the row of the first is the last
    // one written.
    counting.ancestors = {2, 2, 3};
    counting.perGeneration[1] = {2, 2};
    counting.failingGeneration = 2;
    QString shown;
    const QRect work = GetWorkAreaAtPoint(QPoint(0, 0));
    const bool opened = PopupTest::WithPopup([&] { anna->ShowStatisticsPopup(work.left() + 5, work.top() + 5); },
                                             [&](CPopupDialog& popup) {
                                                 shown = dynamic_cast<CPopupStatisticsDialog&>(popup)
                                                             .GetDisplay()
                                                             ->GetText();
                                                 PopupTest::PressEscape(popup);
                                             });
    // The hooks and the main window are reset before the first ASSERT, which would leave the test
    // early and skip them. The window is a local, so its registration must not outlive this
    // function.
    SetPersonPopupHooks(previous);
    Platform::SetMainWindow(nullptr);
    ASSERT_TRUE(opened);
    // Once for the measuring write and once for the shown one.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("räknefel"))) << boxes.boxes[0].text.toStdString();
    // Nothing may follow the first generation's row: neither a half-written second row nor the
    // third, which would not have failed.
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\t1\t2\t2\t2\t   0,0 %"))) << shown.toStdString();
}
