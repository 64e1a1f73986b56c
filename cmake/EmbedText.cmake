# Writes a C++ file defining a function that answers a file's bytes, so a program carries the
# file inside it and needs no folder beside it at run time:
#   cmake -DINPUT=page.html -DOUTPUT=Page.cpp -DHEADER=server/api/Page.h
#         -DNAMESPACE=zt::server -DFUNCTION=PageHtml -P EmbedText.cmake
# The bytes are written as numbers, so no text of the file can end a literal early.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# A line of the file is a line of numbers.
string(REPLACE "0x0a," "0x0a,\n" bytes "${bytes}")
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT}
"// Made at build time from ${name}; edit that file instead.
#include \"${HEADER}\"

namespace ${NAMESPACE} {
namespace {
const unsigned char kBytes[] = {\n${bytes}};
} // namespace

std::string_view ${FUNCTION}() {
    return {reinterpret_cast<const char*>(kBytes), sizeof kBytes};
}

} // namespace ${NAMESPACE}
")
