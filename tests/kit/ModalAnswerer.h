#pragma once
// Answers the modal dialogs a test triggers. Each expected dialog is a step:
// when the active modal widget appears, its texts and buttons are recorded,
// the step's check runs, and the named button is pressed (or the dialog
// accepted or rejected). Past the deadline the answerer closes whatever is
// up and records a failure instead of letting the test hang.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

struct ModalSeen
{
    QString className;
    QString title;
    QString text;            // QMessageBox::text()
    QString informativeText; // QMessageBox::informativeText()
    int icon = 0;            // QMessageBox::Icon
    QStringList buttons;     // button texts, in the dialog's layout order
};

class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    // The deadline is far above the time a dialog takes to come on a loaded
    // machine under the sanitizers (a file dialog there took over 10 s).
    explicit ModalAnswerer(int deadlineMs = 120000);
    ~ModalAnswerer() override;

    // Press the button whose text is `button` (mnemonic '&' ignored).
    ModalAnswerer &press(const QString &button);
    // accept() / reject() the dialog.
    ModalAnswerer &accept();
    ModalAnswerer &reject();
    // Any custom action on the dialog.
    ModalAnswerer &act(std::function<void(QWidget *)> action);
    // A custom action on the next modal window of a class (its class name,
    // "QColorDialog"), leaving any other modal window up meanwhile alone.
    ModalAnswerer &actOn(const QString &className, std::function<void(QWidget *)> action);

    QList<ModalSeen> seen;
    bool timedOut() const { return mTimedOut; }
    bool done() const { return mSteps.isEmpty() && mPending == 0; }
    // Waits, processing events, until every step ran or the deadline passed.
    bool waitDone();

private:
    void poll();
    struct Step
    {
        QString className; // empty: any
        std::function<void(QWidget *)> action;
    };
    QList<Step> mSteps;
    QTimer mTimer;
    QElapsedTimer mClock;
    int mDeadlineMs;
    bool mTimedOut = false;
    QPointer<QWidget> mLastAnswered;
    int mPending = 0; // actions taken, not yet run or still running
};
