// The browser build for real: served on 127.0.0.1, driven in headless Chromium
// (software WebGL) with real touch and mouse events, checked by what the page
// shows and by the game's own dump.
//
// Picture tolerance: the references are the desktop's (tests/window/reference,
// SDL's software renderer). A pixel matches when each channel is within 8 of
// the reference, a picture when 99 % of its pixels do, as the desktop's own
// software run is held to: WebGL puts the pictures on the same pixels, and the
// tolerance leaves room for rounding in blending and for the few pixels that
// animate on their own (blinking eyes). A wrong screen, a map still moving or a
// place missing from it falls far below.
//
// The game's clock counts frames: ?hold=S stops it at second S for a
// screenshot, ?speed=N steps N game frames per animation frame so that a whole
// room plays in seconds. Waits are for conditions, with generous limits; the
// page is asked through the browser's own tools without a user gesture (probe).
//
// Network figures (the throttled case) are the page's own resource timing
// under the browser's network emulation; the desktop's times come from the
// native executable (TIDYMOOR_EXE) run headless on the same pack.
//
//   node web_test.mjs DIST_DIR REFERENCE_DIR [journey|mouse|lifecycle|...]...
import fs from 'node:fs';
import os from 'node:os';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';

const [dist, references, ...only] = process.argv.slice(2);
// The page people get, beside the test page `dist` (the same game without the hooks).
const shipped = process.env.TIDYMOOR_WEB_PAGE || path.join(path.dirname(dist), 'dist');
if (!dist || !references) {
  console.error('usage: node web_test.mjs DIST_DIR REFERENCE_DIR [case...]');
  process.exit(2);
}
if (!fs.existsSync(path.join(dist, 'index.html'))) {
  console.error(`no page in ${dist}: build it with bash web.sh`);
  process.exit(1);
}
const here = path.dirname(fileURLToPath(import.meta.url));
if (!fs.existsSync(path.join(here, 'node_modules', 'puppeteer-core'))) {
  console.error('puppeteer-core is not installed: bash tests/web/setup.sh');
  process.exit(1);
}
const {
  serve, launch, newPage, openPage, ready, reload, probe, status, dump, screens, throttle, until, untilTime,
  readPng, decodePng, writePng, screenshot, matchingShare, findNode, centreOf, touchDrag, runCases,
} = await import('./support.mjs');
const { PNG } = await import('pngjs');

const kTolerance = 8;
const kShare = 0.99;
const kKitchenDirty = 'LS_Kitchen_Dirt.png';
const kKitchenClean = 'LS_Kitchen_Clean.png';
const kSpeed = 20;                         // game frames per animation frame for the whole room
const kFrame = 1 / 60;
const kLoadingWait = 5.0;                  // the loading screen's five seconds
// An ordinary home connection, as the browser's network emulation makes it.
const kHomeNetwork = { down: 10e6, latency: 40 };
const kFirstFrameMs = 1500;
const kFirstFrameBytes = 1.5e6;

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tidymoor-webtest-'));
let keepScratch = false;

function expectLikeReference(shot, name) {
  const ref = readPng(path.join(references, name));
  const got = matchingShare(ref, shot, kTolerance);
  if (got < kShare) {
    writePng(path.join(scratch, `mismatch-${name}`), shot);
    keepScratch = true;
  }
  assert.ok(got >= kShare, `only ${(got * 100).toFixed(2)} % of the pixels are within ${kTolerance} of ${name} ` +
    `(the picture drawn: ${scratch}/mismatch-${name})`);
  return got;
}

// WEBTEST_TRACE=1 prints when each step starts (where a slow run spends its time).
const started = Date.now();
const mark = (what) => process.env.WEBTEST_TRACE && console.log(`  [${((Date.now() - started) / 1000).toFixed(1)} s] ${what}`);
const screenIs = (name) => async (p) => (await dump(p)).screen === name;

// The map at rest: it sweeps to its left end and back a screen's width (3 s),
// then stays; the strip's position unchanged for half a second of game time after that.
async function mapAtRest(page) {
  let last = null;
  let since = 0;
  let opened = null;
  mark('map open');
  return until(page, 'the map to come to rest', async (p) => {
    const [d, s] = await Promise.all([dump(p), status(p)]);
    if (d.screen !== 'LevelScreen') return false;
    if (opened === null) opened = s.time;
    if (s.time < opened + 3) return false;
    const x = d.globals.LyrX;
    if (last === null || Math.abs(x - last) > 0.01) { last = x; since = s.time; return false; }
    return s.time - since >= 0.5 ? d : false;
  }, { timeout: 30000, every: 50 });
}

async function tapPlayOnTheTitle(page, how, size) {
  await until(page, 'the title screen', screenIs('MainScreen'), { timeout: 60000 });
  // The play button has popped in by 9 s.
  const t = (await status(page)).time;
  await untilTime(page, Math.max(9.5, t));
  const play = findNode(await dump(page), 'MS_Play.png');
  assert.ok(play, 'the title screen shows its play button');
  const at = centreOf(play, size);
  mark(`play (${how})`);
  if (how === 'mouse') await page.mouse.click(at.x, at.y);
  else await page.touchscreen.tap(at.x, at.y);
  await until(page, 'the map after the play button', screenIs('LevelScreen'), { timeout: 30000 });
}

async function withBrowser(fn, args) {
  const { browser, close } = await launch(args);
  const log = [];
  try {
    await fn(browser, log);
  } catch (e) {
    keepScratch = true;
    fs.writeFileSync(path.join(scratch, 'page.log'), log.join('\n'));
    e.message += `\n(page log: ${scratch}/page.log)`;
    throw e;
  } finally {
    await close();
  }
}

