// The seeds of the GEDCOM target: one small file in several character sets,
// and one of names the NAME grammar refuses.
#include <QByteArray>
#include <QString>

#include <vector>

std::vector<QByteArray> MakeFuzzSeeds()
{
    const QByteArray body("0 @I1@ INDI\r\n1 NAME Anna /Sj\xE8og/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE ABT 1850\r\n"
                          "2 PLAC Uppsala\r\n1 NOTE @N1@\r\n1 FAMS @F1@\r\n0 @F1@ FAM\r\n1 WIFE @I1@\r\n"
                          "1 MARR Y\r\n0 @N1@ NOTE a\r\n1 CONC  b\r\n1 CONT c\r\n0 TRLR\r\n");
    std::vector<QByteArray> seeds;
    for (const char* set : {"ANSEL", "UTF-8", "IBMPC", "ANSI", "MACINTOSH"})
        seeds.push_back(QByteArray("0 HEAD\r\n1 SOUR X\r\n1 CHAR ") + set + "\r\n" + body);
    const QString text = QString::fromLatin1(seeds[1]);
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : text) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    seeds.push_back(utf16);
    // Names the NAME grammar refuses: a part too long, too many slashes.
    seeds.push_back("0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME " + QByteArray(130, 'a') +
                    " /B/ c/\r\n0 @I2@ INDI\r\n1 NAME a /b/ c/ d/\r\n0 @I3@ INDI\r\n1 NAME a /b/ c /d\r\n"
                    "0 TRLR\r\n");
    return seeds;
}
