/*
 * Runs the property pages on which a report's general settings, margins, person filter and
 * birthday contents are edited. Each page holds plain members that the caller fills beforehand and
 * reads afterwards, and DoDataExchange moves them to and from the controls. On the general page,
 * font, language and orientation also change their members at once through handlers, so that the
 * sample and the picture can follow. A static hook can stand in for the font dialog.
 */
#include "reports/ReportSettingsPages.h"

#include "app/SettingsPageHelpers.h"
#include "app/controls/ControlSupport.h"
#include "app/controls/EnhMetaFileCtrl.h"
#include "app/controls/Pickers.h"
#include "foundation/Language.h"
#include "foundation/TextHelpers.h"
#include "platform/DataExchange.h"
#include "reports/Report.h"
#include "reports/ReportIds.h"

#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>

namespace Tolvhus {

using namespace SettingsPages;

// Goes through a bool for DDX_Check and writes the byte back in both directions, so a stored 4
// shows as checked and becomes 1.
void DDX_Flag(Platform::CDataExchange* pDX, int id, uint8_t& flag)
{
    bool on = flag != 0;
    Platform::DDX_Check(pDX, id, on);
    flag = on ? 1 : 0;
}

namespace {

CReportSettingsGeneralPage::FontDialog& FontDialogHook()
{
    // Created empty on the first call and shared by all general pages; while it is empty,
    // OnChangeFont opens the Qt dialog.
    static CReportSettingsGeneralPage::FontDialog s_hook;
    return s_hook;
}

// The kind's icon at a size class on a static.
void ShowIcon(const Platform::CPropertyPage* page, uint32_t control, uint32_t icon, int sizeClass)
{
    if (auto* label = page->GetDlgItemAs<QLabel>(int(control))) {
        // Size class 1 follows the small icon size; other classes are drawn 32 pixels square.
        const int edge = sizeClass == 1 ? Controls::SmallIconSize() : 32;
        label->setPixmap(Controls::LoadIconOfClass(icon, sizeClass).pixmap(edge, edge));
        label->setAlignment(Qt::AlignCenter);
    }
}

} // namespace

// General page -------------------------------------------------------------

CReportSettingsGeneralPage::CReportSettingsGeneralPage() : CPropertyPage(IDD_REPORT_GENERAL)
{
    SubclassControl(int(IDC_REPORT_LANGUAGE), &m_pLanguage);
    // The click sets the member directly instead of waiting for an exchange, because
    // UpdateOrientationPicture reads it straight away.
    MapCommand(IDC_REPORT_PORTRAIT, [this] {
        m_nOrientation = 0;
        UpdateOrientationPicture();
    });
    MapCommand(IDC_REPORT_LANDSCAPE, [this] {
        m_nOrientation = 1;
        UpdateOrientationPicture();
    });
    MapCommand(IDC_REPORT_CHANGE_FONT, [this] { OnChangeFont(); });
}

void CReportSettingsGeneralPage::SetFontDialog(FontDialog dialog)
{
    FontDialogHook() = std::move(dialog);
}

// Font and language are absent here: OnChangeFont and OnLanguageChanged write their members as
// soon as the user chooses.
void CReportSettingsGeneralPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    Platform::DDX_Text(pDX, int(IDC_REPORT_NAME), m_strName);
    Platform::DDX_Text(pDX, int(IDC_REPORT_DESCRIPTION), m_strDescription);
    Platform::DDX_Radio(pDX, int(IDC_REPORT_PORTRAIT), m_nOrientation);
}

bool CReportSettingsGeneralPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The range check guards the index into IDI_REPORT_KINDS; a type outside it just gets no icon.
    if (m_nType >= 0 && m_nType < CReport::TypeCount)
        ShowIcon(this, IDC_REPORT_KIND_ICON, IDI_REPORT_KINDS[m_nType], 3);
    if (auto* name = GetDlgItemAs<QLabel>(int(IDC_REPORT_KIND_NAME)))
        name->setText(GetReportTypeName(m_nType, g_nProgramLanguage));
    ShowIcon(this, IDC_REPORT_FONT_ICON, IDI_REPORT_FONT, 1);
    if (m_pLanguage) {
        m_pLanguage->FillLanguages();
        m_pLanguage->SetLanguage(m_nLanguage);
        m_pLanguage->setEnabled(m_bLanguageEnabled);
        // Connected last on purpose: filling the box or selecting in it can change the index, and
        // OnLanguageChanged would then overwrite m_nLanguage before it has been shown.
        connect(m_pLanguage, &QComboBox::currentIndexChanged, this, [this] { OnLanguageChanged(); });
    }
    UpdateSample();
    UpdateOrientationPicture();
    return true;
}

