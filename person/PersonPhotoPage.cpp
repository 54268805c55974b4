/*
 * Lets the user browse and edit a person's pictures one at a time, working on copies until the
 * page is applied. OnInitDialog copies the pictures from the working copy into m_pictures, which
 * the page owns; m_pShown points at the one whose details are in the fields. Changes of the shown
 * picture go through ShowPicture, which first saves the fields into the picture being left.
 * Commands run guarded through RunCommand and change only the copies, and OnOK passes the list on.
 * The two free functions choose a picture file and reuse the details of a picture already in the
 * archive.
 */
#include "person/PersonPhotoPage.h"

#include "app/Doc.h"
#include "app/controls/EditControls.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/MessageBox.h"
#include "foundation/Paths.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/PersonEdit.h"
#include "model/Persons.h"
#include "person/ArrangePhotoDialog.h"
#include "person/EditPlaceDialog.h"
#include "person/EditSupport.h"
#include "person/PersonDialog.h"
#include "person/PersonIds.h"
#include "person/PhotoCtrl.h"
#include "person/PhotoFileDialog.h"
#include "platform/ResourceScript.h"

#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace Tolvhus {

namespace {

// Pairs of label and patterns separated by bars, with a double bar at the end. Adding or moving a
// pair means checking kAllPicturesFilter too.
constexpr char16_t kPictureFilter[] =
    u"BMP - OS/2 eller Windows Bitmap (*.bmp)|*.bmp|"
    u"GIF - CompuServe Graphics Interchange (*.gif)|*.gif|"
    u"JPG - JPEG filer (*.jfif,*.jpg,*.jpeg)|*.jfif;*.jpg;*.jpeg|"
    u"PNG - Portable Network Graphics (*.png)|*.png|"
    u"TIF - Tagged Image File Format (*.tif,*.tiff)|*.tif;*.tiff|"
    u"Alla grafikfiler (*.bmp,*.gif,*.jfif,*.jpg,*.jpeg,*.png,*.tif,*.tiff)"
    u"|*.bmp;*.gif;*.jfif;*.jpg;*.jpeg;*.png;*.tif;*.tiff||";
// Counted from one: the pair with all the picture formats is the sixth and last in kPictureFilter.
constexpr int kAllPicturesFilter = 6;

// Compares both ends of a period and the free text as well, so two dates that differ only in their
// text are not the same.
bool SameDate(const CDate& a, const CDate& b)
{
    return a.GetKind() == b.GetKind() && a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() &&
           a.GetDay() == b.GetDay() && a.GetSecondYear() == b.GetSecondYear() &&
           a.GetSecondMonth() == b.GetSecondMonth() && a.GetSecondDay() == b.GetSecondDay() &&
           a.GetText() == b.GetText();
}

// The name after the last separator of either kind.
QString FileNameOf(const QString& path)
{
    // lastIndexOf gives -1 for a separator that does not occur. In "a\b/c.jpg" the positions are 1
    // and 3, so the name starts at 4; in "c.jpg" both are -1 and the whole string is returned.
    const qsizetype at = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(at + 1);
}

} // namespace

// ---------------------------------------------------------------- helpers

bool SelectPictureFile(QWidget* owner, QString& path)
{
    const QString folder = GetPhotoFolder();
    if (folder.isEmpty()) {
        ShowInfoBoxFor(owner, LoadResString(IDS_NO_PHOTO_FOLDER));
        return false;
    }
    if (!FolderExists(folder)) {
        ShowInfoBoxFor(owner, LoadResString(IDS_INVALID_PHOTO_FOLDER));
        return false;
    }
    CPhotoFileDialog dialog(true, QString(), QString(), QString::fromUtf16(kPictureFilter), owner);
    dialog.setDirectory(CSimpleFile::ToSystemPath(folder));
    dialog.SetFilterIndex(kAllPicturesFilter);
    // The path is relative to the picture folder, so the folder is put in front before the
    // conversion to a system path.
    if (!path.isEmpty())
        dialog.selectFile(CSimpleFile::ToSystemPath(folder + u'\\' + path));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString relative = CPhotoFileDialog::RelativeToPhotoFolder(dialog.selectedFiles().first());
    if (relative.isEmpty()) {
        // A full path typed into the name field can name a file elsewhere,
        // which the archive could not store relative to its folder.
        ShowInfoBoxFor(owner, FormatResString1(IDS_PHOTO_OUTSIDE_FOLDER, folder));
        return false;
    }
    // The only write to path, so a false return leaves the caller's value as it was.
    path = relative;
    return true;
}

