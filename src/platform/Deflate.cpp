#include "platform/Deflate.h"

#include <zlib.h>

namespace zt::platform {

std::string Deflate(std::string_view bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string stream(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    stream.resize(size);
    return stream;
}

std::optional<std::string> Inflate(std::string_view stream, std::size_t maxBytes,
                                   InflateProblem& problem) {
    problem = InflateProblem::NotZlib;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        return std::nullopt;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    std::string bytes;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        bytes.append(chunk, sizeof chunk - z.avail_out);
        if (bytes.size() > maxBytes) {
            inflateEnd(&z);
            problem = InflateProblem::TooLarge;
            return std::nullopt;
        }
        if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            break; // the input ran out before the stream's end: cut short
        }
    }
    const bool whole = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) {
        return std::nullopt;
    }
    problem = InflateProblem::None;
    return bytes;
}

} // namespace zt::platform
