// Outside numbers checked as doubles before they are converted.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/CheckedNumber.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CheckedNumber, RefusesWhatAConversionWouldSpoil) {
    struct Case {
        double value;
        double lo;
        double hi;
        std::optional<int> want;
    };
    const Case cases[] = {
        {3.0, 0, 6, 3},
        {-0.0, 0, 6, 0},
        {kNan, 0, 6, std::nullopt},
        {kInf, 0, 6, std::nullopt},
        {-kInf, -kInf, kInf, std::nullopt},
        {2.5, 0, 6, std::nullopt},
        {7.0, 0, 6, std::nullopt},
        {-1.0, 0, 6, std::nullopt},
        {4294967297.0, 0, 1e300, std::nullopt},  // wraps to 1 as an int
        // A range wider than the type still stops at the type.
        {2147483647.0, -1e300, 1e300, 2147483647},
        {2147483648.0, -1e300, 1e300, std::nullopt},
        {-2147483648.0, -1e300, 1e300, -2147483647 - 1},
        {-2147483649.0, -1e300, 1e300, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::checkedNumber<int>(c.value, c.lo, c.hi), c.want) << c.value;
    }
    // 2^63 is one past the largest 64-bit integer, and the double nearest to it.
    EXPECT_FALSE(engine::checkedNumber<std::int64_t>(9223372036854775807.0, 0, 1e300));
    EXPECT_EQ(engine::checkedNumber<std::int64_t>(engine::kMaxExactWholeNumber, 0, 1e300),
              std::int64_t{9007199254740991});
    EXPECT_FALSE(engine::checkedNumber<float>(1e300, -1e300, 1e300));
    EXPECT_EQ(engine::checkedNumber<float>(0.25, -1, 1), 0.25f);
}

TEST(CheckedNumber, ParsesOnlyAWholeDecimalText) {
    EXPECT_EQ(engine::parseCheckedNumber<int>("4", 0, 6), 4);
    EXPECT_EQ(engine::parseCheckedNumber<int>("1e0", 0, 6), 1);
    EXPECT_EQ(engine::parseCheckedNumber<double>("0.02", 1e-6, 1), 0.02);
    for (const char* text : {"", " 4", "4 ", "+4", "0x4", "4x", "nan", "inf", "-inf", "1e400"}) {
        EXPECT_FALSE(engine::parseCheckedNumber<double>(text, -1e300, 1e300)) << text;
    }
}

}  // namespace
