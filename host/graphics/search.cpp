// The methods "findobj" of graphics objects and "find" of older handles, and the queries that they answer.
#include <algorithm>
#include <limits>
#include <set>

#include <corvana/machine.h>
#include <corvana/string_array.h>
#include <corvana/tree.h>
#include <corvana/vqutils.h>

#include "graphics/graphics_object.h"
#include "graphics/property_access.h"
#include "interpreter/machine_state.h"
#include "yorr/classes.h"

using namespace corvana;
using namespace zobj;

namespace {

struct SearchState {
    bool findsAll = false;
};

[[noreturn]] void failQuery(std::string_view advice) { fail("CORVANA:findobj:InvalidQuery", advice); }

/// A property has a value; without a value, that the property exists. A name that is ambiguous matches
/// nothing.
class Condition {
public:
    Condition(std::string name, Value value) : name_(std::move(name)), value_(std::move(value)) {}

    bool holdsFor(COSInterface& object) {
        // Siblings are mostly of one class, so the name and the value are resolved once for a run of them.
        if (&object.getClass() != resolvedFor_) resolve(object);
        if (!property_ || !value_) return property_ != nullptr;
        const COSValue actual = object.getValue(*property_);
        return actual ? mxAreMatricesEqualNanOptional(actual, canonical_, true) : mxIsEmpty(value_);
    }

    bool holdsFor(YRInterface& object) const try {
        const YRPropInfo* property = object.getProperty(name_);
        if (!property || !value_) return property != nullptr;
        const YRDataType::Converter* convert = property->getConverter();
        return mxAreMatricesEqualNanOptional(object.get(*property), convert ? (*convert)(value_) : value_,
                                             true);
    } catch (const yorr::Exception&) {
        return false;
    }

private:
    void resolve(const COSInterface& object) {
        try {
            property_ = matchProperty(object, name_);
        } catch (const vqutils::AmbiguousPropInfoException&) {
            property_ = nullptr;
        }
        // Only a whole name is safe from another object's dynamic properties.
        const bool isOfClass = object.getClass().findPropertyIgnoringCase(name_) != nullptr;
        resolvedFor_ = isOfClass ? &object.getClass() : nullptr;
        const auto parsed = property_ && value_ ? property_->getDataType()->parse(value_) : std::nullopt;
        canonical_ = parsed && *parsed ? Value(*parsed) : value_;
    }

    std::string name_;
    Value value_;
    const COSClass* resolvedFor_ = nullptr;
    const COSPropInfo* property_ = nullptr;
    Value canonical_;
};

/// "-not" binds most tightly, then "-and", which may be left out, then "-or".
class Query {
public:
    explicit Query(std::span<const mxArray* const> inputs) : unread_(inputs) {
        while (!unread_.empty()) readItem();
        if (expectsTerm_) failQuery("An operator must be followed by a condition.");
    }

    double depth() const { return depth_; }

    bool matches(auto& object) {
        const auto holds = [&](Condition& condition) { return exists(object) && condition.holdsFor(object); };
        const auto isMet = [&](Term& term) {
            return std::ranges::all_of(term.conditions, holds) != term.negated;
        };
        return std::ranges::any_of(alternatives_,
                                   [&](auto& terms) { return std::ranges::all_of(terms, isMet); });
    }

    static bool exists(const COSInterface& object) { return !object.isDeleted(); }
    static bool exists(const YRInterface& object) { return object.isAlive(); }

private:
    struct Term {
        std::vector<Condition> conditions;
        bool negated;
    };

    const mxArray* next() {
        if (unread_.empty()) failQuery("Each property name and option must be followed by its value.");
        return std::exchange(unread_, unread_.subspan(1)).front();
    }

    static std::string textOf(const mxArray* input) {
        if (!Talvenor::String::isNonMissingScalarText(input))
            failQuery("A query consists of property names with values, structures and options.");
        return matrix::get_string(input);
    }

    void readItem() {
        const mxArray* input = next();
        if (mxIsStruct(input)) return addTerm(conditionsOf(input));
        const std::string word = textOf(input);
        if (utStrmatchi(word, "flat")) {
            depth_ = 0;
        } else if (utStrmatchi(word, "-depth")) {
            readDepth();
        } else if (utStrmatchi(word, "-not")) {
            negatesNext_ = !negatesNext_;
            expectsTerm_ = true;
        } else if (utStrmatchi(word, "-and") || utStrmatchi(word, "-or")) {
            if (expectsTerm_ || alternatives_.back().empty())
                failQuery("-and and -or must follow a condition.");
            if (utStrmatchi(word, "-or")) alternatives_.emplace_back();
            expectsTerm_ = true;
        } else if (utStrmatchi(word, "-property")) {
            addTerm({Condition(textOf(next()), {})});
        } else if (word.starts_with('-')) {
            failQuery("The options are flat, -depth, -not, -and, -or and -property.");
        } else {
            addTerm({Condition(word, next())});
        }
    }

