// Qt's own windows that the program opens speak Swedish once the program's
// catalogs are installed: the file dialogs, the print dialog, the print
// preview and the context menus of the text fields.
#include "app/Application.h"
#include "app/controls/StaticRichEdit.h"
#include "platform/Print.h"
#include "platform/PrintInfo.h"
#include "tests/app/AppTestSupport.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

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

class QtWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CApplication::InstallQtTranslation(); }

    // What the modal window that opens next shows in English; it is then closed.
    static QStringList EnglishOfNextModal()
    {
        auto english = std::make_shared<QStringList>(QStringList{QStringLiteral("(no window opened)")});
        AppTest::OnNextModal([english](QWidget& window) {
            // A file dialog lists its folder (names, types, dates) a moment later.
            if (auto* model = window.findChild<QFileSystemModel*>()) {
                QEventLoop listed;
                QTimer::singleShot(1500, &listed, &QEventLoop::quit);
                QObject::connect(model, &QFileSystemModel::directoryLoaded, &listed,
                                 [&listed] { QTimer::singleShot(100, &listed, &QEventLoop::quit); });
                listed.exec();
            }
            QCoreApplication::processEvents();
            *english = OvlTest::VisibleEnglishTexts(window);
            static_cast<QDialog&>(window).reject();
        });
        return *english;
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
    QStringList english{QStringLiteral("(not shown)")};
    QTimer::singleShot(0, [&] { english = EnglishOfNextModal(); });
    CApplication::PromptOpenArchive(nullptr);
    EXPECT_TRUE(english.isEmpty()) << english.join(u" | ").toStdString();

    english = {QStringLiteral("(not shown)")};
    QTimer::singleShot(0, [&] { english = EnglishOfNextModal(); });
    CApplication::PromptArchiveName(nullptr, m_dir.filePath(QStringLiteral("Ny.ovl")));
    EXPECT_TRUE(english.isEmpty()) << english.join(u" | ").toStdString();
}

TEST_F(QtWindows, ThePrintDialogAndThePreviewShowNoEnglish)
{
    ASSERT_TRUE(m_dir.isValid());
    std::unique_ptr<QPrinter> printer = Platform::MakePdfPrinter(m_dir.filePath(QStringLiteral("sida.pdf")), 300);
    Platform::CPrintInfo info;
    info.m_nMaxPage = 3;
    QStringList english{QStringLiteral("(not shown)")};
    QTimer::singleShot(0, [&] { english = EnglishOfNextModal(); });
    EXPECT_FALSE(Platform::GetPrintDialogs()->AskPrint(printer.get(), &info));
    EXPECT_TRUE(english.isEmpty()) << english.join(u" | ").toStdString();

    english = {QStringLiteral("(not shown)")};
    QTimer::singleShot(0, [&] { english = EnglishOfNextModal(); });
    Platform::GetPrintDialogs()->ShowPreview(printer.get(), 1, [](QPrinter* p) {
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
    for (QMenu* menu : {rich.createStandardContextMenu(), line.createStandardContextMenu()}) {
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->actions().isEmpty());
        const QStringList english = OvlTest::VisibleEnglishTexts(*menu);
        EXPECT_TRUE(english.isEmpty()) << english.join(u" | ").toStdString();
        delete menu;
    }
}
