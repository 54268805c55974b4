// The comparison of the archive with a GEDCOM file: the layout of the
// report, the differences and similarities tables, the wizard before the
// build, the properties sheet, a file that cannot be read, what the
// comparison leaves behind (nothing), and the royal pedigree against the
// archive imported from it.
#include "tests/reports/ReportTestSupport.h"
#include "tests/gedcom/WizardTestSupport.h"

#include "app/GedcomHooks.h"
#include "app/controls/EnhMetaFileCtrl.h"
#include "app/controls/StaticTextCtrl.h"
#include "app/controls/Toolbars.h"
#include "foundation/ProgressDialog.h"
#include "foundation/SimpleFile.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GEDCOMReader.h"
#include "gedcom/GedcomIds.h"
#include "gedcom/GedcomParts.h"
#include "gedcom/ReportGEDCOM.h"
#include "gedcom/ReportGEDCOMPages.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/AutoComplete.h"
#include "model/Collections.h"
#include "model/EventType.h"
#include "model/FamilyArchive.h"
#include "model/GEDCOMInformation.h"
#include "model/Multimedia.h"
#include "platform/PlatformIds.h"
#include "reports/ReportIds.h"
#include "reports/ReportSettingsPages.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// A cell's paragraphs, "*" in front of a bold one, joined by "/".
QString Cell(const CLayoutTable* table, uint32_t row, uint32_t column)
{
    // A row or column outside the table reads as empty text, so a test cannot tell it from an
    // empty cell by this result alone.
    if (row >= table->GetRowCount() || column >= table->GetRow(row)->GetCellCount())
        return QString();
    CLayoutTableCell* cell = const_cast<CLayoutTable*>(table)->GetCell(int32_t(row), int32_t(column));
    QStringList texts;
    // A null cell ends the loop at once and gives empty text; elements that are no paragraphs are
    // passed over.
    for (uint32_t k = 0; cell && k < cell->m_elements.GetCount(); ++k)
        if (auto* p = dynamic_cast<CLayoutParagraph*>(cell->m_elements.GetAt(k)))
            texts.append((p->GetBold(false) ? u"*"_qs : QString()) + p->GetText().ToString());
    return texts.join(u'/');
}

// The entry rows of a comparison table (from row 3) as "left | right".
QStringList Entries(const CLayoutTable* table)
{
    QStringList rows;
    // Rows 0 to 2 are the heading, the explaining text and a blank row. A null table gives an
    // empty list, just like a table without entries, so tests that expect no rows check the
    // pointer first.
    for (uint32_t r = 3; table && r < table->GetRowCount(); ++r)
        rows.append(Cell(table, r, 0) + u" | "_qs + Cell(table, r, 1));
    return rows;
}

// A UTF-8 GEDCOM file with a header and the given records.
QByteArray Gedcom(const QString& records)
{
    // The trailer follows the records directly, so the records must end with a newline or the last
    // one would run into "0 TRLR".
    QString text = u"0 HEAD\n1 CHAR UTF-8\n"_qs + records + u"0 TRLR\n"_qs;
    text.replace(u'\n', u"\r\n"_qs);
    return text.toUtf8();
}

// The comparison table: the last element of the layout, when it is a table
// with the head of one.
const CLayoutTable* ComparisonTable(const CLayout* layout)
{
    if (!layout || layout->GetElementCount() == 0)
        return nullptr;
    auto* table = dynamic_cast<CLayoutTable*>(layout->GetElement(layout->GetElementCount() - 1));
    // The type alone would not do, because the list of the two file names is a CLayoutTable as
    // well. The bold heading of the first cell tells them apart.
    return table && Cell(table, 0, 0) == u"*Arkivet"_qs ? table : nullptr;
}

// Persons of a small family, with events, a note and a marriage.
const QString kFamily = uR"(0 @I1@ INDI
1 NAME Per /Ek/
1 SEX M
1 BIRT
2 DATE 1 MAY 1850
2 PLAC Ålund
1 NOTE Bonde i byn
0 @I2@ INDI
1 NAME Anna /Berg/
1 SEX F
1 BIRT
2 DATE 3 MAR 1852
0 @I3@ INDI
1 NAME Karl /Ek/
1 SEX M
1 FAMC @F1@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I3@
1 MARR
2 DATE 1875
)"_qs;

// Compares the archive of the test's document with GEDCOM files written to the test's own
// directory. A test fills the archive with LoadArchive, may change its persons, writes the other
// side with WriteFile and reads the outcome from the table that Compare returns. Expected texts
// come from Display for archive persons and from FileDisplay for persons of the file.
class GedcomComparison : public ReportFixture {
public:
    void SetUp() override
    {
        ReportFixture::SetUp();
        InstallGedcomParts();
    }
    void TearDown() override
    {
        // The prompt and the hooks are set through global functions and outlive a test. The wizard
        // tests install a prompt that captures the fixture, which would be left with a dangling
        // pointer if it stayed installed.
        CReportGEDCOM::SetFilePrompt(nullptr);
        SetGedcomHooks(nullptr);
        ReportFixture::TearDown();
    }

    // The archive gets the persons of the GEDCOM records.
    void LoadArchive(const QString& records)
    {
        // Nothing here empties the archive first, so the tests that load once per case call
        // Clear() before it. The ASSERT leaves just this helper; the calling test goes on.
        CSimpleFile file;
        // A name other than WriteFile's default keeps this file apart from the one the report is
        // compared with, which is often written before or after it.
        file.Open(WriteFile(records, u"arkiv.ged"_qs), CSimpleFile::ModeBytes);
        std::unique_ptr<CGEDCOMInformation> information(NewGEDCOMInformation());
        FamilyArchive incoming;
        // The import reads into `incoming`, and the document's archive takes the records over in
        // the next step, after the import has succeeded.
        ASSERT_TRUE(ImportGEDCOM(&file, nullptr, information.get(), &doc->GetArchive(), incoming, {}));
        doc->GetArchive().AdoptImported(std::move(incoming));
    }
    QString WriteFile(const QString& records, const QString& name = u"jämför.ged"_qs)
    {
        const QString path = Path(name);
        // The qualified name is needed because this WriteFile hides the one of the base. Calls
        // with the same name write to the same path, so a later call replaces what an earlier one
        // left there.
        EXPECT_TRUE(AppTest::DocFixture::WriteFile(path, Gedcom(records)));
        return path;
    }
    CPerson* ArchivePerson(const QString& given, int nth = 0)
    {
        // The && lowers nth on matching names alone, so nth 1 gives the second person of that
        // given name in the order of the list.
        for (CPerson* p : *GetPersons())
            if (p->GetGivenNamesRichText().ToString() == given && nth-- == 0)
                return p;
        ADD_FAILURE() << "no person " << given.toStdString();
        return nullptr;
    }
    // Uses the same format argument as FileDisplay, so that texts of archive persons and file
    // persons can be compared directly.
    static QString Display(const CPerson* person) { return person->GetDisplayNameWithDates(4).ToString(); }
    // Builds the report of the kind against the file; its comparison table.
    const CLayoutTable* Compare(CReportGEDCOM& report, const QString& path, int32_t check)
    {
        // File and kind have to be set before CreateLayout, which does the reading and comparing.
        report.SetFileName(path);
        report.SetCheck(check);
        if (!report.CreateLayout()) {
            ADD_FAILURE() << "the build failed";
            return nullptr;
        }
        // The records read from the file are needed during the build alone, so none may remain in
        // the report afterwards.
        EXPECT_FALSE(report.HasScratchRecords());
        // The table belongs to the report's layout. The pointer must not be used after the report
        // is gone or has built anew. It is null when the layout does not end in a comparison
        // table.
        return ComparisonTable(report.GetLayout());
    }

