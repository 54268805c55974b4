// The statistics report, the pedigree chart and the photo album show the
// same content in every output: the generator's PDF, the printed pages and,
// through LibreOffice's reading of the RTF file's metafiles, the RTF file.
#include "tests/reports/ReportTestSupport.h"

#include "foundation/Language.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "platform/Collation.h"
#include "reports/ReportPedigree.h"
#include "reports/ReportPhotos.h"
#include "reports/ReportStatistics.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <iostream>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// Where each text first occurs after the previous one; the texts that are
// missing or out of order.
QStringList NotInOrder(const QString& text, const QStringList& expected)
{
    // The expected texts are matched against the collapsed text, so they are written without
    // regard to how the output breaks its lines.
    const QString flat = Collapse(text);
    QStringList missing;
    qsizetype at = 0;
    for (const QString& part : expected) {
        // The search starts after the previous hit, so a text listed twice must occur twice. A
        // text not found leaves the position where it was, and the rest is still checked: for "A
        // B" and the list A, A, B only the second A is reported.
        const qsizetype found = flat.indexOf(part, at);
        if (found < 0)
            missing << part;
        else
            at = found + part.size();
    }
    return missing;
}

// The tests fill the archive, set up a report and hand it to ExpectEverywhere, which writes it to
// each output in turn and looks for one list of texts in all of them.
class DrawingOutputs : public ReportFixture {
protected:
    // Rolf (born 1900 in Berga, died 1960, a priest) with his father Per
    // (born 1870) and his mother Anna; Per has a title and a picture shared
    // with Rolf.
    void Archive()
    {
        rolf = AddPerson(u"Rolf"_qs, CPerson::Man);
        AddEvent(rolf, 6, 1900, 5, 1, u"Berga"_qs);
        // Type 17 is the death. The dates give the statistics their average age: Rolf reaches 59
        // years and Per 70, and (59 + 70) / 2 = 64.5. Anna has no dates and does not count.
        AddEvent(rolf, 17, 1960, 2, 3);
        rolf->SetOccupations(u"Präst"_qs);
        rolf->SetTitle(u"Kyrkoherde"_qs);
        CPerson* per = AddPerson(u"Per"_qs, CPerson::Man);
        AddEvent(per, 6, 1870, 1, 1);
        // The extra text of a death event is what the statistics list as the cause of death.
        AddEvent(per, 17, 1940, 1, 1)->SetExtraText(u"Lunginflammation"_qs);
        CPerson* anna = AddPerson(u"Anna"_qs, CPerson::Woman);
        Family(per, anna, {rolf});
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        const QString file = Path(u"gård.png"_qs);
        ASSERT_TRUE(image.save(file, "PNG"));
        // Each person gets a picture object of their own with the same file and note; the objects
        // are not shared, only the file is.
        for (CPerson* p : {rolf, per}) {
            CMultimedia* picture = NewMultimedia();
            picture->SetFile(file);
            CNote note;
            note.SetText(NotePublic, u"Gården i Berga"_qs);
            picture->SetNote(note);
            p->GetMultimedias().Add(picture);
        }
        // The pedigree chart begins with the current person, so this decides that Rolf comes
        // before his parents.
        GetDoc()->SetCurrentPerson(nullptr, rolf);
    }
    // The PDF, the printed pages without footers, and (with LibreOffice) the
    // RTF file turned into PDF, each holding the texts in order.
    void ExpectEverywhere(CReport& report, const QStringList& texts, bool office)
    {
        const QString pdf = Path(u"rapport.pdf"_qs);
        ASSERT_TRUE(report.SaveAsPDF(pdf, u"Ovrelund 4.10"_qs, QString()));
        EXPECT_EQ(NotInOrder(PdfText(pdf), texts), QStringList()) << "PDF:\n" << PdfText(pdf).toStdString();

        const QString printed = Path(u"utskrift.pdf"_qs);
        ASSERT_TRUE(PrintToPdf(report, printed));
        const QStringList pages = PdfPages(printed);
        QString body;
        // The footer's word, page number, page count and date come on every printed page and would
        // fall between texts that run on to the next page, so they are taken off. The loop counts
        // from 0, the page number from 1.
        for (int i = 0; i < pages.size(); ++i)
            body += u' ' + TakeOffFooter(pages[i], CLanguage(report.GetLanguage()).GetWord(153), i + 1,
                                         int(pages.size()), u"2024-06-15"_qs);
        EXPECT_EQ(NotInOrder(body, texts), QStringList()) << "printed:\n" << body.toStdString();

        // Without office the RTF file is not written at all, so such a run covers the PDF and the
        // print only.
        if (!office)
            return;
        const QString rtf = Path(u"rapport.rtf"_qs);
        ASSERT_TRUE(report.SaveAsRTF(rtf, u"Ovrelund 4.10"_qs, QString()));
        const QString soffice = OvlTest::Tool(u"soffice"_qs);
        // A missing LibreOffice does not fail the test: the RTF file has been saved by then, and
        // only the reading of its content is left out.
        if (soffice.isEmpty()) {
            std::cout << "LibreOffice is missing: the RTF file's metafiles are not read\n";
            return;
        }
        // The directory is removed when it goes out of scope, so the converted file has to be read
        // within this function.
        QTemporaryDir out;
        const QString converted = OvlTest::ConvertWithOffice(soffice, rtf, u"pdf"_qs, u"pdf"_qs, out);
        ASSERT_FALSE(converted.isEmpty());
        EXPECT_EQ(NotInOrder(PdfText(converted), texts), QStringList())
            << "RTF through LibreOffice:\n" << PdfText(converted).toStdString();
    }

