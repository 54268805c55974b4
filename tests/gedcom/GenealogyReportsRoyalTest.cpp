// The ancestors, descendants and cousins reports over the royal pedigree,
// imported through the import command. What the reports should list is
// worked out from the file's own FAMC, FAMS, HUSB, WIFE and CHIL lines.
#include "tests/app/AppTestSupport.h"
#include "tests/common/FixedToday.h"
#include "tests/common/TestSupport.h"
#include "tests/gedcom/WizardTestSupport.h"

#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/GedcomHooks.h"
#include "app/controls/Toolbars.h"
#include "foundation/Registry.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GEDCOMInformationDialog.h"
#include "gedcom/GedcomParts.h"
#include "layout/Layout.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Person.h"
#include "platform/Command.h"
#include "platform/MessageBoxService.h"
#include "platform/PlatformIds.h"
#include "reports/ReportAncestors.h"
#include "reports/ReportCousins.h"
#include "reports/ReportDescendants.h"
#include "reports/ReportParts.h"

#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tolvhus;

namespace {

// The links of the file: each person's family as child and families as
// partner, each family's husband, wife and children, by identifier.
struct Links {
    // Filled with the first FAMC line of a person only, so a later FAMC is ignored and cousins are
    // counted through one set of parents. An identifier not found gives an empty text, which the
    // lookups below pass on until a list comes back empty.
    QHash<QString, QString> famc;
    QHash<QString, QStringList> fams;
    QHash<QString, QString> husband, wife;
    QHash<QString, QStringList> children;
    QHash<QString, QString> sex;

