#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector2.h"
#include "UiToolkit/BetterList.h"

// A scrolling list of paragraphs in one label, as a chat window or a log: each paragraph is wrapped to the
// label's width once, and the lines that fit are shown from a scroll position a bar, a drag or the wheel moves.

namespace UiToolkit
{

class UILabel;
class UIProgressBar;

#define GRUM_ENUM_TextListStyle(ENTRY) \
    ENTRY(Text, 0) \
    ENTRY(Chat, 1)
enum class TextListStyle : int32_t
{
    GRUM_ENUM_TextListStyle(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TextListStyle);

class UITextList : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UITextList)
public:
    using Style = TextListStyle;
    class Paragraph : public System::Object
    {
        SCRIPT_CLASS(Paragraph)
    public:
        Paragraph() {}
        System::String* text = nullptr;
        ScriptRuntime::ArrayOf<System::String*>* lines = nullptr;
    };

    UITextList();

    bool get_isValid();
    float get_scrollValue() { return mScroll; }
    void set_scrollValue(float value);
    float get_lineHeight();
    // The lines that do not fit.
    int32_t get_scrollHeight();
    void Clear();
    void Add(System::String* text) { Add(text, false); }
    // The oldest paragraph is reused once the history is full.
    void Add(System::String* text, bool updateVisible);
    void UpdateVisibleText();
    void Rebuild();
    void Start();
    void Update();
    void OnScroll(float val);
    void OnDrag(OrrinEngine::Vector2 delta);
    void OnScrollBar();

    UILabel* textLabel = nullptr;
    UIProgressBar* scrollBar = nullptr;
    Style style = Style::Text;
    int32_t paragraphHistory = 50;
    ScriptRuntime::ArrayOf<char16_t>* mSeparator = nullptr;
    BetterList<Paragraph*>* mParagraphs = nullptr;
    float mScroll = 0.0f;
    int32_t mTotalLines = 0;
    int32_t mLastWidth = 0;
    int32_t mLastHeight = 0;
};

}
