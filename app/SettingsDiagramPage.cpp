/*
 * Edits the global g_diagramSettings in place while the sheet is open. The constructor copies the
 * flags and the generation count into page members, OnInitDialog fills the controls, and the click
 * handlers write to the global and then call LayoutSample. The slider takes a slower path: OnOK
 * reads it into m_nMaxGenerations and Apply carries that to the global, so OnOK has to run before
 * Apply.
 */
#include "app/SettingsDiagramPage.h"

#include "app/AppIds.h"
#include "app/DiagramHooks.h"
#include "app/DiagramSettings.h"
#include "app/SettingsPageHelpers.h"
#include "app/controls/Pickers.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/WaitCursor.h"

#include <QFont>
#include <QFontInfo>
#include <QSlider>

namespace Tolvhus {

using namespace SettingsPages;

namespace {

using S = DiagramSettingsType;
using P = CSettingsDiagramPage;

// The ten check boxes with the diagram setting and the page member each sets.
const struct {
    uint32_t id;
    // Pointers to members let the constructor, OnInitDialog, OnShowFlag and Apply loop over this
    // one table. A new flag needs a row here and a field in both classes.
    bool S::*setting;
    bool P::*member;
} kShowFlags[] = {
    {IDC_SETTINGS_SHOW_SYMBOLS, &S::m_bShowSymbols, &P::m_bShowSymbols},
    {IDC_SETTINGS_SHOW_PLACES, &S::m_bShowPlaces, &P::m_bShowPlaces},
    {IDC_SETTINGS_SHOW_PHOTO, &S::m_bShowPhoto, &P::m_bShowPhoto},
    {IDC_SETTINGS_SHOW_SEX, &S::m_bShowSex, &P::m_bShowSex},
    {IDC_SETTINGS_SHOW_REFERENCE_NO, &S::m_bShowReferenceNo, &P::m_bShowReferenceNo},
    {IDC_SETTINGS_SHOW_TITLE, &S::m_bShowTitle, &P::m_bShowTitle},
    {IDC_SETTINGS_SHOW_COMPACT_NAME, &S::m_bShowCompactName, &P::m_bShowCompactName},
    {IDC_SETTINGS_SHOW_OCCUPATION, &S::m_bShowOccupation, &P::m_bShowOccupation},
    {IDC_SETTINGS_SHOW_AGE, &S::m_bShowAge, &P::m_bShowAge},
    {IDC_SETTINGS_SHOW_CAUSE_OF_DEATH, &S::m_bShowCauseOfDeath, &P::m_bShowCauseOfDeath},
};

// The face fontconfig gives for a family the system does not have (the
// family "Arial" comes out as its metric twin).
QString SubstituteFamily(const QString& family)
{
    // QFont keeps the family that was asked for; QFontInfo reports the one the system matched to
    // it, which is the name to look for in the font list.
    return QFontInfo(QFont(family)).family();
}

} // namespace

CSettingsDiagramPage::CSettingsDiagramPage() : CPropertyPage(IDD_SETTINGS_DIAGRAM)
{
    const DiagramSettingsType& s = g_diagramSettings;
    for (const auto& f : kShowFlags)
        this->*f.member = s.*f.setting;
    m_nMaxGenerations = s.m_nMaxGenerations;
    SubclassControl(int(IDC_SETTINGS_TEXT_COLOR), &m_pTextColor);
    SubclassControl(int(IDC_SETTINGS_BOX_COLOR), &m_pBoxColor);
    SubclassControl(int(IDC_SETTINGS_FONT), &m_pFont);
    // The three event controls share a handler that reads them all again, because checking one
    // radio button changes another as well.
    for (uint32_t id : {IDC_SETTINGS_SHOW_EVENTS, IDC_SETTINGS_SHOW_YEARS, IDC_SETTINGS_SHOW_DATES})
        MapCommand(id, [this] { OnEventControls(); });
    for (const auto& f : kShowFlags) {
        const uint32_t id = f.id;
        MapCommand(id, [this, id] { OnShowFlag(id); });
    }
    MapCommand(IDC_SETTINGS_BOX_COLOR, [this] { OnBoxColor(); });
    MapCommand(IDC_SETTINGS_TEXT_COLOR, [this] { OnTextColor(); });
}

CSettingsDiagramPage::~CSettingsDiagramPage() = default;

QSlider* CSettingsDiagramPage::GetSlider() const
{
    return GetDlgItemAs<QSlider>(int(IDC_SETTINGS_MAX_GENERATIONS));
}

bool CSettingsDiagramPage::OnInitDialog()
{
    CWaitCursor wait;
    CPropertyPage::OnInitDialog();
    const DiagramSettingsType& s = g_diagramSettings;
    if (m_pTextColor)
        m_pTextColor->SetColor(s.m_nTextColor);
    if (m_pBoxColor)
        m_pBoxColor->SetColor(s.m_nBoxColor);
    if (m_pFont) {
        // A failure while filling the list stays inside the guard, so the rest of the page is
        // still set up.
        RunGuarded([&] { m_pFont->FillFontList(false); });
        // MatchFixedString ignores case, so a stored "arial" finds "Arial". If the stored face is
        // missing, the substitute for Arial is tried, then the first entry; an empty list leaves
        // the index at -1.
        int index = m_pFont->findText(s.m_strFontFace, Qt::MatchFixedString);
        if (index < 0)
            index = m_pFont->findText(SubstituteFamily(QStringLiteral("Arial")), Qt::MatchFixedString);
        if (index < 0 && m_pFont->count() > 0)
            index = 0;
        m_pFont->setCurrentIndex(index);
        // Connected after the selection is made, so that showing a fallback face does not
        // overwrite the stored one.
        connect(m_pFont, &QComboBox::currentIndexChanged, this, [this](int i) { OnFontChange(i); });
    }
    if (QSlider* slider = GetSlider()) {
        // The range has to come before the value, since QSlider clamps a value to the range it has
        // at that moment.
        slider->setRange(kMinDiagramGenerations, kMaxDiagramGenerations);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(1);
        slider->setPageStep(5);
        slider->setValue(m_nMaxGenerations);
    }
    SetChecked(this, IDC_SETTINGS_SHOW_EVENTS, s.m_bShowEvents);
    // m_bShowYears alone decides here: when it is false the dates button is checked, whatever
    // m_bShowDates holds.
    SetChecked(this, s.m_bShowYears ? IDC_SETTINGS_SHOW_YEARS : IDC_SETTINGS_SHOW_DATES, true);
    for (const auto& f : kShowFlags)
        SetChecked(this, f.id, this->*f.member);
    // Reads the events box, so it has to follow the line that sets it.
    EnableEventControls();
    // Without hooks or a frame control m_pSample stays null, and LayoutSample then does nothing.
    if (CDiagramHooks* diagrams = GetDiagramHooks()) {
        if (QWidget* frame = GetDlgItem(int(IDC_SETTINGS_SAMPLE_DIAGRAM))) {
            m_pSample = diagrams->CreateSampleDiagram(frame);
            if (m_pSample) {
                m_pSample->GetWindow()->setGeometry(frame->contentsRect());
                m_pSample->GetWindow()->show();
            }
        }
    }
    return true;
}

bool CSettingsDiagramPage::OnSetActive()
{
    // OnInitDialog creates the sample but does not lay it out; that happens here, each time the
    // page becomes active.
    LayoutSample();
    return CPropertyPage::OnSetActive();
}

void CSettingsDiagramPage::LayoutSample()
{
    if (!m_pSample)
        return;
    RunGuarded([&] { m_pSample->Layout(); });
}

void CSettingsDiagramPage::ReadEventControls()
{
    DiagramSettingsType& s = g_diagramSettings;
    s.m_bShowEvents = IsChecked(this, IDC_SETTINGS_SHOW_EVENTS);
    s.m_bShowYears = IsChecked(this, IDC_SETTINGS_SHOW_YEARS);
    s.m_bShowDates = IsChecked(this, IDC_SETTINGS_SHOW_DATES);
}

void CSettingsDiagramPage::EnableEventControls()
{
    // Disabling leaves the check marks and the stored flags as they are, so turning events on
    // again brings back the earlier choices.
    const bool on = IsChecked(this, IDC_SETTINGS_SHOW_EVENTS);
    for (uint32_t id : {IDC_SETTINGS_SHOW_YEARS, IDC_SETTINGS_SHOW_DATES, IDC_SETTINGS_SHOW_SYMBOLS,
                        IDC_SETTINGS_SHOW_PLACES})
        Enable(this, id, on);
}

void CSettingsDiagramPage::OnEventControls()
{
    ReadEventControls();
    LayoutSample();
    EnableEventControls();
}

void CSettingsDiagramPage::OnShowFlag(uint32_t id)
{
    for (const auto& f : kShowFlags) {
        if (f.id != id)
            continue;
        const bool on = IsChecked(this, id);
        // Both copies are needed: Apply writes the members back into the settings, and a stale
        // member would undo the click.
        this->*f.member = on;
        g_diagramSettings.*f.setting = on;
    }
    LayoutSample();
    if (id == IDC_SETTINGS_SHOW_PLACES)
        EnableEventControls();
}

void CSettingsDiagramPage::OnBoxColor()
{
    // The colours have no member copy, so this is their one way into the settings; Apply does not
    // touch them.
    if (m_pBoxColor)
        g_diagramSettings.m_nBoxColor = m_pBoxColor->GetColor();
    LayoutSample();
}

void CSettingsDiagramPage::OnTextColor()
{
    if (m_pTextColor)
        g_diagramSettings.m_nTextColor = m_pTextColor->GetColor();
    LayoutSample();
}

void CSettingsDiagramPage::OnFontChange(int index)
{
    // The combo box reports -1 when it has no selection; the stored face is kept then.
    if (!m_pFont || index < 0)
        return;
    g_diagramSettings.m_strFontFace = m_pFont->itemText(index);
    LayoutSample();
}

void CSettingsDiagramPage::OnOK()
{
    // Without a slider the count copied by the constructor stays in force.
    if (QSlider* slider = GetSlider())
        m_nMaxGenerations = slider->value();
}

void CSettingsDiagramPage::Apply()
{
    DiagramSettingsType& s = g_diagramSettings;
    // The events, colour and font settings are left out because their handlers have already stored
    // them.
    for (const auto& f : kShowFlags)
        s.*f.setting = this->*f.member;
    s.m_nMaxGenerations = m_nMaxGenerations;
}

} // namespace Tolvhus
