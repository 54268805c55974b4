// The program's icon set as a whole: every icon id that the code and the
// resource scripts name has a picture at the small and the large edge, our
// own pictures read in light and dark themes, and a damaged or missing
// picture gives no icon rather than a broken one.
#include "foundation/Icons.h"
#include "platform/DialogScript.h"
#include "platform/ResourceScript.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

using namespace Tolvhus;

namespace {

// Every IDI_ name of the folders' id headers, with its number.
std::map<QString, uint32_t> NamedIconIds()
{
    std::map<QString, uint32_t> ids;
    const QString root = OvlTest::SourceDir();
    const QRegularExpression named(QStringLiteral(R"(\b(IDI_\w+)\s*=\s*(\d+)\b)"));
    QDirIterator it(root, {QStringLiteral("*Ids.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (relative.startsWith(QStringLiteral("build")) || relative.startsWith(QStringLiteral("tests/")))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = named.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            ids[match.captured(1) + QStringLiteral(" (") + relative + u')'] = match.captured(2).toUInt();
        }
    }
    return ids;
}

// The icons that the dialog templates show in icon statics (the text is the
// icon's id, with or without a "#").
std::map<QString, uint32_t> ScriptIconIds()
{
    std::map<QString, uint32_t> ids;
    const auto& dialogs = Platform::CResourceScripts::Instance().GetWindowResources().m_dialogs;
    for (auto it = dialogs.cbegin(); it != dialogs.cend(); ++it) {
        for (const Platform::CDialogItem& item : it->m_items) {
            if (item.m_class.compare(QStringLiteral("Static"), Qt::CaseInsensitive) != 0 ||
                (item.m_nStyle & 0x1F) != Platform::Style::SS_ICON)
                continue;
            QString text = item.m_text;
            if (text.startsWith(u'#'))
                text.remove(0, 1);
            bool ok = false;
            const uint32_t id = text.toUInt(&ok);
            if (ok)
                ids[QStringLiteral("dialog %1 control %2").arg(it.key()).arg(item.m_nID)] = id;
        }
    }
    return ids;
}

// True when the picture has some opaque pixel that differs clearly from the
// background colour it is drawn on.
bool StandsOut(const QPixmap& pixmap, QColor background)
{
    QImage canvas(pixmap.size(), QImage::Format_RGB32);
    canvas.fill(background);
    {
        QPainter p(&canvas);
        p.drawPixmap(0, 0, pixmap);
    }
    int contrasting = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QColor c = canvas.pixelColor(x, y);
            const int d = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                          std::abs(c.blue() - background.blue());
            if (d >= 120)
                ++contrasting;
        }
    // At least a few pixels' worth of the picture.
    return contrasting * 40 >= canvas.width() * canvas.height();
}

const QColor kLight(0xf6, 0xf5, 0xf4);
const QColor kDark(0x24, 0x24, 0x24);

// The window text colour of the light and the dark theme.
void UseTextColour(const QColor& colour)
{
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::WindowText, colour);
    QGuiApplication::setPalette(palette);
}

} // namespace

TEST(IconSet, EveryNamedIconIdHasAPictureAtBothEdges)
{
    SetUpIconTheme();
    const QList<uint32_t> table = GetIconIds();
    ASSERT_GE(table.size(), 100) << "resources/icons/icons.txt was not read";
    std::map<QString, uint32_t> wanted = NamedIconIds();
    const std::map<QString, uint32_t> scripts = ScriptIconIds();
    wanted.insert(scripts.begin(), scripts.end());
    for (const auto& [name, id] : wanted)
        EXPECT_TRUE(table.contains(id)) << name.toStdString() << " = " << id << " has no entry in icons.txt";
    for (uint32_t id : table) {
        for (int edge : {16, 32}) {
            const QIcon icon = LoadIconAtEdge(id, edge);
            ASSERT_FALSE(icon.isNull()) << "icon " << id << " has no picture at " << edge << " pixels";
            const QPixmap pixmap = icon.pixmap(edge);
            EXPECT_EQ(pixmap.size(), QSize(edge, edge)) << id;
            EXPECT_TRUE(StandsOut(pixmap, kLight)) << "icon " << id << " is blank at " << edge;
        }
    }
}

