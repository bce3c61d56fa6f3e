/*
 * Turns a YAML source into a procedural package object plus the materials and textures listed
 * beside it. The importer handles the graph itself and leaves the object list to the general
 * object source importer. Describe validates the graph, removes it from the parsed document and
 * adds the package object; Create and ReadScripts only pass through; Fill parses the bytes afresh
 * and stores the encoded assembly in the package, so it needs the objects that Describe listed.
 * GraphReader reports problems to the build context and keeps going where it can, and success is
 * judged by whether the error count grew.
 */
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "Platform/ProceduralTextures/ProcKit.h"
#include "Runtime/ProceduralMaterial/ProcKitArchive.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/SourceReads.h"
#include "Tools/DataBuilder/Text/YamlText.h"

// A ".prockit" source is a procedural package with the materials and textures made from it. "graph" is the
// package's assembly: "inputs" (uid, name, components 1 to 4, default values) and "outputs" (uid, log2 "size"
// of width and height, a "generator" of uniform, checker, noise or mottle (two colours mixed by noise), and up to
// three "params", each a "constant" of up to four values or the uid of an "input"); "objects" lists the
// procedural materials and textures as an object source does, the package itself being '#Package'.
namespace
{
constexpr const char* kPackagePath = "Package";

// names[i] belongs to inputs[i], so the two must be appended together. The input's own name
// pointer is not set until WriteAssembly, because growing the vector could move the strings and
// leave earlier pointers dangling.
struct PackageGraph
{
    std::vector<ProcKitAssemblyInput> inputs;
    std::vector<std::string> names;
    std::vector<ProcKitAssemblyOutput> outputs;
};

// Reads one graph per instance: the set of used uids is never cleared, so a second Read of the
// same graph would find its uids taken.
class GraphReader
{
public:
    GraphReader(const ContentAsset& asset, ContentBuildContext& context) : m_Asset(asset), m_Context(context) {}

    bool Read(const TextNode& graph, PackageGraph& out)
    {
        const size_t errors = m_Context.GetErrors().size();
        if (!graph.IsMapping())
        {
            m_Context.Error(m_Asset, &graph, "a graph is a mapping (inputs, outputs)");
            return false;
        }
        Unknown(graph, {"inputs", "outputs"});
        // Inputs are read before outputs whatever their order in the source, since ReadParam looks
        // up the uids of inputs already read.
        if (const TextNode* inputs = graph.Find("inputs"))
            for (const TextNode& item : Items(*inputs))
                ReadInput(item, out);
        const TextNode* outputs = graph.Find("outputs");
        if (outputs == nullptr || Items(*outputs).empty())
            m_Context.Error(m_Asset, &graph, "a graph has at least one output");
        else
            for (const TextNode& item : Items(*outputs))
                ReadOutput(item, out);
        return m_Context.GetErrors().size() == errors;
    }

private:
    void Unknown(const TextNode& node, std::initializer_list<const char*> keys)
    {
        for (const TextNode::Entry* entry : UnknownTextKeys(node, keys))
            m_Context.Error(m_Asset, entry->line, entry->column, "unknown key '" + entry->key + "'");
    }

    // A node that is no list is reported and read as an empty one, so callers can loop over the
    // result without a check of their own. The empty list is static because a reference is
    // returned.
    const std::vector<TextNode>& Items(const TextNode& node)
    {
        static const std::vector<TextNode> none;
        if (node.IsSequence())
            return node.items;
        m_Context.Error(m_Asset, &node, "a list is expected");
        return none;
    }

    bool Number(const TextNode& node, float& value)
    {
        errno = 0;
        char* end = nullptr;
        // Quoted text is refused even if it holds digits, and leaves end null. With '1.5x' strtof
        // stops before the terminator, and overflow sets errno, hence the reset above.
        value = node.IsScalar() && !node.quoted ? std::strtof(node.value.c_str(), &end) : 0.0f;
        if (end == nullptr || end == node.value.c_str() || *end != '\0' || errno != 0 || !std::isfinite(value))
        {
            m_Context.Error(m_Asset, &node, "a number is expected");
            return false;
        }
        return true;
    }

