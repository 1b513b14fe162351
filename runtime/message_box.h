// The runtime's message boxes: the one the handlers call and the run-time
// error box. Each is modal over the form, shows its text as plain text, has
// OK as its default button, is wide enough for the window manager to show
// its title in full and never larger than the screen's work area.
#pragma once

#include <chrono>

#include <QMessageBox>
#include <QString>

namespace forms {

void showMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text);

// Gets the next box ready in idle time, a moment from now: the translation
// of its button, its icon, fonts and window, so that it opens without delay.
// A running timer asks for this, since its handler may open a box.
void prepareMessageBoxSoon(std::chrono::milliseconds delay);

}  // namespace forms
