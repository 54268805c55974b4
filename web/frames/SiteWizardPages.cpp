/*
 * Runs four wizard steps whose values go from the registry section into page members, on to the
 * controls and back, with the site's record giving the defaults. CSiteStepPage sets the order: the
 * stored values are read before the base class sets up the page, and saving fills the record
 * before the store. Edit fields and the chart buttons travel through DoDataExchange, while check
 * boxes and combo boxes update the members from their own signals. The folder page also checks,
 * and if need be creates, the output folder in OnWizardFinish.
 */
#include "web/frames/SiteWizardPages.h"

#include "app/controls/ControlIds.h"
#include "app/controls/FolderBrowserDialog.h"
#include "app/controls/Pickers.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/MessageBox.h"
#include "foundation/Paths.h"
#include "foundation/Registry.h"
#include "foundation/Resources.h"
#include "foundation/SystemError.h"
#include "platform/Command.h"
#include "platform/DataExchange.h"
#include "web/frames/WebFunctions.h"
#include "web/frames/WebWizardIds.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <string>

namespace Tolvhus {

using Platform::CDataExchange;

namespace {

// A pointer no longer carries the length of the literal, so it is counted up to the terminating
// null; the name must have one.
RegName Name(const char16_t* name)
{
    return MakeStringType(name, int32_t(std::char_traits<char16_t>::length(name)));
}

bool IsSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

// The folder of the program file, without its last separator.
QString GetProgramFolder()
{
    const QString program = GetProgramPath();
    // The later of the two kinds counts, as a path may mix them: C:\Prog/x.exe has them at 2 and 7
    // and gives C:\Prog. Without a separator both searches give -1 and the result is empty, which
    // makes OnWizardFinish skip its comparison.
    const qsizetype at = std::max(program.lastIndexOf(u'\\'), program.lastIndexOf(u'/'));
    return at < 0 ? QString() : program.left(at);
}

} // namespace

QString NormalizeStartPageName(const QString& text)
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return QStringLiteral("default.html");
    // Only the first dot is looked at: "start" becomes "start.html", "start." becomes "start.html"
    // and "my.page" stays. A normalised name comes out unchanged the next time, so the repeated
    // calls on leaving the field do no harm.
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return name + QStringLiteral(".html");
    if (dot == name.size() - 1)
        return name + QStringLiteral("html");
    return name;
}

// ---------------------------------------------------------------- every step

CSiteStepPage::CSiteStepPage(const SiteStepType& step)
    : CExportWizardPage(step.TemplateId), m_strSection(step.Section), m_nPicture(step.PictureId)
{
}

bool CSiteStepPage::OnInitDialog()
{
    // An error stops the reading; the values read so far stay and the page
    // is shown with them.
    RunGuarded([&] { ReadStoredValues(); });
    // The derived pages do not fill their edit fields themselves, so the members have to hold the
    // stored values before the base class sets up the page.
    return CExportWizardPage::OnInitDialog();
}

void CSiteStepPage::SaveSettings()
{
    // Both calls take their values from the page's members; the store is not written from the
    // record.
    CopyToOptions();
    WriteStoredValues();
}

void CSiteStepPage::SetCheck(uint32_t id, bool checked)
{
    Platform::CheckDlgButton(this, int(id), checked ? 1 : 0);
}

// A button that the template lacks counts as not checked.
bool CSiteStepPage::IsChecked(uint32_t id) const
{
    auto* b = GetDlgItemAs<QAbstractButton>(int(id));
    return b && b->isChecked();
}

void CSiteStepPage::Enable(uint32_t id, bool enabled)
{
    if (QWidget* w = GetDlgItem(int(id)))
        w->setEnabled(enabled);
}

