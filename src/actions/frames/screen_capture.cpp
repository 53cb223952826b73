#include <corvana/event_queue.h>
#include <corvana/images.h>
#include <corvana/services.h>

#include "actions/frames/movie_frames.h"
#include "bridge/external_call_adapter.h"
#include "bridge/properties.h"

using namespace vqbuiltins;
using graphics::datatype::Position;
using graphics::datatype::Units;
using gui_objects::Rectangle2i;

namespace {

using RectangleOffScreen = Message<"CORVANA:capturescreen", "RectangleMustBeAtLeastPartiallyOnScreen">;

Rectangle2i wholePixels(const Position& position) {
    return gui_objects::asRectangle2i(position.asRectangle2d());
}

Position requestedPosition(const mxArray* array) {
    const zobj::COSTypeConversion* conversion =
        zobj::COSTypeRepository::getConversion("any"_name, "corvana.graphics.datatype.Position"_name);
    return Position(conversion->forward(array));
}

Position screenInPixels() {
    const zobj::COSInterfacePtr root = getExternalCallAdapter().getRootInstance();
    const auto sizeInfo = vqutils::SizeInfoProvider::of(root);
    if (!sizeInfo) return {};
    // "ScreenSize" follows the root's units.
    const bool inPixels = static_cast<Units>(readProperty(root, "Units"_name).code()) == Units::pixels;
    return Position(inPixels ? readProperty(root, "ScreenSize"_name)
                             : readProperty(sizeInfo->getUnitPos(), "Position"_name));
}

/// From pixels counted from 1 at the bottom left to pixels counted from 0 at the top left.
Rectangle2i fromTopLeft(const Rectangle2i& rectangle, std::int32_t screenHeight) {
    const std::int32_t left = rectangle.getXMin() - 1;
    const std::int32_t top = screenHeight - rectangle.getYMax() + 1;
    return {left, top, left + rectangle.getWidth(), top + rectangle.getHeight()};
}

}  // namespace

void vqGetframe(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (svFeatureEntry* usage = svFindFeatureEntry("CaptureScreenCount")) ++usage->count;
    checkArgumentCounts(nlhs, 1, nrhs, 2, 2);
    plhs[0] = createFrame().release();
    svWS_ProcessPendingEvents();

    const Rectangle2i requested = wholePixels(requestedPosition(prhs[1]));
    const Rectangle2i screen = wholePixels(screenInPixels());
    Rectangle2i part = fromTopLeft(requested, screen.getHeight());
    if (!guiSectRect(part, fromTopLeft(screen, screen.getHeight()), part)) raiseError<RectangleOffScreen>();

    const std::size_t width = part.getWidth(), height = part.getHeight();
    ArrayPtr pixels = mxCreateNumericArray({width, height, 3}, mxClassID::uint8);
    GetframeJava(part, mxMutableElements<std::uint8_t>(pixels.get()));
    mxSetField(plhs[0], 0, "cdata", std::move(pixels));
}
