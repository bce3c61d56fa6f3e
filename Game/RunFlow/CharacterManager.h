#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace KelnetClient::Store::Core
{
class StoreItem;
}

namespace OrrinEngine
{
class Camera;
class GameObject;
class Material;
class ParticleSystem;
class RenderTexture;
class Texture;
class Texture2D;
class Transform;
}

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The playable character under the hero: its rig and animation set from the chosen character's data, the
// clothing per body slot with the slot textures the avatar camera composes into the skin texture, the board
// with its wheels and trail, the face pictures the animations select, footsteps and the blob shadow.

namespace Game
{

class AnimationManager;
class AudioPoolRandomClip;

#define GRUM_ENUM_eAvatar(ENTRY) \
    ENTRY(None, -1) \
    ENTRY(Grum, 0) \
    ENTRY(Zandor, 1)
enum class eAvatar : int32_t
{
    GRUM_ENUM_eAvatar(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eAvatar);

#define GRUM_ENUM_eAvatarSegments(ENTRY) \
    ENTRY(FullVU, 0) \
    ENTRY(Eyes, 1) \
    ENTRY(Mouth, 2) \
    ENTRY(FaceSkin, 3) \
    ENTRY(Feet, 4) \
    ENTRY(Legs, 5) \
    ENTRY(Torso, 6) \
    ENTRY(Hat, 7) \
    ENTRY(Accessory, 8) \
    ENTRY(Hands, 9)
enum class eAvatarSegments : int32_t
{
    GRUM_ENUM_eAvatarSegments(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eAvatarSegments);

#define GRUM_ENUM_eFaceRenderType(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(Texture, 1) \
    ENTRY(Mesh, 2)
enum class eFaceRenderType : int32_t
{
    GRUM_ENUM_eFaceRenderType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(eFaceRenderType);

// The member name of a segment ("Feet"), which keys outfits, settings and resource paths; "" outside the table.
const char* AvatarSegmentName(eAvatarSegments segment);

// The clothing rig's bone names, in the order of its skinned mesh's bones.
class OutfitItem : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(OutfitItem)
public:
    OutfitItem() {}

    ScriptRuntime::ArrayOf<System::String*>* bones = nullptr;
};

// The selectable items of one slot, as the showroom lists them.
class CharacterItemList : public System::Object
{
    SCRIPT_CLASS(CharacterItemList)
public:
    CharacterItemList() {}

    System::Collections::Generic::List<System::String*>* m_Items = nullptr;
};

class CharacterData : public System::Object
{
    SCRIPT_CLASS(CharacterData)
public:
    CharacterData() {}

    System::String* m_Name = nullptr;
    OrrinEngine::GameObject* m_CharacterBase = nullptr;
    OrrinEngine::GameObject* m_AnimationManager = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Texture2D*>* m_EyeTexture = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Texture2D*>* m_MouthTexture = nullptr;
    System::String* m_DefaultSkateboard = nullptr;
    // Indexed by segment value; entry FaceSkin names the face texture.
    ScriptRuntime::ArrayOf<System::String*>* m_DefaultOutfit = nullptr;
    // Entry k is the item of segment k + 4 (entry 0 is Feet).
    ScriptRuntime::ArrayOf<System::String*>* m_DefaultWingsuit = nullptr;
    System::Collections::Generic::List<CharacterItemList*>* m_Items = nullptr;
    eFaceRenderType m_UpdatedFace = eFaceRenderType::None;
    OrrinEngine::GameObject* m_UVRefrence = nullptr;
    float m_EyesBlinkMin = 0.0f;
    float m_EyesBlinkMax = 0.0f;
    float m_EyesOpenMin = 0.0f;
    float m_EyesOpenMax = 0.0f;
    float m_FoostepThreshold = 0.0f;
    AudioPoolRandomClip* m_FootSound = nullptr;
    OrrinEngine::GameObject* m_AccessoryRender = nullptr;
    OrrinEngine::GameObject* m_HatRender = nullptr;
    int32_t m_MaxTokens = 0;
};

class CharacterManager : public SingletonScriptBehaviour<CharacterManager>
{
    SCRIPT_CLASS(CharacterManager)
public:
    static constexpr int32_t kSlotCount = 7;
    // A hat or accessory texture narrower than this is a blank and its part of the UV layout is hidden.
    static constexpr int32_t kMinimumSlotTextureWidth = 64;

    using ObjectMap = System::Collections::Generic::Dictionary<System::String*, OrrinEngine::GameObject*>;
    using OutfitMap = System::Collections::Generic::Dictionary<System::String*, System::String*>;

