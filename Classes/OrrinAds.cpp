/*
 * Requests interstitial and banner ads from the ad provider, shows them, and pauses the engine
 * while they take over the screen. Each ad comes as a pair: a platform object that holds the
 * provider request, and an owner that it calls back through its delegate pointer. An interstitial
 * does not pause the engine directly. It posts main view notifications, and its owner turns these
 * into pause and resume through a state shared by all interstitials. A banner is placed by
 * recomputing its frame from the layout code, the parent's size and the orientation whenever one
 * of them changes.
 */
#include "Classes/OrrinAds.h"

#include "Classes/ShellEngine.h"
#include "Classes/ShellServiceHooks.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostRunLoop.h"

#include <cstdio>

namespace
{
void PostMainView(const char* name)
{
    HostNotificationCenter::Default().Post(name, ShellServicesMainView());
}

// The hook is optional, so without an installed engine controller this does nothing.
void UpdateOrientationFromRootController()
{
    if (GetShellServiceHooks().updateOrientationFromRootController)
        GetShellServiceHooks().updateOrientationFromRootController();
}
} // namespace

// Moves from kIdle to kPresenting in show(), to kCovering in viewDidDisappear() and back to kIdle
// in viewWillAppear().
int OrrinInterstitialAd::s_PresentationState = OrrinInterstitialAd::kIdle;

PlatformInterstitialAd::PlatformInterstitialAd(OrrinInterstitialAd* owner) : delegate(owner)
{
    // The callback captures this, so the id is kept for the destructor to cancel and is zeroed
    // once the answer has arrived.
    m_Request = AdProvider::Shared().Request(AdProvider::kInterstitial, [this](bool filled, const std::string& error) {
        m_Request = 0;
        m_Loaded = filled;
        if (!delegate)
            return;
        // The delegate call has to stay last. A failure makes the owner replace this ad, and
        // without a main run loop the old one is deleted at once, so no member may be touched
        // afterwards.
        if (filled)
            delegate->interstitialAdDidLoad();
        else
            delegate->interstitialAdDidFailWithError(error);
    }, "iads");
}

PlatformInterstitialAd::~PlatformInterstitialAd()
{
    // Both the request and the timer hold a callback on this object, so neither may outlive it.
    AdProvider::Shared().Cancel(m_Request);
    AdProvider::Shared().CancelAfter(m_CloseTimer);
    // An ad released while it covers the game gives the main view back.
    if (m_Presented)
    {
        PostMainView("kOrrinMainViewWillAppear");
        PostMainView("kOrrinMainViewDidAppear");
    }
}

bool PlatformInterstitialAd::Present()
{
    if (!m_Loaded || m_Presented)
        return false;
    m_Presented = true;
    // The second of these posts is the one that pauses the engine, by way of the owner's
    // viewDidDisappear().
    PostMainView("kOrrinMainViewWillDisappear");
    PostMainView("kOrrinMainViewDidDisappear");
    double seconds = AdProvider::Shared().GetConfig().interstitialShowSeconds;
    // With a time of zero or less no timer starts, and the ad stays up until Close() is called or
    // it is destroyed.
    if (seconds > 0)
        m_CloseTimer = AdProvider::Shared().After(seconds, [this] {
            // The timer is already firing, so its id is cleared before Close() would try to cancel
            // it.
            m_CloseTimer = 0;
            Close();
        });
    return true;
}

void PlatformInterstitialAd::Close()
{
    // The user and the timer can both ask for the close; whichever comes second ends here.
    if (!m_Presented)
        return;
    AdProvider::Shared().CancelAfter(m_CloseTimer);
    m_CloseTimer = 0;
    m_Presented = false;
    m_Loaded = false; // an interstitial shows once
    PostMainView("kOrrinMainViewWillAppear");
    PostMainView("kOrrinMainViewDidAppear");
    // Told last, because the owner reacts by unloading this ad, which may delete it on the spot.
    if (delegate)
        delegate->interstitialAdActionDidFinish();
}

OrrinInterstitialAd::OrrinInterstitialAd(void* controller, bool autoReload)
    : m_PresentController(controller), m_AutoReload(autoReload)
{
    RegisterMainViewListener(this);
    // Constructing the platform ad already sends its request, so loading begins here without a
    // further call.
    m_View = new PlatformInterstitialAd(this);
}

