/*
 * Components form an ownership tree: each joins its owner's list when built, and on destruction
 * destroys its own components, newest first, before leaving.
 */
#include "classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : FOwner(owner) {
    if (FOwner)
        FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (FOwner)
        std::erase(FOwner->FComponents, this);
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* newest = FComponents.back();
        FreeAndNil(newest); // its destructor removes it from the list
    }
}
