// The virtual screen. It keeps no pixels: the part that is asked for is painted from the object tree.
#include <QImage>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <corvana/errors.h>
#include <corvana/images.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>

#include "graphics/units.h"
#include "interpreter/functions.h"
#include "services/qt/color_planes.h"
#include "services/qt/plot_painter.h"
#include "services/qt/qt_scope.h"

using namespace corvana;
using gui_objects::Rectangle2i;

namespace {

constexpr QRgb desktopColor = qRgb(64, 64, 64);
// Every capture must lie within these bounds, and the height also turns upward coordinates into
// rows counted from the top.
constexpr QRect wholeScreen(0, 0, static_cast<int>(screenSize.width), static_cast<int>(screenSize.height));

/// In whole pixels from the top left of the screen.
QRectF inPixels(const gui_objects::Rectangle2d& area) {
    // Areas count upward from the bottom of the screen while Qt counts rows downward, so the upper
    // edge becomes the top row. On a screen 1000 pixels high, an area from y = 100 to y = 300
    // starts at row 700 and is 200 rows high.
    const Rectangle2i pixels = gui_objects::asRectangle2i(area);
    return QRect(pixels.getXMin(), wholeScreen.height() - pixels.getYMax(), pixels.getWidth(),
                 pixels.getHeight());
}

/// Paints figures, the containers in them and their axes, older siblings first. Each object is placed in the
/// frame of its parent, so that no walk goes back up the tree.
void paintWindows(QPainter& painter, const GraphicsObject& root, const QRectF& part) {
    // An object still to be painted, with the part of the screen its ancestors leave visible and
    // the frame of its parent. Children of the root have no frame.
    struct Pending {
        zobj::COSInterfacePtr object;
        QRectF visible;
        std::optional<ScreenFrame> within;
    };
    std::vector<Pending> pending;
    const auto addChildrenOf = [&](const GraphicsObject& parent, const QRectF& visible,
                                   const std::optional<ScreenFrame>& within) {
        for (auto& child : parent.children(GraphicsObject::Listing::all))
            pending.push_back({child, visible, within});
    };
    for (addChildrenOf(root, part, std::nullopt); !pending.empty();) {
        // Copied, not referenced: pop_back destroys the entry, and addChildrenOf may move the
        // vector's storage. Taking entries from the back paints the child listed last first, and a
        // container's children before its remaining siblings.
        const auto [held, visible, within] = pending.back();
        pending.pop_back();
        GraphicsObject& object = asGraphics(*held);
        // An object can be deleted after it was queued, because painting another one reads
        // properties and that may run listeners. An empty visible part rules out the whole
        // subtree.
        if (object.isDeleted() || visible.isEmpty()) continue;
        const std::optional<ScreenPlace> place = placeOnScreen(object, within);
        if (!place) continue;

        const QRectF area = inPixels(place->area);
        // This replaces the clip that the previous object left behind.
        painter.setClipRect(visible);
        // Axes are handed over before "Visible" is looked at, and their children are not queued,
        // since PlotPainter paints them.
        if (object.isA("corvana.graphics.axis.Axes"_name)) {
            PlotPainter(painter, object, area, visible).paint();
        } else if (object.stored("Visible"_name).isOn()) {
            const auto background =
                object.isA("corvana.ui.Figure"_name) ? "Color"_name : "BackgroundColor"_name;
            // A transparent colour leaves what is already painted underneath.
            if (object.isA("corvana.ui.internal.mixin.CanvasHostMixin"_name) &&
                object.findProperty(background))
                painter.fillRect(area, colorOf(object, background));
            // Reached only for visible objects, so hiding a container hides all it holds. The
            // intersection keeps children from painting outside any ancestor.
            addChildrenOf(object, area & visible, place->frame);
        }
    }
}

QImage paintScreen(const QRect& part) {
    QImage image(part.size(), QImage::Format_RGB32);
    if (image.isNull()) mxErrMsg(mxErrorNumber::outOfMemory);
    image.fill(desktopColor);
    if (const GraphicsObject* root = graphicsRoot()) {
        // The painter must be gone before the image is returned, hence the inner block.
        QPainter painter(&image);
        // Everything below paints in screen coordinates. For a part that starts at (100, 50), that
        // screen pixel lands on (0, 0) of the image.
        painter.translate(-part.topLeft());
        paintWindows(painter, *root, part);
    }
    return image;
}

/// writeCapture(pixels, file) saves what was captured, a width-by-height-by-3 uint8 array, as a PNG file.
void writeCapture(const Call& call) {
    call.expectInputs(2, 2);
    const std::span<const std::uint8_t> bytes = mxElements<std::uint8_t>(call[0]);
    const std::span<const std::size_t> size = mxGetDimensions(call[0]);
    const std::string file = matrix::get_string(call[1]);
    // The number of dimensions is tested first so that size[2] exists, and the bounds make the
    // casts to int below lossless. A width or height of zero passes, gives a null image and ends
    // in the CannotWrite error.
    if (size.size() != 3 || size[2] != 3 || std::cmp_greater(size[0], wholeScreen.width()) ||
        std::cmp_greater(size[1], wholeScreen.height()))
        fail("CORVANA:writeCapture:NoCapture", "The pixels must be those of a capture of the screen.");

    const QtScope qt;
    QImage image(static_cast<int>(size[0]), static_cast<int>(size[1]), QImage::Format_RGB32);
    auto* colors = reinterpret_cast<QRgb*>(image.bits());
    const std::size_t plane = image.sizeInBytes() / sizeof(QRgb);
    // The first dimension is the width, so the array's order is that of the image's rows. With 2
    // by 2 pixels a plane has 4 bytes, and pixel 1 takes its colours from bytes 1, 5 and 9.
    for (std::size_t k = 0; k < plane; ++k)
        colors[k] = qRgb(bytes[k], bytes[k + plane], bytes[k + 2 * plane]);
    if (!image.save(QString::fromStdString(file), "png"))
        fail("CORVANA:writeCapture:CannotWrite", "The file '", file, "' cannot be written.");
}

const Module captureFunctions([] { defineFunction("writeCapture", writeCapture); });

}  // namespace

