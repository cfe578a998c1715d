// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// Starts the game in the page: the font, the stored ranking file and the program are fetched at
// once, and main runs when all three are in place. Beside the canvas the page gives the program
// what Qt's browser platform lacks: a short tone for the beep, a text field over the focused text
// box for the device's keyboard and input method, and the ranking file to take to a PC and back.
'use strict';

globalThis.hireiSound = (() => {
    let context = null;
    let played = 0;
    // Browsers let a page sound only after the user's first click, touch or key.
    function allow() {
        const AudioContext = globalThis.AudioContext || globalThis.webkitAudioContext;
        if (!context && AudioContext)
            context = new AudioContext();
        if (context && context.state === 'suspended')
            context.resume();
    }
    for (const type of ['pointerdown', 'touchend', 'keydown'])
        window.addEventListener(type, allow, {capture: true});
    return {
        // A short tone like the desktop's bell; false while the browser keeps the page silent.
        beep() {
            if (!context || context.state !== 'running')
                return false;
            const start = context.currentTime;
            const tone = context.createOscillator();
            const volume = context.createGain();
            tone.frequency.value = 880;
            volume.gain.setValueAtTime(0.2, start);
            volume.gain.exponentialRampToValueAtTime(0.001, start + 0.15);
            tone.connect(volume).connect(context.destination);
            tone.start(start);
            tone.stop(start + 0.15);
            ++played;
            return true;
        },
        get played() { return played; },
    };
})();

// The game as large as the page's room above the bar allows, with the aspect of its window: the
// program names its window's size (platform/screenfit_web.cpp), the canvas takes that size
// zoomed, and Qt's screen zooms with it (packaging/web/qt-patches), rendering at the device's
// pixel ratio. Again whenever the room changes, as when the device rotates.
globalThis.hireiScreen = (() => {
    const room = document.getElementById('screen');
    const canvas = document.getElementById('qtcanvas');
    let windowSize = null;
    let module = null;
    const fitted = new Set();

    function fit() {
        if (!windowSize)
            return;
        const {width, height} = room.getBoundingClientRect();
        const scale = Math.min(width / windowSize.width, height / windowSize.height);
        if (!(scale > 0))
            return;
        canvas.style.width = windowSize.width * scale + 'px';
        canvas.style.height = windowSize.height * scale + 'px';
        canvas.qtScaleFactor = scale;
        if (module)
            module.qtResizeAllScreens(null);
        for (const then of fitted)
            then();
    }
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);

    return {
        attach(emscriptenModule) { module = emscriptenModule; },
        // From the program, before its first window shows.
        fit(width, height) {
            windowSize = {width, height};
            document.getElementById('message').hidden = true;
            room.hidden = false;
            fit();
        },
        get scale() { return canvas.qtScaleFactor || 1; },
        // The size of Qt's screen, as the program asked for it.
        get size() { return windowSize; },
        // Where a point of Qt's screen lies on the page.
        toPage(x, y) {
            const box = canvas.getBoundingClientRect();
            return {left: box.left + x * this.scale, top: box.top + y * this.scale};
        },
        // `then` runs after each fit.
        onFit(then) { fitted.add(then); },
    };
})();

globalThis.hireiInput = (() => {
    const field = document.getElementById('textfield');
    let module = null;

    function call(name, ...args) {
        module.ccall(name, null, args.map(a => typeof a === 'string' ? 'string' : 'number'), args);
    }
    function commit() {
        const text = field.value;
        field.value = '';
        if (text && module)
            call('hirei_typeText', text);
    }
    // Keys typed without the input method go on to the box as keys, so that held and repeated
    // keys count as on the desktop; while the input method composes, the field keeps them.
    function key(event, release) {
        if (event.isComposing || event.keyCode === 229 || event.key === 'Process' ||
            event.key === 'Unidentified' || event.ctrlKey || event.metaKey || event.altKey || !module)
            return;
        event.preventDefault();
        call('hirei_pressKey', event.key, release ? 1 : 0, event.repeat ? 1 : 0,
             event.shiftKey ? 1 : 0);
    }
    field.addEventListener('keydown', event => key(event, false));
    field.addEventListener('keyup', event => key(event, true));
    field.addEventListener('compositionend', commit);
    field.addEventListener('input', event => { if (!event.isComposing) commit(); });

    // The box the field lies over, in the pixels of Qt's screen.
    let box = null;
    // Over the box, zoomed as the game is, in its font size, so that what the input method
    // composes shows where it goes. Safari zooms the page into a field whose font is smaller than
    // 16 px as it takes the focus: the field keeps 16 px and is drawn smaller instead.
    function place() {
        if (!box)
            return;
        const scale = hireiScreen.scale;
        const {left, top} = hireiScreen.toPage(box.x, box.y);
        const fontSize = box.pixelSize * scale;
        const shrink = Math.min(1, fontSize / 16);
        Object.assign(field.style, {
            left: left + 'px', top: top + 'px',
            width: box.width * scale / shrink + 'px', height: box.height * scale / shrink + 'px',
            padding: `0 ${2 * scale / shrink}px`, fontSize: fontSize / shrink + 'px',
            transform: shrink < 1 ? `scale(${shrink})` : '',
        });
    }
    hireiScreen.onFit(place);

    return {
        attach(emscriptenModule) { module = emscriptenModule; },
        // Over the box at (x, y) of Qt's screen.
        show(x, y, width, height, pixelSize) {
            box = {x, y, width, height, pixelSize};
            place();
            field.value = '';
            field.hidden = false;
            field.focus({preventScroll: true});
        },
        // The keys go back to the canvas, where Qt reads them.
        hide() {
            commit();
            const hadFocus = document.activeElement === field;
            box = null;
            field.hidden = true;
            if (hadFocus)
                document.getElementById('qtcanvas').focus({preventScroll: true});
        },
    };
})();

