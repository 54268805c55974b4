// CReport: the base of every report kind. A report is a saved configuration
// (name, description, font, orientation, margins, language, person filter)
// kept in the settings section Reports\<identity>; on request it selects its
// persons and builds a layout document on the worker thread, and serves the
// print loop, the print preview and saving as RTF or PDF from that layout.
//
// The kinds derive from it: they set their type code and defaults in their
// constructors, add their own settings after the base values and fill the
// layout in Build. The factory table (CreateReport) makes a report of a type
// code; the installers of the folders that bring kinds fill it.
#pragma once

#include "foundation/Worker.h"
#include "model/Persons.h"
#include "platform/Geometry.h"
#include "platform/Settings.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace Tolvhus {

class CDC;
class CEvent;
class CLayout;
class CSourceNoteList;
class CText;
class CTextItem;
namespace Platform {
class CPropertyPage;
struct CPrintInfo;
} // namespace Platform

class CReport : public CWorker {
public:
    // The type codes of the report kinds.
    enum : int32_t {
        TypePerson = 0,
        TypePedigree = 1,
        TypeCatalog = 2,
        TypePlaces = 3,
        TypeSources = 4,
        TypePhotos = 5,
        TypeAncestors = 6,
        TypeDescendants = 7,
        TypeStatistics = 8,
        TypeToDo = 9,
        TypeGEDCOM = 10,
        TypeBirthdays = 11,
        TypeDuplicates = 12,
        TypeEvents = 13,
        TypeCousins = 14,
        TypeCount = 15,
    };
    // The person filters.
    enum : int32_t {
        FilterActivePerson = 0,
        FilterAll = 1,
        FilterAncestors = 2,
        FilterDescendants = 3,
        FilterSearchResult = 4,
    };
    // The report mark of the selected persons.
    static constexpr uint32_t ReportMark = 0x100;

    // A new identity of its own: 14 digits of local time and 8 upper-case
    // hexadecimal digits, distinct from every other report and every saved
    // subkey.
    CReport();
    ~CReport() override;

    // The worker jobs: 1 selects the persons and builds, 2 measures the
    // layout for RTF, 3 paginates it; the data of 2 and 3 is a PhaseData.
    bool Run(CProgressDialog* dialog, int32_t job, void* data) override;

    // The printing steps (the reports page forwards the print loop's).
    virtual void OnPreparePrinting(Platform::CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, Platform::CPrintInfo* info);
    virtual void OnPrepareDC(CDC* dc, Platform::CPrintInfo* info);
    virtual void OnPrint(CDC* dc, Platform::CPrintInfo* info);
    virtual void OnEndPrinting();

    // The kind's properties sheet; true when the values were stored. The
    // base has no sheet.
    virtual bool EditProperties();
    // The kind's settings: the base values, then its own.
    virtual void LoadSettings(const QString& identity);
    virtual void SaveSettings();
    // Removes the report's subkey with everything beneath it; false when
    // there is none or it cannot be removed.
    virtual bool DeleteSettings();
    // A step on the user-interface thread before each build; false stops.
    virtual bool PrepareBuild();
    // Fills the layout on the worker thread.
    virtual void Build(CLayout* layout, CPersons* selected);

    // The common values.
    const QString& GetIdentity() const { return m_strIdentity; }
    int32_t GetType() const { return m_nType; }
    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    const QString& GetDescription() const { return m_strDescription; }
    void SetDescription(const QString& text) { m_strDescription = text; }
    int32_t GetOrientation() const { return m_nOrientation; }
    void SetOrientation(int32_t orientation) { m_nOrientation = orientation == 1 ? 1 : 0; }
    int32_t GetPersonFilter() const { return m_nPersonFilter; }
    void SetPersonFilter(int32_t filter) { m_nPersonFilter = filter; }
    bool GetDescendantsSpouses() const { return m_bDescendantsSpouses != 0; }
    void SetDescendantsSpouses(bool on) { m_bDescendantsSpouses = on ? 1 : 0; }
    bool GetAncestorsFamilies() const { return m_bAncestorsFamilies != 0; }
    void SetAncestorsFamilies(bool on) { m_bAncestorsFamilies = on ? 1 : 0; }
    bool GetAncestorsDescendants() const { return m_bAncestorsDescendants != 0; }
    void SetAncestorsDescendants(bool on) { m_bAncestorsDescendants = on ? 1 : 0; }
    const QString& GetFontFace() const { return m_strFontFace; }
    void SetFontFace(const QString& face) { m_strFontFace = face; }
    // Tenths of a point.
    int32_t GetFontSize() const { return m_nFontSize; }
    void SetFontSize(int32_t size) { m_nFontSize = size; }
    bool GetBold() const { return m_bBold != 0; }
    void SetBold(bool on) { m_bBold = on ? 1 : 0; }
    bool GetItalic() const { return m_bItalic != 0; }
    void SetItalic(bool on) { m_bItalic = on ? 1 : 0; }
    // Millimetres.
    int32_t GetLeftMargin() const { return m_nLeftMargin; }
    int32_t GetRightMargin() const { return m_nRightMargin; }
    int32_t GetTopMargin() const { return m_nTopMargin; }
    int32_t GetBottomMargin() const { return m_nBottomMargin; }
    void SetMargins(int32_t left, int32_t right, int32_t top, int32_t bottom);
    // The report's word language (0: the interface language).
    int32_t GetLanguage() const { return m_nLanguage; }
    void SetLanguage(int32_t language) { m_nLanguage = language; }

    // The settings section of the report: "Reports\<identity>".
    QString GetSection() const;
    // Sets the identity to the subkey name and reads the common values.
    void LoadBaseSettings(const QString& identity);
    void SaveBaseSettings();
    // Deletes the key at the path beneath the root with everything under it.
    static bool DeleteKeyTree(const Platform::CRegKey& root, const QString& path);

