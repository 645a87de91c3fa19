#!/usr/bin/env node
// Serves a folder (the web build) on 127.0.0.1 for a browser on this machine:
//   node web/serve.js DIR [PORT]
// PORT 0 or none picks a free one. The first line printed is the page's address.
// As a deployment should (README.md): a file's precompressed .br or .gz next to it is sent
// when the browser accepts it, with its Content-Encoding and Vary; every answer carries an
// ETag and no-cache, so a browser that has the file asks again and gets a 304 without a body.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 0);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The encoding to send and its file: the first the browser accepts that is there.
function pick(file, accepted) {
  const names = (accepted || '').split(',').map((e) => e.trim().split(';')[0]);
  for (const [name, suffix] of encodings)
    if (names.includes(name) && fs.existsSync(file + suffix)) return { encoding: name, file: file + suffix };
  return { encoding: null, file };
}

const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://localhost');
  let file = path.join(root, path.normalize(decodeURIComponent(url.pathname)));
  if (!file.startsWith(root)) {
    res.writeHead(403).end();
    return;
  }
  if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
  const sent = pick(file, req.headers['accept-encoding']);
  fs.stat(sent.file, (err, stat) => {
    if (err || !stat.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    // Every build replaces the files: the browser keeps them but asks each time.
    const tag = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${sent.encoding ? '-' + sent.encoding : ''}"`;
    const headers = { 'Cache-Control': 'no-cache', ETag: tag, Vary: 'Accept-Encoding' };
    if (req.headers['if-none-match'] === tag) {
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Type'] = types[path.extname(file)] || 'application/octet-stream';
    headers['Content-Length'] = stat.size;
    if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(sent.file).pipe(res);
  });
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
