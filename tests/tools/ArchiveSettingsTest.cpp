// The archive settings sheet offscreen: its four pages filled from the
// values, the address lines, the note's hidden text, the enabling of the
// reference-number boxes, the picture folder and its question, and the
// read-only archive.
#include "foundation/Icons.h"
#include "tests/tools/ToolTestSupport.h"

#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/ToolHooks.h"
#include "app/controls/ControlIds.h"
#include "app/controls/FolderBrowserDialog.h"
#include "app/controls/Toolbars.h"
#include "platform/Command.h"
#include "tests/app/AppTestSupport.h"
#include "tools/ArchiveSettingsIndexPage.h"
#include "tools/ArchiveSettingsNotePage.h"
#include "tools/ArchiveSettingsPhotoPage.h"
#include "tools/ArchiveSettingsSubmitterPage.h"
#include "tools/ToolIds.h"
#include "tools/ToolParts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Tolvhus;
using namespace ToolTest;

namespace {

using AppTest::OnNextModal;

using AppTest::SavedScreenshot;

// Hands the widget a focus-out directly, so its leaving code runs although the offscreen sheet
// never moved the focus. sendEvent delivers before it returns, so the corrected text can be
// checked on the next line.
void LeaveEdit(QWidget* edit)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

// Shares one `values` between the test body and the sheet: SetUp fills it, RunSheet passes it to
// the hook and OK writes the result back into it. A second RunSheet in the same test therefore
// starts from what the first one left.
class ArchiveSettings : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        // RunSheet reaches the sheet through GetToolHooks(), so the parts have to be installed
        // before a test body runs.
        InstallToolParts();
        values.m_strName = QStringLiteral("Greta Holm");
        values.m_addressLines.Add(QStringLiteral("Storgatan 1"));
        values.m_strPhone = QStringLiteral("090-1");
        values.m_note.SetText(NotePublic, QStringLiteral("Släkten Holm"));
        // The note page shows just the public text. This second text is there to prove that
        // editing the public one leaves it alone.
        values.m_note.SetText(NoteConfidential, QStringLiteral("Hemligt"));
        values.m_nIndexingMode = 1;
        values.m_strPhotoFolder = QStringLiteral("C:\\Bilder");
    }
    void TearDown() override
    {
        // Hooks, read-only state and chooser outlive the fixture object, so each is put back for
        // the next test. The chooser matters most: a test's lambda refers to locals that are gone
        // once its body has returned.
        SetToolHooks(nullptr);
        SetReadOnly(false);
        CFolderBrowserDialog::SetChooser({});
        DocFixture::TearDown();
    }

    // Runs the sheet; `act` works on it and closes it. True for OK.
    bool RunSheet(std::function<void(Platform::CPropertySheet&)> act)
    {
        // EditArchiveSettings does not return until the sheet is closed, so the handler is
        // registered first and runs inside that call, which also keeps the captured locals alive.
        // `acted` is set after the type check; if no sheet came up, or another window did, the
        // expectation at the end fails.
        bool acted = false;
        OnNextModal([&](QWidget& window) {
            auto* sheet = dynamic_cast<Platform::CPropertySheet*>(&window);
            ASSERT_NE(sheet, nullptr);
            acted = true;
            act(*sheet);
        });
        const bool ok = GetToolHooks()->EditArchiveSettings(nullptr, values);
        EXPECT_TRUE(acted);
        return ok;
    }
    // Turns to the page as a user would, so the page being left can refuse. A page of the wrong
    // type makes the reference cast throw std::bad_cast instead of yielding a null pointer.
    template <typename Page>
    static Page& PageAt(Platform::CPropertySheet& sheet, int index)
    {
        EXPECT_TRUE(sheet.SetActivePage(index));
        return dynamic_cast<Page&>(*sheet.GetPage(index));
    }
    // Goes through the real button, so the sheet's own OK handling runs. QAbstractButton::click()
    // does nothing on a disabled button, which is why the read-only test has to leave by Cancel.
    static void Ok(Platform::CPropertySheet& sheet) { sheet.GetDlgItemAs<QPushButton>(Platform::IDOK)->click(); }

    CArchiveSettingsValues values;
};

} // namespace

