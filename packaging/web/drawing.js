// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: MIT
//
// When the browser takes the canvas's WebGL context away (an iPad's page in the background, a
// GPU reset), Qt keeps it restorable and draws every window again once it is back, as it was
// (packaging/web/qt-patches). The game runs on meanwhile, its countdown too. The canvas shows
// nothing then, or a picture that no longer changes: no tap, click or key reaches the game, so
// nothing is answered that the pupil cannot see. A context that is not back after a few seconds in view may never come: the pupil
// is told to reload the page; the ranking file is already stored.
'use strict';
(() => {
    const patience = 5000; // ms in view: a GPU process restarts within a second or two
    const canvas = document.getElementById('qtcanvas');
    const field = document.getElementById('textfield');
    const notice = document.getElementById('lost');
    let lost = false;
    let timer = 0;

    // In the canvas's place, which keeps its size: Qt's screen is as large as the canvas.
    function showNotice(shown) {
        notice.hidden = !shown;
        canvas.style.visibility = shown ? 'hidden' : '';
    }

    // The wait counts only while the page is in view: a page in the background gets its context
    // back when it comes to the front.
    function wait() {
        clearTimeout(timer);
        timer = 0;
        if (lost && document.visibilityState === 'visible')
            timer = setTimeout(() => showNotice(true), patience);
    }
    canvas.addEventListener('webglcontextlost', () => {
        lost = true;
        field.readOnly = true; // nor does the device's keyboard type into the hidden name
        wait();
    });
    canvas.addEventListener('webglcontextrestored', () => {
        lost = false;
        field.readOnly = false;
        showNotice(false);
        wait();
    });
    document.addEventListener('visibilitychange', wait);

    // Presses only: a release or a move still reaches the game, which so never holds a button
    // down that was pressed before the loss.
    for (const type of ['pointerdown', 'touchstart', 'keydown', 'wheel']) {
        window.addEventListener(type, event => {
            if (lost && (event.target === canvas || event.target === field)) {
                event.stopPropagation();
                event.preventDefault();
            }
        }, {capture: true, passive: false});
    }

    document.getElementById('reload').addEventListener('click', () => location.reload());
})();
