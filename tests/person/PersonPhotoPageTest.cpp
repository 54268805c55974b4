// The pictures page in a property sheet, the picture chooser with its
// preview, on small pictures written into a picture folder of the test's own.
#include "app/Application.h"
#include "EventEditTestSupport.h"

#include "app/controls/EditControls.h"
#include "app/controls/Toolbars.h"
#include "foundation/Registry.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "person/ArrangePhotoDialog.h"
#include "person/PersonIds.h"
#include "person/PersonPhotoPage.h"
#include "person/PhotoCtrl.h"
#include "person/PhotoFileDialog.h"
#include "platform/PropertySheet.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTreeView>
#include <QAbstractButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Tolvhus;
using namespace EventTest;
using AppTest::BoxScript;
using Platform::BoxButton;

namespace {

// Builds one multimedia entry and puts it last in the person's own list. The document flag decides
// whether it counts as a link or a picture, so the order of the calls in SetUp fixes which index
// each entry gets.
CMultimedia* AddItem(CPerson* person, const QString& file, bool document, const char* date = "",
                     const QString& text = QString())
{
    CMultimedia* item = NewMultimedia();
    item->SetDocumentFlag(document ? 1 : 0);
    item->SetFile(file);
    item->SetTitle(QFileInfo(file).completeBaseName());
    CDate d;
    // An empty date string skips the parser and leaves the default date in place; a given one must
    // parse, or the test that asked for it fails.
    if (*date) {
        EXPECT_TRUE(d.Parse(QString::fromUtf8(date)));
    }
    item->SetDate(d);
    // Without a text no note is set, rather than an empty one, since a test tells the two apart
    // through GetNotePtr.
    if (!text.isEmpty())
        item->SetNote(PublicNote(text));
    person->GetMultimedias().Add(item);
    return item;
}

// Answers the next picture chooser: `act` gets it once it is up. The
// chooser loads its folder in the background and may take the answer only
// after that, so `act` runs again until the chooser is gone; the test fails
// (and the chooser is closed) when none opens or none closes.
void OnNextPhotoChooser(std::function<void(CPhotoFileDialog&)> act)
{
    // The application owns the timer until it has seen the chooser go,
    // which may be after the test's end.
    auto* timer = new QTimer(qApp);
    // Ticks every 10 ms. With the limit of 500 tries below, the wait lasts about five seconds plus
    // the time spent in `act`.
    timer->setInterval(10);
    // The lambda outlives this function and is not mutable, so its counter and flags live behind
    // shared pointers. The QPointer turns null by itself if the answered chooser is deleted
    // between two ticks.
    auto tries = std::make_shared<int>(0);
    auto answered = std::make_shared<QPointer<CPhotoFileDialog>>();
    auto wasAnswered = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries, answered, wasAnswered] {
        auto* chooser = qobject_cast<CPhotoFileDialog*>(QApplication::activeModalWidget());
        // Done once the answered chooser is gone (a later one is not ours).
        if (*wasAnswered && (answered->isNull() || chooser != answered->data() || !chooser->isVisible())) {
            // This runs inside the timer's own signal, so the timer is stopped at once but deleted
            // later, when control is back in the event loop.
            timer->stop();
            timer->deleteLater();
            return;
        }
        // The chooser is recorded before `act` runs, because `act` may close it and the next tick
        // then has to recognise that. A chooser that stays open gets `act` again on the following
        // tick, so `act` must bear being repeated.
        if (chooser && chooser->isVisible()) {
            *answered = chooser;
            *wasAnswered = true;
            act(*chooser);
        }
        // The count goes up on ticks with and without a chooser, so tick 501 ends both kinds of
        // waiting. The flag tells which failure to report.
        if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << (*wasAnswered ? "the picture chooser did not close" : "no picture chooser opened");
            // Rejecting the modal dialog in front lets the blocked Execute call return, so that a
            // failure does not hang the whole test run.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        }
    });
    // Callers arm the timer before they run the command, since that call comes back only after the
    // chooser has closed and the ticks arrive in its modal loop.
    timer->start();
}

