// The HTML5 site of an archive marked by the living rule: the places page
// and the family headings keep to what the person pages show.
#include "tests/web/html5/Html5PageSupport.h"

#include "web/html5/HTML5Lists.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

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

    families.ExpectPages(run.site,
                         QRegularExpression("<hr>\r\n<h1>(\\S+ med) +(?:<a [^>]*>)?([^\\s<]+)"),
                         QStringLiteral("<h2>Barn:</h2>"));
}
