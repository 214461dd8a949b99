// The browser build played as a phone would: headless Chromium on a 412x732 viewport at pixel
// ratio 2, with the browser's own autoplay policy, driven by touch events through the DevTools
// protocol.
//
//   node web/test/page-test.mjs NATIVE_VANTILE_SIM [--only NAME]
//
// Needs build/web (scripts/build-web.sh), Debian's chromium and puppeteer-core under
// build/web-test (scripts/test-web.sh installs it). Fails, never skips, when any is missing.
// Screenshots and the measured figures land in build/web-test/.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import zlib from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const work = path.join(root, 'build/web-test');
const shots = path.join(work, 'shots');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const VIEW = { width: 412, height: 732, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const SCREEN_H = VIEW.height * VIEW.deviceScaleFactor;

const results = [];
const figures = {};
let failed = 0;

function check(name, ok, detail = '') {
  results.push({ name, ok });
  if (!ok) failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}

function die(message) {
  console.error('FAIL: ' + message);
  console.log('0 passed, 1 failed');
  process.exit(1);
}

const sleep = ms => new Promise(r => setTimeout(r, ms));

const args = process.argv.slice(2);
const nativeSim = args[0];
const only = args.includes('--only') ? args[args.indexOf('--only') + 1] : null;
if (!nativeSim || !fs.existsSync(nativeSim)) die('usage: page-test.mjs NATIVE_VANTILE_SIM (the release vantile-sim)');
for (const f of ['index.html', 'vantile.js', 'vantile.wasm', 'vantile.data'])
  if (!fs.existsSync(path.join(root, 'build/web', f))) die(`build/web/${f} is missing: run scripts/build-web.sh`);
if (!fs.existsSync(chromiumPath)) die(`${chromiumPath} is missing (Debian package chromium; scripts/build-web.sh installs it)`);
let puppeteer;
try {
  puppeteer = createRequire(path.join(work, 'package.json'))('puppeteer-core');
} catch (e) {
  die('puppeteer-core is not installed under build/web-test (scripts/test-web.sh installs it): ' + e.message);
}

fs.mkdirSync(shots, { recursive: true });
const gen = fs.mkdtempSync(path.join(os.tmpdir(), 'vantile-page-'));
const server = await startServer({
  '/': path.join(root, 'build/web'),
  '/scenarios/': path.join(root, 'tests/scenarios'),
  '/determinism/': path.join(root, 'tests/determinism'),
  '/gen/': gen,
});
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: chromiumPath,
  headless: true,
  protocolTimeout: 600000,
  // Headless Chromium lets any page play sound; this is the policy of the browser on a phone.
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=document-user-activation-required',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
// Requests that reached the server, to tell that an offline page asks it for nothing.
let served = 0;
const servedUrls = [];
server.on('request', req => { served++; servedUrls.push(req.url); });

// A script that only watches: launch, then a dump every tenth of a second, for `seconds`.
// Both tutorials count as played: the pages below are about games.
const PLAYED = 'prefs set PlayedTutorial int 1\nprefs set PlayedHexTutorial int 1\n';

function watchScript(name, seconds) {
  // Both tutorials count as played: these pages are about games.
  const lines = ['prefs set PlayedTutorial int 1', 'prefs set PlayedHexTutorial int 1', 'launch'];
  for (let i = 0; i < seconds * 10; i++) lines.push('wait 0.1', 'dump');
  lines.push('quit');
  fs.writeFileSync(path.join(gen, name), lines.join('\n') + '\n');
  return '/gen/' + name;
}

async function newPage(context = browser) {
  const page = await context.newPage();
  await page.setViewport(VIEW);
  // The runtime ends by throwing its exit status; anything else thrown is worth seeing.
  page.on('pageerror', e => { if (e.message !== 'ExitStatus') console.log('  page error: ' + e.message); });
  return page;
}

async function open(page, query) {
  // Scripted pages keep no offline copy: a service worker would outlive them in the browser.
  const offline = /(^|&)offline=/.test(query) ? '' : '&offline=0';
  await page.goto(base + 'index.html?' + query + offline, { waitUntil: 'load' });
}

const dumps = page => page.evaluate(() => window.vantile.stdout.filter(l => l.startsWith('{')));
async function lastDump(page) {
  const all = await dumps(page);
  return all.length ? JSON.parse(all[all.length - 1]) : null;
}

// Waits for a dump newer than the ones seen so far for which `pred` holds.
async function waitFor(page, pred, what, timeoutMs = 30000) {
  const start = Date.now();
  let seen = (await dumps(page)).length;
  while (Date.now() - start < timeoutMs) {
    const all = await dumps(page);
    for (; seen < all.length; seen++) {
      const d = JSON.parse(all[seen]);
      if (pred(d)) return d;
    }
    const exit = await page.evaluate(() => window.vantile.exitCode);
    if (exit !== null) throw new Error(`${what}: the page's run ended (exit ${exit})`);
    await sleep(50);
  }
  const d = await lastDump(page);
  const err = await page.evaluate(() => window.vantile.stderr.slice(-5));
  throw new Error(`${what}: not seen within ${timeoutMs / 1000} s; last state: ` +
    (d ? JSON.stringify({ frame: d.frame, screen: d.screen, mode: d.mode, panels: d.panels, inputLocked: d.inputLocked, dialogs: d.dialogs }) : 'no dump') +
    '; standard error: ' + err.join(' | '));
}

async function waitExit(page, timeoutMs) {
  const start = Date.now();
  while (await page.evaluate(() => window.vantile.exitCode) === null) {
    if (Date.now() - start > timeoutMs) throw new Error(`no exit within ${timeoutMs / 1000} s`);
    await sleep(100);
  }
  return page.evaluate(() => ({ code: window.vantile.exitCode, out: window.vantile.stdout, err: window.vantile.stderr }));
}

// Screen pixels (origin lower left) to the page's CSS pixels.
const css = ([x, y]) => ({ x: x / VIEW.deviceScaleFactor, y: (SCREEN_H - y) / VIEW.deviceScaleFactor });

class Finger {
  constructor(cdp) { this.cdp = cdp; this.at = null; }
  async send(type, p) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
  }
  async down(p) { this.at = p; await this.send('touchStart', p); }
  async moveTo(p, stepPx = 12) {
    const d = Math.hypot(p.x - this.at.x, p.y - this.at.y);
    const steps = Math.max(1, Math.ceil(d / stepPx));
    const from = this.at;
    for (let i = 1; i <= steps; i++) {
      this.at = { x: from.x + (p.x - from.x) * i / steps, y: from.y + (p.y - from.y) * i / steps };
      await this.send('touchMove', this.at);
      await sleep(16);
    }
  }
  async up() { await this.send('touchEnd', this.at); }
  async tap(p) { await this.down(p); await sleep(80); await this.up(); }
}

