#pragma once

// Whether the system's routing table has a default route on an interface that is up.
bool NetHasDefaultRoute();

// The reachability flags of the zero address, as a device's network stack reports them.
struct NetReachabilityFlags
{
    bool readable = false; // the flags could be read at all
    bool reachable = false;
    bool connectionRequired = false; // the route has to be brought up first
    bool cellular = false;
};

// This machine's: readable with the routing table, reachable with a default route up; no route here is a
// cellular one or waits for a connection.
NetReachabilityFlags NetReadReachabilityFlags();
