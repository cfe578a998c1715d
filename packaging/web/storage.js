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
//
// Where the settings file beside the page names a WebDAV folder (classfile.js), the Best 5 are
// the class's: the program's copy is the class's file as this device last read it from the
// server with the device's saves not yet filed there run again on it. Those saves wait in a
// journal in IndexedDB, across a reload and a closed tab, until they are in the class's file.
'use strict';
globalThis.hireiStorage = (() => {
    const folder = '/hirei';
    const path = folder + '/kivou.rnk';
    const storeName = 'files';
    const classFile = globalThis.hireiClassFile;
    const scratch = folder + '/class.rnk'; // where the journal's saves run again on a class's file
    const retryMs = 20000; // saves kept on the device try again this often
    let key = 'kivou.rnk';
    let channel = null;
    let classUrl = null; // the class's file; null: this device's Best 5 only
    let filer = null;

    let module = null;
    let base = null; // the stored file as this tab last took it in or stored it; null: none
    let queue = Promise.resolve(); // one step at a time in this tab, in the order asked

    const database = new Promise((resolve, reject) => {
        const request = indexedDB.open('hirei', 1);
        request.onupgradeneeded = () => request.result.createObjectStore(storeName);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });

    function tell(text) {
        const note = document.getElementById('note');
        if (note)
            note.textContent = text;
    }

    function problem(text, error) {
        console.warn(text, error);
        tell(text);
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

    function get(db, name) {
        return new Promise((resolve, reject) => {
            const request = db.transaction(storeName).objectStore(storeName).get(name);
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
    }

    // ---- the class's file ----------------------------------------------------------------

    // The settings as the server has them now, else (offline) as they were last read; the page's
    // own Best 5 when there are none.
    async function chooseClassFile(db) {
        const where = document.getElementById('where');
        let text;
        try {
            const response = await fetch(classFile.settingsFile, {cache: 'no-store'});
            text = response.ok ? await response.text() : '';
            const put = db.transaction(storeName, 'readwrite').objectStore(storeName);
            put.put(text, 'settings');
        } catch (error) {
            text = await get(db, 'settings') || '';
        }
        const settings = classFile.parseSettings(text);
        if (!settings)
            return;
        const className = new URLSearchParams(location.search).get('class');
        try {
            classUrl = classFile.classFileUrl(location.href, settings, className);
        } catch (error) {
            problem(error.message + '。この端末の成績一覧を使います。', error);
            return;
        }
        key = 'class ' + classUrl;
        if (where)
            where.textContent = className ? `成績一覧：クラス ${className}` : '成績一覧：クラス';
        filer = classFile.createFiler({
            url: classUrl, fetch: (...args) => fetch(...args), replay,
            journal: {read: () => journal(list => list), write: change => journal(change)},
            sleep: ms => new Promise(resolve => setTimeout(resolve, ms)),
        });
    }

    const journalKey = () => 'journal ' + classUrl;

    // One read-write transaction on the journal: `change` gives the new one.
    function journal(change) {
        return database.then(db => new Promise((resolve, reject) => {
            const transaction = db.transaction(storeName, 'readwrite');
            const files = transaction.objectStore(storeName);
            let result = null;
            const request = files.get(journalKey());
            request.onsuccess = () => {
                result = change(request.result || []);
                files.put(result, journalKey());
            };
            transaction.oncomplete = () => resolve(result);
            transaction.onabort = () => reject(transaction.error);
        }));
    }

    // The journal's saves run again on `file`, in order, by the program's own Best-5 rule.
    function replay(file, entries) {
        module.FS.writeFile(scratch, file);
        for (const entry of entries) {
            if (entry.replace)
                module.FS.writeFile(scratch, entry.replace);
            else
                module.ccall('hirei_replayUpdate', 'number', ['string', 'string'],
                             [entry.description, scratch]);
        }
        return module.FS.readFile(scratch);
    }

    // The program's copy: the class's file as last read, with the journal run again on it.
    async function showClassFile(file) {
        const db = await database;
        if (file)
            await new Promise((resolve, reject) => {
                const transaction = db.transaction(storeName, 'readwrite');
                transaction.objectStore(storeName).put(file, key);
                transaction.oncomplete = resolve;
                transaction.onabort = () => reject(transaction.error);
            });
        const stored = await get(db, key);
        const copy = replay(stored ? new Uint8Array(stored) : new Uint8Array(0),
                            await journal(list => list));
        takeIn(copy.length ? copy : null);
        if (channel && file)
            channel.postMessage('stored');
    }

    let filing = null;
    let fileAgain = false;
    let retry = 0;
    let toldKept = false;
    let lastFault = null; // why the last filing failed; null when it worked

    // Files the journal into the class's file, one filing at a time in this tab; what cannot be
    // filed now stays on the device and is tried again (next save, next load, back online, and
    // every little while).
    function fileNow() {
        if (!filer || !module || !module.calledRun)
            return Promise.resolve();
        if (filing) {
            fileAgain = true;
            return filing;
        }
        filing = (async () => {
            do {
                fileAgain = false;
                await fileOnce();
            } while (fileAgain);
            filing = null;
        })();
        return filing;
    }

    async function fileOnce() {
        clearTimeout(retry);
        const waiting = (await journal(list => list)).length;
        try {
            await showClassFile(await filer.fileAll());
            lastFault = null;
            if (waiting && toldKept)
                tell('この端末に残していた成績を、クラスの成績一覧に届けました。');
            toldKept = false;
        } catch (fault) {
            if (!(fault instanceof classFile.Fault))
                throw fault;
            console.warn('The class file:', fault.kind);
            lastFault = fault;
            await showClassFile(null);
            if ((fault.dropped || []).length)
                tell(`クラスの成績一覧に届かず、${fault.dropped[0].replace ? '読み込めません' : '初期化できません'}でした（${fault.message}）。`);
            else if (waiting) {
                tell(`クラスの成績一覧に届きませんでした（${fault.message}）。成績はこの端末に残し、つながったときに届けます。`);
                toldKept = true;
            }
            if ((await journal(list => list)).length)
                retry = setTimeout(fileNow, retryMs);
        }
    }

    function newEntry(fields) {
        return {id: Date.now().toString(36) + Math.random().toString(36).slice(2), ...fields};
    }

    // A save or reset of the program, into the journal; its own copy is then the journal's.
    function journalUpdate(description) {
        return enqueue(async () => {
            const update = JSON.parse(description);
            const count = module._hirei_pendingUpdateCount();
            await journal(list => [...list, newEntry({
                description, immediate: update.update !== 'file', range: update.range,
                record: update.record ? Uint8Array.from(update.record.match(/../g),
                                                        byte => parseInt(byte, 16)) : null,
            })]);
            module._hirei_dropStoredUpdates(count);
            await showClassFile(null);
            if (channel)
                channel.postMessage('stored');
        }).then(fileNow);
    }

    async function readClassFile() {
        try {
            await showClassFile(await filer.read());
        } catch (fault) {
            if (!(fault instanceof classFile.Fault))
                throw fault;
            tell(`クラスの成績一覧を読めませんでした（${fault.message}）。この端末にある成績を表示しています。`);
            await showClassFile(null);
        }
        if ((await journal(list => list)).length)
            fileNow();
    }

    // ---- start-up ------------------------------------------------------------------------

    // Started with the page, so that it is read while the program downloads.
    const loaded = database.then(async db => {
        if (classFile)
            await chooseClassFile(db);
        channel = 'BroadcastChannel' in self ? new BroadcastChannel('hirei-' + key) : null;
        if (channel)
            channel.onmessage = () => module && (classUrl ? showClassFile(null) : synchronize());
        const stored = await get(db, key);
        return stored ? new Uint8Array(stored) : null;
    });

    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'visible' && module)
            classUrl ? fileNow() : synchronize();
    });
    window.addEventListener('online', () => fileNow());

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
            // Once the program runs: what an earlier visit kept on the device is filed.
            const started = async () => {
                if (!module.calledRun)
                    return setTimeout(started, 100);
                if (!classUrl)
                    return;
                toldKept = (await journal(list => list)).length > 0; // from an earlier visit
                readClassFile();
            };
            loaded.then(started);
        },
        // From the program, after each save and reset, with what it did; done once it is stored
        // (and, for a class, filed or kept on the device).
        store(description) {
            return classUrl ? journalUpdate(description) : synchronize();
        },
        // How many saves wait on this device for the class's file.
        async waiting() {
            return classUrl ? (await journal(list => list)).length : 0;
        },
        // From the ranking window's load: the class's file read afresh; null (nothing to wait
        // for) for this device's own Best 5.
        refresh() {
            return classUrl ? readClassFile() : null;
        },
        // The file as the program on a PC keeps it, byte for byte.
        async download() {
            if (!classUrl)
                await synchronize();
            return localCopy() || new Uint8Array(0);
        },
        // Replaces the Best 5 of this browser with those of a file from a PC; false for a file
        // that is not made of the ranking file's 12-byte records.
        async upload(bytes) {
            if (!classFile.isRankingFile(bytes, null))
                return false;
            // For a class: its file on the server replaced now, or not at all (null: the page was
            // told why).
            if (classUrl) {
                await journal(list => [...list, newEntry({replace: bytes, immediate: true})]);
                await fileNow();
                return lastFault ? null : true;
            }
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
