/*
 * Describes two classes to the script runtime: a plain serializable record for one pickup, and the
 * manager singleton that holds a table of them. Nothing here runs during play; each block hands
 * the class builder the fields and methods that the runtime may then read, write or call. The
 * flags on a field are what matter most: a field without flags takes the default treatment, while
 * one marked as not serialized is left out of saved data and belongs to the running object alone.
 * A member missing from these lists stays usable from C++ but is unknown to the runtime.
 */
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RunFlowFaces.h"
#include "Game/RunFlow/RunFrontEnd.h"

#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/MissionManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/Track/Objects/CoinJumpUpgrade.h"
#include "Game/Track/Objects/PickupBase.h"
#include "Game/Track/Objects/PlaceholderPickupMgr.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/PlayerPrefs.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cstring>
#include <initializer_list>
#include <string>

// The pickup manager as the script runtime sees it, with the pickup table's entries.

SCRIPT_DEFINE_CLASS_FLAGS(Game::Pickup, System::Object, "", "Pickup", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    // None of the entry's fields carries a flag, so the whole record is treated as authored data.
    // The class derives from System::Object instead of a behaviour, which is why the serializable
    // flag is given explicitly in its definition.
    SCRIPT_FIELD(m_Name);
    SCRIPT_FIELD(m_Type);
    SCRIPT_FIELD(m_Value);
    SCRIPT_FIELD(m_Collect);
    SCRIPT_FIELD(m_Duration);
    SCRIPT_FIELD(m_UpgradeDuration);
    SCRIPT_FIELD(m_CoolDown);
    SCRIPT_FIELD(m_PitchChange);
    SCRIPT_FIELD(m_AudioOnPickedUp);
    SCRIPT_FIELD(m_AudioLoop);
    SCRIPT_FIELD(m_EffectOnPickedUp);
    SCRIPT_FIELD(m_EffectLooping);
    SCRIPT_FIELD(m_PlaceholderPickupData);
}

