#pragma once
// One running copy of the program per data folder, so that two copies never
// write one preferences file: the first copy holds the lock
// (InstanceLock.h) and listens for later launches (RunningCopy.h); a later
// launch hands its documents over to it (LaterLaunch.h), and becomes the
// copy that runs itself once a copy that quits has ended.
//
// A launch is decided before anything of the interface is made: a later
// launch whose documents were taken needs no display at all.
#include "HandOverReceipt.h"
#include "InstanceLock.h"
#include "LaunchNotice.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>

class RunningCopy;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // What a launch is: the copy that runs (the first, or a later one whose
    // copy ended while it waited), a later launch whose documents the copy
    // that runs has taken, or refused (no lock to be had, no copy to reach,
    // or a copy that did not take them: the player is to be told).
    enum class Launch { First, HandedOver, Refused };

    SingleInstance();
    ~SingleInstance() override;

    // Takes the lock, or hands `documents` (absolute paths) over to the
    // copy that holds it, once it is known to be the user's own. The copy
    // that runs listens at once; it takes connections up from `serve` on.
    // What the player is to be told is kept in `notices`.
    Launch start(const QStringList &documents = {});
    Launch launch() const { return mLaunch; }

    // What the player is to be told, once the interface can show it: why
    // the launch was refused (no folder or lock to be had, a copy that
    // does not answer, another version of the game running, a copy that
    // did not take the documents), a name no file can have, a copy that no
    // later launch can reach. Each is also written to standard error in the
    // developers' words as it comes: a launch that cannot reach a display
    // has said it there.
    const QList<LaunchNotice> &notices() const { return mNotices; }

    // A launch that has nothing more to do: its documents handed over,
    // nothing to tell.
    bool done() const { return mLaunch == Launch::HandedOver && mNotices.isEmpty(); }

    // What the copy that runs opens itself: the documents it was started
    // with, less those it has handed over before it became that copy.
    const QStringList &documentsToOpen() const { return mDocuments; }

    // The copy that runs takes later launches up, from the application's
    // event loop on.
    void serve();

    // The copy that runs is quitting: see RunningCopy.
    void refuseFromNowOn();
    // It quits no more: see RunningCopy.
    void listenAgain();

    // The folder of the lock and the socket: ours beside the data folder,
    // made private.
    QString folder() const { return mLock.folder(); }

signals:
    // See RunningCopy.
    void documentReceived(const QString &path, const HandOverReceipt &receipt);
    void launched();

private:
    Launch becomeTheCopy();
    Launch handOver();
    void tell(const LaunchNotice &notice);

    InstanceLock mLock;
    std::unique_ptr<RunningCopy> mCopy;
    QStringList mDocuments;
    QList<LaunchNotice> mNotices;
    Launch mLaunch = Launch::Refused;
};
