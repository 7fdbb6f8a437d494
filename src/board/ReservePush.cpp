#include "ReservePush.h"
#include "BoardGeometry.h"
#include "DragCanvas.h"
#include "support/MsgBox.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Closer than this (squared) is a contact.
constexpr int Contact = 20 * 20;
// The middle lines of the box, which choose the way a pawn turns at an edge.
constexpr int MiddleX = 231;
constexpr int MiddleY = 179;

// The eight directions, clockwise from up; y grows downwards.
constexpr std::array<QPoint, 8> Steps{QPoint(0, -1), QPoint(1, -1), QPoint(1, 0),  QPoint(1, 1),
                                      QPoint(0, 1),  QPoint(-1, 1), QPoint(-1, 0), QPoint(-1, -1)};

qint64 distance2(QPoint a, QPoint b)
{
    const qint64 dx = a.x() - b.x();
    const qint64 dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// The direction away from a contact, from the pawn's offset to it: an
// offset nearly along one axis goes along that axis.
int firstDirection(qint64 dx, qint64 dy)
{
    if (5 * qAbs(dx) < qAbs(dy))
        dx = 0;
    else if (5 * qAbs(dy) < qAbs(dx))
        dy = 0;
    if (dx < 0)
        return dy > 0 ? 5 : dy == 0 ? 6 : 7;
    if (dx == 0)
        return dy > 0 ? 4 : 0;
    return dy > 0 ? 3 : dy == 0 ? 2 : 1;
}

struct Entry
{
    QPoint at;
    int pawn = -1; // index in the caller's list; -1: the drop point
};

// One pawn, starting at `start`, against the entries settled before it.
class Resolver
{
public:
    Resolver(const std::vector<Entry> &settled, QPoint start)
        : mSettled(settled), mStart(start), mAt(start)
    {
    }

    // Where the pawn ends, and whether it had to move.
    std::pair<QPoint, bool> run()
    {
        for (int n = 0; n < Board::PushStepCap; ++n) {
            applyEdges();
            const Entry *contact = firstContact();
            if (!contact)
                return {mAt, mMoved};
            mMoved = true;
            if (mDir < 0)
                mDir = firstDirection(mAt.x() - contact->at.x(), mAt.y() - contact->at.y());
            mAt += Steps[mDir];
        }
        return {mStart, false};
    }

private:
    const Entry *firstContact() const
    {
        for (const Entry &e : mSettled)
            if (distance2(mAt, e.at) < Contact)
                return &e;
        return nullptr;
    }

    // The first side a pawn meets fixes the way it turns from then on.
    void side(int s)
    {
        if (mSide == 0)
            mSide = s;
    }
    // 45° the chosen way, and a fresh start from where the pawn was.
    void turn()
    {
        mDir = (mDir + mSide + 8) % 8;
        mAt = mStart;
    }
    void lost()
    {
        Fncts::MsgBox(QStringLiteral("Please contact the Author, SuperposePions, What's the direction ?  Dir = ")
                      + QString::number(mDir));
        side(1);
        turn();
    }

    // Straight into an edge: turn towards the middle of the box; slantwise:
    // slide along it; into a corner: turn again.
    void applyEdges()
    {
        const QRect &box = Board::ReserveBox;
        if (mAt.x() > box.right()) {
            switch (mDir) {
            case 1: side(-1); if (mAt.y() < box.top()) turn(); else mAt.setX(box.right()); break;
            case 2: side(mStart.y() > MiddleY ? -1 : 1); turn(); break;
            case 3: side(1); if (mAt.y() > box.bottom()) turn(); else mAt.setX(box.right()); break;
            default: lost(); break;
            }
        } else if (mAt.x() < box.left()) {
            switch (mDir) {
            case 5: side(-1); if (mAt.y() > box.bottom()) turn(); else mAt.setX(box.left()); break;
            case 6: side(mStart.y() > MiddleY ? 1 : -1); turn(); break;
            case 7: side(1); if (mAt.y() < box.top()) turn(); else mAt.setX(box.left()); break;
            default: lost(); break;
            }
        } else if (mAt.y() > box.bottom()) {
            switch (mDir) {
            case 3: side(-1); mAt.setY(box.bottom()); break;
            case 4: side(mStart.x() > MiddleX ? 1 : -1); turn(); break;
            case 5: side(1); mAt.setY(box.bottom()); break;
            default: lost(); break;
            }
        } else if (mAt.y() < box.top()) {
            switch (mDir) {
            case 7: side(-1); mAt.setY(box.top()); break;
            case 0: side(mStart.x() > MiddleX ? -1 : 1); turn(); break;
            case 1: side(1); mAt.setY(box.top()); break;
            default: lost(); break;
            }
        }
    }

    const std::vector<Entry> &mSettled;
    const QPoint mStart;
    QPoint mAt;
    int mDir = -1;
    int mSide = 0;
    bool mMoved = false;
};

} // namespace

QList<QPoint> Board::pushReserveApart(QPoint drop, const QList<QPoint> &pawns)
{
    // The drop point first, then the pawns nearest it; equal distances keep
    // the stacking order.
    std::vector<Entry> list{{drop, -1}};
    std::vector<qint64> distances{0};
    for (int i = 0; i < pawns.size(); ++i) {
        const qint64 d = distance2(pawns[i], drop);
        auto at = std::upper_bound(distances.begin() + 1, distances.end(), d);
        const auto offset = at - distances.begin();
        distances.insert(at, d);
        list.insert(list.begin() + offset, Entry{pawns[i], i});
    }

    // A pawn is tested against those before it only. A clear one waits at
    // the end of the list, to be tested again after the next one that moves.
    const int n = int(pawns.size());
    int l = 1;
    int k = n;
    while (l <= k) {
        const std::vector<Entry> before(list.begin(), list.begin() + l);
        const auto [at, moved] = Resolver(before, list[l].at).run();
        if (moved) {
            list[l].at = at;
            ++l;
            k = n;
        } else if (l < k) {
            std::rotate(list.begin() + l, list.begin() + l + 1, list.end());
            --k;
        } else {
            ++l;
        }
    }

    QList<QPoint> places(pawns);
    for (const Entry &e : list)
        if (e.pawn >= 0)
            places[e.pawn] = e.at;
    return places;
}

void DragCanvas::PoussePions(qint16 id, qint16 x, qint16 y)
{
    std::vector<DragPic *> reserve;
    QList<QPoint> places;
    for (const DragPicRef &pic : mPics) {
        const QPoint at(qint16(pic->x), qint16(pic->y));
        if (qint16(pic->id) >= IdPicPion && qint16(pic->id) != id && at.x() >= Board::ReserveBox.left()
            && at.y() <= Board::ReserveBox.bottom()) {
            reserve.push_back(pic.get());
            places << at;
        }
    }
    const QList<QPoint> moved = Board::pushReserveApart(QPoint(x, y), places);
    for (size_t i = 0; i < reserve.size(); ++i) {
        if (moved[i] != places[i]) {
            reserve[i]->x = moved[i].x();
            reserve[i]->y = moved[i].y();
        }
    }
}
