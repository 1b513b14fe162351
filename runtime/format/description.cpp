/*
 * Name lookups over a parsed description: property values within a record, and control records
 * within the description.
 */
#include "runtime/format/description.h"

#include "runtime/format/class_tables.h"

namespace format {

// The name resolves through the class table; a property the record leaves out yields nullptr, not
// its class default.
const Value* ObjectRecord::find(std::string_view propertyName) const {
    const PropertySpec* spec = findProperty(controlClass, propertyName);
    if (!spec) return nullptr;
    for (const Property& property : properties) {
        if (property.code == spec->code) return &property.value;
    }
    return nullptr;
}

const ObjectRecord* Description::control(std::string_view name) const {
    for (const ObjectRecord& record : controls) {
        if (record.name == name) return &record;
    }
    return nullptr;
}

}  // namespace format
