// The photo album: the grid of pictures with dates and captions, the
// table's columns and padding, the layout page with its sample, and an
// album whose picture file is missing.
#include "tests/reports/ReportTestSupport.h"

#include "layout/LayoutImage.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Multimedia.h"
#include "platform/PropertySheet.h"
#include "platform/RecordingDC.h"
#include "reports/ReportPhotos.h"

#include <QAbstractButton>
#include <QImage>
#include <QSlider>

using namespace Tolvhus;
using namespace ReportTest;
using Rec = CRecordingDC::Record;
using Kind = CRecordingDC::Kind;

namespace {

// Tests the photo album report by building its layout from a small archive and comparing table
// cells as flat strings. The fixture attaches pictures to persons, hands the persons to the report
// and reads the first table of the layout it gets back. Other tests go further out: one saves a
// PDF and searches its text, one works the property sheet and reloads the stored settings, and one
// draws the settings page's sample into a recording device context. A table pointer leads into the
// layout it came from, so a rebuild needs a new lookup.
class PhotosReport : public ReportFixture {
protected:
    // Year 0 leaves the picture undated and an empty note leaves it without one. Month and day are
    // passed as 0, so the captions show the year alone. Each call makes a new object, even for a
    // file name used before.
    CMultimedia* Picture(CPerson* person, const QString& file, int16_t year = 0, const QString& note = QString())
    {
        CMultimedia* picture = NewMultimedia();
        picture->SetFile(file);
        if (year != 0) {
            CDate date;
            date.SetExact(year, 0, 0);
            picture->SetDate(date);
        }
        if (!note.isEmpty()) {
            CNote n;
            n.SetText(NotePublic, note);
            picture->SetNote(n);
        }
        person->GetMultimedias().Add(picture);
        return picture;
    }
    std::unique_ptr<CLayout> Build(CReportPhotos& report)
    {
        CPersons all;
        for (CPerson* p : *GetPersons())
            all.Add(p);
        std::unique_ptr<CLayout> layout(NewLayout());
        report.Build(layout.get(), &all);
        return layout;
    }
    static CLayoutTable* TableOf(const CLayout* layout)
    {
        for (uint32_t i = 0; i < layout->GetElementCount(); ++i)
            if (auto* t = dynamic_cast<CLayoutTable*>(layout->GetElement(i)))
                return t;
        return nullptr;
    }
    // A cell as "[picture file]" and its paragraphs, "/"-joined; "-" for
    // no cell.
    static QString CellText(CLayoutTable* table, int32_t row, int32_t column)
    {
        // The order matters: the row is checked before GetRow uses it, and the cell count before
        // GetCell. A row that is too short and a cell that is null both read as "-".
        if (row >= int32_t(table->GetRowCount()) || column >= int32_t(table->GetRow(row)->GetCellCount()) ||
            table->GetRow(row)->GetCell(column) == nullptr)
            return u"-"_qs;
        QStringList parts;
        CLayoutTableCell* cell = table->GetRow(row)->GetCell(column);
        for (uint32_t k = 0; k < cell->m_elements.GetCount(); ++k) {
            CLayoutElement* e = cell->m_elements.GetAt(k);
            // Elements of other kinds are skipped, but an empty paragraph still adds an empty
            // part. The parts "[3.jpg]", "1903", "Bo Ek" and "" become "[3.jpg]/1903/Bo Ek/",
            // hence the closing slash in the expected strings.
            if (auto* image = dynamic_cast<CLayoutImage*>(e))
                parts << u"["_qs + image->GetPicture()->GetFile() + u"]"_qs;
            else if (auto* p = dynamic_cast<CLayoutParagraph*>(e))
                parts << p->GetText().ToString();
        }
        return parts.join(u'/');
    }
};

} // namespace

