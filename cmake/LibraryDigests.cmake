# cmake -DOUTPUT=<file.cpp> -DLIBRARIES=<path|path|...> -DWINDOW_MODULE=<name> [-DWINDOW_MODULE_FILE=<path>]
#     -P LibraryDigests.cmake
#
# Writes the table of the calculation libraries' MD5 digests and the window
# module's digest (empty without the module), taken from the files just
# built, which the program checks at start. The file is replaced only when a
# digest changed.
string(REPLACE "|" ";" libraries "${LIBRARIES}")
set(rows "")
foreach(library IN LISTS libraries)
  file(MD5 "${library}" digest)
  get_filename_component(name "${library}" NAME)
  string(APPEND rows "    {\"${name}\", \"${digest}\"},\n")
endforeach()
set(window_digest "")
if(WINDOW_MODULE_FILE)
  file(MD5 "${WINDOW_MODULE_FILE}" window_digest)
endif()
file(WRITE "${OUTPUT}.new"
"// Generated when the program is built: MD5 digests of its calculation libraries.
#include \"built_library_digests.h\"

namespace korvel {

const core::LibraryDigest kBuiltLibraryDigests[] = {
${rows}};
const std::size_t kBuiltLibraryDigestCount = std::size(kBuiltLibraryDigests);
const core::LibraryDigest kBuiltWindowModuleDigest = {\"${WINDOW_MODULE}\", \"${window_digest}\"};

}  // namespace korvel
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