// A new member needs a decision here: leave the flags off for a value tuned in data, or mark it
// private and not serialized for state that is worked out while the game runs.
SCRIPT_DEFINE_CLASS(Game::PickupManager, Game::SingletonBehaviourBase, "", "PickupManager", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    // The class macro names just the base class, so the interface has to be added separately.
    // Without this line the runtime's description of the manager would not list IPickupInventory.
    builder.Implements<Game::IPickupInventory>();
    // The singleton's members come from a shared macro, so they do not appear by name in this
    // list.
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_CoinMaterial);
    SCRIPT_FIELD(m_PickupEffectOffset);
    SCRIPT_FIELD(m_Pickups);
    SCRIPT_FIELD(m_PlaceholderPickupSelectionRange);
    SCRIPT_FIELD(m_PlaceholderPickupMgrData);
    // The one field kept out of serialized data without also being private. Its neighbour
    // m_PlaceholderPickupMgrData has no flags and does go through serialization.
    SCRIPT_FIELD(placeholderMgr, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_PickupYOffset);
    SCRIPT_FIELD(m_CoinJumpUpgrades);
    // Not serialized, unlike m_CoinJumpUpgrades above it: a cached sum stored in data could
    // disagree with the list after somebody edits the list.
    SCRIPT_FIELD(m_CoinJumpUpgradeCachedTotalWeight, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(CoinBagUpgrades);
    SCRIPT_FIELD(m_PickupCollectionSize);
    SCRIPT_FIELD(m_PickupCollection);
    SCRIPT_FIELD(m_MagnetSize);
    SCRIPT_FIELD(m_MagnetTransform);
    SCRIPT_FIELD(m_DoubleJumpSize);
    SCRIPT_FIELD(m_DoubleJumpTransform);
    SCRIPT_FIELD(m_MagnetStrengthMin);
    SCRIPT_FIELD(m_MagnetStrengthMax);
    // The two limits above are authored values, while this one is runtime state, so a value set
    // here during play does not become part of the saved data.
    SCRIPT_FIELD(m_MagnetStrength, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DoubleJumpStrength);
    SCRIPT_FIELD(m_MinCoinGlowScale);
    SCRIPT_FIELD(m_MaxCoinGlowScale);
    SCRIPT_FIELD(m_MinCoinGlowDist);
    SCRIPT_FIELD(m_MaxCoinGlowDistance);
    // From here to m_PickupsLoopingEffects the fields are runtime state. A loaded manager
    // therefore begins with what its own code gives them, not with values from an earlier session.
    SCRIPT_FIELD(m_CameraTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LastPickupTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Pitch, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PickupList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PickupBits, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_MultiplierCount, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Upgrades, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PickupsEffects, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PickupsLoopingEffects, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(GetPickupEffect);
    SCRIPT_METHOD(GetPickupLoopingEffect);
    SCRIPT_METHOD(AchievimentTest);
    // The delegate, the update flag, the collections, the pending lists and the bounds are
    // likewise transient, so they must be built by code before use and cannot be expected from
    // loaded data.
    SCRIPT_FIELD(m_OnPickupChanged, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_IsUpdatingPickups, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ActiveCollection, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ActiveCollectionStatic, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PendingRegister, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_PendingRelease, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CollisionBounds, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_MagnetBounds, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_DoubleJumpBounds, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(UpdatePickups);
    SCRIPT_METHOD(OnPickup);
    SCRIPT_METHOD(AddPickup);
    SCRIPT_METHOD(EndPickup);
    SCRIPT_METHOD(PausePickups);
    SCRIPT_METHOD(PausePickup);
    SCRIPT_METHOD(PickupPaused);
    SCRIPT_METHOD(ClearPickups);
    SCRIPT_METHOD(OnSceneTransposed);
    SCRIPT_METHOD(GetActivePickupHandler);
    SCRIPT_METHOD(IsPickupEnabled);
    // Properties are registered as ordinary methods under their accessor names. The names must
    // match the C++ members letter for letter, so the spelling of get_ScoreMultipler and
    // get_CoinMultipler cannot be changed here alone.
    SCRIPT_METHOD(get_Skateboard);
    SCRIPT_METHOD(get_Boosting);
    SCRIPT_METHOD(get_Magnet);
    SCRIPT_METHOD(get_ScoreMultipler);
    SCRIPT_METHOD(get_CoinMultipler);
    SCRIPT_METHOD(get_Invincibility);
    SCRIPT_METHOD(get_CoinJump);
    SCRIPT_METHOD(get_DoubleJump);
    SCRIPT_METHOD(get_PlaceholderPickupSelectionRange);
    // A setter with no matching getter in this list, so script code can set the glow but has no
    // registered way to read it back.
    SCRIPT_METHOD(set_CoinGlow);
    SCRIPT_METHOD(GetPickupUpgrade);
    SCRIPT_METHOD(GetCoinJumpTotalWeight);
    SCRIPT_METHOD(GetCoinJumpPickup);
    SCRIPT_METHOD(PreparePickups);
    SCRIPT_METHOD(GetPickup);
    SCRIPT_METHOD(FindPickup);
    SCRIPT_METHOD(FindPickupFromTag);
    SCRIPT_METHOD(IsCoinPickup);
    SCRIPT_METHOD(GetInventoryValue);
    SCRIPT_METHOD(AddPickupEventDelegate);
    SCRIPT_METHOD(RemovePickupEventDelegate);
    SCRIPT_METHOD(OnPickupChanged);
    SCRIPT_METHOD(CollectionRegisterPickup);
    SCRIPT_METHOD(CollectionReleasePickup);
    SCRIPT_METHOD(UpdateCollection);
    SCRIPT_METHOD(DoMagnet);
    SCRIPT_METHOD(OnDrawGizmos);
}
