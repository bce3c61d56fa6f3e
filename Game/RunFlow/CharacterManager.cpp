/*
 * Builds the hero's visible body from a chosen character: rig, animation, face, clothes, wingsuit
 * textures and skateboard. Start picks the stored index, and InitCharacter replaces the old body
 * through RemoveCharacter and CreateCharacter; the items then come from the user's settings
 * (RefreshCharacter) or from the caller (LoadCharacter). Clothes go through ChangeItem, which
 * fills a texture slot and dresses the rig, while WingSuit decides which set of slot textures
 * reaches the materials. CreateCharacter finds the bones that the later steps attach to, so it has
 * to run before clothes or a board are put on.
 */
#include "Game/RunFlow/CharacterManager.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Game/DebugOverlay/VorrelTypes.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/CharacterRoster.h"
#include "Game/MetaGame/User.h"
#include "Game/MetaGame/WornItemNames.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/GrumPickups.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/RunFlowFaces.h"
#include "Game/Shared/AnimationManager.h"
#include "Game/RunFlow/AudioPool.h"
#include "Game/Shared/Extensions/ZERudid.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Shared/PerformanceDetector.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>
#include <cstring>

// The eAvatarSegments table and AvatarSegmentName expand the same GRUM_ENUM list, so the names
// known to scripts and those used in settings keys and resource paths stay in step.
SCRIPT_DEFINE_ENUM_TABLE(Game, eAvatar, "", "eAvatar", Game::GetScriptImage, GRUM_ENUM_eAvatar)
SCRIPT_DEFINE_ENUM_TABLE(Game, eAvatarSegments, "", "eAvatarSegments", Game::GetScriptImage,
                         GRUM_ENUM_eAvatarSegments)
SCRIPT_DEFINE_ENUM_TABLE(Game, eFaceRenderType, "", "eFaceRenderType", Game::GetScriptImage,
                         GRUM_ENUM_eFaceRenderType)

