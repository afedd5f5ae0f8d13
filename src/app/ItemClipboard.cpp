/*
 * Carries a fragment to and from the system clipboard in two formats at once, the program's own
 * type and plain text.
 */
#include "ItemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

const char FragmentMimeType[] = "application/x-strandwise-fragment";

void PutFragmentOnClipboard(const std::string& fragment) {
    // The clipboard takes ownership in setMimeData, so nothing deletes this here.
    auto* data = new QMimeData;
    const QByteArray bytes = QByteArray::fromStdString(fragment);
    data->setData(QString::fromLatin1(FragmentMimeType), bytes);
    data->setText(QString::fromUtf8(bytes));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<std::string> FragmentFromClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return std::nullopt;
    // The program's own type goes before plain text.
    if (data->hasFormat(QString::fromLatin1(FragmentMimeType)))
        return data->data(QString::fromLatin1(FragmentMimeType)).toStdString();
    if (data->hasText()) return data->text().toUtf8().toStdString();
    return std::nullopt;
}
