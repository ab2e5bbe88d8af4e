/*
 * Serialises a single audio flag as a fixed sequence of records and reads it back strictly.
 * write() and read() go through the same constants in the same order, so a change to one must be
 * matched in the other. Only the library name and the flag may vary between accepted files. Reader
 * keeps the position and the fault text that read() passes to its caller.
 */
#include "services/PlayerDataModel.hpp"

#include <cstdint>

namespace playerDataFile {

namespace {

constexpr uint8_t kHeader = 0x00, kLibrary = 0x0C, kClassWithTypes = 0x05, kEnd = 0x0B;
constexpr uint8_t kPrimitive = 0x00, kBoolean = 0x01;
// kLibraryId is written twice, with the library record and again at the end of the class
// description, and read() requires both.
constexpr int32_t kRootId = 1, kHeaderId = -1, kMajor = 1, kMinor = 0, kLibraryId = 2,
                  kObjectId = 1, kMembers = 1;
constexpr std::string_view kClass = "PlayerDataModel", kMember = "isAudioEnabled";

void putInt(std::string& out, int32_t v) {
    // Shifting an unsigned copy keeps negative values well defined. The lowest byte goes first: 1
    // becomes 01 00 00 00 and -1 becomes FF FF FF FF.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

void putString(std::string& out, std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    // Each byte carries seven bits of the length, lowest group first, and its top bit says that
    // more follow: 300 is written as AC 02, while the 15 bytes of kClass need just 0F.
    while (n >= 0x80) {
        out += static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    out += static_cast<char>(n);
    out += s;
}

// A cursor that records the first fault and refuses everything after it.
class Reader {
public:
    explicit Reader(std::string_view b) : b_(b) {}

    bool byte(uint8_t want, const char* what) {
        if (!need(1, what)) return false;
        const auto got = static_cast<uint8_t>(b_[at_]);
        // The position has not moved yet, so the message names the byte that was wrong.
        if (got != want) return fault(what, "expected " + hex(want) + ", found " + hex(got));
        ++at_;
        return true;
    }
    bool int32(int32_t want, const char* what) {
        if (!need(4, what)) return false;
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(static_cast<uint8_t>(b_[at_ + i])) << (8 * i);
        const auto got = static_cast<int32_t>(u);
        if (got != want)
            return fault(what, "expected " + std::to_string(want) + ", found " + std::to_string(got));
        at_ += 4;
        return true;
    }
    /// A length-prefixed string of at most `max` bytes; `want` empty accepts any text.
    bool string(std::string_view want, size_t max, const char* what) {
        uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            // Five groups, at shifts 0 to 28, are enough for 32 bits; the limit also ends a run of
            // bytes that all have the top bit set.
            if (shift > 28) return fault(what, "length prefix longer than 5 bytes");
            if (!need(1, what)) return false;
            const auto c = static_cast<uint8_t>(b_[at_++]);
            n |= static_cast<uint32_t>(c & 0x7F) << shift;
            if (!(c & 0x80)) break;
        }
        // For a fixed name, max is that name's own length, so a longer one fails here and a
        // shorter or different one fails the comparison below. The length is tested before the
        // text is touched.
        if (n == 0 || n > max)
            return fault(what, "length " + std::to_string(n) + " outside 1.." + std::to_string(max));
        if (!need(n, what)) return false;
        std::string_view s = b_.substr(at_, n);
        if (!want.empty() && s != want) return fault(what, "expected \"" + std::string(want) + "\"");
        at_ += n;
        return true;
    }
    bool boolean(bool& out, const char* what) {
        if (!need(1, what)) return false;
        const auto c = static_cast<uint8_t>(b_[at_]);
        // Other non-zero bytes are refused and not read as true; out is then left unchanged.
        if (c > 1) return fault(what, "expected 0 or 1, found " + hex(c));
        out = c == 1;
        ++at_;
        return true;
    }
    bool atEnd() {
        if (at_ != b_.size())
            return fault("end of file", std::to_string(b_.size() - at_) + " bytes after the end record");
        return true;
    }
    const std::string& why() const { return why_; }

private:
    bool need(size_t n, const char* what) {
        // at_ moves only over bytes already checked, so it never exceeds the size and the
        // subtraction cannot wrap. Adding n to at_ instead could overflow.
        if (b_.size() - at_ < n) return fault(what, "file ends early");
        return true;
    }
    bool fault(const char* what, const std::string& detail) {
        why_ = std::string(what) + " at byte " + std::to_string(at_) + ": " + detail;
        return false;
    }
    static std::string hex(uint8_t v) {
        static const char* d = "0123456789ABCDEF";
        return std::string("0x") + d[v >> 4] + d[v & 15];
    }

    std::string_view b_;
    size_t at_ = 0;
    std::string why_;
};

}  // namespace

// The library name is written unchecked; read() takes it back only when it has 1 to
// kMaxLibraryName bytes.
std::string write(const PlayerDataModel& data, std::string_view libraryName) {
    std::string out;
    out += static_cast<char>(kHeader);
    putInt(out, kRootId);
    putInt(out, kHeaderId);
    putInt(out, kMajor);
    putInt(out, kMinor);
    out += static_cast<char>(kLibrary);
    putInt(out, kLibraryId);
    putString(out, libraryName);
    out += static_cast<char>(kClassWithTypes);
    putInt(out, kObjectId);
    putString(out, kClass);
    putInt(out, kMembers);
    putString(out, kMember);
    out += static_cast<char>(kPrimitive);
    out += static_cast<char>(kBoolean);
    putInt(out, kLibraryId);
    out += static_cast<char>(data.isAudioEnabled ? 1 : 0);
    out += static_cast<char>(kEnd);
    return out;
}

std::optional<PlayerDataModel> read(std::string_view bytes, std::string* why) {
    auto failed = [&](const std::string& w) -> std::optional<PlayerDataModel> {
        // The caller's text is written only on failure, and a null pointer means the reason is not
        // wanted.
        if (why) *why = w;
        return std::nullopt;
    };
    if (bytes.size() > kMaxFileSize)
        return failed("file of " + std::to_string(bytes.size()) + " bytes is larger than " +
                      std::to_string(kMaxFileSize));
    Reader r(bytes);
    PlayerDataModel data;
    // The order of the calls is the file layout itself, and && stops at the first fault, so no
    // later check overwrites its message. atEnd() makes even one extra byte an error.
    const bool ok = r.byte(kHeader, "stream header record") && r.int32(kRootId, "root object id") &&
                    r.int32(kHeaderId, "header id") && r.int32(kMajor, "major version") &&
                    r.int32(kMinor, "minor version") && r.byte(kLibrary, "library record") &&
                    r.int32(kLibraryId, "library id") &&
                    r.string({}, kMaxLibraryName, "library name") &&
                    r.byte(kClassWithTypes, "class record") && r.int32(kObjectId, "object id") &&
                    r.string(kClass, kClass.size(), "class name") &&
                    r.int32(kMembers, "member count") &&
                    r.string(kMember, kMember.size(), "member name") &&
                    r.byte(kPrimitive, "member kind") && r.byte(kBoolean, "primitive type") &&
                    r.int32(kLibraryId, "library id of the class") &&
                    r.boolean(data.isAudioEnabled, "isAudioEnabled") &&
                    r.byte(kEnd, "end record") && r.atEnd();
    if (!ok) return failed(r.why());
    // Reached only after every check has passed, so a flag read from a file that fails later is
    // not returned.
    return data;
}

}  // namespace playerDataFile
