#include "PatternCheck.h"

#include "Asker.h"
#include "QtText.h"
#include "regexp/RegExpSettings.h"

#include <QCursor>
#include <QLineEdit>
#include <QPalette>
#include <QToolTip>

void ShowPatternCheck(TAsker& asker, const TRegExpSettings& settings) {
    const TPatternVerdict verdict = settings.CheckPattern();
    asker.Explain(verdict.Valid ? TAsker::TIcon::Information : TAsker::TIcon::Error, ToQ(verdict.Message),
                  ToQ(verdict.Cause));
}

namespace {

// A tool tip stays readable however long the pattern it quotes.
constexpr int MaxTipLength = 400;

} // namespace

namespace {

// A tip already on screen keeps the text it was shown with: the one of this edit follows the
// pattern as it is typed, and goes once the pattern compiles.
void SetTip(QLineEdit* edit, const QString& tip) {
    const QString shown = edit->toolTip();
    edit->setToolTip(tip);
    edit->setAccessibleDescription(tip);
    if (!shown.isEmpty() && QToolTip::isVisible() && QToolTip::text() == shown)
        QToolTip::showText(QCursor::pos(), tip, edit);
}

} // namespace

void MarkPatternEdit(QLineEdit* edit, const TPatternVerdict& verdict) {
    if (verdict.Valid) {
        edit->setPalette(QPalette());
        SetTip(edit, QString());
        return;
    }
    QPalette marked = edit->palette();
    marked.setColor(QPalette::Base, QColor(255, 214, 214));
    marked.setColor(QPalette::Text, Qt::black);
    edit->setPalette(marked);
    QString cause = ToQ(verdict.Cause);
    if (cause.size() > MaxTipLength) cause = cause.left(MaxTipLength) + QChar(0x2026);
    SetTip(edit, ToQ(verdict.Message) + QStringLiteral(": ") + cause);
}