// Picks the file in the chooser as a user does who types its name, and
// presses Open.
void Choose(CPhotoFileDialog& chooser, const QString& path)
{
    // Selects the file and then writes the full path into the name field too, if the dialog has
    // one. The path therefore stands even when the folder list is not loaded yet.
    chooser.selectFile(path);
    if (auto* name = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    // QFileDialog declares accept as protected, while QDialog has it public. The call through the
    // base class is still virtual and runs the chooser's own handling.
    static_cast<QDialog&>(chooser).accept();
}

// Anna with a link, two pictures and a link; Per with a picture of the
// same file name in other letter case.
class PhotoPageTest : public EditFixture {
protected:
    void SetUp() override
    {
        // The base comes first, as the paths and persons below are made with its helpers.
        EditFixture::SetUp();
        folder = Path(QStringLiteral("Bilder"));
        QDir().mkpath(folder + QStringLiteral("/Familj"));
        // The 40 × 30 size matters: the preview test works out from it where the picture is drawn.
        QImage small(40, 30, QImage::Format_RGB32);
        small.fill(Qt::red);
        ASSERT_TRUE(small.save(folder + QStringLiteral("/Familj/liten.png")));
        QImage large(300, 200, QImage::Format_RGB32);
        large.fill(Qt::blue);
        ASSERT_TRUE(large.save(folder + QStringLiteral("/stor.bmp")));
        ASSERT_TRUE(large.save(folder + QStringLiteral("/ny.jpg")));
        // The folder setting is made after the files are written, and the relative names given to
        // the entries below are meant from this folder.
        SetPhotoFolder(folder);

        anna = Woman(QStringLiteral("Anna"));
        per = Man(QStringLiteral("Per"));
        // Anna's own list becomes link, picture, picture, link. The page should show just the two
        // in the middle, and the split position of the links lets the OK test see them being
        // gathered in front.
        AddItem(anna, QStringLiteral("/home/anna/brev.txt"), true);
        first = AddItem(anna, QStringLiteral("stor.bmp"), false, "1900", QStringLiteral("Huset"));
        second = AddItem(anna, QStringLiteral("Familj\\liten.png"), false, "1910");
        AddItem(anna, QStringLiteral("https://example.org"), true);
        // Per's entry is what a newly added ny.jpg can borrow its text from. It differs in both
        // sub-folder and letter case, so a match shows that neither counts.
        AddItem(per, QStringLiteral("gamla\\NY.JPG"), false, "omkring 1920", QStringLiteral("Pers bild"));
    }
    void TearDown() override
    {
        // The sheet goes before the page, because it was given a raw pointer to the page, and both
        // go before the base takes down the records they show.
        sheet.reset();
        page.reset();
        // Takes back what the read-only test sets, before the base cleans up.
        SetReadOnly(false);
        EditFixture::TearDown();
    }
    void Open(CPerson* person, CMultimedia* start = nullptr)
    {
        // Opens the page as the single page of a sheet. Person and start picture are handed over
        // first, so that they are known when the page fills its fields. A null start picture
        // leaves the page on the first one.
        page = std::make_unique<CPersonPhotoPage>();
        page->SetPerson(person);
        page->SetStartPicture(start);
        sheet = std::make_unique<Platform::CPropertySheet>(QStringLiteral("Personuppgifter"));
        sheet->AddPage(page.get());
        sheet->show();
        ASSERT_TRUE(sheet->Create());
    }
    bool Enabled(uint32_t command)
    {
        // Asks the page itself for the state of the command at this moment, with no toolbar or
        // menu in between.
        Platform::CCmdUI ui(command);
        ui.DoUpdate(page.get(), true);
        return ui.IsEnabled();
    }
    // This and FileField read the text of the controls, so the tests check what the user sees
    // rather than the page's inner state.
    QString Caption() const { return page->GetDlgItemAs<QLabel>(IDC_PHOTO_POSITION)->text(); }
    QString FileField() const { return page->GetDlgItemAs<QLineEdit>(IDC_PHOTO_FILE)->text(); }
    // Keeps the list order, so one comparison covers both which files are there and how they are
    // arranged.
    QStringList Files(const CMultimedias& items) const
    {
        QStringList files;
        for (const CMultimedia* item : items)
            files << item->GetFile();
        return files;
    }

    QString folder;
    CPerson *anna = nullptr, *per = nullptr;
    // Points at Anna's own entry, not at the page's copy. That makes it usable both as start
    // picture and as proof that the original is unchanged.
    CMultimedia *first = nullptr, *second = nullptr;
    // Declared before the sheet, so that plain member destruction, which runs backwards, would
    // also take the sheet first.
    std::unique_ptr<CPersonPhotoPage> page;
    std::unique_ptr<Platform::CPropertySheet> sheet;
};

} // namespace

