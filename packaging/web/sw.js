// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// Keeps every file of the page once it has been opened, so that the game starts without the
// network (in class, on a device that left the school's network). scripts/web-build writes the
// build's version (made from the files' contents) and its files; the page registers the worker
// of its own version (page.js), so a new build brings a new worker and a new cache, and the page
// loads the program only through the worker of its own build: no file of one build ever mixes
// with another's.
//
// Each file is fetched from the server once: what the page loaded before the worker took charge
// (the page and its scripts) is taken from the browser's HTTP cache, where that loading left it;
// the program, the font, the icons and the manifest pass through the worker, which keeps them as
// they come. The teacher's settings for a class's file are read from the server first.
'use strict';
const version = '@VERSION@';
const files = [@FILES@];
const passingThrough = [@PASSING@];
const ours = new Set(files.map(file => new URL(file, self.registration.scope).href));

self.addEventListener('install', event => {
    const kept = files.filter(file => !passingThrough.includes(file));
    event.waitUntil(caches.open(version)
        .then(cache => cache.addAll(['./', ...kept].map(file =>
            new Request(file, {cache: 'force-cache'}))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names.filter(name => name !== version)
            .map(name => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// A page of this build that opened before the worker was active (another tab installed it).
self.addEventListener('message', event => {
    if (event.data === 'claim')
        event.waitUntil(self.clients.claim());
});

// The page itself from the server while there is one, so that a new build is seen on the next
// visit; the kept copy when the server cannot be reached within a few seconds.
async function page(request) {
    const cache = await caches.open(version);
    const timeout = new Promise(resolve => setTimeout(resolve, 5000));
    try {
        const response = await Promise.race([fetch(request), timeout]);
        if (response && response.ok)
            return response;
    } catch (error) {
        // no network: the kept page below
    }
    return (await cache.match('./')) || fetch(request);
}

// Every other file: the kept copy, else from the server, kept as it passes (the page reads it
// while it is being kept).
async function file(event) {
    const cache = await caches.open(version);
    const kept = await cache.match(event.request);
    if (kept)
        return kept;
    const response = await fetch(event.request);
    if (response.ok)
        event.waitUntil(cache.put(event.request, response.clone()));
    return response;
}

// The teacher's settings for a class's file: as the server has them now, else as last read.
async function settings(request) {
    const cache = await caches.open(version);
    try {
        const response = await fetch(request);
        if (response.ok)
            await cache.put(request, response.clone());
        return response;
    } catch (error) {
        return (await cache.match(request)) || new Response('');
    }
}

self.addEventListener('fetch', event => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== self.location.origin)
        return;
    if (url.pathname.endsWith('/class-ranking.txt'))
        event.respondWith(settings(request));
    else if (request.mode === 'navigate')
        event.respondWith(page(request));
    else if (ours.has(url.href)) // not a class's ranking file, which is the server's alone
        event.respondWith(file(event));
});
