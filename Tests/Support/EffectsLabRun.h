#pragma once

#include <filesystem>
#include <string>

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"

// The device of a lab run: an OpenGL ES version, or Metal.
constexpr int kEffectsLabMetal = 0;
constexpr const char* kEffectsLabScene = "content/Developer/EffectsLab/EffectsLab.scene";

// The lab as the first level, seen through one effect's camera (none for the plain picture), optionally with
// that camera's shader references removed; built, played for 20 frames on the lab's 480 x 320 screen and shot.
class EffectsLabPictures
{
public:
    // A given component (scene text, indented as the camera's) is added to the camera's own; further flags go to
    // grum, whose output is kept where asked.
    static bool Shoot(TempFolder& folder, const std::string& camera, bool withoutShaders, int version,
                      ImageRGBA8& picture, std::string& failure, const std::string& addedComponent = "",
                      const std::string& flags = "", std::string* output = nullptr)
    {
        return Build(folder, camera, withoutShaders, failure, addedComponent) &&
               Play(folder, "", version, picture, failure, flags, output);
    }

    // The lab's data for the camera, built into folder/Data: several plays can share one build.
    static bool Build(TempFolder& folder, const std::string& camera, bool withoutShaders, std::string& failure,
                      const std::string& addedComponent = "")
    {
        namespace fs = std::filesystem;
        fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", folder / "content", fs::copy_options::recursive);
        std::string manifest = ReadWholeFile(folder / "content/Build.manifest");
        const std::string first = "levels:\n  - Levels/Landing.scene\n  - Levels/FirstLevel.scene\n";
        const size_t at = manifest.find(first);
        if (at == std::string::npos)
            return Fail(failure, "the manifest's first level changed");
        manifest.replace(at, first.size(), "levels:\n  - Developer/EffectsLab/EffectsLab.scene\n");
        folder.Write("content/Build.manifest", manifest);
        if (!camera.empty())
        {
            std::string scene = ReadWholeFile(folder / kEffectsLabScene);
            if (!SwitchCamera(scene, camera, withoutShaders))
                return Fail(failure, "no camera \"" + camera + " Camera\" in the lab");
            if (!addedComponent.empty() && !AddComponent(scene, camera, addedComponent))
                return Fail(failure, "no Camera component on \"" + camera + " Camera\"");
            folder.Write(kEffectsLabScene, scene);
        }
        RunResult built = RunCommand(kDataBuilderCommand + " --out '" + folder / "Data" + "' --content '" +
                                     folder / "content" + "'");
        if (built.status != 0)
            return Fail(failure, built.output);
        return true;
    }

    // One play of the built lab on the device, with preferences, saves and caches of its own (named by `play`,
    // so that each play of one build starts afresh).
    static bool Play(TempFolder& folder, const std::string& play, int version, ImageRGBA8& picture,
                     std::string& failure, const std::string& flags = "", std::string* output = nullptr)
    {
        const std::string home = play.empty() ? folder.Path() : folder.MakeFolder(play);
        const std::string shot = home + "/lab.png";
        const std::string device = version == kEffectsLabMetal ? "--metal" : "--gles " + std::to_string(version);
        RunResult run = RunCommand("XDG_CONFIG_HOME='" + home + "/config' XDG_DATA_HOME='" + home +
                                   "/saves' XDG_CACHE_HOME='" + home + "/cache' " + kGrumProgram +
                                   " --frames 20 --data '" + folder / "Data" + "' --device '" + GRUM_TEST_FIXTURES +
                                   "/effects/Lab.profile' " + device + " --screenshot '" + shot + "' " + flags);
        if (output != nullptr)
            *output = run.output;
        if (run.status != 0 || run.output.find("OpenGLES error") != std::string::npos ||
            run.output.find("metal:") != std::string::npos)
            return Fail(failure, run.output);
        if (version == kEffectsLabMetal && run.output.find("Graphics: Metal device on") == std::string::npos)
            return Fail(failure, "the Metal device was not used:\n" + run.output);
        std::string error;
        if (!ReadPngRGBA8(shot, picture, &error))
            return Fail(failure, error);
        return true;
    }

private:
    static bool Fail(std::string& failure, const std::string& why)
    {
        failure = why;
        return false;
    }
    static bool AddComponent(std::string& scene, const std::string& camera, const std::string& component)
    {
        const size_t begin = scene.find("  - name: " + camera + " Camera\n");
        const std::string lens = "      - class: Camera\n";
        const size_t at = scene.find(lens, begin);
        const size_t end = at == std::string::npos ? at : scene.find('\n', at + lens.size());
        if (begin == std::string::npos || end == std::string::npos)
            return false;
        scene.insert(end + 1, component);
        return true;
    }
    // The plain camera off and the effect's on in its place (tagged main camera); without shaders, the
    // effect's lines naming a shader are left out.
    static bool SwitchCamera(std::string& scene, const std::string& camera, bool withoutShaders)
    {
        const std::string plain = "  - name: Plain Camera\n    fields: {m_Tag: 5}";
        const std::string off = "  - name: " + camera + " Camera\n    fields: {m_IsActive: false}";
        const size_t plainAt = scene.find(plain);
        const size_t at = scene.find(off);
        if (plainAt == std::string::npos || at == std::string::npos)
            return false;
        scene.replace(at, off.size(), "  - name: " + camera + " Camera\n    fields: {m_Tag: 5}");
        scene.replace(plainAt, plain.size(), "  - name: Plain Camera\n    fields: {m_IsActive: false}");
        if (!withoutShaders)
            return true;
        const size_t begin = scene.find("  - name: " + camera + " Camera");
        const size_t end = scene.find("\n  - name: ", begin + 1);
        std::string block = scene.substr(begin, end - begin);
        std::string kept;
        size_t line = 0;
        while (line < block.size())
        {
            size_t next = block.find('\n', line);
            next = next == std::string::npos ? block.size() : next + 1;
            const std::string text = block.substr(line, next - line);
            if (text.find("Shaders/") == std::string::npos)
                kept += text;
            line = next;
        }
        scene.replace(begin, end - begin, kept);
        return true;
    }
};
