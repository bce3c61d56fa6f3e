#pragma once

#include "Game/Shared/PickupTypes.h"
#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Game/Track/Objects/IPickupInventory.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class GameObject;
class AudioSource;
class Material;
class ParticleSystem;
class Transform;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// What happens when the hero touches a pickup: the table of pickup kinds found by tag, the running timed
// power-ups with one bit per active kind, and the pickups enabled on the track, tested every frame against the
// collection, magnet and double-jump boxes that follow the hero. Effects reach the hero as messages by name.

namespace Game
{

class AudioPoolClip;
class CoinJumpUpgrade;
class PickupBase;
class PickupHandler;
class PlaceholderPickupMgr;
class PlaceholderPickupMgrData;
class PlaceholderPickupMgrPickupData;

class Pickup : public System::Object
{
    SCRIPT_CLASS(Pickup)
public:
    Pickup() {}

    System::String* m_Name = nullptr;
    ePickups m_Type = ePickups::None;
    int32_t m_Value = 0;
    bool m_Collect = false;
    float m_Duration = 0.0f;
    float m_UpgradeDuration = 0.0f;
    float m_CoolDown = 0.0f;
    bool m_PitchChange = false;
    AudioPoolClip* m_AudioOnPickedUp = nullptr;
    AudioPoolClip* m_AudioLoop = nullptr;
    OrrinEngine::GameObject* m_EffectOnPickedUp = nullptr;
    OrrinEngine::GameObject* m_EffectLooping = nullptr;
    // The placement rule handed to the placeholder chooser; unset for kinds no placeholder offers.
    PlaceholderPickupMgrPickupData* m_PlaceholderPickupData = nullptr;
};

class PickupManager : public SingletonScriptBehaviour<PickupManager>, public IPickupInventory
{
    SCRIPT_CLASS(PickupManager)
public:
    static constexpr const char* kPickup_DoubleJump = "Pickup_DoubleJump";
    static constexpr const char* kPickup_CoinSmall = "Pickup_CoinSmall";
    static constexpr const char* kPickup_CoinMedium = "Pickup_CoinMedium";
    static constexpr const char* kPickup_CoinLarge = "Pickup_CoinLarge";
    static constexpr const char* kPickup_CoinMultiplier = "Pickup_CoinMultiplier";
    static constexpr const char* kPickup_Token = "Pickup_Token";
    static constexpr const char* kPickup_Magnet = "Pickup_Magnet";
    static constexpr const char* kPickup_Rocket = "Pickup_Rocket";
    static constexpr const char* kPickup_Candy = "Pickup_Candy";
    static constexpr const char* kPickup_ScoreMultiplier = "Pickup_ScoreMultiplier";
    static constexpr const char* kPickup_Invincibility = "Pickup_Invincibility";
    static constexpr const char* kPickup_CoinJump = "Pickup_CoinJump";
    static constexpr const char* kPickup_Skateboard = "Pickup_Skateboard";
    static constexpr const char* kPickup_MysteryBox = "Pickup_MysteryBox";
    static constexpr const char* kPickup_LetterPickup = "Pickup_LetterPickup";
    static constexpr const char* kPickup_BoostStart = "Pickup_BoostStart";
    static constexpr int32_t kCollectionCapacity = 1024;

    PickupManager() {}

    void Start();
    void Update();
    void UpdatePickups();

    // The hero touched a pickup, or a caller grants one by name; the handler started or refreshed, else null.
    PickupHandler* OnPickup(PickupBase* parentObject, System::String* name, bool effects);
    PickupHandler* AddPickup(ePickups kind, PickupBase* parent, float duration, bool extend, float cooldown);
    void EndPickup(ePickups kind);
    void PausePickups(bool paused);
    void PausePickup(ePickups kind, bool paused);
    bool PickupPaused(ePickups kind);
    void ClearPickups();
    // The floating origin moved the world: the boxes placed on the hero move with him.
    void OnSceneTransposed(OrrinEngine::Vector3 offset);
    PickupHandler* GetActivePickupHandler(ePickups kind);
    bool IsPickupEnabled(ePickups kind) { return (m_PickupBits & (1 << int32_t(kind))) != 0; }

    bool get_Skateboard() { return IsPickupEnabled(ePickups::Skateboard); }
    bool get_Boosting() { return IsPickupEnabled(ePickups::Rocket); }
    bool get_Magnet() { return IsPickupEnabled(ePickups::Magnet); }
    bool get_ScoreMultipler() { return IsPickupEnabled(ePickups::ScoreMultiplier); }
    bool get_CoinMultipler() { return IsPickupEnabled(ePickups::CoinMultiplier); }
    bool get_Invincibility() { return IsPickupEnabled(ePickups::Invincibility); }
    bool get_CoinJump() { return IsPickupEnabled(ePickups::CoinJump); }
    bool get_DoubleJump() { return IsPickupEnabled(ePickups::DoubleJump); }
    float get_PlaceholderPickupSelectionRange() { return m_PlaceholderPickupSelectionRange; }
    void set_CoinGlow(bool value);

