#pragma once

#include <QFont>
#include <QPainterPath>
#include <QSizeF>
#include <QStringList>

#include <corvana/typography.h>

namespace corvana {

/// Lines of text in a font, in pixels. Use one within a QtScope.
class TextBlock {
public:
    TextBlock(std::span<const std::u16string> lines, const pf::graphics::FontInfo& font);

    QSizeF size() const;
    /// The glyphs, from the top left of the block. `alignment` is 0 for flush left and 1 for flush right.
    QPainterPath outline(double alignment) const;

private:
    QStringList lines_;
    /// Qt's sizes are whole pixels, so the text is set large and then scaled.
    QFont font_;
    double scale_;
};

}  // namespace corvana
