/*
 * Edits the colours, font faces and font size of a site's style parts on a wizard page. m_styles
 * is a working copy: OnInitDialog fills it from the options and then from the store, the controls'
 * handlers write into the part on show, and SaveSettings copies it back to both. m_nShown says
 * which part the controls stand for, and m_bShowing keeps the handlers from taking back values
 * that ShowCurrentPart is putting into the controls. The framed page supplies four parts with
 * their keys and presets, and starts on the third (index 2).
 */
#include "web/frames/ExportHTMLPage8.h"

#include "app/controls/Pickers.h"
#include "app/controls/StaticTextCtrl.h"
#include "foundation/Exception.h"
#include "foundation/WaitCursor.h"
#include "gedcom/GedcomIds.h"
#include "web/frames/FramedOptions.h"
#include "web/frames/StylePartSettings.h"
#include "web/frames/WebIds.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include <limits>
#include <utility>

namespace Tolvhus {

namespace {

// The face of the samples when the part has no first face.
const QString kSampleFallbackFace = QStringLiteral("Times New Roman");

// The sizes the framed page's size list offers.
constexpr int kListedSizes[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

} // namespace

// Skips leading blanks and tabs, then reads digits up to the first other character: " 12pt" gives
// 12, while an empty text, "abc" or "-5" gives 0.
int32_t ParseFontSizeText(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    // Digits only; a number too large for a size is kept at the largest.
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // The limit is applied after each digit, so the value before it is at most 2147483647 * 10
        // + 9, which int64_t holds easily.
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > std::numeric_limits<int32_t>::max())
            value = std::numeric_limits<int32_t>::max();
    }
    return int32_t(value);
}

CExportSchemePage::CExportSchemePage(uint32_t templateId, QString section, std::vector<SchemePartType> parts,
                                     int firstPart, bool withSize)
    : CExportWizardPage(templateId),
      m_strSection(std::move(section)),
      m_parts(std::move(parts)),
      m_nFirstPart(firstPart),
      m_bWithSize(withSize)
{
    // m_styles runs parallel to m_parts: the same index names a part and its working style, and
    // the part list's rows follow that order too.
    m_styles.resize(m_parts.size());
    SubclassControl(IDC_SCHEME_BACKGROUND, &m_pBackground);
    SubclassControl(IDC_SCHEME_TEXT, &m_pText);
    SubclassControl(IDC_SCHEME_LINK, &m_pLink);
    SubclassControl(IDC_SCHEME_VISITED_LINK, &m_pVisitedLink);
    SubclassControl(IDC_SCHEME_ACTIVE_LINK, &m_pActiveLink);
    SubclassControl(IDC_SCHEME_FONT1, &m_pFont1);
    SubclassControl(IDC_SCHEME_FONT2, &m_pFont2);
    SubclassControl(IDC_SCHEME_SAMPLE_TEXT, &m_pSamples[0]);
    SubclassControl(IDC_SCHEME_SAMPLE_LINK, &m_pSamples[1]);
    SubclassControl(IDC_SCHEME_SAMPLE_VISITED, &m_pSamples[2]);
    SubclassControl(IDC_SCHEME_SAMPLE_ACTIVE, &m_pSamples[3]);
}

// Gives -1 when the list is missing, has no selection or has more rows than there are parts; a
// result of 0 or more can index m_styles directly.
int CExportSchemePage::GetCurrentPart() const
{
    const auto* list = GetDlgItemAs<QComboBox>(int(IDC_SCHEME_PART));
    const int index = list ? list->currentIndex() : -1;
    return index >= 0 && index < int(m_parts.size()) ? index : -1;
}

// The index is not checked here, so the caller must pass one within m_parts.
void CExportSchemePage::ReadStoredPart(int index)
{
    ReadStylePart(m_strSection, m_parts[size_t(index)].key, m_styles[size_t(index)], m_bWithSize);
}

