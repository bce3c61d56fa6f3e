#pragma once

#include "Game/GameImage.h"
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Transform/Transform.h"

#include <type_traits>

// A spline that knows the object it belongs to (a track piece or its authoring reference), so that a search
// across connections can stay within one owner's splines.
//
//   class TrackRefSpline : public Game::SplineTBase<TrackRefBase> { SCRIPT_CLASS(TrackRefSpline) };
//   SCRIPT_DEFINE_CLASS(TrackRefSpline, Game::SplineTBase<TrackRefBase>, "", "TrackRefSpline", Game::GetScriptImage)
//   {
//       SCRIPT_FIELD(...);
//   }
//
// The compiled instances of FindAllConnectedSplines are filed with the generic method by specialising
// SplineTBaseInstances for the owner type:
//
//   template <>
//   struct Game::SplineTBaseInstances<TrackRefBase>
//   {
//       template <class B>
//       static void Define(B& builder)
//       {
//           builder.template GenericInstance<&B::Self::template FindAllConnectedSplines<TrackRefSpline>,
//                                            TrackRefSpline>("FindAllConnectedSplines");
//       }
//   };

namespace Game
{

template <class T>
struct SplineTBaseInstances
{
    template <class B>
    static void Define(B&)
    {
    }
};

template <class T>
class SplineTBase : public BendySpline
{
    SCRIPT_GENERIC_CLASS(SplineTBase, "", "SplineTBase", Game::GetScriptImage, BendySpline)
public:
    SplineTBase() {}

    // Collects, depth first, this spline (when it is a U of the owner) and every U reachable across connections
    // whose owner is the given one (any owner when it is null). A spline of another owner is neither collected
    // nor searched through; each spline is collected once.
    template <class U>
    void FindAllConnectedSplines(System::Collections::Generic::List<U*>*& list, T* pOwner)
    {
        static_assert(std::is_base_of_v<SplineTBase, U>, "U is a kind of this spline");
        ScriptRuntime::Ref<System::Collections::Generic::List<U*>> found(list);
        if (U* self = ScriptRuntime::As<U>(reinterpret_cast<System::Object*>(this)))
        {
            if (found->Contains(self))
                return;
            if (IsNone(pOwner) || SameOwner(self->owner, pOwner))
                found->Add(self);
        }
        OrrinEngine::Transform* own = ScriptRuntime::Ref<OrrinEngine::Transform>(get_Transform()).Get();
        for (int32_t i = 0; i < own->get_childCount(); ++i)
        {
            ScriptRuntime::Ref<BendySplineSegment> segment = own->GetChild(i)->GetComponent<BendySplineSegment>();
            // A child without a control point has no connections to follow.
            if (segment.Get() == nullptr)
                continue;
            if (BendyConnection* connection = segment->get_Connection())
                Visit<U>(connection->GetCounterpart(segment.Get()), list, pOwner);
            for (int32_t k = 0; k < segment->ConnectedBy->get_Count(); ++k)
                Visit<U>(segment->ConnectedBy->get_Item(k), list, pOwner);
        }
    }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<SplineTBase>& builder)
    {
        builder.template Field<&SplineTBase::owner>("owner");
        builder.template GenericMethod<void(System::Object*&, T*)>("FindAllConnectedSplines", 1);
        SplineTBaseInstances<T>::Define(builder);
    }

    T* owner = nullptr;

private:
    template <class U>
    static void Visit(BendySplineSegment* neighbour, System::Collections::Generic::List<U*>*& list, T* pOwner)
    {
        if (!OrrinEngine::Object::op_Implicit(neighbour))
            return;
        U* spline = ScriptRuntime::As<U>(reinterpret_cast<System::Object*>(neighbour->get_Spline()));
        if (spline != nullptr && (IsNone(pOwner) || SameOwner(spline->owner, pOwner)))
            spline->template FindAllConnectedSplines<U>(list, pOwner);
    }
    // Engine-object owners compare as engine objects: a destroyed one is none.
    static bool IsNone(T* value)
    {
        if constexpr (std::is_base_of_v<OrrinEngine::Object, T>)
            return !OrrinEngine::Object::op_Implicit(value);
        else
            return value == nullptr;
    }
    static bool SameOwner(T* a, T* b)
    {
        if constexpr (std::is_base_of_v<OrrinEngine::Object, T>)
            return OrrinEngine::Object::op_Equality(a, b);
        else
            return a == b;
    }
};

}
