/*
 * Implements the pickers for colours, fonts, citation quality and language, mostly as combo boxes
 * that keep the real value as item data beside the shown text. The colour button runs its dialog
 * inside the click, so the owner's clicked handler already finds the new colour. The colour list
 * and the font list draw their entries through delegates and tidy up typed text when the focus
 * leaves. Changes made by code must not look like choices of the user, so the colour list raises a
 * flag and the font list blocks its signals meanwhile. The language functions at the end reduce
 * any id to a known one or 0.
 */
#include "app/controls/Pickers.h"

#include "app/controls/ControlIds.h"
#include "app/controls/ControlSupport.h"
#include "foundation/Language.h"
#include "foundation/Resources.h"
#include "foundation/TextHelpers.h"
#include "platform/TextMeasure.h"
#include "platform/Window.h"

#include <QColorDialog>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

#include <cmath>
#include <utility>

namespace Tolvhus {

using Platform::COLOR_WINDOW;
using Platform::SystemColor;

// ---------------------------------------------------------------- colour button

namespace {

// One dialog hook for all colour buttons, built on first use. While it is empty, nextCheckState
// uses Qt's own dialog.
CColorButton::ColorDialog& ColorDialogHook()
{
    static CColorButton::ColorDialog hook;
    return hook;
}

// A COLORREF holds red in its lowest byte (0x0000FF is pure red), the reverse of Qt's packed
// colours, so the parts are taken out one by one.
QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("Button"));
    m_theme.OpenButton(this);
}

CColorButton::~CColorButton()
{
    blockSignals(false);
    m_theme.Close();
}

void CColorButton::SetColor(COLORREF color)
{
    m_color = color;
    update();
}

void CColorButton::SetColorDialog(ColorDialog dialog)
{
    ColorDialogHook() = std::move(dialog);
}

// Qt calls this during a click before it emits released and clicked, which is what lets a
// cancelled dialog suppress both. When a colour is chosen, it is stored before those signals go
// out.
void CColorButton::nextCheckState()
{
    // A click that the last Cancel consumed is over by now.
    blockSignals(false);
    QColor colour = ToQColor(m_color);
    bool chosen = false;
    if (const ColorDialog& hook = ColorDialogHook()) {
        // The hook gets the current colour and overwrites it with the choice. If it returns true
        // with an invalid colour, that counts as Cancel below.
        chosen = hook(colour);
    } else {
        const QColor picked = QColorDialog::getColor(colour, nullptr, QString());
        chosen = picked.isValid();
        colour = picked;
    }
    if (chosen && colour.isValid()) {
        SetColor(RGB(colour.red(), colour.green(), colour.blue()));
        // Paints at once instead of waiting for the event loop, so the new colour is visible while
        // the owner handles the click.
        repaint();
        return;
    }
    // Cancel: the owner hears nothing of this click (the released and
    // clicked signals follow at once and are swallowed).
    blockSignals(true);
    // Queued, so it runs only when control is back in the event loop, after both signals were
    // swallowed. An immediate call would let them through. With the button as context, the call is
    // dropped if the button is destroyed first.
    QMetaObject::invokeMethod(this, [this] { blockSignals(false); }, Qt::QueuedConnection);
}

void CColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool focus = hasFocus();
    // The numbers are the draw states of ListViewTheme.h. Disabled wins over pressed and pressed
    // over focus; a button that merely has the focus therefore gets the hot face.
    const int state = !isEnabled() ? 1 : isDown() ? 2 : focus ? 3 : 0;
    QRect r = rect();
    if (state != 1)
        m_theme.DrawButtonFace(&painter, state, r);
    const int edge = 2;
    r.adjust(edge, edge, -edge, -edge);
    if (focus) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = r;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    const int border = 1;
    // Together with the edge, the colour begins 4 pixels inside the button: one of 60 x 24 shows a
    // field of 52 x 16, with the focus frame in the margin around it.
    r.adjust(2 * border, 2 * border, -2 * border, -2 * border);
    painter.fillRect(r, ToQColor(m_color));
}

