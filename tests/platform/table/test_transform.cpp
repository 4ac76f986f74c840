#include "platform/table/expr.h"

#include <gtest/gtest.h>

#include <string>

using namespace vorn;

namespace {

struct Pic
{
    double n;
    const char *picture;
    const char *expected;
};

} // namespace

TEST(Transform, NumberPictures)
{
    const Pic cases[] = {
        // European pictures: ',' marks the decimals, '.' groups thousands.
        {0, "@ZE 999.999.999,99", "              "},
        {1234.5, "@ZE 999.999.999,99", "      1.234,50"},
        {1234.5, "@ZE 999.999.999.999,99", "          1.234,50"},
        {1234567.891, "@ZE 999.999.999,99", "  1.234.567,89"},
        {0, "@E 999.999.999,99", "          0,00"},
        {0.5, "@E 999.999.999,99", "          0,50"},
        {12.5, "@E 999,99%", " 12,50%"},
        {12.5, "@ZE 999,99%", " 12,50%"},
        {0, "@ZE 999,99%", "       "},
        {7, "@ZE 999999,99%", "     7,00%"},
        {1234567.891, "@ZE 999999999,999", "  1234567,891"},
        {1234.5678, "@ZE 999.999.999,9999", "      1.234,5678"},
        {1234.5, "@ZE 9.999.999.999,99", "        1.234,50"},
        {2.5, "@ZE 99999,9", "    2,5"},
        {42, "@ZE 9999", "  42"},
        {42, "@ZE 999999", "    42"},
        {3.75, "@ZE 99,99", " 3,75"},
        // Rounding half away from zero on the decimal value.
        {2.345, "@E 99,99", " 2,35"},
        {-2.345, "@E 99,99", "-2,35"},
        {1.005, "@E 9,99", "1,01"},
        // Negative sign just left of the first digit, on a separator if need be.
        {-1234.5, "@E 999.999.999,99", "     -1.234,50"},
        {-123.25, "@E 9.999,99", " -123,25"},
        {-1234.25, "@E 9.999,99", "********"},
        {-5, "@E 999,99", " -5,00"},
        {-0.5, "@E 999,99", " -0,50"},
        {-0.001, "@E 999,99", "  0,00"},
        // Overflow fills the template with '*'.
        {1234567, "@ZE 9999", "****"},
        {12345.6, "@E 999,99%", "*******"},
        {99999.95, "@ZE 99999,9", "*******"},
        {-999, "@E 999", "***"},
        // American template.
        {1234.5, "999,999.99", "  1,234.50"},
        {-1234.5, "999,999.99", " -1,234.50"},
        // More decimal slots than rounding keeps (30): the rest show 0.
        {1.5, "9.9999999999999999999999999999999999999999", "1.5000000000000000000000000000000000000000"},
        // No template: STR-like text; @B left-aligns.
        {42, "", "        42"},
        {42, "@B 9999", "42  "},
    };
    for (const Pic &c : cases)
        EXPECT_EQ(xbaseTransform(c.n, c.picture), c.expected) << c.n << " \"" << c.picture << "\"";
}

// The program formats amounts by evaluating TRANSFORM of a number written with '.'.
TEST(Transform, ThroughTheEvaluator)
{
    auto eval = [](const std::string &text) { return Expr::compile(text)->eval(ExprRecord()).s; };
    EXPECT_EQ(eval("TRANSFORM(1234.50,\"@ZE 999.999.999,99\")"), "      1.234,50");
    EXPECT_EQ(eval("TRANSFORM(0,\"@ZE 999.999.999,99\")"), std::string(14, ' '));
    EXPECT_EQ(eval("TRANSFORM(-0.13,\"@ZE 99,99\")"), "-0,13");
    EXPECT_EQ(eval("TRANSFORM(12.5,\"@E 999,99%\")"), " 12,50%");

    // The width is the template's whether or not the value fits.
    auto e = Expr::compile("TRANSFORM(?1,\"@ZE 999.999,99\")");
    for (double v : {0.0, 1.0, -1.0, 123456.78, 1e9}) {
        std::vector<XValue> p = {XValue::number(v)};
        EXPECT_EQ(e->eval(ExprRecord(), &p).s.size(), 10u) << v;
    }
}
