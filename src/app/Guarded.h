#pragma once

#include <functional>

class TAsker;

// Runs a user's command. An error it raises is shown in an error box, and the command stops where
// the error arose, with nothing rolled back.
void Guarded(TAsker& asker, const std::function<void()>& command);
