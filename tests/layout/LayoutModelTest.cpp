/*
 * Checks the tree of layout elements before anything is measured or drawn: how it is built, how it
 * answers questions and how it is taken down. Elements come from the factory functions and are
 * handed to a document, table or cell, which becomes their parent. Through these parents a run of
 * text finds the attributes it does not set itself. Tables create rows and cells as they are
 * addressed, and visitors are led to the operation of each kind. The last test relies on a counter
 * shared by the whole file, which has to be back at zero when a document is gone.
 */
#include "tests/layout/LayoutTestSupport.h"

using namespace Tolvhus;
using namespace OvlTest;

namespace {

// A chart that counts how many of its kind are alive, so that tests can see
// every element deleted exactly once.
int g_nAliveCharts = 0;

// Counts itself in and out. An element that is leaked leaves the count above zero, and one deleted
// twice would push it below.
class CCountedChart : public CLayoutCustomElement {
public:
    CCountedChart() { ++g_nAliveCharts; }
    ~CCountedChart() override { --g_nAliveCharts; }
};

// The four flags together, so that a kind's defaults fit on one line of a table of cases.
struct Flags {
    int keepTogether, pageBreakBefore, keepWithNext, borders;
};

// The values are listed in the order of the members of Flags, which the braces depend on.
Flags FlagsOf(const CLayoutElement* p)
{
    return {p->m_bKeepTogether, p->m_bPageBreakBefore, p->m_bKeepWithNext, p->m_bBorders};
}

bool operator==(const Flags& a, const Flags& b)
{
    return a.keepTogether == b.keepTogether && a.pageBreakBefore == b.pageBreakBefore &&
           a.keepWithNext == b.keepWithNext && a.borders == b.borders;
}

} // namespace

TEST(LayoutModel, FactoriesSetTheFlagsOfTheirKind)
{
    // Each case owns its element, so the table frees them all at the end. Only the custom page
    // asks for a break before itself, and only the table may be divided.
    const struct {
        const char* kind;
        std::unique_ptr<CLayoutElement> element;
        Flags flags;
    } cases[] = {
        {"paragraph", std::unique_ptr<CLayoutElement>(NewLayoutParagraph()), {1, 0, 0, 0}},
        {"bold paragraph", std::unique_ptr<CLayoutElement>(NewBoldLayoutParagraph(QStringLiteral("x"))), {1, 0, 0, 0}},
        {"line", std::unique_ptr<CLayoutElement>(NewLayoutHorizontalLine()), {1, 0, 0, 0}},
        {"image", std::unique_ptr<CLayoutElement>(NewLayoutImage()), {1, 0, 0, 0}},
        {"cell", std::unique_ptr<CLayoutElement>(NewLayoutTableCell()), {1, 0, 0, 0}},
        {"custom page", std::make_unique<CLayoutCustomPage>(), {1, 1, 0, 0}},
        {"table", std::unique_ptr<CLayoutElement>(NewLayoutTable()), {0, 0, 0, 0}},
    };
    // By reference, because the unique_ptr in a case cannot be copied.
    for (const auto& c : cases) {
        EXPECT_TRUE(FlagsOf(c.element.get()) == c.flags) << c.kind;
        EXPECT_EQ(c.element->m_nWidth, 0) << c.kind;
        EXPECT_EQ(c.element->m_nHeight, 0) << c.kind;
    }
    // Splittable, cell padding and the header row are members of single kinds, out of reach
    // through the CLayoutElement pointers above.
    std::unique_ptr<CLayoutParagraph> paragraph(NewLayoutParagraph());
    EXPECT_EQ(paragraph->m_bSplittable, 1);
    std::unique_ptr<CLayoutTableRow> row(NewLayoutTableRow());
    EXPECT_EQ(row->m_bKeepTogether, 1);
    EXPECT_EQ(row->m_nHeight, 0);
    EXPECT_EQ(row->GetCellCount(), 0u);
    std::unique_ptr<CLayoutTable> table(NewLayoutTable());
    EXPECT_EQ(table->m_nCellPadding, 0);
    EXPECT_EQ(table->m_bHeaderRow, 0);
    EXPECT_EQ(table->GetRowCount(), 0u);
    EXPECT_EQ(table->GetColumnCount(), 0u);
}

TEST(LayoutModel, TheDocumentGivesTheDefaultsOfTheWholeReport)
{
    CLayout layout;
    EXPECT_EQ(layout.m_strFace, QStringLiteral("Arial"));
    // Tenths of a point, so the default is 8 points.
    EXPECT_EQ(layout.m_nSize, 80);
    // These are set to false, not left unset, so a search up through the parents ends here with an
    // answer.
    for (const auto* flag : {&layout.m_bold, &layout.m_underline, &layout.m_italic}) {
        EXPECT_TRUE(flag->IsSet());
        EXPECT_FALSE(flag->GetValue());
    }
    // Link and superscript stay unset even in the document, so for them the default passed by the
    // caller applies.
    EXPECT_FALSE(layout.m_link.IsSet());
    EXPECT_FALSE(layout.m_superscript.IsSet());
    EXPECT_EQ(layout.GetParent(), nullptr);
    EXPECT_EQ(layout.m_bPageBreakPending, 0);
}

