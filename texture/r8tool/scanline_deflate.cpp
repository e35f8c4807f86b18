#include "texture/r8tool/scanline_deflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "texture/r8tool/bit_writer.h"
#include "texture/r8tool/huffman_code.h"

namespace texfab::r8tool {

namespace {

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;
constexpr std::size_t kLargestInput = std::size_t{1} << 30;
// Input per Huffman block: statistics of a texture's worth of scanlines stay alike.
constexpr std::size_t kChunk = std::size_t{1} << 17;
constexpr std::size_t kStoredMost = 65535;
constexpr int kHashBits = 15;
constexpr std::size_t kHashSize = std::size_t{1} << kHashBits;
// Past the table: where positions go that are not to be remembered (a store without a branch).
constexpr std::size_t kSpareSlot = kHashSize;
// Positions inside a match that go into the hash table: the first two always; all of a match up
// to kInsertedWhole long, of a longer one its last kInsertedEnd.
constexpr std::size_t kInsertedAlways = 2;
constexpr std::size_t kInsertedWhole = 64;
constexpr std::size_t kInsertedEnd = 16;
// Chunks from this size on that look like noise are checked on a sample first (smaller: the sample).
constexpr std::size_t kProbeFrom = std::size_t{1} << 14;
// After this many literals in a row, every further such run skips ahead faster.
constexpr std::size_t kNoiseRun = 32;
// Matches shorter than this are weighed against one starting a byte later (on mostly flat input).
constexpr std::size_t kLazyBelow = 64;

constexpr int kEndOfBlock = 256;
constexpr std::size_t kLitLenSymbols = 286;
constexpr std::size_t kDistSymbols = 30;
// A token is a literal or a match, with the symbols that code it: the literal/length symbol
// (9 bits), its extra bits' value (5), the distance symbol (5; kNoDistance for a literal) and its
// extra bits' value (13). Writing one is then the same steps for both kinds.
constexpr std::uint32_t kNoDistance = kDistSymbols;
constexpr std::size_t kCodeLengthSymbols = 19;
constexpr int kMaxCodeBits = 15;
constexpr int kMaxCodeLengthBits = 7;
constexpr std::array<std::uint8_t, kCodeLengthSymbols> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                          11, 4,  12, 3, 13, 2, 14, 1, 15};

// The length codes' first values, and the length and distance codes' counts of extra bits.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

struct CodeTables {
  std::array<std::uint8_t, kMaxMatch + 1> lengthCode{};  // length -> index into kLengthBase
  std::array<std::uint32_t, kMaxMatch + 1> lengthToken{};  // length -> its symbol and extra bits' value
};

constexpr CodeTables MakeTables() {
  CodeTables t;
  for (std::size_t c = 0; c < kLengthBase.size(); ++c) {
    for (std::size_t len = kLengthBase[c]; len < kLengthBase[c] + (std::size_t{1} << kLengthExtra[c]) && len <= kMaxMatch; ++len) {
      t.lengthCode[len] = static_cast<std::uint8_t>(c);
    }
  }
  t.lengthCode[kMaxMatch] = 28;  // 258 has a code of its own, not 227 + 31
  for (std::size_t len = kMinMatch; len <= kMaxMatch; ++len) {
    const std::size_t c = t.lengthCode[len];
    t.lengthToken[len] = static_cast<std::uint32_t>((257 + c) | (len - kLengthBase[c]) << 9);
  }
  return t;
}
constexpr CodeTables kTables = MakeTables();

constexpr std::array<std::uint8_t, kLitLenSymbols> MakeSymbolExtraBits() {
  std::array<std::uint8_t, kLitLenSymbols> bits{};
  for (std::size_t c = 0; c < kLengthExtra.size(); ++c) bits[257 + c] = kLengthExtra[c];
  return bits;
}
constexpr std::array<std::uint8_t, kLitLenSymbols> kSymbolExtraBits = MakeSymbolExtraBits();
constexpr std::array<std::uint8_t, kDistSymbols + 1> MakeDistExtraBits() {
  std::array<std::uint8_t, kDistSymbols + 1> bits{};
  for (std::size_t c = 0; c < kDistExtra.size(); ++c) bits[c] = kDistExtra[c];
  return bits;
}
constexpr std::array<std::uint8_t, kDistSymbols + 1> kDistExtraBits = MakeDistExtraBits();

inline std::uint32_t LiteralToken(std::uint8_t byte) { return byte | kNoDistance << 14; }

// Lengths from 3 to 258, distances from 1 to 32768. The distance code is worked out from the
// distance's top two bits (codes come in pairs per power of two), without a branch or a table.
inline std::uint32_t MatchToken(std::size_t length, std::size_t distance) {
  const auto d = static_cast<std::uint32_t>(distance - 1);
  const auto log = static_cast<std::uint32_t>(std::bit_width(d | 1)) - 1;
  const std::uint32_t extraBits = log - (log != 0 ? 1 : 0);
  const std::uint32_t top = d >> extraBits;
  const std::uint32_t code = 2 * log + (top & 1);
  const std::uint32_t extra = d - (top << extraBits);
  return kTables.lengthToken[length] | code << 14 | extra << 19;
}

// The hash of the three bytes at the bottom of `bytes` (the rest are shifted out).
inline std::uint32_t HashOf(std::uint64_t bytes) {
  return ((static_cast<std::uint32_t>(bytes) << 8) * 0x9E3779B1u) >> (32 - kHashBits);
}

inline std::uint32_t HashAt(const std::uint8_t* p) {
  return HashOf(p[0] | (static_cast<std::uint32_t>(p[1]) << 8) | (static_cast<std::uint32_t>(p[2]) << 16));
}

// How many bytes from i repeat those from p (p before i), at most `most`.
inline std::size_t MatchLength(const std::uint8_t* in, std::size_t p, std::size_t i, std::size_t most) {
  std::size_t len = 0;
  while (len + 8 <= most) {
    std::uint64_t a, b;
    std::memcpy(&a, in + p + len, 8);
    std::memcpy(&b, in + i + len, 8);
    if (const std::uint64_t diff = a ^ b; diff != 0) return len + static_cast<std::size_t>(std::countr_zero(diff)) / 8;
    len += 8;
  }
  while (len < most && in[p + len] == in[i + len]) ++len;
  return len;
}

inline std::uint64_t Load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Bytes in common at the start of two words read from memory (8 when all agree).
inline std::size_t CommonBytes(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::size_t>(std::countr_zero(a ^ b)) / 8;
}

struct Match {
  std::size_t length = 0;
  std::size_t distance = 1;
};

// The distances worth a look at one position: the byte before, the byte above and the last place
// the same three bytes hashed to. Zero: none.
struct Candidates {
  std::size_t left, above, hashed;
};

// The longest candidate, comparing a word of each first: the choice between them is made without
// branches, as it goes either way on grainy pictures. Needs `left` and the eight bytes from i
// (`here`).
[[gnu::always_inline]] inline Match BestOfWords(const std::uint8_t* in, std::size_t i, std::uint64_t here, std::size_t most,
                                                const Candidates& c) {
  const std::size_t left = CommonBytes(here, Load64(in + i - 1));
  const std::size_t aboveLen = CommonBytes(here, Load64(in + i - (c.above != 0 ? c.above : 1)));
  const std::size_t hashedLen = CommonBytes(here, Load64(in + i - (c.hashed != 0 ? c.hashed : 1)));
  const std::size_t above = c.above != 0 ? aboveLen : 0;
  const std::size_t hashed = c.hashed != 0 ? hashedLen : 0;
  Match m{left, 1};
  m = above > m.length ? Match{above, c.above} : m;
  m = hashed > m.length ? Match{hashed, c.hashed} : m;
  if (m.length == 8 && most > 8) {
    // A run or a repeated row: follow every candidate that got this far.
    const std::size_t distances[3] = {left == 8 ? std::size_t{1} : 0, above == 8 ? c.above : 0,
                                      hashed == 8 ? c.hashed : 0};
    m.length = 0;
    for (const std::size_t d : distances) {
      if (d == 0) continue;
      if (const std::size_t len = 8 + MatchLength(in, i - d + 8, i + 8, most - 8); len > m.length) m = {len, d};
    }
  }
  m.length = std::min(m.length, most);
  return m;
}

// The same near the ends of the input, a byte at a time.
Match BestOfBytes(const std::uint8_t* in, std::size_t i, std::size_t most, const Candidates& c) {
  Match m;
  for (const std::size_t d : {c.left, c.above, c.hashed}) {
    if (d == 0) continue;
    if (const std::size_t len = MatchLength(in, i - d, i, most); len > m.length) m = {len, d};
  }
  return m;
}

// How many bytes of a sample repeat the one before. Most: matches are long and few, and looking
// one byte further for a longer one pays (on grainy pictures it costs more than it gains). Almost
// none: it may be noise, which a quick look at a sample of rows tells before any searching.
struct RepeatSample {
  std::size_t repeats = 0, looked = 0;
  bool Most() const { return 2 * repeats > looked; }
  bool AlmostNone() const { return 50 * repeats < looked; }
};

RepeatSample SampleRepeats(std::span<const std::uint8_t> in) {
  constexpr std::size_t kSampleEvery = 2048, kSampleBytes = 256;
  RepeatSample sample;
  for (std::size_t at = 1; at + kSampleBytes <= in.size(); at += kSampleEvery) {
    for (std::size_t k = at; k < at + kSampleBytes; ++k) sample.repeats += in[k] == in[k - 1];
    sample.looked += kSampleBytes;
  }
  return sample;
}

// The greedy parse of one stretch of the input, with a hash table of its own.
class Parse {
 public:
  struct Setup {
    const std::uint8_t* in;
    std::size_t size;
    std::size_t row;  // 0: no row above
    bool lazy;
    std::uint32_t* litFreq;
    std::uint32_t* distFreq;
  };

