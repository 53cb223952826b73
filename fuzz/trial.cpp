#include "trial.h"

#include <functional>
#include <map>
#include <memory>
#include <ranges>

#include <boost/container_hash/hash.hpp>

#include <corvana/event_queue.h>
#include <corvana/interpreter.h>
#include <corvana/runtime.h>
#include <corvana/string_array.h>
#include <corvana/yorr.h>

#include "array/numeric.h"
#include "interpreter/machine_state.h"
#include "makers.h"

namespace corvana::fuzz {
namespace {

using Terms = std::span<const Term>;

/// A script may ask for endless work, as by a callback that triggers itself twice. These limits end it.
constexpr int mostSteps = 3000;
constexpr std::size_t mostNestedArrays = 10'000;
constexpr std::size_t mostOutputs = 6;
constexpr std::size_t mostWatchedObjects = 12;

/// Bounds array memory for as long as it lives.
class MemoryBudget {
public:
    MemoryBudget() : before_(matrix::setAllocationPolicy(allows)) { left = {}; }
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;
    ~MemoryBudget() { matrix::setAllocationPolicy(before_); }

    /// Counts down to the allocation that fails; none does while it is 0.
    static inline std::size_t countdown = 0;

private:
    static constexpr std::size_t largestBlock = 256 << 10;

    struct Allowance {
        std::size_t blocks = 30'000;
        std::size_t bytes = 16 << 20;
    };

    static bool allows(std::size_t bytes) {
        if (countdown > 0 && --countdown == 0) return false;
        if (left.blocks == 0 || bytes > std::min(left.bytes, largestBlock)) return false;
        --left.blocks;
        left.bytes -= bytes;
        return true;
    }

    static Allowance left;
    matrix::AllocationPolicy before_;
};

MemoryBudget::Allowance MemoryBudget::left;

/// Copies of an array share its elements, so only a digest can show that a callee wrote to them.
class Digest {
public:
    explicit Digest(std::span<const Value> arrays) {
        for (const Value& array : arrays) add(array);
    }

    bool operator==(const Digest&) const = default;

private:
    void mix(const auto& value) { boost::hash_combine(hash_, value); }

