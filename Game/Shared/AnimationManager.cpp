/*
 * Sorts a flat list of named clips into groups of intro, main clip, outro and variants, and plays
 * them in sequence on an Animation component. LoadAnimsIntoDictionary splits each name into group
 * key and role, then PreLoadAnimations adds the clips as states and builds the table that weights
 * the variants. Playing by name finds nothing until the dictionary exists, and it also needs the
 * states on the component. m_CurrentAnimation links one play request to the next, so that the
 * outgoing group can finish with its outro. A separate component scrolls texture offsets each
 * frame.
 */
#include "Game/Shared/AnimationManager.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Time.h"

#include <cmath>
#include <string>

namespace Game
{

using OrrinEngine::Animation;
using OrrinEngine::AnimationState;
using ScriptRuntime::Ref;
using System::String;
using ItemList = System::Collections::Generic::List<AnimationItem*>;
using WeightList = System::Collections::Generic::List<float>;

namespace
{
// Null text matches nothing. Only the beginning counts and case is ignored, so "In", "IN2" and
// "Inside" all pass for "in".
bool AnimStartsWith(String* text, const char* prefix)
{
    return text && text->StartsWith(String::New(prefix), System::StringComparison::InvariantCultureIgnoreCase);
}

bool AnimIsRoleSuffix(String* suffix)
{
    return AnimStartsWith(suffix, "in") || AnimStartsWith(suffix, "out") || AnimStartsWith(suffix, "variant");
}

// n counts from 1, so the first variant of Hero_Run is Hero_Run_Variant1.
String* AnimVariantName(String* key, int32_t n)
{
    return String::New(Ref<String>(key)->ToUtf8() + "_Variant" + std::to_string(n));
}

// Name, clip and weighting stay the item's own.
void AnimCopyTimings(AnimationItem* from, AnimationItem* to)
{
    to->m_Loop = from->m_Loop;
    to->m_Speed = from->m_Speed;
    to->m_BlendTime = from->m_BlendTime;
}

// Asks by the item's own m_Name, whereas PreLoadAnimations names states after the group key. The
// two must agree, so the first variant of Hero_Run should itself be called Hero_Run_Variant1.
bool AnimItemPlaying(Animation* animation, AnimationItem* item)
{
    return Ref<Animation>(animation)->IsPlaying(Ref<AnimationItem>(item)->m_Name);
}
}

AnimationGrouping::AnimationGrouping()
    : variations(ScriptRuntime::New<ItemList>()), variationWeighting(ScriptRuntime::New<WeightList>())
{
}

// The suffix picks the slot, and whatever is not a variant, intro or outro becomes the main clip.
// Clips may arrive in any order.
void AnimationGrouping::AddAnim(AnimationItem* item, String* suffix)
{
    Ref<AnimationItem> added(item);
    if (AnimStartsWith(suffix, "variant"))
    {
        // If the main clip is not here yet, the variant gets its timings when the main branch
        // below runs.
        if (anim)
            AnimCopyTimings(anim, added.Get());
        variations->Add(added.Get());
        variationWeighting->Add(added->m_variantWeighting);
    }
    else if (AnimStartsWith(suffix, "in"))
    {
        animIn = added.Get();
        if (!activeAnim)
            activeAnim = added.Get();
    }
    else if (AnimStartsWith(suffix, "out"))
    {
        animOut = added.Get();
        if (!activeAnim)
            activeAnim = added.Get();
    }
    else
    {
        anim = added.Get();
        activeAnim = added.Get();
        variationWeighting->Add(added->m_variantWeighting);
        // Variants always share the main clip's wrap mode, speed and blend time.
        for (int32_t i = 0; i < variations->get_Count(); ++i)
            AnimCopyTimings(anim, (*variations)[i]);
    }
}

// Returns true when no clip is left in the group. An item found among the variants is taken from
// there only, and the named slots are not looked at.
bool AnimationGrouping::removeAnim(AnimationItem* item)
{
    if (!variations->Remove(item))
    {
        if (animIn == item)
            animIn = nullptr;
        if (anim == item)
            anim = nullptr;
        if (animOut == item)
            animOut = nullptr;
        if (activeAnim == item)
            activeAnim = nullptr;
    }
    return !animIn && !anim && !animOut && variations->get_Count() == 0;
}

// Run this after all groups are in the dictionary, as the link may point to one created later. A
// name that matches no group leaves linkedAnim null.
void AnimationGrouping::LookupLinkedAnim(AnimationManager* manager)
{
    if (anim && anim->linkedAnimName)
        linkedAnim = Ref<AnimationManager>(manager)->FindAnimation(anim->linkedAnimName);
}

void AnimationGrouping::PreLoadAnimation(Animation* animation, AnimationItem* item, String* stateName)
{
    Ref<Animation> player(animation);
    Ref<AnimationItem> entry(item);
    // An existing state is left as it is, so preloading a second time adds nothing.
    if (player->get_Item(stateName) || !OrrinEngine::Object::op_Implicit(entry->m_Clip))
        return;
    player->AddClip(entry->m_Clip, stateName);
    // The state can be looked up only after AddClip has created it, hence the second get_Item.
    Ref<AnimationState>(player->get_Item(stateName))->set_wrapMode(entry->m_Loop);
    player->Play(stateName, OrrinEngine::PlayMode::StopAll);
}

void AnimationGrouping::PreLoadAnimations(Animation* animation, String* key)
{
    if (animIn)
        PreLoadAnimation(animation, animIn, String::Concat(key, String::New("_In")));
    if (anim)
        PreLoadAnimation(animation, anim, key);
    if (animOut)
        PreLoadAnimation(animation, animOut, String::Concat(key, String::New("_Out")));
    for (int32_t i = 0; i < variations->get_Count(); ++i)
        PreLoadAnimation(animation, (*variations)[i], AnimVariantName(key, i + 1));
    // Without variants or a main clip there is nothing to choose between; weightShuffle is not
    // built, and GetRandomAnim falls back on the main clip.
    if (variations->get_Count() == 0 || !anim)
        return;
    float total = anim->m_variantWeighting;
    for (int32_t i = 0; i < variations->get_Count(); ++i)
        total += (*variations)[i]->m_variantWeighting;
    // Ten slots share out the chances: 0 stands for the main clip and i + 1 for variant i. Weights
    // of 2 for the main clip and 1 for each of two variants total 4, so k starts at 5, the
    // variants take slots 5-6 and 7-8, and slot 9 stays 0. Rounding leftovers thus go to the main
    // clip, and a variant with less than a tenth of the total gets no slot.
    auto* table = ScriptRuntime::ArrayOf<int32_t>::New(10);
    int32_t k = int32_t(std::floor(10.0f * anim->m_variantWeighting / total));
    for (int32_t i = 0; i < variations->get_Count(); ++i)
    {
        const int32_t t = int32_t(std::floor(10.0f * (*variations)[i]->m_variantWeighting / total));
        for (int32_t s = k; s < k + t && s < 10; ++s)
            table->Data()[s] = i + 1;
        k += t;
    }
    weightShuffle = ScriptRuntime::New<ShuffleBag<int32_t>>(table);
}

// Picks the main clip or a variant by weight. A value other than -1 in nextAnimVariation was left
// by a linked group and is used once in place of a draw.
AnimationItem* AnimationGrouping::GetRandomAnim()
{
    if (!weightShuffle)
        return anim;
    int32_t v = nextAnimVariation;
    if (v != -1)
        nextAnimVariation = -1;
    else
        v = weightShuffle->Next();
    // Hands the choice on, so that the linked group plays the variant of the same number next. It
    // must therefore have at least as many variants as this one.
    if (linkedAnim)
        linkedAnim->nextAnimVariation = v;
    // Variant numbers start at 1 and list positions at 0: v = 2 means variations[1].
    return v == 0 ? anim : (*variations)[v - 1];
}

AnimationItem* AnimationGrouping::GetAnimFromSuffix(String* suffix)
{
    if (AnimStartsWith(suffix, "in"))
        return animIn;
    if (AnimStartsWith(suffix, "out"))
        return animOut;
    // A variant suffix ends up here too and gives the main clip.
    return anim;
}

// Expects a main clip in the group; intro and outro may be absent. With includeInOut false, a
// group still in its intro does not count as playing.
bool AnimationGrouping::IsAnimPlaying(Animation* animation, bool includeInOut)
{
    if (includeInOut && ((animIn && AnimItemPlaying(animation, animIn)) || (animOut && AnimItemPlaying(animation, animOut))))
        return true;
    if (AnimItemPlaying(animation, anim))
        return true;
    for (int32_t i = 0; i < variations->get_Count(); ++i)
        if (AnimItemPlaying(animation, (*variations)[i]))
            return true;
    return false;
}

// Gives the same answer as IsAnimPlaying but logs the names it finds. A playing main clip ends the
// search, so variants are logged only when it is not playing.
bool AnimationGrouping::DebugIsAnimPlaying(Animation* animation, bool includeInOut)
{
    auto log = [](AnimationItem* item) {
        OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(item->m_Name));
    };
    bool playing = false;
    if (includeInOut)
        for (AnimationItem* item : {animIn, animOut})
            if (item && AnimItemPlaying(animation, item))
            {
                log(item);
                playing = true;
            }
    if (AnimItemPlaying(animation, anim))
    {
        log(anim);
        return true;
    }
    for (int32_t i = 0; i < variations->get_Count(); ++i)
        if (AnimItemPlaying(animation, (*variations)[i]))
        {
            log((*variations)[i]);
            playing = true;
        }
    return playing;
}

