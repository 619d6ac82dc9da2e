// What the browser tests share: a static server on 127.0.0.1 for the built page,
// headless Chromium with software WebGL and a touch screen, the page's own
// status and dump, and picture comparison against the desktop's references.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.mp3': 'audio/mpeg', '.plist': 'application/xml', '.ttf': 'font/ttf',
};

// Serves `root` read-only as a plain static server does (the address's query
// ignored, Last-Modified and If-Modified-Since); names that leave it are
// refused. `server.root` may be changed to serve another build on the same
// origin; `server.hold(prefix)` keeps the answers to addresses under a prefix
// until `server.release()`; `server.fail(prefix, code)` answers them with
// that status until `server.fail(null)`; `server.requests` lists what was asked.
export async function serve(root) {
  const state = { root: path.resolve(root), held: null, waiting: [], requests: [], failing: null, code: 404 };
  const answer = (req, res) => {
    let name;
    try { name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname); } catch { name = '/'; }
    const base = state.root;
    const file = path.resolve(base, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    if (file !== base && !file.startsWith(base + path.sep)) { res.writeHead(403); res.end(); return; }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404); res.end(); return; }
      const modified = new Date(Math.floor(st.mtimeMs / 1000) * 1000);
      const since = Date.parse(req.headers['if-modified-since'] || '');
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                        'Last-Modified': modified.toUTCString() };
      if (!Number.isNaN(since) && modified.getTime() <= since) { res.writeHead(304, headers); res.end(); return; }
      fs.readFile(file, (e, data) => {
        if (e) { res.writeHead(404); res.end(); return; }
        res.writeHead(200, headers);
        res.end(data);
      });
    });
  };
  const server = http.createServer((req, res) => {
    state.requests.push({ url: req.url, at: Date.now() });
    const name = new URL(req.url, 'http://localhost').pathname;
    if (state.failing && name.startsWith(state.failing)) { res.writeHead(state.code); res.end(); return; }
    if (state.held && name.startsWith(state.held)) state.waiting.push(() => answer(req, res));
    else answer(req, res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  // Closing drops the browser's kept-alive connections too, rather than waiting them out.
  const close = () => new Promise((r) => { server.close(r); server.closeAllConnections(); });
  return {
    url: `http://127.0.0.1:${server.address().port}/`, close,
    get root() { return state.root; },
    set root(r) { state.root = path.resolve(r); },
    requests: state.requests,
    hold(prefix) { state.held = prefix; },
    release() { state.held = null; state.waiting.splice(0).forEach((go) => go()); },
    fail(prefix, code = 404) { state.failing = prefix; state.code = code; },
  };
}

export function findChromium() {
  if (process.env.TIDYMOOR_CHROMIUM) return process.env.TIDYMOOR_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name], { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (apt-get install chromium, or set TIDYMOOR_CHROMIUM)');
}

// A fresh profile each time, so IndexedDB starts empty.
export async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tidymoor-web-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    ...extraArgs,
  ];
  // Chromium will not start as root with its sandbox; people run it without root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: 'new', userDataDir: profile, args, protocolTimeout: 120000,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

export const kWidth = 1024;
export const kHeight = 768;

// Evaluates `expression` in the page as the browser's own tools do, without a
// user gesture (Chromium counts page.evaluate as one, which would let the
// page's sound wake without a touch); its value, awaited.
const sessions = new WeakMap();
export async function probe(page, expression) {
  let cdp = sessions.get(page);
  if (!cdp) { cdp = await page.createCDPSession(); sessions.set(page, cdp); }
  const r = await cdp.send('Runtime.evaluate', { expression, userGesture: false, awaitPromise: true, returnByValue: true });
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
  return r.result.value;
}

export async function newPage(browser, log, size = { width: kWidth, height: kHeight }) {
  const page = await browser.newPage();
  await page.setViewport({ deviceScaleFactor: 1, hasTouch: true, isMobile: false, ...size });
  page.on('console', (m) => log.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  return page;
}

// Waits until the game has started (its first screen's files have arrived).
export async function ready(page, timeout = 60000) {
  const end = Date.now() + timeout;
  const started = '!!(window.tidymoor && window.tidymoor.ready && window.tidymoor.status().launched)';
  while (!(await probe(page, started).catch(() => false))) {
    if (Date.now() > end) throw new Error('the page did not start: ' + await probe(page, 'document.getElementById("cover").innerText').catch((e) => e.message));
    await new Promise((r) => setTimeout(r, 100));
  }
}

export async function openPage(browser, url, log, size) {
  const page = await newPage(browser, log, size);
  await page.goto(url);
  await ready(page);
  return page;
}

export async function reload(page, url) {
  await page.goto(url);
  await ready(page);
}

export const status = (page) => probe(page, 'window.tidymoor.status()');
export const dump = (page) => probe(page, 'window.tidymoor.dump()');
export const screens = (page) => probe(page, 'window.tidymoor.screens()');

// The network as the browser's own tools shape it: bits a second down and up, round trip in ms.
export async function throttle(page, { down, up = down, latency }) {
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency, downloadThroughput: down / 8, uploadThroughput: up / 8 });
  return cdp;
}