    // Fills the selected persons by the person filter.
    void SelectPersons();
    const CPersons& GetSelectedPersons() const { return m_selected; }
    // Runs the build (job 1) into a new layout; false, without a layout,
    // when it failed or was cancelled.
    bool CreateLayout();
    // PrepareBuild, then CreateLayout.
    bool PrepareAndCreateLayout();
    CLayout* GetLayout() const { return m_pLayout; }
    bool IsPaginated() const { return m_bPaginated != 0; }

    // The content rectangle of a printer page inside the margins, in the
    // context's logical units.
    CRect GetPageRect(CDC* dc, Platform::CPrintInfo* info) const;
    // The footer in the band below the content rectangle.
    void PrintHeaderFooter(CDC* dc, Platform::CPrintInfo* info, const CRect& content);

    // Asks for a file (RTF or PDF) and writes it; the creator text is the
    // product name and version, the author text the submitter's name.
    void SaveAs(const QString& creator, const QString& author);
    bool SaveAsRTF(const QString& path, const QString& creator, const QString& author);
    bool SaveAsPDF(const QString& path, const QString& creator, const QString& author);

    // The save dialog: path and filter index (1 RTF, 2 PDF) in and out;
    // false when cancelled. Tests answer it.
    using SaveDialog = std::function<bool(QWidget* owner, const QString& name, QString& path, int& filter)>;
    static void SetSaveDialog(SaveDialog dialog);
    // The filter index chosen last in the run (1 at start).
    static int GetSaveFilterIndex();
    static void SetSaveFilterIndex(int filter);

    // The data of jobs 2 and 3: the context and the page area in twips.
    struct PhaseData {
        CDC* m_pDC = nullptr;
        CRect m_rect;
    };

protected:
    // Each kind's constructor sets its type code.
    void SetType(int32_t type) { m_nType = type; }
    // The beginning that most kinds share: the report's name as the title
    // (bold, 7/4 of the font size), and the person filter's subtitle (bold,
    // 13/11 of it): the active person, "all persons", the active person's
    // ancestors or descendants; empty for the search result and without an
    // active person.
    void AddTitle(CLayout* layout) const;
    CText GetFilterSubtitle() const;
    void AddSubtitle(CLayout* layout) const;
    // The endnote mark of the event's citation: " [n]" with nothing set, so
    // that it takes the attributes of the paragraph it joins; an empty run
    // when the event cites no source. The exact flag goes to the list.
    CTextItem GetSourceNoteMark(CSourceNoteList& notes, CEvent* event, bool exact) const;
    // Appends the endnote heading and table of the list to the layout;
    // nothing without a layout or entries. Detailed adds each citation's
    // quotation and its source's title, author and publication.
    void WriteSourceNotes(const CSourceNoteList& notes, bool detailed) const;
    // The properties sheet "Egenskaper för rapporten" with the kind's icon:
    // the general page (the language box disabled and showing `language`
    // when the kind fixes it), the margins page, the person filter page when
    // the kind selects by it, then the kind's own pages. On OK the common
    // values are stored (the language one of the page), then `storeOwn`
    // runs; true on OK.
    bool RunPropertiesSheet(bool personFilterPage, bool languageEnabled, int32_t language,
                            const std::vector<Platform::CPropertyPage*>& ownPages,
                            const std::function<void()>& storeOwn);

    QString m_strIdentity;
    int32_t m_nType = 0;
    QString m_strName;
    QString m_strDescription;
    int32_t m_nOrientation = 0;
    int32_t m_nPersonFilter = 0;
    uint8_t m_bDescendantsSpouses = 0;
    uint8_t m_bAncestorsFamilies = 0;
    uint8_t m_bAncestorsDescendants = 0;
    QString m_strFontFace = QStringLiteral("Arial");
    int32_t m_nFontSize = 100;
    uint8_t m_bBold = 0;
    uint8_t m_bItalic = 0;
    int32_t m_nLeftMargin = 15;
    int32_t m_nRightMargin = 10;
    int32_t m_nTopMargin = 15;
    int32_t m_nBottomMargin = 10;
    int32_t m_nLanguage = 0;
    CLayout* m_pLayout = nullptr;
    CPersons m_selected;
    uint8_t m_bPaginated = 0;

private:
    // The reference context of the two writers in MM_TWIPS; null (after
    // warning 40084) when none can be made.
    std::unique_ptr<CDC> MakeReferenceContext();
    // Warns and returns false when the margins leave no room on the page.
    bool CheckMargins(int32_t pageWidth, int32_t pageHeight) const;
    void DeleteLayout();
};

// The default name of a type code in the language (0: the interface
// language); "GEDCOM" for 10; empty outside 0 to 14.
QString GetReportTypeName(int32_t type, int32_t language);
// The type code itself when it is 0 to 14, else 6.
int32_t ToReportType(int32_t type);
// A new layout with its defaults; exhausted memory throws CException code 1.
CLayout* NewLayout();
// The text followed by ". " in a run with nothing set (merged with the last
// run when their attributes are equal); empty for an empty text.
CText AppendFullStop(const CText& text);

// The factories by type code. The installers of the folders with report
// kinds register theirs; the report list and its defaults offer only the
// installed kinds.
using ReportFactory = std::function<CReport*()>;
void RegisterReportKind(int32_t type, ReportFactory factory);
void UnregisterReportKinds();
bool IsReportKindInstalled(int32_t type);
// A new report of the kind, or null when the kind is not installed.
CReport* CreateReport(int32_t type);

} // namespace Tolvhus