namespace Game
{

using OrrinEngine::GameObject;
using OrrinEngine::Texture2D;
using OrrinEngine::Transform;
using OrrinEngine::Vector3;
using ScriptRuntime::ArrayOf;
using ScriptRuntime::Literal;
using System::String;

namespace
{
// Texture slots count from FaceSkin: slot = segment - FaceSkin, which puts the face in slot 0.
// Segments before FaceSkin have no slot, and ChangeItem refuses them.
constexpr int32_t kCharacterFirstTextureSegment = int32_t(eAvatarSegments::FaceSkin);
constexpr int32_t kCharacterHatSlot = int32_t(eAvatarSegments::Hat) - kCharacterFirstTextureSegment;
constexpr int32_t kCharacterAccessorySlot = int32_t(eAvatarSegments::Accessory) - kCharacterFirstTextureSegment;
// Preferred when nothing usable is stored; StoredCharacterIndex falls back to 0 when the list is
// too short to hold it.
constexpr int32_t kCharacterDefaultIndex = 1;

String* CharacterSegmentString(eAvatarSegments segment)
{
    return String::New(AvatarSegmentName(segment));
}

// The parent is set first because the local position, rotation and scale are measured from it;
// resetting them afterwards makes the child sit exactly on the parent.
void CharacterAttach(Transform* child, Transform* parent)
{
    child->set_parent(parent);
    child->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
    child->set_localRotation(OrrinEngine::Quaternion::get_identity());
    child->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
}

// Depth first, the root included: bones sit at any depth below the character.
Transform* CharacterFindDeep(Transform* root, String* name)
{
    // The node itself is tested before its children, so when several nodes share a name the first
    // one in depth-first order wins.
    if (String::Equals(root->get_name(), name))
        return root;
    for (int32_t i = 0, count = root->get_childCount(); i < count; ++i)
        if (Transform* found = CharacterFindDeep(root->GetChild(i), name))
            return found;
    return nullptr;
}

// Adds a node before its children. CreateCharacter searches the resulting array from the front, so
// this order decides which of two bones with the same name is taken.
void CharacterCollect(Transform* root, System::Collections::Generic::List<Transform*>* into)
{
    into->Add(root);
    for (int32_t i = 0, count = root->get_childCount(); i < count; ++i)
        CharacterCollect(root->GetChild(i), into);
}

GameObject* CharacterInstantiate(GameObject* prefab)
{
    return reinterpret_cast<GameObject*>(OrrinEngine::Object::Instantiate(prefab));
}

GameObject* CharacterLoadPrefab(String* path)
{
    return OrrinEngine::Resources::Load<GameObject>(path);
}

// For a character named "Grum", the Hat segment and an item "Cap" this gives
// "Characters/Grum/Hat/Cap", the prefab's path; the matching texture has "_Col" added by the
// callers.
String* CharacterClothingPath(String* character, eAvatarSegments segment, String* item)
{
    return String::Format(Literal<"Characters/{0}/{1}/{2}">(), character, CharacterSegmentString(segment), item);
}

String* CharacterSkateboardPath(String* board)
{
    return String::Concat(Literal<"Skateboard/">(), board);
}

// Decides by loading the prefab, so it needs m_CurrentCharacter to be set: the same item name may
// exist for one character and not for another.
bool CharacterClothingAvailable(CharacterManager* manager, String* item, eAvatarSegments segment)
{
    return !String::IsNullOrEmpty(item) &&
           ObjectAlive(CharacterLoadPrefab(CharacterClothingPath(manager->m_CurrentCharacter->m_Name, segment, item)));
}

// A board counts as present when its "_Wheels" prefab loads. Boards are shared by all characters,
// so manager and segment go unused; they are there to match the signature StoredText expects.
bool CharacterSkateboardAvailable(CharacterManager*, String* board, eAvatarSegments)
{
    return !String::IsNullOrEmpty(board) &&
           ObjectAlive(CharacterLoadPrefab(String::Concat(CharacterSkateboardPath(board), Literal<"_Wheels">())));
}

UserBaseCore* CharacterSettings()
{
    return User::get_Instance();
}
}

const char* AvatarSegmentName(eAvatarSegments segment)
{
// Turns each enumerator into its name and drops the value, so the table is indexed by position. It
// is right only while the enum's values run from 0 without gaps in the order of the list.
#define GRUM_AVATAR_SEGMENT_NAME(name, value) #name,
    static const char* const kNames[] = {GRUM_ENUM_eAvatarSegments(GRUM_AVATAR_SEGMENT_NAME)};
#undef GRUM_AVATAR_SEGMENT_NAME
    const int32_t index = int32_t(segment);
    // A value outside the table gives an empty string instead of reading past its end.
    return index >= 0 && index < int32_t(sizeof(kNames) / sizeof(kNames[0])) ? kNames[index] : "";
}

// May be called at any time and as often as needed: it creates just what is absent. Methods that
// can run before Awake call it first, so they can index the slot arrays and use the maps without
// checks.
void CharacterManager::EnsureState()
{
    // The two name arrays are made together, so this one check stands for both. They run parallel:
    // index 1 is "Zandor" in one and "Zan" in the other.
    if (m_CharacterNames == nullptr)
    {
        m_CharacterNames = ArrayOf<String*>::New(2);
        (*m_CharacterNames)[0] = Literal<"Grum">();
        (*m_CharacterNames)[1] = Literal<"Zandor">();
        m_CharacterAssetNames = ArrayOf<String*>::New(2);
        (*m_CharacterAssetNames)[0] = Literal<"Grum">();
        (*m_CharacterAssetNames)[1] = Literal<"Zan">();
    }
    // A level stores these as it saves any public array, empty: the slots are indexed, so they hold every slot.
    if (m_AvatarTextures == nullptr || m_AvatarTextures->get_Length() != kSlotCount)
        m_AvatarTextures = ArrayOf<Texture2D*>::New(kSlotCount);
    // Checked by length as well as for null, since an empty array is not null. Replacing an array
    // drops its contents, so after the first call the length must stay kSlotCount.
    if (m_WingsuitTextures == nullptr || m_WingsuitTextures->get_Length() != kSlotCount)
        m_WingsuitTextures = ArrayOf<Texture2D*>::New(kSlotCount);
    if (m_ClothingObject == nullptr)
        m_ClothingObject = ScriptRuntime::New<ObjectMap>();
    if (m_HeadMeshes == nullptr)
        m_HeadMeshes = ScriptRuntime::New<System::Collections::Generic::List<GameObject*>>();
    // The keys are the segment names that CharacterSegmentString produces, plus "Skateboard"; each
    // starts empty, so a reader finds every key even before an outfit is loaded.
    if (m_CurrentOutfit == nullptr)
    {
        m_CurrentOutfit = ScriptRuntime::New<OutfitMap>();
        for (const char* key : {"Feet", "Hat", "Legs", "Torso", "Accessory", "Skateboard"})
            m_CurrentOutfit->Add(String::New(key), String::GetEmpty());
    }
}

namespace
{
// The roster for the meta-game, while there is a live manager.
class RosterFace final : public ICharacterRoster
{
public:
    // Hands out the manager's own array, not a copy, so a caller that writes to it changes the
    // manager's names.
    ScriptRuntime::ArrayOf<System::String*>* CharacterNames() override { return Live()->m_CharacterNames; }
    ScriptRuntime::ArrayOf<System::String*>* CharacterAssetNames() override { return Live()->m_CharacterAssetNames; }

private:
    // Looks the manager up on each call instead of keeping a pointer, so the one static face goes
    // on working when a new manager takes over. The result is used unchecked, hence the test in
    // CharacterRosterSource.
    static CharacterManager* Live() { return CharacterManager::get_Instance(); }
};

RosterFace s_RosterFace;

}

// Null means there is no manager at present. Ask again for each use instead of keeping the
// pointer, because the face needs a live manager whenever it is called.
ICharacterRoster* CharacterRosterSource()
{
    return CharacterManager::get_Instance() ? &s_RosterFace : nullptr;
}

// Side length in pixels of the square avatar render texture. Without a detector the level counts
// as UNKNOWN, which shares 512 with MEDIUM; a level not listed gives 0, and Awake then makes no
// render texture.
int32_t CharacterManager::AvatarTextureSize()
{
    const PerformanceLevel level =
        PerformanceDetector::get_Instance() ? PerformanceDetector::get_Instance()->get_performanceLevel()
                                            : PerformanceLevel::UNKNOWN;
    switch (level)
    {
    case PerformanceLevel::LOW: return 256;
    case PerformanceLevel::HIGH: return 1024;
    case PerformanceLevel::UNKNOWN:
    case PerformanceLevel::MEDIUM: return 512;
    default: return 0;
    }
}

void CharacterManager::Awake()
{
    SingletonScriptBehaviour<CharacterManager>::Awake();
    EnsureState();
    if (ObjectAlive(m_AvatarCamera))
        m_AvatarCameraGameObject = m_AvatarCamera->get_gameObject();
    if (const int32_t size = AvatarTextureSize(); size > 0)
    {
        m_RenderTexture = ScriptRuntime::New<OrrinEngine::RenderTexture>(size, size, 16);
        m_RenderTexture->Create();
        m_RenderTexture->set_name(Literal<"Avatar Render Texture">());
    }
    // Camera and material get the same texture: what the avatar camera draws is what the avatar
    // material shows. Without a render texture both keep what they were set up with.
    if (m_RenderTexture != nullptr)
    {
        if (ObjectAlive(m_AvatarMaterial))
            m_AvatarMaterial->set_mainTexture(m_RenderTexture);
        if (ObjectAlive(m_AvatarCamera))
            m_AvatarCamera->set_targetTexture(m_RenderTexture);
    }
    if (ObjectAlive(m_AvatarCamera))
        m_AvatarCamera->set_enabled(false);
    CharacterManager* self = this;
    // The toggle starts at the field's present value, and its callback writes straight back to
    // this manager's field.
    Vorrel::AddToggle(VorrelHelper::ToggleId_FaceChanges, Literal<"Face Changes">(), m_FaceChangeEnabled,
                      CustomToggleCallback::FromLambda<CustomToggleCallback>(
                          [self](bool on) { self->m_FaceChangeEnabled = on; }));
}

// Returns an index for the character list and repairs the setting on the way. With two characters,
// a missing setting stores and returns 1, and a stored 5 is reported, replaced by 1 and returned
// as 1; with a single character the fallback is 0. The list must not be empty, which Start checks
// beforehand.
int32_t CharacterManager::StoredCharacterIndex()
{
    const int32_t count = m_CharacterList != nullptr ? m_CharacterList->get_Length() : 0;
    const int32_t fallback = kCharacterDefaultIndex < count ? kCharacterDefaultIndex : 0;
    UserBaseCore* settings = CharacterSettings();
    int32_t index = fallback;
    // Without a user there is nothing to read or repair, so the fallback is used and not stored.
    if (settings == nullptr)
        return index;
    if (!settings->GetSetting(Literal<"Outfit_Character">(), index))
    {
        settings->SetSetting(Literal<"Outfit_Character">(), fallback);
        return fallback;
    }
    if (index < 0 || index >= count)
    {
        // A stored index from another build or a damaged file: build the default character, and store it so
        // the warning is not repeated every start.
        OrrinEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(
            String::Format(Literal<"Stored character {0} is not in the character list; character {1} is used">(),
                           ScriptRuntime::Box(index), ScriptRuntime::Box(fallback))));
        settings->SetSetting(Literal<"Outfit_Character">(), fallback);
        index = fallback;
    }
    return index;
}

