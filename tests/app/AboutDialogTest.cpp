/*
 * Checks the about box in two ways: built with Create and inspected while no modal loop runs, and
 * then run with DoModal. The first test reads the controls' texts, fonts and colours and then
 * registers its own handler for https, so that activating the link is recorded instead of reaching
 * a browser. The second test has to set its timers going before DoModal, because that call returns
 * only when the dialog has ended.
 */
#include "app/AboutDialog.h"
#include "app/AppIds.h"
#include "app/controls/EnhMetaFileCtrl.h"
#include "app/controls/HyperlinkCtrl.h"
#include "app/controls/StaticTextCtrl.h"
#include "foundation/Resources.h"
#include "platform/PlatformIds.h"
#include "platform/Theme.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace Tolvhus;

namespace {

// QDesktopServices finds the slot by its name through the meta-object system, so the class needs
// Q_OBJECT and the moc include at the end of the file.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// The colour the widget paints at its middle.
QColor PaintedAt(QWidget* widget, const QPoint& at)
{
    // Grabbing renders the widget, so this reads what is really drawn, where a palette only tells
    // what should be.
    return widget->grab().toImage().pixelColor(at);
}

} // namespace

TEST(AboutDialog, TheVersionTheLibrariesAndTheAddressesOnWhite)
{
    CAboutDialog about;
    ASSERT_TRUE(about.Create());

    CStaticTextCtrl* version = about.GetVersionCtrl();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Version 4.10"));
    EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(153, 0, 0));
    EXPECT_TRUE(version->font().bold());
    // The sizes relative to the system font the control starts from.
    const int32_t base = CStaticTextCtrl().GetLogFont().lfHeight;
    // The cast cuts toward zero: a base of -13 gives -19 here, and -10 with the factor 0.8 below.
    EXPECT_EQ(version->GetLogFont().lfHeight, static_cast<int32_t>(base * 1.5));
    CStaticTextCtrl* libraries = about.GetLibrariesCtrl();
    ASSERT_NE(libraries, nullptr);
    EXPECT_EQ(libraries->GetLogFont().lfHeight, static_cast<int32_t>(base * 0.8));
    EXPECT_FALSE(libraries->font().bold());
    for (const char* name : {"libjpeg-turbo", "zlib", "libpng", "libtiff", "Qt"})
        EXPECT_TRUE(libraries->text().contains(QString::fromUtf8(name))) << name;

    ASSERT_NE(about.GetLogo(), nullptr);
    ASSERT_NE(about.GetName(), nullptr);
    EXPECT_TRUE(about.GetLogo()->HasPicture());
    EXPECT_TRUE(about.GetName()->HasPicture());

    // The link shows and opens the makers' site; the support address lies
    // under its domain.
    const QString site = LoadResString(IDS_WEB_SITE_ADDRESS);
    CHyperlinkCtrl* link = about.GetLinkCtrl();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetMarkup(), QStringLiteral("<a>") + site + QStringLiteral("</a>"));
    EXPECT_EQ(link->GetLink(), site);
    auto* mail = about.GetDlgItemAs<QLineEdit>(int(IDC_ABOUT_MAIL));
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(mail->isReadOnly());
    EXPECT_FALSE(mail->hasFrame()); // the template gives it no border
    const QString address = mail->text();
    EXPECT_EQ(address, LoadResString(IDS_SUPPORT_ADDRESS));
    EXPECT_TRUE(QUrl(site).host().endsWith(address.section(u'@', 1))) << address.toStdString();

    // The window colour behind everything, white behind every static.
    EXPECT_EQ(about.palette().color(QPalette::Window), Platform::SystemColor(Platform::COLOR_WINDOW));
    const QColor white(255, 255, 255);
    for (QLabel* label : about.findChildren<QLabel*>()) {
        EXPECT_TRUE(label->autoFillBackground()) << Platform::GetDlgCtrlID(label);
        EXPECT_EQ(label->palette().color(QPalette::Window), white) << Platform::GetDlgCtrlID(label);
    }
    EXPECT_EQ(mail->palette().color(QPalette::Base), white);
    EXPECT_EQ(PaintedAt(libraries, QPoint(libraries->width() - 2, libraries->height() - 2)), white);

    LinkCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    emit link->linkActivated(QStringLiteral("#"));
    // The handler is registered for the whole process and points at a local object, so it goes
    // before the ASSERT below can leave the test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl(site));
}

TEST(AboutDialog, TheCloseButtonEndsTheBox)
{
    CAboutDialog about;
    bool shot = false;
    QString closeText;
    QTimer act;
    act.setSingleShot(true);
    QObject::connect(&act, &QTimer::timeout, [&] {
        shot = !OvlTest::SavedScreenshot(about, QStringLiteral("about.png")).isEmpty();
        auto* close = about.GetDlgItemAs<QAbstractButton>(int(Platform::IDCANCEL));
        if (!close) {
            ADD_FAILURE() << "no close button";
            // Ends the modal loop at once; otherwise DoModal would wait until the safety timer
            // fires.
            about.reject();
            return;
        }
        closeText = close->text();
        close->click();
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the about box was not closed";
        about.done(0);
    });
    // The timers need a running event loop, which DoModal provides, so the zero delay means as
    // soon as the box handles events.
    act.start(0);
    safety.start(20000);
    EXPECT_EQ(about.DoModal(), int(Platform::IDCANCEL));
    EXPECT_EQ(closeText, QStringLiteral("Stäng"));
    EXPECT_TRUE(shot);
}

#include "AboutDialogTest.moc"
