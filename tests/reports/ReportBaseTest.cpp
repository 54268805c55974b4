// The report base: its saved values, the removal of its subkey, distinct
// identities, the selection of persons and the build into a layout.
#include "tests/reports/ReportTestSupport.h"

#include "foundation/Language.h"
#include "foundation/ProgressDialog.h"
#include "foundation/RichText.h"
#include "layout/LayoutParagraph.h"
#include "platform/RecordingDC.h"
#include "reports/ReportKinds.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include <set>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

using Platform::REG_DWORD;
using Platform::REG_SZ;

// A kind whose build records what it was given and may fail or cancel.
class CProbeReport : public CReport {
public:
    // The type must be a valid code, since it is saved with the other values; the writing test
    // expects it back as 2.
    CProbeReport() { SetType(TypeCatalog); }
    void Build(CLayout* layout, CPersons* selected) override
    {
        // One report may be built several times, so the persons of the previous build are dropped
        // first.
        m_built.clear();
        for (CPerson* p : *selected)
            m_built.push_back(p);
        m_pBuiltInto = layout;
        m_bOnWorker = QThread::currentThread() != QCoreApplication::instance()->thread();
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // -1 stands for no override cursor, which keeps it apart from every real cursor shape.
        m_nCursor = cursor ? int(cursor->shape()) : -1;
        // The throw comes before anything is added to the layout and takes precedence over a
        // cancel, so a test that wants the cancel must clear m_bThrow first.
        if (m_bThrow)
            throw CException(CException::InvalidFormat, QStringLiteral("Trasig rapport"), CaptureStackTrace());
        // The build goes on after the cancel and still adds its paragraph. A missing layout
        // afterwards is therefore the base's doing and not the result of an empty build.
        if (m_bCancel && GetProgressDialog() != nullptr)
            GetProgressDialog()->OnCancel();
        layout->AddElement(NewLayoutParagraph(QStringLiteral("Innehåll")));
    }
    std::vector<CPerson*> m_built;
    // Kept only to be compared with GetLayout after a successful build; the probe does not own the
    // layout.
    CLayout* m_pBuiltInto = nullptr;
    bool m_bThrow = false;
    bool m_bCancel = false;
    bool m_bOnWorker = false;
    int m_nCursor = -1; // the override cursor's shape during the build
};

class ReportBase : public ReportFixture {
protected:
    // Creates the subkey when it does not exist, so values can be planted for a report that was
    // never saved. A test that asks whether the subkey exists must use OpenKey instead, or it
    // would create what it looks for.
    Platform::CRegKey Section(const CReport& report)
    {
        return RegOpenAppKey().CreateKey(report.GetSection());
    }
    // The four bytes of a registry DWORD in little-endian order, whatever the host's order; 15
    // becomes 0F 00 00 00 and -1 becomes four FF bytes.
    static QByteArray Dword(int32_t value)
    {
        QByteArray bytes(4, '\0');
        qToLittleEndian<int32_t>(value, bytes.data());
        return bytes;
    }
    static QByteArray Text(const QString& text) { return OvlTest::Utf16(text, true); }
};

