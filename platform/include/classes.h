// Objects, components and events: the base of every class the programs build on.
#pragma once

#include <functional>
#include <vector>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
    // Runs while the object is still whole, just before it is freed through FreeAndNil.
    virtual void BeforeDestruction() {}
};

// Frees an object and clears the reference to it.
template <class T> void FreeAndNil(T*& object) {
    T* doomed = object;
    object = nullptr;
    if (doomed) {
        doomed->BeforeDestruction();
        delete doomed;
    }
}

// A notify event: a method of some object, called with the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Binds a method to its object, giving the method pointer that an event property stores.
template <class C, class R, class... A> auto Method(C* object, R (C::*method)(A...)) {
    return [object, method](A... args) { return (object->*method)(args...); };
}

// A component belongs to an owner, which frees it with itself. Freeing a component before its
// owner takes it out of the owner's list, so it is never freed twice.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

protected:
    // Frees every owned component now, newest first; derived destructors call it while the
    // objects their components refer to still exist.
    void DestroyComponents();

private:
    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
};