TEST_F(PhotoPageTest, ShowsCopiesOfThePicturesAndStepsThroughThem)
{
    Open(anna);
    // Of Anna's four entries the two with the document flag are left out, which is also why the
    // caption below counts to 2.
    EXPECT_EQ(Files(page->GetWorkingList()), (QStringList{"stor.bmp", "Familj\\liten.png"}));
    // Compares pointers: the shown picture must be an object of the page's own, or edits would
    // reach the person before OK.
    EXPECT_FALSE(anna->GetMultimedias().Contains(page->GetShownPicture()));
    EXPECT_EQ(Caption(), QStringLiteral("Bild 1 (av 2)"));
    EXPECT_EQ(FileField(), QStringLiteral("stor.bmp"));
    EXPECT_EQ(page->GetTextField()->toPlainText(), QStringLiteral("Huset"));
    EXPECT_EQ(page->GetPhotoCtrl()->GetMultimedia(), page->GetShownPicture());
    EXPECT_FALSE(SavedScreenshot(*sheet, QStringLiteral("person-photos-page.png")).isEmpty());
    EXPECT_FALSE(Enabled(ID_PREVIOUS_PHOTO));
    EXPECT_TRUE(Enabled(ID_NEXT_PHOTO));

    // A typed date that does not parse is not stored; the text is.
    page->GetDateField()->setText(QStringLiteral("1900x"));
    page->GetTextField()->setPlainText(QStringLiteral("Huset i Uppsala"));
    EXPECT_TRUE(page->IsModified());
    // Stepping away must leave the fields' contents in the copy of the picture being left, so the
    // copy is examined after the step.
    EXPECT_TRUE(page->Execute(ID_NEXT_PHOTO));
    EXPECT_EQ(Caption(), QStringLiteral("Bild 2 (av 2)"));
    EXPECT_FALSE(Enabled(ID_NEXT_PHOTO));
    CMultimedia* copy = page->GetWorkingList().GetAt(0);
    // The copy keeps 1900, not an empty date: input that does not parse leaves the former value
    // standing.
    EXPECT_EQ(copy->GetDate().FormatForInput(CLanguage()), QStringLiteral("1900"));
    EXPECT_EQ(copy->GetNote().GetText(NotePublic), QStringLiteral("Huset i Uppsala"));
    page->GetDateField()->setText(QStringLiteral("1911"));
    // The same storing is checked in the other direction, now with a date that does parse.
    EXPECT_TRUE(page->Execute(ID_PREVIOUS_PHOTO));
    EXPECT_EQ(page->GetWorkingList().GetAt(1)->GetDate().FormatForInput(CLanguage()), QStringLiteral("1911"));
    // The person's own pictures are untouched until OK.
    EXPECT_EQ(first->GetNote().GetText(NotePublic), QStringLiteral("Huset"));
}

