// The contrast rule both windows apply to the colours the desktop gives them.
#include "colour_helpers.h"
#include "readable_colours.h"

#include <gtest/gtest.h>

namespace {

constexpr TRgb kBlack{0, 0, 0};
constexpr TRgb kWhite{255, 255, 255};
constexpr TRgb kRed{255, 0, 0};
constexpr TRgb kTeal{0, 128, 128};
constexpr TRgb kBlue{0, 0, 255};
constexpr TRgb kYellow{255, 255, 0};
constexpr TRgb kLightFace{240, 240, 240};
constexpr TRgb kDarkFace{53, 53, 53};
constexpr TRgb kIndexGrey{200, 200, 200};

} // namespace

TEST(ContrastRatio, RunsFromOneToTwentyOne)
{
    const struct {
        const char* what;
        TRgb a, b;
        double ratio;
    } rows[] = {
        {"black on white", kBlack, kWhite, 21.0},
        {"either way round", kWhite, kBlack, 21.0},
        {"a colour on itself", kTeal, kTeal, 1.0},
        {"blue on black", kBlue, kBlack, 2.44},
        {"black on the index grey", kBlack, kIndexGrey, 12.55},
        {"white on the index grey", kWhite, kIndexGrey, 1.67},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_NEAR(ContrastRatio(row.a, row.b), row.ratio, 0.01);
    }
}

TEST(ReadableOn, KeepsTheHueAndMovesTheLightnessOnlyAsFarAsNeeded)
{
    const struct {
        const char* what;
        TRgb designed, background;
        double minimum;
        bool kept;
        int hue; // of the result; -1 for a grey
    } rows[] = {
        {"red on a light face", kRed, kLightFace, kCaptionContrast, true, 0},
        {"blue on a light face", kBlue, kLightFace, kCaptionContrast, true, 240},
        {"teal on a light face", kTeal, kLightFace, kCaptionContrast, true, 180},
        {"red on a dark face, just readable", kRed, kDarkFace, kCaptionContrast, true, 0},
        {"teal on a dark face", kTeal, kDarkFace, kCaptionContrast, false, 180},
        {"blue on black", kBlue, kBlack, kCaptionContrast, false, 240},
        {"yellow on white, darkened", kYellow, kWhite, kCaptionContrast, false, 60},
        {"white on the index grey, darkened", kWhite, kIndexGrey, kFieldTextContrast, false, -1},
        {"black on the index grey", kBlack, kIndexGrey, kFieldTextContrast, true, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const TRgb readable = ReadableOn(row.designed, row.background, row.minimum);
        EXPECT_GE(ContrastRatio(readable, row.background), row.minimum);
        EXPECT_EQ(readable == row.designed, row.kept) << ::testing::PrintToString(readable);
        EXPECT_EQ(Hue(readable), row.hue) << ::testing::PrintToString(readable);
        if (!row.kept) {
            // One step less would not do: the colour moved no further than it had to.
            EXPECT_LT(ContrastRatio(readable, row.background), row.minimum + 0.5)
                << ::testing::PrintToString(readable);
        }
    }
}

TEST(ReadableOn, GivesWhiteOrBlackWhereNoColourOfTheHueReaches)
{
    // On mid grey no colour at all reaches 7:1; black comes nearest.
    const TRgb midGrey{119, 119, 119};
    EXPECT_EQ(ReadableOn(kBlue, midGrey, 7.0), kBlack);
    EXPECT_EQ(ReadableOn(kBlue, kDarkFace, 21.0), kWhite);
}

TEST(FormColours, CaptionsAndFieldsReachTheirOwnContrast)
{
    const struct {
        const char* what;
        TRgb colour, background;
        double minimum;
    } rows[] = {
        {"a caption in the desktop's text colour", CaptionColour(std::nullopt, kWhite, kBlack), kBlack,
         kCaptionContrast},
        {"a designed caption on a dark face", CaptionColour(kBlue, kWhite, kBlack), kBlack, kCaptionContrast},
        {"a field in the desktop's text colour on a fixed grey", FieldTextColour(std::nullopt, kWhite, kIndexGrey),
         kIndexGrey, kFieldTextContrast},
        {"a designed field text", FieldTextColour(kBlack, kWhite, kIndexGrey), kIndexGrey, kFieldTextContrast},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_GE(ContrastRatio(row.colour, row.background), row.minimum);
    }
    EXPECT_EQ(CaptionColour(std::nullopt, kBlack, kLightFace), kBlack) << "the desktop's own, when readable";
    EXPECT_EQ(CaptionColour(kTeal, kBlack, kLightFace), kTeal) << "the design's, when readable";
    EXPECT_EQ(FieldTextColour(kBlack, kWhite, kIndexGrey), kBlack) << "the design wins over the desktop";
    EXPECT_EQ(kCaptionContrast, 3.0);
    EXPECT_EQ(kFieldTextContrast, 4.5);
}
