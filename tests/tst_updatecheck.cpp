/*
 * Tests the program's update check at three depths: the checker on a ready-made text, the waiting
 * of an answer until the program is idle, and the whole way from an HTTPS request to the dialog
 * and the page it opens. The parts meet in shared globals: TexteVerMaJ holds the waiting answer,
 * AlertVerAjour tells a manual check (true) from an automatic one, and DrapMenu is the idle lock,
 * open when true. A network test starts a LoopbackServer, points Seams::versionFileSource at its
 * port and only then sends. DialogWatch has to be in place before a check can run, because the
 * dialog is answered while the checker is still inside its call.
 */
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "UrlRecorder.h"
#include "TestMain.h"
#include "about/UpdateCheck.h"
#include "about/VersionRequest.h"
#include "about/VersionFile.h"
#include "about/VrfVerMaJ.h"
#include "support/AppSettings.h"
#include "support/Globals.h"
#include "support/Localisation.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <memory>

namespace {

const QString running = QStringLiteral("1.7.0");
// The history page lies beside the version file: Kolvenda_V.txt becomes Kolvenda_AffV.html in the
// same directory. The loopback test relies on the same rule with its own host and port. The
// download page, by contrast, is read from the second line of the file.
const QString versionFile = QStringLiteral("https://kolvenda.org/Ombrik/NtVers/Kolvenda_V.txt");
const QString historyPage = QStringLiteral("https://kolvenda.org/Ombrik/NtVers/Kolvenda_AffV.html");
const QString downloadPage = QStringLiteral("https://kolvenda.org/download");
// Layout of a version file: a title line, the download page, the version after "v.", then notes
// that each begin with "--". Several notes may share a line, as in newerFile. The lengths matter
// to the loopback rows: this one is 58 bytes, newerFile 71.
const QByteArray sameFile = "Release Notes\nhttps://kolvenda.org/download\nv.1.7.0\n-- Now";
const QByteArray newerFile = "Release Notes\nhttps://kolvenda.org/download\nv.1.8.0\n-- First -- Second\n";

QByteArray fixture(const QString &name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("data/loopback-tls/") + name));
    // Ends the whole run and not just one test: without its certificate or key the server could
    // not complete a handshake, and the network rows would fail for a misleading reason.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// A few lines of HTTP/1.1 over TLS on 127.0.0.1: records each request line
// and sends `response` whole, or nothing at all when it is empty.
class LoopbackServer : public QObject
{
    Q_OBJECT
public:
    // `certificate` is the stem of two fixture files: "trusted" loads trusted-cert.pem and
    // trusted-key.pem. The key is read as an elliptic curve key, so a fixture made with another
    // algorithm would not load. The TLS settings are in place before listen(), so the first
    // connection already has them. No port is given, so the system picks a free one and callers
    // must ask port() for it.
    LoopbackServer(const QByteArray &response, const QString &certificate)
        : response(response)
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(fixture(certificate + QStringLiteral("-cert.pem"))));
        tls.setPrivateKey(QSslKey(fixture(certificate + QStringLiteral("-key.pem")), QSsl::Ec));
        mServer.setSslConfiguration(tls);
        connect(&mServer, &QTcpServer::pendingConnectionAvailable, this, &LoopbackServer::take);
        if (!mServer.listen(QHostAddress::LocalHost))
            qFatal("loopback server: %s", qPrintable(mServer.errorString()));
    }
    quint16 port() const { return mServer.serverPort(); }

    QByteArray response;
    // After the response, `filler` again and again, as fast as the client
    // reads, until `fillerBytes` have gone or the client has closed.
    QByteArray filler;
    // Zero turns the filler off: the server then closes as soon as the response is written.
    // `filler` must not be empty when this is positive, or the loop in fill() would make no
    // progress.
    qint64 fillerBytes = 0;
    // Counts what was handed to the socket, not what the client read. It may run ahead of the
    // client by the server's own queue and the socket buffers.
    qint64 fillerSent = 0;
    QStringList requestLines;

