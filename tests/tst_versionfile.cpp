#include "TestMain.h"
#include "about/VersionFile.h"
#include "about/VersionRequest.h"

namespace {

const QUrl address(QStringLiteral("https://kolvenda.org/Ombrik/NtVers/Kolvenda_V.txt"));

QString outcomeName(VersionAnswer::Outcome outcome)
{
    switch (outcome) {
    case VersionAnswer::Outcome::Failure:
        return QStringLiteral("failure");
    case VersionAnswer::Outcome::Malformed:
        return QStringLiteral("malformed");
    case VersionAnswer::Outcome::SameVersion:
        return QStringLiteral("same");
    case VersionAnswer::Outcome::AnotherVersion:
        return QStringLiteral("another");
    }
    return QString();
}

} // namespace

class TestVersionFile : public QObject
{
    Q_OBJECT
private slots:
    // A body as the server sends it, read against version 1.7.0.
    void reader_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("downloadPage");
        QTest::addColumn<QString>("explanation");

        const QString page = QStringLiteral("https://kolvenda.org/download");
        const QByteArray head = "Release Notes\nhttps://kolvenda.org/download\n";
        QTest::newRow("same version") << head + "v.1.7.0\n-- Faster board" << "same" << page << "v.1.7.0";
        QTest::newRow("same, other letter case") << head + "V.1.7.0" << "same" << page << "V.1.7.0";
        QTest::newRow("same, prefixes in other case")
            << QByteArray("release notes\nHTTPS://kolvenda.org/download\nv.1.7.0") << "same"
            << "HTTPS://kolvenda.org/download" << "v.1.7.0";
        QTest::newRow("blank after the version") << head + "v.1.7.0 \n" << "another" << page << "v.1.7.0 \n";
        QTest::newRow("another version, two items")
            << head + "v.1.8.0\n-- First item -- Second item\n\n\n" << "another" << page
            << QStringLiteral("v.1.8.0\n\u2022 First item\n\u2022 Second item");
        QTest::newRow("notes on several lines")
            << head + "v.1.8.0\nIntro\n-- Item" << "another" << page << QStringLiteral("v.1.8.0\nIntro\n\u2022 Item");
        QTest::newRow("older version") << head + "v.1.6.2\n-- Old" << "another" << page
                                       << QStringLiteral("v.1.6.2\n\u2022 Old");
        QTest::newRow("no notes") << head + "v.1.8.0" << "another" << page << "v.1.8.0\n";
        QTest::newRow("empty notes") << head + "v.1.8.0\n\n" << "another" << page << "v.1.8.0\n";
        QTest::newRow("NextVers: version on line 5")
            << head + "NextVers: v.2.0.0\nsoon\nv.1.7.0\n-- Notes" << "same" << page << "v.1.7.0";
        QTest::newRow("nextvers: in other case")
            << head + "nextvers:\n\nv.1.8.0" << "another" << page << "v.1.8.0\n";
        QTest::newRow("NextVers: without line 5") << head + "NextVers: v.2.0.0\nsoon" << "malformed" << page << "";
        QTest::newRow("Older versions dropped")
            << head + "v.1.8.0\n-- New\nOlder versions\nv.1.6.0\n-- Old" << "another" << page
            << QStringLiteral("v.1.8.0\n\u2022 New");
        QTest::newRow("older versions in other case")
            << head + "v.1.8.0\n-- New older VERSIONS v.1.0" << "another" << page
            << QStringLiteral("v.1.8.0\n\u2022 New ");
        QTest::newRow("body begins with Older versions")
            << QByteArray("Older versions\n") + head + "v.1.7.0" << "malformed" << "" << "";
        QTest::newRow("malformed line 1") << QByteArray("Release Note\nhttps://kolvenda.org/download\nv.1.7.0")
                                          << "malformed" << page << "";
        QTest::newRow("malformed line 2, plain http")
            << QByteArray("Release Notes\nhttp://kolvenda.org/download\nv.1.7.0") << "malformed"
            << "http://kolvenda.org/download" << "";
        QTest::newRow("malformed version line") << head + "1.7.0" << "malformed" << page << "";
        QTest::newRow("version line missing") << head << "malformed" << page << "";
        QTest::newRow("blank before a prefix") << head + " v.1.7.0" << "malformed" << page << "";
        QTest::newRow("error page") << QByteArray("<html><body>404 Not Found</body></html>") << "malformed" << ""
                                    << "";
        QTest::newRow("empty body") << QByteArray() << "malformed" << "" << "";
        QTest::newRow("CR line ends") << QByteArray("Release Notes\rhttps://kolvenda.org/download\rv.1.8.0\r-- A\r")
                                      << "another" << page << QStringLiteral("v.1.8.0\n\u2022 A");
        QTest::newRow("CR LF line ends")
            << QByteArray("Release Notes\r\nhttps://kolvenda.org/download\r\nv.1.7.0\r\n-- A\r\n") << "same" << page
            << "v.1.7.0";
        QTest::newRow("broken UTF-8 after the version")
            << head + "v.1.7.0\xFF\n-- caf\xC3\xA9 \xC3" << "same" << page << "v.1.7.0";
        QTest::newRow("broken UTF-8 kept notes")
            << head + "v.1.8.0\n-- caf\xC3\xA9\xFE" << "another" << page << QStringLiteral("v.1.8.0\n\u2022 caf\u00E9");
        QTest::newRow("hostile markup shown as text")
            << head + "v.1.8.0\n<a href=\"file:///etc/passwd\">x</a>" << "another" << page
            << "v.1.8.0\n<a href=\"file:///etc/passwd\">x</a>";
    }
    void reader()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        QFETCH(QString, downloadPage);
        QFETCH(QString, explanation);
        const VersionAnswer answer = readVersionAnswer(versionAnswerText(address, body), QStringLiteral("1.7.0"));
        QCOMPARE(outcomeName(answer.outcome), outcome);
        QCOMPARE(answer.address, address.toString());
        QCOMPARE(answer.downloadPage, downloadPage);
        QCOMPARE(answer.explanation, explanation);
    }

    // Notes of any length: the explanation is at most a screenful, 30 lines
    // and 3,000 characters, then "…" (its own line after whole lines).
    void longNotes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("explanation");
        const QByteArray head = "Release Notes\nhttps://kolvenda.org/download\nv.1.8.0\n";
        QByteArray items;
        QString shownItems = QStringLiteral("v.1.8.0");
        for (int i = 1; i <= 100000; ++i) {
            items += (i == 1 ? "-- n" : " -- n") + QByteArray::number(i);
            if (i < 30)
                shownItems += QStringLiteral("\n\u2022 n") + QString::number(i);
        }
        QTest::newRow("100,000 short items") << head + items << shownItems + QStringLiteral("\n\u2026");
        QByteArray thirty;
        QString thirtyShown = QStringLiteral("v.1.8.0");
        for (int i = 1; i <= 29; ++i) {
            thirty += "n" + QByteArray::number(i) + "\n";
            thirtyShown += QStringLiteral("\nn") + QString::number(i);
        }
        QTest::newRow("30 lines, all shown") << head + thirty << thirtyShown;
        QTest::newRow("31 lines") << head + thirty + "n30" << thirtyShown + QStringLiteral("\n\u2026");
        const QByteArray longLine(5000, 'x');
        QTest::newRow("one long line")
            << head + longLine << QStringLiteral("v.1.8.0\n") + QString(2992, QLatin1Char('x')) + QStringLiteral("\u2026");
        QTest::newRow("no half character at the cut")
            << head + QByteArray(2991, 'x') + "\xF0\x9F\x8E\xB2" << QStringLiteral("v.1.8.0\n") + QString(2991, QLatin1Char('x'))
                   + QStringLiteral("\u2026");
        QTest::newRow("3,000 characters, all shown")
            << head + QByteArray(2992, 'x') << QStringLiteral("v.1.8.0\n") + QString(2992, QLatin1Char('x'));
        QTest::newRow("long version line")
            << QByteArray("Release Notes\nhttps://kolvenda.org/download\nv.") + QByteArray(5000, '9')
            << QStringLiteral("v.") + QString(2998, QLatin1Char('9')) + QStringLiteral("\u2026");
    }
    void longNotes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, explanation);
        const VersionAnswer answer = readVersionAnswer(versionAnswerText(address, body), QStringLiteral("1.7.0"));
        QCOMPARE(outcomeName(answer.outcome), QStringLiteral("another"));
        QCOMPARE(answer.explanation, explanation);
    }

    void errors_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("refused") << 1 << "Connection refused" << "Server Error 1 Connection refused";
        QTest::newRow("line ends removed") << 6 << "SSL handshake failed:\r\nself-signed\rcertificate\n"
                                           << "Server Error 6 SSL handshake failed:self-signedcertificate";
    }
    void errors()
    {
        QFETCH(int, number);
        QFETCH(QString, message);
        QFETCH(QString, explanation);
        const VersionAnswer answer = readVersionAnswer(versionErrorText(number, message), QStringLiteral("1.7.0"));
        QCOMPARE(outcomeName(answer.outcome), QStringLiteral("failure"));
        QCOMPARE(answer.explanation, explanation);
    }

    void emptyTextIsAFailure()
    {
        const VersionAnswer answer = readVersionAnswer(QString(), QStringLiteral("1.7.0"));
        QCOMPARE(outcomeName(answer.outcome), QStringLiteral("failure"));
        QCOMPARE(answer.explanation, QStringLiteral("Server Error "));
    }

    void answerTextKeepsTheAddress()
    {
        QCOMPARE(versionAnswerText(address, "Release Notes"),
                 QStringLiteral("https://kolvenda.org/Ombrik/NtVers/Kolvenda_V.txt\nRelease Notes"));
    }

    void historyPage()
    {
        QCOMPARE(versionHistoryPage(address.toString()),
                 QStringLiteral("https://kolvenda.org/Ombrik/NtVers/Kolvenda_AffV.html"));
    }

    // What the shipped program fetches: the maker's host over https only, at
    // most 10 seconds; one plain GET, the connection closed after it, the
    // answer uncompressed.
    void productionRequest()
    {
        const VersionFileSource source = Seams::versionFileSource();
        QCOMPARE(source.address.scheme(), QStringLiteral("https"));
        QCOMPARE(source.address.toString(), QStringLiteral(KOLVENDA_WEB_HOST "/Ombrik/NtVers/Kolvenda_V.txt"));
        QCOMPARE(source.deadlineMs, 10000);
        QCOMPARE(versionFileRequest(QUrl(QStringLiteral("https://kolvenda.org/Ombrik/NtVers/Kolvenda_V.txt"))),
                 "GET /Ombrik/NtVers/Kolvenda_V.txt HTTP/1.1\r\nHost: kolvenda.org\r\nUser-Agent: Kolvenda/"
                     + QCoreApplication::applicationVersion().toLatin1()
                     + "\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n");
    }

    void requestTarget_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("firstLines");
        QTest::newRow("port and query") << "https://user:pw@127.0.0.1:8443/a%20b/V.txt?x=1"
                                        << QByteArray("GET /a%20b/V.txt?x=1 HTTP/1.1\r\nHost: 127.0.0.1:8443\r\n");
        QTest::newRow("no path") << "https://kolvenda.org" << QByteArray("GET / HTTP/1.1\r\nHost: kolvenda.org\r\n");
        QTest::newRow("IPv6") << "https://[::1]:9/V.txt" << QByteArray("GET /V.txt HTTP/1.1\r\nHost: [::1]:9\r\n");
    }
    void requestTarget()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, firstLines);
        QVERIFY(versionFileRequest(QUrl(address)).startsWith(firstLines));
    }
};

KOLVENDA_TEST_MAIN(TestVersionFile)
#include "tst_versionfile.moc"
