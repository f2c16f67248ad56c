# Writes the SHA-256 of each module in FILES ("|" between them) into OUTPUT, one
# "HASH PATH" line each with the path from ROOT: the hashes that the validator's reports must
# give, worked out by CMake rather than by the validator.
string(REPLACE "|" ";" files "${FILES}")
set(lines "")
foreach(file IN LISTS files)
    file(SHA256 "${file}" hash)
    file(RELATIVE_PATH relative "${ROOT}" "${file}")
    string(APPEND lines "${hash} ${relative}\n")
endforeach()
file(WRITE "${OUTPUT}" "${lines}")
