// What a phone meets on a first visit and at rest, measured in headless Chromium:
//   - the bytes transferred until the first frame, and the first frame's time, on emulated 4G
//     (9 Mbit/s down, 170 ms latency) with the CPU 4 times slower (median of three cold loads);
//   - Chromium's CPU time (all its processes) over 10 s on a still main screen and a still board,
//     beside a bare page that only asks for animation frames, one after the other in one run.
//
//   node web/test/page-bench.mjs [--runs N] [--seconds S]
//
// Needs build/web and puppeteer-core under build/web-test (scripts/test-web.sh installs both).
// Prints the figures and writes them to build/web-test/bench.json; fails when the goals are
// missed (at most 1.6 MB transferred, first frame within 3 s, a still page within 2x the bare loop).
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const work = path.join(root, 'build/web-test');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const argv = process.argv.slice(2);
const option = (name, fallback) => (argv.includes(name) ? Number(argv[argv.indexOf(name) + 1]) : fallback);
const RUNS = option('--runs', 3);
const SECONDS = option('--seconds', 10);
const VIEW = { width: 412, height: 732, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const FOUR_G = { offline: false, latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };
const sleep = ms => new Promise(r => setTimeout(r, ms));

const puppeteer = createRequire(path.join(work, 'package.json'))('puppeteer-core');
const gen = fs.mkdtempSync(path.join(os.tmpdir(), 'vantile-bench-'));
fs.writeFileSync(path.join(gen, 'bare.html'),
  '<!doctype html><body style="margin:0;background:#1a1a1a"><script>function f(){requestAnimationFrame(f)}f()</script>\n');
// The still board: a blocks game started and left alone.
fs.writeFileSync(path.join(gen, 'board.vts'),
  'prefs set PlayedTutorial int 1\nprefs set PlayedHexTutorial int 1\nlaunch\nsettle\ntap blocks\nsettle\ndump\nwait 600\n');
const server = await startServer({ '/': path.join(root, 'build/web'), '/gen/': gen });
const base = `http://127.0.0.1:${server.address().port}/`;

const launch = () => puppeteer.launch({
  executablePath: chromiumPath,
  headless: true,
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});

// The CPU seconds (user and system) of a process and all it started.
function cpuSeconds(pid) {
  const tick = 100;  // USER_HZ on Linux
  const stats = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const text = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.set(Number(entry), { ppid: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) / tick });
    } catch (e) {
      // gone meanwhile
    }
  }
  let total = 0;
  const family = new Set([pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [p, s] of stats) if (!family.has(p) && family.has(s.ppid)) { family.add(p); grew = true; }
  }
  for (const p of family) total += stats.get(p)?.cpu || 0;
  return total;
}

async function firstVisit() {
  const browser = await launch();
  const page = await browser.newPage();
  await page.setViewport(VIEW);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', FOUR_G);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  let bytes = 0;
  cdp.on('Network.loadingFinished', e => { bytes += e.encodedDataLength; });
  await page.goto(base + 'index.html?seed=3&data=memory&offline=0', { waitUntil: 'load' });
  await page.waitForFunction(() => window.vantile.firstFrameMs !== null, { timeout: 60000, polling: 50 });
  const ms = await page.evaluate(() => window.vantile.firstFrameMs);
  await browser.close();
  return { bytes, ms };
}

async function idle(url, ready) {
  const browser = await launch();
  const page = await browser.newPage();
  await page.setViewport(VIEW);
  await page.goto(base + url, { waitUntil: 'load' });
  await page.waitForFunction(ready, { timeout: 60000, polling: 100 });
  await sleep(4000);  // the screen's own movement ends
  const pid = browser.process().pid;
  const start = cpuSeconds(pid);
  const drawn = await page.evaluate(() => (window.vantile ? window.vantile.drawn : 0));
  await sleep(SECONDS * 1000);
  const cpu = (cpuSeconds(pid) - start) / SECONDS;
  const drawnAfter = await page.evaluate(() => (window.vantile ? window.vantile.drawn : 0));
  await browser.close();
  return { cpu, drawn: drawnAfter - drawn };
}

const figures = { visits: [] };
for (let i = 0; i < RUNS; i++) figures.visits.push(await firstVisit());
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
figures.transferredBytes = median(figures.visits.map(v => v.bytes));
figures.firstFrameMs4G = Math.round(median(figures.visits.map(v => v.ms)));
const mainReady = () => window.vantile && window.vantile.firstFrameMs !== null;
const boardReady = () => window.vantile && window.vantile.stdout.some(l => l.startsWith('{') && l.includes('"screen":"game"'));
figures.bare = await idle('gen/bare.html', () => true);
figures.main = await idle('index.html?seed=3&data=memory&offline=0', mainReady);
figures.board = await idle('index.html?seed=3&data=memory&offline=0&script=/gen/board.vts', boardReady);
figures.mainRatio = figures.main.cpu / figures.bare.cpu;
figures.boardRatio = figures.board.cpu / figures.bare.cpu;
server.close();
fs.rmSync(gen, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
fs.writeFileSync(path.join(work, 'bench.json'), JSON.stringify(figures, null, 1) + '\n');
const pct = x => (100 * x).toFixed(1) + ' %';
console.log(`first visit on emulated 4G, CPU 4x slower: ${figures.transferredBytes} bytes transferred, first frame at ` +
  `${figures.firstFrameMs4G} ms (runs: ${figures.visits.map(v => Math.round(v.ms)).join(', ')} ms)`);
console.log(`Chromium CPU at rest over ${SECONDS} s: bare animation-frame page ${pct(figures.bare.cpu)}, ` +
  `still main screen ${pct(figures.main.cpu)} (${figures.mainRatio.toFixed(2)}x, ${figures.main.drawn} frames drawn), ` +
  `still board ${pct(figures.board.cpu)} (${figures.boardRatio.toFixed(2)}x, ${figures.board.drawn} frames drawn)`);
const goals = [['at most 1.6 MB transferred', figures.transferredBytes <= 1.6e6],
  ['first frame within 3 s', figures.firstFrameMs4G <= 3000],
  ['a still main screen within 2x the bare loop', figures.mainRatio <= 2],
  ['a still board within 2x the bare loop', figures.boardRatio <= 2]];
for (const [what, ok] of goals) console.log(`${ok ? 'ok  ' : 'MISS'} ${what}`);
process.exit(goals.every(([, ok]) => ok) ? 0 : 1);
