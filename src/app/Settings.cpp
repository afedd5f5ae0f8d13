#include "Settings.h"

#include "framework/MemoryBudget.h"
#include "xml/Errors.h"

#include <QApplication>
#include <QPalette>
#include <QSettings>

#include <cstdint>

namespace {

const QString WorkSpaceColorName = QStringLiteral("WorkSpaceColor");
const QString VerifyDeleteName = QStringLiteral("VerifyDelete");
const QString LivePreviewName = QStringLiteral("LivePreview");
const QString ShowOverviewName = QStringLiteral("Overview");
const QString MaxMemoryName = QStringLiteral("MaxMemory");
const QString WindowGeometryName = QStringLiteral("WindowGeometry");

// The colour the desktop background has on the system these settings come from.
const QColor DesktopBackgroundColor(58, 110, 165);

QColor PaletteColor(QPalette::ColorRole role) {
    return QApplication::palette().color(QPalette::Active, role);
}

} // namespace

bool IsSystemColor(quint32 value) {
    return (value >> 24) == 0xFF;
}

QColor ColorOfValue(quint32 value) {
    switch (value) {
    case SystemColor::DesktopBackground: return DesktopBackgroundColor;
    case SystemColor::AppWorkspace: return PaletteColor(QPalette::Dark);
    case SystemColor::ScrollBar: return PaletteColor(QPalette::Midlight);
    case SystemColor::WindowBackground: return PaletteColor(QPalette::Base);
    default: break;
    }
    if (IsSystemColor(value)) return DesktopBackgroundColor;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 ValueOfColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16;
}

std::unique_ptr<QSettings> OpenSettingsStore() {
    return std::make_unique<QSettings>(QStringLiteral("Quorvane"), QStringLiteral("SW"));
}

void WriteSettingsStore(const TStoredValues& values) {
    const std::unique_ptr<QSettings> store = OpenSettingsStore();
    TStoredValues held;
    for (const auto& [name, value] : values) {
        held.emplace_back(name, store->value(name));
        store->setValue(name, value);
    }
    store->sync();
    if (store->status() == QSettings::NoError) return;
    // What could not be written would otherwise stay in every QSettings of this process.
    for (const auto& [name, value] : held) {
        if (value.isValid())
            store->setValue(name, value);
        else
            store->remove(name);
    }
    throw EError("Cannot write file \"" + store->fileName().toStdString() + "\"");
}

QByteArray StoredWindowGeometry() {
    return OpenSettingsStore()->value(WindowGeometryName).toByteArray();
}

void StoreWindowGeometry(const QByteArray& geometry) {
    WriteSettingsStore({{WindowGeometryName, geometry}});
}

std::optional<quint32> StoredInteger(const QSettings& store, const QString& name) {
    // A value read from the file is a text; one set in this run keeps its type until then.
    bool isNumber = false;
    const qlonglong number = store.value(name).toString().trimmed().toLongLong(&isNumber);
    if (!isNumber || number < qlonglong(INT32_MIN) || number > qlonglong(UINT32_MAX)) return std::nullopt;
    return quint32(number);
}

void TSettings::Load() {
    *this = TSettings();
    const std::unique_ptr<QSettings> store = OpenSettingsStore();
    if (const auto color = StoredInteger(*store, WorkSpaceColorName)) WorkSpaceColor = *color;
    if (const auto verify = StoredInteger(*store, VerifyDeleteName)) VerifyDelete = *verify != 0;
    if (const auto preview = StoredInteger(*store, LivePreviewName)) LivePreview = *preview != 0;
    if (const auto overview = StoredInteger(*store, ShowOverviewName)) ShowOverview = *overview != 0;
    MaxMemory = store->value(MaxMemoryName).toString().trimmed().toUtf8().toStdString();
}

uint64_t TSettings::MemoryLimit() const {
    uint64_t bytes = 0;
    return ParseMemorySize(MaxMemory, bytes) ? bytes : DefaultMemoryLimit();
}

void TSettings::Save() const {
    WriteSettingsStore({{WorkSpaceColorName, WorkSpaceColor},
                        {VerifyDeleteName, VerifyDelete ? 1 : 0},
                        {LivePreviewName, LivePreview ? 1 : 0},
                        {ShowOverviewName, ShowOverview ? 1 : 0},
                        {MaxMemoryName, QString::fromStdString(MaxMemory)}});
}
