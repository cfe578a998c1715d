// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// One Best 5 for a class, in real browsers: the web folder and the class folders on Debian's
// Apache with the teachers' configuration, behind a proxy that can lose or replace answers;
// each device a profile of its own. Scores filed on one device show on another, several filing
// in the same second keep all, a server stopped mid-game and a lost answer lose nothing and file
// nothing twice, the pupil is told when a score stays on the device, and the desktop program
// reads what the browsers wrote.
// Usage: node classrank-test.mjs SITE_DIR DESKTOP_READER WORK_DIR
//   HIREI_WEB_ENGINES=chromium,firefox  the engines (default: chromium)
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {apache} from './apache.mjs';
import {pageWatch, startEngine, until} from './browser.mjs';
import {faultProxy} from './faultproxy.mjs';
import {
    answerBox, click, fileName, playToRanking, readScreen, record, totalButton,
    untilWindows, unzoomed,
} from './game.mjs';

const [builtSite, desktopReader, work] = process.argv.slice(2);
const engines = (process.env.HIREI_WEB_ENGINES || 'chromium').split(',');

// The teacher's set-up: the built folder with the settings file beside index.html, and one
// folder per class that the server may write.
const site = path.join(work, 'site');
const classes = path.join(work, 'classes');
fs.mkdirSync(classes);
fs.chmodSync(work, 0o755);
fs.cpSync(builtSite, site, {recursive: true});
fs.writeFileSync(path.join(site, 'class-ranking.txt'),
                 '# クラスの成績一覧を置くフォルダー\nfolder = kurasu/\n');

const server = await apache(site, classes);
const proxy = await faultProxy(server.port, pageWatch);
let className = null;
const classUrl = () => `${proxy.origin}/hirei/?class=${className}`;
const classFile = () => path.join(classes, className, 'kivou.rnk');
const onServer = () => fs.existsSync(classFile()) ? fs.readFileSync(classFile()) : Buffer.alloc(0);

// A class's folder as the teacher makes it, with an empty kivou.rnk (the first save fills it).
function newClass(name) {
    className = name;
    fs.mkdirSync(path.join(classes, name), {recursive: true});
    fs.writeFileSync(classFile(), '');
    if (process.getuid() === 0)
        execFileSync('chown', ['-R', 'www-data:www-data', classes]);
}

// What the page itself logged must be nothing; the browser's own lines about the requests that
// a test makes fail (a refused origin, a stopped server, a 423 while another device files) are
// the faults the test is about.
async function noPageErrors(page) {
    const own = (await page.errors()).filter(text =>
        !/^console: (Failed to load resource: |Fetch API cannot load |Connecting to .* violates)|^uncaught: Content-Security-Policy: /.test(text));
    assert.deepEqual(own, [], 'the page logged no error');
}

const note = page => page.evaluate(() => document.getElementById('note').textContent);
const where = page => page.evaluate(() => document.getElementById('where').textContent);

// The records of range 0's five places in the class's file.
function places(file) {
    return [0, 1, 2, 3, 4].map(i => file.subarray(i * 12, i * 12 + 12));
}

function count(file, name, score) {
    return places(file).filter(bytes => bytes.equals(record(name, score))).length;
}

const tests = [];
function test(name, body) {
    tests.push({name, body});
}

test('a score filed on one device shows in another device\'s list', async engine => {
    newClass('1-1');
    const first = await engine.newProfile();
    const second = await engine.newProfile();
    try {
        const page = await first.open(classUrl(), unzoomed);
        await playToRanking(page);
        assert.equal(await where(page), '成績一覧：クラス 1-1');
        await fileName(page, 'たろう', '太郎');
        await until('the class\'s file to hold the score', () => count(onServer(), '太郎', 50) === 1);
        assert.equal(onServer().length, 900, 'the 900 bytes a PC keeps');

        const other = await second.open(classUrl(), unzoomed);
        await answerBox(other);
        await click(other, totalButton);
        const [list] = await untilWindows(other, 1, 'the list on the other device');
        const image = await other.shot(`${work}/${engine.name}-class-list.png`);
        const nameCell = [];
        for (let y = 0; y < 20; ++y)
            for (let x = 0; x < 80; ++x)
                nameCell.push(image.at(list.left + 62 + x, list.top + 100 + y).join());
        assert.ok(nameCell.includes('0,0,0'), 'place 1 shows the name');
        assert.deepEqual(Buffer.from(await other.evaluate(async () =>
            Array.from(await hireiStorage.download()))), onServer(), 'the same file on both');

        // The page connects to no other server.
        const elsewhere = await other.evaluate(port => fetch(`http://127.0.0.1:${port}/`)
            .then(() => 'reached', () => 'refused'), server.port);
        assert.equal(elsewhere, 'refused', 'another origin is refused');
        await noPageErrors(page);
        await noPageErrors(other);
    } finally {
        await first.close();
        await second.close();
    }
});

