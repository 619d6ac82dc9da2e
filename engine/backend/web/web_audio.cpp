#include "web_audio.h"

#include <emscripten.h>

#include <cstdlib>

// The audio engine lives on Module.tmAudio; each call below is one step of it.
// Decoding is asynchronous: a sound asked for before its file is decoded starts
// once it is, unless it was stopped (or its music replaced) in the meantime.
// Nothing starts while the browser keeps the context asleep (until the first
// touch): a short effect asked for then is let go, as it would be over by the
// time anyone could hear it; the music and looping effects begin once the
// context runs.
EM_JS(void, tm_audio_init, (), {
    if (Module.tmAudio) return;
    var Ctx = window.AudioContext || window.webkitAudioContext;
    var a = {
        ctx: null, buffers: {}, music: null, musicVolume: 1, effects: {}, effectsPaused: false,
        started: 0, startedAsleep: 0, letGo: 0, failed: 0, decoded: 0
    };
    Module.tmAudio = a;
    if (!Ctx) return;
    try { a.ctx = new Ctx(); } catch (e) { a.ctx = null; return; }
    a.musicGain = a.ctx.createGain();
    a.musicGain.connect(a.ctx.destination);
    a.awake = function() { return a.ctx.state === "running"; };
    // Browsers let a page make sound only after the person has touched it.
    var wake = function() {
        if (a.ctx.state === "suspended") a.ctx.resume().catch(function() {});
    };
    ["touchend", "mousedown", "keydown", "pointerup"].forEach(function(t) {
        window.addEventListener(t, wake, true);
    });
    a.ctx.addEventListener("statechange", function() {
        if (!a.awake()) return;
        ["touchend", "mousedown", "keydown", "pointerup"].forEach(function(t) {
            window.removeEventListener(t, wake, true);
        });
        // What waited for the context: the music, looping effects.
        var m = a.music;
        if (m && m.buffer && !m.source && !m.paused) a.beginMusic(m);
        Object.keys(a.effects).forEach(function(id) {
            var e = a.effects[id];
            if (e.buffer && !e.source && !e.paused) e.begin();
        });
    });
    // A sound of the pack not here yet is asked for first and plays once it is.
    a.buffer = function(path) {
        if (a.buffers[path]) return a.buffers[path];
        var here = Module.tmPack ? Module.tmPack.whenHere(path) : Promise.resolve();
        var p = here.then(function() {
            return new Promise(function(resolve, reject) {
                var bytes = FS.readFile(path);
                var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
                a.ctx.decodeAudioData(copy, function(b) { a.decoded++; resolve(b); }, function(e) { reject(e); });
            });
        });
        p.catch(function() { a.failed++; });
        a.buffers[path] = p;
        return p;
    };
    // Starts `buf` at `offset` seconds through `node`; returns the source.
    a.start = function(buf, node, loop, rate, offset) {
        var s = a.ctx.createBufferSource();
        s.buffer = buf;
        s.loop = loop;
        s.playbackRate.value = rate;
        s.connect(node);
        s.start(0, loop ? offset % buf.duration : Math.min(offset, buf.duration));
        a.started++;
        if (!a.awake()) a.startedAsleep++;
        return s;
    };
    a.beginMusic = function(m) {
        if (!m.loop && m.offset >= m.buffer.duration) return;
        m.source = a.start(m.buffer, a.musicGain, m.loop, 1, m.offset);
        m.startedAt = a.ctx.currentTime;
    };
});

EM_JS(void, tm_audio_play_music, (const char* pathPtr, int loop), {
    var a = Module.tmAudio;
    if (!a.ctx) return;
    var path = UTF8ToString(pathPtr);
    if (a.music && a.music.source) { try { a.music.source.stop(); } catch (e) {} }
    a.music = null;
    if (!path) return;  // a missing file: silence, as the desktop does
    var m = { path: path, loop: !!loop, source: null, buffer: null, startedAt: 0, offset: 0, paused: false };
    a.music = m;
    a.buffer(path).then(function(buf) {
        if (a.music !== m) return;
        m.buffer = buf;
        if (!m.paused && a.awake()) a.beginMusic(m);
    }, function() {});
});

EM_JS(void, tm_audio_pause_music, (), {
    var a = Module.tmAudio;
    var m = a.music;
    if (!m || m.paused) return;
    m.paused = true;
    if (m.source) {
        // Offsets add up over several pauses: 3 s played, a pause, then 4 s more gives 7. Music
        // runs at rate 1, so clock time equals buffer time.
        m.offset += (a.ctx.currentTime - m.startedAt);
        try { m.source.stop(); } catch (e) {}
        m.source = null;
    }
});

EM_JS(void, tm_audio_resume_music, (), {
    var a = Module.tmAudio;
    var m = a.music;
    if (!m || !m.paused) return;
    m.paused = false;
    if (m.buffer && a.awake()) a.beginMusic(m);
});

// The gain node belongs to the engine, not to a track, so the volume carries over to the next
// music.
EM_JS(void, tm_audio_music_volume, (float v), {
    var a = Module.tmAudio;
    a.musicVolume = v;
    if (a.musicGain) a.musicGain.gain.value = v;
});

