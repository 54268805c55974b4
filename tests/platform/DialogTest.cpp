#include "platform/Dialog.h"
#include "platform/ResourceScript.h"
#include "tests/common/WindowChecks.h"
#include "tests/platform/WindowScripts.h"

#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Tolvhus::Platform;

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero)
{
    const struct {
        int a, b, c, result;
    } cases[] = {
        {10, 1, 4, 3}, {9, 1, 4, 2}, {-10, 1, 4, -3}, {-9, 1, 4, -2}, {10, 1, -4, -3}, {7, 6, 4, 11},
        {0, 5, 4, 0},  {5, 2, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(DialogUnits, MapsEdgesNotSizes)
{
    // With the base units 6 x 13 of the usual dialog font: an odd left edge
    // rounds differently from the width alone.
    const CDialogUnits units(6, 13);
    EXPECT_EQ(units.MapDialogRect(QRect(7, 7, 50, 14)), QRect(11, 11, 75, 23));
    EXPECT_EQ(units.MapDialogRect(QRect(1, 1, 1, 1)), QRect(2, 2, 1, 1)); // edges 1.5->2, 3; 1.625->2, 3.25->3
    EXPECT_EQ(units.MapDialogRect(QRect(0, 0, 186, 95)), QRect(0, 0, 279, 154));
}

TEST(DialogUnits, DialogFontMeasuresLikeWindows)
{
    const QFont font = DialogFont(QStringLiteral("MS Shell Dlg"), 8);
    EXPECT_EQ(font.pixelSize(), 11);
    const CDialogUnits units = CDialogUnits::FromFont(font);
    if (QFontInfo(font).family() != QLatin1String("Liberation Sans"))
        GTEST_SKIP() << "Liberation Sans is not installed";
    // Liberation Sans at 11 pixels (the metrics of Arial): the 52 letters
    // average 6 pixels, ascent and descent make 12.
    EXPECT_EQ(units.BaseX(), 6) << QFontMetrics(font).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(units.BaseY(), 12);
}

namespace {

class CNoteDialog : public CDialog {
public:
    CNoteDialog() : CDialog(100) { SetTemplate(OvlTest::WindowTemplate(100)); }
    int m_nInit = 0;
    QString m_textAtInit;

protected:
    bool OnInitDialog() override
    {
        ++m_nInit;
        if (GetDlgItemAs<QLineEdit>(1001))
            m_textAtInit = QStringLiteral("built");
        return true;
    }
};

} // namespace

TEST(Dialog, TemplateControlsSitAtTheirConvertedRectangles)
{
    CNoteDialog dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.m_nInit, 1);
    EXPECT_EQ(dlg.m_textAtInit, QStringLiteral("built")); // controls exist when OnInitDialog runs
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Ny anteckning"));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));

    const CDialogUnits& u = dlg.GetDialogUnits();
    // Expected rectangles from the template, edge by edge.
    auto px = [&](int x, int y, int cx, int cy) {
        const int l = MulDiv(x, u.BaseX(), 4), t = MulDiv(y, u.BaseY(), 8);
        return QRect(l, t, MulDiv(x + cx, u.BaseX(), 4) - l, MulDiv(y + cy, u.BaseY(), 8) - t);
    };
    EXPECT_EQ(dlg.size(), px(0, 0, 186, 95).size());
    EXPECT_EQ(dlg.GetDlgItem(1001)->geometry(), px(40, 7, 139, 14));
    EXPECT_EQ(dlg.GetDlgItem(1002)->geometry(), px(7, 26, 172, 40));
    EXPECT_EQ(dlg.GetDlgItem(IDOK)->geometry(), px(75, 74, 50, 14));
    EXPECT_EQ(dlg.GetDlgItem(IDCANCEL)->geometry(), px(129, 74, 50, 14));
    if (QFontInfo(dlg.font()).family() == QLatin1String("Liberation Sans")) {
        // The pixel rectangles with the base units 6 x 12 of that font.
        ASSERT_EQ(u.BaseX(), 6);
        ASSERT_EQ(u.BaseY(), 12);
        EXPECT_EQ(dlg.size(), QSize(279, 143));
        EXPECT_EQ(dlg.GetDlgItem(1001)->geometry(), QRect(60, 11, 209, 21));
        EXPECT_EQ(dlg.GetDlgItem(IDOK)->geometry(), QRect(113, 111, 75, 21));
        EXPECT_EQ(dlg.GetDlgItem(IDCANCEL)->geometry(), QRect(194, 111, 75, 21));
    }

    // Classes, widgets and styles follow the template.
    EXPECT_NE(dlg.GetDlgItemAs<QLineEdit>(1001), nullptr);
    EXPECT_NE(dlg.GetDlgItemAs<QGroupBox>(1002), nullptr);
    EXPECT_NE(dlg.GetDlgItemAs<QRadioButton>(1003), nullptr);
    EXPECT_NE(dlg.GetDlgItemAs<QCheckBox>(1005), nullptr);
    auto* line = dlg.GetDlgItemAs<QFrame>(1006);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->frameShape(), QFrame::HLine);
    auto* ok = dlg.GetDlgItemAs<QPushButton>(IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(GetWindowClass(ok), QStringLiteral("Button"));
    EXPECT_EQ(GetWindowStyle(ok) & Style::BS_TYPEMASK, Style::BS_DEFPUSHBUTTON);
    QWidget* hidden = dlg.GetDlgItem(1008);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(hidden->isEnabled());
    EXPECT_EQ(dlg.GetDlgItem(4711), nullptr);

    // A picture for a human look.
    const QString path = QDir::temp().filePath(QStringLiteral("dialog-100.png"));
    ASSERT_TRUE(dlg.grab().save(path));
    std::printf("screenshot: %s\n", qPrintable(path));
    if (const char* keep = std::getenv("OVL_SCREENSHOT_DIR"))
        dlg.grab().save(QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("dialog-100.png")));
}

TEST(Dialog, ButtonsSendTheirIdsAndOkAndCancelEndTheDialog)
{
    const struct {
        int button;
        int result;
    } cases[] = {{IDOK, IDOK}, {IDCANCEL, IDCANCEL}};
    for (const auto& c : cases) {
        CNoteDialog dlg;
        int cleared = 0;
        dlg.MapCommand(1007, [&] { ++cleared; });
        int result = -1;
        QTimer::singleShot(0, &dlg, [&] {
            QTest::mouseClick(dlg.GetDlgItem(1007), Qt::LeftButton);
            QTest::mouseClick(dlg.GetDlgItem(c.button), Qt::LeftButton);
        });
        result = dlg.DoModal();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(cleared, 1);
    }
}

TEST(Dialog, EscapeAndClosingRunTheCancelCommand)
{
    CNoteDialog dlg;
    int cancels = 0;
    bool allow = false;
    dlg.MapCommand(IDCANCEL, [&] {
        ++cancels;
        if (allow)
            dlg.EndDialog(IDCANCEL);
    });
    dlg.Create();
    dlg.show();
    QTest::keyClick(dlg.GetDlgItem(1001), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(dlg.isVisible()); // the handler refused
    allow = true;
    dlg.close();
    EXPECT_EQ(cancels, 2);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), IDCANCEL);
}

