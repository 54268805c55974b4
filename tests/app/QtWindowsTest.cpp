// Qt's own windows that the program opens speak Swedish once the program's
// catalogs are installed: the file and folder dialogs, the print dialog,
// the print preview, the colour dialog and the context menus of the text
// fields.
#include "app/Application.h"
#include "app/controls/EditControls.h"
#include "app/controls/FolderBrowserDialog.h"
#include "app/controls/Pickers.h"
#include "app/controls/StaticRichEdit.h"
#include "platform/Print.h"
#include "platform/PrintInfo.h"
#include "tests/app/AppTestSupport.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace Tolvhus;

namespace {

// The dialogs here run modally, so the call that opens one does not return until it is closed.
// Each test therefore first arms CheckWhenOpen with a list, then makes the blocking call, and
// reads the list afterwards. The check itself runs from a timer inside the dialog's own event
// loop.
class QtWindows : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the translators are in place before a
    // window is built and takes its texts.
    static void SetUpTestSuite() { CApplication::InstallQtTranslation(); }

    // Once a window of Qt's of that class is open: what it shows in English
    // goes into `english`, and the window is closed.
    template <class Window>
    static void CheckWhenOpen(QStringList* english)
    {
        *english = {QStringLiteral("(no window opened)")};
        // On the heap because the timer must outlive this function, which returns before the
        // dialog is opened. The callback disposes of it.
        auto* timer = new QTimer;
        timer->setInterval(20);
        // The lambda is not mutable and cannot change a captured plain int, so the counter sits
        // behind a shared pointer.
        auto tries = std::make_shared<int>(0);
        // `english` is captured as a raw pointer, so the caller's list has to live until the timer
        // has stopped.
        QObject::connect(timer, &QTimer::timeout, [timer, english, tries] {
            Window* window = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<Window*>(w); d && d->isVisible())
                    window = d;
            // Ticks 1 to 249 without a window just wait. Tick 250, after about 250 x 20 ms = 5 s,
            // gives up and leaves the "(no window opened)" text, which makes the caller's
            // isEmpty() check fail.
            if (!window && ++*tries < 250)
                return;
            // Stopped before the nested event loop below. That loop also delivers timeouts, and a
            // running timer would enter this callback again every 20 ms.
            timer->stop();
            timer->deleteLater();
            if (!window)
                return;
            // A file dialog lists its folder (names, types, dates) a moment later.
            if (auto* model = window->template findChild<QFileSystemModel*>()) {
                QEventLoop listed;
                // The upper limit for the wait: the folder may have been loaded before the
                // connection below is made, and then no signal would end the loop.
                QTimer::singleShot(1500, &listed, &QEventLoop::quit);
                // After the signal another 100 ms lets the view show the rows. `listed` is the
                // context object, so the connection ends with it.
                QObject::connect(model, &QFileSystemModel::directoryLoaded, &listed,
                                 [&listed] { QTimer::singleShot(100, &listed, &QEventLoop::quit); });
                listed.exec();
            }
            QCoreApplication::processEvents();
            *english = OvlTest::VisibleEnglishTexts(*window);
            // Closing comes last, since the texts must be read while the window is visible. It
            // also ends the modal loop, and the test's blocked call returns as cancelled.
            window->reject();
        });
        timer->start();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(QtWindows, TheFileDialogsShowNoEnglish)
{
    ASSERT_TRUE(m_dir.isValid());
    // A file in the folder, so that the list shows a type and a date.
    QFile file(m_dir.filePath(QStringLiteral("Släkt.ovl")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QDir::setCurrent(m_dir.path());
    QStringList english;
    CheckWhenOpen<QFileDialog>(&english);
    CApplication::PromptOpenArchive(nullptr);
    EXPECT_TRUE(english.isEmpty()) << english.join(u" | ").toStdString();

    // Arming again also puts the placeholder back, so the empty result of the first dialog cannot
    // hide a second one that never opens.
    CheckWhenOpen<QFileDialog>(&english);
    CApplication::PromptArchiveName(nullptr, m_dir.filePath(QStringLiteral("Ny.ovl")));
    EXPECT_TRUE(english.isEmpty()) << english.join(u" | ").toStdString();
}

TEST_F(QtWindows, TheFolderAndColourDialogsShowNoEnglish)
{
    ASSERT_TRUE(m_dir.isValid());
    QStringList english;
    CheckWhenOpen<QFileDialog>(&english);
    CFolderBrowserDialog folders(m_dir.path(), 0, nullptr);
    // CheckWhenOpen rejects the dialog, hence a result other than IDOK.
    EXPECT_NE(folders.DoModal(), Platform::IDOK);
    EXPECT_TRUE(english.isEmpty()) << english.join(u" | ").toStdString();

    CheckWhenOpen<QColorDialog>(&english);
    CColorButton colour;
    // click() runs the button's handlers synchronously, so the list is filled by the time it
    // returns.
    colour.click();
    EXPECT_TRUE(english.isEmpty()) << english.join(u" | ").toStdString();
}

TEST_F(QtWindows, ThePrintDialogAndThePreviewShowNoEnglish)
{
    ASSERT_TRUE(m_dir.isValid());
    std::unique_ptr<QPrinter> printer = Platform::MakePdfPrinter(m_dir.filePath(QStringLiteral("sida.pdf")), 300);
    Platform::CPrintInfo info;
    info.m_nMaxPage = 3;
    QStringList english;
    CheckWhenOpen<QPrintDialog>(&english);
    // False because the check rejects the dialog.
    EXPECT_FALSE(Platform::GetPrintDialogs()->AskPrint(printer.get(), &info));
    EXPECT_TRUE(english.isEmpty()) << english.join(u" | ").toStdString();

    CheckWhenOpen<QPrintPreviewDialog>(&english);
    Platform::GetPrintDialogs()->ShowPreview(printer.get(), 1, [](QPrinter* p, Platform::PreviewPaint) {
        QPainter painter(p);
        painter.drawText(100, 100, QStringLiteral("Sida"));
    });
    EXPECT_TRUE(english.isEmpty()) << english.join(u" | ").toStdString();
}

TEST_F(QtWindows, TheContextMenusOfTextFieldsShowNoEnglish)
{
    CStaticRichEdit rich;
    rich.setPlainText(QStringLiteral("Karl Johan"));
    rich.selectAll();
    QLineEdit line(QStringLiteral("Karl"));
    // A note field: editable, with something to undo.
    CEdit2 note;
    note.setPlainText(QStringLiteral("Född i Uppsala"));
    note.insertPlainText(QStringLiteral("."));
    note.selectAll();
    // The menus are built but not popped up, so no timer is needed. Each call hands a new menu to
    // the caller, which the loop deletes.
    for (QMenu* menu : {rich.createStandardContextMenu(), line.createStandardContextMenu(), note.createStandardContextMenu()}) {
        ASSERT_NE(menu, nullptr);
        // A menu without actions would pass the language check with nothing examined.
        EXPECT_FALSE(menu->actions().isEmpty());
        const QStringList english = OvlTest::VisibleEnglishTexts(*menu);
        EXPECT_TRUE(english.isEmpty()) << english.join(u" | ").toStdString();
        delete menu;
    }
}
