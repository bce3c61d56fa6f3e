#include "ScriptApi/OrrinEngineImage.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Core/Object.h"
#include "ScriptApi/GUI/GUIClasses.h"
#include "ScriptApi/GUI/GUIElement.h"
#include "ScriptApi/GenericStack.h"
#include "ScriptApi/Maths/MathsClasses.h"
#include "ScriptApi/OrrinException.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Rendering/RenderingClasses.h"
#include "ScriptApi/Text/TextClasses.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Security.h"
#include "ScriptApi/Services/ServicesClasses.h"
#include "ScriptApi/StackTraceUtility.h"
#include "ScriptApi/TrackedReference.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine
{

namespace
{
template <class... T>
void Declare()
{
    (ScriptRuntime::ClassOf<T>(), ...);
}

// Every class of the assembly, so that lookups by name find them.
void PopulateOrrinEngine()
{
    Declare<StackTraceUtility, OrrinException, TrackedReference, Security, PropertyAttribute, TooltipAttribute,
            SpaceAttribute, HeaderAttribute, RangeAttribute, MultilineAttribute, TextAreaAttribute,
            SelectionBaseAttribute, SerializeField, Internal::DefaultValueAttribute, Internal::ExcludeFromDocsAttribute,
            Serialization::FormerlySerializedAsAttribute, OrrinEngineInternal::TypeInferenceRuleAttribute,
            OrrinEngineInternal::TypeInferenceRules, OrrinEngineInternal::GenericStack>();
    DeclareCoreClasses();
    DeclareAssetClasses();
    DeclareAudioClasses();
    DeclareAnimationClasses();
    DeclareAnimationCurveClasses();
    DeclareCoroutineClasses();
    DeclareGUIClasses();
    DeclareGUIElementClasses();
    DeclareBehaviourScriptClasses();
    DeclareMathsClasses();
    DeclarePhysicsClasses();
    DeclareParticleClasses();
    DeclareRenderingClasses();
    DeclareServicesClasses();
    DeclareTextClasses();
    DeclareTransformClasses();
}
}

SCRIPT_DEFINE_IMAGE(GetScriptImage, "OrrinEngine.dll", PopulateOrrinEngine)

}
