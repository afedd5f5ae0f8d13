#pragma once

#include <optional>
#include <string>

// Items on the system clipboard: a fragment of a structure document, under its own type and as
// plain text, so that it pastes into another window, another instance, or a text editor and back.
extern const char FragmentMimeType[]; // "application/x-strandwise-fragment"

void PutFragmentOnClipboard(const std::string& fragment);
// The clipboard's fragment, or its plain text, which may hold one; none when it holds neither.
std::optional<std::string> FragmentFromClipboard();
