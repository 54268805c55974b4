// The pedigree chart: six generations per page, continuation pages depth
// first up to the page limit, and what the boxes show, drawn on a recording
// context where every character is 10 twips wide and every line 20 high.
#include "tests/reports/ReportTestSupport.h"

#include "layout/LayoutCustomPage.h"
#include "model/Family.h"
#include "platform/MessageBoxService.h"
#include "platform/PropertySheet.h"
#include "platform/RecordingDC.h"
#include "platform/TextMeasure.h"
#include "reports/ReportPedigree.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <cmath>

using namespace Tolvhus;
using namespace ReportTest;
using Rec = CRecordingDC::Record;
using Kind = CRecordingDC::Kind;

namespace {

// A drawn text line: its place and the runs drawn one after the other.
struct Line {
    int32_t x = 0, y = 0;
    QString text;
};

class PedigreeReport : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        m_dc.SetMapMode(MM_TWIPS);
        m_dc.SetTextMeasurer(&m_fixed);
    }

    CPerson* P(const QString& given, int32_t sex = CPerson::Man) { return AddPerson(given, sex); }
    // Links the parents of the child (either may be null).
    void Parents(CPerson* child, CPerson* father, CPerson* mother) { Family(father, mother, {child}); }

    std::unique_ptr<CLayout> Build(CReportPedigree& report, CPerson* root)
    {
        CPersons selected;
        selected.Add(root);
        std::unique_ptr<CLayout> layout(NewLayout());
        report.Build(layout.get(), &selected);
        return layout;
    }
    std::vector<Rec> Draw(CLayout* layout, uint32_t page, const CRect& rect)
    {
        m_dc.Clear();
        auto* chart = dynamic_cast<CLayoutCustomPage*>(layout->GetElement(page));
        EXPECT_NE(chart, nullptr);
        if (chart)
            chart->Draw(&m_dc, &m_cache, rect);
        return m_dc.GetRecords();
    }
    // Texts drawn one after the other at one height make one line.
    std::vector<Line> Lines() const
    {
        std::vector<Line> lines;
        for (const Rec& r : m_dc.GetRecords(Kind::Text)) {
            if (!lines.empty() && lines.back().y == int32_t(r.y) && r.x >= lines.back().x)
                lines.back().text += r.text;
            else
                lines.push_back({int32_t(r.x), int32_t(r.y), r.text});
        }
        return lines;
    }
    QStringList LineTexts() const
    {
        QStringList texts;
        for (const Line& l : Lines())
            texts << l.text;
        return texts;
    }

    CRecordingDC m_dc;
    CFontFactory m_cache;
    Platform::CFixedMeasurer m_fixed{10, 20};
};

// The box rectangles of the page's geometry: after the title (one line)
// and the root's name (two lines) the area is 51 u wide, less " »999", and
// 32 v high.
struct Grid {
    double u, v;
    int32_t L, T;
    CRect Box(int g, int i) const
    {
        static const double columns[6][2] = {{0, 12}, {2, 14}, {5, 17}, {15, 27}, {27, 39}, {39, 51}};
        double top = 0, bottom = 0;
        switch (g) {
        case 0: top = 15, bottom = 17; break;
        case 1: top = 7 + 16 * i, bottom = 9 + 16 * i; break;
        case 2: top = 3 + 8 * i, bottom = 5 + 8 * i; break;
        case 3: top = 1 + 4 * i, bottom = 3 + 4 * i; break;
        case 4: top = 2 * i, bottom = 2 * i + 2; break;
        default: top = i, bottom = i + 1; break;
        }
        const auto x = [&](double k) { return L + int32_t(std::trunc(k * u)); };
        const auto y = [&](double k) { return T + int32_t(std::trunc(k * v)); };
        return CRect(x(columns[g][0]), y(top), x(columns[g][1]), y(bottom));
    }
};

Grid GridOf(const CRect& page)
{
    const int32_t T = page.top - 20 - 2 * 20;
    const int32_t R = page.right - 50;
    return {double(R - page.left) / 51, double(page.bottom - T) / 32, page.left, T};
}

const CRect kPage(0, 16000, 10250, 0);

} // namespace

