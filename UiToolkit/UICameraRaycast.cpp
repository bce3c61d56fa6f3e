/*
 * Finds the game object under a screen point and leaves it in the static hoveredObject. Raycast
 * walks the camera list and stops at the first camera for which RaycastCamera reports a hit. The
 * world modes take a single collider and may pass the hit on to its rigidbody; the UI modes gather
 * colliders, filter them with AcceptCandidate and let PickAmongCandidates choose among several.
 * The camera, world position and, in the 3D modes, the physics hit are left in statics too. After
 * a miss hoveredObject keeps its former value, so the caller must replace it.
 */
#include "UiToolkit/UICamera.h"

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIRect.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>
#include <climits>
#include <cmath>

// The hit test: every UI camera from the highest depth down asks, in its own mode, for the object under the
// point. Among several UI candidates the deepest widget wins, not the nearest collider.

namespace UiToolkit
{

using OrrinEngine::GameObject;
using OrrinEngine::Vector3;

UICamera::DepthEntry UICamera::mHit;
// Shared by successive queries, so it has to be empty when one starts; PickAmongCandidates clears
// it on both ways out.
ScriptRuntime::ScannedVector<UICamera::DepthEntry> UICamera::mHits;
// The plane z = 0. The 2D modes look up colliders at the point where the pointer's ray meets it.
const OrrinEngine::Plane UICamera::m2DPlane(Vector3(0.0f, 0.0f, -1.0f), 0.0f);

bool UICamera::IsVisible(Vector3 worldPoint, GameObject* go)
{
    // Panels nest, and the point must be visible in each one up the chain. An object without a
    // panel counts as visible.
    UIPanel* panel = DORUTools::FindInParents<UIPanel>(go);
    while (Exists(panel))
    {
        if (!panel->IsVisible(worldPoint))
            return false;
        panel = panel->get_parentPanel();
    }
    return true;
}

OrrinEngine::Rigidbody* UICamera::FindRootRigidbody(OrrinEngine::Transform* trans)
{
    for (OrrinEngine::Transform* t = trans; Exists(t); t = t->get_parent())
    {
        // Checked before the body, so a panel ends the climb even if it carries a rigidbody
        // itself.
        if (Exists(t->GetComponent<UIPanel>().Get()))
            return nullptr;
        auto* rb = t->GetComponent<OrrinEngine::Rigidbody>().Get();
        if (Exists(rb))
            return rb;
    }
    return nullptr;
}

OrrinEngine::Rigidbody2D* UICamera::FindRootRigidbody2D(OrrinEngine::Transform* trans)
{
    for (OrrinEngine::Transform* t = trans; Exists(t); t = t->get_parent())
    {
        if (Exists(t->GetComponent<UIPanel>().Get()))
            return nullptr;
        auto* rb = t->GetComponent<OrrinEngine::Rigidbody2D>().Get();
        if (Exists(rb))
            return rb;
    }
    return nullptr;
}

bool UICamera::AcceptCandidate(GameObject* go, Vector3 point)
{
    UIWidget* w = go->GetComponent<UIWidget>().Get();
    if (Exists(w))
    {
        if (!w->get_isVisible())
            return false;
        return !w->hitCheck || w->hitCheck->Invoke(point);
    }
    // Without a widget, the nearest UIRect decides: an alpha below 0.001 counts as invisible. With
    // no rect either, the object is accepted.
    UIRect* rect = DORUTools::FindInParents<UIRect>(go);
    return !Exists(rect) || rect->finalAlpha >= 0.001f;
}

// Sorts the gathered candidates by raycast depth, deepest first (ties keep the query's order), and takes the
// first one no panel clips away.
bool UICamera::PickAmongCandidates(bool fromPhysics)
{
    std::stable_sort(mHits.begin(), mHits.end(),
                     [](const DepthEntry& a, const DepthEntry& b) { return a.depth > b.depth; });
    for (DepthEntry& entry : mHits)
        if (IsVisible(entry))
        {
            // Candidates from the 2D mode carry a blank hit, and RaycastCamera has already stored
            // their point, so nothing is copied for them.
            if (fromPhysics)
            {
                lastHit = entry.hit;
                lastWorldPosition = entry.point;
            }
            hoveredObject = entry.go;
            mHits.clear();
            return true;
        }
    mHits.clear();
    return false;
}

bool UICamera::RaycastCamera(UICamera* cam, Vector3 inPos)
{
    OrrinEngine::Camera* camera = cam->get_cachedCamera();
    // Set before the tests, so on a hit it names the camera that pointer processing stores as
    // pressedCam. A camera that misses leaves its mark here as well.
    currentCamera = camera;
    if (!Exists(camera))
        return false;
    const Vector3 viewport = camera->ScreenToViewportPoint(inPos);
    // Comparisons with NaN are false, so without the isnan tests a failed projection would pass as
    // inside. The edges 0 and 1 count as inside.
    if (std::isnan(viewport.x) || std::isnan(viewport.y) || viewport.x < 0.0f || viewport.x > 1.0f ||
        viewport.y < 0.0f || viewport.y > 1.0f)
        return false;
    const OrrinEngine::Ray ray = camera->ScreenPointToRay(inPos);
    // A layer must be in both masks: 0b0110 and 0b0011 leave 0b0010.
    const int32_t mask = camera->get_cullingMask() & cam->eventReceiverMask;
    // A range of zero or less means the camera's view depth: planes at 0.3 and 1000 give 999.7.
    // The 2D modes do not use it.
    const float dist = cam->rangeDistance > 0.0f ? cam->rangeDistance
                                                 : camera->get_farClipPlane() - camera->get_nearClipPlane();
    switch (cam->eventType)
    {
    case EventType::World_3D:
    {
        if (!OrrinEngine::Physics::Raycast(ray, lastHit, dist, mask))
            return false;
        lastWorldPosition = lastHit.m_Point;
        hoveredObject = lastHit.m_Collider->get_gameObject().Get();
        // Unless the first camera in the list sends events to colliders, the hit moves up to the
        // rigidbody's object, so the colliders of one body act as a single target.
        UICamera* first = (*list)[0];
        if (!(Exists(first) && first->eventsGoToColliders))
        {
            OrrinEngine::Rigidbody* rb = FindRootRigidbody(hoveredObject->get_transform().Get());
            if (Exists(rb))
                hoveredObject = rb->get_gameObject().Get();
        }
        return true;
    }
    case EventType::UI_3D:
    {
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::RaycastHit>> found(
            OrrinEngine::Physics::RaycastAll(ray, dist, mask));
        const int32_t count = found ? found->get_Length() : 0;
        if (count > 1)
        {
            for (int32_t i = 0; i < count; ++i)
            {
                const OrrinEngine::RaycastHit& hit = (*found)[i];
                GameObject* go = hit.m_Collider->get_gameObject().Get();
                if (!AcceptCandidate(go, hit.m_Point))
                    continue;
                const int32_t depth = DORUTools::CalculateRaycastDepth(go);
                // INT_MAX is treated as no usable depth; left in, it would sort ahead of the real
                // candidates.
                if (depth == INT_MAX)
                    continue;
                mHit = DepthEntry{depth, hit, hit.m_Point, go};
                mHits.push_back(mHit);
            }
            return PickAmongCandidates(true);
        }
        // A single hit needs no sorting, so it is checked directly. lastHit is written after the
        // checks and stays untouched if the hit is rejected.
        if (count == 1)
        {
            const OrrinEngine::RaycastHit& hit = (*found)[0];
            GameObject* go = hit.m_Collider->get_gameObject().Get();
            if (!AcceptCandidate(go, hit.m_Point) || !IsVisible(hit.m_Point, go))
                return false;
            lastHit = hit;
            lastWorldPosition = hit.m_Point;
            hoveredObject = go;
            return true;
        }
        return false;
    }
    case EventType::World_2D:
    {
        float enter = 0.0f;
        if (!m2DPlane.Raycast(ray, enter))
            return false;
        const Vector3 point = ray.GetPoint(enter);
        OrrinEngine::Collider2D* c2d = OrrinEngine::Physics2D::OverlapPoint(OrrinEngine::Vector2(point.x, point.y), mask);
        if (!Exists(c2d))
            return false;
        lastWorldPosition = point;
        hoveredObject = c2d->get_gameObject().Get();
        if (!cam->eventsGoToColliders)
        {
            OrrinEngine::Rigidbody2D* rb = FindRootRigidbody2D(hoveredObject->get_transform().Get());
            if (Exists(rb))
                hoveredObject = rb->get_gameObject().Get();
        }
        return true;
    }
    case EventType::UI_2D:
    {
        float enter = 0.0f;
        if (!m2DPlane.Raycast(ray, enter))
            return false;
        // Stored before a candidate is known, because the filters below need the point; it
        // therefore changes even on a miss.
        lastWorldPosition = ray.GetPoint(enter);
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::Collider2D*>> found(OrrinEngine::Physics2D::OverlapPointAll(
            OrrinEngine::Vector2(lastWorldPosition.x, lastWorldPosition.y), mask));
        const int32_t count = found ? found->get_Length() : 0;
        if (count > 1)
        {
            for (int32_t i = 0; i < count; ++i)
            {
                GameObject* go = (*found)[i]->get_gameObject().Get();
                if (!AcceptCandidate(go, lastWorldPosition))
                    continue;
                const int32_t depth = DORUTools::CalculateRaycastDepth(go);
                if (depth == INT_MAX)
                    continue;
                mHit = DepthEntry{depth, OrrinEngine::RaycastHit(), lastWorldPosition, go};
                mHits.push_back(mHit);
            }
            return PickAmongCandidates(false);
        }
        if (count == 1)
        {
            GameObject* go = (*found)[0]->get_gameObject().Get();
            if (!AcceptCandidate(go, lastWorldPosition) || !IsVisible(lastWorldPosition, go))
                return false;
            hoveredObject = go;
            return true;
        }
        return false;
    }
    }
    return false;
}

bool UICamera::Raycast(Vector3 inPos)
{
    EnsureStaticState();
    // List order is priority: a hit on an earlier camera hides what later ones would find, and
    // nothing here sorts the list.
    for (int32_t i = 0; i < list->size; ++i)
    {
        UICamera* cam = (*list)[i];
        if (!Exists(cam) || !cam->get_enabled() || !DORUTools::GetActive(cam->get_gameObject().Get()))
            continue;
        if (RaycastCamera(cam, inPos))
            return true;
    }
    return false;
}

}
