// Builds a form and its controls from their records in the description.
#pragma once

#include <memory>
#include <vector>

#include "runtime/form_window.h"
#include "runtime/format/description.h"
#include "runtime/picture_cache.h"

namespace forms {

// The form, hidden, with every control of the description, stacked and in
// tab order as described, the focus marked for the first in the tab order.
// Picture payloads are decoded while building; the description need not
// outlive the form.
std::unique_ptr<FormWindow> buildForm(const format::Description& description);
// The same with the pictures decoded beforehand from pictureUses(); they are
// let go once the controls have taken their parts.
std::unique_ptr<FormWindow> buildForm(const format::Description& description, PictureCache pictures);

// Every use the controls make of a picture, for decoding ahead of building.
std::vector<PictureUse> pictureUses(const format::Description& description);

}  // namespace forms