    // The display text of the person of a GEDCOM record (by its identifier)
    // read on its own.
    QString FileDisplay(const QString& records, const QString& id)
    {
        // Reads the records again into an archive of their own, without the document's archive, so
        // that the expected text does not come from the report under test. The separate file name
        // leaves the compared file untouched. The result of the import is not checked here; an
        // unreadable file shows up as a missing person.
        CSimpleFile file;
        file.Open(WriteFile(records, u"ensam.ged"_qs), CSimpleFile::ModeBytes);
        std::unique_ptr<CGEDCOMInformation> information(NewGEDCOMInformation());
        FamilyArchive read;
        ImportGEDCOM(&file, nullptr, information.get(), nullptr, read, {});
        for (CPerson* p : read.Persons())
            if (p->m_strTransientText == id)
                return p->GetDisplayNameWithDates(4).ToString();
        ADD_FAILURE() << "no person " << id.toStdString();
        return QString();
    }
};

TEST_F(GedcomComparison, TheKindIsInstalledWithItsDefaults)
{
    // Made by its type through the general factory, which shows that the installation in SetUp
    // registered the kind and not merely that the class can be constructed.
    std::unique_ptr<CReport> report(CreateReport(CReport::TypeGEDCOM));
    auto* gedcom = dynamic_cast<CReportGEDCOM*>(report.get());
    ASSERT_NE(gedcom, nullptr);
    EXPECT_EQ(gedcom->GetName(), u"GEDCOM"_qs);
    EXPECT_EQ(gedcom->GetPersonFilter(), CReport::FilterAll);
    EXPECT_EQ(gedcom->GetOrientation(), 0);
    EXPECT_EQ(gedcom->GetCheck(), CReportGEDCOM::CheckDifferences);
    EXPECT_TRUE(gedcom->GetMatchYears());
    EXPECT_EQ(gedcom->GetYearTolerance(), 5);
    EXPECT_FALSE(gedcom->GetMatchParents());
    EXPECT_TRUE(gedcom->GetFileName().isEmpty());
}

// The head of the report and of both tables, with their sizes and faces.
TEST_F(GedcomComparison, TheLayoutOfBothKinds)
{
    LoadArchive(kFamily);
    const QString path = WriteFile(kFamily);
    // One archive and one file serve both kinds: the head of the report differs only in its second
    // paragraph, and the texts in row 1 of the table depend on the kind.
    for (int32_t check : {CReportGEDCOM::CheckDifferences, CReportGEDCOM::CheckSimilarities}) {
        SCOPED_TRACE(check);
        CReportGEDCOM report;
        report.SetName(u"Jämförelse"_qs);
        report.SetFontFace(u"Liberation Serif"_qs);
        report.SetFontSize(110);
        const CLayoutTable* table = Compare(report, path, check);
        ASSERT_NE(table, nullptr);
        const CLayout* layout = report.GetLayout();
        // Title, kind, two empty paragraphs, the table of file names, two empty paragraphs and the
        // comparison table, which makes the indexes 0 to 7.
        ASSERT_EQ(layout->GetElementCount(), 8u);
        auto* title = dynamic_cast<CLayoutParagraph*>(layout->GetElement(0));
        auto* kind = dynamic_cast<CLayoutParagraph*>(layout->GetElement(1));
        ASSERT_TRUE(title && kind);
        EXPECT_EQ(title->GetText().ToString(), u"Jämförelse"_qs);
        EXPECT_TRUE(title->GetBold(false));
        // Sizes are computed in integers with the multiplication first: 110 * 7 / 4 is 770 / 4,
        // cut to 192. The headings get 110 * 13 / 11 = 130 and the explaining text 110 * 4 / 5 =
        // 88.
        EXPECT_EQ(title->GetFontSize(0), 110 * 7 / 4);
        EXPECT_EQ(title->GetFontFace(QString()), u"Liberation Serif"_qs);
        // Relies on CheckDifferences being 0 and CheckSimilarities being nonzero.
        EXPECT_EQ(kind->GetText().ToString(), check ? u"Likheter"_qs : u"Skillnader"_qs);
        EXPECT_TRUE(kind->GetBold(false));
        EXPECT_EQ(kind->GetFontSize(0), 110 * 13 / 11);
        for (uint32_t i : {2u, 3u, 5u, 6u})
            EXPECT_TRUE(layout->GetElement(i)->IsEmpty()) << i;
        auto* files = dynamic_cast<CLayoutTable*>(layout->GetElement(4));
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(Cell(files, 0, 0), u"*Arkiv-fil:"_qs);
        EXPECT_EQ(Cell(files, 0, 1), doc->GetPathName());
        EXPECT_EQ(Cell(files, 1, 0), u"*GEDCOM-fil:"_qs);
        EXPECT_EQ(Cell(files, 1, 1), path);

        EXPECT_EQ(Cell(table, 0, 1), u"*GEDCOM"_qs);
        auto* heading = dynamic_cast<CLayoutParagraph*>(
            const_cast<CLayoutTable*>(table)->GetCell(0, 1)->m_elements.GetAt(0));
        EXPECT_EQ(heading->GetFontSize(0), 110 * 13 / 11);
        EXPECT_EQ(heading->GetFontFace(QString()), u"Liberation Serif"_qs);
        auto* text = dynamic_cast<CLayoutParagraph*>(
            const_cast<CLayoutTable*>(table)->GetCell(1, 0)->m_elements.GetAt(0));
        EXPECT_EQ(text->GetFontSize(0), 110 * 4 / 5);
        if (check == CReportGEDCOM::CheckDifferences) {
            EXPECT_EQ(Cell(table, 1, 0), u"Personer som inte finns i GEDCOM-filen eller som på något sätt skiljer "
                                         u"sig från motsvarande person i GEDCOM-filen."_qs);
            EXPECT_EQ(Cell(table, 1, 1), u"Personer som inte finns i arkivet eller som på något sätt skiljer sig "
                                         u"från motsvarande person i arkivet."_qs);
        } else {
            EXPECT_EQ(Cell(table, 1, 0), u"Personer i arkivet som kanske också finns i GEDCOM-filen."_qs);
            EXPECT_EQ(Cell(table, 1, 1), u"Personer i GEDCOM-filen som kanske också finns i arkivet"_qs);
        }
        // The blank row holds a space and not an empty text. Entries starts after it.
        EXPECT_EQ(Cell(table, 2, 0), u" "_qs);
        EXPECT_EQ(Cell(table, 2, 1), u" "_qs);
    }
}

