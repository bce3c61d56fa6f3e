#pragma once

#include "Platform/ScriptRuntime/ImageMember.h"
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
    // The image's accessor, which the classes that join it by themselves name (AddImageMember).
    Image* (*accessor)() = nullptr;
    // Lists every class of the image (calls each class's accessor) so lookups by name see them all. Without
    // one the image holds the classes that joined it by themselves, in the order of their full names.
    void (*populate)() = nullptr;
    std::once_flag populated;
    std::mutex mutex;
    std::unordered_map<std::string, Class*> classesByFullName; // "Namespace.Name" or "Name"
    std::vector<Class*> classes;                                // registration order

    void EnsurePopulated();
    void AddClass(Class* klass);
    Class* FindClass(const char* nameSpace, const char* name);
};

std::vector<Image*> GetImages();

}
