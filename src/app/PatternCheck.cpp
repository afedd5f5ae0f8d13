#include "PatternCheck.h"

#include "Asker.h"
#include "QtText.h"
#include "regexp/RegExpSettings.h"

#include <QLineEdit>
#include <QPalette>

void ShowPatternCheck(TAsker& asker, const TRegExpSettings& settings) {
    const TPatternVerdict verdict = settings.CheckPattern();
    asker.Explain(verdict.Valid ? TAsker::TIcon::Information : TAsker::TIcon::Error, ToQ(verdict.Message),
                  ToQ(verdict.Cause));
}

namespace {

// A tool tip stays readable however long the pattern it quotes.
constexpr int MaxTipLength = 400;

} // namespace

void MarkPatternEdit(QLineEdit* edit, const TPatternVerdict& verdict) {
    if (verdict.Valid) {
        edit->setPalette(QPalette());
        edit->setToolTip(QString());
        edit->setAccessibleDescription(QString());
        return;
    }
    QPalette marked = edit->palette();
    marked.setColor(QPalette::Base, QColor(255, 214, 214));
    marked.setColor(QPalette::Text, Qt::black);
    edit->setPalette(marked);
    QString cause = ToQ(verdict.Cause);
    if (cause.size() > MaxTipLength) cause = cause.left(MaxTipLength) + QChar(0x2026);
    edit->setToolTip(ToQ(verdict.Message) + QStringLiteral(": ") + cause);
    edit->setAccessibleDescription(edit->toolTip());
}
