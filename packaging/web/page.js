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

    return {
        attach(emscriptenModule) { module = emscriptenModule; },
        // Over the box at (x, y) of the page, in its font size, so that what the input method
        // composes shows where it goes.
        show(x, y, width, height, pixelSize) {
            Object.assign(field.style, {
                left: x + 'px', top: y + 'px', width: width + 'px', height: height + 'px',
                fontSize: pixelSize + 'px',
            });
            field.value = '';
            field.hidden = false;
            field.focus({preventScroll: true});
        },
        // The keys go back to the canvas, where Qt reads them.
        hide() {
            commit();
            const hadFocus = document.activeElement === field;
            field.hidden = true;
            if (hadFocus)
                document.getElementById('qtcanvas').focus({preventScroll: true});
        },
    };
})();

(() => {
    const canvas = document.getElementById('qtcanvas');
    const message = document.getElementById('message');

    function tell(text) {
        message.textContent = text;
        message.hidden = false;
        canvas.hidden = true;
    }

    const font = fetch('ipagp.ttf').then(response => {
        if (!response.ok)
            throw new Error('ipagp.ttf: ' + response.status);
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
            canvas.hidden = false;
        },
        // The page's text field (above) stands in for Qt's own input method support.
        environment: {QT_IM_MODULE: 'none'},
    });
    // Qt 6.4's loader keeps the module's configuration in a global of its own.
    globalThis.moduleConfig.preRun = [module => {
        hireiStorage.attach(module);
        hireiInput.attach(module);
        module.addRunDependency('ipagp.ttf');
        font.then(bytes => {
            module.FS.mkdir('/fonts');
            module.FS.writeFile('/fonts/ipagp.ttf', new Uint8Array(bytes));
        }).catch(error => console.warn('The font could not be loaded', error))
          .finally(() => module.removeRunDependency('ipagp.ttf'));
    }];
    qtLoader.loadEmscriptenModule('hirei');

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

    // Offline once opened (browsers allow this over https and from localhost only).
    if ('serviceWorker' in navigator && window.isSecureContext)
        navigator.serviceWorker.register('sw.js').catch(error =>
            console.warn('No offline copy', error));
})();