TEST_F(PedigreeReport, ARootWithoutParentsGivesOnePageOfEmptyFramesWithShadows)
{
    CPerson* root = P(u"Rolf"_qs);
    CReportPedigree report;
    const std::unique_ptr<CLayout> layout = Build(report, root);
    ASSERT_EQ(layout->GetElementCount(), 1u);
    Draw(layout.get(), 0, kPage);
    const Grid grid = GridOf(kPage);
    std::vector<Rec> rects = m_dc.GetRecords(Kind::Rectangle);
    std::vector<CRect> shadows, boxes;
    for (const Rec& r : rects)
        (r.brushColor == RGB(128, 128, 128) && r.brushStyle == BS_SOLID ? shadows : boxes).push_back(r.rect);
    std::vector<CRect> expectedShadows, expectedBoxes;
    for (int g = 0; g < 6; ++g)
        for (int i = 0; i < (1 << g); ++i) {
            const CRect b = grid.Box(g, i);
            expectedBoxes.push_back(b);
            if (g <= 3)
                expectedShadows.push_back(CRect(b.left + 56, b.top - 56, b.right + 56, b.bottom - 56));
        }
    EXPECT_EQ(boxes, expectedBoxes) << "every box of the six generations in order";
    EXPECT_EQ(shadows, expectedShadows) << "shadows under generations 0 to 3 only";
    // Only the root's box has text: the title, the name and its box lines.
    const QStringList texts = LineTexts();
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0], report.GetName());
    EXPECT_EQ(texts[1], u"Rolf Holm"_qs);
    EXPECT_EQ(texts[2], u" Rolf Holm"_qs);
    for (const QString& t : texts.mid(3))
        EXPECT_FALSE(t.contains(u"Rolf"_qs));
    // The connectors of generations 1 to 3: a father's reaches the top edge
    // of the child's box, a mother's its bottom edge.
    std::vector<Rec> connectors;
    for (const Rec& r : m_dc.GetRecords(Kind::Line))
        if (r.penWidth == 20)
            connectors.push_back(r);
    const CRect father = grid.Box(1, 0), mother = grid.Box(1, 1), child = grid.Box(0, 0);
    const int32_t middle = father.top + int32_t(std::trunc(grid.v));
    const int32_t x = father.left - int32_t(std::trunc(grid.u));
    ASSERT_GE(connectors.size(), 4u);
    EXPECT_EQ(connectors[0].points, (std::vector<CPoint>{{father.left, middle}, {x, middle}}));
    EXPECT_EQ(connectors[1].points, (std::vector<CPoint>{{x, middle}, {x, child.top}}));
    EXPECT_EQ(connectors[3].points[1], CPoint(x, child.bottom)) << "the mother's to the bottom edge";
    EXPECT_EQ(mother.top + int32_t(std::trunc(grid.v)), connectors[2].points[0].y);
}

TEST_F(PedigreeReport, ContinuationPagesFollowDepthFirstAndAreMarked)
{
    // Rolf's fathers F1..F5 fill box 0 of each generation; F5 has only a
    // mother (M6): page 2. On page 2 M6's fathers G2..G5 reach generation 5,
    // G5 has a father: page 3. F4's mother X5 (generation 5, box 1) has a
    // father: page 4, after page 2's own continuation. F4's father... is F5.
    CPerson* rolf = P(u"Rolf"_qs);
    std::vector<CPerson*> f = {rolf};
    for (int g = 1; g <= 5; ++g)
        f.push_back(P(u"F"_qs + QString::number(g)));
    CPerson* x5 = P(u"X5"_qs, CPerson::Woman);
    for (int g = 0; g < 4; ++g)
        Parents(f[g], f[g + 1], nullptr);
    Parents(f[4], f[5], x5);
    CPerson* m6 = P(u"M6"_qs, CPerson::Woman);
    Parents(f[5], nullptr, m6);
    CPerson* g2 = P(u"G2"_qs), *g3 = P(u"G3"_qs), *g4 = P(u"G4"_qs), *g5 = P(u"G5"_qs), *g6 = P(u"G6"_qs);
    Parents(m6, g2, nullptr);
    Parents(g2, g3, nullptr);
    Parents(g3, g4, nullptr);
    Parents(g4, g5, nullptr);
    Parents(g5, g6, nullptr);
    Parents(x5, P(u"Y6"_qs), nullptr);
    CPerson* lone = P(u"Lone"_qs); // generation 5 without parents: no mark

    CReportPedigree report;
    const std::unique_ptr<CLayout> layout = Build(report, rolf);
    ASSERT_EQ(layout->GetElementCount(), 4u);
    const QString roots[] = {u"Rolf Holm"_qs, u"F5 Holm"_qs, u"G5 Holm"_qs, u"X5 Holm"_qs};
    const QStringList marks[] = {{u" »2"_qs, u" »4"_qs}, {u" »3"_qs}, {}, {}};
    for (uint32_t page = 0; page < 4; ++page) {
        Draw(layout.get(), page, kPage);
        const QStringList texts = LineTexts();
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts[1], roots[page]) << "page " << page + 1;
        QStringList found;
        for (const QString& t : texts)
            if (t.startsWith(u" »"_qs))
                found << t;
        EXPECT_EQ(found, marks[page]) << "page " << page + 1;
    }
    // The mark sits to the right of its box, clipped from the box's edge.
    Draw(layout.get(), 0, kPage);
    const CRect box = GridOf(kPage).Box(5, 0);
    for (const Rec& r : m_dc.GetRecords(Kind::Text))
        if (r.text == u" »2"_qs) {
            EXPECT_EQ(int32_t(r.x), box.right);
            EXPECT_EQ(int32_t(r.y), box.top);
            EXPECT_TRUE(r.clipped);
            EXPECT_EQ(r.clipRect.left, box.right);
        }
    EXPECT_FALSE(LineTexts().contains(u" Lone Holm"_qs)) << "not an ancestor";
    (void)lone;
}