// The same moves made with the mouse's left button.
class MousePointer extends Finger {
  constructor(page) { super(null); this.mouse = page.mouse; }
  async send(type, p) {
    await this.mouse.move(p.x, p.y);
    if (type === 'touchStart') await this.mouse.down();
    if (type === 'touchEnd') await this.mouse.up();
  }
}

async function touchFinger(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  return new Finger(cdp);
}

// --- the square board, as the dump gives it: a greedy choice that finishes lines first ---
const filled = d => new Set(d.board.cells.filter(c => c[3] !== -1).map(c => c[0] + ',' + c[1]));

function planMove(d, refused = new Set()) {
  const full = filled(d);
  let best = null;
  d.tray.forEach((piece, slot) => {
    if (!piece || !piece.visible || !d.points.tray[slot]) return;
    for (let X = 0; X < 10; X++) for (let Y = 0; Y < 10; Y++) {
      const cells = piece.cells.map(([a, b]) => [X + a, Y - b]);  // the piece's rows count downwards
      if (refused.has(`${slot} ${X} ${Y} ${piece.name}`)) continue;
      if (cells.some(([x, y]) => x < 0 || y < 0 || x > 9 || y > 9 || full.has(x + ',' + y))) continue;
      const after = new Set(full);
      cells.forEach(([x, y]) => after.add(x + ',' + y));
      let score = 0;
      for (let i = 0; i < 10; i++) {
        let row = 0, col = 0;
        for (let j = 0; j < 10; j++) { row += after.has(j + ',' + i); col += after.has(i + ',' + j); }
        score += (row === 10 ? 1000 : row * row) + (col === 10 ? 1000 : col * col);
      }
      if (!best || score > best.score) best = { slot, X, Y, score, n: cells.length, name: piece.name };
    }
  });
  return best;
}

const cellPoint = (d, X, Y) => {
  const c = d.points.cells.find(c => c[0] === X && c[1] === Y);
  return [c[2], c[3]];
};
const settled = d => d.screen === 'game' && !d.inputLocked && d.panels.noMoreMoves === false;

