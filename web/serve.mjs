// A static file server for the page, on the loopback address only.
//   node web/serve.mjs ROOT [PORT] [HOST]      (scripts/serve-web.sh runs it on build/web)
// startServer(mounts, port, host) is what the page test uses: mounts maps URL prefixes to folders.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.vts': 'text/plain; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
};

export function startServer(mounts, port = 0, host = '127.0.0.1') {
  const prefixes = Object.keys(mounts).sort((a, b) => b.length - a.length);
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const prefix = prefixes.find(p => url.startsWith(p));
    let file = prefix === undefined ? null : path.join(mounts[prefix], url.slice(prefix.length));
    if (file !== null && !file.startsWith(path.resolve(mounts[prefix]))) file = null;  // no climbing out
    if (file !== null && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (file === null || !fs.existsSync(file)) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
      return;
    }
    res.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(file).size,
      'Cache-Control': 'no-cache',
    });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = path.resolve(process.argv[2] || 'build/web');
  const port = Number(process.argv[3] || 8080);
  const host = process.argv[4] || '127.0.0.1';
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`${root}/index.html is missing: run scripts/build-web.sh first`);
    process.exit(1);
  }
  const server = await startServer({ '/': root }, port, host);
  console.log(`Serving ${root} on http://${host}:${server.address().port}/`);
}