TEST_F(PhotoPageTest, StartPictureWithAnIdenticalTwinShowsTheLaterOne)
{
    // The twin has the same file, title, date and text as `first`, and comes after it. Since the
    // page holds copies, the start picture has to be found by content, and the last match wins:
    // position 3 instead of 1.
    AddItem(anna, QStringLiteral("stor.bmp"), false, "1900", QStringLiteral("Huset"));
    Open(anna, first);
    EXPECT_EQ(Caption(), QStringLiteral("Bild 3 (av 3)"));
}

TEST_F(PhotoPageTest, APersonWithOnlyLinksShowsNoPicture)
{
    CPerson* eva = Woman(QStringLiteral("Eva"));
    AddItem(eva, QStringLiteral("https://example.org"), true);
    Open(eva);
    EXPECT_EQ(page->GetShownPicture(), nullptr);
    EXPECT_TRUE(Caption().isEmpty());
    EXPECT_TRUE(FileField().isEmpty());
    EXPECT_TRUE(page->GetDateField()->text().isEmpty());
    EXPECT_FALSE(page->GetDateField()->isEnabled());
    EXPECT_FALSE(page->GetTextField()->isEnabled());
    // The calendar and calculator commands are off here even with the recorder in place. In the
    // read-only test they run with it, so what differs is that no picture is shown.
    AlmanacRecorder almanac;
    for (uint32_t command : {ID_REMOVE_PHOTO, ID_ARRANGE_PHOTOS, ID_PREVIOUS_PHOTO, ID_NEXT_PHOTO, ID_CHOOSE_PHOTO_FILE,
                             ID_DATE_FORMAT_HELP, ID_SHOW_CALENDAR_AT_DATE, ID_SHOW_CALCULATOR_AT_DATE})
        EXPECT_FALSE(Enabled(command)) << command;
    EXPECT_TRUE(Enabled(ID_NEW_PHOTO));
}

TEST_F(PhotoPageTest, NewPictureNeedsAUsablePictureFolder)
{
    // The page is opened while the folder is still valid and the setting changes afterwards, so
    // the command must read it when it runs.
    Open(anna);
    BoxScript boxes;
    SetPhotoFolder(QString());
    // True means that the command was handled, not that a picture was added. The first call meets
    // an empty folder setting, the second a folder that does not exist, and each has its own
    // message.
    EXPECT_TRUE(page->Execute(ID_NEW_PHOTO));
    SetPhotoFolder(Path(QStringLiteral("saknas")));
    EXPECT_TRUE(page->Execute(ID_NEW_PHOTO));
    ASSERT_EQ(boxes.Texts().size(), 2);
    EXPECT_TRUE(boxes.Texts()[0].startsWith(QStringLiteral("Du har inte angivit vilken mapp")));
    EXPECT_TRUE(boxes.Texts()[1].startsWith(QStringLiteral("Ogiltig bildmapp.")));
    EXPECT_EQ(page->GetWorkingList().GetCount(), 2u);
    EXPECT_FALSE(page->IsModified());
}

