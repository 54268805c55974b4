/*
 * Turns a dialog template into placed, wired Qt widgets and lets code treat them as Windows
 * controls. BuildDialogControls sets the dialog's font, derives the dialog units from it, then
 * asks the factory or CreateStandardControl for each item's widget and gives it its id, class,
 * style, place and state. Later passes put group boxes underneath, group the radio buttons and tie
 * labels to fields. The id, class and style live as properties on the widgets, where GetDlgItem
 * and the style functions read them back. The shared icon provider must be installed before
 * dialogs with icon statics are built.
 */
#include "platform/Window.h"

#include "platform/DigitsOnly.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <qdrawutil.h>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTabBar>
#include <QTextBrowser>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Tolvhus::Platform {

namespace {
// Dynamic properties let any QWidget carry these values without a common base class. A widget that
// was never given one yields an invalid variant, which the getters turn into 0 or an empty string.
const char* const kIdProperty = "ovlCtrlId";
const char* const kClassProperty = "ovlWindowClass";
const char* const kStyleProperty = "ovlWindowStyle";
} // namespace

int GetDlgCtrlID(const QWidget* w)
{
    return w ? w->property(kIdProperty).toInt() : 0;
}

void SetDlgCtrlID(QWidget* w, int id)
{
    if (w)
        w->setProperty(kIdProperty, id);
}

QWidget* GetDlgItem(const QWidget* parent, int id)
{
    // Id 0 stands for "no id", so a search for it would match the first child that was never given
    // one.
    if (!parent || id == 0)
        return nullptr;
    const auto children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Where two children share an id, the first in the parent's child order wins.
    for (QWidget* child : children) {
        if (GetDlgCtrlID(child) == id)
            return child;
    }
    return nullptr;
}

QString GetWindowClass(const QWidget* w)
{
    return w ? w->property(kClassProperty).toString() : QString();
}

void SetWindowClass(QWidget* w, const QString& className)
{
    if (w)
        w->setProperty(kClassProperty, className);
}

uint32_t GetWindowStyle(const QWidget* w)
{
    if (!w)
        return 0;
    uint32_t style = w->property(kStyleProperty).toUInt();
    // Visibility and enabling are the widget's own state.
    style &= ~(Style::WS_VISIBLE | Style::WS_DISABLED);
    // isHidden() rather than isVisible(): a control of a dialog that is not on screen yet still
    // counts as WS_VISIBLE unless it was hidden itself.
    if (!w->isHidden())
        style |= Style::WS_VISIBLE;
    if (!w->isEnabled())
        style |= Style::WS_DISABLED;
    return style;
}

void SetWindowStyle(QWidget* w, uint32_t style)
{
    if (w)
        w->setProperty(kStyleProperty, style);
}

int MulDiv(int a, int b, int c)
{
    // -1 marks the impossible division; it is also a possible result, so callers must not pass 0
    // for c if they need to tell them apart.
    if (c == 0)
        return -1;
    // The product is formed in 64 bits, as two large ints would overflow 32. Half the divisor is
    // then added away from zero before the truncating division: 7 * 6 / 4 gives (42 + 2) / 4 = 11
    // for 10.5, and -7 * 6 / 4 gives (-42 - 2) / 4 = -11.
    const int64_t p = int64_t(a) * b;
    const int64_t half = (c < 0 ? -int64_t(c) : int64_t(c)) / 2;
    int64_t q;
    if ((p < 0) != (c < 0))
        q = (p - ((c < 0) ? -half : half)) / c;
    else
        q = (p + ((c < 0) ? -half : half)) / c;
    return int(q);
}

