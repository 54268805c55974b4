/*
 * Checks how GEDCOM text is read and written: tag lookup, character set detection, decoding and
 * encoding, the tree of records, and the output of lines. The reading tests build a file as bytes,
 * pass it to Parse through the fixture's temporary files, and then look at the records either by
 * index, where rejected lines also show up, or by walking first child and next sibling. The code
 * page and ANSEL tests call the converters directly, without a file. The writing tests attach a
 * stream to an open file, choose the output set, write lines and flush, and then compare the bytes
 * on disk. Much of the expected data is tables of cases, so a change in the reader's rules usually
 * means changing a table row.
 */
#include "gedcom/Ansel.h"
#include "gedcom/GEDCOMStream.h"
#include "tests/gedcom/GedcomTestSupport.h"

#include "foundation/Exception.h"
#include "foundation/ProgressDialog.h"
#include "foundation/SimpleFile.h"
#include "model/Family.h"
#include "model/Person.h"

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <unicode/ucnv.h>

#include <map>
#include <vector>

using namespace Tolvhus;
using GedcomTest::Parse;
using Stream = CGEDCOMStream;

namespace {

// Gives the stream's code for a tag. The text goes in exactly as written, with no change of case
// and no trimming, so that near misses such as "Birt" can be told from the tag itself.
int32_t Lookup(const QString& tag)
{
    // utf16() gives a pointer to 16-bit units of another type than char16_t, hence the cast. The
    // length is passed along, so the lookup gets an empty text as length 0.
    return Stream::LookupTag(reinterpret_cast<const char16_t*>(tag.utf16()), int32_t(tag.size()));
}

// The codes as the tag table lists them.
const char* const kTagList =
    R"("ABBR" 0, "ADDR" 1, "ADR1" 2, "ADR2" 3, "ADOP" 4, "AFN" 5, "AGE" 6, "AGNC" 7, "ALIA" 8, "ANCE" 9, "ANCI" 10, "ANUL" 11, "ASSO" 12, "AUTH" 13, "BAPL" 14, "BAPM" 15, "BARM" 16, "BASM" 17, "BIRT" 18, "BLOB" 19, "BLES" 20, "BURI" 21, "CALN" 22, "CAST" 23, "CAUS" 24, "CENS" 25, "CHAN" 26, "CHAR" 27, "CHIL" 28, "CHR" 29, "CITY" 30, "CTRY" 31, "CHRA" 32, "COMM" 33, "CONC" 34, "_CONF_NOTE" 35, "CONF" 36, "CONL" 37, "CONT" 38, "COPR" 39, "CORP" 40, "CREM" 41, "DATA" 42, "DATE" 43, "DEAT" 44, "DESI" 45, "DEST" 46, "DIV" 47, "DIVF" 48, "DSCR" 49, "EDUC" 50, "ENDL" 51, "ENGA" 52, "EMIG" 53, "EVEN" 54, "FAM" 55, "FAMC" 56, "FAMF" 57, "FAMS" 58, "FILE" 59, "FCOM" 60, "FORM" 61, "GEDC" 62, "GIVN" 63, "GRAD" 64, "HEAD" 65, "HUSB" 66, "IDNO" 67, "IMMI" 68, "INDI" 69, "INFO" 70, "LANG" 71, "LEGA" 72, "MARB" 73, "MARC" 74, "MARL" 75, "MARR" 76, "MARS" 77, "MEDI" 78, "MISC" 79, "NAME" 80, "NATI" 81, "NATU" 82, "NPFX" 83, "NSFX" 84, "NCHI" 85, "NMR" 86, "NOTE" 87, "OBJE" 88, "OCCU" 89, "ORDI" 90, "ORDN" 91, "PAGE" 92, "PEDI" 93, "PHON" 94, "POST" 95, "PLAC" 96, "PROB" 97, "PROP" 98, "PUBL" 99, "QUAY" 100, "REFN" 101, "RELA" 102, "RELI" 103, "REMA" 104, "REPO" 105, "RESI" 106, "RESN" 107, "RETI" 108, "RFN" 109, "RIN" 110, "ROLE" 111, "SEX" 112, "SITE" 113, "SLGC" 114, "SLGS" 115, "SOUR" 116, "SPFX" 117, "SSN" 118, "STAE" 119, "STAT" 120, "SUBM" 121, "SUBN" 122, "TEMP" 123, "TEXT" 124, "TIME" 125, "TITL" 126, "_TODO_NOTE" 127, "TRLR" 128, "TYPE" 129, "VERS" 130, "WIFE" 131, "WILL" 132, "_PRNT" 133)";

// GoogleTest makes a new fixture object for each test, so files created through m_files are not
// shared between tests.
class GedcomStreamTest : public ::testing::Test {
protected:
    GedcomTest::TempFiles m_files;
};

} // namespace

TEST(GedcomTags, EveryListedTextGivesItsCodeAndOthersAreUnknown)
{
    // Picks the pairs out of the list: the first group is the tag without its quotes, the second
    // its decimal code. "ABBR" 0 gives ABBR and 0.
    const QRegularExpression entry(QStringLiteral("\"([^\"]+)\" (\\d+)"));
    int count = 0;
    for (const auto& m : entry.globalMatch(QString::fromLatin1(kTagList))) {
        EXPECT_EQ(Lookup(m.captured(1)), m.captured(2).toInt()) << m.captured(1).toStdString();
        ++count;
    }
    // The codes run from 0 to 133, which makes 134 entries. Without this count the loop would pass
    // in silence if the pattern matched nothing or the list were cut short.
    EXPECT_EQ(count, 134);
    // Near misses: wrong case, a listed tag with a letter added, a listed tag with a letter taken
    // away, a single letter and the empty text. A lookup that compared only a prefix or folded
    // case would give some of them a code.
    for (const char* text : {"Birt", "BIRTH", "_conf_note", "_CONF", "A", "", "BIR", "ZZZZ", "_X"})
        EXPECT_EQ(Lookup(QString::fromLatin1(text)), Stream::TAG_UNKNOWN) << text;
    // A unit beyond ASCII whose low byte is a tag's letter ("T").
    EXPECT_EQ(Lookup(QStringLiteral("BIR") + QChar(0x0154)), Stream::TAG_UNKNOWN);
}

