// The pointer and the keyboard, and what follows them.
#include <algorithm>
#include <cmath>
#include <optional>

#include <corvana/errors.h>
#include <corvana/event_queue.h>
#include <corvana/interaction.h>
#include <corvana/machine.h>
#include <corvana/values.h>
#include <corvana/waiting.h>

#include "graphics/types.h"
#include "graphics/units.h"
#include "interpreter/machine_state.h"

using namespace corvana;
using namespace zobj;
using gui_objects::Point2d;
using gui_objects::Rectangle2d;

namespace {

// Indexed by the value of PointerAction, so the order here must follow that enumeration.
constexpr std::string_view pointerEvents[] = {"WindowMousePress", "WindowMouseMotion", "WindowMouseRelease"};

// The state that the callbacks of postPointerEvent write and that rbbox, dragrect and hittest
// read.
struct Pointer {
    // The button can only be down once an event has set the figure, so testing it first protects
    // the dereference. A figure that is closed ends the drag without a release.
    bool isDragging() const { return isButtonDown && !figure->isInvalid(); }

    /// The figure that had the last pointer event.
    COSInterfacePtr figure;
    Point2d onScreen;
    bool isButtonDown = false;
};

/// Converts between the screen and a figure's coordinates. Without a figure, those are the screen's pixels.
class FigureCoordinates {
public:
    // The area and the units are read once, so later conversions do not follow a figure that moves
    // or changes its units.
    explicit FigureCoordinates(const COSInterfacePtr& figure) {
        if (!figure || figure->isDeleted()) return;
        area_ = *screenRectangle(*asGraphics(figure));
        units_ = unitsOf(*figure);
    }

    Point2d pixelToScreen(Point2d pixel) const {
        // A figure's pixels count from 1: pixel 1 of an area that starts at 100 lies at 100 on the
        // screen.
        return {area_.getXMin() + pixel.x - 1, area_.getYMin() + pixel.y - 1};
    }
    Point2d toScreen(Point2d point) const {
        const Position pixel = frame().convert({point.x, point.y, 0, 0}, units_, Units::pixels);
        return pixelToScreen({pixel.getX(), pixel.getY()});
    }
    /// The rectangle between two points of the screen.
    Position between(Point2d one, Point2d other) const {
        // Adding 1 undoes the offset of pixelToScreen. The minimum and the absolute difference
        // allow the two points in any order.
        const Position pixels(std::min(one.x, other.x) - area_.getXMin() + 1,
                              std::min(one.y, other.y) - area_.getYMin() + 1, std::abs(one.x - other.x),
                              std::abs(one.y - other.y));
        return frame().convert(pixels, Units::pixels, units_);
    }

private:
    UnitFrame frame() const { return {{area_.getWidth(), area_.getHeight()}}; }

    Rectangle2d area_{0, 0, screenSize.width, screenSize.height};
    Units units_ = Units::pixels;
};

// The result is never null, so callers may use it without a test.
COSInterfacePtr requireFigure(const mxArray* array) {
    GraphicsObject* figure = objectNamedBy(array);
    if (!figure || !figure->isA("corvana.ui.Figure"_name))
        fail("CORVANA:vq:FigureExpected", "A live figure is needed here.");
    return figure;
}

Point2d pointFrom(const mxArray* array) {
    const COSValue point = types::vectorOf(2)->forward(array);
    return {mxElements<double>(point)[0], mxElements<double>(point)[1]};
}

/// Gives where the pointer is when the button is released or the figure is closed.
Point2d followPointer() {
    // A reference, so that the condition sees what callbacks write while events are being
    // processed.
    const auto& pointer = machineState<Pointer>();
    services::svWS_ProcessEventsUntil([&] { return !pointer.isDragging(); });
    return pointer.onScreen;
}

// Shared by the three functions below, which have at most one output each. The counts are checked
// before any of them touches its inputs.
Call checkedCall(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[], std::size_t minimum,
                 std::size_t maximum) {
    if (nlhs > 1) matrix::detail::error_maxlhs();
    const Call call(nlhs, plhs, mxInputs(prhs, nrhs));
    call.expectInputs(minimum, maximum);
    return call;
}

struct Hit {
    GraphicsObject* object;
    ScreenPlace place;
};

/// Nothing when no child covers the point. The children are placed in the container's frame, so that going
/// down the tree never walks back up it.
std::optional<Hit> childAt(const GraphicsObject& container, const ScreenFrame& frame, Point2d point) {
    // Goes from the newest child to the oldest, so the newest wins where several cover the point.
    for (GraphicsObject* child = container.newestChild(); child; child = child->olderSibling()) {
        const std::optional<ScreenPlace> place = placeOnScreen(*child, frame);
        if (place && place->area.contains(point) && !child->isComponent() &&
            child->stored("Visible"_name).isOn())
            return Hit{child, *place};
    }
    return std::nullopt;
}

const Module figureEvents([] {
    ClassBuilder figure = extendClass(classes::figure).event("WindowKeyPress");
    for (const std::string_view event : pointerEvents) figure.event(event);
});

}  // namespace

void corvana::postPointerEvent(const mxArray* figure, PointerAction action, double x, double y) {
    // The capture runs requireFigure at once, so a bad figure fails in the caller and not later in
    // the callback.
    postCallback([target = requireFigure(figure), action, x, y] {
        // The figure may have been closed between posting and running.
        if (target->isInvalid()) return;
        auto& pointer = machineState<Pointer>();
        pointer.figure = target;
        pointer.onScreen = FigureCoordinates(target).pixelToScreen({x, y});
        // A move leaves the button as it was, so a drag lasts through any number of moves.
        if (action != PointerAction::move) pointer.isButtonDown = action == PointerAction::press;
        // The shared state is already up to date here, so a listener that asks for the pointer
        // gets this event's place.
        target->notify(internal::makeInterned(pointerEvents[static_cast<std::size_t>(action)]),
                       structure({{"Point", row({x, y})}}));
    });
}

