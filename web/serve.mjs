// A static file server for the page, on the loopback address only. A file's brotli or gzip copy
// beside it (FILE.br, FILE.gz, made by scripts/build-web.sh) is sent to a browser that takes it;
// every answer carries validators (ETag, Last-Modified), so a later visit costs a 304 a file.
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
  '.webmanifest': 'application/manifest+json',
};

// The copy to send: the brotli one, else the gzip one, when the browser takes it and it exists.
function encoded(file, accepted) {
  for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (accepted.split(',').some(a => a.trim().split(';')[0] === name) && fs.existsSync(file + suffix))
      return { encoding: name, file: file + suffix };
  }
  return { encoding: null, file };
}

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
    const sent = encoded(file, String(req.headers['accept-encoding'] || ''));
    const stat = fs.statSync(sent.file);
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${sent.encoding ? '-' + sent.encoding : ''}"`;
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'ETag': etag,
      'Last-Modified': stat.mtime.toUTCString(),
      'Vary': 'Accept-Encoding',
    };
    if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
    const since = Date.parse(req.headers['if-modified-since'] || '');
    const match = req.headers['if-none-match'];
    if (match !== undefined ? match.split(',').some(t => t.trim() === etag) : since >= Math.floor(stat.mtimeMs / 1000) * 1000) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    headers['Content-Length'] = stat.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(sent.file).pipe(res);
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