bool CExportSchemePage::OnInitDialog()
{
    CWaitCursor wait;
    // The stored values over the options' ones; a failure keeps what was
    // read so far and the page goes on with it.
    for (size_t i = 0; i < m_parts.size(); ++i)
        m_styles[i] = *m_parts[i].options;
    // Every part already has its option values at this point. If reading part 2 throws, parts 0
    // and 1 have their stored values and part 3 keeps the options' ones.
    try {
        for (int i = 0; i < int(m_parts.size()); ++i)
            ReadStoredPart(i);
    } catch (CException& e) {
        e.ReportError();
    }

    CExportWizardPage::OnInitDialog();
    // The heading's doubled ampersand stands for one; the samples, made by
    // the page, take their texts from the template.
    if (m_pHeading)
        m_pHeading->setText(m_pHeading->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
    if (const Platform::CDialogTemplate* tmpl = FindTemplate()) {
        for (CStaticTextCtrl* sample : m_pSamples)
            if (sample)
                if (const Platform::CDialogItem* item = tmpl->FindItem(Platform::GetDlgCtrlID(sample)))
                    sample->SetText(item->m_text);
    }

    if (auto* list = GetDlgItemAs<QComboBox>(int(IDC_SCHEME_PART))) {
        for (const SchemePartType& part : m_parts)
            list->addItem(part.name);
        // Chosen before the signal is connected, so this first choice does not run the handler;
        // the call to ShowCurrentPart at the end of this method shows the part.
        list->setCurrentIndex(m_nFirstPart);
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            // A size still being typed belongs to the part it was typed for.
            TakeFontSize();
            // Must come after TakeFontSize, which writes to the part in m_nShown; this call moves
            // m_nShown on to the newly chosen part.
            ShowCurrentPart();
        });
    }
    for (CColorList* colors : {m_pBackground, m_pText, m_pLink, m_pVisitedLink, m_pActiveLink}) {
        if (!colors)
            continue;
        FillWebSafeColors(*colors);
        connect(colors, &CColorList::ColorChanged, this, [this, colors] { TakeColor(colors); });
    }
    // A failure while listing the fonts is reported and the page still opens, with the font lists
    // filled as far as they got.
    try {
        for (CFontComboBox* fonts : {m_pFont1, m_pFont2})
            if (fonts)
                fonts->FillFontList(true);
    } catch (CException& e) {
        e.ReportError();
    }
    // Connected after the lists are filled, so that the signals of the filling do not reach
    // TakeFace and overwrite the faces.
    for (int which : {1, 2}) {
        CFontComboBox* fonts = which == 1 ? m_pFont1 : m_pFont2;
        if (!fonts)
            continue;
        // Picking an entry and typing both set the face; the box's own
        // return to its earlier text counts as typing it.
        connect(fonts, &QComboBox::currentIndexChanged, this, [this, fonts, which](int index) {
            if (index >= 0)
                TakeFace(which, fonts->itemText(index));
        });
        connect(fonts, &QComboBox::editTextChanged, this, [this, which](const QString& text) { TakeFace(which, text); });
    }
    if (auto* sizes = GetDlgItemAs<QComboBox>(int(IDC_SCHEME_FONT_SIZE))) {
        for (int size : kListedSizes)
            sizes->addItem(QString::number(size));
        // The size is taken when the box loses the focus, not at each key, so the "1" on the way
        // to "12" is not stored.
        sizes->installEventFilter(this);
    }
    if (auto* reset = GetDlgItemAs<QPushButton>(int(IDC_SCHEME_RESET)))
        connect(reset, &QPushButton::clicked, this, [this] { Reset(); });

    // Comes last because it picks entries from the lists filled above, and passes over a font list
    // that is still empty.
    ShowCurrentPart();
    return true;
}

bool CExportSchemePage::OnSetActive()
{
    CExportWizardPage::OnSetActive();
    // Without a wizard around it, the page shows the picture itself.
    if (!GetWizard())
        ShowPicture();
    return true;
}

// Carries the working style of the chosen part into the controls. With no valid part, m_nShown
// becomes -1, the controls stay as they are and the Take methods ignore changes.
void CExportSchemePage::ShowCurrentPart()
{
    m_nShown = GetCurrentPart();
    if (m_nShown < 0)
        return;
    const StylePartType& part = m_styles[size_t(m_nShown)];
    // Setting the controls emits the same signals as the user's changes, so the flag holds the
    // handlers off. The earlier value is remembered and put back, so a nested call does not clear
    // the flag too soon.
    const bool showing = std::exchange(m_bShowing, true);
    const std::pair<CColorList*, COLORREF> colors[] = {{m_pBackground, part.BackgroundColor},
                                                       {m_pText, part.TextColor},
                                                       {m_pLink, part.LinkColor},
                                                       {m_pVisitedLink, part.VisitedLinkColor},
                                                       {m_pActiveLink, part.ActiveLinkColor}};
    for (const auto& [list, color] : colors)
        if (list)
            list->SetColor(color);
    // A face the list does not have shows the first entry (the empty one);
    // the part keeps its face.
    const std::pair<CFontComboBox*, const QString*> faces[] = {{m_pFont1, &part.FontFace1},
                                                               {m_pFont2, &part.FontFace2}};
    for (const auto& [list, face] : faces) {
        if (!list || list->count() == 0)
            continue;
        // Compares the whole text without regard to case, so a stored "arial" finds the entry
        // "Arial".
        const int index = list->findText(*face, Qt::MatchFixedString);
        list->setCurrentIndex(index >= 0 ? index : 0);
        // The text is set outright so that it agrees with the chosen entry, whatever had been
        // typed before.
        list->setEditText(list->itemText(list->currentIndex()));
    }
    // Set as text rather than as a list entry, so that a size outside the listed 6 to 18 can be
    // shown as well.
    if (auto* sizes = GetDlgItemAs<QComboBox>(int(IDC_SCHEME_FONT_SIZE)))
        sizes->setEditText(QString::number(part.FontSize));
    m_bShowing = showing;
    UpdateSamples();
    ApplyFontRule();
}

