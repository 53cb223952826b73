// A walk through the builtins, as a program that embeds them would call them.
#include <cmath>
#include <filesystem>
#include <iostream>

#include <corvana/event_queue.h>
#include <corvana/interpreter.h>
#include <corvana/runtime.h>

using namespace corvana;

namespace {

void readTheRoot(Runtime& runtime) {
    // The property is written as tag and read back as Tag, so this relies on names matching
    // whatever their case.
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
    // The panel lands in the new current figure, the axes in the panel and the rectangle in the
    // axes. The rectangle is thus no direct child of the figure, and its type is not in the list
    // printed below.
    runtime.run("axes", runtime.call("uipanel", "Title", "Shapes"));
    runtime.run("rectangle", "Position", row({1, 1, 3, 2}), "FaceColor", "red");
    runtime.run("uipushtool", "Tooltip", "Makes its own toolbar");
    std::cout << "Figure " << runtime.call("get", figure, "Number") << " holds "
              << runtime.call("get", runtime.call("get", figure, "Children"), "Type") << ".\n";
    runtime.run("delete", figure);
}

void labelAnImage(Runtime& runtime) {
    runtime.run("image", rows({{1, 2, 3}, {4, 5, 6}}));
    // The coordinates pair up as (1, 1) and (3, 2), so the labels sit on the elements 1 and 6 of
    // the image.
    const Value labels = runtime.call("text", row({1, 3}), row({1, 2}), cell({"first", "last"}));
    std::cout << "The image spans " << runtime.call("get", runtime.call("gca"), "XLim") << " and is labelled "
              << runtime.call("get", labels, "String") << ".\n";
    runtime.run("delete", runtime.call("gcf"));
}

void plotSomeLines(Runtime& runtime) {
    const Value figure = runtime.call("figure");
    // There are three x values and three columns, so each row of the matrix becomes a line, which
    // makes two.
    runtime.run("semilogy", row({1, 2, 3}), rows({{1, 4, 9}, {1, 8, 27}}), "--o", "DisplayName", "power");
    // Without this the next plot would replace those two lines, and its own would not be the
    // third.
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
    // Both events are queued before the calls that wait for them, because those block this thread.
    // The press ends waitforbuttonpress, and rbbox then follows the pointer up to the release. The
    // points lie 280 apart across and 210 upwards, which sets the size of the box.
    postPointerEvent(figure, PointerAction::press, 141, 106);
    postPointerEvent(figure, PointerAction::release, 421, 316);
    runtime.run("waitforbuttonpress");
    const Value box = runtime.call("rbbox");
    std::cout << "The dragged box covers "
              << runtime.call("vqconvertunits", figure, box, "pixels", "normalized", figure)
              << " of the figure.\n";
    runtime.run("delete", figure);
}

/// A matrix of a function's values at the columns x and the rows y, both counted from 1.
Value sampled(std::size_t rows, std::size_t columns, double (*function)(double x, double y)) {
    std::vector<double> values;
    for (std::size_t x = 1; x <= columns; ++x) {
        // The inner loop runs over y because reshaped fills columns first: with 2 rows the values
        // f(1, 1) and f(1, 2) make up the first column, and f(2, 1) starts the second.
        for (std::size_t y = 1; y <= rows; ++y)
            values.push_back(function(static_cast<double>(x), static_cast<double>(y)));
    }
    return reshaped(row(values), {rows, columns});
}

/// Two rows of two axes, in the order of reading.
std::vector<Value> layOutSubplots(Runtime& runtime, const Value& figure) {
    std::vector<Value> subplots;
    // The higher edge comes first, so indices 0 and 1 are the top pair, 2 and 3 the lower pair,
    // each with the left one first.
    for (const double bottom : {0.57, 0.1}) {
        for (const double left : {0.08, 0.56}) {
            const Value place = row({left, bottom, 0.38, 0.35});
            subplots.push_back(runtime.call("axes", "Parent", figure, "Position", place));
            runtime.run("setappdata", subplots.back(), "SubplotPosition", place);
        }
    }
    // The grid has its top row last.
    std::vector<double> grid;
    // The four numbers fill a 2 by 2 matrix by columns, so its rows are 2, 3 and then 0, 1.
    for (const std::size_t k : {2, 0, 3, 1}) grid.push_back(mxGetScalar(runtime.call("double", subplots[k])));
    runtime.run("setappdata", figure, "SubplotGrid", reshaped(row(grid), {2, 2}));
    runtime.run("setappdata", figure, "SubplotDirty", true);
    runtime.run("subplotlayout", empty(), empty(), figure);
    return subplots;
}

void drawContours(Runtime& runtime, const Value& axes, const Value& heights) {
    const std::vector<double> matrix = toNumbers(runtime.call("contourc", heights));
    // The numbers come in pairs: a header of level and point count, then that many pairs of x and
    // y. A contour of 3 points takes 8 numbers, after which entry stands on the next header. The
    // end is tested only between contours, so the counts must agree with the length.
    for (auto entry = matrix.begin(); entry != matrix.end();) {
        const double level = *entry++;
        std::vector<double> x, y;
        for (double count = *entry++; count > 0; --count) {
            x.push_back(*entry++);
            y.push_back(*entry++);
        }
        runtime.run("line", row(x), row(y), "Parent", axes, "Color", level < 0 ? "blue" : "red");
    }
}

void takeAPicture(Runtime& runtime) {
    // The same rectangle places the figure and is later captured from the screen, so both uses
    // must keep to one value.
    const Value place = row({100, 100, 800, 600});
    const std::vector<Value> subplots = layOutSubplots(runtime, runtime.call("figure", "Position", place));
    // A hill of about 1 at x 25, y 40 and a hollow of about 0.7 at x 55, y 22 give heights of both
    // signs, and so contours in both colours.
    const Value hills = sampled(60, 80, [](double x, double y) {
        return std::exp(-std::pow(std::hypot(x - 25, y - 40) / 14, 2)) -
               0.7 * std::exp(-std::pow(std::hypot(x - 55, y - 22) / 16, 2));
    });
    runtime.run("plot", subplots[0],
                sampled(200, 3, [](double x, double y) { return std::sin(x * y / 32) / x; }));
    runtime.run("fill", subplots[1], row({0, 4, 4, 2, 0}), row({0, 0, 3, 5, 3}), row({1, 0.6, 0.1}));
    runtime.run("set", subplots[1], "XLim", row({-1, 5}), "YLim", row({-1, 6}));
    runtime.run("image", "Parent", subplots[2], "CData", hills, "CDataMapping", "scaled");
    drawContours(runtime, subplots[3], hills);
    auto axes = subplots.begin();
    for (const char* title : {"Lines", "A fill", "An image", "Its contours"}) {
        runtime.run("set", *axes, "Box", "on");
        // The iterator moves on only here, after Box has used it, so the titles must be listed in
        // the order of the subplots.
        runtime.run("set", runtime.call("get", *axes++, "Title"), "String", title);
    }
    // Equal limits make the image and its contours cover the same 80 columns and 60 rows.
    for (const Value& map : {subplots[2], subplots[3]})
        runtime.run("set", map, "XLim", row({1, 80}), "YLim", row({1, 60}));
    runtime.run("writeCapture", runtime.call("frame2im", runtime.call("capturescreen", empty(), place)),
                "tour.png");
    std::cout << "Four subplots are in " << std::filesystem::absolute("tour.png").string() << ".\n";
}

void searchAndCopy(Runtime& runtime) {
    const Value figure = runtime.call("figure");
    const Value box = runtime.call("rectangle", "Tag", "box");
    runtime.run("setappdata", box, "owner", "the tour");
    // The legacy option makes the copy keep its application data, which getappdata reads below.
    // The copy has the tag as well, so the search finds two boxes.
    const Value copy = runtime.call("copyobj", box, runtime.call("ancestor", box, "axes"), "legacy");
    std::cout << "The figure has " << mxGetNumberOfElements(runtime.call("findobj", figure, "Tag", "box"))
              << " boxes; the copy belongs to " << runtime.call("getappdata", copy, "owner") << ".\n";
    runtime.run("vqclose", runtime.call("get", figure, "Number"));
}

void saveAndRebuild(Runtime& runtime) {
    const Value figure = runtime.call("figure", "Name", "Kept");
    // The stored handle names a line inside the same figure. The old line is gone before the
    // rebuild, so the handle has to lead to the rebuilt one.
    runtime.run("set", figure, "UserData", runtime.call("plot", row({3, 1, 2})));
    const Value bytes = runtime.call("getByteStreamFromArray", runtime.call("handle2struct", figure));
    runtime.run("delete", figure);
    const Value rebuilt =
        runtime.call("struct2handle", runtime.call("getArrayFromByteStream", bytes), 0, "convert");
    std::cout << "Rebuilt from " << mxGetNumberOfElements(bytes)
              << " bytes, the figure's user data names a line of "
              << runtime.call("get", runtime.call("get", rebuilt, "UserData"), "YData") << ".\n";
    runtime.run("delete", rebuilt);
}

void rebuildABarChart(Runtime& runtime) {
    const Value figure = runtime.call("figure");
    runtime.run("bar", rows({{3, 1}, {4, 1}, {5, 9}}));
    // The first figure is still open, so the search below starts at the copy to find only the
    // copy's bars.
    const Value copy = runtime.call("struct2handle", runtime.call("handle2struct", figure), 0, "convert");
    std::cout << "The rebuilt bars have the heights "
              << runtime.call("get", runtime.call("findobj", copy, "Type", "bar"), "YData") << ".\n";
    runtime.run("delete", figure);
    runtime.run("delete", copy);
}

}  // namespace

// An Error thrown by one step skips the steps after it, and the runtime is destroyed before the
// handler runs. Reaching the end without one returns 0.
int main() try {
    Runtime runtime;
    readTheRoot(runtime);
    buildAFigure(runtime);
    labelAnImage(runtime);
    searchAndCopy(runtime);
    plotSomeLines(runtime);
    rebuildABarChart(runtime);
    dragABox(runtime);
    takeAPicture(runtime);
    saveAndRebuild(runtime);
} catch (const Error& error) {
    std::cerr << error.errorIdentifier() << ": " << error.what() << '\n';
    return 1;
}
