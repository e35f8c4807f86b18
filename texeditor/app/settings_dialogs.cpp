/*
 * Shows the Defaults dialog and the first-run dialog, which fill in the settings and save them.
 * DefaultsDialog redraws, reads one key and changes the settings in place, text fields through
 * their Edit functions; Enter saves and applies them, Esc reads the file back. The Edit functions
 * that check their entry record the outcome in Checks, which MayLeave consults on both ways out.
 * FirstRunDialog asks for one directory until CheckDirectoryEntry accepts it or the user gives up.
 */
#include "texeditor/app/settings_dialogs.h"

#include <string_view>

#include "texeditor/app/dos_path_text.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/platform/dos_files.h"
#include "texeditor/platform/spawn.h"
#include "texeditor/screen/colours.h"
#include "texeditor/screen/key_codes.h"
#include "texture/palette.h"

namespace texfab {
namespace {

using colours::TextColour;

constexpr std::uint16_t kTitleColour = TextColour(colours::kMenuTitle);
constexpr std::uint16_t kTextColour = TextColour(colours::kText);
constexpr std::uint16_t kHeadColour = TextColour(colours::kHighlight);
constexpr std::uint16_t kValueColour = TextColour(colours::kValue);
constexpr std::uint16_t kInputColour = TextColour(colours::kHighlight);
constexpr std::string_view kRule = "\x12";
constexpr std::uint8_t kGlyphOn = 26;
constexpr std::uint8_t kGlyphOff = 25;
constexpr const char* kVersionLine = "TEXFAB Version 0.91";

// Left alignment is put back because the other drawing here gives x from the left edge of the
// window.
void Centred(TextWindow& text, int y, std::string_view line, std::uint16_t colour) {
  text.SetAlignment(Align::kCentre);
  text.DrawText(0, y, line, colour);
  text.SetAlignment(Align::kLeft);
}

// Window rows y .. y + height - 1, full window width, to colour 0.
void ClearRows(TextWindow& text, int y, int height) {
  // Both corners belong to the rectangle, hence the - 1: ClearRows(text, 66, 16) clears rows 66 to
  // 81.
  text.Engine().FillRectangle(text.Left(), text.Top() + y, text.Left() + text.Width() - 1,
                              text.Top() + y + height - 1, colours::kBackground);
}

// ---------------------------------------------------------------- Defaults dialog

struct FixedText {
  int y;
  std::string_view text;
  std::uint16_t colour;
};

// Hex escapes swallow every following hex digit, so an escape before a letter a-f / A-F or a
// digit closes its literal.
constexpr FixedText kDefaultsTexts[] = {
    {8, kRule, kTextColour},
    {10, "View", kTitleColour},
    {18, "\x10\x1fR\x10\x0f" "everse:", kTextColour},
    {26, "\x10\x1fZ\x10\x0foom\x08\x05:", kTextColour},
    {34, kRule, kTextColour},
    {36, "Files", kTitleColour},
    {44, "\x10\x1f" "C\x10\x0freate BAK files\x08\x02:", kTextColour},
    {52, "Default \x10\x1f" "E\x10\x0fxtension\x02:\x01\x10\x14.", kTextColour},
    {60, "\x10\x1fT\x10\x0f" "exture directory:", kTextColour},
    {68, "(Enter a single dot ( . ) for current directory at startup)", kTextColour},
    {76, kRule, kTextColour},
    {78, "Palette", kTitleColour},
    {86, "\x10\x1f" "B\x10\x0f" "asic\x08\x07(-191):\x08\x02:", kTextColour},
    {94, "\x10\x1fS\x10\x0f" "cenery (192-):\x08\x02:", kTextColour},
    {102, "(Leave empty for internal FS5.1 palette of TEXFAB)", kTextColour},
    {110, kRule, kTextColour},
    {112, "External editor", kTitleColour},
    {120, "\x10\x1fP\x10\x0frogram:", kTextColour},
    {128, "Transfer texture as: R\x10\x1f" "8\x10\x0f:\x08\x08\x01" "B\x10\x1fM\x10\x0fP:\x08\x08\x01PC\x10\x1fX\x10\x0f:",
     kTextColour},
    {136, kRule, kTextColour},
};
constexpr std::string_view kDefaultsFooter =
    "\x10\x1f" "Enter\x10\x0f: Save Defaults     \x10\x1f" "ESC\x10\x0f: Cancel";

// Directory and editor are judged within one visit of the dialog; the palettes keep their
// state in the program.
struct Checks {
  // References into the program's PaletteStatus, so a palette that failed at start-up still counts
  // as failed when the dialog opens, and a result found here outlasts it.
  bool& basicPalette;
  bool& sceneryPalette;
  bool textureDirectory = true;
  bool editor = true;
};

// A value field: cleared to the end of its line, then drawn.
void DrawValue(TextWindow& text, int x, int y, std::string_view value) {
  // A new value shorter than the old one would otherwise leave the old tail on screen.
  text.Engine().FillRectangle(text.Left() + x, text.Top() + y, text.Left() + text.Width() - 1,
                              text.Top() + y + kFontHeight - 1, colours::kBackground);
  text.DrawText(x, y, value, kValueColour);
}

// A glyph field clears its own cell (the glyph draws its background too).
void DrawOnOff(TextWindow& text, int x, int y, bool on) {
  text.DrawGlyph(x, y, on ? kGlyphOn : kGlyphOff, kValueColour);
}

std::string_view OrPlaceholder(const std::string& value, std::string_view placeholder) {
  return value.empty() ? placeholder : std::string_view(value);
}

// The y values repeat those of the labels in kDefaultsTexts, such as 52 for the extension, and the
// input lines of the text fields repeat them again. Moving a line means changing all of them.
void DrawDefaultsValues(TextWindow& text, const Settings& s) {
  DrawOnOff(text, 38, 18, s.reverse);
  DrawOnOff(text, 38, 26, s.zoom);
  DrawOnOff(text, 80, 44, s.createBakFiles);
  std::string_view extension = s.defaultExtension;
  // The label already ends in a dot, so .R8 is shown as R8 behind it.
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  DrawValue(text, 82, 52, extension);
  DrawValue(text, 80, 60, s.textureDirectory);
  DrawValue(text, 66, 86, OrPlaceholder(s.basicPalette, "<use internal palette>"));
  DrawValue(text, 66, 94, OrPlaceholder(s.sceneryPalette, "<use internal palette>"));
  DrawValue(text, 37, 120, OrPlaceholder(s.externalEditor, "<none>"));
  DrawOnOff(text, 105, 128, s.transferFormat == TransferFormat::R8);
  DrawOnOff(text, 140, 128, s.transferFormat == TransferFormat::BMP);
  DrawOnOff(text, 175, 128, s.transferFormat == TransferFormat::PCX);
}

void DrawDefaults(Program& program) {
  TextWindow& text = program.screen().text;
  text.OpenBox(246, 151);
  Centred(text, 0, "Defaults...", kHeadColour);
  for (const FixedText& line : kDefaultsTexts) text.DrawText(0, line.y, line.text, line.colour);
  Centred(text, 138, kDefaultsFooter, kTextColour);
  DrawDefaultsValues(text, program.settings());
}

// An input line of the dialog; true on Enter. Out of memory ends the program.
bool Edit(Program& program, int x, int y, int width, int maxLength, std::string& value,
          std::string_view allowed) {
  UserDialogs& dialogs = program.screen().dialogs;
  int result = dialogs.InputLine(x, y, width, kInputColour, colours::kSelection, maxLength, value,
                                 allowed);
  if (result == kDialogOutOfMemory) TEXFAB_MEMORY_FULL(dialogs, kModuleName);
  // A result other than kDialogOk counts as cancelled, and the callers then return without
  // checking or applying anything.
  return result == kDialogOk;
}

struct PaletteField {
  PaletteRange range;
  int y;
  // Pushed back after a failed load so that the dialog opens the same field again.
  std::uint16_t key;
  const char* failure;
};

constexpr PaletteField kBasicField = {PaletteRange::Basic, 86, 'B', "Couldn't open basic palette"};
constexpr PaletteField kSceneryField = {PaletteRange::Scenery, 94, 'S',
                                        "Couldn't open scenery palette"};

// B / S: a path loads that part of the palette at once, an empty one brings the built-in back.
void EditPalette(Program& program, const PaletteField& field, std::string& path, bool& ok) {
  // The input line starts at x 65, one left of the value drawn at 66; the other text fields keep
  // the same offset.
  if (!Edit(program, 65, field.y, 169, 79, path, kPathChars)) return;
  if (path.empty()) {
    program.screen().graphics.SetPaletteBlock(PaletteRangeFirst(field.range),
                                     PaletteRangeCount(field.range), nullptr);
    ok = true;
    return;
  }
  // The setting itself takes the upper-case DOS form, so this is what the dialog shows and the
  // file stores.
  path = UpperCase(DosFormOfTypedPath(path));
  if (LoadPaletteFile(program.screen().graphics.Palette(), HostPath(path), field.range) ==
      PaletteFileResult::Done) {
    ok = true;
    return;
  }
  // On failure the path stays in the settings, the pushed key reopens the field, and ok stays
  // false until a load works or the path is emptied. Cancelling the reopened field pushes no key,
  // so the dialog loop then waits for the user, and MayLeave asks about the palette on the way
  // out.
  program.screen().dialogs.MessageBox(field.failure, path, true);
  program.screen().keys.PushKey(field.key);
  ok = false;
}

void EditTextureDirectory(Program& program, bool& ok) {
  std::string& entry = program.settings().textureDirectory;
  if (!Edit(program, 79, 60, 160, 66, entry, kPathChars)) return;
  // An empty entry means the same as a lone backslash, which is accepted without
  // CheckDirectoryEntry and leaves r8Directory as it was.
  if (entry.empty()) entry = "\\";
  if (entry == "\\") {
    ok = true;
    return;
  }
  if (!CheckDirectoryEntry(entry)) {
    program.screen().dialogs.MessageBox("Couldn't access", entry, true);
    program.screen().keys.PushKey('T');
    ok = false;
    return;
  }
  program.settings().r8Directory = entry;
  ok = true;
}

// The editor is a DOS path or a program of this system (a path with '/', or a name on PATH).
constexpr std::string_view kProgramChars =
    ".:\\/ abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890$#&@!%~-()_'+,=";

void EditExternalEditor(Program& program, bool& ok) {
  std::string& path = program.settings().externalEditor;
  if (!Edit(program, 36, 120, 160, 79, path, kProgramChars)) return;
  // An empty path stands for no editor and passes. The text is kept as typed, without UpperCase,
  // because host program names can depend on case.
  if (!path.empty() && platform::ResolveProgram(path).empty()) {
    program.screen().dialogs.MessageBox("Couldn't access", path, true);
    program.screen().keys.PushKey('P');
    ok = false;
    return;
  }
  ok = true;
}

void EditExtension(Program& program) {
  std::string& extension = program.settings().defaultExtension;
  // The dot is taken off for editing and put back after Enter: .R8 is edited as R8, and typing bmp
  // stores .BMP. Working on a copy keeps the setting unchanged when the user cancels.
  std::string typed = !extension.empty() && extension.front() == '.' ? extension.substr(1) : extension;
  if (Edit(program, 81, 52, 30, 3, typed, kExtensionChars)) extension = "." + UpperCase(typed);
}

// The questions before leaving, in their order; false when the user wants to stay.
bool MayLeave(Program& program, const Checks& checks) {
  struct Question {
    bool ok;
    const char* text;
  };
  const Question questions[] = {
      {checks.basicPalette, "Basic palette not OK. Leave anyway"},
      {checks.sceneryPalette, "Scenery palette not OK. Leave anyway"},
      {checks.textureDirectory, "Texture directory not OK. Leave anyway"},
      {checks.editor, "External editor not OK. Leave anyway"},
  };
  for (const Question& question : questions) {
    // The first answer other than 1 ends the questions and keeps the dialog open; fields that are
    // OK are passed over.
    if (!question.ok && program.screen().dialogs.AskYesNo(question.text) != 1) return false;
  }
  return true;
}

// Codes outside a to z, Enter and Esc among them, come back unchanged, so one switch handles
// letters of both cases and special keys.
int ToUpperKey(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

// ---------------------------------------------------------------- first run

constexpr std::string_view kFirstRunIntro[] = {
    "TEXFAB hasn't found the INI file, so it may be that",
    "you are starting the program for the first time.",
    "Please enter the name of the texture directory",
    "of your FS5.x  (e.g. C:\\FS5\\TEXTURE)",
};

constexpr std::string_view kFirstRunDone[] = {
    "TEXFAB is now configured to default settings. To",
    "change the texture directory or preferences in",
    "general simply select \"Defaults\" in the main menu.",
    "\x10\x14If you you are new to this program\x10\x0f, you should do the",
    "following: First press any key to continue, then select",
    "\x10\x1f" "F\x10\x0file, \x10\x1fO\x10\x0fpen. Press \x10\x1f" "ENTER\x10\x0f and move the cursor up and",
    "down to browse through the R8 files, then select a file.",
};

// A settings file that cannot be rewritten whole is left as it is, and the user is told why.
void SaveSettingsOrTell(Program& program) {
  std::string why;
  const std::string& file = program.paths().settingsFile.file;
  // Nonzero means saved. After a failure the settings still hold in memory, and the calling dialog
  // carries on and returns 1.
  if (SaveSettings(program.settings(), file, &why) != 0) return;
  program.screen().dialogs.MessageBox("Settings not saved (" + why + ")", file, true);
}

}  // namespace

bool CheckDirectoryEntry(std::string& entry) {
  entry = UpperCase(DosFormOfTypedPath(entry));
  if (!entry.empty() && entry.back() == '\\') entry.pop_back();
  if (!platform::IsDirectory(entry)) {
    entry += '\\';
    if (!platform::IsDirectory(entry)) return false;
  }
  entry = WithTrailingBackslash(entry);
  return true;
}

// The view is changed through toggles, so each runs only where view and setting differ; a second
// call changes nothing.
void ApplyViewSettings(Program& program) {
  if (program.view().reverse != program.settings().reverse) ToggleReverse(program);
  if (program.view().zoom != program.settings().zoom) ToggleZoom(program.view());
}

int DefaultsDialog(Program& program) {
  Settings& settings = program.settings();
  // The dialog shows and saves the view as it is now.
  settings.reverse = program.view().reverse;
  settings.zoom = program.view().zoom;
  Checks checks{program.palettes().basicPaletteOk, program.palettes().sceneryPaletteOk};
  for (;;) {
    DrawDefaults(program);
    int key = ToUpperKey(program.screen().keys.ReadKey());
    switch (key) {
      // R and Z change the setting alone; the view follows on Enter through ApplyViewSettings.
      case 'R': settings.reverse = !settings.reverse; break;
      case 'Z': settings.zoom = !settings.zoom; break;
      case 'C': settings.createBakFiles = !settings.createBakFiles; break;
      case '8': settings.transferFormat = TransferFormat::R8; break;
      case 'M': settings.transferFormat = TransferFormat::BMP; break;
      case 'X': settings.transferFormat = TransferFormat::PCX; break;
      case 'E': EditExtension(program); break;
      case 'T': EditTextureDirectory(program, checks.textureDirectory); break;
      case 'B': EditPalette(program, kBasicField, settings.basicPalette, checks.basicPalette); break;
      case 'S':
        EditPalette(program, kSceneryField, settings.sceneryPalette, checks.sceneryPalette);
        break;
      case 'P': EditExternalEditor(program, checks.editor); break;
      case keys::kEnter:
      case keys::kEsc:
        // This break leaves the switch, not the loop, so a refusal to leave brings the dialog back
        // with the edits intact.
        if (!MayLeave(program, checks)) break;
        if (key == keys::kEnter) {
          SaveSettingsOrTell(program);
          ApplyViewSettings(program);
          return 1;
        }
        // Cancel: the file's values come back; the view stays as it was before the dialog.
        ReadSettings(settings, program.paths().settingsFile.file);
        return 0;
      default: break;
    }
  }
}

// Returns 0 when the user gives up, before anything is stored, and 1 once a directory is in the
// settings.
int FirstRunDialog(Program& program) {
  TextWindow& text = program.screen().text;
  text.OpenBox(246, 88);
  Centred(text, 0, kVersionLine, kHeadColour);
  text.DrawText(0, 16, kRule, kTextColour);
  // Four lines, 8 rows apart, at y 18, 26, 34 and 42, above the input line at 50; the count must
  // match kFirstRunIntro.
  for (int i = 0; i < 4; ++i) Centred(text, 18 + 8 * i, kFirstRunIntro[i], kTextColour);
  text.DrawText(0, 50, "=>", kHeadColour);

  std::string entry = "C:\\FS5\\TEXTURE";
  for (;;) {
    // Removes the message of the previous try, whose lines start at 66 and 74.
    ClearRows(text, 66, 16);
    if (!Edit(program, 10, 50, 229, 66, entry, kPathChars)) return 0;
    if (entry.empty()) entry = "\\";
    // Unlike the Defaults dialog, this one does not take a lone backslash: the input line just
    // opens again, with no message.
    if (entry == "\\") continue;
    if (CheckDirectoryEntry(entry)) break;
    text.DrawText(0, 66, "Couldn't access", kTextColour);
    text.DrawText(70, 66, entry, kValueColour);
    Centred(text, 74, "Press any key to try again or ESC to exit.", kTextColour);
    if (program.screen().keys.ReadKey() == keys::kEsc) return 0;
  }
  program.settings().textureDirectory = entry;
  program.settings().r8Directory = entry;
  SaveSettingsOrTell(program);

  ClearRows(text, 18, 64);
  for (int i = 0; i < 7; ++i) Centred(text, 18 + 8 * i, kFirstRunDone[i], kTextColour);
  Centred(text, 74, "Enjoy!", kHeadColour);
  program.screen().keys.ReadKey();
  return 1;
}

}  // namespace texfab
