// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// The class's file without a browser: which file the settings name, what counts as a ranking
// file, and the filing (packaging/web/classfile.js) against the real Apache of the teachers'
// configuration, behind a proxy that loses, delays and replaces answers. The program's Best-5
// rule (C++, tested in tst_rankingmerge) stands in here as the rule on raw records.
// Usage: node --test tests/web/classfile.test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {apache} from './apache.mjs';
import {faultProxy} from './faultproxy.mjs';

await import('../../packaging/web/classfile.js');
const {Fault, classFileUrl, createFiler, isRankingFile, parseSettings, resolveDoubts} =
    globalThis.hireiClassFile;

// ---- records --------------------------------------------------------------------------------

function record(name, score) {
    const bytes = new Uint8Array(12).fill(0x20);
    bytes.set(Buffer.from(name, 'latin1').subarray(0, 10));
    new DataView(bytes.buffer).setInt16(10, score, true);
    return bytes;
}

const scoreOf = (file, entry) => new DataView(file.buffer, file.byteOffset).getInt16(entry * 12 + 10, true);

// The Best-5 rule on raw records, records 22-75 blank, as the program writes them.
function replay(file, entries) {
    let bytes = new Uint8Array(Math.max(900, file.length));
    for (let i = 0; i < 75; ++i)
        bytes.set(record('', 0), i * 12);
    bytes.set(file.subarray(0, Math.min(file.length, 252)));
    bytes.set(file.subarray(900), 900);
    for (const entry of entries) {
        if (entry.immediate) {
            for (let i = 0; i < 75; ++i)
                bytes.set(record('', 0), i * 12);
            continue;
        }
        const first = entry.range * 5;
        let place = first;
        while (place < first + 5 && scoreOf(bytes, place) > entry.score)
            ++place;
        if (place === first + 5)
            continue;
        bytes.copyWithin((place + 1) * 12, place * 12, (first + 4) * 12);
        bytes.set(entry.record, place * 12);
    }
    return bytes;
}

let nextId = 0;
function filing(range, name, score) {
    return {id: ++nextId, range, score, record: record(name, score), immediate: false,
            description: JSON.stringify({update: 'file', range, score, name})};
}

