#pragma once

#include "Game/Screens/UIScreen.h"
#include "ScriptApi/Maths/Color.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace OrrinEngine
{
class GameObject;
}
namespace UiToolkit
{
class UIGrid;
class UIProgressBar;
class UIScrollView;
class UIWidget;
}

// The front end's panel "Awards": one tile per award, made from a template on every opening and destroyed on
// closing, with the award's stars, figures, progress and the gems of its next level, and a collect button once
// a level is reached. The badge path from the main menu leads to an award waiting to be collected.

namespace Game
{

class AwardModel;
class AwardsPage;

class AwardsTile : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(AwardsTile)
public:
    AwardsTile();

    void Initialise(AwardsPage* page, System::String* collectButtonName, UiToolkit::UIScrollView* scroll,
                    AwardModel* award);
    void UpdateText();
    void UpdateVisible();
    System::String* FormatDescription(AwardModel* award);
    void Update();
    void OnPressedCollect();
    void OnPressedFBLogin();
    void SetDisabled(bool disabled);

    UiToolkit::UILabel* title = nullptr;
    UiToolkit::UILabel* description = nullptr;
    OrrinEngine::Color descriptionKeywordColour{1.0f, 1.0f, 1.0f, 1.0f};
    UiToolkit::UILabel* rewardText = nullptr;
    UiToolkit::UISprite* rewardIcon = nullptr;
    ScriptRuntime::ArrayOf<UiToolkit::UISprite*>* stars = nullptr;
    UiToolkit::UISprite* awardFadeOut = nullptr;
    UiToolkit::UILabel* progressLabel = nullptr;
    UiToolkit::UIProgressBar* progressBar = nullptr;
    UiToolkit::UIButton* collectRoot = nullptr;
    OrrinEngine::GameObject* completeRoot = nullptr;
    OrrinEngine::GameObject* fbLoginRoot = nullptr;
    UiToolkit::UIWidget* widget = nullptr;
    UiToolkit::UIScrollView* scrollParent = nullptr;
    AwardModel* awardModel = nullptr;
    AwardsPage* parentAwardsPage = nullptr;
};

class AwardsPage : public UIScreen
{
    SCRIPT_CLASS(AwardsPage)
public:
    AwardsPage() {}

    static constexpr const char* kCollectButtonPrefix = "CollectButton ";

    static void OpenMenu();
    void HideMenu();
    // The buttons' form of the static one: a button calls a method of its target.
    void PageOpenMenu() { OpenMenu(); }
    void Awake();
    void OnDestroy();
    void OnEnable();
    void OnDisable();
    void AddNotificationPath(AwardModel* award);
    // The page, also before its panel has first been shown (an inactive panel has not woken yet).
    static AwardsPage* Find();
    UiToolkit::UIPanel* get_panel();

    AwardsTile* awardsTileReference = nullptr;
    UiToolkit::UIGrid* scrollViewGrid = nullptr;
    UiToolkit::UIScrollView* scrollView = nullptr;
    UiToolkit::UIPanel* _panel = nullptr;
    static inline AwardsPage* Instance = nullptr;
};

}