// Presses the piece, moves the finger (or the mouse) until the piece's cell 0 is over the cell, lets go.
async function touchDrag(page, finger, d, move) {
  const target = cellPoint(d, move.X, move.Y);
  // New pieces slide into the tray after the game has settled: press where the piece has come to rest.
  let previous = JSON.stringify(d.points.tray);
  const resting = await waitFor(page, x => {
    const now = JSON.stringify(x.points.tray);
    const same = now === previous;
    previous = now;
    return same && x.points.tray[move.slot];
  }, 'the tray at rest');
  const grab = css(resting.points.tray[move.slot]);
  await finger.down(grab);
  await sleep(150);
  for (let attempt = 0; attempt < 6; attempt++) {
    const now = await waitFor(page, () => true, 'a dump while dragging');
    const c0 = now.points.cell0[move.slot];
    if (!c0) break;
    const dx = target[0] - c0[0], dy = target[1] - c0[1];
    if (Math.hypot(dx, dy) < 10) break;
    // Kept on the page, as a finger is (a touch outside it reaches nothing).
    const clamp = (v, hi) => Math.min(Math.max(v, 1), hi - 1);
    await finger.moveTo({ x: clamp(finger.at.x + dx / VIEW.deviceScaleFactor, VIEW.width),
      y: clamp(finger.at.y - dy / VIEW.deviceScaleFactor, VIEW.height) });
    await sleep(250);
  }
  await sleep(100);
  await finger.up();
}

async function testTouchGame() {
  const context = await browser.createBrowserContext();
  const page = await newPage(context);
  const script = watchScript('watch-touch.vts', 240);
  await open(page, `seed=11&script=${script}`);
  const finger = await touchFinger(page);
  const main = await waitFor(page, d => d.screen === 'main' && d.points.controls.blocks && !d.panels.loading, 'the main screen');
  await sleep(1200);  // the main screen fades in
  await page.screenshot({ path: path.join(shots, 'main.png') });
  await finger.tap(css(main.points.controls.blocks));
  let d = await waitFor(page, settled, 'a blocks game after touching Blocks');
  check('touch on Blocks starts a blocks game', d.mode === 'blocks' && d.screen === 'game');

  let cleared = false, moves = 0, placed = 0, drags = 0;
  const refused = new Set();
  for (; moves < 40 && !cleared; moves++) {
    const move = planMove(d, refused);
    if (!move) break;
    const before = filled(d).size;
    const linesBefore = d.events.filter(e => e === 'complete_line_block').length;
    const trayBefore = JSON.stringify(d.tray[move.slot]);
    await touchDrag(page, finger, d, move);
    drags++;
    await sleep(400);
    d = await waitFor(page, x => settled(x) || x.panels.noMoreMoves, 'the board settled');
    if (d.panels.noMoreMoves) break;
    const lines = d.events.filter(e => e === 'complete_line_block').length;
    if (JSON.stringify(d.tray[move.slot]) !== trayBefore || filled(d).size !== before) placed++;
    else {
      console.log(`  drag ${moves}: ${move.name} ${JSON.stringify(d.tray[move.slot] && d.tray[move.slot].cells)} from slot ${move.slot} onto (${move.X}, ${move.Y}) went back to the tray; the finger was last at ${JSON.stringify(finger.at)}`);
      refused.add(`${move.slot} ${move.X} ${move.Y} ${move.name}`);
    }
    if (lines > linesBefore) cleared = true;
  }
  check('touch drags place pieces on the board', placed > 0 && placed === drags, `${placed} placed in ${drags} drags`);
  check('a line cleared by touch', cleared, `score ${d.score}, high score ${d.highScore}`);
  await page.screenshot({ path: path.join(shots, 'blocks.png') });
  const score = d.score;

  // Hidden: the application pause and a save; shown: the game goes on.
  const stores = await page.evaluate(() => window.vantile.stores);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  // The game asks for the write itself (the page also writes every few seconds) and it completes.
  await page.waitForFunction(n => window.vantile.storesAskedByGame > 0 && window.vantile.stores > n,
    { timeout: 10000 }, stores).catch(() => {});
  const storedWhileHidden = await page.evaluate(n => window.vantile.storesAskedByGame > 0 && window.vantile.stores > n, stores);
  const framesHidden = await page.evaluate(() => window.vantile.frames);
  await sleep(600);
  const framesLater = await page.evaluate(() => window.vantile.frames);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  d = await waitFor(page, x => x.log.some(l => l.includes('The page shows again')), 'the game going on after the page shows');
  check('a hidden page pauses (no frames) and saves the store', storedWhileHidden && framesLater === framesHidden &&
    d.log.some(l => l.includes('The page is hidden: the game pauses')), `frames ${framesHidden} -> ${framesLater}`);

  // A reload (same browser storage) finds the high score kept.
  await page.evaluate(() => new Promise(r => { window.vantile.stores = 0; window.dispatchEvent(new Event('pagehide')); setTimeout(r, 500); }));
  await open(page, `seed=12&script=${script}`);
  const finger2 = await touchFinger(page);
  // The start-up check resumes the saved game; the main screen shows when there is none.
  d = await waitFor(page, x => settled(x) || (x.screen === 'main' && x.points.controls.blocks && !x.panels.loading),
    'the game or the main screen after the reload');
  if (d.screen === 'main') {
    await finger2.tap(css(d.points.controls.blocks));
    d = await waitFor(page, settled, 'the blocks game after the reload');
  }
  check('a reload finds the high score kept', score > 0 && d.mode === 'blocks' && d.highScore >= score,
    `score ${score} before; after the reload: ${d.screen}, score ${d.score}, high score ${d.highScore}`);
  await context.close();
}

