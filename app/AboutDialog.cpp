/*
 * Fills the about box from the program's resources and then colours it. The constructor registers
 * a member pointer for each of five template controls; OnInitDialog tests each pointer before use,
 * so a control that is not there is passed over. Colouring comes last and picks the method by the
 * type of each direct child.
 */
#include "app/AboutDialog.h"

#include "app/AppIds.h"
#include "app/controls/EnhMetaFileCtrl.h"
#include "app/controls/HyperlinkCtrl.h"
#include "app/controls/StaticTextCtrl.h"
#include "foundation/Resources.h"
#include "foundation/Version.h"
#include "platform/DialogScript.h"
#include "platform/Theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace Tolvhus {

namespace {

const QColor kWhite(255, 255, 255);

// Paints a widget's own background in a solid colour.
void FillBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    // Changes one role in a copy of the palette, so the widget's other colours stay. Without
    // auto-fill a plain child widget would let its parent's background show through.
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace

CAboutDialog::CAboutDialog(QWidget* parent) : Platform::CDialog(IDD_ABOUT, parent)
{
    SubclassControl(int(IDC_ABOUT_LOGO), &m_pLogo);
    SubclassControl(int(IDC_ABOUT_NAME), &m_pName);
    SubclassControl(int(IDC_ABOUT_VERSION), &m_pVersion);
    SubclassControl(int(IDC_ABOUT_LIBRARIES), &m_pLibraries);
    SubclassControl(int(IDC_ABOUT_LINK), &m_pLink);
}

CAboutDialog::~CAboutDialog() = default;

bool CAboutDialog::OnInitDialog()
{
    Platform::CDialog::OnInitDialog();
    const QColor window = Platform::SystemColor(Platform::COLOR_WINDOW);
    FillBackground(this, QPalette::Window, window);

    if (m_pLogo)
        m_pLogo->LoadMetaFile(IDR_ABOUT_LOGO);
    if (m_pName)
        m_pName->LoadMetaFile(IDR_ABOUT_NAME);
    if (m_pVersion) {
        m_pVersion->SetTextColor(RGB(153, 0, 0));
        m_pVersion->SetBold(true);
        m_pVersion->SetFontScale(1.5);
        m_pVersion->SetText(QStringLiteral("Version ") + GetProductVersionText());
    }
    if (m_pLink) {
        const QString site = LoadResString(IDS_WEB_SITE_ADDRESS);
        // The anchor names no target; SetLink supplies it, from the same string that is shown.
        m_pLink->SetMarkup(QStringLiteral("<a>") + site + QStringLiteral("</a>"));
        m_pLink->SetLink(site);
    }
    if (auto* mail = GetDlgItemAs<QLineEdit>(int(IDC_ABOUT_MAIL))) {
        mail->setText(LoadResString(IDS_SUPPORT_ADDRESS));
        // setText leaves the cursor at the end; position 0 shows the start of an address wider
        // than the field.
        mail->setCursorPosition(0);
    }
    if (m_pLibraries) {
        // The acknowledgement is the template's own text.
        if (const Platform::CDialogTemplate* tmpl = FindTemplate()) {
            if (const Platform::CDialogItem* item = tmpl->FindItem(int(IDC_ABOUT_LIBRARIES)))
                m_pLibraries->SetText(item->m_text);
        }
        m_pLibraries->setWordWrap(true);
        m_pLibraries->SetFontScale(0.8);
    }

    // The statics on white, their text on the window colour; the read-only
    // address counts as a static.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The first matching type wins, so a CStaticTextCtrl takes its own setter and never
        // reaches the palette branches. A line edit paints its field with the Base role, hence
        // that role below; one that can be edited keeps its colour.
        if (auto* text = qobject_cast<CStaticTextCtrl*>(child))
            text->SetBackgroundColor(kWhite);
        else if (qobject_cast<QLabel*>(child) || qobject_cast<CEnhMetaFileCtrl*>(child))
            FillBackground(child, QPalette::Window, kWhite);
        else if (auto* edit = qobject_cast<QLineEdit*>(child); edit && edit->isReadOnly())
            FillBackground(edit, QPalette::Base, kWhite);
    }
    return true;
}

} // namespace Tolvhus
