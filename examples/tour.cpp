// A walk through the builtins, as a program that embeds them would call them.
#include <iostream>

#include <corvana/event_queue.h>
#include <corvana/interpreter.h>
#include <corvana/runtime.h>

using namespace corvana;

namespace {

void readTheRoot(Runtime& runtime) {
    runtime.run("set", 0, "tag", "my desktop");
    runtime.run("set", 0, "Format", "long");
    std::cout << "The root is tagged " << runtime.call("get", 0, "Tag") << " and shows numbers in the format "
              << runtime.call("get", 0, "Format") << ".\n";
    std::cout << "Live handles among 0 and 0.5: " << runtime.call("isvqhandle", row({0, 0.5})) << '\n';
    const Value root = runtime.call("double2zobj", 0);
    std::cout << "Handle 0 is of the type " << runtime.call("get", root, "Type") << ".\n";
}

void buildAFigure(Runtime& runtime) {
    const Value figure = runtime.call("figure", "Name", "Tour");
    runtime.run("axes", runtime.call("uipanel", "Title", "Shapes"));
    runtime.run("rectangle", "Position", row({1, 1, 3, 2}), "FaceColor", "red");
    runtime.run("uipushtool", "Tooltip", "Makes its own toolbar");
    std::cout << "Figure " << runtime.call("get", figure, "Number") << " holds "
              << runtime.call("get", runtime.call("get", figure, "Children"), "Type") << ".\n";
    runtime.run("delete", figure);
}

void labelAnImage(Runtime& runtime) {
    runtime.run("image", rows({{1, 2, 3}, {4, 5, 6}}));
    const Value labels = runtime.call("text", row({1, 3}), row({1, 2}), cell({"first", "last"}));
    std::cout << "The image spans " << runtime.call("get", runtime.call("gca"), "XLim") << " and is labelled "
              << runtime.call("get", labels, "String") << ".\n";
    runtime.run("delete", runtime.call("gcf"));
}

void plotSomeLines(Runtime& runtime) {
    const Value figure = runtime.call("figure");
    runtime.run("semilogy", row({1, 2, 3}), rows({{1, 4, 9}, {1, 8, 27}}), "--o", "DisplayName", "power");
    runtime.run("hold", "on");
    const Value table = runtime.call("table", column({2, 4, 8}), "VariableNames", cell({"doubling"}));
    const Value line = runtime.call("plot", table, "doubling", "LineWidth", 2);
    std::cout << "The third line shows " << runtime.call("get", line, "YData") << " in the colour "
              << runtime.call("get", line, "Color") << ".\n";
    runtime.run("delete", figure);
}

void dragABox(Runtime& runtime) {
    const Value figure = runtime.call("figure");
    const Value report = mxCreateFunctionHandle([](const Call& call) {
        std::cout << "The button came up at " << Value(mxGetField(call[1], 0, "Point")) << ".\n";
    });
    runtime.run("addlistener", figure, "WindowMouseRelease", report);
    postPointerEvent(figure, PointerAction::press, 141, 106);
    postPointerEvent(figure, PointerAction::release, 421, 316);
    runtime.run("waitforbuttonpress");
    const Value box = runtime.call("rbbox");
    std::cout << "The dragged box covers "
              << runtime.call("vqconvertunits", figure, box, "pixels", "normalized", figure)
              << " of the figure.\n";
    runtime.run("delete", figure);
}

}  // namespace

int main() try {
    Runtime runtime;
    readTheRoot(runtime);
    buildAFigure(runtime);
    labelAnImage(runtime);
    plotSomeLines(runtime);
    dragABox(runtime);
} catch (const Error& error) {
    std::cerr << error.errorIdentifier() << ": " << error.what() << '\n';
    return 1;
}
