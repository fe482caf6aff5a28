'use strict';
// The phone page in Debian's headless Chromium, emulating a phone (360 x 640
// points at pixel ratio 3: a 1080 x 1920 canvas, touch): loads it five times
// for the first-frame figure, taps start and swipes, hides and shows the
// page, starts it offline from the service worker's cache, then plays the
// autoplayed first level to the win on the headless run's fixed step,
// holding at fixed game times for screenshots compared with the native
// game's own offscreen renders of the same moments (`boxer play --screenshot`,
// from build/default), and plays it once more with its sound recorded, to
// hear every event where the native capture of the run has it. Fails on any
// console error or warning from the page; prints its figures as name=value.
//   node browser_test.js [--out DIR] [--figures]   (--figures: without the sound run)
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('../tools/serve');
const png = require('./png');
const sound = require('./sound');

const ROOT = path.resolve(__dirname, '../..');
const PAGE_DIR = path.join(ROOT, 'build/web');
const NODE_BOXER = path.join(ROOT, 'build/wasm/src/app/boxer.js');
const NATIVE_BOXER = path.join(ROOT, process.env.BOXER_NATIVE_BUILD || 'build/default', 'src/app/boxer');
const CHROMIUM = process.env.BOXER_CHROMIUM || '/usr/bin/chromium';
// The menu, a wall being punched, the third wall, the boss fight's tap.
const HOLDS = [0.3, 16.5, 40.0, 49.2];
// Game frames per drawn one in the autoplayed run: enough drawn frames (a
// whole frame of play each, its update and its drawing calls) for their 99th
// percentile, in a run the software renderer draws in under a minute.
const BATCH = 10;
const PHONE = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36';

const args = process.argv.slice(2);
const outDir = args.includes('--out') ? args[args.indexOf('--out') + 1] : fs.mkdtempSync(path.join(os.tmpdir(), 'boxer-web-'));
fs.mkdirSync(outDir, { recursive: true });

let failures = 0, passes = 0;
function check(ok, what) {
  if (ok) passes++;
  else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}
const figure = (name, value) => console.log(`${name}=${typeof value === 'number' ? +value.toFixed(3) : value}`);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function percentile(values, p) {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor((p / 100) * s.length))] : NaN;
}
const median = (v) => percentile(v, 50);

// The timeline lines of a run's output: [{ time, kind, what, line }], the
// kind its first words ("pickup coin", "wall tick", "floor"), what the whole
// event without its time.
function timelineEvents(lines) {
  return lines.filter((l) => /^\s*\d+\.\d{3}  \S/.test(l)).map((l) => {
    const w = l.trim().split(/\s+/);
    return { time: +w[0], kind: w[1] === 'pickup' || w[1] === 'wall' ? `${w[1]} ${w[2]}` : w[1], what: w.slice(1).join(' '), line: l.trim() };
  });
}

// Every console message and page error of a page, kept with where it came from.
function watch(page, log) {
  page.on('console', (m) => log.push({ type: m.type(), text: m.text(), url: (m.location() || {}).url || '' }));
  page.on('pageerror', (e) => log.push({ type: 'error', text: 'page error: ' + e.message, url: '' }));
  page.on('requestfailed', (r) => {
    if (!r.url().endsWith('favicon.ico')) log.push({ type: 'error', text: 'request failed: ' + r.url(), url: '' });
  });
}
async function waitFor(page, fn, timeoutMs, what, arg) {
  try {
    await page.waitForFunction(fn, { timeout: timeoutMs, polling: 50 }, arg);
    return true;
  } catch (e) {
    check(false, `${what} within ${timeoutMs / 1000} s`);
    return false;
  }
}
async function newPhonePage(context, log) {
  const page = await context.newPage();
  await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  watch(page, log);
  return page;
}
// The share of the menu title's band (rows 250 to 550 of 1920) in its yellow.
function titleShare(img) {
  let n = 0, all = 0;
  for (let y = 250; y < 550; y += 2)
    for (let x = 0; x < img.width; x += 2) {
      const i = (y * img.width + x) * 4;
      all++;
      if (img.rgba[i] > 220 && img.rgba[i + 1] > 170 && img.rgba[i + 2] < 110) n++;
    }
  return n / all;
}
// Where the boxer stands across the screen: the mean x of his blue shorts'
// pixels in the lower half.
function boxerX(img) {
  let sum = 0, n = 0;
  for (let y = 900; y < 1600; y += 2)
    for (let x = 0; x < img.width; x += 2) {
      const i = (y * img.width + x) * 4, r = img.rgba[i], g = img.rgba[i + 1], b = img.rgba[i + 2];
      if (b > 200 && r < 90 && g > 80 && g < 160) {
        sum += x;
        n++;
      }
    }
  return n ? sum / n : NaN;
}
const consoleLines = (log) => log.filter((m) => m.type === 'log' || m.type === 'info').map((m) => m.text);

