/*
 * Holds the rows and fixed keys of the eight menus as constant tables and turns them into menu
 * items on request. MenuItems picks the blocks for an id, and Assemble joins them in panel order,
 * replacing each bind tag with the caller's value or string from MenuBindings. The row texts and
 * key lists have static storage, so views of them stay valid, while bound strings are held by
 * pointer and must outlive the items. MenuFixedKeys supplies keys that no row marks, such as the
 * function keys.
 */
#include "texeditor/menu/menu_definitions.h"

#include <array>
#include <initializer_list>

#include "texeditor/screen/cursor_keys.h"
#include "texeditor/screen/key_codes.h"

namespace texfab {
namespace {

// Which program value a table line shows.
enum class Bind : std::uint8_t {
  // TextureName and ColourType are resolved by BoundText, the other names by BoundValue; a name
  // added here needs a case in one of them or its line shows no program value.
  None, TextureName, Reverse, Zoom, PenOn, ColourCursor, PixelCount, ColourType, Despeckle, Noise,
};

using Cmd = MenuCommand;

// A table line: an item names the command of each of its marks, in order; a value line names
// the program value it shows.
struct Line {
  // The type of the third argument picks the constructor. An item without commands, such as the
  // "Pixels:" label, comes through here and keeps its commands at None, the zero value.
  constexpr Line(std::uint16_t kindLayoutIn, std::string_view textIn, Bind bindIn = Bind::None)
      : kindLayout(kindLayoutIn), text(textIn), bind(bindIn) {}
  constexpr Line(std::uint16_t kindLayoutIn, std::string_view textIn, Cmd first,
                 Cmd second = Cmd::None, Cmd third = Cmd::None)
      : kindLayout(kindLayoutIn), text(textIn), commands{first, second, third} {}

