/*
 * Pins down a text scrambler that adds a key byte to a text byte, modulo 256, and writes the sum
 * as a pair of characters from the mode's alphabet. Checks on the alphabets and keys come first,
 * as the later expectations build on them. Text goes through Fncts::CoDec, whose boolean picks
 * scrambling (true) or reading back (false), while cases about raw bytes use
 * Scrambler::encodeBytes and decodeText. Where silence or a warning matters, a SeamRecorder made
 * before the calls collects the messages.
 */
#include "SeamRecorder.h"
#include "TestMain.h"
#include "storage/CoDec.h"
#include "storage/ScramblerKeys.h"

#include <QRegularExpression>

namespace {

const QString Alphabet1 = QString::fromLatin1(Scrambler::Alphabet1);

QByteArray everyByte()
{
    QByteArray bytes;
    // The counter is an int because an 8-bit one would wrap before reaching 256 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

} // namespace

// Qt Test runs a slot ending in _data first, then the slot of the same name once for each row.
// QFETCH finds a column by its name and type, so both must match the addColumn call.
class TestCoDec : public QObject
{
    Q_OBJECT
private slots:
    void alphabets_data()
    {
        QTest::addColumn<QByteArray>("alphabet");
        QTest::addColumn<QString>("allowed");
        // The pattern admits 62 different characters: 26 signs, 10 digits and 26 letters. With the
        // length of 62 and the check for repeats, the alphabet must hold all of them.
        QTest::newRow("1") << QByteArray(Scrambler::Alphabet1)
                           << QStringLiteral("^[!#$%&()*+,\\-./:;=?@\\[\\]^_{|}~0-9a-z]{62}$");
        QTest::newRow("2") << QByteArray(Scrambler::Alphabet2) << QStringLiteral("^[a-z]{26}$");
        QTest::newRow("3") << QByteArray(Scrambler::Alphabet3) << QStringLiteral("^[A-HJ-NP-Z2-9]{32}$");
    }
    void alphabets()
    {
        QFETCH(QByteArray, alphabet);
        QFETCH(QString, allowed);
        QVERIFY(QRegularExpression(allowed).match(QString::fromLatin1(alphabet)).hasMatch());
        // Every character once, also ignoring case.
        const QByteArray lower = alphabet.toLower();
        // Counting in the lowered copy covers both claims, as "aA" would count 'a' twice. Two
        // letters differing in case alone would make capitals ambiguous when read back.
        for (char c : lower)
            QCOMPARE(lower.count(c), 1);
    }

