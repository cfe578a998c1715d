// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// The browser takes the canvas's WebGL context away (WEBGL_lose_context stands in for an iPad's
// page in the background or a GPU reset) and gives it back: every window comes back as it was,
// pixel for pixel, and the game goes on where it was. One that stays away gets the page's message,
// and the stored ranking file is still there after the reload it asks for. A browser that refuses
// WebGL for a moment at the start (its GPU process restarting) still starts the game.
import assert from 'node:assert/strict';
import {serve, until} from './browser.mjs';
import {
    activeElement, answerBox, click, clientTop, expectPlaces, noErrors, playToRanking, readScreen,
    record, rightAnswer, startButton, stored, typeName, untilWindows, unzoomed,
} from './game.mjs';

// Takes the context away, once the page has heard of it.
function loseContext(page) {
    return page.evaluate(() => new Promise(resolve => {
        const canvas = document.getElementById('qtcanvas');
        const gl = canvas.getContext('webgl') || canvas.getContext('webgl2');
        globalThis.hireiTestLoseContext = gl.getExtension('WEBGL_lose_context');
        canvas.addEventListener('webglcontextlost', () => resolve(true), {once: true});
        globalThis.hireiTestLoseContext.loseContext();
    }));
}

// The browser gives it back only to a page that asked for it when it was lost.
async function restoreContext(page) {
    assert.ok(await page.evaluate(() => new Promise(resolve => {
        document.getElementById('qtcanvas').addEventListener('webglcontextrestored',
                                                              () => resolve(true), {once: true});
        setTimeout(() => resolve(false), 5000);
        globalThis.hireiTestLoseContext.restoreContext();
    })), 'the context given back');
}

// Places of the question window's client area, as [left, top, width, height] (twips / 15).
const points = [8, 144, 177, 161]; // tokuten
const firstMark = [32, 8, 49, 25]; // sikiyo(0)

function inside([left, top, width, height], x, y) {
    return x >= left && x < left + width && y >= top && y < top + height;
}

// The pixels of two screenshots that differ, outside the page's places `except`.
function differences(a, b, except = []) {
    let count = 0;
    for (let i = 0; i < a.rgb.length; i += 3) {
        const x = (i / 3) % a.width, y = Math.floor(i / 3 / a.width);
        if (a.rgb.compare(b.rgb, i, i + 3, i, i + 3) !== 0 && !except.some(r => inside(r, x, y)))
            ++count;
    }
    return count;
}

function pixels(image, [left, top, width, height]) {
    const all = [];
    for (let y = top; y < top + height; ++y)
        for (let x = left; x < left + width; ++x)
            all.push(image.at(x, y).join());
    return all;
}

// The page once the question window is drawn on it again.
function untilDrawn(page) {
    return until('the windows drawn again', async () => {
        try {
            return clientTop(await page.shot()) >= 0;
        } catch {
            return false;
        }
    });
}

// A Best 5 as a PC's program keeps it: the first place taken, the other places blank.
function rankingFile(name, score) {
    const file = Buffer.alloc(900, 0x20);
    for (let i = 0; i < 75; ++i)
        file.writeInt16LE(0, i * 12 + 10);
    record(name, score).copy(file, 0);
    return file;
}

// Put first into the page: as the program is about to load, the next `refusals` WebGL contexts
// asked for are refused, as a browser refuses one asked for while its GPU process restarts. Qt's
// loader asks three times as it is made, before anything loads; the refusals come after those.
function refusingWebGL(refusals) {
    return `<script>(() => {
        let asked = 0;
        globalThis.hireiTestRefusalsLeft = ${refusals};
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
            if (/webgl/.test(type) && ++asked > 3 && globalThis.hireiTestRefusalsLeft > 0) {
                --globalThis.hireiTestRefusalsLeft;
                return null;
            }
            return getContext.call(this, type, ...rest);
        };
    })();</script>`;
}

