// A drive D: mapped onto a fresh temporary folder with lower- and mixed-case names; restores the
// host working directory and the drive map afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "texeditor/platform/dos_paths.h"

namespace texfab::platform {

class DosDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCwd_ = std::filesystem::current_path();
    // The folder is named after the running test; remove_all clears what an earlier run that
    // stopped before TearDown may have left.
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("dosdrive_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "textures" / "sub");
    Write("textures/runway.r8", std::string(65536, '\x07'));
    Write("textures/grass.R8", "short");
    Write("textures/readme.txt", "hello");
    Write("textures/.hidden", "");
    // These two names differ only in case, so the host file system must be case-sensitive.
    Write("Mixed.txt", "upper");
    Write("mixed.txt", "lower");
    // Reset comes first, as it would drop the D: mapping.
    ResetDriveMap();
    SetDriveRoot('D', root_.string());
  }

  void TearDown() override {
    // Tests can move the working directory into root_. Going back first lets ResetDriveMap start
    // from the saved directory and keeps the process out of the folder being deleted.
    std::filesystem::current_path(savedCwd_);
    ResetDriveMap();
    std::filesystem::remove_all(root_);
  }

  void Write(const std::string& relative, const std::string& content) {
    std::ofstream(root_ / relative, std::ios::binary) << content;
  }

  std::string Host(const std::string& relative) const { return (root_ / relative).string(); }

  std::filesystem::path root_;
  std::filesystem::path savedCwd_;
};

}  // namespace texfab::platform
