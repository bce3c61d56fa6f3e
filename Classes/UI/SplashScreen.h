#pragma once

#include "Platform/Host/HostWindow.h"

#include <memory>
#include <string>

struct ImageRGBA8;

// What the splash learnt from the information dictionary and the device when it was made.
struct SplashFlags
{
    bool portrait = false; // platform interface-orientation naming
    bool portraitUpsideDown = false;
    bool landscapeRight = false;
    bool landscapeLeft = false;
    bool rotating = false;         // tablet, or a 736-point screen
    bool launchScreenFile = false; // "LaunchScreen" instead of an image
    bool landscapeOnlyLaunchScreen = false;
};
const SplashFlags& GetSplashFlags();

// The orientation part of a launch image name ("-Portrait", "-Landscape" or empty).
std::string SplashOrientationSuffix(const SplashFlags& flags, int engineOrientation);
// "LaunchImage..." for the device: idiom, screen size in points, scale, system 7.0 or later.
std::string LaunchImageName(bool tablet, float width, float height, float scale, bool atLeast70,
                            const std::string& orientationSuffix);

// The launch picture on top of everything while the first level loads.
class SplashScreen : public HostView
{
public:
    explicit SplashScreen(const HostRect& frame);
    ~SplashScreen() override;
    static SplashScreen* Instance();

    void updateOrientation(int engineOrientation);
    void unloadImage();
    void freeSubviews();

    const std::string& imageName() const { return m_ImageName; }
    const ImageRGBA8* image() const { return m_Image.get(); }
    HostView* imageView() const { return m_ImageView.get(); }
    HostView* launchScreenView() const { return m_XibView.get(); }

protected:
    void LayoutSubviews() override;

private:
    std::unique_ptr<HostView> m_ImageView;
    std::unique_ptr<HostView> m_XibView;
    std::unique_ptr<ImageRGBA8> m_Image;
    std::string m_ImageName;
};

class SplashScreenController : public HostViewController
{
public:
    ~SplashScreenController() override;
    static SplashScreenController* Instance();

    void create(HostWindow* window);
    void WillRotateToInterfaceOrientation(int orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int fromOrientation) override;
    bool ShouldAutorotate() const override { return true; }
    unsigned SupportedInterfaceOrientations() const override;
    bool PrefersStatusBarHidden() const override;
    int PreferredStatusBarStyle() const override;

private:
    std::unique_ptr<SplashScreen> m_Splash;
};

// The spinning indicator over the splash.
class ActivityIndicator : public HostView
{
public:
    explicit ActivityIndicator(int style) : m_Style(style) {}
    static ActivityIndicator* Instance();
    void show(HostView* parent);
    int style() const { return m_Style; }
    bool isAnimating() const { return m_Animating; }
    void stopAnimating() { m_Animating = false; }

protected:
    void LayoutSubviews() override;

private:
    HostView* _parent = nullptr;
    int m_Style;
    bool m_Animating = false;
};

void ShowSplashScreen(HostWindow* window);
void HideSplashScreen();
void ShowActivityIndicator(HostView* parent, int style);
void HideActivityIndicator();
