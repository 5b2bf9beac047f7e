// A seam: a behaviour of the layer that a test may stand in for (the clock, message boxes, modal
// loops, event sounds, notifications). Empty, the layer does the real thing.
#pragma once

#include <utility>

template <class F> class TSeam {
public:
    explicit operator bool() const { return static_cast<bool>(FStandIn); }

    // Puts a stand-in in place (an empty one restores the real behaviour); returns the one it
    // replaced, for the test to put back.
    F Replace(F standIn) {
        std::swap(FStandIn, standIn);
        return standIn;
    }

    // Calls the stand-in through a copy of it: a stand-in that replaces itself while it runs
    // would otherwise free the code it is running.
    template <class... A> decltype(auto) operator()(A&&... args) const {
        const F standIn = FStandIn;
        return standIn(std::forward<A>(args)...);
    }

private:
    F FStandIn;
};
