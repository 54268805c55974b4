/*
 * Draws a person's ancestors as charts of six generations, one chart to a page. Build stores the
 * display choices in a shared set of flags, creates the first chart and fills it; filling adds
 * further charts to the layout wherever the last generation still has known parents. Positions are
 * worked out only when a chart is drawn: it sets the boxes and connectors to fit the page, then
 * lets each box draw itself in the chart's font. The flags must therefore still hold the right
 * values at drawing time.
 */
#include "reports/ReportPedigree.h"

#include "foundation/Exception.h"
#include "foundation/FontCache.h"
#include "foundation/MessageBox.h"
#include "foundation/Registry.h"
#include "foundation/Resources.h"
#include "foundation/RichText.h"
#include "layout/Layout.h"
#include "layout/LayoutCustomPage.h"
#include "model/Event.h"
#include "model/Person.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/Gdi.h"
#include "platform/Theme.h"

#include <QColor>

#include <array>
#include <cmath>
#include <vector>

namespace Tolvhus {

namespace {

// The control numbers tie DoDataExchange to the check boxes of dialog 522, so they must agree with
// that dialog.
enum : uint32_t {
    IDD_PEDIGREE_CONTENTS = 522,
    IDC_PEDIGREE_TITLE = 1189,
    IDC_PEDIGREE_REFERENCE = 1190,
    IDC_PEDIGREE_COMPACT = 1191,
    IDC_PEDIGREE_YEARS = 1192,
    IDS_REPORT_TOO_LARGE = 40122,
};

// Event types as passed to the person's event functions.
constexpr int32_t kBirth = 6;
constexpr int32_t kBaptism = 10;
constexpr int32_t kDeath = 17;
// Six generations make 1 + 2 + 4 + 8 + 16 + 32 = 63 boxes. The columns and rows in CChart::Draw
// are laid out for exactly this number.
constexpr int kGenerations = 6;

// What every chart page draws with: the values of the last build.
struct PedigreeFlags {
    bool showTitle = false;
    bool showReferenceNo = true;
    bool showCompactName = false;
    bool showYearOnly = true;
};
// Read when a chart is drawn, not when it is filled, so a later Build also changes how charts from
// an earlier one look.
PedigreeFlags g_pedigreeFlags;

// One person box: its rectangle, the connector to its child's box, the
// person (null for an empty box) and the continuation page (0: none).
class CBox : public CTextAttributes {
public:
    // CChart::Draw sets these anew on each call; before the first drawing they are all zero.
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    // Not owned: the box only points to the person, who must live as long as the chart is drawn.
    CPerson* person = nullptr;
    int32_t continuation = 0;

    // All zeros mean no connector, which is how CChart::Draw marks the first generation and the
    // last two.
    bool HasConnector() const { return x1 != 0 || y1 != 0 || x2 != 0 || y2 != 0 || x3 != 0 || y3 != 0; }
    void DrawShadow(CDC* pDC) const;
    void Draw(CDC* pDC, CFontFactory* pCache) const;
};

// One chart page of six generations.
class CChart : public CLayoutCustomPage {
public:
    CChart() = default;
    ~CChart() override = default;

    void Fill(CLayout* layout, CPerson* root, int32_t& pageCounter, int32_t maxPages);
    void Draw(CDC* pDC, CFontFactory* pCache, const CRect& rect) override;

