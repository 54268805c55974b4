// The picture control and the edit picture dialog, on small pictures written
// into a picture folder of the test's own.
#include "EventEditTestSupport.h"

#include "app/controls/EditControls.h"
#include "app/controls/ListControls.h"
#include "app/controls/Toolbars.h"
#include "model/Collections.h"
#include "model/Multimedia.h"
#include "model/PersonPopupHooks.h"
#include "person/ArrangePhotoDialog.h"
#include "person/EditPhotoDialog.h"
#include "person/PersonIds.h"
#include "person/PhotoCtrl.h"

#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace EventTest;
using AppTest::BoxScript;

namespace {

// Records the pictures popups asked for.
class PopupRecorder : public CPersonPopupHooks {
public:
    // The setter returns the hooks that were installed before, and the destructor puts them back.
    // Recorders that overlap must therefore end in the reverse order of their creation, which
    // local variables in one scope do.
    PopupRecorder() { m_pPrevious = SetPersonPopupHooks(this); }
    ~PopupRecorder() override { SetPersonPopupHooks(m_pPrevious); }
    void ShowEventsAndNotes(int32_t, int32_t, CPerson*) override {}
    void ShowStatistics(int32_t, int32_t, CPerson*) override {}
    void ShowPhotos(int32_t, int32_t, const CMultimedias& items) override
    {
        // Each call adds one entry, and a list that does not hold exactly one picture is recorded
        // as a null pointer. The size of the vector thus counts the popups, and an entry that is
        // not null also proves that a single picture was asked for.
        shown.push_back(items.GetCount() == 1 ? items.GetAt(0) : nullptr);
    }
    void ShowLinks(int32_t, int32_t, const CMultimedias&) override {}
    void ShowToDo(int32_t, int32_t, const CNote&) override {}
    void ShowKinship(int32_t, int32_t, const QString&, const QString&, int32_t) override {}
    // Borrowed pointers to the pictures of the test, compared by address and not deleted here.
    std::vector<CMultimedia*> shown;

private:
    CPersonPopupHooks* m_pPrevious = nullptr;
};

class PhotoTest : public EditFixture {
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        folder = Path(QStringLiteral("Bilder"));
        // Creates both Bilder and Familj in one call. It has to come before the saves, because
        // QImage::save does not create missing folders.
        QDir().mkpath(folder + QStringLiteral("/Familj"));
        SetPhotoFolder(folder);
        // The pixels of a new QImage are uninitialised until it is filled. This picture is smaller
        // than the control in the test below, the other one larger, so both ways of fitting are
        // covered.
        QImage small(40, 30, QImage::Format_RGB32);
        small.fill(Qt::red);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // missing picture.
        ASSERT_TRUE(small.save(folder + QStringLiteral("/Familj/liten.png")));
        QImage large(800, 400, QImage::Format_RGB32);
        large.fill(Qt::blue);
        ASSERT_TRUE(large.save(folder + QStringLiteral("/stor.bmp")));
    }
    QString folder;
};

} // namespace

TEST_F(PhotoTest, PictureControlFitsCentresFramesAndOpensThePopup)
{
    CMultimedia small;
    // The name is relative to the picture folder and written with a backslash, though the file was
    // saved with a slash. The fitted size checked below can only come out right if the name still
    // leads to the file.
    small.SetFile(QStringLiteral("Familj\\liten.png"));
    CMultimedia large;
    large.SetFile(QStringLiteral("stor.bmp"));
    CPhotoCtrl control;
    control.resize(200, 150);
    control.SetMultimedia(&small);
    // Horizontally (200 - 40) / 2 = 80 and vertically (150 - 30) / 2 = 60. A picture that fits is
    // not enlarged.
    EXPECT_EQ(control.GetFittedRect(), QRect(80, 60, 40, 30)); // natural size, centred
    const QImage shot = control.grab().toImage();
    EXPECT_EQ(shot.pixelColor(80, 60), QColor(128, 128, 128));   // the frame
    EXPECT_EQ(shot.pixelColor(100, 75), QColor(Qt::red));
    control.SetMultimedia(&large);
    // The width allows 200 / 800 = 0.25 and the height 150 / 400 = 0.375. The smaller factor wins,
    // giving 200 x 100 with a margin of (150 - 100) / 2 = 25 above and below.
    EXPECT_EQ(control.GetFittedRect(), QRect(0, 25, 200, 100));    // scaled down in proportion

    PopupRecorder popups;
    control.show();
    // The click hits the fitted picture, which covers y from 25 to 124. The next one, at y = 5,
    // lies above it.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(100, 75));
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(100, 5)); // the margin: nothing
    // Fatal, since the next line reads the first entry.
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0], &large);
}

