#include "GameBoard.h"
#include "TestMain.h"
#include "storage/ClipboardRecord.h"
#include "storage/CoDec.h"
#include "storage/ScramblerKeys.h"


using Colours = std::array<qint8, 12>;
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

constexpr char Example[] = "4\n8\n1\nFalse\n3\t7\t1\t0\t5\t2\t4\t6\t8\t9\t10\t11\n-2\t3\t7\t1\t0\t-2";
// Its record line, a format constant: every copy of the program writes and
// reads this very text.
constexpr char ExampleLine[] = "Kvnd\"/wi!/?i=//i|/*]-/2]d]&iq/)i:/wip/fi^//ie/fi8/*i&/li[/ti2//ix/di[/d//ie/6/e/9i^/(i[/li2/"
                               "iix/6i[/ligim/,\"Kvnd";

Colours permutation()
{
    return {3, 7, 1, 0, 5, 2, 4, 6, 8, 9, 10, 11};
}

QString scrambledWith(const QString &record, const char *key = Scrambler::KeyPressePapiers)
{
    return Fncts::CoDec(record, QLatin1String(key), true, 1);
}

// A record line as the copy writes it, around any record text.
QString recordLine(const QString &record)
{
    return QStringLiteral("Kvnd\"") + scrambledWith(record) + QStringLiteral("\"Kvnd");
}

// The game a paste starts from: a board no record below asks for.
GameState before()
{
    GameState game;
    game.NbTrous = 6;
    game.NbCouleurs = 12;
    game.NoNiveau = 2;
    game.ModeFacile = true;
    game.CoulPions = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    game.Combinaison = rowOf({5, 4, 3, 2, 1, 0});
    return game;
}

ClipboardRecord::Combination exampleCombination()
{
    return {4, 8, 1, false, permutation(), rowOf({-2, 3, 7, 1, 0, -2})};
}

} // namespace

class TestClipboardRecord : public QObject
{
    Q_OBJECT
private slots:
    void recordOfTheExample()
    {
        const QString record = ClipboardRecord::recordText(exampleCombination());
        QCOMPARE(record, QString::fromLatin1(Example));
        QCOMPARE(record.toUtf8().size(), 51);
        const QString text = ClipboardRecord::clipboardText(exampleCombination(), QStringLiteral("Normal"));
        QCOMPARE(text.split(u'\n').at(2), QString::fromLatin1(ExampleLine));
    }

    void clipboardTextOfTheExample_data()
    {
        QTest::addColumn<bool>("easy");
        QTest::addColumn<int>("holes");
        QTest::addColumn<QString>("summary");
        QTest::newRow("4 holes") << false << 4 << "Plateau : 4 trous, Nombre de pions : 8, Niveau : Normal";
        QTest::newRow("6 holes, easy")
            << true << 6 << "Plateau : 6 trous, Nombre de pions : 8, Niveau : Normal - Mode facile";
    }

