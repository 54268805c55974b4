// The system information report and its dialog: the nine sections, the
// columns, the values read from the system, and copying the report.
#include "app/AppIds.h"
#include "app/CommandTable.h"
#include "app/ToolHooks.h"
#include "foundation/Version.h"
#include "tools/SystemInfoDialog.h"
#include "tools/SystemInfoReport.h"
#include "tools/ToolIds.h"
#include "tools/ToolParts.h"
#include "platform/Collation.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include <unistd.h>

using namespace Tolvhus;

namespace {

// Builds the report with BuildSystemInfoReport and checks it as plain text, finding values by
// their line label and rows by their columns. Most tests read the running machine and compare with
// the same facts fetched another way; one points the report at a temporary folder of made-up
// system files. The last test opens the dialog through its menu command and drives it from a timer
// while it is modal. The fixture puts the report's root back after each test, as that setting
// outlives a test.
const QString kCrLf = QStringLiteral("\r\n");
const QStringList kSections = {QStringLiteral("Application"), QStringLiteral("System"),  QStringLiteral("Parameters"),
                               QStringLiteral("Network"),     QStringLiteral("Disks"),   QStringLiteral("Folders"),
                               QStringLiteral("Printers"),    QStringLiteral("Modules"), QStringLiteral("Processes")};

// The value of a labelled line (" RAM       : 7840 MB").
QString ValueOf(const QString& report, const QString& label)
{
    // The first line that starts with the label wins. The fallback text differs from an empty
    // string, so a test that expects an empty value also proves that the label is there.
    for (const QString& line : report.split(kCrLf))
        if (line.startsWith(label))
            return line.mid(label.size());
    return QStringLiteral("(no line)");
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    // The parent folders must exist, since opening a file for writing makes none. The file is
    // closed when the function returns, so a report built afterwards finds the bytes on disk.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class SystemInfo : public ::testing::Test {
protected:
    // Runs also when an assertion ends a test early, so no later test reads from a temporary
    // folder that is already gone.
    void TearDown() override { SetSystemInfoRoot(QString()); }
};

} // namespace

TEST_F(SystemInfo, ByteSizesInFivePlaces)
{
    // The expected texts pin the limits. 9999 bytes are 9.76 KB but 10000 get one decimal, 9.8 KB,
    // and 1000000 is still 977 KB while one byte more becomes 0.95 MB. One byte below 1 GB rounds
    // to 1024 MB. Shorter numbers are padded on the left to five places, and 200000 GB is wider
    // than that and is not cut.
    struct Case {
        uint64_t bytes;
        const char* text;
    };
    // With a point whatever the program's language: the report is English.
    const Case cases[] = {
        {500000, "  488 KB"},      {5000000, " 4.77 MB"},        {250ull << 30, "  250 GB"},  {12ull << 30, " 12.0 GB"},
        {0, " 0.00 KB"},           {9999, " 9.76 KB"},           {10000, "  9.8 KB"},          {1000000, "  977 KB"},
        {1000001, " 0.95 MB"},     {(1ull << 30) - 1, " 1024 MB"}, {1ull << 30, " 1.00 GB"}, {200000ull << 30, "200000 GB"},
    };
    // A null locale only asks for the current one. The answer is copied into a string because
    // later setlocale calls may overwrite the buffer it points to.
    const std::string machine = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* program : {"sv-SE", "en-US"}) {
        for (const char* numeric : {"C", "sv_SE.UTF-8"}) {
            // sv_SE writes a decimal comma, so this locale shows whether the C library's number
            // format leaks into the text.
            if (std::setlocale(LC_NUMERIC, numeric) == nullptr)
                continue; // the machine lacks that locale
            Platform::SetCollationLocale(QString::fromLatin1(program));
            for (const Case& c : cases)
                EXPECT_EQ(FormatByteSize(c.bytes), QString::fromLatin1(c.text)) << c.bytes << program << numeric;
        }
    }
    // The numeric locale belongs to the whole process, so it is put back for the tests that
    // follow.
    std::setlocale(LC_NUMERIC, machine.c_str());
    Platform::SetCollationLocale(QStringLiteral("sv-SE"));
}