TEST(IconSet, PicturesReadOnLightAndDarkBackgrounds)
{
    SetUpIconTheme();
    const QPalette saved = QGuiApplication::palette();
    // Symbolic theme icons take the theme's text colour; our own pictures
    // carry colours that stand out from both backgrounds.
    for (const auto& [text, background] : {std::pair{QColor(Qt::black), kLight}, std::pair{QColor(Qt::white), kDark}}) {
        UseTextColour(text);
        for (uint32_t id : GetIconIds())
            for (int edge : {16, 32})
                EXPECT_TRUE(StandsOut(LoadIconAtEdge(id, edge).pixmap(edge), background))
                    << "icon " << id << " at " << edge << " on " << background.name().toStdString();
    }
    // The toolbar's open button in both themes: dark on light, light on dark.
    UseTextColour(Qt::white);
    const QImage onDark = LoadIconAtEdge(310, 16).pixmap(16).toImage();
    UseTextColour(Qt::black);
    const QImage onLight = LoadIconAtEdge(310, 16).pixmap(16).toImage();
    QGuiApplication::setPalette(saved);
    auto brightest = [](const QImage& image) {
        int best = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128)
                    best = std::max(best, qGray(image.pixel(x, y)));
        return best;
    };
    EXPECT_GT(brightest(onDark), 200);
    EXPECT_LT(brightest(onLight), 60);
}

TEST(IconSet, DamagedOrMissingPicturesGiveNoIcon)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dir = folder.path();
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("good.svg"), OvlTest::ReadAll(OvlTest::SourceDir() + QStringLiteral("/resources/icons/man.svg")));
    write(QStringLiteral("cut.svg"), QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" heig"));
    write(QStringLiteral("noise.png"), QByteArray("\x89PNG\r\n\x1a\n garbage"));
    write(QStringLiteral("empty.svg"), QByteArray());

    EXPECT_FALSE(GetIconTablePicture(QStringLiteral("1 good.svg"), dir, 16).isNull());
    EXPECT_FALSE(GetIconTablePicture(QStringLiteral("1 theme:no-such-icon-anywhere good.svg"), dir, 32).isNull());
    for (const char* line : {"1 cut.svg", "1 noise.png", "1 empty.svg", "1 missing.svg", "1 theme:no-such-icon-anywhere",
                             "1", "# 1 good.svg", "x good.svg"})
        EXPECT_TRUE(GetIconTablePicture(QString::fromLatin1(line), dir, 16).isNull()) << line;
    EXPECT_TRUE(GetIconTablePicture(QStringLiteral("1 good.svg"), dir, 0).isNull());
    // An id without an entry is no icon either.
    EXPECT_TRUE(LoadIconAtEdge(1, 16).isNull());
}

// One sheet with every icon at 16 and 32 pixels on a light and a dark
// background, for a human look: build/screenshots/icon-set.png.
TEST(IconSet, SheetForAHumanLook)
{
    SetUpIconTheme();
    const QPalette saved = QGuiApplication::palette();
    const QList<uint32_t> ids = GetIconIds();
    const int columns = 4;
    const int cellWidth = 170;
    const int rowHeight = 40;
    const int rows = int((ids.size() + columns - 1) / columns);
    QImage sheet(columns * cellWidth, rows * rowHeight + 8, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(12);
    p.setFont(font);
    for (int i = 0; i < ids.size(); ++i) {
        const int x = (i / rows) * cellWidth;
        const int y = (i % rows) * rowHeight + 4;
        p.setPen(Qt::black);
        p.drawText(QRect(x + 4, y, 34, 32), Qt::AlignVCenter | Qt::AlignRight, QString::number(ids[i]));
        // Light half, then dark half; symbolic icons in each theme's text colour.
        p.fillRect(x + 42, y - 2, 60, 36, kLight);
        p.fillRect(x + 104, y - 2, 60, 36, kDark);
        UseTextColour(Qt::black);
        p.drawPixmap(x + 46, y + 8, LoadIconAtEdge(ids[i], 16).pixmap(16));
        p.drawPixmap(x + 66, y, LoadIconAtEdge(ids[i], 32).pixmap(32));
        UseTextColour(Qt::white);
        p.drawPixmap(x + 108, y + 8, LoadIconAtEdge(ids[i], 16).pixmap(16));
        p.drawPixmap(x + 128, y, LoadIconAtEdge(ids[i], 32).pixmap(32));
    }
    p.end();
    QGuiApplication::setPalette(saved);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(sheet.save(folder + QStringLiteral("/icon-set.png")));

    // The program's bitmaps beside them: the sample portrait and the sex
    // symbols of the diagrams, at their own size and at 16 pixels.
    QImage bitmaps(360, 190, QImage::Format_RGB32);
    bitmaps.fill(Qt::white);
    QPainter b(&bitmaps);
    int x = 8;
    for (const char* name : {"sample-portrait", "man", "woman"}) {
        const QImage image(QStringLiteral(":/bitmaps/%1.bmp").arg(QLatin1String(name)));
        ASSERT_FALSE(image.isNull()) << name;
        b.drawImage(x, 8, image);
        b.drawImage(QRect(x, 8 + image.height() + 4, 16, 16), image);
        x += image.width() + 16;
    }
    b.end();
    ASSERT_TRUE(bitmaps.save(folder + QStringLiteral("/bitmaps.png")));
}
