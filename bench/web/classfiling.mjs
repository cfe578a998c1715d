// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// A class filing into its kivou.rnk at once: DEVICES pages of the game in one headless chromium,
// each a profile of its own (its own IndexedDB, as a device), on the local Apache with the
// teachers' configuration. Every page saves a score at the same instant, through the page's own
// filing (storage.js: the journal, the program's Best-5 rule, lock, read, write, read back,
// unlock); measured from each save until its score is in the class's file, beside bare GET+PUT
// pairs of 900 bytes to the same server from one of the pages. Checks that the file keeps every
// score the Best-5 rule keeps.
// Usage: node bench/web/classfiling.mjs SITE_DIR [DEVICES]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {apache} from '../../tests/web/apache.mjs';
import {startEngine, until} from '../../tests/web/browser.mjs';

const [builtSite, devicesArgument] = process.argv.slice(2);
const devices = Number(devicesArgument || 30);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hirei-classbench-'));
fs.chmodSync(work, 0o755);
const site = path.join(work, 'site');
fs.cpSync(builtSite, site, {recursive: true});
fs.writeFileSync(path.join(site, 'class-ranking.txt'), 'folder = kurasu/\n');
const classFile = path.join(work, 'classes', 'bench', 'kivou.rnk');
fs.mkdirSync(path.dirname(classFile), {recursive: true});
fs.writeFileSync(classFile, '');

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const server = await apache(site, path.join(work, 'classes'));
const engine = await startEngine('chromium');
try {
    const url = `${server.url}?class=bench`;
    const pages = [];
    for (let i = 0; i < devices; ++i) {
        const profile = await engine.newProfile();
        const page = await profile.open(url, {width: 800, height: 600});
        pages.push(page);
    }
    for (const page of pages)
        await until('the game to run', () => page.evaluate(() =>
            document.getElementById('qtcanvas').hidden === false), 120000);
    await new Promise(resolve => setTimeout(resolve, 2000)); // the start-up reads are over

    // Bare requests: GET then PUT of 900 bytes, one pair at a time.
    const bare = await pages[0].evaluate(async classUrl => {
        const times = [];
        for (let i = 0; i < 10; ++i) {
            const start = performance.now();
            await (await fetch(classUrl, {cache: 'no-store'})).arrayBuffer();
            await fetch(classUrl.replace('kivou.rnk', 'bare.rnk'), {method: 'PUT', body: new Uint8Array(900)})
                .catch(() => null);
            times.push(performance.now() - start);
        }
        return times;
    }, `${server.url}kurasu/bench/kivou.rnk`);

    // Every device saves at the same instant: a score of its own in the range i % 4, as the
    // program hands a save to the page.
    const at = Date.now() + 2000;
    const times = await Promise.all(pages.map((page, i) => page.evaluate(async (at, i) => {
        const description = JSON.stringify({update: 'file', range: i % 4, score: 10 + i,
                                            name: 'p' + i, record: ''});
        await new Promise(resolve => setTimeout(resolve, at - Date.now()));
        const start = performance.now();
        await hireiStorage.store(description);
        while (await hireiStorage.waiting() > 0)
            await new Promise(resolve => setTimeout(resolve, 5));
        return performance.now() - start;
    }, at, i)));

    const file = fs.readFileSync(classFile);
    const scores = Array.from({length: devices}, (_, i) => 10 + i);
    for (let range = 0; range < 4; ++range) {
        const kept = scores.filter((_, i) => i % 4 === range).sort((a, b) => b - a).slice(0, 5);
        assert.deepEqual([0, 1, 2, 3, 4].slice(0, kept.length)
            .map(p => file.readInt16LE((range * 5 + p) * 12 + 10)), kept, `range ${range}`);
    }
    console.log(`${devices} devices (pages of one headless chromium, a profile each), saving at once:`);
    console.log(`  every score the Best-5 rule keeps is in the class's file (${file.length} bytes)`);
    console.log(`  save to its score in the class's file: median ${median(times).toFixed(0)} ms, slowest ${Math.max(...times).toFixed(0)} ms`);
    console.log(`  bare GET+PUT of 900 bytes, one at a time: median ${median(bare).toFixed(1)} ms, slowest ${Math.max(...bare).toFixed(1)} ms`);
} finally {
    await engine.close();
    await server.stop();
    fs.rmSync(work, {recursive: true, force: true});
}
