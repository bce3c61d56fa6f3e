#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace System
{
class String;
class Type;
}
namespace System::Reflection
{
class FieldInfo;
class MethodInfo;
class PropertyInfo;
}
namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The kit's platform services behind one factory: member look-ups by name on the runtime's type descriptions (what
// property keying reaches members through), a file check, the editor's update hooks (there is no editor here, so
// they do nothing) and opening a folder (no platform of this system can).

namespace RevuRizad::Shared
{

using Types = ScriptRuntime::ArrayOf<System::Type*>;

struct IReflectionHelper
{
    SCRIPT_INTERFACE(IReflectionHelper)
    bool IsAssignableFrom(System::Type* first, System::Type* second);
    bool IsEnum(System::Type* type);
    System::Reflection::PropertyInfo* GetProperty(System::Type* type, System::String* name);
    System::Reflection::PropertyInfo* GetNonPublicInstanceProperty(System::Type* type, System::String* name);
    System::Reflection::MethodInfo* GetMethod(System::Type* type, System::String* name);
    System::Reflection::MethodInfo* GetNonPublicStaticMethod(System::Type* type, System::String* name);
    System::Reflection::FieldInfo* GetField(System::Type* type, System::String* name);
    System::Reflection::FieldInfo* GetNonPublicInstanceField(System::Type* type, System::String* name);
    bool IsValueType(System::Type* type);
};

class ReflectionHelper : public System::Object, public IReflectionHelper
{
    SCRIPT_CLASS(ReflectionHelper)
public:
    ReflectionHelper() {}
    bool IsAssignableFrom(System::Type* first, System::Type* second);
    bool IsEnum(System::Type* type);
    // The public member of that name, instance or class; null when there is none.
    System::Reflection::PropertyInfo* GetProperty(System::Type* type, System::String* name);
    System::Reflection::PropertyInfo* GetNonPublicInstanceProperty(System::Type* type, System::String* name);
    System::Reflection::MethodInfo* GetMethod(System::Type* type, System::String* name);
    System::Reflection::MethodInfo* GetNonPublicStaticMethod(System::Type* type, System::String* name);
    System::Reflection::FieldInfo* GetField(System::Type* type, System::String* name);
    System::Reflection::FieldInfo* GetNonPublicInstanceField(System::Type* type, System::String* name);
    bool IsValueType(System::Type* type);
    // The type, its base, that one's base and so on up to the root class.
    static Types* GetBaseTypes(System::Type* type);
};

struct IIOHelper
{
    SCRIPT_INTERFACE(IIOHelper)
    bool FileExists(System::String* file);
};

class IOHelper : public System::Object, public IIOHelper
{
    SCRIPT_CLASS(IOHelper)
public:
    IOHelper() {}
    bool FileExists(System::String* file);
};

class UpdateListener : public ScriptRuntime::DelegateOf<void()>
{
    SCRIPT_CLASS(UpdateListener)
};

struct IOrrinEditorHelper
{
    SCRIPT_INTERFACE(IOrrinEditorHelper)
    void AddUpdateListener(UpdateListener* listener);
    void RemoveUpdateListener(UpdateListener* listener);
};

class OrrinEditorHelper : public System::Object, public IOrrinEditorHelper
{
    SCRIPT_CLASS(OrrinEditorHelper)
public:
    OrrinEditorHelper() {}
    void AddUpdateListener(UpdateListener*) {}
    void RemoveUpdateListener(UpdateListener*) {}
};

// Each service found by its class's full name in the game's script assembly, made once and kept.
class PlatformSpecificFactory : public System::Object
{
    SCRIPT_CLASS(PlatformSpecificFactory)
public:
    static IReflectionHelper* get_ReflectionHelper();
    static void set_ReflectionHelper(IReflectionHelper*) {}
    static IIOHelper* get_IOHelper();
    static void set_IOHelper(IIOHelper*) {}
    static IOrrinEditorHelper* get_OrrinEditorHelper();
    static void set_OrrinEditorHelper(IOrrinEditorHelper*) {}

    static System::Type* cachedReflectionType;
    static IReflectionHelper* cachedReflectionHelper;
    static System::Type* cachedIOType;
    static IIOHelper* cachedIOHelper;
    static System::Type* cachedOrrinEditorType;
    static IOrrinEditorHelper* cachedOrrinEditorHelper;
};

struct IOpen
{
    SCRIPT_INTERFACE(IOpen)
    void OpenFolderToDisplayFile(System::String* filePath);
};

class LinuxOpen : public System::Object, public IOpen
{
    SCRIPT_CLASS(LinuxOpen)
public:
    LinuxOpen() {}
    void OpenFolderToDisplayFile(System::String*) {}
};

class OSXOpen : public System::Object, public IOpen
{
    SCRIPT_CLASS(OSXOpen)
public:
    OSXOpen() {}
    void OpenFolderToDisplayFile(System::String*) {}
};

class WinOpen : public System::Object, public IOpen
{
    SCRIPT_CLASS(WinOpen)
public:
    WinOpen() {}
    void OpenFolderToDisplayFile(System::String*) {}
};

class OpenFactory : public System::Object
{
    SCRIPT_CLASS(OpenFactory)
public:
    static bool PlatformCanOpen() { return false; }
    // Raises: no platform here opens folders.
    static IOpen* CreateOpen();
};

}

namespace RevuRizad::Shared::PlatformSpecific
{

struct IReflectionHelper
{
    SCRIPT_INTERFACE(IReflectionHelper)
    bool IsAssignableFrom(System::Type* first, System::Type* second);
    bool IsEnum(System::Type* type);
    System::Reflection::PropertyInfo* GetProperty(System::Type* type, System::String* name);
    System::Reflection::MethodInfo* GetMethod(System::Type* type, System::String* name);
    System::Reflection::FieldInfo* GetField(System::Type* type, System::String* name);
    bool IsValueType(System::Type* type);
};

// The same look-ups without the non-public forms.
class ReflectionHelper : public System::Object, public IReflectionHelper
{
    SCRIPT_CLASS(ReflectionHelper)
public:
    ReflectionHelper() {}
    bool IsAssignableFrom(System::Type* first, System::Type* second);
    bool IsEnum(System::Type* type);
    System::Reflection::PropertyInfo* GetProperty(System::Type* type, System::String* name);
    System::Reflection::MethodInfo* GetMethod(System::Type* type, System::String* name);
    System::Reflection::FieldInfo* GetField(System::Type* type, System::String* name);
    bool IsValueType(System::Type* type);
    static Types* GetBaseTypes(System::Type* type);
};

// A second factory of a reflection helper, kept for callers of the kit; this system's code uses the one above.
class ReflectionFactory : public System::Object
{
    SCRIPT_CLASS(ReflectionFactory)
public:
    static IReflectionHelper* get_ReflectionHelper();
    static void set_ReflectionHelper(IReflectionHelper*) {}

    static System::Type* cachedType;
    static IReflectionHelper* cachedInstance;
};

}
