// The digests of the calculation libraries and of the window module
// recorded when the program was built (generated into the build folder by cmake/LibraryDigests.cmake).
#pragma once

#include <cstddef>
#include <iterator>

#include "core/program/library_integrity.h"

namespace korvel {

extern const core::LibraryDigest kBuiltLibraryDigests[];
extern const std::size_t kBuiltLibraryDigestCount;
// The window module's digest; empty when the program was built without a window.
extern const core::LibraryDigest kBuiltWindowModuleDigest;

}  // namespace korvel
