#include "runtime/run_time_error.h"

#include <array>
#include <cstdlib>
#include <utility>

#include <QApplication>

#include "runtime/message_box.h"
#include "runtime/property_values.h"

namespace forms {

namespace {

constexpr int exitStatusAfterError = 1;

// Errors whose message does not depend on the case, as the program's
// language words them.
constexpr std::array<std::pair<int, std::string_view>, 7> fixedMessages{{
    {errors::InvalidCall, "无效的过程调用或参数"},
    {errors::Overflow, "溢出"},
    {errors::DivisionByZero, "除数为零"},
    {errors::TypeMismatch, "类型不匹配"},
    {errors::LibraryNotFound, "加载 DLL 错误"},
    {errors::PropertyNotSupported, "对象不支持该属性或方法"},
    {errors::ControlNotFound, "控件未找到"},
}};

QString& storedProgramTitle() {
    static QString title;
    return title;
}

RunTimeErrorAction& storedAction() {
    static RunTimeErrorAction action;
    return action;
}

void showBoxAndEnd(const RunTimeError& error) {
    showRunTimeErrorBox(error);
    // The error may have come from deep inside a nested event loop (a modal
    // box, a key press); unwinding from here would run more of the program,
    // so the process ends on the spot.
    std::_Exit(exitStatusAfterError);
}

}  // namespace

void setProgramTitle(std::string_view title) { storedProgramTitle() = qtString(title); }

QString programTitle() { return storedProgramTitle(); }

QString runTimeErrorText(const RunTimeError& error) {
    QString message = QString::fromUtf8(error.what());
    for (const auto& [number, fixed] : fixedMessages) {
        if (number == error.number()) message = qtString(fixed);
    }
    return QStringLiteral("实时错误 '%1':\n\n%2").arg(error.number()).arg(message);
}

void showRunTimeErrorBox(const RunTimeError& error) {
    showMessageBox(QMessageBox::Critical, programTitle(), runTimeErrorText(error));
}

void setRunTimeErrorAction(RunTimeErrorAction action) { storedAction() = std::move(action); }

void reportRunTimeError(const RunTimeError& error) {
    if (storedAction()) {
        storedAction()(error);
    } else {
        showBoxAndEnd(error);
    }
}

}  // namespace forms