// Polls `check(page)` until it returns something truthy; fails with `what` and the last status.
export async function until(page, what, check, { timeout = 60000, every = 100 } = {}) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await check(page);
    if (last) return last;
    if (Date.now() > end) {
      const s = await status(page).catch((e) => `no status: ${e.message}`);
      throw new Error(`timed out waiting for ${what}; status: ${JSON.stringify(s)}`);
    }
    await new Promise((r) => setTimeout(r, every));
  }
}

// Waits for the game clock to reach `seconds`.
export const untilTime = (page, seconds, opts) =>
  until(page, `game time ${seconds} s`, async (p) => (await status(p)).time >= seconds - 1e-6, opts);

// ---- pictures

export function readPng(file) { return PNG.sync.read(fs.readFileSync(file)); }
export function decodePng(buffer) { return PNG.sync.read(buffer); }
export function writePng(file, png) { fs.writeFileSync(file, PNG.sync.write(png)); }

export async function screenshot(page) {
  return decodePng(Buffer.from(await page.screenshot({ type: 'png', captureBeyondViewport: false })));
}

// Share of pixels in `region` of b that are within `tolerance` (each channel) of
// a's pixel `dx` to the right.
export function matchingShare(a, b, tolerance, region = { x: 0, y: 0, w: b.width, h: b.height }, dx = 0) {
  let total = 0;
  let good = 0;
  for (let y = Math.max(0, region.y); y < region.y + region.h && y < a.height && y < b.height; ++y) {
    for (let x = Math.max(0, region.x, -dx); x < region.x + region.w && x < b.width && x + dx < a.width; ++x) {
      const p = (y * a.width + x + dx) * 4;
      const q = (y * b.width + x) * 4;
      ++total;
      if (Math.abs(a.data[p] - b.data[q]) <= tolerance && Math.abs(a.data[p + 1] - b.data[q + 1]) <= tolerance &&
          Math.abs(a.data[p + 2] - b.data[q + 2]) <= tolerance) ++good;
    }
  }
  return total ? good / total : 0;
}

// ---- the dump's nodes, in page coordinates (CSS pixels, origin top-left)

export function findNode(d, picture) {
  return (d.nodes || []).find((n) => n.picture === picture && n.visible !== false);
}

// The design (1024 x 768) is stretched over the whole window: `size` is the window's.
export function centreOf(node, size = { width: kWidth, height: kHeight }) {
  const [x0, y0, x1, y1] = node.box;
  return { x: ((x0 + x1) / 2) * (size.width / kWidth), y: (kHeight - (y0 + y1) / 2) * (size.height / kHeight) };
}

// A finger drag with real touch events, one move per step.
export async function touchDrag(page, from, to, steps = 10, stepMs = 50) {
  const cdp = await page.createCDPSession();
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 1, radiusY: 1, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= steps; ++i) {
    await new Promise((r) => setTimeout(r, stepMs));
    const p = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
  }
  await new Promise((r) => setTimeout(r, stepMs));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// ---- a tiny runner: named cases, one line each, the closing count

export async function runCases(cases) {
  let passed = 0;
  let failed = 0;
  for (const [name, fn] of cases) {
    const t0 = Date.now();
    try {
      await fn();
      ++passed;
      console.log(`ok   ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
    } catch (e) {
      ++failed;
      console.log(`FAIL ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)\n${e.stack || e}`);
    }
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}
