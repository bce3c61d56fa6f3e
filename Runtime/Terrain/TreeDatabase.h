#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class Mesh;
class TerrainData;
namespace Orrin
{
class GameObject;
class Material;
} // namespace Orrin

// One kind of tree: its prefab and how strongly the wind bends it.
struct TreePrototype
{
    PPtr<Orrin::GameObject> prefab;
    float bendFactor = 1.0f;

    static const char* GetTypeString() { return "TreePrototype"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A placed tree, in the terrain's normalised coordinates: x and z 0 to 1 across the terrain, y the height over
// m_Scale.y. The renderer's scratch distance is not stored.
struct TreeInstance
{
    Vector3f m_Position{0, 0, 0};
    float m_WidthScale = 0.0f;
    float m_HeightScale = 0.0f;
    ColorRGBA32 m_Color{0, 0, 0, 0};
    ColorRGBA32 m_LightmapColor{0, 0, 0, 0};
    int32_t m_Index = 0;
    float m_TemporaryDistance = 0.0f;

    static const char* GetTypeString() { return "TreeInstance"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(TreeInstance) == 36, "nine words, as scripts hand them over");

// The tree kinds and placed trees of a terrain asset, with a run-time record per kind holding what the tree
// renderers draw (mesh, material copies, colours, billboard sizes). Main thread, except the transfer.
class TreeDatabase
{
public:
    // What the renderers need of one prototype; partial when its prefab, mesh or materials are missing.
    class Prototype
    {
    public:
        Prototype() = default;
        ~Prototype();
        Prototype(const Prototype&) = delete;
        Prototype& operator=(const Prototype&) = delete;

        void Set(int prefabInstanceID, float bendFactor, const TerrainData& owner);
        // False when the material's shader has no "BillboardShader" dependency.
        bool SetupMaterial(int index, Orrin::Material* material);

        int prefab = 0;
        PPtr<Mesh> mesh;
        std::vector<float> inverseAlphaCutoff;
        std::vector<Orrin::Material*> materials;
        std::vector<ColorRGBAf> colors;
        std::vector<Orrin::Material*> imposterMaterials;
        float billboardHeight = 1.0f;
        float billboardTop = 1.0f;
        float billboardWidth = 1.0f;
        float billboardAspect = 1.0f;
        AABB bounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
        float bendFactor = 0.0f;

    private:
        void DestroyMaterials();
    };

    explicit TreeDatabase(TerrainData* owner);
    ~TreeDatabase();
    TreeDatabase(const TreeDatabase&) = delete;
    TreeDatabase& operator=(const TreeDatabase&) = delete;

    // Rebuilds the run-time records of every prototype, then tells the users to flush everything.
    void RefreshPrototypes();
    // Positions clamped to the terrain; instances of a prototype index that does not exist removed, each such
    // index reported once.
    void ValidateTrees();
    void RecalculateTreePositions();
    // False (with an error) for a prototype index that does not exist; the tree is seated on the ground.
    bool AddTree(const TreeInstance& instance);
    // Trees of the prototype (any for -1) within the radius of (x, z), in normalised coordinates; the count.
    int RemoveTrees(const Vector2f& position, float radius, int prototypeIndex);

    std::vector<TreePrototype>& GetTreePrototypes() { return m_TreePrototypes; }
    const std::vector<TreePrototype>& GetTreePrototypes() const { return m_TreePrototypes; }
    std::vector<TreeInstance>& GetInstances() { return m_TreeInstances; }
    const std::vector<TreeInstance>& GetInstances() const { return m_TreeInstances; }
    const std::vector<Prototype*>& GetPrototypes() const { return m_Prototypes; }
    TerrainData* GetOwner() const { return m_Owner; }

private:
    void DestroyPrototypes();

    TerrainData* m_Owner;
    std::vector<TreePrototype> m_TreePrototypes;
    std::vector<TreeInstance> m_TreeInstances;
    std::vector<Prototype*> m_Prototypes;
};
