// MethodFileAccess: the host's method file, or the copy of the method inside
// the chromatogram in hand, held as one block in memory and navigated through
// pointers to its records. One method block is held at a time: the
// chromatogram reader hands its method block over to the same object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/hostfiles/method_records.h"
#include "platform/in_place_file.h"

namespace korvel::core {

// Operations of MethodFileAccess.
enum MethodOp : int {
    mo_OPEN = 0,           // read the file MethodFilePath whole
    mo_REWIND = 1,         // MethodHeader := MethodBlock
    mo_COMPONENT = 2,      // index = component i: MethodComp, MethodCompCount
    mo_POINT = 3,          // index = component i, arg = point j: MethodPoint
    mo_WRITE = 4,          // replace the file whole and atomically by the block
    mo_INSERT_POINT = 6,   // index = component i, arg = position j: a zeroed point before point j
    mo_CLOSE = 7,          // close the file, release the block
    mo_GROUP = 10,         // index = group g: MethodGroup, MethodGroupCount
    mo_GROUP_ITEM = 11,    // index = group g, arg = item k: MethodGroupItem
    mo_REMOVE_POINTS = 16, // index = component i: remove all its points
};

class MethodFile {
public:
    // 1 success, 0 failure; unknown operations do nothing and give 1. An
    // index or position out of range, or a block whose sizes do not fit its
    // bytes, gives 0.
    int MethodFileAccess(int op, int index = 0, int arg = 0);

    std::string MethodFilePath;          // set by the caller before mo_OPEN
    int MethodFileHandle() const { return file_.Handle(); }

    // Pointers into the block held, set by the navigation; null before it.
    METHOD_HEADER* MethodHeader = nullptr;
    METHOD_COMP* MethodComp = nullptr;
    METHOD_COMP_COUNT* MethodCompCount = nullptr;
    METHOD_POINT* MethodPoint = nullptr;
    std::uint8_t* MethodGroup = nullptr;
    METHOD_GROUP_COUNT* MethodGroupCount = nullptr;
    std::uint8_t* MethodGroupItem = nullptr;

    // The block held (MethodBlock): its bytes, empty when none.
    std::span<std::uint8_t> MethodBlock() { return {block_.data(), blockSize_}; }
    std::span<const std::uint8_t> MethodBlock() const { return {block_.data(), blockSize_}; }

    // Takes a method block read elsewhere (the chromatogram's) and points
    // MethodHeader at it, closing a method file still open; false, holding
    // nothing, when its sizes do not fit.
    bool AdoptBlock(std::vector<std::uint8_t> bytes);
    // Releases the block and clears every pointer.
    void ReleaseBlock();

private:
    int Open();
    int Write();
    int InsertPoint(int component, int position);
    int RemovePoints(int component);
    // Replaces the block by `bytes` (kept at least one whole header long, zeros after the block).
    void SetBlock(std::vector<std::uint8_t> bytes);
    void ClearPointers();
    // MethodComp and MethodCompCount := the component entry at `entry`.
    void SelectComponent(std::size_t entry);
    std::uint8_t* At(std::size_t offset) { return block_.data() + offset; }

    platform::InPlaceFile file_;
    std::string openedPath_;  // the method file open, which mo_WRITE replaces
    std::vector<std::uint8_t> block_;
    std::size_t blockSize_ = 0;
};

}  // namespace korvel::core
