// Why a level cannot start, fit for the loading panel and the trace: never a byte that is
// not text, one line, and short enough to read.

#include "level/ReadableReason.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Row {
    const char* what;
    std::string reason;
    std::string shown;
};

TEST(ReadableReason, ShowsOnlyWellFormedTextOnOneLine) {
    const Row rows[] = {
        {"a plain reason stays", "guards[0][0]: x 900 is outside the grid",
         "guards[0][0]: x 900 is outside the grid"},
        {"stray bytes", "caf\xff\xfe bar", "caf?? bar"},
        {"an overlong slash", "a\xc0\xafz", "a??z"},
        {"a lone surrogate", "a\xed\xa0\x80z", "a???z"},
        {"past U+10FFFF", "a\xf4\x90\x80\x80z", "a????z"},
        {"a sequence cut short at the end", "end \xe2\x82", "end ??"},
        {"accents and signs stay", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"line breaks and tabs, one space a run, none at the ends", "\n a\r\n\tb \x7f c\n",
         "a b c"},
        {"the parser's echo of the file goes",
         "not valid JSON: parse error at line 1, column 14: ill-formed UTF-8 byte; last read: "
         "'\"caf\xff'",
         "not valid JSON: parse error at line 1, column 14: ill-formed UTF-8 byte"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(level::readableReason(row.reason, 160), row.shown) << row.what;
    }
}

TEST(ReadableReason, ALongReasonLosesItsMiddleAndKeepsBothEnds) {
    const std::string why = "/training0.txt: No such file or directory";
    const std::string shown =
        level::readableReason("/data/" + std::string(120, 'a') + std::string(120, 'b') + why, 160);
    EXPECT_EQ(shown.size(), 160u);
    EXPECT_EQ(shown.substr(0, 6), "/data/");
    EXPECT_EQ(shown.substr(shown.size() - why.size()), why);
    EXPECT_NE(shown.find("a...b"), std::string::npos) << shown;

    // Exactly as long as allowed, it is kept whole.
    const std::string full(160, 'x');
    EXPECT_EQ(level::readableReason(full, 160), full);
    EXPECT_EQ(level::readableReason(full + "y", 160).size(), 160u);
}

TEST(ReadableReason, CountsCharactersNotBytesAndNeverSplitsOne) {
    // 100 two-byte letters: 100 characters, under the limit of 160 though 200 bytes.
    std::string letters;
    for (int i = 0; i < 100; ++i) {
        letters += "\xc3\xa9";
    }
    EXPECT_EQ(level::readableReason(letters, 160), letters);
    // Cut to 61 characters, every one of them whole.
    const std::string shown = level::readableReason(letters, 61);
    const std::string half = letters.substr(0, 58);  // 29 letters
    EXPECT_EQ(shown, half + "..." + half);
}

}  // namespace
