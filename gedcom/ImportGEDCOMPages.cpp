/*
 * Runs the two steps of the import wizard and keeps the user's answers until the caller fetches
 * them after the dialog has closed. Each page binds its controls in the constructor, fills and
 * connects them in OnInitDialog and sets the wizard's buttons when it becomes active. The
 * keep-marks answer and the source mode follow the controls at once, while the source name is
 * taken when the wizard is finished.
 */
#include "gedcom/ImportGEDCOMPages.h"

#include "app/Doc.h"
#include "app/controls/ControlSupport.h"
#include "app/controls/EnhMetaFileCtrl.h"
#include "app/controls/ListControls.h"
#include "app/controls/StaticTextCtrl.h"
#include "foundation/FoundationIds.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "gedcom/ExportWizard.h"
#include "gedcom/GEDCOMReader.h"
#include "gedcom/GedcomIds.h"
#include "model/Collections.h"
#include "model/Source.h"
#include "platform/DialogScript.h"

#include <QCheckBox>
#include <QAbstractButton>
#include <QCollator>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace Tolvhus {

// ---------------------------------------------------------------- intro page

CImportGEDCOMIntroPage::CImportGEDCOMIntroPage() : CPropertyPage(IDD_IMPORT_GEDCOM_INTRO)
{
    SubclassControl(IDC_WIZARD_HEADING, &m_pHeading);
    SubclassControl(IDC_WIZARD_PICTURE, &m_pPicture);
}

// SetMarksExist has to be called before this runs, since the box's visibility is decided here
// once.
bool CImportGEDCOMIntroPage::OnInitDialog()
{
    InitGedcomWizardPage(this, m_pHeading, m_pPicture);
    if (auto* box = GetDlgItemAs<QCheckBox>(IDC_IMPORT_KEEP_MARKS)) {
        box->setVisible(m_bMarksExist);
        box->setChecked(m_bKeepMarks);
        // The clicked signal comes from the user's action and not from setChecked, so the preset
        // above does not call the handler.
        connect(box, &QCheckBox::clicked, this, [this] { OnKeepMarksClicked(); });
    }
    return true;
}

void CImportGEDCOMIntroPage::OnKeepMarksClicked()
{
    if (auto* box = GetDlgItemAs<QCheckBox>(IDC_IMPORT_KEEP_MARKS))
        m_bKeepMarks = box->isChecked();
}

bool CImportGEDCOMIntroPage::OnSetActive()
{
    // The first page offers Next alone; finishing is left to the sources page.
    if (GetSheet())
        GetSheet()->SetWizardButtons(Platform::CPropertySheet::PSWIZB_NEXT);
    return true;
}

// ---------------------------------------------------------------- sources page

CImportGEDCOMSourcesPage::CImportGEDCOMSourcesPage() : CPropertyPage(IDD_IMPORT_GEDCOM_SOURCES)
{
    SubclassControl(IDC_WIZARD_HEADING, &m_pHeading);
    SubclassControl(IDC_WIZARD_PICTURE, &m_pPicture);
    SubclassControl(IDC_IMPORT_SOURCE, &m_pCombo);
}

bool CImportGEDCOMSourcesPage::OnInitDialog()
{
    InitGedcomWizardPage(this, m_pHeading, m_pPicture);
    if (auto* keep = GetDlgItemAs<QRadioButton>(IDC_IMPORT_SOURCES_KEEP))
        keep->setChecked(true);
    const struct {
        uint32_t id;
        int32_t mode;
    } radios[] = {{IDC_IMPORT_SOURCES_KEEP, SOURCES_KEEP},
                  {IDC_IMPORT_SOURCES_FILL_MISSING, SOURCES_FILL_MISSING},
                  {IDC_IMPORT_SOURCES_REPLACE_ALL, SOURCES_REPLACE_ALL}};
    for (const auto& r : radios) {
        if (auto* radio = GetDlgItemAs<QRadioButton>(r.id)) {
            WrapButtonText(radio);
            // A copy for the handler, which runs long after the loop and its table are gone.
            const int32_t mode = r.mode;
            // Choosing a button toggles two of them, the old one off and the new one on; the test
            // lets just the new one set the mode.
            connect(radio, &QRadioButton::toggled, this, [this, mode](bool on) {
                if (on)
                    SetMode(mode);
            });
        }
    }

    if (m_pCombo) {
        // The keep button was checked before the handlers were connected, so SetMode has not run
        // and the combo box is disabled here to match.
        m_pCombo->setEnabled(false);
        m_pCombo->SetIcon(Controls::LoadIconOfClass(IDI_GEDCOM_SOURCE, 1));
        // The list is sorted by the interface language's rules.
        QCollator collator(LoadResString(IDS_LANGUAGE) == QStringLiteral("Swedish") ? QLocale(QLocale::Swedish, QLocale::Sweden)
                                                                                   : QLocale(QLocale::English, QLocale::UnitedStates));
        const CSources* sources = m_pSources ? m_pSources : GetSources();
        std::vector<CSource*> sorted;
        if (sources) {
            for (CSource* source : *sources)
                if (source)
                    sorted.push_back(source);
        }
        // Sorts a copy of the pointers; the archive's order stays, and sources with equal names
        // keep it among themselves.
        std::stable_sort(sorted.begin(), sorted.end(), [&](const CSource* a, const CSource* b) {
            return collator.compare(a->GetName(), b->GetName()) < 0;
        });
        for (CSource* source : sorted)
            m_pCombo->addItem(source->GetName(), QVariant::fromValue(quintptr(source)));
        // Qt makes the first item added to an empty combo box current. Without this reset an
        // untouched list would pass the check for an empty name with a source nobody chose.
        m_pCombo->setCurrentIndex(-1);
        if (m_pCombo->lineEdit())
            m_pCombo->lineEdit()->clear();
    }
    return true;
}

void CImportGEDCOMSourcesPage::SetMode(int32_t mode)
{
    m_nSourceMode = mode;
    if (m_pCombo)
        m_pCombo->setEnabled(mode != SOURCES_KEEP);
}

bool CImportGEDCOMSourcesPage::OnSetActive()
{
    if (GetSheet())
        GetSheet()->SetWizardButtons(Platform::CPropertySheet::PSWIZB_BACK | Platform::CPropertySheet::PSWIZB_FINISH);
    return true;
}

bool CImportGEDCOMSourcesPage::OnWizardFinish()
{
    // Clears a name left from an earlier attempt, so that keep mode reports none.
    if (m_nSourceMode == SOURCES_KEEP) {
        m_strSourceName.clear();
        return true;
    }
    // The text counts, not the chosen item. A missing combo box gives an empty name, which is
    // refused like an empty field.
    m_strSourceName = m_pCombo ? m_pCombo->currentText() : QString();
    if (m_strSourceName.isEmpty()) {
        ShowInfoBoxFor(this, LoadResString(IDS_GEDCOM_SOURCE_REQUIRED));
        return false;
    }
    return true;
}

} // namespace Tolvhus