    QString m_strTitle;
    // Generation g has 2^g boxes. The parents of box i are boxes 2i (father) and 2i + 1 (mother)
    // of the next generation.
    std::array<std::vector<CBox>, kGenerations> m_boxes;
};

CChart* NewChart(const QString& title, const CTextAttributes& font)
{
    CChart* chart = NewLayoutObject<CChart>();
    chart->m_strTitle = title;
    // Set on the chart because the boxes take it as their parent and inherit the font from it.
    chart->SetFontName(font.m_strFace);
    chart->SetFontSize(font.m_nSize);
    for (int g = 0; g < kGenerations; ++g) {
        chart->m_boxes[g].resize(size_t(1) << g);
        for (CBox& box : chart->m_boxes[g])
            box.SetParent(chart);
    }
    return chart;
}

// Places the root and works outwards, each generation from the one before. Where the last column
// is not the end of a line it starts a new chart with that person as root and fills it at once.
// Each nested call uses up a page, so maxPages also limits the recursion.
void CChart::Fill(CLayout* layout, CPerson* root, int32_t& pageCounter, int32_t maxPages)
{
    m_boxes[0][0].person = root;
    for (int g = 1; g < kGenerations; ++g) {
        for (size_t i = 0; i < m_boxes[g].size(); ++i) {
            CBox& box = m_boxes[g][i];
            box.SetParent(this);
            // Box 5 of generation 3 looks at box 5 / 2 = 2 of generation 2 and, being odd, takes
            // that person's mother. An empty child box leaves the whole branch beyond it empty.
            const CPerson* child = m_boxes[g - 1][i / 2].person;
            if (child == nullptr)
                continue;
            box.person = i % 2 == 0 ? child->GetFather() : child->GetMother();
            if (g != kGenerations - 1 || box.person == nullptr)
                continue;
            // A person without known parents would get a continuation page with nothing new on it.
            if (box.person->GetFather() == nullptr && box.person->GetMother() == nullptr)
                continue;
            if (pageCounter < maxPages) {
                CChart* next = NewChart(m_strTitle, *this);
                // The page is added and counted before it is filled, so numbers follow the order
                // in the layout. If page 1 continues on page 2 and that one on page 3, the next
                // continued box of page 1 points to page 4.
                layout->AddElement(next, false);
                ++pageCounter;
                box.continuation = pageCounter;
                next->Fill(layout, box.person, pageCounter, maxPages);
            } else if (pageCounter == maxPages) {
                // The message comes once: the counter then stands at maxPages + 1, so neither
                // branch applies to the boxes that follow, here or in the calling charts.
                ShowInfoBox(FormatResString1(IDS_REPORT_TOO_LARGE, QString::number(maxPages)));
                ++pageCounter;
            }
        }
    }
}

// Selects a font of the attributes (inheriting from the parent) with the
// size and boldness given; returns the font selected before.
CFont* SelectFont(CDC* pDC, CFontFactory* pCache, const CTextAttributes* parent, int32_t size, bool bold)
{
    CTextAttributes attributes;
    attributes.SetParent(parent);
    attributes.SetFontSize(size);
    attributes.SetBold(bold);
    return attributes.GetFont(pDC, pCache);
}

// The rich text run by run from the point; returns the width drawn.
int32_t DrawRuns(CDC* pDC, CFontFactory* pCache, const CText& text, const CTextAttributes* parent, int32_t x,
                 int32_t y, const CRect* clip)
{
    const int32_t start = x;
    for (uint32_t i = 0; i < text.GetCount(); ++i) {
        // A copy, so that setting the parent leaves the caller's text as it was.
        CTextItem run = text.GetAt(i);
        run.SetParent(parent);
        CFont* old = run.GetFont(pDC, pCache);
        pDC->ExtTextOut(x, y, clip ? uint32_t(ETO_CLIPPED) : 0u, clip, run.m_strText);
        // The width has to be measured while the run's own font is still selected; each run starts
        // where the one before it ended.
        x += pDC->GetTextExtent(run.m_strText).cx;
        if (old)
            pDC->SelectObject(old);
    }
    return x - start;
}

int32_t Trunc(double value)
{
    // Cuts towards zero, so upward and downward axes round alike: 2.7 becomes 2 and -2.7 becomes
    // -2.
    return static_cast<int32_t>(std::trunc(value));
}

void CChart::Draw(CDC* pDC, CFontFactory* pCache, const CRect& rect)
{
    // 20 is the size used when the chart has none. The title is drawn at 5/2 and the name at 3/2
    // of it: 200 and 120 for a size of 80.
    const int32_t s = GetFontSize(20);
    const bool bold = GetBold(false);
    CRect r = rect;
    // "Down" on the page: y decreases when the axis points up.
    const int32_t down = r.bottom < r.top ? -1 : 1;
    const uint32_t oldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);

    // The title and the root's name.
    CFont* original = SelectFont(pDC, pCache, this, s * 5 / 2, true);
    pDC->TextOut(r.left, r.top, m_strTitle);
    // Each text moves the top down by its line height, measured in the font just used; the grid of
    // boxes gets what remains.
    r.top += down * pDC->GetTextExtent(QStringLiteral("A")).cy;
    const CPerson* root = m_boxes[0][0].person;
    {
        CTextAttributes heading;
        heading.SetParent(this);
        heading.SetFontSize(s * 3 / 2);
        heading.SetBold(true);
        CFont* before = heading.GetFont(pDC, pCache);
        if (original == nullptr)
            original = before;
        CText name;
        if (root && g_pedigreeFlags.showReferenceNo && !root->GetReferenceNumber().isEmpty())
            name.AppendString(root->GetReferenceNumber() + u' ');
        if (root)
            name.Append(root->GetNameText());
        DrawRuns(pDC, pCache, name, &heading, r.left, r.top, nullptr);
        r.top += down * 2 * pDC->GetTextExtent(QStringLiteral("A")).cy;
    }

