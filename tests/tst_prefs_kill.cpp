// A process killed (SIGKILL) while it writes the preferences file leaves the
// old file or the new one, whole, never a mix or a piece; the temporary
// files of the writes cut short are all found by the clean-up of the next
// start.
#include "TestMain.h"
#include "TempFiles.h"
#include "storage/FileReplacement.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>

namespace {

constexpr int Kills = 100;
// Every writer is killed within this time after they were all started.
constexpr int LongestWaitUs = 1000000;

} // namespace

class TestPrefsKill : public QObject
{
    Q_OBJECT
private slots:
    void killedWritersLeaveWholeFiles()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcess loop;
        loop.start(QStringLiteral(KOLVENDA_WRITER_LOOP), {folder.path(), QString::number(Kills)});
        QList<pid_t> writers;
        for (bool ready = false; !ready;) {
            QVERIFY(loop.canReadLine() || loop.waitForReadyRead(10000));
            const QByteArray line = loop.readLine().trimmed();
            ready = line == "ready";
            if (!ready)
                writers << pid_t(line.toInt());
        }
        QCOMPARE(writers.size(), Kills);

        QRandomGenerator random(QRandomGenerator::global()->generate());
        std::vector<std::pair<int, int>> kills; // (moment in µs, writer)
        for (int w = 0; w < Kills; ++w)
            kills.emplace_back(random.bounded(LongestWaitUs), w);
        std::sort(kills.begin(), kills.end());
        QElapsedTimer clock;
        clock.start();
        for (const auto &[moment, w] : kills) {
            while (clock.nsecsElapsed() / 1000 < moment)
                QThread::usleep(100);
            QCOMPARE(::kill(writers[w], SIGKILL), 0);
        }
        // The loop ends once it has seen every writer end.
        QVERIFY(loop.waitForFinished(10000));
        QCOMPARE(loop.exitCode(), 0);

        const QByteArray old = contentOf(folder.filePath(QStringLiteral("a")));
        const QByteArray next = contentOf(folder.filePath(QStringLiteral("b")));
        QVERIFY(!old.isEmpty() && !next.isEmpty() && old != next);
        int left[2] = {0, 0};
        for (int w = 0; w < Kills; ++w) {
            const QByteArray found = contentOf(folder.filePath(QStringLiteral("%1/Kolvenda Prefs.txt").arg(w)));
            QVERIFY2(found == old || found == next, qPrintable(QStringLiteral("writer %1: %2 bytes").arg(w).arg(found.size())));
            ++left[found == next];
        }
        qInfo("the old text was left %d times, the new one %d times", left[0], left[1]);

        const QString prefs = QStringLiteral("Kolvenda Prefs.txt");
        int leftovers = 0;
        for (int w = 0; w < Kills; ++w) {
            const QString writer = folder.filePath(QString::number(w));
            leftovers += int(QDir(writer).entryList(QDir::Files | QDir::Hidden).size()) - 1;
            FileReplacement::removeLeftovers(writer, prefs);
            QCOMPARE(QDir(writer).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{prefs});
        }
        qInfo("%d temporary files were left and removed", leftovers);
    }
};

KOLVENDA_TEST_MAIN(TestPrefsKill)
#include "tst_prefs_kill.moc"