    void keys_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("length");
        QTest::newRow("Combinaison") << QByteArray(Scrambler::KeyCombinaison) << 13;
        QTest::newRow("Partie Gagnee") << QByteArray(Scrambler::KeyPartieGagnee) << 13;
        QTest::newRow("Partie Perdue") << QByteArray(Scrambler::KeyPartiePerdue) << 13;
        QTest::newRow("Joueur a Triche") << QByteArray(Scrambler::KeyJoueurATriche) << 14;
        QTest::newRow("Combinaison Vue") << QByteArray(Scrambler::KeyCombinaisonVue) << 14;
        QTest::newRow("clipboard") << QByteArray(Scrambler::KeyPressePapiers) << 15;
    }
    void keys()
    {
        QFETCH(QByteArray, key);
        QFETCH(int, length);
        QCOMPARE(key.size(), length);
        // Letters alone keep a key ASCII, so it has the same bytes in Latin-1 and UTF-8.
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z]+$")).match(QString::fromLatin1(key)).hasMatch());
        // Case is part of the key: 'A' adds 65 and 'a' adds 97, so a key changed to one case would
        // give other sums.
        QVERIFY(key != key.toLower() && key != key.toUpper());
    }

    // The scrambled forms are part of the file format: these stay as they are.
    void knownScrambledForms_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("scrambled");
        QTest::newRow("writer's timestamp") << QStringLiteral("1900-01-01 00:00:00")
                                            << QByteArray(Scrambler::KeyPartieGagnee)
                                            << QStringLiteral("i!/|/wi2/&/?izipiq/gi^/+/&///j/w/s/g/?");
        QTest::newRow("launch date") << QStringLiteral("2026-03-14 09:26:53") << QByteArray(Scrambler::KeyPartiePerdue)
                                     << QStringLiteral("iuiq/li1i3/9i!/./8iqi|/8/di1i^/)/]iz/5");
        // Thirteen bytes under a thirteen-byte key use each key position once; the 19-byte dates
        // above make their keys start over.
        QTest::newRow("secret") << QStringLiteral("-2\t1\t5\t3\t0\t-2") << QByteArray(Scrambler::KeyCombinaison)
                                << QStringLiteral("/b/,i&/}/}/:i3/.i0/@iz/#i!");
    }
    void knownScrambledForms()
    {
        QFETCH(QString, plain);
        QFETCH(QByteArray, key);
        QFETCH(QString, scrambled);
        // Both directions are held against fixed text, since a round trip alone would still pass
        // if both changed together.
        QCOMPARE(Fncts::CoDec(plain, QString::fromLatin1(key), true, 1), scrambled);
        QCOMPARE(Fncts::CoDec(scrambled, QString::fromLatin1(key), false, 1), plain);
    }

    void emptyTextOrKeyComesBackUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("empty text") << QString() << QStringLiteral("Key");
        QTest::newRow("empty key") << QStringLiteral("texte é") << QString();
        QTest::newRow("both empty") << QString() << QString();
    }
    void emptyTextOrKeyComesBackUnchanged()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        SeamRecorder seams;
        // Emptiness has to be tested before the mode: otherwise 0 would report a message and 9
        // would lose "texte é".
        for (qint16 mode : {0, 1, 2, 3, 9}) {
            QCOMPARE(Fncts::CoDec(text, key, true, mode), text);
            QCOMPARE(Fncts::CoDec(text, key, false, mode), text);
        }
        QVERIFY(seams.messages.isEmpty());
    }

    void sumsWrapAround()
    {
        // 178 + 'z' (122) = 300, which wraps to 44: positions 0 and 44. The
        // first text byte takes the key's second byte.
        const QByteArray scrambled = Scrambler::encodeBytes("\xB2", "Az", 1);
        // The empty QByteArray in front makes + append characters; two chars by themselves would
        // be added as numbers.
        QCOMPARE(scrambled, QByteArray() + Scrambler::Alphabet1[0] + Scrambler::Alphabet1[44]);
        // Back again: 62 * 0 + 44 - 122 = -78, and adding 256 gives 178, the byte B2.
        QCOMPARE(Scrambler::decodeText(QString::fromLatin1(scrambled), "Az", 1), QByteArray("\xB2"));
    }

    void twoCharactersPerByte()
    {
        // "é" is two bytes in UTF-8, hence four characters; the 19 ASCII characters below give 38.
        const QString scrambled = Fncts::CoDec(QStringLiteral("é"), QStringLiteral("Key"), true, 1);
        QCOMPARE(scrambled.size(), 4);
        QCOMPARE(Fncts::CoDec(QStringLiteral("2026-03-14 09:26:53"), QStringLiteral("Key"), true, 1).size(), 38);
    }

    void theKeyCycles()
    {
        const QString key = QStringLiteral("AB");
        // Counting text bytes from 1, byte n takes the key byte at index n mod L. For "AB", 'x'
        // takes index 1 and 'y' index 0. A key of one letter has index 0 alone, which isolates
        // each step.
        QCOMPARE(Fncts::CoDec(QStringLiteral("xy"), key, true, 1),
                 Fncts::CoDec(QStringLiteral("x"), QStringLiteral("B"), true, 1)
                     + Fncts::CoDec(QStringLiteral("y"), QStringLiteral("A"), true, 1));
        // Bytes 1 and L + 1 take the same key byte, byte L the first.
        const QByteArray three = Scrambler::encodeBytes("aaaa", "XYZ", 1);
        // Characters 0-1 and 6-7 belong to bytes 1 and 4, which both take 'Y'; characters 4-5
        // belong to byte 3, which takes 'X'.
        QCOMPARE(three.mid(0, 2), three.mid(6, 2));
        QCOMPARE(three.mid(4, 2), Scrambler::encodeBytes("a", "X", 1));
    }

    void capitalsReadAsTheSameText()
    {
        const QString key = QString::fromLatin1(Scrambler::KeyCombinaison);
        const QString scrambled = Fncts::CoDec(QStringLiteral("-2\t11\t0\t7\t3\t-2"), key, true, 1);
        // Without a letter in the scrambled text, toUpper() would change nothing and the next
        // comparison would prove nothing about case.
        QVERIFY(scrambled != scrambled.toUpper());
        QCOMPARE(Fncts::CoDec(scrambled.toUpper(), key, false, 1), QStringLiteral("-2\t11\t0\t7\t3\t-2"));
    }

    void charactersOutsideTheAlphabet_data()
    {
        QTest::addColumn<QString>("scrambled");
        QTest::addColumn<QByteArray>("plain");
        // -62 - 1 - 'B' + 256 = 127
        QTest::newRow("two quotes") << QStringLiteral("\"\"") << QByteArray("\x7F");
        QTest::newRow("a blank and a tab") << QStringLiteral(" \t") << QByteArray("\x7F");
        // Pairs are formed from characters, not UTF-8 bytes: the four bytes of "éé" would
        // otherwise make two pairs and two plain bytes.
        QTest::newRow("not ASCII") << QStringLiteral("éé") << QByteArray("\x7F");
        // A last character without a partner counts as one outside the
        // alphabet: 62 * 0 - 1 - 'B' + 256 = 189.
        QTest::newRow("odd length") << QString(Alphabet1.at(0)) << QByteArray("\xBD");
    }
    void charactersOutsideTheAlphabet()
    {
        QFETCH(QString, scrambled);
        QFETCH(QByteArray, plain);
        SeamRecorder seams;
        // The first pair takes the key's second byte, so 'B' (66) is what the rows subtract.
        QCOMPARE(Scrambler::decodeText(scrambled, "AB", 1), plain);
        QVERIFY(seams.messages.isEmpty());
    }

    void everyByteRoundTrips_data()
    {
        QTest::addColumn<qint16>("mode");
        QTest::addColumn<QByteArray>("alphabet");
        QTest::newRow("1") << qint16(1) << QByteArray(Scrambler::Alphabet1);
        QTest::newRow("2") << qint16(2) << QByteArray(Scrambler::Alphabet2);
        QTest::newRow("3") << qint16(3) << QByteArray(Scrambler::Alphabet3);
    }
    void everyByteRoundTrips()
    {
        QFETCH(qint16, mode);
        QFETCH(QByteArray, alphabet);
        // The last key has bytes above 127, which must count as unsigned: 255 + 169 = 424 wraps to
        // 168.
        for (const QByteArray &key : {QByteArray("CfgKQyXfqEZnc"), QByteArray("z"), QByteArray("é")}) {
            const QByteArray scrambled = Scrambler::encodeBytes(everyByte(), key, mode);
            // The input starts with a zero byte, so the full 512 also shows that zero does not end
            // the text.
            QCOMPARE(scrambled.size(), 512);
            for (char c : scrambled)
                QVERIFY(alphabet.contains(c));
            QCOMPARE(Scrambler::decodeText(QString::fromLatin1(scrambled), key, mode), everyByte());
        }
    }

    // The largest sum, 255, is 4 * 62 + 7, so the first position of a pair runs from 0 to 4.
    void modeOneStartsEveryPairInItsFirstFive()
    {
        const QByteArray scrambled = Scrambler::encodeBytes(everyByte(), "Az", 1);
        const QByteArray firstFive = QByteArray(Scrambler::Alphabet1).left(5);
        for (qsizetype i = 0; i < scrambled.size(); i += 2)
            QVERIFY(firstFive.contains(scrambled[i]));
    }

    void modeZeroSaysItShouldNotBeUsed()
    {
        SeamRecorder seams;
        const QString scrambled = Fncts::CoDec(QStringLiteral("é!"), QStringLiteral("Key"), true, 0);
        QCOMPARE(scrambled.size(), 6);
        QCOMPARE(Fncts::CoDec(scrambled, QStringLiteral("Key"), false, 0), QStringLiteral("é!"));
        const QString message = QStringLiteral("Error ! Please contact the authors.\nCoDec. TypeCrypt = 0 shouldn't be used !");
        // One message comes from scrambling and one from reading back; mode 0 still does its work
        // after each.
        QCOMPARE(seams.messages, QStringList({message, message}));
    }

    void unknownModesGiveNothing()
    {
        SeamRecorder seams;
        // An unknown mode drops the text instead of returning it, and without a message, so a
        // caller gets no other sign. QCOMPARE treats null and empty strings as equal here.
        QCOMPARE(Fncts::CoDec(QStringLiteral("abc"), QStringLiteral("Key"), true, 4), QString());
        QCOMPARE(Fncts::CoDec(QStringLiteral("abc"), QStringLiteral("Key"), false, -1), QString());
        QVERIFY(seams.messages.isEmpty());
    }
};

KOLVENDA_TEST_MAIN(TestCoDec)
#include "tst_codec.moc"
