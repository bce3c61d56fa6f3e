#pragma once

#include "Classes/UI/EngineTouchView.h"
#include "Classes/UI/MainViewControllerListener.h"
#include "Platform/Host/HostView.h"
#include "Platform/Services/AdProvider.h"

#include <string>

class OrrinInterstitialAd;
class OrrinADBanner;

// The full-screen ad as the ad provider hands it out: it loads itself, is presented over the main view
// (which then disappears and, when the ad closes, appears again) and tells its delegate what happens.
class PlatformInterstitialAd
{
public:
    explicit PlatformInterstitialAd(OrrinInterstitialAd* delegate);
    ~PlatformInterstitialAd();

    OrrinInterstitialAd* delegate;
    bool IsLoaded() const { return m_Loaded; }
    bool IsPresented() const { return m_Presented; }
    // Covers the main view; false when there is no loaded ad to show.
    bool Present();
    // The user closes the ad (also after the configured time).
    void Close();

private:
    AdRequestId m_Request = 0;
    uint64_t m_CloseTimer = 0;
    bool m_Loaded = false;
    bool m_Presented = false;
};

// Shows interstitial ads for the script side, pausing the engine while one covers the game.
class OrrinInterstitialAd : public MainViewControllerListener
{
public:
    enum PresentationState
    {
        kIdle = 0,
        kPresenting = 1,
        kCovering = 2,
    };
    // Shared by every interstitial.
    static int s_PresentationState;

    // `controller` is what the ad is presented from; not retained.
    OrrinInterstitialAd(void* controller, bool autoReload);
    ~OrrinInterstitialAd() override;
    OrrinInterstitialAd(const OrrinInterstitialAd&) = delete;
    OrrinInterstitialAd& operator=(const OrrinInterstitialAd&) = delete;

    void show();
    void unloadAD();
    void reloadAD();
    PlatformInterstitialAd* view() const { return m_View; }

    // Main-view appearance: the ad covers the game between the two.
    bool AnswersMainView(Operation op) const override { return op == kViewDidDisappear || op == kViewWillAppear; }
    void viewDidDisappear(const HostNotification&) override;
    void viewWillAppear(const HostNotification&) override;

    bool interstitialAdActionShouldBegin(bool /*willLeaveApplication*/) { return true; }
    void interstitialAdDidFailWithError(const std::string& description);
    void interstitialAdDidUnload();
    void interstitialAdActionDidFinish();
    void interstitialAdDidLoad();

private:
    PlatformInterstitialAd* m_View = nullptr;
    void* m_PresentController = nullptr;
    bool m_AutoReload = false;
};

// A banner view from the ad provider: a standard banner (type 0) or a medium rectangle (type 1). Its touches go on
// to the engine, which locates them in the main view.
class PlatformBannerView : public EngineTouchView<HostView>
{
public:
    PlatformBannerView(OrrinADBanner* delegate, int adType);
    ~PlatformBannerView() override;

    OrrinADBanner* delegate;
    int GetAdType() const { return m_AdType; }
    bool wantsPortrait = false;
    bool wantsLandscape = false;
    bool currentLandscape = false;
    // The size the banner takes inside a parent of that size.
    HostSize SizeThatFits(HostSize parent) const;
    bool IsLoaded() const { return m_Loaded; }
    // The user taps the banner; `leavesApplication` when its action opens another application.
    void Tap(bool leavesApplication);
    // The full-screen action of a tap ends.
    void FinishAction();

private:
    int m_AdType;
    AdRequestId m_Request = 0;
    bool m_Loaded = false;
};

// Places a banner inside a parent view at one of nine positions or at a point the caller chooses, and keeps it
// placed across rotations. Layout codes: -1 manual; bit 0 bottom, bit 1 vertically centred, bits 2-3 the
// horizontal position (0 left, 1 right, 2 centre).
class OrrinADBanner : public MainViewControllerListener
{
public:
    OrrinADBanner(HostView* parent, int layout, int type = 0);
    ~OrrinADBanner() override;
    OrrinADBanner(const OrrinADBanner&) = delete;
    OrrinADBanner& operator=(const OrrinADBanner&) = delete;

    void layoutBanner(int code);
    void positionForUserLayout(HostPoint center);
    void showBanner(bool show);
    PlatformBannerView* view() const { return m_View; }
    bool adVisible() const { return m_ShowingBanner; }
    void orientationWillChange();
    void orientationDidChange();

    bool bannerViewActionShouldBegin(bool willLeaveApplication);
    void bannerViewActionDidFinish();
    void bannerViewDidLoadAd();
    void bannerViewDidFailToReceiveAd(const std::string& description);

    float layoutXImpl(const HostView& parent) const;
    float layoutYImpl(const HostView& parent) const;
    void layoutBannerImpl();
    void orientBannerImpl(int statusBarOrientation);

private:
    PlatformBannerView* m_View = nullptr;
    HostPoint m_UserLayoutCenter;
    int m_BannerLayout = 0;
    bool m_ShowingBanner = false;
};

// Entry functions of the script side's interstitial ads.
bool InterstitialAdAvailable();
OrrinInterstitialAd* InterstitialAdCreate(bool autoReload);
void InterstitialAdDestroy(OrrinInterstitialAd* ad);
void InterstitialAdShow(OrrinInterstitialAd* ad);
void InterstitialAdReload(OrrinInterstitialAd* ad);
bool InterstitialAdIsLoaded(OrrinInterstitialAd* ad);
