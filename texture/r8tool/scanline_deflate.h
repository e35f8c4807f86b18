#pragma once
// A zlib stream encoder made for palette scanlines. Runs of one index and rows that repeat the
// row above are the long matches such pictures have; a small hash table of the last place each
// three bytes were seen finds the short ones grain leaves. One dynamic Huffman block per chunk,
// or a stored one where that is smaller (noise, which a sample of rows shows before searching).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace texfab::r8tool {

class ScanlineDeflater {
 public:
  ScanlineDeflater();
  ~ScanlineDeflater();
  ScanlineDeflater(const ScanlineDeflater&) = delete;
  ScanlineDeflater& operator=(const ScanlineDeflater&) = delete;

  // Room that is always enough for the stream of `inputBytes` bytes.
  static std::size_t Bound(std::size_t inputBytes);

  // Compresses `in` as one zlib stream into `out`; `rowBytes` is the distance to the byte above
  // (any value works; the row length gives the best matches). Returns the stream's size, or 0
  // when it does not fit in `out` or `in` is too large (from 1 GiB on).
  std::size_t Compress(std::span<const std::uint8_t> in, std::size_t rowBytes, std::span<std::uint8_t> out);

 private:
  struct Block;
  // The tokens of in[begin, end), counted into the block's statistics; with lookAhead, a short
  // match is weighed against one a byte later.
  void FindMatches(std::span<const std::uint8_t> in, std::size_t begin, std::size_t end, std::size_t rowBytes,
                   bool lookAhead);
  // Whether a sample of the chunk's rows compresses at all (when it looks like noise).
  bool ShrinksInSample(std::span<const std::uint8_t> chunk, std::size_t rowBytes);

  std::vector<std::uint16_t> head_;    // per hash of three bytes: the last position seen there, and a spare
  std::vector<std::uint32_t> tokens_;  // literals and matches with the symbols that code them
  std::unique_ptr<Block> block_;
  std::vector<std::uint8_t> sample_, probeStream_;
  std::unique_ptr<ScanlineDeflater> probe_;  // for the samples, made when first needed
};

}  // namespace texfab::r8tool