// ---------------------------------------------------------------- colour list

namespace {

// Draws an item of a colour list: the swatch 2 pixels inside the item, and
// a black frame 1 pixel inside around the selected one (the window colour
// around the others, which wipes out a frame drawn before).
class CColorItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect rect = option.rect;
        // AddColor stores the colour through addItem, which puts it in the user role.
        const COLORREF color = COLORREF(index.data(Qt::UserRole).toUInt());
        painter->save();
        painter->fillRect(rect, SystemColor(COLOR_WINDOW));
        painter->fillRect(rect.adjusted(2, 2, -2, -2), ToQColor(color));
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(QPen(selected ? QColor(Qt::black) : SystemColor(COLOR_WINDOW), 1));
        painter->setBrush(Qt::NoBrush);
        // drawRect with a pen one pixel wide covers one pixel more than the rectangle's size. In
        // an item covering pixels 0 to 19 the frame therefore lies on 1 and 18, right around the
        // swatch on 2 to 17.
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The items have empty texts, so the height is held at one text line plus the 2 pixels of
        // margin above and below the swatch.
        s.setHeight(std::max(s.height(), option.fontMetrics.height() + 4));
        return s;
    }
};

// Returns 0 to 15, or -1 for a character that is no hexadecimal digit; ReadHexPair stops at the
// -1.
int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Two characters as a hexadecimal number, as far as they are digits.
int ReadHexPair(const QString& text, int from)
{
    int value = 0;
    for (int i = from; i < from + 2; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

CColorList::CColorList(QWidget* parent) : QComboBox(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("ComboBox"));
    setItemDelegate(new CColorItemDelegate(this));
    // Keeps Enter in the edit from adding the typed colour as a new item.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, &CColorList::OnSelectionChanged);
}

void CColorList::AddColor(int red, int green, int blue)
{
    // The first item of an empty box becomes current by itself, which would reach
    // OnSelectionChanged as if the user had picked it. The old flag value is put back afterwards,
    // so nested calls keep the guard up.
    const bool setting = std::exchange(m_bSetting, true);
    addItem(QString(), uint32_t(RGB(red, green, blue)));
    m_bSetting = setting;
}

void CColorList::SetColor(COLORREF color)
{
    m_color = color;
    // Searched as uint32_t, the type in which AddColor stores the data.
    const int index = findData(uint32_t(color));
    if (index >= 0) {
        const bool setting = std::exchange(m_bSetting, true);
        setCurrentIndex(index);
        m_bSetting = setting;
    }
    // Has to follow the selection, because selecting an item puts its empty text into the edit.
    // ColorChanged is not emitted for a colour set by code.
    UpdateText();
}

void CColorList::UpdateText()
{
    // Each part is padded to two digits, so that the text can be parsed back: RGB(0, 10, 255)
    // becomes "#000AFF".
    const QString text = QStringLiteral("#%1%2%3")
                             .arg(GetRValue(m_color), 2, 16, QLatin1Char('0'))
                             .arg(GetGValue(m_color), 2, 16, QLatin1Char('0'))
                             .arg(GetBValue(m_color), 2, 16, QLatin1Char('0'))
                             .toUpper();
    if (lineEdit())
        lineEdit()->setText(text);
    else
        setCurrentText(text);
}

// Accepts any text and never fails. "#12G4" becomes "12G400" and is read as 0x12, 0 and 0, since
// the pair "G4" breaks off at once.
COLORREF CColorList::ParseColorText(const QString& typed)
{
    QString text = typed;
    if (text.startsWith(u'#'))
        text.remove(0, 1);
    text.truncate(6);
    while (text.size() < 6)
        text.append(u'0');
    return RGB(ReadHexPair(text, 0), ReadHexPair(text, 2), ReadHexPair(text, 4));
}

void CColorList::OnSelectionChanged(int index)
{
    // An index below 0 means that nothing is selected any more; the colour then stays as it was.
    if (m_bSetting || index < 0)
        return;
    // The colour and the text are up to date before the signal, so the owner can call GetColor in
    // its handler.
    m_color = COLORREF(itemData(index).toUInt());
    UpdateText();
    Q_EMIT ColorChanged();
}

void CColorList::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Opening the list of swatches is no leaving.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // Runs on every other loss of focus, so ColorChanged also comes when the text was not edited.
    // The text is written back in its full form, whatever was typed.
    m_color = ParseColorText(currentText());
    UpdateText();
    Q_EMIT ColorChanged();
}

