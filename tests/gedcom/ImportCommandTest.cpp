// The import command: the three logs byte for byte, the log control, the
// information dialog, the wizard pages and the whole flow from the menu
// command to the merged archive, offscreen with scripted answers.
#include "tests/app/AppTestSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/gedcom/ImportSupport.h"
#include "tests/gedcom/WizardTestSupport.h"

#include "app/AppIds.h"
#include "app/CatalogListCtrl.h"
#include "app/CatalogView.h"
#include "app/GedcomHooks.h"
#include "app/controls/EnhMetaFileCtrl.h"
#include "app/controls/ListControls.h"
#include "app/controls/StaticTextCtrl.h"
#include "app/controls/Toolbars.h"
#include "diagrams/DiagramDescendants.h"
#include "diagrams/DiagramFamily.h"
#include "foundation/Exception.h"
#include "foundation/ProgressDialog.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GEDCOMInformationDialog.h"
#include "gedcom/GEDCOMLogCtrl.h"
#include "gedcom/GedcomIds.h"
#include "gedcom/GedcomParts.h"
#include "gedcom/ImportGEDCOMPages.h"
#include "model/GEDCOMInformation.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"
#include "platform/Command.h"
#include "platform/PlatformIds.h"
#include "tests/common/WindowChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <functional>
#include <new>

using namespace Tolvhus;
using namespace GedcomTest;

namespace {
// While positive, the number of allocations that `new (std::nothrow)` still
// grants on this thread; at 0 it answers null, as when memory runs out.
// The records of the archive count too.
thread_local int t_nothrowAllocationsLeft = -1;

// The counter has three states: negative means no limit, a positive value is used up by one per
// grant, and 0 refuses from then on. Started at 3, it grants three calls and refuses the fourth
// and all later ones. Testing for 0 before the decrement keeps it from sliding to -1, which would
// lift the limit again.
bool GrantAllocation()
{
    if (t_nothrowAllocationsLeft == 0)
        return false;
    if (t_nothrowAllocationsLeft > 0)
        --t_nothrowAllocationsLeft;
    return true;
}
} // namespace

// Replaces the nothrow form of operator new for the whole test program, which is why it stands
// outside the unnamed namespace. The limit is negative except where a test sets it, so other tests
// get memory as usual.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (!GrantAllocation())
        return nullptr;
    // The memory comes from the ordinary operator new, so the matching ordinary delete can free
    // it. That operator throws when memory runs out; the exception has to stop here, because
    // leaving a noexcept function would end the program.
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Message boxes recorded, with a main window for the boxes that need one.
class Boxes : public AppTest::BoxScript {
public:
    Boxes() { Platform::SetMainWindow(&m_main); }
    // The pointer is taken back before m_main is destroyed, so the platform layer is not left with
    // a window that no longer exists.
    ~Boxes() { Platform::SetMainWindow(nullptr); }

private:
    QWidget m_main;
};

