#include "Seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>

namespace {

qint64 realTicks()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.nsecsElapsed() * 60 / 1000000000;
}

int realRandomBetween(int lo, int hi)
{
    // A secure seed: a default-seeded engine would give the same games at each launch.
    static QRandomGenerator generator = QRandomGenerator::securelySeeded();
    if (hi <= lo)
        return lo;
    return lo + int(generator.bounded(quint32(hi - lo) + 1));
}

QString realResourceFolder()
{
    return Seams::resourceFolderOf(QCoreApplication::applicationDirPath());
}

} // namespace

namespace Seams {

std::function<qint64()> ticks = realTicks;
// Without a desktop there is nothing to beep, play, hold or show: the
// application object gives these their real form (useDesktop).
std::function<void()> systemBeep = [] {};
std::function<void(Sound &)> startSound = [](Sound &) {};
std::function<Qt::KeyboardModifiers()> keyboardModifiers = [] { return Qt::KeyboardModifiers(); };
std::function<int(int, int)> randomBetween = realRandomBetween;
std::function<void(const QString &)> plainMessage = [](const QString &) {};
std::function<QString()> resourceFolder = realResourceFolder;

// Beside the program in the build tree; in the installation's data folder,
// found from the program's own place, once installed.
QString resourceFolderOf(const QString &programFolder)
{
    const QDir program(programFolder);
    if (program.exists(QStringLiteral("resources")))
        return program.filePath(QStringLiteral("resources"));
    return QDir::cleanPath(program.filePath(QStringLiteral(KOLVENDA_INSTALLED_RESOURCES)));
}

} // namespace Seams
