/*
 * Describes four classes to the script runtime: which parent each has, which fields it carries and
 * which methods can be called by name. The data hangs together as a chain, from the manager's
 * m_CharacterList to CharacterData and from its m_Items to CharacterItemList. Fields without flags
 * are the configured part, while the manager's working state is marked private and not serialized.
 * There is no game logic here; the entries have to follow the members in the header.
 */
#include "Game/RunFlow/CharacterManager.h"

#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/Shared/AudioPoolClip.h"
#include "Game/Shared/Extensions/ZERudid.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

// The character manager as the script runtime sees it, with its outfit items and delegates.

SCRIPT_DEFINE_CLASS(Game::OutfitItem, OrrinEngine::ScriptBehaviour, "", "OutfitItem", Game::GetScriptImage)
{
    // The macros get nothing but the member's name, so a rename in the header has to be repeated
    // here, odd spellings included.
    SCRIPT_FIELD(bones);
}

// A plain object rather than a behaviour, and marked serializable because it is stored inside
// CharacterData, which carries the same flags.
SCRIPT_DEFINE_CLASS_FLAGS(Game::CharacterItemList, System::Object, "", "CharacterItemList", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Items);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::CharacterData, System::Object, "", "CharacterData", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Name);
    SCRIPT_FIELD(m_CharacterBase);
    SCRIPT_FIELD(m_AnimationManager);
    // Entry 0 has two uses: it is the picture for a face bone scale of 0.1 and the one shown
    // during a blink.
    SCRIPT_FIELD(m_EyeTexture);
    SCRIPT_FIELD(m_MouthTexture);
    SCRIPT_FIELD(m_DefaultSkateboard);
    SCRIPT_FIELD(m_DefaultOutfit);
    SCRIPT_FIELD(m_DefaultWingsuit);
    SCRIPT_FIELD(m_Items);
    // ApplyMouth looks for the value Mesh, which makes it switch head meshes along with the mouth
    // picture. None and Texture are treated alike there.
    SCRIPT_FIELD(m_UpdatedFace);
    SCRIPT_FIELD(m_UVRefrence);
    // The blink pair limits how long the eyes stay shut, the open pair the time between blinks.
    // Both are in seconds, as the timer runs down by the frame's delta time.
    SCRIPT_FIELD(m_EyesBlinkMin);
    SCRIPT_FIELD(m_EyesBlinkMax);
    SCRIPT_FIELD(m_EyesOpenMin);
    SCRIPT_FIELD(m_EyesOpenMax);
    // Height of a foot bone above m_Floor below which the foot counts as down; at exactly this
    // height it is still up.
    SCRIPT_FIELD(m_FoostepThreshold);
    // May be null: DoFootsteps then plays nothing.
    SCRIPT_FIELD(m_FootSound);
    SCRIPT_FIELD(m_AccessoryRender);
    SCRIPT_FIELD(m_HatRender);
    SCRIPT_FIELD(m_MaxTokens);
}

