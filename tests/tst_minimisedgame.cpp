// A saved game opened on a minimised game, as a desktop does it: the real
// program (the harness) on the X11 platform against a private Xvfb that
// openbox manages (screen/with-xvfb.sh --window-manager), its main window
// minimised through the window manager, as the player's minimise button
// does; a later launch then hands a document over, or none. An X client of
// the test's own reads what the window manager shows of the program's
// windows. Without an X server or openbox it skips and says why.
#include "HandOverRuns.h"
#include "ManagedWindows.h"
#include "TempFiles.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

using Window = ManagedWindows::Window;
using Windows = QList<Window>;
using State = Window::State;
using Holds = std::function<bool(const Windows &)>;

// How often the windows are read while the test waits for a state.
constexpr int ReadEveryMs = 50;

// Where the window of that id lies among those read, from the bottom of
// the stack; -1 when the window manager no longer manages it.
qsizetype indexOf(const Windows &windows, xcb_window_t id)
{
    const auto found = std::find_if(windows.begin(), windows.end(), [id](const Window &w) { return w.id == id; });
    return found == windows.end() ? -1 : found - windows.begin();
}

std::optional<Window> windowOf(const Windows &windows, xcb_window_t id)
{
    const qsizetype index = indexOf(windows, id);
    return index < 0 ? std::nullopt : std::optional(windows.at(index));
}

bool onScreen(const std::optional<Window> &window)
{
    return window && window->state == State::Normal && window->viewable;
}

bool allOnScreen(const Windows &windows)
{
    return std::all_of(windows.begin(), windows.end(), [](const Window &w) { return onScreen(w); });
}

Holds minimised(xcb_window_t id)
{
    return [id](const Windows &windows) {
        const auto window = windowOf(windows, id);
        return window && window->state == State::Iconic && !window->viewable;
    };
}

// Reads the windows until `done` holds of them, for a generous while at
// most; the windows as last read.
Windows readUntil(ManagedWindows &screen, const Holds &done)
{
    QElapsedTimer clock;
    clock.start();
    Windows windows = screen.windows();
    while (!done(windows) && clock.elapsed() < Slow) {
        QTest::qWait(ReadEveryMs);
        windows = screen.windows();
    }
    return windows;
}

} // namespace

