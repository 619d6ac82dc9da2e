// The jigsaw pieces really are the picture cut up: placed on their targets
// at the play screen's scale they rebuild it.
#include <gtest/gtest.h>

#include <cmath>

#include "support.h"

namespace {

// Renders the placed pieces (or the picture) into a screen-sized surface.
struct Canvas {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
  cairo_t* cr = cairo_create(s);
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
  void put(const assettest::Png& png, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, 768 - y);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -png.width() / 2.0, -png.height() / 2.0);
    cairo_set_source_surface(cr, png.s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  uint32_t at(int x, int y) {
    cairo_surface_flush(s);
    return *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4);
  }
};

int channel(uint32_t px, int shift) { return static_cast<int>((px >> shift) & 0xff); }

}  // namespace

class Jigsaw : public ::testing::TestWithParam<int> {};

TEST_P(Jigsaw, PlacedPiecesRebuildThePicture) {
  const int puzzle = GetParam();
  const int count = puzzle <= 3 ? 6 : 9, image = puzzle <= 3 ? puzzle : puzzle - 3;
  const auto& full = assettest::row("Puzzle_Full" + std::to_string(puzzle) + ".png");
  const auto& first = assettest::row("Puzzle" + std::to_string(count) + "_" + std::to_string(image) + "_1.png");
  std::vector<std::pair<double, double>> targets = first.points("targets");
  ASSERT_EQ(targets.size(), static_cast<size_t>(count));

  Canvas pieces, picture;
  for (int k = 1; k <= count; ++k) {
    assettest::Png png(assettest::packPath(assettest::row("Puzzle" + std::to_string(count) + "_" +
                                                           std::to_string(image) + "_" + std::to_string(k) + ".png")));
    ASSERT_TRUE(png.ok());
    pieces.put(png, targets[k - 1].first, targets[k - 1].second, 0.9);
  }
  assettest::Png png(assettest::packPath(full));
  ASSERT_TRUE(png.ok());
  picture.put(png, 634, 411, 0.9);

  // Compare inside the picture, a little in from its edge.
  const int x0 = static_cast<int>(634 - full.width * 0.45) + 3, x1 = static_cast<int>(634 + full.width * 0.45) - 3;
  const int y0 = static_cast<int>(768 - 411 - full.height * 0.45) + 3, y1 = static_cast<int>(768 - 411 + full.height * 0.45) - 3;
  long n = 0, holes = 0;
  double diff = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2, ++n) {
      uint32_t a = pieces.at(x, y), b = picture.at(x, y);
      if (channel(a, 24) < 128) ++holes;
      for (int sh : {0, 8, 16}) diff += std::abs(channel(a, sh) - channel(b, sh));
    }
  // Cut edges are drawn lighter and antialiased; everything else matches.
  EXPECT_LT(holes, n / 100) << "pieces leave gaps";
  EXPECT_LT(diff / (3.0 * n), 6.0) << "pieces do not line up with the picture";
}

INSTANTIATE_TEST_SUITE_P(AllPuzzles, Jigsaw, ::testing::Range(1, 7));

TEST(JigsawPieces, EachPieceIsOneSmallPartOfThePicture) {
  // A piece covers about one cell of its grid, not the whole picture.
  for (int count : {6, 9}) {
    const auto& p = assettest::row("Puzzle" + std::to_string(count) + "_1_1.png");
    assettest::Png png(assettest::packPath(p));
    ASSERT_TRUE(png.ok());
    long opaque = 0;
    for (int y = 0; y < png.height(); ++y)
      for (int x = 0; x < png.width(); ++x) opaque += png.alpha(x, y) > 128;
    const double cell = 720.0 * 590.0 / count;
    EXPECT_GT(opaque, cell * 0.7) << count;
    EXPECT_LT(opaque, cell * 1.4) << count;
  }
}
