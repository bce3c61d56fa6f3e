/*
 * Turns a blocking network request into an asynchronous one by running it as an operation on the
 * caller's queue.
 */
#include "Classes/Orrin/URLConnectionExtended.h"

#include "Platform/Net/NetOperationQueue.h"
#include "Platform/Net/NetSynchronousRequest.h"

#include <utility>

namespace OrrinURLConnection
{
void customSendAsynchronousRequest(const NetRequest& request, NetOperationQueue& queue, CompletionHandler handler)
{
    // The request is copied and the handler moved in, because the operation can outlive this call.
    queue.AddOperation([request, handler = std::move(handler)] {
        const NetSynchronousResult result = NetSendSynchronousRequest(request);
        if (!handler)
            return;
        const bool failed = !result.finished;
        handler(result.responded ? &result.response : nullptr, failed ? nullptr : &result.data,
                failed ? &result.error : nullptr);
    });
}
} // namespace OrrinURLConnection