// The timeline of the autoplayed first level under node, the browser's build.
let headless = null;
function headlessTimeline() {
  headless = headless || timelineEvents(execFileSync('node', ['--no-experimental-fetch', NODE_BOXER, 'sim', 'scenes/level1.json', '--autoplay', 'win'], { cwd: ROOT })
    .toString().split('\n'));
  return headless;
}

// The sound plays at the listener's pace while the game's frames wait for
// the drawing (here slower than real time), so each block the page records
// carries the game time it was mixed at. A small page keeps the run short.
async function soundRun(browser, base, log) {
  const wav = path.join(outDir, 'native_level1_win.wav');
  const native = timelineEvents(execFileSync(NATIVE_BOXER, ['sim', 'scenes/level1.json', '--autoplay', 'win', '--audio-out', wav], { cwd: ROOT })
    .toString().split('\n'));
  const nativeSound = sound.readWav(fs.readFileSync(wav));
  const context = await browser.createBrowserContext();
  const runLog = [];
  const page = await context.newPage();
  await page.emulate({ viewport: { width: 120, height: 214, deviceScaleFactor: 1, isMobile: true, hasTouch: true }, userAgent: PHONE_AGENT });
  watch(page, runLog);
  await page.goto(`${base}?sw=0&autoplay=win&capture=sound&verbose=1`);
  // A key the game does not use stands for the first tap that lets the page sound.
  await page.keyboard.press('Shift');
  const win = native.find((e) => e.kind === 'win');
  const ended = await waitFor(page, (t) => window.boxerStats && boxerStats.gameTime > t, 600000, 'the sound run past its win', win.time + 1.5);
  const capture = await page.evaluate(() => {
    const s = window.boxerSound;
    return s ? { rate: s.rate, blockFrames: s.blocks.length ? s.blocks[0].length : 0, times: s.times, blocks: s.blocks.length } : null;
  });
  let samples = new Int16Array(0);
  if (capture && capture.blocks > 0) {
    const parts = [];
    for (let from = 0; from < capture.blocks; from += 200) {
      const b64 = await page.evaluate((a, b) => {
        const blocks = window.boxerSound.blocks.slice(a, b);
        const bytes = new Uint8Array(blocks.reduce((n, x) => n + x.byteLength, 0));
        let at = 0;
        for (const x of blocks) bytes.set(new Uint8Array(x.buffer), at), at += x.byteLength;
        let text = '';
        for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
        return btoa(text);
      }, from, from + 200);
      const buf = Buffer.from(b64, 'base64');
      parts.push(new Int16Array(buf.buffer, buf.byteOffset, buf.length / 2));
    }
    samples = new Int16Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of parts) samples.set(p, at), at += p.length;
  }
  await context.close();
  log.push(...runLog);
  // The console also holds the log's lines: the headless timeline must
  // appear in it whole and in order, to the win.
  const timeline = consoleLines(runLog).filter((l) => /^\s*\d+\.\d{3}  \S/.test(l)).map((l) => l.trim());
  const expectedLines = headlessTimeline().map((e) => e.line);
  let j = 0;
  for (const l of timeline) if (j < expectedLines.length && l === expectedLines[j]) j++;
  check(timeline.some((l) => / win score=/.test(l)), `the autoplayed run reaches the win (${timeline.find((l) => / win score=/.test(l)) || 'no win'})`);
  check(expectedLines.length > 0 && j === expectedLines.length,
        `the browser's timeline is the headless run's (${j} of ${expectedLines.length} events in order${j < expectedLines.length ? `; first missing: ${expectedLines[j]}` : ''})`);
  check(ended && samples.length > 0, `the browser's sound was recorded (${(samples.length / ((capture && capture.rate) || 48000)).toFixed(1)} s in ${capture ? capture.blocks : 0} blocks)`);
  if (!ended || samples.length === 0) return;
  const web = { rate: capture.rate, blockFrames: capture.blockFrames, times: capture.times, mono: Float32Array.from(samples, (v) => v / 32768) };
  // Kept beside the screenshots: the sound, and the game time of each block.
  fs.writeFileSync(path.join(outDir, 'browser_level1_win.wav'), sound.wavBytes(samples, web.rate));
  fs.writeFileSync(path.join(outDir, 'browser_level1_win_times.json'), JSON.stringify({ blockFrames: web.blockFrames, times: web.times }));
  // Each block of the browser's sound starts where the game stood when it was mixed.
  const starts = (t0, t1) => web.times.flatMap((t, k) => (t >= t0 && t <= t1 ? [(k * web.blockFrames) / web.rate] : []));
  const played = timelineEvents(consoleLines(runLog)).filter((e) => e.kind !== 'start');
  // The start's click is the menu's, before the page may sound.
  const { kinds, unpaired, missing } = sound.compareEvents(nativeSound, native.filter((e) => e.kind !== 'start'), web, played, starts);
  const summary = Object.entries(kinds).map(([k, n]) => `${k} ${n.alike}/${n.compared}`).join(', ');
  // Not the floor landings: a burst of them is queued, one sound per gap, so
  // each starts frames after its event (compared when one starts at its own).
  const expected = ['pickup coin', 'pickup gloves', 'wall contact', 'wall tick', 'wall break', 'boss', 'tap', 'launch', 'win'];
  const absent = expected.filter((k) => !kinds[k]);
  check(absent.length === 0, `every kind of event is compared, heard at its time natively and played in the browser${absent.length ? ` (not ${absent.join(', ')})` : ''}`);
  check(missing.length === 0, `every event sounds in the browser as it does natively, at its game time (${summary}${missing.length ? `; not alike: ${missing.slice(0, 5).map((e) => `${e.line} (${e.likeness.toFixed(2)})`).join(' | ')}` : ''})`);
  // Events of the native run the browser's game did not raise within 0.1 s (the
  // ragdoll's landings, where the builds' timelines part) are not compared.
  if (unpaired.length) console.log(`  not in the browser's run: ${unpaired.map((e) => e.line).join(' | ')}`);
  // The music: in the browser's sound from the first block the game mixed in
  // its run to the win, no half second is silent.
  const first = web.times.findIndex((t) => t >= 1.0), last = web.times.findIndex((t) => t >= win.time);
  let quietest = 0;
  for (let a = (first * web.blockFrames) / web.rate; a + 0.5 < (last * web.blockFrames) / web.rate; a += 0.5)
    quietest = Math.min(quietest, sound.rmsDb(web, a, a + 0.5));
  check(first >= 0 && last > first && quietest > -40, `the music plays on under the whole run in the browser (quietest half second ${quietest.toFixed(1)} dBFS)`);
  figure('sound_events_compared', Object.values(kinds).reduce((n, k) => n + k.compared, 0));
  figure('sound_events_alike', Object.values(kinds).reduce((n, k) => n + k.alike, 0));
}