// Each case is a small file of which only the last line is checked. The lines before it set the
// context, since the level a line may have depends on the lines above it.
TEST_F(GedcomStreamTest, ParsesLinesIntoLevelsIdsTagsAndValues)
{
    // Error, warning and notice are separate codes, and 0 means that none was set. A line can be
    // kept as a record and still be left out of the tree, which is what linked tells.
    struct Case {
        const char* lines;   // the file; the line looked at is the last one
        int level;
        const char* xref;
        int tag;
        const char* value;
        int error, warning, notice;
        bool linked;
    };
    // Some rules the rows pin down: a level may be at most one deeper than the line above, so 0
    // followed by 2 is an error; a level of 150 is reported as 99; CONC loses only one blank
    // before its value, so three blanks leave two, while NAME loses them all; an unknown tag
    // starting with an underscore gets a notice, any other unknown tag a warning; and a line below
    // an unknown tag is skipped with a warning. Letters after the level digits do no harm by
    // themselves: "1X SOUR x" is read as level 1.
    const Case cases[] = {
        {"0 HEAD", 0, "", Stream::TAG_HEAD, "", 0, 0, 0, true},
        {"0 HEAD\r\n1 NAME   Anna  ", 1, "", Stream::TAG_NAME, "Anna", 0, 0, 0, true},
        {"0 HEAD\r\n1 NOTE a\r\n2 CONC   b c ", 2, "", Stream::TAG_CONC, "  b c", 0, 0, 0, true},
        {"0 @I1@ INDI", 0, "@I1@", Stream::TAG_INDI, "", 0, 0, 0, true},
        {"0 @I1@ INDI\r\n0 @I2345678901234567890123@ INDI", 0, "", Stream::TAG_INDI, "",
         Stream::ErrorSyntax, 0, 0, false},
        {"0 @I1@ INDI\r\n1", 1, "", Stream::TAG_UNKNOWN, "", Stream::ErrorSyntax, 0, 0, false},
        {"1 NAME Anna", 1, "", Stream::TAG_UNKNOWN, "", Stream::ErrorLevel, 0, 0, false},
        {"0 HEAD\r\n2 SOUR x", 2, "", Stream::TAG_UNKNOWN, "", Stream::ErrorLevel, 0, 0, false},
        {"0 HEAD\r\n150 SOUR x", 99, "", Stream::TAG_UNKNOWN, "", Stream::ErrorLevel, 0, 0, false},
        {"0 HEAD\r\n1 SOUR x\r\n5X SOUR x", 5, "", Stream::TAG_UNKNOWN, "", Stream::ErrorLevel, 0, 0, false},
        {"0 HEAD\r\n1X SOUR x", 1, "", Stream::TAG_SOUR, "x", 0, 0, 0, true},
        {"0 HEAD\r\n1 _X y", 1, "", Stream::TAG_UNKNOWN, "", 0, 0, Stream::NoticeNonStandardTag, false},
        {"0 HEAD\r\n1 _X y\r\n2 DATE z", 2, "", Stream::TAG_UNKNOWN, "", 0, Stream::WarningSkipped, 0, false},
        {"0 HEAD\r\n1 XYZ y", 1, "", Stream::TAG_UNKNOWN, "", 0, Stream::WarningNonStandardTag, 0, false},
        {"0 HEAD\r\n1 NOTE a\tb\t ", 1, "", Stream::TAG_NOTE, "a\tb", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        auto p = Parse(m_files, QByteArray(c.lines));
        const QStringList lines = QString::fromLatin1(c.lines).split(QStringLiteral("\r\n"));
        // No case holds an empty line, so record and line indexes agree and the last line is the
        // record at size minus one. The line number checked below counts from 1 and therefore
        // equals the size.
        const auto* r = p->Record(lines.size() - 1);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Level, c.level);
        EXPECT_EQ(r->GetXref(), QString::fromLatin1(c.xref));
        EXPECT_EQ(r->Tag, c.tag);
        EXPECT_EQ(r->GetValue(), QString::fromLatin1(c.value));
        EXPECT_EQ(r->Error(), c.error);
        EXPECT_EQ(r->Warning(), c.warning);
        EXPECT_EQ(r->Notice(), c.notice);
        EXPECT_EQ(r->LineNumber(), lines.size());
        // A linked line is reachable from record 0 through the tree.
        bool reached = false;
        // Walks the tree with a stack of sibling chains. Each round takes the head of one chain,
        // follows it to its end and pushes the first child of each record on it. Null entries may
        // be pushed, including a null first record when the first line is broken; the inner loop
        // then ends at once.
        std::vector<const Stream::CRecord*> todo{p->stream.GetFirstRecord()};
        while (!todo.empty()) {
            const Stream::CRecord* n = todo.back();
            todo.pop_back();
            for (; n; n = p->stream.GetNextSibling(n)) {
                reached = reached || n == r;
                todo.push_back(p->stream.GetFirstChild(n));
            }
        }
        EXPECT_EQ(reached, c.linked);
    }
}

TEST_F(GedcomStreamTest, BuildsTheTreeAcrossRejectedLinesAndLineEnds)
{
    // LF CR ends one line; the empty line counts but takes no record; the
    // last line has no line end.
    auto p = Parse(m_files, QByteArray("0 HEAD\n\r1 XYZ bad\r\n2 DATE skipped\r\n\r\n1 SOUR Ovrelund\n"
                                       "2 VERS 1\r0 @I1@ INDI\r\n1 NAME A /B/\r\n0 TRLR"));
    Stream& s = p->stream;
    Stream::CRecord* head = s.GetFirstRecord();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Tag, Stream::TAG_HEAD);
    Stream::CRecord* sour = s.GetFirstChild(head);
    ASSERT_NE(sour, nullptr);
    EXPECT_EQ(sour->Tag, Stream::TAG_SOUR);
    EXPECT_EQ(sour->LineNumber(), 5);
    // The rejected XYZ line and the DATE below it must not turn up among the children of HEAD, so
    // SOUR is both the first and the last child.
    EXPECT_EQ(s.GetNextSibling(sour), nullptr);
    EXPECT_EQ(s.GetFirstChild(sour)->GetValue(), u"1"_qs);
    Stream::CRecord* indi = s.GetNextSibling(head);
    ASSERT_NE(indi, nullptr);
    EXPECT_EQ(indi->GetXref(), u"@I1@"_qs);
    EXPECT_EQ(s.GetFirstChild(indi)->GetValue(), u"A /B/"_qs);
    Stream::CRecord* trlr = s.GetNextSibling(indi);
    ASSERT_NE(trlr, nullptr);
    EXPECT_EQ(trlr->Tag, Stream::TAG_TRLR);
    EXPECT_EQ(trlr->LineNumber(), 9);
    EXPECT_EQ(trlr->GetLineText(), u"0 TRLR"_qs);
    EXPECT_EQ(s.GetNextSibling(trlr), nullptr);
    // Nine lines, one of them empty: eight records used, one left fresh.
    EXPECT_EQ(s.GetRecordCount(), 9u);
    // A line number of 0 marks a record that no line has filled. Code that goes through the
    // records up to GetRecordCount can meet such a record and must allow for it.
    EXPECT_EQ(s.GetRecord(8)->LineNumber(), 0);
    EXPECT_EQ(s.GetRecord(9), nullptr);
    // Record 2 is the DATE line. It is well formed, but its parent was rejected, so it is marked
    // as skipped and does not become a child of HEAD or of the next accepted line.
    EXPECT_EQ(s.GetRecord(2)->Warning(), Stream::WarningSkipped);
}

// The tree starts at record 0 or not at all: the valid level 0 line that follows does not take the
// place of a rejected first line. The rejected record can still be reached by index, with its
// error code.
TEST_F(GedcomStreamTest, FirstRecordIsNullWhenTheFirstLineIsBroken)
{
    auto p = Parse(m_files, QByteArray("1 HEAD\r\n0 TRLR\r\n"));
    EXPECT_EQ(p->stream.GetFirstRecord(), nullptr);
    EXPECT_EQ(p->Record(0)->Error(), Stream::ErrorLevel);
}