test('devices filing in the same second keep every score', async engine => {
    newClass('1-2');
    const profiles = await Promise.all([1, 2, 3, 4].map(() => engine.newProfile()));
    try {
        const pages = [];
        for (const profile of profiles) {
            const page = await profile.open(classUrl(), unzoomed);
            await playToRanking(page);
            pages.push(page);
        }
        await readScreen();
        // Each name typed, then Enter on every device within the same second.
        await Promise.all(pages.map((page, i) => page.type(['a', 'b', 'c', 'd'][i])));
        await Promise.all(pages.map(page => page.key('Enter')));
        await until('every score in the class\'s file', () =>
            ['a', 'b', 'c', 'd'].every(name => count(onServer(), name, 50) === 1), 20000);
        for (const page of pages)
            await noPageErrors(page);
        fs.copyFileSync(classFile(), path.join(work, 'browsers-kivou.rnk'));
    } finally {
        for (const profile of profiles)
            await profile.close();
    }
});

test('the server stopped mid-game: kept through a reload, filed once when back', async engine => {
    newClass('1-3');
    const profile = await engine.newProfile();
    try {
        const page = await profile.open(classUrl(), unzoomed);
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await playToRanking(page);
        await server.stop();
        await fileName(page, 'はなこ', '花子');
        await until('the pupil to be told', async () => /残し/.test(await note(page)));
        await page.shot(`${work}/${engine.name}-kept-on-device.png`);
        assert.match(await note(page), /^クラスの成績一覧に届きませんでした（サーバーにつながりません）。成績はこの端末に残し、つながったときに届けます。$/);
        await page.reload(); // offline, from the service worker
        await answerBox(page);
        await server.start();
        await page.reload();
        await until('the kept score in the class\'s file', () => count(onServer(), '花子', 50) === 1);
        await until('the pupil to be told', async () => /届けました/.test(await note(page)));
        await page.reload();
        await answerBox(page);
        await readScreen();
        assert.equal(count(onServer(), '花子', 50), 1, 'filed once');
        await noPageErrors(page);
    } finally {
        if (!await fetch(proxy.origin).catch(() => null))
            await server.start();
        await profile.close();
    }
});

test('a lost answer to a write that landed: filed once', async engine => {
    newClass('1-4');
    const profile = await engine.newProfile();
    try {
        const page = await profile.open(classUrl(), unzoomed);
        await playToRanking(page);
        let dropped = 0;
        proxy.rule = request => request.method === 'PUT' && dropped++ === 0 ? {dropAnswer: true} : null;
        await fileName(page, 'じろう', '次郎');
        await until('the class\'s file to hold the score', () => count(onServer(), '次郎', 50) === 1);
        await until('the journal to be empty', async () => await page.evaluate(() =>
            hireiStorage.waiting().then(n => n === 0)));
        assert.equal(count(onServer(), '次郎', 50), 1, 'filed once');
        console.log(`  ${dropped} PUT(s) through the proxy, the first one's answer lost`);
        assert.equal(await note(page), '', 'nothing to tell');
        await noPageErrors(page);
    } finally {
        proxy.rule = null;
        await profile.close();
    }
});

