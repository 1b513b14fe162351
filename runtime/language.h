// The program's language: its locale from start-up, and Qt's own texts
// (the boxes' buttons, the text boxes' menu) translated into it. The
// translation is read when a text of Qt's is first needed, not at start-up.
#pragma once

namespace forms {

// Makes the declared language (a Windows locale identifier, e.g. 2052) the
// default locale, and has Qt's texts translated into it from the first box
// or menu on.
void useLanguage(int locale);

// Reads and installs the translation now, where the language has one and
// it is not installed yet.
void loadTranslation();

}  // namespace forms
