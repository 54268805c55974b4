/*
 * Runs the first five steps of the export wizard: the form of the export, the persons to include
 * and to leave out, general details, and events. Each page loads its members from the registry,
 * exchanges them with its controls and writes them back in SaveSettings. Step 1 puts the chosen
 * form into the wizard, and steps 3 to 5 ask for it again whenever they become active, because the
 * user may have gone back and changed it. Choices that GEDCOM and the web sites keep apart are
 * held in pairs indexed by "is a web site", and only the current form's half is saved.
 */
#include "gedcom/ExportPages.h"

#include "app/controls/EditControls.h"
#include "app/controls/EnhMetaFileCtrl.h"
#include "app/controls/EventTypeCheckListBox.h"
#include "app/controls/Pickers.h"
#include "dates/Date.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Registry.h"
#include "foundation/TextHelpers.h"
#include "foundation/WaitCursor.h"
#include "gedcom/GEDCOMExport.h"
#include "gedcom/GedcomIds.h"
#include "platform/DataExchange.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRadioButton>

#include <string>

namespace Tolvhus {

using Platform::CDataExchange;

namespace {

// Steps 2 to 5 have a section each, so a name such as "IncludeNotes" can stand in both General and
// Events without a clash.
const QString kExport = QStringLiteral("Export");
const QString kInclude = QStringLiteral("Export\\Include");
const QString kExclude = QStringLiteral("Export\\Exclude");
const QString kGeneral = QStringLiteral("Export\\General");
const QString kEvents = QStringLiteral("Export\\Events");

// Counts the characters at run time, so it also takes names put together by StoredName. The name
// must end in a zero and must not be null.
RegName Name(const char16_t* name)
{
    return MakeStringType(name, int32_t(std::char_traits<char16_t>::length(name)));
}

// Gives 1 or 0 and not a bool, because the check box members are ints. A missing value counts as
// on unless the caller says otherwise, as step 2 does.
int ReadFlag(const QString& section, const char16_t* name, bool byDefault = true)
{
    return RegReadBool(section, Name(name), byDefault) ? 1 : 0;
}

// Whether the section holds a value of the name that reads as a number.
bool IsStored(const QString& section, const char16_t* name)
{
    // INT32_MIN is passed as the fallback, so getting it back means that nothing was found. A
    // stored INT32_MIN would count as missing too.
    return RegReadInt(section, Name(name), INT32_MIN) != INT32_MIN;
}

// Without a wizard the answer is false, so the pages then use the GEDCOM half of their pairs.
bool IsWebSite(const CExportWizard* wizard)
{
    return wizard && (wizard->GetFormat() == ExportFormatHTML || wizard->GetFormat() == ExportFormatHTML5);
}

// A GEDCOM file and the web sites each keep their own "lived after" year.
const char16_t* LivingAfterYearName(bool site)
{
    return site ? u"WebLivingAfterYear" : u"LivingAfterYear";
}

// Only 1 is written as on; 0 and every other number are written as off.
void WriteFlag(const QString& section, const char16_t* name, int value)
{
    RegWriteBool(section, Name(name), value == 1);
}

// A control that the page does not have is passed over, here and in the helpers below.
void EnableControl(const QWidget* page, uint32_t id, bool on)
{
    if (QWidget* w = Platform::GetDlgItem(page, int(id)))
        w->setEnabled(on);
}

void ShowControl(const QWidget* page, uint32_t id, bool on)
{
    if (QWidget* w = Platform::GetDlgItem(page, int(id)))
        w->setVisible(on);
}

// A missing button counts as not checked.
bool IsChecked(const QWidget* page, uint32_t id)
{
    auto* b = Platform::GetDlgItemAs<QAbstractButton>(page, int(id));
    return b && b->isChecked();
}

// The signal clicked comes from the user's click and not from setChecked, so a handler may set
// buttons without calling itself. With receiver as the context the connection ends when that
// object is destroyed, which keeps handlers that capture the page from running after it is gone.
void OnClick(QObject* receiver, const QWidget* page, uint32_t id, std::function<void()> handler)
{
    if (auto* b = Platform::GetDlgItemAs<QAbstractButton>(page, int(id)))
        QObject::connect(b, &QAbstractButton::clicked, receiver, std::move(handler));
}

} // namespace

// The order of m_defaults matters: false selects the GEDCOM default at index 0, true the web site
// default at index 1. m_forms is indexed in the same way.
CFormsChoice::CFormsChoice(const char16_t* name, bool gedcomDefault, bool siteDefault)
    : m_pName(name), m_defaults{gedcomDefault, siteDefault}
{
}

// A choice named "Notes" would be stored as "Notes" for GEDCOM and as "WebNotes" for the web
// sites.
std::u16string CFormsChoice::StoredName(bool site) const
{
    return site ? u"Web" + std::u16string(m_pName) : std::u16string(m_pName);
}

// Loads both forms at once, so switching the form later needs no registry access. kept records
// whether the value was really stored or is only the default.
void CFormsChoice::Load(const QString& section)
{
    for (const bool site : {false, true}) {
        const std::u16string name = StoredName(site);
        m_forms[site].value = RegReadBool(section, Name(name.c_str()), m_defaults[site]);
        m_forms[site].kept = IsStored(section, name.c_str());
    }
}

// A choice the user makes is marked as kept even when it equals the default, so that Save writes
// it.
void CFormsChoice::Choose(bool site, bool on)
{
    m_forms[site] = {on, true};
}

// A default the user never touched is not written. The value stays missing, and the next Load
// takes the default again.
void CFormsChoice::Save(const QString& section, bool site) const
{
    if (m_forms[site].kept)
        RegWriteBool(section, Name(StoredName(site).c_str()), m_forms[site].value);
}

// Radio buttons cannot wrap their text: each paragraph is broken at blanks
// to the button's width.
void WrapButtonText(QAbstractButton* button)
{
    const QFontMetrics metrics(button->font());
    // Leaves the font's height and 8 pixels free beside the text. A button 200 wide with a font 16
    // high has 176 for its words.
    const int room = button->width() - metrics.height() - 8;
    QStringList lines;
    // Breaks already in the text are kept. A second call therefore takes the breaks of the first
    // as paragraph ends and never joins those lines again.
    for (const QString& paragraph : button->text().split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            // The & that marks the shortcut key takes no width on the button, so it is removed
            // from a copy before measuring. A word wider than the room still gets a line, since a
            // break is made only when the line already holds something.
            if (!line.isEmpty() && metrics.horizontalAdvance(QString(candidate).remove(u'&')) > room) {
                lines.append(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // Adds the rest of the paragraph. An empty paragraph adds an empty line, so blank lines in
        // the text survive.
        lines.append(line);
    }
    button->setText(lines.join(u'\n'));
}

// ---------------------------------------------------------------- step 1

CExportFormatPage::CExportFormatPage() : CExportWizardPage(IDD_EXPORT_FORMAT) {}

// The registry may hold any number; all but the two web forms count as GEDCOM here, while
// m_nFormat itself is left alone.
int32_t CExportFormatPage::GetFormat() const
{
    return m_nFormat == ExportFormatHTML || m_nFormat == ExportFormatHTML5 ? m_nFormat : ExportFormatGEDCOM;
}

// m_nFormat is settled before the base class runs, since both DoDataExchange and PictureId work
// from it.
bool CExportFormatPage::OnInitDialog()
{
    m_nFormat = RegReadInt(kExport, Name(u"Format"), 0);
    // A form that is not offered opens on GEDCOM.
    if ((m_nFormat == ExportFormatHTML || m_nFormat == ExportFormatHTML5) && !CExportWizard::IsFormRegistered(m_nFormat))
        m_nFormat = ExportFormatGEDCOM;
    CExportWizardPage::OnInitDialog();
    const struct {
        uint32_t id;
        int32_t format;
    } radios[] = {{IDC_EXPORT_FORMAT_GEDCOM, ExportFormatGEDCOM},
                  {IDC_EXPORT_FORMAT_HTML, ExportFormatHTML},
                  {IDC_EXPORT_FORMAT_HTML5, ExportFormatHTML5}};
    for (const auto& r : radios) {
        if (auto* radio = GetDlgItemAs<QRadioButton>(int(r.id))) {
            WrapButtonText(radio);
            // A form that is not registered stays visible but cannot be clicked.
            radio->setEnabled(CExportWizard::IsFormRegistered(r.format));
            // A copy for the handler, because the table is gone when the click comes.
            const int32_t format = r.format;
            connect(radio, &QRadioButton::clicked, this, [this, format] { OnFormatClicked(format); });
        }
    }
    return true;
}

void CExportFormatPage::DoDataExchange(CDataExchange* pDX)
{
    // Only the first button is named. As in MFC, the number is a place within the group, so the
    // buttons must follow each other in the order of the format values.
    Platform::DDX_Radio(pDX, int(IDC_EXPORT_FORMAT_GEDCOM), m_nFormat);
}

// Tells the wizard at once, so that the following pages see the new form, and changes the picture
// to match. m_nFormat is not set here; it follows through DoDataExchange.
void CExportFormatPage::OnFormatClicked(int32_t format)
{
    CExportWizard* wizard = GetWizard();
    if (!wizard)
        return;
    wizard->SetFormat(format);
    if (m_pPicture)
        m_pPicture->LoadMetaFile(ExportPictureOf(format));
}

uint32_t CExportFormatPage::PictureId() const
{
    return ExportPictureOf(m_nFormat);
}

bool CExportFormatPage::OnSetActive()
{
    // Gives the wizard a form even when the user clicks no button and simply goes on with the
    // stored one.
    if (CExportWizard* wizard = GetWizard())
        wizard->SetFormat(GetFormat());
    return CExportWizardPage::OnSetActive();
}

void CExportFormatPage::SaveSettings()
{
    RegWriteInt(kExport, Name(u"Format"), m_nFormat);
}

// ---------------------------------------------------------------- step 2

namespace {

// The five choices of persons, in the order of their values.
constexpr uint32_t kSelectionIds[] = {IDC_EXPORT_ALL, IDC_EXPORT_MARKED, IDC_EXPORT_ANCESTORS, IDC_EXPORT_DESCENDANTS,
                                      IDC_EXPORT_SEARCH_RESULT};

} // namespace

CExportIncludePage::CExportIncludePage() : CExportWizardPage(IDD_EXPORT_INCLUDE)
{
    SubclassControl(IDC_EXPORT_ANCESTOR_GENERATIONS, &m_pAncestorGenerations);
    SubclassControl(IDC_EXPORT_DESCENDANT_GENERATIONS, &m_pDescendantGenerations);
}

bool CExportIncludePage::OnInitDialog()
{
    m_nMaxDescendantGenerations = uint32_t(RegReadInt(kInclude, Name(u"MaxDescendantGenerations"), 1000));
    m_nMaxAncestorGenerations = uint32_t(RegReadInt(kInclude, Name(u"MaxAncestorGenerations"), 1000));
    m_nSelection = RegReadInt(kInclude, Name(u"Selection"), 0);
    m_nParentsAndSpousesParents = ReadFlag(kInclude, u"ParentsAndSpousesParents", false);
    m_nSpousesAndChildren = ReadFlag(kInclude, u"SpousesAndChildren", false);
    m_nSiblingsAndSpouses = ReadFlag(kInclude, u"SiblingsAndSpouses", false);
    m_nDescendantsAndSpouses = ReadFlag(kInclude, u"DescendantsAndSpouses", false);
    m_nSpouses = ReadFlag(kInclude, u"Spouses", false);
    CExportWizardPage::OnInitDialog();
    // Each handler captures its own copy of n, which is the number of the choice and its index in
    // kSelectionIds.
    for (int32_t n = 0; n < 5; ++n)
        OnClick(this, this, kSelectionIds[n], [this, n] { SetSelection(n); });
    // Comes after the base class's OnInitDialog, because it works on the buttons themselves and
    // reads them back.
    SetSelection(m_nSelection);
    return true;
}

void CExportIncludePage::DoDataExchange(CDataExchange* pDX)
{
    using namespace Platform;
    DDX_Check(pDX, int(IDC_EXPORT_SPOUSES_AND_CHILDREN), m_nSpousesAndChildren);
    DDX_Check(pDX, int(IDC_EXPORT_PARENTS), m_nParentsAndSpousesParents);
    DDX_Check(pDX, int(IDC_EXPORT_SIBLINGS), m_nSiblingsAndSpouses);
    DDX_Check(pDX, int(IDC_EXPORT_ANCESTORS_DESCENDANTS), m_nDescendantsAndSpouses);
    DDX_Text(pDX, int(IDC_EXPORT_ANCESTOR_GENERATIONS), m_nMaxAncestorGenerations);
    // The range check follows directly on the exchange of the same field. As in MFC, a failed
    // check refers to the control exchanged last, so the pairs must not be pulled apart.
    DDV_MinMaxUInt(pDX, m_nMaxAncestorGenerations, 1, 1000);
    DDX_Check(pDX, int(IDC_EXPORT_DESCENDANTS_SPOUSES), m_nSpouses);
    DDX_Text(pDX, int(IDC_EXPORT_DESCENDANT_GENERATIONS), m_nMaxDescendantGenerations);
    DDV_MinMaxUInt(pDX, m_nMaxDescendantGenerations, 1, 1000);
}

// Checks one of the five buttons, clears the others, and enables just the options that belong to
// it. Selection 2 checks the ancestors button, enables siblings, descendants and the number of
// ancestor generations, and disables the options of the marked persons and of the descendants.
// Selections 0 and 4 have no options, so all of them are disabled.
void CExportIncludePage::SetSelection(int32_t selection)
{
    m_nSelection = selection;
    for (int32_t n = 0; n < 5; ++n)
        Platform::CheckDlgButton(this, int(kSelectionIds[n]), n == selection ? 1 : 0);
    const bool marked = IsChecked(this, IDC_EXPORT_MARKED);
    const bool ancestors = IsChecked(this, IDC_EXPORT_ANCESTORS);
    const bool descendants = IsChecked(this, IDC_EXPORT_DESCENDANTS);
    for (uint32_t id : {IDC_EXPORT_SPOUSES_AND_CHILDREN, IDC_EXPORT_PARENTS})
        EnableControl(this, id, marked);
    for (uint32_t id : {IDC_EXPORT_SIBLINGS, IDC_EXPORT_ANCESTORS_DESCENDANTS, IDC_EXPORT_ANCESTOR_GENERATIONS_LABEL,
                        IDC_EXPORT_ANCESTOR_GENERATIONS})
        EnableControl(this, id, ancestors);
    for (uint32_t id : {IDC_EXPORT_DESCENDANTS_SPOUSES, IDC_EXPORT_DESCENDANT_GENERATIONS_LABEL,
                        IDC_EXPORT_DESCENDANT_GENERATIONS})
        EnableControl(this, id, descendants);
}

// Copies the options of all choices, also the disabled ones, which keep their last values.
// Selection tells which of them belong to the choice made.
void CExportIncludePage::GetSelection(ExportSelectionType& s) const
{
    s.Selection = m_nSelection;
    s.SpousesAndChildren = m_nSpousesAndChildren == 1;
    s.ParentsAndSpousesParents = m_nParentsAndSpousesParents == 1;
    s.SiblingsAndSpouses = m_nSiblingsAndSpouses == 1;
    s.DescendantsAndSpouses = m_nDescendantsAndSpouses == 1;
    s.MaxAncestorGenerations = int32_t(m_nMaxAncestorGenerations);
    s.Spouses = m_nSpouses == 1;
    s.MaxDescendantGenerations = int32_t(m_nMaxDescendantGenerations);
}

void CExportIncludePage::SaveSettings()
{
    RegWriteInt(kInclude, Name(u"MaxDescendantGenerations"), int32_t(m_nMaxDescendantGenerations));
    RegWriteInt(kInclude, Name(u"MaxAncestorGenerations"), int32_t(m_nMaxAncestorGenerations));
    RegWriteInt(kInclude, Name(u"Selection"), m_nSelection);
    WriteFlag(kInclude, u"ParentsAndSpousesParents", m_nParentsAndSpousesParents);
    WriteFlag(kInclude, u"SpousesAndChildren", m_nSpousesAndChildren);
    WriteFlag(kInclude, u"SiblingsAndSpouses", m_nSiblingsAndSpouses);
    WriteFlag(kInclude, u"DescendantsAndSpouses", m_nDescendantsAndSpouses);
    WriteFlag(kInclude, u"Spouses", m_nSpouses);
}

// ---------------------------------------------------------------- step 3

CExportExcludePage::CExportExcludePage() : CExportWizardPage(IDD_EXPORT_EXCLUDE) {}

bool CExportExcludePage::OnInitDialog()
{
    // The year offered when none is stored: a hundred years back, so 1925 for a wizard opened in
    // 2025.
    const int32_t year = CDate::Today().GetYear() - 100;
    m_bBornAfter = RegReadBool(kExclude, Name(u"BornAfter"), false);
    m_nBornAfterYear = RegReadInt(kExclude, Name(u"BornAfterYear"), year);
    m_livingAfter.Load(kExclude);
    m_bLivingAfter = m_livingAfter.Get(IsWebSite(GetWizard()));
    for (const bool site : {false, true})
        m_livingAfterYears[site] = RegReadInt(kExclude, Name(LivingAfterYearName(site)), year);
    // Notes whose year the edit holds. DoDataExchange relies on it to put the typed year into the
    // right half of the pair.
    m_bYearOfSite = IsWebSite(GetWizard());
    m_nLivingAfterYear = m_livingAfterYears[m_bYearOfSite];
    m_bUnderAge = RegReadBool(kExclude, Name(u"UnderAge"), false);
    m_nUnderAgeYears = RegReadInt(kExclude, Name(u"UnderAgeYears"), 10);
    CExportWizardPage::OnInitDialog();
    const struct {
        uint32_t check;
        uint32_t edit;
        // Points to a member of the page and not to a copy, so the click handlers change the
        // page's own flags.
        bool* flag;
    } rules[] = {{IDC_EXPORT_BORN_AFTER, IDC_EXPORT_BORN_AFTER_YEAR, &m_bBornAfter},
                 {IDC_EXPORT_LIVING_AFTER, IDC_EXPORT_LIVING_AFTER_YEAR, &m_bLivingAfter},
                 {IDC_EXPORT_UNDER_AGE, IDC_EXPORT_UNDER_AGE_YEARS, &m_bUnderAge}};
    for (const auto& rule : rules) {
        // The three check boxes are not part of DoDataExchange, so they are set here and read back
        // in OnRuleClicked.
        Platform::CheckDlgButton(this, int(rule.check), *rule.flag ? 1 : 0);
        EnableControl(this, rule.edit, *rule.flag);
        // The ids and the pointer are copied out of the table, which does not outlive this method;
        // the flags pointed to live as long as the page.
        const uint32_t check = rule.check, edit = rule.edit;
        bool* flag = rule.flag;
        OnClick(this, this, check, [this, check, edit, flag] { OnRuleClicked(check, edit, *flag); });
    }
    return true;
}

// Brings the page in line with the current form. If GEDCOM keeps 1920 and the web sites 1950,
// changing from GEDCOM to a web site shows 1950; a year typed now goes to the web sites' half, and
// 1920 is there again when the user returns to GEDCOM.
bool CExportExcludePage::OnSetActive()
{
    const bool result = CExportWizardPage::OnSetActive();
    const bool site = IsWebSite(GetWizard());
    m_bLivingAfter = m_livingAfter.Get(site);
    Platform::CheckDlgButton(this, int(IDC_EXPORT_LIVING_AFTER), m_bLivingAfter ? 1 : 0);
    EnableControl(this, IDC_EXPORT_LIVING_AFTER_YEAR, m_bLivingAfter);
    // The year the form keeps, with what the user typed there before.
    m_bYearOfSite = site;
    m_nLivingAfterYear = m_livingAfterYears[site];
    if (auto* edit = GetDlgItemAs<QLineEdit>(int(IDC_EXPORT_LIVING_AFTER_YEAR)))
        edit->setText(QString::number(m_nLivingAfterYear));
    return result;
}

void CExportExcludePage::DoDataExchange(CDataExchange* pDX)
{
    using namespace Platform;
    DDX_Text(pDX, int(IDC_EXPORT_BORN_AFTER_YEAR), m_nBornAfterYear);
    DDV_MinMaxInt(pDX, m_nBornAfterYear, 0, 9999);
    DDX_Text(pDX, int(IDC_EXPORT_LIVING_AFTER_YEAR), m_nLivingAfterYear);
    DDV_MinMaxInt(pDX, m_nLivingAfterYear, 0, 9999);
    // Only reading from the controls may change the pair. The index is m_bYearOfSite and not the
    // wizard's current form, because the form can change while the edit still shows the other
    // one's year.
    if (pDX->m_bSaveAndValidate)
        m_livingAfterYears[m_bYearOfSite] = m_nLivingAfterYear;
    DDX_Text(pDX, int(IDC_EXPORT_UNDER_AGE_YEARS), m_nUnderAgeYears);
    DDV_MinMaxInt(pDX, m_nUnderAgeYears, 0, 200);
}

// flag refers to one of the page's members, so the new state is in place for GetSelection. The
// "living after" rule is also recorded in m_livingAfter, since each form keeps its own answer and
// OnSetActive reads it from there.
void CExportExcludePage::OnRuleClicked(uint32_t checkId, uint32_t editId, bool& flag)
{
    flag = IsChecked(this, checkId);
    if (checkId == IDC_EXPORT_LIVING_AFTER)
        m_livingAfter.Choose(IsWebSite(GetWizard()), flag);
    EnableControl(this, editId, flag);
    SetModified();
}

void CExportExcludePage::GetSelection(ExportSelectionType& s) const
{
    s.BornAfter = m_bBornAfter;
    s.BornAfterYear = m_nBornAfterYear;
    s.LivingAfter = m_bLivingAfter;
    // Taken from the pair by the current form; m_nLivingAfterYear belongs to the form the edit
    // last showed.
    s.LivingAfterYear = m_livingAfterYears[IsWebSite(GetWizard())];
    s.UnderAge = m_bUnderAge;
    s.UnderAgeYears = m_nUnderAgeYears;
}

void CExportExcludePage::SaveSettings()
{
    RegWriteBool(kExclude, Name(u"BornAfter"), m_bBornAfter);
    RegWriteInt(kExclude, Name(u"BornAfterYear"), m_nBornAfterYear);
    // Writes the current form's choice and year only; what the registry holds for the other form
    // stays as it is.
    const bool site = IsWebSite(GetWizard());
    m_livingAfter.Save(kExclude, site);
    RegWriteInt(kExclude, Name(LivingAfterYearName(site)), m_livingAfterYears[site]);
    RegWriteBool(kExclude, Name(u"UnderAge"), m_bUnderAge);
    RegWriteInt(kExclude, Name(u"UnderAgeYears"), m_nUnderAgeYears);
}

// ---------------------------------------------------------------- step 4

CExportGeneralPage::CExportGeneralPage() : CExportWizardPage(IDD_EXPORT_GENERAL) {}

bool CExportGeneralPage::OnInitDialog()
{
    m_nIncludeNotes = ReadFlag(kGeneral, u"IncludeNotes");
    m_confidential.Load(kGeneral);
    // The check box shows one form's answer at a time; m_confidential holds both.
    m_nIncludeConfidentialNotes = m_confidential.Get(IsWebSite(GetWizard())) ? 1 : 0;
    m_nIncludeToDoNotes = ReadFlag(kGeneral, u"IncludeToDoNotes");
    m_nIncludeReferenceNumbers = ReadFlag(kGeneral, u"IncludeReferenceNumbers");
    m_nIncludeTitles = ReadFlag(kGeneral, u"IncludeTitles");
    m_nIncludeOccupations = ReadFlag(kGeneral, u"IncludeOccupations");
    CExportWizardPage::OnInitDialog();
    // Confidential notes can be chosen only while notes are included. The state is set once here
    // and then follows each click on the notes box.
    EnableControl(this, IDC_EXPORT_CONFIDENTIAL_NOTES, m_nIncludeNotes == 1);
    OnClick(this, this, IDC_EXPORT_NOTES,
            [this] { EnableControl(this, IDC_EXPORT_CONFIDENTIAL_NOTES, IsChecked(this, IDC_EXPORT_NOTES)); });
    OnClick(this, this, IDC_EXPORT_CONFIDENTIAL_NOTES, [this] {
        // Records the click for the current form at once, so the answer is still there after a
        // change of form.
        m_confidential.Choose(IsWebSite(GetWizard()), IsChecked(this, IDC_EXPORT_CONFIDENTIAL_NOTES));
    });
    return true;
}

void CExportGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    using namespace Platform;
    DDX_Check(pDX, int(IDC_EXPORT_NOTES), m_nIncludeNotes);
    DDX_Check(pDX, int(IDC_EXPORT_CONFIDENTIAL_NOTES), m_nIncludeConfidentialNotes);
    DDX_Check(pDX, int(IDC_EXPORT_TODO_NOTES), m_nIncludeToDoNotes);
    DDX_Check(pDX, int(IDC_EXPORT_REFERENCE_NUMBERS), m_nIncludeReferenceNumbers);
    DDX_Check(pDX, int(IDC_EXPORT_TITLES), m_nIncludeTitles);
    DDX_Check(pDX, int(IDC_EXPORT_OCCUPATIONS), m_nIncludeOccupations);
}

bool CExportGeneralPage::OnSetActive()
{
    const bool result = CExportWizardPage::OnSetActive();
    // The web sites take these details from the diagram settings.
    if (const CExportWizard* wizard = GetWizard()) {
        const int32_t format = wizard->GetFormat();
        // For a format outside this range the controls keep the visibility they have.
        if (format >= ExportFormatGEDCOM && format <= ExportFormatHTML5) {
            for (uint32_t id : {IDC_EXPORT_TODO_NOTES, IDC_EXPORT_REFERENCE_NUMBERS, IDC_EXPORT_TITLES,
                                IDC_EXPORT_OCCUPATIONS})
                ShowControl(this, id, format == ExportFormatGEDCOM);
        }
    }
    // The form may have changed since the page was last shown, so the box is set again from that
    // form's answer.
    m_nIncludeConfidentialNotes = m_confidential.Get(IsWebSite(GetWizard())) ? 1 : 0;
    Platform::CheckDlgButton(this, int(IDC_EXPORT_CONFIDENTIAL_NOTES), m_nIncludeConfidentialNotes);
    return result;
}

// Options hidden for the web sites are saved as well, with the values they last had. The
// confidential notes go through m_confidential, so that they land under the current form's name.
void CExportGeneralPage::SaveSettings()
{
    WriteFlag(kGeneral, u"IncludeNotes", m_nIncludeNotes);
    m_confidential.Save(kGeneral, IsWebSite(GetWizard()));
    WriteFlag(kGeneral, u"IncludeToDoNotes", m_nIncludeToDoNotes);
    WriteFlag(kGeneral, u"IncludeReferenceNumbers", m_nIncludeReferenceNumbers);
    WriteFlag(kGeneral, u"IncludeTitles", m_nIncludeTitles);
    WriteFlag(kGeneral, u"IncludeOccupations", m_nIncludeOccupations);
}

// ---------------------------------------------------------------- step 5

CExportEventsPage::CExportEventsPage() : CExportWizardPage(IDD_EXPORT_EVENTS)
{
    SubclassControl(IDC_EXPORT_EVENT_TYPES, &m_pList);
    SubclassControl(IDC_EXPORT_QUALITY, &m_pQuality);
}

bool CExportEventsPage::OnInitDialog()
{
    CWaitCursor wait;
    m_nIncludeNotes = ReadFlag(kEvents, u"IncludeNotes");
    m_confidential.Load(kEvents);
    m_nIncludeConfidentialNotes = m_confidential.Get(IsWebSite(GetWizard())) ? 1 : 0;
    m_nIncludePlaceNotes = ReadFlag(kEvents, u"IncludePlaceNotes");
    m_nIncludeSources = ReadFlag(kEvents, u"IncludeSources");
    m_nIncludeSourceCitations = ReadFlag(kEvents, u"IncludeSourceCitations");
    m_nIncludeCauseOfDeath = ReadFlag(kEvents, u"IncludeCauseOfDeath");
    m_nQuality = ToEnum0To4(RegReadInt(kEvents, Name(u"Quality"), 4));
    CExportWizardPage::OnInitDialog();
    // The list loads its own settings from the section of this page, the same one SaveSettings
    // gives it.
    if (m_pList) {
        RunGuarded([&] { m_pList->LoadSettings(kEvents, true); });
    }
    EnableControl(this, IDC_EXPORT_CONFIDENTIAL_NOTES, m_nIncludeNotes == 1);
    // Citations depend on sources in the same way as confidential notes depend on notes.
    EnableControl(this, IDC_EXPORT_CITATIONS, m_nIncludeSources == 1);
    OnClick(this, this, IDC_EXPORT_NOTES,
            [this] { EnableControl(this, IDC_EXPORT_CONFIDENTIAL_NOTES, IsChecked(this, IDC_EXPORT_NOTES)); });
    OnClick(this, this, IDC_EXPORT_CONFIDENTIAL_NOTES, [this] {
        m_confidential.Choose(IsWebSite(GetWizard()), IsChecked(this, IDC_EXPORT_CONFIDENTIAL_NOTES));
    });
    OnClick(this, this, IDC_EXPORT_SOURCES,
            [this] { EnableControl(this, IDC_EXPORT_CITATIONS, IsChecked(this, IDC_EXPORT_SOURCES)); });
    if (m_pQuality) {
        // The order matters: the items must exist before one can be selected, and the handler is
        // connected last. Adding the first item to an empty combo box already changes its index,
        // and a handler connected earlier would replace the loaded m_nQuality before SetQuality
        // could use it.
        m_pQuality->FillItems();
        m_pQuality->SetQuality(m_nQuality);
        connect(m_pQuality, &QComboBox::currentIndexChanged, this, [this] { m_nQuality = m_pQuality->GetQuality(); });
    }
    return true;
}

void CExportEventsPage::DoDataExchange(CDataExchange* pDX)
{
    using namespace Platform;
    DDX_Check(pDX, int(IDC_EXPORT_NOTES), m_nIncludeNotes);
    DDX_Check(pDX, int(IDC_EXPORT_CONFIDENTIAL_NOTES), m_nIncludeConfidentialNotes);
    DDX_Check(pDX, int(IDC_EXPORT_PLACE_NOTES), m_nIncludePlaceNotes);
    DDX_Check(pDX, int(IDC_EXPORT_SOURCES), m_nIncludeSources);
    DDX_Check(pDX, int(IDC_EXPORT_CITATIONS), m_nIncludeSourceCitations);
    DDX_Check(pDX, int(IDC_EXPORT_CAUSE_OF_DEATH), m_nIncludeCauseOfDeath);
}

bool CExportEventsPage::OnSetActive()
{
    const bool result = CExportWizardPage::OnSetActive();
    if (const CExportWizard* wizard = GetWizard()) {
        const int32_t format = wizard->GetFormat();
        // Cause of death is offered for GEDCOM only; the page's other controls stay visible for
        // every form.
        if (format >= ExportFormatGEDCOM && format <= ExportFormatHTML5)
            ShowControl(this, IDC_EXPORT_CAUSE_OF_DEATH, format == ExportFormatGEDCOM);
    }
    m_nIncludeConfidentialNotes = m_confidential.Get(IsWebSite(GetWizard())) ? 1 : 0;
    Platform::CheckDlgButton(this, int(IDC_EXPORT_CONFIDENTIAL_NOTES), m_nIncludeConfidentialNotes);
    return result;
}

int CExportEventsPage::OnWizardNext()
{
    // The first step of the chosen form; the other forms' pages are skipped.
    CExportWizard* wizard = GetWizard();
    // As in MFC, 0 goes on to the next page in order, which here is the first GEDCOM step.
    if (!wizard || wizard->GetFormat() == ExportFormatGEDCOM)
        return 0;
    // Any other form names its first page by template id, and the wizard jumps there. If that page
    // does not exist, the answer falls back to 0.
    const Platform::CPropertyPage* first = wizard->GetPage(wizard->GetFirstPageOf(wizard->GetFormat()));
    return first ? int(first->GetTemplateId()) : 0;
}

// Without the list control the result is a default CEventClasses.
CEventClasses CExportEventsPage::GetEventClasses() const
{
    return m_pList ? m_pList->GetEventClasses() : CEventClasses();
}

void CExportEventsPage::SaveSettings()
{
    WriteFlag(kEvents, u"IncludeNotes", m_nIncludeNotes);
    // Saves the answer of the current form only, and only if it was stored before or chosen by the
    // user.
    m_confidential.Save(kEvents, IsWebSite(GetWizard()));
    WriteFlag(kEvents, u"IncludePlaceNotes", m_nIncludePlaceNotes);
    WriteFlag(kEvents, u"IncludeSources", m_nIncludeSources);
    WriteFlag(kEvents, u"IncludeSourceCitations", m_nIncludeSourceCitations);
    WriteFlag(kEvents, u"IncludeCauseOfDeath", m_nIncludeCauseOfDeath);
    RegWriteInt(kEvents, Name(u"Quality"), ToEnum0To4(m_nQuality));
    if (m_pList)
        m_pList->SaveSettings(kEvents);
}

} // namespace Tolvhus
