// Keeps the game's build so that it starts and plays without a network. scripts/build-web.sh fills
// in the version (a digest of the build) and the files: a new build is a new cache, and the old
// one goes once the new one is whole.
'use strict';
const VERSION = '/*version*/';
const BUILD = [/*build*/];
const CACHE = 'vantile-' + VERSION;
const LATER = 'vantile-fetched';  // anything else of this site fetched while online

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(BUILD)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('vantile-') && k !== CACHE && k !== LATER).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The build from the cache (the page's address parameters do not matter to it); other requests of
// this site from the network, their last answer kept for when there is none.
self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope).pathname;
  const inBuild = request.mode === 'navigate' ||
    (url.pathname.startsWith(scope) && BUILD.includes(url.pathname.slice(scope.length)));
  if (inBuild) {
    event.respondWith(caches.open(CACHE)
      .then(cache => cache.match(request.mode === 'navigate' ? 'index.html' : request, { ignoreSearch: true }))
      .then(hit => hit || fetch(request)));
    return;
  }
  event.respondWith(fetch(request).then(response => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(LATER).then(cache => cache.put(request, copy));
    }
    return response;
  }, () => caches.open(LATER).then(cache => cache.match(request)).then(hit => hit || Response.error())));
});