    // The bytes must have lost their at signs already, as SetUp arranges; otherwise no identifier
    // here would match a key of byId.
    explicit Links(const QByteArray& file)
    {
        QString record;
        bool family = false;
        for (const QByteArray& raw : file.split('\n')) {
            // Latin-1 gives each byte a character, so no line fails to decode, and trimming takes
            // off the carriage return that splitting at line feeds leaves behind.
            const QString line = QString::fromLatin1(raw).trimmed();
            const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
            if (w.size() < 2)
                continue;
            // A level 0 line starts a new record: "0 F1 FAM" sets record to F1 and family to true.
            // A line of two words, such as "0 HEAD", clears both, so that lines below it are not
            // credited to the record before.
            if (w[0] == u"0"_qs) {
                record = w.size() > 2 ? w[1] : QString();
                family = w.size() > 2 && w[2] == u"FAM"_qs;
                continue;
            }
            // Deeper levels are skipped, so a tag nested under an event is not taken for a link of
            // the record itself.
            if (w[0] != u"1"_qs || w.size() < 3)
                continue;
            if (!family && w[1] == u"SEX"_qs)
                sex.insert(record, w[2]);
            if (!family && w[1] == u"FAMC"_qs && !famc.contains(record))
                famc.insert(record, w[2]);
            else if (!family && w[1] == u"FAMS"_qs)
                fams[record].append(w[2]);
            else if (family && w[1] == u"HUSB"_qs)
                husband.insert(record, w[2]);
            else if (family && w[1] == u"WIFE"_qs)
                wife.insert(record, w[2]);
            else if (family && w[1] == u"CHIL"_qs)
                children[record].append(w[2]);
        }
    }
    // The children of the person's parents' full siblings, once per path,
    // and the phrase of each path ("farbrors dotter (kusin)").
    QStringList FirstCousins(const QString& id, QHash<QString, QSet<QString>>* phrases = nullptr) const
    {
        // A list rather than a set: a cousin reached through both parents, or through two siblings
        // who married each other, is entered once for each path, and the test expects as many
        // entries in the report.
        QStringList cousins;
        const QString own = famc.value(id);
        for (const QString& parent : {husband.value(own), wife.value(own)}) {
            if (parent.isEmpty())
                continue;
            const QString side = parent == husband.value(own) ? u"far"_qs : u"mor"_qs;
            for (const QString& sibling : children.value(famc.value(parent))) {
                // The parent is among the children of the grandparents' family too; without this
                // the person and the person's own siblings would come out as cousins.
                if (sibling == parent)
                    continue;
                // A brother is "farbror" or "morbror" by side, anyone else "faster" or "moster". A
                // sibling without a SEX line therefore counts as a sister. For a mother's brother
                // with a son the whole phrase becomes "morbror" + "s " + "son" + " (kusin)".
                const QString across = sex.value(sibling) == u"M"_qs ? side + u"bror"_qs
                                       : side == u"far"_qs           ? u"faster"_qs
                                                                     : u"moster"_qs;
                for (const QString& f : fams.value(sibling)) {
                    cousins += children.value(f);
                    if (phrases)
                        for (const QString& cousin : children.value(f))
                            (*phrases)[cousin].insert(across + u"s "_qs +
                                                      (sex.value(cousin) == u"M"_qs ? u"son"_qs : u"dotter"_qs) +
                                                      u" (kusin)"_qs);
                }
            }
        }
        return cousins;
    }
    // Every descendant, each once.
    QSet<QString> Descendants(const QString& id) const
    {
        // Works through the generations with a queue. A person is queued only when first found, so
        // lines that meet again through marriages between relatives are followed once, and a loop
        // in the file would still end. The starting person is not put in the set.
        QSet<QString> found;
        QStringList queue{id};
        while (!queue.isEmpty()) {
            const QString p = queue.takeFirst();
            for (const QString& f : fams.value(p))
                for (const QString& c : children.value(f))
                    if (!found.contains(c)) {
                        found.insert(c);
                        queue.append(c);
                    }
        }
        return found;
    }
};

// Flattens an element to its texts in reading order, row by row and cell by cell, calling itself
// for what a cell holds, so tables inside tables are covered. Elements of other kinds add nothing.
void AddLines(QStringList& lines, CLayoutElement* e)
{
    if (auto* p = dynamic_cast<CLayoutParagraph*>(e)) {
        lines.append(p->GetText().ToString());
    } else if (auto* t = dynamic_cast<CLayoutTable*>(e)) {
        for (uint32_t r = 0; r < t->GetRowCount(); ++r)
            for (uint32_t c = 0; c < t->GetRow(r)->GetCellCount(); ++c) {
                CLayoutTableCell* cell = t->GetCell(r, c);
                // GetCell may give null for a position in the row; such a position is passed over.
                for (uint32_t k = 0; cell && k < cell->m_elements.GetCount(); ++k)
                    AddLines(lines, cell->m_elements.GetAt(k));
            }
    }
}

QStringList Lines(const CLayout* layout)
{
    QStringList lines;
    for (uint32_t i = 0; i < layout->GetElementCount(); ++i)
        AddLines(lines, layout->GetElement(i));
    return lines;
}

// Imports the whole pedigree anew for each test and keeps two views of it under the same
// identifiers: byId leads to the persons the import made, links to the relations read directly
// from the file. The tests compare a report made from the first with an answer worked out from the
// second.
class RoyalGenealogyReports : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        RegInitApplication();
        // Done before any report is created, so that values left under this key by an earlier run
        // cannot change the layouts.
        RegOpenAppKey().DeleteTree(QStringLiteral("Reports"));
        InstallReportParts();
        InstallGedcomParts();
        Platform::SetMainWindow(&m_window);
        royalPath = OvlTest::DataPath(QStringLiteral("royal92.ged"));
        ASSERT_TRUE(QFileInfo::exists(royalPath)) << "tests/data/royal92.ged is missing";
        SetGEDCOMFilePrompt([this](QWidget*) { return royalPath; });
        // Has to exist before the command runs, since the import opens modal windows that nobody
        // would otherwise answer. It clicks through the wizard and dismisses the information
        // window.
        GedcomTest::ModalScript script([](QWidget* w) {
            if (auto* wizard = qobject_cast<CSimpleWizard*>(w)) {
                QTest::mouseClick(wizard->GetDlgItemAs<QPushButton>(Platform::ID_WIZNEXT), Qt::LeftButton);
                QTest::mouseClick(wizard->GetDlgItemAs<QPushButton>(Platform::ID_WIZFINISH), Qt::LeftButton);
            } else if (auto* information = qobject_cast<CGEDCOMInformationDialog*>(w)) {
                information->reject();
            }
        });
        ASSERT_TRUE(Platform::ExecuteCommand(doc.get(), ID_IMPORT));
        // The reader leaves each person's identifier in its working text,
        // which the reports use for their numbers: keep it now.
        for (CPerson* p : *GetPersons())
            if (p && !p->m_strTransientText.isEmpty())
                byId.insert(p->m_strTransientText.remove(u'@'), p);
        // Takes away the at signs, so "@I1@" becomes "I1" as in byId.
        links = std::make_unique<Links>(OvlTest::ReadAll(royalPath).replace("@", ""));
    }
    void TearDown() override
    {
        // The prompt holds a lambda that captures this fixture, and the main window is one of its
        // members, so both are withdrawn before the fixture is destroyed.
        SetGEDCOMFilePrompt(nullptr);
        SetGedcomHooks(nullptr);
        Platform::SetMainWindow(nullptr);
        RegExitApplication();
        AppTest::DocFixture::TearDown();
    }
    CPerson* Person(const QString& id) const { return byId.value(id); }
    // The identifier must belong to an imported person: Person gives null for others, and the
    // result is used here without a check.
    QString Name(const QString& id) const { return Person(id)->GetTitleAndName().ToString(); }

    QString royalPath;
    QHash<QString, CPerson*> byId;
    std::unique_ptr<Links> links;
    OvlTest::FixedToday m_today;
    QWidget m_window;
};

