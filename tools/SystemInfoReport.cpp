/*
 * Gathers facts about the program, the Linux system and the hardware and lays them out as one
 * text. BuildSystemInfoReport walks a table of section builders in a fixed order; the builders
 * return finished lines and leave headings to the caller. A fact that cannot be had usually leaves
 * the value after its label empty, so the rest of the report still appears. The module and process
 * lists are filled, then sorted, then printed. The root string set by SetSystemInfoRoot is the
 * changeable state kept between calls; the /sys reads and those of /proc/meminfo and /proc/cpuinfo
 * go through it.
 */
#include "tools/SystemInfoReport.h"

#include "foundation/Exception.h"
#include "foundation/TextHelpers.h"
#include "foundation/Version.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPrinterInfo>
#include <QScreen>
#include <QSet>
#include <QStorageInfo>
#include <QStyle>
#include <QSysInfo>

#include <algorithm>

#include <dlfcn.h>
#include <langinfo.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace Tolvhus {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The prefix put before /proc and /sys paths. It is returned by reference so that
// SetSystemInfoRoot can replace it, and nothing read through it is cached, so a new root counts
// from the next read. ProgramPath and the two Fill methods open the real /proc directly and do not
// see it.
QString& SystemRoot()
{
    static QString root;
    return root;
}

