/*
 * Encodes mono float samples as a constant-bitrate MP3 held in memory. Two versions of encodeMp3
 * share one signature and the conversion to 16 bits, and a macro picks one at build time: the
 * first calls libmp3lame, the second runs the lame command on temporary files. Both ask for mono,
 * the same quality level and the caller's bitrate. On failure they return false and set error, and
 * out should not be used then.
 */
#include <algorithm>
#include <cmath>
#include <mutex>

#include "gen.h"

#ifdef ASSETGEN_HAVE_LIBLAME
#include <lame/lame.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
extern char** environ;
#endif

namespace assetgen {
namespace {
std::vector<short> toPcm16(const std::vector<float>& samples) {
  std::vector<short> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // Clamping comes first because a sample beyond full scale would not fit in a short. 1.0
    // becomes 32767, -1.0 becomes -32767 and 1.5 also ends at 32767.
    float v = std::clamp(samples[i], -1.0f, 1.0f);
    pcm[i] = static_cast<short>(std::lrint(v * 32767.0f));
  }
  return pcm;
}
}  // namespace

#ifdef ASSETGEN_HAVE_LIBLAME

bool encodeMp3(const std::vector<float>& samples, int sampleRate, int kbps, std::vector<uint8_t>& out,
               std::string& error) {
  // LAME's one-time table set-up is not safe to race.
  static std::mutex lameMutex;
  // Held until return, so worker threads encode one at a time in this version.
  std::lock_guard<std::mutex> lock(lameMutex);
  lame_t gf = lame_init();
  if (!gf) {
    error = "lame_init failed";
    return false;
  }
  // All settings have to be made before lame_init_params, which works out the encoder's
  // configuration from them.
  lame_set_num_channels(gf, 1);
  lame_set_mode(gf, MONO);
  lame_set_in_samplerate(gf, sampleRate);
  lame_set_out_samplerate(gf, sampleRate);
  lame_set_brate(gf, kbps);
  lame_set_VBR(gf, vbr_off);
  lame_set_quality(gf, 5);
  lame_set_bWriteVbrTag(gf, 1);  // the Info frame lets decoders trim the padding
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    error = "lame_init_params failed";
    return false;
  }
  std::vector<short> pcm = toPcm16(samples);
  // This is LAME's worst-case output size: 44100 samples need 55125 + 7200 = 62325 bytes. The
  // fixed part also leaves room for the flush, which reuses the buffer.
  std::vector<unsigned char> buf(static_cast<size_t>(1.25 * pcm.size() + 7200));
  int n = lame_encode_buffer(gf, pcm.data(), nullptr, static_cast<int>(pcm.size()), buf.data(),
                             static_cast<int>(buf.size()));
  if (n < 0) {
    lame_close(gf);
    error = "lame_encode_buffer failed";
    return false;
  }
  out.assign(buf.begin(), buf.begin() + n);
  n = lame_encode_flush(gf, buf.data(), static_cast<int>(buf.size()));
  if (n < 0) {
    lame_close(gf);
    error = "lame_encode_flush failed";
    return false;
  }
  out.insert(out.end(), buf.begin(), buf.begin() + n);
  unsigned char tag[2880];
  // The Info frame is complete only after the flush. It overwrites the frame reserved for it at
  // the start of the stream, so nothing is inserted or moved.
  size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
  if (tagSize > 0 && tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());
  lame_close(gf);
  return true;
}

#else

// Without libmp3lame's headers, the lame command does the encoding.
bool encodeMp3(const std::vector<float>& samples, int sampleRate, int kbps, std::vector<uint8_t>& out,
               std::string& error) {
  std::vector<short> pcm = toPcm16(samples);
  char rawName[] = "/tmp/assetgen-XXXXXX";
  // mkstemp replaces the X's in rawName, which must therefore be a writable array. Only the name
  // is needed, so the descriptor is closed at once.
  int fd = mkstemp(rawName);
  if (fd < 0) {
    error = "cannot make a temporary file";
    return false;
  }
  close(fd);
  std::string raw = rawName, mp3 = raw + ".mp3";
  {
    // A plain 16-bit mono WAV: lame's file reader handles it on every build.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    std::ofstream o(raw, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 header bytes plus the samples. 44100
    // samples take 88200 bytes, so it is 88236.
    u32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    // Format 1 is plain PCM; the next field is the channel count.
    u16(o, 1);
    u16(o, 1);
    u32(o, static_cast<uint32_t>(sampleRate));
    u32(o, static_cast<uint32_t>(sampleRate * 2));
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, bytes);
    o.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
  }
  std::string bitrate = std::to_string(kbps);
  std::vector<std::string> args = {ASSETGEN_LAME_EXE, "--silent", "-m", "m", "-b", bitrate, "--cbr", "-q", "5",
                                   raw, mp3};
  // The pointers lead into the strings of args, which must stay unchanged until the process is
  // started. posix_spawn needs the closing null.
  std::vector<char*> argv;
  for (std::string& s : args) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  // Success means the command started, was waited for, ended normally and returned 0. The order
  // matters, as status is meaningful only after waitpid.
  bool ok = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 &&
            waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (ok) {
    std::ifstream in(mp3, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string data = ss.str();
    out.assign(data.begin(), data.end());
    ok = !out.empty();
  }
  // Both files are removed on success and failure alike. If lame wrote no MP3, that remove merely
  // fails.
  std::remove(raw.c_str());
  std::remove(mp3.c_str());
  if (!ok) error = "the lame command failed";
  return ok;
}

#endif

}  // namespace assetgen
