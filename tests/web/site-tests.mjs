// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// How the site reaches a device: the game fitted to phones' and iPads' screens in both
// orientations and played there by touch, and each file fetched once by a first visit, offline
// from the second, and a new build of the site taken whole on the next online visit. Each test
// runs in every engine (web-test.mjs).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {serve, until} from './browser.mjs';
import {answerBox, clientTop, expectPlaces, fileName, inverseButton, noErrors, playToRanking,
        proportionButton, stored, unzoomed, untilWindows} from './game.mjs';

// A phone's and an iPad's screens, as CSS pixels, in both orientations.
const phones = [[390, 844], [844, 390]];
const tablets = [[1024, 768], [1180, 820], [768, 1024], [820, 1180]];

// Where the page put the game: the canvas and the room above the bar, the bar, the zoom, and
// the canvas's render size.
function layout(page) {
    return page.evaluate(() => {
        const box = element => {
            const {left, top, right, bottom, width, height} = element.getBoundingClientRect();
            return {left, top, right, bottom, width, height};
        };
        const canvas = document.getElementById('qtcanvas');
        return {
            canvas: box(canvas), room: box(document.getElementById('screen')),
            bar: box(document.getElementById('bar')), scale: hireiScreen.scale,
            render: [canvas.width, canvas.height], ratio: devicePixelRatio, game: hireiScreen.size,
        };
    });
}

// The game's screen (the question window, and room for the other windows with their title bars:
// the help window's is 473 pixels tall) as large as the room allows.
function expectFitted(fit, what) {
    const game = fit.game;
    assert.ok(game.width >= 580 && game.height >= 473, `${what}: a screen of ${game.width} × ${game.height}`);
    const scale = Math.min(fit.room.width / game.width, fit.room.height / game.height);
    assert.ok(Math.abs(fit.scale - scale) < 1e-6, `${what}: zoomed ${fit.scale}, as large as fits ${scale}`);
    assert.ok(Math.abs(fit.canvas.width - game.width * scale) < 1 &&
              Math.abs(fit.canvas.height - game.height * scale) < 1, `${what}: the game's aspect`);
    assert.ok(fit.canvas.left >= fit.room.left - 0.5 && fit.canvas.right <= fit.room.right + 0.5 &&
              fit.canvas.top >= fit.room.top - 0.5 && fit.canvas.bottom <= fit.room.bottom + 0.5,
              `${what}: the game inside the room`);
    assert.ok(fit.bar.top >= fit.canvas.bottom - 0.5, `${what}: the bar below the game`);
    // Sharp: Qt renders the zoomed game at the device's resolution (at least at its own).
    const ratio = Math.max(1, scale * fit.ratio);
    assert.ok(Math.abs(fit.render[0] - game.width * ratio) <= 1 &&
              Math.abs(fit.render[1] - game.height * ratio) <= 1,
              `${what}: rendered ${fit.render} for ${fit.canvas.width} × ${fit.canvas.height} at ${fit.ratio}`);
}

// The page as the game's own pixels: screenshots read at the middle of each of its pixels and
// pointer positions zoomed, so that game.mjs plays the zoomed game as it plays it unzoomed.
function unzoomedView(page, fit) {
    const game = fit.game;
    const toPage = (x, y) => [fit.canvas.left + (x + 0.5) * fit.scale,
                              fit.canvas.top + (y + 0.5) * fit.scale];
    const view = Object.create(page);
    Object.assign(view, {
        width: game.width, height: game.height,
        async shot(file) {
            const image = await page.shot(file);
            const perCss = image.width / page.width;
            return {
                png: image.png, rgb: image.rgb, width: game.width, height: game.height,
                at(x, y) {
                    const [left, top] = toPage(x, y);
                    return image.at(Math.floor(left * perCss), Math.floor(top * perCss));
                },
            };
        },
        click: (x, y) => page.click(...toPage(x, y)),
        tap: (x, y) => page.tap(...toPage(x, y)),
    });
    return view;
}