QFont DialogFont(const QString& face, int pointSize)
{
    static const QStringList windowsFaces = {
        QStringLiteral("MS Shell Dlg"), QStringLiteral("MS Shell Dlg 2"), QStringLiteral("MS Sans Serif"),
        QStringLiteral("Tahoma"), QStringLiteral("Segoe UI"), QStringLiteral("Arial"),
        QStringLiteral("Microsoft Sans Serif"),
    };
    // Only the listed faces are replaced, whatever their case; another face is asked for by its
    // own name.
    QFont font(windowsFaces.contains(face, Qt::CaseInsensitive) ? QStringLiteral("Liberation Sans") : face);
    // A pixel size keeps the font, and so the dialog units measured from it, independent of the
    // screen's real resolution. 8 points become 8 * 96 / 72 = 10.67, rounded to 11 pixels.
    font.setPixelSize(MulDiv(pointSize, 96, 72));
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

CDialogUnits CDialogUnits::FromFont(const QFont& font)
{
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // width / 26 is twice the average letter width, so adding 1 and halving rounds it. A total of
    // 338 pixels gives 13, then 14 / 2 = 7 for an average of 6.5; a total of 312 gives 12, then 13
    // / 2 = 6.
    return CDialogUnits((width / 26 + 1) / 2, fm.ascent() + fm.descent());
}

void CheckDlgButton(const QWidget* parent, int id, int state)
{
    // The cast gives null both for a missing control and for one that is no button, so either is
    // passed over here; SetButtonState itself needs a non-null button.
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(parent, id)))
        SetButtonState(button, state);
}

void SetButtonState(QAbstractButton* button, int state)
{
    // Only a check box made with three states can show state 2. For other buttons it falls through
    // to setChecked(state == 1) and clears them.
    if (auto* box = qobject_cast<QCheckBox*>(button); box && state == 2 && box->isTristate()) {
        box->setCheckState(Qt::PartiallyChecked);
        return;
    }
    // Qt ignores an attempt to uncheck the checked button of an exclusive group, so both kinds of
    // exclusivity are lifted for the change and then put back as they were. While they are lifted,
    // checking a button does not clear its neighbours: a caller that moves the choice has to clear
    // the old button as well.
    QButtonGroup* group = button->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(state == 1);
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

QRect CDialogUnits::MapDialogRect(const QRect& dlu) const
{
    const int left = ToPixelsX(dlu.x());
    const int top = ToPixelsY(dlu.y());
    // Rounding the edges makes neighbours that share an edge in the template share it in pixels
    // too. With a base of 6, an item at x 1 of width 1 runs from 1.5, rounded to 2, to 3 and is 1
    // pixel wide; its width converted alone would give 2.
    const int right = ToPixelsX(dlu.x() + dlu.width());
    const int bottom = ToPixelsY(dlu.y() + dlu.height());
    return QRect(left, top, right - left, bottom - top);
}

namespace {

// Declared ahead because SetIconPictureProvider uses it before its definition below.
IconPictureProvider& IconPictures();

// A check box or radio button of several lines whose template asks for its
// text at the top (BS_TOP): the indicator stands beside the first line, the
// lines run down from the top, and a click anywhere on it counts.
template <class Button> class CTopAlignedButton : public Button {
public:
    using Button::Button;

protected:
    // Paints the button in place of the style, which would centre the indicator and text
    // vertically. The style still supplies the indicator, the horizontal places and the colours;
    // only the vertical layout is decided here.
    void paintEvent(QPaintEvent*) override
    {
        constexpr bool radio = std::is_same_v<Button, QRadioButton>;
        QStyleOptionButton opt;
        this->initStyleOption(&opt);
        QStylePainter painter(this);
        const QStyle* style = this->style();
        const QFontMetrics metrics(this->font());
        QStyleOptionButton part = opt;
        part.rect = style->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt,
                                          this);
        // Centres the indicator on the first line: 13 pixels beside a line of 17 start 2 pixels
        // down. An indicator taller than the line starts at the top instead of being cut off
        // above.
        part.rect.moveTop(opt.rect.top() + std::max(0, (metrics.height() - part.rect.height()) / 2));
        painter.drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, part);
        QRect text =
            style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, this);
        // Only the top and bottom are widened to the whole button; the left edge still leaves room
        // for the indicator.
        text.setTop(opt.rect.top());
        text.setBottom(opt.rect.bottom());
        int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
        if (!style->styleHint(QStyle::SH_UnderlineShortcut, &opt, this))
            flags |= Qt::TextHideMnemonic;
        painter.drawItemText(text, flags, opt.palette, opt.state & QStyle::State_Enabled, opt.text,
                             QPalette::WindowText);
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Copies just the common base part of the option, such as state and palette, since the
            // two option types differ beyond it.
            focus.QStyleOption::operator=(opt);
            focus.rect = metrics.boundingRect(text, flags, opt.text).adjusted(-1, 0, 1, 1) & opt.rect;
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
    // The base classes ask the style for the area that takes clicks, which need not fit the text
    // as laid out above.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

} // namespace

