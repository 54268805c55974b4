// The steps 6, 7, 9 and 10 of the export wizard that both web sites have:
// pictures and documents, pedigree charts, heading and addresses, and
// language, start page and output folder. Each page reads its values from
// the site's registry section (with the site's options record as defaults)
// when its window is made, keeps its own copies while the wizard runs and,
// in SaveSettings after Finish, copies them into the record and the store.
// A site's page class names its template, section and picture and moves the
// values between the page and its record; the HTML5 site adds its lists.
#pragma once

#include "gedcom/ExportWizard.h"

#include <QString>

#include <cstdint>

class QComboBox;

namespace Tolvhus {

class CDialogToolbar;
class CLanguageComboBox;

// The start page's name as the page leaves it: blanks trimmed; "" becomes
// "default.html", a name without a dot gets ".html", a name whose first dot
// ends it gets "html"; any other name stays.
QString NormalizeStartPageName(const QString& text);

// What a site's step page needs of the site: its template, registry section
// and picture.
struct SiteStepType {
    uint32_t TemplateId;
    QString Section;
    uint32_t PictureId;
};

class CSiteStepPage : public CExportWizardPage {
    Q_OBJECT
public:
    explicit CSiteStepPage(const SiteStepType& step);
    const QString& GetSection() const { return m_strSection; }

    // Copies the page's values into the site's record, then writes them to
    // the store (a value that cannot be written is skipped there).
    void SaveSettings() final;

protected:
    // Reads the stored values, the record's as defaults. The page's values
    // start as false, 0 or empty; those not read when an error stops the
    // reading keep them.
    virtual void ReadStoredValues() = 0;
    virtual void CopyToOptions() = 0;
    virtual void WriteStoredValues() = 0;

    // Reads the stored values, showing an error that stops them.
    bool OnInitDialog() override;
    uint32_t PictureId() const override { return m_nPicture; }

    void SetCheck(uint32_t id, bool checked);
    bool IsChecked(uint32_t id) const;
    void Enable(uint32_t id, bool enabled);
    // The button's clicks set the value to its check state.
    void BindCheck(uint32_t id, bool& value);

private:
    QString m_strSection;
    uint32_t m_nPicture;
};

// Step 6's values; ExportOriginalPhotos is the framed site's only.
struct SitePhotoValues {
    bool ExportPhotos = false;
    bool ExportFirstPhoto = false;
    bool ExportAllPhotos = false;
    int32_t MaxPhotoWidth = 0;
    int32_t MaxPhotoHeight = 0;
    int32_t PhotoQuality = 0;
    bool ExportOriginalPhotos = false;
    bool ShowPersonalHistory = false;
    bool ShowExcludedRelatives = false;
    bool ExportDocuments = false;
};

// The bounds of the picture sizes on step 6.
struct SitePhotoBounds {
    int32_t MinWidth;
    int32_t MaxWidth;
    int32_t MinHeight;
    int32_t MaxHeight;
};

// Step 6: "&Exportera bilder" rules the radio buttons, the sizes, the
// quality (and, on the framed site, the originals box); the sizes are
// checked against their bounds whenever the page is left, also while they
// are disabled.
class CSitePhotosPage : public CSiteStepPage {
    Q_OBJECT
public:
    CSitePhotosPage(const SiteStepType& step, const SitePhotoBounds& bounds, bool withOriginals);

    SitePhotoValues m_values;

protected:
    // The record's values.
    virtual SitePhotoValues GetOptionValues() const = 0;

    bool OnInitDialog() override;
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    void ReadStoredValues() override;
    void WriteStoredValues() override;

private:
    void ApplyEnabling();
    void OnPhotoChoice(bool first);

    SitePhotoBounds m_bounds;
    bool m_bOriginals;
};

// Step 7: none, one common chart or a chart per person; the generations
// count only for the last and are checked whenever a choice is clicked.
class CSiteChartsPage : public CSiteStepPage {
    Q_OBJECT
public:
    explicit CSiteChartsPage(const SiteStepType& step);

