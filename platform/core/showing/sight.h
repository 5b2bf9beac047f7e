// Whether anybody sees a window. One owner a window knows it, told by the toolkit (the window
// system's exposes, the compositor's states and frames) whenever it changes; drawing asks it once,
// before a tick draws, and draws all of it or nothing.
#pragma once

#include <vector>

// Told when the window it watches goes out of sight or is seen again.
class TSightWatcher {
public:
    virtual void Unseen() {}
    virtual void SeenAgain() = 0;

protected:
    ~TSightWatcher() = default;
};

class TSight {
public:
    TSight() = default;
    TSight(const TSight&) = delete;
    TSight& operator=(const TSight&) = delete;

    bool Seen() const { return FSeen; }
    // What the toolkit found. Seen again, the watchers are told first (they paint their pictures
    // anew), then what asked to run again runs, into those pictures.
    void Tell(bool seen);

    // Told of every change, until it unwatches.
    void Watch(TSightWatcher& watcher);
    void Unwatch(TSightWatcher& watcher);
    // Told once, when the window is next seen: a tick that drew nothing while nobody saw it
    // runs again then, so that the first frame shown has what it would have drawn.
    void AgainWhenSeen(TSightWatcher& watcher);

private:
    bool FSeen = true;
    std::vector<TSightWatcher*> FWatchers, FAgain, FTelling; // kept: no allocation on a change
};
