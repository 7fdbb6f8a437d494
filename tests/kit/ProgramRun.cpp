#include "ProgramRun.h"
#include "support/DataFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <csignal>
#include <cstring>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <unistd.h>

Home::Home()
{
    for (const char *sub : {"data", "config", "run"})
        QDir(dir.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(path("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QProcessEnvironment Home::environment(const QString &platform) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
    return env;
}

QString Home::prefsFile() const
{
    return QDir(path(QStringLiteral("data")))
        .filePath(Fncts::DataFolderName() + QLatin1Char('/') + QLatin1String(Fncts::PrefsFileName));
}

QString Home::screen(QSize size) const
{
    const QString config = dir.filePath(QStringLiteral("screens-%1x%2.json").arg(size.width()).arg(size.height()));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral(R"({"screens":[{"name":"s","x":0,"y":0,"width":%1,"height":%2,)"
                                  R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                       .arg(size.width())
                       .arg(size.height())
                       .toUtf8());
    return QStringLiteral("offscreen:configfile=") + config;
}

Run::Run(const QString &program, const QProcessEnvironment &env, const QStringList &arguments, const RunStart &start)
{
    // Runs in the child, between fork and exec: system calls only.
    mProcess.setChildProcessModifier([start] {
        sigset_t quits;
        sigemptyset(&quits);
        for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
            ::signal(number, start.ignoredSignals.contains(number) ? SIG_IGN : SIG_DFL);
            sigaddset(&quits, number);
        }
        ::sigprocmask(SIG_UNBLOCK, &quits, nullptr);
        if (start.maxDescriptors > 0) {
            const rlimit limit{rlim_t(start.maxDescriptors), rlim_t(start.maxDescriptors)};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        if (start.traced)
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    });
    mProcess.setProcessEnvironment(env);
    mProcess.setProcessChannelMode(QProcess::SeparateChannels);
    mProcess.start(program, arguments);
}

Run::~Run()
{
    if (mProcess.state() != QProcess::NotRunning) {
        mProcess.kill();
        mProcess.waitForFinished();
    }
}

bool Run::waitFor(const QString &line, int ms, qsizetype from)
{
    return waitUntil([&](const QStringList &lines) { return lines.mid(from).contains(line); }, ms);
}

bool Run::waitUntil(const std::function<bool(const QStringList &)> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done(take())) {
        if (clock.elapsed() > ms || (mProcess.state() == QProcess::NotRunning && !mProcess.canReadLine()))
            return false;
        mProcess.waitForReadyRead(50);
    }
    return true;
}

QString Run::waitForStart(const QString &start, int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        for (const QString &line : take())
            if (line.startsWith(start))
                return line;
        if (clock.elapsed() > ms || (mProcess.state() == QProcess::NotRunning && !mProcess.canReadLine()))
            return QString();
        mProcess.waitForReadyRead(50);
    }
}

void Run::terminate()
{
    signal(SIGTERM);
}

void Run::signal(int number)
{
    ::kill(pid_t(mProcess.processId()), number);
}

int Run::exitStatus(int ms)
{
    // Qt's wait answers false for a process that has already ended.
    const bool ended = mProcess.state() == QProcess::NotRunning || mProcess.waitForFinished(ms);
    if (!ended || mProcess.exitStatus() != QProcess::NormalExit)
        return -1;
    take();
    return mProcess.exitCode();
}

const QByteArray &Run::errors()
{
    mErrors += mProcess.readAllStandardError();
    return mErrors;
}

QString Run::written()
{
    take();
    // A last line without its end stays unread for `lines()`.
    const QByteArray unended = mProcess.peek(mProcess.bytesAvailable());
    QString text;
    if (!mLines.isEmpty() || !unended.isEmpty())
        text += QStringLiteral("standard output:\n") + mLines.join(QLatin1Char('\n'))
                + (mLines.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromLocal8Bit(unended);
    if (!errors().isEmpty())
        text += QStringLiteral("standard error:\n") + QString::fromLocal8Bit(mErrors);
    return text;
}

const QStringList &Run::take()
{
    while (mProcess.canReadLine())
        mLines << QString::fromUtf8(mProcess.readLine()).chopped(1);
    return mLines;
}

int openSocketsOf(pid_t pid)
{
    int count = 0;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        const QByteArray link = QFile::encodeName(QDir(fds).filePath(fd));
        if (::readlink(link.constData(), target, sizeof target - 1) > 0 && std::strncmp(target, "socket:", 7) == 0)
            ++count;
    }
    return count;
}
