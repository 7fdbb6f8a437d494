#pragma once
// The program as a process, for the tests of its start and end: a home of
// its own, and one run of the program whose report (see
// harness/program_harness.cpp) is read line by line.
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <sys/types.h>

// Long enough for a start or an end on a busy machine under the sanitizers.
inline constexpr int Slow = 30000;

// A home, data, configuration and runtime folder of one test's own.
struct Home
{
    Home();
    QString path(const QString &sub) const { return dir.filePath(sub); }

    QProcessEnvironment environment(const QString &platform = QStringLiteral("offscreen")) const;
    // The preferences file in the data folder.
    QString prefsFile() const;

    // An offscreen display of one screen of that size, in points.
    QString screen(QSize size) const;

    QTemporaryDir dir;
};

// What a run's process starts with besides its environment. The system's
// quit signals are always set, whatever the test inherited (a test run as a
// shell's background job has SIGINT ignored): those in `ignoredSignals` are
// ignored, as under nohup, the others at their default action, and none is
// blocked. `maxDescriptors`, when set, is the process's limit of open
// descriptors. `traced`: the process stops at its start, traced by this
// one (see holdBeforeSend in LocalPeers.h).
struct RunStart
{
    QList<int> ignoredSignals;
    int maxDescriptors = 0;
    bool traced = false;
};

// One run of the program; its report read line by line.
class Run
{
public:
    Run(const QString &program, const QProcessEnvironment &env, const QStringList &arguments = {},
        const RunStart &start = {});
    ~Run();

    // Waits for a report line equal to `line`, among those from index
    // `from`; false after the deadline or once the program has ended
    // without it.
    bool waitFor(const QString &line, int ms = Slow, qsizetype from = 0);
    // Waits until `done` holds of the report read so far; false after the
    // deadline or once the program has ended without it.
    bool waitUntil(const std::function<bool(const QStringList &lines)> &done, int ms = Slow);

    // Waits for a report line that begins with `start`; the line, or an
    // empty one after the deadline.
    QString waitForStart(const QString &start, int ms = Slow);

    // The system's quit (SIGTERM).
    void terminate();
    // Any other signal.
    void signal(int number);

    // Waits for the end; the exit status, or -1 when it did not end.
    int exitStatus(int ms = Slow);

    bool running() const { return mProcess.state() != QProcess::NotRunning; }
    pid_t pid() const { return pid_t(mProcess.processId()); }
    const QStringList &lines() const { return mLines; }
    // What it has written to standard error so far.
    const QByteArray &errors();
    // Everything it has written so far, on standard output and standard
    // error, each named: empty for a run that has had nothing to tell.
    QString written();

private:
    const QStringList &take();

    QProcess mProcess;
    QStringList mLines;
    QByteArray mErrors;
};

// How many sockets the process `pid` has open.
int openSocketsOf(pid_t pid);
