/*
 * Gives script code its Terrain component, a front for a native terrain instance held as a handle
 * in m_TerrainInstance. The script fields are the lasting copy of the settings: get_InstanceObject
 * creates the native side on first use and pushes them all into it, setters write the field and
 * then the native value, and getters repair a native value that has drifted. Nearly every other
 * method fetches the handle through get_InstanceObject, so any of them may create the instance.
 * OnDestroy releases it. The static methods find, create and reconnect terrains, and the
 * registrations at the end expose it all to the runtime.
 */
#include "ScriptApi/Terrain/Terrain.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/ScriptAttributes.h"

// Joins string literals, so "Construct()" becomes "OrrinEngine.Terrain::Construct()". Name must
// therefore be a literal, and its parameter list is part of the name looked up.
#define TERRAIN_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Terrain::" Name)

namespace SR = ScriptRuntime;

namespace OrrinEngine
{

// The object itself is passed as the first native argument, ahead of those listed in the signature
// text; the other instance calls here do the same.
bool TerrainData::HasUser(GameObject* user)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(TerrainData*, GameObject*),
                                "OrrinEngine.TerrainData::HasUser(OrrinEngine.GameObject)")(this, user);
}

TerrainData* TerrainCollider::get_terrainData()
{
    return SCRIPT_INTERNAL_CALL(TerrainData* (*)(TerrainCollider*), "OrrinEngine.TerrainCollider::get_terrainData()")(
        this);
}

void TerrainCollider::set_terrainData(TerrainData* value)
{
    SCRIPT_INTERNAL_CALL(void (*)(TerrainCollider*, TerrainData*),
                         "OrrinEngine.TerrainCollider::set_terrainData(OrrinEngine.TerrainData)")(this, value);
}

// Returns the native handle, creating and filling the instance when there is none. A zero handle
// means not created yet, or released by OnDestroy.
intptr_t Terrain::get_InstanceObject()
{
    TERRAIN_CALL(void (*)(Terrain*), "MakeSureObjectIsAlive()")(this);
    // A terrain that no longer counts as alive stops here, before a native instance could be made
    // for it.
    if (!Object::op_Implicit(this))
        SR::RaiseNullReferenceException();
    if (m_TerrainInstance != 0)
        return m_TerrainInstance;
    // The handle must be stored before the setters run. Each of them calls get_InstanceObject
    // again, and only a non-zero field makes that call return at once instead of constructing anew
    // and recursing.
    m_TerrainInstance = TERRAIN_CALL(intptr_t (*)(Terrain*), "Construct()")(this);
    // Each setter is given its own field, which leaves the field as it was and sends the value to
    // the new instance. A new setting kept in a field needs a line here, or a fresh instance would
    // keep its native default until the setting is next read or written.
    set_terrainData(m_TerrainData);
    set_treeDistance(m_TreeDistance);
    set_treeBillboardDistance(m_TreeBillboardDistance);
    set_treeCrossFadeLength(m_TreeCrossFadeLength);
    set_treeMaximumFullLODCount(m_TreeMaximumFullLODCount);
    set_detailObjectDistance(m_DetailObjectDistance);
    set_detailObjectDensity(m_DetailObjectDensity);
    set_heightmapPixelError(m_HeightmapPixelError);
    // Here the property and field names differ: basemapDistance is kept in m_SplatMapDistance.
    set_basemapDistance(m_SplatMapDistance);
    set_heightmapMaximumLOD(m_HeightmapMaximumLOD);
    set_castShadows(m_CastShadows);
    set_lightmapIndex(m_LightmapIndex);
    set_lightmapSize(m_LightmapSize);
    set_drawTreesAndFoliage(m_DrawTreesAndFoliage);
    set_collectDetailPatches(m_CollectDetailPatches);
    set_materialTemplate(m_MaterialTemplate);
    return m_TerrainInstance;
}

