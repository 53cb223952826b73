// User-interface containers, controls, menus and toolbars.
#include <corvana/image_data.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "graphics/data_types.h"
#include "graphics/graphics_object.h"
#include "graphics/types.h"
#include "graphics/units.h"

using namespace corvana;
using namespace zobj;

namespace {

/// Has a position inside a figure or another container.
constexpr std::string_view placed = "corvana.ui.internal.PlacedComponent";
/// A placed component that holds axes and further components.
constexpr std::string_view container = "corvana.ui.container.internal.AxesContainer";
/// Mixin: can be switched off, and has a tooltip.
constexpr std::string_view interactive = "corvana.ui.internal.mixin.Interactive";
/// Mixin: reports when another of its children is selected.
constexpr std::string_view chooser = "corvana.ui.internal.mixin.Chooser";
// Base of the four kinds of toolbar button. It gives them their icon, their click callback and a
// toolbar as parent.
constexpr std::string_view tool = "corvana.ui.container.toolbar.Tool";

constexpr std::string_view panel = "corvana.ui.container.Panel";
// A tab accepts no other class as its parent.
constexpr std::string_view tabGroup = "corvana.ui.container.TabGroup";
// Menus name their own class among their parents, which is what makes submenus possible.
constexpr std::string_view menu = "corvana.ui.container.Menu";
constexpr std::string_view toolbar = "corvana.ui.container.Toolbar";
// Both split tools may hold menus, so defineMenus uses their names before defineToolbars has
// defined the classes.
constexpr std::string_view splitTool = "corvana.ui.container.toolbar.SplitTool";
constexpr std::string_view toggleSplitTool = "corvana.ui.container.toolbar.ToggleSplitTool";
constexpr std::string_view toggleTool = "corvana.ui.container.toolbar.ToggleTool";

// The light grey that containers and controls start with. It is a function so that the array is
// made when a definition asks for it, not as a global.
Value windowColor() { return row({0.94, 0.94, 0.94}); }

// Empty must be accepted, since it is the default of CData and stands for having no icon. The
// array is stored as given, without conversion.
COSDataTypePtr icon() {
    const auto parser = [](const mxArray* array) {
        const bool isIcon =
            (isReal(array) && mxIsEmpty(array)) || graphics::datatype::CompositeColorData::isTruecolor(array);
        return isIcon ? Parsed(COSValue(array)) : std::nullopt;
    };
    return types::define("corvana.ui.datatype.Icon", "empty, or an M-by-N-by-3 array of real numbers",
                         parser);
}

// Stored text is either characters or a cell array of them, so readers never meet a string array.
// Numbers are refused, unlike in the String of a text object, where they are written out.
COSDataTypePtr textLines() {
    const auto parser = [](const mxArray* array) -> Parsed {
        // This comes first so that empty values of other classes, such as [] or an empty cell
        // array, also end up as empty characters.
        if (mxIsEmpty(array)) return COSValue("");
        if (Talvenor::String::isString(array))
            return COSValue(graphics::datatype::utils::qzStringToMxArray(array));
        if (!mxIsCell(array)) return mxIsChar(array) ? Parsed(COSValue(array)) : std::nullopt;
        // One unsuitable cell refuses the whole array: {'a', 5} fails at the second cell, while
        // {'a', 'b'} is stored in the shape it came in.
        for (std::size_t k = 0; k < mxGetNumberOfElements(array); ++k) {
            if (!mxGetCell(array, k) || !mxIsChar(mxGetCell(array, k))) return std::nullopt;
        }
        return COSValue(array);
    };
    return types::define("corvana.ui.datatype.TextLines",
                         "characters, strings, or a cell array of character vectors", parser);
}

/// A mixin with one callback, which old files hold under another name.
void defineCallbackMixin(std::string_view className, std::string_view name, std::string_view oldName) {
    ClassBuilder mixin = defineClass(className).abstract().property(name, types::callback(), "");
    // The alias needs the same type and default as the property it leads to, so both are repeated
    // here.
    addAlias(mixin, oldName, internal::makeInterned(name), types::callback(), "");
}

// The order matters to readers and to the definitions: each class comes before those that list it
// as a base, so the mixins and the placed component precede the container.
void defineBases() {
    defineCallbackMixin(classes::resizable, "SizeChangedFcn", "ResizeFcn");
    defineCallbackMixin(chooser, "SelectionChangedFcn", "SelectionChangeFcn");
    // The parent may be anything that hosts a canvas. Containers derive from that class too, so
    // components can be nested to any depth.
    defineClass(placed, {classes::treeNode, classes::positioned})
        .abstract()
        .changeType("Parent", types::objectOf({classes::canvasHost}));
    // Being both placed and a canvas host, a container can sit in another one. Its default
    // position, in normalized units, fills the whole parent.
    defineClass(container, {placed, classes::canvasHost, classes::defaultsHolder, classes::resizable})
        .abstract()
        .changeDefault("Units", "normalized")
        .changeDefault("Position", row({0, 0, 1, 1}))
        .property("BackgroundColor", types::color({"none"}), windowColor());
    defineClass(interactive)
        .abstract()
        .property("Enable", types::oneOf({"on", "off", "inactive"}), "on")
        .property("Tooltip", types::text(), "");
}

void defineContainers() {
    defineGraphicsClass("corvana.ui.container.internal.UIContainer", "uicontainer", {container});
    defineGraphicsClass("corvana.ui.container.internal.UIFlowContainer", "uiflowcontainer", {container});
    // The grid starts as a single cell, and both lists of weights start empty.
    defineGraphicsClass("corvana.ui.container.internal.UIGridContainer", "uigridcontainer", {container})
        .property("GridSize", types::vectorOf(2), row({1, 1}))
        .property("HorizontalWeight", types::realArray(), empty())
        .property("VerticalWeight", types::realArray(), empty());
    // Derives from the placed component and not from the container, so it cannot act as a parent
    // for components and keeps the inherited default units. The position is 60 wide and 20 high.
    defineGraphicsClass("corvana.ui.container.internal.JavaWrapper", "vqjavacomponent", {placed})
        .changeDefault("Position", row({20, 20, 60, 20}));

    defineGraphicsClass(panel, "uipanel", {container}).property("Title", types::text(), "");
    // Title and the container's properties come from the panel, so only the callback for a changed
    // selection is added.
    defineGraphicsClass("corvana.ui.container.ButtonGroup", "uibuttongroup", {panel, chooser});

    // A tab group is no canvas host, so ordinary components cannot be put straight into it, only
    // into its tabs. Not being a container either, it has to repeat the defaults that make it fill
    // its parent.
    defineGraphicsClass(tabGroup, "uitabgroup", {placed, classes::defaultsHolder, chooser})
        .changeDefault("Units", "normalized")
        .changeDefault("Position", row({0, 0, 1, 1}));
    // Replaces the wider choice of parents that the container brings along.
    defineGraphicsClass("corvana.ui.container.Tab", "uitab", {container})
        .changeType("Parent", types::objectOf({tabGroup}))
        .property("Title", types::text(), "");
}

void defineControls() {
    // One class serves all styles, so String, Value and CData exist whichever Style is chosen.
    // Value takes an array, not just one number.
    defineGraphicsClass("corvana.ui.control.UIControl", "uicontrol", {placed, interactive})
        .changeDefault("Position", row({20, 20, 60, 20}))
        .property("Style",
                  types::oneOf({"pushbutton", "togglebutton", "radiobutton", "checkbox", "edit", "text",
                                "slider", "frame", "listbox", "popupmenu"}),
                  "pushbutton")
        .property("String", textLines(), "")
        .property("Value", types::realArray(), 0)
        .property("CData", icon(), empty())
        .property("BackgroundColor", types::color({"none"}), windowColor())
        .property("Callback", types::callback(), "");
    // The table's type puts no restriction on Data, so code that reads it must check what it gets.
    defineGraphicsClass("corvana.ui.control.Table", "uitable", {placed, interactive})
        .changeDefault("Position", row({20, 20, 300, 300}))
        .property("Data", types::any(), empty());
}

void defineMenus() {
    // Derives from the tree node directly, so it has no Position from the placed component. It
    // starts hidden, unlike what it would inherit.
    defineGraphicsClass(classes::contextMenu, "uicontextmenu", {classes::treeNode})
        .changeType("Parent", types::objectOf({classes::figure}))
        .changeDefault("Visible", "off")
        .property("Callback", types::callback(), "");
    // A menu can hang from a figure, a context menu, another menu or either split tool. Enable and
    // Tooltip come from the mixin.
    defineGraphicsClass(menu, "uimenu", {classes::treeNode, interactive})
        .changeType("Parent", types::objectOf(
                                  {classes::figure, classes::contextMenu, menu, splitTool, toggleSplitTool}))
        .property("Label", types::text(), "")
        .property("Callback", types::callback(), "");
}

void defineToolbars() {
    defineGraphicsClass(toolbar, "uitoolbar", {classes::treeNode})
        .changeType("Parent", types::objectOf({classes::figure}));
    // Must follow the toolbar, its only possible parent, and precede the four tools that derive
    // from it.
    defineClass(tool, {classes::treeNode, interactive})
        .abstract()
        .changeType("Parent", types::objectOf({toolbar}))
        .property("CData", icon(), empty())
        .property("ClickedCallback", types::callback(), "");
    defineGraphicsClass("corvana.ui.container.toolbar.PushTool", "uipushtool", {tool});
    defineGraphicsClass(splitTool, "uisplittool", {tool});
    // State is defined here and again for the split variant, because their common base also serves
    // push tools, which have no state.
    defineGraphicsClass(toggleTool, "uitoggletool", {tool}).property("State", types::onOff(), "off");
    defineGraphicsClass(toggleSplitTool, "uitogglesplittool", {tool})
        .property("State", types::onOff(), "off");
}

// The bases have to come first, since the four other groups build on them.
const Module uiClasses([] {
    defineBases();
    defineContainers();
    defineControls();
    defineMenus();
    defineToolbars();
});

}  // namespace
