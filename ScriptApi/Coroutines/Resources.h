#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"

namespace System
{
class Array;
class String;
} // namespace System

namespace OrrinEngine
{

class Object;
class AsyncOperation;

// Access to the objects the engine has loaded or can load by path.
class Resources : public System::Object
{
    SCRIPT_CLASS(Resources)
public:
    static OrrinEngine::Object* Load(System::String* path, System::Type* systemTypeInstance);
    static OrrinEngine::Object* Load(System::String* path);
    template <class T>
    static T* Load(System::String* path)
    {
        return static_cast<T*>(Load(path, ScriptRuntime::TypeObjectOf<T>()));
    }
    // Everything loaded, assets and inactive objects included.
    static System::Array* FindObjectsOfTypeAll(System::Type* type);
    static OrrinEngine::Object* GetBuiltinResource(System::Type* type, System::String* path);
    static void UnloadAsset(OrrinEngine::Object* assetToUnload);
    static AsyncOperation* UnloadUnusedAssets();
};

}
