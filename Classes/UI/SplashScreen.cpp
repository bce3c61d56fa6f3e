/*
 * Puts the launch picture over a window and takes it down again. ShowSplashScreen makes a
 * controller whose create() reads the listed orientations and the device into g_Flags, builds the
 * splash view and attaches both to the window; the rotation callbacks, the image lookup and the
 * orientation mask then work from those flags. The file-level pointers allow one splash and one
 * indicator at a time, which the Show and Hide functions create and delete.
 */
#include "Classes/UI/SplashScreen.h"

#include "Classes/ShellEngine.h"
#include "Classes/ShellGlobals.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/OrrinViewController.h"
#include "Platform/Host/HostBundle.h"
#include "Platform/Host/HostDeviceProfile.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Image/ImageRGBA8.h"

#include <algorithm>

namespace
{
// Shared by the controller, the splash view and GetSplashFlags(). create() resets it but
// HideSplashScreen() does not, so the last splash's flags stay readable after it is gone.
SplashFlags g_Flags;
SplashScreenController* g_SplashController = nullptr;
SplashScreen* g_Splash = nullptr;
ActivityIndicator* g_Indicator = nullptr;

bool AnyPortrait(const SplashFlags& f)
{
    return f.portrait || f.portraitUpsideDown;
}

bool AnyLandscape(const SplashFlags& f)
{
    return f.landscapeLeft || f.landscapeRight;
}

// -1 means no fixed orientation. Both callers test g_Flags.rotating first, so that value does not
// reach OrientView from here.
int FixedOrientation()
{
    if (g_Flags.rotating)
        return -1;
    return g_Flags.landscapeOnlyLaunchScreen ? landscapeLeft : portrait;
}

float MainScale()
{
    HostScreen* main = HostScreenList::Shared().GetMain();
    return main ? main->scale : 1.0f;
}
} // namespace

const SplashFlags& GetSplashFlags()
{
    return g_Flags;
}

std::string SplashOrientationSuffix(const SplashFlags& f, int o)
{
    if (!f.rotating)
        return "";
    bool isPortrait = o == portrait || o == portraitUpsideDown;
    bool isLandscape = o == landscapeLeft || o == landscapeRight;
    if (isPortrait && AnyPortrait(f))
        return "-Portrait";
    if (isLandscape && AnyLandscape(f))
        return "-Landscape";
    // The orientation is unknown or not one the app lists, so a listed one is named instead: a
    // portrait-only app in landscape gets "-Portrait". With nothing listed the answer is
    // "-Landscape".
    return AnyPortrait(f) ? "-Portrait" : "-Landscape";
}

std::string LaunchImageName(bool tablet, float w, float h, float s, bool atLeast70, const std::string& orientation)
{
    if (tablet)
        return "LaunchImage" + std::string(atLeast70 ? "-700" : "") + orientation + (s > 1 ? "@2x" : "") + "~ipad";
    std::string system = atLeast70 ? "-700" : "", size;
    bool is667 = false;
    // Either side may be the long one, so both are compared. 320 by 568 at scale 2 on system 7
    // gives "LaunchImage-700-568h@2x"; 414 by 736 at scale 3 with "-Portrait" gives
    // "LaunchImage-800-Portrait-736h@3x". The two larger sizes use "-800" whatever atLeast70 says.
    if (w == 568 || h == 568)
        size = "-568h";
    else if (w == 667 || h == 667)
        system = "-800", size = "-667h", is667 = true;
    else if (w == 736 || h == 736)
        system = "-800", size = "-736h";
    // A 667-point screen stays at "@2x" even when it reports scale 3.
    std::string scale = s <= 1 ? "" : (s <= 2 || is667 ? "@2x" : "@3x");
    return "LaunchImage" + system + orientation + size + scale;
}

SplashScreen::SplashScreen(const HostRect& frame) : HostView(frame)
{
}

SplashScreen::~SplashScreen()
{
    if (g_Splash == this)
        g_Splash = nullptr;
}

SplashScreen* SplashScreen::Instance()
{
    return g_Splash;
}

