// Pawn and peg pictures: kept pictures for colours, cartoons and pegs;
// letters and symbols laid on a coloured body; the failures.
#include "SeamRecorder.h"
#include "TestMain.h"
#include "imagery/PictureResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"

#include <QPainter>

namespace {

using Getter = PictureRef (*)();
const Getter ColourPawns[12] = {Pictures::PionCoul_A, Pictures::PionCoul_B, Pictures::PionCoul_C, Pictures::PionCoul_D,
                                Pictures::PionCoul_E, Pictures::PionCoul_F, Pictures::PionCoul_G, Pictures::PionCoul_H,
                                Pictures::PionCoul_I, Pictures::PionCoul_J, Pictures::PionCoul_K, Pictures::PionCoul_L};
const Getter Cartoons[12] = {Pictures::PionToons_A, Pictures::PionToons_B, Pictures::PionToons_C, Pictures::PionToons_D,
                             Pictures::PionToons_E, Pictures::PionToons_F, Pictures::PionToons_G, Pictures::PionToons_H,
                             Pictures::PionToons_I, Pictures::PionToons_J, Pictures::PionToons_K, Pictures::PionToons_L};
const Getter Letters[12] = {Pictures::PionLettr_A, Pictures::PionLettr_B, Pictures::PionLettr_C, Pictures::PionLettr_D,
                            Pictures::PionLettr_E, Pictures::PionLettr_F, Pictures::PionLettr_G, Pictures::PionLettr_H,
                            Pictures::PionLettr_I, Pictures::PionLettr_J, Pictures::PionLettr_K, Pictures::PionLettr_L};
const Getter Symbols[12] = {Pictures::PionSymb_A, Pictures::PionSymb_B, Pictures::PionSymb_C, Pictures::PionSymb_D,
                            Pictures::PionSymb_E, Pictures::PionSymb_F, Pictures::PionSymb_G, Pictures::PionSymb_H,
                            Pictures::PionSymb_I, Pictures::PionSymb_J, Pictures::PionSymb_K, Pictures::PionSymb_L};

// Representation i of `layer` drawn over representation i of `body` from
// their top-left corners: what a letter or symbol pawn must show.
QImage laid(const Picture &body, const Picture &layer, int i)
{
    QImage image = body.representation(i).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    QImage top = layer.representation(i);
    top.setDevicePixelRatio(1);
    QPainter painter(&image);
    painter.drawImage(0, 0, top);
    return image;
}

void expectLaid(const PictureRef &pawn, const Picture &body, const Picture &layer)
{
    QVERIFY(pawn);
    QCOMPARE(pawn->size(), body.size());
    QCOMPARE(pawn->count(), body.count());
    for (int i = 0; i < body.count(); ++i) {
        QImage got = pawn->representation(i);
        QCOMPARE(got.devicePixelRatio(), body.representation(i).devicePixelRatio());
        got.setDevicePixelRatio(1);
        QCOMPARE(got, laid(body, layer, i));
    }
}

QString failure(const QString &what, const QString &value)
{
    return QStringLiteral("Error ! Please contact the authors.\n") + what + QStringLiteral("\ncNbre = ") + value;
}

} // namespace

class TestPawnPictures : public QObject
{
    Q_OBJECT
    qint8 mLetters = 0;
    qint8 mSymbols = 0;
    qint8 mSet = 0;

private slots:
    void init()
    {
        mLetters = app().CoulLettr;
        mSymbols = app().CoulSymb;
        mSet = winMain().NoTypPawn;
    }
    void cleanup()
    {
        app().CoulLettr = mLetters;
        app().CoulSymb = mSymbols;
        winMain().NoTypPawn = mSet;
    }

    void colourAndCartoonPawnsAreTheKeptPictures()
    {
        SeamRecorder seams;
        for (qint8 c = 0; c < 12; ++c) {
            QVERIFY(ColourPawns[c]());
            QCOMPARE(winMain().RetPion(PwnCoul, c), ColourPawns[c]());
            QCOMPARE(winMain().RetPion(PwnToons, c), Cartoons[c]());
        }
        QCOMPARE(seams.beeps, 0);
        QVERIFY(seams.messages.isEmpty());
    }

