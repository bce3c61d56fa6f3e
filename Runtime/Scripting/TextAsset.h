#pragma once

#include <string>

#include "Runtime/Core/NamedObject.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// A block of text or raw bytes from a data file. The bytes may hold zeros: scripts read them whole as bytes, or
// as text up to the first zero. Also the base of the script asset and of shaders, which keep their source here.
class TextAsset : public NamedObject
{
    DECLARE_OBJECT_CLASS(TextAsset, NamedObject, 49)

    TextAsset(MemLabelId label, ObjectCreationMode mode);
    ~TextAsset() override;

    DECLARE_TRANSFER_FUNCTIONS()

    // Replaces the text; shared by the subclasses that must not re-parse.
    bool SetScriptTextRaw(const std::string& text);
    // Shaders override this to rebuild themselves from the new text.
    virtual void SetScriptText(const std::string& text) { SetScriptTextRaw(text); }
    // The name a script-bearing asset is known by; empty for plain text.
    virtual const char* GetScriptClassName() const { return ""; }

    const std::string& GetScriptText() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& pathName) { m_PathName = pathName; }

private:
    std::string m_Script;
    std::string m_PathName;
};
