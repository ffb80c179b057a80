// The digests of the calculation libraries recorded when the program was
// built (generated into the build folder by cmake/LibraryDigests.cmake).
#pragma once

#include <cstddef>
#include <iterator>

#include "core/program/library_integrity.h"

namespace korvel {

extern const core::LibraryDigest kBuiltLibraryDigests[];
extern const std::size_t kBuiltLibraryDigestCount;

}  // namespace korvel