// Each case changes the archive of the small family (or compares it with
// another file) and names the rows of the differences table.
TEST_F(GedcomComparison, TheDifferences)
{
    // The change and the expected rows are functions because the archive is loaded anew for each
    // case: persons can be looked up only once the case runs, and the rows are worked out from the
    // changed persons.
    struct Case {
        const char* what;
        std::function<void(GedcomComparison&)> change;
        QString file;
        std::function<QStringList(GedcomComparison&)> rows;
    };
    const auto none = [](GedcomComparison&) { return QStringList(); };
    const std::vector<Case> cases = {
        {"identical", [](GedcomComparison&) {}, kFamily, none},
        {"a note that differs by blanks",
         [](GedcomComparison& t) {
             // The file has "Bonde i byn". Doubled blanks, a line break and a trailing blank must
             // not count as a difference.
             CNote note;
             note.SetText(NotePublic, u"Bonde  i\nbyn "_qs);
             t.ArchivePerson(u"Per"_qs)->SetNote(note);
         },
         kFamily, none},
        {"sex, event type, picture and to-do note are not compared",
         [](GedcomComparison& t) {
             // Sex is ignored in this table, whereas the similarities do use it to rule out a
             // candidate. Anna's event changes type but keeps its date, and that is not reported
             // either.
             CPerson* karl = t.ArchivePerson(u"Karl"_qs);
             karl->SetSex(CPerson::Woman);
             SetToDo(karl, u"Leta i husförhörslängden"_qs);
             CMultimedia* picture = NewMultimedia();
             picture->SetTitle(u"Gården"_qs);
             karl->GetMultimedias().Add(picture);
             t.ArchivePerson(u"Anna"_qs)->FindEvent(6)->SetType(7);
         },
         kFamily, none},
        {"about instead of exact",
         [](GedcomComparison& t) { t.ArchivePerson(u"Per"_qs)->FindEvent(6)->GetDate().SetAbout(1850, 5, 1); },
         kFamily,
         [](GedcomComparison& t) {
             // The file's Per has the archive's Per's text before the change.
             const QString changed = Display(t.ArchivePerson(u"Per"_qs));
             // The two versions of Per have different texts here, so they do not share a row: the
             // archive's stands alone on the left and the file's alone on the right.
             return QStringList{u"*"_qs + changed + u" | "_qs, u" | *Ek, Per (1850 - )"_qs};
         }},
        {"same text, other data",
         [](GedcomComparison& t) {
             // The note is not part of the display text, so both versions of Per read the same
             // although their data differ.
             CNote note;
             note.SetText(NotePublic, u"Fiskare"_qs);
             t.ArchivePerson(u"Per"_qs)->SetNote(note);
         },
         kFamily,
         [](GedcomComparison& t) {
             const QString per = u"*"_qs + Display(t.ArchivePerson(u"Per"_qs));
             // Differing persons of the same text are put side by side in one row, both in bold.
             return QStringList{per + u" | "_qs + per};
         }},
        {"two archive persons identical to one file person",
         [](GedcomComparison& t) {
             // A second Karl, child of the same family.
             CPerson* karl = t.ArchivePerson(u"Karl"_qs);
             // The twin gets Karl's name, sex and parents, so nothing that is compared tells the
             // two apart.
             CPerson* twin = NewPerson();
             twin->SetGivenNames(u"Karl"_qs);
             twin->SetSurnames(u"Ek"_qs);
             twin->SetSex(CPerson::Man);
             GetPersons()->InsertSorted(twin);
             // The link between child and family is kept on both sides, so both have to be set:
             // the family's list of children and the child's own family.
             karl->GetFamilyAsChild()->GetChildren().Add(twin);
             twin->SetFamilyAsChild(karl->GetFamilyAsChild());
         },
         kFamily,
         [](GedcomComparison& t) {
             // One file person answers for one archive person. The file's Karl pairs with one of
             // the two and the other is listed alone; as both have the same text, it does not
             // matter which one is left.
             return QStringList{u"*"_qs + Display(t.ArchivePerson(u"Karl"_qs)) + u" | "_qs};
         }},
        {"a person only in the file", [](GedcomComparison&) {},
         kFamily + u"0 @I9@ INDI\n1 NAME Olof /Dahl/\n1 SEX M\n"_qs,
         [](GedcomComparison&) { return QStringList{u" | *Dahl, Olof"_qs}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the persons of the cases before would still be in the archive and add rows
        // of their own.
        doc->GetArchive().Clear();
        LoadArchive(kFamily);
        c.change(*this);
        CReportGEDCOM report;
        const CLayoutTable* table = Compare(report, WriteFile(c.file), CReportGEDCOM::CheckDifferences);
        ASSERT_NE(table, nullptr);
        // The expected rows are worked out after the comparison, from the archive as the change
        // left it.
        EXPECT_EQ(Entries(table), c.rows(*this));
    }
}

// The file's records neither join the program's lists nor the archive, and
// nothing of them is left once the build is over.
TEST_F(GedcomComparison, TheComparisonLeavesTheArchiveAndTheListsAsTheyWere)
{
    LoadArchive(kFamily);
    // Loading the archive has already put names into the lists. They are cleared and the names
    // rebuilt from the archive, so that anything extra found later must come from the comparison.
    ClearAutoCompleteLists();
    ClearOwnEventNames();
    RebuildNameCompletionLists();
    const CStrings surnames = GetSurnameList();
    const uint32_t persons = GetPersons()->GetCount();
    const uint32_t families = GetFamilies()->GetCount();
    const uint32_t places = GetPlaces()->GetCount();
    const uint32_t sources = GetSources()->GetCount();
    // Olof brings something new for each list checked below: a surname, a title, an occupation, a
    // cause of death and an event name of his own. His place and source would raise the archive's
    // counts if they leaked.
    const QString path = WriteFile(kFamily + uR"(0 @I7@ INDI
1 NAME Olof /Zetterkvist/
1 SEX M
1 TITL Kapten
1 OCCU Sjöman
1 DEAT
2 CAUS Skeppsbrott
2 PLAC Okänd ö
2 SOUR @S1@
1 EVEN
2 TYPE Sjöresa
0 @S1@ SOUR
1 TITL Sjörullan
)"_qs);
    for (int32_t check : {CReportGEDCOM::CheckDifferences, CReportGEDCOM::CheckSimilarities}) {
        CReportGEDCOM report;
        ASSERT_NE(Compare(report, path, check), nullptr);
    }
    EXPECT_EQ(GetSurnameList().GetList(), surnames.GetList());
    // The small family has no titles, occupations or causes of death, so after the clearing these
    // counts can be 0 exactly.
    EXPECT_EQ(GetTitleCount(), 0);
    EXPECT_EQ(GetOccupationCount(), 0);
    EXPECT_EQ(GetCauseOfDeathCount(), 0);
    EXPECT_TRUE(GetOwnPersonEventNames().IsEmpty());
    EXPECT_EQ(GetPersons()->GetCount(), persons);
    EXPECT_EQ(GetFamilies()->GetCount(), families);
    EXPECT_EQ(GetPlaces()->GetCount(), places);
    EXPECT_EQ(GetSources()->GetCount(), sources);
    // The ordinary import still fills the lists.
    LoadArchive(u"0 @I7@ INDI\n1 NAME Olof /Zetterkvist/\n1 TITL Kapten\n1 EVEN\n2 TYPE Sjöresa\n"_qs);
    // The counterpart to the checks above: the same kinds of record do reach the lists in an
    // ordinary import, so the zeros come from the comparison keeping out and not from lists that
    // are not filled at all.
    EXPECT_TRUE(GetSurnameList().GetList().contains(u"Zetterkvist"_qs));
    EXPECT_EQ(GetTitleCount(), 1);
    EXPECT_TRUE(GetOwnPersonEventNames().GetList().contains(u"Sjöresa"_qs));
}

TEST_F(GedcomComparison, AFileThatCannotBeOpenedGivesAWarningAndNoComparison)
{
    LoadArchive(kFamily);
    // The file as this system names it, and with the backslashes of a
    // report stored by the program on Windows.
    const QString system = Path(u"saknas.ged"_qs);
    // The message has to name the file as the report holds it, so the second round expects the
    // backslashes in the text.
    for (const QString& file : {system, QString(system).replace(u'/', u'\\')}) {
        SCOPED_TRACE(file.toStdString());
        // Made anew in each round, so that the count of one box below covers this round alone.
        AppTest::BoxScript boxes;
        CReportGEDCOM report;
        report.SetFileName(file);
        // An unreadable file is no failed build: CreateLayout succeeds with an empty layout after
        // the warning. A cancelled build, by contrast, returns false.
        ASSERT_TRUE(report.CreateLayout());
        EXPECT_EQ(report.GetLayout()->GetElementCount(), 0u);
        EXPECT_FALSE(report.HasScratchRecords());
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Warning);
        // The file once, then the reason.
        const QString head = u"Kan inte läsa filen "_qs + file + u"\n\nOrsak: "_qs;
        const QString& text = boxes.boxes[0].text;
        EXPECT_TRUE(text.startsWith(head)) << text.toStdString();
        // Something must follow the head, as the reason itself depends on the system. The next
        // check makes sure that the reason does not repeat the file name.
        EXPECT_GT(text.size(), head.size());
        EXPECT_EQ(text.count(u"saknas.ged"_qs), 1) << text.toStdString();
    }
}

// Each case names the rows of the similarities table for an archive and a
// file; `D` names a file person's text, `A` an archive person's.
TEST_F(GedcomComparison, TheSimilarities)
{
    struct Case {
        const char* what;
        QString archive;
        QString file;
        bool years;
        bool parents;
        // Rows of (archive person's given name, file person's identifier);
        // an empty archive name continues the group, two empty texts end it.
        std::vector<std::pair<QString, QString>> rows;
    };
    const QString per1850 = u"0 @I1@ INDI\n1 NAME Per /Ek/\n1 SEX M\n1 BIRT\n2 DATE 1 MAY 1850\n"_qs;
    // %1 is the father's name. The child is @I1@ on whichever side the text is used, so a case
    // that takes it for the file expects that identifier.
    const QString withFather = u"0 @I1@ INDI\n1 NAME Per /Ek/\n1 SEX M\n1 FAMC @F1@\n"
                               u"0 @I2@ INDI\n1 NAME %1\n1 SEX M\n1 FAMS @F1@\n"
                               u"0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n"_qs;
    // The tolerance stays at its default of 5 years. Births in 1850 and 1856 are too far apart,
    // while 1851 and 1853 in the group case pass. The limit needs two exact dates: "ABT 1860" is
    // still a candidate for 1850. A name part missing on one side does not rule a pair out, so
    // "/Ek/" matches "Per /Ek/", but persons without any name match nobody. In the group case Olof
    // Dahl's group comes before Per Ek's although Per's record stands first.
    const std::vector<Case> cases = {
        {"exact births six years apart", per1850, u"0 @I5@ INDI\n1 NAME Per /Ek/\n1 SEX M\n1 BIRT\n2 DATE 1856\n"_qs,
         true, false, {}},
        {"the same without the year test", per1850,
         u"0 @I5@ INDI\n1 NAME Per /Ek/\n1 SEX M\n1 BIRT\n2 DATE 1856\n"_qs, false, false,
         {{u"Per"_qs, u"@I5@"_qs}, {}}},
        {"an exact birth against an approximate one", per1850,
         u"0 @I5@ INDI\n1 NAME Per /Ek/\n1 SEX M\n1 BIRT\n2 DATE ABT 1860\n"_qs, true, false,
         {{u"Per"_qs, u"@I5@"_qs}, {}}},
        {"exact deaths six years apart",
         u"0 @I1@ INDI\n1 NAME Per /Ek/\n1 SEX M\n1 DEAT\n2 DATE 1900\n"_qs,
         u"0 @I5@ INDI\n1 NAME Per /Ek/\n1 SEX M\n1 DEAT\n2 DATE 1906\n"_qs, true, false, {}},
        {"the other sex", per1850, u"0 @I5@ INDI\n1 NAME Per /Ek/\n1 SEX F\n"_qs, true, false, {}},
        {"two common surname keys", u"0 @I1@ INDI\n1 NAME Per /Ek Berg/\n1 SEX M\n"_qs,
         u"0 @I5@ INDI\n1 NAME Per /Ek Berg/\n1 SEX M\n"_qs, true, false, {{u"Per"_qs, u"@I5@"_qs}, {}}},
        {"no common given name", per1850, u"0 @I5@ INDI\n1 NAME Pål /Ek/\n1 SEX M\n"_qs, true, false, {}},
        {"only a given name", u"0 @I1@ INDI\n1 NAME Per\n1 SEX M\n"_qs,
         u"0 @I5@ INDI\n1 NAME Per /Ek/\n1 SEX M\n"_qs, true, false, {{u"Per"_qs, u"@I5@"_qs}, {}}},
        {"no names", u"0 @I1@ INDI\n1 SEX M\n"_qs, u"0 @I5@ INDI\n1 SEX M\n"_qs, true, false, {}},
        {"a father on one side only", withFather.arg(u"Johan /Ek/"_qs),
         u"0 @I5@ INDI\n1 NAME Per /Ek/\n1 SEX M\n"_qs, true, true, {{u"Per"_qs, u"@I5@"_qs}, {}}},
        {"fathers of other names", withFather.arg(u"Johan /Ek/"_qs), withFather.arg(u"Nils /Dahl/"_qs), true, true,
         {}},
        {"fathers of other names, parents not compared", withFather.arg(u"Johan /Ek/"_qs),
         withFather.arg(u"Nils /Dahl/"_qs), true, false, {{u"Per"_qs, u"@I1@"_qs}, {}}},
        {"a group",
         per1850 + u"0 @I2@ INDI\n1 NAME Olof /Dahl/\n1 SEX M\n"_qs,
         u"0 @I5@ INDI\n1 NAME Per Olof /Ek/\n1 SEX M\n1 BIRT\n2 DATE 1851\n"
         u"0 @I6@ INDI\n1 NAME Pål /Ek/\n1 SEX M\n"
         u"0 @I7@ INDI\n1 NAME /Ek/\n1 SEX M\n"
         u"0 @I8@ INDI\n1 NAME Per /Ek/\n1 SEX M\n1 BIRT\n2 DATE 1853\n"
         u"0 @I9@ INDI\n1 NAME Olof /Dahl/\n1 SEX M\n"_qs,
         true, false,
         {{u"Olof"_qs, u"@I9@"_qs}, {}, {u"Per"_qs, u"@I5@"_qs}, {QString(), u"@I7@"_qs}, {QString(), u"@I8@"_qs}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->GetArchive().Clear();
        LoadArchive(c.archive);
        CReportGEDCOM report;
        // Set before Compare, since the build reads them.
        report.SetMatchYears(c.years);
        report.SetMatchParents(c.parents);
        const CLayoutTable* table = Compare(report, WriteFile(c.file), CReportGEDCOM::CheckSimilarities);
        ASSERT_NE(table, nullptr);
        QStringList expected;
        // A pair with an empty archive name leaves the left column blank and so continues the
        // group. The pair of two empty texts becomes " | ", the empty row that ends it.
        for (const auto& [a, f] : c.rows)
            expected.append((a.isEmpty() ? QString() : Display(ArchivePerson(a))) + u" | "_qs
                            + (f.isEmpty() ? QString() : FileDisplay(c.file, f)));
        EXPECT_EQ(Entries(table), expected);
    }
}

// ---------------------------------------------------------------- the wizard

class GedcomComparisonWizard : public GedcomComparison {
public:
    // Runs PrepareBuild with `act` on the wizard once it is shown; the file
    // dialog answers `file` and keeps the name it was offered.
    bool Prepare(CReportGEDCOM& report, const QString& file, std::function<void(CSimpleWizard&)> act)
    {
        // The prompt stands in for the file dialog. It counts its calls and keeps the proposed
        // name, so a test can tell whether the dialog came up at all. It captures the fixture and
        // is removed in TearDown.
        CReportGEDCOM::SetFilePrompt([this, file](QWidget*, const QString& proposed) {
            ++prompts;
            offered = proposed;
            return file;
        });
        // Has to be registered before PrepareBuild, which does not return until the wizard is
        // closed. An ASSERT inside leaves the function that acts on the wizard, not the test.
        AppTest::OnNextModal([act](QWidget& window) {
            auto* wizard = qobject_cast<CSimpleWizard*>(&window);
            ASSERT_NE(wizard, nullptr);
            act(*wizard);
        });
        return report.PrepareBuild();
    }
    // The next wizard finishes on the differences page and the file dialog
    // answers the file.
    void AnswerWizard(const QString& file)
    {
        // Has to be called again before each build that shows the wizard, because the modal answer
        // serves one window.
        CReportGEDCOM::SetFilePrompt([file](QWidget*, const QString&) { return file; });
        AppTest::OnNextModal([](QWidget& window) {
            auto* wizard = qobject_cast<CSimpleWizard*>(&window);
            ASSERT_NE(wizard, nullptr);
            Click(*wizard, Platform::ID_WIZNEXT);
            Click(*wizard, Platform::ID_WIZFINISH);
        });
    }
    static QPushButton* Button(CSimpleWizard& wizard, int id) { return wizard.GetDlgItemAs<QPushButton>(id); }
    static void Click(CSimpleWizard& wizard, int id)
    {
        // A real mouse click goes through the button's enabled state, unlike a direct call of its
        // handler. Pending events are then handled so that the caller sees the new page.
        QTest::mouseClick(Button(wizard, id), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    template <class T>
    static T* Item(CSimpleWizard& wizard, uint32_t id)
    {
        // Looks on the active page, so a test must have moved to the right page before asking for
        // its controls.
        return wizard.GetActivePage()->GetDlgItemAs<T>(int(id));
    }
    // The fallback of -1 lets a test see that a value was not stored.
    static int32_t ReadInt(const CReport& report, RegName name, int32_t fallback = -1)
    {
        return RegReadInt(report.GetSection(), name, fallback);
    }
    static bool ReadBool(const CReport& report, RegName name, bool fallback)
    {
        return RegReadBool(report.GetSection(), name, fallback);
    }

    int prompts = 0;
    QString offered;
};

TEST_F(GedcomComparisonWizard, NextAndBackFollowTheChoiceAndCancelStoresAndBuildsNothing)
{
    CReportGEDCOM report;
    // The report's own choice and the stored one disagree on purpose. The wizard starts from the
    // stored value, and the one set here must still be in place after the cancel.
    report.SetCheck(CReportGEDCOM::CheckSimilarities);
    RegWriteInt(report.GetSection(), MakeStringType(u"Check"), 2);
    CReportGEDCOM::SetFilePrompt([this](QWidget*, const QString&) {
        ++prompts;
        return QString();
    });
    AppTest::OnNextModal([](QWidget& window) {
        auto* wizard = qobject_cast<CSimpleWizard*>(&window);
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->windowTitle(), u"Rapport GEDCOM"_qs);
        EXPECT_EQ(wizard->GetActiveIndex(), 0);
        // A stored 2 is no similarities.
        EXPECT_TRUE(Item<QRadioButton>(*wizard, IDC_REPORT_GEDCOM_DIFFERENCES)->isChecked());
        EXPECT_TRUE(Button(*wizard, Platform::ID_WIZNEXT)->isEnabled());
        EXPECT_FALSE(Button(*wizard, Platform::ID_WIZBACK)->isEnabled());
        EXPECT_FALSE(Button(*wizard, Platform::ID_WIZFINISH)->isVisible());
        Click(*wizard, Platform::ID_WIZNEXT);
        EXPECT_EQ(wizard->GetActiveIndex(), 1);
        EXPECT_TRUE(Button(*wizard, Platform::ID_WIZFINISH)->isVisible());
        EXPECT_EQ(Button(*wizard, Platform::ID_WIZFINISH)->text(), u"Slutför"_qs);
        EXPECT_TRUE(Button(*wizard, Platform::ID_WIZBACK)->isEnabled());
        Click(*wizard, Platform::ID_WIZBACK);
        EXPECT_EQ(wizard->GetActiveIndex(), 0);
        Item<QRadioButton>(*wizard, IDC_REPORT_GEDCOM_SIMILARITIES)->click();
        Click(*wizard, Platform::ID_WIZNEXT);
        // The pages are type 0, differences 1 and similarities 2. Next goes from 0 straight to 2
        // when similarities are chosen, and both later pages are last steps with a Finish button.
        EXPECT_EQ(wizard->GetActiveIndex(), 2);
        EXPECT_TRUE(Button(*wizard, Platform::ID_WIZFINISH)->isVisible());
        // Back passes over the differences page.
        Click(*wizard, Platform::ID_WIZBACK);
        EXPECT_EQ(wizard->GetActiveIndex(), 0);
        wizard->SendCommand(Platform::IDCANCEL);
    });
    EXPECT_FALSE(report.PrepareAndCreateLayout());
    EXPECT_EQ(report.GetLayout(), nullptr);
    // The file dialog belongs after Finish, so a cancelled wizard must not bring it up.
    EXPECT_EQ(prompts, 0);
    // The odd stored value is left as it was and not corrected to 0, and no tolerance is written.
    EXPECT_EQ(ReadInt(report, MakeStringType(u"Check")), 2);
    EXPECT_EQ(ReadInt(report, MakeStringType(u"YearTolerance")), -1);
    EXPECT_EQ(report.GetCheck(), CReportGEDCOM::CheckSimilarities);
}

TEST_F(GedcomComparisonWizard, FinishingOnTheDifferencesPageStoresTheSimilaritiesValuesAsRead)
{
    CReportGEDCOM report;
    const QString section = report.GetSection();
    // These values differ from the defaults of true, 5 and false, so finding them again shows that
    // they were read from the settings. The similarities page is not visited in this run, yet its
    // values must reach the report and be stored unchanged.
    RegWriteBool(section, MakeStringType(u"MatchYears"), false);
    RegWriteInt(section, MakeStringType(u"YearTolerance"), 7);
    RegWriteBool(section, MakeStringType(u"MatchParents"), true);
    // A stored name longer than any start buffer is offered whole.
    const QString stored = u"/släkt/"_qs + QString(300, u'a') + u".ged"_qs;
    RegWriteString(section, MakeStringType(u"FileName"), stored);
    const QString chosen = Path(u"val.ged"_qs);
    ASSERT_TRUE(Prepare(report, chosen, [](CSimpleWizard& wizard) {
        Click(wizard, Platform::ID_WIZNEXT);
        EXPECT_EQ(wizard.GetActiveIndex(), 1);
        Click(wizard, Platform::ID_WIZFINISH);
    }));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(offered, stored);
    EXPECT_EQ(report.GetCheck(), CReportGEDCOM::CheckDifferences);
    EXPECT_FALSE(report.GetMatchYears());
    EXPECT_EQ(report.GetYearTolerance(), 7);
    EXPECT_TRUE(report.GetMatchParents());
    EXPECT_EQ(report.GetFileName(), chosen);
    EXPECT_EQ(ReadInt(report, MakeStringType(u"Check")), 0);
    // The fallback is the opposite of what is expected, so a missing value would fail the check.
    EXPECT_FALSE(ReadBool(report, MakeStringType(u"MatchYears"), true));
    EXPECT_EQ(ReadInt(report, MakeStringType(u"YearTolerance")), 7);
    EXPECT_TRUE(ReadBool(report, MakeStringType(u"MatchParents"), false));
    EXPECT_EQ(RegReadString(section, MakeStringType(u"FileName"), QString()), chosen);
}

// The tolerance greys with its box, 101 years is refused, and a cancelled
// file dialog keeps the choices but builds nothing.
TEST_F(GedcomComparisonWizard, TheSimilaritiesPage)
{
    CReportGEDCOM report;
    AppTest::BoxScript boxes;
    // The empty file name stands for a cancelled file dialog and makes PrepareBuild return false
    // although the wizard was finished.
    EXPECT_FALSE(Prepare(report, QString(), [&boxes](CSimpleWizard& wizard) {
        Item<QRadioButton>(wizard, IDC_REPORT_GEDCOM_SIMILARITIES)->click();
        Click(wizard, Platform::ID_WIZNEXT);
        ASSERT_EQ(wizard.GetActiveIndex(), 2);
        auto* years = Item<QCheckBox>(wizard, IDC_REPORT_GEDCOM_MATCH_YEARS);
        auto* parents = Item<QCheckBox>(wizard, IDC_REPORT_GEDCOM_MATCH_PARENTS);
        auto* tolerance = Item<QLineEdit>(wizard, IDC_REPORT_GEDCOM_TOLERANCE);
        auto* label = Item<QLabel>(wizard, IDC_REPORT_GEDCOM_TOLERANCE_LABEL);
        ASSERT_TRUE(years && parents && tolerance && label);
        EXPECT_TRUE(years->isChecked());
        EXPECT_FALSE(parents->isChecked());
        EXPECT_EQ(tolerance->text(), u"5"_qs);
        EXPECT_TRUE(tolerance->isEnabled());
        years->click();
        EXPECT_FALSE(tolerance->isEnabled());
        EXPECT_FALSE(label->isEnabled());
        years->click();
        EXPECT_TRUE(tolerance->isEnabled());
        EXPECT_TRUE(label->isEnabled());
        // One above the upper limit. Finish must show the message and leave the wizard open, so
        // that the value can be corrected in the same run.
        tolerance->setText(u"101"_qs);
        Click(wizard, Platform::ID_WIZFINISH);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, u"Ange ett heltal mellan 0 och 100."_qs);
        ASSERT_TRUE(wizard.isVisible());
        tolerance->setText(u"3"_qs);
        parents->click();
        // The year test is switched off after 3 was typed. The tolerance must be stored all the
        // same, even though its field is greyed when the wizard finishes.
        years->click();
        Click(wizard, Platform::ID_WIZFINISH);
    }));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(ReadInt(report, MakeStringType(u"Check")), 1);
    EXPECT_FALSE(ReadBool(report, MakeStringType(u"MatchYears"), true));
    EXPECT_EQ(ReadInt(report, MakeStringType(u"YearTolerance")), 3);
    EXPECT_TRUE(ReadBool(report, MakeStringType(u"MatchParents"), false));
    // Getting the fallback back shows that no file name was stored, while the choices above were.
    EXPECT_EQ(RegReadString(report.GetSection(), MakeStringType(u"FileName"), u"ingen"_qs), u"ingen"_qs);
    EXPECT_TRUE(report.GetFileName().isEmpty());
}

TEST_F(GedcomComparisonWizard, LookAsDesigned)
{
    CReportGEDCOMTypePage type;
    CReportGEDCOMDifferencesPage differences;
    CReportGEDCOMSimilaritiesPage similarities;
    type.SetChoice(0);
    CSimpleWizard wizard(u"Rapport GEDCOM"_qs);
    wizard.SetWizardMode();
    wizard.AddPage(&type);
    wizard.AddPage(&differences);
    wizard.AddPage(&similarities);
    // Created and shown without a modal loop, so the test can step through the pages itself and
    // has to close the wizard at the end.
    ASSERT_TRUE(wizard.Create());
    wizard.show();
    // Both arrays are indexed by page, in the order in which the pages were added.
    const char* shots[] = {"gedcom-compare-type.png", "gedcom-compare-differences.png",
                           "gedcom-compare-similarities.png"};
    const char* headings[] = {"Typ av rapport", "Skillnader", "Likheter"};
    for (int i = 0; i < 3; ++i) {
        // Goes to the page directly and not by Next, which would pass over the similarities page
        // because the choice is 0.
        ASSERT_TRUE(wizard.SetActivePage(i));
        QCoreApplication::processEvents();
        Platform::CPropertyPage* page = wizard.GetPage(i);
        EXPECT_EQ(page->GetCaption(), u"Rapport GEDCOM"_qs);
        auto* heading = page->GetDlgItemAs<CStaticTextCtrl>(IDC_WIZARD_HEADING);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), QString::fromUtf8(headings[i]));
        EXPECT_TRUE(heading->font().bold());
        auto* picture = page->GetDlgItemAs<CEnhMetaFileCtrl>(IDC_WIZARD_PICTURE);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->HasPicture());
        EXPECT_FALSE(OvlTest::SavedScreenshot(wizard, QString::fromUtf8(shots[i])).isEmpty());
    }
    wizard.reject();
}

