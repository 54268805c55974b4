/*
 * Shows the header texts of an import record beside one of the import's log files. Choosing a
 * topic sends the list's row through GetTopicText into the text field; choosing a log kind sends
 * the combo's index through GetLogPath to the log control. The toolbar buttons and the copy key
 * end in the commands the constructor maps. A log text handed in through SetFirstLogText has to
 * arrive before OnInitDialog, whose closing LoadLog uses it up in place of the first file read.
 */
#include "gedcom/GEDCOMInformationDialog.h"

#include "app/controls/ControlSupport.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "foundation/Clipboard.h"
#include "foundation/Screens.h"
#include "foundation/WaitCursor.h"
#include "gedcom/GEDCOMLogCtrl.h"
#include "gedcom/GEDCOMReader.h"
#include "gedcom/GedcomIds.h"
#include "model/GEDCOMInformation.h"
#include "platform/PlatformIds.h"

#include <QComboBox>
#include <QKeySequence>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShortcut>

namespace Tolvhus {

namespace {

using Layout = CResizableLayout;

const QString kCrLf = QStringLiteral("\r\n");

// The order must match the cases of GetTopicText, because the list row is passed on as the topic
// number: row 5 shows the version.
const uint32_t kTopics[] = {IDS_GEDCOM_TOPIC_SUBMITTER, IDS_GEDCOM_TOPIC_COPYRIGHT,   IDS_GEDCOM_TOPIC_DATE,
                            IDS_GEDCOM_TOPIC_DESTINATION, IDS_GEDCOM_TOPIC_FILE,      IDS_GEDCOM_TOPIC_VERSION,
                            IDS_GEDCOM_TOPIC_SOURCE,    IDS_GEDCOM_TOPIC_LANGUAGE,    IDS_GEDCOM_TOPIC_CHARACTER_SET};
// The position is the level in the log's file name and the mildest kind of mark that log takes in:
// 0 errors alone, 1 warnings as well, 2 notices too.
const uint32_t kLevels[] = {IDS_GEDCOM_LOG_ERRORS, IDS_GEDCOM_LOG_WARNINGS, IDS_GEDCOM_LOG_NOTICES};

} // namespace

CGEDCOMInformationDialog::CGEDCOMInformationDialog(const CGEDCOMInformation* information, QWidget* parent)
    : CResizableDialog(IDD_GEDCOM_INFORMATION, parent), m_pInformation(information)
{
    SubclassControl(IDC_GEDCOM_LOG, &m_pLog);
    MapCommand(ID_GEDCOM_PREVIOUS_MARK, [this] {
        if (m_pLog)
            m_pLog->GoToPreviousMark();
    });
    MapCommand(ID_GEDCOM_NEXT_MARK, [this] {
        if (m_pLog)
            m_pLog->GoToNextMark();
    });
    MapCommand(ID_GEDCOM_COPY_LOG, [this] { CopyLog(); });
    SetKickIdle(true);
}

CGEDCOMInformationDialog::~CGEDCOMInformationDialog() = default;

// Lines end in CR LF here; OnTopicChange turns them into LF for the edit. A row of -1, when the
// list has no current item, ends in the default case as an empty text.
QString CGEDCOMInformationDialog::GetTopicText(const CGEDCOMInformation* info, int topic)
{
    if (!info)
        return QString();
    const auto lineIfAny = [](const QString& text) { return text.isEmpty() ? QString() : text + kCrLf; };
    switch (topic) {
    case 0: {
        const CSubmitter& s = info->Submitter;
        QString text;
        // With name N, address lines A and B and phone P the text reads N, an empty line, A, B, an
        // empty line, P. Without address lines the phone follows the first empty line directly.
        if (!s.GetName().isEmpty())
            text += s.GetName() + QStringLiteral("\r\n\r\n");
        const CStrings& lines = s.GetAddress().GetLines();
        for (int32_t i = 0; i < lines.GetCount(); ++i)
            text += lines.GetAt(i) + kCrLf;
        if (lines.GetCount() > 0)
            text += kCrLf;
        return text + s.GetAddress().GetPhone();
    }
    case 1: return info->Copyright;
    case 2: return info->Date;
    case 3: return info->Destination;
    case 4: return info->File;
    case 5: return lineIfAny(info->GEDCOMForm) + info->GEDCOMVersion;
    case 6:
        return lineIfAny(info->Source) + lineIfAny(info->ProductName) + lineIfAny(info->Version)
               + lineIfAny(info->Corporation);
    case 7: return info->Language;
    case 8: return info->CharacterSet;
    default: return QString();
    }
}

bool CGEDCOMInformationDialog::OnInitDialog()
{
    AddAnchor(IDC_GEDCOM_TOPIC_TEXT, Layout::AnchorStretch, Layout::AnchorFixed);
    AddAnchor(IDC_GEDCOM_TOOLBAR_FRAME, Layout::AnchorFar, Layout::AnchorFixed);
    AddAnchor(IDC_GEDCOM_LOG, Layout::AnchorStretch, Layout::AnchorStretch);
    AddAnchor(Platform::IDOK, Layout::AnchorFar, Layout::AnchorFar);
    AddAnchor(IDC_GEDCOM_HELP, Layout::AnchorFar, Layout::AnchorFar);
    CResizableDialog::OnInitDialog();
    setWindowIcon(Controls::LoadIconOfClass(IDI_GEDCOM_INFORMATION, 1));

    if (auto* topics = GetDlgItemAs<QListWidget>(IDC_GEDCOM_TOPICS)) {
        for (uint32_t id : kTopics)
            topics->addItem(LoadResString(id));
        topics->setCurrentRow(0);
        connect(topics, &QListWidget::currentRowChanged, this, [this] { OnTopicChange(); });
    }
    OnTopicChange();
    if (auto* levels = GetDlgItemAs<QComboBox>(IDC_GEDCOM_LOG_KIND)) {
        for (uint32_t id : kLevels)
            levels->addItem(LoadResString(id));
        levels->setCurrentIndex(0);
        // Connected last: filling the combo already moves its index from -1 to 0, and a LoadLog
        // run by that signal would use up m_firstLogText, leaving the final LoadLog to read the
        // file.
        connect(levels, &QComboBox::currentIndexChanged, this, [this] { OnLogKindChange(); });
    }

    m_pToolbar = new CDialogToolbar(this);
    // The tip is what follows the first line feed of the command's string, so "Status\nTip" gives
    // "Tip".
    m_pToolbar->SetToolTip(ID_GEDCOM_PREVIOUS_MARK, LoadResString(ID_GEDCOM_PREVIOUS_MARK).section(u'\n', 1));
    m_pToolbar->SetToolTip(ID_GEDCOM_NEXT_MARK, LoadResString(ID_GEDCOM_NEXT_MARK).section(u'\n', 1));
    m_pToolbar->SetToolTip(ID_GEDCOM_COPY_LOG, LoadResString(IDS_GEDCOM_COPY_LOG_TIP));
    // The three lists run in parallel: icon, disabled icon and command at the same position make
    // one button.
    m_pToolbar->CreateHorizontal(this, CDialogToolbar::CornerBottomRight,
                                 {IDI_GEDCOM_PREVIOUS_MARK, IDI_GEDCOM_NEXT_MARK, IDI_GEDCOM_COPY},
                                 {IDI_GEDCOM_PREVIOUS_MARK_DISABLED, IDI_GEDCOM_NEXT_MARK_DISABLED,
                                  IDI_GEDCOM_COPY_DISABLED},
                                 {ID_GEDCOM_PREVIOUS_MARK, ID_GEDCOM_NEXT_MARK, ID_GEDCOM_COPY_LOG});
    m_pToolbar->Reposition(GetDlgItem(IDC_GEDCOM_TOOLBAR_FRAME));
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, [this] { SendCommand(ID_GEDCOM_COPY_LOG); });

