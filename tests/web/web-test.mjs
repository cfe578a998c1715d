// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// The game in real browsers, each test in every engine of browser.mjs whose driver can drive it:
// the web folder served on 127.0.0.1, played with the mouse (each press held as a hand holds it),
// by touch and with the keyboard, every menu item picked, a name typed, the ranking file kept in
// IndexedDB across a reload and across two tabs, and an offline start from the service worker.
// No page may log an error or leave a promise rejection unhandled.
// Usage: node web-test.mjs SITE_DIR DESKTOP_QUESTION_PNG WORK_DIR
//   HIREI_WEB_ENGINES=chromium,webkit  only these engines (default: all)
//   HIREI_WEB_ONLY=words               only the tests whose names hold them
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {engineNames, serve, startEngine, until} from './browser.mjs';
import {contextLossTests} from './context-loss.mjs';
import {
    answerBox, click, clientTop, expectPlaces, fileName, helpBack, helpButton, helpWindow,
    noErrors, pickMenu, playToRanking, questionLabel, rangeButton, readScreen, startButton, stored,
    titleBars, totalButton, unzoomed, untilWindows, windowKind,
} from './game.mjs';
import {siteTests} from './site-tests.mjs';

const [site, desktopQuestion, work] = process.argv.slice(2);
const engines = (process.env.HIREI_WEB_ENGINES || engineNames.join(',')).split(',');

const tests = [];
function test(name, body) {
    tests.push({name, body});
}

// The window a command opened: exactly one over the question window, of this kind, and no Start
// prompt in its place.
async function expectWindow(page, kind, what) {
    const [bar] = await untilWindows(page, 1, what);
    await readScreen(); // a wrong activation would bring the Start prompt over it by now
    const image = await page.shot();
    assert.deepEqual(titleBars(image), [bar], what + ': one window');
    assert.equal(windowKind(image, bar), kind, what + ' is the ' + kind + ' window');
    return bar;
}

// The ranking window's back button 戻る, from the right end and the top of its title bar.
async function rankingBack(page, bar) {
    await page.click(bar.right - 30, bar.top + 418);
}

// The help window a command opened, and nothing over it (no Start prompt); its back button.
async function expectHelp(page, what) {
    const help = await until(what, async () => helpWindow(await page.shot()));
    await readScreen(); // a wrong activation would bring the Start prompt by now
    const image = await page.shot();
    assert.deepEqual(helpWindow(image), help, what + ': the help window stays');
    assert.deepEqual(titleBars(image).map(bar => windowKind(image, bar)), ['help'],
                     what + ': a window with its title bar over the question window, no message box');
    return help;
}
async function helpBackClick(page, help) {
    await page.click(help.left + helpBack[0], help.top + helpBack[1]);
}

function crop(image, [left, top, width, height]) {
    const pixels = [];
    for (let y = top; y < top + height; ++y)
        for (let x = left; x < left + width; ++x)
            pixels.push(image.at(x, y).join());
    return pixels.join(' ');
}

// ---- the tests ------------------------------------------------------------------------------

test('question window as on the desktop', async (profile, engine) => {
    const page = await profile.open(server.url, unzoomed);
    await answerBox(page);
    const image = await page.shot(`${work}/${engine.name}-question.png`);
    const top = clientTop(image);
    const client = `${work}/${engine.name}-question-client.png`;
    execFileSync('convert', [`${work}/${engine.name}-question.png`, '-crop', `580x401+0+${top}`,
                             '+repage', client]);
    // Glyph edges may differ where the browser's FreeType hints otherwise than the desktop's:
    // at most 1.5 % of the pixels, and none of the areas around them (8-pixel blocks) by more than
    // a tenth of their colour.
    const differing = Number(execFileSync('sh', ['-c',
        `compare -metric AE -fuzz 10% "${client}" "${desktopQuestion}" null: 2>&1 || true`]));
    const blocks = `${work}/${engine.name}-blocks.png`;
    const desktopBlocks = `${work}/desktop-blocks.png`;
    execFileSync('convert', [client, '-scale', '12.5%', blocks]);
    execFileSync('convert', [desktopQuestion, '-scale', '12.5%', desktopBlocks]);
    const differingBlocks = Number(execFileSync('sh', ['-c',
        `compare -metric AE -fuzz 10% "${blocks}" "${desktopBlocks}" null: 2>&1 || true`]));
    console.log(`  ${differing} of ${580 * 401} pixels differ, ${differingBlocks} blocks`);
    assert.ok(differing <= 0.015 * 580 * 401, `${differing} pixels differ`);
    assert.equal(differingBlocks, 0, 'every 8-pixel block in the same place');
    await noErrors(page);
});

