#include "png_check.h"

#ifdef TIDYMOOR_PNG_INFLATE
#include <zlib.h>
#endif

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace moor::desktop {
namespace {

#ifdef TIDYMOOR_PNG_INFLATE

// The inflated image data as rows: a filter byte, then the row's bytes; an
// interlaced picture has its seven passes one after the other.
class Rows {
public:
    explicit Rows(const PngLayout& l) : l_(l) { nextPass(); }
    // Takes `n` inflated bytes; false (with `fault`) when they do not fit.
    bool take(const unsigned char* p, size_t n) {
        size_t i = 0;
        while (i < n) {
            if (complete()) {
                fault = "has more image data than its size holds";
                return false;
            }
            if (left_ == 0) {
                if (p[i] > 4) {
                    fault = "has a row with filter " + std::to_string(p[i]) + ", which PNG has not";
                    return false;
                }
                ++i;
                left_ = rowBytes_;
            }
            const uint64_t k = std::min<uint64_t>(left_, n - i);
            i += static_cast<size_t>(k);
            left_ -= k;
            if (left_ == 0 && --rows_ == 0) nextPass();
        }
        return true;
    }
    // Whether every row of every pass came.
    bool complete() const { return pass_ >= 7; }
    std::string fault;

private:
    void nextPass() {
        if (!l_.interlaced) {
            // One pass of every row, then none.
            if (pass_ < 0) {
                pass_ = 6;
                start(l_.width, l_.height);
            } else {
                pass_ = 7;
            }
            return;
        }
        static const uint32_t x0[7] = {0, 4, 0, 2, 0, 1, 0}, y0[7] = {0, 0, 4, 0, 2, 0, 1};
        static const uint32_t dx[7] = {8, 8, 4, 4, 2, 2, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
        // A pass that holds no pixel of a small picture has no rows at all.
        while (++pass_ < 7) {
            const uint64_t w = l_.width > x0[pass_] ? (uint64_t(l_.width) - x0[pass_] + dx[pass_] - 1) / dx[pass_] : 0;
            const uint64_t h = l_.height > y0[pass_] ? (uint64_t(l_.height) - y0[pass_] + dy[pass_] - 1) / dy[pass_] : 0;
            if (w > 0 && h > 0) return start(w, h);
        }
    }
    void start(uint64_t width, uint64_t height) {
        rowBytes_ = (width * uint64_t(l_.bitsPerPixel()) + 7) / 8;
        rows_ = height;
        left_ = 0;
    }
    const PngLayout& l_;
    int pass_ = -1;
    uint64_t rowBytes_ = 0, rows_ = 0, left_ = 0;  // left_ 0: the next byte is a row's filter
};

// Inflates the image data of a picture whose chunks are sound, to its end.
std::string dataFault(const unsigned char* bytes, const PngLayout& l) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return "cannot be checked (no memory to inflate it)";
    Rows rows(l);
    unsigned char out[32768];
    std::string fault;
    bool ended = false;
    for (const auto& [at, length] : l.data) {
        if (length == 0) continue;
        if (ended) {
            fault = "has bytes after its compressed image data";
            break;
        }
        z.next_in = const_cast<Bytef*>(bytes + at);
        z.avail_in = static_cast<uInt>(length);  // a chunk holds less than 2 GiB
        bool full = false;
        do {
            if (ended) {
                fault = "has bytes after its compressed image data";
                break;
            }
            z.next_out = out;
            z.avail_out = sizeof out;
            const int rc = inflate(&z, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                fault = std::string("has image data that does not inflate (") + (z.msg ? z.msg : "damaged") + ")";
                break;
            }
            if (!rows.take(out, sizeof out - z.avail_out)) {
                fault = rows.fault;
                break;
            }
            ended = rc == Z_STREAM_END;
            full = z.avail_out == 0;
            if (rc == Z_BUF_ERROR) break;  // it wants the next chunk
        } while (z.avail_in > 0 || (full && !ended));
        if (!fault.empty()) break;
    }
    inflateEnd(&z);
    if (fault.empty() && (!ended || !rows.complete())) fault = "has image data that ends before its last row";
    return fault;
}

// What the inflating found of each picture so far, by its header and the
// length and CRC of each of its IDAT chunks (checked against their bytes just
// before): a picture asked for again, once its screen has let it go, is not
// inflated again.
std::string knownDataFault(const unsigned char* bytes, const PngLayout& l) {
    std::string key(reinterpret_cast<const char*>(bytes) + 16, 13);
    for (const auto& [at, length] : l.data) key.append(reinterpret_cast<const char*>(bytes) + at - 8, 4).append(
        reinterpret_cast<const char*>(bytes) + at + length, 4);
    static std::mutex lock;  // pictures are decoded on other threads too
    static std::unordered_map<std::string, std::string> known;
    {
        std::lock_guard<std::mutex> held(lock);
        if (auto it = known.find(key); it != known.end()) return it->second;
    }
    std::string fault = dataFault(bytes, l);
    std::lock_guard<std::mutex> held(lock);
    if (known.size() >= 65536) known.clear();  // a bound, far above any pack's pictures
    known.emplace(std::move(key), fault);
    return fault;
}
#endif

}  // namespace

std::string pngFault(const unsigned char* bytes, size_t size, PngLayout* layout, uint32_t maxSide) {
    PngLayout l;
    if (std::string f = pngLayoutFault(bytes, size, &l); !f.empty()) return f;
    if (maxSide > 0 && (l.width > maxSide || l.height > maxSide))
        return "is " + std::to_string(l.width) + " x " + std::to_string(l.height) + ", beyond the largest picture (" +
               std::to_string(maxSide) + " x " + std::to_string(maxSide) + ")";
#ifdef TIDYMOOR_PNG_INFLATE
    if (std::string f = knownDataFault(bytes, l); !f.empty()) return f;
#endif
    if (layout) *layout = std::move(l);
    return {};
}

std::string pngWithoutAncillaryChunks(const unsigned char* bytes, const PngLayout& layout) {
    std::string out(reinterpret_cast<const char*>(bytes), 8);
    for (const auto& [at, length] : layout.needed) out.append(reinterpret_cast<const char*>(bytes) + at, length);
    return out;
}

}  // namespace moor::desktop