TEST(GedcomCharacterSets, DetectsTheSetFromMarksAndHeader)
{
    struct Case {
        QByteArray bytes;
        int code;
    };
    // Puts the line under test after two fixed header lines. The line after it is given separately
    // because the answer for ASCII depends on it: VERS MAC means Mac Roman, VERS WINDOWS means
    // code page 1252 and VERS DOS leaves the set unknown.
    auto header = [](const char* charLine, const char* next) {
        return QByteArray("0 HEAD\r\n1 SOUR X\r\n") + charLine + next;
    };
    // The rows show an order of precedence. A UTF-8 mark wins over a header that says ANSEL, while
    // an incomplete mark is passed over and the header decides. UTF-16 is found from a mark or
    // from the zero byte beside the first digit. The name is matched without regard to case but
    // must fill the value, so "ANSEL " with a blank is unknown. The CHAR line needs a line end,
    // and a level 0 line before it ends the search. Data with zero bytes needs its length given,
    // since QByteArray would otherwise stop at the first one, and some literals are split so that
    // a following digit is not read as part of the escape.
    const Case cases[] = {
        {QByteArray("0 "), Stream::CHARSET_UNKNOWN},
        {QByteArray("\xFF\xFE" "0\0 \0H\0", 8), Stream::CHARSET_UTF16LE},
        {QByteArray("0\0 \0H\0E\0A\0D\0\r\0\n\0", 16), Stream::CHARSET_UTF16LE},
        {QByteArray("\xFE\xFF\0" "0\0 ", 6), Stream::CHARSET_UTF16BE},
        {QByteArray("\0" "0\0 \0H\0E\0A\0D", 12), Stream::CHARSET_UTF16BE},
        {QByteArray("0\0 ", 3), Stream::CHARSET_UTF16LE},
        {QByteArray("\xEF\xBB\xBF") + header("1 CHAR ANSEL\r\n", "0 @I1@ INDI\r\n"), Stream::CHARSET_UTF8},
        {QByteArray("\xEF\xBBX") + "\r\n" + header("1 CHAR ANSEL\r\n", "0 TRLR\r\n"), Stream::CHARSET_ANSEL},
        {header("1 CHAR ansel\r\n", "0 TRLR\r\n"), Stream::CHARSET_ANSEL},
        {header("1 CHAR ANSEL \r\n", "0 TRLR\r\n"), Stream::CHARSET_UNKNOWN},
        {header("1 char Ascii\n", "2 VERS MAC\n"), Stream::CHARSET_MACROMAN},
        {header("1 CHAR ASCII\r\n", "2 VERS MACOS ROMAN\r\n"), Stream::CHARSET_MACROMAN},
        {header("1 CHAR ASCII\r\n", "1 DATE 1 JAN 2000\r\n"), Stream::CHARSET_CP1252},
        {header("1 CHAR ASCII\r\n", "2 VERS WINDOWS\r\n"), Stream::CHARSET_CP1252},
        {header("1 CHAR ASCII\r\n", "2 VERS DOS\r\n"), Stream::CHARSET_UNKNOWN},
        {header("1 CHAR IBMPC\r\n", "\r\n"), Stream::CHARSET_CP437},
        {header("1 CHAR IBM DOS\r\n", "\r\n"), Stream::CHARSET_CP437},
        {header("1 CHAR LATIN1\r\n", "\r\n"), Stream::CHARSET_CP1252},
        {header("1 CHAR ANSI\r\n", "\r\n"), Stream::CHARSET_CP1252},
        {header("1 CHAR MACINTOSH\r\n", "\r\n"), Stream::CHARSET_MACROMAN},
        {header("1 CHAR UTF-8\r\n", "\r\n"), Stream::CHARSET_UTF8},
        {header("1 CHAR UNICODE\r\n", "\r\n"), Stream::CHARSET_UNKNOWN},
        {header("0 @I1@ INDI\r\n", "1 CHAR ANSEL\r\n"), Stream::CHARSET_UNKNOWN},
        {header("1 CHAR ANSEL", ""), Stream::CHARSET_UNKNOWN},
        {QByteArray("0 HEAD\n\n\n1 CHAR UTF8\n2 VERS x\n"), Stream::CHARSET_UTF8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Stream::DetectCharacterSet(reinterpret_cast<const Byte8*>(c.bytes.constData()), c.bytes.size()),
                  c.code)
            << c.bytes.toHex(' ').toStdString();
    }
}

namespace {

// The letters every form below carries, and the two only some sets hold.
const QString kCommon = QStringLiteral("åäöÅÄÖéüß");

// Writes the text unit by unit in the chosen byte order. The mark goes through the same helper as
// the text, so U+FEFF comes out as FF FE in little-endian order and as FE FF in big-endian order.
QByteArray Utf16Bytes(const QString& text, bool bigEndian, bool mark)
{
    QByteArray out;
    auto put = [&](char16_t u) {
        if (bigEndian) {
            out.append(char(u >> 8));
            out.append(char(u & 0xFF));
        } else {
            out.append(char(u & 0xFF));
            out.append(char(u >> 8));
        }
    };
    if (mark)
        put(0xFEFF);
    for (QChar c : text)
        put(c.unicode());
    return out;
}

// Builds a five-line file whose letters are already encoded by the caller. The rest is ASCII,
// which has the same bytes in each single-byte set used here and in UTF-8. UTF-16 needs Utf16Bytes
// instead.
QByteArray File(const char* charName, const QByteArray& letters)
{
    return QByteArray("0 HEAD\r\n1 CHAR ") + charName + "\r\n0 @I1@ INDI\r\n1 NAME " + letters + " /X/\r\n0 TRLR\r\n";
}

} // namespace

// The same letters are given in ten encodings, and the records must come out alike whatever bytes
// they came from. The expected lines are built from the letters as text, independently of the
// decoder.
TEST_F(GedcomStreamTest, OneTextReadsTheSameInEveryInputForm)
{
    // Ł is left out for the code pages that lack it, and ø as well for code page 437. Each form
    // therefore carries the letters it can hold, and its own list is compared instead of the full
    // one.
    const QString full = kCommon + QStringLiteral("øŁ");
    auto text = [](const char* charName, const QString& letters) {
        return QStringLiteral("0 HEAD\r\n1 CHAR %1\r\n0 @I1@ INDI\r\n1 NAME %2 /X/\r\n0 TRLR\r\n")
            .arg(QString::fromLatin1(charName), letters);
    };
    struct Form {
        const char* name;
        QByteArray bytes;
        QString letters;
        int code;
    };
    // In ANSEL a mark comes before its letter: EA 61 is ring and a, giving å, and E8 61 is two
    // dots and a, giving ä. Letters such as ß, ø and Ł are single bytes: CF, B2 and A1.
    const Form forms[] = {
        {"ANSEL", File("ANSEL", OvlTest::Hex("EA61 E861 E86F EA41 E841 E84F E265 E875 CF B2 A1")), full,
         Stream::CHARSET_ANSEL},
        {"IBMPC", File("IBMPC", OvlTest::Hex("86 84 94 8F 8E 99 82 81 E1")), kCommon, Stream::CHARSET_CP437},
        {"ANSI", File("ANSI", OvlTest::Hex("E5 E4 F6 C5 C4 D6 E9 FC DF F8")), kCommon + u"ø"_qs,
         Stream::CHARSET_CP1252},
        {"MACINTOSH", File("MACINTOSH", OvlTest::Hex("8C 8A 9A 81 80 85 8E 9F A7 BF")), kCommon + u"ø"_qs,
         Stream::CHARSET_MACROMAN},
        {"UTF-8", File("UTF-8", full.toUtf8()), full, Stream::CHARSET_UTF8},
        {"UTF-8", "\xEF\xBB\xBF" + File("UTF-8", full.toUtf8()), full, Stream::CHARSET_UTF8},
        {"UNICODE", Utf16Bytes(text("UNICODE", full), false, false), full, Stream::CHARSET_UTF16LE},
        {"UNICODE", Utf16Bytes(text("UNICODE", full), false, true), full, Stream::CHARSET_UTF16LE},
        {"UNICODE", Utf16Bytes(text("UNICODE", full), true, false), full, Stream::CHARSET_UTF16BE},
        {"UNICODE", Utf16Bytes(text("UNICODE", full), true, true), full, Stream::CHARSET_UTF16BE},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.bytes.left(12).toHex(' ').toStdString());
        auto p = Parse(m_files, f.bytes);
        EXPECT_EQ(p->stream.GetDetectedCharacterSet(), f.code);
        // The count compared next is exact: five lines, none of them empty, give five records, and
        // no fresh record is left at the end.
        const QStringList expected = text(f.name, f.letters).split(u"\r\n"_qs, Qt::SkipEmptyParts);
        ASSERT_EQ(p->stream.GetRecordCount(), uint32_t(expected.size()));
        for (int i = 0; i < expected.size(); ++i) {
            QString line = p->Record(i)->GetLineText();
            // A byte order mark may still stand at the start of the first record's text, so it is
            // taken off before the comparison. The level of record 0 is checked further down to
            // show that the mark does not upset the reading of the digit after it.
            if (i == 0 && line.startsWith(QChar(0xFEFF)))
                line.remove(0, 1);
            EXPECT_EQ(line, expected[i]);
            EXPECT_EQ(p->Record(i)->Notice(), 0);
            EXPECT_EQ(p->Record(i)->Error(), 0);
        }
        EXPECT_EQ(p->Record(0)->Level, 0);
        // Record 3 is the NAME line. Its value is checked apart from the line text, since the two
        // are found by different steps of the parser.
        EXPECT_EQ(p->Record(3)->GetValue(), f.letters + u" /X/"_qs);
    }
}

