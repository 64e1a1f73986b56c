#include "engine/render/TextureAtlas.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace zt::engine {
namespace {

bool overlap(const PixelRect& a, const PixelRect& b) {
    // One pixel apart at least, so that filtering at an edge never reads the neighbour.
    return a.x < b.x + b.width + 1 && b.x < a.x + a.width + 1 && a.y < b.y + b.height + 1 &&
           b.y < a.y + a.height + 1;
}

TEST(TextureAtlas, ImagesOfMixedSizesNeverOverlapAndStayOnTheirPage) {
    TextureAtlas atlas(512, 8);
    std::mt19937 random(3);
    std::vector<AtlasSlot> slots;
    for (int i = 0; i < 400; ++i) {
        const int w = std::uniform_int_distribution(1, 200)(random);
        const int h = std::uniform_int_distribution(1, 90)(random);
        const auto slot = atlas.Add(std::to_string(i), w, h, false);
        ASSERT_TRUE(slot) << i;
        EXPECT_EQ(slot->rect.width, w);
        EXPECT_EQ(slot->rect.height, h);
        EXPECT_GE(slot->rect.x, 0);
        EXPECT_GE(slot->rect.y, 0);
        EXPECT_LE(slot->rect.x + w, 512);
        EXPECT_LE(slot->rect.y + h, 512);
        slots.push_back(*slot);
        if (atlas.Pages() == 8) {
            break; // from here on pages are emptied
        }
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        for (std::size_t j = i + 1; j < slots.size(); ++j) {
            if (slots[i].page == slots[j].page) {
                ASSERT_FALSE(overlap(slots[i].rect, slots[j].rect)) << i << " and " << j;
            }
        }
    }
}

TEST(TextureAtlas, TheLeastRecentlyDrawnPageGivesWayAndItsKeysAreForgotten) {
    // Pages of 100 × 100 hold one 100 × 60 image each; three pages, the first pinned.
    TextureAtlas atlas(100, 3);
    ASSERT_TRUE(atlas.Add("sprite", 100, 60, true));
    ASSERT_EQ(atlas.Add("a", 100, 60, false)->page, 1);
    atlas.BeginFrame();
    ASSERT_EQ(atlas.Add("b", 100, 60, false)->page, 2);
    atlas.BeginFrame();
    ASSERT_NE(atlas.Find("b"), nullptr); // b drawn again: a is the older

    const auto c = atlas.Add("c", 100, 60, false);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->page, 1);
    EXPECT_EQ(atlas.Find("a"), nullptr);
    EXPECT_NE(atlas.Find("b"), nullptr);
    EXPECT_NE(atlas.Find("sprite"), nullptr) << "pinned images are never emptied";

    // Every page that could give way was drawn from in this frame: the new image waits.
    EXPECT_FALSE(atlas.Add("d", 100, 60, false));
    EXPECT_NE(atlas.Find("c"), nullptr);
    atlas.BeginFrame();
    ASSERT_NE(atlas.Find("c"), nullptr);
    EXPECT_EQ(atlas.Add("d", 100, 60, false)->page, 2) << "b was drawn longest ago";
}

TEST(TextureAtlas, PinnedImagesAndOthersKeepToPagesOfTheirOwn) {
    TextureAtlas atlas(100, 2);
    EXPECT_EQ(atlas.Add("text", 10, 10, false)->page, 0);
    EXPECT_EQ(atlas.Add("sprite", 10, 10, true)->page, 1);
    // No page left for another pinned image, and a pinned one never takes a page's place.
    EXPECT_FALSE(atlas.Add("sprite 2", 100, 100, true));
    EXPECT_NE(atlas.Find("text"), nullptr);
}

TEST(TextureAtlas, AnImageLargerThanAPageOrEmptyIsRefused) {
    TextureAtlas atlas(64, 2);
    EXPECT_FALSE(atlas.Add("wide", 65, 1, false));
    EXPECT_FALSE(atlas.Add("tall", 1, 65, false));
    EXPECT_FALSE(atlas.Add("none", 0, 5, false));
    EXPECT_EQ(atlas.Pages(), 0);
    EXPECT_TRUE(atlas.Add("whole page", 64, 64, false));
}

} // namespace
} // namespace zt::engine