  Parse(const Setup& setup, std::uint16_t* head, std::size_t begin, std::size_t end, std::uint32_t* tokens)
      : s_(setup), head_(head), i_(begin), end_(end), token_(tokens) {}

  bool More() const { return i_ + kMinMatch <= end_; }

  // The next token (or several literals in noise). Only while More().
  [[gnu::always_inline]] void Step() {
    const std::uint8_t* in = s_.in;
    const std::size_t i = i_;
    const std::size_t most = std::min(kMaxMatch, end_ - i);
    const bool words = i >= 1 && i + 10 <= s_.size;
    const std::uint64_t here = words ? Load64(in + i) : 0;
    const Match m = words ? BestOfWords(in, i, here, most, CandidatesAt(i, HashOf(here), true))
                          : BestOfBytes(in, i, most, CandidatesAt(i, HashAt(in + i), true));
    bool matched = m.length >= kMinMatch;
    if (literalRun_ >= kNoiseRun && !matched) {  // tested in this order: the first is rarely true
      // Long stretches without a match are noise: look less often there.
      const std::size_t step = std::min(literalRun_ / kNoiseRun, end_ - i);
      for (std::size_t k = 0; k < step; ++k) PutLiteral(in[i + k]);
      i_ += step;
      literalRun_ += step;
      return;
    }
    // A short match is given up for a longer one at the next byte.
    if (s_.lazy && matched && m.length < kLazyBelow && words && i + 1 + kMinMatch <= end_) {
      const std::uint64_t after = Load64(in + i + 1);
      const Match next = BestOfWords(in, i + 1, after, std::min(kMaxMatch, end_ - i - 1),
                                     CandidatesAt(i + 1, HashOf(after), false));
      if (next.length > m.length) matched = false;
    }
    if (!matched) {
      PutLiteral(in[i]);
      ++literalRun_;
      i_ = i + 1;
      return;
    }
    if (words) {
      i_ = Emit(here, i, m);
      return;
    }
    Put(MatchToken(m.length, m.distance));
    literalRun_ = 0;
    for (std::size_t j = i + 1; j < i + m.length && j + kMinMatch <= end_; ++j) {
      head_[HashAt(in + j)] = static_cast<std::uint16_t>(j);
    }
    i_ = i + m.length;
  }

