// Reference counting, error copies, parent links and observer lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CHvError.h"
#include "CHvIDObserverSubject.h"
#include "CHvParent.h"
#include "HvComPtr.h"
#include "HvModuleLog.h"

namespace {

// A counted object with an error record, a parent link and an observer role.
class Node : public IHvIDObserver {
public:
    explicit Node(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Node() override
    {
        if (m_destroyed != nullptr) {
            ++*m_destroyed;
        }
    }
    int32_t QueryInterface(uint32_t iid, void** out) override
    {
        switch (iid) {
        case hv::kIID_Self:
        case hv::kIID_IDObserver:
            *out = static_cast<IHvIDObserver*>(this);
            break;
        case hv::kIID_Error:
            *out = static_cast<IHvError*>(&error);
            break;
        case hv::kIID_Parent:
            *out = static_cast<IHvParent*>(&parent);
            break;
        default:
            *out = nullptr;
            return hv::kHvNoInterface;
        }
        AddRef();
        return hv::kHvOk;
    }
    uint32_t AddRef() override { return ++count; }
    uint32_t Release() override
    {
        uint32_t left = --count;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    bool UpdateObserver(uint32_t id, int32_t flag) override
    {
        seen.push_back(id);
        lastFlag = flag;
        if (refuse) {
            error.SetError(42, 0x1234, 7);
        }
        return !refuse;
    }

    uint32_t count = 0;
    CHvError error{this};
    CHvParent parent{this};
    std::vector<uint32_t> seen;
    int32_t lastFlag = -1;
    bool refuse = false;

private:
    int* m_destroyed;
};

std::vector<std::string> g_lines;
void captureWriter(const char* format, ...)
{
    g_lines.emplace_back(format);
}

} // namespace

TEST(CoreLinks, QueryAddsOneCountAndLastReleaseDestroys)
{
    int destroyed = 0;
    auto* node = new Node(&destroyed);
    void* p = nullptr;
    ASSERT_EQ(node->QueryInterface(hv::kIID_Self, &p), hv::kHvOk);
    EXPECT_EQ(node->count, 1u);
    void* err = nullptr;
    ASSERT_EQ(node->QueryInterface(hv::kIID_Error, &err), hv::kHvOk);
    EXPECT_EQ(node->count, 2u);
    EXPECT_EQ(static_cast<IHvError*>(err)->Release(), 1u);
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(node->QueryInterface(0x4242, &none), hv::kHvNoInterface);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(node->count, 1u);
    static_cast<IHvUnknown*>(p)->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(CoreLinks, CopyErrorTakesKindCodeAndSubCode)
{
    auto* source = new Node;
    source->AddRef();
    source->error.SetError(9, 0x20262, 3);
    CHvError copy;
    copy.SetError(1, 1, 1);
    EXPECT_EQ(copy.CopyError(source), 1); // the source's count after giving back the query's
    int32_t kind = 0;
    uint32_t code = 0;
    int32_t sub = 0;
    copy.GetError(&kind, &code, &sub);
    EXPECT_EQ(kind, 9);
    EXPECT_EQ(code, 0x20262u);
    EXPECT_EQ(sub, 3);
    // A source whose kind is 0 clears the copier's kind.
    source->error.SetError(0, 0, 0);
    copy.CopyError(source);
    EXPECT_EQ(copy.GetErrorKind(), 0);
    source->Release();
}

TEST(CoreLinks, CopyErrorFromObjectWithoutErrorKeepsCodeAndSetsKindFive)
{
    CHvIDObserverSubject* subject = nullptr;
    auto* owner = new Node;
    owner->AddRef();
    subject = new CHvIDObserverSubject(owner);
    CHvError copy;
    copy.SetError(2, 0x55, 4);
    // A parent link without a parent answers no error record: query fails.
    CHvParent lonely(owner);
    void* p = nullptr;
    EXPECT_EQ(lonely.QueryParent(hv::kIID_Error, &p), hv::kHvNoParent);
    EXPECT_EQ(p, nullptr);
    EXPECT_NE(copy.CopyError(nullptr), hv::kHvOk);
    int32_t kind = 0;
    uint32_t code = 0;
    int32_t sub = 0;
    copy.GetError(&kind, &code, &sub);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(code, 0x55u);
    EXPECT_EQ(sub, 4);
    delete subject;
    owner->Release();
}

TEST(CoreLinks, ParentLinkCountsAndReleaseParentGivesBackAQuery)
{
    int destroyed = 0;
    auto* parent = new Node(&destroyed);
    parent->AddRef();
    {
        auto* child = new Node;
        child->AddRef();
        EXPECT_EQ(child->parent.ReleaseParent(), 0u); // no parent yet
        child->parent.SetParent(parent);
        EXPECT_EQ(parent->count, 2u);
        void* p = nullptr;
        ASSERT_EQ(child->parent.QueryParent(hv::kIID_Error, &p), hv::kHvOk);
        EXPECT_EQ(parent->count, 3u);
        EXPECT_EQ(child->parent.ReleaseParent(), 2u);
        child->Release(); // the link releases the parent once more
    }
    EXPECT_EQ(parent->count, 1u);
    parent->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(CoreLinks, ObserverSubjectAttachDetachAndNotify)
{
    g_lines.clear();
    hvlog::setOutput(nullptr, &captureWriter);
    auto* owner = new Node;
    owner->AddRef();
    CHvIDObserverSubject subject(owner);
    EXPECT_TRUE(subject.NotifySubject(5, true)); // empty list
    EXPECT_TRUE(g_lines.empty());
    EXPECT_TRUE(subject.Attach(nullptr));
    auto* a = new Node;
    a->AddRef();
    auto* b = new Node;
    b->AddRef();
    subject.Attach(a);
    subject.Attach(a);
    subject.Attach(b);
    EXPECT_EQ(a->count, 3u);
    subject.Detach(a); // only the first entry
    EXPECT_EQ(a->count, 2u);
    EXPECT_EQ(subject.count(), 2u);
    EXPECT_TRUE(subject.NotifySubject(0x8112, true));
    EXPECT_EQ(a->seen, std::vector<uint32_t>{0x8112});
    EXPECT_EQ(a->lastFlag, 1);

    // The first refusal stops the walk, logs and copies the refuser's error.
    a->refuse = true;
    EXPECT_FALSE(subject.NotifySubject(0x8113, false));
    EXPECT_EQ(b->seen, std::vector<uint32_t>{0x8112});
    EXPECT_EQ(subject.error().GetErrorKind(), 42);
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_EQ(g_lines[0], "%d %d %s %s %d %s");

    void* err = nullptr;
    ASSERT_EQ(subject.QueryInterface(hv::kIID_Error, &err), hv::kHvOk);
    EXPECT_EQ(static_cast<IHvError*>(err)->GetErrorKind(), 42);
    static_cast<IHvError*>(err)->Release();
    void* other = nullptr;
    EXPECT_EQ(subject.QueryInterface(hv::kIID_Parent, &other), hv::kHvNoInterface);

    subject.DetachAll();
    EXPECT_EQ(a->count, 1u);
    EXPECT_EQ(b->count, 1u);
    a->Release();
    b->Release();
    owner->Release();
    hvlog::setOutput(nullptr, nullptr);
}
