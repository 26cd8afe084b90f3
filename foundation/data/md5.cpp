#include "foundation/data/md5.h"

#include <openssl/evp.h>

namespace MD5 {

std::string Digest(const void* data, std::size_t length) {
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned int hashLength = 0;
    if (EVP_Digest(data, length, hash, &hashLength, EVP_md5(), nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * hashLength);
    for (unsigned int i = 0; i < hashLength; ++i) {
        text += kHex[hash[i] >> 4];
        text += kHex[hash[i] & 15];
    }
    return text;
}

}  // namespace MD5
