#pragma once

#include <optional>
#include <string>

class TAsker;
class TClipboardService;

// The text commands that the text items' tool buttons share. Texts are the model's: UTF-8 bytes,
// line ends and all, moved as they are. Errors raise EError naming the file.

// Empties the clipboard and puts the text on it.
void CopyTextToClipboard(TClipboardService& clipboard, const std::string& text);
// The clipboard's text as it is, as a Clipboard item reads it; empty when it holds none.
std::string TextFromClipboard(TClipboardService& clipboard);
// Asks for a text file and reads it (UTF-8, or else Windows-1252; the line ends as the file has
// them); nothing when the user cancels.
std::optional<std::string> LoadTextFile(TAsker& asker);
// Asks for a file name and writes the text's bytes to it, exactly as held; false when the user
// cancels.
bool SaveTextFile(TAsker& asker, const std::string& text);
