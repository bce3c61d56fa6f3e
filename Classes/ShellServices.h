#pragma once

// Start-up services of the shell that belong nowhere else.

// Remembers the terminate handler installed before and installs one that logs "Uncaught exception: %s: %s\n%s"
// (type, message, call stack) and then calls the remembered handler.
void InstallUncaughtExceptionLogger();
// The logger's text for an exception object (the part the handler prints before the stack).
const char* DescribeUncaughtException(const char* typeName, const char* what, char* buffer, unsigned size);

// The motion sensors start without the gyroscope (and without device motion).
void RegisterShellFeatures();
