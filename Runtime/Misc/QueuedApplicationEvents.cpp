/*
 * Turns repeated notifications into at most one script call per kind and pass, with a flag for
 * each event. The Queue functions raise flags; DeliverQueuedApplicationEvents reads the four
 * cached script methods and hands them to DeliverQueuedApplicationEventsTo, which walks the flags.
 * Flags, warning marks, method names and the method array are all indexed by the enum, so a new
 * event needs its entry at the same position in each.
 */
#include "Runtime/Misc/QueuedApplicationEvents.h"

#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
bool g_Queued[kQueuedApplicationEventCount];
// Outlives a delivery pass, so a missing method stays reported until ResetQueuedApplicationEvents
// clears the mark.
bool g_WarnedMissing[kQueuedApplicationEventCount];

const char* const kEventMethodNames[kQueuedApplicationEventCount] = {
    "Display.FireDisplaysUpdated",
    "ADBannerView.FireBannerWasClicked",
    "ADBannerView.FireBannerWasLoaded",
    "ADInterstitialAd.FireInterstitialWasLoaded",
};

} // namespace

void QueueDisplaysUpdatedEvent()
{
    g_Queued[kQueuedDisplaysUpdated] = true;
}

void QueueBannerClickedEvent()
{
    g_Queued[kQueuedBannerClicked] = true;
}

void QueueBannerLoadedEvent()
{
    g_Queued[kQueuedBannerLoaded] = true;
}

void QueueInterstitialLoadedEvent()
{
    g_Queued[kQueuedInterstitialLoaded] = true;
}

bool IsApplicationEventQueued(QueuedApplicationEvent event)
{
    return g_Queued[event];
}

void DeliverQueuedApplicationEvents()
{
    // Read at each delivery: the script manager caches them when the script runtime starts.
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    const ScriptingMethodPtr methods[kQueuedApplicationEventCount] = {
        common.fireDisplaysUpdated, common.fireBannerWasClicked, common.fireBannerWasLoaded,
        common.fireInterstitialWasLoaded};
    DeliverQueuedApplicationEventsTo(methods);
}

void DeliverQueuedApplicationEventsTo(const ScriptingMethodPtr (&methods)[kQueuedApplicationEventCount])
{
    // Flags are read as the loop reaches them. If the method of event 0 queues event 2, that one
    // still goes out in this pass; if the method of event 2 queues event 0, it waits for the next.
    for (int event = 0; event < kQueuedApplicationEventCount; ++event)
    {
        if (!g_Queued[event])
            continue;
        const ScriptingMethodPtr method = methods[event];
        if (method == kScriptingNoMethod)
        {
            if (!g_WarnedMissing[event])
                LogPrintfWarning("The script method %s is missing: its events are dropped\n",
                                 kEventMethodNames[event]);
            g_WarnedMissing[event] = true;
        }
        else
        {
            // The invocation logs a script exception itself; the next event still goes.
            ScriptingInvocationNoArgs invocation(method);
            invocation.Invoke();
        }
        g_Queued[event] = false;
    }
}

void ResetQueuedApplicationEvents()
{
    for (int event = 0; event < kQueuedApplicationEventCount; ++event)
        g_Queued[event] = g_WarnedMissing[event] = false;
}