// The stored item names are migrated before InitCharacter, because its refresh reads those same
// settings. With an empty character list nothing is built.
void CharacterManager::Start()
{
    if (m_CharacterList == nullptr || m_CharacterList->get_Length() == 0)
        return;
    // Every character's: one chosen later in the showroom is built from his kept items too.
    for (int32_t i = 0; i < m_CharacterList->get_Length(); ++i)
        if (CharacterData* character = (*m_CharacterList)[i])
            WornItemNames::MigrateStored(CharacterSettings(), character->m_Name);
    const int32_t index = StoredCharacterIndex();
    CharacterData* data = (*m_CharacterList)[index];
    if (data != nullptr && data->m_CharacterBase == nullptr)
    {
        // Character data without a rig (a level whose characters have no content yet): the character is chosen,
        // for its name and token limit, and the hero keeps the body it has.
        EnsureState();
        // Set by hand because InitCharacter is bypassed. With both set, a later InitCharacter for
        // the same index returns at once and does not try to build the absent rig.
        m_CharacterIndex = index;
        m_CurrentCharacter = data;
        return;
    }
    InitCharacter(index, true);
}

// Reads a stored item name and replaces it when it no longer names anything. An unset key is
// filled with the fallback, so the next read finds it. The setting gets an empty string in place
// of a null fallback, but the caller receives the fallback as it is, null included.
System::String* CharacterManager::StoredText(String* key, String* fallback,
                                             bool (*valid)(CharacterManager*, String*, eAvatarSegments),
                                             eAvatarSegments segment)
{
    UserBaseCore* settings = CharacterSettings();
    String* value = nullptr;
    if (settings == nullptr)
        return fallback;
    if (!settings->GetSetting(key, value))
    {
        settings->SetSetting(key, fallback != nullptr ? fallback : String::GetEmpty());
        return fallback;
    }
    // A value equal to the fallback is accepted even if valid() refuses it: replacing it by itself
    // would change nothing and would warn on every load. This also lets an empty default through,
    // meaning that nothing is worn.
    if (!valid(this, value, segment) && !String::Equals(value, fallback))
    {
        OrrinEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(
            String::Format(Literal<"Stored \"{0}\" names \"{1}\", which does not exist; \"{2}\" is used">(), key,
                           value, fallback)));
        settings->SetSetting(key, fallback != nullptr ? fallback : String::GetEmpty());
        return fallback;
    }
    return value;
}

// Asking for the character already in place does nothing, whatever refresh says; call
// RefreshCharacter to reload his items.
void CharacterManager::InitCharacter(int32_t index, bool refresh)
{
    EnsureState();
    if (index == m_CharacterIndex && m_CurrentCharacter != nullptr)
        return;
    if (m_CurrentCharacter != nullptr)
        RemoveCharacter();
    // Cleared before the new build, so if CreateCharacter raises on a bad index, a later call for
    // the old index is not mistaken for a character still in place.
    m_CurrentCharacter = nullptr;
    CreateCharacter(index, refresh);
}

