// Making room in the reserve: the pawns near a drop move away one point at a
// time in one of eight directions, turning at the box's edges, the nearest
// first; the reserve sprites of the board follow.
#include "SeamRecorder.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/ReservePush.h"

#include <QRandomGenerator>

namespace {

qint64 distance2(QPoint a, QPoint b)
{
    const qint64 dx = a.x() - b.x();
    const qint64 dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

} // namespace

class TestReservePush : public QObject
{
    Q_OBJECT
private slots:
    void push_data()
    {
        QTest::addColumn<QPoint>("drop");
        QTest::addColumn<QList<QPoint>>("pawns");
        QTest::addColumn<QList<QPoint>>("expected");

        QTest::newRow("nobody near") << QPoint(231, 180) << QList<QPoint>{{231, 200}, {207, 11}, {255, 348}}
                                     << QList<QPoint>{{231, 200}, {207, 11}, {255, 348}};
        QTest::newRow("nobody at all") << QPoint(231, 180) << QList<QPoint>{} << QList<QPoint>{};
        QTest::newRow("straight down to 20 points") << QPoint(231, 180) << QList<QPoint>{{231, 185}}
                                                    << QList<QPoint>{{231, 200}};
        QTest::newRow("nearly straight down counts as straight") << QPoint(231, 180) << QList<QPoint>{{234, 196}}
                                                                 << QList<QPoint>{{234, 200}};
        QTest::newRow("slantwise") << QPoint(231, 180) << QList<QPoint>{{235, 196}} << QList<QPoint>{{238, 199}};
        QTest::newRow("nearly straight right counts as straight") << QPoint(220, 100) << QList<QPoint>{{230, 101}}
                                                                  << QList<QPoint>{{240, 101}};
        QTest::newRow("on the drop point: up") << QPoint(231, 180) << QList<QPoint>{{231, 180}}
                                               << QList<QPoint>{{231, 160}};
        QTest::newRow("into the right edge, upper half: turns down, slides")
            << QPoint(250, 100) << QList<QPoint>{{253, 100}} << QList<QPoint>{{255, 120}};
        QTest::newRow("into the right edge, lower half: turns up, slides")
            << QPoint(250, 200) << QList<QPoint>{{253, 200}} << QList<QPoint>{{255, 180}};
        QTest::newRow("into the left edge, lower half: turns up")
            << QPoint(212, 200) << QList<QPoint>{{209, 200}} << QList<QPoint>{{207, 180}};
        QTest::newRow("into the top, left half: turns right")
            << QPoint(220, 16) << QList<QPoint>{{220, 12}} << QList<QPoint>{{240, 11}};
        QTest::newRow("into the bottom, right half: turns left")
            << QPoint(245, 343) << QList<QPoint>{{245, 347}} << QList<QPoint>{{225, 348}};
        QTest::newRow("chain: the farther yields to the nearer")
            << QPoint(231, 180) << QList<QPoint>{{231, 215}, {231, 190}} << QList<QPoint>{{231, 220}, {231, 200}};
        QTest::newRow("equal distances: stacking order first")
            << QPoint(231, 180) << QList<QPoint>{{231, 170}, {231, 190}} << QList<QPoint>{{231, 160}, {231, 200}};
        // The third pawn, clear of the first two at first, is set aside; the
        // second, pushed by the first, comes near it; it is tested again and
        // moves off in its turn.
        QTest::newRow("a pawn set aside is tested again after one moves")
            << QPoint(231, 100) << QList<QPoint>{{242, 106}, {242, 128}, {224, 126}}
            << QList<QPoint>{{248, 112}, {239, 131}, {220, 122}};
    }
    void push()
    {
        QFETCH(QPoint, drop);
        QFETCH(QList<QPoint>, pawns);
        QFETCH(QList<QPoint>, expected);
        SeamRecorder seams;
        QCOMPARE(Board::pushReserveApart(drop, pawns), expected);
        QVERIFY(seams.messages.isEmpty());
    }

    // A full reserve packed in the box, dropped on anywhere, edges and
    // corners included: the push always ends, with every pawn in the box and
    // clear of the dropped one. A pawn that moves is settled against the
    // drop point and every pawn settled before it, and a pawn that stays was
    // found clear of them all: so every pawn that moved ends 20 points or
    // more from every other pawn that moved and from every pawn that stayed.
    // Pawns that stayed may still touch one another, as they did before.
    void packedReserve_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 300; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }
    void packedReserve()
    {
        QFETCH(quint32, seed);
        SeamRecorder seams;
        QRandomGenerator random(seed);
        const QRect &box = Board::ReserveBox;
        const auto inBox = [&](int spread) {
            // Corners and edges often, the middle otherwise; pawns heaped
            // within `spread` points of one another.
            static const QList<QPoint> corners{box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()};
            const QPoint base = random.bounded(3) == 0 ? corners[random.bounded(4)]
                                                       : QPoint(box.left() + random.bounded(box.width()),
                                                                box.top() + random.bounded(box.height()));
            const QPoint p = base + QPoint(random.bounded(2 * spread + 1) - spread, random.bounded(2 * spread + 1) - spread);
            return QPoint(qBound(box.left(), p.x(), box.right()), qBound(box.top(), p.y(), box.bottom()));
        };
        const int spread = int(random.bounded(40));
        const QPoint drop = inBox(spread);
        QList<QPoint> pawns;
        for (int i = 0; i < 11; ++i)
            pawns << (random.bounded(4) == 0 ? drop : inBox(spread));

        const QList<QPoint> after = Board::pushReserveApart(drop, pawns);
        QCOMPARE(after.size(), pawns.size());
        for (const QPoint &p : after) {
            QVERIFY2(box.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
            QVERIFY(distance2(p, drop) >= 400);
        }
        for (int i = 0; i < after.size(); ++i) {
            for (int j = i + 1; j < after.size(); ++j) {
                if (after[i] == pawns[i] && after[j] == pawns[j])
                    continue;
                QVERIFY2(distance2(after[i], after[j]) >= 400,
                         qPrintable(QStringLiteral("pawns %1 and %2 at %3,%4 and %5,%6")
                                        .arg(i)
                                        .arg(j)
                                        .arg(after[i].x())
                                        .arg(after[i].y())
                                        .arg(after[j].x())
                                        .arg(after[j].y())));
            }
        }
        QVERIFY(seams.messages.isEmpty());
    }

    // A pawn that cannot be the reserve's (its place was edited outside the
    // box) is brought in, with a message each time its way leads nowhere.
    void pawnOutsideTheBox()
    {
        SeamRecorder seams;
        const QList<QPoint> after = Board::pushReserveApart(QPoint(250, 100), {QPoint(300, 100)});
        QCOMPARE(after, (QList<QPoint>{QPoint(300, 100)})); // clear of the drop: it stays
        const QList<QPoint> near = Board::pushReserveApart(QPoint(255, 100), {QPoint(260, 100)});
        QVERIFY(Board::ReserveBox.contains(near.first()));
        QVERIFY(distance2(near.first(), QPoint(255, 100)) >= 400);
        QVERIFY(!seams.messages.isEmpty());
        for (const QString &m : std::as_const(seams.messages))
            QVERIFY(m.startsWith(QStringLiteral("Please contact the Author, SuperposePions, What's the direction ?  Dir = ")));
    }
};

KOLVENDA_TEST_MAIN(TestReservePush)
#include "tst_reservepush.moc"
