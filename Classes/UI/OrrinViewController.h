#pragma once

#include "Platform/Host/HostWindow.h"

#include <functional>

class OrrinView;

// Answers attached to a view-controller class at run time: orientation policy and status-bar look are not
// compiled into the classes, so one set of answers serves every class that gets them. An answer is attached
// only where the class does not implement it itself; subclasses inherit their base's attachments.
struct ViewControllerMethods
{
    ViewControllerMethods* base = nullptr;
    bool implementsSupportedInterfaceOrientations = false;
    std::function<bool(int)> shouldAutorotateToInterfaceOrientation; // before system 6.0 only
    std::function<unsigned()> supportedInterfaceOrientations;
    std::function<bool()> shouldAutorotate;
    std::function<bool()> prefersStatusBarHidden;
    std::function<int()> preferredStatusBarStyle;
};

void AddShouldAutorotateToOrientationMethod(ViewControllerMethods& cls, std::function<bool(int)> answer);
void AddOrientationMethods(ViewControllerMethods& cls, std::function<bool(int)> shouldAutorotateTo,
                           std::function<unsigned()> supported, std::function<bool()> shouldAutorotate);
void AddViewControllerOrientationMethods(ViewControllerMethods& cls);
void AddStatusBarMethods(ViewControllerMethods& cls);
void AddViewControllerMethods(ViewControllerMethods& cls);
void AttemptRotationToDeviceOrientation();

// The application controller's answers that the attachments use.
bool AppShouldAutorotateToInterfaceOrientation(int interfaceOrientation);
unsigned AppSupportedInterfaceOrientations();
bool AppPrefersStatusBarHidden();
int AppPreferredStatusBarStyle();
// Forgets the cached status-bar answers (a new information dictionary, tests).
void ResetStatusBarAnswers();

// Appearance notifications, posted with the root view controller as object.
constexpr const char* kOrrinMainViewWillAppear = "kOrrinMainViewWillAppear";
constexpr const char* kOrrinMainViewDidAppear = "kOrrinMainViewDidAppear";
constexpr const char* kOrrinMainViewWillDisappear = "kOrrinMainViewWillDisappear";
constexpr const char* kOrrinMainViewDidDisappear = "kOrrinMainViewDidDisappear";

// The base of the shell's root controllers: tells the main view about rotations and posts appearance changes.
class OrrinViewControllerBase : public HostViewController
{
public:
    OrrinViewControllerBase();
    static ViewControllerMethods& ClassMethods();
    virtual ViewControllerMethods& Methods() const { return ClassMethods(); }

    void assignOrrinView(OrrinView* view) { m_OrrinView = view; }
    OrrinView* orrinView() const { return m_OrrinView; }

    unsigned SupportedInterfaceOrientations() const override;
    bool ShouldAutorotate() const override;
    bool PrefersStatusBarHidden() const override;
    int PreferredStatusBarStyle() const override;
    // Null when no class in the chain has it (system 6.0 and later).
    const std::function<bool(int)>* ShouldAutorotateToInterfaceOrientation() const;

    void WillRotateToInterfaceOrientation(int orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int fromOrientation) override;
    void ViewWillAppear(bool animated) override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    void ViewDidDisappear(bool animated) override;

private:
    OrrinView* m_OrrinView = nullptr;
};

class OrrinDefaultViewController : public OrrinViewControllerBase
{
public:
    static ViewControllerMethods& ClassMethods();
    ViewControllerMethods& Methods() const override { return ClassMethods(); }
};

// Fixed-orientation controllers, one per engine orientation 1 to 4.
template <int Orientation> class OrrinFixedOrientationViewController : public OrrinViewControllerBase
{
public:
    static ViewControllerMethods& ClassMethods()
    {
        static ViewControllerMethods methods = [] {
            ViewControllerMethods m;
            m.base = &OrrinViewControllerBase::ClassMethods();
            m.implementsSupportedInterfaceOrientations = true;
            return m;
        }();
        return methods;
    }
    ViewControllerMethods& Methods() const override { return ClassMethods(); }
    // Engine landscape left is the platform's landscape right (mask 8), and the other way round.
    unsigned SupportedInterfaceOrientations() const override { return 1u << Orientation; }
};
using OrrinPortraitOnlyViewController = OrrinFixedOrientationViewController<1>;
using OrrinPortraitUpsideDownOnlyViewController = OrrinFixedOrientationViewController<2>;
using OrrinLandscapeLeftOnlyViewController = OrrinFixedOrientationViewController<3>;
using OrrinLandscapeRightOnlyViewController = OrrinFixedOrientationViewController<4>;