// The logs and other fixed-name files go to a private folder of the test.
class PrivateFolder {
public:
    // m_dir is declared before m_previous, so the folder exists and the old value is saved before
    // the body overwrites the variable. Keep an object of this class alive for as long as log
    // paths are used: GetLogPath is asked again at each read.
    PrivateFolder() : m_previous(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
    }
    // Runs before m_dir removes its folder, so the variable does not name a deleted folder even
    // for a moment.
    ~PrivateFolder() { qputenv("XDG_RUNTIME_DIR", m_previous); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

// Reads one log back as text. A missing, short or wrongly marked file gives a fixed sentence
// instead of a failure here, so the comparison in the calling test fails and prints that sentence.
QString ReadLog(int level)
{
    const QByteArray bytes = TempFiles::Read(CGEDCOMReader::GetLogPath(level));
    if (bytes.size() < 2 || uint8_t(bytes[0]) != 0xFF || uint8_t(bytes[1]) != 0xFE)
        return QStringLiteral("<no UTF-16LE log with its mark>");
    // Skips the two mark bytes and counts 16-bit units: a file of 8 bytes gives (8 - 2) / 2 = 3
    // characters. The bytes are taken in the machine's own order, so this relies on a
    // little-endian machine.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

// Builds the two closing lines of a log, with the blank lines in front of each. `path` is the
// imported GEDCOM file, not the log. A log without marks consists of this text alone, so the
// leading line breaks are then the first thing in the file.
QString Summary(const QString& path, int errors, int warnings, int notices, int persons, int families = 0,
                int places = 0, int sources = 0)
{
    return QStringLiteral("\r\n\r\n  * %1 - %2 fel, %3 varning(ar), %4 påpekande\r\n").arg(path).arg(errors).arg(warnings).arg(notices)
           + QStringLiteral("\r\n  * %1 - Importerade %2 personer, %3 familjer, %4 platser, %5 källor\r\n")
                 .arg(path)
                 .arg(persons)
                 .arg(families)
                 .arg(places)
                 .arg(sources);
}

class ImportLogs : public ::testing::Test {
protected:
    std::unique_ptr<Imported> Import(const QString& records)
    {
        return ImportBytes(files, Gedcom(records), nullptr, 0, QString(), nullptr, true);
    }
    // Must give the same path as the one ImportBytes writes to, since the expected summaries
    // contain it letter for letter.
    QString Path() const { return files.Path(QStringLiteral("import.ged")); }

    PrivateFolder folder;
    TempFiles files;
};

// The second INDI record has a SEX value the reader refuses.
const QString kBadSex = QStringLiteral("0 @I1@ INDI\n1 NAME Anna /Ek/\n0 @I2@ INDI\n1 NAME Bo /Ek/\n1 SEX X");

} // namespace

TEST_F(ImportLogs, ListMarkedLinesWithTheirRecordAndASummary)
{
    // A file without marks: only the summary, in each of the three files.
    auto clean = Import(QStringLiteral("0 @I1@ INDI\n1 NAME Anna /Ek/\n1 SEX F"));
    ASSERT_TRUE(clean->result);
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(ReadLog(level), Summary(Path(), 0, 0, 0, 1)) << level;

    // One bad SEX value (line 7): its record from the level-0 line down to
    // it, the mark line, then the summary. The import replaces the files.
    auto bad = Import(kBadSex);
    // The lines are 1 HEAD, 2 CHAR, 3 and 4 Anna, 5 "0 @I2@ INDI", 6 NAME and 7 "1 SEX X". Anna's
    // record has no mark and is left out. The person with the bad value is still imported, so the
    // summary counts two persons.
    const QString block = QStringLiteral("\r\n0 @I2@ INDI\r\n1 NAME Bo /Ek/\r\n1 SEX X\r\n"
                                         "*** FEL rad 7 - Värdet är felaktigt. Raden ignoreras\r\n");
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(ReadLog(level), block + Summary(Path(), 1, 0, 0, 2)) << level;

    // Two marks in one record make one context block; the lines between
    // them come before the second mark line.
    auto two = Import(QStringLiteral("0 @I1@ INDI\n1 SEX X\n1 NAME Anna /Ek/\n1 NOTE @N9@\n0 @I2@ INDI\n1 NAME Bo /Ek/"));
    EXPECT_EQ(ReadLog(0), QStringLiteral("\r\n0 @I1@ INDI\r\n1 SEX X\r\n*** FEL rad 4 - Värdet är felaktigt. Raden ignoreras\r\n"
                                         "1 NAME Anna /Ek/\r\n1 NOTE @N9@\r\n"
                                         "*** FEL rad 6 - Referens till odefinierat objekt. Raden ignoreras\r\n")
                              + Summary(Path(), 2, 0, 0, 2));
}

// The reader lets go of the lines of records it has read while it reads on;
// the logs still show every marked line with its whole record, whether the
// mark came while its person was read (a bad SEX, a FAMC naming no family),
// while the families were read (a HUSB naming a family) or after them (a
// picture outside the folder), among thousands of unmarked records.
TEST_F(ImportLogs, MarkedRecordsAmongManyKeepTheirLinesForTheLogs)
{
    QString records;
    QStringList errorBlocks;
    QString fileBlock;
    // Kept in step with the file by `add`, which is the one place that writes a line. A line added
    // to `records` in another way would shift every expected "rad" number after it.
    int line = 3; // after "0 HEAD" and "1 CHAR"
    // Appends the same line to the file and to the expected block, there with the log's line ends,
    // and returns the number of the line just written, since the increment comes after the value
    // is taken.
    const auto add = [&](QString& block, const QString& text) {
        records += text + u'\n';
        block += text + QStringLiteral("\r\n");
        return line++;
    };
    for (int n = 1; n <= 3000; ++n) {
        QString block = QStringLiteral("\r\n");
        add(block, QStringLiteral("0 @I%1@ INDI").arg(n));
        add(block, QStringLiteral("1 NAME P%1 /Ek/").arg(n));
        // True for persons 500, 1500 and 2500. The `continue` makes the bad line the last of its
        // record; these three persons have no birth and no valid sex.
        if (n % 1000 == 500) {
            const int at = add(block, QStringLiteral("1 SEX X"));
            errorBlocks << block + QStringLiteral("*** FEL rad %1 - Värdet är felaktigt. Raden ignoreras\r\n").arg(at);
            continue;
        }
        add(block, n % 2 ? QStringLiteral("1 SEX M") : QStringLiteral("1 SEX F"));
        add(block, QStringLiteral("1 BIRT"));
        add(block, QStringLiteral("2 DATE 1 JAN 1800"));
        if (n == 1234) {
            const int at = add(block, QStringLiteral("1 FAMC @F9999@"));
            // The block is copied as it stands now, because the log lists a record down to its
            // marked line. Lines added to `block` afterwards do not reach the copy.
            errorBlocks << block + QStringLiteral("*** FEL rad %1 - Referens till odefinierat objekt. Raden ignoreras\r\n").arg(at);
        }
        // Person 10 gives a picture on D: and person 2222 one on C:, so the two paths have no
        // folder in common. The second one is the line expected to carry the warning.
        if (n == 10) { // another folder: no common folder to strip
            add(block, QStringLiteral("1 OBJE"));
            add(block, QStringLiteral("2 FILE D:\\y.jpg"));
        }
        if (n == 2222) {
            add(block, QStringLiteral("1 OBJE"));
            const int at = add(block, QStringLiteral("2 FILE C:\\Bilder\\z.jpg"));
            // Ends after the dash, so the test fixes the level, the line number and the record
            // shown but leaves the wording of the warning open.
            fileBlock = block + QStringLiteral(" ** VARNING rad %1 - ").arg(at);
        }
    }
    // Family k takes persons 2k-1 and 2k as husband and wife and person 2000+k as child. For k =
    // 1000 that is 1999, 2000 and 3000, so all numbers stay within the 3000 persons. Husbands get
    // odd numbers, which were given SEX M above.
    for (int k = 1; k <= 1000; ++k) {
        QString block = QStringLiteral("\r\n");
        add(block, QStringLiteral("0 @F%1@ FAM").arg(k));
        // @F1@ exists, but it is a family where a person is needed, so the reference counts as
        // undefined. The block is taken before WIFE and CHIL are added, which the log is not
        // expected to show.
        if (k == 700) {
            const int at = add(block, QStringLiteral("1 HUSB @F1@"));
            errorBlocks << block + QStringLiteral("*** FEL rad %1 - Referens till odefinierat objekt. Raden ignoreras\r\n").arg(at);
        } else {
            add(block, QStringLiteral("1 HUSB @I%1@").arg(2 * k - 1));
        }
        add(block, QStringLiteral("1 WIFE @I%1@").arg(2 * k));
        add(block, QStringLiteral("1 CHIL @I%1@").arg(2000 + k));
    }
    // Removes the last line break, so the string ends like the other record strings handed to
    // Gedcom().
    records.chop(1);
    auto in = Import(records);
    ASSERT_TRUE(in->result);
    const QString errors = ReadLog(0);
    for (const QString& block : errorBlocks)
        EXPECT_TRUE(errors.contains(block)) << block.toStdString();
    // Five error blocks are expected: three bad SEX lines, one FAMC and one HUSB. The count in the
    // summary shows that no other line was marked as an error.
    EXPECT_TRUE(errors.contains(QStringLiteral("  * %1 - %2 fel, ").arg(Path()).arg(errorBlocks.size())))
        << errors.right(300).toStdString();
    // The picture gets a warning, which the level-0 log leaves out, so the block is looked for at
    // level 1.
    EXPECT_TRUE(ReadLog(1).contains(fileBlock)) << fileBlock.toStdString();
    // What the records say was read in full all the same.
    ASSERT_NE(in->Family(QStringLiteral("@F999@")), nullptr);
    // Family 999 has person 2 * 999 - 1 = 1997 as husband and person 2000 + 999 = 2999 as child.
    // They stand near the end of the file, after the marked records.
    EXPECT_EQ(in->Family(QStringLiteral("@F999@"))->GetHusband(), in->Person(QStringLiteral("@I1997@")));
    EXPECT_EQ(in->Person(QStringLiteral("@I2999@"))->GetFamilyAsChild(), in->Family(QStringLiteral("@F999@")));
    EXPECT_EQ(in->Person(QStringLiteral("@I2999@"))->GetGivenNames(), QStringLiteral("P2999"));
}

TEST_F(ImportLogs, EachLevelListsItsMarksAndCountsEveryMark)
{
    auto in = Import(kBadSex);
    CGEDCOMStream& stream = in->reader->GetStream();
    // The SEX line also gets a warning, Anna's NAME a warning, Bo's NAME a
    // notice with a message.
    const QString message = QStringLiteral("Tolkas här som Bo");
    // The marks are set by hand on the stream after the import, and the logs are then written
    // again from it. LineOf hands out const records, hence the casts.
    const_cast<CGEDCOMStream::CRecord*>(in->LineOf(QStringLiteral("1 SEX X")))->SetWarning(CGEDCOMStream::WarningUnsupportedValue, nullptr);
    const_cast<CGEDCOMStream::CRecord*>(in->LineOf(QStringLiteral("1 NAME Anna /Ek/")))->SetWarning(CGEDCOMStream::WarningSkipped, nullptr);
    const_cast<CGEDCOMStream::CRecord*>(in->LineOf(QStringLiteral("1 NAME Bo /Ek/")))->SetNotice(CGEDCOMStream::NoticeNonStandardValue, &message);
    // Eight lines: HEAD, CHAR, the five lines of kBadSex and the trailer. The logs must still be
    // able to show lines that had no mark during the import itself.
    ASSERT_EQ(stream.GetRecordCount(), 8u);
    for (int level = 0; level < 3; ++level)
        in->reader->WriteLogFile(level);

    // Bo's two first lines are not part of this string, because at level 2 the notice for his NAME
    // line comes between them and the SEX line.
    const QString sex = QStringLiteral("1 SEX X\r\n*** FEL rad 7 - Värdet är felaktigt. Raden ignoreras\r\n");
    const QString anna = QStringLiteral("\r\n0 @I1@ INDI\r\n1 NAME Anna /Ek/\r\n"
                                        " ** VARNING rad 4 - Överhoppad pga tidigare fel eller varning. Raden ignoreras\r\n");
    // Errors, warnings and notices are counted at every level (the error and
    // warning line as an error only).
    const QString summary = Summary(Path(), 1, 1, 1, 2);
    // Anna's warning is missing from the level-0 list but still counted in its summary. The SEX
    // line carries both an error and a warning; it is listed once, as an error, and does not add
    // to the warnings.
    EXPECT_EQ(ReadLog(0), QStringLiteral("\r\n0 @I2@ INDI\r\n1 NAME Bo /Ek/\r\n") + sex + summary);
    EXPECT_EQ(ReadLog(1), anna + QStringLiteral("\r\n0 @I2@ INDI\r\n1 NAME Bo /Ek/\r\n") + sex + summary);
    // The message given with the notice takes the place of the closing "Raden ignoreras" that the
    // other marks have.
    EXPECT_EQ(ReadLog(2), anna + QStringLiteral("\r\n0 @I2@ INDI\r\n1 NAME Bo /Ek/\r\n"
                                                "  * PÅPEKANDE rad 6 - Värdet är inte standard. Tolkas här som Bo\r\n")
                              + sex + summary);
}

TEST_F(ImportLogs, UnknownCharactersGetNoMessageAndAFailedLogKeepsTheImport)
{
    // ANSEL bytes without a mapping: a notice, written without a message.
    QByteArray bytes = QByteArray("0 HEAD\r\n1 CHAR ANSEL\r\n0 @I1@ INDI\r\n1 NAME A\xAF" "b /Ek/\r\n0 TRLR\r\n");
    // The bytes go in directly because they bring their own header with the ANSEL character set.
    // Their literal is split after \xAF since the following "b" is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    auto in = ImportBytes(files, bytes, nullptr, 0, QString(), nullptr, true);
    EXPECT_TRUE(ReadLog(2).contains(QStringLiteral("  * PÅPEKANDE rad 4 - Raden innehåller okända tecken\r\n")));

    // A log that cannot be created: its own error with its path; the import
    // goes on and keeps what it read.
    Boxes boxes;
    // The earlier import left a log file at this path. It has to go first, because a folder cannot
    // be made where a file of that name exists; with the folder in place, opening the path for
    // writing fails.
    QFile::remove(CGEDCOMReader::GetLogPath(0));
    ASSERT_TRUE(QDir().mkpath(CGEDCOMReader::GetLogPath(0)));
    auto kept = Import(kBadSex);
    EXPECT_TRUE(kept->result);
    EXPECT_EQ(kept->persons.GetCount(), 2u);
    // One box for three logs: the failure at level 0 does not make levels 1 and 2 report anything.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("Kan inte skapa filen ") + CGEDCOMReader::GetLogPath(0)))
        << boxes.boxes[0].text.toStdString();
}

TEST_F(ImportLogs, TheRoyalFileListsItsSubmitterCommentAndTextDates)
{
    const QString royal = OvlTest::DataPath(QStringLiteral("royal92.ged"));
    const QByteArray bytes = OvlTest::ReadAll(royal);
    ASSERT_FALSE(bytes.isEmpty()) << "tests/data/royal92.ged is missing";
    // Splits at each kind of line end, with "\r\n" first so that it counts as one. lines[n - 1] is
    // then line n of the file, in the numbering of the logs.
    const QStringList lines = QString::fromLatin1(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    auto in = ImportBytes(files, bytes, nullptr, 0, QString(), nullptr, true);
    ASSERT_TRUE(in->result);

    // The SUBM record's COMM line (line 13) is not a submitter's line: an
    // error, its record listed from line 7; its 27 CONT lines are skipped,
    // listed as warnings from level 1 on.
    const QString level0 = ReadLog(0);
    QString head = kCrLf;
    for (int n = 7; n <= 13; ++n)
        head += lines[n - 1] + kCrLf;
    head += QStringLiteral("*** FEL rad 13 - Nyckelordet förekommer i ett felaktigt sammanhang. Raden ignoreras\r\n");
    EXPECT_TRUE(level0.startsWith(head)) << level0.left(600).toStdString();
    const QString level1 = ReadLog(1);
    QString skipped = head;
    for (int n = 14; n <= 40; ++n) {
        ASSERT_TRUE(lines[n - 1].startsWith(QStringLiteral("2 CONT"))) << n;
        skipped += lines[n - 1] + kCrLf
                   + QStringLiteral(" ** VARNING rad %1 - Överhoppad pga tidigare fel eller varning. Raden ignoreras\r\n").arg(n);
    }
    EXPECT_TRUE(level1.startsWith(skipped));

    // Every DATE whose value is a dual year or has no year is free text: an
    // error line of its own in the level-0 log.
    int textDates = 0;
    for (int n = 1; n <= lines.size(); ++n) {
        const QString& l = lines[n - 1];
        if (!l.startsWith(QStringLiteral("2 DATE ")))
            continue;
        // "2 DATE " is seven characters long, so mid(7) is the value alone.
        const QString value = l.mid(7).trimmed();
        // A digit on both sides of a slash makes a dual year: "1 JAN 1699/1700" matches. A value
        // such as "12 MAR" has no run of three digits and counts as having no year, while "ABT
        // 1500" meets neither test and is not expected in the log.
        const bool dual = value.contains(QRegularExpression(QStringLiteral("\\d/\\d")));
        const bool noYear = !value.contains(QRegularExpression(QStringLiteral("\\d{3,4}")));
        if (dual || noYear) {
            ++textDates;
            EXPECT_TRUE(level0.contains(
                QStringLiteral("*** FEL rad %1 - Värdet är felaktigt. Importeras som fri text\r\n").arg(n)))
                << l.toStdString();
        }
    }
    // Guards against a loop that finds nothing, which would let the checks inside it pass without
    // having looked at a line.
    EXPECT_GT(textDates, 0);
    const QRegularExpression summary(QStringLiteral("\r\n\r\n  \\* .* - (\\d+) fel, (\\d+) varning\\(ar\\), (\\d+) påpekande\r\n"
                                                    "\r\n  \\* .* - Importerade 3011 personer, 1419 familjer, 715 platser, 0 källor\r\n$"));
    const auto match = summary.match(level0);
    ASSERT_TRUE(match.hasMatch()) << level0.right(300).toStdString();
    // The 1 is the COMM line from above. Both counts are lower bounds, since the file may hold
    // other marks than those worked out here; the numbers of persons, families, places and sources
    // in the pattern are exact.
    EXPECT_GE(match.captured(1).toInt(), 1 + textDates);
    EXPECT_GE(match.captured(2).toInt(), 27);
    // The whole matched summary, counts included, must close the other two logs as well, as each
    // level counts all the marks.
    for (int level = 1; level < 3; ++level)
        EXPECT_TRUE(ReadLog(level).endsWith(match.captured(0))) << level;
}

// ---------------------------------------------------------------- log control

TEST(GEDCOMLogCtrl, CountsLinesAndColoursThemByTheirStart)
{
    CGEDCOMLogCtrl log;
    struct Case {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\r\rb\n\nc", {"a", "", "b", "", "c"}},
        {"last line without end", {"last line without end"}},
        {"", {}},
    };
    // "\r\n" and "\n\r" are one line end each, while the same character twice is two: "a\r\rb"
    // gives "a", an empty line and "b". A line end at the close of the text does not add an empty
    // last line.
    for (const Case& c : cases) {
        log.SetText(QString::fromUtf8(c.text));
        QStringList lines;
        for (int i = 0; i < log.GetItemCount(); ++i)
            lines << log.GetLine(i);
        EXPECT_EQ(lines, c.lines) << c.text;
        int selected = -1;
        // With no lines there is no selection and the function answers false; otherwise SetText
        // has moved the selection to the last line.
        EXPECT_EQ(log.GetSelectedItem(selected), !c.lines.isEmpty());
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(selected, c.lines.size() - 1) << "the last line is selected";
        }
    }
    // The colour follows the exact start of the line, leading spaces included. The fourth case has
    // the three stars further in and keeps the normal text colour.
    EXPECT_EQ(CGEDCOMLogCtrl::GetLineColor(QStringLiteral("*** FEL")), QColor(255, 0, 0));
    EXPECT_EQ(CGEDCOMLogCtrl::GetLineColor(QStringLiteral(" ** VARNING")), QColor(128, 0, 0));
    EXPECT_EQ(CGEDCOMLogCtrl::GetLineColor(QStringLiteral("  * PÅPEKANDE")), QColor(0, 0, 128));
    EXPECT_EQ(CGEDCOMLogCtrl::GetLineColor(QStringLiteral("1 NAME *** /x/")), Platform::SystemColor(Platform::COLOR_WINDOWTEXT));
}

TEST(GEDCOMLogCtrl, JumpsBetweenMarkLinesAndDrawsThemInColour)
{
    CGEDCOMLogCtrl log;
    log.resize(400, 120);
    // Line 3 is a GEDCOM line whose third character is "*": the jumps take it too.
    log.SetText(QStringLiteral("\r\n0 @I1@ INDI\r\n*** FEL rad 2\r\n1 *NOTE x\r\n1 SEX\r\n\r\n\r\n  * summary\r\n**"));
    ASSERT_EQ(log.GetItemCount(), 9);
    log.SelectItem(0);
    // The rows are numbered from 0. From row 0 the marks are row 2, row 3 ("1 *NOTE x") and row 7,
    // the summary. Row 8 is only "**" and has no third character, so it is not a mark, and the
    // last jump stays on row 7.
    const int forward[] = {2, 3, 7, 7};
    for (int expected : forward) {
        log.GoToNextMark();
        int i = -1;
        log.GetSelectedItem(i);
        EXPECT_EQ(i, expected);
    }
    // Starts from row 7, where the forward jumps ended. With no mark above row 2, the last jump
    // stays there.
    const int backward[] = {3, 2, 2};
    for (int expected : backward) {
        log.GoToPreviousMark();
        int i = -1;
        log.GetSelectedItem(i);
        EXPECT_EQ(i, expected);
    }

    // Previous brings the four lines above the mark into view.
    QString text;
    // Row 50 is the only mark among 100 lines. SetText selects row 99, so a single jump back has
    // to land on row 50.
    for (int i = 0; i < 100; ++i)
        text += (i == 50 ? QStringLiteral("*** FEL rad %1\r\n") : QStringLiteral("1 NAME Rad %1\r\n")).arg(i);
    log.SetText(text);
    log.show();
    // Lets the shown window finish its layout, so that the visible area used below has its real
    // size.
    QCoreApplication::processEvents();
    log.GoToPreviousMark();
    int mark = -1;
    log.GetSelectedItem(mark);
    EXPECT_EQ(mark, 50);
    // Row 46 is four rows above the mark. The centres of both rows are tested, so a row cut off at
    // the edge still counts as visible.
    EXPECT_TRUE(log.viewport()->rect().contains(log.visualRect(log.model()->index(46, 0)).center()));
    EXPECT_TRUE(log.viewport()->rect().contains(log.visualRect(log.model()->index(50, 0)).center()));

    // A mark line is drawn in its colour on the window's background.
    QImage image(400, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    log.DrawLine(&painter, 50, QRect(0, 0, 400, 20));
    painter.end();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    // One pixel of pure red is enough. Smoothed letter edges give mixed shades, so the test asks
    // for the colour itself and not for how often it occurs. The masks drop the alpha byte, which
    // does not matter here.
    EXPECT_TRUE(colours.contains(qRgb(255, 0, 0) & 0xFFFFFF));
}

TEST(GEDCOMLogCtrl, AMissingLogIsReportedOnceAndLeavesTheListEmpty)
{
    Boxes boxes;
    CGEDCOMLogCtrl log;
    // Gives the list two lines first, so that the count of 0 below shows that a failed Load
    // empties it.
    log.SetText(QStringLiteral("a\r\nb"));
    QTemporaryDir dir;
    log.Load(dir.filePath(QStringLiteral("gedcom0.log")));
    EXPECT_EQ(log.GetItemCount(), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Critical);

    // A log of 300,000 lines is one text and one table: no item per line.
    QString big;
    for (int i = 0; i < 300000; ++i)
        big += QStringLiteral("1 NAME Person %1\r\n").arg(i);
    log.SetText(big);
    EXPECT_EQ(log.GetItemCount(), 300000);
    EXPECT_EQ(log.GetLine(299999), QStringLiteral("1 NAME Person 299999"));
}

// ---------------------------------------------------------------- information dialog

TEST(GEDCOMInformationDialog, TopicsShowTheHeaderAndTheSubmitter)
{
    CGEDCOMInformation info;
    info.Copyright = QStringLiteral("(c) Släktföreningen");
    info.Date = QStringLiteral("20 NOV 1992");
    info.Destination = QStringLiteral("Ovrelund");
    info.File = QStringLiteral("ROYALS.GED");
    info.GEDCOMForm = QStringLiteral("LINEAGE-LINKED");
    info.GEDCOMVersion = QStringLiteral("5.5");
    info.Source = QStringLiteral("PAF");
    info.Version = QStringLiteral("2.2");
    info.Language = QStringLiteral("Swedish");
    info.CharacterSet = QStringLiteral("ANSEL");
    CAddress phoneOnly;
    phoneOnly.SetPhone(QStringLiteral("018-12 34 56"));
    info.Submitter.SetAddress(phoneOnly);

    const QString expected[] = {
        QStringLiteral("018-12 34 56"), QStringLiteral("(c) Släktföreningen"), QStringLiteral("20 NOV 1992"),
        QStringLiteral("Ovrelund"), QStringLiteral("ROYALS.GED"), QStringLiteral("LINEAGE-LINKED\r\n5.5"),
        QStringLiteral("PAF\r\n2.2\r\n"), QStringLiteral("Swedish"), QStringLiteral("ANSEL"),
    };
    // Nine topics in the order of the list. Topics 5 and 6 join two fields with a line break.
    // Topic 0 has just a phone number here, and no blank lines are left where the name and the
    // address would be.
    for (int topic = 0; topic < 9; ++topic)
        EXPECT_EQ(CGEDCOMInformationDialog::GetTopicText(&info, topic), expected[topic]) << topic;

    CAddress full;
    full.AddLine(QStringLiteral("Storgatan 1"));
    full.AddLine(QStringLiteral("753 20 Uppsala"));
    full.SetPhone(QStringLiteral("018-12 34 56"));
    info.Submitter.SetName(QStringLiteral("Sven Svensson"));
    info.Submitter.SetAddress(full);
    // With all parts present, a blank line separates the name, the address lines and the phone
    // number.
    EXPECT_EQ(CGEDCOMInformationDialog::GetTopicText(&info, 0),
              QStringLiteral("Sven Svensson\r\n\r\nStorgatan 1\r\n753 20 Uppsala\r\n\r\n018-12 34 56"));
    // Without information the text is empty; the dialog is opened in that state when nothing has
    // been imported yet.
    EXPECT_EQ(CGEDCOMInformationDialog::GetTopicText(nullptr, 4), QString());
}

TEST(GEDCOMInformationDialog, ShowsTheLogsOfEachLevelAndCopiesThem)
{
    PrivateFolder folder;
    const char* logs[] = {"\r\n0 @I2@ INDI\r\n*** FEL rad 7\r\n", "fel och varningar\r\n ** VARNING\r\n",
                          "alla\r\n"};
    for (int level = 0; level < 3; ++level) {
        // The logs are written by hand at the paths the dialog reads, with the mark that ReadLog
        // also expects. They must be there before Create, which loads the first one.
        QFile f(CGEDCOMReader::GetLogPath(level));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xFF\xFE");
        f.write(OvlTest::Utf16(QString::fromUtf8(logs[level]), false));
    }
    CGEDCOMInformation info;
    info.File = QStringLiteral("ROYALS.GED");
    CGEDCOMInformationDialog dialog(&info);
    ASSERT_TRUE(dialog.Create());
    auto* topics = dialog.GetDlgItemAs<QListWidget>(IDC_GEDCOM_TOPICS);
    auto* text = dialog.GetDlgItemAs<QPlainTextEdit>(IDC_GEDCOM_TOPIC_TEXT);
    auto* kind = dialog.GetDlgItemAs<QComboBox>(IDC_GEDCOM_LOG_KIND);
    ASSERT_TRUE(topics && text && kind && dialog.GetLogCtrl());
    ASSERT_EQ(topics->count(), 9);
    EXPECT_EQ(topics->item(0)->text(), QStringLiteral("Avsändare"));
    EXPECT_EQ(topics->item(8)->text(), QStringLiteral("Teckenuppsättning"));
    topics->setCurrentRow(4);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("ROYALS.GED"));
    EXPECT_EQ(kind->count(), 3);
    EXPECT_EQ(kind->itemText(2), QStringLiteral("Fel, varningar och påpekande"));
    // Level 0 is shown at the start. Its text begins with a line break, so row 0 is empty, row 1
    // the record and row 2 the mark.
    EXPECT_EQ(dialog.GetLogCtrl()->GetItemCount(), 3);
    EXPECT_EQ(dialog.GetLogCtrl()->GetLine(2), QStringLiteral("*** FEL rad 7"));
    kind->setCurrentIndex(1);
    EXPECT_EQ(dialog.GetLogCtrl()->GetLine(1), QStringLiteral(" ** VARNING"));

    // Copy takes the chosen log's text whole.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(dialog.SendCommand(ID_GEDCOM_COPY_LOG));
    // Compares with the text as it was written, down to the last line break and without the mark
    // at the start of the file.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(logs[1]));
    EXPECT_EQ(dialog.GetToolbar()->GetCommands(),
              (QList<uint32_t>{ID_GEDCOM_PREVIOUS_MARK, ID_GEDCOM_NEXT_MARK, ID_GEDCOM_COPY_LOG}));

    dialog.resize(640, 460);
    kind->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(OvlTest::SavedScreenshot(dialog, QStringLiteral("gedcom-information.png")).isEmpty());
}

TEST(GEDCOMInformationDialog, BeforeAnyImportShowsNothingAndOneErrorBox)
{
    PrivateFolder folder;
    Boxes boxes;
    CGEDCOMInformationDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.GetDlgItemAs<QPlainTextEdit>(IDC_GEDCOM_TOPIC_TEXT)->toPlainText().isEmpty());
    EXPECT_EQ(dialog.GetLogCtrl()->GetItemCount(), 0);
    // A single box, because only the log of the chosen level is loaded, not all three.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("Kan inte "))) << boxes.boxes[0].text.toStdString();

    // Copying a missing log reports it and leaves the clipboard alone.
    QApplication::clipboard()->setText(QStringLiteral("annat"));
    dialog.SendCommand(ID_GEDCOM_COPY_LOG);
    EXPECT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("annat"));
}

