#pragma once

// A strict reader for the small XML documents the upload server answers with
// (docs/usage-log-protocol.md): elements, character data, the predefined
// entities, character references, comments, processing instructions and
// CDATA. No document type declaration, no external anything. Bounded in depth
// and element count; a document that breaks a rule is refused as a whole.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ReplyDocument {
public:
    // None when `text` is no well-formed document of this subset.
    static std::optional<ReplyDocument> parse(std::string_view text);

    // The string values (all descendant text) of the elements at an absolute
    // path of element names, such as "/ulgReply/status", in document order.
    std::vector<std::string> select(std::string_view path) const;

    static constexpr int kMaxDepth = 32;
    static constexpr std::size_t kMaxElements = 4096;

private:
    struct Element {
        std::string path;
        std::string text;
    };
    std::vector<Element> elements_;
};
