/*
 * Declares the script types of the shared game code by calling ScriptRuntime::ClassOf for one type
 * after another. The results are dropped, because the calls are made for the declaration and not
 * for the class they return. The includes supply the C++ types that the template arguments name,
 * so declaring a further type here takes its header above and a line in the function.
 */
#include "Game/Shared/SharedClasses.h"

#include "Game/Shared/AccountExtensions.h"
#include "Game/Shared/AnimationManager.h"
#include "Game/Shared/AudioPool.h"
#include "Game/Shared/CFX_SpawnSystem.h"
#include "Game/Shared/Containers.h"
#include "Game/Shared/DebugUtilities.h"
#include "Game/Shared/DeveloperComponents.h"
#include "Game/Shared/EffectsManager.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/FxMath.h"
#include "Game/Shared/InstantiateTester.h"
#include "Game/Shared/IntegerAnimCurve.h"
#include "Game/Shared/JSONBuilder.h"
#include "Game/Shared/Motion.h"
#include "Game/Shared/MusicBehaviour.h"
#include "Game/Shared/ParticleEffectComponents.h"
#include "Game/Shared/PerformanceDetector.h"
#include "Game/Shared/PhysicsDebugger.h"
#include "Game/Shared/PlaySFX.h"
#include "Game/Shared/RenderTransition.h"
#include "Game/Shared/DebugCameraFXManager.h"
#include "Game/Shared/OptimisationManager.h"
#include "Game/Shared/SingletonScriptBehaviour.h"
#include "Game/Shared/SingletonUIPanel.h"
#include "Game/Shared/UISingletonScreen.h"
#include "Game/Shared/TransitionList.h"
#include "Game/Shared/UIBase.h"
#include "Game/Shared/UIUtil.h"
#include "Game/Shared/LeaderboardBase.h"
#include "Game/Shared/UserBase.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

