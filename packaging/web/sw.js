// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// Keeps every file of the page once it has been opened, so that the game starts without the
// network (in class, on a device that left the school's network). scripts/web-build writes the
// list and a version made from the files' contents: a new build replaces the whole set.
'use strict';
const version = '@VERSION@';
const files = [@FILES@];

self.addEventListener('install', event => {
    event.waitUntil(caches.open(version).then(cache => cache.addAll(['./', ...files]))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names.filter(name => name !== version)
            .map(name => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The kept copy first; what is not kept comes from the network.
self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET')
        return;
    // The teacher's settings for a class's file: as the server has them now, else as last read.
    if (new URL(event.request.url).pathname.endsWith('/class-ranking.txt')) {
        event.respondWith(caches.open(version).then(cache => fetch(event.request)
            .then(answer => {
                if (answer.ok)
                    cache.put(event.request, answer.clone());
                return answer;
            })
            .catch(() => cache.match(event.request))
            .then(answer => answer || new Response(''))));
        return;
    }
    event.respondWith(caches.open(version)
        .then(cache => cache.match(event.request, {ignoreSearch: true}))
        .then(kept => kept || fetch(event.request)));
});
