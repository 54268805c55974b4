// The HTML5 site's style sheet, script and icons: the templates, their
// placeholders, the menu lines and the pictures' bytes.
#include "tests/web/html5/Html5TestSupport.h"

#include "foundation/ResourceData.h"
#include "web/frames/WebIds.h"
#include "web/html5/Html5Ids.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

namespace {

// The block's pointer and size are copied into a byte array of its own, so the result stays valid
// whatever happens to the block. The tests use it as the reference that written files are compared
// with.
QByteArray Resource(uint32_t id, const char16_t* type)
{
    // The type comes as a bare UTF-16 pointer, so its length is counted up to the terminating
    // null: u"TEXT" gives 4 and u"PNG" gives 3.
    const ResourceBlockType block = LoadResourceBlock(id, StringType<char16_t>(type, int32_t(std::char_traits<char16_t>::length(type))));
    return QByteArray(reinterpret_cast<const char*>(block.m_pData), qsizetype(block.m_nSize));
}

// Writes the script with a fresh set of written files and reads it back from the output folder in
// the options, so a test sets its options before the call. A file that cannot be opened gives an
// empty string, which the menu test asserts against.
QString WrittenScript(bool places, bool occupations, bool causes, bool photos)
{
    const std::unique_ptr<CAVLTree> written = NewWrittenFilesSet();
    WriteHtml5Script(*written, places, occupations, causes, photos);
    QFile f(GetHTML5Options().OutputFolder + "/script.js");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(Html5StyleScript, TemplatesKeepTheirLineRules)
{
    const QRegularExpression placeholder("\\$[A-Za-z]+\\$");
    for (uint32_t id : {IDR_HTML5_STYLE_TEMPLATE, IDR_HTML5_SCRIPT_TEMPLATE}) {
        const QByteArray bytes = Resource(id, u"TEXT");
        ASSERT_FALSE(bytes.isEmpty()) << id;
        EXPECT_TRUE(bytes.endsWith("\r\n")) << id;
        // Equal counts mean that no line feed stands without its carriage return.
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << id;
        // A tab fails here as well, so indentation has to be spaces. Bytes from 0x80 up fail
        // whether char is signed (negative, below 0x20) or unsigned (above 0x7e).
        for (char c : bytes)
            ASSERT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7f)) << id << ": not plain ASCII";
        // Splitting at the line feed leaves the carriage return on each line and an empty last
        // piece. Neither disturbs the trimmed test or the placeholder count.
        for (const QByteArray& line : bytes.split('\n')) {
            const QString text = QString::fromLatin1(line);
            const qsizetype count = text.count(placeholder);
            EXPECT_FALSE(text.trimmed().startsWith('$')) << text.toStdString();
            // Only the style template is held to one placeholder a line; a script line may carry
            // several.
            if (id == IDR_HTML5_STYLE_TEMPLATE) {
                EXPECT_LE(count, 1) << text.toStdString();
            }
        }
    }
}

TEST(Html5StyleScript, StyleSheetTakesTheSchemeEverywhere)
{
    SiteScope site;
    HTML5OptionsType& options = GetHTML5Options();
    options.Topic.FontFace1.clear();
    // Three different channel values, so a swap of red and blue would show as #563412 instead of
    // the expected #123456.
    options.Box.TextColor = RGB(0x12, 0x34, 0x56);
    const std::unique_ptr<CAVLTree> written = NewWrittenFilesSet();
    WriteHtml5StyleSheet(*written);
    const QString css = site.Text("style.css");
    const QString original = QString::fromLatin1(Resource(IDR_HTML5_STYLE_TEMPLATE, u"TEXT"));
    // An unknown placeholder is left standing, as the $Nothing$ line below shows, so a misspelt
    // name in the template would be caught here.
    EXPECT_FALSE(css.contains('$'));
    EXPECT_EQ(css.count("\r\n"), original.count("\r\n")) << "lines, comments and indentation kept";
    EXPECT_TRUE(css.contains("/* ---- Global"));
    EXPECT_TRUE(css.contains("  background-color: #E9E9E9;")) << "the header preset";
    EXPECT_TRUE(css.contains("  font-family: ;")) << "no topic face";
    EXPECT_TRUE(css.contains("  font-family: 'Verdana','Arial';"));
    EXPECT_TRUE(css.contains("  color: #123456;"));
    EXPECT_TRUE(written->Contains("style.css"));

    EXPECT_EQ(FillStyleSheetLine("  color: $HeaderTextColor$;\r\n"), "  color: #707070;\r\n");
    EXPECT_EQ(FillStyleSheetLine("  a: $Nothing$;\r\n"), "  a: $Nothing$;\r\n");
    EXPECT_EQ(FillStyleSheetLine(""), "");
}