// Victoria and Albert were first cousins: Albert's father was a brother of
// Victoria's mother, so Albert is Victoria's "morbrors son". Every first
// cousin's entry carries the phrase of a path by which it is one, also
// where the search meets more paths than it keeps and answers with the
// nearest relations.
TEST_F(RoyalGenealogyReports, CousinsOfVictoriaAndAlbert)
{
    ASSERT_TRUE(Person(u"I1"_qs) && Person(u"I2"_qs));
    for (const QString& id : {u"I1"_qs, u"I2"_qs}) {
        SCOPED_TRACE(id.toStdString());
        doc->SetCurrentPerson(nullptr, Person(id));
        CReportCousins report;
        // The headings and phrases compared below are Swedish, so the language is set here.
        report.SetLanguage(1053);
        // With the more distant cousins switched off, the section of first cousins can be read to
        // the end of the layout.
        report.SetShowSecondCousins(false);
        report.SetShowThirdCousins(false);
        report.SetShowFourthCousins(false);
        ASSERT_TRUE(report.CreateLayout());
        QStringList lines = Lines(report.GetLayout());
        // Empty lines go first, so that the line just before an entry's heading is its phrase.
        lines.removeAll(QString());
        const qsizetype section = lines.indexOf(u"Kusiner"_qs, 1);
        QHash<QString, QSet<QString>> phrases;
        const QStringList cousins = links->FirstCousins(id, &phrases);
        // The report shows names, not identifiers, so the phrases of cousins who share a name are
        // pooled under that name.
        QHash<QString, QSet<QString>> phrasesByHead;
        for (auto it = phrases.cbegin(); it != phrases.cend(); ++it)
            phrasesByHead[Name(it.key()) + u'.'] += it.value();
        ASSERT_FALSE(cousins.isEmpty());
        // Fails when the heading is missing, where indexOf gives -1, and also makes lines[i - 1]
        // valid from the first round of the loop.
        ASSERT_GT(section, 0);
        // Each cousin's entry once per path, and nothing else in the
        // section: an entry's heading names the father, a child line does not.
        QStringList expected;
        for (const QString& cousin : cousins)
            expected.append(Name(cousin) + u'.');
        QStringList heads;
        for (qsizetype i = section; i < lines.size(); ++i) {
            if (!lines[i].contains(u" Far: "_qs))
                continue;
            // A heading that fits no expected name is kept whole, so an entry that does not belong
            // shows up as a difference in the final comparison. The full stop in the names keeps a
            // short name from matching the start of a longer one.
            QString head = lines[i];
            for (const QString& name : std::as_const(expected))
                if (lines[i].startsWith(name))
                    head = name;
            heads.append(head);
            EXPECT_TRUE(phrasesByHead.value(head).contains(lines[i - 1]))
                << head.toStdString() << " has the line before it " << lines[i - 1].toStdString();
            // Two phrases are written out by hand, as a check that does not depend on how Links
            // builds them.
            if (id == u"I1"_qs && head == Name(u"I2"_qs) + u'.') {
                EXPECT_EQ(lines[i - 1], u"morbrors son (kusin)"_qs);
            }
            if (id == u"I1"_qs && head == Name(u"I144"_qs) + u'.') {
                EXPECT_EQ(lines[i - 1], u"farbrors dotter (kusin)"_qs);
            }
        }
        // The order of the entries is not tested, but their number is: sorted lists keep
        // duplicates.
        expected.sort();
        heads.sort();
        EXPECT_EQ(heads, expected);
        // The phrase check for I2 in the loop runs only if the heading turns up, so its presence
        // is required separately.
        if (id == u"I1"_qs) {
            EXPECT_TRUE(heads.contains(Name(u"I2"_qs) + u'.'));
        }
    }
}