void SetIconPictureProvider(IconPictureProvider provider)
{
    IconPictures() = std::move(provider);
}

// Also used by paintEvent, so code that places things against the frame gets the line really
// drawn; a text height of 17 puts it at 8.
int CGroupFrame::FrameTop() const
{
    return QFontMetrics(font()).height() / 2;
}

void CGroupFrame::paintEvent(QPaintEvent* event)
{
    // A checkable box needs the style's own check indicator, which the drawing below does not
    // provide.
    if (isCheckable()) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStyleOptionGroupBox box;
    initStyleOption(&box);
    QStylePainter painter(this);
    // An etched frame of its own (a style's group box frame keeps a title's
    // height free above it), broken where the title stands on it.
    const QFontMetrics metrics(font());
    const int pad = std::max(1, metrics.horizontalAdvance(u' ') / 2);
    QRect label;
    if (!title().isEmpty()) {
        const int indent = metrics.averageCharWidth();
        const int width = metrics.size(Qt::TextShowMnemonic, title()).width() + 2 * pad;
        // The title's gap starts one average character in and ends at least as far from the right
        // edge. With an indent of 6 in a box 100 wide, a long title gets no more than 88 pixels.
        label = QRect(indent, 0, std::min(width, this->width() - 2 * indent), metrics.height());
    }
    painter.save();
    // The label area is cut out of the clip so the line does not run through the title. Without a
    // title the label is empty, nothing is cut out and the frame stays whole.
    painter.setClipRegion(QRegion(rect()).subtracted(label));
    qDrawShadeRect(&painter, rect().adjusted(0, FrameTop(), 0, 0), palette(), true, 1, 0);
    painter.restore();
    if (label.isEmpty())
        return;
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &box, this))
        flags |= Qt::TextHideMnemonic;
    // The padding belongs to the gap in the frame, so the text is drawn inside it and does not
    // touch the line's ends.
    painter.drawItemText(label.adjusted(pad, 0, -pad, 0), flags, palette(), isEnabled(), title(), QPalette::WindowText);
}