class TestMinimisedGame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("the windows are read on the X11 platform: run through screen/with-xvfb.sh --window-manager, as "
                  "CTest does");
        ManagedWindows screen(0);
        if (!screen.failure().isEmpty())
            QSKIP(qPrintable(screen.failure()));
    }

    void aLaunchBringsTheGameBack_data()
    {
        QTest::addColumn<QString>("play");
        QTest::addColumn<bool>("controlWindowOpen");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("dialog");
        const QString prompt = QStringLiteral("modal QMessageBox||Une partie est en cours");
        const QString readError = QStringLiteral("modal QMessageBox||Il y a eu une erreur pendant la lecture");
        const QString message = QStringLiteral("modal QMessageBox||Error !");
        QTest::newRow("a saved game") << QString() << false << "other.kolvenda" << QString();
        // Open from the start, the control window is one the window
        // manager leaves up; opened by the player, one it minimises with the
        // board: either way it is as the player left it.
        QTest::newRow("a saved game, the control window open") << QString() << true << "other.kolvenda" << QString();
        QTest::newRow("a saved game, the control window opened by the player")
            << "OptionsControle" << false << "other.kolvenda" << QString();
        // The prompt over the board, which is back before it shows.
        QTest::newRow("a saved game on a game in progress") << "try" << true << "other.kolvenda" << prompt;
        // Its refusal over the board.
        QTest::newRow("a damaged game") << QString() << false << "damaged.kolvenda" << readError;
        // The document waits for the message to be answered; the window is
        // back at once, the message with it. Minimised again meanwhile, it
        // comes back as the document is opened.
        QTest::newRow("a saved game while a message is up") << "message" << false << "other.kolvenda" << message;
        QTest::newRow("no document") << QString() << true << QString() << QString();
    }

    // The main window minimised: a later launch brings it back on the
    // screen, active, with the control window as the player left it. The
    // launch ends with 0 once the document is dealt with: the saved game
    // opened (after "Ne pas enregistrer" when a game is in progress), or the
    // damaged one refused. Any dialog on the way shows over the board.
    void aLaunchBringsTheGameBack()
    {
        QFETCH(QString, play);
        QFETCH(bool, controlWindowOpen);
        QFETCH(QString, document);
        QFETCH(QString, dialog);
        Home home;
        makeFile(home.prefsFile(), gameText(Secret, FullRow, controlWindowOpen));
        // Too large to be a game: its reading fails.
        makeFile(home.dir.filePath(QStringLiteral("damaged.kolvenda")), QByteArray((1 << 20) + 1, '\x01'));
        makeFile(home.dir.filePath(QStringLiteral("other.kolvenda")), gameText(OtherSecret, EmptyRow));
        const QStringList documents =
            document.isEmpty() ? QStringList() : QStringList{home.dir.filePath(document)};
        const QString answerNow = home.dir.filePath(QStringLiteral("answer now"));

        QProcessEnvironment env = home.environment(QStringLiteral("xcb"));
        env.insert(QStringLiteral("HARNESS_GAME"), QStringLiteral("1"));
        env.insert(QStringLiteral("HARNESS_REPORT_BUSY"), QStringLiteral("1"));
        env.insert(QStringLiteral("HARNESS_ANSWER_ON_FILE"), answerNow);
        env.insert(QStringLiteral("HARNESS_ANSWER"), QStringLiteral("Ne pas enregistrer"));
        if (!play.isEmpty())
            env.insert(QStringLiteral("HARNESS_PLAY"), play);
        Run run(QStringLiteral(KOLVENDA_HARNESS), env);
        QVERIFY(run.waitFor(QStringLiteral("started")));
        if (play == QLatin1String("try"))
            QVERIFY(run.waitUntil([](const QStringList &lines) {
                return lines.mid(lines.indexOf(QStringLiteral("play try"))).contains(QStringLiteral("quiet"));
            }));
        if (play == QLatin1String("message"))
            QVERIFY(!run.waitForStart(dialog).isEmpty());
        const bool controlShown = controlWindowOpen || play == QLatin1String("OptionsControle");

        // The program's windows up: the main window, the control window
        // when open, the message when one is up.
        ManagedWindows screen(run.pid());
        const qsizetype shown = 1 + (controlShown ? 1 : 0) + (play == QLatin1String("message") ? 1 : 0);
        Windows windows =
            readUntil(screen, [shown](const Windows &w) { return w.size() == shown && allOnScreen(w); });
        QVERIFY2(windows.size() == shown, qPrintable(described(windows)));
        const auto main = std::find_if(windows.begin(), windows.end(), [](const Window &w) {
            return w.title == QLatin1String("Kolvenda") && !w.transient;
        });
        QVERIFY2(main != windows.end(), qPrintable(described(windows)));
        const xcb_window_t mainId = main->id;
        const auto control = std::find_if(windows.begin(), windows.end(),
                                          [](const Window &w) { return w.title == QStringLiteral("Contrôle"); });
        const xcb_window_t controlId = control == windows.end() ? 0 : control->id;
        QCOMPARE(controlId != 0, controlShown);

        screen.minimise(mainId);
        windows = readUntil(screen, minimised(mainId));
        QVERIFY2(minimised(mainId)(windows), qPrintable(described(windows)));
        if (play == QLatin1String("OptionsControle")) {
            windows = readUntil(screen, minimised(controlId));
            QVERIFY2(minimised(controlId)(windows), qPrintable(described(windows)));
        }
        const qsizetype mark = run.lines().size();

        Run later(QStringLiteral(KOLVENDA_PROGRAM), home.environment(QStringLiteral("xcb")), documents);
        if (!dialog.isEmpty()) {
            if (play != QLatin1String("message"))
                QVERIFY(!run.waitForStart(dialog).isEmpty());
            // Up while the launch waits for its answer: the board on the
            // screen, the dialog over it.
            const auto dialogOverBoard = [mainId, controlId](const Windows &w) {
                const auto dialogWindow = std::find_if(w.begin(), w.end(), [&](const Window &one) {
                    return one.id != mainId && one.id != controlId;
                });
                return onScreen(windowOf(w, mainId)) && dialogWindow != w.end() && onScreen(*dialogWindow)
                       && dialogWindow - w.begin() > indexOf(w, mainId);
            };
            windows = readUntil(screen, dialogOverBoard);
            QVERIFY2(dialogOverBoard(windows), qPrintable(described(windows)));
            QVERIFY2(later.running(), "the launch ended before the dialog was answered");
            QVERIFY2(!shownSecrets(run.lines().mid(mark)).contains(rowText(OtherSecret)),
                     "the document was opened before the dialog was answered");
        }
        // Minimised again while the document waits, the window comes back
        // once more as the document is dealt with.
        if (play == QLatin1String("message")) {
            screen.minimise(mainId);
            windows = readUntil(screen, minimised(mainId));
            QVERIFY2(minimised(mainId)(windows), qPrintable(described(windows)));
        }
        makeFile(answerNow);
        QCOMPARE(later.exitStatus(), 0);
        if (document == QLatin1String("other.kolvenda"))
            QVERIFY(run.waitUntil([mark](const QStringList &lines) {
                return shownSecrets(lines.mid(mark)).contains(rowText(OtherSecret));
            }));

        // The board back on the screen and active, the control window with
        // it as it was left, and nothing else up.
        const auto backAsLeft = [mainId, controlShown](const Windows &w) {
            const auto window = windowOf(w, mainId);
            return w.size() == 1 + (controlShown ? 1 : 0) && allOnScreen(w) && window && window->active;
        };
        windows = readUntil(screen, backAsLeft);
        QVERIFY2(backAsLeft(windows), qPrintable(described(windows)));

        run.terminate();
        QCOMPARE(run.exitStatus(), 0);
    }
};

KOLVENDA_TEST_MAIN(TestMinimisedGame)
#include "tst_minimisedgame.moc"