// A file of /proc or /sys; empty when it cannot be read.
QString ReadSystemFile(const QString& path)
{
    QFile file(SystemRoot() + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Files of /proc report a size of 0, so the content has to be read up to its end and not by
    // its size.
    return QString::fromUtf8(file.readAll());
}

// For files that hold one value: the line feed at the end goes, and an unreadable file gives an
// empty string, which the callers take as a missing fact.
QString ReadSystemLine(const QString& path)
{
    return ReadSystemFile(path).section(u'\n', 0, 0).trimmed();
}

// The value of the first "key : value" line of a /proc file.
QString ProcValue(const QString& text, const QString& key)
{
    for (const QString& line : text.split(u'\n')) {
        // Only the first colon splits, so a value may hold colons itself. The name is trimmed
        // before it is compared because /proc/cpuinfo puts tabs before the colon ("model name\t:
        // ..."); after that it must match whole and in the same case.
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0 && line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// A size of /proc/meminfo ("16314204 kB") in whole MiB; empty when missing.
QString MemInfoMegabytes(const QString& meminfo, const QString& key)
{
    const QString value = ProcValue(meminfo, key);
    bool ok = false;
    // The number before the first space is converted: "16314204 kB" gives 16314204, and the
    // division by 1024 rounds down to "15931 MB". A missing key gives empty text, which fails the
    // conversion and ends in the same empty result.
    const qulonglong kilobytes = value.section(u' ', 0, 0).toULongLong(&ok);
    if (!ok)
        return {};
    return QString::number(kilobytes / 1024) + QStringLiteral(" MB");
}

QString Line(const char* label, const QString& value)
{
    return QString::fromLatin1(label) + value + kCrLf;
}

// Fills up with spaces on the right but never cuts: a text longer than the width stays whole and
// pushes the columns after it to the right.
QString Pad(const QString& text, int width)
{
    QString padded = text;
    if (padded.size() < width)
        padded += QString(width - padded.size(), u' ');
    return padded;
}

QString BoolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString ApplicationSection()
{
    return Line(" FileVersion   : ", GetFileVersionNumber()) +
           Line(" ProductVersion: ", GetProductVersionNumber());
}

// The DRM cards of the machine with their drivers ("card0, Adaptor: 8086:1912,
// Drivers: i915"); several cards are separated by "; ".
QString VideoText()
{
    QStringList cards;
    const QDir drm(SystemRoot() + QStringLiteral("/sys/class/drm"));
    // The entries of /sys/class/drm are symbolic links; the Dirs filter accepts links that lead to
    // directories, so the cards are found.
    const QStringList names = drm.entryList({QStringLiteral("card*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (name.contains(u'-'))
            continue; // a connector of a card
        // Kept without the root, because ReadSystemLine adds it. The driver link below goes
        // through drm instead, whose path already holds the root.
        const QString device = QStringLiteral("/sys/class/drm/") + name + QStringLiteral("/device/");
        const QString vendor = ReadSystemLine(device + QStringLiteral("vendor"));
        const QString model = ReadSystemLine(device + QStringLiteral("device"));
        // "0x8086" and "0x1912" become "0x8086:0x1912" and, without the prefixes, "8086:1912". The
        // colon is set only when both parts exist, so a lone vendor or model stands by itself.
        QString adaptor = vendor;
        if (!model.isEmpty())
            adaptor += (adaptor.isEmpty() ? QString() : QStringLiteral(":")) + model;
        adaptor.remove(QStringLiteral("0x"));
        // The driver entry is a link to the driver's directory; the last part of its target is the
        // driver's name.
        const QString driver = QFileInfo(drm.filePath(name + QStringLiteral("/device/driver"))).symLinkTarget();
        cards << name + QStringLiteral(", Adaptor: ") + adaptor + QStringLiteral(", Drivers: ") +
                     (driver.isEmpty() ? QString() : QFileInfo(driver).fileName());
    }
    return cards.join(QStringLiteral("; "));
}

QString SystemSection()
{
    QString type = QStringLiteral("Linux");
    QString version;
    utsname names{};
    if (uname(&names) == 0) {
        const QString machine = QString::fromLocal8Bit(names.machine);
        // The width is taken from the machine name: "x86_64" and "aarch64" contain "64", "i686"
        // does not. If uname fails, the type stays plain "Linux" and the version line is empty.
        type += machine.contains(QStringLiteral("64")) ? QStringLiteral(", 64-bit") : QStringLiteral(", 32-bit");
        version = QStringLiteral("Linux Version ") + QString::fromLocal8Bit(names.release) + QStringLiteral(", Build ") +
                  QString::fromLocal8Bit(names.version);
    }
    QString bios = ReadSystemLine(QStringLiteral("/sys/class/dmi/id/bios_version"));
    const QString biosDate = ReadSystemLine(QStringLiteral("/sys/class/dmi/id/bios_date"));
    // The date is only an addition to a version; without a version it is dropped.
    if (!bios.isEmpty() && !biosDate.isEmpty())
        bios += QStringLiteral(", Date: ") + biosDate;
    const QString meminfo = ReadSystemFile(QStringLiteral("/proc/meminfo"));
    QString display;
    QString language;
    // There is no primary screen without a GUI application or a connected screen; the display line
    // is then printed empty.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        display = QStringLiteral("%1x%2, Color bits: %3, Color planes: 1")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(screen->depth());
    }
    const QLocale locale = QLocale::system();
    language = QLocale::languageToString(locale.language()) + QStringLiteral(" (") +
               QLocale::territoryToString(locale.territory()) + u')';
    return Line(" OS Type   : ", type) + Line(" OS Version: ", version) +
           Line(" OS Name   : ", QSysInfo::prettyProductName()) + Line(" BIOS      : ", bios) +
           Line(" CPU       : ", ProcValue(ReadSystemFile(QStringLiteral("/proc/cpuinfo")), QStringLiteral("model name"))) +
           Line(" RAM       : ", MemInfoMegabytes(meminfo, QStringLiteral("MemTotal"))) +
           Line(" Page File : ", MemInfoMegabytes(meminfo, QStringLiteral("SwapTotal"))) +
           Line(" Display   : ", display) + Line(" Video     : ", VideoText()) + Line(" Language  : ", language) +
           Line(" Code Page : ", QString::fromLocal8Bit(nl_langinfo(CODESET)));
}

QString ParametersSection()
{
    // Widget styles exist only under a QApplication. With a plain core or GUI application the
    // style stays null, the metrics come out empty and both flags read "false".
    QStyle* style = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    QScreen* screen = QGuiApplication::primaryScreen();
    const auto metric = [style](QStyle::PixelMetric m) { return style ? QString::number(style->pixelMetric(m)) : QString(); };
    const auto dpi = [screen](bool x) {
        return screen ? QString::number(qRound(x ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()))
                      : QString();
    };
    const bool underlines = style && style->styleHint(QStyle::SH_UnderlineShortcut) != 0;
    // Every style except the one named "windows" counts as a theme, so Fusion gives "true".
    const bool themed = style && style->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) != 0;
    // Qt has one size for both directions of an icon, so the CX and CY lines of a pair carry the
    // same number.
    return Line(" MENUUNDERLINES : ", BoolText(underlines)) +
           Line(" SM_CXSMICON    : ", metric(QStyle::PM_SmallIconSize)) +
           Line(" SM_CYSMICON    : ", metric(QStyle::PM_SmallIconSize)) +
           Line(" SM_CXICON      : ", metric(QStyle::PM_LargeIconSize)) +
           Line(" SM_CYICON      : ", metric(QStyle::PM_LargeIconSize)) + Line(" LOGPIXELSX     : ", dpi(true)) +
           Line(" LOGPIXELSY     : ", dpi(false)) + Line(" IsThemeActive  : ", BoolText(themed));
}

QString NetworkSection()
{
    QString user;
    // The entry lies in storage of the C library that a later lookup may overwrite, so the name is
    // copied at once. An id without an entry leaves the user empty.
    if (const passwd* entry = getpwuid(geteuid()))
        user = QString::fromLocal8Bit(entry->pw_name);
    return Line(" User     : ", user) + Line(" Computer : ", QSysInfo::machineHostName());
}

// Whether the block device of a volume is removable (/sys/class/block/<name>
// or, for a partition, its disk).
bool IsRemovable(const QStorageInfo& volume)
{
    const QString device = QString::fromLocal8Bit(volume.device());
    if (!device.startsWith(QStringLiteral("/dev/")))
        return false;
    QString block = QStringLiteral("/sys/class/block/") + QFileInfo(device).fileName();
    // A partition such as sda1 has a "partition" file but no "removable" of its own. Since
    // /sys/class/block/sda1 is a link into the directory of sda, "/.." leads to the disk. The path
    // must not be cleaned as text first: that would drop "sda1/.." and miss the disk.
    if (QFile::exists(SystemRoot() + block + QStringLiteral("/partition")))
        block += QStringLiteral("/..");
    return ReadSystemLine(block + QStringLiteral("/removable")) == QStringLiteral("1");
}

// Returns the type as exactly ten characters, so that the columns after it line up. The file
// system is judged before the device, since network and memory volumes have no /dev/ device and
// would otherwise end as ten spaces. The flag becomes true only on the last path and tells
// DisksSection to print sizes.
QString DriveType(const QStorageInfo& volume, bool& fixed)
{
    fixed = false;
    const QString fs = QString::fromLatin1(volume.fileSystemType()).toLower();
    static const QStringList network = {QStringLiteral("nfs"),   QStringLiteral("nfs4"), QStringLiteral("cifs"),
                                        QStringLiteral("smbfs"), QStringLiteral("smb3"), QStringLiteral("fuse.sshfs"),
                                        QStringLiteral("9p"),    QStringLiteral("afs")};
    if (network.contains(fs))
        return QStringLiteral("NETWORK   ");
    if (fs == QStringLiteral("iso9660") || fs == QStringLiteral("udf"))
        return QStringLiteral("CD-ROM    ");
    if (fs == QStringLiteral("tmpfs") || fs == QStringLiteral("ramfs"))
        return QStringLiteral("RAM-DISK  ");
    if (!QString::fromLocal8Bit(volume.device()).startsWith(QStringLiteral("/dev/")))
        return QString(10, u' ');
    if (IsRemovable(volume))
        return QStringLiteral("REMOVABLE ");
    fixed = true;
    return QStringLiteral("FIXED     ");
}

QString DisksSection()
{
    QString text = QStringLiteral(" Drive Type       Label             FS       Total      Free") + kCrLf;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        bool fixed = false;
        text += QStringLiteral("   ") + volume.rootPath() + QStringLiteral("  ") + DriveType(volume, fixed);
        if (volume.isValid() && volume.isReady()) {
            text += u' ' + Pad(volume.name(), 16) + QStringLiteral("  ") +
                    Pad(QString::fromLatin1(volume.fileSystemType()), 6);
            // An unknown total is reported as -1; the test keeps it from turning into a huge
            // unsigned number. Volumes of other types get no sizes.
            if (fixed && volume.bytesTotal() > 0)
                text += FormatByteSize(uint64_t(volume.bytesTotal())) + QStringLiteral("  ") +
                        FormatByteSize(uint64_t(volume.bytesFree()));
        }
        text += kCrLf;
    }
    return text;
}

QString FoldersSection()
{
    QString system;
    Dl_info info{};
    // getpid belongs to the C library, so dladdr names the library's file, and the folder of that
    // file is given as the system folder.
    if (dladdr(reinterpret_cast<void*>(&::getpid), &info) != 0 && info.dli_fname)
        system = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    QString temporary = QDir::tempPath();
    if (!temporary.endsWith(u'/'))
        temporary += u'/';
    return Line(" Windows  : ", QStringLiteral("/")) + Line(" System   : ", system) + Line(" Temporary: ", temporary);
}

QString PrintersSection()
{
    QStringList blocks;
    for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters()) {
        blocks << Line(" Driver name : ", printer.makeAndModel()) + Line(" Driver path : ", QStringLiteral("\tVersion ")) +
                      Line(" Data file   : ", QStringLiteral("\tVersion ")) +
                      Line(" Config file : ", QStringLiteral("\tVersion "));
    }
    // Each block already ends its last line, so one more line end between blocks makes a blank
    // line; without printers the section is empty.
    return blocks.join(kCrLf);
}

QString ModulesSection()
{
    QString text = QStringLiteral(" Module               Version              Date                    Size    Path") + kCrLf;
    CModuleInfoArray modules;
    modules.Fill();
    modules.Sort();
    for (const CModuleInfo& module : modules) {
        text += u' ' + Pad(module.GetName(), 20) + u' ' + Pad(module.m_strVersion, 20) + u' ' +
                Pad(module.m_strDate, 21) + u' ' + PadText(QString::number(module.m_nSize), 8, 1) +
                QStringLiteral("  ") + module.m_strPath + kCrLf;
    }
    return text;
}

QString ProcessesSection()
{
    QString text = QStringLiteral(" Proc ID   File Version      File Name") + kCrLf;
    CProcessInfoArray processes;
    processes.Fill();
    processes.Sort();
    for (const CProcessInfo& process : processes) {
        const QString version = process.m_strPath.isEmpty() ? QString() : CModuleInfo(process.m_strPath).m_strVersion;
        // The id is written as eight upper-case hexadecimal digits: 48879 becomes "0000BEEF".
        text += u' ' + QStringLiteral("%1").arg(process.m_nProcessId, 8, 16, QLatin1Char('0')).toUpper() +
                QStringLiteral("  ") + Pad(version, 16) + QStringLiteral("  ") + process.m_strPath + kCrLf;
    }
    return text;
}

// The program's own file: the target of /proc/self/exe.
QString ProgramPath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

} // namespace