TEST_F(PhotoPageTest, NewPictureIsStoredRelativeAndTakesDetailsOnlyFromStoredPictures)
{
    Open(anna);
    OnNextPhotoChooser([this](CPhotoFileDialog& chooser) {
        // Canonical paths are compared because the test's folder may be reached through a symbolic
        // link.
        EXPECT_EQ(QDir(chooser.directory()).canonicalPath(), QDir(folder).canonicalPath());
        EXPECT_TRUE(chooser.selectedNameFilter().startsWith(QStringLiteral("Alla grafikfiler")));
        Choose(chooser, folder + QStringLiteral("/ny.jpg"));
    });
    EXPECT_TRUE(page->Execute(ID_NEW_PHOTO));
    ASSERT_EQ(page->GetWorkingList().GetCount(), 3u);
    // The new picture goes last in the working list and is shown at once.
    CMultimedia* added = page->GetShownPicture();
    EXPECT_EQ(added, page->GetWorkingList().GetAt(2));
    // The chosen absolute path is cut down to the part below the picture folder. For a sub-folder
    // the stored separator is a backslash, as the last check of this test shows.
    EXPECT_EQ(added->GetFile(), QStringLiteral("ny.jpg"));
    // Per's "gamla\NY.JPG": the same name in other letter case.
    EXPECT_EQ(added->GetNote().GetText(NotePublic), QStringLiteral("Pers bild"));
    EXPECT_EQ(Caption(), QStringLiteral("Bild 3 (av 3)"));
    EXPECT_TRUE(page->IsModified());

    // A picture in a sub-folder; the page's earlier addition lends nothing.
    per->GetMultimedias().GetAt(0)->SetFile(QStringLiteral("annat.jpg"));
    OnNextPhotoChooser([this](CPhotoFileDialog& chooser) {
        Choose(chooser, folder + QStringLiteral("/ny.jpg"));
    });
    // Per's entry now has another name, so the one ny.jpg left is the picture this page added a
    // moment ago. As that is not yet stored with the person, the new entry must come without note
    // and date.
    EXPECT_TRUE(page->Execute(ID_NEW_PHOTO));
    EXPECT_TRUE(page->GetShownPicture()->GetNotePtr() == nullptr);
    EXPECT_TRUE(page->GetShownPicture()->GetDate().IsEmpty());

    // Choose file gives the shown picture another file.
    OnNextPhotoChooser([this](CPhotoFileDialog& chooser) {
        Choose(chooser, folder + QStringLiteral("/Familj/liten.png"));
    });
    // Changes the shown entry in place; the number of pictures is not affected.
    EXPECT_TRUE(page->Execute(ID_CHOOSE_PHOTO_FILE));
    EXPECT_EQ(page->GetShownPicture()->GetFile(), QStringLiteral("Familj\\liten.png"));
    EXPECT_EQ(FileField(), QStringLiteral("Familj\\liten.png"));
}

TEST_F(PhotoPageTest, TheChooserHasTheFolderRowAndThePlacesAndShowsSizesWhole)
{
    // A picture of some tens of kilobytes, whose size reads "…,… KiB".
    QImage noise(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + 3 * y) % 256));
    // BMP data is not compressed, so the pattern does not affect the size: 160 × 120 pixels at
    // three bytes each are 57,600 bytes, about 56 KiB.
    ASSERT_TRUE(noise.save(folder + QStringLiteral("/brus.bmp")));
    CApplication::InstallQtTranslation(); // as the program does at start-up
    Open(anna);
    bool looked = false;
    OnNextPhotoChooser([&](CPhotoFileDialog& chooser) {
        if (looked)
            return;
        // The answer below is long and rejects the chooser itself, so the flag keeps a later tick
        // from going through it again. It also proves, after Execute, that the inspection took
        // place.
        looked = true;
        // These are the object names Qt gives the parts of its own file dialog; a native dialog
        // would have no such children.
        for (const char* name : {"lookInCombo", "backButton", "forwardButton", "toParentButton", "sidebar"}) {
            auto* part = chooser.findChild<QWidget*>(QLatin1String(name));
            EXPECT_TRUE(part && part->isVisible()) << name;
        }
        auto* details = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        // The size column has a cell to measure only in the detailed view, so that view is
        // switched on first.
        if (auto* detailMode = chooser.findChild<QAbstractButton*>(QStringLiteral("detailModeButton")))
            detailMode->click();
        // The folder is read in the background.
        auto row = [&] {
            const QModelIndex root = details->rootIndex();
            for (int r = 0; r < details->model()->rowCount(root); ++r)
                if (details->model()->index(r, 0, root).data().toString() == QStringLiteral("brus.bmp"))
                    return r;
            // Until the folder has been read the file has no row, and -1 keeps the wait below
            // going.
            return -1;
        };
        // Waits with the event loop running, up to five seconds, so that the background reading
        // can deliver its rows.
        ASSERT_TRUE(QTest::qWaitFor([&] { return row() >= 0; }, 5000));
        QTest::qWait(50);
        // The row is looked up anew, as it may have moved while more files came in. Column 1 holds
        // the size.
        const QModelIndex size = details->model()->index(row(), 1, details->rootIndex());
        const QString text = size.data().toString();
        EXPECT_TRUE(text.contains(QStringLiteral("KiB"))) << text.toStdString();
        const QRect cell = details->visualRect(size);
        // The cell must hold the text with 6 pixels to spare, or the view would shorten it. A text
        // 60 pixels wide thus needs a cell of at least 66.
        EXPECT_GE(cell.width(), details->fontMetrics().horizontalAdvance(text) + 6) << text.toStdString();
        EXPECT_FALSE(AppTest::SavedScreenshot(chooser, QStringLiteral("photo-file-chooser.png")).isEmpty());
        static_cast<QDialog&>(chooser).reject();
    });
    page->Execute(ID_NEW_PHOTO);
    EXPECT_TRUE(looked);
    EXPECT_EQ(page->GetWorkingList().GetCount(), 2u) << "nothing was chosen";
}