TEST(GedcomCharacterSets, DecodesTheCodePagesByTheirPublishedTables)
{
    struct Case {
        int code;
        const char* hex;
        QString text;
    };
    // Edge cases as well as letters: bytes without a character in code page 1252, such as 81,
    // become the control character of the same value; an unknown set is read as code page 1252, so
    // 80 gives €; a byte that is invalid in UTF-8 gives one U+FFFD and reading goes on with the
    // next byte; and an odd byte at the end of UTF-16 is dropped, so five bytes give two
    // characters.
    const Case cases[] = {
        // Code page 850, which no header names.
        {Stream::CHARSET_CP850, "86 9B 9D D0 D1 1A 1C 7F 41", u"åøØðÐ\x1a\x1c\x7f" "A"_qs},
        {Stream::CHARSET_CP437, "9B 9D E1 E6 1A 7F", u"¢¥ßµ\x1a\x7f"_qs},
        {Stream::CHARSET_MACROMAN, "BD BF A5 1A", u"Ωø•\x1a"_qs},
        {Stream::CHARSET_CP1252, "80 81 8D 9F A0 FF", u"€\u0081\u008DŸ\u00A0ÿ"_qs},
        {Stream::CHARSET_UNKNOWN, "80 E5", u"€å"_qs},
        {Stream::CHARSET_UTF8, "C3 A5 FF 41 E2 82 AC", u"å\uFFFDA€"_qs},
        {Stream::CHARSET_UTF16LE, "41 00 E5 00 42", u"Aå"_qs},
        {Stream::CHARSET_UTF16BE, "00 41 20 AC 42", u"A€"_qs},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = OvlTest::Hex(c.hex);
        std::vector<char16_t> out(bytes.size() + 1);
        // The return value is the number of units written. The string is built from that count and
        // does not rely on a terminating zero in the buffer.
        const uint32_t n = Stream::DecodeBytes(reinterpret_cast<const Byte8*>(bytes.constData()), bytes.size(), c.code,
                                               out.data(), uint32_t(out.size()));
        EXPECT_EQ(QString::fromUtf16(out.data(), n), c.text) << c.hex;
    }
}

// Every byte of each single-byte code page decodes as ICU's converter says,
// except where the published table differs from ICU's IBM tables.
TEST(GedcomCharacterSets, SingleByteCodePagesAgreeWithICUForEveryByte)
{
    struct Page {
        int code;
        const char* icuName;
        std::map<int, char16_t> published; // byte -> the published table's character where ICU differs
    };
    // The map overrides ICU for single bytes. For page 437 byte E6 must give U+00B5 and byte 1A
    // must stay 1A, whatever ICU says. Bytes not listed are compared with ICU's own answer, so an
    // entry here takes that byte out of the comparison.
    const Page pages[] = {
        {Stream::CHARSET_CP437, "ibm-437_P100-1995", {{0x1A, 0x1A}, {0x1C, 0x1C}, {0x7F, 0x7F}, {0xE6, 0xB5}}},
        {Stream::CHARSET_CP850, "ibm-850_P100-1995", {{0x1A, 0x1A}, {0x1C, 0x1C}, {0x7F, 0x7F}}},
        {Stream::CHARSET_CP1252, "windows-1252", {}},
        {Stream::CHARSET_MACROMAN, "macintosh", {}},
    };
    for (const Page& page : pages) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(page.icuName, &status);
        ASSERT_TRUE(converter && U_SUCCESS(status)) << page.icuName;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            // There is room for two units although one is expected: the second holds the
            // terminating zero that ICU adds when it fits.
            UChar icu[2] = {};
            UErrorCode one = U_ZERO_ERROR;
            ucnv_resetToUnicode(converter);
            ASSERT_EQ(ucnv_toUChars(converter, icu, 2, &byte, 1, &one), 1);
            const auto published = page.published.find(b);
            // Takes the published character if the byte has an entry, and otherwise the one ICU
            // gave.
            const char16_t expected = published != page.published.end() ? published->second : char16_t(icu[0]);
            const Byte8 input = Byte8(b);
            char16_t out[2] = {};
            ASSERT_EQ(Stream::DecodeBytes(&input, 1, page.code, out, 2), 1u);
            EXPECT_EQ(int(out[0]), int(expected)) << page.icuName << " byte " << b;
        }
        ucnv_close(converter);
    }
}

namespace {

// Decodes bytes written as hex digits. The result of DecodeAnsel is passed on only if the caller
// asks for it, and the text is returned even when it is false, because the replacement characters
// in it are part of what is tested.
QString DecodeAnselHex(const char* hex, bool* ok = nullptr)
{
    const QByteArray bytes = OvlTest::Hex(hex);
    // One unit for each byte is enough for the cases here: E2 65 gives one unit from two bytes,
    // and FC 4F gives two from two. The extra unit keeps the buffer from being empty when there is
    // no input.
    std::vector<char16_t> out(bytes.size() + 1);
    uint32_t n = 0;
    const bool result = DecodeAnsel(reinterpret_cast<const Byte8*>(bytes.constData()), bytes.size(), out.data(),
                                    uint32_t(out.size()), n);
    if (ok)
        *ok = result;
    return QString::fromUtf16(out.data(), n);
}

// The counterpart of DecodeAnselHex. The bytes are returned even when characters were lost, so
// that the substitutes can be compared.
QByteArray EncodeAnselText(const QString& text, bool* ok = nullptr)
{
    // Three bytes for each unit, because one character can grow that much: ½ is written as 31 2F
    // 32 and … as 2E 2E 2E.
    std::vector<Byte8> out(3 * (text.size() + 1));
    uint32_t n = 0;
    const bool result = EncodeAnsel(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()), out.data(),
                                    uint32_t(out.size()), n);
    if (ok)
        *ok = result;
    return QByteArray(reinterpret_cast<const char*>(out.data()), n);
}

} // namespace

TEST(GedcomAnsel, DecodesMarksLettersAndUnmappedBytes)
{
    struct Case {
        const char* hex;
        QString text;
        bool ok;
    };
    // U+FFFF stands for what could not be decoded. A mark that does not fit the next byte takes
    // that byte with it: E2 20 41 gives U+FFFF and A, and of E2 E8 61 only the a is left. Line
    // ends are the exception and stay in the text. A mark as the very last byte is dropped without
    // being counted as a failure, unlike one before a line end. FC is not composed: it becomes the
    // separate mark U+0338 in front of the letter, in the order of the bytes.
    const Case cases[] = {
        {"E2 65", u"é"_qs, true},
        {"E8 41", u"Ä"_qs, true},
        {"EA 61", u"å"_qs, true},
        {"F0 63", u"ç"_qs, true},
        {"EE 4F", u"\uFFFF"_qs, false},
        {"E2 20 41", u"\uFFFF" "A"_qs, false},
        {"E2 31", u"\uFFFF"_qs, false},
        {"E2 E8 61", u"\uFFFF" "a"_qs, false},
        {"41 E2", u"A"_qs, true},
        {"FC 4F", u"\u0338O"_qs, true},
        {"A0 85 93 94", u" …“”"_qs, true},
        {"80", u"\uFFFF"_qs, false},
        {"CF B2 A1 B1 A5", u"ßøŁłÆ"_qs, true},
        // A mark at the end of a line leaves the line end where it is.
        {"41 E2 0D 0A 42", u"A\uFFFF\r\nB"_qs, false},
        {"E8 0A 42", u"\uFFFF\nB"_qs, false},
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(DecodeAnselHex(c.hex, &ok), c.text) << c.hex;
        EXPECT_EQ(ok, c.ok) << c.hex;
    }
}

TEST(GedcomAnsel, EncodesPrecomposedSingleAndSubstitutedCharacters)
{
    struct Case {
        QString text;
        const char* hex;
        bool ok;
    };
    // C5 is written for what has no ANSEL form, and the result is then false. It is counted in
    // units, not characters, so one emoji, a surrogate pair, gives two of them. ASCII substitutes
    // such as 2D for a long dash count as success. Ő fails here just as EE 4F fails in the
    // decoding test.
    const Case cases[] = {
        {u"é"_qs, "E2 65", true},
        {u"Å"_qs, "EA 41", true},
        {u"ß"_qs, "CF", true},
        {u"Ø"_qs, "A2", true},
        {u"½"_qs, "31 2F 32", true},
        {u"—"_qs, "2D", true},
        {u"…"_qs, "2E 2E 2E", true},
        {u"Ő"_qs, "C5", false},
        {u"€"_qs, "C5", false},
        {u"\U0001F600"_qs, "C5 C5", false},
        {u"e\u0301"_qs, "E2 65", true},     // a separate mark is composed first
        {u"q\u0301"_qs, "71 C5", false},    // no precomposed form: the mark is lost
        {u"Ab"_qs, "41 62", true},
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(EncodeAnselText(c.text, &ok).toHex(' '), OvlTest::Hex(c.hex).toHex(' '));
        EXPECT_EQ(ok, c.ok);
    }
}

