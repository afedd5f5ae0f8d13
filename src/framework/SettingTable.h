#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

class TBaseItem;
class TXmlElement;

// Where a stored setting stands in its item's element.
enum class TSettingPlace {
    Attribute,        // an attribute of the item element
    ElementText,      // the text of a child element
    ElementAttribute, // an attribute of a child element
};

enum class TSettingType {
    Bool,   // "1" or "0"; read as false for "", "0" and "false", true for anything else
    Int,    // a decimal (or "$" and hexadecimal digits); anything else is refused, naming the attribute
    Text,   // stored as it stands, every byte (CR and LF too) read back as it was
    Choice, // held as the number of one of the declaration's Choices, stored as its name; a name
            // that is not one of them is refused, naming the attribute
};

using TSettingValue = std::variant<bool, int32_t, std::string>;

// One stored setting of a kind, declared once: where the file keeps it, its type and default, how
// the model reads and changes it, a line of help, and what the window calls it. Loading, saving,
// the runner's --set and --list, the panel's bindings and the accessible names of its controls are
// all read from the kind's table of these; table order is file order.
struct TSettingDeclaration {
    std::string Key; // the name in files, in --set and in --list
    TSettingPlace Place = TSettingPlace::Attribute;
    std::string Element; // the child element, for the places in one
    TSettingType Type = TSettingType::Text;
    // What a missing attribute gives; for a missing child element, see KeptWithoutElement.
    TSettingValue Default;
    // A file without the child element changes nothing of the setting (a pattern, a constant's
    // value); otherwise the setting takes its default.
    bool KeptWithoutElement = false;
    std::function<TSettingValue(const TBaseItem&)> Get;
    std::function<void(TBaseItem&, const TSettingValue&)> Set;
    std::string Help;    // one line: what the setting does
    std::string Caption; // the caption of its control, or the control's accessible name
    // The names a Choice is stored as, by its number.
    std::vector<std::string> Choices = {};
};

using TSettingTable = std::vector<TSettingDeclaration>;

// Where a declaration says its setting stands.
struct TSettingWhere {
    TSettingPlace Place = TSettingPlace::Attribute;
    std::string Element;
    bool KeptWithoutElement = false;
};
inline TSettingWhere OnItem() {
    return {};
}
inline TSettingWhere TextOf(const std::string& element, bool keptWithoutElement = false) {
    return {TSettingPlace::ElementText, element, keptWithoutElement};
}
inline TSettingWhere AttributeOf(const std::string& element, bool keptWithoutElement = false) {
    return {TSettingPlace::ElementAttribute, element, keptWithoutElement};
}

// A declaration from a kind's own getter and setter, as lambdas over the kind T.
template <class T, class TValue, class TGet, class TSet>
TSettingDeclaration DeclareSetting(const std::string& key, const TSettingWhere& where, TSettingType type,
                                   TValue defaultValue, TGet get, TSet set, const std::string& help,
                                   const std::string& caption) {
    // Made whole at once: assigning a variant member afterwards trips GCC's maybe-uninitialized
    // check under the sanitizers.
    return TSettingDeclaration{
        key,
        where.Place,
        where.Element,
        type,
        TSettingValue(TValue(defaultValue)),
        where.KeptWithoutElement,
        [get](const TBaseItem& item) { return TSettingValue(TValue(get(static_cast<const T&>(item)))); },
        [set](TBaseItem& item, const TSettingValue& value) {
            set(static_cast<T&>(item), std::get<TValue>(value));
        },
        help,
        caption};
}

// The common forms, from a getter and setter of T's own.
template <class T>
TSettingDeclaration BoolSetting(const std::string& key, const TSettingWhere& where, bool (T::*get)() const,
                                void (T::*set)(bool), const std::string& help, const std::string& caption,
                                bool defaultValue = false) {
    return DeclareSetting<T, bool>(
        key, where, TSettingType::Bool, defaultValue, [get](const T& item) { return (item.*get)(); },
        [set](T& item, bool value) { (item.*set)(value); }, help, caption);
}

template <class T>
TSettingDeclaration TextSetting(const std::string& key, const TSettingWhere& where,
                                const std::string& (T::*get)() const, void (T::*set)(const std::string&),
                                const std::string& help, const std::string& caption,
                                const std::string& defaultValue = std::string()) {
    return DeclareSetting<T, std::string>(
        key, where, TSettingType::Text, defaultValue, [get](const T& item) { return (item.*get)(); },
        [set](T& item, const std::string& value) { (item.*set)(value); }, help, caption);
}

template <class T>
TSettingDeclaration IntSetting(const std::string& key, const TSettingWhere& where, int (T::*get)() const,
                               void (T::*set)(int), const std::string& help, const std::string& caption,
                               int32_t defaultValue = 0) {
    return DeclareSetting<T, int32_t>(
        key, where, TSettingType::Int, defaultValue, [get](const T& item) { return int32_t((item.*get)()); },
        [set](T& item, int32_t value) { (item.*set)(value); }, help, caption);
}

// A choice among names: the item holds the number of one (its setter keeps it in range), the file
// its name. What a missing attribute gives is the number defaultValue.
template <class T>
TSettingDeclaration ChoiceSetting(const std::string& key, const TSettingWhere& where, int (T::*get)() const,
                                  void (T::*set)(int), std::vector<std::string> choices,
                                  const std::string& help, const std::string& caption,
                                  int32_t defaultValue = 0) {
    TSettingDeclaration setting = IntSetting<T>(key, where, get, set, help, caption, defaultValue);
    setting.Type = TSettingType::Choice;
    setting.Choices = std::move(choices);
    return setting;
}

// The value as a file holds it: "1"/"0", a decimal, the text as it stands, or a choice's name.
std::string SettingFileText(const TSettingDeclaration& setting, const TSettingValue& value);

// Writes every setting of the table into the item's element, in table order, making each child
// element the first time a setting names it.
void SaveSettings(const TSettingTable& table, const TBaseItem& item, TXmlElement& element);
// Reads every setting of the table from the item's element, each through the kind's setter.
void LoadSettings(const TSettingTable& table, TBaseItem& item, const TXmlElement& element);
// The declaration of that key; none when the table has none.
const TSettingDeclaration* FindSetting(const TSettingTable& table, const std::string& key);