// Offline once opened (browsers allow this over https and from localhost only): the service
// worker of this build (sw.js) keeps every file. The program and the font are fetched once the
// worker of this very build is in charge of the page, so that they pass through it and are kept
// as they come, and so that a page of a new build never runs with files of an old one: on the
// first visit after an update the old worker gives way to the new one first. Where there is no
// worker, or it cannot start, the game starts without one.
function workerOfThisBuild(version) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext)
        return Promise.resolve();
    const container = navigator.serviceWorker;
    const script = new URL('sw.js?' + version, location.href).href;
    const ours = worker => worker && worker.scriptURL === script;
    // Already in charge (every visit after the first): the program need not wait for the
    // browser's look for a new worker, which fetches the worker's script first.
    if (ours(container.controller)) {
        container.register(script).catch(error => console.warn('No offline copy', error));
        return Promise.resolve();
    }
    return new Promise(resolve => {
        container.addEventListener('controllerchange', () => {
            if (ours(container.controller))
                resolve();
        });
        container.register(script).then(registration => {
            if (ours(container.controller))
                return resolve();
            const worker = registration.installing || registration.waiting || registration.active;
            if (!ours(worker))
                return resolve();
            worker.addEventListener('statechange', () => {
                if (worker.state === 'redundant')
                    resolve();
            });
            // Active already, for another tab that opened before this one.
            if (worker.state === 'activated')
                worker.postMessage('claim');
        }).catch(error => {
            console.warn('No offline copy', error);
            resolve();
        });
    });
}

// WebGL, which the game draws with, is missing for a moment while the browser restarts its GPU
// process (a GPU reset, a Chromebook waking): a context asked for just then is refused, the next
// one given. So the page asks again for a few seconds before Qt's loader decides that this
// browser cannot run the game.
function webGLAvailable() {
    const started = performance.now();
    return new Promise(resolve => {
        (function ask() {
            const canvas = document.createElement('canvas');
            if (!window.WebGLRenderingContext || canvas.getContext('webgl') ||
                performance.now() - started > 3000)
                return resolve();
            setTimeout(ask, 200);
        })();
    });
}

(() => {
    const canvas = document.getElementById('qtcanvas');
    const message = document.getElementById('message');

    const room = document.getElementById('screen');

    function tell(text) {
        message.textContent = text;
        message.hidden = false;
        room.hidden = true;
    }

    // The gothic's file and the build's version, which scripts/web-build writes into the page.
    const {font: fontFile, version} = document.currentScript.dataset;
    const inCharge = workerOfThisBuild(version);
    const font = inCharge.then(() => fetch(fontFile)).then(response => {
        if (!response.ok)
            throw new Error(fontFile + ': ' + response.status);
        return response.arrayBuffer();
    });

    const qtLoader = QtLoader({
        canvasElements: [canvas],
        showLoader() { message.textContent = '読み込んでいます…'; },
        showError() {
            tell('このブラウザーではゲームを動かせません。WebAssembly と WebGL が使えるブラウザー' +
                 '（Chrome、Edge、Safari、Firefox の新しい版）で開いてください。');
        },
        showExit() {
            console.error('The program ended:', qtLoader.exitCode, qtLoader.exitText);
            tell('ゲームが止まりました。ページを読み込み直してください。');
        },
        showCanvas() {
            message.hidden = true;
            room.hidden = false;
        },
        // The page's text field (above) stands in for Qt's own input method support.
        environment: {QT_IM_MODULE: 'none'},
    });
    // Qt 6.4's loader keeps the module's configuration in a global of its own.
    globalThis.moduleConfig.preRun = [module => {
        hireiStorage.attach(module);
        hireiInput.attach(module);
        hireiScreen.attach(module);
        module.addRunDependency(fontFile);
        font.then(bytes => {
            module.FS.mkdir('/fonts');
            module.FS.writeFile('/fonts/' + fontFile, new Uint8Array(bytes));
        }).catch(error => console.warn('The font could not be loaded', error))
          .finally(() => module.removeRunDependency(fontFile));
    }];
    // Asked just before the loader asks, which it does once only.
    inCharge.then(webGLAvailable).then(() => qtLoader.loadEmscriptenModule('hirei'));

    // The ranking file to take to a PC, and one from a PC.
    document.getElementById('download').addEventListener('click', async event => {
        event.preventDefault();
        const bytes = await hireiStorage.download();
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
        link.download = 'kivou.rnk';
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    });
    const chooser = document.getElementById('chooser');
    document.getElementById('upload').addEventListener('click', event => {
        event.preventDefault();
        chooser.click();
    });
    chooser.addEventListener('change', async () => {
        const file = chooser.files[0];
        chooser.value = '';
        if (!file)
            return;
        const loaded = await hireiStorage.upload(new Uint8Array(await file.arrayBuffer()));
        if (loaded === null) // a class's file that could not be replaced: the note says why
            return;
        document.getElementById('note').textContent = loaded
            ? file.name + ' の成績一覧を読み込みました。'
            : file.name + ' は成績一覧のファイル（kivou.rnk）ではありません。';
    });
})();

