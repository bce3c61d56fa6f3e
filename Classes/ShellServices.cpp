/*
 * Puts a logger in front of the process's terminate handler, which prints the live exception's
 * type, message and call stack to stderr before passing control on, and switches the gyroscope
 * flag off at start-up.
 */
#include "Classes/ShellServices.h"

#include "Classes/OrrinSensors.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <typeinfo>

namespace
{
std::terminate_handler g_PreviousHandler = nullptr;

void LogUncaughtException()
{
    std::exception_ptr current = std::current_exception();
    if (current)
    {
        const char* what = "";
        std::type_info* type = abi::__cxa_current_exception_type();
        try
        {
            // Rethrowing gives typed access to the message. `what` stays valid after the catch
            // block because `current` still holds the exception object.
            std::rethrow_exception(current);
        }
        catch (const std::exception& e)
        {
            what = e.what();
        }
        catch (...)
        {
        }
        int status = 0;
        // The demangled name is allocated with malloc and is null on failure; the mangled name
        // then stands in, and free accepts the null.
        char* name = type ? abi::__cxa_demangle(type->name(), nullptr, nullptr, &status) : nullptr;
        char text[1024];
        DescribeUncaughtException(name ? name : (type ? type->name() : "unknown"), what, text, sizeof text);
        free(name);
        void* frames[64];
        int count = backtrace(frames, 64);
        char** symbols = backtrace_symbols(frames, count);
        fprintf(stderr, "%s\n", text);
        for (int i = 0; symbols && i < count; ++i)
            fprintf(stderr, "%s\n", symbols[i]);
        free(symbols);
        fflush(stderr);
    }
    if (g_PreviousHandler)
        g_PreviousHandler();
    // A terminate handler must not return, so this ends the process when no earlier handler was
    // remembered.
    abort();
}
} // namespace

const char* DescribeUncaughtException(const char* typeName, const char* what, char* buffer, unsigned size)
{
    snprintf(buffer, size, "Uncaught exception: %s: %s", typeName ? typeName : "", what ? what : "");
    return buffer;
}

void InstallUncaughtExceptionLogger()
{
    std::terminate_handler previous = std::set_terminate(LogUncaughtException);
    // Installing twice must not make the logger call itself.
    if (previous != LogUncaughtException)
        g_PreviousHandler = previous;
}

void RegisterShellFeatures()
{
    GyroscopeFeatureEnabled = false;
}
