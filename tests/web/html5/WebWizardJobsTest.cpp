// The export command with a web form: after the wizard's Finish the chosen
// persons are marked, the site job writes the site of the options, the marks
// are gone afterwards (also after a failure) and the start page is offered.
// End to end on a real archive, the wizard writes the same sites as the
// generators called directly with the same options and marks.
#include "tests/web/html5/WebWizardSupport.h"

#include "tests/common/TestSupport.h"
#include "tests/web/frames/SiteTestSupport.h"

#include "app/AppIds.h"
#include "app/GedcomHooks.h"
#include "foundation/HtmlText.h"
#include "foundation/ProgressDialog.h"
#include "gedcom/GEDCOMExport.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GEDCOMInformationDialog.h"
#include "gedcom/GedcomParts.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/ExportOptions.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Command.h"
#include "web/frames/HTMLExport.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Tolvhus;
using namespace WebWizardTest;
using GedcomTest::ModalScript;
using Platform::BoxButton;

namespace {

// Passes the sites on to the installed hooks and notes each run's options
// and the persons and families marked for it.
class RecordingHooks : public CWebExportHooks {
public:
    explicit RecordingHooks(CWebExportHooks* real) : m_pReal(real) {}
    bool ExportFramedSite(CProgressDialog* progress, const ExportOptionsType& options, CPersons& persons,
                          CPlaces& places) override
    {
        Note(options, persons);
        return m_pReal->ExportFramedSite(progress, options, persons, places);
    }
    bool ExportHTML5Site(CProgressDialog* progress, const ExportOptionsType& options, CPersons& persons,
                         CPlaces& places) override
    {
        Note(options, persons);
        return m_pReal->ExportHTML5Site(progress, options, persons, places);
    }

    int runs = 0;
    ExportOptionsType options;
    QSet<const CPerson*> persons;
    QSet<const CFamily*> families;

private:
    void Note(const ExportOptionsType& o, CPersons& all)
    {
        ++runs;
        options = o;
        persons.clear();
        families.clear();
        for (const CPerson* p : all)
            if (p->HasMark(CPerson::MarkExport))
                persons.insert(p);
        for (const CFamily* f : *GetFamilies())
            if (f->m_nFlags & 1u)
                families.insert(f);
    }
    CWebExportHooks* m_pReal;
};

// The files that name a person who is not on the site, by the full name as
// the pages write it; only names that no other person's name holds count.
QStringList FilesNamingTheLeftOut(const QMap<QString, QByteArray>& files, const QSet<const CPerson*>& onTheSite)
{
    QStringList names;
    for (const CPerson* p : *GetPersons())
        names << p->GetNameText().ToString();
    QStringList leftOut;
    for (const CPerson* p : *GetPersons()) {
        const QString name = p->GetNameText().ToString();
        if (onTheSite.contains(p) || names.count(name) != 1)
            continue;
        if (std::none_of(names.cbegin(), names.cend(),
                         [&](const QString& other) { return other != name && other.contains(name); }))
            leftOut << QRegularExpression::escape(EscapeHtml(name));
    }
    EXPECT_GT(leftOut.size(), 100) << "the royal file's living";
    const QRegularExpression named(QStringLiteral("(?<!\\w)(?:%1)(?!\\w)").arg(leftOut.join(u'|')),
                                   QRegularExpression::UseUnicodePropertiesOption);
    QStringList naming;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        if (QString::fromUtf8(it.value()).contains(named))
            naming << it.key();
    return naming;
}

class WebWizardJobs : public WebWizardFixture {
protected:
    void SetUp() override
    {
        WebWizardFixture::SetUp();
        InstallGedcomParts();
    }
    void TearDown() override
    {
        SetGedcomHooks(nullptr);
        WebWizardFixture::TearDown();
    }

