#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Math/Vector2.h"

namespace kinemo
{
struct ControllerConstant;
namespace memory
{
class Allocator;
}
} // namespace kinemo

// A controller as content sources write it: parameters, layers, states, transitions and blend trees by name.
// Compiling it gives the ControllerConstant (ids are the CRC-32 of the names) and the table of names.
struct ControllerSource
{
    struct Parameter
    {
        std::string name;
        int32_t type = 1;
        float value = 0;
        static const char* GetTypeString() { return "ControllerParameter"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct Condition
    {
        int32_t mode = 1;
        std::string parameter;
        float threshold = 0;
        float exitTime = 0;
        static const char* GetTypeString() { return "ControllerCondition"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct Transition
    {
        std::string to;
        float duration = 0;
        float offset = 0;
        bool atomic = true;
        bool canTransitionToSelf = false;
        std::vector<Condition> conditions;
        static const char* GetTypeString() { return "ControllerTransition"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct Child
    {
        int32_t clip = -1;
        float threshold = 0;
        Vector2f position = Vector2f(0, 0);
        static const char* GetTypeString() { return "ControllerBlendChild"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct State
    {
        std::string name;
        std::string tag;
        float speed = 1;
        float cycleOffset = 0;
        bool loop = false;
        bool mirror = false;
        bool ikOnFeet = true;
        // A clip index of the controller's list (-1: none), or a blend tree when children are given.
        int32_t motion = -1;
        int32_t blendType = 0;
        std::string blendParameter;
        std::string blendParameterY;
        std::vector<Child> children;
        std::vector<Transition> transitions;
        static const char* GetTypeString() { return "ControllerState"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct MaskElement
    {
        std::string path;
        float weight = 1;
        static const char* GetTypeString() { return "ControllerMaskElement"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct Layer
    {
        std::string name;
        float weight = 1;
        int32_t blending = 0;
        bool ikPass = false;
        std::string defaultState;
        std::vector<MaskElement> mask;
        std::vector<State> states;
        std::vector<Transition> anyState;
        static const char* GetTypeString() { return "ControllerLayer"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    // The constant in the allocator; null with the fault in error when a name does not resolve or a value is
    // out of range. A leaf's clip id is the hash of its clip's name in clipNames (the controller's clip list).
    kinemo::ControllerConstant* Compile(kinemo::memory::Allocator& allocator, const std::vector<std::string>& clipNames,
                                        std::map<uint32_t, std::string>& names, std::string& error) const;
};
