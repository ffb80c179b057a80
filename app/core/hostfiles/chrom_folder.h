// The chromatogram files of a folder, as the page lists and the companion
// search of an automatic run take them: the names whose extension (from the
// last point) contains ".chr" in lower case, in the byte order of the names.
// The file system's own order (a hash of the name on ext4) means nothing to
// the chemist and changes as files come and go; in name order the stored
// selections, which are positions in the list, keep naming the same files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvel::core {

// Whether the extension of a file name (from its last point) contains ".chr":
// the host's chromatograms (".chr", ".chr3").
bool IsChromatogramName(std::string_view name);

// The chromatogram file names of `folder` (the current folder when empty),
// sorted; none when the folder cannot be read. Entries the listing marks as
// folders, FIFOs, devices or sockets are left out: none of them would be
// read as a chromatogram, and they are not even opened.
std::vector<std::string> ChromatogramNames(const std::string& folder);

}  // namespace korvel::core
