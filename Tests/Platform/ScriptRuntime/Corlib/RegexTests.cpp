/*
 * Checks the script runtime's regular expressions: matching under options, walking through matches
 * and groups, replacing, splitting, escaping, and the errors for malformed or runaway patterns.
 * Inputs start as UTF-8 literals that Str turns into script strings, and results return through
 * ToUtf8 or Texts to be compared as std::string. Some checks build a Regex and reuse it, others
 * call the static methods, which take the input first and the pattern second. Each test makes its
 * own patterns and inputs, so none depends on another's results.
 */
#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Tests/Platform/ScriptRuntime/Corlib/CorlibTestSupport.h"

#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Regex.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <string>
#include <vector>

using namespace ScriptRuntime;
using namespace System::Text::RegularExpressions;

namespace ScriptTests
{

class RegexTest : public ScriptRuntimeTest
{
};

// Copies the script strings out as UTF-8, so that EXPECT_EQ compares contents rather than pointers
// and prints readable text on failure.
std::vector<std::string> Texts(ArrayOf<System::String*>* parts)
{
    std::vector<std::string> texts;
    for (System::String* part : *parts)
        texts.push_back(ToUtf8(part));
    return texts;
}

// A pattern with look-ahead and look-behind, ignoring case, over the cases it must take and refuse.
TEST_F(RegexTest, LookAroundAndCaseOptions)
{
    const char* pattern = "^(?!\\.)(\"([^\"\\r\\\\]|\\\\[\"\\r\\\\])*\"|([-a-z0-9!#$%&'*+/=?^_`{|}~]|(?<!\\.)\\.)*)"
                          "(?<!\\.)@[a-z0-9][\\w\\.-]*[a-z0-9]\\.[a-z][a-z\\.]*[a-z]$";
    auto* regex = New<Regex>(Str(pattern), RegexOptions::IgnoreCase);
    const struct
    {
        const char* text;
        bool matches;
    } cases[] = {
        {"a.b@cd.ef", true},  {"a@b.co", false},      {"a..b@cd.ef", false}, {".ab@cd.ef", false},
        {"ab.@cd.ef", false}, {"GRUM@EXAMPLE.COM", true}, {"@bb.co", true}, {"\"quoted\"@cd.ef", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(regex->IsMatch(Str(c.text)), c.matches) << c.text;
    EXPECT_FALSE(Regex::IsMatch(Str("ABC"), Str("^abc$")));
    EXPECT_TRUE(Regex::IsMatch(Str("ABC"), Str("^abc$"), RegexOptions::IgnoreCase));
    EXPECT_TRUE(Regex::IsMatch(Str("a\nb"), Str("^b$"), RegexOptions::Multiline));
    EXPECT_TRUE(Regex::IsMatch(Str("a\nb"), Str("a.b"), RegexOptions::Singleline));
    EXPECT_TRUE(Regex::IsMatch(Str("caf\xC3\xA9"), Str("^\\w+$")));
    EXPECT_TRUE(Regex::IsMatch(Str("\xC3\xA9"), Str("\\u00e9")));
}

// Matches with groups (numbered and named), iteration over empty matches, and what a failed match answers.
TEST_F(RegexTest, MatchesAndGroups)
{
    // Groups count by their opening parenthesis, named ones included: label is group 1 and the
    // digits are group 2.
    Match* match = Regex::Match(Str("score: 120 / best: 450"), Str("(?<label>\\w+): (\\d+)"));
    ASSERT_TRUE(match->get_Success());
    EXPECT_EQ(match->get_Index(), 0);
    EXPECT_EQ(ToUtf8(match->get_Value()), "score: 120");
    EXPECT_EQ(ToUtf8(match->get_Groups()->get_Item(Str("label"))->get_Value()), "score");
    EXPECT_EQ(ToUtf8(match->get_Groups()->get_Item(2)->get_Value()), "120");
    // A group number beyond the pattern answers a failed group, not null or an exception.
    EXPECT_FALSE(match->get_Groups()->get_Item(7)->get_Success());
    Match* next = match->NextMatch();
    EXPECT_EQ(ToUtf8(next->get_Groups()->get_Item(1)->get_Value()), "best");
    // Past the last match, NextMatch still returns an object, so callers test get_Success and not
    // for null.
    EXPECT_FALSE(next->NextMatch()->get_Success());
    EXPECT_EQ(ToUtf8(next->NextMatch()->get_Value()), "");

    // An empty match must still move the search on, or it would repeat at the same index. Here
    // "a*" is empty at 0 before the "b", takes "aaa" at 1, and is empty again at the end, 4.
    MatchCollection* empties = Regex::Matches(Str("baaa"), Str("a*"));
    std::vector<std::string> found;
    for (int32_t i = 0; i < empties->get_Count(); ++i)
        found.push_back(std::to_string(empties->get_Item(i)->get_Index()) + ":" + ToUtf8(empties->get_Item(i)->get_Value()));
    EXPECT_EQ(found, (std::vector<std::string>{"0:", "1:aaa", "4:"}));
    EXPECT_EQ(Regex::Matches(Str("\xF0\x9F\x98\x80x"), Str(""))->get_Count(), 3); // never inside a surrogate pair
}

// Replacement texts with group references, an evaluator, counts; splitting keeps captured separators.
TEST_F(RegexTest, ReplaceAndSplit)
{
    EXPECT_EQ(ToUtf8(Regex::Replace(Str("2015-12-31"), Str("(\\d+)-(\\d+)-(\\d+)"), Str("$3/$2/$1"))), "31/12/2015");
    // Read from the left: ${n} gives "u", $$ a literal "$", then $& and $0 each give the whole
    // match "u".
    EXPECT_EQ(ToUtf8(Regex::Replace(Str("Grum"), Str("(?<n>u)"), Str("[${n}$$$&$0]"))), "Gr[u$uu]m");
    // $` is the text before the match ("a"), $' the text after it (empty here), and $_ the whole
    // input ("ab").
    EXPECT_EQ(ToUtf8(Regex::Replace(Str("ab"), Str("b"), Str("<$`|$'|$_>"))), "a<a||ab>");
    EXPECT_EQ(ToUtf8(Regex::Replace(Str("a1"), Str("(1)"), Str("$12"))), "a12"); // no group 12: group 1, then "2"
    // A reference to a group that does not exist stays in the result as literal text.
    EXPECT_EQ(ToUtf8(Regex::Replace(Str("a1"), Str("1"), Str("$5"))), "a$5");
    auto* regex = New<Regex>(Str("\\d"));
    EXPECT_EQ(ToUtf8(regex->Replace(Str("1a2b3"), Str("#"), 2)), "#a#b3");
    auto* doubler = MatchEvaluator::FromLambda<MatchEvaluator>(
        [](Match* m) { return System::String::Concat(m->get_Value(), m->get_Value()); });
    EXPECT_EQ(ToUtf8(regex->Replace(Str("a1b2"), doubler)), "a11b22");
    EXPECT_EQ(Texts(Regex::Split(Str("a, b;c"), Str("[,;] ?"))), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Texts(Regex::Split(Str("a1b2c"), Str("(\\d)"))), (std::vector<std::string>{"a", "1", "b", "2", "c"}));
    // The empty pattern matches at 0, 1, 2 and 3, so the cuts at both ends leave an empty part
    // there.
    EXPECT_EQ(Texts(Regex::Split(Str("abc"), Str(""))), (std::vector<std::string>{"", "a", "b", "c", ""}));
    EXPECT_EQ(ToUtf8(Regex::Escape(Str("a.b*c (d)"))), "a\\.b\\*c\\ \\(d\\)");
    // Unescaped, "1+1" would mean a run of ones followed by a one, which "1+1=2" does not contain.
    EXPECT_TRUE(Regex::IsMatch(Str("1+1=2"), Regex::Escape(Str("1+1"))));
}

// A malformed pattern raises System.ArgumentException; a pattern that backtracks without end stops with
// RegexMatchTimeoutException instead of stalling.
TEST_F(RegexTest, BadPatternsAndRunawayMatches)
{
    EXPECT_THROW(New<Regex>(Str("(unclosed")), ScriptException);
    EXPECT_EQ(Raises([] { New<Regex>(Str("[z-a]")); }), "System.ArgumentException");
    EXPECT_THROW(New<Regex>(Str("a"), RegexOptions::RightToLeft), ScriptException);
    // The final "!" makes every attempt fail at $, and 40 letters can be divided into "a" and "aa"
    // in over 165 million ways, so plain backtracking would run far too long.
    std::string subject(40, 'a');
    subject += "!";
    EXPECT_EQ(Raises([&] { Regex::IsMatch(Str(subject.c_str()), Str("^(a|aa)+$")); }),
              "System.Text.RegularExpressions.RegexMatchTimeoutException")
        << "the match should have stopped";
}

}