// ---------------------------------------------------------------- the command

namespace {

// Runs `script` on every new modal window (the wizard, the progress strip,
// the information dialog) while a command runs.
class CommandScript {
public:
    // A modal window runs its own event loop inside the command, so the test's next statement is
    // not reached until the window closes. The timer fires within that loop and lets the script
    // act there. The object must therefore exist before the command starts.
    explicit CommandScript(std::function<void(QWidget*)> script) : m_script(std::move(script))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !m_seen.contains(modal)) {
                // Noted before the script runs: clicks in the script can start further event loops
                // in which the timer fires again, and the same window must not be scripted twice.
                m_seen.insert(modal);
                m_script(modal);
            }
        });
        m_timer.start();
    }

private:
    std::function<void(QWidget*)> m_script;
    QTimer m_timer;
    QSet<QWidget*> m_seen;
};

QPushButton* Button(Platform::CDialog* dialog, int id)
{
    return dialog->GetDlgItemAs<QPushButton>(id);
}

class ImportCommand : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        InstallGedcomParts();
        // Takes the place of the file dialog. The path is read when the question is asked, so a
        // test can set filePath any time before that; an empty path stands for a dialog closed
        // without a choice.
        SetGEDCOMFilePrompt([this](QWidget*) {
            ++prompts;
            return filePath;
        });
    }
    void TearDown() override
    {
        // The prompt holds a pointer to this fixture, so it is removed before the fixture goes
        // away. The hooks are taken down before the base class closes the document, in the reverse
        // order of SetUp.
        SetGEDCOMFilePrompt(nullptr);
        SetGedcomHooks(nullptr);
        AppTest::DocFixture::TearDown();
    }

    // Runs the import command; the wizard is answered by `wizard`, the
    // information dialog is noted and closed.
    bool RunImport(const std::function<void(CSimpleWizard*)>& wizard)
    {
        // `wizard` has to end the wizard itself, by Finish or Cancel, or the command waits for
        // ever. The progress window matches neither case and is left alone.
        CommandScript script([&](QWidget* w) {
            if (auto* sheet = qobject_cast<CSimpleWizard*>(w)) {
                wizard(sheet);
            } else if (auto* info = qobject_cast<CGEDCOMInformationDialog*>(w)) {
                ++informationShown;
                // Without this the information dialog would keep its event loop running and
                // ExecuteCommand would not return.
                info->reject();
            }
        });
        return Platform::ExecuteCommand(doc.get(), ID_IMPORT);
    }

    // Answers both pages and closes the wizard. It has to start on the first page, so tests that
    // have looked at the second page click Back before they call it. The mode is an index into
    // `radios`, 0 to 2.
    static void Finish(CSimpleWizard* wizard, int mode = 0, const QString& source = QString(), bool keep = false)
    {
        // A click turns the box over, so this counts on the box being clear when the wizard opens.
        if (keep)
            wizard->GetPage(0)->GetDlgItemAs<QCheckBox>(IDC_IMPORT_KEEP_MARKS)->click();
        QTest::mouseClick(Button(wizard, Platform::ID_WIZNEXT), Qt::LeftButton);
        auto* page = wizard->GetPage(1);
        const uint32_t radios[] = {IDC_IMPORT_SOURCES_KEEP, IDC_IMPORT_SOURCES_FILL_MISSING, IDC_IMPORT_SOURCES_REPLACE_ALL};
        page->GetDlgItemAs<QRadioButton>(radios[mode])->click();
        if (!source.isEmpty())
            page->GetDlgItemAs<QComboBox>(IDC_IMPORT_SOURCE)->setEditText(source);
        QTest::mouseClick(Button(wizard, Platform::ID_WIZFINISH), Qt::LeftButton);
    }

    QString WriteGedcom(const QString& records)
    {
        filePath = Path(QStringLiteral("ny.ged"));
        // EXPECT and not ASSERT, because the fatal form of these checks can only be used in
        // functions that return nothing.
        EXPECT_TRUE(WriteFile(filePath, Gedcom(records)));
        return filePath;
    }

    PrivateFolder folder;
    QString filePath;
    int prompts = 0;
    int informationShown = 0;
};