// A click reaches every control that takes the focus, in every dialog of the
// program: labels, frames and group boxes lying over it (later in the
// template, so above it) let the click through, as does a group box round a
// page that the dialog puts in its place.
TEST(Dialog, AClickReachesEveryFieldOfEveryDialog)
{
    const auto& dialogs = CResourceScripts::Instance().GetWindowResources().m_dialogs;
    ASSERT_FALSE(dialogs.isEmpty());
    for (auto it = dialogs.constBegin(); it != dialogs.constEnd(); ++it) {
        QWidget window;
        BuildDialogControls(it.value(), &window, {});
        window.show();
        for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus
                || qobject_cast<QLabel*>(control))
                continue;
            const QPoint centre = control->geometry().center();
            QWidget* hit = window.childAt(centre);
            EXPECT_TRUE(hit == control || control->isAncestorOf(hit))
                << "dialog " << it.key() << ": control " << GetDlgCtrlID(control) << " is covered by "
                << (hit ? GetDlgCtrlID(hit) : 0) << " " << (hit ? hit->metaObject()->className() : "nothing");
        }
    }

    // A page shown in a group box's place, made before the box.
    CDialogTemplate tmpl;
    tmpl.m_rect = QRect(0, 0, 200, 100);
    CDialogItem box;
    box.m_class = QStringLiteral("Button");
    box.m_nID = 1073;
    box.m_nStyle = Style::WS_CHILD | Style::WS_VISIBLE | Style::BS_GROUPBOX;
    box.m_rect = QRect(5, 5, 150, 80);
    tmpl.m_items << box;
    QWidget window;
    auto* page = new QWidget(&window);
    auto* field = new QLineEdit(page);
    BuildDialogControls(tmpl, &window, {});
    QGroupBox* frame = window.findChild<QGroupBox*>();
    ASSERT_NE(frame, nullptr);
    page->setGeometry(frame->geometry().adjusted(10, 10, -10, -10));
    field->setGeometry(0, 0, 80, 20);
    window.show();
    EXPECT_EQ(window.childAt(page->mapTo(&window, field->geometry().center())), field);
}

// No dialog of the program, as its template builds it, shows one of Qt's
// English texts: also the dialogs that no screenshot test opens.
TEST(Dialog, NoDialogTemplateShowsEnglish)
{
    const auto& dialogs = CResourceScripts::Instance().GetWindowResources().m_dialogs;
    ASSERT_FALSE(dialogs.isEmpty());
    for (auto it = dialogs.constBegin(); it != dialogs.constEnd(); ++it) {
        QWidget window;
        window.setWindowTitle(it.value().m_caption);
        BuildDialogControls(it.value(), &window, {});
        window.show();
        const QStringList english = OvlTest::VisibleEnglishTexts(window);
        EXPECT_TRUE(english.isEmpty()) << "dialog " << it.key() << ": " << english.join(u" | ").toStdString();
    }
}
