// The colour button and the font list.
#include "app/controls/Pickers.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>

#include <iterator>

#include <gtest/gtest.h>

using namespace Tolvhus;

namespace {

// The dialog hook is static and thus shared by all buttons. Resetting it at the end of the test
// matters because the installed lambda refers to local variables that are gone afterwards.
struct DialogScope {
    ~DialogScope() { CColorButton::SetColorDialog({}); }
};

} // namespace

TEST(ColorButton, OkTakesTheColourAndPassesTheClickCancelConsumesIt)
{
    DialogScope scope;
    CColorButton button;
    button.SetColor(RGB(10, 20, 30));
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QColor preset;
    bool ok = false;
    // Takes the place of the real dialog: it notes the colour it was opened with and always writes
    // a new one, even when it answers with cancel. That way the first click shows that a cancelled
    // choice is dropped, not merely that nothing was chosen.
    CColorButton::SetColorDialog([&](QColor& colour) {
        preset = colour;
        colour = QColor(1, 2, 3);
        return ok;
    });
    button.click();
    EXPECT_EQ(preset, QColor(10, 20, 30));
    EXPECT_EQ(button.GetColor(), RGB(10, 20, 30));
    // After cancel the clicked signal does not reach listeners, so an owner that reacts to clicks
    // never sees a choice that was not made.
    EXPECT_EQ(clicks.count(), 0);
    // The next click is heard again, even before the event loop ran.
    ok = true;
    button.click();
    EXPECT_EQ(button.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ColorList, TypedTextIsTakenWhenTheListIsLeft)
{
    CColorList list;
    // Without this there is no line edit, and lineEdit() below would return null.
    list.setEditable(true);
    list.AddColor(255, 255, 255);
    list.AddColor(255, 128, 0);
    QSignalSpy changes(&list, &CColorList::ColorChanged);
    // Text is read as three pairs of hex digits after an optional #. Longer text is cut to six
    // digits and shorter text filled with zeros on the right, so abc becomes AB, C0, 00. Each pair
    // counts up to its first wrong character: 1g, 2h, 3i give 1, 2, 3, and xyz gives 0. A COLORREF
    // holds red in its lowest byte, so #0645AD is 0xAD4506.
    const struct {
        const char* typed;
        const char* shown;
        COLORREF color;
    } cases[] = {
        {"ff8000", "#FF8000", RGB(255, 128, 0)}, {"#12345678", "#123456", RGB(0x12, 0x34, 0x56)},
        {"#abc", "#ABC000", RGB(0xAB, 0xC0, 0)}, {"#0645ad", "#0645AD", 0xAD4506},
        {"xyz", "#000000", 0},                   {"#1g2h3i", "#010203", RGB(1, 2, 3)},
        {"", "#000000", 0},
    };
    // The focus events are sent by hand, so the list needs neither a shown window nor the real
    // keyboard focus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    COLORREF previous = list.GetColor();
    for (const auto& c : cases) {
        QApplication::sendEvent(&list, &in);
        list.lineEdit()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(list.GetColor(), previous) << "not before the list is left";
        // Becomes the colour that the next row must still find while its text is typed but not yet
        // taken.
        previous = c.color;
        const int before = int(changes.count());
        QApplication::sendEvent(&list, &out);
        EXPECT_EQ(list.currentText(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(list.GetColor(), c.color) << c.typed;
        // Leaving the list must announce the change exactly once, although the shown text is
        // rewritten at the same moment.
        EXPECT_EQ(changes.count(), before + 1) << c.typed;
    }
    // Opening the list of swatches is no leaving.
    list.lineEdit()->setText(QStringLiteral("#00ff00"));
    // Differs from the event above only in its reason. The colour therefore stays at 0 from the
    // last row of the table, and the signal count stays at one per row.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&list, &popup);
    EXPECT_EQ(list.GetColor(), 0u);
    EXPECT_EQ(changes.count(), int(std::size(cases)));
}

TEST(ColorList, PickedSwatchesAndSetColor)
{
    CColorList list;
    list.setEditable(true);
    list.AddColor(255, 255, 255);
    list.AddColor(255, 128, 0);
    // Added twice so that items 1 and 2 hold the same colour, which lets the test see that
    // SetColor picks the first of them.
    list.AddColor(255, 128, 0);
    // Swatches have no text of their own; the colour is kept in the item data, and the hex text
    // appears only in the edit field.
    EXPECT_EQ(list.itemText(1), QString());
    EXPECT_EQ(list.itemData(1).toUInt(), RGB(255, 128, 0));
    QSignalSpy changes(&list, &CColorList::ColorChanged);

    // The owner's SetColor selects the first swatch of the colour and tells
    // nobody.
    list.SetColor(RGB(255, 128, 0));
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(list.currentText(), QStringLiteral("#FF8000"));
    // A colour without a swatch keeps the selection and shows its text.
    list.SetColor(RGB(1, 2, 3));
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(list.currentText(), QStringLiteral("#010203"));
    // The colour can differ from the selected swatch, so the current index must not be used to
    // find it.
    EXPECT_EQ(list.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(changes.count(), 0);

    // The user's pick is taken at once.
    list.setCurrentIndex(0);
    // The index was still 1 before, so moving to 0 is a real change, and it replaces the colour
    // that had no swatch.
    EXPECT_EQ(list.GetColor(), RGB(255, 255, 255));
    EXPECT_EQ(list.currentText(), QStringLiteral("#FFFFFF"));
    EXPECT_EQ(changes.count(), 1);
}

TEST(ColorList, DrawsItsSwatchesWithAFrameAroundTheSelectedOne)
{
    CColorList list;
    list.AddColor(255, 128, 0);
    QImage image(40, 20, QImage::Format_RGB32);
    for (const bool selected : {false, true}) {
        image.fill(Qt::magenta);
        // The delegate is called directly with a prepared option, so the items can be checked
        // without opening the drop-down list.
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        {
            QPainter painter(&image);
            list.itemDelegate()->paint(&painter, option, list.model()->index(0, 0));
        }
        EXPECT_EQ(image.pixelColor(20, 10), QColor(255, 128, 0)) << "the swatch";
        EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 128, 0)) << "2 pixels in";
        // The outermost pixel only has to be painted, in whatever colour. The frame is looked for
        // one pixel further in, where black may appear for the selected item alone.
        EXPECT_NE(image.pixelColor(0, 0), QColor(Qt::magenta)) << "the whole item is drawn";
        if (selected)
            EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black)) << "the frame";
        else
            EXPECT_NE(image.pixelColor(1, 1), QColor(Qt::black));
    }
}