// Only later clicks are followed, so the caller shows the starting value with SetCheck. Qt emits
// clicked for a user's click but not for setChecked, so setting the state in code does not write
// back. The value is captured by reference and must live as long as the page; the callers pass
// members of the page.
void CSiteStepPage::BindCheck(uint32_t id, bool& value)
{
    if (auto* b = GetDlgItemAs<QAbstractButton>(int(id)))
        connect(b, &QAbstractButton::clicked, this, [b, &value] { value = b->isChecked(); });
}

// ---------------------------------------------------------------- step 6

CSitePhotosPage::CSitePhotosPage(const SiteStepType& step, const SitePhotoBounds& bounds, bool withOriginals)
    : CSiteStepPage(step), m_bounds(bounds), m_bOriginals(withOriginals)
{
}

void CSitePhotosPage::ReadStoredValues()
{
    const QString& s = GetSection();
    const SitePhotoValues d = GetOptionValues();
    SitePhotoValues& v = m_values;
    v.ExportPhotos = RegReadBool(s, Name(u"ExportPhotos"), d.ExportPhotos);
    v.ExportFirstPhoto = RegReadBool(s, Name(u"ExportFirstPhoto"), d.ExportFirstPhoto);
    v.ExportAllPhotos = RegReadBool(s, Name(u"ExportAllPhotos"), d.ExportAllPhotos);
    v.MaxPhotoWidth = RegReadInt(s, Name(u"MaxPhotoWidth"), d.MaxPhotoWidth);
    v.MaxPhotoHeight = RegReadInt(s, Name(u"MaxPhotoHeight"), d.MaxPhotoHeight);
    v.PhotoQuality = RegReadInt(s, Name(u"PhotoQuality"), d.PhotoQuality);
    // Without the originals box this value is neither read nor written: it stays false and the
    // site's section gets no entry for it.
    if (m_bOriginals)
        v.ExportOriginalPhotos = RegReadBool(s, Name(u"ExportOriginalPhotos"), d.ExportOriginalPhotos);
    v.ShowPersonalHistory = RegReadBool(s, Name(u"ShowPersonalHistory"), d.ShowPersonalHistory);
    v.ShowExcludedRelatives = RegReadBool(s, Name(u"ShowExcludedRelatives"), d.ShowExcludedRelatives);
    v.ExportDocuments = RegReadBool(s, Name(u"ExportDocuments"), d.ExportDocuments);
}

void CSitePhotosPage::WriteStoredValues()
{
    const QString& s = GetSection();
    const SitePhotoValues& v = m_values;
    RegWriteBool(s, Name(u"ExportPhotos"), v.ExportPhotos);
    RegWriteBool(s, Name(u"ExportFirstPhoto"), v.ExportFirstPhoto);
    RegWriteBool(s, Name(u"ExportAllPhotos"), v.ExportAllPhotos);
    RegWriteInt(s, Name(u"MaxPhotoWidth"), v.MaxPhotoWidth);
    RegWriteInt(s, Name(u"MaxPhotoHeight"), v.MaxPhotoHeight);
    RegWriteInt(s, Name(u"PhotoQuality"), v.PhotoQuality);
    if (m_bOriginals)
        RegWriteBool(s, Name(u"ExportOriginalPhotos"), v.ExportOriginalPhotos);
    RegWriteBool(s, Name(u"ShowPersonalHistory"), v.ShowPersonalHistory);
    RegWriteBool(s, Name(u"ShowExcludedRelatives"), v.ShowExcludedRelatives);
    RegWriteBool(s, Name(u"ExportDocuments"), v.ExportDocuments);
}