// The field decides, not the native side: when the two differ, the field's data is pushed again
// and returned, so this getter can change native state.
TerrainData* Terrain::get_terrainData()
{
    TerrainData* native = TERRAIN_CALL(TerrainData* (*)(Terrain*, intptr_t), "Internal_GetTerrainData(System.IntPtr)")(
        this, get_InstanceObject());
    // Compared with the engine's own equality rather than by pointer, unlike the plain settings
    // below, which use !=.
    if (!Object::op_Equality(native, m_TerrainData))
        TERRAIN_CALL(void (*)(Terrain*, intptr_t, TerrainData*),
                     "Internal_SetTerrainData(System.IntPtr,OrrinEngine.TerrainData)")(this, get_InstanceObject(),
                                                                                       m_TerrainData);
    return m_TerrainData;
}

void Terrain::set_terrainData(TerrainData* value)
{
    // The field is written first. If the call below has to create the instance, get_InstanceObject
    // fills it from the fields and already finds the new data there.
    m_TerrainData = value;
    TERRAIN_CALL(void (*)(Terrain*, intptr_t, TerrainData*),
                 "Internal_SetTerrainData(System.IntPtr,OrrinEngine.TerrainData)")(this, get_InstanceObject(), value);
}

// Follows the same rule as get_terrainData: the field wins and a differing native material is
// replaced.
Material* Terrain::get_materialTemplate()
{
    Material* native = TERRAIN_CALL(Material* (*)(Terrain*, intptr_t), "Internal_GetMaterialTemplate(System.IntPtr)")(
        this, get_InstanceObject());
    if (!Object::op_Equality(native, m_MaterialTemplate))
        TERRAIN_CALL(void (*)(Terrain*, intptr_t, Material*),
                     "Internal_SetMaterialTemplate(System.IntPtr,OrrinEngine.Material)")(this, get_InstanceObject(),
                                                                                         m_MaterialTemplate);
    return m_MaterialTemplate;
}

void Terrain::set_materialTemplate(Material* value)
{
    // Stored before the handle is fetched, so an instance created by this very call starts with
    // the new material.
    m_MaterialTemplate = value;
    TERRAIN_CALL(void (*)(Terrain*, intptr_t, Material*),
                 "Internal_SetMaterialTemplate(System.IntPtr,OrrinEngine.Material)")(this, get_InstanceObject(), value);
}

// A setting kept in a script field: the setter pushes it into the native instance, the getter pushes it again
// when the native value differs, and both leave the field as the answer.
#define TERRAIN_SETTING(Property, Field, Type, Native, ScriptType)                                                   \
    Type Terrain::get_##Property()                                                                                   \
    {                                                                                                                \
        const Type native = TERRAIN_CALL(Type (*)(Terrain*, intptr_t), "Internal_Get" Native "(System.IntPtr)")(    \
            this, get_InstanceObject());                                                                             \
        if (native != Field)                                                                                         \
            TERRAIN_CALL(void (*)(Terrain*, intptr_t, Type), "Internal_Set" Native "(System.IntPtr," ScriptType ")")( \
                this, get_InstanceObject(), Field);                                                                  \
        return Field;                                                                                                \
    }                                                                                                                \
    void Terrain::set_##Property(Type value)                                                                         \
    {                                                                                                                \
        Field = value;                                                                                               \
        TERRAIN_CALL(void (*)(Terrain*, intptr_t, Type), "Internal_Set" Native "(System.IntPtr," ScriptType ")")(     \
            this, get_InstanceObject(), value);                                                                      \
    }

