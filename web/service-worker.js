// The browser edition's service worker: every file of the build is kept in a cache named after
// the build's hash and served from there, so the game opens and plays without a network. A new
// build is fetched into its own cache in the background while the old one plays on, and takes
// over at the next start (once no page of the old one is open): a page never mixes the files of
// two builds. The build fills in VERSION and FILES (tools/web/build-web.sh).
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'zentarow-' + VERSION;
const kept = new Set(FILES.map((file) => new URL(file, self.registration.scope).href));

self.addEventListener('install', (event) => {
  // Past the browser's own cache, so a new build never keeps an old file.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('zentarow-') && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

// Cache first for the build's files; anything else (the games server) goes to the network
// untouched. The address's query is the game's command line, not another page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (request.mode === 'navigate') url.search = '';
  if (!kept.has(url.href)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(url.href)).then((found) =>
    found || fetch(request)));
});

// The page asks which build it runs, to say so once after an update.
self.addEventListener('message', (event) => {
  if (event.data === 'version' && event.ports[0]) event.ports[0].postMessage(VERSION);
});
