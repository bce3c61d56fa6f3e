#include "Platform/Host/HostDesktopURL.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace
{
bool IsWebURL(const std::string& url)
{
    if (strncasecmp(url.c_str(), "http://", 7) != 0 && strncasecmp(url.c_str(), "https://", 8) != 0)
        return false;
    // Runs over the string's full length, so an embedded NUL, which would cut the argument short,
    // is refused along with blanks and control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return false;
    return true;
}
} // namespace

bool HostOpenURLWithDesktop(const std::string& url)
{
    if (!IsWebURL(url))
        return false;
    // argv needs non-const pointers, hence the local copies.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reaped on the side so the opener never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