    // The export command with the wizard driven to the form's step 10, the
    // folder and start page typed there and Finish pressed; `after` runs
    // once the wizard has closed, before the job starts. A GEDCOM file goes
    // through its steps to Finish as they stand.
    bool Export(int32_t format, const QString& folder, const QString& startPage = QString(),
                std::function<void(CExportWizard&)> more = {}, std::function<void()> after = {})
    {
        int shown = 0;
        ModalScript script([&](QWidget* window) {
            auto* wizard = qobject_cast<CExportWizard*>(window);
            if (!wizard)
                return;
            ++shown;
            const bool gedcom = format == ExportFormatGEDCOM;
            const uint32_t radio = gedcom ? IDC_EXPORT_FORMAT_GEDCOM : FormRadio(format);
            wizard->GetPage(0)->GetDlgItemAs<QRadioButton>(int(radio))->click();
            if (more)
                more(*wizard);
            if (gedcom) {
                while (wizard->GetActiveIndex() < CExportWizard::PageGEDCOM9)
                    if (!Next(*wizard))
                        return;
                wizard->SendCommand(ID_WIZFINISH);
                return;
            }
            auto* page = StepOf(*wizard, format, 10);
            if (!page)
                return;
            Edit(page, IDC_WEB_OUTPUT_FOLDER)->setText(folder);
            if (!startPage.isEmpty()) {
                QLineEdit* start = Edit(page, IDC_WEB_START_PAGE);
                start->setText(startPage);
                QFocusEvent out(QEvent::FocusOut);
                QApplication::sendEvent(start, &out);
            }
            wizard->SendCommand(ID_WIZFINISH);
            if (after)
                after();
        });
        const bool done = Platform::ExecuteCommand(doc.get(), ID_EXPORT);
        EXPECT_EQ(shown, 1);
        return done;
    }
    static int MarkedPersons()
    {
        int n = 0;
        for (const CPerson* p : *GetPersons())
            n += p->HasMark(CPerson::MarkExport) ? 1 : 0;
        return n;
    }
    static int FlaggedFamilies()
    {
        int n = 0;
        for (const CFamily* f : *GetFamilies())
            n += (f->m_nFlags & 1u) ? 1 : 0;
        return n;
    }

    // Every file beneath the folder with its bytes; gendex.txt and
    // revision.txt without their date lines.
    static QMap<QString, QByteArray> Contents(const QString& folder)
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            QByteArray bytes = f.readAll();
            const QString name = QDir(folder).relativeFilePath(path);
            // Their first line tells when the site was written.
            if (name == "gendex.txt" || name == "revision.txt")
                bytes = bytes.mid(bytes.indexOf('\n') + 1);
            files.insert(name, bytes);
        }
        return files;
    }
};

} // namespace

TEST_F(WebWizardJobs, FinishMarksTheChosenPersonsRunsTheSiteJobAndOffersTheStartPage)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* bo = Man(QStringLiteral("Bo"));
    CPerson* cilla = Woman(QStringLiteral("Cilla"));
    Family(bo, anna, {cilla});
    Man(QStringLiteral("Dan"));
    doc->SetCurrentPerson(nullptr, anna);
    RecordingHooks recorder(GetWebExportHooks());
    SetWebExportHooks(&recorder);
    struct Case {
        int32_t format;
        const char* startPage;
        const char* written;
    };
    const Case cases[] = {{ExportFormatHTML5, "hem", "hem.html"}, {ExportFormatHTML, "ram", "ram.html"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        QTemporaryDir site;
        WebTest::CUrlCatcher urls;
        AppTest::BoxScript boxes;
        boxes.answers = {BoxButton::Yes};
        recorder.runs = 0;
        // The marked person with spouse and children.
        ASSERT_TRUE(Export(c.format, site.path(), QString::fromLatin1(c.startPage), [](CExportWizard& w) {
            while (w.GetActiveIndex() < CExportWizard::PageInclude)
                ASSERT_TRUE(Next(w));
            auto* include = w.GetPage(CExportWizard::PageInclude);
            include->GetDlgItemAs<QRadioButton>(int(IDC_EXPORT_MARKED))->click();
            // The second run finds the first one's choices.
            auto* spouses = include->GetDlgItemAs<QAbstractButton>(int(IDC_EXPORT_SPOUSES_AND_CHILDREN));
            if (!spouses->isChecked())
                spouses->click();
        }));
        ASSERT_EQ(recorder.runs, 1);
        EXPECT_EQ(recorder.persons, (QSet<const CPerson*>{anna, bo, cilla}));
        EXPECT_EQ(recorder.families.size(), 1);
        EXPECT_EQ(MarkedPersons(), 0);
        EXPECT_EQ(FlaggedFamilies(), 0);
        EXPECT_TRUE(QFileInfo::exists(site.filePath(QString::fromLatin1(c.written))));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "Klart!\n\nVill du öppna startsidan nu?");
        ASSERT_EQ(urls.opened.size(), 1);
        EXPECT_EQ(QFileInfo(urls.opened[0].toLocalFile()).canonicalFilePath(),
                  QFileInfo(site.filePath(QString::fromLatin1(c.written))).canonicalFilePath());
    }
    SetWebExportHooks(nullptr);
}

