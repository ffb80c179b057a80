# cmake -DOUTPUT=<file.cpp> -DLIBRARIES=<path|path|...> -P LibraryDigests.cmake
#
# Writes the table of the calculation libraries' MD5 digests, taken from the
# files just built, which the program checks at start. The file is replaced
# only when a digest changed.
string(REPLACE "|" ";" libraries "${LIBRARIES}")
set(rows "")
foreach(library IN LISTS libraries)
  file(MD5 "${library}" digest)
  get_filename_component(name "${library}" NAME)
  string(APPEND rows "    {\"${name}\", \"${digest}\"},\n")
endforeach()
file(WRITE "${OUTPUT}.new"
"// Generated when the program is built: MD5 digests of its calculation libraries.
#include \"built_library_digests.h\"

namespace korvel {

const core::LibraryDigest kBuiltLibraryDigests[] = {
${rows}};
const std::size_t kBuiltLibraryDigestCount = std::size(kBuiltLibraryDigests);

}  // namespace korvel
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