TEST_F(GedcomComparisonWizard, EnterGoesToTheNextStepAndFinishesOnTheLast)
{
    CReportGEDCOMTypePage type;
    CReportGEDCOMDifferencesPage differences;
    CReportGEDCOMSimilaritiesPage similarities;
    // Choice 0 is the differences, so the first Enter leads to page 1.
    type.SetChoice(0);
    CSimpleWizard wizard(u"Rapport GEDCOM"_qs);
    wizard.SetWizardMode();
    wizard.AddPage(&type);
    wizard.AddPage(&differences);
    wizard.AddPage(&similarities);
    ASSERT_TRUE(wizard.Create());
    EXPECT_NE(GedcomTest::PressEnter(wizard), wizard.GetDlgItem(Platform::IDCANCEL));
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.GetActiveIndex(), 1);
    EXPECT_NE(GedcomTest::PressEnter(wizard), wizard.GetDlgItem(Platform::IDCANCEL));
    // Page 1 is the last step for this choice. Enter therefore finishes there, and the
    // similarities page is not visited.
    EXPECT_EQ(wizard.result(), Platform::ID_WIZFINISH);
}

TEST_F(GedcomComparison, ThePropertiesSheetHasTheGeneralAndMarginsPagesOnly)
{
    CReportGEDCOM report;
    // The language cannot be edited for this kind of report. A value set beforehand must come
    // through the sheet unchanged, which the last check confirms after OK.
    report.SetLanguage(1033);
    AppTest::OnNextModal([](QWidget& window) {
        auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->windowTitle(), u"Egenskaper för rapporten"_qs);
        ASSERT_EQ(sheet->GetPageCount(), 2);
        EXPECT_NE(dynamic_cast<CReportSettingsGeneralPage*>(sheet->GetPage(0)), nullptr);
        EXPECT_NE(dynamic_cast<CReportSettingsMarginsPage*>(sheet->GetPage(1)), nullptr);
        sheet->SetActivePage(0);
        QWidget* language = sheet->GetPage(0)->GetDlgItem(int(IDC_REPORT_LANGUAGE));
        ASSERT_NE(language, nullptr);
        EXPECT_FALSE(language->isEnabled());
        auto* name = sheet->GetPage(0)->GetDlgItemAs<QLineEdit>(int(IDC_REPORT_NAME));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), u"GEDCOM"_qs);
        name->setText(u"Jämför med kusinen"_qs);
        sheet->SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(report.EditProperties());
    EXPECT_EQ(report.GetName(), u"Jämför med kusinen"_qs);
    EXPECT_EQ(report.GetLanguage(), 1033);
}

