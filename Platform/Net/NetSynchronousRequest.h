#pragma once

#include "Platform/Net/NetSession.h"

#include <cstdint>
#include <string>
#include <vector>

// What a request run to its end answered: the response head when one came, the body when the transfer finished,
// the failure's description when it did not.
struct NetSynchronousResult
{
    bool responded = false;
    NetResponse response;
    bool finished = false;
    std::vector<uint8_t> data;
    std::string error;
};

// Runs the request to its end on the calling thread, on a session of its own (redirects followed, a challenge
// refused), and blocks until then.
NetSynchronousResult NetSendSynchronousRequest(const NetRequest& request);
