#include "Platform/ScriptRuntime/Image.h"

#include "Platform/ScriptRuntime/Metadata.h"

#include <cstring>

namespace ScriptRuntime
{

namespace
{
struct ImageRegistry
{
    std::mutex mutex;
    std::vector<Image*> images;
};

ImageRegistry& ImageTable()
{
    static ImageRegistry* s_Registry = new ImageRegistry;
    return *s_Registry;
}

std::string BaseName(const char* name)
{
    std::string text(name);
    for (const char* ending : {".dll", ".exe"})
    {
        size_t length = std::strlen(ending);
        if (text.size() > length && text.compare(text.size() - length, length, ending) == 0)
            return text.substr(0, text.size() - length);
    }
    return text;
}
}

void Image::EnsurePopulated()
{
    std::call_once(populated, [this] {
        if (populate)
            populate();
    });
}

void Image::AddClass(Class* klass)
{
    std::lock_guard<std::mutex> lock(mutex);
    std::string key = klass->nameSpace && *klass->nameSpace ? std::string(klass->nameSpace) + "." + klass->name
                                                             : std::string(klass->name);
    classesByFullName.emplace(std::move(key), klass);
    classes.push_back(klass);
}

Class* Image::FindClass(const char* nameSpace, const char* name)
{
    if (!name)
        return nullptr;
    EnsurePopulated();
    std::string key = nameSpace && *nameSpace ? std::string(nameSpace) + "." + name : std::string(name);
    std::lock_guard<std::mutex> lock(mutex);
    auto found = classesByFullName.find(key);
    return found == classesByFullName.end() ? nullptr : found->second;
}

Image* DefineImage(const char* name, void (*populate)())
{
    Image* image = NewPermanent<Image>();
    image->name = name;
    image->populate = populate;
    ImageRegistry& registry = ImageTable();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.images.push_back(image);
    return image;
}

Image* FindImage(const char* name)
{
    if (!name || !*name)
        return nullptr;
    std::string wanted = BaseName(name);
    ImageRegistry& registry = ImageTable();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (Image* image : registry.images)
        if (BaseName(image->name) == wanted)
            return image;
    return nullptr;
}

std::vector<Image*> GetImages()
{
    ImageRegistry& registry = ImageTable();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.images;
}

}