// Tries each mark byte from E0 to FF with each possible letter byte. The count for each mark
// catches an entry that has gone from the table or been added to it, and the comparison with Qt's
// normalization catches a wrong one.
TEST(GedcomAnsel, ComposesTheListedNumberOfLettersPerMark)
{
    // The Unicode combining mark that belongs to each ANSEL mark byte. A mark that composes
    // something but is not listed here makes at() throw, which fails the test.
    const std::map<int, char16_t> kCombining = {
        {0xE0, 0x0309}, {0xE1, 0x0300}, {0xE2, 0x0301}, {0xE3, 0x0302}, {0xE4, 0x0303}, {0xE5, 0x0304},
        {0xE6, 0x0306}, {0xE7, 0x0307}, {0xE8, 0x0308}, {0xE9, 0x030C}, {0xEA, 0x030A}, {0xF0, 0x0327},
        {0xF1, 0x0328}, {0xF2, 0x0323}, {0xF3, 0x0324}, {0xF4, 0x0325}, {0xF7, 0x0326}, {0xF9, 0x032E}};
    const std::map<int, int> expected = {{0xE0, 12}, {0xE1, 16}, {0xE2, 34}, {0xE3, 26}, {0xE4, 16}, {0xE5, 14},
                                         {0xE6, 12}, {0xE7, 39}, {0xE8, 19}, {0xE9, 33}, {0xEA, 6},  {0xF0, 22},
                                         {0xF1, 10}, {0xF2, 38}, {0xF3, 2},  {0xF4, 2},  {0xF7, 4},  {0xF9, 2}};
    int total = 0;
    for (int mark = 0xE0; mark <= 0xFF; ++mark) {
        int n = 0;
        for (int base = 0; base < 0x100; ++base) {
            const char16_t c = ComposeAnsel(uint8_t(mark), uint8_t(base));
            // U+FFFF is the answer for a pair with no composition, the same value the decoder puts
            // in its text.
            if (c == 0xFFFF)
                continue;
            EXPECT_TRUE((base >= 'A' && base <= 'Z') || (base >= 'a' && base <= 'z'));
            // The composition is what Unicode makes of letter and mark.
            EXPECT_EQ(QString(QChar(c)), (QString(QChar(base)) + QChar(kCombining.at(mark))).normalized(QString::NormalizationForm_C));
            ++n;
        }
        const auto it = expected.find(mark);
        // A mark without an entry, such as EE, must compose nothing at all.
        EXPECT_EQ(n, it == expected.end() ? 0 : it->second) << std::hex << mark;
        total += n;
    }
    // The sum of the 18 counts above. The round-trip test below uses the same number, so a new
    // composition changes both tests.
    EXPECT_EQ(total, 307);
}

// Goes through the 16-bit characters from U+0080 up, encodes each one alone and decodes the bytes
// again. Those that can't be encoded are passed over, so the final count is what keeps the test
// from passing with too few.
TEST(GedcomAnsel, EveryEncodableCharacterDecodesBackToItself)
{
    int checked = 0;
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from FFFF to 0 and the
    // loop would not end. Surrogates are left out because half a pair is no character.
    for (char32_t u = 0x80; u <= 0xFFFF; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF)
            continue;
        const QString text{QChar(char16_t(u))};
        bool ok = false;
        const QByteArray bytes = EncodeAnselText(text, &ok);
        if (!ok)
            continue;
        const QString back = DecodeAnselHex(bytes.toHex().constData());
        ++checked;
        // Two characters come back as another: U+00D0 as U+0110, and the no-break space as a plain
        // blank. ASCII substitutes are known by their form, three bytes or one byte below 80, and
        // must not come back as they were: ½ returns as the three characters 1/2. What is left
        // must return unchanged.
        if (u == 0x00D0)
            EXPECT_EQ(back, u"\u0110"_qs);
        else if (u == 0x00A0)
            EXPECT_EQ(back, u" "_qs);
        else if (bytes.size() == 3 || (bytes.size() == 1 && uint8_t(bytes[0]) < 0x80))
            EXPECT_TRUE(back != text && !back.isEmpty()); // written in ASCII
        else
            EXPECT_EQ(back, text) << std::hex << uint32_t(u);
    }
    // 307 compositions and 38 single bytes, 10 ASCII substitutes.
    EXPECT_EQ(checked, 307 + 38 + 10);
}

TEST_F(GedcomStreamTest, WriteLineEncodesInTheOutputSetAndEndsWithCrLf)
{
    struct Case {
        int set;
        QString text;
        const char* hex;
        bool lost;
    };
    // The substitute depends on the set: C5 in ANSEL, BF in ANSI. Separate marks are composed
    // before encoding, so a and U+030A become the single byte E5 in ANSI. An empty text still
    // gives a line end, even when the string is null.
    const Case cases[] = {
        {Stream::OUTPUT_UTF8, QString(), "0D 0A", false},
        {Stream::OUTPUT_ANSEL, QString(), "0D 0A", false},
        {Stream::OUTPUT_ANSI, u"€"_qs, "80 0D 0A", false},
        {Stream::OUTPUT_ANSEL, u"€"_qs, "C5 0D 0A", true},
        {Stream::OUTPUT_UTF8, u"€Ő\U0001F600"_qs, "E2 82 AC C5 90 F0 9F 98 80 0D 0A", false},
        {Stream::OUTPUT_ANSI, u"1 NAME Å\u0081"_qs, "31 20 4E 41 4D 45 20 C5 81 0D 0A", false},
        {Stream::OUTPUT_ANSI, u"a\u030A"_qs, "E5 0D 0A", false},
        {Stream::OUTPUT_ANSI, u"Łő"_qs, "BF BF 0D 0A", true},
        {Stream::OUTPUT_ANSEL, u"Sjögren"_qs, "53 6A E8 6F 67 72 65 6E 0D 0A", false},
        // Half a surrogate pair has no UTF-8 form: U+FFFD, and a lost character.
        {Stream::OUTPUT_UTF8, QString(QChar(0xDC00)) + u"a"_qs, "EF BF BD 61 0D 0A", true},
    };
    for (const Case& c : cases) {
        const QString path = m_files.Path(u"out.ged"_qs);
        {
            // The inner block ends before the file is read back, so that stream and file are both
            // gone by then. The file is declared first and thus outlives the stream attached to
            // it. Each case creates the same path anew, and the exact comparison below would show
            // anything left over from the case before.
            CSimpleFile file;
            file.Create(path, CSimpleFile::ModeBytes);
            Stream stream;
            stream.Attach(&file, nullptr);
            stream.SetOutputCharacterSet(c.set);
            stream.WriteLine(c.text);
            stream.Flush();
            // The flag is read from a new stream in each case, so a loss in one row can't show up
            // in the next.
            EXPECT_EQ(stream.HasLostCharacters(), c.lost) << c.hex;
        }
        EXPECT_EQ(GedcomTest::TempFiles::Read(path).toHex(' '), OvlTest::Hex(c.hex).toHex(' '));
    }
}