bool CSitePhotosPage::OnInitDialog()
{
    // The base call reads m_values, so it must come before the buttons are set from them.
    CSiteStepPage::OnInitDialog();
    SetCheck(IDC_WEB_EXPORT_PHOTOS, m_values.ExportPhotos);
    SetCheck(IDC_WEB_FIRST_PHOTO, m_values.ExportFirstPhoto);
    SetCheck(IDC_WEB_ALL_PHOTOS, m_values.ExportAllPhotos);
    SetCheck(IDC_WEB_PERSONAL_HISTORY, m_values.ShowPersonalHistory);
    SetCheck(IDC_WEB_EXPORT_DOCUMENTS, m_values.ExportDocuments);
    SetCheck(IDC_WEB_EXCLUDED_RELATIVES, m_values.ShowExcludedRelatives);
    if (m_bOriginals)
        SetCheck(IDC_WEB_ORIGINAL_PHOTOS, m_values.ExportOriginalPhotos);
    ApplyEnabling();

    if (auto* quality = GetDlgItemAs<QComboBox>(int(IDC_WEB_PHOTO_QUALITY))) {
        quality->clear();
        // Nine entries, 100 down to 20. The text shows the percent sign, while the plain number is
        // kept as item data and is what gets stored.
        for (int q = 100; q >= 20; q -= 10)
            quality->addItem(QStringLiteral("%1%").arg(q), q);
        // A stored quality of no entry selects none and stays until the
        // user picks one.
        quality->setCurrentIndex(quality->findData(m_values.PhotoQuality));
        // Connected after the first selection, so filling the list changes nothing. The index test
        // guards the value when nothing is selected: a stored 85 finds no entry, gives index -1
        // and is saved as 85 again unless the user picks another.
        connect(quality, &QComboBox::currentIndexChanged, this, [this, quality](int index) {
            if (index >= 0)
                m_values.PhotoQuality = quality->itemData(index).toInt();
        });
    }
    // BindCheck would not do here, because the dependent controls must follow each click as well.
    if (auto* b = GetDlgItemAs<QAbstractButton>(int(IDC_WEB_EXPORT_PHOTOS))) {
        connect(b, &QAbstractButton::clicked, this, [this, b] {
            m_values.ExportPhotos = b->isChecked();
            ApplyEnabling();
        });
    }
    if (auto* b = GetDlgItemAs<QAbstractButton>(int(IDC_WEB_FIRST_PHOTO)))
        connect(b, &QAbstractButton::clicked, this, [this] { OnPhotoChoice(true); });
    if (auto* b = GetDlgItemAs<QAbstractButton>(int(IDC_WEB_ALL_PHOTOS)))
        connect(b, &QAbstractButton::clicked, this, [this] { OnPhotoChoice(false); });
    BindCheck(IDC_WEB_PERSONAL_HISTORY, m_values.ShowPersonalHistory);
    BindCheck(IDC_WEB_EXPORT_DOCUMENTS, m_values.ExportDocuments);
    BindCheck(IDC_WEB_EXCLUDED_RELATIVES, m_values.ShowExcludedRelatives);
    if (m_bOriginals)
        BindCheck(IDC_WEB_ORIGINAL_PHOTOS, m_values.ExportOriginalPhotos);
    return true;
}

void CSitePhotosPage::OnPhotoChoice(bool first)
{
    // Both may have been stored as chosen: a click makes them exclusive.
    const bool checked = IsChecked(first ? IDC_WEB_FIRST_PHOTO : IDC_WEB_ALL_PHOTOS);
    // The clicked button's state decides and the other gets the opposite, so exactly one is true
    // afterwards. With both stored as true, a click that leaves the first button checked gives
    // true and false.
    m_values.ExportFirstPhoto = first ? checked : !checked;
    m_values.ExportAllPhotos = first ? !checked : checked;
    // Both buttons are set again from the members, so that the page shows the pair that will be
    // saved.
    SetCheck(IDC_WEB_FIRST_PHOTO, m_values.ExportFirstPhoto);
    SetCheck(IDC_WEB_ALL_PHOTOS, m_values.ExportAllPhotos);
}

