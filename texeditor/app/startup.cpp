#include "texeditor/app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "texeditor/app/dos_path_text.h"
#include "texeditor/app/file_commands.h"
#include "texeditor/app/main_loop.h"
#include "texeditor/app/program.h"
#include "texeditor/app/settings_dialogs.h"
#include "texeditor/app/settings_location.h"
#include "texeditor/app/texture_view.h"
#include "texeditor/platform/dos_paths.h"
#include "texeditor/platform/heap_check.h"
#include "texeditor/platform/spawn.h"
#include "texture/palette.h"

namespace texfab {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;

// The command-line file as a full DOS path. A name written the DOS way (a drive or a backslash)
// is taken as a DOS path; anything else is a path of this system.
std::string DosPathOfArgument(const std::string& argument) {
  bool dosForm = argument.find('\\') != std::string::npos ||
                 (argument.size() >= 2 && argument[1] == ':');
  if (!dosForm) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(argument, error);
    if (!error) {
      if (auto dos = platform::FromHostPath(absolute.lexically_normal().string())) return *dos;
    }
  }
  return platform::FullDosPath(argument);
}

// The settings folder as a DOS directory with "\\" (the mask selector starts there).
std::string DosDirectoryOf(const std::string& hostFolder, const std::string& fallback) {
  if (auto dos = platform::FromHostPath(hostFolder)) return WithTrailingBackslash(UpperCase(*dos));
  return fallback;
}

struct PaletteSource {
  const std::string* path;
  PaletteRange range;
  const char* failure;
  bool* ok;
};

void LoadStartupPalettes(Program& program) {
  const PaletteSource sources[] = {
      {&program.settings.basicPalette, PaletteRange::Basic, "Couldn't open basic palette",
       &program.basicPaletteOk},
      {&program.settings.sceneryPalette, PaletteRange::Scenery, "Couldn't open scenery palette",
       &program.sceneryPaletteOk},
  };
  for (const PaletteSource& source : sources) {
    if (source.path->empty()) continue;
    if (LoadPaletteFile(program.graphics.Palette(), HostPath(*source.path), source.range) !=
        PaletteFileResult::Done) {
      program.dialogs.MessageBox(source.failure, *source.path, true);
      *source.ok = false;
    }
  }
}

void InitialiseView(Program& program) {
  program.penOn = false;
  ResetView(program.view);
  program.cursorX = program.view.zoom ? 64 : 128;
  program.cursorY = program.view.zoom ? 50 : 100;
  program.colourCursor = 0;
  program.currentPen = 0;
  program.quit = false;
}

void TearDown(Program& program) {
  program.graphics.LeaveGraphics();
  program.DestroyMenus();
  program.undo.reset();
  program.scratch.reset();
  program.current.reset();
}

// Test hook: a fixed free-memory figure keeps screenshots of the panel alike from run to run.
void PinFreeMemoryFigure() {
  const std::optional<std::string> pinned = platform::GetEnv("TEXFAB_FREE_MEMORY");
  if (!pinned || pinned->empty()) return;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(pinned->c_str(), &end, 10);
  if (*end != '\0') return;
  SetMenuFreeMemorySource([value] { return static_cast<std::uint64_t>(value); });
}

int Stop(const char* line) {
  std::fputs(line, stdout);
  std::fflush(stdout);
  return kExitFailure;
}

}  // namespace

int RunTexfab(int argc, const char* const* argv) {
  if (argc > 2) return Stop("TEXFAB [file.ext]\n");

  PinFreeMemoryFigure();
  Program program(platform::GetMachine());
  platform::SpawnInit(".", 255);
  program.shellProgram = platform::GetEnv("COMSPEC").value_or("C:COMMAND.COM");
  program.settings.externalEditor.clear();

  const std::string programPath = platform::ProgramPath();
  program.programDir = WithTrailingBackslash(UpperCase(SplitDosPath(programPath).directory));
  std::string programHostDir =
      std::filesystem::path(HostPath(programPath)).parent_path().string();
  program.settingsFile = ChooseSettingsLocation(programHostDir, SystemProbe());

  bool firstRun = false;
  if (ReadSettings(program.settings, program.settingsFile.file) == 0) {
    firstRun = true;
    if (WriteDefaultSettings(program.settings, program.settingsFile.file) == 0) {
      std::printf("Couldn't create %s\n", program.settingsFile.file.c_str());
      std::fflush(stdout);
      return kExitFailure;
    }
  }
  program.settings.maskDirectory = DosDirectoryOf(program.settingsFile.directory, program.programDir);
  program.view.reverse = program.settings.reverse;
  program.view.zoom = program.settings.zoom;

  if (argc == 2) {
    program.currentPath = DosPathOfArgument(argv[1]);
    program.current = std::make_unique<R8Bitmap>(HostPath(program.currentPath));
    if (program.current->Status() != 0) {
      std::printf("Error reading \"%s\"\n", argv[1]);
      std::fflush(stdout);
      return kExitFailure;
    }
  } else {
    program.currentPath = WithTrailingBackslash(platform::CurrentDirectory()) + kNoName;
    program.current = std::make_unique<R8Bitmap>();
    if (program.current->Status() != 0) return Stop("Error creating bitmap buffer\n");
  }
  TEXFAB_HEAP_CHECK(kModuleName);
  if (program.view.reverse) program.current->FlipVertical();

  program.scratch = std::make_unique<R8Bitmap>(*program.current);
  program.undo = std::make_unique<R8Bitmap>(*program.current);
  if (program.scratch->Status() != 0 || program.undo->Status() != 0) return Stop("Memory full.\n");
  AfterLoad(program);
  for (R8Bitmap* texture : {program.current.get(), program.scratch.get(), program.undo.get()}) {
    texture->LinkMask(&program.mask);
  }
  TEXFAB_HEAP_CHECK(kModuleName);

  if (program.text.status != 0) return Stop("Couldn't initialize graphics engine.\n");
  if (!program.BuildMenus()) return Stop("Couldn't initialize menus.\n");
  TEXFAB_HEAP_CHECK(kModuleName);

  program.random = std::make_unique<filters::LcgRandom>(
      static_cast<std::uint32_t>(program.current->GetPixel(100, 100)) +
      program.current->GetPixel(200, 200));
  program.graphics.EnterGraphics();
  LoadStartupPalettes(program);

  if (firstRun && FirstRunDialog(program) == 0) {
    TearDown(program);
    return kExitFailure;
  }
  InitialiseView(program);
  if (!program.basicPaletteOk || !program.sceneryPaletteOk) DefaultsDialog(program);

  MainLoop(program);
  TEXFAB_HEAP_CHECK(kModuleName);
  TearDown(program);
  return kExitOk;
}

}  // namespace texfab
