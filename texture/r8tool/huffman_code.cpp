#include "texture/r8tool/huffman_code.h"

#include <algorithm>
#include <array>

namespace texfab::r8tool {

namespace {

constexpr std::size_t kMostSymbols = 288;
constexpr int kMostBits = 15;

// Huffman's construction over leaves sorted by frequency, with two queues (leaves, then the
// merged nodes, which come out in order of weight). Returns the depth of the deepest leaf.
int HuffmanDepths(std::span<const std::uint32_t> sortedWeights, std::span<std::uint8_t> depths) {
  const std::size_t n = sortedWeights.size();
  std::array<std::uint32_t, kMostSymbols> nodeWeight{};
  std::array<std::uint16_t, 2 * kMostSymbols> parent{};  // leaves 0..n-1, merged nodes n..2n-2
  std::size_t leaf = 0, node = 0, made = 0;
  auto takeLightest = [&]() -> std::size_t {
    if (leaf < n && (node == made || sortedWeights[leaf] <= nodeWeight[node])) return leaf++;
    return n + node++;
  };
  auto weightOf = [&](std::size_t id) { return id < n ? sortedWeights[id] : nodeWeight[id - n]; };
  while (made < n - 1) {
    const std::size_t a = takeLightest();
    const std::size_t b = takeLightest();
    nodeWeight[made] = weightOf(a) + weightOf(b);
    parent[a] = parent[b] = static_cast<std::uint16_t>(n + made);
    ++made;
  }
  // The root is the last node made; a node's depth is its parent's plus one.
  std::array<std::uint8_t, 2 * kMostSymbols> depth{};
  const std::size_t root = n + made - 1;
  depth[root] = 0;
  for (std::size_t id = root; id-- > 0;) depth[id] = static_cast<std::uint8_t>(depth[parent[id]] + 1);
  int deepest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    depths[i] = depth[i];
    deepest = std::max<int>(deepest, depth[i]);
  }
  return deepest;
}

}  // namespace

void BuildCodeLengths(std::span<const std::uint32_t> frequencies, int maxBits, std::span<std::uint8_t> lengths) {
  std::fill(lengths.begin(), lengths.end(), 0);
  std::array<std::uint32_t, kMostSymbols> order{};  // weight in the high bits, symbol in the low nine
  std::size_t used = 0;
  for (std::size_t s = 0; s < frequencies.size(); ++s) {
    if (frequencies[s] != 0) order[used++] = static_cast<std::uint32_t>(s);
  }
  // Two symbols at least: pad with the first unused ones.
  for (std::size_t s = 0; used < 2 && s < frequencies.size(); ++s) {
    if (frequencies[s] == 0) order[used++] = static_cast<std::uint32_t>(s);
  }
  std::array<std::uint32_t, kMostSymbols> weights{};
  for (std::size_t i = 0; i < used; ++i) weights[i] = std::max<std::uint32_t>(frequencies[order[i]], 1);
  std::array<std::uint8_t, kMostSymbols> depths{};
  // A code too deep is rebuilt on flatter weights: halving them often enough makes them all one,
  // a balanced tree of at most nine levels.
  for (;;) {
    std::array<std::uint64_t, kMostSymbols> keyed{};
    for (std::size_t i = 0; i < used; ++i) keyed[i] = (static_cast<std::uint64_t>(weights[i]) << 9) | order[i];
    std::sort(keyed.begin(), keyed.begin() + static_cast<long>(used));
    std::array<std::uint32_t, kMostSymbols> sortedWeights{};
    for (std::size_t i = 0; i < used; ++i) {
      sortedWeights[i] = static_cast<std::uint32_t>(keyed[i] >> 9);
      order[i] = static_cast<std::uint32_t>(keyed[i] & 0x1FF);
    }
    if (HuffmanDepths(std::span(sortedWeights.data(), used), depths) <= std::min(maxBits, kMostBits)) break;
    for (std::size_t i = 0; i < used; ++i) weights[i] = std::max<std::uint32_t>((sortedWeights[i] + 1) / 2, 1);
  }
  for (std::size_t i = 0; i < used; ++i) lengths[order[i]] = depths[i];
}

void BuildCanonicalCodes(std::span<const std::uint8_t> lengths, std::span<std::uint16_t> codes) {
  std::array<std::uint16_t, kMostBits + 1> count{};
  for (std::uint8_t len : lengths) ++count[len];
  count[0] = 0;
  std::array<std::uint16_t, kMostBits + 1> next{};
  std::uint32_t code = 0;
  for (int bits = 1; bits <= kMostBits; ++bits) {
    code = (code + count[bits - 1]) << 1;
    next[bits] = static_cast<std::uint16_t>(code);
  }
  for (std::size_t s = 0; s < lengths.size(); ++s) {
    const int len = lengths[s];
    if (len == 0) {
      codes[s] = 0;
      continue;
    }
    std::uint32_t value = next[len]++;
    std::uint32_t reversed = 0;
    for (int b = 0; b < len; ++b, value >>= 1) reversed = (reversed << 1) | (value & 1);
    codes[s] = static_cast<std::uint16_t>(reversed);
  }
}

}  // namespace texfab::r8tool