OrrinInterstitialAd::~OrrinInterstitialAd()
{
    UnregisterMainViewListener(this);
    // The view is null after an unload that was not followed by a reload.
    if (m_View)
        m_View->delegate = nullptr;
    delete m_View;
    m_View = nullptr;
}

void OrrinInterstitialAd::show()
{
    // Presenting an ad that has not loaded would leave the state waiting for a cover that never comes and
    // pause the engine at the next unrelated disappearance of the main view.
    if (!m_View || !m_View->IsLoaded())
    {
        std::fprintf(stderr, "ADInterstitialAd error: %s\n", "the ad has not loaded yet");
        return;
    }
    // Must be set before Present(), whose notifications are ignored by viewDidDisappear() in any
    // other state.
    s_PresentationState = kPresenting;
    (void)m_PresentController;
    if (!m_View->Present())
        s_PresentationState = kIdle;
}

void OrrinInterstitialAd::viewDidDisappear(const HostNotification&)
{
    // Other causes also make the main view disappear; only one announced by show() pauses the
    // engine. When several interstitials listen, the first one notified moves the shared state on
    // and the rest return here.
    if (s_PresentationState != kPresenting)
        return;
    ShellServicesSetPaused(true);
    s_PresentationState = kCovering;
}

void OrrinInterstitialAd::viewWillAppear(const HostNotification&)
{
    if (s_PresentationState != kCovering)
        return;
    ShellServicesSetPaused(false);
    s_PresentationState = kIdle;
}

void OrrinInterstitialAd::interstitialAdDidLoad()
{
    if (GetShellServiceHooks().interstitialLoaded)
        GetShellServiceHooks().interstitialLoaded();
}

// Runs after a shown ad has closed. With m_AutoReload the next ad is requested right away;
// otherwise the view stays null until reloadAD() is called.
void OrrinInterstitialAd::interstitialAdDidUnload()
{
    UpdateOrientationFromRootController();
    if (m_AutoReload)
        reloadAD();
    else
        unloadAD();
}

void OrrinInterstitialAd::interstitialAdActionDidFinish()
{
    interstitialAdDidUnload();
}

void OrrinInterstitialAd::interstitialAdDidFailWithError(const std::string& description)
{
    std::fprintf(stderr, "ADInterstitialAd error: %s\n", description.c_str());
    // A failed load leads to a new request whether or not m_AutoReload is set.
    reloadAD();
}

void OrrinInterstitialAd::unloadAD()
{
    if (!m_View)
        return;
    // The old ad may live a little longer than this call, and its callbacks check the delegate
    // before reporting, so clearing it silences them.
    m_View->delegate = nullptr;
    // The ad may be the caller of this (its close); it goes once the current event is over.
    PlatformInterstitialAd* old = m_View;
    // Cleared before the deletion is queued, so reloadAD() can install a new ad while the old one
    // still waits. A second unload then finds null and returns.
    m_View = nullptr;
    if (HostRunLoop* loop = HostRunLoop::GetMain())
        loop->Post([old] { delete old; });
    else
        delete old;
}

void OrrinInterstitialAd::reloadAD()
{
    unloadAD();
    m_View = new PlatformInterstitialAd(this);
}

PlatformBannerView::PlatformBannerView(OrrinADBanner* owner, int adType) : delegate(owner), m_AdType(adType)
{
    // Works like the interstitial's request: the id is cleared on the answer and cancelled by the
    // destructor if none has come.
    m_Request = AdProvider::Shared().Request(AdProvider::kBanner, [this](bool filled, const std::string& error) {
        m_Request = 0;
        m_Loaded = filled;
        if (!delegate)
            return;
        if (filled)
            delegate->bannerViewDidLoadAd();
        else
            delegate->bannerViewDidFailToReceiveAd(error);
    });
}

PlatformBannerView::~PlatformBannerView()
{
    AdProvider::Shared().Cancel(m_Request);
}

HostSize PlatformBannerView::SizeThatFits(HostSize parent) const
{
    const AdProviderConfig& config = AdProvider::Shared().GetConfig();
    // A medium rectangle has a fixed size from the configuration, whatever its parent measures.
    if (m_AdType == 1)
        return config.mediumRectangle;
    // A standard banner spans its parent; its height is the one of its current orientation.
    return HostSize{parent.width, currentLandscape ? config.bannerLandscape.height : config.bannerPortrait.height};
}