// Runs from create() and again ahead of each rotation of a rotating splash. The image is looked up
// afresh each time; with no file, no engine or a failed read, image() is null while imageName()
// still tells what was looked for.
void SplashScreen::updateOrientation(int o)
{
    std::string suffix = SplashOrientationSuffix(g_Flags, o);
    if (g_Flags.launchScreenFile)
    {
        if (m_XibView)
            return;
        // No interface files here: the launch screen is an empty view of the splash's size.
        m_XibView = std::make_unique<HostView>(GetBounds());
        AddSubview(m_XibView.get());
        return;
    }
    const HostDeviceProfile& device = HostCurrentDeviceProfile();
    HostScreen* main = HostScreenList::Shared().GetMain();
    HostSize points = main ? main->bounds.size : HostSize{device.screenWidth, device.screenHeight};
    m_ImageName = LaunchImageName(device.idiom == kHostIdiomTablet, points.width, points.height, MainScale(),
                                  OSVersionAtLeast70, suffix);
    std::string path = HostBundle::Main().PathForResource(m_ImageName, "png");
    std::unique_ptr<ImageRGBA8> image;
    ShellEngine* engine = ShellEngine::Get();
    if (!path.empty() && engine)
    {
        image = std::make_unique<ImageRGBA8>();
        if (!engine->ShellReadPng(path, *image, nullptr))
            image.reset();
    }
    // The view is kept and only its picture changes; the old one goes even if the new one could
    // not be read.
    if (m_ImageView)
        unloadImage();
    else
    {
        m_ImageView = std::make_unique<HostView>(GetBounds());
        AddSubview(m_ImageView.get());
    }
    m_Image = std::move(image);
}

void SplashScreen::LayoutSubviews()
{
    if (m_XibView)
        m_XibView->SetFrame(GetBounds());
    else if (m_ImageView)
        m_ImageView->SetFrame(GetBounds());
}

void SplashScreen::unloadImage()
{
    m_Image.reset();
}

void SplashScreen::freeSubviews()
{
    m_ImageView.reset();
    m_XibView.reset();
    m_Image.reset();
}

SplashScreenController::~SplashScreenController()
{
    // The window must not reach the splash view after it is gone.
    SetView(nullptr);
    if (g_SplashController == this)
        g_SplashController = nullptr;
}

SplashScreenController* SplashScreenController::Instance()
{
    return g_SplashController;
}

void SplashScreenController::create(HostWindow* window)
{
    const HostInfoDictionary& info = HostBundle::Main().GetInfo();
    std::vector<std::string> supported = info.GetList("UISupportedInterfaceOrientations");
    auto has = [&](const char* name) { return std::find(supported.begin(), supported.end(), name) != supported.end(); };
    g_Flags = SplashFlags();
    g_Flags.portrait = has("UIInterfaceOrientationPortrait");
    g_Flags.portraitUpsideDown = has("UIInterfaceOrientationPortraitUpsideDown");
    g_Flags.landscapeRight = has("UIInterfaceOrientationLandscapeRight");
    g_Flags.landscapeLeft = has("UIInterfaceOrientationLandscapeLeft");

    const HostDeviceProfile& device = HostCurrentDeviceProfile();
    HostScreen* main = HostScreenList::Shared().GetMain();
    HostRect bounds = main ? main->bounds : MakeHostRect(0, 0, device.screenWidth, device.screenHeight);
    bool tablet = device.idiom == kHostIdiomTablet;
    g_Flags.rotating = tablet || bounds.size.width == 736 || bounds.size.height == 736;
    const char* storyboard = GetLaunchStoryboardName();
    g_Flags.launchScreenFile = OSVersionAtLeast80 && storyboard && std::string(storyboard) == "LaunchScreen" && !tablet;
    // Worked out before the landscape flags are trimmed below; it makes FixedOrientation() choose
    // landscape over portrait.
    g_Flags.landscapeOnlyLaunchScreen = g_Flags.launchScreenFile && !AnyPortrait(g_Flags);

    m_Splash = std::make_unique<SplashScreen>(bounds);
    // Set after the assignment above, because destroying an earlier splash clears g_Splash.
    g_Splash = m_Splash.get();
    m_Splash->SetContentScaleFactor(MainScale());
    // A splash that does not rotate drops both landscapes as soon as any portrait is listed: with
    // all four listed, the mask becomes 2 | 4 = 6.
    if (g_Flags.rotating)
        m_Splash->SetAutoresizingMask(kHostAutoresizeFlexibleWidth | kHostAutoresizeFlexibleHeight);
    else if (AnyPortrait(g_Flags))
        g_Flags.landscapeLeft = g_Flags.landscapeRight = false;
    // With both landscapes left, a launch screen file keeps the platform's landscape right, which
    // is the engine's landscapeLeft that FixedOrientation() returns.
    if (g_Flags.launchScreenFile && g_Flags.landscapeRight)
        g_Flags.landscapeLeft = false;

    SetWantsFullScreenLayout(true);
    SetView(m_Splash.get());
    if (window)
    {
        window->SetRootViewController(this);
        window->AddSubview(m_Splash.get());
        window->BringSubviewToFront(m_Splash.get());
    }
    int o = ConvertToEngineOrientation(GetInterfaceOrientation(), nullptr);
    m_Splash->updateOrientation(o);
    OrientView(this, m_Splash.get(), g_Flags.rotating ? o : FixedOrientation());
}

