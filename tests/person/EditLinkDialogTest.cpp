// The link dialog: one field at a time, files found as the file system
// spells them, web and mail addresses by their scheme, and the file chooser.
#include "EventEditTestSupport.h"

#include "app/ProgramSettings.h"
#include "app/controls/Toolbars.h"
#include "person/EditLinkDialog.h"
#include "person/PersonIds.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace EventTest;
using AppTest::BoxScript;

namespace {

// Replaces the virtual file chooser, so no real one opens and waits for a user. The test sets the
// answer beforehand and afterwards reads which folder the dialog asked to start in.
class ChoosingLinkDialog : public CEditLinkDialog {
public:
    QString answer;
    QString askedFolder;

protected:
    QString ChooseFile(const QString&, const QString& folder) override
    {
        askedFolder = folder;
        return answer;
    }
};

// Makes a file of one byte, or cuts an existing one down to it. True needs both the open and the
// write to succeed; the file closes when f goes out of scope.
bool Touch(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

QLineEdit* Field(CEditLinkDialog& dialog, uint32_t id)
{
    return dialog.GetDlgItemAs<QLineEdit>(int(id));
}

} // namespace

TEST(EditLinkDialog, OneFieldAtATime)
{
    CEditLinkDialog dialog;
    dialog.SetCaption(QStringLiteral("Ny länk"));
    dialog.show();
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ny länk"));
    EXPECT_FALSE(SavedScreenshot(dialog, QStringLiteral("edit-link-dialog.png")).isEmpty());
    // One letter is enough to lock the file side. The text does not have to be a valid address
    // yet.
    QTest::keyClicks(Field(dialog, IDC_LINK_ADDRESS), QStringLiteral("h"));
    EXPECT_FALSE(Field(dialog, IDC_LINK_FILE)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_LINK_FILE_LABEL)->isEnabled());
    EXPECT_FALSE(dialog.GetToolbar()->isEnabled());
    EXPECT_FALSE(dialog.SendCommand(ID_CHOOSE_LINK_FILE));
    // Emptying the field gives the other one back, so neither choice is final.
    Field(dialog, IDC_LINK_ADDRESS)->clear();
    EXPECT_TRUE(Field(dialog, IDC_LINK_FILE)->isEnabled());
    Field(dialog, IDC_LINK_FILE)->setText(QStringLiteral("a"));
    EXPECT_FALSE(Field(dialog, IDC_LINK_ADDRESS)->isEnabled());

    // A stored address opens in the web field.
    CEditLinkDialog web;
    web.SetLink(QStringLiteral("mailto:anna@example.org"));
    web.Create();
    EXPECT_EQ(Field(web, IDC_LINK_ADDRESS)->text(), QStringLiteral("mailto:anna@example.org"));
    EXPECT_TRUE(Field(web, IDC_LINK_FILE)->text().isEmpty());
}

TEST(EditLinkDialog, AddressesNeedAKnownScheme)
{
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {
        {"http://example.org", true}, {"HTTPS://Example.org/a", true}, {"MailTo:anna@example.org", true},
        {"www.example.org", false},   {"ftp://example.org", false},    {"", false},
    };
    for (const auto& c : cases) {
        // Made anew for every case, so that the recorded texts are those of this address alone.
        BoxScript boxes;
        CEditLinkDialog dialog;
        dialog.Create();
        Field(dialog, IDC_LINK_ADDRESS)->setText(QString::fromUtf8(c.address));
        Field(dialog, IDC_NAME_FIELD)->setText(QStringLiteral("Hemsida"));
        dialog.SendCommand(Platform::IDOK);
        EXPECT_EQ(dialog.result() == Platform::IDOK, c.accepted) << c.address;
        if (c.accepted) {
            EXPECT_EQ(dialog.GetLink(), QString::fromUtf8(c.address));
            EXPECT_EQ(dialog.GetDescription(), QStringLiteral("Hemsida"));
        } else {
            EXPECT_EQ(boxes.Texts(),
                      QStringList{QStringLiteral("Ogiltig webbadress (måste börja med http://, https:// eller mailto:).")});
        }
    }
}

