#pragma once

#include <string>

// The process-wide text behind the immediate-mode GUI's copy and paste; not the desktop clipboard.
std::string GetSystemCopyBuffer();
void SetSystemCopyBuffer(const std::string& text);
