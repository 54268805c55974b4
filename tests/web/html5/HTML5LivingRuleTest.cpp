// The HTML5 site of an archive marked by the living rule: the places page
// and the family headings keep to what the person pages show.
#include "tests/web/html5/Html5PageSupport.h"

#include "web/html5/HTML5Lists.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

namespace {

// The family headings of a page, as the word and the partner's given name.
QStringList FamilyHeadings(const QString& page)
{
    static const QRegularExpression heading("<hr>\r\n<h1>(\\S+ med) (?:<a [^>]*>)?(\\S+)");
    QStringList headings;
    for (auto m = heading.globalMatch(page); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        headings << match.captured(1) + u' ' + match.captured(2);
    }
    return headings;
}

} // namespace

TEST(Html5LivingRule, PlacesPageAndFamilyHeadingsKeepToWhatThePagesShow)
{
    PageRun run;
    InstallHtml5ChartsAndLists();
    const WebTest::LivingRuleFamilies families(run.archive);
    ASSERT_FALSE(families.vera->HasMark(CPerson::MarkExport));
    ASSERT_FALSE(families.lisa->HasMark(CPerson::MarkExport));
    ASSERT_TRUE(run.archive.Generate());

    // Only Storby, with the engaged couple: Olle's marriage at Kyrkby is
    // hidden on his page, and so it is here.
    const QString places = run.site.Text("places.html");
    const QRegularExpression group("<h2>Storby</h2>\r\n<div class=\"person_table\">\r\n"
                                   "<div>[^\r]*href=\"p" + families.nils->m_strTransientText + "\\.html\"[^\r]*\r\n"
                                   "<div>[^\r]*href=\"p" + families.karin->m_strTransientText + "\\.html\"[^\r]*\r\n"
                                   "</div>\r\n");
    EXPECT_TRUE(group.match(places).hasMatch()) << places.toStdString();
    EXPECT_EQ(places.count("<h2>"), 1) << places.toStdString();
    EXPECT_FALSE(places.contains("Kyrkby")) << places.toStdString();
    EXPECT_FALSE(places.contains("Vera")) << places.toStdString();

    for (const auto& expected : families.Pages()) {
        const QString name = expected.person->GetGivenNamesRichText().ToString();
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(expected.person->HasMark(CPerson::MarkExport));
        const QString page = run.site.Text("p" + expected.person->m_strTransientText + ".html");
        ASSERT_FALSE(page.isEmpty());
        EXPECT_EQ(FamilyHeadings(page).join(" | ").toStdString(), expected.headings.join(" | ").toStdString());
        EXPECT_EQ(page.contains("<h2>Barn:</h2>"), expected.children) << page.toStdString();
        for (const QString& hidden : families.LeftOut())
            EXPECT_FALSE(page.contains(hidden)) << hidden.toStdString();
    }
}
