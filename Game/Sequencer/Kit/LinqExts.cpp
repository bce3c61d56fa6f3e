/*
 * Lists the generic sequence and array helpers for the script runtime, with the bodies left to the
 * templates in the header. A signature here writes Object* wherever the real one depends on the
 * type parameter, while plain integers stay as they are.
 */
#include "Game/Sequencer/Kit/LinqExts.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"

// The helpers are compiled where they are used; the classes list their generic definitions.

SCRIPT_DEFINE_CLASS_FLAGS(RevuRizad::Shared::LinqExts, System::Object, "RevuRizad.Shared", "LinqExts",
                          Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    using System::Object;
    builder.GenericMethod<Object*()>("Empty", 1, ScriptRuntime::kMethodPublic | ScriptRuntime::kMethodStatic);
    builder.GenericMethod<Object*(Object*)>("FromItems", 1,
                                            ScriptRuntime::kMethodPublic | ScriptRuntime::kMethodStatic);
    builder.GenericMethod<void(Object*, Object*)>("Each", 1,
                                                  ScriptRuntime::kMethodPublic | ScriptRuntime::kMethodStatic);
    // Both forms of Each look alike once erased: they differ in the delegate's type, with or
    // without an index, and that is written as Object* too.
    builder.GenericMethod<void(Object*, Object*)>("Each", 1,
                                                  ScriptRuntime::kMethodPublic | ScriptRuntime::kMethodStatic);
}

SCRIPT_DEFINE_CLASS_FLAGS(RevuRizad::Shared::ArrayExtensions, System::Object, "RevuRizad.Shared", "ArrayExtensions",
                          Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    using System::Object;
    builder.GenericMethod<Object*(Object*, int32_t, int32_t)>(
        "SubArray", 1, ScriptRuntime::kMethodPublic | ScriptRuntime::kMethodStatic);
    // The second Object* is the fill value, whose type is the array's element type.
    builder.GenericMethod<void(Object*, Object*)>("Populate", 1,
                                                  ScriptRuntime::kMethodPublic | ScriptRuntime::kMethodStatic);
}
