// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// The ranking file kivou.rnk of this page's origin, kept in the browser's IndexedDB. The program
// works on a copy in its own files (/hirei/kivou.rnk), put there before main; after each save and
// reset it asks for the copy to be stored (platform/recordfile_web.cpp). The tabs of the game take
// turns through IndexedDB itself: a read-write transaction on the store starts only when every
// earlier one on it has ended, in whichever tab. In one such transaction the stored file is read,
// and when another tab stored one since this tab last looked, it replaces this tab's copy and the
// program runs its updates not yet stored again on it; the copy is then stored. So no tab's score
// is lost, over https and plain http alike. Other tabs hear of each store and take the file in.
'use strict';
globalThis.hireiStorage = (() => {
    const folder = '/hirei';
    const path = folder + '/kivou.rnk';
    const storeName = 'files';
    const key = 'kivou.rnk';
    const channel = 'BroadcastChannel' in self ? new BroadcastChannel('hirei-kivou.rnk') : null;

    let module = null;
    let base = null; // the stored file as this tab last took it in or stored it; null: none
    let queue = Promise.resolve(); // one step at a time in this tab, in the order asked

    const database = new Promise((resolve, reject) => {
        const request = indexedDB.open('hirei', 1);
        request.onupgradeneeded = () => request.result.createObjectStore(storeName);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });

    function problem(text, error) {
        console.warn(text, error);
        const note = document.getElementById('note');
        if (note)
            note.textContent = text;
    }

    function sameBytes(a, b) {
        if (a === null || b === null)
            return a === b;
        return a.length === b.length && a.every((byte, i) => byte === b[i]);
    }

    function localCopy() {
        return module.FS.analyzePath(path).exists ? module.FS.readFile(path) : null;
    }

    // Written into the file in place, so that a file the program holds open sees it.
    function takeIn(bytes) {
        module.FS.writeFile(path, bytes || new Uint8Array(0));
        base = bytes;
    }

    // A read-write transaction; `step` runs with the stored file (null: none) and may put one.
    function transact(step) {
        return database.then(db => new Promise(resolve => {
            const transaction = db.transaction(storeName, 'readwrite');
            const files = transaction.objectStore(storeName);
            let done = () => {};
            const request = files.get(key);
            request.onsuccess = () => {
                const stored = request.result ? new Uint8Array(request.result) : null;
                done = step(stored, bytes => files.put(bytes, key)) || done;
            };
            transaction.oncomplete = () => {
                done();
                resolve();
            };
            transaction.onabort = () => {
                problem('成績をこのブラウザーに保存できませんでした。', transaction.error);
                resolve();
            };
        }));
    }

    function enqueue(step) {
        queue = queue.then(step).catch(error => problem('成績の保存場所を使えません。', error));
        return queue;
    }

    // Takes in what other tabs stored and stores this tab's updates on top of it.
    function synchronize() {
        return enqueue(() => transact((stored, put) => {
            if (!sameBytes(stored, base)) {
                takeIn(stored);
                module._hirei_runPendingUpdates();
            }
            const count = module._hirei_pendingUpdateCount();
            if (count === 0)
                return null;
            const bytes = localCopy();
            put(bytes);
            return () => {
                base = bytes;
                module._hirei_dropStoredUpdates(count);
                if (channel)
                    channel.postMessage('stored');
            };
        }));
    }

    // Started with the page, so that it is read while the program downloads.
    const loaded = database.then(db => new Promise((resolve, reject) => {
        const request = db.transaction(storeName).objectStore(storeName).get(key);
        request.onsuccess = () => resolve(request.result ? new Uint8Array(request.result) : null);
        request.onerror = () => reject(request.error);
    }));

    if (channel)
        channel.onmessage = () => module && synchronize();
    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'visible' && module)
            synchronize();
    });

    // A browser may delete a site's storage, the Best 5 with it, when it runs short of space,
    // unless the site asked to keep it (Safari also after 7 days without a visit, unless the game
    // was added to the home screen: index.html). Browsers grant that to a site in use: it is asked
    // at the pupil's first click, touch or key. True when granted, false when not, null where the
    // browser has no such request.
    const persistent = new Promise(resolve => {
        const types = ['pointerdown', 'touchend', 'keydown'];
        function ask() {
            for (const type of types)
                window.removeEventListener(type, ask, {capture: true});
            navigator.storage.persist().then(resolve, error => {
                console.warn('No lasting storage', error);
                resolve(false);
            });
        }
        if (!navigator.storage || !navigator.storage.persist) {
            resolve(null);
            return;
        }
        for (const type of types)
            window.addEventListener(type, ask, {capture: true});
    });

    return {
        // Whether the browser keeps the stored file (above).
        persistent,
        // From the page's preRun: main waits until the stored file is in place.
        attach(emscriptenModule) {
            module = emscriptenModule;
            module.FS.mkdir(folder);
            module.addRunDependency('kivou.rnk');
            loaded.then(bytes => { if (bytes) takeIn(bytes); })
                .catch(error => problem('成績の保存場所を使えません。成績は保存されません。', error))
                .finally(() => module.removeRunDependency('kivou.rnk'));
        },
        // From the program, after each save and reset.
        store() {
            synchronize();
        },
        // The file as the program on a PC keeps it, byte for byte.
        async download() {
            await synchronize();
            return localCopy() || new Uint8Array(0);
        },
        // Replaces the Best 5 of this browser with those of a file from a PC; false for a file
        // that is not made of the ranking file's 12-byte records.
        async upload(bytes) {
            if (bytes.length % 12 !== 0 || bytes.length > 12 * 10000)
                return false;
            await enqueue(() => transact((stored, put) => {
                put(bytes);
                const count = module._hirei_pendingUpdateCount();
                return () => {
                    takeIn(bytes);
                    module._hirei_dropStoredUpdates(count);
                    if (channel)
                        channel.postMessage('stored');
                };
            }));
            return true;
        },
    };
})();