// Writes some hundreds of kilobytes, in lines of very different length, and compares the whole
// file. The second half needs a device that refuses data and is skipped where there is none; the
// first half has been checked by then.
TEST_F(GedcomStreamTest, WritesLongRunsOfLinesInOrderAndFailsLoudlyOnAFullDisk)
{
    const QString path = m_files.Path(u"many.ged"_qs);
    QByteArray expected;
    {
        CSimpleFile file;
        file.Create(path, CSimpleFile::ModeBytes);
        Stream stream;
        stream.Attach(&file, nullptr);
        stream.SetOutputCharacterSet(Stream::OUTPUT_UTF8);
        const QString longLine(70000, QChar(u'x'));
        for (int i = 0; i < 20000; ++i) {
            const QString line = i == 777 ? longLine : QStringLiteral("1 NOTE rad %1 å").arg(i);
            stream.WriteLine(line);
            expected += line.toUtf8() + "\r\n";
        }
        stream.Flush();
    }
    EXPECT_EQ(GedcomTest::TempFiles::Read(path), expected);

    if (!QFile::exists(u"/dev/full"_qs))
        GTEST_SKIP() << "no /dev/full";
    // On Linux this device opens like a file but fails each write as if the disk were full.
    CSimpleFile full;
    full.Create(u"/dev/full"_qs, CSimpleFile::ModeBytes);
    Stream stream;
    stream.Attach(&full, nullptr);
    try {
        // The error may come out of WriteLine or only out of Flush, depending on when the bytes
        // are handed to the file, so both stand inside the try block. 10,000 lines of eight bytes
        // make 80,000 bytes.
        for (int i = 0; i < 10000; ++i)
            stream.WriteLine(u"0 TRLR"_qs);
        stream.Flush();
        ADD_FAILURE() << "no write error";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), CException::FileError);
        EXPECT_TRUE(e.GetText().contains(u"/dev/full"_qs));
    }
}

// Covers the time after parsing, when other code marks records it can't use. Marks must not move
// records in the tree, and the rules for which code and which message win are checked step by
// step, so the order of the calls below matters.
TEST_F(GedcomStreamTest, LinesMarkedAfterParsingKeepTheirPlaceInTheTreeAndTheirMessages)
{
    auto p = Parse(m_files, QByteArray("0 HEAD\r\n\r\n1 SOUR a\r\n\r\n\r\n2 VERS 1\r\n1 NOTE n\n\n0 @I1@ INDI\n0 TRLR"));
    Stream& s = p->stream;
    Stream::CRecord* head = s.GetFirstRecord();
    ASSERT_NE(head, nullptr);
    Stream::CRecord* sour = s.GetFirstChild(head);
    ASSERT_NE(sour, nullptr);
    Stream::CRecord* vers = s.GetFirstChild(sour);
    ASSERT_NE(vers, nullptr);
    Stream::CRecord* note = s.GetNextSibling(sour);
    ASSERT_NE(note, nullptr);
    Stream::CRecord* indi = s.GetNextSibling(head);
    ASSERT_NE(indi, nullptr);
    Stream::CRecord* trlr = s.GetNextSibling(indi);
    ASSERT_NE(trlr, nullptr);
    // Empty lines before, between and after records of every depth.
    EXPECT_EQ(head->LineNumber(), 1);
    EXPECT_EQ(sour->LineNumber(), 3);
    EXPECT_EQ(vers->LineNumber(), 6);
    EXPECT_EQ(note->LineNumber(), 7);
    EXPECT_EQ(indi->LineNumber(), 9);
    EXPECT_EQ(trlr->LineNumber(), 10);
    EXPECT_EQ(indi->GetXref(), u"@I1@"_qs);
    EXPECT_EQ(head->GetXref(), QString());

    // The reader marks lines of the tree; the tree stays as parsed.
    const QString first = u"första"_qs, second = u"andra"_qs;
    sour->SetWarning(Stream::WarningUnsupportedValue, &first);
    vers->SetError(Stream::ErrorValue, &second);
    note->SetNotice(Stream::NoticeNonStandardValue, nullptr);
    head->SetError(Stream::ErrorContext, nullptr);
    // An error on the first record makes GetFirstRecord return null, just as a broken first line
    // does in parsing. The record's own links still work, so a caller that already holds the
    // pointer can go on from it.
    EXPECT_EQ(s.GetFirstRecord(), nullptr);
    EXPECT_EQ(s.GetFirstChild(head), sour);
    EXPECT_EQ(s.GetFirstChild(sour), vers);
    EXPECT_EQ(s.GetNextSibling(sour), note);
    EXPECT_EQ(s.GetFirstChild(vers), nullptr);
    EXPECT_EQ(sour->GetMessage(), first);
    EXPECT_EQ(vers->GetMessage(), second);
    EXPECT_EQ(note->GetMessage(), QString());
    // A later code of the same class changes nothing; the first code of
    // another class takes its own message, or none.
    sour->SetWarning(Stream::WarningSkipped, &second);
    // The first warning stays, and so does its text: the second call is ignored as a whole.
    EXPECT_EQ(sour->Warning(), Stream::WarningUnsupportedValue);
    EXPECT_EQ(sour->GetMessage(), first);
    sour->SetError(Stream::ErrorOnlyOnce, nullptr);
    EXPECT_EQ(sour->Error(), Stream::ErrorOnlyOnce);
    // A record has room for one message, shared by the classes. Setting an error without a text
    // therefore clears the text the warning had, though the warning code itself is kept.
    EXPECT_EQ(sour->GetMessage(), QString());
    EXPECT_EQ(vers->GetMessage(), second);
    // Attaching again frees the messages; the lines stay.
    s.Attach(nullptr, nullptr);
    // The messages belong to the stream's attachment, the codes to the records. After a new Attach
    // the error can still be read but its text is empty, so messages must be fetched before that.
    EXPECT_EQ(vers->GetMessage(), QString());
    EXPECT_EQ(vers->Error(), Stream::ErrorValue);
    EXPECT_EQ(vers->GetLineText(), u"2 VERS 1"_qs);

    // A record of no stream: empty texts, no message, no line number.
    Stream::CRecord alone;
    // Lengths alone give no text: the characters are fetched through the stream, and this record
    // has none. The error code is stored in the record and works without one, while the message
    // has nowhere to go.
    alone.SetLengths(5, 3);
    alone.SetError(Stream::ErrorSyntax, &first);
    EXPECT_EQ(alone.Error(), Stream::ErrorSyntax);
    EXPECT_EQ(alone.GetMessage(), QString());
    EXPECT_EQ(alone.GetLineText(), QString());
    EXPECT_EQ(alone.GetValue(), QString());
    EXPECT_EQ(alone.LineNumber(), 0);
    EXPECT_EQ(s.GetFirstChild(&alone), nullptr);
}

