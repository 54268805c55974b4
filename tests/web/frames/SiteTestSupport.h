// What the web-site tests share: the start page the end question opens, a
// folder of its own for the written site with its files read back, and an
// archive in a document whose persons are marked for the site.
#pragma once

#include "tests/diagrams/DiagramTestSupport.h"

#include "gedcom/GEDCOMExport.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/ExportOptions.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Place.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <vector>

namespace WebTest {

using namespace Tolvhus;

// Notes the pages the end question opens. The desktop calls a signal of a
// text browser that carries the address, so no class of the tests' own
// needs the meta-object compiler.
class CUrlCatcher {
public:
    CUrlCatcher()
    {
        QObject::connect(&m_browser, &QTextBrowser::anchorClicked, [this](const QUrl& url) { opened << url; });
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "anchorClicked");
    }
    ~CUrlCatcher() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    CUrlCatcher(const CUrlCatcher&) = delete;
    CUrlCatcher& operator=(const CUrlCatcher&) = delete;
    QList<QUrl> opened;

private:
    QTextBrowser m_browser;
};

// A new folder for the site and the pages the end question opens.
class SiteFolder {
public:
    QString Folder() const { return m_dir.path(); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QByteArray Bytes(const QString& name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Text(const QString& name) const { return QString::fromUtf8(Bytes(name)); }
    QStringList Lines(const QString& name) const { return Text(name).split(QStringLiteral("\r\n")); }
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    CUrlCatcher urls;

private:
    QTemporaryDir m_dir;
};

// A document's archive with persons for the site.
struct ExportArchive : DiagramTest::Archive {
    ExportOptionsType job;
    CPerson* Exported(const QString& name, int32_t sex)
    {
        CPerson* p = Person(name, sex);
        p->SetMark(CPerson::MarkExport);
        return p;
    }
};

// Three families, marked by the export's rule "Ta inte med personer som
// levde efter år" 1926: Olle (1850-1910) married at Kyrkby to Vera, born
// 1880 and not known dead, who is left out; Per (1860-1920) and Stina
// (1865-1925), whose only child Lisa, born 1900 and not known dead, is left
// out; and Nils (1800-1870) and Karin
// (1805-1880), engaged at Storby, whose child is Per: a family that is kept
// whole. Karl (1840-1900) has two families without a partner: one whose
// only child Tora, born 1880 and not known dead, is left out, and one with a
// marriage in 1870.
struct LivingRuleFamilies {
    // What a kept person's page shows of its families: the heading of each
    // family shown, as its word and the partner's given name ("Barn med
    // Karin"), and whether children are listed.
    struct PageType {
        CPerson* person;
        QStringList headings;
        bool children;
    };

    CPerson* olle;
    CPerson* vera;
    CPerson* per;
    CPerson* stina;
    CPerson* lisa;
    CPerson* nils;
    CPerson* karin;
    CPerson* karl;
    CPerson* tora;

    explicit LivingRuleFamilies(ExportArchive& archive)
    {
        const auto person = [&](const char* name, int32_t sex, int16_t born, int16_t died) {
            CPerson* p = archive.Person(QString::fromUtf8(name), sex);
            Dated(p->GetEvents(), EventBirth, born);
            if (died != 0)
                Dated(p->GetEvents(), EventDeath, died);
            return p;
        };
        olle = person("Olle", CPerson::Man, 1850, 1910);
        vera = person("Vera", CPerson::Woman, 1880, 0);
        per = person("Per", CPerson::Man, 1860, 1920);
        stina = person("Stina", CPerson::Woman, 1865, 1925);
        lisa = person("Lisa", CPerson::Woman, 1900, 0);
        nils = person("Nils", CPerson::Man, 1800, 1870);
        karin = person("Karin", CPerson::Woman, 1805, 1880);
        Dated(archive.Family(olle, vera, {})->GetEvents(), EventMarriage, 1900)->SetPlace(Place("Kyrkby"));
        archive.Family(per, stina, {lisa});
        Dated(archive.Family(nils, karin, {per})->GetEvents(), EventEngagement, 1825)->SetPlace(Place("Storby"));
        karl = person("Karl", CPerson::Man, 1840, 1900);
        tora = person("Tora", CPerson::Woman, 1880, 0);
        archive.Family(karl, nullptr, {tora});
        Dated(archive.Family(karl, nullptr, {})->GetEvents(), EventMarriage, 1870);
        ExportSelectionType selection;
        selection.LivingAfter = true;
        selection.LivingAfterYear = 1926;
        MarkForExport(selection, *GetPersons(), *GetFamilies(), nullptr, nullptr);
    }

    // Olle's marriage is hidden with Vera, and with it Kyrkby; Per and Stina
    // list no child, so they are only partners. Karl's family with Tora
    // shows neither partner nor child: it has no heading; his marriage has.
    std::vector<PageType> Pages() const
    {
        return {{olle, {}, false},
                {per, {QStringLiteral("Sambo med Stina")}, false},
                {stina, {QStringLiteral("Sambo med Per")}, false},
                {nils, {QStringLiteral("Barn med Karin")}, true},
                {karin, {QStringLiteral("Barn med Nils")}, true},
                {karl, {QStringLiteral("Äktenskap med ?")}, false}};
    }
    // The persons the rule leaves out, whom no kept person's page names.
    QStringList LeftOut() const { return {QStringLiteral("Vera"), QStringLiteral("Lisa"), QStringLiteral("Tora")}; }

    // Each kept person's page as `site` reads it: its family headings, as
    // `heading` captures the word and the partner's given name, and whether
    // the `children` heading stands on it; none names a person left out.
    template <typename Site>
    void ExpectPages(const Site& site, const QRegularExpression& heading, const QString& children) const
    {
        for (const PageType& expected : Pages()) {
            SCOPED_TRACE(expected.person->GetGivenNamesRichText().ToString().toStdString());
            ASSERT_TRUE(expected.person->HasMark(CPerson::MarkExport));
            const QString page = site.Text("p" + expected.person->m_strTransientText + ".html");
            ASSERT_FALSE(page.isEmpty());
            QStringList headings;
            for (auto m = heading.globalMatch(page); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                headings << match.captured(1) + u' ' + match.captured(2);
            }
            EXPECT_EQ(headings.join(" | ").toStdString(), expected.headings.join(" | ").toStdString());
            EXPECT_EQ(page.contains(children), expected.children) << page.toStdString();
            for (const QString& hidden : LeftOut())
                EXPECT_FALSE(page.contains(hidden)) << hidden.toStdString();
        }
    }

private:
    static CEvent* Dated(CEvents& events, int32_t type, int16_t year)
    {
        CEvent* event = NewEvent(type);
        event->GetDate().SetExact(year, 5, 1);
        events.Add(event);
        return event;
    }
    static CPlace* Place(const QString& name)
    {
        CPlace* place = NewPlace();
        place->SetName(name);
        GetPlaces()->Add(place);
        return place;
    }
};

} // namespace WebTest
