// The writer of our files as the system sees it. The new text is synced to
// the disk before it takes the old file's name, and a sync that fails fails
// the write, the old file whole and nothing left beside it; names as long
// as a name can be are written and replaced, and the start's clean-up finds
// what a killed write left. This program stands in for the C library's
// fsync and rename (a program's own definitions come first for the code
// linked into it): it records each call, then passes it on or fails it.
#include "TempFiles.h"
#include "TestMain.h"
#include "storage/FileReplacement.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Call
{
    QString what;  // "sync" or "rename"
    QString path;  // the file synced, or the name renamed from
    QString to;    // the name renamed to
    qint64 size = -1; // the synced file's size
};

QList<Call> calls;
// The errors the next syncs give, in turn; the system's sync once empty.
QList<int> syncErrors;

QString pathOf(int fd)
{
    char target[4096] = {};
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    return ::readlink(link.constData(), target, sizeof target - 1) > 0 ? QFile::decodeName(target) : QString();
}

template<typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int sync(int fd, const char *name)
{
    struct stat info {};
    calls << Call{QStringLiteral("sync"), pathOf(fd), {}, ::fstat(fd, &info) == 0 ? qint64(info.st_size) : -1};
    if (!syncErrors.isEmpty()) {
        errno = syncErrors.takeFirst();
        return -1;
    }
    return next<int (*)(int)>(name)(fd);
}

} // namespace

extern "C" int fsync(int fd)
{
    return sync(fd, "fsync");
}

extern "C" int fdatasync(int fd)
{
    return sync(fd, "fdatasync");
}

extern "C" int rename(const char *from, const char *to)
{
    calls << Call{QStringLiteral("rename"), QFile::decodeName(from), QFile::decodeName(to)};
    return next<int (*)(const char *, const char *)>("rename")(from, to);
}

class TestFileReplacement : public QObject
{
    Q_OBJECT

    // What the folder holds.
    QStringList entries() const
    {
        return QDir(mFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // The calls that touched the folder.
    QList<Call> callsHere() const
    {
        QList<Call> here;
        for (const Call &call : std::as_const(calls))
            if (call.path.startsWith(mFolder.path()))
                here << call;
        return here;
    }

    QTemporaryDir mFolder;

private slots:
    void init()
    {
        QVERIFY(mFolder.isValid());
        for (const QString &name : entries())
            QVERIFY(QFile::remove(mFolder.filePath(name)));
        calls.clear();
        syncErrors.clear();
    }

    // The temporary file is synced whole, then renamed onto the file; the
    // folder is synced after the rename.
    void syncedBeforeTheRename_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("a new file") << false;
        QTest::newRow("a file replaced") << true;
    }
    void syncedBeforeTheRename()
    {
        QFETCH(bool, existing);
        const QString path = mFolder.filePath(QStringLiteral("Kolvenda Prefs.txt"));
        if (existing)
            makeFile(path, "the old text\n");
        calls.clear();
        const QByteArray text = QByteArray("the new text, longer than the old one\n").repeated(100);
        QVERIFY(FileReplacement::replace(path, text));
        QCOMPARE(contentOf(path), text);
        QCOMPARE(entries(), QStringList{QStringLiteral("Kolvenda Prefs.txt")});

        const QList<Call> here = callsHere();
        QCOMPARE(here.size(), 3);
        const Call &synced = here.at(0);
        const Call &renamed = here.at(1);
        QCOMPARE(synced.what, QStringLiteral("sync"));
        QCOMPARE(synced.size, text.size());
        QCOMPARE(renamed.what, QStringLiteral("rename"));
        QCOMPARE(renamed.path, synced.path);
        QCOMPARE(renamed.to, path);
        QCOMPARE(here.at(2).what, QStringLiteral("sync"));
        QCOMPARE(here.at(2).path, mFolder.path());
    }

    // A sync that fails: the write fails, the old file is whole (or none
    // is made), and no temporary file is left. A sync the file system does
    // not offer has nothing to wait for; one interrupted is asked again.
    void aFailedSyncFailsTheWrite_data()
    {
        QTest::addColumn<QList<int>>("errors");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("written");
        QTest::newRow("an I/O error") << QList<int>{EIO} << true << false;
        QTest::newRow("an I/O error, a new file") << QList<int>{EIO} << false << false;
        QTest::newRow("no room left") << QList<int>{ENOSPC} << true << false;
        QTest::newRow("a quota reached") << QList<int>{EDQUOT} << true << false;
        QTest::newRow("interrupted, then synced") << QList<int>{EINTR} << true << true;
        QTest::newRow("no sync offered") << QList<int>{EINVAL} << true << true;
    }
    void aFailedSyncFailsTheWrite()
    {
        QFETCH(QList<int>, errors);
        QFETCH(bool, existing);
        QFETCH(bool, written);
        const QString path = mFolder.filePath(QStringLiteral("game.kolvenda"));
        const QByteArray old("the old text\n");
        if (existing)
            makeFile(path, old);
        syncErrors = errors;
        const QByteArray text("the new text\n");
        QCOMPARE(FileReplacement::replace(path, text), written);
        QVERIFY(syncErrors.isEmpty());
        if (written) {
            QCOMPARE(contentOf(path), text);
        } else if (existing) {
            QCOMPARE(contentOf(path), old);
        } else {
            QVERIFY(!QFileInfo::exists(path));
        }
        QCOMPARE(entries(), existing || written ? QStringList{QStringLiteral("game.kolvenda")} : QStringList());
        // Nothing is renamed onto the file before its text is synced.
        if (!written) {
            for (const Call &call : callsHere())
                QVERIFY(call.what != QLatin1String("rename"));
        }
    }

    // Names as long as the file system allows (255 bytes), in ASCII and in
    // characters of two bytes: a new file and a replaced one, through a
    // temporary file whose name fits whatever the file's.
    void longestNamesAreWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("255 ASCII bytes") << QString(246, QLatin1Char('a')) + QStringLiteral(".kolvenda");
        QTest::newRow("255 bytes of two-byte characters") << QString(123, QChar(0xE9)) + QStringLiteral(".kolvenda");
    }
    void longestNamesAreWritten()
    {
        QFETCH(QString, name);
        QCOMPARE(QFile::encodeName(name).size(), 255);
        const QString path = mFolder.filePath(name);
        QVERIFY(FileReplacement::replace(path, "the first text\n"));
        QCOMPARE(contentOf(path), QByteArray("the first text\n"));
        QVERIFY(FileReplacement::replace(path, "the second text\n"));
        QCOMPARE(contentOf(path), QByteArray("the second text\n"));
        QCOMPARE(entries(), QStringList{name});
    }