TEST(EditLinkDialog, FilesAreStoredAsTheFileSystemSpellsThem)
{
    // The folder's name has capitals and a dot of its own, so the look-up must not mistake that
    // dot for the start of a file's suffix. Qt replaces the X's with characters that make the name
    // unique.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/Brev.mapp-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(Touch(dir.filePath(QStringLiteral("Brev.docx"))));
    ASSERT_TRUE(Touch(dir.filePath(QStringLiteral("Anteckning.txt"))));
    // Differs from the file above only in case, so both exist only where the file system tells
    // case apart. The typed "anteckning.txt" matches neither exactly, and the one with the capital
    // A is expected.
    ASSERT_TRUE(Touch(dir.filePath(QStringLiteral("anteckning.TXT"))));
    const struct {
        QString typed;
        QString stored; // empty: not found
    } cases[] = {
        {dir.filePath(QStringLiteral("Brev.docx")), dir.filePath(QStringLiteral("Brev.docx"))},
        {dir.filePath(QStringLiteral("BREV.DOCX")), dir.filePath(QStringLiteral("Brev.docx"))},
        {dir.filePath(QStringLiteral("anteckning.txt")), dir.filePath(QStringLiteral("Anteckning.txt"))},
        {dir.filePath(QStringLiteral("*.docx")), dir.filePath(QStringLiteral("Brev.docx"))},
        {dir.filePath(QStringLiteral("Saknas.docx")), QString()},
    };
    // A pattern is accepted too: "*.docx" gives Brev.docx, the only file it fits.
    for (const auto& c : cases)
        EXPECT_EQ(CEditLinkDialog::FindTypedFile(c.typed), c.stored) << c.typed.toStdString();
    // A name without a folder is taken in the current folder.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_EQ(CEditLinkDialog::FindTypedFile(QStringLiteral("Brev.docx")), dir.filePath(QStringLiteral("Brev.docx")));
    QDir::setCurrent(before);

    BoxScript boxes;
    CEditLinkDialog missing;
    missing.Create();
    Field(missing, IDC_LINK_FILE)->setText(dir.filePath(QStringLiteral("Saknas.docx")));
    missing.SendCommand(Platform::IDOK);
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Kan inte hitta den angivna filen.")});
    EXPECT_NE(missing.result(), Platform::IDOK);

    CEditLinkDialog found;
    found.Create();
    // Typed with a small b but read back from GetLink as Brev.docx, so OK stores the spelling
    // found on disk and not the typed one.
    Field(found, IDC_LINK_FILE)->setText(dir.filePath(QStringLiteral("brev.docx")));
    found.SendCommand(Platform::IDOK);
    EXPECT_EQ(found.result(), Platform::IDOK);
    EXPECT_EQ(found.GetLink(), dir.filePath(QStringLiteral("Brev.docx")));
}

TEST(EditLinkDialog, ChosenFileFillsAnEmptyDescriptionAndBecomesTheFolder)
{
    // The folder is a global that the dialog changes when a file is chosen, so it is saved here
    // and restored at the end.
    const QString oldFolder = g_strLinkPageDirectory;
    g_strLinkPageDirectory = QStringLiteral("/tmp");
    ChoosingLinkDialog dialog;
    dialog.show();
    dialog.Create();
    // The test makes no such file: choosing only fills in the fields.
    dialog.answer = QStringLiteral("/home/anna/Brev.till.Per.docx");
    ASSERT_TRUE(dialog.SendCommand(ID_CHOOSE_LINK_FILE));
    EXPECT_EQ(dialog.askedFolder, QStringLiteral("/tmp"));
    EXPECT_EQ(Field(dialog, IDC_LINK_FILE)->text(), QStringLiteral("/home/anna/Brev.till.Per.docx"));
    // Only the last suffix is dropped, so the other dots stay: "Brev.till.Per.docx" becomes
    // "Brev.till.Per".
    EXPECT_EQ(Field(dialog, IDC_NAME_FIELD)->text(), QStringLiteral("Brev.till.Per"));
    // The chosen file's folder replaces /tmp at once, without waiting for OK.
    EXPECT_EQ(g_strLinkPageDirectory, QStringLiteral("/home/anna"));
    // An existing description stays.
    Field(dialog, IDC_NAME_FIELD)->setText(QStringLiteral("Mitt brev"));
    dialog.answer = QStringLiteral("/home/anna/Svar.docx");
    dialog.SendCommand(ID_CHOOSE_LINK_FILE);
    EXPECT_EQ(Field(dialog, IDC_NAME_FIELD)->text(), QStringLiteral("Mitt brev"));
    g_strLinkPageDirectory = oldFolder;
}