// ---------------------------------------------------------------- font list

namespace {

// The kinds found for the families so far (the fonts of a run do not change
// between two fillings of a list, and reading the tables is the slow part).
QHash<QString, int32_t>& KindCache()
{
    static QHash<QString, int32_t> cache;
    return cache;
}

// The icons of the kinds 0, 1 and 2.
constexpr uint32_t kKindIcons[] = {255, 821, 822};

} // namespace

// Draws the entries of a font box with that box's theme and its table of kinds, which it reaches
// as a friend. The box is also its parent and so outlives it.
class CFontItemDelegate : public QStyledItemDelegate {
public:
    explicit CFontItemDelegate(CFontComboBox* box) : QStyledItemDelegate(box), m_pBox(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool disabled = !(option.state & QStyle::State_Enabled) || !(index.flags() & Qt::ItemIsEnabled);
        // An entry under the mouse looks the same as a selected one.
        const bool selected = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        const int state = disabled ? DrawStateDisabled : selected ? DrawStateSelectedFocus : DrawStateNormal;
        const QRect rect = option.rect;
        painter->save();
        // Needed first, because with a theme DrawItemBackground leaves normal and disabled entries
        // unpainted.
        painter->fillRect(rect, SystemColor(COLOR_WINDOW));
        m_pBox->m_theme.DrawItemBackground(painter, 1, 0, state, rect);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.rect = rect;
            m_pBox->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_pBox);
        }
        const QString name = index.data(Qt::DisplayRole).toString();
        const int32_t kind = m_pBox->GetFontKind(name);
        // A name missing from the box's table gets a background but neither icon nor text. The
        // empty entry is in the table with kind 0, so it shows that kind's icon.
        if (kind >= 0) {
            const int size = Controls::SmallIconSize();
            const uint32_t icon = kind >= 1 && kind <= 2 ? kKindIcons[kind] : kKindIcons[0];
            Controls::LoadIconOfClass(icon, 1).paint(painter, QRect(rect.topLeft(), QSize(size, size)));
            QRect text = rect;
            // Leaves an eighth of the icon's size as a gap: with a 16 pixel icon the name starts
            // 18 pixels from the left.
            text.setLeft(rect.left() + size + size / 8);
            QFont font(name);
            const int dpi = m_pBox->logicalDpiY() > 0 ? m_pBox->logicalDpiY() : 96;
            // 16 pixels at 96 dots per inch, 20 at 120 and 24 at 144. The font is set on the
            // painter because DrawItemText takes it from there.
            font.setPixelSize(std::max(1, int(std::floor(dpi / 96.0 * 16))));
            painter->setFont(font);
            m_pBox->m_theme.DrawItemText(painter, state, name, text);
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        const int dpi = m_pBox->logicalDpiY() > 0 ? m_pBox->logicalDpiY() : 96;
        // The same text size as in paint plus 4 pixels; the two have to change together or the
        // names no longer fit their rows.
        const int text = int(std::floor(dpi / 96.0 * 16)) + 4;
        s.setHeight(std::max(Controls::SmallIconSize(), text));
        return s;
    }

private:
    CFontComboBox* m_pBox;
};