TEST_F(GedcomStreamTest, KeepsOnlyIdAndValueOfLinesItCanWriteAgainUnitForUnit)
{
    // The line looked at follows `depth` lines "0 NOTE", "1 NOTE", ...,
    // which the stream writes again from their fields and keeps nothing of:
    // the stream's text is what the line keeps.
    struct Case {
        int depth;
        const char* line;
        const char* text; // the line as the stream gives it
        const char* xref;
        const char* value;
        bool rebuilt; // keeps only id and value, else the whole line
    };
    // A line can be rebuilt when it has the plain form: level, optional id, tag and value, with
    // one blank between them and nothing after. Any deviation, such as "01" for the level, a
    // doubled or trailing blank or a removed control character, means that the line is kept whole.
    // CONC may have more blanks because they belong to its value. For CONT they do not, so "2 CONT
    // x" is kept whole. For rejected or unknown lines the text ends where reading stopped: "3 DATE
    // 1900" leaves only "3".
    const Case cases[] = {
        {1, "1 NAME Anna /Berg/", "1 NAME Anna /Berg/", "", "Anna /Berg/", true},
        {0, "0 @I1@ INDI", "0 @I1@ INDI", "@I1@", "", true},
        {0, "0 @N12@ NOTE Text, tva ord", "0 @N12@ NOTE Text, tva ord", "@N12@", "Text, tva ord", true},
        {1, "1 FAMS @F7@", "1 FAMS @F7@", "", "@F7@", true},
        {1, "1 BIRT", "1 BIRT", "", "", true},
        {2, "2 CONC   b c", "2 CONC   b c", "", "  b c", true},
        {12, "12 CONT x", "12 CONT x", "", "x", true},
        {1, "01 NAME Anna", "01 NAME Anna", "", "Anna", false},
        {1, "1  NAME Anna", "1  NAME Anna", "", "Anna", false},
        {1, "1 NAME  Anna", "1 NAME  Anna", "", "Anna", false},
        {1, "1 NAME Anna ", "1 NAME Anna ", "", "Anna", false},
        {1, "1 NAME Anna\t", "1 NAME Anna\t", "", "Anna", false},
        {1, "1 BIRT ", "1 BIRT ", "", "", false},
        {2, "2 CONT  x", "2 CONT  x", "", "x", false},
        {2, "2 CONC ", "2 CONC ", "", "", false},
        {0, "0  @I1@ INDI", "0  @I1@ INDI", "@I1@", "", false},
        {0, "0 @I1@  INDI x", "0 @I1@  INDI x", "@I1@", "x", false},
        {1, "1X SOUR x", "1X SOUR x", "", "x", false},
        {1, "1 name Anna", "1 name", "", "", false},            // lower case: unknown, rejected
        {1, "1 _UID 12", "1 _UID", "", "", false},              // unknown, noted
        {1, "1 NAME An\x01na", "1 NAME Anna", "", "Anna", false}, // cleaned
        {1, "3 DATE 1900", "3", "", "", false},                 // level too deep, rejected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QByteArray bytes;
        // Adds one NOTE for each level from 0 to depth minus 1, so that the line under test has a
        // valid parent. With depth 12 the levels run from 0 to 11, and the line is record 12.
        for (int level = 0; level < c.depth; ++level)
            bytes += QByteArray::number(level) + " NOTE\r\n";
        bytes += QByteArray(c.line) + "\r\n0 TRLR";
        auto p = Parse(m_files, bytes);
        const auto* r = p->Record(c.depth);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetLineText(), QString::fromUtf8(c.text));
        EXPECT_EQ(r->GetXref(), QString::fromUtf8(c.xref));
        EXPECT_EQ(r->GetValue(), QString::fromUtf8(c.value));
        EXPECT_EQ(r->IsRebuilt(), c.rebuilt);
        // Id and value are stored one after the other with nothing between: for the @N12@ row the
        // stream holds "@N12@Text, tva ord". This comparison of the whole text works only because
        // the lines around add nothing to it.
        const QString kept = c.rebuilt ? QString::fromUtf8(c.xref) + QString::fromUtf8(c.value) : QString::fromUtf8(c.text);
        EXPECT_EQ(Stream::CRecord::ToString(p->stream.GetText()), kept);
        for (int i = 0; i < c.depth; ++i)
            EXPECT_EQ(p->Record(i)->GetLineText(), QString::number(i) + u" NOTE"_qs);
        EXPECT_EQ(p->Record(c.depth + 1)->GetLineText(), u"0 TRLR"_qs);
        // Marking a rebuilt line changes nothing of its text.
        p->stream.GetRecord(c.depth)->SetError(Stream::ErrorValue, nullptr);
        EXPECT_EQ(r->GetLineText(), QString::fromUtf8(c.text));
    }
}

// "1 NOTE " takes 7 units, so 65,527 units of value give a line of 65,534, and the trailing blank
// of the whole form brings that to 65,535. The same value length is thus tested on both sides of
// the limit.
TEST_F(GedcomStreamTest, LinesLongerThanARecordHoldsKeepTheirLengthsAndText)
{
    // Lines of 65,534 units (the most a record holds itself), 65,535 and
    // more, written again from their fields or kept whole (a trailing
    // blank); the lines around them keep theirs.
    for (int units : {65527, 65528, 70000}) {
        for (bool whole : {false, true}) {
            SCOPED_TRACE(testing::Message() << units << (whole ? " whole" : " rebuilt"));
            const QByteArray value(units, 'x');
            const QByteArray line = "1 NOTE " + value + (whole ? " " : "");
            auto p = Parse(m_files, "0 @N1@ NOTE a\r\n" + line + "\r\n1 CONT b\r\n0 TRLR");
            const auto* r = p->Record(1);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->IsRebuilt(), !whole);
            // The length counts the trailing blank of the line, the value length does not. Both
            // must be exact even when they are too large for the record's own fields.
            EXPECT_EQ(r->Length(), line.size());
            EXPECT_EQ(r->ValueLength(), units);
            EXPECT_EQ(r->GetLineText(), QString::fromLatin1(line));
            EXPECT_EQ(r->GetValue(), QString::fromLatin1(value));
            EXPECT_EQ(p->Record(0)->GetLineText(), u"0 @N1@ NOTE a"_qs);
            EXPECT_EQ(p->Record(0)->GetValue(), u"a"_qs);
            EXPECT_EQ(p->Record(2)->GetLineText(), u"1 CONT b"_qs);
            EXPECT_EQ(p->Record(2)->GetValue(), u"b"_qs);
            // The links must also survive long lines: the record after it is its sibling, and the
            // sibling of record 0 is three records on, past both lines of level 1.
            EXPECT_EQ(p->stream.GetNextSibling(r), p->Record(2));
            EXPECT_EQ(p->stream.GetNextSibling(p->Record(0)), p->Record(3));
        }
    }
}

// A smaller limit than that of the next test, with the same risk: a distance that is cut off would
// link the wrong record or none.
TEST_F(GedcomStreamTest, SiblingsJustWithinAndBeyondARecordsOwnReachStayLinked)
{
    // The next record 254, 255 and 256 lines further on.
    for (int lines : {253, 254, 255}) {
        SCOPED_TRACE(lines);
        QByteArray bytes("0 HEAD\r\n0 @N1@ NOTE x\r\n");
        for (int i = 0; i < lines; ++i)
            bytes += "1 CONT y\r\n";
        bytes += "0 TRLR";
        auto p = Parse(m_files, bytes);
        Stream& s = p->stream;
        const Stream::CRecord* note = s.GetNextSibling(s.GetFirstRecord());
        ASSERT_NE(note, nullptr);
        const Stream::CRecord* trlr = s.GetNextSibling(note);
        ASSERT_NE(trlr, nullptr);
        // The NOTE itself counts as well, so 253 CONT lines put the next level 0 record 254
        // further on.
        EXPECT_EQ(trlr->Index - note->Index, uint32_t(lines + 1));
        EXPECT_EQ(trlr->GetLineText(), u"0 TRLR"_qs);
        EXPECT_EQ(s.GetNextSibling(trlr), nullptr);
        // Counts the children by walking them, which shows that the chain is unbroken and stops at
        // the last CONT instead of running on into TRLR.
        int conts = 0;
        for (const Stream::CRecord* c = s.GetFirstChild(note); c; c = s.GetNextSibling(c))
            ++conts;
        EXPECT_EQ(conts, lines);
    }
}

TEST_F(GedcomStreamTest, SiblingsFarApartStayLinked)
{
    // Records of 65,534 and 65,535 lines after their first: the next record
    // lies just within and just beyond what a record holds itself.
    QByteArray bytes("0 HEAD\r\n");
    for (int lines : {65533, 65534}) {
        bytes += "0 @N" + QByteArray::number(lines) + "@ NOTE x\r\n";
        for (int i = 0; i < lines; ++i)
            bytes += "1 CONT y  \r\n";
    }
    bytes += "0 TRLR";
    auto p = Parse(m_files, bytes);
    Stream& s = p->stream;
    std::vector<const Stream::CRecord*> top;
    for (const Stream::CRecord* r = s.GetFirstRecord(); r; r = s.GetNextSibling(r))
        top.push_back(r);
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[1]->GetXref(), u"@N65533@"_qs);
    EXPECT_EQ(top[2]->Index - top[1]->Index, 65534u);
    EXPECT_EQ(top[2]->GetXref(), u"@N65534@"_qs);
    EXPECT_EQ(top[3]->Index - top[2]->Index, 65535u);
    EXPECT_EQ(top[3]->GetLineText(), u"0 TRLR"_qs);
    // One line for HEAD, then each NOTE with its own lines, 1 + 65,533 and 1 + 65,534, and one for
    // TRLR.
    EXPECT_EQ(top[3]->LineNumber(), 1 + 65534 + 65535 + 1);
    int conts = 0;
    for (const Stream::CRecord* c = s.GetFirstChild(top[2]); c; c = s.GetNextSibling(c)) {
        ++conts;
        EXPECT_EQ(c->GetValue(), u"y"_qs);
    }
    EXPECT_EQ(conts, 65534);
}

