/*
 * Routes rendering events from the shell to the application controller's render delegate, by
 * selector and an untyped argument. The free functions find the delegate and check that it
 * answers; Perform then turns the selector into a virtual call. An array delegate sends that call
 * back through the same check and dispatch for each of its members.
 */
#include "Classes/PluginBase/RenderPluginDelegate.h"

#include "Classes/OrrinAppController.h"
#include "Classes/ShellEngine.h"

#include <cstdio>
#include <cstdlib>

void RenderPluginDelegate::Perform(Selector selector, void* argument)
{
    // The argument is cast without a check, so the caller must pass the type that belongs to the
    // selector.
    switch (selector)
    {
    case kMainDisplayInited: mainDisplayInited(static_cast<OrrinDisplaySurfaceBase*>(argument)); break;
    case kOnBeforeMainDisplaySurfaceRecreate:
        onBeforeMainDisplaySurfaceRecreate(static_cast<RenderingSurfaceParams*>(argument));
        break;
    case kOnAfterMainDisplaySurfaceRecreate: onAfterMainDisplaySurfaceRecreate(); break;
    // A null argument counts as orientation 1, portrait.
    case kOnOrientationChange: onOrientationChange(argument ? *static_cast<int*>(argument) : 1); break;
    case kOnFrameResolved: onFrameResolved(); break;
    case kOnDidBecomeActive: onDidBecomeActive(); break;
    case kOnWillResignActive: onWillResignActive(); break;
    case kOnDidReceiveMemoryWarning: onDidReceiveMemoryWarning(); break;
    case kOnWillTerminate: onWillTerminate(); break;
    }
}

void RenderPluginDelegate::mainDisplayInited(OrrinDisplaySurfaceBase* surface)
{
    m_MainDisplaySurface = surface;
    // Registration happens here, so life-cycle notifications reach the delegate only after the
    // main display is ready. An override that skips this base method gets neither the stored
    // surface nor the registration.
    RegisterLifeCycleListener(this);
}

void RenderPluginArrayDelegate::callSelectorOnArray(Selector selector, void* argument)
{
    // Members must not change the list during a call, since that can invalidate the loop's
    // iterators.
    for (LifeCycleListener* member : delegateArray)
    {
        // The cast also yields null for a null entry, which therefore stops the process too.
        RenderPluginDelegate* d = dynamic_cast<RenderPluginDelegate*>(member);
        if (!d)
        {
            fprintf(stderr, "only render delegates can be added to RenderPluginArrayDelegate\n");
            abort();
        }
        if (d->RespondsToSelector(selector))
            d->Perform(selector, argument);
    }
}

void RenderPluginArrayDelegate::mainDisplayInited(OrrinDisplaySurfaceBase* surface)
{
    // The array stores the surface and registers itself before its members hear of it.
    RenderPluginDelegate::mainDisplayInited(surface);
    callSelectorOnArray(kMainDisplayInited, surface);
}

void RenderPluginArrayDelegate::onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params)
{
    callSelectorOnArray(kOnBeforeMainDisplaySurfaceRecreate, params);
}

void RenderPluginArrayDelegate::onAfterMainDisplaySurfaceRecreate()
{
    callSelectorOnArray(kOnAfterMainDisplaySurfaceRecreate);
}

void RenderPluginArrayDelegate::onOrientationChange(int orientation)
{
    // The address is that of a local parameter, valid only during this call; members must not keep
    // it.
    callSelectorOnArray(kOnOrientationChange, &orientation);
}

void RenderPluginArrayDelegate::onFrameResolved()
{
    callSelectorOnArray(kOnFrameResolved);
}

void RenderPluginArrayDelegate::onDidBecomeActive()
{
    callSelectorOnArray(kOnDidBecomeActive);
}

void RenderPluginArrayDelegate::onWillResignActive()
{
    callSelectorOnArray(kOnWillResignActive);
}

void RenderPluginArrayDelegate::onDidReceiveMemoryWarning()
{
    callSelectorOnArray(kOnDidReceiveMemoryWarning);
}

void RenderPluginArrayDelegate::onWillTerminate()
{
    callSelectorOnArray(kOnWillTerminate);
}

void PerformRenderDelegateSelectorWithObject(RenderPluginDelegate::Selector selector, void* argument)
{
    OrrinAppController* controller = GetAppController();
    // Without a controller or a delegate the call does nothing.
    RenderPluginDelegate* d = controller ? controller->renderDelegate() : nullptr;
    if (d && d->RespondsToSelector(selector))
        d->Perform(selector, argument);
}

bool RenderDelegateRespondsToSelector(RenderPluginDelegate::Selector selector)
{
    OrrinAppController* controller = GetAppController();
    RenderPluginDelegate* d = controller ? controller->renderDelegate() : nullptr;
    return d && d->RespondsToSelector(selector);
}

void ResetGfxStateAfterFrameResolved()
{
    // The plug-in may have drawn on the frame with the graphics interface itself; the engine draws the copy to
    // the screen next, and must not trust what it last set.
    if (!RenderDelegateRespondsToSelector(RenderPluginDelegate::kOnFrameResolved))
        return;
    // An array delegate answers every selector, so with one installed the reset runs even if no
    // member handles the resolved frame.
    if (ShellEngine* engine = ShellEngine::Get())
        engine->ShellResetGfxState();
}

void PerformRenderDelegateSelector(RenderPluginDelegate::Selector selector)
{
    PerformRenderDelegateSelectorWithObject(selector, nullptr);
}