// Changes only whether the controls can be used. Their values stay and are saved even while
// pictures are off. Personal history, documents and excluded relatives do not depend on pictures
// and are left alone.
void CSitePhotosPage::ApplyEnabling()
{
    const bool on = m_values.ExportPhotos;
    for (uint32_t id : {IDC_WEB_FIRST_PHOTO, IDC_WEB_ALL_PHOTOS, IDC_WEB_PHOTO_SIZE_LABEL, IDC_WEB_PHOTO_WIDTH_LABEL,
                        IDC_WEB_PHOTO_WIDTH, IDC_WEB_PHOTO_HEIGHT_LABEL, IDC_WEB_PHOTO_HEIGHT,
                        IDC_WEB_PHOTO_QUALITY_LABEL, IDC_WEB_PHOTO_QUALITY})
        Enable(id, on);
    if (m_bOriginals)
        Enable(IDC_WEB_ORIGINAL_PHOTOS, on);
}

void CSitePhotosPage::DoDataExchange(CDataExchange* pDX)
{
    // Each range check follows directly on the transfer of its own field, as is the custom in MFC;
    // keep the pairs together when adding a field.
    Platform::DDX_Text(pDX, int(IDC_WEB_PHOTO_WIDTH), m_values.MaxPhotoWidth);
    Platform::DDV_MinMaxInt(pDX, m_values.MaxPhotoWidth, m_bounds.MinWidth, m_bounds.MaxWidth);
    Platform::DDX_Text(pDX, int(IDC_WEB_PHOTO_HEIGHT), m_values.MaxPhotoHeight);
    Platform::DDV_MinMaxInt(pDX, m_values.MaxPhotoHeight, m_bounds.MinHeight, m_bounds.MaxHeight);
}

// ---------------------------------------------------------------- step 7

CSiteChartsPage::CSiteChartsPage(const SiteStepType& step) : CSiteStepPage(step) {}

void CSiteChartsPage::ReadStoredValues()
{
    int32_t chart = 0;
    int32_t generations = 0;
    GetOptionValues(chart, generations);
    const QString& s = GetSection();
    // Only the default is normalised. A stored 7 is kept as 7 in the member, and GetSavedChart
    // turns it into 0 when the page is saved.
    m_nPedigreeChart = RegReadInt(s, Name(u"PedigreeChart"), NormalizePedigreeChart(chart));
    m_nMaxPedigreeChartGenerations = RegReadInt(s, Name(u"MaxPedigreeChartGenerations"), generations);
}

// Needed because the member can hold values that are no chart kind, such as -1 when no button is
// checked; CopyToOptions of a site's page can use it to save the same kind as the store gets.
int32_t CSiteChartsPage::GetSavedChart() const
{
    return NormalizePedigreeChart(m_nPedigreeChart);
}

void CSiteChartsPage::WriteStoredValues()
{
    const QString& s = GetSection();
    RegWriteInt(s, Name(u"PedigreeChart"), GetSavedChart());
    RegWriteInt(s, Name(u"MaxPedigreeChartGenerations"), m_nMaxPedigreeChartGenerations);
}

bool CSiteChartsPage::OnInitDialog()
{
    CSiteStepPage::OnInitDialog();
    if (auto* common = GetDlgItemAs<QRadioButton>(int(IDC_WEB_COMMON_CHART)))
        WrapButtonText(common);
    ApplyEnabling();
    for (uint32_t id : {IDC_WEB_NO_CHARTS, IDC_WEB_COMMON_CHART, IDC_WEB_CHART_PER_PERSON}) {
        if (auto* b = GetDlgItemAs<QAbstractButton>(int(id))) {
            // UpdateData comes first because ApplyEnabling reads m_nPedigreeChart, which changes
            // only through the exchange. Its result is not used: the enabling follows the click
            // even when the generations are out of range.
            connect(b, &QAbstractButton::clicked, this, [this] {
                // The generations are checked now, whichever kind was chosen.
                UpdateData(true);
                ApplyEnabling();
            });
        }
    }
    return true;
}

