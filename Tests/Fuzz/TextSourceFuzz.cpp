// Fuzz target for the data builder's text sources: the input is the YAML of an object source, parsed, read as
// the source grammar (objects, game objects, components, references), and each object's fields read through
// the text transfer into a new object of its class, whose faults are reported, never crashed on.
#include <cstdint>
#include <string>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Runtime/Serialize/TextNode.h"
#include "Runtime/Serialize/TransferFunctions/TextReadTransfer.h"
#include "Runtime/Utilities/Logging.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/DataBuild.h"

namespace
{
int SilentPrint(int, const char*, va_list)
{
    return 0;
}

void Initialize()
{
    SetLogPrintHook(&SilentPrint);
    InitializeDataBuildEngine();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = (Initialize(), true);
    (void)initialized;

    DataFileSet files;
    ContentBuildContext context(files);
    ContentAsset asset;
    asset.path = "Fuzz/Input.asset";
    asset.type = "asset";
    asset.sourceName = asset.path;
    asset.bytes.assign(reinterpret_cast<const char*>(data), size);
    if (!GetObjectSourceImporter().Describe(asset, context))
        return 0;
    // Plain objects only: game objects would bring their hierarchy with them.
    for (ContentObject& object : asset.objects)
        if (object.kind == ContentObjectKind::kObject && context.CreateObject(asset, object) != nullptr)
            context.ReadFields(asset, object, 0);
    return 0;
}