TEST_F(PedigreeReport, ThePageLimitIsAnnouncedOnceAndTheReportStillBuilds)
{
    // Three generation-5 persons with parents: pages 2, 3 and 4 are wanted.
    CPerson* root = P(u"Rolf"_qs);
    CPerson* child = root;
    std::vector<CPerson*> line;
    for (int g = 1; g <= 4; ++g) {
        CPerson* father = P(u"F"_qs + QString::number(g));
        CPerson* mother = P(u"M"_qs + QString::number(g), CPerson::Woman);
        Parents(child, father, mother);
        line.push_back(mother);
        child = father;
    }
    // Generation 4's father and mother both get parents with parents.
    for (CPerson* p : {child, line.back()}) {
        CPerson* a = P(u"A"_qs), *b = P(u"B"_qs, CPerson::Woman);
        Parents(p, a, b);
        Parents(a, P(u"C"_qs), nullptr);
        Parents(b, nullptr, P(u"D"_qs, CPerson::Woman));
    }
    QStringList shown;
    Platform::CMessageBoxService::SetResponder([&](QMessageBox& box) {
        shown << box.text();
        Platform::CMessageBoxService::FindButton(box, Platform::BoxButton::Ok)->click();
    });
    CReportPedigree report;
    report.SetMaxPages(2);
    const std::unique_ptr<CLayout> layout = Build(report, root);
    Platform::CMessageBoxService::SetResponder(nullptr);
    EXPECT_EQ(layout->GetElementCount(), 2u);
    EXPECT_EQ(shown, (QStringList{u"Rapporten är för stor. Endast de 2 första sidorna kommer att skrivas ut."_qs}));
    EXPECT_EQ(report.GetMaxPages(), 2);
    EXPECT_EQ(CReportPedigree().GetMaxPages(), 500);
}

