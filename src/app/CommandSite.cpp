/*
 * Shared helpers for the window's commands: they build key lists, turn a look and a handler into
 * an action, and encode file names.
 */
#include "CommandSite.h"

#include "Guarded.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>

QKeySequence Key(const char* text) {
    return QKeySequence(QString::fromLatin1(text));
}

QList<QKeySequence> StandardKeys(QKeySequence::StandardKey command, const QList<QKeySequence>& extra) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    for (const QKeySequence& key : extra)
        if (!keys.contains(key)) keys.append(key);
    // The platform's own keys come first and duplicates are dropped, so an extra key is shown only
    // where the platform has none.
    return keys;
}

QAction* MakeAction(const TCommandSite& site, const TActionLook& look, const std::function<void()>& handler) {
    auto* action = new QAction(QString::fromUtf8(look.Caption), &site.Window);
    action->setObjectName(QString::fromLatin1(look.Name));
    action->setStatusTip(QString::fromUtf8(look.Hint));
    action->setToolTip(QString::fromUtf8(look.Hint));
    action->setIcon(Picture16(look.Picture));
    action->setShortcuts(look.Keys);
    // The lambda holds the asker itself, not the site, which may be gone by the time the action is
    // triggered.
    TAsker& asker = site.Asker;
    QObject::connect(action, &QAction::triggered, action, [&asker, handler, action] {
        // Read on triggering, so a changed caption counts: "&Open..." gives "Open".
        Guarded(asker, handler, action->text().remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    });
    return action;
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
