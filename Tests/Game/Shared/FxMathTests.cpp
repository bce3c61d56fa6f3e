#include "Game/Shared/FxMath.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Player/EngineModules.h"
#include "ScriptApi/Services/Random.h"
#include "Tests/ScriptApi/ScriptApiTest.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace
{
using Game::FxMath;

class FxMathTest : public ScriptApiTest
{
};

double Real(int32_t x)
{
    return x / 4096.0;
}

// Conversions and the integer steps follow the rounding rules exactly: floor shifts, truncating divisions,
// halves away from zero.
TEST_F(FxMathTest, ExactValues)
{
    struct Case
    {
        const char* what;
        int32_t actual;
        int32_t expected;
    };
    const Case cases[] = {
        {"ToInt(-1)", FxMath::ToInt(-1), -1},
        {"ToInt(4095)", FxMath::ToInt(4095), 0},
        {"ToFixed(0.5)", FxMath::ToFixed(0.5f), 2048},
        {"ToFixed(2^-13)", FxMath::ToFixed(0.0001220703125f), 1},
        {"ToFixed(-2^-13)", FxMath::ToFixed(-0.0001220703125f), -1},
        {"Mul(-1, 1)", FxMath::Mul(-1, 1), -1},
        {"Div(-1, 8192)", FxMath::Div(-1, 4096 * 2), 0},
        {"Div(4096, 12288)", FxMath::Div(4096, 3 * 4096), 1365},
        {"Sqrt(0)", FxMath::Sqrt(0), 0},
        {"Sqrt(1)", FxMath::Sqrt(1), 64},
        {"Sqrt(4096)", FxMath::Sqrt(4096), 4096},
        {"Sqrt(8192)", FxMath::Sqrt(8192), 5792},
        {"Sqrt(16384)", FxMath::Sqrt(16384), 8192},
        {"Sqrt(409600)", FxMath::Sqrt(409600), 40960},
        {"Sqrt(409601) takes 12 steps", FxMath::Sqrt(409601), FxMath::Sqrt(409601, 12)},
        {"Sin(0)", FxMath::Sin(0), 0},
        {"Sin(pi/2)", FxMath::Sin(FxMath::PI_Half), 4096},
        {"Sin(pi)", FxMath::Sin(FxMath::PI), 0},
        {"Sin(3pi/2)", FxMath::Sin(FxMath::PI_OneDotHalf), -4096},
        {"Sin(2pi)", FxMath::Sin(FxMath::PI_2), 0},
        {"Sin(-pi/2)", FxMath::Sin(-FxMath::PI_Half), -4096},
        {"Sin(pi/2 + 40 turns)", FxMath::Sin(FxMath::PI_Half + 40 * FxMath::PI_2), 4096},
        {"Sin(-pi/2 - 40 turns)", FxMath::Sin(-FxMath::PI_Half - 40 * FxMath::PI_2), -4096},
        {"Cos(pi/2)", FxMath::Cos(FxMath::PI_Half), 0},
        {"Tan(pi/2)", FxMath::Tan(FxMath::PI_Half), FxMath::MinValueFx},
        {"Asin(0)", FxMath::Asin(0), 1},
        {"Asin(1)", FxMath::Asin(4096), 6434},
        {"Asin(-1)", FxMath::Asin(-4096), -6434},
        {"Asin(0.5)", FxMath::Asin(2048), 2146},
        {"Atan(0)", FxMath::Atan(0), 1},
        {"Atan(1)", FxMath::Atan(4096), 3218},
        {"Atan2(0, 0)", FxMath::Atan2(0, 0), 0},
        {"Atan2(1, 0)", FxMath::Atan2(4096, 0), 6434},
        {"Atan2(-1, 0)", FxMath::Atan2(-4096, 0), -6434},
        {"Atan2(0, -1)", FxMath::Atan2(0, -4096), 12867},
        {"Atan2(1, -1)", FxMath::Atan2(4096, -4096), 9650},
        {"Atan2(-1, -1)", FxMath::Atan2(-4096, -4096), -9650},
        {"FromParts(1, 500)", FxMath::FromParts(1, 500), 6144},
        {"FromParts(-1, 500)", FxMath::FromParts(-1, 500), -2048},
        {"FromParts(3, 0)", FxMath::FromParts(3, 0), 3 * 4096},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
    EXPECT_EQ(FxMath::ToFloat(1), 0.000244140625f);
    EXPECT_EQ(FxMath::Sqrt(409600, 8), 40960);
}

// Bad input raises the runtime's arithmetic errors with their messages; a zero divisor, which in integer
// arithmetic would end the process, raises System.DivideByZeroException.
TEST_F(FxMathTest, ErrorsAreScriptExceptions)
{
    try
    {
        FxMath::Sqrt(-1);
        ADD_FAILURE() << "Sqrt(-1) returned";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_TRUE(e.Is<System::ArithmeticException>());
        EXPECT_EQ(e.GetException()->get_Message()->ToUtf8(), "Input Error - less than zero");
    }
    try
    {
        FxMath::Asin(4097);
        ADD_FAILURE() << "Asin(4097) returned";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_TRUE(e.Is<System::ArithmeticException>());
        EXPECT_EQ(e.GetException()->get_Message()->ToUtf8().rfind("Bad Asin Input:1.000244", 0), 0u)
            << e.GetException()->get_Message()->ToUtf8();
    }
    for (int32_t a : {0, 1, -4096, INT32_MAX})
    {
        try
        {
            FxMath::Div(a, 0);
            ADD_FAILURE() << "Div(" << a << ", 0) returned";
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            EXPECT_TRUE(e.Is<System::DivideByZeroException>()) << e.what();
        }
    }
    EXPECT_EQ(FxMath::DegToRadians(180 * 4096), FxMath::Div(180 * 4096, FxMath::RadToDeg));
}

// The table-driven and polynomial functions stay within the developer self-test's bounds against
// double-precision references over the whole range of their inputs, sampled densely.
TEST_F(FxMathTest, WithinBoundsOverTheRange)
{
    struct Worst
    {
        double error = 0;
        double at = 0;
    };
    auto track = [](Worst& worst, double error, double at) {
        if (!(error <= worst.error))
            worst = {error, at};
    };
    Worst sine, cosine, root, asine, atangent;
    for (int32_t x = -3 * 12868 - 100; x <= 3 * 12868 + 100; x += 3)
    {
        track(sine, std::fabs(Real(FxMath::Sin(x)) - std::sin(Real(x))), Real(x));
        track(cosine, std::fabs(Real(FxMath::Cos(x)) - std::cos(Real(x))), Real(x));
    }
    for (int64_t x = 0; x <= int64_t(524287) * 4096; x += x < 8192 ? 1 : x / 512)
        track(root, std::fabs(Real(FxMath::Sqrt(int32_t(x))) - std::sqrt(Real(int32_t(x)))), Real(int32_t(x)));
    for (int32_t x = -4096; x <= 4096; ++x)
    {
        track(asine, std::fabs(Real(FxMath::Asin(x)) - std::asin(Real(x))), Real(x));
        track(atangent, std::fabs(Real(FxMath::Atan(x)) - std::atan(Real(x))), Real(x));
    }
    RecordProperty("worst", (std::to_string(sine.error) + " " + std::to_string(cosine.error) + " " +
                             std::to_string(root.error) + " " + std::to_string(asine.error) + " " +
                             std::to_string(atangent.error)).c_str());
    EXPECT_LE(sine.error, 0.15) << "at " << sine.at;
    EXPECT_LE(cosine.error, 0.15) << "at " << cosine.at;
    EXPECT_LE(root.error, 0.02) << "at " << root.at;
    EXPECT_LE(asine.error, 0.1) << "at " << asine.at;
    EXPECT_LE(atangent.error, 0.1) << "at " << atangent.at;
    // Away from the folds the sine table is much closer than the bound.
    EXPECT_NEAR(Real(FxMath::Sin(FxMath::ToFixed(0.5f))), std::sin(0.5), 0.002);
}

// atan2 over the whole square of inputs, small abscissae and ordinates included: their quotient passes the
// 32-bit range (and Mul(q, q) does far sooner), which once gave wrapped angles or a square root of a negative.
TEST_F(FxMathTest, Atan2OverTheWholeRange)
{
    const int32_t values[] = {-2147479552, -524287 * 4096 / 3, -409600, -8192, -4096, -1000, -7, -1, 0, 1, 5,
                              100, 4096, 40000, 409600, 2147479551 / 7, 2147479551};
    double worst = 0;
    for (int32_t y : values)
        for (int32_t x : values)
        {
            const double expected = std::atan2(Real(y), Real(x));
            const double error = std::fabs(Real(FxMath::Atan2(y, x)) - expected);
            EXPECT_LE(error, 0.1) << "Atan2(" << y << ", " << x << ")";
            worst = std::fmax(worst, error);
        }
    EXPECT_LE(worst, 0.1);
    for (int32_t a : {2965505, 10000000, -10000000, 2147479551, -2147479552})
        EXPECT_NEAR(Real(FxMath::Atan(a)), std::atan(Real(a)), 0.1) << a;
}

// The developer component runs once per setting of its flag and logs one passing line per operation.
TEST_F(FxMathTest, SelfTestLogsOnePassingLinePerOperation)
{
    RegisterAllInternalCalls();
    auto* component = ScriptRuntime::New<Game::FxMathTest>();
    LogCapture log;
    component->Update();
    EXPECT_TRUE(log.All().empty());
    // The operations draw their operands from the engine's random numbers, which other tests leave anywhere: a
    // quotient past the fixed range (about one run in seventy) is a reported failure, so the draws are fixed here.
    OrrinEngine::Random::set_seed(20260101);
    component->execute = true;
    component->Update();
    EXPECT_FALSE(component->execute);
    const char* names[] = {"FloatConversion", "MinValueFloat", "MaxValueFloat", "Mul", "Div", "Sqrt",
                           "Sin",             "Cos",           "Asin",          "Atan", "Atan2"};
    ASSERT_EQ(log.All().size(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i)
    {
        const std::string line = log.All()[i].message;
        EXPECT_EQ(line.rfind(std::string("Passed Test '") + names[i] + "'  Failure rate: 0/", 0), 0u) << line;
        EXPECT_NE(line.find(" average error: "), std::string::npos) << line;
        EXPECT_NE(line.find(" total error: "), std::string::npos) << line;
    }
    component->Update();
    EXPECT_EQ(log.All().size(), std::size(names));
}

}
