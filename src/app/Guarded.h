#pragma once

#include <QString>

#include <functional>

class TAsker;

// Runs a user's command. An error it raises is shown in an error box, and the command stops where
// the error arose, with nothing rolled back.
// doing names the command for a message that would say no more than that memory ran out.
void Guarded(TAsker& asker, const std::function<void()>& command, const QString& doing = QString());