TEST_F(PhotoTest, EditPictureDialogStoresDateAndText)
{
    // Declared before the dialog so that it outlives it: the dialog's picture control keeps a
    // pointer to this very object.
    CMultimedia picture;
    picture.SetFile(QStringLiteral("Familj\\liten.png"));
    picture.SetNote(PublicNote(QStringLiteral("Vid sjön")));
    CEditPhotoDialog dialog;
    dialog.SetArgument1(&picture); // as the object dialog gives it
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Redigera bild"));
    EXPECT_EQ(dialog.GetDlgItemAs<QLineEdit>(IDC_PHOTO_FILE)->text(), QStringLiteral("Familj\\liten.png"));
    EXPECT_EQ(dialog.GetPhotoCtrl()->GetMultimedia(), &picture);
    EXPECT_FALSE(dialog.GetDlgItem(Platform::IDOK)->isEnabled());
    EXPECT_FALSE(SavedScreenshot(dialog, QStringLiteral("edit-photo-dialog.png")).isEmpty());

    dialog.GetDateField()->setText(QStringLiteral("1910-13"));
    EXPECT_FALSE(dialog.GetDlgItem(Platform::IDOK)->isEnabled()); // not a date
    dialog.GetDateField()->setText(QStringLiteral("omkring 1910"));
    EXPECT_TRUE(dialog.GetDlgItem(Platform::IDOK)->isEnabled());
    dialog.GetDateField()->setText(QStringLiteral("1910x"));
    BoxScript boxes;
    // The command is sent straight to the dialog. It answers with one message box, keeps the typed
    // text for correction and leaves the picture without a date.
    dialog.SendCommand(Platform::IDOK);
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Felaktigt datum.")});
    EXPECT_EQ(dialog.GetDateField()->text(), QStringLiteral("1910x"));
    EXPECT_TRUE(picture.GetDate().IsEmpty());

    // The same dialog goes on after the refusal, so a rejected date must not have closed it.
    dialog.GetDateField()->setText(QStringLiteral("omkring 1910"));
    dialog.GetDlgItemAs<QPlainTextEdit>(IDC_NOTE)->setPlainText(QStringLiteral("Vid sjön, sommar"));
    dialog.SendCommand(Platform::IDOK);
    EXPECT_EQ(dialog.result(), Platform::IDOK);
    // Formatting the stored date for input gives back the text that was typed, so opening and
    // saving again would not alter it.
    EXPECT_EQ(picture.GetDate().FormatForInput(CLanguage()), QStringLiteral("omkring 1910"));
    EXPECT_EQ(picture.GetNote().GetText(NotePublic), QStringLiteral("Vid sjön, sommar"));
}