TEST_F(PhotoPageTest, AFileOutsideThePictureFolderIsNotTaken)
{
    QImage elsewhere(10, 10, QImage::Format_RGB32);
    elsewhere.fill(Qt::green);
    // Lies in the test's own folder, beside the picture folder and not below it.
    const QString outside = Path(QStringLiteral("annan.png"));
    ASSERT_TRUE(elsewhere.save(outside));
    Open(anna);
    BoxScript boxes;
    OnNextPhotoChooser([&](CPhotoFileDialog& chooser) {
        // Also holds if this answer runs a second time after the file was chosen, since a file
        // outside the folder gets no preview.
        EXPECT_TRUE(chooser.GetPreview()->GetFile().isEmpty());
        Choose(chooser, outside);
    });
    EXPECT_TRUE(page->Execute(ID_NEW_PHOTO));
    // One box in all, and the checks after it show that the refusal leaves both the list and the
    // modified flag as they were.
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts()[0].startsWith(QStringLiteral("Bilderna måste ligga i bildmappen")));
    EXPECT_EQ(page->GetWorkingList().GetCount(), 2u);
    EXPECT_FALSE(page->IsModified());
}

TEST_F(PhotoPageTest, RemoveAsksAndKeepsTheFile)
{
    Open(anna);
    // Moves to the last picture, so that the removal below leaves no later one to show and the
    // page has to fall back to the one before.
    EXPECT_TRUE(page->Execute(ID_NEXT_PHOTO));
    BoxScript boxes;
    // The answers are used in order: the first removal is declined, the second confirmed. Execute
    // returns true for both, as the command was handled either way.
    boxes.answers = {BoxButton::No, BoxButton::Yes};
    EXPECT_TRUE(page->Execute(ID_REMOVE_PHOTO));
    EXPECT_EQ(page->GetWorkingList().GetCount(), 2u);
    EXPECT_TRUE(page->Execute(ID_REMOVE_PHOTO));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    // With No as default, a hasty Enter does not remove the picture.
    EXPECT_EQ(boxes.boxes[0].defaultButton, BoxButton::No);
    EXPECT_EQ(Files(page->GetWorkingList()), QStringList{"stor.bmp"});
    EXPECT_EQ(Caption(), QStringLiteral("Bild 1 (av 1)"));
    // Removal takes the entry out of the list and leaves the file on disk.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Familj/liten.png")));

    // Removing the one that is left brings the page into its empty state, with no shown picture
    // and no caption.
    boxes.answers = {BoxButton::Yes};
    EXPECT_TRUE(page->Execute(ID_REMOVE_PHOTO));
    EXPECT_EQ(page->GetShownPicture(), nullptr);
    EXPECT_TRUE(Caption().isEmpty());
    EXPECT_TRUE(page->IsModified());
}