    // Body 12 keeps each pawn's own colour; 0..11 gives every pawn that body.
    void lettersAndSymbolsOnTheirBody_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("bodySetting");
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("body");
        QTest::newRow("letter C, own colour") << 1 << 12 << 2 << 2;
        QTest::newRow("letter C, body A") << 1 << 0 << 2 << 0;
        QTest::newRow("letter L, body G") << 1 << 6 << 11 << 6;
        QTest::newRow("symbol H, own colour") << 2 << 12 << 7 << 7;
        QTest::newRow("symbol D, body K") << 2 << 10 << 3 << 10;
        QTest::newRow("symbol A, body L") << 2 << 11 << 0 << 11;
    }
    void lettersAndSymbolsOnTheirBody()
    {
        QFETCH(int, set);
        QFETCH(int, bodySetting);
        QFETCH(int, colour);
        QFETCH(int, body);
        SeamRecorder seams;
        // The other set's setting must not matter.
        app().CoulLettr = qint8(set == PwnLettr ? bodySetting : 3);
        app().CoulSymb = qint8(set == PwnSymb ? bodySetting : 3);
        const PictureRef bodyPicture = ColourPawns[body]();
        const QImage keptBefore = bodyPicture->representation(1).copy();
        const Picture &layer = *(set == PwnLettr ? Letters : Symbols)[colour]();
        const PictureRef pawn = winMain().RetPion(qint8(set), qint8(colour));
        expectLaid(pawn, *bodyPicture, layer);
        QVERIFY(pawn != bodyPicture);
        QCOMPARE(bodyPicture->representation(1), keptBefore);
        QCOMPARE(seams.beeps, 0);
        QVERIFY(seams.messages.isEmpty());
    }

    // The sign shows on every body: its white fill or its dark outline
    // stands far from the body's own tone (mid tones get both edges), including on white, yellow and
    // lime bodies, and the body shows unchanged around it.
    void signsReadOnEveryBody_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("body");
        for (int set : {1, 2})
            for (int body = 0; body < 12; ++body)
                QTest::addRow("%s on %c", set == 1 ? "letter" : "symbol", 'A' + body) << set << body;
    }
    void signsReadOnEveryBody()
    {
        QFETCH(int, set);
        QFETCH(int, body);
        app().CoulLettr = qint8(body);
        app().CoulSymb = qint8(body);
        const int colour = (body + 5) % 12;
        const PictureRef pawn = winMain().RetPion(qint8(set), qint8(colour));
        const Picture &layer = *(set == PwnLettr ? Letters : Symbols)[colour]();
        const Picture &bodyPicture = *ColourPawns[body]();
        for (int i = 0; i < 2; ++i) {
            const QImage &got = pawn->representation(i);
            const QImage &sign = layer.representation(i);
            const QImage &under = bodyPicture.representation(i);
            double fill = 0, outline = 0, around = 0;
            int nFill = 0, nOutline = 0, nAround = 0;
            const int c = got.width() / 2;
            for (int y = 0; y < got.height(); ++y)
                for (int x = 0; x < got.width(); ++x) {
                    const int a = qAlpha(sign.pixel(x, y));
                    const int lightness = sign.pixelColor(x, y).lightness();
                    const int shown = got.pixelColor(x, y).lightness();
                    if (a == 0) {
                        QCOMPARE(got.pixel(x, y), under.pixel(x, y));
                        if (qAbs(x - c) + qAbs(y - c) < c && qAlpha(under.pixel(x, y)) == 255) {
                            around += shown;
                            ++nAround;
                        }
                    } else if (a == 255 && lightness > 220) {
                        fill += shown;
                        ++nFill;
                    } else if (a >= 200 && lightness < 70) {
                        outline += shown;
                        ++nOutline;
                    }
                }
            QVERIFY(nFill > 4 * (i + 1) && nOutline > 4 * (i + 1) && nAround > 0);
            fill /= nFill;
            outline /= nOutline;
            around /= nAround;
            QVERIFY(fill > 220);
            QVERIFY(outline < 80);
            QVERIFY2(qMax(fill - around, around - outline) > 95,
                     qPrintable(QStringLiteral("fill %1, outline %2, body %3").arg(fill).arg(outline).arg(around)));
        }
    }

    void eachRequestComposesANewPicture()
    {
        app().CoulLettr = 12;
        const PictureRef first = winMain().RetPion(PwnLettr, 4);
        const PictureRef second = winMain().RetPion(PwnLettr, 4);
        QVERIFY(first && second && first != second);
        QCOMPARE(first->representation(0), second->representation(0));
        QCOMPARE(first->representation(1), second->representation(1));
    }

    void badColour_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("colour");
        QTest::newRow("colours, 12") << 0 << 12;
        QTest::newRow("colours, -1") << 0 << -1;
        QTest::newRow("cartoons, 12") << 3 << 12;
        QTest::newRow("letters, 12") << 1 << 12;
        QTest::newRow("symbols, -1") << 2 << -1;
    }
    void badColour()
    {
        QFETCH(int, set);
        QFETCH(int, colour);
        SeamRecorder seams;
        app().CoulLettr = 12;
        app().CoulSymb = 12;
        QCOMPARE(winMain().RetPion(qint8(set), qint8(colour)), Pictures::ImgTriche());
        QCOMPARE(seams.beeps, 1);
        QCOMPARE(seams.messages, QStringList{failure(QStringLiteral("RetPion, Which Pawn ?"), QString::number(colour))});
    }

    // A body colour out of range is the nested request's failure; the sign
    // is then laid on the cheat badge.
    void badBodyColour()
    {
        SeamRecorder seams;
        app().CoulLettr = 13;
        const PictureRef pawn = winMain().RetPion(PwnLettr, 2);
        QCOMPARE(seams.beeps, 1);
        QCOMPARE(seams.messages, QStringList{failure(QStringLiteral("RetPion, Which Pawn ?"), QStringLiteral("13"))});
        expectLaid(pawn, *Pictures::ImgTriche(), *Pictures::PionLettr_C());
    }

    void badSet_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("colour");
        QTest::newRow("4, good colour") << 4 << 2;
        QTest::newRow("-1, bad colour") << -1 << 12;
    }
    void badSet()
    {
        QFETCH(int, set);
        QFETCH(int, colour);
        SeamRecorder seams;
        winMain().NoTypPawn = qint8(set);
        QCOMPARE(winMain().RetPion(qint8(set), qint8(colour)), Pictures::ImgTriche());
        QCOMPARE(seams.beeps, 1);
        QCOMPARE(seams.messages, QStringList{QStringLiteral("Error ! Please contact the authors.\n"
                                                            "Initialisaton, Which Pawn ?\nNoTypPawn = ")
                                             + QString::number(set) + QStringLiteral("\nDerTypPawns = 3")});
    }

    void pegs()
    {
        SeamRecorder seams;
        QVERIFY(Pictures::FicheB() && Pictures::FicheN());
        QCOMPARE(winMain().RetFiche(0), Pictures::FicheB());
        QCOMPARE(winMain().RetFiche(1), Pictures::FicheN());
        QCOMPARE(seams.beeps, 0);
        for (qint8 bad : {qint8(-1), qint8(2)}) {
            QCOMPARE(winMain().RetFiche(bad), Pictures::ImgTriche());
            QCOMPARE(seams.messages.last(), failure(QStringLiteral("RetPion, Which Peg ?"), QString::number(bad)));
        }
        QCOMPARE(seams.beeps, 2);
    }
};

KOLVENDA_TEST_MAIN(TestPawnPictures)
#include "tst_pawn_pictures.moc"
