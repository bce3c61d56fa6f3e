#pragma once

#include "ScriptApi/Core/Behaviour.h"

// A diagnostic behaviour: it watches what the Animator or Animation on its game object drives beyond transforms
// (its children's first material, their materials' values in the renderer's own properties or in its own copy of
// the material, a sprite, a blend shape, a script's enabled flag and the children's active flags) and logs each
// change once, so a headless run shows clips reaching the renderers', scripts' and game objects' own bindings in a
// level. Given a clip, it poses its object with that clip once at Start (GameObject.SampleAnimation) instead of
// leaving it to a player.

namespace OrrinEngine
{

class AnimationClip;

class AnimatedBindingLogger : public ScriptBehaviour
{
    SCRIPT_CLASS(AnimatedBindingLogger)
public:
    void Start();
    void LateUpdate();

    // Serialized: the clip sampled at Start, none to sample nothing, and its time.
    AnimationClip* sampleClip = nullptr;
    float sampleTime = 0.0f;

private:
    // What the children held at Start: instance IDs, and the enabled flag as 0 or 1.
    int32_t m_Material = 0;
    int32_t m_Sprite = 0;
    int32_t m_Enabled = 0;
    bool m_MaterialLogged = false;
    bool m_TintLogged = false;
    bool m_SpriteLogged = false;
    bool m_EnabledLogged = false;
    bool m_DeactivationLogged = false;
    bool m_OffsetLogged = false;
    bool m_FloatLogged = false;
    bool m_BlendShapeLogged = false;
};

}