// Takes down the clothes, the animation manager and the rig, and clears the hero's pointers to
// them. The clothes go first, found through the names of the slot textures.
void CharacterManager::RemoveCharacter()
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        Texture2D* texture = (*m_AvatarTextures)[slot];
        if (!ObjectAlive(texture))
            continue;
        // Read before the texture is unloaded: ChangeItem named the texture after its item, and
        // that name is the key of the clothing object in m_ClothingObject.
        String* name = texture->get_name();
        m_HeadMeshes->Clear();
        OrrinEngine::Resources::UnloadAsset(texture);
        (*m_AvatarTextures)[slot] = nullptr;
        GameObject* clothing = nullptr;
        if (m_ClothingObject->TryGetValue(name, clothing))
        {
            if (ObjectAlive(clothing))
                OrrinEngine::Object::Destroy(clothing);
            m_ClothingObject->Remove(name);
        }
    }
    GrumController* hero = GrumController::get_Instance();
    if (hero == nullptr)
        return;
    // CreateCharacter may have hung the grind effect on a bone of this rig. It goes back to the
    // hero before the rig is destroyed, so that it outlives the change of character.
    if (ObjectAlive(m_EffectGrind) && ObjectAlive(hero->m_GrumTransform))
        m_EffectGrind->set_parent(hero->m_GrumTransform);
    if (ObjectAlive(hero->m_GrumAnimationManager))
        OrrinEngine::Object::Destroy(hero->m_GrumAnimationManager->get_gameObject());
    hero->m_GrumAnimationManager = nullptr;
    hero->m_GrumRigTransformRoot = nullptr;
    if (ObjectAlive(hero->m_GrumAnimationTransform))
        OrrinEngine::Object::Destroy(hero->m_GrumAnimationTransform->get_gameObject());
    hero->m_GrumAnimationTransform = nullptr;
}

// Searches the rig now held by the hero, so m_GrumAnimationTransform must already point at the new
// character. Gives null for an empty name, a missing hero or rig, or a bone that is not there; the
// callers treat bones as optional.
Transform* CharacterManager::FindBone(String* name)
{
    GrumController* hero = GrumController::get_Instance();
    if (String::IsNullOrEmpty(name) || hero == nullptr || !ObjectAlive(hero->m_GrumAnimationTransform))
        return nullptr;
    return CharacterFindDeep(hero->m_GrumAnimationTransform, name);
}

