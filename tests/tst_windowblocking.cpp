#include "SeamRecorder.h"
#include "TestMain.h"
#include "TestWindow.h"
#include "shell/WinMain.h"
#include "support/Controls.h"
#include "support/MsgBox.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace {

bool atRest(const LockedLabel *label)
{
    return label->isHidden() && label->geometry() == QRect(0, 0, 16, 16) && label->LockLeft && label->LockTop
        && !label->LockRight && !label->LockBottom;
}

bool covers(const LockedLabel *label, const QWidget *window)
{
    return label->isVisible() && label->geometry() == window->rect() && label->LockLeft && label->LockTop
        && label->LockRight && label->LockBottom;
}

} // namespace

class TestWindowBlocking : public QObject
{
    Q_OBJECT
private slots:
    void mainWindowCarriesItsLabelsOnceOpened()
    {
        SeamRecorder seams;
        WinMain &w = winMain();
        QVERIFY(seams.messages.isEmpty());
        LockedLabel *label0 = w.LabBlockUI(0);
        LockedLabel *label1 = w.LabBlockUI(1);
        QVERIFY(label0 && label1);
        QVERIFY(!w.LabBlockUI(2));
        QCOMPARE(label0->objectName(), QStringLiteral("LabBlockUI"));
        QCOMPARE(label1->objectName(), QStringLiteral("LabBlockUI1"));
        for (LockedLabel *label : {label0, label1}) {
            QCOMPARE(label->parentWidget(), &w);
            QCOMPARE(label->text(), QStringLiteral(" "));
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
            QVERIFY(atRest(label));
        }
        QVERIFY(app().WindowCount() >= 1);
        QCOMPARE(app().Window(0), &w);
    }

    void labelChecksAreReported()
    {
        SeamRecorder seams;
        TestWindow a(QStringLiteral("A"));
        TestWindow b(QStringLiteral("B"));
        QVERIFY(seams.messages.isEmpty());

        // A third member met when member 1 opens.
        a.labels.addMember();
        a.labels.opening(a.covering());
        // Member 0 of another window: the set-up is done all the same.
        LockedLabel *extra = a.labels.addMember();
        Fncts::CmLabBlockUI(0, &a, b.labels.member(0), extra);
        QCOMPARE(extra->objectName(), QStringLiteral("LabBlockUI1"));
        // A mode that does not exist.
        Fncts::CmLabBlockUI(3, &a, nullptr, nullptr);

        QCOMPARE(seams.messages, QStringList({
            QStringLiteral("Error !\nPlease contact the authors.\nLabBlockUI, LabBlockUI(2) is not Nil"),
            QStringLiteral("Error !\nPlease contact the authors.\nLabBlockUI, LabBlockUI(0).Parent is not Nil"),
            QStringLiteral("Error !\nPlease contact the authors.\nCmLabBlockUI, Which case ? TampNbre = 3"),
        }));
        QCOMPARE(seams.beeps, 0);
    }

    void dialogWithinAWindowCoversTheOtherVisibleWindows()
    {
        SeamRecorder seams;
        TestWindow a(QStringLiteral("A"));
        TestWindow b(QStringLiteral("B"));
        TestWindow c(QStringLiteral("C"));
        auto *button = new QPushButton(QStringLiteral("Ok"), &b);
        button->setObjectName(QStringLiteral("PushButtOk"));
        button->setGeometry(b.rect());
        a.show();
        b.show();

        QVERIFY(Fncts::CtrlDsFenetrDiag(&a, true));
        QVERIFY(covers(b.covering(), &b));
        QCOMPARE(b.childAt(50, 50), b.covering());
        QVERIFY(atRest(a.covering()));
        QVERIFY(atRest(c.covering()));
        // Locked to every edge, the cover follows its window's size.
        b.resize(260, 190);
        QVERIFY(covers(b.covering(), &b));

        QVERIFY(!Fncts::CtrlDsFenetrDiag(&a, false));
        QVERIFY(atRest(b.covering()));
        QVERIFY(b.covering()->isHidden());
        QCOMPARE(b.childAt(50, 50), button);
        QVERIFY(seams.messages.isEmpty());
    }

    void noVisibleWindowMeansNothingCovered()
    {
        SeamRecorder seams;
        seams.useManualClock(1000, 0);
        TestWindow a(QStringLiteral("A"));
        TestWindow b(QStringLiteral("B"));
        b.show();
        QVERIFY(!Fncts::CtrlDsFenetrDiag(nullptr, true));
        QVERIFY(!Fncts::CtrlDsFenetrDiag(&a, true));
        QVERIFY(atRest(b.covering()));
        // Nothing was remembered: activating a window only records the time.
        seams.now += 100;
        QVERIFY(Fncts::CmLabBlockUI(2, &b, nullptr, nullptr));
        QCOMPARE(seams.beeps, 0);
        QVERIFY(!a.isVisible());
    }

    void activatingAnotherWindowBringsTheDialogsWindowBack()
    {
        SeamRecorder seams;
        seams.useManualClock(5000, 0);
        TestWindow a(QStringLiteral("A"));
        TestWindow b(QStringLiteral("B"));
        a.show();
        b.show();
        QVERIFY(Fncts::CtrlDsFenetrDiag(&a, true));
        a.hide();

        // Within 12 ticks of the last call: back to the front without a beep.
        seams.now = 5012;
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&b, &activate);
        QCOMPARE(seams.beeps, 0);
        QVERIFY(a.isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &a);

