// Error boxes raised below the window layer: the window layer shows them as message boxes;
// until it says how, they go to the caller's message list with the warning.
#pragma once

#include <functional>
#include <string>

class MsgList;

// Shows text in an error box with the caption; without a handler, as a line of messages.
void ShowErrorBox(const std::string& text, const std::string& caption, MsgList& messages);
// How error boxes are shown from now on; an empty function restores the message list.
void SetErrorBoxHandler(std::function<void(const std::string& text, const std::string& caption)>);
