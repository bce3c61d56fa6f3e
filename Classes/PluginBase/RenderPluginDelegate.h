#pragma once

#include "Classes/PluginBase/LifeCycleListener.h"

#include <vector>

struct OrrinDisplaySurfaceBase;
struct RenderingSurfaceParams;

// A native plug-in's hook on the main display's rendering surface. Only `mainDisplayInited` is required;
// the others are called when the delegate answers them.
class RenderPluginDelegate : public LifeCycleListener
{
public:
    enum Selector
    {
        kMainDisplayInited,                  // argument: OrrinDisplaySurfaceBase*
        kOnBeforeMainDisplaySurfaceRecreate, // argument: RenderingSurfaceParams*, may be changed
        kOnAfterMainDisplaySurfaceRecreate,
        kOnOrientationChange, // argument: int* engine orientation
        kOnFrameResolved,
        kOnDidBecomeActive,
        kOnWillResignActive,
        kOnDidReceiveMemoryWarning,
        kOnWillTerminate,
    };

    virtual bool RespondsToSelector(Selector selector) const { return selector == kMainDisplayInited; }
    // Calls the operation of the selector (the caller checks RespondsToSelector first).
    void Perform(Selector selector, void* argument);

    // Keeps the surface and registers for the life-cycle operations the object answers.
    virtual void mainDisplayInited(OrrinDisplaySurfaceBase* surface);
    virtual void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) {}
    virtual void onAfterMainDisplaySurfaceRecreate() {}
    virtual void onOrientationChange(int) {}
    virtual void onFrameResolved() {}
    virtual void onDidBecomeActive() {}
    virtual void onWillResignActive() {}
    virtual void onDidReceiveMemoryWarning() {}
    virtual void onWillTerminate() {}

    OrrinDisplaySurfaceBase* mainDisplaySurface() const { return m_MainDisplaySurface; }

private:
    OrrinDisplaySurfaceBase* m_MainDisplaySurface = nullptr;
};

// Fans every call out to its members, in list order, skipping members that do not answer it. Members are not
// owned. A member that is not a render delegate stops the process at the first forwarded call.
class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    std::vector<LifeCycleListener*> delegateArray;

    bool RespondsToSelector(Selector) const override { return true; }
    void mainDisplayInited(OrrinDisplaySurfaceBase* surface) override;
    void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override;
    void onAfterMainDisplaySurfaceRecreate() override;
    void onOrientationChange(int orientation) override;
    void onFrameResolved() override;
    void onDidBecomeActive() override;
    void onWillResignActive() override;
    void onDidReceiveMemoryWarning() override;
    void onWillTerminate() override;

private:
    void callSelectorOnArray(Selector selector, void* argument = nullptr);
};

// Calls the application controller's render delegate when it answers the selector; otherwise nothing.
void PerformRenderDelegateSelector(RenderPluginDelegate::Selector selector);
void PerformRenderDelegateSelectorWithObject(RenderPluginDelegate::Selector selector, void* argument);
bool RenderDelegateRespondsToSelector(RenderPluginDelegate::Selector selector);
// After the delegate was told the frame is resolved (where the context is): when it answers that, the engine's
// cached graphics state is reset through the engine's entry, on the main thread.
void ResetGfxStateAfterFrameResolved();