    CharacterManager() {}

    void Awake();
    void Start();
    void LateUpdate();

    void InitCharacter(int32_t index, bool refresh);
    void LoadCharacter(int32_t index, System::String* feet, System::String* legs, System::String* torso,
                       System::String* hat, System::String* accessory);
    void ChangeItem(System::String* segment, System::String* item);
    void LoadItem(eAvatarSegments segment);
    void RefreshCharacter();
    void RefreshSkateboard() { LoadSkateboard(); }
    void LoadSkateboard();
    // Mounts a board without choosing it: the showroom previews boards this way.
    void ChangeSkateboard(System::String* board);
    void AttachSkateboardTrail(OrrinEngine::GameObject* trailPrefab);
    void LoadWingsuit();
    void WingSuit(bool on);
    void UpdatedTeuxtures(ScriptRuntime::ArrayOf<OrrinEngine::Texture2D*>* textures);
    // A texture already in place under a name the path ends with is kept instead of loaded again.
    OrrinEngine::Texture2D* LoadTextureResource(System::String* path, OrrinEngine::Texture2D* current,
                                                bool unloadCurrent);

    // Face pictures: the face bone's local scale carries picture n (from 1) as n / 10, z the eyes, y the mouth.
    void ChangeFace(OrrinEngine::Vector3 scale);
    void DetectFaceChange();
    void RenderAvatar();
    void StoreRenderTexture();
    void ResetShadow();
    void DoFootsteps();
    // The cutscene camera's view in a texture, centred on the given offset; closing releases the texture.
    OrrinEngine::RenderTexture* OpenCharacterRenderWindow(OrrinEngine::Vector2 centre);
    void CloseCharacterRenderWindow();

    void DailyEventCallback(System::Object*) {}
    void CheckCharacterClothing(int32_t) {}

    int32_t get_CharacterIndex() { return m_CharacterIndex; }
    System::String* get_CharacterName();
    ScriptRuntime::ArrayOf<System::String*>* get_CharacterNames() { return m_CharacterNames; }
    OutfitMap* get_CurrentOutfit() { return m_CurrentOutfit; }
    OrrinEngine::Transform* get_SkateboardWheelTransform() { return m_SkateboardWheelTransform; }
    OrrinEngine::Transform* get_HipBoneTransform() { return m_HipBoneTransform; }
    int32_t get_MaxTokens();

    // What the player owns for the characters in the store, as the meta-game asks about it.
    using StoreItem = KelnetClient::Store::Core::StoreItem;
    using StoreItemArray = ScriptRuntime::ArrayOf<StoreItem*>;
    // "Grum" without a manager or before its character is chosen, the game's first character.
    static System::String* CurrentCharacterName();
    // The current character's token limit; 0 without a manager or character data.
    static int32_t CurrentMaxTokens();
    static int32_t FindOwnedSkateboardCount();
    // The complete outfits of the character among the outfit items named (group in field 1, store front in
    // field 2 of each "_"-separated name) that hold at least `minimumOwned` owned or free items.
    static ScriptRuntime::ArrayOf<System::String*>* FindFullOwnedOutfits(ScriptRuntime::ArrayOf<System::String*>* outfitItems,
                                                                         int32_t characterIndex, int32_t minimumOwned);
    static StoreItemArray* GetRemainingTokenUnlocksOrdered();
    static StoreItem* GetNextTokenUnlock();
    // Buys, for nothing, every token item the collected tokens now reach; the tokens are a running total.
    static void CheckForTokenUnlocks();
    static bool CheckHidden(StoreItem* item);

    int32_t m_CharacterIndex = -1;
    ScriptRuntime::ArrayOf<CharacterData*>* m_CharacterList = nullptr;
    OrrinEngine::Transform* m_EffectGrind = nullptr;
    System::String* m_EffectGrindBone = nullptr;
    System::String* m_SkateboardBoardBone = nullptr;
    System::String* m_SkateboardWheelBone = nullptr;
    System::String* m_MeshBone = nullptr;
    System::String* m_FaceBone = nullptr;
    System::String* m_HeadBone = nullptr;
    System::String* m_RootBone = nullptr;
    System::String* m_HipBone = nullptr;
    System::String* m_LeftFootBone = nullptr;
    System::String* m_RightFootBone = nullptr;
    OrrinEngine::GameObject* m_Root = nullptr;
    OrrinEngine::Camera* m_AvatarCamera = nullptr;
    // Index 1 eyes, 2 mouth, 3 + k texture slot k.
    ScriptRuntime::ArrayOf<OrrinEngine::Material*>* m_SegmentMaterial = nullptr;
    OrrinEngine::Material* m_AvatarMaterial = nullptr;
    OrrinEngine::Material* m_SkateboardMaterial = nullptr;
    // Slot = segment value - 3: 0 face skin, 1 feet, 2 legs, 3 torso, 4 hat, 5 accessory, 6 hands.
    ScriptRuntime::ArrayOf<OrrinEngine::Texture2D*>* m_AvatarTextures = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Texture2D*>* m_WingsuitTextures = nullptr;
    OrrinEngine::RenderTexture* m_WindowRenderTexture = nullptr;
    OrrinEngine::Transform* m_Floor = nullptr;
    AudioPoolRandomClip* m_HeavyFootSound = nullptr;

