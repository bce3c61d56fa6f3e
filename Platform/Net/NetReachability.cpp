/*
 * Answers whether the machine has a network route by scanning the kernel's IPv4 routing table in
 * /proc/net/route.
 */
#include "Platform/Net/NetReachability.h"

#include <fstream>
#include <sstream>
#include <string>

namespace
{
bool DefaultRouteIn(std::ifstream& routes)
{
    std::string line;
    // Skips the column titles.
    std::getline(routes, line);
    while (std::getline(routes, line))
    {
        std::istringstream fields(line);
        std::string interface, destination, gateway;
        unsigned flags = 0;
        // Flags are hexadecimal and bit 0 means up: "eth0 00000000 0101A8C0 0003" matches, since 3
        // & 1 is 1.
        if (fields >> interface >> destination >> gateway >> std::hex >> flags && destination == "00000000" &&
            (flags & 1u))
            return true;
    }
    return false;
}
} // namespace

bool NetHasDefaultRoute()
{
    // A default route (destination 0) that is up means the zero address is reachable.
    std::ifstream routes("/proc/net/route");
    return DefaultRouteIn(routes);
}

NetReachabilityFlags NetReadReachabilityFlags()
{
    NetReachabilityFlags flags;
    std::ifstream routes("/proc/net/route");
    flags.readable = routes.is_open();
    flags.reachable = flags.readable && DefaultRouteIn(routes);
    return flags;
}
