#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"

// System.Text.RegularExpressions over PCRE2 in its UTF-16 form. Patterns take the core library's syntax as far
// as PCRE2 shares it: classes, anchors, lazy and possessive quantifiers, named groups ((?<name>...),
// (?'name'...)), back references, look-ahead and fixed-length look-behind, inline options, \uXXXX escapes;
// \w, \d and \s are Unicode-aware unless RegexOptions.ECMAScript. Groups are numbered left to right, named ones
// included. Replacement texts use $n, ${name}, $$, $&, $`, $' and $_. A pattern PCRE2 rejects raises
// System.ArgumentException; a match that backtracks beyond the engine's limits raises
// RegexMatchTimeoutException instead of running on; RightToLeft is not supported.

namespace System::Text::RegularExpressions
{

#define ORRIN_ENUM_RegexOptions(ENTRY) \
    ENTRY(None, 0) \
    ENTRY(IgnoreCase, 1) \
    ENTRY(Multiline, 2) \
    ENTRY(ExplicitCapture, 4) \
    ENTRY(Compiled, 8) \
    ENTRY(Singleline, 16) \
    ENTRY(IgnorePatternWhitespace, 32) \
    ENTRY(RightToLeft, 64) \
    ENTRY(ECMAScript, 256) \
    ENTRY(CultureInvariant, 512)
enum class RegexOptions : int32_t
{
    ORRIN_ENUM_RegexOptions(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(RegexOptions);

class Regex;
class Match;

class Capture : public Object
{
    SCRIPT_CLASS(Capture)
public:
    int32_t get_Index() { return m_Index; }
    int32_t get_Length() { return m_Length; }
    String* get_Value();
    String* CaptureToString() { return get_Value(); }

protected:
    String* m_Text = nullptr;
    int32_t m_Index = 0;
    int32_t m_Length = 0;
    friend class Regex;
    friend class GroupCollection;
};

class Group : public Capture
{
    SCRIPT_CLASS(Group)
public:
    bool get_Success() { return m_Success; }
    String* get_Name() { return m_Name; }

protected:
    bool m_Success = false;
    String* m_Name = nullptr;
    friend class Regex;
    friend class GroupCollection;
};

class GroupCollection : public Object, public Collections::ICollection
{
    SCRIPT_CLASS(GroupCollection)
public:
    explicit GroupCollection(Match* match) : m_Match(match) {}
    int32_t get_Count();
    // A group that is not in the pattern is a failed group, never null.
    Group* get_Item(int32_t groupNumber);
    Group* get_Item(String* groupName);
    Collections::IEnumerator* GetEnumerator();
    void CopyTo(Array* array, int32_t index);

private:
    Match* m_Match;
    ScriptRuntime::ArrayOf<Group*>* m_Groups = nullptr;
};

class Match : public Group
{
    SCRIPT_CLASS(Match)
public:
    static Match* get_Empty();
    GroupCollection* get_Groups();
    // The next match after this one (an empty one moves a character on); a failed match when there is none.
    Match* NextMatch();
    // The replacement text for this match.
    String* Result(String* replacement);

private:
    Regex* m_Regex = nullptr;
    ScriptRuntime::ArrayOf<int32_t>* m_Spans = nullptr; // start and end of each group, -1 when it did not take part
    GroupCollection* m_Groups = nullptr;
    static Match* s_Empty;
    friend class Regex;
    friend class GroupCollection;
};

class MatchCollection : public Object, public Collections::ICollection
{
    SCRIPT_CLASS(MatchCollection)
public:
    int32_t get_Count() { return m_Matches ? m_Matches->get_Length() : 0; }
    Match* get_Item(int32_t index);
    Collections::IEnumerator* GetEnumerator();
    void CopyTo(Array* array, int32_t index);

private:
    ScriptRuntime::ArrayOf<Match*>* m_Matches = nullptr;
    friend class Regex;
};

class MatchEvaluator : public ScriptRuntime::DelegateOf<String*(Match*)>
{
    SCRIPT_CLASS(MatchEvaluator)
};

class Regex : public Object
{
    SCRIPT_CLASS(Regex)
public:
    explicit Regex(String* pattern);
    Regex(String* pattern, RegexOptions options);

    bool IsMatch(String* input);
    bool IsMatch(String* input, int32_t startat);
    RegularExpressions::Match* Match(String* input);
    RegularExpressions::Match* Match(String* input, int32_t startat);
    MatchCollection* Matches(String* input);
    String* Replace(String* input, String* replacement);
    String* Replace(String* input, String* replacement, int32_t count);
    String* Replace(String* input, MatchEvaluator* evaluator);
    ScriptRuntime::ArrayOf<String*>* Split(String* input);
    ScriptRuntime::ArrayOf<String*>* Split(String* input, int32_t count);
    RegexOptions get_Options() { return m_Options; }
    ScriptRuntime::ArrayOf<String*>* GetGroupNames();
    String* RegexToString() { return m_Pattern; }
    void FinalizeOverride();

    // The static forms compile through a small cache of recent patterns.
    static bool IsMatch(String* input, String* pattern);
    static bool IsMatch(String* input, String* pattern, RegexOptions options);
    static RegularExpressions::Match* Match(String* input, String* pattern);
    static RegularExpressions::Match* Match(String* input, String* pattern, RegexOptions options);
    static MatchCollection* Matches(String* input, String* pattern);
    static MatchCollection* Matches(String* input, String* pattern, RegexOptions options);
    static String* Replace(String* input, String* pattern, String* replacement);
    static String* Replace(String* input, String* pattern, String* replacement, RegexOptions options);
    static String* Replace(String* input, String* pattern, MatchEvaluator* evaluator);
    static ScriptRuntime::ArrayOf<String*>* Split(String* input, String* pattern);
    static ScriptRuntime::ArrayOf<String*>* Split(String* input, String* pattern, RegexOptions options);
    // Escapes \, *, +, ?, |, {, [, (, ), ^, $, ., # and white space.
    static String* Escape(String* text);
    static String* Unescape(String* text);

private:
    RegularExpressions::Match* Run(String* input, int32_t start);
    String* ReplaceWith(String* input, int32_t count, String* replacement, MatchEvaluator* evaluator);
    String* Expand(RegularExpressions::Match* match, String* replacement);
    int32_t GroupNumber(String* name);

    String* m_Pattern = nullptr;
    RegexOptions m_Options = RegexOptions::None;
    void* m_Compiled = nullptr; // the compiled pattern, shared and counted (C heap)

    friend class RegularExpressions::Match;
    friend class GroupCollection;
};

}
