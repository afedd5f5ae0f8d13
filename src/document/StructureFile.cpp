#include "document/StructureFile.h"

#include "document/LinkPairer.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "xml/Attributes.h"

#include <cstdio>

namespace {

TLoadResult LoadDocument(TStructure& structure, TXmlDocument& document, const TXmlLoadResult& loaded) {
    TLoadResult result;
    TLinkPairer pairer(structure);
    if (!loaded.Ok) {
        structure.Host->ShowError("Could not load file.\r\n" + loaded.Reason);
        result.Summary = "Could not load, invalid file format";
        structure.SetStatusText(2, result.Summary);
        structure.Modified = false;
        return result;
    }
    result.Loaded = true;
    TXmlElement root = document.DocumentElement();
    for (TXmlElement node = root.FirstChild(); node; node = node.NextSibling()) {
        if (!node.IsElement()) continue;
        TBaseItem* item = structure.CreateItemByName(GetAttrStr(node, "class", ""));
        if (item) {
            item->LoadFromNode(node);
            ++result.Items;
        } else {
            ++result.Unknown;
        }
    }
    int32_t scroll;
    structure.ScrollX = TryStrToInt(GetAttrStr(root, "scrollX", "0"), scroll) ? scroll : 0;
    structure.ScrollY = TryStrToInt(GetAttrStr(root, "scrollY", "0"), scroll) ? scroll : 0;
    result.Unresolved = pairer.Unresolved();
    result.Summary =
        std::to_string(result.Items) + " items loaded, " + std::to_string(pairer.LinkCount()) + " links";
    if (result.Unknown > 0) result.Summary += ", " + std::to_string(result.Unknown) + " unknown items";
    if (result.Unresolved > 0)
        result.Summary += ", " + std::to_string(result.Unresolved) + " unresolved links";
    structure.SetStatusText(2, result.Summary);
    structure.Modified = false;
    return result;
}

// Returns the number of links written.
int BuildDocument(TStructure& structure, TXmlDocument& document) {
    TLinkPairer pairer(structure);
    document.LoadXml("<swData></swData>");
    TXmlElement root = document.DocumentElement();
    SetAttrStr(root, "version", "1.0");
    SetAttrInt(root, "scrollX", structure.ScrollX);
    SetAttrInt(root, "scrollY", structure.ScrollY);
    for (auto* item : structure.Items) {
        TXmlElement element = root.AppendElement("item");
        item->SaveToNode(element);
    }
    return pairer.LinkCount();
}

} // namespace

std::string ColorToAttr(uint32_t color) {
    char text[16];
    std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(color));
    return text;
}

TLoadResult LoadStructure(TStructure& structure, const std::string& fileName) {
    structure.ClearStructure();
    TXmlDocument document;
    TXmlLoadResult loaded = document.Load(fileName);
    return LoadDocument(structure, document, loaded);
}

TLoadResult LoadStructureFromText(TStructure& structure, const std::string& text) {
    structure.ClearStructure();
    TXmlDocument document;
    TXmlLoadResult loaded = document.LoadXml(text);
    return LoadDocument(structure, document, loaded);
}

void SaveStructure(TStructure& structure, const std::string& fileName) {
    TXmlDocument document;
    const int links = BuildDocument(structure, document);
    document.Save(fileName);
    structure.SetStatusText(2, std::to_string(structure.Items.size()) + " items saved, " +
                                   std::to_string(links) + " links");
    structure.Modified = false;
}

std::string SaveStructureToText(TStructure& structure) {
    TXmlDocument document;
    BuildDocument(structure, document);
    return document.SaveToString();
}