void PlatformBannerView::Tap(bool leavesApplication)
{
    // Taps are dropped until an ad has been received.
    if (m_Loaded && delegate)
        delegate->bannerViewActionShouldBegin(leavesApplication);
}

void PlatformBannerView::FinishAction()
{
    if (delegate)
        delegate->bannerViewActionDidFinish();
}

OrrinADBanner::OrrinADBanner(HostView* parent, int layout, int type)
{
    m_View = new PlatformBannerView(this, type);
    m_View->SetContentScaleFactor(HostCurrentDeviceProfile().scale);
    if (parent)
        m_View->SetBounds(parent->GetBounds());
    m_View->SetAutoresizingMask(kHostAutoresizeFlexibleWidth | kHostAutoresizeFlexibleHeight);
    const ShellServiceHooks& hooks = GetShellServiceHooks();
    // Without the hook every orientation counts as allowed.
    auto allowed = [&](int flag) { return !hooks.autorotationEnabled || hooks.autorotationEnabled(flag); };
    m_View->wantsPortrait = allowed(1) || allowed(2);
    m_View->wantsLandscape = allowed(4) || allowed(8);

    m_BannerLayout = layout;
    // A new banner starts out of sight; showBanner(true) brings it in.
    m_ShowingBanner = false;
    if (parent)
        parent->AddSubview(m_View);
    HostApplication* app = HostApplication::GetShared();
    // The orientation comes before the first layout because a standard banner's height depends on
    // it. Without an application object, 1 stands for portrait.
    orientBannerImpl(app ? app->GetStatusBarOrientation() : 1);
    layoutBannerImpl();

    HostNotificationCenter& center = HostNotificationCenter::Default();
    center.AddObserver(this, "kOrrinViewWillRotate", nullptr, [this](const HostNotification&) {
        orientationWillChange();
    });
    center.AddObserver(this, "kOrrinViewDidRotate", nullptr, [this](const HostNotification&) {
        orientationDidChange();
    });
    if (hooks.setViewTouchProcessing)
        hooks.setViewTouchProcessing(m_View, 1);
}

OrrinADBanner::~OrrinADBanner()
{
    // The observers capture this, so they go before anything they use is torn down.
    HostNotificationCenter::Default().RemoveObserver(this);
    // The engine was given this view for touch processing and has to drop it before it is deleted.
    if (GetShellServiceHooks().forgetView)
        GetShellServiceHooks().forgetView(m_View);
    m_View->delegate = nullptr;
    m_View->RemoveFromSuperview();
    delete m_View;
}

void OrrinADBanner::orientBannerImpl(int statusBarOrientation)
{
    // Codes 1 and 2 are portrait; any other value counts as landscape here.
    m_View->currentLandscape = !(statusBarOrientation == 1 || statusBarOrientation == 2);
}

float OrrinADBanner::layoutXImpl(const HostView& parent) const
{
    float W = parent.GetBounds().size.width, w = m_View->GetFrame().size.width;
    // A standard banner is as wide as its parent, so it is centred whatever the layout code or
    // user point says.
    if (m_View->GetAdType() != 1)
        return W / 2;
    if (m_BannerLayout == -1)
        return m_UserLayoutCenter.x;
    // For example, code 4 gives (4 >> 2) & 3 = 1, the right edge: with W = 1024 and w = 300 the
    // centre is 1024 - 150 = 874.
    switch ((m_BannerLayout >> 2) & 3)
    {
    case 0: return w / 2;
    case 1: return W - w / 2;
    case 2: return W / 2;
    default: return m_UserLayoutCenter.x;
    }
}

float OrrinADBanner::layoutYImpl(const HostView& parent) const
{
    float H = parent.GetBounds().size.height, h = m_View->GetFrame().size.height;
    // Hiding means parking the banner below the parent. With H = 768 and h = 66 the centre is 834
    // and the top edge 801, past the bottom.
    if (!m_ShowingBanner)
        return H + h;
    if (m_BannerLayout == -1)
        return m_UserLayoutCenter.y;
    // A standard banner reads only bit 0, so it knows top and bottom. Code 6 centres a rectangle
    // vertically (6 & 3 = 2) but puts a standard banner at the top (6 & 1 = 0).
    int vertical = m_View->GetAdType() == 1 ? m_BannerLayout & 3 : m_BannerLayout & 1;
    switch (vertical)
    {
    case 0: return h / 2;
    case 1: return H - h / 2;
    case 2: return H / 2;
    default: return m_UserLayoutCenter.y;
    }
}

