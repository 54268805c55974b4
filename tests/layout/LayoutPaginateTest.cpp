// Cutting elements at a page's bottom and placing them on pages, with every
// character 10 twips wide and every line 20 high.
#include "foundation/ProgressDialog.h"
#include "foundation/Worker.h"
#include "platform/MessageBoxService.h"
#include "tests/layout/LayoutTestSupport.h"

#include <QWidget>

#include <functional>

using namespace Tolvhus;
using namespace OvlTest;

namespace {

using Splitting = LayoutContext;

// A page area 1000 wide and 100 high (five lines), top above bottom.
const CRect kArea(0, 0, 1000, -100);

class Paginating : public LayoutContext {
protected:
    // A one-line paragraph, kept together unless asked otherwise.
    CLayoutParagraph* Line(const QString& text, bool keepWithNext = false)
    {
        CLayoutParagraph* p = NewLayoutParagraph(text);
        m_layout.AddElement(p, keepWithNext);
        return p;
    }
    // A kept-together paragraph of n lines in 100 twips: "aaaaaaaa" words.
    CLayoutParagraph* Lines(int n, bool keepTogether = true)
    {
        QStringList words;
        for (int i = 0; i < n; ++i)
            words << QStringLiteral("w%1xxxxxx").arg(i);
        CLayoutParagraph* p = NewLayoutParagraph(words.join(u' '));
        p->m_nWidth = 100;
        p->m_bKeepTogether = keepTogether ? 1 : 0;
        m_layout.AddElement(p);
        return p;
    }
    bool Paginate() { return m_layout.Paginate(&m_dc, &m_cache, kArea, nullptr); }
    // The pages as lists of element indexes in the document.
    std::vector<std::vector<int64_t>> Pages() const
    {
        std::vector<std::vector<int64_t>> pages;
        for (uint32_t p = 0; p < m_layout.GetPageCount(); ++p) {
            pages.emplace_back();
            for (CLayoutElement* e : m_layout.GetPage(p)->m_elements)
                pages.back().push_back(m_layout.m_elements.Find(e));
        }
        return pages;
    }
    CLayout m_layout;
};

using PageList = std::vector<std::vector<int64_t>>;

} // namespace

TEST_F(Splitting, AParagraphKeepsTheLinesThatFit)
{
    CLayout layout;
    CLayoutParagraph* p = NewLayoutParagraph();
    CTextItem plain(QStringLiteral("aaaa bbbb cccc "));
    CTextItem bold(QStringLiteral("dddd eeee ffff"));
    bold.SetBold(true);
    p->AppendRun(plain);
    p->AppendRun(bold);
    p->m_bKeepTogether = 0;
    p->SetItalic(true);
    layout.AddElement(p, true);
    // "aaaa bbbb" / "cccc " "dddd" / "eeee ffff" in 100.
    Measure(p, 100);
    ASSERT_EQ(CSize(p->m_nWidth, p->m_nHeight), CSize(90 + 20, 60));
    EXPECT_EQ(p->GetSplitHeight(&m_dc, &m_cache, 50), 40);
    EXPECT_EQ(p->GetSplitHeight(&m_dc, &m_cache, 39), 20);

    // The cut falls in the bold run: its pieces before the cut stay.
    std::unique_ptr<CLayoutElement> rest(p->Split(&m_dc, &m_cache, 50, true));
    ASSERT_NE(rest, nullptr);
    auto* second = static_cast<CLayoutParagraph*>(rest.get());
    EXPECT_EQ(RunTexts(p), (std::vector<QString>{QStringLiteral("aaaa bbbb cccc "), QStringLiteral("dddd")}));
    EXPECT_EQ(RunTexts(second), (std::vector<QString>{QStringLiteral("eeee ffff")}));
    EXPECT_EQ(p->m_nHeight, 40);
    EXPECT_EQ(second->m_nHeight, 20);
    // The rest is a copy of the paragraph: its attributes, flags and width,
    // its runs' own attributes, and itself as their parent.
    EXPECT_EQ(second->GetParent(), &layout);
    EXPECT_TRUE(second->GetItalic(false));
    EXPECT_EQ(second->m_bKeepWithNext, 1);
    EXPECT_EQ(second->m_bSplittable, 1);
    EXPECT_EQ(second->m_nWidth, p->m_nWidth);
    const CTextItem& run = second->GetText().GetItems().GetAt(0);
    EXPECT_TRUE(run.GetBold(false));
    EXPECT_EQ(run.GetParent(), second);

    // Cut again, inside the first run: the rest takes the bold run whole.
    std::unique_ptr<CLayoutElement> rest2(p->Split(&m_dc, &m_cache, 30, false));
    ASSERT_NE(rest2, nullptr);
    EXPECT_EQ(RunTexts(p), (std::vector<QString>{QStringLiteral("aaaa bbbb")}));
    EXPECT_EQ(RunTexts(static_cast<CLayoutParagraph*>(rest2.get())),
              (std::vector<QString>{QStringLiteral("cccc "), QStringLiteral("dddd")}));
    EXPECT_EQ(p->m_nHeight, 20);
    EXPECT_EQ(rest2->m_nHeight, 20);
}

