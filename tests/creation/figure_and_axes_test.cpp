/*
 * Exercises how figures and axes are created, selected and deleted, and how the current figure,
 * axes, object and callback object follow from that. The tests call the builtins by name and then
 * read the resulting state back, mostly through the root's Children, where the front figure comes
 * first, and through gcf and gca. Those two create what they do not find, so they can change the
 * state they report. The order of calls inside a test therefore matters: it decides figure
 * numbers, stacking and what is current.
 */
#include <cmath>

#include <corvana/figure_interface.h>
#include <corvana/figure_state.h>

#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

using Figure = BuiltinTest;
using AxesCreation = BuiltinTest;
using CurrentObjects = BuiltinTest;
using FigureModes = BuiltinTest;

// These identifiers recur in the tables below. Which one a bad input gets depends on its kind: a
// double scalar that is no valid figure number gives the first, a vector or an integer-typed
// number the second.
constexpr std::string_view notAHandle = "CORVANA:vqbuiltins:figure:InputMustBeAFigureHandle";
constexpr std::string_view invalidArgument = "CORVANA:vqbuiltins:object_creation:InvalidFigureArgHandle";
constexpr std::string_view notAContainer = "CORVANA:vqbuiltins:object_creation:InvalidConvenienceArgHandle";

TEST_F(Figure, TakesTheNumberAskedForOrTheFirstFreeOne) {
    // Asking for 2 leaves 1 free, so the next figure takes 1 and the one after it 3. Turning
    // IntegerHandle off gives the number back, and the last figure gets 3 again.
    EXPECT_EQ(get(call("figure", 2), "Number"), Value(2));
    EXPECT_EQ(get(call("figure"), "Number"), Value(1));
    const Value third = call("figure", "Name", "third");
    EXPECT_EQ(call("get", third, cell({"Number", "Name"})), cell({3, "third"}));
    set(third, "IntegerHandle", "off");
    EXPECT_EQ(get(third, "Number"), empty());
    EXPECT_EQ(get(call("figure"), "Number"), Value(3));
}

TEST_F(Figure, SelectsShowsAndRaisesAnExistingFigure) {
    const Value first = call("figure", "Visible", "off"), unnumbered = call("figure", "IntegerHandle", "off");
    // Selecting figure 1 makes it current, shows it although it was created hidden, and moves it
    // ahead of the newer figure.
    EXPECT_EQ(call("figure", 1), first);
    EXPECT_EQ(call("gcf"), first);
    EXPECT_EQ(get(first, "Visible"), Value("on"));
    EXPECT_EQ(get(0, "Children"), objects({first, unnumbered}));

    // A figure without an integer number can still be selected by its numeric handle. With no
    // output requested nothing is returned, but the figure is raised all the same.
    EXPECT_TRUE(builtin(0, "figure", {numberOf(unnumbered)}).empty());
    EXPECT_EQ(get(0, "Children"), objects({unnumbered, first}));
    run("figure", first);
    EXPECT_EQ(call("gcf"), first);
}

