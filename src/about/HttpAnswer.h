#pragma once
// The answer to one HTTP/1.1 request, read as its bytes arrive, within
// bounds: the status line and headers together, and the body (after its
// chunks are joined), each have a cap; whatever comes beyond one is never
// kept. A plain reader: no socket, no timer.
#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

class HttpAnswer
{
public:
    // The status line and the headers together, line ends included.
    static constexpr qsizetype maxHeadBytes = 64 * 1024;

    // The failures come last (see failed()).
    enum class State {
        Head,        // reading the status line and the headers
        Body,        // reading the body
        Complete,    // the whole answer is in
        TooLarge,    // the head or the body is over its cap
        Malformed,   // not an HTTP/1.x answer
        CutShort,    // the connection ended before the answer did
    };

    explicit HttpAnswer(qsizetype maxBodyBytes);

    // Takes the bytes that arrived next; answers the state they lead to.
    // Bytes after the end of the answer, or after a failure, are dropped.
    State read(QByteArrayView bytes);
    // The connection has ended: an answer whose body runs until then is
    // complete; any other unfinished one is cut short.
    State connectionEnded();

    State state() const { return mState; }
    bool failed() const { return mState >= State::TooLarge; }
    int status() const { return mStatus; }
    const QByteArray &body() const { return mBody; }

private:
    enum class Framing { Length, Chunked, UntilClosed };
    enum class ChunkPart { Size, Data, DataEnd, Trailer };

    void readHead();
    bool takeHead(QByteArrayView head);
    void readBody();
    void readChunks();
    // A line of the pending bytes without its line end, once it is whole.
    bool takeLine(QByteArray *line, qsizetype cap);
    void appendBody(QByteArrayView bytes);

    qsizetype mMaxBody;
    State mState = State::Head;
    QByteArray mPending;
    qsizetype mHeadRead = 0;
    int mStatus = 0;
    Framing mFraming = Framing::UntilClosed;
    qint64 mLeft = 0;
    ChunkPart mChunkPart = ChunkPart::Size;
    QByteArray mBody;
};