    // value is written only on success. A missing node has no position of its own, so that message
    // points at the enclosing node instead.
    bool Whole(const TextNode* node, const TextNode& at, const char* key, uint32_t low, uint32_t high, uint32_t& value)
    {
        float number = 0;
        if (node == nullptr)
        {
            m_Context.Error(m_Asset, &at, std::string("'") + key + "' is missing");
            return false;
        }
        if (!Number(*node, number))
            return false;
        if (number != std::floor(number) || number < float(low) || number > float(high))
        {
            m_Context.Error(m_Asset, node,
                            std::string("'") + key + "' is a whole number from " + std::to_string(low) + " to " +
                                std::to_string(high));
            return false;
        }
        value = uint32_t(number);
        return true;
    }

    // Fills out from the front and leaves the remaining elements as the caller set them: [0.5, 1]
    // writes out[0] and out[1]. A single value must still be written as a list.
    void Values(const TextNode& node, float out[4])
    {
        const std::vector<TextNode>& items = Items(node);
        if (items.size() > 4)
            m_Context.Error(m_Asset, &node, "at most four values");
        for (size_t i = 0; i < items.size() && i < 4; ++i)
            Number(items[i], out[i]);
    }

    // Inputs and outputs draw on one set, so an output cannot take the uid of an input either.
    bool FreshUID(const TextNode& at, uint32_t uid)
    {
        if (uid == 0 || !m_UIDs.insert(uid).second)
        {
            m_Context.Error(m_Asset, &at, "uid " + std::to_string(uid) + " is 0 or taken");
            return false;
        }
        return true;
    }

    void ReadInput(const TextNode& item, PackageGraph& out)
    {
        Unknown(item, {"uid", "name", "components", "default"});
        ProcKitAssemblyInput input = {};
        const TextNode* name = item.Find("name");
        if (name == nullptr || !name->IsScalar() || name->value.empty())
        {
            m_Context.Error(m_Asset, &item, "an input has a name");
            return;
        }
        // FreshUID needs the uid that Whole has just stored, so the order matters. A failure drops
        // the input, with its message already given.
        if (!Whole(item.Find("uid"), item, "uid", 1, UINT32_MAX, input.uid) || !FreshUID(item, input.uid) ||
            !Whole(item.Find("components"), item, "components", 1, 4, input.componentCount))
            return;
        if (const TextNode* defaults = item.Find("default"))
            Values(*defaults, input.defaultValue);
        out.names.push_back(name->value);
        out.inputs.push_back(input);
    }

    void ReadOutput(const TextNode& item, PackageGraph& out)
    {
        Unknown(item, {"uid", "size", "generator", "params"});
        ProcKitAssemblyOutput output = {};
        if (!Whole(item.Find("uid"), item, "uid", 1, UINT32_MAX, output.uid) || !FreshUID(item, output.uid))
            return;
        const TextNode* size = item.Find("size");
        // The item count is tested first, so the two element accesses stay in range. The values
        // are exponents: [8, 7] means 256 by 128.
        if (size == nullptr || Items(*size).size() != 2 ||
            !Whole(&size->items[0], *size, "size", 0, kProcKitMaxLog2Size, output.log2Width) ||
            !Whole(&size->items[1], *size, "size", 0, kProcKitMaxLog2Size, output.log2Height))
        {
            // Items and Whole have already reported a non-list and a bad exponent; what is left
            // for this message is a missing node or a wrong number of items.
            if (size == nullptr || (size->IsSequence() && size->items.size() != 2))
                m_Context.Error(m_Asset, &item, "'size' is two powers of two: [log2 width, log2 height]");
            return;
        }
        const TextNode* generator = item.Find("generator");
        const std::string kind = generator != nullptr && generator->IsScalar() ? generator->value : std::string();
        if (kind == "uniform")
            output.generator = 0;
        else if (kind == "checker")
            output.generator = 1;
        else if (kind == "noise")
            output.generator = 2;
        else if (kind == "mottle")
            output.generator = 3;
        else
        {
            m_Context.Error(m_Asset, generator != nullptr ? generator : &item,
                            "'generator' is uniform, checker, noise or mottle");
            return;
        }
        if (const TextNode* params = item.Find("params"))
        {
            const std::vector<TextNode>& items = Items(*params);
            if (items.size() > 3)
                m_Context.Error(m_Asset, params, "at most three params");
            // Params are positional: the first item fills params[0], and slots without an item
            // keep their initial state.
            for (size_t i = 0; i < items.size() && i < 3; ++i)
                ReadParam(items[i], out, output.params[i]);
        }
        out.outputs.push_back(output);
    }

