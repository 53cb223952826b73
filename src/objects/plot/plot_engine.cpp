/*
 * Turns one parsed plot call into finished graphics objects. createPlotObjects() sets the order:
 * parse, create the objects without a parent, draw them, and return them as an array. Between
 * these steps Plot keeps the objects in `series`, each with an index into the parsed LineSpecs.
 * draw() finds the parent, attaches the objects, and then styles them from a StyleCycle that
 * starts at the axes' orders; the axes' own view, scales and box come last.
 */
#include "objects/plot/plot_engine.h"

#include <algorithm>
#include <string>
#include <vector>

#include <corvana/datatypes.h>
#include <corvana/interpreter.h>
#include <corvana/values.h>

#include "bridge/external_call_adapter.h"
#include "bridge/handles.h"
#include "bridge/properties.h"
#include "objects/plot/style_orders.h"
#include "objects/plotparser/data_types.h"
#include "objects/plotparser/diagnostics.h"
#include "objects/plotparser/linespec.h"

using corvana::concat;
using corvana::Value;
using zobj::COSInterfacePtr;

namespace vqbuiltins {
namespace {

/// The objects of one call, from their creation to the finished plot.
///
/// Creation callbacks may delete any of them, or the axes; from styling on, what is gone is passed over.
class Plot {
public:
    Plot(ObjectSystem& givenSystem, AbstractPlotParser& givenParser, PlotKind givenKind)
        : objectSystem(givenSystem), parser(givenParser), kind(givenKind) {}

    void createObjects(const utInterruptMode& interrupts);
    void draw();
    ArrayPtr objectArray() const;

private:
    // Refers to the LineSpec by index rather than by pointer, since `lineSpecs` may move its
    // elements while it grows.
    struct Series {
        COSInterfacePtr object;
        /// Indexes `lineSpecs`.
        std::size_t lineSpec;
    };

    void setCoordinates(const COSInterfacePtr& object, std::size_t line);
    void findParentAndAxes();
    void attach(const COSInterfacePtr& object, std::size_t line);
    void linkToTable(const COSInterfacePtr& object, std::size_t line);
    void applyStyle(const COSInterfacePtr& object, const LineSpecParts& given, StyleCycle& cycle);
    void setExtraData(const COSInterfacePtr& object, std::size_t line);
    /// Answers whether the axes' order indices are still to be advanced.
    bool finishObjects(StyleCycle& cycle);
    void distributeToObjects(std::string_view property);
    void setUpAxes();
    void setBox(std::string_view state);

    void set(const COSInterfacePtr& object, std::string_view name, const Value& value) {
        objectSystem.setProperty(object, name, value);
    }

    ObjectSystem& objectSystem;
    AbstractPlotParser& parser;
    const PlotKind kind;
    // This initialiser and the next read `parser`, so it must stay declared above them, and
    // parsing must be over before a Plot is made. The array pointers are used again in attach()
    // and finishObjects().
    const std::vector<const mxArray*> pairs = parser.getPropertyValuePairs();
    // For a colour property named "Color" this is "Color_I", the name that applyStyle() writes
    // when the colour comes from the order.
    const std::string automaticColorProperty = parser.getColorPropertyName() + "_I";

