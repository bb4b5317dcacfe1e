/*
 * Fetches one item from the camera: an image in blocks, one per DoTask call, or a thumbnail in a
 * single read. The ids and the parent must be set before Initialize, which finds the facade
 * through the parent chain and asks it for the item's sizes. DoTask is then called until m_bDone
 * is set, with m_ulRequested carrying the position from call to call. Image blocks go to the
 * client's data procedure, or into a temporary file that gets its final name after the last block
 * when a folder is set. Failures are stored in m_error.
 */
#include "CHvAcquireCommands.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>

#include "HvClassCreators.h"
#include "HvModuleLog.h"
#include "HvTrovConstants.h"

namespace {

// Combined with the line number in each error code made here, so that a code leads back to its
// fail call.
constexpr uint32_t kCommandsUnit = 0xE8;
// 160 x 120 pixels with 3 bytes each give 57600.
constexpr uint32_t kThumbnailBytes = 57600;
// The kind reported when the client's data procedure answers non-zero; that answer travels along
// as the sub-code.
constexpr int32_t kErrClientRefused = 75;
constexpr const char* kUnit = "trovmodule/tavmod/hvcommandacquire";

// While set, linkFinished fails with EPERM as a file system without hard links would, which sends
// finishFile to claimAndRename.
std::atomic<bool> g_refuseHardLinks {false};

// The finished file's name as the link that names it; a file system that
// takes no links answers EPERM or "not supported".
int linkFinished(const char* from, const char* to)
{
    if (g_refuseHardLinks.load()) {
        errno = EPERM;
        return -1;
    }
    // Fails with EEXIST when the name is taken. This is what keeps a finished image from replacing
    // another file.
    return link(from, to);
}

// A file system without hard links: the name is claimed as a new file that
// replaces nothing, and the finished file is renamed over that claim.
bool claimAndRename(const std::string& from, const std::string& to)
{
    // O_EXCL makes the open fail with EEXIST if the name exists, and finishFile relies on that
    // errno to try the next number. A plain rename would replace the existing file without a word.
    const int claim = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (claim < 0) {
        return false;
    }
    close(claim);
    if (rename(from.c_str(), to.c_str()) != 0) {
        // unlink may change errno, so the rename's error is kept for the caller. The claim is
        // removed because it would otherwise stay behind as an empty file under the image's name.
        const int error = errno;
        unlink(to.c_str());
        errno = error;
        return false;
    }
    return true;
}

// The block record handed to the data procedure with each image block.
struct ImageBlockRecord {
    // The client gets a pointer to the whole record, so info has to stay first: its leading word
    // is the data kind.
    tagHvTROVFileDataInfo info;
    uint8_t flag0;
    uint8_t flag1;
};

// The fixed record of a thumbnail: 160 x 120 RGB.
struct ThumbnailRecord {
    // Three of the four component entries are filled with 8 by DoTask; the fourth stays 0.
    tagHvTROVImageDataInfo info;
    uint16_t bitsPerComponent[4];
    uint16_t reserved;
};

} // namespace