TEST_F(PedigreeReport, WhatABoxShowsDependsOnItsHeightAndTheSettings)
{
    CPerson* root = P(u"Rolf"_qs);
    root->SetTitle(u"Kyrkoherde"_qs);
    root->SetReferenceNumber(u"12"_qs);
    root->SetOccupations(u"Präst"_qs);
    CEvent* baptism = AddEvent(root, 10, 1900, 5, 1);
    (void)baptism;
    AddEvent(root, 17, 1960, 2, 3, u"Berga"_qs);
    CPerson* father = P(u"Far"_qs);
    father->GetEvents().Add(NewEvent(6));
    father->GetEvents().GetAt(0)->GetDate().SetAfter(1870, 0, 0);
    CPerson* mother = P(u"Mor"_qs, CPerson::Woman);
    Parents(root, father, mother);
    mother->SetTitle(u"Fru"_qs);
    mother->SetReferenceNumber(u"7"_qs);
    mother->GetEvents().Add(NewEvent(6));
    mother->GetEvents().GetAt(0)->GetDate().SetBefore(1875, 0, 0);

    CReportPedigree report;
    report.SetShowTitle(true);
    report.SetShowReferenceNo(true);
    report.SetShowYearOnly(true);
    std::unique_ptr<CLayout> layout = Build(report, root);

    // Tall boxes: title line with the number, name, birth, death, occupations.
    Draw(layout.get(), 0, kPage);
    QStringList texts = LineTexts();
    ASSERT_GE(texts.size(), 7);
    EXPECT_EQ(texts.mid(1, 6), (QStringList{u"12 Rolf Holm"_qs, u" 12 Kyrkoherde"_qs, u" Rolf Holm"_qs,
                                            u" ~1900 "_qs, u" \u20201960 Berga"_qs, u" Präst"_qs}))
        << "a baptism alone: \"~\", its date and no place";

    // A box lower than four lines (a page 1300 high): no title line, the
    // number stays on the name line.
    Draw(layout.get(), 0, CRect(0, 1300, 10250, 0));
    texts = LineTexts();
    EXPECT_TRUE(texts.contains(u" 12 Rolf Holm"_qs)) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(u" 12 Kyrkoherde"_qs));
    EXPECT_TRUE(texts.contains(u" 7 Mor Holm"_qs));

    // Boxes lower than one line (a page 380 high) show only their frames.
    Draw(layout.get(), 0, CRect(0, 380, 10250, 0));
    texts = LineTexts();
    EXPECT_EQ(texts.mid(2), QStringList()) << texts.join(u'|').toStdString();
    EXPECT_EQ(m_dc.GetRecords(Kind::Rectangle).size(), 63u + 15u) << "the frames and shadows are still drawn";

    // Year only off: compact dates with their marks.
    report.SetShowYearOnly(false);
    report.SetShowReferenceNo(false);
    report.SetShowTitle(false);
    layout = Build(report, root);
    Draw(layout.get(), 0, kPage);
    texts = LineTexts();
    EXPECT_TRUE(texts.contains(u" *>1870 "_qs)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u" *<1875 "_qs));
    EXPECT_TRUE(texts.contains(u" ~"_qs + root->GetEventDateCompact(10) + u' ')) << "the baptism's compact date";
    EXPECT_NE(root->GetEventDateCompact(10), root->GetEventYearText(10));
    EXPECT_TRUE(texts.contains(u" Rolf Holm"_qs)) << "no number, no title line";
    EXPECT_FALSE(texts.contains(u" Kyrkoherde"_qs));
}

TEST_F(PedigreeReport, SettingsReadTheirDefaultsAndThePageStoresThem)
{
    CReportPedigree report;
    EXPECT_EQ(report.GetFontSize(), 80);
    EXPECT_EQ(report.GetPersonFilter(), CReport::FilterActivePerson);
    EXPECT_FALSE(report.GetShowReferenceNo()) << "off until loaded";
    report.SetPersonFilter(CReport::FilterAll);
    report.SaveBaseSettings();
    report.LoadSettings(report.GetIdentity());
    EXPECT_TRUE(report.GetShowReferenceNo()) << "missing values read as on";
    EXPECT_TRUE(report.GetShowYearOnly());
    EXPECT_FALSE(report.GetShowTitle());
    EXPECT_FALSE(report.GetShowCompactName());
    EXPECT_EQ(report.GetPersonFilter(), CReport::FilterActivePerson) << "always the active person after loading";

    AppTest::OnNextModal([](QWidget& window) {
        auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(2);
        Platform::CPropertyPage* page = sheet->GetPage(2);
        const auto box = [&](int id) { return page->GetDlgItemAs<QAbstractButton>(id); };
        ASSERT_TRUE(box(1189) && box(1190) && box(1191) && box(1192));
        EXPECT_TRUE(box(1190)->isChecked());
        box(1189)->click();
        box(1192)->click();
        AppTest::SavedScreenshot(*sheet, u"report-pedigree-contents.png"_qs);
        sheet->SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(report.EditProperties());
    EXPECT_TRUE(report.GetShowTitle());
    EXPECT_FALSE(report.GetShowYearOnly());
    report.SaveSettings();
    CReportPedigree loaded;
    loaded.LoadSettings(report.GetIdentity());
    EXPECT_TRUE(loaded.GetShowTitle());
    EXPECT_FALSE(loaded.GetShowYearOnly());
}
