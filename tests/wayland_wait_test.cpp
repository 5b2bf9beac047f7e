// The bounded wait for a compositor's answer, against a compositor of the test's own: the far
// end of a socket pair, which answers a sync, stays silent or hangs up.
#include "wayland_wait_p.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <wayland-client.h>

namespace {

using namespace std::chrono_literals;

// Dispatching the queue calls this with the address of the test's `synced`, given when the
// listener was added, so that flag must outlive the callback.
void syncDone(void* data, wl_callback*, std::uint32_t) {
    *static_cast<bool*>(data) = true;
}
const wl_callback_listener syncListener = {syncDone};

// The order matters: `compositorName` uses the value as an index into its names.
enum class Compositor { Answers, Silent, HangsUp };

struct Case {
    Compositor compositor;
    bool arrived;
};

class BoundedWait : public testing::TestWithParam<Case> {};

TEST_P(BoundedWait, EndsWithTheAnswerOrAtTheBound) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    // The display now owns `ends[0]` and closes it on disconnect; only `ends[1]` stays the test's
    // to close.
    wl_display* display = wl_display_connect_to_fd(ends[0]);
    ASSERT_NE(display, nullptr);
    wl_event_queue* queue = wl_display_create_queue(display);
    // An object made through the wrapper starts on the wrapper's queue, so the sync's answer lands
    // on `queue` and not on the display's default one.
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    bool synced = false;
    wl_callback* sync = wl_display_sync(wrapper); // the client's first object: id 2
    wl_callback_add_listener(sync, &syncListener, &synced);

    if (GetParam().compositor == Compositor::Answers) {
        // wl_callback 2, event 0 ("done"), 12 bytes, serial 7.
        const std::array<std::uint32_t, 3> done = {2, 12u << 16, 7};
        // Written before the wait starts: the answer sits in the socket until the client reads it,
        // so no second thread is needed.
        ASSERT_EQ(write(ends[1], done.data(), sizeof done), static_cast<ssize_t>(sizeof done));
    } else if (GetParam().compositor == Compositor::HangsUp) {
        close(ends[1]);
        // Marks the end as closed, so that the cleanup below doesn't close the descriptor twice.
        ends[1] = -1;
    }
    const auto started = std::chrono::steady_clock::now();
    const auto answered = [&synced] { return synced; };
    const bool arrived = waylandwait::AwaitEvent(display, queue, answered, 50ms);
    EXPECT_EQ(arrived, GetParam().arrived);
    EXPECT_EQ(synced, GetParam().arrived);
    // A hundred times the 50 ms asked for, so a slow machine passes but an endless wait doesn't.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s); // bounded, whatever came

    // The callback and the wrapper go before the queue they're attached to, and the display goes
    // last.
    wl_callback_destroy(sync);
    wl_proxy_wrapper_destroy(wrapper);
    wl_event_queue_destroy(queue);
    wl_display_disconnect(display);
    if (ends[1] >= 0)
        close(ends[1]);
}

std::string compositorName(const testing::TestParamInfo<Case>& param) {
    constexpr const char* names[] = {"Answers", "Silent", "HangsUp"};
    return names[static_cast<int>(param.param.compositor)];
}

INSTANTIATE_TEST_SUITE_P(Compositors, BoundedWait,
                         testing::Values(Case{Compositor::Answers, true},
                                         Case{Compositor::Silent, false},
                                         Case{Compositor::HangsUp, false}),
                         compositorName);

} // namespace
