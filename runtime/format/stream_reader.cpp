// Walks the stream: header, form extent, the form's record, then the control
// records between their structure bytes. Every check names the offset of the
// byte that broke it.
#include <algorithm>

#include "runtime/format/byte_cursor.h"
#include "runtime/format/class_tables.h"
#include "runtime/format/stream.h"
#include "runtime/format/stream_layout.h"
#include "runtime/format/value_encoding.h"

namespace format {
namespace {

void readGuid(ByteCursor& cursor, Guid& guid, FieldName what) {
    const Bytes bytes = cursor.bytes(guid.size(), what);
    // Fills all 16 bytes of the identifier straight from the stream, in stored order.
    std::copy(bytes.begin(), bytes.end(), guid.begin());
}

// The header is 4 magic bytes, the header byte, three 16-byte identifiers and 36 reserved bytes.
// That is 4 + 1 + 48 + 36 = 89, which is headerLength, so the form extent always starts at offset
// 89.
Header readHeader(ByteCursor& cursor) {
    const Bytes magic = cursor.bytes(streamMagic.size(), "the magic");
    // The failed() test keeps a stream shorter than the magic from being compared. A mismatch is
    // reported at offset 0, where the magic starts.
    if (!cursor.failed() && !std::equal(magic.begin(), magic.end(), streamMagic.begin())) {
        cursor.fail(0, "expected the magic FF CC 31 00, found " + hexBytes(magic));
    }
    Header header;
    header.headerByte = cursor.u8("the header byte");
    readGuid(cursor, header.formId, "the form identifier");
    readGuid(cursor, header.interfaceId, "the interface identifier");
    readGuid(cursor, header.classId, "the type identifier");
    // The reserved bytes are skipped without checking their values.
    cursor.bytes(reservedHeaderLength, "the reserved bytes of the header");
    return header;
}

// The form extent counts from its own first byte to the end of the stream.
void readFormExtent(ByteCursor& cursor) {
    const std::size_t at = cursor.offset();
    const std::uint32_t extent = cursor.u32("the form extent");
    // Widened to 64 bits so that adding headerLength cannot wrap. Example: a 1000-byte stream must
    // store 911, because the extent covers its own four bytes and everything after the 89-byte
    // header.
    if (!cursor.failed() && std::uint64_t{extent} + headerLength != cursor.size()) {
        cursor.fail(at, "form extent " + std::to_string(extent) + " disagrees with the stream length " +
                            std::to_string(cursor.size()) + ": expected " +
                            std::to_string(cursor.size() - headerLength));
    }
}

// The form's record comes first with index 0; a control's index rises above
// the one before it.
void readRecordIndex(ByteCursor& cursor, ObjectRecord& record, const ObjectRecord* previous) {
    const std::size_t at = cursor.offset();
    record.index = cursor.u8("the record index");
    if (cursor.failed()) return;
    if (!previous && record.index != formRecordIndex) {
        cursor.fail(at, "expected the form's record index 0, found " + std::to_string(record.index));
    } else if (previous && record.index <= previous->index) {
        cursor.fail(at, "record index " + std::to_string(record.index) +
                            " does not rise above the previous index " + std::to_string(previous->index));
    }
}

void readClass(ByteCursor& cursor, ObjectRecord& record, bool isForm) {
    const std::size_t at = cursor.offset();
    const std::uint8_t code = cursor.u8("the class code");
    if (cursor.failed()) return;
    const std::optional<ControlClass> controlClass = classFromCode(code);
    // Tested first so that a form record with an unknown code reports the expected 0x0D rather
    // than an unknown class. An empty optional also compares unequal to Form.
    if (isForm && controlClass != ControlClass::Form) {
        cursor.fail(at, "expected the form's class code 0x0D, found " + hexByte(code));
    } else if (!controlClass) {
        cursor.fail(at, "unknown class code " + hexByte(code));
    } else if (!isForm && controlClass == ControlClass::Form) {
        cursor.fail(at, "a control cannot be of class Form (0x0D)");
    } else {
        record.controlClass = *controlClass;
    }
}

// Codes rise strictly up to the end-of-properties byte.
void readProperties(ByteCursor& cursor, ObjectRecord& record) {
    // Starts below every byte value so that a first code of 0x00 is accepted.
    int previousCode = -1;
    while (!cursor.failed()) {
        const std::size_t at = cursor.offset();
        const std::uint8_t code = cursor.u8("a property code");
        // The end marker 0xFF is tested before the table lookup, so it never needs a table entry.
        if (cursor.failed() || code == endOfProperties) return;
        const PropertySpec* spec = findProperty(record.controlClass, code);
        // A code outside the class table stops the walk before its order is checked. Without its
        // spec, the value's encoding and length are unknown.
        if (!spec) {
            cursor.fail(at, "property code " + hexByte(code) + " is not in the " +
                                std::string(className(record.controlClass)) + " class's table");
        } else if (code <= previousCode) {
            cursor.fail(at, "property code " + hexByte(code) + " does not rise above the previous code " +
                                hexByte(static_cast<std::uint8_t>(previousCode)));
        } else {
            previousCode = code;
            // readValue moves the cursor past the value. If that read fails, the value is still
            // appended, but read() then returns the error instead of the description.
            record.properties.push_back({code, readValue(cursor, *spec)});
        }
    }
}

// `previous` is the control record before this one, or nullptr for the form.
ObjectRecord readRecord(ByteCursor& cursor, const ObjectRecord* previous) {
    ObjectRecord record;
    const std::size_t start = cursor.offset();
    const std::uint32_t size = cursor.u32("the record size");
    if (cursor.failed()) return record;
    // The size counts from the first byte of the size field through the end-of-properties byte.
    // Summing in 64 bits keeps a huge size from wrapping past this check.
    if (std::uint64_t{start} + size > cursor.size()) {
        cursor.fail(start, "record size " + std::to_string(size) + " runs past the end of the data at " +
                               hexOffset(cursor.size()));
        return record;
    }

    readRecordIndex(cursor, record, previous);
    const std::uint16_t nameLength = cursor.u16("the name length");
    record.name = readText(cursor, nameLength, "the name");
    cursor.expect(0, "the NUL after the name");
    readClass(cursor, record, previous == nullptr);
    readProperties(cursor, record);

    // The size field is the only sign of a record the walk misread.
    const std::size_t length = cursor.offset() - start;
    if (!cursor.failed() && length != size) {
        cursor.fail(start, "record size " + std::to_string(size) + " disagrees with the record read, which is " +
                               std::to_string(length) + " bytes long");
    }
    return record;
}

void readControls(ByteCursor& cursor, const ObjectRecord& form, std::vector<ObjectRecord>& controls) {
    // A record is read unconditionally after the open-list byte, so a close-list byte right after
    // 0x01 would be taken as the start of a record size.
    cursor.expect(openList, "the open-list byte 0x01");
    while (!cursor.failed()) {
        // Each control is checked against the record before it, which is the form for the first
        // one.
        controls.push_back(readRecord(cursor, controls.empty() ? &form : &controls.back()));
        const std::size_t at = cursor.offset();
        const std::uint8_t structure = cursor.u8("a next-sibling or close-list byte");
        // Only 0x03 continues the loop. 0x02 ends the list, and any other byte ends it with an
        // error.
        if (cursor.failed() || structure == closeList) return;
        if (structure != nextSibling) {
            cursor.fail(at, "expected a next-sibling byte 0x03 or the close-list byte 0x02, found " +
                                hexByte(structure));
        }
    }
}

}  // namespace

std::variant<Description, ReadError> read(Bytes stream) {
    ByteCursor cursor(stream);
    Description description;
    description.header = readHeader(cursor);
    readFormExtent(cursor);
    description.form = readRecord(cursor, nullptr);
    readControls(cursor, description.form, description.controls);
    cursor.expect(endOfForm, "the end-of-form byte 0x04");
    // The end-of-form byte must be the last byte of the stream.
    if (!cursor.failed() && cursor.remaining() > 0) {
        const std::size_t extra = cursor.remaining();
        cursor.fail(cursor.offset(), "expected the end of the data after the end-of-form byte, found " +
                                         std::to_string(extra) + (extra == 1 ? " more byte" : " more bytes"));
    }
    // Every step returns early once the cursor has failed, so a description is returned only when
    // the whole walk succeeded.
    if (cursor.failed()) return *cursor.error();
    return description;
}

}  // namespace format
