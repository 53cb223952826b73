// Areas, bars, stairs, stems and error bars, their baselines, and the lines that have no data.
#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/charts.h"
#include "graphics/data_types.h"

using namespace corvana;
using namespace zobj;

namespace {

constexpr std::string_view series = "corvana.graphics.chart.primitive.internal.Series";
/// Mixins: "Color" with a line style; a filled series that has peers; a series that stands on a baseline.
constexpr std::string_view coloredLine = "corvana.graphics.mixin.ColoredLine";
constexpr std::string_view filledSeries = "corvana.graphics.mixin.FilledSeries";
constexpr std::string_view baselineUser = "corvana.graphics.mixin.BaselineUser";
constexpr std::string_view baseline = "corvana.graphics.axis.decorator.Baseline";

/// The axes makes each baseline on first use.
void addBaseline(ClassBuilder& owner, COSInternedBase name) {
    owner.property(name.text(), types::objectOf({baseline}), empty(), computed | hidden)
        .getter([name](COSInterface& axes) {
            COSInterfacePtr line = axes.stored(name).object();
            if (line && asGraphics(*line).parent() == &axes) return types::objectOrEmpty(line);
            if (axes.isInvalid()) return types::objectOrEmpty({});
            line = makeDetached(baseline, {});
            asGraphics(*line).markAsComponent();
            asGraphics(*line).attachTo(&asGraphics(axes));
            axes.store(name, COSValue(line));
            return COSValue(line);
        });
}

/// Null outside Cartesian axes.
COSInterfacePtr baselineOf(COSInterface& user) {
    GraphicsObject* axes = enclosing(&asGraphics(user), "corvana.graphics.axis.Axes"_name);
    if (!axes) return {};
    const bool isHorizontal = user.findProperty("Horizontal"_name) && user.stored("Horizontal"_name).isOn();
    return axes->get(isHorizontal ? "XBaseline"_name : "YBaseline"_name).object();
}

void defineBaselines() {
    defineGraphicsClass(baseline, "baseline", {classes::axesChild, coloredLine})
        .changeDefault("HandleVisibility", "off")
        .property("BaseValue", types::number(), 0);

    ClassBuilder owner = defineClass(classes::baselineOwner).abstract();
    addBaseline(owner, "XBaseline"_name);
    addBaseline(owner, "YBaseline"_name);

    defineClass(baselineUser)
        .abstract()
        .property("BaseLine", types::objectOf({baseline}), empty(), computed)
        .getter([](COSInterface& self) { return types::objectOrEmpty(baselineOf(self)); })
        .property("BaseValue", types::number(), 0)
        .getter([](COSInterface& self) {
            const COSInterfacePtr line = baselineOf(self);
            return (line ? *line : self).stored("BaseValue"_name);
        })
        .setter([](COSInterface& self, const COSValue& value) {
            const COSInterfacePtr line = baselineOf(self);
            line ? line->set("BaseValue"_name, value) : self.store("BaseValue"_name, value);
        })
        .property("ShowBaseLine", types::onOff(), "on");
}

/// loadobj(object)
void dropLoadedPrimitives(const Call& call) {
    const COSInterfacePtr object = requireObject(call[0], classes::formerGroup);
    for (const COSInterfacePtr& child : asGraphics(*object).children(GraphicsObject::Listing::all))
        child->destroy(COSInterface::Farewell::silent);
    call.give(object);
}

void defineBases() {
    defineClass(coloredLine, {classes::stroked})
        .abstract()
        .property("Color", types::color({"none"}), "black", withMode);
    defineClass(classes::formerGroup, {classes::drawable, classes::worldGroup})
        .abstract()
        .method("loadobj", dropLoadedPrimitives);

    // Without a default the data is always saved, even when it is empty. No series is rebuilt without it.
    defineClass(series, {classes::drawable, classes::annotatable})
        .abstract()
        .property("XData", types::dataVector(), empty(), withMode | noDefault)
        .getter(
            [](COSInterface& self) { return countingRow(mxGetNumberOfElements(self.stored("YData"_name))); })
        .property("YData", types::dataVector(), empty(), noDefault);

    defineClass(filledSeries, {classes::stroked})
        .abstract()
        .property("FaceColor", types::color({"none", "flat"}), "flat", withMode)
        .property("EdgeColor", types::color({"none", "flat"}), "black", withMode)
        .property("CData", types::realArray(), 1, withMode)
        .getter([](COSInterface& self) { return peerIndexOf(self) + 1; })
        .property("PeerGroup", types::number(), 0, readOnly | hidden | noDefault)
        .property("NumPeers", types::number(), 1, computed | hidden)
        .getter([](COSInterface& self) { return peersOf(self).size(); });
}

void defineErrorBar() {
    ClassBuilder errorBar = defineGraphicsClass(classes::errorBar, "errorbar",
                                                {series, classes::formerGroup, coloredLine, classes::marked});
    for (const auto& [oldName, name] : {std::pair("LData", "YNegativeDelta"), {"UData", "YPositiveDelta"}}) {
        const std::string source = concat(name, "Source");
        errorBar.property(name, types::dataVector(), empty()).property(source, types::text(), "");
        addAlias(errorBar, oldName, internal::makeInterned(name), types::dataVector(), empty());
        addAlias(errorBar, concat(oldName, "Source"), internal::makeInterned(source), types::text(), "");
    }
}

const Module chartSeriesClasses([] {
    defineBases();
    defineBaselines();
    defineErrorBar();

    defineGraphicsClass(classes::area, "area", {series, filledSeries})
        .property("BaseValue", types::number(), 0);
    defineGraphicsClass(classes::bar, "bar", {series, filledSeries, baselineUser})
        .property("BarLayout", types::oneOf({"grouped", "stacked"}), "grouped")
        .property("BarWidth", types::positiveNumber(), 0.8)
        .property("Horizontal", types::onOff(), "off");
    defineGraphicsClass(classes::stair, "stair", {series, coloredLine, classes::marked});
    defineGraphicsClass(classes::stem, "stem", {series, coloredLine, classes::marked, baselineUser})
        .changeDefault("Marker", "o");

    defineGraphicsClass("corvana.graphics.chart.primitive.ConstantLine", "constantline",
                        {classes::drawable, coloredLine})
        .property("Value", types::number(), 0)
        .property("DependVar", types::oneOf({"x", "y"}), "y", readOnly | noDefault);
    defineGraphicsClass("corvana.graphics.chart.primitive.FunctionLine", "functionline",
                        {classes::drawable, coloredLine})
        .property("Function", types::callback(), "");
});

}  // namespace
