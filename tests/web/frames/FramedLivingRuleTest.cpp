// The framed site of an archive marked by the living rule: the place list
// and the family headings keep to what the person pages show.
#include "tests/web/frames/FramedPageSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace FramedTest;

TEST(FramedLivingRule, PlaceListAndFamilyHeadingsKeepToWhatThePagesShow)
{
    PageRun run;
    const WebTest::LivingRuleFamilies families(run.archive);
    ASSERT_FALSE(families.vera->HasMark(CPerson::MarkExport));
    ASSERT_FALSE(families.lisa->HasMark(CPerson::MarkExport));
    BoxAnswers boxes;
    boxes.answers = {Platform::BoxButton::No};
    ASSERT_TRUE(run.archive.Export());

    // Only Storby, with the engaged couple: Olle's marriage at Kyrkby is
    // hidden on his page, and so it is here.
    const QString list = run.site.Text("placelist.html");
    const QRegularExpression rows("<div class='catalog'>\r\n<table>\r\n<tr><th>Storby</th></tr>\r\n"
                                  "<tr><td>[^\r]*href='p" + families.nils->m_strTransientText + "\\.html'[^\r]*\r\n"
                                  "<tr><td>[^\r]*href='p" + families.karin->m_strTransientText + "\\.html'[^\r]*\r\n"
                                  "</table>");
    EXPECT_TRUE(rows.match(list).hasMatch()) << list.toStdString();
    EXPECT_FALSE(list.contains("Kyrkby")) << list.toStdString();
    EXPECT_FALSE(list.contains("Vera")) << list.toStdString();

    families.ExpectPages(run.site,
                         QRegularExpression("<hr/>\r\n<h2>(\\S+ med) +(?:<a [^>]*>)?([^\\s<]+)"),
                         QStringLiteral("<tr><th>Barn:</th></tr>"));
}
