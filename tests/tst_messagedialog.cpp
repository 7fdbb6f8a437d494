#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "TestMain.h"
#include "TestWindow.h"
#include "support/Controls.h"
#include "support/Globals.h"
#include "support/Localisation.h"
#include "support/MessageDialog.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// What the dialog looked like while it was up.
struct Shown
{
    QStringList roles;
    QString defaultButton;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget *parent = nullptr;
    bool drapMenu = true;
    bool drapDiagBox = false;
    bool textPlain = false;
    bool explanationPlain = false;
    bool explanationShown = false;
    QString title = QStringLiteral("unset");
};

QString roleName(QMessageBox::ButtonRole role)
{
    switch (role) {
    case QMessageBox::AcceptRole:
        return QStringLiteral("accept");
    case QMessageBox::RejectRole:
        return QStringLiteral("reject");
    case QMessageBox::ActionRole:
        return QStringLiteral("action");
    default:
        return QStringLiteral("other");
    }
}

QLabel *labelNamed(QMessageBox *box, const char *name)
{
    return box->findChild<QLabel *>(QLatin1String(name));
}

// Records how the dialog looks, then presses the button of that text.
std::function<void(QWidget *)> inspectAndPress(Shown &shown, const QString &button)
{
    return [&shown, button](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        for (QAbstractButton *b : box->buttons())
            shown.roles << b->text() + QLatin1Char(':') + roleName(box->buttonRole(b));
        shown.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        shown.modality = box->windowModality();
        shown.parent = box->parentWidget();
        shown.drapMenu = Fncts::DrapMenu;
        shown.drapDiagBox = Fncts::DrapDiagBox;
        shown.title = box->windowTitle();
        shown.textPlain = labelNamed(box, "qt_msgbox_label")->textFormat() == Qt::PlainText;
        QLabel *explanation = labelNamed(box, "qt_msgbox_informativelabel");
        shown.explanationShown = explanation && explanation->isVisible();
        shown.explanationPlain = explanation && explanation->textFormat() == Qt::PlainText;
        for (QAbstractButton *b : box->buttons()) {
            if (b->text().remove(QLatin1Char('&')) == button) {
                b->click();
                return;
            }
        }
        QFAIL("no such button");
    };
}

} // namespace

class TestMessageDialog : public QObject
{
    Q_OBJECT
private slots:
    void buttonsAndResults_data()
    {
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("alternate");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("roles");
        const QStringList three{"Enregistrer:accept", "Annuler:reject", "Ne pas enregistrer:action"};
        QTest::newRow("one button") << "" << "" << "Enregistrer" << 1 << QStringList{"Enregistrer:accept"};
        QTest::newRow("three, action") << "Annuler" << "Ne pas enregistrer" << "Enregistrer" << 1 << three;
        QTest::newRow("three, cancel") << "Annuler" << "Ne pas enregistrer" << "Annuler" << 2 << three;
        QTest::newRow("three, alternate") << "Annuler" << "Ne pas enregistrer" << "Ne pas enregistrer" << 3 << three;
        QTest::newRow("alternate without cancel") << "" << "Historique" << "Historique" << 3
                                                  << QStringList{"Enregistrer:accept", "Historique:action"};
    }
    void buttonsAndResults()
    {
        QFETCH(QString, cancel);
        QFETCH(QString, alternate);
        QFETCH(QString, press);
        QFETCH(int, result);
        QFETCH(QStringList, roles);
        SeamRecorder seams;
        Shown shown;
        ModalAnswerer answerer;
        answerer.act(inspectAndPress(shown, press));
        const qint16 answer = Fncts::MyDialogBox(QStringLiteral("Enregistrer la partie ?"), QString(),
                                                 QStringLiteral("Enregistrer"), cancel, alternate, 0, nullptr, true);
        QVERIFY(answerer.waitDone());
        QCOMPARE(int(answer), result);
        QCOMPARE(shown.roles, roles);
        QCOMPARE(shown.defaultButton, QStringLiteral("Enregistrer"));
        QCOMPARE(shown.modality, Qt::ApplicationModal);
        QCOMPARE(shown.parent, nullptr);
        QCOMPARE(shown.title, QString());
        QVERIFY(seams.messages.isEmpty());
    }

