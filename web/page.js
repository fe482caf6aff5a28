'use strict';
// The page's side of the game: the command line from the address, the
// canvas, the frame figures a test reads, and the offline cache.
(function () {
  const query = new URLSearchParams(location.search);
  const args = ['play', '--content', '/content'];
  for (const name of ['autoplay', 'seed']) {
    const value = query.get(name);
    if (value) args.push('--' + name, value);
  }
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'])
    document.addEventListener(type, (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    status.textContent = 'The graphics were lost: reload the page';
    status.style.display = '';
  });

  // Figures for a test: when the first frame came, and each frame's game time
  // and the milliseconds its game frames took.
  const stats = (window.boxerStats = { firstFrameMs: 0, frames: 0, gameTime: 0, frameMs: [] });
  // A test may fix the step (the headless run's game times), run several
  // game frames per drawn one, and hold at given game times for screenshots.
  const holds = (query.get('hold') || '').split(',').filter((s) => s).map(Number).sort((a, b) => a - b);
  const reached = (t) => holds.length > 0 && t + 1e-6 >= holds[0];
  window.boxerHeld = null;
  window.boxerResume = () => {
    window.boxerHeld = null;
    Module.resumeMainLoop();
  };

  window.Module = {
    canvas,
    arguments: args,
    boxerFixedStep: Number(query.get('step')) || 0,
    boxerFramesPerDraw: Number(query.get('batch')) || 1,
    boxerDrawNow: (t) => (reached(t) ? 1 : 0),
    boxerFrame: (t, ms) => {
      if (stats.frames++ === 0) {
        stats.firstFrameMs = performance.now();
        status.style.display = 'none';
      }
      stats.gameTime = t;
      if (stats.frameMs.length < 100000) stats.frameMs.push(ms);
      if (reached(t)) {
        holds.shift();
        window.boxerHeld = t;
        Module.pauseMainLoop();
      }
    },
    print: (text) => console.log(text),
    // The engine's log goes to stderr: its level says which console it is.
    printErr: (text) =>
      /^(error|boxer)\b/.test(text) ? console.error(text)
        : /^warning\b/.test(text) ? console.warn(text) : console.info(text),
    setStatus: (text) => {
      if (text && stats.frames === 0) status.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
    },
  };

  if ('serviceWorker' in navigator && query.get('sw') !== '0')
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
})();
