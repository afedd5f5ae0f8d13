/*
 * Builds the examples submenu and opens a chosen example as the user's own copy. OpenExample goes
 * through three steps that can each stop it: the question about unsaved changes, the copy of the
 * folder, and the load through the file commands. Only when all three succeed does the current
 * folder change.
 */
#include "ExampleCommands.h"

#include "Asker.h"
#include "FileCommands.h"
#include "Guarded.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>

TExampleCommands::TExampleCommands(const TCommandSite& site, TFileCommands& files)
    : QObject(&site.Window), FSite(site), FFiles(files) {
    mmExamples = new QMenu(QStringLiteral("E&xamples"), &site.Window);
    mmExamples->setObjectName(QStringLiteral("mmExamples"));
    mmExamples->menuAction()->setStatusTip(QStringLiteral("Open a copy of an example structure"));
    connect(mmExamples, &QMenu::aboutToShow, this, [this] { FillMenu(); });
    FillMenu();
}

void TExampleCommands::FillMenu() {
    // Clearing deletes the old entries, which the menu owns, and their connections with them.
    mmExamples->clear();
    const QList<TExample> examples = FindExamples();
    for (const TExample& example : examples) {
        QAction* entry = mmExamples->addAction(example.Caption);
        entry->setObjectName(QStringLiteral("miExample_") + example.Name);
        entry->setStatusTip(
            QStringLiteral("Open a copy of %1 in %2").arg(example.Name, ExampleCopyFolder(example)));
        // The example is captured by value, as the list it comes from ends with this function.
        connect(entry, &QAction::triggered, this,
                [this, example] { Guarded(FSite.Asker, [this, example] { OpenExample(example); }); });
    }
    if (examples.isEmpty()) {
        QAction* none = mmExamples->addAction(QStringLiteral("No examples installed"));
        none->setEnabled(false);
    }
}

bool TExampleCommands::OpenExample(const TExample& example) {
    // Asked before anything is copied, so a cancel here leaves the folders untouched.
    if (!FFiles.ConfirmSave()) return false;
    const QString target = ExampleCopyFolder(example);
    if (!PrepareCopy(example, target)) return false;
    const QString structure = target + QLatin1Char('/') + example.Name + QStringLiteral(".stw");
    if (!FFiles.OpenFile(LocalPath(structure))) return false;
    // Comes after the load, so a failed one leaves the current folder as it was.
    QDir::setCurrent(target);
    return true;
}

bool TExampleCommands::PrepareCopy(const TExample& example, const QString& target) {
    if (QFileInfo::exists(target)) {
        const QString question =
            QStringLiteral("The folder \"%1\" is there already, from an earlier copy of the "
                           "example.\n\nReplace it with the example as shipped? Yes "
                           "replaces it and every change made in it; No opens it as it is.")
                .arg(target);
        switch (FSite.Asker.AskYesNoCancel(question)) {
        case TAsker::TAnswer::Cancel: return false;
        case TAsker::TAnswer::No: return true;
        case TAsker::TAnswer::Yes: break;
        }
    }
    // Reached when there is no copy yet or the answer was Yes. An EError from here passes through
    // OpenExample to its caller, which for a menu entry is the Guarded call.
    CopyExampleFolder(example, target);
    return true;
}
