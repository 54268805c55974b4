// The pages of "Egenskaper för rapporten" that every report kind shares:
// the general page (kind, name, description, orientation, font, language),
// the margins page and the person filter page; and the birthdays report's
// contents page. The kinds fill and read them through their accessors.
#pragma once

#include "platform/PropertySheet.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>

namespace Tolvhus {

class CEnhMetaFileCtrl;
class CLanguageComboBox;

// A check box exchanged with a report's flag byte (0 or 1).
void DDX_Flag(Platform::CDataExchange* pDX, int id, uint8_t& flag);

class CReportSettingsGeneralPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsGeneralPage();

    void SetType(int32_t type) { m_nType = type; }
    int32_t GetType() const { return m_nType; }
    void SetName(const QString& name) { m_strName = name; }
    const QString& GetName() const { return m_strName; }
    void SetDescription(const QString& text) { m_strDescription = text; }
    const QString& GetDescription() const { return m_strDescription; }
    // Radio index 1 for landscape (1), 0 for anything else.
    void SetOrientation(int32_t orientation) { m_nOrientation = orientation == 1 ? 1 : 0; }
    int32_t GetOrientation() const { return m_nOrientation == 1 ? 1 : 0; }
    void SetFontFace(const QString& face) { m_strFontFace = face; }
    const QString& GetFontFace() const { return m_strFontFace; }
    // Tenths of a point.
    void SetFontSize(int32_t size) { m_nFontSize = size; }
    int32_t GetFontSize() const { return m_nFontSize; }
    void SetBold(bool on) { m_bBold = on; }
    bool GetBold() const { return m_bBold; }
    void SetItalic(bool on) { m_bItalic = on; }
    bool GetItalic() const { return m_bItalic; }
    void SetLanguageEnabled(bool on) { m_bLanguageEnabled = on; }
    bool GetLanguageEnabled() const { return m_bLanguageEnabled; }
    void SetLanguage(int32_t language) { m_nLanguage = language; }
    int32_t GetLanguage() const { return m_nLanguage; }

    // The font dialog: the font in and out, true on OK. Tests answer it.
    using FontDialog = std::function<bool(QFont& font)>;
    static void SetFontDialog(FontDialog dialog);

    // "Ändra...": the font dialog on the page's font.
    void OnChangeFont();
    // The language box changed its selection.
    void OnLanguageChanged();
    // The sample's font as it is shown.
    QFont GetSampleFont() const;

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    void UpdateSample();
    void UpdateOrientationPicture();

    int32_t m_nType = 0;
    QString m_strName;
    QString m_strDescription;
    int m_nOrientation = -1;
    QString m_strFontFace;
    int32_t m_nFontSize = 0;
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bLanguageEnabled = true;
    int32_t m_nLanguage = 0;
    CLanguageComboBox* m_pLanguage = nullptr;
};

class CReportSettingsMarginsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsMarginsPage();

    void SetLeftMargin(int32_t mm) { m_nLeft = mm; }
    int32_t GetLeftMargin() const { return m_nLeft; }
    void SetRightMargin(int32_t mm) { m_nRight = mm; }
    int32_t GetRightMargin() const { return m_nRight; }
    void SetTopMargin(int32_t mm) { m_nTop = mm; }
    int32_t GetTopMargin() const { return m_nTop; }
    void SetBottomMargin(int32_t mm) { m_nBottom = mm; }
    int32_t GetBottomMargin() const { return m_nBottom; }

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    int32_t m_nBottom = 0;
    int32_t m_nLeft = 0;
    int32_t m_nRight = 0;
    int32_t m_nTop = 0;
    CEnhMetaFileCtrl* m_pPicture = nullptr;
};

class CReportSettingsPersonFilterPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsPersonFilterPage();

    // 1 to 4 stay, anything else is 0.
    void SetPersonFilter(int32_t filter);
    int32_t GetPersonFilter() const;
    void SetAncestorsFamilies(bool on) { m_bAncestorsFamilies = on ? 1 : 0; }
    bool GetAncestorsFamilies() const { return m_bAncestorsFamilies != 0; }
    void SetAncestorsDescendants(bool on) { m_bAncestorsDescendants = on ? 1 : 0; }
    bool GetAncestorsDescendants() const { return m_bAncestorsDescendants != 0; }
    void SetDescendantsSpouses(bool on) { m_bDescendantsSpouses = on ? 1 : 0; }
    bool GetDescendantsSpouses() const { return m_bDescendantsSpouses != 0; }

    // Enables the three boxes by the checked radio.
    void UpdateChecks();

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    int m_nFilter = -1;
    int m_bAncestorsFamilies = 0;
    int m_bAncestorsDescendants = 0;
    int m_bDescendantsSpouses = 0;
};

class CReportSettingsBirthdaysContentsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsBirthdaysContentsPage();

    void SetShowOnlyLivingPersons(bool on) { m_bLiving = on ? 1 : 0; }
    bool GetShowOnlyLivingPersons() const { return m_bLiving != 0; }
    void SetShowOnlyEven10Years(bool on) { m_bEven10 = on ? 1 : 0; }
    bool GetShowOnlyEven10Years() const { return m_bEven10 != 0; }

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    int m_bLiving = 0;
    int m_bEven10 = 0;
};

} // namespace Tolvhus
