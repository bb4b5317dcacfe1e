#include <gtest/gtest.h>

#include "BGLCameraDevice.h"
#include "BGLCameraItem.h"
#include "ptp/ByteWriter.h"

using namespace bellgate;

namespace {

void text(solvane::ptp::ByteWriter& w, const std::u16string& units)
{
    w.write(std::uint8_t(units.size()));
    for (char16_t c : units)
        w.write(std::uint16_t(c));
}

Bytes objectInfo(std::uint16_t format, std::uint16_t protection, std::uint32_t parent, std::uint16_t association,
                 const std::u16string& name, const std::u16string& date)
{
    solvane::ptp::ByteWriter w;
    w.write(std::uint32_t(0x00010001)).write(format).write(protection).write(std::uint32_t(1234));
    w.write(std::uint16_t(0x3808)).write(std::uint32_t(99)).write(std::uint32_t(160)).write(std::uint32_t(120));
    w.write(std::uint32_t(6000)).write(std::uint32_t(4000)).write(std::uint32_t(24)).write(parent);
    w.write(association).write(std::uint32_t(0)).write(std::uint32_t(7));
    text(w, name);
    text(w, date);
    text(w, u"");
    text(w, u"");
    return w.take();
}

} // namespace

TEST(BGLCameraItem, ObjectInfoGivesFolderOrFile)
{
    auto root = std::make_shared<BGLCameraFolder>();
    const BGLItems items{root};
    auto file = BGLCameraItem::initWithData(objectInfo(0x3801, 1, 0, 0, std::u16string(u"DSC_0001.JPG\0", 13),
                                                       std::u16string(u"20240305T070809.5\0", 18)),
                                            0x58000001, items);
    ASSERT_TRUE(file);
    auto asFile = std::dynamic_pointer_cast<BGLCameraFile>(file);
    ASSERT_TRUE(asFile);
    EXPECT_TRUE(asFile->locked);
    EXPECT_EQ(asFile->fileSize, 1234);
    EXPECT_EQ(file->name.value_or(""), "DSC_0001.JPG");
    EXPECT_EQ(file->UTI.value_or(""), "public.image");
    EXPECT_EQ(file->parentFolder.lock(), root);
    EXPECT_EQ(file->thumbWidth, 160u);
    std::tm t{};
    t.tm_year = 124, t.tm_mon = 2, t.tm_mday = 5, t.tm_hour = 7, t.tm_min = 8, t.tm_sec = 9, t.tm_isdst = -1;
    EXPECT_EQ(file->creationDate, std::mktime(&t));
    EXPECT_FALSE(file->modificationDate);
    EXPECT_FALSE(file->keywords);

    auto folder = BGLCameraItem::initWithData(objectInfo(0x3001, 2, 9, 1, u"", u""), 5, items);
    ASSERT_TRUE(std::dynamic_pointer_cast<BGLCameraFolder>(folder));
    EXPECT_TRUE(folder->isFolder());
    EXPECT_FALSE(folder->name);
    EXPECT_FALSE(folder->parentFolder.lock());
    auto other = BGLCameraItem::initWithData(objectInfo(0x3001, 0, 0, 2, u"X\0", u""), 6, items);
    EXPECT_TRUE(std::dynamic_pointer_cast<BGLCameraFolder>(other));
    EXPECT_FALSE(other->isFolder());

    // Cut short: no item from a torn fixed part; a torn string part leaves its fields out.
    Bytes torn = objectInfo(0x3801, 0, 0, 0, u"A.JPG", u"");
    EXPECT_FALSE(BGLCameraItem::initWithData(Bytes(torn.begin(), torn.begin() + 40), 1, items));
    auto partial = BGLCameraItem::initWithData(Bytes(torn.begin(), torn.begin() + 55), 1, items);
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->name);
}

