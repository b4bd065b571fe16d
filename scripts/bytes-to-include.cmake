# Writes the bytes of INPUT as a comma-separated list of C byte literals to OUTPUT, for an
# array that a program builds in.
# Usage: cmake -DINPUT=file -DOUTPUT=file.inc -P scripts/bytes-to-include.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "${bytes}\n")
