#pragma once

// The script engine of a benchmark program: the engine's, the UI toolkit's and the game's assemblies, the
// behaviour managers, the internal calls and the field serializer, on the virtual clock; and the benchmark's own
// image when it has one.
namespace ScriptRuntime
{
struct Image;
}
void StartBenchmarkScriptEngine(ScriptRuntime::Image* own = nullptr);
// The engine's object model alone: every module's classes registered, the active object lists and the message
// dispatch table with the classes' handlers.
void StartBenchmarkObjectModel();

namespace OrrinEngine
{
class Transform;
}
// A new active game object with its transform's script wrapper, under the parent unless it is null.
OrrinEngine::Transform* BenchmarkObject(const char* name, OrrinEngine::Transform* parent);
