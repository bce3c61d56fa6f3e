/*
 * Describes the kit's platform services to the script runtime, so that script code can find them
 * by namespace and name in the game's script image. A service is registered as a pair: an
 * interface block gives the signatures, and a class block names that interface and binds the C++
 * members. Static factories then hand the helpers out through getters and keep them in cached
 * fields. The services' own work is not done here. These blocks follow the declarations in the
 * header, so a member added, renamed or retyped there needs the matching line here.
 */
#include "Game/Sequencer/Kit/PlatformSpecific.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/File.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Invoke.h"

#include <vector>

// The sequencer kit's platform helpers as the script runtime sees them.

#define GRUM_KIT_REFLECTION_METHODS()                                                                                  \
    SCRIPT_METHOD(IsAssignableFrom);                                                                                   \
    SCRIPT_METHOD(IsEnum);                                                                                             \
    SCRIPT_METHOD(GetProperty);                                                                                        \
    SCRIPT_METHOD(GetMethod);                                                                                          \
    SCRIPT_METHOD(GetField);                                                                                           \
    SCRIPT_METHOD(IsValueType);                                                                                        \
    SCRIPT_METHOD(GetBaseTypes)

// Nine methods, against six in the interface of the same short name under
// RevuRizad.Shared.PlatformSpecific. The three extra ones are the non-public look-ups.
SCRIPT_DEFINE_INTERFACE(RevuRizad::Shared::IReflectionHelper, "RevuRizad.Shared", "IReflectionHelper", Game::GetScriptImage)
{
    using System::Reflection::FieldInfo;
    using System::Reflection::MethodInfo;
    using System::Reflection::PropertyInfo;
    builder.AbstractMethod<bool(System::Type*, System::Type*)>("IsAssignableFrom");
    builder.AbstractMethod<bool(System::Type*)>("IsEnum");
    // An abstract method has no C++ body to take a signature from, so the signature is written out
    // by hand. It must agree with the header: the type to search comes first, then the member
    // name.
    builder.AbstractMethod<PropertyInfo*(System::Type*, System::String*)>("GetProperty");
    builder.AbstractMethod<PropertyInfo*(System::Type*, System::String*)>("GetNonPublicInstanceProperty");
    builder.AbstractMethod<MethodInfo*(System::Type*, System::String*)>("GetMethod");
    builder.AbstractMethod<MethodInfo*(System::Type*, System::String*)>("GetNonPublicStaticMethod");
    builder.AbstractMethod<FieldInfo*(System::Type*, System::String*)>("GetField");
    builder.AbstractMethod<FieldInfo*(System::Type*, System::String*)>("GetNonPublicInstanceField");
    builder.AbstractMethod<bool(System::Type*)>("IsValueType");
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::ReflectionHelper, System::Object, "RevuRizad.Shared", "ReflectionHelper",
                    Game::GetScriptImage)
{
    builder.Implements<RevuRizad::Shared::IReflectionHelper>();
    // The macro holds the seven methods that both ReflectionHelper classes declare. GetBaseTypes
    // is among them though neither interface lists it: it is static, so callers reach it through
    // the class and not through an interface pointer.
    GRUM_KIT_REFLECTION_METHODS();
    // These three stay out of the shared macro because the other ReflectionHelper has no such
    // members, and naming them there would not compile.
    SCRIPT_METHOD(GetNonPublicInstanceProperty);
    SCRIPT_METHOD(GetNonPublicStaticMethod);
    SCRIPT_METHOD(GetNonPublicInstanceField);
}

SCRIPT_DEFINE_INTERFACE(RevuRizad::Shared::IIOHelper, "RevuRizad.Shared", "IIOHelper", Game::GetScriptImage)
{
    builder.AbstractMethod<bool(System::String*)>("FileExists");
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::IOHelper, System::Object, "RevuRizad.Shared", "IOHelper", Game::GetScriptImage)
{
    builder.Implements<RevuRizad::Shared::IIOHelper>();
    SCRIPT_METHOD(FileExists);
}

// A delegate type derives from MulticastDelegate instead of Object and is sealed, which is why
// this block uses the form that takes explicit flags.
SCRIPT_DEFINE_CLASS_FLAGS(RevuRizad::Shared::UpdateListener, System::MulticastDelegate, "RevuRizad.Shared",
                          "UpdateListener", Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // Gives the delegate its call signature, no arguments and no result. The C++ class derives
    // from the same DelegateOf<void()>, so the two must change together.
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<RevuRizad::Shared::UpdateListener>(builder.GetClass());
}

