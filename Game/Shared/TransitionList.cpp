/*
 * Copies one zone's look into another record and registers both transition records with the script
 * runtime. CopyFrom and the script definition each list the fields by hand, so a new field in
 * TransitionList has to be added to both, or it will be left out of copies or stay unknown to
 * scripts.
 */
#include "Game/Shared/TransitionList.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Rendering/Material.h"

void Game::TransitionList::CopyFrom(TransitionList* other)
{
    // With a null source this record keeps its present values; they are not reset to defaults.
    if (!other)
        return;
    zoneName = other->zoneName;
    // Colours, vectors, numbers and flags are copied by value, so later changes to one record do
    // not reach the other.
    fogActive = other->fogActive;
    fogColor = other->fogColor;
    fogDensity = other->fogDensity;
    fogStart = other->fogStart;
    fogEnd = other->fogEnd;
    fog2Color = other->fog2Color;
    fog2Density = other->fog2Density;
    fog2Start = other->fog2Start;
    fog2End = other->fog2End;
    // Only the pointer is copied: editing this material through one record changes it for the
    // other too, while assigning a new material affects one record alone.
    skyQuadMaterial = other->skyQuadMaterial;
    skyQuadUVTiling = other->skyQuadUVTiling;
    skyQuadUVOffset = other->skyQuadUVOffset;
    ambientLightColor = other->ambientLightColor;
    cameraClearColor = other->cameraClearColor;
    bloomThresholdMin = other->bloomThresholdMin;
    bloomIntensityMin = other->bloomIntensityMin;
    bloomThresholdMax = other->bloomThresholdMax;
    bloomIntensityMax = other->bloomIntensityMax;
    undergroundBool = other->undergroundBool;
    // Shared in the same way as the material.
    BloomCurve = other->BloomCurve;
    bloomTime = other->bloomTime;
    m_Music = other->m_Music;
    m_Ambient = other->m_Ambient;
}

// The serialisable flag is given explicitly here because the type derives from System::Object and
// not from a behaviour.
SCRIPT_DEFINE_CLASS_FLAGS(Game::TransitionData, System::Object, "", "TransitionData", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(lengthMeters);
    SCRIPT_FIELD(transitionCurve);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::TransitionList, System::Object, "", "TransitionList", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(zoneName);
    SCRIPT_FIELD(fogActive);
    SCRIPT_FIELD(fogColor);
    SCRIPT_FIELD(fogDensity);
    SCRIPT_FIELD(fogStart);
    SCRIPT_FIELD(fogEnd);
    SCRIPT_FIELD(fog2Color);
    SCRIPT_FIELD(fog2Density);
    SCRIPT_FIELD(fog2Start);
    SCRIPT_FIELD(fog2End);
    SCRIPT_FIELD(skyQuadMaterial);
    SCRIPT_FIELD(skyQuadUVTiling);
    SCRIPT_FIELD(skyQuadUVOffset);
    SCRIPT_FIELD(ambientLightColor);
    SCRIPT_FIELD(cameraClearColor);
    SCRIPT_FIELD(bloomThresholdMin);
    SCRIPT_FIELD(bloomIntensityMin);
    SCRIPT_FIELD(bloomThresholdMax);
    SCRIPT_FIELD(bloomIntensityMax);
    SCRIPT_FIELD(undergroundBool);
    SCRIPT_FIELD(BloomCurve);
    SCRIPT_FIELD(bloomTime);
    SCRIPT_FIELD(m_Music);
    SCRIPT_FIELD(m_Ambient);
    SCRIPT_METHOD(CopyFrom);
}