TEST_F(SystemInfo, SharedObjectVersionIsTheNumberAfterSo)
{
    EXPECT_EQ(SharedObjectVersion(QStringLiteral("libQt6Core.so.6.4.2")), QStringLiteral("6.4.2"));
    EXPECT_EQ(SharedObjectVersion(QStringLiteral("libc.so.6")), QStringLiteral("6"));
    // Nothing follows ".so" here, so the version is empty.
    EXPECT_EQ(SharedObjectVersion(QStringLiteral("ld-linux-x86-64.so")), QString());
    // The name is the last part of the path in upper case. The next line shows that backslashes
    // separate folders as well.
    EXPECT_EQ(CModuleInfo(QStringLiteral("/lib/x86_64-linux-gnu/libc.so.6")).GetName(), QStringLiteral("LIBC.SO.6"));
    EXPECT_EQ(CModuleInfo(QStringLiteral("C:\\Windows\\kernel32.dll")).GetName(), QStringLiteral("KERNEL32.DLL"));
}

TEST_F(SystemInfo, NineSectionsInOrderWithCrLfLines)
{
    const QString report = BuildSystemInfoReport();
    ASSERT_TRUE(report.endsWith(kCrLf));
    EXPECT_FALSE(report.endsWith(kCrLf + kCrLf)) << "no empty line after the processes";
    // With every CR LF pair taken out, a line feed that is left must have stood alone.
    EXPECT_EQ(QString(report).remove(kCrLf).count(u'\n'), 0) << "every line ends in CR LF";
    const QString rule = u' ' + QString(81, u'*') + kCrLf;
    QStringList parts = report.split(rule);
    // The report opens with a rule, so splitting at the rules gives an empty part before the nine
    // sections. Taking that part away makes the index fit kSections.
    ASSERT_EQ(parts.size(), 10);
    EXPECT_TRUE(parts.takeFirst().isEmpty());
    for (int i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(kSections[i].toStdString());
        EXPECT_TRUE(parts[i].startsWith(u' ' + kSections[i] + kCrLf + kCrLf));
        if (i + 1 < parts.size()) {
            EXPECT_TRUE(parts[i].endsWith(kCrLf + kCrLf));
        }
    }
    EXPECT_EQ(ValueOf(report, QStringLiteral(" FileVersion   : ")), GetFileVersionNumber());
    EXPECT_EQ(ValueOf(report, QStringLiteral(" Computer : ")), QSysInfo::machineHostName());
    EXPECT_TRUE(ValueOf(report, QStringLiteral(" OS Type   : ")).startsWith(QStringLiteral("Linux, ")));
    EXPECT_EQ(ValueOf(report, QStringLiteral(" Windows  : ")), QStringLiteral("/"));
    EXPECT_TRUE(ValueOf(report, QStringLiteral(" Temporary: ")).endsWith(u'/'));
    // Index 4 is the Disks section.
    EXPECT_TRUE(parts[4].contains(QStringLiteral("\r\n   /  "))) << "the root is listed by its mount point";
}

TEST_F(SystemInfo, TheProgramIsAmongModulesAndProcesses)
{
    const QString report = BuildSystemInfoReport();
    // The kernel's link gives the full path of the running test program, which is the form the
    // module and process rows are compared with.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    ASSERT_FALSE(program.isEmpty());
    const QString name = QFileInfo(program).fileName().toUpper();
    // Cuts out the rows between the Modules heading and the next rule, so that a process row with
    // the same path is not taken for a module.
    const QString modules = report.section(QStringLiteral(" Modules\r\n"), 1).section(QString(81, u'*'), 0, 0);
    bool moduleFound = false;
    for (const QString& line : modules.split(kCrLf)) {
        if (!line.endsWith(QStringLiteral("  ") + program))
            continue;
        moduleFound = true;
        // The name column holds 20 characters, so a longer file name is expected cut off there.
        EXPECT_EQ(line.mid(1, 20).trimmed(), name.left(20));
        EXPECT_EQ(line.mid(22, 20).trimmed(), GetFileVersionNumber());
        // The size is right-aligned in eight characters and grows to the
        // left of the path when the file is larger.
        const qsizetype sizeEnd = line.size() - program.size() - 2;
        // The size starts at column 65 and has at least eight characters, so it ends at 73 or
        // later. The check also keeps the fixed column read below inside the line.
        ASSERT_GE(sizeEnd, 73) << line.toStdString();
        EXPECT_EQ(line.at(64), u' ') << line.toStdString();
        EXPECT_EQ(line.mid(65, sizeEnd - 65).trimmed().toLongLong(), QFileInfo(program).size()) << line.toStdString();
    }
    EXPECT_TRUE(moduleFound);
    // The process id is padded with zeros to eight hexadecimal digits: 4242 becomes 00001092.
    const QString own = QStringLiteral(" %1  ").arg(uint(getpid()), 8, 16, QLatin1Char('0')).toUpper();
    const QString processes = report.section(QStringLiteral(" Processes\r\n"), 1);
    // A negative field width aligns to the left, so the version is filled with spaces up to 16
    // characters before the two that separate it from the path.
    EXPECT_TRUE(processes.contains(own + QStringLiteral("%1  ").arg(GetFileVersionNumber(), -16) + program + kCrLf))
        << processes.left(400).toStdString();
    // Ids are eight upper-case hexadecimal digits, ascending.
    uint previous = 0;
    // Skips the blank line under the heading and the line after it. The empty piece after the last
    // CR LF is passed over in the loop.
    for (const QString& line : processes.split(kCrLf).mid(2)) {
        if (line.isEmpty())
            continue;
        bool ok = false;
        const uint id = line.mid(1, 8).toUInt(&ok, 16);
        EXPECT_TRUE(ok && line.mid(1, 8) == line.mid(1, 8).toUpper()) << line.toStdString();
        // Strictly greater, from a start of 0, so neither an id of zero nor the same id twice gets
        // through.
        EXPECT_GT(id, previous);
        previous = id;
    }
}

