// Classes and packages: how they are defined, completed and looked up.
#include <algorithm>
#include <list>
#include <stdexcept>
#include <unordered_map>

#include <corvana/class_builder.h>
#include <corvana/errors.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>

#include "interpreter/machine_state.h"
#include "zobj/name_map.h"
#include "zobj/objects.h"

using namespace corvana;

namespace zobj {
namespace {

using internal::makeInterned;

struct IgnoringCase {
    std::size_t operator()(std::string_view text) const noexcept {
        std::size_t hash = 0;
        for (const char letter : text) hash = hash * 31 + static_cast<unsigned char>(letter | 0x20);
        return hash;
    }
    bool operator()(std::string_view left, std::string_view right) const { return utStrmatchi(left, right); }
};

using Classes = NameMap<std::unique_ptr<COSClass>>;
using Packages = NameMap<std::unique_ptr<COSPackage>>;

COSClass& classEntry(COSInternedBase name) {
    std::unique_ptr<COSClass>& entry = processWide<Classes>()[name];
    if (!entry) entry = std::make_unique<COSClass>(name);
    return *entry;
}

void setPairs(COSInterface& object, mxInputs arguments) {
    if (arguments.size() % 2 != 0) {
        fail("CORVANA:class:BadConstructorInputs", object.getClass().getShortName(),
             " takes names and values.");
    }
    for (std::size_t k = 0; k < arguments.size(); k += 2) {
        object.set(makeInterned(matrix::get_string(arguments[k])), arguments[k + 1]);
    }
}

const Module fundamentalClasses([] {
    defineClass("handle").abstract().event("ObjectBeingDestroyed");
    defineClass("corvana.mixin.Heterogeneous").abstract();
});

}  // namespace

struct COSClass::Definition {
    void runCreationActions(COSInterface& object) const {
        for (const COSClass* ancestor : lineage) {
            for (const ClassBuilder::Action& action : ancestor->definition_->creationActions) {
                if (!object.isInvalid()) action(object);
            }
        }
    }

    /// Changes one aspect of an inherited property.
    struct Change {
        COSInternedBase name;
        COSDataTypePtr type;
        Value factoryDefault;
    };

    // As declared.
    bool isDefined = false;
    bool isAbstract = false;
    bool isHidden = false;
    bool isSealed = false;
    bool isHandleCompatible = true;
    std::vector<COSInternedBase> bases;
    std::vector<COSPropInfo> ownProperties;
    std::vector<Change> changes;
    std::list<Method> methods;
    std::vector<COSInternedBase> events;
    std::vector<ClassBuilder::Action> creationActions;
    ClassBuilder::Allocator allocator = nullptr;
    ClassBuilder::Constructor constructor;

    // Worked out on first use.
    bool isComplete = false;
    /// The class and all its bases, each after its own bases.
    std::vector<const COSClass*> lineage;
    NameMap<char> isA;
    std::vector<COSPropInfo> properties;
    NameMap<const COSPropInfo*> byName;
    std::unordered_map<std::string_view, const COSPropInfo*, IgnoringCase, IgnoringCase> byNameIgnoringCase;