// The list names types and not strings, so renaming or removing a listed type stops the build here
// and does not surface at run time.
void DeclareSharedClasses()
{
    // This is the plain base whose script name is "SingletonScriptBehaviour". The C++ template of
    // that name has no script class of its own; each concrete singleton brings its own definition
    // and names this base as its parent.
    ScriptRuntime::ClassOf<SingletonBehaviourBase>();
    ScriptRuntime::ClassOf<UIBaseCore>();
    ScriptRuntime::ClassOf<SingletonUIPanelBase>();
    ScriptRuntime::ClassOf<UISingletonScreenBase>();
    ScriptRuntime::ClassOf<OptimisationControl>();
    ScriptRuntime::ClassOf<OptimisationManager>();
    ScriptRuntime::ClassOf<DebugCameraFXManager>();
    // A nested type is named through its enclosing class and gets a call of its own beside that
    // class, as PerformanceDetector::Settings does further down.
    ScriptRuntime::ClassOf<UIBaseCore::PanelChanged>();
    ScriptRuntime::ClassOf<UIUtil>();
    ScriptRuntime::ClassOf<UserBaseCore>();
    ScriptRuntime::ClassOf<LeaderboardBaseCore>();
    ScriptRuntime::ClassOf<InvokeObject>();
    ScriptRuntime::ClassOf<YieldTimer>();
    ScriptRuntime::ClassOf<JSONBuilder>();
    ScriptRuntime::ClassOf<TimedScoreUpdate>();
    ScriptRuntime::ClassOf<DebugWatch>();
    ScriptRuntime::ClassOf<IValidatable>();
    ScriptRuntime::ClassOf<ValidationException>();
    ScriptRuntime::ClassOf<Motion>();
    ScriptRuntime::ClassOf<MotionQuadratic>();
    ScriptRuntime::ClassOf<MotionCubic>();
    ScriptRuntime::ClassOf<IntegerKeyframe>();
    ScriptRuntime::ClassOf<SmoothCameraOrbit>();
    ScriptRuntime::ClassOf<AlignBonesToSpline>();
    ScriptRuntime::ClassOf<Point>();
    ScriptRuntime::ClassOf<SplineMode>();
    ScriptRuntime::ClassOf<Spline>();
    ScriptRuntime::ClassOf<TestBehaviour>();
    ScriptRuntime::ClassOf<InstantiateTester>();
    ScriptRuntime::ClassOf<IntegerAnimCurve>();
    ScriptRuntime::ClassOf<IntegerAnimCurveAttribute>();
    ScriptRuntime::ClassOf<FxMathAnimCurveAttribute>();
    ScriptRuntime::ClassOf<Rotate>();
    ScriptRuntime::ClassOf<FxMathFloat>();
    ScriptRuntime::ClassOf<FxMathRange>();
    ScriptRuntime::ClassOf<FxMathTest>();
    ScriptRuntime::ClassOf<PerformanceLevel>();
    ScriptRuntime::ClassOf<PerformanceSetting>();
    ScriptRuntime::ClassOf<PerformanceThresholdMode>();
    ScriptRuntime::ClassOf<PerformanceDetector::Settings>();
    ScriptRuntime::ClassOf<PerformanceDetector>();
    ScriptRuntime::ClassOf<PerformanceThreshold>();
    ScriptRuntime::ClassOf<DateTimeProperty>();
    ScriptRuntime::ClassOf<EnumFlagsAttribute>();
    ScriptRuntime::ClassOf<Note>();
    ScriptRuntime::ClassOf<ProxyPrefab>();
    ScriptRuntime::ClassOf<AudioPoolClip>();
    ScriptRuntime::ClassOf<AudioPoolRandomClip>();
    ScriptRuntime::ClassOf<AudioPoolClipTimed>();
    ScriptRuntime::ClassOf<AudioPoolManager>();
    // Music and eAmbient are also the types of the m_Music and m_Ambient fields in TransitionList,
    // so a change to either reaches the zone records as well.
    ScriptRuntime::ClassOf<Music>();
    ScriptRuntime::ClassOf<eAmbient>();
    ScriptRuntime::ClassOf<ePauseState>();
    ScriptRuntime::ClassOf<eMusicState>();
    ScriptRuntime::ClassOf<MusicBehaviour>();
    ScriptRuntime::ClassOf<ePLayType>();
    ScriptRuntime::ClassOf<AnimationItem>();
    ScriptRuntime::ClassOf<AnimationGrouping>();
    ScriptRuntime::ClassOf<AnimationManager>();
    ScriptRuntime::ClassOf<AnimateUVs>();
    // These two are plain System::Object records, not behaviours, and their definitions mark them
    // as serialisable.
    ScriptRuntime::ClassOf<TransitionData>();
    ScriptRuntime::ClassOf<TransitionList>();
    ScriptRuntime::ClassOf<EffectsManager>();
    ScriptRuntime::ClassOf<RenderTransition>();
    // The debugger's pool is an array of CapsuleCastQuery, and it adds those components to new
    // game objects itself, so the two classes belong together.
    ScriptRuntime::ClassOf<CapsuleCastQuery>();
    ScriptRuntime::ClassOf<PhysicsDebugger>();
    ScriptRuntime::ClassOf<PlaySFX>();
    // The CFX_, CFX2_ and CFX3_ prefixes mark separate C++ types even where the rest of the name
    // is equal, as with the two AutoRotate classes below. Each needs its own line, and one cannot
    // stand in for the other.
    ScriptRuntime::ClassOf<CFX_AutoStopLoopedEffect>();
    ScriptRuntime::ClassOf<CFX3_AutoStopLoopedEffect>();
    ScriptRuntime::ClassOf<CFX2_AutoRotate>();
    ScriptRuntime::ClassOf<CFX_AutoRotate>();
    ScriptRuntime::ClassOf<CFX_AutoDestructParticles>();
    ScriptRuntime::ClassOf<CFX_AutodestructWhenNoChildren>();
    ScriptRuntime::ClassOf<CFX_InspectorHelp>();
    ScriptRuntime::ClassOf<CFX_LightFlicker>();
    ScriptRuntime::ClassOf<CFX_LightIntensityFade>();
    ScriptRuntime::ClassOf<CFX_ParticlesThreadFix>();
    ScriptRuntime::ClassOf<CFX_SpawnSystem>();
}

}