// The parent named here is the non-template SingletonBehaviourBase, although the C++ class derives
// from the SingletonScriptBehaviour template.
SCRIPT_DEFINE_CLASS(Game::CharacterManager, Game::SingletonBehaviourBase, "", "CharacterManager",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    builder.Method<&Game::CharacterManager::Awake>("Awake");
    SCRIPT_FIELD(m_CharacterIndex);
    SCRIPT_FIELD(m_CharacterList);
    SCRIPT_FIELD(m_EffectGrind);
    SCRIPT_FIELD(m_EffectGrindBone);
    SCRIPT_FIELD(m_SkateboardBoardBone);
    SCRIPT_FIELD(m_SkateboardWheelBone);
    SCRIPT_FIELD(m_MeshBone);
    SCRIPT_FIELD(m_FaceBone);
    SCRIPT_FIELD(m_HeadBone);
    SCRIPT_FIELD(m_RootBone);
    SCRIPT_FIELD(m_HipBone);
    SCRIPT_FIELD(m_LeftFootBone);
    SCRIPT_FIELD(m_RightFootBone);
    SCRIPT_FIELD(m_Root);
    SCRIPT_FIELD(m_AvatarCamera);
    // The face code writes entries 1 and 2. A shorter array or a dead material is skipped
    // silently, so the picture just doesn't change.
    SCRIPT_FIELD(m_SegmentMaterial);
    SCRIPT_FIELD(m_AvatarMaterial);
    SCRIPT_FIELD(m_SkateboardMaterial);
    SCRIPT_FIELD(m_AvatarTextures);
    SCRIPT_FIELD(m_WingsuitTextures);
    // Unflagged like its neighbours, yet OpenCharacterRenderWindow replaces it and
    // CloseCharacterRenderWindow clears it at run time.
    SCRIPT_FIELD(m_WindowRenderTexture);
    // The reference height for footsteps. The shadow is moved through the hero's own floor
    // transform instead.
    SCRIPT_FIELD(m_Floor);
    SCRIPT_FIELD(m_HeavyFootSound);
    // From here on the flags describe the script side; in C++ these members are public. Being left
    // out of serialization, they begin with the header's initial values, such as -1 for the
    // picture indices and true for m_FaceChangeEnabled.
    SCRIPT_FIELD(m_CurrentCharacter, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_AvatarCameraGameObject, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RenderTexture, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Texture, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_HeadBoneTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_FaceBoneTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_MeshTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SkateboardBoardTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_SkateboardWheelTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RootBoneTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_HipBoneTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CharacterNames, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CharacterAssetNames, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ClothingObject, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RigTransforms, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BoneList, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentOutfit, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentSkateboard, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Skateboard_WheelsGO, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Skateboard_BoardGO, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Skateboard_TrailGO, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LeftFootBoneTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RightFootBoneTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_HeadMeshes, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ShadowBone, kFieldPrivate | kFieldNotSerialized);
    // The pointers end above and the plain values start here, so the order differs from the
    // header's.
    SCRIPT_FIELD(m_RenderAvatar, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_StoreRenderAvatar, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_OldFaceBoneScale, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Wingsuit, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_MouthIndex, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_OldMouthIndex, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_EyeIndex, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_OldEyeIndex, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentSkateboardSettings, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Blink, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_BlinkTimer, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_FaceChangeEnabled, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_LeftFootDown, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RightFootDown, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ShadowPos, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(OpenCharacterRenderWindow);
    SCRIPT_METHOD(CloseCharacterRenderWindow);
    SCRIPT_METHOD(InitCharacter);
    SCRIPT_METHOD(LoadCharacter);
    SCRIPT_METHOD(ChangeItem);
    SCRIPT_METHOD(LoadItem);
    SCRIPT_METHOD(RefreshCharacter);
    SCRIPT_METHOD(RefreshSkateboard);
    SCRIPT_METHOD(LoadSkateboard);
    SCRIPT_METHOD(ChangeSkateboard);
    SCRIPT_METHOD(AttachSkateboardTrail);
    SCRIPT_METHOD(LoadWingsuit);
    SCRIPT_METHOD(WingSuit);
    SCRIPT_METHOD(UpdatedTeuxtures);
    SCRIPT_METHOD(LoadTextureResource);
    // Takes effect in a later DetectFaceChange, so a caller sees no new picture on return.
    SCRIPT_METHOD(ChangeFace);
    // LateUpdate already calls this while m_FaceChangeEnabled is set. A second call in a frame
    // takes the frame time off the blink timer twice and finds the scale unchanged, which applies
    // a pending picture at once.
    SCRIPT_METHOD(DetectFaceChange);
    // Renders immediately but leaves m_RenderAvatar as it is, so a pending request still renders
    // again in LateUpdate.
    SCRIPT_METHOD(RenderAvatar);
    SCRIPT_METHOD(StoreRenderTexture);
    SCRIPT_METHOD(ResetShadow);
    SCRIPT_METHOD(DoFootsteps);
    // This method and the next have empty bodies: they can be called by name and do nothing.
    SCRIPT_METHOD(DailyEventCallback);
    SCRIPT_METHOD(CheckCharacterClothing);
    SCRIPT_METHOD(get_CharacterIndex);
    SCRIPT_METHOD(get_CharacterName);
    SCRIPT_METHOD(get_CharacterNames);
    SCRIPT_METHOD(get_CurrentOutfit);
    SCRIPT_METHOD(get_SkateboardWheelTransform);
    SCRIPT_METHOD(get_HipBoneTransform);
    // From here to CheckHidden the methods are static and need no manager object; get_MaxTokens
    // after them is an instance method again.
    SCRIPT_METHOD(FindOwnedSkateboardCount);
    SCRIPT_METHOD(FindFullOwnedOutfits);
    SCRIPT_METHOD(GetRemainingTokenUnlocksOrdered);
    SCRIPT_METHOD(GetNextTokenUnlock);
    SCRIPT_METHOD(CheckForTokenUnlocks);
    SCRIPT_METHOD(CheckHidden);
    SCRIPT_METHOD(get_MaxTokens);
}