  // Steps for as long as a match may take its longest length, with fewer checks than Step: most
  // of grainy input goes through here. It looks only where the same three bytes were last seen:
  // on such input the run and the row above, mostly found there too, are not worth their cost.
  // Stops in noise; leaves flat input (where they are) to Step.
  void FastSteps() {
    const std::uint8_t* in = s_.in;
    if (s_.lazy || i_ < 1 || end_ < kMaxMatch) return;
    const std::size_t last = end_ - kMaxMatch;
    std::size_t i = i_;
    while (i <= last && literalRun_ < kNoiseRun) {
      const std::uint64_t here = Load64(in + i);
      const std::uint32_t h = HashOf(here);
      const std::uint32_t seen = static_cast<std::uint16_t>(i - head_[h]);
      head_[h] = static_cast<std::uint16_t>(i);
      Match m;
      if (seen - 1 < kWindow) {  // zero (no earlier place) wraps around
        m = {CommonBytes(here, Load64(in + i - seen)), seen};
        if (m.length == 8) m.length += MatchLength(in, i - seen + 8, i + 8, kMaxMatch - 8);
      }
      i = Emit(here, i, m);
    }
    i_ = i;
  }

  // The last bytes as literals; returns the end of the tokens.
  std::uint32_t* Finish() {
    for (; i_ < end_; ++i_) PutLiteral(s_.in[i_]);
    return token_;
  }