    void closingWithTheCancelButtonAnswersTwo()
    {
        ModalAnswerer answerer;
        answerer.act([](QWidget *w) { w->close(); });
        QCOMPARE(int(Fncts::MyDialogBox(QStringLiteral("m"), QString(), QStringLiteral("Ok"), QStringLiteral("Annuler"),
                                        QString(), 0, nullptr, true)),
                 2);
        QVERIFY(answerer.waitDone());
    }

    void iconCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("icon");
        QTest::newRow("note") << 0 << int(QMessageBox::Information);
        QTest::newRow("caution") << 1 << int(QMessageBox::Warning);
        QTest::newRow("question") << 2 << int(QMessageBox::Question);
        QTest::newRow("stop") << 3 << int(QMessageBox::Critical);
        QTest::newRow("five") << 5 << int(QMessageBox::NoIcon);
        QTest::newRow("minus one") << -1 << int(QMessageBox::NoIcon);
    }
    void iconCodes()
    {
        QFETCH(int, code);
        QFETCH(int, icon);
        ModalAnswerer answerer;
        answerer.press(QStringLiteral("Ok"));
        Fncts::MyDialogBox(QStringLiteral("m"), QString(), QStringLiteral("Ok"), QString(), QString(), qint16(code),
                           nullptr, true);
        QVERIFY(answerer.waitDone());
        QCOMPARE(answerer.seen.at(0).icon, icon);
    }

    void textsArePlainAndCarriageReturnsBreakLines()
    {
        const QString message = Localisation::Txt_CombinNonValide();
        QVERIFY(message.contains(QLatin1Char('\r')));
        Shown shown;
        ModalAnswerer answerer;
        answerer.act(inspectAndPress(shown, QStringLiteral("Ok")));
        Fncts::MyDialogBox(message + QStringLiteral(" <b>Expert</b>"), QStringLiteral("Version 1.7.0\r\nNotes <i>1</i>\r"),
                           Localisation::Btn_Ok(), QString(), QString(), 0, nullptr, true);
        QVERIFY(answerer.waitDone());
        QVERIFY(message.contains(QLatin1Char('\r')));
        QString shownMessage = message + QStringLiteral(" <b>Expert</b>");
        shownMessage.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QCOMPARE(answerer.seen.at(0).text, shownMessage);
        QCOMPARE(answerer.seen.at(0).informativeText, QStringLiteral("Version 1.7.0\nNotes <i>1</i>\n"));
        QVERIFY(shown.textPlain);
        QVERIFY(shown.explanationShown);
        QVERIFY(shown.explanationPlain);
    }

    void emptyTexts()
    {
        Shown shown;
        ModalAnswerer answerer;
        answerer.act(inspectAndPress(shown, QStringLiteral("Ok")));
        Fncts::MyDialogBox(QString(), QString(), QStringLiteral("Ok"), QString(), QString(), 0, nullptr, true);
        QVERIFY(answerer.waitDone());
        QCOMPARE(answerer.seen.at(0).text, QStringLiteral(" "));
        QCOMPARE(answerer.seen.at(0).informativeText, QString());
        QVERIFY(!shown.explanationShown);
    }

    void emptyActionCaptionIsReportedThenDefaulted()
    {
        SeamRecorder seams;
        ModalAnswerer answerer;
        answerer.act([](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QCOMPARE(box->buttons().size(), 1);
            box->buttons().at(0)->click();
        });
        const qint16 answer = Fncts::MyDialogBox(QStringLiteral("m"), QString(), QString(), QString(), QString(), 0,
                                                 nullptr, true);
        QVERIFY(answerer.waitDone());
        QCOMPARE(int(answer), 1);
        QCOMPARE(answerer.seen.at(0).buttons.size(), 1);
        QVERIFY(!answerer.seen.at(0).buttons.at(0).isEmpty());
        QCOMPARE(seams.messages, QStringList{QStringLiteral("Error !\nPlease contact the authors.\nMy DialogBox, BtnAct = ''")});
        QCOMPARE(seams.beeps, 0);
    }

    void idleLockGetsBackTheValueItHad_data()
    {
        QTest::addColumn<bool>("before");
        QTest::newRow("idle") << true;
        QTest::newRow("in a sequence") << false;
    }
    void idleLockGetsBackTheValueItHad()
    {
        QFETCH(bool, before);
        Fncts::DrapMenu = before;
        Shown shown;
        ModalAnswerer answerer;
        answerer.act(inspectAndPress(shown, QStringLiteral("Ok")));
        Fncts::MyDialogBox(QStringLiteral("m"), QString(), QStringLiteral("Ok"), QString(), QString(), 0, nullptr, true);
        QVERIFY(answerer.waitDone());
        QCOMPARE(shown.drapMenu, false);
        QCOMPARE(shown.drapDiagBox, true);
        QCOMPARE(Fncts::DrapMenu, before);
        QCOMPARE(Fncts::DrapDiagBox, false);
    }

    void applicationModalTouchesNoWindow()
    {
        SeamRecorder seams;
        TestWindow a(QStringLiteral("A"));
        a.show();
        bool coveredMeanwhile = true;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            coveredMeanwhile = a.covering()->isVisible();
            qobject_cast<QMessageBox *>(w)->buttons().at(0)->click();
        });
        Fncts::MyDialogBox(QStringLiteral("m"), QString(), QStringLiteral("Ok"), QString(), QString(), 0, nullptr, true);
        QVERIFY(answerer.waitDone());
        QVERIFY(!coveredMeanwhile);
        QVERIFY(seams.messages.isEmpty());
    }

    void withinAVisibleWindowTheOthersAreCovered()
    {
        SeamRecorder seams;
        TestWindow a(QStringLiteral("A"));
        TestWindow b(QStringLiteral("B"));
        auto *segmented = new QWidget(&a);
        segmented->setObjectName(QStringLiteral("SegButt"));
        segmented->setFocusPolicy(Qt::StrongFocus);
        Controls::markSegmentedButton(segmented);
        a.show();
        b.show();
        segmented->setFocus();
        Shown shown;
        bool aCovered = true;
        bool bCovered = false;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            aCovered = a.covering()->isVisible();
            bCovered = b.covering()->isVisible() && b.covering()->geometry() == b.rect();
            inspectAndPress(shown, QStringLiteral("Ok"))(w);
        });
        Fncts::MyDialogBox(QStringLiteral("m"), QString(), QStringLiteral("Ok"), QString(), QString(), 0, &a, true);
        QVERIFY(answerer.waitDone());
        QCOMPARE(shown.parent, &a);
        QCOMPARE(shown.modality, Qt::WindowModal);
        QVERIFY(!aCovered);
        QVERIFY(bCovered);
        QVERIFY(b.covering()->isHidden());
        QCOMPARE(b.covering()->size(), QSize(16, 16));
        QCOMPARE(a.focusWidget(), &a);
        QVERIFY(seams.messages.isEmpty());
    }

    void hiddenWindowGivesAnApplicationModalDialogAndStillRepairsFocus()
    {
        TestWindow a(QStringLiteral("A"));
        TestWindow b(QStringLiteral("B"));
        auto *segmented = new QWidget(&a);
        segmented->setObjectName(QStringLiteral("SegButt"));
        segmented->setFocusPolicy(Qt::StrongFocus);
        Controls::markSegmentedButton(segmented);
        segmented->setFocus();
        QCOMPARE(a.focusWidget(), segmented);
        b.show();
        Shown shown;
        bool bCovered = true;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            bCovered = b.covering()->isVisible();
            inspectAndPress(shown, QStringLiteral("Ok"))(w);
        });
        Fncts::MyDialogBox(QStringLiteral("m"), QString(), QStringLiteral("Ok"), QString(), QString(), 0, &a, true);
        QVERIFY(answerer.waitDone());
        QCOMPARE(shown.modality, Qt::ApplicationModal);
        QCOMPARE(shown.parent, nullptr);
        QVERIFY(!bCovered);
        QCOMPARE(a.focusWidget(), &a);
    }

    void withoutBlockingShownWithinTheWindowAlone()
    {
        TestWindow a(QStringLiteral("A"));
        TestWindow b(QStringLiteral("B"));
        a.show();
        b.show();
        Shown shown;
        bool bCovered = true;
        ModalAnswerer answerer;
        answerer.act([&](QWidget *w) {
            bCovered = b.covering()->isVisible();
            inspectAndPress(shown, QStringLiteral("Ok"))(w);
        });
        Fncts::MyDialogBox(QStringLiteral("m"), QString(), QStringLiteral("Ok"), QString(), QString(), 0, &a, false);
        QVERIFY(answerer.waitDone());
        QCOMPARE(shown.parent, &a);
        QCOMPARE(shown.modality, Qt::WindowModal);
        QVERIFY(!bCovered);
    }
};

KOLVENDA_TEST_MAIN(TestMessageDialog)
#include "tst_messagedialog.moc"
