/*
 * Wraps a pugixml tree for loading, editing and saving XML. Loading empties the document first,
 * reads a regular file into memory, turns away any text with a NUL and then parses; a failure
 * comes back as a reason and leaves the document empty. Elements are bare handles into the
 * document's tree, so they own nothing and must not be used after the document is loaded again or
 * destroyed. Saving builds the complete UTF-8 text in memory before the target file is touched.
 */
#include "xml/XmlDocument.h"

#include "xml/Errors.h"
#include "xml/NulScan.h"
#include "xml/SafeWrite.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

pugi::xml_node Node(pugi::xml_node_struct* handle) {
    return pugi::xml_node(handle);
}

// The default options leave comments, processing instructions, the declaration and the doctype out
// of the tree, so a load followed by a save drops them. They also turn a raw "\r\n" into "\n",
// while &#13; becomes a real carriage return. The added flag keeps text made only of white space,
// which would otherwise vanish.
const unsigned ParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;
// Raw output adds no indentation or line breaks, which would come back as extra text nodes on the
// next load.
const unsigned FormatOptions = pugi::format_raw | pugi::format_no_declaration;

// Collects the output and writes every raw carriage return as a character reference. pugixml
// escapes carriage returns in attributes itself, so a raw one can only come from element text.
class TCrEscapingWriter : public pugi::xml_writer {
public:
    std::string Text;
    void write(const void* data, size_t size) override {
        const char* bytes = static_cast<const char*>(data);
        // Going byte by byte is sound because the output is UTF-8, where the value of '\r' never
        // occurs inside a longer character.
        for (size_t i = 0; i < size; ++i) {
            if (bytes[i] == '\r')
                Text += "&#13;";
            else
                Text += bytes[i];
        }
    }
};

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Where the parser stopped, as "line L, column C" (both counted from 1).
std::string Position(const std::string& buffer, ptrdiff_t offset) {
    size_t end = offset < 0 ? 0 : std::min(buffer.size(), static_cast<size_t>(offset));
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (buffer[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Why a file of this kind is no structure file; "" for a regular file.
std::string NotARegularFile(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is not a regular file but a pipe";
    if (S_ISSOCK(mode)) return "is not a regular file but a socket";
    return "is not a regular file but a device";
}

// A device or a pipe could give bytes without end, or none ever: the kind is checked on the
// handle itself, opened without waiting for a pipe's writer, so nothing can take the file's
// place between the check and the read.
int OpenRegularFile(const std::string& fileName, std::string& reason) {
    const int handle = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        reason = fileName + ": " + ErrnoText(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(handle, &info) != 0)
        reason = fileName + ": " + ErrnoText(errno);
    else if (!NotARegularFile(info.st_mode).empty())
        reason = fileName + ": " + NotARegularFile(info.st_mode);
    else if (::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0)
        reason = fileName + ": " + ErrnoText(errno);
    // An empty reason is the sign of success here, so the caller must pass it in empty.
    if (reason.empty()) return handle;
    ::close(handle);
    return -1;
}

bool ReadWholeFile(const std::string& fileName, std::string& contents, std::string& reason) {
    const int handle = OpenRegularFile(fileName, reason);
    if (handle < 0) return false;
    char chunk[65536];
    ssize_t got;
    // Zero means the end of the file. A read interrupted by a signal matches neither branch below
    // and is simply tried again.
    while ((got = ::read(handle, chunk, sizeof chunk)) != 0) {
        if (got > 0) {
            contents.append(chunk, static_cast<size_t>(got));
        } else if (errno != EINTR) {
            reason = fileName + ": " + ErrnoText(errno);
            ::close(handle);
            return false;
        }
    }
    ::close(handle);
    return true;
}

// XML has no way to hold a NUL byte, and pugixml would end the text there: refused, never cut.
void RefuseNul(const std::string& text, const std::string& place) {
    const size_t at = text.find('\0');
    if (at != std::string::npos) throw ENulInText(place, at);
}

} // namespace

bool TXmlElement::IsElement() const {
    return FNode && Node(FNode).type() == pugi::node_element;
}

std::string TXmlElement::NodeName() const {
    return IsElement() ? Node(FNode).name() : "";
}

TXmlElement TXmlElement::FirstChild() const {
    // With no child, pugixml gives an empty node whose internal object is null, so the result is
    // none and a loop over siblings ends by itself.
    return FNode ? TXmlElement(Node(FNode).first_child().internal_object()) : TXmlElement();
}

TXmlElement TXmlElement::NextSibling() const {
    return FNode ? TXmlElement(Node(FNode).next_sibling().internal_object()) : TXmlElement();
}

TXmlElement TXmlElement::SelectSingleNode(const std::string& name) const {
    return FNode ? TXmlElement(Node(FNode).child(name.c_str()).internal_object()) : TXmlElement();
}

TXmlElement TXmlElement::AppendElement(const std::string& name) {
    if (!FNode) throw EError("Cannot add the element \"" + name + "\" to no element");
    return TXmlElement(Node(FNode).append_child(name.c_str()).internal_object());
}

std::string TXmlElement::Text() const {
    if (!FNode) return "";
    pugi::xml_node node = Node(FNode);
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
    // A walk without recursion: a hand-made file may nest elements without end.
    std::string text;
    pugi::xml_node at = node.first_child();
    while (at) {
        if (at.type() == pugi::node_pcdata || at.type() == pugi::node_cdata) text += at.value();
        // An element without children is not entered; it goes on to the sibling step below.
        if (at.type() == pugi::node_element && at.first_child()) {
            at = at.first_child();
            continue;
        }
        // Climbs until a node has a next sibling, and stops at the starting node so that the walk
        // never reaches text outside it. In <a>x<b>y</b>z</a> it climbs from y to b, moves on to
        // z, then climbs to a and ends with "xyz".
        while (at != node && !at.next_sibling())
            at = at.parent();
        if (at == node) break;
        at = at.next_sibling();
    }
    return text;
}

void TXmlElement::SetText(const std::string& text) {
    if (!FNode) return;
    // Checked before anything is removed, so a refused text leaves the old content in place.
    RefuseNul(text, "the " + NodeName());
    pugi::xml_node node = Node(FNode);
    while (node.first_child())
        node.remove_child(node.first_child());
    // An empty text adds no node, leaving the element without children.
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str(), text.size());
}

bool TXmlElement::HasAttribute(const std::string& name) const {
    return FNode && Node(FNode).attribute(name.c_str());
}

std::vector<std::string> TXmlElement::AttributeNames() const {
    std::vector<std::string> names;
    if (FNode)
        for (pugi::xml_attribute attribute : Node(FNode).attributes())
            names.push_back(attribute.name());
    return names;
}

std::string TXmlElement::Attribute(const std::string& name) const {
    return FNode ? Node(FNode).attribute(name.c_str()).value() : "";
}

void TXmlElement::SetAttribute(const std::string& name, const std::string& value) {
    if (!FNode) return;
    RefuseNul(value, "the attribute " + name);
    pugi::xml_node node = Node(FNode);
    pugi::xml_attribute attribute = node.attribute(name.c_str());
    if (!attribute) attribute = node.append_attribute(name.c_str());
    attribute.set_value(value.c_str(), value.size());
}

TXmlDocument::TXmlDocument() : FDocument(std::make_unique<pugi::xml_document>()) {}

// Defined here because the header only declares pugi::xml_document, and deleting it needs the full
// type.
TXmlDocument::~TXmlDocument() = default;

TXmlLoadResult TXmlDocument::Load(const std::string& fileName) {
    FDocument->reset();
    std::string contents;
    TXmlLoadResult result;
    if (!ReadWholeFile(fileName, contents, result.Reason)) return result;
    result = LoadXml(contents);
    if (!result.Ok) result.Reason = fileName + ": " + result.Reason;
    return result;
}

TXmlLoadResult TXmlDocument::LoadXml(const std::string& text) {
    FDocument->reset();
    TXmlLoadResult result;
    // The reason is already filled in and Ok is still false, so the result can be returned as it
    // is.
    if (FindNul(text, result.Reason)) return result;
    pugi::xml_parse_result parsed =
        FDocument->load_buffer(text.data(), text.size(), ParseOptions, pugi::encoding_auto);
    result.Ok = static_cast<bool>(parsed);
    if (!result.Ok) {
        result.Reason = std::string(parsed.description()) + " at " + Position(text, parsed.offset);
        // After an error pugixml keeps what it had parsed so far; this discards that partial tree.
        FDocument->reset();
    }
    return result;
}

std::string TXmlDocument::SaveToString() const {
    TCrEscapingWriter writer;
    FDocument->save(writer, "", FormatOptions, pugi::encoding_utf8);
    return writer.Text;
}

void TXmlDocument::Save(const std::string& fileName) const {
    WriteFileAtomically(fileName, SaveToString());
}

TXmlElement TXmlDocument::DocumentElement() const {
    return TXmlElement(FDocument->document_element().internal_object());
}