// url() is the served folder's address; screenshots go to `work`; `site` is the web folder, which
// the tests that change the page serve themselves.
export function contextLossTests(test, url, work, site) {
    test('the drawing taken away and given back: a message box, a question',
         async (profile, engine) => {
        const page = await profile.open(url(), unzoomed);
        await untilWindows(page, 1, 'the Start prompt');
        await readScreen();
        const prompt = await page.shot();
        await loseContext(page);
        await restoreContext(page);
        await untilDrawn(page);
        assert.equal(differences(prompt, await page.shot()), 0,
                     'the Start prompt as before the loss');
        await answerBox(page);
        await click(page, startButton);
        await readScreen();
        const question = await page.shot();
        const top = clientTop(question);
        const onPage = ([left, y, width, height]) => [left, y + top, width, height];
        const right = rightAnswer(question);
        // The pointer waits over the right answer, where the click during the loss goes: the
        // button under it looks so before and after.
        await page.move(right[0], right[1] + top);
        await readScreen();
        const before = await page.shot(`${work}/${engine.name}-before-loss.png`);
        await loseContext(page);
        const during = await page.shot(`${work}/${engine.name}-during-loss.png`);
        const vanish = differences(before, during) > 0;
        console.log(`  ${engine.name}: the windows ${vanish ? 'vanish' : 'stay'} while it is lost`);
        // Nothing to see, nothing picked: a click where the right answer was picks nothing.
        await page.click(right[0], right[1] + top);
        await new Promise(resolve => setTimeout(resolve, 2500)); // the countdown goes on
        await restoreContext(page);
        await untilDrawn(page);
        const after = await page.shot(`${work}/${engine.name}-after-restore.png`);
        assert.equal(differences(before, after, [onPage(points)]), 0,
                     'every pixel as before the loss, but for the points');
        assert.notDeepEqual(pixels(after, onPage(points)), pixels(before, onPage(points)),
                            'the points fell while the drawing was away');
        assert.deepEqual(pixels(after, onPage(firstMark)), pixels(before, onPage(firstMark)),
                         'no mark: the click while the drawing was away picked nothing');
        // The game goes on: a pick marks the question and opens the formula box.
        await click(page, right);
        await until('the formula box to take the focus',
                    async () => await activeElement(page) === 'textfield');
        assert.notDeepEqual(pixels(await page.shot(), onPage(firstMark)),
                            pixels(before, onPage(firstMark)), 'the pick marks question 1');
        await noErrors(page);
    });

    test('the drawing taken away during the name entry and given back', async (profile, engine) => {
        const page = await profile.open(url(), unzoomed);
        await playToRanking(page);
        await readScreen();
        await typeName(page, 'たろう', '太郎');
        await readScreen();
        const before = await page.shot(`${work}/${engine.name}-name-before-loss.png`);
        await loseContext(page);
        await page.key('Enter'); // files nothing while nothing is seen
        await restoreContext(page);
        await untilDrawn(page);
        // The name box's cursor blinks: the page is as before the loss at every other blink.
        await until('every pixel as before the loss',
                    async () => differences(before, await page.shot()) === 0, 3000);
        assert.equal(await activeElement(page), 'textfield', 'the name box keeps the focus');
        await page.key('Enter');
        await answerBox(page); // 再スタート
        expectPlaces(await stored(page), [['太郎', 50]]);
        await noErrors(page);
    });

    test('the drawing not given back: the page asks for a reload', async (profile, engine) => {
        const page = await profile.open(url(), unzoomed);
        await answerBox(page);
        assert.ok(await page.evaluate(bytes => hireiStorage.upload(new Uint8Array(bytes)),
                                      Array.from(rankingFile('花子', 40))), 'a Best 5 stored');
        await loseContext(page);
        const notice = await until('the page to ask for a reload', () => page.evaluate(() => {
            const box = document.getElementById('lost');
            if (box.hidden)
                return null;
            const button = document.getElementById('reload').getBoundingClientRect();
            return {text: box.textContent, x: button.x + button.width / 2,
                    y: button.y + button.height / 2};
        }), 15000);
        await page.shot(`${work}/${engine.name}-not-restored.png`);
        assert.match(notice.text, /ページを読み込み直してください/, 'the message asks for a reload');
        assert.match(notice.text, /成績一覧は保存されています/, 'and says the Best 5 is kept');
        await noErrors(page); // the page's list of errors goes with the reload
        await page.evaluate(() => { globalThis.hireiTestBeforeReload = true; });
        await page.click(notice.x, notice.y);
        await until('the page loaded again', () => page.evaluate(() =>
            !globalThis.hireiTestBeforeReload && document.readyState === 'complete')
            .catch(() => false));
        await answerBox(page); // the game again, from its start
        expectPlaces(await stored(page), [['花子', 40]]);
        await noErrors(page);
    });

    test('WebGL refused for a moment at the start, and for good', async (profile) => {
        const moment = await serve(site, {head: refusingWebGL(2)});
        const never = await serve(site, {head: refusingWebGL(Infinity)});
        try {
            const page = await profile.open(moment.url, unzoomed);
            await answerBox(page); // the Start prompt: the game started
            assert.equal(await page.evaluate(() => globalThis.hireiTestRefusalsLeft), 0,
                         'both refusals were met');
            await noErrors(page);

            await page.goto(never.url);
            const text = await until('the page to say the browser cannot run the game', () =>
                page.evaluate(() => {
                    const message = document.getElementById('message');
                    return !message.hidden && message.textContent.includes('WebGL') &&
                        message.textContent;
                }));
            assert.match(text, /このブラウザーではゲームを動かせません/);
            assert.equal(never.requests.get('/hirei.wasm'), undefined, 'the program not fetched');
            const errors = await page.errors();
            assert.ok(errors.length > 0 && errors.every(error => /WebGL is not supported/.test(error)),
                      'only the missing WebGL logged: ' + errors.join('; '));
        } finally {
            await moment.stop();
            await never.stop();
        }
    });
}
