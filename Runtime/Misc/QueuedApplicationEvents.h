#pragma once

// Display-list changes and ad-view events arrive from the shell between frames; each is kept as a flag and
// calls its static script method once, early in the next frame, however often it came. Main thread only.
enum QueuedApplicationEvent
{
    kQueuedDisplaysUpdated = 0,   // Display.FireDisplaysUpdated
    kQueuedBannerClicked = 1,     // ADBannerView.FireBannerWasClicked
    kQueuedBannerLoaded = 2,      // ADBannerView.FireBannerWasLoaded
    kQueuedInterstitialLoaded = 3, // ADInterstitialAd.FireInterstitialWasLoaded
    kQueuedApplicationEventCount = 4,
};

void QueueDisplaysUpdatedEvent();
void QueueBannerClickedEvent();
void QueueBannerLoadedEvent();
void QueueInterstitialLoadedEvent();
bool IsApplicationEventQueued(QueuedApplicationEvent event);

// The player loop's step: the raised flags in the order above. A flag is cleared after its call, so an event
// raised again by its own method is not delivered; an event whose script method is missing is dropped, with one
// warning for the run.
void DeliverQueuedApplicationEvents();
struct ScriptingMethodPtr;
// The same with the four methods given, in the order of the events (a test's own, say).
void DeliverQueuedApplicationEventsTo(const ScriptingMethodPtr (&methods)[kQueuedApplicationEventCount]);
// No event queued and the warnings not yet given, for a new set of engine services.
void ResetQueuedApplicationEvents();