// Three persons in one family, with a submitter. Just two events exist, the births of Anna and
// Cecilia; Bo has none. The tests below count on these numbers.
const QString kFamily = QStringLiteral("0 @U1@ SUBM\n1 NAME Sven Svensson\n1 ADDR Storgatan 1\n"
                                       "0 @I1@ INDI\n1 NAME Anna /Ek/\n1 SEX F\n1 BIRT\n2 DATE 1 JAN 1900\n"
                                       "0 @I2@ INDI\n1 NAME Bo /Ek/\n1 SEX M\n"
                                       "0 @I3@ INDI\n1 NAME Cecilia /Ek/\n1 SEX F\n1 BIRT\n2 DATE 1930\n"
                                       "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I3@");

} // namespace

TEST_F(ImportCommand, IntoAnEmptyArchiveTakesTheSubmitterAndMarksNobody)
{
    Boxes boxes;
    WriteGedcom(kFamily);
    // Starts as the opposite of what is expected, so the check also fails if the wizard never
    // opened.
    bool markBoxShown = true;
    const bool ran = RunImport([&](CSimpleWizard* wizard) {
        markBoxShown = wizard->GetPage(0)->GetDlgItem(IDC_IMPORT_KEEP_MARKS)->isVisible();
        Finish(wizard);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(markBoxShown) << "no person carries the colour mark";
    EXPECT_EQ(prompts, 1);
    ASSERT_EQ(GetPersons()->GetCount(), 3u);
    EXPECT_EQ(GetFamilies()->GetCount(), 1u);
    for (const CPerson* p : *GetPersons())
        EXPECT_EQ(p->GetFlags() & CPerson::FlagColour, 0) << p->GetGivenNames().toStdString();
    EXPECT_EQ(doc->GetSubmitter().GetName(), QStringLiteral("Sven Svensson"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(informationShown, 1);
    ASSERT_NE(GetLastImportInformation(), nullptr);
    EXPECT_EQ(GetLastImportInformation()->Submitter.GetName(), QStringLiteral("Sven Svensson"));
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().join(u'\n').toStdString();
    // The persons are in the archive's order.
    EXPECT_EQ(GetPersons()->GetAt(0)->GetGivenNames(), QStringLiteral("Anna"));
    EXPECT_EQ(GetPersons()->GetAt(2)->GetGivenNames(), QStringLiteral("Cecilia"));
}

TEST_F(ImportCommand, IntoAFilledArchiveMarksTheNewPersonsAndClearsOrKeepsEarlierMarks)
{
    Boxes boxes;
    WriteGedcom(kFamily);
    doc->GetSubmitter().SetName(QStringLiteral("Arkivets avsändare"));
    CPerson* karl = Man(QStringLiteral("Karl"));
    karl->SetFlags(CPerson::FlagColour);
    CSource* church = NewSource();
    church->SetName(QStringLiteral("Kyrkbok"));
    GetSources()->Add(church);

    // Both rounds work on the same archive: the first goes from one person to four, the second
    // from four to seven. Hence the counts relative to `before`.
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        karl->SetFlags(CPerson::FlagColour);
        const uint32_t before = GetPersons()->GetCount();
        bool markBoxShown = false;
        QStringList listed;
        RunImport([&](CSimpleWizard* wizard) {
            markBoxShown = wizard->GetPage(0)->GetDlgItem(IDC_IMPORT_KEEP_MARKS)->isVisible();
            QTest::mouseClick(Button(wizard, Platform::ID_WIZNEXT), Qt::LeftButton);
            auto* combo = wizard->GetPage(1)->GetDlgItemAs<QComboBox>(IDC_IMPORT_SOURCE);
            // In mode 0, the one chosen at the start, no source is needed and the box is disabled,
            // though it already lists the archive's sources.
            EXPECT_FALSE(combo->isEnabled());
            for (int i = 0; i < combo->count(); ++i)
                listed << combo->itemText(i);
            // Back to the first page, where Finish expects to begin.
            QTest::mouseClick(Button(wizard, Platform::ID_WIZBACK), Qt::LeftButton);
            Finish(wizard, 0, QString(), keep);
        });
        EXPECT_TRUE(markBoxShown);
        EXPECT_EQ(listed, QStringList{QStringLiteral("Kyrkbok")});
        ASSERT_EQ(GetPersons()->GetCount(), before + 3);
        EXPECT_EQ(bool(karl->GetFlags() & CPerson::FlagColour), keep);
        int marked = 0;
        for (const CPerson* p : *GetPersons())
            marked += (p != karl && (p->GetFlags() & CPerson::FlagColour)) ? 1 : 0;
        EXPECT_EQ(marked, 3) << "only the new persons carry the mark";
        EXPECT_EQ(doc->GetSubmitter().GetName(), QStringLiteral("Arkivets avsändare"));
        // Clears the marks of the persons just imported. The second round keeps earlier marks, so
        // without this it would find six marked persons instead of three.
        for (CPerson* p : *GetPersons())
            if (p != karl)
                p->SetFlags(0);
    }
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().join(u'\n').toStdString();
}

// The new records join the archive's lists after the old ones, and the
// catalog, filled in steps, lists every person in the archive's order.
TEST_F(ImportCommand, IntoAFilledArchiveTheListsEndWithTheNewRecordsAndTheCatalogShowsAll)
{
    Boxes boxes;
    WriteGedcom(kFamily + QStringLiteral("\n0 @I4@ INDI\n1 NAME Dan /Al/\n1 BIRT\n2 PLAC Uppsala\n2 SOUR @S1@"
                                         "\n0 @S1@ SOUR\n1 TITL Husförhör"));
    CPerson* karl = Man(QStringLiteral("Karl"));
    CPerson* stina = Woman(QStringLiteral("Stina"));
    CFamily* old = Family(karl, stina);
    CSource* church = NewSource();
    church->SetName(QStringLiteral("Kyrkbok"));
    GetSources()->Add(church);
    CPlace* town = NewPlace();
    town->SetName(QStringLiteral("Ed"));
    GetPlaces()->Add(town);
    // The person list is sorted before the import and is in order again afterwards, so new persons
    // can come ahead of Karl and Stina. Families, sources and places are checked below to have the
    // old record first.
    GetPersons()->Sort(0, 1);

    const int savedStep = CCatalogListCtrl::GetRowsAStep();
    // With two rows a step, six persons take several steps, so the list is still being filled when
    // the import returns. The setting is shared by all catalog lists and is put back once the
    // filling is over.
    CCatalogListCtrl::SetRowsAStep(2);
    CCatalogView view;
    doc->AddView(&view);
    view.OnInitialUpdate();
    RunImport([](CSimpleWizard* wizard) { Finish(wizard); });
    // At most 20 rounds: a list that never finishes then fails the checks below instead of hanging
    // the test.
    for (int i = 0; i < 20 && view.GetCatalogList()->IsFilling(); ++i)
        QCoreApplication::processEvents();
    CCatalogListCtrl::SetRowsAStep(savedStep);

    ASSERT_EQ(GetPersons()->GetCount(), 6u);
    QStringList archive, catalog;
    for (CPerson* p : *GetPersons())
        archive << p->GetGivenNames();
    for (CPerson* p : view.GetCatalogList()->GetPersons())
        catalog << p->GetGivenNames();
    EXPECT_EQ(archive, QStringList({"Dan", "Anna", "Bo", "Cecilia", "Karl", "Stina"}));
    EXPECT_EQ(catalog, archive);
    EXPECT_EQ(view.GetPersonCount(), 6);
    EXPECT_NE(view.GetCatalogList()->GetPersons().GetData(), GetPersons()->GetData()) << "a list of its own";
    EXPECT_NE(view.GetCatalogList()->GetSelectedPerson(), nullptr);
    ASSERT_EQ(GetFamilies()->GetCount(), 2u);
    EXPECT_EQ(GetFamilies()->GetAt(0), old);
    EXPECT_EQ(GetFamilies()->GetAt(1)->GetWife()->GetGivenNames(), QStringLiteral("Anna"));
    ASSERT_EQ(GetSources()->GetCount(), 2u);
    EXPECT_EQ(GetSources()->GetAt(0), church);
    EXPECT_EQ(GetSources()->GetAt(1)->GetName(), QStringLiteral("Husförhör"));
    ASSERT_EQ(GetPlaces()->GetCount(), 2u);
    EXPECT_EQ(GetPlaces()->GetAt(0), town);
    EXPECT_EQ(GetPlaces()->GetAt(1)->GetName(), QStringLiteral("Uppsala"));
    // The view is a local object, so the document has to let go of it before the function ends.
    doc->RemoveView(&view);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().join(u'\n').toStdString();
}

TEST_F(ImportCommand, SourceModesNeedANameAndMakeANewSource)
{
    Boxes boxes;
    WriteGedcom(kFamily);
    Man(QStringLiteral("Karl"));
    bool stayedOpen = false;
    RunImport([&](CSimpleWizard* wizard) {
        // Mode 2 without a name: the information box, and the wizard stays.
        QTest::mouseClick(Button(wizard, Platform::ID_WIZNEXT), Qt::LeftButton);
        wizard->GetPage(1)->GetDlgItemAs<QRadioButton>(IDC_IMPORT_SOURCES_REPLACE_ALL)->click();
        EXPECT_TRUE(wizard->GetPage(1)->GetDlgItem(IDC_IMPORT_SOURCE)->isEnabled());
        QTest::mouseClick(Button(wizard, Platform::ID_WIZFINISH), Qt::LeftButton);
        stayedOpen = wizard->isVisible();
        // Mode 1 with a typed name that no source has.
        QTest::mouseClick(Button(wizard, Platform::ID_WIZBACK), Qt::LeftButton);
        Finish(wizard, 1, QStringLiteral("Husförhör 1890"));
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Du måste ange en källa."));
    ASSERT_EQ(GetSources()->GetCount(), 1u);
    EXPECT_EQ(GetSources()->GetAt(0)->GetName(), QStringLiteral("Husförhör 1890"));
    // Every imported event without a source cites it.
    int cited = 0;
    for (const CPerson* p : *GetPersons())
        for (const CEvent* e : p->GetEvents())
            cited += e->GetSource() == GetSources()->GetAt(0) ? 1 : 0;
    // The births of Anna and Cecilia. Neither names a source in the file, so mode 1 gives both the
    // new one.
    EXPECT_EQ(cited, 2);
}

TEST_F(ImportCommand, IsOnlyForWritableArchivesAndCancelChangesNothing)
{
    Boxes boxes;
    WriteGedcom(kFamily);
    SetReadOnly(true);
    Platform::CCmdUI ui(ID_IMPORT);
    doc->OnCmdMsg(ID_IMPORT, Platform::CN_UPDATE_COMMAND_UI, &ui);
    EXPECT_FALSE(ui.IsEnabled());
    SetReadOnly(false);

    RunImport([](CSimpleWizard* wizard) { QTest::mouseClick(Button(wizard, Platform::IDCANCEL), Qt::LeftButton); });
    // No prompt: the file is asked for only after the wizard has been finished.
    EXPECT_EQ(prompts, 0);
    // The second way out: the wizard is finished, but the file question gets an empty answer. The
    // prompt is counted and nothing is read.
    filePath.clear();
    RunImport([](CSimpleWizard* wizard) { Finish(wizard); });
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(GetPersons()->GetCount(), 0u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(informationShown, 0);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ImportCommand, AFileThatCannotBeReadLeavesTheArchiveUnchanged)
{
    Boxes boxes;
    Man(QStringLiteral("Karl"));
    // Two kinds of failure: a file that does not exist, and a path that exists but is a folder.
    for (const QString& path : {Path(QStringLiteral("borta.ged")), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        boxes.boxes.clear();
        filePath = path;
        RunImport([](CSimpleWizard* wizard) { Finish(wizard); });
        EXPECT_EQ(GetPersons()->GetCount(), 1u);
        EXPECT_EQ(GetFamilies()->GetCount(), 0u);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(informationShown, 0);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("Kan inte läsa filen ") + path))
            << boxes.boxes[0].text.toStdString();
        EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("Orsak: ")));
    }
}

TEST_F(ImportCommand, AProgramErrorInTheReaderIsWarnedAboutAndMergesNothing)
{
    Boxes boxes;
    CPerson* karl = Man(QStringLiteral("Karl"));
    const QString path = WriteGedcom(kFamily);
    // Memory runs out after the first records of the file were made.
    for (int granted : {1, 3}) {
        SCOPED_TRACE(granted);
        boxes.boxes.clear();
        CGEDCOMImportJob job(ImportJobType{path, false, 0, QString()});
        // The limit is set immediately before the run and lifted immediately after it. The counter
        // belongs to this thread, and a limit left in force would also hit the nothrow allocations
        // of the checks below.
        t_nothrowAllocationsLeft = granted;
        Detail::SetRecordAllocationCheck(GrantAllocation);
        // Starts as true, so that a Run that throws and never assigns it fails the check for false
        // as well.
        bool result = true;
        EXPECT_NO_THROW(result = job.Run(nullptr, 0, nullptr));
        Detail::SetRecordAllocationCheck(nullptr);
        t_nothrowAllocationsLeft = -1;
        EXPECT_FALSE(result);
        EXPECT_FALSE(job.HasReturned());
        EXPECT_EQ(job.GetNewPersons().GetCount(), 0u);
        // A job whose reading failed refuses to merge, and it has no information to hand over. The
        // archive keeps Karl alone.
        EXPECT_FALSE(job.MergeIntoArchive());
        EXPECT_EQ(job.TakeInformation(), nullptr);
        ASSERT_EQ(GetPersons()->GetCount(), 1u);
        EXPECT_EQ(GetPersons()->GetAt(0), karl);
        EXPECT_EQ(GetFamilies()->GetCount(), 0u);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("Kan inte läsa filen ") + path))
            << boxes.boxes[0].text.toStdString();
    }
}

TEST_F(ImportCommand, EveryFamilysChildrenEndSortedByBirthOrChristening)
{
    // A few families, and enough that they are sorted in parts side by
    // side: each lists its children youngest first, one with only a
    // christening date and one with no date at all (it goes last).
    for (int count : {3, 6000}) {
        SCOPED_TRACE(count);
        QString records;
        for (int f = 1; f <= count; ++f) {
            const QString id = QString::number(f);
            records += QStringLiteral("0 @I%1a@ INDI\n1 NAME Ada /Ek/\n1 BIRT\n2 DATE 1900\n"
                                      "0 @I%1b@ INDI\n1 NAME Bo /Ek/\n1 CHR\n2 DATE 1890\n"
                                      "0 @I%1c@ INDI\n1 NAME Cilla /Ek/\n1 BIRT\n2 DATE 1880\n"
                                      "0 @I%1d@ INDI\n1 NAME Dan /Ek/\n"
                                      "0 @I%1h@ INDI\n1 NAME Karl /Ek/\n1 SEX M\n"
                                      "0 @F%1@ FAM\n1 HUSB @I%1h@\n1 CHIL @I%1a@\n1 CHIL @I%1b@\n1 CHIL @I%1d@\n1 CHIL @I%1c@\n")
                           .arg(id);
        }
        const QString path = WriteGedcom(records);
        CGEDCOMImportJob job(ImportJobType{path, false, 0, QString()});
        ASSERT_TRUE(job.Run(nullptr, 0, nullptr));
        ASSERT_TRUE(job.HasReturned());
        CDoc* doc = GetDoc();
        ASSERT_NE(doc, nullptr);
        // The second round finds the three families of the first already in the archive, so the
        // new ones are looked for from this index on.
        const uint32_t before = GetFamilies()->GetCount();
        job.MergeIntoArchive();
        ASSERT_EQ(GetFamilies()->GetCount(), before + uint32_t(count));
        // Wrong families are counted instead of checked one by one, which gives one message rather
        // than up to 6000.
        int wrong = 0;
        for (uint32_t i = before; i < GetFamilies()->GetCount(); ++i) {
            const CPersons& children = GetFamilies()->GetAt(i)->GetChildren();
            QStringList names;
            for (const CPerson* child : children)
                names << child->GetGivenNames();
            // By date: Cilla 1880, Bo 1890 by his christening, Ada 1900, then Dan without a date.
            // The file has Ada, Bo, Dan, Cilla. The list must also record its sort kind and order,
            // not just happen to be in this sequence.
            wrong += names != QStringList{u"Cilla"_qs, u"Bo"_qs, u"Ada"_qs, u"Dan"_qs}
                     || children.GetSortKind() != SortByBirthOrChristeningDate || children.GetSortOrder() != 0;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ImportCommand, TheRoyalChildrensOrderIsTheFilesAndStaysThroughSaveAndOpen)
{
    // The children of every family, family by family, by given names.
    const auto childrenOfAll = [] {
        QStringList all;
        for (const CFamily* family : *GetFamilies()) {
            QStringList names;
            for (const CPerson* child : family->GetChildren())
                names << child->GetGivenNames();
            all << names.join(u", ");
        }
        return all;
    };
    // Henry of Huntingdon and Ada's family (F1023), whose children have no
    // dates: the file lists Malcolm IV, William I and David, and made David
    // first (his record comes earlier in the file).
    const auto f1023 = [&] {
        // The family is found by its parents' names, since its number in the file is not used
        // here. The first match counts.
        for (const CFamily* family : *GetFamilies())
            if (family->GetHusband() && family->GetHusband()->GetGivenNames() == u"Henry of_Huntingdon"_qs
                && family->GetWife() && family->GetWife()->GetGivenNames() == u"Ada"_qs)
                return childrenOfAll().at(GetFamilies()->Find(family));
        return u"no such family"_qs;
    };
    const QString fileOrder = u"Malcolm_IV the_Maiden, Willaim_I the_Lion, David of_Huntingdon"_qs;
    // Henry's children as his family page and his descendants page show
    // them.
    const auto henrysPages = [&] {
        CPerson* henry = nullptr;
        for (CPerson* person : *GetPersons())
            if (person->GetGivenNames() == u"Henry of_Huntingdon"_qs)
                henry = person;
        QStringList pages[2];
        // Two empty lists if Henry is missing, which then differ from the expected names.
        if (!henry)
            return std::to_array(pages);
        // Both pages draw the document's current person, so he is chosen before OnUpdate is called
        // on them.
        doc->SetCurrentPerson(nullptr, henry);
        CDiagramFamily family;
        family.OnUpdate(nullptr);
        // The family page also has boxes for others than his children, and entries without a box;
        // both are passed over.
        for (const CDiagramBox* box : family.GetBoxes())
            if (box && henry->HasChild(box->m_pPerson))
                pages[0] << box->m_pPerson->GetGivenNames();
        CDiagramDescendants descendants;
        descendants.OnUpdate(nullptr);
        for (const CDiagramBox* box : descendants.GetGeneration(1))
            pages[1] << box->m_pPerson->GetGivenNames();
        return std::to_array(pages);
    };
    // The number of families whose children are not in the order given.
    const auto reordered = [&](const QStringList& before) {
        const QStringList now = childrenOfAll();
        int n = 0;
        // Runs to the longer of the two lists. value() gives an empty string beyond the end, so a
        // family with children that is missing on one side counts as a difference instead of being
        // read out of range.
        for (qsizetype i = 0; i < std::max(now.size(), before.size()); ++i)
            n += now.value(i) != before.value(i) ? 1 : 0;
        return n;
    };

    filePath = Path(u"royal92.ged"_qs);
    ASSERT_TRUE(WriteFile(filePath, OvlTest::ReadAll(OvlTest::DataPath(u"royal92.ged"_qs))));
    CGEDCOMImportJob job(ImportJobType{filePath, false, 0, QString()});
    ASSERT_TRUE(job.Run(nullptr, 0, nullptr));
    job.MergeIntoArchive();
    ASSERT_EQ(GetFamilies()->GetCount(), 1419u);
    EXPECT_EQ(f1023(), fileOrder) << "straight after the import";
    EXPECT_EQ(henrysPages(), std::to_array({fileOrder.split(u", "_qs), fileOrder.split(u", "_qs)}))
        << "the family page and the descendants page after the import";
    const QStringList imported = childrenOfAll();

    const QString path = Path(u"Kungar.ovl"_qs);
    ASSERT_TRUE(doc->DoSave(path));
    // Empties the document between saving and opening, so that what is checked next comes from the
    // saved file and not from the import.
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_TRUE(doc->OnOpenDocument(path));
    ASSERT_EQ(GetFamilies()->GetCount(), 1419u);
    EXPECT_EQ(f1023(), fileOrder) << "after save and open";
    EXPECT_EQ(henrysPages(), std::to_array({fileOrder.split(u", "_qs), fileOrder.split(u", "_qs)}))
        << "the family page and the descendants page after save and open";
    EXPECT_EQ(reordered(imported), 0);
    // The diagrams, reports and sites sort the children again as they show
    // them: the order stays.
    GetFamilies()->SortAllChildren();
    EXPECT_EQ(f1023(), fileOrder) << "sorted again after opening";
    EXPECT_EQ(reordered(imported), 0);
}

TEST(GEDCOMImportFiles, TheFilterTakesGedFilesInAnyCase)
{
    const QString filter = GetGEDCOMFileFilter();
    EXPECT_TRUE(filter.startsWith(QStringLiteral("GEDCOM Filer (")));
    // Takes the text after the first "(", drops the closing ")" and splits the rest at the spaces,
    // which leaves the single patterns.
    const QStringList patterns = filter.section(u'(', 1).chopped(1).split(u' ');
    for (const char* name : {"royal92.ged", "ROYALS.GED", "Familj.Ged"}) {
        bool matched = false;
        // The comparison respects case, so the patterns themselves have to cover each spelling. A
        // name need only match one of them.
        for (const QString& p : patterns)
            matched = matched || QRegularExpression(QRegularExpression::wildcardToRegularExpression(p))
                                     .match(QString::fromUtf8(name))
                                     .hasMatch();
        EXPECT_TRUE(matched) << name;
    }
}

TEST(ImportGEDCOMPages, LookAsDesigned)
{
    CImportGEDCOMIntroPage intro;
    CImportGEDCOMSourcesPage sources;
    // Set before Create, so that the box for the colour marks is there when the page is first
    // built.
    intro.SetMarksExist(true);
    CSimpleWizard wizard(QStringLiteral("Importera"));
    wizard.SetWizardMode();
    wizard.AddPage(&intro);
    wizard.AddPage(&sources);
    ASSERT_TRUE(wizard.Create());
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Importera"));
    // The wizard is not on the screen yet, so isVisible() would be false for everything in it.
    // isVisibleTo asks whether the box would show along with its page.
    EXPECT_TRUE(intro.GetDlgItem(IDC_IMPORT_KEEP_MARKS)->isVisibleTo(&intro));
    auto* heading = intro.GetDlgItemAs<CStaticTextCtrl>(IDC_WIZARD_HEADING);
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->font().bold());
    auto* picture = intro.GetDlgItemAs<CEnhMetaFileCtrl>(IDC_WIZARD_PICTURE);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->HasPicture());
    EXPECT_FALSE(Button(&wizard, Platform::ID_WIZBACK)->isEnabled());

    wizard.show();
    EXPECT_FALSE(OvlTest::SavedScreenshot(wizard, QStringLiteral("gedcom-import-step1.png")).isEmpty());
    QTest::mouseClick(Button(&wizard, Platform::ID_WIZNEXT), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Button(&wizard, Platform::ID_WIZFINISH)->isVisible());
    EXPECT_FALSE(OvlTest::SavedScreenshot(wizard, QStringLiteral("gedcom-import-step2.png")).isEmpty());
    wizard.reject();
}

TEST(ImportGEDCOMPages, EnterGoesToTheNextStepAndFinishesOnTheLast)
{
    CImportGEDCOMIntroPage intro;
    CImportGEDCOMSourcesPage sources;
    CSimpleWizard wizard(QStringLiteral("Importera"));
    wizard.SetWizardMode();
    wizard.AddPage(&intro);
    wizard.AddPage(&sources);
    ASSERT_TRUE(wizard.Create());
    // The focus is compared with the Cancel button because Enter would press that button if it had
    // the focus. The first Enter must lead to the second page with the wizard still open.
    QWidget* focus = GedcomTest::PressEnter(wizard);
    EXPECT_NE(focus, wizard.GetDlgItem(Platform::IDCANCEL));
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.GetActiveIndex(), 1);
    focus = GedcomTest::PressEnter(wizard);
    EXPECT_NE(focus, wizard.GetDlgItem(Platform::IDCANCEL));
    // The result tells a finished wizard from a cancelled one, which would be closed as well.
    EXPECT_EQ(wizard.result(), Platform::ID_WIZFINISH);
}

