// assetgen: builds the game's asset pack from the manifest.
//
//   assetgen --manifest FILE --out DIR --font TTF [--static DIR] [--jobs N]
//            [--stamp FILE] [--only NAME[,NAME...]]
//   assetgen --manifest FILE --out DIR --font TTF --contact-sheet FILE
//            [--folder NAME] [--only NAME[,NAME...]]
//   assetgen --font TTF --web-icons DIR
//
// Every output depends only on its manifest row, so the pack is the same
// byte for byte on every run.
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "gen.h"
#include "kinds.h"
#include "manifest.h"
#include "paint.h"
#include "size_index.h"
#include "web_icons.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace assetgen {

const std::map<std::string, DrawFn>& drawTable() {
  static const std::map<std::string, DrawFn> table = {
      {"background", drawBackground},   {"closeup-bg", drawCloseupBg},
      {"dim", drawDim},                 {"panel", drawPanel},
      {"button", drawButton},           {"text-word", drawTextWord},
      {"arrow", drawArrow},             {"hand", drawHand},
      {"place", drawPlace},             {"board", drawBoard},
      {"character", drawCharacter},     {"particle-texture", drawParticleTexture},
      {"dot", drawDot},                 {"grass-strip", drawGrassStrip},
      {"rubbish", drawRubbish},         {"stain", drawStain},
      {"water", drawWater},             {"foam", drawFoam},
      {"drop", drawDrop},               {"cobweb", drawCobweb},
      {"tool", drawTool},               {"shelf-item", drawItem},
      {"object", drawObject},           {"bin", drawBin},
      {"germ", drawGerm},               {"wire", drawWire},
      {"pipe", drawPipe},               {"water-level", drawWaterLevel},
      {"trace", drawTrace},             {"slots", drawSlots},
      {"scratch", drawScratch},         {"dent", drawDent},
      {"cat", drawCat},                 {"cat-tail", drawCatTail},
      {"cat-eyes", drawCatEyes},        {"cloth", drawCloth},
      {"outline", drawOutline},         {"book-thumb", drawBookThumb},
      {"crayon", drawCrayon},           {"crayon-cap", drawCrayonCap},
      {"puzzle-picture", drawPuzzlePicture}, {"puzzle-piece", drawPuzzlePiece},
      {"puzzle-outline", drawPuzzleOutline},
      {"app-icon", drawAppIcon},
  };
  return table;
}