TEST(LayoutModel, AddingElementsSetsParentKeepWithNextAndTakesThePendingBreak)
{
    CLayout layout;
    // A null element is ignored, whatever the second argument says.
    layout.AddElement(nullptr, true);
    EXPECT_EQ(layout.GetElementCount(), 0u);

    CLayoutParagraph* heading = NewBoldLayoutParagraph(QStringLiteral("Rubrik"));
    layout.AddElement(heading, true);
    EXPECT_EQ(heading->GetParent(), &layout);
    EXPECT_EQ(heading->m_bKeepWithNext, 1);
    EXPECT_EQ(heading->m_bPageBreakBefore, 0);

    // The pending break goes to the next element added, here the first of the three empty
    // paragraphs, and is used up by it.
    layout.m_bPageBreakPending = 1;
    layout.AddEmptyParagraphs(3, false);
    CLayoutParagraph* text = NewLayoutParagraph(QStringLiteral("Text"));
    text->m_bKeepWithNext = 1;
    layout.AddElement(text, false);
    ASSERT_EQ(layout.GetElementCount(), 5u);
    // Index 0 is the heading, 1 to 3 are the empty paragraphs and 4 is the text.
    const int breaks[] = {0, 1, 0, 0, 0};
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(layout.GetElement(i)->m_bPageBreakBefore, breaks[i]) << i;
        EXPECT_EQ(layout.GetElement(i)->GetParent(), &layout) << i;
    }
    EXPECT_EQ(layout.m_bPageBreakPending, 0);
    EXPECT_EQ(text->m_bKeepWithNext, 0); // the argument decides
    EXPECT_TRUE(static_cast<CLayoutParagraph*>(layout.GetElement(1))->IsEmpty());
}

TEST(LayoutModel, ParagraphFactoriesMakeRunsOfTheParagraph)
{
    const char16_t hej[] = u"Hej";
    // The view of the array must leave out its closing zero, as the run is expected to hold just
    // the three letters.
    std::unique_ptr<CLayoutParagraph> fromView(NewLayoutParagraph(MakeStringType(hej)));
    std::unique_ptr<CLayoutParagraph> fromString(NewLayoutParagraph(QStringLiteral("Hej")));
    for (CLayoutParagraph* p : {fromView.get(), fromString.get()}) {
        ASSERT_EQ(p->GetRunCount(), 1u);
        const CTextItem& run = p->GetText().GetItems().GetAt(0);
        EXPECT_EQ(run.m_strText, QStringLiteral("Hej"));
        EXPECT_EQ(run.GetParent(), p);
        // The run carries no face and no bold of its own, so it takes both from its parents.
        EXPECT_TRUE(run.m_strFace.isEmpty());
        EXPECT_FALSE(run.m_bold.IsSet());
    }

    // An empty text gives no run, bold or not; the bold one is bold itself.
    std::unique_ptr<CLayoutParagraph> empty(NewLayoutParagraph(QString()));
    // The characters are there but the length is 0, and the length decides.
    std::unique_ptr<CLayoutParagraph> emptyView(NewLayoutParagraph(StringType<char16_t>(hej, 0)));
    std::unique_ptr<CLayoutParagraph> emptyBold(NewBoldLayoutParagraph(QString()));
    for (CLayoutParagraph* p : {empty.get(), emptyView.get(), emptyBold.get()}) {
        EXPECT_EQ(p->GetRunCount(), 0u);
        EXPECT_TRUE(p->IsEmpty());
    }
    EXPECT_TRUE(emptyBold->m_bold.IsSet());
    EXPECT_TRUE(emptyBold->m_bold.GetValue());

    // Runs that resolve alike under the paragraph merge; a bold one stays.
    CTextItem a(QStringLiteral("Anna "));
    CTextItem b(QStringLiteral("Maria "));
    b.SetItalic(false); // what it would inherit anyway
    CTextItem c(QStringLiteral("Lind"));
    c.SetBold(true);
    CText rich;
    rich.AddItem(a);
    rich.AddItem(b);
    rich.AddItem(c);
    // The text itself keeps its items apart. They are merged only for the paragraph, where it is
    // known what they inherit.
    ASSERT_EQ(rich.GetCount(), 3u);
    CLayout layout;
    CLayoutParagraph* p = NewLayoutParagraph(rich);
    layout.AddElement(p);
    EXPECT_EQ(RunTexts(p), (std::vector<QString>{QStringLiteral("Anna Maria "), QStringLiteral("Lind")}));
    // Merging must leave every remaining run pointing at this paragraph, or its attributes could
    // not be resolved.
    for (const CTextItem& run : p->GetText().GetItems())
        EXPECT_EQ(run.GetParent(), p);
}

