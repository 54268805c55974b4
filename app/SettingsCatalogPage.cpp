/*
 * Lets the user choose how persons are named in the lists and shows the choice on a sample person.
 * The constructor copies the globals into members, OnInitDialog() sets the controls from them, and
 * a click runs ReadControls(), which reads the controls back and calls UpdateExample(). The naming
 * goes live in g_personIdentification at each refresh, while the three symbol flags stay in the
 * page until Apply(). The sheet must therefore restore the naming when it is cancelled.
 */
#include "app/SettingsCatalogPage.h"

#include "app/AppIds.h"
#include "app/CatalogListCtrl.h"
#include "app/SettingsPageHelpers.h"
#include "app/controls/ControlSupport.h"
#include "app/controls/StaticTextCtrl.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/RichText.h"

#include <QLabel>

namespace Tolvhus {

using namespace SettingsPages;

namespace {

const uint32_t kControls[] = {
    IDC_SETTINGS_GIVEN_NAMES_FIRST, IDC_SETTINGS_SURNAME_FIRST, IDC_SETTINGS_NO_DATES, IDC_SETTINGS_LIFE_YEARS,
    IDC_SETTINGS_BIRTH_DATE,        IDC_SETTINGS_SHOW_BOOKMARK, IDC_SETTINGS_SHOW_RELATION, IDC_SETTINGS_SHOW_SEX,
};

} // namespace

CSettingsCatalogPage::CSettingsCatalogPage()
    : CPropertyPage(IDD_SETTINGS_CATALOG),
      m_identification(g_personIdentification),
      m_bShowBookmark(g_bCatalogShowBookmark),
      m_bShowRelation(g_bCatalogShowRelation),
      m_bShowSex(g_bCatalogShowSex)
{
    SubclassControl(int(IDC_SETTINGS_NAME_EXAMPLE), &m_pExample);
    // The buttons share one handler that reads the whole page again, so it need not know which was
    // clicked.
    for (uint32_t id : kControls)
        MapCommand(id, [this] { Run(&CSettingsCatalogPage::ReadControls); });
}

CSettingsCatalogPage::~CSettingsCatalogPage() = default;

bool CSettingsCatalogPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetChecked(this, m_identification.m_nNameOrder == CPersonIdentification::SurnameFirst
                         ? IDC_SETTINGS_SURNAME_FIRST
                         : IDC_SETTINGS_GIVEN_NAMES_FIRST,
               true);
    const uint32_t dates[] = {IDC_SETTINGS_NO_DATES, IDC_SETTINGS_LIFE_YEARS, IDC_SETTINGS_BIRTH_DATE};
    // The mode is the index into dates, so that row must keep the order of the mode's numbers. A
    // mode outside 0 to 2 checks none of the three buttons, and ReadControls() then keeps it until
    // one is chosen.
    if (m_identification.m_nDateMode >= 0 && m_identification.m_nDateMode <= 2)
        SetChecked(this, dates[m_identification.m_nDateMode], true);
    if (m_pExample) {
        m_pExample->SetFontScale(1.3);
        m_pExample->SetBold(true);
    }
    SetChecked(this, IDC_SETTINGS_SHOW_BOOKMARK, m_bShowBookmark);
    SetChecked(this, IDC_SETTINGS_SHOW_RELATION, m_bShowRelation);
    SetChecked(this, IDC_SETTINGS_SHOW_SEX, m_bShowSex);
    const struct {
        uint32_t control;
        uint32_t icon;
    } icons[] = {{IDC_SETTINGS_BOOKMARK_ICON, IDI_SETTINGS_BOOKMARK},
                 {IDC_SETTINGS_RELATION_ICON, IDI_SETTINGS_RELATION},
                 {IDC_SETTINGS_SEX_ICON, IDI_SETTINGS_SEX}};
    const int edge = Controls::SmallIconSize();
    for (const auto& i : icons) {
        if (auto* label = GetDlgItemAs<QLabel>(int(i.control))) {
            label->setPixmap(Controls::LoadIconOfClass(i.icon, 1).pixmap(edge, edge));
            label->setAlignment(Qt::AlignCenter);
        }
    }
    Run(&CSettingsCatalogPage::UpdateExample);
    return true;
}

bool CSettingsCatalogPage::OnSetActive()
{
    Run(&CSettingsCatalogPage::UpdateExample);
    return CPropertyPage::OnSetActive();
}

void CSettingsCatalogPage::Run(void (CSettingsCatalogPage::*step)())
{
    RunGuarded([&] { (this->*step)(); });
}

void CSettingsCatalogPage::ReadControls()
{
    m_identification.m_nNameOrder = IsChecked(this, IDC_SETTINGS_SURNAME_FIRST) ? CPersonIdentification::SurnameFirst
                                                                                 : CPersonIdentification::GivenNamesFirst;
    if (IsChecked(this, IDC_SETTINGS_NO_DATES))
        m_identification.m_nDateMode = CPersonIdentification::NoDates;
    else if (IsChecked(this, IDC_SETTINGS_LIFE_YEARS))
        m_identification.m_nDateMode = CPersonIdentification::LifeYears;
    else if (IsChecked(this, IDC_SETTINGS_BIRTH_DATE))
        m_identification.m_nDateMode = CPersonIdentification::BirthDate;
    m_bShowBookmark = IsChecked(this, IDC_SETTINGS_SHOW_BOOKMARK);
    m_bShowRelation = IsChecked(this, IDC_SETTINGS_SHOW_RELATION);
    m_bShowSex = IsChecked(this, IDC_SETTINGS_SHOW_SEX);
    UpdateExample();
}

void CSettingsCatalogPage::UpdateExample()
{
    m_person.Fill();
    if (IsCreated()) {
        auto* bookmark = GetDlgItem(int(IDC_SETTINGS_BOOKMARK_ICON));
        // The row starts where the bookmark icon stands, shown or not: a hidden icon is not moved,
        // and a shown one is moved to its own place. With x 20, icons 16 wide and only the
        // relation hidden, the sex icon goes to 36 and the name to 52.
        int x = bookmark ? bookmark->x() : 0;
        const struct {
            uint32_t control;
            bool shown;
        } symbols[] = {{IDC_SETTINGS_BOOKMARK_ICON, m_bShowBookmark},
                       {IDC_SETTINGS_RELATION_ICON, m_bShowRelation},
                       {IDC_SETTINGS_SEX_ICON, m_bShowSex}};
        for (const auto& s : symbols) {
            QWidget* icon = GetDlgItem(int(s.control));
            if (!icon)
                continue;
            icon->setVisible(s.shown);
            if (s.shown) {
                icon->move(x, icon->y());
                x += icon->width();
            }
        }
        // Must come before the name is made, because CatalogPersonName() is given only the person
        // and the example is to follow the naming just chosen.
        g_personIdentification = m_identification;
        if (m_pExample) {
            m_pExample->setText(QStringLiteral("  ") + CatalogPersonName(m_person).ToString());
            m_pExample->move(x, m_pExample->y());
        }
    } else {
        // Without a window there is nothing to lay out, but the naming still has to come into
        // force.
        g_personIdentification = m_identification;
    }
}

// Works also for a page whose dialog was never created, since the members then still hold what the
// constructor copied from the globals.
void CSettingsCatalogPage::Apply()
{
    g_personIdentification = m_identification;
    g_bCatalogShowBookmark = m_bShowBookmark;
    g_bCatalogShowRelation = m_bShowRelation;
    g_bCatalogShowSex = m_bShowSex;
}

} // namespace Tolvhus
