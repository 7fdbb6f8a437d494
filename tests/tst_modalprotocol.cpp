#include "FakeDialogHost.h"
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "TestMain.h"
#include "dialogs/ModalDialog.h"
#include "dialogs/WinModal.h"
#include "dialogs/WinNouvPart.h"
#include "dialogs/WinPrefs.h"
#include "support/LockedLabel.h"

#include <QColorDialog>
#include <QPushButton>

namespace {

// A modal window closed by one button, as the About window is.
class OneButtonDialog : public ModalDialog
{
public:
    OneButtonDialog()
        : ModalDialog(Kind::Movable)
    {
        addLabBlockUI();
        ok = new QPushButton(QStringLiteral("Ok"), this);
        ok->setObjectName(QStringLiteral("BoutonOk"));
        connect(ok, &QPushButton::clicked, this, &OneButtonDialog::FermeFentr);
    }
    QPushButton *ok;
};

// How a test answers the dialog of a kind: shows it and closes it through
// one of its own ways, after `inside` has run in it.
using Inside = std::function<void(QDialog *)>;

void showNewGame(const QString &how, const Inside &inside)
{
    FakeDialogHost host;
    ModalAnswerer answerer;
    answerer.act([&](QWidget *w) {
        auto *dialog = qobject_cast<WinNouvPart *>(w);
        inside(dialog);
        if (how == "Nouvelle partie")
            dialog->BoutonOui()->click();
        else if (how == "Annuler")
            dialog->BoutonNon()->click();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    winNouvPart(host).exec();
    QVERIFY(answerer.waitDone());
}

void showPrefs(const QString &how, const Inside &inside)
{
    FakeDialogHost host;
    ModalAnswerer answerer;
    answerer.act([&](QWidget *w) {
        auto *dialog = qobject_cast<WinPrefs *>(w);
        inside(dialog);
        if (how == "Ok")
            dialog->PushButtOk()->click();
        else if (how == "Annuler")
            dialog->PushButtAnnuler()->click();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    winPrefs(host).exec();
    QVERIFY(answerer.waitDone());
}

// The colour-picker host closes itself once Qt's colour dialog has answered.
void showColourHost(const QString &how, const Inside &inside)
{
    ModalAnswerer answerer;
    answerer.actOn("QColorDialog", [&](QWidget *w) {
        inside(qobject_cast<QDialog *>(w->parentWidget()));
        if (how == "Ok")
            qobject_cast<QColorDialog *>(w)->accept();
        else
            qobject_cast<QColorDialog *>(w)->reject();
    });
    winModal().GetColor(Qt::white, QString(), false, 100, 100, 28, 14);
    QVERIFY(answerer.waitDone());
}

void showOneButton(const QString &, const Inside &inside)
{
    auto *dialog = new OneButtonDialog;
    ModalAnswerer answerer;
    answerer.act([&](QWidget *w) {
        inside(qobject_cast<QDialog *>(w));
        // Escape is no close of this dialog's.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        dialog->ok->click();
    });
    dialog->exec();
    QVERIFY(answerer.waitDone());
}

} // namespace

class TestModalProtocol : public QObject
{
    Q_OBJECT
private slots:
    // While a modal window is up the idle lock is closed and every close
    // that is not its own beeps; it gives back the lock it found, once.
    void lockGivenBackAsFound_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("lockBefore");
        for (const bool lock : {true, false}) {
            const char *state = lock ? "idle" : "busy";
            for (const char *how : {"Nouvelle partie", "Annuler", "Escape"})
                QTest::addRow("new game, %s, %s", how, state) << "new game" << how << lock;
            for (const char *how : {"Ok", "Annuler", "Escape"})
                QTest::addRow("preferences, %s, %s", how, state) << "preferences" << how << lock;
            for (const char *how : {"Ok", "Annuler"})
                QTest::addRow("colour picker, %s, %s", how, state) << "colour picker" << how << lock;
            QTest::addRow("one button, %s", state) << "one button" << "Ok" << lock;
        }
    }

    void lockGivenBackAsFound()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        QFETCH(bool, lockBefore);
        SeamRecorder seams;
        Fncts::DrapMenu = lockBefore;
        bool lockInside = true;
        bool refused = false;
        const Inside inside = [&](QDialog *dialog) {
            lockInside = Fncts::DrapMenu;
            refused = !dialog->close() && dialog->isVisible();
            // A refused close gives nothing back.
            QCOMPARE(Fncts::DrapMenu, false);
        };
        if (kind == "new game")
            showNewGame(how, inside);
        else if (kind == "preferences")
            showPrefs(how, inside);
        else if (kind == "colour picker")
            showColourHost(how, inside);
        else
            showOneButton(how, inside);
        QVERIFY(!lockInside);
        QVERIFY(refused);
        QCOMPARE(seams.beeps, 1);
        QCOMPARE(Fncts::DrapMenu, lockBefore);
    }

    // The colour picker opened from the preferences dialog finds the lock
    // closed and gives it back closed; the dialog then gives back the open
    // lock it found.
    void nestedPickerGivesBackTheDialogsLock()
    {
        SeamRecorder seams;
        Fncts::DrapMenu = true;
        FakeDialogHost host;
        bool lockAfterPicker = true;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            auto *dialog = qobject_cast<WinPrefs *>(w);
            QTimer::singleShot(0, dialog, [&, dialog] {
                dialog->PushButtSelColFdFctrl()->click();
                lockAfterPicker = Fncts::DrapMenu;
                dialog->PushButtAnnuler()->click();
            });
        });
        answerer.actOn("QColorDialog", [](QWidget *w) {
            QVERIFY(!Fncts::DrapMenu);
            QVERIFY(!w->parentWidget()->close());
            qobject_cast<QColorDialog *>(w)->reject();
        });
        winPrefs(host).exec();
        QVERIFY(answerer.waitDone());
        QVERIFY(!lockAfterPicker);
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(seams.beeps, 1);
    }

    // A window of the family carries its pair of labels once it is open and
    // reports its activation without beeping or bringing anything forward.
    void labelsAndActivation()
    {
        SeamRecorder seams;
        Fncts::DrapMenu = true;
        showOneButton(QString(), [&](QDialog *dialog) {
            auto *d = static_cast<OneButtonDialog *>(dialog);
            QVERIFY(d->LabBlockUI(0) && d->LabBlockUI(1) && !d->LabBlockUI(2));
            QCOMPARE(d->LabBlockUI(0)->text(), QStringLiteral(" "));
            QCOMPARE(d->LabBlockUI(0)->alignment(), Qt::AlignCenter);
            QCOMPARE(d->LabBlockUI(1)->alignment(), Qt::AlignCenter);
            QCOMPARE(d->LabBlockUI(1)->objectName(), QStringLiteral("LabBlockUI1"));
            QApplication::setActiveWindow(dialog);
        });
        QVERIFY(seams.messages.isEmpty());
        QCOMPARE(seams.beeps, 0);
    }
};

KOLVENDA_TEST_MAIN(TestModalProtocol)
#include "tst_modalprotocol.moc"
