#include "Seams.h"
#include "Sound.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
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

void realPlainMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

namespace Seams {

std::function<qint64()> ticks = realTicks;
std::function<void()> systemBeep = [] { QApplication::beep(); };
std::function<void(Sound &)> startSound = [](Sound &sound) { sound.playNow(); };
std::function<Qt::KeyboardModifiers()> keyboardModifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
std::function<int(int, int)> randomBetween = realRandomBetween;
std::function<void(const QString &)> plainMessage = realPlainMessage;
std::function<QString()> resourceFolder = [] { return QCoreApplication::applicationDirPath() + QStringLiteral("/resources"); };

} // namespace Seams
