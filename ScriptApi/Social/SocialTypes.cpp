/*
 * Registers the social enumerations and the Range struct with the script runtime. The enum tables
 * are built from the same ORRIN_ENUM lists that define the C++ enums, so names and numbers cannot
 * drift apart.
 */
#include "ScriptApi/Social/SocialTypes.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/OrrinEngineImage.h"

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::SocialPlatforms, UserState, "OrrinEngine.SocialPlatforms", "UserState",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_UserState)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::SocialPlatforms, UserScope, "OrrinEngine.SocialPlatforms", "UserScope",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_UserScope)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::SocialPlatforms, TimeScope, "OrrinEngine.SocialPlatforms", "TimeScope",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_TimeScope)

SCRIPT_DEFINE_STRUCT(OrrinEngine::SocialPlatforms, Range, "OrrinEngine.SocialPlatforms", "Range",
                     OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SocialPlatforms::Range;
    // Both fields are registered without the private flag, so script code sees them as public.
    builder.Field<&Range::from>("from");
    builder.Field<&Range::count>("count");
    builder.Constructor<int32_t, int32_t>();
}
