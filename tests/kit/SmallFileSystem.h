#pragma once
// A small file system of a test's own, to fill up: a tmpfs mounted inside a
// private mount namespace, so that nothing outside the test sees it and it
// goes with the test's process whatever happens. Mounting needs root; the
// tests that need it skip otherwise, saying why.
#include "TestMain.h"

#include <QString>
#include <QTemporaryDir>

// Starts the test program again inside a private mount namespace (through
// `unshare --mount`), when it runs as root and unshare works here; call it
// first thing in main(). Returns only when the program is not started
// again: inside the namespace already, or when it cannot be.
void enterPrivateMountNamespace(int argc, char **argv);

// Why nothing can be mounted here, in the words of a test that would mount
// `what`: not root, or not inside that namespace. Empty when it can.
QString privateMountFailure(const QString &what);

// A test program's main that enters the namespace first, then runs as
// KOLVENDA_TEST_MAIN does.
#define KOLVENDA_TEST_MAIN_WITH_MOUNTS(TestObject)     \
    int main(int argc, char **argv)                    \
    {                                                  \
        enterPrivateMountNamespace(argc, argv);        \
        App application(argc, argv);                   \
        TestObject tc;                                 \
        QTEST_SET_MAIN_SOURCE_PATH                     \
        return runTests(&tc, argc, argv);              \
    }

class SmallFileSystem
{
public:
    // A tmpfs of `bytes` at `mountPoint` (an existing folder, hidden while
    // mounted), or at a temporary folder of its own.
    explicit SmallFileSystem(const QString &mountPoint = {}, qint64 bytes = 256 * 1024);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    // Why it could not be mounted, for QSKIP; empty once mounted.
    const QString &failure() const { return mFailure; }
    const QString &path() const { return mPath; }

    // Fills it with one file (`filler`, at its root) until not one byte more
    // fits, then frees `room` bytes of it again. False when that failed.
    bool fill(qint64 room = 0);
    static constexpr char Filler[] = "filler";

    // Mounts it again read-only, what it holds kept. False when that failed.
    bool makeReadOnly();

private:
    QTemporaryDir mOwnFolder;
    QString mPath;
    QString mFailure;
};
