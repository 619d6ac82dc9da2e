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
// room plays in seconds. Waits are for conditions, with generous limits.
//
//   node web_test.mjs DIST_DIR REFERENCE_DIR [journey|mouse|lifecycle]...
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';

const [dist, references, ...only] = process.argv.slice(2);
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
  serve, launch, openPage, status, dump, until, untilTime, readPng, writePng, screenshot, matchingShare,
  findNode, centreOf, touchDrag, runCases,
} = await import('./support.mjs');

const kTolerance = 8;
const kShare = 0.99;
const kKitchenDirty = 'LS_Kitchen_Dirt.png';
const kKitchenClean = 'LS_Kitchen_Clean.png';
const kSpeed = 20;                         // game frames per animation frame for the whole room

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
      await page.evaluate(() => window.tidymoor.release());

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
      await page.goto(`${server.url}index.html?autoplay&open=5&seed=1&speed=${kSpeed}&dump`);
      await page.waitForFunction(() => window.tidymoor && window.tidymoor.ready, { timeout: 60000 });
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
      await page.goto(`${server.url}index.html?speed=4&dump`);
      await page.waitForFunction(() => window.tidymoor && window.tidymoor.ready, { timeout: 60000 });
      await tapPlayOnTheTitle(page, 'touch');
      const again = await mapAtRest(page);
      assert.equal(again.settings.LevelCleaned5, true, 'the store kept the kitchen clean');
      assert.ok(findNode(again, kKitchenClean), 'the map shows the kitchen clean after a reload');
      assert.equal(findNode(again, kKitchenDirty), undefined);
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
      await page.evaluate(() =>
        document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context').loseContext());
      await until(page, 'the lost drawing told on the page', (p) =>
        p.evaluate(() => document.getElementById('message').textContent.includes('Reload')), { timeout: 10000 });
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
];

const chosen = only.length ? cases.filter(([name]) => only.some((o) => name.startsWith(o))) : cases;
await runCases(chosen);
if (!keepScratch) fs.rmSync(scratch, { recursive: true, force: true });
else console.log(`kept ${scratch}`);