TEST_F(Figure, RejectsWhatIsNeitherFigureNorNumber) {
    const Value deleted = call("figure");
    run("delete", deleted);
    // The only figure so far is deleted, so creating axes makes a new one. It must be the root's
    // only child at the end, which shows that no rejected call created a figure.
    const Value axes = call("axes"), figure = call("gcf");
    expectErrors("figure",
                 {
                     {{1, 2}, "CORVANA:vqbuiltins:figure:numargs"},
                     {{1, "Name", "x"},
                      "CORVANA:vqbuiltins:object_creation:CannotSpecifyPVPairsWithNumericConvenienceArg"},
                     {{axes}, "CORVANA:vqbuiltins:figure:CreateFromNonFigure"},
                     {{objects({figure, figure})}, notAHandle},
                     {{objects({})}, invalidArgument},
                     {{row({1, 2})}, invalidArgument},
                     {{as(mxClassID::int32, 3)}, invalidArgument},
                     {{deleted}, invalidArgument},
                     {{empty()}, notAHandle},
                 });
    // A figure number must be a positive whole number, and even the largest 32-bit integer is
    // refused. Infinities and NaN must be turned away as well, since converting them to an integer
    // is undefined.
    for (const double number : {0.0, -1.0, 2.5, 2147483647.0, 1e300, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        expectErrors("figure", {{{number}, notAHandle}});
    }
    EXPECT_EQ(get(0, "Children"), figure);
}

TEST_F(Figure, LoadsTheDesktopFirstButAnAppWindowDoesSoLast) {
    // The order matters, since the desktop stays loaded once it is. A bad property stops appwindow
    // before it loads the desktop, while figure has loaded it by the time the same property fails.
    EXPECT_NE(errorOf([&] { run("appwindow", "Nonsense", 1); }), "");
    EXPECT_FALSE(UIFigureInterface::isDesktopLoaded());
    EXPECT_NE(errorOf([&] { run("figure", "Nonsense", 1); }), "");
    EXPECT_TRUE(UIFigureInterface::isDesktopLoaded());
}

TEST_F(Figure, AnAppWindowIsAlwaysReturnedAndNeverCurrent) {
    // No output is requested here, and at(0) throws if none came back, so this checks that the
    // window is returned anyway. It has no number, and gcf finds or makes another figure rather
    // than choosing it.
    const Value window = builtin(0, "appwindow", {"Name", "app"}).at(0);
    EXPECT_EQ(call("get", window, cell({"Name", "Number", "FigureType"})), cell({"app", empty(), 5}));
    EXPECT_NE(call("gcf"), window);
}

TEST_F(FigureModes, EachPairSetsItsTypeAndRestoresTheOneBefore) {
    // The modes have no property to query, so the current one is found by creating a figure and
    // reading its type.
    const auto newType = [&] { return mxGetScalar(get(call("figure"), "FigureType")); };
    const auto& state = GraphicsState::FigureState::instance();
    const std::tuple<const char*, const char*, int> pairs[] = {
        {"createDivFigure", "createDivFigureReset", 6},
        {"createQuilletFigure", "createQuilletFigureReset", 4},
        {"createUIFigure", "createUIFigureReset", 5},
    };
    // Starting from embedded mode, type 3, tells a true restore from a fall back to the standard
    // type 1.
    run("createEmbeddedFigure");
    for (const auto& [enter, leave, type] : pairs) {
        run(enter);
        EXPECT_EQ(newType(), type);
        EXPECT_TRUE(state.getExternalUseFlag());
        run(leave);
        EXPECT_EQ(newType(), 3);
        EXPECT_FALSE(state.getExternalUseFlag());
    }

    // With nothing saved, a reset falls back to the standard type.
    run("createUIFigureReset");
    EXPECT_EQ(newType(), 1);
    run("feature", "webui", 1);
    // With the webui feature on, this mode yields type 6 instead of the 4 seen above.
    run("createQuilletFigure");
    EXPECT_EQ(newType(), 6);
    run("createQuilletFigureReset");
    run("createEmbeddedReset");
    EXPECT_EQ(newType(), 1);
}

TEST_F(AxesCreation, BecomesTheCurrentAxesOfItsOwnFigure) {
    const Value first = call("figure"), second = call("figure");
    // The new axes become current within the figure they were given, but that figure does not
    // become the current one. Axes made without a parent therefore go to the second figure.
    const Value axes = call("axes", first, "Color", "r");
    EXPECT_EQ(get(axes, "Color"), row({1, 0, 0}));
    EXPECT_EQ(get(first, "CurrentAxes"), axes);
    EXPECT_EQ(call("gcf"), second);

    const Value polar = call("polaraxes");
    EXPECT_EQ(get(polar, "Type"), Value("polaraxes"));
    EXPECT_EQ(get(second, "CurrentAxes"), polar);
    // An empty Parent is an explicit request for axes without a figure, not the same as leaving
    // Parent out.
    EXPECT_TRUE(mxIsEmpty(get(call("axes", "Parent", empty()), "Parent")));
}

TEST_F(AxesCreation, SelectingBringsTheAxesAndItsFigureForward) {
    const Value older = call("axes"), newer = call("axes"), figure = call("gcf"), other = call("figure");
    // Selecting reorders both levels: the axes move to the front of their figure, and the figure
    // moves ahead of the other, which was current until then.
    run("axes", older);
    EXPECT_EQ(call("gca"), older);
    EXPECT_EQ(get(figure, "Children"), objects({older, newer}));
    EXPECT_EQ(get(0, "Children"), objects({figure, other}));
    // Given an existing axes, polaraxes selects it even if it is not polar, and it takes a numeric
    // handle too.
    run("polaraxes", numberOf(newer));
    EXPECT_EQ(call("gca"), newer);
}

TEST_F(AxesCreation, SelectedWhileItsFigureClosesItStillGoesWithIt) {
    const Value axes = call("axes"), figure = call("gcf");
    set(figure, "DeleteFcn", callback([&](const Value&) { run("axes", axes); }));
    run("delete", figure);
    EXPECT_TRUE(isDeleted(axes));
    EXPECT_TRUE(takeWarnings().empty());
}

TEST_F(AxesCreation, RejectsWhatCannotBeSelected) {
    const Value deleted = call("axes"), axes = call("axes");
    run("delete", deleted);
    // A third entry is the number of outputs requested. Creating axes gives one at most, and
    // selecting gives none, so one is already too many there. A live object that is not an axes
    // gets a different error from a deleted handle or plain text.
    expectErrors("axes", {
                             {{}, "CORVANA:maxlhs", 2},
                             {{axes}, "CORVANA:maxlhs", 1},
                             {{call("gcf"), axes}, "CORVANA:maxrhs"},
                             {{axes, axes}, "CORVANA:vqbuiltins:incorrect_axes_args"},
                             {{axes, "Tag", "x"}, "CORVANA:vqbuiltins:incorrect_axes_args"},
                             {{deleted}, "CORVANA:vq:axes:BadAxesHandle"},
                             {{"text"}, "CORVANA:vq:axes:BadAxesHandle"},
                             {{numberOf(call("rectangle"))}, "CORVANA:vq:axes:CannotBeCurrentAxes"},
                             {{call("axes", "Parent", empty())},
                              "CORVANA:vqbuiltins:object_creation:ObjectIsNotParentedToAFigure"},
                         });
}

TEST_F(CurrentObjects, FollowCreationAndDeletion) {
    const Value first = builtin(0, "gca", {}).at(0), figure = call("gcf");
    const Value second = call("axes"), other = call("figure");
    EXPECT_EQ(call("gcf"), other);
    // Each deletion hands the role back to the object before: first the older figure, then the
    // older axes. Once the last axes are moved out of the figure, gca makes new ones there, and
    // without a figure gcf makes a new figure.
    run("delete", other);
    EXPECT_EQ(call("gca"), second);
    run("delete", second);
    EXPECT_EQ(call("gca"), first);
    set(first, "Parent", empty());
    EXPECT_EQ(get(call("gca"), "Parent"), figure);
    run("delete", figure);
    EXPECT_FALSE(isDeleted(call("gcf")));
}

TEST_F(CurrentObjects, AContainerHasACurrentAxesOfItsOwn) {
    const Value outside = call("axes"), panel = call("uipanel");
    // The panel has no axes yet, so gca creates them inside it. Selecting the outer axes later
    // does not change the panel's own choice, and a figure number works as a container as well.
    const Value inside = call("gca", panel);
    EXPECT_EQ(get(inside, "Parent"), panel);
    run("axes", outside);
    EXPECT_EQ(call("gca", numberOf(panel)), inside);
    EXPECT_EQ(call("gca", 1), outside);
    expectErrors("gca", {{{empty()}, notAContainer},
                         {{outside}, notAContainer},
                         {{row({1, 1})}, notAContainer},
                         {{"x"}, notAContainer},
                         {{1, 1}, "CORVANA:maxrhs"}});
    expectErrors("gcf", {{{1}, "CORVANA:maxrhs"}});
}

TEST_F(CurrentObjects, TheCurrentObjectIsEmptyWithoutALiveOne) {
    // Unlike gcf, gco creates no figure when there is none, which the next check confirms.
    EXPECT_EQ(call("gco"), objects({}));
    EXPECT_TRUE(mxIsEmpty(get(0, "Children")));

    const Value box = call("rectangle"), figure = call("gcf");
    set(figure, "CurrentObject", box);
    // An empty input means the current figure, as if left out. A plain 1 is not looked up as a
    // figure number, so the result is empty although the figure has a current object.
    EXPECT_EQ(call("gco", empty()), box);
    EXPECT_EQ(call("gco", 1), objects({}));
    // A new figure becomes current and has no current object, but the older figure keeps its own
    // until that object is deleted.
    run("figure");
    EXPECT_EQ(call("gco"), objects({}));
    EXPECT_EQ(call("gco", figure), box);
    run("delete", box);
    EXPECT_EQ(call("gco", figure), objects({}));
}

TEST_F(CurrentObjects, TheCallbackObjectIsTheSourceWhileItLives) {
    EXPECT_EQ(mxGetClassName(call("gcbo")), "corvana.graphics.GraphicsPlaceholder");
    std::vector<Value> during;
    Value afterDeletion;
    // The callback runs before call returns, so what it captures is filled by the time of the
    // checks. It asks for the callback object twice, once while the source lives and once after
    // deleting it, when the answer must be empty although the callback is still running.
    const Value axes = call("axes", "CreateFcn", callback([&](const Value& source) {
                                during = builtin(2, "gcbo", {});
                                run("delete", source);
                                afterDeletion = call("gcbo");
                            }));
    EXPECT_EQ(during, (std::vector{axes, call("gcf")}));
    EXPECT_EQ(afterDeletion, objects({}));
}

}  // namespace
}  // namespace corvana::testing