TEST(Html5StyleScript, MenuLinesByTheFlagsAndTheHomePage)
{
    SiteScope site;
    HTML5OptionsType& options = GetHTML5Options();
    const QString node = QStandardPaths::findExecutable("node");
    for (const char* home : {"", "http://example.org/~me/?a=1&b='2'"}) {
        options.HomePage = home;
        // The four low bits cover all sixteen combinations: flags 5, for example, is places and
        // causes without occupations and photos.
        for (int flags = 0; flags < 16; ++flags) {
            const bool places = flags & 1, occupations = flags & 2, causes = flags & 4, photos = flags & 8;
            const QString script = WrittenScript(places, occupations, causes, photos);
            ASSERT_FALSE(script.isEmpty());
            EXPECT_FALSE(script.contains('$')) << flags;
            EXPECT_EQ(script.contains("places.html"), places);
            EXPECT_EQ(script.contains("occupations.html"), occupations);
            EXPECT_EQ(script.contains("causes_of_death.html"), causes);
            EXPECT_EQ(script.contains("photos1.html"), photos);
            EXPECT_TRUE(script.contains("persons.html'>Personer</a>"));
            // The close button's line is the anchor for finding the first menu line. Section 0 of
            // the rest is the end of that line, and section 1 is the line after it.
            const qsizetype close = script.indexOf("&times;</a>\" +\r\n");
            ASSERT_GT(close, 0);
            const QString next = script.mid(close).section("\r\n", 1, 1).trimmed();
            if (*home)
                EXPECT_EQ(next, "\"  <a href='http://example.org/&#126;me/?a=1&amp;b=&#39;2&#39;'>Hemsida</a>\" +");
            else
                EXPECT_EQ(next, "\"  <a href='default.html'>Start</a>\" +");
            // Without node the text checks still run for all 32 rounds; the skip is reported only
            // after the loops.
            if (node.isEmpty())
                continue;
            QProcess check;
            // With --check node parses the script without running it, so no browser objects are
            // needed.
            check.start(node, {"--check", site.Path("script.js")});
            ASSERT_TRUE(check.waitForFinished(30000));
            EXPECT_EQ(check.exitCode(), 0) << flags << ": " << check.readAllStandardError().toStdString();
        }
    }
    if (node.isEmpty())
        GTEST_SKIP() << "node is not installed: the script's syntax was not checked";
}

TEST(Html5StyleScript, ScriptValuesCannotBreakTheString)
{
    SiteScope site;
    HTML5OptionsType& options = GetHTML5Options();
    // The title has to pass two layers: its markup characters become HTML entities, and its
    // backslash is doubled for the script's string, so A\x is expected as A\\x in the file.
    options.Title = "Ek & \"Ask\" <A\\x>";
    // A raw apostrophe would end the single-quoted href, hence the entity expected below.
    options.StartPage = "it's.html";
    // The menu labels are expected in English with this value, while the menu test, which leaves
    // the language alone, expects Personer.
    options.Language = 1033;
    const QString script = WrittenScript(true, true, true, true);
    EXPECT_TRUE(script.contains("<div class='header_title'>Ek &amp; &quot;Ask&quot; &lt;A\\\\x&gt;</div>"))
        << script.toStdString();
    EXPECT_TRUE(script.contains("<a href='it&#39;s.html'>Start</a>"));
    EXPECT_TRUE(script.contains("places.html'>Places</a>"));
    EXPECT_TRUE(script.contains("occupations.html'>Occupations</a>"));
    EXPECT_TRUE(script.contains("causes_of_death.html'>Causes of death</a>"));
    EXPECT_TRUE(script.contains("photos1.html'>Photos</a>"));
    const QString node = QStandardPaths::findExecutable("node");
    if (node.isEmpty())
        GTEST_SKIP() << "node is not installed: the script's syntax was not checked";
    QProcess check;
    check.start(node, {"--check", site.Path("script.js")});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
}

TEST(Html5StyleScript, IconsAreTheResourcesBytes)
{
    SiteScope site;
    const std::unique_ptr<CAVLTree> written = NewWrittenFilesSet();
    WriteHtml5Icons(*written);
    const std::pair<uint32_t, QString> icons[] = {
        {IDR_HTML5_ICON_NONE, "icon_none.png"},        {IDR_HTML5_ICON_LOGO, "icon_logo.png"},
        {IDR_WEB_ICON_MALE, "icon_male.png"},          {IDR_WEB_ICON_FEMALE, "icon_female.png"},
        {IDR_WEB_ICON_ANCESTOR, "icon_ancestor.png"}, {IDR_WEB_ICON_DESCENDANT, "icon_descendant.png"}};
    for (const auto& [id, name] : icons) {
        const QByteArray bytes = Resource(id, u"PNG");
        // This has to stop the test on an empty resource, because two empty arrays would compare
        // equal on the next line.
        ASSERT_TRUE(bytes.startsWith("\x89PNG")) << name.toStdString();
        EXPECT_EQ(site.Bytes(name), bytes) << name.toStdString();
        EXPECT_TRUE(written->Contains(name));
        const QImage image = QImage::fromData(bytes);
        EXPECT_EQ(image.size(), id == IDR_HTML5_ICON_LOGO ? QSize(182, 173) : QSize(64, 64)) << name.toStdString();
        EXPECT_TRUE(image.hasAlphaChannel());
    }
}
