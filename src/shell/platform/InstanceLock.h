#pragma once
// The lock that lets one copy of the program run on a data folder, and its
// places: our own folder beside the data folder, which every launch on that
// data folder finds whatever its environment says of a runtime folder (a
// desktop's, none under ssh, a full one), and the session's runtime folder,
// on the machine itself, whose locks work where the data folder's file
// system cannot lock (an NFS home without its lock service). Both are
// folders only the user can enter, so that no one else can take a
// predictable name there first. The session's runtime folder serves every
// data folder of the session: there the lock and its sockets are named
// after the data home's place, so that one lock guards one data folder
// whatever becomes of the folders in it, and a copy on another data folder
// runs beside this one.
//
// The copy that runs holds the lock in every place that can lock. A later
// launch finds it held in at least one of the places it looks in, whichever
// it can lock itself; so locks that start or stop working on the data
// folder's file system while a copy runs never let a second copy start.
//
// Our own folder removed while a copy runs (a player resetting the game by
// hand, a clean-up tool) is made again by the next launch, with a lock of
// its own that is free: the runtime folder's lock, held by the copy, keeps
// that launch from running beside it, and the copy, which listens in every
// place it holds, is reached there.
//
// The lock is the system's, on a file that stays: it goes with the process
// that holds it, however that process ends, and taking it writes nothing, a
// full disk's folder included.
#include <QByteArray>
#include <QString>
#include <vector>

class InstanceLock
{
public:
    enum class State { Taken, Held, Failed };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Finds the places: our own folder, made private when missing (false
    // when it cannot be), then the runtime folder when it is private.
    bool open();

    // Tries for the lock in every place. Taken: it is held here in every
    // place that can lock, and at least one can. Held: another copy holds
    // it in some place, and nothing is kept here. Failed: no place can lock
    // (errno: why our own folder cannot).
    State take();

    // Our own folder, and its lock file, as the player is told of them.
    QString folder() const { return mFolder; }
    QString lockPath() const;

    // The places, our own folder first.
    int placeCount() const { return int(mPlaces.size()); }
    bool holds(int place) const { return mPlaces.at(size_t(place)).held; }
    // The path at which the lock's name in a place, followed by `suffix`,
    // is reached. A socket's path holds at most 107 bytes: a longer one goes
    // through this process's own descriptor of the folder, which names the
    // same folder in a few bytes.
    QByteArray pathIn(int place, const char *suffix) const;

private:
    struct Place
    {
        QString folder;
        // The lock's name there, before its suffixes.
        QString name;
        int folderFd = -1;
        int lockFd = -1;
        bool held = false;
    };

    bool addPlace(const QString &folder, const QString &name);
    static bool openLock(Place &place);
    void letGo();

    QString mFolder;
    std::vector<Place> mPlaces;
};