    // The boxes' font: the page's own size and boldness from now on.
    SetFontSize(s);
    SetBold(bold);
    GetFont(pDC, pCache);
    // Keeps room to the right of the last column for the continuation marks, measured in the
    // boxes' font.
    r.right -= pDC->GetTextExtent(QStringLiteral(" »999")).cx;

    const int32_t L = r.left, T = r.top;
    // The grid is 51 units wide and 32 high, one row for each box of the last generation. With y
    // growing upwards v is negative, and the same formulas still run down the page.
    const double u = double(r.right - r.left) / 51;
    const double v = double(r.bottom - r.top) / 32;
    const auto X = [&](double k) { return L + Trunc(k * u); };
    const auto Y = [&](double k) { return T + Trunc(k * v); };
    struct Column {
        double left, right;
    };
    // The first three columns overlap in width, which works because their boxes stand in different
    // rows; from the fourth on each column starts where the last one ended or before it reaches
    // the next.
    const Column columns[kGenerations] = {{0, 12}, {2, 14}, {5, 17}, {15, 27}, {27, 39}, {39, 51}};
    for (int g = 0; g < kGenerations; ++g) {
        for (size_t index = 0; index < m_boxes[g].size(); ++index) {
            CBox& box = m_boxes[g][index];
            const double i = double(index);
            double top = 0, bottom = 0;
            switch (g) {
            case 0: top = 15, bottom = 17; break;
            // Boxes are two rows high, except in the last generation with one. Here the father
            // stands in rows 7 to 9 and the mother in 23 to 25, on either side of the root in 15
            // to 17.
            case 1: top = 7 + 16 * i, bottom = 9 + 16 * i; break;
            case 2: top = 3 + 8 * i, bottom = 5 + 8 * i; break;
            case 3: top = 1 + 4 * i, bottom = 3 + 4 * i; break;
            case 4: top = 2 * i, bottom = 2 * i + 2; break;
            default: top = i, bottom = i + 1; break;
            }
            box.left = X(columns[g].left);
            box.right = X(columns[g].right);
            box.top = Y(top);
            box.bottom = Y(bottom);
            // Cleared on each drawing, so generations without a connector are recognised by
            // HasConnector.
            box.x1 = box.y1 = box.x2 = box.y2 = box.x3 = box.y3 = 0;
            if (g >= 1 && g <= 3) {
                const int32_t middle = box.top + Trunc(v);
                const bool father = index % 2 == 0;
                // Rows from the box's top to the near edge of its child's box. In generation 1 the
                // father's 7 + 8 = 15 is the root's top and the mother's 23 - 6 = 17 its bottom;
                // in generation 2 the first pair gives 3 + 4 = 7 and 11 - 2 = 9.
                const double reach[4][2] = {{0, 0}, {8, -6}, {4, -2}, {2, 0}};
                box.x1 = box.left;
                box.y1 = middle;
                box.x2 = box.left - Trunc(u);
                box.y2 = middle;
                box.x3 = box.x2;
                box.y3 = box.top + Trunc((father ? reach[g][0] : reach[g][1]) * v);
            }
        }
    }