test('every menu item by the mouse', async (profile) => {
    const page = await profile.open(server.url, unzoomed);
    await answerBox(page);
    // ヘルプ → 説明, and back: the Start prompt comes once the question window is active again.
    await pickMenu(page, 'help', 'help');
    await helpBackClick(page, await expectHelp(page, 'ヘルプ → 説明'));
    await answerBox(page);
    // ゲーム → 一覧, and back.
    await pickMenu(page, 'game', 'list');
    await rankingBack(page, await expectWindow(page, 'ranking', 'ゲーム → 一覧'));
    await answerBox(page);
    // ｘの値 → each range: the message of the change, and the range button shows the range.
    const range = async () => { const image = await page.shot(); return crop(image,
        [rangeButton[0] - 60, clientTop(image) + rangeButton[1] - 8, 120, 16]); };
    const captions = [await range()];
    for (const item of [1, 2, 3, 0]) {
        await pickMenu(page, 'range', item);
        await answerBox(page);
        captions.push(await range());
    }
    assert.equal(captions.at(-1), captions[0], 'the first range again shows the first caption');
    assert.equal(new Set(captions).size, 4, 'each range its own caption');
    // ゲーム → スタート: the first question.
    const before = questionLabel(await page.shot());
    await pickMenu(page, 'game', 'start');
    await until('the first question', async () => questionLabel(await page.shot()) !== before);
    // ゲーム → 終了: the program ends without a word, and the page stays as it was: a click on
    // スタート (the question window's last picture) starts nothing.
    const top = clientTop(await page.shot());
    await pickMenu(page, 'game', 'exit');
    await readScreen();
    const ended = await page.shot(); // with the menu still drawn over the window's corner
    await page.click(startButton[0], startButton[1] + top);
    await readScreen();
    assert.ok(ended.rgb.equals((await page.shot()).rgb), 'after 終了 nothing moves');
    await noErrors(page);
});

test('the help and list buttons and their back buttons', async (profile) => {
    const page = await profile.open(server.url, unzoomed);
    await answerBox(page);
    await click(page, helpButton);
    await helpBackClick(page, await expectHelp(page, '説明'));
    await answerBox(page);
    await click(page, totalButton);
    await rankingBack(page, await expectWindow(page, 'ranking', '得点'));
    await answerBox(page);
    await noErrors(page);
});

test('a whole game by mouse, a Japanese name typed', async (profile, engine) => {
    const page = await profile.open(server.url, unzoomed);
    await playToRanking(page, false);
    if (engine.can.sound)
        assert.equal(await page.evaluate(() => hireiSound.played), 5, 'one tone for each right pick');
    await fileName(page, 'たろう', '太郎');
    expectPlaces(await stored(page), [['太郎', 50]]);
    // The page asked to keep its storage: what it was told is the browser's state, granted where
    // the browser grants it (Chromium decides by its own measure of the site's use; WebKitGTK's
    // MiniBrowser has no navigator.storage).
    const [told, state] = await page.evaluate(async () => [await hireiStorage.persistent,
        navigator.storage ? await navigator.storage.persisted() : null]);
    assert.equal(told, state, 'the page knows whether its storage lasts');
    if (engine.can.keepsStorage)
        assert.equal(told, true, 'the storage lasts');
    // The question window is active again, and asks for Start once.
    await answerBox(page);
    await noErrors(page);
});

test('the list after a reload (IndexedDB)', async (profile, engine) => {
    const page = await profile.open(server.url, unzoomed);
    await playToRanking(page, false);
    await fileName(page, 'はなこ', '花子');
    await page.reload();
    await answerBox(page);
    await click(page, totalButton, false);
    const [list] = await untilWindows(page, 1, 'the list after the reload');
    const image = await page.shot(`${work}/${engine.name}-list-after-reload.png`);
    // Place 1's name is written in black; place 2's is empty, all the window's light green.
    const nameCell = place => crop(image, [list.left + 62, list.top + 100 + 30 * place, 80, 20]);
    assert.ok(nameCell(0).split(' ').includes('0,0,0'), 'place 1 shows a name');
    assert.ok(nameCell(1).split(' ').every(p => p === '128,255,128'), 'place 2 shows none');
    expectPlaces(await stored(page), [['花子', 50]]);
    await noErrors(page);
});

// WebKitGTK's driver sends a touch as the mouse: there the game is played by the mouse again.
test('a whole game by touch', async (profile) => {
    const page = await profile.open(server.url, {...unzoomed, touch: true});
    await playToRanking(page, true);
    await fileName(page, 'じろう', '次郎');
    expectPlaces(await stored(page), [['次郎', 50]]);
    await noErrors(page);
});

test('a time-out', async (profile, engine) => {
    const page = await profile.open(server.url, unzoomed);
    await answerBox(page);
    await page.click(1, page.height - 100); // the pupil's first click lets the page sound
    await click(page, startButton, false);
    const first = questionLabel(await page.shot());
    const beeps = await page.evaluate(() => hireiSound.played);
    // 22 s without a pick: the question is wrong, the tone sounds and the next one comes.
    await until('the next question', async () => questionLabel(await page.shot()) !== first, 30000);
    if (engine.can.sound)
        assert.equal(await page.evaluate(() => hireiSound.played), beeps + 1,
                     'one tone at the time-out');
    await noErrors(page);
});