// The right answer on a zoomed game, where the same glyph at another fraction of a pixel differs
// at its edges: the middle x cell shows 0 in the first range, the cell below it 0 for y = a·x
// and "×" for y = a / x, whose strokes cover less of the cell.
function zoomedRightAnswer(image) {
    const top = clientTop(image);
    const ink = cellTop => {
        let count = 0;
        for (let y = 0; y < 49; ++y)
            for (let x = 0; x < 73; ++x)
                count += image.at(352 + x, top + cellTop + y).every(v => v > 160);
        return count;
    };
    const [upper, lower] = [ink(24), ink(88)];
    return Math.abs(upper - lower) > upper / 10 ? inverseButton : proportionButton;
}

// A rotation as the page sees it: its room changes and the window says so.
function rotate(page, [width, height]) {
    return page.evaluate((width, height) => {
        Object.assign(document.documentElement.style, {width: width + 'px', height: height + 'px'});
        Object.assign(document.body.style, {width: width + 'px', height: height + 'px'});
        dispatchEvent(new Event('resize'));
        return true;
    }, width, height);
}

// A page as large as a device's screen. WebKitGTK's MiniBrowser makes no window narrower than its
// bar: there a larger page keeps its content to the screen's size.
async function openAt(profile, url, [width, height]) {
    try {
        return await profile.open(url, {width, height, touch: true});
    } catch (error) {
        if (!/no viewport/.test(error.message))
            throw error;
        const page = await profile.open(url, {width: Math.max(width, 900),
                                              height: Math.max(height, 900), touch: true});
        await until('the page', () => page.evaluate(() => globalThis.hireiScreen !== undefined));
        await rotate(page, [width, height]);
        return page;
    }
}

function versionOf(site) {
    return fs.readFileSync(path.join(site, 'index.html'), 'utf8').match(/data-version="([^"]+)"/)[1];
}

// A new build of the site, as scripts/web-build would lay it out: another version and a page
// script that says which build it is.
function newBuild(site) {
    const old = versionOf(site);
    const version = old + 'n';
    for (const file of ['index.html', 'sw.js'])
        fs.writeFileSync(path.join(site, file),
                         fs.readFileSync(path.join(site, file), 'utf8').replaceAll(old, version));
    fs.appendFileSync(path.join(site, 'page.js'), "\nglobalThis.hireiBuild = 'new';\n");
    return version;
}

function keptFiles(page) {
    return page.evaluate(async () => {
        const names = await caches.keys();
        const kept = {};
        for (const name of names)
            kept[name] = (await (await caches.open(name)).keys()).map(r => new URL(r.url).pathname + new URL(r.url).search);
        return kept;
    });
}

