/*
 * Takes the program from its command line to its exit code. RunTexfab settles paths and settings
 * first, then loads or creates the current texture, copies it to scratch and undo, and only then
 * enters graphics mode. Up to that point a failure prints a line and returns at once, without
 * TearDown. Palettes are loaded with graphics on because a failure is shown in a message box, and
 * the flags it clears later open the Defaults dialog. From the first-run dialog on, both ways out
 * pass through TearDown.
 */
#include "texeditor/app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "texeditor/app/command_line.h"
#include "texeditor/app/dos_path_text.h"
#include "texeditor/app/file_commands.h"
#include "texeditor/app/main_loop.h"
#include "texeditor/app/program.h"
#include "texeditor/app/settings_dialogs.h"
#include "texeditor/app/settings_location.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/platform/dos_paths.h"
#include "texeditor/platform/heap_check.h"
#include "texeditor/platform/host_config.h"
#include "texeditor/platform/host_files.h"
#include "texeditor/platform/spawn.h"
#include "texture/console_text.h"
#include "texture/palette.h"

namespace texfab {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;

// The command-line file as a full DOS path. A name written the DOS way (a drive or a backslash)
// is taken as a DOS path; anything else is a path of this system.
std::string DosPathOfArgument(const std::string& argument) {
  // "SUB\\A.R8" and "C:A.R8" count as DOS names, "sub/a.r8" does not. The size test keeps a
  // one-letter argument from being indexed past its end.
  bool dosForm = argument.find('\\') != std::string::npos ||
                 (argument.size() >= 2 && argument[1] == ':');
  if (!dosForm) {
    // When the path cannot be made absolute, or no drive maps it, the argument falls through and
    // is resolved as a DOS path after all.
    if (const std::optional<std::string> absolute = platform::AbsoluteHostPath(argument)) {
      if (auto dos = platform::FromHostPath(*absolute)) return *dos;
    }
  }
  return platform::FullDosPath(argument);
}

// The settings folder as a DOS directory with "\\" (the mask selector starts there).
std::string DosDirectoryOf(const std::string& hostFolder, const std::string& fallback) {
  if (auto dos = platform::FromHostPath(hostFolder)) return WithTrailingBackslash(UpperCase(*dos));
  return fallback;
}

// One row of the table below: which file to load, which palette range it fills, what to say on
// failure and which status flag to clear.
struct PaletteSource {
  const std::string* path;
  PaletteRange range;
  const char* failure;
  bool* ok;
};

void LoadStartupPalettes(Program& program) {
  const Settings& settings = program.settings();
  PaletteStatus& status = program.palettes();
  ScreenServices& screen = program.screen();
  const PaletteSource sources[] = {
      {&settings.basicPalette, PaletteRange::Basic, "Couldn't open basic palette",
       &status.basicPaletteOk},
      {&settings.sceneryPalette, PaletteRange::Scenery, "Couldn't open scenery palette",
       &status.sceneryPaletteOk},
  };
  for (const PaletteSource& source : sources) {
    // An unset path is no failure: nothing is loaded and the flag keeps its value.
    if (source.path->empty()) continue;
    if (LoadPaletteFile(screen.graphics.Palette(), HostPath(*source.path), source.range) !=
        PaletteFileResult::Done) {
      screen.dialogs.MessageBox(source.failure, *source.path, true);
      *source.ok = false;
    }
  }
}

void InitialiseView(Program& program) {
  DrawingState& drawing = program.drawing();
  ViewState& view = program.view();
  drawing.penOn = false;
  ResetView(view);
  // The cursor starts in the middle of the visible part: 128 x 100 texels with Zoom, 256 x 200
  // without.
  drawing.cursorX = view.zoom ? 64 : 128;
  drawing.cursorY = view.zoom ? 50 : 100;
  drawing.colourCursor = 0;
  drawing.currentPen = 0;
  program.SetQuit(false);
}

// Graphics mode is left before the menus and textures are released, so nothing is drawn from them
// afterwards.
void TearDown(Program& program) {
  program.screen().graphics.LeaveGraphics();
  program.DestroyMenus();
  TextureSet& textures = program.textures();
  textures.undo.reset();
  textures.scratch.reset();
  textures.current.reset();
}

// Test hook: a fixed free-memory figure keeps screenshots of the panel alike from run to run.
void PinFreeMemoryFigure() {
  if (const std::optional<std::uint64_t> pinned = platform::Host().freeMemory) {
    SetMenuFreeMemorySource([value = *pinned] { return value; });
  }
}

// Flushes at once so that the line is out before the caller returns the exit code.
int Stop(const char* line) {
  std::fputs(line, stdout);
  std::fflush(stdout);
  return kExitFailure;
}

}  // namespace

