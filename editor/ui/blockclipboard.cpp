// Reading and writing the clipboard's block.
#include "editor/ui/blockclipboard.h"

#include <span>
#include <string>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// A text map of 99 rows of 99 cells with a legend line for every character is far smaller.
constexpr qsizetype kMaxTextBytes = 1 << 20;
} // namespace

void putblock(const CellBlock& block) {
    // One object carries both forms. setMimeData hands it to the clipboard, so it must not be
    // deleted here.
    auto* data = new QMimeData;
    const std::vector<uint8_t> bytes = encodeblock(block);
    // This QByteArray constructor copies the bytes, so the vector may go at the end of the
    // function.
    data->setData(kCellBlockMimeType, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<qsizetype>(bytes.size())));
    if (const std::string text = blocktextmap(block); !text.empty())
        data->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<CellBlock> takeblock() {
    // The data belongs to the clipboard and is only read here.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return std::nullopt;
    if (data->hasFormat(kCellBlockMimeType)) {
        const QByteArray bytes = data->data(kCellBlockMimeType);
        const std::optional<CellBlock> block = decodeblock(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                     static_cast<size_t>(bytes.size())));
        // A block that does not decode is no failure yet: the text form is tried next.
        if (block) return block;
    }
    if (!data->hasText()) return std::nullopt;
    const QString text = data->text();
    // Tested before the conversion, so an oversized text is neither converted nor parsed. The
    // limit is 1,048,576 characters.
    if (text.size() > kMaxTextBytes) return std::nullopt;
    const QByteArray latin = text.toLatin1();
    // The view points into latin, which must live until the parsing is done.
    return blockfromtextmap(std::string_view(latin.constData(), static_cast<size_t>(latin.size())));
}