    // -1 for a kind without a record: callers treat that as no timed power-up.
    float GetUpgradedDuration(ePickups kind);
    // The one-shot and the looping effect on the hero of the pickup named so; null when there is none.
    OrrinEngine::ParticleSystem* GetPickupEffect(System::String* name);
    OrrinEngine::ParticleSystem* GetPickupLoopingEffect(System::String* name);
    float GetUpgradedDuration(Pickup* record);
    int32_t GetPickupUpgrade(ePickups kind);
    void PreparePickups();
    Pickup* GetPickup(ePickups kind) { return FindPickup(kind); }
    Pickup* FindPickup(ePickups kind);
    Pickup* FindPickupFromTag(System::String* name);
    static bool IsCoinPickup(System::String* name);
    float GetInventoryValue(ePickups kind);
    // The sum of a coin-jump level's weights; 0 for a level the table does not have.
    int32_t GetCoinJumpTotalWeight(int32_t pUpgradeLevel);
    // The path at a normalised place along a coin jump (0 to 1): a fixed pattern by weight, not a random pick;
    // null when no entry reaches it or the level is not in the table.
    System::String* GetCoinJumpPickup(int32_t pUpgradeLevel, float pNormalisedJumpPos);

    void AddPickupEventDelegate(ePickups kind, PickupStateChanged* handler);
    void RemovePickupEventDelegate(ePickups kind, PickupStateChanged* handler);
    void OnPickupChanged(ePickups kind);
    // The platform achievements a pickup that was not already running counts for.
    void AchievimentTest(Pickup* record);

    // The collection of enabled pickups, walked once a frame.
    void CollectionRegisterPickup(PickupBase* pickup);
    void CollectionReleasePickup(PickupBase* pickup);
    void UpdateCollection();
    void DoMagnet(PickupBase* pickup, bool doubleJumpAttraction);
    // The editor's drawing of the collection, magnet and double-jump boxes.
    void OnDrawGizmos();

    // The pitch the next pitched pick-up sound plays at: it climbs by 0.01 for pickups less than a second apart.
    float NextPickupPitch(float now);

    OrrinEngine::Material* m_CoinMaterial = nullptr;
    OrrinEngine::Vector3 m_PickupEffectOffset;
    ScriptRuntime::ArrayOf<Pickup*>* m_Pickups = nullptr;
    float m_PlaceholderPickupSelectionRange = 120.0f;
    PlaceholderPickupMgrData* m_PlaceholderPickupMgrData = nullptr;
    PlaceholderPickupMgr* placeholderMgr = nullptr;
    float m_PickupYOffset = 0.75f;
    ScriptRuntime::ArrayOf<CoinJumpUpgrade*>* m_CoinJumpUpgrades = nullptr;
    ScriptRuntime::ArrayOf<int32_t>* m_CoinJumpUpgradeCachedTotalWeight = nullptr;
    ScriptRuntime::ArrayOf<int32_t>* CoinBagUpgrades = nullptr;

    OrrinEngine::Vector3 m_PickupCollectionSize{0.65f, 1.5f, 1.5f};
    OrrinEngine::Transform* m_PickupCollection = nullptr;
    OrrinEngine::Vector3 m_MagnetSize{8.0f, 5.0f, 4.0f};
    OrrinEngine::Transform* m_MagnetTransform = nullptr;
    OrrinEngine::Vector3 m_DoubleJumpSize{0.8f, 5.0f, 1.5f};
    OrrinEngine::Transform* m_DoubleJumpTransform = nullptr;
    float m_MagnetStrengthMin = 50.0f;
    float m_MagnetStrengthMax = 150.0f;
    float m_MagnetStrength = 0.0f;
    float m_DoubleJumpStrength = 200.0f;
    float m_MinCoinGlowScale = 0.5f;
    float m_MaxCoinGlowScale = 1.1f;
    float m_MinCoinGlowDist = 5.0f;
    float m_MaxCoinGlowDistance = 60.0f;
    OrrinEngine::Transform* m_CameraTransform = nullptr;

    float m_LastPickupTime = 0.0f;
    float m_Pitch = 1.0f;
    System::Collections::Generic::List<PickupHandler*>* m_PickupList = nullptr;
    int32_t m_PickupBits = 0;
    int32_t m_MultiplierCount = 0;
    ScriptRuntime::ArrayOf<int32_t>* m_Upgrades = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem*>* m_PickupsEffects = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem*>* m_PickupsLoopingEffects = nullptr;
    ScriptRuntime::ArrayOf<PickupStateChanged*>* m_OnPickupChanged = nullptr;
    bool m_IsUpdatingPickups = false;
    System::Collections::Generic::List<PickupBase*>* m_ActiveCollection = nullptr;
    System::Collections::Generic::List<PickupBase*>* m_ActiveCollectionStatic = nullptr;
    System::Collections::Generic::List<PickupBase*>* m_PendingRegister = nullptr;
    System::Collections::Generic::List<PickupBase*>* m_PendingRelease = nullptr;
    OrrinEngine::Bounds m_CollisionBounds;
    OrrinEngine::Bounds m_MagnetBounds;
    OrrinEngine::Bounds m_DoubleJumpBounds;

private:
    void CreatePlaceholderMgr();
    void EnsureLists();
    int32_t FindRecordIndex(System::String* name);
    void GiveCoins(int32_t coins);
    void PlayPickupEffects(int32_t recordIndex, Pickup* record, OrrinEngine::AudioSource*& source);
    void UpdateCoinLook(PickupBase* pickup, const OrrinEngine::Vector3& cameraPosition);
};

}