TEST_F(ImportCommand, ACancelledImportKeepsThePersonsReadAndMarksTheArchiveModified)
{
    Boxes boxes;
    // Enough persons that the cancel arrives while they are read.
    QString records;
    const int count = 60000;
    for (int i = 1; i <= count; ++i)
        records += QStringLiteral("0 @I%1@ INDI\n1 NAME Person%1 /Ek/\n1 SEX M\n").arg(i);
    records += QStringLiteral("0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@");
    WriteGedcom(records);
    bool cancelled = false;
    // Its own script in place of RunImport, which leaves the progress window alone; here that
    // window is where the cancel comes from.
    CommandScript script([&](QWidget* w) {
        if (auto* sheet = qobject_cast<CSimpleWizard*>(w)) {
            Finish(sheet);
        } else if (auto* progress = qobject_cast<CProgressDialog*>(w)) {
            // The progress window is also the context object, so the connection ends with it.
            // Cancelling from its own signal places the cancel inside a known step instead of
            // relying on the clock.
            QObject::connect(progress, &CProgressDialog::BarPositionSet, progress, [&, progress](int position) {
                // Position 1 or more means that part of the persons has been read. `cancelled`
                // lets the cancel through once, though further positions may still be reported.
                if (progress->GetStepText() == QStringLiteral("Läser personer") && position >= 1 && !cancelled) {
                    cancelled = true;
                    progress->OnCancel();
                }
            });
        } else if (auto* info = qobject_cast<CGEDCOMInformationDialog*>(w)) {
            ++informationShown;
            info->reject();
        }
    });
    Platform::ExecuteCommand(doc.get(), ID_IMPORT);
    const uint32_t read = GetPersons()->GetCount();
    // How far the reading gets before the cancel is noticed depends on the machine. With no
    // persons or all 60000 there is no partly read file to check, so the test is skipped instead
    // of failing.
    if (!cancelled || read == 0 || read == uint32_t(count))
        GTEST_SKIP() << "the cancel did not arrive while the persons were read";
    // Families are read after the persons, so a cancel among the persons leaves none, although the
    // file has one.
    EXPECT_EQ(GetFamilies()->GetCount(), 0u);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(informationShown, 0) << "the information follows a finished import only";
    EXPECT_TRUE(boxes.boxes.empty());
}
