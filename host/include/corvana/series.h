// How the lines of an axes take turns with its colours and line styles.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <corvana/zobj.h>

namespace graphics::datatype {

/// The value of "ColorOrderIndex" or "LineStyleOrderIndex".
class PositiveInteger {
public:
    explicit PositiveInteger(zobj::COSValue value) : value_(std::move(value)) {}

    /// 0 when there is no value.
    std::size_t getValue() const { return value_ ? static_cast<std::size_t>(value_.number()) : 0; }

private:
    zobj::COSValue value_;
};

/// The value of "SeriesIndex": a count from 1, 0 while the object has taken none, or the text "none".
class SeriesIndex {
public:
    explicit SeriesIndex(zobj::COSValue value) : value_(std::move(value)) {}

    std::optional<std::size_t> getNumericValue() const;

private:
    zobj::COSValue value_;
};

/// One entry of a line-style order. Either text may be empty.
class LineMarkerStyle {
public:
    /// Nothing unless the text is a LineSpec without a colour. Blanks are ignored.
    static std::optional<LineMarkerStyle> parse(std::string text);

    const std::string& getLineStyle() const { return lineStyle_; }
    const std::string& getMarkerStyle() const { return marker_; }

private:
    std::string lineStyle_;
    std::string marker_;
};

/// The value of "LineStyleOrder", which may have no entry.
class NLineStyles {
public:
    explicit NLineStyles(const zobj::COSValue& value);

    const std::vector<LineMarkerStyle>& getStyles() const { return styles_; }

private:
    std::vector<LineMarkerStyle> styles_;
};

}  // namespace graphics::datatype

namespace graphics::mixin {

/// A view of an object that has a "SeriesIndex".
class ColorOrderUser {
public:
    /// Nothing for null, for a deleted object and for one of another class.
    static std::optional<ColorOrderUser> of(const zobj::COSInterfacePtr& object);

    /// Gives the object the next series index of its axes. It keeps the one it has when that was set by hand,
    /// when its colour was, and outside axes. A plotted line also takes none once the axes' order indices
    /// were set: from then on, advancing them is up to whoever plots. Runs no listener.
    void assignSeriesIndex() const;

    datatype::SeriesIndex getSeriesIndex() const;

private:
    explicit ColorOrderUser(zobj::COSInterfacePtr object) : object_(std::move(object)) {}

    zobj::COSInterfacePtr object_;
};

}  // namespace graphics::mixin
