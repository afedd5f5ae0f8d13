/*
 * Names the controls of a panel for screen readers. Each widget found below the panel, at any
 * depth, gets a name from a fixed table, its hint or its caption, and one with none of these stays
 * unnamed.
 */
#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QMap>
#include <QString>
#include <QToolButton>
#include <QWidget>

namespace {

// The controls that show no caption of their own (or only "...") and edit no declared setting,
// whose controls are named after their declarations.
const QMap<QString, QString>& UncaptionedNames() {
    static const QMap<QString, QString> names = {
        {QStringLiteral("Button1"), QStringLiteral("Select file")},
        {QStringLiteral("ValueListEditor1"), QStringLiteral("Translations")},
        {QStringLiteral("txtTotal"), QStringLiteral("Total")},
    };
    return names;
}

// The first source that is not empty wins. A tool button without a hint still reaches the last
// test, since it is also an abstract button.
QString NameOf(QWidget* control) {
    const QString named = UncaptionedNames().value(control->objectName());
    if (!named.isEmpty()) return named;
    if (auto* tool = qobject_cast<QToolButton*>(control))
        if (!tool->toolTip().isEmpty()) return tool->toolTip();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        if (!button->text().isEmpty()) return button->text();
    return QString();
}

} // namespace

void GiveAccessibleNames(QWidget& panel, const QString& title) {
    panel.setAccessibleName(title.trimmed());
    for (QWidget* control : panel.findChildren<QWidget*>()) {
        // Names given earlier stay, so any more specific naming has to run before this.
        if (!control->accessibleName().isEmpty()) continue;
        const QString name = NameOf(control);
        if (!name.isEmpty()) control->setAccessibleName(name);
    }
}