const mainShown = d => d.screen === 'main' && d.points.controls.blocks && !d.panels.loading;

// The first tap starts the sound, as the browser allows it only after a gesture: the audio
// context runs and the mixer hands the browser samples that are not silence. The page is read
// here without puppeteer's evaluate, which would count as a gesture itself.
async function testSound() {
  const page = await newPage();
  await open(page, `seed=13&data=memory&script=${watchScript('watch-sound.vts', 60)}`);
  const finger = await touchFinger(page);
  const quiet = async expression => (await finger.cdp.send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
  const audio = () => quiet(`({ state: Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state,
    samples: window.vantile.audio.samples, loud: window.vantile.audio.loud })`);
  let main = null;
  for (let waited = 0; !main && waited < 30000; waited += 100) {
    await sleep(100);
    main = await quiet(`window.vantile.stdout.filter(l => l.startsWith('{')).map(l => JSON.parse(l))
      .find(d => d.screen === 'main' && d.points.controls.blocks && !d.panels.loading) || null`);
  }
  if (!main) throw new Error('no main screen within 30 s');
  await sleep(1500);
  const before = await audio();
  await finger.tap(css(main.points.controls.blocks));
  let after = await audio();
  for (let waited = 0; after.loud === 0 && waited < 5000; waited += 100) {
    await sleep(100);
    after = await audio();
  }
  // The mixer opens at the first sound, so before the first tap there may be no context at all;
  // one made early must wait suspended. Either way nothing is heard before a gesture.
  check('the audio context waits for a gesture', (before.state === undefined || before.state === 'suspended') &&
    before.loud === 0, JSON.stringify(before));
  check('the first tap starts the sound: the context runs and the mixer plays samples', after.state === 'running' &&
    after.samples > 0 && after.loud > 0, JSON.stringify(after));
  await page.close();
}

// A still screen draws nothing: on the main screen and on a board, no frame for 5 s.
async function testRest() {
  const page = await newPage();
  await open(page, `seed=14&data=memory&script=${watchScript('watch-rest.vts', 60)}`);
  const finger = await touchFinger(page);
  const main = await waitFor(page, mainShown, 'the main screen');
  const still = async (what, settleMs) => {
    // The screen's own movement ends first (fades, pieces sliding in, the new level's banner,
    // shown for 4 s): then a second without a frame.
    await sleep(settleMs);
    const drawnNow = () => page.evaluate(() => window.vantile.drawn);
    for (let last = -1, waited = 0; waited < 15000; waited += 1000) {
      const now = await drawnNow();
      if (now === last) break;
      last = now;
      await sleep(1000);
    }
    const a = await page.evaluate(() => ({ drawn: window.vantile.drawn, frames: window.vantile.frames }));
    await sleep(5000);
    const b = await page.evaluate(() => ({ drawn: window.vantile.drawn, frames: window.vantile.frames }));
    figures[`stillFrames_${what}`] = b.frames - a.frames;
    check(`a still ${what} draws no frame for 5 s`, b.drawn === a.drawn && a.drawn > 0,
      `${b.drawn - a.drawn} drawn, ${b.frames - a.frames} frames run`);
  };
  await still('main screen', 0);
  await finger.tap(css(main.points.controls.blocks));
  await waitFor(page, settled, 'a blocks game');
  await still('board', 5000);
  const d = await waitFor(page, () => true, 'a dump');
  const drawnBefore = await page.evaluate(() => window.vantile.drawn);
  const move = planMove(d);
  await touchDrag(page, finger, d, move);
  await sleep(300);
  check('a resting page draws again at a touch', await page.evaluate(() => window.vantile.drawn) > drawnBefore);
  await page.close();
}

// The safe area the browser reports (a notch, a gesture bar) reaches the game at the start and
// when it changes, and the game's top controls move below it.
async function testSafeArea() {
  const insets = async (page, top, bottom) => {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top, bottom } });
    return cdp;
  };
  const pausePoint = async (page, seed) => {
    const name = `watch-safe-${seed}.vts`;
    await open(page, `seed=${seed}&data=memory&script=${watchScript(name, 60)}`);
    const finger = await touchFinger(page);
    const main = await waitFor(page, mainShown, 'the main screen');
    await finger.tap(css(main.points.controls.blocks));
    const d = await waitFor(page, x => settled(x) && x.points.controls.pause, 'a blocks game');
    return { d, y: d.points.controls.pause[1] };
  };
  const plain = await newPage();
  const without = await pausePoint(plain, 15);
  await plain.close();
  const page = await newPage();
  const cdp = await insets(page, 40, 20);
  const within = await pausePoint(page, 15);
  await page.screenshot({ path: path.join(shots, 'safe-area-notch.png') });
  const startLine = await page.evaluate(() => window.vantile.stderr.find(l => l.includes('safe area')) || '');
  check('the safe area reaches the game at the start, in device pixels', startLine.includes('safe area 80,40'), startLine);
  check('the pause button moves below the notch', Math.abs(without.y - within.y - 80) <= 2,
    `pause at y ${without.y} without insets, ${within.y} with 40 CSS pixels at the top`);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, bottom: 0 } });
  const after = await waitFor(page, x => x.points.controls.pause && Math.abs(x.points.controls.pause[1] - without.y) <= 2,
    'the pause button back at the top', 10000).catch(e => ({ error: e.message }));
  check('a changed safe area lays the game out again', !after.error && after.log.some(l => l.includes("The page's safe area: 0 pixels")),
    after.error || '');
  await page.screenshot({ path: path.join(shots, 'safe-area-none.png') });
  await page.close();
}