    // The phases of COSClass::complete.
    void traceLineage(const COSClass& owner);
    std::vector<COSPropInfo> mergedRows(const COSClass& owner) const;
    void listProperties(std::vector<COSPropInfo> rows);
    void addCompanion(const COSPropInfo& subject, COSPropInfo::Role role);
};

// ---- Completing a class ----------------------------------------------------------------------------------

COSClass::COSClass(COSInternedBase name) : name_(name), definition_(std::make_unique<Definition>()) {}

COSClass::~COSClass() = default;

const COSClass* COSClass::getClass(COSInternedBase name) {
    COSClass* found = processWide<Classes>().find(name).get();
    if (!found || !found->definition_->isDefined) return nullptr;
    if (!found->definition_->isComplete) found->complete();
    return found;
}

void COSClass::Definition::traceLineage(const COSClass& owner) {
    lineage.clear();
    for (const COSInternedBase baseName : bases) {
        const COSClass* base = getClass(baseName);
        if (!base || base->definition_->isSealed) {
            throw std::logic_error(concat(owner.getName(), " cannot derive from ", baseName.text()));
        }
        for (const COSClass* ancestor : base->definition_->lineage) {
            if (std::ranges::count(lineage, ancestor) == 0) lineage.push_back(ancestor);
        }
        if (!allocator) allocator = base->definition_->allocator;
        if (!constructor) constructor = base->definition_->constructor;
    }
    lineage.push_back(&owner);
    for (const COSClass* ancestor : lineage) isA[ancestor->name_] = true;
}

/// The rows of the whole lineage, as replaced and changed on the way down.
std::vector<COSPropInfo> COSClass::Definition::mergedRows(const COSClass& owner) const {
    std::vector<COSPropInfo> rows;
    for (const COSClass* ancestor : lineage) {
        for (const COSPropInfo& row : ancestor->definition_->ownProperties) {
            const auto inherited = std::ranges::find(rows, row.name_, &COSPropInfo::name_);
            (inherited == rows.end() ? rows.emplace_back(row) : *inherited) = row;
        }
        for (const Change& change : ancestor->definition_->changes) {
            const auto row = std::ranges::find(rows, change.name, &COSPropInfo::name_);
            if (row == rows.end())
                throw std::logic_error(concat(owner.getName(), " inherits no ", change.name.text()));
            if (change.type) row->type_ = change.type;
            if (change.factoryDefault)
                row->factoryDefault_ = row->type_->forward(change.factoryDefault, &*row);
        }
    }
    return rows;
}

void COSClass::Definition::addCompanion(const COSPropInfo& subject, COSPropInfo::Role role) {
    const auto flags = static_cast<PropertyFlags>(subject.flags_ & (hidden | readOnly | transient));
    const auto named = [&](std::string_view suffix) {
        return makeInterned(concat(subject.getName(), suffix));
    };
    if (role == COSPropInfo::Role::mode) {
        properties.emplace_back(named("Mode"), types::mode(), types::mode()->choices()[0], flags);
    } else {
        properties.emplace_back(named("_I"), subject.type_, subject.factoryDefault_,
                                flags | hidden | noDefault);
    }
    properties.back().role_ = role;
    properties.back().subject_ = &subject;
}

void COSClass::Definition::listProperties(std::vector<COSPropInfo> rows) {
    const auto hasMode = [](const COSPropInfo& row) { return (row.flags_ & withMode) != 0; };
    properties.clear();
    // Companions point at their subjects, so the vector must not grow beyond this.
    properties.reserve(rows.size() + 2 * std::ranges::count_if(rows, hasMode));
    for (COSPropInfo& row : rows) {
        const COSPropInfo& subject = properties.emplace_back(std::move(row));
        if (!hasMode(subject)) continue;
        addCompanion(subject, COSPropInfo::Role::mode);
        addCompanion(subject, COSPropInfo::Role::internal);
    }
    for (const COSPropInfo& property : properties) {
        byName[property.name_] = &property;
        byNameIgnoringCase[property.getName()] = &property;
    }
}

void COSClass::complete() {
    definition_->traceLineage(*this);
    definition_->listProperties(definition_->mergedRows(*this));
    definition_->isComplete = true;
}

// ---- Asking a class --------------------------------------------------------------------------------------

std::string_view COSClass::getShortName() const { return getName().substr(getName().rfind('.') + 1); }
bool COSClass::isHidden() const { return definition_->isHidden; }
bool COSClass::isHandleCompatible() const { return definition_->isHandleCompatible; }
bool COSClass::isA(COSInternedBase className) const { return definition_->isA.find(className) != 0; }

const COSClass* COSClass::primaryBase() const {
    return definition_->bases.empty() ? nullptr : getClass(definition_->bases.front());
}

std::span<const COSPropInfo> COSClass::properties() const { return definition_->properties; }

const COSPropInfo* COSClass::findProperty(COSInternedBase name) const {
    return definition_->byName.find(name);
}

const COSPropInfo* COSClass::findPropertyIgnoringCase(std::string_view name) const {
    const auto found = definition_->byNameIgnoringCase.find(name);
    return found == definition_->byNameIgnoringCase.end() ? nullptr : found->second;
}

const Method* COSClass::findMethod(COSInternedBase name) const {
    const auto& lineage = definition_->lineage;
    for (auto ancestor = lineage.rbegin(); ancestor != lineage.rend(); ++ancestor) {
        for (const Method& method : (*ancestor)->definition_->methods) {
            if (method.getName() == name) return &method;
        }
    }
    return nullptr;
}

bool COSClass::hasEvent(COSInternedBase name) const {
    return std::ranges::any_of(definition_->lineage, [&](const COSClass* ancestor) {
        return std::ranges::count(ancestor->definition_->events, name) != 0;
    });
}

COSInterfacePtr COSClass::allocate() const {
    if (definition_->isAbstract) return {};
    return definition_->allocator ? definition_->allocator(*this) : new COSInterface(*this);
}

COSInterfacePtr COSClass::construct(mxInputs arguments) const {
    COSInterfacePtr object = allocate();
    if (!object) return object;
    try {
        definition_->constructor ? definition_->constructor(*object, arguments)
                                 : setPairs(*object, arguments);
        definition_->runCreationActions(*object);
    } catch (...) {
        object->destroy(COSInterface::Farewell::silent);
        throw;
    }
    // The object is complete, and stays also when its creation callback fails.
    if (!object->isInvalid()) object->doAnnounceCreation();
    return object;
}

void COSClass::announceCreation(COSInterface& object) const {
    definition_->runCreationActions(object);
    if (!object.isInvalid()) object.doAnnounceCreation();
}

// ---- Defining a class ------------------------------------------------------------------------------------

ClassBuilder& ClassBuilder::base(std::string_view className) {
    definition().bases.push_back(makeInterned(className));
    return *this;
}

ClassBuilder& ClassBuilder::abstract() {
    definition().isAbstract = true;
    return *this;
}

ClassBuilder& ClassBuilder::property(std::string_view name, COSDataTypePtr type, const Value& factoryDefault,
                                     PropertyFlags flags) {
    definition().ownProperties.emplace_back(makeInterned(name), type, COSValue(), flags);
    // Converting the default may need other classes, so that waits until this one is completed.
    return changeDefault(name, factoryDefault);
}

ClassBuilder& ClassBuilder::getter(COSPropInfo::Getter getter) {
    definition().ownProperties.back().getter_ = std::move(getter);
    return *this;
}

ClassBuilder& ClassBuilder::setter(COSPropInfo::Setter setter) {
    definition().ownProperties.back().setter_ = std::move(setter);
    return *this;
}

ClassBuilder& ClassBuilder::changeDefault(std::string_view name, Value factoryDefault) {
    definition().changes.push_back({makeInterned(name), nullptr, std::move(factoryDefault)});
    return *this;
}

ClassBuilder& ClassBuilder::changeType(std::string_view name, COSDataTypePtr type) {
    definition().changes.push_back({makeInterned(name), type, Value()});
    return *this;
}

ClassBuilder& ClassBuilder::method(std::string_view name, Function body) {
    definition().methods.emplace_back(makeInterned(name), std::move(body));
    return *this;
}

ClassBuilder& ClassBuilder::staticMethod(std::string_view name, Function body) {
    definition().methods.emplace_back(makeInterned(name), std::move(body), true);
    return *this;
}

ClassBuilder& ClassBuilder::event(std::string_view name) {
    definition().events.push_back(makeInterned(name));
    return *this;
}

ClassBuilder& ClassBuilder::allocator(Allocator allocator) {
    definition().allocator = allocator;
    return *this;
}

ClassBuilder& ClassBuilder::constructor(Constructor constructor) {
    definition().constructor = std::move(constructor);
    return *this;
}

ClassBuilder& ClassBuilder::whenCreated(Action action) {
    definition().creationActions.push_back(std::move(action));
    return *this;
}

ClassBuilder defineClass(std::string_view qualifiedName, ListView<std::string_view> bases) {
    ClassBuilder builder = extendClass(qualifiedName);
    if (std::exchange(builder.definition().isDefined, true)) {
        throw std::logic_error(concat("The class ", qualifiedName, " is defined twice."));
    }
    if (const std::size_t dot = qualifiedName.rfind('.'); dot != std::string_view::npos) {
        COSPackage::addNamespace({.name = std::string(qualifiedName.substr(0, dot))});
    }
    for (const std::string_view base : bases) builder.base(base);
    return builder;
}

ClassBuilder extendClass(std::string_view qualifiedName) {
    return ClassBuilder(classEntry(makeInterned(qualifiedName)));
}

COSClass::Definition& ClassBuilder::definition() { return *class_.definition_; }

// ---- Packages --------------------------------------------------------------------------------------------

COSPackage* COSPackage::getNamespace(COSInternedBase name) {
    return processWide<Packages>().find(name).get();
}

COSPackage& COSPackage::addNamespace(COSNamespaceInfo info) {
    std::unique_ptr<COSPackage>& entry = processWide<Packages>()[makeInterned(info.name)];
    if (!entry) entry = std::make_unique<COSPackage>(std::move(info));
    return *entry;
}

const COSClass* COSPackage::findClass(std::string_view shortName) const {
    return classNamed(concat(info_.name, ".", shortName));
}

void COSPackage::registerClass(std::unique_ptr<COSClassInfo> description) {
    if (findClass(description->getName())) return;
    ClassBuilder builder = defineClass(concat(info_.name, ".", description->getName()));
    COSClass::Definition& definition = builder.definition();
    definition.isAbstract = description->isAbstract();
    definition.isHidden = description->isHidden();
    definition.isSealed = description->isSealed();
    definition.isHandleCompatible = description->isHandleCompatible();
    description->define(builder);
}

}  // namespace zobj

bool mxFindClass(std::string_view className) {
    for (auto id = static_cast<int>(mxClassID::cell); id <= static_cast<int>(mxClassID::function); ++id) {
        if (!className.empty() && mxArrayClassIDName(static_cast<mxClassID>(id)) == className) return true;
    }
    return className == "string" || zobj::classNamed(className);
}
