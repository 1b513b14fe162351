// The window description read, and the pictures its controls show decoded,
// on a thread of their own. Begun before the application is built, the work
// overlaps Qt's own start-up instead of following it.
#pragma once

#include <future>
#include <variant>

#include "runtime/format/description.h"
#include "runtime/format/stream.h"
#include "runtime/picture_cache.h"

namespace forms {

class DescriptionLoading {
public:
    struct Loaded {
        std::variant<format::Description, format::ReadError> read;
        PictureCache pictures;  // empty where the description cannot be read
    };

    // Starts at once; the stream must outlive the loading.
    explicit DescriptionLoading(format::Bytes stream);

    // Waits for the loading to end.
    Loaded& get();

private:
    std::future<Loaded> loading_;
    std::optional<Loaded> loaded_;
};

}  // namespace forms
