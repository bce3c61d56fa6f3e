#pragma once

#include "Game/Shared/MusicBehaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector2.h"

namespace OrrinEngine
{
class AnimationCurve;
class Material;
}

// The records of the zone effects: how a transition blends over the run, and the look of one zone.

namespace Game
{

class TransitionData : public System::Object
{
    SCRIPT_CLASS(TransitionData)
public:
    TransitionData() {}

    // Metres of unscaled travelled distance.
    float lengthMeters = 0;
    // Progress 0..1 along the length to the blend factor.
    OrrinEngine::AnimationCurve* transitionCurve = nullptr;
};

class TransitionList : public System::Object
{
    SCRIPT_CLASS(TransitionList)
public:
    TransitionList() {}

    // Every field of the other record; the material and the curve stay shared objects. A null source copies nothing.
    void CopyFrom(TransitionList* other);

    System::String* zoneName = nullptr;
    bool fogActive = false;
    OrrinEngine::Color fogColor;
    float fogDensity = 0;
    float fogStart = 0;
    float fogEnd = 0;
    OrrinEngine::Color fog2Color;
    float fog2Density = 0;
    float fog2Start = 0;
    float fog2End = 0;
    OrrinEngine::Material* skyQuadMaterial = nullptr;
    OrrinEngine::Vector2 skyQuadUVTiling = OrrinEngine::Vector2(1, 1);
    OrrinEngine::Vector2 skyQuadUVOffset;
    OrrinEngine::Color ambientLightColor;
    OrrinEngine::Color cameraClearColor;
    float bloomThresholdMin = 0;
    float bloomIntensityMin = 0;
    float bloomThresholdMax = 0;
    float bloomIntensityMax = 0;
    // The bloom follows the distance blend instead of the bloom curve.
    bool undergroundBool = false;
    // The bloom flash over the bloom time.
    OrrinEngine::AnimationCurve* BloomCurve = nullptr;
    float bloomTime = 0;
    Music m_Music = Music::None;
    eAmbient m_Ambient = eAmbient::None;
};

}