TEST_F(RoyalGenealogyReports, DescendantsOfSceafAreIndexedOnce)
{
    CPerson* root = Person(u"I2018"_qs);
    ASSERT_TRUE(root);
    doc->SetCurrentPerson(nullptr, root);
    CReportDescendants report;
    report.SetLanguage(1053);
    ASSERT_TRUE(report.CreateLayout());
    const QSet<QString> descendants = links->Descendants(u"I2018"_qs);
    ASSERT_FALSE(descendants.isEmpty());
    // The root has a row in the index as well, but Descendants leaves it out, so it is added here.
    QStringList expected{root->GetDisplayNameWithDates(4).ToString()};
    for (const QString& id : descendants)
        expected.append(Person(id)->GetDisplayNameWithDates(4).ToString());
    // The index is the layout's last table: a name and a number per row.
    CLayoutTable* index = nullptr;
    // Each table found replaces the one before, which leaves the last.
    for (uint32_t i = 0; i < report.GetLayout()->GetElementCount(); ++i)
        if (auto* t = dynamic_cast<CLayoutTable*>(report.GetLayout()->GetElement(i)))
            index = t;
    ASSERT_TRUE(index);
    QStringList names;
    QSet<QString> numbers;
    for (uint32_t r = 0; r < index->GetRowCount(); ++r) {
        QStringList cells;
        for (int32_t c = 0; c < 2; ++c) {
            CLayoutTableCell* cell = index->GetCell(int32_t(r), c);
            for (uint32_t k = 0; cell && k < cell->m_elements.GetCount(); ++k)
                AddLines(cells, cell->m_elements.GetAt(k));
        }
        // Stops before cells[0] and cells[1] are read from a row that does not hold exactly two
        // texts.
        ASSERT_EQ(cells.size(), 2);
        names.append(cells[0]);
        // Different persons may have the same name and dates, so it is the number that must not
        // occur twice.
        EXPECT_FALSE(numbers.contains(cells[1])) << cells[1].toStdString();
        numbers.insert(cells[1]);
    }
    expected.sort();
    names.sort();
    EXPECT_EQ(names, expected);
}

TEST_F(RoyalGenealogyReports, AncestorsOfElizabethStopAtTheLastGenerationWithNumbers)
{
    CPerson* root = Person(u"I52"_qs);
    ASSERT_TRUE(root);
    doc->SetCurrentPerson(nullptr, root);
    // Must be in place before CreateLayout, which shows the message about the limit while it
    // works.
    AppTest::BoxScript boxes;
    CReportAncestors report;
    report.SetLanguage(1053);
    ASSERT_TRUE(report.CreateLayout());
    EXPECT_EQ(boxes.Texts(), QStringList{u"Endast de 63 första generationerna kommer att skrivas ut."_qs});
    const QStringList lines = Lines(report.GetLayout());
    // LXIII is 50 + 10 + 3 = 63, the last generation the message promises; LXIV, 64, must not
    // appear.
    EXPECT_TRUE(lines.contains(u"Generation LXIII"_qs));
    EXPECT_FALSE(lines.contains(u"Generation LXIV"_qs));
    // Every repeat refers to a number that was written.
    for (const QString& line : lines) {
        // The last " Se " is taken, in case the text before it contains one too. The reference
        // starts four characters on, and the closing full stop is cut off: a line ending in " Se
        // 12." gives "12".
        const qsizetype see = line.lastIndexOf(u" Se "_qs);
        if (see < 0 || !line.endsWith(u'.'))
            continue;
        const QString number = line.mid(see + 4).chopped(1);
        EXPECT_FALSE(number.isEmpty() || number.contains(u'*')) << line.toStdString();
    }
}

} // namespace