export function siteTests(test, site, work) {
    test('fitted to every screen, the boxes over the game, rotating', async (profile, engine) => {
        const server = await serve(site);
        try {
            for (const size of [...phones, ...tablets]) {
                const what = size.join(' × ');
                const page = await openAt(profile, server.url, size);
                const [box] = await untilWindows(page, 1, 'the Start prompt at ' + what);
                const fit = await layout(page);
                expectFitted(fit, what);
                // The Start prompt opens over the game.
                assert.ok(box.left >= fit.canvas.left && box.right <= fit.canvas.right &&
                          box.top >= fit.canvas.top && box.top <= fit.canvas.bottom,
                          `${what}: the Start prompt over the game`);
                await page.shot(`${work}/${engine.name}-fit-${size.join('x')}.png`);
                // Turned the other way, the game zooms again, and back.
                for (const [turned, zoom] of [[[size[1], size[0]], 'turned'], [size, 'back']]) {
                    await rotate(page, turned);
                    const again = await until('the game zoomed ' + zoom, async () => {
                        const now = await layout(page);
                        return Math.abs(now.room.width - turned[0]) < 1 ? now : null;
                    });
                    expectFitted(again, `${what} ${zoom}`);
                }
                await answerBox(page);
                await noErrors(page);
            }
        } finally {
            await server.stop();
        }
    });

    test('a whole game by touch on a phone, upright and on its side', async (profile) => {
        const server = await serve(site);
        try {
            for (const [size, name] of [[phones[0], '一子'], [phones[1], '二子']]) {
                const page = await openAt(profile, server.url, size);
                await untilWindows(page, 1, 'the Start prompt');
                const view = unzoomedView(page, await layout(page));
                await playToRanking(view, true, zoomedRightAnswer);
                // Safari zooms the page into a focused field whose font is below 16 px.
                const font = await page.evaluate(() =>
                    parseFloat(getComputedStyle(document.activeElement).fontSize));
                assert.ok(font >= 16, `the name box's font is ${font} px`);
                await fileName(view, 'かずこ', name);
                await noErrors(page);
            }
            const page = await profile.open(server.url, unzoomed);
            await answerBox(page);
            expectPlaces(await stored(page), [['二子', 50], ['一子', 50]]);
        } finally {
            await server.stop();
        }
    });

    test('each file fetched once, offline after one visit, a new build on the next visit whole',
         async (profile, engine) => {
        const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'hirei-site-'));
        fs.cpSync(site, copy, {recursive: true});
        const server = await serve(copy);
        try {
            const version = versionOf(copy);
            const font = fs.readFileSync(path.join(copy, 'index.html'), 'utf8').match(/data-font="([^"]+)"/)[1];
            // What the worker keeps, whatever the browser does with the icons.
            const mustKeep = ['/', '/hirei.wasm', '/hirei.js', `/page.js?${version}`,
                              `/qtloader.js?${version}`, `/classfile.js?${version}`,
                              `/storage.js?${version}`, `/drawing.js?${version}`,
                              '/' + font, '/THIRD-PARTY-NOTICES.txt'];
            const page = await profile.open(server.url, unzoomed);
            await answerBox(page);
            await until('every file kept', async () => {
                const kept = await keptFiles(page);
                return kept[version] && mustKeep.every(file => kept[version].includes(file));
            });
            // Each file once, the program, the font and the page's scripts among them. The worker's
            // own script the browser fetches again whenever it looks for a new build. WebKitGTK's
            // driver runs the browser without an HTTP cache, so its worker cannot take from one
            // what the page loaded before it: there the page and its five scripts (45 kB) come
            // again with the worker, after an update at times a third time. The big files still
            // come once.
            const refetched = engine.name === 'webkit'
                ? ['/', ...['qtloader', 'classfile', 'storage', 'page', 'drawing']
                    .map(script => `/${script}.js?${version}`)] : [];
            const twice = [...server.requests].filter(([file, count]) =>
                count > 1 && !file.startsWith('/sw.js') && !refetched.includes(file));
            assert.deepEqual(twice, [], 'no file fetched twice');
            for (const file of ['/hirei.wasm', '/hirei.js', '/' + font])
                assert.equal(server.requests.get(file), 1, file + ' fetched once');
            // The second visit without the network.
            server.offline = true;
            await page.reload();
            await answerBox(page);
            await noErrors(page);
            // A new build on the server: the next online visit runs it, with none of the old
            // build's files, and keeps only it.
            server.offline = false;
            server.requests.clear();
            const next = newBuild(copy);
            await page.reload();
            await answerBox(page);
            assert.equal(await page.evaluate(() => globalThis.hireiBuild || 'old'), 'new',
                         'the new build runs');
            const scripts = await page.evaluate(() => [...document.scripts].map(s => s.src)
                .concat(performance.getEntriesByType('resource').map(r => r.name)));
            assert.ok(!scripts.some(url => url.endsWith(version)),
                      'nothing of the old build: ' + scripts.filter(u => u.endsWith(version)));
            await until('only the new build kept', async () => {
                const kept = await keptFiles(page);
                return Object.keys(kept).join() === next &&
                    mustKeep.map(file => file.replace(version, next)).every(file => kept[next].includes(file));
            });
            const again = [...server.requests].filter(([file, count]) =>
                count > 1 && !file.startsWith('/sw.js') &&
                !refetched.map(f => f.replace(version, next)).includes(file));
            assert.deepEqual(again, [], 'no file of the new build fetched twice');
            await noErrors(page);
        } finally {
            await server.stop();
            fs.rmSync(copy, {recursive: true, force: true});
        }
    });
}