// Installed once, the game starts and plays without a network, and what is played is kept.
async function testOffline() {
  const context = await browser.createBrowserContext();
  const page = await newPage(context);
  const script = watchScript('watch-offline.vts', 240);
  await open(page, `seed=16&offline=1&script=${script}`);
  await waitFor(page, mainShown, 'the main screen');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  const sw = fs.readFileSync(path.join(root, 'build/web/sw.js'), 'utf8');
  const version = sw.match(/const VERSION = '([0-9a-f]+)'/)[1];
  const kept = await page.evaluate(async name => {
    const cache = await caches.open(name);
    return { keys: await caches.keys(), files: (await cache.keys()).map(r => new URL(r.url).pathname.slice(1)) };
  }, 'vantile-' + version);
  const build = sw.match(/const BUILD = \[(.*)\];/)[1].split(',').map(f => f.trim().replace(/'/g, ''));
  check('the worker keeps the whole build under its version', kept.keys.includes('vantile-' + version) &&
    build.every(f => kept.files.includes(f)), `${kept.keys.join(' ')}: ${kept.files.length} of ${build.length} files`);
  // The game is kept by now; this test's own script is kept once fetched through the worker.
  await page.reload({ waitUntil: 'load' });
  await waitFor(page, mainShown, 'the main screen again');
  const worker = await context.waitForTarget(t => t.type() === 'service_worker', { timeout: 10000 });
  const workerCdp = await worker.createCDPSession();
  const offline = { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
  await workerCdp.send('Network.enable');
  await workerCdp.send('Network.emulateNetworkConditions', offline);
  await page.setOfflineMode(true);
  const servedBefore = served;
  await page.reload({ waitUntil: 'load' });
  const finger = await touchFinger(page);
  let d = await waitFor(page, x => mainShown(x) || settled(x), 'the main screen offline');
  if (d.screen === 'main') {
    await finger.tap(css(d.points.controls.blocks));
    d = await waitFor(page, settled, 'a blocks game offline');
  }
  const before = filled(d).size;
  await touchDrag(page, finger, d, planMove(d));
  await sleep(500);
  d = await waitFor(page, settled, 'the board after a move offline');
  const after = filled(d).size;
  check('offline, the page starts and a move is played', after !== before, `${before} -> ${after} blocks on the board`);
  await page.evaluate(() => new Promise(r => { window.vantile.stores = 0; window.dispatchEvent(new Event('pagehide')); setTimeout(r, 500); }));
  await page.reload({ waitUntil: 'load' });
  const finger2 = await touchFinger(page);
  d = await waitFor(page, x => settled(x) || mainShown(x), 'the game after an offline reload');
  if (d.screen === 'main') {
    await finger2.tap(css(d.points.controls.blocks));
    d = await waitFor(page, settled, 'the resumed game offline');
  }
  check('offline, a reload finds the move kept', filled(d).size === after, `${filled(d).size} blocks after the reload, ${after} before`);
  // The browser itself looks for a new worker at each start, past the network emulation; a phone
  // without a network answers that with an error. Nothing else may reach the server.
  const reached = servedUrls.slice(servedBefore).filter(u => u !== '/sw.js');
  check('offline, nothing of the game reached the server', reached.length === 0, reached.join(' '));
  await page.screenshot({ path: path.join(shots, 'offline.png') });
  await context.close();
}

// The browser finds the page installable: its manifest parses without errors, each icon is the
// size the manifest gives, and the worker serves the page. In the browser's own profile (a private
// one installs nothing); the worker and its caches go again at the end.
async function testApp() {
  const page = await newPage();
  await open(page, `seed=17&offline=1&data=memory`);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  check('the manifest parses without errors', manifest.errors.length === 0 && manifest.data.length > 0,
    manifest.errors.map(e => e.message).join(' | '));
  const installable = await cdp.send('Page.getInstallabilityErrors');
  check('the browser finds the page installable', installable.installabilityErrors.length === 0,
    installable.installabilityErrors.map(e => e.errorId).join(' '));
  const icons = JSON.parse(manifest.data).icons;
  const wrong = icons.filter(icon => {
    const png = fs.readFileSync(path.join(root, 'build/web', icon.src));
    return `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}` !== icon.sizes;
  });
  check(`the manifest's ${icons.length} icons have their sizes`, icons.length >= 4 && wrong.length === 0, wrong.map(i => i.src).join(' '));
  await page.evaluate(async () => {
    for (const r of await navigator.serviceWorker.getRegistrations()) await r.unregister();
    for (const k of await caches.keys()) await caches.delete(k);
  });
  await page.close();
}

// A desktop browser: the mouse is a finger.
async function testMouse() {
  const page = await browser.newPage();
  await page.setViewport({ width: 412, height: 732, deviceScaleFactor: 2 });
  await open(page, `seed=5&data=memory&script=${watchScript('watch-mouse.vts', 120)}`);
  const main = await waitFor(page, d => d.screen === 'main' && d.points.controls.blocks && !d.panels.loading, 'the main screen');
  const at = css(main.points.controls.blocks);
  await page.mouse.click(at.x, at.y, { delay: 80 });
  let d = await waitFor(page, settled, 'a blocks game after a click on Blocks');
  const before = filled(d).size;
  await touchDrag(page, new MousePointer(page), d, planMove(d));
  await sleep(500);
  d = await waitFor(page, settled, 'the board after the mouse drag');
  check('the mouse plays as a finger', d.mode === 'blocks' && filled(d).size > before, `${before} -> ${filled(d).size} blocks on the board`);
  await page.close();
}

async function testFirstFrame() {
  const page = await newPage();
  const start = Date.now();
  await open(page, 'seed=3&data=memory');
  await page.waitForFunction(() => window.vantile.firstFrameMs !== null, { timeout: 20000, polling: 20 });
  const ms = await page.evaluate(() => window.vantile.firstFrameMs);
  figures.firstFrameMs = Math.round(ms);
  const loaded = await page.evaluate(() => window.vantile.loaded);
  const sizes = Object.fromEntries(['vantile.js', 'vantile.wasm', 'vantile.data'].map(f => [f, fs.statSync(path.join(root, 'build/web', f)).size]));
  check('the loading bar counts every file to its last byte', JSON.stringify(loaded, Object.keys(sizes)) === JSON.stringify(sizes) &&
    await page.evaluate(() => document.getElementById('fill').style.width === '100%'), JSON.stringify(loaded));
  check('first frame under 3 s', ms < 3000, `${Math.round(ms)} ms after navigation (${Date.now() - start} ms by the test's clock)`);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height };
  });
  check('the canvas has the viewport times the pixel ratio', canvas.w === 824 && canvas.h === 1464, `${canvas.w}x${canvas.h}`);
  await page.setViewport({ ...VIEW, width: 732, height: 412 });
  await sleep(500);
  const turned = await page.evaluate(() => ({ w: document.getElementById('canvas').width, h: document.getElementById('canvas').height }));
  check('the canvas follows a turned viewport', turned.w === 1464 && turned.h === 824, `${turned.w}x${turned.h}`);
  await page.close();
}

