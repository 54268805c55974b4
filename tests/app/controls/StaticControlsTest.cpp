/*
 * Checks controls that show text, links or pictures, along with a container that scrolls its
 * content. A test drives its control through public methods, synthetic Qt events or a directly
 * emitted signal, then reads the outcome back from the Qt document, the palette, the geometry or
 * rendered pixels. Two kinds of process-wide state are touched, the status-bar font and the https
 * URL handler, and both are put back before the test that changed them ends. The moc include at
 * the bottom is needed because a class with Q_OBJECT is defined in this source file.
 */
#include "app/controls/EnhMetaFileCtrl.h"
#include "app/controls/HyperlinkCtrl.h"
#include "app/controls/ScrollableDialogControl.h"
#include "app/controls/StaticPhotoCtrl.h"
#include "app/controls/StaticRichEdit.h"
#include "app/controls/StaticTextCtrl.h"
#include "foundation/Screens.h"
#include "foundation/pictures/Picture.h"
#include "model/ModelIds.h"
#include "model/Multimedia.h"
#include "platform/PainterDC.h"
#include "platform/Theme.h"
#include "platform/Dialog.h"
#include "platform/PlatformIds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>
#include <QWheelEvent>

using namespace Tolvhus;

// A line break is held back until more text arrives, so text that ends in AppendLine() has no
// empty last paragraph. GetText() joins paragraphs with CR LF, while Qt's toPlainText() uses a
// bare LF.
TEST(StaticRichEdit, LinesEndOnlyWhenSomethingFollows)
{
    CStaticRichEdit edit;
    edit.AppendLine(QStringLiteral("a"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("a"));
    edit.AppendText(QStringLiteral("b"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("a\r\nb"));
    // "c" lands behind "b" on the same line, because AppendText("b") left no break pending.
    // AppendLine() then leaves one pending, AppendNewLines(2) adds two more, and "d" ends up
    // behind three breaks: the blocks are a, bc, two empty ones and d, five in all.
    edit.AppendLine(QStringLiteral("c"));
    edit.AppendNewLines(2); // the pending break stays pending
    edit.AppendText(QStringLiteral("d"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("a\r\nbc\r\n\r\n\r\nd"));
    EXPECT_EQ(edit.document()->blockCount(), 5);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("a\nbc\n\n\nd"));
    edit.AppendLine(QStringLiteral("e"));
    // Clearing must drop the break pending after "e" as well as the text, or "f" would start in a
    // second paragraph.
    edit.ClearAll();
    edit.AppendText(QStringLiteral("f"));
    EXPECT_EQ(edit.GetText(), QStringLiteral("f"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("f"));
    EXPECT_TRUE(edit.isReadOnly());
}

// Setters change the format for later text and leave what is already written alone, so "plain"
// keeps its weight after SetBold(true).
TEST(StaticRichEdit, FormatsApplyToTheTextWrittenAfterThem)
{
    CStaticRichEdit edit;
    edit.AppendText(QStringLiteral("plain"));
    edit.SetBold(true);
    edit.SetFontSize(14);
    edit.SetTextColor(QColor(163, 21, 21));
    // Alignment is a number here, and 2 comes out as Qt::AlignRight.
    edit.SetAlignment(2);
    // An empty line only ends the "plain" paragraph, so "bold" becomes block 1 and can be examined
    // apart from block 0.
    edit.AppendLine(QString());
    edit.AppendText(QStringLiteral("bold"));

    QTextCursor plain(edit.document()->findBlockByNumber(0));
    // charFormat() describes the character before the cursor, so the cursor is moved past the
    // first character of the block.
    plain.movePosition(QTextCursor::NextCharacter);
    EXPECT_NE(plain.charFormat().fontWeight(), QFont::Bold);
    const QTextBlock second = edit.document()->findBlockByNumber(1);
    QTextCursor bold(second);
    bold.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(bold.charFormat().fontPointSize(), 14);
    EXPECT_EQ(bold.charFormat().foreground().color(), QColor(163, 21, 21));
    EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(StaticRichEdit, TheAutomaticColourFollowsThePaletteAndTabsAreInTwips)
{
    CStaticRichEdit edit;
    // This grey value stands for the automatic colour: no foreground brush is stored, and the text
    // is drawn in the palette's text colour. The third line reaches the same state through
    // ResetTextColor().
    edit.SetTextColor(COLORREF(0x7B7B7B));
    edit.AppendLine(QStringLiteral("auto"));
    edit.SetTextColor(RGB(1, 2, 3));
    edit.AppendLine(QStringLiteral("given"));
    edit.ResetTextColor();
    edit.SetLeftIndent(36); // half an inch
    // A tab stop packs its position in twips, 1440 to the inch, into the low 24 bits and its kind
    // into the bits above. The second entry is thus a stop at 2880 twips, two inches, of kind 2,
    // which becomes a right tab.
    const int stops[] = {1440, 2880 | (2 << 24)};
    edit.SetTabStops(2, stops);
    edit.AppendText(QStringLiteral("\t1\t2"));

    auto formatOf = [&](int block) {
        QTextCursor c(edit.document()->findBlockByNumber(block));
        c.movePosition(QTextCursor::NextCharacter);
        return c.charFormat();
    };
    EXPECT_FALSE(formatOf(0).hasProperty(QTextFormat::ForegroundBrush)); // not grey
    EXPECT_EQ(formatOf(1).foreground().color(), QColor(1, 2, 3));
    EXPECT_FALSE(formatOf(2).hasProperty(QTextFormat::ForegroundBrush));

    const QTextBlockFormat para = edit.document()->findBlockByNumber(2).blockFormat();
    // Qt wants margins and tab positions in pixels, so expectations scale with the control's DPI.
    // At 96 DPI the indent of 36 points is 48 pixels and the stops lie at 96 and 192.
    const double inch = edit.logicalDpiX();
    EXPECT_DOUBLE_EQ(para.leftMargin(), inch / 2);
    const QList<QTextOption::Tab> tabs = para.tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_DOUBLE_EQ(tabs[0].position, inch);
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_DOUBLE_EQ(tabs[1].position, 2 * inch);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    // The first paragraph kept the formats it was written with.
    EXPECT_TRUE(edit.document()->findBlockByNumber(0).blockFormat().tabPositions().isEmpty());
}

// RequestResize carries the rectangle the text needs, which lets a parent size the control. With
// wrapping off, the width must come from the longest line and not from the control's own 40
// pixels.
TEST(StaticRichEdit, AControlThatDoesNotWrapAsksForItsLongestLine)
{
    CStaticRichEdit edit;
    edit.setLineWrapMode(QTextEdit::NoWrap);
    edit.resize(40, 40);
    QSignalSpy spy(&edit, &CStaticRichEdit::RequestResize);
    edit.AppendLine(QStringLiteral("kort"));
    // An assertion that stops the test is needed here, since last() on an empty spy is invalid.
    ASSERT_FALSE(spy.isEmpty());
    const QRect shortLine = spy.last().at(0).toRect();
    edit.AppendLine(QStringLiteral("en betydligt längre rad än den första"));
    const QRect longLine = spy.last().at(0).toRect();
    const QFontMetrics metrics(edit.font());
    EXPECT_GT(longLine.width(), 40); // wider than the control itself
    // One pixel of slack allows for rounding between the document layout's fractional widths and
    // the integer font metrics; the height check below does the same.
    EXPECT_GE(longLine.width(), metrics.horizontalAdvance(QStringLiteral("en betydligt längre rad än den första")) - 1);
    EXPECT_GT(longLine.height(), shortLine.height());
    EXPECT_GE(longLine.height(), 2 * metrics.lineSpacing() - 1);
}

namespace {

// A parent dialog that records the command ids it receives, in order of arrival. It only notes
// them, so the edit's selection doesn't change when a command is sent.
class CCommandCatcher : public Platform::CDialog {
public:
    CCommandCatcher() : Platform::CDialog(0)
    {
        MapCommand(Platform::ID_EDIT_COPY, [this] { m_commands.push_back(Platform::ID_EDIT_COPY); });
        MapCommand(Platform::ID_EDIT_SELECT_ALL, [this] { m_commands.push_back(Platform::ID_EDIT_SELECT_ALL); });
    }
    std::vector<uint32_t> m_commands;
};

} // namespace

TEST(StaticRichEdit, TheContextMenuSendsCopyAndSelectAllToTheParent)
{
    CCommandCatcher parent;
    // The edit is on the heap because its Qt parent deletes it.
    auto* edit = new CStaticRichEdit(&parent);
    edit->AppendText(QStringLiteral("text att kopiera"));
    auto actions = [&](QMenu* menu) {
        QList<QAction*> list;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                list << a;
        return list;
    };
    std::unique_ptr<QMenu> menu(edit->CreateContextMenu());
    QList<QAction*> items = actions(menu.get());
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("K&opiera\tCtrl+C"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("&Markera allt\tCtrl+A"));
    EXPECT_FALSE(items[0]->isEnabled()); // nothing selected
    EXPECT_TRUE(items[1]->isEnabled());
    // The parent only records this command and nothing gets selected, which is why selectAll() is
    // called directly before the second menu is built.
    items[1]->trigger();

    edit->selectAll();
    // reset() deletes the first menu, so the action pointers taken from it must not be used again
    // and the list is fetched anew.
    menu.reset(edit->CreateContextMenu());
    items = actions(menu.get());
    EXPECT_TRUE(items[0]->isEnabled());
    items[0]->trigger();
    EXPECT_EQ(parent.m_commands, (std::vector<uint32_t>{Platform::ID_EDIT_SELECT_ALL, Platform::ID_EDIT_COPY}));
}

namespace {

// The status-bar font the text controls start from, set for one test.
struct StatusFontScope {
    // Saves the present font first, then installs one with a known pixel size so that the expected
    // heights can be exact. DeleteStatusFont() must follow the change, so that controls created
    // afterwards start from the new font.
    explicit StatusFontScope(int pixels) : m_saved(QApplication::font("QStatusBar"))
    {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(pixels);
        QApplication::setFont(f, "QStatusBar");
        DeleteStatusFont();
    }
    ~StatusFontScope()
    {
        // Same order as in the constructor: the application font is restored before the status
        // font is dropped, leaving later tests with the original.
        QApplication::setFont(m_saved, "QStatusBar");
        DeleteStatusFont();
    }
    QFont m_saved;
};

} // namespace

// The font setters edit a LOGFONT-style description, and the widget's QFont has to follow it. A
// negative lfHeight is a character height in pixels, so -18 corresponds to a pixel size of 18.
TEST(StaticTextCtrl, FontSettersChangeTheSystemFontsDescription)
{
    StatusFontScope scope(12);
    struct Case {
        double factor;
        int height;
    };
    // Scaled heights are cut towards zero, not rounded: 12 * 0.8 = 9.6 gives 9, and 12 * 1.33 =
    // 15.96 gives 15. A new control per factor keeps the starting height at -12.
    for (const Case& c : {Case{1.5, -18}, Case{0.8, -9}, Case{1.33, -15}, Case{1.0, -12}}) {
        CStaticTextCtrl text;
        ASSERT_EQ(text.GetLogFont().lfHeight, -12);
        text.SetFontScale(c.factor);
        EXPECT_EQ(text.GetLogFont().lfHeight, c.height) << c.factor;
        EXPECT_EQ(text.font().pixelSize(), -c.height) << c.factor;
    }

    CStaticTextCtrl text;
    text.SetBold(true);
    text.SetFontScale(2); // scaling keeps the weight
    EXPECT_EQ(text.GetLogFont().lfWeight, FW_BOLD);
    EXPECT_TRUE(text.font().bold());
    EXPECT_EQ(text.font().pixelSize(), 24);
    text.SetUnderline(true);
    EXPECT_TRUE(text.font().underline());
    // The name is 16 + 40 = 56 characters long. A LOGFONT face name has room for 32 including the
    // terminator, so 31 remain.
    text.SetFontName(QStringLiteral("Liberation Serif") + QString(40, u'x'));
    EXPECT_EQ(text.GetLogFont().GetFaceName().size(), 31);
    text.SetBold(false);
    EXPECT_FALSE(text.font().bold());
    // Underline, face name and weight were changed after the scaling, and the doubled height has
    // to survive them.
    EXPECT_EQ(text.GetLogFont().lfHeight, -24);

    text.SetTextColor(RGB(1, 2, 3));
    EXPECT_EQ(text.palette().color(QPalette::WindowText), QColor(1, 2, 3));
    EXPECT_FALSE(text.autoFillBackground()); // the parent shows through
    // Setting a background colour also switches on autoFillBackground, without which Qt would not
    // paint the Window colour of a child widget.
    text.SetBackgroundColor(RGB(4, 5, 6));
    EXPECT_TRUE(text.autoFillBackground());
    EXPECT_EQ(text.palette().color(QPalette::Window), QColor(4, 5, 6));
}

namespace {

// Receives URLs in place of the desktop's browser. QDesktopServices calls the handler by its name,
// so open() must remain a slot taking a QUrl and the class needs Q_OBJECT.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

// The link tag is recognised in either case and becomes an anchor with "#" as target; everything
// else is escaped so that it shows literally. An anchor left open is closed at the end of the
// text, and empty markup gives empty HTML.
TEST(HyperlinkCtrl, OnlyTheLinkMarksAreMarkup)
{
    struct Case {
        const char* markup;
        const char* html;
    };
    for (const Case& c : {
             Case{"<a>Mera >></a>", "<a href=\"#\">Mera &gt;&gt;</a>"},
             Case{"Se <A>här</A> & <b>där</b>", "Se <a href=\"#\">här</a> &amp; &lt;b&gt;där&lt;/b&gt;"},
             Case{"<a>utan slut", "<a href=\"#\">utan slut</a>"},
             Case{"", ""},
         })
        EXPECT_EQ(CLinkCtrl::MarkupToHtml(QString::fromUtf8(c.markup)), QString::fromUtf8(c.html)) << c.markup;
}

// The href in the label is only "#", so the address opened has to come from SetLink().
// CHyperlinkCtrl consumes the click itself, whereas the plain CLinkCtrl emits Clicked.
TEST(HyperlinkCtrl, AClickOpensTheStoredLinkAndTellsNoOne)
{
    LinkCatcher catcher;
    // Routes https links to the catcher, so no browser is started by the test.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QWidget parent;
    auto* link = new CHyperlinkCtrl;
    ASSERT_TRUE(link->Create(QStringLiteral("<a>Hembygdsföreningen</a>"),
                             Platform::Style::WS_CHILD | Platform::Style::WS_VISIBLE, QRect(), &parent, 30000));
    EXPECT_EQ(link->parentWidget(), &parent);
    EXPECT_EQ(Platform::GetDlgCtrlID(link), 30000);
    link->SetLink(QStringLiteral("https://example.org/hembygd"));
    QSignalSpy clicked(link, &CLinkCtrl::Clicked);
    emit link->linkActivated(QStringLiteral("#"));
    // Unregistered before the assertion below, which may leave the function early: the catcher is
    // a local object and the handler must not outlive it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl(QStringLiteral("https://example.org/hembygd")));
    EXPECT_TRUE(clicked.isEmpty());

    // A plain link control reports the click instead.
    CLinkCtrl plain;
    plain.SetMarkup(QStringLiteral("<a>Mera >></a>"));
    QSignalSpy plainClicked(&plain, &CLinkCtrl::Clicked);
    emit plain.linkActivated(QStringLiteral("#"));
    EXPECT_EQ(plainClicked.size(), 1);
    const QSize ideal = plain.GetIdealSize(10000);
    // The width is measured against the visible text "Mera >>", not against the markup or its
    // escaped form.
    EXPECT_GE(ideal.width(), QFontMetrics(plain.font()).horizontalAdvance(QStringLiteral("Mera >>")));
    EXPECT_GT(ideal.height(), 0);
}

namespace {

// A scrollable content with one control at its top, sized to a client
// height of 100 pixels.
struct ScrollFixture {
    // The scroll range is contentHeight - 100, the part of the content that doesn't fit. The child
    // starts at y = 10, so its position shows how far the content has really moved.
    explicit ScrollFixture(int contentHeight)
    {
        parent.resize(300, 300);
        parent.show();
        control = new CScrollableDialogControl(&parent);
        child = new QWidget(control);
        child->setGeometry(5, 10, 50, 20);
        control->SetContentRect(QRect(0, 0, 200, contentHeight));
        control->MoveWindow(QRect(0, 0, 200, 100));
    }
    // A notch is 120 units, and a negative delta scrolls down. sendEvent() delivers at once, so
    // the position can be checked right after the call.
    void Wheel(int delta)
    {
        QWheelEvent event(QPointF(20, 20), control->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &event);
    }
    QWidget parent;
    CScrollableDialogControl* control;
    QWidget* child;
};

} // namespace

// With 80 pixels of content in a height of 100 the range is 0, not -20. Neither the wheel nor a
// drag of 40 pixels may move anything.
TEST(ScrollableDialogControl, AContentThatFitsDoesNotScroll)
{
    ScrollFixture f(80);
    EXPECT_EQ(f.control->parentWidget(), &f.parent);
    EXPECT_FALSE(f.control->isWindow());
    EXPECT_EQ(f.control->GetMaxScrollPos(), 0);
    EXPECT_EQ(f.control->GetScrollBar()->maximum(), 0);
    EXPECT_TRUE(f.control->GetScrollBar()->isHidden());
    f.Wheel(-120);
    QTest::mousePress(f.control, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    QTest::mouseMove(f.control, QPoint(100, 20));
    QTest::mouseRelease(f.control, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
    EXPECT_EQ(f.control->GetScrollPos(), 0);
    EXPECT_EQ(f.child->y(), 10);
}

TEST(ScrollableDialogControl, WheelBarAndDraggingMoveTheContentWithinItsRange)
{
    // A twentieth of the range below 6 gives steps of 5; from 6 on the twentieth.
    struct Case {
        int content;
        int step;
    };
    // The ranges are 100, 119, 120 and 400. A twentieth of 119 is 5.95, cut to 5, while 120 gives
    // exactly 6; the two middle cases sit on either side of that limit.
    for (const Case& c : {Case{200, 5}, Case{219, 5}, Case{220, 6}, Case{500, 20}}) {
        ScrollFixture f(c.content);
        const int range = c.content - 100;
        EXPECT_EQ(f.control->GetMaxScrollPos(), range);
        EXPECT_EQ(f.control->GetScrollBar()->maximum(), range);
        EXPECT_FALSE(f.control->GetScrollBar()->isHidden());
        f.Wheel(-120);
        EXPECT_EQ(f.control->GetScrollPos(), c.step) << c.content;
        EXPECT_EQ(f.child->y(), 10 - c.step);
        EXPECT_EQ(f.control->GetScrollBar()->value(), c.step);
        f.Wheel(240); // one step per notch message, never above the top
        f.Wheel(120);
        EXPECT_EQ(f.control->GetScrollPos(), 0);
        EXPECT_EQ(f.child->y(), 10);
    }

    ScrollFixture f(500);
    for (int i = 0; i < 20; ++i)
        f.control->OnVScroll(CScrollableDialogControl::SB_PAGEDOWN);
    EXPECT_EQ(f.control->GetScrollPos(), 400); // held at the range
    EXPECT_EQ(f.child->y(), 10 - 400);
    // A thumb position is absolute: it replaces the current 400 and isn't added to it.
    f.control->OnVScroll(CScrollableDialogControl::SB_THUMBTRACK, 123);
    EXPECT_EQ(f.control->GetScrollPos(), 123);
    f.control->OnVScroll(CScrollableDialogControl::SB_PAGEUP);
    // A page is 40 pixels at this range of 400: 123 - 40 = 83.
    EXPECT_EQ(f.control->GetScrollPos(), 83);

    // Dragging upwards scrolls down by the distance, held at the top.
    QTest::mousePress(f.control, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    // The pointer moves up 30 pixels from the press at y = 60, so the position goes from 83 to
    // 113.
    QTest::mouseMove(f.control, QPoint(100, 30));
    EXPECT_EQ(f.control->GetScrollPos(), 113);
    QTest::mouseMove(f.control, QPoint(100, 300));
    EXPECT_EQ(f.control->GetScrollPos(), 0);
    QTest::mouseRelease(f.control, Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
    // After the release, pointer movement must no longer scroll.
    QTest::mouseMove(f.control, QPoint(100, 10));
    EXPECT_EQ(f.control->GetScrollPos(), 0);
    EXPECT_EQ(f.child->y(), 10);
}

// A failed load returns false without discarding the picture loaded before it.
TEST(EnhMetaFileCtrl, AMissingPictureLeavesTheShownOne)
{
    CEnhMetaFileCtrl picture;
    EXPECT_FALSE(picture.LoadMetaFile(1));
    EXPECT_FALSE(picture.HasPicture());
    ASSERT_TRUE(picture.LoadMetaFile(817));
    EXPECT_FALSE(picture.LoadMetaFile(1));
    EXPECT_TRUE(picture.HasPicture());
}

TEST(StaticPhotoCtrl, ThePictureFillsTheControlInsideAFrame)
{
    CStaticPhotoCtrl photo;
    photo.resize(40, 60);
    const QColor fill(1, 200, 3);
    // The image is prefilled with a colour of its own and rendered without DrawWindowBackground,
    // so a pixel that still has this colour was not painted by the control.
    auto render = [&] {
        QImage image(photo.size(), QImage::Format_RGB32);
        image.fill(fill);
        photo.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    // Without a picture nothing is painted, not even the frame.
    QImage image = render();
    EXPECT_EQ(image.pixelColor(0, 0), fill);
    EXPECT_EQ(image.pixelColor(20, 30), fill);

    CMultimedia picture;
    picture.m_nBuiltInBitmap = int32_t(IDB_SAMPLE_PORTRAIT);
    photo.SetPhoto(&picture);
    image = render();
    const QColor frame = Platform::SystemColor(Platform::COLOR_WINDOWFRAME);
    // The control is 40 by 60, so the last column is 39 and the last row 59. The inner points
    // below lie directly beside the frame, where a picture fitted with its proportions kept could
    // leave a gap.
    for (const QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 59), QPoint(39, 59)})
        EXPECT_EQ(image.pixelColor(corner), frame) << corner.x() << "," << corner.y();
    // Stretched, not fitted: the picture reaches the frame on every side.
    for (const QPoint inside : {QPoint(1, 30), QPoint(38, 30), QPoint(20, 1), QPoint(20, 58), QPoint(20, 30)})
        EXPECT_NE(image.pixelColor(inside), fill) << inside.x() << "," << inside.y();
    photo.SetPhoto(nullptr);
    EXPECT_EQ(render().pixelColor(20, 30), fill);

    // A picture that cannot be loaded is drawn as the placeholder.
    CMultimedia missing;
    missing.SetFile(QStringLiteral("/finns/inte/bild.jpg"));
    photo.SetPhoto(&missing);
    image = render();
    // The expected image is made by drawing an empty CPicture over the same area, so the test
    // doesn't depend on how the placeholder looks.
    QImage placeholder(photo.size(), QImage::Format_RGB32);
    placeholder.fill(fill);
    {
        // The inner block ends the painting before the image is compared, and the device context
        // goes before the painter it uses.
        QPainter painter(&placeholder);
        CPainterDC dc(&painter);
        CPicture().Draw(&dc, CRect(0, 0, photo.width(), photo.height()));
    }
    // Starting at (1, 1) with size 38 by 58 leaves out the one-pixel frame, which the bare
    // CPicture doesn't draw.
    EXPECT_EQ(image.copy(1, 1, 38, 58), placeholder.copy(1, 1, 38, 58));
    EXPECT_NE(image.pixelColor(20, 30), fill);
}

#include "StaticControlsTest.moc"
