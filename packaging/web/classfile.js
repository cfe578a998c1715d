// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// The class's kivou.rnk in a WebDAV folder of the school's server: which file the page uses
// (the settings file beside index.html and the address's ?class=), and how a device files its
// saves into it without losing one or filing one twice. The saves wait in a journal on the
// device (storage.js keeps it in IndexedDB) until they are in the class's file. Filing takes
// an exclusive WebDAV lock, reads the server's file, runs the journal's saves again on it (the
// Best-5 rule of the program, `replay`), writes it under the lock and the version it read, reads
// it back and unlocks. Neither Apache's lock nor its conditional write is exclusive for writers
// at the same instant (docs/web.md); the read-back finds the rare save that another overwrote.
// Nothing here touches the page: storage.js gives it the server, the journal and the replay.
'use strict';
globalThis.hireiClassFile = (() => {
    const lockSeconds = 15;    // a lock left by a closed tab or a sleeping device runs out
    const lockWaitMs = 10000;  // a save waits this long for other devices' locks
    const requestMs = 8000;    // a request without an answer by then counts as unanswered
    const readMs = 3000;       // the ranking window's load waits no longer for the class's file
    const recordLength = 12;
    const placesPerRange = 5;
    const settingsFile = 'class-ranking.txt';

    const reasons = {
        unreachable: 'サーバーにつながりません',
        timeout: 'サーバーから返事がありません',
        notRanking: 'サーバーのファイルが成績一覧のファイルではありません',
        401: 'ログインが要ります',
        403: '書き込みが許されていません',
        404: 'クラスのフォルダーがありません',
        405: 'サーバーが書き込みを受け付けません',
        409: 'クラスのフォルダーがありません',
        412: 'ほかの端末の保存と重なりました',
        423: 'ほかの端末が保存中です',
        500: 'サーバーの不具合です',
        507: 'サーバーに空きがありません',
    };

    class Fault extends Error {
        constructor(kind) {
            super(reasons[kind] || `サーバーの返事が ${kind} でした`);
            this.kind = kind;
        }
    }

    // "folder = kurasu/" and "# comments", one setting a line; null when no folder is given.
    function parseSettings(text) {
        for (const line of String(text).split(/\r?\n/)) {
            const match = /^\s*folder\s*[=＝]\s*(\S+)\s*$/.exec(line.replace(/#.*/, ''));
            if (match)
                return {folder: match[1]};
        }
        return null;
    }

    // The class's file for the page at `pageUrl`; an Error that says why when the settings
    // name no usable place. Only the page's own origin: its Content-Security-Policy allows no
    // other, and a browser asks for another server's login only on that server's own pages.
    function classFileUrl(pageUrl, settings, className) {
        const page = new URL(pageUrl);
        const folder = new URL(settings.folder.endsWith('/') ? settings.folder
                                                             : settings.folder + '/', page);
        if (folder.origin !== page.origin)
            throw new Error('クラスの成績一覧はゲームと同じサーバーに置いてください');
        if (!className)
            return new URL('kivou.rnk', folder).href;
        if (!/^[\p{L}\p{N}_-]{1,40}$/u.test(className))
            throw new Error('クラスの名前に使えるのは文字、数字、- と _ です');
        return new URL(encodeURIComponent(className) + '/kivou.rnk', folder).href;
    }

    // What the program reads as a ranking file, as a PC does: any run of whole records. A page
    // (a login or error page answered with 200) is not one.
    function isRankingFile(bytes, contentType) {
        return bytes.length % recordLength === 0 && bytes.length <= 10000 * recordLength &&
               !/html|xml/i.test(contentType || '');
    }

    function sameBytes(a, b) {
        return a.length === b.length && a.every((byte, i) => byte === b[i]);
    }

    // The filed record in its range of `file`: a save whose answer was lost is found there.
    function holdsRecord(file, entry) {
        if (!entry.record)
            return false;
        for (let place = 0; place < placesPerRange; ++place) {
            const start = (entry.range * placesPerRange + place) * recordLength;
            if (start + recordLength <= file.length &&
                sameBytes(file.subarray(start, start + recordLength), entry.record))
                return true;
        }
        return false;
    }

    // The journal after a look at the server's `file`, for the entries written under a lock
    // whose answer never came (`doubt`): landed when the file is what was sent; not landed when
    // this device still holds that lock (nobody wrote since) and the file differs. When the lock
    // ran out, others may have written on top: a save counts as landed when its record is in
    // its range, and a reset or a file put in its place is not done again.
    function resolveDoubts(entries, file, heldToken) {
        return entries.flatMap(entry => {
            if (!entry.doubt)
                return [entry];
            const {doubt, ...undoubted} = entry;
            if (sameBytes(file, doubt.sent))
                return [];
            if (doubt.token === heldToken)
                return [undoubted];
            if (entry.immediate || holdsRecord(file, entry))
                return [];
            return [undoubted];
        });
    }

    const lockInfo = '<?xml version="1.0" encoding="utf-8"?>' +
        '<D:lockinfo xmlns:D="DAV:"><D:lockscope><D:exclusive/></D:lockscope>' +
        '<D:locktype><D:write/></D:locktype><D:owner>hirei</D:owner></D:lockinfo>';

    // `fetch`: the page's (or a test's); `sleep` and `random` for the waits between tries;
    // `times` (tests) in place of the waits above.
    function createFiler({url, fetch, journal, replay, sleep, random = Math.random, times = {}}) {
        const {lockFor = lockSeconds, waitForLock = lockWaitMs, answerWithin = requestMs,
               readWithin = readMs} = times;

        async function send(method, {headers = {}, body, timeout = answerWithin} = {}) {
            const abort = new AbortController();
            const timer = setTimeout(() => abort.abort(), timeout);
            try {
                const response = await fetch(url, {method, headers, body, cache: 'no-store',
                                                   credentials: 'same-origin',
                                                   signal: abort.signal});
                const bytes = new Uint8Array(await response.arrayBuffer());
                return {status: response.status, headers: response.headers, bytes};
            } catch (error) {
                throw new Fault(abort.signal.aborted ? 'timeout' : 'unreachable');
            } finally {
                clearTimeout(timer);
            }
        }

        // The file on the server and its version; none yet (404) is an empty one, as a PC's
        // first list makes.
        async function read(timeout) {
            const answer = await send('GET', {timeout});
            if (answer.status === 404)
                return {bytes: new Uint8Array(0), etag: null};
            if (answer.status !== 200)
                throw new Fault(answer.status);
            if (!isRankingFile(answer.bytes, answer.headers.get('Content-Type')))
                throw new Fault('notRanking');
            return {bytes: answer.bytes, etag: answer.headers.get('ETag')};
        }

        async function lock() {
            const end = Date.now() + waitForLock;
            for (let wait = 20; ; wait = Math.min(wait * 1.5, 400)) {
                const answer = await send('LOCK', {
                    headers: {'Content-Type': 'application/xml; charset=utf-8',
                              Timeout: `Second-${lockFor}`},
                    body: lockInfo});
                const token = (answer.headers.get('Lock-Token') || '').replace(/^<|>$/g, '');
                if (answer.status === 200 && token)
                    return token;
                if (answer.status !== 423 || Date.now() > end)
                    throw new Fault(answer.status === 200 ? 405 : answer.status);
                await sleep(wait * (0.5 + random()));
            }
        }

        // The lock still held under `token` for another while; false when it has run out.
        async function refresh(token) {
            const answer = await send('LOCK', {headers: {If: `(<${token}>)`,
                                                         Timeout: `Second-${lockFor}`}});
            return answer.status === 200;
        }

        async function unlock(token) {
            try {
                await send('UNLOCK', {headers: {'Lock-Token': `<${token}>`}});
            } catch (fault) {
                // It runs out by itself.
            }
        }

        // Files every save of the journal into the class's file; returns the file as the server
        // holds it then. A Fault says why not; the saves stay in the journal, except a reset or a
        // replacement that was not even sent, which is done now or not at all (`dropped`).
        // Apache's lock is not always exclusive (two devices may both get it, mostly where a lock
        // ran out): the write also names the version it was made from, and is read back.
        async function fileAll() {
            let entries = await journal.read();
            if (entries.length === 0)
                return (await read()).bytes;
            let token = null;
            try {
                // A lock this device may still hold from a write whose answer was lost.
                const doubted = entries.find(entry => entry.doubt);
                if (doubted && await refresh(doubted.doubt.token))
                    token = doubted.doubt.token;
                else
                    token = await lock();
                let exclusive = true; // no sign yet that another device wrote under the lock
                let retried = 423;
                for (let attempt = 0; ; ++attempt) {
                    const {bytes: file, etag} = await read();
                    entries = await journal.write(list =>
                        resolveDoubts(list, file, exclusive ? token : null));
                    if (entries.length === 0)
                        return file;
                    if (attempt === 5)
                        throw new Fault(retried);
                    const sent = replay(file, entries);
                    const ids = new Set(entries.map(entry => entry.id));
                    await journal.write(list => list.map(entry =>
                        ids.has(entry.id) ? {...entry, doubt: {token, sent}} : entry));
                    let answer;
                    try {
                        answer = await send('PUT', {
                            headers: {If: etag ? `(<${token}> [${etag}])` : `(<${token}>)`,
                                      'Content-Type': 'application/octet-stream'},
                            body: sent});
                    } catch (fault) {
                        // The write may have landed with its answer lost: looked at again under
                        // the same lock.
                        await sleep(200);
                        if (await refresh(token))
                            continue;
                        throw fault;
                    }
                    if (answer.status >= 200 && answer.status < 300) {
                        const now = (await read()).bytes;
                        if (sameBytes(now, sent)) {
                            await journal.write(list => list.filter(entry => !ids.has(entry.id)));
                            return sent;
                        }
                        exclusive = false; // another device wrote meanwhile: looked at afresh
                        continue;
                    }
                    // Answered without writing (mod_dav_fs writes a temporary file and renames
                    // it only once whole).
                    await journal.write(list => list.map(entry => {
                        if (!ids.has(entry.id))
                            return entry;
                        const {doubt, ...undoubted} = entry;
                        return undoubted;
                    }));
                    // Another version than the one read, or the lock ran out (a device asleep):
                    // once more, afresh.
                    if (answer.status === 412) {
                        exclusive = false;
                        retried = 412;
                        if (!await refresh(token))
                            token = await lock();
                        continue;
                    }
                    throw new Fault(answer.status);
                }
            } catch (fault) {
                if (!(fault instanceof Fault))
                    throw fault;
                const dropped = [];
                await journal.write(list => list.filter(entry => {
                    const drop = entry.immediate && !entry.doubt;
                    if (drop)
                        dropped.push(entry);
                    return !drop;
                }));
                fault.dropped = dropped;
                throw fault;
            } finally {
                if (token)
                    await unlock(token);
            }
        }

        return {fileAll, read: async () => (await read(readWithin)).bytes};
    }

    return {Fault, settingsFile, lockSeconds, parseSettings, classFileUrl, isRankingFile,
            resolveDoubts, createFiler};
})();