// Changes the items only. The component sees the new speed when PlayAnimation next copies m_Speed
// to the state, so a clip already running keeps its pace.
void AnimationGrouping::SetAnimGroupSpeed(float speed)
{
    for (AnimationItem* item : {animIn, anim, animOut})
        if (item)
            item->m_Speed = speed;
    for (int32_t i = 0; i < variations->get_Count(); ++i)
        (*variations)[i]->m_Speed = speed;
}

AnimationManager::AnimationManager() : m_CurrentAnimation(String::New(""))
{
}

// Splits at the last underscore, but only if a role follows: "Hero_Run_In" gives "Hero_Run" and
// "In", while "Hero_Run" stays whole with a null suffix. A name without an underscore raises an
// exception, so main clips need one as well.
ScriptRuntime::ArrayOf<String*>* AnimationManager::GetAnimationNameAndSuffix(String* name)
{
    Ref<String> full(name);
    const int32_t cut = full->LastIndexOf(u'_');
    if (cut < 0)
        ScriptRuntime::RaiseArgumentOutOfRangeException("length", "Length cannot be less than zero.");
    auto* parts = ScriptRuntime::ArrayOf<String*>::New(2);
    String* suffix = full->Substring(cut + 1);
    if (AnimIsRoleSuffix(suffix))
    {
        parts->Data()[0] = full->Substring(0, cut);
        parts->Data()[1] = suffix;
    }
    else
        parts->Data()[0] = full.Get();
    return parts;
}

