#include "Platform/Physics/PhysicsClothPrivate.h"

#include <algorithm>

using namespace PhysicsKitDetail;

// The library's soft bodies do not tear. Ours: an edge stretched past its rest length times the tear factor
// splits one of its vertices in two, the triangles on the far side of the plane through the vertex across the
// edge taking the new one; the links are then made again from the triangles, each keeping the rest length of
// the mesh edge it came from. A cloth tears up to the room its owner gave for vertices.

namespace
{
struct Stretch
{
    float ratio;
    int a;
    int b;
};

// The faces around the vertex, split by the plane through it across the direction; false when all fall on one
// side, so that splitting would not open anything.
bool SplitFan(btSoftBody& body, int vertex, const btVector3& direction, std::vector<int>& far)
{
    far.clear();
    btSoftBody::Node* node = &body.m_nodes[vertex];
    int around = 0;
    for (int f = 0; f < body.m_faces.size(); ++f)
    {
        const btSoftBody::Face& face = body.m_faces[f];
        if (face.m_n[0] != node && face.m_n[1] != node && face.m_n[2] != node)
            continue;
        ++around;
        const btVector3 centre = (face.m_n[0]->m_x + face.m_n[1]->m_x + face.m_n[2]->m_x) / 3;
        if ((centre - node->m_x).dot(direction) > 0)
            far.push_back(f);
    }
    return !far.empty() && int(far.size()) < around;
}
} // namespace

void ClothImpl::Tear()
{
    // Within the room made at creation, so the particles never move.
    const int capacity = std::min(int(std::min<uint32_t>(desc.meshData.maxVertices, 0xFFFF)), body->m_nodes.capacity());
    std::vector<Stretch> stretched;
    for (int l = 0; l < body->m_links.size(); ++l)
    {
        const btSoftBody::Link& link = body->m_links[l];
        if (link.m_bbending || link.m_rl <= 0)
            continue;
        const float ratio = float((link.m_n[0]->m_x - link.m_n[1]->m_x).length() / link.m_rl);
        if (ratio > desc.tearFactor)
            stretched.push_back({ratio, int(link.m_n[0] - &body->m_nodes[0]), int(link.m_n[1] - &body->m_nodes[0])});
    }
    if (stretched.empty())
        return;
    std::sort(stretched.begin(), stretched.end(), [](const Stretch& x, const Stretch& y) { return x.ratio > y.ratio; });
    bool torn = false;
    std::vector<int> far;
    for (const Stretch& s : stretched)
    {
        if (body->m_nodes.size() >= capacity)
            break;
        int vertex = s.a, other = s.b;
        btVector3 direction = body->m_nodes[other].m_x - body->m_nodes[vertex].m_x;
        if (!SplitFan(*body, vertex, direction, far))
        {
            std::swap(vertex, other);
            direction = -direction;
            if (!SplitFan(*body, vertex, direction, far))
                continue;
        }
        const btSoftBody::Node copy = body->m_nodes[vertex];
        const btScalar mass = copy.m_im > 0 ? 1 / copy.m_im : 0;
        body->appendNode(copy.m_x, mass * 0.5f);
        const int added = body->m_nodes.size() - 1;
        btSoftBody::Node& fresh = body->m_nodes[added];
        fresh.m_v = copy.m_v;
        fresh.m_q = copy.m_q;
        fresh.m_n = copy.m_n;
        fresh.index = added;
        if (mass > 0)
            body->setMass(vertex, mass * 0.5f);
        parents.push_back(parents[size_t(vertex)]);
        // A torn-off copy of a pinned particle stays pinned with it.
        for (size_t p = 0, count = pins.size(); p < count; ++p)
            if (pins[p].node == vertex)
                pins.push_back({added, pins[p].body, pins[p].local});
        btSoftBody::Node* from = &body->m_nodes[vertex];
        for (int f : far)
            for (btSoftBody::Node*& n : body->m_faces[f].m_n)
                if (n == from)
                    n = &fresh;
        torn = true;
    }
    if (torn)
        RebuildLinks();
}
