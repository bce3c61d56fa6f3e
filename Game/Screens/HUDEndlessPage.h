#pragma once

#include "Game/Screens/UIScreen.h"
#include "Game/Shared/PickupTypes.h"
#include "ScriptApi/Maths/Color.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
class Transform;
}
namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}
namespace KelnetClient::GrumRally2::FriendChase
{
class FriendChaseScore;
}
namespace UiToolkit
{
class UIGrid;
class UILabel;
class UISprite;
}

// The run's HUD on the panel "HUDEndless": score, coins, distance, the score multiplier (counted up over 3 s when
// it rises), the timed power-ups' bars in the left column, the distance milestone in the right one, and the
// grind combo panel, whose total counts up over 0.5 s as rail scores land. Bars and score carriers come from
// pools filled when the HUD starts; every instance lent out is listed with its pool until it is given back.

namespace Game
{

class AssetPool;
class AssetTokenLookup;
class FriendChaser;
class GrindScoreCarrier;
class TimedScoreUpdate;

class HUDEndlessPage : public UIScreen
{
    SCRIPT_CLASS(HUDEndlessPage)
public:
    using TokenLookup = System::Collections::Generic::Dictionary<OrrinEngine::GameObject*, AssetTokenLookup*>;

    HUDEndlessPage() {}

    static void OpenMenu();
    static void HideMenu();
    // The HUD of the front end's "HUDEndless" panel, found while the panel is hidden too; null without one.
    static HUDEndlessPage* Find();
    void Start();
    void OnEnable();
    void OnDisable();
    void Update();

    // The five pools, made once and filled at once.
    void SetupPools();
    static void PopulateAssetPool(AssetPool* pool);
    void TutorialComplete();

    void UpdatePickups();
    // A bar from the pool (the small one for the coin multiplier) in the left column; its "Progress" sprite
    // starts full and the caller drives it.
    UiToolkit::UISprite* CreatePickupBar(ePickups pickup);
    // Slides the bar of this "Progress" sprite out; it goes back to its pool when the slide ends.
    void PickupBarOut(UiToolkit::UISprite* progress);
    void PickupBarOutComplete();
    void ShowNoSkateboards();
    void RemoveNoSkateboard();
    void ShowDistance(float metres);
    void DistanceAnimFinished();

    void GrindComboStart();
    // 1 shows the grind word in the last label; from 2 each step takes the next label in turn, and every fifth
    // brings a cool word.
    void GrindComboMultiplier(int32_t multiplier);
    void GrindComboEnd(bool failed);
    void GrindSuccessAnimEnd();
    void GrindFailAnimEnd();
    void GrindComboMeterOffScreenCallback();
    void GrindManualProgress(float progress);
    void GrindReset() {}
    void GrindManualEnabled(bool) {}
    void GrindMultiplierAnimDone() {}
    bool get_IsGrindComboShake();
    void GrindComboShake();
    void CreateTempToast();

    // The carriers that fly a rail's score, or a spot score, to the total.
    void GrindNewRail();
    GrindScoreCarrier* SpawnGrindScore();
    void GrindEnd();
    void SpawnSubScore(int32_t score);
    void DestroyCarrier(OrrinEngine::GameObject* carrier);
    void QueueGrindScore(int32_t score);
    void QueueSpotScore(int32_t score);
    void AddToScoreMultiplier(int32_t amount);
    void EndGame();
    // The run's friend chase: a challenge's challenger first while one is taken up, else the backend's stream of
    // friends just ahead; the badge in the right column shows the one about to be passed.
    void InitFriendChaser();
    // The badge's number: how far ahead the chased friend still is; -1 without a chaser.
    int32_t get_m_FriendScore();
    void FriendChaseShowCallback(KelnetClient::GrumRally2::FriendChase::FriendChaseScore* friendScore);
    void FriendChaseShowReadyCallback();
    void FriendChaseHideCallback();
    void FriendChaseHideDone();

