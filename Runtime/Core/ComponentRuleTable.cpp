/*
 * Turns rows of class names into lists indexed by class ID and answers the questions that
 * component planning asks: what a class needs, what it excludes and whether it may repeat. The
 * first query builds everything from the class registry into one shared record, and later queries
 * only read it. Building also hands the conflict lists to the game object code, and cleanup takes
 * them back, so the two sides must change together.
 */
#include "Runtime/Core/ComponentRuleTable.h"

#include <algorithm>
#include <bitset>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"

namespace
{
// Both tables have one slot per class ID from 0 to kClassIDCount - 1 and keep that size; building
// and cleanup only change the lists inside. The references handed out therefore stay valid, though
// cleanup empties what they refer to.
struct ComponentRules
{
    std::vector<std::vector<int>> required = std::vector<std::vector<int>>(kClassIDCount);
    std::vector<std::vector<int>> conflicts = std::vector<std::vector<int>>(kClassIDCount);
    std::bitset<kClassIDCount> multipleAllowed;
    bool built = false;
};

ComponentRules& Rules()
{
    static ComponentRules rules;
    return rules;
}

// The getters return references, so an ID outside the table needs a lasting empty list to refer
// to.
const std::vector<int> kNoClasses;

// In a requirement row klass needs other, in a conflict row klass excludes other. Only klass is
// expanded to derived classes.
struct RuleRow
{
    const char* klass;
    const char* other;
};

// Rows naming classes that this registry lacks have no effect; they stay for a registry that has them.
constexpr RuleRow kRequirementRows[] = {
    {"Renderer", "Transform"},
    {"MeshFilter", "Transform"},
    {"ParticleAnimator", "Transform"},
    {"EllipsoidParticleEmitter", "Transform"},
    {"WorldParticleCollider", "Transform"},
    {"ParticleSystem", "Transform"},
    {"ParticleSystemRenderer", "Transform"},
    {"Camera", "Transform"},
    {"Light", "Transform"},
    {"SpriteRenderer", "Transform"},
    {"Rigidbody", "Transform"},
    {"Rigidbody2D", "Transform"},
    {"Collider2D", "Transform"},
    {"Joint2D", "Transform"},
    {"Joint2D", "Rigidbody2D"},
    {"GUIElement", "Transform"},
    {"AudioSource", "Transform"},
    {"AudioListener", "Transform"},
    {"AudioReverbZone", "Transform"},
    {"AudioLowPassFilter", "AudioBehaviour"},
    {"AudioEchoFilter", "AudioBehaviour"},
    {"AudioDistortionFilter", "AudioBehaviour"},
    {"AudioReverbFilter", "AudioBehaviour"},
    {"AudioHighPassFilter", "AudioBehaviour"},
    {"AudioChorusFilter", "AudioBehaviour"},
    {"TextMesh", "Transform"},
    {"TextMesh", "MeshRenderer"},
    {"Collider", "Transform"},
    {"Joint", "Rigidbody"},
    {"ConstantForce", "Rigidbody"},
    {"FlareLayer", "Camera"},
    {"GUILayer", "Camera"},
    {"Halo", "Transform"},
    {"Canvas", "RectTransform"},
    {"Cloth", "Transform"},
    {"ClothRenderer", "InteractiveCloth"},
    {"SkinnedCloth", "SkinnedMeshRenderer"},
};

// Written in both directions on purpose: nothing derives one direction from the other.
constexpr RuleRow kConflictRows[] = {
    {"MeshFilter", "SpriteRenderer"},     {"MeshRenderer", "SpriteRenderer"}, {"SpriteRenderer", "MeshFilter"},
    {"SpriteRenderer", "MeshRenderer"},   {"Rigidbody", "Rigidbody2D"},       {"Rigidbody", "Collider2D"},
    {"Rigidbody", "Joint2D"},             {"Collider", "Rigidbody2D"},        {"Collider", "Collider2D"},
    {"Collider", "Joint2D"},              {"Joint", "Rigidbody2D"},           {"Joint", "Collider2D"},
    {"Joint", "Joint2D"},                 {"ConstantForce", "Rigidbody2D"},   {"ConstantForce", "Collider2D"},
    {"ConstantForce", "Joint2D"},         {"Rigidbody2D", "Rigidbody"},       {"Rigidbody2D", "Collider"},
    {"Rigidbody2D", "Joint"},             {"Rigidbody2D", "ConstantForce"},   {"Collider2D", "Rigidbody"},
    {"Collider2D", "Collider"},           {"Collider2D", "Joint"},            {"Collider2D", "ConstantForce"},
    {"Joint2D", "Rigidbody"},             {"Joint2D", "Collider"},            {"Joint2D", "Joint"},
    {"Joint2D", "ConstantForce"},
};

// Each class that may repeat needs its own entry, since nothing here is expanded to derived
// classes. A name without a class ID in the table's range is skipped while building.
constexpr const char* kMultipleAllowed[] = {
    "SpringJoint2D", "DistanceJoint2D", "HingeJoint2D",   "SliderJoint2D",   "WheelJoint2D",  "HingeJoint",
    "FixedJoint",    "CharacterJoint",  "ConfigurableJoint", "SpringJoint",  "AudioSource",   "OffMeshLink",
    "Skybox",        "ScriptBehaviour", "NetworkView",    "BoxCollider",     "SphereCollider", "CapsuleCollider",
    "MeshCollider",  "CircleCollider2D", "BoxCollider2D", "EdgeCollider2D",  "PolygonCollider2D",
};

bool IsInTable(int classID)
{
    return classID >= 0 && classID < kClassIDCount;
}

// Keeps the list ascending and free of duplicates, which the binary search itself depends on.
// Inserting 8 into 4, 20 gives 4, 8, 20, and inserting 8 again changes nothing.
void InsertSorted(std::vector<int>& list, int classID)
{
    auto at = std::lower_bound(list.begin(), list.end(), classID);
    if (at == list.end() || *at != classID)
        list.insert(at, classID);
}

// Writes the ID of other into the list of each class the registry gives for klass. The two Joint2D
// rows, for example, leave such a class with both Transform and Rigidbody2D. A row with either
// name outside the table is dropped whole.
void ApplyRow(std::vector<std::vector<int>>& table, const RuleRow& row)
{
    const int klass = ClassRegistry::ClassIDForNameCStr(row.klass);
    const int other = ClassRegistry::ClassIDForNameCStr(row.other);
    if (!IsInTable(klass) || !IsInTable(other))
        return;
    std::vector<int> derived;
    ClassRegistry::ListDerivedClassIDs(klass, derived, false);
    for (int classID : derived)
        if (IsInTable(classID))
            InsertSorted(table[size_t(classID)], other);
}

const std::vector<int>& ListOf(const std::vector<std::vector<int>>& table, int classID)
{
    return IsInTable(classID) ? table[size_t(classID)] : kNoClasses;
}
} // namespace

