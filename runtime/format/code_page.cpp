#include "runtime/format/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <stdexcept>

namespace format {
namespace {

// ASCII is the same in both encodings, and most stored texts are ASCII.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// An iconv descriptor kept open for the life of the process: opening one
// costs far more than converting the few short texts of a description. A
// descriptor carries conversion state, so one caller uses it at a time.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The converted text, or the offset of the input byte that stopped the
    // conversion (an invalid or incomplete sequence).
    std::variant<std::string, std::size_t> convert(std::string_view input) {
        std::lock_guard lock(mutex_);
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // forget any earlier failure

        // Three output bytes per input byte cover both directions; grow if not.
        std::string output(input.size() * 3 + 4, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        std::size_t written = 0;
        while (inLeft > 0) {
            char* out = output.data() + written;
            std::size_t outLeft = output.size() - written;
            const std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            written = output.size() - outLeft;
            if (result != static_cast<std::size_t>(-1)) break;
            if (errno != E2BIG) return static_cast<std::size_t>(in - input.data());
            output.resize(output.size() * 2);
        }
        output.resize(written);
        return output;
    }

private:
    iconv_t handle_;
    std::mutex mutex_;
};

}  // namespace

std::variant<std::string, InvalidText> decodeCodePage936(Bytes text) {
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size());
    if (isAscii(bytes)) return std::string(bytes);

    static Converter decoder("UTF-8", "CP936");
    auto result = decoder.convert(bytes);
    if (auto* failedAt = std::get_if<std::size_t>(&result)) return InvalidText{*failedAt};
    return std::get<std::string>(std::move(result));
}

std::optional<std::string> encodeCodePage936(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);

    static Converter encoder("CP936", "UTF-8");
    auto result = encoder.convert(utf8);
    if (std::holds_alternative<std::size_t>(result)) return std::nullopt;
    return std::get<std::string>(std::move(result));
}

}  // namespace format
