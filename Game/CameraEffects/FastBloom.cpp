#include "Game/CameraEffects/FastBloom.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/ScriptAttributes.h"

SCRIPT_DEFINE_ENUM_TABLE(Game, FastBloomResolution, "", "FastBloom/Resolution", Game::GetScriptImage,
                         GRUM_ENUM_FastBloomResolution)
SCRIPT_DEFINE_ENUM_TABLE(Game, FastBloomBlurType, "", "FastBloom/BlurType", Game::GetScriptImage,
                         GRUM_ENUM_FastBloomBlurType)

SCRIPT_DEFINE_CLASS(Game::FastBloom, OrrinEngine::ScriptBehaviour, "", "FastBloom", Game::GetScriptImage)
{
    using OrrinEngine::RangeAttribute;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Camera>());
    SCRIPT_FIELD(threshhold).Attribute<RangeAttribute>(0.0f, 1.5f);
    SCRIPT_FIELD(intensity).Attribute<RangeAttribute>(0.0f, 2.5f);
    SCRIPT_FIELD(blurSize).Attribute<RangeAttribute>(0.25f, 5.5f);
    SCRIPT_FIELD(resolution);
    SCRIPT_FIELD(blurIterations).Attribute<RangeAttribute>(1.0f, 4.0f);
    SCRIPT_FIELD(blurType);
    SCRIPT_FIELD(fastBloomShader);
    SCRIPT_FIELD(fastBloomMaterial, ScriptRuntime::kFieldPrivate);
}
