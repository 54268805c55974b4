#include "web/frames/SiteFiles.h"

#include "dates/Date.h"
#include "foundation/Crc32.h"
#include "foundation/Exception.h"
#include "foundation/Language.h"
#include "foundation/MessageBox.h"
#include "foundation/Paths.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "foundation/SystemError.h"
#include "foundation/Version.h"
#include "foundation/WholeFile.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "web/frames/WebFunctions.h"
#include "web/frames/WebIds.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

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

// The lower-case names of the list `listName` in the folder; none when it
// is missing.
QSet<QString> ReadFileList(const QString& folder, const QString& listName)
{
    QSet<QString> names;
    QFile file(CSimpleFile::ToSystemPath(PathIn(folder, listName)));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString name = QString::fromUtf8(line.trimmed()).toLower();
        if (!name.isEmpty())
            names.insert(name);
    }
    return names;
}

QString RevisionListName()
{
    return QStringLiteral("revision.txt");
}

QString RevisionPath(const QString& folder)
{
    return CSimpleFile::ToSystemPath(PathIn(folder, RevisionListName()));
}

// An earlier run's revision.txt speaks for the finished site it lists: it
// goes before anything else of the folder changes. Whatever file stands at
// that name goes (a link itself), whatever its permission bits: whether it
// can go is the folder's to say. A folder of that name is not the run's to
// remove, and the run could not write its revision.txt there at its end.
// Answers 0, or the error number when something is there that cannot go
// (EISDIR for a folder).
int ForgetFinishedSite(const QString& folder)
{
    const QString path = RevisionPath(folder);
    const QFileInfo entry(path);
    if (entry.isDir() && !entry.isSymLink())
        return EISDIR;
    const bool there = entry.isSymLink() || entry.exists();
    if (!there || ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return 0;
    return errno;
}

// The running export (one export runs at a time, on its worker; the page
// writers running alone see none).
thread_local CSiteRun* g_pRun = nullptr;

// Hands out the stems of texts: the CRC-32 that MakePageStem takes, with an
// "x" appended to the text while the stem is taken. Each text keeps the CRC of
// its last stem, so its next stem goes on from there.
class CStemMaker {
public:
    QString Next(const QString& text)
    {
        static const unsigned char x[2] = {'x', 0};
        auto found = m_lastOfText.find(text);
        uint32_t crc = 0;
        if (found == m_lastOfText.end()) {
            for (QChar c : text) {
                const unsigned char unit[2] = {uchar(c.unicode() & 0xFF), uchar(c.unicode() >> 8)};
                crc = ExtendCrc32(crc, unit, 2);
            }
        } else {
            crc = ExtendCrc32(found.value(), x, 2);
        }
        while (m_used.contains(crc))
            crc = ExtendCrc32(crc, x, 2);
        m_used.insert(crc);
        m_lastOfText.insert(text, crc);
        return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toLower();
    }

private:
    QSet<uint32_t> m_used;
    QHash<QString, uint32_t> m_lastOfText;
};

} // namespace

std::unique_ptr<CAVLTree> NewWrittenFilesSet()
{
    return NewAVLTree(false, false);
}

CSiteRun::CSiteRun(const QString& folder, const QString& listName, CAVLTree& written,
                   const CProgressDialog* progress, const std::function<void()>& clean)
    : m_folder(folder), m_listName(listName), m_written(written), m_pProgress(progress), m_pOuter(g_pRun)
{
    // The cleaning changes the folder as the run's own first step.
    g_pRun = this;
    try {
        if (clean)
            clean();
    } catch (...) {
        g_pRun = m_pOuter;
        throw;
    }
    ForEachEntry(folder, [&](const QFileInfo& entry) {
        // What a write cut short left (another running export's
        // temporaries stay); a link of that name is the user's.
        if (IsLeftWholeFileTemporary(entry.fileName()) && !entry.isSymLink() && entry.isFile() &&
            QFile::remove(entry.filePath()))
            return;
        m_names.insert(entry.fileName());
    });
}

bool CSiteRun::Holds(const QString& name) const
{
    return m_names.contains(name);
}

bool CSiteRun::HasChanged() const
{
    if (m_bChanged)
        return true;
    for (const QString& name : m_written.ToStrings())
        if (!m_names.contains(name))
            return true;
    return false;
}

bool CSiteRun::IsCancelled() const
{
    return m_pProgress && m_pProgress->IsCancelled();
}

