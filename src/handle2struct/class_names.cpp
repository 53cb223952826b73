// Legacy type names and the classes that they stand for.
#include <map>

#include <corvana/vqutils.h>

#include "handle2struct/services.h"

namespace vqbuiltins::handle2struct {
namespace {

/// A class with two names is written under the one that sorts first.
const std::map<std::string_view, std::string_view>& legacyClasses() {
    // Built once, on the first call. Keys and classes are views of string literals, so they stay
    // valid for the whole run. Since the map is sorted, adding another name for a class can change
    // what mapToLegacyClassName answers: the new name is used if it sorts earlier. The last two
    // entries map to themselves, which settles these names before the host's table is asked.
    static const std::map<std::string_view, std::string_view> table{
        {"graph2d.lineseries", "corvana.graphics.chart.primitive.Line"},
        {"graph2d.annotationlayer", "corvana.graphics.shape.internal.FakeOverlay"},
        {"graph2d.arrow", "corvana.graphics.shape.internal.FakeArrow"},
        {"graph2d.constantline", "corvana.graphics.chart.primitive.ConstantLine"},
        {"graph2d.constantlineseries", "corvana.graphics.chart.primitive.ConstantLine"},
        {"graph2d.functionline", "corvana.graphics.chart.primitive.FunctionLine"},
        {"graph3d.surfaceplot", "corvana.graphics.chart.primitive.Surface"},
        {"graphics.datatip", "corvana.graphics.shape.internal.PointDataTip"},
        {"scribe.legend", "corvana.graphics.illustration.Legend"},
        {"scribe.colorbar", "corvana.graphics.illustration.ColorBar"},
        {"scribe.arrow", "corvana.graphics.shape.Arrow"},
        {"scribe.doublearrow", "corvana.graphics.shape.DoubleEndArrow"},
        {"scribe.textarrow", "corvana.graphics.shape.TextArrow"},
        {"scribe.line", "corvana.graphics.shape.Line"},
        {"scribe.scriberect", "corvana.graphics.shape.Rectangle"},
        {"scribe.scribeellipse", "corvana.graphics.shape.Ellipse"},
        {"scribe.textbox", "corvana.graphics.shape.TextBox"},
        {"scribe.scribeaxes", "corvana.graphics.shape.internal.FakeOverlay"},
        {"scribe.scribepin", "corvana.graphics.shape.internal.FakePin"},
        {"specgraph.barseries", "corvana.graphics.chart.primitive.Bar"},
        {"specgraph.baseline", "corvana.graphics.axis.decorator.Baseline"},
        {"specgraph.stemseries", "corvana.graphics.chart.primitive.Stem"},
        {"specgraph.contourgroup", "corvana.graphics.chart.primitive.Contour"},
        {"specgraph.areaseries", "corvana.graphics.chart.primitive.Area"},
        {"specgraph.errorbarseries", "corvana.graphics.chart.primitive.ErrorBar"},
        {"specgraph.scattergroup", "corvana.graphics.chart.primitive.Scatter"},
        {"specgraph.stairseries", "corvana.graphics.chart.primitive.Stair"},
        {"specgraph.quivergroup", "corvana.graphics.chart.primitive.Quiver"},
        {"uitools.uibuttongroup", "corvana.ui.container.ButtonGroup"},
        {"uitools.uitabgroup", "corvana.ui.container.TabGroup"},
        {"uitools.uitab", "corvana.ui.container.Tab"},
        {"graphics.zoombehavior", "corvana.graphics.internal.ZoomBehavior"},
        {"graphics.ploteditbehavior", "corvana.graphics.internal.PlotEditBehavior"},
        {"graphics.printbehavior", "corvana.graphics.internal.PrintBehavior"},
        {"graphics.panbehavior", "corvana.graphics.internal.PanBehavior"},
        {"graphics.rotate3dbehavior", "corvana.graphics.internal.Rotate3dBehavior"},
        {"graphics.datacursorbehavior", "corvana.graphics.internal.DataCursorBehavior"},
        {"graphics.crvcodegenbehavior", "corvana.graphics.internal.CrvCodeGenBehavior"},
        {"graphics.datadescriptorbehavior", "corvana.graphics.internal.DataDescriptorBehavior"},
        {"objutil.plottoolsbehavior", "corvana.graphics.internal.plottools.PlotToolsBehavior"},
        {"datamanager.linkbehavior", "corvana.graphics.internal.datamanager.LinkBehavior"},
        {"datamanager.brushbehavior", "corvana.graphics.internal.datamanager.BrushBehavior"},
        {"corvana.graphics.axis.PolarAxes", "corvana.graphics.axis.PolarAxes"},
        {"corvana.ui.control.UIAxes", "corvana.ui.control.UIAxes"},
    };
    return table;
}

// Turns a type name into a class name by trying the legacy table, then the host's, and at last the
// name itself. An unknown name is thus no error here; it comes back unchanged.
class DefaultClassMapper final : public ClassMapper {
    std::string mapClassName(std::string_view name) override {
        // An entry here hides one of the same name in the host's table.
        if (const auto legacy = legacyClasses().find(name); legacy != legacyClasses().end())
            return std::string(legacy->second);
        const auto& hostClasses = vqdatatypes::typemap::getClassNameMap();
        const auto host = hostClasses.find(name);
        return host != hostClasses.end() ? host->second : std::string(name);
    }
};

}  // namespace

// Callers get the base class by reference and own nothing; mapClassName is private in the derived
// class, so it is called through that base.
ClassMapper& getClassMapper() { return ClassMapper::instance<DefaultClassMapper>(); }

// The reverse of mapClassName, with the tables in the same order. Both are keyed by the name and
// not the class, so each is searched from its start, and the first hit wins. The result is a view
// of a table's key or of the argument itself; in the latter case it lives only as long as the
// caller's text.
std::string_view mapToLegacyClassName(std::string_view className) {
    // Names need not survive a round trip, but the classes in this table do: "scribe.scribeaxes"
    // maps to the FakeOverlay class, which is written as "graph2d.annotationlayer", and that maps
    // to FakeOverlay again.
    for (const auto& [name, mapped] : legacyClasses()) {
        if (mapped == className) return name;
    }
    for (const auto& [name, mapped] : vqdatatypes::typemap::getClassNameMap()) {
        if (mapped == className) return name;
    }
    return className;
}

}  // namespace vqbuiltins::handle2struct
