/*
 * Measures, draws and hit-tests the boxes and connecting lines of a diagram, with the shared
 * display settings deciding which rows a box shows. Setup must run first, with the diagram font
 * selected, because it stores the sizes that drawing and hit-testing rely on. Draw checks the clip
 * and hands over to DrawBox, which paints the background, the indicator cells, the texts and the
 * photo in that order. Drawing reads the settings afresh, so a changed switch calls for a new
 * Setup. The measuring and drawing code must agree on the rows and their texts, or text will not
 * fit its box.
 */
#include "diagrams/DiagramBox.h"

#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "app/controls/ListViewTheme.h"
#include "foundation/FontCache.h"
#include "foundation/Icons.h"
#include "foundation/Language.h"
#include "foundation/RichText.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/InstalledArchive.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/PersonSettings.h"
#include "platform/DC.h"
#include "platform/PainterDC.h"

#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace Tolvhus {

namespace {

// Any citation quality.
constexpr int32_t kAnyQuality = 4;
constexpr int32_t kWordCauseOfDeath = 42;
constexpr uint32_t kIconMan = 320;
constexpr uint32_t kIconWoman = 321;
constexpr uint32_t kIconBookmark = 884;

const DiagramSettingsType& Settings()
{
    return g_diagramSettings;
}

// True only for a real overlap: rectangles that merely touch, such as 0 to 10 and 10 to 20, do not
// meet, and an empty one meets nothing.
bool Meets(const CRect& a, const CRect& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right)
           && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

int32_t Width(CDC* pDC, const QString& text)
{
    return pDC->GetTextExtent(text).cx;
}

CLanguage LanguageOf(const CLanguage* language)
{
    return language ? *language : CLanguage(0);
}

// Without a cause the result is empty rather than a bare label, which is what the callers test
// for.
QString CauseOfDeathLine(const CPerson* person)
{
    const QString cause = person->GetCauseOfDeath();
    if (cause.isEmpty())
        return {};
    return CLanguage(0).GetWord(kWordCauseOfDeath) + QStringLiteral(": ") + cause;
}

// The icon of an id drawn into the rectangle as a picture.
void DrawIcon(CDC* pDC, uint32_t id, const CRect& rect)
{
    const QIcon icon = LoadIconForSize(id, rect.Height());
    if (icon.isNull() || rect.IsRectEmpty())
        return;
    // The pixmap may come back in another size than asked for, so the copy below stretches from
    // the image's own width and height.
    const QImage image = icon.pixmap(QSize(rect.Width(), rect.Height())).toImage();
    if (!image.isNull())
        pDC->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), image, 0, 0, image.width(),
                        image.height(), SRCCOPY);
}

