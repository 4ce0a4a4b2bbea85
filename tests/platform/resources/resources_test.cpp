// Resource modules: look-up by kind and name, loaders, damaged modules, finding libraries in
// the current folder or the one above, the packing tool and the program's own module.
#include "platform/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "module_writer.h"

namespace meldora {
namespace {

namespace fs = std::filesystem;

// Encodes b as PNG with the given text pairs. The tests rely on encoding succeeding.
Bytes Png(const Bitmap& b, std::vector<PngText> texts = {}) {
  return EncodePng(b, texts).Value();
}

// File size 62, pixel offset 54, a 40-byte info header, 2 x 1 pixels, 1 plane, 24 bits, and zeros
// elsewhere. The one row is 8 bytes, 6 of pixels and 2 of padding: 255, 0, 0 is a blue pixel in
// blue-green-red order, then 0, 0, 255 is a red one.
Bytes SmallBmp() {  // 2 x 1, 24-bit: blue, red
  Bytes b = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
             0,   0,   0,  2, 0, 0, 0, 1, 0, 0, 0,  1, 0, 24, 0};
  b.resize(54, 0);
  for (std::uint8_t v : {255, 0, 0, 0, 0, 255, 0, 0}) b.push_back(v);
  return b;
}

// Entry names are folder/name. README lies outside any folder and SOUNDS is not counted as a kind
// folder, so 9 entries give 7 resources.
std::vector<ModuleEntry> SampleEntries() {
  Bitmap picture(3, 2, Argb(200, 1, 2, 3));
  picture.SetHasAlpha(true);
  Bitmap arrow(16, 16, Argb(0, 0, 0, 0));
  arrow.SetHasAlpha(true);
  Bitmap strip(48, 16, Rgb(9, 9, 9));
  Bitmap canvas(5, 5, Rgb(30, 60, 90));
  // The animated cursor strip is three 16 x 16 frames side by side, with its hotspot and delay
  // held in PNG text.
  return {
      {"RCDATA/Ch02Med", Png(picture, {{"note", "face"}})},
      {"RCDATA/WOpenFo", {'R', 'I', 'F', 'F', 1, 2, 3}},
      {"BITMAP/Ch02", SmallBmp()},
      {"JPEG/FonG", EncodeJpeg(canvas).Value()},
      {"GIF/Salute", EncodeGif({5, 5, 0, {{canvas, 30}, {Bitmap(5, 5), 60}}}).Value()},
      {"CURSOR/Hand", Png(arrow, {{"hotspot", "6,1"}})},
      {"ANICURSOR/Wait", Png(strip, {{"hotspot", "8,8"}, {"delay", "120"}})},
      {"README", {'x'}},
      {"SOUNDS/Other", {'x'}},
  };
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions need a function returning void.
ResourceModule SampleModule() {
  auto bytes = BuildResourceModule(SampleEntries());
  EXPECT_TRUE(bytes) << bytes.Error();
  auto module = ResourceModule::OpenMemory(bytes.Value());
  EXPECT_TRUE(module) << module.Error();
  return std::move(module.Value());
}

TEST(ResourceModule, LooksUpByKindAndNameInAnyCase) {
  const ResourceModule m = SampleModule();
  EXPECT_EQ(m.Count(), 7u);  // the entries outside the kind folders are not resources
  struct Case {
    ResourceKind kind;
    const char* name;
    bool present;
  } cases[] = {
      {ResourceKind::RawData, "Ch02Med", true}, {ResourceKind::RawData, "CH02MED", true},
      {ResourceKind::RawData, "ch02med", true}, {ResourceKind::Bitmap, "ch02", true},
      {ResourceKind::RawData, "Ch02", false},   {ResourceKind::Bitmap, "Ch02Med", false},
      {ResourceKind::Jpeg, "fong", true},       {ResourceKind::Gif, "FonG", false},
      {ResourceKind::RawData, "Ch02Me", false}, {ResourceKind::RawData, "", false},
      {ResourceKind::RawData, "README", false},
  };
  // Names match without regard to case, but only in full and only under their own kind. Ch02 is a
  // bitmap, not raw data, and Ch02Me is only a prefix.
  for (const auto& c : cases) {
    EXPECT_EQ(m.Contains(c.kind, c.name), c.present) << ResourceKindFolder(c.kind) << "/" << c.name;
    auto bytes = m.Read(c.kind, c.name);
    EXPECT_EQ(bool(bytes), c.present) << c.name;
    // A failed read's error names what was asked for.
    if (!c.present) {
      EXPECT_NE(bytes.Error().find(c.name), std::string::npos);
    }
  }
  EXPECT_EQ(m.Read(ResourceKind::RawData, "wopenfo").Value(), (Bytes{'R', 'I', 'F', 'F', 1, 2, 3}));
  // Names lists each raw-data entry in the spelling it was packed with.
  EXPECT_EQ(m.Names(ResourceKind::RawData), (std::vector<std::string>{"Ch02Med", "WOpenFo"}));
  // Folder names convert to kinds without regard to case.
  EXPECT_EQ(ResourceKindFromFolder("anicursor"), ResourceKind::AniCursor);
}

TEST(ResourceModule, LoadsPicturesAndCursorsOfEveryKind) {
  const ResourceModule m = SampleModule();
  // LoadPng keeps the PNG text alongside the bitmap, and alpha 200 survives.
  auto face = m.LoadPng(ResourceKind::RawData, "ch02med");
  ASSERT_TRUE(face) << face.Error();
  EXPECT_EQ(face->bitmap.Get(2, 1), Argb(200, 1, 2, 3));
  EXPECT_EQ(face->Text("note"), "face");

  auto bmp = m.LoadPicture(ResourceKind::Bitmap, "Ch02");
  ASSERT_TRUE(bmp) << bmp.Error();
  // SmallBmp stores blue first, so x = 0 is blue and x = 1 is red.
  EXPECT_EQ(bmp->Get(0, 0), Rgb(0, 0, 255));
  EXPECT_EQ(bmp->Get(1, 0), Rgb(255, 0, 0));

  auto jpeg = m.LoadPicture(ResourceKind::Jpeg, "FonG");
  ASSERT_TRUE(jpeg) << jpeg.Error();
  EXPECT_EQ(jpeg->Dimensions(), (Size{5, 5}));

  // LoadAnimation finds a GIF resource by name alone. LoadPicture on the same GIF gives only the
  // first frame.
  auto gif = m.LoadAnimation("salute");
  ASSERT_TRUE(gif) << gif.Error();
  ASSERT_EQ(gif->frames.size(), 2u);
  EXPECT_EQ(gif->frames[1].delay_ms, 60);
  auto first = m.LoadPicture(ResourceKind::Gif, "Salute");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Get(0, 0), Rgb(30, 60, 90));

  auto hand = m.LoadCursor(ResourceKind::Cursor, "hand");
  ASSERT_TRUE(hand) << hand.Error();
  // The hotspot comes from the x,y "hotspot" text. A 16 x 16 picture is one frame of size 16.
  EXPECT_EQ(hand->hotspot, (Point{6, 1}));
  EXPECT_EQ(hand->frame_count, 1);
  EXPECT_EQ(hand->frame_size, 16);

  auto wait = m.LoadCursor(ResourceKind::AniCursor, "wait");
  ASSERT_TRUE(wait) << wait.Error();
  EXPECT_EQ(wait->hotspot, (Point{8, 8}));
  // The 48 x 16 strip splits into 48 / 16 = 3 square frames, and the delay text gives 120 ms.
  EXPECT_EQ(wait->frame_count, 3);
  EXPECT_EQ(wait->frame_size, 16);
  EXPECT_EQ(wait->delay_ms, 120);

  // A resource of the wrong format gives an error naming it, not a picture.
  auto wrong = m.LoadPicture(ResourceKind::RawData, "WOpenFo");
  EXPECT_FALSE(wrong);
  EXPECT_NE(wrong.Error().find("WOpenFo"), std::string::npos);
}

TEST(ResourceModule, DamagedModulesAreReportedNotFatal) {
  const Bytes good = BuildResourceModule(SampleEntries()).Value();
  Bytes cut = good;
  cut.resize(good.size() / 2);
  Bytes tail_cut = good;
  tail_cut.resize(good.size() - 5);
  // "not a zip" starts with a zip local header signature, but nothing valid follows it. Removing
  // the last 5 bytes cuts into the end record at the file's tail.
  for (const auto& [label, bytes] : std::vector<std::pair<const char*, Bytes>>{
           {"empty", {}},
           {"not a zip", {'P', 'K', 3, 4, 'n', 'o', 'p', 'e'}},
           {"cut in half", cut},
           {"end record cut", tail_cut}}) {
    // The name passed in must appear in the error, so the broken file can be identified.
    auto m = ResourceModule::OpenMemory(bytes, "Broken.dll");
    ASSERT_FALSE(m) << label;
    EXPECT_NE(m.Error().find("Broken.dll"), std::string::npos) << label << ": " << m.Error();
  }

  // An entry whose compressed data is damaged: the module opens, that entry reads as an error,
  // and the other entries are still there.
  Bytes body(4000);
  std::uint32_t seed = 12345;
  // Pseudo-random letters from a fixed linear congruential seed. They keep the entry long rather
  // than shrinking to a few bytes, and they are the same on each run.
  for (auto& byte : body) byte = std::uint8_t('a' + (seed = seed * 1103515245u + 12345u) % 26);
  Bytes module = BuildResourceModule({{"RCDATA/Long", body}, {"RCDATA/Short", {'o', 'k'}}}).Value();
  // A zip local header is 30 fixed bytes plus the entry name. The data is taken to start right
  // after it, and bytes 20 to 59 of it are flipped.
  const std::size_t data_at =
      30 + std::string("RCDATA/Long").size();  // the first local header's data
  for (std::size_t i = data_at + 20; i < data_at + 60; ++i) module[i] ^= 0xA5;
  auto m = ResourceModule::OpenMemory(module);
  ASSERT_TRUE(m) << m.Error();
  auto damaged = m->Read(ResourceKind::RawData, "Long");
  EXPECT_FALSE(damaged);
  // The error says "damaged" rather than "not found", and the other entry still reads.
  EXPECT_NE(damaged.Error().find("damaged"), std::string::npos) << damaged.Error();
  EXPECT_TRUE(m->Read(ResourceKind::RawData, "Short"));
}

TEST(ResourceModule, EmptyModuleHoldsNothing) {
  // A default-constructed module holds no entries.
  const ResourceModule m;
  EXPECT_EQ(m.Count(), 0u);
  EXPECT_FALSE(m.Read(ResourceKind::RawData, "Anything"));
}

// Runs a test body in a fresh folder tree <tmp>/top/game and restores the working folder.
class LibraryFolders : public ::testing::Test {
 protected:
  // The folder name carries the process id so separate test processes do not share it. Leftovers
  // are removed before use.
  void SetUp() override {
    saved_ = fs::current_path();
    root_ = fs::temp_directory_path() / ("meldora-res-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "top" / "game");
    fs::current_path(root_ / "top" / "game");
  }
  // The working folder is restored before the tree is removed, so later tests do not run in a
  // deleted folder.
  void TearDown() override {
    fs::current_path(saved_);
    fs::remove_all(root_);
  }
  static void Write(const fs::path& p, const Bytes& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // A module with one raw-data entry named name, so a test can tell which copy of a library was
  // found.
  static Bytes ModuleWith(const char* name) {
    return BuildResourceModule({{std::string("RCDATA/") + name, {'1'}}}).Value();
  }
  fs::path saved_, root_;
};

// Libraries are looked for only in the program's own places, never in the current folder or
// the one above it (a program started from anywhere would load a library planted there).
TEST_F(LibraryFolders, TheProgramsPlacesInTheirOrderAndNeverTheCurrentFolder) {
  // Copies are planted in the current folder and its parent. With no folders set, neither copy is
  // found.
  Write("QovCGraph1.dll", ModuleWith("Here"));
  Write(root_ / "top" / "QovCGraph1.dll", ModuleWith("Above"));
  EXPECT_FALSE(LibraryPresent("QovCGraph1.dll"));
  EXPECT_FALSE(FindLibrary("QovCGraph1.dll"));

  fs::create_directories(root_ / "bin");
  fs::create_directories(root_ / "share");
  fs::create_directories(root_ / "data");
  // The library folder setting is shared state that later calls read, so Reset's destructor clears
  // it however the test ends.
  SetLibraryFolders({root_ / "bin", root_ / "share", root_ / "data"});
  struct Reset {
    ~Reset() { SetLibraryFolders({}); }
  } reset;
  EXPECT_FALSE(LibraryPresent("QovCGraph1.dll"));
  // Copies are added from the last folder to the first. Each new copy takes over, so earlier
  // folders win.
  Write(root_ / "data" / "QovCGraph1.dll", ModuleWith("Downloaded"));
  EXPECT_TRUE(LibraryPresent("QovCGraph1.dll"));
  EXPECT_TRUE(FindLibrary("QovCGraph1.dll")->Contains(ResourceKind::RawData, "Downloaded"));
  Write(root_ / "share" / "QovCGraph1.dll", ModuleWith("Installed"));
  EXPECT_TRUE(FindLibrary("QovCGraph1.dll")->Contains(ResourceKind::RawData, "Installed"));
  Write(root_ / "bin" / "QovCGraph1.dll", ModuleWith("Beside"));
  EXPECT_TRUE(FindLibrary("QovCGraph1.dll")->Contains(ResourceKind::RawData, "Beside"));
  EXPECT_FALSE(LibraryPresent("QovCVoice3.dll"));
}

TEST_F(LibraryFolders, DamagedLibraryIsPassedOverAndReported) {
  fs::create_directories(root_ / "bin");
  fs::create_directories(root_ / "data");
  SetLibraryFolders({root_ / "bin", root_ / "data"});
  struct Reset {
    ~Reset() { SetLibraryFolders({}); }
  } reset;
  // A damaged copy is not returned, and problems names it.
  Write(root_ / "bin" / "QovBackG03.dll", {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});
  std::string problems;
  EXPECT_FALSE(FindLibrary("QovBackG03.dll", &problems));
  EXPECT_NE(problems.find("QovBackG03.dll"), std::string::npos) << problems;
  // An empty file is treated as no library.
  Write(root_ / "bin" / "QovCVoice3.dll", {});  // a download that never arrived
  EXPECT_FALSE(FindLibrary("QovCVoice3.dll"));

  // The damaged copy in bin no longer hides the good one in data, but problems still reports it.
  Write(root_ / "data" / "QovBackG03.dll", ModuleWith("Downloaded"));
  problems.clear();
  auto lib = FindLibrary("QovBackG03.dll", &problems);
  ASSERT_TRUE(lib);
  EXPECT_TRUE(lib->Contains(ResourceKind::RawData, "Downloaded"));
  EXPECT_FALSE(problems.empty());
}

TEST(ModuleWriter, PackingIsDeterministicAndOrderFree) {
  auto entries = SampleEntries();
  auto a = BuildResourceModule(entries);
  // Packing the reversed list must give identical bytes, so entry order has no effect.
  std::reverse(entries.begin(), entries.end());
  auto b = BuildResourceModule(entries);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a.Value(), b.Value());
  // Two entries with the same name are refused.
  EXPECT_FALSE(BuildResourceModule({{"RCDATA/Twice", {'1'}}, {"RCDATA/Twice", {'2'}}}));
}

// The fixture provides a fresh working folder for stage and out.res.
TEST_F(LibraryFolders, ToolPacksAFolder) {
  fs::create_directories("stage/RCDATA");
  fs::create_directories("stage/CURSOR");
  Write("stage/RCDATA/Song", {'M', 'T', 'h', 'd'});
  Write("stage/CURSOR/Hand", Png(Bitmap(2, 2)));
  // Files outside kind folders are skipped, so the module holds 2 entries.
  Write("stage/stray.txt", {'?'});
  // The tool runs as a separate program. Its error output is discarded and only its exit status is
  // checked.
  const std::string tool = std::string(MELDORA_BINARY_DIR) + "/bin/meldora-mkres";
  ASSERT_EQ(std::system((tool + " out.res stage 2>/dev/null").c_str()), 0);
  auto m = ResourceModule::OpenFile("out.res");
  ASSERT_TRUE(m) << m.Error();
  EXPECT_EQ(m->Count(), 2u);
  EXPECT_EQ(m->Read(ResourceKind::RawData, "song").Value(), (Bytes{'M', 'T', 'h', 'd'}));
  EXPECT_TRUE(m->Contains(ResourceKind::Cursor, "Hand"));
  // A missing source folder must give a non-zero exit status.
  EXPECT_NE(std::system((tool + " out.res missing-folder 2>/dev/null").c_str()), 0);
}

TEST(ProgramResources, HoldTheTestPicture) {
  const ResourceModule& own = ProgramResources();
  auto picture = own.LoadPicture(ResourceKind::RawData, "TestPicture");
  ASSERT_TRUE(picture) << picture.Error();
  EXPECT_EQ(picture->Dimensions(), (Size{16, 16}));
  // ProgramResources returns the same object on each call.
  EXPECT_EQ(&own, &ProgramResources());
}

}  // namespace
}  // namespace meldora