TEST_F(PhotosReport, PicturesFillTheGridRowByRowWithDatesAndCaptions)
{
    CPerson* anna = AddPerson(u"Anna"_qs, CPerson::Woman, u"Berg"_qs);
    CPerson* bo = AddPerson(u"Bo"_qs, CPerson::Man, u"Ek"_qs);
    AddEvent(anna, 6, 1880, 1, 1); // neither event is cited
    AddEvent(anna, 17, 1950, 6, 2);
    // A picture with a note gets the note as its caption in place of the persons' names, one
    // paragraph for each line; the pictures without a note are captioned with names.
    Picture(anna, u"1.jpg"_qs, 1901, u"Bröllop\r\nI kyrkan"_qs);
    Picture(anna, u"2.jpg"_qs, 1902);
    Picture(bo, u"2.jpg"_qs, 1902); // the same picture: one entry naming both
    Picture(bo, u"3.jpg"_qs, 1903);
    Picture(bo, u"4.jpg"_qs, 1904);
    Picture(bo, u"5.jpg"_qs, 1905);

    CReportPhotos report;
    std::unique_ptr<CLayout> layout = Build(report);
    CLayoutTable* table = TableOf(layout.get());
    ASSERT_NE(table, nullptr);
    // Six pictures went in, but 2.jpg is one entry for both persons, which leaves five. Two
    // columns is what a new report uses, so the rows hold 2, 2 and 1.
    EXPECT_EQ(table->GetRowCount(), 3u) << "5 entries in 2 columns";
    const QString annaName = u"Anna Berg (1880 - 1950)"_qs, boName = u"Bo Ek"_qs;
    EXPECT_EQ(CellText(table, 0, 0), u"[1.jpg]/1901/Bröllop/I kyrkan/"_qs) << "the note's lines as the caption";
    EXPECT_EQ(CellText(table, 0, 1), u"[2.jpg]/1902/"_qs + annaName + u'/' + boName + u'/');
    EXPECT_EQ(CellText(table, 1, 0), u"[3.jpg]/1903/"_qs + boName + u'/');
    EXPECT_EQ(CellText(table, 2, 0), u"[5.jpg]/1905/"_qs + boName + u'/');
    EXPECT_EQ(CellText(table, 2, 1), u"-"_qs) << "the last row has one filled cell";

    // Sorted by name, captions with the display name and dates.
    report.SetSortOrder(1);
    // The assignment destroys the earlier layout, so the old table pointer must not be used after
    // it and is looked up again.
    layout = Build(report);
    table = TableOf(layout.get());
    EXPECT_EQ(CellText(table, 0, 1).toStdString(), "[2.jpg]/1902/Berg, Anna (1880 - 1950)/Ek, Bo/");

    // "Show one occurrence": the first person met only.
    report.SetSortOrder(0);
    report.SetShowOneOccurrence(true);
    layout = Build(report);
    EXPECT_EQ(CellText(TableOf(layout.get()), 0, 1), u"[2.jpg]/1902/"_qs + annaName + u'/');
}

TEST_F(PhotosReport, ColumnsSetTheWidthsAndThePadding)
{
    Picture(AddPerson(u"Anna"_qs, CPerson::Woman), u"1.jpg"_qs);
    struct Case {
        // Width is -100 and padding 396 divided by the columns, with the remainder dropped: 3
        // columns give -33 and 132, 10 give -10 and 39 (39.6 cut).
        int32_t stored, columns, width, padding;
    };
    // A stored count below 1 builds one column rather than dividing by it.
    const Case cases[] = {{3, 3, -33, 132}, {1, 1, -100, 396}, {2, 2, -50, 198}, {10, 10, -10, 39},
                          {0, 1, -100, 396}, {-4, 1, -100, 396}};
    for (const Case& c : cases) {
        CReportPhotos report;
        report.SetColumns(c.stored);
        const std::unique_ptr<CLayout> layout = Build(report);
        CLayoutTable* table = TableOf(layout.get());
        ASSERT_NE(table, nullptr) << c.stored;
        EXPECT_EQ(table->m_nWidth, -100);
        EXPECT_EQ(table->m_nCellPadding, c.padding) << c.stored;
        ASSERT_EQ(table->GetColumnCount(), uint32_t(c.columns)) << c.stored;
        for (uint32_t i = 0; i < table->GetColumnCount(); ++i)
            EXPECT_EQ(table->GetColumnWidth(i), c.width) << c.stored;
    }
}

TEST_F(PhotosReport, AMissingPictureLeavesAnEmptyCellAndTheAlbumIsSaved)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString present = Path(u"finns.png"_qs);
    ASSERT_TRUE(image.save(present));
    CPerson* anna = AddPerson(u"Anna"_qs, CPerson::Woman);
    Picture(anna, present, 1901, u"Finns"_qs);
    Picture(anna, Path(u"saknas.jpg"_qs), 1902, u"Saknas"_qs);
    CReportPhotos report;
    const QString pdf = Path(u"album.pdf"_qs);
    ASSERT_TRUE(report.PrepareAndCreateLayout());
    ASSERT_TRUE(report.SaveAsPDF(pdf, u"test"_qs, u"test"_qs));
    const QString text = PdfText(pdf);
    // The skip comes after both saving steps, so a machine without pdftotext still tests that the
    // album can be created and saved.
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    EXPECT_TRUE(text.contains(u"Finns"_qs));
    EXPECT_TRUE(text.contains(u"Saknas"_qs)) << "the missing picture's caption is still there";
}

