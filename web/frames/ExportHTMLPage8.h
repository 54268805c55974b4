// The colour-scheme step (step 8) of the export wizard's web-site forms: per
// part of the site's pages its five colours and two font faces (the framed
// site also its font size), shown on four samples, with a reset to the
// presets. CExportSchemePage holds what both sites' steps do, given the
// section of the stored values and the site's parts; CExportHTMLPage8 is the
// framed site's step (web/html5/ExportHTML5Page8.h the HTML5 site's).
#pragma once

#include "gedcom/ExportWizard.h"
#include "web/frames/WebFunctions.h"

#include <QString>

#include <cstdint>
#include <vector>

class QComboBox;

namespace Tolvhus {

class CColorList;
class CFontComboBox;
class CStaticTextCtrl;

class CExportSchemePage : public CExportWizardPage {
    Q_OBJECT
public:
    // One part of the site's scheme: its name in the part list, the name of
    // its stored values ("Scheme\<key>\..."), where the site's options keep
    // it and its preset.
    struct SchemePartType {
        QString name;
        QString key;
        StylePartType* options = nullptr;
        StylePartType (*preset)() = nullptr;
    };

    // The parts in the order of the part list; the page opens on firstPart.
    CExportSchemePage(uint32_t templateId, QString section, std::vector<SchemePartType> parts, int firstPart,
                      bool withSize);

    // The page's own copy of a part, and the part the list shows (-1: none).
    int GetPartCount() const { return int(m_parts.size()); }
    StylePartType& GetPart(int index) { return m_styles[size_t(index)]; }
    int GetCurrentPart() const;

    // Copies every part into the site's options, then writes them to the
    // store in the order of the parts (colours, faces, and the size).
    void SaveSettings() override;

protected:
    bool OnInitDialog() override;
    // The page's picture also outside a wizard (it is the site's own).
    bool OnSetActive() override;
    // Reads one part's stored values, its current ones as defaults.
    virtual void ReadStoredPart(int index);

private:
    void ShowCurrentPart();
    void UpdateSamples();
    void ApplyFontRule();
    void TakeColor(CColorList* list);
    void TakeFace(int which, const QString& face);
    void TakeFontSize();
    void Reset();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString m_strSection;
    std::vector<SchemePartType> m_parts;
    std::vector<StylePartType> m_styles;
    int m_nFirstPart;
    bool m_bWithSize;
    // The part whose values the controls show (it takes their edits).
    int m_nShown = -1;
    // Set while the page itself fills the controls.
    bool m_bShowing = false;

    CColorList* m_pBackground = nullptr;
    CColorList* m_pText = nullptr;
    CColorList* m_pLink = nullptr;
    CColorList* m_pVisitedLink = nullptr;
    CColorList* m_pActiveLink = nullptr;
    CFontComboBox* m_pFont1 = nullptr;
    CFontComboBox* m_pFont2 = nullptr;
    CStaticTextCtrl* m_pSamples[4] = {};
};

// The framed site's step 8: Header, Catalog, Topic and Box ("Rubrik",
// "Katalog", "Personakter och antavlor", "Rutor i antavlor") with their font
// sizes, kept in the section "ExportHTML"; it opens on the topic part.
class CExportHTMLPage8 : public CExportSchemePage {
    Q_OBJECT
public:
    CExportHTMLPage8();

protected:
    uint32_t PictureId() const override;
};

// A size typed into the framed page's size list: an unsigned decimal number
// after leading blanks and tabs; a text without digits reads as 0.
int32_t ParseFontSizeText(const QString& text);

} // namespace Tolvhus
