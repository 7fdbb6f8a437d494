/*
 * Checks how saved preference text is turned into values, and how loaded values are accepted or
 * replaced before the game uses them. Most tests are pairs: a slot ending in _data fills a table,
 * and Qt Test runs the slot of the same name once per row, fetching the columns by name. The first
 * half covers text: numbers, flags, key lines, key names and lists. The second half covers the
 * colour order and the window's place, where an unusable stored value gives way to a default. The
 * tests share no state, so a row can be added or run alone.
 */
#include "TestMain.h"
#include "storage/GameValues.h"
#include "storage/PrefsFormat.h"

#include <numeric>

using Colours = std::array<qint8, 12>;
// Lets a Colours value travel through the test tables. The alias is needed here, since the comma
// in std::array<qint8, 12> would split the macro's argument in two.
Q_DECLARE_METATYPE(Colours)

namespace {

// The order in which place n holds colour n, 0 to 11: what checkColours leaves behind whenever it
// does not keep the given order.
Colours identity()
{
    Colours c;
    std::iota(c.begin(), c.end(), qint8(0));
    return c;
}

// A valid order, each of 0 to 11 once, that differs from identity(), so a test can tell an order
// that was kept from one that was reset.
Colours permutation()
{
    return {3, 7, 1, 0, 5, 2, 4, 6, 8, 9, 10, 11};
}

// Works on its own copy, so calls can be nested to change several places. The index is not checked
// and must lie within 0 to 11.
Colours with(Colours c, int at, qint8 value)
{
    c[at] = value;
    return c;
}

} // namespace

