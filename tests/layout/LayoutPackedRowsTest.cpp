// Packed table rows: a table whose finished rows were packed holds the same
// cells when they are asked for, and measures, cuts into pages and writes the
// same PDF and RTF files as the same table whose rows were never packed.
#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutPDFGenerator.h"

#include "tests/common/TestSupport.h"
#include "tests/layout/LayoutTestSupport.h"
#include "tests/layout/RtfTestSupport.h"

#include <QTemporaryDir>

#include <memory>

using namespace Tolvhus;
using namespace OvlTest;

namespace {

constexpr int32_t Rows = 90;

CTextItem Run(const QString& text, void (*set)(CTextItem&) = nullptr)
{
    CTextItem run(text);
    if (set != nullptr)
        set(run);
    return run;
}

// A report-like document: a heading, a table with a header row and rows of
// every kind a cell can hold, and a closing line. Packed, every body row is
// packed as soon as it is written.
std::unique_ptr<CLayout> AssortedTable(bool pack)
{
    auto layout = std::make_unique<CLayout>();
    layout->AddElement(NewBoldLayoutParagraph(QStringLiteral("Förteckning")), true);
    CLayoutTable* table = NewLayoutTable();
    table->m_nCellPadding = 60;
    table->m_bBorders = 1;
    table->m_bHeaderRow = 1;
    table->m_nWidth = -100;
    for (int32_t c = 0; c < 4; ++c)
        table->AddElement(0, c, NewBoldLayoutParagraph(QStringLiteral("Kolumn %1").arg(c)));
    table->SetColumnWidth(3, 1500);
    for (int32_t r = 1; r <= Rows; ++r) {
        // A name with its call name underlined, now and then a superscript,
        // a link, another face and a larger size.
        CText name;
        name.AddItem(Run(QStringLiteral("Anna ")));
        name.AddItem(Run(QStringLiteral("Lisa"), [](CTextItem& t) { t.SetUnderline(true); }));
        name.AddItem(Run(QStringLiteral(" Ek %1").arg(r), [](CTextItem& t) { t.SetItalic(true); }));
        if (r % 7 == 0)
            name.AddItem(Run(QStringLiteral("1"), [](CTextItem& t) { t.SetSuperscript(true); }));
        if (r % 5 == 0)
            name.AddItem(Run(QStringLiteral(" https://example.org/%1").arg(r), [](CTextItem& t) {
                t.SetHyperlink(true);
                t.SetFontName(QStringLiteral("Courier New"));
                t.SetFontSize(100);
            }));
        table->AddText(r, 0, QString::number(r * 37));
        table->AddText(r, 1, name);
        // Every third row leaves its third slot to measurement; every fourth
        // has two paragraphs there, the second on one line; every fifth an
        // empty one; every tenth a long text in a row that may be cut.
        if (r % 3 == 0) {
        } else if (r % 4 == 0) {
            table->AddText(r, 2, QStringLiteral("Första stycket om gården"));
            CLayoutParagraph* second = NewLayoutParagraph(QStringLiteral("Andra stycket"));
            second->m_bSplittable = 0;
            second->m_bKeepWithNext = 1;
            table->AddElement(r, 2, second);
        } else if (r % 5 == 0) {
            table->AddText(r, 2, QString());
        } else {
            QString text;
            for (int32_t w = 0; w < (r % 10 == 1 ? 120 : 6); ++w)
                text += QStringLiteral("ord%1 ").arg(w);
            CLayoutParagraph* p = NewLayoutParagraph(text);
            p->m_bKeepTogether = r % 10 == 1 ? 0 : 1;
            table->AddElement(r, 2, p);
            if (r % 10 == 1)
                table->GetRow(r)->m_bKeepTogether = 0;
        }
        CLayoutTableCell* number = table->GetCell(r, 3);
        CLayoutParagraph* amount = NewLayoutParagraph(QStringLiteral("%1 kr").arg(r * 12));
        amount->SetBold(r % 2 == 0);
        table->AddElement(r, 3, amount);
        number->m_nHorzAlign = r % 3 == 0 ? CLayoutTableCell::AlignRight : CLayoutTableCell::AlignCentre;
        number->m_nVertAlign = r % 2 == 0 ? CLayoutTableCell::AlignMiddle : CLayoutTableCell::AlignBottom;
        number->m_nTopPadding = 20;
        number->m_nBottomPadding = 10;
        number->SetFontName(QStringLiteral("Times New Roman"));
        // A line in a cell: such a row cannot be packed.
        if (r % 17 == 0)
            table->AddElement(r, 0, NewLayoutHorizontalLine());
        if (pack)
            table->PackRow(r);
    }
    layout->AddElement(table);
    layout->AddElement(NewLayoutParagraph(QStringLiteral("Slut")));
    return layout;
}

CLayoutTable* TableOf(CLayout& layout)
{
    return static_cast<CLayoutTable*>(layout.GetElement(1));
}

// Everything of a cell that the pages read, with its elements and runs.
QString Dump(const CTextAttributes& a)
{
    const auto flag = [](const CTextAttributes::FlagType& f) { return QStringLiteral("%1%2").arg(f.m_nIsSet).arg(f.m_nValue); };
    return QStringLiteral("[%1 %2 %3%4%5%6%7]")
        .arg(a.m_strFace)
        .arg(a.m_nSize)
        .arg(flag(a.m_bold), flag(a.m_underline), flag(a.m_italic), flag(a.m_link), flag(a.m_superscript));
}

QString Dump(const CLayoutElement& e)
{
    return Dump(static_cast<const CTextAttributes&>(e)) +
           QStringLiteral(" %1%2%3%4 %5x%6").arg(e.m_bBorders).arg(e.m_bKeepWithNext).arg(e.m_bKeepTogether)
               .arg(e.m_bPageBreakBefore).arg(e.m_nWidth).arg(e.m_nHeight);
}

QString Dump(CLayoutTable& table, uint32_t r)
{
    CLayoutTableRow* row = table.GetRow(r);
    QString out = QStringLiteral("row %1 %2 %3:").arg(r).arg(row->m_nHeight).arg(row->m_bKeepTogether);
    for (uint32_t c = 0; c < row->GetCellCount(); ++c) {
        const CLayoutTableCell* cell = row->GetCell(c);
        if (cell == nullptr) {
            out += QStringLiteral(" (none)");
            continue;
        }
        out += QStringLiteral(" cell%1 %2 %3%4 %5/%6/%7/%8 {").arg(cell->GetParent() == &table ? "" : " of another")
                   .arg(Dump(*cell)).arg(cell->m_nHorzAlign).arg(cell->m_nVertAlign).arg(cell->m_nLeftPadding)
                   .arg(cell->m_nRightPadding).arg(cell->m_nTopPadding).arg(cell->m_nBottomPadding);
        for (const CLayoutElement* e : cell->m_elements) {
            const auto* p = dynamic_cast<const CLayoutParagraph*>(e);
            if (p == nullptr) {
                out += QStringLiteral(" other ") + Dump(*e);
                continue;
            }
            out += QStringLiteral(" paragraph%1 %2 %3:").arg(p->GetParent() == cell ? "" : " of another")
                       .arg(Dump(*p)).arg(p->m_bSplittable);
            for (const CTextItem& run : p->GetText().GetItems())
                out += QStringLiteral(" run%1 %2 '%3'").arg(run.GetParent() == p ? "" : " of another")
                           .arg(Dump(run), run.m_strText);
        }
        out += QStringLiteral(" }");
    }
    return out;
}

class PackedRows : public LayoutContext {
protected:
    // A page as wide as A4 with margins of 1 cm and 600 twips high, so that
    // the table takes many pages.
    const CRect m_area{567, -567, 11905 - 567, -(567 + 600)};