    // Set by Archive, which each test must call before it builds a report.
    CPerson* rolf = nullptr;
};

} // namespace

TEST_F(DrawingOutputs, PedigreeChartInSwedishAndEnglish)
{
    // Without pdftotext the text of the PDF files cannot be read, so the test is skipped and not
    // failed.
    if (!OvlTest::HaveTool(u"pdftotext"_qs))
        GTEST_SKIP() << "pdftotext is not installed";
    Archive();
    for (const int32_t language : {1053, 1033}) {
        SCOPED_TRACE(language);
        CReportPedigree report;
        report.SetLanguage(language);
        report.SetName(CLanguage(language).GetWord(157));
        report.SetShowReferenceNo(false);
        // Only the year is shown, so the birth on 1 May 1900 is expected as *1900 followed by the
        // place.
        report.SetShowYearOnly(true);
        const QString title = language == 1053 ? u"Antavla"_qs : u"Pedigree Chart"_qs;
        // Rolf's name is listed twice because it must occur twice before his dates. The last
        // argument limits the RTF check to the Swedish round.
        ExpectEverywhere(report,
                         {title, u"Rolf Holm"_qs, u"Rolf Holm"_qs, u"*1900 Berga"_qs, u"†1960"_qs, u"Präst"_qs,
                          u"Per Holm"_qs, u"*1870"_qs, u"†1940"_qs, u"Anna Holm"_qs},
                         language == 1053);
    }
}

TEST_F(DrawingOutputs, StatisticsInSwedishAndEnglish)
{
    if (!OvlTest::HaveTool(u"pdftotext"_qs))
        GTEST_SKIP() << "pdftotext is not installed";
    Archive();
    struct Case {
        int32_t language;
        QStringList texts;
    };
    const Case cases[] = {
        {1053,
         {u"Statistik"_qs, u"Alla personer"_qs, u"Antal"_qs, u"Personer 3"_qs, u"Män 2"_qs, u"Kvinnor 1"_qs,
          u"Medellivslängd"_qs, u"64,5"_qs, u"Döda före 1 års ålder"_qs, u"0,0 %"_qs,
          u"Männens ålder (avlidna)"_qs, u"Män"_qs, u"Ålder"_qs, u"Levnadsperioder"_qs, u"Titlar"_qs,
          u"Kyrkoherde 1"_qs, u"Yrken"_qs, u"Präst 1"_qs, u"Dödsorsaker"_qs, u"Lunginflammation 1"_qs, u"Namn"_qs}},
        {1033,
         {u"Statistics"_qs, u"All persons"_qs, u"Count"_qs, u"Persons 3"_qs, u"Men 2"_qs, u"Women 1"_qs,
          u"Average age"_qs, u"64.5"_qs, u"Dead before 1 years old"_qs, u"0.0 %"_qs, u"Mens age (not living)"_qs,
          u"Men"_qs, u"Age"_qs, u"Lifespans"_qs, u"Titles"_qs, u"Kyrkoherde 1"_qs, u"Occupations"_qs, u"Präst 1"_qs,
          u"Causes of death"_qs, u"Lunginflammation 1"_qs, u"Names"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // An English report in an English program: its decimals too.
        Platform::SetCollationLocale(c.language == 1053 ? u"sv-SE"_qs : u"en-US"_qs);
        // The report's language does not decide the decimal sign; this locale does, giving 64,5 in
        // the Swedish case and 64.5 in the English one.
        CReportStatistics report;
        report.SetLanguage(c.language);
        report.SetName(CLanguage(c.language).GetWord(189));
        ExpectEverywhere(report, c.texts, c.language == 1053);
    }
    // The locale is a setting of the whole program and outlives the test, so it is put back to
    // Swedish for the tests that follow.
    Platform::SetCollationLocale(u"sv-SE"_qs);
}

TEST_F(DrawingOutputs, PhotoAlbumInSwedishAndEnglish)
{
    if (!OvlTest::HaveTool(u"pdftotext"_qs))
        GTEST_SKIP() << "pdftotext is not installed";
    Archive();
    for (const int32_t language : {1053, 1033}) {
        SCOPED_TRACE(language);
        CReportPhotos report;
        report.SetLanguage(language);
        report.SetName(CLanguage(language).GetWord(166));
        // The note is the caption that shows the picture reached the page. It is the same in both
        // languages, as it is the user's text and not the program's.
        ExpectEverywhere(report,
                         {language == 1053 ? u"Fotoalbum"_qs : u"Photo Album"_qs,
                          language == 1053 ? u"Alla personer"_qs : u"All persons"_qs, u"Gården i Berga"_qs},
                         false);
    }
}
