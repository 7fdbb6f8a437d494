#pragma once
// One later launch's connection, as the copy that runs takes it up: its
// hello answered with this copy's own, and cut unless both speak one
// version; or, when its paths come first, a launch of version 2; its paths
// read within the bounds, `Received` answered once the message is whole and
// the launch still there, then, once every document in it has been dealt
// with, `Taken`.
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <functional>

class CopyConnection : public QObject
{
public:
    // Learns whether the launch ended its side after whole paths and is
    // there for the answers, and gets the paths then. A connection cut gives
    // nothing and is closed at once.
    using Ended = std::function<void(bool whole, const QStringList &paths, CopyConnection *connection)>;

    CopyConnection(int fd, QObject *parent, Ended ended);
    ~CopyConnection() override;

    // Every document has been dealt with: the launch is told, if it still
    // listens, and the connection goes.
    void answerTaken();
    // Closed without a word more: the launch learns its documents were not
    // taken.
    void cut();
    // A launch that this copy has said nothing to yet is told to try again,
    // and the connection goes: true. False for one it has spoken to, which
    // stays.
    bool answerBusy();

private:
    // What the launch's first bytes are taken for.
    enum class Stage { Opening, Hello, Paths };

    void read();
    void takeHello();
    void takePaths();
    void close();
    void endReading(bool whole);

    int mFd;
    Stage mStage = Stage::Opening;
    bool mReading = true;
    // This copy has sent its hello, or said it has the message.
    bool mSpoke = false;
    QSocketNotifier mNotifier;
    Ended mEnded;
    QTimer mDeadline;
    QByteArray mPartial;
    qint64 mReceived = 0;
    QStringList mPaths;
};