// A game on one board played by the bot in the page, for its screenshot.
async function testBoardShot(mode) {
  const name = `shot-${mode}.vts`;
  fs.writeFileSync(path.join(gen, name), `${PLAYED}launch\nsettle\ntap ${mode}\nsettle\nbot 6\nsettle\ndump\nwait 600\n`);
  const page = await newPage();
  await open(page, `seed=4&data=memory&script=/gen/${name}`);
  const d = await waitFor(page, () => true, `a ${mode} game`, 60000);
  await sleep(300);
  await page.screenshot({ path: path.join(shots, `${mode}.png`) });
  check(`a ${mode} game in the page`, d.mode === mode && d.screen === 'game', `score ${d.score}`);
  await page.close();
}

// Bot play in the page at fixed frames: as the page shows it (the frames before each hand-back
// drawn), and with every frame drawn.
async function testBotSpeed() {
  fs.writeFileSync(path.join(gen, 'bot-speed.vts'), PLAYED + 'launch\nsettle\ntap blocks\nsettle\ndump\nbot 60\ndump\nquit\n');
  for (const [key, query] of [['botFps', ''], ['botFpsDrawingAll', '&drawall=1']]) {
    const page = await newPage();
    await open(page, `seed=9&data=memory&fast=1${query}&script=/gen/bot-speed.vts`);
    const run = await waitExit(page, 600000);
    const times = await page.evaluate(() => window.vantile.stdoutTimes);
    const lines = run.out.map((l, i) => [l, times[i]]).filter(([l]) => l.startsWith('{'));
    const frames = JSON.parse(lines[1][0]).frame - JSON.parse(lines[0][0]).frame;
    const fps = frames / ((lines[1][1] - lines[0][1]) / 1000);
    figures[key] = Math.round(fps);
    figures.botFrames = frames;
    check(`bot play in the page${query ? ', every frame drawn' : ''}`, run.code === 0 && frames > 0,
      `${frames} frames at ${Math.round(fps)} frames a second`);
    await page.close();
  }
}