void CExportSchemePage::UpdateSamples()
{
    if (m_nShown < 0)
        return;
    const StylePartType& part = m_styles[size_t(m_nShown)];
    const QString face = part.FontFace1.isEmpty() ? kSampleFallbackFace : part.FontFace1;
    // The order must match m_pSamples: text, link, visited link, active link.
    const COLORREF colors[] = {part.TextColor, part.LinkColor, part.VisitedLinkColor, part.ActiveLinkColor};
    for (int i = 0; i < 4; ++i) {
        CStaticTextCtrl* sample = m_pSamples[i];
        if (!sample)
            continue;
        sample->SetBackgroundColor(part.BackgroundColor);
        sample->SetFontName(face);
        sample->SetTextColor(colors[i]);
        // Index 3 is the active link's sample, the one drawn underlined.
        sample->SetUnderline(i == 3);
        sample->update();
    }
}

// The second face can be chosen only while the first is set. Disabling the box leaves FontFace2 as
// it is, so it shows again once a first face is given.
void CExportSchemePage::ApplyFontRule()
{
    if (m_nShown >= 0 && m_pFont2)
        m_pFont2->setEnabled(!m_styles[size_t(m_nShown)].FontFace1.isEmpty());
}

void CExportSchemePage::TakeColor(CColorList* list)
{
    if (m_bShowing || m_nShown < 0)
        return;
    StylePartType& part = m_styles[size_t(m_nShown)];
    // The list that sent the signal decides the field; a list that is none of the five changes
    // nothing.
    COLORREF* field = list == m_pBackground     ? &part.BackgroundColor
                      : list == m_pText         ? &part.TextColor
                      : list == m_pLink         ? &part.LinkColor
                      : list == m_pVisitedLink  ? &part.VisitedLinkColor
                      : list == m_pActiveLink   ? &part.ActiveLinkColor
                                                : nullptr;
    if (!field)
        return;
    *field = list->GetColor();
    UpdateSamples();
}

// Stores the face in the part on show. The first face also redraws the samples and decides whether
// the second box is enabled; the second affects neither.
void CExportSchemePage::TakeFace(int which, const QString& face)
{
    if (m_bShowing || m_nShown < 0)
        return;
    StylePartType& part = m_styles[size_t(m_nShown)];
    if (which == 1) {
        part.FontFace1 = face;
        UpdateSamples();
        ApplyFontRule();
    } else {
        part.FontFace2 = face;
    }
}

// Hands the typed number to the part on show through SetFontSizeIndex; a text without leading
// digits is passed as 0.
void CExportSchemePage::TakeFontSize()
{
    auto* sizes = GetDlgItemAs<QComboBox>(int(IDC_SCHEME_FONT_SIZE));
    if (!sizes || m_bShowing || m_nShown < 0)
        return;
    m_styles[size_t(m_nShown)].SetFontSizeIndex(ParseFontSizeText(sizes->currentText()));
}

bool CExportSchemePage::eventFilter(QObject* watched, QEvent* event)
{
    // The size list takes its text when it loses the focus (opening its own
    // list is no leaving).
    if (event->type() == QEvent::FocusOut && watched == GetDlgItem(int(IDC_SCHEME_FONT_SIZE))
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        TakeFontSize();
    // The event goes on to the base class whether or not a size was taken, so the box still
    // handles its own loss of focus.
    return CExportWizardPage::eventFilter(watched, event);
}

// Puts the presets into every part, not just the one on show. Options and store keep their values
// until SaveSettings runs.
void CExportSchemePage::Reset()
{
    for (size_t i = 0; i < m_parts.size(); ++i)
        m_styles[i] = m_parts[i].preset();
    ShowCurrentPart();
}

void CExportSchemePage::SaveSettings()
{
    // The options first: the export uses them whatever the store does.
    for (size_t i = 0; i < m_parts.size(); ++i)
        *m_parts[i].options = m_styles[i];
    // A loop of its own, so that if one write throws, the options of the later parts have already
    // been set.
    for (size_t i = 0; i < m_parts.size(); ++i)
        WriteStylePart(m_strSection, m_parts[i].key, m_styles[i], m_bWithSize);
}

// ---------------------------------------------------------------- framed site

CExportHTMLPage8::CExportHTMLPage8()
    : CExportSchemePage(IDD_EXPORT_HTML_COLORS, QStringLiteral("ExportHTML"),
                        {{QStringLiteral("Rubrik"), QStringLiteral("Header"), &GetHTMLOptions().Header,
                          &GetFramedHeaderPreset},
                         {QStringLiteral("Katalog"), QStringLiteral("Catalog"), &GetHTMLOptions().Catalog,
                          &GetFramedCatalogPreset},
                         {QStringLiteral("Personakter och antavlor"), QStringLiteral("Topic"),
                          &GetHTMLOptions().Topic, &GetFramedTopicPreset},
                         {QStringLiteral("Rutor i antavlor"), QStringLiteral("Box"), &GetHTMLOptions().Box,
                          &GetFramedBoxPreset}},
                        2, true)
{
}

uint32_t CExportHTMLPage8::PictureId() const
{
    return IDR_HTML_WIZARD_PICTURE;
}

} // namespace Tolvhus