async function main() {
  for (const f of ['index.html', 'boxer.js', 'boxer.wasm', 'boxer.data'])
    if (!fs.existsSync(path.join(PAGE_DIR, f))) throw new Error(`${path.join(PAGE_DIR, f)} is missing: run make web`);
  const server = await serve(PAGE_DIR, '127.0.0.1', 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'boxer-chromium-'));
  const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
                 '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, userDataDir: profile, args: flags });
  const log = [];
  try {
    // 1. First frame after navigation, each load in a fresh context (no cache).
    const firstFrames = [];
    for (let i = 0; i < 5; i++) {
      const context = await browser.createBrowserContext();
      const page = await newPhonePage(context, log);
      await page.goto(base + '?sw=0');
      if (await waitFor(page, () => window.boxerStats && boxerStats.frames > 0, 30000, `first frame of load ${i + 1}`))
        firstFrames.push(await page.evaluate(() => boxerStats.firstFrameMs));
      await context.close();
    }
    check(firstFrames.length === 5, 'the page drew its first frame on each of 5 loads');
    figure('first_frame_ms', median(firstFrames));
    figure('first_frame_ms_min', Math.min(...firstFrames));
    figure('first_frame_ms_max', Math.max(...firstFrames));

    // 2. A player's session: the canvas, a tap on start, a swipe, hide and show.
    const context = await browser.createBrowserContext();
    const page = await newPhonePage(context, log);
    await page.goto(base + '?verbose=1');
    await waitFor(page, () => window.boxerStats && boxerStats.frames > 0, 30000, 'first frame');
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight,
               scrollable: document.documentElement.scrollHeight > innerHeight };
    });
    check(canvas.w === 1080 && canvas.h === 1920 && canvas.cssW === 360 && canvas.cssH === 640,
          `the canvas fills the screen at the pixel ratio (${canvas.w} x ${canvas.h} pixels on ${canvas.cssW} x ${canvas.cssH} points)`);
    check(!canvas.scrollable, 'the page does not scroll');
    const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    const audioBefore = await audioState();
    const screen = async () => png.decode(await page.screenshot());
    const menu = await screen();
    // "TAP TO START" sits three quarters down the screen.
    await page.touchscreen.tap(180, 480);
    await sleep(1500);
    const running = await screen();
    check(titleShare(menu) > 0.04 && titleShare(running) < titleShare(menu) / 3,
          `the tap starts the run: the title goes (its yellow covers ${(titleShare(menu) * 100).toFixed(1)} % of its band, then ${(titleShare(running) * 100).toFixed(2)} %)`);
    const audioAfter = await audioState();
    check(audioAfter === 'running', `the sound runs after the first tap (audio context ${audioBefore}, then ${audioAfter})`);
    const xBefore = boxerX(running);
    await page.touchscreen.touchStart(180, 560);
    for (let i = 1; i <= 8; i++) {
      await page.touchscreen.touchMove(180 + i * 12, 560);
      await sleep(50);
    }
    await page.touchscreen.touchEnd();
    await sleep(1000);
    const steered = await screen();
    fs.writeFileSync(path.join(outDir, 'play_after_swipe.png'), await page.screenshot());
    const xAfter = boxerX(steered);
    check(xAfter - xBefore > 40, `a swipe to the right steers the boxer right (his shorts at x ${xBefore.toFixed(0)}, then ${xAfter.toFixed(0)} of 1080)`);
    const realtime = await page.evaluate(() => ({ ms: boxerStats.frameMs.slice(5), frames: boxerStats.frames, t: performance.now() - boxerStats.firstFrameMs }));
    figure('interactive_frame_ms_p50', percentile(realtime.ms, 50));
    figure('interactive_frame_ms_p99', percentile(realtime.ms, 99));
    figure('interactive_drawn_fps', (realtime.frames - 1) / (realtime.t / 1000));
    // Hidden behind another tab, the game hears of it through the social SDK.
    const other = await context.newPage();
    await other.bringToFront();
    await sleep(500);
    await page.bringToFront();
    await sleep(1000);
    const social = consoleLines(log).filter((l) => /social: HideShow/.test(l));
    check(social.some((l) => /hidden/.test(l)) && social.at(-1).includes('shown'),
          `hiding the page pauses through the social SDK (${social.slice(-2).join(' | ')})`);
    await other.close();
    // Offline: the service worker's cache starts the game.
    const controlled = await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.ready;
      return !!reg.active;
    });
    check(controlled, 'the service worker is active');
    await sleep(1000);  // let it finish caching
    await page.setOfflineMode(true);
    await page.reload();
    await waitFor(page, () => window.boxerStats && boxerStats.frames > 0, 30000, 'first frame offline');
    check(await page.evaluate(() => boxerStats.frames > 0), 'the game starts offline after the first visit');
    await page.setOfflineMode(false);
    await context.close();

    // 3. The autoplayed level on the fixed step, held at fixed game times,
    // against the native game's renders of the same moments.
    if (!fs.existsSync(NATIVE_BOXER)) throw new Error(`${NATIVE_BOXER} is missing: run make build`);
    if (!fs.existsSync(NODE_BOXER)) throw new Error(`${NODE_BOXER} is missing: run make web`);
    execFileSync(NATIVE_BOXER, ['play', '--autoplay', 'win', '--screenshot', HOLDS.join(','), '--out', path.join(outDir, 'native')],
                 { cwd: ROOT, stdio: ['ignore', 'ignore', 'inherit'] });
    const context3 = await browser.createBrowserContext();
    const runLog = [];
    const run = await newPhonePage(context3, runLog);
    const started = Date.now();
    await run.goto(`${base}?sw=0&autoplay=win&batch=${BATCH}&hold=${HOLDS.join(',')}`);
    for (const t of HOLDS) {
      if (!(await waitFor(run, () => window.boxerHeld !== null, 300000, `the hold at ${t} s`))) break;
      const held = await run.evaluate(() => window.boxerHeld);
      const name = `frame_${t.toFixed(2).padStart(7, '0')}.png`;
      const file = path.join(outDir, name);
      await run.screenshot({ path: file });
      const reference = path.join(outDir, 'native', name);
      if (!fs.existsSync(reference)) {
        check(false, `the native render ${reference}`);
      } else {
        const d = png.compare(png.decode(fs.readFileSync(file)), png.decode(fs.readFileSync(reference)));
        check(!d.sizeMismatch && d.differing < 0.01,
              `the screen at ${t} s (${held.toFixed(3)}) is the native game's (${(d.differing * 100).toFixed(2)} % of pixels differ, mean ${d.meanDiff.toFixed(2)}; ${file})`);
      }
      await run.evaluate(() => window.boxerResume());
    }
    // The run prints nothing, as a player's page: its figures are a player's frames.
    const end = headlessTimeline().find((e) => e.kind === 'win');
    await waitFor(run, (t) => window.boxerStats.gameTime > t, 300000, 'the end of the run', end.time + 0.5);
    const runStats = await run.evaluate(() => ({ ms: boxerStats.frameMs, drawn: boxerStats.drawnFlags, gameFrames: boxerStats.gameFrames }));
    const updates = runStats.ms.filter((_, i) => !runStats.drawn[i]);
    // The first drawn frame brings the level's meshes, textures and shaders
    // to the GPU: the end of its load, shown apart.
    const [firstDrawn, ...drawn] = runStats.ms.filter((_, i) => runStats.drawn[i]);
    figure('autoplay_game_frames', runStats.gameFrames);
    figure('autoplay_drawn_frames', drawn.length + 1);
    figure('autoplay_first_drawn_frame_ms', firstDrawn);
    // A phone draws every frame: the figure of a frame of play is a drawn one's.
    figure('autoplay_frame_ms_p50', percentile(drawn, 50));
    figure('autoplay_frame_ms_p99', percentile(drawn, 99));
    figure('autoplay_frame_ms_max', Math.max(...drawn));
    figure('autoplay_update_ms_p50', percentile(updates, 50));
    figure('autoplay_update_ms_p99', percentile(updates, 99));
    figure('autoplay_wall_s', (Date.now() - started) / 1000);
    await context3.close();
    log.push(...runLog);

    // 4. The sound of the autoplayed level as the browser plays it, against
    // the native capture of the same run: every event's sound begins at its
    // game time in both, and the music plays throughout.
    if (!args.includes('--figures')) await soundRun(browser, base, log);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  // Our page's own messages; the browser's notes on its GL driver are listed apart.
  const driver = (m) => /^\[\.WebGL-/.test(m.text) || /ScriptProcessorNode is deprecated/.test(m.text);
  const bad = log.filter((m) => (m.type === 'error' || m.type === 'warn' || m.type === 'warning') && !driver(m));
  for (const m of bad.slice(0, 20)) console.log(`  console ${m.type}: ${m.text}`);
  check(bad.length === 0, `no console error or warning from the page (${bad.length})`);
  const notes = log.filter(driver);
  figure('console_errors_warnings', bad.length);
  figure('browser_driver_notes', notes.length);
  for (const text of [...new Set(notes.map((m) => m.text.replace(/0x[0-9a-f]+/, '')))]) console.log(`  browser note: ${text}`);
  console.log(`screenshots in ${outDir}`);
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error(`browser test: ${e.stack || e}`);
  process.exit(1);
});