// The root is put directly before paths that begin with "/", so it needs no slash at its end.
void SetSystemInfoRoot(const QString& root)
{
    SystemRoot() = root;
}

QString SharedObjectVersion(const QString& fileName)
{
    // The search runs from the end and the 4 skips ".so." itself: "libz.so.1.2.13" gives "1.2.13",
    // while a plain "libz.so" gives nothing.
    const qsizetype at = fileName.lastIndexOf(QStringLiteral(".so."));
    return at < 0 ? QString() : fileName.mid(at + 4);
}

CModuleInfo::CModuleInfo(const QString& path) : m_strPath(path)
{
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (path == ProgramPath())
        m_strVersion = GetFileVersionNumber();
    else
        m_strVersion = SharedObjectVersion(QFileInfo(file.canonicalFilePath()).fileName());
    if (file.exists()) {
        m_nSize = uint32_t(file.size());
        m_strDate = file.lastModified().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
}

QString CModuleInfo::GetName() const
{
    // Without a separator both searches give -1, and the name starts at 0: the whole path is used.
    const qsizetype at = std::max(m_strPath.lastIndexOf(u'/'), m_strPath.lastIndexOf(u'\\'));
    return m_strPath.mid(at + 1).toUpper();
}

void CModuleInfoArray::Fill()
{
    clear();
    QSet<QString> seen;
    const QString program = ProgramPath();
    if (!program.isEmpty()) {
        // The program is entered first and by itself, since its name need not look like a shared
        // object and the filter below would pass over it.
        seen.insert(program);
        append(CModuleInfo(program));
    }
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& raw : maps.readAll().split('\n')) {
        // address perms offset device inode path
        const qsizetype at = raw.indexOf('/');
        // The fields before the path hold no slash, so the first one starts the path and spaces in
        // it are kept. Anonymous areas and entries like [heap] have none and are skipped.
        if (at < 0)
            continue;
        const QString path = QString::fromLocal8Bit(raw.mid(at)).trimmed();
        const QString name = QFileInfo(path).fileName();
        // A library is mapped in several segments, each with its own line, hence the check against
        // the paths already seen.
        if (!(name.endsWith(QStringLiteral(".so")) || name.contains(QStringLiteral(".so."))) || seen.contains(path))
            continue;
        seen.insert(path);
        append(CModuleInfo(path));
    }
}

