#include "Tools/DataBuilder/Content/ClassBuildSteps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/ParserShader.h"
#include "Runtime/Tintora/ShaderParseDriver.h"

namespace
{
// The builder keeps shaders as their text (the player parses them when they load), so the name is read from it.
std::unique_ptr<Tintora::ParserShader> ParseBuiltShader(const Shader& shader)
{
    const std::string& text = shader.GetScriptText();
    ShaderErrors errors;
    return Tintora::ParseShaderSource(text.data(), text.size(), 4, errors);
}

std::string DeclaredShaderName(const Shader& shader)
{
    const std::unique_ptr<Tintora::ParserShader> parsed = ParseBuiltShader(shader);
    return parsed ? parsed->name : std::string();
}

// A stored shader is baked: the player finds its fallback and the shaders its dependencies name only among the
// shaders it lists, so the build lists those of the data.
void ListShaderDependencies(Shader& shader, const std::map<std::string, Shader*>& byName)
{
    const std::unique_ptr<Tintora::ParserShader> parsed = ParseBuiltShader(shader);
    if (!parsed)
        return;
    std::vector<std::string> names;
    if (!parsed->fallbackOff && !parsed->fallback.empty())
        names.push_back(parsed->fallback);
    for (const auto& dependency : parsed->dependencies)
        names.push_back(dependency.second);
    for (const std::string& name : names)
    {
        auto found = byName.find(name);
        if (found == byName.end())
            if (const char* renamed = GetRenamedShaderName(name))
                found = byName.find(renamed);
        if (found == byName.end() || found->second == &shader)
            continue;
        std::vector<PPtr<Shader>>& list = shader.GetDependencies();
        const int id = found->second->GetInstanceID();
        if (std::none_of(list.begin(), list.end(), [id](const PPtr<Shader>& p) { return p.GetInstanceID() == id; }))
            list.push_back(PPtr<Shader>::FromInstanceID(id));
    }
}

template <class Curve>
void SortKeys(Curve& curve)
{
    auto keys = curve.GetKeys();
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    curve.Swap(keys);
    curve.InvalidateCache();
}

// Sources may list keys and events in any order; the player's readers expect ascending times.
void SortClipForStorage(AnimationClip& clip)
{
    for (auto& record : clip.GetRotationCurves())
        SortKeys(record.curve);
    for (auto& record : clip.GetPositionCurves())
        SortKeys(record.curve);
    for (auto& record : clip.GetScaleCurves())
        SortKeys(record.curve);
    for (auto& record : clip.GetFloatCurves())
        SortKeys(record.curve);
    const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    for (auto& record : clip.GetPPtrCurves())
        std::stable_sort(record.curve.begin(), record.curve.end(), byTime);
    std::stable_sort(clip.GetEvents().begin(), clip.GetEvents().end(), byTime);
    clip.ClipWasModified(false);
}
} // namespace

void CompleteBuiltObject(Object& object)
{
    if (auto* manager = dynamic_pptr_cast<ScriptingManager>(&object))
    {
        // The builder's assemblies lack common classes the content never uses; the player reports those, the
        // builder would fail on them.
        manager->SetReportsMissingCommonClasses(false);
        manager->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    }
    else if (auto* script = dynamic_pptr_cast<ScriptAsset>(&object))
    {
        RegisterScriptAsset(script);
        script->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    }
    else if (auto* clip = dynamic_pptr_cast<AnimationClip>(&object))
        SortClipForStorage(*clip);
    else if (auto* transform = dynamic_pptr_cast<Transform>(&object))
    {
        // Sources write rotations to a few decimals: the stored rotation is always a unit quaternion, so what the
        // player reads is what every reader of the file reads.
        const Quaternionf& rotation = transform->GetLocalRotation();
        if (std::fabs(Magnitude(rotation) - 1.0f) > 1e-6f)
            transform->SetLocalRotation(NormalizeSafe(rotation));
    }
}

std::vector<std::pair<int32_t, uint32_t>> CollectRuntimeClassHashes()
{
    std::vector<int> classIDs;
    ClassRegistry::ListDerivedClassIDs(kObjectClassID, classIDs, true);
    std::sort(classIDs.begin(), classIDs.end());
    std::vector<std::pair<int32_t, uint32_t>> hashes;
    for (int classID : classIDs)
    {
        // Never registered: the object lives only for its layout.
        Object* object = Object::CreateByClassID(classID, 0, kMemBaseObject, kCreateObjectUnregistered);
        if (object == nullptr)
            continue;
        // A script behaviour's layout is its script's.
        if (!object->HasPerObjectTypeTree())
        {
            TypeTree tree;
            BuildObjectTypeTree(*object, tree, 0);
            hashes.emplace_back(classID, tree.HashLayout());
        }
        DeleteObjectWithoutUnregistering(object);
    }
    return hashes;
}

bool TakesManifestFields(int classID)
{
    return ClassRegistry::IsDerivedFrom(classID, BuildSettings::kClassID) ||
           ClassRegistry::IsDerivedFrom(classID, ResourceManager::kClassID) ||
           ClassRegistry::IsDerivedFrom(classID, ScriptMapper::kClassID);
}

bool ApplyManifestFields(Object& object, const ManifestFields& fields)
{
    if (auto* settings = dynamic_pptr_cast<BuildSettings>(&object))
    {
        settings->levels = fields.levelPaths;
        settings->version = kEngineVersion;
        settings->runtimeClassHashes = CollectRuntimeClassHashes();
        return true;
    }
    if (auto* manager = dynamic_pptr_cast<ResourceManager>(&object))
    {
        for (const auto& resource : fields.resources)
            manager->AddResource(resource.first, resource.second);
        for (const auto& dependency : fields.dependencies)
            manager->AddDependencies(dependency.first, dependency.second);
        return true;
    }
    if (auto* mapper = dynamic_pptr_cast<ScriptMapper>(&object))
    {
        std::map<std::string, Shader*> byName;
        for (int id : fields.shaders)
            if (Shader* shader = dynamic_pptr_cast<Shader>(Object::IDToPointer(id)))
            {
                const std::string name = DeclaredShaderName(*shader);
                mapper->AddShader(shader, name);
                byName.emplace(name, shader);
            }
        for (const auto& entry : byName)
            ListShaderDependencies(*entry.second, byName);
        return true;
    }
    return false;
}
