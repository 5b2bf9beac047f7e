// A window's sight: told once of each change, it tells the pictures on the window first, then
// runs once what asked to run again.
#include "sight.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Logged : TSightWatcher {
    Logged(std::vector<std::string>& into, std::string called)
        : log(into), name(std::move(called)) {}
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> alsoWhenSeen;
    void Unseen() override { log.push_back(name + " unseen"); }
    void SeenAgain() override {
        log.push_back(name + " seen");
        if (alsoWhenSeen)
            alsoWhenSeen();
    }
};

} // namespace

TEST(Sight, PicturesFirstThenWhatRunsAgainOnce) {
    std::vector<std::string> log;
    TSight sight;
    Logged picture(log, "picture"), tick(log, "tick");
    sight.Watch(picture);
    sight.Tell(true); // no change: nobody told
    sight.Tell(false);
    sight.AgainWhenSeen(tick);
    sight.AgainWhenSeen(tick); // asked twice, run once
    sight.Tell(false);
    sight.Tell(true);
    sight.Tell(false);
    sight.Tell(true);
    EXPECT_EQ(log, (std::vector<std::string>{"picture unseen", "picture seen", "tick seen",
                                             "picture unseen", "picture seen"}));
}

// What runs again may ask again (a tick that finds the window gone once more) or go away as it
// runs; either way nothing is told twice or after it went.
TEST(Sight, WatchersMayComeAndGoWhileTold) {
    std::vector<std::string> log;
    TSight sight;
    Logged first(log, "first"), second(log, "second"), tick(log, "tick");
    sight.Watch(first);
    sight.Watch(second);
    first.alsoWhenSeen = [&] { sight.Unwatch(second); };
    tick.alsoWhenSeen = [&] { sight.AgainWhenSeen(tick); };
    sight.Tell(false);
    sight.AgainWhenSeen(tick);
    log.clear();
    sight.Tell(true);
    EXPECT_EQ(log, (std::vector<std::string>{"first seen", "tick seen"}));
    log.clear();
    sight.Tell(false);
    sight.Tell(true);
    EXPECT_EQ(log, (std::vector<std::string>{"first unseen", "first seen", "tick seen"}));
}