// Reads a real file from the test data from end to end. The record count equals the number of line
// feeds and each record's number is its index plus one, which holds because the file has no empty
// lines and ends with a line end.
TEST_F(GedcomStreamTest, ReadsTheRoyalFileWhole)
{
    const QByteArray bytes = OvlTest::ReadAll(OvlTest::DataPath(u"royal92.ged"_qs));
    ASSERT_FALSE(bytes.isEmpty()) << "tests/data/royal92.ged is missing";
    auto p = Parse(m_files, bytes);
    Stream& s = p->stream;
    EXPECT_EQ(s.GetDetectedCharacterSet(), Stream::CHARSET_ANSEL);
    const int lines = bytes.count('\n');
    EXPECT_EQ(s.GetRecordCount(), uint32_t(lines));
    int indi = 0, fam = 0;
    for (uint32_t i = 0; i < s.GetRecordCount(); ++i) {
        const auto* r = s.GetRecord(i);
        EXPECT_FALSE(r->IsRejected()) << r->LineNumber();
        EXPECT_EQ(r->Notice(), 0);
        EXPECT_EQ(r->LineNumber(), int(i) + 1);
    }
    // Follows only the chain of level 0 records, so a broken link anywhere on it would show as too
    // few persons or families.
    for (auto* r = s.GetFirstRecord(); r; r = s.GetNextSibling(r)) {
        indi += r->Tag == Stream::TAG_INDI;
        fam += r->Tag == Stream::TAG_FAM;
    }
    EXPECT_EQ(indi, 3010);
    EXPECT_EQ(fam, 1422);
    std::vector<int> headChildren;
    // Lists the tags directly below HEAD in file order. Deeper lines, such as those below SOUR,
    // are not among them.
    for (auto* c = s.GetFirstChild(s.GetFirstRecord()); c; c = s.GetNextSibling(c))
        headChildren.push_back(c->Tag);
    EXPECT_EQ(headChildren, (std::vector<int>{Stream::TAG_SOUR, Stream::TAG_DEST, Stream::TAG_DATE, Stream::TAG_FILE,
                                              Stream::TAG_CHAR}));
}

// The signals are connected before Parse runs, since the syntax check reports while it reads. The
// single step text shows that the check is announced once.
TEST_F(GedcomStreamTest, ReportsSyntaxCheckProgressByCharacterPosition)
{
    CProgressDialog dialog;
    ASSERT_TRUE(dialog.Create());
    QStringList steps;
    std::vector<int> positions;
    QObject::connect(&dialog, &CProgressDialog::StepShown, &dialog, [&](const QString& s) { steps << s; });
    QObject::connect(&dialog, &CProgressDialog::BarPositionSet, &dialog, [&](int p) { positions.push_back(p); });
    QByteArray bytes("0 HEAD\r\n");
    for (int i = 0; i < 200; ++i)
        bytes += "1 NOTE " + QByteArray::number(i) + "\r\n";
    auto p = Parse(m_files, bytes, &dialog);
    QCoreApplication::processEvents();
    EXPECT_EQ(steps, QStringList{u"Kontrollerar syntax"_qs});
    // The exact positions are left open: 201 short lines must give at least 90 reports that do not
    // go backwards and end at 97 or more.
    ASSERT_GE(positions.size(), 90u);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_GE(positions.back(), 97);
}

// Feeds the parser data that is hardly GEDCOM at all. The result for each line is not fixed; what
// counts is that parsing ends, that there are records, and that at least one of them is marked as
// rejected.
TEST_F(GedcomStreamTest, DamagedContentEndsInMarkedLines)
{
    QByteArray garbage("0 HEAD\r\n");
    for (int i = 0; i < 5000; ++i)
        garbage.append(char((i * 7919) % 256));
    // Three more extremes: zero bytes, a line of two million letters without a level, and a level
    // number too large for a 32-bit integer.
    garbage += QByteArray(3, '\0') + "\r\n" + QByteArray(2 * 1024 * 1024, 'A') + "\r\n77777777777777 X\r\n";
    auto p = Parse(m_files, garbage);
    EXPECT_GT(p->stream.GetRecordCount(), 2u);
    bool anyMarked = false;
    for (uint32_t i = 0; i < p->stream.GetRecordCount(); ++i)
        anyMarked = anyMarked || p->stream.GetRecord(i)->IsRejected();
    EXPECT_TRUE(anyMarked);

}

TEST_F(GedcomStreamTest, FindsUnusualBytesAndLineEndsWhereverTheyFallInALine)
{
    // The decoder and the parser look at many units at a time: a special
    // byte at each place of a long run must give what one at a time gives.
    struct Special {
        const char* bytes;
        QString inValue;  // what the value holds in its place
        bool lineEnd;     // the byte ends the line
        uint8_t notice;
    };
    // Byte 01 is removed and 80 becomes U+00BF, both with a notice; E2 with e and the single byte
    // B2 are proper ANSEL and give none. The E2 literal is split because the e would otherwise be
    // read as a third hex digit.
    const Special specials[] = {
        {"\x01", QString(), false, Stream::NoticeUnknownCharacters},
        {"\x80", u"\u00BF"_qs, false, Stream::NoticeUnknownCharacters},
        {"\xE2" "e", u"\u00E9"_qs, false, 0},
        {"\xB2", u"\u00F8"_qs, false, 0},
        {"\r", QString(), true, 0},
        {"\n", QString(), true, 0},
    };
    for (const Special& special : specials) {
        // 40 starting places move the special byte across the borders of blocks of 8, 16 or 32
        // units. At place 0 it is the first thing in the value.
        for (int place = 0; place < 40; ++place) {
            SCOPED_TRACE(testing::Message() << int(uint8_t(special.bytes[0])) << " at " << place);
            const QByteArray before(place, 'a'), after(20, 'b');
            auto p = Parse(m_files,
                           "0 HEAD\r\n1 CHAR ANSEL\r\n1 NOTE " + before + special.bytes + after + "\r\n0 TRLR");
            ASSERT_EQ(p->stream.GetDetectedCharacterSet(), Stream::CHARSET_ANSEL);
            const Stream::CRecord* note = p->stream.GetRecord(2);
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->Tag, Stream::TAG_NOTE);
            EXPECT_EQ(note->Notice(), special.notice);
            if (special.lineEnd) {
                EXPECT_EQ(note->GetValue(), QString::fromLatin1(before));
                EXPECT_EQ(p->stream.GetRecord(3)->GetLineText(), QString::fromLatin1(after));
                EXPECT_EQ(p->stream.GetRecord(3)->LineNumber(), 4);
            } else {
                EXPECT_EQ(note->GetValue(), QString::fromLatin1(before) + special.inValue + QString::fromLatin1(after));
                EXPECT_EQ(p->stream.GetRecord(3)->GetLineText(), u"0 TRLR"_qs);
            }
        }
    }
}

// Goes through the states one at a time: no family, no person, a family with no parent marked, one
// parent marked, the other parent taken away, and the mark cleared again. The mark of the child
// itself is not set at any point.
TEST(GedcomStream, HasIncludedParentLooksAtMarkedParentsOnly)
{
    CPerson child(false), mother(false), father(false);
    EXPECT_FALSE(HasIncludedParent(&child));
    EXPECT_FALSE(HasIncludedParent(nullptr));
    CFamily family;
    family.SetHusband(&father);
    family.SetWife(&mother);
    child.SetFamilyAsChild(&family);
    EXPECT_FALSE(HasIncludedParent(&child));
    mother.SetMark(CPerson::MarkExport);
    EXPECT_TRUE(HasIncludedParent(&child));
    // With the father gone the family has a null husband, which must be passed over without hiding
    // the marked mother.
    family.SetHusband(nullptr);
    EXPECT_TRUE(HasIncludedParent(&child));
    mother.ClearMark(CPerson::MarkExport);
    EXPECT_FALSE(HasIncludedParent(&child));
    // The family is declared after the child and is therefore destroyed before it. The link is
    // taken away while both still exist.
    child.SetFamilyAsChild(nullptr);
}
