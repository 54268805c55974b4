// The report base: identity, settings, person selection, the build on the
// worker thread and the factory table of the kinds.
#include "reports/Report.h"

#include "app/Doc.h"
#include "app/controls/Pickers.h"
#include "foundation/Exception.h"
#include "foundation/FontCache.h"
#include "foundation/Language.h"
#include "foundation/Registry.h"
#include "foundation/RichText.h"
#include "foundation/WaitCursor.h"
#include "layout/Layout.h"
#include "layout/LayoutElement.h"
#include "model/Person.h"
#include "model/PersonMarking.h"
#include "platform/DC.h"

#include <QDateTime>

#include <array>
#include <chrono>
#include <mutex>
#include <set>

namespace Tolvhus {

namespace {

const QString kReports = QStringLiteral("Reports");

// The identities of the report objects alive now.
std::mutex g_identityMutex;
// The caller must hold g_identityMutex for as long as it uses the set. Being a local static, the
// set is built at the first call, whatever the order in which other files initialize their
// globals.
std::set<QString>& LiveIdentities()
{
    static std::set<QString> s_identities;
    return s_identities;
}

bool SubkeyExists(const QString& identity)
{
    return RegOpenAppKey().OpenKey(kReports + u'\\' + identity).IsOpen();
}

// 14 digits of local time and the tick count's low 32 bits as 8 upper-case
// hexadecimal digits; the hexadecimal part counts on while the identity is
// taken by a report or a saved subkey.
QString MakeIdentity()
{
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    // Unsigned, so counting on past FFFFFFFF wraps to 0. A count of 123456 gives the digits
    // 0001E240, and if that identity is taken, 0001E241 is tried next.
    uint32_t hex = static_cast<uint32_t>(static_cast<uint64_t>(ticks));
    // Held over both the test and the insertion, so two threads cannot settle on the same
    // identity.
    std::lock_guard<std::mutex> lock(g_identityMutex);
    for (;;) {
        const QString identity = time + QStringLiteral("%1").arg(hex, 8, 16, QLatin1Char('0')).toUpper();
        if (LiveIdentities().count(identity) == 0 && !SubkeyExists(identity)) {
            LiveIdentities().insert(identity);
            return identity;
        }
        ++hex;
    }
}

// Makes the identity free for MakeIdentity again, unless a saved subkey still bears it. Erasing
// one that is not in the set does nothing.
void ForgetIdentity(const QString& identity)
{
    std::lock_guard<std::mutex> lock(g_identityMutex);
    LiveIdentities().erase(identity);
}

void TakeIdentity(const QString& identity)
{
    std::lock_guard<std::mutex> lock(g_identityMutex);
    LiveIdentities().insert(identity);
}

// An empty slot means that the kind is not installed. No lock guards the table.
std::array<ReportFactory, CReport::TypeCount>& Factories()
{
    static std::array<ReportFactory, CReport::TypeCount> s_factories;
    return s_factories;
}

template <size_t N>
RegName Name(const char16_t (&literal)[N])
{
    return MakeStringType(literal);
}

} // namespace

// The identity exists from the start, so GetSection names a valid path before any settings are
// loaded or saved.
CReport::CReport() : m_strIdentity(MakeIdentity()) {}

// Only the object's hold on the identity ends here; settings already saved stay in the registry
// until DeleteSettings.
CReport::~CReport()
{
    DeleteLayout();
    ForgetIdentity(m_strIdentity);
}

void CReport::SetMargins(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    m_nLeftMargin = left;
    m_nRightMargin = right;
    m_nTopMargin = top;
    m_nBottomMargin = bottom;
}

// The path follows the identity, so it changes when LoadBaseSettings takes over another one.
QString CReport::GetSection() const
{
    return kReports + u'\\' + m_strIdentity;
}

bool CReport::EditProperties()
{
    return false;
}

void CReport::LoadSettings(const QString& identity)
{
    LoadBaseSettings(identity);
}

void CReport::SaveSettings()
{
    SaveBaseSettings();
}

// Returning false here stops PrepareAndCreateLayout before the previous layout is deleted.
bool CReport::PrepareBuild()
{
    return true;
}

void CReport::Build(CLayout*, CPersons*) {}

void CReport::LoadBaseSettings(const QString& identity)
{
    // The identity must change before GetSection is called, or the values would come from the old
    // subkey. The old identity is released and the new one registered, so that MakeIdentity does
    // not hand it out.
    if (identity != m_strIdentity) {
        ForgetIdentity(m_strIdentity);
        m_strIdentity = identity;
        TakeIdentity(m_strIdentity);
    }
    const QString section = GetSection();
    // Values missing from the registry fall back in two ways: type, name, description, font size
    // and the three filter switches get fixed defaults, while the others keep what the object
    // holds now.
    m_nType = ToReportType(RegReadInt(section, Name(u"Type"), 0));
    m_strName = RegReadString(section, Name(u"Name"), QString());
    // The old name of the ancestors report.
    if (m_strName == QStringLiteral("Anfäder"))
        m_strName = QStringLiteral("Anor");
    m_strDescription = RegReadString(section, Name(u"Description"), QString());
    m_nFontSize = RegReadInt(section, Name(u"FontPointSize"), 100);
    m_strFontFace = RegReadString(section, Name(u"FontFace"), m_strFontFace);
    m_bBold = RegReadBool(section, Name(u"FontBold"), m_bBold != 0) ? 1 : 0;
    m_bItalic = RegReadBool(section, Name(u"FontItalic"), m_bItalic != 0) ? 1 : 0;
    // Normalized twice: once for the default and once for whatever the registry returned.
    m_nLanguage = NormalizeLanguageId(RegReadInt(section, Name(u"Language"), NormalizeLanguageId(m_nLanguage)));
    m_nOrientation = RegReadInt(section, Name(u"Orientation"), m_nOrientation == 1 ? 1 : 0) == 1 ? 1 : 0;
    m_nLeftMargin = RegReadInt(section, Name(u"LeftMargin"), m_nLeftMargin);
    m_nRightMargin = RegReadInt(section, Name(u"RightMargin"), m_nRightMargin);
    m_nTopMargin = RegReadInt(section, Name(u"TopMargin"), m_nTopMargin);
    m_nBottomMargin = RegReadInt(section, Name(u"BottomMargin"), m_nBottomMargin);
    const int32_t filter = RegReadInt(section, Name(u"PersonFilter"), m_nPersonFilter);
    // Stored numbers outside 1 to 4 become 0; a 7, for example, loads as 0.
    m_nPersonFilter = filter >= 1 && filter <= 4 ? filter : 0;
    m_bAncestorsFamilies = RegReadBool(section, Name(u"PersonFilter_AncestorsFamiliesAndSpouses"), false) ? 1 : 0;
    m_bAncestorsDescendants =
        RegReadBool(section, Name(u"PersonFilter_AncestorsDescendantsAndSpouses"), false) ? 1 : 0;
    m_bDescendantsSpouses = RegReadBool(section, Name(u"PersonFilter_DescendantsSpouses"), false) ? 1 : 0;
}

void CReport::SaveBaseSettings()
{
    const QString section = GetSection();
    // Out-of-range values are corrected only in what is written; the member keeps its value. A
    // type of 20 is stored as 0.
    RegWriteInt(section, Name(u"Type"), m_nType >= 1 && m_nType <= 14 ? m_nType : 0);
    RegWriteString(section, Name(u"Name"), m_strName);
    RegWriteString(section, Name(u"Description"), m_strDescription);
    RegWriteInt(section, Name(u"FontPointSize"), m_nFontSize);
    RegWriteString(section, Name(u"FontFace"), m_strFontFace);
    RegWriteBool(section, Name(u"FontBold"), m_bBold != 0);
    RegWriteBool(section, Name(u"FontItalic"), m_bItalic != 0);
    RegWriteInt(section, Name(u"Language"), NormalizeLanguageId(m_nLanguage));
    RegWriteInt(section, Name(u"Orientation"), m_nOrientation == 1 ? 1 : 0);
    RegWriteInt(section, Name(u"LeftMargin"), m_nLeftMargin);
    RegWriteInt(section, Name(u"RightMargin"), m_nRightMargin);
    RegWriteInt(section, Name(u"TopMargin"), m_nTopMargin);
    RegWriteInt(section, Name(u"BottomMargin"), m_nBottomMargin);
    RegWriteInt(section, Name(u"PersonFilter"), m_nPersonFilter >= 1 && m_nPersonFilter <= 4 ? m_nPersonFilter : 0);
    RegWriteBool(section, Name(u"PersonFilter_AncestorsFamiliesAndSpouses"), m_bAncestorsFamilies != 0);
    RegWriteBool(section, Name(u"PersonFilter_AncestorsDescendantsAndSpouses"), m_bAncestorsDescendants != 0);
    RegWriteBool(section, Name(u"PersonFilter_DescendantsSpouses"), m_bDescendantsSpouses != 0);
}

// Returns false also when the report was never saved, since there is no key to open.
bool CReport::DeleteSettings()
{
    return DeleteKeyTree(RegOpenAppKey(), GetSection());
}

bool CReport::DeleteKeyTree(const Platform::CRegKey& root, const QString& path)
{
    if (!root.IsOpen())
        return false;
    Platform::CRegKey key = root.OpenKey(path);
    if (!key.IsOpen())
        return false;
    QString name;
    // Index 0 each time, because deleting a subkey moves the next one to the front. The loop must
    // stop at a subkey that could not be deleted, or it would meet the same one forever.
    while (key.EnumKey(0, &name)) {
        if (name.size() > 100 || !DeleteKeyTree(root, path + u'\\' + name))
            break;
    }
    // Closed before its own deletion; the key is then deleted by path from the root.
    key.Close();
    return root.DeleteKey(path);
}

// Works in two steps: the filter marks persons, then the marked ones are gathered in the order of
// the full list. Old marks are cleared first, or persons from an earlier selection would slip in.
// With no active person, the filters that start from one select nobody.
void CReport::SelectPersons()
{
    CPersons* all = GetPersons();
    if (all != nullptr)
        all->SetMarks(ReportMark, false);
    m_selected.SetSize(0);
    CPerson* active = GetActivePerson();
    switch (m_nPersonFilter) {
    case FilterActivePerson:
        if (active != nullptr)
            active->SetMark(ReportMark);
        break;
    case FilterAll:
        if (all != nullptr)
            all->SetMarks(ReportMark, true);
        break;
    case FilterAncestors:
        if (active != nullptr) {
            AncestorMarkOptionsType options;
            options.m_bSiblings = m_bAncestorsFamilies != 0;
            options.m_bAncestorsDescendants = m_bAncestorsDescendants != 0;
            MarkAncestors(active, ReportMark, options, 160);
        }
        break;
    case FilterDescendants:
        if (active != nullptr)
            MarkDescendants(active, ReportMark, m_bDescendantsSpouses != 0, 160);
        break;
    case FilterSearchResult: {
        if (const CPersons* result = GetSearchResult()) {
            // In the result's order and with its sort kind.
            m_selected = *result;
            for (CPerson* person : m_selected)
                if (person != nullptr)
                    person->SetMark(ReportMark);
        }
        // Leaves before the gathering below, which would add the same persons a second time.
        return;
    }
    default: break;
    }
    if (all == nullptr)
        return;
    // A marked person who is not in the full list is not selected.
    for (CPerson* person : *all)
        if (person != nullptr && person->HasMark(ReportMark))
            m_selected.Add(person);
}

// Setting the pointer to null makes repeated calls harmless; the destructor, CreateLayout and the
// failure path of Run all rely on that.
void CReport::DeleteLayout()
{
    delete m_pLayout;
    m_pLayout = nullptr;
}

bool CReport::CreateLayout()
{
    DeleteLayout();
    m_pLayout = NewLayout();
    // The font settings go in before the job starts, so they are in place when Build fills the
    // layout.
    m_pLayout->SetFontName(m_strFontFace);
    m_pLayout->SetFontSize(m_nFontSize);
    m_pLayout->SetBold(m_bBold != 0);
    m_pLayout->SetItalic(m_bItalic != 0);
    // The job selects the persons and builds on the worker thread; the
    // cursor belongs to this (the user-interface) thread.
    const CWaitCursor wait;
    // The pointer is tested again because Run deletes the layout when the job throws. A cancelled
    // job leaves it half-built, and it is deleted below.
    if (Execute(1, nullptr) && m_pLayout != nullptr) {
        m_bPaginated = 0;
        return true;
    }
    DeleteLayout();
    return false;
}

bool CReport::PrepareAndCreateLayout()
{
    return PrepareBuild() && CreateLayout();
}

// Job 1 selects and builds, job 2 measures and job 3 paginates. Jobs 2 and 3 need the layout of
// job 1 and a PhaseData behind the untyped pointer; without either they do nothing and still count
// as done unless cancelled.
bool CReport::Run(CProgressDialog* dialog, int32_t job, void* data)
{
    SetProgressDialog(dialog);
    try {
        switch (job) {
        case 1:
            SelectPersons();
            Build(m_pLayout, &m_selected);
            break;
        case 2:
        case 3:
            if (m_pLayout != nullptr && data != nullptr) {
                auto* phase = static_cast<PhaseData*>(data);
                CFontFactory fonts;
                if (job == 2)
                    m_pLayout->Measure(phase->m_pDC, &fonts, phase->m_rect, dialog);
                else
                    m_pLayout->Paginate(phase->m_pDC, &fonts, phase->m_rect, dialog);
            }
            break;
        default: break;
        }
    } catch (...) {
        // Nothing half-built stays behind; the job reports the failure.
        DeleteLayout();
        throw;
    }
    // Cancelling does not delete the layout here; that is left to the caller.
    return !IsCancelled();
}

QString GetReportTypeName(int32_t type, int32_t language)
{
    // Word numbers indexed by report type, so their order must match the type constants: type 2
    // takes word 41. GEDCOM is answered before the lookup and needs no word.
    static constexpr int32_t kWords[CReport::TypeCount] = {162, 157, 41, 169, 185, 166, 18, 80,
                                                          189, 206, -1, 31,  87, 95,  52};
    if (type < 0 || type >= CReport::TypeCount)
        return QString();
    if (type == CReport::TypeGEDCOM)
        return QStringLiteral("GEDCOM");
    return CLanguage(language).GetWord(kWords[type]);
}

// Brings a number from outside, such as the registry, into the range of the tables. It does not
// tell whether the kind is installed.
int32_t ToReportType(int32_t type)
{
    return type >= 0 && type < CReport::TypeCount ? type : CReport::TypeAncestors;
}

// The caller owns the layout; a report releases its own through DeleteLayout.
CLayout* NewLayout()
{
    return NewLayoutObject<CLayout>();
}

CText AppendFullStop(const CText& text)
{
    // Empty text stays empty, so no lone full stop appears. Otherwise a stop and a space are
    // added, whatever the text ends with.
    if (text.IsEmpty())
        return CText();
    return text.ConcatString(QStringLiteral(". "));
}

// A type out of range is ignored, and a second registration of the same type replaces the first.
void RegisterReportKind(int32_t type, ReportFactory factory)
{
    if (type >= 0 && type < CReport::TypeCount)
        Factories()[size_t(type)] = std::move(factory);
}

void UnregisterReportKinds()
{
    for (ReportFactory& factory : Factories())
        factory = nullptr;
}

bool IsReportKindInstalled(int32_t type)
{
    return type >= 0 && type < CReport::TypeCount && Factories()[size_t(type)] != nullptr;
}

// Null for a type that is out of range or not installed, so callers must test the result.
CReport* CreateReport(int32_t type)
{
    if (!IsReportKindInstalled(type))
        return nullptr;
    return Factories()[size_t(type)]();
}

} // namespace Tolvhus