TEST_F(Splitting, SomeParagraphsAreNotCut)
{
    const struct {
        const char* what;
        bool keepTogether, splittable, runs;
        int32_t height;
    } cases[] = {
        {"kept together", true, true, true, 50},
        {"not splittable", false, false, true, 50},
        {"without runs", false, true, false, 50},
        // The first line does not fit: nothing would stay.
        {"first line too low", false, true, true, 19},
        {"everything fits", false, true, true, 60},
    };
    for (const auto& c : cases) {
        CLayout layout;
        CLayoutParagraph* p = NewLayoutParagraph(c.runs ? QStringLiteral("aaaa bbbb cccc dddd eeee") : QString());
        p->m_bKeepTogether = c.keepTogether;
        p->m_bSplittable = c.splittable;
        layout.AddElement(p);
        Measure(p, 100);
        const int32_t height = p->m_nHeight;
        const QString text = p->GetText().ToString();
        EXPECT_EQ(p->Split(&m_dc, &m_cache, c.height, true), nullptr) << c.what;
        EXPECT_EQ(p->m_nHeight, height) << c.what;
        EXPECT_EQ(p->GetText().ToString(), text) << c.what;
        if (c.keepTogether || !c.splittable || !c.runs) {
            EXPECT_EQ(p->GetSplitHeight(&m_dc, &m_cache, c.height), 0) << c.what;
        }
    }
}

TEST_F(Splitting, ATableIsCutBetweenRowsAndTheRestKeepsItsLooks)
{
    CLayout layout;
    CLayoutTable* table = NewLayoutTable();
    layout.AddElement(table);
    table->m_nCellPadding = 15;
    table->m_bHeaderRow = 1;
    table->m_bBorders = 1;
    for (int r = 0; r < 4; ++r)
        table->AddText(r, 0, QStringLiteral("rad %1").arg(r));
    Measure(table, 1000);
    ASSERT_EQ(table->m_nHeight, 80);
    CLayoutTableRow* moved = table->GetRow(2);

    std::unique_ptr<CLayoutElement> rest(table->Split(&m_dc, &m_cache, 50, true));
    ASSERT_NE(rest, nullptr);
    auto* second = static_cast<CLayoutTable*>(rest.get());
    EXPECT_EQ(table->GetRowCount(), 2u);
    EXPECT_EQ(table->m_nHeight, 40);
    ASSERT_EQ(second->GetRowCount(), 2u);
    EXPECT_EQ(second->GetRow(0), moved);
    EXPECT_EQ(second->m_nHeight, 40);
    EXPECT_EQ(second->m_nCellPadding, 15);
    EXPECT_EQ(second->m_bHeaderRow, 1);
    EXPECT_EQ(second->m_bBorders, 1);
    EXPECT_EQ(second->m_bKeepTogether, 0);
    EXPECT_EQ(second->GetCell(0, 0)->m_nWidth, table->GetCell(0, 0)->m_nWidth);
    EXPECT_EQ(second->GetColumnCount(), 0u); // the cells keep their widths

    // Everything fits, or the table is kept together: no cut.
    EXPECT_EQ(table->Split(&m_dc, &m_cache, 40, false), nullptr);
    second->m_bKeepTogether = 1;
    EXPECT_EQ(second->Split(&m_dc, &m_cache, 30, false), nullptr);
}

