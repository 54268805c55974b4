/*
 * Lays out the pictures of the selected persons as a table of captioned cells, and provides the
 * settings pages that choose its columns and order. Settings are loaded into the report, copied
 * into the pages for editing and copied back through a callback. Build gathers the picture entries
 * first and then fills the table row by row. On the layout page the slider drives a small sample
 * widget that draws the chosen grid.
 */
#include "reports/ReportPhotos.h"

#include "foundation/Language.h"
#include "foundation/Registry.h"
#include "foundation/RichText.h"
#include "foundation/TextHelpers.h"
#include "foundation/pictures/Picture.h"
#include "layout/Layout.h"
#include "layout/LayoutImage.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Person.h"
#include "platform/DataExchange.h"
#include "platform/Gdi.h"
#include "platform/PainterDC.h"
#include "reports/PhotoEntries.h"

#include <QPainter>
#include <QSlider>

#include <memory>

namespace Tolvhus {

namespace {

enum : uint32_t {
    IDD_PHOTOS_LAYOUT = 405,
    IDD_PHOTOS_CONTENTS = 559,
    IDC_PHOTOS_COLUMNS = 1450,
    IDC_PHOTOS_SAMPLE = 1195,
    IDC_PHOTOS_BY_DATE = 1854,
    IDC_PHOTOS_ONE_OCCURRENCE = 1628,
    IDB_SAMPLE_PORTRAIT = 456,
};

} // namespace

CReportPhotos::CReportPhotos()
{
    SetType(TypePhotos);
    m_nPersonFilter = FilterAll;
    m_nOrientation = 0;
    SetName(GetReportTypeName(TypePhotos, g_nProgramLanguage));
}

void CReportPhotos::LoadSettings(const QString& identity)
{
    LoadBaseSettings(identity);
    const QString section = GetSection();
    m_nRows = RegReadInt(section, MakeStringType(u"Rows"), m_nRows);
    m_nColumns = RegReadInt(section, MakeStringType(u"Columns"), m_nColumns);
    // The order is confined to 0 or 1 on reading and again on saving, so a stray stored number
    // does not reach the sorting.
    m_nSortOrder = ToEnum0To1(RegReadInt(section, MakeStringType(u"SortOrder"), m_nSortOrder));
    m_bShowOneOccurrence = RegReadBool(section, MakeStringType(u"ShowOneOccurrence"), m_bShowOneOccurrence != 0) ? 1 : 0;
}

void CReportPhotos::SaveSettings()
{
    SaveBaseSettings();
    const QString section = GetSection();
    RegWriteInt(section, MakeStringType(u"Rows"), m_nRows);
    RegWriteInt(section, MakeStringType(u"Columns"), m_nColumns);
    RegWriteInt(section, MakeStringType(u"SortOrder"), ToEnum0To1(m_nSortOrder));
    RegWriteBool(section, MakeStringType(u"ShowOneOccurrence"), m_bShowOneOccurrence != 0);
}

bool CReportPhotos::EditProperties()
{
    CReportSettingsPhotosLayoutPage layout;
    layout.SetRows(m_nRows);
    layout.SetColumns(m_nColumns);
    CReportSettingsPhotosContentsPage contents;
    contents.SetSortOrder(m_nSortOrder);
    contents.SetShowOneOccurrence(m_bShowOneOccurrence != 0);
    // The pages edit their own copies; only this callback changes the report's settings.
    return RunPropertiesSheet(true, true, m_nLanguage, {&layout, &contents}, [&] {
        m_nRows = layout.GetRows();
        m_nColumns = layout.GetColumns();
        m_nSortOrder = contents.GetSortOrder();
        m_bShowOneOccurrence = contents.GetShowOneOccurrence() ? 1 : 0;
    });
}

void CReportPhotos::Build(CLayout* layout, CPersons* selected)
{
    AddTitle(layout);
    AddSubtitle(layout);
    layout->AddEmptyParagraphs(2, false);

    // Stands in for a null selection, which then gives an empty table under the title.
    CPersons none;
    const CPhotoEntries entries(selected ? *selected : none, false, m_nSortOrder, m_bShowOneOccurrence != 0);
    if (IsCancelled())
        return;
    // A stored column count below 1 would divide by zero: one column then.
    const int32_t columns = m_nColumns < 1 ? 1 : m_nColumns;
    // The table is held here until it is handed to the layout at the end, so a cancelled run frees
    // it. The layout then has only the titles and the blank paragraphs.
    auto table = std::unique_ptr<CLayoutTable>(NewLayoutTable());
    table->m_nWidth = -100;
    // The padding shrinks as columns are added: 1 column gives 396, 4 columns give 99 and 10 give
    // 39.
    table->m_nCellPadding = 100800 / (columns * 254);
    // Negative widths are percentages. Three columns get 33 each, since the division drops the
    // remainder.
    for (int32_t c = 0; c < columns; ++c)
        table->SetColumnWidth(uint32_t(c), std::max(-(100 / columns), -100));
    SetStep(entries.GetCount(), QString());

    const CLanguage language(m_nLanguage);
    int32_t row = 0, column = 0;
    for (uint32_t i = 0; i < entries.GetCount(); ++i) {
        if (IsCancelled())
            return;
        SetProgress(i);
        const PhotoEntryType& entry = entries.GetAt(i);
        // Skipped before the position moves on, so an entry without a picture leaves no hole in
        // the grid.
        if (entry.Picture == nullptr)
            continue;
        table->AddElement(row, column, NewLayoutImage(entry.Picture));
        const QString date = entry.Picture->GetDateText(language);
        if (!date.isEmpty())
            table->AddElement(row, column, NewLayoutParagraph(date));
        // The public note is the caption when there is one; the persons are listed only in its
        // place. Picture, date and caption are all added to the same cell and stack up there.
        const CArray<CText> lines = entry.Picture->GetNote().GetParagraphs(NotePublic);
        if (lines.GetCount() > 0) {
            for (uint32_t k = 0; k < lines.GetCount(); ++k)
                table->AddElement(row, column, NewLayoutParagraph(lines.GetAt(k)));
        } else if (entry.Persons) {
            for (const CPerson* person : *entry.Persons)
                if (person)
                    table->AddElement(row, column,
                                      NewLayoutParagraph(m_nSortOrder == 1 ? person->GetDisplayNameWithDates(4)
                                                                           : person->GetNameWithYears(4)));
        }
        table->AddElement(row, column, NewLayoutParagraph());
        // Cells fill from left to right. With 3 columns the fourth picture lands in column 0 of
        // row 1.
        column = (column + 1) % columns;
        if (column == 0)
            ++row;
    }
    layout->AddElement(table.release(), false);
}

// The sample -------------------------------------------------------------------

CPhotoAlbumSample::CPhotoAlbumSample(QWidget* parent) : QWidget(parent), m_pPicture(std::make_unique<CPicture>())
{
    m_pPicture->LoadBitmapResource(nullptr, IDB_SAMPLE_PORTRAIT);
}

// Defined here, where CPicture is a complete type, because the unique_ptr member needs that to
// delete it.
CPhotoAlbumSample::~CPhotoAlbumSample() = default;

// Only stores the numbers; a visible sample needs update() afterwards to show them.
void CPhotoAlbumSample::SetGrid(int32_t rows, int32_t columns)
{
    m_nRows = rows;
    m_nColumns = columns;
}

void CPhotoAlbumSample::DrawSample(CDC* pDC, const CRect& client) const
{
    // Both counts are divisors further down, so a grid that is not set draws nothing.
    if (m_nRows <= 0 || m_nColumns <= 0)
        return;
    const int32_t width = client.right - client.left, height = client.bottom - client.top;
    CBrush white(RGB(255, 255, 255));
    CPen grey(PS_SOLID, 1, RGB(128, 128, 128));
    CPen* oldPen = pDC->SelectObject(&grey);
    CBrush* oldBrush = pDC->SelectObject(&white);
    pDC->Rectangle(client);
    // A tenth of the width is the margin on all four sides. A client of 200 by 300 leaves 160 by
    // 260, so 4 columns and 3 rows give cells of 40 by 86.
    const int32_t b = width / 10;
    const CRect inner(client.left + b, client.top + b, client.right - b, client.bottom - b);
    const int32_t cw = (width - 2 * b) / m_nColumns, ch = (height - 2 * b) / m_nRows;
    CPen dotted(PS_DOT, 1, RGB(128, 128, 128));
    pDC->SelectObject(&dotted);
    // Without a fill the inner rectangle is an outline; the loops then start at 1 because it
    // already draws the outer edges.
    pDC->SelectStockObject(StockObject::NullBrush);
    pDC->Rectangle(inner);
    for (int32_t r = 1; r < m_nRows; ++r) {
        pDC->MoveTo(inner.left, inner.top + r * ch);
        pDC->LineTo(inner.right, inner.top + r * ch);
    }
    for (int32_t c = 1; c < m_nColumns; ++c) {
        pDC->MoveTo(inner.left + c * cw, inner.top);
        pDC->LineTo(inner.left + c * cw, inner.bottom);
    }
    for (int32_t r = 0; r < m_nRows; ++r) {
        for (int32_t c = 0; c < m_nColumns; ++c) {
            // Every cell keeps a tenth free on each side: 40 by 86 leaves 32 by 70 for the
            // picture.
            int32_t w = cw - 2 * (cw / 10), h = ch - 2 * (ch / 10);
            if (h > 0 && w > 0) {
                if (m_nPictureWidth / m_nPictureHeight < w / h)
                    w = m_nPictureWidth * h / m_nPictureHeight;
                else
                    h = m_nPictureHeight * w / m_nPictureWidth;
            }
            const int32_t x = inner.left + c * cw + cw / 10, y = inner.top + r * ch + ch / 10;
            m_pPicture->Draw(pDC, CRect(x, y, x + w, y + h));
        }
    }
    // The pens and the brush are local, so the old ones go back into the device context before
    // they are destroyed.
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

void CPhotoAlbumSample::paintEvent(QPaintEvent*)
{
    // Declared before the device context that draws through it, so that it is destroyed after it.
    QPainter painter(this);
    CPainterDC dc(&painter);
    DrawSample(&dc, CRect(0, 0, width(), height()));
}

// The pages --------------------------------------------------------------------

CReportSettingsPhotosLayoutPage::CReportSettingsPhotosLayoutPage() : CPropertyPage(IDD_PHOTOS_LAYOUT)
{
    SubclassControl(int(IDC_PHOTOS_SAMPLE), &m_pSample);
}

QSlider* CReportSettingsPhotosLayoutPage::GetSlider() const
{
    return GetDlgItemAs<QSlider>(int(IDC_PHOTOS_COLUMNS));
}

// Gives the sample's row count for 1 to 10 columns, growing more slowly than the columns: 4 give 3
// rows and 10 give 7. Any other number gives 1 row.
int32_t CReportSettingsPhotosLayoutPage::GetRowsForColumns(int32_t columns)
{
    switch (columns) {
    case 2: return 2;
    case 3:
    case 4: return 3;
    case 5:
    case 6: return 4;
    case 7:
    case 8: return 5;
    case 9: return 6;
    case 10: return 7;
    default: return 1;
    }
}

bool CReportSettingsPhotosLayoutPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (QSlider* slider = GetSlider()) {
        slider->setRange(1, 10);
        slider->setValue(m_nColumns);
        // Connected after the range and value are set, so that filling the slider does not count
        // as a change by the user.
        connect(slider, &QSlider::valueChanged, this, [this] { OnHScroll(); });
    }
    if (m_pSample)
        m_pSample->SetGrid(GetRowsForColumns(m_nColumns), m_nColumns);
    return true;
}

void CReportSettingsPhotosLayoutPage::OnHScroll()
{
    QSlider* slider = GetSlider();
    // Stops here when the value is already the current one, which saves a needless redraw.
    if (slider == nullptr || slider->value() == m_nColumns)
        return;
    m_nColumns = slider->value();
    if (m_pSample) {
        m_pSample->SetGrid(GetRowsForColumns(m_nColumns), m_nColumns);
        m_pSample->update();
    }
}

CReportSettingsPhotosContentsPage::CReportSettingsPhotosContentsPage() : CPropertyPage(IDD_PHOTOS_CONTENTS) {}

int32_t CReportSettingsPhotosContentsPage::GetSortOrder() const
{
    // Confined here as well as in the setter, because the radio exchange writes the member
    // directly.
    return ToEnum0To1(m_nSortOrder);
}

void CReportSettingsPhotosContentsPage::SetSortOrder(int32_t order)
{
    m_nSortOrder = ToEnum0To1(order);
}

void CReportSettingsPhotosContentsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    // The order is the index within the radio group that starts at this button, so the buttons
    // must stay in the sequence of the order numbers.
    Platform::DDX_Radio(pDX, int(IDC_PHOTOS_BY_DATE), m_nSortOrder);
    Platform::DDX_Check(pDX, int(IDC_PHOTOS_ONE_OCCURRENCE), m_bShowOneOccurrence);
}

} // namespace Tolvhus