    // All shadows come before any box, so no shadow covers a neighbour's frame or text. The last
    // two generations have none, as their boxes touch each other.
    for (int g = 0; g <= 3; ++g)
        for (const CBox& box : m_boxes[g])
            box.DrawShadow(pDC);
    for (int g = 0; g < kGenerations; ++g)
        for (const CBox& box : m_boxes[g])
            box.Draw(pDC, pCache);
    if (original)
        pDC->SelectObject(original);
    pDC->SetTextAlign(oldAlign);
}

void CBox::DrawShadow(CDC* pDC) const
{
    const int32_t down = bottom < top ? -1 : 1;
    const QColor shadow = Platform::SystemColor(Platform::COLOR_BTNSHADOW);
    CPen pen(PS_SOLID, 1, RGB(shadow.red(), shadow.green(), shadow.blue()));
    CBrush grey(RGB(128, 128, 128));
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&grey);
    pDC->Rectangle(left + 56, top + down * 56, right + 56, bottom + down * 56);
    // The pen and brush are local, so they must be out of the context before they are destroyed.
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

QString DateOf(const CPerson* person, int32_t type)
{
    return g_pedigreeFlags.showYearOnly ? person->GetEventYearText(type) : person->GetEventDateCompact(type);
}

void CBox::Draw(CDC* pDC, CFontFactory* pCache) const
{
    if (HasConnector()) {
        CPen pen(PS_SOLID, 20, RGB(0, 0, 0));
        CPen* old = pDC->SelectObject(&pen);
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
        pDC->LineTo(x3, y3);
        pDC->SelectObject(old);
    }
    // An empty box gets its frame too, so the chart keeps its shape where ancestors are unknown.
    pDC->Rectangle(left, top, right, bottom);

    const CRect box(left, top, right, bottom);
    if (person != nullptr) {
        const int32_t down = bottom < top ? -1 : 1;
        const int32_t h = pDC->GetTextExtent(QStringLiteral("A")).cy;
        const int32_t H = std::abs(top - bottom);
        // Text is drawn only if a line is lower than the box. How much follows depends on the
        // height: with lines of 100, a box of 150 holds the name alone, one of 250 adds a line
        // with both dates, and one of 350 has separate lines for birth and death.
        if (h < H) {
            int32_t y = top;
            const auto line = [&](const CText& text) {
                DrawRuns(pDC, pCache, text, this, left, y, &box);
                y += down * h;
            };
            const QString number = g_pedigreeFlags.showReferenceNo ? person->GetReferenceNumber() : QString();
            // The title needs more than four line heights. In a box of 450 with lines of 100,
            // title and name leave 250, enough for birth and death but not occupations; without
            // the title the occupations fit as well.
            const bool titleLine = 4 * h < H && g_pedigreeFlags.showTitle && !person->GetTitle().isEmpty();
            if (titleLine) {
                CText title;
                if (!number.isEmpty())
                    title.AppendString(u' ' + number);
                title.AppendString(u' ' + person->GetTitle());
                line(title);
            }
            CText name;
            // The reference number appears once, in front of whichever line comes first.
            if (!titleLine && !number.isEmpty())
                name.AppendString(u' ' + number);
            name.AppendString(QStringLiteral(" "));
            if (g_pedigreeFlags.showCompactName)
                name.AppendString(person->GetPlainName().ToString());
            else
                name.Append(person->GetNameText());
            line(name);
            const int32_t remaining = H - std::abs(y - top);
            const CEvent* born = person->GetBirthOrBaptismEvent();
            // The type decides the mark, "~" for a baptism and "*" otherwise, and which event the
            // date is taken from.
            const int32_t bornType = born ? born->GetType() : kBirth;
            const QString mark = born == nullptr ? QString() : (bornType == kBaptism ? u"~"_qs : u"*"_qs);
            const QString bornDate = born ? DateOf(person, bornType) : QString();
            const QString deathDate = DateOf(person, kDeath);
            if (remaining > 2 * h) {
                line(CText(CTextItem(u' ' + mark + bornDate + u' ' + person->GetEventPlaceName(kBirth))));
                // The cross shows that a death is recorded, even if its date is unknown.
                const QString cross = person->FindEvent(kDeath) ? u"\u2020"_qs : QString();
                line(CText(CTextItem(u' ' + cross + deathDate + u' ' + person->GetEventPlaceName(kDeath))));
                if (H - std::abs(y - top) > h)
                    line(CText(CTextItem(u' ' + person->GetOccupations())));
            } else if (remaining > h) {
                // On the single line a mark appears only together with a date, so an event without
                // one leaves no trace here.
                QString text;
                if (!bornDate.isEmpty())
                    text += (bornType == kBaptism ? u" ~"_qs : u" *"_qs) + bornDate;
                if (!deathDate.isEmpty())
                    text += u" \u2020"_qs + deathDate;
                line(CText(CTextItem(text)));
            }
        }
    }
    // Only boxes of the last generation get a page number. It stands just right of the box, in the
    // room that CChart::Draw kept free, and is clipped to the box's height.
    if (continuation != 0) {
        const CRect clip(right, top, 2 * right, bottom);
        pDC->ExtTextOut(right, top, ETO_CLIPPED, &clip, u" »"_qs + QString::number(continuation));
    }
}

} // namespace

