#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Sprite;
class SpriteRenderer;
}

// Plays engine sprites as a flip-book on the object's engine sprite renderer or engine-sprite widget. Playing
// means enabled: a non-looping animation disables itself at its last frame (its first when playing backwards).

namespace UiToolkit
{

class UI2DSprite;

class UI2DSpriteAnimation : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UI2DSpriteAnimation)
public:
    UI2DSpriteAnimation() {}

    bool get_isPlaying() { return get_enabled(); }
    int32_t get_framesPerSecond() { return framerate; }
    void set_framesPerSecond(int32_t value) { framerate = value; }

    void Play();
    void Pause() { set_enabled(false); }
    void ResetToBeginning();
    void Start() { Play(); }
    // At most one frame a frame, once its due time has passed.
    void Update();
    void UpdateSprite();

    int32_t framerate = 20;
    bool ignoreTimeScale = true;
    bool loop = true;
    ScriptRuntime::ArrayOf<OrrinEngine::Sprite*>* frames = nullptr;
    OrrinEngine::SpriteRenderer* mOrrinSprite = nullptr;
    UI2DSprite* mDoruSprite = nullptr;
    int32_t mIndex = 0;
    float mUpdate = 0.0f;

private:
    int32_t FrameCount();
    int32_t FirstFrame() { return framerate < 0 ? FrameCount() - 1 : 0; }
    float Now();
};

}