// With m_TreeDistance at 500 and a native value of 400, get_treeDistance pushes 500 and returns
// 500. set_treeDistance(300) stores 300 and then pushes it; if the instance did not exist, it is
// created with 300 and receives it a second time. The Type argument and the System type name have
// to agree, since the latter becomes part of the native name.
TERRAIN_SETTING(treeDistance, m_TreeDistance, float, "TreeDistance", "System.Single")
TERRAIN_SETTING(treeBillboardDistance, m_TreeBillboardDistance, float, "TreeBillboardDistance", "System.Single")
TERRAIN_SETTING(treeCrossFadeLength, m_TreeCrossFadeLength, float, "TreeCrossFadeLength", "System.Single")
TERRAIN_SETTING(treeMaximumFullLODCount, m_TreeMaximumFullLODCount, int32_t, "TreeMaximumFullLODCount", "System.Int32")
TERRAIN_SETTING(detailObjectDistance, m_DetailObjectDistance, float, "DetailObjectDistance", "System.Single")
TERRAIN_SETTING(detailObjectDensity, m_DetailObjectDensity, float, "DetailObjectDensity", "System.Single")
TERRAIN_SETTING(heightmapPixelError, m_HeightmapPixelError, float, "HeightmapPixelError", "System.Single")
TERRAIN_SETTING(basemapDistance, m_SplatMapDistance, float, "BasemapDistance", "System.Single")
TERRAIN_SETTING(heightmapMaximumLOD, m_HeightmapMaximumLOD, int32_t, "HeightmapMaximumLOD", "System.Int32")
TERRAIN_SETTING(castShadows, m_CastShadows, bool, "CastShadows", "System.Boolean")
TERRAIN_SETTING(lightmapIndex, m_LightmapIndex, int32_t, "LightmapIndex", "System.Int32")
TERRAIN_SETTING(lightmapSize, m_LightmapSize, int32_t, "LightmapSize", "System.Int32")
TERRAIN_SETTING(drawTreesAndFoliage, m_DrawTreesAndFoliage, bool, "DrawTreesAndFoliage", "System.Boolean")
TERRAIN_SETTING(collectDetailPatches, m_CollectDetailPatches, bool, "CollectDetailPatches", "System.Boolean")
#undef TERRAIN_SETTING

TerrainRenderFlags Terrain::get_editorRenderFlags()
{
    // These flags have no script field, so they are read straight from the native instance, and
    // get_InstanceObject does not restore them when it builds a new one.
    return TerrainRenderFlags(
        TERRAIN_CALL(int32_t (*)(Terrain*, intptr_t), "GetEditorRenderFlags(System.IntPtr)")(this, get_InstanceObject()));
}

void Terrain::set_editorRenderFlags(TerrainRenderFlags value)
{
    // Cast to int32_t because the native signature takes System.Int32, not the enum.
    TERRAIN_CALL(void (*)(Terrain*, intptr_t, int32_t), "SetEditorRenderFlags(System.IntPtr,System.Int32)")(
        this, get_InstanceObject(), int32_t(value));
}

// The native call takes the vector by reference; worldPosition is this method's own copy, so the
// caller's vector cannot be altered.
float Terrain::SampleHeight(Vector3 worldPosition)
{
    return TERRAIN_CALL(float (*)(Terrain*, intptr_t, Vector3&),
                        "INTERNAL_CALL_Internal_SampleHeight(OrrinEngine.Terrain,System.IntPtr,OrrinEngine.Vector3&)")(
        this, get_InstanceObject(), worldPosition);
}

void Terrain::ApplyDelayedHeightmapModification()
{
    TERRAIN_CALL(void (*)(Terrain*, intptr_t), "Internal_ApplyDelayedHeightmapModification(System.IntPtr)")(
        this, get_InstanceObject());
}

// Passed by value and handed on by reference, so anything written to the struct by the native side
// is lost on return.
void Terrain::AddTreeInstance(TreeInstance instance)
{
    TERRAIN_CALL(void (*)(Terrain*, intptr_t, TreeInstance&),
                 "INTERNAL_CALL_Internal_AddTreeInstance(OrrinEngine.Terrain,System.IntPtr,OrrinEngine.TreeInstance&)")(
        this, get_InstanceObject(), instance);
}

// The native call returns an int32_t, which is dropped here: callers are not told the result.
void Terrain::RemoveTrees(Vector2 position, float radius, int32_t prototypeIndex)
{
    TERRAIN_CALL(int32_t (*)(Terrain*, intptr_t, Vector2&, float, int32_t),
                 "INTERNAL_CALL_Internal_RemoveTrees(OrrinEngine.Terrain,System.IntPtr,OrrinEngine.Vector2&,"
                 "System.Single,System.Int32)")(this, get_InstanceObject(), position, radius, prototypeIndex);
}