    // Hands an instance back to the pool it came from; one not lent by the HUD is left alone.
    void ReturnTokenToPool(OrrinEngine::GameObject* instance);
    int32_t get_LentCount();

    static constexpr int32_t kGrindAnimIn = 0;
    static constexpr int32_t kGrindAnimOut = 1;
    static constexpr int32_t kGrindAnimOutFail = 2;
    static constexpr int32_t kGrindMultiplierPulse = 5;
    static constexpr int32_t kGrindScorePulse = 6;

    UiToolkit::UIGrid* m_leftGrid = nullptr;
    UiToolkit::UIGrid* m_rightGrid = nullptr;
    OrrinEngine::Transform* m_leftUI = nullptr;
    OrrinEngine::Transform* m_rightUI = nullptr;
    OrrinEngine::Transform* m_centerUI = nullptr;
    OrrinEngine::GameObject* m_grindPanel = nullptr;
    OrrinEngine::Transform* m_assetPool = nullptr;
    OrrinEngine::GameObject* m_pickupBar = nullptr;
    OrrinEngine::GameObject* m_pickupBarSmall = nullptr;
    OrrinEngine::GameObject* m_pickupBarNoSkateboards = nullptr;
    OrrinEngine::GameObject* m_distancePopup = nullptr;
    OrrinEngine::GameObject* m_friendChasePrefab = nullptr;
    OrrinEngine::GameObject* m_grindScoreCarrier = nullptr;
    OrrinEngine::GameObject* m_subScoreCarrier = nullptr;
    OrrinEngine::GameObject* m_tokenHUDRef = nullptr;
    OrrinEngine::Color m_grindManualColour{1.0f, 1.0f, 1.0f, 1.0f};
    OrrinEngine::Color m_grindManualColourUrgent{1.0f, 0.2f, 0.2f, 1.0f};
    System::String* m_grindMultiplierValue = nullptr;
    int32_t tempAnimTest = 0;
    FriendChaser* _friendChaser = nullptr;
    OrrinEngine::GameObject* _friendChaseInstance = nullptr;
    OrrinEngine::Transform* _grindScoreCurrent = nullptr;
    UiToolkit::UILabel* _totalGrindScore = nullptr;
    UiToolkit::UILabel* _scoreMultiplier = nullptr;
    // The combo label the next multiplier step writes.
    int32_t m_GrindComboSide = 0;
    GrindScoreCarrier* _currentGrindScoreCarrier = nullptr;
    TimedScoreUpdate* _grindScoreUpdater = nullptr;
    TimedScoreUpdate* _scoreMultiplierUpdater = nullptr;
    AssetPool* _pickupPool = nullptr;
    AssetPool* _pickupPoolSmall = nullptr;
    AssetPool* _pickupPoolNoSkateboard = nullptr;
    AssetPool* _grindScoreCarrierPool = nullptr;
    AssetPool* _subScoreCarrierPool = nullptr;
    TokenLookup* _tokenLookup = nullptr;
    OrrinEngine::GameObject* _distanceInstance = nullptr;
    int32_t randLast = -1;
    UiToolkit::UISprite* noSkateboardSprite = nullptr;

private:
    void GrindComboReset();
    void EnsureCounters();
    void ShowComboLabel(int32_t index, System::String* text, OrrinEngine::Color colour);
    void SetLabel(const char* name, System::String* text);
    int32_t CurrentScoreMultiplier();
    void ShowGroups(bool left, bool centre, bool right);
    // A pooled instance lent out and listed, active under `parent`; null without the pool.
    OrrinEngine::GameObject* TakeFromPool(AssetPool* pool, OrrinEngine::Transform* parent);
    void RepositionLeft();
    // The lent instance that holds this part (the part itself or an ancestor); null when none.
    OrrinEngine::GameObject* LentInstanceOf(OrrinEngine::Transform* part);
};

}