TEST_F(SystemInfo, ValuesComeFromTheSystemFilesAndUnreadableOnesStayEmpty)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // From here the report looks for its system files below this folder, which is still empty.
    SetSystemInfoRoot(root.path());
    // Nothing readable: the labels stay, the values are empty.
    QString report = BuildSystemInfoReport();
    for (const char* label : {" BIOS      : ", " CPU       : ", " RAM       : ", " Page File : ", " Video     : "})
        EXPECT_EQ(ValueOf(report, QString::fromLatin1(label)), QString()) << label;

    // Both values are in kB and are divided by 1024: 2048000 gives 2000 MB and 1048576 gives 1024
    // MB.
    ASSERT_TRUE(WriteFile(root.filePath(QStringLiteral("proc/meminfo")),
                          "MemTotal:        2048000 kB\nMemFree:   1 kB\nSwapTotal:       1048576 kB\n"));
    // Two processors with different names, to show that the first model name is the one reported.
    ASSERT_TRUE(WriteFile(root.filePath(QStringLiteral("proc/cpuinfo")),
                          "processor\t: 0\nmodel name\t: Test CPU @ 2.0GHz\n\nprocessor\t: 1\nmodel name\t: Other\n"));
    ASSERT_TRUE(WriteFile(root.filePath(QStringLiteral("sys/class/dmi/id/bios_version")), "1.2.3\n"));
    // The identifiers are stored with a 0x prefix, which the Video line drops: 8086:1912.
    ASSERT_TRUE(WriteFile(root.filePath(QStringLiteral("sys/class/drm/card0/device/vendor")), "0x8086\n"));
    ASSERT_TRUE(WriteFile(root.filePath(QStringLiteral("sys/class/drm/card0/device/device")), "0x1912\n"));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("drivers/i915"))));
    // The driver's name is the last part of the link's target, here i915.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("drivers/i915")),
                            root.filePath(QStringLiteral("sys/class/drm/card0/device/driver"))));
    // A connector's folder stands beside the card's and also begins with card0. The exact
    // comparison of the Video line below shows that it adds nothing there.
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("sys/class/drm/card0-HDMI-A-1"))));
    report = BuildSystemInfoReport();
    EXPECT_EQ(ValueOf(report, QStringLiteral(" RAM       : ")), QStringLiteral("2000 MB"));
    EXPECT_EQ(ValueOf(report, QStringLiteral(" Page File : ")), QStringLiteral("1024 MB"));
    EXPECT_EQ(ValueOf(report, QStringLiteral(" CPU       : ")), QStringLiteral("Test CPU @ 2.0GHz"));
    EXPECT_EQ(ValueOf(report, QStringLiteral(" BIOS      : ")), QStringLiteral("1.2.3")) << "no date, none written";
    EXPECT_EQ(ValueOf(report, QStringLiteral(" Video     : ")), QStringLiteral("card0, Adaptor: 8086:1912, Drivers: i915"));
    ASSERT_TRUE(WriteFile(root.filePath(QStringLiteral("sys/class/dmi/id/bios_date")), "04/01/2014\n"));
    EXPECT_EQ(ValueOf(BuildSystemInfoReport(), QStringLiteral(" BIOS      : ")), QStringLiteral("1.2.3, Date: 04/01/2014"));
    // A version file with only a line end counts as empty, and the date file written above is
    // still there.
    ASSERT_TRUE(WriteFile(root.filePath(QStringLiteral("sys/class/dmi/id/bios_version")), "\n"));
    EXPECT_EQ(ValueOf(BuildSystemInfoReport(), QStringLiteral(" BIOS      : ")), QString()) << "a date alone is not written";
}

