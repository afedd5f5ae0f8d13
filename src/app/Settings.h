#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <string>

#include <QVariant>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QSettings;

// A colour as the store keeps it: 0x00BBGGRR, or, with FF as its top byte, the system colour whose
// index is its low byte.
namespace SystemColor {
constexpr quint32 ScrollBar = 0xFF000000;
constexpr quint32 DesktopBackground = 0xFF000001;
constexpr quint32 WindowBackground = 0xFF000005;
constexpr quint32 AppWorkspace = 0xFF00000C;
} // namespace SystemColor

bool IsSystemColor(quint32 value);
// What a stored colour looks like here. The four system colours above map onto fixed colours and
// palette roles; any other system colour shows as the desktop background.
QColor ColorOfValue(quint32 value);
// The plain stored value of a colour (its alpha left out).
quint32 ValueOfColor(const QColor& color);

// The user's own store of the program's values: QSettings("Quorvane", "SW"), which is a file under
// $XDG_CONFIG_HOME (or ~/.config) here.
std::unique_ptr<QSettings> OpenSettingsStore();
// Sets values in the store and writes it. When it cannot be written, the values it held are set
// back, so that this program goes on seeing what the file holds, and EError names the file.
using TStoredValues = std::vector<std::pair<QString, QVariant>>;
void WriteSettingsStore(const TStoredValues& values);
// A stored 32-bit integer, written signed or unsigned; none when missing or not such a number.
std::optional<quint32> StoredInteger(const QSettings& store, const QString& name);

// The main window's size and place as QWidget::saveGeometry gives them; empty when none is stored.
QByteArray StoredWindowGeometry();
// Throws EError naming the store's file when it could not be written.
void StoreWindowGeometry(const QByteArray& geometry);

// The user's preferences, as the window applies them and the settings dialog edits a copy.
struct TSettings {
    quint32 WorkSpaceColor = SystemColor::DesktopBackground;
    bool VerifyDelete = true;
    // Whether the structure runs again after every edit (the View menu's switch).
    bool LivePreview = false;
    // Whether the overview of the workspace shows (the View menu's switch).
    bool ShowOverview = false;
    // What the items of a run may hold together, as the user wrote it ("8G", "512M"); empty for
    // a quarter of the machine's memory.
    std::string MaxMemory;
    // The limit it gives, in bytes; the default when it is empty or no size.
    uint64_t MemoryLimit() const;

    // Reads the store; a value that is missing or not an integer keeps its default.
    void Load();
    // Throws EError naming the store's file when it could not be written.
    void Save() const;
};
