// Feeds arbitrary bytes to the reader. It must refuse them cleanly or return
// a description that the writer lays out and the reader takes back unchanged.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "runtime/format/class_tables.h"
#include "runtime/format/stream.h"

namespace {

// A stream may store a property at its class default; the writer leaves such
// properties out, so compare without them.
format::ObjectRecord withoutDefaults(format::ObjectRecord record) {
    std::erase_if(record.properties, [&record](const format::Property& property) {
        const format::PropertySpec* spec = format::findProperty(record.controlClass, property.code);
        return spec && format::isClassDefault(*spec, property.value);
    });
    return record;
}

format::Description withoutDefaults(const format::Description& description) {
    format::Description result = description;
    result.form = withoutDefaults(result.form);
    for (auto& control : result.controls) control = withoutDefaults(control);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto first = format::read({data, size});
    if (const auto* error = std::get_if<format::ReadError>(&first)) {
        if (error->offset > size || error->message.empty()) std::abort();
        return 0;
    }
    const format::Description& description = std::get<format::Description>(first);
    const std::vector<std::uint8_t> stream = format::write(description);
    const auto second = format::read(stream);
    const auto* again = std::get_if<format::Description>(&second);
    if (!again || *again != withoutDefaults(description)) std::abort();
    return 0;
}
