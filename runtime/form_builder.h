// Builds a form and its controls from their records in the description.
#pragma once

#include <memory>

#include "runtime/form_window.h"
#include "runtime/format/description.h"

namespace forms {

// The form, hidden, with every control of the description, stacked and in
// tab order as described, the focus marked for the first in the tab order.
// Picture payloads are decoded while building; the description need not
// outlive the form.
std::unique_ptr<FormWindow> buildForm(const format::Description& description);

}  // namespace forms
