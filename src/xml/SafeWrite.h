#pragma once

#include <string>

// Replaces a file's contents with text so that a failure at any point (a full disk, a folder
// without write permission) leaves the old file byte for byte: the text goes into a temporary
// file beside the target, and only when every byte is on disk is it renamed over the target. The
// temporary has no name until then (O_TMPFILE), so a process killed in the middle of the save
// leaves no file behind; where the file system cannot make one, it is ".NAME." and six unique
// characters.
//
// A symbolic link is followed: the link stays and the file it names gets the text. A name that is
// a folder, a device, a pipe or a socket is refused and left as it was. A file with more than one
// hard link gets a file of its own under this name; its other names keep the old text (writing in
// place would keep them, but could not leave the old text whole when the write fails).
//
// Raises EError "Could not save "NAME": REASON".
void WriteFileAtomically(const std::string& fileName, const std::string& text);

// Where the text is written before it takes the target's place.
enum class TTempFile { Unnamed, Named };

// As above, beginning with the given kind of temporary (an unnamed one falls back to a named one
// where it cannot be made or named); gives the kind the save used. For the tests of both ways.
TTempFile WriteFileAtomically(const std::string& fileName, const std::string& text, TTempFile first);
