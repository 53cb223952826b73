/*
 * Defines the behaviour and annotation classes and adds the properties through which graphics
 * objects hold them. Behaviour objects sit in the structure stored under "Behavior", one field for
 * each name. Reading "SerializableBehavior" filters that structure for saving, and
 * deserializeBehaviors fills it again from records of class names and property values. Annotations
 * and their legend entries take another path: their getters make them through madeOnFirstUse, so a
 * mere read can write to the owner.
 */
#include "graphics/behaviors.h"

#include <corvana/errors.h>
#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/graphics_object.h"
#include "interpreter/functions.h"

using namespace zobj;

namespace corvana {
namespace {

// The same name serves to register the base class and to recognise behaviours, so both uses have
// to change together.
constexpr std::string_view behaviorBase = "corvana.graphics.internal.VQBehavior";

/// A behaviour's name, and its class within "corvana.graphics.internal".
constexpr std::pair<std::string_view, std::string_view> behaviorKinds[] = {
    {"Zoom", "ZoomBehavior"},
    {"Pan", "PanBehavior"},
    {"Rotate3d", "Rotate3dBehavior"},
    {"PlotEdit", "PlotEditBehavior"},
    {"Print", "PrintBehavior"},
    {"DataCursor", "DataCursorBehavior"},
    {"CrvCodeGen", "CrvCodeGenBehavior"},
    {"DataDescriptor", "DataDescriptorBehavior"},
    {"PlotTools", "plottools.PlotToolsBehavior"},
    {"Link", "datamanager.LinkBehavior"},
    {"Brush", "datamanager.BrushBehavior"},
};

// Null is accepted and gives false, so the result of classNamed can be passed in unchecked.
bool isBehaviorClass(const COSClass* candidate) {
    return candidate && candidate->isA(internal::findInterned(behaviorBase));
}

// Raises instead of returning null, so callers use the result without a check of their own.
COSInterfacePtr requireGraphicsObject(const mxArray* array) {
    GraphicsObject* object = objectNamedBy(array);
    if (!object) fail("CORVANA:class:InvalidHandle", "The first input must be one live graphics object.");
    return object;
}

/// A value from a file is passed over when it is missing or does not fit.
void restoreProperty(COSInterface& object, std::string_view name, const mxArray* value) {
    // The access test keeps a file from setting what a script could not set, such as a property
    // that is not open to everyone.
    const COSPropInfo* property = object.findProperty(internal::findInterned(name));
    if (!value || !property || property->getMemberSetAccess() != COSPropInfo::Access::everyone) return;
    // When the value does not parse as the property's type, nothing is set and the object keeps
    // its default.
    if (const std::optional<COSValue> parsed = property->getDataType()->parse(value))
        object.setValue(*property, *parsed);
}

// Gives an empty value when no behaviours are stored, but a structure without fields when some are
// stored and none qualifies. The stored structure itself is not changed.
Value serializableBehaviors(COSInterface& owner) {
    const COSValue all = owner.stored("Behavior"_name);
    if (!all) return {};
    ArrayPtr wanted = mxCreateStructMatrix(1, 1, {});
    for (const std::string& name : mxGetFieldNames(all)) {
        // A field may hold something other than a behaviour or one that has since been deleted,
        // hence the tests for null, deletion and class before "Serialize" is read.
        const COSInterfacePtr behavior = omGetArrayElement(mxGetField(all, 0, name), 0);
        if (behavior && !behavior->isDeleted() && isBehaviorClass(&behavior->getClass()) &&
            behavior->stored("Serialize"_name).isOn()) {
            mxSetField(wanted.get(), 0, name, behavior);
        }
    }
    return wanted;
}

/// deserializeBehaviorsStruct(object, records), where each record has a "class" and its "properties".
void deserializeBehaviors(const Call& call) {
    call.expectInputs(2, 2);
    const COSInterfacePtr owner = requireGraphicsObject(call[0]);
    const COSValue present = owner->get("Behavior"_name);
    // Behaviours that the object already has are kept, and the records are merged into them.
    ArrayPtr all = present ? present.toArray() : mxCreateStructMatrix(1, 1, {});
    for (std::size_t k = 0; k < mxGetNumberOfElements(call[1]); ++k) {
        const std::string className = mxArrayToString(mxGetField(call[1], k, "class")).value_or("");
        const COSClass* behaviorClass = classNamed(className);
        // The class is checked before anything is allocated, so a record that names some other
        // class is skipped without making an object of it.
        const COSInterfacePtr behavior = isBehaviorClass(behaviorClass) ? behaviorClass->allocate() : nullptr;
        if (!behavior) continue;
        // A record without usable properties still yields a behaviour, with the defaults of its
        // class.
        if (const mxArray* values = mxGetField(call[1], k, "properties"); values && mxHasFields(values)) {
            for (const std::string& name : mxGetFieldNames(values))
                restoreProperty(*behavior, name, mxGetField(values, 0, name));
        }
        // The field name comes from the new object and not from the record: a PanBehavior goes
        // under "Pan". It replaces a behaviour already there, so the last of two records for one
        // class wins.
        mxSetField(all.get(), 0, behavior->stored("Name"_name).text(), behavior);
    }
    // Set once after the loop, even if every record was skipped; an object without behaviours then
    // ends up with a structure without fields.
    owner->set("Behavior"_name, std::move(all));
}

/// Stores a new object of the class in the property, unless that holds a live one.
Value madeOnFirstUse(COSInterface& owner, COSInternedBase property, COSInternedBase className) {
    // Looks at the stored value and not at get(), because this runs inside the getter of the same
    // property and would otherwise call itself.
    const COSInterfacePtr present = owner.stored(property).object();
    if (!present || present->isDeleted())
        owner.store(property, COSValue(COSClass::getClass(className)->allocate()));
    return owner.stored(property);
}

/// deserializeAnnotationStruct(object, record)
void deserializeAnnotation(const Call& call) {
    // get() runs the getter of "Annotation", so the annotation comes into being here even when the
    // record turns out to hold no legend information. The later get() of "LegendInformation" makes
    // the legend entry in the same way.
    call.expectInputs(2, 2);
    const COSInterfacePtr annotation = requireGraphicsObject(call[0])->get("Annotation"_name).object();
    const mxArray* record = mxGetField(call[1], 0, "LegendInformation");
    if (!annotation || !record) return;
    restoreProperty(*annotation->get("LegendInformation"_name).object(), "IconDisplayStyle",
                    mxGetField(record, 0, "IconDisplayStyle"));
}

const Module settingsClasses([] {
    defineClass(behaviorBase, {"handle"})
        .abstract()
        .property("Name", types::text(), "", readOnly)
        .property("Enable", types::logical(), true)
        .property("Serialize", types::logical(), true)
        .staticMethod("deserializeBehaviorsStruct", deserializeBehaviors);
    // The pair "Zoom" and "ZoomBehavior" defines "corvana.graphics.internal.ZoomBehavior" with
    // "Zoom" as its default name. deserializeBehaviors relies on that default for the field name.
    for (const auto& [name, className] : behaviorKinds)
        defineClass(concat("corvana.graphics.internal.", className), {behaviorBase})
            .changeDefault("Name", name);

    defineClass("corvana.graphics.LegendEntry", {"handle"})
        .property("IconDisplayStyle", types::oneOf({"on", "off", "children"}), "on");
    defineClass("corvana.graphics.Annotation", {"handle"})
        .property("LegendInformation", types::any(), empty(), readOnly)
        .getter([](COSInterface& self) {
            return madeOnFirstUse(self, "LegendInformation"_name, "corvana.graphics.LegendEntry"_name);
        });
    defineFunction("corvana.graphics.internal.deserializeAnnotationStruct", deserializeAnnotation);

    // The mark of objects that are left out of saved user data and application data.
    defineClass("corvana.graphics.internal.SaveGraphicsVersion2Only").abstract();
});

}  // namespace

// "Behavior" is transient, and "SerializableBehavior" is worked out from it at each read.
void addBehaviorProperties(ClassBuilder& graphicsClass) {
    graphicsClass.property("Behavior", types::structure(), Value(), hidden | transient | noDefault)
        .property("SerializableBehavior", types::structure(), Value(), computed | hidden)
        .getter(serializableBehaviors);
}

void addAnnotationProperties(ClassBuilder& graphicsClass) {
    graphicsClass.property("Annotation", types::any(), empty(), computed | hidden)
        .getter([](COSInterface& self) {
            return madeOnFirstUse(self, "Annotation"_name, "corvana.graphics.Annotation"_name);
        })
        .property("Annotation_IS", types::any(), empty(), computed | hidden)
        .getter([](COSInterface& self) { return self.stored("Annotation"_name); });
}

}  // namespace corvana
