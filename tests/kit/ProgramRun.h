#pragma once
// The program as a process, for the tests of its start and end: a home of
// its own, and one run of the program whose report (see
// harness/program_harness.cpp) is read line by line.
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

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

// One run of the program; its report read line by line.
class Run
{
public:
    Run(const QString &program, const QProcessEnvironment &env, const QStringList &arguments = {});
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
    const QStringList &lines() const { return mLines; }

private:
    const QStringList &take();

    QProcess mProcess;
    QStringList mLines;
};
