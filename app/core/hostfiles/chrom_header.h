// Reading the header of a host chromatogram. The program holds at most the
// first 12209 bytes of it: the bytes of a first short read, then the stored
// header size (taken unsigned, at most 12209) read again from the start; the
// rest of the record stays zero. Both reads are made as one.
#pragma once

#include <cstddef>
#include <string>

#include "core/hostfiles/chrom_record.h"
#include "platform/in_place_file.h"

namespace korvel::core {

// Zeroes `header` and reads as much of a whole record as the file has: the
// number of bytes read.
std::size_t ReadChromHeaderBytes(const platform::InPlaceFile& file, INFORM_CHROM& header);
// Keeps of the `got` bytes read only the first `firstRead` and the stored
// header; false when the file was shorter than either.
bool HoldChromHeader(INFORM_CHROM& header, std::size_t got, std::size_t firstRead);

// Whether the signature text holds "Korvel V".
bool HasChromSignature(const INFORM_CHROM& header);

enum class ListedHeader { Refused, OldVersion, Read };

// The header of a chromatogram that may be listed or taken as a companion:
// the file opens for reading and writing, holds 1000 bytes and carries the
// signature (else Refused), is of version 14 or above (else OldVersion),
// holds its whole stored header and has its byte 2483 clear (else Refused).
// The file is closed again in every case. Its type is not asked at the open
// (see platform::OpenListedFile): a FIFO or a folder under its name reads
// nothing and is Refused, and nothing is waited on.
ListedHeader ReadListedChromHeader(const std::string& path, INFORM_CHROM& header);

}  // namespace korvel::core
