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
  // ?verbose=1 prints the log, and an autoplayed run's timeline, to the console.
  if (query.get('verbose')) args.push('--verbose');
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'])
    document.addEventListener(type, (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    status.textContent = 'The graphics were lost: reload the page';
    status.style.display = '';
  });

  // Figures for a test: when the first frame was drawn, how many were, and
  // the milliseconds each game frame's own work took.
  const stats = (window.boxerStats = { firstFrameMs: 0, frames: 0, gameFrames: 0, gameTime: 0, frameMs: [], drawnFlags: [], outcome: '' });
  // A test's autoplayed run (on the headless run's fixed step) may run several
  // game frames per drawn one, and hold at given game times for screenshots.
  const holds = (query.get('hold') || '').split(',').filter((s) => s).map(Number).sort((a, b) => a - b);
  const reached = (t) => holds.length > 0 && t + 1e-6 >= holds[0];
  window.boxerHeld = null;
  window.boxerResume = () => {
    window.boxerHeld = null;
    Module.resumeMainLoop();
  };

  // The game mixes at 48 kHz: the page's audio context runs at that rate, so
  // SDL (which takes this context) need not resample on the main thread; the
  // browser converts for the speakers. Browsers allow sound only after a
  // tap, so the first one resumes it.
  const AudioContextType = window.AudioContext || window.webkitAudioContext;
  let audioContext;
  try {
    audioContext = AudioContextType ? new AudioContextType({ sampleRate: 48000, latencyHint: 'interactive' }) : undefined;
  } catch (e) {
    audioContext = undefined;  // SDL makes one at the browser's own rate
  }

  // A test may record the sound the game hands the browser's audio output
  // (?capture=sound): each block as SDL's audio node fills it, downmixed to
  // 16-bit mono, beside the game time it was mixed at.
  if (audioContext && query.get('capture') === 'sound') {
    const sound = (window.boxerSound = { rate: audioContext.sampleRate, blocks: [], times: [] });
    const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
    const create = audioContext.createScriptProcessor.bind(audioContext);
    audioContext.createScriptProcessor = (...args) => {
      const node = create(...args);
      Object.defineProperty(node, 'onaudioprocess', {
        get: () => handler.get.call(node),
        set: (fill) => handler.set.call(node, (e) => {
          fill(e);
          const out = e.outputBuffer, n = out.length, block = new Int16Array(n);
          const channels = [];
          for (let c = 0; c < out.numberOfChannels; c++) channels.push(out.getChannelData(c));
          for (let i = 0; i < n; i++) {
            let sum = 0;
            for (const ch of channels) sum += ch[i];
            block[i] = Math.max(-32768, Math.min(32767, Math.round((sum / channels.length) * 32767)));
          }
          sound.blocks.push(block);
          sound.times.push(stats.gameTime);
        }),
      });
      return node;
    };
  }

  if (audioContext) {
    const resume = () => {
      if (audioContext.state !== 'running') audioContext.resume().catch(() => {});
    };
    for (const type of ['touchstart', 'touchend', 'mousedown', 'keydown'])
      document.addEventListener(type, resume, { capture: true, passive: true });
  }

  const pending = [];
  const later = (log, text) => {
    if (pending.push([log, text]) === 1)
      setTimeout(() => {
        for (const [l, t] of pending.splice(0)) l(t);
      }, 0);
  };

  window.Module = {
    SDL2: audioContext ? { audioContext } : undefined,
    canvas,
    arguments: args,
    boxerFramesPerDraw: Number(query.get('batch')) || 1,
    boxerDrawNow: (t) => (reached(t) ? 1 : 0),
    boxerFrame: (t, ms, drawn) => {
      stats.gameTime = t;
      stats.gameFrames++;
      if (stats.frameMs.length < 100000) {
        stats.frameMs.push(ms);
        stats.drawnFlags.push(drawn ? 1 : 0);
      }
      if (!drawn) return;
      if (stats.frames++ === 0) {
        stats.firstFrameMs = performance.now();
        status.style.display = 'none';
      }
      if (reached(t)) {
        holds.shift();
        window.boxerHeld = t;
        Module.pauseMainLoop();
      }
    },
    // What the game prints reaches the console after its frame: the console
    // (and a test's driver listening to it) is the browser's work, not the
    // frame's own.
    print: (text) => {
      // An autoplayed run's timeline ends with its win or death.
      if (/^\s*\d+\.\d{3}  (win|death) /.test(text)) stats.outcome = text.trim();
      later(console.log, text);
    },
    // The engine's log goes to stderr: its level says which console it is.
    printErr: (text) =>
      later(/^(error|boxer)\b/.test(text) ? console.error : /^warning\b/.test(text) ? console.warn : console.info, text),
    // Settings and progress are kept in the browser's storage: the save folder
    // is an IndexedDB-backed folder, read before the game starts and written
    // back while it runs and when the page goes away.
    preRun: [() => {
      ENV.XDG_DATA_HOME = '/save';
      FS.mkdir('/save');
      FS.mount(IDBFS, {}, '/save');
      addRunDependency('save');
      FS.syncfs(true, (e) => {
        if (e) console.warn('saved progress unreadable; starting afresh');
        removeRunDependency('save');
      });
      let syncing = false;
      const store = () => {
        if (syncing) return;
        syncing = true;
        FS.syncfs(false, () => { syncing = false; });
      };
      setInterval(store, 5000);
      document.addEventListener('visibilitychange', () => { if (document.hidden) store(); });
      window.addEventListener('pagehide', store);
    }],
    setStatus: (text) => {
      if (text && stats.frames === 0) status.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
    },
  };

  if ('serviceWorker' in navigator && query.get('sw') !== '0')
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
})();
