// The run-time error box: a handler's unhandled error is shown in a modal box
// titled with the program title, and then the process ends.
#pragma once

#include <functional>
#include <string_view>

#include <QString>

#include "runtime/forms.h"

namespace forms {

// The name the runtime gives the program in its own boxes.
void setProgramTitle(std::string_view title);
QString programTitle();

// "实时错误 '13':\n\n类型不匹配": the number and the message in the program's
// language; errors without a fixed message show their description.
QString runTimeErrorText(const RunTimeError& error);

// Shows the run-time error box and returns once it is dismissed.
void showRunTimeErrorBox(const RunTimeError& error);

// What happens to a reported error. The default shows the box and then ends
// the process at once with a non-zero status; widget tests put in their own.
using RunTimeErrorAction = std::function<void(const RunTimeError&)>;
void setRunTimeErrorAction(RunTimeErrorAction action);  // empty: the default
void reportRunTimeError(const RunTimeError& error);

}  // namespace forms
