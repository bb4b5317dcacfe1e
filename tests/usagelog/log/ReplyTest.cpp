// The server's reply document and the reply record filled from it.
#include "CNetwork.h"
#include "CXML.h"
#include "ReplyDocument.h"
#include "UlixStrings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::string field(const char* at, std::size_t size)
{
    // The length is bounded by the field's size, so a field filled to its last byte without a NUL
    // is not read past its end.
    return std::string(at, strnlen(at, size));
}

TEST(ReplyDocument, ReadsElementsEntitiesCdataAndIgnoresMarkupAround)
{
    const char* text = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- before -->\n"
                       "<r a=\"1\" b='x&amp;y'><s>A&lt;&#66;&#x43;<![CDATA[<&>]]><t>in</t>z</s><e/><e></e></r>\n";
    auto document = ReplyDocument::parse(text);
    ASSERT_TRUE(document);
    // An element's text includes that of its children, in document order: "A", then the references
    // for "<", "B" and "C", the CDATA bytes "<&>" taken literally, "in" from the nested element,
    // and "z".
    EXPECT_EQ(document->select("/r/s"), std::vector<std::string>({"A<BC<&>inz"}));
    EXPECT_EQ(document->select("/r/s/t"), std::vector<std::string>({"in"}));
    // Both spellings of an empty element count as matches, each with an empty text.
    EXPECT_EQ(document->select("/r/e").size(), 2u);
    EXPECT_TRUE(document->select("/r/missing").empty());
}

TEST(ReplyDocument, RefusesWhatIsNotOneWellFormedDocument)
{
    // The document with a DOCTYPE is well-formed XML but refused all the same, so a reply cannot
    // define entities of its own. The references to 0 and 0xD800 name a NUL and half of a
    // surrogate pair, which XML does not allow as characters.
    const char* bad[] = {
        "",
        "   ",
        "text only",
        "<r>",
        "<r></s>",
        "<r><s></r></s>",
        "<r/><r/>",
        "<r/>trailing",
        "<!DOCTYPE r [<!ENTITY x \"y\">]><r>&x;</r>",
        "<r>&unknown;</r>",
        "<r>&#0;</r>",
        "<r>&#xD800;</r>",
        "<r a=1/>",
        "<r a=\"<\"/>",
        "<r><![CDATA[open</r>",
        "<r><!-- open </r>",
        "<1r/>",
    };
    for (const char* text : bad)
        EXPECT_FALSE(ReplyDocument::parse(text)) << text;
    std::string deep;
    for (int i = 0; i <= ReplyDocument::kMaxDepth; ++i)
        deep += "<a>";
    EXPECT_FALSE(ReplyDocument::parse(deep));
}

TEST(CXML, FillsTheSevenFieldsCutToTheirSize)
{
    const std::string text = "<ulgReply><text1>" + std::string(40, 'x') +
                             "</text1><date>20240131235959</date><pcId>0123456789ABCDEF</pcId>"
                             "<message/><status>0000</status><text6>six</text6><number>12</number></ulgReply>";
    ulix_ResponseInfo reply;
    // A record full of 0x55 bytes shows which fields are really written; in a zeroed one, an
    // untouched field would look like an empty one.
    std::memset(&reply, 0x55, sizeof reply);
    int status = -1;
    CXML().DeserializeResponse(&status, &reply, static_cast<int>(text.size()), text.data());
    ASSERT_EQ(status, 0);
    // The 40 characters sent come back as the first 32; an overlong value is cut and does not make
    // the reply fail.
    EXPECT_EQ(field(reply.text1, sizeof reply.text1), std::string(32, 'x'));
    EXPECT_EQ(field(reply.date, sizeof reply.date), "20240131235959");
    EXPECT_EQ(field(reply.pcId, sizeof reply.pcId), "0123456789ABCDEF");
    // The empty element must overwrite the 0x55 filling, so an empty text is stored like any
    // other.
    EXPECT_EQ(field(reply.message, sizeof reply.message), "");
    EXPECT_EQ(field(reply.status, sizeof reply.status), "0000");
    EXPECT_EQ(field(reply.text6, sizeof reply.text6), "six");
    EXPECT_EQ(field(reply.number, sizeof reply.number), "12");
}

TEST(CXML, RefusalsAndFieldsThatAreMissingOrDoubled)
{
    ulix_ResponseInfo reply {};
    int status = 0;
    // The codes follow the arguments: 372 for the record, 373 for the length, 374 for the text.
    CXML().DeserializeResponse(&status, nullptr, 1, "x");
    EXPECT_EQ(status, 372);
    CXML().DeserializeResponse(&status, &reply, 0, "x");
    EXPECT_EQ(status, 373);
    CXML().DeserializeResponse(&status, &reply, 1, nullptr);
    EXPECT_EQ(status, 374);
    // The whole body counts: a document whose last byte is '>' parses.
    std::memset(&reply, 0x55, sizeof reply);
    // One text is well formed but has another root element, the other never closes its elements.
    // Both get the same code, and neither may touch the record.
    for (const std::string other : {"<other><status>0000</status></other>", "<ulgReply><status>"}) {
        CXML().DeserializeResponse(&status, &reply, static_cast<int>(other.size()), other.data());
        EXPECT_EQ(status, kUlixReplyNotXml);
        EXPECT_EQ(reply.date[0], 0x55) << "no reply document leaves the record alone: " << other;
    }
    const std::string text = "<ulgReply><status>0000</status><status>0001</status><date>1</date></ulgReply>";
    CXML().DeserializeResponse(&status, &reply, static_cast<int>(text.size()), text.data());
    EXPECT_EQ(status, 0);
    // Two status elements give an empty field, neither "0000" nor "0001", so an ambiguous reply
    // cannot pass for an accepting one. The call still succeeds and fills the date.
    EXPECT_EQ(reply.status[0], '\0');
    EXPECT_EQ(field(reply.date, sizeof reply.date), "1");
}

} // namespace

TEST(CXML, StoredPathsAreDecodedIntoBuffersOfTheirOwn)
{
    CXML xml;
    char* text = nullptr;
    int length = 0;
    EXPECT_EQ(xml.CreateDecryptedText(ulixEncodedLength(UlixString::ReplyStatus), ulixEncodedBytes(UlixString::ReplyStatus),
                  &length, &text, 0),
        0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "/ulgReply/status");
    // "/ulgReply/status" has 16 characters, and the NUL makes 17.
    EXPECT_EQ(length, 17) << "the decoded length and its NUL";
    // The buffer is the caller's until this call, which takes the pointer's address so that it can
    // null it as well.
    xml.ReleaseDecryptedText(&text);
    EXPECT_EQ(text, nullptr);

    char* untouched = nullptr;
    EXPECT_EQ(xml.CreateDecryptedText(8, nullptr, &length, &untouched, 0), 360) << "no stored string to decode";
    EXPECT_EQ(untouched, nullptr);
}
