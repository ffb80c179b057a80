// ReferenceGasFileAccess: a host reference gas mixture file (".grd") read
// whole into memory, with pointers to its header and its component records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/hostfiles/gso_records.h"
#include "platform/in_place_file.h"

namespace korvel::core {

// Operations of ReferenceGasFileAccess.
enum GsoOp : int {
    go_OPEN = 0,    // read the file GsoFilePath whole
    go_HEADER = 1,  // GsoHeader := the start of the buffer
    go_RECORD = 2,  // index = record i: GsoRecord
    go_CLOSE = 5,   // close the file, release the buffer
};

class ReferenceGasFile {
public:
    // 1 success, 0 failure; unknown operations do nothing and give 1. A file
    // whose sizes or count do not fit its bytes fails to open; a record
    // index out of range gives 0.
    int ReferenceGasFileAccess(int op, int index = 0);

    std::string GsoFilePath;             // set by the caller before go_OPEN
    int GsoFileHandle() const { return file_.Handle(); }
    GSO_HEADER* GsoHeader = nullptr;
    GSO_RECORD* GsoRecord = nullptr;

    // The whole file in memory (GsoFileBuffer), empty when none.
    std::span<const std::uint8_t> GsoFileBuffer() const { return buffer_; }

private:
    int Open();
    void Release();

    platform::InPlaceFile file_;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace korvel::core
