// The whole import command of the main window, offscreen, on a GEDCOM file of
// about 1,000,000 persons (the royal file of the test fixtures written 333
// times under new ids) into an empty archive: the wizard and the file prompt
// are answered, the job reads the file behind its progress dialog, the new
// records join the archive, the views show them (a long catalog in steps,
// watched until its last row is in) and the information dialog is closed.
// Meanwhile a timer of the user-interface thread notes every time the event
// loop runs it; the longest time between two of its runs is the
// longest the window went without handling events (within the timer's
// interval). Goal: at most 100 ms.
//
//   bench_import_command [COPIES]
#include "BenchClock.h"
#include "GedcomBenchData.h"

#include "app/AppIds.h"
#include "app/Application.h"
#include "app/CatalogListCtrl.h"
#include "app/CatalogView.h"
#include "app/Doc.h"
#include "app/MainFrame.h"
#include "app/controls/Toolbars.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Registry.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GEDCOMInformationDialog.h"
#include "model/Families.h"
#include "model/Persons.h"
#include "platform/Command.h"
#include "platform/InstanceRegistry.h"
#include "platform/PlatformIds.h"
#include "program/InstallParts.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace Tolvhus;

namespace {

using Clock = std::chrono::steady_clock;

double Between(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// What the user-interface thread was doing, by the modal window it showed.
enum Phase { BeforeJob, Job, AfterJob, Information, AfterCommand, PhaseCount };
const char* const kPhaseNames[PhaseCount] = {"before the job", "while the job ran", "between the job and the information dialog",
                                             "in the information dialog", "after the command"};

// Runs every interval on the user-interface thread: notes the gaps between
// its runs and answers the command's modal windows.
class EventLoopWatch {
public:
    explicit EventLoopWatch(int intervalMs)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    }
    void Start()
    {
        m_last = Clock::now();
        m_timer.start();
    }
    void Stop() { m_timer.stop(); }
    void SetPhase(Phase phase, Clock::time_point when)
    {
        if (m_phase == phase)
            return;
        m_phase = phase;
        m_phaseStart[phase] = when;
    }

    double m_longest[PhaseCount] = {};
    Clock::time_point m_phaseStart[PhaseCount] = {};
    Phase m_phase = BeforeJob;
    long m_ticks = 0;

private:
    void Tick()
    {
        const Clock::time_point now = Clock::now();
        // The gap counts for the phase it ended in: the work that held the
        // thread belongs to what came before the tick.
        const double gap = Between(m_last, now);
        m_longest[m_phase] = std::max(m_longest[m_phase], gap);
        m_last = now;
        ++m_ticks;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == m_answered)
            return;
        m_answered = modal;
        if (qEnvironmentVariableIsSet("OVL_BENCH_TRACE"))
            std::fprintf(stderr, "modal %s\n", modal ? modal->metaObject()->className() : "none");
        if (auto* wizard = dynamic_cast<CSimpleWizard*>(modal)) {
            wizard->GetDlgItemAs<QPushButton>(Platform::ID_WIZNEXT)->click();
            wizard->GetDlgItemAs<QPushButton>(Platform::ID_WIZFINISH)->click();
        } else if (auto* progress = dynamic_cast<CProgressDialog*>(modal)) {
            SetPhase(Job, now);
            QObject::connect(progress, &QDialog::finished, [this] { SetPhase(AfterJob, Clock::now()); });
        } else if (auto* information = dynamic_cast<CGEDCOMInformationDialog*>(modal)) {
            SetPhase(Information, now);
            information->reject();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // No message is expected: it is shown and closed.
            std::printf("message: %s\n", qPrintable(box->text()));
            box->reject();
        }
    }

    QTimer m_timer;
    Clock::time_point m_last;
    QWidget* m_answered = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A settings store and a folder for the logs of the run's own.
    QTemporaryDir dir;
    qputenv("OVRELUND_CONFIG_DIR", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int copies = argc > 1 ? std::atoi(argv[1]) : 333;

    auto start = Clock::now();
    const QString path = dir.filePath(QStringLiteral("stor.ged"));
    if (!GedcomBench::WriteLargeFile(path, copies))
        return 1;
    std::printf("GEDCOM file of %d copies of the royal file: %.1f MB, written in %.2f s\n", copies,
                double(QFileInfo(path).size()) / 1e6, Between(start, Clock::now()));

    InstallAllParts();
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
    RegInitApplication();
    RegWriteBool(QStringLiteral("Geometry"), MakeStringType(u"FrameMaximized"), false);
    RegWriteInt(QStringLiteral("Geometry"), MakeStringType(u"FrameWidth"), 1280);
    RegWriteInt(QStringLiteral("Geometry"), MakeStringType(u"FrameHeight"), 800);
    RegWriteBool(QStringLiteral("Startup"), MakeStringType(u"ShowTip"), false);
    CApplication application;
    if (!application.InitInstance({QStringLiteral("ovrelund")}))
        return 1;
    CMainFrame* frame = application.GetMainFrame();
    QCoreApplication::processEvents();
    SetGEDCOMFilePrompt([&](QWidget*) { return path; });

    EventLoopWatch watch(5);
    bool ran = false;
    Clock::time_point commandStart, commandEnd;
    QEventLoop loop;
    QTimer::singleShot(0, [&] {
        watch.Start();
        commandStart = Clock::now();
        watch.SetPhase(BeforeJob, commandStart);
        ran = Platform::ExecuteCommand(&frame->GetRoute(), ID_IMPORT);
        commandEnd = Clock::now();
        watch.SetPhase(AfterCommand, commandEnd);
        // What the views still do once the command has returned (the rows
        // of a long catalog coming in, paints of the new lists) is watched
        // until the catalog is whole and a while longer.
        auto* whole = new QTimer(&loop);
        QObject::connect(whole, &QTimer::timeout, [&, whole] {
            if (frame->GetCatalogView()->GetCatalogList()->IsFilling())
                return;
            whole->stop();
            QTimer::singleShot(500, &loop, &QEventLoop::quit);
        });
        whole->start(20);
    });
    loop.exec();
    watch.Stop();

    const Clock::time_point* at = watch.m_phaseStart;
    std::printf("import command: %s, %u persons, %u families, catalog of %d rows: %.3f s\n", ran ? "ran" : "refused",
                GetPersons()->GetCount(), GetFamilies()->GetCount(), frame->GetCatalogView()->GetPersonCount(),
                Between(commandStart, commandEnd));
    std::printf("job behind the progress dialog %.3f s; after it, merge and views until the information dialog %.3f s\n",
                Between(at[Job], at[AfterJob]), Between(at[AfterJob], at[Information]));
    double longest = 0;
    for (int phase = 0; phase < PhaseCount; ++phase) {
        std::printf("  longest gap %s: %.0f ms\n", kPhaseNames[phase], 1000 * watch.m_longest[phase]);
        longest = std::max(longest, watch.m_longest[phase]);
    }
    std::printf("longest event-loop gap: %.0f ms (goal <= 100; timer every 5 ms, %ld runs)\n", 1000 * longest,
                watch.m_ticks);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak of the process %.0f MiB\n", double(usage.ru_maxrss) / 1024.0);
    SetGEDCOMFilePrompt(nullptr);
    // Closed without the question whether to save the archive.
    if (CDoc* doc = GetDoc())
        doc->SetModifiedFlag(false);
    frame->close();
    application.ExitInstance();
    return 0;
}