void CModuleInfoArray::Sort()
{
    std::stable_sort(begin(), end(), [](const CModuleInfo& a, const CModuleInfo& b) {
        // The views refer to temporary strings, which live until the end of this full expression;
        // storing the views for later use would leave them dangling. Files of equal name keep the
        // order of Fill.
        return QStringView(a.GetName()).compare(QStringView(b.GetName()), Qt::CaseSensitive) < 0;
    });
}

void CProcessInfoArray::Fill()
{
    clear();
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        // Only the directories with a number for a name are processes; "self", "sys" and the like
        // fail the conversion.
        const uint id = name.toUInt(&ok);
        if (!ok)
            continue;
        CProcessInfo info;
        info.m_nProcessId = id;
        // A process of another user, or one that ended meanwhile, keeps
        // only its id.
        info.m_strPath = QFileInfo(QStringLiteral("/proc/") + name + QStringLiteral("/exe")).symLinkTarget();
        append(info);
    }
}

// Sorts by number, since directory names come in text order, with "10" before "2".
void CProcessInfoArray::Sort()
{
    std::stable_sort(begin(), end(),
                     [](const CProcessInfo& a, const CProcessInfo& b) { return a.m_nProcessId < b.m_nProcessId; });
}

QString FormatByteSize(uint64_t bytes)
{
    double number = 0;
    int precision = 2;
    const char* unit = " KB";
    // The steps keep about three digits. 1500000 bytes are 1464 whole KiB, 1.4297 MiB, and give "
    // 1.43 MB"; 16 GiB are 16384 MiB and give " 16.0 GB". The limits of 10000 and 100000 lie just
    // below 10 and 100 units, so the decimals drop before rounding could add a digit.
    if (bytes >= 1073741824ull) {
        const uint64_t m = bytes / 1048576;
        number = double(m) / 1024;
        precision = m >= 100000 ? 0 : m >= 10000 ? 1 : 2;
        unit = " GB";
    } else if (bytes > 1000000) {
        const uint64_t k = bytes / 1024;
        number = double(k) / 1024;
        precision = k >= 100000 ? 0 : k >= 10000 ? 1 : 2;
        unit = " MB";
    } else {
        number = double(bytes) / 1024;
        precision = bytes > 99999 ? 0 : bytes > 9999 ? 1 : 2;
    }
    // The report is in English whatever the program's language: a point.
    return QString::number(number, 'f', precision).rightJustified(5, u' ') + QString::fromLatin1(unit);
}