// Walks the pages in order within one run, changing something on each, and checks after OK that
// every page's edits arrived together.
TEST_F(ArchiveSettings, PagesShowTheValuesAndOkReadsThemBack)
{
    SetUpIconTheme(); // as the program does at start-up: the pages' icons
    // Twenty characters more than an address line keeps: the value read back is cut to 100.
    const QString longLine(120, u'x');
    EXPECT_TRUE(RunSheet([&](Platform::CPropertySheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Inställningar för arkivet"));
        EXPECT_EQ(sheet.GetPageCount(), 4);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(sheet.GetDlgItem(Platform::ID_APPLY_NOW), nullptr);

        auto& submitter = PageAt<CArchiveSettingsSubmitterPage>(sheet, 0);
        EXPECT_EQ(submitter.GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_NAME))->text(), QStringLiteral("Greta Holm"));
        auto* address = submitter.GetDlgItemAs<QPlainTextEdit>(int(IDC_SETTINGS_ADDRESS));
        EXPECT_EQ(address->toPlainText(), QStringLiteral("Storgatan 1\n"));
        // Three lines go in and two come out: "Storgatan 1" stays, the blank line is dropped and
        // the 120 x's are cut to 100.
        address->setPlainText(QStringLiteral("Storgatan 1\n\n") + longLine);
        submitter.GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_PHONE))->setText(QStringLiteral("0913-1"));
        EXPECT_FALSE(SavedScreenshot(sheet, QStringLiteral("archive-settings-submitter.png")).isEmpty());

        auto& note = PageAt<CArchiveSettingsNotePage>(sheet, 1);
        auto* noteEdit = note.GetDlgItemAs<QPlainTextEdit>(int(IDC_SETTINGS_NOTE));
        EXPECT_EQ(noteEdit->toPlainText(), QStringLiteral("Släkten Holm"));
        noteEdit->setPlainText(QStringLiteral("Ny notering"));
        EXPECT_FALSE(SavedScreenshot(sheet, QStringLiteral("archive-settings-note.png")).isEmpty());

        auto& index = PageAt<CArchiveSettingsIndexPage>(sheet, 2);
        // Mode 1 from SetUp corresponds to this button. While an indexing is chosen the delete box
        // is disabled and the max-one box enabled; choosing none swaps the two.
        EXPECT_TRUE(index.GetDlgItemAs<QAbstractButton>(int(IDC_SETTINGS_INDEX_HAGER))->isChecked());
        EXPECT_FALSE(index.GetDlgItem(int(IDC_SETTINGS_DELETE_NUMBERS))->isEnabled());
        EXPECT_TRUE(index.GetDlgItem(int(IDC_SETTINGS_MAX_ONE))->isEnabled());
        EXPECT_FALSE(SavedScreenshot(sheet, QStringLiteral("archive-settings-index.png")).isEmpty());
        // No indexing enables the delete box; Kekule disables it again, and
        // its tick stays.
        index.GetDlgItemAs<QAbstractButton>(int(IDC_SETTINGS_INDEX_NONE))->click();
        EXPECT_TRUE(index.GetDlgItem(int(IDC_SETTINGS_DELETE_NUMBERS))->isEnabled());
        EXPECT_FALSE(index.GetDlgItem(int(IDC_SETTINGS_MAX_ONE))->isEnabled());
        // Ticked now, while the box is enabled, because a click on it after the switch to Kekule
        // would have no effect.
        index.GetDlgItemAs<QAbstractButton>(int(IDC_SETTINGS_DELETE_NUMBERS))->click();
        index.GetDlgItemAs<QAbstractButton>(int(IDC_SETTINGS_INDEX_KEKULE))->click();
        EXPECT_FALSE(index.GetDlgItem(int(IDC_SETTINGS_DELETE_NUMBERS))->isEnabled());
        EXPECT_TRUE(index.GetDlgItem(int(IDC_SETTINGS_MAX_ONE))->isEnabled());
        index.GetDlgItemAs<QAbstractButton>(int(IDC_SETTINGS_MAX_ONE))->click();

        auto& photo = PageAt<CArchiveSettingsPhotoPage>(sheet, 3);
        auto* folder = photo.GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_PHOTO_FOLDER));
        EXPECT_EQ(folder->text(), QStringLiteral("C:\\Bilder"));
        ASSERT_NE(photo.GetToolbar(), nullptr);
        EXPECT_FALSE(SavedScreenshot(sheet, QStringLiteral("archive-settings-photo.png")).isEmpty());
        // Only separators: after normalising nothing is left, so the field becomes empty as soon
        // as it loses the focus.
        folder->setText(QStringLiteral("///"));
        LeaveEdit(folder);
        EXPECT_EQ(folder->text(), QString());
        Ok(sheet);
    }));
    EXPECT_EQ(values.m_strName, QStringLiteral("Greta Holm"));
    EXPECT_EQ(values.m_addressLines.GetList(), (QStringList{QStringLiteral("Storgatan 1"), QString(100, u'x')}));
    EXPECT_EQ(values.m_strPhone, QStringLiteral("0913-1"));
    EXPECT_EQ(values.m_note.GetText(NotePublic), QStringLiteral("Ny notering"));
    // The public text was replaced through the edit, yet the confidential one comes back as SetUp
    // stored it.
    EXPECT_EQ(values.m_note.GetText(NoteConfidential), QStringLiteral("Hemligt"));
    // The mode went from 1 through none to Kekule, which is stored as 2.
    EXPECT_EQ(values.m_nIndexingMode, 2);
    EXPECT_TRUE(values.m_bMaxOneIndex);
    EXPECT_TRUE(values.m_bDeleteReferenceNumbers) << "a disabled box keeps its tick";
    EXPECT_EQ(values.m_strPhotoFolder, QString());
}