 private:
  // Puts the token for position i (its first eight bytes `here`): match m, or a literal when m is
  // too short. Returns the position after it.
  [[gnu::always_inline]] std::size_t Emit(std::uint64_t here, std::size_t i, const Match& m) {
    // Either kind of token without a branch: which one it is goes either way on grainy pictures.
    const bool matched = m.length >= kMinMatch;
    const std::uint32_t literal = LiteralToken(static_cast<std::uint8_t>(here));
    const std::uint32_t match = MatchToken(matched ? m.length : kMinMatch, m.distance);
    Put(matched ? match : literal);
    literalRun_ = matched ? 0 : literalRun_ + 1;
    const std::size_t next = i + (matched ? m.length : 1);
    // The first positions inside the match go into the table without a branch on its length
    // (those past it go to a spare slot), hashed from the bytes at hand. The rest only of a long
    // match, in a loop: for the short ones grain leaves, the branch costs more than they find. Of
    // a very long one (runs, repeated rows) only its end, where the next match is likely to start.
    for (std::size_t k = 1; k <= kInsertedAlways; ++k) {
      head_[i + k < next ? HashOf(here >> (8 * k)) : kSpareSlot] = static_cast<std::uint16_t>(i + k);
    }
    if (m.length >= 8) {
      const std::size_t from = m.length > kInsertedWhole ? next - kInsertedEnd : i + 1 + kInsertedAlways;
      for (std::size_t j = from; j < next && j + kMinMatch <= end_; ++j) {
        head_[HashAt(s_.in + j)] = static_cast<std::uint16_t>(j);
      }
    }
    return next;
  }

  Candidates CandidatesAt(std::size_t i, std::uint32_t h, bool remember) {
    // The table keeps positions modulo 64 Ki: one from further back is a wrong guess, which the
    // comparison rejects like any other.
    const std::size_t seen = static_cast<std::uint16_t>(i - head_[h]);
    if (remember) head_[h] = static_cast<std::uint16_t>(i);
    return {i >= 1 ? std::size_t{1} : 0, s_.row != 0 && i >= s_.row ? s_.row : 0,
            seen <= i && seen <= kWindow ? seen : 0};
  }