    void readDepth() {
        const mxArray* depth = next();
        if (!mxIsNumeric(depth) || !mxIsScalar(depth) || !(mxGetScalar(depth) >= 0))
            failQuery("The depth must be a number that is not negative.");
        depth_ = mxGetScalar(depth);
    }

    static std::vector<Condition> conditionsOf(const mxArray* fields) {
        if (!mxIsScalar(fields)) failQuery("A structure in a query must have one element.");
        std::vector<Condition> conditions;
        for (const std::string& name : mxGetFieldNames(fields))
            conditions.emplace_back(name, mxGetField(fields, 0, name));
        return conditions;
    }

    void addTerm(std::vector<Condition> conditions) {
        alternatives_.back().push_back({std::move(conditions), std::exchange(negatesNext_, false)});
        expectsTerm_ = false;
    }

    std::span<const mxArray* const> unread_;
    bool negatesNext_ = false;
    bool expectsTerm_ = false;
    double depth_ = std::numeric_limits<double>::infinity();
    std::vector<std::vector<Term>> alternatives_{1};
};

/// Newest first. What is below a hidden handle is hidden with it.
std::vector<COSInterfacePtr> searchedChildren(COSInterface& object) {
    if (!asGraphics(object).newestChild()) return {};
    if (!machineState<SearchState>().findsAll)
        return asGraphics(object).children(GraphicsObject::Listing::visibleHandles);
    std::vector<COSInterfacePtr> all = vqutils::getTrueChildren(&object);
    std::erase_if(all, [](const COSInterfacePtr& child) { return isInternalNode(asGraphics(*child)); });
    return all;
}

std::vector<YRInterfaceRef> searchedChildren(const YRInterface& object) { return object.getChildren(); }

/// Depth first, each object once. Reading a property may run listeners, so only snapshots are walked.
template <class Reference>
std::vector<Reference> search(std::vector<Reference> starts, Query query) {
    const bool mayOverlap = starts.size() > 1;
    std::vector<Reference> found;
    std::vector<std::vector<Reference>> levels;
    const auto descend = [&](std::vector<Reference> objects) {
        std::ranges::reverse(objects);
        if (!objects.empty()) levels.push_back(std::move(objects));
    };
    for (descend(std::move(starts)); !levels.empty();) {
        if (levels.back().empty()) {
            levels.pop_back();
            continue;
        }
        const Reference object = std::move(levels.back().back());
        levels.back().pop_back();
        if (query.matches(*object)) found.push_back(object);
        if (static_cast<double>(levels.size()) <= query.depth()) descend(searchedChildren(*object));
    }
    std::set<const void*> seen;
    std::erase_if(found, [&](const Reference& object) {
        return !Query::exists(*object) || (mayOverlap && !seen.insert(object.get()).second);
    });
    return found;
}

void findobjMethod(const Call& call) {
    std::vector<COSInterfacePtr> starts;
    for (const COSInterfacePtr& object : omGetArrayElements(call[0])) {
        if (!asGraphics(object))
            fail("CORVANA:class:InvalidHandle", "The array has an element that holds no graphics object.");
        object->requireNotDeleted();
        starts.push_back(object);
    }
    call.give(omCreateZOBJColumn(search(std::move(starts), Query(call.inputs().subspan(1))),
                                 "corvana.graphics.GraphicsPlaceholder"_name));
}

void findMethod(const Call& call) {
    std::vector<YRInterfaceRef> starts = YRInterfaceVectorType::fromArray(call[0]);
    std::erase(starts, nullptr);
    call.give(YRInterfaceVectorType::toArray(search(std::move(starts), Query(call.inputs().subspan(1)))));
}

const Module searching([] {
    extendClass(classes::graphics).method("findobj", findobjMethod);
    yorr::extendClass(yorr::classes::node).method("find", findMethod);
    yorr::extendClass(yorr::classes::java).method("find", findMethod);
});

}  // namespace

void vqutils::DefaultFindobjClassInfo::setFindAllObjects(bool findsAll) {
    machineState<SearchState>().findsAll = findsAll;
}