void OrrinADBanner::layoutBannerImpl()
{
    HostView* parent = m_View->GetSuperview();
    if (!parent)
        return;
    // The size first: the centre of a medium rectangle depends on it.
    HostSize size = m_View->SizeThatFits(parent->GetBounds().size);
    m_View->SetFrame(HostRect{m_View->GetFrame().origin, size});
    HostPoint center{layoutXImpl(*parent), layoutYImpl(*parent)};
    // Turns the centre into an origin: a centre x of 874 with width 300 gives 724.
    m_View->SetFrame(HostRect{{center.x - size.width / 2, center.y - size.height / 2}, size});
    parent->SetNeedsLayout();
    parent->LayoutIfNeeded();
}

void OrrinADBanner::layoutBanner(int code)
{
    m_BannerLayout = code;
    layoutBannerImpl();
}

void OrrinADBanner::positionForUserLayout(HostPoint center)
{
    // The point is kept under any layout code but takes effect only when the code selects the user
    // position, such as -1.
    m_UserLayoutCenter = center;
    layoutBannerImpl();
}

void OrrinADBanner::showBanner(bool show)
{
    // Unhidden even when show is false, since the layout moves the banner off the parent; the
    // hidden flag serves rotation only.
    m_View->SetHidden(false);
    m_ShowingBanner = show;
    layoutBannerImpl();
}

void OrrinADBanner::orientationWillChange()
{
    m_View->SetHidden(true);
}

void OrrinADBanner::orientationDidChange()
{
    // A banner that is not showing stays hidden until the next showBanner().
    if (m_ShowingBanner)
        m_View->SetHidden(false);
    int orientation = ShellServicesCurrentOrientation();
    m_View->currentLandscape = orientation == 3 || orientation == 4;
    layoutBannerImpl();
}

bool OrrinADBanner::bannerViewActionShouldBegin(bool willLeaveApplication)
{
    // An action that stays inside the application covers the game, so the engine is paused here;
    // bannerViewActionDidFinish() resumes it.
    if (!willLeaveApplication)
        ShellServicesSetPaused(true);
    return true;
}

void OrrinADBanner::bannerViewActionDidFinish()
{
    UpdateOrientationFromRootController();
    ShellServicesSetPaused(false);
    if (GetShellServiceHooks().bannerActionFinished)
        GetShellServiceHooks().bannerActionFinished();
}

void OrrinADBanner::bannerViewDidLoadAd()
{
    if (GetShellServiceHooks().bannerLoaded)
        GetShellServiceHooks().bannerLoaded();
}

void OrrinADBanner::bannerViewDidFailToReceiveAd(const std::string& description)
{
    std::fprintf(stderr, "ADBannerView error: %s\n", description.c_str());
    // Moves the banner out of view, and no new request is made here.
    m_ShowingBanner = false;
    layoutBannerImpl();
}

bool InterstitialAdAvailable()
{
    return HostCurrentDeviceProfile().idiom == kHostIdiomTablet;
}

// The caller owns the result and releases it with InterstitialAdDestroy(). It is null on anything
// but a tablet, which the other entry functions accept.
OrrinInterstitialAd* InterstitialAdCreate(bool autoReload)
{
    if (!InterstitialAdAvailable())
    {
        std::fprintf(stderr, "ADInterstitialAd is not available.\n");
        return nullptr;
    }
    return new OrrinInterstitialAd(nullptr, autoReload);
}

void InterstitialAdDestroy(OrrinInterstitialAd* ad)
{
    delete ad;
}

void InterstitialAdShow(OrrinInterstitialAd* ad)
{
    if (ad)
        ad->show();
}

void InterstitialAdReload(OrrinInterstitialAd* ad)
{
    if (ad)
        ad->reloadAD();
}

bool InterstitialAdIsLoaded(OrrinInterstitialAd* ad)
{
    // view() can be null while the ad object itself is alive, after an unload without reload.
    return ad && ad->view() && ad->view()->IsLoaded();
}
