// Measurement with the fonts' own metrics (Arial is Liberation Sans here):
// the same document measures and paginates alike on the user-interface
// thread and on a job's worker thread.
#include "foundation/ProgressDialog.h"
#include "foundation/Worker.h"
#include "platform/MessageBoxService.h"
#include "tests/layout/LayoutTestSupport.h"

#include <QWidget>

using namespace Tolvhus;
using namespace OvlTest;

namespace {

// A report-like document: headings, paragraphs of mixed runs, a table.
std::unique_ptr<CLayout> MakeReport()
{
    auto layout = std::make_unique<CLayout>();
    for (int i = 0; i < 40; ++i) {
        layout->AddElement(NewBoldLayoutParagraph(QStringLiteral("Anna Karolina Eriksdotter (%1)").arg(1800 + i)), true);
        CText text;
        CTextItem born(QStringLiteral("Född 1843 i Övre Ålund, döpt i Västra Sörby kyrka. "));
        CTextItem name(QStringLiteral("Per Johan Persson"));
        // The italic run needs a font of its own, so each paragraph changes fonts in the middle of
        // its lines.
        name.SetItalic(true);
        CTextItem rest(QStringLiteral(" var hennes make; de fick åtta barn, av vilka fem nådde vuxen ålder. "));
        text.AddItem(born);
        text.AddItem(name);
        text.AddItem(rest);
        CLayoutParagraph* p = NewLayoutParagraph(text);
        // Every other paragraph may not be split, so the page breaks go through both ways of
        // handling a paragraph at the foot of a page.
        p->m_bKeepTogether = i % 2;
        layout->AddElement(p);
    }
    CLayoutTable* table = NewLayoutTable();
    table->m_nCellPadding = 60;
    // Sixty rows make the table run over page ends as well.
    for (int r = 0; r < 60; ++r) {
        table->AddText(r, 0, QString::number(r + 1));
        table->AddText(r, 1, QStringLiteral("Sven Gustafsson i Lilla Hult"));
        table->AddText(r, 2, QStringLiteral("1712–1779"));
    }
    layout->AddElement(table);
    return layout;
}

struct Outcome {
    // Width and height of the layout's own elements, in order. Cells and runs inside them count
    // only through the size of what holds them.
    std::vector<std::pair<int32_t, int32_t>> sizes;
    std::vector<uint32_t> pageLengths;
    bool operator==(const Outcome&) const = default;
};

// Each call makes its own context and font cache, so two runs share neither. The page rectangle
// has y growing upwards: the top is 16837 - 1134 = 15703 and the right edge 11905 - 1134 = 10771.
Outcome Paginated(CLayout& layout, CProgressDialog* dialog, bool* ok)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    CFontFactory cache;
    // A4 with margins of 2 cm, in twips.
    *ok = layout.Paginate(&dc, &cache, CRect(1134, 15703, 10771, 1134), dialog);
    Outcome outcome;
    for (CLayoutElement* e : layout.m_elements)
        outcome.sizes.emplace_back(e->m_nWidth, e->m_nHeight);
    for (CLayoutPage* page : layout.m_pages)
        outcome.pageLengths.push_back(page->GetCount());
    return outcome;
}

class CPaginationJob : public CWorker {
public:
    // Set by the caller before Execute. The job only borrows the layout, which must outlive the
    // run.
    CLayout* m_pLayout = nullptr;
    Outcome m_outcome;
    bool Run(CProgressDialog* dialog, int32_t, void*) override
    {
        SetProgressDialog(dialog);
        bool ok = false;
        m_outcome = Paginated(*m_pLayout, dialog, &ok);
        // The result of the pagination becomes the result of the job, which the test asserts
        // through Execute.
        return ok;
    }
};

} // namespace

TEST(LayoutRealFonts, ArialTextMeasuresAsLiberationSans)
{
    EXPECT_EQ(Platform::CFontData::Get(QStringLiteral("Arial"), false, false)->GetFamily(),
              QStringLiteral("Liberation Sans"));
    CLayout layout;
    CLayoutParagraph* plain = NewLayoutParagraph(QStringLiteral("Hej"));
    CLayoutParagraph* large = NewLayoutParagraph(QStringLiteral("Hej"));
    // 160 tenths of a point are 16 points, twice the default of 8.
    large->SetFontSize(160);
    layout.AddElement(plain);
    layout.AddElement(large);
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    CFontFactory cache;
    ASSERT_TRUE(layout.Measure(&dc, &cache, CRect(0, 16000, 10000, 0), nullptr));
    // 8 pt is 160 twips: "Hej" and two blanks in Liberation Sans are
    // (1479 + 1139 + 455 + 2 x 569) / 2048 em wide, a line (1854 + 434) / 2048.
    const double em = 160.0 / 2048;
    // The sum is 4211 units of 160 / 2048 twips, about 329. The tolerance leaves room for rounding
    // to whole twips.
    EXPECT_NEAR(plain->m_nWidth, (1479 + 1139 + 455) * em + 2 * 569 * em, 2);
    // 2288 units give 178.75 twips.
    EXPECT_NEAR(plain->m_nHeight, (1854 + 434) * em, 1);
    EXPECT_NEAR(large->m_nWidth, 2 * plain->m_nWidth, 3);
    // The pass leaves the context's own font selected.
    EXPECT_EQ(dc.GetCurrentFont(), CRecordingDC().GetCurrentFont());
}

TEST(LayoutRealFonts, TheWorkerThreadPaginatesAsTheInterfaceThreadDoes)
{
    QWidget main;
    Platform::SetMainWindow(&main);
    auto here = MakeReport();
    bool ok = false;
    const Outcome expected = Paginated(*here, nullptr, &ok);
    ASSERT_TRUE(ok);
    // Three pages or more ensure that the comparison covers several page breaks.
    EXPECT_GE(expected.pageLengths.size(), 3u);

    // A second, equal layout is built because the first already holds the sizes and pages of its
    // own run.
    auto there = MakeReport();
    CPaginationJob job;
    job.m_pLayout = there.get();
    ASSERT_TRUE(job.Execute(0, nullptr));
    EXPECT_TRUE(job.m_outcome == expected);
    // The window is a local variable, so it is unregistered before it goes out of scope.
    Platform::SetMainWindow(nullptr);
}