void CharacterManager::CreateCharacter(int32_t index, bool refresh)
{
    // Both checks come before any state changes, so a bad index or a missing hero leaves
    // m_CharacterIndex as it was.
    if (m_CharacterList == nullptr || index < 0 || index >= m_CharacterList->get_Length())
        ScriptRuntime::RaiseArgumentOutOfRangeException("index", "no such character");
    GrumController* hero = GrumController::get_Instance();
    if (hero == nullptr)
        ScriptRuntime::RaiseInvalidOperationException("a character needs the hero");
    m_CharacterIndex = index;
    m_CurrentCharacter = (*m_CharacterList)[index];
    CharacterData* data = m_CurrentCharacter;

    GameObject* character = CharacterInstantiate(data->m_CharacterBase);
    CharacterAttach(character->get_transform(), hero->m_GrumTransform);
    // Has to be set before the first FindBone below, which starts its search here.
    hero->m_GrumAnimationTransform = character->get_transform();
    hero->m_GrumRigTransformRoot = character->get_transform()->FindChild(Literal<"SquashStretchRoot">());
    auto* rig = ScriptRuntime::New<System::Collections::Generic::List<Transform*>>();
    // Without a "SquashStretchRoot" the list stays empty and m_RigTransforms becomes an empty
    // array, not null, so the bone matching below can still walk it.
    if (ObjectAlive(hero->m_GrumRigTransformRoot))
        CharacterCollect(hero->m_GrumRigTransformRoot, rig);
    m_RigTransforms = rig->ToArray();

    m_HeadBoneTransform = FindBone(m_HeadBone);
    m_FaceBoneTransform = nullptr;
    if (data->m_UpdatedFace != eFaceRenderType::None)
    {
        m_FaceBoneTransform = FindBone(m_FaceBone);
        m_OldFaceBoneScale = Vector3(10.0f, 10.0f, 10.0f);
        if (ObjectAlive(m_FaceBoneTransform))
            DetectFaceChange();
    }
    m_RootBoneTransform = FindBone(m_RootBone);
    m_MeshTransform = FindBone(m_MeshBone);
    m_SkateboardBoardTransform = FindBone(m_SkateboardBoardBone);
    m_SkateboardWheelTransform = FindBone(m_SkateboardWheelBone);
    m_LeftFootBoneTransform = FindBone(m_LeftFootBone);
    m_RightFootBoneTransform = FindBone(m_RightFootBone);
    m_HipBoneTransform = FindBone(m_HipBone);
    SetSkateboardRoot(*hero,
                      ObjectAlive(m_SkateboardWheelTransform) ? m_SkateboardWheelTransform->get_gameObject() : nullptr);

    // Stays null when the character has no OutfitItem; WearClothing then leaves skinned clothes
    // with the bones they came with.
    m_BoneList = nullptr;
    if (auto* outfit =
            reinterpret_cast<OutfitItem*>(character->GetComponent(ScriptRuntime::TypeObjectOf<OutfitItem>()));
        ObjectAlive(outfit) && outfit->bones != nullptr)
    {
        // Keeps the order of outfit->bones, not that of the rig, since a skinned mesh refers to
        // its bones by position. For names {Hip, Knee} entry 0 is the rig's Hip and entry 1 its
        // Knee; a name the rig lacks leaves its entry null, so later bones do not shift.
        m_BoneList = ArrayOf<Transform*>::New(outfit->bones->get_Length());
        for (int32_t i = 0; i < outfit->bones->get_Length(); ++i)
            for (Transform* bone : *m_RigTransforms)
                if (String::Equals(bone->get_name(), (*outfit->bones)[i]))
                {
                    (*m_BoneList)[i] = bone;
                    break;
                }
    }
    if (!String::IsNullOrEmpty(m_EffectGrindBone) && ObjectAlive(m_EffectGrind))
        if (Transform* bone = FindBone(m_EffectGrindBone))
            CharacterAttach(m_EffectGrind, bone);

    if (ObjectAlive(data->m_AnimationManager))
    {
        GameObject* animation = CharacterInstantiate(data->m_AnimationManager);
        CharacterAttach(animation->get_transform(), hero->m_GrumTransformRoot);
        auto* manager =
            reinterpret_cast<AnimationManager*>(animation->GetComponent(ScriptRuntime::TypeObjectOf<AnimationManager>()));
        hero->m_GrumAnimationManager = manager;
        if (ObjectAlive(manager))
        {
            // The Animation component sits on the character, not on the manager's own object, so
            // it is handed over before PreLoadAnimation is called.
            manager->m_Animation = reinterpret_cast<OrrinEngine::Animation*>(
                character->GetComponent(ScriptRuntime::TypeObjectOf<OrrinEngine::Animation>()));
            manager->PreLoadAnimation();
        }
    }

    // The face comes from the default outfit and not from the user's settings; a default outfit
    // too short to reach FaceSkin gives an empty item.
    String* faceItem = data->m_DefaultOutfit != nullptr &&
                               data->m_DefaultOutfit->get_Length() > int32_t(eAvatarSegments::FaceSkin)
                           ? (*data->m_DefaultOutfit)[int32_t(eAvatarSegments::FaceSkin)]
                           : String::GetEmpty();
    // Material 3 belongs to texture slot 0, the same offset of 3 that PushSlotTextures uses. Its
    // present texture is passed on so that it can be kept if it is already the right face, or
    // unloaded if not.
    OrrinEngine::Material* faceMaterial =
        m_SegmentMaterial != nullptr && m_SegmentMaterial->get_Length() > 3 ? (*m_SegmentMaterial)[3] : nullptr;
    Texture2D* currentFace =
        ObjectAlive(faceMaterial) ? reinterpret_cast<Texture2D*>(faceMaterial->get_mainTexture()) : nullptr;
    // The same texture goes into slot 0 of both sets, so the face stays the same when the wingsuit
    // is put on or taken off.
    Texture2D* face =
        LoadTextureResource(String::Format(Literal<"Characters/{0}/face/{1}">(), data->m_Name, faceItem), currentFace, true);
    (*m_AvatarTextures)[0] = face;
    (*m_WingsuitTextures)[0] = face;

    m_Blink = false;
    m_BlinkTimer = OrrinEngine::Random::Range(data->m_EyesOpenMin, data->m_EyesOpenMax);
    m_HeadMeshes->Clear();
    if (data->m_UpdatedFace == eFaceRenderType::Mesh && data->m_MouthTexture != nullptr)
        for (int32_t i = 0; i < data->m_MouthTexture->get_Length(); ++i)
        {
            Transform* head =
                ObjectAlive(m_MeshTransform)
                    ? m_MeshTransform->FindChild(String::Format(Literal<"Head{0}">(), ScriptRuntime::Box(i + 1)))
                    : nullptr;
            // A missing head is added as null to keep the positions: entry i is always "Head" with
            // number i + 1. With three mouth textures and no "Head2" the list holds Head1, null,
            // Head3.
            m_HeadMeshes->Add(ObjectAlive(head) ? head->get_gameObject().Get() : nullptr);
        }
    m_MouthIndex = 0;
    // Moved to the new rig's hips before ResetShadow runs; until then it still refers to the rig
    // that was removed.
    m_ShadowBone = m_HipBoneTransform;
    ResetShadow();
    // LoadCharacter passes false, as it brings its own items and the stored ones would be loaded
    // only to be replaced.
    if (refresh)
        RefreshCharacter();
}

// Returns current when the path ends with its name: a texture "Smile" is kept for
// "Characters/Grum/face/Smile". Otherwise current is unloaded first if asked, so the caller must
// store the result over the old pointer and read whatever it needs from the old texture
// beforehand. The result can be a texture that is not alive, so callers check it.
OrrinEngine::Texture2D* CharacterManager::LoadTextureResource(String* path, Texture2D* current, bool unloadCurrent)
{
    if (ObjectAlive(current) && path != nullptr && path->EndsWith(current->get_name()))
        return current;
    if (ObjectAlive(current) && unloadCurrent)
        OrrinEngine::Resources::UnloadAsset(current);
    return OrrinEngine::Resources::Load<Texture2D>(path);
}