CReportPedigree::CReportPedigree()
{
    SetType(TypePedigree);
    // The chart starts from one person, so the filter is fixed to the active person; LoadSettings
    // sets it again.
    m_nPersonFilter = FilterActivePerson;
    m_nOrientation = 0;
    m_nFontSize = 80;
    SetName(GetReportTypeName(TypePedigree, g_nProgramLanguage));
}

void CReportPedigree::LoadSettings(const QString& identity)
{
    LoadBaseSettings(identity);
    const QString section = GetSection();
    // The names and defaults matter together: the names must match those in SaveSettings, and a
    // value never saved gives the same choice as the defaults in PedigreeFlags.
    m_bShowTitle = RegReadBool(section, MakeStringType(u"ShowTitle"), false) ? 1 : 0;
    m_bShowReferenceNo = RegReadBool(section, MakeStringType(u"ShowReferenceNo"), true) ? 1 : 0;
    m_bShowCompactName = RegReadBool(section, MakeStringType(u"ShowCompactName"), false) ? 1 : 0;
    m_bShowYearOnly = RegReadBool(section, MakeStringType(u"ShowYearOnly"), true) ? 1 : 0;
    // Set after the base settings so that nothing they load can change it.
    m_nPersonFilter = FilterActivePerson;
}

void CReportPedigree::SaveSettings()
{
    SaveBaseSettings();
    const QString section = GetSection();
    RegWriteBool(section, MakeStringType(u"ShowTitle"), m_bShowTitle != 0);
    RegWriteBool(section, MakeStringType(u"ShowReferenceNo"), m_bShowReferenceNo != 0);
    RegWriteBool(section, MakeStringType(u"ShowCompactName"), m_bShowCompactName != 0);
    RegWriteBool(section, MakeStringType(u"ShowYearOnly"), m_bShowYearOnly != 0);
}

bool CReportPedigree::EditProperties()
{
    CReportSettingsPedigreeContentsPage contents;
    contents.SetShowTitle(GetShowTitle());
    contents.SetShowReferenceNo(GetShowReferenceNo());
    contents.SetShowCompactName(GetShowCompactName());
    contents.SetShowYearOnly(GetShowYearOnly());
    // The page works on copies; the report's own flags change only when the sheet calls this
    // function.
    return RunPropertiesSheet(false, true, m_nLanguage, {&contents}, [&] {
        SetShowTitle(contents.GetShowTitle());
        SetShowReferenceNo(contents.GetShowReferenceNo());
        SetShowCompactName(contents.GetShowCompactName());
        SetShowYearOnly(contents.GetShowYearOnly());
    });
}

void CReportPedigree::Build(CLayout* layout, CPersons* selected)
{
    // Only the first person of the selection is charted; without one the layout stays empty.
    if (selected == nullptr || selected->GetCount() == 0 || selected->GetAt(0) == nullptr)
        return;
    g_pedigreeFlags = {m_bShowTitle != 0, m_bShowReferenceNo != 0, m_bShowCompactName != 0, m_bShowYearOnly != 0};
    CTextAttributes font;
    font.SetFontName(m_strFontFace);
    font.SetFontSize(m_nFontSize);
    CChart* first = NewChart(m_strName, font);
    layout->AddElement(first, false);
    // The first chart is already in the layout as page 1, so the first continuation becomes page
    // 2.
    int32_t pageCounter = 1;
    first->Fill(layout, selected->GetAt(0), pageCounter, m_nMaxPages);
}

CReportSettingsPedigreeContentsPage::CReportSettingsPedigreeContentsPage() : CPropertyPage(IDD_PEDIGREE_CONTENTS) {}

void CReportSettingsPedigreeContentsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    // Each call works in both directions, filling the check box from the member or the member from
    // the check box, as pDX decides.
    Platform::DDX_Check(pDX, int(IDC_PEDIGREE_TITLE), m_bShowTitle);
    Platform::DDX_Check(pDX, int(IDC_PEDIGREE_REFERENCE), m_bShowReferenceNo);
    Platform::DDX_Check(pDX, int(IDC_PEDIGREE_COMPACT), m_bShowCompactName);
    Platform::DDX_Check(pDX, int(IDC_PEDIGREE_YEARS), m_bShowYearOnly);
}

} // namespace Tolvhus
