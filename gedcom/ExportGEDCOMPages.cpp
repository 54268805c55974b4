/*
 * Moves the choices of the GEDCOM steps between the controls, the registry, g_gedcomOptions and
 * the wizard's submitter. Steps 6 and 9 load their members before the base class's OnInitDialog
 * runs and give them out again in SaveSettings. Steps 7 and 8 read the submitter when the page
 * opens and put the edits back in OnKillActive, so an edit reaches the submitter only once its
 * page is left. Step 9 also asks for the file and lets the wizard finish only with a path.
 */
#include "gedcom/ExportGEDCOMPages.h"

#include "app/controls/EnhMetaFileCtrl.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Registry.h"
#include "foundation/TextHelpers.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GedcomIds.h"
#include "model/ExportOptions.h"
#include "platform/DataExchange.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextLayout>

namespace Tolvhus {

namespace {

const QString kSection = QStringLiteral("ExportGEDCOM");

// The longest address line taken from the edit.
constexpr int kMaxAddressLine = 200;

} // namespace

// Goes paragraph by paragraph and asks the text layout where each one was broken. With "Long
// Street 5" wrapped after the second blank the result is "Long Street" and "5". An empty paragraph
// gives an empty string, so blank lines are kept.
QStringList ShownLines(const QPlainTextEdit* edit)
{
    QStringList lines;
    const QTextDocument* document = edit->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Asking for the block's rectangle lays it out at the edit's width.
        document->documentLayout()->blockBoundingRect(block);
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() <= 1) {
            lines.append(text);
            continue;
        }
        // The blank at a soft break belongs to neither line.
        for (int i = 0; i < layout->lineCount(); ++i) {
            // textStart counts from the start of the block, which is also where text begins, so it
            // can index text directly.
            const QTextLine line = layout->lineAt(i);
            QString piece = text.mid(line.textStart(), line.textLength());
            if (i + 1 < layout->lineCount())
                while (piece.endsWith(u' '))
                    piece.chop(1);
            lines.append(piece);
        }
    }
    return lines;
}

// ---------------------------------------------------------------- step 6

CExportGEDCOMPage6::CExportGEDCOMPage6() : CExportWizardPage(IDD_EXPORT_GEDCOM_PICTURES) {}

bool CExportGEDCOMPage6::OnInitDialog()
{
    // The options in memory are the fallback for a value the registry does not hold.
    m_bExportPhotos = RegReadBool(kSection, MakeStringType(u"ExportPhotos"), g_gedcomOptions.ExportPhotos);
    m_bExportLinks = RegReadBool(kSection, MakeStringType(u"ExportLinks"), g_gedcomOptions.ExportLinks);
    return CExportWizardPage::OnInitDialog();
}

void CExportGEDCOMPage6::DoDataExchange(Platform::CDataExchange* pDX)
{
    Platform::DDX_Check(pDX, int(IDC_EXPORT_PHOTOS), m_bExportPhotos);
    Platform::DDX_Check(pDX, int(IDC_EXPORT_LINKS), m_bExportLinks);
}

uint32_t CExportGEDCOMPage6::PictureId() const
{
    return IDR_GEDCOM_WIZARD_PICTURE;
}

// Writes both copies: the options in memory for this run, and the registry values that
// OnInitDialog reads.
void CExportGEDCOMPage6::SaveSettings()
{
    g_gedcomOptions.ExportPhotos = m_bExportPhotos;
    g_gedcomOptions.ExportLinks = m_bExportLinks;
    RegWriteBool(kSection, MakeStringType(u"ExportPhotos"), m_bExportPhotos);
    RegWriteBool(kSection, MakeStringType(u"ExportLinks"), m_bExportLinks);
}

// ---------------------------------------------------------------- step 7

CExportGEDCOMPage7::CExportGEDCOMPage7() : CExportWizardPage(IDD_EXPORT_GEDCOM_SUBMITTER) {}

bool CExportGEDCOMPage7::OnInitDialog()
{
    CExportWizardPage::OnInitDialog();
    CExportWizard* wizard = GetWizard();
    // m_bTaken lets the submitter be read once; a later run must not replace what the user has
    // typed.
    if (!wizard || m_bTaken)
        return true;
    const CSubmitter& submitter = wizard->GetSubmitter();
    m_strName = submitter.GetName();
    m_strTelephone = submitter.GetAddress().GetPhone();
    if (auto* address = GetDlgItemAs<QPlainTextEdit>(int(IDC_EXPORT_SUBMITTER_ADDRESS))) {
        QString text;
        RunGuarded([&] {
            for (const QString& line : submitter.GetAddress().GetLines())
                text += line + QStringLiteral("\n");
        });
        address->setPlainText(text);
    }
    // The base class ran before the members were filled, so name and telephone need their own
    // transfer to the controls.
    UpdateData(false);
    m_bTaken = true;
    return true;
}