        seams.now = 5025;
        QVERIFY(!Fncts::CmLabBlockUI(2, &b, nullptr, nullptr));
        QCOMPARE(seams.beeps, 1);
        // The dialog's own window only records the time.
        seams.now = 5100;
        Fncts::CmLabBlockUI(2, &a, nullptr, nullptr);
        QCOMPARE(seams.beeps, 1);

        Fncts::CtrlDsFenetrDiag(&a, false);
        seams.now = 6000;
        QVERIFY(Fncts::CmLabBlockUI(2, &b, nullptr, nullptr));
        QCOMPARE(seams.beeps, 1);
    }

    void mainWindowActivationReportsItself()
    {
        SeamRecorder seams;
        seams.useManualClock(9000, 0);
        TestWindow a(QStringLiteral("A"));
        a.show();
        QVERIFY(Fncts::CtrlDsFenetrDiag(&a, true));
        seams.now = 9100;
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&winMain(), &activate);
        QCOMPARE(seams.beeps, 1);
        Fncts::CtrlDsFenetrDiag(&a, false);
    }

    void faultyCoveringLabelsAreReported()
    {
        SeamRecorder seams;
        TestWindow a(QStringLiteral("A"));
        TestWindow twice(QStringLiteral("Twice"));
        TestWindow unlocked(QStringLiteral("Unlocked"));
        QWidget bare;
        bare.setWindowTitle(QStringLiteral("Bare"));
        app().AddWindow(&bare);
        auto *second = new LockedLabel(&twice);
        second->setObjectName(QStringLiteral("LabBlockUI1"));
        second->setGeometry(0, 0, 16, 16);
        second->hide();
        unlocked.covering()->LockLeft = false;
        for (QWidget *w : std::initializer_list<QWidget *>{&a, &twice, &unlocked, &bare})
            w->show();

        QVERIFY(Fncts::CtrlDsFenetrDiag(&a, true));
        QVERIFY(covers(twice.covering(), &twice));
        QVERIFY(atRest(second));
        QVERIFY(covers(unlocked.covering(), &unlocked));
        // Windows are handled from the last listed to the first.
        QCOMPARE(seams.messages, QStringList({
            QStringLiteral("Error !\nPlease contact the authors.\nCtrlDsFenetrDiag, there is not 'LabBlockUI' in window 'Bare'"),
            QStringLiteral("Error !\nPlease contact the authors.\nCtrlDsFenetrDiag, 'LabBlockUI' should be Lock Left and Lock Top"),
            QStringLiteral("Error !\nPlease contact the authors.\nCtrlDsFenetrDiag, there is more than one 'LabBlockUI' in window 'Twice'"),
        }));
        Fncts::CtrlDsFenetrDiag(&a, false);
        QVERIFY(atRest(twice.covering()));
        QVERIFY(atRest(unlocked.covering()));
    }

    void windowCheckNamesTheUnexpectedOnes()
    {
        SeamRecorder seams;
        WinMain &main = winMain();
        // Qt's own top-level widgets are not windows of the program.
        QMenu menu;
        QMessageBox unshown;
        Fncts::CtrlFenetrOuv({&main});
        QVERIFY(seams.messages.isEmpty());

        TestWindow about(QStringLiteral("À propos"));
        TestWindow prefs(QStringLiteral("Préférences"));
        prefs.show();
        Fncts::CtrlFenetrOuv({&main, &prefs});
        Fncts::CtrlFenetrOuv({&main});
        QCOMPARE(seams.messages, QStringList({
            QStringLiteral("Error ! Please contact the authors, CtrlFenetrOuv, Those windows shouldn't be already opened:\n • 'À propos'"),
            QStringLiteral("Error ! Please contact the authors, CtrlFenetrOuv, Those windows shouldn't be already opened:\n • 'À propos'\n • 'Préférences'"),
        }));
    }

    void windowLeavesTheListWhenDestroyed()
    {
        const int before = app().WindowCount();
        {
            TestWindow passing(QStringLiteral("Passing"));
            QCOMPARE(app().WindowCount(), before + 1);
            QCOMPARE(app().Window(before), &passing);
        }
        QCOMPARE(app().WindowCount(), before);
        QVERIFY(!app().Window(before));
    }

    void focusRepair_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("after");
        QTest::newRow("text field keeps it") << "TextField" << "TextField";
        QTest::newRow("segmented button loses it") << "SegButt" << "window";
        QTest::newRow("part of a segmented button") << "Segment" << "window";
        QTest::newRow("nothing focused") << "" << "window";
    }
    void focusRepair()
    {
        QFETCH(QString, focused);
        QFETCH(QString, after);
        TestWindow w(QStringLiteral("W"));
        auto *field = new QLineEdit(&w);
        field->setObjectName(QStringLiteral("TextField"));
        auto *segmented = new QWidget(&w);
        segmented->setObjectName(QStringLiteral("SegButt"));
        segmented->setFocusPolicy(Qt::StrongFocus);
        Controls::markSegmentedButton(segmented);
        auto *segment = new QToolButton(segmented);
        segment->setFocusPolicy(Qt::StrongFocus);
        segment->setObjectName(QStringLiteral("Segment"));
        w.show();
        if (!focused.isEmpty())
            w.findChild<QWidget *>(focused)->setFocus();
        Fncts::WrkArrSegButBugF(&w);
        QWidget *expected = after == QLatin1String("window") ? &w : w.findChild<QWidget *>(after);
        QCOMPARE(w.focusWidget(), expected);
    }
};

KOLVENDA_TEST_MAIN(TestWindowBlocking)
#include "tst_windowblocking.moc"