// A class's file of foreign bytes, as a PC reads one: names of markup and of bytes that are no
// Shift-JIS, a record cut short. The list comes up, nothing of it becomes part of the page, and
// the next save files onto it.
test('a foreign file from the server is read as a PC reads it', async engine => {
    newClass('1-6');
    const names = ['<script>x', '<img src=', Buffer.from([0x81, 0xff, 0x00, 0x7f, 0xe0, 0x80])];
    const file = Buffer.concat([...names.map(name => {
        const bytes = Buffer.alloc(12, 0x20);
        Buffer.from(name).copy(bytes);
        bytes.writeInt16LE(90, 10);
        return bytes;
    }), Buffer.alloc(12 * 17, 0xee)]);
    fs.writeFileSync(classFile(), file);
    const profile = await engine.newProfile();
    try {
        const page = await profile.open(classUrl(), unzoomed);
        const elements = () => page.evaluate(() => document.getElementsByTagName('*').length);
        await answerBox(page);
        const before = await elements();
        await click(page, totalButton);
        await untilWindows(page, 1, 'the list of the foreign file');
        await page.shot(`${work}/${engine.name}-foreign-list.png`);
        assert.equal(await elements(), before, 'no element made from the file');
        assert.equal(await page.evaluate(() => document.getElementById('note').textContent), '');
        await noPageErrors(page);
    } finally {
        await profile.close();
    }
});

// The pupil's message for a few of the answers the server may give (each of them is in
// classfile.test.mjs); the score stays, and is filed when the browser is back online.
test('bad answers: the pupil is told, nothing is lost', async engine => {
    newClass('1-5');
    const profile = await engine.newProfile();
    const faults = [
        ['ログインが要ります', r => r.method === 'LOCK' ? {status: 401} : null],
        ['サーバーに空きがありません', r => r.method === 'PUT' ? {status: 507} : null],
        ['サーバーのファイルが成績一覧のファイルではありません',
         r => r.method === 'GET' && r.url.endsWith('.rnk') ? {body: '<script>alert(1)</script>', contentType: 'text/html'} : null],
    ];
    try {
        const page = await profile.open(classUrl(), unzoomed);
        for (const [i, [reason, rule]] of faults.entries()) {
            await playToRanking(page);
            proxy.rule = rule;
            const name = ['A', 'B', 'C'][i];
            await fileName(page, name, name);
            await until('the pupil to be told', async () => (await note(page)).includes(reason));
            await page.shot(`${work}/${engine.name}-told-${i}.png`);
            proxy.rule = null;
            assert.equal(count(onServer(), name, 50), 0, 'not in the class\'s file yet');
            await page.evaluate(() => window.dispatchEvent(new Event('online')));
            await until('the kept score in the class\'s file', () => count(onServer(), name, 50) === 1);
        }
        await noPageErrors(page);
    } finally {
        proxy.rule = null;
        await profile.close();
    }
});

// ---- the run --------------------------------------------------------------------------------

let failed = false;
try {
    for (const name of engines) {
        const started = Date.now();
        const engine = await startEngine(name);
        for (const {name: testName, body} of tests) {
            if (process.env.HIREI_WEB_ONLY && !testName.includes(process.env.HIREI_WEB_ONLY))
                continue;
            try {
                await body(engine);
                console.log(`PASS: ${name}: ${testName}`);
            } catch (error) {
                failed = true;
                console.log(`FAIL: ${name}: ${testName}: ${error.message}`);
            }
        }
        await engine.close();
        console.log(`${name}: ${Math.round((Date.now() - started) / 1000)} s`);
    }

    // The file the browsers wrote, in the desktop program: read and written back, byte for byte.
    const written = path.join(work, 'browsers-kivou.rnk');
    if (fs.existsSync(written)) {
        const copy = path.join(work, 'desktop', 'kivou.rnk');
        fs.mkdirSync(path.dirname(copy));
        fs.copyFileSync(written, copy);
        const shown = execFileSync(desktopReader, [copy]).toString();
        for (const name of ['a', 'b', 'c', 'd'])
            assert.match(shown, new RegExp(`^0 [1-4] ${name} 50$`, 'm'), 'the desktop lists ' + name);
        assert.deepEqual(fs.readFileSync(copy), fs.readFileSync(written), 'saved back unchanged');
        console.log('PASS: the desktop program reads the browsers\' file byte for byte');
    }
} catch (error) {
    failed = true;
    console.log('FAIL: ' + error.message);
} finally {
    await proxy.stop();
    await server.stop();
}
process.exit(failed ? 1 : 0);