    LoadLog();
    OnKickIdle();
    return true;
}

void CGEDCOMInformationDialog::OnTopicChange()
{
    if (!m_pInformation)
        return;
    auto* topics = GetDlgItemAs<QListWidget>(IDC_GEDCOM_TOPICS);
    auto* text = GetDlgItemAs<QPlainTextEdit>(IDC_GEDCOM_TOPIC_TEXT);
    if (!topics || !text)
        return;
    // The edit shows line ends as the platform's own.
    QString shown = GetTopicText(m_pInformation, topics->currentRow());
    shown.replace(kCrLf, QStringLiteral("\n"));
    text->setPlainText(shown);
}

void CGEDCOMInformationDialog::OnLogKindChange()
{
    LoadLog();
}

QString CGEDCOMInformationDialog::GetLogPath() const
{
    const auto* levels = GetDlgItemAs<QComboBox>(IDC_GEDCOM_LOG_KIND);
    return CGEDCOMReader::GetLogPath(levels ? std::max(0, levels->currentIndex()) : 0);
}

// The handed-in text serves at most one call. Choosing another level drops it too, so a later
// return to the first level reads the file.
void CGEDCOMInformationDialog::LoadLog()
{
    if (!m_pLog)
        return;
    const auto* levels = GetDlgItemAs<QComboBox>(IDC_GEDCOM_LOG_KIND);
    if (m_firstLogText && (!levels || levels->currentIndex() <= 0)) {
        m_pLog->SetText(*m_firstLogText);
        m_firstLogText.reset();
        return;
    }
    m_firstLogText.reset();
    CWaitCursor wait;
    m_pLog->Load(GetLogPath());
}

// Copies the file of the chosen level, not the control's text. The characters are two bytes each,
// hence the halved size: 200 bytes ask for 100. When opening or reading throws, the copy step is
// not reached.
void CGEDCOMInformationDialog::CopyLog()
{
    CWaitCursor wait;
    RunGuarded([&] {
        CSimpleFile file;
        file.Open(GetLogPath(), CSimpleFile::ModeText);
        const CArray<char16_t> text = file.ReadChars(file.GetSize() / 2);
        file.Close();
        CopyBufferToClipboard(this, text.GetData(), int(text.GetCount()));
    });
}

// The base class goes first because the toolbar's frame is anchored and moves with the size; the
// toolbar is then placed on the frame again. m_pToolbar is null until OnInitDialog has made it.
void CGEDCOMInformationDialog::OnSize(int cx, int cy)
{
    CResizableDialog::OnSize(cx, cy);
    if (m_pLog && m_pToolbar)
        m_pToolbar->Reposition(GetDlgItem(IDC_GEDCOM_TOOLBAR_FRAME));
}

void CGEDCOMInformationDialog::OnKickIdle()
{
    CResizableDialog::OnKickIdle();
    if (m_pToolbar)
        m_pToolbar->OnIdleUpdateCmdUI(true);
}

} // namespace Tolvhus
