#include "CommandSite.h"

#include "Guarded.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QShortcut>

QKeySequence Key(const char* text) {
    return QKeySequence(QString::fromLatin1(text));
}

QAction* MakeAction(const TCommandSite& site, const TActionLook& look, const std::function<void()>& handler) {
    auto* action = new QAction(QString::fromUtf8(look.Caption), &site.Window);
    action->setObjectName(QString::fromLatin1(look.Name));
    action->setStatusTip(QString::fromUtf8(look.Hint));
    action->setToolTip(QString::fromUtf8(look.Hint));
    action->setIcon(Picture16(look.Picture));
    action->setShortcuts(look.Keys);
    TAsker& asker = site.Asker;
    QObject::connect(action, &QAction::triggered, action, [&asker, handler, action] {
        Guarded(asker, handler, action->text().remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    });
    return action;
}

void AddSecondaryShortcuts(const TCommandSite& site, QAction* action, const QList<QKeySequence>& keys) {
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, &site.Window);
        QObject::connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    }
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
