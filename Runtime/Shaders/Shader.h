#pragma once

#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Scripting/TextAsset.h"

class Object;
namespace Tintora
{
class Pass;
class PropertySheet;
class RuntimeShader;
class SubProgram;
} // namespace Tintora
struct VertexChannelMap;

// A shader asset: the source text of one shader and the runtime form built from it. A source that fails to
// build, or that nothing of can run here, draws with the shared default form (the error shader's).
class Shader : public TextAsset
{
    DECLARE_OBJECT_CLASS(Shader, TextAsset, 48)

    Shader(MemLabelId label, ObjectCreationMode mode);
    ~Shader() override;

    bool ReleaseMainThreadResources() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ThreadAwake() override;
    const char* GetName() const override { return m_ParsedName.c_str(); }
    void SetScriptText(const std::string& text) override { SetShaderText(text); }
    // Stores the text and builds it; true when the result can run (not the default form).
    bool SetShaderText(const std::string& text);

    void Parse(const char* text, size_t length);
    void UpdateAfterParse();
    void ReparseIfNeeded();

    Tintora::RuntimeShader* GetRuntimeShader() const { return m_RuntimeShader; }
    bool IsSupported() const;
    Tintora::PropertySheet* MakeProperties() const;
    const VertexChannelMap* ApplyPass(int subShader, int pass, uint32_t stateKey, const Tintora::PropertySheet& props,
                                      const Object* drawn = nullptr);
    Tintora::Pass* GetShadowCasterPass(int subShader) const;
    Tintora::Pass* GetShadowCollectorPass(int subShader) const;
    Tintora::Pass* GetShaderShadowCasterPass() const { return m_ShadowCasterPass; }
    Tintora::Pass* GetShaderShadowCollectorPass() const { return m_ShadowCollectorPass; }
    int GetActiveSubShaderIndex() const;
    int FindSubShaderWithTag(int tagName, int tagValue) const;
    Shader* GetDependency(const std::string& name);
    void SetMaximumLOD(int lod);
    int GetMaximumLOD() const;

    std::vector<PPtr<Shader>>& GetDependencies() { return m_Dependencies; }
    bool IsBaked() const { return m_ShaderIsBaked; }
    void SetBaked(bool baked) { m_ShaderIsBaked = baked; }
    bool NeedsReparse() const { return m_NeedsReparse; }
    // Drops the pointer when it is the shared default form (at shutdown, before that form goes).
    void ForgetDefaultRuntimeShader();

    static Shader* GetErrorShader();
    static Shader* GetClearShader();
    static Tintora::RuntimeShader* GetDefaultRuntimeShader();
    static void AddPendingParsedShader(Shader* shader);
    static void ResetPendingParsedShaders();
    static void ReloadAllShaders();
    // The instance IDs drawn with error-shader programs in place of their own.
    static const std::vector<int>& GetErrorShaderUsers();

    DECLARE_TRANSFER_FUNCTIONS()

private:
    void DestroyOwnRuntimeShader();

    Tintora::RuntimeShader* m_RuntimeShader = nullptr;
    Tintora::Pass* m_ShadowCasterPass = nullptr;
    Tintora::Pass* m_ShadowCollectorPass = nullptr;
    std::string m_ParsedName;
    std::vector<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsReparse = false;
};

// The shader asset's process-wide state goes at shutdown (the default form, then the shader system).
void CleanupShaders();
// For tests: the error shader to use when none is among the built-in resources (null forgets it).
void SetErrorShaderForTests(Shader* shader);
// For tests: the clear shader, in place of the built-in resources' (null forgets it).
void SetClearShaderForTests(Shader* shader);

// The serialized table: each shader once with its name; a reference read twice keeps its first name.
struct ShaderNameTable
{
    std::map<PPtr<Shader>, std::string> m_ObjectToName;

    static const char* GetTypeString() { return "NameToObjectMap"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The name table of every shader of the game, in global manager slot 4.
class ScriptMapper : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(ScriptMapper, GlobalGameManager, 94)

    ScriptMapper(MemLabelId label, ObjectCreationMode mode);
    ~ScriptMapper() override;

    Shader* FindShaderByName(const std::string& name) const;
    // Adds a shader under its name (the data builder fills the table this way).
    void AddShader(Shader* shader, const std::string& name);
    void RebuildNameMap();

    DECLARE_TRANSFER_FUNCTIONS()

private:
    ShaderNameTable m_Shaders;
    std::multimap<std::string, PPtr<Shader>> m_NameToObject;
};

ScriptMapper* GetScriptMapper();
// The current name of an old built-in shader name, or null.
const char* GetRenamedShaderName(const std::string& name);
// Shader.Find: by name, then by the old name's current name.
Shader* FindShader(ScriptMapper* mapper, const std::string& name);
// The lookup of a shader being built: baked (mode 1) only among its dependencies, else by name, recording the
// result among the dependencies.
Shader* FindShaderForBuild(const std::string& name, std::vector<PPtr<Shader>>& dependencies, int mode);

namespace Tintora
{
// Replaces the programs with those of the error shader's first pass and notes who was drawn.
void SubstituteErrorPrograms(SubProgram* subs[6], const Object* drawn);
} // namespace Tintora
