// A static file server for the page, on the loopback address only.
//   node scripts/web/serve.mjs [FOLDER] [PORT]   (PORT 0 picks a free one)
// Prints the address once it listens. Any static host serves the page as well: it needs no
// special headers, only the right type for .wasm.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    let size = -1;
    try { if (file.startsWith(root)) size = statSync(file).isFile() ? statSync(file).size : -1; } catch { size = -1; }
    if (size < 0) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                              'Content-Length': size, 'Cache-Control': 'no-cache' });
    createReadStream(file).pipe(response);
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const folder = process.argv[2] || 'build/web';
  const server = await serve(folder, Number(process.argv[3] || 8018));
  console.log(`Hookstone is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