void corvana::postKeyPress(const mxArray* figure, std::string key, KeyRole role) {
    postCallback([target = requireFigure(figure), key = std::move(key), role] {
        target->notify("WindowKeyPress"_name, structure({{"Key", key},
                                                         {"IsModifier", role == KeyRole::modifier},
                                                         {"IsMenuShortcut", role == KeyRole::menuShortcut}}));
    });
}

// Gathers in presses_ what is pressed on the figure from construction to destruction. The
// listeners capture this, so the observer must stay at one address while they are connected.
FigureButtonPressedObserver::FigureButtonPressedObserver(COSInterfacePtr figure)
    : figure_(std::move(figure)) {
    // An invalid figure gets no listeners, and the destructor then has nothing to disconnect.
    if (figure_->isInvalid()) return;
    listeners_.push_back(figure_->addListener("WindowMousePress"_name, [this](const COSEvent&) {
        // Asked at each press, not once when the listener is added.
        if (!observesOnlyKeys()) presses_.button = true;
    }));
    listeners_.push_back(figure_->addListener("WindowKeyPress"_name, [this](const COSEvent& event) {
        const auto says = [&](std::string_view field) {
            // An event without data answers no to both questions and so counts as an ordinary key.
            return event.data && mxIsLogicalScalarTrue(mxGetField(event.data, 0, field));
        };
        // A callback may work off several events before the wait looks; a key that counts must not get lost.
        if (presses_.key && !presses_.keyIsModifier && !presses_.keyIsMenuShortcut) return;
        // Reached for the first key, or when the one on record was a modifier or a menu shortcut.
        // After a modifier, a letter therefore replaces it.
        presses_.key = true;
        presses_.keyIsModifier = says("IsModifier");
        presses_.keyIsMenuShortcut = says("IsMenuShortcut");
    }));
}

FigureButtonPressedObserver::~FigureButtonPressedObserver() {
    // Without this, a later event of the figure would call into a destroyed observer.
    for (const auto& listener : listeners_) listener->disconnect();
}

// Takes an optional initial rectangle and an optional fixed corner, in the figure's units. During
// a drag it waits and gives the rectangle between the fixed corner and the place of release;
// otherwise it gives the initial one at once.
void UIFigureInterface::rbbox(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    const Call call = checkedCall(nlhs, plhs, nrhs, prhs, 0, 2);
    // A copy, because callbacks change the shared pointer while followPointer waits.
    const Pointer start = machineState<Pointer>();
    const FigureCoordinates figure(start.figure);

    // Without an input the rectangle has no size and sits at the pointer.
    const Position initial = call.size() > 0 ? Position(types::position()->forward(call[0]))
                                             : figure.between(start.onScreen, start.onScreen);
    // The corner defaults to the x and y of the initial rectangle.
    const Point2d fixed = call.size() > 1 ? pointFrom(call[1]) : Point2d{initial.getX(), initial.getY()};
    call.give(
        (start.isDragging() ? figure.between(figure.toScreen(fixed), followPointer()) : initial).value());
}

// Shifts every rectangle by the distance the pointer travels until the drag ends. Sizes stay as
// they are.
void UIFigureInterface::dragrect(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    const Call call = checkedCall(nlhs, plhs, nrhs, prhs, 1, 1);
    if (!mxIsPlainDouble(call[0]) || mxGetN(call[0]) != 4)
        fail("CORVANA:dragrect:BadRectangles",
             "Give a real matrix with a row of four numbers for each rectangle.");
    // Copied by value before the wait; a reference would move along with the pointer and make the
    // shift zero.
    const Point2d start = machineState<Pointer>().onScreen;
    const Point2d end = followPointer();

    ArrayPtr rectangles = mxCreateSharedDataCopy(call[0]);
    const std::size_t count = mxGetM(call[0]);
    const std::span<double> entries = mxMutableElements<double>(rectangles.get());
    // Elements are stored column by column. With two rectangles, entries 0 and 1 are x, entries 2
    // and 3 are y, and the last four are left alone.
    for (double& x : entries.first(count)) x += end.x - start.x;
    for (double& y : entries.subspan(count, count)) y += end.y - start.y;
    call.give(std::move(rectangles));
}

// Finds the innermost visible object at a point, which is the figure itself when no child covers
// it. The figure defaults to the current one and the point to the pointer's place.
void UIFigureInterface::hittest(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    const Call call = checkedCall(nlhs, plhs, nrhs, prhs, 0, 2);
    const COSInterfacePtr figure =
        requireFigure(call.size() > 0 ? call[0] : graphicsRoot()->get("CurrentFigure"_name).get());
    // A given point is in the figure's units and must be converted; the pointer's place is already
    // on the screen.
    const Point2d point = call.size() > 1 ? FigureCoordinates(figure).toScreen(pointFrom(call[1]))
                                          : machineState<Pointer>().onScreen;
    // Each round steps into the newest child that covers the point and takes over its frame, until
    // there is none. A figure without a place on the screen makes value() throw.
    Hit hit{asGraphics(figure), placeOnScreen(*asGraphics(figure)).value()};
    while (const std::optional<Hit> inner = childAt(*hit.object, hit.place.frame, point)) hit = *inner;
    call.give(COSInterfacePtr(hit.object));
}
