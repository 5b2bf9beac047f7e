/*
 * Passes a window's changes of visibility to its watchers, ignoring a repeat of the current state.
 * One-time requests run after the watchers are told, and only if the window is still seen by then.
 * Both passes walk FTelling, where Unwatch blanks entries so that a watcher can leave during a
 * call.
 */
#include "sight.h"

#include <algorithm>
#include <utility>

void TSight::Tell(bool seen) {
    if (seen == FSeen)
        return;
    FSeen = seen;
    // Told from copies: a watcher told may unwatch, or ask again, as it is told.
    FTelling = FWatchers;
    for (std::size_t i = 0; i < FTelling.size(); ++i)
        if (TSightWatcher* watcher = FTelling[i])
            seen ? watcher->SeenAgain() : watcher->Unseen();
    FTelling.clear();
    if (!seen || !FSeen)
        return;
    // Swapped out first, so a request made during these calls waits for the next return to sight.
    FTelling.swap(FAgain);
    for (std::size_t i = 0; i < FTelling.size(); ++i)
        if (TSightWatcher* watcher = std::exchange(FTelling[i], nullptr))
            watcher->SeenAgain();
    FTelling.clear();
}

void TSight::Watch(TSightWatcher& watcher) {
    if (std::find(FWatchers.begin(), FWatchers.end(), &watcher) == FWatchers.end())
        FWatchers.push_back(&watcher);
}

void TSight::Unwatch(TSightWatcher& watcher) {
    std::erase(FWatchers, &watcher);
    std::erase(FAgain, &watcher);
    std::replace(FTelling.begin(), FTelling.end(), &watcher, static_cast<TSightWatcher*>(nullptr));
}

void TSight::AgainWhenSeen(TSightWatcher& watcher) {
    if (std::find(FAgain.begin(), FAgain.end(), &watcher) == FAgain.end())
        FAgain.push_back(&watcher);
}