  void PutLiteral(std::uint8_t byte) {
    *token_++ = LiteralToken(byte);
    ++s_.litFreq[byte];
  }

  void Put(std::uint32_t token) {
    *token_++ = token;
    ++s_.litFreq[token & 0x1FF];
    ++s_.distFreq[(token >> 14) & 0x1F];
  }

  const Setup s_;
  std::uint16_t* head_;
  std::size_t i_, end_;
  std::uint32_t* token_;
  std::size_t literalRun_ = 0;
};

void PutBigEndian32(BitWriter& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.PutByte(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

// One block's statistics and codes.
struct ScanlineDeflater::Block {
  std::array<std::uint32_t, kLitLenSymbols> litFreq{};
  std::array<std::uint32_t, kDistSymbols + 1> distFreq{};  // the last: literals, which have none
  std::array<std::uint8_t, kLitLenSymbols> litLen{};
  std::array<std::uint8_t, kDistSymbols + 1> distLen{};
  std::array<std::uint16_t, kLitLenSymbols> litCode{};
  std::array<std::uint16_t, kDistSymbols + 1> distCode{};
  // The code lengths of both codes, run-length coded: symbol and its extra bits' value.
  std::array<std::uint8_t, kLitLenSymbols + kDistSymbols> clSymbol{};
  std::array<std::uint8_t, kLitLenSymbols + kDistSymbols> clExtra{};
  std::size_t clCount = 0;
  std::array<std::uint32_t, kCodeLengthSymbols> clFreq{};
  std::array<std::uint8_t, kCodeLengthSymbols> clLen{};
  std::array<std::uint16_t, kCodeLengthSymbols> clCode{};
  std::size_t hlit = 0, hdist = 0, hclen = 0;

  void Clear() {
    litFreq.fill(0);
    distFreq.fill(0);
  }

  // Builds the codes; returns the block's size in bits as a dynamic Huffman block.
  std::uint64_t Prepare() {
    litFreq[kEndOfBlock] = 1;
    BuildCodeLengths(litFreq, kMaxCodeBits, litLen);
    const std::span<std::uint8_t> distLens(distLen.data(), kDistSymbols);
    BuildCodeLengths(std::span(distFreq.data(), kDistSymbols), kMaxCodeBits, distLens);
    BuildCanonicalCodes(litLen, litCode);
    BuildCanonicalCodes(distLens, std::span(distCode.data(), kDistSymbols));
    distLen[kNoDistance] = 0;
    distCode[kNoDistance] = 0;
    hlit = kLitLenSymbols;
    while (hlit > 257 && litLen[hlit - 1] == 0) --hlit;
    hdist = kDistSymbols;
    while (hdist > 1 && distLen[hdist - 1] == 0) --hdist;
    RunLengthCodeLengths();
    BuildCodeLengths(clFreq, kMaxCodeLengthBits, clLen);
    BuildCanonicalCodes(clLen, clCode);
    hclen = kCodeLengthSymbols;
    while (hclen > 4 && clLen[kCodeLengthOrder[hclen - 1]] == 0) --hclen;

    std::uint64_t bits = 3 + 5 + 5 + 4 + 3 * hclen;
    static constexpr std::array<std::uint8_t, kCodeLengthSymbols> kClExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                                  0, 0, 0, 0, 0, 0, 2, 3, 7};
    for (std::size_t s = 0; s < kCodeLengthSymbols; ++s) bits += std::uint64_t{clFreq[s]} * (clLen[s] + kClExtraBits[s]);
    for (std::size_t s = 0; s < kLitLenSymbols; ++s) {
      const std::uint32_t extra = s > 256 ? kLengthExtra[s - 257] : 0;
      bits += std::uint64_t{litFreq[s]} * (litLen[s] + extra);
    }
    for (std::size_t s = 0; s < kDistSymbols; ++s) bits += std::uint64_t{distFreq[s]} * (distLen[s] + kDistExtra[s]);
    return bits;
  }

  // Codes 16 (repeat the last length 3-6 times), 17 (3-10 zeros) and 18 (11-138 zeros).
  void RunLengthCodeLengths() {
    std::array<std::uint8_t, kLitLenSymbols + kDistSymbols> all{};
    std::copy_n(litLen.begin(), hlit, all.begin());
    std::copy_n(distLen.begin(), hdist, all.begin() + static_cast<long>(hlit));
    const std::size_t n = hlit + hdist;
    clCount = 0;
    clFreq.fill(0);
    auto add = [&](std::uint8_t symbol, std::uint8_t extra) {
      clSymbol[clCount] = symbol;
      clExtra[clCount] = extra;
      ++clCount;
      ++clFreq[symbol];
    };
    for (std::size_t i = 0; i < n;) {
      const std::uint8_t len = all[i];
      std::size_t run = 1;
      while (i + run < n && all[i + run] == len) ++run;
      std::size_t left = run;
      if (len == 0) {
        while (left >= 11) {
          const std::size_t take = std::min<std::size_t>(left, 138);
          add(18, static_cast<std::uint8_t>(take - 11));
          left -= take;
        }
        if (left >= 3) {
          add(17, static_cast<std::uint8_t>(left - 3));
          left = 0;
        }
      } else {
        add(len, 0);
        --left;
        while (left >= 3) {
          const std::size_t take = std::min<std::size_t>(left, 6);
          add(16, static_cast<std::uint8_t>(take - 3));
          left -= take;
        }
      }
      for (; left > 0; --left) add(len, 0);
      i += run;
    }
  }

  void WriteHeader(BitWriter& out, bool last) const {
    out.Put(last ? 1 : 0, 1);
    out.Put(2, 2);  // dynamic Huffman codes
    out.Put(static_cast<std::uint32_t>(hlit - 257), 5);
    out.Put(static_cast<std::uint32_t>(hdist - 1), 5);
    out.Put(static_cast<std::uint32_t>(hclen - 4), 4);
    for (std::size_t k = 0; k < hclen; ++k) out.Put(clLen[kCodeLengthOrder[k]], 3);
    static constexpr std::array<std::uint8_t, 3> kRepeatBits = {2, 3, 7};
    for (std::size_t k = 0; k < clCount; ++k) {
      const std::uint8_t s = clSymbol[k];
      out.Put(clCode[s], clLen[s]);
      if (s >= 16) out.Put(clExtra[k], kRepeatBits[s - 16]);
    }
  }

  void WriteTokens(BitWriter& out, std::span<const std::uint32_t> tokens) const {
    out.Flush();
    for (const std::uint32_t t : tokens) {
      const std::uint32_t sym = t & 0x1FF, dist = (t >> 14) & 0x1F;
      out.Add(litCode[sym] | (((t >> 9) & 0x1F) << litLen[sym]), litLen[sym] + kSymbolExtraBits[sym]);
      out.Add(distCode[dist] | ((t >> 19) << distLen[dist]), distLen[dist] + kDistExtraBits[dist]);
      out.Flush();
    }
    out.Put(litCode[kEndOfBlock], litLen[kEndOfBlock]);
  }
};

ScanlineDeflater::ScanlineDeflater() : head_(kHashSize + 1), block_(std::make_unique<Block>()) {
  tokens_.reserve(kChunk);
}

ScanlineDeflater::~ScanlineDeflater() = default;

std::size_t ScanlineDeflater::Bound(std::size_t inputBytes) {
  // The zlib header and checksum, and stored blocks at worst: 5 bytes each and a byte of padding.
  const std::size_t storedBlocks = inputBytes / kStoredMost + inputBytes / kChunk + 2;
  return 2 + 4 + inputBytes + 6 * storedBlocks;
}

void ScanlineDeflater::FindMatches(std::span<const std::uint8_t> input, std::size_t begin, std::size_t end,
                                   std::size_t rowBytes, bool lookAhead) {
  tokens_.resize(end - begin);
  Block& block = *block_;
  const Parse::Setup setup{input.data(), input.size(), rowBytes > 1 && rowBytes <= kWindow ? rowBytes : 0,
                           lookAhead, block.litFreq.data(), block.distFreq.data()};
  Parse parse(setup, head_.data(), begin, end, tokens_.data());
  while (parse.More()) {
    parse.FastSteps();
    if (parse.More()) parse.Step();
  }
  tokens_.resize(static_cast<std::size_t>(parse.Finish() - tokens_.data()));
}

bool ScanlineDeflater::ShrinksInSample(std::span<const std::uint8_t> chunk, std::size_t rowBytes) {
  // Every eighth row (or piece of 256 bytes), compressed on its own: it does not shrink by a
  // thirty-second when there is nothing to find.
  const std::size_t piece = rowBytes > 0 && rowBytes <= kWindow / 8 ? rowBytes : 256;
  sample_.clear();
  for (std::size_t at = 0; at + piece <= chunk.size(); at += 8 * piece) {
    sample_.insert(sample_.end(), chunk.begin() + static_cast<long>(at), chunk.begin() + static_cast<long>(at + piece));
  }
  if (!probe_) probe_ = std::make_unique<ScanlineDeflater>();
  probeStream_.resize(Bound(sample_.size()));
  const std::size_t packed = probe_->Compress(sample_, piece, probeStream_);  // too small to sample again
  return packed != 0 && packed < sample_.size() - sample_.size() / 32;
}

std::size_t ScanlineDeflater::Compress(std::span<const std::uint8_t> in, std::size_t rowBytes,
                                       std::span<std::uint8_t> out) {
  if (in.size() >= kLargestInput) return 0;
  std::fill(head_.begin(), head_.end(), 0);
  BitWriter bits(out);
  bits.PutByte(0x78);  // deflate, a 32 KiB window
  bits.PutByte(0x01);  // no dictionary, the fastest kind of compression; a multiple of 31 with the first
  std::size_t begin = 0;
  do {
    const std::size_t end = std::min(in.size(), begin + kChunk);
    const bool last = end == in.size();
    const std::size_t bytes = end - begin;
    const std::size_t storedParts = std::max<std::size_t>(1, (bytes + kStoredMost - 1) / kStoredMost);
    const std::uint64_t storedBits = std::uint64_t{storedParts} * (3 + 7 + 32) + 8 * std::uint64_t{bytes};
    const RepeatSample repeats = SampleRepeats(in.subspan(begin, bytes));
    const bool noise = bytes >= kProbeFrom && repeats.AlmostNone() && !ShrinksInSample(in.subspan(begin, bytes), rowBytes);
    Block& block = *block_;
    std::uint64_t dynamicBits = storedBits;
    if (!noise) {
      block.Clear();
      FindMatches(in, begin, end, rowBytes, repeats.Most());
      dynamicBits = block.Prepare();
    }
    if (dynamicBits < storedBits) {
      block.WriteHeader(bits, last);
      block.WriteTokens(bits, tokens_);
    } else {
      for (std::size_t part = 0, at = begin; part < storedParts; ++part) {
        const std::size_t take = std::min(kStoredMost, end - at);
        bits.Put(last && part + 1 == storedParts ? 1 : 0, 1);
        bits.Put(0, 2);  // stored
        bits.AlignToByte();
        const auto len = static_cast<std::uint16_t>(take);
        for (const std::uint16_t v : {len, static_cast<std::uint16_t>(~len)}) {
          bits.PutByte(static_cast<std::uint8_t>(v));
          bits.PutByte(static_cast<std::uint8_t>(v >> 8));
        }
        bits.PutBytes(in.subspan(at, take));
        at += take;
      }
    }
    begin = end;
  } while (begin < in.size());
  bits.AlignToByte();
  PutBigEndian32(bits, libdeflate_adler32(1, in.data(), in.size()));
  if (bits.overflowed()) return 0;
  return static_cast<std::size_t>(bits.position() - out.data());
}

}  // namespace texfab::r8tool
