#pragma once
// The error screen: the message on black until a key is pressed after the first second.
#include <string>

// Also prints the message: a run without a display still tells what went wrong.
void ShowErrorScreen(const std::string& message);