void CSiteChartsPage::ApplyEnabling()
{
    // Only the chart per person, kind 2, uses the generations; for 0, 1 and -1 the field is
    // disabled but keeps its number.
    const bool perPerson = m_nPedigreeChart == 2;
    Enable(IDC_WEB_CHART_GENERATIONS_LABEL, perPerson);
    Enable(IDC_WEB_CHART_GENERATIONS, perPerson);
}

void CSiteChartsPage::DoDataExchange(CDataExchange* pDX)
{
    // The kind is the position of the checked button in the group that starts at
    // IDC_WEB_NO_CHARTS, so the order of the buttons in the template matters. It is transferred
    // before the generations are checked, so a refused number does not hold back the new kind.
    Platform::DDX_Radio(pDX, int(IDC_WEB_NO_CHARTS), m_nPedigreeChart);
    Platform::DDX_Text(pDX, int(IDC_WEB_CHART_GENERATIONS), m_nMaxPedigreeChartGenerations);
    // Accepts 1 to 20; 0 and 21 are refused, also while the field is disabled.
    Platform::DDV_MinMaxInt(pDX, m_nMaxPedigreeChartGenerations, 1, 20);
}

// ---------------------------------------------------------------- step 9

CSiteTitlePage::CSiteTitlePage(const SiteStepType& step) : CSiteStepPage(step) {}

void CSiteTitlePage::ReadStoredValues()
{
    QString title, homePage, email;
    // The record's texts go into locals first, so the members change only as each stored value is
    // read.
    GetOptionValues(title, homePage, email);
    const QString& s = GetSection();
    m_strTitle = RegReadString(s, Name(u"Title"), title);
    m_strHomePage = RegReadString(s, Name(u"HomePage"), homePage);
    m_strEmailAddress = RegReadString(s, Name(u"EmailAddress"), email);
}

void CSiteTitlePage::WriteStoredValues()
{
    const QString& s = GetSection();
    RegWriteString(s, Name(u"Title"), m_strTitle);
    RegWriteString(s, Name(u"HomePage"), m_strHomePage);
    RegWriteString(s, Name(u"EmailAddress"), m_strEmailAddress);
}

void CSiteTitlePage::DoDataExchange(CDataExchange* pDX)
{
    // No text is trimmed or checked here; an empty address is accepted and saved as empty.
    Platform::DDX_Text(pDX, int(IDC_WEB_TITLE), m_strTitle);
    Platform::DDX_Text(pDX, int(IDC_WEB_HOME_PAGE), m_strHomePage);
    Platform::DDX_Text(pDX, int(IDC_WEB_EMAIL), m_strEmailAddress);
}

// ---------------------------------------------------------------- step 10

CSiteFolderPage::CSiteFolderPage(const SiteStepType& step, const QString& proposedFolder)
    : CSiteStepPage(step), m_strOutputFolder(proposedFolder)
{
    // Only the pointer's address is handed over here. OnInitDialog is the first to use the control
    // and tests the pointer for null.
    SubclassControl(IDC_WEB_LANGUAGE, &m_pLanguage);
    // The toolbar button made in OnInitDialog carries the same command id, which is what leads its
    // click to OnChooseFolder.
    MapCommand(ID_CHOOSE_PHOTO_FOLDER, [this] { OnChooseFolder(); });
    MapUpdateCommandUI(ID_CHOOSE_PHOTO_FOLDER, [](Platform::CCmdUI* ui) { ui->Enable(true); });
}

void CSiteFolderPage::ReadStoredValues()
{
    int32_t language = 0;
    QString startPage, folder;
    bool clean = false;
    GetOptionValues(language, startPage, folder, clean);
    const QString& s = GetSection();
    // Normalised twice: the inner call covers the record's language used as default, the outer one
    // whatever the store holds.
    m_nLanguage = NormalizeLanguageId(RegReadInt(s, Name(u"Language"), NormalizeLanguageId(language)));
    m_strStartPage = RegReadString(s, Name(u"StartPage"), startPage);
    // Replaces the proposal set by the constructor, which therefore remains only if an error stops
    // the reading before this line.
    m_strOutputFolder = RegReadString(s, Name(u"OutputFolder"), folder);
    m_bCleanOutputFolder = RegReadBool(s, Name(u"CleanOutputFolder"), clean);
}

