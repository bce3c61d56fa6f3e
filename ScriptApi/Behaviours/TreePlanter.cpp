#include "ScriptApi/Behaviours/TreePlanter.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Terrain/Terrain.h"

namespace OrrinEngine
{

void TreePlanter::Start()
{
    ScriptRuntime::Ref<Terrain> terrain = get_gameObject()->GetComponent<Terrain>();
    if (!Object::op_Implicit(terrain.Get()))
        return;
    terrain->RemoveTrees(clearing, clearingRadius, -1);
    TreeInstance tree;
    // The height is the terrain's: the tree is seated on the ground where it is planted.
    tree.m_Position = Vector3(plantAt.x, 0, plantAt.y);
    tree.m_WidthScale = tree.m_HeightScale = 1;
    tree.m_Color = tree.m_LightmapColor = Color32(255, 255, 255, 255);
    tree.m_Index = prototypeIndex;
    terrain->AddTreeInstance(tree);
    LogString(FormatToString("[TreePlanter] cleared a radius of %.2f around (%.2f, %.2f), planted prototype %d at "
                             "(%.2f, %.2f)",
                             clearingRadius, clearing.x, clearing.y, prototypeIndex, plantAt.x, plantAt.y));
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::TreePlanter, OrrinEngine::ScriptBehaviour, "OrrinEngine", "TreePlanter",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::TreePlanter;
    SCRIPT_FIELD(clearing);
    SCRIPT_FIELD(clearingRadius);
    SCRIPT_FIELD(plantAt);
    SCRIPT_FIELD(prototypeIndex);
    builder.Constructor<>();
    builder.Method<&TreePlanter::Start>("Start", ScriptRuntime::kMethodPrivate);
}