// One device's journal, kept as IndexedDB keeps it: each change whole or not at all.
function memoryJournal(entries = []) {
    let list = entries;
    return {
        read: async () => list,
        write: async change => (list = change(list)),
        get entries() { return list; },
    };
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// ---- without a server -----------------------------------------------------------------------

describe('the settings and the class file they name', () => {
    const page = 'https://school.example/hirei/?class=1-2';
    const cases = [
        ['folder = kurasu/', '1-2', 'https://school.example/hirei/kurasu/1-2/kivou.rnk'],
        ['# comment\nfolder=kurasu\r\n', null, 'https://school.example/hirei/kurasu/kivou.rnk'],
        ['folder ＝ /dav/', '１年２組', 'https://school.example/dav/' +
            encodeURIComponent('１年２組') + '/kivou.rnk'],
        ['folder = https://school.example/dav/', 'A_1', 'https://school.example/dav/A_1/kivou.rnk'],
        ['folder = https://other.example/dav/', '1-2', /同じサーバー/],
        ['folder = kurasu/', '../secret', /クラスの名前/],
        ['folder = kurasu/', 'a/b', /クラスの名前/],
        ['folder = kurasu/', '<script>', /クラスの名前/],
        ['folder = kurasu/', 'x'.repeat(41), /クラスの名前/],
    ];
    for (const [text, className, expected] of cases)
        test(`${JSON.stringify(text)} with class ${className}`, () => {
            const settings = parseSettings(text);
            if (expected instanceof RegExp)
                assert.throws(() => classFileUrl(page, settings, className), expected);
            else
                assert.equal(classFileUrl(page, settings, className), expected);
        });
    test('no folder, no settings', () => {
        assert.equal(parseSettings('# folder = kurasu/\nfolder ='), null);
        assert.equal(parseSettings('<html>404</html>'), null);
    });
});

test('what is read as a ranking file', () => {
    assert.ok(isRankingFile(new Uint8Array(0), 'application/octet-stream'));
    assert.ok(isRankingFile(new Uint8Array(900), null));
    assert.ok(isRankingFile(new Uint8Array(912).fill(0xff), 'text/plain'), 'foreign bytes in records');
    assert.ok(!isRankingFile(new Uint8Array(899), 'application/octet-stream'), 'no whole records');
    assert.ok(!isRankingFile(new Uint8Array(900), 'text/html; charset=utf-8'), 'a page');
    assert.ok(!isRankingFile(new Uint8Array(12 * 10001), null), 'too long');
});

test('a write whose answer was lost: landed or not', () => {
    const sent = replay(new Uint8Array(0), [filing(0, 'a', 9)]);
    const doubted = (entry, token) => ({...entry, doubt: {token, sent}});
    const save = filing(0, 'a', 9);
    const reset = {...filing(0, '', 0), immediate: true};
    const other = replay(sent, [filing(0, 'b', 20)]); // another device filed on top of it
    const cases = [
        ['the file is what was sent', [doubted(save, 't')], sent, null, []],
        ['still under its lock, the file differs', [doubted(save, 't')], new Uint8Array(0), 't', [save]],
        ['lock run out, its record there', [doubted(save, 't')], other, null, []],
        ['lock run out, its record not there', [doubted(save, 't')], new Uint8Array(0), null, [save]],
        ['lock run out, a reset: not done again', [doubted(reset, 't')], other, null, []],
        ['no doubt: kept', [save], other, null, [save]],
    ];
    for (const [what, entries, file, held, expected] of cases)
        assert.deepEqual(resolveDoubts(entries, file, held), expected, what);
});

// ---- against Apache ---------------------------------------------------------------------------

describe('filing into the class file on Apache', () => {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hirei-classfile-'));
    const classes = path.join(work, 'classes');
    const onDisk = () => new Uint8Array(fs.readFileSync(path.join(classes, '1-2', 'kivou.rnk')));
    let server;
    let proxy;
    const url = () => `${proxy.origin}/hirei/kurasu/1-2/kivou.rnk`;
    const filer = (journal, times = {}) => createFiler({url: url(), fetch, journal, replay, sleep,
                                                        times: {lockFor: 2, ...times}});
    // A teacher's file put there by hand, which the server's own user may write.
    const place = bytes => {
        const file = path.join(classes, '1-2', 'kivou.rnk');
        fs.writeFileSync(file, bytes);
        fs.chmodSync(file, 0o666);
    };
    const empty = () => place('');

    before(async () => {
        fs.chmodSync(work, 0o755); // the server's own user passes through it
        fs.mkdirSync(path.join(classes, '1-2'), {recursive: true});
        fs.mkdirSync(path.join(work, 'site'));
        server = await apache(path.join(work, 'site'), classes);
        proxy = await faultProxy(server.port);
    });
    after(async () => {
        await proxy.stop();
        await server.stop();
        fs.rmSync(work, {recursive: true, force: true});
    });

    // What the filing cannot trust: Apache's exclusive lock and its conditional write each let
    // more than one of many writers at the same instant through, now and then. Counted for the
    // log (docs/web.md), not asserted: the filing must hold either way. Asserted: the server
    // grants locks at all, which the filing needs.
    test('Apache: of 20 exclusive LOCKs or conditional PUTs at once, how many pass', async () => {
        empty();
        const lockInfo = '<?xml version="1.0"?><D:lockinfo xmlns:D="DAV:"><D:lockscope>' +
            '<D:exclusive/></D:lockscope><D:locktype><D:write/></D:locktype></D:lockinfo>';
        const counts = {lock: [], ifEtag: []};
        for (let round = 0; round < 3; ++round) {
            const locks = await Promise.all(Array.from({length: 20}, () => fetch(url(), {
                method: 'LOCK', headers: {Timeout: 'Second-1'}, body: lockInfo})));
            counts.lock.push(locks.filter(r => r.status === 200).length);
            const granted = locks.find(r => r.status === 200);
            if (!granted)
                break;
            const token = granted.headers.get('Lock-Token');
            const etag = (await fetch(url())).headers.get('ETag');
            const puts = await Promise.all(Array.from({length: 20}, (_, i) => fetch(url(), {
                method: 'PUT', headers: {If: `(${token} [${etag}])`}, body: new Uint8Array(900).fill(i)})));
            counts.ifEtag.push(puts.filter(r => r.status < 300).length);
            await sleep(1100);
        }
        console.log(`# exclusive LOCKs granted of 20: ${counts.lock}; PUTs with If: (token [ETag]) done of 20: ${counts.ifEtag}`);
        assert.ok(counts.lock.every(n => n >= 1), 'a lock for one of them at least');
    });

    test('30 devices filing at once keep every score the Best-5 rule keeps', async () => {
        empty();
        const scores = Array.from({length: 30}, (_, i) => 10 + i);
        const devices = scores.map((score, i) => memoryJournal([filing(i % 4, `p${i}`, score)]));
        await Promise.all(devices.map(journal => filer(journal).fileAll()));
        const file = onDisk();
        for (let range = 0; range < 4; ++range) {
            const kept = scores.filter((_, i) => i % 4 === range).sort((a, b) => b - a).slice(0, 5);
            assert.deepEqual([0, 1, 2, 3, 4].map(p => scoreOf(file, range * 5 + p)), kept);
        }
        assert.ok(devices.every(journal => journal.entries.length === 0), 'every journal filed');
    });

    test('a lost answer to a write that landed: filed once', async () => {
        empty();
        let dropped = 0;
        proxy.rule = request => request.method === 'PUT' && dropped++ === 0 ? {dropAnswer: true} : null;
        const journal = memoryJournal([filing(0, 'once', 33)]);
        await filer(journal).fileAll();
        proxy.rule = null;
        assert.equal(dropped, 1, 'one PUT, its answer lost, none sent again');
        assert.deepEqual(onDisk().subarray(0, 24), new Uint8Array([...record('once', 33), ...record('', 0)]));
        assert.deepEqual(journal.entries, []);
    });

    test('a lost answer, the lock run out and another save on top: still filed once', async () => {
        empty();
        proxy.rule = request => request.method === 'PUT' ? {dropAnswer: true}
                              : request.method === 'LOCK' && request.headers.if ? {hangUp: true} : null;
        const journal = memoryJournal([filing(0, 'once', 33)]);
        await assert.rejects(filer(journal).fileAll(), Fault);
        proxy.rule = null;
        assert.ok(journal.entries[0].doubt, 'kept in doubt');
        await sleep(2200); // the lock runs out
        await filer(memoryJournal([filing(0, 'other', 40)])).fileAll();
        await filer(journal).fileAll();
        assert.deepEqual(onDisk().subarray(0, 36),
                         new Uint8Array([...record('other', 40), ...record('once', 33), ...record('', 0)]));
        assert.deepEqual(journal.entries, []);
    });

    test('a lock left by a closed tab runs out, and the save waiting for it is filed', async () => {
        empty();
        const left = await fetch(url(), {method: 'LOCK', headers: {Timeout: 'Second-2'}, body:
            '<?xml version="1.0"?><D:lockinfo xmlns:D="DAV:"><D:lockscope><D:exclusive/>' +
            '</D:lockscope><D:locktype><D:write/></D:locktype></D:lockinfo>'});
        assert.equal(left.status, 200);
        const journal = memoryJournal([filing(1, 'late', 21)]);
        await assert.rejects(filer(journal, {waitForLock: 500}).fileAll(), {kind: 423});
        assert.equal(journal.entries.length, 1, 'kept on the device');
        await sleep(2000);
        await filer(journal).fileAll();
        assert.deepEqual(onDisk().subarray(60, 72), record('late', 21));
    });

    // Each answer a school's server or network may give: the save stays in the journal and the
    // class's file as it was; once the server answers again it is filed, once.
    const faults = [
        ['server down', 'unreachable', () => ({hangUp: true})],
        ['no answer in time', 'timeout', () => ({delayMs: 600})],
        ...[401, 403, 405, 409, 423, 500, 507].map(status => [`${status} to the lock`, status,
                                                             r => r.method === 'LOCK' ? {status} : null]),
        ...[403, 404, 409, 412, 500, 507].map(status => [`${status} to the write`, status,
                                                         r => r.method === 'PUT' ? {status} : null]),
        ['a page instead of the file', 'notRanking',
         r => r.method === 'GET' ? {body: 'x'.repeat(900), contentType: 'text/html'} : null],
        ['not whole records', 'notRanking', r => r.method === 'GET' ? {body: 'garbage'} : null],
    ];
    for (const [what, kind, rule] of faults)
        test(`${what}: kept on the device, filed once it answers`, async () => {
            const before = replay(new Uint8Array(0), [filing(2, 'old', 50)]);
            place(before);
            proxy.rule = rule;
            const journal = memoryJournal([filing(2, 'kept', 44)]);
            const reset = {...filing(0, '', 0), immediate: true};
            await assert.rejects(filer(journal, {answerWithin: 300, waitForLock: 300}).fileAll(),
                                 fault => fault.kind === kind);
            proxy.rule = null;
            assert.deepEqual(onDisk(), before);
            assert.equal(journal.entries.length, 1);
            await sleep(kind === 412 || kind === 'timeout' ? 2100 : 0); // a lock that was taken runs out
            await filer(journal).fileAll();
            assert.deepEqual(onDisk().subarray(120, 144),
                             new Uint8Array([...record('old', 50), ...record('kept', 44)]));
            assert.deepEqual(journal.entries, []);

            // A reset that cannot be done now is not done later.
            proxy.rule = rule;
            const resetJournal = memoryJournal([reset]);
            await assert.rejects(filer(resetJournal, {answerWithin: 300, waitForLock: 300}).fileAll(),
                                 fault => fault.dropped.length === 1);
            proxy.rule = null;
            assert.deepEqual(resetJournal.entries, []);
            await sleep(kind === 412 || kind === 'timeout' ? 2100 : 0);
        });
});