void CSiteFolderPage::WriteStoredValues()
{
    const QString& s = GetSection();
    RegWriteInt(s, Name(u"Language"), NormalizeLanguageId(m_nLanguage));
    RegWriteString(s, Name(u"StartPage"), m_strStartPage);
    RegWriteString(s, Name(u"OutputFolder"), m_strOutputFolder);
    RegWriteBool(s, Name(u"CleanOutputFolder"), m_bCleanOutputFolder);
}

bool CSiteFolderPage::OnInitDialog()
{
    CSiteStepPage::OnInitDialog();
    if (m_pLanguage) {
        m_pLanguage->FillLanguages();
        // Sorting moves the entries, so it must be done before one is selected. The selection is
        // then cleared, since a combo box that was empty selects its first entry when filled, and
        // a language missing from the list would otherwise seem to be that one.
        m_pLanguage->model()->sort(0);
        m_pLanguage->setCurrentIndex(-1);
        m_pLanguage->SetLanguage(m_nLanguage);
        // A language the list does not offer selects nothing and counts as
        // Swedish.
        m_nLanguage = m_pLanguage->GetLanguage();
        // Connected only after the list is filled and selected, so the setup does not write to
        // m_nLanguage through the signal.
        connect(m_pLanguage, &QComboBox::currentIndexChanged, this,
                [this] { m_nLanguage = m_pLanguage->GetLanguage(); });
    }
    // CreateHorizontal takes this object to tie the button to the page's commands, so it must be
    // made before the toolbar.
    auto* actions = new Platform::CCommandActions(this, this);
    actions->SetIdleUpdate(true);
    m_pToolbar = new CDialogToolbar(this);
    m_pToolbar->CreateHorizontal(this, *actions, CDialogToolbar::CornerTopLeft, {IDI_CHOOSE_FOLDER},
                                 {IDI_CHOOSE_FOLDER_DISABLED}, {ID_CHOOSE_PHOTO_FOLDER});
    m_pToolbar->SetToolTip(ID_CHOOSE_PHOTO_FOLDER, LoadResString(IDS_CHOOSE_FOLDER_TIP));
    // The template's control IDC_WEB_FOLDER_TOOLBAR only marks the place; the toolbar itself is
    // made in code.
    m_pToolbar->Reposition(GetDlgItem(int(IDC_WEB_FOLDER_TOOLBAR)));
    m_pToolbar->show();
    actions->UpdateAll(true);
    SetCheck(IDC_WEB_CLEAN_FOLDER, m_bCleanOutputFolder);
    BindCheck(IDC_WEB_CLEAN_FOLDER, m_bCleanOutputFolder);
    // The filter lets the page see when the start page field loses the focus, without a line edit
    // class of its own.
    if (QWidget* start = GetDlgItem(int(IDC_WEB_START_PAGE)))
        start->installEventFilter(this);
    return true;
}

bool CSiteFolderPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == GetDlgItem(int(IDC_WEB_START_PAGE))) {
        if (auto* edit = GetDlgItemAs<QLineEdit>(int(IDC_WEB_START_PAGE))) {
            const QString name = NormalizeStartPageName(edit->text());
            // Set only when the name differs, because setText drops the undo history and moves the
            // cursor. The member m_strStartPage gets the new name at the next exchange.
            if (name != edit->text())
                edit->setText(name);
        }
    }
    // The event is passed on in each case, so the field still handles its own loss of focus.
    return CSiteStepPage::eventFilter(watched, event);
}