    std::vector<Series> series;
    /// One for each run of lines with the same text; before any text, an empty one.
    std::vector<LineSpecParts> lineSpecs{LineSpecParts()};
    COSInterfacePtr parent;
    /// Null when the parent is in no axes.
    COSInterfacePtr axes;
};

void Plot::createObjects(const utInterruptMode& interrupts) {
    const std::size_t count = parser.getNumberOfLines();
    series.reserve(count);
    std::string_view lastText;
    for (std::size_t line = 0; line < count; ++line) {
        // A text is parsed only when it differs from that of the line before. For the texts "",
        // "r--", "r--", "b" the lines get the indices 0, 1, 1 and 2, where 0 is the empty entry
        // made in advance.
        if (const std::string_view text = parser.getLineSpec(line); text != lastText) {
            lineSpecs.push_back(requireLineSpec(text, LineSpecMode::plot));
            lastText = text;
        }
        COSInterfacePtr object = objectSystem.createObject(parser.getPackageName(), parser.getClassName());
        // Objects that show table variables get theirs in attach(), through linkToTable().
        if (parser.hasDataArguments()) setCoordinates(object, line);
        series.push_back({std::move(object), lineSpecs.size() - 1});
        // The objects have no parent yet, so giving up here leaves nothing half drawn in the axes.
        interrupts.throwIfInterruptsPendingAndOriginallyEnabled();
    }
}

void Plot::setCoordinates(const COSInterfacePtr& object, std::size_t line) {
    // Without X data the property is left unset instead of being written as empty, so the object
    // can go on supplying its own X.
    if (!parser.lineHasNoXData(line)) {
        set(object, "XData", parser.makeDataNonNumeric(parser.getLineXData(line), Dimension::x).get());
    }
    set(object, "YData", parser.makeDataNonNumeric(parser.getLineYData(line), Dimension::y).get());
}

void Plot::draw() {
    // Returning before the parent is sought means that a call without lines neither creates nor
    // prepares an axes.
    if (series.empty()) return;
    findParentAndAxes();
    // The rulers are matched to the data types before the first object with such data is attached.
    configureAxesForDataTypes(axes.get(), parser.getDataKindMask(), parser.getDataTypeMask());
    for (std::size_t line = 0; line < series.size(); ++line) attach(series[line].object, line);

    // The starting colour and style are read after the axes are prepared, so they reflect any
    // reset of the orders' indices.
    StyleCycle cycle = StyleCycle::of(objectSystem, axes);
    const bool mustWriteBack = finishObjects(cycle);
    if (series.size() > 1) {
        for (const char* property : {"DisplayName", "XDataSource", "YDataSource", "ZDataSource"}) {
            distributeToObjects(property);
        }
    }
    // Written back once, after all the lines have advanced the cycle, and only if the objects took
    // no series index themselves.
    if (mustWriteBack) cycle.writeBackOrderIndices(objectSystem, axes);
    setUpAxes();
}

void Plot::findParentAndAxes() {
    parent = parser.getParent();
    // Preparation is needed when no parent was given, or when the parent can be prepared and the
    // parser has not yet done so. Any other parent, such as a group, is used as it is.
    if (!parent || (derivesFromCurrentAxesMixin(parent) && !parser.isAxesPrepared())) {
        parent = parser.prepareParserAxes(parent.get());
    }
    axes = enclosingAxes(parent);
}

// The parent is set before the caller's pairs, so these are applied to an object that is already
// in place. A value that the object rejects is reported under the plot's own error identifier,
// with the original message.
void Plot::attach(const COSInterfacePtr& object, std::size_t line) {
    if (!parser.hasDataArguments()) linkToTable(object, line);
    objectSystem.setParent(object, parent);
    try {
        setPropertyValuePairs(object.get(), pairs);
    } catch (const UserException& rejection) {
        mxErrMsgIdAndTxt("CORVANA:plot:InvalidPropertyValue", "%s", rejection.GetMessageTxt().c_str());
    }
}

/// The object is told which variables to show; their data serves only to choose the rulers.
void Plot::linkToTable(const COSInterfacePtr& object, std::size_t line) {
    const COSInterfacePtr& source = parser.getDataSource();
    // The map holds the variables of all lines; the slice keeps those of this line, with a field
    // for each channel.
    const Value slice = getExternalCallAdapter().slice(parser.getDataMap(), line);
    const auto variable = [&](std::string_view channel) { return mxGetField(slice, 0, channel); };
    const auto data = [&](std::string_view channel) -> Value {
        return getExternalCallAdapter().getData(source, variable(channel));
    };

    const Value y = data("Y");
    Value x = corvana::empty();
    Value z;
    // Stays empty when the table is used without X, so that the inputs of configureAxes keep their
    // positions.
    if (!parser.isTableWithoutX()) {
        x = data("X");
        set(object, "XVariable", variable("X"));
    }
    set(object, "YVariable", variable("Y"));
    if (kind == PlotKind::plot3) {
        z = data("Z");
        set(object, "ZVariable", variable("Z"));
    }
    if (axes) {
        const Value target(axes);
        const mxArray* const inputs[] = {target, x, y, z};
        // The list always has room for Z. Its length tells the adapter whether to look at it: 3
        // for the axes, X and Y, and 4 with Z.
        getExternalCallAdapter().configureAxes({inputs, z ? 4U : 3U});
    }
    // The table may have been deleted in the meantime, and the variables are then left without a
    // source.
    if (isLiveObject(source)) set(object, "SourceTable", source);
}

bool Plot::finishObjects(StyleCycle& cycle) {
    // The answer of the last live object decides. If no object is live, the value stays true.
    bool mustWriteBack = true;
    for (std::size_t line = 0; line < series.size(); ++line) {
        const COSInterfacePtr& object = series[line].object;
        // Deletion is tested again before each later step too, because setting a property can run
        // code that deletes the object.
        if (!objectSystem.isValid(object)) continue;
        applyStyle(object, lineSpecs[series[line].lineSpec], cycle);
        mustWriteBack = objectSystem.assignSeriesIndex(object);
        if (parser.hasDataArguments()) setExtraData(object, line);

        // The caller's pairs are applied again, since they have the last word over the style.
        if (objectSystem.isValid(object)) setPropertyValuePairs(object.get(), pairs);
        // The creation callback runs last, when style, extra data and the caller's pairs are all
        // in place.
        if (objectSystem.isValid(object)) runCreateFcn(object);
    }
    return mustWriteBack;
}

/// What the LineSpec leaves open comes from the orders, through the properties that keep the modes automatic.
void Plot::applyStyle(const COSInterfacePtr& object, const LineSpecParts& given, StyleCycle& cycle) {
    // Either part, a line style or a marker, is enough to take the line out of the style cycle, as
    // "o" does. Its colour is judged separately below.
    const bool cyclesStyle = given.lineStyle.empty() && given.marker.empty();
    if (cyclesStyle) {
        const StyleCycle::Style style = cycle.style();
        set(object, "LineStyle_I", style.lineStyle);
        set(object, "Marker_I", style.marker);
    } else {
        set(object, "LineStyle", given.lineStyle);
        set(object, "Marker", given.marker);
    }

    const bool cyclesColor = given.color.empty();
    if (cyclesColor) {
        set(object, automaticColorProperty, cycle.color());
    } else {
        set(object, parser.getColorPropertyName(), given.color);
    }
    // The cycle is told which of the two this line took from the orders. For "r" the colour was
    // given and only the style was taken.
    cycle.advance(cyclesColor, cyclesStyle);
}

void Plot::setExtraData(const COSInterfacePtr& object, std::size_t line) {
    for (std::size_t extra = 0; extra < parser.getNumberOfExtraData(); ++extra) {
        Crvprotected_mxArray data = parser.getLineExtraData(line, extra);
        // An extra may exist for some lines and not for others; an empty one leaves the property
        // as it is.
        if (mxIsEmpty(data.get())) continue;
        const std::string& name = parser.getExtraDataName(extra);
        // Z data belong to a ruler and are converted like X and Y; the other extras are passed on
        // as the parser gives them.
        if (name == "ZData") data = parser.makeDataNonNumeric(std::move(data), Dimension::z);
        set(object, name, data.get());
    }
}

/// A text that the caller gave for all the lines is narrowed to each line's own column.
void Plot::distributeToObjects(std::string_view property) {
    using graphics::datatype::Mode;
    const auto isLive = [&](const Series& entry) { return objectSystem.isValid(entry.object); };
    // One live object can stand for all when the caller's input is examined, since every object
    // was given the same pairs.
    const auto first = std::ranges::find_if(series, isLive);
    if (first == series.end()) return;
    const zobj::COSValue mode = readProperty(first->object, internName(concat(property, "Mode")));
    // An automatic mode shows that the caller set no text, so there is nothing to share out.
    if (static_cast<Mode>(mode.code()) == Mode::automatic) return;

    const zobj::COSInternedBase name = internName(concat(property, "_I"));
    const Value common = readProperty(first->object, name);
    if (!common || mxIsEmpty(common)) return;

    const bool isDisplayName = property == "DisplayName";
    const Value use(isDisplayName ? "displayname" : "expression");
    // `line` is the position in the whole series, not among the live objects. If the first object
    // is gone, the second still gets column 2, because columns count from 1.
    for (std::size_t line = 0; line < series.size(); ++line) {
        if (!isLive(series[line])) continue;
        const COSInterfacePtr& object = series[line].object;
        // The display name is read from each object itself, whereas a data source uses the text of
        // the first live one.
        const Value text = isDisplayName ? Value(readProperty(object, name)) : common;
        set(object, name.text(), getExternalCallAdapter().getcolumn({text, Value(line + 1), use}));
    }
}

void Plot::setUpAxes() {
    // Without axes both questions in this method are answered false, so no property is set on a
    // null object.
    if (objectSystem.isNextPlotCodeOneOrThree(axes)) {
        // A 2-D plot restores the flat view only when the axes' properties are being reset. A 3-D
        // plot gets its own view at the end, whenever the axes are not held.
        if (!is3D(kind)) set(axes, "View", corvana::row({0, 90}));
        setBox(is3D(kind) ? "off" : "on");
        if (kind == PlotKind::fill) getExternalCallAdapter().setRulerLayerTop(Value(axes));
    }
    // Held axes keep their scales and view, so a logarithmic plot added to them follows the scales
    // already there.
    if (!objectSystem.isNextPlotCodeNonZero(axes)) return;
    if (hasLogX(kind)) {
        set(axes, "XScale", "log");
        set(axes, "XMinorTick", "on");
    }
    if (hasLogY(kind)) {
        set(axes, "YScale", "log");
        set(axes, "YMinorTick", "on");
    }
    if (is3D(kind)) set(axes, "View", corvana::row({-37.5, 30}));
}

void Plot::setBox(std::string_view state) {
    // Not every kind of axes has a box, so the property is looked up before it is written.
    if (objectSystem.hasBoxProperty(axes)) set(axes, "Box", state);
}

// Keeps one element for each line, in line order, including objects that a callback has deleted. A
// call without lines gives an empty column.
ArrayPtr Plot::objectArray() const {
    ArrayPtr array =
        objectSystem.createObjectArray(parser.getPackageName(), parser.getClassName(), series.size());
    for (std::size_t line = 0; line < series.size(); ++line) {
        objectSystem.setArrayElement(array.get(), line, series[line].object);
    }
    return zobjConvertArrayToExternal(array.get());
}

}  // namespace

void createPlotObjects(ObjectSystem& objectSystem, AbstractPlotParser& parser, int nlhs, mxArray** plhs,
                       int nrhs, const mxArray** prhs, PlotKind kind) {
    // An interrupt gets through only while no object is in the axes yet, and when the plot is complete.
    const utInterruptMode interrupts(utInterruptMode::off);
    // Parsing comes first because Plot reads the pairs and the colour property when it is
    // constructed. Raising the recorded error at once means that bad input creates no object.
    parser.parsePlotArguments(nrhs, prhs, true);
    raiseRecordedError(parser);

    Plot plot(objectSystem, parser, kind);
    plot.createObjects(interrupts);
    plot.draw();

    ArrayPtr objects = plot.objectArray();
    // The output is stored before the last interrupt check, which runs when the plot is already
    // complete.
    if (nlhs > 0) plhs[0] = objects.release();
    interrupts.throwIfInterruptsPendingAndOriginallyEnabled();
}

}  // namespace vqbuiltins
