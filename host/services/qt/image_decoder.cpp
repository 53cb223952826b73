/*
 * Decodes the bytes of an image file into an array of colour planes. The leading bytes choose the
 * format, whose own check for completeness runs before Qt sees the data; then the size is checked,
 * the image read and its pixels rearranged. Any failure on this path is raised as an error, so the
 * caller's colours are assigned only after a full success.
 */
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <string_view>

#include <boost/crc.hpp>

#include <corvana/errors.h>
#include <corvana/images.h>

#include "services/qt/color_planes.h"
#include "services/qt/qt_scope.h"

namespace corvana {
namespace {

using namespace std::string_view_literals;

constexpr qint64 mostPixels = qint64{1} << 25;

/// A chunk is the length of its data, a type, the data, and a checksum of the last two. The decoder would
/// find the same faults, but print them.
bool hasSoundPngChunks(std::string_view file) {
    constexpr std::size_t signatureSize = 8, field = 4;
    for (std::size_t at = signatureSize; at + 3 * field <= file.size();) {
        // The content is the type and the data, which the checksum covers. A length beyond the
        // file is cut off by substr, and the position computed next then lies past the end, which
        // is tested before the checksum is read.
        const std::string_view content = file.substr(at + field, field + qFromBigEndian<quint32>(&file[at]));
        at += content.size() + 2 * field;
        boost::crc_32_type checksum;
        checksum.process_bytes(content.data(), content.size());
        if (at > file.size() || checksum() != qFromBigEndian<quint32>(&file[at - field])) return false;
        if (content == "IEND") return true;
    }
    return false;
}

/// Most decoders make up what a file lacks, so its end is checked first.
struct Format {
    const char* name;
    std::string_view signature;
    bool (*isComplete)(std::string_view file);
};

// The JPEG check looks for an end marker after the last scan header, so that one closing an
// embedded thumbnail does not count. The GIF ending contains a zero byte and needs the sv literal,
// as a plain string would stop there.
constexpr Format formats[] = {
    {"png", "\x89PNG", hasSoundPngChunks},
    {"jpeg", "\xFF\xD8",
     [](std::string_view file) { return file.find("\xFF\xD9", file.rfind("\xFF\xDA")) != file.npos; }},
    {"gif", "GIF8", [](std::string_view file) { return file.ends_with("\0;"sv); }},
    {"bmp", "BM",
     [](std::string_view file) {
         return file.size() >= 6 && qFromLittleEndian<quint32>(&file[2]) <= file.size();
     }},
};

[[noreturn]] void failAsDamaged() {
    fail("CORVANA:imagebytes:Damaged", "The image is cut short or damaged.");
}

QImage readImage(std::string_view file, const QtScope& qt) {
    const Format* format =
        std::ranges::find_if(formats, [&](const Format& known) { return file.starts_with(known.signature); });
    if (format == std::end(formats))
        fail("CORVANA:imagebytes:UnknownFormat", "The bytes must be those of a PNG, JPEG, BMP or GIF file.");
    if (!format->isComplete(file)) failAsDamaged();

    QBuffer buffer;
    // The buffer refers to the caller's bytes without copying them, so they must outlast the
    // reader.
    buffer.setData(QByteArray::fromRawData(file.data(), std::ssize(file)));
    QImageReader reader(&buffer, format->name);
    // Keeps Qt to the format whose check has just passed, instead of letting it try others.
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isEmpty()) failAsDamaged();
    // Tested before reading, so that a small file claiming a huge size is refused before its
    // pixels are allocated. The product is taken in 64 bits because it could overflow an int.
    if (qint64{size.width()} * size.height() > mostPixels)
        fail("CORVANA:imagebytes:TooLarge", "An image may have ", std::to_string(mostPixels),
             " pixels at most.");

    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    // A decoder may complain and still return an image, so two of its messages count as damage
    // too. A failed read stays null through the conversion.
    if (image.isNull() || qt.heard("premature end") || qt.heard("bad Huffman")) failAsDamaged();
    return image;
}

ArrayPtr colorPlanes(const QImage& image) {
    const std::size_t rows = image.height(), columns = image.width(), plane = rows * columns;
    ArrayPtr colors = mxCreateNumericArray({rows, columns, 3}, mxClassID::uint8);
    const std::span<std::uint8_t> bytes = mxMutableElements<std::uint8_t>(colors.get());
    for (std::size_t row = 0; row < rows; ++row) {
        const auto* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(row)));
        // Qt stores pixels by rows and the array by columns, so neighbours in a row lie a column's
        // height apart. In an image of 2 rows and 3 columns, row 1 fills places 1, 3 and 5 of each
        // plane.
        for (std::size_t at = row; at < plane; at += rows) storeInPlanes(*pixel++, bytes, at);
    }
    return colors;
}

class ImageDecoder final : public graphics::QtInterface {
public:
    void decode(gui_objects::CData& colors, std::span<const std::uint8_t> bytes) const override {
        // Must exist before the reading starts and last through it, since readImage() asks it
        // which messages came up.
        const QtScope qt;
        const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        colors = gui_objects::CData(colorPlanes(readImage(file, qt)));
    }
};

}  // namespace
}  // namespace corvana

std::shared_ptr<graphics::QtInterface> graphics::getQtInterface() {
    return std::make_shared<corvana::ImageDecoder>();
}