// Checks the two conversions against each other. Text made from the lines ends in a break, and
// reading it back must not turn that break into an extra empty line, or the address would grow
// each time the sheet is used.
TEST_F(ArchiveSettings, AddressLinesShownAgainEndInLineBreaks)
{
    CStrings lines;
    lines.Add(QStringLiteral("a"));
    lines.Add(QStringLiteral("b"));
    EXPECT_EQ(CArchiveSettingsSubmitterPage::AddressText(lines), QStringLiteral("a\nb\n"));
    // Accepts CRLF as well as the plain line feeds written above; the empty line between a and b
    // disappears.
    EXPECT_EQ(CArchiveSettingsSubmitterPage::AddressLines(QStringLiteral("a\r\n\r\nb\r\n")).GetList(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(ArchiveSettings, CancelAndUnopenedPagesKeepTheValuesSet)
{
    // A copy taken before the sheet runs, since RunSheet works on `values` itself.
    const CArchiveSettingsValues before = values;
    EXPECT_FALSE(RunSheet([](Platform::CPropertySheet& sheet) {
        auto& submitter = PageAt<CArchiveSettingsSubmitterPage>(sheet, 0);
        submitter.GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_NAME))->setText(QStringLiteral("Ny"));
        sheet.GetDlgItemAs<QPushButton>(Platform::IDCANCEL)->click();
    }));
    EXPECT_EQ(values.m_strName, before.m_strName);
    // Closes at once with only the first page shown. The other three were never activated, so
    // their values must come through as they were and not as the state of controls nobody filled.
    // The picture folder is not questioned either.
    EXPECT_TRUE(RunSheet([](Platform::CPropertySheet& sheet) { Ok(sheet); }));
    EXPECT_EQ(values.m_strName, before.m_strName);
    EXPECT_EQ(values.m_addressLines.GetList(), before.m_addressLines.GetList());
    EXPECT_EQ(values.m_note.GetText(NoteBoth), before.m_note.GetText(NoteBoth));
    EXPECT_EQ(values.m_nIndexingMode, 1);
    EXPECT_EQ(values.m_strPhotoFolder, QStringLiteral("C:\\Bilder"));
}

TEST_F(ArchiveSettings, FolderIsNormalisedAndAMissingOneAsked)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Slashes become backslashes, then all trailing ones go: "C:/Bilder/" turns into "C:\Bilder\"
    // and then "C:\Bilder", while a text of separators alone ends up empty.
    for (const Case c : {Case{"C:/Bilder/", "C:\\Bilder"}, Case{"\\\\/", ""}, Case{"bilder\\\\", "bilder"},
                         Case{"", ""}}) {
        EXPECT_EQ(CArchiveSettingsPhotoPage::NormalizeFolder(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown));
    }

    QTemporaryDir existing;
    ASSERT_TRUE(existing.isValid());
    // Stored as typed with backslashes, converted when the folder is used.
    const QString missing = CArchiveSettingsPhotoPage::NormalizeFolder(existing.filePath(QStringLiteral("saknas")));
    const QString found = CArchiveSettingsPhotoPage::NormalizeFolder(existing.path());
    AppTest::BoxScript boxes;
    // Used in order: Cancel answers the question raised by turning the page, OK the one raised by
    // closing the sheet. That makes the two identical texts expected below.
    boxes.answers = {AppTest::BoxButton::Cancel, AppTest::BoxButton::Ok};
    EXPECT_TRUE(RunSheet([&](Platform::CPropertySheet& sheet) {
        auto& photo = PageAt<CArchiveSettingsPhotoPage>(sheet, 3);
        auto* folder = photo.GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_PHOTO_FOLDER));
        folder->setText(missing);
        // Cancel stays on the page with the whole text selected.
        EXPECT_FALSE(sheet.SetActivePage(0));
        EXPECT_EQ(sheet.GetActiveIndex(), 3);
        EXPECT_EQ(folder->selectedText(), missing);
        // OK keeps the missing folder.
        Ok(sheet);
    }));
    EXPECT_EQ(boxes.Texts(), (QStringList{QStringLiteral("Kan inte hitta den angivna mappen."),
                                         QStringLiteral("Kan inte hitta den angivna mappen.")}));
    EXPECT_EQ(values.m_strPhotoFolder, missing);

    // An existing folder and the folder button ask nothing.
    CFolderBrowserDialog::SetChooser([&](const CFolderBrowserDialog& browser, QString& chosen) {
        // The first run stored the missing folder, so the browser starts from that value.
        EXPECT_EQ(browser.GetInitialFolder(), missing);
        // Qt returns this path with forward slashes. The stored value is compared with `found`, so
        // the chosen folder must pass through the same normalising as typed text.
        chosen = existing.path();
        return true;
    });
    // Drops the two boxes of the first run, so that an empty list afterwards speaks for the second
    // run alone.
    boxes.boxes.clear();
    EXPECT_TRUE(RunSheet([&](Platform::CPropertySheet& sheet) {
        auto& photo = PageAt<CArchiveSettingsPhotoPage>(sheet, 3);
        ASSERT_TRUE(photo.SendCommand(ID_CHOOSE_PHOTO_FOLDER));
        Ok(sheet);
    }));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(values.m_strPhotoFolder, found);
}

