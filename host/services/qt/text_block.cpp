/*
 * Measures lines of text and turns them into glyph outlines with Qt's font classes. A block lays
 * its text out at one fixed, large pixel size, and a single factor brings both measurements and
 * outlines to the size that the font asks for, so the two agree. getTextExtents opens the QtScope
 * that a block needs before it builds one.
 */
#include "services/qt/text_block.h"

#include <QFontMetricsF>
#include <QTransform>
#include <cmath>

#include <corvana/errors.h>

#include "graphics/units.h"
#include "services/qt/qt_scope.h"

using namespace pf::graphics;

namespace corvana {
namespace {

constexpr int layoutPixelSize = 256;

double pixelSize(const FontInfo& font) {
    // A resolution of 0 stands for that of the screen. At 96 pixels and 72 points to the inch, 12
    // points give 16 pixels and thus a scale of 16 / 256 = 0.0625.
    const double resolution = font.pixelsPerInch == 0 ? screenPixelsPerInch : font.pixelsPerInch;
    const double pixels = font.size * resolution / pointsPerInch;
    if (!std::isfinite(pixels) || font.size < 0 || resolution < 0)
        fail("CORVANA:vq:InvalidFontSize", "A font's size and resolution must be finite and not negative.");
    return pixels;
}

}  // namespace

TextBlock::TextBlock(std::span<const std::u16string> lines, const FontInfo& font)
    : font_(QString::fromStdU16String(font.name)), scale_(pixelSize(font) / layoutPixelSize) {
    // An empty string still yields one empty line, which keeps its height in the block.
    for (const std::u16string& line : lines) lines_ += QString::fromStdU16String(line).split('\n');
    font_.setPixelSize(layoutPixelSize);
    // Hinting would fit the glyphs to the pixel grid of the layout size, which means nothing after
    // scaling.
    font_.setHintingPreference(QFont::PreferNoHinting);
    font_.setBold(font.weight == FontWeight::bold);
    font_.setItalic(font.angle == FontAngle::italic);
}

QSizeF TextBlock::size() const {
    const QFontMetricsF metrics(font_);
    double width = 0;
    for (const QString& line : lines_) width = std::max(width, metrics.horizontalAdvance(line));
    return QSizeF(width, metrics.height() * static_cast<double>(lines_.size())) * scale_;
}

QPainterPath TextBlock::outline(double alignment) const {
    const QFontMetricsF metrics(font_);
    const double width = size().width() / scale_;
    QPainterPath path;
    // Keeps overlapping contours filled; the default rule would cut holes where they cross.
    path.setFillRule(Qt::WindingFill);
    double baseline = metrics.ascent();
    for (const QString& line : lines_) {
        // Text is placed by its baseline, so the first line sits one ascent below the top. With a
        // widest line of 100, a line of 60 and an alignment of 0.5, the line starts at 20.
        path.addText(alignment * (width - metrics.horizontalAdvance(line)), baseline, font_, line);
        baseline += metrics.height();
    }
    return QTransform::fromScale(scale_, scale_).map(path);
}

}  // namespace corvana

Size pf::graphics::getTextExtents(std::span<const std::u16string> lines, const FontInfo& font) {
    const corvana::QtScope qt;
    const QSizeF size = corvana::TextBlock(lines, font).size();
    return {size.width(), size.height()};
}
