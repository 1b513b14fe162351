// Lays out the stream: the form's record, then the controls in rising record
// index between their structure bytes. Sizes are filled in once what they
// count is written, so they cannot disagree with it.
#include <algorithm>
#include <limits>

#include "runtime/format/byte_writer.h"
#include "runtime/format/class_tables.h"
#include "runtime/format/stream.h"
#include "runtime/format/stream_layout.h"
#include "runtime/format/value_encoding.h"

namespace format {
namespace {

struct StoredProperty {
    // Points into the class table and the record's property list, so it must not outlive the
    // record.
    const PropertySpec* spec;
    const Value* value;
};

void checkClass(const ObjectRecord& record, bool isForm) {
    // The code is cast from the enumeration, so a ControlClass holding a value outside its named
    // enumerators is refused here, as readClass would refuse it.
    const auto code = static_cast<std::uint8_t>(record.controlClass);
    if (!classFromCode(code)) {
        throw WriteError(record.name + ": class code " + hexByte(code) + " is not a known class");
    }
    if (isForm && record.controlClass != ControlClass::Form) {
        throw WriteError(record.name + ": the form's record must be of class Form, not " +
                         std::string(className(record.controlClass)));
    }
    if (!isForm && record.controlClass == ControlClass::Form) {
        throw WriteError(record.name + ": a control cannot be of class Form");
    }
}

// The reader relies on these: the form first with index 0, at least one
// control, control indices rising strictly.
void checkRecords(const Description& description) {
    checkClass(description.form, true);
    if (description.form.index != formRecordIndex) {
        throw WriteError(description.form.name + ": the form's record index must be 0, not " +
                         std::to_string(description.form.index));
    }
    // The reader reads a record right after the open-list byte, so a stream with no controls could
    // not be read back.
    if (description.controls.empty()) {
        throw WriteError(description.form.name + ": a form without controls cannot be written");
    }
    // Starting from the form makes the first control's index exceed 0, as readRecordIndex demands.
    const ObjectRecord* previous = &description.form;
    for (const ObjectRecord& control : description.controls) {
        checkClass(control, false);
        if (control.index <= previous->index) {
            throw WriteError(control.name + ": record index " + std::to_string(control.index) +
                             " does not rise above the previous index " + std::to_string(previous->index));
        }
        previous = &control;
    }
}

// The properties a record stores: known to its class, each once, in rising
// code order, and only where the value is not the class default.
std::vector<StoredProperty> storedProperties(const ObjectRecord& record) {
    std::vector<StoredProperty> stored;
    for (const Property& property : record.properties) {
        const PropertySpec* spec = findProperty(record.controlClass, property.code);
        if (!spec) {
            throw WriteError(record.name + ": property code " + hexByte(property.code) + " is not in the " +
                             std::string(className(record.controlClass)) + " class's table");
        }
        stored.push_back({spec, &property.value});
    }
    // Sorting by code gives the rising order readProperties demands, whatever order the record
    // lists them in.
    std::sort(stored.begin(), stored.end(),
              [](const StoredProperty& a, const StoredProperty& b) { return a.spec->code < b.spec->code; });
    // After sorting, two entries for the same code sit side by side and share one table entry, so
    // comparing neighbours finds any repeat.
    const auto twice = std::adjacent_find(stored.begin(), stored.end(), [](const auto& a, const auto& b) {
        return a.spec == b.spec;
    });
    if (twice != stored.end()) {
        throw WriteError(record.name + ": property " + std::string(twice->spec->name) + " (" +
                         hexByte(twice->spec->code) + ") is given twice");
    }
    // Defaults are dropped only after the duplicate check, so a property given twice is refused
    // even when one copy is the default. A dropped property reads back as absent, and find() then
    // returns nullptr for it.
    std::erase_if(stored, [](const StoredProperty& p) { return isClassDefault(*p.spec, *p.value); });
    return stored;
}

std::uint32_t lengthField(std::size_t length, const std::string& what) {
    if (length > std::numeric_limits<std::uint32_t>::max()) {
        throw WriteError(what + " of " + std::to_string(length) + " bytes does not fit its 32-bit length field");
    }
    return static_cast<std::uint32_t>(length);
}

void writeRecord(ByteWriter& writer, const ObjectRecord& record) {
    // Runs before any byte of the record is written, so an unknown or repeated property throws
    // first.
    const std::vector<StoredProperty> properties = storedProperties(record);
    const std::string name = encodeText(record.name, record.name + " name");
    // The limit applies to the code page 936 bytes, because the u16 field counts stored bytes, not
    // UTF-8 bytes.
    if (name.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw WriteError(record.name + ": a name of " + std::to_string(name.size()) +
                         " bytes is longer than the 65535 a record can hold");
    }

    const std::size_t start = writer.size();
    // Patched at the end with the length from start through the end-of-properties byte, which is
    // the span readRecord compares the size with.
    writer.u32(0);  // the record size, once known
    writer.u8(record.index);
    writer.u16(static_cast<std::uint16_t>(name.size()));
    writer.bytes(Bytes(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
    writer.u8(0);
    writer.u8(static_cast<std::uint8_t>(record.controlClass));
    for (const StoredProperty& property : properties) {
        writer.u8(property.spec->code);
        writeValue(writer, *property.spec, *property.value, record.name);
    }
    writer.u8(endOfProperties);
    writer.patchU32(start, lengthField(writer.size() - start, record.name + ": a record"));
}

void writeHeader(ByteWriter& writer, const Header& header) {
    writer.bytes(streamMagic);
    writer.u8(header.headerByte);
    writer.bytes(header.formId);
    writer.bytes(header.interfaceId);
    writer.bytes(header.classId);
    // Zero bytes bring the header to the 89 bytes that headerLength gives the reader.
    for (std::size_t i = 0; i < reservedHeaderLength; ++i) writer.u8(0);
}

// Pictures make up nearly all of a stream; reserving for them saves copies.
std::size_t roughSize(const Description& description) {
    // Only a hint for reserve: 256 bytes per record plus picture payloads. An underestimate merely
    // lets the buffer grow.
    std::size_t size = headerLength;
    auto add = [&size](const ObjectRecord& record) {
        size += 256;
        for (const Property& property : record.properties) {
            if (const auto* picture = std::get_if<Picture>(&property.value)) size += picture->payload.size();
        }
    };
    add(description.form);
    std::for_each(description.controls.begin(), description.controls.end(), add);
    return size;
}

}  // namespace

std::vector<std::uint8_t> write(const Description& description) {
    // The structure is checked before anything is written, so an invalid form, class or index
    // order throws before any stream is built.
    checkRecords(description);
    ByteWriter writer;
    writer.reserve(roughSize(description));

    writeHeader(writer, description.header);
    // Equal to 89 here. The patch below stores everything from this field through the end-of-form
    // byte, so extent plus 89 equals the stream length, as readFormExtent checks.
    const std::size_t extentAt = writer.size();
    writer.u32(0);  // the form extent, once the end is written
    writeRecord(writer, description.form);
    writer.u8(openList);
    for (std::size_t i = 0; i < description.controls.size(); ++i) {
        // 0x03 goes only between controls, never before the first or after the last, matching the
        // loop in readControls.
        if (i > 0) writer.u8(nextSibling);
        writeRecord(writer, description.controls[i]);
    }
    writer.u8(closeList);
    writer.u8(endOfForm);
    writer.patchU32(extentAt, lengthField(writer.size() - extentAt, "the form extent"));
    return std::move(writer).take();
}

}  // namespace format
