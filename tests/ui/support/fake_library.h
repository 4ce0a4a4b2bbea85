#pragma once
// A resource library written into a temporary folder that the test runs in and that stands for
// the program's folder, so that the loaders find it beside the program as they would a real one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "module_writer.h"
#include "platform/file_io.h"
#include "platform/pictures.h"
#include "platform/resources.h"

namespace meldora::testing {

class FakeLibraryFolder {
 public:
  FakeLibraryFolder() : old_(std::filesystem::current_path()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "meldora-lib-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    std::filesystem::current_path(dir_);
    SetLibraryFolders({dir_});
  }
  ~FakeLibraryFolder() {
    SetLibraryFolders({});
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  // Adds a PNG entry to the library being built.
  void Png(const std::string& name, const Bitmap& picture) {
    auto png = EncodePng(picture);
    ASSERT_TRUE(png);
    entries_.push_back({"RCDATA/" + name, png.Value()});
  }
  // Writes the library file.
  void Write(const std::string& library) {
    auto bytes = BuildResourceModule(std::move(entries_));
    ASSERT_TRUE(bytes) << bytes.Error();
    entries_.clear();
    ASSERT_EQ(WriteFileAtomically(dir_ / library, bytes.Value()), WriteStatus::Ok);
  }

 private:
  std::filesystem::path old_, dir_;
  std::vector<ModuleEntry> entries_;
};

}  // namespace meldora::testing
