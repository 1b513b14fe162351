// Reads a full-size window description: by default one written here with the
// countdown window's controls and pictures of the real sizes, or the stream
// file named on the command line (e.g. <build>/window/Form1.description).
//
//   bench_read_description [--benchmark_...] [STREAM-FILE]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/format/stream.h"
#include "tests/format/form1_fixture.h"

namespace {

using ByteVector = std::vector<std::uint8_t>;

// The window's icon (4,286 bytes) and picture (679,199 bytes), as filler.
ByteVector writtenStream() {
    ByteVector icon(4286, 0xA5);
    ByteVector picture(679199, 0x5A);
    picture.back() = 0x3B;
    return format::write(format::fixture::form1(icon, picture));
}

bool readFile(const char* path, ByteVector& bytes) {
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return file.good() || file.eof();
}

void readDescription(benchmark::State& state, const ByteVector* stream) {
    for (auto _ : state) {
        auto description = format::read(*stream);
        benchmark::DoNotOptimize(description);
    }
    state.counters["stream_bytes"] = static_cast<double>(stream->size());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ByteVector stream;
    if (argc > 1) {
        if (!readFile(argv[1], stream)) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
    } else {
        stream = writtenStream();
    }
    const auto check = format::read(stream);
    if (const auto* error = std::get_if<format::ReadError>(&check)) {
        std::fprintf(stderr, "not a window description: %s\n", error->message.c_str());
        return 1;
    }

    benchmark::RegisterBenchmark("read_description", readDescription, &stream)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
