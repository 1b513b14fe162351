// write_description <source.toml> <output>: writes the window description
// stream that the source and the pictures it names describe.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/format/stream.h"
#include "tools/description_source.h"

namespace {

// Through a temporary file beside the output, so that an interrupted build
// never leaves a partial stream for the next one to embed.
void writeAtomically(const std::filesystem::path& output, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary = output;
    temporary += ".partial";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, output);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_description <source.toml> <output>\n");
        return 2;
    }
    const std::string source = argv[1];
    try {
        const tools::DescriptionSource description = tools::loadDescriptionSource(source);
        writeAtomically(argv[2], format::write(description.description));
    } catch (const tools::SourceError& error) {
        std::fprintf(stderr, "write_description: %s\n", error.what());
        return 1;
    } catch (const format::WriteError& error) {
        std::fprintf(stderr, "write_description: %s: %s\n", source.c_str(), error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "write_description: %s\n", error.what());
        return 1;
    }
    return 0;
}
