/*
 * Reads the description on a std::async thread, and decodes its pictures only when that read
 * succeeds; get() waits for the thread once, then keeps the result and returns it on every later
 * call.
 */
#include "runtime/description_loading.h"

#include "runtime/form_builder.h"

namespace forms {

namespace {

DescriptionLoading::Loaded load(format::Bytes stream) {
    DescriptionLoading::Loaded loaded{format::read(stream), {}};
    if (const auto* description = std::get_if<format::Description>(&loaded.read)) {
        loaded.pictures = PictureCache(pictureUses(*description));
    }
    return loaded;
}

}  // namespace

DescriptionLoading::DescriptionLoading(format::Bytes stream)
    : loading_(std::async(std::launch::async, load, stream)) {}

DescriptionLoading::Loaded& DescriptionLoading::get() {
    if (!loaded_) loaded_ = loading_.get();
    return *loaded_;
}

}  // namespace forms
