// The x87 unit at the program's start. This executable is linked with the C
// runtime's CRT_fp8, which leaves the unit at a 53-bit significand, as some
// runtimes and loaders do; TApplication, the program's first act, must put
// it back to 64 bits with rounding to nearest.
#include "forms.h"
#include "fpu.h"
#include "uniVemtaro.h"

#include <gtest/gtest.h>

namespace {

unsigned short wordAtEntry = 0;

// C(575, 7) is 3974871393896975; rounded from a 53-bit quotient it is 1 less.
constexpr std::int32_t kBalls = 575;
constexpr std::int32_t kDrawn = 7;
constexpr std::int64_t kExact = 3974871393896975;

unsigned short WithPrecision(unsigned short word, unsigned short precision)
{
    return static_cast<unsigned short>((word & ~kX87PrecisionMask) | precision);
}

struct Arguments {
    int argc = 1;
    char name[16] = "fpu_start_tests";
    char* argv[2] = {name, nullptr};
};

} // namespace

TEST(X87AtStart, TheProgramStartedFromThisRuntimeComputesExactly)
{
    // The unit as this test program's runtime left it, whatever ran before.
    SetX87ControlWord(wordAtEntry);
    ASSERT_EQ(wordAtEntry & kX87PrecisionMask, kX87Precision53)
        << "linked without CRT_fp8, this test shows nothing";
    ASSERT_NE(Binomial(kDrawn, kBalls), kExact) << "53 bits must change this binomial, or this test shows nothing";

    Arguments arguments;
    TApplication application(arguments.argc, arguments.argv);
    EXPECT_EQ(X87ControlWord() & kX87PrecisionMask, kX87Precision64);
    EXPECT_EQ(Binomial(kDrawn, kBalls), kExact);
}

TEST(X87AtStart, TheProgramsStartSetsSixtyFourBitsRoundingToNearest)
{
    // Worse than any runtime leaves it: 53 bits and rounding towards zero.
    SetX87ControlWord(static_cast<unsigned short>(WithPrecision(wordAtEntry, kX87Precision53) | kX87RoundingMask));
    ASSERT_NE(Binomial(kDrawn, kBalls), kExact);

    Arguments arguments;
    TApplication application(arguments.argc, arguments.argv);
    const unsigned short word = X87ControlWord();
    EXPECT_EQ(word & kX87PrecisionMask, kX87Precision64);
    EXPECT_EQ(word & kX87RoundingMask, kX87RoundToNearest);
    EXPECT_EQ(word & 0x3F, wordAtEntry & 0x3F) << "the exception masks stay as they were";
    EXPECT_EQ(Binomial(kDrawn, kBalls), kExact);
}

int main(int argc, char** argv)
{
    wordAtEntry = X87ControlWord();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
