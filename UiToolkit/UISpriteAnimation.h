#pragma once

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/Behaviour.h"

// Flips the sprite widget on its object through the atlas sprites whose names start with a prefix, in sorted
// name order, on real time.

namespace UiToolkit
{

class UISprite;

class UISpriteAnimation : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UISpriteAnimation)
public:
    using NameList = System::Collections::Generic::List<System::String*>;
    UISpriteAnimation();

    int32_t get_frames() { return mSpriteNames->get_Count(); }
    int32_t get_framesPerSecond() { return mFPS; }
    void set_framesPerSecond(int32_t value) { mFPS = value; }
    System::String* get_namePrefix() { return mPrefix; }
    void set_namePrefix(System::String* value);
    bool get_loop() { return mLoop; }
    void set_loop(bool value) { mLoop = value; }
    bool get_isPlaying() { return mActive; }

    void Start() { RebuildSpriteList(); }
    // At most one frame a frame; a longer delta carries over.
    void Update();
    void RebuildSpriteList();
    void Play() { mActive = true; }
    void Pause() { mActive = false; }
    void ResetToBeginning();

    int32_t mFPS = 30;
    System::String* mPrefix = nullptr;
    bool mLoop = true;
    bool mSnap = true;
    UISprite* mSprite = nullptr;
    float mDelta = 0.0f;
    int32_t mIndex = 0;
    bool mActive = true;
    NameList* mSpriteNames = nullptr;

private:
    void ShowFrame();
};

}