bool guiSectRect(const Rectangle2i& first, const Rectangle2i& second, Rectangle2i& overlap) {
    // Rectangles that only touch, such as x from 0 to 10 and from 10 to 20, share a width of 0 and
    // do not overlap. `overlap` is then left as it was.
    const Rectangle2i shared(
        std::max(first.getXMin(), second.getXMin()), std::max(first.getYMin(), second.getYMin()),
        std::min(first.getXMax(), second.getXMax()), std::min(first.getYMax(), second.getYMax()));
    if (shared.getWidth() <= 0 || shared.getHeight() <= 0) return false;
    overlap = shared;
    return true;
}

void GetframeJava(const Rectangle2i& part, std::span<std::uint8_t> pixels) {
    // Unlike the areas of objects, `part` already counts from the top of the screen, so nothing is
    // flipped.
    const QRect area(part.getXMin(), part.getYMin(), part.getWidth(), part.getHeight());
    const std::size_t plane = pixels.size() / 3;
    // The bounds are tested before the product, which therefore stays small. A part of 2 by 2
    // pixels needs exactly 12 bytes.
    if (area.isEmpty() || !wholeScreen.contains(area) ||
        std::ssize(pixels) != 3 * area.width() * area.height())
        fail("CORVANA:capturescreen:InvalidPart", "The part must be within the screen, and fit the array.");

    const QtScope qt;
    const QImage image = paintScreen(area);
    // Rows of 32-bit pixels have no padding, so the image is already in the array's order.
    const auto* colors = reinterpret_cast<const QRgb*>(image.constBits());
    for (std::size_t k = 0; k < plane; ++k) storeInPlanes(colors[k], pixels, k);
}