// ---------------------------------------------------------------- files from elsewhere

// Texts with the markup characters of RTF and of the PDF's producers come
// out as they stand in both files.
TEST_F(GedcomComparisonWizard, MarkupCharactersOfTheFileComeOutLiterally)
{
    CReportGEDCOM report;
    // The archive is empty in this test, so the person of the file gives the single row of the
    // table.
    const QString path = WriteFile(u"0 @I1@ INDI\n1 NAME Karl{\\}<b> /Ek/\n1 SEX M\n"_qs);
    const CLayoutTable* table = Compare(report, path, CReportGEDCOM::CheckDifferences);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(Entries(table).size(), 1);
    EXPECT_TRUE(Entries(table)[0].contains(u"Karl{\\}<b>"_qs)) << Entries(table)[0].toStdString();
    // Saving builds anew, after the wizard.
    AnswerWizard(path);
    const QString rtf = Path(u"jämförelse.rtf"_qs);
    ASSERT_TRUE(report.SaveAsRTF(rtf, u"Ovrelund"_qs, QString()));
    EXPECT_TRUE(RtfToText(OvlTest::ReadAll(rtf)).contains(u"Karl{\\}<b>"_qs));
    AnswerWizard(path);
    const QString pdf = Path(u"jämförelse.pdf"_qs);
    ASSERT_TRUE(report.SaveAsPDF(pdf, u"Ovrelund"_qs, QString()));
    // The skip comes after the checks of the table and the RTF file, which need no outside tool.
    if (!OvlTest::HaveTool(u"pdftotext"_qs))
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(PdfText(pdf).contains(u"Karl{\\}<b>"_qs)) << PdfText(pdf).toStdString();
}

