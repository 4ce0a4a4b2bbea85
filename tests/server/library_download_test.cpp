// A missing resource library fetched from the club server's downloads into the player's
// download folder: only a file that opens as a library takes the library's name.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/library_download.h"
#include "module_writer.h"
#include "platform/resources.h"
#include "server_fixture.h"
#include "storage/player_dirs.h"
#include "web/curl_http_client.h"
#include "web/web_client.h"

namespace meldora::server::testing {
namespace {

namespace fs = std::filesystem;

// Serves three files: a real resource module, its first half only, and an HTML page under a
// library's name. QovCVoice3.dll is not served at all.
class LibraryDownloadTest : public ServerFixture {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps runs of the test in separate processes from sharing
    // a folder.
    root_ = fs::temp_directory_path() / ("meldora-dl-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "served");
    library_ = meldora::BuildResourceModule({{"RCDATA/GTouch", Bytes(5000, 7)},
                                            {"JPEG/BGLilu", Bytes(3000, 9)}})
                   .Value();
    Serve("QovCGraph1.dll", library_);
    Serve("QovCards06B.dll", Bytes(library_.begin(), library_.begin() + library_.size() / 2));
    const std::string page = "<html><body>Not here</body></html>";
    Serve("QovBackG03.dll", Bytes(page.begin(), page.end()));
    HttpOptions http;
    http.downloadsDir = (root_ / "served").string();
    Start({}, http);
    const std::string base = "http://127.0.0.1:" + std::to_string(server_->port()) + "/";
    curl_ = std::make_unique<meldora::CurlHttpClient>();
    // The records and stats addresses sit under the same base as the downloads.
    web_ = std::make_unique<meldora::WebClient>(
        *curl_, meldora::ServiceAddresses{base, base + "records", base + "stats"});
  }
  void TearDown() override {
    // Clears the library folders a test set, so the setting does not carry into the next test.
    // web_ is reset before curl_ because it was built on *curl_.
    meldora::SetLibraryFolders({});
    web_.reset();
    curl_.reset();
    ServerFixture::TearDown();
    std::error_code ec;
    // The error_code form keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(root_, ec);
  }
  void Serve(const std::string& name, const Bytes& bytes) {
    std::ofstream(root_ / "served" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  static std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error_code form, a folder that does not exist yields an empty list instead of
    // throwing. The checks that nothing was left behind rely on this. Sorting makes the list
    // comparable.
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path root_;
  Bytes library_;
  std::unique_ptr<meldora::CurlHttpClient> curl_;
  std::unique_ptr<meldora::WebClient> web_;
};

// An installed game: the program's folders are not the player's, so the library goes to the
// player's data folder, where the game then finds it.
TEST_F(LibraryDownloadTest, AnInstalledGameFetchesIntoThePlayersFolderAndFindsItThere) {
  meldora::PlayerDirFacts facts;
  facts.ExecutableDir = root_ / "usr" / "games";
  facts.InstalledDataDir = root_ / "usr" / "share" / "meldora";
  facts.Home = (root_ / "home").string();
  // With the program in one folder tree and the player's home in another, the download folder
  // resolves to home/.local/share/meldora.
  const meldora::PlayerDirs dirs = meldora::ResolvePlayerDirs(facts);
  ASSERT_EQ(dirs.DownloadDir, root_ / "home" / ".local" / "share" / "meldora");
  meldora::SetLibraryFolders(dirs.LibraryDirs);
  EXPECT_FALSE(meldora::LibraryPresent("QovCGraph1.dll"));

  // Collects each progress report. The last one must count every byte of the library.
  std::vector<std::pair<std::int64_t, std::int64_t>> steps;
  EXPECT_EQ(meldora::DownloadLibraryInto(*web_, dirs.DownloadDir, "QovCGraph1.dll",
                                         [&](std::int64_t done, std::int64_t total) {
                                           steps.emplace_back(done, total);
                                         }),
            meldora::LibraryDownload::Ok);
  EXPECT_EQ(Files(dirs.DownloadDir), std::vector<std::string>{"QovCGraph1.dll"});
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back().first, static_cast<std::int64_t>(library_.size()));
  // FindLibrary searches the folders set just above, which include the download folder, so finding
  // a named resource there shows the fetched file opens as a library.
  auto found = meldora::FindLibrary("QovCGraph1.dll");
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->Contains(meldora::ResourceKind::RawData, "GTouch"));
  // Nothing is written into the program's own folders.
  EXPECT_FALSE(fs::exists(facts.ExecutableDir / "QovCGraph1.dll"));
  EXPECT_FALSE(fs::exists(facts.InstalledDataDir / "QovCGraph1.dll"));
}

// A missing file, a cut transfer and an error page served as the file leave nothing behind,
// so the download button stays there for another try.
TEST_F(LibraryDownloadTest, WhatIsNotALibraryNeverTakesItsName) {
  const fs::path folder = root_ / "data";
  meldora::SetLibraryFolders({folder});
  struct Case {
    const char* file;
    meldora::LibraryDownload result;
  };
  // A file the server lacks is Failed. A half-sent module and an HTML page both download but do
  // not open as libraries, so they are NotALibrary. In each case the folder is left empty.
  for (const Case& c : {Case{"QovCVoice3.dll", meldora::LibraryDownload::Failed},
                        Case{"QovCards06B.dll", meldora::LibraryDownload::NotALibrary},
                        Case{"QovBackG03.dll", meldora::LibraryDownload::NotALibrary}}) {
    EXPECT_EQ(meldora::DownloadLibraryInto(*web_, folder, c.file), c.result) << c.file;
    EXPECT_FALSE(meldora::LibraryPresent(c.file)) << c.file;
    EXPECT_TRUE(Files(folder).empty()) << c.file;
  }
}

TEST_F(LibraryDownloadTest, AFolderThatCannotBeWrittenIsAFailure) {
  std::ofstream(root_ / "a-file") << "x";
  // The folder cannot be created beneath a regular file, so the download fails and creates no
  // folder.
  const fs::path folder = root_ / "a-file" / "data";  // under a file: never a folder
  EXPECT_EQ(meldora::DownloadLibraryInto(*web_, folder, "QovCGraph1.dll"),
            meldora::LibraryDownload::Failed);
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
}  // namespace meldora::server::testing
