#pragma once
// The program as a process, for the tests that run it: a home of one test's
// own, and one run of the program (or of the harness, which reports what it
// shows: see harness/program_harness.cpp) read line by line.
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// A home, data, configuration and runtime folder of one test's own; the
// runtime folder is private, as the system makes it.
struct Home
{
    Home();
    QString path(const QString &sub) const { return dir.filePath(sub); }
    // The preferences file in the data folder.
    QString prefsFile() const;

    // The environment of a run in this home, on that platform.
    QProcessEnvironment environment(const QString &platform = QStringLiteral("offscreen")) const;

    QTemporaryDir dir;
};

// One run of the program; its standard output read line by line.
class Run
{
public:
    Run(const QString &program, const QProcessEnvironment &env, const QStringList &arguments = {});
    ~Run();

    // Waits for a line equal to `line`, among those from index `from`;
    // false after the deadline or once the program has ended without it.
    bool waitFor(const QString &line, int ms = Slow, qsizetype from = 0);
    // Waits until `done` holds of the lines read so far.
    bool waitUntil(const std::function<bool(const QStringList &lines)> &done, int ms = Slow);
    // Sends SIGTERM, as the system's quit does.
    void terminate();
    // Waits for the end; the exit status, or -1 when it did not end or
    // ended by a signal.
    int exitStatus(int ms = Slow);

    bool running() const { return mProcess.state() != QProcess::NotRunning; }
    const QStringList &lines() const { return mLines; }

    static constexpr int Slow = 30000;

private:
    const QStringList &take();

    QProcess mProcess;
    QStringList mLines;
};