TEST(FontComboBox, ScalableFamiliesInOrderWithTheirKinds)
{
    CFontComboBox box;
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GT(box.count(), 0);
    for (int i = 0; i < box.count(); ++i) {
        const QString name = box.itemText(i);
        EXPECT_FALSE(name.startsWith(u'@')) << name.toStdString();
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(name)) << name.toStdString();
        // Qt appends the foundry in brackets when several foundries supply the same family.
        EXPECT_FALSE(name.contains(u'[')) << "no foundry: " << name.toStdString();
        if (i > 0) {
            EXPECT_LE(QString::compare(box.itemText(i - 1), name, Qt::CaseInsensitive), 0);
        }
    }
    // These faces have to be installed on the machine that runs the test.
    EXPECT_EQ(box.GetFontKind(QStringLiteral("DejaVu Sans")), CFontComboBox::KindTrueType);
    EXPECT_EQ(box.GetFontKind(QStringLiteral("Liberation Sans")), CFontComboBox::KindTrueType);
    EXPECT_EQ(box.GetFontKind(QStringLiteral("No Such Face")), -1);
    EXPECT_EQ(box.findText(QStringLiteral("Sans Serif")), -1) << "an alias, no face";

    box.FillFontList(true);
    EXPECT_EQ(box.itemText(0), QString()) << "the empty entry sorts first";
    // The empty entry has a kind of its own, which keeps it apart from the -1 of a name that is
    // not in the list.
    EXPECT_EQ(box.GetFontKind(QString()), CFontComboBox::KindNone);
    const int count = box.count();
    box.FillFontList(false);
    EXPECT_EQ(box.count(), count - 1) << "filled anew, not added to";

    // A name already known keeps its kind.
    box.AddFont(QStringLiteral("DejaVu Sans"), CFontComboBox::KindOpenType);
    EXPECT_EQ(box.GetFontKind(QStringLiteral("DejaVu Sans")), CFontComboBox::KindTrueType);
}

TEST(FontComboBox, OpenTypeWithCffOutlinesIsKindTwo)
{
    const QString file = QStringLiteral("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf");
    if (!QFile::exists(file))
        GTEST_SKIP() << "no OpenType font with CFF outlines here (" << file.toStdString() << ")";
    // Asked once through the static function and once through a filled box, as both have to agree
    // on the kind.
    EXPECT_EQ(CFontComboBox::FontKindOf(QStringLiteral("Nimbus Sans")), CFontComboBox::KindOpenType);
    CFontComboBox box;
    EXPECT_EQ(box.GetFontKind(QStringLiteral("Nimbus Sans")), CFontComboBox::KindOpenType);
}

TEST(FontComboBox, ATypedTextThatNamesNoFontGoesBackToTheTextAtFocus)
{
    CFontComboBox box;
    box.setEditable(true);
    box.setCurrentIndex(box.findText(QStringLiteral("DejaVu Sans")));
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // The text present at this moment is the one that comes back later, so the focus has to arrive
    // before the text is changed.
    QApplication::sendEvent(&box, &in);
    box.lineEdit()->setText(QStringLiteral("Ingen sådan"));
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(box.currentText(), QStringLiteral("DejaVu Sans"));

    QApplication::sendEvent(&box, &in);
    box.lineEdit()->setText(QStringLiteral("liberation serif")); // case does not matter
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(box.currentText().compare(QStringLiteral("Liberation Serif"), Qt::CaseInsensitive), 0);
}
