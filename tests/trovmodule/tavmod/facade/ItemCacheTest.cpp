// The facade's per-item cache: file information and the standard thumbnail.
#include <gtest/gtest.h>

#include <vector>

#include "CHvItemData.h"

TEST(ItemCache, ThumbnailOnlyBehindFileInformation)
{
    CHvItemData item;
    std::vector<uint8_t> thumb(57600, 0x5A);
    std::vector<uint8_t> out(57600, 0);
    EXPECT_FALSE(item.SetThumbnail(thumb.data(), 0));
    EXPECT_EQ(item.GetThumbnail(0), nullptr);
    hvfacade::ItemFileInfo info{};
    info.dateTime[0] = 2026;
    info.dateTime[5] = 59;
    ASSERT_TRUE(item.SetFileInfo(info));
    EXPECT_FALSE(item.CopyThumbnail(out.data(), 0));
    EXPECT_EQ(out[0], 0);
    EXPECT_FALSE(item.SetThumbnail(thumb.data(), 1));
    ASSERT_TRUE(item.SetThumbnail(thumb.data(), 0));
    EXPECT_EQ(item.GetThumbnail(1), nullptr);
    EXPECT_FALSE(item.CopyThumbnail(out.data(), 1));
    ASSERT_TRUE(item.CopyThumbnail(out.data(), 0));
    EXPECT_EQ(out, thumb);
    uint16_t dateTime[6] = {};
    ASSERT_TRUE(item.GetFileDateTime(dateTime));
    EXPECT_EQ(dateTime[0], 2026);
    EXPECT_EQ(dateTime[5], 59);

    // A second record replaces the first.
    info.kind = 5;
    ASSERT_TRUE(item.SetFileInfo(info));
    hvfacade::ItemFileInfo read{};
    ASSERT_TRUE(item.GetFileInfo(&read));
    EXPECT_EQ(read.kind, 5);
    EXPECT_EQ(item.flag, 0);

    CHvItemEntry entry(42);
    EXPECT_EQ(entry.GetItemID(), 42u);
    EXPECT_EQ(entry.fileInfoReady + entry.mark + entry.transferred, 0);
}