    QByteArray Pdf(CLayout& layout)
    {
        const QString path = m_dir.filePath(QStringLiteral("t%1.pdf").arg(m_nFiles++));
        CLayoutPDFGenerator generator;
        generator.SetPageLayout(11905, 16837, 567, 567, 567, 567);
        generator.Open(&m_dc, path, layout.GetPageCount());
        generator.GetPDFFile().SetCreationTime(1700000000);
        for (uint32_t i = 0; i < layout.GetPageCount(); ++i)
            layout.GetPage(i)->Accept(&generator);
        bool notEmbedded = false;
        generator.Close(notEmbedded);
        return ReadAll(path);
    }

    QTemporaryDir m_dir;
    int m_nFiles = 0;
};

} // namespace

TEST_F(PackedRows, PackedRowsGiveBackTheirCellsAsWritten)
{
    auto whole = AssortedTable(false);
    auto packed = AssortedTable(true);
    CLayoutTable* table = TableOf(*packed);
    uint32_t packedRows = 0;
    for (uint32_t r = 1; r <= Rows; ++r)
        packedRows += table->GetRow(r)->IsPacked() ? 1 : 0;
    EXPECT_EQ(packedRows, uint32_t(Rows - Rows / 17)) << "all rows but those with a line";
    EXPECT_FALSE(table->GetRow(0)->IsPacked());
    EXPECT_EQ(table->GetRow(3)->GetCellCount(), 4u);

    // Measured, and then read cell by cell: the same as the rows never packed.
    ASSERT_TRUE(whole->Measure(&m_dc, &m_cache, m_area, nullptr));
    ASSERT_TRUE(packed->Measure(&m_dc, &m_cache, m_area, nullptr));
    EXPECT_EQ(table->m_nHeight, TableOf(*whole)->m_nHeight);
    EXPECT_TRUE(table->GetRow(2)->IsPacked()) << "measuring packs the rows again";
    for (uint32_t r = 0; r <= Rows; ++r)
        EXPECT_EQ(Dump(*table, r), Dump(*TableOf(*whole), r));
    EXPECT_FALSE(table->GetRow(2)->IsPacked()) << "asked for, the cells stay";
}