CSiteRun* CSiteRun::Find(const QString& folder)
{
    for (CSiteRun* run = g_pRun; run; run = run->m_pOuter)
        if (run->m_folder == folder)
            return run;
    return nullptr;
}

void CSiteRun::BeforeChange()
{
    if (m_bChanged)
        return;
    // Where revision.txt cannot go, the run stops before its first change.
    if (const int error = ForgetFinishedSite(m_folder); error != 0)
        throw CException(CException::FileError,
                         FormatResString2(IDS_WEB_CANNOT_REMOVE_REVISION, RevisionPath(m_folder), GetErrorText(error)),
                         CaptureStackTrace());
    m_bChanged = true;
}

void BeforeSiteChange(const QString& folder)
{
    if (CSiteRun* run = CSiteRun::Find(folder))
        run->BeforeChange();
}

namespace {

// Writes folder + "\" + name whole unless the file already holds exactly
// these bytes, and records the name. A file of the site's content tells the
// running export once its bytes are to be written, before the writer makes
// anything in the folder; the folder's lists do not.
void WriteFolderFile(const QString& folder, const QString& name, const QByteArray& bytes, CAVLTree& written,
                     bool content = true)
{
    const QString path = PathIn(folder, name);
    // A name that the folder did not hold and that this run has not written
    // is no file yet: nothing to compare.
    CSiteRun* run = CSiteRun::Find(folder);
    const bool isNew = run && !run->Holds(name) && !written.Contains(name);
    if (isNew || !FileHasSameContent(path, bytes)) {
        if (run && content)
            run->BeforeChange();
        WriteFileWhole(path, bytes);
    }
    written.Insert(name, nullptr);
}

} // namespace