// A dump without `texts`: that key tells what the last drawn frame showed, and the headless
// driver draws no frame, so only the game's state is compared.
function withoutDrawing(line) {
  const state = JSON.parse(line);
  delete state.texts;
  return JSON.stringify(state);
}

// Every scenario script of the project, in the page, against the native headless driver.
function nativeRun(scriptPath, seed, language) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vantile-native-'));
  let code = 0, out = '';
  try {
    out = execFileSync(nativeSim, ['--data-dir', dir, '--seed', String(seed), '--language', language, scriptPath], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 28 });
  } catch (e) {
    code = e.status; out = e.stdout || '';
  }
  fs.rmSync(dir, { recursive: true, force: true });
  return { code, dumps: out.split('\n').filter(l => l.startsWith('{')).map(l => withoutDrawing(l.split(dir).join('DATA'))) };
}

// A script as one text: its `include` lines replaced by the scripts they name (the page cannot
// read files beside the script), and only its first launch: a "# relaunch" part is played by the
// native runner as a second process, which the page's data held in memory cannot follow.
function playableText(scriptPath) {
  const out = [];
  for (const line of fs.readFileSync(scriptPath, 'utf8').split('\n')) {
    if (/^# relaunch\s*$/.test(line)) break;
    const include = line.match(/^\s*include\s+(\S+)\s*$/);
    out.push(include ? playableText(path.resolve(path.dirname(scriptPath), include[1])).replace(/\n$/, '') : line);
  }
  return out.join('\n');
}

// Each script runs as it stands (its exit status must be the native driver's, 0), then once more
// with a `dump` after every command, whose dumps must equal the native driver's line for line.
async function testScripts(folder, seed) {
  const page = await newPage();
  const query = `seed=${seed}&data=memory&fast=1&screen=1080x1920&dpi=420`;
  for (const file of fs.readdirSync(path.join(root, 'tests', folder)).filter(f => f.endsWith('.vts')).sort()) {
    const scriptPath = path.join(root, 'tests', folder, file);
    // A script plays in English unless its "# language: CODE" line says otherwise, as
    // scripts/run-scenario.sh runs it natively.
    const language = (fs.readFileSync(scriptPath, 'utf8').match(/^# language: (\S+)/m) || [null, 'en'])[1];
    const text = playableText(scriptPath);
    const whole = path.join(gen, `${folder}-whole-${file}`);
    fs.writeFileSync(whole, text);
    const dumped = path.join(gen, `${folder}-${file}`);
    fs.writeFileSync(dumped, text.split('\n')
      .flatMap(l => /^\s*(#|$)/.test(l) || /^\s*(quit|dump)\b/.test(l) ? [l] : [l, 'dump']).join('\n'));
    for (const [url, nativePath, what] of [[`/gen/${folder}-whole-${file}`, whole, 'as it stands'],
      [`/gen/${folder}-${file}`, dumped, 'with a dump after each command']]) {
      await open(page, `${query}&lang=${language}&script=${url}`);
      let run;
      try {
        run = await waitExit(page, 300000);
      } catch (e) {
        check(`${folder}/${file} ${what} in the page`, false, e.message);
        continue;
      }
      const native = nativeRun(nativePath, seed, language);
      check(`${folder}/${file} ${what}: exit ${run.code} in the page, ${native.code} native`, run.code === native.code && run.code === 0,
        run.code === 0 ? '' : run.err.filter(l => !l.startsWith('[info]')).slice(-5).join(' | '));
      const pageDumps = run.out.filter(l => l.startsWith('{')).map(l => withoutDrawing(l.split('/tmp/data').join('DATA')));
      if (what === 'as it stands' && pageDumps.length === 0) continue;
      const equal = pageDumps.length === native.dumps.length && pageDumps.every((l, i) => l === native.dumps[i]);
      check(`${folder}/${file} ${what}: ${pageDumps.length} dumps equal the native driver's`, equal && pageDumps.length > 0,
        equal ? '' : firstDifference(pageDumps, native.dumps));
    }
  }
  await page.close();
}

function firstDifference(a, b) {
  if (a.length !== b.length) return `${a.length} dumps in the page, ${b.length} native`;
  for (let i = 0; i < a.length; i++) {
    if (a[i] === b[i]) continue;
    const x = JSON.parse(a[i]), y = JSON.parse(b[i]);
    const keys = Object.keys(y).filter(k => JSON.stringify(x[k]) !== JSON.stringify(y[k]));
    return `dump ${i}: ${keys.map(k => `${k}: page ${JSON.stringify(x[k]).slice(0, 120)} native ${JSON.stringify(y[k]).slice(0, 120)}`).join('; ')}`;
  }
  return '';
}

const tests = {
  firstFrame: testFirstFrame,
  sound: testSound,
  rest: testRest,
  safeArea: testSafeArea,
  offline: testOffline,
  app: testApp,
  touch: testTouchGame,
  mouse: testMouse,
  boards: async () => { await testBoardShot('blocks'); await testBoardShot('hex'); },
  bot: testBotSpeed,
  scenarios: async () => { await testScripts('scenarios', 1); await testScripts('determinism', 7); },
};
try {
  for (const [name, run] of Object.entries(tests)) {
    if (only && only !== name) continue;
    try {
      await run();
    } catch (e) {
      check(name, false, e.stack || String(e));
    }
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(gen, { recursive: true, force: true });
}
const web = path.join(root, 'build/web');
figures.wasmBytes = fs.statSync(path.join(web, 'vantile.wasm')).size;
const gzipped = f => zlib.gzipSync(fs.readFileSync(path.join(web, f)), { level: 9 }).length;
figures.wasmGzipBytes = gzipped('vantile.wasm');
const pageFiles = ['index.html', 'vantile.js', 'vantile.wasm', 'vantile.data'];
figures.totalBrotliBytes = pageFiles.reduce((s, f) => s + fs.statSync(path.join(web, f + '.br')).size, 0);
figures.totalBytes = pageFiles.reduce((s, f) => s + fs.statSync(path.join(web, f)).size, 0);
figures.totalGzipBytes = pageFiles.reduce((s, f) => s + gzipped(f), 0);
check('wasm under 4 MB gzipped', figures.wasmGzipBytes < 4 * 1024 * 1024, `${figures.wasmBytes} bytes, ${figures.wasmGzipBytes} gzipped`);
fs.writeFileSync(path.join(work, 'figures.json'), JSON.stringify(figures, null, 1) + '\n');
console.log('figures: ' + JSON.stringify(figures));
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
