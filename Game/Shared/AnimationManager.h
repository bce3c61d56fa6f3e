#pragma once

#include "Game/Shared/Containers.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}
namespace OrrinEngine
{
class Material;
}

// Named animations on one legacy clip player. Clips named "base_suffix" form sets: a main clip, a lead-in
// ("In"), a lead-out ("Out") and weighted variants of the main clip; a request plays the lead-out of what plays,
// the lead-in of the new set and a random pick of it.

namespace Game
{

#define GRUM_ENUM_ePLayType(ENTRY) \
    ENTRY(Play, 0) \
    ENTRY(CrossFade, 1) \
    ENTRY(Queue, 2) \
    ENTRY(CrossFadeQueue, 3)
enum class ePLayType : int32_t
{
    GRUM_ENUM_ePLayType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ePLayType);

class AnimationItem : public System::Object
{
    SCRIPT_CLASS(AnimationItem)
public:
    AnimationItem() {}
    System::String* m_Name = nullptr;
    OrrinEngine::AnimationClip* m_Clip = nullptr;
    float m_BlendTime = 0.1f;
    OrrinEngine::WrapMode m_Loop = OrrinEngine::WrapMode::Default;
    float m_Speed = 1.0f;
    float m_variantWeighting = 1.0f;
    System::String* linkedAnimName = nullptr;
};

class AnimationManager;

class AnimationGrouping : public System::Object
{
    SCRIPT_CLASS(AnimationGrouping)
public:
    AnimationGrouping();

    void AddAnim(AnimationItem* item, System::String* suffix);
    // True when the set is empty afterwards.
    bool removeAnim(AnimationItem* item);
    void LookupLinkedAnim(AnimationManager* manager);
    void PreLoadAnimation(OrrinEngine::Animation* animation, AnimationItem* item, System::String* stateName);
    void PreLoadAnimations(OrrinEngine::Animation* animation, System::String* key);
    // The main item until the weight table exists, then a weighted pick shared with the linked set.
    AnimationItem* GetRandomAnim();
    AnimationItem* GetAnimFromSuffix(System::String* suffix);
    bool IsAnimPlaying(OrrinEngine::Animation* animation, bool includeInOut);
    bool DebugIsAnimPlaying(OrrinEngine::Animation* animation, bool includeInOut);
    void SetAnimGroupSpeed(float speed);

    AnimationItem* animIn = nullptr;
    AnimationItem* anim = nullptr;
    AnimationItem* animOut = nullptr;
    AnimationItem* activeAnim = nullptr;
    AnimationGrouping* linkedAnim = nullptr;
    int32_t nextAnimVariation = -1;
    System::Collections::Generic::List<AnimationItem*>* variations = nullptr;
    System::Collections::Generic::List<float>* variationWeighting = nullptr;
    ShuffleBag<int32_t>* weightShuffle = nullptr;
};

class AnimationManager : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(AnimationManager)
public:
    using Dictionary = System::Collections::Generic::Dictionary<System::String*, AnimationGrouping*>;

    AnimationManager();
    void Start() { LoadAnimsIntoDictionary(); }
    void LoadAnimsIntoDictionary();
    void PreLoadAnimation();
    void PlayAnimation(System::String* name, bool instant);
    void PlayAnimationInstant(System::String* name) { PlayAnimation(name, true); }
    void PlayAnimation(ePLayType type, System::String* name);
    void PlayAnimation(ePLayType type, AnimationItem* item);
    // Base name and role suffix; the suffix is null for a main name. A name without "_" raises the runtime's
    // argument-out-of-range error.
    static ScriptRuntime::ArrayOf<System::String*>* GetAnimationNameAndSuffix(System::String* name);
    AnimationGrouping* FindAnimation(System::String* key);
    bool AnimationExists(System::String* key) { return FindAnimation(key) != nullptr; }
    OrrinEngine::AnimationClip* FindAnimationClip(System::String* key);
    float GetAnimationLength(System::String* name);
    System::String* get_CurrentAnimation() { return m_CurrentAnimation; }
    void Stop();
    bool IsPlayingAnyAnim();
    bool IsPlaying(System::String* name);
    bool IsPlayingTypeOf(System::String* key);
    void DebugPlaying();
    void ClearQueue() {}

    System::String* m_CurrentAnimation = nullptr;
    System::Collections::Generic::List<AnimationItem*>* m_AnimationList = nullptr;
    Dictionary* m_AnimationDictionary = nullptr;
    OrrinEngine::Animation* m_Animation = nullptr;

private:
    bool HasState(System::String* name);
};

// Scrolls the texture offsets of the object's own material.
class AnimateUVs : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(AnimateUVs)
public:
    AnimateUVs() {}
    void Awake();
    void Update();

    OrrinEngine::Vector2 speed;
    OrrinEngine::Vector2 _offset;
    bool hasBumpMap = true;
    OrrinEngine::Material* targetMaterial = nullptr;
};

}