TEST_F(PackedRows, PagesAndFilesAreThoseOfTheRowsNeverPacked)
{
    auto whole = AssortedTable(false);
    auto packed = AssortedTable(true);
    ASSERT_TRUE(whole->Paginate(&m_dc, &m_cache, m_area, nullptr));
    ASSERT_TRUE(packed->Paginate(&m_dc, &m_cache, m_area, nullptr));
    ASSERT_GE(whole->GetPageCount(), 3u);
    ASSERT_EQ(packed->GetPageCount(), whole->GetPageCount());
    ASSERT_EQ(packed->GetElementCount(), whole->GetElementCount());
    // Some rows were cut at a page's foot: the parts of the table hold more
    // rows than it had.
    uint32_t rows = 0;
    for (uint32_t i = 0; i < packed->GetElementCount(); ++i) {
        if (auto* part = dynamic_cast<CLayoutTable*>(packed->GetElement(i)))
            rows += part->GetRowCount();
    }
    EXPECT_GT(rows, uint32_t(Rows + 1));
    EXPECT_EQ(Pdf(*packed), Pdf(*whole));
    // Written, the rows are packed again.
    EXPECT_TRUE(TableOf(*packed)->GetRow(2)->IsPacked());

    auto wholeRtf = AssortedTable(false);
    auto packedRtf = AssortedTable(true);
    ASSERT_TRUE(wholeRtf->Measure(&m_dc, &m_cache, m_area, nullptr));
    ASSERT_TRUE(packedRtf->Measure(&m_dc, &m_cache, m_area, nullptr));
    const QByteArray rtf = WriteRtf(*wholeRtf, &m_dc);
    ASSERT_TRUE(rtf.contains("\\row"));
    EXPECT_EQ(WriteRtf(*packedRtf, &m_dc), rtf);
}

// A table with more formats than the packed rows share keeps its further
// rows whole, and they read and write as before.
TEST_F(PackedRows, RowsOfFormatsBeyondTheSharedOnesStayWhole)
{
    const auto build = [](bool pack) {
        auto layout = std::make_unique<CLayout>();
        layout->AddElement(NewLayoutParagraph(QStringLiteral("Storlekar")));
        CLayoutTable* table = NewLayoutTable();
        for (int32_t r = 0; r < 100; ++r) {
            CLayoutParagraph* p = NewLayoutParagraph(QStringLiteral("Storlek %1").arg(r));
            p->SetFontSize(60 + r);
            table->AddElement(r, 0, p);
            if (pack)
                table->PackRow(r);
        }
        layout->AddElement(table);
        return layout;
    };
    auto whole = build(false);
    auto packed = build(true);
    CLayoutTable* table = TableOf(*packed);
    EXPECT_TRUE(table->GetRow(0)->IsPacked());
    EXPECT_FALSE(table->GetRow(99)->IsPacked());
    ASSERT_TRUE(whole->Measure(&m_dc, &m_cache, m_area, nullptr));
    ASSERT_TRUE(packed->Measure(&m_dc, &m_cache, m_area, nullptr));
    EXPECT_EQ(WriteRtf(*packed, &m_dc), WriteRtf(*whole, &m_dc));
    EXPECT_EQ(Dump(*table, 99), Dump(*TableOf(*whole), 99));
}