void CExportGEDCOMPage7::DoDataExchange(Platform::CDataExchange* pDX)
{
    Platform::DDX_Text(pDX, int(IDC_EXPORT_SUBMITTER_NAME), m_strName);
    Platform::DDX_Text(pDX, int(IDC_EXPORT_SUBMITTER_PHONE), m_strTelephone);
}

bool CExportGEDCOMPage7::OnKillActive()
{
    CExportWizard* wizard = GetWizard();
    if (!wizard)
        return true;
    RunGuarded([&] {
        UpdateData(true);
        CSubmitter& submitter = wizard->GetSubmitter();
        submitter.SetName(m_strName);
        // Starts from a copy, so that parts of the address other than its lines and telephone stay
        // as they were.
        CAddress address(submitter.GetAddress());
        address.RemoveAllLines();
        if (auto* edit = GetDlgItemAs<QPlainTextEdit>(int(IDC_EXPORT_SUBMITTER_ADDRESS))) {
            for (const QString& line : ShownLines(edit)) {
                // A line of 230 characters keeps its first 200; the other 30 are dropped, not
                // moved to a further line.
                RunGuarded([&] { address.AddLine(line.left(kMaxAddressLine)); });
            }
        }
        address.SetPhone(m_strTelephone);
        submitter.SetAddress(address);
    });
    return true;
}

uint32_t CExportGEDCOMPage7::PictureId() const
{
    return IDR_GEDCOM_WIZARD_PICTURE;
}

// ---------------------------------------------------------------- step 8

CExportGEDCOMPage8::CExportGEDCOMPage8() : CExportWizardPage(IDD_EXPORT_GEDCOM_COMMENTS)
{
    SubclassControl(IDC_EXPORT_COMMENTS, &m_pNote);
}

// Needs no flag like step 7: OnKillActive puts the note back into the submitter, so reading it
// again gives the edited text.
bool CExportGEDCOMPage8::OnInitDialog()
{
    CExportWizardPage::OnInitDialog();
    if (CExportWizard* wizard = GetWizard(); wizard && m_pNote)
        m_pNote->SetNote(wizard->GetSubmitter().GetNote());
    return true;
}

bool CExportGEDCOMPage8::OnKillActive()
{
    // Stored before the base class decides, so the note is kept whatever its OnKillActive answers.
    if (CExportWizard* wizard = GetWizard(); wizard && m_pNote)
        wizard->GetSubmitter().SetNote(m_pNote->GetNote());
    return CExportWizardPage::OnKillActive();
}

uint32_t CExportGEDCOMPage8::PictureId() const
{
    return IDR_GEDCOM_WIZARD_PICTURE;
}

// ---------------------------------------------------------------- step 9

CExportGEDCOMPage9::CExportGEDCOMPage9() : CExportWizardPage(IDD_EXPORT_GEDCOM_CHARACTER_SET) {}

bool CExportGEDCOMPage9::OnInitDialog()
{
    m_nCharacterSet = ToEnum0To2(
        RegReadInt(kSection, MakeStringType(u"CharacterSet"), ToEnum0To2(g_gedcomOptions.CharacterSet)));
    CExportWizardPage::OnInitDialog();
    // The buttons are not in the order of their values.
    const struct {
        uint32_t id;
        int32_t set;
    } radios[] = {{IDC_EXPORT_ANSEL, 0}, {IDC_EXPORT_ANSI, 2}, {IDC_EXPORT_UTF8, 1}};
    for (const auto& r : radios) {
        Platform::CheckDlgButton(this, int(r.id), r.set == m_nCharacterSet ? 1 : 0);
        if (auto* radio = GetDlgItemAs<QRadioButton>(int(r.id))) {
            WrapButtonText(radio);
            // The handler outlives the local table, so it captures the number itself and not r.
            // This page has no data exchange of its own; the click is what changes
            // m_nCharacterSet.
            const int32_t set = r.set;
            connect(radio, &QRadioButton::clicked, this, [this, set] { m_nCharacterSet = set; });
        }
    }
    return true;
}

uint32_t CExportGEDCOMPage9::PictureId() const
{
    return IDR_GEDCOM_WIZARD_PICTURE;
}

bool CExportGEDCOMPage9::OnWizardFinish()
{
    CExportWizard* wizard = GetWizard();
    if (!wizard)
        return false;
    const QString path = PromptForGEDCOMSaveFile(this, wizard->GetFileName());
    // Without a path the wizard does not finish and keeps its earlier file name.
    if (path.isEmpty())
        return false;
    wizard->SetFileName(path);
    return true;
}

void CExportGEDCOMPage9::SaveSettings()
{
    g_gedcomOptions.CharacterSet = m_nCharacterSet;
    RegWriteInt(kSection, MakeStringType(u"CharacterSet"), ToEnum0To2(m_nCharacterSet));
}

} // namespace Tolvhus
