// A machine without a window: video in memory, keys from a script, the speaker recorded.
#pragma once

#include <string>
#include <vector>

#include "texeditor/platform/host_config.h"
#include "texeditor/platform/key_script.h"
#include "texeditor/platform/machine.h"

namespace texfab::platform {

class HeadlessMachine : public Machine {
 public:
  // snapDir: folder for {Snap:NAME} PNG files.
  HeadlessMachine(std::vector<ScriptStep> script, std::string snapDir);

  // The key script (or the file it is in) and the snapshot folder of the configuration.
  // A script that does not parse is reported on stderr and ends the run with status 2.
  static std::unique_ptr<HeadlessMachine> FromConfig(const HostConfig& config);

  // Out of keys while waiting: ends the process with kScriptExhaustedExit (see SetExhaustedHandler).
  uint16_t ReadKey() override;
  // True only when the next script step is a key; a pending snap waits for the next ReadKey, so
  // the snapshot shows the screen the program settled on.
  bool KeyWaiting() override;

  void Tone(int hertz) override;
  void Silence() override;
  void Delay(int milliseconds) override;
  bool IsHeadless() const override { return true; }

  const std::vector<SpeakerEvent>& SpeakerLog() const { return speaker_; }
  const std::vector<std::string>& SnapsWritten() const { return snapsWritten_; }
  // The window title the program gave when it last waited for a key.
  const std::string& Title() const { return title_; }
  void AppendScript(const std::vector<ScriptStep>& steps);
  size_t StepsLeft() const { return script_.size() - next_; }

  // Tests replace the exit with their own reaction (e.g. throw); it must not return normally.
  using ExhaustedHandler = void (*)();
  void SetExhaustedHandler(ExhaustedHandler handler) { onExhausted_ = handler; }

 private:
  void RunPendingSnaps();

  std::vector<ScriptStep> script_;
  size_t next_ = 0;
  std::string snapDir_;
  std::vector<SpeakerEvent> speaker_;
  std::vector<std::string> snapsWritten_;
  std::string title_;
  ExhaustedHandler onExhausted_ = nullptr;
};

}  // namespace texfab::platform
