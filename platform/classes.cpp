/*
 * Ties components into an ownership tree: a component registers with its owner, if any, and on
 * destruction first frees what it owns, newest first.
 */
#include "classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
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
        TComponent* dernier = FComponents.back();
        FreeAndNil(dernier); // its destructor removes it from the list
    }
}
