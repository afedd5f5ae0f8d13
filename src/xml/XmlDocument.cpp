#include "xml/XmlDocument.h"

#include "xml/Errors.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

pugi::xml_node Node(pugi::xml_node_struct* handle) {
    return pugi::xml_node(handle);
}

const unsigned ParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;
const unsigned FormatOptions = pugi::format_raw | pugi::format_no_declaration;

// Collects the output and writes every raw carriage return as a character reference. pugixml
// escapes carriage returns in attributes itself, so a raw one can only come from element text.
class TCrEscapingWriter : public pugi::xml_writer {
public:
    std::string Text;
    void write(const void* data, size_t size) override {
        const char* bytes = static_cast<const char*>(data);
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

bool ReadWholeFile(const std::string& fileName, std::string& contents, std::string& reason) {
    struct stat info {};
    if (stat(fileName.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        reason = fileName + ": is a folder, not a file";
        return false;
    }
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file) {
        reason = fileName + ": " + ErrnoText(errno);
        return false;
    }
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        contents.append(chunk, got);
    bool failed = std::ferror(file) != 0;
    int error = errno;
    std::fclose(file);
    if (failed) {
        reason = fileName + ": " + ErrnoText(error);
        return false;
    }
    return true;
}

std::string FolderOf(const std::string& fileName) {
    auto slash = fileName.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return fileName.substr(0, slash);
}

std::string BaseNameOf(const std::string& fileName) {
    auto slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

[[noreturn]] void SaveFailed(const std::string& fileName, int error) {
    throw EError("Could not save \"" + fileName + "\": " + ErrnoText(error));
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool TXmlElement::IsElement() const {
    return FNode && Node(FNode).type() == pugi::node_element;
}

std::string TXmlElement::NodeName() const {
    return IsElement() ? Node(FNode).name() : "";
}

TXmlElement TXmlElement::FirstChild() const {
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
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            text += TXmlElement(child.internal_object()).Text();
    }
    return text;
}

void TXmlElement::SetText(const std::string& text) {
    if (!FNode) return;
    pugi::xml_node node = Node(FNode);
    while (node.first_child())
        node.remove_child(node.first_child());
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str(), text.size());
}

bool TXmlElement::HasAttribute(const std::string& name) const {
    return FNode && Node(FNode).attribute(name.c_str());
}

std::string TXmlElement::Attribute(const std::string& name) const {
    return FNode ? Node(FNode).attribute(name.c_str()).value() : "";
}

void TXmlElement::SetAttribute(const std::string& name, const std::string& value) {
    if (!FNode) return;
    pugi::xml_node node = Node(FNode);
    pugi::xml_attribute attribute = node.attribute(name.c_str());
    if (!attribute) attribute = node.append_attribute(name.c_str());
    attribute.set_value(value.c_str(), value.size());
}

TXmlDocument::TXmlDocument() : FDocument(std::make_unique<pugi::xml_document>()) {}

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
    pugi::xml_parse_result parsed =
        FDocument->load_buffer(text.data(), text.size(), ParseOptions, pugi::encoding_auto);
    TXmlLoadResult result;
    result.Ok = static_cast<bool>(parsed);
    if (!result.Ok) {
        result.Reason = std::string(parsed.description()) + " at " + Position(text, parsed.offset);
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
    std::string text = SaveToString();
    // mkstemp replaces the trailing six characters of the name with a unique part.
    std::string temp = FolderOf(fileName) + "/." + BaseNameOf(fileName) + "." + std::string(6, 'X');
    int fd = mkstemp(temp.data());
    if (fd < 0) SaveFailed(fileName, errno);
    struct stat old {};
    if (stat(fileName.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        fchmod(fd, old.st_mode & 07777);
    else
        fchmod(
            fd, 0666 & ~[] {
                mode_t mask = umask(0);
                umask(mask);
                return mask;
            }());
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temp.c_str(), fileName.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        SaveFailed(fileName, error);
    }
}

TXmlElement TXmlDocument::DocumentElement() const {
    return TXmlElement(FDocument->document_element().internal_object());
}