// Passes the four sides in the order left, top, right, bottom, with 0 for a missing one:
// SetNeighbors(a, nullptr, b, nullptr) sends a's handle, 0, b's handle, 0. Only this terrain is
// linked; no matching call is made for the neighbours.
void Terrain::SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom)
{
    // Fetched first, so a dead terrain raises its error before any neighbour's instance is
    // created.
    const intptr_t self = get_InstanceObject();
    auto instanceOf = [](Terrain* terrain) -> intptr_t {
        // The test must come before the call, as get_InstanceObject raises for a terrain that is
        // not alive. A live neighbour without an instance gets one here.
        return Object::op_Implicit(terrain) ? terrain->get_InstanceObject() : 0;
    };
    TERRAIN_CALL(void (*)(Terrain*, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t),
                 "Internal_SetNeighbors(System.IntPtr,System.IntPtr,System.IntPtr,System.IntPtr,System.IntPtr)")(
        this, self, instanceOf(left), instanceOf(top), instanceOf(right), instanceOf(bottom));
}

// The result comes back through the reference argument, not as a return value.
Vector3 Terrain::GetPosition()
{
    Vector3 position;
    TERRAIN_CALL(void (*)(Terrain*, intptr_t, Vector3&), "Internal_GetPosition(System.IntPtr)")(
        this, get_InstanceObject(), position);
    return position;
}

void Terrain::Flush()
{
    TERRAIN_CALL(void (*)(Terrain*, intptr_t), "Internal_Flush(System.IntPtr)")(this, get_InstanceObject());
}

void Terrain::OnTerrainChanged(TerrainChangedFlags flags)
{
    TERRAIN_CALL(void (*)(Terrain*, intptr_t, int32_t),
                 "Internal_OnTerrainChanged(System.IntPtr,OrrinEngine.TerrainChangedFlags)")(this, get_InstanceObject(),
                                                                                            int32_t(flags));
}

// Fetching the handle creates the instance if there is none, so the native side is enabled with
// all script settings already in place.
void Terrain::OnEnable()
{
    TERRAIN_CALL(void (*)(Terrain*, intptr_t), "Internal_OnEnable(System.IntPtr)")(this, get_InstanceObject());
}

void Terrain::OnDisable()
{
    TERRAIN_CALL(void (*)(Terrain*, intptr_t), "Internal_OnDisable(System.IntPtr)")(this, get_InstanceObject());
}

// Disables, then frees, then forgets the instance.
void Terrain::OnDestroy()
{
    // Has to come before Cleanup, since OnDisable needs a live handle and would build a new
    // instance if the field were already 0.
    OnDisable();
    // Reads the field directly: the handle is the one that OnDisable has just used or created.
    TERRAIN_CALL(void (*)(Terrain*, intptr_t), "Cleanup(System.IntPtr)")(this, m_TerrainInstance);
    // Clearing the handle keeps later calls from using a freed instance.
    m_TerrainInstance = 0;
}

Terrain* Terrain::get_activeTerrain()
{
    return SCRIPT_INTERNAL_CALL(Terrain* (*)(), "OrrinEngine.Terrain::get_activeTerrain()")();
}

ScriptRuntime::ArrayOf<Terrain*>* Terrain::get_activeTerrains()
{
    return SCRIPT_INTERNAL_CALL(ScriptRuntime::ArrayOf<Terrain*>* (*)(), "OrrinEngine.Terrain::get_activeTerrains()")();
}

// Builds a static game object with a terrain and a collider that share the given data.
GameObject* Terrain::CreateTerrainGameObject(TerrainData* assignTerrain)
{
    auto* components = ScriptRuntime::ArrayOf<System::Type*>::New(2);
    (*components)[0] = ScriptRuntime::TypeObjectOf<Terrain>();
    (*components)[1] = ScriptRuntime::TypeObjectOf<TerrainCollider>();
    auto* gameObject = ScriptRuntime::New<GameObject>(System::String::New("Terrain"), components);
    gameObject->set_isStatic(true);
    // The components were made together with the object from the type list, so they are fetched
    // here rather than added.
    SR::Ref<Terrain> terrain = gameObject->GetComponent<Terrain>();
    SR::Ref<TerrainCollider> collider = gameObject->GetComponent<TerrainCollider>();
    // The collider keeps its own link to the data, so both components have to be set; setting only
    // the terrain would leave the collider without it.
    collider->set_terrainData(assignTerrain);
    terrain->set_terrainData(assignTerrain);
    // Called by hand once the data is assigned, so the native side is enabled with the data
    // already known.
    terrain->OnEnable();
    return gameObject;
}

