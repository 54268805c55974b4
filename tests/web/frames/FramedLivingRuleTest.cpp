// The framed site of an archive marked by the living rule: the place list
// and the family headings keep to what the person pages show.
#include "tests/web/frames/FramedPageSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace FramedTest;

namespace {

// The family headings of a page, as the word and the partner's given name.
QStringList FamilyHeadings(const QString& page)
{
    static const QRegularExpression heading("<hr/>\r\n<h2>(\\S+ med) (?:<a [^>]*>)?(\\S+)");
    QStringList headings;
    for (auto m = heading.globalMatch(page); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        headings << match.captured(1) + u' ' + match.captured(2);
    }
    return headings;
}

} // namespace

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

    for (const auto& expected : families.Pages()) {
        const QString name = expected.person->GetGivenNamesRichText().ToString();
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(expected.person->HasMark(CPerson::MarkExport));
        const QString page = run.site.Text("p" + expected.person->m_strTransientText + ".html");
        ASSERT_FALSE(page.isEmpty());
        EXPECT_EQ(FamilyHeadings(page).join(" | ").toStdString(), expected.headings.join(" | ").toStdString());
        EXPECT_EQ(page.contains("<tr><th>Barn:</th></tr>"), expected.children) << page.toStdString();
        for (const QString& hidden : families.LeftOut())
            EXPECT_FALSE(page.contains(hidden)) << hidden.toStdString();
    }
}
