/*
 * Answers the program's key requests from a list of script steps and records sound instead of
 * playing it. A cursor moves forward through the list: ReadKey first writes the snapshots waiting
 * there, then hands out one key, mouse or close step. When the list runs out the process ends, so
 * a scripted run cannot hang waiting for input.
 */
#include "texeditor/platform/headless_backend.h"

#include <cstdio>
#include <cstdlib>

#include "texeditor/platform/png_writer.h"
#include "texture/file_bytes.h"

namespace texfab::platform {
namespace {

// The limit is 1048576 bytes; the error text in FromConfig states the same figure and must change
// with it.
constexpr std::size_t kLargestKeyScript = std::size_t{1} << 20;

}  // namespace

HeadlessMachine::HeadlessMachine(std::vector<ScriptStep> script, std::string snapDir)
    : script_(std::move(script)), snapDir_(std::move(snapDir)) {}

// An inline script wins over a file. With neither, the script is empty and the first ReadKey ends
// the run.
std::unique_ptr<HeadlessMachine> HeadlessMachine::FromConfig(const HostConfig& config) {
  std::string text;
  if (config.keys) {
    text = *config.keys;
  } else if (config.keysFile) {
    // Bounded and opened non-blocking like every other input: an endless device is cut at the
    // bound and refused, a FIFO without a writer reads as empty instead of waiting.
    const FileBytes read = ReadFileBytes(*config.keysFile, kLargestKeyScript);
    if (read.status != ReadStatus::Ok) {
      std::fprintf(stderr, "texfab: cannot read the key script file %s\n", config.keysFile->c_str());
      std::exit(2);
    }
    if (read.longer) {
      std::fprintf(stderr, "texfab: the key script file %s is larger than 1 MiB\n", config.keysFile->c_str());
      std::exit(2);
    }
    text.assign(read.bytes.begin(), read.bytes.end());
  }
  ParsedScript parsed = ParseKeyScript(text);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "texfab: key script: %s\n", parsed.error.c_str());
    std::exit(2);
  }
  return std::make_unique<HeadlessMachine>(std::move(parsed.steps), config.snapDir);
}

void HeadlessMachine::AppendScript(const std::vector<ScriptStep>& steps) {
  script_.insert(script_.end(), steps.begin(), steps.end());
}

void HeadlessMachine::RunPendingSnaps() {
  while (next_ < script_.size() && script_[next_].kind == ScriptStep::kSnap) {
    std::string name = script_[next_].name;
    // Moving on before the write means a snapshot that fails is reported once and not tried again.
    ++next_;
    // "menu" becomes "menu.png" and "menu.png" stays. The length test keeps the subtraction from
    // wrapping on short names.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) name += ".png";
    const std::string path = snapDir_ + "/" + name;
    const WriteOutcome written = WriteIndexedPng(path, FrameBuffer(), kScreenWidth, kScreenHeight, Dac().data());
    if (written.ok()) {
      snapsWritten_.push_back(path);
    } else {
      std::fprintf(stderr, "texfab: could not write the snapshot %s\n", written.Message().c_str());
    }
  }
}

// Title and snapshots are taken before the key is handed out, so they show the state the earlier
// keys led to.
uint16_t HeadlessMachine::ReadKey() {
  title_ = CurrentTitle();
  RunPendingSnaps();
  if (next_ >= script_.size()) {
    if (onExhausted_ != nullptr) onExhausted_();
    // Puts pending output ahead of the stderr message when both go to one place.
    std::fflush(stdout);
    std::fprintf(stderr, "texfab: key script used up (exit status %d)\n", kScriptExhaustedExit);
    std::exit(kScriptExhaustedExit);
  }
  const ScriptStep& step = script_[next_++];
  BiosKey key = step.key;
  if (step.kind == ScriptStep::kMouse) lastMouse_ = step.mouse;
  if (step.kind == ScriptStep::kClose) {
    const std::optional<BiosKey> close = CloseRequestKey();
    if (!close) {
      std::fflush(stdout);
      std::exit(kCloseExitStatus);
    }
    // The close request then reaches the program as an ordinary key, so it can run its own way
    // out.
    key = *close;
  }
  shiftFlags_ = key.flags;
  return key.Word();
}

bool HeadlessMachine::KeyWaiting() {
  return next_ < script_.size() && script_[next_].kind != ScriptStep::kSnap;
}

void HeadlessMachine::Tone(int hertz) { speaker_.push_back({SpeakerEvent::kTone, hertz}); }
void HeadlessMachine::Silence() { speaker_.push_back({SpeakerEvent::kSilence, 0}); }
// Only noted, not waited for, so scripted runs take no time over sounds.
void HeadlessMachine::Delay(int milliseconds) {
  speaker_.push_back({SpeakerEvent::kDelay, milliseconds});
}

}  // namespace texfab::platform