// Puts an item on the current character. The slot texture's name records what is worn: it is
// compared with the new item, and an equal name ends the call with nothing loaded. An empty item
// on an empty slot is such a case, since both names are empty. Names that are not segments, or
// segments without a slot, raise.
void CharacterManager::ChangeItem(String* segmentName, String* item)
{
    EnsureState();
    int32_t value = -1;
    for (int32_t i = 0; i <= int32_t(eAvatarSegments::Hands); ++i)
        if (segmentName != nullptr && String::Equals(segmentName, CharacterSegmentString(eAvatarSegments(i))))
            value = i;
    if (value < 0)
        ScriptRuntime::RaiseArgumentException("not an avatar segment");
    if (value < kCharacterFirstTextureSegment)
        ScriptRuntime::RaiseArgumentOutOfRangeException("segment", "the segment has no texture slot");
    const eAvatarSegments segment = eAvatarSegments(value);
    const int32_t slot = value - kCharacterFirstTextureSegment;
    Texture2D* texture = (*m_AvatarTextures)[slot];
    // Taken now because LoadTextureResource unloads this texture further down.
    String* old = ObjectAlive(texture) ? texture->get_name() : String::GetEmpty();
    GameObject* oldClothing = nullptr;
    if (!String::Equals(old, item) && m_ClothingObject->TryGetValue(old, oldClothing))
    {
        if (ObjectAlive(oldClothing))
            OrrinEngine::Object::Destroy(oldClothing);
        m_ClothingObject->Remove(old);
    }
    if (String::Equals(old, item))
        return;
    String* path = CharacterClothingPath(m_CurrentCharacter->m_Name, segment, item);
    Texture2D* loaded = LoadTextureResource(String::Concat(path, Literal<"_Col">()), texture, true);
    (*m_AvatarTextures)[slot] = loaded;
    // The asset is renamed to the plain item name, without "_Col", so the next ChangeItem and
    // RemoveCharacter can use it as the key into m_ClothingObject.
    if (ObjectAlive(loaded))
        loaded->set_name(item);
    GameObject* prefab = CharacterLoadPrefab(path);
    if (!ObjectAlive(prefab))
        ScriptRuntime::RaiseArgumentException("missing clothing prefab");
    GameObject* clothing = CharacterInstantiate(prefab);
    // The key is the item name alone, without its segment, so items worn together need different
    // names.
    m_ClothingObject->set_Item(item, clothing);
    WearClothing(segment, item, clothing);
    // Called with the present mode to push the new texture to the materials and ask for a redraw;
    // while the wingsuit is on, the new item's texture waits in its slot.
    WingSuit(m_Wingsuit);
}

// Hat and accessory are rigid and simply hang on the head bone. Feet, legs and torso are skinned:
// they sit under the mesh transform and are bound to the character's own bones, so they bend with
// his animation. Other segments are left where they were instantiated.
void CharacterManager::WearClothing(eAvatarSegments segment, String*, GameObject* clothing)
{
    switch (segment)
    {
    case eAvatarSegments::Hat:
    case eAvatarSegments::Accessory:
    {
        if (ObjectAlive(m_HeadBoneTransform))
            CharacterAttach(clothing->get_transform(), m_HeadBoneTransform);
        auto* renderer = reinterpret_cast<OrrinEngine::Renderer*>(
            clothing->GetComponent(ScriptRuntime::TypeObjectOf<OrrinEngine::Renderer>()));
        if (ObjectAlive(renderer))
            renderer->set_material(m_AvatarMaterial);
        break;
    }
    case eAvatarSegments::Feet:
    case eAvatarSegments::Legs:
    case eAvatarSegments::Torso:
    {
        if (ObjectAlive(m_MeshTransform))
            CharacterAttach(clothing->get_transform(), m_MeshTransform);
        auto* skinned = reinterpret_cast<OrrinEngine::SkinnedMeshRenderer*>(
            clothing->GetComponent(ScriptRuntime::TypeObjectOf<OrrinEngine::SkinnedMeshRenderer>()));
        if (ObjectAlive(skinned))
        {
            skinned->set_rootBone(m_RootBoneTransform);
            skinned->set_material(m_AvatarMaterial);
            if (m_BoneList != nullptr)
                skinned->set_bones(m_BoneList);
        }
        break;
    }
    default: break;
    }
}

// Wears what the settings hold for one segment, under a key such as "Outfit_Grum_Hat", with the
// character's default outfit as fallback. A default outfit too short for the segment gives an
// empty item.
void CharacterManager::LoadItem(eAvatarSegments segment)
{
    EnsureState();
    String* key =
        String::Format(Literal<"Outfit_{0}_{1}">(), m_CurrentCharacter->m_Name, CharacterSegmentString(segment));
    CharacterData* data = m_CurrentCharacter;
    String* fallback = data->m_DefaultOutfit != nullptr && int32_t(segment) < data->m_DefaultOutfit->get_Length()
                           ? (*data->m_DefaultOutfit)[int32_t(segment)]
                           : String::GetEmpty();
    String* item = StoredText(key, fallback, &CharacterClothingAvailable, segment);
    m_CurrentOutfit->set_Item(CharacterSegmentString(segment), item);
    ChangeItem(CharacterSegmentString(segment), item);
}

void CharacterManager::RefreshCharacter()
{
    for (eAvatarSegments segment : {eAvatarSegments::Hat, eAvatarSegments::Legs, eAvatarSegments::Torso,
                                    eAvatarSegments::Feet, eAvatarSegments::Accessory})
        LoadItem(segment);
    LoadWingsuit();
    LoadSkateboard();
    // Comes after all the segments are loaded, so the powers are worked out from the whole outfit.
    // The board is registered separately by ChangeSkateboard.
    if (OutfitPowerManager* powers = OutfitPowerManager::get_Instance())
        powers->RegisterOutfit(m_CurrentOutfit);
}