private:
    void take()
    {
        // One signal may stand for several connections, so the queue is emptied each time.
        while (QTcpSocket *socket = mServer.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // A request may arrive in pieces, so the bytes are gathered per socket until the
                // blank line that ends the headers. Until then nothing is recorded or answered.
                QByteArray &received = mReceived[socket];
                received += socket->readAll();
                const qsizetype end = received.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                requestLines << QString::fromLatin1(received.left(received.indexOf("\r\n")));
                // Drops the handled head together with its four-byte terminator, so that a further
                // request on the same connection would be found from its own first line and
                // counted separately.
                received.remove(0, end + 4);
                // The silent server: the request is on record, but the connection stays open
                // without a byte sent, which leaves the client to its own deadline.
                if (response.isEmpty())
                    return;
                socket->write(response);
                if (fillerBytes > 0) {
                    // Each bytesWritten makes room for more filler, so fill() is driven by the
                    // pace of the client. The direct call after it puts the first blocks in the
                    // queue.
                    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { fill(socket); });
                    fill(socket);
                    return;
                }
                // Closes only after the queued bytes have gone out, so the client gets the
                // response whole. For an answer without a length this close is also what marks its
                // end.
                socket->disconnectFromHost();
            });
        }
    }

    void fill(QTcpSocket *socket)
    {
        // Once the client has gone, or the server has begun to close, nothing more is written or
        // counted. That is why fillerSent shows how early the client gave up.
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        // What waits encrypted counts too: the server keeps no more than this.
        const auto waiting = [socket] {
            // QSslServer hands out QSslSocket objects, which makes the cast valid. Bytes leave
            // bytesToWrite() once they are encrypted, so counting them alone would let the
            // encrypted queue grow unseen. This server shares the process whose memory
            // endlessHead() measures, and such a queue would spoil the figure.
            return socket->bytesToWrite() + static_cast<QSslSocket *>(socket)->encryptedBytesToWrite();
        };
        // Both limits are tested before a write, so each can be passed by less than one filler
        // block. With blocks of 1024 bytes and an empty queue, one call writes at least 256 of
        // them.
        while (waiting() < 256 * 1024 && fillerSent < fillerBytes) {
            socket->write(filler);
            fillerSent += filler.size();
        }
        if (fillerSent >= fillerBytes)
            socket->disconnectFromHost();
    }

    QSslServer mServer;
    QHash<QTcpSocket *, QByteArray> mReceived;
};

// The process's resident memory, in bytes: its peak since the last reset
// (-1 when the system does not tell).
qint64 residentPeak()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The line reads like "VmHWM:   2048 kB". Past the six characters of the label and the
    // padding, the first word is 2048, and times 1024 it gives 2097152 bytes.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Starts a new peak at the present resident size and answers it (-1 when
// the system cannot).
qint64 residentPeakReset()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing "5" to clear_refs tells Linux to set the peak back to the present resident size.
    // Where the file is absent or refuses, the caller gets -1 and leaves out its memory check.
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return -1;
    // The write is buffered by QFile, so the file is closed first. Otherwise residentPeak() would
    // read the old peak.
    clear.close();
    return residentPeak();
}