// The royal pedigree against the archive imported from it.
TEST_F(GedcomComparison, TheRoyalPedigreeAgainstItsOwnImport)
{
    const QString royal = OvlTest::DataPath(u"royal92.ged"_qs);
    ASSERT_TRUE(QFileInfo::exists(royal)) << "tests/data/royal92.ged is missing";
    {
        CSimpleFile file;
        file.Open(royal, CSimpleFile::ModeBytes);
        std::unique_ptr<CGEDCOMInformation> information(NewGEDCOMInformation());
        FamilyArchive incoming;
        ASSERT_TRUE(ImportGEDCOM(&file, nullptr, information.get(), &doc->GetArchive(), incoming, {}));
        doc->GetArchive().AdoptImported(std::move(incoming));
    }
    // Guards the checks below against passing on an import that read next to nothing.
    ASSERT_GT(GetPersons()->GetCount(), 2000u);
    {
        CReportGEDCOM report;
        const CLayoutTable* table = Compare(report, royal, CReportGEDCOM::CheckDifferences);
        ASSERT_NE(table, nullptr);
        // Three rows are the head of the table alone, so there are no differences. On failure the
        // first five entries are printed.
        EXPECT_EQ(table->GetRowCount(), 3u) << Entries(table).mid(0, 5).join(u'\n').toStdString();
    }
    // A person whose text no other person shares gets a note.
    QHash<QString, int> texts;
    // Counts how many persons share each text. The noted person must have a text of its own, or
    // the entry expected below could stand for somebody else.
    for (CPerson* p : *GetPersons())
        ++texts[Display(p)];
    CPerson* noted = nullptr;
    for (CPerson* p : *GetPersons())
        if (texts[Display(p)] == 1 && !p->GetGivenNamesRichText().IsEmpty()) {
            noted = p;
            break;
        }
    ASSERT_NE(noted, nullptr);
    // The added words follow the existing note, so the person differs from the file in the note
    // alone and its text stays the same.
    CNote note = noted->GetNote();
    note.SetText(NotePublic, note.GetText(NotePublic) + u" Tillägg."_qs);
    noted->SetNote(note);
    {
        CReportGEDCOM report;
        const CLayoutTable* table = Compare(report, royal, CReportGEDCOM::CheckDifferences);
        ASSERT_NE(table, nullptr);
        const QString entry = u"*"_qs + Display(noted);
        // The changed person appears once, with its own text on both sides, and nobody else has
        // come to differ.
        EXPECT_EQ(Entries(table), QStringList{entry + u" | "_qs + entry});
    }
    {
        CReportGEDCOM report;
        const CLayoutTable* table = Compare(report, royal, CReportGEDCOM::CheckSimilarities);
        ASSERT_NE(table, nullptr);
        // The groups: an archive person's row, its candidates, an empty row.
        int groups = 0;
        // Counts the archive persons whose own text is missing among their candidates.
        int withoutOwn = 0;
        // The body moves r from group to group. A person with two candidates takes rows 3 and 4,
        // row 5 is empty, and the next group starts at row 6.
        for (uint32_t r = 3; r < table->GetRowCount();) {
            const QString own = Cell(table, r, 0);
            // A group must begin with an archive person. If it does not, the count of rows is out
            // of step and the rest would be misread, so the loop stops.
            if (own.isEmpty()) {
                ADD_FAILURE() << "row " << r << " starts no group";
                break;
            }
            ++groups;
            bool found = false;
            // Runs to the row where both columns are empty. The left column alone would not do,
            // since it is blank from the second candidate on.
            for (; r < table->GetRowCount() && !(Cell(table, r, 0).isEmpty() && Cell(table, r, 1).isEmpty()); ++r)
                found = found || Cell(table, r, 1) == own;
            withoutOwn += found ? 0 : 1;
            ++r; // the empty row
        }
        // Persons with neither a given name nor a surname word can match nobody and get no group.
        // The others must at least find themselves in the file they came from, so the number of
        // groups equals their number.
        int keyed = 0;
        for (CPerson* p : *GetPersons())
            if (!p->GetGivenNameWords(true, true).IsEmpty() || !p->GetSurnameWords(true, true).IsEmpty())
                ++keyed;
        EXPECT_EQ(groups, keyed);
        EXPECT_EQ(withoutOwn, 0);
    }
}