// Dresses a character in the given items without writing them to the settings, so the user's
// stored outfit is untouched. If the character is already in place only his items change.
void CharacterManager::LoadCharacter(int32_t index, String* feet, String* legs, String* torso, String* hat,
                                     String* accessory)
{
    InitCharacter(index, false);
    const struct
    {
        eAvatarSegments segment;
        String* item;
    } items[] = {{eAvatarSegments::Feet, feet},
                 {eAvatarSegments::Legs, legs},
                 {eAvatarSegments::Torso, torso},
                 {eAvatarSegments::Hat, hat},
                 {eAvatarSegments::Accessory, accessory}};
    for (const auto& entry : items)
        ChangeItem(CharacterSegmentString(entry.segment), entry.item);
    // Recorded in a second pass, after every ChangeItem has succeeded; an item that raises leaves
    // the recorded outfit as it was.
    for (const auto& entry : items)
        m_CurrentOutfit->set_Item(CharacterSegmentString(entry.segment), entry.item);
    LoadWingsuit();
    if (OutfitPowerManager* powers = OutfitPowerManager::get_Instance())
        powers->RegisterOutfit(m_CurrentOutfit);
}

// Loads textures only, as the wingsuit has no clothing objects of its own. They reach the
// materials when WingSuit pushes them. A character without a default wingsuit leaves the slots as
// they are.
void CharacterManager::LoadWingsuit()
{
    ArrayOf<String*>* wingsuit = m_CurrentCharacter->m_DefaultWingsuit;
    if (wingsuit == nullptr)
        return;
    // Entry k belongs to segment Feet + k and slot k + 1: entry 0 is Feet in slot 1, entry 1 the
    // following segment in slot 2. Slot 0 is passed over because CreateCharacter has put the face
    // there.
    for (int32_t k = 0; k < wingsuit->get_Length() && k + 1 < kSlotCount; ++k)
    {
        String* item = (*wingsuit)[k];
        String* path = String::Concat(
            CharacterClothingPath(m_CurrentCharacter->m_Name, eAvatarSegments(k + int32_t(eAvatarSegments::Feet)), item),
            Literal<"_Col">());
        Texture2D* loaded = LoadTextureResource(path, (*m_WingsuitTextures)[k + 1], true);
        (*m_WingsuitTextures)[k + 1] = loaded;
        if (ObjectAlive(loaded))
            loaded->set_name(item);
    }
}

// Slot s feeds material s + 3. With six materials, slots 0 to 2 reach materials 3 to 5 and further
// slots are passed over. An empty slot is pushed too, which clears that material's texture.
void CharacterManager::PushSlotTextures(ArrayOf<Texture2D*>* textures)
{
    if (m_SegmentMaterial == nullptr)
        return;
    for (int32_t slot = 0; slot < kSlotCount && slot + 3 < m_SegmentMaterial->get_Length(); ++slot)
        if (OrrinEngine::Material* material = (*m_SegmentMaterial)[slot + 3]; ObjectAlive(material))
            material->set_mainTexture((*textures)[slot]);
}

// Switches between the two texture sets; also called with an unchanged mode to push the slots
// again after an item changes.
void CharacterManager::WingSuit(bool on)
{
    EnsureState();
    m_Wingsuit = on;
    CharacterData* data = m_CurrentCharacter;
    if (on)
    {
        if (data != nullptr && ObjectAlive(data->m_AccessoryRender))
            data->m_AccessoryRender->SetActive(false);
        if (data != nullptr && ObjectAlive(data->m_HatRender))
            data->m_HatRender->SetActive(true);
        PushSlotTextures(m_WingsuitTextures);
    }
    else
    {
        // A texture narrower than kMinimumSlotTextureWidth stands for an item with nothing to
        // draw, so its object is hidden. A slot without a texture counts as shown.
        auto shown = [this](int32_t slot) {
            Texture2D* texture = (*m_AvatarTextures)[slot];
            return !ObjectAlive(texture) || texture->get_width() >= kMinimumSlotTextureWidth;
        };
        if (data != nullptr && ObjectAlive(data->m_HatRender))
            data->m_HatRender->SetActive(shown(kCharacterHatSlot));
        if (data != nullptr && ObjectAlive(data->m_AccessoryRender))
            data->m_AccessoryRender->SetActive(shown(kCharacterAccessorySlot));
        PushSlotTextures(m_AvatarTextures);
    }
    // Set in both modes, since the materials have new textures either way.
    m_RenderAvatar = true;
}

// Pushes a caller's textures with the same offset of 3, bounded by the array's own length instead
// of kSlotCount. The slots are not changed, so the next WingSuit call puts their textures back.
void CharacterManager::UpdatedTeuxtures(ArrayOf<Texture2D*>* textures)
{
    if (textures == nullptr || m_SegmentMaterial == nullptr)
        return;
    for (int32_t i = 0; i < textures->get_Length() && i + 3 < m_SegmentMaterial->get_Length(); ++i)
        if (OrrinEngine::Material* material = (*m_SegmentMaterial)[i + 3]; ObjectAlive(material))
            material->set_mainTexture((*textures)[i]);
}

void CharacterManager::LoadSkateboard()
{
    EnsureState();
    String* key = String::Format(Literal<"Outfit_{0}_Skateboard">(), m_CurrentCharacter->m_Name);
    // FullVU only fills the parameter; CharacterSkateboardAvailable ignores the segment.
    String* board = StoredText(key, m_CurrentCharacter->m_DefaultSkateboard, &CharacterSkateboardAvailable,
                               eAvatarSegments::FullVU);
    m_CurrentSkateboard = board;
    ChangeSkateboard(board);
}