SCRIPT_DEFINE_INTERFACE(RevuRizad::Shared::IOrrinEditorHelper, "RevuRizad.Shared", "IOrrinEditorHelper",
                        Game::GetScriptImage)
{
    builder.AbstractMethod<void(RevuRizad::Shared::UpdateListener*)>("AddUpdateListener");
    builder.AbstractMethod<void(RevuRizad::Shared::UpdateListener*)>("RemoveUpdateListener");
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::OrrinEditorHelper, System::Object, "RevuRizad.Shared", "OrrinEditorHelper",
                    Game::GetScriptImage)
{
    // Both methods are bound although their bodies are empty. Script code that subscribes to
    // editor updates still finds them and runs on, but the listener it passes is not stored and
    // gets no call from here.
    builder.Implements<RevuRizad::Shared::IOrrinEditorHelper>();
    SCRIPT_METHOD(AddUpdateListener);
    SCRIPT_METHOD(RemoveUpdateListener);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::PlatformSpecificFactory, System::Object, "RevuRizad.Shared",
                    "PlatformSpecificFactory", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::Shared::PlatformSpecificFactory;
    // The fields are bound by the address of the C++ statics, and are marked private for script
    // although C++ declares them public. Script code is meant to go through the getters below.
    builder.StaticField<&Self::cachedReflectionType>("cachedReflectionType", kFieldPrivate);
    builder.StaticField<&Self::cachedReflectionHelper>("cachedReflectionHelper", kFieldPrivate);
    builder.StaticField<&Self::cachedIOType>("cachedIOType", kFieldPrivate);
    builder.StaticField<&Self::cachedIOHelper>("cachedIOHelper", kFieldPrivate);
    builder.StaticField<&Self::cachedOrrinEditorType>("cachedOrrinEditorType", kFieldPrivate);
    builder.StaticField<&Self::cachedOrrinEditorHelper>("cachedOrrinEditorHelper", kFieldPrivate);
    SCRIPT_METHOD(get_ReflectionHelper);
    // The setters have empty bodies, so assigning a helper from script is accepted and has no
    // effect: the cached helper stays as it was.
    SCRIPT_METHOD(set_ReflectionHelper);
    SCRIPT_METHOD(get_IOHelper);
    SCRIPT_METHOD(set_IOHelper);
    SCRIPT_METHOD(get_OrrinEditorHelper);
    SCRIPT_METHOD(set_OrrinEditorHelper);
}

SCRIPT_DEFINE_INTERFACE(RevuRizad::Shared::IOpen, "RevuRizad.Shared", "IOpen", Game::GetScriptImage)
{
    builder.AbstractMethod<void(System::String*)>("OpenFolderToDisplayFile");
}

// The three openers differ in name alone. Each implements IOpen with a body that does nothing, so
// a call through the interface returns without opening a folder.
SCRIPT_DEFINE_CLASS(RevuRizad::Shared::LinuxOpen, System::Object, "RevuRizad.Shared", "LinuxOpen", Game::GetScriptImage)
{
    builder.Implements<RevuRizad::Shared::IOpen>();
    SCRIPT_METHOD(OpenFolderToDisplayFile);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::OSXOpen, System::Object, "RevuRizad.Shared", "OSXOpen", Game::GetScriptImage)
{
    builder.Implements<RevuRizad::Shared::IOpen>();
    SCRIPT_METHOD(OpenFolderToDisplayFile);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::WinOpen, System::Object, "RevuRizad.Shared", "WinOpen", Game::GetScriptImage)
{
    builder.Implements<RevuRizad::Shared::IOpen>();
    SCRIPT_METHOD(OpenFolderToDisplayFile);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::OpenFactory, System::Object, "RevuRizad.Shared", "OpenFactory",
                    Game::GetScriptImage)
{
    // Script code should ask PlatformCanOpen before CreateOpen. The answer here is a constant
    // false, which keeps such a caller away from the creating call.
    SCRIPT_METHOD(PlatformCanOpen);
    SCRIPT_METHOD(CreateOpen);
}

// The namespace text is what sets this interface apart from the one registered earlier under the
// same short name in the same image. The C++ types are unrelated too, so a helper of one cannot be
// passed as the other.
SCRIPT_DEFINE_INTERFACE(RevuRizad::Shared::PlatformSpecific::IReflectionHelper, "RevuRizad.Shared.PlatformSpecific",
                        "IReflectionHelper", Game::GetScriptImage)
{
    using System::Reflection::FieldInfo;
    using System::Reflection::MethodInfo;
    using System::Reflection::PropertyInfo;
    builder.AbstractMethod<bool(System::Type*, System::Type*)>("IsAssignableFrom");
    builder.AbstractMethod<bool(System::Type*)>("IsEnum");
    builder.AbstractMethod<PropertyInfo*(System::Type*, System::String*)>("GetProperty");
    builder.AbstractMethod<MethodInfo*(System::Type*, System::String*)>("GetMethod");
    builder.AbstractMethod<FieldInfo*(System::Type*, System::String*)>("GetField");
    builder.AbstractMethod<bool(System::Type*)>("IsValueType");
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::PlatformSpecific::ReflectionHelper, System::Object,
                    "RevuRizad.Shared.PlatformSpecific", "ReflectionHelper", Game::GetScriptImage)
{
    builder.Implements<RevuRizad::Shared::PlatformSpecific::IReflectionHelper>();
    // The seven shared methods are the whole class here: the six of its interface and the static
    // GetBaseTypes.
    GRUM_KIT_REFLECTION_METHODS();
}

// Its getter returns the IReflectionHelper of this namespace, the one with six methods, so callers
// that need the non-public look-ups must use PlatformSpecificFactory. The setter is empty here as
// well.
SCRIPT_DEFINE_CLASS(RevuRizad::Shared::PlatformSpecific::ReflectionFactory, System::Object,
                    "RevuRizad.Shared.PlatformSpecific", "ReflectionFactory", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::Shared::PlatformSpecific::ReflectionFactory;
    builder.StaticField<&Self::cachedType>("cachedType", kFieldPrivate);
    builder.StaticField<&Self::cachedInstance>("cachedInstance", kFieldPrivate);
    SCRIPT_METHOD(get_ReflectionHelper);
    SCRIPT_METHOD(set_ReflectionHelper);
}