    CharacterData* m_CurrentCharacter = nullptr;
    OrrinEngine::GameObject* m_AvatarCameraGameObject = nullptr;
    bool m_RenderAvatar = false;
    bool m_StoreRenderAvatar = false;
    OrrinEngine::RenderTexture* m_RenderTexture = nullptr;
    OrrinEngine::Texture2D* m_Texture = nullptr;
    OrrinEngine::Transform* m_HeadBoneTransform = nullptr;
    OrrinEngine::Transform* m_FaceBoneTransform = nullptr;
    OrrinEngine::Transform* m_MeshTransform = nullptr;
    OrrinEngine::Transform* m_SkateboardBoardTransform = nullptr;
    OrrinEngine::Transform* m_SkateboardWheelTransform = nullptr;
    OrrinEngine::Transform* m_RootBoneTransform = nullptr;
    OrrinEngine::Transform* m_HipBoneTransform = nullptr;
    OrrinEngine::Vector3 m_OldFaceBoneScale;
    ScriptRuntime::ArrayOf<System::String*>* m_CharacterNames = nullptr;
    ScriptRuntime::ArrayOf<System::String*>* m_CharacterAssetNames = nullptr;
    bool m_Wingsuit = false;
    int32_t m_MouthIndex = -1;
    int32_t m_OldMouthIndex = -1;
    int32_t m_EyeIndex = -1;
    int32_t m_OldEyeIndex = -1;
    ObjectMap* m_ClothingObject = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Transform*>* m_RigTransforms = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Transform*>* m_BoneList = nullptr;
    OutfitMap* m_CurrentOutfit = nullptr;
    System::String* m_CurrentSkateboard = nullptr;
    int32_t m_CurrentSkateboardSettings = 0;
    OrrinEngine::GameObject* m_Skateboard_WheelsGO = nullptr;
    OrrinEngine::GameObject* m_Skateboard_BoardGO = nullptr;
    OrrinEngine::GameObject* m_Skateboard_TrailGO = nullptr;
    bool m_Blink = false;
    float m_BlinkTimer = 0.0f;
    bool m_FaceChangeEnabled = true;
    OrrinEngine::Transform* m_LeftFootBoneTransform = nullptr;
    OrrinEngine::Transform* m_RightFootBoneTransform = nullptr;
    bool m_LeftFootDown = false;
    bool m_RightFootDown = false;
    System::Collections::Generic::List<OrrinEngine::GameObject*>* m_HeadMeshes = nullptr;
    OrrinEngine::Transform* m_ShadowBone = nullptr;
    OrrinEngine::Vector3 m_ShadowPos;

private:
    void RemoveCharacter();
    void CreateCharacter(int32_t index, bool refresh);
    void WearClothing(eAvatarSegments segment, System::String* item, OrrinEngine::GameObject* clothing);
    OrrinEngine::Transform* FindBone(System::String* name);
    System::String* StoredText(System::String* key, System::String* fallback, bool (*valid)(CharacterManager*, System::String*, eAvatarSegments), eAvatarSegments segment);
    int32_t StoredCharacterIndex();
    // The avatar texture's side by the device's performance level; 0 for a level that keeps the texture it has.
    static int32_t AvatarTextureSize();
    void PushSlotTextures(ScriptRuntime::ArrayOf<OrrinEngine::Texture2D*>* textures);
    // A foot that comes down this frame sounds one step.
    // Whether the foot came down on the floor this frame.
    bool UpdateFoot(OrrinEngine::Transform* foot, bool& down);
    void ApplyEyes(const OrrinEngine::Vector3& scale);
    void ApplyMouth(const OrrinEngine::Vector3& scale);
    void EnsureState();
};

}