TEST(LayoutModel, AttributesResolveFromRunUpToTheDocument)
{
    CLayout layout;
    CLayoutTable* table = NewLayoutTable();
    layout.AddElement(table);
    // One call makes the row, the cell and the paragraph, which gives the full chain: run,
    // paragraph, cell, table, document.
    table->AddText(0, 0, QStringLiteral("Cell"));
    CLayoutTableCell* cell = table->GetCell(0, 0);
    auto* paragraph = static_cast<CLayoutParagraph*>(cell->m_elements.GetAt(0));
    // The same reference is used to the end of the test. Later changes to the parents show through
    // it, so values are looked up on each call and not copied into the run.
    const CTextItem& run = paragraph->GetText().GetItems().GetAt(0);
    ASSERT_EQ(paragraph->GetParent(), cell);
    ASSERT_EQ(cell->GetParent(), table);
    ASSERT_EQ(table->GetParent(), &layout);

    EXPECT_EQ(run.GetFontFace(QString()), QStringLiteral("Arial"));
    EXPECT_EQ(run.GetFontSize(0), 80);
    // The argument is only the fallback for when no parent has a value. Passing the opposite of
    // the expected result proves that the answer came from the document.
    EXPECT_FALSE(run.GetBold(true));
    EXPECT_FALSE(run.GetHyperlink(false));
    EXPECT_FALSE(run.GetSuperscript(false));

    // Each attribute is now set at a different level, and the nearest level that has one wins over
    // the document.
    table->SetFontName(QStringLiteral("Times New Roman"));
    cell->SetFontSize(100);
    paragraph->SetItalic(true);
    EXPECT_EQ(run.GetFontFace(QString()), QStringLiteral("Times New Roman"));
    EXPECT_EQ(run.GetFontSize(0), 100);
    EXPECT_TRUE(run.GetItalic(false));
    EXPECT_FALSE(run.GetUnderline(true)); // from the document
    layout.SetHyperlink(true);
    EXPECT_TRUE(run.GetHyperlink(false));
}

TEST(LayoutModel, TablesGrowToTheAddressedCell)
{
    CLayoutTable table;
    table.m_nCellPadding = 60;
    // Without an element the table does not even grow.
    table.AddElement(0, 0, nullptr);
    EXPECT_EQ(table.GetRowCount(), 0u);

    CLayoutParagraph* e = NewLayoutParagraph(QStringLiteral("e"));
    // Indices count from 0, so row 2 and column 3 make three rows of four slots.
    table.AddElement(2, 3, e);
    ASSERT_EQ(table.GetRowCount(), 3u);
    EXPECT_EQ(table.GetColumnCount(), 4u);
    for (uint32_t c = 0; c < 4; ++c)
        EXPECT_EQ(table.GetColumnWidth(c), 0);
    for (uint32_t r = 0; r < 3; ++r) {
        ASSERT_EQ(table.GetRow(r)->GetCellCount(), 4u) << r;
        // Asks the row and not the table, because the table's GetCell would create the missing
        // cells that this check wants to find empty.
        for (uint32_t c = 0; c < 4; ++c)
            EXPECT_EQ(table.GetRow(r)->GetCell(c) != nullptr, r == 2 && c == 3) << r << "," << c;
    }
    CLayoutTableCell* cell = table.GetRow(2)->GetCell(3);
    // The table's cell padding is applied to the left and right only.
    EXPECT_EQ(cell->m_nLeftPadding, 60);
    EXPECT_EQ(cell->m_nRightPadding, 60);
    EXPECT_EQ(cell->m_nTopPadding, 0);
    EXPECT_EQ(cell->m_nBottomPadding, 0);
    EXPECT_EQ(cell->GetParent(), &table);
    ASSERT_EQ(cell->m_elements.GetCount(), 1u);
    EXPECT_EQ(cell->m_elements.GetAt(0), e);
    EXPECT_EQ(e->GetParent(), cell);

    // Later rows take the first row's width; a wider address pads all rows.
    table.AddText(4, 1, QString());
    EXPECT_EQ(table.GetRow(4)->GetCellCount(), 4u);
    EXPECT_TRUE(table.GetCell(4, 1)->IsEmpty()); // an empty text is a blank line
    EXPECT_EQ(table.GetCell(4, 1)->m_elements.GetCount(), 1u);
    // Column 5 is beyond the four there are, so all five rows are filled up to six slots, not just
    // the addressed one.
    table.AddText(1, 5, QStringLiteral("f"));
    for (uint32_t r = 0; r < table.GetRowCount(); ++r)
        EXPECT_EQ(table.GetRow(r)->GetCellCount(), 6u) << r;
    EXPECT_EQ(table.GetColumnCount(), 6u);

    // Only a missing row gives no cell; any column of an existing row makes one.
    EXPECT_EQ(table.GetCell(5, 0), nullptr);
    EXPECT_EQ(table.GetCell(-1, 0), nullptr);
    // Looking up a cell can change the table: row 0 grows from 6 to 10 slots here. The second call
    // returns the same cell, and it has the table's padding like one made by adding.
    CLayoutTableCell* made = table.GetCell(0, 9);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(table.GetCell(0, 9), made);
    EXPECT_EQ(table.GetRow(0)->GetCellCount(), 10u);
    EXPECT_EQ(made->m_nLeftPadding, 60);
}