TEST_F(Splitting, ARowThatMayBeCutIsCutCellByCell)
{
    CLayout layout;
    CLayoutTable* table = NewLayoutTable();
    layout.AddElement(table);
    table->SetColumnWidth(0, 100);
    table->SetColumnWidth(1, 100);
    CLayoutParagraph* tall = NewLayoutParagraph(QStringLiteral("aaaa bbbb cccc dddd eeee"));
    CLayoutParagraph* tallest = NewLayoutParagraph(QStringLiteral("ffff gggg hhhh iiii jjjj kkkk llll"));
    tall->m_bKeepTogether = 0;
    tallest->m_bKeepTogether = 0;
    table->AddElement(0, 0, tall);
    table->AddElement(0, 1, NewLayoutParagraph(QStringLiteral("kort")));
    table->AddElement(0, 2, tallest);
    table->SetColumnWidth(2, 100);
    table->AddText(1, 0, QStringLiteral("nästa"));
    table->GetRow(0)->m_bKeepTogether = 0;
    Measure(table, 1000);
    ASSERT_EQ(table->GetRow(0)->m_nHeight, 80); // four lines in the third cell

    // At 50 the first and third cells keep two lines each (40).
    std::unique_ptr<CLayoutElement> rest(table->Split(&m_dc, &m_cache, 50, false));
    ASSERT_NE(rest, nullptr);
    auto* second = static_cast<CLayoutTable*>(rest.get());
    ASSERT_EQ(table->GetRowCount(), 1u);
    ASSERT_EQ(second->GetRowCount(), 2u);
    EXPECT_EQ(table->GetRow(0)->m_nHeight, 40);
    EXPECT_EQ(second->GetRow(0)->m_nHeight, 40);
    EXPECT_EQ(table->m_nHeight, 40);
    EXPECT_EQ(second->m_nHeight, 40 + 20);
    EXPECT_EQ(RunTexts(tall), (std::vector<QString>{QStringLiteral("aaaa bbbb cccc dddd")}));
    CLayoutTableRow* restRow = second->GetRow(0);
    ASSERT_EQ(restRow->GetCellCount(), 3u);
    auto* tallRest = static_cast<CLayoutParagraph*>(restRow->GetCell(0)->m_elements.GetAt(0));
    EXPECT_EQ(RunTexts(tallRest), (std::vector<QString>{QStringLiteral("eeee")}));
    EXPECT_EQ(tallRest->GetParent(), restRow->GetCell(0));
    EXPECT_EQ(restRow->GetCell(1)->m_elements.GetCount(), 0u); // the short cell stayed whole
    EXPECT_EQ(table->GetCell(0, 1)->m_elements.GetCount(), 1u);
    // Each cell is as high as its row.
    for (uint32_t c = 0; c < 3; ++c) {
        EXPECT_EQ(table->GetCell(0, c)->m_nHeight, 40) << c;
        EXPECT_EQ(restRow->GetCell(c)->m_nHeight, 40) << c;
    }
}

TEST_F(Splitting, AFirstRowTallerThanThePageStaysCutOff)
{
    CLayout layout;
    CLayoutTable* table = NewLayoutTable();
    layout.AddElement(table);
    table->AddText(0, 0, QStringLiteral("hög"));
    table->AddText(1, 0, QStringLiteral("låg"));
    table->GetRow(0)->m_nHeight = 300;
    Measure(table, 1000);

    // Not the first on its page: the whole table waits for the next page.
    EXPECT_EQ(table->Split(&m_dc, &m_cache, 100, false), nullptr);
    EXPECT_EQ(table->GetRowCount(), 2u);

    std::unique_ptr<CLayoutElement> rest(table->Split(&m_dc, &m_cache, 100, true));
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(table->GetRowCount(), 1u);
    EXPECT_EQ(table->GetRow(0)->m_nHeight, 100);
    EXPECT_EQ(table->GetCell(0, 0)->m_nHeight, 100);
    EXPECT_EQ(table->m_nHeight, 100);
    EXPECT_EQ(static_cast<CLayoutTable*>(rest.get())->GetRowCount(), 1u);
    EXPECT_EQ(rest->m_nHeight, 20);
}

