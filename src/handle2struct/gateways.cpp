// The builtins that write objects to the save structure and rebuild them from it.
#include "bridge/frame.h"
#include "handle2struct/drivers.h"
#include "handle2struct/save_structure.h"

using namespace vqbuiltins;
using namespace vqbuiltins::handle2struct;

namespace {

using InvalidOption = Message<"CORVANA:struct2handle", "InvalidOption">;
using InvalidSaveStructure = Message<"CORVANA:struct2handle", "InvalidSaveStructure">;
using InvalidParentSize = Message<"CORVANA:struct2handle", "InvalidParentSize">;
using InvalidParentHandle = Message<"CORVANA:struct2handle", "InvalidParentHandle">;

// Keeps one warning off for as long as it lives, then restores the earlier state, also when an
// error leaves the scope. A warning that was already off stays off.
class SilencedWarning {
public:
    explicit SilencedWarning(std::string_view identifier)
        : identifier(identifier), wasOn(utGetWarningStatus(utGetWarningManagerContext(), identifier)) {
        utSetWarningStatus(utGetWarningManagerContext(), identifier, false);
    }
    SilencedWarning(const SilencedWarning&) = delete;
    SilencedWarning& operator=(const SilencedWarning&) = delete;
    ~SilencedWarning() { utSetWarningStatus(utGetWarningManagerContext(), identifier, wasOn); }

private:
    // Only a view, so the text must outlive this object; the string literals used below do.
    std::string_view identifier;
    bool wasOn;
};

// The caller picks the error, so a bad object and a bad parent are reported differently. An array
// that cannot be converted and one that fails the graphics check raise the same error.
template <class Error>
ObjectList liveGraphicsObjects(const mxArray* array) {
    ObjectList objects;
    try {
        objects = toObjectVector(array);
    } catch (const InvalidHandleArrayException&) {
        raiseError<Error>();
    }
    if (!allGraphics(objects, true)) raiseError<Error>();
    return objects;
}

bool isOption(const mxArray* argument, std::string_view word) {
    // The character test comes first, so a number is simply no option and is never read as text.
    return mxIsChar(argument) && utStartsWithIgnoringCase(mxArrayToStdString(argument), word);
}

ObjectList readParents(const mxArray* argument, std::size_t count) {
    if (mxIsChar(argument)) {
        // Case matters here, and text after the word is accepted: "none" and "nonesuch" pass,
        // "None" raises.
        if (!mxArrayToStdString(argument).starts_with("none")) raiseError<InvalidParentHandle>();
        return ObjectList(count);
    }
    // Checked before the handles are read, so a wrong count is reported as such even if the
    // handles are bad too.
    if (!mxIsScalar(argument) && numberOfElements(argument) != count) raiseError<InvalidParentSize>();
    const ObjectList parents = liveGraphicsObjects<InvalidParentHandle>(argument);
    // A single parent serves all elements: with three elements it is repeated three times.
    return parents.size() == 1 ? ObjectList(count, parents.front()) : parents;
}

// Options may come in any order and may be repeated. Colour compatibility has no word here and
// keeps its default.
ConversionOptions readRebuildOptions(Arguments arguments) {
    ConversionOptions options;
    for (const mxArray* argument : arguments) {
        if (isOption(argument, "convert")) {
            options.convert = true;
        } else if (isOption(argument, "all")) {
            options.all = true;
        } else {
            raiseError<InvalidOption>();
        }
    }
    return options;
}

}  // namespace

void convertVQ2ToStruct(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 1, 2);
    const ObjectList objects = liveGraphicsObjects<InvalidGraphicsHandle>(prhs[0]);
    const bool all = nrhs == 2;
    if (all && !isOption(prhs[1], "all")) raiseError<InvalidOption>();
    // Ownership passes to the caller's output slot.
    plhs[0] = convertObjectsToStruct(objects, {.all = all}).release();
}

void convertStructToVQ2(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 2, 4);
    // Must come before the parents are read, since their number is checked against the structure's
    // element count.
    if (!isValidSaveStructure(prhs[0])) raiseError<InvalidSaveStructure>();
    const ObjectList parents = readParents(prhs[1], numberOfElements(prhs[0]));
    const ConversionOptions options = readRebuildOptions(argumentsOf(nrhs, prhs).subspan(2));

    // Named variables, so the warnings stay off until the function ends; unnamed temporaries would
    // restore them at once.
    const SilencedWarning resize("CORVANA:Figure:SetResize");
    const SilencedWarning position("CORVANA:Figure:SetPosition");
    const SilencedWarning outerPosition("CORVANA:Figure:SetOuterPosition");
    plhs[0] = createObjectsFromStruct(prhs[0], parents, options).release();
}
