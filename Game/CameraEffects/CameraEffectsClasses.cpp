/*
 * Requests the ClassOf entry of the bent-world controller, the fast bloom and the bloom's two
 * enums, dropping the results, to declare them.
 */
#include "Game/CameraEffects/CameraEffectsClasses.h"

#include "Game/CameraEffects/BentWorld_GlobalController.h"
#include "Game/CameraEffects/FastBloom.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

void DeclareCameraEffectsClasses()
{
    ScriptRuntime::ClassOf<BentWorld_GlobalController>();
    ScriptRuntime::ClassOf<FastBloomResolution>();
    ScriptRuntime::ClassOf<FastBloomBlurType>();
    ScriptRuntime::ClassOf<FastBloom>();
}

}
