// Draws the page's app icons from the game's own art: the tiles under the title of the main
// screen, as the game renders them, laid out two by two on the game's background.
//   node web/make-icons.mjs        (needs build/web and puppeteer-core under build/web-test)
// Writes web/icons/: icon-192/512.png (rounded, for "any"), icon-maskable-192/512.png (full
// bleed, the tiles inside the middle circle a launcher keeps) and icon-180.png (for iOS, which
// rounds it itself). Run again when the tiles' look changes; the icons are kept in the repository.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from './serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const puppeteer = createRequire(path.join(root, 'build/web-test/package.json'))('puppeteer-core');
const server = await startServer({ '/': path.join(root, 'build/web') });
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
const page = await browser.newPage();
await page.setViewport({ width: 412, height: 732, deviceScaleFactor: 4 });
await page.goto(`http://127.0.0.1:${server.address().port}/index.html?seed=1&data=memory&offline=0`);
await page.waitForFunction(() => window.vantile.firstFrameMs !== null, { timeout: 30000 });
await new Promise(r => setTimeout(r, 2500));  // the main screen fades in
const shot = (await page.screenshot({ encoding: 'base64' })).toString();

const icons = await page.evaluate(async (png) => {
  const image = new Image();
  image.src = 'data:image/png;base64,' + png;
  await image.decode();
  const source = document.createElement('canvas');
  source.width = image.width;
  source.height = image.height;
  const sc = source.getContext('2d');
  sc.drawImage(image, 0, 0);
  const { data, width, height } = sc.getImageData(0, 0, image.width, image.height);
  const coloured = (x, y) => {
    const i = 4 * (y * width + x);
    return Math.max(data[i], data[i + 1], data[i + 2]) - Math.min(data[i], data[i + 1], data[i + 2]) > 90;
  };
  // The row of tiles: the first band of coloured pixels below the title, in the upper half.
  let top = -1, bottom = -1;
  for (let y = Math.floor(height * 0.2); y < height / 2; y++) {
    let any = false;
    for (let x = 0; x < width && !any; x += 2) any = coloured(x, y);
    if (any && top < 0) top = y;
    if (!any && top >= 0) { bottom = y; break; }
  }
  const tiles = [];
  for (let x = 0, start = -1; x <= width; x++) {
    let any = false;
    for (let y = top; y < bottom && x < width && !any; y++) any = coloured(x, y);
    if (any && start < 0) start = x;
    if (!any && start >= 0) { tiles.push({ x: start, y: top, w: x - start, h: bottom - top }); start = -1; }
  }
  if (tiles.length < 4) throw new Error(`found ${tiles.length} tiles under the title`);
  const draw = (size, { rounded, inner }) => {
    const c = document.createElement('canvas');
    c.width = c.height = size;
    const g = c.getContext('2d');
    g.fillStyle = '#1a1a1a';
    if (rounded) {
      g.beginPath();
      g.roundRect(0, 0, size, size, size * 0.22);
      g.fill();
    } else {
      g.fillRect(0, 0, size, size);
    }
    // Two by two: the square and the hex of the first pair, then of the second.
    const cell = size * inner / 2, gap = cell * 0.08;
    const origin = (size - size * inner) / 2;
    g.imageSmoothingQuality = 'high';
    tiles.slice(0, 4).forEach((t, i) => {
      const s = cell - gap, k = s / Math.max(t.w, t.h);
      const cx = origin + (i % 2) * cell + cell / 2, cy = origin + Math.floor(i / 2) * cell + cell / 2;
      g.drawImage(source, t.x, t.y, t.w, t.h, cx - t.w * k / 2, cy - t.h * k / 2, t.w * k, t.h * k);
    });
    return c.toDataURL('image/png').split(',')[1];
  };
  return {
    'icon-192.png': draw(192, { rounded: true, inner: 0.7 }),
    'icon-512.png': draw(512, { rounded: true, inner: 0.7 }),
    'icon-maskable-192.png': draw(192, { rounded: false, inner: 0.56 }),
    'icon-maskable-512.png': draw(512, { rounded: false, inner: 0.56 }),
    'icon-180.png': draw(180, { rounded: false, inner: 0.66 }),
  };
}, shot);
fs.mkdirSync(path.join(root, 'web/icons'), { recursive: true });
for (const [name, base64] of Object.entries(icons)) {
  fs.writeFileSync(path.join(root, 'web/icons', name), Buffer.from(base64, 'base64'));
  console.log(`web/icons/${name}`);
}
await browser.close();
server.close();