// Uses up m_AnimationList: the items live on in their groups and the list is dropped. A later call
// without a new list keeps the dictionary, and an empty list creates none.
void AnimationManager::LoadAnimsIntoDictionary()
{
    if (m_AnimationList && m_AnimationList->get_Count() >= 1)
    {
        m_AnimationDictionary = ScriptRuntime::New<Dictionary>();
        for (int32_t i = 0; i < m_AnimationList->get_Count(); ++i)
        {
            AnimationItem* item = (*m_AnimationList)[i];
            auto* parts = GetAnimationNameAndSuffix(Ref<AnimationItem>(item)->m_Name);
            AnimationGrouping* set = nullptr;
            if (!m_AnimationDictionary->TryGetValue((*parts)[0], set))
            {
                set = ScriptRuntime::New<AnimationGrouping>();
                m_AnimationDictionary->Add((*parts)[0], set);
            }
            set->AddAnim(item, (*parts)[1] ? (*parts)[1] : String::New(""));
        }
        // A separate pass, because links can be resolved only once every group has been added.
        for (AnimationGrouping* set : *m_AnimationDictionary->get_Values())
            set->LookupLinkedAnim(this);
    }
    m_AnimationList = nullptr;
}

void AnimationManager::PreLoadAnimation()
{
    if (!m_AnimationDictionary)
        LoadAnimsIntoDictionary();
    // Without a component the groups are still built, and a later call can register their clips.
    if (!m_AnimationDictionary || !OrrinEngine::Object::op_Implicit(m_Animation))
        return;
    m_AnimationDictionary->ForEach(
        [this](String* const& key, AnimationGrouping* const& set) { set->PreLoadAnimations(m_Animation, key); });
}

