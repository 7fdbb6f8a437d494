/*
 * Turns the bytes of an HTTP/1.x answer into a status and a body with a state machine that can
 * pause at any byte and resume. read() adds to mPending; readHead() waits for the whole head, then
 * chooses how the end of the body is found, and readBody() moves bytes from mPending to mBody.
 * mLeft counts what remains of a body with a length or of the current chunk. Once mState has left
 * Head and Body it no longer changes, so another answer needs another object.
 */
#include "HttpAnswer.h"

#include <algorithm>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(const QByteArray &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit);
}

// A chunk's size line: hexadecimal digits, maybe extensions after ";".
constexpr qsizetype maxChunkSizeLine = 1024;

// "HTTP/1.x nnn", then a blank and the reason or nothing.
bool readStatusLine(const QByteArray &line, int *status)
{
    // Twelve characters are the shortest valid line: "HTTP/1.1 200" has its minor version at index
    // 7, a blank at 8 and the code at 9 to 11.
    if (line.size() < 12 || !line.startsWith("HTTP/1.") || !isDigit(line.at(7)) || line.at(8) != ' ')
        return false;
    const QByteArray code = line.mid(9, 3);
    if (!allDigits(code))
        return false;
    // Refuses a longer number: "HTTP/1.1 2000" has a digit at index 12.
    if (line.size() > 12 && line.at(12) != ' ')
        return false;
    *status = code.toInt();
    return true;
}

} // namespace

HttpAnswer::HttpAnswer(qsizetype maxBodyBytes)
    : mMaxBody(maxBodyBytes)
{
}

HttpAnswer::State HttpAnswer::read(QByteArrayView bytes)
{
    if (mState != State::Head && mState != State::Body)
        return mState;
    mPending.append(bytes.data(), bytes.size());
    if (mState == State::Head)
        readHead();
    // Tested after readHead(), not as an alternative to it: one call may bring both the end of the
    // head and the first bytes of the body, which readHead() leaves in mPending.
    if (mState == State::Body)
        readBody();
    if (mState != State::Head && mState != State::Body)
        mPending.clear();
    return mState;
}

HttpAnswer::State HttpAnswer::connectionEnded()
{
    // Without a length or chunks the close is the only end the body has, so it completes the
    // answer here and cuts short every other kind.
    if (mState == State::Body && mFraming == Framing::UntilClosed)
        mState = State::Complete;
    else if (mState == State::Head || mState == State::Body)
        mState = State::CutShort;
    mPending.clear();
    return mState;
}

bool HttpAnswer::takeLine(QByteArray *line, qsizetype cap)
{
    const qsizetype end = mPending.indexOf('\n');
    // The cap bounds the bytes before the line feed, a "\r" included. False means either an
    // unfinished line or one too long, and nothing is removed; readChunks() tells the two apart by
    // the size of mPending.
    if (end < 0 || end > cap)
        return false;
    *line = mPending.left(end);
    if (line->endsWith('\r'))
        line->chop(1);
    mPending.remove(0, end + 1);
    return true;
}

void HttpAnswer::readHead()
{
    QByteArray line;
    QByteArray length;
    bool chunked = false;
    // The head is read whole or not at all: lines stay pending until its
    // empty line has come.
    const qsizetype headEnd = [this] {
        qsizetype from = 0;
        for (;;) {
            const qsizetype end = mPending.indexOf('\n', from);
            if (end < 0)
                return qsizetype(-1);
            const qsizetype lineLength = end - from;
            if (lineLength == 0 || (lineLength == 1 && mPending.at(from) == '\r'))
                return end + 1;
            from = end + 1;
        }
    }();
    if (headEnd < 0) {
        // Pending bytes are counted too, so a head whose empty line never comes is stopped at the
        // cap.
        if (mHeadRead + mPending.size() > maxHeadBytes)
            mState = State::TooLarge;
        return;
    }
    mHeadRead += headEnd;
    if (mHeadRead > maxHeadBytes) {
        mState = State::TooLarge;
        return;
    }
    // If the answer starts with an empty line, headEnd covers just that line, and the status line
    // read from it is malformed.
    if (!takeLine(&line, headEnd) || !readStatusLine(line, &mStatus)) {
        mState = State::Malformed;
        return;
    }
    // The empty line is taken as well before the loop ends, so mPending then starts at the body
    // or, after an interim answer, at the next head.
    while (takeLine(&line, headEnd) && !line.isEmpty()) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding") {
            chunked = chunked || value.toLower().contains("chunked");
        } else if (name == "content-length") {
            // Two lengths that differ leave the end of the body unknown.
            if (!length.isEmpty() && length != value) {
                // The values are compared as text: "10" twice passes, "10" and "010" do not.
                mState = State::Malformed;
                return;
            }
            length = value;
        }
    }
    // An interim answer (100 Continue and the like): the real one follows,
    // within what is left of the same cap.
    if (mStatus >= 100 && mStatus < 200) {
        // The nested call has its own `length` and `chunked`, so an interim answer's headers don't
        // affect the real body. If the next head is not whole yet, mState is still Head and a
        // later read() goes on from there.
        readHead();
        return;
    }
    mState = State::Body;
    // These statuses have no body whatever the headers say, so waiting for one would never end
    // well.
    if (mStatus == 204 || mStatus == 304) {
        mState = State::Complete;
    } else if (chunked) {
        // Chunks win over a length when both are given; with neither, mFraming keeps its initial
        // UntilClosed.
        mFraming = Framing::Chunked;
    } else if (!length.isEmpty()) {
        // Eighteen digits always fit a qint64, whose largest value has nineteen, so the conversion
        // cannot overflow.
        bool ok = length.size() <= 18 && allDigits(length);
        mLeft = ok ? length.toLongLong(&ok) : 0;
        if (!ok)
            mState = State::Malformed;
        else if (mLeft > mMaxBody)
            mState = State::TooLarge;
        else if (mLeft == 0)
            mState = State::Complete;
        mFraming = Framing::Length;
    }
}