TEST_F(PhotoPageTest, ArrangeTakesTheNewOrderAndShowsTheChosenPicture)
{
    Open(anna);
    OnNextModal([](Platform::CDialog& dialog) {
        // A cast to a reference throws if another dialog came up, instead of going on with the
        // wrong one.
        auto& arrange = dynamic_cast<CArrangePhotoDialog&>(dialog);
        // The shown picture is the one selected at the start, so moving down swaps positions 1 and
        // 2.
        arrange.OnMoveDown();
        dialog.SendCommand(Platform::IDOK);
    });
    EXPECT_TRUE(page->Execute(ID_ARRANGE_PHOTOS));
    EXPECT_EQ(Files(page->GetWorkingList()), (QStringList{"Familj\\liten.png", "stor.bmp"}));
    // The page follows the picture, not the position: stor.bmp stays shown, now as number 2.
    EXPECT_EQ(FileField(), QStringLiteral("stor.bmp"));
    EXPECT_EQ(Caption(), QStringLiteral("Bild 2 (av 2)"));
    EXPECT_TRUE(page->IsModified());
}

TEST_F(PhotoPageTest, OkPutsCopiesAfterTheLinksAndCancelLeavesThePerson)
{
    Open(anna);
    page->GetTextField()->setPlainText(QStringLiteral("Nytt"));
    sheet->SendCommand(Platform::IDCANCEL);
    // The same object at the same index shows that Cancel did not even replace the list with equal
    // copies.
    EXPECT_EQ(anna->GetMultimedias().GetAt(1), first);
    EXPECT_EQ(first->GetNote().GetText(NotePublic), QStringLiteral("Huset"));
    // Sheet before page, as in TearDown, before a second pair is opened.
    sheet.reset();
    page.reset();

    // Only looking still writes: copies after the links, today's date.
    CDate before;
    // A default date is put in first, so that today's date at the end can only stem from OK.
    anna->SetLastChanged(before);
    Open(anna);
    sheet->SendCommand(Platform::IDOK);
    const CMultimedias& items = anna->GetMultimedias();
    // The stored order was link, picture, picture, link. Both links now come first in their old
    // order, followed by the pictures in theirs.
    EXPECT_EQ(Files(items), (QStringList{"/home/anna/brev.txt", "https://example.org", "stor.bmp",
                                         "Familj\\liten.png"}));
    // The text typed before Cancel has left no trace in what the second sheet wrote.
    EXPECT_EQ(items.GetAt(2)->GetNote().GetText(NotePublic), QStringLiteral("Huset"));
    EXPECT_EQ(anna->GetLastChanged().FormatForInput(CLanguage()), CDate::Today().FormatForInput(CLanguage()));
}

TEST_F(PhotoPageTest, ReadOnlyArchiveStillStepsAndOpensTheAlmanac)
{
    // Set before the page opens, as the fields are checked for being read-only right after.
    SetReadOnly(true);
    AlmanacRecorder almanac;
    Open(anna);
    EXPECT_TRUE(page->GetDateField()->isReadOnly());
    EXPECT_TRUE(page->GetTextField()->isReadOnly());
    // False means that the page refuses the command, even when it is run directly and not through
    // a greyed button.
    for (uint32_t command : {ID_NEW_PHOTO, ID_REMOVE_PHOTO, ID_ARRANGE_PHOTOS, ID_CHOOSE_PHOTO_FILE, ID_DATE_FORMAT_HELP})
        EXPECT_FALSE(page->Execute(command)) << command;
    // The step to the second picture also decides the year the almanac is given: 1910 and not the
    // 1900 of the first.
    EXPECT_TRUE(page->Execute(ID_NEXT_PHOTO));
    EXPECT_TRUE(page->Execute(ID_SHOW_CALENDAR_AT_DATE));
    EXPECT_TRUE(page->Execute(ID_SHOW_CALCULATOR_AT_DATE));
    ASSERT_EQ(almanac.calls.size(), 2u);
    EXPECT_EQ(almanac.calls[0].year, 1910);
}