    // 0 none, 1 one common chart, 2 one per person; -1 when no button is checked.
    int m_nPedigreeChart = 0;
    int32_t m_nMaxPedigreeChartGenerations = 0;

protected:
    // The record's chart kind and generations.
    virtual void GetOptionValues(int32_t& chart, int32_t& generations) const = 0;

    bool OnInitDialog() override;
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    void ReadStoredValues() override;
    void WriteStoredValues() override;
    // The kind as it is saved: anything but 1 and 2 is 0.
    int32_t GetSavedChart() const;

private:
    void ApplyEnabling();
};

// Step 9: the heading, the home page and the e-mail address, taken as typed;
// each site adds what it has besides.
class CSiteTitlePage : public CSiteStepPage {
    Q_OBJECT
public:
    explicit CSiteTitlePage(const SiteStepType& step);

    QString m_strTitle;
    QString m_strHomePage;
    QString m_strEmailAddress;

protected:
    // The record's three texts.
    virtual void GetOptionValues(QString& title, QString& homePage, QString& email) const = 0;

    void DoDataExchange(Platform::CDataExchange* pDX) override;
    void ReadStoredValues() override;
    void WriteStoredValues() override;
};

// Step 10: the site's language, the start page's name and the output folder,
// which Finish checks and, when the user agrees, creates.
class CSiteFolderPage : public CSiteStepPage {
    Q_OBJECT
public:
    // The folder is the site's proposal (the page's constructor has put it
    // into the record as well).
    CSiteFolderPage(const SiteStepType& step, const QString& proposedFolder);

    int32_t m_nLanguage = 0;
    QString m_strStartPage;
    QString m_strOutputFolder;
    bool m_bCleanOutputFolder = false;

    CDialogToolbar* GetToolbar() const { return m_pToolbar; }

protected:
    // The record's values.
    virtual void GetOptionValues(int32_t& language, QString& startPage, QString& folder, bool& clean) const = 0;

    bool OnInitDialog() override;
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    bool OnWizardFinish() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ReadStoredValues() override;
    void WriteStoredValues() override;

private:
    void OnChooseFolder();

    CLanguageComboBox* m_pLanguage = nullptr;
    CDialogToolbar* m_pToolbar = nullptr;
};

// Moves the shared steps' values between the pages and a site's record,
// whose fields have the same names on both sites.
template <class Options>
SitePhotoValues PhotoValuesOf(const Options& o)
{
    SitePhotoValues v;
    v.ExportPhotos = o.ExportPhotos;
    v.ExportFirstPhoto = o.ExportFirstPhoto;
    v.ExportAllPhotos = o.ExportAllPhotos;
    v.MaxPhotoWidth = o.MaxPhotoWidth;
    v.MaxPhotoHeight = o.MaxPhotoHeight;
    v.PhotoQuality = o.PhotoQuality;
    if constexpr (requires { o.ExportOriginalPhotos; })
        v.ExportOriginalPhotos = o.ExportOriginalPhotos;
    v.ShowPersonalHistory = o.ShowPersonalHistory;
    v.ShowExcludedRelatives = o.ShowExcludedRelatives;
    v.ExportDocuments = o.ExportDocuments;
    return v;
}

template <class Options>
void CopyPhotoValues(const SitePhotoValues& v, Options& o)
{
    o.ExportPhotos = v.ExportPhotos;
    o.ExportFirstPhoto = v.ExportFirstPhoto;
    o.ExportAllPhotos = v.ExportAllPhotos;
    o.MaxPhotoWidth = v.MaxPhotoWidth;
    o.MaxPhotoHeight = v.MaxPhotoHeight;
    o.PhotoQuality = v.PhotoQuality;
    if constexpr (requires { o.ExportOriginalPhotos; })
        o.ExportOriginalPhotos = v.ExportOriginalPhotos;
    o.ShowPersonalHistory = v.ShowPersonalHistory;
    o.ShowExcludedRelatives = v.ShowExcludedRelatives;
    o.ExportDocuments = v.ExportDocuments;
}

} // namespace Tolvhus
