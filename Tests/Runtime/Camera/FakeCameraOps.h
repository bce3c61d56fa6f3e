/*
 * Stands in for the camera module's material and texture operations by installing tables of
 * functions that answer from maps and log what they are asked to do. A test fills the maps, calls
 * Install, runs drawing code and then reads the logs. The functions capture nothing and find the
 * instance through one static pointer, so one instance serves at a time and it must outlive its
 * installation.
 */
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Camera/RenderingHooks.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"

// Material and texture operations for the camera module's drawing code without the shaders and graphics
// modules: materials are any objects, with a pass count and properties set per object, and every pass applied
// or property set is recorded.
struct FakeCameraOps
{
    struct SetProperty
    {
        // 0 for a property set without a material.
        int object;
        int name;
        ColorRGBAf color;
        // 0 for a colour, and also for a null texture.
        int texture;
    };

    std::map<int, int> passCounts;            // by material instance id; 1 when not set
    // Property names each material has, by instance id; without an entry it has none.
    std::map<int, std::vector<int>> properties;
    std::vector<std::pair<int, int>> passes;  // (material, pass) in order
    std::vector<SetProperty> sets;
    std::map<std::string, Object*> hidden;
    std::map<int, BlitSourceInfo> textures;
    VertexChannelMap channels;

    // Returns a reference so that Install and Uninstall can assign the pointer.
    static FakeCameraOps*& Current()
    {
        static FakeCameraOps* current = nullptr;
        return current;
    }

    void Install()
    {
        Current() = this;
        // Built once and shared by later instances, which works because the functions look up the
        // current instance on each call.
        static const CameraMaterialOps materials = {
            [](Object& m) {
                auto found = Current()->passCounts.find(m.GetInstanceID());
                return found != Current()->passCounts.end() ? found->second : 1;
            },
            [](Object& m, int pass) -> const VertexChannelMap* {
                Current()->passes.push_back({m.GetInstanceID(), pass});
                return &Current()->channels;
            },
            [](Object& m, int name) {
                // Asking about an unknown material adds an empty list for it, and the answer is
                // false.
                const std::vector<int>& names = Current()->properties[m.GetInstanceID()];
                return std::find(names.begin(), names.end(), name) != names.end();
            },
            [](Object& m, int name, Object* texture) {
                Current()->sets.push_back({m.GetInstanceID(), name, ColorRGBAf(0, 0, 0, 0),
                                           texture != nullptr ? texture->GetInstanceID() : 0});
            },
            [](Object& m, int name, const ColorRGBAf& color) {
                Current()->sets.push_back({m.GetInstanceID(), name, color, 0});
            },
            [](const char* shader) -> Object* {
                // A shader name that was not entered gives null.
                auto found = Current()->hidden.find(shader);
                return found != Current()->hidden.end() ? found->second : nullptr;
            },
            [](int name, Object* texture) {
                Current()->sets.push_back({0, name, ColorRGBAf(0, 0, 0, 0), texture ? texture->GetInstanceID() : 0});
            },
        };
        static CameraTextureOps textureOps = {};
        // A texture without an entry is described by a default BlitSourceInfo.
        textureOps.describe = [](Object& t) {
            auto found = Current()->textures.find(t.GetInstanceID());
            return found != Current()->textures.end() ? found->second : BlitSourceInfo();
        };
        SetCameraMaterialOps(&materials);
        SetCameraTextureOps(&textureOps);
    }
    void Uninstall()
    {
        // The tables are withdrawn before the pointer is cleared, as their functions dereference
        // it unchecked.
        SetCameraMaterialOps(nullptr);
        SetCameraTextureOps(nullptr);
        Current() = nullptr;
    }
};