TEST(LayoutModel, EmptinessFollowsTheContent)
{
    CLayoutElement plain;
    EXPECT_TRUE(plain.IsEmpty());
    std::unique_ptr<CLayoutParagraph> blanks(NewLayoutParagraph());
    // Appending keeps an empty run, unlike the factory, which makes none from an empty text. The
    // paragraph counts as empty either way.
    blanks->AppendRun(CTextItem(QString()));
    EXPECT_EQ(blanks->GetRunCount(), 1u);
    EXPECT_TRUE(blanks->IsEmpty());

    std::unique_ptr<CLayoutTableCell> cell(NewLayoutTableCell());
    EXPECT_TRUE(cell->IsEmpty());
    cell->AddElement(NewLayoutParagraph());
    cell->AddElement(NewLayoutParagraph(QString()));
    // The null is dropped, so two elements remain. Both are empty, and so is the cell.
    cell->AddElement(nullptr);
    EXPECT_EQ(cell->m_elements.GetCount(), 2u);
    EXPECT_TRUE(cell->IsEmpty());
    cell->AddElement(NewLayoutHorizontalLine());
    EXPECT_FALSE(cell->IsEmpty());

    // These kinds are never empty by default, even an image without a picture or a table without
    // rows.
    std::unique_ptr<CLayoutElement> others[] = {
        std::unique_ptr<CLayoutElement>(NewLayoutHorizontalLine()), std::unique_ptr<CLayoutElement>(NewLayoutImage()),
        std::unique_ptr<CLayoutElement>(NewLayoutTable()), std::make_unique<CLayoutCustomPage>(),
        std::make_unique<CLayoutCustomElement>()};
    for (const auto& e : others)
        EXPECT_FALSE(e->IsEmpty());
}

TEST(LayoutModel, AcceptReachesTheOperationOfTheKind)
{
    CLayout layout;
    CLayoutElement plain;
    CLayoutParagraph paragraph;
    CLayoutHorizontalLine line;
    CLayoutImage image;
    CLayoutTable table;
    CLayoutTableCell cell;
    CLayoutCustomElement chart;
    CLayoutCustomPage chartPage;
    CLayoutPage page;
    NotingVisitor visitor;
    // Called through the base class, so each visit shows that the kind's own override was reached.
    CLayoutElement* elements[] = {&plain, &paragraph, &line, &image, &table, &cell, &chart, &chartPage};
    for (CLayoutElement* e : elements) {
        e->Accept(&visitor);
        // A null visitor is tolerated and must leave no entry in the list.
        e->Accept(nullptr);
    }
    page.Accept(&visitor);
    page.Accept(nullptr);
    layout.Accept(&visitor);
    layout.Accept(nullptr);
    const std::vector<std::pair<std::string, const void*>> expected = {
        {"Element", &plain}, {"Paragraph", &paragraph}, {"HorizontalLine", &line},
        {"Image", &image},   {"Table", &table},         {"TableCell", &cell},
        {"CustomElement", &chart}, {"CustomPage", &chartPage}, {"Page", &page},
        {"Layout", &layout}};
    // Comparing the whole list, addresses included, also rules out second visits and a wrong
    // order.
    EXPECT_EQ(visitor.m_visits, expected);
}

TEST(LayoutModel, TheDocumentDeletesEachElementOnce)
{
    {
        CLayout layout;
        layout.AddElement(new CCountedChart);
        CLayoutTable* table = NewLayoutTable();
        // The chart sits in the last of 2 x 2 slots. The next call fills slot (0, 0), and the
        // other two stay without a cell, so the deletion also has to cope with gaps.
        table->AddElement(1, 1, new CCountedChart);
        CLayoutTableCell* cell = table->GetCell(0, 0);
        cell->AddElement(new CCountedChart);
        layout.AddElement(table);
        EXPECT_EQ(g_nAliveCharts, 3);
    }
    // The inner block has ended, so the document's destructor has run through the table and its
    // cells by now.
    EXPECT_EQ(g_nAliveCharts, 0);
}