CFontComboBox::CFontComboBox(QWidget* parent) : QComboBox(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("ComboBox"));
    m_theme.Open(this);
    setItemDelegate(new CFontItemDelegate(this));
    setInsertPolicy(QComboBox::NoInsert);
    const int size = Controls::SmallIconSize();
    setIconSize(QSize(size, size));
    FillFontList(false);
}

CFontComboBox::~CFontComboBox()
{
    m_theme.CloseHandle();
}

// Names without a kind are cached as well, so aliases cost the slow lookup only once too.
int32_t CFontComboBox::FontKindOf(const QString& family)
{
    auto& cache = KindCache();
    auto it = cache.constFind(family);
    if (it != cache.constEnd())
        return it.value();
    const int outline = Platform::GetFamilyOutlineKind(family);
    const int32_t kind = outline == 2 ? KindOpenType : outline == 1 ? KindTrueType : KindNone;
    cache.insert(family, kind);
    return kind;
}

// Only notes the kind and adds no entry to the list. For a face noted twice the first kind stays.
void CFontComboBox::AddFont(const QString& face, int32_t kind)
{
    if (!m_fonts.contains(face))
        m_fonts.insert(face, kind);
}

int32_t CFontComboBox::GetFontKind(const QString& face) const
{
    return m_fonts.value(face, -1);
}

// Rebuilds both the table of kinds and the entries, then selects the former text again. Signals
// are blocked throughout, since clearing and filling would otherwise report selection changes; the
// earlier blocking state is restored at the end.
void CFontComboBox::FillFontList(bool withEmptyEntry)
{
    const QString text = currentText();
    const bool blocked = blockSignals(true);
    clear();
    m_fonts.clear();
    if (withEmptyEntry)
        AddFont(QString(), KindNone);
    const QStringList families = QFontDatabase::families();
    for (const QString& listed : families) {
        // Vertical faces, and bitmap faces that do not scale.
        if (listed.startsWith(u'@') || !QFontDatabase::isSmoothlyScalable(listed))
            continue;
        // A family that several foundries make is listed once per foundry
        // ("Nimbus Sans [urw]"); the name alone is the face name.
        QString family = listed;
        // A name that ends in "]" is cut at the first " [", unless it begins with it, which would
        // leave nothing.
        if (const qsizetype bracket = family.indexOf(QStringLiteral(" [")); bracket > 0 && family.endsWith(u']'))
            family.truncate(bracket);
        // Names that only stand for other families (aliases) have no kind.
        const int32_t kind = FontKindOf(family);
        if (kind != KindNone)
            AddFont(family, kind);
    }
    // The table has no order of its own but holds a family from several foundries just once.
    // Sorting puts the empty entry first.
    QStringList names = m_fonts.keys();
    names.sort(Qt::CaseInsensitive);
    addItems(names);
    // Found without regard to case. If the font is gone the result is -1 and nothing is selected;
    // an empty text finds the empty entry when there is one.
    setCurrentIndex(findText(text, Qt::MatchFixedString));
    blockSignals(blocked);
}

void CFontComboBox::focusInEvent(QFocusEvent* event)
{
    // Taken before the user can type, as the text RestoreTypedText goes back to.
    m_strFocusText = currentText();
    QComboBox::focusInEvent(event);
}

void CFontComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    RestoreTypedText();
}

void CFontComboBox::hidePopup()
{
    QComboBox::hidePopup();
    RestoreTypedText();
}

void CFontComboBox::RestoreTypedText()
{
    // A text that names no entry (compared without regard to case) goes.
    if (!isEditable() || !lineEdit())
        return;
    // The usual case, a text equal to the current entry, is settled without searching the list.
    if (currentIndex() >= 0 && itemText(currentIndex()) == currentText())
        return;
    // A match that differs only in case is left as typed: "arial" stays when "Arial" is listed.
    if (findText(currentText(), Qt::MatchFixedString) >= 0)
        return;
    lineEdit()->setText(m_strFocusText);
}

