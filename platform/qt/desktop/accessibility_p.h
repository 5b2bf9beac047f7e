// What assistive technology learns of the layer's own widgets: a graphic control is a graphic
// with the name and description its control gives, a form is a frame or a dialog.
#pragma once

#include <functional>

class QWidget;

// Makes the layer's widgets known by their roles, before any window is shown: the surfaces of
// graphic controls, and the windows `isForm` tells are forms'.
void InstallAccessibility(std::function<bool(const QWidget&)> isForm);
// Tells assistive technology that a widget's description changed.
void AnnounceDescription(QWidget* widget);
// Told of each announcement as it is made, whether assistive technology listens or not (a
// test's eyes: the offscreen platform has no accessibility bus).
std::function<void(QWidget*)>& AnnouncementObserver();