void BuildComponentRules()
{
    ComponentRules& rules = Rules();
    if (rules.built)
        return;
    // Set before the tables are filled, so a query made during the build would return at once
    // instead of starting another build.
    rules.built = true;
    for (auto& list : rules.required)
        list.clear();
    for (auto& list : rules.conflicts)
        list.clear();
    rules.multipleAllowed.reset();

    for (const RuleRow& row : kRequirementRows)
        ApplyRow(rules.required, row);
    for (const RuleRow& row : kConflictRows)
        ApplyRow(rules.conflicts, row);
    for (const char* name : kMultipleAllowed)
    {
        const int classID = ClassRegistry::ClassIDForNameCStr(name);
        if (IsInTable(classID))
            rules.multipleAllowed.set(size_t(classID));
    }
    // The game object's own conflict search reads the same lists.
    for (int classID = 0; classID < kClassIDCount; ++classID)
        if (!rules.conflicts[size_t(classID)].empty())
            SetConflictingComponentClasses(classID, rules.conflicts[size_t(classID)]);
}

void CleanupComponentRules()
{
    ComponentRules& rules = Rules();
    for (int classID = 0; classID < kClassIDCount; ++classID)
    {
        // The game object side is reset only for classes that were given a list, and this test
        // reads that list, so it must come before the clearing below.
        if (!rules.conflicts[size_t(classID)].empty())
            SetConflictingComponentClasses(classID, {});
        rules.conflicts[size_t(classID)].clear();
        rules.required[size_t(classID)].clear();
    }
    rules.multipleAllowed.reset();
    // Lets the next query build the tables again.
    rules.built = false;
}

// Lists direct requirements only: FlareLayer gives Camera, and the Transform that Camera needs is
// found by asking again for Camera, as CollectComponentsToAdd does.
const std::vector<int>& GetRequiredComponentClasses(int classID)
{
    BuildComponentRules();
    return ListOf(Rules().required, classID);
}

const std::vector<int>& GetConflictingComponentClasses(int classID)
{
    BuildComponentRules();
    return ListOf(Rules().conflicts, classID);
}

bool AllowsMultipleComponents(int classID)
{
    BuildComponentRules();
    // The range test has to come first, because std::bitset::test throws for a position outside
    // the set.
    return IsInTable(classID) && Rules().multipleAllowed.test(size_t(classID));
}