CSourceCitationQualityComboBox::CSourceCitationQualityComboBox(QWidget* parent) : QComboBox(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("ComboBox"));
}

// Appends without clearing, so a second call would double the entries. The source strings are
// UTF-8 because of the Swedish letters.
void CSourceCitationQualityComboBox::FillItems()
{
    static const struct {
        int32_t quality;
        const char* text;
    } items[] = {
        {4, "Okänd"},
        {0, "0 = Ej tillförlitlig"},
        {1, "1 = Kan ifrågasättas"},
        {2, "2 = Ganska tillförlitlig (sekundär källa)"},
        {3, "3 = Helt tillförlitlig (primär källa)"},
    };
    for (const auto& item : items)
        addItem(QString::fromUtf8(item.text), item.quality);
}

int32_t CSourceCitationQualityComboBox::GetQuality() const
{
    if (currentIndex() < 0)
        return 0;
    return ToEnum0To4(currentData().toInt());
}

void CSourceCitationQualityComboBox::SetQuality(int32_t quality)
{
    for (int i = 0; i < count(); ++i) {
        // Item data goes through the same conversion as in GetQuality, so a value read there finds
        // its item again. A quality outside 0 to 4 matches nothing.
        if (ToEnum0To4(itemData(i).toInt()) == quality) {
            setCurrentIndex(i);
            return;
        }
    }
}

CLanguageComboBox::CLanguageComboBox(QWidget* parent) : QComboBox(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("ComboBox"));
}

void CLanguageComboBox::AddLanguage(uint32_t stringId, int32_t language)
{
    addItem(LoadResString(stringId), NormalizeLanguageId(language));
}

void CLanguageComboBox::FillLanguages()
{
    AddLanguage(IDS_LANGUAGE_ENGLISH, 1033);
    AddLanguage(IDS_LANGUAGE_SWEDISH, 1053);
    AddLanguage(IDS_LANGUAGE_BOKMAL, 1044);
    AddLanguage(IDS_LANGUAGE_NYNORSK, 2068);
    AddLanguage(IDS_LANGUAGE_DANISH, 1030);
}

int32_t CLanguageComboBox::GetLanguage() const
{
    // Checked first, because without a selection the data would read as 0, which stands for the
    // interface language and not for Swedish.
    if (currentIndex() < 0)
        return 1053;
    return NormalizeLanguageId(currentData().toInt());
}

void CLanguageComboBox::SetLanguage(int32_t language)
{
    // With 0, any interface language other than English selects Swedish. The items must have been
    // added before, since the search runs over them.
    if (language == 0)
        language = g_nProgramLanguage == CLanguage::English ? CLanguage::English : CLanguage::Swedish;
    // An unsupported id becomes 0 and finds none of the items from FillLanguages. Finnish, 1035,
    // is kept by the conversion but has no item there either, so the selection stays in both
    // cases.
    const int index = findData(NormalizeLanguageId(language));
    if (index >= 0)
        setCurrentIndex(index);
}

// Each id kept here has a tag in GetLanguageTag, as has 0; an id added to one switch needs adding
// to the other.
int32_t NormalizeLanguageId(int32_t id)
{
    switch (id) {
    case 1030:
    case 1033:
    case 1035:
    case 1044:
    case 1053:
    case 2068:
        return id;
    default:
        return 0;
    }
}

// Does not normalise by itself: 1031 gives an empty tag, but passed through NormalizeLanguageId
// first it becomes 0 and gives "sv-se".
QString GetLanguageTag(int32_t id)
{
    switch (id) {
    case 0:
    case 1053: return QStringLiteral("sv-se");
    case 1030: return QStringLiteral("da-dk");
    case 1033: return QStringLiteral("en-us");
    case 1035: return QStringLiteral("fi-fi");
    case 1044: return QStringLiteral("nb-no");
    case 2068: return QStringLiteral("nn-no");
    default: return QString();
    }
}

} // namespace Tolvhus

