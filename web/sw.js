// The page's service worker: the game's files kept for a reload without the network. Every
// request goes to the network first (a revalidation when the browser's cache holds the file)
// and its answer replaces the kept copy; without the network the kept copy answers, so an
// offline reload plays on with the last files seen. Query strings (?autoplay=1 ...) name the
// same files.
'use strict';
const KEPT = 'endzone-dash';
const FILES = ['./', 'endzone.js', 'endzone.wasm', 'endzone.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

function keyOf(url) {
  const key = new URL(url);
  key.search = '';
  return key.href;
}

// The page registers the worker once its files are loaded, so these come from the browser's
// cache, each a revalidation.
self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(KEPT).then((kept) => kept.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (e) => {
  const request = e.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  const key = keyOf(request.url);
  e.respondWith(fetch(request).then((answer) => {
    if (answer.ok) {
      const copy = answer.clone();
      e.waitUntil(caches.open(KEPT).then((kept) => kept.put(key, copy)));
    }
    return answer;
  }, () => caches.match(key).then((copy) => copy || Response.error())));
});
