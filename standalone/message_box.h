#pragma once

#include <string>

// The program's message box: modal, the text with an OK button and no icon,
// centred on the screen; returns once the user has confirmed it.
void ShowMessage(const std::string& text);
