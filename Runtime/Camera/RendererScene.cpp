#include "Runtime/Camera/RendererScene.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Utilities/Logging.h"

RendererScene& GetRendererScene()
{
    static RendererScene scene;
    return scene;
}

int RendererScene::AddRenderer(BaseRenderer* renderer)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = renderer->GetLayer();
    m_Nodes.push_back(node);
    m_Bounds.push_back(renderer->GetWorldAABB());
    m_Visibility.push_back(0);
    return int(m_Nodes.size()) - 1;
}

BaseRenderer* RendererScene::RemoveRenderer(int index)
{
    if (index < 0 || index >= int(m_Nodes.size()))
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    BaseRenderer* removed = m_Nodes[index].renderer;
    const int last = int(m_Nodes.size()) - 1;
    if (index != last && m_Nodes[last].renderer != nullptr)
    {
        m_Nodes[index] = m_Nodes[last];
        m_Bounds[index] = m_Bounds[last];
        m_Visibility[index] = m_Visibility[last] != 0 ? 1 : 0;
        if (m_Nodes[index].boundsDirty)
            m_DirtyNodes.push_back(index);
        m_Nodes[index].renderer->SetSceneHandle(index);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
    return removed;
}

void RendererScene::MarkBoundsDirty(int index)
{
    if (index < 0 || index >= int(m_Nodes.size()) || m_Nodes[index].boundsDirty)
        return;
    m_Nodes[index].boundsDirty = true;
    m_DirtyNodes.push_back(index);
}

void RendererScene::UpdateDirtyBounds()
{
    for (int32_t index : m_DirtyNodes)
    {
        if (index >= int(m_Nodes.size()) || !m_Nodes[index].boundsDirty)
            continue;
        m_Bounds[index] = m_Nodes[index].renderer->GetWorldAABB();
        m_Nodes[index].boundsDirty = false;
    }
    m_DirtyNodes.clear();
}
