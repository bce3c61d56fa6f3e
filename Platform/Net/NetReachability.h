#pragma once

// Whether the system's routing table has a default route on an interface that is up.
bool NetHasDefaultRoute();