void HttpAnswer::appendBody(QByteArrayView bytes)
{
    // A piece that would pass the cap is refused whole; a body of exactly mMaxBody bytes still
    // fits.
    if (mBody.size() + bytes.size() > mMaxBody) {
        mState = State::TooLarge;
        return;
    }
    mBody.append(bytes.data(), bytes.size());
}

void HttpAnswer::readBody()
{
    switch (mFraming) {
    case Framing::UntilClosed:
        appendBody(mPending);
        mPending.clear();
        return;
    case Framing::Length: {
        // With 10 bytes left and 4 pending, 4 are taken and 6 stay due. Bytes past the length
        // remain in mPending, which read() clears on completion.
        const qsizetype taken = qsizetype(qMin<qint64>(mLeft, mPending.size()));
        appendBody(QByteArrayView(mPending).first(taken));
        mPending.remove(0, taken);
        mLeft -= taken;
        if (mState == State::Body && mLeft == 0)
            mState = State::Complete;
        return;
    }
    case Framing::Chunked:
        readChunks();
        return;
    }
}

void HttpAnswer::readChunks()
{
    QByteArray line;
    // Goes through as many parts as the pending bytes allow; a part that lacks bytes returns, and
    // mChunkPart lets the next call resume there.
    while (mState == State::Body) {
        switch (mChunkPart) {
        case ChunkPart::Size: {
            if (!takeLine(&line, maxChunkSizeLine)) {
                if (mPending.size() > maxChunkSizeLine)
                    mState = State::Malformed;
                return;
            }
            const qsizetype extensions = line.indexOf(';');
            const QByteArray digits = (extensions < 0 ? line : line.left(extensions)).trimmed();
            // Fifteen hexadecimal digits stay below 2^60. For example, "1A;x=1" leaves "1A", which
            // makes mLeft 26.
            bool ok = !digits.isEmpty() && digits.size() <= 15;
            mLeft = ok ? digits.toLongLong(&ok, 16) : 0;
            if (!ok || mLeft < 0)
                mState = State::Malformed;
            else if (mBody.size() + mLeft > mMaxBody)
                mState = State::TooLarge;
            else
                mChunkPart = mLeft == 0 ? ChunkPart::Trailer : ChunkPart::Data;
            break;
        }
        case ChunkPart::Data: {
            if (mPending.isEmpty())
                return;
            const qsizetype taken = qsizetype(qMin<qint64>(mLeft, mPending.size()));
            appendBody(QByteArrayView(mPending).first(taken));
            mPending.remove(0, taken);
            mLeft -= taken;
            if (mLeft == 0)
                mChunkPart = ChunkPart::DataEnd;
            break;
        }
        case ChunkPart::DataEnd:
            // A cap of 1 leaves room for "\r" before the line feed. A lone "\r" waits for more,
            // while two bytes without a line feed in reach are malformed.
            if (!takeLine(&line, 1)) {
                if (mPending.size() > 1)
                    mState = State::Malformed;
                return;
            }
            if (!line.isEmpty())
                mState = State::Malformed;
            mChunkPart = ChunkPart::Size;
            break;
        case ChunkPart::Trailer: {
            // Trailer fields count with the head against its cap.
            const qsizetype end = mPending.indexOf('\n');
            if (end < 0) {
                if (mHeadRead + mPending.size() > maxHeadBytes)
                    mState = State::TooLarge;
                return;
            }
            mHeadRead += end + 1;
            if (mHeadRead > maxHeadBytes) {
                mState = State::TooLarge;
                return;
            }
            // Trailer fields are read and dropped until the empty line that ends the answer.
            takeLine(&line, end);
            if (line.isEmpty())
                mState = State::Complete;
            break;
        }
        }
    }
}
