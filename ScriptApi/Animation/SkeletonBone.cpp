/*
 * Describes the SkeletonBone record to the script runtime, field by field, and has no behaviour of
 * its own.
 */
#include "ScriptApi/Animation/SkeletonBone.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/OrrinEngineImage.h"

SCRIPT_DEFINE_STRUCT(OrrinEngine, SkeletonBone, "OrrinEngine", "SkeletonBone", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SkeletonBone;
    // Registered without the private flag, under the same names as the C++ members; scripts see
    // the fields directly, with no accessors.
    builder.Field<&SkeletonBone::name>("name");
    builder.Field<&SkeletonBone::position>("position");
    builder.Field<&SkeletonBone::rotation>("rotation");
    builder.Field<&SkeletonBone::scale>("scale");
    builder.Field<&SkeletonBone::transformModified>("transformModified");
}