// The kitchen from the map at rest: a finger drags the strip 300 pixels left
// and taps the kitchen where the map shows it. The dump of the map after the drag.
async function tapTheKitchenOnTheMap(page) {
  await mapAtRest(page);
  await touchDrag(page, { x: 700, y: 468 }, { x: 400, y: 468 }, 10, 50);
  await new Promise((r) => setTimeout(r, 300));
  const d = await dump(page);
  const kitchen = findNode(d, kKitchenDirty) || findNode(d, kKitchenClean);
  assert.ok(kitchen, 'the map shows the kitchen');
  const at = centreOf(kitchen);
  assert.ok(at.x > 0 && at.x < 1024 && at.y > 0 && at.y < 768, `the kitchen is off screen at ${at.x},${at.y}`);
  mark('kitchen');
  await page.touchscreen.tap(at.x, at.y);
  return d;
}

// The last screen of that name the page made, once it is shown.
async function shown(page, screen, timeout = 30000) {
  return until(page, `${screen} shown`, async (p) => {
    const all = await screens(p);
    const e = all.filter((x) => x.screen === screen).pop();
    return e && e.shown >= 0 ? e : false;
  }, { timeout, every: 50 });
}

// The kitchen plays with its own pictures: none drawn as a placeholder, none
// read before it had arrived.
async function kitchenPlaysWithItsPictures(page) {
  await until(page, 'the kitchen', screenIs('KitchenCleaning'), { timeout: 60000 });
  await untilTime(page, (await status(page)).time + 1.5, { timeout: 20000 });
  const s = await status(page);
  assert.deepEqual(s.placeholders, [], 'pictures drawn as placeholders');
  assert.equal(s.pack.stalls, 0, 'files read before they had arrived');
  const d = await dump(page);
  assert.ok((d.nodes || []).some((n) => n.picture === 'Kitchen_Bg.png' || /^Kitchen/.test(n.picture || '')),
    'the kitchen shows its pictures');
}

// The status once the whole pack is here.
const packComplete = (page, timeout = 120000) =>
  until(page, 'the whole pack', async (p) => { const s = await status(p); return s.pack.complete && s; },
    { timeout, every: 250 });

// The page is kept for offline use: its service worker is active, and every
// file of its build (the pack's and the page's own) is in that build's cache.
async function keptForOffline(page) {
  const s = await packComplete(page);
  const build = s.pack.build;
  await until(page, 'an active service worker', (p) => probe(p, 'navigator.serviceWorker.ready.then(() => true)'),
    { timeout: 30000 });
  const wanted = s.pack.files + ['index.html', 'tidymoor.js', 'tidymoor.wasm', 'pack.json', 'manifest.webmanifest'].length;
  await until(page, `every file of build ${build} kept`, (p) => probe(p, `caches.open('tidymoor-${build}')
    .then((c) => c.keys()).then((k) => k.length >= ${wanted})`), { timeout: 30000, every: 250 });
  return build;
}

// Seconds of game time until the desktop shows the title, from the native executable headless.
let desktopTitle = null;
function desktopTitleShown() {
  if (desktopTitle !== null) return desktopTitle;
  const exe = process.env.TIDYMOOR_EXE;
  assert.ok(exe && fs.existsSync(exe), 'TIDYMOOR_EXE names the desktop executable');
  const script = path.join(scratch, 'title.txt');
  const out = path.join(scratch, 'title.jsonl');
  fs.writeFileSync(script, 'wait 0.016666666666666666\ndump\n'.repeat(400));
  execFileSync(exe, ['--headless', '--script', script, '--dump', out, '--settings', path.join(scratch, 'title.xml')],
    { stdio: 'ignore' });
  const line = fs.readFileSync(out, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l))
    .find((d) => d.screen === 'MainScreen');
  assert.ok(line, 'the desktop showed no title');
  desktopTitle = line.time;
  return desktopTitle;
}

// A second build of the page in `to`: the page of `from` with Loading_Bg.png
// one flat colour, put together again (a new build name, pack index and worker).
function newBuild(from, to, rgb) {
  fs.cpSync(from, to, { recursive: true });
  const file = path.join(to, 'assets', 'NewRes', 'Loading_Bg.png');
  const old = readPng(file);
  const png = new PNG({ width: old.width, height: old.height });
  for (let i = 0; i < png.data.length; i += 4) png.data.set([...rgb, 255], i);
  writePng(file, png);
  const shell = path.join(here, '..', '..', 'engine', 'backend', 'web');
  execFileSync('python3', [path.join(shell, 'make_page.py'), '--dist', to, '--shell', path.join(shell, 'shell')],
    { stdio: 'ignore' });
  return JSON.parse(fs.readFileSync(path.join(to, 'pack.json'), 'utf8')).build;
}

const pixelAt = (png, x, y) => { const i = (y * png.width + x) * 4; return [png.data[i], png.data[i + 1], png.data[i + 2]]; };
const near = (a, b, tol) => a.every((v, k) => Math.abs(v - b[k]) <= tol);

// The first frame's time after navigation, with the files whose fetch ended
// before it (`files`, index.html first, and their bytes) and every fetch
// started by then (`started`), from the page's own resource timing.
async function firstFrame(page) {
  return until(page, 'the first frame', (p) => probe(p, `(() => {
    const f = performance.getEntriesByName('tidymoor:first-frame')[0];
    if (!f) return false;
    const nav = performance.getEntriesByType('navigation')[0];
    const name = (e) => e.name.replace(location.origin + '/', '');
    const all = performance.getEntriesByType('resource');
    const files = [{ name: 'index.html', bytes: nav.transferSize }]
      .concat(all.filter((e) => e.responseEnd <= f.startTime)
        .map((e) => ({ name: name(e), bytes: e.transferSize, from: Math.round(e.startTime), to: Math.round(e.responseEnd) })));
    const started = all.filter((e) => e.startTime <= f.startTime).map(name);
    return { ms: f.startTime, files, started, bytes: files.reduce((n, e) => n + e.bytes, 0) };
  })()`), { timeout: 60000, every: 50 });
}

