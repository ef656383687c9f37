// SPDX-License-Identifier: MIT
#include "platform/rtl/sysutils.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

std::optional<Extended> Parse(const std::string& S, char Sep)
{
    // Starts at a value no case expects, so a result counts only if TryStrToFloat wrote it.
    // Failure gives nullopt and V is ignored.
    Extended V = -12345;
    if (!TryStrToFloat(S, V, Sep))
        return std::nullopt;
    return V;
}

} // namespace

TEST(StrToFloat, AcceptsExactlyItsGrammarWithEitherSeparator)
{
    // Point and comma are each tried as the separator; nullopt: not a number.
    struct Case { const char* Text; std::optional<double> WithPoint, WithComma; };
    const std::optional<double> No;
    // From these cases the grammar is: optional surrounding spaces (not tabs), one optional sign,
    // digits with at most one separator, and an exponent that needs digits. A lone separator reads
    // as 0. The other character is never a group mark. No hex, INF or NAN is accepted.
    const Case Cases[] = {
        {"", No, No},
        {"   ", No, No},
        {"12,5", No, 12.5},
        {"12.5", 12.5, No},
        {"  42  ", 42, 42},
        {"4 2", No, No},
        {"+7", 7, 7},
        {"-7", -7, -7},
        {"+", No, No},
        {"-", No, No},
        {"+-1", No, No},
        {"1e3", 1000, 1000},
        {"1E3", 1000, 1000},
        {"1e+3", 1000, 1000},
        {"25e-1", 2.5, 2.5},
        {"1e", No, No},
        {"1e+", No, No},
        {"e3", No, No},
        {".", 0, No},
        {",", No, 0},
        {".e2", 0, No},
        {".5", 0.5, No},
        {"5.", 5, No},
        {"1.000", 1, No},
        {"1,000", No, 1},
        {"1.000,5", No, No},
        {"1,000.5", No, No},
        {"1.2.3", No, No},
        {"\t1", No, No},
        {"1\t", No, No},
        {"1 e3", No, No},
        {"0x10", No, No},
        {"INF", No, No},
        {"NAN", No, No},
        {"-INF", No, No},
        {"1.234568E7", 12345680, No},
        {"1,234568E7", No, 12345680},
        {"0000000000000000000000001", 1, 1},
        {"1e-5000", 0, 0},   // below the smallest Extended: zero
        {"1e5000", No, No},  // beyond the largest Extended: no number
        {"1e99999999999999999999", No, No},
    };
    // For each text and each separator, TryStrToFloat and the throwing StrToFloat must agree.
    for (const Case& C : Cases) {
        for (char Sep : {'.', ','}) {
            const std::optional<double> Want = Sep == '.' ? C.WithPoint : C.WithComma;
            const std::optional<Extended> Got = Parse(C.Text, Sep);
            ASSERT_EQ(Got.has_value(), Want.has_value()) << "'" << C.Text << "' with " << Sep;
            if (Want) {
                // Compared exactly: every expected value is exact in binary.
                EXPECT_EQ(double(*Got), *Want) << "'" << C.Text << "' with " << Sep;
                EXPECT_EQ(double(StrToFloat(C.Text, Sep)), *Want) << C.Text;
            } else {
                EXPECT_THROW(StrToFloat(C.Text, Sep), EConvertError) << "'" << C.Text << "' with " << Sep;
            }
        }
    }
    // A zero byte inside the text is a character like any other: not part of a number.
    EXPECT_FALSE(Parse(std::string("1\0" "2", 3), '.'));
    // A negative zero keeps its sign.
    EXPECT_TRUE(std::signbit(*Parse("-0", '.')));
    // 0.1L and a double's 0.1 differ, so equality with 0.1L shows the text is read in extended
    // precision.
    EXPECT_EQ(*Parse("0.1", '.'), 0.1L);  // read in extended precision, not through a double
}

TEST(StrToFloat, ReportsTheTextInItsMessage)
{
    try {
        StrToFloat("12a", '.');
        FAIL() << "no exception";
    } catch (const EConvertError& E) {
        // The message quotes the whole input.
        EXPECT_EQ(E.Message(), "'12a' is not a valid floating point value");
    }
}