QString BuildSystemInfoReport()
{
    using Builder = QString (*)();
    // The order of this table is the order of the report; a new section needs only its builder and
    // an entry here.
    static const struct {
        const char* title;
        Builder build;
    } sections[] = {
        {"Application", &ApplicationSection}, {"System", &SystemSection},   {"Parameters", &ParametersSection},
        {"Network", &NetworkSection},         {"Disks", &DisksSection},     {"Folders", &FoldersSection},
        {"Printers", &PrintersSection},       {"Modules", &ModulesSection}, {"Processes", &ProcessesSection},
    };
    QString report;
    try {
        bool first = true;
        for (const auto& section : sections) {
            if (!first)
                report += kCrLf;
            first = false;
            report += u' ' + QString(81, u'*') + kCrLf;
            report += u' ' + QString::fromLatin1(section.title) + kCrLf;
            report += kCrLf;
            // The heading is already in the text when the builder runs, and the builder's lines
            // are added only once it returns. A builder that throws therefore leaves its heading
            // followed by the error text, and the sections after it are left out.
            report += section.build();
        }
    } catch (const CException& e) {
        // The report shows what it gathered and, at its end, what stopped
        // it: the failure is part of the information asked for.
        report += e.GetText();
    } catch (...) {
        report += QStringLiteral("Unknown exception");
    }
    return report;
}

} // namespace Tolvhus
