#pragma once

#include "Runtime/Misc/AsyncOperation.h"

// Frees every loaded object that nothing live refers to: roots are the scene's components, do-not-save
// objects, asset bundles and the managers (and, with scripts, what script statics and script behaviours
// hold); everything reachable from them stays. Unloaded assets stay in their files and load again on the next
// access. Main thread, with the preload queue idle. Answers the number of objects unloaded.
int CollectUnusedAssets(bool includeScripts);

// The pass as a queued operation: it runs in the preload step, in queue order with level loads.
class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    // Queued on the preload manager; the caller holds the one reference returned with it.
    static UnloadUnusedAssetsOperation* Create();

    void Perform() override {}
    void FinishOnMainThread() override;
    bool NeedsMainThreadFinish() const override { return true; }
    // Done in the frame after the request, never at the loading thread's pace: what the pass frees, and when,
    // must not change from run to run.
    bool MustCompleteNextFrame() const override { return true; }

protected:
    ~UnloadUnusedAssetsOperation() override = default;
};