int RunTexfab(int argc, const char* const* argv) {
  platform::LoadHostConfig();
  const StartArguments arguments = ParseStartArguments(argc, argv);
  // A status set by the parser ends the run here, before the machine or the settings are touched.
  if (arguments.status) return *arguments.status;

  PinFreeMemoryFigure();
  Program program(platform::GetMachine());
  ProgramPaths& paths = program.paths();
  Settings& settings = program.settings();
  TextureSet& textures = program.textures();
  platform::SpawnInit(".", 255);
  settings.externalEditor.clear();

  const std::string programPath = platform::ProgramPath();
  paths.programDir = WithTrailingBackslash(UpperCase(SplitDosPath(programPath).directory));
  // The settings follow the binary's own folder, whether or not a drive maps it.
  std::string programHostDir = platform::HostFolderOf(platform::ProgramHostPath());
  // Without a host path for the binary, its folder is derived from the DOS path instead.
  if (programHostDir.empty()) programHostDir = platform::HostFolderOf(HostPath(programPath));
  paths.settingsFile = ChooseSettingsLocation(programHostDir, SystemProbe());

  bool firstRun = false;
  // Zero means that no settings were read. Defaults are written straight away, so an unwritable
  // folder ends the program before any dialog opens.
  if (ReadSettings(settings, paths.settingsFile.file) == 0) {
    firstRun = true;
    if (WriteDefaultSettings(settings, paths.settingsFile.file) == 0) {
      std::printf("Couldn't create %s\n", Printable(paths.settingsFile.file).c_str());
      std::fflush(stdout);
      return kExitFailure;
    }
  }
  // Set after the settings are read, so the mask directory follows the folder chosen above. If no
  // drive maps that folder, the program directory is used.
  settings.maskDirectory = DosDirectoryOf(paths.settingsFile.directory, paths.programDir);
  program.view().reverse = settings.reverse;
  program.view().zoom = settings.zoom;

  if (arguments.file) {
    paths.currentPath = DosPathOfArgument(*arguments.file);
    textures.current = std::make_unique<R8Bitmap>(HostPath(paths.currentPath));
    if (textures.current->Status() != 0) {
      std::printf("Error reading \"%s\"\n", Printable(*arguments.file).c_str());
      std::fflush(stdout);
      return kExitFailure;
    }
  } else {
    // Without a file argument the path is the current directory plus the placeholder name, and the
    // bitmap is a new one.
    paths.currentPath = WithTrailingBackslash(platform::CurrentDirectory()) + kNoName;
    textures.current = std::make_unique<R8Bitmap>();
    if (textures.current->Status() != 0) return Stop("Error creating bitmap buffer\n");
  }
  TEXFAB_HEAP_CHECK(kModuleName);
  // The view already carries the Reverse setting, so the texture is flipped to match. Doing it
  // before the copies below gives scratch and undo the same orientation.
  if (program.view().reverse) textures.current->FlipVertical();

  textures.scratch = std::make_unique<R8Bitmap>(*textures.current);
  textures.undo = std::make_unique<R8Bitmap>(*textures.current);
  if (textures.scratch->Status() != 0 || textures.undo->Status() != 0 ||
      textures.histogram.Status() != 0) {
    return Stop("Memory full.\n");
  }
  AfterLoad(program);
  // All three bitmaps are linked to the one mask in the texture set; this comes after the copies,
  // when all three exist.
  for (R8Bitmap* texture : {textures.current.get(), textures.scratch.get(), textures.undo.get()}) {
    texture->LinkMask(&textures.mask);
  }
  TEXFAB_HEAP_CHECK(kModuleName);

  if (program.screen().text.status != 0) return Stop("Couldn't initialize graphics engine.\n");
  if (!program.BuildMenus()) return Stop("Couldn't initialize menus.\n");
  TEXFAB_HEAP_CHECK(kModuleName);

  // The seed is the sum of two texels: colours 10 and 200 give 210. The same texture in the same
  // orientation therefore starts from the same seed.
  program.drawing().random = std::make_unique<filters::LcgRandom>(
      static_cast<std::uint32_t>(textures.current->GetPixel(100, 100)) +
      textures.current->GetPixel(200, 200));
  program.screen().graphics.EnterGraphics();
  LoadStartupPalettes(program);

  if (firstRun && FirstRunDialog(program) == 0) {
    TearDown(program);
    return kExitFailure;
  }
  InitialiseView(program);
  const PaletteStatus& palettes = program.palettes();
  // Flags cleared by LoadStartupPalettes lead here, so the user can correct the palette paths
  // before the main loop starts.
  if (!palettes.basicPaletteOk || !palettes.sceneryPaletteOk) DefaultsDialog(program);

  MainLoop(program);
  TEXFAB_HEAP_CHECK(kModuleName);
  TearDown(program);
  return kExitOk;
}

}  // namespace texfab