// Picks the widget by class name, ignoring case, and then by the style bits, whose meaning depends
// on the class. It does not set id, stored style or geometry; BuildDialogControls does that. An
// unknown class gives a plain QWidget, so the caller gets a widget for every item.
QWidget* CreateStandardControl(const CDialogItem& item, QWidget* parent)
{
    using namespace Style;
    const QString& cls = item.m_class;
    const uint32_t style = item.m_nStyle;
    if (cls.compare(QLatin1String("Button"), Qt::CaseInsensitive) == 0) {
        switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: {
            // BS_VCENTER is the bits of BS_TOP and BS_BOTTOM together, so the masked value equals
            // BS_TOP only when the text goes to the top and not to the centre.
            auto* b = (style & BS_MULTILINE) && (style & BS_VCENTER) == BS_TOP
                          ? new CTopAlignedButton<QCheckBox>(item.m_text, parent)
                          : new QCheckBox(item.m_text, parent);
            b->setTristate((style & BS_TYPEMASK) == BS_3STATE || (style & BS_TYPEMASK) == BS_AUTO3STATE);
            return b;
        }
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            if ((style & BS_MULTILINE) && (style & BS_VCENTER) == BS_TOP)
                return new CTopAlignedButton<QRadioButton>(item.m_text, parent);
            return new QRadioButton(item.m_text, parent);
        case BS_GROUPBOX:
            return new CGroupFrame(item.m_text, parent);
        // Every other button type, such as an owner-drawn one, becomes a push button too.
        default: {
            auto* b = new QPushButton(item.m_text, parent);
            b->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
            return b;
        }
        }
    }
    if (cls.compare(QLatin1String("Static"), Qt::CaseInsensitive) == 0) {
        switch (style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT: {
            auto* l = new QLabel(item.m_text, parent);
            const uint32_t type = style & SS_TYPEMASK;
            l->setAlignment((type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft)
                            | Qt::AlignTop);
            // Windows statics of these three types break their text at the control's width; a
            // QLabel does so only when asked.
            l->setWordWrap(true);
            return l;
        }
        case SS_ETCHEDHORZ:
        case SS_ETCHEDVERT: {
            auto* f = new QFrame(parent);
            f->setFrameShape((style & SS_TYPEMASK) == SS_ETCHEDHORZ ? QFrame::HLine : QFrame::VLine);
            f->setFrameShadow(QFrame::Sunken);
            return f;
        }
        case SS_BLACKFRAME:
        case SS_GRAYFRAME:
        case SS_WHITEFRAME:
        case SS_ETCHEDFRAME: {
            auto* f = new QFrame(parent);
            f->setFrameShape(QFrame::Box);
            f->setFrameShadow((style & SS_TYPEMASK) == SS_ETCHEDFRAME ? QFrame::Sunken : QFrame::Plain);
            return f;
        }
        // The item's text is left out, as for an icon static it is the icon's number and not
        // something to read. BuildDialogControls fills in the picture.
        default:
            return new QLabel(parent);
        }
    }
    if (cls.compare(QLatin1String("Edit"), Qt::CaseInsensitive) == 0) {
        if (style & ES_MULTILINE) {
            auto* e = new QPlainTextEdit(parent);
            e->setReadOnly(style & ES_READONLY);
            e->setPlainText(item.m_text);
            return e;
        }
        auto* e = new QLineEdit(item.m_text, parent);
        e->setReadOnly(style & ES_READONLY);
        // Without a border a read-only edit reads as a text that can be copied.
        e->setFrame(style & WS_BORDER);
        if (style & ES_PASSWORD)
            e->setEchoMode(QLineEdit::Password);
        // The low two bits hold the alignment; the left one needs no call because it is the
        // default.
        if ((style & 3) == ES_RIGHT)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else if ((style & 3) == ES_CENTER)
            e->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        return e;
    }
    if (cls.compare(QLatin1String("ComboBox"), Qt::CaseInsensitive) == 0) {
        auto* c = new QComboBox(parent);
        // The kind sits in the low two bits, and only the pure list kind has no field to type in.
        c->setEditable((style & 3) != CBS_DROPDOWNLIST);
        if (c->isEditable())
            c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    }
    if (cls.compare(QLatin1String("ListBox"), Qt::CaseInsensitive) == 0)
        return new QListWidget(parent);
    if (cls.compare(QLatin1String("SysListView32"), Qt::CaseInsensitive) == 0
        || cls.compare(QLatin1String("SysTreeView32"), Qt::CaseInsensitive) == 0) {
        auto* t = new QTreeWidget(parent);
        const bool list = cls.compare(QLatin1String("SysListView32"), Qt::CaseInsensitive) == 0;
        t->setRootIsDecorated(!list);
        // Lets the view skip measuring each row, which holds only as long as no row is given a
        // height of its own.
        t->setUniformRowHeights(true);
        if (!list || (style & LVS_NOCOLUMNHEADER))
            t->setHeaderHidden(true);
        return t;
    }
    if (cls.compare(QLatin1String("msctls_trackbar32"), Qt::CaseInsensitive) == 0)
        return new QSlider(Qt::Horizontal, parent);
    if (cls.compare(QLatin1String("msctls_progress32"), Qt::CaseInsensitive) == 0)
        return new QProgressBar(parent);
    if (cls.compare(QLatin1String("SysTabControl32"), Qt::CaseInsensitive) == 0)
        return new QTabBar(parent);
    // Matches by prefix because the class name carries a version, as in RichEdit20W.
    if (cls.startsWith(QLatin1String("RichEdit"), Qt::CaseInsensitive)) {
        auto* b = new QTextBrowser(parent);
        // The browser would otherwise try to load a clicked link as its own document; the click is
        // still signalled through anchorClicked.
        b->setOpenLinks(false);
        return b;
    }
    if (cls.compare(QLatin1String("SysLink"), Qt::CaseInsensitive) == 0) {
        auto* l = new QLabel(item.m_text, parent);
        l->setTextFormat(Qt::RichText);
        return l;
    }
    return new QWidget(parent);
}