TEST_F(Splitting, ALabelInACellGoesAlongWithWhatItIntroduces)
{
    // "Barn:" keeps with the next paragraph, which is kept together and
    // does not fit below it: the cell is cut above the label.
    CLayout layout;
    CLayoutTable* table = NewLayoutTable();
    layout.AddElement(table);
    table->SetColumnWidth(0, 100);
    table->AddElement(0, 0, NewLayoutParagraph(QStringLiteral("första")));
    table->AddElement(0, 0, NewLayoutParagraph(QStringLiteral("andra")));
    CLayoutParagraph* label = NewLayoutParagraph(QStringLiteral("Barn:"));
    label->m_bKeepWithNext = 1;
    table->AddElement(0, 0, label);
    table->AddElement(0, 0, NewLayoutParagraph(QStringLiteral("aaaa bbbb cccc")));
    table->AddText(1, 0, QStringLiteral("nästa"));
    table->GetRow(0)->m_bKeepTogether = 0;
    Measure(table, 1000);
    ASSERT_EQ(table->GetRow(0)->m_nHeight, 100);
    CLayoutTableCell* cell = table->GetCell(0, 0);
    EXPECT_EQ(cell->GetSplitHeight(&m_dc, &m_cache, 70), 40);

    std::unique_ptr<CLayoutElement> rest(table->Split(&m_dc, &m_cache, 70, false));
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(table->m_nHeight, 40);
    ASSERT_EQ(cell->m_elements.GetCount(), 2u);
    CLayoutTableCell* moved = static_cast<CLayoutTable*>(rest.get())->GetCell(0, 0);
    ASSERT_EQ(moved->m_elements.GetCount(), 2u);
    EXPECT_EQ(moved->m_elements.GetAt(0), label);
    EXPECT_EQ(label->GetParent(), moved);

    // A label that begins the cell leaves nothing to cut above it.
    CLayoutTable* first = NewLayoutTable();
    layout.AddElement(first);
    first->SetColumnWidth(0, 100);
    CLayoutParagraph* top = NewLayoutParagraph(QStringLiteral("Barn:"));
    top->m_bKeepWithNext = 1;
    first->AddElement(0, 0, top);
    first->AddElement(0, 0, NewLayoutParagraph(QStringLiteral("aaaa bbbb cccc")));
    first->AddText(1, 0, QStringLiteral("nästa"));
    first->GetRow(0)->m_bKeepTogether = 0;
    Measure(first, 1000);
    EXPECT_EQ(first->GetCell(0, 0)->GetSplitHeight(&m_dc, &m_cache, 30), -1);
    EXPECT_EQ(first->Split(&m_dc, &m_cache, 30, false), nullptr);
}

TEST_F(Paginating, ElementsFlowOntoPages)
{
    for (int i = 0; i < 7; ++i)
        Line(QStringLiteral("rad"));
    ASSERT_TRUE(Paginate());
    EXPECT_EQ(Pages(), (PageList{{0, 1, 2, 3, 4}, {5, 6}}));
    // Paginating again starts from scratch.
    ASSERT_TRUE(Paginate());
    EXPECT_EQ(m_layout.GetPageCount(), 2u);
}

TEST_F(Paginating, AKeepWithNextChainMovesToANewPageUnlessThePageIsEmpty)
{
    // Three lines used, two left: the chain of three keep-with-next lines
    // and the kept-together line after them (80) does not fit.
    for (int i = 0; i < 3; ++i)
        Line(QStringLiteral("fyll"));
    for (int i = 0; i < 3; ++i)
        Line(QStringLiteral("kedja"), true);
    Line(QStringLiteral("slut"));
    ASSERT_TRUE(Paginate());
    EXPECT_EQ(Pages(), (PageList{{0, 1, 2}, {3, 4, 5, 6}}));
}