// Each export opens on its own form's defaults whatever the last export was:
// a site publishes neither confidential notes nor the living, not even as
// relatives on the others' pages; a GEDCOM file holds everything. A choice of
// the user stays for the next wizard of either kind.
TEST_F(WebWizardJobs, ASiteAndAGEDCOMFileEachTakeTheirOwnDefaultsInEitherOrder)
{
    // Olle (1850-1910) with confidential notes on himself and his birth;
    // his daughter Lisabet, born 1923, the year before the proposed year
    // (today is 2024), and not known dead, may be living; born before that
    // year, she does not show that he lived after it.
    CPerson* olle = Man(QStringLiteral("Olle"));
    CPerson* lisabet = Woman(QStringLiteral("Lisabet"));
    Family(olle, Woman(QStringLiteral("Greta")), {lisabet});
    const auto event = [](CPerson* p, int32_t type, int16_t year, const QString& secret = QString()) {
        CEvent* e = NewEvent(type);
        e->GetDate().SetExact(year, 6, 1);
        CNote note;
        note.SetText(NoteConfidential, secret);
        e->SetNote(note);
        p->GetEvents().Add(e);
    };
    event(olle, EventBirth, 1850, QStringLiteral("HEMLIG-HANDELSE"));
    event(olle, EventDeath, 1910);
    event(lisabet, EventBirth, 1923);
    CNote note;
    note.SetText(NotePublic, QStringLiteral("Snickare."));
    note.SetText(NoteConfidential, QStringLiteral("HEMLIG-PERSON"));
    olle->SetNote(note);
    doc->SetCurrentPerson(nullptr, olle);

    QTemporaryDir root;
    int runs = 0;
    // Which of the two names and the two confidential notes the export
    // holds.
    const auto run = [&](int32_t format, std::function<void(CExportWizard&)> choices = {}) {
        const QString out = root.filePath(QString::number(++runs));
        AppTest::BoxScript boxes;
        if (format == ExportFormatGEDCOM) {
            SetGEDCOMSavePrompt([&](QWidget*, const QString&) { return out; });
        } else {
            boxes.answers = {BoxButton::No};
            EXPECT_TRUE(QDir().mkpath(out));
        }
        EXPECT_TRUE(Export(format, out, QString(), choices));
        SetGEDCOMSavePrompt(nullptr);
        QByteArray all;
        if (format == ExportFormatGEDCOM)
            all = OvlTest::ReadAll(out);
        for (const QByteArray& bytes : Contents(out))
            all += bytes;
        QStringList held;
        for (const char* text : {"Olle", "Lisabet", "HEMLIG-PERSON", "HEMLIG-HANDELSE"})
            if (all.contains(text))
                held << QString::fromUtf8(text);
        return held.join(u' ');
    };
    const auto fresh = [] {
        for (const char* section : {"Export", "ExportGEDCOM", "ExportHTML", "ExportHTML5"})
            RegOpenAppKey().DeleteTree(QString::fromLatin1(section));
        GetHTMLOptions() = HTMLOptionsType();
        GetHTML5Options() = HTML5OptionsType();
    };
    const QString everything = QStringLiteral("Olle Lisabet HEMLIG-PERSON HEMLIG-HANDELSE");
    for (int32_t site : {ExportFormatHTML5, ExportFormatHTML}) {
        SCOPED_TRACE(site);
        fresh();
        EXPECT_EQ(run(site), "Olle");
        EXPECT_EQ(run(ExportFormatGEDCOM), everything);
        EXPECT_EQ(run(site), "Olle");
        fresh();
        EXPECT_EQ(run(ExportFormatGEDCOM), everything);
        EXPECT_EQ(run(site), "Olle");

        // The user shows the excluded relatives: Lisabet is named on her
        // father's page, and the choice stays for the next site.
        EXPECT_EQ(run(site, [site](CExportWizard& w) { Click(StepOf(w, site, 6), IDC_WEB_EXCLUDED_RELATIVES); }),
                  "Olle Lisabet");
        EXPECT_EQ(run(site), "Olle Lisabet");
        EXPECT_EQ(run(ExportFormatGEDCOM), everything);

        // The user's own choices in a site stand in the next site's wizard,
        // in a GEDCOM file's in the next GEDCOM file's, and neither reaches
        // the other kind; each box the user left keeps its form's default.
        fresh();
        const auto click = [](CExportWizard& w, int page, uint32_t id) {
            while (w.GetActiveIndex() < page)
                ASSERT_TRUE(Next(w));
            Click(w.GetPage(page), id);
        };
        EXPECT_EQ(run(site,
                      [&](CExportWizard& w) {
                          click(w, CExportWizard::PageExclude, IDC_EXPORT_LIVING_AFTER);
                          click(w, CExportWizard::PageGeneral, IDC_EXPORT_CONFIDENTIAL_NOTES);
                      }),
                  "Olle Lisabet HEMLIG-PERSON");
        EXPECT_EQ(run(site), "Olle Lisabet HEMLIG-PERSON");
        EXPECT_EQ(run(ExportFormatGEDCOM,
                      [&](CExportWizard& w) {
                          click(w, CExportWizard::PageGeneral, IDC_EXPORT_CONFIDENTIAL_NOTES);
                          click(w, CExportWizard::PageEvents, IDC_EXPORT_CONFIDENTIAL_NOTES);
                      }),
                  "Olle Lisabet");
        EXPECT_EQ(run(ExportFormatGEDCOM), "Olle Lisabet");
        EXPECT_EQ(run(site), "Olle Lisabet HEMLIG-PERSON");

        // A GEDCOM backup with the rule ticked and then unticked leaves the
        // next site as private as ever.
        fresh();
        const auto living = [&](CExportWizard& w) { click(w, CExportWizard::PageExclude, IDC_EXPORT_LIVING_AFTER); };
        EXPECT_EQ(run(ExportFormatGEDCOM, living), "Olle HEMLIG-PERSON HEMLIG-HANDELSE");
        EXPECT_EQ(run(ExportFormatGEDCOM, living), everything);
        EXPECT_EQ(run(site), "Olle");
        EXPECT_EQ(run(ExportFormatGEDCOM), everything);
    }
}