TEST_F(PhotoPageTest, PreviewFollowsTheSwitchAndRemembersIt)
{
    CApplication::InstallQtTranslation(); // as the program does: the file dialog in Swedish
    // Clears stored settings, so that the preview switch is seen in its default state, which is
    // on.
    Platform::CSettingsStore::Instance().CurrentUser().DeleteTree(QStringLiteral("Software\\Tolvhus"));
    RegInitApplication(QStringLiteral("Tolvhus"), QStringLiteral("Ovrelund 4"));
    {
        // The block ends the chooser's life before the stored setting and the active preview are
        // checked.
        CPhotoFileDialog chooser(true, QString(), QString(), QStringLiteral("Alla (*.*)|*.*||"));
        chooser.setDirectory(folder);
        chooser.show();
        EXPECT_EQ(CPhotoFileDialog::GetActivePreview(), chooser.GetPreview());
        ASSERT_NE(chooser.GetPreviewSwitch(), nullptr);
        EXPECT_TRUE(chooser.GetPreviewSwitch()->isChecked());
        // A fixed size makes the drawn rectangle predictable.
        chooser.GetPreview()->resize(100, 100);
        // The chooser reports the selection as the user moves in its list.
        emit chooser.currentChanged(folder + QStringLiteral("/Familj/liten.png"));
        // The chooser reports an absolute path; the preview holds it relative to the picture
        // folder, in the same form as the entries.
        EXPECT_EQ(chooser.GetPreview()->GetFile(), QStringLiteral("Familj\\liten.png"));
        // The picture is centred and not enlarged: (100 - 40) / 2 = 30 from the left and (100 -
        // 30) / 2 = 35 from the top.
        EXPECT_EQ(chooser.GetPreview()->GetDrawnRect(), QRect(30, 35, 40, 30));
        EXPECT_FALSE(SavedScreenshot(chooser, QStringLiteral("photo-file-dialog.png")).isEmpty());
        chooser.GetPreviewSwitch()->setChecked(false);
        EXPECT_TRUE(chooser.GetPreview()->GetDrawnRect().isEmpty());
        // A missing file draws nothing.
        chooser.GetPreviewSwitch()->setChecked(true);
        chooser.GetPreview()->SetFile(QStringLiteral("saknas.png"));
        EXPECT_TRUE(chooser.GetPreview()->GetDrawnRect().isEmpty());
        // Nor is a file outside the picture folder previewed.
        QImage elsewhere(10, 10, QImage::Format_RGB32);
        elsewhere.fill(Qt::green);
        ASSERT_TRUE(elsewhere.save(Path(QStringLiteral("annan.png"))));
        emit chooser.currentChanged(Path(QStringLiteral("annan.png")));
        EXPECT_TRUE(chooser.GetPreview()->GetFile().isEmpty());
        // Leaves the switch off as the last state, the opposite of the default, so that
        // remembering it can be told from starting afresh.
        chooser.GetPreviewSwitch()->setChecked(false);
    }
    EXPECT_EQ(CPhotoFileDialog::GetActivePreview(), nullptr);
    // The fallback passed here is 1, so a 0 can only come from a stored value.
    EXPECT_EQ(RegReadInt(MakeStringType(u"Photo"), MakeStringType(u"FilePreview"), 1), 0);
    {
        // A new chooser takes its switch from the setting, not from the earlier object, which is
        // gone.
        CPhotoFileDialog next(true, QString(), QString(), QString());
        EXPECT_FALSE(next.GetPreviewSwitch()->isChecked());
    }
    RegExitApplication();
}
