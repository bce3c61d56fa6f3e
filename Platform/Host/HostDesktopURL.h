#pragma once

#include <string>

// Hands an http or https URL to the desktop's opener (xdg-open), started directly without a shell and reaped on
// the side. Anything else is refused (false), so the URL can never be read as an option or a command.
bool HostOpenURLWithDesktop(const std::string& url);