void WriteSiteBytes(const QString& folder, const QString& name, const QByteArray& bytes, CAVLTree& written)
{
    // Every page of a run comes this way: after a cancel it may be cut short.
    if (const CSiteRun* run = CSiteRun::Find(folder); run && run->IsCancelled())
        return;
    WriteFolderFile(folder, name, bytes, written);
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

QString FramedFileListName()
{
    return QStringLiteral("files-framed.txt");
}

QString Html5FileListName()
{
    return QStringLiteral("files-html5.txt");
}

bool CleanSiteFolder(const QString& folder, const QString& listName, CProgressDialog* progress)
{
    const QString step = LoadResString(IDS_WEB_CLEANING_FOLDER);
    if (progress)
        progress->SetStep(1, step);
    // The site files: first those that an earlier export of this kind wrote.
    const QSet<QString> known = ReadFileList(folder, listName);
    QStringList ours, others;
    ForEachEntry(folder, [&](const QFileInfo& entry) {
        if (IsSiteFile(entry))
            (known.contains(entry.fileName().toLower()) ? ours : others) << entry.filePath();
    });
    if (!others.isEmpty() &&
        AskYesNo(FormatResString2(IDS_WEB_DELETE_OTHER_FILES, CSimpleFile::ToSystemPath(folder),
                                  QString::number(others.size())),
                 AnswerNo) == AnswerYes)
        ours += others;
    if (progress)
        progress->SetStep(uint32_t(ours.size()), step);
    if (!ours.isEmpty())
        BeforeSiteChange(folder);
    uint32_t done = 0;
    bool removed = false;
    for (const QString& path : ours) {
        ++done;
        // A link goes, not what it points to.
        removed = QFile::remove(path) || removed;
        if (progress)
            progress->SetProgress(done);
    }
    return removed;
}

void AssignPersonStems(CPersons& persons, bool markedOnly)
{
    CStemMaker stems;
    for (CPerson* person : persons) {
        if (markedOnly && !person->HasMark(CPerson::MarkExport))
            continue;
        person->m_strTransientText = stems.Next(person->GetNameWithYears(4).ToString());
    }
}

void AssignPlaceStems(CPlaces& places)
{
    CStemMaker stems;
    for (CPlace* place : places)
        place->m_strPageStem = stems.Next(place->GetName());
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

namespace {

// The list's bytes: the names sorted, each closed by CR LF.
QByteArray MakeFileList(QStringList names)
{
    std::sort(names.begin(), names.end());
    QByteArray bytes;
    for (const QString& name : names)
        bytes += name.toUtf8() + "\r\n";
    return bytes;
}

// revision.txt's bytes: UTF-16LE with its byte-order mark, the four header
// lines, then the lines `left`.
QByteArray MakeRevisionBytes(const CLanguage& language, const QString& left)
{
    const QString text = MakeGendexCreatedLine(language) + QStringLiteral("\r\n;;\r\n") +
                         QStringLiteral(";; Följande filer ingår inte i den senaste HTML-genereringen och kan därför "
                                        "tas bort.\r\n;;\r\n") +
                         left;
    return QByteArray("\xFF\xFE") + CSimpleFile::ToLittleEndianUtf16(text);
}

// The lower-case names of the folder's plain files, and whether the folder
// could be listed.
bool ListPlainFiles(const QString& folder, QStringList& names)
{
    if (!QFileInfo(CSimpleFile::ToSystemPath(folder)).isDir())
        return false;
    ForEachEntry(folder, [&](const QFileInfo& entry) {
        if (IsPlainFile(entry))
            names << entry.fileName().toLower();
    });
    return true;
}

// Writes revision.txt (when asked) and the list `listName` from one listing
// of the folder.
void WriteFolderLists(const QString& folder, const QString& listName, CAVLTree& written,
                      const CLanguage* language)
{
    QStringList files;
    if (!ListPlainFiles(folder, files))
        return;
    const QSet<QString> earlier = ReadFileList(folder, listName);
    const QString revision = RevisionListName();
    QStringList ours;
    QString left;
    bool listed = false;
    for (const QString& name : files) {
        // The list is the run's own; revision.txt never lists itself, and is
        // this run's only when the run writes it.
        const bool wrote = written.Contains(name) || name == listName || (language && name == revision);
        if (!wrote)
            left += name + QStringLiteral("\r\n");
        if (wrote || earlier.contains(name))
            ours << name;
        listed = listed || name == listName;
    }
    if (!listed)
        ours << listName;
    if (language && !ours.contains(revision))
        ours << revision;
    WriteFolderFile(folder, listName, MakeFileList(ours), written, false);
    if (language) {
        // The record of a finished run comes last, written on every finished
        // run, not compared.
        WriteFileWhole(PathIn(folder, revision), MakeRevisionBytes(*language, left));
        written.Insert(revision, nullptr);
    }
}

} // namespace

void WriteRevisionList(const QString& folder, const QString& listName, CAVLTree& written,
                       const CLanguage& language)
{
    WriteFolderLists(folder, listName, written, &language);
}

void WriteSiteFileList(const QString& folder, const QString& listName, CAVLTree& written)
{
    WriteFolderLists(folder, listName, written, nullptr);
}

namespace {

// The end of a run that stopped early (see EndSiteRun).
void EndStoppedRun(const QString& folder, const QString& listName, CAVLTree& written, const CSiteRun* run)
{
    // A site as the last finished run left it keeps its revision.txt and
    // list.
    if (run && !run->HasChanged())
        return;
    ForgetFinishedSite(folder);
    WriteSiteFileList(folder, listName, written);
}

} // namespace

CSiteRun::~CSiteRun()
{
    if (!m_bEnded) {
        // An error left the run: it ends as a stopped run does, and the
        // error goes on to the user; a second one here has nothing to add.
        m_bEnded = true;
        try {
            EndStoppedRun(m_folder, m_listName, m_written, this);
        } catch (...) {
        }
    }
    g_pRun = m_pOuter;
}

bool EndSiteRun(bool finished, const QString& folder, const QString& listName, const QString& startPage,
                const CLanguage& language, int32_t quality, const CPersons& persons, CAVLTree& written)
{
    CSiteRun* run = CSiteRun::Find(folder);
    // From here the end is this one's, however it ends.
    if (run)
        run->NoteEnded();
    if (!finished) {
        EndStoppedRun(folder, listName, written, run);
        return false;
    }
    try {
        WriteFolderFile(folder, QStringLiteral("gendex.txt"),
                        MakeGendexText(language, quality, persons).toUtf8(), written);
        WriteRevisionList(folder, listName, written, language);
    } catch (...) {
        // A file of the end that cannot be written ends the run as a stopped
        // run does; the error goes on to the user.
        try {
            EndStoppedRun(folder, listName, written, run);
        } catch (...) {
        }
        throw;
    }
    if (AskYesNo(LoadResString(IDS_WEB_OPEN_START_PAGE), AnswerYes) != AnswerYes)
        return true;
    // The link opens on the user-interface thread.
    const QString path = PathIn(folder, startPage);
    const auto open = [path] { OpenLink(GetMessageBoxOwner(), path); };
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        QMetaObject::invokeMethod(app, open, Qt::BlockingQueuedConnection);
    else
        open();
    return true;
}

} // namespace Tolvhus