TEST_F(ArchiveSettings, ReadOnlyArchiveOnlyShowsTheValues)
{
    // Set before the sheet is built, so the pages come up in their read-only state.
    SetReadOnly(true);
    EXPECT_FALSE(RunSheet([](Platform::CPropertySheet& sheet) {
        EXPECT_FALSE(sheet.GetDlgItem(Platform::IDOK)->isEnabled());
        auto& submitter = PageAt<CArchiveSettingsSubmitterPage>(sheet, 0);
        // Text fields are made read-only instead of disabled, which still lets the user select and
        // copy from them; the index page's buttons and boxes are disabled outright.
        EXPECT_TRUE(submitter.GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_NAME))->isReadOnly());
        EXPECT_TRUE(submitter.GetDlgItemAs<QPlainTextEdit>(int(IDC_SETTINGS_ADDRESS))->isReadOnly());
        EXPECT_TRUE(submitter.GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_PHONE))->isReadOnly());
        auto& note = PageAt<CArchiveSettingsNotePage>(sheet, 1);
        EXPECT_TRUE(note.GetDlgItemAs<QPlainTextEdit>(int(IDC_SETTINGS_NOTE))->isReadOnly());
        auto& index = PageAt<CArchiveSettingsIndexPage>(sheet, 2);
        for (uint32_t id : {IDC_SETTINGS_INDEX_NONE, IDC_SETTINGS_INDEX_HAGER, IDC_SETTINGS_INDEX_KEKULE,
                            IDC_SETTINGS_MAX_ONE, IDC_SETTINGS_DELETE_NUMBERS})
            EXPECT_FALSE(index.GetDlgItem(int(id))->isEnabled()) << id;
        auto& photo = PageAt<CArchiveSettingsPhotoPage>(sheet, 3);
        EXPECT_TRUE(photo.GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_PHOTO_FOLDER))->isReadOnly());
        QWidget* button = photo.GetToolbar()->GetButton(0);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled());
        // With OK disabled, Cancel is the way out, hence the false from RunSheet.
        sheet.GetDlgItemAs<QPushButton>(Platform::IDCANCEL)->click();
    }));
}
