#include "SeamRecorder.h"
#include "TestMain.h"
#include "support/ControlNudges.h"
#include "support/Controls.h"
#include "support/Globals.h"
#include "support/Picture.h"
#include "support/TooltipTable.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace {

template <typename W>
W *control(QWidget *parent, const QString &name, int top = 20)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    w->move(10, top);
    return w;
}

// Two buttons of one control array, "Item" 0 and 1, and a button "Ok".
struct TipWindow
{
    QWidget window;
    QPushButton *item0 = control<QPushButton>(&window, QStringLiteral("Item"));
    QPushButton *item1 = control<QPushButton>(&window, QStringLiteral("Item"));
    QPushButton *ok = control<QPushButton>(&window, QStringLiteral("Ok"));

    TipWindow()
    {
        Controls::setIndex(item0, 0);
        Controls::setIndex(item1, 1);
        item0->setToolTip(QStringLiteral("premier"));
        item1->setToolTip(QStringLiteral("second"));
        ok->setToolTip(QStringLiteral("valider"));
    }
    QStringList tips() const { return {item0->toolTip(), item1->toolTip(), ok->toolTip()}; }
};

} // namespace

class TestControlTools : public QObject
{
    Q_OBJECT
private slots:
    void nudgesByKindOfControl()
    {
        QDialog dialog;
        auto *field = control<QLineEdit>(&dialog, QStringLiteral("TextField"));
        auto *slider = control<QSlider>(&dialog, QStringLiteral("SliderVol"));
        auto *arrows = control<QSpinBox>(&dialog, QStringLiteral("UpDown"));
        auto *label = control<QLabel>(&dialog, QStringLiteral("Label"));
        auto *button = control<QPushButton>(&dialog, QStringLiteral("PushButtOk"));
        // Not controls of the dialog: an unnamed inner field, and a window of its own.
        auto *inner = control<QLineEdit>(button, QString(), 5);
        QDialog child(&dialog);
        auto *childField = control<QLineEdit>(&child, QStringLiteral("ChildField"));
        const QPoint arrowsField = arrows->findChild<QLineEdit *>()->pos();

        Fncts::DecPosCtrl(&dialog);
        QCOMPARE(field->y(), 19);
        QCOMPARE(slider->y(), 22);
        QCOMPARE(arrows->y(), 19);
        QCOMPARE(label->y(), 20);
        QCOMPARE(button->y(), 20);
        QCOMPARE(inner->y(), 5);
        QCOMPARE(childField->y(), 20);
        QCOMPARE(arrows->findChild<QLineEdit *>()->pos(), arrowsField);
        QCOMPARE(field->x(), 10);
    }

    void tableHoldsTipsThenKeys_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("tooltips shown") << true;
        QTest::newRow("tooltips hidden") << false;
    }
    void tableHoldsTipsThenKeys()
    {
        QFETCH(bool, shown);
        Fncts::AffHelpTag = shown;
        TipWindow w;
        const QStringList table = Fncts::CmAffMasqHelpTag(&w.window, {}, QStringLiteral("ignored"), QStringLiteral("x"));
        QCOMPARE(table, QStringList({"premier", "second", "valider", "Item0", "Item1", "Ok"}));
        QCOMPARE(w.tips(), shown ? QStringList({"premier", "second", "valider"}) : QStringList({"", "", ""}));

        Fncts::AffHelpTag = true;
        QCOMPARE(Fncts::CmAffMasqHelpTag(&w.window, table, QString(), QString()), table);
        QCOMPARE(w.tips(), QStringList({"premier", "second", "valider"}));
        Fncts::AffHelpTag = false;
        Fncts::CmAffMasqHelpTag(&w.window, table, QString(), QString());
        QCOMPARE(w.tips(), QStringList({"", "", ""}));
    }

    void changingOneTip_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("tooltips shown") << true;
        QTest::newRow("tooltips hidden") << false;
    }
    void changingOneTip()
    {
        QFETCH(bool, shown);
        SeamRecorder seams;
        Fncts::AffHelpTag = shown;
        TipWindow w;
        QStringList table = Fncts::CmAffMasqHelpTag(&w.window, {}, QString(), QString());
        table = Fncts::CmAffMasqHelpTag(&w.window, table, QStringLiteral("item1"), QStringLiteral("nouveau"));
        QCOMPARE(table, QStringList({"premier", "nouveau", "valider", "Item0", "Item1", "Ok"}));
        QCOMPARE(w.item1->toolTip(), shown ? QStringLiteral("nouveau") : QString());
        QCOMPARE(w.item0->toolTip(), shown ? QStringLiteral("premier") : QString());
        // The change shows once the tooltips are shown again.
        Fncts::AffHelpTag = true;
        Fncts::CmAffMasqHelpTag(&w.window, table, QString(), QString());
        QCOMPARE(w.item1->toolTip(), QStringLiteral("nouveau"));
        QVERIFY(seams.messages.isEmpty());
    }

    void inconsistenciesAreReported()
    {
        SeamRecorder seams;
        Fncts::AffHelpTag = false;
        TipWindow w;
        QStringList table = Fncts::CmAffMasqHelpTag(&w.window, {}, QString(), QString());
        auto *late = control<QPushButton>(&w.window, QStringLiteral("Late"));
        late->setToolTip(QStringLiteral("tard"));
        QCOMPARE(Fncts::CmAffMasqHelpTag(&w.window, table, QStringLiteral("Late"), QStringLiteral("x")), table);
        // A control missing from the table keeps its tooltip when all are shown.
        Fncts::AffHelpTag = true;
        Fncts::CmAffMasqHelpTag(&w.window, table, QString(), QString());
        QCOMPARE(late->toolTip(), QStringLiteral("tard"));

        Fncts::AffHelpTag = false;
        w.ok->setToolTip(QStringLiteral("égaré"));
        table = Fncts::CmAffMasqHelpTag(&w.window, table, QStringLiteral("OK"), QStringLiteral("valider !"));
        QCOMPARE(table.at(2), QStringLiteral("valider !"));
        QCOMPARE(w.ok->toolTip(), QStringLiteral("égaré"));
        QCOMPARE(seams.messages, QStringList({
            QStringLiteral("Error ! Please contact the authors, AffMasqHelpTag :\nLate\niNbre = -1"),
            QStringLiteral("Error ! Please contact the authors, AffMasqHelpTag :\nOK' helptag should be empty '' :\n'égaré'"),
        }));
        QCOMPARE(seams.beeps, 0);
    }

    // A missing picture file gives a picture without representations: it
    // draws nothing and offers only null images, never a crash.
    void pictureWithoutRepresentationsDrawsNothing()
    {
        const Picture empty(QSize(8, 8));
        QVERIFY(Fncts::GetPctDeSetImg(empty, 1).isNull());
        QVERIFY(empty.bestFor(1).isNull());
        QVERIFY(empty.bestFor(2).isNull());
        QCOMPARE(empty.maskGrey(2, 2), 255);
        QImage canvas(8, 8, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        empty.draw(painter, QPointF(0, 0));
        painter.end();
        QCOMPARE(canvas.pixelColor(4, 4), QColor(Qt::white));
    }
};

KOLVENDA_TEST_MAIN(TestControlTools)
#include "tst_controltools.moc"
