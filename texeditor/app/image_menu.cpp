#include "texeditor/app/image_menu.h"

#include <bit>
#include <cstring>

#include "texeditor/app/progress_marks.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/app/texture_io.h"
#include "texeditor/app/undo_point.h"
#include "texeditor/platform/dos_files.h"

namespace texfab {
namespace {

constexpr int kBlock = 8;  // the turns move 8 x 8 pixel blocks

// Eight bytes as one number with the first byte lowest, whatever the machine's byte order.
std::uint64_t LoadBytes(const std::uint8_t* from) {
  std::uint64_t word;
  std::memcpy(&word, from, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

void StoreBytes(std::uint8_t* to, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  std::memcpy(to, &word, sizeof word);
}

// Transposes an 8 x 8 block of bytes, one row a word (byte c of row r at bits 8c): afterwards
// byte r of word c is what byte c of word r was.
template <int Shift, std::uint64_t Mask>
void Exchange(std::uint64_t& a, std::uint64_t& b) {
  const std::uint64_t t = ((a >> Shift) ^ b) & Mask;
  b ^= t;
  a ^= t << Shift;
}

void Transpose8x8(std::uint64_t (&r)[kBlock]) {
  // Swap single bytes within 2 x 2 blocks, then byte pairs within 4 x 4, then halves.
  constexpr std::uint64_t kBytes = 0x00FF00FF00FF00FFull;
  constexpr std::uint64_t kPairs = 0x0000FFFF0000FFFFull;
  constexpr std::uint64_t kHalves = 0x00000000FFFFFFFFull;
  Exchange<8, kBytes>(r[0], r[1]);
  Exchange<8, kBytes>(r[2], r[3]);
  Exchange<8, kBytes>(r[4], r[5]);
  Exchange<8, kBytes>(r[6], r[7]);
  Exchange<16, kPairs>(r[0], r[2]);
  Exchange<16, kPairs>(r[1], r[3]);
  Exchange<16, kPairs>(r[4], r[6]);
  Exchange<16, kPairs>(r[5], r[7]);
  Exchange<32, kHalves>(r[0], r[4]);
  Exchange<32, kHalves>(r[1], r[5]);
  Exchange<32, kHalves>(r[2], r[6]);
  Exchange<32, kHalves>(r[3], r[7]);
}

void TellOverlayFailure(Program& program, LoadResult result, const std::string& path) {
  switch (result) {
    case LoadResult::Compressed:
    case LoadResult::WrongFormat:
      Tell(program, "Wrong file.", "(No uncompressed R8 format)");
      break;
    case LoadResult::CannotOpen: Tell(program, "Couldn't open", path); break;
    case LoadResult::CannotRead: Tell(program, "Couldn't read", path); break;
    default: break;
  }
}

}  // namespace

void TurnTexture(const R8Bitmap& source, R8Bitmap& target, QuarterTurn turn,
                 const std::function<void(int row)>& onRow) {
  constexpr int kSide = R8Bitmap::kSide;
  for (int band = 0; band < kSide; band += kBlock) {
    if (onRow) {
      for (int y = band; y < band + kBlock; ++y) onRow(y);
    }
    for (int left = 0; left < kSide; left += kBlock) {
      // +90: target rows band.. come from source columns 255 - band down, target columns left..
      // from source rows left.. ; -90: target rows band.. from source columns band.., target
      // columns left.. from source rows 255 - left down.
      const bool plus = turn == QuarterTurn::kPlus90;
      const int sourceRow = plus ? left : kSide - kBlock - left;
      const int sourceColumn = plus ? kSide - kBlock - band : band;
      std::uint64_t block[kBlock];
      for (int i = 0; i < kBlock; ++i) {
        block[i] = LoadBytes(source.RowAddress(sourceRow + i) + sourceColumn);
      }
      Transpose8x8(block);  // block[c] byte r = source(sourceColumn + c, sourceRow + r)
      for (int k = 0; k < kBlock; ++k) {
        // -90 reads its source rows bottom-up: the bytes of each word in reverse.
        const std::uint64_t row = plus ? block[kBlock - 1 - k] : __builtin_bswap64(block[k]);
        StoreBytes(target.RowAddress(band + k) + left, row);
      }
    }
  }
}

void FlipTextureVertically(Program& program) {
  UndoPoint undo(program);
  program.textures().current->FlipVertical();
  undo.Commit();
}

void FlipTextureHorizontally(Program& program) {
  UndoPoint undo(program);
  program.textures().current->FlipHorizontal();
  undo.Commit();
}

void TurnQuarter(Program& program, QuarterTurn turn) {
  UndoPoint undo(program);
  TextureSet& textures = program.textures();
  GraphicsEngine& graphics = program.screen().graphics;
  TurnTexture(*textures.current, *textures.scratch, turn,
              [&graphics](int row) { MarkRowProgress(graphics, row); });
  textures.current->CopyFrom(*textures.scratch);
  undo.Commit();
}

void TurnPlus90(Program& program) { TurnQuarter(program, QuarterTurn::kPlus90); }
void TurnMinus90(Program& program) { TurnQuarter(program, QuarterTurn::kMinus90); }

void OverlayTexture(Program& program) {
  Settings& settings = program.settings();  // the selector keeps the folder it ends in
  std::string chosen;
  if (!ChooseFile(program, "Overlay current texture with...", settings.r8Directory, settings.defaultExtension,
                  chosen)) {
    return;
  }
  DrawView(program);
  if (!platform::PathExists(chosen)) {
    Tell(program, "Couldn't open", chosen);
    return;
  }
  UndoPoint undo(program);
  TextureSet& textures = program.textures();
  const LoadResult result = textures.scratch->LoadR8(HostPath(chosen));
  if (result != LoadResult::Done) {
    TellOverlayFailure(program, result, chosen);
    return;
  }
  if (program.view().reverse) textures.scratch->FlipVertical();
  for (int y = 0; y < R8Bitmap::kSide; ++y) {
    MarkRowProgress(program.screen().graphics, y);
    const std::uint8_t* row = textures.scratch->RowAddress(y);
    for (int x = 0; x < R8Bitmap::kSide; ++x) textures.current->SetPixelMasked(x, y, row[x]);
  }
  undo.Commit();
}

void ClearTexture(Program& program) {
  const int colour = program.screen().dialogs.SelectColour("Clear bitmap with...", 0);
  if (colour < 0) return;
  UndoPoint undo(program);
  R8Bitmap& current = *program.textures().current;
  const auto index = static_cast<std::uint8_t>(colour);
  for (int y = 0; y < R8Bitmap::kSide; ++y)
    for (int x = 0; x < R8Bitmap::kSide; ++x) current.SetPixelMasked(x, y, index);
  undo.Commit();
}

}  // namespace texfab