// Written whole beside the file, then renamed over it: never half a file.
bool writeFile(const std::string& path, const void* data, size_t size, std::string& err) {
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    if (!o) {
      err = "cannot write " + tmp.string();
      return false;
    }
    o.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!o) {
      err = "cannot write " + tmp.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    err = "cannot rename " + tmp.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace assetgen

namespace {

struct Options {
  std::string manifest, out, font, staticDir, stamp, contactSheet, folder;
  std::set<std::string> only;
  int jobs = 1;
  std::string webIcons;  // the page's icons, into this folder
};

// Reads the whole source into memory and hands it to writeFile, so copied assets get the same
// write-then-rename treatment as generated ones.
bool copyFile(const fs::path& from, const fs::path& to, std::string& err) {
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    err = "cannot read " + from.string();
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string data = ss.str();
  return writeFile(to, data.data(), data.size(), err);
}

bool makePicture(const Asset& a, const Options& opt, const fs::path& path, std::string& err) {
  auto it = drawTable().find(a.kind);
  if (it == drawTable().end()) {
    err = "unknown picture kind '" + a.kind + "'";
    return false;
  }
  std::string png;
  return paintPng(a.width, a.height, a.name, opt.font, [&](Paint& p) { it->second(p, a); }, png, err) &&
         writeFile(path, png.data(), png.size(), err);
}

// The kind is tested before the extension, so a "static" row named x.png is copied and not drawn.
// The target folder must exist; main creates it before the workers start.
bool makeAsset(const Asset& a, const Options& opt, std::string& err) {
  fs::path dir = fs::path(opt.out) / a.folder;
  fs::path path = dir / a.name;
  const std::string family = fileFamily(a.name);
  if (a.kind == "static") return copyFile(fs::path(opt.staticDir) / a.folder / a.name, path, err);
  if (a.kind == "font") {
    if (family != "font") {
      err = "a font row must name a .ttf file";
      return false;
    }
    return copyFile(opt.font, path, err);
  }
  if (family == "picture") return makePicture(a, opt, path, err);
  if (family == "particle") {
    std::string xml = particlePlist(a, err);
    // An empty string counts as failure, and the && then skips the write.
    return !xml.empty() && writeFile(path, xml.data(), xml.size(), err);
  }
  if (family == "sound") {
    // Synthesis and encoder must get the same rate, or the sound would play at the wrong pitch and
    // length.
    const int rate = 44100;
    std::vector<float> pcm = synthesize(a, rate, err);
    if (pcm.empty()) return false;
    std::vector<uint8_t> mp3;
    const int kbps = a.str("voice") == "music" ? 128 : 96;
    if (!encodeMp3(pcm, rate, kbps, mp3, err)) return false;
    return writeFile(path, mp3.data(), mp3.size(), err);
  }
  err = "no generator for '" + a.name + "' (kind '" + a.kind + "')";
  return false;
}

int usage() {
  std::cerr << "usage: assetgen --manifest FILE --out DIR --font TTF [--static DIR] [--jobs N]\n"
               "                [--stamp FILE] [--only NAME[,NAME...]]\n"
               "       assetgen --manifest FILE --out DIR --font TTF --contact-sheet FILE\n"
               "                [--folder NAME] [--only NAME[,NAME...]]\n"
               "       assetgen --font TTF --web-icons DIR\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) return false;
      dst = argv[++i];
      return true;
    };
    std::string v;
    bool ok = true;
    if (arg == "--manifest") ok = value(opt.manifest);
    else if (arg == "--out") ok = value(opt.out);
    else if (arg == "--font") ok = value(opt.font);
    else if (arg == "--static") ok = value(opt.staticDir);
    else if (arg == "--stamp") ok = value(opt.stamp);
    else if (arg == "--contact-sheet") ok = value(opt.contactSheet);
    else if (arg == "--folder") ok = value(opt.folder);
    else if (arg == "--web-icons") ok = value(opt.webIcons);
    else if (arg == "--jobs") {
      ok = value(v);
      opt.jobs = std::max(1, std::atoi(v.c_str()));
    } else if (arg == "--only") {
      ok = value(v);
      std::stringstream ss(v);
      std::string n;
      while (std::getline(ss, n, ',')) opt.only.insert(n);
    } else {
      std::cerr << "assetgen: unknown argument '" << arg << "'\n";
      return usage();
    }
    if (!ok) return usage();
  }
  if (!opt.webIcons.empty() && !opt.font.empty()) {
    std::string err;
    if (writeWebIcons(opt.webIcons, opt.font, err)) return 0;
    std::cerr << "assetgen: " << err << "\n";
    return 1;
  }
  if (opt.manifest.empty() || opt.out.empty() || opt.font.empty()) return usage();

  Manifest m = loadManifest(opt.manifest);
  if (!m.ok()) {
    for (const std::string& e : m.errors) std::cerr << e << "\n";
    return 1;
  }

  if (!opt.contactSheet.empty()) {
    Manifest shown;
    for (const Asset& a : m.assets) {
      if ((opt.only.empty() || opt.only.count(a.name)) && (opt.folder.empty() || a.folder == opt.folder))
        shown.assets.push_back(a);
    }
    std::string err;
    if (!writeContactSheet(shown, opt.out, opt.font, opt.contactSheet, err)) {
      std::cerr << "assetgen: " << err << "\n";
      return 1;
    }
    return 0;
  }

  std::vector<const Asset*> todo;
  for (const Asset& a : m.assets) {
    if (opt.only.empty() || opt.only.count(a.name)) todo.push_back(&a);
  }
  std::error_code ec;
  for (const std::string& f : assetFolders()) {
    fs::create_directories(fs::path(opt.out) / f, ec);
    if (ec) {
      std::cerr << "assetgen: cannot create " << (fs::path(opt.out) / f).string() << ": " << ec.message() << "\n";
      return 1;
    }
  }

  std::atomic<size_t> next{0};
  std::mutex errMutex;
  std::vector<std::string> errors;
  auto worker = [&] {
    for (size_t i = next++; i < todo.size(); i = next++) {
      const Asset& a = *todo[i];
      std::string err;
      bool ok = false;
      try {
        ok = makeAsset(a, opt, err);
      } catch (const std::exception& e) {
        err = e.what();
      }
      if (!ok) {
        std::lock_guard<std::mutex> lock(errMutex);
        errors.push_back(opt.manifest + ":" + std::to_string(a.line) + ": " + a.name + ": " + err);
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < opt.jobs; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();

  if (!errors.empty()) {
    std::sort(errors.begin(), errors.end());
    for (const std::string& e : errors) std::cerr << e << "\n";
    return 1;
  }
  // The index covers the whole manifest, also when --only made a part of the pack.
  {
    std::string err, text = sizeIndex(m);
    if (!writeFile(fs::path(opt.out) / kSizeIndexFile, text.data(), text.size(), err)) {
      std::cerr << "assetgen: " << err << "\n";
      return 1;
    }
  }
  if (!opt.stamp.empty()) {
    std::string err, text = std::to_string(todo.size()) + " assets\n";
    if (!writeFile(opt.stamp, text.data(), text.size(), err)) {
      std::cerr << "assetgen: " << err << "\n";
      return 1;
    }
  }
  return 0;
}