void CReportSettingsGeneralPage::OnLanguageChanged()
{
    if (!m_pLanguage)
        return;
    // The old language must be saved first, since the default name to compare with is still
    // written in it.
    const int32_t previous = m_nLanguage;
    m_nLanguage = m_pLanguage->GetLanguage();
    // A default name follows the language; a name the user typed stays.
    if (auto* edit = GetDlgItemAs<QLineEdit>(int(IDC_REPORT_NAME))) {
        // Tests the text in the box, not m_strName, which does not see typing until the next
        // exchange.
        if (edit->text() == GetReportTypeName(m_nType, previous))
            edit->setText(GetReportTypeName(m_nType, m_nLanguage));
    }
}

QFont CReportSettingsGeneralPage::GetSampleFont() const
{
    // A longer face name is cut to 31 characters in the font; the member keeps its full text
    // unless a font is chosen.
    QFont font(m_strFontFace.left(31));
    // Tenths become points: 115 gives 11.5. Zero or a negative size falls back to 1 point, because
    // Qt requires a size above zero.
    font.setPointSizeF(m_nFontSize / 10.0 > 0 ? m_nFontSize / 10.0 : 1.0);
    font.setBold(m_bBold);
    font.setItalic(m_bItalic);
    return font;
}

void CReportSettingsGeneralPage::UpdateSample()
{
    if (auto* sample = GetDlgItemAs<QLabel>(int(IDC_REPORT_FONT_SAMPLE))) {
        sample->setFont(GetSampleFont());
        sample->setText(QStringLiteral("AaBbCcXxYyZz"));
    }
}

void CReportSettingsGeneralPage::UpdateOrientationPicture()
{
    ShowIcon(this, IDC_REPORT_ORIENTATION_PICTURE, m_nOrientation == 1 ? IDI_REPORT_LANDSCAPE : IDI_REPORT_PORTRAIT,
             3);
}

// Starts from the sample's font and copies the result back only on OK, so a cancelled dialog
// leaves the four font members as they were.
void CReportSettingsGeneralPage::OnChangeFont()
{
    QFont font = GetSampleFont();
    bool chosen = false;
    if (const FontDialog& hook = FontDialogHook()) {
        chosen = hook(font);
    } else {
        // Scalable fonts only: the PDF files embed them.
        font = QFontDialog::getFont(&chosen, font, this, QString(), QFontDialog::ScalableFonts);
    }
    if (chosen) {
        m_strFontFace = font.family();
        // Back to tenths, with the half added for rounding: 11.5 points gives 115.5, cut to 115.
        m_nFontSize = int32_t(font.pointSizeF() * 10 + 0.5);
        // Weights above bold also count as bold, while demi-bold does not.
        m_bBold = font.weight() >= QFont::Bold;
        m_bItalic = font.italic();
    }
    UpdateSample();
}

// Margins page -------------------------------------------------------------

CReportSettingsMarginsPage::CReportSettingsMarginsPage() : CPropertyPage(IDD_REPORT_MARGINS)
{
    SubclassControl(int(IDC_REPORT_MARGINS_PICTURE), &m_pPicture);
}

void CReportSettingsMarginsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    // Pairing each control with the address of its member lets one loop serve both directions of
    // the exchange.
    const struct {
        uint32_t id;
        int32_t* value;
    } margins[] = {{IDC_REPORT_BOTTOM_MARGIN, &m_nBottom},
                   {IDC_REPORT_LEFT_MARGIN, &m_nLeft},
                   {IDC_REPORT_RIGHT_MARGIN, &m_nRight},
                   {IDC_REPORT_TOP_MARGIN, &m_nTop}};
    for (const auto& m : margins) {
        Platform::DDX_Text(pDX, int(m.id), *m.value);
        // Checked right after its own field is exchanged; 0 and 200 are themselves allowed.
        Platform::DDV_MinMaxInt(pDX, *m.value, 0, 200);
    }
}