namespace {

IconPictureProvider& IconPictures()
{
    // Made on first use and empty until a provider is installed; BuildDialogControls tests for
    // that before calling it.
    static IconPictureProvider provider;
    return provider;
}

// A check box or radio button of several lines breaks its text between
// words to fit its width, after its indicator.
void WrapButtonText(QAbstractButton* button)
{
    // Reads the button's final width and font, so it must run after the geometry is set. It
    // replaces the text with one that has fixed line breaks, so a later resize does not wrap it
    // anew.
    const bool radio = qobject_cast<QRadioButton*>(button);
    const QStyle* style = button->style();
    const int indicator =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, button)
        + style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr,
                             button)
        + 2;
    const QFontMetrics metrics(button->font());
    const int width = button->width() - indicator;
    QStringList wrapped;
    for (const QString& line : button->text().split(u'\n')) {
        QString current;
        for (const QString& word : line.split(u' ')) {
            const QString longer = current.isEmpty() ? word : current + u' ' + word;
            // The "&" of a mnemonic is not drawn and so not measured. A word wider than the line
            // stands alone on it, because a break is made only after something is on the line.
            // With 100 pixels to fill, "Keep all files" at 80 stays whole, and "open", which would
            // make it 110, starts the next line.
            if (!current.isEmpty() && metrics.horizontalAdvance(QString(longer).remove(u'&')) > width) {
                wrapped << current;
                current = word;
            } else {
                current = longer;
            }
        }
        wrapped << current;
    }
    button->setText(wrapped.join(u'\n'));
}

// Whether a template's control only shows something and takes no click: a
// group box, or a static text, frame or line that asks for no notification.
bool ShowsOnly(const CDialogItem& item, const QWidget* w)
{
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return !box->isCheckable();
    // The class is tested first because the bit of SS_NOTIFY means something else in the styles of
    // other classes.
    if (item.m_class.compare(QLatin1String("Static"), Qt::CaseInsensitive) != 0 || (item.m_nStyle & Style::SS_NOTIFY))
        return false;
    // A control of the program's own class in a static's place keeps its clicks.
    return w->metaObject() == &QLabel::staticMetaObject || w->metaObject() == &QFrame::staticMetaObject;
}

} // namespace

