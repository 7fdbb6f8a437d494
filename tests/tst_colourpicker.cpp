#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "TestMain.h"
#include "dialogs/Placement.h"
#include "dialogs/WinModal.h"
#include "support/LockedLabel.h"

#include <QColorDialog>

namespace {

// Asks the host for a colour over a rectangle that fits any test display.
QString getColour(const QColor &start, bool alpha = false)
{
    return winModal().GetColor(start, QStringLiteral("Sélectionner une couleur"), alpha, 100, 100, 28, 14);
}

QColorDialog *colourDialog(QWidget *w)
{
    return qobject_cast<QColorDialog *>(w);
}

} // namespace

class TestColourPicker : public QObject
{
    Q_OBJECT
private slots:
    void init() { Fncts::DrapMenu = true; }

    // The host covers at most the first display, on it, with a top of at
    // least 60 (the upper bound wins).
    void hostPlacement_data()
    {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("within") << QRect(400, 300, 28, 14) << QRect(400, 300, 28, 14);
        QTest::newRow("negative left") << QRect(-20, 300, 28, 14) << QRect(0, 300, 28, 14);
        QTest::newRow("top under 60") << QRect(400, 10, 28, 14) << QRect(400, 60, 28, 14);
        QTest::newRow("past the right edge") << QRect(1430, 300, 28, 14) << QRect(1412, 300, 28, 14);
        QTest::newRow("past the bottom") << QRect(400, 895, 28, 14) << QRect(400, 886, 28, 14);
        QTest::newRow("on another display") << QRect(2000, -300, 28, 14) << QRect(1412, 60, 28, 14);
        QTest::newRow("wider than the display") << QRect(100, 100, 2000, 14) << QRect(0, 100, 1440, 14);
        QTest::newRow("taller than the display") << QRect(100, 100, 28, 1000) << QRect(100, 0, 28, 900);
    }

    void hostPlacement()
    {
        QFETCH(QRect, wanted);
        QTEST(Placement::colourHost(wanted, QSize(1440, 900)), "placed");
    }

    // Qt's colour dialog runs inside the host, from the start colour (made
    // opaque when transparency is offered), with the prompt as its title; a
    // confirmed colour comes back as Qt's colour text, which reads back to
    // the same 32 bits.
    void confirmedColour_data()
    {
        QTest::addColumn<QColor>("start");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("opaque") << QColor(0x33, 0x66, 0x99) << false << QColor(0x33, 0x66, 0x99);
        // Handed over as it is; Qt's dialog shows it opaque.
        QTest::newRow("transparent, no transparency offered")
            << QColor(0x33, 0x66, 0x99, 0x80) << false << QColor(0x33, 0x66, 0x99);
        QTest::newRow("transparent, transparency offered")
            << QColor(0x33, 0x66, 0x99, 0x80) << true << QColor(0x33, 0x66, 0x99);
    }

    void confirmedColour()
    {
        QFETCH(QColor, start);
        QFETCH(bool, alpha);
        QFETCH(QColor, shown);
        SeamRecorder seams;
        QColor startShown;
        bool alphaOffered = !alpha;
        QString title;
        QRect host;
        ModalAnswerer answerer;
        answerer.actOn("QColorDialog", [&](QWidget *w) {
            QColorDialog *dialog = colourDialog(w);
            startShown = dialog->currentColor();
            alphaOffered = dialog->testOption(QColorDialog::ShowAlphaChannel);
            title = dialog->windowTitle();
            host = dialog->parentWidget()->geometry();
            dialog->setCurrentColor(QColor(0x12, 0xAB, 0xEF));
            dialog->accept();
        });
        const QString text = getColour(start, alpha);
        QVERIFY(answerer.waitDone());
        QCOMPARE(startShown.rgba(), shown.rgba());
        QCOMPARE(alphaOffered, alpha);
        QCOMPARE(title, QStringLiteral("Sélectionner une couleur"));
        QCOMPARE(host, QRect(100, 100, 28, 14));
        QCOMPARE(text, QStringLiteral("#ff12abef"));
        QCOMPARE(QColor::fromString(text).rgba(), QColor(0x12, 0xAB, 0xEF).rgba());
        QCOMPARE(seams.beeps, 0);
    }

    // Cancelled after trying colours: an empty text, and a second request
    // gives only its own answer.
    void cancelledGivesNothing()
    {
        ModalAnswerer answerer;
        answerer.actOn("QColorDialog", [](QWidget *w) {
            colourDialog(w)->setCurrentColor(Qt::green);
            colourDialog(w)->accept();
        });
        answerer.actOn("QColorDialog", [](QWidget *w) {
            colourDialog(w)->setCurrentColor(Qt::red);
            colourDialog(w)->reject();
        });
        QCOMPARE(getColour(Qt::white), QColor(Qt::green).name(QColor::HexArgb));
        QCOMPARE(getColour(Qt::white), QString());
        QVERIFY(answerer.waitDone());
    }

    // The host holds the idle lock while the picker runs, refuses any other
    // close with a beep, and gives the lock back as it found it.
    void lockAndCloses_data()
    {
        QTest::addColumn<bool>("lockBefore");
        QTest::newRow("idle") << true;
        QTest::newRow("busy") << false;
    }

    void lockAndCloses()
    {
        QFETCH(bool, lockBefore);
        SeamRecorder seams;
        Fncts::DrapMenu = lockBefore;
        bool lockInside = true;
        bool refused = false;
        ModalAnswerer answerer;
        answerer.actOn("QColorDialog", [&](QWidget *w) {
            lockInside = Fncts::DrapMenu;
            auto *host = qobject_cast<WinModal *>(w->parentWidget());
            refused = !host->close() && host->isVisible() && w->isVisible();
            QVERIFY(host->LabBlockUI(1));
            colourDialog(w)->reject();
        });
        QCOMPARE(getColour(Qt::white), QString());
        QVERIFY(answerer.waitDone());
        QVERIFY(!lockInside);
        QVERIFY(refused);
        QCOMPARE(seams.beeps, 1);
        QCOMPARE(Fncts::DrapMenu, lockBefore);
    }
};

KOLVENDA_TEST_MAIN(TestColourPicker)
#include "tst_colourpicker.moc"