bool CReportSettingsMarginsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Without the picture there is nothing to align to, so the edits stay where the dialog put
    // them.
    if (!m_pPicture)
        return true;
    m_pPicture->LoadMetaFile(IDR_REPORT_MARGINS_PICTURE);
    // The edits around the picture, each keeping its size.
    const QRect p = m_pPicture->geometry();
    const int W = p.width(), H = p.height();
    // Adds the width and height instead of using QRect::right() and bottom(), which give one pixel
    // less.
    const int left = p.x(), top = p.y(), right = p.x() + W, bottom = p.y() + H;
    auto place = [this](uint32_t id, int x, int y) {
        if (QWidget* edit = GetDlgItem(int(id)))
            edit->move(x, y);
    };
    // A missing edit yields an invalid size, but its width of -1 does no harm, as place then finds
    // no widget to move.
    auto size = [this](uint32_t id) {
        QWidget* edit = GetDlgItem(int(id));
        return edit ? edit->size() : QSize();
    };
    // The edit's lower right corner meets the picture's top edge 28/126 of the way across. With
    // left 100, W 252 and an edit 40 wide, x is 100 + 56 - 40 = 116. Multiplying first matters: 28
    // / 126 alone is 0 in integers.
    place(IDC_REPORT_LEFT_MARGIN, left + W * 28 / 126 - size(IDC_REPORT_LEFT_MARGIN).width(),
          top - size(IDC_REPORT_LEFT_MARGIN).height());
    place(IDC_REPORT_TOP_MARGIN, right, top + H * 18 / 169);
    place(IDC_REPORT_BOTTOM_MARGIN, left - size(IDC_REPORT_BOTTOM_MARGIN).width(), bottom - H * 34 / 169);
    place(IDC_REPORT_RIGHT_MARGIN, right - W * 32 / 126, bottom);
    return true;
}

// Person filter page -------------------------------------------------------

namespace {

const uint32_t kFilterRadios[] = {IDC_REPORT_FILTER_ACTIVE, IDC_REPORT_FILTER_ALL, IDC_REPORT_FILTER_ANCESTORS,
                                  IDC_REPORT_FILTER_DESCENDANTS, IDC_REPORT_FILTER_SEARCH};

} // namespace

CReportSettingsPersonFilterPage::CReportSettingsPersonFilterPage() : CPropertyPage(IDD_REPORT_PERSON_FILTER)
{
    // All five radios need the handler, since moving to any other choice must also disable the
    // boxes of the one left.
    for (uint32_t id : kFilterRadios)
        MapCommand(id, [this] { UpdateChecks(); });
}

void CReportSettingsPersonFilterPage::SetPersonFilter(int32_t filter)
{
    m_nFilter = ToEnum0To4(filter);
}

int32_t CReportSettingsPersonFilterPage::GetPersonFilter() const
{
    // Mapped on the way out too, because m_nFilter starts at -1 and is written by DDX_Radio; -1
    // reads back as 0.
    return ToEnum0To4(m_nFilter);
}

void CReportSettingsPersonFilterPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    Platform::DDX_Radio(pDX, int(IDC_REPORT_FILTER_ACTIVE), m_nFilter);
    Platform::DDX_Check(pDX, int(IDC_REPORT_ANCESTORS_FAMILIES), m_bAncestorsFamilies);
    Platform::DDX_Check(pDX, int(IDC_REPORT_ANCESTORS_DESCENDANTS), m_bAncestorsDescendants);
    Platform::DDX_Check(pDX, int(IDC_REPORT_DESCENDANTS_SPOUSES), m_bDescendantsSpouses);
}

bool CReportSettingsPersonFilterPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Must follow the base call, as it looks at the radios themselves and not at m_nFilter.
    UpdateChecks();
    return true;
}

// Only enabling changes here. A disabled box is still exchanged, so its getter can return true
// while another filter is selected.
void CReportSettingsPersonFilterPage::UpdateChecks()
{
    const bool ancestors = IsChecked(this, IDC_REPORT_FILTER_ANCESTORS);
    const bool descendants = IsChecked(this, IDC_REPORT_FILTER_DESCENDANTS);
    Enable(this, IDC_REPORT_ANCESTORS_FAMILIES, ancestors);
    Enable(this, IDC_REPORT_ANCESTORS_DESCENDANTS, ancestors);
    Enable(this, IDC_REPORT_DESCENDANTS_SPOUSES, descendants);
}

// Birthdays contents page --------------------------------------------------

CReportSettingsBirthdaysContentsPage::CReportSettingsBirthdaysContentsPage()
    : CPropertyPage(IDD_REPORT_BIRTHDAYS_CONTENTS)
{
}

// The two boxes do not depend on each other, so this page needs no handlers or start-up step.
void CReportSettingsBirthdaysContentsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    Platform::DDX_Check(pDX, int(IDC_REPORT_ONLY_LIVING), m_bLiving);
    Platform::DDX_Check(pDX, int(IDC_REPORT_ONLY_EVEN_10), m_bEven10);
}

} // namespace Tolvhus