    void add(const mxArray* array) {
        if (++arrays_ > mostNestedArrays) failScript("too many nested arrays");
        mix(array ? mxGetClassName(array) : "");
        if (!array) return;
        for (const std::size_t extent : mxGetDimensions(array)) mix(extent);
        for (const zobj::COSInterfacePtr& object : omGetArrayElements(array)) mix(object.get());
        for (const YRInterfaceRef& object : yriGetArrayElements(array)) mix(object.get());
        if (Talvenor::String::isString(array)) {
            for (const auto& text : Talvenor::String::getString(array)) mix(text.value_or(u""));
        } else if (mxIsCell(array)) {
            for (std::size_t k = 0; k < array->count; ++k) add(mxGetCell(array, k));
        } else if (mxHasFields(array)) {
            addFields(array);
        } else if (const auto* sparse = contentsIf<SparseContents>(array)) {
            add(sparse->values);
        } else if (holdsNumbers(array)) {
            const std::span<const std::byte> bytes = mxBytes(array);
            mix(std::hash<std::string_view>()({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
        }
    }

    void addFields(const mxArray* array) {
        for (std::size_t field = 0; field < mxGetNumberOfFields(array); ++field) {
            mix(mxGetFieldNames(array)[field]);
            for (std::size_t k = 0; k < array->count; ++k) add(mxGetFieldByNumber(array, k, field));
        }
    }

    std::size_t hash_ = 0;
    std::size_t arrays_ = 0;
};

/// Rewrites chosen cells and fields of nested arrays.
class Editor {
public:
    /// The field's name is empty for a cell. Adding or removing a field must be the last change of an array.
    using Change = std::function<void(mxArray* container, std::size_t index, const std::string& field)>;

    Editor(Operands place, Change change) : change_(std::move(change)) {
        if (mxIsChar(place[0])) {
            name_ = place.text(0);
        } else {
            position_ = place.count(0) + 1;
        }
    }

    Value edited(const Value& array) {
        if (!array || (!mxIsCell(array) && !mxHasFields(array))) return array;
        const std::vector<std::string> cellsOnly{""};
        ArrayPtr copy = array.toArray();
        std::vector<std::pair<std::size_t, std::string>> chosen;
        for (const std::string& field : mxIsCell(array) ? std::span(cellsOnly) : mxGetFieldNames(array)) {
            for (std::size_t k = 0; k < mxGetNumberOfElements(array); ++k) {
                if (++visited_ == position_ || field == name_) chosen.emplace_back(k, field);
                put(copy.get(), k, field, edited(at(array, k, field)));
            }
        }
        for (const auto& [index, field] : chosen) change_(copy.get(), index, field);
        return copy;
    }

    static Value at(const mxArray* container, std::size_t index, const std::string& field) {
        return field.empty() ? mxGetCell(container, index) : mxGetField(container, index, field);
    }
    static void put(mxArray* container, std::size_t index, const std::string& field, const Value& value) {
        field.empty() ? mxSetCell(container, index, value) : mxSetField(container, index, field, value);
    }

private:
    Change change_;
    std::optional<std::string> name_;
    std::size_t position_ = 0;
    std::size_t visited_ = 0;
};

const std::map<std::string, Term>& fixtureDefinitions() {
    static const auto definitions = [] {
        std::map<std::string, Term> byName;
        for (const std::string& line : readScripts("fixtures.txt")) {
            const Script nameAndValue = parse(line);
            byName[nameAndValue.at(0).word] = nameAndValue.at(1);
        }
        return byName;
    }();
    return definitions;
}

class Trial {
public:
    Trial() {
        runtime_.setWarningHandler([](const Warning&) {});
    }

    Outcome run(const Script& script) {
        const MemoryBudget budget;
        for (const Term& statement : script) {
            try {
                execute({&statement, 1});
            } catch (const Error& error) {
                outcome_.errors.push_back(concat(error.errorIdentifier(), ": ", error.what()));
            }
        }
        return std::move(outcome_);
    }

    Value evaluate(const Term& term, int outputCount = 1) {
        if (++steps_ > mostSteps) failScript("too many steps");
        if (term.kind == Term::Kind::number) return term.number;
        if (term.kind == Term::Kind::text) return term.word;
        if (term.kind == Term::Kind::variable) return variable(term.word);
        if (const auto control = controls.find(term.word); control != controls.end())
            return control->second(*this, term.parts);
        if (const Maker maker = findMaker(term.word)) return maker(Operands(valuesOf(term.parts)));
        return call(term.word, valuesOf(term.parts), outputCount, Runtime::Dispatch::methodsFirst);
    }

private:
    using Control = Value (*)(Trial&, Terms);
    static const std::map<std::string_view, Control> controls;

    static const Term& part(Terms parts, std::size_t index) {
        if (index >= parts.size()) failScript("a part is missing");
        return parts[index];
    }

    std::vector<Value> valuesOf(Terms parts) {
        std::vector<Value> values;
        for (const Term& term : parts) values.push_back(evaluate(term));
        return values;
    }

    /// The values of the parts that come before a form's statements or its unevaluated parts.
    std::vector<Value> leading(Terms parts, std::size_t count) {
        part(parts, count - 1);
        return valuesOf(parts.first(count));
    }

    std::size_t leadingCount(Terms parts) { return Operands(leading(parts, 1)).count(0); }

    Value execute(Terms statements) {
        Value last;
        for (const Term& statement : statements) last = evaluate(statement, 0);
        return last;
    }

    Value variable(const std::string& name) {
        if (const auto known = variables_.find(name); known != variables_.end()) return known->second;
        const auto definition = fixtureDefinitions().find(name);
        if (definition == fixtureDefinitions().end()) failScript("no such variable");
        return assign(name, evaluate(definition->second));
    }

    Value assign(const std::string& name, const Value& value) { return variables_[name] = value; }

    Value call(const std::string& name, const std::vector<Value>& inputs, int outputCount,
               Runtime::Dispatch dispatch) {
        const Digest before(inputs);
        const auto checkInputs = [&] {
            if (Digest(inputs) != before) outcome_.faults.push_back(name + " changed an input.");
        };
        std::vector<Value> outputs;
        try {
            outputs = runtime_.invoke(outputCount, name, inputs, dispatch);
        } catch (const Error& error) {
            const std::string& identifier = error.errorIdentifier();
            if (identifier.empty() || identifier == "CORVANA:internal:UnexpectedException")
                outcome_.faults.push_back(concat(name, " failed without an identifier: ", error.what()));
            checkInputs();
            throw;
        }
        checkInputs();
        outcome_.returned.insert(name);
        return outputs.empty() ? Value() : outputs.front();
    }

    template <Runtime::Dispatch dispatch>
    static Value callForOutputs(Trial& trial, Terms parts) {
        const auto count = static_cast<int>(trial.leadingCount(parts) % mostOutputs);
        const Term& form = part(parts, 1);
        return trial.call(form.word, trial.valuesOf(form.parts), count, dispatch);
    }

    static Value let(Trial& trial, Terms parts) {
        return trial.assign(part(parts, 0).word, trial.evaluate(part(parts, 1)));
    }

    static Value callback(Trial& trial, Terms statements) {
        return mxCreateFunctionHandle([&trial, statements](const Call& call) {
            if (call.size() > 0) trial.assign("source", call[0]);
            call.give(trial.execute(statements));
        });
    }

    /// Runs the statements once, at the n-th property event among the objects.
    void lieInWait(ListView<zobj::COSInterfacePtr> objects, std::size_t n, Terms statements) {
        const auto handler = [this, statements,
                              left = std::make_shared<std::size_t>(n)](const zobj::COSEvent& event) {
            if ((*left)-- != 0) return;
            assign("source", zobj::COSInterfacePtr(&event.source));
            execute(statements);
        };
        for (const zobj::COSInterfacePtr& object : objects | std::views::take(mostWatchedObjects)) {
            for (const zobj::COSPropInfo& property : object->getClass().properties()) {
                // These two let the access succeed whatever the listener does, so its caller suspects
                // nothing.
                for (const auto event : {"PostGet"_name, "PostSet"_name})
                    object->addListener(event, handler, property.getInternedName());
            }
        }
    }

    static Value watch(Trial& trial, Terms parts) {
        const std::vector<Value> values = trial.leading(parts, 2);
        const zobj::COSInterfacePtr object = omGetArrayElement(values[0], 0);
        if (!object) failScript("no object");
        trial.lieInWait({object}, Operands(values).count(1), parts.subspan(2));
        return object;
    }

    static Value ambush(Trial& trial, Terms parts) {
        const Term& form = part(parts, 2);
        const std::vector<Value> inputs = trial.valuesOf(form.parts);
        trial.lieInWait(subtreeOf(Value(0)), trial.leadingCount(parts), parts.subspan(1, 1));
        return trial.call(form.word, inputs, 0, Runtime::Dispatch::methodsFirst);
    }

    static Value later(Trial& trial, Terms statements) {
        postCallback([&trial, statements] { trial.execute(statements); });
        return {};
    }

    template <PointerAction action>
    static Value postPointer(Trial& trial, Terms parts) {
        const std::vector<Value> values = trial.valuesOf(parts);
        const Operands in(values);
        postPointerEvent(in[0], action, mxGetScalar(in[1]), mxGetScalar(in[2]));
        return {};
    }

    static Value postKey(Trial& trial, Terms parts) {
        const std::vector<Value> values = trial.valuesOf(parts);
        postKeyPress(Operands(values)[0], Operands(values).text(1));
        return {};
    }

    static Value starve(Trial& trial, Terms parts) {
        const ScopedValue countdown(MemoryBudget::countdown, trial.leadingCount(parts));
        return trial.execute(parts.subspan(1));
    }

    static Value interrupt(Trial& trial, Terms) {
        trial.runtime_.requestInterrupt();
        return {};
    }

    Value rewrite(Terms parts, Editor::Change change) {
        const std::vector<Value> values = leading(parts, 2);
        return Editor(Operands(values).from(1), std::move(change)).edited(values[0]);
    }

    static Value edit(Trial& trial, Terms parts) {
        return trial.rewrite(parts, [&](mxArray* container, std::size_t index, const std::string& field) {
            trial.assign("old", Editor::at(container, index, field));
            Editor::put(container, index, field, trial.evaluate(part(parts, 2)));
        });
    }

    static Value extend(Trial& trial, Terms parts) {
        return trial.rewrite(parts, [&](mxArray* container, std::size_t index, const std::string&) {
            mxSetField(container, index, part(parts, 2).word, trial.evaluate(part(parts, 3)));
        });
    }

    static Value omit(Trial& trial, Terms parts) {
        return trial.rewrite(parts, [](mxArray* container, std::size_t, const std::string& field) {
            if (const auto number = mxGetFieldNumber(container, field)) mxRemoveField(container, *number);
        });
    }

    static Value iterate(Trial& trial, Terms parts) {
        std::size_t rounds = trial.leadingCount(parts);
        Value value = trial.evaluate(part(parts, 1));
        for (; rounds > 0; --rounds) {
            trial.assign("old", value);
            value = trial.evaluate(part(parts, 2));
        }
        return value;
    }

    Runtime runtime_;
    std::map<std::string, Value> variables_;
    Outcome outcome_;
    int steps_ = 0;
};

const std::map<std::string_view, Trial::Control> Trial::controls = {
    {"let", let},
    {"outputs", callForOutputs<Runtime::Dispatch::methodsFirst>},
    {"direct", callForOutputs<Runtime::Dispatch::functionsOnly>},
    {"callback", callback},
    {"watch", watch},
    {"ambush", ambush},
    {"later", later},
    {"press", postPointer<PointerAction::press>},
    {"move", postPointer<PointerAction::move>},
    {"release", postPointer<PointerAction::release>},
    {"key", postKey},
    {"starve", starve},
    {"raise", [](Trial&, Terms) -> Value { fail("fuzz:Raised", "The script has raised an error."); }},
    {"interrupt", interrupt},
    {"edit", edit},
    {"extend", extend},
    {"omit", omit},
    {"iterate", iterate},
};

std::vector<Fixture::Property> propertiesOf(const Value& handle) {
    std::vector<Fixture::Property> properties;
    for (const YRInterfaceRef& object : yriGetArrayElements(handle)) {
        for (const YRPropInfo* property : object->getProperties()) properties.push_back({property->name});
    }
    if (const zobj::COSInterfacePtr object = omGetArrayElement(handle, 0)) {
        for (const zobj::COSPropInfo& property : object->getClass().properties()) {
            properties.push_back({std::string(property.getName())});
            for (const zobj::COSValue& choice : property.getDataType()->choices())
                properties.back().choices.push_back(mxArrayToString(choice).value_or("on"));
        }
    }
    return properties;
}

}  // namespace

Outcome runTrial(const Script& script) { return Trial().run(script); }

std::vector<Fixture> describeFixtures() {
    std::vector<Fixture> fixtures;
    for (const auto& [name, definition] : fixtureDefinitions())
        fixtures.push_back({name, propertiesOf(Trial().evaluate(definition))});
    return fixtures;
}

}  // namespace corvana::fuzz