    // What writes killed before their end leave is found by the clean-up
    // of the start, whatever the name of the file they wrote; and what the
    // earlier versions left beside the preferences file. Nothing else is.
    void leftoversAreRecognised_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leftover");
        const QString prefs = QStringLiteral("Kolvenda Prefs.txt");
        QTest::newRow("ours") << ".kolvenda-AbCdEf" << true;
        QTest::newRow("ours, other letters") << ".kolvenda-zzzzzz" << true;
        QTest::newRow("ours, a digit") << ".kolvenda-AbC1Ef" << false;
        QTest::newRow("ours, five letters") << ".kolvenda-AbCdE" << false;
        QTest::newRow("ours, seven letters") << ".kolvenda-AbCdEfG" << false;
        QTest::newRow("ours, not hidden") << "kolvenda-AbCdEf" << false;
        QTest::newRow("an earlier version's") << prefs + ".AbCdEf" << true;
        QTest::newRow("an earlier version's, a digit") << prefs + ".AbC1Ef" << false;
        QTest::newRow("another file's, earlier form") << "notes.txt.AbCdEf" << false;
        QTest::newRow("the file itself") << prefs << false;
    }
    void leftoversAreRecognised()
    {
        QFETCH(QString, name);
        QFETCH(bool, leftover);
        QCOMPARE(FileReplacement::isTemporaryName(name, QStringLiteral("Kolvenda Prefs.txt")), leftover);
    }

    // A write killed between its temporary file and the rename, as the
    // folder shows it: the clean-up removes that file.
    void aKilledWriteIsCleanedUp()
    {
        const QString path = mFolder.filePath(QStringLiteral("Kolvenda Prefs.txt"));
        makeFile(path, "the old text\n");
        // The rename never comes.
        syncErrors = {EIO};
        calls.clear();
        QVERIFY(!FileReplacement::replace(path, "the new text\n"));
        const QString temporary = QFileInfo(callsHere().value(0).path).fileName();
        QVERIFY2(FileReplacement::isTemporaryName(temporary, QStringLiteral("Kolvenda Prefs.txt")), qPrintable(temporary));
        makeFile(mFolder.filePath(temporary), "the new te");
        FileReplacement::removeLeftovers(mFolder.path(), QStringLiteral("Kolvenda Prefs.txt"));
        QCOMPARE(entries(), QStringList{QStringLiteral("Kolvenda Prefs.txt")});
        QCOMPARE(contentOf(path), QByteArray("the old text\n"));
    }
};

KOLVENDA_TEST_MAIN(TestFileReplacement)
#include "tst_filereplacement.moc"