    void clipboardTextOfTheExample()
    {
        QFETCH(bool, easy);
        QFETCH(int, holes);
        QFETCH(QString, summary);
        ClipboardRecord::Combination c = exampleCombination();
        c.ModeFacile = easy;
        c.NbTrous = qint16(holes);
        const QString text = ClipboardRecord::clipboardText(c, QStringLiteral("Normal"));
        QVERIFY(text.endsWith(u'\n'));
        const QStringList lines = text.chopped(1).split(u'\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("Copiez le texte ci-dessous et s\u00e9lectionnez le menu "
                                             "\u201cColler combinaison\u201d dans Kolvenda :"));
        QCOMPARE(lines.at(1), summary);
        const QString block = scrambledWith(ClipboardRecord::recordText(c));
        QCOMPARE(block.size(), 2 * ClipboardRecord::recordText(c).toUtf8().size());
        QCOMPARE(lines.at(2), QStringLiteral("Kvnd\"") + block + QStringLiteral("\"Kvnd"));
        QCOMPARE(lines.at(2).count(u'"'), 2);
    }

    void blockIsFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("block");
        QTest::newRow("markers") << "a \"b\"\nKvnd\"xyz\"Kvnd\n" << "xyz";
        QTest::newRow("markers in capitals") << "KVND\"xyz\"kVnD" << "xyz";
        QTest::newRow("empty between markers") << "Kvnd\"\"Kvnd" << "";
        QTest::newRow("quotes only") << "say \"xyz\" and \"w\"" << "xyz";
        QTest::newRow("no quote") << "xyz" << "xyz";
        QTest::newRow("one quote") << "xy\"z" << "xy\"z";
        QTest::newRow("opening marker only") << "Kvnd\"xyz\"" << "xyz";
        QTest::newRow("opening marker, one quote") << "Kvnd\"xyz" << "Kvnd\"xyz";
        QTest::newRow("closing marker before the opening one") << "\"Kvnd Kvnd\"xyz" << "Kvnd Kvnd";
        QTest::newRow("empty") << "" << "";
    }

    void blockIsFound()
    {
        QFETCH(QString, text);
        QFETCH(QString, block);
        QCOMPARE(ClipboardRecord::blockOf(text), block);
    }

    // Each size and level, with and without easy mode, comes back whole.
    void roundTrip_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("easy");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("4 holes, beginner") << 4 << 6 << 0 << false << QList<int>{-2, 3, 5, 1, 0, -2};
        QTest::newRow("4 holes, normal, easy") << 4 << 8 << 1 << true << QList<int>{-2, 7, 7, 1, 0, -2};
        QTest::newRow("4 holes, expert") << 4 << 10 << 2 << false << QList<int>{-2, -1, 9, -1, 9, -2};
        QTest::newRow("6 holes, beginner, easy") << 6 << 12 << 0 << true << QList<int>{11, 10, 0, 1, 2, 3};
        QTest::newRow("6 holes, normal") << 6 << 6 << 1 << false << QList<int>{3, 3, 3, 3, 3, 3};
        QTest::newRow("6 holes, expert, easy") << 6 << 12 << 2 << true << QList<int>{-1, -1, -1, -1, -1, -1};
    }

    void roundTrip()
    {
        QFETCH(int, holes);
        QFETCH(int, colours);
        QFETCH(int, level);
        QFETCH(bool, easy);
        QFETCH(QList<int>, values);
        const ClipboardRecord::Combination c{qint16(holes), qint16(colours), qint16(level), easy, permutation(),
                                             rowOf(values)};
        GameState game = before();
        QVERIFY(ClipboardRecord::importInto(ClipboardRecord::clipboardText(c, QStringLiteral("x")), game));
        QCOMPARE(game.NbTrous, c.NbTrous);
        QCOMPARE(game.NbCouleurs, c.NbCouleurs);
        QCOMPARE(game.NoNiveau, c.NoNiveau);
        QCOMPARE(game.ModeFacile, c.ModeFacile);
        QVERIFY(game.CoulPions == c.CoulPions);
        QCOMPARE(listOf(game.Combinaison), values);
    }

    // Damaged and hostile texts, each with what the game holds afterwards:
    // the first four fields stay whatever follows; the colours become the
    // identity when they fail; the secret changes only on success.
    void pastedTexts_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QList<int>>("settings"); // holes, colours, level, easy; empty: not compared
        QTest::addColumn<QList<int>>("colours");  // empty: not compared
        QTest::addColumn<QList<int>>("secret");

        const QString example = QString::fromLatin1(Example);
        const QList<int> pasted{4, 8, 1, 0};
        const QList<int> pastedColours{3, 7, 1, 0, 5, 2, 4, 6, 8, 9, 10, 11};
        const QList<int> pastedSecret{-2, 3, 7, 1, 0, -2};
        const QList<int> untouched{6, 12, 2, 1};
        const QList<int> reversed{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
        const QList<int> identityList{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        const QList<int> oldSecret{5, 4, 3, 2, 1, 0};
        const QString record = recordLine(example);
        const QString head = example.left(example.lastIndexOf(u'\n') + 1);
        const auto withSecret = [&head](const QString &values) { return recordLine(head + values); };
        const auto withColours = [&example](const QString &colours) {
            QStringList fields = example.split(u'\n');
            fields[4] = colours;
            return recordLine(fields.join(u'\n'));
        };

        QTest::newRow("record line") << std::optional(record) << true << pasted << pastedColours << pastedSecret;
        QTest::newRow("between quotes") << std::optional("\"" + scrambledWith(example) + "\"") << true << pasted
                                        << pastedColours << pastedSecret;
        QTest::newRow("block alone") << std::optional(scrambledWith(example)) << true << pasted << pastedColours
                                     << pastedSecret;
        QTest::newRow("block in capitals") << std::optional(scrambledWith(example).toUpper()) << true << pasted
                                           << pastedColours << pastedSecret;
        QTest::newRow("CR LF between fields")
            << std::optional(recordLine(QString(example).replace(u'\n', QLatin1String("\r\n")))) << true << pasted
            << pastedColours << pastedSecret;
        QTest::newRow("CR between fields") << std::optional(recordLine(QString(example).replace(u'\n', u'\r')))
                                           << true << pasted << pastedColours << pastedSecret;
        QTest::newRow("a seventh field") << std::optional(recordLine(example + "\nmore")) << true << pasted
                                         << pastedColours << pastedSecret;
        QTest::newRow("easy in lower case")
            << std::optional(recordLine(QString(example).replace(QLatin1String("False"), QLatin1String("true"))))
            << true << QList<int>{4, 8, 1, 1} << pastedColours << pastedSecret;
        QTest::newRow("easy with a blank")
            << std::optional(recordLine(QString(example).replace(QLatin1String("False"), QLatin1String(" True"))))
            << true << pasted << pastedColours << pastedSecret;
        QTest::newRow("twelve zero colours") << std::optional(withColours("0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"))
                                             << true << pasted << identityList << pastedSecret;
        QTest::newRow("fractions") << std::optional(withSecret("-2\t3.9\t7\t1\t0\t-2.5")) << true << pasted
                                   << pastedColours << pastedSecret;

        QTest::newRow("no text") << std::optional<QString>() << false << untouched << reversed << oldSecret;
        QTest::newRow("10 MB of text") << std::optional(QString(10 * 1024 * 1024, u'a') + record) << false
                                       << untouched << reversed << oldSecret;
        QTest::newRow("just over the cap")
            << std::optional(record + QString(ClipboardRecord::LargestText - record.size() + 1, u' ')) << false
            << untouched << reversed << oldSecret;
        QTest::newRow("at the cap")
            << std::optional(record + QString(ClipboardRecord::LargestText - record.size(), u' ')) << true << pasted
            << pastedColours << pastedSecret;
        QTest::newRow("empty text") << std::optional(QString()) << false << QList<int>{0, 0, 0, 0} << identityList
                                    << oldSecret;
        QTest::newRow("plain words") << std::optional(QStringLiteral("Bonjour !")) << false << QList<int>()
                                     << identityList << oldSecret;
        QTest::newRow("wrong key")
            << std::optional("Kvnd\"" + scrambledWith(example, Scrambler::KeyCombinaison) + "\"Kvnd") << false
            << QList<int>() << identityList << oldSecret;
        QTest::newRow("opening marker without its end")
            << std::optional("Kvnd\"" + scrambledWith(example)) << false << QList<int>() << identityList
            << oldSecret;
        const QString block = scrambledWith(example);
        QTest::newRow("truncated in the secret")
            << std::optional("Kvnd\"" + block.left(block.size() - 6) + "\"Kvnd") << false << pasted
            << pastedColours << oldSecret;
        QTest::newRow("truncated after the colours")
            << std::optional("Kvnd\"" + block.left(2 * head.size() - 2) + "\"Kvnd") << false << pasted
            << pastedColours << oldSecret;
        QTest::newRow("truncated in the colours") << std::optional("Kvnd\"" + block.left(30) + "\"Kvnd") << false
                                                  << pasted << identityList << oldSecret;
        QTest::newRow("a character lost") << std::optional("Kvnd\"" + block.left(40) + block.mid(41) + "\"Kvnd")
                                          << false << pasted << identityList << oldSecret;
        QTest::newRow("eleven colours") << std::optional(withColours("3\t7\t1\t0\t5\t2\t4\t6\t8\t9\t10")) << false
                                        << pasted << identityList << oldSecret;
        QTest::newRow("a colour twice") << std::optional(withColours("3\t7\t1\t0\t5\t2\t4\t6\t8\t9\t10\t3"))
                                        << false << pasted << identityList << oldSecret;
        QTest::newRow("colour 12") << std::optional(withColours("3\t7\t1\t0\t5\t2\t4\t6\t8\t9\t10\t12")) << false
                                   << pasted << identityList << oldSecret;
        QTest::newRow("colour -1") << std::optional(withColours("3\t7\t1\t0\t5\t2\t4\t6\t8\t9\t10\t-1")) << false
                                   << pasted << identityList << oldSecret;
        QTest::newRow("colour 256 + 11") << std::optional(withColours("3\t7\t1\t0\t5\t2\t4\t6\t8\t9\t10\t267"))
                                         << true << pasted << pastedColours << pastedSecret;
        QTest::newRow("five values") << std::optional(withSecret("-2\t3\t7\t1\t0")) << false << pasted
                                     << pastedColours << oldSecret;
        QTest::newRow("seven values") << std::optional(withSecret("-2\t3\t7\t1\t0\t-2\t-2")) << false << pasted
                                      << pastedColours << oldSecret;
        QTest::newRow("no values") << std::optional(withSecret("")) << false << pasted << pastedColours
                                   << oldSecret;
        QTest::newRow("pawn 12") << std::optional(withSecret("-2\t3\t7\t1\t12\t-2")) << false << pasted
                                 << pastedColours << oldSecret;
        QTest::newRow("pawn -3") << std::optional(withSecret("-3\t3\t7\t1\t0\t-2")) << false << pasted
                                 << pastedColours << oldSecret;
        QTest::newRow("pawn 256 + 1") << std::optional(withSecret("-2\t257\t7\t1\t0\t-2")) << false << pasted
                                      << pastedColours << oldSecret;
        QTest::newRow("pawn beyond 64 bits")
            << std::optional(withSecret("-2\t99999999999999999999999\t7\t1\t0\t-2")) << false << pasted
            << pastedColours << oldSecret;
        // Sizes out of range are kept as pasted, for the set-up to repair;
        // the secret fits the board it lays out then: 6 holes, 12 colours,
        // expert level.
        QTest::newRow("sizes out of range")
            << std::optional(recordLine("70000\n-3\n9\nTrue\n3\t7\t1\t0\t5\t2\t4\t6\t8\t9\t10\t11\n1\t2\t3\t4\t5\t6"))
            << true << QList<int>{70000 - 65536, -3, 9, 1} << pastedColours << QList<int>{1, 2, 3, 4, 5, 6};
        // Otherwise the secret must fit the board of the pasted settings: 4
        // holes (positions 1 to 4), the colours 3 7 1 0 5 2 4 6 in play, no
        // empty hole below the expert level. The settings stay all the same.
        QTest::newRow("off the board in a hole") << std::optional(withSecret("-2\t-2\t7\t1\t0\t-2")) << false
                                                 << pasted << pastedColours << oldSecret;
        QTest::newRow("a pawn beside the holes") << std::optional(withSecret("-2\t3\t7\t1\t0\t3")) << false
                                                 << pasted << pastedColours << oldSecret;
        QTest::newRow("a colour not in play") << std::optional(withSecret("-2\t3\t7\t1\t8\t-2")) << false
                                              << pasted << pastedColours << oldSecret;
        QTest::newRow("an empty hole below the expert level")
            << std::optional(withSecret("-2\t3\t-1\t1\t0\t-2")) << false << pasted << pastedColours << oldSecret;
        QTest::newRow("an empty hole at the expert level")
            << std::optional(recordLine(QString(example).replace(QLatin1String("\n1\nFalse"), QLatin1String("\n2\nFalse"))
                                            .replace(QLatin1String("-2\t3\t7"), QLatin1String("-2\t-1\t7"))))
            << true << QList<int>{4, 8, 2, 0} << pastedColours << QList<int>{-2, -1, 7, 1, 0, -2};
        QTest::newRow("a 4-hole combination on 6 holes")
            << std::optional(recordLine(QString(example).replace(0, 1, u'6'))) << false << QList<int>{6, 8, 1, 0}
            << pastedColours << oldSecret;
    }

    void pastedTexts()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(bool, success);
        QFETCH(QList<int>, settings);
        QFETCH(QList<int>, colours);
        QFETCH(QList<int>, secret);
        GameState game = before();
        QCOMPARE(ClipboardRecord::importInto(text, game), success);
        if (!settings.isEmpty())
            QCOMPARE((QList<int>{game.NbTrous, game.NbCouleurs, game.NoNiveau, game.ModeFacile}), settings);
        if (!colours.isEmpty())
            QCOMPARE(QList<int>(game.CoulPions.begin(), game.CoulPions.end()), colours);
        QCOMPARE(listOf(game.Combinaison), secret);
    }
};

KOLVENDA_TEST_MAIN(TestClipboardRecord)
#include "tst_clipboardrecord.moc"
