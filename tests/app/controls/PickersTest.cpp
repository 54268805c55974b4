// The colour button and the font list.
#include "app/controls/Pickers.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Tolvhus;

namespace {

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
    CColorButton::SetColorDialog([&](QColor& colour) {
        preset = colour;
        colour = QColor(1, 2, 3);
        return ok;
    });
    button.click();
    EXPECT_EQ(preset, QColor(10, 20, 30));
    EXPECT_EQ(button.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(clicks.count(), 0);
    // The next click is heard again, even before the event loop ran.
    ok = true;
    button.click();
    EXPECT_EQ(button.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(FontComboBox, ScalableFamiliesInOrderWithTheirKinds)
{
    CFontComboBox box;
    ASSERT_GT(box.count(), 0);
    for (int i = 0; i < box.count(); ++i) {
        const QString name = box.itemText(i);
        EXPECT_FALSE(name.startsWith(u'@')) << name.toStdString();
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(name)) << name.toStdString();
        EXPECT_FALSE(name.contains(u'[')) << "no foundry: " << name.toStdString();
        if (i > 0) {
            EXPECT_LE(QString::compare(box.itemText(i - 1), name, Qt::CaseInsensitive), 0);
        }
    }
    EXPECT_EQ(box.GetFontKind(QStringLiteral("DejaVu Sans")), CFontComboBox::KindTrueType);
    EXPECT_EQ(box.GetFontKind(QStringLiteral("Liberation Sans")), CFontComboBox::KindTrueType);
    EXPECT_EQ(box.GetFontKind(QStringLiteral("No Such Face")), -1);
    EXPECT_EQ(box.findText(QStringLiteral("Sans Serif")), -1) << "an alias, no face";

    box.FillFontList(true);
    EXPECT_EQ(box.itemText(0), QString()) << "the empty entry sorts first";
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
    QApplication::sendEvent(&box, &in);
    box.lineEdit()->setText(QStringLiteral("Ingen sådan"));
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(box.currentText(), QStringLiteral("DejaVu Sans"));

    QApplication::sendEvent(&box, &in);
    box.lineEdit()->setText(QStringLiteral("liberation serif")); // case does not matter
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(box.currentText().compare(QStringLiteral("Liberation Serif"), Qt::CaseInsensitive), 0);
}
