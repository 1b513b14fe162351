// Writes the fuzz target's seed corpus: a few small valid streams and a few
// broken ones, each a short step from a valid stream.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/format/stream.h"
#include "tests/format/form1_fixture.h"

namespace {

using ByteVector = std::vector<std::uint8_t>;

void save(const std::string& directory, const std::string& name, const ByteVector& bytes) {
    std::ofstream file(directory + "/" + name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "cannot write %s/%s\n", directory.c_str(), name.c_str());
        std::exit(1);
    }
}

// A form and one record of each control class, every property at its default.
format::Description allDefaults() {
    using format::ControlClass;
    format::Description description;
    description.form = format::fixture::record(0, "Form1", ControlClass::Form, {});
    const ControlClass classes[] = {ControlClass::Label, ControlClass::TextBox, ControlClass::CommandButton,
                                    ControlClass::Timer, ControlClass::Image};
    std::uint8_t index = 1;
    for (ControlClass controlClass : classes) {
        description.controls.push_back(
            format::fixture::record(index, "c" + std::to_string(index), controlClass, {}));
        ++index;
    }
    return description;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];
    const ByteVector icon{0x00, 0x00, 0x01, 0x00, 0x01, 0x00};
    const ByteVector picture{'G', 'I', 'F', '8', '9', 'a', 0x3B};

    const ByteVector form1 = format::write(format::fixture::form1(icon, picture));
    // The same stream as the reader's tests break, with the same offsets.
    const ByteVector small = format::write(format::fixture::small(ByteVector{'I', 'C', 'O', '!'}));
    save(directory, "form1.description", form1);
    save(directory, "small.description", small);
    save(directory, "all-defaults.description", format::write(allDefaults()));

    ByteVector cut(small.begin(), small.begin() + 200);
    save(directory, "cut.description", cut);
    ByteVector wrongStructure = small;
    wrongStructure.at(163) = 0x05;
    save(directory, "wrong-structure-byte.description", wrongStructure);
    ByteVector wrongSize = small;
    wrongSize.at(132) = 30;
    save(directory, "wrong-record-size.description", wrongSize);
    ByteVector badText = small;
    badText.at(111) = 0xFF;
    save(directory, "bad-text.description", badText);
    return 0;
}
