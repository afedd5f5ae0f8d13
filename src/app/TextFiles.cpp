#include "TextFiles.h"

#include "xml/Errors.h"
#include "framework/Utf8.h"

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

std::string NormalizeLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252.
const unsigned short Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string Windows1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (unsigned char c : text) {
        const unsigned code = (c >= 0x80 && c < 0xA0) ? Cp1252High[c - 0x80] : c;
        AppendUtf8(out, code);
    }
    return out;
}

std::string TextFromFileBytes(const std::string& bytes) {
    return NormalizeLineEnds(IsValidUtf8(bytes.data(), bytes.size()) ? bytes : Windows1252ToUtf8(bytes));
}