  std::uint16_t kindLayout;
  std::string_view text;
  Bind bind = Bind::None;
  RowCommands commands{};
};

// Puts kind and layout into one number. A kind used without this ends its line, so a label with a
// value behind it has to be wrapped.
constexpr std::uint16_t Same(MenuKind kind) {
  return static_cast<std::uint16_t>(static_cast<unsigned>(kind) | static_cast<unsigned>(kSameLineAfter));
}

// Hex escapes swallow every following hex digit, so a spacer byte in front of a letter
// a-f / A-F is written as a separate literal ("\x02" "Bitmap").

constexpr Line kHeaderBlock[] = {
    {kMenuTitle, "TEXFAB 0.91"},
    {kMenuRule, ""},
    {kMenuVariable, "", Bind::TextureName},
    {kMenuRule, ""},
};

// The key names are kMenuText, so their marks are coloured but give no hot keys; otherwise the S
// of Shift would clash with Start editor. The cursor keys themselves come from the fixed lists.
constexpr Line kViewBlock[] = {
    {kMenuTitle, "View"},
    {kMenuText, "[~S~h~i~f~t+] ~\x14,~\x1b,~\x15"},
    {kMenuText, "[~S~h~i~f~t+] ~\x1d\x08\x04~\x1e"},
    {kMenuText, "[~S~h~i~f~t+] ~\x16,~\x1c,~\x17"},
    {Same(kMenuItem), "~Reverse\x08\x08\x04", Cmd::ViewReverse},
    {kMenuOnOff, "", Bind::Reverse},
    {Same(kMenuItem), "~Zoom\x08\x08\x08\x08\x01", Cmd::ViewZoom},
    {kMenuOnOff, "", Bind::Zoom},
    {kMenuRule, ""},
};

// Takes the place of the view block in Mask and Color. The labels are painted only by a full draw,
// the values behind them by every draw.
constexpr Line kCursorBlock[] = {
    {kMenuTitle, "Cursor  "},
    {kMenuText, "[~S~h~i~f~t] ~\x1d,~\x1e"},
    {kMenuText, "~H~o~m~e,~E~n~d"},
    {kMenuText, "~T~a~b:\x01Next Grp"},
    {kMenuItem, "~Goto    ", Cmd::GotoColour},
    {Same(kMenuItem), "Color\x04:\x01"},
    {kMenuNumber, "", Bind::ColourCursor},
    {Same(kMenuItem), "Pixels:\x01"},
    {kMenuNumber, "", Bind::PixelCount},
    {Same(kMenuItem), "Type\x04:\x01"},
    {kMenuVariable, "", Bind::ColourType},
    {kMenuRule, ""},
};

// Text only: Esc works because the fixed key lists name it, not because of these marks.
constexpr Line kEscMain = {kMenuText, "~E~S~C main menu"};
constexpr Line kRuleLine = {kMenuRule, ""};
constexpr Line kEndLine = {kMenuEnd, ""};
constexpr Line kUndoRedo = {kMenuItem, "~Undo/Redo", Cmd::UndoRedo};
constexpr Line kCheckBorders = {kMenuItem, "Check ~Borders", Cmd::CheckBorders};

// Each menu's last block closes with kEndLine, because drawing stops there and the panel below is
// cleared.
constexpr Line kMainBody[] = {
    {kMenuTitle, "Main menu"},
    {kMenuItem, "~File\x08\x08\x08\x08\x08\x02\x18", Cmd::FileMenu},
    {kMenuItem, "~Edit\x08\x08\x08\x08\x08\x18", Cmd::EditMenu},
    {kMenuItem, "~Image\x01\x08\x08\x08\x08\x18", Cmd::ImageMenu},
    {kMenuItem, "~Process\x08\x08\x06\x18", Cmd::ProcessMenu},
    {kMenuItem, "~Mask\x08\x08\x08\x08\x03\x18", Cmd::MaskScreen},
    {kMenuItem, "~Color\x08\x08\x08\x08\x03\x18", Cmd::ColorScreen},
    kRuleLine,
    {kMenuItem, "~Defaults...", Cmd::Defaults},
    {kMenuItem, "~Start editor", Cmd::StartEditor},
    {kMenuItem, "~About...  ", Cmd::About},
    kUndoRedo,
    {kMenuItem, "~Quit      ", Cmd::Quit},
    kEndLine,
};

// The marks of F2 and F3 belong to items, so plain F, 2 and 3 are hot keys here, and Inert gives
// them nothing to run. The rows with a * carry no mark and so have no key.
constexpr Line kFileBody[] = {
    {kMenuTitle, "File"},
    {kMenuItem, "~New", Cmd::New},
    {kMenuItem, "~Open...\x08\x08\x08\x02~F~3", Cmd::Open, Cmd::Inert, Cmd::Inert},
    {kMenuItem, "~Save\x07\x08\x08\x08~F~2", Cmd::Save, Cmd::Inert, Cmd::Inert},
    {kMenuItem, "Save ~As...", Cmd::SaveAs},
    kRuleLine,
    {kMenuItem, "~Import BMP...", Cmd::ImportBmp},
    {kMenuItem, "~Export BMP...", Cmd::ExportBmp},
    kRuleLine,
    {kMenuItem, "Read PCX...*", Cmd::Inert},
    {kMenuItem, "Write PCX...*", Cmd::Inert},
    kRuleLine,
    {kMenuItem, "~DOS shell", Cmd::DosShell},
    kEscMain,
    kEndLine,
};

constexpr Line kEditBody[] = {
    {kMenuTitle, "Edit"},
    {kMenuItem, "~Draw", Cmd::DrawScreen},
    {kMenuItem, "Line*", Cmd::Inert},
    {kMenuItem, "Rectangle*", Cmd::Inert},
    {kMenuItem, "Box*", Cmd::Inert},
    kRuleLine,
    kUndoRedo,
    kCheckBorders,
    kRuleLine,
    kEscMain,
    kEndLine,
};

// Brings its own Reverse and Zoom rows because this menu is assembled without kViewBlock. The pen
// digits of kPenKeys have no row, so CommandOf gives None for them.
constexpr Line kDrawBody[] = {
    {kMenuTitle, "View"},
    {Same(kMenuItem), "~Reverse\x08\x08\x04", Cmd::ViewReverse},
    {kMenuOnOff, "", Bind::Reverse},
    {Same(kMenuItem), "~Zoom\x08\x08\x08\x08\x01", Cmd::ViewZoom},
    {kMenuOnOff, "", Bind::Zoom},
    kRuleLine,
    {kMenuTitle, "Draw"},
    {kMenuText, "[~S~h~i~f~t] ~\x1b,~\x1c,~\x1d,~\x1e"},
    {kMenuText, "[~S~h~i~f~t] ~\x14,~\x15,~\x16,~\x17"},
    {kMenuText, "~S~p~a~c~e: Toggle"},
    {Same(kMenuItem), "Pen ~On/Off\x08\x02", Cmd::PenOnOff},
    {kMenuOnOff, "", Bind::PenOn},
    kUndoRedo,
    kRuleLine,
    {kMenuTitle, "Pens"},
    {kMenuItem, "~Select color", Cmd::SelectColour},
    {kMenuItem, "~Enter \x03" "color", Cmd::EnterColour},
    {kMenuItem, "~Get\x08\x07" "color", Cmd::GetColour},
    kEndLine,
};

constexpr Line kImageBody[] = {
    {kMenuTitle, "Image"},
    {kMenuItem, "Flip ~Vert.", Cmd::FlipVertical},
    {kMenuItem, "Flip ~Horiz.", Cmd::FlipHorizontal},
    {kMenuItem, "Rotate ~+90\xf8", Cmd::RotatePlus90},
    {kMenuItem, "Rotate ~-90\xf8", Cmd::RotateMinus90},
    {kMenuItem, "Shift X*", Cmd::Inert},
    {kMenuItem, "Shift Y*", Cmd::Inert},
    kRuleLine,
    {kMenuItem, "~Overlay", Cmd::Overlay},
    {kMenuItem, "~Clear", Cmd::Clear},
    kRuleLine,
    kUndoRedo,
    kCheckBorders,
    kRuleLine,
    kEscMain,
    kEndLine,
};

// The lines add up to 192 pixels: 20 for the header, 50 for the view block and 122 here. One more
// line would reach 200 and take the last row left for the free-memory figure. Darken is marked at
// the k because D is Despeckle, and CommandOf returns the first match.
constexpr Line kProcessBody[] = {
    {kMenuTitle, "Process "},
    {kMenuItem, "~Despeckle", Cmd::Despeckle},
    {Same(kMenuItem), "~-/~+ ", Cmd::DespeckleLess, Cmd::DespeckleMore},
    {Same(kMenuNumber), "", Bind::Despeckle},
    {kMenuText, "/9"},
    {kMenuItem, "Add ~Noise", Cmd::AddNoise},
    {Same(kMenuItem), "~</~> ", Cmd::NoiseLess, Cmd::NoiseMore},
    {Same(kMenuNumber), "", Bind::Noise},
    {kMenuText, "/9"},
    {kMenuItem, "Dar~ken \x02" "Bitmap", Cmd::DarkenBitmap},
    {kMenuItem, "~Lighten Bitmap", Cmd::LightenBitmap},
    {kMenuItem, "Enhance 3D ~1", Cmd::ShadeEdgesDarkUpperKeepingSidesApart},
    {kMenuItem, "Enhance 3D ~2", Cmd::ShadeEdgesLightUpperKeepingSidesApart},
    {kMenuItem, "Enhance 3D ~3", Cmd::ShadeEdgesDarkUpper},
    {kMenuItem, "Enhance 3D ~4", Cmd::ShadeEdgesLightUpper},
    {kMenuItem, "Effect ~5", Cmd::DarkenUniformAreas},
    {kMenuItem, "Effect ~6", Cmd::LightenUniformAreas},
    kRuleLine,
    kUndoRedo,
    kCheckBorders,
    kEndLine,
};

constexpr Line kBlankRule = {kMenuBlankRule, ""};
constexpr Line kEmptyText = {kMenuText, ""};
// The glyph \xfe is unmarked here and marked in the next line, so the legends differ in its
// colour: normal for unprotected, highlighted for protected.
constexpr Line kUnprotected = {kMenuText, "\xfe\x01:\x01unprotected"};
constexpr Line kProtected = {kMenuText, "~\xfe\x01:\x01protected"};

// The padding puts the two legend lines on the last rows of the panel: 86 pixels of header and
// cursor block plus 98 above the legend make 184, so they lie at 184 and 192 and the menu ends at
// 200. A row added above has to be taken out of the padding.
constexpr Line kMaskBody[] = {
    {kMenuTitle, "Mask"},
    {kMenuText, "~S~p~a~c~e:\x02Toggle"},
    {kMenuItem, "~Protect Group", Cmd::ProtectGroup},
    {kMenuItem, "~Unprotect Grp", Cmd::UnprotectGroup},
    {kMenuItem, "~Invert Mask", Cmd::InvertMask},
    {kMenuItem, "~Clear\x08Mask", Cmd::ClearMask},
    kRuleLine,
    {kMenuItem, "~Save mask", Cmd::SaveMask},
    {kMenuItem, "~Load mask", Cmd::LoadMask},
    kRuleLine,
    kBlankRule, kBlankRule, kBlankRule,
    kEmptyText, kEmptyText, kEmptyText,
    kUnprotected,
    kProtected,
    kEndLine,
};

// The seven empty lines are sized for the same sum: 42 pixels of rows and 56 of padding make 98,
// so the legend stays at the same height in Mask and Color.
constexpr Line kColorBody[] = {
    {kMenuTitle, "Color"},
    {kMenuItem, "Re~place Pixels", Cmd::ReplacePixels},
    {kMenuItem, "Dar~ken\x06Pixels", Cmd::DarkenPixels},
    {kMenuItem, "~Lighten\x04Pixels", Cmd::LightenPixels},
    kUndoRedo,
    kRuleLine,
    kEmptyText, kEmptyText, kEmptyText, kEmptyText, kEmptyText, kEmptyText, kEmptyText,
    kUnprotected,
    kProtected,
    kEndLine,
};

MenuValue BoundValue(Bind bind, const MenuBindings& b) {
  switch (bind) {
    case Bind::Reverse: return b.reverse;
    case Bind::Zoom: return b.zoom;
    case Bind::PenOn: return b.penOn;
    case Bind::ColourCursor: return b.colourCursor;
    case Bind::PixelCount: return b.pixelCount;
    case Bind::Despeckle: return b.despeckleLevel;
    case Bind::Noise: return b.noiseLevel;
    default: return {};
  }
}

const std::string* BoundText(Bind bind, const MenuBindings& b) {
  switch (bind) {
    case Bind::TextureName: return b.textureName;
    case Bind::ColourType: return b.colourType;
    // With a null pointer a variable line shows its own text.
    default: return nullptr;
  }
}

std::vector<MenuItem> Assemble(std::initializer_list<std::span<const Line>> blocks,
                               const MenuBindings& bindings) {
  std::vector<MenuItem> items;
  // Drawing stops at kMenuEnd, so only the last block may contain it.
  for (std::span<const Line> block : blocks) {
    for (const Line& line : block) {
      items.push_back(MenuItem{line.kindLayout, line.text, BoundText(line.bind, bindings),
                               BoundValue(line.bind, bindings), line.commands});
    }
  }
  return items;
}

using namespace keys;  // NOLINT: key names read as the tables do

constexpr auto kCursorKeys = [] {
  std::array<std::uint16_t, kCursorKeyRows.size()> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = kCursorKeyRows[i].key;
  return out;
}();

template <std::size_t N, std::size_t M>
constexpr std::array<std::uint16_t, N + M> Join(const std::array<std::uint16_t, N>& a,
                                                const std::array<std::uint16_t, M>& b) {
  std::array<std::uint16_t, N + M> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = a[i];
  for (std::size_t i = 0; i < M; ++i) out[N + i] = b[i];
  return out;
}

// The eleven Alt keys match the letters marked in kMainBody, and CommandOf maps them back to those
// letters; a new main row needs its Alt key here to be reachable that way.
constexpr auto kMainKeys = Join(kCursorKeys, std::array<std::uint16_t, 14>{
    kAltF, kAltE, kAltI, kAltP, kAltM, kAltC, kAltD, kAltS, kAltA, kAltU, kAltQ, kF2, kF3, kAltX});
constexpr auto kSubmenuKeys = Join(kCursorKeys, std::array<std::uint16_t, 4>{kF2, kF3, kAltX, kEsc});
constexpr std::uint16_t kPenKeys[] = {'1', '2', '3', '4', '5', '6', '7', '8'};
constexpr auto kDrawKeys = [] {
  // Eight pens, sixteen cursor keys and five others. The 16 must follow the length of kCursorKeys:
  // a longer list would not compile, a shorter one would leave zeros at the end.
  std::array<std::uint16_t, 8 + 16 + 5> out{};
  std::size_t n = 0;
  for (std::uint16_t k : kPenKeys) out[n++] = k;
  for (std::uint16_t k : kCursorKeys) out[n++] = k;
  for (std::uint16_t k : {kF2, kF3, kAltX, kSpace, kEsc}) out[n++] = k;
  return out;
}();
constexpr std::uint16_t kColourCursorKeys[] = {kTab, kLeft, kRight, kShiftLeft, kShiftRight, kHome,
                                               kEnd, kSpace, kEsc, kF2, kF3, kAltX};

}  // namespace

std::vector<MenuItem> MenuItems(MenuId id, const MenuBindings& b) {
  switch (id) {
    case MenuId::Main: return Assemble({kHeaderBlock, kViewBlock, kMainBody}, b);
    case MenuId::File: return Assemble({kHeaderBlock, kFileBody}, b);
    case MenuId::Edit: return Assemble({kHeaderBlock, kViewBlock, kEditBody}, b);
    case MenuId::Draw: return Assemble({kHeaderBlock, kDrawBody}, b);
    case MenuId::Image: return Assemble({kHeaderBlock, kViewBlock, kImageBody}, b);
    case MenuId::Process: return Assemble({kHeaderBlock, kViewBlock, kProcessBody}, b);
    case MenuId::Mask: return Assemble({kHeaderBlock, kCursorBlock, kMaskBody}, b);
    case MenuId::Color: return Assemble({kHeaderBlock, kCursorBlock, kColorBody}, b);
  }
  // Reached only by a value outside the eight cases; the menu is then empty.
  return {};
}

std::span<const std::uint16_t> MenuFixedKeys(MenuId id) {
  switch (id) {
    case MenuId::Main: return kMainKeys;
    case MenuId::Draw: return kDrawKeys;
    case MenuId::Mask:
    case MenuId::Color: return kColourCursorKeys;
    // File, Edit, Image and Process share this list, and so does a new id until it gets its own
    // case.
    default: return kSubmenuKeys;
  }
}

const char* MenuName(MenuId id) {
  static constexpr const char* kNames[kMenuCount] = {"Main", "File", "Edit", "Draw",
                                                     "Image", "Process", "Mask", "Color"};
  // The id is used as an index without a check, so the names must stand in the order of MenuId.
  return kNames[static_cast<int>(id)];
}

}  // namespace texfab
