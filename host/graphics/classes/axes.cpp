/*
 * Defines the classes of axes, with the chart and layout classes, and the table of dimensions
 * behind their X, Y and Z properties. What all axes share is defined once on the abstract class;
 * the Cartesian class then adds a set of properties for each entry of Dimension::all(). Titles and
 * labels are made by their getters on first read, and limits are worked out at each read. The
 * getters keep references to the label and dimension tables, so these must outlive the classes.
 */
#include "graphics/axes.h"

#include <algorithm>

#include <corvana/coded_arrays.h>
#include <corvana/datatypes.h>
#include <corvana/machine.h>
#include <corvana/rulers.h>
#include <corvana/values.h>

#include "graphics/data_types.h"
#include "graphics/units.h"

using namespace corvana;
using namespace zobj;

namespace {

constexpr std::string_view currentAxesMixin = "corvana.graphics.mixin.CurrentAxes";

/// Where a title or label starts out, in fractions of the plot box.
struct Label {
    // This is the name of the axes property that holds the text, and also the stem of its "_IS"
    // companion.
    std::string_view property;
    double x;
    double y;
    std::string_view verticalAlignment;
    double rotation;
};

// At a height of 1.02 with its bottom edge as anchor, the title stands just above the plot box.
// The X label at -0.07 hangs from its top edge below the box.
constexpr Label title{"Title", 0.5, 1.02, "bottom", 0};
// The order must be that of Dimension::all(), since addDimension picks the label by the
// dimension's index.
constexpr Label axisLabels[] = {
    {"XLabel", 0.5, -0.07, "top", 0},
    {"YLabel", -0.08, 0.5, "bottom", 90},
    {"ZLabel", 1.02, 0.5, "top", 90},
};

/// Null until the label is made, and after it is deleted or moved away.
COSInterfacePtr existingLabel(COSInterface& axes, COSInternedBase property) {
    GraphicsObject* text = asGraphics(axes.stored(property).object());
    // Comparing the parent makes a text that now belongs to other axes count as missing, so the
    // next read of the property makes a fresh one.
    return text && text->parent() == &axes ? text : nullptr;
}

// Makes the text with its parent still unset, gives it its place and look, and attaches it last,
// so the axes never hold a half-prepared label.
COSInterfacePtr makeLabel(GraphicsObject& axes, const Label& label) {
    COSInterfacePtr text = classNamed(classes::text)->allocate();
    text->set("HandleVisibility"_name, "off");
    // The units come before the position, so that its numbers are taken as fractions of the plot
    // box.
    text->set("Units"_name, "normalized");
    text->set("Position_I"_name, row({label.x, label.y}));
    text->set("HorizontalAlignment_I"_name, "center");
    text->set("VerticalAlignment_I"_name, label.verticalAlignment);
    text->set("Rotation_I"_name, label.rotation);
    // The text is marked before it is attached, so it is already a component when it joins the
    // children of the axes.
    asGraphics(*text).markAsComponent();
    asGraphics(*text).attachTo(&axes);
    return text;
}

/// The property makes its text on first use; its companion with "_IS" only looks.
void addLabel(ClassBuilder& axesClass, const Label& label) {
    // The getters copy the interned name but refer to the label, so callers must pass one with
    // static lifetime, as title and axisLabels are.
    const COSInternedBase name = internal::makeInterned(label.property);
    axesClass.property(label.property, types::objectOf({classes::text}), empty(), computed)
        .getter([name, &label](COSInterface& axes) {
            // Axes that are invalid get no new label; the read then gives an empty value.
            // Otherwise the new text is stored first, and the lookup below finds it like an older
            // one.
            if (!existingLabel(axes, name) && !axes.isInvalid())
                axes.store(name, COSValue(makeLabel(asGraphics(axes), label)));
            return types::objectOrEmpty(existingLabel(axes, name));
        })
        .property(concat(label.property, "_IS"), types::objectOf({classes::text}), empty(), computed | hidden)
        .getter([name](COSInterface& axes) { return types::objectOrEmpty(existingLabel(axes, name)); });
}

Value asRow(Limits limits) { return row({limits.lower, limits.upper}); }

// The limits are computed as numbers and then handed to the ruler, so the result need not be
// numeric when the ruler measures something else.
Value limitsInRulerTerms(COSInterface& axes, const Dimension& dimension) {
    const auto ruler = graphics::axis::decorator::Ruler::of(Value(rulerOf(axes, dimension)));
    return ruler.value().makeNonNumeric(asRow(automaticLimits(asGraphics(axes), dimension)));
}

void addDimension(ClassBuilder& axesClass, const Dimension& dimension) {
    // For the letter "X" this gives names such as "XColor" and "XTick". It refers to local state
    // and is used only while the class is being built, unlike the getters.
    const auto named = [&](std::string_view suffix) { return concat(dimension.letter, suffix); };
    axesClass.property(dimension.sample.text(), types::any(), empty(), hidden | noDefault)
        .property(dimension.ruler.text(), types::any(), empty(), computed | hidden)
        .getter([&dimension](COSInterface& axes) { return rulerOf(axes, dimension); })
        .property(dimension.lim.text(), types::limits(), row({0, 1}), withMode)
        .getter([&dimension](COSInterface& axes) { return limitsInRulerTerms(axes, dimension); })
        .property(dimension.scale.text(), types::oneOf({"linear", "log"}), "linear", withMode)
        .property(dimension.dir.text(), types::oneOf({"normal", "reverse"}), "normal", withMode)
        .property(named("Color"), types::color({"none"}), row({0.2, 0.2, 0.2}), withMode)
        .property(named("Tick"), types::dataVector(), empty(), withMode)
        .property(named("MinorTick"), types::onOff(), "off", withMode)
        .property(named("Grid"), types::onOff(), "off");
    addLabel(axesClass, axisLabels[dimension.index]);
}

Value hasNonNumericData(COSInterface& axes) {
    // One dimension with coded values is enough: plain numbers in X and Y with coded ones in Z
    // give "on".
    return graphics::datatype::onOffValue(std::ranges::any_of(Dimension::all(), [&](const Dimension& each) {
        return codingOf(axes.stored(each.sample)) != Coding::none;
    }));
}

void defineAbstractAxes() {
    ClassBuilder axes =
        defineClass(classes::abstractAxes,
                    {classes::treeNode, classes::worldGroup, classes::defaultsHolder, currentAxesMixin,
                     classes::positionedWithInsets, classes::colorOrderOwner, classes::lettered});
    // Narrows the inherited "Parent" to canvas hosts, which then applies to the Cartesian and
    // polar axes as well.
    axes.abstract()
        .changeType("Parent", types::objectOf({classes::canvasHost}))
        .property("Color", types::color({"none"}), "white", withMode)
        .property("NextPlot", types::oneOf({"add", "replace", "replacechildren", "replaceall"}), "replace")
        .property("View", types::vectorOf(2), row({0, 90}))
        .property("Layer", types::oneOf({"bottom", "top"}), "bottom")
        .property("LineWidth", types::positiveNumber(), 0.5)
        .property("SortMethod", types::oneOf({"depth", "childorder"}), "childorder", withMode)
        .property("CLim", types::limits(), row({0, 1}), withMode)
        .getter([](COSInterface& self) { return asRow(automaticColorLimits(asGraphics(self))); });
    // The title belongs to the abstract class, so polar axes have one too, while the X, Y and Z
    // labels come only with addDimension.
    addLabel(axes, title);
}

void defineCartesianAxes() {
    ClassBuilder axes =
        defineGraphicsClass(classes::cartesianAxes, "axes", {classes::abstractAxes, classes::baselineOwner});
    axes.property("Box", types::onOff(), "off", withMode)
        .property("CameraPosition", types::vectorOf(3), row({0.5, 0.5, 10}), withMode)
        .property("HasNonNumericData", types::onOff(), "off", computed | hidden)
        .getter(hasNonNumericData);
    // Bound by reference, since a copy made for each turn would leave the getters with dangling
    // references.
    for (const Dimension& dimension : Dimension::all()) addDimension(axes, dimension);

    // It shares the type name "axes" with its base class, which is why getClassNameMap has to
    // settle that name explicitly. Only the default of "NextPlot" differs here.
    defineGraphicsClass("corvana.ui.control.UIAxes", "axes", {classes::cartesianAxes})
        .changeDefault("NextPlot", "replacechildren");
}

/// Lines in polar axes hold their angles as X data and their radii as Y data.
void definePolarAxes() {
    // Derives from the abstract axes directly and so has none of the X, Y and Z properties that
    // addDimension creates.
    defineGraphicsClass("corvana.graphics.axis.PolarAxes", "polaraxes", {classes::abstractAxes})
        .property("DisabledInteractions", types::any(), cell({}), hidden | noDefault);
}

// Base classes come first: the mixin before the abstract axes and the chart, and the abstract axes
// before the Cartesian and polar ones.
const Module axesClasses([] {
    defineClass(currentAxesMixin).abstract();
    defineAbstractAxes();
    defineCartesianAxes();
    definePolarAxes();
    defineGraphicsClass(classes::chart, "chart",
                        {classes::treeNode, currentAxesMixin, classes::positionedWithInsets})
        .changeType("Parent", types::objectOf({classes::canvasHost}));
    defineGraphicsClass("corvana.graphics.layout.Layout", "layout", {classes::treeNode})
        .changeType("Parent", types::objectOf({classes::canvasHost}));
});

// The letter "X" gives names such as "XData", "XLim" and "XRulerSample", while the ruler's name
// puts the letter in the middle: "ActiveXRuler".
Dimension makeDimension(std::size_t index, std::string_view letter) {
    const auto named = [letter](std::string_view suffix) {
        return internal::makeInterned(concat(letter, suffix));
    };
    return {.index = index,
            .letter = letter,
            .data = named("Data"),
            .limInclude = named("LimInclude"),
            .lim = named("Lim"),
            .scale = named("Scale"),
            .dir = named("Dir"),
            .ruler = internal::makeInterned(concat("Active", letter, "Ruler")),
            .sample = named("RulerSample")};
}

}  // namespace

const std::array<Dimension, 3>& Dimension::all() {
    // Built at the first call, so it is ready for static initialisers in other source files
    // whatever their order. The addresses stay the same from then on, as the getters in
    // addDimension require.
    static const std::array dimensions{makeDimension(0, "X"), makeDimension(1, "Y"), makeDimension(2, "Z")};
    return dimensions;
}