// Takes a group key, not a clip name: Hero_Run is found, but its intro Hero_Run_In is not a key of
// its own. A null key or a missing dictionary gives null.
AnimationGrouping* AnimationManager::FindAnimation(String* key)
{
    AnimationGrouping* set = nullptr;
    if (m_AnimationDictionary && key)
        m_AnimationDictionary->TryGetValue(key, set);
    return set;
}

OrrinEngine::AnimationClip* AnimationManager::FindAnimationClip(String* key)
{
    AnimationGrouping* set = FindAnimation(key);
    return set ? Ref<AnimationItem>(set->anim)->m_Clip : nullptr;
}

bool AnimationManager::HasState(String* name)
{
    return Ref<Animation>(m_Animation)->get_Item(name) != nullptr;
}

// This is the clip's own length, with the state's speed left out of account; an unknown state
// gives 0.
float AnimationManager::GetAnimationLength(String* name)
{
    AnimationState* state = Ref<Animation>(m_Animation)->get_Item(name);
    if (!state)
        return 0.0f;
    return Ref<OrrinEngine::AnimationClip>(state->get_clip())->get_length();
}

// The role is cut off and the main clip played, so asking for Hero_Run_Out starts Hero_Run.
void AnimationManager::PlayAnimation(ePLayType type, String* name)
{
    auto* parts = GetAnimationNameAndSuffix(name);
    AnimationGrouping* set = FindAnimation((*parts)[0]);
    if (set && set->anim)
        PlayAnimation(type, set->anim);
}

void AnimationManager::PlayAnimation(ePLayType type, AnimationItem* item)
{
    Ref<Animation> player(m_Animation);
    Ref<AnimationItem> entry(item);
    AnimationState* state = player->get_Item(entry->m_Name);
    if (!state)
    {
        OrrinEngine::Debug::LogWarning(reinterpret_cast<System::Object*>(String::New("reference not found")));
        return;
    }
    // Set on every play, so changes made to the item since preloading take effect now.
    state->set_wrapMode(entry->m_Loop);
    state->set_speed(entry->m_Speed);
    // With nothing running there is nothing to blend from or queue behind, so the request becomes
    // a plain Play.
    if (!player->get_isPlaying())
        type = ePLayType::Play;
    switch (type)
    {
    case ePLayType::Play:
        player->Play(entry->m_Name);
        break;
    case ePLayType::CrossFade:
        player->CrossFade(entry->m_Name, entry->m_BlendTime);
        break;
    case ePLayType::Queue:
        player->PlayQueued(entry->m_Name);
        break;
    case ePLayType::CrossFadeQueue:
        player->CrossFadeQueued(entry->m_Name, entry->m_BlendTime);
        break;
    }
}

