// The message box the handlers call: modal over the form, the prompt always
// as plain text.
#include <QMessageBox>

#include "runtime/form_window.h"
#include "runtime/forms.h"
#include "runtime/property_values.h"

namespace forms {

namespace {

constexpr int iconBits = 0x70;
constexpr int okButton = 1;

QMessageBox::Icon iconOf(int buttonsAndIcon) {
    switch (buttonsAndIcon & iconBits) {
    case style::Critical: return QMessageBox::Critical;
    case style::Question: return QMessageBox::Question;
    case style::Exclamation: return QMessageBox::Warning;
    case style::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

// Every button set gives the OK button alone: the only one the program uses.
int MsgBox(const std::string& prompt, int buttonsAndIcon, const std::string& title) {
    QMessageBox box(iconOf(buttonsAndIcon), qtString(title), qtString(prompt), QMessageBox::Ok,
                    FormWindow::current());
    // The prompt is the user's own text: markup in it must show as typed
    // (and an <img> in it must not make Qt open a file).
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    return okButton;
}

}  // namespace forms