// Brings active terrains back in line with their data. A terrain without data is disabled, one
// whose data does not list its game object as a user is switched off and on, and one that is
// listed is left alone.
void Terrain::ReconnectTerrainData()
{
    // The loop changes the manager's list: walk a copy.
    ScriptRuntime::ArrayOf<Terrain*>* terrains = get_activeTerrains();
    // No array counts as no terrains.
    const int32_t count = terrains != nullptr ? terrains->get_Length() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        Terrain* terrain = (*terrains)[i];
        // An entry may have died since the array was made, and get_terrainData would raise for it.
        if (!Object::op_Implicit(terrain))
            continue;
        // Also pushes the field's data to the native side if the two differ, before the user check
        // below.
        TerrainData* data = terrain->get_terrainData();
        if (!Object::op_Implicit(data))
        {
            // Disabled without being enabled again, as there is no data to show.
            terrain->OnDisable();
            continue;
        }
        if (!data->HasUser(terrain->get_gameObject().Get()))
        {
            // The order matters: enabling last leaves the terrain on, and it passes through the
            // native enable step once more with its present data.
            terrain->OnDisable();
            terrain->OnEnable();
        }
    }
}

}

// Both tables take their entries from list macros, so the names and values are not repeated here.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, TerrainRenderFlags, "OrrinEngine", "TerrainRenderFlags",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_TerrainRenderFlags)

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, TerrainChangedFlags, "OrrinEngine", "TerrainChangedFlags",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_TerrainChangedFlags)