class TestPrefsFormat : public QObject
{
    Q_OBJECT
private slots:
    void integers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("number");
        QTest::newRow("plain") << "42" << qint64(42);
        QTest::newRow("negative") << "-2" << qint64(-2);
        QTest::newRow("plus sign") << "+7" << qint64(7);
        QTest::newRow("leading blanks") << "  12" << qint64(12);
        QTest::newRow("fraction dropped") << "1.9" << qint64(1);
        QTest::newRow("negative fraction toward zero") << "-1.9" << qint64(-1);
        QTest::newRow("text after") << "10abc" << qint64(10);
        // Reading stops at the first character that cannot continue the number, here the comma, so
        // only 267 comes out.
        QTest::newRow("list") << "267,172,266,456" << qint64(267);
        QTest::newRow("no number") << "abc" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("lone sign") << "-" << qint64(0);
        // The sign must touch its digits: blanks are skipped before it, but not after it.
        QTest::newRow("sign then blank") << "- 5" << qint64(0);
        // Only the first 18 of the 30 digits count, which keeps the result within qint64.
        QTest::newRow("huge") << "123456789012345678901234567890" << qint64(123456789012345678);
    }
    void integers()
    {
        QFETCH(QString, value);
        QFETCH(qint64, number);
        QCOMPARE(Prefs::readInteger(value), number);
    }

    void narrowing()
    {
        QCOMPARE(Prefs::narrow16(65536 + 12), qint16(12));
        // Narrowing keeps the low bits and does not clamp: 40000 is past 32767 and wraps to
        // -25536.
        QCOMPARE(Prefs::narrow16(40000), qint16(40000 - 65536));
        QCOMPARE(Prefs::narrow16(-1), qint16(-1));
        QCOMPARE(Prefs::narrow8(255), qint8(-1));
        QCOMPARE(Prefs::narrow8(-2), qint8(-2));
        QCOMPARE(Prefs::narrow8(256 + 3), qint8(3));
    }

    void booleans_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("flag");
        QTest::newRow("True") << "True" << true;
        QTest::newRow("capitals") << "TRUE" << true;
        QTest::newRow("blanks around") << " \ttrue  " << true;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("empty") << "" << false;
        // Only the word counts, in either case and with blanks around it; a number does not stand
        // for true.
        QTest::newRow("1") << "1" << false;
        QTest::newRow("Trueish") << "Truely" << false;
    }
    void booleans()
    {
        QFETCH(QString, value);
        QFETCH(bool, flag);
        QCOMPARE(Prefs::readBoolean(value), flag);
    }

    void keyLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "No Coup :@: 3" << true << "No Coup" << "3";
        QTest::newRow("empty value") << "Fichier Partie :@: " << true << "Fichier Partie" << "";
        // The line is cut at the first separator, so a value may contain the separator itself.
        QTest::newRow("separator in the value") << "Fichier Partie :@: a :@: b" << true << "Fichier Partie"
                                                << "a :@: b";
        QTest::newRow("value kept untrimmed") << "Vol Son :@:  80 " << true << "Vol Son" << " 80 ";
        QTest::newRow("no separator") << "No Coup: 3" << false << "" << "";
        // The blank after :@: belongs to the separator. A line with an empty value therefore stops
        // splitting once its trailing blank is stripped.
        QTest::newRow("separator without its last blank") << "Fichier Partie :@:" << false << "" << "";
    }
    void keyLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, split);
        QString key;
        QString value;
        QCOMPARE(Prefs::splitKeyLine(line, key, value), split);
        // Key and value are compared only after a successful split; the empty columns of the
        // failing rows are mere fillers.
        if (split) {
            QTEST(key, "key");
            QTEST(value, "value");
        }
    }

    void keysIgnoreCase()
    {
        QCOMPARE(Prefs::keyOf(u"date LAUNCH"), Prefs::Key::DateLaunch);
        QCOMPARE(Prefs::keyOf(u"Positions Pions"), Prefs::Key::PositionsPions);
        // Case is ignored but blanks are not: one trailing blank makes the key unknown.
        QCOMPARE(Prefs::keyOf(u"Positions Pions "), Prefs::Key::Unknown);
        QCOMPARE(Prefs::keyOf(u"Afficher HelpTag"), Prefs::Key::Unknown);
        // Ties the order of KeyNames to that of the Key values: a name inserted in one without the
        // other, or listed twice, fails here.
        for (std::size_t k = 0; k < Prefs::KeyNames.size(); ++k)
            QCOMPARE(Prefs::keyOf(QString(Prefs::KeyNames[k])), Prefs::Key(k));
    }

    void lists()
    {
        QCOMPARE(Prefs::fieldsOf(QString()), QStringList());
        QCOMPARE(Prefs::fieldsOf(QStringLiteral("a")), QStringList{"a"});
        // Empty fields are kept, also the one after a last tab, while an empty text gives no field
        // at all. The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(Prefs::fieldsOf(QStringLiteral("a\t\tb\t")), (QStringList{"a", "", "b", ""}));
        // Fields are counted from 1, so 2 is the last one here; 0 and 3 both give an empty text.
        QCOMPARE(Prefs::fieldOf(QStringLiteral("1,2"), u',', 2), QStringLiteral("2"));
        QCOMPARE(Prefs::fieldOf(QStringLiteral("1,2"), u',', 3), QString());
        QCOMPARE(Prefs::fieldOf(QStringLiteral("1,2"), u',', 0), QString());
    }

    void colourCheck_data()
    {
        QTest::addColumn<bool>("check");
        QTest::addColumn<Colours>("colours");
        QTest::addColumn<Colours>("after");
        QTest::addColumn<bool>("result");
        QTest::newRow("not checked") << false << permutation() << identity() << false;
        // Twelve zeros are accepted although no permutation: the result is true, yet the order
        // becomes the identity.
        QTest::newRow("twelve zeros") << true << Colours{} << identity() << true;
        QTest::newRow("permutation") << true << permutation() << permutation() << true;
        // Place 11 repeats the 3 of place 0, which leaves colour 11 missing.
        QTest::newRow("a colour twice") << true << with(permutation(), 11, 3) << identity() << false;
        QTest::newRow("colour 12") << true << with(permutation(), 11, 12) << identity() << false;
        QTest::newRow("colour -1") << true << with(permutation(), 0, -1) << identity() << false;
        QTest::newRow("two ones") << true << with(with(permutation(), 0, 1), 1, 1) << identity() << false;
    }
    void colourCheck()
    {
        QFETCH(bool, check);
        QFETCH(Colours, colours);
        QFETCH(Colours, after);
        QFETCH(bool, result);
        // checkColours rewrites the array in place, so the order left behind is compared after the
        // call.
        QCOMPARE(GameValues::checkColours(colours, check), result);
        QCOMPARE(colours, after);
    }

    // The own area (board and menu bar, 266 × 480 here) within a frame of
    // 2 points left and right, 30 above and 5 below, on an 800 × 800 display.
    void windowPlace_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QPoint>("placed");
        const QMargins none;
        const QMargins framed(2, 30, 2, 5);
        const QPoint centre((800 - 266) / 2, (800 - 480) / 2);
        // The whole frame is centred, then the own area is offset within it: 265 + 2 = 267 across,
        // and 142 + 30 = 172 down, 285 / 2 being cut to 142.
        const QPoint framedCentre((800 - 270) / 2 + 2, (800 - 515) / 2 + 30);
        QTest::newRow("none stored") << QPoint(-1, -1) << none << centre;
        QTest::newRow("top above the limit") << QPoint(100, 67) << none << centre;
        QTest::newRow("top at the limit") << QPoint(100, 68) << none << QPoint(100, 68);
        QTest::newRow("left of the display") << QPoint(-1, 100) << none << centre;
        QTest::newRow("ends at the right edge") << QPoint(800 - 266, 100) << none << QPoint(800 - 266, 100);
        QTest::newRow("one past the right edge") << QPoint(800 - 265, 100) << none << centre;
        QTest::newRow("ends at the bottom edge") << QPoint(0, 800 - 480) << none << QPoint(0, 800 - 480);
        QTest::newRow("one past the bottom edge") << QPoint(0, 800 - 479) << none << centre;
        // 344 + 456 is exactly 800, but the menu bar counts too: 344 + 480 = 824 runs past the
        // bottom.
        QTest::newRow("the board alone would fit") << QPoint(0, 800 - 456) << none << centre;
        QTest::newRow("framed, none stored") << QPoint(-1, -1) << framed << framedCentre;
        // The limit of 68 applies to the top of the own area, not of the frame, which starts at 38
        // here.
        QTest::newRow("framed, top at the limit") << QPoint(100, 68) << framed << QPoint(100, 68);
        QTest::newRow("framed, frame at the left edge") << QPoint(2, 100) << framed << QPoint(2, 100);
        QTest::newRow("framed, frame left of the display") << QPoint(1, 100) << framed << framedCentre;
        // 532 + 266 + 2 = 800: the right margin must fit as well, so one point further falls back
        // to the centre.
        QTest::newRow("framed, frame ends at the right edge") << QPoint(800 - 268, 100) << framed
                                                               << QPoint(800 - 268, 100);
        QTest::newRow("framed, frame past the right edge") << QPoint(800 - 267, 100) << framed << framedCentre;
        QTest::newRow("framed, frame ends at the bottom edge") << QPoint(100, 800 - 485) << framed
                                                                << QPoint(100, 800 - 485);
        QTest::newRow("framed, frame past the bottom edge") << QPoint(100, 800 - 484) << framed << framedCentre;
    }
    void windowPlace()
    {
        QFETCH(QPoint, stored);
        QFETCH(QMargins, frame);
        QFETCH(QPoint, placed);
        QCOMPARE(GameValues::placeWindow(stored, QSize(266, 480), frame, QSize(800, 800)), placed);
    }

    void centringTruncatesTowardZero()
    {
        // 535 / 2 gives 267 and 1 / 2 gives 0. Below, -3 / 2 gives -1, where rounding down would
        // give -2.
        QCOMPARE(GameValues::placeWindow(QPoint(-1, -1), QSize(266, 456), QMargins(), QSize(801, 457)), QPoint(267, 0));
        // A display smaller than the window: halves of negative sizes.
        QCOMPARE(GameValues::placeWindow(QPoint(-1, -1), QSize(266, 456), QMargins(), QSize(263, 453)), QPoint(-1, -1));
        // With the margins the window measures 267 × 457, so its frame starts at (267, 0) and the
        // own area one point further each way.
        QCOMPARE(GameValues::placeWindow(QPoint(-1, -1), QSize(266, 456), QMargins(1, 1, 0, 0), QSize(801, 457)),
                 QPoint(268, 1));
    }
};

// The class with Q_OBJECT stands in a .cpp, so its moc output has to be included here, after the
// declaration.
KOLVENDA_TEST_MAIN(TestPrefsFormat)
#include "tst_prefsformat.moc"