// Leaves the current group through its outro, enters the new one through its intro, then plays the
// main clip or a variant. The instant flag skips the outro and starts the first clip without a
// blend.
void AnimationManager::PlayAnimation(String* name, bool instant)
{
    if (!OrrinEngine::Object::op_Implicit(m_Animation))
        return;
    auto* parts = GetAnimationNameAndSuffix(name);
    AnimationGrouping* next = FindAnimation((*parts)[0]);
    if (!next)
        return;
    AnimationGrouping* previous = FindAnimation(m_CurrentAnimation);
    // A previous group whose main clip and variants have all ended has no outro left to play, so
    // it is forgotten.
    if (previous && !previous->IsAnimPlaying(m_Animation, false))
    {
        previous = nullptr;
        m_CurrentAnimation = String::New("");
    }
    // A known group is not enough; the component must hold a state of exactly this name, which the
    // wrap mode check at the end reads.
    if (!HasState(name))
        return;
    // Stopping first lets a repeated request start over. The previous group stays set, so its
    // outro, if there is one, still comes first.
    if (next->IsAnimPlaying(m_Animation, false) && String::Equals(m_CurrentAnimation, name))
        m_Animation->Stop(name);

    String* nameIn = String::Concat(name, String::New("_In"));
    // Going from Hero_Idle to Hero_Run with an outro and an intro present fades to Hero_Idle_Out,
    // then queues Hero_Run_In and Hero_Run or one of its variants. This test must come before
    // m_CurrentAnimation is overwritten, as it builds the outro's name from it.
    if (!instant && previous && HasState(String::Concat(m_CurrentAnimation, String::New("_Out"))))
    {
        PlayAnimation(ePLayType::CrossFade, previous->animOut);
        m_CurrentAnimation = name;
        if (HasState(nameIn))
        {
            PlayAnimation(ePLayType::Queue, next->animIn);
            PlayAnimation(ePLayType::Queue, next->GetRandomAnim());
        }
        else
            PlayAnimation(ePLayType::CrossFadeQueue, next->GetRandomAnim());
    }
    else
    {
        m_CurrentAnimation = name;
        const ePLayType type = instant ? ePLayType::Play : ePLayType::CrossFade;
        if (HasState(nameIn))
        {
            PlayAnimation(type, next->animIn);
            // The main clip is queued even for an instant start, since playing it directly would
            // cut off the intro.
            PlayAnimation(ePLayType::CrossFadeQueue, next->GetRandomAnim());
        }
        else
            PlayAnimation(type, next->GetRandomAnim());
    }
    String* nameOut = String::Concat(name, String::New("_Out"));
    // Only a clip that plays once reaches an end behind which the outro can be queued; for other
    // wrap modes the outro waits for the next request. Reading the main clip's state also serves
    // variants, which share its wrap mode.
    if (Ref<AnimationState>(m_Animation->get_Item(name))->get_wrapMode() == OrrinEngine::WrapMode::Once &&
        HasState(nameOut))
        PlayAnimation(ePLayType::Queue, next->animOut);
}

void AnimationManager::Stop()
{
    Ref<Animation> player(m_Animation);
    player->set_wrapMode(OrrinEngine::WrapMode::Default);
    player->Stop();
    m_CurrentAnimation = String::New("");
}

bool AnimationManager::IsPlayingAnyAnim()
{
    return Ref<Animation>(m_Animation)->get_isPlaying();
}

bool AnimationManager::IsPlaying(String* name)
{
    return Ref<Animation>(m_Animation)->IsPlaying(name);
}

// Covers the whole group, so Hero_Run counts while Hero_Run_In or a variant plays, whereas
// IsPlaying asks about one state.
bool AnimationManager::IsPlayingTypeOf(String* key)
{
    AnimationGrouping* set = FindAnimation(key);
    return set && set->IsAnimPlaying(m_Animation, true);
}

void AnimationManager::DebugPlaying()
{
    if (!m_AnimationDictionary)
        return;
    for (AnimationGrouping* set : *m_AnimationDictionary->get_Values())
        set->DebugIsAnimPlaying(m_Animation, true);
}

void AnimateUVs::Awake()
{
    auto* renderer = reinterpret_cast<OrrinEngine::Renderer*>(GetComponent(ScriptRuntime::TypeObjectOf<OrrinEngine::Renderer>()));
    // Fetched once, so a material assigned to the renderer later is not picked up.
    targetMaterial = reinterpret_cast<OrrinEngine::Material*>(Ref<OrrinEngine::Renderer>(renderer)->get_material());
}

void AnimateUVs::Update()
{
    const float dt = OrrinEngine::Time::get_deltaTime();
    _offset = OrrinEngine::Vector2(_offset.x + speed.x * dt, _offset.y + speed.y * dt);
    // Keeps the offset small, so that float precision does not fade over a long session. A
    // repeating texture looks the same a whole unit away, so going from 1.05 to 0.05 does not
    // show. One pass takes off at most 1 per axis.
    for (float* c : {&_offset.x, &_offset.y})
    {
        if (*c > 1)
            *c -= 1;
        else if (*c < -1)
            *c += 1;
    }
    Ref<OrrinEngine::Material> material(targetMaterial);
    material->SetTextureOffset(String::New("_MainTex"), _offset);
    // The same offset keeps the relief aligned with the main texture.
    if (hasBumpMap)
        material->SetTextureOffset(String::New("_BumpMap"), _offset);
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, ePLayType, "", "ePLayType", Game::GetScriptImage, GRUM_ENUM_ePLayType)

