// The pack's picture size index, as the engine reads it: every picture of the
// pack at the size it decodes to, so a placeholder stands where it would.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/picture_sizes.h"
#include "size_index.h"
#include "support.h"

using assettest::manifest;
using assettest::packPath;

TEST(SizeIndex, StatesEveryPictureOfThePackAtTheSizeItDecodesTo) {
  std::ifstream in(std::string(TIDYMOOR_ASSET_DIR) + "/" + moor::PictureSizes::kIndexFile, std::ios::binary);
  ASSERT_TRUE(in) << "the pack has no size index";
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  int bad = -1;
  const auto sizes = moor::PictureSizes::parse(text, &bad);
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(std::string(assetgen::kSizeIndexFile), moor::PictureSizes::kIndexFile) << "the generator and the engine name it alike";
  size_t pictures = 0;
  for (const auto& a : manifest().assets) {
    if (assetgen::fileFamily(a.name) != "picture") continue;
    ++pictures;
    auto it = sizes.find(a.name);
    ASSERT_NE(it, sizes.end()) << a.name << " is not in the index";
    assettest::Png png(packPath(a));
    ASSERT_TRUE(png.ok()) << a.name;
    EXPECT_EQ(it->second, moor::Size(float(png.width()), float(png.height()))) << a.name;
  }
  EXPECT_EQ(sizes.size(), pictures) << "the index names only the pack's pictures";
}