// ---------------------------------------------------------------- cancel

// The comparison with the cancel button pressed as the bar of a step first
// moves: the worker has then done at least one percent of the step's items,
// however busy the machine is. Records what the build left in the layout
// before the base throws it away.
class CCancelledComparison : public CReportGEDCOM {
public:
    void Build(CLayout* layout, CPersons* selected) override
    {
        // Without a dialog nothing is connected and the build runs through uncancelled.
        CProgressDialog* dialog = GetProgressDialog();
        QMetaObject::Connection connection;
        if (dialog)
            connection = QObject::connect(dialog, &CProgressDialog::BarPositionSet, dialog, [this, dialog](int) {
                // The bar moves in other steps too, so the text of the step decides when to
                // cancel.
                if (dialog->GetStepText() == m_strCancelAt)
                    dialog->OnCancel();
            });
        CReportGEDCOM::Build(layout, selected);
        // Ends the connection before the function returns, as the lambda uses this report.
        // Disconnecting an empty connection does no harm.
        QObject::disconnect(connection);
        // Has to be read here, since CreateLayout returns false after a cancel and the test looks
        // at these members afterwards.
        m_nElements = layout->GetElementCount();
        const CLayoutTable* table = ComparisonTable(layout);
        m_bTable = table != nullptr;
        m_entries = Entries(table);
    }
    QString m_strCancelAt;
    uint32_t m_nElements = 0;
    bool m_bTable = false;
    QStringList m_entries;
};

