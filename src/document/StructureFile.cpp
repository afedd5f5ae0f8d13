#include "document/StructureFile.h"

#include "document/LinkPairer.h"
#include "framework/ItemRegistry.h"
#include "framework/Structure.h"
#include "xml/Attributes.h"
#include "xml/Errors.h"

#include <cstdio>
#include <functional>
#include <new>
#include <unordered_set>

namespace {

// Work that runs out of memory says what it was doing, instead of the bare "std::bad_alloc".
template <class TWork> auto SayingWhatRanOutOfMemory(const char* doing, TWork&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw EError(std::string("Out of memory while ") + doing);
    }
}

// An error in the element of the item at position (from 1) names the item too.
[[noreturn]] void ItemLoadFailed(const EValueError& error, size_t position, const TBaseItem& item) {
    const std::string place = (error.Place.empty() ? "" : error.Place + " of ") + ItemLabel(position, item);
    if (dynamic_cast<const EConvertError*>(&error)) throw EConvertError(place, error.Reason);
    throw EValueError(place, error.Reason);
}

// Makes the items of the document's root in staging, which has no observers; the counts go
// into result.
void BuildItems(TStructure& staging, const TXmlElement& root, TLoadResult& result) {
    size_t position = 0;
    for (TXmlElement node = root.FirstChild(); node; node = node.NextSibling()) {
        if (!node.IsElement()) continue;
        ++position;
        TBaseItem* item = staging.CreateItemByName(GetAttrStr(node, "class", ""));
        if (!item) {
            ++result.Unknown;
            continue;
        }
        try {
            item->LoadFromNode(node);
        } catch (const EValueError& e) {
            ItemLoadFailed(e, position, *item);
        }
        ++result.Items;
    }
}

// The items are built apart and take the structure's place only once all of them loaded: a file
// that fails at any point leaves the structure, and whether it is modified, as it was.
TLoadResult LoadDocument(TStructure& structure, TXmlDocument& document, const TXmlLoadResult& loaded) {
    TLoadResult result;
    if (!loaded.Ok) {
        result.Reason = loaded.Reason;
        return result;
    }
    TStructure staging(structure.Registry());
    staging.Clipboard = structure.Clipboard;
    TXmlElement root = document.DocumentElement();
    {
        TLinkPairer pairer(staging);
        BuildItems(staging, root, result);
        result.Links = pairer.LinkCount();
        result.Unresolved = pairer.Unresolved();
    }
    int32_t scroll;
    staging.ScrollX = TryStrToInt(GetAttrStr(root, "scrollX", "0"), scroll) ? scroll : 0;
    staging.ScrollY = TryStrToInt(GetAttrStr(root, "scrollY", "0"), scroll) ? scroll : 0;
    structure.TakeItemsFrom(staging);
    result.Loaded = true;
    structure.SetModified(false);
    return result;
}

// Writes the items that `take` takes, in Items order, with the links among them; returns the
// number of links written. verb names the command in the NUL error ("save", "copy").
int BuildDocument(TStructure& structure, TXmlDocument& document,
                  const std::function<bool(const TBaseItem&)>& take, const char* verb) {
    TLinkPairer pairer(structure);
    pairer.LinksOnlyWhere([&take](const TLinkPoint& peer) { return take(*peer.Owner()); });
    document.LoadXml("<swData></swData>");
    TXmlElement root = document.DocumentElement();
    SetAttrStr(root, "version", "1.0");
    SetAttrInt(root, "scrollX", structure.ScrollX);
    SetAttrInt(root, "scrollY", structure.ScrollY);
    for (size_t i = 0; i < structure.Items.size(); ++i) {
        if (!take(*structure.Items[i])) continue;
        TXmlElement element = root.AppendElement("item");
        try {
            structure.Items[i]->SaveToNode(element);
        } catch (const ENulInText& e) {
            throw EError(std::string("Cannot ") + verb + ": " + e.Place + " of " +
                         ItemLabel(i + 1, *structure.Items[i]) + " holds a NUL byte at offset " +
                         std::to_string(e.Offset));
        }
    }
    return pairer.LinkCount();
}

int BuildDocument(TStructure& structure, TXmlDocument& document) {
    return BuildDocument(
        structure, document, [](const TBaseItem&) { return true; }, "save");
}

} // namespace

std::string ColorToAttr(uint32_t color) {
    char text[16];
    std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(color));
    return text;
}

TLoadResult LoadStructure(TStructure& structure, const std::string& fileName) {
    return SayingWhatRanOutOfMemory("loading the structure", [&] {
        TXmlDocument document;
        TXmlLoadResult loaded = document.Load(fileName);
        return LoadDocument(structure, document, loaded);
    });
}

TLoadResult LoadStructureFromText(TStructure& structure, const std::string& text) {
    return SayingWhatRanOutOfMemory("reading the structure", [&] {
        TXmlDocument document;
        TXmlLoadResult loaded = document.LoadXml(text);
        return LoadDocument(structure, document, loaded);
    });
}

TLoadResult LoadStructureFromDocument(TStructure& structure, TXmlDocument& document) {
    TXmlLoadResult loaded;
    loaded.Ok = true;
    return SayingWhatRanOutOfMemory("reading the structure",
                                    [&] { return LoadDocument(structure, document, loaded); });
}

TSaveResult SaveStructure(TStructure& structure, const std::string& fileName) {
    return SayingWhatRanOutOfMemory("saving the structure", [&] {
        TXmlDocument document;
        const int links = BuildDocument(structure, document);
        document.Save(fileName);
        structure.SetModified(false);
        return TSaveResult{structure.Items.size(), links};
    });
}

std::string SaveStructureToText(TStructure& structure) {
    return SayingWhatRanOutOfMemory("writing the structure", [&] {
        TXmlDocument document;
        BuildDocument(structure, document);
        return document.SaveToString();
    });
}

std::string SaveItemsToText(TStructure& structure, const std::vector<TBaseItem*>& items) {
    return SayingWhatRanOutOfMemory("copying the items", [&] {
        const std::unordered_set<const TBaseItem*> taken(items.begin(), items.end());
        TXmlDocument document;
        BuildDocument(
            structure, document, [&taken](const TBaseItem& item) { return taken.count(&item) > 0; }, "copy");
        return document.SaveToString();
    });
}