SCRIPT_DEFINE_STRUCT(OrrinEngine, TreeInstance, "OrrinEngine", "TreeInstance", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::TreeInstance;
    // AddTreeInstance hands this struct to native code by address, so its fields are shared with
    // that side and not just with script code.
    builder.Field<&TreeInstance::m_Position>("m_Position", ScriptRuntime::kFieldPrivate);
    builder.Field<&TreeInstance::m_WidthScale>("m_WidthScale", ScriptRuntime::kFieldPrivate);
    builder.Field<&TreeInstance::m_HeightScale>("m_HeightScale", ScriptRuntime::kFieldPrivate);
    builder.Field<&TreeInstance::m_Color>("m_Color", ScriptRuntime::kFieldPrivate);
    builder.Field<&TreeInstance::m_LightmapColor>("m_LightmapColor", ScriptRuntime::kFieldPrivate);
    builder.Field<&TreeInstance::m_Index>("m_Index", ScriptRuntime::kFieldPrivate);
    builder.Field<&TreeInstance::m_TemporaryDistance>("m_TemporaryDistance", ScriptRuntime::kFieldPrivate);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::TerrainData, OrrinEngine::Object, "OrrinEngine", "TerrainData",
                    OrrinEngine::GetScriptImage)
{
    // Parameterless, so script code can create terrain data without arguments.
    builder.Constructor<>();
    SCRIPT_METHOD(HasUser);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::TerrainCollider, OrrinEngine::Collider, "OrrinEngine", "TerrainCollider",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
    // Registered as a pair of accessors without a field: the collider's data is kept on the native
    // side.
    SCRIPT_METHOD(get_terrainData);
    SCRIPT_METHOD(set_terrainData);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Terrain, OrrinEngine::ScriptBehaviour, "OrrinEngine", "Terrain",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Terrain;
    using ScriptRuntime::kFieldPrivate;
    builder.Constructor<>();
    // The fields marked SerializeField are the ones that get_InstanceObject pushes into a new
    // native instance. A new setting needs a field entry here, accessors below and a line in
    // get_InstanceObject.
    builder.Field<&Terrain::m_TerrainData>("m_TerrainData", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_TreeDistance>("m_TreeDistance", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_TreeBillboardDistance>("m_TreeBillboardDistance", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_TreeCrossFadeLength>("m_TreeCrossFadeLength", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_TreeMaximumFullLODCount>("m_TreeMaximumFullLODCount", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_DetailObjectDistance>("m_DetailObjectDistance", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_DetailObjectDensity>("m_DetailObjectDensity", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_HeightmapPixelError>("m_HeightmapPixelError", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_SplatMapDistance>("m_SplatMapDistance", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_HeightmapMaximumLOD>("m_HeightmapMaximumLOD", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_CastShadows>("m_CastShadows", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_LightmapIndex>("m_LightmapIndex", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_LightmapSize>("m_LightmapSize", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_DrawTreesAndFoliage>("m_DrawTreesAndFoliage", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_CollectDetailPatches>("m_CollectDetailPatches", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Terrain::m_MaterialTemplate>("m_MaterialTemplate", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    // The one field without SerializeField: a native handle has no meaning outside the running
    // process, and get_InstanceObject makes a new one when it is 0.
    builder.Field<&Terrain::m_TerrainInstance>("m_TerrainInstance", kFieldPrivate);
    SCRIPT_METHOD(get_InstanceObject);
    SCRIPT_METHOD(set_InstanceObject);
    SCRIPT_METHOD(get_terrainData);
    SCRIPT_METHOD(set_terrainData);
    SCRIPT_METHOD(get_treeDistance);
    SCRIPT_METHOD(set_treeDistance);
    SCRIPT_METHOD(get_treeBillboardDistance);
    SCRIPT_METHOD(set_treeBillboardDistance);
    SCRIPT_METHOD(get_treeCrossFadeLength);
    SCRIPT_METHOD(set_treeCrossFadeLength);
    SCRIPT_METHOD(get_treeMaximumFullLODCount);
    SCRIPT_METHOD(set_treeMaximumFullLODCount);
    SCRIPT_METHOD(get_detailObjectDistance);
    SCRIPT_METHOD(set_detailObjectDistance);
    SCRIPT_METHOD(get_detailObjectDensity);
    SCRIPT_METHOD(set_detailObjectDensity);
    SCRIPT_METHOD(get_heightmapPixelError);
    SCRIPT_METHOD(set_heightmapPixelError);
    SCRIPT_METHOD(get_basemapDistance);
    SCRIPT_METHOD(set_basemapDistance);
    SCRIPT_METHOD(get_splatmapDistance);
    SCRIPT_METHOD(set_splatmapDistance);
    SCRIPT_METHOD(get_heightmapMaximumLOD);
    SCRIPT_METHOD(set_heightmapMaximumLOD);
    SCRIPT_METHOD(get_castShadows);
    SCRIPT_METHOD(set_castShadows);
    SCRIPT_METHOD(get_lightmapIndex);
    SCRIPT_METHOD(set_lightmapIndex);
    SCRIPT_METHOD(get_lightmapSize);
    SCRIPT_METHOD(set_lightmapSize);
    SCRIPT_METHOD(get_drawTreesAndFoliage);
    SCRIPT_METHOD(set_drawTreesAndFoliage);
    SCRIPT_METHOD(get_collectDetailPatches);
    SCRIPT_METHOD(set_collectDetailPatches);
    SCRIPT_METHOD(get_materialTemplate);
    SCRIPT_METHOD(set_materialTemplate);
    SCRIPT_METHOD(get_editorRenderFlags);
    SCRIPT_METHOD(set_editorRenderFlags);
    SCRIPT_METHOD(SetLightmapIndex);
    SCRIPT_METHOD(ShiftLightmapIndex);
    SCRIPT_METHOD(SampleHeight);
    SCRIPT_METHOD(ApplyDelayedHeightmapModification);
    SCRIPT_METHOD(AddTreeInstance);
    SCRIPT_METHOD(RemoveTrees);
    SCRIPT_METHOD(SetNeighbors);
    SCRIPT_METHOD(GetPosition);
    SCRIPT_METHOD(Flush);
    SCRIPT_METHOD(OnTerrainChanged);
    // Hidden from script code, though C++ code calls OnEnable and OnDisable directly when it
    // creates or reconnects terrains.
    builder.Method<&Terrain::OnEnable>("OnEnable", ScriptRuntime::kMethodPrivate);
    builder.Method<&Terrain::OnDisable>("OnDisable", ScriptRuntime::kMethodPrivate);
    builder.Method<&Terrain::OnDestroy>("OnDestroy", ScriptRuntime::kMethodPrivate);
    // The last four are static and work without a terrain at hand.
    SCRIPT_METHOD(get_activeTerrain);
    SCRIPT_METHOD(get_activeTerrains);
    SCRIPT_METHOD(CreateTerrainGameObject);
    SCRIPT_METHOD(ReconnectTerrainData);
}
