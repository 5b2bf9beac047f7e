#include "classes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A component that writes its name in a shared log when it is about to go and when it goes.
class Logged : public TComponent {
public:
    Logged(TComponent* owner, std::string name, std::vector<std::string>& log)
        : TComponent(owner), FName(std::move(name)), FLog(log) {}
    ~Logged() override { FLog.push_back("~" + FName); }
    void BeforeDestruction() override { FLog.push_back("before " + FName); }

private:
    std::string FName;
    std::vector<std::string>& FLog;
};

} // namespace

// An owner frees what it owns with itself, newest first and each once; one freed before its
// owner leaves the owner's list. A leak or a double free shows under the sanitizers.
TEST(Component, OwnerFreesItsComponents) {
    std::vector<std::string> log;
    TComponent* owner = new Logged(nullptr, "owner", log);
    new Logged(owner, "first", log);
    TComponent* middle = new Logged(owner, "middle", log);
    new Logged(new Logged(owner, "last", log), "grandchild", log);
    FreeAndNil(middle);
    EXPECT_EQ(middle, nullptr);
    FreeAndNil(owner);
    // A derived destructor's own body runs before its components are freed.
    EXPECT_EQ(log, (std::vector<std::string>{"before middle", "~middle", "before owner", "~owner",
                                             "before last", "~last", "before grandchild",
                                             "~grandchild", "before first", "~first"}));
    TComponent* none = nullptr;
    FreeAndNil(none); // nothing to free
}