TEST(BGLCameraItem, TypesTextsAndDates)
{
    struct Case {
        std::uint16_t format, association;
        const char* ext;
        std::optional<std::string> uti;
    };
    const std::vector<Case> cases = {
        {0x3000, 0, "hvr", "public.image"}, {0x3000, 0, "LST", "public.data"}, {0x3000, 0, "hqp", "public.data"},
        {0x3000, 0, "xyz", "public.unknown"}, {0x3001, 1, "", "public.folder"}, {0x3001, 3, "", "public.unknown"},
        {0x3006, 0, "MRK", "public.data"}, {0x3006, 0, "txt", std::nullopt}, {0x3008, 0, "", "public.audio"},
        {0xB982, 0, "", "public.movie"}, {0xB111, 0, "", "public.image"}, {0x3802, 0, "", "public.unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BGLCameraItem::formatToUTIString(c.format, c.association, c.ext), c.uti) << c.format << c.ext;

    EXPECT_FALSE(BGLCameraItem::trimNullString(std::nullopt));
    EXPECT_EQ(BGLCameraItem::trimNullString(std::u16string(u"AB\0C", 4)), "AB");
    EXPECT_EQ(BGLCameraItem::trimNullString(u"ABC"), ""); // no terminator at all
    EXPECT_FALSE(BGLCameraItem::stringToDate("2024030"));
    EXPECT_FALSE(BGLCameraItem::stringToDate("2024-03-05T0708"));
    EXPECT_TRUE(BGLCameraItem::stringToDate("20240305T070809"));
}

TEST(BGLCameraDevice, CatalogLookupsAndRemoval)
{
    auto device = std::make_shared<BGLCameraDevice>();
    auto root = std::make_shared<BGLCameraFolder>();
    root->storageID = 0x10001;
    root->UTI = "public.folder";
    auto folder = std::make_shared<BGLCameraFolder>();
    folder->storageID = 0x10001;
    folder->ptpObjectHandle = 10;
    folder->UTI = "public.folder";
    folder->parentFolder = root;
    auto file = std::make_shared<BGLCameraFile>();
    file->storageID = 0x10001;
    file->ptpObjectHandle = 11;
    file->ptpParentHandle = 10;
    file->parentFolder = folder;
    root->contents = BGLItems{folder};
    folder->contents = BGLItems{file};
    device->didAddItems({root});

    EXPECT_EQ(BGLCameraDevice::getContent(device->contents(), 10), folder);
    EXPECT_EQ(BGLCameraDevice::lookupContent(device->contents(), 10), nullptr); // folders are only searched into
    EXPECT_EQ(BGLCameraDevice::lookupContent(device->contents(), 11), file);
    EXPECT_EQ(device->getParentContent(device->contents(), *file), folder);
    EXPECT_EQ(BGLCameraDevice::getChildContents({}, *root), (BGLItems{folder, file}));

    device->didRemoveItems({file});
    EXPECT_TRUE(folder->contents->empty());
    device->didRemoveItems({folder}); // the root loses its last child and goes
    EXPECT_TRUE(device->contents().empty());
}

TEST(BGLCameraDevice, RepeatedHandlesNeverMakeAFolderItsOwnDescendant)
{
    // A camera that answers the same handles twice: folder 1 in folder 2, folder 2 in folder 1.
    auto device = std::make_shared<BGLCameraDevice>();
    auto root = std::make_shared<BGLCameraFolder>();
    root->storageID = 0x10001;
    root->UTI = "public.folder";
    BGLItems items{root};
    const struct {
        std::uint32_t handle, parent;
        std::u16string name;
    } answers[] = {{1, 2, u"A"}, {2, 1, u"B"}, {1, 2, u"C"}, {1, 1, u"D"}};
    for (const auto& a : answers) {
        auto item = BGLCameraItem::initWithData(objectInfo(0x3001, 0, a.parent, 1, a.name + u'\0', u""), a.handle, items);
        ASSERT_TRUE(item);
        items.push_back(item);
    }
    device->didBecomeReadyWithCompleteContentCatalog(items);
    for (const auto& item : items) {
        const BGLItems below = BGLCameraDevice::getChildContents({}, *item);
        EXPECT_LE(below.size(), items.size());
        EXPECT_EQ(std::count(below.begin(), below.end(), item), 0) << item->name.value_or("root");
    }
    device->didRemoveStorage(0x10001); // walks the whole tree
}
