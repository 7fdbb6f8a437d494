// The reader of an HTTP/1.1 answer: framing by length, chunks or the end of
// the connection, interim answers, and the caps of the head and the body,
// whatever pieces the bytes arrive in.
#include "TestMain.h"
#include "about/HttpAnswer.h"

#include <QTest>

namespace {

// Gives the words that the state column of reading_data() uses, so a failed comparison prints a
// word rather than a number.
const char *stateName(HttpAnswer::State state)
{
    // With no default case, a compiler can warn when a new state has no word here.
    switch (state) {
    case HttpAnswer::State::Head:
        return "head";
    case HttpAnswer::State::Body:
        return "body";
    case HttpAnswer::State::Complete:
        return "complete";
    case HttpAnswer::State::TooLarge:
        return "too large";
    case HttpAnswer::State::Malformed:
        return "malformed";
    case HttpAnswer::State::CutShort:
        return "cut short";
    }
    return "";
}

// The rows around this cap have bodies of 100 and 101 bytes, so they must change with it.
constexpr qsizetype maxBody = 100;

} // namespace

class TestHttpAnswer : public QObject
{
    Q_OBJECT
private slots:
    void reading_data()
    {
        // QFETCH in reading() looks the columns up by these names and types, so both sides must
        // change together.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ended"); // the connection ends after the bytes
        QTest::addColumn<QString>("state");
        // 0 stands for an answer whose head was never read whole.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");

        // Just the status line, 17 bytes, which the head cap rows count on; each row adds its own
        // fields and the blank line.
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        QTest::newRow("length") << ok + "Content-Length: 5\r\n\r\nhello" << false << "complete" << 200
                                << QByteArray("hello");
        QTest::newRow("length, bytes after the end dropped")
            << ok + "Content-Length: 2\r\n\r\nhello" << false << "complete" << 200 << QByteArray("he");
        // Nine bytes are promised and five come: the end makes it cut short, and the body keeps
        // what came.
        QTest::newRow("length, cut") << ok + "Content-Length: 9\r\n\r\nhello" << true << "cut short" << 200
                                     << QByteArray("hello");
        QTest::newRow("length 0") << ok + "Content-Length: 0\r\n\r\n" << false << "complete" << 200 << QByteArray();
        QTest::newRow("LF line ends") << QByteArray("HTTP/1.0 404 Not Found\nContent-Length: 2\n\nno") << false
                                      << "complete" << 404 << QByteArray("no");
        // With neither a length nor chunks, the end of the connection ends the body, so here it
        // means complete, not cut short.
        QTest::newRow("until the end") << ok + "Connection: close\r\n\r\nhello" << true << "complete" << 200
                                       << QByteArray("hello");
        QTest::newRow("until the end, not yet") << ok + "\r\nhello" << false << "body" << 200 << QByteArray("hello");
        // The chunks of 3 and 2 bytes join into "hello"; the extension after the semicolon and the
        // trailer field stay out of the body.
        QTest::newRow("chunked") << ok + "Transfer-Encoding: chunked\r\n\r\n3\r\nhel\r\n2;ext=1\r\nlo\r\n0\r\nX-T: 1\r\n\r\n"
                                 << false << "complete" << 200 << QByteArray("hello");
        // Chunks win over the length, which would have stopped at "h", and the coding's name
        // matches in either case.
        QTest::newRow("chunked over a length")
            << ok + "Content-Length: 1\r\nTransfer-Encoding: Chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n" << false
            << "complete" << 200 << QByteArray("hello");
        QTest::newRow("chunked, cut") << ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhel" << true << "cut short"
                                      << 200 << QByteArray("hel");
        // The data is whole, but without the chunk of size 0 nothing shows that it is.
        QTest::newRow("chunked, no last chunk") << ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n" << true
                                                << "cut short" << 200 << QByteArray("hello");
        QTest::newRow("chunked, bad size") << ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n" << false << "malformed"
                                           << 200 << QByteArray();
        QTest::newRow("chunked, data longer than said")
            << ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nhello\r\n" << false << "malformed" << 200
            << QByteArray("he");
        // Sizes are hexadecimal: 0x32 is 50 and 0x33 is 51, 101 in all. The second size line is
        // enough to refuse, before its data comes.
        QTest::newRow("chunks over the cap")
            << ok + "Transfer-Encoding: chunked\r\n\r\n32\r\n" + QByteArray(50, 'a') + "\r\n33\r\n" << false
            << "too large" << 200 << QByteArray(50, 'a');
        // A 204 has no body, so it is complete at the blank line without waiting for the
        // connection to end.
        QTest::newRow("no content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false << "complete" << 204
                                    << QByteArray();
        QTest::newRow("interim answer first")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") + ok + "Content-Length: 2\r\n\r\nhi" << false << "complete"
            << 200 << QByteArray("hi");
        // The status line came whole, yet the status stays 0 until the head has ended.
        QTest::newRow("head cut") << QByteArray("HTTP/1.1 200 OK\r\nContent-Le") << true << "cut short" << 0
                                  << QByteArray();
        QTest::newRow("nothing at all") << QByteArray() << true << "cut short" << 0 << QByteArray();
        QTest::newRow("not HTTP") << QByteArray("<html>\r\n\r\n") << false << "malformed" << 0 << QByteArray();
        QTest::newRow("HTTP/2 status line") << QByteArray("HTTP/2 200\r\n\r\n") << false << "malformed" << 0
                                            << QByteArray();
        QTest::newRow("status of letters") << QByteArray("HTTP/1.1 2x0 OK\r\n\r\n") << false << "malformed" << 0
                                           << QByteArray();
        QTest::newRow("two lengths") << ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nhi" << false
                                     << "malformed" << 200 << QByteArray();
        QTest::newRow("negative length") << ok + "Content-Length: -2\r\n\r\nhi" << false << "malformed" << 200
                                         << QByteArray();
        // Refused from the head alone, before a byte of the body.
        QTest::newRow("length over the cap") << ok + "Content-Length: 101\r\n\r\n" << false << "too large" << 200
                                             << QByteArray();
        QTest::newRow("body at the cap") << ok + "\r\n" + QByteArray(100, 'a') << true << "complete" << 200
                                         << QByteArray(100, 'a');
        QTest::newRow("body over the cap") << ok + "\r\n" + QByteArray(101, 'a') << false << "too large" << 200
                                           << QByteArray();
        // 10 + 1000 + 2 = 1012 bytes, the figure in the two rows below.
        const QByteArray field = "X-Filler: " + QByteArray(1000, 'a') + "\r\n";
        // 17 for the status line, 64 * 1012 of filler, 3 for "X: " and 4 for the closing line
        // ends: the blank line counts towards the cap, "hi" does not.
        QTest::newRow("head at the cap")
            << ok + field.repeated(64) + "X: " + QByteArray(HttpAnswer::maxHeadBytes - 17 - 64 * 1012 - 7, 'b')
                   + "\r\n\r\nhi"
            << true << "complete" << 200 << QByteArray("hi");
        // One more "b" than above puts the head a single byte over.
        QTest::newRow("head over the cap")
            << ok + field.repeated(64) + "X: " + QByteArray(HttpAnswer::maxHeadBytes - 17 - 64 * 1012 - 6, 'b')
                   + "\r\n\r\nhi"
            << true << "too large" << 0 << QByteArray();
        // No line end ever comes, so the cap must apply to an unfinished line too.
        QTest::newRow("endless status line") << QByteArray("HTTP/1.1 200 ") + QByteArray(70000, 'a') << false
                                             << "too large" << 0 << QByteArray();
    }
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ended);
        QFETCH(QString, state);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Whole, then byte by byte, then in pieces of 7: the same answer.
        for (const qsizetype piece : {bytes.size(), qsizetype(1), qsizetype(7)}) {
            HttpAnswer answer(maxBody);
            // The last piece may be shorter: the 27 bytes of "no content" go as 7, 7, 7 and 6.
            // Pieces keep coming after the answer is complete or refused, and must not change the
            // outcome.
            for (qsizetype at = 0; at < bytes.size(); at += qMax<qsizetype>(piece, 1))
                answer.read(QByteArrayView(bytes).sliced(at, qMin(qMax<qsizetype>(piece, 1), bytes.size() - at)));
            if (ended)
                answer.connectionEnded();
            QCOMPARE(stateName(answer.state()), qPrintable(state));
            // A row that is too large with status 0 leaves the status unchecked; one with 200
            // still has it compared.
            if (state != QLatin1String("too large") || status)
                QCOMPARE(answer.status(), status);
            // For an answer too large or malformed the body is not compared, so the row's last
            // column has no effect there.
            if (answer.state() == HttpAnswer::State::Complete || answer.state() == HttpAnswer::State::CutShort
                || answer.state() == HttpAnswer::State::Body)
                QCOMPARE(answer.body(), body);
        }
    }
};

KOLVENDA_TEST_MAIN(TestHttpAnswer)
#include "tst_httpanswer.moc"