SCRIPT_DEFINE_CLASS_FLAGS(Game::AnimationItem, System::Object, "", "AnimationItem", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(m_Name);
    SCRIPT_FIELD(m_Clip);
    SCRIPT_FIELD(m_BlendTime);
    SCRIPT_FIELD(m_Loop);
    SCRIPT_FIELD(m_Speed);
    SCRIPT_FIELD(m_variantWeighting);
    SCRIPT_FIELD(linkedAnimName);
}

SCRIPT_DEFINE_CLASS(Game::AnimationGrouping, System::Object, "", "AnimationGrouping", Game::GetScriptImage)
{
    SCRIPT_FIELD(animIn);
    SCRIPT_FIELD(anim);
    SCRIPT_FIELD(animOut);
    SCRIPT_FIELD(activeAnim);
    SCRIPT_FIELD(linkedAnim);
    SCRIPT_FIELD(nextAnimVariation);
    SCRIPT_FIELD(variations);
    SCRIPT_FIELD(variationWeighting);
    SCRIPT_FIELD(weightShuffle);
    SCRIPT_METHOD(AddAnim);
    SCRIPT_METHOD(removeAnim);
    SCRIPT_METHOD(LookupLinkedAnim);
    SCRIPT_METHOD(PreLoadAnimation);
    SCRIPT_METHOD(PreLoadAnimations);
    SCRIPT_METHOD(GetRandomAnim);
    SCRIPT_METHOD(GetAnimFromSuffix);
    SCRIPT_METHOD(IsAnimPlaying);
    SCRIPT_METHOD(DebugIsAnimPlaying);
    SCRIPT_METHOD(SetAnimGroupSpeed);
}

SCRIPT_DEFINE_CLASS(Game::AnimationManager, OrrinEngine::ScriptBehaviour, "", "AnimationManager", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Game::AnimationManager;
    using System::String;
    SCRIPT_FIELD(m_CurrentAnimation, kFieldPrivate);
    SCRIPT_FIELD(m_AnimationList);
    // Left out of serialization, as LoadAnimsIntoDictionary rebuilds it from m_AnimationList.
    SCRIPT_FIELD(m_AnimationDictionary, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Animation);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(PreLoadAnimation);
    // PlayAnimation is overloaded, so each cast names the signature whose address is meant;
    // without it the template argument would be ambiguous.
    builder.Method<static_cast<void (AnimationManager::*)(String*, bool)>(&AnimationManager::PlayAnimation)>(
        "PlayAnimation");
    builder.Method<static_cast<void (AnimationManager::*)(Game::ePLayType, String*)>(&AnimationManager::PlayAnimation)>(
        "PlayAnimation");
    builder.Method<static_cast<void (AnimationManager::*)(Game::ePLayType, Game::AnimationItem*)>(
        &AnimationManager::PlayAnimation)>("PlayAnimation");
    SCRIPT_METHOD(PlayAnimationInstant);
    SCRIPT_METHOD(GetAnimationNameAndSuffix);
    SCRIPT_METHOD(FindAnimation);
    SCRIPT_METHOD(AnimationExists);
    SCRIPT_METHOD(FindAnimationClip);
    SCRIPT_METHOD(GetAnimationLength);
    SCRIPT_METHOD(get_CurrentAnimation);
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(IsPlayingAnyAnim);
    SCRIPT_METHOD(IsPlaying);
    SCRIPT_METHOD(IsPlayingTypeOf);
    SCRIPT_METHOD(DebugPlaying);
    SCRIPT_METHOD(ClearQueue);
}

SCRIPT_DEFINE_CLASS(Game::AnimateUVs, OrrinEngine::ScriptBehaviour, "", "AnimateUVs", Game::GetScriptImage)
{
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(_offset, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(hasBumpMap);
    SCRIPT_FIELD(targetMaterial, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}
