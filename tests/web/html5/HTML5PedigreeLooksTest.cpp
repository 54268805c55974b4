// The HTML5 site's ancestor chart as a browser draws it: four generations
// with long place names and portraits, opened in headless Chromium at a
// phone's, a laptop's and a desktop's width. A script on the page measures
// what a reader sees: every box holds its text, a picture stands beside the
// text, each box stands at the middle of its rows, and the lines join each
// person to both parents. Pictures of the chart are saved under
// build/screenshots for a human look. Skipped when Chromium is missing.
#include "tests/web/html5/Html5PageSupport.h"

#include "app/DiagramSettings.h"
#include "web/html5/HTML5Lists.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Html5Test;

namespace {

QString Browser()
{
    // The first name found on the search path wins; the empty result is what turns the test into a
    // skip.
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

// Runs the browser headless on the file at the width; its standard output.
QString RunBrowser(const QString& browser, int width, const QStringList& arguments, const QString& file)
{
    QProcess process;
    // The measuring script runs on the load event, and the virtual time budget gives the page two
    // seconds of browser time before its DOM is printed. Hidden scrollbars leave the whole width
    // to the layout.
    process.start(browser, QStringList{u"--headless"_qs, u"--no-sandbox"_qs, u"--disable-gpu"_qs,
                                       u"--hide-scrollbars"_qs, u"--virtual-time-budget=2000"_qs,
                                       u"--window-size=%1,1000"_qs.arg(width)} +
                               arguments + QStringList{QUrl::fromLocalFile(file).toString()});
    // A browser that does not start or runs past two minutes gives an empty string, which the test
    // sees as a page without measurements. The second wait lets the killed process end before its
    // QProcess is destroyed.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Measures the chart when the page has loaded and leaves the faults found
// (or "none") in the body's data-faults attribute.
const char* const kMeasure = R"(
<script>
window.addEventListener('load', function () {
  var faults = [];
  var cells = [];
  document.querySelectorAll('.grid > div').forEach(function (cell) {
    var m = /grid-column:(\d+)\/span \d+; grid-row:(\d+)\/span (\d+)/.exec(cell.getAttribute('style'));
    var inner = cell.firstElementChild;
    if (!m || !inner) { faults.push('a cell without its place or content'); return; }
    cells.push({c: +m[1], r: +m[2], s: +m[3], kind: inner.className, cell: cell.getBoundingClientRect(),
                el: inner, rect: inner.getBoundingClientRect()});
  });
  function at(c, r, kind) { return cells.find(function (x) { return x.c == c && x.r == r && x.kind == kind; }); }
  function mid(r) { return (r.top + r.bottom) / 2; }
  function near(a, b) { return Math.abs(a - b) <= 1.5; }
  function drawn(el, sides) {
    var style = getComputedStyle(el, '::before');
    return sides.every(function (side) {
      return style['border' + side + 'Style'] == 'solid' && parseFloat(style['border' + side + 'Width']) >= 1;
    }) && el.getBoundingClientRect().width >= 8;
  }
  var boxes = 0;
  cells.forEach(function (x) {
    if (x.kind != 'box' && x.kind != 'last_box') return;
    ++boxes;
    var b = x.rect;
    var name = x.el.textContent.trim().slice(0, 24) || '(empty box)';
    x.el.querySelectorAll('.box_image, .box_icon, .box_label').forEach(function (part) {
      var r = part.getBoundingClientRect();
      if (r.width == 0 && r.height == 0) return;
      if (r.left < b.left - 0.5 || r.right > b.right + 0.5 || r.top < b.top - 0.5 || r.bottom > b.bottom + 0.5)
        faults.push(part.className + ' out of its box: ' + name);
    });
    var label = x.el.querySelector('.box_label');
    if (label && (label.scrollHeight > label.clientHeight + 1 || label.scrollWidth > label.clientWidth + 1))
      faults.push('text cut: ' + name);
    var img = x.el.querySelector('.box_image img');
    if (img && label && label.textContent && img.getBoundingClientRect().right > label.getBoundingClientRect().left + 0.5)
      faults.push('the picture lies over the text: ' + name);
    if (!near(mid(b), mid(x.cell)))
      faults.push('not at the middle of its rows: ' + name);
    var line = at(x.c + 1, x.r, 'parents_line');
    if (!line) return;
    var father = at(x.c + 2, x.r, 'father_lines');
    var mother = at(x.c + 2, x.r + x.s / 2, 'mother_lines');
    if (!father || !mother) { faults.push('no bracket: ' + name); return; }
    if (!drawn(line.el, ['Top']) || !drawn(father.el, ['Top', 'Left']) || !drawn(mother.el, ['Bottom', 'Left']))
      faults.push('lines not drawn: ' + name);
    if (!near(line.rect.left, b.right) || !near(line.rect.right, father.rect.left))
      faults.push('the line to the parents does not reach from the box to the bracket: ' + name);
    if (!near(mid(line.rect), mid(b)) || !near(father.rect.bottom, mid(b)) || !near(mother.rect.top, mid(b)))
      faults.push('the bracket misses the line of ' + name);
    [[father, x.r], [mother, x.r + x.s / 2]].forEach(function (pair) {
      var parent = at(x.c + 3, pair[1], 'box') || at(x.c + 3, pair[1], 'last_box');
      if (!parent) { faults.push('a parent box missing: ' + name); return; }
      if (!near(pair[0].rect.right, parent.rect.left) || !near(mid(pair[0].rect), mid(parent.rect)))
        faults.push('the bracket misses a parent of ' + name);
    });
  });
  if (boxes == 0) faults.push('no boxes');
  document.body.setAttribute('data-faults', faults.length ? faults.join(' | ') : 'none');
});
</script>
)";

} // namespace

// The chart page that Generate writes is copied with the measuring script added, opened once for
// each width and judged from the DOM that the browser prints. A fault therefore arrives as text in
// an attribute, and "none" is the one passing answer.
TEST(Html5PedigreeLooks, BoxesHoldTheirTextAndLinesJoinEachPersonToHisParents)
{
    const QString browser = Browser();
    if (browser.isEmpty())
        GTEST_SKIP() << "Chromium is not installed";
    PageRun page;
    InstallHtml5ChartsAndLists();
    DiagramTest::SettingsScope settings;
    g_diagramSettings.m_bShowSex = true;
    g_diagramSettings.m_bShowPhoto = true;
    GetHTML5Options().ExportPhotos = true;
    // Matches the tree built below: the root and three rounds of parents, 1 + 2 + 4 + 8 = 15
    // persons in four generations.
    GetHTML5Options().MaxPedigreeChartGenerations = 4;
    CPlace* kensington = AddPlace(u"Kensington Palace, London, Middlesex, England"_qs);
    CPlace* osborne = AddPlace(u"Osborne House, East Cowes, Isle of Wight, England"_qs);
    // Four full generations above the root; a portrait on every third.
    std::vector<CPerson*> generation{page.archive.Exported(u"Victoria Alexandrina"_qs, CPerson::Woman)};
    CPerson* root = generation.front();
    int made = 0;
    for (int g = 1; g < 4; ++g) {
        std::vector<CPerson*> parents;
        // Each child gets a father and then a mother, with a running number in the name: the
        // root's parents are 1 and 2, the last couple 13 and 14.
        for (CPerson* child : generation) {
            CPerson* father = page.archive.Exported(u"Edward Augustus Frederick %1"_qs.arg(++made), CPerson::Man);
            CPerson* mother = page.archive.Exported(u"Maria Louisa Victoria %1"_qs.arg(++made), CPerson::Woman);
            page.archive.Family(father, mother, {child});
            parents.push_back(father);
            parents.push_back(mother);
        }
        generation = parents;
    }
    int n = 0;
    for (CPerson* p : *GetPersons()) {
        // The years step back by 25 with n % 4, so births run 1819, 1794, 1769, 1744 and start
        // over. The deaths move in step, and each life lasts 82 years.
        AddEvent(p->GetEvents(), 6, int16_t(1819 - 25 * (n % 4)), kensington);
        AddEvent(p->GetEvents(), 17, int16_t(1901 - 25 * (n % 4)), osborne);
        // The increment counts the persons without a portrait too, so the pictures become
        // portratt1.jpg, portratt4.jpg and so on.
        if (n++ % 3 == 0)
            page.Picture(p, u"portratt%1.jpg"_qs.arg(n), 60, 80, "JPG");
    }
    ASSERT_TRUE(page.archive.Generate());
    const QString chart = page.site.Folder() + u"/a"_qs + root->m_strTransientText + u".html"_qs;
    QFile file(chart);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << chart.toStdString();
    QString text = QString::fromUtf8(file.readAll());
    // Without a picture, the script's check that no picture lies over the text would pass with
    // nothing to test.
    ASSERT_TRUE(text.contains(u"<img src="_qs)) << "the chart shows portraits";
    ASSERT_TRUE(page.site.Files().contains(u"style.css"_qs)) << page.site.Files().join(u' ').toStdString();
    // The script reads each cell's place from its style attribute and finds the neighbours by
    // counting: from a box in column c the line is at c + 1, the brackets at c + 2 and the parents
    // at c + 3. The father starts at the box's first row, the mother half its span further down.
    // The root spans eight rows from row 1, so the parents start at rows 1 and 5. A change to the
    // grid arithmetic needs the same change in the script.
    text.replace(u"</body>"_qs, QString::fromLatin1(kMeasure) + u"</body>"_qs);
    // Saved beside the generated page, so that relative references such as those to the pictures
    // still resolve.
    const QString measured = page.site.Folder() + u"/measured.html"_qs;
    QFile out(measured);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    // The browser is another process and reads the file from disk, so the text has to be flushed
    // first.
    out.close();
    const QString screenshots = QCoreApplication::applicationDirPath() + u"/screenshots"_qs;
    QDir().mkpath(screenshots);
    // The script names the attribute in single quotes with no equals sign after it, so the pattern
    // cannot match the script's own text, which the printed DOM also holds.
    static const QRegularExpression faultsAttribute(u"data-faults=\"([^\"]*)\""_qs);
    for (const int width : {390, 1280, 1920}) {
        SCOPED_TRACE(width);
        const QString shot = u"--screenshot=%1/html5-pedigree-%2.png"_qs.arg(screenshots).arg(width);
        const QRegularExpressionMatch m =
            faultsAttribute.match(RunBrowser(browser, width, {u"--dump-dom"_qs, shot}, measured));
        // No match means that the browser gave no output or that the script stopped before its
        // last statement; faults in the chart itself show up in the next check.
        ASSERT_TRUE(m.hasMatch()) << "the browser did not measure the chart";
        EXPECT_EQ(m.captured(1).toStdString(), "none");
    }
}