TEST_F(PhotoTest, EditPictureDialogInAReadOnlyArchive)
{
    SetReadOnly(true);
    AlmanacRecorder almanac;
    CMultimedia picture;
    picture.SetFile(QStringLiteral("stor.bmp"));
    CEditPhotoDialog dialog;
    dialog.SetPicture(&picture);
    dialog.show();
    dialog.Create();
    EXPECT_TRUE(dialog.GetDateField()->isReadOnly());
    EXPECT_TRUE(dialog.GetDlgItemAs<QPlainTextEdit>(IDC_NOTE)->isReadOnly());
    EXPECT_FALSE(dialog.GetDlgItem(Platform::IDOK)->isEnabled());
    // The format help is refused in a read-only archive while the two almanac commands still work.
    // The recorder then holds exactly those two calls.
    EXPECT_FALSE(dialog.SendCommand(ID_DATE_FORMAT_HELP));
    EXPECT_TRUE(dialog.SendCommand(ID_SHOW_CALENDAR_AT_DATE));
    EXPECT_TRUE(dialog.SendCommand(ID_SHOW_CALCULATOR_AT_DATE));
    EXPECT_EQ(almanac.calls.size(), 2u);
    // Writable again before the next part, so that the refusal there comes from the missing
    // picture and not from the archive.
    SetReadOnly(false);

    // Without a picture OK does nothing.
    CEditPhotoDialog empty;
    empty.Create();
    empty.SendCommand(Platform::IDOK);
    EXPECT_NE(empty.result(), Platform::IDOK);
}

// A plain TEST without the fixture: none of the three files is created, as the list shows only
// their names.
TEST(ArrangePhotoDialog, MovesCountAsChangesAndADoubleClickEndsAsOk)
{
    CMultimedia a, b, c;
    a.SetFile(QStringLiteral("a.jpg"));
    b.SetFile(QStringLiteral("Familj\\b.jpg"));
    c.SetFile(QStringLiteral("c.jpg"));
    CMultimedias pictures;
    pictures.Add(&a);
    pictures.Add(&b);
    pictures.Add(&c);
    CArrangePhotoDialog dialog;
    dialog.SetPictures(pictures);
    dialog.SetSelectedIndex(0);
    dialog.show();
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ordna bilder"));
    EXPECT_EQ(dialog.GetList()->topLevelItem(1)->text(0), QStringLiteral("Familj\\b.jpg"));
    EXPECT_FALSE(dialog.GetDlgItem(Platform::IDOK)->isEnabled());
    EXPECT_FALSE(SavedScreenshot(dialog, QStringLiteral("arrange-photos-dialog.png")).isEmpty());
    // The first picture: up is enabled and does nothing.
    EXPECT_TRUE(dialog.SendCommand(ID_MOVE_PHOTO_UP));
    // The command was accepted but moved nothing, and only a real move sets the flag.
    EXPECT_FALSE(dialog.IsChanged());
    EXPECT_TRUE(dialog.SendCommand(ID_MOVE_PHOTO_DOWN));
    EXPECT_TRUE(dialog.SendCommand(ID_MOVE_PHOTO_UP)); // and back: still a change
    EXPECT_TRUE(dialog.IsChanged());
    EXPECT_TRUE(dialog.GetDlgItem(Platform::IDOK)->isEnabled());
    // The order is a, b, c again although the dialog counts as changed: the flag records that
    // moves were made and does not compare the lists.
    EXPECT_EQ(dialog.GetPictures().GetAt(0), &a);
    dialog.GetList()->SelectItem(2);
    EXPECT_FALSE(dialog.SendCommand(ID_MOVE_PHOTO_DOWN)); // the last one
    dialog.SendCommand(ID_MOVE_PHOTO_UP);
    // Moving c up from row 2 gives a, c, b, and the selection follows the moved picture to row 1.
    EXPECT_EQ(dialog.GetPictures().GetAt(1), &c);
    EXPECT_EQ(dialog.GetSelectedIndex(), 1);
    // The caller's list is untouched.
    EXPECT_EQ(pictures.GetAt(1), &b);

    CArrangePhotoDialog clicked;
    clicked.SetPictures(pictures);
    clicked.Create();
    clicked.GetList()->SelectItem(2);
    // Emitting the signal directly spares the test from finding the row on screen.
    emit clicked.GetList()->itemDoubleClicked(clicked.GetList()->topLevelItem(2), 0);
    EXPECT_EQ(clicked.result(), Platform::IDOK);
    EXPECT_EQ(clicked.GetSelectedIndex(), 2);
    // Ending with OK does not by itself count as a change, so a caller has to ask for the two
    // separately.
    EXPECT_FALSE(clicked.IsChanged());
}