CDialogUnits BuildDialogControls(const CDialogTemplate& tmpl, QWidget* parent, const ControlFactory& factory)
{
    const QFont font = DialogFont(tmpl.m_fontFace, tmpl.m_nFontSize);
    // Set before any control is made, as the children inherit it and the size hints and text
    // wrapping below measure with it.
    parent->setFont(font);
    const CDialogUnits units = CDialogUnits::FromFont(font);
    // Only the template's size counts; its position on the screen is not applied.
    const QRect client = units.MapDialogRect(QRect(0, 0, tmpl.m_rect.width(), tmpl.m_rect.height()));
    parent->resize(client.size());
    if (!tmpl.m_caption.isEmpty())
        parent->setWindowTitle(tmpl.m_caption);
    SetWindowStyle(parent, tmpl.m_nStyle);

    QList<QWidget*> made;
    for (const CDialogItem& item : tmpl.m_items) {
        QWidget* w = factory ? factory(item, parent) : nullptr;
        if (!w)
            w = CreateStandardControl(item, parent);
        // Reparenting hides a widget, so it has to come before the visibility is set below.
        if (w->parentWidget() != parent)
            w->setParent(parent);
        // A control that already named its own class keeps that name.
        if (GetWindowClass(w).isEmpty())
            SetWindowClass(w, item.m_class);
        // A combo box of the program's own class follows the template's kind too.
        if (auto* combo = qobject_cast<QComboBox*>(w);
            combo && item.m_class.compare(QLatin1String("ComboBox"), Qt::CaseInsensitive) == 0)
            combo->setEditable((item.m_nStyle & 3) != Style::CBS_DROPDOWNLIST);
        // The grouping of radio buttons further down reads the style back from here, WS_GROUP
        // included.
        SetWindowStyle(w, item.m_nStyle);
        // A one-line edit marked digits only takes only digits from the user,
        // also when it is of the program's own class.
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && (item.m_nStyle & Style::ES_NUMBER)
            && item.m_class.compare(QLatin1String("Edit"), Qt::CaseInsensitive) == 0)
            SetDigitsOnly(edit);
        SetDlgCtrlID(w, item.m_nID);
        QRect r = units.MapDialogRect(item.m_rect);
        // A drop-down combo box's template height includes its list; the
        // box itself is as high as its selection field.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && (item.m_nStyle & 3) != Style::CBS_SIMPLE)
            r.setHeight(combo->sizeHint().height());
        w->setGeometry(r);
        // An icon static shows the icon its text names, at its size.
        if (auto* label = qobject_cast<QLabel*>(w); label && IconPictures()
            && item.m_class.compare(QLatin1String("Static"), Qt::CaseInsensitive) == 0
            && (item.m_nStyle & Style::SS_TYPEMASK) == Style::SS_ICON) {
            bool numeric = false;
            const uint32_t icon = item.m_text.toUInt(&numeric);
            // Text that is not a number leaves the label without a picture. The icon is square, so
            // the shorter side of the place gives its edge.
            if (numeric) {
                label->setPixmap(IconPictures()(icon, std::min(r.width(), r.height())));
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && (item.m_nStyle & Style::BS_MULTILINE)
            && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)))
            WrapButtonText(button);
        w->setEnabled(!(item.m_nStyle & Style::WS_DISABLED));
        w->setVisible(item.m_nStyle & Style::WS_VISIBLE);
        // Without WS_TABSTOP a control can still take the focus by a click but is left out of the
        // Tab order; one that took no focus before stays that way.
        if (!(item.m_nStyle & Style::WS_TABSTOP))
            w->setFocusPolicy(w->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus);
        // Labels, frames and group boxes only show; a click on one reaches the
        // control under it. A later sibling lies above the earlier ones, so a
        // group box drawn round fields (or round a page put in its place)
        // would otherwise take their clicks.
        if (ShowsOnly(item, w))
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        made << w;
    }
    // Group boxes lie under every other control, as a frame round them should.
    for (QWidget* w : made) {
        // Lowering also changes the parent's child order, whereas `made` keeps the template's, on
        // which the two passes below depend.
        if (qobject_cast<QGroupBox*>(w))
            w->lower();
    }
    // Automatic radio buttons exclude each other within their group, which
    // runs from a control with WS_GROUP up to the next one.
    QButtonGroup* radios = nullptr;
    // Controls of other kinds in between do not end a group. With A (WS_GROUP), B, an edit, C,
    // then a check box with WS_GROUP and D, the radio buttons A, B and C exclude each other and D
    // stands in a group of its own. Left without groups, Qt would make all radio buttons of one
    // parent exclude each other.
    for (int i = 0; i < made.size(); ++i) {
        if (i == 0 || (GetWindowStyle(made[i]) & Style::WS_GROUP))
            radios = nullptr;
        auto* radio = qobject_cast<QRadioButton*>(made[i]);
        if (!radio || (GetWindowStyle(radio) & Style::BS_TYPEMASK) != Style::BS_AUTORADIOBUTTON)
            continue;
        if (!radios)
            radios = new QButtonGroup(parent);
        radios->addButton(radio);
    }
    // The mnemonic of a label moves the focus to the next control that takes it.
    for (int i = 0; i < made.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(made[i]);
        if (!label || !label->text().contains(u'&'))
            continue;
        for (int j = i + 1; j < made.size(); ++j) {
            // Runs after the focus policies are settled above, and skips other labels so that the
            // focus lands on a field.
            if (made[j]->focusPolicy() != Qt::NoFocus && !qobject_cast<QLabel*>(made[j])) {
                label->setBuddy(made[j]);
                break;
            }
        }
    }
    return units;
}

void CloseOtherWindows(const QWidget* main)
{
    // Closing one window may delete others, such as those it owns; the guarded pointers turn null
    // then instead of dangling.
    QList<QPointer<QWidget>> others;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != main && window->isVisible())
            others << window;
    }
    for (const QPointer<QWidget>& window : others) {
        // The second look at `window` matters because close() may have deleted it even while its
        // close event was being handled.
        if (window && window->isVisible() && !window->close() && window)
            window->hide();
    }
}

} // namespace Tolvhus::Platform