EM_JS(void, tm_audio_play_effect, (int id, const char* pathPtr, int loop, float pitch, float pan, float gain), {
    var a = Module.tmAudio;
    if (!a.ctx) return;
    // Over before anyone could hear it: not kept for later.
    if (!loop && !a.awake()) { a.letGo++; return; }
    var path = UTF8ToString(pathPtr);
    var e = { loop: !!loop, rate: pitch > 0 ? pitch : 1, source: null, buffer: null, startedAt: 0, offset: 0,
              paused: a.effectsPaused, node: null };
    var g = a.ctx.createGain();
    g.gain.value = gain;
    var out = g;
    if (a.ctx.createStereoPanner && pan) {
        var p = a.ctx.createStereoPanner();
        p.pan.value = Math.max(-1, Math.min(1, pan));
        g.connect(p);
        out = p;
    }
    out.connect(a.ctx.destination);
    e.node = g;
    e.out = out;
    a.effects[id] = e;
    var done = function() {
        if (a.effects[id] === e && !e.paused) { out.disconnect(); delete a.effects[id]; }
    };
    e.begin = function() {
        e.source = a.start(e.buffer, g, e.loop, e.rate, e.offset);
        e.startedAt = a.ctx.currentTime;
        if (!e.loop) e.source.onended = done;
    };
    a.buffer(path).then(function(buf) {
        if (a.effects[id] !== e) return;
        e.buffer = buf;
        if (e.paused) return;
        if (a.awake()) e.begin();
        else if (!e.loop) { a.letGo++; done(); }
    }, function() { if (a.effects[id] === e) delete a.effects[id]; });
});

// Removing the entry is also what cancels an effect still being decoded, since its callback looks
// for itself under the id. An unknown or finished id does nothing.
EM_JS(void, tm_audio_stop_effect, (int id), {
    var a = Module.tmAudio;
    var e = a.effects[id];
    if (!e) return;
    delete a.effects[id];
    if (e.source) { e.source.onended = null; try { e.source.stop(); } catch (x) {} }
    e.out.disconnect();
});

EM_JS(void, tm_audio_stop_all, (), {
    var a = Module.tmAudio;
    Object.keys(a.effects).forEach(function(id) {
        // Object.keys took a snapshot of the ids, so entries can be deleted during the walk.
        var e = a.effects[id];
        delete a.effects[id];
        if (e.source) { e.source.onended = null; try { e.source.stop(); } catch (x) {} }
        e.out.disconnect();
    });
});

EM_JS(void, tm_audio_pause_all, (), {
    var a = Module.tmAudio;
    a.effectsPaused = true;
    Object.keys(a.effects).forEach(function(id) {
        var e = a.effects[id];
        if (e.paused) return;
        e.paused = true;
        if (e.source) {
            // The offset is in seconds of the buffer, so clock time is scaled by the rate: 2 s at
            // rate 1.5 moves it by 3 s.
            e.offset += (a.ctx.currentTime - e.startedAt) * e.rate;
            // The ended event arrives after stop() returns. Left in place, the handler could run
            // after a quick resume and remove an effect that is playing again.
            e.source.onended = null;
            try { e.source.stop(); } catch (x) {}
            e.source = null;
        }
    });
});

EM_JS(void, tm_audio_resume_all, (), {
    var a = Module.tmAudio;
    a.effectsPaused = false;
    Object.keys(a.effects).forEach(function(id) {
        var e = a.effects[id];
        if (!e.paused) return;
        e.paused = false;
        if (!e.buffer) return;
        if (!e.loop && e.offset >= e.buffer.duration) {
            e.out.disconnect();
            delete a.effects[id];
            return;
        }
        if (a.awake()) e.begin();
    });
});

EM_JS(char*, tm_audio_describe, (), {
    var a = Module.tmAudio || {};
    var m = a.music;
    var playing = 0;
    Object.keys(a.effects || {}).forEach(function(id) { if (a.effects[id].source) playing++; });
    var s = JSON.stringify({
        context: a.ctx ? a.ctx.state : "none",
        music: m ? m.path : "",
        musicPlaying: !!(m && m.source),
        musicVolume: a.musicVolume,
        started: a.started || 0,
        startedAsleep: a.startedAsleep || 0,
        letGo: a.letGo || 0,
        decoded: a.decoded || 0,
        failed: a.failed || 0,
        effectsPlaying: playing
    });
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

namespace moor::web {

WebAudio::WebAudio() { tm_audio_init(); }

void WebAudio::playMusic(const std::string& name, const std::string& path, bool loop) {
    tm_audio_play_music(path.c_str(), loop ? 1 : 0);  // an empty path (a missing file) stops the music
}
void WebAudio::pauseMusic() { tm_audio_pause_music(); }
void WebAudio::resumeMusic() { tm_audio_resume_music(); }
void WebAudio::setMusicVolume(float v) { tm_audio_music_volume(v); }

void WebAudio::playEffect(uint32_t id, const std::string& name, const std::string& path, bool loop, float pitch,
                          float pan, float gain) {
    // Unlike music, where an empty path silences the current track, a missing effect file leaves
    // everything as it is.
    if (path.empty()) return;
    tm_audio_play_effect(int(id), path.c_str(), loop ? 1 : 0, pitch, pan, gain);
}
void WebAudio::stopEffect(uint32_t id) { tm_audio_stop_effect(int(id)); }
void WebAudio::stopAllEffects() { tm_audio_stop_all(); }
void WebAudio::pauseAllEffects() { tm_audio_pause_all(); }
void WebAudio::resumeAllEffects() { tm_audio_resume_all(); }
// Effects are dropped but music is only paused, which also keeps a track still being decoded from
// starting. The audio context stays open.
void WebAudio::shutdown() {
    tm_audio_stop_all();
    tm_audio_pause_music();
}

std::string WebAudio::describe() {
    char* p = tm_audio_describe();
    // The text is copied before the JavaScript side's buffer is freed; a null pointer gives an
    // empty JSON object, and free() accepts null.
    std::string s = p ? p : "{}";
    std::free(p);
    return s;
}

}  // namespace moor::web
