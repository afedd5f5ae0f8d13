#include "TextFiles.h"

#include "xml/Errors.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString QtPath(const std::string& fileName) {
    return QFile::decodeName(QByteArray::fromStdString(fileName));
}

} // namespace

std::string ReadFileBytes(const std::string& fileName) {
    QFile file(QtPath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EError("Cannot open file \"" + fileName + "\": " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EError("Cannot read file \"" + fileName + "\": " + file.errorString().toStdString());
    return bytes.toStdString();
}

void WriteFileBytes(const std::string& fileName, const std::string& bytes) {
    // Written beside the target and renamed over it at the end, so a failed write keeps the old file.
    QSaveFile file(QtPath(fileName));
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size || !file.commit())
        throw EError("Cannot write file \"" + fileName + "\": " + file.errorString().toStdString());
}