void CSiteFolderPage::DoDataExchange(CDataExchange* pDX)
{
    Platform::DDX_Text(pDX, int(IDC_WEB_START_PAGE), m_strStartPage);
    Platform::DDX_Text(pDX, int(IDC_WEB_OUTPUT_FOLDER), m_strOutputFolder);
}

// Puts the chosen folder into the edit field only. The member follows with the next exchange and
// the checks wait for Finish; a cancelled dialog leaves the field as it was.
void CSiteFolderPage::OnChooseFolder()
{
    auto* edit = GetDlgItemAs<QLineEdit>(int(IDC_WEB_OUTPUT_FOLDER));
    if (!edit)
        return;
    CFolderBrowserDialog browser(edit->text(), CFolderBrowserDialog::BIF_RETURNONLYFSDIRS, this);
    if (browser.DoModal() == Platform::IDOK)
        edit->setText(browser.m_strFolder);
}

// Answers true only when the folder exists or has just been created and the last exchange
// succeeds. The order is: exchange, tidy the name, refuse the program's folder, accept an existing
// folder, and only then ask and create.
bool CSiteFolderPage::OnWizardFinish()
{
    if (!UpdateData(true))
        return false;
    auto* edit = GetDlgItemAs<QLineEdit>(int(IDC_WEB_OUTPUT_FOLDER));
    if (!edit)
        return false;
    QString folder = edit->text().trimmed();
    while (!folder.isEmpty() && IsSeparator(folder.back()))
        folder.chop(1);
    if (folder.isEmpty()) {
        ShowInfoBoxFor(this, LoadResString(IDS_WEB_NO_FOLDER));
        return false;
    }
    // The program's folder is refused in any letter case, also where the
    // file system tells the cases apart.
    const QString program = GetProgramFolder();
    // A relative name is completed from the current folder, so that the program's folder is also
    // recognised when it was typed in relative form.
    const QString absolute = IsRootedPath(folder) ? folder : CombinePath(GetCurrentFolder(), folder);
    for (const QString& candidate : {folder, absolute}) {
        // Both sides are compared with forward slashes, so C:/App equals C:\App. The test is for
        // the same folder: a subfolder of the program's folder passes.
        if (!program.isEmpty() && !candidate.isEmpty()
            && QString(candidate).replace(u'\\', u'/').compare(QString(program).replace(u'\\', u'/'),
                                                               Qt::CaseInsensitive) == 0) {
            ShowInfoBoxFor(this, LoadResString(IDS_WEB_PROGRAM_FOLDER));
            return false;
        }
    }
    if (FolderExists(folder)) {
        // The tidied name goes back into the field, and the exchange repeats so that
        // m_strOutputFolder holds it too. An existing relative folder stays relative, while a
        // created one is entered with its full path.
        edit->setText(folder);
        return UpdateData(true);
    }
    // A file of that name: the user sees it in the folder browser.
    if (FileExists(folder))
        return false;
    // Falls back on the typed name if no full path could be formed.
    const QString path = absolute.isEmpty() ? folder : absolute;
    // AnswerNo is passed as the default answer; anything but a yes leaves the disk untouched and
    // Finish refused.
    if (AskYesNoFor(this, LoadResString(IDS_WEB_CREATE_FOLDER).arg(path), AnswerNo) != AnswerYes)
        return false;
    // Entered before the attempt, so the field shows the full path even if the folder cannot be
    // created.
    edit->setText(path);
    if (!CreateFolderPath(path)) {
        // Fetched at once, before loading the text or showing the box can replace the system's
        // last error.
        const QString reason = GetLastErrorText();
        ShowWarningBoxFor(this, LoadResString(IDS_WEB_CANNOT_CREATE_FOLDER).arg(path, reason));
        return false;
    }
    // The first exchange took the text as typed; this one brings the full path into
    // m_strOutputFolder, which SaveSettings then stores.
    return UpdateData(true);
}

} // namespace Tolvhus