// Each case plants raw values under one report's subkey and loads them into a second report whose
// fields already hold other values. That shows for each field whether a missing or unusable value
// keeps the current one, falls back to a fixed default or reads as 0.
TEST_F(ReportBase, ReadingRulesOfTheSavedValues)
{
    struct Case {
        const char* what;
        // Value name, registry type and raw bytes, so that a case can also store a value under the
        // wrong type.
        QList<std::tuple<QString, uint32_t, QByteArray>> values;
        std::function<void(CReport&)> check;
    };
    const std::vector<Case> cases = {
        {"Type 6, 15 and -1 read as 6; 14 stays",
         {{u"Type"_qs, REG_DWORD, Dword(15)}},
         [](CReport& r) { EXPECT_EQ(r.GetType(), 6); }},
        {"Type -1", {{u"Type"_qs, REG_DWORD, Dword(-1)}}, [](CReport& r) { EXPECT_EQ(r.GetType(), 6); }},
        {"Type 14", {{u"Type"_qs, REG_DWORD, Dword(14)}}, [](CReport& r) { EXPECT_EQ(r.GetType(), 14); }},
        {"the old name of the ancestors report",
         {{u"Name"_qs, REG_SZ, Text(u"Anfäder"_qs)}},
         [](CReport& r) { EXPECT_EQ(r.GetName(), u"Anor"_qs); }},
        {"the old name in lower case stays",
         {{u"Name"_qs, REG_SZ, Text(u"anfäder"_qs)}},
         [](CReport& r) { EXPECT_EQ(r.GetName(), u"anfäder"_qs); }},
        {"a missing FontPointSize gives 100 and a missing Name an empty name",
         {},
         [](CReport& r) {
             // The font size was set to 90 before loading, so 100 is a default that replaces the
             // current value, unlike the face and the margins, which keep theirs.
             EXPECT_EQ(r.GetFontSize(), 100);
             EXPECT_TRUE(r.GetName().isEmpty());
             EXPECT_EQ(r.GetFontFace(), u"Georgia"_qs); // current values stay
             EXPECT_EQ(r.GetLeftMargin(), 25);
             EXPECT_EQ(r.GetPersonFilter(), 3);
             EXPECT_TRUE(r.GetBold());
             // Set to true before loading: a missing person filter flag is read as false, while a
             // missing FontBold leaves bold as it was.
             EXPECT_FALSE(r.GetAncestorsFamilies()); // the flags read 0
         }},
        {"PersonFilter 5 reads 0, 4 stays",
         {{u"PersonFilter"_qs, REG_DWORD, Dword(5)}},
         [](CReport& r) { EXPECT_EQ(r.GetPersonFilter(), 0); }},
        {"PersonFilter 4", {{u"PersonFilter"_qs, REG_DWORD, Dword(4)}}, [](CReport& r) {
             EXPECT_EQ(r.GetPersonFilter(), 4);
         }},
        {"Orientation 2 is portrait", {{u"Orientation"_qs, REG_DWORD, Dword(2)}}, [](CReport& r) {
             EXPECT_EQ(r.GetOrientation(), 0);
         }},
        {"Orientation 1 is landscape", {{u"Orientation"_qs, REG_DWORD, Dword(1)}}, [](CReport& r) {
             EXPECT_EQ(r.GetOrientation(), 1);
         }},
        {"Language 1035 is kept", {{u"Language"_qs, REG_DWORD, Dword(1035)}}, [](CReport& r) {
             EXPECT_EQ(r.GetLanguage(), 1035);
         }},
        {"Language 1031 becomes 0", {{u"Language"_qs, REG_DWORD, Dword(1031)}}, [](CReport& r) {
             EXPECT_EQ(r.GetLanguage(), 0);
         }},
        {"a value of the wrong type keeps the current value",
         {{u"LeftMargin"_qs, REG_SZ, Text(u"40"_qs)}, {u"FontPointSize"_qs, REG_SZ, Text(u"120"_qs)}},
         [](CReport& r) {
             // The two numbers differ when stored as text: the margin keeps its 25, but the font
             // size goes from 90 to 100, just as when the value is missing.
             EXPECT_EQ(r.GetLeftMargin(), 25);
             EXPECT_EQ(r.GetFontSize(), 100);
         }},
        {"the filter flags, non-zero is true",
         {{u"PersonFilter_AncestorsFamiliesAndSpouses"_qs, REG_DWORD, Dword(7)},
          {u"PersonFilter_DescendantsSpouses"_qs, REG_DWORD, Dword(1)},
          {u"FontItalic"_qs, REG_DWORD, Dword(2)}},
         [](CReport& r) {
             // Any non-zero number counts as set, here 7. The flag not written in this case goes
             // from its default to false, and the italic flag accepts 2.
             EXPECT_TRUE(r.GetAncestorsFamilies());
             EXPECT_FALSE(r.GetAncestorsDescendants());
             EXPECT_TRUE(r.GetDescendantsSpouses());
             EXPECT_TRUE(r.GetItalic());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This report is never saved. It only lends its identity, so the subkey holds nothing but
        // the values of the case.
        CProbeReport saved;
        const Platform::CRegKey key = Section(saved);
        for (const auto& [name, type, data] : c.values)
            ASSERT_TRUE(key.SetValue(name, type, data));
        // These values differ from what a missing value would give, so that a kept value can be
        // told from a default.
        CProbeReport report;
        report.SetFontFace(u"Georgia"_qs);
        report.SetMargins(25, 10, 15, 10);
        report.SetPersonFilter(3);
        report.SetBold(true);
        report.SetAncestorsFamilies(true);
        report.SetFontSize(90);
        // Loading also takes over the identity, so a later save would go to the same subkey.
        report.LoadBaseSettings(saved.GetIdentity());
        EXPECT_EQ(report.GetIdentity(), saved.GetIdentity());
        c.check(report);
    }
}

TEST_F(ReportBase, WritingNormalisesAndReadsBackTheSame)
{
    CProbeReport report;
    report.SetName(u"Min rapport"_qs);
    report.SetDescription(u"Beskrivning"_qs);
    report.SetFontFace(u"Georgia"_qs);
    report.SetFontSize(120);
    report.SetItalic(true);
    // An unsupported language and, below, person filter 7 are accepted by the setters; they are
    // expected to be stored as 0.
    report.SetLanguage(1031);
    report.SetOrientation(1);
    report.SetMargins(20, 12, 18, 9);
    report.SetPersonFilter(7);
    report.SetAncestorsDescendants(true);
    report.SaveBaseSettings();

    // OpenKey and not Section, which would create the subkey and hide a save that wrote nothing.
    const Platform::CRegKey key = RegOpenAppKey().OpenKey(report.GetSection());
    ASSERT_TRUE(key.IsOpen());
    // The values in the order of the table.
    const QStringList order = {u"Type"_qs, u"Name"_qs, u"Description"_qs, u"FontPointSize"_qs, u"FontFace"_qs,
                               u"FontBold"_qs, u"FontItalic"_qs, u"Language"_qs, u"Orientation"_qs,
                               u"LeftMargin"_qs, u"RightMargin"_qs, u"TopMargin"_qs, u"BottomMargin"_qs,
                               u"PersonFilter"_qs, u"PersonFilter_AncestorsFamiliesAndSpouses"_qs,
                               u"PersonFilter_AncestorsDescendantsAndSpouses"_qs,
                               u"PersonFilter_DescendantsSpouses"_qs};
    QStringList names;
    QString name;
    uint32_t type = 0;
    QByteArray data;
    // EnumValue returns false past the last index, which ends the loop. The comparison below
    // covers both the set of values and their order, so a new saved value must be added to the
    // list at its place.
    for (uint32_t i = 0; key.EnumValue(i, &name, &type, &data); ++i)
        names.append(name);
    EXPECT_EQ(names, order);
    // Reads through the shared type and data variables, and checks the registry type as well as
    // the number.
    auto dword = [&](const QString& value) {
        EXPECT_TRUE(key.QueryValue(value, &type, &data));
        EXPECT_EQ(type, REG_DWORD) << value.toStdString();
        return qFromLittleEndian<int32_t>(data.constData());
    };
    // 2 is the catalog type that the probe's constructor sets.
    EXPECT_EQ(dword(u"Type"_qs), 2);
    EXPECT_EQ(dword(u"Language"_qs), 0);
    EXPECT_EQ(dword(u"PersonFilter"_qs), 0);
    EXPECT_EQ(dword(u"Orientation"_qs), 1);
    EXPECT_EQ(dword(u"FontItalic"_qs), 1);
    EXPECT_EQ(dword(u"PersonFilter_AncestorsDescendantsAndSpouses"_qs), 1);

    // A fresh report, so the values below can only have come from the registry. The right margin
    // 12 and the bottom margin 9 also show that the four margins are not mixed up, as they all
    // differ.
    CProbeReport loaded;
    loaded.LoadBaseSettings(report.GetIdentity());
    EXPECT_EQ(loaded.GetName(), u"Min rapport"_qs);
    EXPECT_EQ(loaded.GetDescription(), u"Beskrivning"_qs);
    EXPECT_EQ(loaded.GetFontFace(), u"Georgia"_qs);
    EXPECT_EQ(loaded.GetFontSize(), 120);
    EXPECT_EQ(loaded.GetOrientation(), 1);
    EXPECT_EQ(loaded.GetRightMargin(), 12);
    EXPECT_EQ(loaded.GetBottomMargin(), 9);
    EXPECT_TRUE(loaded.GetAncestorsDescendants());
}

TEST_F(ReportBase, DeleteSettingsRemovesNestedSubkeysAndFailsWithoutOne)
{
    CProbeReport report;
    report.SaveBaseSettings();
    const Platform::CRegKey key = Section(report);
    // A subkey with a value of its own and, next, a chain of empty subkeys three levels deep:
    // deletion must work from the innermost key outwards, because a key with subkeys cannot simply
    // be removed.
    ASSERT_TRUE(key.CreateKey(u"Column0"_qs).SetValue(u"Width"_qs, REG_DWORD, Dword(3)));
    ASSERT_TRUE(key.CreateKey(u"Column1\\Inner\\Deeper"_qs).IsOpen());
    CProbeReport other;
    other.SaveBaseSettings();

    EXPECT_TRUE(report.DeleteSettings());
    EXPECT_FALSE(RegOpenAppKey().OpenKey(report.GetSection()).IsOpen());
    EXPECT_TRUE(RegOpenAppKey().OpenKey(other.GetSection()).IsOpen()) << "another report's subkey stays";
    EXPECT_FALSE(report.DeleteSettings()) << "no subkey any more";
}

TEST_F(ReportBase, IdentitiesMadeInOneBurstAreDistinctAndKeepTheirForm)
{
    // A saved subkey holds the identity the next report would get first.
    std::vector<std::unique_ptr<CReport>> reports;
    std::set<QString> identities;
    // Fourteen decimal digits followed by eight upper-case hexadecimal digits, 22 characters in
    // all.
    const QRegularExpression form(QStringLiteral("^\\d{14}[0-9A-F]{8}$"));
    for (int i = 0; i < 15; ++i) {
        // The reports stay alive in the vector and are saved at once, so each new identity must
        // differ from those both in memory and in the registry.
        reports.push_back(std::make_unique<CProbeReport>());
        reports.back()->SaveBaseSettings();
        EXPECT_TRUE(form.match(reports.back()->GetIdentity()).hasMatch()) << reports.back()->GetIdentity().toStdString();
        identities.insert(reports.back()->GetIdentity());
    }
    EXPECT_EQ(identities.size(), 15u);
    // An identity of a saved report that is no longer loaded is not reused.
    const QString first = reports.front()->GetIdentity();
    // With the reports destroyed only their subkeys still hold the identities. Each report in the
    // loop is a temporary that is gone before the next one is made, so nothing else can keep the
    // first identity from being given out again.
    reports.clear();
    for (int i = 0; i < 15; ++i)
        EXPECT_NE(CProbeReport().GetIdentity(), first);
}

TEST_F(ReportBase, TypeNamesOfEveryCode)
{
    // The position in the list is the type code, so both lists must keep the order of the codes; 0
    // is the personal record and 14 the cousins report.
    const QStringList swedish = {u"Personakt"_qs, u"Antavla"_qs, u"Katalog"_qs, u"Platser"_qs, u"Källor"_qs,
                                 u"Fotoalbum"_qs, u"Anor"_qs, u"Ättlingar"_qs, u"Statistik"_qs, u"Att göra"_qs,
                                 u"GEDCOM"_qs, u"Födelsedagar"_qs, u"Dubbletter"_qs, u"Händelser"_qs,
                                 u"Kusiner"_qs};
    const QStringList english = {u"Personal Record"_qs, u"Pedigree Chart"_qs, u"Catalog"_qs, u"Places"_qs,
                                 u"Sources"_qs, u"Photo Album"_qs, u"Ancestors"_qs, u"Descendants"_qs,
                                 u"Statistics"_qs, u"To do"_qs, u"GEDCOM"_qs, u"Birthdays"_qs,
                                 u"Duplicates"_qs, u"Events"_qs, u"Cousins"_qs};
    for (int type = 0; type < 15; ++type) {
        EXPECT_EQ(GetReportTypeName(type, 1053), swedish[type]) << type;
        EXPECT_EQ(GetReportTypeName(type, 1033), english[type]) << type;
    }
    // Language 0 means the program's language, so code 11 must now give the English name without
    // being asked for English.
    g_nProgramLanguage = 1033;
    EXPECT_EQ(GetReportTypeName(11, 0), u"Birthdays"_qs);
    // A code outside 0 to 14 has no name, whereas ToReportType turns 15 into 6, the ancestors
    // report.
    EXPECT_TRUE(GetReportTypeName(15, 1053).isEmpty());
    EXPECT_TRUE(GetReportTypeName(-1, 1053).isEmpty());
    EXPECT_EQ(ToReportType(15), 6);
    EXPECT_EQ(ToReportType(0), 0);
}

TEST_F(ReportBase, FactoriesByTypeCode)
{
    // The caller owns the report it gets back, hence the unique_ptr.
    std::unique_ptr<CReport> todo(CreateReport(CReport::TypeToDo));
    std::unique_ptr<CReport> birthdays(CreateReport(CReport::TypeBirthdays));
    ASSERT_TRUE(todo && birthdays);
    EXPECT_EQ(todo->GetType(), 9);
    EXPECT_EQ(birthdays->GetType(), 11);
    // The kinds come with defaults of their own: the to-do report starts with filter 1, which
    // selects all persons, and the birthdays report with its Swedish type name.
    EXPECT_EQ(todo->GetPersonFilter(), 1);
    EXPECT_EQ(birthdays->GetName(), u"Födelsedagar"_qs);
    EXPECT_EQ(CreateReport(CReport::TypeGEDCOM), nullptr) << "a kind not installed";
    EXPECT_FALSE(IsReportKindInstalled(CReport::TypeGEDCOM));
}

// The ending is a full stop and a space. It joins the last run only when that run is plain; an
// empty text gets no ending and stays without runs.
TEST_F(ReportBase, AppendFullStop)
{
    CText empty;
    EXPECT_EQ(AppendFullStop(empty).GetCount(), 0u);
    CText plain(u"Född 1901"_qs);
    const CText plainEnded = AppendFullStop(plain);
    ASSERT_EQ(plainEnded.GetCount(), 1u) << "merged into the last run";
    EXPECT_EQ(plainEnded.ToString(), u"Född 1901. "_qs);
    CTextItem bold(u"Anna"_qs);
    bold.SetBold(true);
    const CText boldEnded = AppendFullStop(CText(bold));
    ASSERT_EQ(boldEnded.GetCount(), 2u) << "a run of its own after a bold one";
    EXPECT_EQ(boldEnded.GetAt(1).GetText(), u". "_qs);
}

// The five filters over a small family: Far and Mor, their children Son
// and Dotter, Son's wife Svärdotter and their child Barnbarn, and a
// stranger. The active person is Son.
TEST_F(ReportBase, SelectionByTheFiveFiltersAndTheirFlags)
{
    CPerson* far = Man(u"Far"_qs);
    CPerson* mor = Woman(u"Mor"_qs);
    CPerson* son = Man(u"Son"_qs);
    CPerson* dotter = Woman(u"Dotter"_qs);
    CPerson* svardotter = Woman(u"Svärdotter"_qs);
    CPerson* barnbarn = Man(u"Barnbarn"_qs);
    CPerson* frammande = Man(u"Främling"_qs);
    Family(far, mor, {son, dotter});
    Family(son, svardotter, {barnbarn});
    doc->SetCurrentPerson(nullptr, son);
    // An old report mark is cleared first.
    frammande->SetMark(CReport::ReportMark);

    // Sorted by name, so the table below can list names without regard to the archive's order; the
    // order itself is checked further down.
    auto names = [](const CPersons& persons) {
        QStringList list;
        for (CPerson* p : persons)
            list.append(p->GetGivenNames());
        list.sort();
        return list;
    };
    // The flags belong to certain filters: families and descendants are used with filter 2, the
    // ancestors, and spouses with filter 3, the descendants.
    struct Case {
        int filter;
        bool families, descendants, spouses;
        QStringList expected;
    };
    // The stranger appears under filter 1 only. With the families flag Son's sister and wife join
    // the ancestors, but his child does not; the descendants flag brings in the child too.
    const std::vector<Case> cases = {
        {0, false, false, false, {u"Son"_qs}},
        {1, false, false, false,
         {u"Barnbarn"_qs, u"Dotter"_qs, u"Far"_qs, u"Främling"_qs, u"Mor"_qs, u"Son"_qs, u"Svärdotter"_qs}},
        {2, false, false, false, {u"Far"_qs, u"Mor"_qs, u"Son"_qs}},
        // The siblings and partners of every generation, the person's own
        // partner included.
        {2, true, false, false, {u"Dotter"_qs, u"Far"_qs, u"Mor"_qs, u"Son"_qs, u"Svärdotter"_qs}},
        {2, false, true, false, {u"Barnbarn"_qs, u"Dotter"_qs, u"Far"_qs, u"Mor"_qs, u"Son"_qs, u"Svärdotter"_qs}},
        {3, false, false, false, {u"Barnbarn"_qs, u"Son"_qs}},
        {3, false, false, true, {u"Barnbarn"_qs, u"Son"_qs, u"Svärdotter"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter " << c.filter << " families " << c.families << " spouses "
                                        << c.spouses);
        // The report is new in each case but the persons are shared, so marks left by the previous
        // case must be gone after SelectPersons.
        CProbeReport report;
        report.SetPersonFilter(c.filter);
        report.SetAncestorsFamilies(c.families);
        report.SetAncestorsDescendants(c.descendants);
        report.SetDescendantsSpouses(c.spouses);
        report.SelectPersons();
        EXPECT_EQ(names(report.GetSelectedPersons()), c.expected);
        // The marks are exactly the selection's, in the archive's order.
        int64_t last = -1;
        // The position in the archive must rise strictly, which also rules out a person selected
        // twice. Starting from -1 lets a person at position 0 pass.
        for (CPerson* p : report.GetSelectedPersons()) {
            const int64_t at = GetPersons()->Find(p);
            EXPECT_GT(at, last);
            last = at;
        }
        // Goes through the whole archive, so a mark left on someone outside the selection fails as
        // surely as a missing one.
        for (CPerson* p : *GetPersons())
            EXPECT_EQ(p->HasMark(CReport::ReportMark), report.GetSelectedPersons().Contains(p))
                << p->GetGivenNames().toStdString();
    }

    // The search result in its own order.
    GetSearchResult()->RemoveAll();
    // Mor, Barnbarn, Far is neither the archive's order, where Far was added first, nor
    // alphabetical, so a selection that sorts would be noticed.
    GetSearchResult()->Add(mor);
    GetSearchResult()->Add(barnbarn);
    GetSearchResult()->Add(far);
    CProbeReport fromSearch;
    fromSearch.SetPersonFilter(4);
    fromSearch.SelectPersons();
    ASSERT_EQ(fromSearch.GetSelectedPersons().GetCount(), 3u);
    EXPECT_EQ(fromSearch.GetSelectedPersons().GetAt(0), mor);
    EXPECT_EQ(fromSearch.GetSelectedPersons().GetAt(1), barnbarn);
    EXPECT_EQ(fromSearch.GetSelectedPersons().GetAt(2), far);
    EXPECT_TRUE(barnbarn->HasMark(CReport::ReportMark));
    // Son was in every selection of the table above, so this shows that a search selection clears
    // the old marks as well.
    EXPECT_FALSE(son->HasMark(CReport::ReportMark));
}

TEST_F(ReportBase, WithoutAnActivePersonFilters023SelectNobody)
{
    // The archive has a person, so an empty selection can only come from the missing active
    // person. Filters 1 and 4 do not start from the active person and are left out.
    Man(u"Ensam"_qs);
    doc->SetCurrentPerson(nullptr, nullptr);
    ASSERT_EQ(GetActivePerson(), nullptr);
    for (int filter : {0, 2, 3}) {
        CProbeReport report;
        report.SetPersonFilter(filter);
        report.SelectPersons();
        EXPECT_EQ(report.GetSelectedPersons().GetCount(), 0u) << filter;
    }
}

TEST_F(ReportBase, CreateLayoutGivesTheReportsFontAndDiscardsAFailedBuild)
{
    Man(u"Per"_qs);
    CProbeReport report;
    // Filter 1 needs no active person, so Per is selected although none was set here.
    report.SetPersonFilter(1);
    report.SetFontFace(u"Georgia"_qs);
    report.SetFontSize(130);
    report.SetItalic(true);
    ASSERT_TRUE(report.CreateLayout());
    CLayout* layout = report.GetLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(report.m_pBuiltInto, layout);
    EXPECT_EQ(report.m_built.size(), 1u);
    // Asked with an empty face, size 0 and false, the layout answers with the report's own
    // settings: italic, but not bold.
    EXPECT_EQ(layout->GetFontFace(QString()), u"Georgia"_qs);
    EXPECT_EQ(layout->GetFontSize(0), 130);
    EXPECT_TRUE(layout->GetItalic(false));
    EXPECT_FALSE(layout->GetBold(false));
    EXPECT_EQ(layout->GetElementCount(), 1u);
    // The wait cursor is set by the user-interface thread for the whole job,
    // never by the worker that selects and builds.
    EXPECT_TRUE(report.m_bOnWorker);
    EXPECT_EQ(report.m_nCursor, int(Qt::WaitCursor));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Must exist before the failing build, as it takes the message box that CreateLayout shows;
    // its lifetime also covers the cancelled build below.
    AppTest::BoxScript boxes;
    report.m_bThrow = true;
    EXPECT_FALSE(report.CreateLayout());
    // The layout of the successful build above must be gone too; a failed build does not leave the
    // old one in place.
    EXPECT_EQ(report.GetLayout(), nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u) << "the job shows the failure";
    EXPECT_TRUE(boxes.boxes[0].text.contains(u"Trasig rapport"_qs));

    // The probe checks for the throw first, so it has to be off for the cancel to be reached.
    report.m_bThrow = false;
    report.m_bCancel = true;
    EXPECT_FALSE(report.CreateLayout());
    EXPECT_EQ(report.GetLayout(), nullptr);
}

// The content rectangle from the device capabilities: a 600 dpi printer
// with 1/6 inch unprintable edges, A4.
TEST_F(ReportBase, PageRectFromTheDeviceCapabilities)
{
    // The figures agree with each other: 100 pixels at 600 dpi are 1/6 inch, and the printable
    // size is the paper less both edges, 4960 - 200 = 4760 and 7016 - 200 = 6816.
    CRecordingDC dc;
    dc.SetDeviceCaps(LOGPIXELSX, 600);
    dc.SetDeviceCaps(LOGPIXELSY, 600);
    dc.SetDeviceCaps(PHYSICALWIDTH, 4960);
    dc.SetDeviceCaps(PHYSICALHEIGHT, 7016);
    dc.SetDeviceCaps(PHYSICALOFFSETX, 100);
    dc.SetDeviceCaps(PHYSICALOFFSETY, 100);
    dc.SetDeviceCaps(HORZRES, 4760);
    dc.SetDeviceCaps(VERTRES, 6816);
    dc.SetDeviceCaps(HORZSIZE, 201);
    dc.SetDeviceCaps(VERTSIZE, 288);
    // Must be set before DPtoLP is used: 1440 twips per inch over 600 dots per inch gives the 2.4
    // twips per pixel.
    dc.SetMapMode(MM_TWIPS);
    CProbeReport report;
    // The order is left, right, top, bottom, in millimetres.
    report.SetMargins(15, 10, 15, 10);
    Platform::CPrintInfo info;
    // Margins in pixels: 4760 * 15 / 201 = 355, 6816 * 15 / 288 = 355,
    // 4960 - 4760 * 10 / 201 = 4724, 7016 - 6816 * 10 / 288 = 6780; inside
    // the printable area 100..4860 x 100..6916; moved by -100; in twips
    // (2.4 per pixel) with y pointing up.
    CRect expected(255, 255, 4624, 6680);
    dc.DPtoLP(&expected);
    EXPECT_EQ(report.GetPageRect(&dc, &info), expected);
    // Both sides of the comparison above depend on the same device context, so the conversion is
    // pinned by numbers too: 255 * 2.4 = 612, negative for y.
    EXPECT_EQ(expected.left, 612);
    EXPECT_EQ(expected.top, -612);

    // Margins inside the unprintable edge: the printable area holds.
    report.SetMargins(0, 0, 0, 0);
    // The printable area 100..4860 x 100..6916 moved by -100 in both directions.
    CRect printable(0, 0, 4760, 6816);
    dc.DPtoLP(&printable);
    EXPECT_EQ(report.GetPageRect(&dc, &info), printable);

    // Margins that leave no room: an empty rectangle.
    report.SetMargins(200, 200, 15, 10);
    // The left edge would be 4760 * 200 / 201 = 4736 and the right edge 4960 - 4736 = 224, so the
    // edges cross; the width must then be 0 and not negative.
    const CRect none = report.GetPageRect(&dc, &info);
    EXPECT_EQ(none.Width(), 0);
}

} // namespace