// `headers` must be whole lines, each ending in "\r\n", since the blank line follows them
// directly. Content-Length is worked out from the full body, so a caller that chops the result
// gets an answer shorter than it promises.
QByteArray httpResponse(const QByteArray &statusLine, const QByteArray &body, const QByteArray &headers = {})
{
    return "HTTP/1.1 " + statusLine + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

// Answers the one dialog a check may show: records the beeps, the idle lock
// and the pages opened while it is up, then presses `press` ("<Escape>" for
// the Escape key). With `press` empty no dialog is expected: one that comes
// all the same is recorded and closed.
struct DialogWatch
{
    // Keeps references to both recorders and captures `this`: declare the recorders before the
    // watch, and do not copy or move it.
    DialogWatch(const SeamRecorder &seams, const UrlRecorder &pages, const QString &press)
        : answerer(5000)
    {
        answerer.act([this, &seams, &pages, press](QWidget *dialog) {
            // The state is taken before a button is pressed, because the press ends the dialog and
            // lets the checker go on to open its page and release the lock.
            beepsBefore = seams.beeps;
            lockWhileUp = Fncts::DrapMenu;
            pagesWhileUp = pages.addresses();
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            if (press == QLatin1String("<Escape>")) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == press) {
                    button->click();
                    return;
                }
            }
            // Reached when no button bears the wanted text, and also when `press` is empty.
            // Closing the dialog keeps the checker from blocking in its modal loop, and the test
            // then fails on what was recorded.
            box->reject();
        });
    }
    ModalAnswerer answerer;
    // These three start with values that the checks in checker() refuse, so a dialog that was
    // never inspected cannot pass for a good one: -1 beeps, an open lock, and a page list that is
    // not empty.
    int beepsBefore = -1;
    bool lockWhileUp = true;
    QStringList pagesWhileUp{QStringLiteral("unset")};
};

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The loopback server's certificate is trusted by this process only;
        // the product's own configuration is left as it is.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // The server's own certificate serves as its authority, so no separate CA is needed. The
        // "untrusted" certificate is not added, and the row that uses it counts on being refused.
        tls.addCaCertificate(QSslCertificate(fixture(QStringLiteral("trusted-cert.pem"))));
        QSslConfiguration::setDefaultConfiguration(tls);
        // A proxy of the environment must not stand between the test and its server.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        // Kept before a test replaces it. cleanup() puts it back, so a test that sets no source of
        // its own does not inherit the address of a server that is gone.
        mProductionSource = Seams::versionFileSource;
    }

    // Runs before each test and each data row. It sets the quiet state the tests start from: lock
    // open, manual mode, no waiting text, no press on the board. A row that failed halfway may
    // have left the lock closed, which would hold back the answers of the rows after it.
    void init()
    {
        Fncts::DrapMenu = true;
        Fncts::AlertVerAjour = true;
        Fncts::TexteVerMaJ.clear();
        appSettings().OpEnCours = false;
    }

    void cleanup() { Seams::versionFileSource = mProductionSource; }

    // The checker on a waiting text: what the player sees and hears, and the
    // page opened once the dialog has closed.
    void checker_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("press"); // empty: no dialog expected
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("page");

        const QString failure = Localisation::Txt_Ver_MaJ_impo();
        const QString upToDate = Localisation::Txt_Ver_a_jour();
        const QString newVersion = Localisation::Txt_Ver_Nouv();
        // The captions are written out in sorted order, because checker() sorts the ones it saw
        // before comparing. They are literals, so the rows also depend on the language
        // Localisation answers in.
        const QStringList ok{QStringLiteral("Ok")};
        const QStringList okHistory{QStringLiteral("Historique"), QStringLiteral("Ok")};
        const QStringList three{QStringLiteral("Fermer"), QStringLiteral("Historique"), QStringLiteral("Site Web")};
        // A waiting text is either the address, a newline and the body, or an error as its number
        // and message. The checker tells the two apart by this form, and an error reappears whole
        // after "Server Error ".
        const QString same = versionFile + QLatin1Char('\n') + QString::fromUtf8(sameFile);
        const QString newer = versionFile + QLatin1Char('\n') + QString::fromUtf8(newerFile);
        const QString older = versionFile + QStringLiteral("\nRelease Notes\nhttps://kolvenda.org/download\nv.1.6.0");
        const QString malformed = versionFile + QStringLiteral("\n<html>Not Found</html>");
        const QString refused = QStringLiteral("1 Connection refused");
        const QString newerExplanation = QStringLiteral("v.1.8.0\n\u2022 First\n\u2022 Second");
        const int note = QMessageBox::Information;
        const int caution = QMessageBox::Warning;

        QTest::newRow("manual, failure") << true << refused << "Ok" << failure << "Server Error " + refused
                                         << caution << ok << 1 << "";
        // No text at all is handled as an error without number or message, so the explanation ends
        // right after "Server Error ". A malformed body is a failure too, but with an empty
        // explanation.
        QTest::newRow("manual, empty text") << true << "" << "Ok" << failure << "Server Error " << caution << ok
                                            << 1 << "";
        QTest::newRow("manual, malformed") << true << malformed << "Ok" << failure << "" << caution << ok << 1 << "";
        QTest::newRow("manual, same, Ok") << true << same << "Ok" << upToDate << "v.1.7.0" << note << okHistory << 0
                                          << "";
        QTest::newRow("manual, same, Historique") << true << same << "Historique" << upToDate << "v.1.7.0" << note
                                                  << okHistory << 0 << historyPage;
        // Escape on the dialog with two buttons acts as Historique, not as Ok: the history page
        // opens.
        QTest::newRow("manual, same, Escape") << true << same << "<Escape>" << upToDate << "v.1.7.0" << note
                                              << okHistory << 0 << historyPage;
        QTest::newRow("manual, another, Site Web") << true << newer << "Site Web" << newVersion << newerExplanation
                                                   << note << three << 0 << downloadPage;
        QTest::newRow("manual, another, Fermer") << true << newer << "Fermer" << newVersion << newerExplanation
                                                 << note << three << 0 << "";
        QTest::newRow("manual, another, Historique") << true << newer << "Historique" << newVersion
                                                     << newerExplanation << note << three << 0 << historyPage;
        // Any version other than the running one is announced, even a lower one: 1.6.0 against
        // 1.7.0 gives the "new version" message. With no notes in the file, the explanation is the
        // version line and its newline.
        QTest::newRow("manual, older version") << true << older << "Fermer" << newVersion << "v.1.6.0\n" << note
                                               << three << 0 << "";
        // An automatic check beeps once before it shows a different version, while a manual one
        // stays silent. In the three rows after this, an automatic check that finds nothing new,
        // or fails, shows nothing and makes no sound.
        QTest::newRow("automatic, another") << false << newer << "Site Web" << newVersion << newerExplanation << note
                                            << three << 1 << downloadPage;
        QTest::newRow("automatic, same") << false << same << "" << "" << "" << 0 << QStringList() << 0 << "";
        QTest::newRow("automatic, malformed") << false << malformed << "" << "" << "" << 0 << QStringList() << 0
                                              << "";
        QTest::newRow("automatic, failure") << false << refused << "" << "" << "" << 0 << QStringList() << 0 << "";
    }
    void checker()
    {
        QFETCH(bool, manual);
        QFETCH(QString, waiting);
        QFETCH(QString, press);
        QFETCH(QString, message);
        QFETCH(QString, explanation);
        QFETCH(int, icon);
        QFETCH(QStringList, buttons);
        QFETCH(int, beeps);
        QFETCH(QString, page);

        SeamRecorder seams;
        UrlRecorder pages;
        Fncts::AlertVerAjour = manual;
        Fncts::TexteVerMaJ = waiting;
        DialogWatch watch(seams, pages, press);

        // The call returns false on every path tested here, so the outcome has to be read from the
        // dialog, the beeps and the pages.
        QCOMPARE(Fncts::VrfVerMaJ(running, Localisation::Txt_Ver_a_jour(), Localisation::Txt_Ver_Nouv(),
                                  Localisation::Txt_Ver_MaJ_impo(), Localisation::Btn_Ok(),
                                  Localisation::Btn_Historic(), Localisation::Btn_SiteWeb(),
                                  Localisation::Btn_Fermer()),
                 false);

        if (press.isEmpty()) {
            QVERIFY(watch.answerer.seen.isEmpty());
        } else {
            QVERIFY(watch.answerer.waitDone());
            QCOMPARE(watch.answerer.seen.size(), 1);
            const ModalSeen &seen = watch.answerer.seen.first();
            QCOMPARE(seen.text, message);
            QCOMPARE(seen.informativeText, explanation);
            QCOMPARE(seen.icon, icon);
            // The order of buttons in a message box varies with the platform, so only the set of
            // captions is compared.
            QStringList shownButtons = seen.buttons;
            shownButtons.sort();
            QCOMPARE(shownButtons, buttons);
            // Compared here and again after the dialog with the same number: the beep must come
            // before the dialog, and none may follow it.
            QCOMPARE(watch.beepsBefore, beeps);
            QVERIFY(!watch.lockWhileUp);
            // The page may open only after the dialog has closed. The check on pages.addresses()
            // below then finds it.
            QVERIFY(watch.pagesWhileUp.isEmpty());
        }
        QCOMPARE(seams.beeps, beeps);
        QCOMPARE(pages.addresses(), page.isEmpty() ? QStringList() : QStringList{page});
        // Whatever the outcome, the checker leaves manual mode on, the lock open and the text used
        // up, ready for the next check.
        QVERIFY(Fncts::AlertVerAjour);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(Fncts::TexteVerMaJ.isEmpty());
    }

    // A version file of 100,000 short notes: the dialog comes up at once,
    // shows a screenful and fits the display.
    void longNotesFitTheScreen()
    {
        QByteArray body = "Release Notes\nhttps://kolvenda.org/download\nv.1.8.0\n";
        for (int i = 0; i < 100000; ++i)
            body += "-- n\n";
        // The body is 52 bytes of head and 100,000 notes of 5 bytes, 500,052 in all. That is under
        // the 1 MiB the connection accepts, so an answer of this size can really reach the
        // checker.
        Fncts::TexteVerMaJ = versionAnswerText(QUrl(versionFile), body);
        SeamRecorder seams;
        UrlRecorder pages;
        QElapsedTimer clock;
        qint64 upAfterMs = -1;
        QSize size;
        QString shown;
        ModalAnswerer answerer(30000);
        answerer.act([&](QWidget *dialog) {
            upAfterMs = clock.elapsed();
            size = dialog->frameGeometry().size();
            shown = qobject_cast<QMessageBox *>(dialog)->informativeText();
            qobject_cast<QMessageBox *>(dialog)->reject();
        });
        clock.start();
        QVERIFY(!Fncts::VrfVerMaJ(running, Localisation::Txt_Ver_a_jour(), Localisation::Txt_Ver_Nouv(),
                                  Localisation::Txt_Ver_MaJ_impo(), Localisation::Btn_Ok(),
                                  Localisation::Btn_Historic(), Localisation::Btn_SiteWeb(),
                                  Localisation::Btn_Fermer()));
        // Comes before the time bound, because upAfterMs starts at -1 and would satisfy it even if
        // no dialog had appeared.
        QVERIFY(answerer.waitDone());
        // The cut to a screenful is checked below, by the dialog's size and
        // lines; the bound catches a dialog that comes up only after a long
        // pause, with room for a loaded machine under the sanitizers, which
        // took up to 10 s to show a screenful.
        QVERIFY2(upAfterMs < 20000, qPrintable(QString::number(upAfterMs)));
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY2(size.width() <= screen.width() && size.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        // Thirty newlines make 31 lines, the last of them the ellipsis alone, which shows that
        // notes were left out.
        QCOMPARE(shown.count(QLatin1Char('\n')), 30);
        QVERIFY(shown.endsWith(QStringLiteral("\n\u2026")));
    }

    // While the program is busy (a sequence holds the idle lock, or the
    // player is pressing on the board) the answer waits; it is dealt with
    // once, from the event loop, soon after the program is quiet again.
    void answerWaitsForAQuietMoment_data()
    {
        QTest::addColumn<bool>("lockClosed");
        QTest::addColumn<bool>("pressing");
        QTest::newRow("idle lock closed") << true << false;
        QTest::newRow("board press") << false << true;
    }
    void answerWaitsForAQuietMoment()
    {
        QFETCH(bool, lockClosed);
        QFETCH(bool, pressing);
        SeamRecorder seams;
        UpdateCheck check(running);
        Fncts::AlertVerAjour = false;
        Fncts::DrapMenu = !lockClosed;
        appSettings().OpEnCours = pressing;
        // The answer is handed straight to the slot, without a server, so AlertVerAjour is set by
        // hand above as an automatic check would have it.
        check.URLCnctVerMaJ_ContentReceived(QUrl(versionFile), 200, sameFile);
        QVERIFY(check.answerWaiting());
        // Lets the event loop run while the program is still busy. The answer must survive it
        // untouched, with its text and its automatic mode kept.
        QTest::qWait(300);
        QVERIFY(check.answerWaiting());
        QVERIFY(check.checkRunning());
        QVERIFY(Fncts::TexteVerMaJ.startsWith(versionFile + QLatin1Char('\n')));
        QVERIFY(!Fncts::AlertVerAjour);
        // A second automatic check is refused meanwhile.
        QVERIFY(!check.sendAutomatic());

        Fncts::DrapMenu = true;
        appSettings().OpEnCours = false;
        // The text is the one thing waited for. The checks after it have no wait of their own, so
        // the mode, the lock and the check's state must be settled by the time it is seen empty.
        QTRY_VERIFY_WITH_TIMEOUT(Fncts::TexteVerMaJ.isEmpty(), 5000);
        QVERIFY(Fncts::AlertVerAjour);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!check.answerWaiting());
        QVERIFY(!check.checkRunning());
        QCOMPARE(seams.beeps, 0);
    }

    // The player asks while the automatic check is out, its request still
    // unanswered or its answer waiting for a quiet moment: nothing more is
    // sent, and the answer is shown to the player as for any manual check.
    void manualDuringAutomatic_data()
    {
        QTest::addColumn<bool>("answerWaiting");
        QTest::newRow("request out") << false;
        QTest::newRow("answer waiting") << true;
    }
    void manualDuringAutomatic()
    {
        QFETCH(bool, answerWaiting);
        LoopbackServer server(httpResponse("200 OK", sameFile), QStringLiteral("trusted"));
        const QString address = QStringLiteral("https://127.0.0.1:%1/t/Kolvenda_V.txt").arg(server.port());
        // The address is captured by value, since the source is called later, from inside the
        // check.
        Seams::versionFileSource = [address] { return VersionFileSource{QUrl(address), 10000}; };
        SeamRecorder seams;
        UrlRecorder pages;
        DialogWatch watch(seams, pages, QStringLiteral("Ok"));
        UpdateCheck check(running);

        QVERIFY(check.sendAutomatic());
        QVERIFY(!Fncts::AlertVerAjour);
        if (answerWaiting) {
            // Closing the lock holds the answer back once it has arrived. In the other row no
            // event loop runs between the two sends, so the request is still unanswered when the
            // player asks.
            Fncts::DrapMenu = false;
            QTRY_VERIFY_WITH_TIMEOUT(check.answerWaiting(), 10000);
        }
        QVERIFY(check.sendManual());
        Fncts::DrapMenu = true;

        QVERIFY(watch.answerer.waitDone());
        QCOMPARE(watch.answerer.seen.size(), 1);
        // An automatic check that finds the running version shows nothing, so this dialog can come
        // only from the manual request having taken over the one already out.
        QCOMPARE(watch.answerer.seen.first().text, Localisation::Txt_Ver_a_jour());
        QTRY_VERIFY(!check.checkRunning());
        QCOMPARE(server.requestLines.size(), 1);
        QCOMPARE(seams.beeps, 0);
    }

    // The whole road through a real HTTPS server on the loopback: request,
    // answer or error, checker, dialog, page.
    void loopback_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("server"); // "trusted", "untrusted" or "none" (closed port)
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<QString>("press"); // empty: no dialog expected
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("explanationStart");
        QTest::addColumn<QString>("page"); // "history" for the server's history page
        QTest::addColumn<int>("requests");

        const QString failure = Localisation::Txt_Ver_MaJ_impo();
        const QString upToDate = Localisation::Txt_Ver_a_jour();
        const QString newVersion = Localisation::Txt_Ver_Nouv();
        const QByteArray ok200 = "200 OK";
        const int usual = 10000;
        // Long enough for the request to reach a silent server on a slow,
        // busy machine (a sanitizer build under a parallel suite).
        const int silent = 2000;

        QTest::newRow("200, same version, Historique")
            << true << "trusted" << httpResponse(ok200, sameFile) << usual << "Historique" << upToDate << "v.1.7.0"
            << "history" << 1;
        QTest::newRow("200, another version, Site Web")
            << true << "trusted" << httpResponse(ok200, newerFile) << usual << "Site Web" << newVersion
            << "v.1.8.0\n\u2022 First" << downloadPage << 1;
        QTest::newRow("200, same version, automatic")
            << false << "trusted" << httpResponse(ok200, sameFile) << usual << "" << "" << "" << "" << 1;
        QTest::newRow("200, another version, automatic")
            << false << "trusted" << httpResponse(ok200, newerFile) << usual << "Fermer" << newVersion << "v.1.8.0"
            << "" << 1;
        QTest::newRow("404 page") << true << "trusted"
                                  << httpResponse("404 Not Found", "<html><body>Not Found</body></html>") << usual
                                  << "Ok" << failure << "" << "" << 1;
        // The status does not decide: a body that reads as a version file is used even with a 500.
        // The 404 page above fails because of its body, which is why its explanation is empty.
        QTest::newRow("500 with a version file")
            << true << "trusted" << httpResponse("500 Internal Server Error", newerFile) << usual << "Fermer"
            << newVersion << "v.1.8.0" << "" << 1;
        QTest::newRow("302 not followed")
            << true << "trusted" << httpResponse("302 Found", "Moved", "Location: /elsewhere/Kolvenda_V.txt\r\n")
            << usual << "Ok" << failure << "" << "" << 1;
        QTest::newRow("silent server, deadline")
            << true << "trusted" << QByteArray() << silent << "Ok" << failure << "Server Error 5 " << "" << 1;
        QTest::newRow("silent server, automatic")
            << false << "trusted" << QByteArray() << silent << "" << "" << "" << "" << 1;
        QTest::newRow("closed port") << true << "none" << QByteArray() << usual << "Ok" << failure
                                     << "Server Error 1 " << "" << 0;
        // No request is recorded, because the client refuses the certificate during the handshake,
        // before it sends its GET.
        QTest::newRow("untrusted certificate") << true << "untrusted" << httpResponse(ok200, sameFile) << usual
                                               << "Ok" << failure << "Server Error 6 " << "" << 0;
        // Padded with spaces to exactly 1,048,576 bytes, the largest body accepted. The "body over
        // 1 MiB" row below is 58 bytes longer and fails with 299.
        QTest::newRow("body of 1 MiB") << true << "trusted"
                                       << httpResponse(ok200, sameFile + QByteArray(1024 * 1024 - sameFile.size(), ' '))
                                       << usual << "Ok" << upToDate << "v.1.7.0" << "" << 1;
        const QByteArray cutHead = "HTTP/1.1 200 OK\r\nContent-Type: text/pl";
        QTest::newRow("cut inside the headers") << true << "trusted" << cutHead << usual << "Ok" << failure
                                                << "Server Error 2 " << "" << 1;
        // Of 71 promised bytes 63 arrive. They still contain the whole v.1.8.0 line, yet an answer
        // that is cut short must count as an error and not announce that version.
        QTest::newRow("cut inside the body") << true << "trusted" << httpResponse(ok200, newerFile).chopped(8)
                                             << usual << "Ok" << failure << "Server Error 2 " << "" << 1;
        QTest::newRow("404 cut inside the body")
            << true << "trusted" << httpResponse("404 Not Found", "<html><body>Not Found</body></html>").chopped(5)
            << usual << "Ok" << failure << "Server Error 2 " << "" << 1;
        const QByteArray chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        // The 71 bytes go out as chunks of 20 and 51, with sizes written in hexadecimal as 14 and
        // 33. The second size carries an extension, ";x=y", which the reader must skip.
        const QByteArray chunks = QByteArray::number(20, 16) + "\r\n" + newerFile.left(20) + "\r\n"
            + QByteArray::number(newerFile.size() - 20, 16) + ";x=y\r\n" + newerFile.mid(20) + "\r\n0\r\n\r\n";
        QTest::newRow("chunked, whole") << true << "trusted" << chunkedHead + chunks << usual << "Fermer"
                                        << newVersion << "v.1.8.0\n\u2022 First" << "" << 1;
        // The first chunk takes 26 bytes with its size line and ending, so 30 bytes stop at
        // "33;x", in the middle of the second size line.
        QTest::newRow("chunked, cut") << true << "trusted" << chunkedHead + chunks.left(30) << usual << "Ok"
                                      << failure << "Server Error 2 " << "" << 1;
        QTest::newRow("no length, ends with the connection")
            << true << "trusted" << "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + newerFile << usual
            << "Fermer" << newVersion << "v.1.8.0" << "" << 1;
        // Asked for none, a compressed answer is read as it came: not a
        // version file. Its decoded size never counts.
        const QByteArray deflated = qCompress(sameFile + QByteArray(2 * 1024 * 1024, ' ')).mid(4);
        // qCompress puts a four-byte length before the zlib stream, and mid(4) removes it to leave
        // what HTTP calls deflate. Decoded, the body would pass 1 MiB and give error 299. The
        // empty explanation expected here shows that the raw bytes were read instead.
        QTest::newRow("compressed anyway")
            << true << "trusted" << httpResponse(ok200, deflated, "Content-Encoding: deflate\r\n") << usual << "Ok"
            << failure << "" << "" << 1;
        QTest::newRow("body over 1 MiB")
            << true << "trusted" << httpResponse(ok200, sameFile + QByteArray(1024 * 1024, ' ')) << usual << "Ok"
            << failure << "Server Error 299 " << "" << 1;
    }
    void loopback()
    {
        QFETCH(bool, manual);
        QFETCH(QString, server);
        QFETCH(QByteArray, response);
        QFETCH(int, deadlineMs);
        QFETCH(QString, press);
        QFETCH(QString, message);
        QFETCH(QString, explanationStart);
        QFETCH(QString, page);
        QFETCH(int, requests);

        std::unique_ptr<LoopbackServer> loopback;
        quint16 port = 0;
        if (server == QLatin1String("none")) {
            port = closedPort();
        } else {
            loopback = std::make_unique<LoopbackServer>(response, server);
            port = loopback->port();
        }
        const QString address = QStringLiteral("https://127.0.0.1:%1/t/Kolvenda_V.txt").arg(port);
        Seams::versionFileSource = [address, deadlineMs] { return VersionFileSource{QUrl(address), deadlineMs}; };
        // The port is known only now, so the data row holds a placeholder word and the address is
        // built here.
        if (page == QLatin1String("history"))
            page = QStringLiteral("https://127.0.0.1:%1/t/Kolvenda_AffV.html").arg(port);

        SeamRecorder seams;
        UrlRecorder pages;
        DialogWatch watch(seams, pages, press);
        UpdateCheck check(running);
        QVERIFY(manual ? check.sendManual() : check.sendAutomatic());
        QCOMPARE(Fncts::AlertVerAjour, manual);
        QVERIFY(check.URLCnctVerMaJ().pending());
        // One check at a time: a second automatic one is refused; a manual
        // one asked again joins the one out.
        QVERIFY(!check.sendAutomatic());
        // A refused automatic check must leave the mode alone. Otherwise the manual check in
        // progress would end without its dialog.
        QCOMPARE(Fncts::AlertVerAjour, manual);
        if (manual)
            QVERIFY(check.sendManual());

        // The limit is longer than the 10 s deadline of the slowest rows, so the check's own
        // deadline expires first.
        QTRY_VERIFY_WITH_TIMEOUT(!check.checkRunning(), 15000);
        QTRY_VERIFY(Fncts::DrapMenu && Fncts::TexteVerMaJ.isEmpty());
        QVERIFY(Fncts::AlertVerAjour);
        if (press.isEmpty()) {
            QVERIFY(watch.answerer.seen.isEmpty());
            QCOMPARE(seams.beeps, 0);
        } else {
            QVERIFY(watch.answerer.waitDone());
            QCOMPARE(watch.answerer.seen.size(), 1);
            QCOMPARE(watch.answerer.seen.first().text, message);
            const QString explanation = watch.answerer.seen.first().informativeText;
            // An empty expectation asks for an empty explanation. It needs its own case, because
            // startsWith() is true for an empty prefix and would let any text through.
            QVERIFY2(explanationStart.isEmpty() ? explanation.isEmpty() : explanation.startsWith(explanationStart),
                     qPrintable(explanation));
        }
        QCOMPARE(pages.addresses(), page.isEmpty() ? QStringList() : QStringList{page});
        if (loopback)
            QCOMPARE(loopback->requestLines.size(), requests);
        // Rows that expect one request have a server, so the pointer is set here. In the closed
        // port row it is null and the count is 0.
        if (requests == 1)
            QCOMPARE(loopback->requestLines.first(), QStringLiteral("GET /t/Kolvenda_V.txt HTTP/1.1"));
        // The check is over: another one may start.
        QVERIFY(!check.URLCnctVerMaJ().pending());
    }

    // A status line or headers without end: the connection gives up at the
    // cap, with an error, having sent its request once, without holding
    // what the server sent.
    void endlessHead_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<QByteArray>("filler");
        QTest::newRow("many header lines") << QByteArray("HTTP/1.1 200 OK\r\n")
                                           << QByteArray("X-Filler: ") + QByteArray(1000, 'a') + "\r\n";
        QTest::newRow("one long header line") << QByteArray("HTTP/1.1 200 OK\r\nX-Filler: ") << QByteArray(1024, 'a');
        QTest::newRow("long status line") << QByteArray("HTTP/1.1 200 ") << QByteArray(1024, 'a');
    }
    void endlessHead()
    {
        QFETCH(QByteArray, response);
        QFETCH(QByteArray, filler);
        LoopbackServer server(response, QStringLiteral("trusted"));
        server.filler = filler;
        // Twice the 50 MiB allowed below, so a client that read on to the end would be caught by
        // fillerSent.
        server.fillerBytes = 100 * 1024 * 1024;
        const QString address = QStringLiteral("https://127.0.0.1:%1/t/Kolvenda_V.txt").arg(server.port());
        Seams::versionFileSource = [address] { return VersionFileSource{QUrl(address), 10000}; };
        // Taken after the server is set up, so the difference measured later covers the exchange
        // and not the start of the test.
        const qint64 before = residentPeakReset();

        UpdateConnection connection;
        QSignalSpy errors(&connection, &UpdateConnection::error);
        QSignalSpy answers(&connection, &UpdateConnection::contentReceived);
        QVERIFY(connection.send());
        QTRY_VERIFY_WITH_TIMEOUT(!connection.pending(), 15000);
        QCOMPARE(answers.size(), 0);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toInt(), int(QNetworkReply::ProtocolFailure));
        QVERIFY2(server.fillerSent < 50 * 1024 * 1024, qPrintable(QString::number(server.fillerSent)));
        // Its own cap, a few socket buffers and the server's own writing (a
        // sanitizer build keeps freed blocks a while), not the 100 MB sent.
        if (before >= 0)
            QVERIFY2(residentPeak() - before < 48 * 1024 * 1024, qPrintable(QString::number(residentPeak() - before)));
        // Gives a repeated request time to arrive before the count is checked.
        QTest::qWait(200);
        QCOMPARE(server.requestLines.size(), 1);
    }

    // A check whose owner goes while the server has not answered ends quietly.
    void destroyedWhileWaiting()
    {
        LoopbackServer server(QByteArray(), QStringLiteral("trusted"));
        const QString address = QStringLiteral("https://127.0.0.1:%1/t/Kolvenda_V.txt").arg(server.port());
        Seams::versionFileSource = [address] { return VersionFileSource{QUrl(address), 10000}; };
        {
            UpdateCheck check(running);
            QVERIFY(check.sendManual());
            // Waits until the request has reached the server, so the check is destroyed with its
            // reply outstanding and not before it has connected.
            QTRY_COMPARE(server.requestLines.size(), 1);
        }
        // Runs the event loop once the check is gone, so that anything it left queued is delivered
        // now. No answer or error text may appear from it.
        QTest::qWait(50);
        QVERIFY(Fncts::TexteVerMaJ.isEmpty());
    }

private:
    // Takes its type from the seam itself, so it follows if that type changes.
    decltype(Seams::versionFileSource) mProductionSource;
};

// The classes with Q_OBJECT are defined in this source file, so the output of moc has to be
// included after them. Without it their meta-object code would be missing at link time.
KOLVENDA_TEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
