// bench_first_sound: the delay of a sound's first play, from its trigger (the
// player's call) until its effect has its sound loaded and its output
// started, for every sound in turn, then for a second play of each. Run on
// a sound server (run-benchmarks.sh uses the private null sink of
// tests/heard/with-null-sink.sh); the first sound also pays the connection
// to the server and the loading of the sound effects' module. The effects
// are read through their meta-object: the benchmark must not link Qt
// Multimedia, or the first sound would not pay for loading it.
#include "imagery/SoundResources.h"
#include "support/Seams.h"
#include "support/SoundPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

namespace {

// Plays a sound and returns the milliseconds until its newest effect has
// started its output: at once for a sound already loaded.
double timedPlay(const Sounds::Getter sound)
{
    QElapsedTimer clock;
    clock.start();
    Fncts::PlayT(sound(), false);
    QList<QObject *> effects = qApp->findChildren<QObject *>(Qt::FindDirectChildrenOnly);
    effects.removeIf([](const QObject *child) { return !child->inherits("QSoundEffect"); });
    if (effects.isEmpty())
        return -1;
    QObject *effect = effects.last();
    // QSoundEffect::Ready; the output starts right after the status turns to
    // it, in the same call.
    constexpr int ready = 2;
    if (effect->property("status").toInt() != ready) {
        QEventLoop loop;
        QTimer quitSoon;
        quitSoon.setSingleShot(true);
        quitSoon.setInterval(0);
        QObject::connect(&quitSoon, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(effect, SIGNAL(statusChanged()), &quitSoon, SLOT(start()));
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    Seams::useDesktop();
    for (int round = 1; round <= 2; ++round) {
        for (const Sounds::Getter sound : Sounds::All) {
            const double ms = timedPlay(sound);
            std::printf("%d %s %.2f\n", round, qPrintable(sound()->name()), ms);
            QElapsedTimer pause;
            pause.start();
            while (pause.elapsed() < 300)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }
    return 0;
}
