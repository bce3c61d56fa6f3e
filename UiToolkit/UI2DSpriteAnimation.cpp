/*
 * Steps an index through an array of frames and hands the current frame to a sprite renderer or a
 * sprite widget. Play enables the component and shows the current frame, Update moves the index
 * once the due time in mUpdate has passed, and UpdateSprite both shows the frame and sets the next
 * due time. The sign of framerate gives the direction, and zero holds the current frame.
 */
#include "UiToolkit/UI2DSpriteAnimation.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Sprite.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Time.h"
#include "UiToolkit/UI2DSprite.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cmath>

namespace UiToolkit
{

int32_t UI2DSpriteAnimation::FrameCount()
{
    return frames != nullptr ? frames->get_Length() : 0;
}

float UI2DSpriteAnimation::Now()
{
    return ignoreTimeScale ? OrrinEngine::Time::get_unscaledTime() : OrrinEngine::Time::get_time();
}

void UI2DSpriteAnimation::Play()
{
    if (FrameCount() == 0)
        return;
    if (!get_enabled() && !loop)
    {
        // A finished one-shot starts again from its first frame.
        const int32_t next = framerate > 0 ? mIndex + 1 : mIndex - 1;
        // The index is reset where the next step would leave the array, so a one-shot paused
        // midway goes on from where it stopped. With 4 frames played forwards, index 3 restarts at
        // 0 and index 1 is kept.
        if (next < 0 || next >= FrameCount())
            mIndex = FirstFrame();
    }
    set_enabled(true);
    UpdateSprite();
}

void UI2DSpriteAnimation::ResetToBeginning()
{
    mIndex = FirstFrame();
    UpdateSprite();
}

void UI2DSpriteAnimation::Update()
{
    const int32_t count = FrameCount();
    if (count == 0)
    {
        set_enabled(false);
        return;
    }
    if (framerate == 0)
        return;
    const float t = Now();
    if (t <= mUpdate)
        return;
    mUpdate = t;
    int32_t next = framerate > 0 ? mIndex + 1 : mIndex - 1;
    if (!loop && (next < 0 || next >= count))
    {
        set_enabled(false);
        return;
    }
    // A loop wraps at both ends: with 4 frames, -1 becomes 3 and 4 becomes 0. Repeating the step
    // also brings back an index left far outside by a shorter array.
    while (next < 0)
        next += count;
    while (next >= count)
        next -= count;
    mIndex = next;
    UpdateSprite();
}

void UI2DSpriteAnimation::UpdateSprite()
{
    if (!Exists(mOrrinSprite) && !Exists(mDoruSprite))
    {
        mOrrinSprite = get_gameObject()->GetComponent<OrrinEngine::SpriteRenderer>().Get();
        mDoruSprite = get_gameObject()->GetComponent<UI2DSprite>().Get();
        if (!Exists(mOrrinSprite) && !Exists(mDoruSprite))
        {
            set_enabled(false);
            return;
        }
    }
    // The due time counts from now, so a late update delays the later frames instead of skipping
    // any. A rate of 20 or -20 gives 0.05 seconds.
    if (framerate != 0)
        mUpdate = Now() + std::fabs(1.0f / float(framerate));
    // A reset with no frames and a negative rate leaves -1 here.
    if (mIndex < 0 || mIndex >= FrameCount())
        return;
    OrrinEngine::Sprite* frame = (*frames)[mIndex];
    if (Exists(mOrrinSprite))
        mOrrinSprite->set_sprite(frame);
    else
        mDoruSprite->nextSprite = frame;
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UI2DSpriteAnimation, OrrinEngine::ScriptBehaviour, "", "UI2DSpriteAnimation",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(framerate);
    SCRIPT_FIELD(ignoreTimeScale);
    SCRIPT_FIELD(loop);
    SCRIPT_FIELD(frames);
    SCRIPT_FIELD(mOrrinSprite, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mDoruSprite, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mIndex, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mUpdate, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(get_framesPerSecond);
    SCRIPT_METHOD(set_framesPerSecond);
    SCRIPT_METHOD(Play);
    SCRIPT_METHOD(Pause);
    SCRIPT_METHOD(ResetToBeginning);
    SCRIPT_METHOD(UpdateSprite);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(Update, kMethodPrivate);
}