// Reduces a name given by the camera to a plain file name inside the chosen folder. The part up to
// the last slash goes, then control characters, then what exceeds 64 bytes: "A/B/IMG\n1.JPG"
// becomes "IMG1.JPG". The size bounds the search for the end, so the input need not be terminated.
std::string hvSafeFileName(const char* cameraName, size_t size)
{
    std::string name(cameraName, strnlen(cameraName, size));
    if (size_t slash = name.find_last_of('/'); slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    // The cast makes bytes from 0x80 up compare as large values, so names with non-ASCII
    // characters keep them.
    name.erase(std::remove_if(name.begin(), name.end(),
                              [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
               name.end());
    if (name.size() > 64) {
        name.resize(64);
    }
    // Tested last because the steps before can leave nothing or only dots: "A/" ends up empty and
    // "A/.." ends up as "..", which names a directory.
    if (name.empty() || name == "." || name == "..") {
        name = "IMAGE";
    }
    return name;
}

IHvUnknown* createCHvCommandImageAcquire() { return hvNewInstance<CHvCommandImageAcquire, IHvInitialize>(); }
IHvUnknown* createCHvCommandThumbnailAcquire()
{
    return hvNewInstance<CHvCommandThumbnailAcquire, IHvInitialize>();
}

// --- shared ---------------------------------------------------------------------

int32_t CHvAcquireCommandBase::QueryInterface(uint32_t iid, void** out)
{
    switch (iid) {
    case hv::kIID_Self:
    // Both ids answer with the same pointer, so a client can compare the pointers it got to tell
    // whether two interfaces belong to one object.
    case hv::kIID_Initialize:
        return hvAnswer(static_cast<IHvInitialize*>(this), this, out);
    case hv::kIID_Error:
        return hvAnswer(static_cast<IHvError*>(&m_error), this, out);
    case hv::kIID_Parent:
        return hvAnswer(static_cast<IHvParent*>(&m_parent), this, out);
    case hv::kIID_IDControl:
        return hvAnswer(static_cast<IHvIDControl*>(&m_ids), this, out);
    case hv::kIID_TaskControl:
        return hvAnswer(static_cast<IHvTaskControl*>(this), this, out);
    case hv::kIID_ProgressProcUser:
        return hvAnswer(static_cast<IHvProgressProcUser*>(this), this, out);
    case hv::kIID_DataProcUser:
        return hvAnswer(static_cast<IHvDataProcUser*>(this), this, out);
    default:
        return hvRefuse(out);
    }
}

bool CHvAcquireCommandBase::SetProgressProc(uint32_t context1, uint32_t context2, IHvProgressProc* procedure)
{
    m_ulContext1 = context1;
    m_ulContext2 = context2;
    // The reference is taken before the old procedure is replaced, so passing the one already set
    // does not release it in between. Null removes the procedure.
    if (procedure != nullptr) {
        procedure->AddRef();
    }
    m_progress = HvComPtr<std::remove_reference_t<decltype(*procedure)>>::adopt(procedure);
    return true;
}

bool CHvAcquireCommandBase::SetDataProc(IHvDataProc* procedure)
{
    if (procedure != nullptr) {
        procedure->AddRef();
    }
    m_data = HvComPtr<std::remove_reference_t<decltype(*procedure)>>::adopt(procedure);
    return true;
}

// Always answers false, so that a failing step can store its error and leave in one return
// statement.
bool CHvAcquireCommandBase::fail(int32_t kind, int line, int32_t subCode)
{
    m_error.SetError(kind, hv::errCode(kCommandsUnit, static_cast<uint32_t>(line)), subCode);
    return false;
}

bool CHvAcquireCommandBase::copyFacadeError()
{
    m_error.CopyError(m_pFacade);
    return false;
}

bool CHvAcquireCommandBase::takeFacade()
{
    // Parent: the starting capability; its parent: the data object, which holds the facade.
    auto capabilityLink = hvQueryParent<IHvParent>(m_parent, hv::kIID_Parent);
    IHvQK2DeviceControl* facade = nullptr;
    if (!capabilityLink ||
        capabilityLink->QueryParent(hv::kIID_DeviceControl, reinterpret_cast<void**>(&facade)) != hv::kHvOk ||
        facade == nullptr) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    // Called once the facade pointer is in hand. No AddRef is made here on the facade.
    capabilityLink->ReleaseParent();
    m_pFacade = facade;
    return true;
}

bool CHvAcquireCommandBase::begin(ItemInfoRequest* request)
{
    if (!takeFacade()) {
        return false;
    }
    // Position and state start over, so a command that is initialised again does not continue an
    // earlier transfer.
    m_bDone = false;
    m_ulRequested = 0;
    m_ulReceived = 0;
    *request = ItemInfoRequest{};
    request->sourceId = m_ids.GetSourceID();
    request->spareId = m_ids.GetSpareID();
    request->itemId = m_ids.GetItemID();
    request->dataId = m_ids.GetDataID();
    request->objectType = m_ids.GetObjectType();
    return m_pFacade->GetItemFileInfo(request) ? true : copyFacadeError();
}

void CHvAcquireCommandBase::progress(uint32_t done, uint32_t total)
{
    if (m_progress) {
        m_progress->CallProgress(m_ulContext1, m_ulContext2, done, total);
    }
}

// --- image ------------------------------------------------------------------------

CHvCommandImageAcquire::~CHvCommandImageAcquire()
{
    // A transfer that ends early leaves no partial file behind. A finished file is not affected,
    // because finishFile has cleared the temporary path.
    dropFile();
}

int32_t CHvCommandImageAcquire::QueryInterface(uint32_t iid, void** out)
{
    if (iid == hv::kIID_EventProcUser) {
        return hvAnswer(static_cast<IHvEventProcUser*>(this), static_cast<CHvAcquireCommandBase*>(this), out);
    }
    return CHvAcquireCommandBase::QueryInterface(iid, out);
}

bool CHvCommandImageAcquire::SetEventProc(IHvEventProc* procedure)
{
    if (procedure != nullptr) {
        procedure->AddRef();
    }
    m_events = HvComPtr<std::remove_reference_t<decltype(*procedure)>>::adopt(procedure);
    return true;
}

ItemInfoRequest CHvCommandImageAcquire::itemRequest()
{
    ItemInfoRequest request{};
    request.sourceId = m_ids.GetSourceID();
    request.spareId = m_ids.GetSpareID();
    request.itemId = m_ids.GetItemID();
    return request;
}

void CHvCommandImageAcquire::setSourceFlag(bool busy)
{
    // The flag is found late in Initialize, so before that, or after a failed start, this does
    // nothing.
    if (m_sourceFlag) {
        m_sourceFlag->SetValue(busy ? 1 : 0);
    }
}

bool CHvCommandImageAcquire::Initialize()
{
    ItemInfoRequest info{};
    if (!begin(&info)) {
        return false;
    }
    m_ulFileDataType = info.formatCode;
    m_ulSize = info.dataSize;
    // The total reported to the client when the command's object is not an image; blocks are still
    // requested against m_ulSize.
    m_ulSecondarySize = info.reserved2[0];
    m_ulBlockSize = info.reserved2[1];
    char name[264] = {};
    if (!m_pFacade->GetItemFileName(&info, name)) {
        return false;
    }
    // The name goes through hvSafeFileName before finishFile joins it to the folder path.
    m_fileName = hvSafeFileName(name, sizeof name);
    // Up the tree: capability, data object, item; the item's parent is the source.
    auto capabilityLink = hvQueryParent<IHvParent>(m_parent, hv::kIID_Parent);
    HvComPtr<IHvParent> dataLink;
    HvComPtr<IHvParent> itemLink;
    HvComPtr<IHvCapabilityManager> sourceCapabilities;
    if (capabilityLink) {
        dataLink = hvQueryParent<IHvParent>(*capabilityLink, hv::kIID_Parent);
    }
    if (dataLink) {
        itemLink = hvQueryParent<IHvParent>(*dataLink, hv::kIID_Parent);
    }
    if (itemLink) {
        sourceCapabilities = hvQueryParent<IHvCapabilityManager>(*itemLink, hv::kIID_CapabilityManager);
        m_sourceFlag = hvQueryParent<IHvTransBoolean>(*itemLink, hv::kIID_TransBoolean);
    }
    // A missing link anywhere up the tree leaves both pointers empty, so this one test covers
    // every step of the walk.
    if (!sourceCapabilities || !m_sourceFlag) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    IHvUnknown* disk = sourceCapabilities->FindCapability(0x38);
    // Without this capability, or with a folder of length 0, m_folder stays empty and DoTask hands
    // the blocks to the client's data procedure.
    if (auto folder = hvQuery<IHvTransGeneric>(disk, hv::kIID_TransGeneric)) {
        uint32_t length = 0;
        // The first call passes no buffer and asks for the length; the second one below fetches
        // the text.
        if (!folder->GetValue(nullptr, &length)) {
            m_error.CopyError(disk);
            return false;
        }
        if (length > 0) {
            // The folder's room comes from the capability's own count: a
            // count no memory holds fails the start, as an allocation would.
            std::vector<char> text;
            try {
                // One byte more than the reported length stays zero and ends the text. The sum is
                // made in size_t, because in 32 bits the largest length would wrap to 0.
                text.assign(size_t {length} + 1, '\0');
            } catch (const std::bad_alloc&) {
                return fail(hv::kErrOutOfMemory, __LINE__);
            }
            uint32_t size = static_cast<uint32_t>(std::min<size_t>(text.size(), UINT32_MAX));
            if (!folder->GetValue(text.data(), &size)) {
                m_error.CopyError(disk);
                return false;
            }
            m_folder = text.data();
        }
    }
    // A block size of 0 would also make readBlock succeed with empty blocks, and the transfer
    // would not advance.
    if (m_ulSize == 0 || m_ulBlockSize == 0) {
        return fail(hv::kErrUnexpected, __LINE__); // nothing could ever be requested
    }
    // Kept apart because complete rewrites m_ulSize, while progress must count against the same
    // total from start to end.
    m_ulSizeAtStart = m_ulSize;
    progress(0, m_ulSize);
    return true;
}

bool CHvCommandImageAcquire::readBlock(Block* block)
{
    const uint32_t left = m_ulSize - m_ulRequested;
    // A size of 2500 with blocks of 1000 is read as 1000, 1000 and 500. Since a block does not
    // exceed what is left, m_ulRequested cannot pass m_ulSize and the subtraction above does not
    // wrap.
    const uint32_t length = std::min(m_ulBlockSize, left);
    block->offset = m_ulRequested;
    block->data.clear();
    if (length == 0) {
        return true;
    }
    try {
        block->data.resize(length);
    } catch (const std::bad_alloc&) {
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    HvReadRequest request{};
    request.lSourceID = static_cast<int32_t>(m_ids.GetSourceID());
    request.lItemID = static_cast<int32_t>(m_ids.GetItemID());
    request.lRequestKind = 3;
    // Tells the device that this block reaches the end: in the example the third one, at offset
    // 2000, where length and left are both 500.
    request.lLastBlock = length == left ? 1 : 0;
    request.lOffset = static_cast<int32_t>(m_ulRequested);
    request.lSecond = 1;
    request.lDataType = 1;
    request.lByteCount = static_cast<int32_t>(length);
    request.pBuffer = block->data.data();
    if (!m_pFacade->ReadDeviceData(&request)) {
        // A cut transfer is a failure like any other: what arrived is never
        // passed on as a complete image.
        return copyFacadeError();
    }
    // The device writes back the count it really read. A shorter block would leave a gap, since
    // the next offset is computed from the requested length.
    if (request.lByteCount != static_cast<int32_t>(length)) {
        return fail(kErrTransferCut, __LINE__);
    }
    // Moves on only after a full block, so the position does not count bytes that did not arrive.
    m_ulRequested += length;
    return true;
}

bool CHvCommandImageAcquire::complete(const Block& block)
{
    m_ulReceived += static_cast<uint32_t>(block.data.size());
    // Before the last block there is nothing more to do. The steps below run once, when the
    // position meets the size.
    if (m_ulRequested != m_ulSize) {
        return true;
    }
    m_bDone = true;
    setSourceFlag(false);
    ItemInfoRequest request = itemRequest();
    m_pFacade->MarkItemTransferred(static_cast<int32_t>(request.sourceId), static_cast<int32_t>(request.itemId));
    m_pFacade->RemoveDRAMObject(&request);
    // The end of the last block: offset 2000 plus 500 bytes gives 2500.
    m_ulSize = block.offset + static_cast<uint32_t>(block.data.size());
    return true;
}

bool CHvCommandImageAcquire::DoTask()
{
    // Raises the source's flag while blocks are still to come, and lowers it when the task is
    // called again after the end.
    setSourceFlag(!m_bDone);
    if (m_bDone) {
        return true;
    }
    Block block;
    // complete runs only for a block that arrived in full. Either failure removes the partial
    // file.
    if (!readBlock(&block) || !complete(block)) {
        dropFile();
        return false;
    }
    // True only in the call that read the last block. The closing read comes before that block is
    // delivered, so if it fails the client does not get the end of the image.
    if (m_bDone) {
        ItemInfoRequest request = itemRequest();
        HvReadRequest closing{};
        closing.lSourceID = static_cast<int32_t>(request.sourceId);
        closing.lItemID = static_cast<int32_t>(request.itemId);
        if (!m_pFacade->ReadDataType6(&closing)) {
            dropFile();
            return copyFacadeError();
        }
    }
    ImageBlockRecord record{};
    // The client's data procedure puts its own kind in the first word.
    const bool image = m_ids.GetObjectType() == hv::kObjImage;
    record.info.ulDataKind = image ? kHvTROVDataKind_Image : kHvTROVDataKind_Thumbnail;
    record.info.ulFileDataType = m_ulFileDataType;
    record.info.ulTotalLength = image ? m_ulSize : m_ulSecondarySize;
    record.info.ulOffset = block.offset;
    record.info.ulChunkLength = static_cast<uint32_t>(block.data.size());
    record.flag1 = 1;
    if (m_folder.empty()) {
        // Without a data procedure the answer counts as 0, so the transfer goes on and the bytes
        // are dropped.
        const int32_t refused = m_data ? m_data->CallData(&record, block.data.data(), 0, 0, 0) : 0;
        if (refused != 0) {
            // Read and discard the rest so the camera is left with nothing pending.
            while (!m_bDone && readBlock(&block) && complete(block)) {
            }
            setSourceFlag(!m_bDone);
            progress(m_ulSizeAtStart, m_ulSizeAtStart);
            // Stored after the rest was read, so the client's refusal replaces an error that the
            // discarding reads may have left.
            return fail(kErrClientRefused, __LINE__, refused);
        }
    } else if (!deliverToFile(block)) {
        dropFile();
        return false;
    }
    // When the received bytes reach the total in the record, the starting size is reported.
    // Progress thus ends full even if the total was the secondary size.
    progress(m_ulReceived == record.info.ulTotalLength ? m_ulSizeAtStart : m_ulReceived, m_ulSizeAtStart);
    if (!m_folder.empty() && m_bDone) {
        if (!finishFile()) {
            dropFile();
            return false;
        }
        if (m_events) {
            // The event carries the address of the text in m_fileName, which by now is the name
            // really used, with a number if one was needed. The address holds only as long as that
            // string is not changed.
            m_events->FireEvent(kHvTROVEvent_ImageSaved, reinterpret_cast<uintptr_t>(m_fileName.c_str()));
        }
    }
    return true;
}

bool CHvCommandImageAcquire::deliverToFile(const Block& block)
{
    // The file is created with the first block; later blocks are appended through the same
    // descriptor. The folder must not be empty here, which DoTask has tested.
    if (m_fd < 0) {
        std::string folder = m_folder;
        if (folder.back() != '/') {
            folder += '/';
        }
        std::vector<char> pattern(folder.begin(), folder.end());
        // The temporary file lies in the target folder because a hard link or a rename cannot
        // cross file systems. sizeof counts the closing zero, which mkostemp needs, and the vector
        // gives it text it may change.
        const char kTemplate[] = ".tavmod-transfer-XXXXXX";
        pattern.insert(pattern.end(), kTemplate, kTemplate + sizeof kTemplate);
        m_fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (m_fd < 0) {
            hvlog::write("%d %d %s %s %d cannot write into the folder: %s", hvlog::kLevelError,
                         hvlog::kCategoryFailure, kUnit, "DoTask", __LINE__, std::strerror(errno));
            return fail(hv::kErrUnexpected, __LINE__);
        }
        // Set only once the file exists, so dropFile does not try to remove a path that was never
        // created.
        m_tempPath = pattern.data();
    }
    const uint8_t* next = block.data.data();
    size_t left = block.data.size();
    while (left > 0) {
        // write may take less than offered: if it takes 600 of 1000 bytes, the next round starts
        // 600 further with 400 left. An interrupted call is repeated.
        const ssize_t written = write(m_fd, next, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A count of 0 is treated as a failure too, or the loop could run without end.
        if (written <= 0) {
            return fail(hv::kErrUnexpected, __LINE__);
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool CHvCommandImageAcquire::finishFile()
{
    // The data is forced to disk before the file gets its final name. The descriptor becomes -1
    // before close is judged, so dropFile does not close it a second time; if fsync fails, close
    // is skipped and dropFile does it.
    if (fsync(m_fd) != 0 || close(std::exchange(m_fd, -1)) != 0) {
        return fail(hv::kErrUnexpected, __LINE__);
    }
    std::string folder = m_folder.back() == '/' ? m_folder : m_folder + "/";
    // Splits at the last dot, so that a number goes before the extension: "A.B.JPG" gives "A.B"
    // and ".JPG". A name without a dot gets the number at its end.
    const size_t dot = m_fileName.find_last_of('.');
    const std::string stem = dot == std::string::npos ? m_fileName : m_fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : m_fileName.substr(dot);
    // The complete file takes its name without ever replacing another file.
    for (uint32_t counter = 0; counter < 10000; ++counter) {
        // Tries IMG.JPG first, then IMG1.JPG, IMG2.JPG and so on up to 9999.
        const std::string name = counter == 0 ? m_fileName : stem + std::to_string(counter) + extension;
        const std::string path = folder + name;
        bool named = linkFinished(m_tempPath.c_str(), path.c_str()) == 0;
        if (named) {
            // After a link the file has two names and the temporary one must go. After a rename it
            // is already gone.
            unlink(m_tempPath.c_str());
        } else if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS) {
            named = claimAndRename(m_tempPath, path);
        }
        if (named) {
            // The image now belongs to the folder; with the path still set, dropFile would look
            // for it again.
            m_tempPath.clear();
            m_fileName = name;
            return true;
        }
        // A taken name leads to the next number. Any other error would meet the next name as well,
        // so the search ends.
        if (errno != EEXIST) {
            break;
        }
    }
    return fail(hv::kErrUnexpected, __LINE__);
}

// Can be called at any point and more than once. Descriptor and path are handled apart because
// finishFile may fail after closing the file but before naming it.
void CHvCommandImageAcquire::dropFile()
{
    if (m_fd >= 0) {
        close(std::exchange(m_fd, -1));
    }
    if (!m_tempPath.empty()) {
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

void CHvCommandImageAcquire::AbortTask()
{
    ItemInfoRequest request = itemRequest();
    HvReadRequest closing{};
    closing.lSourceID = static_cast<int32_t>(request.sourceId);
    closing.lItemID = static_cast<int32_t>(request.itemId);
    // The facade is missing when the command is aborted before Initialize found it; then only the
    // local file is dropped.
    if (m_pFacade != nullptr) {
        if (!m_pFacade->ReadDataType5(&closing)) {
            // The error is noted, but the abort goes on: the object and the temporary file are
            // still removed.
            m_error.CopyError(m_pFacade);
        }
        m_pFacade->RemoveDRAMObject(&request);
    }
    dropFile();
    m_bDone = false;
    setSourceFlag(true);
}

// --- thumbnail ----------------------------------------------------------------------

bool CHvCommandThumbnailAcquire::Initialize()
{
    ItemInfoRequest info{};
    if (!begin(&info)) {
        return false;
    }
    // Bounds the read by the buffer that DoTask provides: a reported size of 60000 is cut to
    // 57600.
    m_ulThumbnailSize = std::min(info.thumbnailSize, kThumbnailBytes);
    if (m_ulThumbnailSize == 0) {
        return fail(hv::kErrUnexpected, __LINE__); // nothing could ever be requested
    }
    // Progress counts against the full picture and not against the camera's size, which may be
    // smaller.
    progress(0, kThumbnailBytes);
    return true;
}

bool CHvCommandThumbnailAcquire::DoTask()
{
    // The single read brings the position to the full size, so a further call ends here without
    // asking the camera again.
    if (m_ulRequested >= m_ulThumbnailSize) {
        m_bDone = true;
        return true;
    }
    std::vector<uint8_t> buffer;
    try {
        // The buffer always has the full picture size and starts as zeros, so a shorter thumbnail
        // leaves zeros behind its data and the client still gets 57600 readable bytes.
        buffer.assign(kThumbnailBytes, 0);
    } catch (const std::bad_alloc&) {
        return fail(hv::kErrOutOfMemory, __LINE__);
    }
    HvReadRequest request{};
    request.lSourceID = static_cast<int32_t>(m_ids.GetSourceID());
    request.lItemID = static_cast<int32_t>(m_ids.GetItemID());
    request.lRequestKind = 4;
    request.lDataType = 0;
    request.lByteCount = static_cast<int32_t>(m_ulThumbnailSize - m_ulRequested);
    request.pBuffer = buffer.data();
    if (!m_pFacade->ReadThumbnail(&request)) {
        return copyFacadeError();
    }
    // Set after the read succeeded; a failed read leaves the position at 0, and DoTask would ask
    // again.
    m_ulRequested = m_ulThumbnailSize;
    m_ulReceived = m_ulThumbnailSize;
    m_bDone = true;
    ThumbnailRecord record{};
    // The last number is the length of a row: 160 pixels of 3 bytes give 480.
    record.info = {kHvTROVDataKind_Thumbnail, 160, 120, 2, 0, 0, 160, 120, 480};
    record.bitsPerComponent[0] = 8;
    record.bitsPerComponent[1] = 8;
    record.bitsPerComponent[2] = 8;
    progress(kThumbnailBytes, kThumbnailBytes);
    const int32_t refused = m_data ? m_data->CallData(&record, buffer.data(), 0, 0, 0) : 0;
    if (refused != 0) {
        // The task already counts as done here, so a refusal by the client does not lead to a
        // second read.
        return fail(kErrClientRefused, __LINE__, refused);
    }
    return true;
}

// Works for the whole process and takes effect with the next file that is given its name.
void hvSetFolderRefusesHardLinks(bool refuses)
{
    g_refuseHardLinks.store(refuses);
}
