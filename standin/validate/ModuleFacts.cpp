/*
 * Reads a module's file whole, without loading it as code, and records its size and SHA-256.
 * Failures do not stop the caller: they leave read false and put the reason in problem.
 */
#include "validate/ModuleFacts.h"

#include <windows.h>
#include <bcrypt.h>

#include "standin/WholeFile.h"

namespace {

// Far beyond any plug-in module; a larger file is named, not hashed.
constexpr long long LARGEST_MODULE = 256ll << 20;

// Windows' own SHA-256, so that the hash is the one any tool gives.
bool Sha256(const std::string& bytes, std::string& hex, std::string& problem) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0) {
        problem = "SHA-256 is not available here";
        return false;
    }
    BCRYPT_HASH_HANDLE hash = nullptr;
    unsigned char digest[32] = {};
    // The chain stops at the first call that fails, and the handles are released below either way.
    // The length fits a ULONG because ReadModuleFacts caps the file at 256 MB.
    const bool hashed =
        BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0 &&
        BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                       static_cast<ULONG>(bytes.size()), 0) == 0 &&
        BCryptFinishHash(hash, digest, sizeof digest, 0) == 0;
    // The hash object goes before the provider it was created from; it is still null if
    // BCryptCreateHash failed.
    if (hash != nullptr) {
        BCryptDestroyHash(hash);
    }
    BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!hashed) {
        problem = "SHA-256 failed";
        return false;
    }
    const char digits[] = "0123456789abcdef";
    hex.clear();
    for (const unsigned char byte : digest) {
        // High half first: byte 0xA7 gives 10 and 7, written as "a7".
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return true;
}

} // namespace

ModuleFacts ReadModuleFacts(const std::string& path) {
    ModuleFacts facts;
    facts.path = path;
    const WholeFile file = ReadWholeFile(path, LARGEST_MODULE);
    switch (file.result) {
    case WholeFile::Result::Read:
        facts.size = file.size;
        // The size is already set, so a file that was read but could not be hashed keeps its size
        // while read stays false.
        facts.read = Sha256(file.bytes, facts.sha256, facts.problem);
        break;
    case WholeFile::Result::TooLarge:
        facts.problem = "larger than " + std::to_string(LARGEST_MODULE) + " bytes";
        break;
    case WholeFile::Result::OutOfMemory:
        facts.problem = "no memory to read it";
        break;
    case WholeFile::Result::NotOpened:
    case WholeFile::Result::NotRead:
        facts.problem = file.error;
        break;
    }
    return facts;
}