TEST_F(GedcomComparison, ACancelLeavesNoDifferencesButKeepsTheSimilarityGroupsDone)
{
    // Work enough that the cancel arrives while the persons are compared:
    // for the differences, persons of one name that differ in their births;
    // for the similarities, persons of one surname, each with a counterpart
    // of its given name born a year later.
    const int count = 3000;
    QString alike;
    QString archive;
    QString file;
    for (int i = 1; i <= count; ++i) {
        alike += u"0 @I%1@ INDI\n1 NAME Namn /Ek/\n1 SEX M\n1 BIRT\n2 DATE 1801\n"_qs.arg(i);
        // arg() replaces both places of %1, so the person @I17@ is called Namn17 on both sides.
        // The births of 1800 and 1801 lie within the tolerance of 5 years, which gives each
        // archive person its counterpart.
        archive += u"0 @I%1@ INDI\n1 NAME Namn%1 /Ek/\n1 SEX M\n1 BIRT\n2 DATE 1800\n"_qs.arg(i);
        file += u"0 @I%1@ INDI\n1 NAME Namn%1 /Ek/\n1 SEX M\n1 BIRT\n2 DATE 1801\n"_qs.arg(i);
    }
    {
        LoadArchive(QString(alike).replace(u"1801"_qs, u"1800"_qs));
        CCancelledComparison report;
        report.m_strCancelAt = u"Jämför personer"_qs;
        report.SetFileName(WriteFile(alike));
        EXPECT_FALSE(report.CreateLayout());
        EXPECT_FALSE(report.HasScratchRecords());
        EXPECT_FALSE(report.m_bTable);
        // The full layout has 8 elements, the comparison table being the last. An unfinished list
        // of differences is left out altogether, because it could name persons as missing whose
        // match was not reached yet.
        EXPECT_EQ(report.m_nElements, 7u) << "the head stays, the table goes";
    }
    {
        doc->GetArchive().Clear();
        LoadArchive(archive);
        CCancelledComparison report;
        report.m_strCancelAt = u"Jämför personer"_qs;
        report.SetFileName(WriteFile(file));
        report.SetCheck(CReportGEDCOM::CheckSimilarities);
        EXPECT_FALSE(report.CreateLayout());
        EXPECT_FALSE(report.HasScratchRecords());
        // Finished similarity groups hold on their own, so here the table stays with what was done
        // before the cancel.
        ASSERT_TRUE(report.m_bTable);
        // Whole groups (an archive person, its candidates, an empty row),
        // fewer than all.
        ASSERT_FALSE(report.m_entries.isEmpty());
        // An empty row at the end shows that the last group was completed and not cut off among
        // its candidates.
        EXPECT_EQ(report.m_entries.last(), u" | "_qs);
        int groups = 0;
        for (int i = 0; i < report.m_entries.size(); ++i) {
            // A group starts at the first row or after an empty one. Exactly these rows must have
            // text in the left column, that is, not begin with " | ".
            const bool starts = i == 0 || report.m_entries[i - 1] == u" | "_qs;
            EXPECT_EQ(starts, !report.m_entries[i].startsWith(u" | "_qs)) << report.m_entries[i].toStdString();
            groups += starts && report.m_entries[i] != u" | "_qs ? 1 : 0;
        }
        EXPECT_GT(groups, 0);
        // Fewer groups than persons shows that the cancel took effect before the comparison was
        // through.
        EXPECT_LT(groups, count);
    }
}

} // namespace
