// The guard and gate colours' table as a level file's codes reach it: every code has a row,
// the six their own and any other the unknown one.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "guards/LaserSoldiersColor.h"

namespace {

using guards::colorInfo;

TEST(ColorTable, EachCodeReadsItsOwnRowAndAnyOtherTheUnknownOne) {
    struct Case {
        std::int32_t code;
        const char* name;
        char mark;
    };
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {0, "Green", 'G'},  {1, "Yellow", 'Y'},  {2, "Pink", 'P'}, {3, "Blue", 'B'},
        {4, "Orange", 'O'}, {5, "White", 'W'},   {-1, "", '?'},    {6, "", '?'},
        {kLowest, "", '?'}, {kHighest, "", '?'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const guards::ColorInfo& row = colorInfo(c.code);
        EXPECT_EQ(std::string(row.name), c.name);
        EXPECT_EQ(row.mark, c.mark);
        EXPECT_EQ(&colorInfo(static_cast<guards::LaserSoldiersColor>(c.code)), &row);
        EXPECT_EQ(guards::isColorCode(c.code), c.mark != '?');
    }
    // The unknown row: dressed as Green (the first variant), white beams.
    const guards::ColorInfo& unknown = colorInfo(6);
    EXPECT_EQ(unknown.uniform.body, colorInfo(0).uniform.body);
    EXPECT_EQ(unknown.uniform.legs, colorInfo(0).uniform.legs);
    EXPECT_EQ(unknown.uniform.band, colorInfo(0).uniform.band);
    EXPECT_EQ(unknown.beam, engine::Vec4(1.0f));
}

}  // namespace
