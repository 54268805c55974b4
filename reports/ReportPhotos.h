// The photo album: the selected persons' pictures in a grid, each with its
// date and its caption (the picture's note, else the persons on it).
#pragma once

#include "platform/PropertySheet.h"
#include "reports/Report.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QSlider;

namespace Tolvhus {

class CPicture;

class CReportPhotos : public CReport {
public:
    CReportPhotos();

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    void Build(CLayout* layout, CPersons* selected) override;

    int32_t GetRows() const { return m_nRows; }
    void SetRows(int32_t rows) { m_nRows = rows; }
    int32_t GetColumns() const { return m_nColumns; }
    void SetColumns(int32_t columns) { m_nColumns = columns; }
    // 0 by date, 1 by person name (also the caption's name form).
    int32_t GetSortOrder() const { return m_nSortOrder; }
    void SetSortOrder(int32_t order) { m_nSortOrder = order; }
    bool GetShowOneOccurrence() const { return m_bShowOneOccurrence != 0; }
    void SetShowOneOccurrence(bool on) { m_bShowOneOccurrence = on ? 1 : 0; }

private:
    int32_t m_nRows = 2;
    int32_t m_nColumns = 2;
    int32_t m_nSortOrder = 0;
    uint8_t m_bShowOneOccurrence = 0;
};

// A page of the album in miniature: the grid of rows and columns with the
// sample portrait in every cell.
class CPhotoAlbumSample : public QWidget {
    Q_OBJECT
public:
    explicit CPhotoAlbumSample(QWidget* parent = nullptr);
    ~CPhotoAlbumSample() override;
    void SetGrid(int32_t rows, int32_t columns);
    int32_t GetRows() const { return m_nRows; }
    int32_t GetColumns() const { return m_nColumns; }
    // Draws the sample into a context whose client area is the rectangle.
    void DrawSample(CDC* pDC, const CRect& client) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<CPicture> m_pPicture;
    int32_t m_nPictureWidth = 150;
    int32_t m_nPictureHeight = 150;
    int32_t m_nRows = 0;
    int32_t m_nColumns = 0;
};

// "Layout": the columns per page on a slider, with the sample page.
class CReportSettingsPhotosLayoutPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsPhotosLayoutPage();

    int32_t GetRows() const { return m_nRows; }
    void SetRows(int32_t rows) { m_nRows = rows; }
    int32_t GetColumns() const { return m_nColumns; }
    void SetColumns(int32_t columns) { m_nColumns = columns; }
    CPhotoAlbumSample* GetSample() const { return m_pSample; }
    QSlider* GetSlider() const;
    // The sample's rows for a number of columns.
    static int32_t GetRowsForColumns(int32_t columns);
    void OnHScroll();

protected:
    bool OnInitDialog() override;

private:
    CPhotoAlbumSample* m_pSample = nullptr;
    int32_t m_nRows = 2;
    int32_t m_nColumns = 2;
};

// "Uppgifter": the sort order and whether a shared picture lists only its
// first person.
class CReportSettingsPhotosContentsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsPhotosContentsPage();

    int32_t GetSortOrder() const;
    void SetSortOrder(int32_t order);
    bool GetShowOneOccurrence() const { return m_bShowOneOccurrence != 0; }
    void SetShowOneOccurrence(bool on) { m_bShowOneOccurrence = on ? 1 : 0; }

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    int m_nSortOrder = 0;
    int m_bShowOneOccurrence = 0;
};

} // namespace Tolvhus