void SplashScreenController::WillRotateToInterfaceOrientation(int orientation, double)
{
    if (g_Flags.rotating && m_Splash)
        m_Splash->updateOrientation(ConvertToEngineOrientation(orientation, nullptr));
}

void SplashScreenController::DidRotateFromInterfaceOrientation(int)
{
    if (!g_Flags.rotating && m_Splash)
        OrientView(this, m_Splash.get(), FixedOrientation());
}

// Each bit is 1 shifted by the platform's orientation number, so landscape right, number 3, is 8.
// create() has already trimmed the flags, so the mask can be narrower than the information
// dictionary's list.
unsigned SplashScreenController::SupportedInterfaceOrientations() const
{
    unsigned mask = 0;
    if (g_Flags.portrait)
        mask |= 2;
    if (g_Flags.portraitUpsideDown)
        mask |= 4;
    if (g_Flags.landscapeRight)
        mask |= 8;
    if (g_Flags.landscapeLeft)
        mask |= 16;
    return mask;
}

bool SplashScreenController::PrefersStatusBarHidden() const
{
    return AppPrefersStatusBarHidden();
}

int SplashScreenController::PreferredStatusBarStyle() const
{
    return AppPreferredStatusBarStyle();
}

void ShowSplashScreen(HostWindow* window)
{
    HideSplashScreen();
    g_SplashController = new SplashScreenController;
    g_SplashController->create(window);
}

void HideSplashScreen()
{
    if (g_Splash)
    {
        // The view leaves the window before the controller deletes it. With nothing shown, the
        // delete below acts on null and does nothing.
        g_Splash->RemoveFromSuperview();
        g_Splash->freeSubviews();
    }
    delete g_SplashController; // owns the splash
    g_SplashController = nullptr;
    g_Splash = nullptr;
}

ActivityIndicator* ActivityIndicator::Instance()
{
    return g_Indicator;
}

void ActivityIndicator::show(HostView* parent)
{
    // Borrowed: later layouts read the parent, so it must outlive the indicator or
    // HideActivityIndicator() must come first.
    _parent = parent;
    if (parent)
        parent->AddSubview(this);
    m_Animating = true;
}

void ActivityIndicator::LayoutSubviews()
{
    HostSize size = GetFrame().size;
    HostPoint centre = _parent ? HostPoint{_parent->GetBounds().size.width / 2, _parent->GetBounds().size.height / 2}
                               : HostPoint{0, 0};
    // A 20 by 20 indicator in a 320 by 480 parent is placed at 150, 230. Without a parent it is
    // centred on the origin.
    SetFrame(MakeHostRect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height));
}

void ShowActivityIndicator(HostView* parent, int style)
{
    // A negative style means no indicator, and a second call while one exists keeps the first with
    // its style and parent.
    if (g_Indicator || style < 0)
        return;
    g_Indicator = new ActivityIndicator(style);
    g_Indicator->SetContentScaleFactor(MainScale());
    g_Indicator->show(parent);
}

void HideActivityIndicator()
{
    if (!g_Indicator)
        return;
    g_Indicator->stopAnimating();
    g_Indicator->RemoveFromSuperview();
    delete g_Indicator;
    g_Indicator = nullptr;
}
