// Message boxes.
#pragma once

#include <functional>
#include <string>

// A modal box with an OK button, captioned with the application's title, showing `text`
// exactly as given: plain text, never markup.
void ShowMessage(const std::string& text);
// The same box, named for assistive technology after what it is about ("Alarme"): a screen
// reader says what the box is even when its text is empty.
void ShowMessage(const std::string& text, const std::string& about);
// Closes the box open (the newest, where one opened over another) as its OK button does; it
// is how something other than the box, such as a notification, answers it. Nothing when no box
// is open.
void CloseMessage();

// Replaces what ShowMessage does (tests capture the text instead of opening a box); an empty
// function restores the real box. Returns the handler it replaced.
using TMessageHandler = std::function<void(const std::string&)>;
TMessageHandler SetMessageHandler(TMessageHandler handler);