bool TakeDetailsFromSamePicture(const CPerson* person, CMultimedia* picture)
{
    if (!person || !picture)
        return false;
    const QString name = FileNameOf(picture->GetFile());
    for (const CMultimedia* item : person->GetMultimedias()) {
        if (!item || item->IsDocument())
            continue;
        // The first match wins, and only the bare names count: "1900\Anna.jpg" matches "anna.jpg"
        // in another folder. The new picture must therefore have its file set before the call.
        if (FileNameOf(item->GetFile()).compare(name, Qt::CaseInsensitive) == 0) {
            picture->SetDate(item->GetDate());
            picture->SetNote(item->GetNote());
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- page

CPersonPhotoPage::CPersonPhotoPage() : CResizablePropertyPage(IDD_PERSON_PHOTOS)
{
    SubclassControl(IDC_PHOTO, &m_pPhoto);
    SubclassControl(IDC_DATE, &m_pDate);
    SubclassControl(IDC_NOTE, &m_pText);
    m_pActions = new Platform::CCommandActions(this, this);

    // The enabling rules are built from these small closures, which [=] copies into each handler,
    // so they remain usable after the constructor has returned.
    const auto writable = [] { return !IsReadOnly(); };
    const auto shown = [this] { return m_pShown != nullptr; };
    const auto count = [this] { return int(m_pictures.GetCount()); };
    MapCommand(ID_NEW_PHOTO, [this] { RunCommand([this] { OnNewPicture(); }); });
    MapUpdateCommandUI(ID_NEW_PHOTO, [=](Platform::CCmdUI* ui) { ui->Enable(writable()); });
    MapCommand(ID_REMOVE_PHOTO, [this] { RunCommand([this] { OnRemovePicture(); }); });
    MapUpdateCommandUI(ID_REMOVE_PHOTO, [=](Platform::CCmdUI* ui) { ui->Enable(writable() && shown()); });
    MapCommand(ID_ARRANGE_PHOTOS, [this] { RunCommand([this] { OnArrangePictures(); }); });
    MapUpdateCommandUI(ID_ARRANGE_PHOTOS,
                       [=](Platform::CCmdUI* ui) { ui->Enable(writable() && shown() && count() >= 2); });
    MapCommand(ID_PREVIOUS_PHOTO, [this] { RunCommand([this] { OnStep(-1); }); });
    MapUpdateCommandUI(ID_PREVIOUS_PHOTO, [=, this](Platform::CCmdUI* ui) { ui->Enable(shown() && ShownIndex() > 0); });
    MapCommand(ID_NEXT_PHOTO, [this] { RunCommand([this] { OnStep(1); }); });
    // With three pictures the command is enabled at index 0 and 1 and disabled at 2, so OnStep(1)
    // does not run past the end.
    MapUpdateCommandUI(ID_NEXT_PHOTO, [=, this](Platform::CCmdUI* ui) {
        ui->Enable(shown() && count() >= 2 && ShownIndex() < count() - 1);
    });
    MapCommand(ID_CHOOSE_PHOTO_FILE, [this] { RunCommand([this] { OnChooseFile(); }); });
    MapUpdateCommandUI(ID_CHOOSE_PHOTO_FILE, [=](Platform::CCmdUI* ui) { ui->Enable(writable() && shown()); });
    MapCommand(ID_DATE_FORMAT_HELP, [this] {
        RunCommand([this] {
            if (m_pDate)
                RunDateDialog(m_pDate);
        });
    });
    MapUpdateCommandUI(ID_DATE_FORMAT_HELP, [=](Platform::CCmdUI* ui) { ui->Enable(writable() && shown()); });
    MapCommand(ID_SHOW_CALENDAR_AT_DATE, [this] {
        RunCommand([this] {
            if (m_pDate)
                ShowCalendarAtDate(m_pDate->GetDate());
        });
    });
    MapCommand(ID_SHOW_CALCULATOR_AT_DATE, [this] {
        RunCommand([this] {
            if (m_pDate)
                ShowCalculatorAtDate(m_pDate->GetDate());
        });
    });
    // Does not ask for write access, unlike the date help: these two tools are only given the
    // field's date, while the date help is given the field itself.
    const auto almanac = [=](Platform::CCmdUI* ui) { ui->Enable(shown() && HasCalendarTools()); };
    MapUpdateCommandUI(ID_SHOW_CALENDAR_AT_DATE, almanac);
    MapUpdateCommandUI(ID_SHOW_CALCULATOR_AT_DATE, almanac);
}

CPersonPhotoPage::~CPersonPhotoPage()
{
    // The photo control must let go of its picture before DeleteAll destroys the copies.
    if (m_pPhoto)
        m_pPhoto->SetMultimedia(nullptr);
    m_pShown = nullptr;
    m_pictures.DeleteAll();
}

bool CPersonPhotoPage::OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui)
{
    // Ctrl+A and Ctrl+K reach the program's almanac and calculator.
    return CResizablePropertyPage::OnCmdMsg(id, code, ui) || RouteProgramCommand(id, code, ui);
}

bool CPersonPhotoPage::OnInitDialog()
{
    m_bUpdating = false;
    // Without a person the toolbars are not created and their pointers stay null, which is why
    // OnSize tests them.
    if (!m_pPerson)
        return true;
    RunGuarded([&] {
        PersonEdit* edit = m_edit.Get(m_pPerson);
        if (!edit)
            return;
        for (const CMultimedia* item : edit->Multimedias()) {
            if (!item || item->IsDocument())
                continue;
            // The unique_ptr owns the copy until the list has taken it, so an exception from Add
            // does not leak it.
            std::unique_ptr<CMultimedia> copy(NewMultimediaCopy(*item));
            m_pictures.Add(copy.get());
            copy.release();
        }
        // The start picture's copy: the last one equal to it in date, text
        // and file.
        int position = 0;
        if (m_pStartPicture) {
            // The list holds copies, so the start picture cannot be found by its pointer and is
            // matched by content. The loop runs on after a hit; with no hit the position stays 0.
            for (int i = 0; i < int(m_pictures.GetCount()); ++i) {
                const CMultimedia* copy = m_pictures.GetAt(i);
                if (SameDate(copy->GetDate(), m_pStartPicture->GetDate()) &&
                    NotesEqual(copy->GetNote(), m_pStartPicture->GetNote()) &&
                    copy->GetFile() == m_pStartPicture->GetFile())
                    position = i;
            }
        }
        ShowPicture(m_pictures.IsEmpty() ? nullptr : m_pictures.GetAt(position));
    });

    m_pMainToolbar = new CDialogToolbar(this);
    // The icons, the disabled icons and the commands are parallel lists: an entry must have the
    // same place in all three.
    m_pMainToolbar->CreateHorizontal(
        this, *m_pActions, CDialogToolbar::CornerBottomRight,
        {IDI_NEW_ITEM, IDI_REMOVE_ITEM, IDI_ARRANGE_PHOTOS, IDI_PREVIOUS_PHOTO, IDI_NEXT_PHOTO},
        {IDI_NEW_ITEM_DISABLED, IDI_REMOVE_ITEM_DISABLED, IDI_ARRANGE_PHOTOS_DISABLED, IDI_PREVIOUS_PHOTO_DISABLED,
         IDI_NEXT_PHOTO_DISABLED},
        {ID_NEW_PHOTO, ID_REMOVE_PHOTO, ID_ARRANGE_PHOTOS, ID_PREVIOUS_PHOTO, ID_NEXT_PHOTO});
    m_pMainToolbar->SetToolTip(ID_NEW_PHOTO, LoadResString(IDS_TIP_NEW_PHOTO));
    m_pMainToolbar->SetToolTip(ID_REMOVE_PHOTO, LoadResString(IDS_TIP_REMOVE_PHOTO));
    m_pMainToolbar->SetToolTip(ID_ARRANGE_PHOTOS, LoadResString(IDS_TIP_ARRANGE_PHOTOS));
    m_pMainToolbar->SetToolTip(ID_PREVIOUS_PHOTO, LoadResString(IDS_TIP_PREVIOUS_PHOTO));
    m_pMainToolbar->SetToolTip(ID_NEXT_PHOTO, LoadResString(IDS_TIP_NEXT_PHOTO));
    m_pMainToolbar->Reposition(GetDlgItem(IDC_PHOTO_MAIN_TOOLBAR));

    m_pFileToolbar = new CDialogToolbar(this);
    m_pFileToolbar->CreateHorizontal(this, *m_pActions, CDialogToolbar::CornerTopLeft, {IDI_CHOOSE_FILE},
                                     {IDI_CHOOSE_FILE_DISABLED}, {ID_CHOOSE_PHOTO_FILE});
    m_pFileToolbar->SetToolTip(ID_CHOOSE_PHOTO_FILE, LoadResString(IDS_TIP_CHOOSE_FILE));
    m_pFileToolbar->Reposition(GetDlgItem(IDC_PHOTO_FILE_TOOLBAR));

    m_pDateToolbar = new CDialogToolbar(this);
    m_pDateToolbar->CreateHorizontal(this, *m_pActions, CDialogToolbar::CornerTopLeft,
                                     {IDI_DATE_HELP, IDI_CALENDAR, IDI_CALCULATOR},
                                     {IDI_DATE_HELP_DISABLED, IDI_CALENDAR_DISABLED, IDI_CALCULATOR_DISABLED},
                                     {ID_DATE_FORMAT_HELP, ID_SHOW_CALENDAR_AT_DATE, ID_SHOW_CALCULATOR_AT_DATE});
    m_pDateToolbar->SetToolTip(ID_DATE_FORMAT_HELP, LoadResString(IDS_TIP_DATE_HELP));
    m_pDateToolbar->SetToolTip(ID_SHOW_CALENDAR_AT_DATE, LoadResString(IDS_TIP_CALENDAR));
    m_pDateToolbar->SetToolTip(ID_SHOW_CALCULATOR_AT_DATE, LoadResString(IDS_TIP_CALCULATOR));
    m_pDateToolbar->Reposition(GetDlgItem(IDC_DATE_TOOLBAR));

    if (const Platform::CAcceleratorTable* keys =
            Platform::CResourceScripts::Instance().FindAccelerators(IDR_PHOTO_PAGE_KEYS))
        m_pActions->AddAccelerators(*keys);
    m_pActions->SetIdleUpdate(true);

    AddAnchor(IDC_PHOTO_FILE, CResizableLayout::AnchorStretch, CResizableLayout::AnchorFixed);
    AddAnchor(IDC_PHOTO_FILE_TOOLBAR, CResizableLayout::AnchorFar, CResizableLayout::AnchorFixed);
    AddAnchor(IDC_DATE, CResizableLayout::AnchorStretch, CResizableLayout::AnchorFixed);
    AddAnchor(IDC_DATE_TOOLBAR, CResizableLayout::AnchorFar, CResizableLayout::AnchorFixed);
    AddAnchor(IDC_NOTE, CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);

    // A date that does not parse sets no mark, in step with StoreFields, which would not save it
    // either. m_bUpdating holds back the signals caused by ShowPicture filling the field.
    if (m_pDate)
        connect(m_pDate, &QLineEdit::textChanged, this, [this] {
            if (m_pShown && !m_bUpdating && m_pDate->IsValid())
                MarkModified();
        });
    if (m_pText)
        connect(m_pText, &QPlainTextEdit::textChanged, this, [this] {
            if (m_pShown && !m_bUpdating)
                MarkModified();
        });
    m_pActions->UpdateAll(true);
    return true;
}

int CPersonPhotoPage::ShownIndex() const
{
    return m_pShown ? int(m_pictures.Find(m_pShown)) : -1;
}

void CPersonPhotoPage::StoreFields()
{
    if (!m_pShown)
        return;
    // While the field holds an unreadable date, the picture keeps the date it had.
    if (m_pDate && m_pDate->IsValid())
        m_pShown->SetDate(m_pDate->GetDate());
    // The merge is given the stored note along with the field, because the field alone does not
    // make up the whole note.
    if (m_pText)
        m_pShown->SetNote(MergePublicNote(m_pShown->GetNote(), m_pText));
}

void CPersonPhotoPage::ShowPicture(CMultimedia* picture)
{
    m_bUpdating = true;
    // Must come before m_pShown changes, or the old picture's date and text would be written into
    // the new one.
    StoreFields();
    m_pShown = picture;
    if (m_pPhoto)
        m_pPhoto->SetMultimedia(picture);
    auto* file = GetDlgItemAs<QLineEdit>(IDC_PHOTO_FILE);
    auto* position = GetDlgItemAs<QLabel>(IDC_PHOTO_POSITION);
    if (picture) {
        if (file)
            file->setText(picture->GetFile());
        if (m_pDate)
            m_pDate->SetDate(picture->GetDate());
        if (m_pText)
            m_pText->SetNote(picture->GetNote());
        // Shown counting from one: index 0 of three pictures gives 1 and 3. The picture must
        // already be in m_pictures, since ShownIndex looks it up there.
        if (position)
            position->setText(FormatResString2(IDS_PHOTO_POSITION, QString::number(ShownIndex() + 1),
                                               QString::number(m_pictures.GetCount())));
    } else {
        if (file)
            file->clear();
        if (m_pDate)
            m_pDate->SetDate(CDate());
        if (m_pText)
            m_pText->clear();
        if (position)
            position->clear();
    }
    const bool readOnly = IsReadOnly();
    // In read-only mode the fields stay enabled but refuse typing; otherwise they are enabled only
    // while a picture is shown. The casts are needed because QWidget itself has no setReadOnly.
    for (QWidget* field : {static_cast<QWidget*>(m_pDate), static_cast<QWidget*>(m_pText)}) {
        if (!field)
            continue;
        if (readOnly) {
            if (auto* line = qobject_cast<QLineEdit*>(field))
                line->setReadOnly(true);
            else if (auto* text = qobject_cast<QPlainTextEdit*>(field))
                text->setReadOnly(true);
        } else {
            field->setEnabled(picture != nullptr);
        }
    }
    m_bUpdating = false;
}

void CPersonPhotoPage::OnNewPicture()
{
    QString path;
    if (!SelectPictureFile(this, path))
        return;
    std::unique_ptr<CMultimedia> picture(NewMultimedia());
    picture->SetDocumentFlag(0);
    picture->SetFile(path);
    // Takes over date and text from the first person who has a picture of the same file name; with
    // no match the new picture keeps its initial ones.
    if (CPersons* persons = GetPersons())
        for (const CPerson* person : *persons)
            if (TakeDetailsFromSamePicture(person, picture.get()))
                break;
    // Added before release, so the picture has an owner at every moment, and before ShowPicture,
    // which needs its place in the list.
    m_pictures.Add(picture.get());
    ShowPicture(picture.release());
    MarkModified();
}

void CPersonPhotoPage::OnChooseFile()
{
    if (!m_pShown)
        return;
    QString path = m_pShown->GetFile();
    if (!SelectPictureFile(this, path))
        return;
    m_pShown->SetFile(path);
    // Showing the same picture again first saves the typed date and text into it, then refills the
    // fields, so those edits survive while the new file name appears.
    ShowPicture(m_pShown);
    MarkModified();
}

void CPersonPhotoPage::OnRemovePicture()
{
    if (!m_pShown)
        return;
    if (AskYesNoFor(this, LoadResString(IDS_ASK_REMOVE_PHOTO), AnswerNo) != AnswerYes)
        return;
    CMultimedia* picture = m_pShown;
    m_pictures.Remove(picture);
    m_pShown = nullptr; // nothing is stored into the removed picture
    // Takes the picture out of the photo control before it is deleted. Only then is the first
    // remaining picture shown, or none when the list is empty.
    ShowPicture(nullptr);
    delete picture;
    ShowPicture(m_pictures.IsEmpty() ? nullptr : m_pictures.GetAt(0));
    MarkModified();
}

void CPersonPhotoPage::OnArrangePictures()
{
    CArrangePhotoDialog dialog(this);
    dialog.SetPictures(m_pictures);
    // ShownIndex is -1 when nothing is shown; the dialog then starts at the first picture.
    dialog.SetSelectedIndex(std::max(ShownIndex(), 0));
    if (dialog.DoModal() != Platform::IDOK)
        return;
    if (dialog.IsChanged()) {
        m_pictures = dialog.GetPictures();
        MarkModified();
    }
    // The index refers to the list as arranged, so m_pictures has to be replaced first. This also
    // runs when the order is unchanged, to show the picture selected in the dialog and renew the
    // position text.
    ShowPicture(m_pictures.GetAt(dialog.GetSelectedIndex()));
}

void CPersonPhotoPage::OnStep(int delta)
{
    const int index = ShownIndex();
    if (index < 0)
        return;
    // delta is -1 or 1. The enabling rules keep the sum within the list: of three pictures,
    // previous is offered at index 1 and 2, next at 0 and 1.
    if (CMultimedia* next = m_pictures.GetAt(index + delta))
        ShowPicture(next);
}

void CPersonPhotoPage::RunCommand(const std::function<void()>& command)
{
    RunGuarded([&] { command(); });
}

void CPersonPhotoPage::MarkModified()
{
    SetModified(true);
    if (CPersonDialog* dialog = CPersonDialog::Of(this))
        dialog->SetModified(true);
}

void CPersonPhotoPage::OnOK()
{
    PersonEdit* edit = m_edit.Get(m_pPerson);
    if (!edit)
        return;
    RunGuarded([&] {
        // The latest edits of the shown picture exist only in the fields until they are stored, so
        // this must precede SetPictures.
        StoreFields();
        edit->SetPictures(m_pictures);
    });
    if (CPersonDialog* dialog = CPersonDialog::Of(this))
        dialog->OnPageApplied();
    RunGuarded([&] { m_edit.CommitOwn(); });
}

bool CPersonPhotoPage::OnQueryCancel()
{
    CPersonDialog* dialog = CPersonDialog::Of(this);
    return dialog ? dialog->QueryCancel() : true;
}

void CPersonPhotoPage::OnSize(int cx, int cy)
{
    // The base class runs first because it lays out the anchored controls; the two toolbars are
    // then placed by their placeholders' new positions.
    CResizablePropertyPage::OnSize(cx, cy);
    if (m_pFileToolbar)
        m_pFileToolbar->Reposition(GetDlgItem(IDC_PHOTO_FILE_TOOLBAR));
    if (m_pDateToolbar)
        m_pDateToolbar->Reposition(GetDlgItem(IDC_DATE_TOOLBAR));
}

} // namespace Tolvhus
