#include "ProgramRun.h"
#include "support/DataFolder.h"

#include <QDir>
#include <QFile>
#include <csignal>

Home::Home()
{
    for (const char *sub : {"data", "config", "run"})
        QDir(dir.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(path(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString Home::prefsFile() const
{
    return QDir(path(QStringLiteral("data"))).filePath(Fncts::DataFolderName() + QLatin1Char('/') + QLatin1String(Fncts::PrefsFileName));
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

Run::Run(const QString &program, const QProcessEnvironment &env, const QStringList &arguments)
{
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

void Run::terminate()
{
    ::kill(pid_t(mProcess.processId()), SIGTERM);
}

int Run::exitStatus(int ms)
{
    if (!mProcess.waitForFinished(ms) || mProcess.exitStatus() != QProcess::NormalExit)
        return -1;
    take();
    return mProcess.exitCode();
}

const QStringList &Run::take()
{
    while (mProcess.canReadLine())
        mLines << QString::fromUtf8(mProcess.readLine()).chopped(1);
    return mLines;
}
