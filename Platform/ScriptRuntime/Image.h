#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// Images group the classes of one assembly ("corlib.dll", "OrrinEngine.dll", the game's own).

namespace ScriptRuntime
{

struct Image
{
    const char* name = nullptr; // "corlib.dll"
    // Lists every class of the image (calls each class's accessor) so lookups by name see them all.
    void (*populate)() = nullptr;
    std::once_flag populated;
    std::mutex mutex;
    std::unordered_map<std::string, Class*> classesByFullName; // "Namespace.Name" or "Name"
    std::vector<Class*> classes;                                // registration order

    void EnsurePopulated();
    void AddClass(Class* klass);
    Class* FindClass(const char* nameSpace, const char* name);
};

// Defines an image on first use and adds it to the list of known images.
Image* DefineImage(const char* name, void (*populate)());
// By name, with or without a ".dll" or ".exe" ending; null when no such image is known.
Image* FindImage(const char* name);
std::vector<Image*> GetImages();
Image* GetCorlibImage();

}

// An image accessor: `Image* Accessor()` that defines the image with its class list on first call.
#define SCRIPT_DEFINE_IMAGE(Accessor, FileName, PopulateFunction)                                      \
    ::ScriptRuntime::Image* Accessor()                                                                 \
    {                                                                                                  \
        static ::ScriptRuntime::Image* const s_Image = ::ScriptRuntime::DefineImage(FileName, &PopulateFunction); \
        return s_Image;                                                                                \
    }