COLORREF ToColorRef(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace

// ---------------------------------------------------------------- measuring

int32_t GetDiagramLineHeight(CDC* pDC)
{
    TEXTMETRICW tm;
    pDC->GetTextMetrics(&tm);
    return tm.tmHeight;
}

// One fifteenth of the text height, but at least 1: a height of 32 gives 2, and anything below 30
// gives 1.
int32_t GetDiagramPenWidth(CDC* pDC)
{
    return std::max(1, GetDiagramLineHeight(pDC) / 15);
}

// The height depends on the settings and the font, not on the person, so all boxes of one layout
// are equally high and layouts can work with a single value. The rows counted here are those
// DrawTexts fills. With a text height of 15, years without places and the age make 3 rows: 3 * 15
// + 5 = 50.
int32_t GetDiagramBoxHeight(CDC* pDC)
{
    const DiagramSettingsType& s = Settings();
    const int32_t h = GetDiagramLineHeight(pDC);
    // The name row is there whatever the switches say.
    int32_t lines = 1;
    if (s.m_bShowEvents) {
        if (s.m_bShowDates)
            lines = 3;
        else if (s.m_bShowYears)
            lines = s.m_bShowPlaces ? 3 : 2;
    }
    // Each switch that is on adds one row, even for a person who has nothing to show in it.
    lines += int32_t(s.m_bShowOccupation) + int32_t(s.m_bShowAge) + int32_t(s.m_bShowCauseOfDeath);
    return lines * h + h / 3;
}

// The smaller of a quarter box and half a text line. With a text height of 16, a one-row box is 21
// high and gives 5, while a three-row box is 53 high and gives 8.
int32_t GetDiagramGap(CDC* pDC)
{
    const uint32_t quarter = uint32_t(GetDiagramBoxHeight(pDC) / 4);
    const uint32_t half = uint32_t(GetDiagramLineHeight(pDC) / 2);
    return int32_t(std::min(quarter, half));
}

// Finds the widest row the person will show. It has to build the same strings under the same
// switches as DrawTexts, since a row left out here could run past the edge of the box.
int32_t GetDiagramTextWidth(int32_t mode, CDC* pDC, CPerson* person)
{
    const DiagramSettingsType& s = Settings();
    // A sample date sets the least width, which is also the result for a null person.
    int32_t w = Width(pDC, QStringLiteral(" * 8888-88-88 "));
    if (!person)
        return w;
    QString name = QStringLiteral(" ");
    if (s.m_bShowReferenceNo && !person->GetReferenceNumber().isEmpty())
        name += person->GetReferenceNumber() + u' ';
    if (s.m_bShowTitle && !person->GetTitle().isEmpty())
        name += person->GetTitle() + u' ';
    name += (s.m_bShowCompactName ? person->GetPlainName() : person->GetNameText()).ToString();
    // Two extra letters leave slack after the name.
    name += QStringLiteral("XX");
    w = std::max(w, Width(pDC, name));
    if (s.m_bShowEvents) {
        // The opposite of the test in DrawTexts: years without places share one row, anything else
        // is measured as separate birth and death rows.
        if (s.m_bShowPlaces || !s.m_bShowYears) {
            w = std::max(w, Width(pDC, GetDiagramBirthText(person, kAnyQuality) + QStringLiteral("  ")));
            w = std::max(w, Width(pDC, GetDiagramDeathText(person, kAnyQuality) + QStringLiteral("  ")));
        } else {
            w = std::max(w, Width(pDC, GetDiagramYearsText(person, kAnyQuality) + QStringLiteral("  ")));
        }
    }
    if (s.m_bShowOccupation)
        w = std::max(w, Width(pDC, person->GetOccupations() + QStringLiteral("  ")));
    if (s.m_bShowAge)
        w = std::max(w, Width(pDC, person->GetAgeText(mode == DiagramScreen, CLanguage(0)) + QStringLiteral("  ")));
    if (s.m_bShowCauseOfDeath) {
        const QString cause = CauseOfDeathLine(person);
        if (!cause.isEmpty())
            w = std::max(w, Width(pDC, cause + QStringLiteral("  ")));
    }
    // Added after the maximum, not compared with it, because the symbol stands beside the name. It
    // is square, so its width is the text height.
    if (s.m_bShowSex)
        w += pDC->GetTextExtent(QStringLiteral("X")).cy;
    return w;
}

// Scales the first photo to the box height and keeps its proportions: a 600 by 800 picture in a
// box 48 high becomes 36 wide. Zero means no photo area, and a picture of height 0 is turned away
// before the division.
int32_t GetDiagramPhotoWidth(CPerson* person, int32_t boxHeight)
{
    if (!Settings().m_bShowPhoto || !person)
        return 0;
    CMultimedia* photo = person->GetFirstPhoto();
    if (!photo)
        return 0;
    const PictureSizeType size = photo->GetPictureSize();
    if (size.nHeight == 0)
        return 0;
    // The product is formed in 64 bits, as a box height in printer units times a large picture
    // width could overflow 32.
    return int32_t(int64_t(boxHeight) * size.nWidth / size.nHeight);
}

// The same sum as m_nWidth in Setup, so a column made as wide as the largest of these results
// holds each of its boxes.
int32_t GetDiagramBoxWidth(int32_t mode, CDC* pDC, CPerson* person)
{
    return GetDiagramPhotoWidth(person, GetDiagramBoxHeight(pDC)) + GetDiagramTextWidth(mode, pDC, person);
}

bool CreateDiagramFont(CFont& font, CDC* pDC)
{
    // CreatePointFont expects tenths of a point, so a setting of 9 is passed as 90.
    return font.CreatePointFont(Settings().m_nFontSize * 10, Settings().m_strFontFace, pDC);
}

// ---------------------------------------------------------------- texts

QString GetDiagramBirthText(const CPerson* person, int32_t minimumQuality, const CLanguage* language)
{
    if (!person)
        return {};
    const CEvent* event = person->GetBirthOrBaptismEvent();
    if (!event)
        return QStringLiteral(" ");
    const DiagramSettingsType& s = Settings();
    const int32_t type = event->GetType();
    const CLanguage words = LanguageOf(language);
    QString text;
    if (s.m_bShowSymbols)
        text = type == EventBirth ? QStringLiteral(" *") : QStringLiteral(" ~");
    QString date;
    if (s.m_bShowYears)
        date = person->GetEventYearTextWithQuality(type, minimumQuality, words);
    // Runs after the year on purpose: with both switches on, the full date replaces it.
    if (s.m_bShowDates)
        date = person->GetEventDateTextWithQuality(type, minimumQuality, words);
    const QString place = s.m_bShowPlaces ? person->GetEventPlaceNameWithQuality(type, minimumQuality) : QString();
    if (!date.isEmpty())
        text += u' ' + date;
    if (!place.isEmpty())
        text += u' ' + place;
    return text + u' ';
}

// The counterpart of GetDiagramBirthText, with the same spacing, so the two rows line up when
// DrawTexts puts one under the other.
QString GetDiagramDeathText(const CPerson* person, int32_t minimumQuality, const CLanguage* language)
{
    if (!person)
        return {};
    if (!person->FindEvent(EventDeath))
        return QStringLiteral(" ");
    const DiagramSettingsType& s = Settings();
    const CLanguage words = LanguageOf(language);
    QString text;
    if (s.m_bShowSymbols)
        text = QStringLiteral(" \u2020");
    QString date;
    if (s.m_bShowYears)
        date = person->GetEventYearTextWithQuality(EventDeath, minimumQuality, words);
    if (s.m_bShowDates)
        date = person->GetEventDateTextWithQuality(EventDeath, minimumQuality, words);
    const QString place = s.m_bShowPlaces ? person->GetEventPlaceName(EventDeath) : QString();
    if (!date.isEmpty())
        text += u' ' + date;
    if (!place.isEmpty())
        text += u' ' + place;
    return text + u' ';
}

QString GetDiagramYearsText(const CPerson* person, int32_t minimumQuality, const CLanguage* language)
{
    if (!person)
        return {};
    const DiagramSettingsType& s = Settings();
    const CLanguage words = LanguageOf(language);
    const CEvent* birthEvent = person->GetBirthOrBaptismEvent();
    QString birthSign;
    // Keeps its default value when there is neither a birth nor a baptism.
    CDate birth;
    if (birthEvent) {
        if (s.m_bShowSymbols)
            birthSign = birthEvent->GetType() == EventBirth ? QStringLiteral("* ") : QStringLiteral("~ ");
        birth = person->GetEventDateWithQuality(birthEvent->GetType(), minimumQuality);
    }
    // The sign is used only together with a death year, so preparing it for a person without one
    // does no harm.
    const QString deathSign = s.m_bShowSymbols ? QStringLiteral("\u2020") : QString();
    const CDate death = person->GetEventDateWithQuality(EventDeath, minimumQuality);
    const QString birthYear = birth.FormatYearCompact(words);
    const QString deathYear = death.FormatYearCompact(words);
    QString core;
    if (birthYear.isEmpty() && !deathYear.isEmpty())
        core = QStringLiteral("- ") + deathSign + deathYear;
    else if (!birthYear.isEmpty() && deathYear.isEmpty())
        core = birthSign + birthYear + QStringLiteral(" - ");
    else if (!birthYear.isEmpty())
        core = birthSign + birthYear + QStringLiteral(" - ") + deathSign + deathYear;
    return u' ' + core + u' ';
}

// ---------------------------------------------------------------- box

void CDiagramBox::Setup(CPerson* person, bool male, int32_t mode, CDC* pDC, int32_t x, int32_t y, int32_t level)
{
    m_nX = x;
    m_nY = y;
    m_nLevel = level;
    m_bMale = male ? 1 : 0;
    m_pPerson = person;
    const int32_t h = GetDiagramLineHeight(pDC);
    m_nHeight = GetDiagramBoxHeight(pDC);
    m_nTextMargin = h / 6;
    m_nSecondMargin = h / 6;
    m_nPenWidth = std::max(1, h / 15);
    m_nPhotoWidth = GetDiagramPhotoWidth(person, m_nHeight);
    m_nWidth = m_nPhotoWidth + GetDiagramTextWidth(mode, pDC, person);
    m_nCellSize = h / 2;
    // Shrinks the cells of a low box so that five of them fit its height. With a text height of 15
    // and one row the box is 20 high; 7 exceeds 5, so the cells become 4 and take up exactly 20.
    if (m_nCellSize > m_nHeight / 4)
        m_nCellSize = m_nHeight / 5;
    m_nBookmarkSize = m_nCellSize * 3 / 2;
}

// Draw skips a box whose rectangle misses the clip, so the screen rectangle has to take in the
// bookmark above and the cells at the right. Redraw repaints the same extent; change the two
// together.
CRect CDiagramBox::GetRect(int32_t mode, int32_t dx, int32_t dy) const
{
    switch (mode) {
    case DiagramScreen:
        return CRect(m_nX + dx, m_nY - m_nBookmarkSize + dy, m_nX + m_nPenWidth + m_nCellSize + m_nWidth + dx,
                     m_nY + m_nHeight + m_nCellSize + dy);
    case DiagramPrinter:
    case DiagramMetafile:
        return CRect(m_nX + dx, m_nY + dy, m_nX + m_nWidth + dx, m_nY + m_nHeight + dy);
    default:
        return CRect();
    }
}

// The extra unit makes neighbours overlap: with cells of 4 from y 0, cell 1 covers 4 to 8 and cell
// 2 covers 8 to 12, so a point at 8 lies in both.
CRect CDiagramBox::CellRect(int k) const
{
    const int32_t s = m_nCellSize;
    const int32_t left = m_nX + m_nWidth;
    return CRect(left, m_nY + k * s, left + s, m_nY + (k + 1) * s + (k > 0 ? 1 : 0));
}

// Tests the outer rectangle first, then the box, then the five cells. The cells count whether or
// not a mark is drawn in them; the bookmark above the box does not.
bool CDiagramBox::HitTest(CPoint point) const
{
    if (!CRect(m_nX, m_nY, m_nX + m_nWidth + m_nCellSize, m_nY + m_nHeight).PtInRect(point))
        return false;
    if (CRect(m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight).PtInRect(point))
        return true;
    for (int k = 0; k < 5; ++k)
        if (CellRect(k).PtInRect(point))
            return true;
    return false;
}

// The cell numbers in these five tests must match the numbers passed to square in DrawIndicators.
bool CDiagramBox::IsOnKinshipMark(CPoint point) const { return CellRect(0).PtInRect(point); }
bool CDiagramBox::IsOnEventsMark(CPoint point) const { return CellRect(1).PtInRect(point); }
bool CDiagramBox::IsOnPhotoMark(CPoint point) const { return CellRect(2).PtInRect(point); }
bool CDiagramBox::IsOnLinksMark(CPoint point) const { return CellRect(3).PtInRect(point); }
bool CDiagramBox::IsOnToDoMark(CPoint point) const { return CellRect(4).PtInRect(point); }

void CDiagramBox::Redraw(QWidget* window, int32_t dx, int32_t dy) const
{
    if (!window)
        return;
    // A QRect built from two points includes its lower right point, hence the - 1 on both
    // coordinates.
    window->repaint(QRect(QPoint(m_nX + dx, m_nY - m_nBookmarkSize + dy),
                          QPoint(m_nX + m_nWidth + m_nPenWidth + m_nCellSize + dx - 1,
                                 m_nY + m_nHeight + m_nCellSize + dy - 1)));
}

void CDiagramBox::Draw(int32_t mode, const CListViewTheme* theme, CDC* pDC, CFontFactory* fonts, int32_t dx,
                       int32_t dy, const CRect& clip) const
{
    // The metafile is drawn without a clip test, and an unknown mode draws nothing.
    if (mode == DiagramScreen || mode == DiagramPrinter) {
        if (!Meets(GetRect(mode, dx, dy), clip))
            return;
    } else if (mode != DiagramMetafile) {
        return;
    }
    DrawBox(mode, theme, pDC, fonts, dx, dy);
}

// The diagram-active flag of the diagrams (Diagram.cpp).
bool IsDiagramActive();

// Selected pens and brushes are local objects, so the previous ones are selected back before the
// locals go out of scope; a new early return must do the same.
void CDiagramBox::DrawBox(int32_t mode, const CListViewTheme* theme, CDC* pDC, CFontFactory* fonts, int32_t dx,
                          int32_t dy) const
{
    const DiagramSettingsType& s = Settings();
    const CRect R(m_nX + dx, m_nY + dy, m_nX + dx + m_nWidth, m_nY + dy + m_nHeight);
    CPen pen(PS_SOLID, m_nPenWidth, kDiagramLineColor);
    CPen* oldPen = pDC->SelectObject(&pen);
    // A box without a person is a dotted placeholder, and its text appears on the screen only.
    if (!m_pPerson) {
        CPen dotted(PS_DOT, 1, kDiagramLineColor);
        CBrush fill(s.m_nBoxColor);
        pDC->SelectObject(&dotted);
        CBrush* oldBrush = pDC->SelectObject(&fill);
        pDC->Rectangle(R);
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(&pen);
        if (mode == DiagramScreen) {
            const COLORREF oldText = pDC->SetTextColor(s.m_nTextColor);
            CRect r = R;
            pDC->DrawText(m_strText, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            pDC->SetTextColor(oldText);
        }
        pDC->SelectObject(oldPen);
        return;
    }

    // The frame, the background and the texts belong to the area right of the photo; R is the
    // whole box.
    const CRect T(R.left + m_nPhotoWidth, R.top, R.right, R.bottom);
    const bool marked = (m_pPerson->GetFlags() & CPerson::FlagColour) && IsPersonFlagShown(1);
    // The mark colour and the active state change the background on the screen only; other modes
    // use the plain box colour.
    const COLORREF background = mode == DiagramScreen && marked ? GetPersonMarkColor(1) : s.m_nBoxColor;
    const bool active = mode == DiagramScreen && m_pPerson == GetActivePerson();
    // One state value picks both the theme's background and its text colour, so the two belong
    // together.
    const int state = IsDiagramActive() ? 2 : 3;
    if (!active) {
        CBrush fill(background);
        CBrush* oldBrush = pDC->SelectObject(&fill);
        pDC->Rectangle(T);
        pDC->SelectObject(oldBrush);
    } else {
        auto* painterDC = dynamic_cast<CPainterDC*>(pDC);
        if (theme && painterDC && painterDC->GetPainter()) {
            CRect device = T;
            // The theme paints straight through the QPainter, past the context's mapping, so it
            // needs device coordinates.
            pDC->LPtoDP(&device);
            theme->DrawItemBackground(painterDC->GetPainter(), 1, 0, state,
                                      QRect(device.left, device.top, device.Width(), device.Height()));
        } else {
            pDC->FillSolidRect(T, ToColorRef(QPalette().color(QPalette::Highlight)));
        }
        // Neither fill above draws a frame, so a rectangle with a hollow brush adds the outline
        // and leaves the background alone.
        CBrush hollow;
        hollow.CreateNullBrush();
        CBrush* oldBrush = pDC->SelectObject(&hollow);
        pDC->Rectangle(T);
        pDC->SelectObject(oldBrush);
    }
    // These marks lie outside the plain box, in the room that GetRect grants to the screen mode
    // alone.
    if (mode == DiagramScreen) {
        DrawIndicators(pDC, T);
        if (IsBookmarked(m_pPerson))
            DrawIcon(pDC, kIconBookmark,
                     CRect(R.right - m_nBookmarkSize, R.top - m_nBookmarkSize, R.right, R.top));
    }

    const COLORREF oldBack = pDC->GetBkColor();
    COLORREF textColor = s.m_nTextColor;
    if (active) {
        textColor = theme ? ToColorRef(theme->GetTextColor(state))
                          : ToColorRef(QPalette().color(QPalette::HighlightedText));
    } else if (marked) {
        // Inverts the three colour bytes; the mask clears the top byte, which ~ would leave set.
        // 0x00FFFF becomes 0xFF0000.
        textColor = ~GetPersonMarkColor(1) & 0xFFFFFF;
    }
    const COLORREF oldText = pDC->SetTextColor(textColor);
    DrawTexts(mode, pDC, T, fonts);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);

    // Depends on the width stored by Setup: without room reserved there, no photo is drawn.
    CMultimedia* photo = m_nPhotoWidth > 0 ? m_pPerson->GetFirstPhoto() : nullptr;
    if (photo) {
        const CRect P(R.left, R.top, R.left + m_nPhotoWidth, R.bottom);
        photo->Draw(pDC, P);
        if (mode != DiagramScreen)
            photo->FreePicture();
        // Frames the photo by hand. A GDI rectangle leaves out its bottom edge, so bottom - 1 puts
        // this line level with the lower frame of the text area.
        pDC->MoveTo(P.right, P.bottom - 1);
        pDC->LineTo(P.left, P.bottom - 1);
        pDC->LineTo(P.left, P.top);
        pDC->LineTo(P.right, P.top);
        pDC->LineTo(P.right, P.bottom - 1);
    }
    pDC->SelectObject(oldPen);
}

// Each kind of mark has a fixed cell, and one that does not apply leaves its cell blank instead of
// moving the others up, so the IsOn tests hold for every person. Colours have blue in the high
// byte: 0x3255D6 is red 0xD6, green 0x55, blue 0x32.
void CDiagramBox::DrawIndicators(CDC* pDC, const CRect& T) const
{
    const int32_t s = m_nCellSize;
    auto square = [&](int k, COLORREF colour) {
        CBrush brush(colour);
        CBrush* old = pDC->SelectObject(&brush);
        // Rectangle leaves out its right and bottom edges, so the + 1 makes neighbouring squares
        // share a border line.
        pDC->Rectangle(T.right, T.top + k * s, T.right + s + 1, T.top + (k + 1) * s + 1);
        pDC->SelectObject(old);
    };
    CPerson* p = m_pPerson;
    // The main person and the ancestors share one colour, and this test comes first, so it wins
    // over the descendant mark.
    if (p == GetMainPerson() || p->HasMark(CPerson::MarkAncestorOfMain))
        square(0, 0x3255D6);
    else if (p->HasMark(CPerson::MarkDescendantOfMain))
        square(0, 0x90A468);
    // Notes take precedence: white when there are any, grey for events alone.
    if (p->HasAnyEvents() || p->HasAnyNotes())
        square(1, p->HasAnyNotes() ? 0xFFFFFF : 0xC0C0C0);
    if (p->GetFirstPhoto())
        square(2, 0);
    if (p->HasLinks())
        square(3, 0xB17D4A);
    if (p->HasToDo())
        square(4, 0x6CE6E6);
}

// Q is what is left of the name row and shrinks from the left as parts are drawn; L starts one row
// lower and moves down as rows are filled.
void CDiagramBox::DrawTexts(int32_t mode, CDC* pDC, const CRect& T, CFontFactory* fonts) const
{
    const DiagramSettingsType& s = Settings();
    CPerson* p = m_pPerson;
    CRect Q(T.left, T.top + m_nTextMargin, T.right, T.bottom);
    // The separating spaces have underlining turned off explicitly.
    auto blank = [] {
        CTextItem item(QStringLiteral(" "));
        item.SetUnderline(false);
        return item;
    };
    if (s.m_bShowSex) {
        const int32_t c = pDC->GetTextExtent(QStringLiteral("X")).cy;
        // Off the screen the symbol moves in by the pen width, which keeps it clear of the left
        // frame line.
        const CRect symbol = mode == DiagramScreen ? CRect(Q.left, Q.top, Q.left + c, Q.top + c)
                                                   : CRect(Q.left + m_nPenWidth, Q.top,
                                                           Q.left + m_nPenWidth + c, Q.top + c);
        DrawIcon(pDC, m_bMale ? kIconMan : kIconWoman, symbol);
        Q.left += c;
    }
    if (s.m_bShowReferenceNo && !p->GetReferenceNumber().isEmpty()) {
        const QString number = u' ' + p->GetReferenceNumber();
        CRect r = Q;
        pDC->DrawText(number, &r, DT_NOPREFIX);
        Q.left += Width(pDC, p->GetReferenceNumber() + u' ');
    }
    CText name(blank());
    if (s.m_bShowTitle && !p->GetTitle().isEmpty()) {
        name = name.ConcatString(p->GetTitle());
        name = name.ConcatItem(blank());
    }
    name = name.Concat(s.m_bShowCompactName ? p->GetPlainName() : p->GetNameText());
    name = name.ConcatItem(blank());
    name.Draw(pDC, fonts, Q, 6);

    const int32_t step = pDC->GetTextExtent(QStringLiteral("W")).cy;
    CRect L(T.left, T.top + m_nTextMargin + step, T.right, T.bottom);
    // Draws one centred row and moves L down, so the order of the calls below is the order of the
    // rows.
    auto centred = [&](const QString& text) {
        CRect r = L;
        pDC->DrawText(text, &r, DT_CENTER | DT_NOPREFIX);
        L.top += step;
    };
    if (s.m_bShowEvents) {
        if (!s.m_bShowPlaces && s.m_bShowYears) {
            centred(GetDiagramYearsText(p, kAnyQuality));
        } else if (s.m_bShowDates || s.m_bShowYears) {
            const QString b = GetDiagramBirthText(p, kAnyQuality);
            const QString d = GetDiagramDeathText(p, kAnyQuality);
            const int32_t wb = std::max(0, Width(pDC, b));
            const int32_t wd = Width(pDC, d);
            // Centres the two rows as one block, with their left edges aligned: in an area 200
            // wide, rows of 120 and 80 give an indent of 40.
            const int32_t indent = (T.Width() - std::max(wb, wd)) / 2;
            CRect r(T.left + indent, L.top, T.right - indent, T.bottom);
            pDC->DrawText(b + QStringLiteral("\n\r") + d, &r, DT_NOPREFIX);
            // This block fills two rows, so the next one starts two steps down.
            L.top += 2 * step;
        }
    }
    if (s.m_bShowOccupation)
        centred(u' ' + p->GetOccupations());
    if (s.m_bShowAge)
        centred(p->GetAgeText(mode == DiagramScreen, CLanguage(0)));
    if (s.m_bShowCauseOfDeath) {
        const QString cause = CauseOfDeathLine(p);
        if (!cause.isEmpty())
            centred(cause);
        else
            L.top += step;
    }
}

// ---------------------------------------------------------------- line

void CDiagramLine::Draw(CDC* pDC, int32_t dx, int32_t dy, int32_t penWidth, const CRect& C) const
{
    int32_t x1 = m_nX1 + dx, y1 = m_nY1 + dy, x2 = m_nX2 + dx, y2 = m_nY2 + dy;
    // Half the pen width, rounded up, so a line just outside the clip is still drawn when its
    // thickness may reach in.
    const int32_t half = (penWidth + 1) / 2;
    if (x1 != x2 && y1 != y2)
        return;
    if (x1 == x2 && y1 != y2) {
        if (y1 < y2) {
            if (x1 + half < C.left || x1 - half >= C.right || C.top >= y2 || y1 >= C.bottom)
                return;
            y1 = std::max(y1, C.top);
            y2 = std::min(y2, C.bottom);
        }
    } else if (y1 == y2 && x1 < x2) {
        if (y1 + half < C.top || y1 - half >= C.bottom || C.left >= x2 || x1 >= C.right)
            return;
        x1 = std::max(x1, C.left);
        x2 = std::min(x2, C.right);
    }
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

// Accepts the end points in either order. The extra unit on each side keeps the rectangle of a
// flat line from being empty: a line at y 20 gives 19 to 21.
CRect CDiagramLine::GetRect() const
{
    return CRect(std::min(m_nX1, m_nX2) - 1, std::min(m_nY1, m_nY2) - 1, std::max(m_nX1, m_nX2) + 1,
                 std::max(m_nY1, m_nY2) + 1);
}

} // namespace Tolvhus
