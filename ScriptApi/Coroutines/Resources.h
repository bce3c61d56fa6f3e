#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"

namespace System
{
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
    // Null stays null; else a new array of T holding every element cast to T (a wrong element raises
    // InvalidCastException).
    template <class T>
    static ScriptRuntime::ArrayOf<T*>* ConvertObjects(System::Array* objects)
    {
        if (objects == nullptr)
            return nullptr;
        const int32_t length = objects->get_Length();
        ScriptRuntime::ArrayOf<T*>* converted = ScriptRuntime::ArrayOf<T*>::New(length);
        for (int32_t i = 0; i < length; ++i)
            (*converted)[i] = ScriptRuntime::Cast<T>(
                *static_cast<System::Object**>(objects->GetElementAddress(i, int32_t(sizeof(void*)))));
        return converted;
    }
    static OrrinEngine::Object* GetBuiltinResource(System::Type* type, System::String* path);
    static void UnloadAsset(OrrinEngine::Object* assetToUnload);
    static AsyncOperation* UnloadUnusedAssets();
};

}