    void ReadParam(const TextNode& item, const PackageGraph& graph, ProcKitParam& param)
    {
        Unknown(item, {"constant", "input"});
        if (const TextNode* constant = item.Find("constant"))
            Values(*constant, param.constant);
        if (const TextNode* input = item.Find("input"))
        {
            if (!Whole(input, item, "input", 1, UINT32_MAX, param.inputUID))
                return;
            // Only accepted inputs are in the graph, so a reference to a rejected input is
            // reported here in addition to the input's own message.
            bool known = false;
            for (const ProcKitAssemblyInput& in : graph.inputs)
                known = known || in.uid == param.inputUID;
            if (!known)
                m_Context.Error(m_Asset, input, "no input has uid " + std::to_string(param.inputUID));
        }
    }

    const ContentAsset& m_Asset;
    ContentBuildContext& m_Context;
    std::set<uint32_t> m_UIDs;
};

// Points the inputs at their names now that neither vector will grow. The pointers are borrowed
// from graph.names, so the graph must stay unchanged while they are in use.
std::vector<uint8_t> WriteAssembly(PackageGraph& graph)
{
    for (size_t i = 0; i < graph.inputs.size(); ++i)
        graph.inputs[i].name = graph.names[i].c_str();
    // This first call, without a buffer, yields the size; the second fills a buffer of exactly
    // that size. Both must get the same graph.
    const uint32_t size = ProcKitWriteAssembly(graph.inputs.data(), uint32_t(graph.inputs.size()), graph.outputs.data(),
                                               uint32_t(graph.outputs.size()), nullptr, 0);
    std::vector<uint8_t> bytes(size);
    ProcKitWriteAssembly(graph.inputs.data(), uint32_t(graph.inputs.size()), graph.outputs.data(),
                         uint32_t(graph.outputs.size()), bytes.data(), size);
    return bytes;
}

bool ParseSource(const ContentAsset& asset, ContentBuildContext& context, TextNode& root)
{
    std::string error;
    if (!ParseYamlText(asset.bytes, asset.sourceName, root, error))
    {
        context.AddErrors({error});
        return false;
    }
    // Describe and Fill dereference the result of Find for 'graph' unchecked, which relies on this
    // test.
    if (!root.IsMapping() || root.Find("graph") == nullptr || root.Find("objects") == nullptr)
    {
        context.Error(asset, &root, "a procedural package source is a mapping of 'graph' and 'objects'");
        return false;
    }
    return true;
}

class ProcKitPackageImporter : public ContentImporter
{
public:
    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        if (!asset.importSettingsBytes.empty())
            context.Error(asset, nullptr, "a procedural package source takes no import settings");
        if (!ParseSource(asset, context, asset.document))
            return false;
        const size_t errors = context.GetErrors().size();
        PackageGraph graph;
        // The result of Read is not needed here: its errors raise the count that is compared at
        // the end.
        GraphReader(asset, context).Read(*asset.document.Find("graph"), graph);
        // The object source reader knows only its own keys; the graph is read again when the package is filled.
        for (auto it = asset.document.entries.begin(); it != asset.document.entries.end(); ++it)
            if (it->key == "graph")
            {
                asset.document.entries.erase(it);
                break;
            }
        DescribeObjectDocument(asset, context);
        // Listed under a fixed path, by which Fill finds the package again.
        ContentObject package;
        package.path = kPackagePath;
        package.name = asset.Stem();
        package.classID = ProcKitArchive::kClassID;
        asset.objects.push_back(std::move(package));
        return context.GetErrors().size() == errors;
    }

    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        return GetObjectSourceImporter().Create(asset, context);
    }

    void ReadScripts(ContentAsset& asset, ContentBuildContext& context) const override
    {
        GetObjectSourceImporter().ReadScripts(asset, context);
    }

    bool Fill(ContentAsset& asset, ContentBuildContext& context) const override
    {
        if (!GetObjectSourceImporter().Fill(asset, context))
            return false;
        TextNode root;
        PackageGraph graph;
        if (!ParseSource(asset, context, root) || !GraphReader(asset, context).Read(*root.Find("graph"), graph))
            return false;
        // The cast relies on Describe having given this path the class ID of ProcKitArchive.
        auto& package = *static_cast<ProcKitArchive*>(asset.objects[size_t(asset.FindObject(kPackagePath))].object);
        package.SetAssemblyData(WriteAssembly(graph));
        return true;
    }
};
} // namespace

const ContentImporter& GetProcKitPackageImporter()
{
    // The importer has no members, so one instance, built on first use, serves all callers.
    static const ProcKitPackageImporter importer;
    return importer;
}