// Replaces board, wheels, texture and trail, and mounts them on the bones CreateCharacter found.
// The choice itself is not written to the settings.
void CharacterManager::ChangeSkateboard(String* board)
{
    EnsureState();
    GrumController* hero = GrumController::get_Instance();
    String* path = CharacterSkateboardPath(board);
    if (ObjectAlive(m_Skateboard_WheelsGO))
    {
        OrrinEngine::Object::Destroy(m_Skateboard_WheelsGO);
        if (ObjectAlive(m_Skateboard_BoardGO))
            OrrinEngine::Object::Destroy(m_Skateboard_BoardGO);
        if (ObjectAlive(m_Skateboard_TrailGO))
            OrrinEngine::Object::Destroy(m_Skateboard_TrailGO);
        // Cleared because a new trail is not certain: with no trail prefab AttachSkateboardTrail
        // returns early, and the pointer would go on naming the destroyed object.
        m_Skateboard_TrailGO = nullptr;
    }
    if (ObjectAlive(m_SkateboardMaterial))
        m_SkateboardMaterial->set_mainTexture(
            LoadTextureResource(String::Concat(path, Literal<"_Col">()),
                                reinterpret_cast<Texture2D*>(m_SkateboardMaterial->get_mainTexture()), true));
    // Shared by wheels and deck. A missing prefab or renderer raises, while a missing bone only
    // leaves the part without a parent.
    auto mount = [this](String* prefabPath, Transform* bone) {
        GameObject* prefab = CharacterLoadPrefab(prefabPath);
        if (!ObjectAlive(prefab))
            ScriptRuntime::RaiseArgumentException("missing skateboard prefab");
        GameObject* mounted = CharacterInstantiate(prefab);
        if (ObjectAlive(bone))
            CharacterAttach(mounted->get_transform(), bone);
        auto* renderer = reinterpret_cast<OrrinEngine::Renderer*>(
            mounted->GetComponent(ScriptRuntime::TypeObjectOf<OrrinEngine::Renderer>()));
        if (!ObjectAlive(renderer))
            ScriptRuntime::RaiseArgumentException("a skateboard prefab without a renderer");
        renderer->set_material(m_SkateboardMaterial);
        return mounted;
    };
    m_Skateboard_WheelsGO = mount(String::Concat(path, Literal<"_Wheels">()), m_SkateboardWheelTransform);
    m_Skateboard_BoardGO = mount(String::Concat(path, Literal<"_Upgrade0">()), m_SkateboardBoardTransform);
    int32_t settings = 0;
    if (UserBaseCore* store = CharacterSettings())
        if (!store->GetSetting(String::Concat(Literal<"Skateboard_Setting_">(), board), settings))
            settings = 0;
    m_CurrentSkateboardSettings = settings;
    OutfitPowerManager* powers = OutfitPowerManager::get_Instance();
    if (powers != nullptr)
        powers->RegisterSkateboard(board, settings);
    Transform* trailNode = m_Skateboard_BoardGO->get_transform()->FindChild(Literal<"TrailNode">());
    if (!ObjectAlive(trailNode))
        ScriptRuntime::RaiseArgumentException("a board prefab without \"TrailNode\"");
    if (hero != nullptr)
        SetSkateboardObject(*hero, trailNode->get_gameObject());
    AttachSkateboardTrail(powers != nullptr ? powers->SkateboardTrail() : nullptr);
}

// Without a prefab nothing happens and a present trail is kept; otherwise the old trail is
// destroyed before the new one takes its place.
void CharacterManager::AttachSkateboardTrail(GameObject* trailPrefab)
{
    if (!ObjectAlive(trailPrefab))
        return;
    if (ObjectAlive(m_Skateboard_TrailGO))
        OrrinEngine::Object::Destroy(m_Skateboard_TrailGO);
    m_Skateboard_TrailGO = CharacterInstantiate(trailPrefab);
    GrumController* hero = GrumController::get_Instance();
    auto* emitter = reinterpret_cast<OrrinEngine::ParticleSystem*>(
        m_Skateboard_TrailGO->GetComponent(ScriptRuntime::TypeObjectOf<OrrinEngine::ParticleSystem>()));
    // The prefab's root is tried first, then its children. If neither has a particle system, the
    // hero is handed a null emitter.
    if (!ObjectAlive(emitter))
        emitter = reinterpret_cast<OrrinEngine::ParticleSystem*>(
            m_Skateboard_TrailGO->GetComponentInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::ParticleSystem>()));
    if (hero != nullptr)
    {
        SetTrailEmitter(*hero, emitter);
        // The trail hangs on the hero's own transform, not on the board, so it is not tied to the
        // board's bone.
        if (ObjectAlive(hero->m_GrumTransform))
            CharacterAttach(m_Skateboard_TrailGO->get_transform(), hero->m_GrumTransform);
    }
}

// Looks in the built-in names, not in the character list: index 0 gives "Grum", 1 gives "Zandor",
// and an index beyond them gives null.
System::String* CharacterManager::get_CharacterName()
{
    EnsureState();
    return m_CharacterIndex >= 0 && m_CharacterIndex < m_CharacterNames->get_Length()
               ? (*m_CharacterNames)[m_CharacterIndex]
               : nullptr;
}

// Prefers the character in place. Before one is set, the limit is read from the list by index, and
// 0 is returned when the index or its entry is not usable.
int32_t CharacterManager::get_MaxTokens()
{
    if (m_CurrentCharacter != nullptr)
        return m_CurrentCharacter->m_MaxTokens;
    if (m_CharacterList == nullptr || m_CharacterIndex < 0 || m_CharacterIndex >= m_CharacterList->get_Length())
        return 0;
    CharacterData* data = (*m_CharacterList)[m_CharacterIndex];
    return data != nullptr ? data->m_MaxTokens : 0;
}

}