TEST_F(Paginating, AnElementWithoutKeepWithNextEndsTheChain)
{
    // Heading (keep-with-next) and a line without it: 40, which fits; the
    // kept-together line after does not count.
    for (int i = 0; i < 3; ++i)
        Line(QStringLiteral("fyll"));
    Line(QStringLiteral("rubrik"), true);
    Line(QStringLiteral("text"));
    Line(QStringLiteral("mer"));
    // A chain whose next element may be cut counts alone.
    Line(QStringLiteral("rubrik"), true);
    Lines(3, false);
    ASSERT_TRUE(Paginate());
    ASSERT_EQ(m_layout.GetPageCount(), 2u);
    EXPECT_EQ(Pages()[0], (std::vector<int64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Pages()[1], (std::vector<int64_t>{5, 6, 7}));
}

TEST_F(Paginating, AChainTallerThanAnEmptyPageStaysOnIt)
{
    for (int i = 0; i < 6; ++i)
        Line(QStringLiteral("kedja"), true);
    Line(QStringLiteral("slut"));
    ASSERT_TRUE(Paginate());
    EXPECT_EQ(Pages(), (PageList{{0, 1, 2, 3, 4}, {5, 6}}));
}

TEST_F(Paginating, PageBreaksBeforeMakeNoEmptyPages)
{
    m_layout.m_bPageBreakPending = 1;
    Line(QStringLiteral("första"));
    Line(QStringLiteral("andra"));
    m_layout.m_bPageBreakPending = 1;
    Line(QStringLiteral("tredje"));
    // A chart page takes no room: what follows goes on its page.
    m_layout.AddElement(new CLayoutCustomPage);
    Line(QStringLiteral("under"));
    ASSERT_TRUE(Paginate());
    EXPECT_EQ(Pages(), (PageList{{0, 1}, {2}, {3, 4}}));
}

TEST_F(Paginating, AnElementTallerThanThePageThatCannotBeCutStandsAlone)
{
    Line(QStringLiteral("före"));
    CLayoutTable* big = NewLayoutTable();
    for (int r = 0; r < 8; ++r)
        big->AddText(r, 0, QStringLiteral("rad %1").arg(r));
    big->m_bKeepTogether = 1;
    m_layout.AddElement(big);
    Line(QStringLiteral("efter"));
    ASSERT_TRUE(Paginate());
    EXPECT_EQ(Pages(), (PageList{{0}, {1}, {2}}));
    EXPECT_EQ(big->m_nHeight, 160); // it runs past the bottom, uncut
}

TEST_F(Paginating, AParagraphTallerThanThePageIsCutAtItsLinesWhereItStands)
{
    // Kept together, but 160 high on pages of 100: after the heading it
    // keeps three lines on the first page, five on the next, and every
    // word is on a page.
    Line(QStringLiteral("före"));
    Line(QStringLiteral("rubrik"), true);
    CLayoutParagraph* big = Lines(8);
    const QString text = big->GetText().ToString();
    Line(QStringLiteral("efter"));
    ASSERT_TRUE(Paginate());
    EXPECT_EQ(Pages(), (PageList{{0, 1, 2}, {3}, {4}}));
    QStringList parts;
    for (uint32_t i = 2; i <= 3; ++i)
        parts << static_cast<CLayoutParagraph*>(m_layout.GetElement(i))->GetText().ToString();
    EXPECT_EQ(parts.join(u' '), text);
    EXPECT_EQ(m_layout.GetElement(2)->m_nHeight, 60);
    EXPECT_EQ(m_layout.GetElement(3)->m_nHeight, 100);
}

TEST_F(Paginating, AHeadingGoesAlongWhenNothingOfWhatFollowsFits)
{
    // The page is full after the heading and the paragraph after it keeps
    // no line there: the heading moves to the next page with it.
    for (int i = 0; i < 4; ++i)
        Line(QStringLiteral("fyll"));
    Line(QStringLiteral("rubrik"), true);
    Lines(3, false);
    ASSERT_TRUE(Paginate());
    EXPECT_EQ(Pages(), (PageList{{0, 1, 2, 3}, {4, 5}}));
    // A heading alone on its page stays there.
    CLayout alone;
    alone.AddElement(NewLayoutParagraph(QStringLiteral("rubrik")), true);
    CLayoutTable* table = NewLayoutTable();
    table->AddText(0, 0, QStringLiteral("rad"));
    table->GetRow(0)->m_nHeight = 100;
    table->m_bKeepTogether = 1;
    alone.AddElement(table);
    ASSERT_TRUE(alone.Paginate(&m_dc, &m_cache, kArea, nullptr));
    ASSERT_EQ(alone.GetPageCount(), 2u);
    EXPECT_EQ(alone.GetPage(0)->m_elements.GetCount(), 1u);
}

TEST_F(Paginating, RemaindersFollowTheirElement)
{
    for (int i = 0; i < 3; ++i)
        Line(QStringLiteral("fyll"));
    CLayoutParagraph* cut = Lines(4, false);
    Line(QStringLiteral("efter"));
    ASSERT_TRUE(Paginate());
    ASSERT_EQ(m_layout.GetElementCount(), 6u);
    auto* rest = static_cast<CLayoutParagraph*>(m_layout.GetElement(4));
    EXPECT_EQ(Pages(), (PageList{{0, 1, 2, 3}, {4, 5}}));
    EXPECT_EQ(cut->m_nHeight, 40);
    EXPECT_EQ(rest->m_nHeight, 40);
    EXPECT_EQ(RunTexts(cut), (std::vector<QString>{QStringLiteral("w0xxxxxx w1xxxxxx")}));
    EXPECT_EQ(RunTexts(rest), (std::vector<QString>{QStringLiteral("w2xxxxxx w3xxxxxx")}));
}

TEST_F(Paginating, ALongTableContinuesOnTheNextPages)
{
    Line(QStringLiteral("rubrik"));
    CLayoutTable* table = NewLayoutTable();
    table->m_bHeaderRow = 1;
    for (int r = 0; r < 12; ++r)
        table->AddText(r, 0, QStringLiteral("rad %1").arg(r));
    m_layout.AddElement(table);
    ASSERT_TRUE(Paginate());
    // 4 rows after the heading, then 5 and 3.
    EXPECT_EQ(Pages(), (PageList{{0, 1}, {2}, {3}}));
    const uint32_t rows[] = {4, 5, 3};
    for (uint32_t i = 0; i < 3; ++i) {
        auto* part = static_cast<CLayoutTable*>(m_layout.GetElement(i + 1));
        EXPECT_EQ(part->GetRowCount(), rows[i]) << i;
        EXPECT_EQ(part->m_nHeight, 20 * int32_t(rows[i])) << i;
        EXPECT_EQ(part->m_bHeaderRow, 1) << i;
    }
}

TEST_F(Paginating, ARowTallerThanThePageIsCutAtItsCellsLines)
{
    // The second row holds twelve one-line paragraphs beside a name: kept
    // together by default, but 240 high on pages of 100. It keeps three
    // lines on the first page and goes on over the next two; its name stays
    // where it starts. The third row fits on a page and stays together.
    for (const bool pack : {false, true}) {
        SCOPED_TRACE(pack ? "packed rows" : "rows never packed");
        CLayout layout;
        layout.AddElement(NewLayoutParagraph(QStringLiteral("före")));
        CLayoutTable* table = NewLayoutTable();
        table->AddText(0, 0, QStringLiteral("kort"));
        table->AddText(0, 1, QStringLiteral("a"));
        table->AddText(1, 0, QStringLiteral("namn"));
        for (int i = 0; i < 12; ++i)
            table->AddText(1, 1, QStringLiteral("p%1").arg(i));
        table->AddText(2, 0, QStringLiteral("sist"));
        for (int i = 0; i < 3; ++i)
            table->AddText(2, 1, QStringLiteral("q%1").arg(i));
        if (pack) {
            for (int r = 0; r < 3; ++r)
                table->PackRow(r);
        }
        layout.AddElement(table);
        layout.AddElement(NewLayoutParagraph(QStringLiteral("efter")));
        for (int pass = 0; pass < 2; ++pass) { // paginating again gives the same pages
            ASSERT_TRUE(layout.Paginate(&m_dc, &m_cache, kArea, nullptr));
            ASSERT_EQ(layout.GetElementCount(), 6u);
            PageList pages;
            for (uint32_t p = 0; p < layout.GetPageCount(); ++p) {
                pages.emplace_back();
                for (CLayoutElement* e : layout.GetPage(p)->m_elements)
                    pages.back().push_back(layout.m_elements.Find(e));
            }
            EXPECT_EQ(pages, (PageList{{0, 1}, {2}, {3}, {4, 5}}));
            // Each part's cells, as the texts of their paragraphs.
            std::vector<QStringList> parts;
            for (uint32_t i = 1; i <= 4; ++i) {
                auto* part = static_cast<CLayoutTable*>(layout.GetElement(i));
                for (uint32_t r = 0; r < part->GetRowCount(); ++r) {
                    QStringList cells;
                    for (uint32_t c = 0; c < 2; ++c) {
                        QStringList texts;
                        for (CLayoutElement* e : part->GetRow(r)->GetCell(c)->m_elements)
                            texts << static_cast<CLayoutParagraph*>(e)->GetText().ToString();
                        cells << texts.join(u' ');
                    }
                    parts.push_back(cells);
                }
            }
            EXPECT_EQ(parts, (std::vector<QStringList>{{QStringLiteral("kort"), QStringLiteral("a")},
                                                       {QStringLiteral("namn"), QStringLiteral("p0 p1 p2")},
                                                       {QString(), QStringLiteral("p3 p4 p5 p6 p7")},
                                                       {QString(), QStringLiteral("p8 p9 p10 p11")},
                                                       {QStringLiteral("sist"), QStringLiteral("q0 q1 q2")}}));
            EXPECT_EQ(layout.GetElement(1)->m_nHeight, 80);
            EXPECT_EQ(layout.GetElement(3)->m_nHeight, 80);
        }
    }
}

namespace {

// Runs the body as the job of a progress dialog over a main window.
class CBodyJob : public CWorker {
public:
    std::function<bool(CProgressDialog*)> m_body;
    bool Run(CProgressDialog* dialog, int32_t, void*) override
    {
        SetProgressDialog(dialog);
        return m_body(dialog);
    }
};

// An element taller than any page that raises the job's cancel request when
// pagination asks to cut it.
class CCancellingElement : public CLayoutCustomElement {
public:
    explicit CCancellingElement(CProgressDialog** ppDialog) : m_ppDialog(ppDialog) {}
    CSize GetSize(CDC*, CFontFactory*, CSize, CSize) override { return {100, 1000}; }
    CLayoutElement* Split(CDC*, CFontFactory*, int32_t, bool) override
    {
        if (*m_ppDialog != nullptr)
            (*m_ppDialog)->OnCancel();
        return nullptr;
    }
    CProgressDialog** m_ppDialog;
};

} // namespace

TEST_F(Paginating, OnTheWorkerThreadWithProgressAndCancelling)
{
    QWidget main;
    Platform::SetMainWindow(&main);
    for (int i = 0; i < 10; ++i)
        Line(QStringLiteral("rad"));

    CBodyJob job;
    std::vector<int> positions;
    int steps = 0;
    job.m_body = [&](CProgressDialog* dialog) {
        QObject::connect(dialog, &CProgressDialog::BarPositionSet, dialog, [&](int p) { positions.push_back(p); });
        QObject::connect(dialog, &CProgressDialog::StepShown, dialog, [&](const QString&) { ++steps; });
        return m_layout.Paginate(&m_dc, &m_cache, kArea, dialog);
    };
    ASSERT_TRUE(job.Execute(0, nullptr));
    EXPECT_EQ(m_layout.GetPageCount(), 2u);
    // Two steps of ten: measuring, then placing.
    EXPECT_EQ(steps, 2);
    const std::vector<int> ramp = {0, 9, 19, 29, 39, 49, 59, 69, 79, 89};
    std::vector<int> twice = ramp;
    twice.insert(twice.end(), ramp.begin(), ramp.end());
    EXPECT_EQ(positions, twice);

    // Cancelled while measuring, and while placing: no pages either way.
    CProgressDialog* current = nullptr;
    m_layout.AddElement(new CCancellingElement(&current));
    for (bool whileMeasuring : {true, false}) {
        job.m_body = [&](CProgressDialog* dialog) {
            current = dialog;
            if (whileMeasuring)
                dialog->OnCancel();
            const bool ok = m_layout.Paginate(&m_dc, &m_cache, kArea, dialog);
            current = nullptr;
            return ok;
        };
        EXPECT_FALSE(job.Execute(0, nullptr)) << whileMeasuring;
        EXPECT_EQ(m_layout.GetPageCount(), 0u) << whileMeasuring;
    }
    Platform::SetMainWindow(nullptr);
}