// A small archive with the living in every role: with every default, each
// site leaves out whom the archive's own dates show alive after the year,
// and names none of them on any page.
TEST_F(WebWizardJobs, NeitherSiteShowsWhomTheArchivesOwnDatesShowAlive)
{
    const auto dated = [](CPerson* p, int32_t type, auto set) {
        CEvent* e = NewEvent(type);
        set(e->GetDate());
        p->GetEvents().Add(e);
        return e;
    };
    const auto year = [](int16_t y) { return [y](CDate& d) { d.SetExact(y, 6, 1); }; };
    // Per (1850-1910) is the father of the undated Alvar, whose daughter Idun
    // was born 1990.
    CPerson* per = Man(QStringLiteral("Per"));
    dated(per, EventBirth, year(1850));
    dated(per, EventDeath, year(1910));
    CPerson* alvar = Man(QStringLiteral("Alvar"));
    CPerson* idun = Woman(QStringLiteral("Idun"));
    dated(idun, EventBirth, year(1990));
    Family(per, nullptr, {alvar});
    Family(alvar, nullptr, {idun});
    // The undated Hjalmar married Vendela, born 1955.
    CPerson* vendela = Woman(QStringLiteral("Vendela"));
    dated(vendela, EventBirth, year(1955));
    Family(Man(QStringLiteral("Hjalmar")), vendela);
    // Joar and Jolina married "after 1989"; Gunvor graduated "after 1975".
    CFamily* married = Family(Man(QStringLiteral("Joar")), Woman(QStringLiteral("Jolina")));
    CEvent* marriage = NewEvent(EventMarriage);
    marriage->GetDate().SetAfter(1989, 0, 0);
    married->GetEvents().Add(marriage);
    dated(Woman(QStringLiteral("Gunvor")), EventGraduation, [](CDate& d) { d.SetAfter(1975, 0, 0); });
    // Holger, born 1941, has a death dated 1906.
    CPerson* holger = Man(QStringLiteral("Holger"));
    dated(holger, EventBirth, year(1941));
    dated(holger, EventDeath, year(1906));
    // Nils has no dates and no relatives.
    Man(QStringLiteral("Nils"));
    doc->SetCurrentPerson(nullptr, per);

    for (int32_t site : {ExportFormatHTML5, ExportFormatHTML}) {
        SCOPED_TRACE(site);
        RegOpenAppKey().DeleteTree(QStringLiteral("Export"));
        const auto toExclude = [](CExportWizard& w) {
            while (w.GetActiveIndex() < CExportWizard::PageExclude)
                ASSERT_TRUE(Next(w));
        };
        // A GEDCOM file written first with the rule ticked and the year 2030
        // leaves the site its own proposed year.
        QTemporaryDir gedcom;
        SetGEDCOMSavePrompt([&](QWidget*, const QString&) { return gedcom.filePath(QStringLiteral("ut.ged")); });
        ASSERT_TRUE(Export(ExportFormatGEDCOM, QString(), QString(), [&](CExportWizard& w) {
            toExclude(w);
            Click(w.GetPage(CExportWizard::PageExclude), IDC_EXPORT_LIVING_AFTER);
            Edit(w.GetPage(CExportWizard::PageExclude), IDC_EXPORT_LIVING_AFTER_YEAR)->setText(QStringLiteral("2030"));
        }));
        SetGEDCOMSavePrompt(nullptr);
        QTemporaryDir out;
        AppTest::BoxScript boxes;
        boxes.answers = {BoxButton::No};
        QString proposed;
        ASSERT_TRUE(Export(site, out.path(), QString(), [&](CExportWizard& w) {
            toExclude(w);
            proposed = Edit(w.GetPage(CExportWizard::PageExclude), IDC_EXPORT_LIVING_AFTER_YEAR)->text();
        }));
        EXPECT_EQ(proposed, QStringLiteral("1924"));
        const QString exclude = QStringLiteral("Export\\Exclude");
        EXPECT_EQ(RegReadInt(exclude, MakeStringType(u"LivingAfterYear"), 0), 2030);
        EXPECT_EQ(RegReadInt(exclude, MakeStringType(u"WebLivingAfterYear"), 0), 1924);
        QByteArray all;
        for (const QByteArray& bytes : Contents(out.path()))
            all += bytes;
        QStringList named;
        for (const char* name : {"Per", "Nils", "Alvar", "Idun", "Hjalmar", "Vendela", "Joar", "Jolina", "Gunvor",
                                 "Holger"})
            if (QString::fromUtf8(all).contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name))))
                named << QString::fromLatin1(name);
        EXPECT_EQ(named.join(u' '), QStringLiteral("Per Nils"));
        // Per's family with the left-out Alvar shows neither partner nor
        // child: no heading stands for it.
        EXPECT_FALSE(QString::fromUtf8(all).contains(QRegularExpression(QStringLiteral("Sambo med\\s*\\?"))));
    }
}

