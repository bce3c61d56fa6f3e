/*
 * Plays the atlas sprites that share a name prefix as frames, in sorted order. RebuildSpriteList
 * gathers the names, Update collects time and moves mIndex, and ShowFrame hands the current name
 * to the sprite. Update does not refresh the list, so a changed atlas needs another rebuild.
 */
#include "UiToolkit/UISpriteAnimation.h"

#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Application.h"
#include "UiToolkit/RealTime.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UISpriteData.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

UISpriteAnimation::UISpriteAnimation()
{
    mPrefix = System::String::GetEmpty();
    mSpriteNames = ScriptRuntime::New<NameList>();
}

void UISpriteAnimation::set_namePrefix(System::String* value)
{
    if (System::String::op_Equality(mPrefix, value))
        return;
    mPrefix = value;
    RebuildSpriteList();
}

void UISpriteAnimation::RebuildSpriteList()
{
    if (!Exists(mSprite))
        mSprite = get_gameObject()->GetComponent<UISprite>().Get();
    // Cleared before the checks, so a missing sprite or atlas leaves an empty list and Update
    // stays idle.
    mSpriteNames->Clear();
    if (!Exists(mSprite) || !Exists(mSprite->get_atlas()))
        return;
    ScriptRuntime::Ref<System::Collections::Generic::List<UISpriteData*>> sprites = mSprite->get_atlas()->get_spriteList();
    for (int32_t i = 0; i < sprites->get_Count(); ++i)
    {
        UISpriteData* sprite = sprites->get_Item(i);
        if (IsEmpty(mPrefix) || sprite->name->StartsWith(mPrefix))
            mSpriteNames->Add(sprite->name);
    }
    // The order is that of text, not numbers: walk10 comes before walk2, so frame numbers need
    // leading zeros.
    mSpriteNames->Sort();
}

// Needs an existing sprite and an mIndex within the list.
void UISpriteAnimation::ShowFrame()
{
    mSprite->set_spriteName(mSpriteNames->get_Item(mIndex));
    if (mSnap)
        mSprite->MakePixelPerfect();
}

void UISpriteAnimation::Update()
{
    // One frame alone has nothing to alternate with, and the mFPS test keeps the division below
    // valid.
    if (!mActive || mSpriteNames->get_Count() < 2 || !OrrinEngine::Application::get_isPlaying() || mFPS <= 0)
        return;
    mDelta += RealTime::get_deltaTime();
    const float rate = 1.0f / float(mFPS);
    if (mDelta <= rate)
        return;
    // The remainder carries over: at 10 frames a second, 0.13 leaves 0.03. A long delay is caught
    // up one frame per update.
    mDelta = rate > 0.0f ? mDelta - rate : 0.0f;
    if (++mIndex >= mSpriteNames->get_Count())
    {
        mIndex = 0;
        // Without looping, playback stops here and ShowFrame is skipped, so the last frame stays
        // visible although mIndex is already 0.
        mActive = mLoop;
    }
    if (mActive)
        ShowFrame();
}

void UISpriteAnimation::ResetToBeginning()
{
    // mDelta is kept, so time already collected counts towards the first step.
    mActive = true;
    mIndex = 0;
    if (Exists(mSprite) && mSpriteNames->get_Count() > 0)
        ShowFrame();
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UISpriteAnimation, OrrinEngine::ScriptBehaviour, "", "UISpriteAnimation",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(mFPS, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mPrefix, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mLoop, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mSnap, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    // The playback state and name list are not stored, so the list must be rebuilt after loading
    // before anything plays.
    SCRIPT_FIELD(mSprite, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mDelta, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mIndex, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mActive, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mSpriteNames, kFieldFamily | kFieldNotSerialized);
    SCRIPT_METHOD(get_frames);
    SCRIPT_METHOD(get_framesPerSecond);
    SCRIPT_METHOD(set_framesPerSecond);
    SCRIPT_METHOD(get_namePrefix);
    SCRIPT_METHOD(set_namePrefix);
    SCRIPT_METHOD(get_loop);
    SCRIPT_METHOD(set_loop);
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(RebuildSpriteList);
    SCRIPT_METHOD(Play);
    SCRIPT_METHOD(Pause);
    SCRIPT_METHOD(ResetToBeginning);
}