TEST_F(SystemInfo, TheRealMemoryIsReported)
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no /proc/meminfo";
    const QString text = QString::fromLatin1(meminfo.readAll());
    // Takes the digits between the label and the unit. The division below drops the remainder, as
    // the report must: 8028160 kB gives 7840 MB.
    const qulonglong kb = text.section(QStringLiteral("MemTotal:"), 1).trimmed().section(u' ', 0, 0).toULongLong();
    EXPECT_EQ(ValueOf(BuildSystemInfoReport(), QStringLiteral(" RAM       : ")), QString::number(kb / 1024) + QStringLiteral(" MB"));
}

TEST_F(SystemInfo, DialogShowsTheReportUnwrappedCopiesItAndKeepsItsSize)
{
    // The command needs the tool parts in place before it is executed; the hooks are cleared again
    // at the end of the test.
    InstallToolParts();
    QSize first;
    QSize grown;
    // Execute does not return while the modal dialog is open, so the timer calls act from inside
    // the dialog's own event loop. The act must therefore close the dialog, or the test stands
    // still.
    const auto run = [](std::function<void(CSystemInfoDialog&)> act) {
        bool acted = false;
        // A modal window that was open already is remembered, so only a new one counts as the
        // dialog.
        QWidget* before = QApplication::activeModalWidget();
        auto* timer = new QTimer;
        timer->setInterval(10);
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [&, timer, before, tries] {
            QWidget* now = QApplication::activeModalWidget();
            if (now && now != before) {
                // Stopped before act runs, because act handles events itself and another tick
                // would call it a second time.
                timer->stop();
                timer->deleteLater();
                auto* dialog = dynamic_cast<CSystemInfoDialog*>(now);
                if (!dialog) {
                    ADD_FAILURE() << "not the system information";
                    // The wrong window is closed so that Execute can return and the failure is
                    // reported.
                    now->close();
                    return;
                }
                acted = true;
                act(*dialog);
                return;
            }
            // 1000 ticks of 10 ms give the dialog about ten seconds to open.
            if (++*tries > 1000) {
                timer->stop();
                timer->deleteLater();
                ADD_FAILURE() << "no dialog opened";
            }
        });
        timer->start();
        EXPECT_TRUE(GetCommandTable().Execute(ID_SYSTEM_INFORMATION));
        EXPECT_TRUE(acted);
    };
    run([&](CSystemInfoDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Systeminformation"));
        QPlainTextEdit* field = dialog.GetReportField();
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_EQ(field->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_TRUE(field->font().fixedPitch());
        EXPECT_TRUE(field->toPlainText().startsWith(u' ' + QString(81, u'*') + u'\n' + QStringLiteral(" Application")));
        // A known text goes in first, so what is read back must come from the button.
        QApplication::clipboard()->setText(QStringLiteral("gammalt"));
        dialog.GetDlgItemAs<QPushButton>(int(IDC_SYSTEM_INFO_COPY))->click();
        const QString copied = QApplication::clipboard()->text();
        // The field gives its text with bare line feeds, while the clipboard must hold the
        // report's CR LF.
        EXPECT_EQ(copied, field->toPlainText().replace(u'\n', kCrLf));
        EXPECT_TRUE(copied.endsWith(kCrLf));
        first = dialog.size();
        EXPECT_EQ(dialog.minimumSize(), first);
        EXPECT_FALSE(OvlTest::SavedScreenshot(dialog, QStringLiteral("system-information.png")).isEmpty());
        grown = first + QSize(120, 80);
        dialog.resize(grown);
        // Lets the layout react to the new size before the field's width is read.
        QCoreApplication::processEvents();
        EXPECT_GT(field->width(), first.width() - 40) << "the field follows the dialog";
        dialog.GetDlgItemAs<QPushButton>(Platform::IDOK)->click();
    });
    // A new dialog from the same command must open at the size the first one had when it was
    // closed with OK.
    run([&](CSystemInfoDialog& dialog) {
        EXPECT_EQ(dialog.size(), grown);
        dialog.reject();
    });
    SetToolHooks(nullptr);
}
