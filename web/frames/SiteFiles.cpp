#include "web/frames/SiteFiles.h"

#include "dates/Date.h"
#include "foundation/Language.h"
#include "foundation/Paths.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "foundation/Version.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "web/frames/WebFunctions.h"
#include "web/frames/WebIds.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace Tolvhus {

namespace {

constexpr int32_t BirthEvent = 6;
constexpr int32_t DeathEvent = 17;

QString PathIn(const QString& folder, const QString& name)
{
    return folder + u'\\' + name;
}

// The entries of the folder in the order the file system gives them; none
// when it cannot be listed.
template <typename F>
void ForEachEntry(const QString& folder, F&& visit)
{
    const QString path = CSimpleFile::ToSystemPath(folder);
    if (!QFileInfo(path).isDir())
        return;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        visit(it.fileInfo());
    }
}

// No folder, no hidden file (a leading "."), no file without the owner's
// write permission; a symbolic link stands for itself.
bool IsPlainFile(const QFileInfo& entry)
{
    if (entry.fileName().startsWith(u'.'))
        return false;
    if (entry.isSymLink())
        return true;
    if (!entry.exists() || entry.isDir())
        return false;
    return (entry.permissions() & QFileDevice::WriteOwner) != 0;
}

} // namespace

std::unique_ptr<CAVLTree> NewWrittenFilesSet()
{
    return NewAVLTree(false, false);
}

void WriteSiteBytes(const QString& folder, const QString& name, const QByteArray& bytes, CAVLTree& written)
{
    const QString path = PathIn(folder, name);
    if (!FileHasSameContent(path, bytes)) {
        CSimpleFile file;
        file.Create(path, CSimpleFile::ModeBytes);
        if (!bytes.isEmpty())
            file.Write(bytes);
        file.Close();
    }
    written.Insert(name, nullptr);
}

void WriteSiteText(const QString& folder, const QString& name, const QString& text, CAVLTree& written,
                   bool writeEmpty)
{
    if (text.isEmpty() && !writeEmpty)
        return;
    WriteSiteBytes(folder, name, text.toUtf8(), written);
}

bool IsSiteFile(const QFileInfo& entry)
{
    if (!IsPlainFile(entry))
        return false;
    const QString name = entry.fileName().toLower();
    if (name == u"gendex.txt")
        return true;
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    static const QSet<QString> kinds = {QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("hhc"),
                                        QStringLiteral("hhp"), QStringLiteral("png"),  QStringLiteral("css"), QStringLiteral("js")};
    return kinds.contains(name.mid(dot + 1));
}

void CleanSiteFolder(const QString& folder, CProgressDialog* progress)
{
    const QString step = LoadResString(IDS_WEB_CLEANING_FOLDER);
    if (progress)
        progress->SetStep(1, step);
    uint32_t count = 0;
    ForEachEntry(folder, [&](const QFileInfo& entry) {
        if (IsSiteFile(entry))
            ++count;
    });
    if (progress)
        progress->SetStep(count, step);
    uint32_t done = 0;
    ForEachEntry(folder, [&](const QFileInfo& entry) {
        if (!IsSiteFile(entry))
            return;
        ++done;
        // A link goes, not what it points to.
        QFile::remove(entry.filePath());
        if (progress)
            progress->SetProgress(done);
    });
}

void AssignPersonStems(CPersons& persons, bool markedOnly)
{
    const std::unique_ptr<CAVLTree> used = NewAVLTree(false, false);
    for (CPerson* person : persons) {
        if (markedOnly && !person->HasMark(CPerson::MarkExport))
            continue;
        QString text = person->GetNameWithYears(4).ToString();
        QString stem = MakePageStem(text);
        while (used->Contains(stem)) {
            text += u'x';
            stem = MakePageStem(text);
        }
        used->Insert(stem, nullptr);
        person->m_strTransientText = stem;
    }
}

void AssignPlaceStems(CPlaces& places)
{
    const std::unique_ptr<CAVLTree> used = NewAVLTree(false, false);
    for (CPlace* place : places) {
        QString text = place->GetName();
        QString stem = MakePageStem(text);
        while (used->Contains(stem)) {
            text += u'x';
            stem = MakePageStem(text);
        }
        used->Insert(stem, nullptr);
        place->m_strPageStem = stem;
    }
}

QString MakeGendexDate(int32_t quality, const CEvent* event)
{
    if (!event || event->GetDate().IsEmpty() || !event->MeetsCitationQuality(quality))
        return QString();
    static const char* const months[] = {"JAN ", "FEB ", "MAR ", "APR ", "MAY ", "JUN ",
                                         "JUL ", "AUG ", "SEP ", "OCT ", "NOV ", "DEC "};
    const CDate& date = event->GetDate();
    QString text;
    if (date.GetDay() != 0)
        text += QString::number(date.GetDay()) + u' ';
    if (date.GetMonth() >= 1 && date.GetMonth() <= 12)
        text += QLatin1String(months[date.GetMonth() - 1]);
    // A date given as text alone has no year to write.
    if (date.GetYear() != 0)
        text += QString::number(date.GetYear());
    return text;
}

QString MakeGendexCreatedLine(const CLanguage& language)
{
    return QStringLiteral(";; ") + language.GetWord(60) + u' ' + GetProductNameAndVersion() + u' ' +
           CDate::Today().Format(CLanguage());
}

QString MakeGendexLine(const CPerson& person, int32_t quality)
{
    const QString surname = person.GetSurnameText().ToString();
    QString line = u'p' + person.m_strTransientText + QStringLiteral(".html|");
    line += surname + u'|';
    line += person.GetGivenNamesRichText().ToString() + QStringLiteral(" /") + surname + QStringLiteral("/|");
    line += MakeGendexDate(quality, person.FindEvent(BirthEvent)) + u'|';
    line += person.GetEventPlaceNameWithQuality(BirthEvent, quality) + u'|';
    line += MakeGendexDate(quality, person.FindEvent(DeathEvent)) + u'|';
    line += person.GetEventPlaceNameWithQuality(DeathEvent, quality) + u'|';
    return line + QStringLiteral("\r\n");
}

QString MakeGendexText(const CLanguage& language, int32_t quality, const CPersons& persons)
{
    QString text = MakeGendexCreatedLine(language) + QStringLiteral("\r\n;;\r\n");
    for (const CPerson* person : persons)
        if (person->HasMark(CPerson::MarkExport))
            text += MakeGendexLine(*person, quality);
    return text;
}

void WriteRevisionList(const QString& folder, CAVLTree& written, const CLanguage& language)
{
    if (!QFileInfo(CSimpleFile::ToSystemPath(folder)).isDir())
        return;
    CSimpleFile file;
    file.Create(PathIn(folder, QStringLiteral("revision.txt")), CSimpleFile::ModeText);
    written.Insert(QStringLiteral("revision.txt"), nullptr);
    file.WriteText(MakeGendexCreatedLine(language) + QStringLiteral("\r\n;;\r\n") +
                   QStringLiteral(";; Följande filer ingår inte i den senaste HTML-genereringen och kan därför "
                                  "tas bort.\r\n;;\r\n"));
    QString names;
    ForEachEntry(folder, [&](const QFileInfo& entry) {
        if (!IsPlainFile(entry))
            return;
        const QString name = entry.fileName().toLower();
        if (!written.Contains(name))
            names += name + QStringLiteral("\r\n");
    });
    file.WriteText(names);
    file.Close();
}

} // namespace Tolvhus