// Pack files that are not the loading screen's.
const notLoadingScreen = (name) => /^assets\/(?!NewRes\/Loading_)/.test(name);

const cases = [
  // Real touches from the title to the kitchen; the demo plays the kitchen to its
  // end; a reload finds the kitchen clean on the map.
  ['journey: title, map, drag, kitchen, autoplay to the end, progress kept', () => withBrowser(async (browser, log) => {
    const server = await serve(dist);
    try {
      const page = await openPage(browser, `${server.url}index.html?hold=7&dump`, log);

      // Title screen at 7 s, as the desktop's reference.
      await until(page, 'the clock held at 7 s', async (p) => (await status(p)).held, { timeout: 60000 });
      await new Promise((r) => setTimeout(r, 200));  // a frame drawn since the hold
      const title = expectLikeReference(await screenshot(page), 'main_7s.png');
      console.log(`  title at 7 s: ${(title * 100).toFixed(2)} % of the pixels within ${kTolerance}`);
      await probe(page, 'window.tidymoor.release()');

      await tapPlayOnTheTitle(page, 'touch');
      const s = await status(page);
      // Browsers may keep a page silent until it is touched; after the first touch it is not.
      assert.equal(s.audio.context, 'running', 'the sound is awake after a touch');
      assert.ok(s.java.some((c) => c.method === 'hideBanner'), 'the map takes the banner down');

      const rest = await mapAtRest(page);
      const map = expectLikeReference(await screenshot(page), 'level_select.png');
      console.log(`  map at rest: ${(map * 100).toFixed(2)} % of the pixels within ${kTolerance}`);

      mark('drag');
      // Drag the map 300 pixels to the left with a finger.
      const before = await screenshot(page);
      await touchDrag(page, { x: 700, y: 468 }, { x: 400, y: 468 }, 10, 50);
      await new Promise((r) => setTimeout(r, 300));
      const after = await screenshot(page);
      const band = { x: 0, y: 110, w: 424, h: 390 };
      let best = 0;
      let bestShare = 0;
      for (let dx = 0; dx <= 600; ++dx) {
        const share = matchingShare(before, after, kTolerance, band, dx);
        if (share > bestShare) { best = dx; bestShare = share; }
      }
      assert.ok(matchingShare(before, after, kTolerance, band, 0) < 0.9, 'the map did not move');
      assert.ok(Math.abs(best - 300) <= 2, `the map moved by ${best} pixels for a drag of 300`);
      const dragged = await dump(page);
      assert.equal(dragged.screen, 'LevelScreen', 'a drag is no tap');
      assert.notEqual(dragged.globals.LyrX, rest.globals.LyrX);

      // Tap the kitchen where the map shows it.
      const kitchen = findNode(dragged, kKitchenDirty);
      assert.ok(kitchen, 'the map shows the kitchen dirty');
      const at = centreOf(kitchen);
      assert.ok(at.x > 0 && at.x < 1024 && at.y > 0 && at.y < 768, `the kitchen is off screen at ${at.x},${at.y}`);
      await page.touchscreen.tap(at.x, at.y);
      await until(page, 'the kitchen', screenIs('KitchenCleaning'), { timeout: 30000 });

      // The frame rate on the kitchen, one game frame per animation frame.
      const t0 = (await status(page)).animationFrames;
      const w0 = Date.now();
      await new Promise((r) => setTimeout(r, 3000));
      const k = await status(page);
      const fps = ((k.animationFrames - t0) * 1000) / (Date.now() - w0);
      console.log(`  kitchen: ${fps.toFixed(1)} frames/s in headless Chromium with software WebGL ` +
        `(${k.drawCalls} draw calls a frame)`);

      // The demo plays the kitchen to its end, many game frames per animation frame.
      mark('autoplay');
      const autoplayFrom = Date.now();
      await reload(page, `${server.url}index.html?autoplay&open=5&seed=1&speed=${kSpeed}&dump`);
      // A touch on the loading screen (which takes none) wakes the sound for the room.
      await page.touchscreen.tap(512, 700);
      const done = await until(page, 'the map showing the kitchen clean', async (p) => {
        const d = await dump(p);
        return d.screen === 'LevelScreen' && d.settings.LevelCleaned5 === true && findNode(d, kKitchenClean) ? d : false;
      }, { timeout: 400000, every: 250 });
      const played = await status(page);
      console.log(`  kitchen played to its end by the demo: ${played.time.toFixed(1)} s of game time in ` +
        `${((Date.now() - autoplayFrom) / 1000).toFixed(1)} s at ${kSpeed} frames per animation frame`);
      assert.equal(findNode(done, kKitchenDirty), undefined);
      assert.equal(played.audio.failed, 0, 'a sound the browser could not decode');
      assert.ok(played.audio.started > 1, 'the kitchen made no sound');
      await until(page, 'the settings saved to IndexedDB', async (p) => {
        const ps = (await status(p)).persist;
        return ps.ready && !ps.busy && ps.saves >= 2;
      }, { timeout: 10000 });

      mark('reload');
      // A reload: the store comes back from IndexedDB and the map shows the kitchen clean.
      await reload(page, `${server.url}index.html?speed=4&dump`);
      await tapPlayOnTheTitle(page, 'touch');
      const again = await mapAtRest(page);
      assert.equal(again.settings.LevelCleaned5, true, 'the store kept the kitchen clean');
      assert.ok(findNode(again, kKitchenClean), 'the map shows the kitchen clean after a reload');
      assert.equal(findNode(again, kKitchenDirty), undefined);

      // No network at all: the server gone, the browser offline. A reload opens
      // the kept copy: the title, the map with the kitchen clean, the kitchen.
      const build = await keptForOffline(page);
      mark('offline');
      await server.close();
      await page.setOfflineMode(true);
      await reload(page, `${server.url}index.html?dump`);
      assert.equal((await status(page)).pack.build, build, 'the kept build opened');
      await tapPlayOnTheTitle(page, 'touch');
      await tapTheKitchenOnTheMap(page).then((d) => {
        assert.equal(d.settings.LevelCleaned5, true, 'the kept progress, offline');
        assert.ok(findNode(d, kKitchenClean), 'the map shows the kitchen clean, offline');
      });
      await kitchenPlaysWithItsPictures(page);
      const off = await status(page);
      assert.equal(off.pack.failed, 0, 'files that did not come from the kept copy');
      assert.equal(off.pack.missing, 0);
      console.log(`  offline: the title, the map (the kitchen clean) and the kitchen from the kept copy ` +
        `(${off.pack.here} files of build ${build})`);
    } finally {
      await server.close();
    }
  })],

  // A mouse click is a tap, in a window of another shape (the design stretched
  // over it) on a screen of two pixels a point; Escape is the back key; the
  // privacy button opens its address.
  ['mouse: a click on play opens the map in a wide window, Escape goes back, privacy opens', () => withBrowser(async (browser, log) => {
    const server = await serve(dist);
    try {
      const size = { width: 1280, height: 600, deviceScaleFactor: 2 };
      const privacy = `${server.url}privacy.html`;
      const page = await openPage(browser,
        `${server.url}index.html?speed=4&dump&set=${encodeURIComponent(`privacy_url=${privacy}`)}`, log, size);
      assert.deepEqual((await status(page)).canvas, [size.width * 2, size.height * 2],
        'the canvas fills the window, a pixel for each of the screen\'s');
      await tapPlayOnTheTitle(page, 'mouse', size);
      await mapAtRest(page);
      mark('back key');
      await page.keyboard.press('Escape');
      await until(page, 'the title screen after the back key', screenIs('MainScreen'), { timeout: 20000 });

      const button = findNode(await dump(page), 'MS_Privacy-Policy.png');
      assert.ok(button, 'the title screen shows its privacy button');
      const opened = new Promise((resolve) => browser.on('targetcreated', (t) => resolve(t.url())));
      const at = centreOf(button, size);
      mark('privacy');
      await page.mouse.click(at.x, at.y);
      await until(page, 'the privacy address opened', async (p) => (await status(p)).urls.includes(privacy),
        { timeout: 10000 });
      assert.equal(await Promise.race([opened, new Promise((r) => setTimeout(() => r('no new window'), 10000))]),
        privacy);
    } finally {
      await server.close();
    }
  })],

  // A hidden tab is the app in the background: the clock and the music stop, and
  // both go on when it is shown again. A lost drawing context is told, not fatal.
  ['lifecycle: a hidden page pauses the frame loop and the music', () => withBrowser(async (browser, log) => {
    const server = await serve(dist);
    try {
      const page = await openPage(browser, `${server.url}index.html?dump`, log);
      await untilTime(page, 1);
      await page.touchscreen.tap(512, 384);  // wakes the sound
      await until(page, 'the music', async (p) => (await status(p)).audio.musicPlaying, { timeout: 20000 });

      const other = await browser.newPage();
      await other.bringToFront();
      await until(page, 'the page in the background', async (p) => (await status(p)).background, { timeout: 10000 });
      const hidden = await status(page);
      assert.equal(hidden.audio.musicPlaying, false, 'the music pauses with the page');
      await new Promise((r) => setTimeout(r, 1000));
      const later = await status(page);
      assert.equal(later.time, hidden.time, 'the game clock ran on in a hidden page');
      assert.equal(later.animationFrames, hidden.animationFrames, 'frames were drawn in a hidden page');

      await page.bringToFront();
      await until(page, 'the page in the foreground', async (p) => !(await status(p)).background, { timeout: 10000 });
      await untilTime(page, hidden.time + 0.5, { timeout: 10000 });
      assert.equal((await status(page)).audio.musicPlaying, true, 'the music goes on');
      await other.close();

      // A lost drawing context: the page says so, the game does not stop.
      await probe(page,
        'document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context").loseContext()');
      await until(page, 'the lost drawing told on the page', (p) =>
        probe(p, 'document.getElementById("why").textContent.includes("Reload")'), { timeout: 10000 });
      await untilTime(page, (await status(page)).time + 0.5, { timeout: 10000 });
    } finally {
      await server.close();
    }
  })],

  // The colouring page's paint is kept as pixels in a canvas of the GPU's: a
  // stroke shows in the crayon's colour under the line drawing, clear takes it.
  ['paint: a stroke on the colouring page shows, under the outline, and clear takes it', () => withBrowser(async (browser, log) => {
    const server = await serve(dist);
    try {
      const page = await openPage(browser, `${server.url}index.html?open=701&dump`, log);
      await until(page, 'the colouring page', screenIs('ColorBookPlay'), { timeout: 30000 });
      await untilTime(page, (await status(page)).time + 0.5);
      const y = 768 - 600;  // a row clear of the outline's lines (design y 600)
      await touchDrag(page, { x: 300, y }, { x: 700, y }, 10, 50);
      await new Promise((r) => setTimeout(r, 300));
      const d = await dump(page);
      assert.ok(d.segments >= 10, `painted ${d.segments} segments`);
      const pixel = (png, x, yy) => {
        const i = (yy * png.width + x) * 4;
        return [png.data[i], png.data[i + 1], png.data[i + 2]];
      };
      const near = (a, b, tol) => a.every((v, k) => Math.abs(v - b[k]) <= tol);
      const painted = await screenshot(page);
      // Crayon 1's colour on the stroke, white paper above it.
      assert.ok(near(pixel(painted, 500, y), [231, 127, 170], 8), `stroke pixel ${pixel(painted, 500, y)}`);
      assert.ok(near(pixel(painted, 500, y - 40), [255, 255, 255], 8), `paper pixel ${pixel(painted, 500, y - 40)}`);
      const clear = findNode(d, 'CB_delete.png');
      await page.touchscreen.tap(...Object.values(centreOf(clear)));
      await new Promise((r) => setTimeout(r, 300));
      assert.equal((await dump(page)).segments, 0);
      assert.ok(near(pixel(await screenshot(page), 500, y), [255, 255, 255], 8), 'clear left paint on the page');
    } finally {
      await server.close();
    }
  })],

  // An ordinary home connection (10 Mbit/s down, 40 ms round trip, the
  // browser's own emulation), a fresh browser: the loading screen is drawn
  // after at most 1.5 MB (about 1.2 s of it; the time is reported); the title is up when the
  // loading screen's five seconds end, as on the desktop; the kitchen, reached
  // straight from the map, waits no longer than there and plays with its own pictures.
  ['throttled: first frame, title and kitchen on a home connection', () => withBrowser(async (browser, log) => {
    const server = await serve(dist);
    try {
      const page = await newPage(browser, log);
      await throttle(page, kHomeNetwork);
      await page.goto(`${server.url}index.html?dump`, { waitUntil: 'domcontentloaded' });
      await ready(page, 60000);
      const first = await firstFrame(page);
      console.log(`  first frame (the loading screen) ${first.ms.toFixed(0)} ms after navigation, ` +
        `${first.bytes} bytes fetched before it:`);
      for (const f of first.files) console.log(`    ${String(f.bytes).padStart(8)}  ${f.name}${f.to ? ` (${f.from}..${f.to} ms)` : ''}`);
      // The time is reported, not asserted (a loaded machine's clock says little);
      // on this connection the bytes before the first frame decide it.
      if (first.ms > kFirstFrameMs) console.log(`  (over ${kFirstFrameMs} ms on this machine now)`);
      assert.ok(first.bytes <= kFirstFrameBytes, `${first.bytes} bytes before the first frame`);
      assert.ok(first.files.some((f) => f.name.startsWith('assets/NewRes/Loading_Bg.png')), 'the loading screen\'s picture');
      assert.ok(!first.files.some((f) => notLoadingScreen(f.name)), 'other pictures before the first frame');

      const title = await shown(page, 'MainScreen');
      // After the loading screen's, the title's and the map's files come first,
      // with the music, asked for as it starts (the loading screen asks for the
      // title's from its first step, before the page has planned the rest).
      const next = await probe(page, `performance.getEntriesByType('resource')
        .filter((e) => /\\/assets\\//.test(e.name)).sort((a, b) => a.startTime - b.startTime)
        .map((e) => decodeURIComponent(new URL(e.name).pathname.replace(/^\\/assets\\//, '')))
        .filter((rel) => !Module.tmPack.groups.LoadingScreen.includes(rel)).slice(0, 12)
        .filter((rel) => !Module.tmPack.groups.MainScreen.includes(rel) && !rel.startsWith('Sounds/'))`);
      assert.deepEqual(next, [], 'files fetched before the title\'s and the map\'s');
      const desktop = desktopTitleShown();
      console.log(`  title made at ${title.made.toFixed(3)} s of game time, shown at ${title.shown.toFixed(3)} s ` +
        `(desktop ${desktop.toFixed(3)} s), ${title.shownMs.toFixed(0)} ms after navigation`);
      assert.ok(title.made <= kLoadingWait + 2 * kFrame, `the title was made at ${title.made} s`);
      assert.ok(title.shown <= desktop + kFrame, `the title was shown at ${title.shown} s, the desktop's at ${desktop} s`);

      await tapPlayOnTheTitle(page, 'touch');
      await tapTheKitchenOnTheMap(page);
      const loading = (await until(page, 'the kitchen\'s loading screen', async (p) => {
        const all = await screens(p);
        return all.length >= 4 && all[all.length - 1].screen === 'LoadingScreen' ? all[all.length - 1] : false;
      }, { timeout: 10000, every: 50 }));
      const kitchen = await shown(page, 'KitchenCleaning');
      const waited = kitchen.made - loading.made;
      console.log(`  kitchen straight from the map: its loading screen waited ${waited.toFixed(3)} s of game time ` +
        `(${((kitchen.madeMs - loading.madeMs) / 1000).toFixed(2)} s), the kitchen ${kitchen.shownMs.toFixed(0)} ms after navigation`);
      assert.ok(waited <= kLoadingWait + 2 * kFrame, `the loading screen waited ${waited} s`);
      await kitchenPlaysWithItsPictures(page);
      const whole = (await packComplete(page)).pack;
      console.log(`  the whole pack (${whole.files} files, ${whole.bytes} bytes) here ${whole.completeMs.toFixed(0)} ms ` +
        `after navigation, ${whole.fetched} fetched, ${whole.tries} tried again`);
    } finally {
      await server.close();
    }
  })],

  // A place whose files have not arrived: its loading screen runs on past its
  // five seconds, the dots still going, and opens the place once they are here,
  // with its real pictures.
  ['waiting: a loading screen waits, dots running, for what its place lacks', () => withBrowser(async (browser, log) => {
    const server = await serve(dist);
    try {
      server.hold('/assets/KitchenViewUse/');
      const page = await openPage(browser, `${server.url}index.html?speed=2&dump`, log);
      await tapPlayOnTheTitle(page, 'touch');
      await tapTheKitchenOnTheMap(page);
      await until(page, 'the kitchen\'s loading screen', screenIs('LoadingScreen'), { timeout: 10000 });
      const made = (await screens(page)).pop().made;
      await untilTime(page, made + kLoadingWait + 1.5);
      const dots = new Set();
      for (let i = 0; i < 30; ++i) {
        const d = await dump(page);
        assert.equal(d.screen, 'LoadingScreen', 'the loading screen went before its place\'s files came');
        dots.add((d.nodes || []).filter((n) => n.picture === 'Loading_Dot.png' && n.visible).length);
        await new Promise((r) => setTimeout(r, 50));
      }
      assert.deepEqual([...dots].sort(), [0, 1, 2, 3], 'the dots stopped while it waited');
      assert.equal((await status(page)).pack.groups.KitchenCleaning, false);
      const asked = server.requests.filter((r) => r.url.startsWith('/assets/KitchenViewUse/')).length;
      assert.ok(asked > 0, 'the kitchen\'s files were not asked for');
      mark('release');
      const released = (await status(page)).time;
      server.release();
      const kitchen = await shown(page, 'KitchenCleaning');
      console.log(`  the loading screen waited ${(kitchen.made - made).toFixed(2)} s of game time; the kitchen ` +
        `came ${(kitchen.made - released).toFixed(2)} s after its files were let through`);
      await kitchenPlaysWithItsPictures(page);
    } finally {
      server.release();
      await server.close();
    }
  })],

  // Installable: the browser's own check finds nothing missing; the manifest
  // names the game, full screen and landscape, with the generator's icons at
  // the sizes it gives.
  ['install: the browser\'s installability check passes', () => withBrowser(async (browser, log) => {
    const server = await serve(dist);
    try {
      const page = await openPage(browser, `${server.url}index.html`, log);
      await until(page, 'a service worker', (p) => probe(p, 'navigator.serviceWorker.ready.then(() => true)'), { timeout: 30000 });
      const cdp = await page.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      console.log(`  installability errors: ${JSON.stringify(installabilityErrors)}`);
      assert.deepEqual(installabilityErrors, []);
      const { errors, data } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(errors, []);
      const m = JSON.parse(data);
      assert.equal(m.name, 'Tidymoor');
      assert.equal(m.short_name, 'Tidymoor');
      assert.equal(m.display, 'fullscreen');
      assert.equal(m.orientation, 'landscape');
      assert.match(m.theme_color, /^#[0-9a-f]{6}$/);
      assert.match(m.background_color, /^#[0-9a-f]{6}$/);
      const sizes = new Set();
      for (const icon of m.icons) {
        const png = decodePng(fs.readFileSync(path.join(dist, icon.src)));
        assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
        sizes.add(`${icon.sizes} ${icon.purpose}`);
      }
      for (const want of ['192x192 any', '512x512 any', '512x512 maskable']) assert.ok(sizes.has(want), want);
    } finally {
      await server.close();
    }
  })],

  // A new build put on the server over the one a visit kept: a reload runs the
  // new build whole (its name, its pictures, nothing asked for the old one),
  // and the old build's cache goes.
  ['update: a new build served over the old one runs whole after a reload', () => withBrowser(async (browser, log) => {
    const next = path.join(scratch, 'next-build');
    const magenta = [200, 0, 200];
    const newName = newBuild(dist, next, magenta);
    const server = await serve(dist);
    try {
      const page = await openPage(browser, `${server.url}index.html?dump`, log);
      const oldName = await keptForOffline(page);
      assert.notEqual(oldName, newName);
      // A second visit: the old build's worker serves the page now.
      await reload(page, `${server.url}index.html?dump`);
      assert.ok(await probe(page, '!!navigator.serviceWorker.controller'), 'no worker serves the page');
      assert.equal((await status(page)).pack.build, oldName);
      await packComplete(page);
      server.root = next;
      const from = server.requests.length;
      mark('new build');
      await reload(page, `${server.url}index.html?hold=1&dump`);
      const s = await until(page, 'the clock held at 1 s', async (p) => { const x = await status(p); return x.held && x; },
        { timeout: 60000 });
      assert.equal(s.pack.build, newName, 'the page runs the old build');
      await new Promise((r) => setTimeout(r, 200));
      const px = pixelAt(await screenshot(page), 40, 300);
      assert.ok(near(px, magenta, 8), `the loading screen shows the old build's picture (${px})`);
      await probe(page, 'window.tidymoor.release()');
      await packComplete(page);
      const asked = server.requests.slice(from).map((r) => r.url).filter((u) => u.includes('?v='));
      assert.ok(asked.length > 0);
      for (const u of asked) assert.ok(u.endsWith(`?v=${encodeURIComponent(newName)}`), `asked for ${u}`);
      const caches = await until(page, 'the old build\'s cache gone', async (p) => {
        const names = await probe(p, 'caches.keys()');
        return names.length === 1 && names;
      }, { timeout: 30000 });
      assert.deepEqual(caches, [`tidymoor-${newName}`]);
      console.log(`  build ${oldName} then ${newName}: ${asked.length} files fetched for the new one, cache ${caches}`);
    } finally {
      await server.close();
    }
  })],

  // A tablet's habits: a long press brings no menu and selects nothing, fingers
  // neither scroll nor zoom the page, the first touch asks for full screen, and
  // the screen is kept awake while the game is up.
  ['tablet: no scroll, zoom, selection or long-press menu; full screen; awake', () => withBrowser(async (browser, log) => {
    const server = await serve(dist);
    try {
      const ctx = browser.defaultBrowserContext();
      await ctx.overridePermissions(server.url, []).catch(() => {});
      const page = await newPage(browser, log, { width: 1024, height: 768, isMobile: true });
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.grantPermissions', { permissions: ['wakeLockScreen'], origin: server.url.replace(/\/$/, '') })
        .catch((e) => log.push(`no wake lock permission: ${e.message}`));
      await page.goto(`${server.url}index.html?dump`);
      await ready(page);
      await until(page, 'the title screen', screenIs('MainScreen'), { timeout: 60000 });
      await probe(page, `(() => { window.menus = []; window.addEventListener('contextmenu', (e) => menus.push(e.defaultPrevented)); })()`);
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      const at = (x, y, id = 1) => ({ x, y, id, radiusX: 1, radiusY: 1, force: 1 });
      // A long press.
      await touch('touchStart', [at(300, 300)]);
      await new Promise((r) => setTimeout(r, 1500));
      await touch('touchEnd', []);
      // Two fingers apart, as to zoom; one dragging, as to scroll.
      await touch('touchStart', [at(500, 400, 1), at(540, 400, 2)]);
      for (let i = 1; i <= 10; ++i) {
        await touch('touchMove', [at(500 - 20 * i, 400 - 10 * i, 1), at(540 + 20 * i, 400 + 10 * i, 2)]);
        await new Promise((r) => setTimeout(r, 30));
      }
      await touch('touchEnd', []);
      await touchDrag(page, { x: 500, y: 600 }, { x: 500, y: 100 }, 10, 30);
      // The menu a mouse's other button would bring (a long press on a tablet asks for the same).
      await page.mouse.click(600, 300, { button: 'right' });
      await new Promise((r) => setTimeout(r, 500));
      const page1 = await probe(page, `({
        menus: window.menus, selection: String(getSelection()), scale: visualViewport.scale,
        scroll: [scrollX, scrollY], touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
        userSelect: getComputedStyle(document.body).userSelect, fullscreen: !!document.fullscreenElement,
        wake: tmBoot.wakeLock })`);
      console.log(`  after a long press, a pinch and a drag: ${JSON.stringify(page1)}`);
      assert.ok(page1.menus.length > 0 && page1.menus.every((prevented) => prevented), 'a menu was let through');
      assert.equal(page1.selection, '');
      assert.equal(page1.scale, 1, 'the page zoomed');
      assert.deepEqual(page1.scroll, [0, 0], 'the page scrolled');
      assert.equal(page1.touchAction, 'none');
      assert.equal(page1.userSelect, 'none');
      assert.equal(page1.fullscreen, true, 'no full screen after the first touch');
      assert.equal(page1.wake, 'held', 'the screen is not kept awake');
      // Hidden, the screen may sleep; back, it is kept awake again.
      const other = await browser.newPage();
      await other.bringToFront();
      await until(page, 'the wake lock let go', async (p) => (await probe(p, 'tmBoot.wakeLock')) === 'released', { timeout: 10000 });
      await page.bringToFront();
      await until(page, 'the wake lock again', async (p) => (await probe(p, 'tmBoot.wakeLock')) === 'held', { timeout: 10000 });
      await other.close();
    } finally {
      await server.close();
    }
  })],

  // The page people get takes nothing from its address and offers the page's
  // scripts nothing: no window.tidymoor, and a link that names another privacy
  // address, an activity, the demo or a held clock changes nothing. Its
  // privacy button opens the game's own address.
  ['shipped: no test hooks, the address read for nothing', () => withBrowser(async (browser, log) => {
    assert.ok(fs.existsSync(path.join(shipped, 'index.html')), `no page in ${shipped}: bash web.sh`);
    const server = await serve(dist);
    let at;
    try {
      const test = await openPage(browser, `${server.url}index.html?dump`, log);
      await until(test, 'the title screen', screenIs('MainScreen'), { timeout: 60000 });
      await untilTime(test, 9.5);
      at = centreOf(findNode(await dump(test), 'MS_Privacy-Policy.png'));
      await test.close();
    } finally {
      await server.close();
    }
    const people = await serve(shipped);
    try {
      const trap = 'https://example.org/trap';
      const page = await newPage(browser, log);
      await page.goto(`${people.url}index.html?set=${encodeURIComponent(`privacy_url=${trap}`)}` +
        '&open=5&autoplay&hold=1&speed=64&dump&verbose');
      await until(page, 'the first frame', (p) => probe(p, 'document.getElementById("cover").className === "gone"'),
        { timeout: 60000 });
      const hooks = await probe(page, `({ tidymoor: typeof window.tidymoor, status: typeof Module._tidymoor_status,
        dump: typeof Module._tidymoor_dump })`);
      assert.deepEqual(hooks, { tidymoor: 'undefined', status: 'undefined', dump: 'undefined' }, 'test hooks in the page');
      const opened = [];
      browser.on('targetcreated', (t) => opened.push(t.url()));
      // The title comes 5 s into the game, whatever the address says; tap its privacy button until it opens.
      await new Promise((r) => setTimeout(r, 5500));
      const end = Date.now() + 15000;
      while (!opened.length && Date.now() < end) {
        await page.mouse.click(at.x, at.y);
        await new Promise((r) => setTimeout(r, 500));
      }
      assert.ok(opened.length, 'the privacy button opened nothing: not on the title');
      assert.equal(opened[0], 'https://www.tidymoor.org/privacy', 'the address changed where the privacy button sends');
      await new Promise((r) => setTimeout(r, 3000));
      await page.bringToFront();
      const title = readPng(path.join(references, 'main_7s.png'));
      const share = matchingShare(title, await screenshot(page), kTolerance);
      assert.ok(share > 0.9, `the title is gone (${(share * 100).toFixed(1)} % like it): the demo played`);
      assert.ok(!log.some((l) => l.startsWith('page error')), log.join('\n'));
    } finally {
      await people.close();
    }
  })],

  // Loading says what it does: a bar that fills as the program comes; a file
  // that does not come is named, with a button that tries again (a reload),
  // in the page's own look, never an uncaught error; a place whose files fail
  // while a loading screen waits for them says so too.
  ['failure: progress while loading, a missing file told with a way to try again', () => withBrowser(async (browser, log) => {
    const server = await serve(shipped);
    try {
      const page = await newPage(browser, log);
      await throttle(page, { down: 2e6, latency: 40 });
      await page.goto(`${server.url}index.html`, { waitUntil: 'domcontentloaded' });
      const widths = [];
      for (;;) {
        const r = await probe(page, `({ w: parseFloat(document.getElementById('fill').style.width) || 0,
          gone: document.getElementById('cover').className === 'gone' })`);
        if (r.gone) break;
        widths.push(r.w);
        await new Promise((x) => setTimeout(x, 100));
      }
      console.log(`  progress while loading at 2 Mbit/s: ${[...new Set(widths)].join(' ')} %`);
      assert.ok(widths.some((w) => w > 0 && w < 100), 'no progress shown between nothing and all');
      assert.deepEqual(widths, [...widths].sort((a, b) => a - b), 'the bar went back');
      await page.close();

      for (const file of ['pack.json', 'tidymoor.wasm', 'tidymoor.js']) {
        server.fail(`/${file}`);
        // A browser that has never seen the page (else its kept copy would open).
        const fresh = await browser.createBrowserContext();
        const p = await newPage(fresh, log);
        await p.goto(`${server.url}index.html`, { waitUntil: 'domcontentloaded' });
        const told = await until(p, `the page to say ${file} is missing`, (q) => probe(q, `(() => {
          const c = document.getElementById('cover');
          if (c.className !== 'failed') return false;
          const b = document.getElementById('again');
          return { word: document.getElementById('word').textContent, why: document.getElementById('why').textContent,
                   button: b.textContent, shown: b.offsetWidth > 0 && b.offsetHeight > 0 };
        })()`), { timeout: 30000 });
        console.log(`  ${file} missing: "${told.word}" - "${told.why}" [${told.button}]`);
        assert.equal(told.word, 'Tidymoor could not load');
        assert.ok(told.why.includes(file), told.why);
        assert.ok(told.shown, 'no button to try again');
        server.fail(null);
        const button = await p.$('#again');
        const box = await button.boundingBox();
        await p.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        await until(p, 'the game after trying again',
          (q) => probe(q, 'document.getElementById("cover").className === "gone"').catch(() => false), { timeout: 60000 });
        await fresh.close();
      }

      // A place whose files keep failing while its loading screen waits (the test page, opened on the kitchen).
      await server.close();
      const test = await serve(dist);
      try {
        test.fail('/assets/KitchenViewUse/', 503);
        const p = await openPage(await browser.createBrowserContext(), `${test.url}index.html?open=5&dump`, log);
        const why = await until(p, 'the page to say the kitchen\'s files did not come', (q) => probe(q,
          'document.getElementById("cover").className === "failed" && document.getElementById("why").textContent'),
        { timeout: 60000 });
        console.log(`  the kitchen's files failing: "${why}"`);
        assert.ok(why.includes('KitchenViewUse/'), why);
        assert.equal((await dump(p)).screen, 'LoadingScreen');
      } finally {
        await test.close();
      }
      const errors = log.filter((l) => l.startsWith('page error'));
      assert.deepEqual(errors, [], 'uncaught errors');
    } finally {
      await server.close();
    }
  })],

  // No sound starts while the browser keeps the page's sound asleep: the demo
  // plays the kitchen with no touch, asking for sounds all along, and none is
  // started; the first real touch wakes the sound and the music begins. The
  // page is only ever asked without a user gesture (the probe), which the page
  // itself confirms: a test that woke the sound could not pass.
  ['sound: nothing started while the sound sleeps, the music once a touch wakes it', () => withBrowser(async (browser, log) => {
    const server = await serve(dist);
    try {
      const page = await openPage(browser, `${server.url}index.html?autoplay&open=5&speed=8&dump`, log);
      await untilTime(page, 60, { timeout: 60000 });
      const asleep = await status(page);
      console.log(`  before a touch: ${JSON.stringify(asleep.audio)}`);
      assert.equal(await probe(page, 'navigator.userActivation.hasBeenActive'), false, 'the test woke the page itself');
      assert.equal(asleep.audio.context, 'suspended');
      assert.equal(asleep.audio.started, 0, 'sounds started while the sound was asleep');
      assert.equal(asleep.audio.startedAsleep, 0);
      assert.equal(asleep.audio.musicPlaying, false);
      assert.ok(asleep.audio.letGo > 0, 'the kitchen asked for no sound');
      const warned = log.filter((l) => /AudioContext|autoplay/i.test(l));
      assert.ok(warned.length <= 1, `warnings about sound: ${warned.join('; ')}`);

      await page.touchscreen.tap(512, 700);
      const awake = await until(page, 'the music after a touch', async (p) => {
        const s = await status(p);
        return s.audio.musicPlaying && s;
      }, { timeout: 20000 });
      console.log(`  after a touch: ${JSON.stringify(awake.audio)}`);
      assert.equal(awake.audio.context, 'running');
      assert.equal(awake.audio.startedAsleep, 0);
    } finally {
      await server.close();
    }
  })],

  // A file read before it has arrived (nothing the game reads should be, but a
  // picture must never be a placeholder for being late) is fetched there and
  // then, the whole of it, and counted.
  ['late: a file read before it arrived is fetched at once', () => withBrowser(async (browser, log) => {
    const server = await serve(dist);
    try {
      // A slow line, so that the end of the pack is still to come.
      const page = await newPage(browser, log);
      await throttle(page, { down: 1e6, latency: 40 });
      await page.goto(`${server.url}index.html?hold=0.2&dump`);
      await ready(page);
      const file = await probe(page, `Module.tmPack.rest.filter((f) => Module.tmPack.files.get(f).state === 'due').pop()`);
      assert.ok(file, 'the whole pack came at once');
      const got = await probe(page, `(() => {
        const state = Module.tmPack.fetchNow('/assets/${file}');
        return { state, bytes: FS.stat('/assets/${file}').size, stalls: Module.tmPack.describe().stalls };
      })()`);
      assert.deepEqual(got, { state: 2, bytes: fs.statSync(path.join(dist, 'assets', file)).size, stalls: 1 });
    } finally {
      await server.close();
    }
  })],
];

const chosen = only.length ? cases.filter(([name]) => only.some((o) => name.startsWith(o))) : cases;
await runCases(chosen);
if (!keepScratch) fs.rmSync(scratch, { recursive: true, force: true });
else console.log(`kept ${scratch}`);