TEST(FloatToStrF, GeneralFormatWithSevenDigits)
{
    struct Case { Extended Value; char Sep; const char* Text; };
    // With precision 7, fixed notation is used while the value fits in 7 digits and is at least
    // 1E-4. Otherwise it is scientific with 'E' and no '+'. Example: 12345678 has 8 digits, rounds
    // to 1234568 and prints as 1.234568E7. Negative zero prints unsigned, while NaN keeps its
    // sign.
    const Case Cases[] = {
        {0, '.', "0"},
        {0.5f, '.', "0.5"},
        {-2.5f, '.', "-2.5"},
        {100, '.', "100"},
        {1234567, '.', "1234567"},
        {12345678, '.', "1.234568E7"},
        {1.0f / 3.0f, '.', "0.3333333"},
        {0.0001f, '.', "0.0001"},
        {0.00001f, '.', "1E-5"},
        {0.5f, ',', "0,5"},
        {12345678, ',', "1,234568E7"},
        {0.1f, '.', "0.1"},                 // not 0.1000000015, the single's full expansion
        {1e7f, '.', "1E7"},
        {9999999, '.', "9999999"},
        {1234567.5f, '.', "1234568"},       // halves round away from zero ...
        {1234568.5f, '.', "1234569"},       // ... not to even
        {-1234568.5f, '.', "-1234569"},
        {9999999.5f, '.', "1E7"},           // the carry adds a digit: scientific
        {99999.99f, '.', "99999.99"},
        {0.00012345678f, '.', "0.0001234568"},
        {0.000099999998f, '.', "0.0001"},   // rounds up into fixed notation
        {-0.0f, '.', "0"},
        {FLT_MAX, '.', "3.402823E38"},
        {-FLT_MAX, '.', "-3.402823E38"},
        {FLT_MIN, '.', "1.175494E-38"},
        {FLT_TRUE_MIN, '.', "1.401298E-45"},
        {Inf, '.', "INF"},
        {-Inf, '.', "-INF"},
        {NaN, '.', "NAN"},
        {-NaN, '.', "-NAN"},
        {1e300L, '.', "1E300"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FloatToStrF(C.Value, ffGeneral, 7, 0, C.Sep), C.Text) << double(C.Value);

    // The fourth argument is the minimum number of exponent digits: 3 gives E007, 2 gives E-05.
    EXPECT_EQ(FloatToStrF(12345678, ffGeneral, 7, 3, '.'), "1.234568E007");
    EXPECT_EQ(FloatToStrF(0.00001L, ffGeneral, 7, 2, '.'), "1E-05");
    EXPECT_EQ(FloatToStrF(2.0L / 3.0L, ffGeneral, 3, 0, '.'), "0.667");
    // Precision 3 cannot hold the four integer digits of 1234, so it prints 1.23E3.
    EXPECT_EQ(FloatToStrF(1234, ffGeneral, 3, 0, '.'), "1.23E3");
}

TEST(FloatToStrF, WhatItWritesReadsBackAsTheRoundedValue)
{
    for (float V : {12345678.0f, 0.1f, 1.0f / 3.0f, -2.5e-7f, 3.0e38f, 7.0f}) {
        for (char Sep : {'.', ','}) {
            // Reading the text back gives the 7-digit rounded value, which must print to the same
            // text.
            const AnsiString Text = FloatToStrF(V, ffGeneral, 7, 0, Sep);
            const Extended Back = StrToFloat(Text, Sep);
            EXPECT_EQ(FloatToStrF(Back, ffGeneral, 7, 0, Sep), Text);
        }
    }
    EXPECT_EQ(ExtendedToSingle(StrToFloat("1.234568E7", '.')), 12345680.0f);
}

TEST(ExtendedToSingle, GivesDefinedResultsBeyondTheSingleRange)
{
    EXPECT_EQ(ExtendedToSingle(1e39L), Inf);
    EXPECT_EQ(ExtendedToSingle(-1e39L), -Inf);
    EXPECT_EQ(ExtendedToSingle(1e4000L), Inf);
    // Up to halfway to 2^128 the largest single is the nearest value; from there on, infinity.
    EXPECT_EQ(ExtendedToSingle(Extended(FLT_MAX) * (1 + 0x1p-25L)), FLT_MAX);
    EXPECT_EQ(ExtendedToSingle(0x1.ffffffp127L), Inf);
    EXPECT_EQ(ExtendedToSingle(-0x1.fffffefp127L), -FLT_MAX);
    EXPECT_EQ(ExtendedToSingle(1e-50L), 0.0f);
    EXPECT_EQ(ExtendedToSingle(0.1L), 0.1f);
    // NaN stays NaN and keeps its sign through the narrowing.
    EXPECT_TRUE(std::isnan(ExtendedToSingle(Extended(NaN))));
    EXPECT_TRUE(std::signbit(ExtendedToSingle(-Extended(NaN))));
}

// The separator comes from the numeric locale the environment names, through locales built
// for this test alone (LOCPATH), without touching the process's own C locale.
TEST(DecimalSeparator, FollowsTheUsersNumericLocale)
{
    namespace fs = std::filesystem;
    // The process id keeps concurrent runs from sharing one locale folder.
    const fs::path Dir = fs::absolute("test-locales-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
    for (const char* Name : {"nl_NL", "en_US"}) {
        // localedef compiles each locale into the folder; a non-zero exit fails the test at once.
        const std::string Command = "localedef -i " + std::string(Name) + " -f UTF-8 '" + (Dir / Name).string() +
                                    ".UTF-8' >/dev/null 2>&1";
        ASSERT_EQ(std::system(Command.c_str()), 0) << "localedef could not build " << Name << " (package locales)";
    }
    struct Env { const char* Name; std::optional<std::string> Saved; };
    Env Vars[] = {{"LOCPATH", {}}, {"LC_ALL", {}}, {"LC_NUMERIC", {}}, {"LANG", {}}};
    // Saves each variable that is set, so it can be put back at the end.
    for (Env& V : Vars)
        if (const char* S = std::getenv(V.Name))
            V.Saved = S;
    // A null argument unsets that variable. LocaleDecimalSeparator is asked after the change, so
    // it reads the environment at call time.
    auto With = [&](const char* All, const char* Numeric, const char* Lang) {
        for (auto [Name, Value] : {std::pair{"LC_ALL", All}, {"LC_NUMERIC", Numeric}, {"LANG", Lang}}) {
            if (Value)
                ::setenv(Name, Value, 1);
            else
                ::unsetenv(Name);
        }
        return LocaleDecimalSeparator();
    };
    ::setenv("LOCPATH", Dir.c_str(), 1);
    EXPECT_EQ(With("nl_NL.UTF-8", nullptr, nullptr), ',');
    EXPECT_EQ(With("en_US.UTF-8", nullptr, nullptr), '.');
    // By these cases, LC_ALL decides first, then LC_NUMERIC, then LANG. A locale that is not
    // installed, "C", or none at all gives '.'.
    EXPECT_EQ(With(nullptr, "nl_NL.UTF-8", "en_US.UTF-8"), ',');
    EXPECT_EQ(With(nullptr, nullptr, "nl_NL.UTF-8"), ',');
    EXPECT_EQ(With("en_US.UTF-8", "nl_NL.UTF-8", nullptr), '.');  // LC_ALL decides
    EXPECT_EQ(With("xx_XX.UTF-8", nullptr, nullptr), '.');        // not installed
    EXPECT_EQ(With("C", nullptr, nullptr), '.');
    EXPECT_EQ(With(nullptr, nullptr, nullptr), '.');

    // The process's own locale stays "C": the C library still prints a point.
    With("nl_NL.UTF-8", nullptr, nullptr);
    // After asking for a Dutch separator the process's numeric locale is still "C", and snprintf
    // still prints a point.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char Buf[16];
    std::snprintf(Buf, sizeof Buf, "%.1f", 2.5);
    EXPECT_STREQ(Buf, "2.5");

    // Restores each saved variable and unsets the ones that were unset before.
    for (const Env& V : Vars) {
        if (V.Saved)
            ::setenv(V.Name, V.Saved->c_str(), 1);
        else
            ::unsetenv(V.Name);
    }
    fs::remove_all(Dir);
}
