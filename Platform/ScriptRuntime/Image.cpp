/*
 * Keeps the process-wide list of images and, for each image, an index of its classes by full name.
 * Static initialisers queue class declarations through AddImageMember, and DefineImage puts an
 * image on the list without declaring anything. The first FindClass on an image populates it once,
 * by its populate function or else from the queued members, and AddClass fills the index that the
 * lookup then reads. One mutex guards the image list, and each image has its own for its index.
 */
#include "Platform/ScriptRuntime/Image.h"

#include "Platform/ScriptRuntime/Metadata.h"

#include <algorithm>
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

// Never destroyed, so lookups made while other statics are torn down at exit still find the
// registry.
ImageRegistry& ImageTable()
{
    static ImageRegistry* s_Registry = new ImageRegistry;
    return *s_Registry;
}

struct ImageMember
{
    Image* (*accessor)();
    const char* nameSpace;
    const char* name;
    Class* (*declare)();
};

// Filled by static initialisers, before main, so it is made on first use and never destroyed.
std::vector<ImageMember>& ImageMembers()
{
    static std::vector<ImageMember>* s_Members = new std::vector<ImageMember>;
    return *s_Members;
}

// By full name, so the order does not depend on the order the linker put the definitions in.
void DeclareImageMembers(Image* image)
{
    std::vector<ImageMember> members;
    for (const ImageMember& member : ImageMembers())
        if (member.accessor == image->accessor)
            members.push_back(member);
    std::stable_sort(members.begin(), members.end(), [](const ImageMember& a, const ImageMember& b) {
        // An empty namespace compares lowest, so classes without one are declared first.
        const int byNamespace = std::strcmp(a.nameSpace, b.nameSpace);
        return byNamespace != 0 ? byNamespace < 0 : std::strcmp(a.name, b.name) < 0;
    });
    for (const ImageMember& member : members)
        member.declare();
}

// Strips one ending, case-sensitively: "corlib.dll" gives "corlib", while a bare ".dll" stays
// whole because something must remain before the ending.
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
    // Other threads wait here until the first has finished populating, so none sees a half-filled
    // index. Populating must not look up a class in this same image, as it would enter the same
    // once flag again.
    std::call_once(populated, [this] {
        if (populate)
            populate();
        else if (accessor)
            DeclareImageMembers(this);
    });
}

void Image::AddClass(Class* klass)
{
    std::lock_guard<std::mutex> lock(mutex);
    std::string key = klass->nameSpace && *klass->nameSpace ? std::string(klass->nameSpace) + "." + klass->name
                                                             : std::string(klass->name);
    // For a repeated full name emplace keeps the first class in the index, while the list below
    // receives both.
    classesByFullName.emplace(std::move(key), klass);
    classes.push_back(klass);
}

Class* Image::FindClass(const char* nameSpace, const char* name)
{
    if (!name)
        return nullptr;
    // Done before the lock is taken, since AddClass locks the same non-recursive mutex when
    // populating registers classes.
    EnsurePopulated();
    std::string key = nameSpace && *nameSpace ? std::string(nameSpace) + "." + name : std::string(name);
    std::lock_guard<std::mutex> lock(mutex);
    auto found = classesByFullName.find(key);
    return found == classesByFullName.end() ? nullptr : found->second;
}

Image* DefineImage(const char* name, Image* (*accessor)(), void (*populate)())
{
    Image* image = NewPermanent<Image>();
    image->name = name;
    image->accessor = accessor;
    image->populate = populate;
    ImageRegistry& registry = ImageTable();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // Published only after its fields are set, so a thread that finds the image under the lock
    // sees it complete.
    registry.images.push_back(image);
    return image;
}

bool AddImageMember(Image* (*accessor)(), const char* nameSpace, const char* name, Class* (*declare)())
{
    ImageMembers().push_back({accessor, nameSpace ? nameSpace : "", name ? name : "", declare});
    return true;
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
