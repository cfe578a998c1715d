// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// The browser's start-up, the game beside the bare Qt page (bare.cpp, with IPAPGothic unchanged),
// both served the same way from 127.0.0.1 and opened in turns in each engine of tests/web: the
// time from the navigation to the first WebGL draw, cold (a new profile: empty cache, no service
// worker) and warm (the next visit, from the service worker), and what one first visit fetched,
// counted at the server: each file once (a file fetched twice is named), in the bytes of the
// gzip copies that scripts/web-build writes (what a compressing server sends) and raw.
// Usage: node run.mjs GAME_SITE BARE_SITE [RUNS]
//   HIREI_WEB_ENGINES=chromium,webkit  only these engines (default: all)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {engineNames, serve, startEngine, until} from '../../tests/web/browser.mjs';

const [gameSite, bareSite, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 5);
const engines = (process.env.HIREI_WEB_ENGINES || engineNames.join(',')).split(',');

// Qt's browser platform draws the windows through WebGL: the first draw call is the first paint.
const recordFirstDraw = `<script>(() => {
    for (const gl of [globalThis.WebGLRenderingContext, globalThis.WebGL2RenderingContext])
        for (const name of gl ? ['drawArrays', 'drawElements'] : []) {
            const draw = gl.prototype[name];
            gl.prototype[name] = function (...args) {
                globalThis.firstDraw ??= performance.now();
                return draw.apply(this, args);
            };
        }
})();</script>`;

async function firstDraw(page) {
    return until('the first draw', () => page.evaluate(() => globalThis.firstDraw), 60000);
}

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const megabytes = bytes => (bytes / 1048576).toFixed(2).padStart(6) + ' MB';

function sizes(site, requests) {
    let gzip = 0;
    let raw = 0;
    for (const request of requests.keys()) {
        const file = path.join(site, decodeURIComponent(request.split('?')[0]).replace(/\/$/, '/index.html'));
        if (!fs.existsSync(file))
            continue;
        const data = fs.readFileSync(file);
        raw += data.length;
        gzip += fs.existsSync(file + '.gz') ? fs.statSync(file + '.gz').size
            : zlib.gzipSync(data, {level: 9}).length;
    }
    return {gzip, raw};
}

const sites = {bare: bareSite, game: gameSite};
// The game fills the page, sharp at the page's scale; the bare page draws one label at its own
// size. At the size of the game's windows both draw at scale 1; on a 1024 × 768 page the game
// draws 1.5 × 1.5 as many pixels.
const pageSizes = [{width: 580, height: 540}, {width: 1024, height: 768}];
console.log('engine    page size  page   first draw cold (ms)   first draw warm (ms)   first visit (gzip, raw)');
for (const engineName of engines) {
    const engine = await startEngine(engineName);
    for (const size of pageSizes) {
        const sizeName = `${size.width}×${size.height}`.padEnd(10);
        const times = {bare: {cold: [], warm: []}, game: {cold: [], warm: []}};
        const fetched = {};
        for (let run = 0; run < runs; ++run)
            for (const [name, site] of Object.entries(sites)) {
                const server = await serve(site, {head: recordFirstDraw});
                const profile = await engine.newProfile();
                const page = await profile.open(server.url, size);
                times[name].cold.push(await firstDraw(page));
                await until('the offline copy', () => page.evaluate(() =>
                    navigator.serviceWorker.controller !== null));
                await until('the files kept', async () => (await page.evaluate(async () =>
                    (await caches.keys()).length)) > 0);
                if (run === 0)
                    fetched[name] = new Map(server.requests);
                await page.reload();
                times[name].warm.push(await firstDraw(page));
                await profile.close();
                await server.stop();
            }
        for (const name of Object.keys(sites)) {
            const t = times[name];
            const {gzip, raw} = sizes(sites[name], fetched[name]);
            const twice = [...fetched[name]].filter(([, count]) => count > 1).map(([file]) => file);
            console.log(`${engineName.padEnd(9)} ${sizeName} ${name.padEnd(6)} ` +
                        `${median(t.cold).toFixed(0).padStart(10)} ` +
                        `(${Math.min(...t.cold).toFixed(0)}–${Math.max(...t.cold).toFixed(0)})` +
                        `${median(t.warm).toFixed(0).padStart(14)} ` +
                        `(${Math.min(...t.warm).toFixed(0)}–${Math.max(...t.warm).toFixed(0)})` +
                        `   ${megabytes(gzip)}, ${megabytes(raw)}` +
                        (twice.length ? `; fetched twice: ${twice.join(' ')}` : ''));
        }
        const ratio = kind => median(times.game[kind]) / median(times.bare[kind]);
        console.log(`${engineName.padEnd(9)} ${sizeName} game / bare: cold ${ratio('cold').toFixed(2)}, ` +
                    `warm ${ratio('warm').toFixed(2)} (medians of ${runs} runs each)`);
    }
    await engine.close();
}
