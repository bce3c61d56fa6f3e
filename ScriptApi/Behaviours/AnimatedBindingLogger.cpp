/*
 * Records a baseline at Start, then compares it with the live components in each LateUpdate and
 * logs a binding the first time it differs. The components are looked up afresh on every call;
 * between calls only instance IDs and flags are kept, so no component pointer is held across
 * frames. Tint, blend shape and deactivation have no baseline and are logged as soon as they are
 * present. The logged flags are never cleared here, so a binding that changes back and forth still
 * gives one line.
 */
#include "ScriptApi/Behaviours/AnimatedBindingLogger.h"

#include <string>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Renderer/SpriteRenderer.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine
{

namespace
{
// The watched components: the first of each kind on the children of the logger's object.
struct Watched
{
    ::Renderer* lamp = nullptr;
    ::SpriteRenderer* glow = nullptr;
    ::SkinnedMeshRenderer* blob = nullptr;
    ::ScriptBehaviour* toggled = nullptr;
    // The first child that is not active.
    Orrin::GameObject* inactive = nullptr;
    // The logger's own object, whose name leads every line.
    Orrin::GameObject* owner = nullptr;
};

// Goes from the script object's instance ID to the engine's own object, then scans the direct
// children in order; grandchildren are not visited. Fields stay null for whatever is not found.
// The leading :: picks the engine's classes, since names such as Object and ScriptBehaviour also
// exist in this namespace.
Watched FindWatched(int32_t loggerID)
{
    Watched watched;
    ::Object* self = FindLoadedObject(loggerID);
    // The class is checked before the downcast, because the ID lookup returns only the base type.
    auto* behaviour = self != nullptr && self->IsDerivedFrom(::ScriptBehaviour::kClassID)
                          ? static_cast<::ScriptBehaviour*>(self)
                          : nullptr;
    Orrin::GameObject* owner = behaviour != nullptr ? behaviour->GetGameObjectPtr() : nullptr;
    // Set before the early return, so callers can tell a missing logger from one without children
    // to watch.
    watched.owner = owner;
    ::Transform* root = owner != nullptr ? owner->GetTransformComponent() : nullptr;
    if (root == nullptr)
        return watched;
    for (int i = 0; i < root->GetChildrenCount(); ++i)
    {
        Orrin::GameObject* child = root->GetChild(i) != nullptr ? root->GetChild(i)->GetGameObjectPtr() : nullptr;
        if (child == nullptr)
            continue;
        // Tested apart from the component checks, so the same child can also be the watched
        // renderer or script.
        if (!child->IsActive() && watched.inactive == nullptr)
            watched.inactive = child;
        // The order decides the kind: a child with a sprite renderer is never taken as blob or
        // lamp, even when glow is already filled. With two sprite children and then a plain
        // renderer, the first sprite is glow, the second is passed over and the third child is
        // lamp.
        if (auto* sprite = static_cast<::SpriteRenderer*>(child->FindComponentDerivedFrom(::SpriteRenderer::kClassID)))
            watched.glow = watched.glow != nullptr ? watched.glow : sprite;
        else if (auto* skinned = static_cast<::SkinnedMeshRenderer*>(
                     child->FindComponentDerivedFrom(::SkinnedMeshRenderer::kClassID)))
            watched.blob = watched.blob != nullptr ? watched.blob : skinned;
        else if (auto* renderer = static_cast<::Renderer*>(child->FindComponentDerivedFrom(::Renderer::kClassID)))
            watched.lamp = watched.lamp != nullptr ? watched.lamp : renderer;
        // Outside the chain above, so one child can supply both a renderer and the script.
        auto* script = static_cast<::ScriptBehaviour*>(child->FindComponentDerivedFrom(::ScriptBehaviour::kClassID));
        if (script != nullptr && watched.toggled == nullptr)
            watched.toggled = script;
    }
    return watched;
}

// An ID may outlive its object, so one that is no longer loaded is logged as "nothing".
std::string NameOf(int32_t instanceID)
{
    ::Object* object = FindLoadedObject(instanceID);
    return object != nullptr ? object->GetName() : "nothing";
}

// Gives 0 for a renderer without materials, so gaining a first material also counts as a change
// from the baseline.
int32_t FirstMaterial(const ::Renderer& renderer)
{
    return renderer.GetMaterialCount() > 0 ? renderer.GetMaterialID(0) : 0;
}

// Needs watched.owner to be set, which LateUpdate checks before anything is logged. An object Rig
// with a child Lamp gives "AnimatedBindingLogger: 'Rig/Lamp' switched off".
void LogBinding(const Watched& watched, const Orrin::GameObject& child, const std::string& text)
{
    LogString("AnimatedBindingLogger: '" + std::string(watched.owner->GetName()) + "/" + child.GetName() + "' " + text);
}

// The name of the first blend-shape channel with a weight, empty while every weight is 0.
std::string WeightedChannel(const ::SkinnedMeshRenderer& renderer)
{
    Mesh* mesh = renderer.GetMesh();
    const std::vector<float>& weights = renderer.GetBlendShapeWeights();
    // Weights and channels share an index: weights of 0, 0 and 35 give the name of channel 2. A
    // renderer without a mesh skips the loop and gives the empty string.
    for (size_t i = 0; mesh != nullptr && i < weights.size(); ++i)
        if (weights[i] != 0)
            return mesh->GetBlendShapeData().GetChannelName(i);
    return std::string();
}

// The values a clip writes into the renderer's own copy of its material, against the material it started with (a
// material swapped in by a clip is not its copy).
void LogOwnMaterialValues(const Watched& watched, ::Renderer& lamp, int32_t sharedID, bool& offsetLogged,
                          bool& floatLogged)
{
    auto* own = static_cast<Orrin::Material*>(FindLoadedObject(FirstMaterial(lamp)));
    auto* shared = static_cast<Orrin::Material*>(FindLoadedObject(sharedID));
    // Goes on only when the first material is a different object from the baseline and names this
    // renderer as its owner. While the renderer still wears the shared material, both lookups give
    // the same object and nothing is compared.
    if (own == nullptr || shared == nullptr || own == shared || own->GetOwnerRenderer() != lamp.GetInstanceID())
        return;
    const FastPropertyName texture("_MainTex"), reflectivity("_Reflectivity");
    // The flags are references to the caller's members, so setting one here silences the line in
    // later frames too.
    if (!offsetLogged && own->GetTextureOffset(texture) != shared->GetTextureOffset(texture))
    {
        offsetLogged = true;
        LogBinding(watched, lamp.GetGameObject(), "moves _MainTex's offset in its own material");
    }
    if (!floatLogged && own->GetFloat(reflectivity) != shared->GetFloat(reflectivity))
    {
        floatLogged = true;
        LogBinding(watched, lamp.GetGameObject(), "sets _Reflectivity in its own material");
    }
}
}

// Stores what LateUpdate compares against, so it has to run first. A kind that no child has keeps
// its 0, which is never compared unless such a component turns up later.
void AnimatedBindingLogger::Start()
{
    const Watched watched = FindWatched(GetInstanceID());
    if (watched.lamp != nullptr)
        m_Material = FirstMaterial(*watched.lamp);
    if (watched.glow != nullptr)
        m_Sprite = watched.glow->GetSpriteID();
    if (watched.toggled != nullptr)
        m_Enabled = watched.toggled->GetEnabled() ? 1 : 0;
    // Comes after the baselines are stored: sampled earlier, the pose itself would become the
    // baseline, and the swapped material, sprite or enabled flag would never be logged as a
    // change.
    if (sampleClip != nullptr)
        get_gameObject()->SampleAnimation(sampleClip, sampleTime);
}

void AnimatedBindingLogger::LateUpdate()
{
    // Looked up again in each frame, since components may have been destroyed or replaced since
    // the last one.
    const Watched watched = FindWatched(GetInstanceID());
    if (watched.owner == nullptr)
        return;
    if (::Renderer* lamp = watched.lamp)
    {
        // The flag is tested first, so after the line is logged the comparison is skipped.
        if (!m_MaterialLogged && FirstMaterial(*lamp) != m_Material)
        {
            m_MaterialLogged = true;
            LogBinding(watched, lamp->GetGameObject(),
                       "wears '" + NameOf(FirstMaterial(*lamp)) + "' in place of '" + NameOf(m_Material) + "'");
        }
        const FastPropertyName color("_Color");
        ColorRGBAf own;
        const PropertyValueList* block = lamp->GetCustomProperties();
        // The presence of _Color in the block is what counts; the value read into own is not
        // compared with anything.
        if (!m_TintLogged && block != nullptr && block->GetColor(color.index, own))
        {
            m_TintLogged = true;
            LogBinding(watched, lamp->GetGameObject(), "tints _Color in its own properties");
        }
        // Runs in every frame, as its two flags are independent: the offset may change long before
        // the float does.
        LogOwnMaterialValues(watched, *lamp, m_Material, m_OffsetLogged, m_FloatLogged);
    }
    if (::SkinnedMeshRenderer* blob = watched.blob; blob != nullptr && !m_BlendShapeLogged)
    {
        // Any weight other than 0 counts, and an empty name means there is none yet, so the search
        // is repeated until one appears.
        const std::string channel = WeightedChannel(*blob);
        if (!channel.empty())
        {
            m_BlendShapeLogged = true;
            LogBinding(watched, blob->GetGameObject(), "weighs its blend shape '" + channel + "'");
        }
    }
    if (::SpriteRenderer* glow = watched.glow; glow != nullptr && !m_SpriteLogged && glow->GetSpriteID() != m_Sprite)
    {
        m_SpriteLogged = true;
        LogBinding(watched, glow->GetGameObject(),
                   "shows '" + NameOf(glow->GetSpriteID()) + "' in place of '" + NameOf(m_Sprite) + "'");
    }
    // The live flag is turned into 0 or 1 to match the stored form: a script enabled at Start
    // holds 1, and reading 0 now logs "turned off".
    if (::ScriptBehaviour* toggled = watched.toggled;
        toggled != nullptr && !m_EnabledLogged && (toggled->GetEnabled() ? 1 : 0) != m_Enabled)
    {
        m_EnabledLogged = true;
        LogBinding(watched, toggled->GetGameObject(),
                   toggled->GetScriptClassName() + (toggled->GetEnabled() ? " turned on" : " turned off"));
    }
    // Every child starts active, so the first inactive one was switched off by the clip.
    if (!m_DeactivationLogged && watched.inactive != nullptr)
    {
        m_DeactivationLogged = true;
        LogBinding(watched, *watched.inactive, "switched off");
    }
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::AnimatedBindingLogger, OrrinEngine::ScriptBehaviour, "OrrinEngine",
                    "AnimatedBindingLogger", OrrinEngine::GetScriptImage)
{
    // A test behaviour: its lines are no player's, so only developer data holds it.
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using OrrinEngine::AnimatedBindingLogger;
    // The clip and its time take the default field flags; the baselines and logged flags below are
    // registered as private.
    SCRIPT_FIELD(sampleClip);
    SCRIPT_FIELD(sampleTime);
    SCRIPT_FIELD(m_Material, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_Sprite, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_Enabled, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_MaterialLogged, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_TintLogged, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_SpriteLogged, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_EnabledLogged, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_DeactivationLogged, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_OffsetLogged, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_FloatLogged, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(m_BlendShapeLogged, ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&AnimatedBindingLogger::Start>("Start", ScriptRuntime::kMethodPrivate);
    builder.Method<&AnimatedBindingLogger::LateUpdate>("LateUpdate", ScriptRuntime::kMethodPrivate);
}