TEST_F(PhotosReport, TheSliderSetsTheSampleGridAndThePagesStoreTheValues)
{
    const std::pair<int32_t, int32_t> rows[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 4},
                                                {7, 5}, {8, 5}, {9, 6}, {10, 7}, {0, 1}, {11, 1}};
    for (const auto& [columns, expected] : rows)
        EXPECT_EQ(CReportSettingsPhotosLayoutPage::GetRowsForColumns(columns), expected) << columns;

    CReportPhotos report;
    // Four differs from the two rows the sample starts with, so the check after OK can tell an
    // untouched value from one taken from the sample.
    report.SetRows(4);
    AppTest::OnNextModal([](QWidget& window) {
        auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(3);
        auto* page = dynamic_cast<CReportSettingsPhotosLayoutPage*>(sheet->GetPage(3));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->GetSlider() && page->GetSample());
        EXPECT_EQ(page->GetSlider()->value(), 2);
        EXPECT_EQ(page->GetSample()->GetRows(), 2);
        page->GetSlider()->setValue(7);
        EXPECT_EQ(page->GetSample()->GetRows(), 5);
        EXPECT_EQ(page->GetSample()->GetColumns(), 7);
        AppTest::SavedScreenshot(*sheet, u"report-photos-layout.png"_qs);
        sheet->SetActivePage(4);
        Platform::CPropertyPage* contents = sheet->GetPage(4);
        contents->GetDlgItemAs<QAbstractButton>(1855)->click();
        contents->GetDlgItemAs<QAbstractButton>(1628)->click();
        AppTest::SavedScreenshot(*sheet, u"report-photos-contents.png"_qs);
        sheet->SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(report.EditProperties());
    EXPECT_EQ(report.GetColumns(), 7);
    EXPECT_EQ(report.GetRows(), 4) << "the page does not change the rows";
    EXPECT_EQ(report.GetSortOrder(), 1);
    EXPECT_TRUE(report.GetShowOneOccurrence());

    report.SaveSettings();
    CReportPhotos loaded;
    loaded.LoadSettings(report.GetIdentity());
    EXPECT_EQ(loaded.GetColumns(), 7);
    EXPECT_EQ(loaded.GetRows(), 4);
    EXPECT_EQ(loaded.GetSortOrder(), 1);
    EXPECT_TRUE(loaded.GetShowOneOccurrence());
    // Writes a sort order outside the accepted values over the saved 1. The object still holds 1
    // from the first load, so getting 0 shows that loading resets a bad value and does not keep
    // the earlier one.
    RegWriteInt(report.GetSection(), MakeStringType(u"SortOrder"), 5);
    loaded.LoadSettings(report.GetIdentity());
    EXPECT_EQ(loaded.GetSortOrder(), 0);
}

TEST(PhotoAlbumSample, DrawsTheGridWithAPortraitInEveryCell)
{
    CPhotoAlbumSample sample;
    CRecordingDC dc;
    dc.SetMapMode(MM_TEXT);
    sample.DrawSample(&dc, CRect(0, 0, 200, 300));
    EXPECT_TRUE(dc.GetRecords().empty()) << "nothing without a grid";

    sample.SetGrid(5, 7);
    sample.DrawSample(&dc, CRect(0, 0, 200, 300));
    const std::vector<Rec> rects = dc.GetRecords(Kind::Rectangle);
    ASSERT_GE(rects.size(), 2u);
    EXPECT_EQ(rects[0].rect, CRect(0, 0, 200, 300));
    EXPECT_EQ(rects[0].brushColor, RGB(255, 255, 255));
    EXPECT_EQ(rects[0].penColor, RGB(128, 128, 128));
    // The top and bottom use the same 20 as the sides, not a tenth of the height: 300 - 20 gives
    // the bottom 280.
    EXPECT_EQ(rects[1].rect, CRect(20, 20, 180, 280)) << "inset by a tenth of the width";
    EXPECT_EQ(rects[1].penStyle, PS_DOT);
    int inner = 0;
    // Only dotted lines count as grid lines; 5 rows have 4 gaps and 7 columns 6.
    for (const Rec& line : dc.GetRecords(Kind::Line))
        inner += line.penStyle == PS_DOT ? 1 : 0;
    EXPECT_EQ(inner, 4 + 6) << "lines between the rows and between the columns";
    // Cells of 22 x 52: the square picture fits 18 wide, 18 high, at the
    // cell's corner plus a tenth of each side.
    const std::vector<Rec> pictures = dc.GetRecords(Kind::Image);
    ASSERT_EQ(pictures.size(), 35u);
    // The inner area of 160 x 260 gives cells of 160 / 7 = 22 by 260 / 5 = 52. A tenth of each is
    // 2 and 5, so the first picture starts at 20 + 2 and 20 + 5. The width left, 22 - 4 = 18, is
    // less than the 42 of height and sets the square's side.
    EXPECT_EQ(pictures[0].rect, CRect(22, 25, 22 + 18, 25 + 18));
    // Pictures are drawn row by row: with 7 columns index 8 is the second cell of the second row.
    // Column by column it would be the fourth cell of the second column.
    EXPECT_EQ(pictures[8].rect.left, 20 + 22 + 2);
    EXPECT_EQ(pictures[8].rect.top, 20 + 52 + 5);
}
