#pragma once

#include "Platform/Net/NetSession.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class NetOperationQueue;

// What the shell adds to the platform's URL connections for native plug-in code; the engine itself never calls it.
namespace OrrinURLConnection
{
// The response head (null when none came), the body (null when the transfer did not finish) and the failure's
// description (null when it did): valid only during the call.
using CompletionHandler =
    std::function<void(const NetResponse* response, const std::vector<uint8_t>* data, const std::string* error)>;

// Adds an operation to the queue that runs the request synchronously there and then calls the handler, on the
// queue's thread.
void customSendAsynchronousRequest(const NetRequest& request, NetOperationQueue& queue, CompletionHandler handler);
} // namespace OrrinURLConnection
