#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
struct xml_node_struct;
class xml_document;
} // namespace pugi

// A node of a TXmlDocument: the operations structure files need, over pugixml. A default
// constructed node is none; every query on none gives none or the empty text.
class TXmlElement {
public:
    TXmlElement() = default;
    explicit TXmlElement(pugi::xml_node_struct* node) : FNode(node) {}

    explicit operator bool() const { return FNode != nullptr; }
    bool IsElement() const;
    // The tag name of an element; "" for other nodes.
    std::string NodeName() const;

    TXmlElement FirstChild() const;
    TXmlElement NextSibling() const;
    // The first child element of that name; none when there is none.
    TXmlElement SelectSingleNode(const std::string& name) const;
    // Creates an element of that name and appends it as the last child.
    TXmlElement AppendElement(const std::string& name);

    // The text content (all text below the node, joined); "" for none.
    std::string Text() const;
    // Replaces the content with one text.
    void SetText(const std::string& text);

    bool HasAttribute(const std::string& name) const;
    // The names of the attributes, in document order.
    std::vector<std::string> AttributeNames() const;
    // The attribute's text; "" when it is absent.
    std::string Attribute(const std::string& name) const;
    // Replaces an existing attribute's value in place, or adds it after the existing ones.
    void SetAttribute(const std::string& name, const std::string& value);

    pugi::xml_node_struct* Handle() const { return FNode; }

private:
    pugi::xml_node_struct* FNode = nullptr;
};

// Why a document could not be loaded.
struct TXmlLoadResult {
    bool Ok = false;
    std::string Reason;
};

// One XML document. Texts go in and out byte for byte: a carriage return inside element text is
// written as a character reference, since every reader turns a raw one into a line feed.
class TXmlDocument {
public:
    TXmlDocument();
    ~TXmlDocument();
    TXmlDocument(const TXmlDocument&) = delete;
    TXmlDocument& operator=(const TXmlDocument&) = delete;

    // Reads and parses a file; on failure the document is empty and Reason says why.
    TXmlLoadResult Load(const std::string& fileName);
    TXmlLoadResult LoadXml(const std::string& text);
    // Writes the document to fileName through a temporary file beside it, so that a failed save
    // leaves the old file as it was. Raises EError naming the file and the cause.
    void Save(const std::string& fileName) const;
    std::string SaveToString() const;

    TXmlElement DocumentElement() const;

private:
    std::unique_ptr<pugi::xml_document> FDocument;
};
