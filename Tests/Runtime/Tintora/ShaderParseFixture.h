#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Tintora/ParserShader.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Runtime/Tintora/ShaderParseDriver.h"
#include "Runtime/Tintora/ShaderTags.h"
#include "Tests/Runtime/Tintora/BuiltinNamesFixture.h"
#include "Tests/Runtime/Tintora/ParseTreeDump.h"

// Parses sources on fresh name, tag and keyword tables, with the device's fog names built in.
class ShaderParseFixture : public BuiltinNamesFixture
{
protected:
    // The OpenGL ES 2 device.
    static constexpr int kGles2 = 8;

    void SetUp() override
    {
        BuiltinNamesFixture::SetUp();
        CleanupShaderTags();
        CleanupShaderKeywords();
    }
    void TearDown() override
    {
        CleanupShaderTags();
        CleanupShaderKeywords();
        BuiltinNamesFixture::TearDown();
    }

    std::unique_ptr<Tintora::ParserShader> Parse(const std::string& source, int renderer = kGles2)
    {
        errors.clear();
        return Tintora::ParseShaderSource(source.data(), source.size(), renderer, errors);
    }

    // The dump of an accepted source; a failure shows the errors.
    std::string Dump(const std::string& source, int renderer = kGles2)
    {
        auto shader = Parse(source, renderer);
        if (!shader)
            return "rejected: " + ErrorText();
        return DumpParseTree(*shader);
    }

    // "line: message" per entry, warnings marked, in list order.
    std::string ErrorText() const
    {
        std::string text;
        for (const ShaderError& e : errors)
            text += std::to_string(e.line) + ": " + (e.warning ? "warning " : "") + e.message + "\n";
        return text;
    }

    ShaderErrors errors;
};