test('two tabs filing one after the other keep both scores', async (profile) => {
    const first = await profile.open(server.url, unzoomed);
    const second = await profile.open(server.url, unzoomed);
    await playToRanking(first, false);
    await playToRanking(second, false);
    await fileName(first, 'いち', '一郎');
    await fileName(second, 'に', '二郎');
    // The same score goes above the one filed before it.
    expectPlaces(await stored(first), [['二郎', 50], ['一郎', 50]]);
    await noErrors(first);
    await noErrors(second);
});

test('offline start from the service worker after one online visit', async (profile) => {
    const own = await serve(site);
    const page = await profile.open(own.url, unzoomed);
    await answerBox(page);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await own.stop();
    await page.reload();
    await answerBox(page);
    assert.equal(clientTop(await page.shot()) > 0, true);
    await noErrors(page);
});

// Put first into the page: the first compiling of the program as it comes reads the download and
// fails, as when the download breaks off part way.
const downloadBreaksOff = `<script>(() => {
    const compileStreaming = WebAssembly.compileStreaming;
    let broken = false;
    WebAssembly.compileStreaming = async function (source, ...rest) {
        if (broken)
            return compileStreaming.call(this, source, ...rest);
        broken = globalThis.hireiTestBrokeOff = true;
        await (await source).arrayBuffer();
        throw new TypeError('the download broke off');
    };
})();</script>`;

test('a download of the program that broke off is fetched again', async (profile) => {
    const own = await serve(site, {head: downloadBreaksOff});
    try {
        const page = await profile.open(own.url, unzoomed);
        await answerBox(page); // the Start prompt: the game started
        // Fetched again through the worker, which kept it as it passed the first time.
        assert.equal(await page.evaluate(() => globalThis.hireiTestBrokeOff), true,
                     'the first download broke off');
        await noErrors(page);
    } finally {
        await own.stop();
    }
});

contextLossTests(test, () => server.url, work, site);
siteTests(test, site, work);

// ---- the run --------------------------------------------------------------------------------

const server = await serve(site);
let failed = false;

// WebKitGTK 2.50's page process now and then dies of a segfault inside JavaScriptCore
// (libjavascriptcoregtk; 3 of about 20 runs of these tests on one machine, in three different
// tests, while nothing of the page's own was failing). Its driver then drops the session, or
// answers the next command with an empty "unknown error"; the kernel's log names the process.
// The game cannot be at fault for a crash inside the engine, so such a test runs once more, in a
// fresh profile, and says so; a second crash fails it.
const engineCrash = /session deleted because of page crash/;
function engineSegfaults() {
    try {
        return execFileSync('dmesg', {stdio: ['ignore', 'pipe', 'ignore']}).toString()
            .split('\n').filter(line => /WebKitWebProces.*segfault.*libjavascriptcoregtk/.test(line))
            .length;
    } catch {
        return 0; // a kernel log this user cannot read: only the driver's word counts
    }
}

for (const name of engines) {
    const started = Date.now();
    const engine = await startEngine(name, `${work}/${name}.log`);
    for (const {name: testName, body} of tests) {
        if (process.env.HIREI_WEB_ONLY && !testName.includes(process.env.HIREI_WEB_ONLY))
            continue;
        for (let attempt = 1; attempt <= 2; ++attempt) {
            const profile = await engine.newProfile();
            const segfaultsBefore = engineSegfaults();
            try {
                await body(profile, engine);
                console.log(`PASS: ${name}: ${testName}`);
                break;
            } catch (error) {
                if (attempt === 1 && (engineCrash.test(error.message) ||
                                      engineSegfaults() > segfaultsBefore)) {
                    console.log(`  ${name}: ${testName}: the browser's page process crashed ` +
                                `(${error.message}); the test runs again`);
                    continue;
                }
                failed = true;
                console.log(`FAIL: ${name}: ${testName}: ${error.message}`);
                let i = 0;
                for (const page of profile.pages) {
                    // What the page itself said is often the cause (a load that failed, a
                    // rejection).
                    for (const text of await page.errors().catch(error => [error.message]))
                        console.log(`  page ${i}: ${text}`);
                    await page.shot(`${work}/failure-${name}-${testName.replace(/\W+/g, '-')}-${i++}.png`)
                        .catch(() => {});
                }
                break;
            } finally {
                await profile.close().catch(() => {}); // a crashed session has nothing to close
            }
        }
    }
    await engine.close();
    console.log(`${name}: ${Math.round((Date.now() - started) / 1000)} s`);
}

await server.stop();
process.exit(failed ? 1 : 0);
