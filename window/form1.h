// Form1's event handlers, bound by control and event name.
#pragma once

#include <span>

#include "runtime/forms.h"

namespace window {

void Form1_Load(forms::Form& Form1);
void Command1_Click(forms::Form& Form1);
void Timer1_Timer(forms::Form& Form1);
void h_LostFocus(forms::Form& Form1);
void m_LostFocus(forms::Form& Form1);
void s_LostFocus(forms::Form& Form1);
void Text1_Change(forms::Form& Form1);
void Text3_Change(forms::Form& Form1);
void Text4_Change(forms::Form& Form1);

extern const std::span<const forms::HandlerBinding> Form1Handlers;

}  // namespace window
