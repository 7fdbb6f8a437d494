/*
 * Checks the Fncts conversion helpers against tables of literal inputs and results: colours to and
 * from text, hexadecimal pairs, boolean words, decoding of damaged bytes, date copies, the build
 * description and the clipboard. Qt Test runs a slot ending in _data first to fill a table, then
 * its namesake once per row, where QFETCH reads the columns by name. A column's name and type must
 * therefore agree between the two slots. The class holds no state, so a case depends on no other.
 */
#include "BuildStamp.h"
#include "SeamRecorder.h"
#include "TestMain.h"
#include "support/Conversions.h"

#include <QClipboard>
#include <QRegularExpression>
#include <QSysInfo>
#include <array>

class TestConversions : public QObject
{
    Q_OBJECT
private slots:
    void colourRoundTrip_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("opaque") << QColor(0x12, 0x34, 0x56) << QStringLiteral("&c12345600");
        QTest::newRow("opaque white") << QColor(Qt::white) << QStringLiteral("&cFFFFFF00");
        QTest::newRow("fully transparent") << QColor(0, 0, 0, 0) << QStringLiteral("&c000000FF");
        // The last pair of digits is transparency, not alpha: alpha 0x80 is 128, and 255 - 128 =
        // 127, written 7F. That is why opaque rows end in 00 and alpha 0 ends in FF.
        QTest::newRow("half transparent") << QColor(0xAB, 0xCD, 0xEF, 0x80) << QStringLiteral("&cABCDEF7F");
    }
    void colourRoundTrip()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        QCOMPARE(Fncts::ColConvEcrire(colour), text);
        // Red is in no row, so a read that returned true without setting the colour would fail the
        // comparison below.
        QColor read(Qt::red);
        QVERIFY(Fncts::ColConvLire(read, text));
        QCOMPARE(read.rgba(), colour.rgba());
    }

    void colourReadIgnoresCase()
    {
        QColor read;
        // Reading accepts an upper case marker and lower case digits; writing the same colour back
        // gives the one normal form, a small c and capital digits.
        QVERIFY(Fncts::ColConvLire(read, QStringLiteral("&Cabcdef00")));
        QCOMPARE(read.rgba(), QColor(0xAB, 0xCD, 0xEF).rgba());
        QCOMPARE(Fncts::ColConvEcrire(read), QStringLiteral("&cABCDEF00"));
    }

    void colourRefusals_data()
    {
        QTest::addColumn<QString>("text");
        // A valid text has exactly 10 characters: the two of the marker, then four pairs of
        // digits.
        QTest::newRow("9 characters") << QStringLiteral("&c1234560");
        QTest::newRow("11 characters") << QStringLiteral("&c123456000");
        QTest::newRow("no marker") << QStringLiteral("xc12345600");
        QTest::newRow("marker reversed") << QStringLiteral("c&12345600");
        QTest::newRow("G among the digits") << QStringLiteral("&c1234G600");
        QTest::newRow("bad transparency digit") << QStringLiteral("&c1234560z");
        // Still 10 characters long, so the length alone does not rule it out: the marker has to
        // stand at the very start.
        QTest::newRow("leading space") << QStringLiteral(" &c1234560");
        QTest::newRow("trailing space") << QStringLiteral("&c12345600 ");
        // Also 10 characters. A lenient number parser could take "-1" as a value, so each
        // character has to be a hexadecimal digit.
        QTest::newRow("sign") << QStringLiteral("&c-1345600");
        QTest::newRow("empty") << QString();
    }
    void colourRefusals()
    {
        QFETCH(QString, text);
        // A recognisable starting colour shows that a refused text leaves the caller's colour as
        // it was.
        QColor colour(1, 2, 3);
        QVERIFY(!Fncts::ColConvLire(colour, text));
        QCOMPARE(colour.rgba(), QColor(1, 2, 3).rgba());
    }

    void decHex_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("digits");
        QTest::newRow("0") << qint64(0) << QStringLiteral("00");
        QTest::newRow("15") << qint64(15) << QStringLiteral("0F");
        QTest::newRow("16") << qint64(16) << QStringLiteral("10");
        QTest::newRow("171") << qint64(171) << QStringLiteral("AB");
        QTest::newRow("255") << qint64(255) << QStringLiteral("FF");
        // Two digits hold 0 to 255; a value outside that range gives "--" rather than a shortened
        // number.
        QTest::newRow("256") << qint64(256) << QStringLiteral("--");
        QTest::newRow("-1") << qint64(-1) << QStringLiteral("--");
        // The low 32 bits of this value are all zero, so narrowing it before the range check would
        // give "00".
        QTest::newRow("huge") << (qint64(1) << 40) << QStringLiteral("--");
    }
    void decHex()
    {
        QFETCH(qint64, value);
        QFETCH(QString, digits);
        QCOMPARE(Fncts::ColConvDecHex(value), digits);
    }

    void hexDec_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("one digit") << QStringLiteral("7") << 7;
        QTest::newRow("one letter") << QStringLiteral("b") << 11;
        QTest::newRow("two digits") << QStringLiteral("3C") << 60;
        QTest::newRow("lower case") << QStringLiteral("ff") << 255;
        // Only the last two characters are read, so the z is not even checked and FF gives 255.
        QTest::newRow("only the last two count") << QStringLiteral("zFF") << 255;
        // -1 reports a bad digit in either place; it cannot be mistaken for a result, as those run
        // from 0 to 255. An empty text is not an error and gives 0.
        QTest::newRow("high digit bad") << QStringLiteral("g0") << -1;
        QTest::newRow("low digit bad") << QStringLiteral("0g") << -1;
        QTest::newRow("space") << QStringLiteral(" 1") << -1;
    }
    void hexDec()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        // The cast gives both sides of QCOMPARE the same type, which it requires.
        QCOMPARE(int(Fncts::ColConvHexDec(text)), value);
    }

    void booleanWords_data()
    {
        QTest::addColumn<bool>("value");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("word");
        QTest::newRow("True mode 0") << true << 0 << QStringLiteral("True");
        QTest::newRow("False mode 0") << false << 0 << QStringLiteral("False");
        QTest::newRow("True mode 1") << true << 1 << QStringLiteral("1");
        QTest::newRow("False mode 1") << false << 1 << QStringLiteral("0");
        QTest::newRow("True mode 2") << true << 2 << QStringLiteral("Y");
        QTest::newRow("False mode 2") << false << 2 << QStringLiteral("N");
        // Modes other than 0, 1 and 2 give an empty text, whatever the boolean is.
        QTest::newRow("mode 3") << true << 3 << QString();
        QTest::newRow("mode -1") << false << -1 << QString();
    }
    void booleanWords()
    {
        QFETCH(bool, value);
        QFETCH(int, mode);
        QFETCH(QString, word);
        QCOMPARE(Fncts::MyCstr(value, qint8(mode)), word);
    }

    void flagList_data()
    {
        // The index of the last flag to write, itself included: 0 writes one flag, 5 writes six
        // and -1 writes none.
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << -1 << QStringLiteral("\t") << QString();
        QTest::newRow("first only") << 0 << QStringLiteral("\t") << QStringLiteral("True");
        QTest::newRow("six with tabs") << 5 << QStringLiteral("\t")
                                       << QStringLiteral("True\tFalse\tFalse\tTrue\tTrue\tFalse");
        QTest::newRow("longer separator") << 2 << QStringLiteral(", ") << QStringLiteral("True, False, False");
        // An index of 9 stops at the sixth flag, the end of the array. The separator stands
        // between flags, with none after the last.
        QTest::newRow("last beyond the array") << 9 << QStringLiteral(",")
                                               << QStringLiteral("True,False,False,True,True,False");
    }
    void flagList()
    {
        QFETCH(int, last);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        const std::array<bool, 6> flags{true, false, false, true, true, false};
        QCOMPARE(Fncts::TransfTabDrapTxt(flags, qint16(last), separator), text);
    }

    void cleaningUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("stray byte in ASCII") << QByteArray("Niveau :\xA7 2") << QStringLiteral("Niveau : 2");
        // The literal is split because a hexadecimal escape takes in every hexadecimal digit after
        // it: unsplit, the a, b and c would become part of \xFF.
        QTest::newRow("stray bytes at both ends") << QByteArray("\xFF" "abc\x80") << QStringLiteral("abc");
        QTest::newRow("accents survive a stray byte")
            << QByteArray("d\xC3\xA9j\xC3\xA0\xFE vu") << QStringLiteral("d\u00E9j\u00E0 vu");
        // The C3 announces a second byte but a space follows. Only the C3 is dropped; the space is
        // kept as a character of its own.
        QTest::newRow("cut two-byte character") << QByteArray("caf\xC3 cr\xC3\xA8me") << QStringLiteral("caf cr\u00E8me");
        // E2 80 lacks its third byte, so both go. The same two bytes followed by A6 are complete
        // and give U+2026.
        QTest::newRow("cut three-byte character") << QByteArray("\xE2\x80" "A\xE2\x80\xA6") << QStringLiteral("A\u2026");
        QTest::newRow("cut at the end") << QByteArray("abc\xF0\x9F\x98") << QStringLiteral("abc");
        QTest::newRow("four-byte character kept") << QByteArray("\x80\xF0\x9F\x98\x80!") << QStringLiteral("\U0001F600!");
        QTest::newRow("lone continuation bytes") << QByteArray("\x80\x81\xBFok") << QStringLiteral("ok");
        // C0 AF would be a slash spelt in two bytes, a form UTF-8 forbids, so both bytes go.
        QTest::newRow("overlong form") << QByteArray("a\xC0\xAF" "b") << QStringLiteral("ab");
        // ED A0 80 has the shape of a three-byte character but encodes U+D800, half of a surrogate
        // pair, which UTF-8 does not allow.
        QTest::newRow("surrogate") << QByteArray("a\xED\xA0\x80" "b") << QStringLiteral("ab");
        QTest::newRow("beyond U+10FFFF") << QByteArray("a\xF4\x90\x80\x80" "b") << QStringLiteral("ab");
        QTest::newRow("separator and marker kept") << QByteArray("\xE2\x80\xA1\x9F\xC2\xBF%")
                                                   << QStringLiteral("\u2021\u00BF%");
        QTest::newRow("only broken bytes") << QByteArray("\xC3\xC3\xFF") << QString();
        // A U+FEFF is a character of the text, not a byte-order mark to drop.
        QTest::newRow("U+FEFF first") << QByteArray("\xEF\xBB\xBF" "a\xFF") << QStringLiteral("\uFEFFa");
        // Here the mark becomes first only once the BF before it is gone, so decoding the cleaned
        // bytes must not strip it either.
        QTest::newRow("U+FEFF first once a byte is dropped")
            << QByteArray("\xBF\xEF\xBB\xBF" "b") << QStringLiteral("\uFEFFb");
    }
    void cleaningUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, cleaned);
        SeamRecorder seams;
        QCOMPARE(Fncts::NettoiBadEncod(bytes, QStringConverter::Utf8), cleaned);
        // Dropping bytes is silent: the user hears no beep for a damaged text.
        QCOMPARE(seams.beeps, 0);
    }

    void cleaningValidTextChangesNothing()
    {
        const QString text = QStringLiteral("\u00C9dition \u201C\u00BF%\u201D \u21E7\u2325\u2303 \U0001F600");
        QCOMPARE(Fncts::NettoiBadEncod(text.toUtf8(), QStringConverter::Utf8), text);
        // In Latin-1 every byte is a character, so the E9 that would be a broken sequence in UTF-8
        // is kept as an accented e.
        QCOMPARE(Fncts::NettoiBadEncod(QByteArray("\xE9t\xE9"), QStringConverter::Latin1), QStringLiteral("\u00E9t\u00E9"));
    }

    void dateCopy()
    {
        QVERIFY(Fncts::MemeDate(QDateTime()).isNull());
        const QDateTime date(QDate(2026, 3, 14), QTime(15, 9, 26), Qt::UTC);
        QDateTime copy = Fncts::MemeDate(date);
        QCOMPARE(copy, date);
        // Changing the copy must leave the source date alone, which the next comparison checks.
        copy = copy.addDays(1);
        QCOMPARE(date, QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26), Qt::UTC));
    }

    void buildDescription_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("About window") << QStringLiteral(" with ");
        QTest::newRow("help box") << QStringLiteral(" avec ");
        QTest::newRow("empty") << QString();
    }
    void buildDescription()
    {
        QFETCH(QString, separator);
        // Both inserted texts are escaped so that they match literally. The two-argument arg()
        // replaces %1 and %2 in one pass, so a percent sign inside the first text is not taken for
        // a place to fill. With an empty separator, "bit" and "Qt" touch.
        const QRegularExpression form(QStringLiteral("^Linux %1 (64|32)-bit%2Qt\\d+\\.\\d+\\.\\d+$")
                                          .arg(QRegularExpression::escape(QSysInfo::buildCpuArchitecture()),
                                               QRegularExpression::escape(separator)));
        const QString description = Fncts::TypeCompil(separator);
        QVERIFY2(form.match(description).hasMatch(), qPrintable(description));
        QVERIFY(description.endsWith(QStringLiteral("Qt" QT_VERSION_STR)));
        // The pattern accepts either width; this ties the one shown to the pointer size of the
        // build.
        QVERIFY(description.contains(sizeof(void *) == 8 ? QStringLiteral(" 64-bit") : QStringLiteral(" 32-bit")));
    }

    void buildStampIsDateTimeAndZone()
    {
        const QString stamp = QString::fromUtf8(KOLVENDA_BUILD_STAMP);
        // The date, time and zone are joined by no-break spaces, U+00A0; ordinary spaces would not
        // match.
        const QRegularExpression form(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d\u00a0\\d\\d:\\d\\d\u00a0UTC$"));
        QVERIFY2(form.match(stamp).hasMatch(), qPrintable(stamp));
    }

    void clipboardText()
    {
        // A known older text makes the test fail if the call leaves the clipboard unchanged.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        Fncts::PressPapTxt(QStringLiteral("Niveau :\tExpert\r\u00C9"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Niveau :\tExpert\r\u00C9"));
    }
};

// The class is declared in a source file, so its moc output has to be included after it, or its
// meta-object would be undefined at link time.
KOLVENDA_TEST_MAIN(TestConversions)
#include "tst_conversions.moc"