TEST_F(WebWizardJobs, AFolderTakenByAFileAfterStepTenEndsTheJobWithTheFileError)
{
    doc->SetCurrentPerson(nullptr, Woman(QStringLiteral("Anna")));
    Man(QStringLiteral("Bo"));
    for (int32_t format : {ExportFormatHTML5, ExportFormatHTML}) {
        SCOPED_TRACE(format);
        QTemporaryDir here;
        const QString folder = here.filePath("webb");
        ASSERT_TRUE(QDir().mkdir(folder));
        AppTest::BoxScript boxes;
        Export(format, folder, QString(), {}, [folder] {
            QDir(folder).removeRecursively();
            QFile file(folder);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        });
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_TRUE(boxes.boxes[0].text.startsWith("Kan inte skapa filen " + folder)) << boxes.boxes[0].text.toStdString();
        EXPECT_EQ(MarkedPersons(), 0);
        EXPECT_TRUE(QFileInfo(folder).isFile()) << "the file stays";
    }
}

TEST_F(WebWizardJobs, TheWizardWritesTheSameSitesAsTheGeneratorsOnARealArchive)
{
    const QString royal = OvlTest::DataPath(QStringLiteral("royal92.ged"));
    ASSERT_TRUE(QFileInfo::exists(royal)) << "tests/data/royal92.ged is missing";
    SetGEDCOMFilePrompt([&](QWidget*) { return royal; });
    {
        ModalScript script([](QWidget* w) {
            if (auto* wizard = qobject_cast<CSimpleWizard*>(w)) {
                QTest::mouseClick(wizard->GetDlgItemAs<QPushButton>(Platform::ID_WIZNEXT), Qt::LeftButton);
                QTest::mouseClick(wizard->GetDlgItemAs<QPushButton>(Platform::ID_WIZFINISH), Qt::LeftButton);
            } else if (auto* information = qobject_cast<CGEDCOMInformationDialog*>(w)) {
                information->reject();
            }
        });
        ASSERT_TRUE(Platform::ExecuteCommand(doc.get(), ID_IMPORT));
    }
    SetGEDCOMFilePrompt(nullptr);
    ASSERT_GT(GetPersons()->GetCount(), 3000u);
    doc->SetCurrentPerson(nullptr, GetPersons()->GetAt(0));

    RecordingHooks recorder(GetWebExportHooks());
    SetWebExportHooks(&recorder);
    QTemporaryDir root;
    for (int32_t format : {ExportFormatHTML5, ExportFormatHTML}) {
        SCOPED_TRACE(format);
        const bool html5 = format == ExportFormatHTML5;
        const QString byWizard = root.filePath(html5 ? "html5-guide" : "ram-guide");
        const QString direct = root.filePath(html5 ? "html5-direkt" : "ram-direkt");
        ASSERT_TRUE(QDir().mkpath(byWizard));
        ASSERT_TRUE(QDir().mkpath(direct));
        AppTest::BoxScript boxes;
        boxes.answers = {BoxButton::No, BoxButton::No};
        // Texts with markup and quotes, and a start page that would leave
        // the folder.
        recorder.runs = 0;
        ASSERT_TRUE(Export(format, byWizard, QStringLiteral("../x"), [format](CExportWizard& w) {
            auto* step9 = StepOf(w, format, 9);
            ASSERT_NE(step9, nullptr);
            Edit(step9, IDC_WEB_TITLE)->setText(QStringLiteral("<b>Kungliga</b> \"släkten\" & 'andra'"));
            Edit(step9, IDC_WEB_HOME_PAGE)->setText(QStringLiteral("http://exempel.se/?a=\"b\"&c=<d>"));
        }));
        ASSERT_EQ(recorder.runs, 1);
        // A web site leaves out those who lived after the proposed year
        // unless the user chose otherwise: royal92 has both kinds.
        EXPECT_GT(recorder.persons.size(), 0);
        EXPECT_LT(recorder.persons.size(), qsizetype(GetPersons()->GetCount()));
        EXPECT_EQ(MarkedPersons(), 0);
        EXPECT_FALSE(QFileInfo::exists(root.filePath("x")) || QFileInfo::exists(root.filePath("x.html")))
            << "nothing beside the folder";
        const QMap<QString, QByteArray> wizardFiles = Contents(byWizard);
        ASSERT_GT(wizardFiles.size(), 3000);
        bool escaped = false;
        for (auto it = wizardFiles.cbegin(); it != wizardFiles.cend(); ++it) {
            EXPECT_FALSE(it.value().contains("<b>Kungliga</b>")) << it.key().toStdString();
            escaped = escaped || it.value().contains("&lt;b&gt;Kungliga&lt;/b&gt;");
        }
        EXPECT_TRUE(escaped) << "the heading is shown as typed";
        // Nor do they name them as relatives on the pages of others.
        const QStringList naming = FilesNamingTheLeftOut(wizardFiles, recorder.persons);
        EXPECT_TRUE(naming.isEmpty()) << naming.size() << " files, e.g. " << naming.mid(0, 3).join(u' ').toStdString();

        // The generator called directly with the same options and marks.
        for (CPerson* p : *GetPersons())
            if (recorder.persons.contains(p))
                p->SetMark(CPerson::MarkExport);
        for (CFamily* f : *GetFamilies())
            if (recorder.families.contains(f))
                f->m_nFlags |= 1u;
        CProgressDialog progress;
        if (html5) {
            GetHTML5Options().OutputFolder = direct;
            ASSERT_TRUE(GenerateHTML5Site(&progress, &recorder.options, GetPersons(), GetPlaces()));
        } else {
            GetHTMLOptions().OutputFolder = direct;
            CHTMLExport site;
            ASSERT_TRUE(site.ExportSite(&recorder.options, &progress, GetPersons(), GetPlaces()));
        }
        ClearExportMarks(GetPersons(), GetFamilies());
        const QMap<QString, QByteArray> directFiles = Contents(direct);
        EXPECT_EQ(wizardFiles.keys(), directFiles.keys());
        int differing = 0;
        for (auto it = wizardFiles.cbegin(); it != wizardFiles.cend(); ++it)
            if (directFiles.value(it.key()) != it.value() && ++differing <= 5)
                ADD_FAILURE() << it.key().toStdString() << " differs";
        EXPECT_EQ(differing, 0);
    }
    SetWebExportHooks(nullptr);
}
