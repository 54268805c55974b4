// What the layout tests share: a context in twips with fixed text metrics,
// a visitor that notes which operation each element reached, and a picture
// record over a picture file made for the test.
#pragma once

#include "foundation/FontCache.h"
#include "layout/Layout.h"
#include "layout/LayoutCustomPage.h"
#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutImage.h"
#include "layout/LayoutPage.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "layout/LayoutVisitor.h"
#include "model/Multimedia.h"
#include "platform/RecordingDC.h"
#include "platform/TextMeasure.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace OvlTest {

// A context in MM_TWIPS where every character is 10 twips wide and every
// line 20 high (or |height| of the font when cyLine is 0), so that widths
// and heights can be counted by hand: a blank is 10 wide.
class LayoutContext : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dc.SetMapMode(Tolvhus::MM_TWIPS);
        m_dc.SetTextMeasurer(&m_fixed);
    }

    Tolvhus::CSize Size(Tolvhus::CLayoutElement* p, int32_t width, int32_t height = 100000)
    {
        return p->GetSize(&m_dc, &m_cache, {width, height}, {width, height});
    }
    Tolvhus::LayoutRangeType Range(Tolvhus::CLayoutElement* p, int32_t width)
    {
        return p->GetWidthRange(&m_dc, &m_cache, width);
    }
    // Measures and stores the size, as the document's passes do.
    void Measure(Tolvhus::CLayoutElement* p, int32_t width, int32_t pageHeight = 100000)
    {
        const Tolvhus::CSize size = p->GetSize(&m_dc, &m_cache, {width, INT32_MAX}, {width, pageHeight});
        p->m_nWidth = size.cx;
        p->m_nHeight = size.cy;
    }

    Tolvhus::CRecordingDC m_dc;
    Tolvhus::CFontFactory m_cache;
    Tolvhus::Platform::CFixedMeasurer m_fixed{10, 20};
};

// A picture file of the given size in a folder of the test's own, and a
// picture record that names it.
class TestPicture {
public:
    TestPicture(int width, int height, const QString& name = QStringLiteral("bild.png"))
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(200, 120, 40));
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, x * height / std::max(width, 1), QColor(0, 60, 160));
        m_path = m_dir.filePath(name);
        image.save(m_path);
        m_record.SetDocumentFlag(1);
        m_record.SetFile(m_path);
    }
    Tolvhus::CMultimedia* Get() { return &m_record; }
    const QString& GetPath() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    Tolvhus::CMultimedia m_record;
};

// Notes the operation each Accept reached, with the element's address.
class NotingVisitor : public Tolvhus::CLayoutVisitor {
public:
    std::vector<std::pair<std::string, const void*>> m_visits;

    void VisitElement(Tolvhus::CLayoutElement* p) override { m_visits.emplace_back("Element", p); }
    void VisitCustomPage(Tolvhus::CLayoutCustomPage* p) override { m_visits.emplace_back("CustomPage", p); }
    void VisitCustomElement(Tolvhus::CLayoutCustomElement* p) override { m_visits.emplace_back("CustomElement", p); }
    void VisitParagraph(Tolvhus::CLayoutParagraph* p) override { m_visits.emplace_back("Paragraph", p); }
    void VisitImage(Tolvhus::CLayoutImage* p) override { m_visits.emplace_back("Image", p); }
    void VisitHorizontalLine(Tolvhus::CLayoutHorizontalLine* p) override { m_visits.emplace_back("HorizontalLine", p); }
    void VisitTable(Tolvhus::CLayoutTable* p) override { m_visits.emplace_back("Table", p); }
    void VisitTableCell(Tolvhus::CLayoutTableCell* p) override { m_visits.emplace_back("TableCell", p); }
    void VisitPage(Tolvhus::CLayoutPage* p) override { m_visits.emplace_back("Page", p); }
    void VisitLayout(Tolvhus::CLayout* p) override { m_visits.emplace_back("Layout", p); }
};

// The texts of a paragraph's runs.
inline std::vector<QString> RunTexts(const Tolvhus::CLayoutParagraph* p)
{
    std::vector<QString> texts;
    for (const Tolvhus::CTextItem& run : p->GetText().GetItems())
        texts.push_back(run.m_strText);
    return texts;
}

} // namespace OvlTest
