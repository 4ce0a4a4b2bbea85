// Every picture of the module, read back through the program's own resource module reader:
// the encodings the generators write (BMP, PNG with text chunks, JPEG, transparent GIF, cursor
// strips) must be ones the program can load.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "platform/resources.h"
#include "resource_files.h"

namespace meldora {
namespace {

std::optional<ResourceKind> KindOf(const std::string& folder) {
  return ResourceKindFromFolder(folder);
}

TEST(ProgramResourceReader, LoadsEveryManifestEntryAtItsSize) {
  auto module =
      ResourceModule::OpenFile(std::string(MELDORA_BINARY_DIR) + "/resources/meldora.res");
  ASSERT_TRUE(module.Ok()) << module.Error();
  auto manifest = testing::ReadManifest();
  ASSERT_FALSE(manifest.empty());
  for (const auto& e : manifest) {
    SCOPED_TRACE(e.kind + "/" + e.name);
    auto kind = KindOf(e.kind);
    ASSERT_TRUE(kind.has_value());
    // Look-up ignores letter case, as the program asks for some names in other spellings.
    std::string upper = e.name;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(module->Contains(*kind, upper));
    if (e.width < 0) {
      auto bytes = module->Read(*kind, e.name);
      ASSERT_TRUE(bytes.Ok()) << bytes.Error();
      EXPECT_FALSE(bytes->empty());
      continue;
    }
    if (*kind == ResourceKind::Gif) {
      auto anim = module->LoadAnimation(e.name);
      ASSERT_TRUE(anim.Ok()) << anim.Error();
      EXPECT_EQ(anim->width, e.width);
      EXPECT_EQ(anim->height, e.height);
      EXPECT_FALSE(anim->frames.empty());
      for (const auto& frame : anim->frames) EXPECT_GT(frame.delay_ms, 0);
    } else if (*kind == ResourceKind::Cursor || *kind == ResourceKind::AniCursor) {
      auto cursor = module->LoadCursor(*kind, e.name);
      ASSERT_TRUE(cursor.Ok()) << cursor.Error();
      EXPECT_EQ(cursor->frame_size, e.height);
      EXPECT_EQ(cursor->frame_count, e.width / e.height);
      EXPECT_TRUE(cursor->strip.HasAlpha());
      EXPECT_GE(cursor->hotspot.x, 0);
      EXPECT_LT(cursor->hotspot.x, cursor->frame_size);
      EXPECT_GE(cursor->hotspot.y, 0);
      EXPECT_LT(cursor->hotspot.y, cursor->frame_size);
      if (*kind == ResourceKind::AniCursor) {
        EXPECT_GT(cursor->delay_ms, 0);
      }
    } else {
      auto picture = module->LoadPicture(*kind, e.name);
      ASSERT_TRUE(picture.Ok()) << picture.Error();
      EXPECT_EQ(picture->Width(), e.width);
      EXPECT_EQ(picture->Height(), e.height);
      if (e.alpha) {
        EXPECT_TRUE(picture->HasAlpha());
      }
    }
  }
}

}  // namespace
}  // namespace meldora
